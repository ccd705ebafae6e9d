// The time store at a heavy user's sizes (200 projects, 50,000 entries, 20,000 usage records of
// the last week): its load against parsing the same JSON, its save against serialising the same
// JSON plus one QSaveFile commit. Each should cost at most twice its baseline.
//
// A sync reply echoing every record plus 1,000 new ones, merged, against one pass that puts every
// id of the reply in a QSet: at most twice, and doubling the sizes at most doubles the time.
//
// One usage sample of the desktop: run under an X server (xvfb-run -s "-noreset"); it should
// take under 1 ms and start no process.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include "../support/FreshHome.h"
#include "platform/UsageSampler.h"
#include "timetracking/TimeTrackingManager.h"

namespace {

constexpr int ProjectCount = 200;
constexpr int EntryCount = 50000;
constexpr int UsageCount = 20000;

QByteArray storeJson(int scale = 1)
{
    const int ProjectCount = ::ProjectCount * scale;
    const int EntryCount = ::EntryCount * scale;
    const int UsageCount = ::UsageCount * scale;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QJsonArray projects;
    for (int i = 0; i < ProjectCount; ++i) {
        TimeProject p;
        p.id = QStringLiteral("%1-abc").arg(i, 8, 16, QLatin1Char('0'));
        p.name = QStringLiteral("Project %1").arg(i);
        p.description = QStringLiteral("Client work, phase %1").arg(i % 7);
        p.totalSeconds = 3600 * i;
        p.createdAt = now - 86400 * 365;
        projects.append(p.toJson());
    }
    QJsonArray entries;
    for (int i = 0; i < EntryCount; ++i) {
        TimeEntry e;
        e.id = QStringLiteral("%1-e00").arg(i, 8, 16, QLatin1Char('0'));
        e.projectId = QStringLiteral("%1-abc").arg(i % ProjectCount, 8, 16, QLatin1Char('0'));
        e.startTime = now - 86400 * 365 + i * 600;
        e.endTime = e.startTime + 1500;
        e.durationSeconds = 1500;
        e.isManual = i % 10 == 0;
        e.note = e.isManual ? QStringLiteral("meeting") : QString();
        entries.append(e.toJson());
    }
    QJsonArray usage;
    for (int i = 0; i < UsageCount; ++i) {
        AppUsageEntry u;
        u.id = QStringLiteral("%1-u00").arg(i, 8, 16, QLatin1Char('0'));
        u.profileId = i % 3 ? QStringLiteral("0a1b2c3d4") : QString();
        u.appId = QStringLiteral("app%1").arg(i % 40);
        u.appName = QStringLiteral("App %1").arg(i % 40);
        u.startTime = now - 86400 * 6 + i * 25;
        u.endTime = u.startTime + 60;
        u.durationSeconds = 60;
        u.type = UsageType(i % 3);
        u.tabUrl = u.type == UsageType::Tab
                       ? QStringLiteral("https://docs.example.com/d/x%1").arg(i)
                       : QString();
        u.platform = u.profileId.isEmpty() ? QStringLiteral("linux") : QString();
        u.bundleId = u.platform.isEmpty() ? QString() : u.appId;
        usage.append(u.toJson());
    }
    return QJsonDocument(QJsonObject{{"appTrackingEnabled", true},
                                     {"projects", projects},
                                     {"entries", entries},
                                     {"appUsage", usage}})
        .toJson(QJsonDocument::Indented);
}

QByteArray &fileBytes()
{
    static QByteArray bytes = storeJson();
    return bytes;
}

void writeStoreFile()
{
    QFile file(TimeTrackingManager::dataFilePath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(fileBytes());
}

void BM_ParseBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(TimeTrackingManager::dataFilePath());
        file.open(QIODevice::ReadOnly);
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        benchmark::DoNotOptimize(doc.object().size());
    }
}

void BM_StoreLoad(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        writeStoreFile();
        QFile::remove(TimeTrackingManager::heartbeatFilePath());
        state.ResumeTiming();
        auto *store = new TimeTrackingManager(nullptr);
        benchmark::DoNotOptimize(store->getEntries().size());
        state.PauseTiming();
        delete store; // its final save is not part of a load
        state.ResumeTiming();
    }
}

void BM_SerialiseBaseline(benchmark::State &state)
{
    const QJsonDocument doc = QJsonDocument::fromJson(fileBytes());
    const QString path = QDir(QFileInfo(TimeTrackingManager::dataFilePath()).path())
                             .filePath(QStringLiteral("baseline.json"));
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(doc.toJson(QJsonDocument::Indented));
        benchmark::DoNotOptimize(file.commit());
    }
}

void BM_StoreSave(benchmark::State &state)
{
    writeStoreFile();
    TimeTrackingManager store(nullptr);
    // The first save after a load builds the JSON of every record once; the saves of a running
    // program append to it.
    store.saveData();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.saveData());
}

// The reply for a store of `scale` times the sizes: all its records and 1,000 new ones.
QJsonObject replyFor(int scale)
{
    QJsonObject reply = QJsonDocument::fromJson(storeJson(scale)).object();
    QJsonArray entries = reply.value("entries").toArray();
    for (int i = 0; i < 1000; ++i) {
        TimeEntry e;
        e.id = QStringLiteral("%1-new").arg(i, 8, 16, QLatin1Char('0'));
        e.projectId = QStringLiteral("00000000-abc");
        entries.append(e.toJson());
    }
    reply.insert("entries", entries);
    return reply;
}

void BM_MergeBaseline(benchmark::State &state)
{
    const QJsonObject reply = replyFor(int(state.range(0)));
    for (auto _ : state) {
        QSet<QString> ids;
        for (const char *key : {"projects", "entries", "appUsage"})
            for (const QJsonValue &v : reply.value(QLatin1String(key)).toArray())
                ids.insert(v.toObject().value(QLatin1String("id")).toString());
        benchmark::DoNotOptimize(ids.size());
    }
}

void BM_Merge(benchmark::State &state)
{
    const int scale = int(state.range(0));
    const QJsonObject reply = replyFor(scale);
    const QByteArray file = storeJson(scale);
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile f(TimeTrackingManager::dataFilePath());
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(file);
        }
        auto *store = new TimeTrackingManager(nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store->mergeSyncReply(reply));
        state.PauseTiming();
        delete store;
        state.ResumeTiming();
    }
}

int childCount()
{
    int count = 0;
    const pid_t self = getpid();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toInt() == self)
            ++count;
    }
    return count;
}

void BM_X11Sample(benchmark::State &state)
{
    auto source = UsageSampleSource::createDefault();
    SystemRawSignals sample;
    if (!source->gather(sample)) {
        state.SkipWithError("no X11 display: run under xvfb-run");
        return;
    }
    const int childrenBefore = childCount();
    for (auto _ : state) {
        source->gather(sample);
        benchmark::DoNotOptimize(sample.valid);
    }
    state.counters["children_started"] = childCount() - childrenBefore;
}

BENCHMARK(BM_ParseBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialiseBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeBaseline)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_X11Sample)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    QDir().mkpath(QFileInfo(TimeTrackingManager::dataFilePath()).path());
    writeStoreFile();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
