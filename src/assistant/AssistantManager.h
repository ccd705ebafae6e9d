#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include "assistant/AssistantRecords.h"

class AccountManager;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;
namespace JsonFile {
class StoreFile;
}

// The e-mail assistant's state: the signed-in user's connected mail accounts, one triaged digest
// per account, the user's bucket per message, the starred messages and the sender importance; its
// requests to the product's API server and to Gmail; the Claude Code triage that makes the
// digests; and the Gmail priority labels.
//
// Digests, stars and buckets live in "assistant/digests.json", "starred.json" and "buckets.json"
// (compact, atomic); an unparsable file is kept aside and the store starts empty.
//
// E-mail is data: what a message says reaches Claude Code only as text inside numbered blocks of
// one prompt, the program runs in an empty temporary folder with its acting tools off, and its
// reply is read as JSON values only. Nothing the reply says sends, archives or deletes mail; it
// decides the one of our three labels a thread carries.
//
// Every run of a refresh ends exactly once (the triage is bounded); the last one turns loading
// off, writes digests.json and emits digestReady(), once per refresh. A refresh or labeled run
// asked for while one is in flight is kept as one follow-up, started when the running one ends.
class AssistantManager : public QObject
{
    Q_OBJECT

public:
    // The triage's time limit; AutoRefreshEnv and TriageTimeoutEnv shorten the two for tests.
    static constexpr int TriageTimeoutMs = 300000;
    static constexpr int AutoRefreshIntervalMs = 15 * 60 * 1000;
    static constexpr const char *AutoRefreshEnv = "TSV_ASSISTANT_REFRESH_MS";
    static constexpr const char *TriageTimeoutEnv = "TSV_ASSISTANT_TRIAGE_TIMEOUT_MS";
    // An incremental refresh asks for mail after the previous refresh's list moment minus this,
    // so that clock skew between us and Gmail loses nothing.
    static constexpr int IncrementalOverlapSecs = 60;
    static constexpr int LabeledBuildDelayMs = 500;

    static const QString DefaultInboxQuery;
    // Priority to Gmail label name, in key order (high, low, medium).
    static const QMap<QString, QString> &priorityLabelNames();

    AssistantManager(AccountManager *accountManager, QObject *parent = nullptr);
    ~AssistantManager() override;

    const QList<AssistantConnection> &connections() const { return m_connections; }
    const QList<AccountDigest> &digests() const { return m_digests; }
    const QSet<QString> &starredMessages() const { return m_starredMessages; }
    const QMap<QString, QString> &senderImportanceMap() const { return m_senderImportanceMap; }
    const QMap<QString, QString> &userBuckets() const { return m_userBuckets; }
    bool isLoading() const { return m_loading; }
    QDateTime lastFetchTime() const { return m_lastFetchTime; }

    // Local operations.
    void dismissItem(const QString &messageId);
    void setUserBucket(const QString &messageId, const QString &bucket);
    const DigestItem *findDigestItem(const QString &messageId) const;
    void markItemReadLocally(const QString &messageId);
    void setDigestError(const QString &providerEmail, const QString &error);
    static QString extractEmail(const QString &from);
    void setLoading(bool loading);
    bool isStarred(const QString &messageId) const;
    QString senderImportance(const QString &senderEmail) const;
    QString assistantDataDir() const;

    void loadStarredMessages();
    void loadUserBuckets();
    void loadDigests();
    void saveStarredMessages();
    void saveUserBuckets();
    void saveDigests();

    // The connection list and the refreshes.
    void fetchConnections();
    void fetchDigest(bool incremental);
    void startAutoRefresh();

    void addAuthHeader(QNetworkRequest &request) const;
    QString apiUrl(const QString &path) const;

    // Server calls and Gmail actions.
    void requestOAuthUrl(const QString &profileId);
    // Once the server has dropped the connection, the account's digest goes from the list and
    // the file before the connections are read again.
    void disconnectAccount(const QString &providerEmail);
    void fetchSenderPreferences();
    void setSenderImportance(const QString &senderEmail, const QString &importance);
    void trashEmail(const QString &providerEmail, const QString &messageId);
    void markEmailRead(const QString &providerEmail, const QString &messageId);
    void toggleStar(const QString &messageId);

    // Gmail fetch and triage: one account run.
    void fetchAccessToken(const QString &providerEmail);
    void fetchEmails(const QString &providerEmail, const QString &accessToken);
    void triageWithClaude(const QString &providerEmail, const QString &accessToken,
                          const QList<EmailMessage> &messages);
    // On success leaves the new digest as the last element of the digest list.
    bool parseTriageResult(const QString &providerEmail, const QList<EmailMessage> &messages,
                           const QByteArray &output);
    // The text written to Claude Code's standard input.
    static QString triagePrompt(const QString &providerEmail, const QList<EmailMessage> &messages);
    static const QString &triageInstructions();
    // The arguments after "-p", "--output-format", "text".
    static QStringList triageExtraArguments();

