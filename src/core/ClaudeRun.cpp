#include "core/ClaudeRun.h"

#include <QMetaObject>

#include "core/ClaudeCli.h"
#include "core/ClaudeOneShot.h"

ClaudeRun::ClaudeRun(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ClaudeRun::End>();
}

ClaudeRun::~ClaudeRun() = default;

bool ClaudeRun::start(const QString &prompt, int timeoutMs, const QStringList &extraArguments,
                      const QString &workingDir)
{
    if (m_running)
        return false;
    m_running = true;
    const quint64 generation = ++m_generation;

    if (ClaudeCli::findBinary().isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != m_generation || !m_running)
                    return;
                m_running = false;
                End end;
                end.kind = EndKind::NotInstalled;
                Q_EMIT ended(end);
            },
            Qt::QueuedConnection);
        return true;
    }

    // A fresh one-shot per run: a cancelled run's child and its late reports go with the old one.
    // (Later, not now: start() may be called from a handler of the old one's last report.)
    if (m_oneShot) {
        m_oneShot->disconnect(this);
        m_oneShot->deleteLater();
    }
    m_oneShot = new ClaudeOneShot(this);
    connect(m_oneShot, &ClaudeOneShot::finished, this,
            [this, generation](const ClaudeOneShot::Result &result) {
                if (generation != m_generation || !m_running)
                    return;
                m_running = false;
                End end;
                end.reply = result.standardOutput.trimmed();
                end.exitCode = result.exitCode;
                end.standardError = result.standardError;
                switch (result.outcome) {
                case ClaudeOneShot::Outcome::FailedToStart:
                    end.kind = EndKind::FailedToStart;
                    break;
                case ClaudeOneShot::Outcome::TimedOut:
                    end.kind = EndKind::TimedOut;
                    break;
                case ClaudeOneShot::Outcome::Finished:
                    end.kind = !end.reply.isEmpty()   ? EndKind::Reply
                               : result.exitCode != 0 ? EndKind::ExitError
                                                      : EndKind::EmptyReply;
                    break;
                }
                Q_EMIT ended(end);
            });
    // The one-shot's start always answers later, so the connection above is in time.
    m_oneShot->start(prompt, timeoutMs, extraArguments, workingDir);
    return true;
}

void ClaudeRun::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_generation;
    // Its destructor kills the child and reports nothing.
    delete m_oneShot;
    m_oneShot = nullptr;
}
