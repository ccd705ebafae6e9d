#include "widgets/OnboardingTourController.h"

#include <QDebug>

OnboardingTourController::OnboardingTourController(QObject *parent)
    : QObject(parent)
{}

OnboardingTourController::~OnboardingTourController()
{
    if (m_overlay) {
        m_overlay->disconnect(this);
        delete m_overlay.data();
    }
}

QList<TourStep> OnboardingTourController::defaultSteps()
{
    using A = TourArrowDirection;
    return {
        {QStringLiteral("sidebar"), A::Left,
         tr("Your profiles live here. Each one is its own browser identity — "
            "separate cookies, history, and extensions.")},
        {QStringLiteral("appList"), A::Left,
         tr("Assign apps to each profile. Click to launch them in that profile's "
            "isolated browser.")},
        {QStringLiteral("tabBar"), A::Down,
         tr("Browser tabs work like you'd expect — but they belong to whichever "
            "profile is selected.")},
        {QStringLiteral("navBar"), A::Down,
         tr("Your address bar, navigation controls, and bookmark button.")},
        {QStringLiteral("bookmarkBar"), A::Down,
         tr("Bookmarks sync from your Chrome profiles. Each Tessaravine profile can "
            "link to a different Chrome profile.")},
        {QStringLiteral("timeTrackingTimer"), A::Up,
         tr("Track time across projects. Hit play to start a timer, and it'll keep "
            "running even when you switch profiles.")},
        {QStringLiteral("timeTrackingPanel"), A::Right,
         tr("Manage your projects, view usage history, and export timesheets from "
            "this panel.")},
        {QStringLiteral("tidewrangler"), A::Left,
         tr("Your AI assistant. Chat with Claude right inside Tessaravine — it can "
            "see your tabs and help you work.")},
    };
}

void OnboardingTourController::registerTarget(const QString &key, QWidget *widget)
{
    m_targets.insert(key, QPointer<QWidget>(widget));
}

bool OnboardingTourController::isShowable(const QString &key) const
{
    const QPointer<QWidget> widget = m_targets.value(key);
    return widget && widget->isVisible();
}

QRect OnboardingTourController::hostRectInWindow() const
{
    if (!m_host)
        return QRect();
    QWidget *window = m_host->window();
    if (window == m_host)
        return QRect(QPoint(0, 0), m_host->size());
    return QRect(m_host->mapTo(window, QPoint(0, 0)), m_host->size());
}

void OnboardingTourController::startTour(QWidget *host)
{
    if (m_active)
        return;
    if (!host) {
        qWarning() << "[OnboardingTour] no host widget; the tour does not start";
        return;
    }

    m_host = host;
    m_currentStep = 0;
    m_steps.clear();
    for (const TourStep &step : defaultSteps()) {
        if (isShowable(step.targetKey))
            m_steps << step;
    }
    if (m_steps.isEmpty())
        return;

    if (m_overlay) {
        m_overlay->disconnect(this);
        delete m_overlay.data();
    }
    // Not parented to the controller: a widget must live in the window it covers.
    auto *overlay = new OnboardingTourOverlay(host->window());
    m_overlay = overlay;
    overlay->setGeometry(hostRectInWindow());
    overlay->raise();

    connect(overlay, &OnboardingTourOverlay::nextRequested, this,
            &OnboardingTourController::advanceStep);
    connect(overlay, &OnboardingTourOverlay::skipRequested, this, [this] { endTour(false); });
    connect(overlay, &OnboardingTourOverlay::tourFinished, this, [this, overlay] {
        m_active = false;
        overlay->disconnect(this);
        overlay->deleteLater();
        if (m_overlay == overlay)
            m_overlay = nullptr;
    });
    // The window may close under a running tour; without this the controller would stay active
    // and refuse every later start.
    connect(overlay, &QObject::destroyed, this, [this] {
        m_active = false;
        m_ended = false;
    });

    m_active = true;
    m_ended = false;
    overlay->animateEntry();
    showCurrentStep();
}

void OnboardingTourController::showCurrentStep()
{
    if (!m_overlay || m_currentStep < 0 || m_currentStep >= m_steps.size())
        return;
    while (m_currentStep < m_steps.size()) {
        const TourStep &step = m_steps.at(m_currentStep);
        const QRect rect = targetRectInOverlay(step.targetKey);
        if (rect.width() > 0 && rect.height() > 0) {
            m_overlay->showStep(rect, step, m_currentStep, m_steps.size());
            return;
        }
        ++m_currentStep; // its target went away or was hidden during the tour
    }
    endTour(true);
}

void OnboardingTourController::advanceStep()
{
    // Once the tour is closing, a late Next must not bring a bubble back.
    if (!m_active || m_ended)
        return;
    ++m_currentStep;
    if (m_currentStep < m_steps.size())
        showCurrentStep();
    else
        endTour(true);
}

void OnboardingTourController::finishTour(bool completed)
{
    endTour(completed);
}

void OnboardingTourController::endTour(bool completed)
{
    if (!m_active || m_ended)
        return;
    m_ended = true;
    if (completed)
        emit tourCompleted();
    else
        emit tourSkipped();
    if (m_overlay)
        m_overlay->animateDismiss();
    else
        m_active = false;
}

QRect OnboardingTourController::targetRectInOverlay(const QString &key) const
{
    const QPointer<QWidget> widget = m_targets.value(key);
    if (!widget || !widget->isVisible() || !m_overlay)
        return QRect(0, 0, 0, 0);
    const QPoint topLeft = m_overlay->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    return QRect(topLeft, widget->size());
}

void OnboardingTourController::refreshCurrentStep()
{
    if (!m_active || !m_overlay || m_currentStep < 0 || m_currentStep >= m_steps.size())
        return;
    if (m_host) {
        m_overlay->setGeometry(hostRectInWindow());
        m_overlay->raise();
    }
    const QRect rect = targetRectInOverlay(m_steps.at(m_currentStep).targetKey);
    if (rect.width() > 0 && rect.height() > 0)
        m_overlay->repositionStep(rect);
}
