// The main window's side of the companion bridge: its home page and session pages in the browser
// stack, the session tabs, pop-out windows, renames, the settings the home page saves, and the
// bridge's part in theme changes, sign-out and quit.
#include "window/Tessaravine.h"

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
#include "core/WebsiteBaseUrl.h"
#include "platform/SecretStore.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "widgets/ProfileSidebar.h"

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
    *finished = QObject::connect(view, &BrowserWidget::loadFinished, context,
                                 [guard, script, done, finished](bool ok) {
                                     QObject::disconnect(*finished);
                                     if (!*done && ok && guard)
                                         *done = guard->executeJavaScript(script()) ==
                                                 BrowserWidget::Ran;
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

void Tessaravine::createTidewrangler()
{
    m_tidewrangler = new TidewranglerManager(m_secretStore, &Style::cssThemeVariables,
                                             WebsiteBaseUrl::resolve(m_settings), this);
}

void Tessaravine::connectTidewranglerSignals()
{
    TidewranglerManager *bridge = m_tidewrangler;
    connect(m_sidebar, &ProfileSidebar::tidewranglerClicked, this,
            &Tessaravine::onTidewranglerClicked);
    connect(m_sidebar, &ProfileSidebar::twSettingsRequested, this,
            &Tessaravine::onTwSettingsRequested);

    connect(m_browserManager, &BrowserManager::twNewSession, this,
            [this](const QString &model) { onTwNewSession(model, QString(), false); });
    connect(m_browserManager, &BrowserManager::twOpenSession, this,
            &Tessaravine::onTwOpenSession);
    connect(m_browserManager, &BrowserManager::twConfigSaved, this,
            &Tessaravine::onTwConfigSaved);
    connect(m_browserManager, &BrowserManager::twPickAndroidRoot, this,
            &Tessaravine::onTwPickAndroidRoot);
    connect(m_browserManager, &BrowserManager::twOpenExternal, this, [](const QString &url) {
        // Only web addresses leave for the desktop's browser.
        BrowserWidget::openExternally(QUrl(url));
    });
    connect(m_browserManager, &BrowserManager::twGoHome, this, &Tessaravine::onTwGoHome);
    connect(m_browserManager, &BrowserManager::twSessionRenamed, this,
            &Tessaravine::onTwSessionRenamed);

    connect(bridge, &TidewranglerManager::configChanged, this, [this] {
        noteSectionChanged(SyncKey);
        onTwConfigRefreshed();
    });
    // The secret store answered: the home page learns the token and the key's presence.
    connect(bridge, &TidewranglerManager::configLoaded, this, &Tessaravine::onTwConfigRefreshed);
    connect(bridge, &TidewranglerManager::sessionsChanged, this, &Tessaravine::refreshTwTabBar);
    connect(bridge, &TidewranglerManager::sessionStopped, this, &Tessaravine::onTwSessionStopped);
    connect(bridge, &TidewranglerManager::sessionError, this,
            [this](const QString &, const QString &message) {
                auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tidewrangler"),
                                            message, QMessageBox::Ok, this);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->setModal(false);
                box->show();
            });

    connect(m_tabBar, &MainTabBar::twSessionSelected, this, &Tessaravine::onTwSessionTabSelected);
    connect(m_tabBar, &MainTabBar::twSessionCloseRequested, this,
            &Tessaravine::onTwSessionTabCloseRequested);
    connect(m_tabBar, &MainTabBar::twNewSessionRequested, this, &Tessaravine::onTwNewSession);
    connect(m_tabBar, &MainTabBar::twSessionPopoutRequested, this,
            &Tessaravine::onTwSessionPopoutRequested);
    connect(m_tabBar, &MainTabBar::twSessionRenameRequested, this,
            &Tessaravine::onTwSessionRenameRequested);

    m_tabBar->setModelCatalog(bridge->modelCatalog()->models());
    connect(bridge->modelCatalog(), &TwModelCatalog::catalogUpdated, m_tabBar,
            &MainTabBar::setModelCatalog);
}

// ---- the home page -------------------------------------------------------------------------

void Tessaravine::onTidewranglerClicked()
{
    BrowserWidget *home = m_browserManager->getOrCreateTwBrowser(QStringLiteral("home"));
    if (!home)
        return;
    const QUrl homeUrl(m_tidewrangler->homePageUrl());
    const bool load = QUrl(home->currentUrl()) != homeUrl;
    if (load)
        home->loadUrl(homeUrl.toString());
    if (!home->property("twBadgeConnected").toBool()) {
        connect(home, &BrowserWidget::twPendingPermissionChanged, m_sidebar,
                &ProfileSidebar::setTwBadgeVisible);
        connect(home, &BrowserWidget::twConnectionStatusChanged, m_sidebar,
                &ProfileSidebar::setTwConnectionStatus);
        home->setProperty("twBadgeConnected", true);
    }
    if (load)
        injectWhenLoaded(this, home, [this] { return m_tidewrangler->homeInjectionScript(); });
    showInBrowserStack(home);

    m_tabBar->setEmailAssistantActive(false);
    if (m_currentProfileId != ProfileSidebar::TwProfileId)
        m_profileBeforeTw = m_currentProfileId;
    m_currentProfileId = ProfileSidebar::TwProfileId;
    m_sidebar->setSelectedProfile(ProfileSidebar::TwProfileId);
    if (auto *avatar = m_tabBar->findChild<QLabel *>(QStringLiteral("profileAvatar"))) {
        avatar->setPixmap(bridgeAvatar());
        avatar->setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
    }
    timeTracking()->onItemUnfocused();
    m_currentAppId.clear();
    m_currentTabId.clear();

    m_navBar->hide();
    m_bookmarkBar->hide();
    m_tabBar->setTwMode(true);
    refreshTwTabBar();
    QTimer::singleShot(0, this, &Tessaravine::updateFocusIndicator);
}

void Tessaravine::leaveTwMode()
{
    if (m_currentProfileId != ProfileSidebar::TwProfileId)
        return;
    QString back = m_profileBeforeTw;
    if (!m_profileManager->hasProfile(back)) {
        const QStringList ids = m_profileManager->profileIds();
        back = ids.isEmpty() ? QString() : ids.first();
    }
    if (!back.isEmpty()) {
        makeProfileCurrent(back);
        m_sidebar->setSelectedProfile(back);
        return;
    }
    m_currentProfileId.clear();
    m_currentAppId.clear();
    m_currentTabId.clear();
    m_tabBar->setTwMode(false);
    m_tabBar->clearTabs();
    m_sidebar->setSelectedProfile(QString());
}

void Tessaravine::leadToTwSettings()
{
    QString text;
    if (!m_tidewrangler->isLoaded()) {
        // The token is still on its way from the keyring; the settings hold nothing to change.
        text = tr("Tidewrangler is still reading its settings. Try again in a moment.");
    } else {
        text = tr("Tidewrangler is not set up yet: a session runs through your relay. Enter the "
                  "relay's WebSocket URL under Settings, press Save, then start the session "
                  "again.");
        onTidewranglerClicked();
        // A page still loading opens the form by itself, as it finds no relay.
        if (BrowserWidget *home = m_browserManager->getBrowser(TidewranglerManager::HomeKey))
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
    showNotice(QStringLiteral("twSetupNeededBox"), QStringLiteral("Tidewrangler"), text);
}

void Tessaravine::onTwSettingsRequested()
{
    onTidewranglerClicked();
}

void Tessaravine::onTwGoHome()
{
    onTidewranglerClicked();
}

void Tessaravine::onTwConfigRefreshed()
{
    if (BrowserWidget *home = m_browserManager->getBrowser(TidewranglerManager::HomeKey))
        home->executeJavaScript(m_tidewrangler->homeInjectionScript());
}

void Tessaravine::onTwConfigSaved(const QString &json)
{
    m_tidewrangler->updateConfig(json, TidewranglerManager::Source::Local);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    // The sync gets the manager's form: the page's object may hold the API key.
    m_accountManager->setTidewranglerConfigForSync(objectOf(m_tidewrangler->configAsJson()));
    scheduleDataSync();
}

void Tessaravine::onTwPickAndroidRoot()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Choose folder Android can browse / start sessions inside"), QDir::homePath(),
        QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    // Only the root: the rest of the sync form would empty the API key.
    const QJsonObject change{{QStringLiteral("androidAllowedRoot"), folder}};
    m_tidewrangler->updateConfig(
        QString::fromUtf8(QJsonDocument(change).toJson(QJsonDocument::Compact)),
        TidewranglerManager::Source::Local);
    onTwConfigRefreshed();
}

// ---- sessions ------------------------------------------------------------------------------

QString Tessaravine::shownTwSession() const
{
    QWidget *current = m_browserStack->currentWidget();
    if (!current)
        return QString();
    for (const QString &id : m_tidewrangler->sessionIds()) {
        if (m_browserManager->getBrowser(BrowserManager::twKey(id)) == current)
            return id;
    }
    return QString();
}

void Tessaravine::refreshTwTabBar()
{
    if (m_currentProfileId != ProfileSidebar::TwProfileId)
        return;
    const QList<Tab> tabs = m_tidewrangler->sessionsAsTabs();
    const QList<QString> floating = m_floatingSessionWindows.keys();
    m_tabBar->setFloatingSessionIds(QSet<QString>(floating.cbegin(), floating.cend()));
    m_tabBar->updateTwSessions(tabs, shownTwSession());
}

void Tessaravine::onTwNewSession(const QString &model, const QString &effort,
                                 bool skipPermissions)
{
    // Without the relay the folder asked for would lead nowhere.
    if (!m_tidewrangler->isConfigured()) {
        leadToTwSettings();
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Project Directory"), QDir::homePath(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    const QString channelId =
        m_tidewrangler->startSession(folder, model, effort, skipPermissions, true);
    if (!channelId.isEmpty())
        onTwOpenSession(channelId);
}

void Tessaravine::onTwOpenSession(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId)) {
        window->raise();
        window->activateWindow();
        return;
    }
    // Only a running session gets a view (the command comes from a page).
    if (!m_tidewrangler->orchestrator(channelId))
        return;
    BrowserWidget *view = m_browserManager->getOrCreateTwBrowser(channelId);
    if (!view)
        return;
    const QUrl pageUrl(m_tidewrangler->sessionPageUrl(channelId));
    if (QUrl(view->currentUrl()) != pageUrl) {
        view->loadUrl(pageUrl.toString());
        injectWhenLoaded(this, view, [this, channelId] {
            return m_tidewrangler->sessionInjectionScript(channelId);
        });
    }
    showInBrowserStack(view);
    m_currentTabId.clear();
    m_navBar->hide();
    m_bookmarkBar->hide();
    refreshTwTabBar();
    QTimer::singleShot(0, this, &Tessaravine::updateFocusIndicator);
}

