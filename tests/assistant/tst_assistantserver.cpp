#include "assistant/AssistantManager.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "AssistantFixture.h"

using AssistantFixture::GmailPrefix;
using TestKit::HttpReply;
using TestKit::HttpRequest;

// The connection list and the requests of single actions, against a real HTTP server standing in
// for the product's API server and Gmail.
class TestAssistantServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AssistantFixture::captureLog(); }
    void cleanupTestCase() { QVERIFY(!AssistantFixture::logShowsSecret()); }

    void connectionsReplaceTheListOnChangeOnly();
    void connectionFailuresKeepTheList_data();
    void connectionFailuresKeepTheList();
    void signedOutSendsNothingAndEmpties();
    void staleConnectionReplyIsDropped();
    void oauthUrl_data();
    void oauthUrl();
    void disconnectEncodesAndRefetches();
    void disconnect401SignsOutOnce();
    void disconnectDropsTheAccountsDigest();
    void senderPreferences();
    void actionBodies_data();
    void actionBodies();
    void trashFailures_data();
    void trashFailures();
    void emptyIdsSendNothing();
    void markReadEmptyTokenLogsNoBody();
    void starTogglesWhileInFlightEndOnTheLocalState();
    void starOutsideDigestIsLocal();
};

namespace {
QByteArray connectionsJson(const QByteArray &members)
{
    return R"({"connections":[)" + members + "]}";
}

void writeDigest(const TestKit::TempHome &home)
{
    const QString dir = home.appDataDir() + QStringLiteral("/assistant");
    QDir().mkpath(dir);
    QFile out(dir + QStringLiteral("/digests.json"));
    out.open(QIODevice::WriteOnly);
    out.write(R"([{"providerEmail":"a@x.com","items":[)"
              R"({"messageId":"m/1","threadId":"t1","providerEmail":"a@x.com"}]}])");
}
} // namespace

void TestAssistantServer::connectionsReplaceTheListOnChangeOnly()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("GET", "/api/assistant/connections",
                     HttpReply::json(connectionsJson(
                         R"({"provider":"google","providerEmail":"a@x.com","profileId":"p1",)"
                         R"("hasDrive":true},{"provider":"google","profileId":"p2"},7,)"
                         R"({"providerEmail":"b@x.com","hasDrive":"yes"})")));
    AssistantManager manager(env.account.get());
    QSignalSpy changed(&manager, &AssistantManager::connectionsChanged);
    manager.fetchConnections();
    QVERIFY(changed.wait(5000));

    const QList<HttpRequest> sent = env.requestsTo("/api/assistant/connections", "GET");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().header("authorization"), QByteArray("Bearer sess-1"));
    QCOMPARE(manager.connections().size(), 2);
    const AssistantConnection &a = manager.connections().at(0);
    QCOMPARE(a.provider, QStringLiteral("google"));
    QCOMPARE(a.providerEmail, QStringLiteral("a@x.com"));
    QCOMPARE(a.profileId, QStringLiteral("p1"));
    QVERIFY(a.hasDrive);
    QCOMPARE(manager.connections().at(1).provider, QString());
    QVERIFY(!manager.connections().at(1).hasDrive);

    // The same list again, as the connect window's polling brings it: nothing restarts.
    manager.fetchConnections();
    QVERIFY(env.server.waitForRequests(int(env.server.requests().size()) + 1));
    QTest::qWait(200);
    QCOMPARE(changed.count(), 1);

    env.server.route(
        "GET", "/api/assistant/connections",
        HttpReply::json(connectionsJson(R"({"provider":"google","providerEmail":"a@x.com",)"
                                        R"("profileId":"p1","hasDrive":false})")));
    manager.fetchConnections();
    QVERIFY(changed.wait(5000));
    QCOMPARE(manager.connections().size(), 1);
    QVERIFY(!manager.connections().first().hasDrive);
}

void TestAssistantServer::connectionFailuresKeepTheList_data()
{
    QTest::addColumn<HttpReply>("reply");
    QTest::newRow("HTTP 500") << HttpReply::json("{}", 500);
    QTest::newRow("401 is an ordinary failure") << HttpReply::json("{}", 401);
    QTest::newRow("no connections array") << HttpReply::json(R"({"connections":{}})");
    QTest::newRow("not JSON") << HttpReply::text("oops");
}

