#include "account/AccountManager.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <memory>

#include "AccountTestKit.h"
#include "TestKit.h"
#include "core/ApiBaseUrl.h"
#include "core/HeldSecrets.h"
#include "core/SettingsStorage.h"
#include "platform/SecretStore.h"

using TestKit::HttpReply;
Q_DECLARE_METATYPE(TestKit::HttpReply)

namespace {
const QByteArray Token = "tok-4f1e9c2b-secret";

QByteArray verifiedBody(const QByteArray &token = Token, const QByteArray &email = "me@example.com",
                        const QByteArray &extra = {})
{
    return R"({"sessionToken":")" + token + R"(","isNew":false,)" + extra +
           R"("account":{"email":")" + email + R"(","profiles":[]}})";
}
} // namespace

// The account session against a real HTTP server on 127.0.0.1 and a Secret Service on a
// private bus: what goes over the wire, what each reply turns into, and where the token lives.
class TestAccountManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void baseUrl_data();
    void baseUrl();
    void unusableBaseUrlSendsNothing();

    void replies_data();
    void replies();

    void oversizedReplyFails();
    void redirectToAnotherOriginFails();
    void requestBodies();
    void verifyCarriesTheHashOnlyWhenHeld();
    void syncSendsPendingSectionsOnce();
    void syncWhileSignedOutSendsNothing();

    void sessionExpiry();
    void staleReplyIsDropped();

    void tokenLivesInTheSecretService();
    void tokenWithoutAnAccountIsRemoved();
    void legacyTokenIsTakenOver();

private:
    std::unique_ptr<AccountManager> makeManager();
    bool signIn(AccountManager &manager);
    QNetworkReply *authorizedCall(const QByteArray &authorization);
    bool fileUnderHomeContains(const QByteArray &needle) const;

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<TestKit::ScopedEnv> m_api;
    std::unique_ptr<SettingsStorage> m_settings;
    std::unique_ptr<SecretStore> m_secrets;
    QNetworkAccessManager m_network;
};

void TestAccountManager::initTestCase()
{
    QString error;
    QVERIFY2(m_secretBus.start(&error), qPrintable(error));
}

void TestAccountManager::cleanupTestCase()
{
    m_secretBus.stop();
}

void TestAccountManager::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    m_api = AccountTest::pointApiAt(*m_server);
    m_settings = std::make_unique<SettingsStorage>();
    m_secrets = std::make_unique<SecretStore>();
    m_secrets->setTimeout(5000);
}

void TestAccountManager::cleanup()
{
    // Leaves the fake service empty for the next test.
    QVERIFY(AccountTest::removeToken(*m_secrets, this, 6000));
    m_secrets.reset();
    m_settings.reset();
    m_api.reset();
    m_server.reset();
    m_home.reset();
}

std::unique_ptr<AccountManager> TestAccountManager::makeManager()
{
    auto manager = std::make_unique<AccountManager>(m_settings.get(), m_secrets.get());
    manager->setTransferTimeout(1500);
    if (!QTest::qWaitFor([&] { return manager->isSessionLoaded(); }, 6000))
        QTest::qFail("the session was not loaded", __FILE__, __LINE__);
    return manager;
}

bool TestAccountManager::signIn(AccountManager &manager)
{
    return AccountTest::verifyOtp(manager, *m_server, verifiedBody()) && manager.isLoggedIn();
}

QNetworkReply *TestAccountManager::authorizedCall(const QByteArray &authorization)
{
    QNetworkRequest request(m_server->url(QStringLiteral("/api/other")));
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = m_network.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(5000);
    return reply;
}

