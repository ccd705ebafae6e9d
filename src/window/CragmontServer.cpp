#include "window/CragmontServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QString randomToken()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator *generator = QRandomGenerator::system();
    for (char &byte : bytes)
        byte = char(generator->bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

CragmontServer::CragmontServer(const QString &resourceRoot, QObject *parent)
    : QObject(parent)
    , m_root(resourceRoot)
    , m_token(randomToken())
{}

CragmontServer::~CragmontServer() = default;

bool CragmontServer::start()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &CragmontServer::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qWarning("[CragmontServer] cannot listen on 127.0.0.1: %s",
                 qPrintable(m_server->errorString()));
        return false;
    }
    qInfo("[CragmontServer] serving the game on 127.0.0.1:%u", unsigned(m_server->serverPort()));
    return true;
}

bool CragmontServer::isListening() const
{
    return m_server && m_server->isListening();
}

quint16 CragmontServer::port() const
{
    return isListening() ? m_server->serverPort() : 0;
}

QUrl CragmontServer::entryUrl() const
{
    if (!isListening())
        return {};
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2/index.html").arg(port()).arg(m_token));
}

QByteArray CragmontServer::contentTypeFor(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("html"), "text/html; charset=utf-8"},
        {QStringLiteral("js"), "text/javascript; charset=utf-8"},
        {QStringLiteral("css"), "text/css; charset=utf-8"},
        {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("json"), "application/json"},
    };
    return types.value(suffix, "application/octet-stream");
}

void CragmontServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        QTimer::singleShot(IdleTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void CragmontServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    it->append(socket->readAll());
    const int end = it->indexOf("\r\n\r\n");
    if (end < 0) {
        if (it->size() > MaxRequestBytes) {
            send(socket, error(431, "Request Header Fields Too Large"));
            m_buffers.erase(it);
        }
        return;
    }
    const QByteArray head = it->left(end);
    m_buffers.erase(it);
    send(socket, head.size() > MaxRequestBytes ? error(431, "Request Header Fields Too Large")
                                               : answer(head));
}

CragmontServer::Reply CragmontServer::answer(const QByteArray &head) const
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return error(400, "Bad Request");
    const QByteArray method = requestLine.at(0);
    if (method != "GET" && method != "HEAD")
        return error(405, "Method Not Allowed");

    QByteArray host;
    int hostCount = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "host") {
            host = line.mid(colon + 1).trimmed();
            ++hostCount;
        }
    }
    if (hostCount != 1 || host != QByteArray("127.0.0.1:") + QByteArray::number(port()))
        return error(403, "Forbidden");

    // Only "/<token>/<name>" with a plain file name: no query, no folders, no dot files.
    QByteArray target = requestLine.at(1);
    const int query = target.indexOf('?');
    if (query >= 0)
        target.truncate(query);
    const QByteArray prefix = '/' + m_token.toLatin1() + '/';
    if (!target.startsWith(prefix))
        return error(404, "Not Found");
    QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(target.mid(prefix.size())));
    if (name.isEmpty())
        name = QStringLiteral("index.html");
    static const QRegularExpression plainName(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+\\.[a-z0-9]+")));
    if (!plainName.match(name).hasMatch())
        return error(404, "Not Found");
    QFile file(m_root + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return error(404, "Not Found");

    Reply reply;
    reply.contentType = contentTypeFor(name);
    reply.body = file.readAll();
    reply.headOnly = method == "HEAD";
    return reply;
}

CragmontServer::Reply CragmontServer::error(int status, const QByteArray &reason)
{
    Reply reply;
    reply.status = status;
    reply.reason = reason;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = reason + '\n';
    return reply;
}

void CragmontServer::send(QTcpSocket *socket, const Reply &reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n";
    out += "X-Content-Type-Options: nosniff\r\n";
    out += "Content-Security-Policy: default-src 'self'; frame-ancestors 'none'\r\n";
    out += "Connection: close\r\n\r\n";
    if (!reply.headOnly)
        out += reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}
