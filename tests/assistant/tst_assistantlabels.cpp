#include "assistant/AssistantManager.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "AssistantFixture.h"

using AssistantFixture::GmailPrefix;
using TestKit::HttpReply;
using TestKit::HttpRequest;

// The priority labels in Gmail and the digests rebuilt from them, against a real HTTP server.
class TestAssistantLabels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AssistantFixture::captureLog(); }
    void cleanupTestCase() { QVERIFY(!AssistantFixture::logShowsSecret()); }

    void senderOverrides_data();
    void senderOverrides();
    void existingLabelsAreCached();
    void missingLabelsAreCreated();
    void listFailureCachesNothing();
    void applyBodies_data();
    void applyBodies();
    void labeledRunWithoutConnectionsDoesNothing();
    void labeledRunAllFailedKeepsDigests();
    void labeledRunBuildsFromLabels();
    void labeledRunDuringRefreshFollowsIt();
    void lostDigestsAreRebuiltFromLabels_data();
    void lostDigestsAreRebuiltFromLabels();
};

namespace {
DigestItem item(const QString &thread, const QString &priority, const QString &sender = {})
{
    DigestItem i;
    i.threadId = thread;
    i.messageId = QStringLiteral("m-") + thread;
    i.priority = priority;
    i.senderEmail = sender;
    return i;
}

AccountDigest digestOf(const QList<DigestItem> &items)
{
    AccountDigest d;
    d.providerEmail = QStringLiteral("a@x.com");
    d.items = items;
    return d;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool hasLine(const QString &start)
{
    for (const QString &line : std::as_const(AssistantFixture::logLines()))
        if (line.startsWith(start))
            return true;
    return false;
}
} // namespace

void TestAssistantLabels::senderOverrides_data()
{
    QTest::addColumn<QString>("importance");
    QTest::addColumn<QString>("sender"); // the item's; the map holds "ann@x.com"
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("important raises") << "important"
                                      << "ann@x.com"
                                      << "low"
                                      << "high";
    QTest::newRow("important keeps high") << "important"
                                          << "ann@x.com"
                                          << "high"
                                          << "high";
    QTest::newRow("irrelevant lowers high") << "irrelevant"
                                            << "ann@x.com"
                                            << "high"
                                            << "low";
    QTest::newRow("irrelevant sets empty") << "irrelevant"
                                           << "ann@x.com"
                                           << ""
                                           << "low";
    QTest::newRow("other value") << "vip"
                                 << "ann@x.com"
                                 << "medium"
                                 << "medium";
    QTest::newRow("sender differs in case") << "important"
                                            << "Ann@x.com"
                                            << "low"
                                            << "low";
    QTest::newRow("sender unknown") << "important"
                                    << "bob@x.com"
                                    << "low"
                                    << "low";
}

void TestAssistantLabels::senderOverrides()
{
    QFETCH(QString, importance);
    QFETCH(QString, sender);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TestKit::TempHome home;
    AssistantManager manager(nullptr);
    manager.setSenderImportance(QStringLiteral("ann@x.com"), importance);
    AccountDigest digest = digestOf({item(QStringLiteral("t"), before, sender)});
    digest.urgentCount = 3;
    manager.applySenderOverrides(digest);
    QCOMPARE(digest.items.first().priority, after);
    QCOMPARE(digest.urgentCount, 3);
}

void TestAssistantLabels::existingLabelsAreCached()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    env.routeLabels();
    env.server.route("POST", GmailPrefix + "/threads/*", HttpReply::json("{}"));
    AssistantManager manager(env.account.get());
    const AccountDigest digest = digestOf({item(QStringLiteral("t1"), QStringLiteral("high"))});
    manager.ensureLabelsAndApply(QStringLiteral("a@x.com"), QStringLiteral("tok"), digest);
    QVERIFY(QTest::qWaitFor(
        [&] { return env.requestsStarting(GmailPrefix + "/threads/").size() == 1; }, 5000));
    manager.ensureLabelsAndApply(QStringLiteral("a@x.com"), QStringLiteral("tok"), digest);
    QVERIFY(QTest::qWaitFor(
        [&] { return env.requestsStarting(GmailPrefix + "/threads/").size() == 2; }, 5000));
    QCOMPARE(env.requestsTo(GmailPrefix + "/labels").size(), 1);
    QCOMPARE(env.requestsTo(GmailPrefix + "/labels").first().header("authorization"),
             QByteArray("Bearer tok"));
    const QJsonObject body =
        QJsonDocument::fromJson(env.requestsStarting(GmailPrefix + "/threads/").first().body)
            .object();
    QCOMPARE(body, QJsonObject({{"addLabelIds", QJsonArray{"L1"}},
                                {"removeLabelIds", QJsonArray{"L2", "L3"}}}));
}