bool TestAccountManager::fileUnderHomeContains(const QByteArray &needle) const
{
    QDirIterator it(m_home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (TestKit::readFile(it.next()).contains(needle))
            return true;
    return false;
}

void TestAccountManager::baseUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("https") << "https://api.example.com"
                           << "https://api.example.com";
    QTest::newRow("https trailing slash") << "https://api.example.com/v1/"
                                          << "https://api.example.com/v1";
    QTest::newRow("http loopback") << "http://127.0.0.1:8080"
                                   << "http://127.0.0.1:8080";
    QTest::newRow("http ::1") << "http://[::1]:81"
                              << "http://[::1]:81";
    QTest::newRow("http localhost") << "http://localhost:9"
                                    << "http://localhost:9";
    QTest::newRow("http elsewhere") << "http://api.example.com"
                                    << "";
    QTest::newRow("http lookalike") << "http://127.0.0.1.example.com"
                                    << "";
    QTest::newRow("user info") << "https://me:pw@api.example.com"
                               << "";
    QTest::newRow("query") << "https://api.example.com/?x=1"
                           << "";
    QTest::newRow("fragment") << "https://api.example.com/#x"
                              << "";
    QTest::newRow("ftp") << "ftp://api.example.com"
                         << "";
    QTest::newRow("no host") << "https://"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestAccountManager::baseUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString reason;
    const QUrl url = ApiBaseUrl::validated(text, &reason);
    QCOMPARE(url.toString(), expected);
    QCOMPARE(reason.isEmpty(), !expected.isEmpty());
    QVERIFY(!reason.contains(QLatin1String("pw")));
}

void TestAccountManager::unusableBaseUrlSendsNothing()
{
    // The environment wins over the setting; without it the setting is read.
    m_settings->set(ApiBaseUrl::SettingsKey, m_server->baseUrl().toString());
    {
        TestKit::ScopedEnv none(ApiBaseUrl::EnvironmentVariable, std::nullopt);
        QCOMPARE(makeManager()->apiBaseUrl(), m_server->baseUrl());
    }
    TestKit::ScopedEnv plain(ApiBaseUrl::EnvironmentVariable, QByteArray("http://example.com"));
    auto manager = makeManager();
    QVERIFY(manager->apiBaseUrl().isEmpty());
    QSignalSpy failed(manager.get(), &AccountManager::otpFailed);
    QSignalSpy loginFailed(manager.get(), &AccountManager::loginFailed);
    manager->requestOtp(QStringLiteral("me@example.com"));
    manager->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
    QVERIFY(loginFailed.wait(2000));
    QCOMPARE(failed.value(0).value(0).toString(),
             QStringLiteral("Could not send verification code. Check your connection."));
    QCOMPARE(loginFailed.value(0).value(0).toString(),
             QStringLiteral("Verification failed. Check your connection."));
    QVERIFY(m_server->requests().isEmpty());
}

void TestAccountManager::replies_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<HttpReply>("reply");
    QTest::addColumn<QString>("failure"); // empty: success

    const HttpReply ok = HttpReply::json("{}");
    HttpReply dropped;
    dropped.drop = true;
    HttpReply hung;
    hung.hang = true;

    QTest::newRow("otp sent") << "request" << ok << "";
    QTest::newRow("otp 429") << "request" << HttpReply::json("{}", 429)
                             << "Please wait before requesting another code.";
    QTest::newRow("otp 500") << "request" << HttpReply::json("{}", 500)
                             << "Could not send verification code. Check your connection.";
    QTest::newRow("otp dropped") << "request" << dropped
                                 << "Could not send verification code. Check your connection.";
    QTest::newRow("otp hung") << "request" << hung
                              << "Could not send verification code. Check your connection.";

    QTest::newRow("verified") << "verify" << HttpReply::json(verifiedBody()) << "";
    QTest::newRow("verify 410") << "verify" << HttpReply::json("{}", 410)
                                << "Code expired. Please request a new one.";
    QTest::newRow("verify 401") << "verify" << HttpReply::json("{}", 401)
                                << "Incorrect code. Please try again.";
    QTest::newRow("verify 500") << "verify" << HttpReply::json("{}", 500)
                                << "Verification failed. Check your connection.";
    QTest::newRow("verify garbage") << "verify" << HttpReply::text("<html>ok</html>")
                                    << "Verification failed. Check your connection.";
    QTest::newRow("verify no token") << "verify" << HttpReply::json(verifiedBody(""))
                                     << "Verification failed. Check your connection.";
    QTest::newRow("verify token not text")
        << "verify" << HttpReply::json(R"({"sessionToken":7,"account":{"email":"me@example.com"}})")
        << "Verification failed. Check your connection.";
    QTest::newRow("verify no e-mail") << "verify" << HttpReply::json(verifiedBody(Token, ""))
                                      << "Verification failed. Check your connection.";
    QTest::newRow("verify dropped")
        << "verify" << dropped << "Verification failed. Check your connection.";
    QTest::newRow("verify hung") << "verify" << hung
                                 << "Verification failed. Check your connection.";
}

