#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "bookmarks/BookmarkManager.h"
#include "bookmarks/ChromeBookmarkFile.h"

// What the Chrome file held when it was last read or written, so that a rewrite keeps everything
// of it that the trees do not hold.
struct BookmarkManager::ChromeDocument
{
    enum Status { None, Ok, Missing, Unreadable };
    QString path;         // the file the rest describes; empty when nothing was read yet
    Status status = None; // Unreadable: it exists but could not be used, so it is never written
    ChromeBookmarkFile::Source source; // the whole file as read or written (Ok only)
    qint64 mtime = 0;   // its modification time then, to notice another program's write
    int extraMaxId = 3; // largest id outside the two trees (the roots at least)
};

struct BookmarkManager::NativeWritten
{
    // The trees as written (sharing their unchanged parts with the model's) and their JSON.
    QList<Bookmark> bookmarkBar;
    QList<Bookmark> other;
    QJsonArray bookmarkBarJson;
    QJsonArray otherJson;
};

namespace BookmarksLog {
inline const char *const Tag = "[Bookmarks]";
}
