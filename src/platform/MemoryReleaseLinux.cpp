#include "MemoryRelease.h"

#include <QFile>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Resident size in KiB from /proc/self/statm (second field, in pages).
qint64 residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.read(256).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

} // namespace

qint64 MemoryRelease::releaseFreedMemory()
{
#if defined(__GLIBC__)
    const qint64 before = residentKb();
    // Unlike the automatic trim, which only gives back the top of the main heap, this walks
    // every arena and returns free pages in the middle of them too.
    ::malloc_trim(0);
    return qMax<qint64>(0, before - residentKb());
#else
    return 0;
#endif
}