void TestAccountManager::replies()
{
    QFETCH(QString, call);
    QFETCH(HttpReply, reply);
    QFETCH(QString, failure);

    auto manager = makeManager();
    const bool verify = call == QLatin1String("verify");
    m_server->route("POST", verify ? "/api/auth/verify-otp" : "/api/auth/request-otp", reply);
    QSignalSpy sent(manager.get(), &AccountManager::otpSent);
    QSignalSpy otpFailed(manager.get(), &AccountManager::otpFailed);
    QSignalSpy success(manager.get(), &AccountManager::loginSuccess);
    QSignalSpy loginFailed(manager.get(), &AccountManager::loginFailed);
    const QByteArray settingsBefore = TestKit::readFile(m_settings->filePath());

    if (verify)
        manager->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
    else
        manager->requestOtp(QStringLiteral("me@example.com"));
    QVERIFY(QTest::qWaitFor(
        [&] { return sent.size() + otpFailed.size() + success.size() + loginFailed.size(); },
        8000));
    QTest::qWait(50);
    QCOMPARE(sent.size() + otpFailed.size() + success.size() + loginFailed.size(), 1);

    if (failure.isEmpty()) {
        QCOMPARE(verify ? success.size() : sent.size(), 1);
        if (verify) {
            QVERIFY(manager->isLoggedIn());
            QCOMPARE(success.first().value(2).toJsonObject().value("syncDirection").toString(),
                     QStringLiteral("pull"));
        }
        return;
    }
    QSignalSpy &spy = verify ? loginFailed : otpFailed;
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().value(0).toString(), failure);
    // Nothing was stored for a failed sign-in.
    QVERIFY(!manager->isLoggedIn());
    QVERIFY(manager->sessionToken().isEmpty());
    QCOMPARE(TestKit::readFile(m_settings->filePath()), settingsBefore);
    QVERIFY(m_secretBus.service().items().isEmpty());
}

void TestAccountManager::oversizedReplyFails()
{
    // Valid JSON that would sign in, padded past the cap with blanks.
    QByteArray body = verifiedBody();
    body.append(QByteArray(AccountManager::MaxReplyBytes, ' '));
    m_server->route("POST", "/api/auth/verify-otp", HttpReply::json(body));
    auto manager = makeManager();
    manager->setTransferTimeout(20000);
    QSignalSpy failed(manager.get(), &AccountManager::loginFailed);
    manager->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
    QVERIFY(failed.wait(20000));
    QCOMPARE(failed.first().value(0).toString(),
             QStringLiteral("Verification failed. Check your connection."));
    QVERIFY(!manager->isLoggedIn());
}

void TestAccountManager::redirectToAnotherOriginFails()
{
    TestKit::FakeHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    elsewhere.route("POST", "/api/auth/verify-otp", HttpReply::json(verifiedBody()));
    m_server->route("POST", "/api/auth/verify-otp",
                    HttpReply::json("", 307).withHeader(
                        "Location", elsewhere.url("/api/auth/verify-otp").toEncoded()));
    auto manager = makeManager();
    QSignalSpy failed(manager.get(), &AccountManager::loginFailed);
    manager->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
    QVERIFY(failed.wait(5000));
    QVERIFY(elsewhere.requests().isEmpty());
    QVERIFY(!manager->isLoggedIn());
}

void TestAccountManager::requestBodies()
{
    auto manager = makeManager();
    m_server->route("POST", "/api/auth/request-otp", HttpReply::json("{}"));
    manager->requestOtp(QStringLiteral("me@example.com"));
    QVERIFY(m_server->waitForRequests(1));
    const TestKit::HttpRequest request = m_server->requests().first();
    QCOMPARE(request.body, QJsonDocument(QJsonObject{{"email", "me@example.com"}}).toJson());
    QVERIFY(request.body.contains('\n')); // indented
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    QVERIFY(request.header("authorization").isEmpty());

    // Signed in, request-otp and verify-otp still carry no bearer header.
    QVERIFY(signIn(*manager));
    m_server->clearRequests();
    manager->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("654321"));
    QVERIFY(m_server->waitForRequests(1));
    QVERIFY(m_server->requests().first().header("authorization").isEmpty());
}

