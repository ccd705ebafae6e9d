#include "timetracking/TimeClock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {

class SystemClock : public TimeClock
{
public:
    SystemClock() { m_monotonic.start(); }
    qint64 wallSeconds() const override { return QDateTime::currentSecsSinceEpoch(); }
    qint64 monotonicMs() const override { return m_monotonic.elapsed(); }

private:
    QElapsedTimer m_monotonic;
};

const TimeClock *g_clock = nullptr;

} // namespace

const TimeClock &TimeClock::current()
{
    static const SystemClock systemClock;
    return g_clock ? *g_clock : systemClock;
}

void TimeClock::setCurrent(const TimeClock *clock)
{
    g_clock = clock;
}

int TimeClock::checkInMinuteMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TSV_CHECKIN_MINUTE_MS", &ok);
    if (!ok || value <= 0)
        return 60000;
    return value;
}
