// The time-tracking views at a heavy user's year: 200 projects (50 active), 50,000 entries,
// 20,000 usage records (3,000 of today in 5 profiles).
//
// generateHistoryHtml against one plain pass over the same entries and records formatting each as
// the page's cell (two "h:mm AP" times, historyDuration, the escaped name): at most twice, and
// linear in the entries (Arg 1 and 2). The usage report's body against one pass writing the
// records as JSON objects: at most twice. Rebuilding the projects view (50 cards, 3 histories
// open) and the usage view, layout included: under 16 ms each; one tick under 1 ms. Also, with
// the event loop's work and the paint: a rebuild after "Start", the first expand until its
// first frame (under 16 ms) and until every card is made, the same 50 cards built at once
// without style sheets as the baseline of both, and the usage view moving a day back and forth.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QLabel>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"

namespace {

QByteArray storeJson(int scale)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 today = QDate::currentDate().startOfDay().toSecsSinceEpoch();
    QJsonArray projects, entries, usage;
    for (int i = 0; i < 200; ++i) {
        TimeProject p;
        p.id = QStringLiteral("%1-abc").arg(i, 8, 16, QLatin1Char('0'));
        p.name = QStringLiteral("Project <%1> & co").arg(i);
        p.archived = i >= 50;
        p.checkInMinutes = 0;
        p.totalSeconds = 3600 * i;
        projects.append(p.toJson());
    }
    for (int i = 0; i < 50000 * scale; ++i) {
        TimeEntry e;
        e.id = QStringLiteral("%1-e").arg(i, 8, 16, QLatin1Char('0'));
        e.projectId = QStringLiteral("%1-abc").arg(i % 200, 8, 16, QLatin1Char('0'));
        // The last ones fall in this week, so open histories have rows.
        e.startTime = now - (50000 * scale - i) * 600 / scale;
        e.endTime = e.startTime + 500;
        e.durationSeconds = 500;
        e.isManual = i % 10 == 0;
        e.note = e.isManual ? QStringLiteral("meeting") : QString();
        entries.append(e.toJson());
    }
    for (int i = 0; i < 20000; ++i) {
        AppUsageEntry u;
        u.id = QStringLiteral("%1-u").arg(i, 8, 16, QLatin1Char('0'));
        const bool isToday = i < 3000;
        u.profileId = QStringLiteral("profile%1").arg(i % 5);
        u.appId = QStringLiteral("app%1").arg(i % 60);
        u.appName = QStringLiteral("App %1").arg(i % 60);
        u.startTime = isToday ? today + (i % 2000) * 10 : now - 86400 * (1 + i % 6) - i;
        u.endTime = u.startTime + 60;
        u.durationSeconds = 60;
        u.type = UsageType(i % 3);
        u.tabUrl = u.type == UsageType::Tab ? QStringLiteral("https://docs.example.com/d/%1").arg(i)
                                            : QString();
        usage.append(u.toJson());
    }
    return QJsonDocument(
               QJsonObject{{"projects", projects}, {"entries", entries}, {"appUsage", usage}})
        .toJson();
}

