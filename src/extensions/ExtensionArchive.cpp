#include "extensions/ExtensionArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace ExtensionArchive {

namespace {

struct ArchiveDeleter
{
    void operator()(archive *a) const { archive_read_free(a); }
};

// Entry names come from the download: keep control characters out of messages and logs.
QString printable(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

Result unsafe(const QString &name)
{
    return Result{false,
                  QStringLiteral("Unsafe entry in extension archive: %1").arg(printable(name))};
}

Result broken(const QString &why)
{
    return Result{false, QStringLiteral("Could not extract extension archive: %1").arg(why)};
}

Result tooLarge(const QString &why)
{
    return Result{false, QStringLiteral("Extension archive too large: %1").arg(why)};
}

quint32 readLe(const QByteArray &bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uchar(bytes.at(offset + i));
    return value;
}

// libarchive hands names up with a backslash turned into "/" and cut at a NUL, so both are looked
// for in the raw names of the central directory. Returns the first such name; empty when there is
// none or the directory cannot be walked here (ZIP64), which leaves the judgement to libarchive.
QByteArray rawNameWithBackslashOrNul(const QByteArray &zip)
{
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return QByteArray();
    const quint32 count = readLe(zip, end + 10, 2);
    const quint32 offset = readLe(zip, end + 16, 4);
    if (count == 0xffff || offset == 0xffffffffu)
        return QByteArray();
    qsizetype pos = offset;
    for (quint32 i = 0; i < count; ++i) {
        if (pos + 46 > zip.size() || readLe(zip, pos, 4) != 0x02014b50)
            return QByteArray();
        const int nameLength = int(readLe(zip, pos + 28, 2));
        const int extraLength = int(readLe(zip, pos + 30, 2));
        const int commentLength = int(readLe(zip, pos + 32, 2));
        if (pos + 46 + nameLength > zip.size())
            return QByteArray();
        const QByteArray name = zip.mid(pos + 46, nameLength);
        if (name.contains('\\') || name.contains('\0'))
            return name;
        pos += 46 + nameLength + extraLength + commentLength;
    }
    return QByteArray();
}

} // namespace

QString safeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return QString();
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

Result extract(const QByteArray &zip, const QString &folder, int maxEntries, qint64 maxBytes)
{
    const QByteArray badName = rawNameWithBackslashOrNul(zip);
    if (!badName.isEmpty())
        return unsafe(QString::fromUtf8(badName));

    std::unique_ptr<archive, ArchiveDeleter> reader(archive_read_new());
    if (!reader)
        return broken(QStringLiteral("out of memory"));
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), zip.constData(), size_t(zip.size())) != ARCHIVE_OK)
        return broken(QString::fromUtf8(archive_error_string(reader.get())));

    const QDir root(folder);
    QSet<QString> seen;
    int entries = 0;
    qint64 written = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        archive_entry *entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return broken(QString::fromUtf8(archive_error_string(reader.get())));

        const char *utf8 = archive_entry_pathname_utf8(entry);
        const char *raw = utf8 ? utf8 : archive_entry_pathname(entry);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (++entries > maxEntries)
            return tooLarge(QStringLiteral("more than %1 entries").arg(maxEntries));

        const mode_t type = archive_entry_filetype(entry);
        const QString relative = safeEntryName(name);
        if (relative.isEmpty() || archive_entry_hardlink(entry) ||
            (type != AE_IFREG && type != AE_IFDIR) || seen.contains(relative))
            return unsafe(name);
        seen.insert(relative);

        const QString target = root.filePath(relative);
        if (type == AE_IFDIR) {
            if (!QDir().mkpath(target))
                return broken(QStringLiteral("cannot create %1").arg(printable(relative)));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).path()))
            return broken(
                QStringLiteral("cannot create the folder of %1").arg(printable(relative)));
        QFile out(target);
        // NewOnly: nothing in the fresh folder is ever opened twice or followed.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return broken(QStringLiteral("cannot write %1").arg(printable(relative)));
        for (;;) {
            const la_ssize_t got =
                archive_read_data(reader.get(), buffer.data(), size_t(buffer.size()));
            if (got == 0)
                break;
            if (got < 0)
                return broken(QString::fromUtf8(archive_error_string(reader.get())));
            written += got;
            if (written > maxBytes)
                return tooLarge(QStringLiteral("more than %1 MiB unpacked").arg(maxBytes >> 20));
            if (out.write(buffer.constData(), got) != got)
                return broken(QStringLiteral("cannot write %1").arg(printable(relative)));
        }
        if (!out.flush())
            return broken(QStringLiteral("cannot write %1").arg(printable(relative)));
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return Result{true, QString()};
}

} // namespace ExtensionArchive
