// The bookmark bar's two hot paths against their frame budget (16 ms at 60 Hz): a full render of a
// bar with 1,000 top-level entries, and opening a folder that holds 5,000 bookmarks in 200
// sub-folders. Each case reports its time and "budget_ms"; "within_budget" is 1 when the mean
// fits.
//
//   bench_bookmarkbar [--benchmark_filter=...]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkManager.h"
#include "core/AppPaths.h"

namespace {

constexpr double FrameBudgetMs = 16.0;
const QString ProfileId = QStringLiteral("a0a0a0a0a");

QJsonObject page(int n)
{
    Bookmark entry;
    entry.guid = BookmarkManager::generateGuid();
    entry.id = QString::number(n);
    entry.name = QStringLiteral("Bookmark number %1").arg(n);
    entry.url = QStringLiteral("https://site%1.example.org/path").arg(n);
    entry.type = QStringLiteral("url");
    entry.dateAdded = 13300000000000000 + n;
    return entry.toJson(0);
}

QJsonObject folder(int n, const QString &name, const QJsonArray &children)
{
    Bookmark entry;
    entry.guid = BookmarkManager::generateGuid();
    entry.id = QString::number(n);
    entry.name = name;
    entry.type = QStringLiteral("folder");
    QJsonObject object = entry.toJson(0);
    object.insert(QStringLiteral("children"), children);
    return object;
}

// An own store with the given bar, loaded the way a profile switch loads it.
struct Scene
{
    explicit Scene(const QJsonArray &bar)
    {
        const QJsonObject trees{{"bookmarkBar", bar}, {"other", QJsonArray()}};
        QFile file(
            AppPaths::dataFile(QStringLiteral("bookmarks/") + ProfileId + QStringLiteral(".json")));
        QDir().mkpath(QFileInfo(file).path());
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(trees).toJson()) < 0)
            qFatal("cannot write the store");
        file.close();
        store = std::make_unique<BookmarkManager>();
        store->setActiveProfile(ProfileId, false, QString());
        host.resize(1400, 300);
        bar_ = std::make_unique<BookmarkBar>(store.get(), &host);
        bar_->setGeometry(0, 0, 1400, BookmarkBar::BarHeight);
        host.show();
        QApplication::processEvents();
    }

    QWidget host;
    std::unique_ptr<BookmarkManager> store;
    std::unique_ptr<BookmarkBar> bar_;
};

void reportBudget(benchmark::State &state, double totalMs)
{
    const double meanMs = state.iterations() ? totalMs / double(state.iterations()) : 0;
    state.counters["budget_ms"] = FrameBudgetMs;
    state.counters["mean_ms"] = meanMs;
    state.counters["within_budget"] = meanMs < FrameBudgetMs ? 1 : 0;
}

void BM_BarRender(benchmark::State &state)
{
    QJsonArray bar;
    for (int i = 0; i < int(state.range(0)); ++i)
        bar.append(i % 10 == 0 ? folder(100000 + i, QStringLiteral("Folder %1").arg(i), {})
                               : page(i));
    Scene scene(bar);
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        scene.bar_->refresh();
        // What the next turn of the event loop does for it: layout and deleting the old widgets.
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        totalMs += clock.nsecsElapsed() / 1e6;
    }
    state.counters["entries"] = double(state.range(0));
    reportBudget(state, totalMs);
}
BENCHMARK(BM_BarRender)->Arg(1000)->Unit(benchmark::kMillisecond);

// From the click on the folder's button until its menu is on screen and closed again.
void BM_OpenFolderMenu(benchmark::State &state)
{
    const int subFolders = int(state.range(0));
    const int perFolder = int(state.range(1));
    QJsonArray subs;
    int n = 0;
    for (int f = 0; f < subFolders; ++f) {
        QJsonArray pages;
        for (int p = 0; p < perFolder; ++p)
            pages.append(page(++n));
        subs.append(folder(200000 + f, QStringLiteral("Sub-folder %1").arg(f), pages));
    }
    Scene scene(QJsonArray{folder(1, QStringLiteral("Everything"), subs)});
    QPushButton *button = scene.bar_->findChild<QPushButton *>(QStringLiteral("bookmarkButton"));
    if (!button)
        qFatal("no folder button");
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        QTimer::singleShot(0, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        clock.start();
        button->click();
        totalMs += clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["entries"] = double(subFolders * perFolder);
    reportBudget(state, totalMs);
}
BENCHMARK(BM_OpenFolderMenu)
    ->ArgNames({"subfolders", "each"})
    ->Args({200, 25})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("TSV_CHROME_USER_DATA_DIR", (home.path() + QStringLiteral("/chrome")).toUtf8());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
