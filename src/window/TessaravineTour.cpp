// The onboarding tour in the window: its targets, when it starts and what its end records.
#include "window/Tessaravine.h"

#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>

#include "bookmarks/BookmarkBar.h"
#include "core/UserPreferencesManager.h"
#include "timetracking/TimeTrackingPanel.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "widgets/OnboardingTourController.h"
#include "widgets/ProfileSidebar.h"

namespace {

// The new profile's rows, apps and page are laid out and drawn before the spotlight measures
// them.
constexpr int TourSettleMs = 300;

} // namespace

void Tessaravine::startOnboardingTour()
{
    if (m_pages->currentIndex() == WelcomePage) {
        // Every target belongs to a profile's window: without a profile nothing could be shown.
        showNotice(QStringLiteral("tourNeedsProfileBox"), tr("Show Tour"),
                   tr("The tour walks through a profile's window. Create a "
                      "profile first, then choose Show Tour again."));
        return;
    }
    if (m_pages->currentIndex() == GamePage)
        toggleGamePage();

    if (!m_tourController) {
        m_tourController = new OnboardingTourController(this);
        const auto done = [this] {
            m_preferences->setOnboardingTourCompleted(true);
        };
        connect(m_tourController, &OnboardingTourController::tourCompleted, this, done);
        connect(m_tourController, &OnboardingTourController::tourSkipped, this, done);
    }
    if (m_tourController->isActive())
        return;
    // Registered afresh on every start: the sidebar rebuilds its rows and app lists, so the
    // widgets of an earlier start may be gone or stand for another profile.
    m_tourController->registerTarget(QStringLiteral("sidebar"), m_sidebar);
    // A profile row shows its list of apps only while expanded; folded, its app tab stands
    // for it (a new profile's single app is never a list).
    QWidget *apps = m_sidebar->firstExpandedAppListWidget();
    if (!apps) {
        for (QWidget *tab : m_sidebar->findChildren<QWidget *>(QStringLiteral("appTab"))) {
            if (tab->isVisible()) {
                apps = tab;
                break;
            }
        }
    }
    m_tourController->registerTarget(QStringLiteral("appList"), apps);
    m_tourController->registerTarget(QStringLiteral("tabBar"), m_tabBar);
    m_tourController->registerTarget(QStringLiteral("navBar"), m_navBar);
    m_tourController->registerTarget(QStringLiteral("bookmarkBar"), m_bookmarkBar);
    m_tourController->registerTarget(
        QStringLiteral("timeTrackingTimer"),
        m_tabBar->findChild<QWidget *>(QStringLiteral("timerContainer")));
    m_tourController->registerTarget(QStringLiteral("timeTrackingPanel"), timeTrackingPanel());
    m_tourController->registerTarget(QStringLiteral("tidewrangler"),
                                     m_sidebar->tidewranglerItemWidget());
    m_tourController->startTour(centralWidget());
    if (!m_tourController->isActive())
        qInfo("[OnboardingTour] nothing the tour explains is on screen; it did not start");
}

void Tessaravine::offerTourAfterFirstProfile()
{
    if (m_preferences->onboardingTourCompleted())
        return;
    if (!isVisible()) {
        m_tourWaitsForShow = true;
        return;
    }
    QTimer::singleShot(TourSettleMs, this, [this] {
        // Finished meanwhile through "Show Tour", or the window went to the tray.
        if (m_preferences->onboardingTourCompleted())
            return;
        if (!isVisible()) {
            m_tourWaitsForShow = true;
            return;
        }
        startOnboardingTour();
    });
}

void Tessaravine::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_tourWaitsForShow && !event->spontaneous()) {
        m_tourWaitsForShow = false;
        offerTourAfterFirstProfile();
    }
}
