#include "projects/Project.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

#include "core/JsonFile.h"
#include "core/PrivateFiles.h"

namespace {

const QString MetadataName = QStringLiteral("project.json");
const QString BrainName = QStringLiteral("CLAUDE.md");
const QString InboxName = QStringLiteral("inbox");
const QString AttachmentsName = QStringLiteral("inbox/attachments");
const QString StampFormat = QStringLiteral("yyyy-MM-dd-HHmm");

// A brain file past this size is read only this far.
constexpr qint64 BrainReadLimit = 16 * 1024 * 1024;

// A dropped file is copied in pieces of this size.
constexpr qint64 CopyChunkBytes = 1024 * 1024;

const QRegularExpression &nameRunPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[^a-z0-9]+"));
    return pattern;
}

const QRegularExpression &extensionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[^A-Za-z0-9.]"));
    return pattern;
}

// A front-matter value stays on its own line.
QString oneLine(const QString &value)
{
    QString line = value;
    for (QChar &c : line) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            c = QLatin1Char(' ');
        }
    }
    return line;
}

// The file appears whole or not at all: a failed or short write leaves nothing behind.
bool writeWhole(const QString &path, const QByteArray &bytes, const char *operation)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << operation << "failed to open" << path;
        return false;
    }
    file.setPermissions(PrivateFiles::FilePermissions);
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        qWarning().noquote() << operation << "short write"
                             << "expected" << bytes.size() << "got" << written << "for" << path;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning().noquote() << operation << "failed to write" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

} // namespace

const QStringList &Project::sections()
{
    static const QStringList names{QStringLiteral("inbox"),  QStringLiteral("docs"),
                                   QStringLiteral("sheets"), QStringLiteral("diagrams"),
                                   QStringLiteral("notes"),  QStringLiteral("images")};
    return names;
}

const QStringList &Project::fixedEntries()
{
    static const QStringList names =
        sections() + QStringList{AttachmentsName, MetadataName, BrainName};
    return names;
}

Project::Project(const QString &slug, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_slug(slug)
    , m_folder(folder)
    , m_displayName(slug)
    , m_createdAt(QDateTime::currentDateTime())
{
    ensureLayout();
    loadMetadata();
}

void Project::ensureLayout()
{
    // A folder that cannot be made shows up as the write that needs it. Owner-only, as every
    // folder of the program: captured pages and notes are nobody else's to read.
    PrivateFiles::makeFolder(m_folder);
    for (const QString &name : sections())
        PrivateFiles::makeFolder(subdirPath(name));
}

QString Project::metadataPath() const
{
    return m_folder + QLatin1Char('/') + MetadataName;
}

QString Project::brainPath() const
{
    return m_folder + QLatin1Char('/') + BrainName;
}

QString Project::subdirPath(const QString &name) const
{
    return m_folder + QLatin1Char('/') + name;
}

void Project::loadMetadata()
{
    const JsonFile::LoadResult loaded = JsonFile::load(
        metadataPath(), QStringLiteral("Project::loadMetadata:"), JsonFile::Expect::Object);
    if (loaded.status == JsonFile::LoadResult::Unreadable)
        m_metadataWritable = false;
    if (!loaded.ok())
        return;
    const QJsonObject object = loaded.document.object();
    if (object.contains(QLatin1String("displayName")))
        m_displayName = object.value(QLatin1String("displayName")).toString();
    if (object.contains(QLatin1String("createdAt")))
        m_createdAt =
            QDateTime::fromString(object.value(QLatin1String("createdAt")).toString(), Qt::ISODate);
}

bool Project::saveMetadata()
{
    if (!m_metadataWritable) {
        qWarning().noquote() << "Project::saveMetadata: refusing to replace the unreadable"
                             << metadataPath();
        return false;
    }
    QJsonObject object;
    object.insert(QStringLiteral("displayName"), m_displayName);
    object.insert(QStringLiteral("createdAt"), m_createdAt.toString(Qt::ISODate));
    if (!JsonFile::save(metadataPath(), QJsonDocument(object), QJsonDocument::Indented,
                        QStringLiteral("Project::saveMetadata:"))) {
        qWarning().noquote() << "Project::saveMetadata: failed to open" << metadataPath();
        return false;
    }
    return true;
}

void Project::setDisplayName(const QString &name)
{
    if (name == m_displayName)
        return;
    m_displayName = name;
    saveMetadata();
    Q_EMIT displayNameChanged();
}

QString Project::brainSeed(const QString &displayName, const QString &description,
                           const QDateTime &createdAt)
{
    const QString trimmed = description.trimmed();
    const QString quote = trimmed.isEmpty() ? QString() : QStringLiteral("> %1\n\n").arg(trimmed);
    // One pass: a "%2" inside the name or the description is written as it is.
    return QStringLiteral("# %1\n\n%2**Created:** %3\n\n## About this project\n\n_The agent fills "
                          "this in as captures arrive._\n\n## Topics\n\n_Index of files in "
                          "`notes/`. The agent maintains this list._\n\n## Open questions\n\n"
                          "_Outstanding items the agent is tracking._\n")
        .arg(displayName, quote, createdAt.toString(Qt::ISODate));
}

bool Project::seedBrain(const QString &description)
{
    if (!writeWhole(brainPath(), brainSeed(m_displayName, description, m_createdAt).toUtf8(),
                    "Project::seedBrain:"))
        return false;
    Q_EMIT brainChanged();
    return true;
}

QString Project::brainContents() const
{
    // Only a regular file: reading a pipe put in its place would wait for a writer for ever.
    QFile file(brainPath());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.read(BrainReadLimit));
}