void TestAssistantServer::connectionFailuresKeepTheList()
{
    QFETCH(HttpReply, reply);
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    auto manager = env.connectedManager({QStringLiteral("a@x.com")});
    QVERIFY(manager);
    QSignalSpy changed(manager.get(), &AssistantManager::connectionsChanged);
    QSignalSpy expired(env.account.get(), &AccountManager::sessionExpired);
    env.server.route("GET", "/api/assistant/connections", reply);
    AssistantFixture::logLines().clear();

    manager->fetchConnections();
    QVERIFY(QTest::qWaitFor(
        [] {
            for (const QString &line : std::as_const(AssistantFixture::logLines()))
                if (line.startsWith(QLatin1String("[Assistant] fetchConnections error:")))
                    return true;
            return false;
        },
        5000));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(manager->connections().size(), 1);
    QCOMPARE(expired.count(), 0);
    QVERIFY(env.account->isLoggedIn());
}

void TestAssistantServer::signedOutSendsNothingAndEmpties()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    auto manager = env.connectedManager({QStringLiteral("a@x.com")});
    QVERIFY(manager);
    QSignalSpy changed(manager.get(), &AssistantManager::connectionsChanged);
    env.account->logout();
    env.server.clearRequests();

    manager->fetchConnections();
    QCOMPARE(changed.count(), 1);
    QVERIFY(manager->connections().isEmpty());
    manager->fetchConnections();
    QCOMPARE(changed.count(), 1);
    QTest::qWait(100);
    QVERIFY(env.server.requests().isEmpty());
}

void TestAssistantServer::staleConnectionReplyIsDropped()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    HttpReply slow =
        HttpReply::json(connectionsJson(R"({"provider":"google","providerEmail":"a@x.com"})"));
    slow.delayMs = 600;
    env.server.route("GET", "/api/assistant/connections", slow);
    AssistantManager manager(env.account.get());
    QSignalSpy changed(&manager, &AssistantManager::connectionsChanged);
    manager.fetchConnections();
    QVERIFY(env.server.waitForRequests(1));
    // Signed out while the answer is on its way: it must not bring the account back.
    env.account->logout();
    manager.fetchConnections();
    QTest::qWait(1000);
    QCOMPARE(changed.count(), 0);
    QVERIFY(manager.connections().isEmpty());
}

void TestAssistantServer::oauthUrl_data()
{
    QTest::addColumn<HttpReply>("reply");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("error");
    QTest::newRow("url") << HttpReply::json(R"({"url":"https://connect.example/x"})")
                         << "https://connect.example/x"
                         << "";
    QTest::newRow("empty url") << HttpReply::json(R"({"url":""})") << ""
                               << "Server returned empty OAuth URL";
    QTest::newRow("not JSON") << HttpReply::text("<html>") << ""
                              << "Server returned empty OAuth URL";
    QTest::newRow("failure") << HttpReply::json("{}", 500) << ""
                             << "Failed to get OAuth URL";
}

void TestAssistantServer::oauthUrl()
{
    QFETCH(HttpReply, reply);
    QFETCH(QString, url);
    QFETCH(QString, error);
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("GET", "/api/assistant/connect", reply);
    AssistantManager manager(env.account.get());
    QSignalSpy ready(&manager, &AssistantManager::oauthUrlReady);
    QSignalSpy failed(&manager, &AssistantManager::error);
    manager.requestOAuthUrl(QStringLiteral("p 1&x"));
    QVERIFY(QTest::qWaitFor([&] { return ready.count() + failed.count() > 0; }, 5000));
    const HttpRequest sent = env.requestsTo("/api/assistant/connect").first();
    QCOMPARE(sent.query.queryItemValue("profileId", QUrl::FullyDecoded), QStringLiteral("p 1&x"));
    QCOMPARE(sent.header("authorization"), QByteArray("Bearer sess-1"));
    if (url.isEmpty()) {
        QCOMPARE(failed.first().first().toString(), error);
        QCOMPARE(ready.count(), 0);
    } else {
        QCOMPARE(ready.first().at(0).toString(), url);
        QCOMPARE(ready.first().at(1).toString(), QStringLiteral("p 1&x"));
    }
}

void TestAssistantServer::disconnectEncodesAndRefetches()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("DELETE", "/api/assistant/connections/*", HttpReply::json("{}"));
    auto manager = env.connectedManager({QStringLiteral("a+b@x.com")});
    QVERIFY(manager);
    env.server.clearRequests();
    QSignalSpy changed(manager.get(), &AssistantManager::connectionsChanged);
    env.server.route("GET", "/api/assistant/connections", HttpReply::json(connectionsJson("")));

    manager->disconnectAccount(QStringLiteral("a+b@x.com"));
    QVERIFY(changed.wait(5000));
    const QList<HttpRequest> sent = env.server.requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).method, QByteArray("DELETE"));
    QCOMPARE(sent.at(0).target, QByteArray("/api/assistant/connections/a%2Bb%40x.com"));
    QCOMPARE(sent.at(0).header("authorization"), QByteArray("Bearer sess-1"));
    QVERIFY(sent.at(0).body.isEmpty());
    QCOMPARE(sent.at(1).path, QStringLiteral("/api/assistant/connections"));
    QVERIFY(manager->connections().isEmpty());
}

