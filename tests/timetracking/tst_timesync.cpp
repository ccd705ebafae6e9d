// The time sync and the export against a real HTTP server and a signed-in account (its token in a
// Secret Service on a private bus).
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "core/SettingsStorage.h"
#include "platform/SecretStore.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "AccountTestKit.h"
#include "TestKit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>

#include <ctime>

using TestKit::HttpReply;

class TestTimeSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void syncRequest();
    void merge_data();
    void merge();
    void replyOfAnEarlierSessionIsDropped();
    void clearKeepsUnansweredChangesAside();
    void exportTiming_data();
    void exportTiming();
    void exportBody_data();
    void exportBody();
    void exportTimeZone_data();
    void exportTimeZone();
    void signedOut();
    void jsonExtracts_data();
    void jsonExtracts();

private:
    bool signIn();

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<TestKit::ScopedEnv> m_api;
    std::unique_ptr<SettingsStorage> m_settings;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<AccountManager> m_account;
};

void TestTimeSync::initTestCase()
{
    QString error;
    QVERIFY2(m_secretBus.start(&error), qPrintable(error));
}

void TestTimeSync::cleanupTestCase()
{
    m_secretBus.stop();
}

void TestTimeSync::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    m_api = AccountTest::pointApiAt(*m_server);
    m_settings = std::make_unique<SettingsStorage>();
    m_secrets = std::make_unique<SecretStore>();
    m_secrets->setTimeout(5000);
    m_account = std::make_unique<AccountManager>(m_settings.get(), m_secrets.get());
    QVERIFY(QTest::qWaitFor([&] { return m_account->isSessionLoaded(); }, 6000));
}

void TestTimeSync::cleanup()
{
    QVERIFY(AccountTest::removeToken(*m_secrets, this, 6000));
    m_account.reset();
    m_secrets.reset();
    m_settings.reset();
    m_api.reset();
    m_server.reset();
    m_home.reset();
}

bool TestTimeSync::signIn()
{
    return AccountTest::verifyOtp(*m_account, *m_server,
                                  R"({"sessionToken":"tok-1","isNew":false,)"
                                  R"("account":{"email":"me@example.com","profiles":[]}})") &&
           m_account->isLoggedIn();
}

void TestTimeSync::syncRequest()
{
    QVERIFY(signIn());
    TimeTrackingManager store(m_account.get());
    store.createProject("Work", "", ProjectScope::Global, "", "", 0);
    m_server->route("POST", "/api/time-tracking/sync", HttpReply::json("{}"));
    QSignalSpy synced(&store, &TimeTrackingManager::syncCompleted);
    QVERIFY(store.syncWithServer());
    QVERIFY(synced.wait(5000));
    const TestKit::HttpRequest request = m_server->requests().last();
    QCOMPARE(request.path, QString("/api/time-tracking/sync"));
    QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-1"));
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value("email").toString(), QString("me@example.com"));
    QCOMPARE(body.value("projects").toArray().size(), 1);
    QVERIFY(body.value("appTrackingEnabled").toBool());
    QVERIFY(!store.hasUnsyncedChanges());
}

void TestTimeSync::merge_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("projects"); // id:name after the merge
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("synced");
    const QByteArray now = QByteArray::number(QDateTime::currentSecsSinceEpoch());
    QTest::newRow("known id keeps the local name")
        << QByteArray(R"({"projects":[{"id":"local1","name":"Renamed"},{"id":"new1","name":"N"}]})")
        << 200 << QStringList{"local1:Local", "new1:N"} << 0 << true;
    QTest::newRow("empty and repeated ids skipped")
        << QByteArray(R"({"projects":[{"id":"","name":"E"},{"id":"r","name":"A"},)"
                      R"({"id":"r","name":"B"}]})")
        << 200 << QStringList{"local1:Local", "r:A"} << 0 << true;
    QTest::newRow("old usage added then pruned")
        << QByteArray(R"({"appUsage":[{"id":"u1","startTime":1000},{"id":"u2","startTime":)" + now +
                      "}]}")
        << 200 << QStringList{"local1:Local"} << 1 << true;
    QTest::newRow("not an object")
        << QByteArray("[1,2]") << 200 << QStringList{"local1:Local"} << 0 << false;
    QTest::newRow("HTTP error") << QByteArray(R"({"projects":[{"id":"x"}]})") << 500
                                << QStringList{"local1:Local"} << 0 << false;
}