bool Project::appendToBrain(const QString &text)
{
    // An append, not a replacement: Claude Code may be editing the file right now.
    QFile file(brainPath());
    const bool existed = file.exists();
    // Opening a pipe put in its place would wait for a reader for ever.
    if ((existed && !QFileInfo(file).isFile()) ||
        !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning().noquote() << "Project::appendToBrain: failed to open" << brainPath();
        return false;
    }
    if (!existed)
        file.setPermissions(PrivateFiles::FilePermissions);
    file.write(QByteArray("\n") + text.toUtf8() + QByteArray("\n"));
    file.close();
    Q_EMIT brainChanged();
    return true;
}

QByteArray Project::noteText(const QDateTime &time, const QString &content, const QString &source,
                             const QString &sourceUrl)
{
    QString note = QStringLiteral("---\ncaptured_at: ") +
                   time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('\n');
    if (!source.isEmpty())
        note += QStringLiteral("source: ") + oneLine(source) + QLatin1Char('\n');
    if (!sourceUrl.isEmpty())
        note += QStringLiteral("source_url: ") + oneLine(sourceUrl) + QLatin1Char('\n');
    note += QStringLiteral("---\n\n") + content + QLatin1Char('\n');
    return note.toUtf8();
}

QString Project::ingestText(const QString &content, const QString &source, const QString &sourceUrl)
{
    ensureLayout();
    const QDateTime now = QDateTime::currentDateTime();
    const QString namePart = sanitizeForFilename(source, NoteNameLength);
    const QString stem = subdirPath(InboxName) + QLatin1Char('/') + now.toString(StampFormat) +
                         (namePart.isEmpty() ? QString() : QLatin1Char('-') + namePart);
    QString path = stem + QStringLiteral(".md");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".md");

    if (!writeWhole(path, noteText(now, content, source, sourceUrl), "Project::ingestText:"))
        return QString();
    announceInbox();
    return path;
}

QString Project::sanitizeForFilename(const QString &text, int maxLength)
{
    if (text.isEmpty())
        return QString();
    QString name = text.toLower();
    name.replace(nameRunPattern(), QStringLiteral("-"));
    int start = 0;
    while (start < name.size() && name.at(start) == QLatin1Char('-'))
        ++start;
    int end = name.size();
    while (end > start && name.at(end - 1) == QLatin1Char('-'))
        --end;
    name = name.mid(start, end - start);
    if (name.size() > maxLength)
        name.truncate(maxLength);
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return name;
}

