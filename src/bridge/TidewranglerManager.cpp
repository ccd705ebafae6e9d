#include "bridge/TidewranglerManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUuid>

#include "bridge/TwModelCatalog.h"
#include "bridge/TwOrchestrator.h"
#include "bridge/TwRelayClient.h"
#include "core/HeldSecrets.h"
#include "core/JsonFile.h"
#include "platform/SecretStore.h"

const QString TidewranglerManager::ApiKeySecret = QStringLiteral("tidewrangler/anthropicApiKey");
const QString TidewranglerManager::TokenSecret = QStringLiteral("tidewrangler/relayAuthToken");
const QString TidewranglerManager::HomeKey = QStringLiteral("tw:home");

namespace {

const QString Tag = QStringLiteral("[Tidewrangler]");
const QString RelayUrlKey = QStringLiteral("relayUrl");
const QString TokenKey = QStringLiteral("relayAuthToken");
const QString ApiKeyKey = QStringLiteral("anthropicApiKey");
const QString RootKey = QStringLiteral("androidAllowedRoot");

QString stringOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

TidewranglerManager::TidewranglerManager(SecretStore *secrets, std::function<QString()> themeCss,
                                         const QUrl &websiteBase, QObject *parent, Start start)
    : QObject(parent)
    , m_secrets(secrets)
    , m_themeCss(std::move(themeCss))
    , m_websiteBase(websiteBase)
{
    if (start == Start::Now)
        this->start();
}

void TidewranglerManager::start()
{
    if (std::exchange(m_started, true))
        return;
    // The catalogue reads its cache file as it is made.
    m_catalog = new TwModelCatalog(this);
    loadConfig();
    generateHtmlPages();
    connectControlRelay();
    m_catalog->refresh();
}

TidewranglerManager::~TidewranglerManager()
{
    disconnectControlRelay();
    stopAllSessions();
}

// ---- configuration -----------------------------------------------------------------------

QString TidewranglerManager::configFilePath() const
{
    return htmlDir() + QStringLiteral("/config.json");
}

QString TidewranglerManager::effectiveRelayUrl() const
{
    const QString overridden = qEnvironmentVariable(RelayUrlEnv).trimmed();
    return overridden.isEmpty() ? m_relayUrl : overridden;
}

bool TidewranglerManager::isConfigured() const
{
    return m_loaded && !effectiveRelayUrl().isEmpty() && !m_relayAuthToken.isEmpty();
}

void TidewranglerManager::loadConfig()
{
    m_legacyInFile.clear();
    const JsonFile::LoadResult file =
        JsonFile::load(configFilePath(), Tag, JsonFile::Expect::Object, MaxConfigBytes);
    const QJsonObject object = file.ok() ? file.document.object() : QJsonObject();
    m_relayUrl = stringOf(object, RelayUrlKey);
    m_androidAllowedRoot = stringOf(object, RootKey);
    m_relayAuthToken = stringOf(object, TokenKey);
    m_anthropicApiKey = stringOf(object, ApiKeyKey);
    if (!m_relayAuthToken.isEmpty())
        m_legacyInFile.insert(TokenSecret, m_relayAuthToken);
    if (!m_anthropicApiKey.isEmpty())
        m_legacyInFile.insert(ApiKeySecret, m_anthropicApiKey);

    if (!m_secrets) {
        finishLoading();
        return;
    }
    // The file's value wins over the store's; the store is asked for what the file lacks.
    m_loaded = false;
    m_pendingReads = 0;
    for (const QString &key : {TokenSecret, ApiKeySecret}) {
        if (m_legacyInFile.contains(key))
            continue;
        ++m_pendingReads;
        m_secrets->read(key, this, [this, key](bool found, const QString &value) {
            onSecretRead(key, found, value);
        });
    }
    if (m_pendingReads == 0)
        finishLoading();
}

void TidewranglerManager::onSecretRead(const QString &key, bool found, const QString &value)
{
    if (found && !m_legacyInFile.contains(key)) {
        if (key == TokenSecret)
            m_relayAuthToken = value;
        else
            m_anthropicApiKey = value;
    }
    if (--m_pendingReads == 0)
        finishLoading();
}

void TidewranglerManager::finishLoading()
{
    m_loaded = true;
    // What arrived meanwhile first (a sign-in may bring the phone's token), then the load's own
    // steps. The pages carry no configuration: they need no new generation here.
    const QList<QPair<QString, Source>> queued = std::exchange(m_queuedUpdates, {});
    for (const auto &update : queued)
        updateConfig(update.first, update.second);
    bool save = !m_legacyInFile.isEmpty(); // moves the secrets into the store
    if (!effectiveRelayUrl().isEmpty() && m_relayAuthToken.isEmpty()) {
        m_relayAuthToken = mintToken();
        qDebug("[Tidewrangler] Generated auth token on cold start");
        save = true;
    }
    if (save)
        saveConfig();
    holdSecrets();
    connectControlRelay();
    Q_EMIT configLoaded();
}

void TidewranglerManager::holdSecrets()
{
    HeldSecrets::hold(QStringLiteral("relay token"), m_relayAuthToken);
    HeldSecrets::hold(QStringLiteral("API key"), m_anthropicApiKey);
}

QString TidewranglerManager::mintToken() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void TidewranglerManager::saveConfig()
{
    if (m_secrets) {
        storeSecret(TokenSecret, m_relayAuthToken);
        storeSecret(ApiKeySecret, m_anthropicApiKey);
    } else {
        m_legacyInFile.clear();
    }
    writeConfigFile();
}

void TidewranglerManager::storeSecret(const QString &key, const QString &value)
{
    if (value.isEmpty()) {
        m_secrets->remove(key, this, [this, key] {
            if (m_legacyInFile.remove(key) > 0)
                writeConfigFile();
        });
        return;
    }
    m_secrets->write(key, value, this, [this, key](bool persisted) {
        // Only a secret the platform store keeps may leave the file; one held in memory for this
        // run stays where it was, so the next start still has it.
        if (persisted && m_legacyInFile.remove(key) > 0)
            writeConfigFile();
    });
}

void TidewranglerManager::writeConfigFile()
{
    const QString path = configFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning("[Tidewrangler] Failed to save config: %s", qPrintable(path));
        return;
    }
    QJsonObject object{{RelayUrlKey, m_relayUrl}, {RootKey, m_androidAllowedRoot}};
    if (m_legacyInFile.contains(TokenSecret))
        object.insert(TokenKey, m_legacyInFile.value(TokenSecret));
    if (m_legacyInFile.contains(ApiKeySecret))
        object.insert(ApiKeyKey, m_legacyInFile.value(ApiKeySecret));
    if (!JsonFile::save(path, QJsonDocument(object), QJsonDocument::Indented, Tag))
        qWarning("[Tidewrangler] Failed to save config: %s", qPrintable(path));
}

