#include "bridge/TidewranglerManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

#include <csignal>

#include "BridgeFixture.h"
#include "ClaudeTerminal.h"
#include "FakeRelay.h"
#include "FakeSecretService.h"
#include "PrivateBus.h"
#include "RelayPeer.h"
#include "bridge/TwOrchestrator.h"
#include "bridge/TwRelayClient.h"
#include "core/HeldSecrets.h"
#include "platform/SecretStore.h"

using TestKit::ClaudeTerminal;
using TestKit::FakeRelay;
using TestKit::RelayFrame;
using TestKit::RelayPeer;

namespace {

const QString PhoneToken = QStringLiteral("phone-token-7c1d");
const QString ApiKey = QStringLiteral("sk-ant-test-key-5521");

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool isUuid(const QString &text)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return uuid.match(text).hasMatch();
}

} // namespace

// The bridge manager against the real credential store (a Secret Service on a private bus), a
// real relay with a phone-like peer, and the stand-in Claude Code on real pseudo-terminals: the
// configuration file and its secrets, the merges of the settings page and the sync, sessions,
// and the control channel's requests.
class TestTidewranglerManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void coldStartIsEmptyAndWritesNothing();
    void urlWithoutTokenMintsOnceTheStoreAnswered();
    void updatesWaitForTheStore();
    void merge_data();
    void merge();
    void legacySecretsLeaveTheFileOnlyWhenPersisted_data();
    void legacySecretsLeaveTheFileOnlyWhenPersisted();
    void relayUrlFromTheEnvironment();
    void channelIds();
    void subtitles_data();
    void subtitles();
    void sessionsStartStopEndAndFail();
    void containment_data();
    void containment();
    void listing();
    void remoteStart_data();
    void remoteStart();
    void remoteStartThatCannotStartKeepsNothing();
    void modelsAndOtherTypes();

private:
    std::unique_ptr<TidewranglerManager> manager(bool waitForStore = true);
    void writeConfig(const QJsonObject &config);
    QJsonObject fileContent() const;
    QString storedSecret(const QString &key) const;
    // A manager configured on the relay with the allowed root, and a phone that authenticated.
    std::unique_ptr<TidewranglerManager> controlled(const QString &root);
    QJsonObject ask(const QJsonObject &request, const QString &replyType);

    std::unique_ptr<PrivateBus> m_bus;
    FakeSecretService m_service;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<ClaudeTerminal> m_claude;
    std::unique_ptr<TestKit::ScopedEnv> m_modelsApi;
    std::unique_ptr<TestKit::ScopedEnv> m_api;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<FakeRelay> m_relay;
    std::unique_ptr<RelayPeer> m_phone;
    QString m_root;
};

void TestTidewranglerManager::initTestCase()
{
    BridgeFixture::captureLog();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    QVERIFY(m_service.registerOn(m_bus->address(), QStringLiteral("fake-secrets")));
    m_home = std::make_unique<TestKit::TempHome>();
    m_claude = std::make_unique<ClaudeTerminal>(m_home->path());
    QVERIFY(m_claude->isValid());
    QCOMPARE(TwOrchConst::claudeCliSearchPaths().first(), m_claude->path());
    // Nothing leaves the machine: the models API and the product API are unreachable.
    m_modelsApi = std::make_unique<TestKit::ScopedEnv>("TSV_CLAUDE_API_BASE_URL",
                                                       QByteArray("http://127.0.0.1:1"));
    m_api = std::make_unique<TestKit::ScopedEnv>("TSV_API_BASE_URL", std::nullopt);
    qunsetenv(TidewranglerManager::RelayUrlEnv);
    m_root = m_home->filePath(QStringLiteral("projects"));
}

