#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// The list of values typed before, shown under the focused page field. It never takes keyboard
// focus, so the user keeps typing into the page; a value is chosen with the mouse only. Values
// are shown as plain text.
//
// Height: 28 px plus 34 px per row and 2 px between rows, the rows at most 240 px (seven or more
// values scroll): one value gives 62 px, six 242, seven 268.
class SuggestionPopup : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 300;

    explicit SuggestionPopup(QWidget *parent = nullptr);

    // Replaces the rows and sets the height; does not show or hide the popup.
    void setSuggestions(const QList<QString> &values);
    // The surface's top-left corner at the anchor, kept on the anchor's screen.
    void showAt(const QPoint &globalAnchor);

    static int heightFor(int count);
    QStringList suggestions() const;
    // Builds the style sheets from the palette in force; a theme switch calls it by itself.
    void applyTheme();

Q_SIGNALS:
    // A row was clicked; the popup hides itself after the receivers ran.
    void suggestionChosen(const QString &value);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *createRow(const QString &value);

    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_list = nullptr;
    bool m_themedDark = true;
};
