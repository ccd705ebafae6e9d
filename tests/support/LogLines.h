#pragma once

// Records every log line written while it lives (and passes each on to the handler before it),
// so a test can look for a line without silencing the output. One at a time per process.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class LogLines
{
public:
    LogLines()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&LogLines::handler);
    }
    ~LogLines()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    bool contains(const QString &part) const { return !matching(part).isEmpty(); }
    QStringList matching(const QString &part) const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.filter(part);
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

private:
    // Lines can come from the engine's threads too.
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (s_self) {
            QMutexLocker lock(&s_self->m_mutex);
            s_self->m_lines << msg;
        }
        if (s_self && s_self->m_previous)
            s_self->m_previous(type, context, msg);
    }
    static inline LogLines *s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
