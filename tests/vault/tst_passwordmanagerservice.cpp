#include "vault/PasswordManagerService.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

#include "FakeSecretService.h"
#include "PrivateBus.h"
#include "TestKit.h"
#include "core/NavLog.h"
#include "platform/SecretStore.h"

Q_DECLARE_METATYPE(TestKit::StandInReply)

using TestKit::StandIn;
using TestKit::StandInReply;
using TestKit::StandInStep;

namespace {

const QByteArray Token60 = QByteArray(60, 'k');

StandInReply answer(const QByteArray &out, int exitCode = 0, const QByteArray &err = {})
{
    StandInReply reply;
    reply.stdoutData = out;
    reply.stderrData = err;
    reply.exitCode = exitCode;
    return reply;
}

StandInReply dialogue(const QList<StandInStep> &steps, int exitCode = 0)
{
    StandInReply reply;
    reply.dialogue = steps;
    reply.exitCode = exitCode;
    return reply;
}

// Every file of the home folder but the stand-ins' own records.
bool homeHolds(const QString &home, const QByteArray &secret)
{
    QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(home + "/bin/") && TestKit::readFile(path).contains(secret))
            return true;
    }
    return false;
}

} // namespace

class TestPasswordManagerService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registrableDomain_data();
    void registrableDomain();
    void pageMatching_data();
    void pageMatching();
    void parseListing_data();
    void parseListing();
    void parseDetails_data();
    void parseDetails();

    void environments();
    void statusAnswers_data();
    void statusAnswers();
    void unconfiguredRunsNothing();
    void settingsFileIsOwnerOnly_data();
    void settingsFileIsOwnerOnly();
    void hangingStatusIsKilled();
    void endAllRunsStopsEveryTool();
    void listingFallsBackToSavedVault();
    void detailsRefuseOptionIds();

    void lastPassLogin_data();
    void lastPassLogin();
    void lastPassLoginKilledAtLimit();
    void cancelledLoginTimerSparesNewLogin();
    void bitwardenLogin_data();
    void bitwardenLogin();
    void bitwardenTwoStep();
    void sessionKeyMovesToSecureStore();
    void blockingLogins();
    void bitwardenDeviceVerification();

private:
    std::unique_ptr<PasswordManagerService> makeService();
    void configure(bool lastPass, bool bitwarden);
    QString binDir() const { return m_home->filePath(QStringLiteral("bin")); }

    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<FakeSecretService> m_secrets;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    std::unique_ptr<StandIn> m_lpass;
    std::unique_ptr<StandIn> m_bw;
    std::unique_ptr<SecretStore> m_store;
};

void TestPasswordManagerService::initTestCase()
{
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    m_secrets = std::make_unique<FakeSecretService>();
    QVERIFY(m_secrets->registerOn(m_bus->address(), QStringLiteral("fake-secrets")));
    m_home = std::make_unique<TestKit::TempHome>();
    m_path = std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH"));
    StandIn::prependToPath(binDir());
}

void TestPasswordManagerService::init()
{
    QSettings().clear();
    m_lpass = std::make_unique<StandIn>(binDir(), QStringLiteral("lpass"));
    m_bw = std::make_unique<StandIn>(binDir(), QStringLiteral("bw"));
    QVERIFY(m_lpass->isValid() && m_bw->isValid());
    m_lpass->clearCalls();
    m_bw->clearCalls();
    m_store = std::make_unique<SecretStore>();
}

void TestPasswordManagerService::cleanup()
{
    m_store.reset();
    m_lpass.reset();
    m_bw.reset();
}

std::unique_ptr<PasswordManagerService> TestPasswordManagerService::makeService()
{
    auto service = std::make_unique<PasswordManagerService>(m_store.get());
    if (!QTest::qWaitFor([&] { return service->isSessionKeyLoaded(); }, 10000))
        qWarning("session key never read");
    return service;
}

void TestPasswordManagerService::configure(bool lastPass, bool bitwarden)
{
    QSettings settings;
    settings.setValue(QStringLiteral("lastPassConfigured"), lastPass);
    settings.setValue(QStringLiteral("bitwardenConfigured"), bitwarden);
    settings.sync();
}

