#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "FakeHttpServer.h"

namespace TestKit {

struct FakeMailMessage
{
    QString id;
    QString threadId;
    QString snippet;
    QStringList labelIds;
    QJsonObject payload; // Gmail's "payload": mimeType, headers, body, parts
    // The "q" values that list the message; empty: every query does.
    QStringList queries;
};

// Gmail's mailbox API on a FakeHttpServer, below `prefix` ("/gmail/v1/users/me"): labels (list
// and create), message lists by "q" (read as Gmail does, "+" as a blank) in pages of
// "maxResults" with "pageToken", message details that honour a "fields" mask, and modify. The
// bearer token of each request picks the account's mailbox; an unknown token gets 401.
//
// Failures are injected with routes of the server itself: an exact path routed after the
// mailbox (one message's details, the list) wins over the mailbox's.
//
//     TestKit::FakeMailbox mail(server);
//     mail.account("tok-a").messages << TestKit::FakeMailbox::message("m1", {{"From", "a@b"}},
//     "Hi");
class FakeMailbox
{
public:
    struct Account
    {
        QList<FakeMailMessage> messages;
        QList<QPair<QString, QString>> labels; // id, name; system labels first
        // Every modify request, in order: the message id and the label ids it added.
        QList<QPair<QString, QStringList>> modifies;
    };

    explicit FakeMailbox(FakeHttpServer &server,
                         const QString &prefix = QStringLiteral("/gmail/v1/users/me"));

    Account &account(const QByteArray &accessToken);
    FakeMailMessage *find(const QByteArray &accessToken, const QString &id);

    // A multipart/alternative message: the headers on the payload, a text/plain part with
    // `plainText` (when not empty) after a text/html part.
    static FakeMailMessage message(const QString &id, const QList<QPair<QString, QString>> &headers,
                                   const QString &plainText);
    static QJsonArray headers(const QList<QPair<QString, QString>> &pairs);
    // A part whose body holds `content` base64url-encoded without padding, as Gmail sends it.
    static QJsonObject part(const QString &mimeType, const QByteArray &content);
    static QString base64Url(const QByteArray &bytes);
    // Google's partial response: "a,b(c,d(e))" keeps a, and of b only c and d's e.
    static QJsonObject applyFields(const QJsonObject &object, const QString &fields);
    // A query value read as Gmail reads it: "+" is a blank, then percent-decoding.
    static QString formValue(const QByteArray &rawTarget, const QString &name);

private:
    HttpReply labels(const HttpRequest &request);
    HttpReply createLabel(const HttpRequest &request);
    HttpReply list(const HttpRequest &request);
    HttpReply messageRoute(const HttpRequest &request);
    Account *accountOf(const HttpRequest &request);

    QString m_prefix;
    QHash<QByteArray, Account> m_accounts;
    int m_nextLabel = 1;
};

} // namespace TestKit
