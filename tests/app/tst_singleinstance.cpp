// The single-instance handshake between real processes of the built program.
#include "TestKit.h"

#include <QLocalSocket>
#include <QProcess>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One run of the program with its output collected.
class Instance
{
public:
    explicit Instance(const QProcessEnvironment &env)
    {
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead,
                         [this] { m_output += m_process.readAll(); });
        m_process.start(QStringLiteral(TSV_TESSARAVINE_PATH), {});
    }
    ~Instance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool waitForOutput(const QByteArray &text, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_output.contains(text)) {
            if (deadline.hasExpired() ||
                (m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable())) {
                return false;
            }
            m_process.waitForReadyRead(50);
            m_output += m_process.readAll();
        }
        return true;
    }
    bool finish(int timeoutMs = 5000)
    {
        const bool done = m_process.waitForFinished(timeoutMs);
        m_output += m_process.readAll();
        return done;
    }
    void crash()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        finish();
    }

    QProcess m_process;
    QByteArray m_output;
};

// Sends raw bytes to the instance's socket and tells whether the instance closed the
// connection within the limit.
bool sendRaw(const QString &socketPath, const QByteArray &bytes, int closedWithinMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000)) {
        return false;
    }
    if (!bytes.isEmpty()) {
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
    }
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(closedWithinMs);
}