void TestTimeSync::merge()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(QStringList, projects);
    QFETCH(int, usage);
    QFETCH(bool, synced);
    QVERIFY(signIn());
    QVERIFY(TestKit::writeFile(TimeTrackingManager::dataFilePath(),
                               R"({"projects":[{"id":"local1","name":"Local"}]})"));
    TimeTrackingManager store(m_account.get());
    m_server->route("POST", "/api/time-tracking/sync", HttpReply::json(reply, status));
    QSignalSpy completed(&store, &TimeTrackingManager::syncCompleted);
    QNetworkReply *sent = store.syncWithServer();
    QVERIFY(sent);
    QSignalSpy finished(sent, &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCoreApplication::processEvents();
    QCOMPARE(completed.size(), synced ? 1 : 0);
    QStringList actual;
    for (const TimeProject &p : store.getProjects())
        actual << p.id + ":" + p.name;
    QCOMPARE(actual, projects);
    QCOMPARE(store.getAppUsage().size(), usage);
    if (synced) {
        const QJsonObject file =
            QJsonDocument::fromJson(TestKit::readFile(TimeTrackingManager::dataFilePath()))
                .object();
        QCOMPARE(file.value("projects").toArray().size(), projects.size());
        QCOMPARE(file.value("appUsage").toArray().size(), usage);
    }
}

