// The bookmark store's costs at a heavy user's sizes, each against a baseline measured in the same
// run, and reported as a ratio at the end:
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

#include <cstdio>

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

void BM_ChromeParseBaseline(benchmark::State &state)
{
    QFile file(chromeFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).isObject());
    }
}

void BM_ChromeImport(benchmark::State &state)
{
    BookmarkManager store;
    for (auto _ : state) {
        if (!store.importFromChrome()) {
            state.SkipWithError("import failed");
        }
    }
}

void BM_ChromeWriteBaseline(benchmark::State &state)
{
    const QJsonDocument document(chromeDocument());
    const QString path = AppPaths::dataFile(QStringLiteral("baseline.json"));
    for (auto _ : state) {
        const QByteArray bytes = document.toJson(QJsonDocument::Indented);
        if (!writeAtomically(path, bytes)) {
            state.SkipWithError("commit failed");
        }
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).isObject());
    }
}

void BM_ChromeAddAndMerge(benchmark::State &state)
{
    // Each run starts from the same file, so that the runs measure the same sizes.
    writeAtomically(chromeFile(), QJsonDocument(chromeDocument()).toJson(QJsonDocument::Indented));
    BookmarkManager store;
    int n = 0;
    for (auto _ : state) {
        store.addBookmark(QStringLiteral("Added %1").arg(++n), QStringLiteral("https://added/"));
        if (!store.lastSaveOk()) {
            state.SkipWithError("export failed");
        }
        // What the watcher's notification of that write runs.
        store.mergeWithChrome();
    }
}

void BM_OwnWriteBaseline(benchmark::State &state)
{
    const QJsonDocument document(ownStore());
    const QString path = AppPaths::dataFile(QStringLiteral("baseline.json"));
    for (auto _ : state) {
        if (!writeAtomically(path, document.toJson(QJsonDocument::Indented))) {
            state.SkipWithError("commit failed");
        }
    }
}

void BM_OwnAdd(benchmark::State &state)
{
    writeAtomically(AppPaths::dataFile(QStringLiteral("bookmarks/aaaaaaaaa.json")),
                    QJsonDocument(ownStore()).toJson(QJsonDocument::Indented));
    BookmarkManager store;
    store.setActiveProfile(OwnProfile, false, QString());
    int n = 0;
    for (auto _ : state) {
        store.addBookmark(QStringLiteral("Added %1").arg(++n), QStringLiteral("https://added/"),
                          QString());
        if (!store.lastSaveOk()) {
            state.SkipWithError("save failed");
        }
    }
}

BENCHMARK(BM_ChromeParseBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChromeImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChromeWriteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChromeAddAndMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnWriteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnAdd)->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                times[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data or a real Chrome: a fresh HOME for everything.
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(".local/share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config").toLocal8Bit());
    qputenv("TSV_CHROME_USER_DATA_DIR", QDir(home.path()).filePath("chrome").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QCoreApplication app(argc, argv);

    writeAtomically(chromeFile(), QJsonDocument(chromeDocument()).toJson(QJsonDocument::Indented));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const struct
    {
        const char *measured, *baseline, *what;
    } ratios[] = {
        {"BM_ChromeImport", "BM_ChromeParseBaseline", "importFromChrome / fromJson"},
        {"BM_ChromeAddAndMerge", "BM_ChromeWriteBaseline",
         "Chrome addBookmark + merge / toJson + commit + fromJson"},
        {"BM_OwnAdd", "BM_OwnWriteBaseline", "own addBookmark / toJson + commit"},
    };
    for (const auto &ratio : ratios) {
        const double measured = reporter.times.value(QString::fromLatin1(ratio.measured));
        const double baseline = reporter.times.value(QString::fromLatin1(ratio.baseline));
        if (measured > 0 && baseline > 0) {
            std::printf("ratio %-58s %.2f (limit 2.00)\n", ratio.what, measured / baseline);
        }
    }
    return 0;
}
