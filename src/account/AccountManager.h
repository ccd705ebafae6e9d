#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class SecretStore;
class SettingsStorage;

// The product-account session and the only client of the account calls of the product's API
// server: the one-time-code sign-in, the bearer token every other service uses, and the upload
// of the cloud-sync sections that the main window gathers.
//
// The account e-mail is kept in the settings store ("account_email"); the session token only in
// the SecretStore lent by the window. The store answers later, so a restart is signed in only
// once sessionRestored() was emitted; until then isLoggedIn() is false. A token left in
// settings.json by an older version ("session_token") is moved to the store and emptied there.
//
// Requests go only to an API base URL that ApiBaseUrl accepts; without one nothing is sent and
// the call fails as a broken connection would. Redirects must stay on the same origin, every
// transfer is limited to TransferTimeoutMs and a reply larger than MaxReplyBytes fails. No log
// line holds the token, the code or a body.
//
// Replies that belong to an earlier session (sent before a sign-out or another sign-in) are
// dropped unread.
class AccountManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int TransferTimeoutMs = 30000;
    static constexpr qint64 MaxReplyBytes = 64 * 1024 * 1024;
    // The secret-store entry of the session token.
    static const QString TokenKey;

    AccountManager(SettingsStorage *settings, SecretStore *secrets, QObject *parent = nullptr);

    bool isLoggedIn() const { return !m_accountEmail.isEmpty() && !m_sessionToken.isEmpty(); }
    QString accountEmail() const { return m_accountEmail; }
    QString sessionToken() const { return m_sessionToken; }
    // The validated origin of the product's API server; empty when none is usable.
    QUrl apiBaseUrl() const { return m_baseUrl; }
    // True once the secret store has answered the start-up read.
    bool isSessionLoaded() const { return m_sessionLoaded; }
    // The limit of every transfer (TransferTimeoutMs unless a test shortens it).
    void setTransferTimeout(int ms) { m_transferTimeoutMs = qMax(1, ms); }

    void setAccountEmail(const QString &email);
    // Sets "Authorization: Bearer <token>" when a token is held; otherwise leaves the request.
    void addAuthHeader(QNetworkRequest &request) const;
    // True for HTTP 401. Signs out (once) only when the failed request carried the current token,
    // so several 401s together sign out once and a reply to an older session signs nobody out.
    bool checkSessionExpired(QNetworkReply *reply);

    void requestOtp(const QString &email);
    void verifyOtp(const QString &email, const QString &code);
    // Posts every pending section and empties the buffer. Returns the reply (owned by this
    // object, deleted after it finished) or null when nothing was sent (signed out, no URL).
    QNetworkReply *syncWithServer();
    // The object syncWithServer() posts: {"email"} and every pending section, which it empties.
    QJsonObject takeSyncPayload();

    // The upload buffer. An empty value means nothing pending under that key.
    void setSectionForSync(const QString &key, const QJsonValue &value);
    QJsonValue pendingSection(const QString &key) const { return m_pending.value(key); }
    void setProfilesForSync(const QJsonArray &profiles);
    void setAppsForSync(const QJsonObject &apps);
    void setPreferencesForSync(const QJsonObject &preferences);
    void setTidewranglerConfigForSync(const QJsonObject &config);
    void setTabGroupsForSync(const QJsonObject &groups);
    void setBookmarksForSync(const QJsonObject &bookmarks);

    void setSyncHash(const QString &hash, const QString &modifiedAt);
    QString syncHash() const { return m_syncHash; }
    QString syncModifiedAt() const { return m_syncModifiedAt; }

    // Clears the e-mail, the token and the sync hash and saves; emits nothing.
    void logout();

Q_SIGNALS:
    void otpSent();
    void otpFailed(const QString &errorMessage);
    void loginSuccess(const QString &email, bool isNewUser, const QJsonObject &accountData);
    void loginFailed(const QString &errorMessage);
    void syncCompleted(const QJsonObject &accountData);
    void sessionExpired();
    // The secret store answered at start-up and a stored session is signed in again.
    void sessionRestored();

private:
    void load();
    void save();
    void onTokenRead(bool found, const QString &value);
    void onNetworkReply(QNetworkReply *reply);
    void onVerified(const QJsonObject &reply);
    QNetworkReply *post(const QString &path, const QJsonObject &body, const QString &requestType,
                        bool withAuth);
    void failWithoutSending(const QString &requestType);

    SettingsStorage *m_settings = nullptr;
    QPointer<SecretStore> m_secrets;
    QNetworkAccessManager *m_network = nullptr;
    QUrl m_baseUrl;
    QString m_baseUrlProblem;
    QString m_accountEmail;
    QString m_sessionToken;
    QHash<QString, QJsonValue> m_pending;
    QString m_syncHash;
    QString m_syncModifiedAt;
    // Counts sign-ins and sign-outs; a reply tagged with an older value is stale.
    quint64 m_session = 0;
    bool m_sessionLoaded = false;
    int m_transferTimeoutMs = TransferTimeoutMs;
};