void Tessaravine::onTwSessionTabSelected(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId)) {
        window->raise();
        window->activateWindow();
        return;
    }
    onTwOpenSession(channelId);
}

void Tessaravine::onTwSessionTabCloseRequested(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId))
        window->close();
    m_tidewrangler->stopSession(channelId);
    m_browserManager->removeBrowser(BrowserManager::twKey(channelId));
    if (m_currentProfileId == ProfileSidebar::TwProfileId)
        onTidewranglerClicked();
}

void Tessaravine::onTwSessionStopped(const QString &channelId, int)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId))
        window->close();
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::twKey(channelId));
    const bool onScreen = view && m_currentProfileId == ProfileSidebar::TwProfileId &&
                          m_browserStack->currentWidget() == view;
    m_browserManager->removeBrowser(BrowserManager::twKey(channelId));
    if (onScreen)
        onTidewranglerClicked();
}

void Tessaravine::onTwSessionPopoutRequested(const QString &channelId)
{
    if (const QPointer<FloatingSessionWindow> window = m_floatingSessionWindows.value(channelId)) {
        window->raise();
        window->activateWindow();
        return;
    }
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::twKey(channelId));
    if (!view)
        return;
    m_browserStack->removeWidget(view);
    auto *window = new FloatingSessionWindow(channelId, m_tidewrangler->sessionName(channelId), view);
    window->applyTheme();
    m_floatingSessionWindows.insert(channelId, window);
    connect(window, &FloatingSessionWindow::closed, this, &Tessaravine::onTwFloatingWindowClosed);
    onTidewranglerClicked();
    showPopoutInFront(window);
}

