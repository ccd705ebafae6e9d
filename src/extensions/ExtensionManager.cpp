#include "extensions/ExtensionManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include "browser/WebEngineContext.h"
#include "core/AppPaths.h"
#include "core/Ids.h"

namespace {

// Reads a regular file of at most `maxBytes`; false for anything else (a pipe would block).
bool readCapped(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (info.size() > maxBytes) {
        qWarning().noquote() << "ExtensionManager: file too large, not read:" << path;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.read(maxBytes + 1);
    return bytes->size() <= maxBytes;
}

QJsonObject readObject(const QString &path, bool *opened)
{
    QByteArray bytes;
    *opened = readCapped(path, ExtensionManager::MaxManifestBytes, &bytes);
    if (!*opened)
        return QJsonObject();
    return QJsonDocument::fromJson(bytes).object();
}

// `relative` inside `folder`, or empty when it would lead out of it (an absolute path, "..", or a
// link that points elsewhere).
QString pathInside(const QString &folder, const QString &relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString candidate = QDir::cleanPath(root + QLatin1Char('/') + relative);
    if (!candidate.startsWith(root + QLatin1Char('/')))
        return QString();
    const QFileInfo info(candidate);
    if (info.exists()) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        if (!info.canonicalFilePath().startsWith(canonicalRoot + QLatin1Char('/')))
            return QString();
    }
    return candidate;
}

void removeFolder(const QString &path)
{
    // A linked folder (an unpacked extension under development, say) loses the link only: its
    // target is not the store's to delete.
    if (QFileInfo(path).isSymLink()) {
        if (!QFile::remove(path))
            qWarning().noquote() << "ExtensionManager: could not remove the link" << path;
        return;
    }
    QDir folder(path);
    if (folder.exists() && !folder.removeRecursively())
        qWarning().noquote() << "ExtensionManager: could not remove all of" << path;
}

// IndexedDB keeps one folder per origin, "chrome-extension_<id>_<n>.indexeddb.leveldb": matched
// by its literal prefix, since an id is any folder name and may hold wildcard characters.
void removeIndexedDb(const QString &storage, const QString &extensionId)
{
    const QDir indexedDb(storage + QStringLiteral("/IndexedDB"));
    if (!indexedDb.exists())
        return;
    const QString prefix = QStringLiteral("chrome-extension_") + extensionId + QLatin1Char('_');
    for (const QString &name :
         indexedDb.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (name.startsWith(prefix))
            removeFolder(indexedDb.filePath(name));
    }
}

} // namespace

ExtensionManager::ExtensionManager(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{}

ExtensionManager::~ExtensionManager() = default;

QString ExtensionManager::getExtensionDir(const QString &profileId)
{
    if (!Ids::isValidProfileId(profileId)) {
        qWarning() << "ExtensionManager: refusing the invalid profile id" << profileId;
        return QString();
    }
    return AppPaths::dataDir() + QStringLiteral("/extensions/") + profileId;
}

void ExtensionManager::loadExtensionsForProfile(const QString &profileId)
{
    const QString dirPath = getExtensionDir(profileId);
    if (dirPath.isEmpty())
        return;
    qDebug().noquote() << "ExtensionManager: Loading extensions from:" << dirPath;
    QDir dir(dirPath);
    if (!dir.exists()) {
        qDebug().noquote() << "ExtensionManager: Directory doesn't exist, creating it";
        QDir().mkpath(dirPath);
        return;
    }

    QList<ExtensionInfo> &list = m_extensions[profileId];
    list.clear();
    // Hidden entries stay out: an install in progress (".install-...") or an old version on its
    // way out.
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    qDebug() << "ExtensionManager: Found subdirectories:" << names;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        qDebug().noquote() << "ExtensionManager: Parsing manifest at:" << path;
        ExtensionInfo info = parseManifest(path);
        if (info.id.isEmpty()) {
            qDebug().noquote() << "ExtensionManager: Failed to parse manifest at:" << path;
            continue;
        }
        info.path = path;
        list.append(info);
        qDebug().nospace() << "ExtensionManager: Loaded extension: " << info.name << " (" << info.id
                           << ")";
    }
    qDebug() << "ExtensionManager: Total extensions loaded:" << list.size();
    emit extensionsChanged(profileId);
}

