#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

#include "FakeMailbox.h"
#include "StandIn.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "core/SettingsStorage.h"
#include "google/GoogleApi.h"

// One fake server as the product's API server and Gmail, a fake mailbox per account on it, an
// account manager without a secret store, the stand-in claude on PATH when asked for, and a log
// that must never show a token.
namespace SearchFixture {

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

inline bool logHas(const QString &text)
{
    for (const QString &line : std::as_const(logLines()))
        if (line.contains(text))
            return true;
    return false;
}

// The access token the fake server hands out for an account: recognisable in a log.
inline QByteArray accessTokenFor(const QString &email)
{
    return "gtok-secret-" + email.toLower().toUtf8();
}

struct Environment
{
    Environment()
    {
        ok = server.listen();
        const QByteArray base = server.baseUrl().toString().toUtf8();
        envs.push_back(std::make_unique<TestKit::ScopedEnv>(ApiBaseUrl::EnvironmentVariable, base));
        envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::GmailBaseEnv, base));
        envs.push_back(std::make_unique<TestKit::ScopedEnv>(GoogleApi::TransferTimeoutEnv,
                                                            QByteArray("1500")));
        envs.push_back(std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH")));
        TestKit::StandIn::prependToPath(binDir());
        settings = std::make_unique<SettingsStorage>();
        account = std::make_unique<AccountManager>(settings.get(), nullptr);
        server.routeHandler("POST", "/api/assistant/token", [](const TestKit::HttpRequest &r) {
            const QString email =
                QJsonDocument::fromJson(r.body).object().value("providerEmail").toString();
            return TestKit::HttpReply::json(R"({"accessToken":")" + accessTokenFor(email) +
                                            R"("})");
        });
    }

    QString binDir() const { return home.filePath(QStringLiteral("bin")); }

    TestKit::StandIn &installClaude()
    {
        if (!claude)
            claude = std::make_unique<TestKit::StandIn>(binDir(), QStringLiteral("claude"));
        return *claude;
    }

    // An executable "claude" that the system cannot start (its interpreter does not exist).
    void installBrokenClaude()
    {
        claude.reset();
        TestKit::writeUnstartable(binDir() + QStringLiteral("/claude"));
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

    TestKit::FakeMailbox::Account &mailboxOf(const QString &email)
    {
        return mail.account(accessTokenFor(email));
    }

    QList<TestKit::HttpRequest> requestsTo(const QString &path) const
    {
        QList<TestKit::HttpRequest> found;
        for (const TestKit::HttpRequest &r : server.requests())
            if (r.path == path)
                found.append(r);
        return found;
    }

    QList<TestKit::HttpRequest> requestsStartingWith(const QString &path) const
    {
        QList<TestKit::HttpRequest> found;
        for (const TestKit::HttpRequest &r : server.requests())
            if (r.path.startsWith(path))
                found.append(r);
        return found;
    }

    TestKit::TempHome home;
    TestKit::FakeHttpServer server;
    TestKit::FakeMailbox mail{server};
    std::vector<std::unique_ptr<TestKit::ScopedEnv>> envs;
    std::unique_ptr<SettingsStorage> settings;
    std::unique_ptr<AccountManager> account;
    std::unique_ptr<TestKit::StandIn> claude;
    bool ok = false;
};

} // namespace SearchFixture