void TestPasswordManagerService::registrableDomain_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks, case, dot") << " WWW.Example.CO.UK. "
                                       << "example.co.uk";
    QTest::newRow("two labels") << "example.com"
                                << "example.com";
    QTest::newRow("sub-domains") << "a.b.example.com"
                                 << "example.com";
    QTest::newRow("suffix itself") << "co.uk"
                                   << "co.uk";
    QTest::newRow("australia") << "shop.example.com.au"
                               << "example.com.au";
    QTest::newRow("one label") << "localhost"
                               << "localhost";
    QTest::newRow("empty label") << "example..com"
                                 << "example.com";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ipv4 whole") << "10.0.1.5"
                                << "10.0.1.5";
    QTest::newRow("ipv6 whole") << "[::1]"
                                << "[::1]";
    QTest::newRow("private suffix") << "alice.github.io"
                                    << "alice.github.io";
    QTest::newRow("other private") << "mallory.github.io"
                                   << "mallory.github.io";
    QTest::newRow("table suffix") << "x.shop.firm.in"
                                  << "shop.firm.in";
}

void TestPasswordManagerService::registrableDomain()
{
    QFETCH(QString, host);
    QFETCH(QString, expected);
    QCOMPARE(PasswordManagerService::registrableDomain(host), expected);
}

void TestPasswordManagerService::pageMatching_data()
{
    QTest::addColumn<QString>("pageUrl");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("exact");
    QTest::addColumn<int>("listings");
    QTest::newRow("same site") << "https://mail.example.com/inbox" << QStringList{"1", "3"}
                               << QStringList{"1"} << 1;
    QTest::newRow("short label") << "https://ab.io/" << QStringList{} << QStringList{} << 1;
    QTest::newRow("no scheme") << "example.com" << QStringList{} << QStringList{} << 0;
    QTest::newRow("other github user")
        << "https://mallory.github.io/login" << QStringList{} << QStringList{} << 1;
    QTest::newRow("own github page")
        << "https://alice.github.io/login" << QStringList{"4"} << QStringList{"4"} << 1;
}

void TestPasswordManagerService::pageMatching()
{
    QFETCH(QString, pageUrl);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, exact);
    QFETCH(int, listings);

    m_lpass->addRule({"status"}, answer("Logged in as a@example.com.\n"));
    m_lpass->addRule({"ls"}, answer("1\thttps://login.example.com/\tMail\tme@example.com\n"
                                    "2\texample.org\tExample org\tme\n"
                                    "3\t\tExample (work)\twork\n"
                                    "4\talice.github.io/app\tGitHub pages\talice\n"
                                    "5\t\tab tools\tx\n"));
    configure(true, false);
    auto service = makeService();
    QSignalSpy changed(service.get(), &PasswordManagerService::lastPassStatusChanged);
    service->checkStatus();
    QVERIFY(changed.wait());
    m_lpass->clearCalls();

    const QList<LastPassMatch> matches = service->fetchLastPassEntries(pageUrl, false);
    QStringList gotIds, gotExact;
    for (const LastPassMatch &m : matches) {
        gotIds << m.id;
        if (m.exact)
            gotExact << m.id;
    }
    QCOMPARE(gotIds, ids);
    QCOMPARE(gotExact, exact);
    QCOMPARE(m_lpass->calls().size(), listings);
    if (listings) {
        QCOMPARE(m_lpass->calls().first().args,
                 QStringList({"ls", "--format=%ai\t%al\t%an\t%au", "--sync=no", "--color=never"}));
    }
}

void TestPasswordManagerService::parseListing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // id|url|name|username
    QTest::newRow("four fields") << "1\thttps://a.com\tA\tu\n"
                                 << QStringList{"1|https://a.com|A|u"};
    QTest::newRow("three fields") << "2\tb.com\tB\n" << QStringList{"2|b.com|B|"};
    QTest::newRow("two fields skipped") << "3\tc.com\n" << QStringList{};
    QTest::newRow("blank id skipped") << "  \td.com\tD\tu\n" << QStringList{};
    QTest::newRow("tab in user name") << "4\te.com\tE\tfirst\tsecond\n"
                                      << QStringList{"4|e.com|E|first\tsecond"};
    QTest::newRow("order and blanks") << "\n 5 \t f.com \t F \t u \n\n6\t\tG\t\n"
                                      << QStringList{"5|f.com|F|u", "6||G|"};
}

void TestPasswordManagerService::parseListing()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const LastPassEntry &e : parseLastPassListing(text))
        got << QStringList{e.id, e.url, e.name, e.username}.join('|');
    QCOMPARE(got, expected);

    if (!got.isEmpty()) {
        QVERIFY(filterLastPassEntries(parseLastPassListing(text), "  ").isEmpty());
    }
}

