// The companion bridge in the window: its home page and session pages in the browser stack, the
// session tabs, pop-out windows, renames, the settings the home page saves, and the bridge's part
// in theme changes, sign-out and quit.
#include "window/parts/BridgePart.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "account/AccountManager.h"
#include "bookmarks/BookmarkBar.h"
#include "bridge/TidewranglerManager.h"
#include "bridge/TwModelCatalog.h"
#include "bridge/widgets/FloatingSessionWindow.h"
#include "browser/BrowserManager.h"
#include "browser/EngineView.h"
#include "core/ProfileManager.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "widgets/ProfileSidebar.h"
#include "window/WindowContext.h"

namespace {

// The configuration reaches a freshly loaded page once its script had a moment to run.
constexpr int InjectDelayMs = 300;
constexpr int FocusDelayMs = 100;
const QString SyncKey = QStringLiteral("tidewranglerConfig");

QPixmap bridgeAvatar()
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#6366F1")));
    painter.drawEllipse(QRectF(0, 0, 28, 28));
    QSvgRenderer icon(QStringLiteral(":/icons/tidewrangler.svg"));
    if (icon.isValid()) {
        QSizeF size = icon.defaultSize();
        size.scale(18, 18, Qt::KeepAspectRatio);
        icon.render(&painter, QRectF((28 - size.width()) / 2, (28 - size.height()) / 2,
                                     size.width(), size.height()));
    }
    return pixmap;
}

QJsonObject objectOf(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Runs `script()` in the page `view` is loading: 300 ms after the load started, or, when the page
// is not ready by then (a script run while it loads is dropped), once it has finished loading.
void injectWhenLoaded(QObject *context, BrowserWidget *view, std::function<QString()> script)
{
    const QPointer<BrowserWidget> guard(view);
    auto done = std::make_shared<bool>(false);
    auto finished = std::make_shared<QMetaObject::Connection>();
    *finished = QObject::connect(
        view, &BrowserWidget::loadFinished, context, [guard, script, done, finished](bool ok) {
            QObject::disconnect(*finished);
            if (!*done && ok && guard)
                *done = guard->executeJavaScript(script()) == BrowserWidget::Ran;
        });
    QTimer::singleShot(InjectDelayMs, context, [guard, script, done, finished] {
        if (*done || !guard)
            return;
        if (guard->executeJavaScript(script()) == BrowserWidget::Ran) {
            *done = true;
            QObject::disconnect(*finished);
        }
    });
}

} // namespace

BridgePart::BridgePart(WindowContext &window, SecretStore *secrets, const QUrl &websiteBase,
                       QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    m_manager = new TidewranglerManager(secrets, &Style::cssThemeVariables, websiteBase, this,
                                        TidewranglerManager::Start::Later);
    connectManager();
    connect(&m_window, &WindowContext::firstPageShown, this, &BridgePart::start);
    connect(&m_window, &WindowContext::themeChanged, this, &BridgePart::applyTheme);
}

TidewranglerManager *BridgePart::manager()
{
    start();
    return m_manager;
}

void BridgePart::start()
{
    if (m_manager->isStarted())
        return;
    m_manager->start();
    MainTabBar *tabBar = m_window.chrome().tabBar;
    tabBar->setModelCatalog(m_manager->modelCatalog()->models());
    connect(m_manager->modelCatalog(), &TwModelCatalog::catalogUpdated, tabBar,
            &MainTabBar::setModelCatalog);
}

void BridgePart::connectManager()
{
    TidewranglerManager *bridge = m_manager;
    connect(bridge, &TidewranglerManager::configChanged, this, [this] {
        m_window.noteSectionChanged(SyncKey);
        onConfigRefreshed();
    });
    // The secret store answered: the home page learns the token and the key's presence.
    connect(bridge, &TidewranglerManager::configLoaded, this, &BridgePart::onConfigRefreshed);
    connect(bridge, &TidewranglerManager::sessionsChanged, this, &BridgePart::refreshTabBar);
    connect(bridge, &TidewranglerManager::sessionStopped, this, &BridgePart::onSessionStopped);
    connect(bridge, &TidewranglerManager::sessionError, this,
            [this](const QString &, const QString &message) {
                auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tidewrangler"),
                                            message, QMessageBox::Ok, m_window.chrome().window);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->setModal(false);
                box->show();
            });
}

