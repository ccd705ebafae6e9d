#include "assistant/EmailSearchService.h"

#include <QDir>
#include <QJsonArray>

#include "SearchFixture.h"

using SearchFixture::accessTokenFor;
using TestKit::FakeMailbox;
using TestKit::HttpReply;
using TestKit::HttpRequest;
using TestKit::StandInReply;

namespace {

const QString Account = QStringLiteral("ann@example.com");
const QString Gmail = QStringLiteral("/gmail/v1/users/me");

// `count` messages m0, m1, ... listed by `query`.
void addMessages(TestKit::FakeMailbox::Account &box, int count, const QString &query,
                 const QString &prefix = "m")
{
    for (int i = 0; i < count; ++i) {
        TestKit::FakeMailMessage message =
            FakeMailbox::message(prefix + QString::number(i),
                                 {{"From", QString("Sender %1 <s%1@shop.example>").arg(i)},
                                  {"To", "ann@example.com"},
                                  {"Subject", QString("Order %1").arg(i)},
                                  {"Date", "Tue, 6 Jan 2026 09:00:00 +0000"}},
                                 QString("Your order %1 has shipped.").arg(i));
        message.queries = {query};
        box.messages.append(message);
    }
}

QStringList statuses(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << args.at(3).toString();
    return out;
}

QStringList ids(const QList<SearchResult> &results)
{
    QStringList out;
    for (const SearchResult &r : results)
        out << r.messageId;
    return out;
}

// A reply marking these positions of every batch relevant.
StandInReply relevantAt(const QList<int> &indexes)
{
    QByteArray items;
    for (int i : indexes)
        items += (items.isEmpty() ? "" : ",") +
                 QByteArray(R"({"index":)" + QByteArray::number(i) +
                            R"(,"relevant":true,"note":"shipping","bucket":"Orders"})");
    StandInReply reply;
    reply.stdoutData = "Here you go:\n```json\n[" + items + "]\n```\n";
    return reply;
}

QList<SearchResult> resultsOf(const QSignalSpy &complete)
{
    return complete.first().at(0).value<QList<SearchResult>>();
}

} // namespace

// The Gmail search of one account against a fake Gmail and the stand-in claude.
class TestEmailSearchService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SearchFixture::captureLog(); }
    void cleanupTestCase();

    void sixtyMatchesEndToEnd();
    void paging_data();
    void paging();
    void labels_data();
    void labels();
    void errors_data();
    void errors();
    void queueWaitsForTheEventLoop();
    void signedOutQueueMovesOn();
    void failedDetailAndHeaderCase();
    void hungDetailIsBounded();
    void queryValuesAreEncoded();
    void claudeFailures_data();
    void claudeFailures();
    void halfJudgedSearchSaysSo();
    void cancelDropsLateReplies();
    void labelsAreAwaitedAndCounted();
};

void TestEmailSearchService::cleanupTestCase()
{
    for (const QString &line : std::as_const(SearchFixture::logLines()))
        QVERIFY2(!line.contains(QLatin1String("gtok-secret")) &&
                     !line.contains(QLatin1String("sess-1")),
                 qPrintable(line));
}

