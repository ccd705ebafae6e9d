#include "bridge/TwRelayClient.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>

#include "BridgeFixture.h"
#include "FakeRelay.h"
#include "bridge/TwIntervals.h"

using BridgeFixture::logWith;
using TestKit::FakeRelay;
using TestKit::RelayFrame;

namespace {
const QString Token = QStringLiteral("relay-secret-token-4711");

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

// The relay client against a real relay on 127.0.0.1: which addresses it opens, authentication,
// reconnection, keepalive, and what it makes of bad frames.
class TestTwRelayClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void addresses_data();
    void addresses();
    void refusedAddressReachesNoListener();
    void certificateErrorsAreNotIgnored_data();
    void certificateErrorsAreNotIgnored();
    void authenticatesAndReRegistersRenamedChannel();
    void rejectionIsFinal_data();
    void rejectionIsFinal();
    void unansweredAuthHitsTheLimit();
    void delaySequences();
    void reconnectsAfterThreeThenFourAndAHalfSeconds();
    void silentRelayHitsThePongLimit();
    void badFrames_data();
    void badFrames();
    void oversizedFrameClosesTheConnection();
    void stop_data();
    void stop();
    void telemetryGoesOnlyBelowTheApiBase();

private:
    TestKit::TempHome *m_home = nullptr;
};

void TestTwRelayClient::initTestCase()
{
    BridgeFixture::captureLog();
    m_home = new TestKit::TempHome;
}

void TestTwRelayClient::init()
{
    TwIntervals &intervals = TwIntervals::current();
    intervals = TwIntervals();
    intervals.reconnectInitialMs = 100;
    BridgeFixture::clearLog();
}

void TestTwRelayClient::cleanupTestCase()
{
    QCOMPARE(BridgeFixture::leakedIn({Token}), QString());
    delete m_home;
}

void TestTwRelayClient::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("rewritten");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https becomes wss") << "https://relay.example/r"
                                       << "wss://relay.example/r" << true;
    QTest::newRow("wss as it is") << "wss://relay.example"
                                  << "wss://relay.example" << true;
    QTest::newRow("http to loopback") << "http://127.0.0.1:9000"
                                      << "ws://127.0.0.1:9000" << true;
    QTest::newRow("ws to localhost") << "ws://localhost:9000"
                                     << "ws://localhost:9000" << true;
    QTest::newRow("ws to ::1") << "ws://[::1]:9000"
                               << "ws://[::1]:9000" << true;
    QTest::newRow("http elsewhere") << "http://relay.example"
                                    << "ws://relay.example" << false;
    QTest::newRow("ws to 127.0.0.2") << "ws://127.0.0.2:9000"
                                     << "ws://127.0.0.2:9000" << false;
    QTest::newRow("capital scheme unchanged") << "HTTPS://relay.example"
                                              << "HTTPS://relay.example" << false;
    QTest::newRow("user info") << "https://me:pw@relay.example"
                               << "wss://me:pw@relay.example" << false;
    QTest::newRow("other scheme") << "ftp://relay.example"
                                  << "ftp://relay.example" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TestTwRelayClient::addresses()
{
    QFETCH(QString, address);
    QFETCH(QString, rewritten);
    QFETCH(bool, opened);
    TwRelayClient client(address, Token);
    QCOMPARE(client.relayUrl(), rewritten);
    QCOMPARE(client.addressProblem().isEmpty(), opened);
    if (!opened)
        QVERIFY(!logWith(QStringLiteral("[TwRelay] Relay address refused")).isEmpty());
    QCOMPARE(TwRelayClient::telemetryAddress(
                 QStringLiteral("wss://me:pw@relay.example:8443/r?token=abc#frag")),
             QStringLiteral("wss://relay.example:8443/r"));
}

void TestTwRelayClient::refusedAddressReachesNoListener()
{
    // Listens on every IPv4 address, 127.0.0.2 included.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::AnyIPv4));
    TwRelayClient client(QStringLiteral("ws://127.0.0.2:%1").arg(listener.serverPort()), Token);
    QSignalSpy disconnected(&client, &TwRelayClient::disconnected);
    client.connectToRelay();
    QTest::qWait(600);
    QVERIFY(!listener.hasPendingConnections());
    QVERIFY(logWith(QStringLiteral("[TwRelay] Connecting to")).isEmpty());
    QCOMPARE(disconnected.count(), 0);
}

