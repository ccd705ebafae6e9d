#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

#include "TestKit.h"
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "core/SettingsStorage.h"
#include "google/GoogleApi.h"

// One fake server as the product's API server and every Google host (the paths do not collide),
// an account manager without a secret store, and a log that must never show an access token.
namespace GoogleFixture {

inline QStringList &logLines()
{
    static QStringList lines;
    return lines;
}

inline void captureLog()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            logLines().append(message);
            if (previous)
                previous(type, context, message);
        });
}

// The access token the fake server hands out for an account: recognisable in a log or a file.
inline QByteArray accessTokenFor(const QByteArray &email)
{
    return "gtok-secret-" + email.toLower();
}

struct Environment
{
    Environment()
    {
        ok = server.listen();
        const QByteArray base = server.baseUrl().toString().toUtf8();
        envs.push_back(std::make_unique<TestKit::ScopedEnv>(ApiBaseUrl::EnvironmentVariable, base));
        envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::GoogleBaseEnv, base));
        envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::PeopleBaseEnv, base));
        envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::TransferTimeoutEnv,
                                                            QByteArray("1500")));
        settings = std::make_unique<SettingsStorage>();
        account = std::make_unique<AccountManager>(settings.get(), nullptr);
        routeTokens();
    }

    // Tokens by e-mail, as the product's API server would.
    void routeTokens()
    {
        server.routeHandler("POST", "/api/assistant/token", [](const TestKit::HttpRequest &r) {
            const QByteArray email =
                QJsonDocument::fromJson(r.body).object().value("providerEmail").toString().toUtf8();
            return TestKit::HttpReply::json(R"({"accessToken":")" + accessTokenFor(email) +
                                            R"("})");
        });
    }

    bool signIn()
    {
        server.route("POST", "/api/auth/verify-otp",
                     TestKit::HttpReply::json(R"({"sessionToken":"sess-1","isNew":false,)"
                                              R"("account":{"email":"me@example.com"}})"));
        QSignalSpy success(account.get(), &AccountManager::loginSuccess);
        account->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
        return success.wait(5000) && account->isLoggedIn();
    }

    QList<TestKit::HttpRequest> requestsTo(const QString &path) const
    {
        QList<TestKit::HttpRequest> found;
        for (const TestKit::HttpRequest &r : server.requests())
            if (r.path == path)
                found.append(r);
        return found;
    }

    TestKit::TempHome home;
    TestKit::FakeHttpServer server;
    std::vector<std::unique_ptr<TestKit::ScopedEnv>> envs;
    std::unique_ptr<SettingsStorage> settings;
    std::unique_ptr<AccountManager> account;
    bool ok = false;
};

} // namespace GoogleFixture
