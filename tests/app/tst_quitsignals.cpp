// Termination signals end the built program through its quit sequence: it exits 0, removes its
// single-instance socket and gets its last writes to disk.
#include "ProgramInstance.h"

#include <memory>

using ProgramTest::Instance;

namespace {

const QString ProfileId = QStringLiteral("5ea1ed0c1");

} // namespace

class TestQuitSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void signalQuitsThroughTheQuitSequence_data();
    void signalQuitsThroughTheQuitSequence();
    void furtherSignalsDoNotCutTheQuitShort();

private:
    // Starts the program on a profile whose app is a page of the fake server, and waits until
    // the page's icon was asked for: by then the page's persistent cookie is in the engine's
    // memory, and the engine writes it to disk only at an orderly end (or half a minute later).
    void startOnCookiePage(std::unique_ptr<Instance> &instance);
    QString socketPath() const { return m_home->filePath("run/tessaravine.sock"); }
    QByteArray cookieFile() const
    {
        return TestKit::readFile(m_home->filePath(
            ".local/share/Ostrevane/Tessaravine/cef_cache/Profile_" + ProfileId + "/Cookies"));
    }

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
};

void TestQuitSignals::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    QVERIFY(QDir().mkpath(m_home->filePath("run")));
    QVERIFY(QDir().mkpath(m_home->filePath("tmp")));
    QFile::setPermissions(m_home->filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    m_server->route("GET", "/",
                    TestKit::HttpReply::text("<html><head><link rel=\"icon\" href=\"/icon.png\">"
                                             "</head><body>page</body></html>")
                        .withHeader("Content-Type", "text/html")
                        .withHeader("Set-Cookie", "quitcheck=kept; Max-Age=86400; Path=/"));
    m_server->route("GET", "/icon.png", TestKit::HttpReply::text("", 404));

    const QString dataDir = m_home->filePath(".local/share/Ostrevane/Tessaravine/");
    QVERIFY(
        TestKit::writeFile(dataDir + "profiles.json",
                           QStringLiteral(R"([{"id": "%1", "name": "Work", "color": "#336699"}])")
                               .arg(ProfileId)
                               .toUtf8()));
    QVERIFY(TestKit::writeFile(
        dataDir + "apps.json",
        QStringLiteral(R"({"%1": [{"id": "site", "name": "Site", "url": "%2", "isDefault": true,
                           "isCustom": true}]})")
            .arg(ProfileId, m_server->url("/").toString())
            .toUtf8()));
}

void TestQuitSignals::cleanup()
{
    m_server.reset();
    m_home.reset();
}

void TestQuitSignals::startOnCookiePage(std::unique_ptr<Instance> &instance)
{
    instance = std::make_unique<Instance>(ProgramTest::environment(*m_home));
    QVERIFY2(instance->waitForOutput("[SingleInstance] listening on"), instance->m_output);
    QTRY_VERIFY2_WITH_TIMEOUT(
        std::any_of(m_server->requests().cbegin(), m_server->requests().cend(),
                    [](const TestKit::HttpRequest &r) { return r.path == "/icon.png"; }),
        instance->m_output, 30000);
    QVERIFY(QFileInfo::exists(socketPath()));
    QVERIFY(!cookieFile().contains("quitcheck"));
}

void TestQuitSignals::signalQuitsThroughTheQuitSequence_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("SIGTERM (logout)") << int(SIGTERM) << QByteArray("SIGTERM");
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT) << QByteArray("SIGINT");
    QTest::newRow("SIGHUP (terminal gone)") << int(SIGHUP) << QByteArray("SIGHUP");
}

void TestQuitSignals::signalQuitsThroughTheQuitSequence()
{
    QFETCH(int, number);
    QFETCH(QByteArray, name);

    std::unique_ptr<Instance> instance;
    startOnCookiePage(instance);
    if (QTest::currentTestFailed()) {
        return;
    }

    instance->signal(number);
    QVERIFY2(instance->finish(20000), instance->m_output);
    QCOMPARE(instance->m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance->m_process.exitCode(), 0);
    QVERIFY2(instance->m_output.contains(QByteArray("[Signals] " + name + ": quitting")),
             instance->m_output);
    QVERIFY(instance->m_output.contains("[Tessaravine] quitting"));
    QVERIFY(!QFileInfo::exists(socketPath()));
    QVERIFY(cookieFile().contains("quitcheck"));
}

void TestQuitSignals::furtherSignalsDoNotCutTheQuitShort()
{
    std::unique_ptr<Instance> instance;
    startOnCookiePage(instance);
    if (QTest::currentTestFailed()) {
        return;
    }

    // More signals right behind the first, during the quit sequence and during the teardown
    // after the event loop, where the engine flushes its storage.
    instance->signal(SIGTERM);
    instance->signal(SIGINT);
    QVERIFY2(instance->waitForOutput("[Tessaravine] quitting"), instance->m_output);
    instance->signal(SIGTERM);
    QVERIFY2(instance->waitForOutput("[BrowserManager] destroyed"), instance->m_output);
    instance->signal(SIGHUP);
    instance->signal(SIGTERM);
    QVERIFY2(instance->finish(20000), instance->m_output);
    QCOMPARE(instance->m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance->m_process.exitCode(), 0);
    QCOMPARE(instance->m_output.count("[Tessaravine] quitting"), 1);
    QVERIFY(!QFileInfo::exists(socketPath()));
    QVERIFY(cookieFile().contains("quitcheck"));
}

TSV_TEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