void TestTwRelayClient::certificateErrorsAreNotIgnored_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("opens");
    // The relay's certificate names 127.0.0.1 only.
    QTest::newRow("the certificate's address") << "127.0.0.1" << true;
    QTest::newRow("another name for it") << "localhost" << false;
}

void TestTwRelayClient::certificateErrorsAreNotIgnored()
{
    QFETCH(QString, host);
    QFETCH(bool, opens);
    FakeRelay relay;
    QVERIFY(relay.listenTls());
    TwRelayClient client(QStringLiteral("https://%1:%2").arg(host).arg(relay.port()), Token);
    QSignalSpy connected(&client, &TwRelayClient::connected);
    QSignalSpy disconnected(&client, &TwRelayClient::disconnected);
    client.connectToRelay();
    if (opens) {
        QVERIFY(connected.wait());
    } else {
        QVERIFY(disconnected.wait());
        QVERIFY(!logWith(QStringLiteral("[TwRelay] TLS error:")).isEmpty());
        QCOMPARE(relay.frames().size(), 0);
        QCOMPARE(connected.count(), 0);
    }
    client.stop();
}

void TestTwRelayClient::authenticatesAndReRegistersRenamedChannel()
{
    FakeRelay relay;
    QVERIFY(relay.listen());
    relay.setExpectedToken(Token);
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy connected(&client, &TwRelayClient::connected);
    QSignalSpy received(&client, &TwRelayClient::messageReceived);
    client.connectToRelay();
    QVERIFY(connected.wait());
    QVERIFY(client.isConnected());

    const RelayFrame auth = relay.frames().first();
    QCOMPARE(auth.message, object(R"({"type":"auth","token":"relay-secret-token-4711",)"
                                  R"("clientType":"bot"})"));

    client.registerChannel(QStringLiteral("sdk-1"), QStringLiteral("project"),
                           QStringLiteral("running"));
    QVERIFY(relay.waitForFrames(QStringLiteral("register_channel"), 1));
    const int bot = relay.channelOwner(QStringLiteral("sdk-1"));
    relay.sendTo(bot, object(R"({"type":"channel_update","channel":"sdk-2","name":"other"})"));
    relay.sendTo(bot, object(R"({"type":"channel_update","channel":"sdk-1","name":"renamed"})"));
    QTRY_COMPARE(received.count(), 2);

    relay.clearFrames();
    relay.dropConnections();
    QVERIFY(connected.wait());
    QVERIFY(relay.waitForFrames(QStringLiteral("register_channel"), 1));
    const QList<RelayFrame> frames = relay.frames();
    QCOMPARE(frames.at(0).type(), QStringLiteral("auth"));
    QCOMPARE(frames.at(1).message,
             object(R"({"type":"register_channel","channel":"sdk-1","name":"renamed",)"
                    R"("agentStatus":"running"})"));
    QVERIFY(!logWith(QStringLiteral("[TwRelay] Re-registered channel: sdk-1")).isEmpty());
}

void TestTwRelayClient::rejectionIsFinal_data()
{
    QTest::addColumn<QByteArray>("answer"); // empty: the relay rejects with its text
    QTest::addColumn<QString>("error");
    QTest::newRow("rejected with a text") << QByteArray() << "Invalid token";
    QTest::newRow("no success member") << QByteArray(R"({"type":"auth_result"})") << "";
    QTest::newRow("success not true")
        << QByteArray(R"({"type":"auth_result","success":"yes","error":"odd"})") << "odd";
}

void TestTwRelayClient::rejectionIsFinal()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    FakeRelay relay;
    QVERIFY(relay.listen());
    relay.setAuthMode(answer.isEmpty() ? FakeRelay::AuthMode::Reject : FakeRelay::AuthMode::Ignore);
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy failed(&client, &TwRelayClient::authFailed);
    QSignalSpy received(&client, &TwRelayClient::messageReceived);
    QSignalSpy disconnected(&client, &TwRelayClient::disconnected);
    client.connectToRelay();
    QVERIFY(relay.waitForFrames(QStringLiteral("auth"), 1));
    if (!answer.isEmpty())
        relay.sendTextTo(relay.frames().first().connection, QString::fromUtf8(answer));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().first().toString(), error);
    QTRY_COMPARE(disconnected.count(), 1);
    QTest::qWait(500); // several reconnection delays
    QCOMPARE(relay.acceptedConnections(), 1);
    QCOMPARE(received.count(), 0);
    QVERIFY(!client.isConnected());
}

