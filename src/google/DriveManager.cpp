#include "google/DriveManager.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

#include <array>

#include "account/AccountManager.h"
#include "google/GoogleApi.h"

namespace {

const QString FolderMimeType = QStringLiteral("application/vnd.google-apps.folder");
const QString SettingsPath = QStringLiteral("/api/assistant/settings");
const QString Root = QStringLiteral("root");

DriveFolder folderFrom(const QJsonObject &object)
{
    return DriveFolder{object.value(QLatin1String("id")).toString(),
                       object.value(QLatin1String("name")).toString(),
                       object.value(QLatin1String("parents")).toArray().at(0).toString()};
}

QString bodyHead(const QByteArray &body)
{
    return QString::fromUtf8(body.left(200));
}

// A JSON reader over raw bytes for the one member an attachment reply is read for.
struct Scanner
{
    QByteArrayView text;
    qsizetype pos = 0;

    void blanks()
    {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }
    bool take(char c)
    {
        blanks();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // A string at pos (after its opening quote was taken); `escaped` tells whether it had any.
    bool string(QByteArrayView *out, bool *escaped)
    {
        const qsizetype start = pos;
        *escaped = false;
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '"') {
                *out = text.sliced(start, pos - start);
                ++pos;
                return true;
            }
            if (c == '\\') {
                *escaped = true;
                ++pos;
            }
            ++pos;
        }
        return false;
    }
    // Skips one value of any kind.
    bool skipValue()
    {
        blanks();
        if (pos >= text.size())
            return false;
        QByteArrayView ignored;
        bool escaped = false;
        if (take('"'))
            return string(&ignored, &escaped);
        if (text[pos] == '{' || text[pos] == '[') {
            int depth = 0;
            while (pos < text.size()) {
                const char c = text[pos++];
                if (c == '"') {
                    if (!string(&ignored, &escaped))
                        return false;
                } else if (c == '{' || c == '[') {
                    ++depth;
                } else if ((c == '}' || c == ']') && --depth == 0) {
                    return true;
                }
            }
            return false;
        }
        while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']')
            ++pos;
        return true;
    }
};

} // namespace

DriveManager::DriveManager(AccountManager *accountManager, QObject *parent)
    : QObject(parent)
    , m_accountManager(accountManager)
    , m_network(new QNetworkAccessManager(this))
{
    qRegisterMetaType<DriveFolder>();
    qRegisterMetaType<QList<DriveFolder>>();
    QString reason;
    const QUrl google = GoogleApi::googleApiBase(&reason);
    if (google.isEmpty())
        qWarning("[Drive] no Drive request will be sent: %s", qPrintable(reason));
    m_driveBase = GoogleApi::withPath(google, QStringLiteral("/drive/v3"));
    m_uploadBase = GoogleApi::withPath(google, QStringLiteral("/upload/drive/v3"));
    const QUrl gmail = GoogleApi::gmailApiBase(&reason);
    if (gmail.isEmpty())
        qWarning("[Drive] no Gmail request will be sent: %s", qPrintable(reason));
    m_gmailBase = GoogleApi::withPath(gmail, QStringLiteral("/gmail/v1/users/me"));
}

QUrl DriveManager::apiUrl(const QString &path) const
{
    return GoogleApi::withPath(m_accountManager ? m_accountManager->apiBaseUrl() : QUrl(), path);
}

void DriveManager::addAuthHeader(QNetworkRequest &request) const
{
    const QString token = m_accountManager ? m_accountManager->sessionToken() : QString();
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
}

void DriveManager::withAccessToken(const QString &accountEmail,
                                   std::function<void(const QString &)> callback)
{
    GoogleApi::TokenPolicy policy;
    policy.warningTag = QStringLiteral("[Drive]");
    policy.checkSessionExpiry = true;
    GoogleApi::exchangeToken(m_network, m_accountManager, accountEmail, policy, this,
                             [this, callback](const GoogleApi::TokenResult &result) {
                                 if (result.failed) {
                                     Q_EMIT error(
                                         QStringLiteral("Failed to get access token for Drive."));
                                     return;
                                 }
                                 if (result.accessToken.isEmpty()) {
                                     Q_EMIT error(QStringLiteral("Empty access token returned."));
                                     return;
                                 }
                                 callback(result.accessToken);
                             });
}

