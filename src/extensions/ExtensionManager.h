#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "extensions/ExtensionInfo.h"

class QNetworkAccessManager;

// The browser extensions installed for each profile: one folder per profile under
// "extensions/" in the application data folder, one sub-folder per extension named by its id.
//
// The store only reads and removes folders; the engine would pick extensions up at the next
// start (this one never loads them). Lists live in memory, filled by loadExtensionsForProfile();
// before a profile's first load its list is empty. Profile ids that are not valid profile ids are
// refused before any path is built from them. Failures are reported through results, lastError()
// and "ExtensionManager:" log lines, never shown to the user from here.
//
// Installs are atomic: an archive is verified and extracted into a hidden ".install-XXXXXX"
// folder next to its target, then swapped in; after any failure the installed version (if any) is
// untouched and nothing is left behind.
class ExtensionManager : public QObject
{
    Q_OBJECT

public:
    // Limits of a web-store download and of the archive it carries.
    static constexpr int DefaultIdleTimeoutMs = 60000;
    static constexpr qint64 MaxCrxBytes = 256LL * 1024 * 1024;
    static constexpr int MaxArchiveEntries = 10000;
    static constexpr qint64 MaxUnpackedBytes = 512LL * 1024 * 1024;
    static constexpr qint64 MaxManifestBytes = 4 * 1024 * 1024;

    explicit ExtensionManager(QObject *parent = nullptr);
    ~ExtensionManager() override;

    // "<app data>/extensions/<profile id>"; empty for an invalid profile id. Creates nothing.
    static QString getExtensionDir(const QString &profileId);

    // Rescans the profile's folder (a missing one is created, and then nothing else happens) and
    // emits extensionsChanged() after the rescan. Hidden folders are skipped.
    void loadExtensionsForProfile(const QString &profileId);
    // Reads "<folder>/manifest.json"; the record's path is left empty.
    static ExtensionInfo parseManifest(const QString &extensionPath);
    QList<ExtensionInfo> getExtensionsForProfile(const QString &profileId) const;
    // Deletes the extension's folder and the engine's storage that belongs to it; false when the
    // profile's loaded list has no such extension.
    bool removeExtension(const QString &profileId, const QString &extensionId);
    // Reloads the profile's list; copies nothing.
    bool installExtension(const QString &profileId, const QString &folderPath);

    // Downloads, verifies and installs the extension `extensionId` (32 letters a to p) for the
    // profile. Waits in a local event loop that ends with the download, after
    // idleTimeoutMs() without data, or when the application quits; a second call while one
    // waits fails at once. On false lastError() says why.
    bool installFromWebStore(const QString &profileId, const QString &extensionId);
    // Fetches the CRX of the extension into `crxPath` (only a reply that starts like a CRX is
    // written).
    bool downloadCrx(const QString &extensionId, const QString &crxPath);
    // Verifies the CRX3 file against the extension id that names `targetDir` and installs its
    // archive as that folder, replacing an installed version only once the new one is complete.
    bool unpackCrx(const QString &crxPath, const QString &targetDir);
    QString lastError() const { return m_lastError; }
    bool isInstalling() const { return m_installing; }

    // The update service: TSV_WEBSTORE_UPDATE_URL, else the setting "webStoreUpdateUrl", else
    // "https://clients2.google.com". Only https addresses are taken.
    static QUrl updateServiceBaseUrl();
    // The address downloadCrx() asks first.
    static QUrl crxDownloadUrl(const QString &extensionId);

    int idleTimeoutMs() const { return m_idleTimeoutMs; }
    // Tests shorten the wait for a silent server.
    void setIdleTimeoutMs(int ms) { m_idleTimeoutMs = ms; }

signals:
    void extensionsChanged(const QString &profileId);
    void extensionRemoved(const QString &profileId, const QString &extensionId);
    void extensionInstalled(const QString &profileId, const QString &extensionId);

private:
    struct Fetch
    {
        QByteArray body;
        int status = 0;
        QUrl redirect; // resolved; empty when the reply named none
        QString error; // empty on success
    };
    Fetch fetch(const QUrl &url);
    bool fail(const QString &message);

    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, QList<ExtensionInfo>> m_extensions;
    QString m_lastError;
    int m_idleTimeoutMs = DefaultIdleTimeoutMs;
    bool m_installing = false;
};
