#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class AccountManager;
class QNetworkAccessManager;
class QNetworkRequest;

struct DriveFolder
{
    QString id;
    QString name;
    QString parentId; // the first of the folder's parents, or empty
};

Q_DECLARE_METATYPE(DriveFolder)
Q_DECLARE_METATYPE(QList<DriveFolder>)

// The assistant's Drive workspace: one folder of one connected account's Drive, chosen in the
// assistant page's picker and kept in the assistant settings on the product's API server (only a
// copy lives here, in memory), into which e-mail attachments are copied.
//
// Every Google operation trades the account's e-mail for an access token first (each operation
// its own exchange; the token lives only in its closure). An operation ends with exactly one
// success signal or one error(), or with nothing once the manager is gone. An attachment travels
// in memory only, from the Gmail reply to the upload, so no name it carries becomes a path.
class DriveManager : public QObject
{
    Q_OBJECT

public:
    // The Gmail reply of one attachment is read up to this size; decoded attachments and upload
    // data above the upload limit are refused before anything is sent.
    static constexpr qint64 MaxAttachmentReplyBytes = 64 * 1024 * 1024;
    static constexpr qint64 MaxUploadBytes = 50 * 1024 * 1024;

    DriveManager(AccountManager *accountManager, QObject *parent = nullptr);

    void loadSettings();
    void saveWorkspace(const QString &accountEmail, const QString &folderId,
                       const QString &folderName);
    void clearWorkspace();
    void listFolders(const QString &accountEmail, const QString &parentId);
    void createFolder(const QString &accountEmail, const QString &parentId, const QString &name);
    void saveAttachmentToWorkspace(const QString &accountEmail, const QString &messageId,
                                   const QString &attachmentId, const QString &fileName,
                                   const QString &mimeType);
    void uploadFile(const QString &fileName, const QString &mimeType, const QByteArray &data);

    QString workspaceAccountEmail() const { return m_accountEmail; }
    QString workspaceFolderId() const { return m_folderId; }
    QString workspaceFolderName() const { return m_folderName; }
    bool isWorkspaceConfigured() const
    {
        return !m_accountEmail.isEmpty() && !m_folderId.isEmpty();
    }

    // The search expression selecting the folders directly in `parent` that are not trashed.
    static QString folderQuery(const QString &parent);
    // A Drive string literal: single-quoted, backslash and quote escaped.
    static QString driveLiteral(const QString &text);
    // RFC 4648 base64url (padding optional; the standard alphabet's "+" and "/" read too).
    static QByteArray decodeBase64Url(QByteArrayView text);
    // The raw text of a reply object's top-level string member `key` without escapes, read
    // without building the document (an attachment's text can be tens of MiB); `ok` false when
    // the member is missing, not a plain string, or the body is no object.
    static QByteArrayView plainStringMember(QByteArrayView json, QByteArrayView key, bool *ok);
    // `mimeType` when it is one type/subtype token, else "application/octet-stream".
    static QString contentType(const QString &mimeType);

Q_SIGNALS:
    void settingsLoaded();
    void workspaceChanged(const QString &accountEmail, const QString &folderId,
                          const QString &folderName);
    void foldersListed(const QString &parentId, const QList<DriveFolder> &folders);
    void folderCreated(const DriveFolder &folder);
    void uploadCompleted(const QString &fileId, const QString &filename);
    void attachmentSaved(const QString &messageId, const QString &attachmentId,
                         const QString &driveFileId, const QString &filename);
    void error(const QString &message);

private:
    void addAuthHeader(QNetworkRequest &request) const;
    QUrl apiUrl(const QString &path) const;
    void withAccessToken(const QString &accountEmail,
                         std::function<void(const QString &)> callback);
    // The multipart upload into `folderId`; `done` gets the new file's id, or an empty one
    // after the warning "<warning> <error> <at most 200 bytes of the body>".
    void upload(const QString &accessToken, const QString &folderId, const QString &fileName,
                const QString &contentType, const QByteArray &data, const char *warning,
                std::function<void(const QString &)> done);
    static QByteArray attachmentData(const QByteArray &body);

    AccountManager *m_accountManager = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QString m_accountEmail;
    QString m_folderId;
    QString m_folderName;
    QUrl m_driveBase;
    QUrl m_uploadBase;
    QUrl m_gmailBase;
};
