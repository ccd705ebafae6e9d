#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

#include "FakeHttpServer.h"
#include "StandIn.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "core/ApiBaseUrl.h"
#include "core/SettingsStorage.h"
#include "google/GoogleApi.h"

// One fake server as the product's API server and Gmail (the paths do not collide), the stand-in
// claude first on PATH, an account manager without a secret store, and a log that must never show
// an access or session token.
namespace AssistantFixture {

inline const QString GmailPrefix = QStringLiteral("/gmail/v1/users/me");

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
            if (previous && type != QtDebugMsg)
                previous(type, context, message);
        });
}

inline bool logShowsSecret()
{
    for (const QString &line : std::as_const(logLines()))
        if (line.contains(QLatin1String("gtok-secret")) || line.contains(QLatin1String("sess-1")))
            return true;
    return false;
}

inline QByteArray accessTokenFor(const QByteArray &email)
{
    return "gtok-secret-" + email;
}

// One message as Gmail's full format returns it (trimmed by the fields mask).
struct Mail
{
    QByteArray id;
    QByteArray threadId;
    QString from;
    QString subject;
    QString snippet;
    bool unread = true;
    QByteArray extra = {}; // raw members appended to the payload object (",\"parts\":[...]")
    int delayMs = 0;       // the detail reply comes this much later
};

inline QByteArray detailJson(const Mail &mail)
{
    QJsonArray headers{QJsonObject{{"name", "From"}, {"value", mail.from}},
                       QJsonObject{{"name", "To"}, {"value", "me@x.com"}},
                       QJsonObject{{"name", "Subject"}, {"value", mail.subject}},
                       QJsonObject{{"name", "Date"}, {"value", "Mon, 1 Jan 2024 10:00:00 +0000"}}};
    QJsonObject object{
        {"id", QString::fromUtf8(mail.id)},
        {"threadId", QString::fromUtf8(mail.threadId)},
        {"snippet", mail.snippet},
        {"labelIds", mail.unread ? QJsonArray{"INBOX", "UNREAD"} : QJsonArray{"INBOX"}}};
    QByteArray payload =
        QJsonDocument(QJsonObject{{"headers", headers}}).toJson(QJsonDocument::Compact);
    payload.chop(1);
    payload += mail.extra + "}";
    QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    body.chop(1);
    return body + R"(,"payload":)" + payload + "}";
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
                                                            QByteArray("2000")));
        envs.push_back(std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH")));
        claude = std::make_unique<TestKit::StandIn>(home.filePath(QStringLiteral("bin")),
                                                    QStringLiteral("claude"));
        TestKit::StandIn::prependToPath(home.filePath(QStringLiteral("bin")));
        ok = ok && claude->isValid();
        settings = std::make_unique<SettingsStorage>();
        account = std::make_unique<AccountManager>(settings.get(), nullptr);
        server.routeHandler("POST", "/api/assistant/token", [](const TestKit::HttpRequest &r) {
            const QByteArray email =
                QJsonDocument::fromJson(r.body).object().value("providerEmail").toString().toUtf8();
            return TestKit::HttpReply::json(R"({"accessToken":")" + accessTokenFor(email) +
                                            R"("})");
        });
        server.route("GET", "/api/assistant/sender-preferences",
                     TestKit::HttpReply::json(R"({"preferences":[]})"));
        // A home that has stored its digests before: the rebuild of lost ones, which the first
        // connections start otherwise, has tests of its own.
        ok = ok && TestKit::writeFile(digestsPath(), "[]");
    }

    QString digestsPath() const
    {
        return home.appDataDir() + QStringLiteral("/assistant/digests.json");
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

    // The manager once the list holds `emails` as Google connections.
    std::unique_ptr<AssistantManager> connectedManager(const QStringList &emails)
    {
        QJsonArray list;
        for (const QString &email : emails)
            list.append(QJsonObject{{"provider", "google"},
                                    {"providerEmail", email},
                                    {"profileId", "p1"},
                                    {"hasDrive", false}});
        server.route(
            "GET", "/api/assistant/connections",
            TestKit::HttpReply::json(QJsonDocument(QJsonObject{{"connections", list}}).toJson()));
        auto manager = std::make_unique<AssistantManager>(account.get());
        QSignalSpy changed(manager.get(), &AssistantManager::connectionsChanged);
        manager->fetchConnections();
        if (!emails.isEmpty() && !changed.wait(5000))
            return nullptr;
        return manager;
    }

    // Gmail of every account lists `mails` and answers each detail from them.
    void routeInbox(const QList<Mail> &mails)
    {
        QJsonArray listed;
        for (const Mail &mail : mails)
            listed.append(QJsonObject{{"id", QString::fromUtf8(mail.id)},
                                      {"threadId", QString::fromUtf8(mail.threadId)}});
        server.route(
            "GET", GmailPrefix + "/messages",
            TestKit::HttpReply::json(QJsonDocument(QJsonObject{{"messages", listed}}).toJson()));
        server.routeHandler(
            "GET", GmailPrefix + "/messages/*", [mails](const TestKit::HttpRequest &r) {
                for (const Mail &mail : mails)
                    if (r.path.endsWith(QLatin1Char('/') + QString::fromUtf8(mail.id))) {
                        TestKit::HttpReply reply = TestKit::HttpReply::json(detailJson(mail));
                        reply.delayMs = mail.delayMs;
                        return reply;
                    }
                return TestKit::HttpReply::json("{}", 404);
            });
    }

    // Gmail already holds the three priority labels.
    void routeLabels()
    {
        server.route("GET", GmailPrefix + "/labels",
                     TestKit::HttpReply::json(R"({"labels":[{"id":"L1","name":"Tessaravine/High"},)"
                                              R"({"id":"L2","name":"Tessaravine/Low"},)"
                                              R"({"id":"L3","name":"Tessaravine/Medium"}]})"));
    }

    QList<TestKit::HttpRequest> requestsTo(const QString &path, const QByteArray &method = {}) const
    {
        QList<TestKit::HttpRequest> found;
        for (const TestKit::HttpRequest &r : server.requests())
            if (r.path == path && (method.isEmpty() || r.method == method))
                found.append(r);
        return found;
    }

    QList<TestKit::HttpRequest> requestsStarting(const QString &prefix) const
    {
        QList<TestKit::HttpRequest> found;
        for (const TestKit::HttpRequest &r : server.requests())
            if (r.path.startsWith(prefix))
                found.append(r);
        return found;
    }

    TestKit::TempHome home;
    TestKit::FakeHttpServer server;
    std::vector<std::unique_ptr<TestKit::ScopedEnv>> envs;
    std::unique_ptr<TestKit::StandIn> claude;
    std::unique_ptr<SettingsStorage> settings;
    std::unique_ptr<AccountManager> account;
    bool ok = false;
};

} // namespace AssistantFixture

Q_DECLARE_METATYPE(TestKit::HttpReply)
