#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace TestKit {

// The stand-in Claude Code for terminal sessions: a bash script at <home>/.local/bin/claude, run
// by the real shell on the real pseudo-terminal. Each run puts its terminal in raw mode, records
// its arguments, environment, folder, `stty size` (again on every window change) and open
// descriptors under <home>/.claude-standin/runs/<pid>, prints Banner, and then records every
// byte it reads as two hexadecimal digits and a blank. What else it does comes from the
// behaviour, read by each run when it starts:
//   exitAfterMs / exitCode   exit with that code so long after starting
//   termSelfAfterMs          send itself SIGTERM so long after starting (status 143)
//   ignoreTerm               ignore SIGTERM (only SIGKILL ends it)
//   streamFile               write that file to the terminal on each byte 0x02 it reads
//   echo                     let the terminal echo what it reads
//   sinkAfterMs              read nothing for so long after the banner, then copy every byte it
//                            reads, unchanged, to input.bin (Run::input) instead of the hex record
//   sinkGate                 with sinkAfterMs: besides, read nothing until this file exists
// A run ends by itself when its terminal closes. Bytes typed in the first moments after a start
// may reach the terminal before the script made it raw: a carriage return then reads as 0a.
class ClaudeTerminal
{
public:
    static constexpr const char *Banner = "claude stand-in ready";

    struct Behaviour
    {
        int exitAfterMs = -1;
        int exitCode = 0;
        int termSelfAfterMs = -1;
        bool ignoreTerm = false;
        QString streamFile;
        bool echo = false;
        int sinkAfterMs = -1;
        QString sinkGate;
    };

    struct Run
    {
        qint64 pid = 0;
        QStringList argv; // argv[0] is the program path
        QMap<QString, QString> env;
        QString cwd;
        QStringList sizes;      // each `stty size` answer, "rows cols"
        QMap<int, QString> fds; // descriptor → what it refers to
        QByteArray inputHex;    // "c3 a9 0d "
        QByteArray input;       // what a sinkAfterMs run read, as read
    };

    explicit ClaudeTerminal(const QString &home);

    bool isValid() const { return m_valid; }
    QString path() const;
    void setBehaviour(const Behaviour &behaviour);

    QList<Run> runs() const; // in the order they started
    [[nodiscard]] bool waitForRuns(int count, int timeoutMs = 5000) const;
    // Spins until the run's recorded input contains `hex` ("68 69 0d").
    [[nodiscard]] bool waitForInput(int run, const QByteArray &hex, int timeoutMs = 5000) const;
    [[nodiscard]] bool waitForSize(int run, const QString &size, int timeoutMs = 5000) const;

private:
    QString baseDir() const;

    QString m_home;
    bool m_valid = false;
};

} // namespace TestKit