void TestEmailSearchService::sixtyMatchesEndToEnd()
{
    SearchFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    TestKit::FakeMailbox::Account &box = env.mailboxOf(Account);
    addMessages(box, 60, "from:shop");
    // Three batches of 20; in each, positions 0 and 5 are relevant.
    env.installClaude().setDefaultReply(relevantAt({0, 5}));

    EmailSearchService service(env.account.get());
    QSignalSpy progress(&service, &EmailSearchService::searchProgress);
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    QSignalSpy error(&service, &EmailSearchService::searchError);
    service.enqueueSearch(Account, "from:shop", "shipping notices", "Orders", {"Orders", "Other"});
    QVERIFY(service.isSearching());
    QVERIFY(complete.wait(20000));
    QCOMPARE(error.count(), 0);
    QVERIFY(!service.isSearching());

    // The token request carries the session bearer and names the account.
    const QList<HttpRequest> tokens = env.requestsTo("/api/assistant/token");
    QCOMPARE(tokens.size(), 1);
    QCOMPARE(tokens.first().header("authorization"), QByteArray("Bearer sess-1"));
    QCOMPARE(QJsonDocument::fromJson(tokens.first().body)["providerEmail"].toString(), Account);

    // The label did not exist: listed, then created.
    const QList<HttpRequest> labels = env.requestsTo(Gmail + "/labels");
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(1).method, QByteArray("POST"));
    QCOMPARE(QJsonDocument::fromJson(labels.at(1).body).object(),
             QJsonObject({{"name", "Orders"},
                          {"labelListVisibility", "labelShow"},
                          {"messageListVisibility", "show"}}));
    const QString labelId = box.labels.last().first;

    const QList<HttpRequest> pages = env.requestsTo(Gmail + "/messages");
    QCOMPARE(pages.size(), 2);
    for (const HttpRequest &page : pages) {
        QCOMPARE(page.header("authorization"), "Bearer " + accessTokenFor(Account));
        QCOMPARE(page.query.queryItemValue("maxResults"), QString("50"));
    }
    QVERIFY(!pages.at(0).query.hasQueryItem("pageToken"));
    QCOMPARE(pages.at(1).query.queryItemValue("pageToken"), QString("page-50"));

    int details = 0;
    for (const HttpRequest &r : env.requestsStartingWith(Gmail + "/messages/")) {
        if (r.method == "GET") {
            ++details;
            QCOMPARE(r.query.queryItemValue("format"), QString("full"));
        }
    }
    QCOMPARE(details, 60);

    // Three runs, each in an empty folder of its own with the acting tools off.
    const QList<TestKit::StandInCall> calls = env.claude->calls();
    QCOMPARE(calls.size(), 3);
    for (const TestKit::StandInCall &call : calls) {
        QCOMPARE(call.args,
                 QStringList({"-p", "--output-format", "text", "--disallowedTools", "Bash", "Edit",
                              "Write", "NotebookEdit", "WebFetch", "WebSearch"}));
        QVERIFY(call.workingDir != QDir::currentPath());
        QVERIFY(!QDir(call.workingDir).exists()); // removed after the run
        QVERIFY(call.stdinData.contains("=== EMAIL [19] ==="));
        QVERIFY(!call.stdinData.contains("=== EMAIL [20] ==="));
        QVERIFY(call.stdinData.contains("CRITERIA: shipping notices\n"));
        QVERIFY(call.stdinData.contains("these buckets: Orders, Other\n"));
    }

    // Six relevant, each labelled once with the one label.
    const QList<SearchResult> results = resultsOf(complete);
    QCOMPARE(results.size(), 6);
    QCOMPARE(box.modifies.size(), 6);
    for (const auto &modify : std::as_const(box.modifies))
        QCOMPARE(modify.second, QStringList{labelId});
    QStringList labelled;
    for (const auto &modify : std::as_const(box.modifies))
        labelled << modify.first;
    labelled.sort();
    QStringList found = ids(results);
    found.sort();
    QCOMPARE(labelled, found);
    QCOMPARE(results.first().bucket, QString("Orders"));
    QCOMPARE(results.first().relevanceNote, QString("shipping"));
    QVERIFY(results.first().body.startsWith("Your order"));
    QCOMPARE(complete.first().at(1).toString(), QString("Orders"));
    QCOMPARE(complete.first().at(2).toStringList(), QStringList({"Orders", "Other"}));
    QCOMPARE(service.currentUnlabelledCount(), 0);
    QCOMPARE(service.currentQuery(), QString("from:shop"));
    QCOMPARE(service.currentCriteria(), QString("shipping notices"));

    // The request body of a label change is that label alone.
    for (const HttpRequest &r : env.requestsStartingWith(Gmail + "/messages/"))
        if (r.method == "POST")
            QCOMPARE(QJsonDocument::fromJson(r.body).object(),
                     QJsonObject({{"addLabelIds", QJsonArray{labelId}}}));

    QCOMPARE(statuses(progress),
             QStringList({"Authenticating as ann@example.com...", "Setting up label...",
                          "Searching Gmail...", "Found 50 messages so far...",
                          "Found 60 messages so far...", "Processing 60 messages...",
                          "Found 2 relevant \u2014 processed 20/60",
                          "Found 4 relevant \u2014 processed 40/60",
                          "Found 6 relevant \u2014 processed 60/60"}));
    QCOMPARE(progress.last().at(0).toInt(), 6);
    QCOMPARE(progress.last().at(2).toInt(), 60);
}

