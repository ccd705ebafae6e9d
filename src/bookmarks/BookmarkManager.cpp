#include "BookmarkManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <climits>

#include <sys/stat.h>

#include "bookmarks/BookmarkManagerPrivate.h"
#include "bookmarks/ChromeBookmarkFile.h"
#include "core/AppPaths.h"
#include "core/Ids.h"
#include "core/JsonFile.h"

namespace {

const QString Tag = QString::fromLatin1(BookmarksLog::Tag);
constexpr int CheckIntervalMs = 30000;
constexpr int DefaultNextId = 1000;

// Why a kept-aside own store could not be used, for the log line that names the profile.
QString corruptReason(const QString &keptAsidePath)
{
    const QFileInfo info(keptAsidePath);
    if (info.size() > JsonFile::DefaultMaxSize) {
        return QStringLiteral("larger than %1 bytes").arg(JsonFile::DefaultMaxSize);
    }
    QFile file(keptAsidePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    QJsonParseError error;
    QJsonDocument::fromJson(file.readAll(), &error);
    return error.error != QJsonParseError::NoError ? error.errorString()
                                                   : QStringLiteral("not a JSON object");
}

bool sameList(const QList<Bookmark> &a, const QList<Bookmark> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

bool holdsFolder(const QList<Bookmark> &list)
{
    return std::any_of(list.cbegin(), list.cend(),
                       [](const Bookmark &node) { return node.isFolder(); });
}

bool sameFields(const Bookmark &a, const Bookmark &b)
{
    return a.guid == b.guid && a.id == b.id && a.name == b.name && a.url == b.url &&
           a.type == b.type && a.dateAdded == b.dateAdded && a.dateLastUsed == b.dateLastUsed;
}

// The own store's JSON of a tree. Every folder is written with the current time, but a node
// that is no folder and did not change since the last write (and a list of such nodes that is
// still shared with the written trees) is taken from the last write as it is.
QJsonArray treeJson(const QList<Bookmark> &tree, const QList<Bookmark> &written,
                    const QJsonArray &writtenJson, qint64 now)
{
    const bool aligned = written.size() == writtenJson.size();
    if (aligned && sameList(tree, written) && !holdsFolder(tree)) {
        return writtenJson;
    }
    QJsonArray array;
    for (int i = 0; i < tree.size(); ++i) {
        const Bookmark &node = tree.at(i);
        const bool known = aligned && i < written.size() && written.at(i).guid == node.guid;
        if (!node.isFolder()) {
            array.append(known && sameFields(node, written.at(i)) ? writtenJson.at(i)
                                                                  : QJsonValue(node.toJson(now)));
            continue;
        }
        Bookmark header = node;
        header.children.clear();
        QJsonObject object = header.toJson(now);
        object.insert(
            QLatin1String("children"),
            known
                ? treeJson(node.children, written.at(i).children,
                           writtenJson.at(i).toObject().value(QLatin1String("children")).toArray(),
                           now)
                : treeJson(node.children, {}, {}, now));
        array.append(object);
    }
    return array;
}

QList<Bookmark> treeFrom(const QJsonArray &array)
{
    QList<Bookmark> tree;
    tree.reserve(array.size());
    for (const QJsonValue &value : array) {
        tree.append(Bookmark::fromJson(value.toObject()));
    }
    return tree;
}

int maxId(const QList<Bookmark> &tree)
{
    int largest = 0;
    for (const Bookmark &node : tree) {
        bool ok = false;
        const int id = node.id.toInt(&ok);
        if (ok) {
            largest = qMax(largest, id);
        }
        if (!node.children.isEmpty()) {
            largest = qMax(largest, maxId(node.children));
        }
    }
    return largest;
}

// Takes out the first node with the guid (bookmark bar first, pre-order, into folders only).
bool takeFrom(QList<Bookmark> &list, const QString &guid, Bookmark *taken)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).guid == guid) {
            *taken = list.takeAt(i);
            return true;
        }
        if (list.at(i).isFolder() && takeFrom(list[i].children, guid, taken)) {
            return true;
        }
    }
    return false;
}

void foldersOf(const QList<Bookmark> &list, const QString &prefix,
               QList<QPair<QString, QString>> &folders)
{
    for (const Bookmark &node : list) {
        if (!node.isFolder()) {
            continue;
        }
        const QString path =
            prefix.isEmpty() ? node.name : prefix + QLatin1String(" / ") + node.name;
        folders.append({node.guid, path});
        foldersOf(node.children, path, folders);
    }
}

