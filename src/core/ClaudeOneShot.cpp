#include "ClaudeOneShot.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QMetaObject>
#include <QPointer>

#include "core/ClaudeCli.h"

namespace {

const char *const Tag = "[ClaudeOneShot]";

// After the kill, the child's end is normally reported at once; this bounds the wait for it.
constexpr int KillGraceMs = 3000;

} // namespace

ClaudeOneShot::ClaudeOneShot(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ClaudeOneShot::Result>();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClaudeOneShot::onTimeout);
    m_killGrace.setSingleShot(true);
    m_killGrace.setInterval(KillGraceMs);
    connect(&m_killGrace, &QTimer::timeout, this, [this] {
        report(Outcome::TimedOut, -1,
               QStringLiteral("timed out after %1 ms; the program did not end when killed")
                   .arg(m_timeoutMs));
    });
}

ClaudeOneShot::~ClaudeOneShot()
{
    if (m_process) {
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
}

QStringList ClaudeOneShot::arguments(const QStringList &extraArguments)
{
    return QStringList{QStringLiteral("-p"), QStringLiteral("--output-format"),
                       QStringLiteral("text")} +
           extraArguments;
}

QStringList ClaudeOneShot::actingToolsOff()
{
    return {QStringLiteral("--disallowedTools"), QStringLiteral("Bash"),
            QStringLiteral("Edit"),              QStringLiteral("Write"),
            QStringLiteral("NotebookEdit"),      QStringLiteral("WebFetch"),
            QStringLiteral("WebSearch")};
}

bool ClaudeOneShot::start(const QString &prompt, int timeoutMs, const QStringList &extraArguments,
                          const QString &workingDir)
{
    if (m_running) {
        qWarning() << Tag << "a run is still in progress; not starting another";
        return false;
    }
    m_running = true;
    m_timedOut = false;
    m_stdout.clear();
    m_stderr.clear();
    m_stdoutCapped = false;
    m_stderrCapped = false;
    m_timeoutMs = timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs;
    ++m_generation;

    const QString program = ClaudeCli::findBinary();
    if (program.isEmpty()) {
        reportLater(Outcome::FailedToStart, QStringLiteral("Claude Code is not installed"));
        return true;
    }
    if (!workingDir.isEmpty() && !QDir(workingDir).exists()) {
        reportLater(Outcome::FailedToStart,
                    QStringLiteral("the working folder %1 does not exist").arg(workingDir));
        return true;
    }

    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
    }
    m_process = new QProcess(this);
    m_process->setProgram(program);
    m_process->setArguments(arguments(extraArguments));
    if (!workingDir.isEmpty()) {
        m_process->setWorkingDirectory(workingDir);
    }
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ClaudeOneShot::onReadyReadStdout);
    connect(m_process, &QProcess::readyReadStandardError, this, &ClaudeOneShot::onReadyReadStderr);
    connect(m_process, &QProcess::finished, this, &ClaudeOneShot::onProcessFinished);
    connect(m_process, &QProcess::errorOccurred, this, &ClaudeOneShot::onErrorOccurred);

    m_timer.start(m_timeoutMs);
    m_inStart = true;
    m_process->start(QIODevice::ReadWrite);
    m_inStart = false;
    if (m_process->state() != QProcess::NotRunning) {
        // Buffered by QProcess and written as the child reads; the close follows the last byte.
        m_process->write(prompt.toUtf8());
        m_process->closeWriteChannel();
    }
    return true;
}

void ClaudeOneShot::append(QByteArray &buffer, QProcess::ProcessChannel channel, bool &warned)
{
    m_process->setReadChannel(channel);
    const QByteArray chunk = m_process->readAll();
    const qint64 room = MaxOutputBytes - buffer.size();
    if (chunk.size() <= room) {
        buffer += chunk;
        return;
    }
    buffer += chunk.left(qMax<qint64>(0, room));
    if (!warned) {
        warned = true;
        qWarning() << Tag << "output beyond" << MaxOutputBytes << "bytes dropped";
    }
}

