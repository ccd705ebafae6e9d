#include "google/MeetingAlarm.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

#include "PrivateBus.h"
#include "TestKit.h"
#include "platform/AlarmSound.h"
#include "platform/Speech.h"

// The raise looks for the main window by its class name; this test's stands for it.
class Tessaravine : public QWidget
{
    Q_OBJECT
};

namespace {

const QString PeerName = QStringLiteral("fake-notifications");

class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList titles;
    QStringList bodies;

public Q_SLOTS:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        titles.append(summary);
        bodies.append(body);
        return uint(titles.size());
    }
};

CalendarEvent meeting(const QString &id, const QDateTime &start, const QDateTime &end = {})
{
    CalendarEvent e;
    e.id = id;
    e.summary = QStringLiteral("Standup ") + id;
    e.start = start;
    e.end = end;
    return e;
}

} // namespace

// The alarm's rules on a fixed "now", and one alarm end to end against a notification server on
// a private bus and stand-in paplay and espeak-ng on PATH.
class TestMeetingAlarm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // First: the other tests' alarms start programs that may be recorded late.
    void fireOrderAgainstStandIns();

    void window_data();
    void window();
    void firesOnceAndForgets();
    void pruningKeepsWhatBothListsShare();
    void dismissAndSnooze();
    void alarmMinutes_data();
    void alarmMinutes();
    void tierForMinutes_data();
    void tierForMinutes();
    void sounds_data();
    void sounds();
    void speechKeepsTextAnOperand();
    void missingToolsAreOneLine();

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<PrivateBus> m_bus;
    FakeNotifications m_notifications;
    std::unique_ptr<TestKit::StandIn> m_paplay;
    std::unique_ptr<TestKit::StandIn> m_espeak;
    QString m_bin;
};