void TestAssistantLabels::missingLabelsAreCreated()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    // Letter case and spaces make another label.
    env.server.route("GET", GmailPrefix + "/labels",
                     HttpReply::json(R"({"labels":[{"id":"X","name":"tessaravine/high"},)"
                                     R"({"id":"Y","name":"Tessaravine/Medium "}]})"));
    env.server.routeHandler("POST", GmailPrefix + "/labels", [](const HttpRequest &r) {
        const QString name = QJsonDocument::fromJson(r.body).object().value("name").toString();
        if (name == QLatin1String("Tessaravine/Low"))
            return HttpReply::json("{}", 500);
        return HttpReply::json(R"({"id":"new-)" + name.toUtf8() + R"("})");
    });
    env.server.route("POST", GmailPrefix + "/threads/*", HttpReply::json("{}"));
    AssistantManager manager(env.account.get());
    const AccountDigest digest = digestOf({item(QStringLiteral("t1"), QStringLiteral("high")),
                                           item(QStringLiteral("t2"), QStringLiteral("low"))});
    manager.ensureLabelsAndApply(QStringLiteral("a@x.com"), QStringLiteral("tok"), digest);
    QVERIFY(QTest::qWaitFor(
        [&] { return env.requestsStarting(GmailPrefix + "/threads/").size() == 1; }, 5000));

    const QList<HttpRequest> created = env.requestsTo(GmailPrefix + "/labels", "POST");
    QCOMPARE(created.size(), 3);
    QStringList names;
    for (const HttpRequest &r : created) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        QCOMPARE(body.size(), 3);
        QCOMPARE(body.value("labelListVisibility").toString(), QStringLiteral("labelShow"));
        QCOMPARE(body.value("messageListVisibility").toString(), QStringLiteral("show"));
        names << body.value("name").toString();
    }
    names.sort();
    QCOMPARE(names, QStringList({"Tessaravine/High", "Tessaravine/Low", "Tessaravine/Medium"}));
    QVERIFY(hasLine(QStringLiteral("[Assistant] Create label failed:")));

    // Only the high thread was labelled; the failed priority stays without a label for the run.
    const HttpRequest modify = env.requestsStarting(GmailPrefix + "/threads/").first();
    QCOMPARE(modify.path, GmailPrefix + "/threads/t1/modify");
    QCOMPARE(QJsonDocument::fromJson(modify.body).object(),
             QJsonObject({{"addLabelIds", QJsonArray{"new-Tessaravine/High"}},
                          {"removeLabelIds", QJsonArray{"new-Tessaravine/Medium"}}}));
    env.server.clearRequests();
    manager.ensureLabelsAndApply(QStringLiteral("a@x.com"), QStringLiteral("tok"), digest);
    QVERIFY(QTest::qWaitFor(
        [&] { return env.requestsStarting(GmailPrefix + "/threads/").size() == 1; }, 5000));
    QTest::qWait(200);
    QCOMPARE(env.server.requests().size(), 1);
}

void TestAssistantLabels::listFailureCachesNothing()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("GET", GmailPrefix + "/labels", HttpReply::json("{}", 500));
    AssistantManager manager(env.account.get());
    const AccountDigest digest = digestOf({item(QStringLiteral("t1"), QStringLiteral("high"))});
    manager.ensureLabelsAndApply(QStringLiteral("a@x.com"), QStringLiteral("tok"), digest);
    QVERIFY(env.server.waitForRequests(1));
    manager.ensureLabelsAndApply(QStringLiteral("a@x.com"), QStringLiteral("tok"), digest);
    QVERIFY(env.server.waitForRequests(2));
    QTest::qWait(200);
    QCOMPARE(env.requestsTo(GmailPrefix + "/labels").size(), 2);
    QVERIFY(env.requestsStarting(GmailPrefix + "/threads/").isEmpty());
}

