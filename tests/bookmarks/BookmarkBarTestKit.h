#pragma once

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Menus and dialogs run their own event loops: a test schedules what to do once the next one is
// on top, then does what opens it. Anything still open after 5 s is closed, so a step that never
// comes fails the test instead of hanging it.
namespace BookmarkTestKit {

// Owns the waits still pending; cancelPending() in a test's cleanup keeps a step that never ran
// from running in a later test.
inline QObject &pendingWaits()
{
    static QObject owner;
    return owner;
}

inline void cancelPending()
{
    qDeleteAll(pendingWaits().findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly));
}

template<typename T> void whenOnTop(std::function<T *()> find, std::function<void(T *)> step)
{
    auto *poll = new QTimer(&pendingWaits());
    poll->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, find, step] {
        if (T *widget = find()) {
            poll->stop();
            poll->deleteLater();
            step(widget);
            return;
        }
        if (clock->elapsed() > 5000) {
            poll->stop();
            poll->deleteLater();
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll->start();
}

// The next menu on top that is not `previous`.
inline void whenMenuOpens(std::function<void(QMenu *)> step, QMenu *previous = nullptr)
{
    whenOnTop<QMenu>(
        [previous]() -> QMenu * {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu != previous && menu->isVisible() ? menu : nullptr;
        },
        step);
}

template<typename T> void whenModalOpens(std::function<void(T *)> step)
{
    whenOnTop<T>([]() -> T * { return qobject_cast<T *>(QApplication::activeModalWidget()); },
                 step);
}

inline QAction *actionNamed(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

inline QStringList texts(QMenu *menu)
{
    QStringList list;
    for (QAction *action : menu->actions())
        list << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return list;
}

// Chooses an entry the way a user does, so exec() returns it and the menu closes.
inline void choose(QMenu *menu, const QString &text)
{
    QAction *action = actionNamed(menu, text);
    QVERIFY2(
        action,
        qPrintable(
            QStringLiteral("no entry %1 in %2").arg(text, texts(menu).join(QLatin1Char('|')))));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

inline void rightClick(QMenu *menu, const QPoint &pos)
{
    QTest::mousePress(menu, Qt::RightButton, {}, pos);
}

} // namespace BookmarkTestKit
