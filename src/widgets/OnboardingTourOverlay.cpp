#include "widgets/OnboardingTourOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

#include "style/Style.h"

namespace {

constexpr double SpotlightMargin = 8.0;
constexpr double SpotlightRadius = 8.0;
constexpr double BubbleWidth = 320.0;
constexpr double BubbleRadius = 12.0;
constexpr double ArrowLength = 12.0;
constexpr double ArrowGap = 8.0;
constexpr double ArrowHalfWidth = 0.6 * ArrowLength;
constexpr double EdgeMargin = 16.0;
constexpr double MaxDim = 0.6;
constexpr int TextBoxWidth = 288;
constexpr int MinTextHeight = 28;
constexpr int BubbleChrome = 92; // padding, counter line and button row around the text
constexpr int ButtonHeight = 28;

QRectF grown(const QRectF &rect)
{
    return rect.adjusted(-SpotlightMargin, -SpotlightMargin, SpotlightMargin, SpotlightMargin);
}

} // namespace

OnboardingTourOverlay::OnboardingTourOverlay(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
    hide();
}

void OnboardingTourOverlay::dropAnimation(QPointer<QVariantAnimation> &slot)
{
    if (!slot)
        return;
    QVariantAnimation *old = slot;
    slot = nullptr;
    // Disconnect first: the old one must neither repaint nor run its continuation. Deferred
    // deletion, because this may run inside one of its own signals.
    old->disconnect();
    old->stop();
    old->deleteLater();
}

void OnboardingTourOverlay::startAnimation(QPointer<QVariantAnimation> &slot, const QVariant &from,
                                           const QVariant &to, int durationMs,
                                           QEasingCurve::Type easing,
                                           std::function<void(const QVariant &)> onValue,
                                           std::function<void()> onFinished)
{
    dropAnimation(slot);
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(easing);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, onValue](const QVariant &value) {
                onValue(value);
                update();
            });
    if (onFinished)
        connect(animation, &QVariantAnimation::finished, this, onFinished);
    slot = animation;
    animation->start();
}

void OnboardingTourOverlay::showStep(const QRectF &targetRect, const TourStep &step, int index,
                                     int total)
{
    const QRectF spotlightTarget = grown(targetRect);
    const bool first = m_stepCount == 0;

    m_stepKey = step.targetKey;
    m_arrow = step.arrow;
    m_stepText = step.text;
    m_stepIndex = index;
    m_stepCount = total;

    if (first) {
        m_spotlight = spotlightTarget;
        m_bubble = computeBubbleRect(m_spotlight, m_arrow);
        popInBubble();
    } else {
        fadeOutBubbleThen([this, spotlightTarget] {
            animateSpotlightTo(spotlightTarget, [this] {
                m_bubble = computeBubbleRect(m_spotlight, m_arrow);
                popInBubble();
            });
        });
    }
    update();
}

void OnboardingTourOverlay::repositionStep(const QRectF &targetRect)
{
    m_spotlight = grown(targetRect);
    m_bubble = computeBubbleRect(m_spotlight, m_arrow);
    update();
}

int OnboardingTourOverlay::computeBubbleHeight() const
{
    QFont textFont = font();
    textFont.setPixelSize(14);
    const QFontMetrics metrics(textFont);
    const int textHeight = metrics
                               .boundingRect(QRect(0, 0, TextBoxWidth, 10000),
                                             Qt::AlignLeft | Qt::TextWordWrap, m_stepText)
                               .height();
    return std::max(textHeight, MinTextHeight) + BubbleChrome;
}

QRectF OnboardingTourOverlay::computeBubbleRect(const QRectF &spotlight,
                                                TourArrowDirection arrow) const
{
    const double h = computeBubbleHeight();
    const double reach = ArrowLength + ArrowGap;
    double x = EdgeMargin;
    double y = 0.0;
    switch (arrow) {
    case TourArrowDirection::Left:
        x = spotlight.x() + spotlight.width() + reach;
        y = spotlight.y() + 0.33 * spotlight.height() - 0.33 * h;
        break;
    case TourArrowDirection::Right:
        x = spotlight.x() - reach - BubbleWidth;
        y = spotlight.y() + 0.33 * spotlight.height() - 0.33 * h;
        break;
    case TourArrowDirection::Up:
        x = spotlight.x() + 0.33 * spotlight.width() - 0.33 * BubbleWidth;
        y = spotlight.y() + spotlight.height() + reach;
        break;
    case TourArrowDirection::Down:
        x = spotlight.x() + 0.33 * spotlight.width() - 0.33 * BubbleWidth;
        y = spotlight.y() - reach - h;
        break;
    }

    // The right and bottom limits are applied last, so they win on an overlay too small for
    // the bubble.
    x = std::max(x, EdgeMargin);
    if (x + BubbleWidth > width() - EdgeMargin)
        x = width() - EdgeMargin - BubbleWidth;
    y = std::max(y, EdgeMargin);
    if (y + h > height() - EdgeMargin)
        y = height() - EdgeMargin - h;
    return QRectF(x, y, BubbleWidth, h);
}

