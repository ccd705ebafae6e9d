#include "FileReveal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The folder that holds the item; for a folder that is its parent, as a reveal selects the
// folder itself.
void openContainingFolder(const QString &absolutePath)
{
    const QString folder = QFileInfo(absolutePath).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        qInfo() << "[FileReveal] Nothing to show: the folder does not exist";
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        qInfo() << "[FileReveal] The folder could not be opened";
    }
}

} // namespace

void FileReveal::reveal(const QString &path)
{
    if (path.isEmpty()) {
        return;
    }
    const QString absolutePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo::exists(absolutePath)) {
        // A file manager asked to select a missing file shows an error or nothing; the folder
        // is what the person is after.
        qInfo() << "[FileReveal] The file does not exist; opening its folder";
        openContainingFolder(absolutePath);
        return;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openContainingFolder(absolutePath);
        return;
    }

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded)}
         << QString();

    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, ReplyTimeoutMs),
                                                QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, absolutePath] {
        const QDBusPendingReply<> reply = *watcher;
        if (reply.isError()) {
            qInfo().noquote() << "[FileReveal] File manager did not answer:"
                              << reply.error().name();
            openContainingFolder(absolutePath);
        }
        watcher->deleteLater();
    });
}
