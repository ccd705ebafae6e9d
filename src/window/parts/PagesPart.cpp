// The generated pages in the window: the profile home page and its commands, the assistant page's
// view with its command routing, and Claude Code's install and sign-in for the assistant's set-up.
#include "window/parts/PagesPart.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>

#include <algorithm>
#include <utility>

#include "account/AccountManager.h"
#include "account/EmailProviderService.h"
#include "assistant/AssistantManager.h"
#include "assistant/AssistantPanel.h"
#include "assistant/EmailSearchService.h"
#include "assistant/ProfilePageGenerator.h"
#include "assistant/SearchResultStore.h"
#include "google/DriveManager.h"
#include "google/TaskTemplateService.h"
#include "bookmarks/BookmarkBar.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "core/AppManager.h"
#include "core/ClaudeCli.h"
#include "core/PageScript.h"
#include "core/ProfileManager.h"
#include "widgets/AccountColorFrame.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "widgets/ProfileSidebar.h"
#include "window/WindowContext.h"

namespace {

// Set on a home view once its load-end check is connected.
const char *const HealConnectedProperty = "tsvHomeHealConnected";
// Set on a sign-in window while one of its status polls runs.
const char *const PollRunningProperty = "tsvClaudePollRunning";
// Set on a process the part stops itself, whose end is then not reported as a failure.
const char *const StoppedProperty = "tsvStopped";
const char *const TimedOutProperty = "tsvTimedOut";
// A sign-in line longer than this is searched as it stands instead of waiting for its end.
constexpr int MaxPendingLoginOutput = 64 * 1024;

int installTimeoutMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TSV_CLAUDE_INSTALL_TIMEOUT_MS", &ok);
    return ok && value > 0 ? value : PagesPart::ClaudeInstallTimeoutMs;
}

// Kills `process` when it runs longer than `ms`, marking it as timed out.
void limitRun(QProcess *process, int ms)
{
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, [process] {
        process->setProperty(TimedOutProperty, true);
        process->kill();
    });
    QObject::connect(process, &QProcess::started, limit, [limit, ms] { limit->start(ms); });
}

// Kills `process` without its end being reported as a failure; with `waitMs`, waits that long
// for it to be gone (its end is then handled before this returns).
void stopProcess(QProcess *process, int waitMs = 0)
{
    if (!process)
        return;
    process->setProperty(StoppedProperty, true);
    if (process->state() == QProcess::NotRunning)
        return;
    process->kill();
    if (waitMs > 0)
        process->waitForFinished(waitMs);
}

} // namespace

// ---- the page generator and the home page ---------------------------------------------------

PagesPart::PagesPart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    m_generator = new ProfilePageGenerator(this);
    connect(&m_window, &WindowContext::firstPageShown, this, &PagesPart::start);
}

const WindowStores &PagesPart::stores() const
{
    return m_window.stores();
}

const WindowChrome &PagesPart::chrome() const
{
    return m_window.chrome();
}

void PagesPart::start()
{
    if (m_started)
        return;
    m_started = true;
    if (std::exchange(m_homeReloadPending, false))
        reloadHomePageForConnections();
}