void Tessaravine::onTwFloatingWindowClosed(const QString &channelId)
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
            m_browserStack->addWidget(view);
            const QPointer<BrowserWidget> guard(view);
            QTimer::singleShot(FocusDelayMs, this, [guard] {
                if (guard && guard->webView())
                    guard->webView()->setFocus(Qt::OtherFocusReason);
            });
        }
        window->deleteLater();
    }
    refreshTwTabBar();
}

void Tessaravine::onTwSessionRenameRequested(const QString &channelId, const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setStyleSheet(Style::menuStyle(0, Style::Color::Surface));
    QAction *rename = menu.addAction(tr("Rename Session"));
    if (menu.exec(globalPos) != rename)
        return;
    const QString current = m_tidewrangler->sessionName(channelId);
    QInputDialog dialog(this);
    dialog.setWindowTitle(tr("Rename Session"));
    dialog.setLabelText(tr("Session name:"));
    dialog.setTextValue(current);
    dialog.setStyleSheet(Style::messageBoxStyle());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.textValue().trimmed();
    if (name.isEmpty() || name == current)
        return;
    m_tidewrangler->updateSessionName(channelId, name);
    refreshTwTabBar();
}

void Tessaravine::onTwSessionRenamed(const QString &channelId, const QString &newName)
{
    m_tidewrangler->updateSessionName(channelId, newName);
}

