// The e-mail search's hot paths against baselines doing only the unavoidable part:
// - 10,000 Gmail "full" payloads (multipart, 5 KB text parts with quoted tails, a few of 5 MB):
//   the records with their bodies, 500 analysis prompts, a scripted reply each and the merge, at
//   most 2 times parsing the same payloads and base64-decoding each text part; run at 5,000 and
//   10,000 payloads to show it linear;
// - 400 evaluation prompts of 25 records, at most 1.5 times concatenating the same fields;
// - searches.json of 100 searches x 200 results of 1.5 KB: one add at most 1.5 times serialising
//   the list indented plus one QSaveFile commit, the load at most 1.5 times parsing the file;
// - the reply span on 1 MB of output that opens arrays and never closes one, against one plain
//   scan of the same text.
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

#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"
#include "assistant/AgentSearchEngine.h"
#include "assistant/EmailSearchService.h"
#include "assistant/SearchResultStore.h"

namespace {

constexpr int Payloads = 10000;
constexpr int LargeEvery = 2500; // four payloads of 5 MB among the 10,000, two in each half
constexpr int Batch = 20;

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray textPart(int n, qsizetype size)
{
    QByteArray reply = "Hello Ann,\n\nthanks for the order " + QByteArray::number(n) +
                       ". It ships on Monday; the receipt is attached.\n\nBest,\nShop team\n\n";
    QByteArray quoted = "On Mon, 5 Jan 2026 at 10:00, Ann <ann@example.com> wrote:\n";
    while (reply.size() + quoted.size() < size)
        quoted += "> I would like to order the blue one as well, in size M, if it is in stock.\n";
    return QByteArray(reply + quoted).left(size);
}

QByteArray makePayload(int n)
{
    const qsizetype size = n % LargeEvery == LargeEvery / 2 ? 5 * 1024 * 1024 : 5 * 1024;
    const QByteArray plain = textPart(n, size);
    const QByteArray html =
        "<div>" + QString::fromLatin1(plain.left(2048)).toHtmlEscaped().toUtf8() + "</div>";
    const auto header = [](const char *name, const QString &value) {
        return QJsonObject{{"name", name}, {"value", value}};
    };
    QJsonObject payload{
        {"mimeType", "multipart/mixed"},
        {"headers", QJsonArray{header("From", QStringLiteral("Shop %1 <shop@example.com>").arg(n)),
                               header("To", "ann@example.com"),
                               header("Subject", QStringLiteral("Your order %1").arg(n)),
                               header("Date", "Mon, 5 Jan 2026 10:00:00 +0000"),
                               header("Message-ID", QStringLiteral("<%1@shop>").arg(n))}},
        {"parts",
         QJsonArray{
             QJsonObject{
                 {"mimeType", "multipart/alternative"},
                 {"parts",
                  QJsonArray{QJsonObject{{"mimeType", "text/plain"},
                                         {"body", QJsonObject{{"size", int(plain.size())},
                                                              {"data", base64Url(plain)}}}},
                             QJsonObject{{"mimeType", "text/html"},
                                         {"body", QJsonObject{{"size", int(html.size())},
                                                              {"data", base64Url(html)}}}}}}},
             QJsonObject{{"mimeType", "application/pdf"},
                         {"filename", "receipt.pdf"},
                         {"body", QJsonObject{{"attachmentId", "att"}, {"size", 40000}}}}}}};
    return QJsonDocument(QJsonObject{{"id", QString::number(n)},
                                     {"threadId", QString::number(n)},
                                     {"snippet", "thanks for the order"},
                                     {"payload", payload}})
        .toJson(QJsonDocument::Compact);
}

QList<QByteArray> &payloads()
{
    static QList<QByteArray> bodies;
    return bodies;
}

// The plain pass: parse, then base64-decode every text part found.
void decodeTextParts(const QJsonObject &part, qsizetype &bytes)
{
    if (part.value(QLatin1String("mimeType")).toString().startsWith(QLatin1String("text/"))) {
        const QByteArray data = part.value(QLatin1String("body"))
                                    .toObject()
                                    .value(QLatin1String("data"))
                                    .toString()
                                    .toLatin1();
        bytes += QByteArray::fromBase64(data, QByteArray::Base64UrlEncoding).size();
    }
    for (const QJsonValue &child : part.value(QLatin1String("parts")).toArray())
        decodeTextParts(child.toObject(), bytes);
}

void BM_PayloadsBaseline(benchmark::State &state, int count)
{
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (int i = 0; i < count; ++i)
            decodeTextParts(QJsonDocument::fromJson(payloads().at(i))
                                .object()
                                .value(QLatin1String("payload"))
                                .toObject(),
                            bytes);
        benchmark::DoNotOptimize(bytes);
    }
}

