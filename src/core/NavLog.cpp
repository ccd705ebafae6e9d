#include "NavLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include "core/AppPaths.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Past this size the log is rotated: navigation is logged for the life of the installation.
constexpr qint64 RotateAtBytes = 8 * 1024 * 1024;

QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}

void rotateIfLarge(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() < RotateAtBytes) {
        return;
    }
    const QString previous = path + QStringLiteral(".1");
    QFile::remove(previous);
    QFile::rename(path, previous);
}

// Opens for appending; the file is created owner-only, and an older file with wider rights is
// narrowed, because addresses and password-manager events are private.
bool openForAppend(QFile &file)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(file.fileName());
    // Non-blocking, so that a named pipe in place of the log cannot stop the caller until a
    // reader comes; only a regular file is written.
    const int fd =
        ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fchmod(fd, 0600);
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
#endif
}

} // namespace

QString NavLog::filePath()
{
    return AppPaths::dataFile(QStringLiteral("navigation.log"));
}

void navLog(const QString &text)
{
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    oneLine.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    const QByteArray line =
        (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
         QLatin1Char(' ') + oneLine + QLatin1Char('\n'))
            .toUtf8();

    QMutexLocker locker(&logMutex());
    const QString path = NavLog::filePath();
    rotateIfLarge(path);
    QFile file(path);
    if (!openForAppend(file)) {
        return;
    }
    file.write(line);
}

QString redactedUrl(const QUrl &url)
{
    if (url.isEmpty()) {
        return QString();
    }
    if (!url.isValid()) {
        return QStringLiteral("<invalid address>");
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("javascript")) {
        return QStringLiteral("javascript:");
    }
    if (scheme == QLatin1String("data")) {
        // Keep the media type only ("data:text/html"); the payload may be a whole page.
        const QString payload = url.path(QUrl::FullyEncoded);
        const int end = payload.indexOf(QRegularExpression(QStringLiteral("[;,]")));
        return QStringLiteral("data:") + payload.left(end < 0 ? 0 : qMin(end, 64));
    }
    QUrl safe;
    safe.setScheme(url.scheme());
    if (!url.host().isEmpty()) {
        safe.setHost(url.host());
        safe.setPort(url.port());
    }
    // Encoded, so that an address cannot carry a line break into the log.
    safe.setPath(url.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    return safe.toString(QUrl::FullyEncoded);
}

QString redactedText(const QString &text)
{
    // An address ends at a blank, a quote or an angle bracket, and punctuation at its very end
    // is the sentence's, kept outside it. The code of a "javascript:" or "data:" address (which
    // may hold quotes and brackets) ends at a blank only.
    static const QRegularExpression address(
        QStringLiteral("(?<web>\\b[A-Za-z][A-Za-z0-9+.-]*://[^\\s\"'`<>]*)|"
                       "\\b(?:data|javascript):\\S*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trailing(QStringLiteral("[.,;:!?)\\]}]+$"));
    QString result;
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = address.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString found = match.captured();
        QString punctuation;
        if (match.hasCaptured(QStringLiteral("web"))) {
            punctuation = trailing.match(found).captured();
            found.chop(punctuation.size());
        }
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += redactedUrl(QUrl(found)) + punctuation;
        done = match.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}

void navLogUrl(const QString &prefix, const QUrl &url)
{
    navLog(prefix + redactedUrl(url));
}