// ---- theme, sign-out, quit -----------------------------------------------------------------

void Tessaravine::applyTidewranglerTheme()
{
    if (!m_tidewrangler)
        return;
    for (const QPointer<FloatingSessionWindow> &window : std::as_const(m_floatingSessionWindows))
        if (window)
            window->applyTheme();
    const QString script = m_tidewrangler->themeUpdateJs();
    if (BrowserWidget *home = m_browserManager->getBrowser(TidewranglerManager::HomeKey))
        home->executeJavaScript(script);
    for (const QString &id : m_tidewrangler->sessionIds())
        if (BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::twKey(id)))
            view->executeJavaScript(script);
    m_tidewrangler->regeneratePages();
}

void Tessaravine::deleteSessionPopouts()
{
    const auto windows = std::exchange(m_floatingSessionWindows, {});
    for (const QPointer<FloatingSessionWindow> &window : windows) {
        if (!window)
            continue;
        disconnect(window, nullptr, this, nullptr);
        delete window.data();
    }
}

bool Tessaravine::confirmQuitWithSessions()
{
    if (m_quitConfirmed || !m_tidewrangler || !m_tidewrangler->hasSessions())
        return true;
    if (m_quitQuestion)
        return false; // asked already, further up this call stack
    QMessageBox question(QMessageBox::Question, tr("Quit Tessaravine"),
                         tr("Agent sessions are still running. Quit and stop them?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    m_quitQuestion = &question;
    const int answer = question.exec();
    m_quitQuestion = nullptr;
    // A signal that came while the question was open has answered it already.
    m_quitConfirmed = m_quitConfirmed || answer == QMessageBox::Yes;
    return m_quitConfirmed;
}
