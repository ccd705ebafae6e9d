#include "JsonFile.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/PrivateFiles.h"

namespace JsonFile {

LoadResult load(const QString &path, const QString &tag, Expect expect, qint64 maxSize)
{
    LoadResult result;
    QFileInfo info(path);
    if (!info.exists()) {
        return result;
    }
    if (!info.isFile()) {
        // A folder, a named pipe or a device: opening a pipe waits for a writer that may never
        // come, and a device can deliver without end. Left where it is, as a file that cannot
        // be opened.
        qWarning().noquote() << tag << "cannot read" << path << ": not a regular file";
        result.status = LoadResult::Unreadable;
        return result;
    }

    const auto keepAside = [&](const QString &why) {
        qWarning().noquote() << tag << "cannot use" << path << "(" + why + "); keeping it aside";
        result.keptAsidePath = moveAside(path, tag);
        result.status =
            result.keptAsidePath.isEmpty() ? LoadResult::Unreadable : LoadResult::KeptAside;
        return result;
    };

    if (info.size() > maxSize) {
        return keepAside(QStringLiteral("%1 bytes, more than %2").arg(info.size()).arg(maxSize));
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << tag << "cannot read" << path << ":" << file.errorString();
        result.status = LoadResult::Unreadable;
        return result;
    }
    // Asking for the cap itself would make QIODevice allocate the whole cap first; the size
    // checked above plus one byte still tells a file that grew since.
    const QByteArray bytes = file.read(qMin(maxSize, file.size()) + 1);
    file.close();
    if (bytes.size() > maxSize) {
        return keepAside(QStringLiteral("grew past %1 bytes").arg(maxSize));
    }

    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return keepAside(
            QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    }
    if (expect == Expect::Object && !document.isObject()) {
        return keepAside(QStringLiteral("not a JSON object"));
    }
    if (expect == Expect::Array && !document.isArray()) {
        return keepAside(QStringLiteral("not a JSON array"));
    }
    result.status = LoadResult::Ok;
    result.document = document;
    return result;
}

bool saveBytes(const QString &path, const QByteArray &bytes, const QString &tag)
{
    // A missing folder is made owner-only; one that exists is its creator's to keep.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !PrivateFiles::makeFolder(folder)) {
        qWarning().noquote() << tag << "cannot create the folder of" << path;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << tag << "cannot write" << path << ":" << file.errorString();
        return false;
    }
    // The temporary file takes the rights of the file it replaces, or the umask's for a new one;
    // set before the first byte is written.
    if (!file.setPermissions(PrivateFiles::FilePermissions)) {
        qWarning().noquote() << tag << "cannot make" << path
                             << "private to its owner:" << file.errorString();
    }
    if (file.write(bytes) != bytes.size()) {
        qWarning().noquote() << tag << "write failed for" << path << ":" << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning().noquote() << tag << "could not commit" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

bool save(const QString &path, const QJsonDocument &document, QJsonDocument::JsonFormat format,
          const QString &tag)
{
    return saveBytes(path, document.toJson(format), tag);
}

QString moveAside(const QString &path, const QString &tag)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    }
    if (!QFile::rename(path, target)) {
        qWarning().noquote() << tag << "could not move" << path << "aside; it stays as it is";
        return QString();
    }
    qWarning().noquote() << tag << "kept the unreadable file as" << target;
    PrivateFiles::narrow(target);
    return target;
}

StoreFile::StoreFile(const QString &path, const QString &tag, Expect expect,
                     QJsonDocument::JsonFormat format, qint64 maxSize)
    : m_path(path)
    , m_tag(tag)
    , m_expect(expect)
    , m_format(format)
    , m_maxSize(maxSize)
{}

LoadResult StoreFile::load()
{
    // A file written by an earlier version may still be readable by others.
    PrivateFiles::narrow(m_path);
    LoadResult result = JsonFile::load(m_path, m_tag, m_expect, m_maxSize);
    m_writable = result.status != LoadResult::Unreadable;
    if (!m_writable) {
        qWarning().noquote() << m_tag << "starting empty; changes will not be written to" << m_path;
    }
    return result;
}

bool StoreFile::save(const QJsonDocument &document) const
{
    if (!m_writable) {
        qWarning().noquote() << m_tag << "not writing" << m_path
                             << "because it could not be read at start";
        return false;
    }
    return JsonFile::save(m_path, document, m_format, m_tag);
}

} // namespace JsonFile
