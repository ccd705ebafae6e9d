// The bridge's control connection: what the phone asks the desktop for (folder listings inside the
// allowed root, new sessions there, the model list) and the one reply to each request.
#include "bridge/TidewranglerManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include "bridge/TwModelCatalog.h"
#include "bridge/TwRelayClient.h"
#include "core/HeldSecrets.h"

namespace {

QString stringOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QJsonObject replyTo(const QJsonObject &request, const char *type)
{
    return QJsonObject{{QStringLiteral("type"), QLatin1String(type)},
                       {QStringLiteral("requestId"), stringOf(request, "requestId")},
                       {QStringLiteral("timestamp"),
                        double(QDateTime::currentMSecsSinceEpoch())}};
}

const QString NoRoot =
    QStringLiteral("Remote-start root is not configured in Tessaravine settings.");

} // namespace

void TidewranglerManager::connectControlRelay()
{
    if (m_control || !isConfigured())
        return;
    m_control = new TwRelayClient(effectiveRelayUrl(), m_relayAuthToken, this);
    connect(m_control, &TwRelayClient::messageReceived, this,
            &TidewranglerManager::onControlMessage);
    m_control->connectToRelay();
}

void TidewranglerManager::disconnectControlRelay()
{
    if (!m_control)
        return;
    m_control->disconnect(this);
    m_control->stop();
    m_control->deleteLater();
    m_control = nullptr;
}

void TidewranglerManager::onControlMessage(const QJsonObject &message)
{
    const QString type = stringOf(message, "type");
    if (type == QLatin1String("list_directory"))
        handleListDirectory(message);
    else if (type == QLatin1String("remote_start_session"))
        handleRemoteStartSession(message);
    else if (type == QLatin1String("list_models"))
        handleListModels(message);
}

bool TidewranglerManager::pathUnderAllowedRoot(const QString &candidate, QString &resolved) const
{
    if (m_androidAllowedRoot.isEmpty() || candidate.isEmpty())
        return false;
    const QString root = QFileInfo(m_androidAllowedRoot).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QString path = QFileInfo(candidate).canonicalFilePath();
    if (path.isEmpty())
        return false;
    resolved = path;
    // The root "/" itself ends in the separator already.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path == root || path.startsWith(prefix);
}

QJsonArray TidewranglerManager::listEntries(const QString &folder)
{
    // No Hidden and no System: hidden entries, sockets, pipes, devices and broken links stay out.
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::DirsFirst | QDir::IgnoreCase);
    QJsonArray entries;
    for (const QFileInfo &info : infos) {
        const QString name = info.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        entries.append(QJsonObject{{QStringLiteral("name"), name},
                                   {QStringLiteral("isDir"), info.isDir()}});
    }
    return entries;
}

void TidewranglerManager::handleListDirectory(const QJsonObject &message)
{
    QJsonObject reply = replyTo(message, "directory_listing");
    reply.insert(QStringLiteral("allowedRoot"), m_androidAllowedRoot);
    const auto fail = [&](const QString &path, const QString &error) {
        reply.insert(QStringLiteral("path"), path);
        reply.insert(QStringLiteral("entries"), QJsonArray());
        reply.insert(QStringLiteral("error"), error);
    };

    if (m_androidAllowedRoot.isEmpty()) {
        fail(QString(), NoRoot);
    } else {
        QString folder = stringOf(message, "path");
        if (folder.isEmpty())
            folder = m_androidAllowedRoot;
        QString resolved;
        if (!pathUnderAllowedRoot(folder, resolved)) {
            fail(folder, QStringLiteral("Path is outside the Android-allowed root."));
        } else if (!QFileInfo(resolved).isDir()) {
            fail(resolved, QStringLiteral("Directory does not exist."));
        } else {
            reply.insert(QStringLiteral("path"), resolved);
            reply.insert(QStringLiteral("entries"), listEntries(resolved));
            if (resolved != QFileInfo(m_androidAllowedRoot).canonicalFilePath())
                reply.insert(QStringLiteral("parent"), QFileInfo(resolved).absolutePath());
        }
    }
    if (m_control)
        m_control->send(reply);
}

void TidewranglerManager::handleRemoteStartSession(const QJsonObject &message)
{
    QJsonObject reply = replyTo(message, "remote_session_started");
    const QString projectDir = stringOf(message, "projectDir");
    const QString model = stringOf(message, "model");
    const QString effort = stringOf(message, "effort");
    const bool skipPermissions = message.value(QLatin1String("skipPermissions")).toBool(false);
    const QString failed = QStringLiteral("Failed to start session — desktop logs have details.");

    QString resolved;
    QString error;
    if (m_androidAllowedRoot.isEmpty())
        error = NoRoot;
    else if (projectDir.isEmpty())
        error = QStringLiteral("projectDir is required.");
    else if (!pathUnderAllowedRoot(projectDir, resolved))
        error = QStringLiteral("projectDir is outside the Android-allowed root.");
    else if (!QFileInfo(resolved).isDir())
        error = QStringLiteral("projectDir is not a directory.");
    else if (model.startsWith(QLatin1Char('-')) || effort.startsWith(QLatin1Char('-'))) {
        // Either would reach the program as an option of its own.
        qWarning("[Tidewrangler] Remote start refused: model or effort reads as an option");
        error = failed;
    }

    if (error.isEmpty()) {
        const QString channelId =
            launchSession(resolved, model, effort, skipPermissions, false, true);
        if (channelId.isEmpty()) {
            error = failed;
        } else {
            reply.insert(QStringLiteral("channelId"), channelId);
            qDebug("[Tidewrangler] Remote-started session %s in %s model: %s effort: %s "
                   "skipPerms: %s",
                   qPrintable(channelId), qPrintable(resolved),
                   qPrintable(HeldSecrets::scrubbed(model)),
                   qPrintable(HeldSecrets::scrubbed(effort)), skipPermissions ? "true" : "false");
        }
    }
    if (!error.isEmpty())
        reply.insert(QStringLiteral("error"), error);
    if (m_control)
        m_control->send(reply);
}

void TidewranglerManager::handleListModels(const QJsonObject &message)
{
    m_catalog->refresh();
    QJsonObject reply = replyTo(message, "model_manifest");
    QJsonArray models;
    for (const TwModelInfo &model : m_catalog->models())
        models.append(QJsonObject{{QStringLiteral("id"), model.id},
                                  {QStringLiteral("label"), model.label},
                                  {QStringLiteral("effortLevels"),
                                   QJsonArray::fromStringList(model.effortLevels)}});
    reply.insert(QStringLiteral("models"), models);
    reply.insert(QStringLiteral("defaultModel"), QLatin1String(DefaultModel));
    if (m_control)
        m_control->send(reply);
}
