#include "assistant/SearchResultStore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "TestKit.h"

namespace {

SearchResult result(const QString &id, bool relevant = true)
{
    SearchResult r;
    r.messageId = id;
    r.threadId = "t-" + id;
    r.from = "Ann <ann@example.com>";
    r.subject = "Invoice " + id;
    r.body = "Body of " + id;
    r.relevanceNote = "A payment";
    r.bucket = "Receipts";
    r.isRelevant = relevant;
    return r;
}

QStringList keptAside(const QString &folder)
{
    return QDir(folder).entryList({"searches.json.corrupt-*"}, QDir::Files);
}

} // namespace

// The saved-search store against its real file: the load rules, the order and the written form.
class TestSearchResultStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void load_data();
    void load();
    void addWritesNewestFirstIndentedSorted();
    void removeAndFind();
    void unwritableFileLosesNothing();
};

void TestSearchResultStore::load_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("keptAside");
    QTest::addColumn<QString>("firstQuery");
    QTest::addColumn<bool>("firstRelevant");
    QTest::addColumn<QStringList>("firstBuckets");

    QTest::newRow("missing") << QByteArray() << 0 << false << QString() << false << QStringList();
    QTest::newRow("an object") << QByteArray("{}") << 0 << true << QString() << false
                               << QStringList();
    QTest::newRow("not JSON") << QByteArray("[{\"id\":") << 0 << true << QString() << false
                              << QStringList();
    QTest::newRow("a number element") << QByteArray(R"([5, {"query":"q2"}])") << 2 << false
                                      << QString() << false << QStringList();
    QTest::newRow("isRelevant as a text")
        << QByteArray(R"([{"query":"q","bucketNames":["A",3,"B"],)"
                      R"("results":[{"messageId":"m","isRelevant":"true"}]}])")
        << 1 << false << QString("q") << false << QStringList{"A", "", "B"};
    QTest::newRow("isRelevant true")
        << QByteArray(R"([{"query":"q","results":[{"messageId":"m","isRelevant":true}]}])") << 1
        << false << QString("q") << true << QStringList();
}

void TestSearchResultStore::load()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    TestKit::TempHome home;
    const QString folder = home.appDataDir() + "/assistant";
    const QString path = folder + "/searches.json";
    if (!file.isEmpty())
        QVERIFY(TestKit::writeFile(path, file));

    SearchResultStore store;
    QCOMPARE(store.dataFilePath(), path);
    QCOMPARE(store.searches().size(), count);
    QTEST(!keptAside(folder).isEmpty(), "keptAside");
    if (count > 0) {
        const SavedSearch &first = store.searches().first();
        QTEST(first.query, "firstQuery");
        QTEST(first.bucketNames, "firstBuckets");
        QTEST(first.results.value(0).isRelevant, "firstRelevant");
    }
    if (file.isEmpty()) {
        // Nothing is created until the first add.
        QVERIFY(!QFile::exists(path));
    }

    // The next add writes an array whatever the file held; a kept-aside copy stays untouched.
    const QStringList aside = keptAside(folder);
    store.addSearch("a@x", "q", "c", "L", {}, {});
    const QJsonDocument written = QJsonDocument::fromJson(TestKit::readFile(path));
    QVERIFY(written.isArray());
    QCOMPARE(written.array().size(), count + 1);
    QCOMPARE(keptAside(folder), aside);
    if (!aside.isEmpty())
        QCOMPARE(TestKit::readFile(folder + "/" + aside.first()), file);
}

void TestSearchResultStore::addWritesNewestFirstIndentedSorted()
{
    TestKit::TempHome home;
    SearchResultStore store;
    QSignalSpy changed(&store, &SearchResultStore::searchesChanged);
    SearchResult agentResult = result("m2");
    agentResult.providerEmail = "b@x";
    store.addSearch("a@x", "from:shop", "payments", "Receipts", {"Receipts", "Other"},
                    {result("m1")});
    store.addSearch("all", "A | B", "payments", "Agent", {}, {agentResult, result("m3", false)});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(store.searches().size(), 2);
    QCOMPARE(store.searches().at(0).query, QString("A | B"));
    QCOMPARE(store.searches().at(1).query, QString("from:shop"));

    const SavedSearch &newest = store.searches().first();
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                .match(newest.id)
                .hasMatch());
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")
                 .match(newest.savedAt)
                 .hasMatch(),
             qPrintable(newest.savedAt));

    // Exactly Qt's indented form: four spaces, sorted keys, a final line break.
    const QByteArray bytes = TestKit::readFile(store.dataFilePath());
    QJsonArray expected;
    for (const SavedSearch &s : store.searches())
        expected.append(s.toJson());
    QCOMPARE(bytes, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    QVERIFY(bytes.startsWith("[\n    {\n        \"bucketNames\": [\n"));
    QVERIFY(bytes.endsWith("]\n"));

    // The mailbox of a result is written only when known.
    const QJsonArray results = QJsonDocument::fromJson(bytes).array().at(0)["results"].toArray();
    QCOMPARE(results.at(0)["providerEmail"].toString(), QString("b@x"));
    QVERIFY(!results.at(1).toObject().contains("providerEmail"));
    QCOMPARE(results.at(0).toObject().keys().size(), 13);
    QCOMPARE(results.at(1).toObject().keys().size(), 12);

    // A second store reads back what the first wrote.
    SearchResultStore again;
    QCOMPARE(again.searches().size(), 2);
    QCOMPARE(again.searches().at(0).results.at(0).providerEmail, QString("b@x"));
    QCOMPARE(again.searches().at(0).results.at(1).isRelevant, false);
    QCOMPARE(again.searches().at(1).bucketNames, QStringList({"Receipts", "Other"}));
    QCOMPARE(again.searches().at(1).results.at(0).body, QString("Body of m1"));
}

void TestSearchResultStore::removeAndFind()
{
    TestKit::TempHome home;
    const QString path = home.appDataDir() + "/assistant/searches.json";
    // Two entries with one id, as only an edited file can hold.
    QVERIFY(TestKit::writeFile(path, R"([{"id":"same","query":"first"},)"
                                     R"({"id":"same","query":"second"},{"id":"x","query":"x"}])"));
    SearchResultStore store;
    QSignalSpy changed(&store, &SearchResultStore::searchesChanged);
    QCOMPARE(store.findSearch("same")->query, QString("first"));
    QVERIFY(!store.findSearch("SAME"));

    const QByteArray before = TestKit::readFile(path);
    store.removeSearch("unknown");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(TestKit::readFile(path), before);

    store.removeSearch("same");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(store.searches().size(), 2);
    QCOMPARE(store.findSearch("same")->query, QString("second"));
    QCOMPARE(QJsonDocument::fromJson(TestKit::readFile(path)).array().size(), 2);
}

void TestSearchResultStore::unwritableFileLosesNothing()
{
    TestKit::TempHome home;
    // A folder where the file belongs can be neither read nor replaced.
    const QString path = home.appDataDir() + "/assistant/searches.json";
    QVERIFY(QDir().mkpath(path));
    QVERIFY(TestKit::writeFile(path + "/keep", "mine"));
    SearchResultStore store;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not writing .*searches.json"));
    store.addSearch("a@x", "q", "c", "L", {}, {result("m1")});
    QCOMPARE(store.searches().size(), 1);
    QCOMPARE(TestKit::readFile(path + "/keep"), QByteArray("mine"));
    QVERIFY(!store.save());
}

TSV_TEST_GUILESS_MAIN(TestSearchResultStore)
#include "tst_searchresultstore.moc"