void TestPasswordManagerService::parseDetails_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("summary"); // id|name|group|username|password|url|note|modified
    QTest::addColumn<QString>("keys");
    QTest::newRow("full")
        << QByteArray(R"([{"id":"7","name":"N","group":"G","username":"u","password":"p",)"
                      R"("url":"https://x","note":"n","last_modified_gmt":"1700000000"}])")
        << true << "7|N|G|u|p|https://x|n|1700000000"
        << "group,id,last_modified_gmt,name,note,password,url,username";
    QTest::newRow("first of two") << QByteArray(R"([{"id":"1","name":"A"},{"id":"2"}])") << true
                                  << "1|A||||||"
                                  << "id,name";
    QTest::newRow("not strings") << QByteArray(R"([{"id":"1","password":5,"note":null}])") << true
                                 << "1|||||||"
                                 << "id,note,password";
    QTest::newRow("no id") << QByteArray(R"([{"name":"A"}])") << false << "|||||||"
                           << "name";
    QTest::newRow("not json") << QByteArray("Error: no such entry") << false << "|||||||"
                              << "";
    QTest::newRow("not an object") << QByteArray("[1]") << false << "|||||||"
                                   << "";
}

void TestPasswordManagerService::parseDetails()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, summary);
    QFETCH(QString, keys);
    QStringList gotKeys;
    const LastPassEntryDetails d = parseLastPassEntryDetails(json, &gotKeys);
    QCOMPARE(d.ok, ok);
    QCOMPARE(QStringList(
                 {d.id, d.name, d.group, d.username, d.password, d.url, d.note, d.lastModifiedGmt})
                 .join('|'),
             summary);
    QCOMPARE(gotKeys.join(','), keys);
}

void TestPasswordManagerService::environments()
{
    TestKit::ScopedEnv inherited("BW_SESSION", QByteArray("from-outside"));
    m_bw->addRule({"lock"}, answer({}));
    auto service = makeService();
    const QProcessEnvironment lp = service->lastPassEnvironment();
    QCOMPARE(lp.value("LPASS_DISABLE_PINENTRY"), QString("1"));
    QCOMPARE(lp.value("LPASS_AGENT_TIMEOUT"), QString("0"));
    // No tool folder or certificate file is installed next to the test.
    QVERIFY(!lp.contains("LD_LIBRARY_PATH") ||
            lp.value("LD_LIBRARY_PATH") == qgetenv("LD_LIBRARY_PATH"));
    QVERIFY(!lp.contains("SSL_CERT_FILE") || lp.value("SSL_CERT_FILE") == qgetenv("SSL_CERT_FILE"));
    QVERIFY(!service->bitwardenEnvironment().contains("BW_SESSION"));

    service->setBitwardenSessionKey(QString::fromLatin1(Token60));
    QCOMPARE(service->bitwardenEnvironment().value("BW_SESSION"), QString::fromLatin1(Token60));
    QSignalSpy changed(service.get(), &PasswordManagerService::bitwardenStatusChanged);
    service->disconnectBitwarden();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_bw->calls().size(), 1);
    QCOMPARE(m_bw->calls().first().env.value("BW_SESSION"), QString::fromLatin1(Token60));
    QVERIFY(!service->bitwardenEnvironment().contains("BW_SESSION"));
}

void TestPasswordManagerService::statusAnswers_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("before"); // flag before the answer (set by a first answer)
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("after");
    QTest::addColumn<int>("signalCount"); // status signals for the answer under test

    QTest::newRow("lpass logged in")
        << "lpass" << false << QByteArray("Logged in as a@b.c.\n") << 0 << true << 1;
    QTest::newRow("lpass real not logged in")
        << "lpass" << true << QByteArray("Not logged in.\n") << 1 << false << 1;
    QTest::newRow("lpass other failure keeps")
        << "lpass" << true << QByteArray("Error: could not connect\n") << 1 << true << 0;
    QTest::newRow("lpass again no change")
        << "lpass" << true << QByteArray("Logged in as a@b.c.\n") << 0 << true << 0;
    QTest::newRow("bw real unauthenticated")
        << "bw" << false
        << QByteArray(
               R"({"serverUrl":"https://127.0.0.1:9","lastSync":null,"status":"unauthenticated"})")
        << 0 << false << 0;
    QTest::newRow("bw unlocked") << "bw" << false << QByteArray(R"({"status":"unlocked"})") << 0
                                 << true << 1;
    QTest::newRow("bw locked clears")
        << "bw" << true << QByteArray(R"({"status":"locked"})") << 0 << false << 1;
    QTest::newRow("bw unlocked twice")
        << "bw" << true << QByteArray(R"({"status":"unlocked"})") << 1 << true << 0;
    QTest::newRow("bw garbage clears")
        << "bw" << true << QByteArray("\x01garbage") << 0 << false << 1;
}