void DriveManager::loadSettings()
{
    QNetworkRequest request(apiUrl(SettingsPath));
    addAuthHeader(request);
    QPointer<AccountManager> account(m_accountManager);
    GoogleApi::send(
        m_network, request, "GET", QByteArray(), this,
        [this, account](const GoogleApi::Reply &reply) {
            if (!reply.ok()) {
                qWarning("[Drive] loadSettings error: %s", qPrintable(reply.errorText));
                if (account && reply.reply)
                    account->checkSessionExpired(reply.reply);
                return;
            }
            const QJsonObject object = QJsonDocument::fromJson(reply.body).object();
            m_accountEmail = object.value(QLatin1String("driveAccountEmail")).toString();
            m_folderId = object.value(QLatin1String("driveFolderId")).toString();
            m_folderName = object.value(QLatin1String("driveFolderName")).toString();
            qDebug("[Drive] Workspace loaded: %s folder: %s ( %s )", qPrintable(m_accountEmail),
                   qPrintable(m_folderName), qPrintable(m_folderId));
            Q_EMIT settingsLoaded();
        });
}

void DriveManager::saveWorkspace(const QString &accountEmail, const QString &folderId,
                                 const QString &folderName)
{
    QNetworkRequest request(apiUrl(SettingsPath));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    addAuthHeader(request);
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("driveAccountEmail"), accountEmail},
                                  {QStringLiteral("driveFolderId"), folderId},
                                  {QStringLiteral("driveFolderName"), folderName}})
            .toJson();
    QPointer<AccountManager> account(m_accountManager);
    GoogleApi::send(
        m_network, request, "PUT", body, this,
        [this, account, accountEmail, folderId, folderName](const GoogleApi::Reply &reply) {
            if (!reply.ok()) {
                qWarning("[Drive] saveWorkspace error: %s", qPrintable(reply.errorText));
                if (account && reply.reply)
                    account->checkSessionExpired(reply.reply);
                Q_EMIT error(QStringLiteral("Failed to save Drive workspace."));
                return;
            }
            m_accountEmail = accountEmail;
            m_folderId = folderId;
            m_folderName = folderName;
            qDebug("[Drive] Workspace saved: %s %s", qPrintable(accountEmail),
                   qPrintable(folderName));
            Q_EMIT workspaceChanged(accountEmail, folderId, folderName);
        });
}

void DriveManager::clearWorkspace()
{
    saveWorkspace(QString(), QString(), QString());
}

QString DriveManager::driveLiteral(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString DriveManager::folderQuery(const QString &parent)
{
    return QStringLiteral("mimeType = %1 and %2 in parents and trashed = false")
        .arg(driveLiteral(FolderMimeType), driveLiteral(parent));
}

void DriveManager::listFolders(const QString &accountEmail, const QString &parentId)
{
    const QString parent = parentId.isEmpty() ? Root : parentId;
    withAccessToken(accountEmail, [this, parent](const QString &token) {
        QUrl url = GoogleApi::withPath(m_driveBase, QStringLiteral("/files"));
        GoogleApi::setQuery(url,
                            {{QStringLiteral("q"), folderQuery(parent)},
                             {QStringLiteral("fields"), QStringLiteral("files(id,name,parents)")},
                             {QStringLiteral("pageSize"), QStringLiteral("200")},
                             {QStringLiteral("orderBy"), QStringLiteral("name")}});
        GoogleApi::send(m_network, GoogleApi::bearerRequest(url, token), "GET", QByteArray(), this,
                        [this, parent](const GoogleApi::Reply &reply) {
                            if (!reply.ok()) {
                                qWarning("[Drive] listFolders error: %s",
                                         qPrintable(reply.errorText));
                                Q_EMIT error(QStringLiteral("Failed to list Drive folders."));
                                return;
                            }
                            QList<DriveFolder> folders;
                            const QJsonArray files = QJsonDocument::fromJson(reply.body)
                                                         .object()
                                                         .value(QLatin1String("files"))
                                                         .toArray();
                            for (const QJsonValue &file : files)
                                folders.append(folderFrom(file.toObject()));
                            Q_EMIT foldersListed(parent, folders);
                        });
    });
}

void DriveManager::createFolder(const QString &accountEmail, const QString &parentId,
                                const QString &name)
{
    const QString parent = parentId.isEmpty() ? Root : parentId;
    withAccessToken(accountEmail, [this, parent, name](const QString &token) {
        QUrl url = GoogleApi::withPath(m_driveBase, QStringLiteral("/files"));
        GoogleApi::setQuery(url, {{QStringLiteral("fields"), QStringLiteral("id,name,parents")}});
        QNetworkRequest request = GoogleApi::bearerRequest(url, token);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        const QByteArray body =
            QJsonDocument(QJsonObject{{QStringLiteral("name"), name},
                                      {QStringLiteral("mimeType"), FolderMimeType},
                                      {QStringLiteral("parents"), QJsonArray{parent}}})
                .toJson();
        GoogleApi::send(
            m_network, request, "POST", body, this, [this](const GoogleApi::Reply &reply) {
                if (!reply.ok()) {
                    qWarning("[Drive] createFolder error: %s", qPrintable(reply.errorText));
                    Q_EMIT error(QStringLiteral("Failed to create Drive folder."));
                    return;
                }
                Q_EMIT folderCreated(folderFrom(QJsonDocument::fromJson(reply.body).object()));
            });
    });
}

QByteArray DriveManager::decodeBase64Url(QByteArrayView text)
{
    // Both alphabets at once; this equals replacing "-" and "_" and decoding standard base64.
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int i = 0; i < 62; ++i)
            t[uchar(alphabet[i])] = char(i);
        t[uchar('+')] = t[uchar('-')] = 62;
        t[uchar('/')] = t[uchar('_')] = 63;
        return t;
    }();
    QByteArray out;
    out.resize(text.size() / 4 * 3 + 3);
    char *write = out.data();
    quint32 bits = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '=')
            break;
        const int value = table[uchar(c)];
        if (value < 0)
            continue; // as QByteArray::fromBase64, a stray character is skipped
        bits = (bits << 6) | quint32(value);
        if (++count == 4) {
            *write++ = char(bits >> 16);
            *write++ = char(bits >> 8);
            *write++ = char(bits);
            bits = 0;
            count = 0;
        }
    }
    if (count == 3) {
        *write++ = char(bits >> 10);
        *write++ = char(bits >> 2);
    } else if (count == 2) {
        *write++ = char(bits >> 4);
    }
    out.truncate(write - out.constData());
    return out;
}

