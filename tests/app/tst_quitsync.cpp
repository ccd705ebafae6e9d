// The final upload at quit, against the built program signed in through a Secret Service on a
// private bus: it carries profiles, apps, preferences and bookmarks, and a silent server delays
// the exit by the bounded wait only.
#include "ProgramInstance.h"

#include <QDBusConnection>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

#include "AccountTestKit.h"
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "platform/SecretStore.h"

using ProgramTest::Instance;
using TestKit::HttpReply;

namespace {
const QString ProfileId = QStringLiteral("5ea1ed0c1");
}

class TestQuitSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void finalSyncAtQuit_data();
    void finalSyncAtQuit();

private:
    QList<TestKit::HttpRequest> syncRequests() const
    {
        QList<TestKit::HttpRequest> result;
        for (const TestKit::HttpRequest &request : m_server->requests())
            if (request.path == QLatin1String("/api/auth/sync"))
                result.append(request);
        return result;
    }

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    HttpReply m_syncReply;
};

void TestQuitSync::initTestCase()
{
    QString error;
    QVERIFY2(m_secretBus.start(&error), qPrintable(error));
}

void TestQuitSync::cleanupTestCase()
{
    m_secretBus.stop();
}

void TestQuitSync::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    QVERIFY(QDir().mkpath(m_home->filePath("run")));
    QVERIFY(QDir().mkpath(m_home->filePath("tmp")));
    QFile::setPermissions(m_home->filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    m_syncReply = HttpReply::json(R"({"account":{}})");
    m_server->routeHandler("POST", "/api/auth/sync",
                           [this](const TestKit::HttpRequest &) { return m_syncReply; });

    const QString dataDir = m_home->filePath(".local/share/Ostrevane/Tessaravine/");
    QVERIFY(TestKit::writeFile(
        dataDir + "profiles.json",
        QStringLiteral(R"([{"id": "%1", "name": "Work"}])").arg(ProfileId).toUtf8()));
    const QJsonObject group{{"id", "grp_1"},   {"name", "Saved"},
                            {"color", 1},      {"isCollapsed", false},
                            {"isSaved", true}, {"savedUrls", QJsonArray{"https://example.com/"}}};
    const QJsonObject tabs{{"tabs", QJsonObject()},
                           {"activeTabs", QJsonObject()},
                           {"groups", QJsonObject{{ProfileId, QJsonArray{group}}}}};
    QVERIFY(TestKit::writeFile(dataDir + "tabs.json", QJsonDocument(tabs).toJson()));
    const QJsonObject app{
        {"id", "site"}, {"name", "Site"}, {"url", "https://example.com/"}, {"isCustom", true}};
    QVERIFY(TestKit::writeFile(dataDir + "apps.json",
                               QJsonDocument(QJsonObject{{ProfileId, QJsonArray{app}}}).toJson()));
    QVERIFY(
        TestKit::writeFile(dataDir + "settings.json", R"({"account_email": "me@example.com"})"));
    QVERIFY(QDir().mkpath(dataDir + "bookmarks"));
    QVERIFY(TestKit::writeFile(dataDir + "bookmarks/" + ProfileId + ".json",
                               R"({"bookmarkBar": [], "other": []})"));

    SecretStore secrets;
    bool written = false;
    secrets.write(AccountManager::TokenKey, QStringLiteral("tok-quit"), this,
                  [&](bool persisted) { written = persisted; });
    QVERIFY(QTest::qWaitFor([&] { return written; }, 5000));
}

void TestQuitSync::cleanup()
{
    SecretStore secrets;
    QVERIFY(AccountTest::removeToken(secrets, this, 5000));
    m_server.reset();
    m_home.reset();
}

void TestQuitSync::finalSyncAtQuit_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("server answers") << true;
    QTest::newRow("silent server") << false;
}

void TestQuitSync::finalSyncAtQuit()
{
    QFETCH(bool, answered);
    QProcessEnvironment env = ProgramTest::environment(*m_home);
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_secretBus.address());
    env.insert(ApiBaseUrl::EnvironmentVariable, m_server->baseUrl().toString());
    Instance program(env);

    // Signed in at start: the first upload, a second later, carries everything.
    QVERIFY(QTest::qWaitFor([&] { return syncRequests().size() == 1; }, 15000));
    QVERIFY(syncRequests().first().body.contains("tabGroups"));
    QCOMPARE(syncRequests().first().header("authorization"), QByteArray("Bearer tok-quit"));

    if (!answered) {
        HttpReply silent;
        silent.hang = true;
        m_syncReply = silent;
    }
    m_server->clearRequests();
    QElapsedTimer clock;
    clock.start();
    program.signal(SIGTERM);
    QVERIFY(program.finish(15000));
    const qint64 took = clock.elapsed();
    QCOMPARE(program.m_process.exitCode(), 0);

    QCOMPARE(syncRequests().size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(syncRequests().first().body).object();
    QVERIFY(body.contains("profiles"));
    QVERIFY(body.contains("apps"));
    QVERIFY(body.contains("preferences"));
    QCOMPARE(body.value("bookmarks").toObject().keys(), QStringList{ProfileId});
    QVERIFY(!body.contains("tabGroups"));
    if (answered) {
        QVERIFY2(took < 3500, qPrintable(QString::number(took)));
    } else {
        QVERIFY2(took >= 3900 && took < 9000, qPrintable(QString::number(took)));
        QVERIFY(program.m_output.contains("the final sync did not complete within 4000 ms"));
    }
}

TSV_TEST_GUILESS_MAIN(TestQuitSync)
#include "tst_quitsync.moc"
