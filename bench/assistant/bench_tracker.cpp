// The action tracker's log and the side panel against baselines measured in the same run:
// - saveActionLog with 10,000 entries in memory: at most 1.5 times serialising the 200 newest
//   entries compact plus one QSaveFile commit (only the newest 200 reach the file);
// - one account's refresh in the shown panel where every item is new (the new cards made, the
//   old ones deleted), offscreen. The panel makes a screenful of cards at once and the rest in
//   later passes: the first pass under 16 ms; with its frame (polish, layout and paint) under
//   16 ms, set against the same 25 cards built at once as plain widgets without any style sheet
//   and shown the same way; and a refresh that brings the same items again (the cards kept);
// - every card made and painted, the passes' own work without the pauses between them: 250
//   cards at most 1.5 times ten times the 25-card figure.
// The ratios follow the table on lines of their own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "assistant/AssistantManager.h"
#include "assistant/AssistantPanel.h"
#include "assistant/EmailActionTracker.h"
#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"

namespace {

constexpr int LogEntries = 10000;
const QString Email = QStringLiteral("ann.lindqvist@example.com");

ActionLogEntry entry(int i)
{
    ActionLogEntry e;
    e.messageId = QStringLiteral("18c2f%1a9b").arg(i, 6, 10, QLatin1Char('0'));
    e.threadId = QStringLiteral("18c2e%1f01").arg(i, 6, 10, QLatin1Char('0'));
    e.providerEmail = Email;
    e.action = i % 3 == 0 ? QStringLiteral("replied") : QStringLiteral("viewed_only");
    e.detectedAt = QDateTime::fromSecsSinceEpoch(1800000000 + i * 60, Qt::UTC);
    e.instruction = QStringLiteral("move_bucket");
    e.newBucket = QStringLiteral("low");
    e.reason = QStringLiteral("A newsletter the person only skimmed.");
    e.applied = true;
    return e;
}

std::unique_ptr<EmailActionTracker> &tracker()
{
    static std::unique_ptr<EmailActionTracker> t;
    return t;
}

void BM_LogSaveBaseline(benchmark::State &state)
{
    QList<ActionLogEntry> newest;
    for (int i = LogEntries - 200; i < LogEntries; ++i)
        newest.append(entry(i));
    const QString path = tracker()->actionLogPath(Email) + QStringLiteral(".baseline");
    for (auto _ : state) {
        QJsonArray array;
        for (const ActionLogEntry &e : newest)
            array.append(e.toJson());
        const QJsonObject root{{QStringLiteral("version"), 1}, {QStringLiteral("entries"), array}};
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

void BM_SaveActionLog(benchmark::State &state)
{
    for (auto _ : state)
        tracker()->saveActionLog(Email);
}

std::unique_ptr<AssistantManager> &manager()
{
    static std::unique_ptr<AssistantManager> m;
    return m;
}

// `variant` changes every subject, so no card of the other variant can be kept.
void writeDigest(int cards, int variant = 0)
{
    AccountDigest digest;
    digest.providerEmail = Email;
    digest.summary = QStringLiteral("Three mails need a reply; the rest can wait.");
    digest.urgentCount = 2;
    digest.needsReplyCount = 3;
    for (int i = 0; i < cards; ++i) {
        DigestItem item;
        item.messageId = QStringLiteral("m%1").arg(i);
        item.priority = i % 3 == 0 ? QStringLiteral("high") : QStringLiteral("medium");
        item.needsReply = i % 4 == 0;
        item.category = QStringLiteral("action_required");
        item.from = QStringLiteral("Ann Lindqvist <ann.lindqvist@example.com>");
        item.subject = QStringLiteral("Contract for signature %1.%2").arg(i).arg(variant);
        item.summary = QStringLiteral("Ann asks for the signed contract of the Lindqvist deal by "
                                      "Friday; sign and return it.");
        digest.items.append(item);
    }
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                         QStringLiteral("/assistant/digests.json");
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(QJsonArray{digest.toJson()}).toJson(QJsonDocument::Compact));
    file.close();
    manager()->loadDigests();
}

int shownCards(const AssistantPanel &panel)
{
    int shown = 0;
    for (const QWidget *card : panel.findChildren<QWidget *>(QStringLiteral("assistantCard")))
        shown += card->isHidden() ? 0 : 1;
    return shown;
}

// The later passes' work until every card is made and painted: only the event loop's turns
// that did something count, not the pauses between the passes.
double untilAllCards(AssistantPanel &panel, int cards)
{
    double busy = 0;
    QElapsedTimer waited;
    waited.start();
    while (shownCards(panel) < cards && waited.elapsed() < 10000) {
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents();
        busy += turn.nsecsElapsed() / 1e6;
        QThread::usleep(500);
    }
    return busy;
}

// The panel expanded and shown with every card of a digest of `cards` items.
struct ShownPanel
{
    explicit ShownPanel(int cards)
        : panel(manager().get())
    {
        writeDigest(cards);
        panel.setExpanded(true);
        panel.resize(AssistantPanel::ExpandedWidth, 900);
        panel.show();
        panel.onDigestReady();
        untilAllCards(panel, cards);
    }
    AssistantPanel panel;
};

// A refresh. With `fresh` every item differs from the shown ones, so every card is made anew
// and the old ones deleted; without it the same items come again. With `frame` the time also
// holds what the first pass then costs on screen (its cards polished, laid out and painted);
// without it that part runs untimed. The later passes run untimed after each iteration.
void panelRefresh(benchmark::State &state, int cards, bool frame, bool fresh = true)
{
    ShownPanel shown(cards);
    AssistantPanel &panel = shown.panel;
    int variant = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            writeDigest(cards, ++variant);
            state.ResumeTiming();
        }
        panel.onDigestReady();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!frame)
            state.PauseTiming();
        QApplication::processEvents();
        if (frame)
            state.PauseTiming();
        untilAllCards(panel, cards);
        state.ResumeTiming();
    }
}

