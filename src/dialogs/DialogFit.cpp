#include "dialogs/DialogFit.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include "style/Style.h"

DialogFit::DialogFit(QDialog *dialog, QWidget *page, int height)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_page(page)
    , m_height(height)
{
    // Seen before the dialog's own show handling, which centres it by its size.
    dialog->installEventFilter(this);
    fit();
}

void DialogFit::keepHeight(QDialog *dialog, int height)
{
    new DialogFit(dialog, nullptr, height);
}

void DialogFit::scrollPage(QDialog *dialog, QWidget *page, int height)
{
    auto *scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("dialogScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea#dialogScroll { border: none; background: transparent; }") +
        Style::scrollBarStyle());
    scroll->setWidget(page);
    // setWidget() makes the page paint the palette's window colour, not the dialog's background.
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    new DialogFit(dialog, page, height);
}

int DialogFit::room(const QWidget *dialog)
{
    const QWidget *parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    // Qt centres a dialog over its parent window, on that window's screen.
    QScreen *screen = parent ? parent->screen() : dialog->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QWIDGETSIZE_MAX;
    // The parent's decoration stands in for the dialog's until the dialog has one of its own.
    QMargins frame;
    for (const QWidget *window : {dialog, parent}) {
        if (frame.isNull() && window && window->windowHandle())
            frame = window->windowHandle()->frameMargins();
    }
    const int frameHeight = frame.isNull() ? AssumedFrameHeight : frame.top() + frame.bottom();
    return screen->availableGeometry().height() - frameHeight;
}

bool DialogFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::Show)
        fit();
    return QObject::eventFilter(watched, event);
}

void DialogFit::fit()
{
    int height = m_height;
    if (height <= 0 && m_page) {
        height = m_page->hasHeightForWidth() ? m_page->heightForWidth(m_dialog->width())
                                             : m_page->sizeHint().height();
    }
    m_dialog->setFixedHeight(qMin(height, room(m_dialog)));
}
