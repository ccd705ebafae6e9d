#include "account/AccountManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "core/ApiBaseUrl.h"
#include "core/HeldSecrets.h"
#include "core/SettingsStorage.h"
#include "platform/SecretStore.h"

namespace {

const char *const Tag = "[AccountManager]";
const char *const RequestTypeProperty = "requestType";
const char *const SessionProperty = "accountSession";
const char *const TooLargeProperty = "replyTooLarge";
const QString EmailKey = QStringLiteral("account_email");
const QString LegacyTokenKey = QStringLiteral("session_token");
const QString RequestOtp = QStringLiteral("requestOtp");
const QString VerifyOtp = QStringLiteral("verifyOtp");
const QString Sync = QStringLiteral("sync");
// Under this name texts from servers and peers are cleansed of the token.
const QString SecretName = QStringLiteral("session token");

bool isEmptySection(const QJsonValue &value)
{
    if (value.isArray())
        return value.toArray().isEmpty();
    if (value.isObject())
        return value.toObject().isEmpty();
    return true;
}

} // namespace

const QString AccountManager::TokenKey = QStringLiteral("account_session_token");

AccountManager::AccountManager(SettingsStorage *settings, SecretStore *secrets, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_secrets(secrets)
    , m_network(new QNetworkAccessManager(this))
{
    m_baseUrl = ApiBaseUrl::resolve(m_settings, &m_baseUrlProblem);
    if (m_baseUrl.isEmpty())
        qWarning("%s %s: the account cannot reach the server", Tag, qPrintable(m_baseUrlProblem));
    // A redirect to another origin would carry the token and the code there.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    connect(m_network, &QNetworkAccessManager::finished, this, &AccountManager::onNetworkReply);
    load();
}

void AccountManager::load()
{
    m_accountEmail = m_settings->get(EmailKey).toString();
    if (!m_secrets) {
        onTokenRead(false, QString());
        return;
    }
    m_secrets->read(TokenKey, this,
                    [this](bool found, const QString &value) { onTokenRead(found, value); });
}

void AccountManager::onTokenRead(bool found, const QString &value)
{
    const bool superseded = m_session != 0; // a sign-in or sign-out came first: it decides
    m_sessionLoaded = true;
    const QString legacy = m_settings->get(LegacyTokenKey).toString();
    if (!superseded && m_accountEmail.isEmpty() && found && !value.isEmpty()) {
        // A sign-out whose removal never reached the store (the program ended first): no
        // account goes with this token, so it goes now.
        if (m_secrets)
            m_secrets->remove(TokenKey);
    } else if (!superseded) {
        if (found && !value.isEmpty()) {
            m_sessionToken = value;
        } else if (!legacy.isEmpty()) {
            m_sessionToken = legacy;
            if (m_secrets)
                m_secrets->write(TokenKey, legacy);
            qInfo("%s moved the session token from settings.json to the credential store", Tag);
        }
    }
    // The clear-text copy goes whether or not the store could keep the token beyond this run.
    if (!legacy.isEmpty())
        m_settings->set(LegacyTokenKey, QString());
    HeldSecrets::hold(SecretName, m_sessionToken);
    if (!superseded && isLoggedIn())
        Q_EMIT sessionRestored();
}

void AccountManager::save()
{
    HeldSecrets::hold(SecretName, m_sessionToken);
    m_settings->set(EmailKey, m_accountEmail);
    if (!m_secrets)
        return;
    if (m_sessionToken.isEmpty())
        m_secrets->remove(TokenKey);
    else
        m_secrets->write(TokenKey, m_sessionToken);
}

void AccountManager::setAccountEmail(const QString &email)
{
    m_accountEmail = email;
    save();
}

void AccountManager::addAuthHeader(QNetworkRequest &request) const
{
    if (!m_sessionToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_sessionToken.toUtf8());
}

bool AccountManager::checkSessionExpired(QNetworkReply *reply)
{
    if (!reply)
        return false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 401)
        return false;
    const QByteArray sent = reply->request().rawHeader("Authorization");
    if (m_sessionToken.isEmpty() || sent != "Bearer " + m_sessionToken.toUtf8())
        return true; // an older session's request, or none: nobody is signed out by it
    qWarning("%s Session expired — API returned 401, logging out", Tag);
    logout();
    Q_EMIT sessionExpired();
    return true;
}

void AccountManager::requestOtp(const QString &email)
{
    post(QStringLiteral("/api/auth/request-otp"), {{QStringLiteral("email"), email}}, RequestOtp,
         false);
}

void AccountManager::verifyOtp(const QString &email, const QString &code)
{
    QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("code"), code}};
    if (!m_syncHash.isEmpty()) {
        body.insert(QStringLiteral("syncHash"), m_syncHash);
        body.insert(QStringLiteral("syncModifiedAt"), m_syncModifiedAt);
    }
    post(QStringLiteral("/api/auth/verify-otp"), body, VerifyOtp, false);
}

QNetworkReply *AccountManager::syncWithServer()
{
    if (!isLoggedIn())
        return nullptr;
    return post(QStringLiteral("/api/auth/sync"), takeSyncPayload(), Sync, true);
}

QJsonObject AccountManager::takeSyncPayload()
{
    QJsonObject body{{QStringLiteral("email"), m_accountEmail}};
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        body.insert(it.key(), it.value());
    // Emptied when the request is built, whatever its outcome: the window refills on changes.
    m_pending.clear();
    return body;
}

