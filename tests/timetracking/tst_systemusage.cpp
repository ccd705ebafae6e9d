// Attribution, runs and pieces of the usage sampler, on a scripted sample source and the test
// clock.
#include "core/UserPreferencesManager.h"
#include "timetracking/SystemUsageMonitor.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "TestKit.h"

namespace {

class ScriptedSource : public UsageSampleSource
{
public:
    explicit ScriptedSource(SystemRawSignals *sample)
        : m_sample(sample)
    {}
    bool gather(SystemRawSignals &sample) override
    {
        sample = *m_sample;
        return sample.valid;
    }
    QString ownId() const override { return QStringLiteral("tessaravine"); }

private:
    SystemRawSignals *m_sample;
};

} // namespace

class TestSystemUsage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TimeClock::setCurrent(&m_clock); }
    void cleanup() { TimeClock::setCurrent(nullptr); }

    void attribution_data();
    void attribution();
    void gapsAndClockSteps_data();
    void gapsAndClockSteps();

private:
    ManualClock m_clock{1700000000, 5000000};
};

void TestSystemUsage::attribution_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<int>("idleSeconds");
    QTest::addColumn<QStringList>("audio");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("records"); // "id kind duration"
    QTest::addColumn<QStringList>("live");    // ids at the end

    QTest::newRow("150 s in front: two pieces")
        << "gimp" << 0 << QStringList{} << 150
        << QStringList{"gimp focused_input 60", "gimp focused_input 60"} << QStringList{"gimp"};
    QTest::newRow("50 s: nothing yet")
        << "gimp" << 0 << QStringList{} << 50 << QStringList{} << QStringList{"gimp"};
    QTest::newRow("ourselves in front, music elsewhere")
        << "tessaravine" << 0 << QStringList{"spotify"} << 61
        << QStringList{"spotify background_media 60"} << QStringList{"spotify"};
    QTest::newRow("idle exactly at the time-out")
        << "vlc" << 300 << QStringList{} << 61 << QStringList{"vlc focused_input 60"}
        << QStringList{"vlc"};
    QTest::newRow("idle past it, silent")
        << "vlc" << 301 << QStringList{} << 61 << QStringList{} << QStringList{};
    QTest::newRow("idle past it, playing")
        << "vlc" << 301 << QStringList{"vlc"} << 61 << QStringList{"vlc focused_media 60"}
        << QStringList{"vlc"};
    QTest::newRow("front and playing with input: one run")
        << "vlc" << 0 << QStringList{"vlc"} << 61 << QStringList{"vlc focused_input 60"}
        << QStringList{"vlc"};
}

void TestSystemUsage::attribution()
{
    QFETCH(QString, front);
    QFETCH(int, idleSeconds);
    QFETCH(QStringList, audio);
    QFETCH(int, seconds);
    QFETCH(QStringList, records);
    QFETCH(QStringList, live);
    TestKit::TempHome home;
    UserPreferencesManager preferences;
    preferences.setIdleTimeoutMinutes(5);
    TimeTrackingManager store(nullptr);
    SystemRawSignals sample;
    sample.valid = true;
    sample.frontId = front;
    sample.frontName = front.toUpper();
    sample.idleSeconds = idleSeconds;
    for (const QString &id : audio)
        sample.audio.insert(id, id.toUpper());
    SystemUsageMonitor monitor(&store, &preferences);
    monitor.setSource(std::make_unique<ScriptedSource>(&sample));

    monitor.onSampleTick();
    for (int half = 0; half < seconds * 2; ++half) {
        if (half % 2)
            m_clock.advance(1);
        monitor.onSampleTick();
    }
    QStringList actual;
    for (const AppUsageEntry &u : store.getAppUsage()) {
        QCOMPARE(u.platform, QString("linux"));
        QCOMPARE(u.bundleId, u.appId);
        QVERIFY(u.profileId.isEmpty());
        actual << QStringLiteral("%1 %2 %3")
                      .arg(u.appId, activityKindToString(u.activityKind))
                      .arg(u.durationSeconds);
    }
    QCOMPARE(actual, records);
    QStringList liveIds;
    for (const LiveSystemUsage &l : store.liveSystemUsage())
        liveIds << l.bundleId;
    QCOMPARE(liveIds, live);

    // Tracking switched off: every run closes without a record, the live list empties.
    const int before = store.getAppUsage().size();
    m_clock.advance(30);
    preferences.setAppTrackingEnabled(false);
    store.setAppTrackingEnabled(false);
    monitor.onSampleTick();
    QCOMPARE(store.getAppUsage().size(), before);
    QVERIFY(store.liveSystemUsage().isEmpty());
}

void TestSystemUsage::gapsAndClockSteps_data()
{
    QTest::addColumn<qint64>("step");         // how far the wall clock moves between two samples
    QTest::addColumn<QStringList>("records"); // "start end", seconds from the first sample
    // Without the gap rule the 10 s stall would be inside the second record, and the clock set
    // back would leave a run ending before it began.
    QTest::newRow("4 s is no gap") << qint64(4) << QStringList{"0 60", "60 120"};
    QTest::newRow("a stall of 10 s ends the run where it was last seen")
        << qint64(10) << QStringList{"0 60", "90 150"};
    QTest::newRow("clock set back 200 s") << qint64(-200) << QStringList{"0 60", "-120 -60"};
}

void TestSystemUsage::gapsAndClockSteps()
{
    QFETCH(qint64, step);
    QFETCH(QStringList, records);
    TestKit::TempHome home;
    UserPreferencesManager preferences;
    TimeTrackingManager store(nullptr);
    SystemRawSignals sample;
    sample.valid = true;
    sample.frontId = sample.frontName = "gimp";
    SystemUsageMonitor monitor(&store, &preferences);
    monitor.setSource(std::make_unique<ScriptedSource>(&sample));
    const qint64 start = m_clock.wallSeconds();
    const auto sampleEverySecond = [&](int count) {
        for (int s = 0; s < count; ++s) {
            monitor.onSampleTick();
            if (s + 1 < count)
                m_clock.advance(1);
        }
    };
    sampleEverySecond(81); // 0 .. 80
    m_clock.advance(step);
    sampleEverySecond(91);
    sample.frontId.clear();
    monitor.onSampleTick();
    QStringList actual;
    for (const AppUsageEntry &u : store.getAppUsage()) {
        QVERIFY(u.durationSeconds >= 0);
        actual << QStringLiteral("%1 %2").arg(u.startTime - start).arg(u.endTime - start);
    }
    QCOMPARE(actual, records);
}

TSV_TEST_GUILESS_MAIN(TestSystemUsage)
#include "tst_systemusage.moc"
