#include "PdfViewer.h"

#include <QDebug>
#include <QUrlQuery>

#include "browser/WebEngineContext.h"
#include "core/AppPaths.h"
#include "core/PrivateFiles.h"

QString PdfViewer::cacheDir()
{
    const QString path = AppPaths::dataFile(QStringLiteral("pdf_cache"));
    if (!PrivateFiles::makeFolder(path))
        qWarning().noquote() << "[PdfViewer] cannot create the PDF cache folder" << path;
    return path;
}

void PdfViewer::installOn(const QString &storageId)
{
    WebEngineContext *context = WebEngineContext::instance();
    if (!context) {
        qWarning().noquote() << "[PdfViewer] no web-engine context; viewer not installed for"
                             << storageId;
        return;
    }
    context->installFolderMapping(storageId, QString::fromLatin1(ViewerHost),
                                  QString::fromLatin1(ResourceFolder));
    context->installFolderMapping(storageId, QString::fromLatin1(CacheHost), cacheDir());
}

bool PdfViewer::isValidCachedFileName(const QString &name)
{
    return !name.isEmpty() && name.size() <= 255 && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QUrl PdfViewer::viewerUrlFor(const QString &cachedFileName)
{
    if (!isValidCachedFileName(cachedFileName)) {
        qWarning().noquote() << "[PdfViewer] refused a cached file name that is not a plain name";
        return {};
    }
    QUrl url;
    url.setScheme(WebEngineContext::localScheme());
    url.setHost(QString::fromLatin1(ViewerHost));
    url.setPath(QStringLiteral("/viewer.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("file"),
                       QString::fromUtf8(QUrl::toPercentEncoding(cachedFileName)));
    url.setQuery(query);
    return url;
}
