#include "ChromeBookmarkFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <signal.h>

namespace ChromeBookmarkFile {

namespace {

const QLatin1String KeyRoots("roots");
const QLatin1String KeyChildren("children");
const QLatin1String KeyGuid("guid");
const QLatin1String KeyId("id");
const QLatin1String KeyName("name");
const QLatin1String KeyType("type");
const QLatin1String KeyUrl("url");
const QLatin1String KeyDateModified("date_modified");
const QLatin1String RootBar("bookmark_bar");
const QLatin1String RootOther("other");
const QLatin1String RootSynced("synced");

QJsonObject newRoot(const char *guid, const char *id, const char *name, qint64 now, bool modified)
{
    return QJsonObject{
        {KeyChildren, QJsonArray()},
        {QLatin1String("date_added"), QString::number(now)},
        {QLatin1String("date_last_used"), QStringLiteral("0")},
        {KeyDateModified, modified ? QString::number(now) : QStringLiteral("0")},
        {KeyGuid, QLatin1String(guid)},
        {KeyId, QLatin1String(id)},
        {KeyName, QLatin1String(name)},
        {KeyType, QLatin1String("folder")},
    };
}

QJsonObject newBarRoot(qint64 now)
{
    return newRoot("0bc5d13f-2cba-5d74-951f-3f233fe6c908", "1", "Bookmarks bar", now, true);
}
QJsonObject newOtherRoot(qint64 now)
{
    return newRoot("82b081ec-3dd3-529c-8475-ab6c344571dd", "2", "Other bookmarks", now, true);
}
QJsonObject newSyncedRoot(qint64 now)
{
    return newRoot("4cf2e351-0e85-532b-bb37-df045d8f8d0f", "3", "Mobile bookmarks", now, false);
}

// Chrome's older files have nodes without a guid; their id is the only handle then.
QString nodeKey(const QString &guid, const QString &id)
{
    return guid.isEmpty() ? QLatin1String("#") + id : guid;
}

using NodeIndex = QHash<QString, QJsonObject>;

void indexNodes(const QJsonArray &children, NodeIndex &index)
{
    for (const QJsonValue &value : children) {
        const QJsonObject node = value.toObject();
        index.insert(nodeKey(node.value(KeyGuid).toString(), node.value(KeyId).toString()), node);
        const QJsonValue grandChildren = node.value(KeyChildren);
        if (grandChildren.isArray()) {
            indexNodes(grandChildren.toArray(), index);
        }
    }
}

bool sameChildren(const QJsonArray &asRead, const QList<Bookmark> &children)
{
    if (asRead.size() != children.size()) {
        return false;
    }
    for (int i = 0; i < children.size(); ++i) {
        const QJsonObject node = asRead.at(i).toObject();
        if (nodeKey(node.value(KeyGuid).toString(), node.value(KeyId).toString()) !=
            nodeKey(children.at(i).guid, children.at(i).id)) {
            return false;
        }
    }
    return true;
}

QJsonArray childrenJson(const QList<Bookmark> &children, const NodeIndex &index, qint64 now);

QJsonObject nodeJson(const Bookmark &bookmark, const NodeIndex &index, qint64 now)
{
    const auto found = index.constFind(nodeKey(bookmark.guid, bookmark.id));
    const bool known = found != index.constEnd();
    QJsonObject node = known ? *found : QJsonObject();
    const bool renamed = !known || node.value(KeyName).toString() != bookmark.name;
    const bool retyped = !known || node.value(KeyType).toString() != bookmark.type;
    node.insert(KeyGuid, bookmark.guid);
    node.insert(KeyId, bookmark.id);
    node.insert(KeyName, bookmark.name);
    node.insert(KeyType, bookmark.type);
    node.insert(QLatin1String("date_added"), QString::number(bookmark.dateAdded));
    node.insert(QLatin1String("date_last_used"), QString::number(bookmark.dateLastUsed));
    if (bookmark.type == QLatin1String("url")) {
        node.insert(KeyUrl, bookmark.url);
        node.remove(KeyChildren);
    } else if (bookmark.isFolder()) {
        const bool changed = renamed || retyped ||
                             !sameChildren(node.value(KeyChildren).toArray(), bookmark.children);
        node.insert(KeyChildren, childrenJson(bookmark.children, index, now));
        if (changed || !node.contains(KeyDateModified)) {
            node.insert(KeyDateModified, QString::number(now));
        }
    }
    return node;
}

QJsonArray childrenJson(const QList<Bookmark> &children, const NodeIndex &index, qint64 now)
{
    QJsonArray array;
    for (const Bookmark &child : children) {
        array.append(nodeJson(child, index, now));
    }
    return array;
}

QJsonObject rootJson(QJsonObject root, const QList<Bookmark> &children, const NodeIndex &index,
                     qint64 now)
{
    if (!sameChildren(root.value(KeyChildren).toArray(), children)) {
        root.insert(KeyDateModified, QString::number(now));
    }
    root.insert(KeyChildren, childrenJson(children, index, now));
    return root;
}

void addUtf16(QCryptographicHash &hash, const QString &text)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
#else
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    hash.addData(bytes);
#endif
}

void addToChecksum(QCryptographicHash &hash, const QJsonObject &node)
{
    hash.addData(node.value(KeyId).toString().toUtf8());
    addUtf16(hash, node.value(KeyName).toString());
    if (node.value(KeyType).toString() == QLatin1String("url")) {
        hash.addData(QByteArrayView("url"));
        hash.addData(node.value(KeyUrl).toString().toUtf8());
        return;
    }
    // Chrome counts every node that is not a URL as a folder.
    hash.addData(QByteArrayView("folder"));
    const QJsonArray children = node.value(KeyChildren).toArray();
    for (const QJsonValue &child : children) {
        addToChecksum(hash, child.toObject());
    }
}

int idOf(const QJsonObject &node)
{
    bool ok = false;
    const int id = node.value(KeyId).toString().toInt(&ok);
    return ok ? id : 0;
}

int maxIdIn(const QJsonObject &node)
{
    int largest = idOf(node);
    const QJsonArray children = node.value(KeyChildren).toArray();
    for (const QJsonValue &child : children) {
        largest = qMax(largest, maxIdIn(child.toObject()));
    }
    return largest;
}

} // namespace

