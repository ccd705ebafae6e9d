#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace TestKit {

// One text frame a client sent to the relay.
struct RelayFrame
{
    int connection = 0; // numbered from 1 in the order the relay accepted them
    QString clientType; // "bot" or "app" once authenticated, empty before
    qint64 timeMs = 0;  // when it arrived, ms since 1970
    QJsonObject message;

    QString type() const { return message.value(QLatin1String("type")).toString(); }
    QString channel() const { return message.value(QLatin1String("channel")).toString(); }
};

// A real companion relay on 127.0.0.1 (port chosen by the system) for the desktop's relay
// clients, the bridge pages and RelayPeer. It answers "auth" as told (accept, reject with a text,
// or never answer), records every frame with its connection, client kind and time, and routes as
// the desktop expects of a relay:
//   "register_channel" (bot)   binds the channel to that connection; apps get "channel_update"
//   "term_data" (bot)          to every app
//   "term_input", "term_resize", "user_prompt", "interrupt_request" (app)
//                              to the bot that registered the message's channel
//   "list_directory", "remote_start_session", "list_models" (app)
//                              to every bot that registered no channel (the control connection)
//   "directory_listing", "remote_session_started", "model_manifest" (bot)   to every app
//   "rename_channel" (app)     "channel_update" with the new name to everyone
//   JSON "ping" (app)          "pong" with the same "pingId"
// WebSocket ping frames are answered with pongs. A test can also send any frame, drop every
// connection, stop listening and listen again on the same port.
//
// Silent mode (listenSilent) is a raw TCP peer instead: it completes the WebSocket handshake,
// answers the first frame with a successful "auth_result", then reads nothing more, pings
// included.
//
// Calls are meant for the thread the relay lives in; frames() and the counters may be read from
// any thread.
class FakeRelay : public QObject
{
    Q_OBJECT

public:
    enum class AuthMode { Accept, Reject, Ignore };

    explicit FakeRelay(QObject *parent = nullptr);
    ~FakeRelay() override;

    bool listen(quint16 port = 0);
    bool listenSilent(quint16 port = 0);
    // wss with the test kit's certificate for 127.0.0.1 (see LocalTls), which this process
    // trusts from then on. Call it instead of listen().
    bool listenTls(quint16 port = 0);
    quint16 port() const { return m_port; }
    QUrl url() const; // ws://127.0.0.1:<port> (wss with TLS)

    // Accept checks the token when one is expected (a wrong one is rejected with rejectText).
    void setAuthMode(AuthMode mode, const QString &rejectText = QStringLiteral("Invalid token"));
    void setExpectedToken(const QString &token) { m_expectedToken = token; }
    // Off: frames are routed but not kept (long streams).
    void setRecording(bool on) { m_recording = on; }

    QList<RelayFrame> frames() const;
    QList<RelayFrame> frames(const QString &type) const;
    void clearFrames();
    // Spins the event loop until `count` frames of `type` (any type when empty) were recorded.
    [[nodiscard]] bool waitForFrames(const QString &type, int count, int timeoutMs = 5000) const;

    int acceptedConnections() const { return m_accepted; } // every connection ever accepted
    int openConnections() const;
    QList<int> connections(const QString &clientType) const; // open and authenticated
    // The connection that registered the channel, 0 when none.
    int channelOwner(const QString &channel) const { return m_channels.value(channel); }

    void sendTo(int connection, const QJsonObject &message);
    void sendTextTo(int connection, const QString &text); // anything, even invalid JSON
    void broadcast(const QJsonObject &message, const QString &clientType = QString());
    // "channel_update" with "agentStatus" "removed" to every client.
    void removeChannel(const QString &channel);

    void dropConnections();
    void stopListening(); // closes the listener and every connection; keeps the port number
    bool resumeListening();

Q_SIGNALS:
    void frameReceived(const TestKit::RelayFrame &frame);
    void clientAuthenticated(int connection, const QString &clientType);

private:
    struct Client
    {
        QWebSocket *socket = nullptr;
        QString clientType;
        bool authenticated = false;
    };
    struct SilentPeer
    {
        QTcpSocket *socket = nullptr;
        QByteArray buffer;
        int stage = 0; // 0 handshake, 1 waiting for the first frame, 2 deaf
    };

    void onNewConnection();
    void onText(int id, const QString &text);
    void route(int id, Client &client, const QJsonObject &message);
    void record(int id, const QString &clientType, const QJsonObject &message);
    void onSilentConnection();
    void onSilentData(int id);

    QWebSocketServer *m_server = nullptr;
    QTcpServer *m_silentServer = nullptr;
    bool m_silent = false;
    bool m_tls = false;
    quint16 m_port = 0;
    AuthMode m_authMode = AuthMode::Accept;
    QString m_rejectText;
    QString m_expectedToken;
    bool m_recording = true;
    int m_accepted = 0;
    QHash<int, Client> m_clients;
    QHash<int, SilentPeer> m_silentPeers;
    QHash<QString, int> m_channels;
    mutable QMutex m_mutex;
    QList<RelayFrame> m_frames;
    QString m_currentText; // the frame being routed, as it came
};

} // namespace TestKit

Q_DECLARE_METATYPE(TestKit::RelayFrame)