void BridgePart::connectChrome()
{
    const WindowChrome &chrome = m_window.chrome();
    BrowserManager *views = m_window.stores().browsers;
    connect(chrome.sidebar, &ProfileSidebar::tidewranglerClicked, this, &BridgePart::showHome);
    connect(chrome.sidebar, &ProfileSidebar::twSettingsRequested, this, &BridgePart::showHome);

    connect(views, &BrowserManager::twNewSession, this,
            [this](const QString &model) { onNewSession(model, QString(), false); });
    connect(views, &BrowserManager::twOpenSession, this, &BridgePart::onOpenSession);
    connect(views, &BrowserManager::twConfigSaved, this, &BridgePart::onConfigSaved);
    connect(views, &BrowserManager::twPickAndroidRoot, this, &BridgePart::onPickAndroidRoot);
    connect(views, &BrowserManager::twOpenExternal, this, [](const QString &url) {
        // Only web addresses leave for the desktop's browser.
        BrowserWidget::openExternally(QUrl(url));
    });
    connect(views, &BrowserManager::twGoHome, this, &BridgePart::showHome);
    connect(views, &BrowserManager::twSessionRenamed, this,
            [this](const QString &channelId, const QString &newName) {
                manager()->updateSessionName(channelId, newName);
            });

    connect(chrome.tabBar, &MainTabBar::twSessionSelected, this, &BridgePart::onSessionTabSelected);
    connect(chrome.tabBar, &MainTabBar::twSessionCloseRequested, this,
            &BridgePart::onSessionTabCloseRequested);
    connect(chrome.tabBar, &MainTabBar::twNewSessionRequested, this, &BridgePart::onNewSession);
    connect(chrome.tabBar, &MainTabBar::twSessionPopoutRequested, this,
            &BridgePart::onSessionPopoutRequested);
    connect(chrome.tabBar, &MainTabBar::twSessionRenameRequested, this,
            &BridgePart::onSessionRenameRequested);
}

// ---- the home page -------------------------------------------------------------------------

void BridgePart::showHome()
{
    // The page is read from the files the start writes.
    start();
    BrowserWidget *home = m_window.stores().browsers->getOrCreateTwBrowser(QStringLiteral("home"));
    if (!home)
        return;
    const QUrl homeUrl(m_manager->homePageUrl());
    const bool load = QUrl(home->currentUrl()) != homeUrl;
    if (load)
        home->loadUrl(homeUrl.toString());
    if (!home->property("twBadgeConnected").toBool()) {
        connect(home, &BrowserWidget::twPendingPermissionChanged, m_window.chrome().sidebar,
                &ProfileSidebar::setTwBadgeVisible);
        connect(home, &BrowserWidget::twConnectionStatusChanged, m_window.chrome().sidebar,
                &ProfileSidebar::setTwConnectionStatus);
        home->setProperty("twBadgeConnected", true);
    }
    if (load)
        injectWhenLoaded(this, home, [this] { return m_manager->homeInjectionScript(); });
    m_window.showInBrowserStack(home);

    m_window.chrome().tabBar->setEmailAssistantActive(false);
    if (m_window.currentProfileId() != ProfileSidebar::TwProfileId)
        m_profileBeforeTw = m_window.currentProfileId();
    m_window.setSelection(ProfileSidebar::TwProfileId, m_window.currentAppId(),
                          m_window.currentTabId());
    m_window.chrome().sidebar->setSelectedProfile(ProfileSidebar::TwProfileId);
    if (auto *avatar =
            m_window.chrome().tabBar->findChild<QLabel *>(QStringLiteral("profileAvatar"))) {
        avatar->setPixmap(bridgeAvatar());
        avatar->setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
    }
    m_window.timeTracking()->onItemUnfocused();
    m_window.setSelection(ProfileSidebar::TwProfileId, QString(), QString());

    m_window.chrome().navBar->hide();
    m_window.chrome().bookmarkBar->hide();
    m_window.chrome().tabBar->setTwMode(true);
    refreshTabBar();
    QTimer::singleShot(0, this, [this] { m_window.updateFocusIndicator(); });
}

