#pragma once

#include <QJsonDocument>
#include <QString>

// The one way stores read and write their JSON files.
//
// Writes are atomic (QSaveFile: write a temporary, then rename), so a crash or a full disk never
// leaves a half-written store behind. A file that cannot be parsed (or that is larger than the
// cap, or of the wrong JSON type) is moved aside as "<name>.corrupt-<time>" and reported; the
// caller then starts empty and its next save creates a fresh file, never touching the kept copy.
// Every file written is private to its owner (0600, see PrivateFiles), a missing folder is made
// 0700, and a store's file left wider by an earlier version is narrowed when it is loaded.
namespace JsonFile {

constexpr qint64 DefaultMaxSize = 64 * 1024 * 1024;

enum class Expect { Any, Object, Array };

struct LoadResult
{
    enum Status {
        Missing,    // no file: a first start
        Ok,         // parsed; `document` holds it
        KeptAside,  // unparsable, oversized or of the wrong type; moved to `keptAsidePath`
        Unreadable, // exists but could not be opened, or is no regular file; left where it is
    };
    Status status = Missing;
    QJsonDocument document;
    QString keptAsidePath;

    bool ok() const { return status == Ok; }
};

// Reads and parses `path`. `tag` opens every log line ("[ProfileManager]").
LoadResult load(const QString &path, const QString &tag, Expect expect = Expect::Any,
                qint64 maxSize = DefaultMaxSize);

// Serialises and commits atomically. Returns false (and logs why) when the file was not written.
bool save(const QString &path, const QJsonDocument &document, QJsonDocument::JsonFormat format,
          const QString &tag);

// Writes raw bytes atomically (0600), creating the parent folder (0700) when missing.
bool saveBytes(const QString &path, const QByteArray &bytes, const QString &tag);

// Moves a bad file out of the way under a name that no save will ever use. Returns the new path,
// or an empty text when it could not be moved (then the caller must not overwrite it either).
QString moveAside(const QString &path, const QString &tag);

// One store's file. It remembers whether the file may be written at all: a file that exists but
// could be neither read nor moved aside may hold everything the store had, so this run works from
// memory and every save is refused (and logged) instead of replacing it.
class StoreFile
{
public:
    StoreFile(const QString &path, const QString &tag, Expect expect,
              QJsonDocument::JsonFormat format, qint64 maxSize = DefaultMaxSize);

    // Loads the file; after an Unreadable result, saves are refused for the rest of the run.
    LoadResult load();
    // Writes atomically; false when refused or when the write failed (both logged).
    bool save(const QJsonDocument &document) const;

    bool isWritable() const { return m_writable; }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    QString m_tag;
    Expect m_expect;
    QJsonDocument::JsonFormat m_format;
    qint64 m_maxSize;
    bool m_writable = true;
};

} // namespace JsonFile
