#include "platform/WakeMonitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>

#include <memory>

#include "PrivateBus.h"
#include "TestKit.h"

namespace {

const QString Logind = QStringLiteral("org.freedesktop.login1");
const QString LogindPeer = QStringLiteral("fake-logind");
const QString ImpostorPeer = QStringLiteral("impostor");

QDBusMessage prepareForSleep(bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    return signal;
}

} // namespace

class TestWakeMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void wakesOnPrepareForSleepFalse();
    void ignoresTheSignalFromAnotherSender();
    void withoutLogindWatchesTheClock();
    void clockJump_data();
    void clockJump();

private:
    std::unique_ptr<PrivateBus> m_bus;
};

void TestWakeMonitor::initTestCase()
{
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    // The private bus plays the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus->address().toUtf8());
    QDBusConnection logind = QDBusConnection::connectToBus(m_bus->address(), LogindPeer);
    QVERIFY(logind.isConnected());
    QVERIFY(logind.registerService(Logind));
    QVERIFY(QDBusConnection::connectToBus(m_bus->address(), ImpostorPeer).isConnected());
}

void TestWakeMonitor::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(LogindPeer);
    QDBusConnection::disconnectFromBus(ImpostorPeer);
    m_bus.reset();
}

void TestWakeMonitor::wakesOnPrepareForSleepFalse()
{
    WakeMonitor monitor;
    QVERIFY(QDBusConnection::systemBus().isConnected());
    QSignalSpy woke(&monitor, &WakeMonitor::systemWoke);
    QDBusConnection logind(LogindPeer);

    // Going to sleep is no wake; only the false that follows is.
    QVERIFY(logind.send(prepareForSleep(true)));
    QVERIFY(logind.send(prepareForSleep(false)));
    QTRY_COMPARE_WITH_TIMEOUT(woke.count(), 1, 5000);
    QTest::qWait(200);
    QCOMPARE(woke.count(), 1);
    QVERIFY(!monitor.usesClockFallback());
}

void TestWakeMonitor::ignoresTheSignalFromAnotherSender()
{
    WakeMonitor monitor;
    QSignalSpy woke(&monitor, &WakeMonitor::systemWoke);

    QVERIFY(QDBusConnection(ImpostorPeer).send(prepareForSleep(false)));
    QVERIFY(QDBusConnection(LogindPeer).send(prepareForSleep(false)));
    QTRY_COMPARE_WITH_TIMEOUT(woke.count(), 1, 5000);
    QTest::qWait(300);
    QCOMPARE(woke.count(), 1);
}

void TestWakeMonitor::withoutLogindWatchesTheClock()
{
    QDBusConnection logind(LogindPeer);
    QVERIFY(logind.unregisterService(Logind));
    WakeMonitor monitor;
    QTRY_VERIFY_WITH_TIMEOUT(monitor.usesClockFallback(), 5000);
    QVERIFY(logind.registerService(Logind));
}

void TestWakeMonitor::clockJump_data()
{
    QTest::addColumn<qint64>("wallMs");
    QTest::addColumn<qint64>("monotonicMs");
    QTest::addColumn<bool>("jump");
    QTest::newRow("clocks agree") << qint64(30000) << qint64(30000) << false;
    QTest::newRow("a late timer") << qint64(95000) << qint64(95000) << false;
    QTest::newRow("small drift") << qint64(31500) << qint64(30000) << false;
    QTest::newRow("exactly the threshold") << qint64(60000) << qint64(30000) << false;
    QTest::newRow("slept an hour") << qint64(3630000) << qint64(30000) << true;
    QTest::newRow("clock set back an hour") << qint64(-3570000) << qint64(30000) << false;
}

void TestWakeMonitor::clockJump()
{
    QFETCH(qint64, wallMs);
    QFETCH(qint64, monotonicMs);
    QFETCH(bool, jump);
    QCOMPARE(WakeMonitor::isClockJump(wallMs, monotonicMs), jump);
}

TSV_TEST_GUILESS_MAIN(TestWakeMonitor)
#include "tst_wakemonitor.moc"