// Pre-order, so that of two nodes with the same guid the first one answers.
bool parentIn(const QList<Bookmark> &list, const QString &guid, const QString &parent,
              QString *found)
{
    for (const Bookmark &node : list) {
        if (node.guid == guid) {
            *found = parent;
            return true;
        }
        if (node.isFolder() && parentIn(node.children, guid, node.guid, found)) {
            return true;
        }
    }
    return false;
}

} // namespace

BookmarkManager::BookmarkManager(QObject *parent)
    : QObject(parent)
    , m_chromeProfile(QStringLiteral("Default"))
    , m_stateFile(std::make_unique<JsonFile::StoreFile>(
          AppPaths::dataFile(QStringLiteral("bookmark_sync_state.json")), Tag,
          JsonFile::Expect::Object, QJsonDocument::Indented))
    , m_chrome(std::make_unique<ChromeDocument>())
    , m_nativeWritten(std::make_unique<NativeWritten>())
{
    m_chromeStorePath = resolveChromeStorePath(m_chromeProfile);
    loadState();
    importFromChrome();
    watchChromeFile();
    m_checkTimer = new QTimer(this);
    m_checkTimer->setInterval(CheckIntervalMs);
    connect(m_checkTimer, &QTimer::timeout, this, &BookmarkManager::checkForChanges);
    m_checkTimer->start();
}

BookmarkManager::~BookmarkManager()
{
    saveState();
}

void BookmarkManager::loadState()
{
    const JsonFile::LoadResult result = m_stateFile->load();
    if (!result.ok()) {
        return;
    }
    const QJsonObject state = result.document.object();
    const QJsonValue folder = state.value(QLatin1String("chromeProfile"));
    if (folder.isString()) {
        m_chromeProfile = folder.toString();
        if (!isValidChromeProfileDir(m_chromeProfile)) {
            qWarning() << BookmarksLog::Tag
                       << "Not a Chrome profile folder name, linking none:" << m_chromeProfile;
            m_chromeProfile.clear();
        }
    } else {
        m_chromeProfile = QStringLiteral("Default");
    }
    m_lastWrittenChecksum = state.value(QLatin1String("lastWrittenChecksum")).toString();
    m_lastWriteTime =
        QDateTime::fromString(state.value(QLatin1String("lastWriteTime")).toString(), Qt::ISODate);
    const QJsonValue next = state.value(QLatin1String("nextId"));
    const double nextValue = next.toDouble();
    m_nextId = next.isDouble() && nextValue == static_cast<int>(nextValue)
                   ? static_cast<int>(nextValue)
                   : DefaultNextId;
    m_ourCreatedGuids.clear();
    const QJsonArray guids = state.value(QLatin1String("ourCreatedGuids")).toArray();
    for (const QJsonValue &guid : guids) {
        if (guid.isString()) {
            m_ourCreatedGuids.insert(guid.toString());
        }
    }
    m_chromeStorePath = resolveChromeStorePath(m_chromeProfile);
}

bool BookmarkManager::saveState()
{
    QJsonArray guids;
    for (const QString &guid : std::as_const(m_ourCreatedGuids)) {
        guids.append(guid);
    }
    const QJsonObject state{
        {QLatin1String("chromeProfile"), m_chromeProfile},
        {QLatin1String("lastWrittenChecksum"), m_lastWrittenChecksum},
        {QLatin1String("lastWriteTime"), m_lastWriteTime.toString(Qt::ISODate)},
        {QLatin1String("nextId"), m_nextId},
        {QLatin1String("ourCreatedGuids"), guids},
    };
    return m_stateFile->save(QJsonDocument(state));
}

QString BookmarkManager::nativeBookmarksDir() const
{
    return AppPaths::dataFile(QStringLiteral("bookmarks"));
}

QString BookmarkManager::nativeBookmarksPath(const QString &profileId) const
{
    if (!Ids::isValidProfileId(profileId)) {
        return QString();
    }
    return QDir(nativeBookmarksDir()).filePath(profileId + QLatin1String(".json"));
}

