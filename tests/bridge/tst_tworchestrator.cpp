#include "bridge/TwOrchestrator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

#include <csignal>
#include <sys/wait.h>

#include "BridgeFixture.h"
#include "ClaudeTerminal.h"
#include "FakeRelay.h"
#include "RelayPeer.h"
#include "bridge/TwIntervals.h"
#include "bridge/TwRelayClient.h"
#include "core/HeldSecrets.h"

using BridgeFixture::logWith;
using TestKit::ClaudeTerminal;
using TestKit::FakeRelay;
using TestKit::RelayFrame;
using TestKit::RelayPeer;

namespace {
const QString Token = QStringLiteral("relay-secret-token-4711");
const QString ApiKey = QStringLiteral("sk-ant-secret-key-0815");
const QString Channel = QStringLiteral("sdk-m1x2");

struct Options
{
    QString model;
    QString effort;
    QString apiKey;
    bool skipPermissions = false;
    bool resume = false;
    QString workingDir;
    QString channel = Channel;
    QString relayUrl; // the relay's own when empty
};

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// True once nothing, not even a zombie, is left of the process.
bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QByteArray hexOf(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes)
        out += QByteArray(1, c).toHex() + ' ';
    return out;
}
} // namespace

// Sessions with the bash stand-in Claude Code on real pseudo-terminals and a real relay: the
// child's arguments, environment and descriptors, its exits and restarts, the relay messages
// that drive the terminal, buffering while the relay is away, and the saved session.
class TestTwOrchestrator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void childArgumentsAndEnvironment_data();
    void childArgumentsAndEnvironment();
    void relayMessages_data();
    void relayMessages();
    void removedChannelEndsTheSession();
    void exits_data();
    void exits();
    void realTimeExitAndRestart();
    void sixCrashesReachTheCap();
    void stopDuringPendingRestart();
    void termIgnoringChildIsKilled();
    void outputWhileRelayIsDown();
    void idleSessionRegistersIdleAndRespawnsOnPrompt();
    void promptDuringPendingRestartIsTypedAfterRespawn();
    void rejectedTokenReportsOnceAndStops();
    void refusalQuotingSecretsIsCleansed();
    void missingProgram();
    void programLookup_data();
    void programLookup();
    void readsPauseWhileTheRelayLags();
    void bulkOutputIsCoalescedInOrder();
    void inputWaitsWhileTheProgramDoesNotRead_data();
    void inputWaitsWhileTheProgramDoesNotRead();
    void resumeIds_data();
    void resumeIds();
    void savedSessionFile();

private:
    std::unique_ptr<TwOrchestrator> session(const Options &options = {});
    void plantSession(const QString &channel, const QByteArray &content);

    TestKit::TempHome *m_home = nullptr;
    ClaudeTerminal *m_claude = nullptr;
    FakeRelay *m_relay = nullptr;
    TestKit::FakeHttpServer *m_api = nullptr;
    TestKit::ScopedEnv *m_apiEnv = nullptr;
    std::unique_ptr<TwOrchestrator> m_shared; // relayMessages' one session
    RelayPeer *m_sharedPeer = nullptr;
};

void TestTwOrchestrator::initTestCase()
{
    BridgeFixture::captureLog();
    // HOME first: the session constants are built once, on first use.
    m_home = new TestKit::TempHome;
    QVERIFY(m_home->isValid());
    m_claude = new ClaudeTerminal(m_home->path());
    QVERIFY(m_claude->isValid());
    QCOMPARE(TwOrchConst::claudeCliSearchPaths().first(), m_claude->path());
    m_api = new TestKit::FakeHttpServer;
    QVERIFY(m_api->listen());
    m_api->route("POST", "/api/telemetry/event", TestKit::HttpReply::json("{}"));
    m_apiEnv = new TestKit::ScopedEnv("TSV_API_BASE_URL", m_api->baseUrl().toString().toUtf8());
}

void TestTwOrchestrator::init()
{
    TwIntervals &intervals = TwIntervals::current();
    intervals = TwIntervals();
    intervals.reconnectInitialMs = 100;
    intervals.restartBaseMs = 100;
    intervals.restartMaxMs = 400;
    intervals.minRunForRestartMs = 1000;
    m_claude->setBehaviour({});
    QFile::setPermissions(m_claude->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_relay = new FakeRelay;
    QVERIFY(m_relay->listen());
    m_api->clearRequests();
    BridgeFixture::clearLog();
}

void TestTwOrchestrator::cleanup()
{
    delete m_relay;
    m_relay = nullptr;
}

void TestTwOrchestrator::cleanupTestCase()
{
    delete m_sharedPeer;
    m_shared.reset();
    QCOMPARE(BridgeFixture::leakedIn({Token, ApiKey}), QString());
    delete m_apiEnv;
    delete m_api;
    delete m_claude;
    delete m_home;
}

std::unique_ptr<TwOrchestrator> TestTwOrchestrator::session(const Options &o)
{
    return std::make_unique<TwOrchestrator>(
        o.relayUrl.isEmpty() ? m_relay->url().toString() : o.relayUrl, Token, o.channel,
        QStringLiteral("project"), o.workingDir, o.model, o.effort, o.apiKey, o.skipPermissions,
        o.resume);
}

void TestTwOrchestrator::plantSession(const QString &channel, const QByteArray &content)
{
    QVERIFY(TestKit::writeFile(TwOrchConst::sessionDirBase() + "/" + channel + ".json", content));
}

void TestTwOrchestrator::childArgumentsAndEnvironment_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("effort");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("defaults") << ""
                              << "" << false << ""
                              << QStringList{"--model", "claude-opus-4-7", "--permission-mode",
                                             "default"};
    QTest::newRow("effort and skip") << "claude-sonnet-4-5"
                                     << "high" << true << ApiKey
                                     << QStringList{"--model", "claude-sonnet-4-5", "--effort",
                                                    "high", "--dangerously-skip-permissions"};
    QTest::newRow("model, no effort")
        << "claude-haiku-4-5"
        << "" << false << ApiKey
        << QStringList{"--model", "claude-haiku-4-5", "--permission-mode", "default"};
}

