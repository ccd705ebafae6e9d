#include "FakeRelay.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include "LocalTls.h"

namespace TestKit {

namespace {

QString typeOf(const QJsonObject &message)
{
    return message.value(QLatin1String("type")).toString();
}

QString compact(const QJsonObject &message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// One unmasked text frame, as a server writes it.
QByteArray serverTextFrame(const QByteArray &payload)
{
    QByteArray frame;
    frame.append(char(0x81));
    const qint64 size = payload.size();
    if (size < 126) {
        frame.append(char(size));
    } else if (size < 65536) {
        frame.append(char(126));
        frame.append(char((size >> 8) & 0xff));
        frame.append(char(size & 0xff));
    } else {
        frame.append(char(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.append(char((size >> shift) & 0xff));
    }
    return frame + payload;
}

// The payload of the first complete client frame in `buffer` (consumed), or nothing yet.
bool takeClientFrame(QByteArray &buffer, QByteArray *payload)
{
    if (buffer.size() < 2)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(buffer.constData());
    qint64 length = data[1] & 0x7f;
    const bool masked = data[1] & 0x80;
    int offset = 2;
    if (length == 126) {
        if (buffer.size() < 4)
            return false;
        length = (qint64(data[2]) << 8) | data[3];
        offset = 4;
    } else if (length == 127) {
        if (buffer.size() < 10)
            return false;
        length = 0;
        for (int i = 0; i < 8; ++i)
            length = (length << 8) | data[2 + i];
        offset = 10;
    }
    const int maskOffset = offset;
    if (masked)
        offset += 4;
    if (buffer.size() < offset + length)
        return false;
    QByteArray out = buffer.mid(offset, int(length));
    if (masked) {
        for (int i = 0; i < out.size(); ++i)
            out[i] = char(out[i] ^ buffer[maskOffset + (i % 4)]);
    }
    buffer.remove(0, int(offset + length));
    *payload = out;
    return true;
}

} // namespace

FakeRelay::FakeRelay(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<TestKit::RelayFrame>();
}

FakeRelay::~FakeRelay()
{
    stopListening();
}

bool FakeRelay::listen(quint16 port)
{
    m_silent = false;
    if (!m_server) {
        m_server = new QWebSocketServer(QStringLiteral("FakeRelay"),
                                        QWebSocketServer::NonSecureMode, this);
        connect(m_server, &QWebSocketServer::newConnection, this, &FakeRelay::onNewConnection);
    }
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

bool FakeRelay::listenTls(quint16 port)
{
    m_silent = false;
    m_tls = true;
    if (!m_server) {
        m_server =
            new QWebSocketServer(QStringLiteral("FakeRelay"), QWebSocketServer::SecureMode, this);
        const LocalTls::Identity identity = LocalTls::identity();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.key);
        m_server->setSslConfiguration(tls);
        connect(m_server, &QWebSocketServer::newConnection, this, &FakeRelay::onNewConnection);
    }
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

bool FakeRelay::listenSilent(quint16 port)
{
    m_silent = true;
    if (!m_silentServer) {
        m_silentServer = new QTcpServer(this);
        connect(m_silentServer, &QTcpServer::newConnection, this, &FakeRelay::onSilentConnection);
    }
    if (!m_silentServer->listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_silentServer->serverPort();
    return true;
}

QUrl FakeRelay::url() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_tls ? QStringLiteral("wss") : QStringLiteral("ws"))
                    .arg(m_port));
}

void FakeRelay::setAuthMode(AuthMode mode, const QString &rejectText)
{
    m_authMode = mode;
    m_rejectText = rejectText;
}

QList<RelayFrame> FakeRelay::frames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QList<RelayFrame> FakeRelay::frames(const QString &type) const
{
    QList<RelayFrame> out;
    for (const RelayFrame &frame : frames()) {
        if (frame.type() == type)
            out.append(frame);
    }
    return out;
}

void FakeRelay::clearFrames()
{
    QMutexLocker lock(&m_mutex);
    m_frames.clear();
}

bool FakeRelay::waitForFrames(const QString &type, int count, int timeoutMs) const
{
    return QTest::qWaitFor(
        [&]() { return (type.isEmpty() ? frames().size() : frames(type).size()) >= count; },
        timeoutMs);
}

int FakeRelay::openConnections() const
{
    return int(m_clients.size() + m_silentPeers.size());
}

QList<int> FakeRelay::connections(const QString &clientType) const
{
    QList<int> ids;
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        if (it->authenticated && it->clientType == clientType)
            ids.append(it.key());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void FakeRelay::sendTo(int connection, const QJsonObject &message)
{
    sendTextTo(connection, compact(message));
}

void FakeRelay::sendTextTo(int connection, const QString &text)
{
    if (m_clients.contains(connection)) {
        m_clients[connection].socket->sendTextMessage(text);
    } else if (m_silentPeers.contains(connection)) {
        m_silentPeers[connection].socket->write(serverTextFrame(text.toUtf8()));
    }
}

void FakeRelay::broadcast(const QJsonObject &message, const QString &clientType)
{
    const QString text = compact(message);
    for (Client &client : m_clients) {
        if (client.authenticated && (clientType.isEmpty() || client.clientType == clientType))
            client.socket->sendTextMessage(text);
    }
}

void FakeRelay::removeChannel(const QString &channel)
{
    m_channels.remove(channel);
    broadcast({{QStringLiteral("type"), QStringLiteral("channel_update")},
               {QStringLiteral("channel"), channel},
               {QStringLiteral("agentStatus"), QStringLiteral("removed")}});
}

void FakeRelay::dropConnections()
{
    const auto clients = m_clients;
    m_clients.clear();
    for (const Client &client : clients) {
        client.socket->disconnect(this);
        client.socket->abort();
        client.socket->deleteLater();
    }
    const auto peers = m_silentPeers;
    m_silentPeers.clear();
    for (const SilentPeer &peer : peers) {
        peer.socket->disconnect(this);
        peer.socket->abort();
        peer.socket->deleteLater();
    }
    m_channels.clear();
}

void FakeRelay::stopListening()
{
    if (m_server)
        m_server->close();
    if (m_silentServer)
        m_silentServer->close();
    dropConnections();
}

bool FakeRelay::resumeListening()
{
    if (m_silent)
        return listenSilent(m_port);
    return m_tls ? listenTls(m_port) : listen(m_port);
}

void FakeRelay::onNewConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        const int id = ++m_accepted;
        socket->setParent(this);
        m_clients.insert(id, Client{socket, QString(), false});
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id](const QString &text) { onText(id, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, id]() {
            const auto it = m_clients.find(id);
            if (it == m_clients.end())
                return;
            it->socket->deleteLater();
            m_clients.erase(it);
            m_channels.removeIf([id](const QHash<QString, int>::iterator &channel) {
                return channel.value() == id;
            });
        });
    }
}

void FakeRelay::record(int id, const QString &clientType, const QJsonObject &message)
{
    RelayFrame frame{id, clientType, QDateTime::currentMSecsSinceEpoch(), message};
    if (m_recording) {
        QMutexLocker lock(&m_mutex);
        m_frames.append(frame);
    }
    Q_EMIT frameReceived(frame);
}

void FakeRelay::onText(int id, const QString &text)
{
    const auto it = m_clients.find(id);
    if (it == m_clients.end())
        return;
    // Long streams: a bot's terminal output goes on to the apps unparsed when nothing is kept.
    static const QString termData = QStringLiteral(R"({"type":"term_data",)");
    if (!m_recording && it->authenticated && it->clientType == QLatin1String("bot") &&
        text.startsWith(termData)) {
        for (Client &app : m_clients) {
            if (app.authenticated && app.clientType == QLatin1String("app"))
                app.socket->sendTextMessage(text);
        }
        return;
    }
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    record(id, it->clientType, message);
    m_currentText = text;
    route(id, *it, message);
    m_currentText.clear();
}

void FakeRelay::route(int id, Client &client, const QJsonObject &message)
{
    const QString type = typeOf(message);
    const QString channel = message.value(QLatin1String("channel")).toString();

    if (type == QLatin1String("auth")) {
        if (m_authMode == AuthMode::Ignore)
            return;
        const bool tokenOk = m_expectedToken.isEmpty() ||
                             message.value(QLatin1String("token")).toString() == m_expectedToken;
        if (m_authMode == AuthMode::Reject || !tokenOk) {
            client.socket->sendTextMessage(
                compact({{QStringLiteral("type"), QStringLiteral("auth_result")},
                         {QStringLiteral("success"), false},
                         {QStringLiteral("error"), m_rejectText}}));
            return;
        }
        client.authenticated = true;
        client.clientType = message.value(QLatin1String("clientType")).toString();
        client.socket->sendTextMessage(
            compact({{QStringLiteral("type"), QStringLiteral("auth_result")},
                     {QStringLiteral("success"), true}}));
        Q_EMIT clientAuthenticated(id, client.clientType);
        return;
    }
    if (!client.authenticated)
        return;

    const bool fromBot = client.clientType == QLatin1String("bot");
    if (fromBot && type == QLatin1String("register_channel")) {
        m_channels.insert(channel, id);
        QJsonObject update{
            {QStringLiteral("type"), QStringLiteral("channel_update")},
            {QStringLiteral("channel"), channel},
            {QStringLiteral("name"), message.value(QLatin1String("name"))},
            {QStringLiteral("agentStatus"), message.value(QLatin1String("agentStatus"))}};
        broadcast(update, QStringLiteral("app"));
    } else if (fromBot &&
               (type == QLatin1String("term_data") || type == QLatin1String("directory_listing") ||
                type == QLatin1String("remote_session_started") ||
                type == QLatin1String("model_manifest"))) {
        broadcast(message, QStringLiteral("app"));
    } else if (!fromBot &&
               (type == QLatin1String("term_input") || type == QLatin1String("term_resize") ||
                type == QLatin1String("user_prompt") ||
                type == QLatin1String("interrupt_request"))) {
        const int owner = m_channels.value(channel);
        if (owner && m_clients.contains(owner))
            m_clients[owner].socket->sendTextMessage(m_currentText);
    } else if (!fromBot && (type == QLatin1String("list_directory") ||
                            type == QLatin1String("remote_start_session") ||
                            type == QLatin1String("list_models"))) {
        const QList<int> owners = m_channels.values();
        for (const int bot : connections(QStringLiteral("bot"))) {
            if (!owners.contains(bot))
                m_clients[bot].socket->sendTextMessage(compact(message));
        }
    } else if (!fromBot && type == QLatin1String("rename_channel")) {
        broadcast({{QStringLiteral("type"), QStringLiteral("channel_update")},
                   {QStringLiteral("channel"), channel},
                   {QStringLiteral("name"), message.value(QLatin1String("name"))}});
    } else if (!fromBot && type == QLatin1String("ping")) {
        client.socket->sendTextMessage(
            compact({{QStringLiteral("type"), QStringLiteral("pong")},
                     {QStringLiteral("pingId"), message.value(QLatin1String("pingId"))}}));
    }
}

void FakeRelay::onSilentConnection()
{
    while (QTcpSocket *socket = m_silentServer->nextPendingConnection()) {
        const int id = ++m_accepted;
        socket->setParent(this);
        m_silentPeers.insert(id, SilentPeer{socket, QByteArray(), 0});
        connect(socket, &QTcpSocket::readyRead, this, [this, id]() { onSilentData(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id]() {
            const auto it = m_silentPeers.find(id);
            if (it == m_silentPeers.end())
                return;
            it->socket->deleteLater();
            m_silentPeers.erase(it);
        });
    }
}

void FakeRelay::onSilentData(int id)
{
    auto it = m_silentPeers.find(id);
    if (it == m_silentPeers.end() || it->stage == 2)
        return;
    SilentPeer &peer = *it;
    peer.buffer += peer.socket->readAll();
    if (peer.stage == 0) {
        const int end = peer.buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QByteArray key;
        for (const QByteArray &line : peer.buffer.left(end).split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(int(qstrlen("sec-websocket-key:"))).trimmed();
        }
        peer.buffer.remove(0, end + 4);
        const QByteArray accept =
            QCryptographicHash::hash(QByteArray(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"),
                                     QCryptographicHash::Sha1)
                .toBase64();
        peer.socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                           "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                           accept + "\r\n\r\n");
        peer.stage = 1;
    }
    QByteArray payload;
    if (peer.stage == 1 && takeClientFrame(peer.buffer, &payload)) {
        const QJsonObject message = QJsonDocument::fromJson(payload).object();
        record(id, message.value(QLatin1String("clientType")).toString(), message);
        peer.socket->write(
            serverTextFrame(compact({{QStringLiteral("type"), QStringLiteral("auth_result")},
                                     {QStringLiteral("success"), true}})
                                .toUtf8()));
        // From here on nothing is read: pings stay unanswered, and a sender's data backs up.
        peer.stage = 2;
        peer.socket->setReadBufferSize(1);
        peer.socket->disconnect(this);
        connect(peer.socket, &QTcpSocket::disconnected, this, [this, id]() {
            const auto gone = m_silentPeers.find(id);
            if (gone == m_silentPeers.end())
                return;
            gone->socket->deleteLater();
            m_silentPeers.erase(gone);
        });
    }
}

} // namespace TestKit
