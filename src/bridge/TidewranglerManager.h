#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

#include "core/Tab.h"

class SecretStore;
class TwModelCatalog;
class TwOrchestrator;
class TwRelayClient;

// One running bridge session.
struct TwSessionInfo
{
    QString channelId;
    QString name;
    QString dir;
    QString model;
    QString effort;
    TwOrchestrator *orchestrator = nullptr;
};

// The companion bridge: its configuration, the running sessions (one TwOrchestrator each, keyed
// and ordered by channel id), the model catalogue, the generated bridge pages and the control
// connection through which the phone lists folders, starts sessions and reads the models.
//
// Configuration: "relayUrl" and "androidAllowedRoot" live in "tidewrangler/config.json"; the relay
// token and the API key only in the SecretStore lent by the window. The store answers later:
// until both reads came back the bridge counts as unconfigured, opens no control connection,
// mints no token and keeps every updateConfig() call for afterwards (a token minted early would
// replace the one the phone already has). A config.json of an older version that still holds a
// secret keeps it until the store reports the secret persisted; it never gains one.
//
// The API key never leaves this computer: configAsJson() (the sync section) carries it as "",
// pageConfigJson() (what the pages get) only says whether one is set, and no log line holds it
// or the token. A sync reply may change the relay address and token, never the key or the
// folder the phone may start programs in.
//
// TSV_RELAY_URL, when set, replaces the relay address for this run's connections and pages; it
// is never saved or synced.
class TidewranglerManager : public QObject
{
    Q_OBJECT

public:
    enum class Source {
        Local, // the settings page, the folder picker
        Sync,  // the account: sign-in, sync replies
    };

    static constexpr const char *RelayUrlEnv = "TSV_RELAY_URL";
    static const QString ApiKeySecret;
    static const QString TokenSecret;
    static const QString HomeKey; // "tw:home"
    static constexpr const char *DefaultModel = "claude-opus-4-7";
    static constexpr qint64 MaxConfigBytes = 1024 * 1024;

    enum class Start {
        Now,   // the configuration, pages, relay and model list at once
        Later, // at start(): until then nothing is read, written or connected
    };

    // `secrets` may be null (tests of the pages): the bridge then works from memory at once.
    // `themeCss` gives the pages' theme variables; `websiteBase` is the product's web site, under
    // which the home page links the relay and the phone app (plain text without one).
    TidewranglerManager(SecretStore *secrets, std::function<QString()> themeCss,
                        const QUrl &websiteBase, QObject *parent = nullptr,
                        Start start = Start::Now);
    ~TidewranglerManager() override;

    // Reads the configuration (the secrets from the store), writes the pages, connects the
    // control relay and asks for the model list; once. Before it, the bridge counts as not loaded:
    // configuration updates wait for the load and the sync form is empty.
    void start();
    bool isStarted() const { return m_started; }

    // Configuration.
    void loadConfig();
    void saveConfig();
    QString configFilePath() const;
    bool isLoaded() const { return m_loaded; }
    bool isConfigured() const;
    // The sync form: four keys, "anthropicApiKey" always "".
    QString configAsJson() const;
    // What the pages get: the relay address in effect, the token, the root and
    // "anthropicApiKeySet".
    QString pageConfigJson() const;
    void updateConfig(const QString &json, Source source = Source::Local);
    QString relayUrl() const { return m_relayUrl; }
    QString effectiveRelayUrl() const;
    QString relayAuthToken() const { return m_relayAuthToken; }
    QString anthropicApiKey() const { return m_anthropicApiKey; }
    QString androidAllowedRoot() const { return m_androidAllowedRoot; }

    // Sessions.
    QString startSession(const QString &dir, const QString &model, const QString &effort,
                         bool skipPermissions, bool resume);
    void stopSession(const QString &channelId);
    void stopAllSessions();
    QString sessionName(const QString &channelId) const;
    void updateSessionName(const QString &channelId, const QString &name);
    QList<Tab> sessionsAsTabs() const;
    bool hasSessions() const { return !m_sessions.isEmpty(); }
    QStringList sessionIds() const { return m_sessions.keys(); }
    TwOrchestrator *orchestrator(const QString &channelId) const;
    // "sdk-" and the time in ms in base 36.
    static QString channelIdFor(qint64 msSinceEpoch);
    // "Opus", "Haiku" or "Sonnet".
    static QString modelFamily(const QString &model);

    // Null until start().
    TwModelCatalog *modelCatalog() const { return m_catalog; }

    // Control channel.
    void connectControlRelay();
    void disconnectControlRelay();
    TwRelayClient *controlRelay() const { return m_control; }
    bool pathUnderAllowedRoot(const QString &candidate, QString &resolved) const;
    // The reply's "entries": the folder's entries without hidden, dot and special ones, folders
    // first, by name ignoring case.
    static QJsonArray listEntries(const QString &folder);

    // Pages.
    static QString htmlDir();
    QString homePageUrl() const;
    QString sessionPageUrl(const QString &channelId) const;
    void generateHtmlPages();
    void regeneratePages() { generateHtmlPages(); }
    void ensureVendorAssets();
    void generateHomePage();
    void generateSessionPage();
    QString themeUpdateJs() const;
    QString sessionPageCss() const;
    QString sessionPageScript() const;
    // The scripts the window runs to hand the configuration to its pages.
    QString homeInjectionScript() const;
    QString sessionInjectionScript(const QString &channelId) const;
    // Where ensureVendorAssets() copies from (a resource folder).
    static QString vendorSourceDir();
    // Files ensureVendorAssets() copied in its last run.
    int lastVendorCopies() const { return m_lastVendorCopies; }

Q_SIGNALS:
    void sessionStarted(const QString &channelId);
    void sessionStopped(const QString &channelId, int exitCode);
    void sessionError(const QString &channelId, const QString &message);
    void sessionsChanged();
    void configChanged();
    // The secret store answered and the configuration is complete.
    void configLoaded();

private:
    void onControlMessage(const QJsonObject &message);
    void handleListDirectory(const QJsonObject &message);
    void handleRemoteStartSession(const QJsonObject &message);
    void handleListModels(const QJsonObject &message);
    void onSessionEnded(const QString &channelId, int exitCode);
    void onSessionError(const QString &channelId, const QString &message);
    QString launchSession(const QString &dir, const QString &model, const QString &effort,
                          bool skipPermissions, bool resume, bool keepOnlyIfStarted);
    void onSecretRead(const QString &key, bool found, const QString &value);
    void finishLoading();
    void applyConfig(const QJsonObject &object, Source source);
    void writeConfigFile();
    void storeSecret(const QString &key, const QString &value);
    QString mintToken() const;
    // Tells HeldSecrets the token and key in effect, so that no peer's text carries them on.
    void holdSecrets();

    SecretStore *m_secrets = nullptr;
    std::function<QString()> m_themeCss;
    QUrl m_websiteBase;

    QString m_relayUrl;
    QString m_relayAuthToken;
    QString m_anthropicApiKey;
    QString m_androidAllowedRoot;
    bool m_started = false;
    bool m_loaded = false;
    int m_pendingReads = 0;
    // Secrets found in config.json, as found there: kept in the file until the store has them.
    QMap<QString, QString> m_legacyInFile;
    QList<QPair<QString, Source>> m_queuedUpdates;

    QMap<QString, TwSessionInfo> m_sessions;
    TwModelCatalog *m_catalog = nullptr;
    TwRelayClient *m_control = nullptr;
    int m_lastVendorCopies = 0;
};
