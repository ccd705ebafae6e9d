#include "bridge/TwRelayClient.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslError>
#include <QTimer>
#include <QWebSocket>

#include "bridge/TwIntervals.h"
#include "core/ApiBaseUrl.h"
#include "core/HeldSecrets.h"
#include "core/NavLog.h"
#include "core/SettingsStorage.h"

namespace {

QString type(const QJsonObject &message)
{
    return message.value(QLatin1String("type")).toString();
}

} // namespace

TwRelayClient::TwRelayClient(const QString &relayUrl, const QString &relayToken, QObject *parent)
    : QObject(parent)
    , m_relayUrl(rewriteAddress(relayUrl))
    , m_relayToken(relayToken)
    , m_reconnectTimer(new QTimer(this))
    , m_reconnectDelay(TwIntervals::current().reconnectInitialMs)
    , m_pingTimer(new QTimer(this))
    , m_pongTimer(new QTimer(this))
    , m_authTimer(new QTimer(this))
{
    HeldSecrets::hold(heldTokenName(), m_relayToken);
    m_reconnectTimer->setSingleShot(true);
    m_pongTimer->setSingleShot(true);
    m_authTimer->setSingleShot(true);
    connect(m_reconnectTimer, &QTimer::timeout, this, &TwRelayClient::onReconnectTimer);
    connect(m_pingTimer, &QTimer::timeout, this, &TwRelayClient::onPingTimer);
    connect(m_pongTimer, &QTimer::timeout, this, &TwRelayClient::onPongTimeout);
    connect(m_authTimer, &QTimer::timeout, this, &TwRelayClient::onAuthTimeout);

    m_addressProblem = checkAddress(m_relayUrl);
    if (!m_addressProblem.isEmpty()) {
        qWarning("[TwRelay] Relay address refused (%s): %s", qPrintable(m_addressProblem),
                 qPrintable(redactedUrl(QUrl(m_relayUrl))));
        m_stopping = true;
    }
}

TwRelayClient::~TwRelayClient()
{
    m_stopping = true;
    m_reconnectTimer->stop();
    cleanup();
    m_registration.reset();
    HeldSecrets::hold(heldTokenName(), QString());
}

QString TwRelayClient::heldTokenName() const
{
    return QStringLiteral("relay token of connection %1").arg(quintptr(this), 0, 16);
}

QString TwRelayClient::rewriteAddress(const QString &address)
{
    static const QRegularExpression https(QStringLiteral("^https:"));
    static const QRegularExpression http(QStringLiteral("^http:"));
    QString rewritten = address;
    rewritten.replace(https, QStringLiteral("wss:"));
    rewritten.replace(http, QStringLiteral("ws:"));
    return rewritten;
}

QString TwRelayClient::checkAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("not a WebSocket address with a host");
    if (!url.userInfo().isEmpty())
        return QStringLiteral("user info in the address");
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("wss"))
        return QString();
    if (scheme == QLatin1String("ws")) {
        const QString host = url.host().toLower();
        if (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
            host == QLatin1String("localhost"))
            return QString();
        return QStringLiteral("unencrypted ws:// to another computer");
    }
    return QStringLiteral("scheme is neither wss nor ws");
}

QString TwRelayClient::telemetryAddress(const QString &address)
{
    QUrl url(address);
    if (!url.isValid())
        return QString();
    url.setUserInfo(QString());
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString(QUrl::FullyEncoded);
}

void TwRelayClient::connectToRelay()
{
    if (!m_addressProblem.isEmpty()) {
        qWarning("[TwRelay] Not connecting: the relay address was refused (%s)",
                 qPrintable(m_addressProblem));
        return;
    }
    m_stopping = false;
    m_reconnectTimer->stop();
    cleanup();
    qInfo("[TwRelay] Connecting to %s", qPrintable(redactedUrl(QUrl(m_relayUrl))));

    m_ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_ws->setMaxAllowedIncomingMessageSize(MaxIncomingMessageBytes);
    m_ws->setMaxAllowedIncomingFrameSize(MaxIncomingMessageBytes);
    m_lossHandled = false;
    connect(m_ws, &QWebSocket::connected, this, &TwRelayClient::onWsConnected);
    connect(m_ws, &QWebSocket::disconnected, this, &TwRelayClient::onWsDisconnected);
    connect(m_ws, &QWebSocket::textMessageReceived, this, &TwRelayClient::onWsTextMessageReceived);
    connect(m_ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &TwRelayClient::onWsError);
    connect(m_ws, &QWebSocket::pong, this, &TwRelayClient::onPongReceived);
    connect(m_ws, &QWebSocket::bytesWritten, this, &TwRelayClient::bytesWritten);
    // Reported, never ignored: the connection then fails and is retried later.
    connect(m_ws, &QWebSocket::sslErrors, this, [](const QList<QSslError> &errors) {
        for (const QSslError &error : errors)
            qWarning("[TwRelay] TLS error: %s", qPrintable(error.errorString()));
    });
    // Qt has no limit on the opening handshake; this covers it and the authentication.
    m_authTimer->start(TwIntervals::current().authTimeoutMs);
    m_ws->open(QUrl(m_relayUrl));
}