void BridgePart::leave()
{
    if (m_window.currentProfileId() != ProfileSidebar::TwProfileId)
        return;
    QString back = m_profileBeforeTw;
    if (!m_window.stores().profiles->hasProfile(back)) {
        const QStringList ids = m_window.stores().profiles->profileIds();
        back = ids.isEmpty() ? QString() : ids.first();
    }
    if (!back.isEmpty()) {
        m_window.makeProfileCurrent(back);
        m_window.chrome().sidebar->setSelectedProfile(back);
        return;
    }
    m_window.setSelection(QString(), QString(), QString());
    m_window.chrome().tabBar->setTwMode(false);
    m_window.chrome().tabBar->clearTabs();
    m_window.chrome().sidebar->setSelectedProfile(QString());
}

void BridgePart::leadToSettings()
{
    QString text;
    if (!m_manager->isLoaded()) {
        // The token is still on its way from the keyring; the settings hold nothing to change.
        text = tr("Tidewrangler is still reading its settings. Try again in a moment.");
    } else {
        text = tr("Tidewrangler is not set up yet: a session runs through your relay. Enter the "
                  "relay's WebSocket URL under Settings, press Save, then start the session "
                  "again.");
        showHome();
        // A page still loading opens the form by itself, as it finds no relay.
        if (BrowserWidget *home =
                m_window.stores().browsers->getBrowser(TidewranglerManager::HomeKey))
            home->executeJavaScript(
                QStringLiteral("(function () {"
                               "  var fields = document.getElementById('configFields');"
                               "  if (!fields) return;"
                               "  fields.classList.add('visible');"
                               "  document.getElementById('configArrow').textContent = '\\u25BC';"
                               "  document.getElementById('cfgRelayUrl').focus();"
                               "})();"));
    }
    qInfo("[Tidewrangler] a new session was asked for while the bridge is not configured");
    m_window.showNotice(QStringLiteral("twSetupNeededBox"), QStringLiteral("Tidewrangler"), text);
}

void BridgePart::onConfigRefreshed()
{
    if (BrowserWidget *home = m_window.stores().browsers->getBrowser(TidewranglerManager::HomeKey))
        home->executeJavaScript(m_manager->homeInjectionScript());
}

void BridgePart::onConfigSaved(const QString &json)
{
    m_manager->updateConfig(json, TidewranglerManager::Source::Local);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    // The sync gets the manager's form: the page's object may hold the API key.
    m_window.accountManager()->setTidewranglerConfigForSync(objectOf(m_manager->configAsJson()));
    m_window.scheduleDataSync();
}

