#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>

class QWebSocket;

namespace TestKit {

// An "app" client of the relay, as the phone: it authenticates, keeps every message it gets and
// the terminal bytes of each channel, and sends what the phone sends.
//
//     TestKit::RelayPeer phone;
//     QVERIFY(phone.connectAndAuthenticate(relay.url(), "relay-token"));
//     phone.sendInput("sdk-1", "hi");
//     QVERIFY(phone.waitForTerminal("sdk-1", "hi"));
class RelayPeer : public QObject
{
    Q_OBJECT

public:
    explicit RelayPeer(QObject *parent = nullptr);
    ~RelayPeer() override;

    [[nodiscard]] bool connectAndAuthenticate(const QUrl &url, const QString &token,
                                              int timeoutMs = 5000);
    void open(const QUrl &url, const QString &token); // without waiting
    bool isAuthenticated() const { return m_authenticated; }
    void close();

    void send(const QJsonObject &message);
    void sendInput(const QString &channel, const QByteArray &bytes);
    void sendResize(const QString &channel, int cols, int rows);
    void sendPrompt(const QString &channel, const QString &text);
    void sendInterrupt(const QString &channel);

    // Off: messages and terminal bytes are counted but not kept (long streams).
    void setRecording(bool on) { m_recording = on; }
    QList<QJsonObject> messages() const;
    QList<QJsonObject> messages(const QString &type) const;
    QByteArray terminal(const QString &channel) const;
    qint64 terminalBytesSeen() const { return m_terminalBytes.load(); }
    void clear();
    [[nodiscard]] bool waitForMessages(const QString &type, int count, int timeoutMs = 5000) const;
    [[nodiscard]] bool waitForTerminal(const QString &channel, const QByteArray &contains,
                                       int timeoutMs = 5000) const;

Q_SIGNALS:
    void authenticated();
    void termData(const QString &channel, const QByteArray &bytes);
    void messageReceived(const QJsonObject &message);

private:
    void onText(const QString &text);

    QWebSocket *m_socket = nullptr;
    QString m_token;
    bool m_authenticated = false;
    bool m_recording = true;
    std::atomic<qint64> m_terminalBytes{0};
    mutable QMutex m_mutex;
    QList<QJsonObject> m_messages;
    QHash<QString, QByteArray> m_terminal;
};

} // namespace TestKit
