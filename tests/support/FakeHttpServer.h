#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace TestKit {

struct HttpRequest
{
    QByteArray method;
    QString path; // percent-decoded, without the query
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // keys lower-case; repeated headers joined with ", "
    QByteArray body;                      // Content-Length or chunked body, decoded
    QByteArray target;                    // the raw request target as sent ("/a%20b?x=1")
    QByteArray version;                   // "HTTP/1.1"

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct HttpReply
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;   // answer this much later
    bool hang = false; // never answer; the connection stays open until the client gives up
    bool drop = false; // close the connection without answering

    // headers.append({a, b}) is ambiguous for QList<QPair>; use this or headers.emplaceBack(a, b).
    HttpReply &withHeader(const QByteArray &name, const QByteArray &value);

    static HttpReply json(const QByteArray &body, int status = 200);
    static HttpReply text(const QByteArray &body, int status = 200);
};

// A real HTTP/1.1 server on 127.0.0.1 (port chosen by the system) that lives in the test's own
// thread: the code under test must talk to it without blocking that thread (QNetworkAccessManager,
// a web view, or another process). Every complete request is recorded before its route runs.
// Unrouted paths answer 404. A later route() for the same method and path replaces the earlier
// one; a route for method "*" answers any method that has no route of its own. A path ending in
// "*" matches every path starting with what comes before it (exact paths win).
//
//     TestKit::FakeHttpServer server;
//     QVERIFY(server.listen());
//     server.route("POST", "/api/login", TestKit::HttpReply::json(R"({"token":"t"})"));
//     TestKit::ScopedEnv api("TESSARAVINE_API_BASE_URL", server.baseUrl().toString().toUtf8());
//     ... run the code under test ...
//     QVERIFY(server.waitForRequests(1));
//     QCOMPARE(server.requests().first().header("authorization"), QByteArray("Bearer t"));
class FakeHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpReply(const HttpRequest &)>;

    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool listen();
    // Serves https instead, with a certificate for 127.0.0.1 made once per test process; from
    // then on the process's default QSslConfiguration trusts it, so the code under test keeps its
    // ordinary certificate checks. Call it instead of listen().
    bool listenTls();
    bool isTls() const { return m_tls; }
    quint16 port() const;
    QUrl baseUrl() const;                        // "http://127.0.0.1:<port>" (https with TLS)
    QUrl url(const QString &pathAndQuery) const; // baseUrl() + "/a?b=c"

    void route(const QByteArray &method, const QString &path, const HttpReply &reply);
    void routeHandler(const QByteArray &method, const QString &path, Handler handler);
    void clearRoutes();

    QList<HttpRequest> requests() const;
    void clearRequests();
    // Spins the event loop until at least `count` requests were recorded since the last
    // clearRequests(); false on timeout.
    [[nodiscard]] bool waitForRequests(int count, int timeoutMs = 5000);

    int openConnections() const; // connections currently open from clients

Q_SIGNALS:
    void requestReceived(const TestKit::HttpRequest &request);

private:
    struct Connection
    {
        QByteArray buffer;
        bool busy = false;    // a request is being answered (delayed); later ones wait in order
        bool closing = false; // no further requests are read on this connection
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void processBuffer(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const HttpRequest &request);
    void writeReply(QTcpSocket *socket, const HttpRequest &request, const HttpReply &reply);
    Handler findHandler(const QByteArray &method, const QString &path) const;

    void watchServer();

    QTcpServer *m_server = nullptr;
    bool m_tls = false;
    QMap<QPair<QByteArray, QString>, Handler> m_routes;
    QList<HttpRequest> m_requests;
    QHash<QTcpSocket *, Connection> m_connections;
};

} // namespace TestKit

Q_DECLARE_METATYPE(TestKit::HttpRequest)
