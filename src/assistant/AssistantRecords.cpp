#include "assistant/AssistantRecords.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace AssistantJson {

QString text(const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

bool boolean(const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    return value.isBool() && value.toBool();
}

int integer(const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < double(std::numeric_limits<int>::min()) ||
        number > double(std::numeric_limits<int>::max()))
        return 0;
    return int(number);
}

} // namespace AssistantJson

using namespace AssistantJson;

AssistantConnection AssistantConnection::fromJson(const QJsonObject &object)
{
    AssistantConnection connection;
    connection.provider = text(object, QLatin1String("provider"));
    connection.providerEmail = text(object, QLatin1String("providerEmail"));
    connection.profileId = text(object, QLatin1String("profileId"));
    connection.hasDrive = boolean(object, QLatin1String("hasDrive"));
    return connection;
}

QString DigestItem::currentBucket() const
{
    if (!userBucket.isEmpty())
        return userBucket;
    return needsReply ? QStringLiteral("needs_reply") : priority;
}

QJsonObject DigestItem::toJson() const
{
    return QJsonObject{{QLatin1String("index"), index},
                       {QLatin1String("priority"), priority},
                       {QLatin1String("userBucket"), userBucket},
                       {QLatin1String("needsReply"), needsReply},
                       {QLatin1String("summary"), summary},
                       {QLatin1String("actionItems"), QJsonArray::fromStringList(actionItems)},
                       {QLatin1String("deadline"), deadline},
                       {QLatin1String("category"), category},
                       {QLatin1String("messageId"), messageId},
                       {QLatin1String("threadId"), threadId},
                       {QLatin1String("providerEmail"), providerEmail},
                       {QLatin1String("senderEmail"), senderEmail},
                       {QLatin1String("from"), from},
                       {QLatin1String("to"), to},
                       {QLatin1String("cc"), cc},
                       {QLatin1String("subject"), subject},
                       {QLatin1String("date"), date},
                       {QLatin1String("isUnread"), isUnread}};
}

DigestItem DigestItem::fromJson(const QJsonObject &object)
{
    DigestItem item;
    item.index = integer(object, QLatin1String("index"));
    item.priority = text(object, QLatin1String("priority"));
    item.userBucket = text(object, QLatin1String("userBucket"));
    item.needsReply = boolean(object, QLatin1String("needsReply"));
    item.summary = text(object, QLatin1String("summary"));
    const QJsonValue actions = object.value(QLatin1String("actionItems"));
    if (actions.isArray()) {
        const QJsonArray array = actions.toArray();
        item.actionItems.reserve(array.size());
        for (const QJsonValue &action : array)
            item.actionItems.append(action.isString() ? action.toString() : QString());
    }
    item.deadline = text(object, QLatin1String("deadline"));
    item.category = text(object, QLatin1String("category"));
    item.messageId = text(object, QLatin1String("messageId"));
    item.threadId = text(object, QLatin1String("threadId"));
    item.providerEmail = text(object, QLatin1String("providerEmail"));
    item.senderEmail = text(object, QLatin1String("senderEmail"));
    item.from = text(object, QLatin1String("from"));
    item.to = text(object, QLatin1String("to"));
    item.cc = text(object, QLatin1String("cc"));
    item.subject = text(object, QLatin1String("subject"));
    item.date = text(object, QLatin1String("date"));
    item.isUnread = boolean(object, QLatin1String("isUnread"));
    return item;
}

QJsonObject AccountDigest::toJson() const
{
    QJsonArray array;
    for (const DigestItem &item : items)
        array.append(item.toJson());
    return QJsonObject{{QLatin1String("providerEmail"), providerEmail},
                       {QLatin1String("profileId"), profileId},
                       {QLatin1String("summary"), summary},
                       {QLatin1String("error"), error},
                       {QLatin1String("urgentCount"), urgentCount},
                       {QLatin1String("needsReplyCount"), needsReplyCount},
                       {QLatin1String("items"), array}};
}

AccountDigest AccountDigest::fromJson(const QJsonObject &object)
{
    AccountDigest digest;
    digest.providerEmail = text(object, QLatin1String("providerEmail"));
    digest.profileId = text(object, QLatin1String("profileId"));
    digest.summary = text(object, QLatin1String("summary"));
    digest.error = text(object, QLatin1String("error"));
    digest.urgentCount = integer(object, QLatin1String("urgentCount"));
    digest.needsReplyCount = integer(object, QLatin1String("needsReplyCount"));
    const QJsonValue items = object.value(QLatin1String("items"));
    if (items.isArray()) {
        const QJsonArray array = items.toArray();
        digest.items.reserve(array.size());
        for (const QJsonValue &item : array)
            digest.items.append(DigestItem::fromJson(item.toObject()));
    }
    return digest;
}