void TestPasswordManagerService::statusAnswers()
{
    QFETCH(QString, tool);
    QFETCH(bool, before);
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);
    QFETCH(bool, after);
    QFETCH(int, signalCount);

    const bool lastPass = tool == "lpass";
    StandIn *standIn = lastPass ? m_lpass.get() : m_bw.get();
    configure(lastPass, !lastPass);
    auto service = makeService();
    const auto flag = [&] {
        return lastPass ? service->isLastPassLoggedIn() : service->isBitwardenUnlocked();
    };
    QSignalSpy spy(service.get(), lastPass ? &PasswordManagerService::lastPassStatusChanged
                                           : &PasswordManagerService::bitwardenStatusChanged);
    if (before) {
        standIn->setDefaultReply(
            answer(lastPass ? QByteArray("Logged in.\n") : QByteArray(R"({"status":"unlocked"})")));
        service->checkStatus();
        QVERIFY(spy.wait());
        spy.clear();
        standIn->clearCalls();
    }
    standIn->setDefaultReply(answer(out, exitCode));
    QSignalSpy complete(service.get(), &PasswordManagerService::statusCheckComplete);
    service->checkStatus();
    QCOMPARE(complete.size(), 1);
    QVERIFY(standIn->waitForCalls(1));
    QTest::qWait(300); // the answer is read when the process ends
    QCOMPARE(flag(), after);
    QCOMPARE(spy.size(), signalCount);
    QCOMPARE(standIn->calls().first().args, QStringList{"status"});
}

void TestPasswordManagerService::unconfiguredRunsNothing()
{
    auto service = makeService();
    QSignalSpy complete(service.get(), &PasswordManagerService::statusCheckComplete);
    service->checkStatus();
    service->checkStatus();
    QCOMPARE(complete.size(), 2);
    QTest::qWait(300);
    QVERIFY(m_lpass->calls().isEmpty());
    QVERIFY(m_bw->calls().isEmpty());
}

void TestPasswordManagerService::settingsFileIsOwnerOnly_data()
{
    QTest::addColumn<bool>("leftWide");
    QTest::newRow("written for the first time") << false;
    QTest::newRow("left readable by an earlier version") << true;
}

