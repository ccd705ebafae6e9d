#include "Bookmark.h"

#include <QJsonArray>

namespace {

// toString() gives an empty text for any other type.
QString stringOf(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toString();
}

// Dates are decimal text (a JSON number would lose microseconds past 2^53); anything else,
// including another JSON type (an empty text then), reads as 0.
qint64 dateOf(const QJsonObject &object, QLatin1String key)
{
    bool ok = false;
    const qint64 date = object.value(key).toString().toLongLong(&ok);
    return ok ? date : 0;
}

} // namespace

QJsonObject Bookmark::toJson(qint64 dateModified) const
{
    QJsonObject object{
        {QLatin1String("guid"), guid},
        {QLatin1String("id"), id},
        {QLatin1String("name"), name},
        {QLatin1String("type"), type},
        {QLatin1String("date_added"), QString::number(dateAdded)},
        {QLatin1String("date_last_used"), QString::number(dateLastUsed)},
    };
    if (type == QLatin1String("url")) {
        object.insert(QLatin1String("url"), url);
    } else if (isFolder()) {
        QJsonArray array;
        for (const Bookmark &child : children) {
            array.append(child.toJson(dateModified));
        }
        object.insert(QLatin1String("children"), array);
        object.insert(QLatin1String("date_modified"), QString::number(dateModified));
    }
    return object;
}

Bookmark Bookmark::fromJson(const QJsonObject &object)
{
    Bookmark bookmark;
    bookmark.guid = stringOf(object, QLatin1String("guid"));
    bookmark.id = stringOf(object, QLatin1String("id"));
    bookmark.name = stringOf(object, QLatin1String("name"));
    bookmark.url = stringOf(object, QLatin1String("url"));
    bookmark.type = stringOf(object, QLatin1String("type"));
    bookmark.dateAdded = dateOf(object, QLatin1String("date_added"));
    bookmark.dateLastUsed = dateOf(object, QLatin1String("date_last_used"));
    if (bookmark.isFolder()) {
        const QJsonArray array = object.value(QLatin1String("children")).toArray();
        bookmark.children.reserve(array.size());
        for (const QJsonValue &child : array) {
            bookmark.children.append(fromJson(child.toObject()));
        }
    }
    return bookmark;
}

bool Bookmark::operator==(const Bookmark &other) const
{
    return guid == other.guid && id == other.id && name == other.name && url == other.url &&
           type == other.type && dateAdded == other.dateAdded &&
           dateLastUsed == other.dateLastUsed && children == other.children;
}
