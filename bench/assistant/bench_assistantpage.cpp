// The e-mail assistant page with a large mailbox: 5 accounts of 100 triaged mails (long
// summaries, attachments on every tenth, all buckets), 20 saved searches of 50 results and 10
// profiles. In one run, against the baseline of loading a static page of the same size from the
// same scheme (the page's markup with its scripts emptied and padded to the same length):
//   - writing the page (status given) and loading it to the end of its script, at most 1.5x;
//   - the digest swap in place (the page written again, read, parsed, the cards copied), at
//     most 1x;
//   - switchTab and applyFilters with a search text, in the page, under 16 ms each.
// Each figure is the median of seven runs. Not run by ctest: it prints a table.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "assistant/ProfilePageGenerator.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/WebEngineContext.h"
#include "style/Style.h"

namespace {

constexpr int Runs = 7;

struct Data
{
    QList<AssistantConnection> connections;
    QList<AccountDigest> digests;
    QList<Profile> profiles;
    QSet<QString> starred;
    QMap<QString, QString> importance;
    QList<SavedSearch> searches;
    DriveWorkspace workspace{QStringLiteral("a0@x.com"), QStringLiteral("f1"),
                             QStringLiteral("Mail files")};
};

Data makeData()
{
    Data data;
    const QString summary = QStringLiteral("The sender asks for the signed contract and the "
                                           "invoice of last month before Friday. ")
                                .repeated(8);
    const QStringList priorities{"high", "medium", "low", "urgent"};
    const QDateTime now = QDateTime::currentDateTime();
    for (int a = 0; a < 5; ++a) {
        const QString email = QStringLiteral("a%1@x.com").arg(a);
        AssistantConnection connection;
        connection.provider = QStringLiteral("google");
        connection.providerEmail = email;
        connection.hasDrive = a < 2;
        data.connections.append(connection);
        AccountDigest digest;
        digest.providerEmail = email;
        digest.urgentCount = 3;
        for (int i = 0; i < 100; ++i) {
            DigestItem item;
            item.messageId = QStringLiteral("m%1-%2").arg(a).arg(i);
            item.providerEmail = email;
            item.senderEmail = QStringLiteral("s%1@y.com").arg(i % 37);
            item.from = QStringLiteral("\"Sender %1\" <%2>").arg(i).arg(item.senderEmail);
            item.to = email;
            item.subject = QStringLiteral("Quarterly report %1 for the board").arg(i);
            item.date = now.addSecs(-3600 * (i * 5 + a)).toString(Qt::RFC2822Date);
            item.summary = summary;
            item.priority = priorities.at(i % 4);
            item.needsReply = i % 5 == 0;
            item.actionItems = {QStringLiteral("Reply"), QStringLiteral("Send the invoice")};
            item.deadline = i % 3 ? QStringLiteral("Friday") : QStringLiteral("null");
            item.category = QStringLiteral("work");
            item.isUnread = i % 2 == 0;
            if (i % 10 == 0)
                item.attachments = {{QStringLiteral("att%1").arg(i), QStringLiteral("report.pdf"),
                                     QStringLiteral("application/pdf"), 120000}};
            if (i % 7 == 0)
                data.starred.insert(item.messageId);
            digest.items.append(item);
        }
        data.digests.append(digest);
    }
    for (int s = 0; s < 20; ++s) {
        SavedSearch search;
        search.id =
            QStringLiteral("%1aaaaaa-0000-4000-8000-000000000000").arg(s, 2, 10, QChar('0'));
        search.providerEmail = QStringLiteral("all");
        search.query = QStringLiteral("invoice after:2026/01/01");
        search.criteria = QStringLiteral("invoices from suppliers");
        search.labelName = QStringLiteral("Invoices %1").arg(s);
        search.bucketNames = {QStringLiteral("Paid"), QStringLiteral("Open")};
        search.savedAt = QStringLiteral("2026-03-04T10:00:00Z");
        for (int r = 0; r < 50; ++r) {
            SearchResult result;
            result.messageId = QStringLiteral("r%1-%2").arg(s).arg(r);
            result.from = QStringLiteral("Supplier <supplier%1@z.com>").arg(r);
            result.subject = QStringLiteral("Invoice %1").arg(r);
            result.date = now.addDays(-r).toString(Qt::RFC2822Date);
            result.relevanceNote = QStringLiteral("An invoice of the period.");
            result.bucket = r % 2 ? QStringLiteral("Paid") : QStringLiteral("Open");
            search.results.append(result);
        }
        data.searches.append(search);
    }
    for (int p = 0; p < 10; ++p) {
        Profile profile;
        profile.id = QStringLiteral("p%1").arg(p);
        profile.name = QStringLiteral("Profile %1").arg(p);
        profile.email = QStringLiteral("a%1@x.com").arg(p);
        profile.color = ProfilePageGenerator::PROFILE_COLORS.at(p);
        data.profiles.append(profile);
    }
    return data;
}

void write(ProfilePageGenerator &generator, const Data &data)
{
    generator.generateAssistantPage(data.connections, data.digests, true, ClaudeStatus::LoggedIn,
                                    data.profiles, data.starred, data.importance, data.searches,
                                    data.workspace);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

bool load(BrowserWidget &view, const QString &url)
{
    QSignalSpy loaded(&view, &BrowserWidget::loadFinished);
    view.loadUrl(url);
    return loaded.wait(30000) && loaded.last().value(0).toBool();
}

QVariant eval(BrowserWidget &view, const QString &script)
{
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, 30000);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    int result = 0;
    {
        WebEngineContext context;
        Style::setDarkMode(true);
        const Data data = makeData();
        ProfilePageGenerator generator;
        write(generator, data);
        const QString pagePath = generator.htmlDir() + QStringLiteral("/email-assistant.html");
        QFile file(pagePath);
        file.open(QIODevice::ReadOnly);
        const QString page = QString::fromUtf8(file.readAll());
        file.close();

        // The baseline: the same markup with every script's text replaced by as many spaces.
        QString staticPage = page;
        static const QRegularExpression scripts(QStringLiteral("(<script[^>]*>)(.*?)(</script>)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        QRegularExpressionMatchIterator it = scripts.globalMatch(page);
        QList<QRegularExpressionMatch> matches;
        while (it.hasNext())
            matches.append(it.next());
        for (auto m = matches.crbegin(); m != matches.crend(); ++m)
            staticPage.replace(m->capturedStart(2), m->capturedLength(2),
                               QString(m->capturedLength(2), QLatin1Char(' ')));
        const QString staticPath = generator.htmlDir() + QStringLiteral("/static-baseline.html");
        QFile out(staticPath);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(staticPage.toUtf8());
        out.close();
        const QString staticUrl = QStringLiteral("tsrv://profile-pages/static-baseline.html");

        BrowserWidget view(QStringLiteral("bench"));
        view.resize(1400, 900);
        view.webView()->addLocalFolderResource(generator.htmlDir(),
                                               QStringLiteral("tsrv://profile-pages"), 0);
        view.show();
        // Warm the engine and the scheme once.
        load(view, staticUrl);
        load(view, generator.assistantPageUrl());

        QList<double> baseline, full, swap, tabs, filters;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            if (!load(view, staticUrl))
                return 2;
            baseline.append(timer.nsecsElapsed() / 1e6);

            timer.restart();
            write(generator, data);
            if (!load(view, generator.assistantPageUrl()))
                return 2;
            full.append(timer.nsecsElapsed() / 1e6);
            if (!eval(view, QStringLiteral("window.__assistantScriptDone === true")).toBool()) {
                std::fprintf(stderr, "the page script did not run to its end\n");
                return 2;
            }

            tabs.append(
                eval(view,
                     QStringLiteral("(function(){document.body.offsetHeight;var "
                                    "t=performance.now();switchTab('high');"
                                    "document.body.offsetHeight;return performance.now()-t;})()"))
                    .toDouble());
            filters.append(
                eval(view,
                     QStringLiteral("(function(){var f=document.getElementById('digestSearch');"
                                    "f.value='report 4';document.body.offsetHeight;var "
                                    "t=performance.now();applyFilters();"
                                    "document.body.offsetHeight;var d=performance.now()-t;"
                                    "f.value='';applyFilters();return d;})()"))
                    .toDouble());

            // The swap: the page written again, then read and its cards copied; the follow-up
            // reports through the bridge.
            QSignalSpy swapped(&view, &BrowserWidget::activeTabChanged);
            timer.restart();
            write(generator, data);
            view.page()->runJavaScript(generator.inPlaceSwapJs(
                QStringLiteral("digestCards"),
                QStringLiteral("window.CefViewClient.invoke('ACTIVE_TAB','swapped');"),
                QStringLiteral("[Digest] fetch-swap failed")));
            if (!swapped.wait(30000))
                return 2;
            swap.append(timer.nsecsElapsed() / 1e6);
        }

        const double base = median(baseline);
        const double fullRatio = median(full) / base;
        const double swapRatio = median(swap) / base;
        std::printf(
            "assistant page: %.0f KB, %lld digest rows shown\n", page.toUtf8().size() / 1024.0,
            eval(view,
                 QStringLiteral("document.querySelectorAll('#digestCards .digest-row').length"))
                .toLongLong());
        std::printf("%-44s %10s %10s\n", "figure (median of 7)", "ms", "ratio");
        std::printf("%-44s %10.1f %10s\n", "static page of the same size (baseline)", base, "1.00");
        std::printf("%-44s %10.1f %10.2f  (limit 1.5)\n", "write + load to the script's end",
                    median(full), fullRatio);
        std::printf("%-44s %10.1f %10.2f  (limit 1.0)\n", "digest swap in place", median(swap),
                    swapRatio);
        std::printf("%-44s %10.2f %10s  (limit 16 ms)\n", "switchTab in the page", median(tabs),
                    "");
        std::printf("%-44s %10.2f %10s  (limit 16 ms)\n", "applyFilters with a search text",
                    median(filters), "");
        result = fullRatio <= 1.5 && swapRatio <= 1.0 && median(tabs) < 16 && median(filters) < 16
                     ? 0
                     : 1;
    }
    return result;
}