void TestAssistantServer::disconnectDropsTheAccountsDigest()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    QVERIFY(TestKit::writeFile(env.digestsPath(),
                               R"([{"providerEmail":"a@x.com","items":[{"messageId":"ma"}]},)"
                               R"({"providerEmail":"b@x.com","items":[{"messageId":"mb"}]}])"));
    env.server.route("DELETE", "/api/assistant/connections/*", HttpReply::json("{}"));
    auto manager = env.connectedManager({QStringLiteral("a@x.com"), QStringLiteral("b@x.com")});
    QVERIFY(manager);
    QCOMPARE(manager->digests().size(), 2);
    env.server.route("GET", "/api/assistant/connections",
                     HttpReply::json(connectionsJson(
                         R"({"provider":"google","providerEmail":"b@x.com","profileId":"p1"})")));
    QSignalSpy changed(manager.get(), &AssistantManager::connectionsChanged);
    // The list is without the account's digest by the time the pages hear of the change.
    QStringList seen;
    connect(manager.get(), &AssistantManager::connectionsChanged, this, [&] {
        for (const AccountDigest &digest : manager->digests())
            seen << digest.providerEmail;
    });

    QSignalSpy dropped(manager.get(), &AssistantManager::digestDropped);
    manager->disconnectAccount(QStringLiteral("a@x.com"));
    QVERIFY(changed.wait(5000));
    QCOMPARE(seen, QStringList({"b@x.com"}));
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().toString(), QStringLiteral("a@x.com"));
    const QJsonArray stored = QJsonDocument::fromJson(TestKit::readFile(env.digestsPath())).array();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().toObject().value("providerEmail").toString(), QString("b@x.com"));

    // A fetch that was still running for the account ends after the disconnect: the next save
    // does not bring its mail back.
    manager->setDigestError(QStringLiteral("a@x.com"), QStringLiteral("late"));
    manager->dismissItem(QStringLiteral("mb"));
    const QJsonArray after = QJsonDocument::fromJson(TestKit::readFile(env.digestsPath())).array();
    QCOMPARE(after.size(), 1);
    QCOMPARE(after.first().toObject().value("providerEmail").toString(), QString("b@x.com"));
}

void TestAssistantServer::disconnect401SignsOutOnce()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("DELETE", "/api/assistant/connections/*", HttpReply::json("{}", 401));
    AssistantManager manager(env.account.get());
    QSignalSpy expired(env.account.get(), &AccountManager::sessionExpired);
    QSignalSpy failed(&manager, &AssistantManager::error);
    bool signedOutBeforeError = false;
    connect(&manager, &AssistantManager::error, this,
            [&] { signedOutBeforeError = !env.account->isLoggedIn(); });
    manager.disconnectAccount(QStringLiteral("a@x.com"));
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Failed to disconnect account"));
    QCOMPARE(expired.count(), 1);
    QVERIFY(signedOutBeforeError);
    // Nothing is sent for an empty address: it would name the whole collection.
    env.server.clearRequests();
    manager.disconnectAccount(QString());
    QCOMPARE(failed.count(), 2);
    QTest::qWait(100);
    QVERIFY(env.server.requests().isEmpty());
}