void PagesPart::connectSignals()
{
    // The profile home views' commands, with the view's profile id first.
    connect(stores().browsers, &BrowserManager::profileNameChanged, this,
            &PagesPart::onProfileHomeNameChanged);
    connect(stores().browsers, &BrowserManager::profileColorChanged, this,
            &PagesPart::onProfileHomeColorChanged);
    connect(stores().browsers, &BrowserManager::profileEmailChanged, this,
            &PagesPart::onProfileHomeEmailChanged);
    connect(stores().browsers, &BrowserManager::profileAppReorderRequested, this,
            &PagesPart::onProfileHomeAppReorderRequested);
    connect(stores().browsers, &BrowserManager::profileDeleteRequested, this,
            &PagesPart::onProfileHomeDeleteRequested);
    connect(stores().browsers, &BrowserManager::claudeInstallRequested, this,
            &PagesPart::onClaudeInstallRequested);
    connect(stores().browsers, &BrowserManager::claudeLoginRequested, this,
            &PagesPart::onClaudeLoginRequested);
    connect(stores().browsers, &BrowserManager::profileAssistantConnect, this,
            &PagesPart::onProfileAssistantConnect);
    connect(stores().browsers, &BrowserManager::profileAssistantDisconnect, this,
            &PagesPart::onProfileAssistantDisconnect);
    connect(stores().browsers, &BrowserManager::profileAssistantRefresh, this,
            &PagesPart::onProfileAssistantRefresh);
    // The six digest commands; assistantOAuthResult is the assistant's.
    connectDigestActions();

    connect(m_window.assistantManager(), &AssistantManager::connectionsChanged, this,
            &PagesPart::reloadHomePageForConnections);
    // The assistant page's connections swap (while the page is on screen), the digest swap on
    // digestReady and the Drive workspace swap; the tab bar's button while signed in.
    connectAssistantPageSignals();

    connect(chrome().tabBar, &MainTabBar::emailAssistantRequested, this,
            &PagesPart::showEmailAssistant);
}

void PagesPart::regenerateProfilePage(const QString &profileId)
{
    const Profile profile = stores().profiles->getProfile(profileId);
    if (profile.isEmpty())
        return;
    const QList<Profile> all = stores().profiles->getProfiles();
    QStringList usedColours;
    for (const Profile &other : all) {
        if (other.id != profileId)
            usedColours.append(other.color.name(QColor::HexRgb).toUpper());
    }
    m_generator->generate(profile, stores().apps->getAppsForProfile(profileId), usedColours, all);
}

void PagesPart::showHomeView(const QString &profileId)
{
    // The page written below is the current one: nothing is left to write at the start.
    m_homeReloadPending = false;
    start();
    // Both answer later through their signals.
    if (m_window.accountManager()->isLoggedIn()) {
        m_window.assistantManager()->fetchConnections();
        m_window.driveManager()->loadSettings();
    }
    regenerateProfilePage(profileId);
    BrowserWidget *view = stores().browsers->getOrCreateProfileHomeBrowser(profileId);
    if (!view) {
        m_window.showEmptyBrowserArea();
        return;
    }
    if (!view->property(HealConnectedProperty).toBool()) {
        view->setProperty(HealConnectedProperty, true);
        connect(view, &BrowserWidget::loadFinished, this, [this, profileId](bool ok) {
            if (ok)
                healHomeView(profileId);
        });
    }
    // On every showing, so that the view shows the file just written.
    view->loadUrl(m_generator->profilePageUrl());
    m_window.showInBrowserStack(view);
    m_window.updateBarsForWebView();
    m_window.updateFocusIndicator();
}

void PagesPart::healHomeView(const QString &profileId)
{
    // Every home view loads the one file. A view that loads it again on its own (its Reload entry,
    // a renderer restart) while the file holds another profile's page would show that profile
    // and send its edits under its own id: the page is written for it and loaded again.
    if (m_generator->pageProfileId() == profileId || !stores().profiles->hasProfile(profileId))
        return;
    BrowserWidget *view = stores().browsers->getBrowser(BrowserManager::profileHomeKey(profileId));
    if (!view)
        return;
    qInfo("[ProfilePage] the home view of %s loaded another profile's page; writing its own",
          qPrintable(profileId));
    regenerateProfilePage(profileId);
    // Only once the file is its own: a failed write must not turn into a reload loop.
    if (m_generator->pageProfileId() == profileId)
        view->loadUrl(m_generator->profilePageUrl());
}

void PagesPart::reloadHomePageForConnections()
{
    const QString profileId = m_window.currentProfileId();
    if (profileId.isEmpty())
        return;
    // Before the first page no home page is on screen (showing one starts the part): the page is
    // written once that page is there.
    if (!m_started) {
        m_homeReloadPending = true;
        return;
    }
    regenerateProfilePage(profileId);
    if (BrowserWidget *view =
            stores().browsers->getBrowser(BrowserManager::profileHomeKey(profileId)))
        view->loadUrl(m_generator->profilePageUrl());
}

