#pragma once

#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

// Serves local folders on the "tsrv" scheme: "tsrv://<host>/<path>" reads <folder>/<path>.
//
// Only regular files below the mapped folder are served: ".." segments, symlinks that lead out
// of the folder and folders themselves are refused. Requests are served only to native loads
// and to pages on the same scheme, so an ordinary web site cannot read or frame the generated
// pages (this engine version gives the handler no way to send frame-ancestors headers).
// A folder may also be a Qt resource folder (":/...").
class LocalSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    explicit LocalSchemeHandler(QObject *parent = nullptr);

    void mapHost(const QString &host, const QString &folder);
    QString folderFor(const QString &host) const;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // The file a request path resolves to inside `folder`, or empty when it must be refused.
    static QString resolve(const QString &folder, const QString &urlPath);
    // Whether a request with this initiator may be served (native load or same scheme).
    static bool initiatorAllowed(const QUrl &initiator);
    static QByteArray mimeTypeFor(const QString &filePath);

private:
    QHash<QString, QString> m_folders; // host (lower case) -> folder
};
