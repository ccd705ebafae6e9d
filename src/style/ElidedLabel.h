#pragma once

#include <QLabel>
#include <QString>

// A one-line plain-text label for names that can be long (profiles, projects, addresses): when
// its room is narrower than the text it shows the text cut with "…" and the whole as its tool
// tip. It asks for the width of the whole text but can be squeezed down to a few letters, so a
// layout shortens the name rather than push its neighbours out of sight.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    // The whole text; text() is what is shown.
    QString fullText() const { return m_fullText; }
    void setFullText(const QString &text);
    // True while the shown text is cut.
    bool isElided() const { return text() != m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int textRoom() const;
    void updateShownText();

    QString m_fullText;
};
