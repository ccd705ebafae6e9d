#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;
class TwRelayClient;

// The session constants, built on first use and kept for the whole run (so a test sets HOME
// before the first session).
namespace TwOrchConst {
// ~/.local/bin/claude, ~/.claude/local/claude, /usr/local/bin/claude, /opt/homebrew/bin/claude.
const QStringList &claudeCliSearchPaths();
// ~/.tidewrangler/sessions: the saved-session files.
const QString &sessionDirBase();
} // namespace TwOrchConst

// One bridge session: Claude Code running interactively in a pseudo-terminal, its output relayed
// as "term_data" frames over the session's own relay connection, and what the relay sends for
// the session's channel typed into the terminal.
//
// The child is started with execve() of the program's absolute path and an argument list built
// before the fork, never through a shell; every descriptor from 3 up is closed in the child, and
// the API key travels only in its environment. A child that ran at least minRunForRestartMs is
// restarted (at most five times, with growing delays); its exit status is taken only once it has
// been reaped, so an exit is never mistaken for status 0 and no zombie is left.
//
// Output that comes in bulk is gathered into fewer, larger frames: a read that finds at least
// BulkReadBytes waiting starts a hold of TwIntervals::outputCoalesceMs, during which what follows
// joins the same frame, sent at the end of the hold or at CoalesceBytes, whichever comes first.
// A short output (the echo of a key) with no hold running leaves at once. Nothing is reordered:
// a frame sent directly (sendTermData) first sends what is held, and so does a closing terminal.
// While the relay is away the latest MaxBufferedFrames frames are kept and sent when it returns.
// While more than MaxUnsentBytes wait unsent on the connection, reading the terminal pauses (the
// program then blocks on its own output), so a fast program cannot fill the memory.
//
// What is typed into a terminal whose program is not reading waits, in order, and is written as
// the terminal takes it again. At most MaxUnwrittenInputBytes wait; input that would pass that is
// dropped whole, said in the log and told to the peer as an "input_dropped" agent event, never
// lost silently. Input still waiting when the terminal closes is dropped with a log line.
// No log line holds terminal bytes, a prompt or the key.
class TwOrchestrator : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxBufferedFrames = 200;
    static constexpr int ReadChunkBytes = 4096;
    static constexpr int MaxChunksPerWake = 64;
    static constexpr int BulkReadBytes = 1024;
    // About 87 KB of Base64 in a frame: far below the 1 MiB pages and peers accept.
    static constexpr int CoalesceBytes = 64 * 1024;
    static constexpr qint64 MaxUnsentBytes = 8 * 1024 * 1024;
    static constexpr qint64 MaxUnwrittenInputBytes = 4 * 1024 * 1024;
    static constexpr int MaxAutoRestarts = 5;
    static constexpr int MaxPendingPrompts = 16;
    static constexpr qint64 MaxPendingPromptBytes = 64 * 1024;
    static constexpr qint64 MaxSessionFileBytes = 1024 * 1024;
    static constexpr const char *DefaultModel = "claude-opus-4-7";

    TwOrchestrator(const QString &relayUrl, const QString &relayToken, const QString &channelId,
                   const QString &name, const QString &workingDir, const QString &model,
                   const QString &effort, const QString &apiKey, bool skipPermissions, bool resume,
                   QObject *parent = nullptr);
    ~TwOrchestrator() override;

    void start();
    void stop();
    bool isRunning() const { return m_masterFd >= 0 && m_childPid > 0; }

    // Writes what the terminal takes now and queues the rest behind any input still waiting.
    void writeToPty(const QByteArray &bytes);
    void resizePty(int cols, int rows);
    bool spawnPtyProcess();
    void killPtyProcess();
    void reapPtyChild();
    void scheduleRestart();
    static QString findClaudeCli();

    // Sends `bytes` as one frame, after the terminal output held for coalescing.
    void sendTermData(const QByteArray &bytes);
    // Sends the terminal output held for coalescing, if any.
    void flushHeldOutput();
    void flushRelayBuffer();
    QString sessionFilePath() const;
    void saveSession(const QString &sessionId);
    QString loadSession() const;

    // The child's arguments after the program path, in order.
    static QStringList buildArguments(const QString &model, const QString &effort,
                                      bool skipPermissions, const QString &resumeSessionId);
    // A conversation id that may be passed with "--resume".
    static bool isValidResumeId(const QString &id);

    QString channelId() const { return m_channelId; }
    qint64 childPid() const { return m_childPid; }
    int restartCount() const { return m_restartCount; }
    bool isIdle() const { return m_idle; }
    bool isRestartPending() const;
    int bufferedFrameCount() const { return int(m_relayBuffer.size()); }
    qsizetype heldOutputBytes() const { return m_heldOutput.size(); }
    qint64 unwrittenInputBytes() const { return m_unwrittenInputBytes; }
    QString resumeSessionId() const { return m_resumeSessionId; }
    TwRelayClient *relayClient() const { return m_relay; }

