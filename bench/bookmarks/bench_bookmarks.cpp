// The bookmark store's costs at a heavy user's sizes, each against a baseline timed in the same
// iterations, reported as a ratio at the end:
// - a Chrome file of 20,000 bookmarks in 1,000 folders: importFromChrome against parsing the same
//   bytes with QJsonDocument (at most 2x); one Chrome-mode addBookmark with the merge that its
//   write triggers against one toJson, commit and fromJson of the document (at most 2x);
// - an own store of 5,000 bookmarks: addBookmark against one toJson and commit (at most 2x).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "../support/FreshHome.h"
#include "bookmarks/BookmarkManager.h"
#include "core/AppPaths.h"

namespace {

constexpr int ChromeFolders = 1000;
constexpr int ChromeBookmarks = 20000;
constexpr int OwnFolders = 250;
constexpr int OwnBookmarks = 5000;
const QString OwnProfile = QStringLiteral("aaaaaaaaa");

QString chromeFile()
{
    return qEnvironmentVariable("TSV_CHROME_USER_DATA_DIR") + QStringLiteral("/Default/Bookmarks");
}

QJsonObject urlNode(int id, int n)
{
    return QJsonObject{
        {"date_added", QString::number(13300000000000000LL + n)},
        {"date_last_used", "0"},
        {"guid", QStringLiteral("00000000-0000-4000-8000-%1").arg(id, 12, 10, QLatin1Char('0'))},
        {"id", QString::number(id)},
        {"meta_info", QJsonObject{{"last_visited_desktop", "13300000000000000"}}},
        {"name", QStringLiteral("A page title of ordinary length, number %1").arg(n)},
        {"type", "url"},
        {"url", QStringLiteral("https://site%1.example.com/some/path?item=%2").arg(n % 97).arg(n)},
    };
}

QJsonArray foldersOf(int folders, int bookmarks, int &id)
{
    QJsonArray bar;
    const int perFolder = bookmarks / folders;
    for (int f = 0; f < folders; ++f) {
        const int folderId = id++;
        QJsonArray children;
        for (int b = 0; b < perFolder; ++b) {
            children.append(urlNode(id++, f * perFolder + b));
        }
        bar.append(QJsonObject{
            {"children", children},
            {"date_added", "13300000000000000"},
            {"date_last_used", "0"},
            {"date_modified", "13300000000000000"},
            {"guid",
             QStringLiteral("00000000-0000-4000-9000-%1").arg(folderId, 12, 10, QLatin1Char('0'))},
            {"id", QString::number(folderId)},
            {"name", QStringLiteral("Folder %1").arg(f)},
            {"type", "folder"},
        });
    }
    return bar;
}

QJsonObject chromeDocument()
{
    int id = 4;
    const auto root = [](const char *rootId, const char *name, const QJsonArray &children) {
        return QJsonObject{{"children", children},
                           {"date_added", "13300000000000000"},
                           {"date_last_used", "0"},
                           {"date_modified", "13300000000000000"},
                           {"guid", QStringLiteral("root-%1").arg(rootId)},
                           {"id", rootId},
                           {"name", name},
                           {"type", "folder"}};
    };
    const QJsonArray bar = foldersOf(ChromeFolders, ChromeBookmarks, id);
    return QJsonObject{{"checksum", "0"},
                       {"roots", QJsonObject{{"bookmark_bar", root("1", "Bookmarks bar", bar)},
                                             {"other", root("2", "Other bookmarks", {})},
                                             {"synced", root("3", "Mobile bookmarks", {})}}},
                       {"version", 1}};
}

QJsonObject ownStore()
{
    int id = 1;
    return QJsonObject{{"bookmarkBar", foldersOf(OwnFolders, OwnBookmarks, id)},
                       {"other", QJsonArray()}};
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

using Clock = std::chrono::steady_clock;

// Each iteration runs the baseline and the measured operation back to back, so that both see the
// same load on the machine; the ratio is the sum of the one over the sum of the other.
class Pair
{
public:
    explicit Pair(benchmark::State &state)
        : m_state(state)
    {}
    ~Pair()
    {
        const double runs = static_cast<double>(m_state.iterations());
        m_state.counters["baseline_ms"] = m_baseline / runs;
        m_state.counters["measured_ms"] = m_measured / runs;
        m_state.counters["ratio"] = m_baseline > 0 ? m_measured / m_baseline : 0;
    }
    template<typename F> void baseline(F &&f) { m_baseline += time(f); }
    template<typename F> void measured(F &&f) { m_measured += time(f); }

private:
    template<typename F> static double time(F &&f)
    {
        const Clock::time_point start = Clock::now();
        f();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    benchmark::State &m_state;
    double m_baseline = 0;
    double m_measured = 0;
};

// importFromChrome against QJsonDocument::fromJson of the same bytes.
void BM_ChromeImport(benchmark::State &state)
{
    QFile file(chromeFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    BookmarkManager store;
    Pair pair(state);
    for (auto _ : state) {
        pair.baseline([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).isObject()); });
        pair.measured([&] {
            if (!store.importFromChrome()) {
                state.SkipWithError("import failed");
            }
        });
    }
}

// One Chrome-mode addBookmark and the merge its write triggers, against one toJson, commit and
// fromJson of the document.
void BM_ChromeAddAndMerge(benchmark::State &state)
{
    // Each run starts from the same file, so that the runs measure the same sizes.
    const QJsonDocument document(chromeDocument());
    writeAtomically(chromeFile(), document.toJson(QJsonDocument::Indented));
    const QString baselinePath = AppPaths::dataFile(QStringLiteral("baseline.json"));
    BookmarkManager store;
    Pair pair(state);
    int n = 0;
    for (auto _ : state) {
        pair.baseline([&] {
            const QByteArray bytes = document.toJson(QJsonDocument::Indented);
            if (!writeAtomically(baselinePath, bytes)) {
                state.SkipWithError("commit failed");
            }
            benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).isObject());
        });
        pair.measured([&] {
            store.addBookmark(QStringLiteral("Added %1").arg(++n),
                              QStringLiteral("https://added/"));
            if (!store.lastSaveOk()) {
                state.SkipWithError("export failed");
            }
            // What the watcher's notification of that write runs.
            store.mergeWithChrome();
        });
    }
}

