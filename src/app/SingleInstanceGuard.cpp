#include "SingleInstanceGuard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The whole protocol: one fixed line, answered by another. Anything else is dropped.
const QByteArray ComeForwardLine = QByteArrayLiteral("tessaravine come-forward\n");
const QByteArray AnswerLine = QByteArrayLiteral("tessaravine coming forward\n");

bool peerIsSameUser(const QLocalSocket *socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &length) != 0) {
        return false;
    }
    return credentials.uid == ::geteuid();
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(QObject *parent)
    : SingleInstanceGuard(defaultServerName(), parent)
{}

SingleInstanceGuard::SingleInstanceGuard(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{}

SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::defaultServerName()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo runtimeInfo(runtimeDir);
    // Only a folder of our own: a socket in someone else's folder could be replaced under us.
    if (!runtimeDir.isEmpty() && runtimeInfo.isDir() && runtimeInfo.ownerId() == ::geteuid()) {
        return QDir(runtimeDir).filePath(QStringLiteral("tessaravine.sock"));
    }
    return QStringLiteral("tessaravine-%1").arg(::geteuid());
}

bool SingleInstanceGuard::claim()
{
    if (m_server && m_server->isListening()) {
        return true;
    }

    auto *probe = new QLocalSocket(this);
    probe->connectToServer(m_serverName);
    if (probe->waitForConnected(WaitLimitMs)) {
        if (peerIsSameUser(probe)) {
            m_client = probe;
            qInfo("[SingleInstance] another instance is running");
            return false;
        }
        // Someone else holds our name: not an instance of ours, and not to be talked to.
        qWarning("[SingleInstance] %s belongs to another user", qPrintable(m_serverName));
        probe->abort();
    } else if (probe->error() == QLocalSocket::SocketTimeoutError ||
               probe->state() == QLocalSocket::ConnectingState) {
        // Something listens there but has no room for us (the wait ends with the socket still
        // trying): a hung instance of ours is as likely as anything else, and a second one beside
        // it would write over its files.
        qWarning("[SingleInstance] %s is held by a process that takes no connection; not "
                 "starting a second instance",
                 qPrintable(m_serverName));
        probe->abort();
        probe->deleteLater();
        m_heldWithoutRoom = true;
        return false;
    } else if (probe->error() != QLocalSocket::ServerNotFoundError) {
        // Nobody answers: a socket file left by a crashed instance.
        qInfo("[SingleInstance] removing a stale socket (%s)", qPrintable(probe->errorString()));
    }
    probe->deleteLater();
    QLocalServer::removeServer(m_serverName);

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::onNewConnection);
    if (!m_server->listen(m_serverName)) {
        qWarning("[SingleInstance] cannot listen on %s (%s); running without the guard",
                 qPrintable(m_serverName), qPrintable(m_server->errorString()));
        return true;
    }
    qInfo("[SingleInstance] listening on %s", qPrintable(m_server->fullServerName()));
    return true;
}

bool SingleInstanceGuard::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstanceGuard::sendComeForward()
{
    if (m_heldWithoutRoom) {
        return false; // claim() said why; trying again would only wait as long once more
    }
    if (!m_client) {
        m_client = new QLocalSocket(this);
    }
    if (m_client->state() != QLocalSocket::ConnectedState) {
        m_client->connectToServer(m_serverName);
        if (!m_client->waitForConnected(WaitLimitMs)) {
            qWarning("[SingleInstance] cannot reach the running instance: %s",
                     qPrintable(m_client->errorString()));
            return false;
        }
    }
    m_client->write(ComeForwardLine);
    bool written = true;
    while (m_client->bytesToWrite() > 0 && written) {
        written = m_client->waitForBytesWritten(WaitLimitMs);
    }
    if (!written) {
        qWarning("[SingleInstance] the running instance did not take the request: %s",
                 qPrintable(m_client->errorString()));
        m_client->abort();
        return false;
    }
    // Only the answer shows that an instance of ours read the request: the line alone fits into
    // the socket's buffer whoever listens, or nobody at all.
    QByteArray answer;
    const QDeadlineTimer deadline(AnswerLimitMs);
    while (answer.size() < AnswerLine.size() && AnswerLine.startsWith(answer)) {
        if (m_client->bytesAvailable() == 0 &&
            (m_client->state() != QLocalSocket::ConnectedState ||
             !m_client->waitForReadyRead(int(deadline.remainingTime())))) {
            break;
        }
        answer += m_client->read(AnswerLine.size() - answer.size());
    }
    if (answer != AnswerLine) {
        qWarning("[SingleInstance] the running instance did not answer within %d ms; not "
                 "starting a second instance",
                 AnswerLimitMs);
        m_client->abort();
        return false;
    }
    m_client->disconnectFromServer();
    if (m_client->state() != QLocalSocket::UnconnectedState) {
        m_client->waitForDisconnected(WaitLimitMs);
    }
    return true;
}

void SingleInstanceGuard::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(socket)) {
            qWarning("[SingleInstance] refused a connection from another user");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that connects and says nothing is not kept waiting on.
        auto *limit = new QTimer(socket);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, socket, [socket] {
            qWarning("[SingleInstance] dropped a silent connection");
            socket->abort();
        });
        limit->start(WaitLimitMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0) {
            onReadyRead(socket);
        }
    }
}

void SingleInstanceGuard::onReadyRead(QLocalSocket *socket)
{
    // The request is one short line; read no further than that.
    QByteArray received = socket->property("received").toByteArray();
    received += socket->read(ComeForwardLine.size() + 1 - received.size());
    socket->setProperty("received", received);
    if (received.size() < ComeForwardLine.size() && ComeForwardLine.startsWith(received)) {
        return; // the rest is on its way
    }
    if (received == ComeForwardLine) {
        qInfo("[SingleInstance] come-forward request");
        // Written before the window comes forward, so a slow raise cannot make the launch that
        // asked give up; disconnectFromServer() below still delivers it.
        socket->write(AnswerLine);
        Q_EMIT comeForwardRequested();
    } else {
        qWarning("[SingleInstance] ignored an unexpected request");
    }
    socket->disconnect(this);
    socket->disconnectFromServer();
}
