#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// Serves the mini-game's web files to its view over plain HTTP on the loopback interface.
//
// Every local process and every web page can reach a loopback port, so the server is kept as
// small as possible: it listens on 127.0.0.1 only, on a port the system picks, answers only GET
// and HEAD for the files under one resource folder, and only below a path token drawn at random
// for each run ("/<token>/index.html"). A request whose Host header is not exactly
// "127.0.0.1:<port>" is refused (a page that rebinds its own name to 127.0.0.1 sends its own
// host), as is anything larger than a small header block. Each connection gets one answer and is
// closed; a client that stays silent is dropped after a few seconds.
class CragmontServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRequestBytes = 8 * 1024;
    static constexpr int IdleTimeoutMs = 5000;

    // `resourceRoot` is the folder the files come from (":/game" for the game).
    explicit CragmontServer(const QString &resourceRoot = QStringLiteral(":/game"),
                            QObject *parent = nullptr);
    ~CragmontServer() override;

    // Starts listening (once); false when no port could be opened.
    bool start();
    bool isListening() const;
    quint16 port() const;
    QString token() const { return m_token; }
    // "http://127.0.0.1:<port>/<token>/index.html"; empty before start().
    QUrl entryUrl() const;

    // "text/html; charset=utf-8" etc. for the file's suffix; "application/octet-stream" else.
    static QByteArray contentTypeFor(const QString &fileName);

private:
    struct Reply
    {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray contentType;
        QByteArray body;
        bool headOnly = false;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    Reply answer(const QByteArray &head) const;
    static Reply error(int status, const QByteArray &reason);
    static void send(QTcpSocket *socket, const Reply &reply);

    QTcpServer *m_server = nullptr;
    QString m_root;
    QString m_token;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
