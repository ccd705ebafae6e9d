// Proves the shared test kit: the fake HTTP server and the stand-in program are what every other
// test relies on to reach "outside" services.
#include "TestKit.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

using namespace TestKit;

namespace {

struct Fetched
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QByteArray seen;
};

// One request through QNetworkAccessManager, waiting at most `limitMs`.
Fetched fetch(QNetworkAccessManager &manager, const QByteArray &method, const QUrl &url,
              const QByteArray &body = QByteArray(), int transferTimeoutMs = 0, int limitMs = 5000)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("X-Probe", "Value One");
    if (transferTimeoutMs > 0) {
        request.setTransferTimeout(transferTimeoutMs);
    }
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    Fetched result;
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QNetworkReply::OperationCanceledError;
    } else {
        result.error = reply->error();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen()) {
        result.body = reply->readAll();
    }
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.seen = reply->rawHeader("X-Seen");
    reply->deleteLater();
    return result;
}

// Sends raw bytes on one connection and collects what comes back until `until` is seen or the
// server closes the connection.
QByteArray exchange(quint16 port, const QByteArray &bytes, const QByteArray &until = QByteArray(),
                    int limitMs = 5000)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(limitMs)) {
        return QByteArray();
    }
    socket.write(bytes);
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limitMs) {
        if (!until.isEmpty() && received.count(until) > 0 && received.endsWith(until)) {
            break;
        }
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
            break;
        }
        // The server lives in this thread, so let it run between reads.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        socket.waitForReadyRead(10);
        received += socket.readAll();
    }
    return received;
}

} // namespace

class TestTestKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void environmentIsPutBack();

    void routes_data();
    void routes();
    void recordsRequests();
    void keepAlivePipelinedAndChunked();
    void malformedRequestGets400();
    void delayedReply();
    void hangingReplyTimesOutClient();
    void droppedReply();

    void standInRecordsAndAnswers();
    void standInRules_data();
    void standInRules();
    void standInFoundOnPath();
    void standInNeverClosedStdin();
    void hangingStandIn();
};

void TestTestKit::environmentIsPutBack()
{
    const QByteArray home = qgetenv("HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    {
        TempHome temp;
        QCOMPARE(qEnvironmentVariable("HOME"), temp.path());
        QCOMPARE(qEnvironmentVariable("XDG_CONFIG_HOME"), temp.filePath(".config"));
        QVERIFY(QFileInfo(temp.appDataDir()).isDir());
        QVERIFY(temp.appDataDir().startsWith(temp.path()));
        QVERIFY(temp.downloadsDir().startsWith(temp.path()));

        ScopedEnv unset("TSV_KIT_PROBE", std::nullopt);
        {
            ScopedEnv set("TSV_KIT_PROBE", QByteArray("1"));
            QCOMPARE(qgetenv("TSV_KIT_PROBE"), QByteArray("1"));
        }
        QVERIFY(!qEnvironmentVariableIsSet("TSV_KIT_PROBE"));
    }
    QCOMPARE(qgetenv("HOME"), home);
    QCOMPARE(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), hadConfig);
    QCOMPARE(qgetenv("XDG_CONFIG_HOME"), config);
}

void TestTestKit::routes_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("exact GET") << QByteArray("GET") << "/items" << 200 << QByteArray("get items");
    QTest::newRow("method has its own route")
        << QByteArray("POST") << "/items" << 201 << QByteArray("created");
    QTest::newRow("any-method route")
        << QByteArray("DELETE") << "/items" << 202 << QByteArray("any");
    QTest::newRow("later route replaces earlier")
        << QByteArray("GET") << "/replaced" << 200 << QByteArray("second");
    QTest::newRow("prefix route") << QByteArray("GET") << "/files/a/b.txt" << 200
                                  << QByteArray("files");
    QTest::newRow("longer prefix wins")
        << QByteArray("GET") << "/files/deep/x" << 200 << QByteArray("deep");
    QTest::newRow("unrouted is 404")
        << QByteArray("GET") << "/nothing" << 404 << QByteArray("not found\n");
    QTest::newRow("query is not part of the path")
        << QByteArray("GET") << "/items?x=1" << 200 << QByteArray("get items");
}

void TestTestKit::routes()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    FakeHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", "/items", HttpReply::text("get items"));
    server.route("POST", "/items", HttpReply::text("created", 201));
    server.route("*", "/items", HttpReply::text("any", 202));
    server.route("GET", "/replaced", HttpReply::text("first"));
    server.route("GET", "/replaced", HttpReply::text("second"));
    server.route("GET", "/files/*", HttpReply::text("files"));
    server.route("GET", "/files/deep/*", HttpReply::text("deep"));

    QNetworkAccessManager manager;
    const Fetched result = fetch(manager, method, server.url(path));
    QCOMPARE(result.status, status);
    QCOMPARE(result.body, body);
    QCOMPARE(server.requests().size(), 1);
}