void TwRelayClient::stop()
{
    m_stopping = true;
    m_reconnectTimer->stop();
    cleanup();
}

void TwRelayClient::cleanup()
{
    m_pingTimer->stop();
    m_pongTimer->stop();
    m_authTimer->stop();
    m_authenticated = false;
    if (m_ws) {
        QWebSocket *ws = m_ws;
        m_ws.clear();
        ws->disconnect(this);
        ws->close(QWebSocketProtocol::CloseCodeNormal, QString());
        ws->deleteLater();
    }
}

void TwRelayClient::send(const QJsonObject &message)
{
    if (!m_ws || m_ws->state() != QAbstractSocket::ConnectedState)
        return;
    m_ws->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void TwRelayClient::sendCompactJson(const QByteArray &message)
{
    if (!m_ws || m_ws->state() != QAbstractSocket::ConnectedState)
        return;
    m_ws->sendTextMessage(QString::fromUtf8(message));
}

void TwRelayClient::registerChannel(const QString &channel, const QString &name,
                                    const QString &agentStatus)
{
    m_registration = Registration{channel, name, agentStatus};
    send({{QStringLiteral("type"), QStringLiteral("register_channel")},
          {QStringLiteral("channel"), channel},
          {QStringLiteral("name"), name},
          {QStringLiteral("agentStatus"), agentStatus}});
}

void TwRelayClient::sendAgentEvent(const QString &channel, const QString &kind,
                                   const QJsonObject &data, bool isFinal, const QString &requestId)
{
    QJsonObject message{{QStringLiteral("type"), QStringLiteral("agent_event")},
                        {QStringLiteral("channel"), channel},
                        {QStringLiteral("kind"), kind},
                        {QStringLiteral("data"), data},
                        {QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch()},
                        {QStringLiteral("isFinal"), isFinal}};
    if (!requestId.isEmpty())
        message.insert(QStringLiteral("requestId"), requestId);
    send(message);
}

void TwRelayClient::scheduleReconnect()
{
    m_reconnectTimer->start(m_reconnectDelay);
    m_reconnectDelay =
        TwDelays::nextReconnectDelay(m_reconnectDelay, TwIntervals::current().reconnectMaxMs);
}

bool TwRelayClient::isConnected() const
{
    return m_authenticated && m_ws && m_ws->state() == QAbstractSocket::ConnectedState;
}

qint64 TwRelayClient::bytesToWrite() const
{
    return m_ws ? m_ws->bytesToWrite() : 0;
}

void TwRelayClient::onWsConnected()
{
    qInfo("[TwRelay] Connected. Authenticating...");
    m_delayBeforeOpen = m_reconnectDelay;
    m_reconnectDelay = TwIntervals::current().reconnectInitialMs;
    send({{QStringLiteral("type"), QStringLiteral("auth")},
          {QStringLiteral("token"), m_relayToken},
          {QStringLiteral("clientType"), QStringLiteral("bot")}});
}

void TwRelayClient::onWsDisconnected()
{
    if (m_lossHandled)
        return;
    if (m_ws && m_ws->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        qWarning("[TwRelay] Relay sent a message over %lld bytes — connection closed",
                 qlonglong(MaxIncomingMessageBytes));
    handleConnectionLost();
}

void TwRelayClient::handleConnectionLost()
{
    m_lossHandled = true;
    m_authenticated = false;
    m_pingTimer->stop();
    m_pongTimer->stop();
    m_authTimer->stop();
    if (!m_stopping) {
        qInfo("[TwRelay] Disconnected. Reconnecting in %ds...", m_reconnectDelay / 1000);
        scheduleReconnect();
    }
    Q_EMIT disconnected();
}

void TwRelayClient::onWsTextMessageReceived(const QString &message)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("[TwRelay] Invalid JSON from relay");
        return;
    }
    const QJsonObject msg = document.object();
    const QString kind = type(msg);

    if (kind == QLatin1String("channel_update")) {
        if (msg.contains(QLatin1String("name")) && m_registration &&
            msg.value(QLatin1String("channel")).toString() == m_registration->channel)
            m_registration->name = msg.value(QLatin1String("name")).toString();
        Q_EMIT messageReceived(msg);
        return;
    }

    if (kind == QLatin1String("auth_result")) {
        if (msg.value(QLatin1String("success")).toBool(false)) {
            m_authTimer->stop();
            m_authenticated = true;
            m_pingTimer->start(TwIntervals::current().pingMs);
            qInfo("[TwRelay] Authenticated.");
            if (m_registration) {
                send({{QStringLiteral("type"), QStringLiteral("register_channel")},
                      {QStringLiteral("channel"), m_registration->channel},
                      {QStringLiteral("name"), m_registration->name},
                      {QStringLiteral("agentStatus"), m_registration->agentStatus}});
                qInfo("[TwRelay] Re-registered channel: %s", qPrintable(m_registration->channel));
            }
            Q_EMIT connected();
        } else {
            // A relay may quote the token it refuses; no secret goes further than this.
            const QString error =
                HeldSecrets::scrubbed(redactedText(msg.value(QLatin1String("error")).toString()));
            qWarning("[TwRelay] Auth failed: %s", qPrintable(error));
            m_stopping = true;
            m_authTimer->stop();
            Q_EMIT authFailed(error);
            closeSocket();
        }
        return;
    }

    Q_EMIT messageReceived(msg);
}

