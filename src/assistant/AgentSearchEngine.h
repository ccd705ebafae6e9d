#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "assistant/AssistantRecords.h"
#include "assistant/SearchResult.h"

class AccountManager;
class ClaudeOneShot;
class DriveManager;
class QNetworkAccessManager;
class SearchResultStore;

// The search agent: one research request over every connected Google account. Claude Code
// turns the planning conversation into Gmail queries, a label, buckets and a criterion; every
// account's matches of every query are collected (each message once, across queries and
// accounts), judged by Claude Code in batches of 25, and the relevant ones stored as one saved
// search for "all" accounts.
//
// Signal guarantees: a run that execute() accepted ends with exactly one completed or one error,
// unless cancel() ends it first (then with neither). Nothing of a cancelled or failed run reaches
// the signals afterwards, also when a new run has started. execute() during a run is refused with
// error("Agent search already in progress.") and leaves the run going.
//
// Mail is outside input: Claude Code runs in an empty temporary folder with its acting tools
// off, and its reply can only pick messages with a bucket and a note. The engine changes nothing
// in any mailbox.
class AgentSearchEngine : public QObject
{
    Q_OBJECT

public:
    static constexpr int PlanTimeoutMs = 60000;
    static constexpr int BatchTimeoutMs = 120000;
    static constexpr int BatchSize = 25;
    static constexpr int PageSize = 100;
    static constexpr int MaxPagesPerQuery = 50;
    // Between the end of the collection and the evaluation.
    static constexpr int PauseMs = 5000;

    AgentSearchEngine(AccountManager *accountManager, SearchResultStore *store,
                      DriveManager *driveManager, QObject *parent = nullptr);
    ~AgentSearchEngine() override;

    void execute(const QList<AssistantConnection> &connections, const QStringList &conversation,
                 const QString &request, const QString &dateFrom, const QString &dateTo,
                 const QString &folderId, const QString &folderAccount);
    // Ends the run without a signal; its requests and its Claude Code child find nothing to do.
    void cancel();
    bool isRunning() const { return m_running; }
    // Tests shorten the Claude Code limits and the pause.
    void setTimeouts(int planMs, int batchMs, int pauseMs);

    // What the engine sends and reads, public for tests and benchmarks.
    struct Plan
    {
        QStringList queries;
        QString labelName;
        QStringList bucketNames;
        QString criteria;
    };
    enum class Reading { Ok, NoSpan, Malformed };
    static QString planPrompt(const QStringList &conversation, const QString &dateFrom,
                              const QString &dateTo, int accountCount);
    // `parseError` gets the parser's text for Malformed.
    static Reading readPlan(const QString &output, const QString &request, const QString &dateFrom,
                            const QString &dateTo, Plan *plan, QString *parseError = nullptr);
    static QString evaluationPrompt(const QString &request, const QString &criteria,
                                    const QStringList &bucketNames,
                                    const QList<SearchResult> &batch);
    struct Verdict
    {
        int index = -1;
        QString bucket;
        QString note;
    };
    // The relevant entries of a reply whose index lies inside the batch, each index once.
    static Reading readEvaluation(const QString &output, qsizetype batchSize,
                                  QList<Verdict> *relevant, QString *parseError = nullptr);
    // The record of a message details reply from `mailbox`: header names matched exactly, the
    // first of a name taken.
    static SearchResult recordFromMessage(const QJsonObject &message, const QString &mailbox);
    // The parts of a message the collection asks Gmail for.
    static QString detailFields();

Q_SIGNALS:
    void progress(const QString &message);
    void completed(const QString &searchId, const QString &summary);
    void error(const QString &message);

private:
    struct AccountRun
    {
        QString email;
        int queryPosition = 0;
        int pageCount = 0;
    };

    void generateQueries();
    void onPlanFinished(int exitCode, bool timedOut, bool failedToStart, const QString &output,
                        const QString &errorOutput);
    void fetchAllAccounts();
    void fetchAccountToken(int accountIndex);
    void fetchAccountEmails(int accountIndex, const QString &token);
    void runQuery(int accountIndex, const QString &token);
    void runPage(int accountIndex, const QString &token, const QString &pageToken);
    void fetchMessageDetails(int accountIndex, const QString &token, const QStringList &ids);
    void onAccountComplete(int accountIndex);
    // The empty check and the pause, once every account completed and every detail answered.
    void afterCollection();
    void startEvaluation();
    void evaluateNextBatch();
    void onBatchFinished(qsizetype first, qsizetype size, int exitCode, bool timedOut,
                         const QString &output);
    void finalize();
    void emitProgress(const QString &message);
    void fail(const QString &message);
    // Starts one Claude Code run for this run; null when none could be made.
    ClaudeOneShot *startClaude(const QString &prompt, int timeoutMs);
    bool isCurrent(quint64 run) const { return run == m_run && !m_cancelled; }
    QUrl gmailUrl(const QString &path) const;

    AccountManager *m_accountManager = nullptr;
    SearchResultStore *m_store = nullptr;
    DriveManager *m_driveManager = nullptr; // kept for the window's wiring; never used here
    QNetworkAccessManager *m_network = nullptr;
    QUrl m_gmailBase;
    int m_planTimeoutMs = PlanTimeoutMs;
    int m_batchTimeoutMs = BatchTimeoutMs;
    int m_pauseMs = PauseMs;

    bool m_running = false;
    bool m_cancelled = false;
    // Counts runs (and cancels and failures); a handler carrying another number does nothing.
    quint64 m_run = 0;
    QList<AssistantConnection> m_accounts;
    QStringList m_conversation;
    QString m_request;
    QString m_dateFrom;
    QString m_dateTo;
    QString m_folderId;
    QString m_folderAccount;
    QStringList m_queries;
    QString m_labelName;
    QStringList m_bucketNames;
    QString m_criteria;
    int m_pendingAccounts = 0;
    int m_detailsInFlight = 0;
    bool m_collectionEnded = false;
    QList<AccountRun> m_accountRuns;
    QList<SearchResult> m_collected;
    QSet<QString> m_seenIds;
    int m_batchIndex = 0;
    QList<SearchResult> m_results;
    QPointer<ClaudeOneShot> m_claude;
};