void TestAccountManager::verifyCarriesTheHashOnlyWhenHeld()
{
    auto manager = makeManager();
    m_server->route("POST", "/api/auth/verify-otp", HttpReply::json("{}", 401));
    manager->setSyncHash(QString(), QStringLiteral("2026-01-01T00:00:00Z"));
    manager->verifyOtp(QStringLiteral("a@b.co"), QStringLiteral("111111"));
    QVERIFY(m_server->waitForRequests(1));
    QCOMPARE(QJsonDocument::fromJson(m_server->requests().last().body).object(),
             (QJsonObject{{"email", "a@b.co"}, {"code", "111111"}}));

    m_server->clearRequests();
    manager->setSyncHash(QStringLiteral("abc"), QString());
    manager->verifyOtp(QStringLiteral("a@b.co"), QStringLiteral("111111"));
    QVERIFY(m_server->waitForRequests(1));
    QCOMPARE(
        QJsonDocument::fromJson(m_server->requests().last().body).object(),
        (QJsonObject{
            {"email", "a@b.co"}, {"code", "111111"}, {"syncHash", "abc"}, {"syncModifiedAt", ""}}));
}

void TestAccountManager::syncSendsPendingSectionsOnce()
{
    auto manager = makeManager();
    QVERIFY(signIn(*manager));
    m_server->route("POST", "/api/auth/sync", HttpReply::json(R"({"account":{"syncHash":"h1"}})"));
    QSignalSpy completed(manager.get(), &AccountManager::syncCompleted);
    m_server->clearRequests();

    const QJsonObject bookmarks{{"p1", QJsonObject{{"roots", QJsonObject()}}}};
    manager->setBookmarksForSync(bookmarks);
    manager->setAppsForSync(QJsonObject()); // empty: nothing pending under "apps"
    QVERIFY(manager->syncWithServer());
    QVERIFY(manager->syncWithServer());
    QVERIFY(m_server->waitForRequests(2));
    const QList<TestKit::HttpRequest> requests = m_server->requests();
    QCOMPARE(QJsonDocument::fromJson(requests.at(0).body).object(),
             (QJsonObject{{"email", "me@example.com"}, {"bookmarks", bookmarks}}));
    QCOMPARE(QJsonDocument::fromJson(requests.at(1).body).object(),
             (QJsonObject{{"email", "me@example.com"}}));
    QCOMPARE(requests.at(0).header("authorization"), "Bearer " + Token);
    QVERIFY(QTest::qWaitFor([&] { return completed.size() == 2; }, 5000));
    QCOMPARE(completed.first().value(0).toJsonObject().value("syncHash").toString(),
             QStringLiteral("h1"));
}

void TestAccountManager::syncWhileSignedOutSendsNothing()
{
    auto manager = makeManager();
    manager->setProfilesForSync(QJsonArray{QJsonObject{{"name", "Work"}}});
    QVERIFY(!manager->syncWithServer());
    QTest::qWait(100);
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(!manager->pendingSection(QStringLiteral("profiles")).toArray().isEmpty());
}

void TestAccountManager::sessionExpiry()
{
    auto manager = makeManager();
    m_server->route("GET", "/api/other", HttpReply::json("{}", 401));
    QSignalSpy expired(manager.get(), &AccountManager::sessionExpired);

    // Not a 401, no token, another session's token: nobody is signed out.
    QVERIFY(signIn(*manager));
    m_server->route("GET", "/api/ok", HttpReply::json("{}", 500));
    {
        QNetworkReply *reply = m_network.get(QNetworkRequest(m_server->url("/api/ok")));
        QSignalSpy(reply, &QNetworkReply::finished).wait(5000);
        QVERIFY(!manager->checkSessionExpired(reply));
        reply->deleteLater();
    }
    for (const QByteArray &header : {QByteArray(), QByteArray("Bearer old-token")}) {
        QNetworkReply *reply = authorizedCall(header);
        QVERIFY(manager->checkSessionExpired(reply));
        reply->deleteLater();
    }
    QCOMPARE(expired.size(), 0);
    QVERIFY(manager->isLoggedIn());

    // Two failures of the current session together sign out once.
    QNetworkReply *first = authorizedCall("Bearer " + Token);
    QNetworkReply *second = authorizedCall("Bearer " + Token);
    QVERIFY(manager->checkSessionExpired(first));
    QVERIFY(manager->checkSessionExpired(second));
    QCOMPARE(expired.size(), 1);
    QVERIFY(!manager->isLoggedIn());
    QCOMPARE(m_settings->get("account_email").toString(), QString());

    // A new sign-in in the same run is signed out again by its own 401.
    QVERIFY(signIn(*manager));
    QNetworkReply *third = authorizedCall("Bearer " + Token);
    QVERIFY(manager->checkSessionExpired(third));
    QCOMPARE(expired.size(), 2);
    for (QNetworkReply *reply : {first, second, third})
        reply->deleteLater();
}

