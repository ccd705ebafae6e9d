#include "bridge/TwModelCatalog.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include "BridgeFixture.h"
#include "bridge/TwIntervals.h"

using BridgeFixture::logWith;
using TestKit::HttpReply;

namespace {
const QByteArray OAuthToken = "oauth-secret-token-1234";

QByteArray model(const QByteArray &id, const QByteArray &name, const QByteArray &created,
                 const QByteArray &capabilities = QByteArray())
{
    QByteArray out = R"({"id":")" + id + R"(","display_name":")" + name + R"(")";
    if (!created.isNull())
        out += R"(,"created_at":")" + created + R"(")";
    if (!capabilities.isEmpty())
        out += R"(,"capabilities":)" + capabilities;
    return out + "}";
}

QByteArray answer(const QList<QByteArray> &models)
{
    QByteArray joined;
    for (const QByteArray &m : models)
        joined += (joined.isEmpty() ? "" : ",") + m;
    return R"({"data":[)" + joined + "]}";
}

// "id|label|levels|createdAt" per model.
QStringList describe(const QList<TwModelInfo> &models)
{
    QStringList out;
    for (const TwModelInfo &m : models)
        out << m.id + "|" + m.label + "|" + m.effortLevels.join(",") + "|" +
                   QString::number(m.createdAt);
    return out;
}

const QByteArray AllLevels =
    R"({"effort":{"supported":true,"low":{"supported":true},"medium":{"supported":true},)"
    R"("high":{"supported":true},"xhigh":{"supported":true},"max":{"supported":true}}})";
} // namespace

// The catalogue's curation, its refresh against a real HTTP server standing in for the models
// API, and its cache file.
class TestTwModelCatalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void curation_data();
    void curation();
    void refreshOutcomes_data();
    void refreshOutcomes();
    void oneRequestInFlight();
    void tokenStaysOnTheModelsHost();
    void credentialsFile_data();
    void credentialsFile();
    void cacheRoundTripAndFallback();
    void corruptCacheIsKeptAside();

private:
    void writeCredentials(const QByteArray &content);

    TestKit::TempHome *m_home = nullptr;
    TestKit::FakeHttpServer *m_server = nullptr;
    TestKit::ScopedEnv *m_base = nullptr;
};

void TestTwModelCatalog::initTestCase()
{
    BridgeFixture::captureLog();
    m_home = new TestKit::TempHome;
    m_server = new TestKit::FakeHttpServer;
    QVERIFY(m_server->listen());
    m_base =
        new TestKit::ScopedEnv(TwModelCatalog::BaseUrlEnv, m_server->baseUrl().toString().toUtf8());
}

void TestTwModelCatalog::init()
{
    TwIntervals::current() = TwIntervals();
    m_server->clearRoutes();
    m_server->clearRequests();
    QDir(m_home->path() + "/.claude").removeRecursively();
    QFile::remove(TwModelCatalog().cacheFilePath());
    writeCredentials(R"({"claudeAiOauth":{"accessToken":")" + OAuthToken + R"("}})");
    BridgeFixture::clearLog();
}

void TestTwModelCatalog::cleanupTestCase()
{
    QCOMPARE(BridgeFixture::leakedIn({QString::fromLatin1(OAuthToken)}), QString());
    delete m_base;
    delete m_server;
    delete m_home;
}

void TestTwModelCatalog::writeCredentials(const QByteArray &content)
{
    QVERIFY(TestKit::writeFile(m_home->path() + "/.claude/.credentials.json", content));
}