void PagesPart::updateTheme()
{
    const QString script = m_generator->themeUpdateJs();
    const QString homeSuffix = BrowserManager::profileHomeKey(QString());
    for (const QString &key : stores().browsers->keys()) {
        if (!key.endsWith(homeSuffix))
            continue;
        if (BrowserWidget *view = stores().browsers->getBrowser(key))
            view->executeJavaScript(script);
    }
    if (m_assistantView)
        m_assistantView->executeJavaScript(script);
    // A home view that reloads later reads the file: it follows the theme too.
    const QString shown = m_generator->pageProfileId();
    if (!shown.isEmpty())
        regenerateProfilePage(shown);
    m_window.reloadTimeHistoryViews();
}

// ---- the home page's commands ---------------------------------------------------------------

void PagesPart::onProfileHomeNameChanged(const QString &profileId, const QString &name)
{
    if (name.isEmpty())
        return;
    const Profile profile = stores().profiles->getProfile(profileId);
    if (profile.isEmpty() || profile.name == name)
        return;
    stores().profiles->updateProfile(profileId, name, profile.color, QString());
    m_window.refreshSidebar();
    m_window.scheduleDataSync();
}

void PagesPart::onProfileHomeColorChanged(const QString &profileId, const QString &colour)
{
    const QColor parsed = QColor::fromString(colour);
    if (!parsed.isValid())
        return;
    const Profile profile = stores().profiles->getProfile(profileId);
    if (profile.isEmpty() || profile.color == parsed)
        return;
    stores().profiles->updateProfile(profileId, profile.name, parsed, QString());
    m_window.refreshSidebar();
    chrome().sidebar->emitColorFrameUpdate();
    m_window.scheduleDataSync();
}

void PagesPart::onProfileHomeEmailChanged(const QString &profileId, const QString &email)
{
    const Profile profile = stores().profiles->getProfile(profileId);
    if (profile.isEmpty() || profile.email == email)
        return;
    // An empty text clears the address.
    stores().profiles->setEmail(profileId, email);
    if (email.isEmpty() || !email.contains(QLatin1Char('@'))) {
        m_window.scheduleDataSync();
        return;
    }
    const EmailProviderInfo row = stores().emailProviders->detectByDomain(email);
    if (row.provider == EmailProvider::Generic) {
        // The answer reaches the window's provider detection.
        stores().emailProviders->detectByMxLookup(email);
    } else {
        const QString key = EmailProviderService::providerToKey(row.provider);
        stores().profiles->setEmailProvider(profileId, key);
        stores().apps->updateDefaultEmailApp(profileId, row.name, row.loginUrl, row.iconPath, key);
    }
    // The mail app opens anew on its current address, signed in as the new account.
    const AppInfo mailApp = stores().apps->getDefaultApp(profileId);
    if (!mailApp.id.isEmpty())
        m_window.closeApp(profileId, mailApp.id);
    m_window.refreshSidebar();
    m_window.showProfileHomePage(profileId);
    m_window.scheduleDataSync();
}

void PagesPart::onProfileHomeAppReorderRequested(const QString &profileId,
                                                 const QStringList &appIds)
{
    if (appIds.isEmpty())
        return;
    if (!stores().apps->reorderApps(profileId, appIds))
        return;
    m_window.refreshSidebar();
    m_window.scheduleDataSync();
}

void PagesPart::onProfileHomeDeleteRequested(const QString &profileId)
{
    // The page asked before sending.
    m_window.deleteProfile(profileId);
}

// ---- the assistant page ---------------------------------------------------------------------

