#include "platform/SystemNotify.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QVariantMap>

#include <memory>

#include "PrivateBus.h"
#include "TestKit.h"

namespace {

const QString PeerName = QStringLiteral("fake-notifications");

// A desktop notification server: records every Notify call; a silent one never answers.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString appName;
        QString summary;
        QString body;
        QVariantMap hints;
        int expireTimeout = 0;
    };
    QList<Call> calls;
    bool silent = false;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(appIcon)
        Q_UNUSED(actions)
        calls.append({appName, summary, body, hints, expireTimeout});
        if (silent) {
            setDelayedReply(true); // and never send it
        }
        return uint(calls.size());
    }
};

} // namespace

class TestSystemNotify : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void reachesNotificationServer_data();
    void reachesNotificationServer();
    void fallsBackToNotifySendWithoutService();
    void silentServiceFallsBackAfterTheLimit();

private:
    bool registerServer();

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<TestKit::StandIn> m_notifySend;
    std::unique_ptr<FakeNotifications> m_server;
};

void TestSystemNotify::initTestCase()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());

    const QString bin = m_home->filePath(QStringLiteral("bin"));
    m_notifySend = std::make_unique<TestKit::StandIn>(bin, QStringLiteral("notify-send"));
    QVERIFY(m_notifySend->isValid());
    TestKit::StandIn::prependToPath(bin);
}

void TestSystemNotify::init()
{
    m_notifySend->clearCalls();
    m_server = std::make_unique<FakeNotifications>();
}

void TestSystemNotify::cleanup()
{
    QDBusConnection peer(PeerName);
    if (peer.isConnected()) {
        peer.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        peer.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(PeerName);
    }
    m_server.reset();
}

void TestSystemNotify::cleanupTestCase()
{
    m_bus.reset();
}

bool TestSystemNotify::registerServer()
{
    return m_bus->publish(PeerName, QStringLiteral("org.freedesktop.Notifications"),
                          QStringLiteral("/org/freedesktop/Notifications"), m_server.get());
}

void TestSystemNotify::reachesNotificationServer_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("body");
    QTest::newRow("plain") << QStringLiteral("Weekly review 10:00") << QStringLiteral("In 5 min")
                           << QStringLiteral("In 5 min");
    // Texts travel as D-Bus strings: nothing is cut on the way.
    QTest::newRow("quotes and backslashes")
        << QStringLiteral("Say \"hi\" to O'Neil \\ team") << QStringLiteral("C:\\path \"x\"")
        << QStringLiteral("C:\\path \"x\"");
    // The body is read as markup by the server: its three markup characters go escaped, once.
    QTest::newRow("dash, markup, line break")
        << QStringLiteral("-t 0 <b>bold</b>") << QStringLiteral("line 1\nline 2 & more")
        << QStringLiteral("line 1\nline 2 &amp; more");
    QTest::newRow("markup in the body")
        << QStringLiteral("Tessaravine Vantrel") << QStringLiteral("<b>Social</b> &amp; limit")
        << QStringLiteral("&lt;b&gt;Social&lt;/b&gt; &amp;amp; limit");
    QTest::newRow("unicode and empty message")
        << QStringLiteral("Caf\u00e9 \u2014 \U0001F600") << QString() << QString();
}

void TestSystemNotify::reachesNotificationServer()
{
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, body);
    QVERIFY(registerServer());

    SystemNotify::show(title, message);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->calls.size(), 1, 5000);
    const FakeNotifications::Call call = m_server->calls.constFirst();
    QCOMPARE(call.appName, QStringLiteral("Tessaravine"));
    QCOMPARE(call.summary, title);
    QCOMPARE(call.body, body);
    QCOMPARE(call.hints.value(QStringLiteral("sound-name")).toString(),
             QStringLiteral("message-new-instant"));
    QCOMPARE(call.expireTimeout, -1);

    // The server answered, so no second notification comes from the fallback.
    QTest::qWait(300);
    QCOMPARE(m_notifySend->calls().size(), 0);
}

void TestSystemNotify::fallsBackToNotifySendWithoutService()
{
    const QString title = QStringLiteral("-u critical");
    const QString message = QStringLiteral("Time's up \"now\"");
    QElapsedTimer clock;
    clock.start();
    SystemNotify::show(title, message);
    QVERIFY(clock.elapsed() < 1000);

    QVERIFY(m_notifySend->waitForCalls(1, 5000));
    const QStringList args = m_notifySend->calls().constFirst().args;
    // Title and message are separate arguments after "--", never options.
    QCOMPARE(args.mid(args.size() - 3), (QStringList{QStringLiteral("--"), title, message}));
    QVERIFY(args.contains(QStringLiteral("--app-name=Tessaravine")));
    QVERIFY(args.contains(QStringLiteral("--hint=string:sound-name:message-new-instant")));
}

void TestSystemNotify::silentServiceFallsBackAfterTheLimit()
{
    m_server->silent = true;
    QVERIFY(registerServer());

    QElapsedTimer clock;
    clock.start();
    SystemNotify::show(QStringLiteral("Stand-up"), QStringLiteral("Now"));
    QVERIFY(clock.elapsed() < 1000);

    QTRY_COMPARE_WITH_TIMEOUT(m_server->calls.size(), 1, 5000);
    QVERIFY(m_notifySend->waitForCalls(1, SystemNotify::ReplyTimeoutMs + 5000));
    QCOMPARE(m_notifySend->calls().constFirst().args.constLast(), QStringLiteral("Now"));
}

TSV_TEST_GUILESS_MAIN(TestSystemNotify)
#include "tst_systemnotify.moc"