bool BookmarkManager::saveNativeBookmarks()
{
    if (m_activeProfileId.isEmpty()) {
        return false;
    }
    const QString path = nativeBookmarksPath(m_activeProfileId);
    if (path.isEmpty()) {
        qWarning() << BookmarksLog::Tag
                   << "Cannot open native store for write:" << m_activeProfileId
                   << "is not a profile id";
        return false;
    }
    if (!m_nativeFile || m_nativeFile->path() != path) {
        m_nativeFile = std::make_unique<JsonFile::StoreFile>(path, Tag, JsonFile::Expect::Object,
                                                             QJsonDocument::Indented);
    }
    if (!m_nativeFile->isWritable() || !QDir().mkpath(nativeBookmarksDir())) {
        qWarning() << BookmarksLog::Tag << "Cannot open native store for write:" << path;
        return false;
    }
    const QJsonObject trees = serializeTrees();
    if (!m_nativeFile->save(QJsonDocument(trees))) {
        qWarning() << BookmarksLog::Tag << "Failed to save native store for profile"
                   << m_activeProfileId;
        return false;
    }
    m_nativeWritten->bookmarkBar = m_bookmarkBar;
    m_nativeWritten->other = m_otherBookmarks;
    m_nativeWritten->bookmarkBarJson = trees.value(QLatin1String("bookmarkBar")).toArray();
    m_nativeWritten->otherJson = trees.value(QLatin1String("other")).toArray();
    return true;
}

void BookmarkManager::loadNativeBookmarks(const QString &profileId)
{
    emptyTrees();
    m_nativeFile.reset();
    const QString path = nativeBookmarksPath(profileId);
    if (path.isEmpty()) {
        qWarning() << BookmarksLog::Tag << "Not a profile id, no own store to load:" << profileId;
        return;
    }
    m_nativeFile = std::make_unique<JsonFile::StoreFile>(path, Tag, JsonFile::Expect::Object,
                                                         QJsonDocument::Indented);
    const JsonFile::LoadResult result = m_nativeFile->load();
    switch (result.status) {
    case JsonFile::LoadResult::Missing:
        return;
    case JsonFile::LoadResult::KeptAside:
        qWarning() << BookmarksLog::Tag << "Corrupt native store for profile" << profileId << ":"
                   << corruptReason(result.keptAsidePath);
        return;
    case JsonFile::LoadResult::Unreadable:
        // Left where it is; the store file refuses every save for this run.
        return;
    case JsonFile::LoadResult::Ok:
        break;
    }
    deserializeTrees(result.document.object());
    recomputeNextId();
}

QJsonObject BookmarkManager::serializeTrees() const
{
    const qint64 now = chromeTimestamp();
    const NativeWritten &written = *m_nativeWritten;
    return QJsonObject{
        {QLatin1String("bookmarkBar"),
         treeJson(m_bookmarkBar, written.bookmarkBar, written.bookmarkBarJson, now)},
        {QLatin1String("other"), treeJson(m_otherBookmarks, written.other, written.otherJson, now)},
    };
}

void BookmarkManager::deserializeTrees(const QJsonObject &object)
{
    m_bookmarkBar = treeFrom(object.value(QLatin1String("bookmarkBar")).toArray());
    m_otherBookmarks = treeFrom(object.value(QLatin1String("other")).toArray());
}

void BookmarkManager::deleteNativeBookmarks(const QString &profileId)
{
    const QString path = nativeBookmarksPath(profileId);
    if (path.isEmpty()) {
        qWarning() << BookmarksLog::Tag << "Not a profile id, no own store to delete:" << profileId;
        return;
    }
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        qWarning() << BookmarksLog::Tag << "Cannot delete native store:" << path;
    }
}

void BookmarkManager::setActiveProfile(const QString &profileId, bool useChrome,
                                       const QString &chromeProfileDir)
{
    if (!useChrome) {
        if (m_nativeMode && profileId == m_activeProfileId) {
            return;
        }
        // Coming from Chrome mode the trees hold Chrome's bookmarks: nothing to save.
        if (m_nativeMode && !m_activeProfileId.isEmpty()) {
            saveNativeBookmarks();
        }
        m_nativeMode = true;
        m_activeProfileId = profileId;
        loadNativeBookmarks(profileId);
        Q_EMIT bookmarksChanged();
        return;
    }

    const bool fromNative = m_nativeMode;
    if (fromNative && !m_activeProfileId.isEmpty()) {
        saveNativeBookmarks();
    }
    m_nativeMode = false;
    m_nativeFile.reset();
    m_activeProfileId = profileId;

    QString folder = chromeProfileDir;
    if (!folder.isEmpty() && !isValidChromeProfileDir(folder)) {
        qWarning() << BookmarksLog::Tag
                   << "Not a Chrome profile folder name, linking none:" << folder;
        folder.clear();
    }
    bool imported = false;
    if (folder == m_chromeProfile) {
        if (!fromNative) {
            return; // the same Chrome file: trees, watcher and signals stay
        }
        imported = importFromChrome();
    } else {
        imported = linkChromeFolder(folder);
    }
    if (!imported) {
        // Kept, the previous profile's bookmarks would go into this profile's Chrome file at
        // the next edit.
        emptyTrees();
        recomputeNextId();
        Q_EMIT bookmarksChanged();
    }
}

