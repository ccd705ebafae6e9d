#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "bookmarks/Bookmark.h"

class QFileSystemWatcher;
class QTimer;
class ProfileManager;
namespace JsonFile {
class StoreFile;
}

// The bookmarks of the profile shown in the main window: the bookmark-bar tree and the other tree.
//
// Two modes, chosen per profile by `setActiveProfile`:
// - own store: the trees are one profile's file "bookmarks/<profile id>.json" in the application
//   data folder, rewritten (atomically) after every edit;
// - Chrome: the trees are shared with a local Chrome profile's bookmark file. Chrome's file is the
//   master: every read replaces the trees, and only items made here in Chrome mode that the file
//   has lost are put back. Every edit rewrites the file atomically, keeping everything of it that
//   the trees do not hold (the "synced" root, unknown keys, the dates read).
//
// The linked Chrome folder, the id counter and the GUIDs made here live in
// "bookmark_sync_state.json". Failures never reach the user: they are log lines opened by
// "[Bookmarks]" and the results of the operations.
class BookmarkManager : public QObject
{
    Q_OBJECT

public:
    explicit BookmarkManager(QObject *parent = nullptr);
    // Writes the sync-state file; the own store is already current.
    ~BookmarkManager() override;

    // --- Files -------------------------------------------------------------------------------
    void loadState();
    bool saveState();
    QString nativeBookmarksDir() const;
    // Empty for a text that is not a valid profile id (it would name a file elsewhere).
    QString nativeBookmarksPath(const QString &profileId) const;
    // Writes the active own-store profile's trees; false (and logged) when not written.
    bool saveNativeBookmarks();
    // Replaces the trees with the profile's own store. A file that does not parse is kept aside
    // ("<id>.json.corrupt-<time>") so that no later save writes over it; the trees are then empty.
    void loadNativeBookmarks(const QString &profileId);
    QJsonObject serializeTrees() const;
    void deserializeTrees(const QJsonObject &object);
    // Removes the profile's own store file; the trees and the signals are not touched.
    void deleteNativeBookmarks(const QString &profileId);

    // --- Mode --------------------------------------------------------------------------------
    // Called whenever the window shows a profile's tab area: useChrome exactly when the profile's
    // e-mail provider is "google" (empty counts as "google"), chromeProfileDir the profile's
    // linked folder ("Default" when it names none). When entering Chrome mode for another
    // profile or from the own store and the Chrome file cannot be read, the trees are emptied
    // (so a previous profile's bookmarks never go into this profile's Chrome file).
    void setActiveProfile(const QString &profileId, bool useChrome,
                          const QString &chromeProfileDir);
    // Sign-out: empties the trees and the GUIDs made here, unlinks Chrome, returns to Chrome mode
    // with no active profile and emits bookmarksChanged(). Files stay.
    void clear();

    bool isNativeMode() const { return m_nativeMode; }
    QString activeProfileId() const { return m_activeProfileId; }
    int nextId() const { return m_nextId; }
    QSet<QString> ourCreatedGuids() const { return m_ourCreatedGuids; }
    QString lastWrittenChecksum() const { return m_lastWrittenChecksum; }
    QDateTime lastWriteTime() const { return m_lastWriteTime; }
    // False when the last edit's write (own store or Chrome file) failed; the change then stays
    // in memory only and bookmarksMutated() was not emitted.
    bool lastSaveOk() const { return m_lastSaveOk; }

    // --- Trees -------------------------------------------------------------------------------
    // Implicitly shared copies; a bar may keep them while it renders.
    QList<Bookmark> getBookmarkBar() const { return m_bookmarkBar; }
    QList<Bookmark> getOtherBookmarks() const { return m_otherBookmarks; }

    // Both return the new node's guid. It goes at the end of the folder `parentGuid`, or at the
    // end of the bookmark bar when that names no folder. Check lastSaveOk() for the write.
    QString addBookmark(const QString &name, const QString &url,
                        const QString &parentGuid = QString());
    QString addFolder(const QString &name, const QString &parentGuid = QString());
    // The next three return false when no node has the guid (nothing happens then) and when the
    // change could not be written (it stays in memory; bookmarksChanged() is still emitted).
    bool updateBookmark(const QString &guid, const QString &name, const QString &url);
    bool removeBookmark(const QString &guid);
    // Always to the end of the target; a folder moved into its own subtree goes to the end of the
    // bookmark bar.
    bool moveBookmark(const QString &guid, const QString &newParentGuid);

    // Points into the tree; valid until the next change. Bookmark bar first, then the other tree.
    Bookmark *findBookmark(const QString &guid);
    static Bookmark *findBookmarkRecursive(QList<Bookmark> &list, const QString &guid);
    // (guid, path) of every folder of the bookmark bar in depth-first order; "A / B" for B in A.
    QList<QPair<QString, QString>> getAllFolders() const;
    // The folder directly holding the node in the bookmark bar; empty at the top level and
    // outside the bookmark bar.
    QString findParentGuid(const QString &guid) const;
    static void collectGuids(const QList<Bookmark> &list, QSet<QString> &set);
    // Writes the trees to the current mode's store; emits bookmarksMutated() only when written.
    bool persistBookmarks();

    // --- Cloud sync --------------------------------------------------------------------------
    // {profile id: that profile's own store file} for the listed ids whose file exists and
    // parses; a file that does not parse is left out (logged) rather than sent as empty.
    QJsonObject exportNativeBookmarks(const QStringList &profileIds) const;
    // Writes each store received at sign-in; keys that are not valid profile ids are skipped
    // (logged). Reloads the active own-store profile when it is among them.
    void importNativeBookmarks(const QJsonObject &stores);