void TestTwOrchestrator::childArgumentsAndEnvironment()
{
    QFETCH(QString, model);
    QFETCH(QString, effort);
    QFETCH(bool, skip);
    QFETCH(QString, apiKey);
    QFETCH(QStringList, arguments);

    TestKit::ScopedEnv nested("CLAUDECODE", QByteArray("1"));
    TestKit::ScopedEnv term("TERM", QByteArray("dumb"));
    const QString folder = m_home->filePath(QStringLiteral("project"));
    QVERIFY(QDir().mkpath(folder));
    const int before = int(m_claude->runs().size());
    Options options;
    options.model = model;
    options.effort = effort;
    options.skipPermissions = skip;
    options.apiKey = apiKey;
    options.workingDir = folder;
    auto orch = session(options);
    QSignalSpy started(orch.get(), &TwOrchestrator::started);
    orch->start();
    QCOMPARE(started.count(), 1);
    QVERIFY(orch->isRunning());
    QVERIFY(m_claude->waitForRuns(before + 1));
    const ClaudeTerminal::Run run = m_claude->runs().last();

    QCOMPARE(run.argv, QStringList{m_claude->path()} + arguments);
    QCOMPARE(run.env.value("TERM"), QStringLiteral("xterm-256color"));
    QCOMPARE(run.env.value("COLORTERM"), QStringLiteral("truecolor"));
    QVERIFY(!run.env.contains("CLAUDECODE"));
    QCOMPARE(run.env.value("ANTHROPIC_API_KEY"), apiKey);
    QCOMPARE(run.cwd, folder);
    QCOMPARE(run.sizes.value(0), QStringLiteral("40 120"));
    // The relay listener and the test's own sockets exist in this process; none reached the
    // child, nor any other descriptor above the three of its terminal (bash keeps its script on
    // 255).
    QVERIFY(!run.fds.isEmpty());
    for (auto it = run.fds.cbegin(); it != run.fds.cend(); ++it) {
        QVERIFY2(!it.value().startsWith("socket:"), qPrintable(it.value()));
        QVERIFY2(it.key() <= 2 || it.key() == 255, qPrintable(QString::number(it.key())));
    }
    orch->stop();
    QVERIFY(processGone(run.pid));
}

void TestTwOrchestrator::relayMessages_data()
{
    QTest::addColumn<QByteArray>("message"); // %1 is the session's channel
    QTest::addColumn<QByteArray>("typed");   // the bytes the program must read
    QTest::addColumn<QString>("size");       // the `stty size` it must see, when set

    QTest::newRow("input") << QByteArray(
                                  R"({"type":"term_input","channel":"%1","data":"w6nigqzwn5iA"})")
                           << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80") << QString();
    QTest::newRow("input for another channel")
        << QByteArray(R"({"type":"term_input","channel":"sdk-other","data":"enp6"})")
        << QByteArray() << QString();
    QTest::newRow("input without channel")
        << QByteArray(R"({"type":"term_input","data":"enp6"})") << QByteArray() << QString();
    QTest::newRow("resize") << QByteArray(
                                   R"({"type":"term_resize","channel":"%1","cols":100,"rows":30})")
                            << QByteArray() << "30 100";
    QTest::newRow("resize with cols 0")
        << QByteArray(R"({"type":"term_resize","channel":"%1","cols":0,"rows":20})") << QByteArray()
        << QString();
    QTest::newRow("interrupt") << QByteArray(R"({"type":"interrupt_request","channel":"%1"})")
                               << QByteArray("\x03") << QString();
    QTest::newRow("prompt") << QByteArray(R"({"type":"user_prompt","channel":"%1","text":"hi"})")
                            << QByteArray("hi\r") << QString();
    QTest::newRow("empty prompt") << QByteArray(
                                         R"({"type":"user_prompt","channel":"%1","text":""})")
                                  << QByteArray("\r") << QString();
    QTest::newRow("idle status does nothing")
        << QByteArray(R"({"type":"channel_update","channel":"%1","agentStatus":"idle"})")
        << QByteArray() << QString();
}