void BookmarkManager::clear()
{
    emptyTrees();
    m_ourCreatedGuids.clear();
    m_chromeProfile.clear();
    m_chromeStorePath.clear();
    m_activeProfileId.clear();
    m_nativeMode = false;
    m_nativeFile.reset();
    *m_chrome = ChromeDocument();
    Q_EMIT bookmarksChanged();
}

QString BookmarkManager::addBookmark(const QString &name, const QString &url,
                                     const QString &parentGuid)
{
    return addNode(name, url, QStringLiteral("url"), parentGuid);
}

QString BookmarkManager::addFolder(const QString &name, const QString &parentGuid)
{
    return addNode(name, QString(), QStringLiteral("folder"), parentGuid);
}

QString BookmarkManager::addNode(const QString &name, const QString &url, const QString &type,
                                 const QString &parentGuid)
{
    Bookmark node;
    node.guid = generateGuid();
    node.id = QString::number(m_nextId);
    if (m_nextId < INT_MAX) {
        ++m_nextId;
    }
    node.name = name;
    node.url = url;
    node.type = type;
    node.dateAdded = chromeTimestamp();
    if (!m_nativeMode) {
        m_ourCreatedGuids.insert(node.guid);
        m_chrome->source.newGuids.insert(node.guid);
    }
    placeNode(node, parentGuid);
    finishEdit();
    return node.guid;
}

bool BookmarkManager::updateBookmark(const QString &guid, const QString &name, const QString &url)
{
    Bookmark *node = findBookmark(guid);
    if (!node) {
        return false;
    }
    node->name = name;
    if (!node->isFolder()) {
        node->url = url;
    }
    return finishEdit();
}

bool BookmarkManager::removeBookmark(const QString &guid)
{
    Bookmark taken;
    if (!takeNode(guid, &taken)) {
        return false;
    }
    if (!m_nativeMode) {
        m_ourCreatedGuids.remove(guid);
    }
    return finishEdit();
}

bool BookmarkManager::moveBookmark(const QString &guid, const QString &newParentGuid)
{
    Bookmark taken;
    if (!takeNode(guid, &taken)) {
        return false;
    }
    placeNode(taken, newParentGuid);
    return finishEdit();
}

Bookmark *BookmarkManager::findBookmark(const QString &guid)
{
    if (Bookmark *found = findBookmarkRecursive(m_bookmarkBar, guid)) {
        return found;
    }
    return findBookmarkRecursive(m_otherBookmarks, guid);
}

Bookmark *BookmarkManager::findBookmarkRecursive(QList<Bookmark> &list, const QString &guid)
{
    for (Bookmark &node : list) {
        if (node.guid == guid) {
            return &node;
        }
        if (node.isFolder()) {
            if (Bookmark *found = findBookmarkRecursive(node.children, guid)) {
                return found;
            }
        }
    }
    return nullptr;
}

QList<QPair<QString, QString>> BookmarkManager::getAllFolders() const
{
    QList<QPair<QString, QString>> folders;
    foldersOf(m_bookmarkBar, QString(), folders);
    return folders;
}

QString BookmarkManager::findParentGuid(const QString &guid) const
{
    QString parent;
    parentIn(m_bookmarkBar, guid, QString(), &parent);
    return parent;
}

void BookmarkManager::collectGuids(const QList<Bookmark> &list, QSet<QString> &set)
{
    for (const Bookmark &node : list) {
        set.insert(node.guid);
        if (node.isFolder()) {
            collectGuids(node.children, set);
        }
    }
}

bool BookmarkManager::persistBookmarks()
{
    const bool written = m_nativeMode ? saveNativeBookmarks() : exportToChrome();
    if (written) {
        Q_EMIT bookmarksMutated();
    }
    return written;
}