void TestAssistantServer::senderPreferences()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route(
        "GET", "/api/assistant/sender-preferences",
        HttpReply::json(R"({"preferences":[{"senderEmail":"a@x.com","importance":"important"},)"
                        R"({"senderEmail":"b@x.com","importance":"normal"},)"
                        R"({"senderEmail":"a@x.com","importance":"irrelevant"}]})"));
    env.server.route("PUT", "/api/assistant/sender-preferences", HttpReply::json("{}"));
    AssistantManager manager(env.account.get());
    manager.fetchSenderPreferences();
    QVERIFY(QTest::qWaitFor([&] { return manager.senderImportanceMap().size() == 2; }, 5000));
    QCOMPARE(manager.senderImportance(QStringLiteral("a@x.com")), QStringLiteral("irrelevant"));
    QCOMPARE(manager.senderImportance(QStringLiteral("b@x.com")), QStringLiteral("normal"));

    QSignalSpy changed(&manager, &AssistantManager::senderPreferenceChanged);
    manager.setSenderImportance(QStringLiteral("a@x.com"), QStringLiteral("normal"));
    manager.setSenderImportance(QStringLiteral("c@x.com"), QStringLiteral("Normal"));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!manager.senderImportanceMap().contains(QStringLiteral("a@x.com")));
    QCOMPARE(manager.senderImportance(QStringLiteral("c@x.com")), QStringLiteral("Normal"));
    QVERIFY(QTest::qWaitFor(
        [&] { return env.requestsTo("/api/assistant/sender-preferences", "PUT").size() == 2; },
        5000));
    const HttpRequest put = env.requestsTo("/api/assistant/sender-preferences", "PUT").first();
    QCOMPARE(QJsonDocument::fromJson(put.body).object(),
             QJsonObject({{"senderEmail", "a@x.com"}, {"importance", "normal"}}));
    QVERIFY(put.body.contains('\n')); // indented

    // A failed read keeps the map; a reply without the list empties it.
    env.server.route("GET", "/api/assistant/sender-preferences", HttpReply::json("{}", 500));
    manager.fetchSenderPreferences();
    QTest::qWait(300);
    QCOMPARE(manager.senderImportanceMap().size(), 2);
    env.server.route("GET", "/api/assistant/sender-preferences", HttpReply::json("{}"));
    manager.fetchSenderPreferences();
    QVERIFY(QTest::qWaitFor([&] { return manager.senderImportanceMap().isEmpty(); }, 5000));
}

void TestAssistantServer::actionBodies_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("trash") << "trash"
                           << "/messages/m%2F1/trash" << QByteArray("{}");
    QTest::newRow("mark read") << "read"
                               << "/messages/m%2F1/modify"
                               << QByteArray(R"({"removeLabelIds":["UNREAD"]})");
    QTest::newRow("star") << "star"
                          << "/messages/m%2F1/modify"
                          << QByteArray(R"({"addLabelIds":["STARRED"]})");
    QTest::newRow("unstar") << "unstar"
                            << "/messages/m%2F1/modify"
                            << QByteArray(R"({"removeLabelIds":["STARRED"]})");
}

void TestAssistantServer::actionBodies()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    writeDigest(env.home);
    env.server.route("POST", GmailPrefix + "/messages/*", HttpReply::json("{}"));
    AssistantManager manager(env.account.get());
    QSignalSpy trashed(&manager, &AssistantManager::emailTrashed);
    QSignalSpy read(&manager, &AssistantManager::emailMarkedRead);
    const QString id = QStringLiteral("m/1");
    if (action == QLatin1String("trash"))
        manager.trashEmail(QStringLiteral("a@x.com"), id);
    else if (action == QLatin1String("read"))
        manager.markEmailRead(QStringLiteral("a@x.com"), id);
    else if (action == QLatin1String("star"))
        manager.toggleStar(id);
    else {
        manager.toggleStar(id);
        QVERIFY(
            QTest::qWaitFor([&] { return env.requestsStarting(GmailPrefix).size() == 1; }, 5000));
        env.server.clearRequests();
        manager.toggleStar(id);
    }
    QVERIFY(QTest::qWaitFor([&] { return env.requestsStarting(GmailPrefix).size() == 1; }, 5000));
    const HttpRequest sent = env.requestsStarting(GmailPrefix).first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, (GmailPrefix + path).toUtf8());
    QCOMPARE(sent.body, body);
    QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
    QCOMPARE(sent.header("authorization"), "Bearer " + AssistantFixture::accessTokenFor("a@x.com"));
    const HttpRequest token = env.requestsTo("/api/assistant/token").last();
    QCOMPARE(QJsonDocument::fromJson(token.body).object(),
             QJsonObject({{"providerEmail", "a@x.com"}}));
    if (action == QLatin1String("trash"))
        QVERIFY(QTest::qWaitFor([&] { return trashed.count() == 1; }, 5000));
    if (action == QLatin1String("read"))
        QVERIFY(QTest::qWaitFor([&] { return read.count() == 1; }, 5000));
    // The receivers change the digest, not the action.
    QCOMPARE(manager.digests().first().items.size(), 1);
}

void TestAssistantServer::trashFailures_data()
{
    QTest::addColumn<HttpReply>("token");
    QTest::addColumn<HttpReply>("gmail");
    QTest::addColumn<QString>("error");
    QTest::newRow("token fails") << HttpReply::json("{}", 500) << HttpReply::json("{}")
                                 << "Failed to delete: could not get access token.";
    QTest::newRow("no token still asks Gmail")
        << HttpReply::json("{}") << HttpReply::json("{}", 401) << "Failed to delete email.";
}

