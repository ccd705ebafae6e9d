#include "google/ContactsService.h"

#include <QDirIterator>
#include <QJsonArray>

#include "GoogleFixture.h"

using GoogleFixture::accessTokenFor;
using TestKit::HttpReply;
using TestKit::HttpRequest;

namespace {
const QString ConnectionsPath = QStringLiteral("/v1/people/me/connections");

QByteArray person(const QByteArray &name, const QList<QByteArray> &emails)
{
    QByteArray addresses;
    for (const QByteArray &e : emails)
        addresses += (addresses.isEmpty() ? "" : ",") + (R"({"value":")" + e + R"("})");
    return R"({"resourceName":"people/)" + name + R"(","names":[{"displayName":")" + name +
           R"("}],"emailAddresses":[)" + addresses + "]}";
}

QByteArray page(const QList<QByteArray> &people, const QByteArray &next = {})
{
    QByteArray joined;
    for (const QByteArray &p : people)
        joined += (joined.isEmpty() ? "" : ",") + p;
    QByteArray body = R"({"connections":[)" + joined + "]";
    if (!next.isEmpty())
        body += R"(,"nextPageToken":")" + next + R"(")";
    return body + "}";
}

QStringList emails(const QList<Contact> &contacts)
{
    QStringList out;
    for (const Contact &c : contacts)
        out << c.email;
    return out;
}
} // namespace

// The contacts cache against a real HTTP server: the full fetch and its merge, paging, search,
// creation and the cache file.
class TestContactsService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { GoogleFixture::captureLog(); }
    void cleanupTestCase();

    void merge_data();
    void merge();
    void fullFetchPagesAndSorts();
    void failingSecondPageKeepsFirst();
    void secondFetchIsRefused();
    void nothingDeliveredKeepsCache();
    void search_data();
    void search();
    void createContact();
    void createErrorIsCut();
    void cacheRoundTrip();
};

void TestContactsService::cleanupTestCase()
{
    for (const QString &line : std::as_const(GoogleFixture::logLines()))
        QVERIFY2(!line.contains(QLatin1String("gtok-secret")) &&
                     !line.contains(QLatin1String("sess-1")),
                 qPrintable(line));
}

void TestContactsService::merge_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<QStringList>("merged");
    QTest::newRow("sorted by lower-cased e-mail")
        << QStringList{"zed@x", "Bob@x"} << QStringList{"al@x"}
        << QStringList{"al@x", "Bob@x", "zed@x"};
    QTest::newRow("first account wins, its case kept")
        << QStringList{"Sam@X"} << QStringList{"sam@x"} << QStringList{"Sam@X"};
    QTest::newRow("twice in one account")
        << QStringList{"a@x", "A@X"} << QStringList{} << QStringList{"a@x"};
}

void TestContactsService::merge()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QMap<QString, QList<Contact>> perAccount;
    // "B@..." sorts before "a@..." case-sensitively, so it goes first.
    for (const QString &e : a)
        perAccount["B@acct"].append(Contact{"n", e, ""});
    for (const QString &e : b)
        perAccount["a@acct"].append(Contact{"n", e, ""});
    QTEST(emails(ContactsService::merge(perAccount)), "merged");
}

