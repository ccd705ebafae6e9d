#include "SystemNotify.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

namespace {

const QString AppName = QStringLiteral("Tessaravine");
const QString SoundName = QStringLiteral("message-new-instant");

void showWithNotifySend(const QString &title, const QString &message)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("notify-send"));
    if (program.isEmpty()) {
        qInfo()
            << "[SystemNotify] No notification service and no notify-send; notification dropped";
        return;
    }
    // "--" ends the options, so a title or message that begins with "-" stays a text.
    const QStringList args{QStringLiteral("--app-name=") + AppName,
                           QStringLiteral("--hint=string:sound-name:") + SoundName,
                           QStringLiteral("--"), title, message};
    if (!QProcess::startDetached(program, args)) {
        qInfo() << "[SystemNotify] notify-send could not be started; notification dropped";
    }
}

} // namespace

void SystemNotify::show(const QString &title, const QString &rawMessage)
{
    // Notification servers read the body as markup: a text from elsewhere (a server's name of a
    // limit) could otherwise format or hide itself. The title is always shown as it is.
    QString message = rawMessage;
    message.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        showWithNotifySend(title, message);
        return;
    }

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("sound-name"), SoundName);
    call << AppName << uint(0) << QString() << title << message << QStringList() << hints
         << int(-1);

    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, ReplyTimeoutMs),
                                                QCoreApplication::instance());
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, title, message] {
            const QDBusPendingReply<uint> reply = *watcher;
            if (reply.isError()) {
                qInfo().noquote() << "[SystemNotify] Notification service did not answer:"
                                  << reply.error().name();
                showWithNotifySend(title, message);
            }
            watcher->deleteLater();
        });
}