void TestPasswordManagerService::settingsFileIsOwnerOnly()
{
    QFETCH(bool, leftWide);
    constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QString file = QSettings().fileName();
    const QString folder = QFileInfo(file).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther));
    QFile::remove(file);
    if (leftWide) {
        QVERIFY(TestKit::writeFile(file, "[General]\nlastPassConfigured=true\n"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    auto service = makeService();
    service->setDontAskPasswordManager(true);
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(QFileInfo(file).permissions() & Others, QFileDevice::Permissions());
    QCOMPARE(QFileInfo(folder).permissions() & Others, QFileDevice::Permissions());
    QCOMPARE(service->isLastPassConfigured(), leftWide);
    QVERIFY(TestKit::readFile(file).contains("dontAskPasswordManager=true"));
}

void TestPasswordManagerService::hangingStatusIsKilled()
{
    StandInReply hang;
    hang.hang = true;
    m_lpass->setDefaultReply(hang);
    configure(true, false);
    auto service = makeService();
    service->setRunLimit(400);
    QSignalSpy changed(service.get(), &PasswordManagerService::lastPassStatusChanged);
    service->checkStatus();
    QVERIFY(m_lpass->waitForCalls(1));
    QTRY_VERIFY_WITH_TIMEOUT(service->findChildren<QProcess *>().isEmpty(), 5000);
    QCOMPARE(changed.size(), 0);
}

// At quit every tool run ends at once, the blocking one that a fill flow waits in included, and
// none starts afterwards.
void TestPasswordManagerService::endAllRunsStopsEveryTool()
{
    QTest::failOnWarning(QRegularExpression("timed out"));
    StandInReply hang;
    hang.hang = true;
    m_lpass->setDefaultReply(hang);
    configure(true, false);
    auto service = makeService();
    service->checkStatus();
    QVERIFY(m_lpass->waitForCalls(1));

    auto *quit = new QTimer(service.get());
    connect(quit, &QTimer::timeout, service.get(), [this, quit] {
        if (m_lpass->calls().size() < 2)
            return;
        quit->stop();
        PasswordManagerService::endAllRuns();
    });
    quit->start(20);
    const auto allow = qScopeGuard([] { PasswordManagerService::allowRuns(); });
    const PasswordManagerService::RunResult run = PasswordManagerService::runBlocking(
        service->getLastPassPath(), {"ls"}, service->lastPassEnvironment(), 60000);
    QVERIFY(PasswordManagerService::runsEnded());
    QVERIFY(run.started);
    QVERIFY(!run.finished);
    QVERIFY(QTest::qWaitFor([&] { return service->findChildren<QProcess *>().isEmpty(); }, 3000));

    const PasswordManagerService::RunResult late = PasswordManagerService::runBlocking(
        service->getLastPassPath(), {"ls"}, service->lastPassEnvironment(), 60000);
    QVERIFY(!late.started);
    QSignalSpy complete(service.get(), &PasswordManagerService::statusCheckComplete);
    service->checkStatus();
    QTest::qWait(300);
    QCOMPARE(m_lpass->calls().size(), 2);
    QVERIFY(service->findChildren<QProcess *>().isEmpty());

    PasswordManagerService::allowRuns();
    m_lpass->setDefaultReply(answer("Logged in as a@example.com.\n"));
    QVERIFY(PasswordManagerService::runBlocking(service->getLastPassPath(), {"status"},
                                                service->lastPassEnvironment(), 10000)
                .ok());
}

void TestPasswordManagerService::listingFallsBackToSavedVault()
{
    m_lpass->addRule({"status"}, answer("Logged in.\n"));
    m_lpass->addRule({"--sync=now"}, answer({}, 1, "Error: could not reach server\n"));
    m_lpass->addRule({"--sync=no"}, answer("9\tsaved.example\tSaved\tme\n"));
    configure(true, false);
    auto service = makeService();
    QSignalSpy changed(service.get(), &PasswordManagerService::lastPassStatusChanged);
    service->checkStatus();
    QVERIFY(changed.wait());

    QCOMPARE(service->listLastPassEntries(true).size(), 1);
    QCOMPARE(service->lastPassSyncState(), 1);
    QCOMPARE(service->searchLastPassEntries("SAVED").size(), 1);
    QVERIFY(TestKit::readFile(NavLog::filePath())
                .contains("LP_SYNC_FAIL: reason=Error: could not reach server"));

    m_lpass->clearRules();
    m_lpass->setDefaultReply(answer({}, 1, "Error: locked\n"));
    QCOMPARE(service->listLastPassEntries(true).size(), 0);
    QCOMPARE(service->lastPassSyncState(), 2);
    QCOMPARE(service->searchLastPassEntries("saved").size(), 1); // the cache keeps the last good
    QVERIFY(TestKit::readFile(NavLog::filePath())
                .contains("LP_SYNC_FALLBACK_FAIL: reason=Error: locked"));

    service->disconnectLastPass();
    QCOMPARE(service->lastPassSyncState(), 0);
    QCOMPARE(m_lpass->calls().last().args, QStringList({"logout", "--force"}));
}

void TestPasswordManagerService::detailsRefuseOptionIds()
{
    m_lpass->addRule({"status"}, answer("Logged in.\n"));
    m_lpass->addRule({"show"}, answer(R"([{"id":"12","password":"pw"}])"));
    configure(true, false);
    auto service = makeService();
    QSignalSpy changed(service.get(), &PasswordManagerService::lastPassStatusChanged);
    service->checkStatus();
    QVERIFY(changed.wait());
    m_lpass->clearCalls();

    QVERIFY(!service->fetchLastPassEntryDetails("-x").ok);
    QVERIFY(m_lpass->calls().isEmpty());
    const LastPassEntryDetails d = service->fetchLastPassEntryDetails("12");
    QVERIFY(d.ok);
    QCOMPARE(d.password, QString("pw"));
    QCOMPARE(m_lpass->calls().first().args, QStringList({"show", "--json", "--sync=no", "12"}));
    QVERIFY(!TestKit::readFile(NavLog::filePath()).contains("pw\n"));
}

void TestPasswordManagerService::lastPassLogin_data()
{
    QTest::addColumn<TestKit::StandInReply>("reply");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("outcome"); // "ok" or the failure text
    QTest::addColumn<int>("push");
    QTest::addColumn<int>("codes");
    QTest::addColumn<QByteArray>("stdinData");

    const auto prompt = StandInStep::write("Master Password: ");
    QTest::newRow("password once")
        << dialogue({prompt, StandInStep::readLine(), StandInStep::write("Success\n")})
        << "a@example.com"
        << "ok" << 0 << 0 << QByteArray("secret pw\n");
    QTest::newRow("second prompt kills")
        << dialogue({prompt, StandInStep::readLine(), prompt, StandInStep::readLine()})
        << "a@example.com"
        << "Login failed" << 0 << 0 << QByteArray();
    QTest::newRow("refused password")
        << dialogue(
               {prompt, StandInStep::readLine(), StandInStep::write("Error: Invalid password\n")},
               1)
        << "a@example.com"
        << "Invalid email or master password" << 0 << 0 << QByteArray("secret pw\n");
    QTest::newRow("split prompt") << dialogue({StandInStep::write("Master Pass"),
                                               StandInStep::pause(300),
                                               StandInStep::write("word: "),
                                               StandInStep::readLine()})
                                  << "a@example.com"
                                  << "ok" << 0 << 0 << QByteArray("secret pw\n");
    QTest::newRow("push and code in one piece")
        << dialogue({prompt, StandInStep::readLine(),
                     StandInStep::write("Waiting for approval of out-of-band request... Code: "),
                     StandInStep::readLine()})
        << "a@example.com"
        << "ok" << 1 << 1 << QByteArray("secret pw\n123456\n");
    QTest::newRow("network") << dialogue({prompt, StandInStep::readLine(),
                                          StandInStep::write("Could not connect\n")},
                                         1)
                             << "a@example.com"
                             << "Network error. Please check your internet connection." << 0 << 0
                             << QByteArray("secret pw\n");
}

void TestPasswordManagerService::lastPassLogin()
{
    QFETCH(TestKit::StandInReply, reply);
    QFETCH(QString, email);
    QFETCH(QString, outcome);
    QFETCH(int, push);
    QFETCH(int, codes);
    QFETCH(QByteArray, stdinData);

    m_lpass->addRule({"login"}, reply);
    auto service = makeService();
    QSignalSpy success(service.get(), &PasswordManagerService::lastPassLoginSuccess);
    QSignalSpy failure(service.get(), &PasswordManagerService::lastPassLoginFailed);
    QSignalSpy pushes(service.get(), &PasswordManagerService::lastPassLoginWaitingForPush);
    QSignalSpy codePrompts(service.get(), &PasswordManagerService::lastPassLogin2FARequired);
    connect(service.get(), &PasswordManagerService::lastPassLogin2FARequired, service.get(),
            [&service] { service->submitLastPass2FA("123456"); });

    service->loginLastPassAsync(email, "secret pw");
    QTRY_COMPARE_WITH_TIMEOUT(success.size() + failure.size(), 1, 15000);
    if (outcome == "ok") {
        QCOMPARE(success.size(), 1);
        QVERIFY(service->isLastPassLoggedIn());
        QCOMPARE(QSettings().value("lastPassConfigured").toBool(), true);
    } else {
        QCOMPARE(failure.first().first().toString(), outcome);
        QVERIFY(!service->isLastPassLoggedIn());
    }
    QCOMPARE(pushes.size(), push);
    QCOMPARE(codePrompts.size(), codes);
    if (stdinData.isNull()) {
        // Killed at the second prompt before it could record: a second password would have
        // ended the dialogue with a recorded call and success.
        QVERIFY(m_lpass->calls().isEmpty());
        return;
    }
    QVERIFY(m_lpass->waitForCalls(1));
    const TestKit::StandInCall call = m_lpass->calls().first();
    QCOMPARE(call.args, QStringList({"login", "--trust", "--color=never", email}));
    QCOMPARE(call.stdinData, stdinData);
    QCOMPARE(call.env.value("LPASS_DISABLE_PINENTRY"), QString("1"));
    QVERIFY(!homeHolds(m_home->path(), "secret pw"));
}

void TestPasswordManagerService::lastPassLoginKilledAtLimit()
{
    auto service = makeService();
    QSignalSpy failure(service.get(), &PasswordManagerService::lastPassLoginFailed);
    service->loginLastPassAsync("-x@example.com", "pw");
    QCOMPARE(failure.size(), 1);
    QCOMPARE(failure.takeFirst().first().toString(), QString("Invalid email or master password"));

    StandInReply hang;
    hang.hang = true;
    m_lpass->addRule({"login"}, hang);
    service->setLastPassLoginLimit(500);
    QElapsedTimer clock;
    clock.start();
    service->loginLastPassAsync("a@example.com", "pw");
    QVERIFY(failure.wait(10000));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(failure.first().first().toString(), QString("Login failed"));
}

void TestPasswordManagerService::cancelledLoginTimerSparesNewLogin()
{
    StandInReply hang;
    hang.hang = true;
    m_lpass->addRule({"old@example.com"}, hang);
    m_lpass->addRule({"new@example.com"},
                     dialogue({StandInStep::pause(900), StandInStep::write("Master Password: "),
                               StandInStep::readLine()}));
    auto service = makeService();
    QSignalSpy success(service.get(), &PasswordManagerService::lastPassLoginSuccess);
    QSignalSpy failure(service.get(), &PasswordManagerService::lastPassLoginFailed);
    service->setLastPassLoginLimit(400);
    service->loginLastPassAsync("old@example.com", "pw");
    service->setLastPassLoginLimit(5000);
    service->loginLastPassAsync("new@example.com", "pw");
    QVERIFY(success.wait(10000));
    QCOMPARE(failure.size(), 0);
}

void TestPasswordManagerService::bitwardenLogin_data()
{
    QTest::addColumn<TestKit::StandInReply>("reply");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("value");

    QTest::newRow("token last line") << answer("Some notice\nAnother line here\n" + Token60 + "\n")
                                     << "loginSuccess" << QString::fromLatin1(Token60);
    QTest::newRow("fifty characters is no token")
        << answer(QByteArray(50, 'k') + "\n") << "loginFailed"
        << "Login failed";
    QTest::newRow("invalid") << answer("Username or password is incorrect. Invalid.\n", 1)
                             << "loginFailed"
                             << "Invalid email or password";
    QTest::newRow("two-step") << answer("Two-step login code: ? [input is hidden]\n", 1)
                              << "twoStep"
                              << "";
    QTest::newRow("already logged in unlocks")
        << answer("You are already logged in as a@example.com.\n", 1) << "unlockSuccess"
        << QString::fromLatin1(QByteArray(64, 'u'));
}

void TestPasswordManagerService::bitwardenLogin()
{
    QFETCH(TestKit::StandInReply, reply);
    QFETCH(QString, signal);
    QFETCH(QString, value);

    m_bw->addRule({"login"}, reply);
    m_bw->addRule({"unlock"}, answer(QByteArray(64, 'u') + "\n"));
    auto service = makeService();
    QSignalSpy loginSuccess(service.get(), &PasswordManagerService::bitwardenLoginSuccess);
    QSignalSpy loginFailed(service.get(), &PasswordManagerService::bitwardenLoginFailed);
    QSignalSpy twoStep(service.get(), &PasswordManagerService::bitwardenLogin2FARequired);
    QSignalSpy unlockSuccess(service.get(), &PasswordManagerService::bitwardenUnlockSuccess);
    QSignalSpy unlockFailed(service.get(), &PasswordManagerService::bitwardenUnlockFailed);

    service->loginBitwardenAsync("a@example.com", "bw secret");
    QTRY_COMPARE_WITH_TIMEOUT(loginSuccess.size() + loginFailed.size() + twoStep.size() +
                                  unlockSuccess.size() + unlockFailed.size(),
                              1, 15000);
    QSignalSpy *fired = signal == "loginSuccess"  ? &loginSuccess
                        : signal == "loginFailed" ? &loginFailed
                        : signal == "twoStep"     ? &twoStep
                                                  : &unlockSuccess;
    QCOMPARE(fired->size(), 1);
    if (!value.isEmpty())
        QCOMPARE(fired->first().first().toString(), value);
    const bool unlocked = signal.endsWith("Success");
    QCOMPARE(service->isBitwardenUnlocked(), unlocked);
    if (unlocked)
        QCOMPARE(service->bitwardenEnvironment().value("BW_SESSION"), value);

    const TestKit::StandInCall login = m_bw->calls().first();
    QCOMPARE(login.args, QStringList({"login", "a@example.com", "--passwordenv",
                                      PasswordManagerService::PasswordVariable, "--raw"}));
    QCOMPARE(login.env.value(PasswordManagerService::PasswordVariable), QString("bw secret"));
    for (const TestKit::StandInCall &call : m_bw->calls())
        QVERIFY(!call.args.join(' ').contains("bw secret"));
    QVERIFY(!QSettings().contains(PasswordManagerService::SessionKeyName));
    QVERIFY(!homeHolds(m_home->path(), "bw secret"));
}

void TestPasswordManagerService::bitwardenTwoStep()
{
    m_bw->addRule({"--code"}, answer(Token60 + "\n"));
    m_bw->addRule({"login"}, answer("Two-step login code:\n", 1));
    auto service = makeService();
    QSignalSpy twoStep(service.get(), &PasswordManagerService::bitwardenLogin2FARequired);
    QSignalSpy success(service.get(), &PasswordManagerService::bitwardenLoginSuccess);
    QSignalSpy failed(service.get(), &PasswordManagerService::bitwardenLoginFailed);

    service->loginBitwardenAsync("a@example.com", "pw");
    QVERIFY(twoStep.wait(10000));
    service->submitBitwarden2FA("--raw");
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.takeFirst().first().toString(), QString("Invalid verification code"));

    service->loginBitwardenAsync("a@example.com", "pw");
    QVERIFY(twoStep.wait(10000));
    service->submitBitwarden2FA("123456");
    QVERIFY(success.wait(10000));
    QCOMPARE(m_bw->calls().last().args,
             QStringList({"login", "a@example.com", "--passwordenv",
                          PasswordManagerService::PasswordVariable, "--method", "0", "--code",
                          "123456", "--raw"}));

    service->loginBitwardenAsync("a@example.com", "pw");
    QVERIFY(twoStep.wait(10000));
    service->cancelLogin();
    service->submitBitwarden2FA("123456");
    QCOMPARE(failed.last().first().toString(), QString("No pending login"));
}

void TestPasswordManagerService::sessionKeyMovesToSecureStore()
{
    {
        QSettings settings;
        settings.setValue(PasswordManagerService::SessionKeyName, QString::fromLatin1(Token60));
        settings.setValue(QStringLiteral("bitwardenConfigured"), true);
    }
    m_bw->setDefaultReply(answer(R"({"status":"unlocked"})"));
    PasswordManagerService service(m_store.get());
    // A status check asked for before the key was read waits for it.
    service.checkStatus();
    QSignalSpy changed(&service, &PasswordManagerService::bitwardenStatusChanged);
    QVERIFY(changed.wait(10000));
    QCOMPARE(m_bw->calls().first().env.value("BW_SESSION"), QString::fromLatin1(Token60));
    QVERIFY(!QSettings().contains(PasswordManagerService::SessionKeyName));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const FakeSecretService::Item &item : m_secrets->items())
                if (item.secret == Token60)
                    return true;
            return false;
        }(),
        10000);
    QVERIFY(!TestKit::readFile(QSettings().fileName()).contains(Token60));
}

