#include "SecureClipboard.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace {

const QString PasswordHintType = QStringLiteral("x-kde-passwordManagerHint");

int s_clearDelayMs = SecureClipboard::DefaultClearDelayMs;

// The secret put on the clipboard last, until it is cleared or replaced. It lives only in this
// process's memory, next to the clipboard's own copy.
QString s_pendingSecret;

QClipboard *clipboard()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning() << "[SecureClipboard] No GUI application; nothing copied";
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

void clearIfStillHeld()
{
    if (s_pendingSecret.isEmpty()) {
        return;
    }
    if (QClipboard *board = clipboard(); board && board->text() == s_pendingSecret) {
        board->clear();
        qDebug() << "[SecureClipboard] Cleared a secret from the clipboard";
    }
    s_pendingSecret.clear();
}

QTimer *clearTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        // Owned by the application, so it goes away with it; the quit hook clears a secret that
        // is still waiting.
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, &clearIfStillHeld);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, timer,
                         &clearIfStillHeld);
    }
    return timer;
}

} // namespace

void SecureClipboard::copyText(const QString &text)
{
    if (QClipboard *board = clipboard()) {
        board->setText(text, QClipboard::Clipboard);
    }
}

void SecureClipboard::copySecret(const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    QClipboard *board = clipboard();
    if (!board) {
        return;
    }
    auto *data = new QMimeData; // the clipboard takes ownership
    data->setText(text);
    data->setData(PasswordHintType, QByteArrayLiteral("secret"));
    board->setMimeData(data, QClipboard::Clipboard);

    s_pendingSecret = text;
    clearTimer()->start(s_clearDelayMs);
}

void SecureClipboard::setClearDelay(int ms)
{
    s_clearDelayMs = qMax(0, ms);
}

int SecureClipboard::clearDelay()
{
    return s_clearDelayMs;
}