// Every card of a refresh of new items made and painted: the first pass with its frame and the
// later passes' work (manual time).
void panelAllCards(benchmark::State &state, int cards)
{
    ShownPanel shown(cards);
    AssistantPanel &panel = shown.panel;
    int variant = 0;
    for (auto _ : state) {
        writeDigest(cards, ++variant);
        QElapsedTimer first;
        first.start();
        panel.onDigestReady();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        const double firstMs = first.nsecsElapsed() / 1e6;
        state.SetIterationTime((firstMs + untilAllCards(panel, cards)) / 1000.0);
    }
}

void BM_PanelRebuild25(benchmark::State &state)
{
    panelRefresh(state, 25, false);
}

void BM_PanelAll25(benchmark::State &state)
{
    panelAllCards(state, 25);
}

void BM_PanelAll250(benchmark::State &state)
{
    panelAllCards(state, 250);
}

void BM_PanelFrame25(benchmark::State &state)
{
    panelRefresh(state, 25, true);
}

void BM_PanelFrame25Same(benchmark::State &state)
{
    panelRefresh(state, 25, true, false);
}

// The baseline: the same 25 cards (a frame, from, subject and summary, two chips) as plain
// widgets in a plain scroll area of the panel's size, made, shown and painted the same way.
void BM_PlainCards25(benchmark::State &state)
{
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(AssistantPanel::ExpandedWidth, 900);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    area.setWidget(content);
    area.show();
    QApplication::processEvents();
    for (auto _ : state) {
        while (QLayoutItem *item = layout->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        for (int i = 0; i < 25; ++i) {
            auto *card = new QFrame(content);
            auto *cardLayout = new QVBoxLayout(card);
            cardLayout->addWidget(
                new QLabel(QStringLiteral("Ann Lindqvist <ann@example.com>"), card));
            auto *subject = new QLabel(QStringLiteral("Contract for signature %1").arg(i), card);
            subject->setWordWrap(true);
            cardLayout->addWidget(subject);
            auto *summary =
                new QLabel(QStringLiteral("Ann asks for the signed contract of the "
                                          "Lindqvist deal by Friday; sign and return it."),
                           card);
            summary->setWordWrap(true);
            cardLayout->addWidget(summary);
            auto *chips = new QHBoxLayout;
            chips->addWidget(new QLabel(QStringLiteral("HIGH"), card));
            chips->addWidget(new QLabel(QStringLiteral("action_required"), card));
            chips->addStretch();
            cardLayout->addLayout(chips);
            layout->addWidget(card);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

BENCHMARK(BM_LogSaveBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_SaveActionLog)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PanelRebuild25)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_PanelAll25)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0)
    ->Repetitions(3);
BENCHMARK(BM_PanelAll250)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0)
    ->Repetitions(3);
BENCHMARK(BM_PanelFrame25)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_PanelFrame25Same)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_PlainCards25)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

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
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    // 10,000 entries in memory: read back from a file holding them all.
    tracker() = std::make_unique<EmailActionTracker>(nullptr, nullptr);
    {
        QJsonArray entries;
        for (int i = 0; i < LogEntries; ++i)
            entries.append(entry(i).toJson());
        const QString path = tracker()->actionLogPath(Email);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(QJsonObject{{"version", 1}, {"entries", entries}})
                       .toJson(QJsonDocument::Compact));
    }
    tracker()->loadActionLog(Email);
    if (tracker()->actionLog(Email).size() != LogEntries)
        return 2;
    manager() = std::make_unique<AssistantManager>(nullptr);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto time = [&](const char *name) {
        const auto found = reporter.times.find(name);
        return found == reporter.times.end() ? 0.0 : found->second;
    };
    std::printf("\n");
    const double save = time("BM_SaveActionLog"), baseline = time("BM_LogSaveBaseline");
    if (baseline > 0)
        std::printf("ratio %-44s %.2f (limit 1.50; %.3f / %.3f ms)\n",
                    "saveActionLog(10,000) / 200 entries + commit", save / baseline, save,
                    baseline);
    const double first25 = time("BM_PanelRebuild25");
    const double frame25 = time("BM_PanelFrame25"), plain25 = time("BM_PlainCards25");
    std::printf("panel refresh, 25 new cards: the first pass %.2f ms (limit 16 ms); with its frame "
                "(polish, layout, paint) %.2f ms (limit 16 ms); every card made and painted "
                "%.2f ms; the same items again: %.2f ms\n",
                first25, frame25, time("BM_PanelAll25"), time("BM_PanelFrame25Same"));
    if (plain25 > 0)
        std::printf("ratio %-44s %.2f (%.2f / %.2f ms)\n", "first frame / 25 plain cards at once",
                    frame25 / plain25, frame25, plain25);
    const double all25 = time("BM_PanelAll25"), all250 = time("BM_PanelAll250");
    if (all25 > 0)
        std::printf("ratio %-44s %.2f (limit 1.50; %.2f / %.2f ms)\n",
                    "250 cards / 10 x 25 cards, all made", all250 / (10 * all25), all250,
                    10 * all25);
    return 0;
}