void TestAccountManager::staleReplyIsDropped()
{
    auto manager = makeManager();
    QVERIFY(signIn(*manager));
    HttpReply late = HttpReply::json(R"({"account":{"syncHash":"late"}})");
    late.delayMs = 400;
    m_server->route("POST", "/api/auth/sync", late);
    QSignalSpy completed(manager.get(), &AccountManager::syncCompleted);
    QVERIFY(manager->syncWithServer());
    QVERIFY(m_server->waitForRequests(2));
    manager->logout();
    QVERIFY(!completed.wait(1200));

    // A new sign-in does not take the previous session's reply either.
    QVERIFY(manager->syncWithServer() == nullptr);
    QVERIFY(signIn(*manager));
    QVERIFY(manager->syncWithServer());
    QVERIFY(signIn(*manager));
    QVERIFY(!completed.wait(1200));
}

void TestAccountManager::tokenLivesInTheSecretService()
{
    {
        auto manager = makeManager();
        QVERIFY(signIn(*manager));
        QVERIFY(QTest::qWaitFor([&] { return m_secretBus.service().items().size() == 1; }, 5000));
        QCOMPARE(m_secretBus.service().items().first().secret, Token);
        QCOMPARE(m_settings->get("account_email").toString(), QStringLiteral("me@example.com"));
        QVERIFY(!fileUnderHomeContains(Token));
        // A server or peer that quotes the token has it masked before any log or request.
        QCOMPARE(HeldSecrets::scrubbed("bad " + QString::fromUtf8(Token)),
                 QStringLiteral("bad [redacted]"));
    }

    // The next start is signed in once the store answers, and says so.
    SettingsStorage settings;
    SecretStore secrets;
    AccountManager restarted(&settings, &secrets);
    QSignalSpy restored(&restarted, &AccountManager::sessionRestored);
    QCOMPARE(restarted.accountEmail(), QStringLiteral("me@example.com"));
    QVERIFY(!restarted.isLoggedIn());
    QVERIFY(restored.wait(5000));
    QVERIFY(restarted.isLoggedIn());
    QCOMPARE(restarted.sessionToken(), QString::fromUtf8(Token));
    QCOMPARE(HeldSecrets::scrubbed(QString::fromUtf8(Token)), QStringLiteral("[redacted]"));

    restarted.logout();
    QVERIFY(QTest::qWaitFor([&] { return m_secretBus.service().items().isEmpty(); }, 5000));
    QCOMPARE(settings.get("account_email").toString(), QString());
    QCOMPARE(HeldSecrets::scrubbed(QString::fromUtf8(Token)), QString::fromUtf8(Token));
}

void TestAccountManager::tokenWithoutAnAccountIsRemoved()
{
    // A sign-out whose removal was lost when the program ended: the e-mail is gone, the token not.
    bool written = false;
    m_secrets->write(AccountManager::TokenKey, QString::fromUtf8(Token), this,
                     [&](bool persisted) { written = persisted; });
    QVERIFY(QTest::qWaitFor([&] { return written; }, 5000));
    auto manager = makeManager();
    QVERIFY(!manager->isLoggedIn());
    QVERIFY(QTest::qWaitFor([&] { return m_secretBus.service().items().isEmpty(); }, 5000));
}

void TestAccountManager::legacyTokenIsTakenOver()
{
    m_settings->set("account_email", QStringLiteral("me@example.com"));
    m_settings->set("session_token", QString::fromUtf8(Token));
    auto manager = std::make_unique<AccountManager>(m_settings.get(), m_secrets.get());
    QSignalSpy restored(manager.get(), &AccountManager::sessionRestored);
    QVERIFY(restored.wait(5000));
    QVERIFY(manager->isLoggedIn());
    QCOMPARE(m_settings->get("session_token").toString(), QString());
    QVERIFY(QTest::qWaitFor([&] { return m_secretBus.service().items().size() == 1; }, 5000));
    QCOMPARE(m_secretBus.service().items().first().secret, Token);
    QVERIFY(!fileUnderHomeContains(Token));
}

TSV_TEST_GUILESS_MAIN(TestAccountManager)
#include "tst_accountmanager.moc"
