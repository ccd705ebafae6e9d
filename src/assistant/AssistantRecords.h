#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The e-mail assistant's value records. Only the digest records have a file form: attachments
// and messages live in memory only.

// One mail account the signed-in user connected to the assistant.
struct AssistantConnection
{
    QString provider; // "google" for Gmail
    QString providerEmail;
    QString profileId;
    bool hasDrive = false;

    bool operator==(const AssistantConnection &other) const
    {
        return provider == other.provider && providerEmail == other.providerEmail &&
               profileId == other.profileId && hasDrive == other.hasDrive;
    }
    bool operator!=(const AssistantConnection &other) const { return !(*this == other); }

    // Lenient: a missing or mistyped member reads as empty or false.
    static AssistantConnection fromJson(const QJsonObject &object);
};

struct EmailAttachment
{
    QString attachmentId;
    QString filename;
    QString mimeType;
    int size = 0;
};

// One triaged e-mail.
struct DigestItem
{
    int index = 0; // 1-based position in the triage request that produced it
    QString priority;
    QString userBucket;
    bool needsReply = false;
    QString summary;
    QStringList actionItems;
    QString deadline;
    QString category;
    QString messageId;
    QString threadId;
    QString providerEmail;
    QString senderEmail;
    QString from;
    QString to;
    QString cc;
    QString subject;
    QString date;
    bool isUnread = false;
    QList<EmailAttachment> attachments; // never stored

    // The bucket the item is in: the user's choice, else "needs_reply" when it needs a reply,
    // else its priority (which may be one that is not a bucket, such as "urgent").
    QString currentBucket() const;

    QJsonObject toJson() const;
    static DigestItem fromJson(const QJsonObject &object);
};

// The triaged inbox of one account.
struct AccountDigest
{
    QString providerEmail;
    QString profileId;
    QString summary;
    QString error;
    int urgentCount = 0;
    int needsReplyCount = 0;
    QList<DigestItem> items;

    QJsonObject toJson() const;
    static AccountDigest fromJson(const QJsonObject &object);
};

// One Gmail message as fetched for triage.
struct EmailMessage
{
    QString id;
    QString threadId;
    QString from;
    QString to;
    QString cc;
    QString subject;
    QString date;
    QString snippet;
    bool isUnread = false;
    QList<EmailAttachment> attachments;
};

namespace AssistantJson {
// Each typed read falls back to the default when the member is missing or of another JSON type; an
// int takes only a whole number within the integer range.
QString text(const QJsonObject &object, QLatin1String key);
bool boolean(const QJsonObject &object, QLatin1String key);
int integer(const QJsonObject &object, QLatin1String key);
} // namespace AssistantJson

Q_DECLARE_METATYPE(AssistantConnection)
Q_DECLARE_METATYPE(EmailAttachment)
Q_DECLARE_METATYPE(DigestItem)
Q_DECLARE_METATYPE(AccountDigest)
Q_DECLARE_METATYPE(EmailMessage)