QJsonObject BookmarkManager::exportNativeBookmarks(const QStringList &profileIds) const
{
    QJsonObject stores;
    for (const QString &profileId : profileIds) {
        const QString path = nativeBookmarksPath(profileId);
        if (path.isEmpty()) {
            qWarning() << BookmarksLog::Tag
                       << "Not exporting bookmarks of an invalid profile id:" << profileId;
            continue;
        }
        const QFileInfo info(path);
        if (!info.exists()) {
            m_exportCache.remove(path);
            continue;
        }
        struct stat seen;
        const bool identified = ::stat(QFile::encodeName(path).constData(), &seen) == 0;
        ExportedStore current;
        if (identified) {
            current.inode = quint64(seen.st_ino);
            current.size = qint64(seen.st_size);
            current.modifiedNs = qint64(seen.st_mtim.tv_sec) * 1000000000 + seen.st_mtim.tv_nsec;
            const auto cached = m_exportCache.constFind(path);
            if (cached != m_exportCache.constEnd() && cached->inode == current.inode &&
                cached->size == current.size && cached->modifiedNs == current.modifiedNs) {
                stores.insert(profileId, cached->store);
                continue;
            }
        }
        QFile file(path);
        if (!info.isFile() || info.size() > JsonFile::DefaultMaxSize ||
            !file.open(QIODevice::ReadOnly)) {
            qWarning() << BookmarksLog::Tag << "Cannot read native store for export:" << path;
            continue;
        }
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(file.read(JsonFile::DefaultMaxSize), &error);
        if (error.error != QJsonParseError::NoError) {
            // An empty store sent instead would empty this profile's bookmarks everywhere.
            qWarning() << BookmarksLog::Tag << "Not exporting the corrupt native store of profile"
                       << profileId << ":" << error.errorString();
            continue;
        }
        current.store = document.isObject() ? document.object() : QJsonObject();
        stores.insert(profileId, current.store);
        if (identified)
            m_exportCache.insert(path, current);
        else
            m_exportCache.remove(path);
    }
    return stores;
}

void BookmarkManager::importNativeBookmarks(const QJsonObject &stores)
{
    QDir().mkpath(nativeBookmarksDir());
    for (auto it = stores.constBegin(); it != stores.constEnd(); ++it) {
        const QString path = nativeBookmarksPath(it.key());
        if (path.isEmpty()) {
            qWarning() << BookmarksLog::Tag
                       << "Skipping imported bookmarks of an invalid profile id:" << it.key();
            continue;
        }
        if (!QFileInfo(nativeBookmarksDir()).isDir()) {
            qWarning() << BookmarksLog::Tag << "Cannot open native store for import:" << it.key();
            continue;
        }
        const QJsonObject store = it.value().toObject();
        if (!JsonFile::save(path, QJsonDocument(store), QJsonDocument::Indented, Tag)) {
            qWarning() << BookmarksLog::Tag << "Failed to import native store for profile"
                       << it.key();
        }
    }
    if (m_nativeMode && !m_activeProfileId.isEmpty() && stores.contains(m_activeProfileId)) {
        loadNativeBookmarks(m_activeProfileId);
        Q_EMIT bookmarksChanged();
    }
}

QJsonObject BookmarkManager::bookmarkToJson(const Bookmark &bookmark)
{
    return bookmark.toJson(chromeTimestamp());
}

Bookmark BookmarkManager::parseBookmarkNode(const QJsonObject &object)
{
    return Bookmark::fromJson(object);
}

qint64 BookmarkManager::chromeTimestamp()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000 + Q_INT64_C(11644473600000000);
}

QString BookmarkManager::generateGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void BookmarkManager::recomputeNextId()
{
    int largest = qMax(maxId(m_bookmarkBar), maxId(m_otherBookmarks));
    if (!m_nativeMode) {
        // Chrome's roots (1 to 3) and "synced" share the id space of the file.
        largest = qMax(largest, m_chrome->extraMaxId);
    }
    m_nextId = largest < INT_MAX ? largest + 1 : INT_MAX;
}

void BookmarkManager::placeNode(const Bookmark &node, const QString &parentGuid)
{
    if (!parentGuid.isEmpty()) {
        Bookmark *parent = findBookmark(parentGuid);
        if (parent && parent->isFolder()) {
            parent->children.append(node);
            return;
        }
    }
    m_bookmarkBar.append(node);
}

bool BookmarkManager::takeNode(const QString &guid, Bookmark *taken)
{
    return takeFrom(m_bookmarkBar, guid, taken) || takeFrom(m_otherBookmarks, guid, taken);
}

bool BookmarkManager::finishEdit()
{
    m_lastSaveOk = persistBookmarks();
    Q_EMIT bookmarksChanged();
    return m_lastSaveOk;
}

void BookmarkManager::emptyTrees()
{
    m_bookmarkBar.clear();
    m_otherBookmarks.clear();
}
