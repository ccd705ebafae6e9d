// How long one full rebuild of the tab area takes for a heavy tab user: 200 tabs in 20 groups and
// 500 tabs in 50 groups, every tab with its own 32 x 32 PNG favicon as a "data:" URL. A render
// has to fit in one frame (16 ms at 60 Hz) and grow linearly with the tabs; favicons are decoded
// once (at the first render that shows them), so the renders measured here only look them up.
//
//   bench_maintabbar [--benchmark_filter=...]

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

#include "widgets/MainTabBar.h"

namespace {

QString pngDataUrl(int side, quint32 seed)
{
    // Noise, so the PNG is as heavy to decode as a real icon of that size.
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
    Scene(int tabCount, int width, bool collapseHalf)
    {
        const int groupCount = tabCount / 10;
        QList<Tab> tabs;
        QList<TabGroup> groups;
        for (int g = 0; g < groupCount; ++g) {
            TabGroup group;
            group.id = QStringLiteral("grp_%1").arg(g, 8, 10, QLatin1Char('0'));
            group.name = QStringLiteral("Group %1").arg(g);
            group.color = g % 9;
            group.isCollapsed = collapseHalf && g % 2 == 1;
            groups << group;
        }
        for (int i = 0; i < tabCount; ++i) {
            Tab tab;
            tab.id = QStringLiteral("tab_%1").arg(i, 8, 10, QLatin1Char('0'));
            tab.title = QStringLiteral("A page with a fairly long title number %1").arg(i);
            tab.favicon = pngDataUrl(32, quint32(i + 1));
            if (groupCount > 0)
                tab.groupId = groups.at(i / 10).id;
            tabs << tab;
        }
        this->tabs = tabs;
        this->groups = groups;
        bar = std::make_unique<MainTabBar>();
        bar->setLoggedIn(true);
        bar->resize(width, bar->height());
        bar->show();
        bar->updateTabs(tabs, tabs.at(tabCount / 2).id, QStringLiteral("prof_bench"), groups);
        settle();
    }

    // What the event loop does after a render: polish and lay out the new widgets, then delete
    // the old ones. Counted with the render, as it is part of getting the new area on screen.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<Tab> tabs;
    QList<TabGroup> groups;
    std::unique_ptr<MainTabBar> bar;
};

// A window of ordinary width: the tabs compress and most go to the overflow popup, the chips of
// every group are built.
void BM_RenderTabs(benchmark::State &state)
{
    Scene scene(int(state.range(0)), 1600, false);
    for (auto _ : state) {
        scene.bar->renderTabs();
        scene.settle();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderTabs)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity();

// A very wide bar on which every tab gets its widgets: the most a render can build.
void BM_RenderTabsAllShown(benchmark::State &state)
{
    const int count = int(state.range(0));
    Scene scene(count, count * 130 + 6000, false);
    for (auto _ : state) {
        scene.bar->renderTabs();
        scene.settle();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderTabsAllShown)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity();

// The first render of a bar that has not seen the favicons yet: every shown tab's favicon is
// decoded here, once; compare with BM_RenderTabsAllShown for what the cache saves.
void BM_FirstRenderAllShown(benchmark::State &state)
{
    const int count = int(state.range(0));
    Scene scene(count, count * 130 + 6000, false);
    const QList<Tab> tabs = scene.tabs;
    const QList<TabGroup> groups = scene.groups;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<MainTabBar>();
        fresh->setLoggedIn(true);
        fresh->resize(count * 130 + 6000, fresh->height());
        fresh->show();
        scene.settle();
        state.ResumeTiming();
        fresh->updateTabs(tabs, tabs.at(count / 2).id, QStringLiteral("prof_bench"), groups);
        scene.settle();
        state.PauseTiming();
        fresh.reset();
        scene.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRenderAllShown)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