void TestTwModelCatalog::curation_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");

    const QByteArray t1 = "2025-01-01T00:00:00Z", t2 = "2025-06-01T00:00:00Z",
                     t3 = "2025-09-01T00:00:00Z";
    const qint64 ms1 = 1735689600000, ms2 = 1748736000000, ms3 = 1756684800000;
    const QString s1 = QString::number(ms1), s2 = QString::number(ms2), s3 = QString::number(ms3);

    QTest::newRow("labels") << answer({model("claude-sonnet-4-5", "Claude Sonnet 4.5", t3),
                                       model("opus-x", "Claude ", t2), model("haiku-y", "", t1),
                                       model("sonnet-z", "claude lower", t1)})
                            << QStringList{"claude-sonnet-4-5|Sonnet 4.5||" + s3,
                                           "opus-x|opus-x||" + s2, "haiku-y|haiku-y||" + s1,
                                           "sonnet-z|claude lower||" + s1};
    QTest::newRow("two newest per family")
        << answer({model("claude-opus-4-1", "Opus 4.1", t1),
                   model("claude-opus-4-7", "Opus 4.7", t3),
                   model("claude-opus-4-5", "Opus 4.5", t2), model("claude-Opus-9", "Big", t3)})
        << QStringList{"claude-opus-4-7|Opus 4.7||" + s3, "claude-Opus-9|Big||" + s3,
                       "claude-opus-4-5|Opus 4.5||" + s2};
    QTest::newRow("sonnet and opus in one id is opus")
        << answer({model("opus-1", "a", t3), model("opus-2", "b", t2),
                   model("sonnet-opus", "c", t1), model("sonnet-1", "d", t1)})
        << QStringList{"opus-1|a||" + s3, "opus-2|b||" + s2, "sonnet-1|d||" + s1};
    QTest::newRow("all effort levels") << answer({model("m", "M", t1, AllLevels)})
                                       << QStringList{"m|M|low,medium,high,xhigh,max|" + s1};
    QTest::newRow("effort not supported")
        << answer(
               {model("m", "M", t1, R"({"effort":{"supported":false,"low":{"supported":true}}})")})
        << QStringList{"m|M||" + s1};
    QTest::newRow("some levels, in table order")
        << answer({model("m", "M", t1,
                         R"({"effort":{"supported":true,"max":{"supported":true},)"
                         R"("low":true,"medium":{"supported":false},"high":{"supported":true}}})")})
        << QStringList{"m|M|high,max|" + s1};
    QTest::newRow("unusable ids skipped")
        << answer({model("", "a", t1), model("-rf", "b", t1), model("a b", "c", t1),
                   model("tab\tid", "d", t1), model("ok", "e", t1)})
        << QStringList{"ok|e||" + s1};
    QTest::newRow("undated sort last, stably")
        << answer({model("opus-u1", "a", QByteArray()), model("sonnet-d1", "b", t1),
                   model("haiku-u2", "c", "not a date"), model("opus-d2", "d", t2)})
        << QStringList{"opus-d2|d||" + s2, "sonnet-d1|b||" + s1, "opus-u1|a||0", "haiku-u2|c||0"};
    QTest::newRow("fractions of a second") << answer({model("m", "M", "2025-01-01T00:00:00.250Z")})
                                           << QStringList{"m|M||" + QString::number(ms1 + 250)};
    QTest::newRow("data not an array") << QByteArray(R"({"data":{"id":"x"}})") << QStringList();
    QTest::newRow("not JSON") << QByteArray("<html>") << QStringList();
}

void TestTwModelCatalog::curation()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(TwModelCatalog::parseAndCurate(body)), expected);
}

void TestTwModelCatalog::refreshOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("hang");
    QTest::addColumn<bool>("credentials");
    QTest::addColumn<QString>("logged"); // empty: the refresh succeeds

    const QByteArray good =
        answer({model("claude-opus-4-7", "Claude Opus 4.7", "2025-09-01T00:00:00Z", AllLevels),
                model("claude-haiku-4-5", "Claude Haiku 4.5", "2025-05-01T00:00:00Z")});
    QTest::newRow("success") << 200 << good << false << true << QString();
    QTest::newRow("no token") << 200 << good << false << false
                              << "No Claude CLI OAuth token found — keeping cached/fallback "
                                 "model list.";
    QTest::newRow("server error") << 500 << QByteArray("{}") << false << true
                                  << "[TwModelCatalog] Models fetch failed:";
    QTest::newRow("time-out") << 200 << good << true << true
                              << "[TwModelCatalog] Models fetch failed:";
    QTest::newRow("empty data") << 200 << QByteArray(R"({"data":[]})") << false << true
                                << "Models response parsed to empty list — ignoring.";
    QTest::newRow("over 4 MiB") << 200
                                << QByteArray(R"({"data":[],"pad":")") +
                                       QByteArray(5 * 1024 * 1024, 'x') + "\"}"
                                << false << true << "[TwModelCatalog] Models fetch failed:";
}

