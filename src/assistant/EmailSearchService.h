#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "assistant/SearchResult.h"

class AccountManager;
class ClaudeOneShot;
class QNetworkAccessManager;

// Runs Gmail searches of one account, one at a time, later ones waiting in a queue: a Google
// access token from the product's API server, the result label found or created, up to 1,000
// matching ids paged in 50s, then batches of 20 fetched in full and judged by Claude Code; the
// relevant messages get the label.
//
// Mail is outside input. Claude Code runs in an empty temporary folder with its acting tools
// off, its reply can only mark messages relevant with a note and a bucket, and the one change
// made in the mailbox is this search's label on the messages judged relevant. Every request is
// bounded by the Google transfer limit and reply cap; the access token appears in no log line.
//
// Signal guarantees: each started search ends with exactly one searchComplete or searchError,
// unless cancelSearch ends it first (then only "Search cancelled" is reported). Nothing of a
// cancelled search reaches the signals once cancelSearch returns, also when a new search has
// started meanwhile. searchComplete comes after the label requests of the search have answered
// or failed; the next queued search starts from the event loop after every receiver has run.
class EmailSearchService : public QObject
{
    Q_OBJECT

public:
    static constexpr int PageSize = 50;
    static constexpr int MaxPages = 20;
    static constexpr int BatchSize = 20;
    static constexpr int AnalysisTimeoutMs = 60000;
    static constexpr int BodyLimit = 1500;

    EmailSearchService(AccountManager *accountManager, QObject *parent = nullptr);
    ~EmailSearchService() override;

    void enqueueSearch(const QString &account, const QString &query, const QString &criteria,
                       const QString &labelName, const QStringList &bucketNames);
    // Ends the running search without a result and empties the queue.
    void cancelSearch();

    bool isSearching() const { return m_busy; }
    // The running search's values, or the last finished one's until the next starts.
    QString currentAccount() const { return m_account; }
    QString currentQuery() const { return m_query; }
    QString currentCriteria() const { return m_criteria; }
    // Of the messages judged relevant, how many did not get the label (no label id, or the
    // request failed).
    int currentUnlabelledCount() const { return m_unlabelled; }
    // How many messages Gmail listed, and how many of them the analysis could not judge (its
    // run failed, timed out or answered without verdicts, or Claude Code is not installed). A
    // search whose runs failed without a single verdict ends with searchError, never as
    // "nothing relevant".
    int currentFoundCount() const { return m_total; }
    int currentUnjudgedCount() const { return m_unjudged; }
    // The limit of each Claude Code run (AnalysisTimeoutMs unless a test shortens it).
    void setAnalysisTimeout(int ms) { m_analysisTimeoutMs = qMax(1, ms); }

    // The plain-text body of a Gmail message payload: the first text/plain part, cut before a
    // quoted reply, a forwarded message or a signature, quoted lines left out, at most
    // BodyLimit characters followed by "...".
    static QString extractBody(const QJsonObject &payload);
    // The first non-empty text/plain part, depth first, base64url-decoded as UTF-8.
    static QString extractPlainTextPart(const QJsonObject &part);

    // The record of a message details reply: header names matched ignoring case, a later
    // header of a name replacing an earlier one.
    static SearchResult recordFromMessage(const QString &messageId, const QJsonObject &message);

    // What the analysis sends and reads, public for tests and benchmarks.
    static QString analysisPrompt(const QString &criteria, const QStringList &bucketNames,
                                  const QList<SearchResult> &batch);
    // The first "[" followed (after white space) by "{", to the last "}" followed (after white
    // space) by "]"; empty when there is none. Linear in the length of the text.
    static QString replyArraySpan(const QString &output);
    enum class ReplyReading { Merged, NoArray, NotAnArray };
    // Applies the verdicts of a reply to the batch (index, relevant, note, bucket only).
    static ReplyReading mergeReply(const QString &output, QList<SearchResult> &batch);
    // The extra arguments of every Claude Code run of the e-mail search: its acting tools off.
    static QStringList claudeArguments();

Q_SIGNALS:
    void searchProgress(int found, int processed, int total, const QString &statusMessage);
    void searchComplete(const QList<SearchResult> &results, const QString &labelName,
                        const QList<QString> &bucketNames);
    void searchError(const QString &error);

private:
    struct QueuedSearch
    {
        QString account;
        QString query;
        QString criteria;
        QString labelName;
        QStringList bucketNames;
    };

    void startSearch(const QString &account, const QString &query, const QString &criteria,
                     const QString &labelName, const QStringList &bucketNames);
    void fetchToken();
    void ensureLabel(const QString &accessToken, const QString &labelName);
    void searchPage(const QString &accessToken, const QString &query, const QString &pageToken);
    void processNextBatch();
    void fetchMessageDetails(const QString &accessToken, const QStringList &ids);
    void analyzeBatch(const QList<SearchResult> &batch);
    void onAnalysisFinished(const QList<SearchResult> &batch, int exitCode, bool timedOut,
                            const QString &output, const QString &errorOutput);
    // The batch counts as processed without a verdict.
    void skipBatch(qsizetype size, const QString &format, const QString &failure);
    void noteUnjudged(qsizetype size, const QString &failure);
    void mergeBatch(const QList<SearchResult> &batch, const QString &statusFormat);
    void applyLabel(const QString &accessToken, const QString &messageId);
    void finishWithResults();
    void finishSearch(bool success, const QString &error);
    void drainQueue();
    void afterLabelsCompleted();
    QUrl gmailUrl(const QString &path) const;
    bool isCurrent(quint64 generation) const { return generation == m_generation && !m_cancelled; }

    AccountManager *m_accountManager = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QUrl m_gmailBase;
    bool m_busy = false;
    bool m_cancelled = false;
    // Counts searches (and cancels); a handler carrying another number belongs to an ended
    // search and does nothing.
    quint64 m_generation = 0;
    QString m_account;
    QString m_accessToken;
    QString m_query;
    QString m_criteria;
    QString m_labelName;
    QString m_labelId;
    QStringList m_bucketNames;
    int m_pageCount = 0;
    QStringList m_pendingIds;
    QList<SearchResult> m_relevant;
    int m_total = 0;
    int m_processed = 0;
    int m_labelsInFlight = 0;
    int m_unlabelled = 0;
    int m_unjudged = 0;
    QString m_analysisFailure; // the last failed run's, for the person
    bool m_finishWhenLabelled = false;
    int m_analysisTimeoutMs = AnalysisTimeoutMs;
    QPointer<ClaudeOneShot> m_analysis;
    QList<QueuedSearch> m_queue;
};
