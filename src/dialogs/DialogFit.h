#pragma once

#include <QObject>

class QDialog;
class QWidget;

// Keeps a dialog within the screen it opens on. Each time the dialog is shown, before Qt places
// it over its parent, its fixed height becomes the height it asks for or, where the screen's
// available geometry leaves less room than that below the window frame, the room; the content
// then scrolls, so that every control, the buttons included, can be reached. Where the room
// allows, the dialog keeps its size.
class DialogFit : public QObject
{
    Q_OBJECT

public:
    // The frame allowed for while the window system has framed neither the dialog nor its parent
    // window (a dialog is new at each opening, and its title bar is known only once it is
    // mapped): a title bar of about 30 px and the lower edge, as Qt's own dialog placement does.
    static constexpr int AssumedFrameHeight = 40;

    // For a dialog whose layout holds a part that scrolls and gives up the height the room lacks:
    // `height` tall, or the room.
    static void keepHeight(QDialog *dialog, int height);
    // Lays `page`, a widget with the dialog's whole content (its margins included), into a
    // frameless scroll area with the themed scroll bar that fills `dialog`, transparent over the
    // dialog's background. The dialog is `height` tall (0: as tall as the page at the dialog's
    // width), or the room, the page scrolling.
    static void scrollPage(QDialog *dialog, QWidget *page, int height = 0);

    // The height the client area of `dialog` may take on the screen it opens on (its parent
    // window's, else its own): the available geometry less the frame.
    static int room(const QWidget *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DialogFit(QDialog *dialog, QWidget *page, int height);
    void fit();

    QDialog *m_dialog;
    QWidget *m_page; // null when the dialog's own layout scrolls
    int m_height;
};
