#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWebEnginePage;
class QWebEngineProfile;
class LocalSchemeHandler;

// The process-wide web-engine configuration and the owner of every engine profile.
//
// main() calls prepareProcess() before the QApplication exists, creates one WebEngineContext
// right after it, and destroys the context after the main window and before the application.
// Every storage id (a profile id, "tidewrangler", "assistant") gets one persistent profile whose
// data lives in "cef_cache/Profile_<id>" inside the application data folder.
//
// Lifetime: pages must be gone before their profile, and profiles must be deleted before the
// program ends or the engine does not flush cookies and storage. The context therefore deletes
// any page still registered with it first, then the profiles, in its destructor.
class WebEngineContext : public QObject
{
    Q_OBJECT

public:
    explicit WebEngineContext(QObject *parent = nullptr);
    ~WebEngineContext() override;

    // The one live context, or null before it is created / after it is destroyed.
    static WebEngineContext *instance();

    // Must run before the application object: registers the "tsrv" scheme, shares OpenGL
    // contexts and puts the Chromium switches (plus extraSwitches) into
    // QTWEBENGINE_CHROMIUM_FLAGS. "--no-sandbox" is added only when running as root; remote
    // debugging only when TSV_REMOTE_DEBUGGING_PORT holds a port, and then bound to 127.0.0.1.
    static void prepareProcess(const QStringList &extraSwitches = {});

    // The switches prepareProcess() adds (exposed for tests). Remote-debugging switches are
    // never passed through: debugging is opened only by remoteDebuggingAddress().
    static QStringList chromiumSwitches(const QStringList &extraSwitches, bool runningAsRoot);
    // "127.0.0.1:<port>" for a valid port number, else empty (debugging stays off).
    static QString remoteDebuggingAddress(const QString &port);

    static QString userAgent();
    static QString localScheme(); // "tsrv"

    // Absolute folder of a storage id's engine data ("<app data>/cef_cache/Profile_<id>").
    static QString storagePath(const QString &storageId);
    // Storage ids end up in paths: only [A-Za-z0-9_-]{1,64} are accepted.
    static bool isValidStorageId(const QString &storageId);

    // The persistent profile of a storage id, created on first use. An invalid id gets a
    // shared off-the-record profile (nothing is written to disk) and a log line.
    QWebEngineProfile *profileFor(const QString &storageId);

    // Serves `folder` under "tsrv://<host>/" for every page of that storage id's profile.
    void installFolderMapping(const QString &storageId, const QString &host, const QString &folder);

    // Pages created on a context profile register here so they can be deleted before it.
    void registerPage(QWebEnginePage *page);

private:
    LocalSchemeHandler *handlerFor(QWebEngineProfile *profile);

    QHash<QString, QWebEngineProfile *> m_profiles;
    QHash<QWebEngineProfile *, LocalSchemeHandler *> m_handlers;
    QWebEngineProfile *m_quarantineProfile = nullptr;
    QList<QPointer<QWebEnginePage>> m_pages;
};