void OnboardingTourOverlay::animateEntry()
{
    m_dimOpacity = 0.0;
    m_dismissing = false;
    show();
    // The keys reach the tour, not the page or field beneath it: the focus alone is not enough,
    // since a closing dialog or a page that loads takes it back after the tour has started.
    setFocus(Qt::OtherFocusReason);
    grabKeyboard();
    // Only while its window is the active one: a dialog or a question opened meanwhile (from the
    // menu bar, a notice, a keyring prompt) gets its own keys.
    window()->removeEventFilter(this);
    window()->installEventFilter(this);
    raise();
    startAnimation(
        m_dimAnimation, 0.0, MaxDim, 300, QEasingCurve::OutCubic,
        [this](const QVariant &value) { m_dimOpacity = value.toDouble(); }, nullptr);
}

void OnboardingTourOverlay::popInBubble()
{
    m_bubbleOpacity = 0.0;
    m_bubbleScale = 0.85;
    startAnimation(
        m_bubbleScaleAnimation, 0.85, 1.0, 350, QEasingCurve::OutBack,
        [this](const QVariant &value) { m_bubbleScale = value.toDouble(); }, nullptr);
    startAnimation(
        m_bubbleOpacityAnimation, 0.0, 1.0, 350, QEasingCurve::OutCubic,
        [this](const QVariant &value) { m_bubbleOpacity = value.toDouble(); }, nullptr);
}

void OnboardingTourOverlay::fadeOutBubbleThen(std::function<void()> continuation)
{
    startAnimation(
        m_bubbleOpacityAnimation, m_bubbleOpacity, 0.0, 200, QEasingCurve::OutCubic,
        [this](const QVariant &value) { m_bubbleOpacity = value.toDouble(); },
        std::move(continuation));
}

void OnboardingTourOverlay::animateSpotlightTo(const QRectF &rect,
                                               std::function<void()> continuation)
{
    startAnimation(
        m_spotlightAnimation, m_spotlight, rect, 400, QEasingCurve::OutCubic,
        [this](const QVariant &value) { m_spotlight = value.toRectF(); }, std::move(continuation));
}

void OnboardingTourOverlay::animateDismiss()
{
    m_dismissing = true;
    releaseKeyboard();
    // A step change still in flight would otherwise pop a bubble in while the tour closes.
    dropAnimation(m_bubbleOpacityAnimation);
    dropAnimation(m_spotlightAnimation);
    startAnimation(
        m_dimAnimation, m_dimOpacity, 0.0, 200, QEasingCurve::OutCubic,
        [this](const QVariant &value) {
            m_dimOpacity = value.toDouble();
            m_bubbleOpacity = m_dimOpacity / MaxDim;
        },
        [this] {
            hide();
            emit tourFinished();
        });
}

void OnboardingTourOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_dimOpacity > 0.0) {
        QPainterPath spotlight;
        spotlight.addRoundedRect(m_spotlight, SpotlightRadius, SpotlightRadius);
        QPainterPath dimmed;
        dimmed.addRect(rect());
        painter.fillPath(dimmed.subtracted(spotlight),
                         QColor(0, 0, 0, static_cast<int>(m_dimOpacity * 255)));
        painter.setPen(QPen(QColor(QStringLiteral("#4a9eff")), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(spotlight);
    }

    if (m_bubbleOpacity <= 0.0 || m_bubble.width() <= 0.0 || m_bubble.height() <= 0.0)
        return;

    const QPointF centre = m_bubble.center();
    painter.translate(centre);
    painter.scale(m_bubbleScale, m_bubbleScale);
    painter.translate(-centre);
    painter.setOpacity(m_bubbleOpacity);

    const double x = m_bubble.x();
    const double y = m_bubble.y();
    const double w = m_bubble.width();
    const double h = m_bubble.height();
    const QColor surface(Style::Color::Surface);
    const QPen border(QColor(Style::Color::Border), 1);

    painter.setPen(border);
    painter.setBrush(surface);
    painter.drawRoundedRect(m_bubble, BubbleRadius, BubbleRadius);

    const double ax = x + 0.33 * w;
    const double ay = y + 0.33 * h;
    QPolygonF arrow;
    switch (m_arrow) {
    case TourArrowDirection::Left:
        arrow << QPointF(x - ArrowLength, ay) << QPointF(x, ay - ArrowHalfWidth)
              << QPointF(x, ay + ArrowHalfWidth);
        break;
    case TourArrowDirection::Right:
        arrow << QPointF(x + w + ArrowLength, ay) << QPointF(x + w, ay - ArrowHalfWidth)
              << QPointF(x + w, ay + ArrowHalfWidth);
        break;
    case TourArrowDirection::Up:
        arrow << QPointF(ax, y - ArrowLength) << QPointF(ax - ArrowHalfWidth, y)
              << QPointF(ax + ArrowHalfWidth, y);
        break;
    case TourArrowDirection::Down:
        arrow << QPointF(ax, y + h + ArrowLength) << QPointF(ax - ArrowHalfWidth, y + h)
              << QPointF(ax + ArrowHalfWidth, y + h);
        break;
    }
    if (!arrow.isEmpty())
        painter.drawPolygon(arrow);

    QFont counterFont = font();
    counterFont.setPixelSize(11);
    painter.setFont(counterFont);
    painter.setPen(QColor(Style::Color::Tertiary));
    //: the tour's step counter: step %1 of %2 steps
    const QString counter = tr("%1 of %2").arg(m_stepIndex + 1).arg(m_stepCount);
    const QFontMetricsF counterMetrics(counterFont);
    painter.drawText(QPointF(x + w - 16 - counterMetrics.horizontalAdvance(counter),
                             y + 16 + counterMetrics.ascent()),
                     counter);

    QFont textFont = font();
    textFont.setPixelSize(14);
    painter.setFont(textFont);
    painter.setPen(QColor(Style::Color::Secondary));
    painter.drawText(QRectF(x + 16, y + 32, w - 32, h - BubbleChrome),
                     Qt::AlignLeft | Qt::TextWordWrap, m_stepText);

    QFont buttonFont = font();
    buttonFont.setPixelSize(12);
    buttonFont.setWeight(QFont::Bold);
    painter.setFont(buttonFont);
    const QFontMetrics buttonMetrics(buttonFont);
    const bool last = m_stepIndex + 1 == m_stepCount;
    const QString mainText = last ? tr("Got it!") : tr("Next");
    const QString skipText = tr("Skip Tour");
    const int mainWidth = buttonMetrics.horizontalAdvance(mainText) + 24;
    const int mainLeft = static_cast<int>(x + w - 16 - mainWidth);
    const int top = static_cast<int>(y + h - 16 - ButtonHeight);

    m_nextRect = QRect(mainLeft, top, mainWidth, ButtonHeight);
    painter.setPen(Qt::NoPen);
    // The filled buttons' blue: white on it reads at 4.5:1 or more (on #4a9eff it was 2.8:1).
    painter.setBrush(QColor(QStringLiteral("#2563eb")));
    painter.drawRoundedRect(m_nextRect, 6, 6);
    painter.setPen(QColor(QStringLiteral("#ffffff")));
    painter.drawText(m_nextRect, Qt::AlignCenter, mainText);

    if (last) {
        m_skipRect = QRect();
        return;
    }
    const int skipLeft = mainLeft - buttonMetrics.horizontalAdvance(skipText) - 32;
    m_skipRect = QRect(QPoint(skipLeft, top), QPoint(mainLeft - 9, top + ButtonHeight - 1));
    painter.setPen(QColor(Style::Color::Tertiary));
    painter.drawText(m_skipRect, Qt::AlignCenter, skipText);
}

// The bubble's buttons from the keyboard: Return or Space is Next (or "Got it!"), Escape skips
// the tour (on the last step, where there is no Skip, it finishes it).
bool OnboardingTourOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window()) {
        if (event->type() == QEvent::WindowDeactivate)
            releaseKeyboard();
        else if (event->type() == QEvent::WindowActivate && isVisible() && !m_dismissing)
            grabKeyboard();
    }
    return QWidget::eventFilter(watched, event);
}

void OnboardingTourOverlay::hideEvent(QHideEvent *event)
{
    releaseKeyboard();
    QWidget::hideEvent(event);
}

void OnboardingTourOverlay::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (m_dismissing)
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_skipRect.isEmpty() && m_stepIndex + 1 >= m_stepCount)
            emit nextRequested();
        else
            emit skipRequested();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit nextRequested();
        break;
    default:
        break;
    }
}

void OnboardingTourOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dismissing)
        return;
    const QPoint position = event->position().toPoint();
    if (m_nextRect.contains(position))
        emit nextRequested();
    else if (!m_skipRect.isEmpty() && m_skipRect.contains(position))
        emit skipRequested();
}
