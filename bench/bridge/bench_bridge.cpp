// A bridge session's two hot paths against baselines measured in the same run:
// - 50 MB written by the stand-in Claude Code to its terminal and relayed, as "term_data", to a
//   phone-like peer (relay and peer each on a thread of its own), against reading the same bytes
//   from a pseudo-terminal in 4096-byte reads without relaying: at most 3 times the time, no gap
//   over 50 ms between frames at the peer, and the memory back where it started;
// - 1,000 keystrokes, "term_input" to the echoed "term_data", against a bot that echoes at the
//   relay without any terminal: under 1 ms added at the median.
// Each figure is the median of three runs; the ratios follow on lines of their own.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <malloc.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "ClaudeTerminal.h"
#include "FakeRelay.h"
#include "RelayPeer.h"
#include "bridge/TwOrchestrator.h"
#include "bridge/TwRelayClient.h"

namespace {

constexpr qint64 StreamBytes = 50 * 1000 * 1000;
constexpr int Keys = 1000;
constexpr int Runs = 3;
const QString Token = QStringLiteral("bench-token");

qint64 nowNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}

qint64 rssKb()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = status.readAll();
    const int at = text.indexOf("VmRSS:");
    return text.mid(at + 6, text.indexOf('\n', at) - at - 6)
        .trimmed()
        .split(' ')
        .value(0)
        .toLongLong();
}