    // --- Nodes -------------------------------------------------------------------------------
    // The own store's node object; folders get the current time as "date_modified".
    static QJsonObject bookmarkToJson(const Bookmark &bookmark);
    static Bookmark parseBookmarkNode(const QJsonObject &object);
    // Microseconds since 1601-01-01 00:00 UTC.
    static qint64 chromeTimestamp();
    static QString generateGuid();
    // One above the largest id of both trees (1 for empty trees). In Chrome mode also above every
    // id of the file last read, roots and "synced" included, so at least 4.
    void recomputeNextId();

    // --- Chrome ------------------------------------------------------------------------------
    // "$TSV_CHROME_USER_DATA_DIR", else "$XDG_CONFIG_HOME/google-chrome" (XDG default ~/.config).
    static QString chromeUserDataDir();
    // Only "Default" and "Profile " + digits name a Chrome profile folder.
    static bool isValidChromeProfileDir(const QString &name);
    QString chromeProfile() const { return m_chromeProfile; }
    // "AccountBookmarks" when that file exists, else "Bookmarks"; empty for an invalid name.
    QString resolveChromeStorePath(const QString &profileDir) const;
    // The valid profile folders that hold a bookmark file, in directory order.
    QStringList getChromeProfiles() const;
    // The folder of "Local State" whose "user_name" equals `email` ignoring case (ascending key
    // order, so "Default" wins); empty when none.
    QString findChromeProfileByEmail(const QString &email) const;
    // For the window when a web app reports its signed-in address: links the matching Chrome
    // folder on the profile (`ProfileManager::setChromeProfile`) only when the profile has no link
    // yet. True when it linked one; the window then runs its tab-area sync again for the profile
    // on screen, which calls setActiveProfile with the new folder.
    bool linkChromeProfileForEmail(ProfileManager &profiles, const QString &profileId,
                                   const QString &email) const;
    // Links another Chrome folder: new path, new watcher, import, state file. An invalid name
    // links nothing.
    void setChromeProfile(const QString &profileDir);
    void setChromeProfileByEmail(const QString &email);
    // True when the resolved path changed (a folder that gained an "AccountBookmarks" file).
    bool refreshChromeStorePath();
    QString getChromeBookmarkPath() const { return m_chromeStorePath; }
    QDateTime lastChromeModified() const;
    void watchChromeFile();
    // Replaces the trees from the linked file; false (trees unchanged) when it is missing or
    // cannot be read. Works in either mode (the sync button of an own-store profile uses it).
    bool importFromChrome();
    // Re-reads the linked file and puts back, once, the items made here that it lost.
    void mergeWithChrome();
    // Writes the trees to the linked file. Refused (false, logged) while that file exists but
    // cannot be read, so that nothing Chrome holds is written over.
    bool exportToChrome();
    // From Chrome's "SingletonLock" link ("<host>-<pid>"): another host, or a live pid here.
    bool isChromeRunning() const;
    bool parseBookmarkFile(const QString &path);
    bool writeBookmarkFile(const QString &path);
    // Chrome's own checksum of a "roots" object: MD5 over the nodes in tree order.
    static QString calculateChecksum(const QJsonObject &roots);

public Q_SLOTS:
    void onChromeFileChanged(const QString &path);
    void checkForChanges();

Q_SIGNALS:
    // After every edit (after bookmarksMutated()), every own-store load by setActiveProfile, a
    // cloud import that reloads the active profile, clear(), and every Chrome import or merge.
    void bookmarksChanged();
    // After an edit has been written (the cloud push follows it).
    void bookmarksMutated();
    void chromeFileChanged();
    void syncConflictDetected(const QString &message);

private:
    // What the Chrome file held when last read: written back around the trees.
    struct ChromeDocument;
    // The own store as last written, so that a save reuses what did not change.
    struct NativeWritten;

    QString addNode(const QString &name, const QString &url, const QString &type,
                    const QString &parentGuid);
    void placeNode(const Bookmark &node, const QString &parentGuid);
    bool takeNode(const QString &guid, Bookmark *taken);
    bool finishEdit();
    void emptyTrees();
    // setChromeProfile's work; true when the newly linked file was read.
    bool linkChromeFolder(const QString &profileDir);
    // The document to write around the trees; false when the linked file cannot be read.
    bool chromeDocumentForWrite(const QString &path);

    QList<Bookmark> m_bookmarkBar;
    QList<Bookmark> m_otherBookmarks;
    QString m_chromeProfile;
    QString m_chromeStorePath;
    QSet<QString> m_ourCreatedGuids;
    QString m_lastWrittenChecksum;
    QDateTime m_lastWriteTime;
    bool m_nativeMode = false;
    QString m_activeProfileId;
    QPointer<QFileSystemWatcher> m_watcher;
    QTimer *m_checkTimer = nullptr;
    qint64 m_lastChromeMtime = 0;
    int m_nextId = 1000;

    bool m_lastSaveOk = true;
    std::unique_ptr<JsonFile::StoreFile> m_stateFile;
    std::unique_ptr<JsonFile::StoreFile> m_nativeFile; // the active own-store profile's file
    std::unique_ptr<ChromeDocument> m_chrome;
    std::unique_ptr<NativeWritten> m_nativeWritten;

    // The parsed own stores the last export read, by path: the sync hash and every upload export
    // every profile's store, and most of them have not changed since. An entry is used only while
    // the file is the same one (inode, size and modification time to the nanosecond); every write
    // replaces the file, so it gets a new inode.
    struct ExportedStore
    {
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        QJsonObject store;
    };
    mutable QHash<QString, ExportedStore> m_exportCache;
};
