#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

#include "AccountTestKit.h"
#include "StandIn.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "core/ProfileManager.h"
#include "google/GoogleApi.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;

namespace {
const QString Gmail = QStringLiteral("/gmail/v1/users/me");
const char *const ServerProfiles = R"([{"id":"aaaaaaaa1","name":"Home","color":"#ef4444"},
                                      {"id":"bbbbbbbb2","name":"Office","color":"#22c55e"}])";
} // namespace

// The assistant in the whole window: the connection list follows the session and starts the
// digest refresh; deleting a profile disconnects its accounts. The product's API server and
// Gmail are one local server, the triage the stand-in claude.
class TestTessaravineAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_secretBus.stop(); }
    void init();
    void cleanup();

    void signInRefreshesAndSignOutEmpties();
    void deletingAProfileDisconnectsItsAccounts();

private:
    std::unique_ptr<Tessaravine> openWindow();
    bool signIn(Tessaravine &window);
    QList<HttpRequest> requestsTo(const QString &path) const;

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::vector<std::unique_ptr<TestKit::ScopedEnv>> m_envs;
    std::unique_ptr<TestKit::StandIn> m_claude;
};

void TestTessaravineAssistant::initTestCase()
{
    QString error;
    QVERIFY2(m_secretBus.start(&error), qPrintable(error));
}

void TestTessaravineAssistant::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    const QByteArray base = m_server->baseUrl().toString().toUtf8();
    m_envs.push_back(AccountTest::pointApiAt(*m_server));
    for (const char *name :
         {GoogleApi::GmailBaseEnv, GoogleApi::GoogleBaseEnv, GoogleApi::PeopleBaseEnv})
        m_envs.push_back(std::make_unique<TestKit::ScopedEnv>(name, base));
    m_envs.push_back(std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH")));
    m_claude = std::make_unique<TestKit::StandIn>(m_home->filePath(QStringLiteral("bin")),
                                                  QStringLiteral("claude"));
    QVERIFY(m_claude->isValid());
    TestKit::StandIn::prependToPath(m_home->filePath(QStringLiteral("bin")));
    m_claude->setDefaultReply(
        {R"({"summary":"One mail.","items":[{"index":1,"priority":"high"}]})", {}, 0});

    m_server->routeHandler("GET", "/*", [](const HttpRequest &request) {
        return HttpReply::text("<html><body>" + request.path.toUtf8() + "</body></html>")
            .withHeader("Content-Type", "text/html");
    });
    m_server->route("POST", "/api/auth/sync", HttpReply::json(R"({"account":{}})"));
    m_server->route("POST", "/api/assistant/token", HttpReply::json(R"({"accessToken":"g"})"));
    m_server->route("GET", "/api/assistant/sender-preferences", HttpReply::json("{}"));
    m_server->route("GET", "/api/assistant/connections",
                    HttpReply::json(R"({"connections":[{"provider":"google",)"
                                    R"("providerEmail":"a@x.com","profileId":"aaaaaaaa1"},)"
                                    R"({"provider":"google","providerEmail":"b@x.com",)"
                                    R"("profileId":"bbbbbbbb2"}]})"));
    m_server->route("DELETE", "/api/assistant/connections/*", HttpReply::json("{}"));
    m_server->route("GET", Gmail + "/messages", HttpReply::json(R"({"messages":[{"id":"m1"}]})"));
    m_server->route("GET", Gmail + "/messages/*",
                    HttpReply::json(R"({"id":"m1","threadId":"t1","payload":{"headers":[)"
                                    R"({"name":"From","value":"Ann <ann@x.com>"}]}})"));
    m_server->route("GET", Gmail + "/labels", HttpReply::json("{}"));
    m_server->route("POST", Gmail + "/labels", HttpReply::json(R"({"id":"L"})"));
    m_server->route("POST", Gmail + "/threads/*", HttpReply::json("{}"));
}

