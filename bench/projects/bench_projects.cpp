// The project window at a busy project's sizes.
//
// Rebuilding the tree with 1,000 and 10,000 files in "notes" against the baseline of listing the
// six folders with QDir and filling a bare QTreeWidget with the names: at most 1.5 times, and
// linear (the time per file at 10,000 close to the time per file at 1,000).
// A capture of 50 images (each in its own turn of the event loop, 10, 25 and 50 ms apart, as a
// page reports them) and its note into a project of 1,000 notes: all the tree work it causes at
// most twice one rebuild.
// Dropping a 1 GiB file raises the process's peak memory by less than 16 MiB.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"
#include "projects/Project.h"
#include "projects/ProjectWindow.h"

namespace {

QTemporaryDir *g_root = nullptr;

// A project with `notes` files in its "notes" folder (and a few elsewhere), made once per size.
Project *projectWithNotes(int notes)
{
    static std::map<int, std::unique_ptr<Project>> projects;
    auto &slot = projects[notes];
    if (!slot) {
        const QString slug = QStringLiteral("p%1").arg(notes);
        slot = std::make_unique<Project>(slug, g_root->filePath(slug));
        for (int i = 0; i < notes; ++i) {
            QFile file(slot->subdirPath(QStringLiteral("notes")) +
                       QStringLiteral("/note-%1.md").arg(i, 6, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write("x");
        }
        for (const QString &section : Project::sections()) {
            QFile file(slot->subdirPath(section) + QStringLiteral("/readme.md"));
            file.open(QIODevice::WriteOnly);
            file.write("x");
        }
    }
    return slot.get();
}

void BM_TreeRebuild(benchmark::State &state)
{
    Project *project = projectWithNotes(int(state.range(0)));
    ProjectWindow window(project);
    for (auto _ : state)
        window.refreshArtifactBrowser();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What any tree of the six folders costs: list each with QDir, one item per name.
void BM_TreeBaseline(benchmark::State &state)
{
    Project *project = projectWithNotes(int(state.range(0)));
    QTreeWidget tree;
    for (auto _ : state) {
        tree.clear();
        for (const QString &section : Project::sections()) {
            auto *top = new QTreeWidgetItem(&tree, {section});
            const QStringList names =
                QDir(project->subdirPath(section)).entryList(QDir::Files, QDir::Name);
            for (const QString &name : names)
                new QTreeWidgetItem(top, {name});
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void waitMs(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Rebuilds per capture: the tree work of one capture in units of one rebuild.
std::map<int, double> g_rebuilds;

void BM_CaptureFiftyImages(benchmark::State &state)
{
    Project *project = projectWithNotes(1000);
    ProjectWindow window(project);
    const QByteArray image(20000, 'i');
    const int spacingMs = int(state.range(0));
    int rebuilds = 0;
    int captures = 0;
    for (auto _ : state) {
        const int before = window.rebuildCount();
        const QString batch = QStringLiteral("capture-%1-%2").arg(spacingMs).arg(captures);
        for (int i = 0; i < 50; ++i) {
            project->addAttachment(batch, QStringLiteral("image-%1.png").arg(i), image);
            waitMs(spacingMs);
        }
        project->ingestText(QStringLiteral("captured"), QStringLiteral("Page"),
                            QStringLiteral("https://example.test/"));
        // Until every rebuild it caused has happened.
        waitMs(2 * ProjectWindow::RefreshQuietMs);
        rebuilds += window.rebuildCount() - before;
        ++captures;
    }
    const double perCapture = captures ? double(rebuilds) / captures : 0;
    g_rebuilds[spacingMs] = perCapture;
    state.counters["rebuilds"] = perCapture;
}
BENCHMARK(BM_CaptureFiftyImages)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

qint64 statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    file.open(QIODevice::ReadOnly);
    const QByteArray status = file.readAll();
    const qsizetype at = status.indexOf(field);
    if (at < 0)
        return -1;
    const qsizetype end = status.indexOf('\n', at);
    return status.mid(at + qstrlen(field), end - at - qstrlen(field))
        .trimmed()
        .split(' ')
        .value(0)
        .toLongLong();
}

// The peak of the resident set starts again from the current size.
bool resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

qint64 g_dropPeakKb = -1;
qint64 g_copyPeakKb = -1;

void BM_DropOneGiB(benchmark::State &state)
{
    const QString source = g_root->filePath(QStringLiteral("big.bin"));
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.resize(qint64(1) << 30); // sparse: reading it costs no disk
    }
    Project *project = projectWithNotes(1000);
    ProjectWindow window(project);
    for (auto _ : state) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(source)});
        if (!resetPeak()) {
            state.SkipWithError("cannot reset the peak memory");
            break;
        }
        const qint64 before = statusKb("VmHWM:");
        const int stored = window.storeDrop(&data);
        const qint64 peak = statusKb("VmHWM:") - before;
        if (stored != 1) {
            state.SkipWithError("the drop stored nothing");
            break;
        }
        g_dropPeakKb = qMax(g_dropPeakKb, peak);
        // Each drop is a batch of its own; the copies go at once to spare the disk.
        QDir(project->subdirPath(QStringLiteral("inbox/attachments"))).removeRecursively();
    }
    state.counters["peak_MiB"] = double(g_dropPeakKb) / 1024.0;

    // The same bytes through QFile::copy, for scale.
    resetPeak();
    const qint64 before = statusKb("VmHWM:");
    const QString copy = g_root->filePath(QStringLiteral("copy.bin"));
    QFile::copy(source, copy);
    g_copyPeakKb = statusKb("VmHWM:") - before;
    QFile::remove(copy);
    QFile::remove(source);
}
BENCHMARK(BM_DropOneGiB)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root(QDir(home.path()).filePath(QStringLiteral("projects-XXXXXX")));
    g_root = &root;

    // Registered by name per size, so the ratios below find each size's time.
    for (const int size : {1000, 10000}) {
        benchmark::RegisterBenchmark(("BM_TreeRebuild_" + std::to_string(size)).c_str(),
                                     BM_TreeRebuild)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_TreeBaseline_" + std::to_string(size)).c_str(),
                                     BM_TreeBaseline)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    const auto time = [&reporter](const std::string &name) {
        const auto found = reporter.times.find(name);
        return found == reporter.times.end() ? 0.0 : found->second;
    };
    for (const char *size : {"1000", "10000"}) {
        const double rebuild = time(std::string("BM_TreeRebuild_") + size);
        const double baseline = time(std::string("BM_TreeBaseline_") + size);
        if (baseline > 0)
            std::printf("ratio tree rebuild / bare listing at %5s files   %.2f (limit 1.50; %.2f / "
                        "%.2f ms)\n",
                        size, rebuild / baseline, rebuild, baseline);
    }
    const double small = time("BM_TreeRebuild_1000");
    const double large = time("BM_TreeRebuild_10000");
    if (small > 0)
        std::printf("ratio tree rebuild per file, 10000 / 1000 files  %.2f (linear: about 1)\n",
                    (large / 10000) / (small / 1000));
    for (const auto &[spacing, rebuilds] : g_rebuilds)
        std::printf("ratio tree work of a 50-image capture / one rebuild, images %2d ms apart  "
                    "%.2f (limit 2)\n",
                    spacing, rebuilds);
    if (g_dropPeakKb >= 0)
        std::printf("ratio peak memory of a 1 GiB drop / 16 MiB        %.2f (%.1f MiB; "
                    "QFile::copy of it: %.1f MiB)\n",
                    double(g_dropPeakKb) / (16 * 1024), double(g_dropPeakKb) / 1024,
                    double(g_copyPeakKb) / 1024);
    return 0;
}