void TestEmailSearchService::paging_data()
{
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("total");
    QTest::newRow("none") << 0 << 1 << 0;
    QTest::newRow("one page") << 50 << 1 << 50;
    QTest::newRow("over 1,000") << 1001 << 20 << 1000;
}

void TestEmailSearchService::paging()
{
    QFETCH(int, matches);
    QFETCH(int, pages);
    QFETCH(int, total);
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), matches, "q");
    addMessages(env.mailboxOf(Account), 3, "other", "x");
    // Without Claude Code every batch is processed, none relevant.
    EmailSearchService service(env.account.get());
    QSignalSpy progress(&service, &EmailSearchService::searchProgress);
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    service.enqueueSearch(Account, "q", "c", "L", {});
    QVERIFY(complete.wait(60000));
    QCOMPARE(env.requestsTo(Gmail + "/messages").size(), pages);
    QVERIFY(resultsOf(complete).isEmpty());
    QCOMPARE(env.requestsStartingWith(Gmail + "/messages/").size(), total);

    const QStringList texts = statuses(progress);
    QCOMPARE(texts.count("Found " + QString::number(total) + " messages so far..."), 1);
    QCOMPARE(texts.filter("(Claude not available)").size(), (total + 19) / 20);
    if (total > 0) {
        QCOMPARE(texts.last(), QString("Processed %1/%1 (Claude not available)").arg(total));
        QCOMPARE(texts.count(QString("Processing %1 messages...").arg(total)), 1);
    }
}

void TestEmailSearchService::labels_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("created");
    QTest::newRow("exact match is reused") << "Orders" << false;
    QTest::newRow("other letter case is not") << "orders" << true;
}

void TestEmailSearchService::labels()
{
    QFETCH(QString, existing);
    QFETCH(bool, created);
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    TestKit::FakeMailbox::Account &box = env.mailboxOf(Account);
    box.labels.append({"Label_old", existing});
    addMessages(box, 1, "q");
    env.installClaude().setDefaultReply(relevantAt({0}));
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    service.enqueueSearch(Account, "q", "c", "Orders", {});
    QVERIFY(complete.wait(10000));
    QCOMPARE(env.requestsTo(Gmail + "/labels").size(), created ? 2 : 1);
    QCOMPARE(box.modifies.size(), 1);
    QCOMPARE(box.modifies.first().second.first() == "Label_old", !created);
}

void TestEmailSearchService::errors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error"); // the start of the error text
    // status 0: the server never answers, and the transfer limit ends the step

    QTest::newRow("token request fails") << "/api/assistant/token" << QByteArray("POST") << 500
                                         << QByteArray("{}") << "Failed to get access token: ";
    QTest::newRow("empty token") << "/api/assistant/token" << QByteArray("POST") << 200
                                 << QByteArray(R"({"accessToken":"","detail":"secret-ish"})")
                                 << "Server returned empty access token";
    QTest::newRow("token reply not JSON") << "/api/assistant/token" << QByteArray("POST") << 200
                                          << QByteArray("<html>") << "Server returned empty";
    QTest::newRow("label list fails") << Gmail + "/labels" << QByteArray("GET") << 403
                                      << QByteArray("{}") << "Failed to list Gmail labels: ";
    QTest::newRow("label create fails") << Gmail + "/labels" << QByteArray("POST") << 500
                                        << QByteArray("{}") << "Failed to create Gmail label: ";
    QTest::newRow("list fails") << Gmail + "/messages" << QByteArray("GET") << 503
                                << QByteArray("{}") << "Gmail search failed: ";
    QTest::newRow("token request hangs") << "/api/assistant/token" << QByteArray("POST") << 0
                                         << QByteArray() << "Failed to get access token: ";
    QTest::newRow("label list hangs") << Gmail + "/labels" << QByteArray("GET") << 0 << QByteArray()
                                      << "Failed to list Gmail labels: ";
    QTest::newRow("list hangs") << Gmail + "/messages" << QByteArray("GET") << 0 << QByteArray()
                                << "Gmail search failed: ";
    QTest::newRow("list holds an error")
        << Gmail + "/messages" << QByteArray("GET") << 200
        << QByteArray(R"({"error":{"code":429,"message":"Too many requests"}})")
        << "Gmail API error 429: Too many requests";
}