void TestContactsService::fullFetchPagesAndSorts()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.routeHandler("GET", ConnectionsPath, [](const HttpRequest &r) {
        if (r.header("authorization") == "Bearer " + accessTokenFor("one@x.com")) {
            if (r.query.queryItemValue("pageToken", QUrl::FullyDecoded) == "p+2")
                return HttpReply::json(page({person("Cy", {"cy@x"})}));
            return HttpReply::json(
                page({person("Bo", {"Bo@x", "bo2@x"}), R"({"names":[{"displayName":"No mail"}]})"},
                     "p+2"));
        }
        return HttpReply::json(page({person("Al", {"al@x"}), person("Bo again", {"bo@x"})}));
    });
    ContactsService contacts(env.account.get());
    QSignalSpy fetched(&contacts, &ContactsService::contactsFetched);
    contacts.fetchAllContacts({"one@x.com", "Two@x.com"});
    QVERIFY(fetched.wait(5000));
    QCOMPARE(fetched.first().first().toInt(), 3);
    // "Two@x.com" < "one@x.com": its "bo@x" is seen first.
    QCOMPARE(emails(contacts.contacts()), QStringList({"al@x", "bo@x", "cy@x"}));
    QCOMPARE(contacts.contacts().at(1).name, QString("Bo again"));

    const QList<HttpRequest> pages = env.requestsTo(ConnectionsPath);
    QCOMPARE(pages.size(), 3);
    const auto items = pages.first().query.queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0), qMakePair(QString("personFields"), QString("names,emailAddresses")));
    QCOMPARE(items.at(1), qMakePair(QString("pageSize"), QString("1000")));
    QCOMPARE(items.at(2), qMakePair(QString("sortOrder"), QString("LAST_MODIFIED_DESCENDING")));
    QCOMPARE(items.at(3), qMakePair(QString("sources"), QString("READ_SOURCE_TYPE_CONTACT")));
    bool sawPlus = false;
    for (const HttpRequest &r : pages)
        sawPlus = sawPlus || r.target.endsWith("&pageToken=p%2B2");
    QVERIFY(sawPlus);
    QCOMPARE(env.requestsTo("/api/assistant/token").first().header("authorization"),
             QByteArray("Bearer sess-1"));

    const QByteArray file = TestKit::readFile(contacts.cacheFilePath());
    QVERIFY(!file.contains('\n'));
    const QJsonArray array = QJsonDocument::fromJson(file).array();
    QCOMPARE(array.size(), 3);
    QCOMPARE(array.at(0).toObject().keys(), QStringList({"email", "name", "resourceName"}));
    QDirIterator it(env.home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(!TestKit::readFile(path).contains("gtok-secret"), qPrintable(path));
    }
}

void TestContactsService::failingSecondPageKeepsFirst()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.routeHandler("GET", ConnectionsPath, [](const HttpRequest &r) {
        if (r.query.hasQueryItem("pageToken"))
            return HttpReply::json("{}", 403);
        return HttpReply::json(page({person("Al", {"al@x"})}, "next"));
    });
    ContactsService contacts(env.account.get());
    QSignalSpy fetched(&contacts, &ContactsService::contactsFetched);
    contacts.fetchAllContacts({"one@x.com"});
    QVERIFY(fetched.wait(5000));
    QCOMPARE(emails(contacts.contacts()), QStringList({"al@x"}));
}

void TestContactsService::secondFetchIsRefused()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    HttpReply slow = HttpReply::json(page({person("Al", {"al@x"})}));
    slow.delayMs = 300;
    env.server.route("GET", ConnectionsPath, slow);
    ContactsService contacts(env.account.get());
    QSignalSpy fetched(&contacts, &ContactsService::contactsFetched);
    contacts.fetchAllContacts({});
    contacts.fetchAllContacts({"one@x.com"});
    contacts.fetchAllContacts({"one@x.com", "two@x.com"});
    QVERIFY(fetched.wait(5000));
    QTest::qWait(400);
    QCOMPARE(fetched.size(), 1);
    QCOMPARE(env.requestsTo("/api/assistant/token").size(), 1);
}

void TestContactsService::nothingDeliveredKeepsCache()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("GET", ConnectionsPath, HttpReply::json(page({person("Al", {"al@x"})})));
    ContactsService contacts(env.account.get());
    QSignalSpy fetched(&contacts, &ContactsService::contactsFetched);
    contacts.fetchAllContacts({"one@x.com"});
    QVERIFY(fetched.wait(5000));
    const QByteArray before = TestKit::readFile(contacts.cacheFilePath());

    env.server.route("POST", "/api/assistant/token", HttpReply::json("{}", 500));
    contacts.fetchAllContacts({"one@x.com"});
    QVERIFY(fetched.wait(5000));
    QCOMPARE(fetched.last().first().toInt(), 1);
    QCOMPARE(emails(contacts.contacts()), QStringList({"al@x"}));
    QCOMPARE(TestKit::readFile(contacts.cacheFilePath()), before);
}

void TestContactsService::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("capitals find small type") << "ANN" << QStringList{"ann@x", "jo@annex.org"};
    QTest::newRow("by name") << "smith" << QStringList{"jo@annex.org"};
    QTest::newRow("empty is everything") << "" << QStringList{"ann@x", "bob@y", "jo@annex.org"};
    QTest::newRow("none") << "zzz" << QStringList{};
}

