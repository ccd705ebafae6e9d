#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QWebEnginePage>
#include <QWidget>

class QLabel;
class QLineEdit;
class QShortcut;
class QToolButton;
class QWebEngineFindTextResult;

// Find in page for the view that is current in the browser stack. Ctrl+F anywhere inside the
// stack opens the bar for the current view; typing searches as you type, Return / Shift+Return
// (or the arrow buttons) step through the matches, and Escape closes the bar and clears the
// highlight. The count reads "%1/%2" (active match / matches) once the engine has answered.
class FindBar : public QWidget
{
    Q_OBJECT

public:
    explicit FindBar(QWidget *parent = nullptr);

    // The stack whose current view is searched; Ctrl+F is installed on it. Switching to another
    // view closes the bar, so the highlight never stays behind on a page the user left.
    void setStack(QStackedWidget *stack);
    // Searches this page (used when there is no stack, e.g. a pop-out window's own view).
    void setPage(QWebEnginePage *page);
    QWebEnginePage *page() const { return m_page; }

    QString text() const;
    QString countText() const;

public Q_SLOTS:
    // Shows the bar for the stack's current view (or the page set), focuses and selects the field
    // and searches again for what it holds.
    void openFind();
    void findNext();
    void findPrevious();
    void closeFind();

Q_SIGNALS:
    // After the engine answered a search: the text shown as the count ("" for an empty field).
    void countChanged(const QString &countText);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(bool backward);
    void onResult(quint64 serial, const QWebEngineFindTextResult &result);
    void clearHighlight();
    QWebEnginePage *currentStackPage() const;

    QPointer<QStackedWidget> m_stack;
    QPointer<QShortcut> m_findShortcut; // Ctrl+F on m_stack
    QPointer<QWebEnginePage> m_page;
    QLineEdit *m_field = nullptr;
    QLabel *m_count = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_close = nullptr;
    // Answers can arrive after the user typed on; only the latest search may set the count.
    quint64 m_serial = 0;
};