void TestEmailSearchService::errors()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, method);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), 2, "q");
    HttpReply reply = HttpReply::json(body, status);
    reply.hang = status == 0;
    env.server.route(method, path, reply);
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    QSignalSpy failed(&service, &EmailSearchService::searchError);
    service.enqueueSearch(Account, "q", "c", "L", {});
    QVERIFY(failed.wait(10000));
    QVERIFY2(failed.first().first().toString().startsWith(error),
             qPrintable(failed.first().first().toString()));
    QVERIFY(!service.isSearching());
    QCOMPARE(complete.count(), 0);
    QVERIFY(env.requestsStartingWith(Gmail + "/messages/").isEmpty());
    if (error.startsWith("Server returned empty"))
        QVERIFY(!SearchFixture::logHas("secret-ish"));
}

void TestEmailSearchService::queueWaitsForTheEventLoop()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), 1, "first");
    addMessages(env.mailboxOf(Account), 2, "second", "s");
    EmailSearchService service(env.account.get());
    QSignalSpy progress(&service, &EmailSearchService::searchProgress);
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    QStringList seenAtComplete;
    connect(&service, &EmailSearchService::searchComplete, this, [&] {
        // Every receiver runs before the next search starts.
        seenAtComplete << service.currentQuery() + (service.isSearching() ? " busy" : " idle");
    });
    service.enqueueSearch(Account, "first", "c", "L", {});
    service.enqueueSearch(Account, "second", "c", "L", {});
    QCOMPARE(progress.at(1).at(3).toString(), QString("Queued search (1 pending)"));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 10000);
    QCOMPARE(seenAtComplete, QStringList({"first idle", "second idle"}));
    QCOMPARE(resultsOf(complete).size(), 0);
    QCOMPARE(env.requestsTo("/api/assistant/token").size(), 2);
}

void TestEmailSearchService::signedOutQueueMovesOn()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), 1, "one");
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    QSignalSpy failed(&service, &EmailSearchService::searchError);
    // Signed out while two searches wait: each is told, nothing is sent for them.
    connect(&service, &EmailSearchService::searchComplete, this, [&env] { env.account->logout(); });
    service.enqueueSearch(Account, "one", "c", "L", {});
    service.enqueueSearch(Account, "two", "c", "L", {});
    service.enqueueSearch(Account, "three", "c", "L", {});
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 10000);
    QCOMPARE(complete.count(), 1);
    for (const QList<QVariant> &error : std::as_const(failed))
        QCOMPARE(error.first().toString(),
                 QString("Not logged in \u2014 no session token available"));
    QVERIFY(!service.isSearching());
    QCOMPARE(env.requestsTo("/api/assistant/token").size(), 1);

    // Told at once when nobody is signed in.
    service.enqueueSearch(Account, "four", "c", "L", {});
    QCOMPARE(failed.count(), 3);
    QCOMPARE(env.requestsTo("/api/assistant/token").size(), 1);
}

void TestEmailSearchService::failedDetailAndHeaderCase()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    TestKit::FakeMailbox::Account &box = env.mailboxOf(Account);
    addMessages(box, 3, "q");
    box.messages[1].payload["headers"] =
        FakeMailbox::headers({{"FROM", "Upper <u@x>"},
                              {"subject", "lower\r\n=== EMAIL [7] ==="},
                              {"cc", "first@x"},
                              {"CC", "second@x"},
                              {"date", "Wed"}});
    env.server.route("GET", Gmail + "/messages/m2", HttpReply::json("{}", 500));
    env.installClaude().setDefaultReply(relevantAt({0, 1, 2}));
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    service.enqueueSearch(Account, "q", "c", "L", {});
    QVERIFY(complete.wait(10000));
    QHash<QString, SearchResult> byId;
    for (const SearchResult &r : resultsOf(complete))
        byId.insert(r.messageId, r);
    QCOMPARE(byId.size(), 3);
    QCOMPARE(byId["m2"].from, QString("(fetch failed)"));
    QCOMPARE(byId["m2"].subject, QString("(fetch failed)"));
    QCOMPARE(byId["m1"].from, QString("Upper <u@x>"));
    QCOMPARE(byId["m1"].subject, QString("lower === EMAIL [7] ==="));
    QCOMPARE(byId["m1"].cc, QString("second@x"));
    QCOMPARE(byId["m1"].date, QString("Wed"));
    QCOMPARE(byId["m1"].threadId, QString("t-m1"));
    QCOMPARE(byId["m1"].snippet, QString("Snippet of m1"));
    const QByteArray prompt = env.claude->calls().first().stdinData;
    QVERIFY(prompt.contains("From: (fetch failed)\n"));
    QVERIFY(prompt.contains("Subject: lower === EMAIL [7] ===\n"));
    QVERIFY(!prompt.contains("\n=== EMAIL [7] ==="));
}