std::unique_ptr<TimeTrackingManager> makeStore(int scale)
{
    QFile file(TimeTrackingManager::dataFilePath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(storeJson(scale));
    file.close();
    QFile::remove(TimeTrackingManager::heartbeatFilePath());
    return std::make_unique<TimeTrackingManager>(nullptr);
}

TimeTrackingManager &store()
{
    static std::unique_ptr<TimeTrackingManager> s = makeStore(1);
    return *s;
}

void BM_HistoryBaseline(benchmark::State &state)
{
    TimeTrackingManager &s = store();
    const QList<TimeEntry> entries = s.getEntries();
    const QList<AppUsageEntry> usage = s.getAppUsage();
    for (auto _ : state) {
        qsizetype size = 0;
        for (const TimeEntry &e : entries) {
            const QString cell =
                QDateTime::fromSecsSinceEpoch(e.startTime).toString(QStringLiteral("h:mm AP")) +
                QDateTime::fromSecsSinceEpoch(e.endTime).toString(QStringLiteral("h:mm AP")) +
                TimeTrackingManager::historyDuration(e.durationSeconds) + e.note.toHtmlEscaped();
            size += cell.size();
        }
        for (const AppUsageEntry &u : usage) {
            const QString cell =
                QDateTime::fromSecsSinceEpoch(u.startTime).toString(QStringLiteral("h:mm AP")) +
                QDateTime::fromSecsSinceEpoch(u.endTime).toString(QStringLiteral("h:mm AP")) +
                TimeTrackingManager::historyDuration(u.durationSeconds) + u.appName.toHtmlEscaped();
            size += cell.size();
        }
        benchmark::DoNotOptimize(size);
    }
}

void BM_GenerateHistory(benchmark::State &state)
{
    std::unique_ptr<TimeTrackingManager> scaled;
    TimeTrackingManager *s = &store();
    if (state.range(0) != 1) {
        scaled = makeStore(int(state.range(0)));
        s = scaled.get();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(s->generateHistoryHtml().size());
}

void BM_ReportBaseline(benchmark::State &state)
{
    const QList<AppUsageEntry> usage = store().getAppUsage();
    for (auto _ : state) {
        QJsonArray array;
        for (const AppUsageEntry &u : usage)
            array.append(u.toJson());
        benchmark::DoNotOptimize(QJsonDocument(array).toJson(QJsonDocument::Compact).size());
    }
}

void BM_ReportBody(benchmark::State &state)
{
    TimeTrackingManager &s = store();
    for (auto _ : state) {
        const QJsonObject body{
            {"intervals",
             s.appUsageIntervalsSince(0, QStringLiteral("device"), QStringLiteral("tessaravine"))},
            {"deviceId", "device"},
            {"platform", "linux"},
            {"tz", 60}};
        benchmark::DoNotOptimize(QJsonDocument(body).toJson(QJsonDocument::Compact).size());
    }
}

// Until the expanded panel has made a card for every active project (it makes a screenful per
// pass).
void waitForAllCards(TimeTrackingPanel &p)
{
    const int cards = int(store().getActiveProjects().size());
    QElapsedTimer waited;
    waited.start();
    while (p.findChildren<QWidget *>(QStringLiteral("projectCard")).size() < cards &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TimeTrackingPanel &panel()
{
    static TimeTrackingPanel *p = [] {
        auto *made = new TimeTrackingPanel(&store(), nullptr);
        made->resize(300, 900);
        made->show();
        made->setExpanded(true);
        waitForAllCards(*made);
        for (int i = 0; i < 3; ++i)
            made->findChildren<QPushButton *>(QStringLiteral("historyToggle"))[i * 10]->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return made;
    }();
    return *p;
}

void settle(TimeTrackingPanel &p)
{
    for (QLayout *layout : p.findChildren<QLayout *>())
        layout->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_RebuildProjects(benchmark::State &state)
{
    TimeTrackingPanel &p = panel();
    p.setViewMode(TimeTrackingPanel::ProjectsView);
    for (auto _ : state) {
        p.rebuildProjectList();
        settle(p);
    }
}

void BM_RebuildUsage(benchmark::State &state)
{
    TimeTrackingPanel &p = panel();
    p.setViewMode(TimeTrackingPanel::UsageView);
    for (auto _ : state) {
        p.rebuildUsageView();
        settle(p);
    }
    p.setViewMode(TimeTrackingPanel::ProjectsView);
}

// What the event loop does after a rebuild (layout requests, deferred deletes), then the paint of
// the panel the user waits for.
void settleAndPaint(QWidget &p)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    benchmark::DoNotOptimize(p.grab());
}

// "Start" on one card and "Stop" on the next time: the store's change arrives with one card's
// look changed. The store's own save is not timed.
void BM_RebuildProjectsAfterStart(benchmark::State &state)
{
    TimeTrackingPanel &p = panel();
    p.setViewMode(TimeTrackingPanel::ProjectsView);
    const QString first = store().getActiveProjects().first().id;
    settleAndPaint(p);
    for (auto _ : state) {
        state.PauseTiming();
        {
            const QSignalBlocker quiet(&store());
            if (store().getProject(first).isRunning)
                store().stopProject(first);
            else
                store().startProject(first);
        }
        state.ResumeTiming();
        p.onProjectsChanged();
        settleAndPaint(p);
    }
    store().stopAll();
}

// The first expand of a new panel, until its first frame is painted: the first screenful of
// cards, three of them with their histories open. With `all`, until every card is made and
// painted (the later screenfuls come a few milliseconds apart, after that frame).
void firstExpand(benchmark::State &state, bool all)
{
    for (auto _ : state) {
        TimeTrackingPanel made(&store(), nullptr);
        made.resize(300, 900);
        made.show();
        made.setExpanded(true);
        for (int i = 0; i < 3; ++i)
            made.findChildren<QPushButton *>(QStringLiteral("historyToggle"))[i * 2]->click();
        settleAndPaint(made);
        if (all) {
            waitForAllCards(made);
            settleAndPaint(made);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_FirstExpand(benchmark::State &state)
{
    firstExpand(state, false);
}

void BM_FirstExpandAllCards(benchmark::State &state)
{
    firstExpand(state, true);
}

// The baseline of the first expand: the same tree as plain widgets without any style sheet, in
// a plain scroll area of the panel's size, made, shown and painted the same way. Each card is a
// name, a time and a toggle over a scope line and four buttons; the three open histories have
// a line, a header and the rows the real panel shows for them.
void BM_FirstExpandPlain(benchmark::State &state)
{
    const int cards = int(store().getActiveProjects().size());
    int historyRows = 0;
    {
        TimeTrackingPanel made(&store(), nullptr);
        made.setExpanded(true);
        waitForAllCards(made);
        for (int i = 0; i < 3; ++i)
            made.findChildren<QPushButton *>(QStringLiteral("historyToggle"))[i * 10]->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        historyRows = int(made.findChildren<QWidget *>(QStringLiteral("entryRow")).size()) / 3;
    }
    for (auto _ : state) {
        QWidget panel;
        panel.resize(300, 900);
        auto *outer = new QVBoxLayout(&panel);
        auto *area = new QScrollArea(&panel);
        area->setWidgetResizable(true);
        outer->addWidget(area);
        auto *list = new QWidget;
        auto *listLayout = new QVBoxLayout(list);
        for (int c = 0; c < cards; ++c) {
            auto *card = new QWidget(list);
            auto *cardLayout = new QVBoxLayout(card);
            auto *top = new QHBoxLayout;
            top->addWidget(new QLabel(QStringLiteral("Project %1").arg(c), card), 1);
            top->addWidget(new QLabel(QStringLiteral("12h 34m"), card));
            top->addWidget(new QPushButton(QStringLiteral("▼"), card));
            cardLayout->addLayout(top);
            cardLayout->addWidget(new QLabel(QStringLiteral("All profiles"), card));
            auto *actions = new QHBoxLayout;
            for (const char *text : {"Start", "+", "⚙", "✕"})
                actions->addWidget(new QPushButton(QString::fromUtf8(text), card));
            cardLayout->addLayout(actions);
            if (c % 10 == 0 && c < 30) {
                auto *line = new QWidget(card);
                line->setFixedHeight(1);
                cardLayout->addWidget(line);
                cardLayout->addWidget(new QLabel(QStringLiteral("This Week"), card));
                for (int r = 0; r < historyRows; ++r) {
                    auto *row = new QWidget(card);
                    auto *rowLayout = new QHBoxLayout(row);
                    rowLayout->addWidget(new QLabel(QStringLiteral("Mon"), row));
                    rowLayout->addWidget(new QLabel(QStringLiteral("9:00 AM – 10:30 AM"), row), 1);
                    rowLayout->addWidget(new QLabel(QStringLiteral("1h 30m"), row));
                    cardLayout->addWidget(row);
                }
            }
            listLayout->addWidget(card);
        }
        area->setWidget(list);
        panel.show();
        settleAndPaint(panel);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "◀" and "▶" in turn: yesterday's usage, then today's, laid out and painted.
void BM_UsageDayBackAndForth(benchmark::State &state)
{
    TimeTrackingPanel &p = panel();
    p.setViewMode(TimeTrackingPanel::UsageView);
    auto *back = p.findChild<QPushButton *>(QStringLiteral("prevDayButton"));
    auto *forth = p.findChild<QPushButton *>(QStringLiteral("nextDayButton"));
    settleAndPaint(p);
    for (auto _ : state) {
        (forth->isEnabled() ? forth : back)->click();
        settleAndPaint(p);
    }
    p.setViewMode(TimeTrackingPanel::ProjectsView);
}

void BM_Tick(benchmark::State &state)
{
    TimeTrackingPanel &p = panel();
    store().startProject(store().getActiveProjects().first().id);
    for (auto _ : state)
        p.onElapsedUpdated();
    store().stopAll();
}

BENCHMARK(BM_HistoryBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateHistory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildProjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildUsage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildProjectsAfterStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstExpand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstExpandAllCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstExpandPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsageDayBackAndForth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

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
    QDir().mkpath(QFileInfo(TimeTrackingManager::dataFilePath()).path());

    benchmark::Initialize(&argc, argv);
    store(); // read once, before any benchmark times it
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter, {{"BM_FirstExpand", "BM_FirstExpandPlain",
                            "first expand's frame / 50 cards without sheets", 1.0},
                           {"BM_FirstExpandAllCards", "BM_FirstExpandPlain",
                            "first expand, every card / the same without sheets", 2.0}});
    return 0;
}
