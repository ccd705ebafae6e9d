#pragma once

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

// Asked when a page wants to capture the desktop. It lists the displays (name, bounds and, where
// the platform gives one, a thumbnail) and asks "Share your screen?". This engine version cannot
// be told which display to share, so the answer only grants or denies the request; the list
// shows what may be seen. Cancel is the default button: Return alone never shares the screen.
class ScreenPicker : public QDialog
{
    Q_OBJECT

public:
    explicit ScreenPicker(QWidget *parent = nullptr);

    // Shows the dialog modally; true only when the user chose Share. A dialog that goes away
    // with its parent counts as Cancel.
    static bool ask(QWidget *parent);

    // Replaces the modal loop of ask(): the hook gets the built dialog and answers it (for example
    // by clicking one of its buttons); a dialog it leaves unanswered counts as Cancel. Lets tests
    // answer offscreen without a user. Pass an empty function to restore the modal loop.
    using AnswerHook = std::function<void(ScreenPicker &)>;
    static void setAnswerHook(AnswerHook hook);

    QListWidget *screenList() const { return m_screens; }
    QPushButton *shareButton() const { return m_share; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void fillScreens();

    QListWidget *m_screens = nullptr;
    QPushButton *m_share = nullptr;
    QPushButton *m_cancel = nullptr;
};