void TestTwOrchestrator::relayMessages()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, typed);
    QFETCH(QString, size);

    // One session and one phone for every row, on a relay of their own.
    static FakeRelay *relay = nullptr;
    if (!m_shared) {
        relay = new FakeRelay(this);
        QVERIFY(relay->listen());
        Options options;
        options.channel = QStringLiteral("sdk-shared");
        options.relayUrl = relay->url().toString();
        m_shared = session(options);
        m_sharedPeer = new RelayPeer;
        QVERIFY(m_sharedPeer->connectAndAuthenticate(relay->url(), Token));
        m_shared->start();
        QVERIFY(relay->waitForFrames(QStringLiteral("register_channel"), 1));
        QVERIFY(
            m_sharedPeer->waitForTerminal(QStringLiteral("sdk-shared"), ClaudeTerminal::Banner));
        const QList<RelayFrame> frames = relay->frames();
        const QList<RelayFrame> fromBot = relay->frames(QStringLiteral("auth")).mid(1);
        QCOMPARE(fromBot.size(), 1);
        QCOMPARE(fromBot.first().message,
                 object(R"({"type":"auth","token":"relay-secret-token-4711","clientType":"bot"})"));
        QCOMPARE(relay->frames(QStringLiteral("register_channel")).first().message,
                 object(R"({"type":"register_channel","channel":"sdk-shared","name":"project",)"
                        R"("agentStatus":"running"})"));
        QCOMPARE(relay->frames(QStringLiteral("term_data")).first().clientType,
                 QStringLiteral("bot"));
    }
    const int run = int(m_claude->runs().size()) - 1;
    const int offset = int(m_claude->runs().last().inputHex.size());
    const int sizes = int(m_claude->runs().last().sizes.size());

    m_sharedPeer->send(object(QString::fromUtf8(message).arg("sdk-shared").toUtf8()));
    // A marker after the message: once it arrived, everything before it has too.
    m_sharedPeer->sendInput(QStringLiteral("sdk-shared"), "~");
    QVERIFY(m_claude->waitForInput(run, "7e "));
    QTRY_VERIFY(m_claude->runs().last().inputHex.mid(offset).endsWith("7e "));
    QCOMPARE(m_claude->runs().last().inputHex.mid(offset), hexOf(typed) + "7e ");
    if (!size.isEmpty())
        QVERIFY(m_claude->waitForSize(run, size));
    else
        QCOMPARE(m_claude->runs().last().sizes.size(), sizes);
    QVERIFY(m_shared->isRunning());
}

void TestTwOrchestrator::removedChannelEndsTheSession()
{
    auto orch = session();
    QSignalSpy ended(orch.get(), &TwOrchestrator::ended);
    orch->start();
    QVERIFY(m_relay->waitForFrames(QStringLiteral("register_channel"), 1));
    const qint64 pid = orch->childPid();
    m_relay->removeChannel(Channel);
    QVERIFY(ended.wait());
    QCOMPARE(ended.first().first().toInt(), 0);
    QVERIFY(processGone(pid));
    QTest::qWait(300);
    QVERIFY(!orch->isRestartPending());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_relay->openConnections(), 1); // the relay connection stays
}