void TestPasswordManagerService::blockingLogins()
{
    m_lpass->addRule({"good@example.com"}, answer("Success\n"));
    m_lpass->addRule({"bad@example.com"}, answer({}, 1, "Error: Invalid password\n"));
    m_bw->addRule({"status"}, answer(R"({"status":"locked"})"));
    m_bw->addRule({"unlock"}, answer(Token60 + "\n"));
    auto service = makeService();
    QString error;
    QVERIFY(service->loginLastPass("good@example.com", "pw one", error));
    QCOMPARE(m_lpass->calls().first().stdinData, QByteArray("pw one\n"));
    QVERIFY(!service->loginLastPass("bad@example.com", "pw", error));
    QCOMPARE(error, QString("Invalid password"));
    QVERIFY(!service->loginLastPass("--help", "pw", error));
    QCOMPARE(m_lpass->calls().size(), 2);

    QVERIFY(service->loginBitwarden("a@example.com", "bw pw", error));
    QCOMPARE(service->bitwardenEnvironment().value("BW_SESSION"), QString::fromLatin1(Token60));
    QCOMPARE(m_bw->calls().last().env.value(PasswordManagerService::PasswordVariable),
             QString("bw pw"));
    m_bw->clearRules();
    m_bw->addRule({"status"}, answer(R"({"status":"weird"})"));
    QVERIFY(!service->loginBitwarden("a@example.com", "bw pw", error));
    QCOMPARE(error, QString("Unknown Bitwarden status: weird"));
}