void TestContactsService::search()
{
    TestKit::TempHome home;
    ContactsService contacts(nullptr);
    contacts.setContacts(
        {{"Ann", "ann@x", ""}, {"Bob", "bob@y", ""}, {"Jo Smith", "jo@annex.org", ""}});
    QFETCH(QString, query);
    QTEST(emails(contacts.search(query)), "found");
}

void TestContactsService::createContact()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("POST", "/v1/people:createContact",
                     HttpReply::json(R"({"resourceName":"people/c9"})"));
    ContactsService contacts(env.account.get());
    contacts.setContacts({{"Zed", "zed@x", ""}});
    QSignalSpy created(&contacts, &ContactsService::contactCreated);
    contacts.createContact("one@x.com", "Ann", "ann@x");
    QVERIFY(created.wait(5000));
    QCOMPARE(created.first(), QList<QVariant>({"Ann", "ann@x"}));
    QCOMPARE(emails(contacts.contacts()), QStringList({"zed@x", "ann@x"})); // at the end
    QCOMPARE(contacts.contacts().last().resourceName, QString("people/c9"));
    QCOMPARE(emails(contacts.search("ANN")), QStringList({"ann@x"}));
    const HttpRequest post = env.requestsTo("/v1/people:createContact").first();
    QCOMPARE(post.header("authorization"), "Bearer " + accessTokenFor("one@x.com"));
    QCOMPARE(post.header("content-type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(post.body).object();
    QCOMPARE(body.value("names").toArray(), QJsonArray({QJsonObject{{"unstructuredName", "Ann"}}}));
    QCOMPARE(body.value("emailAddresses").toArray(),
             QJsonArray({QJsonObject{{"value", "ann@x"}, {"type", "work"}}}));
    QCOMPARE(QJsonDocument::fromJson(TestKit::readFile(contacts.cacheFilePath())).array().size(),
             2);
}

void TestContactsService::createErrorIsCut()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("POST", "/v1/people:createContact",
                     HttpReply::text(QByteArray(300, 'x'), 400));
    ContactsService contacts(env.account.get());
    QSignalSpy failed(&contacts, &ContactsService::contactCreateFailed);
    contacts.createContact("one@x.com", "Ann", "ann@x");
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toString(),
             "Failed to create contact (HTTP 400): " + QString(200, 'x'));
    QVERIFY(contacts.contacts().isEmpty());

    env.server.route("POST", "/api/assistant/token", HttpReply::text("not json"));
    contacts.createContact("one@x.com", "Ann", "ann@x");
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.last().first().toString(), QString("No access token available"));
}

void TestContactsService::cacheRoundTrip()
{
    TestKit::TempHome home;
    {
        ContactsService contacts(nullptr);
        contacts.setContacts({{"", "a@x", ""}, {"Bé", "b@x", "people/2"}});
    }
    ContactsService again(nullptr);
    QCOMPARE(emails(again.contacts()), QStringList({"a@x", "b@x"}));
    QCOMPARE(again.contacts().at(1).name, QString("Bé"));
    QCOMPARE(again.contacts().at(1).resourceName, QString("people/2"));

    // An element without an e-mail is dropped; the others load in file order.
    QVERIFY(TestKit::writeFile(
        again.cacheFilePath(),
        R"([{"email":"z@x"},{"name":"n","email":""},{"email":"a@x","name":3}])"));
    ContactsService partial(nullptr);
    QCOMPARE(emails(partial.contacts()), QStringList({"z@x", "a@x"}));
    QCOMPARE(partial.contacts().at(1).name, QString());

    // A file of the wrong shape is kept aside and the list starts empty.
    QVERIFY(TestKit::writeFile(again.cacheFilePath(), R"({"email":"a@x"})"));
    ContactsService wrong(nullptr);
    QVERIFY(wrong.contacts().isEmpty());
    QVERIFY(!QFile::exists(again.cacheFilePath()));
}

TSV_TEST_GUILESS_MAIN(TestContactsService)
#include "tst_contactsservice.moc"
