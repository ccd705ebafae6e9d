#include "StandIn.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThread>

#include "TestKit.h"

namespace TestKit {

namespace {

QJsonObject replyToJson(const StandInReply &reply)
{
    QJsonObject object;
    object.insert(QStringLiteral("stdout"), QString::fromLatin1(reply.stdoutData.toBase64()));
    object.insert(QStringLiteral("stderr"), QString::fromLatin1(reply.stderrData.toBase64()));
    object.insert(QStringLiteral("exitCode"), reply.exitCode);
    object.insert(QStringLiteral("delayMs"), reply.delayMs);
    object.insert(QStringLiteral("hang"), reply.hang);
    QJsonArray steps;
    for (const StandInStep &step : reply.dialogue) {
        QJsonObject o;
        o.insert(QStringLiteral("kind"), int(step.kind));
        o.insert(QStringLiteral("text"), QString::fromLatin1(step.text.toBase64()));
        o.insert(QStringLiteral("ms"), step.ms);
        steps.append(o);
    }
    object.insert(QStringLiteral("dialogue"), steps);
    return object;
}

} // namespace

StandIn::StandIn(const QString &binDir, const QString &name)
    : m_binDir(QDir(binDir).absolutePath())
    , m_name(name)
{
    QDir().mkpath(m_binDir);
    const QString source = programPath();
    const QString target = path();
    QFile::remove(target);
    QFile::remove(callsPath());
    if (source.isEmpty() || !QFile::copy(source, target)) {
        qWarning("[StandIn] cannot put the stand-in program at %s (from \"%s\")",
                 qPrintable(target), qPrintable(source));
        return;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    writeScript();
    m_valid = true;
}

QString StandIn::path() const
{
    return m_binDir + QLatin1Char('/') + m_name;
}

QString StandIn::scriptPath() const
{
    return path() + QStringLiteral(".script.json");
}

QString StandIn::callsPath() const
{
    return path() + QStringLiteral(".calls.jsonl");
}

void StandIn::setDefaultReply(const StandInReply &reply)
{
    m_default = reply;
    writeScript();
}

void StandIn::addRule(const QStringList &argsContain, const StandInReply &reply,
                      const QByteArray &stdinContains)
{
    m_rules.append({argsContain, reply, stdinContains});
    writeScript();
}

void StandIn::clearRules()
{
    m_rules.clear();
    writeScript();
}

void StandIn::writeScript() const
{
    QJsonArray rules;
    for (const Rule &rule : m_rules) {
        QJsonObject object;
        object.insert(QStringLiteral("argsContain"), QJsonArray::fromStringList(rule.argsContain));
        object.insert(QStringLiteral("reply"), replyToJson(rule.reply));
        if (!rule.stdinContains.isEmpty())
            object.insert(QStringLiteral("stdinContains"),
                          QString::fromLatin1(rule.stdinContains.toBase64()));
        rules.append(object);
    }
    QJsonObject script;
    script.insert(QStringLiteral("default"), replyToJson(m_default));
    script.insert(QStringLiteral("rules"), rules);

    // Written whole and renamed into place, so a call starting meanwhile never reads half a script.
    QSaveFile file(scriptPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(script).toJson()) < 0 ||
        !file.commit()) {
        qWarning("[StandIn] cannot write %s", qPrintable(scriptPath()));
    }
}

QList<StandInCall> StandIn::calls() const
{
    QList<StandInCall> result;
    QFile file(callsPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.isEmpty()) {
            continue; // a call still being written
        }
        StandInCall call;
        for (const QJsonValue &arg : object.value(QStringLiteral("args")).toArray()) {
            call.args.append(arg.toString());
        }
        call.stdinData =
            QByteArray::fromBase64(object.value(QStringLiteral("stdin")).toString().toLatin1());
        call.workingDir = object.value(QStringLiteral("cwd")).toString();
        const QJsonObject env = object.value(QStringLiteral("env")).toObject();
        for (auto it = env.constBegin(); it != env.constEnd(); ++it) {
            call.env.insert(it.key(), it.value().toString());
        }
        result.append(call);
    }
    return result;
}

void StandIn::clearCalls()
{
    QFile::remove(callsPath());
}

bool StandIn::waitForCalls(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (calls().size() < count) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

void StandIn::prependToPath(const QString &binDir)
{
    const QString dir = QDir(binDir).absolutePath();
    QString path = qEnvironmentVariable("PATH");
    if (path.isEmpty()) {
        path = QStringLiteral("/usr/local/bin:/usr/bin:/bin");
    }
    if (path.split(QLatin1Char(':')).value(0) == dir) {
        return;
    }
    qputenv("PATH", QFile::encodeName(dir + QLatin1Char(':') + path));
}

QString StandIn::programPath()
{
    const QString dir = qEnvironmentVariable("TSV_STANDIN_DIR");
    if (!dir.isEmpty()) {
        const QString candidate = dir + QStringLiteral("/tsv_standin");
        if (QFileInfo(candidate).isExecutable()) {
            return candidate;
        }
    }
#ifdef TSV_STANDIN_BUILT_PATH
    const QString built = QStringLiteral(TSV_STANDIN_BUILT_PATH);
    if (QFileInfo(built).isExecutable()) {
        return built;
    }
#endif
    return QString();
}

bool writeUnstartable(const QString &path)
{
    // Removed first: a program that is running cannot be written over.
    QFile::remove(path);
    return writeFile(path, "#!/nonexistent/interpreter\n") &&
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

} // namespace TestKit
