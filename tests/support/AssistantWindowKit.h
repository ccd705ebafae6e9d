#pragma once

// What the tests of the e-mail assistant page in the window share: Google, Gmail and People on
// the test's local server, the routes the page asks for at start answered with nothing, the
// stand-in claude signed in and first on PATH, the stored digest, the window signed in, the page
// shown with its script run, the chat's bubbles read from it, and the members, set-up and
// tear-down of a test case.
//
// Header-only on purpose, as WindowTestKit.h: the test kit itself does not link the window.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

#include "AccountTestKit.h"
#include "FakeHttpServer.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/AssistantRecords.h"
#include "browser/BrowserWidget.h"
#include "core/AppPaths.h"
#include "core/PageScript.h"
#include "google/GoogleApi.h"
#include "window/Tessaravine.h"

namespace AssistantWindowTest {

using Envs = std::vector<std::unique_ptr<TestKit::ScopedEnv>>;

// Google, Gmail and People pointed at `server` while the variables added to `envs` live.
inline void pointGoogleAt(const TestKit::FakeHttpServer &server, Envs &envs)
{
    const QByteArray base = server.baseUrl().toString().toUtf8();
    envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::GoogleBaseEnv, base));
    envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::GmailBaseEnv, base));
    envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::PeopleBaseEnv, base));
}

// What the signed-in window and the page ask for at start, answered with nothing: the account
// sync, the Google token, today's events, the tasks and the assistant's settings.
inline void routeEmptyAnswers(TestKit::FakeHttpServer &server)
{
    using TestKit::HttpReply;
    server.route("POST", "/api/auth/sync", HttpReply::json(R"({"account":{}})"));
    server.route("POST", "/api/assistant/token", HttpReply::json(R"({"accessToken":"gtok"})"));
    server.route("GET", "/calendar/v3/calendars/primary/events",
                 HttpReply::json(R"({"items":[]})"));
    server.route("GET", "/api/assistant/tasks", HttpReply::json(R"({"tasks":[]})"));
    server.route("GET", "/api/assistant/settings", HttpReply::json("{}"));
}

// The stand-in claude in `home`'s bin folder, answering the status check as signed in, that
// folder first on PATH while the variable added to `envs` lives; null when it was not written.
inline std::unique_ptr<TestKit::StandIn> claudeSignedIn(const TestKit::TempHome &home, Envs &envs)
{
    auto claude = std::make_unique<TestKit::StandIn>(home.filePath("bin"), "claude");
    if (!claude->isValid())
        return nullptr;
    TestKit::StandInReply status;
    status.stdoutData = R"({"loggedIn": true})";
    claude->addRule({"auth", "status"}, status);
    envs.push_back(std::make_unique<TestKit::ScopedEnv>(
        "PATH", home.filePath("bin").toUtf8() + ":/usr/bin:/bin"));
    return claude;
}

// digests.json as the assistant reads it at start; false when it was not written.
inline bool writeDigests(const QByteArray &json)
{
    return TestKit::writeFile(AppPaths::dataDir() + "/assistant/digests.json", json);
}

// The stored digest of a@x.com that the assistant reads at start; false when it was not written.
inline bool writeDigest(const QList<DigestItem> &items)
{
    const QString dir = AppPaths::dataDir() + "/assistant";
    QDir().mkpath(dir);
    AccountDigest digest;
    digest.providerEmail = "a@x.com";
    digest.items = items;
    return TestKit::writeFile(dir + "/digests.json",
                              QJsonDocument(QJsonArray{digest.toJson()}).toJson());
}

// Once `window` has read its stored session, signs in through `server` with the session `token`;
// false when either did not happen in time.
inline bool signIn(Tessaravine &window, TestKit::FakeHttpServer &server, const QByteArray &token)
{
    if (!QTest::qWaitFor([&] { return window.accountManager()->isSessionLoaded(); }, 6000))
        return false;
    return AccountTest::verifyOtp(*window.accountManager(), server,
                                  R"({"sessionToken":")" + token + R"(","isNew":false,)"
                                  R"("syncDirection":"none","account":{"email":"me@x.com"}})");
}

