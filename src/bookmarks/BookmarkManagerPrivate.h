#pragma once

#include <QJsonObject>
#include <QString>

#include "bookmarks/BookmarkManager.h"

// What the Chrome file held when it was last read or written, so that a rewrite keeps everything
// of it that the trees do not hold.
struct BookmarkManager::ChromeDocument
{
    enum Status { None, Ok, Missing, Unreadable };
    QString path;         // the file the rest describes; empty when nothing was read yet
    Status status = None; // Unreadable: it exists but could not be used, so it is never written
    QJsonObject document; // the whole file as read or written (Ok only)
    qint64 mtime = 0;     // its modification time then, to notice another program's write
    int extraMaxId = 3;   // largest id outside the two trees (the roots at least)
};

namespace BookmarksLog {
inline const char *const Tag = "[Bookmarks]";
}
