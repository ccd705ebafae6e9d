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

bool sameList(const QList<Bookmark> &a, const QList<Bookmark> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

bool sameFields(const Bookmark &a, const Bookmark &b)
{
    return a.guid == b.guid && a.id == b.id && a.name == b.name && a.url == b.url &&
           a.type == b.type && a.dateAdded == b.dateAdded && a.dateLastUsed == b.dateLastUsed;
}

// Writes the trees into the document as read. Most of a large file is unchanged at each edit:
// a subtree still shared with the trees as read is copied over as it is, without rebuilding it.
class Builder
{
public:
    Builder(const Source &source, qint64 now)
        : m_source(source)
        , m_now(now)
    {}

    QJsonArray children(const QList<Bookmark> &model, const QList<Bookmark> &asParsed,
                        const QJsonArray &asRead)
    {
        if (asParsed.size() == asRead.size() && sameList(model, asParsed)) {
            return asRead;
        }
        QJsonArray array;
        for (int i = 0; i < model.size(); ++i) {
            const Bookmark &node = model.at(i);
            const bool aligned = i < asParsed.size() && i < asRead.size() &&
                                 asParsed.at(i).guid == node.guid && asParsed.at(i).id == node.id;
            if (aligned && sameFields(node, asParsed.at(i)) &&
                (!node.isFolder() || sameList(node.children, asParsed.at(i).children))) {
                array.append(asRead.at(i));
            } else if (aligned) {
                array.append(build(node, asRead.at(i).toObject(), &asParsed.at(i)));
            } else {
                array.append(build(node, original(node), nullptr));
            }
        }
        return array;
    }

    QJsonObject root(QJsonObject root, const QList<Bookmark> &model,
                     const QList<Bookmark> &asParsed)
    {
        const QJsonArray asRead = root.value(KeyChildren).toArray();
        if (!sameChildren(asRead, model)) {
            root.insert(KeyDateModified, QString::number(m_now));
        }
        root.insert(KeyChildren, children(model, asParsed, asRead));
        return root;
    }

private:
    QJsonObject original(const Bookmark &node)
    {
        if (m_source.newGuids.contains(node.guid)) {
            return QJsonObject();
        }
        if (!m_indexed) {
            // Only for nodes that moved: a first look-up indexes the whole document once.
            const QJsonObject roots = m_source.document.value(KeyRoots).toObject();
            m_index.reserve(4096);
            indexNodes(roots.value(RootBar).toObject().value(KeyChildren).toArray(), m_index);
            indexNodes(roots.value(RootOther).toObject().value(KeyChildren).toArray(), m_index);
            m_indexed = true;
        }
        return m_index.value(nodeKey(node.guid, node.id));
    }

    QJsonObject build(const Bookmark &bookmark, QJsonObject node, const Bookmark *asParsed)
    {
        const bool known = !node.isEmpty();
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
            const QJsonArray asRead = node.value(KeyChildren).toArray();
            const bool changed = renamed || retyped || !sameChildren(asRead, bookmark.children);
            node.insert(KeyChildren, children(bookmark.children,
                                              asParsed ? asParsed->children : QList<Bookmark>(),
                                              asParsed ? asRead : QJsonArray()));
            if (changed || !node.contains(KeyDateModified)) {
                node.insert(KeyDateModified, QString::number(m_now));
            }
        }
        return node;
    }

    const Source &m_source;
    const qint64 m_now;
    NodeIndex m_index;
    bool m_indexed = false;
};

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

// The same sum taken from the trees, which hold the texts already decoded.
void addToChecksum(QCryptographicHash &hash, const Bookmark &node)
{
    hash.addData(node.id.toUtf8());
    addUtf16(hash, node.name);
    if (node.type == QLatin1String("url")) {
        hash.addData(QByteArrayView("url"));
        hash.addData(node.url.toUtf8());
        return;
    }
    hash.addData(QByteArrayView("folder"));
    for (const Bookmark &child : node.children) {
        addToChecksum(hash, child);
    }
}

void addRootToChecksum(QCryptographicHash &hash, const QJsonObject &root,
                       const QList<Bookmark> &children)
{
    hash.addData(root.value(KeyId).toString().toUtf8());
    addUtf16(hash, root.value(KeyName).toString());
    hash.addData(QByteArrayView("folder"));
    for (const Bookmark &child : children) {
        addToChecksum(hash, child);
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
    // One byte more than the size found tells a file that is being written to right now; a
    // buffer of the size cap would cost as much as the reading for an ordinary file.
    const QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size()) {
        result.error = QStringLiteral("it grew while being read");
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

void parseTrees(const QJsonObject &document, QList<Bookmark> &bookmarkBar, QList<Bookmark> &other)
{
    const QJsonObject roots = document.value(KeyRoots).toObject();
    const auto fill = [&roots](QLatin1String root, QList<Bookmark> &tree) {
        const QJsonArray children = roots.value(root).toObject().value(KeyChildren).toArray();
        tree.clear();
        tree.reserve(children.size());
        for (const QJsonValue &node : children) {
            tree.append(Bookmark::fromJson(node.toObject()));
        }
    };
    fill(RootBar, bookmarkBar);
    fill(RootOther, other);
}

QJsonObject buildDocument(const Source &source, const QList<Bookmark> &bookmarkBar,
                          const QList<Bookmark> &other, qint64 now)
{
    const bool hasRoots = source.document.value(KeyRoots).isObject();
    QJsonObject document = hasRoots ? source.document : newDocument(now);
    QJsonObject roots = document.value(KeyRoots).toObject();
    const QJsonValue barValue = roots.value(RootBar);
    const QJsonValue otherValue = roots.value(RootOther);
    // Without the document's roots, the trees as parsed do not describe them.
    const bool barKnown = hasRoots && barValue.isObject();
    const bool otherKnown = hasRoots && otherValue.isObject();
    if (!roots.value(RootSynced).isObject()) {
        roots.insert(RootSynced, newSyncedRoot(now));
    }

    Builder builder(source, now);
    roots.insert(RootBar,
                 builder.root(barKnown ? barValue.toObject() : newBarRoot(now), bookmarkBar,
                              barKnown ? source.bookmarkBar : QList<Bookmark>()));
    roots.insert(RootOther, builder.root(otherKnown ? otherValue.toObject() : newOtherRoot(now),
                                         other, otherKnown ? source.other : QList<Bookmark>()));
    QCryptographicHash hash(QCryptographicHash::Md5);
    addRootToChecksum(hash, roots.value(RootBar).toObject(), bookmarkBar);
    addRootToChecksum(hash, roots.value(RootOther).toObject(), other);
    addToChecksum(hash, roots.value(RootSynced).toObject());
    document.insert(QLatin1String("checksum"), QString::fromLatin1(hash.result().toHex()));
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
