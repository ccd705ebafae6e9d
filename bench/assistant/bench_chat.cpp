// The assistant chat's hot paths against baselines doing only the unavoidable part:
// - one message's prompt with 10 accounts x 1,000 digest items, an active search of 500 results
//   and 5,000 history lines of 12 MB (the history read from the file, then the prompt built): at
//   most 2 times reading the history once and concatenating the same texts;
// - the history's page script (compact JSON escaped into a single-quoted string inside a guarded
//   call): at most 1.5 times its compact QJsonDocument serialisation.
// The ratios and the prompt's size follow the table on lines of their own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantChatPrompt.h"
#include "core/PageScript.h"
#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"

namespace {

constexpr int Accounts = 10;
constexpr int ItemsPerAccount = 1000;
constexpr int SearchResults = 500;
constexpr int HistoryLines = 5000;
constexpr qint64 HistoryBytes = 12 * 1000 * 1000;

AssistantChatContext &context()
{
    static AssistantChatContext c;
    return c;
}

void makeContext()
{
    AssistantChatContext &c = context();
    c.message = QStringLiteral("Which of these need an answer before Friday?");
    c.today = QDate::currentDate();
    for (int a = 0; a < Accounts; ++a) {
        AccountDigest digest;
        digest.providerEmail = QStringLiteral("account%1@example.com").arg(a);
        for (int i = 0; i < ItemsPerAccount; ++i) {
            DigestItem item;
            item.messageId = QStringLiteral("m-%1-%2").arg(a).arg(i);
            item.from = QStringLiteral("Ann Lindqvist <ann%1@example.org>").arg(i % 50);
            item.subject = QStringLiteral("Re: the signed contract, round %1").arg(i);
            item.summary = QStringLiteral("Ann asks for the signed contract of the Lindqvist deal "
                                          "by Friday; sign and return it.");
            item.priority = i % 3 ? QStringLiteral("low") : QStringLiteral("high");
            item.needsReply = i % 7 == 0;
            digest.items.append(item);
        }
        c.digests.append(digest);
    }
    c.selectedIds = {QStringLiteral("m-0-1"), QStringLiteral("m-3-400")};
    for (int e = 0; e < 20; ++e) {
        CalendarEvent event;
        event.id = QStringLiteral("ev%1").arg(e);
        event.summary = QStringLiteral("Meeting %1").arg(e);
        event.start = QDateTime(c.today.addDays(e / 5), QTime(8 + e % 5, 30));
        event.end = event.start.addSecs(1800);
        c.upcomingEvents.append(event);
    }
    c.contactCount = 800;
    SavedSearch search;
    search.id = QStringLiteral("active");
    search.providerEmail = QStringLiteral("account0@example.com");
    search.labelName = QStringLiteral("Tessaravine/Invoices");
    search.query = QStringLiteral("invoice after:2025/01/01");
    search.criteria = QStringLiteral("Invoices and payment reminders");
    search.bucketNames = {QStringLiteral("Paid"), QStringLiteral("Open")};
    for (int r = 0; r < SearchResults; ++r) {
        SearchResult result;
        result.bucket = r % 2 ? QStringLiteral("Paid") : QStringLiteral("Open");
        result.from = QStringLiteral("Billing <billing@vendor%1.com>").arg(r % 30);
        result.to = search.providerEmail;
        result.subject = QStringLiteral("Invoice %1 for March").arg(r);
        result.relevanceNote = QStringLiteral("An invoice with an amount and a due date.");
        search.results.append(result);
    }
    c.searches = {search};
    c.activeSearchId = search.id;
}

// 5,000 lines of about 2,400 characters: replies with line feeds, quotes, apostrophes and
// accented letters, written as the history's own format.
bool writeHistory()
{
    const QString path = assistantChatHistoryPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString sentence =
        QStringLiteral("Here's the plan: \"sign\" the contract, send it to Ann — café at 10.\n");
    const qint64 perLine = HistoryBytes / HistoryLines;
    QString text;
    while (text.toUtf8().size() < perLine - 40)
        text += sentence;
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray all;
    for (int i = 0; i < HistoryLines; ++i) {
        const QString stamp = now.addSecs(-(HistoryLines - i) * 60).toString(Qt::ISODate);
        const QString role = i % 2 ? QStringLiteral("assistant") : QStringLiteral("user");
        QString escaped = text;
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"));
        all += (stamp + QLatin1Char('\t') + role + QLatin1Char('\t') + escaped).toUtf8() + '\n';
    }
    return file.write(all) == all.size();
}

void BM_PromptBaseline(benchmark::State &state)
{
    const AssistantChatContext &c = context();
    for (auto _ : state) {
        const QJsonArray history = readAssistantChatHistory();
        QString out;
        for (const AccountDigest &digest : c.digests) {
            for (const DigestItem &item : digest.items)
                out += item.messageId + item.from + item.subject + item.summary;
        }
        for (const SearchResult &result : c.searches.first().results)
            out += result.from + result.to + result.subject + result.relevanceNote;
        for (const QJsonValue &entry : history)
            out += entry.toObject().value(QLatin1String("text")).toString();
        benchmark::DoNotOptimize(out);
    }
}

void BM_Prompt(benchmark::State &state)
{
    AssistantChatContext c = context();
    for (auto _ : state) {
        c.history = readAssistantChatHistory();
        benchmark::DoNotOptimize(assistantChatPrompt(c));
    }
}

void BM_HistoryScriptBaseline(benchmark::State &state)
{
    const QJsonArray history = readAssistantChatHistory();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument(history).toJson(QJsonDocument::Compact));
}

void BM_HistoryScript(benchmark::State &state)
{
    const QJsonArray history = readAssistantChatHistory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PageScript::guardedJsonCall(QStringLiteral("__loadChatHistory"), history));
    }
}

BENCHMARK(BM_PromptBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Prompt)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_HistoryScriptBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_HistoryScript)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    makeContext();
    if (!writeHistory())
        return 2;
    AssistantChatContext probe = context();
    probe.history = readAssistantChatHistory();
    if (probe.history.size() != HistoryLines)
        return 3;
    const QString prompt = assistantChatPrompt(probe);
    // A fixture that lost a section would leave the figure measuring less than it says.
    if (!prompt.contains(QLatin1String("ACTIVE SEARCH:")) ||
        !prompt.contains(QLatin1String("CONVERSATION HISTORY")))
        return 4;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    printRatios(
        reporter,
        {
            {"BM_Prompt", "BM_PromptBaseline", "prompt / history read + same texts joined", 2.0},
            {"BM_HistoryScript", "BM_HistoryScriptBaseline", "history script / compact JSON", 1.5},
        });
    std::printf("prompt size: %lld characters, %lld bytes as UTF-8 (history file %lld bytes)\n",
                qlonglong(prompt.size()), qlonglong(prompt.toUtf8().size()),
                qlonglong(QFileInfo(assistantChatHistoryPath()).size()));
    return 0;
}
