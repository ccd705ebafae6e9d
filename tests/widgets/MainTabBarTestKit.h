#pragma once

// Small helpers shared by the tab-bar tests.

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "widgets/MainTabBar.h"

namespace TabBarTest {

inline QWidget *tabContainer(MainTabBar &bar)
{
    return bar.findChild<QWidget *>(QStringLiteral("tabContainer"));
}

// A mouse event at (5, 5) of the widget, sent straight to it.
inline void press(QWidget *widget, Qt::MouseButton button,
                  QEvent::Type type = QEvent::MouseButtonPress)
{
    const QPointF local(5, 5);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Runs `inspect` on the menu that `open` shows modally, then closes it if still open.
inline bool withMenu(MainTabBar &bar, const std::function<void()> &open,
                     const std::function<void(QMenu *)> &inspect)
{
    bool seen = false;
    // The look is cancelled when this returns: an `open` that showed no menu must not leave it
    // to fire into a later call with this call's locals gone.
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        for (QMenu *menu : bar.findChildren<QMenu *>()) {
            if (!menu->isVisible())
                continue;
            seen = true;
            inspect(menu);
            if (menu->isVisible())
                menu->close();
        }
    });
    open();
    return seen;
}

} // namespace TabBarTest
