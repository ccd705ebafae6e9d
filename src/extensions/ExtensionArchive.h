#pragma once

#include <QByteArray>
#include <QString>

// Safe extraction of an extension's ZIP archive.
//
// Only files and folders are taken, under relative names without a ".." component, "\" or NUL,
// each name once; links and devices are refused. The first bad entry stops the extraction.
// Files are written 0644 and folders as the umask makes them, never with the archive's modes. Sizes
// are counted as the data is written, not taken from the archive's own claims.
namespace ExtensionArchive {

struct Result
{
    bool ok = false;
    QString error; // the full message for lastError
};

// Extracts `zip` into `folder`, which exists and is empty.
Result extract(const QByteArray &zip, const QString &folder, int maxEntries, qint64 maxBytes);

// The name in the normalised form it is written under ("a/./b/" -> "a/b"); empty when the name is
// unsafe (absolute, "..", "\", NUL, or nothing left).
QString safeEntryName(const QString &name);

} // namespace ExtensionArchive
