// The usage report against a real HTTP server with a signed-in account (its token in a Secret
// Service on a private bus), and its alerts on a fake notification server on the same bus.
#include <QDBusConnection>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

#include "FakeSecretService.h"
#include "PrivateBus.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "core/SettingsStorage.h"
#include "platform/SecretStore.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/VantrelReporter.h"

using TestKit::HttpReply;

namespace {

const QString NotifyPeer = QStringLiteral("fake-notifications");

class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList shown; // "summary|body"

public Q_SLOTS:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        shown << summary + QLatin1Char('|') + body;
        return uint(shown.size());
    }
};

QJsonObject bodyOf(const TestKit::HttpRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TestVantrelReporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        QVERIFY(m_secretService.registerOn(m_bus->address(), QStringLiteral("fake-secrets")));
        QVERIFY(m_bus->publish(NotifyPeer, QStringLiteral("org.freedesktop.Notifications"),
                               QStringLiteral("/org/freedesktop/Notifications"), &m_notifications));
    }

    void cleanupTestCase()
    {
        m_secretService.unregister();
        m_bus.reset();
    }

    void init()
    {
        TimeClock::setCurrent(&m_clock);
        m_notifications.shown.clear();
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_api = std::make_unique<TestKit::ScopedEnv>(ApiBaseUrl::EnvironmentVariable,
                                                     m_server->baseUrl().toString().toUtf8());
        m_settings = std::make_unique<SettingsStorage>();
        m_secrets = std::make_unique<SecretStore>();
        m_secrets->setTimeout(5000);
        m_account = std::make_unique<AccountManager>(m_settings.get(), m_secrets.get());
        QVERIFY(QTest::qWaitFor([&] { return m_account->isSessionLoaded(); }, 6000));
        m_store = std::make_unique<TimeTrackingManager>(m_account.get());
        m_reporter =
            std::make_unique<VantrelReporter>(m_account.get(), m_store.get(), m_settings.get());
    }

    void cleanup()
    {
        m_reporter.reset();
        bool done = false;
        m_secrets->remove(AccountManager::TokenKey, this, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 6000));
        m_store.reset();
        m_account.reset();
        m_secrets.reset();
        m_settings.reset();
        m_api.reset();
        m_server.reset();
        m_home.reset();
        TimeClock::setCurrent(nullptr);
    }

    void startsWithTheDeviceIdAndTimers()
    {
        m_reporter->start();
        const QString id = m_settings->get("vantrel_device_id").toString();
        QCOMPARE(id.size(), 36);
        QCOMPARE(id, id.toLower());
        QVERIFY(!id.startsWith('{'));
        QCOMPARE(m_reporter->reportTimer()->interval(), 300000);
        QVERIFY(m_reporter->reportTimer()->isActive());
        // Kept across starts.
        VantrelReporter again(m_account.get(), m_store.get(), m_settings.get());
        QCOMPARE(again.deviceId(), id);
    }

    void signedOutSendsNothing()
    {
        m_store->addSystemAppUsage("org.x", "X", ActivityKind::FocusedInput, 100, 200);
        m_reporter->reportNow();
        QTest::qWait(200);
        QCOMPARE(m_server->requests().size(), 0);
        QVERIFY(!m_settings->get("vantrel_report_watermark").isValid());
    }

    void reportBodyAndWatermark()
    {
        QVERIFY(signIn());
        m_server->route("POST", "/api/vantrel/report", HttpReply::json("{}"));
        const qint64 now = m_clock.wallSeconds();
        m_store->addSystemAppUsage("org.x", "X", ActivityKind::FocusedInput, now - 300, now - 200);
        m_store->onAppFocused("p1", "mail", "Mail");
        m_clock.advance(100);
        m_store->onItemUnfocused(); // ends at now + 100
        m_reporter->saveWatermark(now - 250);

        QSignalSpy reported(m_reporter.get(), &VantrelReporter::reported);
        m_reporter->reportNow();
        QVERIFY(reported.wait(5000));
        QCOMPARE(reported.first().first().toBool(), true);
        const TestKit::HttpRequest request = m_server->requests().last();
        QCOMPARE(request.path, QString("/api/vantrel/report"));
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        const QJsonObject body = bodyOf(request);
        QCOMPARE(body.value("platform").toString(), QString("linux"));
        QCOMPARE(body.value("deviceId").toString(), m_reporter->deviceId());
        QCOMPARE(body.value("tz").toInt(),
                 QDateTime::fromSecsSinceEpoch(m_clock.wallSeconds()).offsetFromUtc() / 60);
        const QJsonArray intervals = body.value("intervals").toArray();
        QCOMPARE(intervals.size(), 2);
        QCOMPARE(intervals[0]["platform"].toString(), QString("linux"));
        QCOMPARE(intervals[1]["platform"].toString(), QString("tessaravine"));
        QCOMPARE(intervals[1]["deviceId"].toString(), m_reporter->deviceId());
        QCOMPARE(m_reporter->loadWatermark(), now + 100);

        // The last record ends at the watermark: sent again; nothing new keeps the watermark.
        m_reporter->reportNow();
        QVERIFY(reported.wait(5000));
        QCOMPARE(bodyOf(m_server->requests().last()).value("intervals").toArray().size(), 1);
        QCOMPARE(m_reporter->loadWatermark(), now + 100);
    }

    void failedReplyKeepsTheWatermark_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>");
        QTest::newRow("JSON array") << 200 << QByteArray("[]");
        QTest::newRow("server error") << 500 << QByteArray("{}");
    }

    void failedReplyKeepsTheWatermark()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QVERIFY(signIn());
        m_server->route("POST", "/api/vantrel/report", HttpReply::json(reply, status));
        m_store->addSystemAppUsage("org.x", "X", ActivityKind::FocusedInput, 100, 200);
        QSignalSpy reported(m_reporter.get(), &VantrelReporter::reported);
        m_reporter->reportNow();
        QVERIFY(reported.wait(5000));
        QCOMPARE(reported.first().first().toBool(), false);
        QCOMPARE(m_reporter->loadWatermark(), qint64(0));
    }

    void alertsShownThenAcknowledged()
    {
        QVERIFY(signIn());
        m_server->route(
            "POST", "/api/vantrel/report",
            HttpReply::json(R"({"pending":[)"
                            R"({"_id":"a1","kind":"reached","displayName":"Social"},)"
                            R"({"kind":"near","displayName":"Social","percent":80},)"
                            R"({"_id":"a3","kind":"near","displayName":"<b>Games</b>"}]})"));
        m_server->route("POST", "/api/vantrel/alerts/ack", HttpReply::json("{}"));
        m_reporter->reportNow();
        QVERIFY(m_server->waitForRequests(2));
        const TestKit::HttpRequest ack = m_server->requests().last();
        QCOMPARE(ack.path, QString("/api/vantrel/alerts/ack"));
        QCOMPARE(ack.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(bodyOf(ack).value("ids").toArray(), QJsonArray({"a1", "a3"}));
        QTRY_COMPARE(m_notifications.shown.size(), 3);
        QCOMPARE(
            m_notifications.shown,
            QStringList({"Tessaravine Vantrel|Social limit reached",
                         "Tessaravine Vantrel|Social approaching limit (80%)",
                         "Tessaravine Vantrel|&lt;b&gt;Games&lt;/b&gt; approaching limit (0%)"}));
    }

    void noIdsNoAck()
    {
        QVERIFY(signIn());
        m_server->route("POST", "/api/vantrel/report",
                        HttpReply::json(R"({"pending":[{"kind":"reached","displayName":"X"}]})"));
        QSignalSpy reported(m_reporter.get(), &VantrelReporter::reported);
        m_reporter->reportNow();
        QVERIFY(reported.wait(5000));
        QTRY_COMPARE(m_notifications.shown.size(), 1);
        QTest::qWait(200);
        QCOMPARE(m_server->requests().size(), 1); // the report alone
    }

private:
    bool signIn()
    {
        m_server->route("POST", "/api/auth/verify-otp",
                        HttpReply::json(R"({"sessionToken":"tok-1","isNew":false,)"
                                        R"("account":{"email":"me@example.com","profiles":[]}})"));
        QSignalSpy success(m_account.get(), &AccountManager::loginSuccess);
        m_account->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
        const bool ok = success.wait(5000) && m_account->isLoggedIn();
        // The sign-in's own time sync is not part of these checks.
        QTest::qWait(100);
        m_server->clearRequests();
        m_server->route("POST", "/api/auth/verify-otp", HttpReply::json("{}"));
        return ok;
    }

    ManualClock m_clock{1700000000, 5000000};
    std::unique_ptr<PrivateBus> m_bus;
    FakeSecretService m_secretService;
    FakeNotifications m_notifications;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<TestKit::ScopedEnv> m_api;
    std::unique_ptr<SettingsStorage> m_settings;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<AccountManager> m_account;
    std::unique_ptr<TimeTrackingManager> m_store;
    std::unique_ptr<VantrelReporter> m_reporter;
};

QTEST_MAIN(TestVantrelReporter)
#include "tst_vantrelreporter.moc"