void TestTestKit::recordsRequests()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    QCOMPARE(server.baseUrl().toString(), QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    server.routeHandler("POST", "/echo", [](const HttpRequest &request) {
        HttpReply reply = HttpReply::json(request.body);
        reply.withHeader("X-Seen", request.query.queryItemValue("q").toUtf8());
        return reply;
    });
    QSignalSpy received(&server, &FakeHttpServer::requestReceived);

    QNetworkAccessManager manager;
    const QByteArray body = "{\"a\": \"\xc3\xa9\"}";
    const Fetched result = fetch(manager, "POST", server.url("/echo?q=hello%20world&n=2"), body);
    QCOMPARE(result.status, 200);
    QCOMPARE(result.body, body);
    QCOMPARE(result.contentType, QByteArray("application/json"));
    QCOMPARE(result.seen, QByteArray("hello world"));

    QCOMPARE(received.size(), 1);
    const HttpRequest request = server.requests().value(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/echo"));
    QCOMPARE(request.query.queryItemValue("q"), QStringLiteral("hello world"));
    QCOMPARE(request.query.queryItemValue("n"), QStringLiteral("2"));
    QCOMPARE(request.headers.value("x-probe"), QByteArray("Value One"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.body, body);
    QCOMPARE(received.first().first().value<HttpRequest>().body, body);

    server.clearRequests();
    QVERIFY(server.requests().isEmpty());
    QVERIFY(!server.waitForRequests(1, 50));
}

void TestTestKit::keepAlivePipelinedAndChunked()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.routeHandler("*", "/n", [](const HttpRequest &request) {
        return HttpReply::text("got:" + request.body);
    });

    // Three requests in one write on one connection: a Content-Length body, a chunked body split
    // over two chunks, and a last one that closes the connection.
    const QByteArray bytes = "POST /n HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello"
                             "POST /n HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                             "3\r\nabc\r\n4;ext=1\r\ndefg\r\n0\r\n\r\n"
                             "GET /n HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const QByteArray received = exchange(server.port(), bytes);
    QCOMPARE(received.count("HTTP/1.1 200 OK"), 3);
    const qsizetype first = received.indexOf("got:hello");
    const qsizetype second = received.indexOf("got:abcdefg");
    QVERIFY(first > 0);
    QVERIFY(second > first); // answered in order
    QVERIFY(received.endsWith("got:"));
    QVERIFY(received.contains("Connection: close"));
    QCOMPARE(server.requests().size(), 3);
    QCOMPARE(server.requests().at(1).body, QByteArray("abcdefg"));
}

void TestTestKit::malformedRequestGets400()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    const QByteArray received = exchange(server.port(), "NONSENSE\r\n\r\n");
    QVERIFY2(received.startsWith("HTTP/1.1 400"), received.constData());
    QVERIFY(server.requests().isEmpty());
}

void TestTestKit::delayedReply()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    HttpReply slow = HttpReply::text("slow");
    slow.delayMs = 300;
    server.route("GET", "/slow", slow);

    QNetworkAccessManager manager;
    QElapsedTimer timer;
    timer.start();
    const Fetched result = fetch(manager, "GET", server.url("/slow"));
    QCOMPARE(result.body, QByteArray("slow"));
    QVERIFY2(timer.elapsed() >= 290, QByteArray::number(timer.elapsed()).constData());
}

void TestTestKit::hangingReplyTimesOutClient()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    HttpReply hang;
    hang.hang = true;
    server.route("GET", "/hang", hang);
    server.route("GET", "/ok", HttpReply::text("fine"));

    QNetworkAccessManager manager;
    const Fetched result = fetch(manager, "GET", server.url("/hang"), QByteArray(), 300);
    QCOMPARE(result.error, QNetworkReply::OperationCanceledError);
    QCOMPARE(result.status, 0);
    QCOMPARE(server.requests().size(), 1);

    // Other connections are still served.
    QCOMPARE(fetch(manager, "GET", server.url("/ok")).body, QByteArray("fine"));
}

void TestTestKit::droppedReply()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    HttpReply drop;
    drop.drop = true;
    server.route("GET", "/drop", drop);

    QNetworkAccessManager manager;
    const Fetched result = fetch(manager, "GET", server.url("/drop"));
    QVERIFY2(result.error == QNetworkReply::RemoteHostClosedError ||
                 result.error == QNetworkReply::ConnectionRefusedError,
             QByteArray::number(int(result.error)).constData());
    QCOMPARE(result.status, 0);
    QVERIFY(server.waitForRequests(1, 100));
}

