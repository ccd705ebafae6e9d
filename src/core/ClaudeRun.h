#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ClaudeOneShot;

// One message's Claude Code run for a chat: prompt, time limit, extra arguments and working
// folder in; exactly one end out, which tells the caller what to show. The texts are the
// caller's own; this only sorts the ends.
//
// Signal guarantee: every start() that returns true is answered by exactly one ended(), always
// after start() has returned, whether the program is missing, cannot be started, times out or
// exits. cancel() and destroying the object kill a running child and emit nothing.
class ClaudeRun : public QObject
{
    Q_OBJECT

public:
    enum class EndKind {
        Reply,         // non-empty standard output, whatever the exit code
        NotInstalled,  // no Claude Code program was found
        FailedToStart, // found, but it could not be started (or the working folder is gone)
        TimedOut,      // killed at the limit; `reply` holds what it wrote until then
        ExitError,     // nothing on standard output and a non-zero exit code (a crash gives -1)
        EmptyReply,    // nothing on standard output and exit code 0
    };
    Q_ENUM(EndKind)

    struct End
    {
        EndKind kind = EndKind::FailedToStart;
        QString reply; // standard output, trimmed
        int exitCode = -1;
        QString standardError;
    };

    explicit ClaudeRun(QObject *parent = nullptr);
    ~ClaudeRun() override;

    // False, and nothing emitted, while a run of this object is in progress.
    bool start(const QString &prompt, int timeoutMs, const QStringList &extraArguments,
               const QString &workingDir);
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void ended(const ClaudeRun::End &end);

private:
    ClaudeOneShot *m_oneShot = nullptr;
    bool m_running = false;
    quint64 m_generation = 0;
};

Q_DECLARE_METATYPE(ClaudeRun::End)