void TestAssistantServer::trashFailures()
{
    QFETCH(HttpReply, token);
    QFETCH(HttpReply, gmail);
    QFETCH(QString, error);
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("POST", "/api/assistant/token", token);
    env.server.route("POST", GmailPrefix + "/messages/*", gmail);
    AssistantManager manager(env.account.get());
    QSignalSpy failed(&manager, &AssistantManager::error);
    QSignalSpy expired(env.account.get(), &AccountManager::sessionExpired);
    manager.trashEmail(QStringLiteral("a@x.com"), QStringLiteral("m1"));
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toString(), error);
    QCOMPARE(expired.count(), 0);
}

void TestAssistantServer::emptyIdsSendNothing()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    AssistantManager manager(env.account.get());
    QSignalSpy failed(&manager, &AssistantManager::error);
    env.server.clearRequests();
    manager.trashEmail(QStringLiteral("a@x.com"), QString());
    manager.trashEmail(QString(), QStringLiteral("m1"));
    manager.markEmailRead(QStringLiteral("a@x.com"), QString());
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Failed to delete email."));
    QTest::qWait(200);
    QVERIFY(env.server.requests().isEmpty());
}

void TestAssistantServer::markReadEmptyTokenLogsNoBody()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    // A token under a key we do not read must not reach the log.
    env.server.route("POST", "/api/assistant/token",
                     HttpReply::json(R"({"token":"gtok-secret-other"})"));
    AssistantManager manager(env.account.get());
    QSignalSpy read(&manager, &AssistantManager::emailMarkedRead);
    AssistantFixture::logLines().clear();
    manager.markEmailRead(QStringLiteral("a@x.com"), QStringLiteral("m1"));
    QVERIFY(QTest::qWaitFor(
        [] {
            for (const QString &line : std::as_const(AssistantFixture::logLines()))
                if (line.contains(QLatin1String("got empty access token")))
                    return line.contains(QLatin1String("token"));
            return false;
        },
        5000));
    env.server.route("POST", "/api/assistant/token",
                     HttpReply::json(R"({"x":"gtok-secret-y"})", 500));
    manager.markEmailRead(QStringLiteral("a@x.com"), QStringLiteral("m1"));
    QVERIFY(QTest::qWaitFor(
        [] {
            for (const QString &line : std::as_const(AssistantFixture::logLines()))
                if (line.startsWith(QLatin1String("[Assistant] token response: HTTP 500")))
                    return true;
            return false;
        },
        5000));
    QVERIFY(!AssistantFixture::logShowsSecret());
    QCOMPARE(read.count(), 0);
    QVERIFY(env.requestsStarting(GmailPrefix).isEmpty());
}

void TestAssistantServer::starTogglesWhileInFlightEndOnTheLocalState()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    writeDigest(env.home);
    HttpReply slow = HttpReply::json("{}");
    slow.delayMs = 400;
    env.server.route("POST", GmailPrefix + "/messages/*", slow);
    AssistantManager manager(env.account.get());
    QSignalSpy star(&manager, &AssistantManager::starChanged);
    const QString id = QStringLiteral("m/1");

    manager.toggleStar(id); // on: sent
    QVERIFY(QTest::qWaitFor([&] { return env.requestsStarting(GmailPrefix).size() == 1; }, 5000));
    manager.toggleStar(id); // off
    manager.toggleStar(id); // on
    manager.toggleStar(id); // off: the final state
    QCOMPARE(star.count(), 4);
    QVERIFY(!manager.isStarred(id));
    QVERIFY(QTest::qWaitFor([&] { return env.requestsStarting(GmailPrefix).size() == 2; }, 5000));
    QTest::qWait(800);
    const QList<HttpRequest> sent = env.requestsStarting(GmailPrefix);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).body, QByteArray(R"({"addLabelIds":["STARRED"]})"));
    QCOMPARE(sent.at(1).body, QByteArray(R"({"removeLabelIds":["STARRED"]})"));
}

void TestAssistantServer::starOutsideDigestIsLocal()
{
    AssistantFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    AssistantManager manager(env.account.get());
    QSignalSpy star(&manager, &AssistantManager::starChanged);
    env.server.clearRequests();
    manager.toggleStar(QStringLiteral("elsewhere"));
    QCOMPARE(star.count(), 1);
    QVERIFY(star.first().at(1).toBool());
    QFile file(env.home.appDataDir() + QStringLiteral("/assistant/starred.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(R"(["elsewhere"])"));
    QTest::qWait(200);
    QVERIFY(env.server.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestAssistantServer)
#include "tst_assistantserver.moc"
