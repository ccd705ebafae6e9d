#pragma once

// Memory of a process and all its descendants (the web engine's renderer and helper processes),
// read from /proc. Header-only: the benchmarks are single-file programs.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <unistd.h>

namespace BenchSupport {

struct TreeMemory
{
    qint64 rssKb = 0;
    qint64 pssKb = 0;
    int processes = 0;
};

inline QByteArray readProc(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after `field` ("VmRSS:", "Pss:") in a /proc status-style text, in kB.
inline qint64 statusKb(const QByteArray &status, const QByteArray &field)
{
    const qsizetype at = status.indexOf(field);
    if (at < 0)
        return 0;
    return status.mid(at + field.size(), status.indexOf('\n', at) - at - field.size())
        .trimmed()
        .split(' ')
        .value(0)
        .toLongLong();
}

// The process and all its descendants, the root first.
inline QList<qint64> treePids(qint64 root = qint64(::getpid()))
{
    QMultiHash<qint64, qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QByteArray stat = readProc(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        if (close > 0) // after the name: state, ppid, ...
            children.insert(stat.mid(close + 2).split(' ').value(1).toLongLong(), pid);
    }
    QList<qint64> pids;
    QList<qint64> pending{root};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        pids << pid;
        pending += children.values(pid);
    }
    return pids;
}

inline TreeMemory treeMemory(qint64 root = qint64(::getpid()))
{
    TreeMemory memory;
    for (const qint64 pid : treePids(root)) {
        const QByteArray status = readProc(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.isEmpty())
            continue;
        memory.rssKb += statusKb(status, "VmRSS:");
        memory.pssKb +=
            statusKb(readProc(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)), "Pss:");
        ++memory.processes;
    }
    return memory;
}

// CPU time the tree's threads have run so far, in ms, at the scheduler's resolution (processes
// that ended are not counted, so take differences over a span in which none ends).
inline double treeCpuMs(qint64 root = qint64(::getpid()))
{
    qint64 ns = 0;
    for (const qint64 pid : treePids(root)) {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ns += readProc(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"))
                      .split(' ')
                      .value(0)
                      .toLongLong();
    }
    return ns / 1e6;
}

} // namespace BenchSupport
