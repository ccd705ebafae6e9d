// The web-store install of ExtensionManager: download, CRX3 verification and the atomic swap.
#include "extensions/ExtensionManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "browser/WebEngineContext.h"
#include "core/NavLog.h"
#include "core/SettingsStorage.h"
#include "extensions/CrxVerifier.h"
#include "extensions/ExtensionArchive.h"

namespace {

constexpr char DefaultUpdateService[] = "https://clients2.google.com";
constexpr int CrxPreamble = 12;

bool isValidExtensionId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[a-p]{32}\\z"));
    return pattern.match(id).hasMatch();
}

QUrl httpsBase(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
        !url.hasQuery() && !url.hasFragment())
        return url;
    return QUrl();
}

quint32 readU32(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uchar(bytes.at(offset + i));
    return value;
}

bool renamePath(const QString &from, const QString &to, QString *why)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

QUrl ExtensionManager::updateServiceBaseUrl()
{
    const QString fromEnv = qEnvironmentVariable("TSV_WEBSTORE_UPDATE_URL");
    if (!fromEnv.isEmpty()) {
        const QUrl url = httpsBase(fromEnv);
        if (url.isValid())
            return url;
        qWarning("ExtensionManager: ignoring TSV_WEBSTORE_UPDATE_URL: not an https address");
    }
    const QString fromSettings =
        SettingsStorage().get(QStringLiteral("webStoreUpdateUrl")).toString();
    if (!fromSettings.isEmpty()) {
        const QUrl url = httpsBase(fromSettings);
        if (url.isValid())
            return url;
        qWarning("ExtensionManager: ignoring the setting webStoreUpdateUrl: not an https address");
    }
    return QUrl(QString::fromLatin1(DefaultUpdateService));
}

QUrl ExtensionManager::crxDownloadUrl(const QString &extensionId)
{
    QByteArray base = updateServiceBaseUrl().toEncoded();
    while (base.endsWith('/'))
        base.chop(1);
    const QByteArray x =
        QUrl::toPercentEncoding(QStringLiteral("id=%1&installsource=ondemand&uc").arg(extensionId));
    return QUrl::fromEncoded(base +
                                 "/service/update2/crx?response=redirect&acceptformat=crx2,crx3"
                                 "&prodversion=120.0.0.0&x=" +
                                 x,
                             QUrl::StrictMode);
}

bool ExtensionManager::fail(const QString &message)
{
    m_lastError = message;
    qWarning().noquote() << "ExtensionManager:" << message;
    return false;
}

ExtensionManager::Fetch ExtensionManager::fetch(const QUrl &url)
{
    Fetch result;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, WebEngineContext::userAgent());
    // Redirects are followed by hand, exactly once and only to https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);

    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_idleTimeoutMs);
    QString abortReason;
    auto abortWith = [&](const QString &reason) {
        if (abortReason.isEmpty())
            abortReason = reason;
        reply->abort();
    };
    auto takeData = [&] {
        idle.start();
        result.body += reply->read(MaxCrxBytes + 1 - result.body.size());
        if (result.body.size() > MaxCrxBytes)
            abortWith(QStringLiteral("the reply is larger than %1 MiB").arg(MaxCrxBytes >> 20));
    };
    connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        idle.start();
        bool known = false;
        const qint64 length =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > MaxCrxBytes)
            abortWith(QStringLiteral("the reply is larger than %1 MiB").arg(MaxCrxBytes >> 20));
    });
    connect(reply, &QNetworkReply::readyRead, &loop, takeData);
    connect(&idle, &QTimer::timeout, &loop,
            [&] { abortWith(QStringLiteral("no data for %1 s").arg(m_idleTimeoutMs / 1000.0)); });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // QCoreApplication::exit() ends every running loop; this covers a quit signalled first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    idle.start();
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished())
        abortWith(QStringLiteral("the program is quitting"));
    idle.stop();
    if (abortReason.isEmpty() && reply->bytesAvailable() > 0)
        takeData();

    if (!abortReason.isEmpty()) {
        result.error = abortReason;
    } else if (reply->error() != QNetworkReply::NoError) {
        // Error texts quote the address, and a redirect's address may carry a signed token.
        result.error = redactedText(reply->errorString());
    } else {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (!target.isEmpty())
            result.redirect = reply->url().resolved(target);
    }
    reply->disconnect(&loop);
    reply->deleteLater();
    return result;
}

