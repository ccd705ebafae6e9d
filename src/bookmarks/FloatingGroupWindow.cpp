#include "bookmarks/FloatingGroupWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "bookmarks/BookmarkBar.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"

namespace {

constexpr int FocusDelayMs = 100;

} // namespace

FloatingGroupWindow::FloatingGroupWindow(const QString &profileId, const QString &groupId,
                                         const TabGroup &group, const QList<Tab> &tabs,
                                         BookmarkManager *bookmarks, TabManager *tabStore,
                                         QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_profileId(profileId)
    , m_groupId(groupId)
    , m_group(group)
    , m_tabs(tabs)
{
    // The window shows every member, whatever the main bar shows.
    m_group.isCollapsed = false;
    updateTitle();
    setMinimumSize(600, 400);
    resize(800, 600);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);

    m_tabBar = new MainTabBar(this);
    m_tabBar->setGroupMode(true);
    m_tabBar->setLoggedIn(true);
    connect(m_tabBar, &MainTabBar::tabSelected, this,
            [this](const QString &, const QString &tabId) { switchToTab(tabId); });
    connect(m_tabBar, &MainTabBar::tabCloseRequested, this,
            &FloatingGroupWindow::onTabCloseRequested);
    connect(m_tabBar, &MainTabBar::newTabRequested, this,
            [this] { Q_EMIT addTabRequested(m_profileId, m_groupId, QString()); });
    connect(m_tabBar, &MainTabBar::lastPassRequested, this, [this] {
        BrowserWidget *browser = activeBrowser();
        auto *button = m_tabBar->findChild<QPushButton *>(QStringLiteral("lastPassBtn"));
        if (browser && button)
            Q_EMIT lastPassFillRequested(
                browser, button->mapToGlobal(QPoint(button->width(), button->height())));
    });
    connect(m_tabBar, &MainTabBar::bitwardenRequested, this, [this] {
        BrowserWidget *browser = activeBrowser();
        auto *button = m_tabBar->findChild<QPushButton *>(QStringLiteral("bitwardenBtn"));
        if (browser && button)
            Q_EMIT bitwardenFillRequested(browser,
                                          button->mapToGlobal(QPoint(0, button->height())));
    });
    connect(m_tabBar, &MainTabBar::captureToProjectRequested, this, [this](const QPoint &pos) {
        if (BrowserWidget *browser = activeBrowser())
            Q_EMIT captureToProjectRequested(browser, pos);
    });
    layout->addWidget(m_tabBar);

    m_navBar = new NavBar(this);
    connect(m_navBar, &NavBar::backRequested, this, [this] {
        if (BrowserWidget *browser = activeBrowser())
            browser->goBack();
    });
    connect(m_navBar, &NavBar::forwardRequested, this, [this] {
        if (BrowserWidget *browser = activeBrowser())
            browser->goForward();
    });
    connect(m_navBar, &NavBar::refreshRequested, this, [this] {
        if (BrowserWidget *browser = activeBrowser())
            browser->reload();
    });
    connect(m_navBar, &NavBar::navigateRequested, this, [this](const QString &url) {
        if (BrowserWidget *browser = activeBrowser())
            browser->loadUrl(url);
    });
    auto addBookmark = [this] {
        if (BrowserWidget *browser = activeBrowser())
            Q_EMIT addBookmarkRequested(browser);
    };
    connect(m_navBar, &NavBar::addBookmarkRequested, this, addBookmark);
    layout->addWidget(m_navBar);

    m_bookmarkBar = new BookmarkBar(bookmarks, this);
    m_bookmarkBar->setTabManager(tabStore);
    m_bookmarkBar->setProfile(profileId);
    connect(m_bookmarkBar, &BookmarkBar::openUrlInCurrentTab, this, [this](const QString &url) {
        if (BrowserWidget *browser = activeBrowser())
            browser->loadUrl(url);
    });
    connect(m_bookmarkBar, &BookmarkBar::openUrlInNewTab, this,
            [this](const QString &url) { Q_EMIT addTabRequested(m_profileId, m_groupId, url); });
    connect(m_bookmarkBar, &BookmarkBar::addBookmarkRequested, this, addBookmark);
    layout->addWidget(m_bookmarkBar);

    m_browserStack = new QStackedWidget(this);
    m_browserStack->setObjectName(QStringLiteral("groupBrowserStack"));
    layout->addWidget(m_browserStack, 1);
    // In the theme in force when it opens, not only after the next switch.
    applyTheme();
}