    // Priority labels and labeled digests.
    void applySenderOverrides(AccountDigest &digest);
    void ensureLabelsAndApply(const QString &providerEmail, const QString &accessToken,
                              const AccountDigest &digest);
    void applyLabelsToDigest(const QString &accessToken, const QMap<QString, QString> &labelIds,
                             const AccountDigest &digest);
    void loadLabeledDigest();
    void loadLabeledDigestForAccount(const QString &providerEmail);

    // The percent-encoding of an e-mail as one path segment: every byte but A-Z a-z 0-9 - . _ ~.
    static QString encodeUnreserved(const QString &text);
    QUrl gmailUrl(const QString &path) const;

Q_SIGNALS:
    // Only when the list changed.
    void connectionsChanged();
    // Once per refresh or labeled run, after digests.json was written.
    void digestReady();
    // An account's digest left the list (and the file) with its connection.
    void digestDropped(const QString &providerEmail);
    void oauthUrlReady(const QString &url, const QString &profileId);
    void emailTrashed(const QString &providerEmail, const QString &messageId);
    void emailMarkedRead(const QString &providerEmail, const QString &messageId);
    void senderPreferenceChanged(const QString &senderEmail, const QString &importance);
    void starChanged(const QString &messageId, bool starred);
    void bucketChanged(const QString &messageId, const QString &bucket);
    void itemDismissed(const QString &messageId);
    void error(const QString &message);
    void loadingChanged(bool loading);

private:
    enum class FollowUp { None, Incremental, Full, Labeled };

    struct TokenReply
    {
        bool failed = false;
        int status = 0;
        QString errorText;
        QString accessToken;
        QStringList keys; // member names of the reply object, for logs that must not show values
        QNetworkReply *reply = nullptr; // valid only while the handler runs
    };
    using TokenHandler = std::function<void(const TokenReply &)>;
    void requestToken(const QString &providerEmail, TokenHandler done);

    void setConnections(const QList<AssistantConnection> &connections);
    void endRun(bool succeeded);
    void placeEmptyDigest(const QString &providerEmail);
    // Removes the account's digest from the list and the file.
    void dropDigest(const QString &providerEmail);
    void mergeNewDigest(const QString &providerEmail, const QString &accessToken);
    void requestFollowUp(FollowUp kind);
    void startFollowUp();
    void syncStar(const QString &messageId);
    struct LabeledAccount;
    void endLabeledAccount();
    void maybeBuildLabeled(const QString &providerEmail,
                           const std::shared_ptr<LabeledAccount> &state);
    void finishStarSync(const QString &messageId, bool sentState);

    AccountManager *m_accountManager = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QList<AssistantConnection> m_connections;
    QList<AccountDigest> m_digests;
    QMap<QString, QString> m_senderImportanceMap;
    QSet<QString> m_starredMessages;
    QMap<QString, QString> m_userBuckets;
    QMap<QString, QMap<QString, QString>> m_labelIdCache;
    bool m_loading = false;
    bool m_incrementalFetch = false;
    int m_pendingFetches = 0;
    QDateTime m_lastFetchTime;

    // What the implementation adds.
    QUrl m_gmailBase;
    std::unique_ptr<JsonFile::StoreFile> m_digestsFile;
    std::unique_ptr<JsonFile::StoreFile> m_starredFile;
    std::unique_ptr<JsonFile::StoreFile> m_bucketsFile;
    QTimer *m_autoRefreshTimer = nullptr;
    // Replies to the connection list apply only when no later request has been answered, and not
    // at all after a sign-out.
    quint64 m_connectionsGeneration = 0;
    quint64 m_connectionsApplied = 0;
    FollowUp m_followUp = FollowUp::None;
    // The running refresh: when it first sent a list request, and whether every run got its list
    // and triage through; only then does the next incremental window move up to that moment.
    QDateTime m_refreshListSentAt;
    bool m_refreshAllSucceeded = true;
    QDateTime m_incrementalSince;
    // The running labeled run: the digests built so far (in build order), whether any account
    // reached its build, and each account's gathering state.
    struct LabeledAccount
    {
        QList<DigestItem> items;
        int listsOutstanding = 0;
        int metadataOutstanding = 0;
        bool timerFired = false;
        bool built = false;
    };
    bool m_labeledBuilt = false;
    // digests.json was missing or kept aside: the first connections start a labeled rebuild.
    bool m_rebuildDigests = false;
    QList<AccountDigest> m_labeledDigests;
    // Accounts disconnected in this run and not connected again: no digest of theirs is kept.
    QSet<QString> m_droppedAccounts;
    // Messages whose star modify is in flight, with the state it sends.
    QHash<QString, bool> m_starInFlight;
};