void TestTimeSync::replyOfAnEarlierSessionIsDropped()
{
    QVERIFY(signIn());
    TimeTrackingManager store(m_account.get());
    HttpReply late = HttpReply::json(R"({"projects":[{"id":"old","name":"Old"}]})");
    late.delayMs = 300;
    m_server->route("POST", "/api/time-tracking/sync", late);
    QNetworkReply *sent = store.syncWithServer();
    QVERIFY(sent);
    store.clear();
    QSignalSpy finished(sent, &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCoreApplication::processEvents();
    QVERIFY(store.getProjects().isEmpty());
}

void TestTimeSync::clearKeepsUnansweredChangesAside()
{
    TimeTrackingManager store(m_account.get());
    store.createProject("Unsent", "", ProjectScope::Global, "", "", 0);
    QVERIFY(store.hasUnsyncedChanges());
    store.clear();
    const QDir dir(QFileInfo(TimeTrackingManager::dataFilePath()).path());
    const QStringList aside = dir.entryList({"time_tracking.json.unsynced-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(TestKit::readFile(dir.filePath(aside.first())).contains("Unsent"));
    QVERIFY(store.getProjects().isEmpty());
    // Nothing new since: a second clear keeps nothing more.
    store.clear();
    QCOMPARE(dir.entryList({"time_tracking.json.unsynced-*"}, QDir::Files).size(), 1);
}

void TestTimeSync::exportTiming_data()
{
    QTest::addColumn<int>("syncDelayMs");
    QTest::addColumn<int>("syncStatus");
    QTest::addColumn<int>("maxWaitMs"); // the export request comes before this
    QTest::newRow("reply before 5 s") << 100 << 200 << 2500;
    QTest::newRow("HTTP error while pending") << 100 << 500 << 2500;
    QTest::newRow("reply after 5 s: the timer asks") << 7000 << 200 << 6500;
}

void TestTimeSync::exportTiming()
{
    QFETCH(int, syncDelayMs);
    QFETCH(int, syncStatus);
    QFETCH(int, maxWaitMs);
    QVERIFY(signIn());
    TimeTrackingManager store(m_account.get());
    HttpReply sync = HttpReply::json("{}", syncStatus);
    sync.delayMs = syncDelayMs;
    m_server->route("POST", "/api/time-tracking/sync", sync);
    const QByteArray xlsx("PK\x03\x04workbook", 12);
    m_server->route("GET", "/api/time-tracking/export", HttpReply::text(xlsx));
    QSignalSpy done(&store, &TimeTrackingManager::exportCompleted);
    QElapsedTimer clock;
    clock.start();
    store.exportToXlsx();
    QVERIFY(done.wait(maxWaitMs + 2000));
    QVERIFY(clock.elapsed() < maxWaitMs);
    QVERIFY(done.first().at(1).toBool());
    QCOMPARE(TestKit::readFile(done.first().at(0).toString()), xlsx);
    // The download is asked for once, whichever came first.
    QTest::qWait(syncDelayMs > 5000 ? 2500 : 300);
    int exports = 0;
    for (const TestKit::HttpRequest &r : m_server->requests())
        exports += r.path == QLatin1String("/api/time-tracking/export");
    QCOMPARE(exports, 1);
}

void TestTimeSync::exportBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("written");
    QTest::newRow("workbook") << QByteArray("PK\x03\x04rest", 8) << 200 << true;
    QTest::newRow("HTML error page") << QByteArray("<html>sorry</html>") << 200 << false;
    QTest::newRow("empty") << QByteArray() << 200 << false;
    QTest::newRow("HTTP error") << QByteArray("PK\x03\x04", 4) << 502 << false;
}

void TestTimeSync::exportBody()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, written);
    QVERIFY(signIn());
    TimeTrackingManager store(m_account.get());
    m_server->route("POST", "/api/time-tracking/sync", HttpReply::json("{}"));
    m_server->route("GET", "/api/time-tracking/export", HttpReply::text(body, status));
    QSignalSpy done(&store, &TimeTrackingManager::exportCompleted);
    store.exportToXlsx();
    QVERIFY(done.wait(8000));
    QCOMPARE(done.first().at(1).toBool(), written);
    const QStringList files = QDir(m_home->downloadsDir()).entryList(QDir::Files);
    QCOMPARE(files.size(), written ? 1 : 0);
    if (written) {
        QCOMPARE(done.first().at(0).toString(), m_home->downloadsDir() + "/" + files.first());
        QVERIFY(files.first().startsWith("tessaravine-time-export-"));
    } else {
        QVERIFY(done.first().at(0).toString().isEmpty());
    }
}

void TestTimeSync::exportTimeZone_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("UTC-3:30") << QByteArray("<-0330>+3:30") << "-210";
    QTest::newRow("UTC+5:45") << QByteArray("<+0545>-5:45") << "345";
}

void TestTimeSync::exportTimeZone()
{
    QFETCH(QByteArray, tz);
    QFETCH(QString, minutes);
    {
        TestKit::ScopedEnv zone("TZ", tz);
        tzset();
        QVERIFY(signIn());
        TimeTrackingManager store(m_account.get());
        m_server->route("POST", "/api/time-tracking/sync", HttpReply::json("{}"));
        m_server->route("GET", "/api/time-tracking/export", HttpReply::text("PK\x03\x04"));
        QSignalSpy done(&store, &TimeTrackingManager::exportCompleted);
        store.exportToXlsx();
        QVERIFY(done.wait(8000));
        const TestKit::HttpRequest request = m_server->requests().last();
        QCOMPARE(request.path, QString("/api/time-tracking/export"));
        QCOMPARE(request.query.queryItemValue("tz"), minutes);
        QCOMPARE(request.query.queryItemValue("email"), QString("me@example.com"));
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-1"));
    }
    tzset();
}

void TestTimeSync::signedOut()
{
    TimeTrackingManager store(m_account.get());
    QVERIFY(!store.syncWithServer());
    QSignalSpy done(&store, &TimeTrackingManager::exportCompleted);
    store.exportToXlsx();
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().at(1).toBool(), false);
    TimeTrackingManager without(nullptr);
    QSignalSpy none(&without, &TimeTrackingManager::exportCompleted);
    without.exportToXlsx();
    QCOMPARE(none.size(), 1);
    QTest::qWait(100);
    QVERIFY(m_server->requests().isEmpty());
}

