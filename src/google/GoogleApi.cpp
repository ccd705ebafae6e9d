#include "google/GoogleApi.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "core/SettingsStorage.h"

namespace GoogleApi {

namespace {

const char *const TooLargeProperty = "tsvTooLarge";

QUrl resolveBase(const char *env, const QString &settingKey, const QString &fallback,
                 QString *reason)
{
    QString text = qEnvironmentVariable(env).trimmed();
    if (text.isEmpty()) {
        const SettingsStorage settings;
        text = settings.get(settingKey).toString().trimmed();
    }
    if (text.isEmpty())
        text = fallback;
    return ApiBaseUrl::validated(text, reason);
}

} // namespace

QUrl googleApiBase(QString *reason)
{
    return resolveBase(GoogleBaseEnv, QStringLiteral("googleApiBaseUrl"),
                       QStringLiteral("https://www.googleapis.com"), reason);
}

QUrl peopleApiBase(QString *reason)
{
    return resolveBase(PeopleBaseEnv, QStringLiteral("peopleApiBaseUrl"),
                       QStringLiteral("https://people.googleapis.com"), reason);
}

QUrl gmailApiBase(QString *reason)
{
    return resolveBase(GmailBaseEnv, QStringLiteral("gmailApiBaseUrl"),
                       QStringLiteral("https://gmail.googleapis.com"), reason);
}

QUrl withPath(const QUrl &base, const QString &path)
{
    if (base.isEmpty())
        return QUrl();
    QUrl url = base;
    url.setPath(base.path(QUrl::FullyEncoded) + path, QUrl::TolerantMode);
    return url;
}

QString pathSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

bool isNamingSegment(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..");
}

void setQuery(QUrl &url, const QList<QPair<QString, QString>> &items)
{
    QStringList parts;
    for (const auto &item : items)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(item.first) + '=' +
                                     QUrl::toPercentEncoding(item.second));
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::TolerantMode);
}

int transferTimeoutMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(TransferTimeoutEnv, &ok);
    return ok && value > 0 ? value : TransferTimeoutMs;
}

QNetworkRequest bearerRequest(const QUrl &url, const QString &accessToken)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    return request;
}

namespace {

bool sendRefused(const QNetworkRequest &request, QObject *context, const ReplyHandler &handler)
{
    if (!request.url().isEmpty())
        return false;
    QTimer::singleShot(0, context, [handler] {
        Reply reply;
        reply.error = QNetworkReply::ProtocolInvalidOperationError;
        reply.errorText = QStringLiteral("no usable address");
        handler(reply);
    });
    return true;
}

void bound(QNetworkRequest &request)
{
    request.setTransferTimeout(transferTimeoutMs());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
}

void watch(QNetworkReply *reply, QObject *context, ReplyHandler handler, qint64 maxReplyBytes)
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxReplyBytes](qint64 received, qint64 total) {
                         if (received > maxReplyBytes || total > maxReplyBytes) {
                             reply->setProperty(TooLargeProperty, true);
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, handler, maxReplyBytes] {
        reply->deleteLater();
        Reply result;
        result.error = reply->error();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.errorText = reply->errorString();
        result.reply = reply;
        const QString tooLarge = QStringLiteral("the reply exceeds %1 bytes").arg(maxReplyBytes);
        if (reply->property(TooLargeProperty).toBool() || reply->bytesAvailable() > maxReplyBytes) {
            result.error = QNetworkReply::UnknownContentError;
            result.errorText = tooLarge;
        } else {
            // readAll moves the reply's buffer out chunk by chunk: a large body is held once.
            result.body = reply->readAll();
        }
        handler(result);
    });
}

} // namespace

void send(QNetworkAccessManager *network, QNetworkRequest request, const QByteArray &verb,
          const QByteArray &body, QObject *context, ReplyHandler handler, qint64 maxReplyBytes)
{
    if (sendRefused(request, context, handler))
        return;
    bound(request);
    QNetworkReply *reply = body.isNull() && verb != "POST" && verb != "PATCH"
                               ? network->sendCustomRequest(request, verb)
                               : network->sendCustomRequest(request, verb, body);
    watch(reply, context, std::move(handler), maxReplyBytes);
}

void sendMultipart(QNetworkAccessManager *network, QNetworkRequest request,
                   QHttpMultiPart *multiPart, QObject *context, ReplyHandler handler)
{
    if (sendRefused(request, context, handler)) {
        delete multiPart;
        return;
    }
    bound(request);
    QNetworkReply *reply = network->post(request, multiPart);
    multiPart->setParent(reply);
    watch(reply, context, std::move(handler), MaxReplyBytes);
}

void exchangeToken(QNetworkAccessManager *network, AccountManager *account, const QString &email,
                   const TokenPolicy &policy, QObject *context,
                   std::function<void(const TokenResult &)> done)
{
    const QString session = account ? account->sessionToken() : QString();
    if (policy.requireSession && session.isEmpty()) {
        QTimer::singleShot(0, context, [done] { done(TokenResult()); });
        return;
    }
    const QUrl base = account ? account->apiBaseUrl() : QUrl();
    if (base.isEmpty())
        qWarning("[Google] token request not sent: no usable API base URL");
    QNetworkRequest request(withPath(base, QStringLiteral("/api/assistant/token")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!session.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + session.toUtf8());
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("providerEmail"), email}}).toJson();
    QPointer<AccountManager> guard(account);
    send(network, request, "POST", body, context, [guard, email, policy, done](const Reply &reply) {
        TokenResult result;
        result.status = reply.status;
        if (!reply.ok()) {
            result.failed = true;
            result.errorText = reply.errorText;
            if (!policy.warningTag.isEmpty())
                qWarning("%s token error for %s : %s", qPrintable(policy.warningTag),
                         qPrintable(email), qPrintable(reply.errorText));
            if (policy.checkSessionExpiry && guard && reply.reply)
                guard->checkSessionExpired(reply.reply);
            done(result);
            return;
        }
        result.accessToken = QJsonDocument::fromJson(reply.body)
                                 .object()
                                 .value(QStringLiteral("accessToken"))
                                 .toString();
        done(result);
    });
}

} // namespace GoogleApi