void ClaudeOneShot::onReadyReadStdout()
{
    append(m_stdout, QProcess::StandardOutput, m_stdoutCapped);
}

void ClaudeOneShot::onReadyReadStderr()
{
    append(m_stderr, QProcess::StandardError, m_stderrCapped);
}

void ClaudeOneShot::onProcessFinished(int exitCode, QProcess::ExitStatus status)
{
    onReadyReadStdout();
    onReadyReadStderr();
    if (m_timedOut) {
        report(Outcome::TimedOut, -1,
               QStringLiteral("timed out after %1 ms and was killed").arg(m_timeoutMs));
        return;
    }
    if (status == QProcess::CrashExit) {
        report(Outcome::Finished, -1, QStringLiteral("the program crashed"));
        return;
    }
    report(Outcome::Finished, exitCode,
           exitCode == 0 ? QString() : QStringLiteral("exited with code %1").arg(exitCode));
}

void ClaudeOneShot::onErrorOccurred(QProcess::ProcessError error)
{
    // Crashes and pipe errors are followed by finished(); only a failed start is not.
    if (error != QProcess::FailedToStart || !m_running) {
        return;
    }
    const QString reason = QStringLiteral("could not start %1: %2")
                               .arg(m_process->program(), m_process->errorString());
    // Some platforms report this from inside start(); the caller hears it only afterwards.
    if (m_inStart) {
        reportLater(Outcome::FailedToStart, reason);
    } else {
        report(Outcome::FailedToStart, -1, reason);
    }
}

void ClaudeOneShot::onTimeout()
{
    if (!m_running || !m_process) {
        return;
    }
    qWarning() << Tag << "no answer within" << m_timeoutMs << "ms; killing the program";
    m_timedOut = true;
    m_process->kill();
    m_killGrace.start();
}

void ClaudeOneShot::reportLater(Outcome outcome, const QString &reason)
{
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, outcome, reason, generation] {
            if (generation == m_generation) {
                report(outcome, -1, reason);
            }
        },
        Qt::QueuedConnection);
}

void ClaudeOneShot::report(Outcome outcome, int exitCode, const QString &reason)
{
    if (!m_running) {
        return;
    }
    m_running = false;
    m_timer.stop();
    m_killGrace.stop();

    Result result;
    result.outcome = outcome;
    result.exitCode = exitCode;
    result.standardOutput = QString::fromUtf8(m_stdout);
    result.standardError = QString::fromUtf8(m_stderr);
    result.reason = reason;
    m_stdout.clear();
    m_stderr.clear();
    if (!reason.isEmpty()) {
        qWarning().noquote() << Tag << reason;
    }
    Q_EMIT finished(result);
}

QString ClaudeOneShot::objectSpan(const QString &text)
{
    const int first = text.indexOf(QLatin1Char('{'));
    const int last = text.lastIndexOf(QLatin1Char('}'));
    return first < 0 || last < first ? QString() : text.mid(first, last - first + 1);
}

QString ClaudeOneShot::arraySpan(const QString &text)
{
    const int first = text.indexOf(QLatin1Char('['));
    const int last = text.lastIndexOf(QLatin1Char(']'));
    return first < 0 || last < first ? QString() : text.mid(first, last - first + 1);
}

QJsonObject ClaudeOneShot::parseObjectSpan(const QString &text, bool *ok)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(objectSpan(text).toUtf8(), &error);
    const bool parsed = error.error == QJsonParseError::NoError && document.isObject();
    if (ok) {
        *ok = parsed;
    }
    return parsed ? document.object() : QJsonObject();
}

QJsonArray ClaudeOneShot::parseArraySpan(const QString &text, bool *ok)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(arraySpan(text).toUtf8(), &error);
    const bool parsed = error.error == QJsonParseError::NoError && document.isArray();
    if (ok) {
        *ok = parsed;
    }
    return parsed ? document.array() : QJsonArray();
}
