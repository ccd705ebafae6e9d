#pragma once

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QTimer;
class QWebSocket;

// One connection of the desktop to the companion relay: it authenticates as a "bot", keeps the
// connection alive with WebSocket pings, reconnects with a growing delay and re-registers its
// channel after every successful authentication.
//
// Only "wss://" addresses are opened, and "ws://" ones only to this computer (127.0.0.1, ::1,
// localhost): the relay token and every terminal byte travel on this connection. Any other
// address is refused once, at construction, with a warning; the client then stays idle as after
// a rejected token. Certificate errors are never ignored.
//
// Every wait is bounded: a connection that is not authenticated within
// TwIntervals::authTimeoutMs of connecting is dropped and retried, a ping without a pong within
// TwIntervals::pongTimeoutMs likewise, and an incoming message over MaxIncomingMessageBytes
// closes the connection. No log line holds the token or message content; addresses are logged
// without user info, query or fragment, and a text from the relay is cleansed of the token and
// every secret the program holds (HeldSecrets) before it is logged or passed on.
class TwRelayClient : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxIncomingMessageBytes = 1024 * 1024;

    TwRelayClient(const QString &relayUrl, const QString &relayToken, QObject *parent = nullptr);
    ~TwRelayClient() override;

    void connectToRelay();
    // Ends the connection and any pending reconnection; emits nothing.
    void stop();
    // Sends one compact JSON text frame when connected; otherwise the message is dropped.
    void send(const QJsonObject &message);
    // The same for a message already written as compact JSON (UTF-8).
    void sendCompactJson(const QByteArray &message);
    void registerChannel(const QString &channel, const QString &name, const QString &agentStatus);
    void sendAgentEvent(const QString &channel, const QString &kind, const QJsonObject &data,
                        bool isFinal, const QString &requestId);
    void scheduleReconnect();
    bool isConnected() const;

    // The address after the rewrite to a WebSocket scheme.
    QString relayUrl() const { return m_relayUrl; }
    // Why the address is refused; empty when it may be opened.
    QString addressProblem() const { return m_addressProblem; }
    // Bytes handed to the connection and not yet written to the network.
    qint64 bytesToWrite() const;
    int reconnectDelay() const { return m_reconnectDelay; }

    // "https:" → "wss:", "http:" → "ws:" (anchored, case-sensitive); anything else unchanged.
    static QString rewriteAddress(const QString &address);
    // Empty when `address` (already rewritten) may be opened, else the reason (without secrets).
    static QString checkAddress(const QString &address);
    // The address as telemetry may carry it: without user info, query or fragment.
    static QString telemetryAddress(const QString &address);

    // Posts {"source": "desktop", "event", "data", ["email"]} to "/api/telemetry/event" below the
    // product's API base address, without a bearer header. Without a usable base nothing is sent.
    // The reply is not examined.
    static void reportTelemetryEvent(const QString &event, const QJsonObject &data,
                                     const QString &email = QString());

Q_SIGNALS:
    void connected();
    void disconnected();
    // `error` is the relay's text cleansed of the token, the held secrets and addresses' queries.
    void authFailed(const QString &error);
    void messageReceived(const QJsonObject &msg);
    // Part of the unsent data reached the network (see bytesToWrite).
    void bytesWritten();

private Q_SLOTS:
    void onWsConnected();
    void onWsDisconnected();
    void onWsTextMessageReceived(const QString &message);
    void onWsError(QAbstractSocket::SocketError error);
    void onReconnectTimer();
    void onPingTimer();
    void onPongReceived();
    void onPongTimeout();
    void onAuthTimeout();

private:
    struct Registration
    {
        QString channel;
        QString name;
        QString agentStatus;
    };

    QString heldTokenName() const;
    void cleanup();
    // What every loss of the connection does: flags, keepalive, the reconnection, the signal.
    void handleConnectionLost();
    void closeSocket();

    QString m_relayUrl;
    QString m_relayToken;
    QPointer<QWebSocket> m_ws;
    bool m_authenticated = false;
    bool m_stopping = false;
    QTimer *m_reconnectTimer = nullptr;
    int m_reconnectDelay = 0;
    int m_delayBeforeOpen = 0; // the delay before the current connection's open reset it
    QTimer *m_pingTimer = nullptr;
    QTimer *m_pongTimer = nullptr;
    std::optional<Registration> m_registration;
    QTimer *m_authTimer = nullptr;
    QString m_addressProblem;
    bool m_lossHandled = false; // the current socket's loss was already handled
};