void TestMeetingAlarm::initTestCase()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    QVERIFY(m_bus->publish(PeerName, QStringLiteral("org.freedesktop.Notifications"),
                           QStringLiteral("/org/freedesktop/Notifications"), &m_notifications));
    m_bin = m_home->filePath(QStringLiteral("bin"));
    m_paplay = std::make_unique<TestKit::StandIn>(m_bin, QStringLiteral("paplay"));
    m_espeak = std::make_unique<TestKit::StandIn>(m_bin, QStringLiteral("espeak-ng"));
    QVERIFY(m_paplay->isValid() && m_espeak->isValid());
    TestKit::StandIn::prependToPath(m_bin);
    const QString sounds = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/sounds/freedesktop/stereo");
    QVERIFY(QDir().mkpath(sounds));
    for (const char *name :
         {"message.oga", "bell.oga", "dialog-warning.oga", "alarm-clock-elapsed.oga"}) {
        QFile file(sounds + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestMeetingAlarm::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(PeerName);
    m_bus.reset();
}

void TestMeetingAlarm::window_data()
{
    QTest::addColumn<int>("startSecs"); // from now
    QTest::addColumn<int>("endSecs");   // from now; 0: no valid end
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<int>("minutes"); // -1: no alarm

    QTest::newRow("960 s ahead: not yet") << 960 << 0 << false << -1;
    QTest::newRow("959 s ahead: 15 minutes") << 959 << 0 << false << 15;
    QTest::newRow("7 min 30 s ahead") << 450 << 0 << false << 7;
    QTest::newRow("59 s ahead: now") << 59 << 0 << false << 0;
    QTest::newRow("began 59 s ago: now") << -59 << 0 << false << 0;
    QTest::newRow("began 60 s ago: never") << -60 << 0 << false << -1;
    QTest::newRow("ended 300 s ago: still") << -30 << -300 << false << 0;
    QTest::newRow("ended 301 s ago: never") << -30 << -301 << false << -1;
    QTest::newRow("all day, however close") << 60 << 3600 << true << -1;
}

void TestMeetingAlarm::window()
{
    QFETCH(int, startSecs);
    QFETCH(int, endSecs);
    QFETCH(bool, allDay);
    QFETCH(int, minutes);
    MeetingAlarm alarm;
    QSignalSpy fired(&alarm, &MeetingAlarm::alarmFired);
    const QDateTime now(QDate(2027, 3, 2), QTime(10, 0), Qt::LocalTime);
    CalendarEvent e =
        meeting("e1", now.addSecs(startSecs), endSecs ? now.addSecs(endSecs) : QDateTime());
    e.allDay = allDay;
    // Given in the far past of `now`'s clock, so setEvents' own check fires nothing.
    alarm.setEvents({e});
    QCOMPARE(fired.size(), 0);
    alarm.checkAlarmsAt(now);
    QCOMPARE(fired.size(), minutes < 0 ? 0 : 1);
    if (minutes >= 0) {
        QCOMPARE(fired.first().at(1).value<AlarmTier>(), AlarmUrgent);
        QCOMPARE(fired.first().at(2).toInt(), minutes);
    }
}

void TestMeetingAlarm::firesOnceAndForgets()
{
    MeetingAlarm alarm;
    QSignalSpy fired(&alarm, &MeetingAlarm::alarmFired);
    const QDateTime now = QDateTime::currentDateTime();
    CalendarEvent invalid = meeting("bad", QDateTime());
    CalendarEvent soon = meeting("e1", now.addSecs(450));
    // setEvents checks at once: the event seen inside the window fires then, the duplicate id
    // and the invalid start never.
    alarm.setEvents({invalid, soon, soon});
    QCOMPARE(fired.size(), 1);
    QCOMPARE(fired.first().at(2).toInt(), 7);
    alarm.checkAlarmsAt(now.addSecs(60));
    alarm.setEvents({invalid, soon});
    QCOMPARE(fired.size(), 1);
    QCOMPARE(alarm.firedTier("e1"), AlarmUrgent);

    // A list without the id drops its record; back while still ahead, it fires again.
    alarm.setEvents({invalid});
    QCOMPARE(alarm.firedTier("e1"), AlarmNone);
    alarm.setEvents({soon});
    QCOMPARE(fired.size(), 2);
}

void TestMeetingAlarm::pruningKeepsWhatBothListsShare()
{
    MeetingAlarm alarm;
    QSignalSpy fired(&alarm, &MeetingAlarm::alarmFired);
    const QDateTime now = QDateTime::currentDateTime();
    const auto ids = [&] {
        QStringList out;
        for (const QList<QVariant> &call : std::as_const(fired))
            out << call.at(0).value<CalendarEvent>().id;
        fired.clear();
        return out;
    };
    const CalendarEvent a = meeting("a", now.addSecs(300)), b = meeting("b", now.addSecs(310)),
                        c = meeting("c", now.addSecs(320)), d = meeting("d", now.addSecs(330)),
                        x = meeting("x", now.addSecs(340));
    alarm.setEvents({a, b, c, d});
    QCOMPARE(ids(), (QStringList{"a", "b", "c", "d"}));
    // The changed middle loses its records; the start and the end keep theirs.
    alarm.setEvents({a, x, d});
    QCOMPARE(ids(), QStringList{"x"});
    QCOMPARE(alarm.firedTier("b"), AlarmNone);
    alarm.setEvents({a, b, x, d});
    QCOMPARE(ids(), QStringList{"b"});
    // An id twice: the copy in the shared start keeps the record of the one that went.
    alarm.setEvents({a, b, a});
    alarm.setEvents({a, c});
    QCOMPARE(ids(), QStringList{"c"});
    QCOMPARE(alarm.firedTier("a"), AlarmUrgent);
    QCOMPARE(alarm.firedTier("b"), AlarmNone);
    // The same ids with a start moved into the window are judged by the new start.
    CalendarEvent later = meeting("m", now.addSecs(7200));
    alarm.setEvents({a, later});
    QVERIFY(ids().isEmpty());
    later.start = now.addSecs(200);
    alarm.setEvents({a, later});
    QCOMPARE(ids(), QStringList{"m"});
}

void TestMeetingAlarm::dismissAndSnooze()
{
    MeetingAlarm alarm;
    QSignalSpy fired(&alarm, &MeetingAlarm::alarmFired);
    QSignalSpy dismissed(&alarm, &MeetingAlarm::alarmDismissed);
    const QDateTime now = QDateTime::currentDateTime();
    alarm.dismissEvent("d");
    QCOMPARE(dismissed.size(), 1);
    alarm.snoozeEvent("s", 5);
    alarm.setEvents({meeting("d", now.addSecs(120)), meeting("s", now.addSecs(600))});
    QCOMPARE(fired.size(), 0);
    QVERIFY(alarm.isDismissed("d"));
    alarm.checkAlarmsAt(now.addSecs(299));
    QCOMPARE(fired.size(), 0);
    QVERIFY(alarm.isSnoozed("s"));
    // At the snooze time the snooze goes and the event is judged again.
    alarm.checkAlarmsAt(now.addSecs(301));
    QCOMPARE(fired.size(), 1);
    QCOMPARE(fired.first().at(0).value<CalendarEvent>().id, QStringLiteral("s"));
    QVERIFY(!alarm.isSnoozed("s"));

    // A fired event snoozed stays silent after its snooze.
    alarm.snoozeEvent("s", 1);
    alarm.checkAlarmsAt(now.addSecs(400));
    QCOMPARE(fired.size(), 1);
    // Dismissed ids go with the list that lacks them.
    alarm.setEvents({});
    QVERIFY(!alarm.isDismissed("d"));
    QCOMPARE(alarm.recordCount(), 0);
}

void TestMeetingAlarm::alarmMinutes_data()
{
    QTest::addColumn<QList<int>>("minutes");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("firstFiringSecs"); // the largest start distance that fires; -1 none
    QTest::addColumn<int>("firedMinutes");

    QTest::newRow("default") << QList<int>{15, 10, 5, 1} << QList<int>{15, 10, 5, 1} << 959 << 15;
    QTest::newRow("sorted, duplicates kept")
        << QList<int>{1, 15, 5, 15} << QList<int>{15, 15, 5, 1} << 959 << 15;
    QTest::newRow("5 and 1") << QList<int>{5, 1} << QList<int>{5, 1} << 359 << 5;
    QTest::newRow("30 changes nothing") << QList<int>{30} << QList<int>{30} << 959 << 15;
    QTest::newRow("empty: never") << QList<int>{} << QList<int>{} << -1 << 0;
}

void TestMeetingAlarm::alarmMinutes()
{
    QFETCH(QList<int>, minutes);
    QFETCH(int, firstFiringSecs);
    QFETCH(int, firedMinutes);
    MeetingAlarm alarm;
    alarm.setAlarmMinutes(minutes);
    QTEST(alarm.alarmMinutes(), "stored");
    QSignalSpy fired(&alarm, &MeetingAlarm::alarmFired);
    const QDateTime now(QDate(2027, 3, 2), QTime(10, 0), Qt::LocalTime);
    alarm.setEvents({meeting("early", now.addSecs(firstFiringSecs < 0 ? 60 : firstFiringSecs + 1)),
                     meeting("on", now.addSecs(firstFiringSecs < 0 ? 30 : firstFiringSecs))});
    alarm.checkAlarmsAt(now);
    if (firstFiringSecs < 0) {
        QCOMPARE(fired.size(), 0);
        return;
    }
    QCOMPARE(fired.size(), 1);
    QCOMPARE(fired.first().at(0).value<CalendarEvent>().id, QStringLiteral("on"));
    QCOMPARE(fired.first().at(2).toInt(), firedMinutes);
}

void TestMeetingAlarm::tierForMinutes_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("tier");
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("0") << 0 << 5;
    QTest::newRow("15") << 15 << 5;
    QTest::newRow("16") << 16 << 0;
}

