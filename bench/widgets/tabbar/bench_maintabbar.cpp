// How long one full rebuild of the tab area takes for a heavy tab user: 200 tabs in 20 groups and
// 500 tabs in 50 groups, every tab with its own 32 x 32 PNG favicon as a "data:" URL. A render
// should take at most half a frame (8 ms of a 16 ms frame at 60 Hz), so that slower machines keep
// a frame; favicons are decoded once (at the first render that shows them), so the renders
// measured here only look them up.
//
// Against two baselines of the same run, printed as ratios at the end:
// - BM_WidgetBaseline: building, showing and deleting 100 plain labels under one style sheet, the
//   machine's speed for widget work; the renders are given in multiples of it;
// - BM_SetTabs/1: handing a shown bar a profile with one tab; BM_SetTabs/5000 hands it 5,000 tabs
//   in 500 groups, which should cost little more, as the bar builds only what it shows. Both
//   report the widgets the bar then holds and the heap it took;
// - BM_OpenOverflowList/50: opening the overflow list of 50 tabs; with 5,000 tabs it should cost
//   the same, as the list builds only the rows on screen.
//
//   bench_maintabbar [--benchmark_filter=...]

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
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

struct Profile
{
    QList<Tab> tabs;
    QList<TabGroup> groups;
};

// `tabCount` tabs in groups of ten, each tab with its own favicon.
Profile makeProfile(int tabCount, bool collapseHalf)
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
    return {tabs, groups};
}

struct Scene
{
    Scene(int tabCount, int width, bool collapseHalf)
    {
        Profile profile = makeProfile(tabCount, collapseHalf);
        tabs = profile.tabs;
        groups = profile.groups;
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

void settleEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The machine's speed for widget work: 100 labels with a short text under one style sheet, built,
// shown, laid out and deleted.
void BM_WidgetBaseline(benchmark::State &state)
{
    QWidget top;
    top.setStyleSheet(QStringLiteral("QLabel#cell { color: #f2f2f2; font-size: 12px; }"));
    top.resize(1600, 51);
    top.show();
    settleEvents();
    for (auto _ : state) {
        auto *row = new QWidget(&top);
        row->hide();
        auto *layout = new QHBoxLayout(row);
        for (int i = 0; i < 100; ++i) {
            auto *label = new QLabel(QStringLiteral("Label %1").arg(i), row);
            label->setObjectName(QStringLiteral("cell"));
            layout->addWidget(label);
        }
        row->show();
        settleEvents();
        row->deleteLater();
        settleEvents();
    }
}
BENCHMARK(BM_WidgetBaseline)->Unit(benchmark::kMillisecond);

// A press on another tab of a profile whose range(0) tabs all fit on the bar: the window hands
// the bar the same tabs with another current one, and the bar is painted. Only the two tabs
// that changed should be touched, so this should cost a small part of BM_WidgetBaseline.
void BM_SwitchTab(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Profile profile = makeProfile(count, false);
    auto bar = std::make_unique<MainTabBar>();
    bar->setLoggedIn(true);
    bar->resize(1600, 40);
    bar->show();
    bar->updateTabs(profile.tabs, profile.tabs.at(0).id, QStringLiteral("prof_bench"),
                    profile.groups);
    settleEvents();
    int next = 1;
    for (auto _ : state) {
        bar->updateTabs(profile.tabs, profile.tabs.at(next).id, QStringLiteral("prof_bench"),
                        profile.groups);
        settleEvents();
        bar->repaint();
        next = 1 - next;
    }
}
BENCHMARK(BM_SwitchTab)->Arg(8)->Unit(benchmark::kMillisecond);

// A shown bar of ordinary width handed a profile with range(0) tabs, as at start.
void BM_SetTabs(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Profile profile = makeProfile(count, false);
    double widgets = 0;
    double heapKib = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bar = std::make_unique<MainTabBar>();
        bar->setLoggedIn(true);
        bar->resize(1600, bar->height());
        bar->show();
        settleEvents();
        const size_t heapBefore = mallinfo2().uordblks;
        const int widgetsBefore = int(bar->findChildren<QWidget *>().size());
        state.ResumeTiming();
        bar->updateTabs(profile.tabs, profile.tabs.at(count / 2).id, QStringLiteral("prof_bench"),
                        profile.groups);
        settleEvents();
        state.PauseTiming();
        widgets = double(bar->findChildren<QWidget *>().size() - widgetsBefore);
        heapKib = (double(mallinfo2().uordblks) - double(heapBefore)) / 1024.0;
        bar.reset();
        settleEvents();
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;
    state.counters["heap_kib"] = heapKib;
}
BENCHMARK(BM_SetTabs)->Arg(1)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(20);

// Opening the overflow list of a bar with range(0) tabs: it builds the rows that fit on the
// screen, not one per listed tab.
void BM_OpenOverflowList(benchmark::State &state)
{
    Scene scene(int(state.range(0)), 1600, false);
    QPushButton *more = nullptr;
    for (QPushButton *button : scene.bar->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("»"))
            more = button;
    }
    if (!more || !more->isVisible()) {
        state.SkipWithError("no overflow button");
        return;
    }
    double rows = 0;
    for (auto _ : state) {
        more->click();
        scene.settle();
        QWidget *popup = scene.bar->findChild<QWidget *>(QStringLiteral("overflowPopup"));
        rows = popup && popup->layout() ? popup->layout()->count() : 0;
        if (popup)
            popup->close();
        scene.settle();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenOverflowList)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

// Collects the median (or the single) real time of each run and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_medians.count(name)))
                m_times[name] = run.GetAdjustedRealTime();
            if (median)
                m_medians[name] = true;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ratio = [this](const std::string &name, const std::string &baseline) {
            if (!m_times.count(name) || !m_times.count(baseline))
                return;
            std::printf("%-32s %8.2f x %s\n", name.c_str(), m_times[name] / m_times[baseline],
                        baseline.c_str());
        };
        for (const auto &[name, time] : m_times) {
            if (name.rfind("BM_RenderTabs", 0) == 0)
                ratio(name, "BM_WidgetBaseline");
        }
        ratio("BM_SwitchTab/8", "BM_WidgetBaseline");
        ratio("BM_SetTabs/5000/iterations:20", "BM_SetTabs/1/iterations:20");
        ratio("BM_OpenOverflowList/5000", "BM_OpenOverflowList/50");
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