void TestTwRelayClient::unansweredAuthHitsTheLimit()
{
    TwIntervals::current().authTimeoutMs = 300;
    TwIntervals::current().reconnectInitialMs = 200;
    FakeRelay relay;
    QVERIFY(relay.listen());
    relay.setAuthMode(FakeRelay::AuthMode::Ignore);
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy disconnected(&client, &TwRelayClient::disconnected);
    client.connectToRelay();
    QVERIFY(disconnected.wait(2000));
    QVERIFY(!logWith(QStringLiteral("Not authenticated within 300 ms")).isEmpty());
    QCOMPARE(client.reconnectDelay(), 300);
    // Each connection opens, which would reset the delay; one that never authenticates keeps
    // it growing all the same.
    QVERIFY(disconnected.wait(3000));
    QCOMPARE(relay.acceptedConnections(), 2);
    QCOMPARE(client.reconnectDelay(), 450);
    client.stop();
}

void TestTwRelayClient::delaySequences()
{
    QList<int> reconnect{3000};
    for (int i = 0; i < 7; ++i)
        reconnect << TwDelays::nextReconnectDelay(reconnect.last());
    QCOMPARE(reconnect, QList<int>({3000, 4500, 6750, 10125, 15187, 22780, 30000, 30000}));

    QList<int> restart;
    for (int n = 0; n < 6; ++n)
        restart << TwDelays::restartDelay(n);
    QCOMPARE(restart, QList<int>({2000, 4000, 8000, 16000, 30000, 30000}));
    QCOMPARE(TwDelays::restartDelay(40), 30000);
}

void TestTwRelayClient::reconnectsAfterThreeThenFourAndAHalfSeconds()
{
    TwIntervals::current() = TwIntervals();
    FakeRelay relay;
    QVERIFY(relay.listen());
    relay.stopListening();
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy connected(&client, &TwRelayClient::connected);
    client.connectToRelay();
    QVERIFY(BridgeFixture::waitForLog(QStringLiteral("Reconnecting in 4s..."), 1, 9000));
    QVERIFY(relay.resumeListening());
    QVERIFY(connected.wait(9000));
    const QList<BridgeFixture::LogLine> attempts = logWith(QStringLiteral("[TwRelay] Connecting"));
    QCOMPARE(attempts.size(), 3);
    const qint64 first = attempts.at(1).timeMs - attempts.at(0).timeMs;
    const qint64 second = attempts.at(2).timeMs - attempts.at(1).timeMs;
    QVERIFY2(qAbs(first - 3000) < 400, qPrintable(QString::number(first)));
    QVERIFY2(qAbs(second - 4500) < 400, qPrintable(QString::number(second)));
    QCOMPARE(logWith(QStringLiteral("Reconnecting in 3s...")).size(), 1);
    QCOMPARE(client.reconnectDelay(), 3000); // back to the start once a connection opened
}

void TestTwRelayClient::silentRelayHitsThePongLimit()
{
    TwIntervals::current().pingMs = 200;
    TwIntervals::current().pongTimeoutMs = 300;
    FakeRelay relay;
    QVERIFY(relay.listenSilent());
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy connected(&client, &TwRelayClient::connected);
    QSignalSpy disconnected(&client, &TwRelayClient::disconnected);
    client.connectToRelay();
    QVERIFY(connected.wait());
    QVERIFY(disconnected.wait(3000));
    QVERIFY(!logWith(QStringLiteral("[TwRelay] Pong timeout — forcing reconnect")).isEmpty());
    QTRY_VERIFY(relay.acceptedConnections() >= 2);
    QTRY_VERIFY(connected.count() >= 2);
    client.stop();
}

void TestTwRelayClient::badFrames_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not JSON") << "hello";
    QTest::newRow("array") << "[1,2,3]";
    QTest::newRow("string") << "\"text\"";
    QTest::newRow("cut short") << "{\"type\":\"term_input\"";
}

