#include "FakeHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "LocalTls.h"

namespace TestKit {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

bool hasHeader(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

enum class Parse { Incomplete, Complete, Malformed };

// Decodes a chunked body that starts at `from`; sets `end` to the first byte after it.
Parse decodeChunked(const QByteArray &buffer, qsizetype from, QByteArray *body, qsizetype *end)
{
    qsizetype pos = from;
    body->clear();
    for (;;) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
        if (lineEnd < 0) {
            return Parse::Incomplete;
        }
        QByteArray sizeText = buffer.mid(pos, lineEnd - pos);
        const qsizetype semicolon = sizeText.indexOf(';');
        if (semicolon >= 0) {
            sizeText.truncate(semicolon);
        }
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            return Parse::Malformed;
        }
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailers (ignored) end with an empty line.
            const qsizetype trailerEnd = buffer.indexOf("\r\n\r\n", pos - 2);
            if (trailerEnd < 0) {
                return Parse::Incomplete;
            }
            *end = trailerEnd + 4;
            return Parse::Complete;
        }
        if (buffer.size() < pos + size + 2) {
            return Parse::Incomplete;
        }
        body->append(buffer.mid(pos, size));
        pos += size;
        if (buffer.mid(pos, 2) != "\r\n") {
            return Parse::Malformed;
        }
        pos += 2;
    }
}

} // namespace

HttpReply HttpReply::json(const QByteArray &body, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.headers.emplaceBack("Content-Type", "application/json");
    reply.body = body;
    return reply;
}

HttpReply &HttpReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.emplaceBack(name, value);
    return *this;
}

HttpReply HttpReply::text(const QByteArray &body, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.headers.emplaceBack("Content-Type", "text/plain; charset=utf-8");
    reply.body = body;
    return reply;
}

FakeHttpServer::FakeHttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    qRegisterMetaType<TestKit::HttpRequest>();
    watchServer();
}

void FakeHttpServer::watchServer()
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
    // A TLS connection becomes pending only once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this,
            &FakeHttpServer::onNewConnection);
}

bool FakeHttpServer::listenTls()
{
    if (m_server->isListening())
        return m_tls;
    const LocalTls::Identity identity = LocalTls::identity();
    if (identity.certificate.isNull() || identity.key.isNull())
        return false;
    auto *server = new QSslServer(this);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(identity.certificate);
    config.setPrivateKey(identity.key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(config);
    delete m_server;
    m_server = server;
    m_tls = true;
    watchServer();
    return listen();
}

FakeHttpServer::~FakeHttpServer()
{
    // Sockets are children of the server; closing them first keeps their signals from reaching
    // a half-destroyed object.
    const auto sockets = m_connections.keys();
    m_connections.clear();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
    }
}

bool FakeHttpServer::listen()
{
    if (m_server->isListening()) {
        return true;
    }
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qWarning("[FakeHttpServer] cannot listen: %s", qPrintable(m_server->errorString()));
        return false;
    }
    return true;
}

quint16 FakeHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl FakeHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port()));
}

QUrl FakeHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(baseUrl().toString() + pathAndQuery);
}

void FakeHttpServer::route(const QByteArray &method, const QString &path, const HttpReply &reply)
{
    routeHandler(method, path, [reply](const HttpRequest &) { return reply; });
}

void FakeHttpServer::routeHandler(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.insert({method.toUpper(), path}, std::move(handler));
}

void FakeHttpServer::clearRoutes()
{
    m_routes.clear();
}

QList<HttpRequest> FakeHttpServer::requests() const
{
    return m_requests;
}

void FakeHttpServer::clearRequests()
{
    m_requests.clear();
}

bool FakeHttpServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_requests.size() < count) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (m_requests.size() < count) {
            QThread::msleep(2);
        }
    }
    return true;
}

int FakeHttpServer::openConnections() const
{
    return int(m_connections.size());
}

void FakeHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0) {
            onReadyRead(socket);
        }
    }
}

void FakeHttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end()) {
        return;
    }
    it->buffer.append(socket->readAll());
    processBuffer(socket);
}

