#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class AccountManager;
class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkRequest;
class QObject;

// What the Google-side services share: where Google's APIs live, the bounded request, and the
// exchange of an account e-mail for a Google access token on the product's API server.
//
// No Google credential is kept anywhere: an access token lives only in the closure that asked for
// it and in the header of the one request it authorises, never in a file or a log line.
namespace GoogleApi {

inline constexpr const char *GoogleBaseEnv = "TSV_GOOGLE_API_BASE_URL";
inline constexpr const char *PeopleBaseEnv = "TSV_PEOPLE_API_BASE_URL";
inline constexpr const char *GmailBaseEnv = "TSV_GMAIL_API_BASE_URL";
// Shortens the transfer limit (milliseconds) for tests.
inline constexpr const char *TransferTimeoutEnv = "TSV_GOOGLE_TRANSFER_TIMEOUT_MS";

inline constexpr int TransferTimeoutMs = 30000;
inline constexpr qint64 MaxReplyBytes = 16 * 1024 * 1024;

// Each from its environment variable, else its setting, else Google's public host, then checked
// by the product base's rule (https, or http to this computer; no user info, query or fragment).
// An unusable base gives an empty URL and the reason.
QUrl googleApiBase(QString *reason = nullptr); // in front of "/calendar/v3/...", "/drive/v3"
QUrl peopleApiBase(QString *reason = nullptr); // in front of "/v1"
QUrl gmailApiBase(QString *reason = nullptr);  // in front of "/gmail/v1/users/me"

// `base` with `path` appended; `path` is taken as already encoded.
QUrl withPath(const QUrl &base, const QString &path);
// One path segment: "/", "?", "#" and "+" cannot leave it.
QString pathSegment(const QString &id);
// Whether `id` can name something inside a path at all: not empty, and not "." or "..", which
// every URL parser reads as steps (percent-encoding them does not survive QUrl).
bool isNamingSegment(const QString &id);
// Sets the query with every value fully percent-encoded (QUrlQuery leaves "+" raw, which Google
// reads as a blank).
void setQuery(QUrl &url, const QList<QPair<QString, QString>> &items);

int transferTimeoutMs();

struct Reply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0; // HTTP status, 0 when none
    QString errorText;
    QByteArray body;                // empty on an error unless the server sent one
    QNetworkReply *reply = nullptr; // the finished reply, valid only while the handler runs

    bool ok() const { return error == QNetworkReply::NoError; }
};
using ReplyHandler = std::function<void(const Reply &)>;

// Sends one bounded request (transfer limit, reply capped at `maxReplyBytes`; either counts as
// an error). The reply is released before `handler` runs, and `handler` never runs once
// `context` is gone. A request to an empty URL is not sent: `handler` gets an error on the next
// turn of the event loop.
void send(QNetworkAccessManager *network, QNetworkRequest request, const QByteArray &verb,
          const QByteArray &body, QObject *context, ReplyHandler handler,
          qint64 maxReplyBytes = MaxReplyBytes);
// The same for a POST of a multipart body, which the reply takes over (and frees with itself;
// also when the request is not sent). The multipart's boundary and content type are its own.
void sendMultipart(QNetworkAccessManager *network, QNetworkRequest request,
                   QHttpMultiPart *multiPart, QObject *context, ReplyHandler handler);

// A request carrying "Authorization: Bearer <access token>".
QNetworkRequest bearerRequest(const QUrl &url, const QString &accessToken);

struct TokenResult
{
    bool failed = false; // the exchange itself failed (network, HTTP status, refused base)
    int status = 0;
    QString errorText;
    QString accessToken; // may be empty on success: the caller's policy decides
};

// Each service's row of the failure policy. On a failed exchange the order is fixed: the warning,
// then the session-expiry check, then the caller's own report (so its receivers already see the
// user signed out).
struct TokenPolicy
{
    // Opens the warning "<tag> token error for <e-mail> : <error>"; empty writes none.
    QString warningTag;
    // Hand a failed reply to AccountManager::checkSessionExpired before the caller hears of it.
    bool checkSessionExpiry = false;
    // Send nothing while signed out; the continuation then gets an empty token at once.
    bool requireSession = false;
};

// POST <product base>/api/assistant/token {"providerEmail": email} (indented), with the session
// bearer when one is held. `done` runs once, on the next turn at the earliest.
void exchangeToken(QNetworkAccessManager *network, AccountManager *account, const QString &email,
                   const TokenPolicy &policy, QObject *context,
                   std::function<void(const TokenResult &)> done);

} // namespace GoogleApi