QString TidewranglerManager::configAsJson() const
{
    const QJsonObject object{{RelayUrlKey, m_relayUrl},
                             {TokenKey, m_relayAuthToken},
                             {ApiKeyKey, QString()},
                             {RootKey, m_androidAllowedRoot}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString TidewranglerManager::pageConfigJson() const
{
    const QJsonObject object{{RelayUrlKey, m_loaded ? effectiveRelayUrl() : QString()},
                             {TokenKey, m_relayAuthToken},
                             {QStringLiteral("anthropicApiKeySet"), !m_anthropicApiKey.isEmpty()},
                             {RootKey, m_androidAllowedRoot}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void TidewranglerManager::updateConfig(const QString &json, Source source)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    if (!m_loaded) {
        m_queuedUpdates.append({json, source});
        return;
    }
    applyConfig(document.object(), source);
}

void TidewranglerManager::applyConfig(const QJsonObject &object, Source source)
{
    const QString oldUrl = m_relayUrl;
    const QString oldToken = m_relayAuthToken;
    const QString oldKey = m_anthropicApiKey;
    const QString oldRoot = m_androidAllowedRoot;

    if (object.contains(RelayUrlKey))
        m_relayUrl = stringOf(object, RelayUrlKey);
    // The server never learns the key and may not choose where the phone starts programs.
    if (source == Source::Local) {
        if (object.contains(ApiKeyKey))
            m_anthropicApiKey = stringOf(object, ApiKeyKey);
        if (object.contains(RootKey))
            m_androidAllowedRoot = stringOf(object, RootKey);
    }
    QString token = stringOf(object, TokenKey);
    if (token.isEmpty())
        token = stringOf(object, QStringLiteral("authToken"));
    if (!token.isEmpty()) {
        m_relayAuthToken = token;
    } else if (m_relayAuthToken.isEmpty()) {
        m_relayAuthToken = mintToken();
        qDebug("[Tidewrangler] Generated new auth token — will sync to server");
    }

    if (m_relayUrl == oldUrl && m_relayAuthToken == oldToken && m_anthropicApiKey == oldKey &&
        m_androidAllowedRoot == oldRoot)
        return;
    holdSecrets();
    saveConfig();
    generateHtmlPages();
    disconnectControlRelay();
    connectControlRelay();
    Q_EMIT configChanged();
}

// ---- sessions ----------------------------------------------------------------------------

QString TidewranglerManager::channelIdFor(qint64 msSinceEpoch)
{
    return QStringLiteral("sdk-") + QString::number(msSinceEpoch, 36);
}

QString TidewranglerManager::modelFamily(const QString &model)
{
    if (model.contains(QLatin1String("opus")))
        return QStringLiteral("Opus");
    if (model.contains(QLatin1String("haiku")))
        return QStringLiteral("Haiku");
    return QStringLiteral("Sonnet");
}

QString TidewranglerManager::startSession(const QString &dir, const QString &model,
                                          const QString &effort, bool skipPermissions, bool resume)
{
    return launchSession(dir, model, effort, skipPermissions, resume, false);
}

QString TidewranglerManager::launchSession(const QString &dir, const QString &model,
                                           const QString &effort, bool skipPermissions,
                                           bool resume, bool keepOnlyIfStarted)
{
    if (!isConfigured()) {
        qWarning("[Tidewrangler] Cannot start session — not configured");
        return QString();
    }
    // Two starts in one millisecond would share an id (and a relay channel).
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    QString channelId = channelIdFor(now);
    while (m_sessions.contains(channelId))
        channelId = channelIdFor(++now);
    const QString name = QFileInfo(QDir::cleanPath(dir)).fileName();

    auto *orchestrator = new TwOrchestrator(effectiveRelayUrl(), m_relayAuthToken, channelId, name,
                                            dir, model, effort, m_anthropicApiKey,
                                            skipPermissions, resume, this);
    connect(orchestrator, &TwOrchestrator::ended, this,
            [this, channelId](int exitCode) { onSessionEnded(channelId, exitCode); });
    QMetaObject::Connection errors = connect(
        orchestrator, &TwOrchestrator::error, this,
        [this, channelId](const QString &message) { onSessionError(channelId, message); });
    qDebug("[Tidewrangler] Starting session: %s dir: %s model: %s", qPrintable(channelId),
           qPrintable(dir), qPrintable(model));

    m_sessions.insert(channelId, {channelId, name, dir, model, effort, orchestrator});
    if (keepOnlyIfStarted) {
        // The failure is told to the one who asked; nobody else sees the session.
        disconnect(errors);
        orchestrator->start();
        if (!orchestrator->isRunning()) {
            m_sessions.remove(channelId);
            orchestrator->stop();
            orchestrator->deleteLater();
            qWarning("[Tidewrangler] Session %s did not start", qPrintable(channelId));
            return QString();
        }
        connect(orchestrator, &TwOrchestrator::error, this,
                [this, channelId](const QString &message) { onSessionError(channelId, message); });
    } else {
        orchestrator->start();
    }
    Q_EMIT sessionStarted(channelId);
    Q_EMIT sessionsChanged();
    return channelId;
}

void TidewranglerManager::stopSession(const QString &channelId)
{
    const auto it = m_sessions.find(channelId);
    if (it == m_sessions.end())
        return;
    TwOrchestrator *orchestrator = it->orchestrator;
    m_sessions.erase(it);
    orchestrator->disconnect(this);
    orchestrator->stop();
    orchestrator->deleteLater();
    Q_EMIT sessionsChanged();
}

void TidewranglerManager::stopAllSessions()
{
    const QStringList ids = m_sessions.keys();
    for (const QString &id : ids)
        stopSession(id);
}

void TidewranglerManager::onSessionEnded(const QString &channelId, int exitCode)
{
    qDebug("[Tidewrangler] Session ended: %s exit: %d", qPrintable(channelId), exitCode);
    const auto it = m_sessions.find(channelId);
    if (it != m_sessions.end()) {
        // The orchestrator still holds its relay connection: it goes with the record.
        TwOrchestrator *orchestrator = it->orchestrator;
        m_sessions.erase(it);
        orchestrator->disconnect(this);
        orchestrator->stop();
        orchestrator->deleteLater();
    }
    Q_EMIT sessionStopped(channelId, exitCode);
    Q_EMIT sessionsChanged();
}

void TidewranglerManager::onSessionError(const QString &channelId, const QString &message)
{
    qWarning("[Tidewrangler] Session error: %s %s", qPrintable(channelId), qPrintable(message));
    Q_EMIT sessionError(channelId, message);
}

QString TidewranglerManager::sessionName(const QString &channelId) const
{
    const auto it = m_sessions.constFind(channelId);
    return it == m_sessions.cend() ? channelId : it->name;
}

void TidewranglerManager::updateSessionName(const QString &channelId, const QString &name)
{
    const auto it = m_sessions.find(channelId);
    if (it == m_sessions.end())
        return;
    it->name = name;
    qDebug("[Tidewrangler] Session renamed: %s → %s", qPrintable(channelId), qPrintable(name));
    Q_EMIT sessionsChanged();
}

QList<Tab> TidewranglerManager::sessionsAsTabs() const
{
    QList<Tab> tabs;
    for (const TwSessionInfo &session : m_sessions) {
        Tab tab;
        tab.id = session.channelId;
        tab.title = session.name;
        tab.subtitle = modelFamily(session.model);
        tabs.append(tab);
    }
    return tabs;
}

TwOrchestrator *TidewranglerManager::orchestrator(const QString &channelId) const
{
    const auto it = m_sessions.constFind(channelId);
    return it == m_sessions.cend() ? nullptr : it->orchestrator;
}