// Whether a wait for the page's script also waits for the page's load to end.
enum class PageLoad { Ended, Any };

// Waits until the script of the page of `view` has run to its end and, unless told otherwise,
// its load has ended: while a showing loads the page again, the page before it still answers
// that its script is done.
[[nodiscard]] inline bool waitForScript(BrowserWidget *view, PageLoad load = PageLoad::Ended)
{
    return view && QTest::qWaitFor(
                       [&] {
                           return (load == PageLoad::Any || !view->page()->isLoading()) &&
                                  WindowTest::evaluate(view->page(),
                                                       "window.__assistantScriptDone === true",
                                                       1000)
                                      .toBool();
                       },
                       20000);
}

// The e-mail assistant shown until it has read `connections` accounts, then shown again with
// them and its script run; null when that did not happen in time.
inline BrowserWidget *showPage(Tessaravine &window, int connections,
                               PageLoad load = PageLoad::Ended)
{
    window.showEmailAssistant();
    if (!QTest::qWaitFor(
            [&] { return window.assistantManager()->connections().size() == connections; },
            10000))
        return nullptr;
    window.showEmailAssistant();
    BrowserWidget *view = window.assistantView();
    return waitForScript(view, load) ? view : nullptr;
}

// The chat panel's bubbles in order, each as its role, `separator` and its text.
inline QStringList bubbles(BrowserWidget *view, const QString &separator)
{
    return WindowTest::evaluate(
               view->page(),
               QStringLiteral("Array.from(document.querySelectorAll('#chatMessages .chat-bubble'))"
                              ".map(b => b.className.replace('chat-bubble ', '') + %1 + "
                              "b.textContent)")
                   .arg(PageScript::singleQuoted(separator)))
        .toStringList();
}

// The members and the set-up a test case of these windows shares, made in init and undone in
// cleanup, with the window's sign-in and the server's requests; the case derives from it in place
// of QObject and starts the bus in initTestCase.
class WindowCase : public QObject
{
protected:
    // The home; the local server, with the account, Google, Gmail and People pointed at it and
    // the start-up routes answered with nothing; the stand-in claude signed in. A failure is
    // reported, so that the caller's init can stop at it.
    void startCase()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_envs.push_back(AccountTest::pointApiAt(*m_server));
        pointGoogleAt(*m_server, m_envs);
        routeEmptyAnswers(*m_server);
        m_claude = claudeSignedIn(*m_home, m_envs);
        QVERIFY(m_claude);
        // Digests stored before (none): lost ones would be rebuilt from Gmail's labels first.
        QVERIFY(writeDigests("[]"));
    }

    // Signed out again, so that the next test starts signed out. The window goes at once: it
    // stops what it started (the sign-out starts Claude Code's status check) itself. Whatever
    // fails here, the window, claude, the variables, the server and the home are all gone when
    // it returns, so that the next case never starts under a window of this one.
    void endCase()
    {
        const auto reset = qScopeGuard([this] {
            m_window.reset();
            m_claude.reset();
            // Last set, first restored.
            while (!m_envs.empty())
                m_envs.pop_back();
            m_server.reset();
            m_home.reset();
        });
        if (m_window)
            QVERIFY(AccountTest::removeToken(*m_window->secretStore(), this, 5000));
        m_window.reset();
        QTRY_VERIFY(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0);
    }

    // The window, opened unless the test opened one, signed in with the session `token`; null
    // when that did not happen in time.
    Tessaravine *openSignedIn(const QByteArray &token)
    {
        if (!m_window)
            m_window = WindowTest::openWindow();
        return signIn(*m_window, *m_server, token) ? m_window.get() : nullptr;
    }

    // What the server was asked with `method` for `path`, oldest first.
    QList<TestKit::HttpRequest> requests(const QByteArray &method, const QString &path) const
    {
        QList<TestKit::HttpRequest> out;
        for (const TestKit::HttpRequest &request : m_server->requests())
            if (request.method == method && request.path == path)
                out << request;
        return out;
    }

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    Envs m_envs;
    std::unique_ptr<TestKit::StandIn> m_claude;
    std::unique_ptr<Tessaravine> m_window;
};

} // namespace AssistantWindowTest