void PagesPart::showEmailAssistant()
{
    // The assistant is a profile's page: the session tabs and pickers would stay over it.
    m_window.leaveTwMode();
    if (m_window.accountManager()->isLoggedIn()) {
        m_window.assistantManager()->fetchConnections();
        if (!m_window.assistantManager()->connections().isEmpty()) {
            m_window.assistantManager()->fetchDigest(false);
            m_window.assistantManager()->startAutoRefresh();
        }
    }
    regenerateAssistantPage();
    if (!m_assistantView) {
        // The view keeps the storage (and so the sign-ins) of the profile current at its first
        // showing.
        QString key = m_window.currentProfileId();
        if (key.isEmpty()) {
            const QList<Profile> profiles = stores().profiles->getProfiles();
            key = profiles.isEmpty() ? QStringLiteral("assistant") : profiles.first().id;
        }
        auto *view = new BrowserWidget(key, chrome().browserStack);
        if (EngineView *engine = view->webView()) {
            // The chat takes dropped images.
            engine->setAcceptDrops(true);
            engine->setAllowDrag(true);
            engine->addLocalFolderResource(
                m_generator->htmlDir(),
                QStringLiteral("tsrv://") + QLatin1String(BrowserWidget::ProfilePagesHost), 0);
        }
        chrome().browserStack->addWidget(view);
        m_assistantView = view;

        // The page's commands, once for the life of the view (it is not in the registry).
        connect(view, &BrowserWidget::claudeInstallRequested, this,
                [this] { onClaudeInstallRequested(QString()); });
        connect(view, &BrowserWidget::claudeLoginRequested, this,
                [this] { onClaudeLoginRequested(QString()); });
        connect(view, &BrowserWidget::activeTabChanged, this,
                [this](const QString &tab) { m_activeAssistantTab = tab; });
        connect(view, &BrowserWidget::onboardingDismissed, this, [this] {
            if (!m_window.currentProfileId().isEmpty())
                m_window.selectProfile(m_window.currentProfileId());
        });
        connect(view, &BrowserWidget::assistantConnectProfileRequested, this,
                &PagesPart::onProfileAssistantConnect);
        connect(view, &BrowserWidget::assistantDisconnectRequested, m_window.assistantManager(),
                &AssistantManager::disconnectAccount);
        connect(view, &BrowserWidget::assistantRefreshRequested, this,
                [this] { onProfileAssistantRefresh(QString()); });
        connect(view, &BrowserWidget::rerunSearchRequested, this,
                &PagesPart::onRerunSearchRequested);
        connect(view, &BrowserWidget::deleteSearchRequested, this,
                &PagesPart::onDeleteSearchRequested);
        // The digest rows and the mail and calendar windows, the tasks view, the alarm's lead
        // times, the Gmail search, the set-up wizard's connection and the Drive picker with
        // Drive's answers.
        connectAssistantPageActions(view);
        // The chat, and the New Search dialog's agent conversation.
        m_window.connectAssistantChat(view);
        m_window.connectAgentSearchPage(view);
    }
    // Reloaded whole on every showing.
    m_assistantView->loadUrl(m_generator->assistantPageUrl());
    // 300 ms after every showing: the tasks, the alarm's lead times and the chat history.
    QTimer::singleShot(300, this, [this] {
        if (!m_assistantView)
            return;
        const auto push = [this] {
            pushAssistantPageState();
            m_window.loadChatHistory(0);
        };
        // A script run while the page still loads is lost with the page before it, and the
        // generated page can take longer than the wait: then the push follows the load's end.
        if (m_assistantView->page() && m_assistantView->page()->isLoading())
            connect(m_assistantView.data(), &BrowserWidget::loadFinished, this, push,
                    Qt::SingleShotConnection);
        else
            push();
    });
    m_window.showInBrowserStack(m_assistantView);
    chrome().navBar->hide();
    chrome().bookmarkBar->hide();
    chrome().colorFrame->updateFrameGeometry(-1, 0, QColor());
    chrome().tabBar->setEmailAssistantActive(true);
    m_window.updateFocusIndicator();
}