void TestTwOrchestrator::exits_data()
{
    QTest::addColumn<int>("exitAfterMs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("termSelfAfterMs");
    QTest::addColumn<int>("ended"); // -1: restarted instead

    // Times against a restart threshold of 1000 ms.
    QTest::newRow("exit within the threshold") << 300 << 3 << -1 << 3;
    QTest::newRow("exit 0 within the threshold") << 300 << 0 << -1 << 0;
    QTest::newRow("SIGTERM within the threshold") << -1 << 0 << 300 << 143;
    QTest::newRow("crash after a long run") << 1300 << 1 << -1 << -1;
    QTest::newRow("SIGTERM after a long run") << -1 << 0 << 1300 << -1;
}

void TestTwOrchestrator::exits()
{
    QFETCH(int, exitAfterMs);
    QFETCH(int, exitCode);
    QFETCH(int, termSelfAfterMs);
    QFETCH(int, ended);

    ClaudeTerminal::Behaviour behaviour;
    behaviour.exitAfterMs = exitAfterMs;
    behaviour.exitCode = exitCode;
    behaviour.termSelfAfterMs = termSelfAfterMs;
    m_claude->setBehaviour(behaviour);
    plantSession(Channel, R"({"channel":"sdk-m1x2","sessionId":"conv-42","savedAt":1})");
    Options options;
    options.resume = true;
    auto orch = session(options);
    QSignalSpy endedSpy(orch.get(), &TwOrchestrator::ended);
    const int before = int(m_claude->runs().size());
    orch->start();
    QVERIFY(m_claude->waitForRuns(before + 1));
    const qint64 pid = orch->childPid();

    if (ended >= 0) {
        QVERIFY(endedSpy.wait());
        QCOMPARE(endedSpy.first().first().toInt(), ended);
        QVERIFY(!logWith(QStringLiteral("Process died too fast (")).isEmpty());
        QTest::qWait(300);
        QCOMPARE(m_claude->runs().size(), before + 1);
    } else {
        QVERIFY(BridgeFixture::waitForLog(
            QStringLiteral("[TwOrch] sdk-m1x2 Restarting in 100ms (attempt 1 of 5)"), 1, 4000));
        QVERIFY(m_claude->waitForRuns(before + 2));
        QCOMPARE(m_claude->runs().last().argv.mid(5), QStringList({"--resume", "conv-42"}));
        QCOMPARE(orch->restartCount(), 1);
        QCOMPARE(endedSpy.count(), 0);
    }
    QVERIFY(processGone(pid));
    orch->stop();
}

void TestTwOrchestrator::realTimeExitAndRestart()
{
    TwIntervals::current() = TwIntervals();
    {
        ClaudeTerminal::Behaviour behaviour;
        behaviour.termSelfAfterMs = 3000;
        m_claude->setBehaviour(behaviour);
        auto orch = session();
        QSignalSpy ended(orch.get(), &TwOrchestrator::ended);
        orch->start();
        QVERIFY(ended.wait(6000));
        QCOMPARE(ended.first().first().toInt(), 143);
    }
    ClaudeTerminal::Behaviour behaviour;
    behaviour.exitAfterMs = 10000;
    behaviour.exitCode = 1;
    m_claude->setBehaviour(behaviour);
    plantSession(Channel, R"({"channel":"sdk-m1x2","sessionId":"conv-real","savedAt":1})");
    Options options;
    options.resume = true;
    auto orch = session(options);
    const int before = int(m_claude->runs().size());
    orch->start();
    QVERIFY(BridgeFixture::waitForLog(QStringLiteral("Restarting in 2000ms (attempt 1 of 5)"), 1,
                                      13000));
    const qint64 exitSeen = logWith(QStringLiteral("Restarting in 2000ms")).first().timeMs;
    QVERIFY(m_claude->waitForRuns(before + 2, 4000));
    const qint64 respawned = logWith(QStringLiteral("Spawned claude in PTY")).last().timeMs;
    QVERIFY2(qAbs(respawned - exitSeen - 2000) < 300,
             qPrintable(QString::number(respawned - exitSeen)));
    QCOMPARE(m_claude->runs().last().argv.mid(5), QStringList({"--resume", "conv-real"}));
    orch->stop();
}

void TestTwOrchestrator::sixCrashesReachTheCap()
{
    TwIntervals::current().minRunForRestartMs = 500;
    ClaudeTerminal::Behaviour behaviour;
    behaviour.exitAfterMs = 600;
    behaviour.exitCode = 1;
    m_claude->setBehaviour(behaviour);
    auto orch = session();
    QSignalSpy ended(orch.get(), &TwOrchestrator::ended);
    const int before = int(m_claude->runs().size());
    orch->start();
    QVERIFY(ended.wait(15000));
    QCOMPARE(ended.first().first().toInt(), 1);
    QCOMPARE(m_claude->runs().size(), before + 6);
    QStringList delays;
    for (const BridgeFixture::LogLine &line : logWith(QStringLiteral("Restarting in")))
        delays << line.text.section(QStringLiteral("Restarting in "), 1);
    QCOMPARE(delays, QStringList({"100ms (attempt 1 of 5)", "200ms (attempt 2 of 5)",
                                  "400ms (attempt 3 of 5)", "400ms (attempt 4 of 5)",
                                  "400ms (attempt 5 of 5)"}));
    QCOMPARE(logWith(QStringLiteral("[TwOrch] sdk-m1x2 Auto-restart cap reached (5)")).size(), 1);
    QVERIFY(logWith(QStringLiteral("Process died too fast")).isEmpty());
}

void TestTwOrchestrator::stopDuringPendingRestart()
{
    TwIntervals::current().restartBaseMs = 800;
    ClaudeTerminal::Behaviour behaviour;
    behaviour.exitAfterMs = 1100;
    m_claude->setBehaviour(behaviour);
    auto orch = session();
    QSignalSpy ended(orch.get(), &TwOrchestrator::ended);
    const int before = int(m_claude->runs().size());
    orch->start();
    QTRY_VERIFY_WITH_TIMEOUT(orch->isRestartPending(), 4000);
    orch->stop();
    QTest::qWait(1200);
    QCOMPARE(m_claude->runs().size(), before + 1);
    QCOMPARE(ended.count(), 0);
    QVERIFY(!orch->isRunning());
}

void TestTwOrchestrator::termIgnoringChildIsKilled()
{
    ClaudeTerminal::Behaviour behaviour;
    behaviour.ignoreTerm = true;
    m_claude->setBehaviour(behaviour);
    auto orch = session();
    const int before = int(m_claude->runs().size());
    orch->start();
    QVERIFY(m_claude->waitForRuns(before + 1)); // its trap is set by then
    const qint64 pid = orch->childPid();
    QElapsedTimer timer;
    timer.start();
    orch->stop();
    const qint64 took = timer.elapsed();
    QVERIFY2(took >= 900 && took < 1800, qPrintable(QString::number(took)));
    QVERIFY(processGone(pid));
}

void TestTwOrchestrator::outputWhileRelayIsDown()
{
    auto orch = session();
    orch->start();
    QVERIFY(m_relay->waitForFrames(QStringLiteral("term_data"), 1));
    m_relay->stopListening();
    QTRY_COMPARE(orch->relayClient()->isConnected(), false);
    QTest::qWait(50);
    const qint64 downSince = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 250; ++i)
        orch->sendTermData(QByteArray("chunk-") + QByteArray::number(i));
    QCOMPARE(orch->bufferedFrameCount(), 200);
    QVERIFY(orch->isRunning());
    m_relay->clearFrames();
    QVERIFY(m_relay->resumeListening());
    QVERIFY(m_relay->waitForFrames(QStringLiteral("term_data"), 200));
    orch->sendTermData("live");
    QVERIFY(m_relay->waitForFrames(QStringLiteral("term_data"), 201));

    const QList<RelayFrame> frames = m_relay->frames();
    QStringList types;
    for (const RelayFrame &frame : frames.mid(0, 3))
        types << frame.type() + ":" + frame.message.value("agentStatus").toString();
    QCOMPARE(types, QStringList({"auth:", "register_channel:running", "register_channel:running"}));
    QCOMPARE(frames.size(), 3 + 201);
    for (int i = 0; i < 200; ++i) {
        const QJsonObject frame = frames.at(3 + i).message;
        QCOMPARE(QByteArray::fromBase64(frame.value("data").toString().toLatin1()),
                 QByteArray("chunk-") + QByteArray::number(50 + i));
        QCOMPARE(frame.value("channel").toString(), Channel);
        QVERIFY(qint64(frame.value("timestamp").toDouble()) >= downSince);
    }
    QCOMPARE(QByteArray::fromBase64(frames.last().message.value("data").toString().toLatin1()),
             QByteArray("live"));
    QCOMPARE(orch->bufferedFrameCount(), 0);
    QVERIFY(!logWith(QStringLiteral("Flushing 200 buffered term_data frames")).isEmpty());
    orch->stop();
}

