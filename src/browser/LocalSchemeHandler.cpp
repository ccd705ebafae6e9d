#include "LocalSchemeHandler.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QWebEngineUrlRequestJob>

#include "core/NavLog.h"

namespace {

const QString kScheme = QStringLiteral("tsrv");

bool isResourceFolder(const QString &folder)
{
    return folder.startsWith(QLatin1String(":/"));
}

} // namespace

LocalSchemeHandler::LocalSchemeHandler(QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
{}

void LocalSchemeHandler::mapHost(const QString &host, const QString &folder)
{
    m_folders.insert(host.toLower(), folder);
}

QString LocalSchemeHandler::folderFor(const QString &host) const
{
    return m_folders.value(host.toLower());
}

bool LocalSchemeHandler::initiatorAllowed(const QUrl &initiator)
{
    // A null initiator is a load the program itself started (or one typed by the user).
    if (initiator.isEmpty())
        return true;
    return initiator.scheme().compare(kScheme, Qt::CaseInsensitive) == 0;
}

QString LocalSchemeHandler::resolve(const QString &folder, const QString &urlPath)
{
    if (folder.isEmpty() || urlPath.isEmpty() || urlPath.contains(QChar(0)) ||
        urlPath.contains(QLatin1Char('\\')))
        return {};
    const QStringList segments = urlPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty() || segments.contains(QStringLiteral("..")))
        return {};
    const QString relative = segments.join(QLatin1Char('/'));

    if (isResourceFolder(folder)) {
        const QString root = QDir::cleanPath(folder);
        const QString path = QDir::cleanPath(root + QLatin1Char('/') + relative);
        if (!path.startsWith(root + QLatin1Char('/')) || !QFileInfo(path).isFile())
            return {};
        return path;
    }

    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {};
    // canonicalFilePath follows symlinks, so a link that points out of the folder fails here.
    const QFileInfo target(root + QLatin1Char('/') + relative);
    const QString canonical = target.canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
        return {};
    if (!QFileInfo(canonical).isFile())
        return {};
    return canonical;
}

QByteArray LocalSchemeHandler::mimeTypeFor(const QString &filePath)
{
    static const QMimeDatabase db;
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    // The few types the generated pages need, fixed so they do not depend on the desktop's
    // MIME database.
    static const QHash<QString, QByteArray> known = {
        {QStringLiteral("html"), "text/html; charset=utf-8"},
        {QStringLiteral("htm"), "text/html; charset=utf-8"},
        {QStringLiteral("js"), "text/javascript; charset=utf-8"},
        {QStringLiteral("mjs"), "text/javascript; charset=utf-8"},
        {QStringLiteral("css"), "text/css; charset=utf-8"},
        {QStringLiteral("json"), "application/json"},
        {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("webp"), "image/webp"},
        {QStringLiteral("ico"), "image/x-icon"},
        {QStringLiteral("pdf"), "application/pdf"},
        {QStringLiteral("wasm"), "application/wasm"},
        {QStringLiteral("woff"), "font/woff"},
        {QStringLiteral("woff2"), "font/woff2"},
        {QStringLiteral("ttf"), "font/ttf"},
        {QStringLiteral("txt"), "text/plain; charset=utf-8"},
        {QStringLiteral("map"), "application/json"},
        {QStringLiteral("bcmap"), "application/octet-stream"},
        {QStringLiteral("pfb"), "application/octet-stream"},
    };
    const auto it = known.constFind(suffix);
    if (it != known.constEnd())
        return it.value();
    const QMimeType type = db.mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
    return type.isValid() ? type.name().toUtf8() : QByteArrayLiteral("application/octet-stream");
}

void LocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (!initiatorAllowed(job->initiator())) {
        qWarning().noquote() << "[LocalScheme] refused" << redactedUrl(url) << "requested by"
                             << redactedUrl(job->initiator());
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    if (job->requestMethod() != "GET" && job->requestMethod() != "HEAD") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString folder = folderFor(url.host());
    if (folder.isEmpty()) {
        qWarning().noquote() << "[LocalScheme] no folder for host" << url.host();
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QString path = resolve(folder, url.path(QUrl::FullyDecoded));
    if (path.isEmpty()) {
        qWarning().noquote() << "[LocalScheme] not served:" << redactedUrl(url);
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *file = new QFile(path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[LocalScheme] cannot read" << path << file->errorString();
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    job->reply(mimeTypeFor(path), file);
}