void TestMeetingAlarm::tierForMinutes()
{
    QFETCH(int, minutes);
    MeetingAlarm alarm;
    QTEST(int(alarm.tierForMinutes(minutes)), "tier");
}

void TestMeetingAlarm::sounds_data()
{
    QTest::addColumn<int>("tier");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("volume");
    QTest::newRow("2") << 2 << "message.oga" << 32768;
    QTest::newRow("3") << 3 << "bell.oga" << 52429;
    QTest::newRow("4") << 4 << "dialog-warning.oga" << 65536;
    QTest::newRow("5") << 5 << "alarm-clock-elapsed.oga" << 65536;
    QTest::newRow("6") << 6 << "alarm-clock-elapsed.oga" << 65536;
    QTest::newRow("0 plays nothing") << 0 << "" << 0;
    QTest::newRow("1 plays nothing") << 1 << "" << 0;
}

void TestMeetingAlarm::sounds()
{
    QFETCH(int, tier);
    QFETCH(QString, sound);
    QFETCH(int, volume);
    QCOMPARE(MeetingAlarm::soundName(AlarmTier(tier)), sound);
    QCOMPARE(AlarmSound::paVolume(MeetingAlarm::soundVolume(AlarmTier(tier))), volume);
    // Alarms of the earlier tests may still be recorded late: look for this call among them.
    const auto played = [&] {
        for (const TestKit::StandInCall &call : m_paplay->calls())
            if (call.args.size() == 3 &&
                call.args.at(0) == QStringLiteral("--volume=%1").arg(volume) &&
                call.args.at(1) == QLatin1String("--") &&
                call.args.at(2).endsWith(QStringLiteral("/sounds/freedesktop/stereo/") + sound))
                return true;
        return false;
    };
    MeetingAlarm alarm;
    alarm.playSound(AlarmTier(tier));
    if (sound.isEmpty()) {
        QTest::qWait(200);
        QVERIFY(!played());
        return;
    }
    QTRY_VERIFY(played());
}