void TestTwOrchestrator::idleSessionRegistersIdleAndRespawnsOnPrompt()
{
    ClaudeTerminal::Behaviour behaviour;
    behaviour.exitAfterMs = 1100;
    m_claude->setBehaviour(behaviour);
    auto orch = session();
    QSignalSpy errors(orch.get(), &TwOrchestrator::error);
    RelayPeer phone;
    QVERIFY(phone.connectAndAuthenticate(m_relay->url(), Token));
    orch->start();
    QVERIFY(m_relay->waitForFrames(QStringLiteral("register_channel"), 1));
    // The program vanishes while the restart is pending.
    QTRY_VERIFY_WITH_TIMEOUT(orch->isRestartPending(), 4000);
    QFile::setPermissions(m_claude->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTRY_VERIFY(orch->isIdle());
    QVERIFY(!logWith(QStringLiteral("Auto-restart failed — entering idle mode")).isEmpty());
    QCOMPARE(errors.count(), 1);
    QVERIFY(m_relay->waitForFrames(QStringLiteral("register_channel"), 2));
    QCOMPARE(
        m_relay->frames(QStringLiteral("register_channel")).last().message.value("agentStatus"),
        QJsonValue("idle"));
    QVERIFY(m_api->waitForRequests(1));
    QCOMPARE(QJsonDocument::fromJson(m_api->requests().first().body).object().value("data"),
             QJsonValue(QJsonObject{{"searchedPaths", QJsonArray::fromStringList(
                                                          TwOrchConst::claudeCliSearchPaths())}}));

    // After a reconnection the relay hears the remembered registration, then the real state.
    m_relay->clearFrames();
    m_relay->dropConnections();
    QVERIFY(phone.connectAndAuthenticate(m_relay->url(), Token));
    QVERIFY(m_relay->waitForFrames(QStringLiteral("register_channel"), 2));
    const QList<RelayFrame> registrations = m_relay->frames(QStringLiteral("register_channel"));
    QCOMPARE(registrations.at(0).message.value("agentStatus"), QJsonValue("idle"));
    QCOMPARE(registrations.at(1).message.value("agentStatus"), QJsonValue("idle"));

    // A prompt brings the program back, with a fresh restart count, and is typed.
    m_claude->setBehaviour({});
    QFile::setPermissions(m_claude->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const int before = int(m_claude->runs().size());
    phone.sendPrompt(Channel, QStringLiteral("go"));
    QVERIFY(m_claude->waitForRuns(before + 1));
    QVERIFY(m_claude->waitForInput(before, "67 6f 0"));
    QVERIFY(QRegularExpression("67 6f 0[ad] ").match(m_claude->runs().last().inputHex).hasMatch());
    QCOMPARE(orch->restartCount(), 0);
    QVERIFY(!orch->isIdle());
    QVERIFY(!logWith(QStringLiteral("User prompt while idle — respawning")).isEmpty());
    orch->stop();
}

void TestTwOrchestrator::promptDuringPendingRestartIsTypedAfterRespawn()
{
    TwIntervals::current().restartBaseMs = 600;
    ClaudeTerminal::Behaviour behaviour;
    behaviour.exitAfterMs = 1100;
    m_claude->setBehaviour(behaviour);
    auto orch = session();
    RelayPeer phone;
    QVERIFY(phone.connectAndAuthenticate(m_relay->url(), Token));
    orch->start();
    QVERIFY(m_relay->waitForFrames(QStringLiteral("register_channel"), 1));
    const int before = int(m_claude->runs().size());
    QTRY_VERIFY_WITH_TIMEOUT(orch->isRestartPending(), 4000);
    m_claude->setBehaviour({});
    phone.sendPrompt(Channel, QStringLiteral("a"));
    phone.sendPrompt(Channel, QStringLiteral("b"));
    QVERIFY(m_claude->waitForRuns(before + 1));
    QVERIFY(m_claude->waitForInput(before, "62 0"));
    QVERIFY(QRegularExpression("61 0[ad] 62 0[ad] ")
                .match(m_claude->runs().last().inputHex)
                .hasMatch());

    // Waiting prompts of a session that ends are dropped, and said so.
    behaviour.exitAfterMs = 1100;
    m_claude->setBehaviour(behaviour);
    orch->stop();
    QSignalSpy ended(orch.get(), &TwOrchestrator::ended);
    orch->start();
    QTRY_VERIFY_WITH_TIMEOUT(orch->isRestartPending(), 4000);
    phone.sendPrompt(Channel, QStringLiteral("lost"));
    QTest::qWait(200);
    orch->stop();
    QVERIFY(!logWith(QStringLiteral("1 waiting prompts dropped — session stopped")).isEmpty());
}

void TestTwOrchestrator::rejectedTokenReportsOnceAndStops()
{
    m_relay->setAuthMode(FakeRelay::AuthMode::Reject, QStringLiteral("Invalid token"));
    Options options;
    options.relayUrl =
        QStringLiteral("http://127.0.0.1:%1/relay?key=s3cret#x").arg(m_relay->port());
    auto orch = session(options);
    orch->start();
    QVERIFY(m_api->waitForRequests(1));
    QTest::qWait(500);
    QCOMPARE(m_api->requests().size(), 1);
    const TestKit::HttpRequest request = m_api->requests().first();
    QVERIFY(request.header("authorization").isEmpty());
    QCOMPARE(QJsonDocument::fromJson(request.body).object(),
             object(QStringLiteral(R"({"source":"desktop","event":"relay_auth_failed","data":)"
                                   R"({"relayUrl":"ws://127.0.0.1:%1/relay","error":)"
                                   R"("Invalid token"}})")
                        .arg(m_relay->port())
                        .toUtf8()));
    QCOMPARE(m_relay->acceptedConnections(), 1);
    QVERIFY(orch->isRunning());
    orch->sendTermData("kept");
    QCOMPARE(orch->bufferedFrameCount(), 2); // the banner and this
    orch->stop();
}

void TestTwOrchestrator::refusalQuotingSecretsIsCleansed()
{
    // The relay names the token it refuses, and more the program holds besides.
    const QString accountToken = QStringLiteral("sess-held-by-the-account-31");
    HeldSecrets::hold(QStringLiteral("session token"), accountToken);
    m_relay->setAuthMode(FakeRelay::AuthMode::Reject,
                         "token " + Token + " is not known here (key " + ApiKey + ", session " +
                             accountToken + ", see https://relay.test/why?token=" + Token + ")");
    Options options;
    options.apiKey = ApiKey;
    auto orch = session(options);
    QSignalSpy failed(orch->relayClient(), &TwRelayClient::authFailed);
    orch->start();
    QVERIFY(m_api->waitForRequests(1));
    const QString cleansed = QStringLiteral(
        "token [redacted] is not known here (key [redacted], session [redacted], see "
        "https://relay.test/why)");
    QCOMPARE(QJsonDocument::fromJson(m_api->requests().first().body)
                 .object()
                 .value("data")
                 .toObject()
                 .value("error")
                 .toString(),
             cleansed);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), cleansed);
    QCOMPARE(logWith(QStringLiteral("[TwRelay] Auth failed: ") + cleansed).size(), 1);
    for (const TestKit::HttpRequest &request : m_api->requests())
        QVERIFY(!request.body.contains(Token.toUtf8()) &&
                !request.body.contains(accountToken.toUtf8()));
    QCOMPARE(BridgeFixture::leakedIn({Token, ApiKey, accountToken}), QString());
    orch->stop();
    HeldSecrets::hold(QStringLiteral("session token"), QString());
}