void BridgePart::onPickAndroidRoot()
{
    const QString folder = QFileDialog::getExistingDirectory(
        m_window.chrome().window, tr("Choose folder Android can browse / start sessions inside"),
        QDir::homePath(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    // Only the root: the rest of the sync form would empty the API key.
    const QJsonObject change{{QStringLiteral("androidAllowedRoot"), folder}};
    m_manager->updateConfig(QString::fromUtf8(QJsonDocument(change).toJson(QJsonDocument::Compact)),
                            TidewranglerManager::Source::Local);
    onConfigRefreshed();
}

// ---- sessions ------------------------------------------------------------------------------

QString BridgePart::shownSession() const
{
    QWidget *current = m_window.chrome().browserStack->currentWidget();
    if (!current)
        return QString();
    for (const QString &id : m_manager->sessionIds()) {
        if (m_window.stores().browsers->getBrowser(BrowserManager::twKey(id)) == current)
            return id;
    }
    return QString();
}

void BridgePart::refreshTabBar()
{
    if (m_window.currentProfileId() != ProfileSidebar::TwProfileId)
        return;
    const QList<Tab> tabs = m_manager->sessionsAsTabs();
    const QList<QString> floating = m_floatingSessionWindows.keys();
    m_window.chrome().tabBar->setFloatingSessionIds(
        QSet<QString>(floating.cbegin(), floating.cend()));
    m_window.chrome().tabBar->updateTwSessions(tabs, shownSession());
}

void BridgePart::onNewSession(const QString &model, const QString &effort, bool skipPermissions)
{
    // Without the relay the folder asked for would lead nowhere.
    if (!manager()->isConfigured()) {
        leadToSettings();
        return;
    }
    const QString folder =
        QFileDialog::getExistingDirectory(m_window.chrome().window, tr("Select Project Directory"),
                                          QDir::homePath(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    const QString channelId = m_manager->startSession(folder, model, effort, skipPermissions, true);
    if (!channelId.isEmpty())
        onOpenSession(channelId);
}

void BridgePart::onOpenSession(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId)) {
        window->raise();
        window->activateWindow();
        return;
    }
    // Only a running session gets a view (the command comes from a page).
    if (!m_manager->orchestrator(channelId))
        return;
    BrowserWidget *view = m_window.stores().browsers->getOrCreateTwBrowser(channelId);
    if (!view)
        return;
    const QUrl pageUrl(m_manager->sessionPageUrl(channelId));
    if (QUrl(view->currentUrl()) != pageUrl) {
        view->loadUrl(pageUrl.toString());
        injectWhenLoaded(
            this, view, [this, channelId] { return m_manager->sessionInjectionScript(channelId); });
    }
    m_window.showInBrowserStack(view);
    m_window.setSelection(m_window.currentProfileId(), m_window.currentAppId(), QString());
    m_window.chrome().navBar->hide();
    m_window.chrome().bookmarkBar->hide();
    refreshTabBar();
    QTimer::singleShot(0, this, [this] { m_window.updateFocusIndicator(); });
}

void BridgePart::onSessionTabSelected(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId)) {
        window->raise();
        window->activateWindow();
        return;
    }
    onOpenSession(channelId);
}

void BridgePart::onSessionTabCloseRequested(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId))
        window->close();
    m_manager->stopSession(channelId);
    m_window.stores().browsers->removeBrowser(BrowserManager::twKey(channelId));
    if (m_window.currentProfileId() == ProfileSidebar::TwProfileId)
        showHome();
}

void BridgePart::onSessionStopped(const QString &channelId, int)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId))
        window->close();
    BrowserWidget *view = m_window.stores().browsers->getBrowser(BrowserManager::twKey(channelId));
    const bool onScreen = view && m_window.currentProfileId() == ProfileSidebar::TwProfileId &&
                          m_window.chrome().browserStack->currentWidget() == view;
    m_window.stores().browsers->removeBrowser(BrowserManager::twKey(channelId));
    if (onScreen)
        showHome();
}

void BridgePart::onSessionPopoutRequested(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId)) {
        window->raise();
        window->activateWindow();
        return;
    }
    BrowserWidget *view = m_window.stores().browsers->getBrowser(BrowserManager::twKey(channelId));
    if (!view)
        return;
    m_window.chrome().browserStack->removeWidget(view);
    auto *window = new FloatingSessionWindow(channelId, m_manager->sessionName(channelId), view);
    window->applyTheme();
    m_floatingSessionWindows.insert(channelId, window);
    connect(window, &FloatingSessionWindow::closed, this, &BridgePart::onFloatingWindowClosed);
    showHome();
    m_window.showPopoutInFront(window);
}