void TwRelayClient::onWsError(QAbstractSocket::SocketError error)
{
    const QString text = m_ws ? m_ws->errorString() : QString();
    qWarning("[TwRelay] WebSocket error: %d %s", int(error),
             qPrintable(HeldSecrets::scrubbed(redactedText(text))));
    // A connection that never opened may end without a disconnection signal; its loss is handled
    // here then, once.
    if (m_ws && m_ws->state() == QAbstractSocket::UnconnectedState) {
        QTimer::singleShot(0, this, [this, ws = m_ws]() {
            if (ws && ws == m_ws && !m_lossHandled &&
                ws->state() == QAbstractSocket::UnconnectedState)
                handleConnectionLost();
        });
    }
}

void TwRelayClient::onReconnectTimer()
{
    connectToRelay();
}

void TwRelayClient::onPingTimer()
{
    if (!m_ws || m_ws->state() != QAbstractSocket::ConnectedState)
        return;
    m_ws->ping(QByteArray());
    // A ping while one is still unanswered does not move the deadline of the first.
    if (!m_pongTimer->isActive())
        m_pongTimer->start(TwIntervals::current().pongTimeoutMs);
}

void TwRelayClient::onPongReceived()
{
    m_pongTimer->stop();
}

void TwRelayClient::onPongTimeout()
{
    qWarning("[TwRelay] Pong timeout — forcing reconnect");
    closeSocket();
}

void TwRelayClient::onAuthTimeout()
{
    qWarning("[TwRelay] Not authenticated within %d ms — reconnecting",
             TwIntervals::current().authTimeoutMs);
    // A relay that opens but never authenticates is no success: the delay goes on growing, as
    // it would had the connection never opened, instead of retrying every few seconds for ever.
    if (m_ws && m_ws->state() == QAbstractSocket::ConnectedState)
        m_reconnectDelay = m_delayBeforeOpen;
    closeSocket();
}

void TwRelayClient::closeSocket()
{
    if (!m_ws)
        return;
    QPointer<QWebSocket> ws = m_ws;
    ws->close(QWebSocketProtocol::CloseCodeNormal, QString());
    // A peer that reads nothing never completes the closing handshake; the connection is then
    // taken down without it, and its loss handled all the same.
    if (ws && ws == m_ws && !m_lossHandled && ws->state() != QAbstractSocket::UnconnectedState)
        ws->abort();
    if (ws && ws == m_ws && !m_lossHandled)
        handleConnectionLost();
}

void TwRelayClient::reportTelemetryEvent(const QString &event, const QJsonObject &data,
                                         const QString &email)
{
    QString reason;
    const SettingsStorage settings;
    const QUrl base = ApiBaseUrl::resolve(&settings, &reason);
    if (base.isEmpty()) {
        qWarning("[TwRelay] Telemetry event %s not sent: %s", qPrintable(event),
                 qPrintable(reason));
        return;
    }
    QUrl url = base;
    url.setPath(base.path() + QStringLiteral("/api/telemetry/event"));

    QJsonObject body{{QStringLiteral("source"), QStringLiteral("desktop")},
                     {QStringLiteral("event"), event},
                     {QStringLiteral("data"), data}};
    if (!email.isEmpty())
        body.insert(QStringLiteral("email"), email);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(TwIntervals::current().telemetryTimeoutMs);
    auto *manager = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkReply *reply =
        manager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QObject::connect(reply, &QNetworkReply::finished, manager, [reply, manager]() {
        reply->deleteLater();
        manager->deleteLater();
    });
}
