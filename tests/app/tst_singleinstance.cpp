// The single-instance handshake between real processes of the built program.
#include "ProgramInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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

// A socket of this user at `path` that listens with no room for a connection it does not take:
// one is queued already, so the next one cannot get in.
class FilledSocket
{
public:
    explicit FilledSocket(const QByteArray &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof address.sun_path) {
            return;
        }
        qstrcpy(address.sun_path, path.constData());
        const auto *raw = reinterpret_cast<const sockaddr *>(&address);
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_listener < 0 || ::bind(m_listener, raw, sizeof address) != 0) {
            return;
        }
        // A backlog of 0 leaves room for exactly one connection that nobody accepts.
        m_filler = ::socket(AF_UNIX, SOCK_STREAM, 0);
        m_ok = ::listen(m_listener, 0) == 0 && m_filler >= 0 &&
               ::connect(m_filler, raw, sizeof address) == 0;
    }
    ~FilledSocket()
    {
        for (const int fd : {m_filler, m_listener}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    bool isValid() const { return m_ok; }

private:
    int m_listener = -1;
    int m_filler = -1;
    bool m_ok = false;
};

} // namespace

using ProgramTest::Instance;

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
    void unansweringListenerIsNotTakenOver_data();
    void unansweringListenerIsNotTakenOver();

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
    return ProgramTest::environment(*m_home, withRuntimeDir);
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

void TestSingleInstance::unansweringListenerIsNotTakenOver_data()
{
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("takes the connection, never answers")
        << true
        << QByteArray("[SingleInstance] the running instance did not answer within 5000 ms");
    QTest::newRow("takes no connection")
        << false << QByteArray("is held by a process that takes no connection");
}

// A process of the same user holding the socket may be a hung instance: a new launch neither
// runs beside it nor claims success.
void TestSingleInstance::unansweringListenerIsNotTakenOver()
{
    QFETCH(bool, accepts);
    QFETCH(QByteArray, message);

    QLocalServer silent;
    QList<QLocalSocket *> held;
    std::unique_ptr<FilledSocket> filled;
    if (accepts) {
        QVERIFY(silent.listen(runtimeSocket()));
        connect(&silent, &QLocalServer::newConnection, [&] {
            while (QLocalSocket *socket = silent.nextPendingConnection()) {
                held.append(socket);
            }
        });
    } else {
        filled = std::make_unique<FilledSocket>(QFile::encodeName(runtimeSocket()));
        QVERIFY(filled->isValid());
    }

    Instance launch(environment(true));
    QVERIFY(launch.finish(15000));
    QCOMPARE(launch.m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.m_process.exitCode(), 1);
    QVERIFY2(launch.m_stderr.contains(message), launch.m_output.constData());
    QVERIFY(!launch.m_output.contains("listening on"));
    QVERIFY(QFileInfo::exists(runtimeSocket()));
    if (accepts) {
        // The request itself did go through.
        QCOMPARE(held.size(), 1);
        QCOMPARE(held.first()->readAll(), QByteArray("tessaravine come-forward\n"));
    }
}

TSV_TEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
