#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// Where the bubble sits relative to the spotlight; the arrow is on the bubble's side that faces
// the target and points at it.
enum class TourArrowDirection : int {
    Left = 0,  // bubble to the right of the spotlight
    Right = 1, // bubble to the left
    Up = 2,    // bubble below
    Down = 3,  // bubble above
};

struct TourStep
{
    QString targetKey;
    TourArrowDirection arrow = TourArrowDirection::Left;
    QString text;
};

// The painted full-window layer of the onboarding tour: dims everything but a lit spotlight
// around one target and shows a speech bubble with the step's text, a counter and the Next (or
// "Got it!") and "Skip Tour" buttons. It swallows every mouse press so that nothing beneath it
// reacts while the tour runs.
class OnboardingTourOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit OnboardingTourOverlay(QWidget *parent = nullptr);

    // Shows a step: the first one appears at once, a later one fades the old bubble, glides the
    // spotlight to the new target and pops the new bubble in. The text, counter and arrow are
    // taken at once, so a bubble still fading out already shows the new step.
    void showStep(const QRectF &targetRect, const TourStep &step, int index, int total);
    // Follows a moved or resized target without animation.
    void repositionStep(const QRectF &targetRect);
    void animateEntry();
    // Fades everything out, then hides the overlay and emits tourFinished(). Presses are
    // ignored from here on and pending step transitions are dropped.
    void animateDismiss();

    QRectF computeBubbleRect(const QRectF &spotlight, TourArrowDirection arrow) const;
    int computeBubbleHeight() const;
    void popInBubble();
    void fadeOutBubbleThen(std::function<void()> continuation);
    void animateSpotlightTo(const QRectF &rect, std::function<void()> continuation);

    QRectF spotlightRect() const { return m_spotlight; }
    QRectF bubbleRect() const { return m_bubble; }
    QString stepKey() const { return m_stepKey; }
    QString stepText() const { return m_stepText; }
    TourArrowDirection arrow() const { return m_arrow; }
    int stepIndex() const { return m_stepIndex; }
    int stepCount() const { return m_stepCount; }
    double dimOpacity() const { return m_dimOpacity; }
    double bubbleOpacity() const { return m_bubbleOpacity; }
    double bubbleScale() const { return m_bubbleScale; }
    bool isDismissing() const { return m_dismissing; }
    // Set by painting; the Skip rectangle is empty on the last step.
    QRect nextButtonRect() const { return m_nextRect; }
    QRect skipButtonRect() const { return m_skipRect; }

signals:
    void nextRequested();
    void skipRequested();
    void tourFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Starting an animation of a kind deletes the running one of that kind without letting it
    // finish, so its continuation never runs.
    void startAnimation(QPointer<QVariantAnimation> &slot, const QVariant &from, const QVariant &to,
                        int durationMs, QEasingCurve::Type easing,
                        std::function<void(const QVariant &)> onValue,
                        std::function<void()> onFinished);
    static void dropAnimation(QPointer<QVariantAnimation> &slot);

    QRectF m_spotlight;
    QRectF m_bubble;
    QString m_stepKey;
    TourArrowDirection m_arrow = TourArrowDirection::Left;
    QString m_stepText;
    int m_stepIndex = 0;
    int m_stepCount = 0;
    double m_dimOpacity = 0.0;
    double m_bubbleOpacity = 0.0;
    double m_bubbleScale = 1.0;
    bool m_dismissing = false;
    QPointer<QVariantAnimation> m_dimAnimation;
    QPointer<QVariantAnimation> m_spotlightAnimation;
    QPointer<QVariantAnimation> m_bubbleOpacityAnimation;
    QPointer<QVariantAnimation> m_bubbleScaleAnimation;
    QRect m_nextRect;
    QRect m_skipRect;
};