void TestPasswordManagerService::bitwardenDeviceVerification()
{
    m_bw->addRule(
        {"login"},
        dialogue({StandInStep::write("? Enter OTP sent to login email: "), StandInStep::readLine(),
                  // The prompt ends its line once answered, as bw's prompts do.
                  StandInStep::write("\n" + Token60 + "\n")}));
    auto service = makeService();
    QSignalSpy device(service.get(),
                      &PasswordManagerService::bitwardenLoginDeviceVerificationRequired);
    QSignalSpy success(service.get(), &PasswordManagerService::bitwardenLoginSuccess);
    QSignalSpy failed(service.get(), &PasswordManagerService::bitwardenLoginFailed);
    service->submitBitwardenDeviceVerification("1");
    QCOMPARE(failed.takeFirst().first().toString(), QString("No pending device verification"));

    service->loginBitwardenAsync("a@example.com", "pw");
    QVERIFY(device.wait(10000));
    service->submitBitwardenDeviceVerification(" 424242 ");
    QVERIFY(success.wait(10000));
    QCOMPARE(success.first().first().toString(), QString::fromLatin1(Token60));
    QCOMPARE(device.size(), 1);
    QCOMPARE(m_bw->calls().first().stdinData, QByteArray("424242\n"));
}

TSV_TEST_GUILESS_MAIN(TestPasswordManagerService)
#include "tst_passwordmanagerservice.moc"
