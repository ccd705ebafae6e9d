#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// One project folder below the projects root: its metadata ("project.json"), its brain file
// ("CLAUDE.md") that the project chat hands Claude Code, inbox notes with a front-matter block,
// attachments in one folder per batch, and the plain files of its sections.
//
// Every operation goes straight to the disk; only the map of attachment batches is kept in
// memory. Failures are logged (prefixed by the operation's name) and never thrown. Every file is
// written whole or not at all, except the brain file, which is appended to in place because
// Claude Code may be editing it at the same time. Nothing this object writes leaves its folder:
// names come from the file-name rule below, never straight from a page or a person.
class Project : public QObject
{
    Q_OBJECT

public:
    static constexpr int NoteNameLength = 60;
    static constexpr int SlugLength = 64;

    // The six sub-folders, in the order the layout creates them and the window shows them.
    static const QStringList &sections();
    // Every path below a project folder that the program creates or writes through under a
    // fixed name (the sections, the attachments folder, the metadata and the brain file),
    // relative to the folder.
    static const QStringList &fixedEntries();

    // Creates the missing folders and reads "project.json"; writes nothing else.
    Project(const QString &slug, const QString &folder, QObject *parent = nullptr);

    QString slug() const { return m_slug; }
    QString folder() const { return m_folder; }
    QString displayName() const { return m_displayName; }
    QDateTime createdAt() const { return m_createdAt; }

    void ensureLayout();
    QString metadataPath() const;
    QString brainPath() const;
    QString subdirPath(const QString &name) const;

    void loadMetadata();
    // False (logged) when the file was not written.
    bool saveMetadata();
    // The name as given (callers trim); saves and signals only when it changes.
    void setDisplayName(const QString &name);

    bool seedBrain(const QString &description);
    QString brainContents() const;
    bool appendToBrain(const QString &text);

    // Writes one inbox note; its absolute path, or an empty text on failure.
    QString ingestText(const QString &content, const QString &source, const QString &sourceUrl);

    // Lower-case a-z and 0-9 with single inner dashes, at most `maxLength` characters; may be
    // empty.
    static QString sanitizeForFilename(const QString &text, int maxLength);

    // The batch's folder, made on first use and kept for this object's life; empty for an empty
    // key.
    QString allocateAttachmentDir(const QString &batchKey);
    // Stores the bytes as a new file of the batch; its path, or an empty text.
    QString addAttachment(const QString &batchKey, const QString &fileName,
                          const QByteArray &bytes);
    // Copies a file into the batch piece by piece, so a large one never sits in memory whole;
    // its path, or an empty text (then nothing of it is left in the batch).
    QString addAttachmentFile(const QString &batchKey, const QString &fileName,
                              const QString &sourcePath);

    // Absolute paths of the plain, visible files directly in the sub-folder, by name.
    QStringList listArtifacts(const QString &subdir) const;
    // File names only, by name (what the window's tree shows).
    QStringList listArtifactNames(const QString &subdir) const;
    int inboxCount() const;

    // The inbox note as written: front matter, a blank line, the content. A line break or other
    // control character in the source or the URL becomes a blank, so a page's title can neither
    // end the block nor add keys to it.
    static QByteArray noteText(const QDateTime &time, const QString &content, const QString &source,
                               const QString &sourceUrl);
    // The brain file's first content.
    static QString brainSeed(const QString &displayName, const QString &description,
                             const QDateTime &createdAt);

Q_SIGNALS:
    void displayNameChanged();
    void brainChanged();
    void inboxChanged();
    void artifactsChanged();

private:
    QString attachmentPath(const QString &folder, const QString &fileName) const;
    void announceInbox();

    QString m_slug;
    QString m_folder;
    QString m_displayName;
    QDateTime m_createdAt;
    QHash<QString, QString> m_batches;
    // False once "project.json" was found but could be neither read nor kept aside: it may hold
    // what a person wrote, so this run never writes over it.
    bool m_metadataWritable = true;
};