// Runs the event loop until `done` (checked every 2 ms, without spinning) or the limit; false on
// the limit.
bool spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    bool reached = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&]() {
        reached = done();
        if (reached || timer.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start(2);
    loop.exec();
    return reached;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// The relay and the phone, on their own thread. The counters are read from the main thread.
struct RelaySide
{
    TestKit::FakeRelay *relay = nullptr;
    TestKit::RelayPeer *peer = nullptr;
    QObject *relayContext = nullptr; // lives on the relay's thread
    QObject *context = nullptr;      // lives on the peer's thread

    std::atomic<qint64> bytes{0};
    std::atomic<qint64> lastArrivalNs{0};
    std::atomic<qint64> maxGapNs{0};
    std::atomic<int> registrations{0};

    // Keystroke driver: sends a key, waits for any term_data of the channel, sends the next.
    QString echoChannel;
    std::vector<double> roundTripsMs;
    qint64 sentNs = 0;
    std::atomic<int> keysLeft{0};

    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(context, work, Qt::BlockingQueuedConnection);
    }
    void runOnRelay(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(relayContext, work, Qt::BlockingQueuedConnection);
    }

    void sendKey()
    {
        const char key = char('a' + (keysLeft.load() % 26));
        sentNs = nowNs();
        peer->sendInput(echoChannel, QByteArray(1, key));
    }
};

void setUpRelay(RelaySide &side, QThread &relayThread, QThread &peerThread)
{
    side.relayContext = new QObject;
    side.relayContext->moveToThread(&relayThread);
    side.context = new QObject;
    side.context->moveToThread(&peerThread);
    side.runOnRelay([&side]() {
        side.relay = new TestKit::FakeRelay;
        side.relay->setRecording(false);
        side.relay->listen();
    });
    side.run([&side]() {
        side.peer = new TestKit::RelayPeer;
        side.peer->setRecording(false);
        QObject::connect(side.peer, &TestKit::RelayPeer::messageReceived, side.context,
                         [&side](const QJsonObject &message) {
                             if (message.value("type").toString() == "channel_update")
                                 ++side.registrations;
                         });
        QObject::connect(side.peer, &TestKit::RelayPeer::termData, side.context,
                         [&side](const QString &channel, const QByteArray &bytes) {
                             const qint64 now = nowNs();
                             const qint64 last = side.lastArrivalNs.exchange(now);
                             if (last > 0)
                                 side.maxGapNs = std::max(side.maxGapNs.load(), now - last);
                             side.bytes += bytes.size();
                             if (side.keysLeft > 0 && channel == side.echoChannel) {
                                 side.roundTripsMs.push_back(double(now - side.sentNs) / 1e6);
                                 if (--side.keysLeft > 0)
                                     side.sendKey();
                             }
                         });
        // A peer that cannot sign in leaves the bench's later waits to run out and say so.
        if (!side.peer->connectAndAuthenticate(side.relay->url(), Token))
            qWarning("the phone side could not connect to the relay and sign in");
    });
}

void resetCounters(RelaySide &side)
{
    side.bytes = 0;
    side.lastArrivalNs = 0;
    side.maxGapNs = 0;
}

// Baseline: the same bytes read from a pseudo-terminal, 4096 at a time, nothing else done.
double readFromPtyMs(const QString &file)
{
    struct termios raw = {};
    cfmakeraw(&raw);
    const QByteArray path = QFile::encodeName(file);
    QElapsedTimer timer;
    timer.start();
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
    if (pid == 0) {
        execl("/bin/cat", "cat", path.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    char buffer[4096];
    qint64 total = 0;
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0)
            total += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    close(master);
    waitpid(pid, nullptr, 0);
    if (total != StreamBytes)
        std::fprintf(stderr, "baseline read %lld bytes\n", qlonglong(total));
    return ms;
}

struct StreamRun
{
    double ms = 0;
    double maxGapMs = 0;
    qint64 rssBeforeKb = 0;
    qint64 rssAfterKb = 0;
    bool ok = false;
};

StreamRun streamThroughRelay(RelaySide &side, TestKit::ClaudeTerminal &claude, const QString &file,
                             int index)
{
    StreamRun result;
    TestKit::ClaudeTerminal::Behaviour behaviour;
    behaviour.streamFile = file;
    claude.setBehaviour(behaviour);
    const QString channel = QStringLiteral("sdk-stream%1").arg(index);
    const int registrations = side.registrations;
    TwOrchestrator session(side.relay->url().toString(), Token, channel, "bench", QString(),
                           QString(), QString(), QString(), false, false);
    session.start();
    if (!spinUntil([&]() { return side.registrations > registrations && side.bytes > 0; }, 10000))
        return result;
    spinUntil([]() { return false; }, 200); // the banner and the registration settle
    result.rssBeforeKb = rssKb();
    resetCounters(side);
    QElapsedTimer timer;
    timer.start();
    session.writeToPty(QByteArray(1, '\x02'));
    result.ok = spinUntil([&]() { return side.bytes >= StreamBytes; }, 120000);
    result.ms = double(timer.nsecsElapsed()) / 1e6;
    result.maxGapMs = double(side.maxGapNs) / 1e6;
    spinUntil([]() { return false; }, 300);
    result.rssAfterKb = rssKb();
    session.stop();
    return result;
}

std::vector<double> roundTrips(RelaySide &side, const QString &channel)
{
    side.run([&side, channel]() {
        side.echoChannel = channel;
        side.roundTripsMs.clear();
        side.keysLeft = Keys;
        side.sendKey();
    });
    spinUntil([&]() { return side.keysLeft == 0; }, 60000);
    std::vector<double> out;
    side.run([&side, &out]() { out = side.roundTripsMs; });
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    // A fresh HOME: the stand-in Claude Code lives there, and nothing real is touched.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);

    TestKit::ClaudeTerminal claude(home.path());
    if (!claude.isValid() || TwOrchestrator::findClaudeCli() != claude.path())
        return 2;

    const QString file = home.path() + "/stream.bin";
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        QByteArray block(1 << 20, '\0');
        for (qint64 written = 0; written < StreamBytes; written += block.size()) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()),
                                                  block.size() / 4);
            out.write(block.constData(), std::min<qint64>(block.size(), StreamBytes - written));
        }
    }

    QThread relayThread, peerThread;
    relayThread.start();
    peerThread.start();
    RelaySide side;
    setUpRelay(side, relayThread, peerThread);
    if (!side.peer->isAuthenticated())
        return 2;

    // Stream.
    std::vector<double> baseline, relayed, gaps;
    qint64 rssBefore = 0, rssAfter = 0, rssFirstAfter = 0;
    bool streamOk = true;
    readFromPtyMs(file); // warm the page cache
    const qint64 rssStart = rssKb();
    for (int i = 0; i < Runs; ++i) {
        baseline.push_back(readFromPtyMs(file));
        const StreamRun run = streamThroughRelay(side, claude, file, i);
        streamOk = streamOk && run.ok;
        relayed.push_back(run.ms);
        gaps.push_back(run.maxGapMs);
        if (i == 0) {
            rssBefore = run.rssBeforeKb;
            rssFirstAfter = run.rssAfterKb;
        }
        rssAfter = run.rssAfterKb;
        std::printf("stream run %d: %.1f ms (pty read %.1f ms), largest gap %.1f ms, RSS %lld -> "
                    "%lld kB\n",
                    i + 1, run.ms, baseline.back(), run.maxGapMs, qlonglong(run.rssBeforeKb),
                    qlonglong(run.rssAfterKb));
    }

    spinUntil([]() { return false; }, 300);
    const qint64 rssEnd = rssKb(); // every stream session has ended

    // Round trip: a bot that echoes at the relay, then a session whose terminal echoes.
    TwRelayClient bot(side.relay->url().toString(), Token);
    QObject::connect(&bot, &TwRelayClient::connected, &bot,
                     [&bot]() { bot.registerChannel("echo-bot", "echo", "running"); });
    QObject::connect(&bot, &TwRelayClient::messageReceived, &bot, [&bot](const QJsonObject &m) {
        if (m.value("type").toString() == "term_input")
            bot.send({{"type", "term_data"},
                      {"channel", m.value("channel")},
                      {"data", m.value("data")},
                      {"timestamp", m.value("timestamp")}});
    });
    int registrations = side.registrations;
    bot.connectToRelay();
    spinUntil([&]() { return side.registrations > registrations; }, 10000);

    TestKit::ClaudeTerminal::Behaviour echo;
    echo.echo = true;
    claude.setBehaviour(echo);
    registrations = side.registrations;
    TwOrchestrator session(side.relay->url().toString(), Token, "sdk-echo", "bench", QString(),
                           QString(), QString(), QString(), false, false);
    session.start();
    spinUntil([&]() { return side.registrations > registrations; }, 10000);
    spinUntil([]() { return false; }, 300);

    std::vector<double> botMedians, botP95s, sessionMedians, sessionP95s;
    for (int i = 0; i < Runs; ++i) {
        const std::vector<double> viaBot = roundTrips(side, "echo-bot");
        const std::vector<double> viaSession = roundTrips(side, "sdk-echo");
        botMedians.push_back(median(viaBot));
        botP95s.push_back(percentile(viaBot, 0.95));
        sessionMedians.push_back(median(viaSession));
        sessionP95s.push_back(percentile(viaSession, 0.95));
    }
    session.stop();
    bot.stop();

    std::printf("stream 50 MB: relayed %.1f ms, pty read %.1f ms (%s); largest gap %.1f ms; "
                "RSS %lld kB before, %lld kB after\n",
                median(relayed), median(baseline), streamOk ? "complete" : "INCOMPLETE",
                *std::max_element(gaps.begin(), gaps.end()), qlonglong(rssBefore),
                qlonglong(rssAfter));
    std::printf("keystroke round trip: session median %.3f ms p95 %.3f ms; echo bot median "
                "%.3f ms p95 %.3f ms\n",
                median(sessionMedians), median(sessionP95s), median(botMedians), median(botP95s));
    std::printf("\n");
    std::printf("ratio %-44s %.2f (limit 3.00; %.1f / %.1f ms)\n", "relayed stream / pty read",
                median(relayed) / median(baseline), median(relayed), median(baseline));
    std::printf("ratio %-44s %.1f ms (limit 50 ms)\n", "largest gap between frames",
                *std::max_element(gaps.begin(), gaps.end()));
    // The first stream leaves the allocator and the sockets' buffers at their high-water mark;
    // a leak shows as growth from one stream to the next.
    std::printf("ratio %-44s %.2f (limit about 1; %lld / %lld kB)\n",
                "RSS after the last stream / after the first",
                double(rssAfter) / double(std::max<qint64>(1, rssFirstAfter)), qlonglong(rssAfter),
                qlonglong(rssFirstAfter));
    std::printf("ratio %-44s %.2f (%lld / %lld kB)\n", "RSS after the first stream / before it",
                double(rssFirstAfter) / double(std::max<qint64>(1, rssBefore)),
                qlonglong(rssFirstAfter), qlonglong(rssBefore));
    std::printf("ratio %-44s %.2f (%lld / %lld kB)\n", "RSS after the sessions / before them",
                double(rssEnd) / double(std::max<qint64>(1, rssStart)), qlonglong(rssEnd),
                qlonglong(rssStart));
    std::printf("ratio %-44s %.3f ms (limit 1 ms; %.3f / %.3f ms)\n",
                "round trip added at the median", median(sessionMedians) - median(botMedians),
                median(sessionMedians), median(botMedians));
    std::printf("ratio %-44s %.3f ms (%.3f / %.3f ms)\n", "round trip added at p95",
                median(sessionP95s) - median(botP95s), median(sessionP95s), median(botP95s));

    side.run([&side]() { delete side.peer; });
    side.runOnRelay([&side]() { delete side.relay; });
    delete side.context;
    delete side.relayContext;
    for (QThread *thread : {&relayThread, &peerThread}) {
        thread->quit();
        thread->wait();
    }
    return streamOk ? 0 : 1;
}
