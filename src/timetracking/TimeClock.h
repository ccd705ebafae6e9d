#pragma once

#include <QtGlobal>

// The one clock of time tracking. Every "now" of the store, the focus logic and the sampler comes
// from here, so a test can move time (and make the wall clock jump away from the monotonic one)
// without waiting.
class TimeClock
{
public:
    virtual ~TimeClock() = default;
    // Unix time in whole seconds.
    virtual qint64 wallSeconds() const = 0;
    // Milliseconds of a clock that never jumps and stands still while the computer sleeps.
    virtual qint64 monotonicMs() const = 0;

    // The clock in use: the system's, unless a test has put its own in place.
    static const TimeClock &current();
    // Puts `clock` in place (nullptr: the system's again). The caller keeps it alive meanwhile.
    static void setCurrent(const TimeClock *clock);

    static qint64 now() { return current().wallSeconds(); }

    // Milliseconds of a check-in minute: 60,000, or TSV_CHECKIN_MINUTE_MS for tests.
    static int checkInMinuteMs();
};

// A clock that moves only when told to.
class ManualClock : public TimeClock
{
public:
    explicit ManualClock(qint64 wallSeconds = 1700000000, qint64 monotonicMs = 1000000)
        : m_wall(wallSeconds)
        , m_monotonic(monotonicMs)
    {}
    qint64 wallSeconds() const override { return m_wall; }
    qint64 monotonicMs() const override { return m_monotonic; }

    // Both clocks move together, as time passing while the computer is awake.
    void advance(qint64 seconds)
    {
        m_wall += seconds;
        m_monotonic += seconds * 1000;
    }
    // Only the wall clock moves: a suspend, or the clock being set.
    void jumpWall(qint64 seconds) { m_wall += seconds; }
    void setWall(qint64 seconds) { m_wall = seconds; }

private:
    qint64 m_wall;
    qint64 m_monotonic;
};
