#include "SuggestionPopup.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "PopupChrome.h"
#include "style/Style.h"

namespace {

constexpr int Shadow = 10;
constexpr int Margin = 14; // the shadow band and 4 px inside the surface
constexpr int RowHeight = 34;
constexpr int RowSpacing = 2;
constexpr int MaxRowsHeight = 240;

QString rowStyle(bool hovered)
{
    return QStringLiteral("#suggestionRow { background: %1; border-radius: %2px; }")
        .arg(hovered ? Style::Rgba::Overlay10 : QStringLiteral("transparent"))
        .arg(6);
}

} // namespace

SuggestionPopup::SuggestionPopup(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("suggestionPopup"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(Width);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(Margin, Margin, Margin, Margin);
    root->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The viewport and the content would fill themselves with the widget style's light window
    // colour; the surface painted below must show through.
    m_scroll->viewport()->setObjectName(QStringLiteral("suggestionViewport"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget(m_scroll);
    m_content->setObjectName(QStringLiteral("suggestionContent"));
    m_content->setAutoFillBackground(false);
    m_list = new QVBoxLayout(m_content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(RowSpacing);
    m_list->addStretch();
    m_scroll->setWidget(m_content);
    root->addWidget(m_scroll);
    setFixedHeight(heightFor(0));
    applyTheme();
}

void SuggestionPopup::applyTheme()
{
    m_themedDark = Style::s_darkMode;
    m_scroll->setStyleSheet(
        QStringLiteral(
            "QScrollArea, #suggestionViewport { background: transparent; border: none; }") +
        Style::scrollBarStyle());
    m_content->setStyleSheet(
        QStringLiteral("#suggestionContent { background: transparent; }"
                       "#suggestionRow { background: transparent; border-radius: 6px; }"
                       "#suggestionValue { color: %1; font-size: 12px; background: transparent; }")
            .arg(Style::Color::Primary));
    update();
}

void SuggestionPopup::changeEvent(QEvent *event)
{
    // The window's theme switch sets a new application style sheet, which reaches every widget
    // as a style change; the popup, open or not, then takes the new palette.
    if (event->type() == QEvent::StyleChange && m_themedDark != Style::s_darkMode)
        applyTheme();
    QWidget::changeEvent(event);
}

int SuggestionPopup::heightFor(int count)
{
    const int rows = count > 0 ? RowHeight * count + RowSpacing * (count - 1) : 0;
    return qMin(rows, MaxRowsHeight) + 2 * Margin;
}

void SuggestionPopup::setSuggestions(const QList<QString> &values)
{
    while (m_list->count() > 1) {
        QLayoutItem *item = m_list->takeAt(0);
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const QString &value : values)
        m_list->insertWidget(m_list->count() - 1, createRow(value));
    setFixedHeight(heightFor(int(values.size())));
}

QStringList SuggestionPopup::suggestions() const
{
    QStringList values;
    for (int i = 0; i < m_list->count() - 1; ++i) {
        if (QWidget *row = m_list->itemAt(i)->widget())
            values << row->property("value").toString();
    }
    return values;
}

QWidget *SuggestionPopup::createRow(const QString &value)
{
    auto *row = new QWidget(m_content);
    row->setObjectName(QStringLiteral("suggestionRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFixedHeight(RowHeight);
    row->setCursor(Qt::PointingHandCursor);
    row->setFocusPolicy(Qt::NoFocus);
    row->setProperty("value", value);
    row->installEventFilter(this);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(0);
    auto *label = new QLabel(value, row);
    label->setObjectName(QStringLiteral("suggestionValue"));
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    return row;
}

void SuggestionPopup::showAt(const QPoint &anchor)
{
    int x = anchor.x() - Shadow;
    int y = anchor.y() - Shadow;
    if (const QScreen *screen = QGuiApplication::screenAt(anchor)) {
        const QRect area = screen->availableGeometry();
        if (x + width() > area.right())
            x = area.right() - width();
        if (x < area.left())
            x = area.left();
        if (y + height() > area.bottom())
            y = anchor.y() - height() + Shadow;
    }
    move(x, y);
    show();
    raise();
}

bool SuggestionPopup::event(QEvent *event)
{
    // Some window systems activate every window shown, whatever its flags say; the keyboard
    // belongs to the page field, so the activation goes straight back.
    if (event->type() == QEvent::WindowActivate && parentWidget()) {
        QWidget *owner = parentWidget()->window();
        QTimer::singleShot(0, owner, [owner] { owner->activateWindow(); });
    }
    return QWidget::event(event);
}

bool SuggestionPopup::eventFilter(QObject *watched, QEvent *event)
{
    auto *row = qobject_cast<QWidget *>(watched);
    if (!row)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const QString value = row->property("value").toString();
        if (!value.isEmpty()) {
            Q_EMIT suggestionChosen(value);
            hide();
        }
        return true;
    }
    case QEvent::Enter:
        row->setStyleSheet(rowStyle(true));
        return false;
    case QEvent::Leave:
        row->setStyleSheet(rowStyle(false));
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void SuggestionPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PopupChrome::paintFramelessSurface(painter, size(), Shadow);
}
