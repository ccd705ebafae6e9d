// Projects, check-ins, clear() and the clock checks of the tick.
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "TestKit.h"

#include <QSignalSpy>

class TestTimeTrackingManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TimeClock::setCurrent(&m_clock); }
    void cleanup() { TimeClock::setCurrent(nullptr); }

    void startingAnotherStopsTheFirstInOrder();
    void stopAndManualEntry();
    void checkIns();
    void clearKeepsSwitchAndStopsTick();
    void tickOnlyWhileLive();
    void clockJumps_data();
    void clockJumps();

private:
    ManualClock m_clock{1700000000, 5000000};
};

void TestTimeTrackingManager::startingAnotherStopsTheFirstInOrder()
{
    TestKit::TempHome home;
    QStringList order; // outlives the store, whose destruction stops B
    TimeTrackingManager store(nullptr);
    const QString a = store.createProject("A", "", ProjectScope::Global, "", "", 0);
    const QString b = store.createProject("B", "", ProjectScope::Global, "", "", 0);
    QVERIFY(store.startProject(a));
    QVERIFY(!store.startProject(a));
    m_clock.advance(10);
    connect(&store, &TimeTrackingManager::projectStopped, this,
            [&](const QString &id) { order << "stopped " + id; });
    connect(&store, &TimeTrackingManager::projectStarted, this,
            [&](const QString &id) { order << "started " + id; });
    connect(&store, &TimeTrackingManager::projectsChanged, this, [&] { order << "changed"; });
    QVERIFY(store.startProject(b));
    QCOMPARE(order, QStringList({"stopped " + a, "changed", "started " + b, "changed"}));
    QCOMPARE(store.runningCount(), 1);
    QCOMPARE(store.getEntriesForProject(a).size(), 1);
    QCOMPARE(store.getEntriesForProject(a).first().durationSeconds, 10);
}

void TestTimeTrackingManager::stopAndManualEntry()
{
    TestKit::TempHome home;
    TimeTrackingManager store(nullptr);
    const QString id = store.createProject("A", "", ProjectScope::Global, "", "", 0);
    QVERIFY(!store.stopProject(id));
    store.startProject(id);
    m_clock.advance(9000);
    QVERIFY(store.stopProject(id));
    QCOMPARE(store.getProject(id).totalSeconds, qint64(9000));
    QSignalSpy changed(&store, &TimeTrackingManager::projectsChanged);
    QSignalSpy stopped(&store, &TimeTrackingManager::projectStopped);
    store.addManualEntry(id, 5400, "call");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(stopped.size(), 0);
    QCOMPARE(store.getProject(id).totalSeconds, qint64(14400));
    const TimeEntry manual = store.getEntriesForProject(id).last();
    QVERIFY(manual.isManual);
    QCOMPARE(manual.startTime, manual.endTime);
    QCOMPARE(manual.note, QString("call"));
    // An archived running project stops first.
    store.startProject(id);
    QVERIFY(store.archiveProject(id, true));
    QCOMPARE(store.runningCount(), 0);
    QCOMPARE(store.getEntriesForProject(id).size(), 3);
}

void TestTimeTrackingManager::checkIns()
{
    TestKit::TempHome home;
    TestKit::ScopedEnv minute("TSV_CHECKIN_MINUTE_MS", QByteArray("40"));
    TimeTrackingManager store(nullptr);
    const QString never = store.createProject("Never", "", ProjectScope::Global, "", "", 0);
    const QString two = store.createProject("Two", "", ProjectScope::Global, "", "", 2);
    QSignalSpy prompts(&store, &TimeTrackingManager::checkInRequired);

    store.startProject(never);
    QTest::qWait(200);
    QCOMPARE(prompts.size(), 0);

    store.startProject(two);
    QVERIFY(prompts.wait(1000));
    QCOMPARE(prompts.first().at(0).toString(), two);
    QCOMPARE(prompts.first().at(1).toString(), QString("Two"));
    // One prompt until an answer.
    QTest::qWait(250);
    QCOMPARE(prompts.size(), 1);
    store.handleCheckIn(two, true);
    QVERIFY(prompts.wait(1000));
    QCOMPARE(prompts.size(), 2);
    // A stop (here the answer "stop") ends the prompts.
    store.handleCheckIn(two, true);
    store.stopProject(two);
    QTest::qWait(250);
    QCOMPARE(prompts.size(), 2);
    store.handleCheckIn(two, false);
    QCOMPARE(store.runningCount(), 0);
}