void TestTwRelayClient::badFrames()
{
    QFETCH(QString, text);
    FakeRelay relay;
    QVERIFY(relay.listen());
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy connected(&client, &TwRelayClient::connected);
    QSignalSpy received(&client, &TwRelayClient::messageReceived);
    client.connectToRelay();
    QVERIFY(connected.wait());
    const int bot = relay.connections(QStringLiteral("bot")).first();
    relay.sendTextTo(bot, text);
    relay.sendTextTo(bot, QStringLiteral(R"({"type":"history_sync"})"));
    QVERIFY(received.wait());
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toJsonObject().value("type").toString(),
             QStringLiteral("history_sync"));
    QCOMPARE(logWith(QStringLiteral("[TwRelay] Invalid JSON from relay")).size(), 1);
    QVERIFY(client.isConnected());
}

void TestTwRelayClient::oversizedFrameClosesTheConnection()
{
    FakeRelay relay;
    QVERIFY(relay.listen());
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy connected(&client, &TwRelayClient::connected);
    QSignalSpy disconnected(&client, &TwRelayClient::disconnected);
    QSignalSpy received(&client, &TwRelayClient::messageReceived);
    client.connectToRelay();
    QVERIFY(connected.wait());
    const QString big = QStringLiteral(R"({"type":"history_sync","pad":")") +
                        QString(int(TwRelayClient::MaxIncomingMessageBytes), QLatin1Char('x')) +
                        QStringLiteral("\"}");
    relay.sendTextTo(relay.connections(QStringLiteral("bot")).first(), big);
    QVERIFY(disconnected.wait());
    QVERIFY(connected.wait()); // and it comes back
    QCOMPARE(received.count(), 0);
    client.stop();
}

void TestTwRelayClient::stop_data()
{
    QTest::addColumn<bool>("authenticated");
    QTest::newRow("while waiting to reconnect") << false;
    QTest::newRow("while authenticated") << true;
}

void TestTwRelayClient::stop()
{
    QFETCH(bool, authenticated);
    TwIntervals::current().reconnectInitialMs = 300;
    FakeRelay relay;
    QVERIFY(relay.listen());
    if (!authenticated)
        relay.stopListening();
    TwRelayClient client(relay.url().toString(), Token);
    QSignalSpy connected(&client, &TwRelayClient::connected);
    QSignalSpy disconnected(&client, &TwRelayClient::disconnected);
    client.connectToRelay();
    if (authenticated) {
        QVERIFY(connected.wait());
    } else {
        QVERIFY(disconnected.wait());
        QVERIFY(relay.resumeListening());
    }
    const int disconnections = disconnected.count();
    client.stop();
    QTRY_COMPARE(relay.openConnections(), 0);
    QTest::qWait(700);
    QCOMPARE(disconnected.count(), disconnections);
    QCOMPARE(relay.acceptedConnections(), authenticated ? 1 : 0);
    QVERIFY(!client.isConnected());
}

void TestTwRelayClient::telemetryGoesOnlyBelowTheApiBase()
{
    TestKit::FakeHttpServer server;
    QVERIFY(server.listen());
    server.route("POST", "/api/telemetry/event", TestKit::HttpReply::json("{}"));
    {
        TestKit::ScopedEnv noBase("TSV_API_BASE_URL", std::nullopt);
        TwRelayClient::reportTelemetryEvent(QStringLiteral("relay_auth_failed"), {});
        QVERIFY(!server.waitForRequests(1, 500));
        QVERIFY(!logWith(QStringLiteral("Telemetry event relay_auth_failed not sent")).isEmpty());
    }
    TestKit::ScopedEnv base("TSV_API_BASE_URL", server.baseUrl().toString().toUtf8());
    TwRelayClient::reportTelemetryEvent(QStringLiteral("claude_cli_not_found"),
                                        {{QStringLiteral("searchedPaths"), QJsonArray()}},
                                        QStringLiteral("a@b.c"));
    QVERIFY(server.waitForRequests(1));
    const TestKit::HttpRequest request = server.requests().first();
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    QVERIFY(request.header("authorization").isEmpty());
    QCOMPARE(QJsonDocument::fromJson(request.body).object(),
             object(R"({"source":"desktop","event":"claude_cli_not_found",)"
                    R"("data":{"searchedPaths":[]},"email":"a@b.c"})"));
}

TSV_TEST_GUILESS_MAIN(TestTwRelayClient)
#include "tst_twrelayclient.moc"