void TestTidewranglerManager::init()
{
    TwIntervals &intervals = TwIntervals::current();
    intervals = TwIntervals();
    intervals.reconnectInitialMs = 100;
    m_claude->setBehaviour({});
    QFile::setPermissions(m_claude->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(m_home->appDataDir() + QStringLiteral("/tidewrangler")).removeRecursively();
    m_secrets = std::make_unique<SecretStore>();
    m_secrets->setTimeout(3000);
    for (const QString &key : {TidewranglerManager::TokenSecret, TidewranglerManager::ApiKeySecret})
        m_secrets->remove(key);
    m_relay = std::make_unique<FakeRelay>();
    QVERIFY(m_relay->listen());
    BridgeFixture::clearLog();
}

void TestTidewranglerManager::cleanup()
{
    m_phone.reset();
    m_relay.reset();
    m_secrets.reset();
}

void TestTidewranglerManager::cleanupTestCase()
{
    QCOMPARE(BridgeFixture::leakedIn({PhoneToken, ApiKey}), QString());
    m_claude.reset();
    m_home.reset();
}

std::unique_ptr<TidewranglerManager> TestTidewranglerManager::manager(bool waitForStore)
{
    auto bridge = std::make_unique<TidewranglerManager>(
        m_secrets.get(), [] { return QStringLiteral(":root { --primary: #111; }"); }, QUrl());
    if (waitForStore && !QTest::qWaitFor([&] { return bridge->isLoaded(); }, 5000))
        qWarning("the secret store did not answer");
    return bridge;
}

void TestTidewranglerManager::writeConfig(const QJsonObject &config)
{
    QVERIFY(TestKit::writeFile(m_home->appDataDir() + QStringLiteral("/tidewrangler/config.json"),
                               QJsonDocument(config).toJson()));
}

QJsonObject TestTidewranglerManager::fileContent() const
{
    return QJsonDocument::fromJson(
               TestKit::readFile(m_home->appDataDir() + QStringLiteral("/tidewrangler/config.json")))
        .object();
}

QString TestTidewranglerManager::storedSecret(const QString &key) const
{
    QString value;
    bool done = false;
    SecretStore reader;
    reader.read(key, &reader, [&](bool found, const QString &v) {
        value = found ? v : QString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        qWarning("the store did not answer");
    return value;
}

void TestTidewranglerManager::coldStartIsEmptyAndWritesNothing()
{
    auto bridge = manager();
    QVERIFY(bridge->isLoaded());
    QCOMPARE(bridge->configAsJson(),
             QStringLiteral(R"({"androidAllowedRoot":"","anthropicApiKey":"","relayAuthToken":"",)"
                            R"("relayUrl":""})"));
    QVERIFY(!bridge->isConfigured());
    QVERIFY(!bridge->controlRelay());
    QVERIFY(!QFile::exists(bridge->configFilePath()));
    QVERIFY(bridge->startSession(m_home->path(), QString(), QString(), false, true).isEmpty());
    QVERIFY(!BridgeFixture::logWith("Cannot start session — not configured").isEmpty());
}

void TestTidewranglerManager::urlWithoutTokenMintsOnceTheStoreAnswered()
{
    writeConfig({{"relayUrl", m_relay->url().toString()}});
    auto bridge = manager(false);
    // Until the store answered: unconfigured, no token, no connection.
    QVERIFY(!bridge->isLoaded());
    QVERIFY(!bridge->isConfigured());
    QVERIFY(bridge->relayAuthToken().isEmpty());
    QVERIFY(!bridge->controlRelay());
    QSignalSpy loaded(bridge.get(), &TidewranglerManager::configLoaded);
    QVERIFY(loaded.wait(5000));

    QVERIFY(isUuid(bridge->relayAuthToken()));
    QVERIFY(bridge->isConfigured());
    QVERIFY(!BridgeFixture::logWith("Generated auth token on cold start").isEmpty());
    QVERIFY(bridge->controlRelay());
    QVERIFY(QTest::qWaitFor([&] { return m_relay->connections("bot").size() == 1; }, 5000));
    // The file holds the address and the root only, indented and private; the token is in the
    // store.
    const QByteArray raw = TestKit::readFile(bridge->configFilePath());
    QVERIFY(raw.contains("\n    \"relayUrl\""));
    QCOMPARE(QStringList(fileContent().keys()),
             (QStringList{"androidAllowedRoot", "relayUrl"}));
    QCOMPARE(TestKit::fileMode(bridge->configFilePath()), 0600);
    QTRY_COMPARE(storedSecret(TidewranglerManager::TokenSecret), bridge->relayAuthToken());
}

void TestTidewranglerManager::updatesWaitForTheStore()
{
    // The phone's token arrives with the sign-in before the store answered: it is kept, and no
    // token of our own replaces it.
    writeConfig({{"relayUrl", m_relay->url().toString()}});
    auto bridge = manager(false);
    QSignalSpy changed(bridge.get(), &TidewranglerManager::configChanged);
    bridge->updateConfig(compact({{"relayAuthToken", PhoneToken}}),
                         TidewranglerManager::Source::Sync);
    QVERIFY(bridge->relayAuthToken().isEmpty());
    QTRY_VERIFY(bridge->isLoaded());
    QCOMPARE(bridge->relayAuthToken(), PhoneToken);
    QCOMPARE(changed.count(), 1);
    QVERIFY(BridgeFixture::logWith("Generated").isEmpty());
}

void TestTidewranglerManager::merge_data()
{
    QTest::addColumn<QJsonObject>("before"); // written through updateConfig first
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("fromSync");
    QTest::addColumn<QJsonObject>("after"); // "relayAuthToken" "*" = a minted UUID
    QTest::addColumn<bool>("changed");

    const QJsonObject set{{"relayUrl", "wss://relay.example"},
                          {"relayAuthToken", "tok-1"},
                          {"anthropicApiKey", ApiKey},
                          {"androidAllowedRoot", "/srv/code"}};

    QTest::newRow("{} with a token") << set << "{}" << false << set << false;
    // A merge leaves a token even without an address.
    QTest::newRow("{} without a token mints")
        << QJsonObject() << "{}" << true << QJsonObject{{"relayAuthToken", "*"}} << true;
    QJsonObject alias = set;
    alias.insert("relayAuthToken", "alias-token");
    QTest::newRow("authToken") << set << R"({"relayAuthToken":"","authToken":"alias-token"})"
                               << true << alias << true;
    QJsonObject cleared = set;
    cleared.insert("androidAllowedRoot", "");
    QTest::newRow("empty root clears") << set << R"({"androidAllowedRoot":""})" << false << cleared
                                       << true;
    QTest::newRow("absent root stays") << set << R"({"relayUrl":"wss://relay.example"})" << false
                                       << set << false;
    QJsonObject newUrl = set;
    newUrl.insert("relayUrl", "wss://other.example");
    newUrl.insert("relayAuthToken", "tok-2");
    QTest::newRow("sync: address and token merge, key and root do not")
        << set
        << R"({"relayUrl":"wss://other.example","relayAuthToken":"tok-2","anthropicApiKey":"",)"
           R"("androidAllowedRoot":"/"})"
        << true << newUrl << true;
    QTest::newRow("not an object") << set << R"(["relayUrl"])" << false << set << false;
    QJsonObject noKey = set;
    noKey.insert("anthropicApiKey", "");
    QTest::newRow("page empties the key") << set << R"({"anthropicApiKey":""})" << false << noKey
                                          << true;
}

void TestTidewranglerManager::merge()
{
    QFETCH(QJsonObject, before);
    QFETCH(QString, json);
    QFETCH(bool, fromSync);
    QFETCH(QJsonObject, after);
    QFETCH(bool, changed);

    auto bridge = manager();
    if (!before.isEmpty())
        bridge->updateConfig(compact(before));
    QSignalSpy spy(bridge.get(), &TidewranglerManager::configChanged);
    bridge->updateConfig(json, fromSync ? TidewranglerManager::Source::Sync
                                        : TidewranglerManager::Source::Local);
    const QJsonObject got = object(bridge->configAsJson().toUtf8());
    QCOMPARE(got.value("anthropicApiKey").toString(), QString()); // never in the sync form
    QCOMPARE(got.value("relayUrl").toString(), after.value("relayUrl").toString());
    QCOMPARE(got.value("androidAllowedRoot").toString(),
             after.value("androidAllowedRoot").toString());
    if (after.value("relayAuthToken") == QJsonValue("*"))
        QVERIFY(isUuid(got.value("relayAuthToken").toString()));
    else
        QCOMPARE(got.value("relayAuthToken").toString(), after.value("relayAuthToken").toString());
    QCOMPARE(bridge->anthropicApiKey(), after.value("anthropicApiKey").toString());
    QCOMPARE(spy.count(), changed ? 1 : 0);
    // A peer's text never carries on the token or the key in effect.
    for (const QString &secret : {bridge->relayAuthToken(), bridge->anthropicApiKey()}) {
        if (!secret.isEmpty())
            QCOMPARE(HeldSecrets::scrubbed("x " + secret), QStringLiteral("x [redacted]"));
    }
}

void TestTidewranglerManager::legacySecretsLeaveTheFileOnlyWhenPersisted_data()
{
    QTest::addColumn<bool>("storeAvailable");
    QTest::newRow("platform store") << true;
    QTest::newRow("memory only") << false;
}

void TestTidewranglerManager::legacySecretsLeaveTheFileOnlyWhenPersisted()
{
    QFETCH(bool, storeAvailable);
    writeConfig({{"relayUrl", m_relay->url().toString()},
                 {"relayAuthToken", PhoneToken},
                 {"anthropicApiKey", ApiKey},
                 {"androidAllowedRoot", 42}});
    if (!storeAvailable) {
        QVERIFY(m_service.releaseName());
        m_secrets = std::make_unique<SecretStore>();
        m_secrets->setTimeout(1000);
    }
    auto bridge = manager();
    QCOMPARE(bridge->relayAuthToken(), PhoneToken);
    QCOMPARE(bridge->anthropicApiKey(), ApiKey);
    QCOMPARE(bridge->androidAllowedRoot(), QString()); // not a string
    // A change saves; the file then gains nothing and loses the secrets only once stored.
    bridge->updateConfig(compact({{"anthropicApiKey", "sk-ant-changed"}}));
    if (storeAvailable) {
        QTRY_VERIFY(!fileContent().contains("relayAuthToken"));
        QTRY_VERIFY(!fileContent().contains("anthropicApiKey"));
        QCOMPARE(storedSecret(TidewranglerManager::TokenSecret), PhoneToken);
        QCOMPARE(storedSecret(TidewranglerManager::ApiKeySecret), QStringLiteral("sk-ant-changed"));
    } else {
        QTest::qWait(300);
        QCOMPARE(fileContent().value("relayAuthToken").toString(), PhoneToken);
        QCOMPARE(fileContent().value("anthropicApiKey").toString(), ApiKey);
        QVERIFY(m_service.claimName());
    }
    QVERIFY(!TestKit::readFile(bridge->configFilePath()).contains("sk-ant-changed"));
}

void TestTidewranglerManager::relayUrlFromTheEnvironment()
{
    TestKit::ScopedEnv relay(TidewranglerManager::RelayUrlEnv, m_relay->url().toString().toUtf8());
    auto bridge = manager();
    bridge->updateConfig(compact({{"relayUrl", "wss://saved.example"}}));
    QVERIFY(bridge->isConfigured());
    QCOMPARE(bridge->effectiveRelayUrl(), m_relay->url().toString());
    QCOMPARE(object(bridge->configAsJson().toUtf8()).value("relayUrl").toString(),
             QStringLiteral("wss://saved.example"));
    QCOMPARE(object(bridge->pageConfigJson().toUtf8()).value("relayUrl").toString(),
             m_relay->url().toString());
    QCOMPARE(fileContent().value("relayUrl").toString(), QStringLiteral("wss://saved.example"));
    QVERIFY(QTest::qWaitFor([&] { return m_relay->connections("bot").size() == 1; }, 5000));
}

void TestTidewranglerManager::channelIds()
{
    QCOMPARE(TidewranglerManager::channelIdFor(
                 QDateTime(QDate(2025, 12, 13), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()),
             QStringLiteral("sdk-mj3j4lc0"));
    // Eight digits from mid-1972 to 2059: the string order is the order of starting.
    QCOMPARE(TidewranglerManager::channelIdFor(
                 QDateTime(QDate(1973, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch())
                 .size(),
             12);

    writeConfig({{"relayUrl", m_relay->url().toString()}});
    auto bridge = manager();
    const QString folder = m_home->filePath(QStringLiteral("same"));
    QVERIFY(QDir().mkpath(folder));
    QStringList ids;
    for (int i = 0; i < 3; ++i)
        ids << bridge->startSession(folder, QString(), QString(), false, false);
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 3);
    QStringList sorted = ids;
    sorted.sort();
    QCOMPARE(sorted, ids);
    for (const Tab &tab : bridge->sessionsAsTabs())
        QCOMPARE(tab.title, QStringLiteral("same"));
    bridge->stopAllSessions();
    QVERIFY(!bridge->hasSessions());
}

void TestTidewranglerManager::subtitles_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("family");
    QTest::newRow("opus") << "claude-opus-4-7"
                          << "Opus";
    QTest::newRow("haiku") << "claude-haiku-4-5"
                           << "Haiku";
    QTest::newRow("sonnet") << "claude-sonnet-4-5"
                            << "Sonnet";
    QTest::newRow("empty") << ""
                           << "Sonnet";
    QTest::newRow("capitals") << "OPUS"
                              << "Sonnet";
}

void TestTidewranglerManager::subtitles()
{
    QFETCH(QString, model);
    QFETCH(QString, family);
    QCOMPARE(TidewranglerManager::modelFamily(model), family);
}

void TestTidewranglerManager::sessionsStartStopEndAndFail()
{
    writeConfig({{"relayUrl", m_relay->url().toString()}});
    auto bridge = manager();
    QSignalSpy started(bridge.get(), &TidewranglerManager::sessionStarted);
    QSignalSpy stopped(bridge.get(), &TidewranglerManager::sessionStopped);
    QSignalSpy errors(bridge.get(), &TidewranglerManager::sessionError);
    QSignalSpy changed(bridge.get(), &TidewranglerManager::sessionsChanged);
    const QString folder = m_home->filePath(QStringLiteral("work/alpha"));
    QVERIFY(QDir().mkpath(folder));

    // Stopped by the user: no sessionStopped, no child left.
    const int runs = int(m_claude->runs().size());
    const QString first = bridge->startSession(folder, "claude-haiku-4-5", "", false, true);
    QVERIFY(first.startsWith("sdk-"));
    QCOMPARE(started.count(), 1);
    QCOMPARE(bridge->sessionsAsTabs().first().subtitle, QStringLiteral("Haiku"));
    QCOMPARE(bridge->sessionName(first), QStringLiteral("alpha"));
    QVERIFY(m_claude->waitForRuns(runs + 1));
    const qint64 pid = m_claude->runs().last().pid;
    bridge->updateSessionName(first, QStringLiteral("Renamed"));
    QCOMPARE(bridge->sessionName(first), QStringLiteral("Renamed"));
    bridge->updateSessionName(QStringLiteral("sdk-unknown"), QStringLiteral("x"));
    QCOMPARE(bridge->sessionName(QStringLiteral("sdk-unknown")), QStringLiteral("sdk-unknown"));
    const int changes = changed.count();
    bridge->stopSession(QStringLiteral("sdk-unknown"));
    QCOMPARE(changed.count(), changes);
    bridge->stopSession(first);
    QVERIFY(!bridge->hasSessions());
    QCOMPARE(stopped.count(), 0);
    QVERIFY(::kill(pid_t(pid), 0) != 0);

    // Ended by itself (too soon to restart): sessionStopped with the code, record and
    // orchestrator gone.
    ClaudeTerminal::Behaviour quick;
    quick.exitAfterMs = 100;
    quick.exitCode = 3;
    m_claude->setBehaviour(quick);
    const QString second = bridge->startSession(folder, QString(), QString(), false, false);
    QPointer<TwOrchestrator> orchestrator = bridge->orchestrator(second);
    QVERIFY(orchestrator);
    QVERIFY(stopped.wait(5000));
    QCOMPARE(stopped.first().at(0).toString(), second);
    QCOMPARE(stopped.first().at(1).toInt(), 3);
    QVERIFY(!bridge->hasSessions());
    QTRY_VERIFY(!orchestrator);

    // The program cannot start: the error is reported and the tab stays.
    QFile::setPermissions(m_claude->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString third = bridge->startSession(folder, QString(), QString(), false, false);
    QVERIFY(!third.isEmpty());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toString(), third);
    QCOMPARE(bridge->sessionIds(), QStringList{third});
    bridge->stopAllSessions();
}

void TestTidewranglerManager::containment_data()
{
    QTest::addColumn<QString>("candidate"); // relative to the home folder; absolute when "/"
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QString>("resolved"); // relative to the home folder; empty = unchanged

    QTest::newRow("the root") << "projects" << true << "projects";
    QTest::newRow("below") << "projects/Beta" << true << "projects/Beta";
    QTest::newRow("dot-dot back inside") << "projects/Beta/../alpha" << true << "projects/alpha";
    QTest::newRow("sibling with the root's name") << "projects-old" << false << "projects-old";
    QTest::newRow("link leading out") << "projects/out" << false << "elsewhere";
    QTest::newRow("missing") << "projects/missing" << false << "";
    QTest::newRow("file system root") << "/" << false << "/";
}

void TestTidewranglerManager::containment()
{
    QFETCH(QString, candidate);
    QFETCH(bool, inside);
    QFETCH(QString, resolved);
    const QString home = QFileInfo(m_home->path()).canonicalFilePath();
    for (const char *dir : {"projects/alpha", "projects/Beta", "projects-old", "elsewhere"})
        QVERIFY(QDir().mkpath(home + "/" + dir));
    QFile::link(home + "/elsewhere", home + "/projects/out");

    auto bridge = manager();
    bridge->updateConfig(compact({{"androidAllowedRoot", QString(home + "/projects")}}));
    const QString path = candidate.startsWith('/') ? candidate : home + "/" + candidate;
    QString got = QStringLiteral("unchanged");
    QCOMPARE(bridge->pathUnderAllowedRoot(path, got), inside);
    if (resolved.isEmpty())
        QCOMPARE(got, QStringLiteral("unchanged"));
    else
        QCOMPARE(got, resolved.startsWith('/') ? resolved : home + "/" + resolved);
}

std::unique_ptr<TidewranglerManager> TestTidewranglerManager::controlled(const QString &root)
{
    writeConfig({{"relayUrl", m_relay->url().toString()}, {"androidAllowedRoot", root}});
    auto bridge = manager();
    bridge->updateConfig(compact({{"relayAuthToken", PhoneToken}}));
    if (!QTest::qWaitFor([&] { return m_relay->connections("bot").size() == 1; }, 5000))
        qWarning("the control connection did not authenticate");
    m_phone = std::make_unique<RelayPeer>();
    if (!m_phone->connectAndAuthenticate(m_relay->url(), PhoneToken))
        qWarning("the phone did not authenticate");
    return bridge;
}

QJsonObject TestTidewranglerManager::ask(const QJsonObject &request, const QString &replyType)
{
    const int before = int(m_phone->messages(replyType).size());
    m_phone->send(request);
    if (!m_phone->waitForMessages(replyType, before + 1))
        return {};
    return m_phone->messages(replyType).at(before);
}

void TestTidewranglerManager::listing()
{
    const QString home = QFileInfo(m_home->path()).canonicalFilePath();
    const QString root = home + "/listing";
    for (const char *dir : {"zeta", "Alpha", "beta/inner", ".hidden", "link-target"})
        QVERIFY(QDir().mkpath(root + "/" + QLatin1String(dir)));
    QVERIFY(TestKit::writeFile(root + "/b.txt", "x"));
    QVERIFY(TestKit::writeFile(root + "/A.md", "x"));
    QVERIFY(TestKit::writeFile(root + "/.env", "x"));
    QVERIFY(QFile::link(root + "/link-target", root + "/dirlink"));
    QVERIFY(QFile::link(root + "/gone", root + "/broken"));
    auto bridge = controlled(root);

    QJsonObject reply = ask(object(R"({"type":"list_directory","requestId":"r1"})"),
                            "directory_listing");
    QCOMPARE(reply.value("requestId").toString(), QStringLiteral("r1"));
    QCOMPARE(reply.value("allowedRoot").toString(), root);
    QCOMPARE(reply.value("path").toString(), root);
    QVERIFY(!reply.contains("parent"));
    QVERIFY(!reply.contains("error"));
    QVERIFY(reply.value("timestamp").isDouble());
    QStringList names;
    for (const QJsonValue &entry : reply.value("entries").toArray())
        names << entry["name"].toString() + (entry["isDir"].toBool() ? "/" : "");
    QCOMPARE(names, (QStringList{"Alpha/", "beta/", "dirlink/", "link-target/", "zeta/", "A.md",
                                 "b.txt"}));

    reply = ask({{"type", "list_directory"}, {"path", QString(root + "/beta")}}, "directory_listing");
    QCOMPARE(reply.value("parent").toString(), root);
    QCOMPARE(reply.value("requestId").toString(), QString());
    reply = ask({{"type", "list_directory"}, {"path", QString(root + "/beta/inner")}}, "directory_listing");
    QCOMPARE(reply.value("parent").toString(), root + "/beta");

    const auto error = [&](const QString &path) {
        const QJsonObject r = ask({{"type", "list_directory"}, {"path", path}}, "directory_listing");
        if (!r.value("entries").toArray().isEmpty() || r.contains("parent"))
            return QStringLiteral("entries or parent on an error");
        return QString(r.value("error").toString() + " | " + r.value("path").toString());
    };
    QCOMPARE(error("/"), QStringLiteral("Path is outside the Android-allowed root. | /"));
    QCOMPARE(error(root + "-x"),
             "Path is outside the Android-allowed root. | " + root + "-x");
    QCOMPARE(error(root + "/b.txt"), "Directory does not exist. | " + root + "/b.txt");

    // The change reconnects the control connection.
    const int accepted = m_relay->acceptedConnections();
    bridge->updateConfig(compact({{"androidAllowedRoot", ""}}));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_relay->acceptedConnections() > accepted &&
                   m_relay->connections("bot").size() == 1;
        },
        5000));
    QCOMPARE(error(root),
             QStringLiteral("Remote-start root is not configured in Tessaravine settings. | "));
}

void TestTidewranglerManager::remoteStart_data()
{
    QTest::addColumn<QString>("projectDir"); // relative to the root; "/" and "" as they are
    QTest::addColumn<QString>("error");

    QTest::newRow("missing") << ""
                             << "projectDir is required.";
    QTest::newRow("outside") << "/"
                             << "projectDir is outside the Android-allowed root.";
    QTest::newRow("sibling") << "../remote-x"
                             << "projectDir is outside the Android-allowed root.";
    QTest::newRow("a file") << "notes.txt"
                            << "projectDir is not a directory.";
    QTest::newRow("a folder") << "app"
                              << "";
}

void TestTidewranglerManager::remoteStart()
{
    QFETCH(QString, projectDir);
    QFETCH(QString, error);
    const QString home = QFileInfo(m_home->path()).canonicalFilePath();
    const QString root = home + "/remote";
    QVERIFY(QDir().mkpath(root + "/app"));
    QVERIFY(QDir().mkpath(home + "/remote-x"));
    QVERIFY(TestKit::writeFile(root + "/notes.txt", "x"));
    auto bridge = controlled(root);
    QSignalSpy started(bridge.get(), &TidewranglerManager::sessionStarted);

    QJsonObject request{{"type", "remote_start_session"}, {"requestId", "s1"},
                        {"model", "claude-sonnet-4-5"}};
    if (!projectDir.isEmpty())
        request.insert("projectDir", projectDir.startsWith('/') ? projectDir
                                                                : QString(root + "/" + projectDir));
    const int runs = int(m_claude->runs().size());
    const QJsonObject reply = ask(request, "remote_session_started");
    QCOMPARE(reply.value("requestId").toString(), QStringLiteral("s1"));
    QCOMPARE(reply.value("error").toString(), error);
    if (error.isEmpty()) {
        const QString id = reply.value("channelId").toString();
        QCOMPARE(bridge->sessionIds(), QStringList{id});
        QCOMPARE(started.count(), 1);
        QVERIFY(m_claude->waitForRuns(runs + 1));
        const ClaudeTerminal::Run run = m_claude->runs().last();
        QCOMPARE(run.cwd, root + "/app");
        // Never a resumed conversation, never without permission prompts unless asked.
        QVERIFY(!run.argv.contains("--resume"));
        QVERIFY(!run.argv.contains("--dangerously-skip-permissions"));
        QVERIFY(run.argv.contains("claude-sonnet-4-5"));
    } else {
        QVERIFY(!reply.contains("channelId"));
        QVERIFY(!bridge->hasSessions());
    }
    bridge->stopAllSessions();
}

void TestTidewranglerManager::remoteStartThatCannotStartKeepsNothing()
{
    const QString home = QFileInfo(m_home->path()).canonicalFilePath();
    const QString root = home + "/remote2";
    QVERIFY(QDir().mkpath(root + "/app"));
    auto bridge = controlled(root);
    QSignalSpy started(bridge.get(), &TidewranglerManager::sessionStarted);
    QSignalSpy errors(bridge.get(), &TidewranglerManager::sessionError);
    const QString failed = QStringLiteral("Failed to start session — desktop logs have details.");

    // An option where the model or effort goes.
    for (const char *field : {"model", "effort"}) {
        QJsonObject request{{"type", "remote_start_session"}, {"projectDir", QString(root + "/app")}};
        request.insert(QLatin1String(field), "--dangerously-skip-permissions");
        QCOMPARE(ask(request, "remote_session_started").value("error").toString(), failed);
    }
    // The program is missing.
    QFile::setPermissions(m_claude->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QJsonObject reply =
        ask({{"type", "remote_start_session"}, {"projectDir", QString(root + "/app")}},
            "remote_session_started");
    QCOMPARE(reply.value("error").toString(), failed);
    QVERIFY(!bridge->hasSessions());
    QCOMPARE(started.count(), 0);
    QCOMPARE(errors.count(), 0);
}

void TestTidewranglerManager::modelsAndOtherTypes()
{
    auto bridge = controlled(QString());
    const QJsonObject reply =
        ask(object(R"({"type":"list_models","requestId":7})"), "model_manifest");
    QCOMPARE(reply.value("requestId").toString(), QString()); // not a string
    QCOMPARE(reply.value("defaultModel").toString(), QStringLiteral("claude-opus-4-7"));
    const QJsonArray models = reply.value("models").toArray();
    QVERIFY(!models.isEmpty());
    QCOMPARE(QStringList(models.first().toObject().keys()),
             (QStringList{"effortLevels", "id", "label"}));
    // Nothing answers anything else; the remote start without a root gets its text.
    m_phone->clear();
    m_phone->send(object(R"({"type":"ping","pingId":"1"})"));
    m_phone->send(object(R"({"type":"term_input","channel":"sdk-x","data":"eA=="})"));
    QCOMPARE(ask(object(R"({"type":"remote_start_session","projectDir":"/tmp"})"),
                 "remote_session_started")
                 .value("error")
                 .toString(),
             QStringLiteral("Remote-start root is not configured in Tessaravine settings."));
    for (const RelayFrame &frame : m_relay->frames()) {
        if (frame.clientType == QLatin1String("bot"))
            QVERIFY2(frame.type() == "auth" || frame.type() == "model_manifest" ||
                         frame.type() == "remote_session_started",
                     qPrintable(frame.type()));
    }
}

TSV_TEST_GUILESS_MAIN(TestTidewranglerManager)
#include "tst_tidewranglermanager.moc"