void TestTimeTrackingManager::clearKeepsSwitchAndStopsTick()
{
    TestKit::TempHome home;
    TimeTrackingManager store(nullptr);
    store.setAppTrackingEnabled(false);
    const QString id = store.createProject("A", "", ProjectScope::Global, "", "", 0);
    store.startProject(id);
    store.setLiveSystemUsage({LiveSystemUsage{"firefox-esr", "Firefox", ActivityKind::FocusedInput,
                                              m_clock.wallSeconds()}});
    store.clear();
    QVERIFY(store.getProjects().isEmpty());
    QVERIFY(store.getEntries().isEmpty());
    QVERIFY(!store.isTicking());
    QCOMPARE(store.liveSystemUsage().size(), 1);
    QVERIFY(!store.appTrackingEnabled());
    const QJsonObject file =
        QJsonDocument::fromJson(TestKit::readFile(TimeTrackingManager::dataFilePath())).object();
    QVERIFY(file.value("projects").toArray().isEmpty());
    QCOMPARE(file.value("appTrackingEnabled").toBool(true), false);
}

void TestTimeTrackingManager::tickOnlyWhileLive()
{
    TestKit::TempHome home;
    TimeTrackingManager store(nullptr);
    QVERIFY(!store.isTicking());
    store.onAppFocused("0a1b2c3d4", "app1", "Mail");
    QVERIFY(store.isTicking());
    QSignalSpy ticks(&store, &TimeTrackingManager::elapsedUpdated);
    QVERIFY(ticks.wait(1500));
    store.onItemUnfocused();
    QVERIFY(!store.isTicking());
}

void TestTimeTrackingManager::clockJumps_data()
{
    QTest::addColumn<qint64>("wallJump"); // wall seconds beyond the 1 s the monotonic clock moved
    QTest::addColumn<bool>("split");
    QTest::newRow("suspend of 2 h") << qint64(7200) << true;
    QTest::newRow("clock set back 1 h") << qint64(-3600) << true;
    QTest::newRow("drift of 20 s") << qint64(20) << false;
}

void TestTimeTrackingManager::clockJumps()
{
    QFETCH(qint64, wallJump);
    QFETCH(bool, split);
    TestKit::TempHome home;
    TimeTrackingManager store(nullptr);
    const QString id = store.createProject("A", "", ProjectScope::Global, "", "", 0);
    const qint64 t0 = m_clock.wallSeconds();
    store.startProject(id);
    store.onItemFocused(UsageType::Tab, "0a1b2c3d4", "tab_1", "Docs", "https://d.example/x?t=1");
    for (int i = 0; i < 120; ++i) {
        m_clock.advance(1);
        store.onTick();
    }
    const qint64 lastTick = m_clock.wallSeconds();
    m_clock.advance(1);
    m_clock.jumpWall(wallJump);
    store.onTick();
    const qint64 now = m_clock.wallSeconds();

    if (!split) {
        QCOMPARE(store.getEntriesForProject(id).size(), 0);
        QCOMPARE(store.getAppUsage().size(), 0);
        return;
    }
    QCOMPARE(store.getEntriesForProject(id).size(), 1);
    const TimeEntry run = store.getEntriesForProject(id).first();
    QCOMPARE(run.startTime, t0);
    QCOMPARE(run.endTime, lastTick);
    QCOMPARE(run.durationSeconds, 120);
    QVERIFY(store.getProject(id).isRunning);
    QCOMPARE(store.getProject(id).startedAt, now);
    QCOMPARE(store.getAppUsage().size(), 1);
    QCOMPARE(store.getAppUsage().first().endTime, lastTick);
    QCOMPARE(store.getAppUsage().first().tabUrl, QString("https://d.example/x"));
    QCOMPARE(store.currentFocus().startedAt, now);
    // The next stop counts from now only, never negative.
    m_clock.advance(5);
    store.stopProject(id);
    QCOMPARE(store.getEntriesForProject(id).last().durationSeconds, 5);
}

TSV_TEST_GUILESS_MAIN(TestTimeTrackingManager)
#include "tst_timetrackingmanager.moc"
