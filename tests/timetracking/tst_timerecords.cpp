// The records' readers, the file and its failures, and the heartbeat that ends a run cut short.
#include "timetracking/TimeClock.h"
#include "timetracking/TimeRecords.h"
#include "timetracking/TimeTrackingManager.h"
#include "TestKit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QJsonObject fileObject()
{
    return QJsonDocument::fromJson(TestKit::readFile(TimeTrackingManager::dataFilePath())).object();
}

void writeStore(const QJsonObject &root)
{
    QVERIFY(TestKit::writeFile(TimeTrackingManager::dataFilePath(), QJsonDocument(root).toJson()));
}

} // namespace

class TestTimeRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TimeClock::setCurrent(&m_clock); }
    void cleanup() { TimeClock::setCurrent(nullptr); }

    void readers_data();
    void readers();
    void usageOptionalKeysRoundTrip();
    void idShape();
    void emptyObjectLoadsEmptyWithTrackingOn();
    void pruneBoundaryWithoutRewrite();
    void corruptFileIsKeptAside();
    void crashEndsRunsAtTheHeartbeat();
    void heartbeatFollowsLiveActivity();

private:
    ManualClock m_clock{1700000000, 5000000};
};

void TestTimeRecords::readers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("checkIn missing is 15")
        << "project" << QByteArray("{}") << "checkInMinutes" << QVariant(15);
    QTest::newRow("checkIn 0 stays 0")
        << "project" << QByteArray(R"({"checkInMinutes":0})") << "checkInMinutes" << QVariant(0);
    QTest::newRow("checkIn fractional is default")
        << "project" << QByteArray(R"({"checkInMinutes":2.5})") << "checkInMinutes" << QVariant(15);
    QTest::newRow("running kept with start")
        << "project" << QByteArray(R"({"isRunning":true,"startedAt":1699999000})") << "startedAt"
        << QVariant(qint64(1699999000));
    QTest::newRow("bool of wrong type")
        << "project" << QByteArray(R"({"isRunning":"yes"})") << "isRunning" << QVariant(false);
    QTest::newRow("name of wrong type")
        << "project" << QByteArray(R"({"name":12})") << "name" << QVariant(QString());
    QTest::newRow("time truncated") << "usage" << QByteArray(R"({"startTime":1700000000.9})")
                                    << "startTime" << QVariant(qint64(1700000000));
    QTest::newRow("kind other case")
        << "usage" << QByteArray(R"({"activityKind":"Background_Media"})") << "activityKind"
        << QVariant(0);
    QTest::newRow("kind background")
        << "usage" << QByteArray(R"({"activityKind":"background_media"})") << "activityKind"
        << QVariant(2);
    QTest::newRow("kind call") << "usage" << QByteArray(R"({"activityKind":"call"})")
                               << "activityKind" << QVariant(3);
    QTest::newRow("no tabUrl") << "usage" << QByteArray("{}") << "tabUrl" << QVariant(QString());
    QTest::newRow("entry duration fractional")
        << "entry" << QByteArray(R"({"durationSeconds":1.5})") << "durationSeconds" << QVariant(0);
    QTest::newRow("entry manual") << "entry" << QByteArray(R"({"isManual":true,"note":"x"})")
                                  << "note" << QVariant(QString("x"));
}

void TestTimeRecords::readers()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    QVariant actual;
    if (kind == "project") {
        const TimeProject p = TimeProject::fromJson(o);
        const QHash<QString, QVariant> f{{"checkInMinutes", p.checkInMinutes},
                                         {"startedAt", p.startedAt},
                                         {"isRunning", p.isRunning},
                                         {"name", p.name}};
        actual = f.value(field);
    } else if (kind == "entry") {
        const TimeEntry e = TimeEntry::fromJson(o);
        actual = field == "note" ? QVariant(e.note) : QVariant(e.durationSeconds);
    } else {
        const AppUsageEntry u = AppUsageEntry::fromJson(o);
        const QHash<QString, QVariant> f{{"startTime", u.startTime},
                                         {"activityKind", int(u.activityKind)},
                                         {"tabUrl", u.tabUrl}};
        actual = f.value(field);
    }
    QCOMPARE(actual, expected);
}

void TestTimeRecords::usageOptionalKeysRoundTrip()
{
    const QJsonObject written = AppUsageEntry::fromJson(QJsonObject{{"appId", "a"}}).toJson();
    for (const char *key : {"tabUrl", "deviceId", "platform", "bundleId"})
        QVERIFY2(!written.contains(QLatin1String(key)), key);
    QCOMPARE(written.value("activityKind").toString(), QString("focused_input"));
    AppUsageEntry u;
    u.platform = "linux";
    QCOMPARE(u.toJson().value("platform").toString(), QString("linux"));
}

void TestTimeRecords::idShape()
{
    const QRegularExpression shape("^[0-9a-f]{8}-[0-9a-f]{3}$");
    for (int i = 0; i < 50; ++i)
        QVERIFY(shape.match(TimeIds::generateId()).hasMatch());
}

