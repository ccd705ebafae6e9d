// The in-app focus through idleness, window activation, suspend and the tracking switch, on the
// test clock; the idle decision of ActivityMonitor; local days.
#include "timetracking/ActivityMonitor.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "TestKit.h"

#include <QSignalSpy>

#include <ctime>

namespace {
const QString P = QStringLiteral("0a1b2c3d4");
}

class TestTimeFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TimeClock::setCurrent(&m_clock); }
    void cleanup() { TimeClock::setCurrent(nullptr); }

    void stretches_data();
    void stretches();
    void idleDecision_data();
    void idleDecision();
    void titleAndLiveList();
    void daysEndAtLocalMidnight();

private:
    ManualClock m_clock{1700000000, 5000000};
};

void TestTimeFocus::stretches_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("records"); // "appId type duration kind"

    // Steps: "app X" / "tab X" / "game" focus an item, "+N" lets N seconds pass (ticking),
    // "unfocus", "idle"/"active" (the monitor's decision), "blur"/"activate" (the window),
    // "sleep N" (the wall clock runs N s ahead of the monotonic one), "off"/"on" (tracking).
    QTest::newRow("59 s records nothing") << QStringList{"app A", "+59", "tab B"} << QStringList{};
    QTest::newRow("60 s on switch")
        << QStringList{"app A", "+60", "tab B"} << QStringList{"A 0 60 focused_input"};
    QTest::newRow("70 s then switch, then tab")
        << QStringList{"app A", "+70", "tab B", "+61", "unfocus"}
        << QStringList{"A 0 70 focused_input", "B 1 61 focused_input"};
    QTest::newRow("idle splits, active reopens")
        << QStringList{"app A", "+1200", "idle", "+1500", "active", "+60", "unfocus"}
        << QStringList{"A 0 1200 focused_input", "A 0 60 focused_input"};
    QTest::newRow("window deactivated ends the stretch")
        << QStringList{"app A", "+90", "blur", "+300", "activate", "+70", "unfocus"}
        << QStringList{"A 0 90 focused_input", "A 0 70 focused_input"};
    QTest::newRow("regaining the window while idle reopens nothing")
        << QStringList{"app A", "+90", "idle", "blur", "+100", "activate", "+100", "unfocus"}
        << QStringList{"A 0 90 focused_input"};
    QTest::newRow("a choice while suspended wins")
        << QStringList{"app A", "+90", "idle", "tab B", "+60", "active", "+60", "unfocus"}
        << QStringList{"A 0 90 focused_input", "B 1 120 focused_input"};
    QTest::newRow("suspend of an hour")
        << QStringList{"app A", "+100", "sleep 3600", "+80", "unfocus"}
        << QStringList{"A 0 100 focused_input", "A 0 80 focused_input"};
    QTest::newRow("tracking off records the open stretch")
        << QStringList{"app A", "+90", "off", "tab B", "+300", "unfocus", "on", "+100"}
        << QStringList{"A 0 90 focused_input"};
    QTest::newRow("game") << QStringList{"game", "+75", "unfocus"}
                          << QStringList{"cragmont 2 75 focused_input"};
}

void TestTimeFocus::stretches()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, records);
    TestKit::TempHome home;
    TimeTrackingManager store(nullptr);
    for (const QString &step : steps) {
        const QStringList w = step.split(' ');
        if (w[0] == "app")
            store.onAppFocused(P, w[1], w[1]);
        else if (w[0] == "tab")
            store.onItemFocused(UsageType::Tab, P, w[1], w[1], "https://x.example/");
        else if (w[0] == "game")
            store.onItemFocused(UsageType::Game, P, "cragmont", "Cragmont", QString());
        else if (w[0].startsWith('+'))
            for (int i = w[0].mid(1).toInt(); i > 0; --i) {
                m_clock.advance(1);
                store.onTick();
            }
        else if (w[0] == "sleep") {
            m_clock.jumpWall(w[1].toInt());
            store.onSystemWoke();
        } else if (w[0] == "unfocus")
            store.onItemUnfocused();
        else if (w[0] == "idle" || w[0] == "active")
            store.onIdleStateChanged(w[0] == "idle");
        else if (w[0] == "blur" || w[0] == "activate")
            store.onWindowFocusChanged(w[0] == "activate");
        else if (w[0] == "off" || w[0] == "on")
            store.setAppTrackingEnabled(w[0] == "on");
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    QStringList actual;
    for (const AppUsageEntry &u : store.getAppUsage()) {
        QVERIFY(u.platform.isEmpty());
        QCOMPARE(u.durationSeconds, qint32(u.endTime - u.startTime));
        actual << QStringLiteral("%1 %2 %3 %4")
                      .arg(u.appId)
                      .arg(int(u.type))
                      .arg(u.durationSeconds)
                      .arg(activityKindToString(u.activityKind));
    }
    QCOMPARE(actual, records);
}