ExtensionInfo ExtensionManager::parseManifest(const QString &extensionPath)
{
    ExtensionInfo info;
    bool opened = false;
    const QJsonObject manifest =
        readObject(extensionPath + QStringLiteral("/manifest.json"), &opened);
    if (!opened)
        return info;

    info.id = QFileInfo(QDir::cleanPath(extensionPath)).fileName();
    info.name = manifest.value(QStringLiteral("name")).toString();
    const QString prefix = QStringLiteral("__MSG_");
    const QString suffix = QStringLiteral("__");
    if (info.name.size() >= prefix.size() + suffix.size() && info.name.startsWith(prefix) &&
        info.name.endsWith(suffix)) {
        const QString key =
            info.name.mid(prefix.size(), info.name.size() - prefix.size() - suffix.size());
        bool tableOpened = false;
        const QJsonObject messages =
            readObject(extensionPath + QStringLiteral("/_locales/en/messages.json"), &tableOpened);
        if (tableOpened && messages.contains(key))
            info.name = messages.value(key).toObject().value(QStringLiteral("message")).toString();
    }
    info.version = manifest.value(QStringLiteral("version")).toString();

    const QJsonObject icons = manifest.value(QStringLiteral("icons")).toObject();
    for (const char *size : {"48", "32", "128", "16"}) {
        const QString key = QString::fromLatin1(size);
        if (!icons.contains(key))
            continue;
        info.iconPath = pathInside(extensionPath, icons.value(key).toString());
        if (info.iconPath.isEmpty())
            qWarning().noquote() << "ExtensionManager: ignoring an icon outside" << extensionPath;
        break;
    }

    QJsonObject action = manifest.value(QStringLiteral("action")).toObject();
    if (action.isEmpty())
        action = manifest.value(QStringLiteral("browser_action")).toObject();
    info.popupPage = action.value(QStringLiteral("default_popup")).toString();
    info.hasPopup = !info.popupPage.isEmpty();
    return info;
}

QList<ExtensionInfo> ExtensionManager::getExtensionsForProfile(const QString &profileId) const
{
    return m_extensions.value(profileId);
}

bool ExtensionManager::removeExtension(const QString &profileId, const QString &extensionId)
{
    if (getExtensionDir(profileId).isEmpty())
        return false;
    auto found = m_extensions.find(profileId);
    if (found == m_extensions.end())
        return false;
    QList<ExtensionInfo> &list = found.value();
    int index = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == extensionId) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return false;

    removeFolder(list.at(index).path);
    removeFolder(getExtensionDir(profileId) + QLatin1Char('/') + extensionId);

    const QString storage = WebEngineContext::storagePath(profileId);
    removeIndexedDb(storage, extensionId);
    for (const char *settings : {"/Local Extension Settings/", "/Sync Extension Settings/",
                                 "/Managed Extension Settings/"})
        removeFolder(storage + QLatin1String(settings) + extensionId);
    removeFolder(storage + QStringLiteral("/Code Cache"));

    const QString defaultStorage = AppPaths::dataDir() + QStringLiteral("/cef_cache/Default");
    removeFolder(defaultStorage + QStringLiteral("/Code Cache"));
    removeIndexedDb(defaultStorage, extensionId);

    list.removeAt(index);
    emit extensionRemoved(profileId, extensionId);
    emit extensionsChanged(profileId);
    return true;
}

bool ExtensionManager::installExtension(const QString &profileId, const QString &folderPath)
{
    Q_UNUSED(folderPath)
    if (getExtensionDir(profileId).isEmpty())
        return false;
    loadExtensionsForProfile(profileId);
    return true;
}
