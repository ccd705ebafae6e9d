// How long a rebuild of the profile sidebar takes for a heavy user: 50 profiles of 20 apps, each
// profile with a 64 x 64 PNG avatar and each app with a 32 x 32 PNG icon, all as "data:" URLs.
// A rebuild has to fit in half a frame (8 ms of the 16 ms at 60 Hz), so that a machine twice as
// slow still keeps the frame, and grow linearly with the rows. The render benchmarks rebuild with
// the same data, so their rows are carried over; BM_RenderExpandedAppSwitch changes the expanded
// profile's current app each time, so its row (with the open app list) is built anew.
//
// Every figure is also given as a ratio to BM_Baseline, measured in the same run: a list of as
// many plain rows as the expanded Normal page shows (three profile rows and twenty app rows, each
// an icon and a name label without style sheets), rebuilt the same way. The ratio is what
// compares across machines and loads; the absolute times only hold for the machine they ran on.
//
//   bench_profilesidebar [--benchmark_filter=...] [--benchmark_repetitions=N]

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/ProfileManager.h"
#include "widgets/ProfileSidebar.h"

namespace {

QString pngDataUrl(int side, quint32 seed)
{
    // Noise, so the PNG is as heavy to decode as a photo of that size.
    QImage image(side, side, QImage::Format_ARGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, 0xff000000u | (rng.generate() & 0xffffffu));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

struct Scene
{
    explicit Scene(int profileCount)
    {
        store = std::make_unique<ProfileManager>(dir.filePath(QStringLiteral("profiles.json")));
        for (int i = 0; i < profileCount; ++i) {
            const QString id = store->createProfile(QStringLiteral("Profile %1").arg(i + 1),
                                                    QColor::fromHsv((i * 37) % 360, 180, 220),
                                                    QStringLiteral("user%1@example.org").arg(i));
            store->setAvatar(id, pngDataUrl(64, quint32(i + 1)));
            QList<AppInfo> list;
            for (int a = 0; a < 20; ++a) {
                AppInfo app;
                app.id = QStringLiteral("app%1x%2").arg(i).arg(a);
                app.name = QStringLiteral("App %1").arg(a + 1);
                app.url = QStringLiteral("https://app%1.example.org/").arg(a);
                app.icon = pngDataUrl(32, quint32(1000 + i * 20 + a));
                list << app;
            }
            current[id] = list.first().id;
            apps[id] = list;
        }
        host.resize(1200, 900);
        sidebar = std::make_unique<ProfileSidebar>(store.get(), &host);
        sidebar->setTwVisible(false);
        sidebar->resize(sidebar->width(), 900);
        host.show();
        QApplication::processEvents();
        sidebar->updateProfiles(apps, current);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void renderOnce()
    {
        sidebar->renderProfiles();
        // What the next event-loop turn does for it: the layout requests of the new rows and
        // the deletion of the old ones.
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    std::unique_ptr<ProfileManager> store;
    QWidget host; // the window the sidebar lives in
    std::unique_ptr<ProfileSidebar> sidebar;
    QMap<QString, QList<AppInfo>> apps;
    QMap<QString, QString> current;
};

void BM_Baseline(benchmark::State &state)
{
    QWidget host;
    host.resize(1200, 900);
    auto *list = new QListWidget(&host);
    list->setGeometry(0, 51, 180, 800);
    host.show();
    QApplication::processEvents();
    QPixmap icon(18, 18);
    icon.fill(Qt::darkCyan);
    for (auto _ : state) {
        list->clear();
        QList<QPair<QListWidgetItem *, QWidget *>> rows;
        for (int i = 0; i < 23; ++i) {
            auto *row = new QWidget(list->viewport());
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(8, 0, 0, 0);
            auto *image = new QLabel(row);
            image->setPixmap(icon);
            layout->addWidget(image);
            layout->addWidget(new QLabel(QStringLiteral("Row %1").arg(i), row), 1);
            auto *item = new QListWidgetItem(list);
            item->setSizeHint(QSize(180, i < 3 ? 76 : 28));
            rows.append({item, row});
        }
        for (const auto &row : std::as_const(rows))
            list->setItemWidget(row.first, row.second);
        list->doItemsLayout();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

void BM_RenderCompact(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    scene.sidebar->setSidebarMode(Style::Compact);
    for (auto _ : state)
        scene.renderOnce();
    state.counters["rows"] = double(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderCompact)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RenderNormalExpanded(benchmark::State &state)
{
    Scene scene(int(state.range(0)));
    scene.sidebar->setSidebarMode(Style::Normal);
    const QString first = scene.store->profileIds().first();
    if (state.range(1) != 0)
        scene.sidebar->toggleAppsExpansion(first);
    scene.sidebar->setSelectedProfile(first);
    for (auto _ : state)
        scene.renderOnce();
}
BENCHMARK(BM_RenderNormalExpanded)
    ->ArgNames({"profiles", "expanded"})
    ->Args({50, 1})
    ->Args({50, 0})
    ->Unit(benchmark::kMillisecond);

// A click on an app in the open list: the expanded profile's current app changes at every
// render, so its row is built anew while the other rows of the page stay as they are.
void BM_RenderExpandedAppSwitch(benchmark::State &state)
{
    Scene scene(50);
    scene.sidebar->setSidebarMode(Style::Normal);
    const QString first = scene.store->profileIds().first();
    scene.sidebar->toggleAppsExpansion(first);
    scene.sidebar->setSelectedProfile(first);
    int i = 0;
    for (auto _ : state) {
        const QString app = scene.apps.value(first).at(1 + (++i % 2)).id;
        scene.current[first] = app;
        scene.sidebar->markAppOpened(first, app);
        scene.sidebar->updateProfiles(scene.apps, scene.current);
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_RenderExpandedAppSwitch)->Unit(benchmark::kMillisecond);

// The same, with the repaint the user waits for.
void BM_RenderAndPaint(benchmark::State &state)
{
    Scene scene(50);
    scene.sidebar->setSidebarMode(state.range(0) == 0 ? Style::Compact : Style::Normal);
    if (state.range(0) != 0)
        scene.sidebar->toggleAppsExpansion(scene.store->profileIds().first());
    for (auto _ : state) {
        scene.renderOnce();
        benchmark::DoNotOptimize(scene.sidebar->grab());
    }
}
BENCHMARK(BM_RenderAndPaint)->ArgName("normal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The console table, then each benchmark's time (the median when repeated) over the baseline's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(OO_None)
    {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!run.error_occurred && (median || single)) {
                const std::string name = run.run_name.str();
                m_times[name] = run.GetAdjustedRealTime();
                if (m_order.empty() || m_order.back() != name)
                    m_order.push_back(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto baseline = m_times.find("BM_Baseline");
        if (baseline == m_times.end() || baseline->second <= 0)
            return;
        std::printf("\n%-48s %10s %8s\n", "median", "ms", "ratio");
        for (const std::string &name : m_order)
            std::printf("%-48s %10.2f %8.2f\n", name.c_str(), m_times[name],
                        m_times[name] / baseline->second);
    }

private:
    std::map<std::string, double> m_times;
    std::vector<std::string> m_order;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
