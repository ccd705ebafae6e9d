#pragma once

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include "bookmarks/Bookmark.h"

// Chrome's bookmark file format and the few other files of Chrome's user-data folder that the
// bookmark store reads. Chrome's files are never moved aside or created in a missing folder: they
// belong to Chrome.
namespace ChromeBookmarkFile {

// Chrome's bookmark files stay far below this; a larger one is not read.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

struct ReadResult
{
    enum Status { Missing, Ok, Unreadable };
    Status status = Missing;
    QJsonObject object;
    QString error; // why an existing file could not be used
};

// Reads a JSON object with the size cap; a file that is no regular file, too large, not JSON or
// not an object is Unreadable and left where it is.
ReadResult readObject(const QString &path);

// The document of a file that does not exist yet: version 1 and the three roots.
QJsonObject newDocument(qint64 now);

// What the file held when it was last read or written.
struct Source
{
    QJsonObject document;
    // The trees parsed from `document`. The model's trees share their unchanged parts with these
    // (implicit sharing), which tells an unchanged subtree in constant time.
    QList<Bookmark> bookmarkBar;
    QList<Bookmark> other;
    // Nodes made since, which `document` cannot hold.
    QSet<QString> newGuids;
};

// Fills both trees from the children of the "bookmark_bar" and "other" roots.
void parseTrees(const QJsonObject &document, QList<Bookmark> &bookmarkBar, QList<Bookmark> &other);

// The document to write: the source document with the children of "bookmark_bar" and "other"
// replaced by the trees and a fresh checksum. Nodes keep the keys they were read with (matched
// by position, else by guid); only folders that are new or whose name or children changed get
// `now` as "date_modified", and so do the two roots.
QJsonObject buildDocument(const Source &source, const QList<Bookmark> &bookmarkBar,
                          const QList<Bookmark> &other, qint64 now);

// Chrome's checksum: MD5 over the nodes of "bookmark_bar", "other" and "synced" in tree order; a
// folder adds its id (UTF-8), its name (UTF-16LE) and "folder", a URL its id, its name, "url" and
// the URL. Chrome renumbers every id when it does not match.
QString checksum(const QJsonObject &roots);

// The largest id in the document outside the children of "bookmark_bar" and "other": the roots
// themselves, "synced" with all it holds, and any other root.
int maxIdOutsideTrees(const QJsonObject &document);

// A "SingletonLock" link target "<host>-<pid>" names a running Chrome when the host is another
// machine (its processes cannot be seen from here) or the pid is alive on this one.
bool lockNamesRunningChrome(const QString &target, const QString &thisHost);

} // namespace ChromeBookmarkFile