void TestTwModelCatalog::refreshOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, hang);
    QFETCH(bool, credentials);
    QFETCH(QString, logged);

    TwIntervals::current().modelsTimeoutMs = 400;
    if (!credentials)
        QFile::remove(m_home->path() + "/.claude/.credentials.json");
    HttpReply reply = HttpReply::json(body, status);
    reply.hang = hang;
    m_server->route("GET", "/v1/models", reply);

    TwModelCatalog catalog;
    const QStringList before = describe(catalog.models());
    QCOMPARE(before, describe(TwModelCatalog::fallbackModels()));
    QSignalSpy updated(&catalog, &TwModelCatalog::catalogUpdated);
    catalog.refresh();

    if (!credentials) {
        QVERIFY(!m_server->waitForRequests(1, 300));
    } else {
        QVERIFY(m_server->waitForRequests(1));
        const TestKit::HttpRequest request = m_server->requests().first();
        QCOMPARE(request.header("authorization"), "Bearer " + OAuthToken);
        QCOMPARE(request.header("anthropic-version"), QByteArray("2023-06-01"));
        QCOMPARE(request.header("anthropic-beta"), QByteArray("oauth-2025-04-20"));
        QTRY_VERIFY_WITH_TIMEOUT(!catalog.isFetching(), 3000);
    }
    if (logged.isEmpty()) {
        QCOMPARE(updated.count(), 1);
        const QStringList expected{"claude-opus-4-7|Opus 4.7|low,medium,high,xhigh,max|"
                                   "1756684800000",
                                   "claude-haiku-4-5|Haiku 4.5||1746057600000"};
        QCOMPARE(describe(catalog.models()), expected);
        QCOMPARE(describe(updated.first().first().value<QList<TwModelInfo>>()), expected);
        const QByteArray cache = TestKit::readFile(catalog.cacheFilePath());
        QVERIFY(!cache.contains('\n'));
        QCOMPARE(QJsonDocument::fromJson(cache).array().size(), 2);
        QCOMPARE(TestKit::fileMode(catalog.cacheFilePath()), 0600);
        QVERIFY(!cache.contains(OAuthToken));
        QVERIFY(!logWith("Catalog refreshed — 2 models.").isEmpty());
    } else {
        QCOMPARE(updated.count(), 0);
        QCOMPARE(describe(catalog.models()), before);
        QVERIFY(!QFile::exists(catalog.cacheFilePath()));
        QVERIFY2(!logWith(logged).isEmpty(), qPrintable(logged));
    }
}

void TestTwModelCatalog::oneRequestInFlight()
{
    HttpReply reply = HttpReply::json(answer({model("m1", "M", "2025-01-01T00:00:00Z")}));
    reply.delayMs = 300;
    m_server->route("GET", "/v1/models", reply);
    TwModelCatalog catalog;
    QSignalSpy updated(&catalog, &TwModelCatalog::catalogUpdated);
    catalog.refresh();
    catalog.refresh();
    QVERIFY(updated.wait());
    QTest::qWait(300);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(updated.count(), 1);
}