void TestTimeFocus::idleDecision_data()
{
    QTest::addColumn<qint64>("idleMs");
    QTest::addColumn<bool>("media");
    QTest::addColumn<bool>("audioPrevents");
    QTest::addColumn<bool>("idle");
    QTest::newRow("at the time-out") << qint64(300000) << false << true << false;
    QTest::newRow("past it") << qint64(300001) << false << true << true;
    QTest::newRow("video plays") << qint64(3600000) << true << true << false;
    QTest::newRow("video, switch off") << qint64(3600000) << true << false << true;
    QTest::newRow("page never injected") << qint64(1700000000000) << false << true << true;
}

void TestTimeFocus::idleDecision()
{
    QFETCH(qint64, idleMs);
    QFETCH(bool, media);
    QFETCH(bool, audioPrevents);
    QFETCH(bool, idle);
    ActivityMonitor monitor;
    monitor.setIdleTimeoutSeconds(5 * 60);
    monitor.setAudioPreventsIdle(audioPrevents);
    QSignalSpy changed(&monitor, &ActivityMonitor::idleStateChanged);
    monitor.onProbeResult(idleMs, media);
    QCOMPARE(monitor.isIdle(), idle);
    QCOMPARE(changed.size(), idle ? 1 : 0);
    monitor.onProbeResult(idleMs, media);
    QCOMPARE(changed.size(), idle ? 1 : 0);
}

void TestTimeFocus::titleAndLiveList()
{
    TestKit::TempHome home;
    TimeTrackingManager store(nullptr);
    store.onItemFocused(UsageType::Tab, P, "tab_1", "Old", "https://a.example/p?code=secret#f");
    QCOMPARE(store.currentFocus().tabUrl, QString("https://a.example/p"));
    store.updateCurrentFocusInfo(QString(), "https://a.example/q?token=1");
    QCOMPARE(store.currentFocus().appName, QString("Old"));
    QCOMPARE(store.currentFocus().tabUrl, QString("https://a.example/q"));

    QSignalSpy changed(&store, &TimeTrackingManager::focusChanged);
    const QList<LiveSystemUsage> live{{"gimp", "Gimp", ActivityKind::FocusedInput, 100}};
    store.setLiveSystemUsage(live);
    QCOMPARE(changed.size(), 1);
    store.setLiveSystemUsage({{"gimp", "GIMP 2", ActivityKind::FocusedInput, 100}});
    QCOMPARE(changed.size(), 1);
    store.setLiveSystemUsage({{"gimp", "Gimp", ActivityKind::FocusedInput, 160}});
    QCOMPARE(changed.size(), 2);
    // Closing the open focus is a change too; moving to another item is one change, not two.
    store.onItemFocused(UsageType::App, P, "mail", "Mail", QString());
    QCOMPARE(changed.size(), 3);
    store.onItemUnfocused();
    QCOMPARE(changed.size(), 4);
    store.onItemUnfocused();
    QCOMPARE(changed.size(), 4);
}

void TestTimeFocus::daysEndAtLocalMidnight()
{
    {
        TestKit::ScopedEnv tz("TZ", QByteArray("Europe/Berlin"));
        tzset();
        TestKit::TempHome home;
        // 25 October 2026 has 25 hours in Berlin (summer time ends).
        const QDate longDay(2026, 10, 25);
        const qint64 dayStart = longDay.startOfDay().toSecsSinceEpoch();
        const qint64 nextDay = longDay.addDays(1).startOfDay().toSecsSinceEpoch();
        QCOMPARE(nextDay - dayStart, qint64(25 * 3600));

        m_clock.setWall(dayStart - 30); // 23:59:30 the day before
        TimeTrackingManager store(nullptr);
        store.onAppFocused(P, "A", "A");
        m_clock.setWall(dayStart + 60);
        store.onAppFocused(P, "A", "A");
        m_clock.setWall(nextDay - 100); // in the 25th hour
        store.onAppFocused(P, "B", "B");
        m_clock.setWall(nextDay - 10);
        store.onAppFocused(P, "A", "A");
        QCOMPARE(store.getAppUsageForDate(longDay.addDays(-1)).size(), 1);
        QCOMPARE(store.getAppUsageForDate(longDay).size(), 2);
        // The stretch that began at 23:59:30 counts for the day before.
        QCOMPARE(store.currentFocusTodaySeconds(), qint64(90000 - 160));
        store.onAppFocused(P, "B", "B");
        QCOMPARE(store.currentFocusTodaySeconds(), qint64(90));
    }
    tzset();
}

TSV_TEST_GUILESS_MAIN(TestTimeFocus)
#include "tst_timefocus.moc"