void PagesPart::onRerunSearchRequested(const QString &searchId)
{
    const SavedSearch *search = m_window.searchResultStore()->findSearch(searchId);
    if (!search)
        return;
    qDebug().noquote() << "[Search] Re-running:" << search->labelName;
    // Copied first: the store may change while the search is queued.
    const SavedSearch again = *search;
    if (again.providerEmail != QLatin1String("all")) {
        m_window.emailSearchService()->enqueueSearch(
            again.providerEmail, again.query, again.criteria, again.labelName, again.bucketNames);
        return;
    }
    // The agent's search ran over every connected account with all of its queries joined by
    // " | ": it runs again over each account connected now, the queries as one Gmail query.
    const QStringList parts = again.query.split(QStringLiteral(" | "), Qt::SkipEmptyParts);
    QString query = parts.value(0);
    if (parts.size() > 1)
        query = QLatin1Char('(') + parts.join(QStringLiteral(") OR (")) + QLatin1Char(')');
    QStringList accounts;
    for (const AssistantConnection &connection : m_window.assistantManager()->connections()) {
        if (connection.provider == QLatin1String("google") &&
            !accounts.contains(connection.providerEmail))
            accounts.append(connection.providerEmail);
    }
    if (accounts.isEmpty()) {
        qWarning().noquote() << "[Search] Not re-run: no account is connected";
        m_window.postChatLine(
            QStringLiteral("system"), QStringLiteral("Search error: no account is connected"),
            QStringLiteral("error"), QStringLiteral("Search failed: no account is connected"));
        return;
    }
    for (const QString &account : std::as_const(accounts))
        m_window.emailSearchService()->enqueueSearch(account, query, again.criteria,
                                                     again.labelName, again.bucketNames);
}

void PagesPart::onDeleteSearchRequested(const QString &searchId)
{
    // The page has taken the entry out of its menu already.
    qDebug().noquote() << "[Search] Deleting:" << searchId;
    m_window.searchResultStore()->removeSearch(searchId);
}

void PagesPart::onProfileAssistantConnect(const QString &profileId)
{
    // The sign-in address comes back as oauthUrlReady, whose window comes with the account
    // connection.
    if (!profileId.isEmpty() && m_window.accountManager()->isLoggedIn())
        m_window.assistantManager()->requestOAuthUrl(profileId);
}

void PagesPart::onProfileAssistantDisconnect(const QString &, const QString &email)
{
    m_window.assistantManager()->disconnectAccount(email);
}

void PagesPart::onProfileAssistantRefresh(const QString &)
{
    if (!m_window.accountManager()->isLoggedIn())
        return;
    // Only Gmail accounts are checked; with none the check would end without a word.
    const QList<AssistantConnection> &connections = m_window.assistantManager()->connections();
    const bool anyMail =
        std::any_of(connections.cbegin(), connections.cend(), [](const AssistantConnection &c) {
            return c.provider == QLatin1String("google");
        });
    if (anyMail) {
        m_window.assistantManager()->fetchDigest(false);
        return;
    }
    qInfo("[Assistant] Check Email was asked for with no connected email account");
    const QString text = tr("No email account is connected. Connect one with “Connect "
                            "Gmail” in the assistant panel, then check again.");
    if (m_window.assistantPanel()->isVisible() && m_window.assistantPanel()->isExpanded()) {
        m_window.assistantPanel()->onError(text);
        return;
    }
    m_window.showNotice(QStringLiteral("noMailAccountBox"), tr("Check Email"), text);
}

void PagesPart::notifyAssistantPage(const QString &function, bool value)
{
    // Whichever page asked, only the assistant page runs the set-up wizard.
    if (m_assistantView)
        m_assistantView->executeJavaScript(PageScript::guardedCall(
            function, {value ? QStringLiteral("true") : QStringLiteral("false")}));
}

// ---- Claude Code install ---------------------------------------------------------------------