void AccountManager::setSectionForSync(const QString &key, const QJsonValue &value)
{
    if (isEmptySection(value))
        m_pending.remove(key);
    else
        m_pending.insert(key, value);
}

void AccountManager::setProfilesForSync(const QJsonArray &profiles)
{
    setSectionForSync(QStringLiteral("profiles"), profiles);
}

void AccountManager::setAppsForSync(const QJsonObject &apps)
{
    setSectionForSync(QStringLiteral("apps"), apps);
}

void AccountManager::setPreferencesForSync(const QJsonObject &preferences)
{
    setSectionForSync(QStringLiteral("preferences"), preferences);
}

void AccountManager::setTidewranglerConfigForSync(const QJsonObject &config)
{
    setSectionForSync(QStringLiteral("tidewranglerConfig"), config);
}

void AccountManager::setTabGroupsForSync(const QJsonObject &groups)
{
    setSectionForSync(QStringLiteral("tabGroups"), groups);
}

void AccountManager::setBookmarksForSync(const QJsonObject &bookmarks)
{
    setSectionForSync(QStringLiteral("bookmarks"), bookmarks);
}

void AccountManager::setSyncHash(const QString &hash, const QString &modifiedAt)
{
    m_syncHash = hash;
    m_syncModifiedAt = modifiedAt;
}

void AccountManager::logout()
{
    ++m_session;
    m_accountEmail.clear();
    m_sessionToken.clear();
    m_syncHash.clear();
    m_syncModifiedAt.clear();
    save();
}

QNetworkReply *AccountManager::post(const QString &path, const QJsonObject &body,
                                    const QString &requestType, bool withAuth)
{
    if (m_baseUrl.isEmpty()) {
        qWarning("%s %s not sent: %s", Tag, qPrintable(requestType), qPrintable(m_baseUrlProblem));
        failWithoutSending(requestType);
        return nullptr;
    }
    QUrl url = m_baseUrl;
    url.setPath(m_baseUrl.path() + path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(m_transferTimeoutMs);
    if (withAuth)
        addAuthHeader(request);
    QNetworkReply *reply =
        m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Indented));
    reply->setProperty(RequestTypeProperty, requestType);
    reply->setProperty(SessionProperty, m_session);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxReplyBytes || total > MaxReplyBytes) {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });
    return reply;
}

void AccountManager::failWithoutSending(const QString &requestType)
{
    // Answered later, as a reply would be, so callers see the same order of events.
    QTimer::singleShot(0, this, [this, requestType] {
        if (requestType == RequestOtp)
            Q_EMIT otpFailed(tr("Could not send verification code. Check your connection."));
        else if (requestType == VerifyOtp)
            Q_EMIT loginFailed(tr("Verification failed. Check your connection."));
    });
}

void AccountManager::onNetworkReply(QNetworkReply *reply)
{
    reply->deleteLater();
    const QString type = reply->property(RequestTypeProperty).toString();
    const bool stale = reply->property(SessionProperty).toULongLong() != m_session;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool tooLarge = reply->property(TooLargeProperty).toBool();

    if (stale && type != RequestOtp) {
        qInfo("%s dropped a %s reply of an earlier session", Tag, qPrintable(type));
        return;
    }
    if (reply->error() != QNetworkReply::NoError || tooLarge) {
        if (tooLarge)
            qWarning("%s %s reply exceeds %lld bytes", Tag, qPrintable(type), MaxReplyBytes);
        else
            qWarning("%s %s failed: HTTP %d, network error %d", Tag, qPrintable(type), status,
                     int(reply->error()));
        if (type == RequestOtp) {
            Q_EMIT otpFailed(status == 429
                                 ? tr("Please wait before requesting another code.")
                                 : tr("Could not send verification code. Check your connection."));
        } else if (type == VerifyOtp) {
            if (status == 410)
                //: Must hold the login dialog's word for "expired" (context LoginDialog), which
                //: sends the person back to ask for a new code.
                Q_EMIT loginFailed(tr("Code expired. Please request a new one."));
            else if (status == 401)
                Q_EMIT loginFailed(tr("Incorrect code. Please try again."));
            else
                Q_EMIT loginFailed(tr("Verification failed. Check your connection."));
        }
        return;
    }

    const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
    if (type == RequestOtp) {
        Q_EMIT otpSent();
    } else if (type == VerifyOtp) {
        onVerified(object);
    } else if (type == Sync) {
        Q_EMIT syncCompleted(object.value(QStringLiteral("account")).toObject());
    }
}

void AccountManager::onVerified(const QJsonObject &reply)
{
    QJsonObject account = reply.value(QStringLiteral("account")).toObject();
    const bool isNew = reply.value(QStringLiteral("isNew")).toBool(false);
    const QString email = account.value(QStringLiteral("email")).toString();
    const QString token = reply.value(QStringLiteral("sessionToken")).toString();
    if (email.isEmpty() || token.isEmpty()) {
        // Signing in would clear local data for a session that does not exist.
        qWarning("%s verify-otp reply carries no session token or account e-mail", Tag);
        Q_EMIT loginFailed(tr("Verification failed. Check your connection."));
        return;
    }
    const QJsonValue direction = reply.value(QStringLiteral("syncDirection"));
    account.insert(QStringLiteral("syncDirection"),
                   direction.isString() ? direction.toString() : QStringLiteral("pull"));
    ++m_session;
    m_sessionToken = token;
    m_accountEmail = email;
    m_sessionLoaded = true;
    save();
    Q_EMIT loginSuccess(email, isNew, account);
}