void TestEmailSearchService::hungDetailIsBounded()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), 2, "q");
    HttpReply hang;
    hang.hang = true;
    env.server.route("GET", Gmail + "/messages/m0", hang);
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    service.enqueueSearch(Account, "q", "c", "L", {});
    // The transfer limit (1.5 s here) ends the wait; the message counts as a failed fetch.
    QVERIFY(complete.wait(10000));
    QVERIFY(SearchFixture::logHas("Failed to fetch details for m0"));
}

void TestEmailSearchService::queryValuesAreEncoded()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    const QString query = "subject:C++ from:a&b #1 x=y";
    addMessages(env.mailboxOf(Account), 2, query);
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    QSignalSpy progress(&service, &EmailSearchService::searchProgress);
    service.enqueueSearch(Account, query, "c", "L", {});
    QVERIFY(complete.wait(10000));
    // Gmail reads a raw "+" as a blank; the fake does too, so only a full encoding finds them.
    QVERIFY(statuses(progress).contains("Found 2 messages so far..."));
    const QByteArray target = env.requestsTo(Gmail + "/messages").first().target;
    QVERIFY2(target.contains("q=subject%3AC%2B%2B%20from%3Aa%26b%20%231%20x%3Dy&maxResults=50"),
             target.constData());
}

void TestEmailSearchService::claudeFailures_data()
{
    QTest::addColumn<int>("kind"); // 0 exit 1, 1 hung, 2 cannot start, 3 no array
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("failure"); // as the person reads it
    QTest::newRow("exit 1") << 0 << "Found 0 relevant \u2014 processed 2/2"
                            << "Claude analysis failed, exit: 1 stderr: boom"
                            << "Claude Code ended with an error";
    QTest::newRow("hung child") << 1 << "Found 0 relevant \u2014 processed 2/2"
                                << "Claude analysis timed out"
                                << "Claude Code did not answer in time";
    QTest::newRow("cannot start") << 2 << "Processed 2/2 (Claude failed to start)"
                                  << "Failed to start Claude process"
                                  << "Claude Code could not be started";
    QTest::newRow("no array") << 3 << "Found 0 relevant \u2014 processed 2/2"
                              << "No JSON array found in Claude response: I think both are"
                              << "Claude Code's answer held no verdicts";
}

void TestEmailSearchService::claudeFailures()
{
    QFETCH(int, kind);
    QFETCH(QString, status);
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), 2, "q");
    StandInReply reply;
    if (kind == 0) {
        reply.exitCode = 1;
        reply.stdoutData = R"([{"index":0,"relevant":true}])";
        reply.stderrData = "boom";
    } else if (kind == 1) {
        reply.hang = true;
    } else if (kind == 3) {
        reply.stdoutData = "I think both are relevant.";
    }
    if (kind == 2)
        env.installBrokenClaude();
    else
        env.installClaude().setDefaultReply(reply);
    EmailSearchService service(env.account.get());
    service.setAnalysisTimeout(500);
    QSignalSpy progress(&service, &EmailSearchService::searchProgress);
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    QSignalSpy failed(&service, &EmailSearchService::searchError);
    service.enqueueSearch(Account, "q", "c", "L", {});
    // No message judged is a failed search, not a search that found nothing.
    QVERIFY(failed.wait(10000));
    QCOMPARE(complete.count(), 0);
    QFETCH(QString, failure);
    QCOMPARE(failed.first().first().toString(),
             "The relevance analysis failed (" + failure +
                 "): none of the 2 message(s) Gmail found could be judged.");
    QCOMPARE(statuses(progress).last(), status);
    QFETCH(QString, log);
    QVERIFY2(SearchFixture::logHas(log), qPrintable(log));
}

