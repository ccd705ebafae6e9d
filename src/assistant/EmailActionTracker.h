#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class AccountManager;
class AssistantManager;
class QNetworkAccessManager;

// The state of an opened e-mail's Gmail thread when its popup opened.
struct ThreadSnapshot
{
    QString providerEmail;
    QString messageId;
    QString threadId;     // empty when the caller had none
    QStringList messageIds; // the thread's messages in thread order; empty when none was read
    QDateTime takenAt;      // UTC
};

// What the person did with an e-mail opened from the digest.
enum class EmailAction { Replied = 0, DraftedReply = 1, Deleted = 2, Archived = 3, ViewedOnly = 4 };

// One detected action and, once Claude Code judged it, the judgement.
struct ActionLogEntry
{
    QString messageId;
    QString threadId;
    QString providerEmail;
    QString action;
    QDateTime detectedAt; // UTC
    QString instruction;
    QString newBucket;
    int followUpMinutes = 0;
    QString reason;
    bool applied = false;

    QJsonObject toJson() const;
    static ActionLogEntry fromJson(const QJsonObject &object);
};

// Follows an e-mail opened from the digest: a snapshot of its thread when the popup opens, and
// three seconds after it closes the thread, the drafts and the message again, classified into an
// EmailAction. Each action is logged per account ("assistant/action-log-<name>.json", the newest
// 200, compact, atomic) and judged: deleted and archived mail is dismissed at once, anything else
// is judged by Claude Code in a short prompt.
//
// The judgement is data: the prompt's values come from an e-mail and its triage, so Claude Code
// runs in an empty temporary folder with its acting tools off, and its reply is only parsed.
// digestUpdateRecommended carries the values as read; a receiver asks
// isRecommendationAllowed() before it acts on one. Nothing of a judgement reaches Gmail.
//
// Nothing is sent without a product session: no token is asked for, so nothing is tracked.
class EmailActionTracker : public QObject
{
    Q_OBJECT

public:
    static constexpr int CheckDelayMs = 3000;
    static constexpr int JudgementTimeoutMs = 15000;
    static constexpr int MaxLogEntries = 200;
    // Shorten the two delays above for tests.
    static constexpr const char *CheckDelayEnv = "TSV_ACTION_CHECK_DELAY_MS";
    static constexpr const char *JudgementTimeoutEnv = "TSV_ACTION_JUDGEMENT_TIMEOUT_MS";

    EmailActionTracker(AssistantManager *assistant, AccountManager *account,
                       QObject *parent = nullptr);
    ~EmailActionTracker() override;

    // When the popup opens: a snapshot of the thread (at once without a thread id).
    void recordEmailOpened(const QString &providerEmail, const QString &messageId,
                           const QString &threadId);
    // When the popup is gone: the check 3 s later, when a snapshot for the id is stored.
    void onEmailPopupClosed(const QString &providerEmail, const QString &messageId,
                            const QString &threadId);

    // What the person did, from the message's own labels, the thread and the drafts. The first
    // rule that holds decides: trash, a new message of ours in the thread, a draft in it, inbox,
    // else archived.
    static EmailAction compareThreadState(const ThreadSnapshot &snapshot, const QJsonObject &thread,
                                          const QJsonArray &drafts, const QJsonObject &message);
    static QString actionToString(EmailAction action);

    // The judgement.
    void sendMicroPrompt(const QString &messageId, EmailAction action);
    void parseMicroResult(const QString &messageId, const QByteArray &output);
    static const QString &microPromptTemplate();
    // The template with the five values put in at once (none is expanded again).
    static QString microPrompt(const QString &from, const QString &subject, const QString &bucket,
                               const QString &summary, const QString &action);
    // The arguments after "-p", "--output-format", "text": no acting tools.
    static QStringList judgementExtraArguments();
    // Whether a recommendation may change the digest: one of the four instructions; "move_bucket"
    // only to one of the four buckets; and "dismiss" for a mail only read (the newest logged
    // action for the id) only while its item sits in "low", so a crafted e-mail cannot talk its
    // way out of the digest once read.
    bool isRecommendationAllowed(const QString &messageId, const QString &instruction,
                                 const QString &newBucket) const;

    // The action log.
    QString actionLogPath(const QString &providerEmail) const;
    // The file name's part for an e-mail: the readable form when it decodes to one e-mail only,
    // else a sanitised form with a hash of the e-mail.
    static QString logFileStem(const QString &providerEmail);
    void loadActionLog(const QString &providerEmail);
    void saveActionLog(const QString &providerEmail);
    void appendEntry(const QString &providerEmail, const ActionLogEntry &entry);
    QList<ActionLogEntry> actionLog(const QString &providerEmail) const;
    bool hasSnapshot(const QString &messageId) const { return m_snapshots.contains(messageId); }
    ThreadSnapshot snapshot(const QString &messageId) const { return m_snapshots.value(messageId); }

Q_SIGNALS:
    void digestUpdateRecommended(const QString &messageId, const QString &instruction,
                                 const QString &newBucket, int followUpMinutes);
    void actionDetected(const QString &messageId, const QString &action);

private:
    struct ItemContext
    {
        QString from;
        QString subject;
        QString summary;
        QString bucket;
    };
    bool findItem(const QString &messageId, ItemContext *context) const;
    void fetchAccessToken(const QString &providerEmail, std::function<void(const QString &)> done);
    void snapshotThreadState(const QString &providerEmail, const QString &messageId,
                             const QString &threadId, const QString &accessToken);
    void checkEmailState(const QString &providerEmail, const QString &messageId,
                         const QString &threadId, const QString &accessToken);
    void finishCheck(const QString &providerEmail, const QString &messageId,
                     const ThreadSnapshot &snapshot, const QJsonObject &thread,
                     const QJsonArray &drafts, const QJsonObject &message);
    void getJson(const QString &path, const QList<QPair<QString, QString>> &query,
                 const QString &accessToken, std::function<void(bool, const QJsonObject &)> done);

    AssistantManager *m_assistant = nullptr;
    AccountManager *m_account = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QMap<QString, ThreadSnapshot> m_snapshots;
    QMap<QString, QList<ActionLogEntry>> m_actionLogs;
    // Accounts whose log file exists but could not be read: never overwritten in this run.
    QSet<QString> m_unwritableLogs;
    QUrl m_gmailBase;
};

Q_DECLARE_METATYPE(ThreadSnapshot)
Q_DECLARE_METATYPE(ActionLogEntry)
