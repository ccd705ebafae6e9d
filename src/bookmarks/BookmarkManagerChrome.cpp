// The Chrome half of BookmarkManager: finding Chrome's profile folders and files, watching the
// linked file, and reading, merging and writing Chrome's bookmark format.

#include "BookmarkManager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>

#include <climits>
#include <unistd.h>

#include "bookmarks/BookmarkManagerPrivate.h"
#include "bookmarks/ChromeBookmarkFile.h"
#include "core/ProfileManager.h"

namespace {

qint64 mtimeOf(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
}

void renumber(Bookmark &node, int &nextId)
{
    node.id = QString::number(nextId);
    if (nextId < INT_MAX) {
        ++nextId;
    }
    for (Bookmark &child : node.children) {
        renumber(child, nextId);
    }
}

// Drops from a restored copy what Chrome's file still holds elsewhere, so no guid appears twice.
void dropPresent(QList<Bookmark> &children, const QSet<QString> &present)
{
    for (int i = children.size() - 1; i >= 0; --i) {
        if (present.contains(children.at(i).guid)) {
            children.removeAt(i);
        } else {
            dropPresent(children[i].children, present);
        }
    }
}

void collectOurs(const QList<Bookmark> &list, const QSet<QString> &ours, QList<Bookmark> &copies)
{
    for (const Bookmark &node : list) {
        if (ours.contains(node.guid)) {
            copies.append(node);
        }
        if (node.isFolder()) {
            collectOurs(node.children, ours, copies);
        }
    }
}

} // namespace

QString BookmarkManager::chromeUserDataDir()
{
    const QString overridden = qEnvironmentVariable("TSV_CHROME_USER_DATA_DIR");
    if (!overridden.isEmpty()) {
        return QDir::cleanPath(overridden);
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG ignores a relative XDG_CONFIG_HOME, and so do we.
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        config = QDir::homePath() + QLatin1String("/.config");
    }
    return QDir::cleanPath(config + QLatin1String("/google-chrome"));
}

bool BookmarkManager::isValidChromeProfileDir(const QString &name)
{
    // The name becomes part of a path: anything else could lead out of the user-data folder.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("Default|Profile [0-9]+")));
    return pattern.match(name).hasMatch();
}

QString BookmarkManager::resolveChromeStorePath(const QString &profileDir) const
{
    if (!isValidChromeProfileDir(profileDir)) {
        return QString();
    }
    const QString folder = chromeUserDataDir() + QLatin1Char('/') + profileDir + QLatin1Char('/');
    const QString account = folder + QLatin1String("AccountBookmarks");
    return QFileInfo::exists(account) ? account : folder + QLatin1String("Bookmarks");
}

QStringList BookmarkManager::getChromeProfiles() const
{
    QStringList profiles;
    const QStringList folders =
        QDir(chromeUserDataDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &folder : folders) {
        if (isValidChromeProfileDir(folder) && QFileInfo::exists(resolveChromeStorePath(folder))) {
            profiles.append(folder);
        }
    }
    return profiles;
}

QString BookmarkManager::findChromeProfileByEmail(const QString &email) const
{
    if (email.isEmpty()) {
        return QString();
    }
    const QString path = chromeUserDataDir() + QLatin1String("/Local State");
    const ChromeBookmarkFile::ReadResult state = ChromeBookmarkFile::readObject(path);
    if (state.status == ChromeBookmarkFile::ReadResult::Unreadable) {
        qWarning() << BookmarksLog::Tag << "Cannot read Chrome's Local State" << path << ":"
                   << state.error;
    }
    const QJsonObject cache = state.object.value(QLatin1String("profile"))
                                  .toObject()
                                  .value(QLatin1String("info_cache"))
                                  .toObject();
    // Keys come in ascending order, so "Default" wins over every "Profile n".
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it) {
        const QString userName = it.value().toObject().value(QLatin1String("user_name")).toString();
        if (isValidChromeProfileDir(it.key()) &&
            userName.compare(email, Qt::CaseInsensitive) == 0) {
            return it.key();
        }
    }
    return QString();
}

bool BookmarkManager::linkChromeProfileForEmail(ProfileManager &profiles, const QString &profileId,
                                                const QString &email) const
{
    const Profile profile = profiles.getProfile(profileId);
    // Any page of an app can report an address; it may choose a folder only for a profile that
    // has none, never move an existing link to another Chrome profile's file.
    if (profile.isEmpty() || !profile.chromeProfile.isEmpty()) {
        return false;
    }
    const QString folder = findChromeProfileByEmail(email);
    if (folder.isEmpty()) {
        return false;
    }
    profiles.setChromeProfile(profileId, folder);
    return true;
}

void BookmarkManager::setChromeProfile(const QString &profileDir)
{
    linkChromeFolder(profileDir);
}

bool BookmarkManager::linkChromeFolder(const QString &profileDir)
{
    QString folder = profileDir;
    if (!folder.isEmpty() && !isValidChromeProfileDir(folder)) {
        qWarning() << BookmarksLog::Tag
                   << "Not a Chrome profile folder name, linking none:" << folder;
        folder.clear();
    }
    if (folder == m_chromeProfile) {
        return false;
    }
    m_chromeProfile = folder;
    m_chromeStorePath = resolveChromeStorePath(folder);
    watchChromeFile();
    const bool imported = importFromChrome();
    saveState();
    return imported;
}