void TestAssistantLabels::applyBodies_data()
{
    QTest::addColumn<QList<DigestItem>>("items");
    QTest::addColumn<QStringList>("known"); // priorities whose ids are known: high=H low=L medium=M
    QTest::addColumn<QStringList>("expected"); // "thread add remove,remove", sorted by thread
    QTest::addColumn<int>("threads");          // in the log line

    const QStringList all{"high", "low", "medium"};
    QTest::newRow("high, all known")
        << QList<DigestItem>{item("t1", "high")} << all << QStringList{"t1 H L,M"} << 1;
    QTest::newRow("medium, all known")
        << QList<DigestItem>{item("t1", "medium")} << all << QStringList{"t1 M H,L"} << 1;
    QTest::newRow("only high known: no removal")
        << QList<DigestItem>{item("t1", "high")} << QStringList{"high"} << QStringList{"t1 H -"}
        << 1;
    QTest::newRow("medium unknown: no request") << QList<DigestItem>{item("t1", "medium")}
                                                << QStringList{"high", "low"} << QStringList{} << 1;
    QTest::newRow("later item of a thread wins")
        << QList<DigestItem>{item("t1", "high"), item("t1", "low")} << all
        << QStringList{"t1 L H,M"} << 1;
    QTest::newRow("no thread, other priority")
        << QList<DigestItem>{item("", "high"), item("t2", "urgent"), item("t3", "")} << all
        << QStringList{} << 2;
    QTest::newRow("no items") << QList<DigestItem>{} << all << QStringList{} << 0;
}

void TestAssistantLabels::applyBodies()
{
    QFETCH(QList<DigestItem>, items);
    QFETCH(QStringList, known);
    QFETCH(QStringList, expected);
    QFETCH(int, threads);
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("POST", GmailPrefix + "/threads/*", HttpReply::json("{}"));
    AssistantManager manager(env.account.get());
    const QMap<QString, QString> letters{{"high", "H"}, {"low", "L"}, {"medium", "M"}};
    QMap<QString, QString> ids;
    for (const QString &priority : known)
        ids.insert(priority, letters.value(priority));
    AssistantFixture::logLines().clear();
    manager.applyLabelsToDigest(QStringLiteral("tok"), ids, digestOf(items));
    QVERIFY(hasLine(QStringLiteral("[Assistant] Applying labels to %1 threads").arg(threads)));
    if (!expected.isEmpty())
        QVERIFY(env.server.waitForRequests(int(expected.size())));
    QTest::qWait(150);
    QStringList got;
    for (const HttpRequest &r : env.server.requests()) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        QStringList remove;
        for (const QJsonValue &v : body.value("removeLabelIds").toArray())
            remove << v.toString();
        QCOMPARE(body.value("addLabelIds").toArray().size(), 1);
        QVERIFY(r.body.contains('\n')); // indented
        QCOMPARE(r.header("content-type"), QByteArray("application/json"));
        got << r.path.section(QLatin1Char('/'), -2, -2) + QLatin1Char(' ') +
                   body.value("addLabelIds").toArray().first().toString() + QLatin1Char(' ') +
                   (body.contains("removeLabelIds") ? remove.join(QLatin1Char(','))
                                                    : QStringLiteral("-"));
    }
    got.sort();
    QCOMPARE(got, expected);
}

void TestAssistantLabels::labeledRunWithoutConnectionsDoesNothing()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    AssistantManager manager(env.account.get());
    QSignalSpy ready(&manager, &AssistantManager::digestReady);
    QSignalSpy loading(&manager, &AssistantManager::loadingChanged);
    manager.loadLabeledDigest();
    QTest::qWait(100);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(loading.count(), 0);
    QVERIFY(env.server.requests().isEmpty());
}

