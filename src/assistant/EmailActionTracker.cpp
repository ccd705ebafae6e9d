#include "assistant/EmailActionTracker.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "core/ClaudeCli.h"
#include "core/ClaudeOneShot.h"
#include "core/JsonFile.h"
#include "google/GoogleApi.h"

using AssistantJson::boolean;
using AssistantJson::integer;
using AssistantJson::text;

namespace {

const QString Tag = QStringLiteral("[ActionTracker]");

int intervalFromEnv(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QStringList labelsOf(const QJsonObject &message)
{
    QStringList labels;
    const QJsonArray array = message.value(QLatin1String("labelIds")).toArray();
    for (const QJsonValue &value : array)
        if (value.isString())
            labels.append(value.toString());
    return labels;
}

bool allowedInReadableName(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'.' || u == u'@' || u == u'+' || u == u'-';
}

int countOverlapping(const QString &haystack, const QString &needle)
{
    int count = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        ++count;
    return count;
}

const QStringList &instructions()
{
    static const QStringList list{QStringLiteral("dismiss"), QStringLiteral("move_bucket"),
                                  QStringLiteral("set_followup"), QStringLiteral("keep")};
    return list;
}

const QStringList &buckets()
{
    static const QStringList list{QStringLiteral("needs_reply"), QStringLiteral("high"),
                                  QStringLiteral("medium"), QStringLiteral("low")};
    return list;
}

} // namespace

QJsonObject ActionLogEntry::toJson() const
{
    return QJsonObject{
        {QStringLiteral("messageId"), messageId},
        {QStringLiteral("threadId"), threadId},
        {QStringLiteral("providerEmail"), providerEmail},
        {QStringLiteral("action"), action},
        {QStringLiteral("detectedAt"), detectedAt.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("applied"), applied},
        {QStringLiteral("judgment"),
         QJsonObject{{QStringLiteral("instruction"), instruction},
                     {QStringLiteral("newBucket"), newBucket},
                     {QStringLiteral("followUpMinutes"), followUpMinutes},
                     {QStringLiteral("reason"), reason}}}};
}

ActionLogEntry ActionLogEntry::fromJson(const QJsonObject &object)
{
    ActionLogEntry entry;
    entry.messageId = text(object, QLatin1String("messageId"));
    entry.threadId = text(object, QLatin1String("threadId"));
    entry.providerEmail = text(object, QLatin1String("providerEmail"));
    entry.action = text(object, QLatin1String("action"));
    entry.detectedAt =
        QDateTime::fromString(text(object, QLatin1String("detectedAt")), Qt::ISODate).toUTC();
    entry.applied = boolean(object, QLatin1String("applied"));
    const QJsonObject judgment = object.value(QLatin1String("judgment")).toObject();
    entry.instruction = text(judgment, QLatin1String("instruction"));
    entry.newBucket = text(judgment, QLatin1String("newBucket"));
    entry.followUpMinutes = integer(judgment, QLatin1String("followUpMinutes"));
    entry.reason = text(judgment, QLatin1String("reason"));
    return entry;
}

EmailActionTracker::EmailActionTracker(AssistantManager *assistant, AccountManager *account,
                                       QObject *parent)
    : QObject(parent), m_assistant(assistant), m_account(account),
      m_network(new QNetworkAccessManager(this))
{
    QString reason;
    const QUrl gmail = GoogleApi::gmailApiBase(&reason);
    if (gmail.isEmpty())
        qWarning("[ActionTracker] Gmail API base unusable, nothing will be read: %s",
                 qPrintable(reason));
    m_gmailBase = GoogleApi::withPath(gmail, QStringLiteral("/gmail/v1/users/me"));
}

EmailActionTracker::~EmailActionTracker() = default;

// ---- Detection -------------------------------------------------------------------------------

void EmailActionTracker::fetchAccessToken(const QString &providerEmail,
                                          std::function<void(const QString &)> done)
{
    // The tracker's row: nothing is sent while signed out, its own warning, and a refused token
    // does not end the session (its failures only mean nothing is tracked).
    GoogleApi::TokenPolicy policy;
    policy.requireSession = true;
    GoogleApi::exchangeToken(m_network, m_account, providerEmail, policy, this,
                             [done](const GoogleApi::TokenResult &result) {
                                 if (result.failed)
                                     qWarning("[ActionTracker] Token fetch failed: %s",
                                              qPrintable(result.errorText));
                                 done(result.failed ? QString() : result.accessToken);
                             });
}

void EmailActionTracker::getJson(const QString &path, const QList<QPair<QString, QString>> &query,
                                 const QString &accessToken,
                                 std::function<void(bool, const QJsonObject &)> done)
{
    QUrl url = GoogleApi::withPath(m_gmailBase, path);
    GoogleApi::setQuery(url, query);
    GoogleApi::send(m_network, GoogleApi::bearerRequest(url, accessToken), "GET", QByteArray(),
                    this, [done](const GoogleApi::Reply &reply) {
                        if (!reply.ok()) {
                            QJsonObject error{{QStringLiteral("error"), reply.errorText}};
                            done(false, error);
                            return;
                        }
                        done(true, QJsonDocument::fromJson(reply.body).object());
                    });
}

void EmailActionTracker::recordEmailOpened(const QString &providerEmail, const QString &messageId,
                                           const QString &threadId)
{
    qDebug("[ActionTracker] Recording open: %s thread: %s", qPrintable(messageId),
           qPrintable(threadId));
    fetchAccessToken(providerEmail, [this, providerEmail, messageId,
                                     threadId](const QString &accessToken) {
        if (accessToken.isEmpty()) {
            qWarning("[ActionTracker] No token for %s — skipping snapshot",
                     qPrintable(providerEmail));
            return;
        }
        snapshotThreadState(providerEmail, messageId, threadId, accessToken);
    });
}

void EmailActionTracker::snapshotThreadState(const QString &providerEmail,
                                             const QString &messageId, const QString &threadId,
                                             const QString &accessToken)
{
    ThreadSnapshot snapshot;
    snapshot.providerEmail = providerEmail;
    snapshot.messageId = messageId;
    snapshot.threadId = threadId;
    if (threadId.isEmpty()) {
        snapshot.takenAt = QDateTime::currentDateTimeUtc();
        m_snapshots.insert(messageId, snapshot);
        qDebug("[ActionTracker] Basic snapshot (no threadId) for %s", qPrintable(messageId));
        return;
    }
    getJson(QStringLiteral("/threads/") + GoogleApi::pathSegment(threadId),
            {{QStringLiteral("format"), QStringLiteral("metadata")}}, accessToken,
            [this, snapshot](bool ok, const QJsonObject &reply) mutable {
                snapshot.takenAt = QDateTime::currentDateTimeUtc();
                if (!ok) {
                    qWarning("[ActionTracker] Thread snapshot failed: %s",
                             qPrintable(text(reply, QLatin1String("error"))));
                } else {
                    const QJsonArray messages = reply.value(QLatin1String("messages")).toArray();
                    for (const QJsonValue &value : messages)
                        snapshot.messageIds.append(text(value.toObject(), QLatin1String("id")));
                    qDebug("[ActionTracker] Snapshot: thread %s has %d messages",
                           qPrintable(snapshot.threadId), int(snapshot.messageIds.size()));
                }
                m_snapshots.insert(snapshot.messageId, snapshot);
            });
}

void EmailActionTracker::onEmailPopupClosed(const QString &providerEmail,
                                            const QString &messageId, const QString &threadId)
{
    qDebug("[ActionTracker] Popup closed for: %s", qPrintable(messageId));
    if (!m_snapshots.contains(messageId)) {
        qDebug("[ActionTracker] No snapshot for %s — can't detect action", qPrintable(messageId));
        return;
    }
    QTimer::singleShot(intervalFromEnv(CheckDelayEnv, CheckDelayMs), this,
                       [this, providerEmail, messageId, threadId] {
                           fetchAccessToken(providerEmail, [this, providerEmail, messageId,
                                                            threadId](const QString &token) {
                               if (token.isEmpty()) {
                                   qWarning("[ActionTracker] No token for post-close check");
                                   m_snapshots.remove(messageId);
                                   return;
                               }
                               checkEmailState(providerEmail, messageId, threadId, token);
                           });
                       });
}

void EmailActionTracker::checkEmailState(const QString &providerEmail, const QString &messageId,
                                         const QString &threadId, const QString &accessToken)
{
    // A snapshot gone by now (a second close of the same message) is checked as an empty one.
    const ThreadSnapshot snapshot = m_snapshots[messageId];
    const QString threadPath = QStringLiteral("/threads/") +
                               GoogleApi::pathSegment(threadId.isEmpty() ? messageId : threadId);
    getJson(
        threadPath, {{QStringLiteral("format"), QStringLiteral("metadata")}}, accessToken,
        [this, providerEmail, messageId, snapshot, accessToken](bool threadOk,
                                                                const QJsonObject &threadReply) {
            const QJsonObject thread = threadOk ? threadReply : QJsonObject();
            getJson(
                QStringLiteral("/drafts"), {{QStringLiteral("maxResults"), QStringLiteral("10")}},
                accessToken,
                [this, providerEmail, messageId, snapshot, accessToken,
                 thread](bool draftsOk, const QJsonObject &draftsReply) {
                    const QJsonArray drafts =
                        draftsOk ? draftsReply.value(QLatin1String("drafts")).toArray()
                                 : QJsonArray();
                    getJson(QStringLiteral("/messages/") + GoogleApi::pathSegment(messageId),
                            {{QStringLiteral("format"), QStringLiteral("minimal")}}, accessToken,
                            [this, providerEmail, messageId, snapshot, thread,
                             drafts](bool messageOk, const QJsonObject &messageReply) {
                                finishCheck(providerEmail, messageId, snapshot, thread, drafts,
                                            messageOk ? messageReply : QJsonObject());
                            });
                });
        });
}

EmailAction EmailActionTracker::compareThreadState(const ThreadSnapshot &snapshot,
                                                   const QJsonObject &thread,
                                                   const QJsonArray &drafts,
                                                   const QJsonObject &message)
{
    const QStringList labels = labelsOf(message);
    if (labels.contains(QLatin1String("TRASH")))
        return EmailAction::Deleted;

    const QJsonArray messages = thread.value(QLatin1String("messages")).toArray();
    if (!snapshot.messageIds.isEmpty() && messages.size() > snapshot.messageIds.size()) {
        for (const QJsonValue &value : messages) {
            const QJsonObject threadMessage = value.toObject();
            if (!snapshot.messageIds.contains(text(threadMessage, QLatin1String("id"))) &&
                labelsOf(threadMessage).contains(QLatin1String("SENT")))
                return EmailAction::Replied;
        }
    }

    if (!snapshot.threadId.isEmpty()) {
        for (const QJsonValue &value : drafts) {
            const QJsonObject draftMessage =
                value.toObject().value(QLatin1String("message")).toObject();
            const QJsonValue draftThread = draftMessage.value(QLatin1String("threadId"));
            if (draftThread.isString() && draftThread.toString() == snapshot.threadId)
                return EmailAction::DraftedReply;
        }
    }

    if (labels.contains(QLatin1String("INBOX")))
        return EmailAction::ViewedOnly;
    return EmailAction::Archived;
}

void EmailActionTracker::finishCheck(const QString &providerEmail, const QString &messageId,
                                     const ThreadSnapshot &snapshot, const QJsonObject &thread,
                                     const QJsonArray &drafts, const QJsonObject &message)
{
    const EmailAction action = compareThreadState(snapshot, thread, drafts, message);
    const QString actionText = actionToString(action);
    qDebug("[ActionTracker] Detected action for %s : %s", qPrintable(messageId),
           qPrintable(actionText));
    Q_EMIT actionDetected(messageId, actionText);

    ActionLogEntry entry;
    entry.messageId = messageId;
    entry.threadId = snapshot.threadId;
    entry.providerEmail = providerEmail;
    entry.action = actionText;
    entry.detectedAt = QDateTime::currentDateTimeUtc();
    appendEntry(providerEmail, entry);

    m_snapshots.remove(messageId);
    sendMicroPrompt(messageId, action);
}

QString EmailActionTracker::actionToString(EmailAction action)
{
    switch (action) {
    case EmailAction::Replied:
        return QStringLiteral("replied");
    case EmailAction::DraftedReply:
        return QStringLiteral("drafted_reply");
    case EmailAction::Deleted:
        return QStringLiteral("deleted");
    case EmailAction::Archived:
        return QStringLiteral("archived");
    case EmailAction::ViewedOnly:
        return QStringLiteral("viewed_only");
    }
    return QStringLiteral("unknown");
}

// ---- Judgement -------------------------------------------------------------------------------

bool EmailActionTracker::findItem(const QString &messageId, ItemContext *context) const
{
    if (!m_assistant)
        return false;
    for (const AccountDigest &digest : m_assistant->digests()) {
        for (const DigestItem &item : digest.items) {
            if (item.messageId != messageId)
                continue;
            // Only the digest's first item with the id counts; one without a sender is passed.
            if (item.from.isEmpty())
                break;
            context->from = item.from;
            context->subject = item.subject;
            context->summary = item.summary;
            context->bucket = item.currentBucket();
            return true;
        }
    }
    return false;
}

const QString &EmailActionTracker::microPromptTemplate()
{
    static const QString prompt = QStringLiteral(
        "You are an email assistant tracking user actions. The user opened an email and took an "
        "action. Based on this action, decide what should happen to this email in their "
        "digest.\n"
        "\n"
        "EMAIL CONTEXT:\n"
        "- From: %1\n"
        "- Subject: %2\n"
        "- Current bucket: %3\n"
        "- Summary: %4\n"
        "\n"
        "ACTION TAKEN: %5\n"
        "\n"
        "Respond ONLY with a JSON object (no markdown, no explanation outside the JSON):\n"
        "{\n"
        "  \"instruction\": \"dismiss|move_bucket|set_followup|keep\",\n"
        "  \"newBucket\": \"needs_reply|high|medium|low\",\n"
        "  \"followUpMinutes\": 0,\n"
        "  \"reason\": \"brief explanation\"\n"
        "}\n"
        "\n"
        "RULES:\n"
        "- \"replied\" \u2192 almost always \"dismiss\" unless the reply clearly sets up a "
        "follow-up expectation (e.g., \"let me know by Friday\")\n"
        "- \"drafted_reply\" \u2192 \"keep\" in current bucket (they started but didn't "
        "finish)\n"
        "- \"deleted\" \u2192 always \"dismiss\"\n"
        "- \"archived\" \u2192 \"dismiss\" (user intentionally moved it out of inbox)\n"
        "- \"viewed_only\" \u2192 use judgment: if in \"needs_reply\", keep it; if \"low\", "
        "consider dismissing");
    return prompt;
}

QString EmailActionTracker::microPrompt(const QString &from, const QString &subject,
                                        const QString &bucket, const QString &summary,
                                        const QString &action)
{
    return microPromptTemplate().arg(from, subject, bucket, summary, action);
}

QStringList EmailActionTracker::judgementExtraArguments()
{
    return ClaudeOneShot::actingToolsOff();
}

void EmailActionTracker::sendMicroPrompt(const QString &messageId, EmailAction action)
{
    ItemContext item;
    if (!findItem(messageId, &item)) {
        qDebug("[ActionTracker] No digest item for %s — skipping micro-prompt",
               qPrintable(messageId));
        return;
    }
    if (action == EmailAction::Deleted || action == EmailAction::Archived) {
        if (action == EmailAction::Deleted)
            qDebug("[ActionTracker] Deleted — auto-dismissing without Claude");
        else
            qDebug("[ActionTracker] Archived — auto-dismissing without Claude");
        Q_EMIT digestUpdateRecommended(messageId, QStringLiteral("dismiss"), QString(), 0);
        return;
    }
    if (ClaudeCli::findBinary().isEmpty()) {
        qWarning("[ActionTracker] Claude binary not found — can't run micro-prompt");
        return;
    }
    // An empty folder of its own: nothing local for the program to read.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid()) {
        qWarning("[ActionTracker] micro-prompt not started: no temporary folder (%s)",
                 qPrintable(folder->errorString()));
        return;
    }
    const QString prompt =
        microPrompt(item.from, item.subject, item.bucket, item.summary, actionToString(action));
    auto *claude = new ClaudeOneShot(this);
    connect(claude, &ClaudeOneShot::finished, this,
            [this, claude, folder, messageId](const ClaudeOneShot::Result &result) {
                claude->deleteLater();
                switch (result.outcome) {
                case ClaudeOneShot::Outcome::FailedToStart:
                    qWarning("[ActionTracker] micro-prompt not started: %s",
                             qPrintable(result.reason));
                    return;
                case ClaudeOneShot::Outcome::TimedOut:
                    qWarning("[ActionTracker] Micro-prompt timed out — killing");
                    return;
                case ClaudeOneShot::Outcome::Finished:
                    break;
                }
                if (result.exitCode != 0) {
                    qWarning("[ActionTracker] Claude micro-prompt failed, exit: %d",
                             result.exitCode);
                    return;
                }
                parseMicroResult(messageId, result.standardOutput.toUtf8());
            });
    claude->start(prompt, intervalFromEnv(JudgementTimeoutEnv, JudgementTimeoutMs),
                  judgementExtraArguments(), folder->path());
}