void BookmarkManager::setChromeProfileByEmail(const QString &email)
{
    const QString folder = findChromeProfileByEmail(email);
    if (!folder.isEmpty() && folder != m_chromeProfile) {
        setChromeProfile(folder);
    }
}

bool BookmarkManager::refreshChromeStorePath()
{
    const QString path = resolveChromeStorePath(m_chromeProfile);
    if (path == m_chromeStorePath) {
        return false;
    }
    m_chromeStorePath = path;
    if (m_watcher) {
        watchChromeFile();
    }
    return true;
}

QDateTime BookmarkManager::lastChromeModified() const
{
    const QFileInfo info(m_chromeStorePath);
    return !m_chromeStorePath.isEmpty() && info.exists() ? info.lastModified() : QDateTime();
}

void BookmarkManager::watchChromeFile()
{
    if (m_watcher) {
        // Possibly inside one of its own notifications: detach now, delete later.
        m_watcher->disconnect(this);
        m_watcher->deleteLater();
    }
    m_watcher = new QFileSystemWatcher(this);
    if (m_chromeStorePath.isEmpty() || !QFileInfo::exists(m_chromeStorePath)) {
        return;
    }
    m_watcher->addPath(m_chromeStorePath);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
            &BookmarkManager::onChromeFileChanged);
    m_lastChromeMtime = mtimeOf(m_chromeStorePath);
}

void BookmarkManager::onChromeFileChanged(const QString &path)
{
    Q_UNUSED(path);
    if (m_nativeMode) {
        return;
    }
    // Replacing a file (Chrome's writes and ours are renames) ends its watch.
    if (m_watcher && !m_watcher->files().contains(m_chromeStorePath) &&
        QFileInfo::exists(m_chromeStorePath)) {
        m_watcher->addPath(m_chromeStorePath);
    }
    Q_EMIT chromeFileChanged();
    mergeWithChrome();
}

void BookmarkManager::checkForChanges()
{
    if (m_nativeMode) {
        return;
    }
    if (refreshChromeStorePath()) {
        mergeWithChrome();
        return;
    }
    if (m_chromeStorePath.isEmpty() || !QFileInfo::exists(m_chromeStorePath)) {
        return;
    }
    if (m_watcher && !m_watcher->files().contains(m_chromeStorePath)) {
        // A file that appeared after the link (or came back) gets watched from now on.
        if (m_watcher->addPath(m_chromeStorePath)) {
            connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
                    &BookmarkManager::onChromeFileChanged, Qt::UniqueConnection);
        }
    }
    const qint64 mtime = mtimeOf(m_chromeStorePath);
    if (mtime > m_lastChromeMtime) {
        m_lastChromeMtime = mtime;
        mergeWithChrome();
    }
}

bool BookmarkManager::importFromChrome()
{
    refreshChromeStorePath();
    if (m_chromeStorePath.isEmpty() || !QFileInfo::exists(m_chromeStorePath)) {
        *m_chrome = ChromeDocument();
        m_chrome->path = m_chromeStorePath;
        m_chrome->status = ChromeDocument::Missing;
        return false;
    }
    if (!parseBookmarkFile(m_chromeStorePath)) {
        return false;
    }
    m_lastChromeMtime = m_chrome->mtime;
    Q_EMIT bookmarksChanged();
    return true;
}

bool BookmarkManager::parseBookmarkFile(const QString &path)
{
    const qint64 mtime = mtimeOf(path);
    const ChromeBookmarkFile::ReadResult read = ChromeBookmarkFile::readObject(path);
    if (read.status != ChromeBookmarkFile::ReadResult::Ok) {
        if (read.status == ChromeBookmarkFile::ReadResult::Unreadable) {
            qWarning() << BookmarksLog::Tag << "Cannot read the Chrome bookmark file" << path << ":"
                       << read.error;
        }
        *m_chrome = ChromeDocument();
        m_chrome->path = path;
        m_chrome->status = read.status == ChromeBookmarkFile::ReadResult::Missing
                               ? ChromeDocument::Missing
                               : ChromeDocument::Unreadable;
        return false;
    }
    ChromeBookmarkFile::parseTrees(read.object, m_bookmarkBar, m_otherBookmarks);
    *m_chrome = ChromeDocument();
    m_chrome->path = path;
    m_chrome->status = ChromeDocument::Ok;
    m_chrome->source.document = read.object;
    m_chrome->source.bookmarkBar = m_bookmarkBar;
    m_chrome->source.other = m_otherBookmarks;
    m_chrome->mtime = mtime;
    m_chrome->extraMaxId = qMax(3, ChromeBookmarkFile::maxIdOutsideTrees(read.object));
    recomputeNextId();
    return true;
}