// The extracts take a record when it lies inside the range; a bound of 0 or less is open, and a
// project without entries in the range is still listed.
void TestTimeSync::jsonExtracts_data()
{
    QTest::addColumn<qint64>("from"); // offsets from the base time, or the bound itself when <= 0
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QStringList>("entries"); // project:entry ids, in order
    QTest::addColumn<QStringList>("usage");
    QTest::newRow("open range") << qint64(0) << qint64(0)
                                << QStringList{"a:e1", "a:e2", "a:e3", "b:-"}
                                << QStringList{"u1", "u2", "u3"};
    QTest::newRow("negative bounds are open")
        << qint64(-5) << qint64(-1) << QStringList{"a:e1", "a:e2", "a:e3", "b:-"}
        << QStringList{"u1", "u2", "u3"};
    QTest::newRow("from the start of the second")
        << qint64(100) << qint64(0) << QStringList{"a:e2", "a:e3", "b:-"}
        << QStringList{"u2", "u3"};
    QTest::newRow("to the end of the second")
        << qint64(0) << qint64(160) << QStringList{"a:e1", "a:e2", "b:-"}
        << QStringList{"u1", "u2"};
    QTest::newRow("a record across a bound is left out")
        << qint64(101) << qint64(159) << QStringList{"a:-", "b:-"} << QStringList();
}

void TestTimeSync::jsonExtracts()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, usage);
    const qint64 base = QDateTime::currentSecsSinceEpoch() - 3600;
    auto at = [base](qint64 offset) {
        return QByteArray::number(base + offset);
    };
    QByteArray file = R"({"projects":[{"id":"a","name":"A"},{"id":"b","name":"B"}],"entries":[)";
    QByteArray records;
    const qint64 spans[3][2] = {{0, 60}, {100, 160}, {200, 260}};
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        file += QByteArray(i ? "," : "") + R"({"id":"e)" + n + R"(","projectId":"a","startTime":)" +
                at(spans[i][0]) + R"(,"endTime":)" + at(spans[i][1]) + "}";
        records += QByteArray(i ? "," : "") + R"({"id":"u)" + n + R"(","appId":"x","startTime":)" +
                   at(spans[i][0]) + R"(,"endTime":)" + at(spans[i][1]) + "}";
    }
    file += R"(],"appUsage":[)" + records + "]}";
    QVERIFY(TestKit::writeFile(TimeTrackingManager::dataFilePath(), file));
    TimeTrackingManager store(m_account.get());
    const qint64 fromBound = from > 0 ? base + from : from;
    const qint64 toBound = to > 0 ? base + to : to;

    const QJsonObject projects = store.exportProjectsAsJson(fromBound, toBound);
    QCOMPARE(projects.keys(), QStringList{"projects"});
    QStringList actual;
    for (const QJsonValue &p : projects.value("projects").toArray()) {
        const QJsonObject project = p.toObject();
        QCOMPARE(project.value("name").toString(), project.value("id").toString().toUpper());
        const QJsonArray list = project.value("entries").toArray();
        if (list.isEmpty())
            actual << project.value("id").toString() + ":-";
        for (const QJsonValue &e : list) {
            QCOMPARE(e.toObject().value("projectId"), project.value("id"));
            actual << project.value("id").toString() + ":" + e.toObject().value("id").toString();
        }
    }
    QCOMPARE(actual, entries);

    const QJsonObject appUsage = store.exportAppUsageAsJson(fromBound, toBound);
    QCOMPARE(appUsage.keys(), QStringList{"appUsage"});
    QStringList ids;
    for (const QJsonValue &u : appUsage.value("appUsage").toArray()) {
        QCOMPARE(u.toObject().value("appId").toString(), QString("x"));
        ids << u.toObject().value("id").toString();
    }
    QCOMPARE(ids, usage);
}

TSV_TEST_GUILESS_MAIN(TestTimeSync)
#include "tst_timesync.moc"