void FakeHttpServer::processBuffer(QTcpSocket *socket)
{
    for (;;) {
        auto it = m_connections.find(socket);
        if (it == m_connections.end() || it->busy || it->closing) {
            return;
        }
        QByteArray &buffer = it->buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }

        HttpRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        bool malformed = requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.");
        if (!malformed) {
            request.method = requestLine.at(0).toUpper();
            request.target = requestLine.at(1);
            request.version = requestLine.at(2);
            const qsizetype question = request.target.indexOf('?');
            const QByteArray rawPath =
                question < 0 ? request.target : request.target.left(question);
            request.path = QUrl::fromPercentEncoding(rawPath);
            if (question >= 0) {
                request.query.setQuery(QString::fromUtf8(request.target.mid(question + 1)));
            }
        }
        for (qsizetype i = 1; i < lines.size() && !malformed; ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                malformed = true;
                break;
            }
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (request.headers.contains(name)) {
                request.headers[name] += ", " + value;
            } else {
                request.headers.insert(name, value);
            }
        }

        qsizetype end = headerEnd + 4;
        if (!malformed) {
            if (request.header("transfer-encoding").toLower().contains("chunked")) {
                const Parse parsed = decodeChunked(buffer, end, &request.body, &end);
                if (parsed == Parse::Incomplete) {
                    return;
                }
                malformed = parsed == Parse::Malformed;
            } else if (request.headers.contains("content-length")) {
                bool ok = false;
                const qlonglong length = request.header("content-length").toLongLong(&ok);
                if (!ok || length < 0) {
                    malformed = true;
                } else if (buffer.size() < end + length) {
                    if (request.header("expect").toLower() == "100-continue" &&
                        buffer.size() == end) {
                        socket->write("HTTP/1.1 100 Continue\r\n\r\n");
                    }
                    return;
                } else {
                    request.body = buffer.mid(end, length);
                    end += length;
                }
            }
        }

        if (malformed) {
            qWarning("[FakeHttpServer] malformed request: %s",
                     lines.value(0).left(200).trimmed().constData());
            it->closing = true;
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: "
                          "close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }

        buffer.remove(0, end);
        it->busy = true;
        m_requests.append(request);
        Q_EMIT requestReceived(request);
        answer(socket, request);
    }
}

void FakeHttpServer::answer(QTcpSocket *socket, const HttpRequest &request)
{
    const Handler handler = findHandler(request.method, request.path);
    HttpReply reply;
    if (handler) {
        reply = handler(request);
    } else {
        reply = HttpReply::text("not found\n", 404);
    }
    if (!m_connections.contains(socket)) {
        return; // the handler ran a nested event loop and the client left meanwhile
    }

    if (reply.hang) {
        m_connections[socket].closing = true;
        return;
    }
    if (reply.drop) {
        m_connections[socket].closing = true;
        socket->abort();
        return;
    }
    if (reply.delayMs > 0) {
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [this, guard, request, reply] {
            if (guard && m_connections.contains(guard)) {
                writeReply(guard, request, reply);
            }
        });
        return;
    }
    writeReply(socket, request, reply);
}

void FakeHttpServer::writeReply(QTcpSocket *socket, const HttpRequest &request,
                                const HttpReply &reply)
{
    const QByteArray connection = request.header("connection").toLower();
    bool close = connection.contains("close") ||
                 (request.version == "HTTP/1.0" && !connection.contains("keep-alive"));
    for (const auto &header : reply.headers) {
        if (header.first.compare("Connection", Qt::CaseInsensitive) == 0) {
            close = header.second.toLower().contains("close");
        }
    }

    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto &header : reply.headers) {
        out += header.first + ": " + header.second + "\r\n";
    }
    if (!hasHeader(reply.headers, "Content-Length")) {
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    }
    if (close && !hasHeader(reply.headers, "Connection")) {
        out += "Connection: close\r\n";
    }
    out += "\r\n";
    if (request.method != "HEAD") {
        out += reply.body;
    }
    socket->write(out);

    Connection &state = m_connections[socket];
    state.busy = false;
    if (close) {
        state.closing = true;
        socket->disconnectFromHost();
        return;
    }
    processBuffer(socket);
}

FakeHttpServer::Handler FakeHttpServer::findHandler(const QByteArray &method,
                                                    const QString &path) const
{
    for (const QByteArray &m : {method, QByteArray("*")}) {
        const auto exact = m_routes.constFind({m, path});
        if (exact != m_routes.constEnd()) {
            return exact.value();
        }
    }
    // The longest matching prefix route wins, the method's own before "*".
    for (const QByteArray &m : {method, QByteArray("*")}) {
        Handler best;
        qsizetype bestLength = -1;
        for (auto it = m_routes.constBegin(); it != m_routes.constEnd(); ++it) {
            const QString &routePath = it.key().second;
            if (it.key().first != m || !routePath.endsWith(QLatin1Char('*'))) {
                continue;
            }
            const QString prefix = routePath.chopped(1);
            if (path.startsWith(prefix) && prefix.size() > bestLength) {
                best = it.value();
                bestLength = prefix.size();
            }
        }
        if (best) {
            return best;
        }
    }
    return Handler();
}

} // namespace TestKit