void TestTwOrchestrator::missingProgram()
{
    QFile::setPermissions(m_claude->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(TwOrchestrator::findClaudeCli().isEmpty());
    auto orch = session();
    QSignalSpy errors(orch.get(), &TwOrchestrator::error);
    QSignalSpy started(orch.get(), &TwOrchestrator::started);
    orch->start();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral(
                 "Claude CLI not found. Install with: npm install -g @anthropic-ai/claude-code"));
    QCOMPARE(started.count(), 0);
    QVERIFY(m_api->waitForRequests(1));
    const QJsonObject body = QJsonDocument::fromJson(m_api->requests().first().body).object();
    QCOMPARE(body.value("event").toString(), QStringLiteral("claude_cli_not_found"));
    QCOMPARE(body.value("data").toObject().value("searchedPaths").toArray().size(), 4);
    QVERIFY(!body.contains("email"));
    QTest::qWait(200);
    QCOMPARE(m_relay->acceptedConnections(), 0);
}

void TestTwOrchestrator::programLookup_data()
{
    QTest::addColumn<bool>("homeExecutable");
    QTest::addColumn<QString>("onPath"); // "file", "plain file", "folder" or empty
    QTest::addColumn<bool>("foundOnPath");
    QTest::addColumn<bool>("foundInHome");

    QTest::newRow("home first") << true << "file" << false << true;
    QTest::newRow("search path next") << false << "file" << true << false;
    QTest::newRow("not executable") << false << "plain file" << false << false;
    QTest::newRow("a folder") << false << "folder" << false << false;
    QTest::newRow("none") << false << "" << false << false;
}

