#include "style/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

#include "style/Style.h"

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
    , m_fullText(text)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateShownText();
}

void ElidedLabel::setFullText(const QString &text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    updateShownText();
    updateGeometry();
}

// What QLabel adds around its text: margins, indent and frame.
static int chromeWidth(const QLabel *label)
{
    const QMargins margins = label->contentsMargins();
    return margins.left() + margins.right() + 2 * qMax(0, label->margin());
}

QSize ElidedLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    hint.setWidth(fontMetrics().horizontalAdvance(m_fullText) + chromeWidth(this) + 1);
    return hint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    const QString least = m_fullText.left(3) + QChar(0x2026);
    hint.setWidth(
        qMin(fontMetrics().horizontalAdvance(least), fontMetrics().horizontalAdvance(m_fullText)) +
        chromeWidth(this) + 1);
    return hint;
}

int ElidedLabel::textRoom() const
{
    return contentsRect().width() - 2 * qMax(0, margin());
}

void ElidedLabel::updateShownText()
{
    // Until it is laid out on screen the label's width means nothing.
    const QString shown =
        isVisible() ? fontMetrics().elidedText(m_fullText, Qt::ElideRight, textRoom()) : m_fullText;
    if (shown != text())
        QLabel::setText(shown);
    const QString tip = shown == m_fullText ? QString() : Style::plainToolTip(m_fullText);
    if (toolTip() != tip)
        setToolTip(tip);
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateShownText();
}

void ElidedLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    updateShownText();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A style sheet applied later can change the font, and with it what fits.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateShownText();
}
