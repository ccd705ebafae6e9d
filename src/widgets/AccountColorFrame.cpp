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
        m_rowTop = qRound(m_fromTop + (m_toTop - m_fromTop) * t);
        m_rowHeight = qRound(m_fromHeight + (m_toHeight - m_fromHeight) * t);
        update();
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
    m_colour = colour;
    if (!m_shown) {
        // Appearing: no slide from a stale place.
        m_animation->stop();
        m_rowTop = m_toTop = profileTop;
        m_rowHeight = m_toHeight = profileHeight;
        m_shown = true;
        show();
        raise();
        update();
        return;
    }
    m_fromTop = m_rowTop;
    m_fromHeight = m_rowHeight;
    m_toTop = profileTop;
    m_toHeight = profileHeight;
    m_animation->stop();
    m_animation->start();
    raise();
}

void AccountColorFrame::setSidebarWidth(int width)
{
    m_sidebarWidth = qMax(0, width);
    update();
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