QString Project::allocateAttachmentDir(const QString &batchKey)
{
    if (batchKey.isEmpty())
        return QString();
    const auto known = m_batches.constFind(batchKey);
    if (known != m_batches.constEnd())
        return known.value();

    ensureLayout();
    const QString root = subdirPath(AttachmentsName);
    PrivateFiles::makeFolder(root);
    const QString keyPart = sanitizeForFilename(batchKey, NoteNameLength);
    const QString name = QDateTime::currentDateTime().toString(StampFormat) +
                         (keyPart.isEmpty() ? QString() : QLatin1Char('-') + keyPart);
    QString path = root + QLatin1Char('/') + name;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = root + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(n);
    // A folder that cannot be made surfaces as the attachments that cannot be opened in it.
    PrivateFiles::makeFolder(path);
    m_batches.insert(batchKey, path);
    return path;
}

QString Project::attachmentPath(const QString &folder, const QString &fileName) const
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString base = dot >= 1 ? fileName.left(dot) : fileName;
    QString extension = dot >= 1 ? fileName.mid(dot) : QString();
    base = sanitizeForFilename(base, NoteNameLength);
    if (base.isEmpty())
        base = QStringLiteral("attachment");
    extension.remove(extensionPattern());
    // Only a-z, 0-9, "-" and "." are left, and a base is never empty: no name leaves the batch.
    QString path = folder + QLatin1Char('/') + base + extension;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + base + QLatin1Char('-') + QString::number(n) + extension;
    return path;
}

QString Project::addAttachment(const QString &batchKey, const QString &fileName,
                               const QByteArray &bytes)
{
    if (bytes.isEmpty() || fileName.isEmpty())
        return QString();
    const QString folder = allocateAttachmentDir(batchKey);
    if (folder.isEmpty())
        return QString();
    const QString path = attachmentPath(folder, fileName);
    if (!writeWhole(path, bytes, "Project::addAttachment:"))
        return QString();
    announceInbox();
    return path;
}

QString Project::addAttachmentFile(const QString &batchKey, const QString &fileName,
                                   const QString &sourcePath)
{
    if (fileName.isEmpty())
        return QString();
    QFile source(sourcePath);
    if (!QFileInfo(sourcePath).isFile() || !source.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Project::addAttachmentFile: cannot read" << sourcePath;
        return QString();
    }
    const QString folder = allocateAttachmentDir(batchKey);
    if (folder.isEmpty())
        return QString();
    const QString path = attachmentPath(folder, fileName);
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "Project::addAttachment: failed to open" << path;
        return QString();
    }
    target.setPermissions(PrivateFiles::FilePermissions);
    QByteArray chunk;
    qint64 copied = 0;
    while (!source.atEnd()) {
        chunk = source.read(CopyChunkBytes);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            break;
        if (target.write(chunk) != chunk.size())
            break;
        copied += chunk.size();
    }
    if (copied != source.size() || !target.commit()) {
        qWarning().noquote() << "Project::addAttachment: short write"
                             << "expected" << source.size() << "got" << copied << "for" << path;
        target.cancelWriting();
        return QString();
    }
    announceInbox();
    return path;
}

QStringList Project::listArtifactNames(const QString &subdir) const
{
    if (subdir.isEmpty())
        return {};
    // Plain, visible files only, in case-sensitive name order (capitals first): the order QDir's
    // name sort gives, sorted here on the names alone, which at 10,000 files costs a fraction of
    // QDir sorting its file entries.
    QStringList names = QDir(subdirPath(subdir)).entryList(QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

QStringList Project::listArtifacts(const QString &subdir) const
{
    QStringList paths = listArtifactNames(subdir);
    const QString prefix = subdirPath(subdir) + QLatin1Char('/');
    for (QString &name : paths)
        name.prepend(prefix);
    return paths;
}

int Project::inboxCount() const
{
    return listArtifactNames(InboxName).size();
}

void Project::announceInbox()
{
    Q_EMIT inboxChanged();
    Q_EMIT artifactsChanged();
}
