// Where the window feeds time tracking: the item in focus, the window's activation, the activity
// probe of the page on screen and the system-usage sampler.
#include "window/Tessaravine.h"

#include "window/parts/GamePart.h"

#include <QStackedWidget>
#include <QUrl>

#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/AppManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "platform/WakeMonitor.h"
#include "timetracking/ActivityMonitor.h"
#include "timetracking/SystemUsageMonitor.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/VantrelReporter.h"

void Tessaravine::createTimeTracking()
{
    m_timeTracking = new TimeTrackingManager(m_accountManager, this);
    m_vantrelReporter = new VantrelReporter(m_accountManager, m_timeTracking, m_settings, this);
    m_vantrelReporter->start();
    // Before any view exists, so every page gets the activity marker from its first load.
    BrowserWidget::setLoadEndScripts({ActivityMonitor::injectionJavaScript()});
}

void Tessaravine::createUsageMonitors()
{
    m_systemUsage = new SystemUsageMonitor(m_timeTracking, m_preferences, this);
    m_systemUsage->start();
    m_activityMonitor = new ActivityMonitor(this);
    applyIdleSettings();
}

void Tessaravine::applyIdleSettings()
{
    m_activityMonitor->setIdleTimeoutSeconds(m_preferences->idleTimeoutMinutes() * 60);
    m_activityMonitor->setAudioPreventsIdle(m_preferences->audioPreventsIdle());
}

void Tessaravine::connectTimeTracking()
{
    connect(m_activityMonitor, &ActivityMonitor::idleStateChanged, m_timeTracking,
            &TimeTrackingManager::onIdleStateChanged);
    connect(m_activityMonitor, &ActivityMonitor::windowFocusChanged, m_timeTracking,
            &TimeTrackingManager::onWindowFocusChanged);
    connect(m_activityMonitor, &ActivityMonitor::probeRequested, this,
            &Tessaravine::runActivityProbe);
    connect(m_browserManager, &BrowserManager::activityProbeResult, m_activityMonitor,
            &ActivityMonitor::onProbeResult);
    connect(m_preferences, &UserPreferencesManager::preferencesChanged, this,
            &Tessaravine::applyIdleSettings);
    connect(m_wakeMonitor, &WakeMonitor::systemWoke, m_timeTracking,
            &TimeTrackingManager::onSystemWoke);
}

void Tessaravine::runActivityProbe()
{
    // The game's view is not in the registry; without probing it, play would turn idle.
    BrowserWidget *view =
        m_pages->currentIndex() == GamePage ? m_game->view() : currentBrowser();
    if (view)
        view->executeJavaScript(ActivityMonitor::probeJavaScript());
}

void Tessaravine::focusTabForTime(const QString &profileId, const QString &tabId,
                                  const QString &url)
{
    const QString title = m_tabManager->getTab(profileId, tabId).title;
    const QString name =
        title.isEmpty() || title == QLatin1String("New Tab") ? QUrl(url).host() : title;
    m_timeTracking->onItemFocused(UsageType::Tab, profileId, tabId, name, url);
}

void Tessaravine::refocusCurrentItem()
{
    if (m_pages->currentIndex() != MainPage || m_currentProfileId.isEmpty())
        return;
    if (!m_currentTabId.isEmpty()) {
        const BrowserWidget *view = currentBrowser();
        const QString url = view ? view->currentUrl() : QString();
        focusTabForTime(m_currentProfileId, m_currentTabId,
                        url.isEmpty() ? m_tabManager->getTab(m_currentProfileId, m_currentTabId).url
                                      : url);
    } else if (!m_currentAppId.isEmpty()) {
        m_timeTracking->onAppFocused(m_currentProfileId, m_currentAppId,
                                     m_appManager->getApp(m_currentProfileId, m_currentAppId).name);
    }
}