void TestTwModelCatalog::tokenStaysOnTheModelsHost()
{
    TestKit::FakeHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    elsewhere.route("GET", "/v1/models",
                    HttpReply::json(answer({model("m1", "M", "2025-01-01T00:00:00Z")})));
    m_server->route(
        "GET", "/v1/models",
        HttpReply::text("", 302).withHeader("Location", elsewhere.url("/v1/models").toEncoded()));
    TwModelCatalog catalog;
    QSignalSpy updated(&catalog, &TwModelCatalog::catalogUpdated);
    catalog.refresh();
    QVERIFY(m_server->waitForRequests(1));
    QTRY_VERIFY(!catalog.isFetching());
    QVERIFY(!elsewhere.waitForRequests(1, 300));
    QCOMPARE(updated.count(), 0);

    // Plain http only to this computer.
    TestKit::ScopedEnv remote(TwModelCatalog::BaseUrlEnv, QByteArray("http://models.example"));
    m_server->clearRequests();
    catalog.refresh();
    QVERIFY(!catalog.isFetching());
    QVERIFY(!logWith("Models not fetched").isEmpty());
}

void TestTwModelCatalog::credentialsFile_data()
{
    QTest::addColumn<QByteArray>("content"); // "<dir>": a folder in its place
    QTest::addColumn<QString>("token");
    QTest::newRow("token") << QByteArray(R"({"claudeAiOauth":{"accessToken":"abc"}})") << "abc";
    QTest::newRow("no accessToken") << QByteArray(R"({"claudeAiOauth":{}})") << "";
    QTest::newRow("not JSON") << QByteArray("abc") << "";
    QTest::newRow("empty") << QByteArray("") << "";
    QTest::newRow("a folder") << QByteArray("<dir>") << "";
    QTest::newRow("over 1 MiB") << QByteArray(R"({"claudeAiOauth":{"accessToken":"abc"},"pad":")") +
                                       QByteArray(1024 * 1024, 'x') + "\"}"
                                << "";
}

void TestTwModelCatalog::credentialsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, token);
    const QString path = m_home->path() + "/.claude/.credentials.json";
    QFile::remove(path);
    if (content == "<dir>")
        QVERIFY(QDir().mkpath(path));
    else
        writeCredentials(content);
    QCOMPARE(TwModelCatalog::readOAuthToken(), token);
    QVERIFY(QFileInfo::exists(path)); // never moved or changed
}

void TestTwModelCatalog::cacheRoundTripAndFallback()
{
    const QList<TwModelInfo> fallback = TwModelCatalog::fallbackModels();
    QCOMPARE(describe(fallback),
             QStringList{"claude-opus-4-7|claude-opus-4-7|low,medium,high,xhigh,max|0"});
    QCOMPARE(describe(TwModelCatalog().models()), describe(fallback));

    TwModelInfo a{"claude-opus-4-7", "Opus 4.7", {"low", "max"}, 1756684800123};
    TwModelInfo b{"claude-haiku-4-5", "Haiku 4.5", {}, 0};
    TwModelCatalog().saveCache({a, b});
    QCOMPARE(describe(TwModelCatalog().models()), describe({a, b}));
    const QJsonObject first =
        QJsonDocument::fromJson(TestKit::readFile(TwModelCatalog().cacheFilePath()))
            .array()
            .first()
            .toObject();
    QCOMPARE(first.keys(), QStringList({"createdAt", "effortLevels", "id", "label"}));
}

void TestTwModelCatalog::corruptCacheIsKeptAside()
{
    const QString path = TwModelCatalog().cacheFilePath();
    QVERIFY(TestKit::writeFile(path, "[{\"id\":"));
    TwModelCatalog catalog;
    QCOMPARE(describe(catalog.models()), describe(TwModelCatalog::fallbackModels()));
    QVERIFY(!QFile::exists(path));
    const QStringList aside =
        QDir(QFileInfo(path).path()).entryList({"models-cache.json.corrupt-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestKit::readFile(QFileInfo(path).path() + "/" + aside.first()),
             QByteArray("[{\"id\":"));
}

TSV_TEST_GUILESS_MAIN(TestTwModelCatalog)
#include "tst_twmodelcatalog.moc"