Q_SIGNALS:
    void started();
    void ended(int exitCode);
    void error(const QString &message);

private Q_SLOTS:
    void onPtyReadyRead();
    void onPtyWritable();
    void onRestartTimer();
    void onRelayConnected();
    void onRelayDisconnected();
    void onRelayMessage(const QJsonObject &msg);
    void onRelayAuthFailed(const QString &error);

private:
    QByteArray tag() const;
    QString heldKeyName() const;
    void closeTerminal();
    void onChildOutputEnded();
    void pollChildExit();
    void decideAfterExit(int exitCode);
    void sendFrame(const QByteArray &bytes);
    void pauseReads();
    void resumeReadsIfDrained();
    void dropInput(qint64 bytes);
    void handlePrompt(const QString &text);
    void typePendingPrompts();
    void dropPendingPrompts(const char *why);

    QString m_channelId;
    QString m_name;
    QString m_workingDir;
    QString m_model;
    QString m_effort;
    QString m_apiKey;
    bool m_skipPermissions = false;
    bool m_resume = false;
    TwRelayClient *m_relay = nullptr;
    QString m_resumeSessionId;
    bool m_relayRegistered = false;
    bool m_stopping = false;
    bool m_idle = false;
    int m_masterFd = -1;
    qint64 m_childPid = -1;
    int m_cols = 120;
    int m_rows = 40;
    QSocketNotifier *m_readNotifier = nullptr;
    // Input the terminal did not take yet, oldest first; the first piece is written from
    // m_unwrittenOffset on. The write notifier is on only while something waits.
    QSocketNotifier *m_writeNotifier = nullptr;
    QList<QByteArray> m_unwrittenInput;
    qsizetype m_unwrittenOffset = 0;
    qint64 m_unwrittenInputBytes = 0;
    // Input dropped since the queue was last empty; the log says it once per such spell.
    qint64 m_droppedInputBytes = 0;
    QTimer *m_restartTimer = nullptr;
    int m_restartCount = 0;
    qint64 m_spawnTime = 0;
    QList<QByteArray> m_relayBuffer; // complete "term_data" frames, compact JSON
    QByteArray m_framePrefix;
    // Terminal output gathered for the next frame, sent when m_coalesceTimer ends.
    QByteArray m_heldOutput;
    QTimer *m_coalesceTimer = nullptr;

    // The child whose terminal closed, polled for its exit status before anything is decided.
    QTimer *m_reapTimer = nullptr;
    int m_reapPolls = 0;
    bool m_reapKilled = false;
    qint64 m_lastRunMs = 0;
    // Reads wait while the relay connection holds too much unsent data.
    bool m_readsPaused = false;
    QTimer *m_drainTimer = nullptr;
    // Prompts that arrived while a restart was pending, typed once the program is back.
    QList<QByteArray> m_pendingPrompts;
    qint64 m_pendingPromptBytes = 0;
};