void TestTimeRecords::emptyObjectLoadsEmptyWithTrackingOn()
{
    TestKit::TempHome home;
    writeStore(QJsonObject{{"appTrackingEnabled", false}});
    {
        TimeTrackingManager store(nullptr);
        QVERIFY(!store.appTrackingEnabled());
    }
    writeStore(QJsonObject{{"entries", QJsonArray{42}}});
    TimeTrackingManager store(nullptr);
    QVERIFY(store.appTrackingEnabled());
    QVERIFY(store.getProjects().isEmpty());
    // An element that is no object reads as an empty entry.
    QCOMPARE(store.getEntries().size(), 1);
    QCOMPARE(store.getEntries().first().durationSeconds, 0);
}

void TestTimeRecords::pruneBoundaryWithoutRewrite()
{
    TestKit::TempHome home;
    const qint64 now = m_clock.wallSeconds();
    writeStore(
        QJsonObject{{"appUsage", QJsonArray{
                                     QJsonObject{{"id", "old"}, {"startTime", now - 604801}},
                                     QJsonObject{{"id", "edge"}, {"startTime", now - 604800}},
                                 }}});
    const QByteArray before = TestKit::readFile(TimeTrackingManager::dataFilePath());
    TimeTrackingManager store(nullptr);
    QCOMPARE(store.getAppUsage().size(), 1);
    QCOMPARE(store.getAppUsage().first().id, QString("edge"));
    QCOMPARE(TestKit::readFile(TimeTrackingManager::dataFilePath()), before);
}

void TestTimeRecords::corruptFileIsKeptAside()
{
    TestKit::TempHome home;
    const QString path = TimeTrackingManager::dataFilePath();
    QVERIFY(TestKit::writeFile(path, "{\"projects\": [trunc"));
    {
        TimeTrackingManager store(nullptr);
        QVERIFY(store.getProjects().isEmpty());
        store.createProject("After", "", ProjectScope::Global, "", "", 0);
    }
    const QStringList aside =
        QDir(QFileInfo(path).path()).entryList({"time_tracking.json.corrupt-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestKit::readFile(QFileInfo(path).path() + "/" + aside.first()),
             QByteArray("{\"projects\": [trunc"));
    QCOMPARE(fileObject().value("projects").toArray().size(), 1);
}

void TestTimeRecords::crashEndsRunsAtTheHeartbeat()
{
    TestKit::TempHome home;
    const qint64 killedAt = m_clock.wallSeconds();
    // What a killed run leaves: a project running since 20 minutes before the kill, a tab in
    // focus for 5 minutes, and a heartbeat 10 s before the kill.
    writeStore(QJsonObject{{"projects", QJsonArray{QJsonObject{{"id", "p1"},
                                                               {"name", "Work"},
                                                               {"isRunning", true},
                                                               {"startedAt", killedAt - 1200},
                                                               {"totalSeconds", 100}}}}});
    QVERIFY(TestKit::writeFile(
        TimeTrackingManager::heartbeatFilePath(),
        QJsonDocument(QJsonObject{{"time", killedAt - 10},
                                  {"focus", QJsonObject{{"type", 1},
                                                        {"profileId", "0a1b2c3d4"},
                                                        {"appId", "tab_1"},
                                                        {"appName", "Docs"},
                                                        {"startedAt", killedAt - 300}}}})
            .toJson()));
    m_clock.advance(600); // restarted ten minutes later

    TimeTrackingManager store(nullptr);
    const TimeProject p = store.getProject("p1");
    QVERIFY(!p.isRunning);
    QCOMPARE(p.startedAt, qint64(0));
    QCOMPARE(p.totalSeconds, qint64(100 + 1190));
    QCOMPARE(store.getEntriesForProject("p1").size(), 1);
    QCOMPARE(store.getEntriesForProject("p1").first().endTime, killedAt - 10);
    QCOMPARE(store.getAppUsage().size(), 1);
    QCOMPARE(store.getAppUsage().first().durationSeconds, 290);
    QCOMPARE(store.getAppUsage().first().type, UsageType::Tab);
    QVERIFY(!store.isTicking());
    // Saved at once, with a heartbeat that no longer carries the focus: a second start after a
    // second crash counts nothing again.
    QCOMPARE(fileObject().value("entries").toArray().size(), 1);
    const QJsonObject beat =
        QJsonDocument::fromJson(TestKit::readFile(TimeTrackingManager::heartbeatFilePath()))
            .object();
    QVERIFY(!beat.contains("focus"));
}

void TestTimeRecords::heartbeatFollowsLiveActivity()
{
    TestKit::TempHome home;
    TimeTrackingManager store(nullptr);
    const QString id = store.createProject("P", "", ProjectScope::Global, "", "", 0);
    store.startProject(id);
    const auto beatTime = [] {
        return QJsonDocument::fromJson(TestKit::readFile(TimeTrackingManager::heartbeatFilePath()))
            .object()
            .value("time")
            .toInteger();
    };
    const qint64 started = m_clock.wallSeconds();
    QCOMPARE(beatTime(), started);
    m_clock.advance(29);
    store.onTick();
    QCOMPARE(beatTime(), started);
    m_clock.advance(1);
    store.onTick();
    QCOMPARE(beatTime(), started + 30);
}

TSV_TEST_GUILESS_MAIN(TestTimeRecords)
#include "tst_timerecords.moc"
