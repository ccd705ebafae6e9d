#include "bridge/TwOrchestrator.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "bridge/TwIntervals.h"
#include "bridge/TwRelayClient.h"
#include "core/HeldSecrets.h"
#include "core/JsonFile.h"
#include "core/PrivateFiles.h"

extern char **environ;

namespace TwOrchConst {

const QStringList &claudeCliSearchPaths()
{
    static const QStringList paths{
        QDir::homePath() + QStringLiteral("/.local/bin/claude"),
        QDir::homePath() + QStringLiteral("/.claude/local/claude"),
        QStringLiteral("/usr/local/bin/claude"),
        QStringLiteral("/opt/homebrew/bin/claude"),
    };
    return paths;
}

const QString &sessionDirBase()
{
    static const QString base = QDir::homePath() + QStringLiteral("/.tidewrangler/sessions");
    return base;
}

} // namespace TwOrchConst

namespace {

const QString TypeKey = QStringLiteral("type");
const QString ChannelKey = QStringLiteral("channel");

// A channel id names the session's file; nothing in it may leave the sessions folder.
bool isSafeChannelId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
    return pattern.match(id).hasMatch();
}

// Pieces of a message written from the forked child, where nothing may allocate.
void writeRaw(int fd, const char *text)
{
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        left -= size_t(n);
    }
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 0;
}

} // namespace

TwOrchestrator::TwOrchestrator(const QString &relayUrl, const QString &relayToken,
                               const QString &channelId, const QString &name,
                               const QString &workingDir, const QString &model,
                               const QString &effort, const QString &apiKey, bool skipPermissions,
                               bool resume, QObject *parent)
    : QObject(parent)
    , m_channelId(channelId)
    , m_name(name)
    , m_workingDir(workingDir)
    , m_model(model)
    , m_effort(effort)
    , m_apiKey(apiKey)
    , m_skipPermissions(skipPermissions)
    , m_resume(resume)
    , m_relay(new TwRelayClient(relayUrl, relayToken, this))
    , m_restartTimer(new QTimer(this))
    , m_coalesceTimer(new QTimer(this))
    , m_reapTimer(new QTimer(this))
    , m_drainTimer(new QTimer(this))
{
    // Whatever a peer says is cleansed of the key this session holds, however it was configured.
    HeldSecrets::hold(heldKeyName(), m_apiKey);
    connect(m_relay, &TwRelayClient::connected, this, &TwOrchestrator::onRelayConnected);
    connect(m_relay, &TwRelayClient::disconnected, this, &TwOrchestrator::onRelayDisconnected);
    connect(m_relay, &TwRelayClient::messageReceived, this, &TwOrchestrator::onRelayMessage);
    connect(m_relay, &TwRelayClient::authFailed, this, &TwOrchestrator::onRelayAuthFailed);
    connect(m_relay, &TwRelayClient::bytesWritten, this, &TwOrchestrator::resumeReadsIfDrained);

    m_restartTimer->setSingleShot(true);
    connect(m_restartTimer, &QTimer::timeout, this, &TwOrchestrator::onRestartTimer);
    connect(m_reapTimer, &QTimer::timeout, this, &TwOrchestrator::pollChildExit);
    connect(m_drainTimer, &QTimer::timeout, this, &TwOrchestrator::resumeReadsIfDrained);
    m_coalesceTimer->setSingleShot(true);
    m_coalesceTimer->setTimerType(Qt::PreciseTimer);
    connect(m_coalesceTimer, &QTimer::timeout, this, &TwOrchestrator::flushHeldOutput);
}

TwOrchestrator::~TwOrchestrator()
{
    m_stopping = true;
    m_restartTimer->stop();
    m_relay->stop();
    m_relayRegistered = false;
    killPtyProcess();
    m_relayBuffer.clear();
    dropPendingPrompts("session deleted");
    HeldSecrets::hold(heldKeyName(), QString());
}

QString TwOrchestrator::heldKeyName() const
{
    return QStringLiteral("API key of session %1").arg(quintptr(this), 0, 16);
}

QByteArray TwOrchestrator::tag() const
{
    return "[TwOrch] " + m_channelId.toUtf8();
}

bool TwOrchestrator::isRestartPending() const
{
    return m_restartTimer->isActive();
}