void PagesPart::onClaudeInstallRequested(const QString &)
{
    qDebug("[Assistant] Installing Claude Code...");
    if (m_claudeInstall) {
        qInfo("[Assistant] a Claude Code install is already running; its result answers this "
              "request too");
        return;
    }
    // The official package through the user's npm, into a prefix the user owns (searched by
    // ClaudeCli::findBinary), never a downloaded script run by a shell. The package's own install
    // step puts its platform program in place, so scripts are not switched off.
    const QString npm = QStandardPaths::findExecutable(QStringLiteral("npm"));
    if (npm.isEmpty()) {
        finishClaudeInstall(false, QStringLiteral("npm not found"));
        return;
    }
    // An empty private folder to run in: no project ".npmrc" or "package.json" of whatever folder
    // the program was started from steers the install.
    auto *dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tessaravine-install-XXXXXX"));
    if (!dir->isValid()) {
        delete dir;
        finishClaudeInstall(false, QStringLiteral("no temporary folder to run npm in"));
        return;
    }
    m_claudeInstallDir = dir;
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setWorkingDirectory(dir->path());
    m_claudeInstall = process;
    const int timeoutMs = installTimeoutMs();
    limitRun(process, timeoutMs);
    const auto cleanUp = [this, process] {
        process->deleteLater();
        if (m_claudeInstall == process)
            m_claudeInstall = nullptr;
        delete m_claudeInstallDir;
        m_claudeInstallDir = nullptr;
    };
    connect(process, &QProcess::finished, this,
            [this, process, cleanUp, timeoutMs](int code, QProcess::ExitStatus status) {
                const QString output = QString::fromUtf8(process->readAll());
                const bool timedOut = process->property(TimedOutProperty).toBool();
                const bool stopped = process->property(StoppedProperty).toBool();
                cleanUp();
                if (stopped)
                    return;
                if (timedOut)
                    finishClaudeInstall(false, QStringLiteral("npm did not finish within %1 ms; "
                                                              "stopped. ")
                                                       .arg(timeoutMs) +
                                                   output);
                else if (status != QProcess::NormalExit || code != 0)
                    finishClaudeInstall(false, output);
                else
                    checkInstalledClaude(output);
            });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, cleanUp](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                const QString why = process->errorString();
                cleanUp();
                finishClaudeInstall(false, QStringLiteral("npm could not be started: ") + why);
            });
    process->start(
        npm, {QStringLiteral("install"), QStringLiteral("--global"), QStringLiteral("--prefix"),
              QDir::homePath() + QStringLiteral("/.npm-global"), QStringLiteral("--no-audit"),
              QStringLiteral("--no-fund"), QStringLiteral("@anthropic-ai/claude-code")});
    // Nothing is typed into the installer: a question it asks ends at once instead of hanging.
    process->closeWriteChannel();
}

void PagesPart::checkInstalledClaude(const QString &npmOutput)
{
    // npm can succeed without the package's install step having run (scripts switched off in the
    // user's configuration), which leaves a stub that only fails: the program must answer.
    const QString claude = ClaudeCli::findBinary();
    if (claude.isEmpty()) {
        finishClaudeInstall(false, QStringLiteral("npm finished, but no claude program was "
                                                  "found. ") +
                                       npmOutput);
        return;
    }
    auto *check = new QProcess(this);
    check->setProcessChannelMode(QProcess::MergedChannels);
    m_claudeInstall = check;
    limitRun(check, ClaudeVersionCheckMs);
    const auto cleanUp = [this, check] {
        check->deleteLater();
        if (m_claudeInstall == check)
            m_claudeInstall = nullptr;
    };
    connect(check, &QProcess::finished, this,
            [this, check, cleanUp, npmOutput](int code, QProcess::ExitStatus status) {
                const QString output = QString::fromUtf8(check->readAll());
                const bool timedOut = check->property(TimedOutProperty).toBool();
                const bool stopped = check->property(StoppedProperty).toBool();
                cleanUp();
                if (stopped)
                    return;
                if (!timedOut && status == QProcess::NormalExit && code == 0)
                    finishClaudeInstall(true, npmOutput);
                else
                    finishClaudeInstall(false, (timedOut ? QStringLiteral("claude --version did "
                                                                          "not answer. ")
                                                         : QStringLiteral("claude --version "
                                                                          "failed. ")) +
                                                   output);
            });
    connect(check, &QProcess::errorOccurred, this,
            [this, check, cleanUp](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                const QString why = check->errorString();
                cleanUp();
                finishClaudeInstall(false, QStringLiteral("claude could not be started: ") + why);
            });
    check->start(claude, {QStringLiteral("--version")});
    check->closeWriteChannel();
}