void BridgePart::onFloatingWindowClosed(const QString &channelId)
{
    const auto it = m_floatingSessionWindows.find(channelId);
    if (it == m_floatingSessionWindows.end())
        return;
    const QPointer<FloatingSessionWindow> window = it.value();
    m_floatingSessionWindows.erase(it);
    if (window) {
        if (BrowserWidget *view = window->view(); view && view->parent() == window) {
            view->removeEventFilter(window);
            view->setParent(nullptr);
            m_window.chrome().browserStack->addWidget(view);
            const QPointer<BrowserWidget> guard(view);
            QTimer::singleShot(FocusDelayMs, this, [guard] {
                if (guard && guard->webView())
                    guard->webView()->setFocus(Qt::OtherFocusReason);
            });
        }
        window->deleteLater();
    }
    refreshTabBar();
}

void BridgePart::onSessionRenameRequested(const QString &channelId, const QPoint &globalPos)
{
    QMenu menu(m_window.chrome().window);
    menu.setStyleSheet(Style::menuStyle(0, Style::Color::Surface));
    QAction *rename = menu.addAction(tr("Rename Session"));
    if (menu.exec(globalPos) != rename)
        return;
    const QString current = m_manager->sessionName(channelId);
    QInputDialog dialog(m_window.chrome().window);
    dialog.setWindowTitle(tr("Rename Session"));
    dialog.setLabelText(tr("Session name:"));
    dialog.setTextValue(current);
    dialog.setStyleSheet(Style::messageBoxStyle());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.textValue().trimmed();
    if (name.isEmpty() || name == current)
        return;
    m_manager->updateSessionName(channelId, name);
    refreshTabBar();
}

// ---- theme, sign-out, quit -----------------------------------------------------------------

void BridgePart::applyTheme()
{
    // Not started yet: the pages are written at the start, in the theme of then.
    if (!m_manager->isStarted())
        return;
    for (const QPointer<FloatingSessionWindow> &window : std::as_const(m_floatingSessionWindows))
        if (window)
            window->applyTheme();
    const QString script = m_manager->themeUpdateJs();
    if (BrowserWidget *home = m_window.stores().browsers->getBrowser(TidewranglerManager::HomeKey))
        home->executeJavaScript(script);
    for (const QString &id : m_manager->sessionIds())
        if (BrowserWidget *view = m_window.stores().browsers->getBrowser(BrowserManager::twKey(id)))
            view->executeJavaScript(script);
    m_manager->regeneratePages();
}

void BridgePart::deletePopouts()
{
    const auto windows = std::exchange(m_floatingSessionWindows, {});
    for (const QPointer<FloatingSessionWindow> &window : windows) {
        if (!window)
            continue;
        disconnect(window, nullptr, this, nullptr);
        delete window.data();
    }
}

bool BridgePart::confirmQuit()
{
    if (m_quitConfirmed || !m_manager->hasSessions())
        return true;
    if (m_quitQuestion)
        return false; // asked already, further up this call stack
    QMessageBox question(QMessageBox::Question, tr("Quit Tessaravine"),
                         tr("Agent sessions are still running. Quit and stop them?"),
                         QMessageBox::Yes | QMessageBox::No, m_window.chrome().window);
    question.setDefaultButton(QMessageBox::No);
    m_quitQuestion = &question;
    const int answer = question.exec();
    m_quitQuestion = nullptr;
    // A signal that came while the question was open has answered it already.
    m_quitConfirmed = m_quitConfirmed || answer == QMessageBox::Yes;
    return m_quitConfirmed;
}

void BridgePart::stopSessions()
{
    m_manager->stopAllSessions();
}

bool BridgePart::answerQuitQuestion()
{
    m_quitConfirmed = true;
    if (!m_quitQuestion)
        return false;
    // The frame that asked goes on with the quit once its question is gone.
    m_quitQuestion->done(QMessageBox::Yes);
    return true;
}
