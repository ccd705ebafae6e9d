#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;

// Tells when the computer woke from sleep.
//
// Listens to logind's PrepareForSleep on the system bus, accepting it only from the owner of
// logind's bus name. Where there is no system bus or no logind, a timer notices the wall clock
// running far ahead of the monotonic clock, which does not advance while the computer sleeps.
class WakeMonitor : public QObject
{
    Q_OBJECT
public:
    explicit WakeMonitor(QObject *parent = nullptr);

    // True while the wall-clock fallback is running.
    bool usesClockFallback() const;

    static constexpr int ClockCheckIntervalMs = 30000;
    // How far the wall clock must run ahead of the monotonic clock between two checks.
    static constexpr qint64 ClockJumpThresholdMs = 30000;
    static bool isClockJump(qint64 wallElapsedMs, qint64 monotonicElapsedMs);

Q_SIGNALS:
    // Once per wake, on the GUI thread.
    void systemWoke();

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);

private:
    void startClockFallback();
    void onClockCheck();

    QTimer *m_clockTimer = nullptr;
    QElapsedTimer m_monotonic;
    qint64 m_lastWallMs = 0;
    qint64 m_lastMonotonicMs = 0;
};
