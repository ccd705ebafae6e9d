// The LastPass listing at 5,000 entries. Each fill click parses the listing and judges every
// entry against the page (matchFor), each search keystroke filters it: both within one 16 ms
// frame. The registrable domain comes from the Public Suffix List, which may cost at most three
// times a plain QUrl::host() pass over the same entries (the baseline, in the same run).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QUrl>

#include "vault/PasswordManagerService.h"

namespace {

constexpr int EntryCount = 5000;

QString listing()
{
    static const QString text = [] {
        QString out;
        const QStringList suffixes{"com", "co.uk", "com.au", "github.io", "org", "de"};
        for (int i = 0; i < EntryCount; ++i)
            out += QStringLiteral("%1\thttps://login.site%2.%3/path?q=%1\tSite %2 account\t"
                                  "user%1@example.com\n")
                       .arg(1000000 + i)
                       .arg(i % 900)
                       .arg(suffixes.at(i % suffixes.size()));
        return out;
    }();
    return text;
}

void BM_ParseAndMatch(benchmark::State &state)
{
    const QString pageDomain = PasswordManagerService::registrableDomain("mail.site42.com");
    for (auto _ : state) {
        int exact = 0;
        for (const LastPassEntry &entry : parseLastPassListing(listing()))
            exact += PasswordManagerService::matchFor(entry, pageDomain).exact;
        benchmark::DoNotOptimize(exact);
    }
}
BENCHMARK(BM_ParseAndMatch)->Unit(benchmark::kMillisecond);

// Baseline: the same parse with the plain host of each entry.
void BM_ParseAndHost(benchmark::State &state)
{
    for (auto _ : state) {
        int same = 0;
        for (const LastPassEntry &entry : parseLastPassListing(listing()))
            same += QUrl(entry.url, QUrl::TolerantMode).host(QUrl::FullyDecoded) ==
                    QLatin1String("site42.com");
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_ParseAndHost)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State &state)
{
    const QList<LastPassEntry> entries = parseLastPassListing(listing());
    for (auto _ : state)
        benchmark::DoNotOptimize(filterLastPassEntries(entries, QStringLiteral("site4")));
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