// --- the session's life -------------------------------------------------------------------------

void TwOrchestrator::start()
{
    m_stopping = false;
    m_idle = false;
    if (m_resume && m_resumeSessionId.isEmpty())
        m_resumeSessionId = loadSession();
    if (!spawnPtyProcess())
        return;
    m_relay->connectToRelay();
    Q_EMIT started();
}

void TwOrchestrator::stop()
{
    m_stopping = true;
    m_restartTimer->stop();
    m_relay->stop();
    m_relayRegistered = false;
    killPtyProcess();
    m_relayBuffer.clear();
    dropPendingPrompts("session stopped");
}

QString TwOrchestrator::findClaudeCli()
{
    for (const QString &path : TwOrchConst::claudeCliSearchPaths()) {
        const QFileInfo info(path);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    // Only executable files, like the fixed locations above.
    return QStandardPaths::findExecutable(QStringLiteral("claude"));
}

QStringList TwOrchestrator::buildArguments(const QString &model, const QString &effort,
                                           bool skipPermissions, const QString &resumeSessionId)
{
    QStringList args{QStringLiteral("--model"),
                     model.isEmpty() ? QString::fromLatin1(DefaultModel) : model};
    if (!effort.isEmpty())
        args << QStringLiteral("--effort") << effort;
    if (skipPermissions)
        args << QStringLiteral("--dangerously-skip-permissions");
    else
        args << QStringLiteral("--permission-mode") << QStringLiteral("default");
    if (!resumeSessionId.isEmpty() && isValidResumeId(resumeSessionId))
        args << QStringLiteral("--resume") << resumeSessionId;
    return args;
}

bool TwOrchestrator::isValidResumeId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,127}$"));
    return pattern.match(id).hasMatch();
}

bool TwOrchestrator::spawnPtyProcess()
{
    killPtyProcess();

    const QString program = findClaudeCli();
    if (program.isEmpty()) {
        TwRelayClient::reportTelemetryEvent(
            QStringLiteral("claude_cli_not_found"),
            {{QStringLiteral("searchedPaths"),
              QJsonArray::fromStringList(TwOrchConst::claudeCliSearchPaths())}});
        Q_EMIT error(QStringLiteral(
            "Claude CLI not found. Install with: npm install -g @anthropic-ai/claude-code"));
        return false;
    }

    // Everything the child needs is built here: between fork and exec it only changes folder,
    // closes descriptors and executes.
    const QByteArray programBytes = QFile::encodeName(program);
    std::vector<QByteArray> argStore{programBytes};
    for (const QString &arg :
         buildArguments(m_model, m_effort, m_skipPermissions, m_resumeSessionId))
        argStore.push_back(arg.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const bool withKey = !m_apiKey.isEmpty();
    std::vector<QByteArray> envStore;
    for (char **entry = environ; entry && *entry; ++entry) {
        const QByteArray line(*entry);
        const QByteArray name = line.left(line.indexOf('='));
        if (name == "CLAUDECODE" || name == "TERM" || name == "COLORTERM" ||
            (withKey && name == "ANTHROPIC_API_KEY"))
            continue;
        envStore.push_back(line);
    }
    envStore.push_back("TERM=xterm-256color");
    envStore.push_back("COLORTERM=truecolor");
    if (withKey)
        envStore.push_back("ANTHROPIC_API_KEY=" + m_apiKey.toUtf8());
    std::vector<char *> envp;
    for (QByteArray &line : envStore)
        envp.push_back(line.data());
    envp.push_back(nullptr);

    const QByteArray folder = QFile::encodeName(m_workingDir);
    const long maxFd = sysconf(_SC_OPEN_MAX);

    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(m_rows);
    size.ws_col = static_cast<unsigned short>(m_cols);

    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        const QString reason = QString::fromLocal8Bit(strerror(errno));
        Q_EMIT error(QStringLiteral("forkpty failed: ") + reason);
        return false;
    }
    if (pid == 0) {
        // The child: no socket or file of this program may leak into Claude Code.
        if (close_range(3, ~0U, 0) != 0) {
            for (long fd = 3; fd < maxFd; ++fd)
                ::close(int(fd));
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        if (!folder.isEmpty() && chdir(folder.constData()) != 0) {
            // Keeps the inherited folder, as documented.
        }
        execve(argv[0], argv.data(), envp.data());
        const int err = errno;
        writeRaw(2, "\r\n[TwOrch] execvp failed: ");
        writeRaw(2, argv[0]);
        writeRaw(2, " (");
        writeRaw(2, strerrordesc_np(err) ? strerrordesc_np(err) : "unknown error");
        writeRaw(2, ")\r\n");
        _exit(127);
    }

    const int flags = fcntl(master, F_GETFL);
    fcntl(master, F_SETFL, flags | O_NONBLOCK);
    // No later child of this program inherits the terminal.
    fcntl(master, F_SETFD, fcntl(master, F_GETFD) | FD_CLOEXEC);
    m_masterFd = master;
    m_childPid = pid;
    m_spawnTime = QDateTime::currentMSecsSinceEpoch();
    m_readsPaused = false;
    m_readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &TwOrchestrator::onPtyReadyRead);
    m_readNotifier->setEnabled(true);
    m_writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &TwOrchestrator::onPtyWritable);
    qInfo("%s Spawned claude in PTY — pid: %lld cols: %d rows: %d", tag().constData(),
          qlonglong(pid), m_cols, m_rows);
    return true;
}