void EmailActionTracker::parseMicroResult(const QString &messageId, const QByteArray &output)
{
    const QString decoded = QString::fromUtf8(output);
    const QString span = ClaudeOneShot::objectSpan(decoded);
    if (span.isEmpty()) {
        qWarning("[ActionTracker] No JSON in micro-prompt response: %s",
                 qPrintable(decoded.left(200)));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(span.toUtf8());
    if (!document.isObject()) {
        qWarning("[ActionTracker] Invalid JSON in response");
        return;
    }
    const QJsonObject object = document.object();
    const QString instruction = text(object, QLatin1String("instruction"));
    const QString newBucket = text(object, QLatin1String("newBucket"));
    const int followUpMinutes = integer(object, QLatin1String("followUpMinutes"));
    const QString reason = text(object, QLatin1String("reason"));
    qDebug("[ActionTracker] Micro-judgment for %s : %s reason: %s", qPrintable(messageId),
           qPrintable(instruction), qPrintable(reason));

    // The oldest unjudged entry of the id in each account's log, written at once: a judgement
    // kept only in memory would be lost at exit.
    for (auto it = m_actionLogs.begin(); it != m_actionLogs.end(); ++it) {
        for (ActionLogEntry &entry : it.value()) {
            if (entry.messageId != messageId || entry.applied)
                continue;
            entry.instruction = instruction;
            entry.newBucket = newBucket;
            entry.followUpMinutes = followUpMinutes;
            entry.reason = reason;
            entry.applied = true;
            saveActionLog(it.key());
            break;
        }
    }
    Q_EMIT digestUpdateRecommended(messageId, instruction, newBucket, followUpMinutes);
}

bool EmailActionTracker::isRecommendationAllowed(const QString &messageId,
                                                 const QString &instruction,
                                                 const QString &newBucket) const
{
    if (!instructions().contains(instruction))
        return false;
    if (instruction == QLatin1String("move_bucket"))
        return buckets().contains(newBucket);
    if (instruction != QLatin1String("dismiss"))
        return true;
    // The action the recommendation answers: the newest logged one of the id.
    const ActionLogEntry *newest = nullptr;
    for (const QList<ActionLogEntry> &log : m_actionLogs)
        for (const ActionLogEntry &entry : log)
            if (entry.messageId == messageId &&
                (!newest || entry.detectedAt >= newest->detectedAt))
                newest = &entry;
    if (!newest)
        return false;
    if (newest->action != QLatin1String("viewed_only"))
        return true;
    ItemContext item;
    return findItem(messageId, &item) && item.bucket == QLatin1String("low");
}

// ---- Action log ------------------------------------------------------------------------------

QString EmailActionTracker::logFileStem(const QString &providerEmail)
{
    QString mangled = providerEmail;
    mangled.replace(QLatin1Char('@'), QLatin1String("_at_"));
    mangled.replace(QLatin1Char('.'), QLatin1Char('_'));
    bool readable = true;
    for (const QChar c : providerEmail)
        if (!allowedInReadableName(c)) {
            readable = false;
            break;
        }
    if (readable && countOverlapping(mangled, QStringLiteral("_at_")) == 1)
        return mangled;
    // Any name that could also come from another e-mail, or that holds a character a file name
    // should not: sanitised, and told apart by the e-mail's hash.
    for (QChar &c : mangled)
        if (!allowedInReadableName(c) || c == QLatin1Char('@'))
            c = QLatin1Char('_');
    const QByteArray hash =
        QCryptographicHash::hash(providerEmail.toUtf8(), QCryptographicHash::Sha256).toHex();
    return mangled + QLatin1Char('-') + QString::fromLatin1(hash.left(8));
}

QString EmailActionTracker::actionLogPath(const QString &providerEmail) const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/assistant/action-log-") + logFileStem(providerEmail) +
           QStringLiteral(".json");
}