void TestTwOrchestrator::programLookup()
{
    QFETCH(bool, homeExecutable);
    QFETCH(QString, onPath);
    QFETCH(bool, foundOnPath);
    QFETCH(bool, foundInHome);

    const QString bin = m_home->filePath(QStringLiteral("lookup-%1")
                                             .arg(QTest::currentDataTag())
                                             .replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY(QDir().mkpath(bin));
    const QString onPathProgram = bin + QStringLiteral("/claude");
    if (onPath == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(onPathProgram));
    } else if (!onPath.isEmpty()) {
        QVERIFY(TestKit::writeFile(onPathProgram, "#!/bin/sh\n"));
        if (onPath == QLatin1String("file"))
            QVERIFY(QFile::setPermissions(onPathProgram,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    if (!homeExecutable)
        QFile::setPermissions(m_claude->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TestKit::ScopedEnv path("PATH", (bin + QStringLiteral(":/usr/bin:/bin")).toUtf8());

    const QString found = TwOrchestrator::findClaudeCli();
    if (foundInHome)
        QCOMPARE(found, m_claude->path());
    else if (foundOnPath)
        QCOMPARE(found, onPathProgram);
    else
        QCOMPARE(found, QString());
}

void TestTwOrchestrator::readsPauseWhileTheRelayLags()
{
    // A relay that stops reading after the authentication: unsent frames pile up at the client.
    m_relay->stopListening();
    FakeRelay deaf;
    QVERIFY(deaf.listenSilent());
    const QString file = m_home->filePath(QStringLiteral("big.bin"));
    QVERIFY(TestKit::writeFile(file, QByteArray(40 * 1024 * 1024, 'x')));
    ClaudeTerminal::Behaviour behaviour;
    behaviour.streamFile = file;
    m_claude->setBehaviour(behaviour);
    Options options;
    options.relayUrl = deaf.url().toString();
    auto orch = session(options);
    orch->start();
    QTRY_VERIFY(orch->relayClient()->isConnected());
    QTest::qWait(200);
    orch->writeToPty(QByteArray(1, '\x02'));
    // Long enough to push 40 MB many times over, were reading not paused.
    qint64 most = 0;
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(50);
        most = qMax(most, orch->relayClient()->bytesToWrite());
    }
    QVERIFY2(most > TwOrchestrator::MaxUnsentBytes / 2, qPrintable(QString::number(most)));
    QVERIFY2(most <= TwOrchestrator::MaxUnsentBytes + TwOrchestrator::MaxChunksPerWake * 6000,
             qPrintable(QString::number(most)));
    QVERIFY(orch->isRunning()); // the program waits on its output meanwhile
    orch->stop();
    QFile::remove(file);
}

void TestTwOrchestrator::bulkOutputIsCoalescedInOrder()
{
    // A hold long enough to see: short output must not wait for it, bulk output must.
    TwIntervals::current().outputCoalesceMs = 5000;
    TwIntervals::current().minRunForRestartMs = 600000; // the killed program stays ended
    QByteArray content;
    for (int n = 0; content.size() < 16 * TwOrchestrator::CoalesceBytes + 40000; ++n)
        content += "\x1b[32mline " + QByteArray::number(n) + "\x1b[0m \xc3\xa9\xe2\x82\xac\r\n";
    const QString file = m_home->filePath(QStringLiteral("coalesce.bin"));
    QVERIFY(TestKit::writeFile(file, content));
    ClaudeTerminal::Behaviour behaviour;
    behaviour.streamFile = file;
    behaviour.echo = true;
    m_claude->setBehaviour(behaviour);
    auto orch = session();
    orch->start();
    QVERIFY(m_relay->waitForFrames(QStringLiteral("term_data"), 1, 4000));
    QTRY_VERIFY(orch->relayClient()->isConnected());
    QTest::qWait(200);
    const auto received = [&] {
        QByteArray out;
        for (const RelayFrame &frame : m_relay->frames(QStringLiteral("term_data"))) {
            const QByteArray data =
                QByteArray::fromBase64(frame.message.value("data").toString().toLatin1());
            if (data.size() > TwOrchestrator::CoalesceBytes)
                return QByteArray("frame too large");
            out += data;
        }
        return out;
    };

    // A key's echo leaves at once.
    m_relay->clearFrames();
    QElapsedTimer clock;
    clock.start();
    orch->writeToPty("k");
    QVERIFY(m_relay->waitForFrames(QStringLiteral("term_data"), 1, 4000));
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(received(), QByteArray("k"));

    // The stream goes in full frames; its last part waits for the hold, and a frame sent
    // directly meanwhile comes after it. The terminal echoes 0x02 as "^B".
    const QByteArray stream = "^B" + content;
    m_relay->clearFrames();
    orch->writeToPty(QByteArray(1, '\x02'));
    QTRY_VERIFY_WITH_TIMEOUT(received().size() + orch->heldOutputBytes() >= stream.size(), 4000);
    QVERIFY(orch->heldOutputBytes() > 0);
    orch->sendTermData("direct");
    QTRY_VERIFY(received().endsWith("direct"));
    QCOMPARE(received(), stream + "direct");
    const int frames = int(m_relay->frames(QStringLiteral("term_data")).size());
    QVERIFY2(frames < content.size() / TwOrchestrator::ReadChunkBytes / 4,
             qPrintable(QString::number(frames)));

    // Output held when the program ends still goes out, before the hold would end.
    m_relay->clearFrames();
    orch->writeToPty(QByteArray(1, '\x02'));
    QTRY_VERIFY_WITH_TIMEOUT(received().size() + orch->heldOutputBytes() >= stream.size(), 4000);
    QVERIFY(orch->heldOutputBytes() > 0);
    clock.restart();
    ::kill(pid_t(orch->childPid()), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(received().size(), stream.size(), 4000);
    QCOMPARE(received(), stream);
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    orch->stop();
    QFile::remove(file);
}

void TestTwOrchestrator::inputWaitsWhileTheProgramDoesNotRead_data()
{
    QTest::addColumn<int>("pieces"); // of PieceBytes each, typed while the program sleeps
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("sleepMs"); // at least, before the program reads

    QTest::newRow("1 MiB") << 256 << false << 2000;
    QTest::newRow("past the bound") << 1100 << true << 0;
}

void TestTwOrchestrator::inputWaitsWhileTheProgramDoesNotRead()
{
    QFETCH(int, pieces);
    QFETCH(bool, overflows);
    QFETCH(int, sleepMs);
    constexpr int PieceBytes = 4096;

    // The program reads once it slept and the test has typed everything.
    const QString gate = m_home->filePath(QStringLiteral("read-now"));
    QFile::remove(gate);
    ClaudeTerminal::Behaviour behaviour;
    behaviour.sinkAfterMs = sleepMs;
    behaviour.sinkGate = gate;
    m_claude->setBehaviour(behaviour);
    auto orch = session();
    RelayPeer phone;
    QVERIFY(phone.connectAndAuthenticate(m_relay->url(), Token));
    const int run = int(m_claude->runs().size());
    orch->start();
    QVERIFY(m_relay->waitForFrames(QStringLiteral("register_channel"), 1));
    QVERIFY(phone.waitForTerminal(Channel, ClaudeTerminal::Banner));

    // Numbered pieces, so a lost, doubled or swapped one shows.
    QList<QByteArray> typed;
    for (int i = 0; i < pieces; ++i) {
        QByteArray piece = "<" + QByteArray::number(i).rightJustified(6, '0') + ">";
        while (piece.size() < PieceBytes)
            piece += char('a' + (piece.size() + i) % 26);
        typed.append(piece);
        phone.sendInput(Channel, piece);
    }
    // Messages arrive in order: once the resize after them reached the program, every piece
    // was either queued or refused.
    phone.sendResize(Channel, 100, 30);
    QVERIFY(m_claude->waitForSize(run, QStringLiteral("30 100"), 20000));
    const qint64 total = qint64(pieces) * PieceBytes;
    if (overflows) {
        QVERIFY(QTest::qWaitFor(
            [&] {
                qint64 told = 0;
                for (const RelayFrame &frame : m_relay->frames(QStringLiteral("agent_event")))
                    told +=
                        frame.message.value("data").toObject().value("droppedBytes").toInteger();
                return orch->unwrittenInputBytes() + told >=
                       TwOrchestrator::MaxUnwrittenInputBytes + PieceBytes;
            },
            10000));
    } else {
        // All of it waits for the program, none of it was refused.
        QVERIFY(QTest::qWaitFor([&] { return orch->unwrittenInputBytes() > total / 2; }, 10000));
    }
    QVERIFY(orch->unwrittenInputBytes() <= TwOrchestrator::MaxUnwrittenInputBytes);
    QVERIFY(TestKit::writeFile(gate, QByteArray()));

    // The program reads again: what was kept arrives whole and in order.
    QVERIFY(QTest::qWaitFor([&] { return orch->unwrittenInputBytes() == 0; }, 20000));
    qint64 dropped = 0;
    const QList<RelayFrame> told = m_relay->frames(QStringLiteral("agent_event"));
    for (const RelayFrame &frame : told) {
        QCOMPARE(frame.message.value("channel").toString(), Channel);
        QCOMPARE(frame.message.value("kind").toString(), QStringLiteral("input_dropped"));
        dropped += frame.message.value("data").toObject().value("droppedBytes").toInteger();
    }
    QCOMPARE(dropped % PieceBytes, 0);
    const int kept = int((total - dropped) / PieceBytes);
    QByteArray expected;
    for (const QByteArray &piece : typed.mid(0, kept))
        expected += piece;
    QVERIFY(QTest::qWaitFor(
        [&] { return m_claude->runs().value(run).input.size() >= expected.size(); }, 10000));
    QTest::qWait(100);
    QVERIFY(m_claude->runs().value(run).input == expected);
    if (overflows) {
        QVERIFY(dropped > 0);
        QVERIFY(kept * qint64(PieceBytes) > TwOrchestrator::MaxUnwrittenInputBytes);
        QCOMPARE(logWith(QStringLiteral("Terminal not reading —")).size(), 1);
        QCOMPARE(
            logWith(QStringLiteral("%1 bytes of input were dropped meanwhile").arg(dropped)).size(),
            1);
    } else {
        QCOMPARE(dropped, 0);
        QVERIFY(logWith(QStringLiteral("dropped")).isEmpty());
    }
    QVERIFY(orch->isRunning());
    orch->stop();
}

void TestTwOrchestrator::resumeIds_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: none
    QTest::addColumn<QStringList>("resume");

    QTest::newRow("valid id") << QByteArray(R"({"sessionId":"Ab3-_x"})")
                              << QStringList{"--resume", "Ab3-_x"};
    QTest::newRow("128 characters")
        << QByteArray(R"({"sessionId":")" + QByteArray(128, 'a') + R"("})")
        << QStringList{"--resume", QString(128, 'a')};
    QTest::newRow("129 characters")
        << QByteArray(R"({"sessionId":")" + QByteArray(129, 'a') + R"("})") << QStringList();
    QTest::newRow("leading dash") << QByteArray(R"({"sessionId":"-rf"})") << QStringList();
    QTest::newRow("blank inside") << QByteArray(R"({"sessionId":"a b"})") << QStringList();
    QTest::newRow("path") << QByteArray(R"({"sessionId":"../x"})") << QStringList();
    QTest::newRow("empty id") << QByteArray(R"({"sessionId":""})") << QStringList();
    QTest::newRow("not an object") << QByteArray("[1]") << QStringList();
    QTest::newRow("broken") << QByteArray("{") << QStringList();
    QTest::newRow("no file") << QByteArray() << QStringList();
}

void TestTwOrchestrator::resumeIds()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, resume);
    const QString channel = QStringLiteral("sdk-resume-%1")
                                .arg(QTest::currentDataTag())
                                .replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!file.isEmpty())
        plantSession(channel, file);
    Options options;
    options.channel = channel;
    options.resume = true;
    auto orch = session(options);
    const int before = int(m_claude->runs().size());
    orch->start();
    QVERIFY(m_claude->waitForRuns(before + 1));
    QCOMPARE(m_claude->runs().last().argv.mid(5), resume);
    orch->stop();
}

void TestTwOrchestrator::savedSessionFile()
{
    auto orch = session();
    orch->saveSession(QStringLiteral("conv-7"));
    QCOMPARE(TestKit::fileMode(orch->sessionFilePath()), 0600);
    QCOMPARE(TestKit::fileMode(TwOrchConst::sessionDirBase()), 0700);
    const QJsonObject saved =
        QJsonDocument::fromJson(TestKit::readFile(orch->sessionFilePath())).object();
    QCOMPARE(saved.value("channel").toString(), Channel);
    QCOMPARE(saved.value("sessionId").toString(), QStringLiteral("conv-7"));
    QCOMPARE(orch->loadSession(), QStringLiteral("conv-7"));

    // A channel id that is no plain name has no file.
    TwOrchestrator odd(m_relay->url().toString(), Token, QStringLiteral("../escape"),
                       QStringLiteral("x"), QString(), QString(), QString(), QString(), false,
                       true);
    QVERIFY(odd.sessionFilePath().isEmpty());
}

TSV_TEST_GUILESS_MAIN(TestTwOrchestrator)
#include "tst_tworchestrator.moc"