// An own-store addBookmark against one toJson and commit of the store's document.
void BM_OwnAdd(benchmark::State &state)
{
    const QJsonDocument document(ownStore());
    writeAtomically(AppPaths::dataFile(QStringLiteral("bookmarks/aaaaaaaaa.json")),
                    document.toJson(QJsonDocument::Indented));
    const QString baselinePath = AppPaths::dataFile(QStringLiteral("baseline.json"));
    BookmarkManager store;
    store.setActiveProfile(OwnProfile, false, QString());
    Pair pair(state);
    int n = 0;
    for (auto _ : state) {
        pair.baseline([&] {
            if (!writeAtomically(baselinePath, document.toJson(QJsonDocument::Indented))) {
                state.SkipWithError("commit failed");
            }
        });
        pair.measured([&] {
            store.addBookmark(QStringLiteral("Added %1").arg(++n),
                              QStringLiteral("https://added/"));
            if (!store.lastSaveOk()) {
                state.SkipWithError("save failed");
            }
        });
    }
}

// Medians of five runs each.
#define TSV_BOOKMARK_BENCHMARK(name)                                                               \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
TSV_BOOKMARK_BENCHMARK(BM_ChromeImport);
TSV_BOOKMARK_BENCHMARK(BM_ChromeAddAndMerge);
TSV_BOOKMARK_BENCHMARK(BM_OwnAdd);

// Prints the usual table and keeps each benchmark's median ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median") {
                ratios[QString::fromStdString(run.run_name.function_name)] = {
                    run.counters.at("ratio").value, run.counters.at("measured_ms").value,
                    run.counters.at("baseline_ms").value};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Ratio
    {
        double ratio = 0, measured = 0, baseline = 0;
    };
    QMap<QString, Ratio> ratios;
};

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data or a real Chrome: a fresh HOME for everything.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config").toLocal8Bit());
    qputenv("TSV_CHROME_USER_DATA_DIR", QDir(home.path()).filePath("chrome").toLocal8Bit());
    QCoreApplication app(argc, argv);

    writeAtomically(chromeFile(), QJsonDocument(chromeDocument()).toJson(QJsonDocument::Indented));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const struct
    {
        const char *name, *what;
    } lines[] = {
        {"BM_ChromeImport", "importFromChrome / fromJson"},
        {"BM_ChromeAddAndMerge", "Chrome addBookmark + merge / toJson + commit + fromJson"},
        {"BM_OwnAdd", "own addBookmark / toJson + commit"},
    };
    // A line of its own for the colour reset the table ends with, so that each ratio opens a line.
    std::printf("\n");
    for (const auto &line : lines) {
        const auto found = reporter.ratios.constFind(QString::fromLatin1(line.name));
        if (found != reporter.ratios.constEnd()) {
            std::printf("ratio %-56s %.2f (limit 2.00; %.1f / %.1f ms)\n", line.what, found->ratio,
                        found->measured, found->baseline);
        }
    }
    return 0;
}
