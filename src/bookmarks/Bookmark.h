#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// One node of a bookmark tree. A profile's bookmarks are two trees of these (the bookmark bar and
// the other bookmarks), each a QList of top-level nodes in display order.
struct Bookmark
{
    QString guid; // a lower-case UUID without braces for nodes made here
    QString id;   // decimal text; Chrome's ids are kept as read
    QString name;
    QString url;              // meaningful only for type "url"
    QString type;             // "url" or "folder"; any other text is carried unchanged
    qint64 dateAdded = 0;     // Chrome time: microseconds since 1601-01-01 00:00 UTC
    qint64 dateLastUsed = 0;  // as read from a file; 0 for nodes made here
    QList<Bookmark> children; // a folder's content in order; empty for other types

    bool isFolder() const { return type == QLatin1String("folder"); }

    // The node object: "guid", "id", "name", "type", "date_added", "date_last_used" (dates as
    // decimal text), "url" for a "url" node, "children" and "date_modified" (`dateModified`) for
    // a folder.
    QJsonObject toJson(qint64 dateModified) const;
    // Missing or non-string texts read as empty, missing or non-numeric dates as 0; "children"
    // is read only for a folder. Every other key is ignored.
    static Bookmark fromJson(const QJsonObject &object);

    bool operator==(const Bookmark &other) const;
    bool operator!=(const Bookmark &other) const { return !(*this == other); }
};