void EmailActionTracker::loadActionLog(const QString &providerEmail)
{
    if (m_actionLogs.contains(providerEmail))
        return;
    QList<ActionLogEntry> entries;
    const JsonFile::LoadResult result =
        JsonFile::load(actionLogPath(providerEmail), Tag, JsonFile::Expect::Object);
    if (result.ok()) {
        const QJsonArray array =
            result.document.object().value(QLatin1String("entries")).toArray();
        entries.reserve(array.size());
        for (const QJsonValue &value : array)
            entries.append(ActionLogEntry::fromJson(value.toObject()));
        qDebug("[ActionTracker] Loaded %d entries for %s", int(entries.size()),
               qPrintable(providerEmail));
    } else if (result.status == JsonFile::LoadResult::Unreadable) {
        // It may hold the whole log: this run keeps the account's entries in memory only.
        m_unwritableLogs.insert(providerEmail);
    }
    m_actionLogs.insert(providerEmail, entries);
}

void EmailActionTracker::saveActionLog(const QString &providerEmail)
{
    const QList<ActionLogEntry> &entries = m_actionLogs[providerEmail];
    if (m_unwritableLogs.contains(providerEmail)) {
        qWarning("[ActionTracker] the log of %s could not be read, so it is not replaced",
                 qPrintable(providerEmail));
        return;
    }
    // Only the newest entries reach the file; the list in memory keeps them all.
    const qsizetype first = qMax<qsizetype>(0, entries.size() - MaxLogEntries);
    QJsonArray array;
    for (qsizetype i = first; i < entries.size(); ++i)
        array.append(entries.at(i).toJson());
    const QJsonObject root{{QStringLiteral("version"), 1},
                           {QStringLiteral("entries"), array}};
    JsonFile::save(actionLogPath(providerEmail), QJsonDocument(root), QJsonDocument::Compact,
                   Tag);
}

void EmailActionTracker::appendEntry(const QString &providerEmail, const ActionLogEntry &entry)
{
    loadActionLog(providerEmail);
    m_actionLogs[providerEmail].append(entry);
    saveActionLog(providerEmail);
}

QList<ActionLogEntry> EmailActionTracker::actionLog(const QString &providerEmail) const
{
    return m_actionLogs.value(providerEmail);
}