ReadResult readObject(const QString &path)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        return result;
    }
    result.status = ReadResult::Unreadable;
    if (!info.isFile()) {
        result.error = QStringLiteral("not a regular file");
        return result;
    }
    if (info.size() > MaxFileSize) {
        result.error = QStringLiteral("larger than %1 bytes").arg(MaxFileSize);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        result.error = QStringLiteral("grew past %1 bytes").arg(MaxFileSize);
        return result;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        result.error = QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset);
        return result;
    }
    if (!document.isObject()) {
        result.error = QStringLiteral("not a JSON object");
        return result;
    }
    result.status = ReadResult::Ok;
    result.object = document.object();
    return result;
}

QJsonObject newDocument(qint64 now)
{
    return QJsonObject{
        {KeyRoots,
         QJsonObject{
             {RootBar, newBarRoot(now)},
             {RootOther, newOtherRoot(now)},
             {RootSynced, newSyncedRoot(now)},
         }},
        {QLatin1String("version"), 1},
    };
}

QJsonObject buildDocument(const QJsonObject &asRead, const QList<Bookmark> &bookmarkBar,
                          const QList<Bookmark> &other, qint64 now)
{
    QJsonObject document = asRead.value(KeyRoots).isObject() ? asRead : newDocument(now);
    QJsonObject roots = document.value(KeyRoots).toObject();
    const QJsonValue barValue = roots.value(RootBar);
    const QJsonValue otherValue = roots.value(RootOther);
    const QJsonObject barRoot = barValue.isObject() ? barValue.toObject() : newBarRoot(now);
    const QJsonObject otherRoot = otherValue.isObject() ? otherValue.toObject() : newOtherRoot(now);
    if (!roots.value(RootSynced).isObject()) {
        roots.insert(RootSynced, newSyncedRoot(now));
    }

    NodeIndex index;
    index.reserve(4096);
    indexNodes(barRoot.value(KeyChildren).toArray(), index);
    indexNodes(otherRoot.value(KeyChildren).toArray(), index);

    roots.insert(RootBar, rootJson(barRoot, bookmarkBar, index, now));
    roots.insert(RootOther, rootJson(otherRoot, other, index, now));
    document.insert(QLatin1String("checksum"), checksum(roots));
    document.insert(KeyRoots, roots);
    if (!document.contains(QLatin1String("version"))) {
        document.insert(QLatin1String("version"), 1);
    }
    return document;
}

QString checksum(const QJsonObject &roots)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QLatin1String &root : {RootBar, RootOther, RootSynced}) {
        const QJsonValue value = roots.value(root);
        if (value.isObject()) {
            addToChecksum(hash, value.toObject());
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

int maxIdOutsideTrees(const QJsonObject &document)
{
    const QJsonObject roots = document.value(KeyRoots).toObject();
    int largest = 0;
    for (auto it = roots.constBegin(); it != roots.constEnd(); ++it) {
        const QJsonObject root = it.value().toObject();
        const bool model = it.key() == RootBar || it.key() == RootOther;
        largest = qMax(largest, model ? idOf(root) : maxIdIn(root));
    }
    return largest;
}

bool lockNamesRunningChrome(const QString &target, const QString &thisHost)
{
    // Host names may hold "-"; the pid never does.
    const int dash = target.lastIndexOf(QLatin1Char('-'));
    if (dash <= 0) {
        return false;
    }
    bool ok = false;
    const qint64 pid = target.mid(dash + 1).toLongLong(&ok);
    // 0 and negative pids would address process groups, not one process.
    if (!ok || pid <= 0 || pid > INT_MAX) {
        return false;
    }
    if (target.left(dash) != thisHost) {
        return true;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace ChromeBookmarkFile