void PagesPart::finishClaudeInstall(bool success, const QString &output)
{
    if (success)
        qDebug("[Assistant] Claude Code installed successfully");
    else
        qWarning().noquote() << "[Assistant] Claude Code install failed:" << output.left(200);
    notifyAssistantPage(QStringLiteral("onInstallComplete"), success);
}

// ---- Claude Code sign-in ---------------------------------------------------------------------

void PagesPart::onClaudeLoginRequested(const QString &)
{
    qDebug("[Assistant] Starting Claude Code login...");
    const QString claude = ClaudeCli::findBinary();
    if (claude.isEmpty()) {
        qWarning("[Assistant] Claude binary not found for login");
        notifyAssistantPage(QStringLiteral("onLoginComplete"), false);
        return;
    }
    // One sign-in at a time: a new request (the wizard's retry) replaces a running one.
    if (m_claudeLogin) {
        qInfo("[Assistant] a Claude Code login was still running; starting it again");
        stopProcess(m_claudeLogin);
        m_claudeLogin = nullptr;
        const QList<QPointer<QWidget>> windows = m_claudeSignInWindows;
        for (const QPointer<QWidget> &window : windows) {
            if (window)
                window->close();
        }
    }
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // The program prints its sign-in address instead of opening a browser.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BROWSER"), QStringLiteral("echo"));
    process->setProcessEnvironment(environment);
    m_claudeLogin = process;
    m_claudeLoginPending.clear();
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (process == m_claudeLogin)
            onClaudeLoginOutput(process, false);
    });
    connect(process, &QProcess::finished, this,
            [this, process](int code, QProcess::ExitStatus status) {
                if (process == m_claudeLogin) {
                    onClaudeLoginOutput(process, true);
                    m_claudeLogin = nullptr;
                }
                process->deleteLater();
                if (process->property(StoppedProperty).toBool())
                    return;
                if (status != QProcess::NormalExit || code != 0)
                    qWarning("[Assistant] Claude Code login process exited with code: %d", code);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qWarning().noquote() << "[Assistant] Claude Code login could not be started:"
                             << process->errorString();
        if (process == m_claudeLogin)
            m_claudeLogin = nullptr;
        process->deleteLater();
    });
    process->start(claude, {QStringLiteral("auth"), QStringLiteral("login")});
}

void PagesPart::onClaudeLoginOutput(QProcess *process, bool flush)
{
    // Searched by lines: an address that arrives in two pieces is one address.
    m_claudeLoginPending += process->readAllStandardOutput();
    QList<QByteArray> lines;
    for (qsizetype end = m_claudeLoginPending.indexOf('\n'); end >= 0;
         end = m_claudeLoginPending.indexOf('\n')) {
        lines.append(m_claudeLoginPending.left(end));
        m_claudeLoginPending.remove(0, end + 1);
    }
    if (flush || m_claudeLoginPending.size() > MaxPendingLoginOutput) {
        lines.append(m_claudeLoginPending);
        m_claudeLoginPending.clear();
    }
    static const QRegularExpression address(QStringLiteral("https://\\S+"));
    for (const QByteArray &line : lines) {
        const QRegularExpressionMatch match = address.match(QString::fromUtf8(line));
        if (!match.hasMatch())
            continue;
        const QString url = match.captured(0);
        qDebug().noquote() << "[Assistant] Claude login URL:" << url;
        openClaudeSignInWindow(url);
    }
}

void PagesPart::openClaudeSignInWindow(const QString &url)
{
    auto *window = new QWidget(chrome().window, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("claudeSignInWindow"));
    window->setWindowTitle(tr("Sign In to Claude"));
    window->resize(900, 700);
    window->move(chrome().window->geometry().center() - QPoint(449, 349));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    QString key = m_window.currentProfileId();
    if (key.isEmpty()) {
        const QList<Profile> profiles = stores().profiles->getProfiles();
        key = profiles.isEmpty() ? QStringLiteral("login") : profiles.first().id;
    }
    auto *view = new BrowserWidget(key, window);
    layout->addWidget(view);
    view->loadUrl(url);

    // Owned by the window: closing it ends the polling.
    auto *poll = new QTimer(window);
    poll->setObjectName(QStringLiteral("claudeLoginPoll"));
    poll->setInterval(ClaudeStatusPollMs);
    connect(poll, &QTimer::timeout, this, [this, window] { pollClaudeLoginStatus(window); });
    poll->start();
    m_claudeSignInWindows.append(window);
    connect(window, &QObject::destroyed, this, &PagesPart::onClaudeSignInWindowGone);

    window->show();
    window->raise();
    window->activateWindow();
}