void TestTessaravineAssistant::cleanup()
{
    QVERIFY(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0);
    m_claude.reset();
    m_envs.clear();
    m_server.reset();
    m_home.reset();
}

std::unique_ptr<Tessaravine> TestTessaravineAssistant::openWindow()
{
    auto window = std::make_unique<Tessaravine>();
    window->show();
    QTest::qWaitFor([&] { return window->accountManager()->isSessionLoaded(); }, 6000);
    return window;
}

bool TestTessaravineAssistant::signIn(Tessaravine &window)
{
    return AccountTest::verifyOtp(
        *window.accountManager(), *m_server,
        QByteArray(R"({"sessionToken":"sess-9","isNew":false,"syncDirection":"pull",)"
                   R"("account":{"email":"me@example.com","profiles":)") +
            ServerProfiles + R"(,"syncHash":"h"}})");
}

QList<HttpRequest> TestTessaravineAssistant::requestsTo(const QString &path) const
{
    QList<HttpRequest> found;
    for (const HttpRequest &request : m_server->requests())
        if (request.path == path)
            found.append(request);
    return found;
}

void TestTessaravineAssistant::signInRefreshesAndSignOutEmpties()
{
    auto window = openWindow();
    AssistantManager *assistant = window->assistantManager();
    QVERIFY(assistant);
    QSignalSpy ready(assistant, &AssistantManager::digestReady);
    QVERIFY(signIn(*window));

    QVERIFY(ready.wait(15000));
    const QList<HttpRequest> lists = requestsTo(QStringLiteral("/api/assistant/connections"));
    QVERIFY(!lists.isEmpty());
    QCOMPARE(lists.first().header("authorization"), QByteArray("Bearer sess-9"));
    QCOMPARE(assistant->connections().size(), 2);
    QCOMPARE(assistant->digests().size(), 2);
    QCOMPARE(m_claude->calls().size(), 2);
    // The calendar of both accounts polls.
    QVERIFY(QTest::qWaitFor(
        [&] {
            int polls = 0;
            for (const HttpRequest &r : m_server->requests())
                polls += r.path.startsWith(QLatin1String("/calendar/v3/")) ? 1 : 0;
            return polls >= 2;
        },
        5000));

    // Signed out: the list empties without a request, and the digests stay on disk.
    m_server->clearRequests();
    QSignalSpy changed(assistant, &AssistantManager::connectionsChanged);
    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
    QCOMPARE(changed.count(), 1);
    QVERIFY(assistant->connections().isEmpty());
    QVERIFY(requestsTo(QStringLiteral("/api/assistant/connections")).isEmpty());
    QFile digests(m_home->appDataDir() + QStringLiteral("/assistant/digests.json"));
    QVERIFY(digests.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(digests.readAll()).array().size(), 2);
}

void TestTessaravineAssistant::deletingAProfileDisconnectsItsAccounts()
{
    auto window = openWindow();
    AssistantManager *assistant = window->assistantManager();
    QSignalSpy changed(assistant, &AssistantManager::connectionsChanged);
    QVERIFY(signIn(*window));
    QVERIFY(changed.wait(10000));
    QVERIFY(window->profileManager()->hasProfile(QStringLiteral("aaaaaaaa1")));

    m_server->clearRequests();
    window->onDeleteProfileRequested(QStringLiteral("aaaaaaaa1"));
    QVERIFY(QTest::qWaitFor(
        [&] { return !requestsTo(QStringLiteral("/api/assistant/connections")).isEmpty(); }, 5000));
    QStringList deleted;
    for (const HttpRequest &r : m_server->requests())
        if (r.method == "DELETE")
            deleted << QString::fromUtf8(r.target);
    QCOMPARE(deleted, QStringList({"/api/assistant/connections/a%40x.com"}));
    QVERIFY(!window->profileManager()->hasProfile(QStringLiteral("aaaaaaaa1")));

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
}

TSV_TEST_MAIN(TestTessaravineAssistant)
#include "tst_tessaravineassistant.moc"
