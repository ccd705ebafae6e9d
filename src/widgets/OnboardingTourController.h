#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "widgets/OnboardingTourOverlay.h"

// Drives the onboarding tour: knows the widgets the steps point at (registered by key), keeps
// the steps whose target can be shown, and walks the overlay through them.
//
// Every tour that starts ends with exactly one of tourCompleted() or tourSkipped(); the
// controller stays active until the overlay's closing animation has ended.
class OnboardingTourController : public QObject
{
    Q_OBJECT

public:
    explicit OnboardingTourController(QObject *parent = nullptr);
    ~OnboardingTourController() override;

    // The full step table in tour order, before filtering.
    static QList<TourStep> defaultSteps();

    void registerTarget(const QString &key, QWidget *widget);
    // Starts over host (a widget placed in its window's own coordinates, such as the central
    // widget). Ignored while a tour is active; starts nothing when no target can be shown.
    void startTour(QWidget *host);
    void advanceStep();
    void showCurrentStep();
    void finishTour(bool completed);
    // The registered widget's rectangle in overlay coordinates; empty (0, 0, 0, 0) when it is
    // unknown, gone or hidden, or when there is no overlay.
    QRect targetRectInOverlay(const QString &key) const;
    // Follows a resized window without animation.
    void refreshCurrentStep();

    bool isActive() const { return m_active; }
    OnboardingTourOverlay *overlay() const { return m_overlay; }
    QList<TourStep> steps() const { return m_steps; }
    int currentStepIndex() const { return m_currentStep; }

signals:
    void tourCompleted();
    void tourSkipped();

private:
    bool isShowable(const QString &key) const;
    QRect hostRectInWindow() const;
    // Sends the end signal once and closes the overlay.
    void endTour(bool completed);

    QMap<QString, QPointer<QWidget>> m_targets;
    QList<TourStep> m_steps;
    QPointer<OnboardingTourOverlay> m_overlay;
    QPointer<QWidget> m_host;
    int m_currentStep = 0;
    bool m_active = false;
    bool m_ended = false; // the running tour's end signal went out; it is closing
};
