// The hot paths of the assistant against baselines doing only the unavoidable part:
// - dismissItem and setUserBucket on 10 accounts x 1,000 digest items (incremental refreshes
//   only ever add): one action at most 1.5 times serialising digests.json compact plus one
//   QSaveFile commit;
// - parseTriageResult on 1 MiB of Claude Code output whose summaries are full of "{" and "}":
//   at most 2 times parsing its span with QJsonDocument.
// The ratios follow the table on lines of their own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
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
#include "core/ClaudeOneShot.h"
#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"

namespace {

constexpr int Accounts = 10;
constexpr int ItemsPerAccount = 1000;
constexpr int MessagesInPrompt = 25;
constexpr qsizetype OutputBytes = 1024 * 1024;

QString digestsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/assistant/digests.json");
}

void writeDigests()
{
    QJsonArray digests;
    for (int a = 0; a < Accounts; ++a) {
        AccountDigest digest;
        digest.providerEmail = QStringLiteral("account%1@example.com").arg(a);
        digest.summary = QStringLiteral("Three mails need a reply; the rest can wait.");
        for (int i = 0; i < ItemsPerAccount; ++i) {
            DigestItem item;
            item.index = i % 25 + 1;
            item.priority = i % 3 == 0 ? QStringLiteral("high") : QStringLiteral("low");
            item.summary = QStringLiteral("Ann asks for the signed contract of the Lindqvist "
                                          "deal by Friday; sign and return it. No other action.");
            item.actionItems = {QStringLiteral("Sign the contract"),
                                QStringLiteral("Reply to Ann")};
            item.category = QStringLiteral("action_required");
            item.messageId = QStringLiteral("m-%1-%2").arg(a).arg(i);
            item.threadId = QStringLiteral("t-%1-%2").arg(a).arg(i);
            item.providerEmail = digest.providerEmail;
            item.from = QStringLiteral("Ann Lindqvist <ann.lindqvist@example.com>");
            item.senderEmail = QStringLiteral("ann.lindqvist@example.com");
            item.to = digest.providerEmail;
            item.subject = QStringLiteral("Contract for signature %1").arg(i);
            item.date = QStringLiteral("Mon, 4 Jan 2027 09:15:00 +0100");
            item.isUnread = i % 2 == 0;
            digest.items.append(item);
        }
        digests.append(digest.toJson());
    }
    QDir().mkpath(QFileInfo(digestsPath()).path());
    QFile file(digestsPath());
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(digests).toJson(QJsonDocument::Compact));
}

std::unique_ptr<AssistantManager> &store()
{
    static std::unique_ptr<AssistantManager> manager;
    return manager;
}

void BM_SaveBaseline(benchmark::State &state)
{
    const QString path = digestsPath() + QStringLiteral(".baseline");
    for (auto _ : state) {
        QJsonArray array;
        for (const AccountDigest &digest : store()->digests())
            array.append(digest.toJson());
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

void BM_DismissItem(benchmark::State &state)
{
    // From the end of the last digest: the longest walk, and every id is still there (also in
    // the later repetitions).
    static int next = ItemsPerAccount - 1;
    for (auto _ : state) {
        store()->dismissItem(QStringLiteral("m-%1-%2").arg(Accounts - 1).arg(next));
        next = next > 0 ? next - 1 : ItemsPerAccount - 1;
    }
}

void BM_SetUserBucket(benchmark::State &state)
{
    const QString id = QStringLiteral("m-%1-%2").arg(Accounts - 2).arg(ItemsPerAccount - 1);
    bool high = false;
    for (auto _ : state) {
        store()->setUserBucket(id, high ? QStringLiteral("high") : QStringLiteral("low"));
        high = !high;
    }
}

QList<EmailMessage> &messages()
{
    static QList<EmailMessage> list;
    return list;
}

QByteArray &output()
{
    static QByteArray bytes;
    return bytes;
}

void makeOutput()
{
    for (int i = 0; i < MessagesInPrompt; ++i) {
        EmailMessage message;
        message.id = QStringLiteral("id%1").arg(i);
        message.threadId = QStringLiteral("th%1").arg(i);
        message.from = QStringLiteral("Sender %1 <sender%1@example.com>").arg(i);
        message.subject = QStringLiteral("Subject %1").arg(i);
        messages().append(message);
    }
    QJsonArray items;
    const QString braces = QStringLiteral("{x} {y: {z}} { ");
    qsizetype size = 0;
    for (int i = 0; size < OutputBytes; ++i) {
        QJsonObject item{{"index", i % MessagesInPrompt + 1},
                         {"priority", "medium"},
                         {"needsReply", i % 2 == 0},
                         {"summary", braces.repeated(12)},
                         {"actionItems", QJsonArray{"{reply}", "{sign}"}},
                         {"deadline", QJsonValue::Null},
                         {"category", "fyi"}};
        items.append(item);
        size += QJsonDocument(item).toJson(QJsonDocument::Compact).size();
    }
    const QByteArray object = QJsonDocument(QJsonObject{{"summary", "{Busy} day"},
                                                        {"items", items},
                                                        {"urgentCount", 0},
                                                        {"needsReplyCount", 3}})
                                  .toJson(QJsonDocument::Indented);
    output() = "Here is the triage:\n```json\n" + object + "```\nThat is all.\n";
}

void BM_ParseBaseline(benchmark::State &state)
{
    const QByteArray span = ClaudeOneShot::objectSpan(QString::fromUtf8(output())).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(span));
}

void BM_ParseTriageResult(benchmark::State &state)
{
    auto manager = std::make_unique<AssistantManager>(nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            manager->parseTriageResult(QStringLiteral("a@example.com"), messages(), output()));
        // The digest it appended goes, outside the measurement.
        state.PauseTiming();
        manager = std::make_unique<AssistantManager>(nullptr);
        state.ResumeTiming();
    }
}

// The parse first, while no digests file exists: its managers start empty.
// Each figure is the median of three (the parse: five) runs: one save takes a few hundred
// milliseconds, and a busy machine moves single runs a lot.
BENCHMARK(BM_ParseBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ParseTriageResult)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_DismissItem)->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);
BENCHMARK(BM_SetUserBucket)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    makeOutput();
    {
        AssistantManager probe(nullptr);
        // A fixture that did not parse would leave the figure measuring the failure path.
        if (!probe.parseTriageResult(QStringLiteral("a@example.com"), messages(), output()) ||
            probe.digests().last().items.size() < 1000)
            return 2;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The parse benchmarks run before the digests exist; the store ones after.
    benchmark::RunSpecifiedBenchmarks(&reporter, "BM_Parse.*");
    writeDigests();
    store() = std::make_unique<AssistantManager>(nullptr);
    if (store()->digests().size() != Accounts)
        return 3;
    benchmark::RunSpecifiedBenchmarks(&reporter, "BM_(Save|Dismiss|SetUser).*");
    benchmark::Shutdown();

    printRatios(
        reporter,
        {
            {"BM_DismissItem", "BM_SaveBaseline", "dismissItem / compact JSON + commit", 1.5},
            {"BM_SetUserBucket", "BM_SaveBaseline", "setUserBucket / compact JSON + commit", 1.5},
            {"BM_ParseTriageResult", "BM_ParseBaseline",
             "parseTriageResult / QJsonDocument of span", 2.0},
        });
    return 0;
}