QString scriptedReply(int batch)
{
    return QStringLiteral("Here is the analysis:\n```json\n[{\"index\": %1, \"relevant\": true, "
                          "\"note\": \"Order shipped\", \"bucket\": \"Orders\"}, {\"index\": %2, "
                          "\"relevant\": false, \"note\": \"Marketing\"}]\n```")
        .arg(batch % Batch)
        .arg((batch + 7) % Batch);
}

void BM_PayloadsToResults(benchmark::State &state, int count)
{
    const QStringList buckets{"Orders", "Receipts", "Other"};
    for (auto _ : state) {
        QList<SearchResult> relevant;
        QList<SearchResult> batch;
        int batches = 0;
        for (int i = 0; i < count; ++i) {
            batch.append(EmailSearchService::recordFromMessage(
                QString::number(i), QJsonDocument::fromJson(payloads().at(i)).object()));
            if (batch.size() < Batch && i + 1 < count)
                continue;
            benchmark::DoNotOptimize(
                EmailSearchService::analysisPrompt("orders that shipped", buckets, batch));
            EmailSearchService::mergeReply(scriptedReply(batches++), batch);
            for (const SearchResult &r : std::as_const(batch))
                if (r.isRelevant)
                    relevant.append(r);
            batch.clear();
        }
        benchmark::DoNotOptimize(relevant);
    }
}

QList<QList<SearchResult>> &evaluationBatches()
{
    static QList<QList<SearchResult>> batches;
    return batches;
}

void BM_EvaluationBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QList<SearchResult> &batch : evaluationBatches()) {
            QString text;
            for (const SearchResult &r : batch)
                text += r.from + r.subject + r.date + r.body;
            benchmark::DoNotOptimize(text);
        }
    }
}

void BM_EvaluationPrompts(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QList<SearchResult> &batch : evaluationBatches())
            benchmark::DoNotOptimize(AgentSearchEngine::evaluationPrompt(
                "every receipt of the quarter", "Any payment", {"Subs", "Shops"}, batch));
    }
}

std::unique_ptr<SearchResultStore> &store()
{
    static std::unique_ptr<SearchResultStore> s;
    return s;
}

QList<SearchResult> &addedResults()
{
    static QList<SearchResult> results;
    return results;
}

void BM_StoreAddBaseline(benchmark::State &state)
{
    const QString path = store()->dataFilePath() + QStringLiteral(".baseline");
    // The list as it is after the add: the new search and the hundred before it.
    SavedSearch added;
    added.results = addedResults();
    QJsonArray array{added.toJson()};
    for (const SavedSearch &s : store()->searches())
        array.append(s.toJson());
    const QJsonDocument document(array);
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(document.toJson(QJsonDocument::Indented));
        file.commit();
    }
}

void BM_StoreAdd(benchmark::State &state)
{
    for (auto _ : state) {
        store()->addSearch("ann@example.com", "from:shop", "orders", "Orders", {"Orders"},
                           addedResults());
        state.PauseTiming();
        store()->removeSearch(store()->searches().first().id);
        state.ResumeTiming();
    }
}

void BM_StoreLoadBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(store()->dataFilePath());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(QJsonDocument::fromJson(file.readAll()));
    }
}

void BM_StoreLoad(benchmark::State &state)
{
    for (auto _ : state) {
        SearchResultStore loaded;
        benchmark::DoNotOptimize(loaded.searches().size());
    }
}

QString &spanText()
{
    static QString text;
    return text;
}

void BM_SpanBaseline(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(spanText().count(QLatin1Char(']')));
}

void BM_Span(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EmailSearchService::replyArraySpan(spanText()));
}