void TestMeetingAlarm::fireOrderAgainstStandIns()
{
    const int notificationsBefore = int(m_notifications.titles.size());
    Tessaravine mainWindow;
    QWidget other;
    mainWindow.show();
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    MeetingAlarm alarm;
    int notificationsAtSignal = -1;
    connect(&alarm, &MeetingAlarm::alarmFired, this,
            [&](const CalendarEvent &e, AlarmTier, int minutes) {
                // The handler runs inside the emission, before the notification and the sound.
                notificationsAtSignal = int(m_notifications.titles.size());
                Q_UNUSED(notificationsBefore)
                alarm.speakAnnouncement(e.summary + QLatin1Char(' ') +
                                        MeetingAlarm::whenText(minutes));
            });
    const QDateTime now = QDateTime::currentDateTime();
    CalendarEvent e = meeting("m", now.addSecs(10 * 60 + 20));
    e.summary = QStringLiteral("Review <b>&</b>");
    alarm.setEvents({e});
    QCOMPARE(notificationsAtSignal, notificationsBefore);
    const QString title = QStringLiteral("Review <b>&</b> in 10 minutes");
    const auto spoken = [&] {
        int n = 0;
        for (const TestKit::StandInCall &call : m_espeak->calls())
            n += call.args == QStringList{"-s", "180", "--", title};
        return n;
    };
    const auto alarmSounds = [&] {
        int n = 0;
        for (const TestKit::StandInCall &call : m_paplay->calls())
            n += call.args.value(0) == QLatin1String("--volume=65536") &&
                 call.args.value(2).endsWith(QLatin1String("alarm-clock-elapsed.oga"));
        return n;
    };
    QTRY_COMPARE(m_notifications.titles.count(title), 1);
    QCOMPARE(m_notifications.bodies.at(m_notifications.titles.indexOf(title)),
             QStringLiteral("Review &lt;b&gt;&amp;&lt;/b&gt;"));
    QTRY_COMPARE(spoken(), 1);
    QTRY_VERIFY(alarmSounds() >= 1);
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);

    // Later checks stay silent.
    const int soundsAfterFiring = alarmSounds();
    alarm.checkAlarms();
    alarm.setEvents({e});
    QTest::qWait(500);
    QCOMPARE(m_notifications.titles.count(title), 1);
    QCOMPARE(spoken(), 1);
    QCOMPARE(alarmSounds(), soundsAfterFiring);
}

void TestMeetingAlarm::speechKeepsTextAnOperand()
{
    m_espeak->clearCalls();
    QCOMPARE(Speech::arguments("-w /tmp/x now"), (QStringList{"-s", "180", "--", "-w /tmp/x now"}));
    QVERIFY(Speech::speak("-w out.wav"));
    QVERIFY(m_espeak->waitForCalls(1));
    QCOMPARE(m_espeak->calls().first().args.last(), QStringLiteral("-w out.wav"));
}

void TestMeetingAlarm::missingToolsAreOneLine()
{
    TestKit::ScopedEnv path("PATH", QByteArray("/nonexistent"));
    QStringList lines;
    static QStringList *sink = nullptr;
    sink = &lines;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            sink->append(message);
        });
    const bool played = AlarmSound::play("bell.oga", 0.8);
    const bool spoken = Speech::speak("hello");
    qInstallMessageHandler(previous);
    QVERIFY(!played);
    QVERIFY(!spoken);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains("paplay"));
    QVERIFY(lines.at(1).contains("espeak-ng"));
    // A name that would leave the sound folder is never looked up.
    QCOMPARE(AlarmSound::soundFile("../../../etc/passwd"), QString());
}

TSV_TEST_MAIN(TestMeetingAlarm)
#include "tst_meetingalarm.moc"
