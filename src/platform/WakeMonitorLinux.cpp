#include "WakeMonitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QDebug>
#include <QTimer>

namespace {
const QString LogindService = QStringLiteral("org.freedesktop.login1");
constexpr int BusReplyTimeoutMs = 5000;
} // namespace

WakeMonitor::WakeMonitor(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // Naming the service makes QtDBus deliver only signals sent by the current owner of that
    // name, which on a real system bus only logind may hold.
    const bool subscribed =
        bus.isConnected() &&
        bus.connect(LogindService, QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"),
                    QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    if (!subscribed) {
        qInfo() << "[WakeMonitor] No system bus; watching the wall clock instead";
        startClockFallback();
        return;
    }

    // A system bus without logind (containers, some minimal systems) never sends the signal.
    const QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("/org/freedesktop/DBus"),
                                                            QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("NameHasOwner"))
                             << LogindService;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, BusReplyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        const QDBusPendingReply<bool> reply = *watcher;
        watcher->deleteLater();
        if (reply.isError() || !reply.value()) {
            qInfo() << "[WakeMonitor] logind is not running; watching the wall clock instead";
            startClockFallback();
        }
    });
}

bool WakeMonitor::usesClockFallback() const
{
    return m_clockTimer != nullptr;
}

bool WakeMonitor::isClockJump(qint64 wallElapsedMs, qint64 monotonicElapsedMs)
{
    // Only a forward jump counts: setting the clock back is no wake.
    return wallElapsedMs - monotonicElapsedMs > ClockJumpThresholdMs;
}

void WakeMonitor::onPrepareForSleep(bool sleeping)
{
    if (sleeping) {
        qDebug() << "[WakeMonitor] System is going to sleep";
        return;
    }
    qDebug() << "[WakeMonitor] System woke";
    Q_EMIT systemWoke();
}

void WakeMonitor::startClockFallback()
{
    if (m_clockTimer) {
        return;
    }
    m_monotonic.start();
    m_lastMonotonicMs = 0;
    m_lastWallMs = QDateTime::currentMSecsSinceEpoch();
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(ClockCheckIntervalMs);
    connect(m_clockTimer, &QTimer::timeout, this, &WakeMonitor::onClockCheck);
    m_clockTimer->start();
}

void WakeMonitor::onClockCheck()
{
    const qint64 wallMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 monotonicMs = m_monotonic.elapsed();
    const bool jumped = isClockJump(wallMs - m_lastWallMs, monotonicMs - m_lastMonotonicMs);
    m_lastWallMs = wallMs;
    m_lastMonotonicMs = monotonicMs;
    if (jumped) {
        qDebug() << "[WakeMonitor] Wall clock jumped ahead; treating it as a wake";
        Q_EMIT systemWoke();
    }
}