QMap<QString, BrowserWidget *> FloatingGroupWindow::browsers() const
{
    QMap<QString, BrowserWidget *> views;
    for (auto it = m_browsers.cbegin(); it != m_browsers.cend(); ++it) {
        if (it.value())
            views.insert(it.key(), it.value());
    }
    return views;
}

void FloatingGroupWindow::addBrowser(const QString &tabId, BrowserWidget *browser)
{
    if (!browser)
        return;
    browser->setParent(m_browserStack);
    m_browserStack->addWidget(browser);
    m_browsers.insert(tabId, browser);
    connect(browser, &BrowserWidget::urlChanged, this, [this, tabId](const QString &url) {
        if (tabId == m_activeTabId)
            m_navBar->setUrl(url);
    });
    browser->installEventFilter(this);
}

void FloatingGroupWindow::finalize()
{
    updateTabBar();
    if (!m_tabs.isEmpty())
        switchToTab(m_tabs.first().id);
}

void FloatingGroupWindow::updateTabBar()
{
    m_tabBar->updateTabs(m_tabs, m_activeTabId, m_profileId, {m_group});
}

void FloatingGroupWindow::switchToTab(const QString &tabId)
{
    BrowserWidget *browser = m_browsers.value(tabId);
    if (!browser)
        return;
    m_activeTabId = tabId;
    m_browserStack->setCurrentWidget(browser);
    browser->show();
    m_navBar->setUrl(browser->currentUrl());
    const QPointer<BrowserWidget> target = browser;
    QTimer::singleShot(FocusDelayMs, this, [target] {
        if (target && target->webView())
            target->webView()->setFocus(Qt::OtherFocusReason);
    });
    updateTabBar();
}

void FloatingGroupWindow::addNewTab(const Tab &tab, BrowserWidget *browser)
{
    m_tabs.append(tab);
    addBrowser(tab.id, browser);
    m_tabBar->updateTabs(m_tabs, tab.id, m_profileId, {m_group});
    switchToTab(tab.id);
}

BrowserWidget *FloatingGroupWindow::activeBrowser() const
{
    return m_activeTabId.isEmpty() ? nullptr : m_browsers.value(m_activeTabId).data();
}

BrowserWidget *FloatingGroupWindow::detachTab(const QString &tabId)
{
    const QPointer<BrowserWidget> browser = m_browsers.take(tabId);
    if (browser) {
        browser->removeEventFilter(this);
        disconnect(browser, nullptr, this, nullptr);
        m_browserStack->removeWidget(browser);
    }
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i).id == tabId) {
            m_tabs.removeAt(i);
            break;
        }
    }
    if (tabId == m_activeTabId) {
        m_activeTabId.clear();
        if (!m_tabs.isEmpty())
            switchToTab(m_tabs.first().id);
        else
            updateTabBar();
    } else {
        updateTabBar();
    }
    return browser;
}

void FloatingGroupWindow::onTabCloseRequested(const QString &profileId, const QString &tabId)
{
    if (!m_browsers.contains(tabId))
        return;
    detachTab(tabId);
    Q_EMIT tabCloseRequested(profileId, tabId);
    if (m_tabs.isEmpty())
        close();
}

BrowserWidget *FloatingGroupWindow::removeTab(const QString &tabId)
{
    if (!m_browsers.contains(tabId))
        return nullptr;
    BrowserWidget *browser = detachTab(tabId);
    if (m_tabs.isEmpty())
        close();
    return browser;
}

void FloatingGroupWindow::setPasswordManagerVisibility(bool lastPass, bool bitwarden)
{
    m_tabBar->setPasswordManagerVisibility(lastPass, bitwarden);
}

void FloatingGroupWindow::setGroup(const TabGroup &group)
{
    m_group = group;
    m_group.isCollapsed = false;
    updateTitle();
    updateTabBar();
}

void FloatingGroupWindow::updateTitle()
{
    setWindowTitle(
        QStringLiteral("%1 — %2").arg(QApplication::applicationDisplayName(),
                                      m_group.name.isEmpty() ? tr("Tab Group") : m_group.name));
}

void FloatingGroupWindow::applyTheme()
{
    setStyleSheet(QStringLiteral("background-color: %1;").arg(Style::Color::Background));
    m_tabBar->applyTheme();
    m_navBar->applyTheme();
    m_bookmarkBar->applyTheme();
}

bool FloatingGroupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        auto *browser = qobject_cast<BrowserWidget *>(watched);
        if (browser && browser->parentWidget() && browser->pos() != QPoint(0, 0)) {
            const QWidget *parent = browser->parentWidget();
            browser->setGeometry(0, 0, parent->width(), parent->height());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingGroupWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT closed(m_profileId, m_groupId);
    event->accept();
}