void TestAssistantLabels::labeledRunAllFailedKeepsDigests()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    const QByteArray stored = R"([{"providerEmail":"a@x.com","items":[{"messageId":"keep"}]}])";
    QDir().mkpath(env.home.appDataDir() + QStringLiteral("/assistant"));
    const QString path = env.home.appDataDir() + QStringLiteral("/assistant/digests.json");
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(stored);
    }
    auto manager = env.connectedManager({QStringLiteral("a@x.com"), QStringLiteral("b@x.com")});
    QVERIFY(manager);
    // One account's token fails, the other has none of the labels.
    env.server.routeHandler("POST", "/api/assistant/token", [](const HttpRequest &r) {
        if (r.body.contains("a@x.com"))
            return HttpReply::json("{}", 500);
        return HttpReply::json(R"({"accessToken":"gtok-secret-b"})");
    });
    env.server.route("GET", GmailPrefix + "/labels",
                     HttpReply::json(R"({"labels":[{"id":"I","name":"INBOX"}]})"));
    QSignalSpy ready(manager.get(), &AssistantManager::digestReady);
    QSignalSpy loading(manager.get(), &AssistantManager::loadingChanged);
    QSignalSpy expired(env.account.get(), &AccountManager::sessionExpired);
    manager->loadLabeledDigest();
    QVERIFY(ready.wait(5000));
    QTest::qWait(100);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(loading.count(), 2);
    QCOMPARE(manager->digests().size(), 1);
    QCOMPARE(manager->digests().first().items.first().messageId, QStringLiteral("keep"));
    QCOMPARE(readFile(path), stored);
    QCOMPARE(expired.count(), 0);
    QVERIFY(env.requestsTo(GmailPrefix + "/labels", "POST").isEmpty());
}

void TestAssistantLabels::labeledRunBuildsFromLabels()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    auto manager = env.connectedManager({QStringLiteral("a@x.com")});
    QVERIFY(manager);
    env.server.route("GET", GmailPrefix + "/labels",
                     HttpReply::json(R"({"labels":[{"id":"L1","name":"Tessaravine/High"},)"
                                     R"({"id":"L3","name":"Tessaravine/Medium"}]})"));
    env.server.routeHandler("GET", GmailPrefix + "/messages", [](const HttpRequest &r) {
        if (r.query.queryItemValue("labelIds") == QLatin1String("L1"))
            return HttpReply::json(R"({"messages":[{"id":"m1"},{"id":"m2"}]})");
        return HttpReply::json(R"({"messages":[{"id":"m1"}]})");
    });
    env.server.routeHandler("GET", GmailPrefix + "/messages/*", [](const HttpRequest &r) {
        const QString id = r.path.section(QLatin1Char('/'), -1);
        HttpReply reply = HttpReply::json(
            R"({"id":")" + id.toUtf8() + R"(","threadId":"t-)" + id.toUtf8() +
            R"(","labelIds":["UNREAD"],"payload":{"headers":[)"
            R"({"name":"From","value":"Ann <ann@x.com>"},{"name":"Subject","value":"S"},)"
            R"({"name":"Date","value":"D"}]}})");
        // Later than the build's delay: the build waits for it.
        if (id == QLatin1String("m2"))
            reply.delayMs = 900;
        return reply;
    });
    manager->setSenderImportance(QStringLiteral("ann@x.com"), QStringLiteral("irrelevant"));
    QSignalSpy ready(manager.get(), &AssistantManager::digestReady);
    manager->loadLabeledDigest();
    QVERIFY(ready.wait(8000));

    // The lists asked for each label in key order, with the metadata form.
    const QList<HttpRequest> lists = env.requestsTo(GmailPrefix + "/messages");
    QCOMPARE(lists.size(), 2);
    QCOMPARE(lists.first().target, (GmailPrefix + "/messages?labelIds=L1&maxResults=25").toUtf8());
    const QList<HttpRequest> metadata = env.requestsStarting(GmailPrefix + "/messages/");
    QCOMPARE(metadata.size(), 3);
    QVERIFY(metadata.first().target.endsWith(
        "?format=metadata&metadataHeaders=From&metadataHeaders=Subject&metadataHeaders=Date"));

    QCOMPARE(manager->digests().size(), 1);
    const AccountDigest &digest = manager->digests().first();
    QCOMPARE(digest.items.size(), 3);
    QCOMPARE(digest.urgentCount, 0);
    QStringList ids;
    for (const DigestItem &i : digest.items) {
        ids << i.messageId;
        QCOMPARE(i.index, 0);
        QCOMPARE(i.priority, QStringLiteral("low")); // the sender's importance wins
        QCOMPARE(i.senderEmail, QStringLiteral("ann@x.com"));
        QCOMPARE(i.subject, QStringLiteral("S"));
        QVERIFY(i.isUnread);
    }
    ids.sort();
    QCOMPARE(ids, QStringList({"m1", "m1", "m2"}));
    const QJsonArray stored =
        QJsonDocument::fromJson(
            readFile(env.home.appDataDir() + QStringLiteral("/assistant/digests.json")))
            .array();
    QCOMPARE(stored.first().toObject().value("items").toArray().size(), 3);

    // The label ids it found are cached: labelling the account lists nothing.
    env.server.clearRequests();
    manager->ensureLabelsAndApply(QStringLiteral("a@x.com"), QStringLiteral("tok"),
                                  digestOf({item(QStringLiteral("t9"), QStringLiteral("high"))}));
    QVERIFY(env.server.waitForRequests(1));
    QCOMPARE(env.server.requests().first().path, GmailPrefix + "/threads/t9/modify");
}

