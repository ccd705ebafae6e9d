#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/AppInfo.h"
#include "core/JsonFile.h"
#include "core/WriteCoalescer.h"

// The app store ("apps.json": {profile id: [apps in order], "_activeApps": {profile id: app id}},
// written indented).
//
// Every change made by the person (add, remove, rename, reorder, import ...) rewrites the whole
// file before it signals. What follows browsing (setCurrentUrl, setActiveApp) is written at most
// once a second (WriteCoalescer): a page changing its address in a loop would otherwise rewrite
// the file for every change. Any write carries the pending browsing state too, and it is flushed
// by flushPendingWrites() (the window's quit) and on destruction. Profile ids and app ids read
// from the file or an import are validated; invalid entries are dropped with a log line. Members
// that return bool return false when a change could not be written (it stays in memory and is
// logged).
class AppManager : public QObject
{
    Q_OBJECT

public:
    explicit AppManager(QObject *parent = nullptr);
    explicit AppManager(const QString &filePath, QObject *parent = nullptr);
    // Writes the pending browsing state, and once more when the last write failed, so a change
    // held only in memory gets a last chance to reach the file.
    ~AppManager() override;

    QList<AppInfo> getAppsForProfile(const QString &profileId) const;
    // Every custom app across all profiles, one per distinct address, first seen first.
    QList<AppInfo> getCustomApps() const;
    // The app with the default flag, or an empty AppInfo.
    AppInfo getDefaultApp(const QString &profileId) const;
    // An empty AppInfo when the profile has no such app.
    AppInfo getApp(const QString &profileId, const QString &appId) const;
    // The recorded active app id; empty when none.
    QString getActiveApp(const QString &profileId) const;
    QStringList profileIds() const;

    // Appends a new app (id: creation time in ms, base 36, never one already in use) and emits
    // appsChanged(). Returns the id, or an empty text for an invalid profile id.
    QString addApp(const QString &profileId, const QString &name, const QString &url,
                   const QString &icon, bool isCustom);
    // Appends the profile's default mail app; emits appsChanged(). Returns its id.
    QString addDefaultApp(const QString &profileId, const QString &name, const QString &url,
                          const QString &icon, const QString &providerKey);
    // Drops every app and the active-app entry of the profile; emits appsChanged() when there
    // was anything to drop.
    void removeProfile(const QString &profileId);
    // Applied only when `appIds` names every app of the profile exactly once; emits appsChanged().
    bool reorderApps(const QString &profileId, const QList<QString> &appIds);
    // When the default mail app belongs to another provider: takes the new name, URL, icon and
    // provider (its current URL follows when it was empty or still the old URL); emits
    // appsChanged(). Returns whether it changed.
    bool updateDefaultEmailApp(const QString &profileId, const QString &name, const QString &url,
                               const QString &iconPath, const QString &providerKey);

    // These emit appsChanged() when something changed and return false for an unknown app.
    bool renameApp(const QString &profileId, const QString &appId, const QString &name);
    bool setAppUrl(const QString &profileId, const QString &appId, const QString &url);
    bool setPinnedUrl(const QString &profileId, const QString &appId, const QString &url);
    bool removeApp(const QString &profileId, const QString &appId);
    // These follow the user's browsing: they emit no signal, and the file follows within the
    // browsing interval (a failed write is logged and shows in lastSaveOk()). False for an
    // unknown app.
    bool setCurrentUrl(const QString &profileId, const QString &appId, const QString &url);
    bool setActiveApp(const QString &profileId, const QString &appId);

    // Writes pending browsing state now; true when nothing was pending or the write succeeded.
    bool flushPendingWrites();
    bool hasPendingWrites() const { return m_browsingWrites.isPending(); }
    // How long browsing state may wait for its write (WriteCoalescer::DefaultIntervalMs).
    void setBrowsingWriteInterval(int ms) { m_browsingWrites.setInterval(ms); }

    // The object "apps.json" holds (the "apps" sync section).
    QJsonObject exportApps() const;
    // Merges per profile by id (known ids overwritten, others appended); members whose name
    // begins with "_" are not profiles, "_activeApps" sets active apps. Writes; no signal.
    void importApps(const QJsonObject &object);
    // Drops every app and active-app entry; writes; no signal.
    void clear();

    // Hosts of the catalogue apps and of the providers' sign-in pages. An app stored without a
    // custom flag counts as custom exactly when its address's host is not in this set.
    static const QSet<QString> &knownCatalogHosts();

    QString filePath() const { return m_file.path(); }
    bool lastSaveOk() const { return m_lastSaveOk; }

signals:
    void appsChanged();

private:
    struct ProfileApps
    {
        QList<AppInfo> apps;
        QHash<QString, int> index; // app id -> position
        // The apps as written, rebuilt only after a change: a save then serialises the whole
        // file but converts only the profile that changed.
        mutable QJsonArray json;
        mutable bool jsonValid = false;
        void rebuildIndex();
    };

    void load();
    // Writes at once, pending browsing state included.
    bool save();
    bool writeFile();
    void readObject(const QJsonObject &object, bool merge);
    // The non-const lookups mark the profile's cached JSON stale; every change goes through them.
    ProfileApps *appsOf(const QString &profileId);
    ProfileApps &appsFor(const QString &profileId); // created when missing
    const ProfileApps *appsOf(const QString &profileId) const;
    AppInfo *find(const QString &profileId, const QString &appId);
    QString uniqueAppId() const;
    QString appendApp(const QString &profileId, AppInfo app);

    JsonFile::StoreFile m_file;
    QHash<QString, ProfileApps> m_apps;
    QHash<QString, QString> m_activeApps;
    QSet<QString> m_usedIds; // every app id in the store, for unique new ids
    bool m_lastSaveOk = true;
    WriteCoalescer m_browsingWrites;
};