void BookmarkManager::mergeWithChrome()
{
    QList<Bookmark> ours;
    collectOurs(m_bookmarkBar, m_ourCreatedGuids, ours);
    collectOurs(m_otherBookmarks, m_ourCreatedGuids, ours);

    if (!parseBookmarkFile(m_chromeStorePath)) {
        return;
    }
    QSet<QString> present;
    collectGuids(m_bookmarkBar, present);
    collectGuids(m_otherBookmarks, present);

    bool restored = false;
    for (Bookmark copy : std::as_const(ours)) {
        // An item inside a folder restored before it is back already.
        if (present.contains(copy.guid)) {
            continue;
        }
        dropPresent(copy.children, present);
        // Chrome may have given the old ids to other nodes since.
        renumber(copy, m_nextId);
        collectGuids({copy}, present);
        m_bookmarkBar.append(copy);
        restored = true;
    }
    if (restored) {
        exportToChrome();
    }
    Q_EMIT bookmarksChanged();
}

bool BookmarkManager::chromeDocumentForWrite(const QString &path)
{
    const bool current = m_chrome->path == path && m_chrome->status == ChromeDocument::Ok &&
                         mtimeOf(path) == m_chrome->mtime;
    if (current) {
        return true;
    }
    // Changed, appeared or vanished since it was read: look again before writing over it.
    const qint64 mtime = mtimeOf(path);
    const ChromeBookmarkFile::ReadResult read = ChromeBookmarkFile::readObject(path);
    const QSet<QString> newGuids = m_chrome->source.newGuids;
    *m_chrome = ChromeDocument();
    m_chrome->path = path;
    m_chrome->source.newGuids = newGuids;
    switch (read.status) {
    case ChromeBookmarkFile::ReadResult::Unreadable:
        m_chrome->status = ChromeDocument::Unreadable;
        qWarning() << BookmarksLog::Tag << "Not writing the Chrome bookmark file" << path
                   << "while it cannot be read:" << read.error;
        return false;
    case ChromeBookmarkFile::ReadResult::Missing:
        m_chrome->status = ChromeDocument::Missing;
        return true;
    case ChromeBookmarkFile::ReadResult::Ok:
        m_chrome->status = ChromeDocument::Ok;
        m_chrome->source.document = read.object;
        ChromeBookmarkFile::parseTrees(read.object, m_chrome->source.bookmarkBar,
                                       m_chrome->source.other);
        m_chrome->mtime = mtime;
        m_chrome->extraMaxId = qMax(3, ChromeBookmarkFile::maxIdOutsideTrees(read.object));
        return true;
    }
    return false;
}

bool BookmarkManager::exportToChrome()
{
    if (m_chromeStorePath.isEmpty()) {
        return false;
    }
    if (!writeBookmarkFile(m_chromeStorePath)) {
        return false;
    }
    m_lastWriteTime = QDateTime::currentDateTime();
    m_lastChromeMtime = m_chrome->mtime;
    saveState();
    if (isChromeRunning()) {
        Q_EMIT syncConflictDetected(
            QStringLiteral("Bookmark saved. Restart Chrome to sync to Google."));
    }
    return true;
}

bool BookmarkManager::writeBookmarkFile(const QString &path)
{
    if (!chromeDocumentForWrite(path)) {
        return false;
    }
    const QJsonObject document = ChromeBookmarkFile::buildDocument(
        m_chrome->status == ChromeDocument::Ok ? m_chrome->source : ChromeBookmarkFile::Source(),
        m_bookmarkBar, m_otherBookmarks, chromeTimestamp());
    m_lastWrittenChecksum = document.value(QLatin1String("checksum")).toString();

    // The folder is Chrome's: a missing one means no such Chrome profile, not one to create.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        qWarning() << BookmarksLog::Tag << "Not writing the Chrome bookmark file" << path
                   << ": its folder does not exist";
        return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qWarning() << BookmarksLog::Tag << "Cannot write the Chrome bookmark file" << path << ":"
                   << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning() << BookmarksLog::Tag << "Failed to save the Chrome bookmark file" << path << ":"
                   << file.errorString();
        return false;
    }
    m_chrome->path = path;
    m_chrome->status = ChromeDocument::Ok;
    m_chrome->source.document = document;
    m_chrome->source.bookmarkBar = m_bookmarkBar;
    m_chrome->source.other = m_otherBookmarks;
    m_chrome->source.newGuids.clear();
    m_chrome->mtime = mtimeOf(path);
    return true;
}

bool BookmarkManager::isChromeRunning() const
{
    // Chrome keeps this link while it runs; reading it costs one system call, where looking for
    // the process would mean starting a program and waiting on it.
    const QByteArray link =
        QFile::encodeName(chromeUserDataDir() + QLatin1String("/SingletonLock"));
    char target[512];
    const ssize_t length = ::readlink(link.constData(), target, sizeof(target) - 1);
    if (length <= 0) {
        return false;
    }
    return ChromeBookmarkFile::lockNamesRunningChrome(
        QString::fromLocal8Bit(target, static_cast<int>(length)), QSysInfo::machineHostName());
}

QString BookmarkManager::calculateChecksum(const QJsonObject &roots)
{
    return ChromeBookmarkFile::checksum(roots);
}