bool ExtensionManager::downloadCrx(const QString &extensionId, const QString &crxPath)
{
    if (!isValidExtensionId(extensionId))
        return fail(QStringLiteral("Invalid extension ID: %1").arg(extensionId));
    const QUrl url = crxDownloadUrl(extensionId);
    qDebug().noquote() << "Downloading CRX from:" << url.toString(QUrl::FullyEncoded);

    Fetch reply = fetch(url);
    if (!reply.error.isEmpty())
        return fail(QStringLiteral("Download failed: %1").arg(reply.error));
    if (!reply.redirect.isEmpty()) {
        qDebug().noquote() << "Following redirect to:" << redactedUrl(reply.redirect);
        if (reply.redirect.scheme() != QLatin1String("https"))
            return fail(QStringLiteral("Download failed (redirect): %1")
                            .arg(QStringLiteral("refused a redirect to %1, which is not https")
                                     .arg(redactedUrl(reply.redirect))));
        // A redirect named by this second reply is not followed: its body is judged below.
        reply = fetch(reply.redirect);
        if (!reply.error.isEmpty())
            return fail(QStringLiteral("Download failed (redirect): %1").arg(reply.error));
    }

    const QByteArray &body = reply.body;
    if (body.isEmpty())
        return fail(QStringLiteral("Download returned empty data (HTTP %1)").arg(reply.status));
    if (body.size() >= 16 && body.startsWith("Cr24")) {
        QSaveFile file(crxPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
            return fail(QStringLiteral("Could not save CRX to: %1").arg(crxPath));
        qDebug() << "CRX downloaded successfully:" << body.size() << "bytes";
        return true;
    }
    if (body.contains("<!DOCTYPE") || body.contains("<html"))
        return fail(QStringLiteral("Server returned HTML error page instead of CRX (HTTP %1). "
                                   "Extension may not be available for download.")
                        .arg(reply.status));
    return fail(QStringLiteral("Downloaded file is not a valid CRX. First bytes: %1")
                    .arg(QString::fromLatin1(body.left(20).toHex())));
}

bool ExtensionManager::unpackCrx(const QString &crxPath, const QString &targetDir)
{
    QFile file(crxPath);
    if (!QFileInfo(crxPath).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Could not open CRX file: %1").arg(crxPath));
    if (file.size() > MaxCrxBytes)
        return fail(QStringLiteral("CRX file too large (%1 bytes)").arg(file.size()));
    const QByteArray bytes = file.readAll();
    file.close();

    if (bytes.size() < 16)
        return fail(QStringLiteral("CRX file too small (%1 bytes)").arg(bytes.size()));
    if (!bytes.startsWith("Cr24"))
        return fail(QStringLiteral("Invalid CRX magic bytes"));
    const quint32 version = readU32(bytes, 4);
    if (version != 3)
        return fail(
            QStringLiteral("Unsupported CRX version: %1 (expected %2)").arg(version).arg(3));
    const quint32 headerLength = readU32(bytes, 8);
    qDebug() << "CRX version:" << version << "header length:" << headerLength;
    if (quint64(CrxPreamble) + headerLength >= quint64(bytes.size()))
        return fail(QStringLiteral("Invalid CRX header length (%1), file only %2 bytes")
                        .arg(headerLength)
                        .arg(bytes.size()));

    const QString target = QDir::cleanPath(targetDir);
    const QString extensionId = QFileInfo(target).fileName();
    if (!isValidExtensionId(extensionId))
        return fail(QStringLiteral("Invalid extension ID: %1").arg(extensionId));

    const QByteArray header = bytes.mid(CrxPreamble, qsizetype(headerLength));
    const QByteArray archive = bytes.mid(CrxPreamble + qsizetype(headerLength));
    const CrxVerifier::Result verified = CrxVerifier::verify(header, archive, extensionId);
    if (verified.outcome != CrxVerifier::Outcome::Verified) {
        qWarning().noquote() << "ExtensionManager: CRX check of" << extensionId
                             << "failed:" << verified.detail;
        if (verified.outcome == CrxVerifier::Outcome::WrongExtension)
            return fail(QStringLiteral("CRX does not belong to extension %1").arg(extensionId));
        return fail(QStringLiteral("CRX signature could not be verified"));
    }

    // The new version is built in a hidden folder beside the target (the start-up listing and
    // the store skip hidden folders) and swapped in only once it is complete.
    const QString parent = QFileInfo(target).path();
    if (!QDir().mkpath(parent))
        return fail(QStringLiteral("Could not create the extension folder: %1").arg(parent));
    QTemporaryDir staging(parent + QStringLiteral("/.install-XXXXXX"));
    if (!staging.isValid())
        return fail(QStringLiteral("Could not create the extension folder: %1").arg(parent));
    const ExtensionArchive::Result extracted =
        ExtensionArchive::extract(archive, staging.path(), MaxArchiveEntries, MaxUnpackedBytes);
    if (!extracted.ok)
        return fail(extracted.error);
    if (!QFileInfo(staging.filePath(QStringLiteral("manifest.json"))).isFile())
        return fail(QStringLiteral("Extension unpacked but missing manifest.json"));

    QString why;
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        // rename() onto the fresh empty folder replaces it, so the old version moves aside in
        // one step and goes with `aside` once the new one is in.
        QTemporaryDir aside(parent + QStringLiteral("/.replaced-XXXXXX"));
        if (!aside.isValid() || !renamePath(target, aside.path(), &why))
            return fail(QStringLiteral("Could not replace the installed extension: %1").arg(why));
        if (!renamePath(staging.path(), target, &why)) {
            QString ignored;
            if (!renamePath(aside.path(), target, &ignored)) {
                aside.setAutoRemove(false);
                qWarning().noquote()
                    << "ExtensionManager: the old version stays in" << aside.path();
            }
            return fail(QStringLiteral("Could not replace the installed extension: %1").arg(why));
        }
    } else if (!renamePath(staging.path(), target, &why)) {
        return fail(QStringLiteral("Could not install the extension: %1").arg(why));
    }
    staging.setAutoRemove(false);
    qDebug().noquote() << "CRX unpacked successfully to:" << target;
    return true;
}

bool ExtensionManager::installFromWebStore(const QString &profileId, const QString &extensionId)
{
    m_lastError.clear();
    if (!isValidExtensionId(extensionId))
        return fail(QStringLiteral("Invalid extension ID: %1").arg(extensionId));
    const QString extensionDir = getExtensionDir(profileId);
    if (extensionDir.isEmpty())
        return fail(QStringLiteral("Invalid profile ID: %1").arg(profileId));
    // The download waits in a local event loop, in which another install could be asked for.
    if (m_installing)
        return fail(QStringLiteral("Another extension install is still running"));
    const QScopedValueRollback<bool> installing(m_installing, true);

    // A private folder: a fixed "<temp>/<id>.crx" could be prepared by another local user.
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/tessaravine-crx-XXXXXX"));
    if (!scratch.isValid())
        return fail(QStringLiteral("Could not create a scratch folder for the download"));
    const QString crxPath = scratch.filePath(extensionId + QStringLiteral(".crx"));
    if (!downloadCrx(extensionId, crxPath))
        return false;
    const bool unpacked = unpackCrx(crxPath, extensionDir + QLatin1Char('/') + extensionId);
    QFile::remove(crxPath);
    if (unpacked)
        loadExtensionsForProfile(profileId);
    return unpacked;
}
