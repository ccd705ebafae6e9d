#include <QTcpSocket>

#include "TestKit.h"
#include "window/CragmontServer.h"

// The game's loopback server answers only its own files, below its token, to its own host.
class TestCragmontServer : public QObject
{
    Q_OBJECT

private:
    // The server lives in this thread, so the client never blocks it: it waits in the event loop.
    static QByteArray exchange(quint16 port, const QByteArray &request)
    {
        QTcpSocket socket;
        QByteArray reply;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { reply += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.write(request);
        QElapsedTimer timer;
        timer.start();
        while (socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < 5000)
            QTest::qWait(10);
        reply += socket.readAll();
        return reply;
    }

    static int statusOf(const QByteArray &reply) { return reply.mid(9, 3).toInt(); }

private Q_SLOTS:
    void listensOnLoopbackWithARandomToken()
    {
        CragmontServer first;
        CragmontServer second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        QVERIFY(first.port() != 0);
        QCOMPARE(first.entryUrl().host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(first.token().size(), 32);
        QVERIFY(first.token() != second.token());
        QVERIFY(first.entryUrl().path().startsWith(QLatin1Char('/') + first.token() + '/'));
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("request"); // %1 = token, %2 = port
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");

        QTest::newRow("entry page")
            << QByteArray("GET /%1/index.html HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n") << 200
            << QByteArray("text/html; charset=utf-8");
        QTest::newRow("script") << QByteArray(
                                       "GET /%1/game.js HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n")
                                << 200 << QByteArray("text/javascript; charset=utf-8");
        QTest::newRow("folder gives the entry page")
            << QByteArray("GET /%1/ HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n") << 200
            << QByteArray("text/html; charset=utf-8");
        QTest::newRow("query ignored")
            << QByteArray("GET /%1/game.css?v=2 HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n") << 200
            << QByteArray("text/css; charset=utf-8");
        QTest::newRow("without the token")
            << QByteArray("GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n") << 404
            << QByteArray();
        QTest::newRow("wrong token")
            << QByteArray("GET /0123456789abcdef0123456789abcdef/index.html HTTP/1.1\r\nHost: "
                          "127.0.0.1:%2\r\n\r\n")
            << 404 << QByteArray();
        QTest::newRow("a rebound name")
            << QByteArray("GET /%1/index.html HTTP/1.1\r\nHost: evil.example:%2\r\n\r\n") << 403
            << QByteArray();
        QTest::newRow("localhost is another origin")
            << QByteArray("GET /%1/index.html HTTP/1.1\r\nHost: localhost:%2\r\n\r\n") << 403
            << QByteArray();
        QTest::newRow("no host") << QByteArray("GET /%1/index.html HTTP/1.1\r\n\r\n") << 403
                                 << QByteArray();
        QTest::newRow("two hosts") << QByteArray("GET /%1/index.html HTTP/1.1\r\nHost: "
                                                 "127.0.0.1:%2\r\nHost: evil.example\r\n\r\n")
                                   << 403 << QByteArray();
        QTest::newRow("post") << QByteArray("POST /%1/index.html HTTP/1.1\r\nHost: "
                                            "127.0.0.1:%2\r\nContent-Length: 0\r\n\r\n")
                              << 405 << QByteArray();
        QTest::newRow("parent folder")
            << QByteArray("GET /%1/../index.html HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n") << 404
            << QByteArray();
        QTest::newRow("encoded parent folder")
            << QByteArray("GET /%1/%2e%2e%2fgame.js HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n") << 404
            << QByteArray();
        QTest::newRow("unknown file")
            << QByteArray("GET /%1/secret.txt HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n") << 404
            << QByteArray();
        QTest::newRow("garbage") << QByteArray("hello\r\n\r\n") << 400 << QByteArray();
    }

    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        CragmontServer server;
        QVERIFY(server.start());
        // "%2e%2e%2f" must stay as it is: only the two placeholders are filled.
        const QByteArray port = QByteArray::number(server.port());
        request.replace("/%1/", QByteArray('/' + server.token().toLatin1() + '/'));
        request.replace("127.0.0.1:%2", QByteArray("127.0.0.1:" + port));
        request.replace("evil.example:%2", QByteArray("evil.example:" + port));
        request.replace("localhost:%2", QByteArray("localhost:" + port));
        const QByteArray reply = exchange(server.port(), request);
        QCOMPARE(statusOf(reply), status);
        if (!contentType.isEmpty())
            QVERIFY2(reply.contains(QByteArray("Content-Type: " + contentType + "\r\n")),
                     reply.left(300));
        QVERIFY(reply.contains("Connection: close\r\n"));
    }

    void headOmitsTheBody()
    {
        CragmontServer server;
        QVERIFY(server.start());
        const QByteArray reply =
            exchange(server.port(), "HEAD /" + server.token().toLatin1() +
                                        "/index.html HTTP/1.1\r\nHost: 127.0.0.1:" +
                                        QByteArray::number(server.port()) + "\r\n\r\n");
        QCOMPARE(statusOf(reply), 200);
        QVERIFY(reply.endsWith("\r\n\r\n"));
        QVERIFY(!reply.contains("<canvas"));
    }

    void oversizedAndSilentClientsAreDropped()
    {
        CragmontServer server;
        QVERIFY(server.start());
        const QByteArray huge = "GET /" + server.token().toLatin1() +
                                "/index.html HTTP/1.1\r\nX-Pad: " +
                                QByteArray(CragmontServer::MaxRequestBytes + 10, 'a');
        QCOMPARE(statusOf(exchange(server.port(), huge)), 431);

        // A client that never finishes its request is closed, not kept for ever.
        QTcpSocket silent;
        silent.connectToHost(QHostAddress::LocalHost, server.port());
        silent.write("GET /");
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QAbstractSocket::ConnectedState, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QAbstractSocket::UnconnectedState,
                                  CragmontServer::IdleTimeoutMs + 3000);
    }
};

TSV_TEST_GUILESS_MAIN(TestCragmontServer)
#include "tst_cragmontserver.moc"
