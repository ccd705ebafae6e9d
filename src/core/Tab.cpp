#include "Tab.h"

#include <QJsonArray>

QJsonObject Tab::toJson() const
{
    // The subtitle belongs to a live agent session and is deliberately not written.
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("url"), url},
        {QStringLiteral("favicon"), favicon},
        {QStringLiteral("isPinned"), isPinned},
        {QStringLiteral("hasCustomTitle"), hasCustomTitle},
        {QStringLiteral("groupId"), groupId},
    };
}

Tab Tab::fromJson(const QJsonObject &object)
{
    Tab tab;
    tab.id = object.value(QStringLiteral("id")).toString();
    tab.title = object.value(QStringLiteral("title")).toString();
    tab.url = object.value(QStringLiteral("url")).toString();
    tab.favicon = object.value(QStringLiteral("favicon")).toString();
    tab.isPinned = object.value(QStringLiteral("isPinned")).toBool();
    tab.hasCustomTitle = object.value(QStringLiteral("hasCustomTitle")).toBool();
    tab.groupId = object.value(QStringLiteral("groupId")).toString();
    return tab;
}

bool Tab::operator==(const Tab &other) const
{
    return id == other.id && title == other.title && url == other.url && favicon == other.favicon &&
           isPinned == other.isPinned && hasCustomTitle == other.hasCustomTitle &&
           subtitle == other.subtitle && groupId == other.groupId;
}

QJsonObject TabGroup::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("color"), color},
        {QStringLiteral("isCollapsed"), isCollapsed},
        {QStringLiteral("isSaved"), isSaved},
        {QStringLiteral("savedUrls"), QJsonArray::fromStringList(savedUrls)},
    };
}

QJsonObject TabGroup::toSyncJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("color"), color},
        {QStringLiteral("savedUrls"), QJsonArray::fromStringList(savedUrls)},
    };
}

TabGroup TabGroup::fromJson(const QJsonObject &object)
{
    TabGroup group;
    group.id = object.value(QStringLiteral("id")).toString();
    group.name = object.value(QStringLiteral("name")).toString();
    group.color = object.value(QStringLiteral("color")).toInt();
    group.isCollapsed = object.value(QStringLiteral("isCollapsed")).toBool();
    group.isSaved = object.value(QStringLiteral("isSaved")).toBool();
    const QJsonArray urls = object.value(QStringLiteral("savedUrls")).toArray();
    group.savedUrls.reserve(urls.size());
    for (const QJsonValue &url : urls) {
        group.savedUrls.append(url.toString());
    }
    return group;
}

bool TabGroup::operator==(const TabGroup &other) const
{
    return id == other.id && name == other.name && color == other.color &&
           isCollapsed == other.isCollapsed && isSaved == other.isSaved &&
           savedUrls == other.savedUrls;
}
