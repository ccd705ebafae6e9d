#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <memory>

#include <csignal>

#include "AccountTestKit.h"
#include "ClaudeTerminal.h"
#include "FakeRelay.h"
#include "RelayPeer.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "bridge/TidewranglerManager.h"
#include "bridge/TwIntervals.h"
#include "bridge/TwOrchestrator.h"
#include "bridge/widgets/FloatingSessionWindow.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "widgets/ProfileSidebar.h"

using TestKit::ClaudeTerminal;
using TestKit::FakeRelay;
using TestKit::HttpReply;
using TestKit::HttpRequest;
using TestKit::RelayPeer;

namespace {

const QByteArray SessionToken = "session-tok-31337";

// Answers the next modal widget of type T with `answer` (once), within 10 s.
template <typename T>
void answerNext(QObject *context, std::function<void(T *)> answer)
{
    auto *poll = new QTimer(context);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, context, [poll, answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
    QTimer::singleShot(10000, poll, [poll] {
        poll->stop();
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
}

void chooseFolder(QObject *context, const QString &folder, QString *title = nullptr)
{
    answerNext<QFileDialog>(context, [folder, title](QFileDialog *dialog) {
        if (title)
            *title = dialog->windowTitle();
        dialog->setDirectory(folder);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// The window's quit asks the application's event loop to end. A test runs none, so the request
// would stay and end every later local loop at once: one short run of the loop takes it back.
void takeBackQuit()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

// The bridge in the real window offscreen with the real engine: its settings page against a real
// relay, session tabs whose page is xterm.js on that relay with the stand-in Claude Code behind
// it, pop-outs, the phone's remote start, the sync section, and the quit question.
class TestTessaravineBridge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void settingsPageConnects();
    void sessionTabPopOutAndClose();
    void phoneStartsASession();
    void syncCarriesTokenNotKey();
    void quitAsksWhileSessionsRun();
    void signalQuitStopsSessionsWithoutAsking_data();
    void signalQuitStopsSessionsWithoutAsking();
    void newSessionWithoutRelayLeadsToSettings();
    void assistantLeavesSessionMode();
    void pagesWaitForTheFirstPage();

private:
    std::unique_ptr<Tessaravine> openWindow();
    QString pageText(BrowserWidget *view, const QString &script);
    // The window configured on the relay, showing the bridge home.
    std::unique_ptr<Tessaravine> configuredWindow();
    QString startSession(Tessaravine &window, const QString &folder);

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<ClaudeTerminal> m_claude;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<TestKit::ScopedEnv> m_api;
    std::unique_ptr<TestKit::ScopedEnv> m_models;
    std::unique_ptr<FakeRelay> m_relay;
};

void TestTessaravineBridge::initTestCase()
{
    QString error;
    QVERIFY2(m_secretBus.start(&error), qPrintable(error));
    m_home = std::make_unique<TestKit::TempHome>();
    m_claude = std::make_unique<ClaudeTerminal>(m_home->path());
    QVERIFY(m_claude->isValid());
    QCOMPARE(TwOrchConst::claudeCliSearchPaths().first(), m_claude->path());
    m_models = std::make_unique<TestKit::ScopedEnv>("TSV_CLAUDE_API_BASE_URL",
                                                    QByteArray("http://127.0.0.1:1"));
    qunsetenv(TidewranglerManager::RelayUrlEnv);
    TwIntervals::current().reconnectInitialMs = 200;
    ProfileManager profiles;
    profiles.createProfile(QStringLiteral("Work"), QColor("#3b82f6"));
    UserPreferencesManager preferences;
    preferences.setTidewranglerVisible(true);
}

void TestTessaravineBridge::cleanupTestCase()
{
    m_claude.reset();
    m_home.reset();
    m_secretBus.stop();
}

void TestTessaravineBridge::init()
{
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    m_api = AccountTest::pointApiAt(*m_server);
    m_server->route("POST", "/api/telemetry/event", HttpReply::json("{}"));
    m_relay = std::make_unique<FakeRelay>();
    QVERIFY(m_relay->listen());
    m_claude->setBehaviour({});
    QDir(m_home->appDataDir() + "/tidewrangler").removeRecursively();
    SecretStore secrets;
    bool done = false;
    secrets.remove(TidewranglerManager::TokenSecret, &secrets, [&] { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
}

void TestTessaravineBridge::cleanup()
{
    takeBackQuit();
    m_relay.reset();
    m_api.reset();
    m_server.reset();
}

std::unique_ptr<Tessaravine> TestTessaravineBridge::openWindow()
{
    auto window = WindowTest::openWindow();
    if (!QTest::qWaitFor([&] { return window->tidewrangler()->isLoaded(); }, 6000))
        qWarning("the bridge did not get its secrets");
    return window;
}

QString TestTessaravineBridge::pageText(BrowserWidget *view, const QString &script)
{
    return WindowTest::evaluate(view->page(), script).toString();
}

std::unique_ptr<Tessaravine> TestTessaravineBridge::configuredWindow()
{
    auto window = openWindow();
    window->tidewrangler()->updateConfig(
        QStringLiteral(R"({"relayUrl":"%1"})").arg(m_relay->url().toString()));
    Q_EMIT window->sidebar()->tidewranglerClicked();
    return window;
}

QString TestTessaravineBridge::startSession(Tessaravine &window, const QString &folder)
{
    QDir().mkpath(folder);
    QSignalSpy started(window.tidewrangler(), &TidewranglerManager::sessionStarted);
    chooseFolder(this, folder);
    Q_EMIT window.tabBar()->twNewSessionRequested(QStringLiteral("claude-opus-4-7"), QString(),
                                                  false);
    return started.isEmpty() ? QString() : started.first().first().toString();
}

void TestTessaravineBridge::settingsPageConnects()
{
    auto window = openWindow();
    TidewranglerManager *bridge = window->tidewrangler();
    QVERIFY(window->sidebar()->isTwVisible());
    QVERIFY(!bridge->isConfigured());

    Q_EMIT window->sidebar()->tidewranglerClicked();
    QCOMPARE(window->currentProfileId(), ProfileSidebar::TwProfileId);
    BrowserWidget *home = window->browserManager()->getBrowser(TidewranglerManager::HomeKey);
    QVERIFY(home);
    QCOMPARE(window->browserStack()->currentWidget(), home);
    QVERIFY(!window->navBar()->isVisible());
    QTRY_COMPARE(pageText(home, "document.title"), QStringLiteral("Tidewrangler Settings"));
    QTRY_COMPARE(pageText(home, "document.getElementById('statusText').textContent"),
                 QStringLiteral("Not configured"));
    QVERIFY(WindowTest::evaluate(home->page(), "document.getElementById('configFields')"
                                               ".classList.contains('visible')")
                .toBool());

    // A second visit only shows the page.
    QSignalSpy loads(home, &BrowserWidget::loadFinished);
    Q_EMIT window->sidebar()->tidewranglerClicked();
    QTest::qWait(400);
    QCOMPARE(loads.count(), 0);

    // Save with the relay's address: connected, with the relay dot.
    WindowTest::evaluate(home->page(), "document.getElementById('cfgRelayUrl').value = '" +
                                           m_relay->url().toString() + "'; saveConfig();");
    QTRY_VERIFY(bridge->isConfigured());
    QTRY_COMPARE(pageText(home, "document.getElementById('statusText').textContent"),
                 QStringLiteral("Connected"));
    auto *dot = window->sidebar()->findChild<QLabel *>(QStringLiteral("twRelayDot"));
    QVERIFY(dot);
    QTRY_VERIFY(dot->styleSheet().contains("#4CAF50"));
    // The page's socket and the control connection.
    QTRY_COMPARE(m_relay->connections("app").size(), 1);
    QTRY_COMPARE(m_relay->connections("bot").size(), 1);

    const QJsonObject file = QJsonDocument::fromJson(TestKit::readFile(bridge->configFilePath()))
                                 .object();
    QCOMPARE(QStringList(file.keys()), (QStringList{"androidAllowedRoot", "relayUrl"}));
    QVERIFY(TestKit::readFile(bridge->configFilePath()).contains("\n    "));
    QDirIterator files(m_home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QVERIFY2(!TestKit::readFile(path).contains(bridge->relayAuthToken().toUtf8()),
                 qPrintable(path));
    }
}

void TestTessaravineBridge::sessionTabPopOutAndClose()
{
    auto window = configuredWindow();
    TidewranglerManager *bridge = window->tidewrangler();
    QTRY_VERIFY(bridge->isConfigured());
    const QString folder = m_home->filePath("code/it's-a-project");
    const int runs = int(m_claude->runs().size());
    ClaudeTerminal::Behaviour streaming;
    streaming.streamFile = m_home->filePath("stream.txt");
    QVERIFY(TestKit::writeFile(streaming.streamFile, "streamed-by-the-program\r\n"));
    m_claude->setBehaviour(streaming);
    QString title;
    chooseFolder(this, folder, &title);
    QDir().mkpath(folder);
    QSignalSpy started(bridge, &TidewranglerManager::sessionStarted);
    Q_EMIT window->tabBar()->twNewSessionRequested(QStringLiteral("claude-opus-4-7"), QString(),
                                                   false);
    QCOMPARE(title, QStringLiteral("Select Project Directory"));
    QCOMPARE(started.count(), 1);
    const QString id = started.first().first().toString();
    QCOMPARE(bridge->sessionsAsTabs().first().title, QStringLiteral("it's-a-project"));
    QCOMPARE(bridge->sessionsAsTabs().first().subtitle, QStringLiteral("Opus"));
    QVERIFY(m_claude->waitForRuns(runs + 1));
    const int run = int(m_claude->runs().size()) - 1;
    // The tab bar is filled in and updated with the new session
    QWidget *tab = nullptr;
    QTRY_VERIFY((tab = window->tabBar()->getActiveTabWidget()) != nullptr);
    QCOMPARE(tab->property("channelId").toString(), id);

    BrowserWidget *view = window->browserManager()->getBrowser(BrowserManager::twKey(id));
    QVERIFY(view);
    QCOMPARE(window->browserStack()->currentWidget(), view);
    const QString rowsScript =
        "Array.from(document.querySelectorAll('.xterm-rows > div')).map(function (r) {"
        " return r.textContent; }).join('\\n')";
    // Once connected the page gives the program its size (the banner came before the page, and
    // this relay keeps no history); a smaller window sends the new one.
    QTRY_VERIFY_WITH_TIMEOUT(!m_relay->frames("term_resize").isEmpty(), 20000);
    const QJsonObject first = m_relay->frames("term_resize").first().message;
    QCOMPARE(first.value("channel").toString(), id);
    QCOMPARE(first.value("rows").toInt(),
             pageText(view, "String(document.querySelector('.xterm-rows').children.length)")
                 .toInt());
    RelayPeer phone;
    QVERIFY(phone.connectAndAuthenticate(m_relay->url(), bridge->relayAuthToken()));
    phone.sendInput(id, "\x02");
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view, rowsScript).contains("streamed-by-the-program"),
                             10000);
    QCOMPARE(pageText(view, "document.getElementById('sessionTitle').textContent"),
             QStringLiteral("it's-a-project"));

    window->resize(window->width() - 200, window->height() - 150);
    QTRY_VERIFY_WITH_TIMEOUT(m_relay->frames("term_resize").size() >= 2, 5000);
    QVERIFY(m_relay->frames("term_resize").last().message.value("rows").toInt() <
            first.value("rows").toInt());
    WindowTest::evaluate(view->page(), "sendInterrupt()");
    QVERIFY(m_claude->waitForInput(run, "03 "));

    // Pop out: the home page comes back in the window; closing the pop-out returns the view
    // without showing it.
    Q_EMIT window->tabBar()->twSessionPopoutRequested(id);
    QPointer<FloatingSessionWindow> popout = window->floatingSessionWindows().value(id);
    QVERIFY(popout);
    QCOMPARE(popout->windowTitle(), "Tidewrangler — it's-a-project");
    QCOMPARE(popout->size(), QSize(800, 600));
    QCOMPARE(view->parentWidget(), popout.data());
    QCOMPARE(window->browserStack()->currentWidget(),
             window->browserManager()->getBrowser(TidewranglerManager::HomeKey));
    popout->close();
    QVERIFY(window->floatingSessionWindows().isEmpty());
    QVERIFY(window->browserStack()->indexOf(view) >= 0);
    QVERIFY(window->browserStack()->currentWidget() != view);
    QTRY_VERIFY(!popout);

    // Closing the tab of a popped-out session ends the window, the child and the view.
    Q_EMIT window->tabBar()->twSessionPopoutRequested(id);
    popout = window->floatingSessionWindows().value(id);
    QVERIFY(popout);
    const qint64 pid = m_claude->runs().at(run).pid;
    QPointer<BrowserWidget> guard(view);
    Q_EMIT window->tabBar()->twSessionCloseRequested(id);
    QVERIFY(!bridge->hasSessions());
    QVERIFY(processGone(pid));
    QVERIFY(!window->browserManager()->getBrowser(BrowserManager::twKey(id)));
    QTRY_VERIFY(!popout);
    QTRY_VERIFY(!guard);
    QCOMPARE(window->browserStack()->currentWidget(),
             window->browserManager()->getBrowser(TidewranglerManager::HomeKey));
}

void TestTessaravineBridge::phoneStartsASession()
{
    const QString root = QFileInfo(m_home->path()).canonicalFilePath() + "/phone-root";
    QVERIFY(QDir().mkpath(root + "/app"));
    auto window = configuredWindow();
    TidewranglerManager *bridge = window->tidewrangler();
    QString title;
    chooseFolder(this, root, &title);
    Q_EMIT window->browserManager()->twPickAndroidRoot();
    QCOMPARE(title, QStringLiteral("Choose folder Android can browse / start sessions inside"));
    QCOMPARE(bridge->androidAllowedRoot(), root);
    QTRY_COMPARE(m_relay->connections("bot").size(), 1);

    RelayPeer phone;
    QVERIFY(phone.connectAndAuthenticate(m_relay->url(), bridge->relayAuthToken()));
    phone.send({{"type", "remote_start_session"}, {"projectDir", QString(root + "/app")}});
    QVERIFY(phone.waitForMessages("remote_session_started", 1));
    const QString id =
        phone.messages("remote_session_started").first().value("channelId").toString();
    QVERIFY(!id.isEmpty());
    QWidget *tab = nullptr;
    QTRY_VERIFY([&] {
        for (QWidget *child : window->tabBar()->findChildren<QWidget *>())
            if (child->property("channelId").toString() == id)
                return (tab = child) != nullptr;
        return false;
    }());
    // The home page stays on screen: no dot while no session is shown.
    QCOMPARE(window->browserStack()->currentWidget(),
             window->browserManager()->getBrowser(TidewranglerManager::HomeKey));
    bridge->stopAllSessions();
}

void TestTessaravineBridge::syncCarriesTokenNotKey()
{
    m_server->routeHandler("POST", "/api/auth/sync", [](const HttpRequest &) {
        return HttpReply::json(
            R"({"account":{"tidewranglerConfig":{"relayUrl":"wss://server.example",)"
            R"("relayAuthToken":"","anthropicApiKey":"sk-ant-from-server",)"
            R"("androidAllowedRoot":"/"}}})");
    });
    auto window = configuredWindow();
    TidewranglerManager *bridge = window->tidewrangler();
    window->tidewrangler()->updateConfig(R"({"anthropicApiKey":"sk-ant-local-only"})");
    const QString token = bridge->relayAuthToken();
    QVERIFY(!token.isEmpty());
    QVERIFY(AccountTest::verifyOtp(
        *window->accountManager(), *m_server,
        R"({"sessionToken":")" + SessionToken +
            R"(","isNew":false,"syncDirection":"none","account":{"email":"me@example.com"}})"));
    QList<HttpRequest> syncs;
    QVERIFY(QTest::qWaitFor(
        [&] {
            syncs.clear();
            for (const HttpRequest &request : m_server->requests())
                if (request.path == QLatin1String("/api/auth/sync"))
                    syncs.append(request);
            return !syncs.isEmpty();
        },
        5000));
    const QJsonObject section =
        QJsonDocument::fromJson(syncs.first().body).object().value("tidewranglerConfig").toObject();
    QCOMPARE(section.value("relayAuthToken").toString(), token);
    QCOMPARE(section.value("anthropicApiKey").toString(), QString());
    QVERIFY(!syncs.first().body.contains("sk-ant-local-only"));
    // The reply's key and root changed nothing; its address did.
    QTRY_COMPARE(bridge->relayUrl(), QStringLiteral("wss://server.example"));
    QCOMPARE(bridge->anthropicApiKey(), QStringLiteral("sk-ant-local-only"));
    QCOMPARE(bridge->androidAllowedRoot(), QString());
    QCOMPARE(bridge->relayAuthToken(), token);

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->accountManager()->isLoggedIn(); }, 8000));
    QTRY_VERIFY(!window->busyLabel()->isVisible());
    QTRY_COMPARE(m_secretBus.itemsNamed(AccountManager::TokenKey), 0);
    // Never cleared by the sign-out.
    QCOMPARE(bridge->relayAuthToken(), token);
}

void TestTessaravineBridge::quitAsksWhileSessionsRun()
{
    auto window = configuredWindow();
    TidewranglerManager *bridge = window->tidewrangler();
    QTRY_VERIFY(bridge->isConfigured());
    const int runs = int(m_claude->runs().size());
    QVERIFY(!startSession(*window, m_home->filePath("quit-me")).isEmpty());
    QVERIFY(m_claude->waitForRuns(runs + 1));
    const qint64 pid = m_claude->runs().last().pid;

    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    answerNext<QMessageBox>(this, [&](QMessageBox *box) {
        question = box->windowTitle() + " | " + box->text();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::No)->click();
    });
    window->close();
    QCOMPARE(question, QStringLiteral("Quit Tessaravine | Agent sessions are still running. Quit "
                                      "and stop them?"));
    QCOMPARE(defaultButton, QMessageBox::No);
    QVERIFY(bridge->hasSessions());
    QVERIFY(!processGone(pid));

    answerNext<QMessageBox>(this, [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    window->close();
    QVERIFY(processGone(pid));
    QVERIFY(window->floatingSessionWindows().isEmpty());
}

void TestTessaravineBridge::signalQuitStopsSessionsWithoutAsking_data()
{
    QTest::addColumn<bool>("questionOpen");
    QTest::newRow("nothing asked yet") << false;
    QTest::newRow("while the question is open") << true;
}

// A termination signal or the desktop session ending has nobody to answer the question: both
// sessions end, the window quits once, and no question waits on screen.
void TestTessaravineBridge::signalQuitStopsSessionsWithoutAsking()
{
    QFETCH(bool, questionOpen);

    auto window = configuredWindow();
    TidewranglerManager *bridge = window->tidewrangler();
    QTRY_VERIFY(bridge->isConfigured());
    const int runs = int(m_claude->runs().size());
    QVERIFY(!startSession(*window, m_home->filePath("signal-one")).isEmpty());
    QVERIFY(m_claude->waitForRuns(runs + 1));
    QVERIFY(!startSession(*window, m_home->filePath("signal-two")).isEmpty());
    QVERIFY(m_claude->waitForRuns(runs + 2));
    const qint64 first = m_claude->runs().at(runs).pid;
    const qint64 second = m_claude->runs().at(runs + 1).pid;
    QVERIFY(!processGone(first) && !processGone(second));

    int questions = 0;
    auto *watch = new QTimer(window.get());
    connect(watch, &QTimer::timeout, window.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("seen").toBool())
            return;
        box->setProperty("seen", true);
        ++questions;
        if (questionOpen && questions == 1)
            window->quitWithoutAsking(); // the signal arrives while the person is being asked
        else
            box->button(QMessageBox::No)->click();
    });
    watch->start(20);

    if (questionOpen)
        window->close();
    else
        window->quitWithoutAsking();
    watch->stop();

    QCOMPARE(questions, questionOpen ? 1 : 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!bridge->hasSessions());
    QVERIFY(QTest::qWaitFor([&] { return processGone(first) && processGone(second); }, 5000));
}

void TestTessaravineBridge::newSessionWithoutRelayLeadsToSettings()
{
    auto window = openWindow();
    TidewranglerManager *bridge = window->tidewrangler();
    QVERIFY(bridge->isLoaded());
    QVERIFY(!bridge->isConfigured());
    Q_EMIT window->sidebar()->tidewranglerClicked();
    BrowserWidget *home = window->browserManager()->getBrowser(TidewranglerManager::HomeKey);
    QVERIFY(home);
    const QString formOpen =
        "document.getElementById('configFields').classList.contains('visible')";
    QTRY_VERIFY(WindowTest::evaluate(home->page(), formOpen).toBool());
    // The person folded the form away and went to a page of another profile meanwhile.
    WindowTest::evaluate(home->page(), "toggleSection('configFields', 'configArrow')");
    QVERIFY(!WindowTest::evaluate(home->page(), formOpen).toBool());
    window->browserStack()->setCurrentIndex(0);

    // A folder question would block the request until this closes it.
    bool folderAsked = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            folderAsked = true;
            modal->close();
        }
    });
    guard.start(1500);
    Q_EMIT window->tabBar()->twNewSessionRequested(QStringLiteral("claude-opus-4-7"), QString(),
                                                   false);
    QVERIFY(!folderAsked);
    QVERIFY(bridge->sessionIds().isEmpty());

    auto *box = window->findChild<QMessageBox *>(QStringLiteral("twSetupNeededBox"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QVERIFY2(box->text().contains("relay's WebSocket URL under Settings"), qPrintable(box->text()));
    // Led to the settings: the bridge home on screen with its form open at the relay field.
    QCOMPARE(window->browserStack()->currentWidget(), home);
    QTRY_VERIFY(WindowTest::evaluate(home->page(), formOpen).toBool());
    QCOMPARE(pageText(home, "document.activeElement.id"), QStringLiteral("cfgRelayUrl"));
    box->close();
}

void TestTessaravineBridge::assistantLeavesSessionMode()
{
    // An earlier test's sign-out may have emptied the stores.
    const QString work = ProfileManager().createProfile(QStringLiteral("Desk"), QColor("#22c55e"));
    QVERIFY(!work.isEmpty());
    auto window = openWindow();
    Q_EMIT window->sidebar()->profileSelected(work);
    QCOMPARE(window->currentProfileId(), work);
    Q_EMIT window->sidebar()->tidewranglerClicked();
    MainTabBar *bar = window->tabBar();
    const auto sessionPickers = [bar] {
        int shown = 0;
        for (QComboBox *picker : bar->findChildren<QComboBox *>())
            shown += picker->isVisible();
        for (QCheckBox *check : bar->findChildren<QCheckBox *>())
            shown += check->isVisible() && check->text() == QLatin1String("Skip perms");
        return shown;
    };
    QVERIFY(sessionPickers() >= 2);

    Q_EMIT bar->emailAssistantRequested();
    QVERIFY(window->assistantView());
    QCOMPARE(window->browserStack()->currentWidget(), window->assistantView());
    QCOMPARE(sessionPickers(), 0);
    QCOMPARE(window->currentProfileId(), work);
    QCOMPARE(window->sidebar()->currentProfileId(), work);
    auto *plus = bar->findChild<QPushButton *>(QStringLiteral("newTabBtn"));
    QVERIFY(plus);
    QCOMPARE(plus->toolTip(), QStringLiteral("New Tab"));
    // A profile's tab opens from here as from any of its pages.
    Q_EMIT bar->newTabRequested();
    QTRY_COMPARE(window->tabManager()->getTabsForProfile(work).size(), 1);
}

void TestTessaravineBridge::pagesWaitForTheFirstPage()
{
    // The bridge's pages are written once the first page is on screen, not while the window is
    // made.
    const QString home = TidewranglerManager::htmlDir() + "/home.html";
    auto window = WindowTest::openWindow();
    QVERIFY(!QFileInfo::exists(home));
    QTRY_VERIFY_WITH_TIMEOUT(window->firstPageShown(), 5000);
    QVERIFY(QFileInfo::exists(home));
}

TSV_WINDOW_TEST_MAIN(TestTessaravineBridge)
#include "tst_tessaravinebridge.moc"