QByteArrayView DriveManager::plainStringMember(QByteArrayView json, QByteArrayView key, bool *ok)
{
    *ok = false;
    Scanner scan{json};
    if (!scan.take('{'))
        return {};
    if (scan.take('}'))
        return {};
    do {
        QByteArrayView name, value;
        bool escaped = false;
        if (!scan.take('"') || !scan.string(&name, &escaped) || !scan.take(':'))
            return {};
        if (!escaped && name == key) {
            if (!scan.take('"') || !scan.string(&value, &escaped) || escaped)
                return {};
            *ok = true;
            return value;
        }
        if (!scan.skipValue())
            return {};
    } while (scan.take(','));
    return {};
}

QByteArray DriveManager::attachmentData(const QByteArray &body)
{
    bool plain = false;
    const QByteArrayView data = plainStringMember(body, "data", &plain);
    if (plain)
        return decodeBase64Url(data);
    // Escapes or an unusual layout: the ordinary parser (a rare, slower path).
    const QString text =
        QJsonDocument::fromJson(body).object().value(QLatin1String("data")).toString();
    return decodeBase64Url(text.toUtf8());
}

QString DriveManager::contentType(const QString &mimeType)
{
    // RFC 6838's restricted names: no blank, no line break, no parameter can ride along.
    static const QRegularExpression token(QStringLiteral(
        "^[A-Za-z0-9][A-Za-z0-9!#$&^_.+-]{0,126}/[A-Za-z0-9][A-Za-z0-9!#$&^_.+-]{0,126}$"));
    return token.match(mimeType).hasMatch() ? mimeType : QStringLiteral("application/octet-stream");
}

void DriveManager::upload(const QString &accessToken, const QString &folderId,
                          const QString &fileName, const QString &contentType,
                          const QByteArray &data, const char *warning,
                          std::function<void(const QString &)> done)
{
    QUrl url = GoogleApi::withPath(m_uploadBase, QStringLiteral("/files"));
    GoogleApi::setQuery(url, {{QStringLiteral("uploadType"), QStringLiteral("multipart")},
                              {QStringLiteral("fields"), QStringLiteral("id,name")}});
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::RelatedType);
    QHttpPart metadata;
    metadata.setHeader(QNetworkRequest::ContentTypeHeader,
                       QByteArrayLiteral("application/json; charset=UTF-8"));
    metadata.setBody(QJsonDocument(QJsonObject{{QStringLiteral("name"), fileName},
                                               {QStringLiteral("parents"), QJsonArray{folderId}}})
                         .toJson());
    multiPart->append(metadata);
    QHttpPart content;
    if (!contentType.isEmpty())
        content.setHeader(QNetworkRequest::ContentTypeHeader, contentType.toLatin1());
    content.setBody(data);
    multiPart->append(content);
    const QByteArray tag(warning);
    GoogleApi::sendMultipart(
        m_network, GoogleApi::bearerRequest(url, accessToken), multiPart, this,
        [tag, done](const GoogleApi::Reply &reply) {
            const QString id =
                QJsonDocument::fromJson(reply.body).object().value(QLatin1String("id")).toString();
            if (!reply.ok() || id.isEmpty()) {
                qWarning("%s %s %s", tag.constData(),
                         qPrintable(reply.ok() ? QStringLiteral("no file id") : reply.errorText),
                         qPrintable(bodyHead(reply.body)));
                done(QString());
                return;
            }
            done(id);
        });
}

