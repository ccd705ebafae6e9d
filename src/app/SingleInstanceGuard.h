#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// Keeps the program to one instance per user. The first instance listens on a local socket; a
// later one finds it there, asks it to come forward and quits.
//
// The socket belongs to the user: it lives in XDG_RUNTIME_DIR when that is the user's own folder,
// otherwise in the temporary folder with the user's id in its name, and only the user may
// connect. A socket left behind by a crashed instance (nothing listens, the connection is refused)
// is taken over, and so is one that a process of another user holds under our name. A listener
// of the same user that does not take the connection, or takes it and does not answer, is not
// taken over: it may be a hung instance of ours, and a second instance beside it would write
// over its files, so the new launch gives up instead. The running instance accepts nothing but
// the one come-forward line from a peer of the same user and answers it with one line.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    // Every wait on the socket gives up after this long, but the one for the answer.
    static constexpr int WaitLimitMs = 1000;
    // The running instance answers from its event loop, which is not running yet while it is
    // still building its window: a launch right after another must not give up that soon.
    static constexpr int AnswerLimitMs = 5000;

    explicit SingleInstanceGuard(QObject *parent = nullptr);
    // For tests: a socket name of their own (an absolute path is used as it is).
    explicit SingleInstanceGuard(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // False when another instance of this user holds the socket (then call sendComeForward() and
    // quit). True otherwise, also when the socket cannot be set up at all: the program then runs
    // without the guard rather than not at all (isListening() tells which).
    bool claim();
    bool isListening() const;

    // Asks the running instance to come forward; true once it answered, false (logged) when
    // the request could not be delivered or no answer came within AnswerLimitMs.
    bool sendComeForward();

    QString serverName() const { return m_serverName; }
    static QString defaultServerName();

Q_SIGNALS:
    // A second launch asked this instance to show its window.
    void comeForwardRequested();

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_client = nullptr; // the connection to the running instance found by claim()
    bool m_heldWithoutRoom = false;   // claim() found a listener that takes no connection
};