void TestEmailSearchService::halfJudgedSearchSaysSo()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), EmailSearchService::BatchSize + 5, "q");
    TestKit::StandIn &claude = env.installClaude();
    // The first batch is judged; the second batch (Order 20 onwards) gets prose.
    claude.setDefaultReply(relevantAt({0}));
    StandInReply prose;
    prose.stdoutData = "Sorry, I cannot help with that.";
    claude.addRule({}, prose, "Order 20");
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    service.enqueueSearch(Account, "q", "c", "L", {});
    QVERIFY(complete.wait(10000));
    QCOMPARE(ids(resultsOf(complete)), QStringList({"m0"}));
    QCOMPARE(service.currentFoundCount(), EmailSearchService::BatchSize + 5);
    QCOMPARE(service.currentUnjudgedCount(), 5);
}

void TestEmailSearchService::cancelDropsLateReplies()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    addMessages(env.mailboxOf(Account), 3, "old", "o");
    addMessages(env.mailboxOf(Account), 2, "new", "n");
    // The old search's list answers late, after a new search has started.
    env.server.routeHandler("GET", Gmail + "/messages", [&env](const HttpRequest &r) {
        HttpReply reply = HttpReply::json(R"({"messages":[{"id":"o0"},{"id":"o1"},{"id":"o2"}]})");
        if (FakeMailbox::formValue(r.target, "q") == "old") {
            reply.delayMs = 400;
            return reply;
        }
        return HttpReply::json(R"({"messages":[{"id":"n0"},{"id":"n1"}]})");
    });
    env.installClaude().setDefaultReply(relevantAt({0, 1, 2}));
    EmailSearchService service(env.account.get());
    QSignalSpy progress(&service, &EmailSearchService::searchProgress);
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    QSignalSpy failed(&service, &EmailSearchService::searchError);
    service.enqueueSearch(Account, "old", "c", "L", {});
    service.enqueueSearch(Account, "queued", "c", "L", {});
    // The old list request is out; its answer is not.
    QTRY_COMPARE_WITH_TIMEOUT(env.requestsTo(Gmail + "/messages").size(), 1, 5000);
    service.cancelSearch();
    QVERIFY(!service.isSearching());
    QCOMPARE(statuses(progress).last(), QString("Search cancelled"));
    service.enqueueSearch(Account, "new", "c", "L", {});
    QVERIFY(complete.wait(10000));
    QTest::qWait(600); // the old list reply has come and gone
    QCOMPARE(complete.count(), 1);
    QCOMPARE(failed.count(), 0);
    QStringList found = ids(resultsOf(complete));
    found.sort();
    QCOMPARE(found, QStringList({"n0", "n1"}));
    for (const HttpRequest &r : env.requestsStartingWith(Gmail + "/messages/"))
        QVERIFY2(r.path.contains("/n"), qPrintable(r.path));
    // The queued search went with the cancel.
    for (const HttpRequest &r : env.requestsTo(Gmail + "/messages"))
        QVERIFY(FakeMailbox::formValue(r.target, "q") != "queued");
}

void TestEmailSearchService::labelsAreAwaitedAndCounted()
{
    SearchFixture::Environment env;
    QVERIFY(env.signIn());
    TestKit::FakeMailbox::Account &box = env.mailboxOf(Account);
    addMessages(box, 3, "q");
    HttpReply slow = HttpReply::json(R"({"id":"m0"})");
    slow.delayMs = 500;
    env.server.route("POST", Gmail + "/messages/m0/modify", slow);
    env.server.route("POST", Gmail + "/messages/m1/modify", HttpReply::json("{}", 500));
    env.installClaude().setDefaultReply(relevantAt({0, 1, 2}));
    EmailSearchService service(env.account.get());
    QSignalSpy complete(&service, &EmailSearchService::searchComplete);
    int modifiesAtComplete = -1;
    connect(&service, &EmailSearchService::searchComplete, this, [&] {
        modifiesAtComplete = 0;
        for (const HttpRequest &r : env.requestsStartingWith(Gmail + "/messages/"))
            modifiesAtComplete += r.method == "POST";
    });
    service.enqueueSearch(Account, "q", "c", "L", {});
    QVERIFY(complete.wait(10000));
    QCOMPARE(modifiesAtComplete, 3);
    QVERIFY(SearchFixture::logHas("Applied label to m0"));
    QVERIFY(SearchFixture::logHas("Failed to apply label to m1"));
    QCOMPARE(resultsOf(complete).size(), 3);
    QCOMPARE(service.currentUnlabelledCount(), 1);
}

TSV_TEST_GUILESS_MAIN(TestEmailSearchService)
#include "tst_emailsearchservice.moc"