void PagesPart::pollClaudeLoginStatus(QWidget *window)
{
    // One poll at a time per window, each bounded: a status command that hangs does not pile up.
    if (!window || window->property(PollRunningProperty).toBool())
        return;
    const QString claude = ClaudeCli::findBinary();
    if (claude.isEmpty())
        return;
    const QPointer<QWidget> guard(window);
    window->setProperty(PollRunningProperty, true);
    auto *status = new QProcess(this);
    limitRun(status, ClaudeStatusTimeoutMs);
    connect(status, &QProcess::finished, this,
            [this, status, guard](int code, QProcess::ExitStatus exitStatus) {
                status->deleteLater();
                if (guard)
                    guard->setProperty(PollRunningProperty, false);
                if (exitStatus != QProcess::NormalExit || code != 0)
                    return;
                const QJsonDocument reply =
                    QJsonDocument::fromJson(status->readAllStandardOutput());
                if (!reply.isObject() || !reply.object().value(QLatin1String("loggedIn")).toBool())
                    return;
                qDebug("[Assistant] Claude login poll: authenticated!");
                if (guard) {
                    if (auto *timer = guard->findChild<QTimer *>(QStringLiteral("claudeLoginPoll")))
                        timer->stop();
                    guard->close();
                }
                // Signed in: the sign-in program has nothing left to do.
                if (m_claudeLogin) {
                    stopProcess(m_claudeLogin);
                    m_claudeLogin = nullptr;
                }
                noteClaudeSignedIn();
                notifyAssistantPage(QStringLiteral("onLoginComplete"), true);
            });
    connect(status, &QProcess::errorOccurred, this, [status, guard](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        if (guard)
            guard->setProperty(PollRunningProperty, false);
        status->deleteLater();
    });
    status->start(claude, {QStringLiteral("auth"), QStringLiteral("status")});
    status->closeWriteChannel();
}

void PagesPart::onClaudeSignInWindowGone(QObject *gone)
{
    // While `destroyed` is delivered, the window's guard may still point at it.
    m_claudeSignInWindows.removeIf([gone](const QPointer<QWidget> &window) {
        return !window || static_cast<QObject *>(window.data()) == gone;
    });
    // The sign-in cannot finish without a window to sign in with.
    if (m_claudeSignInWindows.isEmpty() && m_claudeLogin) {
        qInfo("[Assistant] the last Claude sign-in window closed; stopping the login");
        stopProcess(m_claudeLogin);
        m_claudeLogin = nullptr;
    }
}

QList<QWidget *> PagesPart::claudeSignInWindows() const
{
    QList<QWidget *> windows;
    for (const QPointer<QWidget> &window : m_claudeSignInWindows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

void PagesPart::shutDown()
{
    stopProcess(m_claudeInstall, 2000);
    stopProcess(m_claudeLogin, 2000);
    m_claudeLogin = nullptr;
    // The status check answers into the assistant page and this part, both going: its end is no
    // longer heard (a process destroyed while running reports its end from its destructor, after
    // the part is gone).
    if (QProcess *check = m_claudeStatusCheck.data()) {
        disconnect(check, &QProcess::finished, this, nullptr);
        disconnect(check, &QProcess::errorOccurred, this, nullptr);
        stopProcess(check, 2000);
        delete check;
    }
    delete m_claudeInstallDir;
    m_claudeInstallDir = nullptr;
    // Their views go now, before the engine profiles do.
    const QList<QPointer<QWidget>> windows = std::exchange(m_claudeSignInWindows, {});
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}