// A process of another user (nobody) listening at `path`; 0 when it cannot be made.
pid_t listenAsOtherUser(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) {
        return 0;
    }
    qstrcpy(address.sun_path, path.constData());
    int ready[2];
    if (::pipe(ready) != 0) {
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The peer credentials are those at listen(), so drop to nobody before it.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 8) != 0) {
            ::_exit(1);
        }
        const char ok = 'k';
        if (::write(ready[1], &ok, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char ok = 0;
    const bool started = child > 0 && ::read(ready[0], &ok, 1) == 1;
    ::close(ready[0]);
    if (!started && child > 0) {
        ::waitpid(child, nullptr, 0);
        return 0;
    }
    return started ? child : 0;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void secondLaunchBringsFirstForward_data();
    void secondLaunchBringsFirstForward();
    void staleSocketOfCrashedInstanceIsTakenOver();
    void socketHeldByAnotherUserIsNotObeyed();
    void onlyTheFixedRequestIsAccepted_data();
    void onlyTheFixedRequestIsAccepted();

private:
    QProcessEnvironment environment(bool withRuntimeDir) const;
    QString runtimeSocket() const { return m_home->filePath("run/tessaravine.sock"); }

    std::unique_ptr<TestKit::TempHome> m_home;
};

void TestSingleInstance::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    QVERIFY(QDir().mkpath(m_home->filePath("run")));
    QVERIFY(QDir().mkpath(m_home->filePath("tmp")));
    QFile::setPermissions(m_home->filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestSingleInstance::cleanup()
{
    m_home.reset();
}

QProcessEnvironment TestSingleInstance::environment(bool withRuntimeDir) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", m_home->path());
    env.insert("XDG_CONFIG_HOME", m_home->filePath(".config"));
    env.insert("XDG_DATA_HOME", m_home->filePath(".local/share"));
    env.insert("XDG_CACHE_HOME", m_home->filePath(".cache"));
    // The fallback socket lives in the temporary folder; keep it out of the real one.
    env.insert("TMPDIR", m_home->filePath("tmp"));
    env.insert("LANG", "C.UTF-8");
    if (withRuntimeDir) {
        env.insert("XDG_RUNTIME_DIR", m_home->filePath("run"));
    } else {
        env.remove("XDG_RUNTIME_DIR");
    }
    return env;
}

void TestSingleInstance::secondLaunchBringsFirstForward_data()
{
    QTest::addColumn<bool>("withRuntimeDir");
    QTest::newRow("socket in XDG_RUNTIME_DIR") << true;
    QTest::newRow("socket named after the user") << false;
}

void TestSingleInstance::secondLaunchBringsFirstForward()
{
    QFETCH(bool, withRuntimeDir);
    const QString socketPath =
        withRuntimeDir ? runtimeSocket()
                       : m_home->filePath(QStringLiteral("tmp/tessaravine-%1").arg(::geteuid()));

    Instance first(environment(withRuntimeDir));
    QVERIFY2(first.waitForOutput("[SingleInstance] listening on " + socketPath.toUtf8()),
             first.m_output.constData());
    QVERIFY(QFileInfo::exists(socketPath));
    // Only the user may connect.
    QCOMPARE(QFileInfo(socketPath).permissions() & (QFile::ReadOther | QFile::WriteOther),
             QFileDevice::Permissions());
    // The start-up goes on to make the data folders.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(m_home->filePath(".local/share/Ostrevane/Tessaravine/extensions")).isDir(), 5000);

    Instance second(environment(withRuntimeDir));
    QVERIFY(second.finish(10000));
    QCOMPARE(second.m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.m_process.exitCode(), 0);
    QVERIFY(second.m_output.contains("[SingleInstance] another instance is running"));

    QVERIFY2(first.waitForOutput("[SingleInstance] come-forward request", 15000),
             first.m_output.constData());
    QCOMPARE(first.m_process.state(), QProcess::Running);

    first.m_process.terminate();
    QVERIFY(first.finish());
}

void TestSingleInstance::staleSocketOfCrashedInstanceIsTakenOver()
{
    {
        Instance crashed(environment(true));
        QVERIFY(crashed.waitForOutput("[SingleInstance] listening on"));
        crashed.crash();
    }
    QVERIFY(QFileInfo::exists(runtimeSocket())); // left behind

    Instance next(environment(true));
    QVERIFY2(next.waitForOutput("[SingleInstance] listening on"), next.m_output.constData());
    QVERIFY(next.m_output.contains("removing a stale socket"));

    Instance second(environment(true));
    QVERIFY(second.finish(10000));
    QCOMPARE(second.m_process.exitCode(), 0);
    QVERIFY(next.waitForOutput("[SingleInstance] come-forward request", 15000));
}

void TestSingleInstance::socketHeldByAnotherUserIsNotObeyed()
{
    if (::geteuid() != 0) {
        QSKIP("acting as another user needs root");
    }
    const pid_t squatter = listenAsOtherUser(QFile::encodeName(runtimeSocket()));
    QVERIFY(squatter > 0);
    const auto cleanup = qScopeGuard([squatter] {
        ::kill(squatter, SIGKILL);
        ::waitpid(squatter, nullptr, 0);
    });

    // It neither makes the program quit nor receives the request.
    Instance first(environment(true));
    QVERIFY2(first.waitForOutput("[SingleInstance] listening on"), first.m_output.constData());
    QVERIFY(first.m_output.contains("belongs to another user"));
    QVERIFY(!first.m_output.contains("another instance is running"));

    Instance second(environment(true));
    QVERIFY(second.finish(10000));
    QCOMPARE(second.m_process.exitCode(), 0);
    QVERIFY(first.waitForOutput("[SingleInstance] come-forward request", 15000));
}

void TestSingleInstance::onlyTheFixedRequestIsAccepted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("logLine");

    QTest::newRow("another request") << QByteArray("tessaravine open /etc/passwd\n")
                                     << QByteArray("ignored an unexpected request");
    QTest::newRow("the request with more after it") << QByteArray("tessaravine come-forward\nextra")
                                                    << QByteArray("ignored an unexpected request");
    QTest::newRow("silent peer") << QByteArray() << QByteArray("dropped a silent connection");
}

void TestSingleInstance::onlyTheFixedRequestIsAccepted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, logLine);

    Instance first(environment(true));
    QVERIFY(first.waitForOutput("[SingleInstance] listening on"));
    // The instance closes the connection itself, within its wait limit.
    QVERIFY(sendRaw(runtimeSocket(), bytes, 4000));
    QVERIFY2(first.waitForOutput(logLine, 5000), first.m_output.constData());
    QVERIFY(!first.m_output.contains("come-forward request"));

    // It still answers a real second launch.
    Instance second(environment(true));
    QVERIFY(second.finish(10000));
    QCOMPARE(second.m_process.exitCode(), 0);
    QVERIFY(first.waitForOutput("[SingleInstance] come-forward request", 15000));
}

TSV_TEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
