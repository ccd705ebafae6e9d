#pragma once

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QStringList>

#include "TestKit.h"
#include "bridge/TwIntervals.h"

// What the bridge tests share: a log kept with the time of each line (reconnection delays are
// read from it, and no line may show a secret).
namespace BridgeFixture {

struct LogLine
{
    qint64 timeMs;
    QString text;
};

inline QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}

inline QList<LogLine> &logStore()
{
    static QList<LogLine> lines;
    return lines;
}

inline void captureLog()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            {
                QMutexLocker lock(&logMutex());
                logStore().append({QDateTime::currentMSecsSinceEpoch(), message});
            }
            if (previous)
                previous(type, context, message);
        });
}

inline QList<LogLine> log()
{
    QMutexLocker lock(&logMutex());
    return logStore();
}

inline void clearLog()
{
    QMutexLocker lock(&logMutex());
    logStore().clear();
}

inline QList<LogLine> logWith(const QString &part)
{
    QList<LogLine> out;
    for (const LogLine &line : log()) {
        if (line.text.contains(part))
            out.append(line);
    }
    return out;
}

[[nodiscard]] inline bool waitForLog(const QString &part, int count = 1, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&]() { return logWith(part).size() >= count; }, timeoutMs);
}

// No captured line holds any of the texts.
inline QString leakedIn(const QStringList &secrets)
{
    for (const LogLine &line : log()) {
        for (const QString &secret : secrets) {
            if (!secret.isEmpty() && line.text.contains(secret))
                return line.text;
        }
    }
    return QString();
}

} // namespace BridgeFixture