void DriveManager::saveAttachmentToWorkspace(const QString &accountEmail, const QString &messageId,
                                             const QString &attachmentId, const QString &fileName,
                                             const QString &mimeType)
{
    if (!isWorkspaceConfigured()) {
        Q_EMIT error(QStringLiteral("Drive workspace not configured."));
        return;
    }
    if (!GoogleApi::isNamingSegment(messageId) || !GoogleApi::isNamingSegment(attachmentId)) {
        qWarning("[Drive] attachment fetch error: no usable message or attachment id");
        Q_EMIT error(QStringLiteral("Failed to download attachment from Gmail."));
        return;
    }
    const QString workspaceAccount = m_accountEmail;
    const QString folderId = m_folderId;
    withAccessToken(accountEmail, [=](const QString &mailToken) {
        const QUrl url = GoogleApi::withPath(m_gmailBase, QStringLiteral("/messages/") +
                                                              GoogleApi::pathSegment(messageId) +
                                                              QStringLiteral("/attachments/") +
                                                              GoogleApi::pathSegment(attachmentId));
        GoogleApi::send(
            m_network, GoogleApi::bearerRequest(url, mailToken), "GET", QByteArray(), this,
            [=](const GoogleApi::Reply &reply) {
                if (!reply.ok()) {
                    qWarning("[Drive] attachment fetch error: %s", qPrintable(reply.errorText));
                    Q_EMIT error(QStringLiteral("Failed to download attachment from Gmail."));
                    return;
                }
                const QByteArray data = attachmentData(reply.body);
                if (data.isEmpty()) {
                    Q_EMIT error(QStringLiteral("Empty attachment data."));
                    return;
                }
                if (data.size() > MaxUploadBytes) {
                    qWarning("[Drive] attachment upload error: %lld bytes is more than %lld",
                             qlonglong(data.size()), qlonglong(MaxUploadBytes));
                    Q_EMIT error(QStringLiteral("Failed to upload attachment to Drive."));
                    return;
                }
                withAccessToken(workspaceAccount, [=](const QString &driveToken) {
                    upload(driveToken, folderId, fileName, contentType(mimeType), data,
                           "[Drive] attachment upload error:", [=](const QString &fileId) {
                               if (fileId.isEmpty()) {
                                   Q_EMIT error(
                                       QStringLiteral("Failed to upload attachment to Drive."));
                                   return;
                               }
                               qDebug("[Drive] Attachment saved: %s → %s", qPrintable(fileName),
                                      qPrintable(fileId));
                               Q_EMIT attachmentSaved(messageId, attachmentId, fileId, fileName);
                           });
                });
            },
            MaxAttachmentReplyBytes);
    });
}

void DriveManager::uploadFile(const QString &fileName, const QString &mimeType,
                              const QByteArray &data)
{
    if (!isWorkspaceConfigured()) {
        Q_EMIT error(QStringLiteral("Drive workspace not configured."));
        return;
    }
    if (data.size() > MaxUploadBytes) {
        qWarning("[Drive] uploadFile error: %lld bytes is more than %lld", qlonglong(data.size()),
                 qlonglong(MaxUploadBytes));
        Q_EMIT error(QStringLiteral("Failed to upload file to Drive."));
        return;
    }
    const QString folderId = m_folderId;
    // An empty type stays empty (the caller's choice); anything else must be one token.
    const QString type = mimeType.isEmpty() ? QString() : contentType(mimeType);
    withAccessToken(m_accountEmail, [=](const QString &token) {
        upload(token, folderId, fileName, type, data,
               "[Drive] uploadFile error:", [=](const QString &fileId) {
                   if (fileId.isEmpty()) {
                       Q_EMIT error(QStringLiteral("Failed to upload file to Drive."));
                       return;
                   }
                   qDebug("[Drive] Uploaded %s → %s", qPrintable(fileName), qPrintable(fileId));
                   Q_EMIT uploadCompleted(fileId, fileName);
               });
    });
}
