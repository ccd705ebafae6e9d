#pragma once

#include <QString>
#include <QUrl>

// The PDF viewer: pdf.js (legacy build, embedded in the resources under ":/pdfjs") with a small
// viewer page of our own, served on the local scheme under the host "pdfjs", and the PDF cache
// folder served under the host "pdf-cache". A PDF that a view navigates to is saved into
// cacheDir() and shown with viewerUrlFor(its file name); the viewer loads only files of the
// cache host, named by a bare file name.
class PdfViewer
{
public:
    static constexpr const char *ViewerHost = "pdfjs";
    static constexpr const char *CacheHost = "pdf-cache";
    static constexpr const char *ResourceFolder = ":/pdfjs";

    // "pdf_cache" in the application data folder, created when missing.
    static QString cacheDir();

    // Maps the viewer host and the cache host on the engine profile of `storageId`.
    static void installOn(const QString &storageId);

    // "tsrv://pdfjs/viewer.html?file=<name>" for a file inside cacheDir(); an empty URL (and a
    // log line) for anything that is not a plain file name.
    static QUrl viewerUrlFor(const QString &cachedFileName);

    // A plain file name: not empty, no folder separators, not "." or "..", no NUL.
    static bool isValidCachedFileName(const QString &name);
};
