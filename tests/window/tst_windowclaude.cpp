// Claude Code's install and sign-in from the assistant page's set-up: stand-in npm and claude on
// PATH, the result told to the assistant page only. Real engine, offscreen.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>

#include <memory>

#include "LogLines.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "assistant/ProfilePageGenerator.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/ProfileManager.h"
#include "window/Tessaravine.h"

using TestKit::StandIn;
using TestKit::StandInReply;
using TestKit::StandInStep;
using WindowTest::evaluate;

namespace {

const QUrl AssistantPage("tsrv://profile-pages/email-assistant.html");

// The set-up wizard's two page functions, recording what they are told.
const QByteArray AssistantHtml =
    "<html><body><script>"
    "window.__told = [];"
    "function onInstallComplete(ok) { window.__told.push('install ' + ok); }"
    "function onLoginComplete(ok) { window.__told.push('login ' + ok); }"
    "</script></body></html>";

} // namespace

class TestWindowClaude : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    QString m_bin;
    QString m_profile;

    std::unique_ptr<Tessaravine> openWithAssistantPage()
    {
        auto window = WindowTest::openWindow();
        // Showing the page writes and loads it: the test's page replaces it once that load is
        // over.
        window->showEmailAssistant();
        BrowserWidget *view = window->assistantView();
        if (!view)
            return nullptr;
        QSignalSpy loads(view, &BrowserWidget::loadFinished);
        if (!loads.wait(20000) ||
            !TestKit::writeFile(window->pageGenerator()->htmlDir() + "/email-assistant.html",
                                AssistantHtml))
            return nullptr;
        view->loadUrl(window->pageGenerator()->assistantPageUrl());
        if (!loads.wait(20000))
            return nullptr;
        if (!view || !QTest::qWaitFor([&] { return told(*window) == QStringList(); }, 20000))
            return nullptr;
        return window;
    }

    static QStringList told(Tessaravine &window)
    {
        BrowserWidget *view = window.assistantView();
        if (!view)
            return {"no page"};
        const QVariant list = evaluate(view->page(), "window.__told", 1000);
        return list.isValid() ? list.toStringList() : QStringList{"no answer"};
    }

    static void send(Tessaravine &window, const QString &command)
    {
        window.assistantView()->onBridgeInvoke(command, {}, AssistantPage);
    }

    static int runningChildren(Tessaravine &window)
    {
        int running = 0;
        for (QProcess *process : window.findChildren<QProcess *>())
            running += process->state() != QProcess::NotRunning;
        return running;
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_bin = m_home->filePath("bin");
        QVERIFY(QDir().mkpath(m_bin));
        // Only the test's programs: the machine's own npm or claude must not answer.
        m_path = std::make_unique<TestKit::ScopedEnv>("PATH", m_bin.toUtf8());
        ProfileManager profiles;
        m_profile = profiles.createProfile("Work", QColor("#3B82F6"));
    }
    void cleanup()
    {
        m_path.reset();
        m_home.reset();
    }

    void install_data()
    {
        QTest::addColumn<bool>("withNpm");
        QTest::addColumn<QByteArray>("npmOutput");
        QTest::addColumn<int>("npmExit");
        QTest::addColumn<QString>("claudeAt"); // "", "path" or "prefix"
        QTest::addColumn<int>("versionExit");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("logged");
        QTest::newRow("installed into the user's prefix")
            << true << QByteArray("added 3 packages\n") << 0 << "prefix" << 0 << "install true"
            << "[Assistant] Claude Code installed successfully";
        QTest::newRow("npm fails: its output, cut at 200 characters")
            << true << QByteArray(300, 'E') << 1 << "path" << 0 << "install false"
            << "[Assistant] Claude Code install failed: " + QString(200, 'E');
        QTest::newRow("no npm") << false << QByteArray() << 0 << "path" << 0 << "install false"
                                << "[Assistant] Claude Code install failed: npm not found";
        QTest::newRow("npm skipped the install step: a stub that fails")
            << true << QByteArray() << 0 << "path" << 1 << "install false"
            << "[Assistant] Claude Code install failed: claude --version failed.";
        QTest::newRow("no claude after npm")
            << true << QByteArray() << 0 << "" << 0 << "install false"
            << "[Assistant] Claude Code install failed: npm finished, but no claude";
    }
    void install()
    {
        QFETCH(bool, withNpm);
        QFETCH(QByteArray, npmOutput);
        QFETCH(int, npmExit);
        QFETCH(QString, claudeAt);
        QFETCH(int, versionExit);
        QFETCH(QString, answer);
        QFETCH(QString, logged);
        std::unique_ptr<StandIn> npm;
        if (withNpm) {
            npm = std::make_unique<StandIn>(m_bin, "npm");
            npm->setDefaultReply(StandInReply::output(npmOutput, npmExit));
        }
        std::unique_ptr<StandIn> claude;
        if (!claudeAt.isEmpty()) {
            claude = std::make_unique<StandIn>(
                claudeAt == "prefix" ? m_home->filePath(".npm-global/bin") : m_bin, "claude");
            claude->addRule({"--version"},
                            StandInReply::output("2.0.0 (Claude Code)\n", versionExit));
        }
        LogLines log;
        auto window = openWithAssistantPage();
        QVERIFY(window);
        send(*window, "CLAUDE_INSTALL");
        QTRY_COMPARE_WITH_TIMEOUT(told(*window), QStringList{answer}, 15000);
        QVERIFY2(!log.matching(logged).isEmpty(), qPrintable(logged));
        if (logged.contains(QString(200, 'E')))
            QVERIFY(log.matching(QString(201, 'E')).isEmpty());
        if (npm) {
            QCOMPARE(npm->calls().size(), 1);
            const TestKit::StandInCall call = npm->calls().first();
            QCOMPARE(call.args, QStringList({"install", "--global", "--prefix",
                                             QDir::homePath() + "/.npm-global", "--no-audit",
                                             "--no-fund", "@anthropic-ai/claude-code"}));
            // In a private folder of its own, gone afterwards.
            QVERIFY(call.workingDir.startsWith(QDir::tempPath() + "/tessaravine-install-"));
            QVERIFY(!QFileInfo::exists(call.workingDir));
        }
        if (claude && npm && npmExit == 0)
            QCOMPARE(claude->calls().first().args, QStringList{"--version"});
        QCOMPARE(runningChildren(*window), 0);
    }

    // One install at a time, each limited: a second request joins the running one, and an npm that
    // hangs is stopped and the install fails.
    void installIsSingleAndLimited()
    {
        TestKit::ScopedEnv limit("TSV_CLAUDE_INSTALL_TIMEOUT_MS", QByteArray("800"));
        StandIn npm(m_bin, "npm");
        StandInReply hang;
        hang.hang = true;
        npm.setDefaultReply(hang);
        LogLines log;
        auto window = openWithAssistantPage();
        QVERIFY(window);
        send(*window, "CLAUDE_INSTALL");
        // Sent from a profile home view: the answer still goes to the assistant page.
        Q_EMIT window->browserManager()->claudeInstallRequested(m_profile);
        QTRY_COMPARE_WITH_TIMEOUT(told(*window), QStringList{"install false"}, 15000);
        QTest::qWait(300);
        QCOMPARE(told(*window), QStringList{"install false"});
        QVERIFY(!log.matching("[Assistant] Claude Code install failed: npm did not finish within "
                              "800 ms")
                     .isEmpty());
        QCOMPARE(npm.calls().size(), 1);
        QCOMPARE(runningChildren(*window), 0);
    }

    // Without the assistant page nobody is told, and nothing breaks.
    void installWithoutAssistantPage()
    {
        StandIn npm(m_bin, "npm");
        StandIn claude(m_bin, "claude");
        auto window = WindowTest::openWindow();
        Q_EMIT window->browserManager()->claudeInstallRequested(m_profile);
        QVERIFY(claude.waitForCalls(1, 10000));
        QTRY_COMPARE(runningChildren(*window), 0);
        QVERIFY(!window->assistantView());
    }

    void signInWithoutClaude()
    {
        LogLines log;
        auto window = openWithAssistantPage();
        QVERIFY(window);
        send(*window, "CLAUDE_LOGIN");
        QTRY_COMPARE_WITH_TIMEOUT(told(*window), QStringList{"login false"}, 5000);
        QCOMPARE(log.matching("[Assistant] Claude binary not found for login").size(), 1);
        QVERIFY(window->claudeSignInWindows().isEmpty());
    }

    // The address printed in two pieces opens one window on the whole address; each printed
    // address opens its own. The status is polled until it reports signed in: the windows close,
    // the page is told, and no claude is left running.
    void signIn()
    {
        StandIn claude(m_bin, "claude");
        StandInReply login;
        login.dialogue = {
            StandInStep::write("Opening the browser...\nVisit https://claude.exa"),
            StandInStep::pause(400), StandInStep::write("mple.test/oauth?code=abc&state=1\n"),
            StandInStep::pause(100), StandInStep::write("or https://claude.example.test/second\n")};
        login.hang = true;
        claude.addRule({"auth", "login"}, login);
        claude.addRule({"auth", "status"}, StandInReply::output(R"({"loggedIn": false})"));
        auto window = openWithAssistantPage();
        QVERIFY(window);
        send(*window, "CLAUDE_LOGIN");
        QTRY_COMPARE_WITH_TIMEOUT(window->claudeSignInWindows().size(), 2, 10000);
        QVERIFY(claude.waitForCalls(1));
        QCOMPARE(claude.calls().first().args, QStringList({"auth", "login"}));
        QCOMPARE(claude.calls().first().env.value("BROWSER"), QString("echo"));

        QStringList addresses;
        for (QWidget *signInWindow : window->claudeSignInWindows()) {
            QCOMPARE(signInWindow->windowTitle(), QString("Sign In to Claude"));
            QCOMPARE(signInWindow->size(), QSize(900, 700));
            QCOMPARE(signInWindow->pos(), window->geometry().center() - QPoint(449, 349));
            auto *view = signInWindow->findChild<BrowserWidget *>();
            QVERIFY(view);
            QCOMPARE(view->profileId(), m_profile);
            addresses << view->page()->requestedUrl().toString();
        }
        QCOMPARE(addresses, QStringList({"https://claude.example.test/oauth?code=abc&state=1",
                                         "https://claude.example.test/second"}));

        // Polled about every two seconds, one at a time per window.
        QTRY_VERIFY_WITH_TIMEOUT(claude.calls().size() >= 3, 8000);
        QVERIFY(told(*window).isEmpty());
        claude.clearRules();
        claude.addRule({"auth", "status"},
                       StandInReply::output(R"({"loggedIn": true, "email": "x"})"));
        QTRY_VERIFY_WITH_TIMEOUT(window->claudeSignInWindows().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(told(*window).contains("login true"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(runningChildren(*window), 0, 5000);
    }

    // Closing the sign-in window stops the polling and the sign-in; the page is not told.
    void closingTheWindowEndsTheSignIn()
    {
        StandIn claude(m_bin, "claude");
        StandInReply login;
        login.dialogue = {StandInStep::write("https://claude.example.test/only\n")};
        login.hang = true;
        claude.addRule({"auth", "login"}, login);
        claude.addRule({"auth", "status"}, StandInReply::output(R"({"loggedIn": "true"})"));
        auto window = openWithAssistantPage();
        QVERIFY(window);
        send(*window, "CLAUDE_LOGIN");
        QTRY_COMPARE_WITH_TIMEOUT(window->claudeSignInWindows().size(), 1, 10000);
        // "true" as a text is not signed in.
        QTRY_VERIFY_WITH_TIMEOUT(claude.calls().size() >= 2, 8000);
        QVERIFY(told(*window).isEmpty());
        window->claudeSignInWindows().first()->close();
        QTRY_VERIFY(window->claudeSignInWindows().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(runningChildren(*window), 0, 5000);
        const int calls = claude.calls().size();
        QTest::qWait(2600);
        QCOMPARE(claude.calls().size(), calls);
        QVERIFY(told(*window).isEmpty());
    }

    // Quitting stops a running sign-in and closes its window.
    void quitStopsTheSignIn()
    {
        StandIn claude(m_bin, "claude");
        StandInReply login;
        login.dialogue = {StandInStep::write("https://claude.example.test/only\n")};
        login.hang = true;
        claude.addRule({"auth", "login"}, login);
        auto window = openWithAssistantPage();
        QVERIFY(window);
        send(*window, "CLAUDE_LOGIN");
        QTRY_COMPARE_WITH_TIMEOUT(window->claudeSignInWindows().size(), 1, 10000);
        window->shutDown();
        QVERIFY(window->claudeSignInWindows().isEmpty());
        QCOMPARE(runningChildren(*window), 0);
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowClaude)
#include "tst_windowclaude.moc"
