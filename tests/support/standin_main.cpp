// The stand-in for a command-line tool (claude, lpass, bw) in tests. Copied by TestKit::StandIn
// to <bin>/<name>; it finds <name>.script.json and <name>.calls.jsonl next to itself, records
// the call (arguments, standard input, working folder, environment), then answers as scripted.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

extern char **environ;

namespace {

// Gives up after this long without data, so a caller that never closes standard input is
// recorded rather than left waiting.
constexpr int StdinIdleMs = 2000;
// A "hanging" call still ends on its own eventually, so a test that forgets it leaves no orphan.
constexpr int HangLimitSeconds = 600;

QByteArray selfPath()
{
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return QByteArray();
    }
    buffer.truncate(length);
    return buffer;
}

QByteArray readStdin()
{
    QByteArray data;
    char chunk[65536];
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&fd, 1, StdinIdleMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (fd.revents & POLLNVAL)) {
            break;
        }
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        data.append(chunk, n);
    }
    return data;
}

// One line of standard input, its line feed included; gives up at end of file or after 10 s.
QByteArray readLine()
{
    QByteArray line;
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&fd, 1, 10000);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (fd.revents & POLLNVAL)) {
            return line;
        }
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return line;
        }
        line.append(c);
        if (c == '\n') {
            return line;
        }
    }
}

void writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += n;
    }
}

void record(const QByteArray &callsPath, const QStringList &args, const QByteArray &stdinData)
{
    QJsonObject env;
    for (char **entry = environ; entry && *entry; ++entry) {
        const QByteArray pair(*entry);
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0) {
            env.insert(QString::fromLocal8Bit(pair.left(equals)),
                       QString::fromLocal8Bit(pair.mid(equals + 1)));
        }
    }
    QByteArray cwd(4096, '\0');
    if (::getcwd(cwd.data(), size_t(cwd.size())) == nullptr) {
        cwd.clear();
    } else {
        cwd.truncate(qsizetype(qstrlen(cwd.constData())));
    }

    QJsonObject call;
    call.insert(QStringLiteral("args"), QJsonArray::fromStringList(args));
    call.insert(QStringLiteral("stdin"), QString::fromLatin1(stdinData.toBase64()));
    call.insert(QStringLiteral("cwd"), QString::fromLocal8Bit(cwd));
    call.insert(QStringLiteral("env"), env);
    const QByteArray line = QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n';

    // Several calls may run at once; the lock keeps their lines whole.
    const int fd = ::open(callsPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    ::flock(fd, LOCK_EX);
    writeAll(fd, line);
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

QByteArray stdinWanted(const QJsonObject &rule)
{
    return QByteArray::fromBase64(
        rule.value(QStringLiteral("stdinContains")).toString().toLatin1());
}

bool anyRuleReadsStdin(const QJsonObject &script)
{
    for (const QJsonValue &value : script.value(QStringLiteral("rules")).toArray()) {
        if (!stdinWanted(value.toObject()).isEmpty()) {
            return true;
        }
    }
    return false;
}

QJsonObject chooseReply(const QJsonObject &script, const QStringList &args,
                        const QByteArray &stdinData)
{
    for (const QJsonValue &value : script.value(QStringLiteral("rules")).toArray()) {
        const QJsonObject rule = value.toObject();
        const QByteArray wanted = stdinWanted(rule);
        bool matches = wanted.isEmpty() || stdinData.contains(wanted);
        for (const QJsonValue &wanted : rule.value(QStringLiteral("argsContain")).toArray()) {
            if (!args.contains(wanted.toString())) {
                matches = false;
                break;
            }
        }
        if (matches) {
            return rule.value(QStringLiteral("reply")).toObject();
        }
    }
    return script.value(QStringLiteral("default")).toObject();
}

} // namespace

int main(int argc, char *argv[])
{
    std::signal(SIGPIPE, SIG_IGN);

    const QByteArray self = selfPath();
    if (self.isEmpty()) {
        writeAll(STDERR_FILENO, "[StandIn] cannot find its own path\n");
        return 127;
    }

    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args.append(QString::fromLocal8Bit(argv[i]));
    }
    QJsonObject script;
    QFile scriptFile(QString::fromLocal8Bit(self + ".script.json"));
    if (scriptFile.open(QIODevice::ReadOnly)) {
        script = QJsonDocument::fromJson(scriptFile.readAll()).object();
    }
    // A rule that looks at standard input needs all of it before the reply is chosen.
    const bool readFirst = anyRuleReadsStdin(script);
    QByteArray stdinData;
    if (readFirst) {
        stdinData = readStdin();
    }
    const QJsonObject reply = chooseReply(script, args, stdinData);

    const QJsonArray dialogue = reply.value(QStringLiteral("dialogue")).toArray();
    if (dialogue.isEmpty() && !readFirst) {
        stdinData = readStdin();
    }
    for (const QJsonValue &value : dialogue) {
        const QJsonObject step = value.toObject();
        switch (step.value(QStringLiteral("kind")).toInt()) {
        case 0:
            writeAll(STDOUT_FILENO, QByteArray::fromBase64(
                                        step.value(QStringLiteral("text")).toString().toLatin1()));
            break;
        case 1:
            stdinData += readLine();
            break;
        default:
            ::usleep(useconds_t(step.value(QStringLiteral("ms")).toInt()) * 1000);
            break;
        }
    }
    record(self + ".calls.jsonl", args, stdinData);

    if (reply.value(QStringLiteral("hang")).toBool()) {
        for (int i = 0; i < HangLimitSeconds; ++i) {
            ::sleep(1);
        }
        return 124;
    }
    const int delayMs = reply.value(QStringLiteral("delayMs")).toInt();
    if (delayMs > 0) {
        ::usleep(useconds_t(delayMs) * 1000);
    }
    writeAll(STDOUT_FILENO,
             QByteArray::fromBase64(reply.value(QStringLiteral("stdout")).toString().toLatin1()));
    writeAll(STDERR_FILENO,
             QByteArray::fromBase64(reply.value(QStringLiteral("stderr")).toString().toLatin1()));
    return reply.value(QStringLiteral("exitCode")).toInt();
}
