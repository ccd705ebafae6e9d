#include "widgets/AccountColorFrame.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

AccountColorFrame::AccountColorFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("accountColorFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(AnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        const QRegion before = outlineRegion();
        m_rowTop = qRound(m_fromTop + (m_toTop - m_fromTop) * t);
        m_rowHeight = qRound(m_fromHeight + (m_toHeight - m_fromHeight) * t);
        update(before | outlineRegion());
    });
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    hide();
}

void AccountColorFrame::updateFrameGeometry(int profileTop, int profileHeight, const QColor &colour)
{
    if (profileTop < 0 || profileHeight <= 0 || !colour.isValid()) {
        m_animation->stop();
        m_shown = false;
        hide();
        return;
    }
    const bool recoloured = colour != m_colour;
    m_colour = colour;
    if (!m_shown) {
        // Appearing: no slide from a stale place.
        m_animation->stop();
        m_rowTop = m_toTop = profileTop;
        m_rowHeight = m_toHeight = profileHeight;
        m_shown = true;
        show();
        raise();
        return;
    }
    raise();
    if (recoloured)
        update(outlineRegion());
    // Asked again for the row it shows or slides to (every switch within the profile asks).
    if (profileTop == m_toTop && profileHeight == m_toHeight)
        return;
    m_fromTop = m_rowTop;
    m_fromHeight = m_rowHeight;
    m_toTop = profileTop;
    m_toHeight = profileHeight;
    m_animation->stop();
    m_animation->start();
}

void AccountColorFrame::setSidebarWidth(int width)
{
    const QRegion before = outlineRegion();
    m_sidebarWidth = qMax(0, width);
    update(before | outlineRegion());
}

QRegion AccountColorFrame::outlineRegion() const
{
    // The line's width and a pixel each side for its antialiasing.
    const int band = LineWidth + 2;
    const int left = qMax(0, m_sidebarWidth - 1);
    QRegion region;
    region += QRect(left, 0, band, height());
    region += QRect(left, 0, width() - left, band);
    region += QRect(width() - band, 0, band, height());
    region += QRect(left, height() - band, width() - left, band);
    const int tabLeft = qMax(0, m_sidebarWidth - 6 - 2);
    region += QRect(tabLeft, m_rowTop - 2, left + band - tabLeft, m_rowHeight + 4);
    return region;
}

bool AccountColorFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void AccountColorFrame::paintEvent(QPaintEvent *)
{
    if (!m_shown || m_sidebarWidth >= width())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = LineWidth / 2.0;
    const qreal left = m_sidebarWidth + half;
    const qreal right = width() - half;
    const qreal top = half;
    const qreal bottom = height() - half;
    const qreal rowTop = qBound<qreal>(top, m_rowTop, bottom);
    const qreal rowBottom = qBound<qreal>(top, m_rowTop + m_rowHeight, bottom);

    // The content outline, open where it meets the selected row, which a tab reaching into the
    // sidebar closes.
    QPainterPath path;
    path.moveTo(left, rowTop);
    path.lineTo(left, top);
    path.lineTo(right, top);
    path.lineTo(right, bottom);
    path.lineTo(left, bottom);
    path.lineTo(left, rowBottom);
    const qreal tabLeft = qMax<qreal>(half, m_sidebarWidth - 6);
    path.moveTo(left, rowTop);
    path.lineTo(tabLeft, rowTop);
    path.lineTo(tabLeft, rowBottom);
    path.lineTo(left, rowBottom);

    QPen pen(m_colour, LineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(path);
}
