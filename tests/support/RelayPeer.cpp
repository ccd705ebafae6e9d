#include "RelayPeer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTest>
#include <QWebSocket>

namespace TestKit {

RelayPeer::RelayPeer(QObject *parent)
    : QObject(parent)
    , m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
{
    m_socket->setMaxAllowedIncomingMessageSize(64 * 1024 * 1024);
    connect(m_socket, &QWebSocket::connected, this, [this]() {
        send({{QStringLiteral("type"), QStringLiteral("auth")},
              {QStringLiteral("token"), m_token},
              {QStringLiteral("clientType"), QStringLiteral("app")}});
    });
    connect(m_socket, &QWebSocket::disconnected, this, [this]() { m_authenticated = false; });
    connect(m_socket, &QWebSocket::textMessageReceived, this, &RelayPeer::onText);
}

RelayPeer::~RelayPeer()
{
    m_socket->disconnect(this);
    m_socket->abort();
}

void RelayPeer::open(const QUrl &url, const QString &token)
{
    m_token = token;
    m_authenticated = false;
    m_socket->open(url);
}

bool RelayPeer::connectAndAuthenticate(const QUrl &url, const QString &token, int timeoutMs)
{
    open(url, token);
    return QTest::qWaitFor([this]() { return m_authenticated; }, timeoutMs);
}

void RelayPeer::close()
{
    m_socket->close();
}

void RelayPeer::send(const QJsonObject &message)
{
    m_socket->sendTextMessage(
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void RelayPeer::sendInput(const QString &channel, const QByteArray &bytes)
{
    send({{QStringLiteral("type"), QStringLiteral("term_input")},
          {QStringLiteral("channel"), channel},
          {QStringLiteral("data"), QString::fromLatin1(bytes.toBase64())},
          {QStringLiteral("timestamp"), double(QDateTime::currentMSecsSinceEpoch())}});
}

void RelayPeer::sendResize(const QString &channel, int cols, int rows)
{
    send({{QStringLiteral("type"), QStringLiteral("term_resize")},
          {QStringLiteral("channel"), channel},
          {QStringLiteral("cols"), cols},
          {QStringLiteral("rows"), rows},
          {QStringLiteral("timestamp"), double(QDateTime::currentMSecsSinceEpoch())}});
}

void RelayPeer::sendPrompt(const QString &channel, const QString &text)
{
    send({{QStringLiteral("type"), QStringLiteral("user_prompt")},
          {QStringLiteral("channel"), channel},
          {QStringLiteral("text"), text}});
}

void RelayPeer::sendInterrupt(const QString &channel)
{
    send({{QStringLiteral("type"), QStringLiteral("interrupt_request")},
          {QStringLiteral("channel"), channel},
          {QStringLiteral("timestamp"), double(QDateTime::currentMSecsSinceEpoch())}});
}

QList<QJsonObject> RelayPeer::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

QList<QJsonObject> RelayPeer::messages(const QString &type) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &message : messages()) {
        if (message.value(QLatin1String("type")).toString() == type)
            out.append(message);
    }
    return out;
}

QByteArray RelayPeer::terminal(const QString &channel) const
{
    QMutexLocker lock(&m_mutex);
    return m_terminal.value(channel);
}

void RelayPeer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
    m_terminal.clear();
}

bool RelayPeer::waitForMessages(const QString &type, int count, int timeoutMs) const
{
    return QTest::qWaitFor([&]() { return messages(type).size() >= count; }, timeoutMs);
}

bool RelayPeer::waitForTerminal(const QString &channel, const QByteArray &contains,
                                int timeoutMs) const
{
    return QTest::qWaitFor([&]() { return terminal(channel).contains(contains); }, timeoutMs);
}

namespace {

// The text of a string member in a compact JSON object without escapes; null when absent.
QStringView stringMember(QStringView text, QLatin1String name)
{
    const QString key = QLatin1Char('"') + name + QLatin1String("\":\"");
    const qsizetype start = text.indexOf(key);
    if (start < 0)
        return {};
    const qsizetype from = start + key.size();
    const qsizetype end = text.indexOf(QLatin1Char('"'), from);
    if (end < 0)
        return {};
    return text.mid(from, end - from);
}

} // namespace

void RelayPeer::onText(const QString &text)
{
    // Long streams: terminal output is counted and handed on without a full parse when nothing
    // is kept (the desktop writes these frames compact, and Base64 needs no escapes).
    if (!m_recording && text.startsWith(QLatin1String(R"({"type":"term_data",)")) &&
        !text.contains(QLatin1Char('\\'))) {
        const QStringView channel = stringMember(text, QLatin1String("channel"));
        const QStringView data = stringMember(text, QLatin1String("data"));
        if (!channel.isNull() && !data.isNull()) {
            const QByteArray bytes = QByteArray::fromBase64(data.toLatin1());
            m_terminalBytes += bytes.size();
            Q_EMIT termData(channel.toString(), bytes);
            return;
        }
    }
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = message.value(QLatin1String("type")).toString();
    if (type == QLatin1String("auth_result")) {
        m_authenticated = message.value(QLatin1String("success")).toBool();
        if (m_authenticated)
            Q_EMIT authenticated();
    }
    if (type == QLatin1String("term_data")) {
        const QString channel = message.value(QLatin1String("channel")).toString();
        const QByteArray bytes =
            QByteArray::fromBase64(message.value(QLatin1String("data")).toString().toLatin1());
        m_terminalBytes += bytes.size();
        if (m_recording) {
            QMutexLocker lock(&m_mutex);
            m_terminal[channel] += bytes;
        }
        Q_EMIT termData(channel, bytes);
    }
    if (m_recording) {
        QMutexLocker lock(&m_mutex);
        m_messages.append(message);
    }
    Q_EMIT messageReceived(message);
}

} // namespace TestKit
