#include "bridge/TwIntervals.h"

#include <QtGlobal>

TwIntervals &TwIntervals::current()
{
    static TwIntervals intervals;
    return intervals;
}

namespace TwDelays {

int nextReconnectDelay(int delayMs, int maxMs)
{
    const qint64 grown = qint64(delayMs) * 3 / 2;
    return int(qMin<qint64>(maxMs, grown));
}

int restartDelay(int restartsSoFar, int baseMs, int maxMs)
{
    // Beyond 30 doublings the shift would overflow; the cap has long been reached by then.
    if (restartsSoFar >= 30)
        return maxMs;
    const qint64 delay = qint64(baseMs) << qMax(0, restartsSoFar);
    return int(qMin<qint64>(maxMs, delay));
}

} // namespace TwDelays
