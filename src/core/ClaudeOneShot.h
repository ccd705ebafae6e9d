#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

// One non-interactive Claude Code run: starts the program found by ClaudeCli::findBinary() with
// "-p", "--output-format", "text" and the caller's extra arguments, writes the whole prompt to
// its standard input and closes it, collects standard output and standard error, and kills the
// child when the caller's time limit passes.
//
// Signal guarantee: every accepted start() is answered by exactly one finished(), always later
// than the start() call returns (also for a missing program), so a caller may connect after
// starting. Destroying the object while a run is in progress kills the child and emits nothing.
class ClaudeOneShot : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Finished,      // the program exited by itself (exitCode tells how; a crash gives -1)
        TimedOut,      // killed at the time limit
        FailedToStart, // not installed, not startable, or the working folder is missing
    };
    Q_ENUM(Outcome)

    struct Result
    {
        Outcome outcome = Outcome::FailedToStart;
        int exitCode = -1;
        QString standardOutput; // UTF-8 decoded
        QString standardError;
        QString reason; // why it did not succeed, for the log; empty on success

        // The program ran to its end and exited with 0.
        bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
    };

    // Applied when a caller passes no positive limit: no run is ever unbounded.
    static constexpr int DefaultTimeoutMs = 300000;
    // Output past this many bytes per stream is dropped (and said so in the log).
    static constexpr qint64 MaxOutputBytes = 32 * 1024 * 1024;

    explicit ClaudeOneShot(QObject *parent = nullptr);
    ~ClaudeOneShot() override;

    // Starts a run. `workingDir` empty: the current folder. Returns false, and emits nothing,
    // while a run of this object is still in progress.
    bool start(const QString &prompt, int timeoutMs, const QStringList &extraArguments = {},
               const QString &workingDir = QString());

    bool isRunning() const { return m_running; }

    // The arguments a run passes: "-p", "--output-format", "text", then the extra ones.
    static QStringList arguments(const QStringList &extraArguments);
    // The extra arguments of a run whose prompt holds other people's text (mail, events,
    // contacts): the tools that change files, run commands or reach the network stay off
    // ("--disallowedTools" Bash, Edit, Write, NotebookEdit, WebFetch, WebSearch).
    static QStringList actingToolsOff();

    // Replies with structured data: the text from the first "{" to the last "}" (first "[" to
    // last "]"), or an empty text when there is no such span.
    static QString objectSpan(const QString &text);
    static QString arraySpan(const QString &text);
    // That span parsed; `ok` (when given) says whether it held a JSON object (array).
    static QJsonObject parseObjectSpan(const QString &text, bool *ok = nullptr);
    static QJsonArray parseArraySpan(const QString &text, bool *ok = nullptr);

Q_SIGNALS:
    void finished(const ClaudeOneShot::Result &result);

private:
    void onReadyReadStdout();
    void onReadyReadStderr();
    void onProcessFinished(int exitCode, QProcess::ExitStatus status);
    void onErrorOccurred(QProcess::ProcessError error);
    void onTimeout();
    void report(Outcome outcome, int exitCode, const QString &reason);
    void reportLater(Outcome outcome, const QString &reason);
    void append(QByteArray &buffer, QProcess::ProcessChannel channel, bool &warned);

    QProcess *m_process = nullptr;
    QTimer m_timer;
    QTimer m_killGrace;
    QByteArray m_stdout;
    QByteArray m_stderr;
    bool m_stdoutCapped = false;
    bool m_stderrCapped = false;
    bool m_running = false;
    bool m_timedOut = false;
    bool m_inStart = false;
    int m_timeoutMs = 0;
    quint64 m_generation = 0;
};

Q_DECLARE_METATYPE(ClaudeOneShot::Result)