// Repeated, the median kept: one pass takes long enough for a few iterations only.
BENCHMARK_CAPTURE(BM_PayloadsBaseline, half, Payloads / 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PayloadsBaseline, all, Payloads)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PayloadsToResults, half, Payloads / 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PayloadsToResults, all, Payloads)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EvaluationBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluationPrompts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAddBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreAdd)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreLoadBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpanBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Span)->Unit(benchmark::kMillisecond);

SearchResult storedResult(int n)
{
    SearchResult r;
    r.messageId = QStringLiteral("18c%1").arg(n, 13, 16, QLatin1Char('0'));
    r.threadId = r.messageId;
    r.from = QStringLiteral("Shop %1 <shop@example.com>").arg(n);
    r.to = QStringLiteral("ann@example.com");
    r.subject = QStringLiteral("Your order %1 has shipped").arg(n);
    r.date = QStringLiteral("Mon, 5 Jan 2026 10:00:00 +0000");
    r.snippet = QStringLiteral("thanks for the order, it ships on Monday");
    r.body = QString::fromLatin1(textPart(n, 1500));
    r.relevanceNote = QStringLiteral("An order confirmation with a shipping date.");
    r.bucket = QStringLiteral("Orders");
    r.isRelevant = true;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    // The store logs every load and save; the table is what matters here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    for (int i = 0; i < Payloads; ++i)
        payloads().append(makePayload(i));
    // A fixture that did not build would leave the figures measuring nothing.
    const SearchResult probe = EmailSearchService::recordFromMessage(
        "0", QJsonDocument::fromJson(payloads().at(0)).object());
    if (!probe.body.startsWith(QLatin1String("Hello Ann,")) ||
        probe.body.contains(QLatin1String("wrote:")))
        return 2;

    for (int b = 0; b < 400; ++b) {
        QList<SearchResult> batch;
        for (int i = 0; i < 25; ++i)
            batch.append(storedResult(b * 25 + i));
        evaluationBatches().append(batch);
    }

    store() = std::make_unique<SearchResultStore>();
    for (int i = 0; i < 200; ++i)
        addedResults().append(storedResult(i));
    {
        // Written once through the store's own path, then read back by a fresh store.
        QJsonArray array;
        for (int s = 0; s < 100; ++s) {
            SavedSearch search;
            search.id =
                QStringLiteral("00000000-0000-4000-8000-%1").arg(s, 12, 10, QLatin1Char('0'));
            search.providerEmail = QStringLiteral("ann@example.com");
            search.query = QStringLiteral("from:shop after:2026/01/01");
            search.criteria = QStringLiteral("orders");
            search.labelName = QStringLiteral("Orders");
            search.bucketNames = {QStringLiteral("Orders")};
            search.savedAt = QStringLiteral("2026-01-05T10:00:00Z");
            for (int i = 0; i < 200; ++i)
                search.results.append(storedResult(s * 200 + i));
            array.append(search.toJson());
        }
        QDir().mkpath(QFileInfo(store()->dataFilePath()).absolutePath());
        QSaveFile file(store()->dataFilePath());
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(array).toJson(QJsonDocument::Indented));
        file.commit();
    }
    store() = std::make_unique<SearchResultStore>();
    if (store()->searches().size() != 100 || store()->searches().first().results.size() != 200)
        return 3;

    spanText() = QStringLiteral("[{ \"index\": 1 ").repeated(1024 * 1024 / 14);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    printRatios(reporter,
                {
                    {"BM_PayloadsToResults/all", "BM_PayloadsBaseline/all",
                     "records + prompts + merge / parse + base64", 2.0},
                    {"BM_PayloadsToResults/all", "BM_PayloadsToResults/half",
                     "10,000 / 5,000 payloads (linear: 2)", 2.2},
                    {"BM_PayloadsBaseline/all", "BM_PayloadsBaseline/half",
                     "baseline 10,000 / 5,000 payloads", 2.2},
                    {"BM_EvaluationPrompts", "BM_EvaluationBaseline",
                     "evaluation prompts / concatenation", 1.5},
                    {"BM_StoreAdd", "BM_StoreAddBaseline", "add / indented JSON + commit", 1.5},
                    {"BM_StoreLoad", "BM_StoreLoadBaseline", "load / parse", 1.5},
                    {"BM_Span", "BM_SpanBaseline", "reply span / one scan (1 MB, no close)", 2.0},
                },
                46, 2, "ms");
    return 0;
}
