#include "window/WindowFit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace WindowFit {

namespace {

QRect boundedInto(const QRect &frame, const QRect &area)
{
    const int width = qMin(frame.width(), area.width());
    const int height = qMin(frame.height(), area.height());
    const int x = qBound(area.left(), frame.left(), area.left() + area.width() - width);
    const int y = qBound(area.top(), frame.top(), area.top() + area.height() - height);
    return QRect(x, y, width, height);
}

} // namespace

QRect fitFrame(const QRect &frame, const QList<QRect> &areas, const QRect &home, bool placed)
{
    if (!placed) {
        if (frame.width() <= home.width() && frame.height() <= home.height())
            return frame;
        QRect fitted(QPoint(), frame.size().boundedTo(home.size()));
        fitted.moveCenter(home.center());
        return boundedInto(fitted, home);
    }

    QRegion screens;
    for (const QRect &area : areas)
        screens += area;
    if (!frame.isEmpty() && QRegion(frame).subtracted(screens).isEmpty())
        return frame;

    QRect target;
    for (const QRect &area : areas) {
        if (area.contains(frame.center())) {
            target = area;
            break;
        }
    }
    if (target.isNull()) {
        qint64 best = 0;
        for (const QRect &area : areas) {
            const QRect overlap = area.intersected(frame);
            const qint64 size = qint64(overlap.width()) * overlap.height();
            if (size > best) {
                best = size;
                target = area;
            }
        }
    }
    if (target.isNull())
        target = home;
    return boundedInto(frame, target);
}

} // namespace WindowFit

ScreenFit::ScreenFit(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    // A window on the screen that goes is moved to another by Qt, but keeps its coordinates.
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (m_window->isVisible())
                fit(m_window, true);
        });
    });
}

void ScreenFit::keep(QWidget *window)
{
    if (window && !window->findChild<ScreenFit *>(QString(), Qt::FindDirectChildrenOnly))
        new ScreenFit(window);
}

void ScreenFit::fit(QWidget *window, bool placed)
{
    if (!window || !window->isWindow() ||
        (window->windowState() &
         (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    QScreen *home = window->screen();
    if (!home)
        home = QGuiApplication::primaryScreen();
    if (!home)
        return;
    // The decoration is known once the window has been on screen; before that a title bar is
    // assumed, so that it is not placed above the screen's top.
    QMargins margins;
    if (QWindow *handle = window->windowHandle())
        margins = handle->frameMargins();
    if (margins.isNull())
        margins = QMargins(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);

    QList<QRect> areas;
    for (QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    const QRect frame = window->geometry().marginsAdded(margins);
    const QRect fitted = WindowFit::fitFrame(frame, areas, home->availableGeometry(), placed);
    if (fitted == frame)
        return;
    const QRect client = fitted.marginsRemoved(margins);
    if (client.width() < window->minimumWidth() || client.height() < window->minimumHeight()) {
        qWarning("[Tessaravine] the screen (%dx%d available) is smaller than the window's "
                 "minimum size (%dx%d)",
                 home->availableGeometry().width(), home->availableGeometry().height(),
                 window->minimumWidth(), window->minimumHeight());
    }
    window->setGeometry(client);
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        fit(m_window, m_shownBefore || m_window->testAttribute(Qt::WA_Moved));
        m_shownBefore = true;
    }
    return QObject::eventFilter(watched, event);
}

void MessageBoxFit::install(QObject *owner)
{
    qApp->installEventFilter(new MessageBoxFit(owner));
}

int MessageBoxFit::widthForTitle(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + DecorationAllowance;
}

bool MessageBoxFit::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the box's own show handling, which sizes it from its layout's minimum width.
    if (event->type() != QEvent::Show)
        return false;
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (!box || !box->layout())
        return false;
    auto *buttons = box->findChild<QDialogButtonBox *>();
    if (!buttons)
        return false;
    int need = widthForTitle(box->windowTitle());
    if (QScreen *screen = box->screen())
        need = qMin(need, screen->availableGeometry().width() - 40);
    const QMargins margins = box->layout()->contentsMargins();
    buttons->setMinimumWidth(qMax(0, need - margins.left() - margins.right()));
    return false;
}
