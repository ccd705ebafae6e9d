#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace TestKit {

// One step of a scripted dialogue: write a text to standard output, read one line of standard
// input (recorded with the call; gives up after 10 s without a line feed), or pause.
struct StandInStep
{
    enum Kind { Write, ReadLine, Pause };
    Kind kind = Write;
    QByteArray text; // Write
    int ms = 0;      // Pause

    static StandInStep write(const QByteArray &text) { return {Write, text, 0}; }
    static StandInStep readLine() { return {ReadLine, {}, 0}; }
    static StandInStep pause(int ms) { return {Pause, {}, ms}; }
};

struct StandInReply
{
    QByteArray stdoutData;
    QByteArray stderrData;
    int exitCode = 0;
    int delayMs = 0;   // answer this much later
    bool hang = false; // never answer nor exit (until killed, or ten minutes at most)
    // Played before the answer above; with a dialogue, standard input is read only by its
    // ReadLine steps, and the call is recorded once the dialogue is over.
    QList<StandInStep> dialogue = {};

    // `out` on standard output and `exitCode`, at once.
    static StandInReply output(const QByteArray &out, int exitCode = 0)
    {
        StandInReply reply;
        reply.stdoutData = out;
        reply.exitCode = exitCode;
        return reply;
    }
};

struct StandInCall
{
    QStringList args; // without the program name
    QByteArray stdinData;
    QString workingDir;
    QMap<QString, QString> env;
};

// A stand-in for a command-line tool the program drives (claude, lpass, bw): a real executable
// at binDir/name that records every call in binDir/name.calls.jsonl and answers from
// binDir/name.script.json. It reads its standard input until end of file, giving up after 2 s
// without data (so a caller that never closes it is recorded, not hung), records the call, then
// answers. The script is rewritten on every change and read by each call when it starts.
//
//     TestKit::TempHome home;
//     TestKit::StandIn lpass(home.filePath("bin"), "lpass");
//     lpass.addRule({"status"}, {"Logged in as a@b.c.\n", {}, 0});
//     TestKit::ScopedEnv path("PATH", qgetenv("PATH"));
//     TestKit::StandIn::prependToPath(home.filePath("bin"));
//     ... run the code under test ...
//     QVERIFY(lpass.waitForCalls(1));
//     QCOMPARE(lpass.calls().first().args, QStringList({"status"}));
class StandIn
{
public:
    StandIn(const QString &binDir, const QString &name);

    bool isValid() const { return m_valid; } // false when the program could not be put in place
    QString path() const;
    QString name() const { return m_name; }

    void setDefaultReply(const StandInReply &reply);
    // Every string in argsContain must equal one of the arguments and, when stdinContains is not
    // empty, the call's standard input must contain it; the first matching rule wins, then the
    // default reply (empty output, exit code 0, unless set). Once any rule names a text, each
    // call reads its whole standard input before it answers (ReadLine steps then read nothing).
    void addRule(const QStringList &argsContain, const StandInReply &reply,
                 const QByteArray &stdinContains = QByteArray());
    void clearRules();

    QList<StandInCall> calls() const; // recorded so far, oldest first
    void clearCalls();
    // Spins the event loop until at least `count` calls were recorded; false on timeout.
    [[nodiscard]] bool waitForCalls(int count, int timeoutMs = 5000) const;

    // Puts binDir first on PATH for this process and the children it starts.
    static void prependToPath(const QString &binDir);
    // The built stand-in program (TSV_STANDIN_DIR/tsv_standin, else the one this kit was built
    // with).
    static QString programPath();

private:
    struct Rule
    {
        QStringList argsContain;
        StandInReply reply;
        QByteArray stdinContains;
    };

    void writeScript() const;
    QString scriptPath() const;
    QString callsPath() const;

    QString m_binDir;
    QString m_name;
    bool m_valid = false;
    StandInReply m_default;
    QList<Rule> m_rules;
};

// An executable at `path`, in place of whatever was there, that the system cannot start: the
// interpreter it names does not exist. False when it could not be written.
bool writeUnstartable(const QString &path);

} // namespace TestKit