void TestAssistantLabels::labeledRunDuringRefreshFollowsIt()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    auto manager = env.connectedManager({QStringLiteral("a@x.com")});
    QVERIFY(manager);
    HttpReply slow = HttpReply::json("{}");
    slow.delayMs = 300;
    env.server.route("GET", GmailPrefix + "/messages", slow);
    env.server.route("GET", GmailPrefix + "/labels", HttpReply::json("{}"));
    QSignalSpy ready(manager.get(), &AssistantManager::digestReady);
    manager->fetchDigest(false);
    manager->loadLabeledDigest();
    QVERIFY(QTest::qWaitFor([&] { return ready.count() == 2; }, 5000));
    // The labeled run started only once the refresh had ended.
    const QList<HttpRequest> sent = env.server.requests();
    qsizetype list = -1;
    qsizetype labels = -1;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (sent.at(i).path == GmailPrefix + "/messages" && list < 0)
            list = i;
        if (sent.at(i).path == GmailPrefix + "/labels" && labels < 0)
            labels = i;
    }
    QVERIFY(list >= 0 && labels > list);
    QVERIFY(!manager->isLoading());
}

void TestAssistantLabels::lostDigestsAreRebuiltFromLabels_data()
{
    QTest::addColumn<QByteArray>("stored"); // "-": no file
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("missing") << QByteArray("-") << true;
    QTest::newRow("kept aside") << QByteArray("{not json") << true;
    QTest::newRow("stored") << QByteArray(R"([{"providerEmail":"a@x.com","items":[]}])") << false;
}

void TestAssistantLabels::lostDigestsAreRebuiltFromLabels()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, rebuilt);
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    if (stored == "-")
        QVERIFY(QFile::remove(env.digestsPath()));
    else
        QVERIFY(TestKit::writeFile(env.digestsPath(), stored));
    env.server.route("GET", GmailPrefix + "/labels",
                     HttpReply::json(R"({"labels":[{"id":"L1","name":"Tessaravine/High"}]})"));
    env.server.routeHandler("GET", GmailPrefix + "/messages", [](const HttpRequest &r) {
        if (r.query.queryItemValue("labelIds") == QLatin1String("L1"))
            return HttpReply::json(R"({"messages":[{"id":"m1"}]})");
        return HttpReply::json("{}");
    });
    env.server.route("GET", GmailPrefix + "/messages/m1",
                     HttpReply::json(R"({"id":"m1","threadId":"t1","labelIds":[],"payload":)"
                                     R"({"headers":[{"name":"Subject","value":"Kept"}]}})"));

    // The first connections start the rebuild on their own.
    auto manager = env.connectedManager({QStringLiteral("a@x.com")});
    QVERIFY(manager);
    if (!rebuilt) {
        QTest::qWait(300);
        QVERIFY(env.requestsTo(GmailPrefix + "/labels").isEmpty());
        QCOMPARE(manager->digests().size(), 1);
        QVERIFY(manager->digests().first().items.isEmpty());
        return;
    }
    QSignalSpy ready(manager.get(), &AssistantManager::digestReady);
    QVERIFY(manager->isLoading());
    QVERIFY(ready.wait(8000));
    QCOMPARE(manager->digests().size(), 1);
    QCOMPARE(manager->digests().first().items.size(), 1);
    QCOMPARE(manager->digests().first().items.first().subject, QStringLiteral("Kept"));
    const QJsonArray written = QJsonDocument::fromJson(readFile(env.digestsPath())).array();
    QCOMPARE(written.size(), 1);
    // Once: connections read again start no second rebuild.
    env.server.clearRequests();
    manager->fetchConnections();
    QTest::qWait(300);
    QVERIFY(env.requestsTo(GmailPrefix + "/labels").isEmpty());
}

QTEST_GUILESS_MAIN(TestAssistantLabels)
#include "tst_assistantlabels.moc"