void TwOrchestrator::onPtyReadyRead()
{
    if (m_masterFd < 0)
        return;
    char buffer[ReadChunkBytes];
    qint64 readNow = 0;
    // A program that writes as fast as it is read would keep this loop busy for ever; after a
    // bounded batch the event loop runs, and the notifier calls again.
    for (int chunk = 0; chunk < MaxChunksPerWake; ++chunk) {
        // A frame holds at most CoalesceBytes of output.
        const qsizetype room = qMin<qsizetype>(ReadChunkBytes, CoalesceBytes - m_heldOutput.size());
        const ssize_t n = ::read(m_masterFd, buffer, size_t(room));
        if (n > 0) {
            m_heldOutput.append(buffer, qsizetype(n));
            readNow += n;
            // While the relay is away each read is a frame of its own, as the buffer counts them.
            if (m_relayRegistered && m_heldOutput.size() < CoalesceBytes)
                continue;
            flushHeldOutput();
            if (m_masterFd < 0 || m_readsPaused)
                return;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            --chunk;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        onChildOutputEnded();
        return;
    }
    if (m_heldOutput.isEmpty() || m_coalesceTimer->isActive())
        return;
    // The terminal held more than a short reply: the program is likely writing on, and what it
    // writes next joins this frame. A short one (a key's echo) leaves now.
    if (m_relayRegistered && readNow >= BulkReadBytes &&
        TwIntervals::current().outputCoalesceMs > 0) {
        m_coalesceTimer->start(TwIntervals::current().outputCoalesceMs);
        return;
    }
    flushHeldOutput();
}

void TwOrchestrator::flushHeldOutput()
{
    m_coalesceTimer->stop();
    if (m_heldOutput.isEmpty())
        return;
    sendFrame(std::exchange(m_heldOutput, {}));
    if (m_relayRegistered && m_relay->bytesToWrite() > MaxUnsentBytes)
        pauseReads();
}

void TwOrchestrator::pauseReads()
{
    if (m_readsPaused || !m_readNotifier)
        return;
    m_readsPaused = true;
    m_readNotifier->setEnabled(false);
    m_drainTimer->start(TwIntervals::current().writeBackpressurePollMs);
}

void TwOrchestrator::resumeReadsIfDrained()
{
    if (!m_readsPaused)
        return;
    // Once the relay is away its frames go to the bounded buffer, so reading may go on.
    if (m_relayRegistered && m_relay->bytesToWrite() > MaxUnsentBytes / 2)
        return;
    m_readsPaused = false;
    m_drainTimer->stop();
    if (m_readNotifier) {
        m_readNotifier->setEnabled(true);
        // Data that arrived while paused does not wake a level-triggered notifier that was off
        // everywhere; read what is there now.
        QTimer::singleShot(0, this, &TwOrchestrator::onPtyReadyRead);
    }
}

void TwOrchestrator::closeTerminal()
{
    // What the program wrote before its terminal closed still goes out, in order.
    flushHeldOutput();
    m_readsPaused = false;
    m_drainTimer->stop();
    if (m_readNotifier) {
        // This may run inside the notifier's own signal.
        m_readNotifier->setEnabled(false);
        m_readNotifier->deleteLater();
        m_readNotifier = nullptr;
    }
    if (m_writeNotifier) {
        m_writeNotifier->setEnabled(false);
        m_writeNotifier->deleteLater();
        m_writeNotifier = nullptr;
    }
    if (m_unwrittenInputBytes > 0)
        qWarning("%s Terminal closed — %lld bytes of input not written", tag().constData(),
                 qlonglong(m_unwrittenInputBytes));
    m_unwrittenInput.clear();
    m_unwrittenOffset = 0;
    m_unwrittenInputBytes = 0;
    m_droppedInputBytes = 0;
    if (m_masterFd >= 0) {
        ::close(m_masterFd);
        m_masterFd = -1;
    }
}

void TwOrchestrator::onChildOutputEnded()
{
    m_lastRunMs = QDateTime::currentMSecsSinceEpoch() - m_spawnTime;
    closeTerminal();
    if (m_childPid <= 0) {
        decideAfterExit(0);
        return;
    }
    // The terminal closes a moment before the child's exit can be collected; the status is
    // taken only once it has been.
    m_reapPolls = 0;
    m_reapKilled = false;
    pollChildExit();
    if (m_childPid > 0)
        m_reapTimer->start(TwIntervals::current().reapPollMs);
}

void TwOrchestrator::pollChildExit()
{
    if (m_childPid <= 0) {
        m_reapTimer->stop();
        return;
    }
    const TwIntervals &intervals = TwIntervals::current();
    int status = 0;
    const pid_t r = waitpid(pid_t(m_childPid), &status, WNOHANG);
    int exitCode = -1;
    if (r == pid_t(m_childPid))
        exitCode = exitCodeOf(status);
    else if (r < 0 && errno == ECHILD)
        exitCode = 0;
    if (exitCode < 0) {
        const int waitedMs = m_reapPolls * intervals.reapPollMs;
        ++m_reapPolls;
        if (!m_reapKilled && waitedMs >= intervals.killEscalatePolls * intervals.killPollMs) {
            m_reapKilled = true;
            ::kill(pid_t(m_childPid), SIGKILL);
        }
        if (waitedMs < intervals.killPolls * intervals.killPollMs)
            return;
        qWarning("%s Child %lld closed its terminal but could not be reaped — left alone",
                 tag().constData(), qlonglong(m_childPid));
        exitCode = 0;
    }
    m_reapTimer->stop();
    m_childPid = -1;
    decideAfterExit(exitCode);
}

void TwOrchestrator::decideAfterExit(int exitCode)
{
    const TwIntervals &intervals = TwIntervals::current();
    if (!m_stopping && m_lastRunMs >= intervals.minRunForRestartMs &&
        m_restartCount < MaxAutoRestarts) {
        scheduleRestart();
        return;
    }
    if (m_lastRunMs < intervals.minRunForRestartMs)
        qWarning("%s Process died too fast (%lldms) — not restarting", tag().constData(),
                 qlonglong(m_lastRunMs));
    if (m_restartCount >= MaxAutoRestarts)
        qWarning("%s Auto-restart cap reached (%d)", tag().constData(), MaxAutoRestarts);
    dropPendingPrompts("session ended");
    Q_EMIT ended(exitCode);
}

void TwOrchestrator::scheduleRestart()
{
    const TwIntervals &intervals = TwIntervals::current();
    const int n = m_restartCount;
    m_restartCount = n + 1;
    const int delay = TwDelays::restartDelay(n, intervals.restartBaseMs, intervals.restartMaxMs);
    qInfo("%s Restarting in %dms (attempt %d of %d)", tag().constData(), delay, n + 1,
          MaxAutoRestarts);
    m_restartTimer->start(delay);
}

void TwOrchestrator::onRestartTimer()
{
    if (m_stopping)
        return;
    qInfo("%s Auto-restarting claude in PTY with --resume %s", tag().constData(),
          qPrintable(m_resumeSessionId));
    if (!spawnPtyProcess()) {
        qWarning("%s Auto-restart failed — entering idle mode", tag().constData());
        m_idle = true;
        if (m_relayRegistered)
            m_relay->registerChannel(m_channelId, m_name, QStringLiteral("idle"));
        return;
    }
    typePendingPrompts();
}

void TwOrchestrator::killPtyProcess()
{
    m_reapTimer->stop();
    if (m_readNotifier) {
        // This may run inside the notifier's own signal.
        m_readNotifier->setEnabled(false);
        m_readNotifier->deleteLater();
        m_readNotifier = nullptr;
    }
    m_readsPaused = false;
    m_drainTimer->stop();
    if (m_childPid > 0) {
        ::kill(pid_t(m_childPid), SIGTERM);
        reapPtyChild();
    }
    closeTerminal();
    m_childPid = -1;
}

void TwOrchestrator::reapPtyChild()
{
    if (m_childPid <= 0)
        return;
    const TwIntervals &intervals = TwIntervals::current();
    bool killed = false;
    int sleeps = 0;
    for (int poll = 0; poll < intervals.killPolls; ++poll) {
        int status = 0;
        const pid_t r = waitpid(pid_t(m_childPid), &status, WNOHANG);
        if (r == pid_t(m_childPid) || (r < 0 && errno == ECHILD))
            return;
        if (!killed && sleeps >= intervals.killEscalatePolls) {
            killed = true;
            ::kill(pid_t(m_childPid), SIGKILL);
        }
        usleep(useconds_t(intervals.killPollMs) * 1000);
        ++sleeps;
    }
    qWarning("%s Child %lld did not end — left alone", tag().constData(), qlonglong(m_childPid));
}

void TwOrchestrator::writeToPty(const QByteArray &bytes)
{
    if (m_masterFd < 0 || bytes.isEmpty())
        return;
    if (m_unwrittenInputBytes + bytes.size() > MaxUnwrittenInputBytes) {
        // Dropped whole: a cut piece could end inside a character or an escape sequence.
        dropInput(bytes.size());
        return;
    }
    m_unwrittenInput.append(bytes);
    m_unwrittenInputBytes += bytes.size();
    // Behind input that waits, nothing may be written first.
    if (m_unwrittenInput.size() == 1)
        onPtyWritable();
}

void TwOrchestrator::onPtyWritable()
{
    while (m_masterFd >= 0 && !m_unwrittenInput.isEmpty()) {
        const QByteArray &piece = m_unwrittenInput.first();
        const ssize_t n = ::write(m_masterFd, piece.constData() + m_unwrittenOffset,
                                  size_t(piece.size() - m_unwrittenOffset));
        if (n > 0) {
            m_unwrittenOffset += n;
            m_unwrittenInputBytes -= n;
            if (m_unwrittenOffset == piece.size()) {
                m_unwrittenInput.removeFirst();
                m_unwrittenOffset = 0;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The program is not reading: the rest goes once the terminal takes input again.
            if (m_writeNotifier)
                m_writeNotifier->setEnabled(true);
            return;
        }
        qWarning("%s PTY write failed: %s — dropped %lld bytes", tag().constData(),
                 n < 0 ? strerror(errno) : "nothing written", qlonglong(m_unwrittenInputBytes));
        m_unwrittenInput.clear();
        m_unwrittenOffset = 0;
        m_unwrittenInputBytes = 0;
        // Nothing was taken: the summary below would say the terminal took the waiting input.
        m_droppedInputBytes = 0;
        break;
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    if (m_unwrittenInput.isEmpty() && m_droppedInputBytes > 0) {
        qWarning("%s Terminal took the waiting input — %lld bytes of input were dropped meanwhile",
                 tag().constData(), qlonglong(m_droppedInputBytes));
        m_droppedInputBytes = 0;
    }
}

void TwOrchestrator::dropInput(qint64 bytes)
{
    if (m_droppedInputBytes == 0)
        qWarning("%s Terminal not reading — %lld bytes of input wait; input past %lld is dropped",
                 tag().constData(), qlonglong(m_unwrittenInputBytes),
                 qlonglong(MaxUnwrittenInputBytes));
    m_droppedInputBytes += bytes;
    m_relay->sendAgentEvent(m_channelId, QStringLiteral("input_dropped"),
                            {{QStringLiteral("droppedBytes"), bytes},
                             {QStringLiteral("waitingBytes"), m_unwrittenInputBytes},
                             {QStringLiteral("reason"), QStringLiteral("terminal not reading")}},
                            true, QString());
}

void TwOrchestrator::resizePty(int cols, int rows)
{
    if (cols < 1 || rows < 1)
        return;
    m_cols = qMin(cols, 0xffff);
    m_rows = qMin(rows, 0xffff);
    if (m_masterFd < 0)
        return;
    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(m_rows);
    size.ws_col = static_cast<unsigned short>(m_cols);
    if (ioctl(m_masterFd, TIOCSWINSZ, &size) != 0)
        qWarning("%s TIOCSWINSZ failed: %s", tag().constData(), strerror(errno));
}

// --- relay traffic ------------------------------------------------------------------------------

void TwOrchestrator::onRelayConnected()
{
    qInfo("%s Relay connected, registering channel", tag().constData());
    m_relayRegistered = true;
    // The relay has just been told the remembered registration; this one says how things are now.
    m_relay->registerChannel(m_channelId, m_name,
                             m_idle ? QStringLiteral("idle") : QStringLiteral("running"));
    flushRelayBuffer();
}

void TwOrchestrator::onRelayDisconnected()
{
    qWarning("%s Relay disconnected — buffering term_data (PTY unaffected)", tag().constData());
    m_relayRegistered = false;
    resumeReadsIfDrained();
}

void TwOrchestrator::onRelayAuthFailed(const QString &error)
{
    TwRelayClient::reportTelemetryEvent(
        QStringLiteral("relay_auth_failed"),
        {{QStringLiteral("relayUrl"), TwRelayClient::telemetryAddress(m_relay->relayUrl())},
         {QStringLiteral("error"), error}});
}

void TwOrchestrator::sendTermData(const QByteArray &bytes)
{
    flushHeldOutput();
    sendFrame(bytes);
}

void TwOrchestrator::sendFrame(const QByteArray &bytes)
{
    // The frame is written directly, since only the Base64 text and the time change, and a
    // general JSON writer would scan the whole text again.
    if (m_framePrefix.isEmpty()) {
        const QByteArray channel =
            QJsonDocument(QJsonArray{m_channelId}).toJson(QJsonDocument::Compact);
        m_framePrefix = R"({"type":"term_data","channel":)" + channel.mid(1, channel.size() - 2) +
                        R"(,"data":")";
    }
    const QByteArray frame = m_framePrefix + bytes.toBase64() + R"(","timestamp":)" +
                             QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '}';
    if (m_relayRegistered) {
        m_relay->sendCompactJson(frame);
        return;
    }
    if (m_relayBuffer.size() >= MaxBufferedFrames)
        m_relayBuffer.removeFirst();
    m_relayBuffer.append(frame);
}

void TwOrchestrator::flushRelayBuffer()
{
    if (m_relayBuffer.isEmpty())
        return;
    qInfo("%s Flushing %lld buffered term_data frames", tag().constData(),
          qlonglong(m_relayBuffer.size()));
    const QList<QByteArray> frames = std::exchange(m_relayBuffer, {});
    for (const QByteArray &frame : frames)
        m_relay->sendCompactJson(frame);
}

void TwOrchestrator::onRelayMessage(const QJsonObject &msg)
{
    const QString type = msg.value(TypeKey).toString();
    if (msg.value(ChannelKey).toString() != m_channelId)
        return;

    if (type == QLatin1String("term_input")) {
        writeToPty(QByteArray::fromBase64(msg.value(QLatin1String("data")).toString().toLatin1()));
    } else if (type == QLatin1String("term_resize")) {
        resizePty(msg.value(QLatin1String("cols")).toInt(0),
                  msg.value(QLatin1String("rows")).toInt(0));
    } else if (type == QLatin1String("user_prompt")) {
        handlePrompt(msg.value(QLatin1String("text")).toString());
    } else if (type == QLatin1String("channel_update")) {
        if (msg.value(QLatin1String("agentStatus")).toString() != QLatin1String("removed"))
            return;
        qInfo("%s Channel removed — killing PTY", tag().constData());
        m_stopping = true;
        m_restartTimer->stop();
        killPtyProcess();
        dropPendingPrompts("channel removed");
        Q_EMIT ended(0);
    } else if (type == QLatin1String("interrupt_request")) {
        qInfo("%s Interrupt — sending Ctrl-C to PTY", tag().constData());
        writeToPty(QByteArray(1, '\x03'));
    }
}

void TwOrchestrator::handlePrompt(const QString &text)
{
    const QByteArray typed = text.toUtf8() + '\r';
    if (m_idle) {
        qInfo("%s User prompt while idle — respawning", tag().constData());
        m_idle = false;
        m_restartCount = 0;
        if (!spawnPtyProcess()) {
            // Still waiting for a prompt: the next one tries again.
            m_idle = true;
            qWarning("%s Respawn failed — prompt dropped", tag().constData());
            return;
        }
        typePendingPrompts();
        writeToPty(typed);
        return;
    }
    if (m_masterFd >= 0) {
        writeToPty(typed);
        return;
    }
    if (!m_stopping && (m_restartTimer->isActive() || m_childPid > 0)) {
        if (m_pendingPrompts.size() >= MaxPendingPrompts ||
            m_pendingPromptBytes + typed.size() > MaxPendingPromptBytes) {
            qWarning("%s Prompt dropped — too many waiting for the restart", tag().constData());
            return;
        }
        m_pendingPrompts.append(typed);
        m_pendingPromptBytes += typed.size();
        return;
    }
    qWarning("%s Prompt dropped — no program running", tag().constData());
}

void TwOrchestrator::typePendingPrompts()
{
    const QList<QByteArray> prompts = std::exchange(m_pendingPrompts, {});
    m_pendingPromptBytes = 0;
    for (const QByteArray &prompt : prompts)
        writeToPty(prompt);
}

void TwOrchestrator::dropPendingPrompts(const char *why)
{
    if (m_pendingPrompts.isEmpty())
        return;
    qWarning("%s %lld waiting prompts dropped — %s", tag().constData(),
             qlonglong(m_pendingPrompts.size()), why);
    m_pendingPrompts.clear();
    m_pendingPromptBytes = 0;
}

// --- saved session ------------------------------------------------------------------------------

QString TwOrchestrator::sessionFilePath() const
{
    if (!isSafeChannelId(m_channelId))
        return QString();
    return TwOrchConst::sessionDirBase() + QLatin1Char('/') + m_channelId + QStringLiteral(".json");
}

void TwOrchestrator::saveSession(const QString &sessionId)
{
    const QString path = sessionFilePath();
    if (path.isEmpty() || !PrivateFiles::makeFolder(TwOrchConst::sessionDirBase())) {
        qWarning("[TwOrch] Failed to save session: %s", qPrintable(path));
        return;
    }
    const QJsonObject object{
        {ChannelKey, m_channelId},
        {QStringLiteral("sessionId"), sessionId},
        {QStringLiteral("savedAt"), double(QDateTime::currentMSecsSinceEpoch())}};
    if (!JsonFile::save(path, QJsonDocument(object), QJsonDocument::Indented,
                        QStringLiteral("[TwOrch]"))) {
        qWarning("[TwOrch] Failed to save session: %s", qPrintable(path));
        return;
    }
    qInfo("[TwOrch] Session saved: %s", qPrintable(sessionId));
}

QString TwOrchestrator::loadSession() const
{
    const QString path = sessionFilePath();
    if (path.isEmpty())
        return QString();
    const JsonFile::LoadResult result = JsonFile::load(
        path, QStringLiteral("[TwOrch]"), JsonFile::Expect::Object, MaxSessionFileBytes);
    if (!result.ok())
        return QString();
    const QString id = result.document.object().value(QLatin1String("sessionId")).toString();
    if (id.isEmpty())
        return QString();
    // The id becomes an argument of the program: nothing else may pass for one.
    if (!isValidResumeId(id)) {
        qWarning("%s Saved session id is not a conversation id — starting without --resume",
                 tag().constData());
        return QString();
    }
    qInfo("[TwOrch] Session loaded: %s", qPrintable(id));
    return id;
}