void TestTestKit::standInRecordsAndAnswers()
{
    TempHome home;
    const QString bin = home.filePath("bin");
    StandIn lpass(bin, "lpass");
    QVERIFY(lpass.isValid());
    QCOMPARE(lpass.path(), bin + "/lpass");
    StandInReply reply;
    reply.stdoutData = QByteArray("line one\n\0binary\xff", 17);
    reply.stderrData = "warning\n";
    reply.exitCode = 3;
    lpass.setDefaultReply(reply);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TSV_PROBE", "probe value");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home.path());
    process.start(lpass.path(), {"show", "--password", "two words", "ünïcode"});
    QVERIFY(process.waitForStarted(5000));
    process.write("secret on stdin\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 3);
    QCOMPARE(process.readAllStandardOutput(), reply.stdoutData);
    QCOMPARE(process.readAllStandardError(), QByteArray("warning\n"));

    const QList<StandInCall> calls = lpass.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().args,
             QStringList({"show", "--password", "two words", QStringLiteral("ünïcode")}));
    QCOMPARE(calls.first().stdinData, QByteArray("secret on stdin\n"));
    QCOMPARE(calls.first().workingDir, QDir(home.path()).canonicalPath());
    QCOMPARE(calls.first().env.value("TSV_PROBE"), QStringLiteral("probe value"));

    lpass.clearCalls();
    QVERIFY(lpass.calls().isEmpty());
}

void TestTestKit::standInRules_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("first matching rule wins")
        << QStringList{"unlock", "--raw"} << QByteArray("session") << 0;
    QTest::newRow("all listed args needed") << QStringList{"status"} << QByteArray("locked") << 0;
    QTest::newRow("order does not matter")
        << QStringList{"--raw", "x", "unlock"} << QByteArray("session") << 0;
    QTest::newRow("whole arguments only") << QStringList{"unlocked"} << QByteArray("default") << 9;
    QTest::newRow("default") << QStringList{} << QByteArray("default") << 9;
}

void TestTestKit::standInRules()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);

    TempHome home;
    StandIn bw(home.filePath("bin"), "bw");
    StandInReply fallback;
    fallback.stdoutData = "default";
    fallback.exitCode = 9;
    bw.setDefaultReply(fallback);
    bw.addRule({"unlock", "--raw"}, {"session", {}, 0});
    bw.addRule({"unlock"}, {"never reached when --raw is there", {}, 1});
    bw.addRule({"status"}, {"locked", {}, 0});

    QProcess process;
    process.start(bw.path(), args);
    QVERIFY(process.waitForStarted(5000));
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.readAllStandardOutput(), out);
    QCOMPARE(process.exitCode(), exitCode);
}

void TestTestKit::standInFoundOnPath()
{
    TempHome home;
    const QString bin = home.filePath("bin");
    StandIn claude(bin, "claude");
    claude.setDefaultReply({"hi\n", {}, 0});
    ScopedEnv path("PATH", qgetenv("PATH")); // put back afterwards
    StandIn::prependToPath(bin);
    StandIn::prependToPath(bin); // twice does not stack
    QCOMPARE(qEnvironmentVariable("PATH").count(bin), 1);

    QProcess process;
    process.start("claude", {"--version"});
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray("hi\n"));
    QCOMPARE(claude.calls().value(0).env.value("PATH").split(':').value(0), bin);
}

void TestTestKit::standInNeverClosedStdin()
{
    TempHome home;
    StandIn lpass(home.filePath("bin"), "lpass");
    lpass.setDefaultReply({"answered", {}, 0});

    QProcess process;
    process.start(lpass.path(), {"ls"});
    QVERIFY(process.waitForStarted(5000));
    process.write("partial");
    // The write channel stays open: the stand-in gives up on it and still answers.
    QVERIFY(process.waitForFinished(8000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray("answered"));
    QCOMPARE(lpass.calls().value(0).stdinData, QByteArray("partial"));
}

void TestTestKit::hangingStandIn()
{
    TempHome home;
    StandIn claude(home.filePath("bin"), "claude");
    StandInReply hang;
    hang.hang = true;
    hang.stdoutData = "never written";
    claude.addRule({"-p"}, hang);

    QProcess process;
    process.start(claude.path(), {"-p", "question"});
    QVERIFY(process.waitForStarted(5000));
    process.closeWriteChannel();
    QVERIFY(claude.waitForCalls(1, 5000)); // recorded before it hangs
    QVERIFY(!process.waitForFinished(300));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    process.kill();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(claude.calls().value(0).args, QStringList({"-p", "question"}));
}

TSV_TEST_GUILESS_MAIN(TestTestKit)
#include "tst_testkit.moc"
