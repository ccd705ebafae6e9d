// Where the window feeds time tracking (the item in focus, the window's activation, the activity
// probe of the page on screen and the system-usage sampler) and joins the time store, the time
// panel, its dialogs and the tab bar's timer.
#include "window/parts/TimePart.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include "bookmarks/BookmarkBar.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "platform/WakeMonitor.h"
#include "style/Style.h"
#include "timetracking/ActivityMonitor.h"
#include "timetracking/SystemUsageMonitor.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeProjectDialogs.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"
#include "timetracking/VantrelReporter.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "window/WindowContext.h"

namespace {

const QString HistoryFileName = QStringLiteral("tessaravine-time-history.html");
constexpr int CheckInAnswerMs = 15000;
constexpr int CheckInAnswerSeconds = CheckInAnswerMs / 1000;

// TSV_CHECKIN_ANSWER_MS shortens the wait for tests; the text still names the usual 15 s.
int checkInAnswerMs()
{
    if (!qEnvironmentVariableIsSet("TSV_CHECKIN_ANSWER_MS"))
        return CheckInAnswerMs;
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TSV_CHECKIN_ANSWER_MS", &ok);
    if (!ok || value <= 0) {
        qWarning("[Time] ignoring TSV_CHECKIN_ANSWER_MS: not a positive number of milliseconds");
        return CheckInAnswerMs;
    }
    return value;
}

} // namespace

TimePart::TimePart(WindowContext &window, AccountManager *account, SettingsStorage *settings,
                   UserPreferencesManager *preferences, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_preferences(preferences)
{
    m_store = new TimeTrackingManager(account, this);
    m_reporter = new VantrelReporter(account, m_store, settings, this);
    // Before any view exists, so every page gets the activity marker from its first load.
    BrowserWidget::setLoadEndScripts({ActivityMonitor::injectionJavaScript()});
    // Made now, so the quit closes its runs whether it started or not; it samples from the
    // first page on.
    m_usage = new SystemUsageMonitor(m_store, m_preferences, this);

    connect(m_store, &TimeTrackingManager::checkInRequired, this, &TimePart::onCheckInRequired);
    connect(m_store, &TimeTrackingManager::exportCompleted, this, &TimePart::onExportCompleted);
    connect(&m_window, &WindowContext::firstPageShown, this, &TimePart::start);
    connect(&m_window, &WindowContext::themeChanged, this, [this] {
        if (m_panel)
            m_panel->applyTheme();
    });
}

void TimePart::connectChrome(WakeMonitor *wakes)
{
    connect(wakes, &WakeMonitor::systemWoke, m_store, &TimeTrackingManager::onSystemWoke);
    connect(m_store, &TimeTrackingManager::projectStarted, this, &TimePart::updateTabBarTimer);
    connect(m_store, &TimeTrackingManager::projectStopped, this, &TimePart::updateTabBarTimer);
    connect(m_store, &TimeTrackingManager::elapsedUpdated, this, &TimePart::updateTabBarTimer);
    MainTabBar *bar = m_window.chrome().tabBar;
    connect(bar, &MainTabBar::panelArrowClicked, this, &TimePart::togglePanel);
    connect(bar, &MainTabBar::timerPlayPauseRequested, this, &TimePart::onTimerPlayPauseRequested);
    // A project may already run from the last session.
    updateTabBarTimer();
}

void TimePart::start()
{
    if (m_started)
        return;
    m_started = true;
    m_reporter->start();
    m_usage->start();
    activityMonitor();
    panel();
}

ActivityMonitor *TimePart::activityMonitor()
{
    if (m_activity)
        return m_activity;
    m_activity = new ActivityMonitor(this);
    // It takes over the window's focus as the store last heard it, without telling the store
    // again.
    m_activity->onWindowFocusChanged(m_windowActive);
    applyIdleSettings();
    connect(m_activity, &ActivityMonitor::idleStateChanged, m_store,
            &TimeTrackingManager::onIdleStateChanged);
    connect(m_activity, &ActivityMonitor::windowFocusChanged, m_store,
            &TimeTrackingManager::onWindowFocusChanged);
    connect(m_activity, &ActivityMonitor::probeRequested, this, &TimePart::runActivityProbe);
    connect(m_window.stores().browsers, &BrowserManager::activityProbeResult, m_activity,
            &ActivityMonitor::onProbeResult);
    connect(m_preferences, &UserPreferencesManager::preferencesChanged, this,
            &TimePart::applyIdleSettings);
    return m_activity;
}

void TimePart::applyIdleSettings()
{
    m_activity->setIdleTimeoutSeconds(m_preferences->idleTimeoutMinutes() * 60);
    m_activity->setAudioPreventsIdle(m_preferences->audioPreventsIdle());
}

void TimePart::windowActivationChanged(bool active)
{
    if (m_activity) {
        m_activity->onWindowFocusChanged(active);
        return;
    }
    // Until the monitor is made the store hears of it directly, as the monitor would tell it.
    if (active == m_windowActive)
        return;
    m_windowActive = active;
    m_store->onWindowFocusChanged(active);
}

void TimePart::runActivityProbe()
{
    // The game's view is not in the registry; without probing it, play would turn idle.
    BrowserWidget *view = m_window.currentPage() == WindowContext::GamePage
                              ? m_window.gameView()
                              : m_window.currentBrowser();
    if (view)
        view->executeJavaScript(ActivityMonitor::probeJavaScript());
}

void TimePart::focusTab(const QString &profileId, const QString &tabId, const QString &url)
{
    const QString title = m_window.stores().tabs->getTab(profileId, tabId).title;
    const QString name =
        title.isEmpty() || title == QLatin1String("New Tab") ? QUrl(url).host() : title;
    m_store->onItemFocused(UsageType::Tab, profileId, tabId, name, url);
}

void TimePart::refocusCurrentItem()
{
    const QString profileId = m_window.currentProfileId();
    if (m_window.currentPage() != WindowContext::MainPage || profileId.isEmpty())
        return;
    const QString tabId = m_window.currentTabId();
    const QString appId = m_window.currentAppId();
    if (!tabId.isEmpty()) {
        const BrowserWidget *view = m_window.currentBrowser();
        const QString url = view ? view->currentUrl() : QString();
        focusTab(profileId, tabId,
                 url.isEmpty() ? m_window.stores().tabs->getTab(profileId, tabId).url : url);
    } else if (!appId.isEmpty()) {
        m_store->onAppFocused(profileId, appId,
                              m_window.stores().apps->getApp(profileId, appId).name);
    }
}

void TimePart::stopRecording()
{
    m_usage->stop();
    m_store->onItemUnfocused();
    m_store->stopAll();
}

TimeTrackingPanel *TimePart::panel()
{
    if (m_panel)
        return m_panel;
    const WindowChrome &chrome = m_window.chrome();
    m_panel = new TimeTrackingPanel(m_store, m_window.stores().profiles,
                                    chrome.browserStack->parentWidget());
    m_panel->setObjectName(QStringLiteral("timeTrackingPanel"));
    // It styled itself as it was built; a theme switch restyles it.
    m_panel->hide();
    // Right of the web area, ahead of the side panels.
    chrome.contentRow->insertWidget(chrome.contentRow->indexOf(chrome.browserStack) + 1, m_panel,
                                    0);

    connect(m_panel, &TimeTrackingPanel::newProjectRequested, this,
            [this] { showProjectDialog(nullptr); });
    connect(m_panel, &TimeTrackingPanel::editProjectRequested, this,
            &TimePart::onEditProjectRequested);
    connect(m_panel, &TimeTrackingPanel::archiveProjectRequested, this,
            [this](const QString &projectId) { m_store->archiveProject(projectId, true); });
    connect(m_panel, &TimeTrackingPanel::manageProjectsRequested, this,
            &TimePart::onManageProjectsRequested);
    connect(m_panel, &TimeTrackingPanel::addTimeRequested, this, &TimePart::showAddTimeDialog);
    connect(m_panel, &TimeTrackingPanel::exportRequested, m_store,
            &TimeTrackingManager::exportToXlsx);
    connect(m_panel, &TimeTrackingPanel::viewHistoryRequested, this,
            &TimePart::onViewHistoryRequested);
    connect(m_panel, &TimeTrackingPanel::expandedChanged, this, &TimePart::onPanelExpandedChanged);
    return m_panel;
}

void TimePart::showProjectDialog(const TimeProject *project)
{
    TimeTrackingDialog dialog(m_window.chrome().window);
    QList<TimeTrackingDialog::Choice> profiles;
    for (const Profile &profile : m_window.stores().profiles->getProfiles())
        profiles.append({profile.id, profile.name.isEmpty() ? profile.email : profile.name});
    dialog.setProfiles(profiles);
    const QString currentProfileId = m_window.currentProfileId();
    if (!currentProfileId.isEmpty()) {
        QList<TimeTrackingDialog::Choice> apps;
        for (const AppInfo &app : m_window.stores().apps->getAppsForProfile(currentProfileId))
            apps.append({app.id, app.name});
        dialog.setApps(apps);
    }
    if (project)
        dialog.setProject(*project);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.projectName();
    if (name.isEmpty())
        return;
    const QString description = dialog.projectDescription();
    if (project)
        m_store->updateProject(project->id, name, description, dialog.checkInMinutes());
    else
        m_store->createProject(name, description, dialog.projectScope(), dialog.profileId(),
                               dialog.appId(), dialog.checkInMinutes());
}

void TimePart::onEditProjectRequested(const QString &projectId)
{
    const TimeProject project = m_store->getProject(projectId);
    if (!project.id.isEmpty())
        showProjectDialog(&project);
}

void TimePart::onManageProjectsRequested()
{
    ManageProjectsDialog dialog(m_store->getProjects(), m_window.chrome().window);
    connect(&dialog, &ManageProjectsDialog::projectVisibilityChanged, this,
            [this](const QString &projectId, bool visible) {
                m_store->archiveProject(projectId, !visible);
            });
    dialog.exec();
}

void TimePart::showAddTimeDialog(const QString &projectId)
{
    const TimeProject project = m_store->getProject(projectId);
    if (project.id.isEmpty())
        return;
    AddTimeDialog dialog(project.name, m_window.chrome().window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const qint64 seconds = dialog.totalSeconds();
    if (seconds > 0)
        m_store->addManualEntry(projectId, int(seconds), dialog.note());
}

void TimePart::updateTabBarTimer()
{
    MainTabBar *bar = m_window.chrome().tabBar;
    const QList<TimeProject> running = m_store->getRunningProjects();
    if (running.isEmpty()) {
        bar->updateTimerDisplay(0, false);
        return;
    }
    const TimeProject &project = running.first();
    qint64 seconds = project.totalSeconds;
    if (project.startedAt > 0)
        seconds += TimeClock::now() - project.startedAt;
    bar->updateTimerDisplay(seconds, true);
}

void TimePart::togglePanel()
{
    switch (m_panelState) {
    case 0:
        panel()->show();
        m_panelState = 1;
        m_panel->setExpanded(true);
        break;
    case 1:
        m_panelState = 2;
        m_panel->setExpanded(false);
        break;
    default:
        m_panel->hide();
        m_panelState = 0;
        break;
    }
    m_window.chrome().tabBar->setPanelState(m_panelState);
}

void TimePart::onPanelExpandedChanged(bool expanded)
{
    // A press on the strip or "<" inside the panel: the arrow must name the next step from
    // what is on screen.
    if (m_panelState == 0 || m_panel->isHidden())
        return;
    m_panelState = expanded ? 1 : 2;
    m_window.chrome().tabBar->setPanelState(m_panelState);
}

void TimePart::onTimerPlayPauseRequested()
{
    const QList<TimeProject> running = m_store->getRunningProjects();
    if (!running.isEmpty()) {
        m_store->stopProject(running.first().id);
        return;
    }
    const QList<TimeProject> active = m_store->getActiveProjects();
    if (!active.isEmpty()) {
        m_store->startProject(active.first().id);
        return;
    }
    // Time is recorded against a project: open the panel where one is made, and say so.
    if (m_panelState != 1 || panel()->isHidden()) {
        panel()->show();
        m_panelState = 1;
        m_panel->setExpanded(true);
        m_window.chrome().tabBar->setPanelState(m_panelState);
    }
    qInfo("[TimeTracking] recording was asked for with no project to record");
    m_window.showNotice(QStringLiteral("noTimeProjectBox"), tr("Time Tracking"),
                        tr("There is no project to record time for. Create one with "
                           "“+ New Project” in the Time Tracking panel, then "
                           "press record again."));
}

void TimePart::onExportCompleted(const QString &filePath, bool success)
{
    QWidget *parent = m_window.chrome().window;
    if (success) {
        QMessageBox::information(parent, tr("Export Complete"),
                                 tr("Time data exported to:\n%1").arg(filePath));
        QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
        return;
    }
    QMessageBox::warning(parent, tr("Export Failed"),
                         tr("Could not export time data. Make sure you're logged in and have an "
                            "internet connection."));
}

void TimePart::onCheckInRequired(const QString &projectId, const QString &projectName)
{
    QMessageBox box(m_window.chrome().window);
    box.setObjectName(QStringLiteral("timeCheckInBox"));
    box.setWindowTitle(tr("Time Check-In"));
    // The project's name is the person's own text: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("Are you still working on \"%1\"?").arg(projectName));
    box.setInformativeText(tr("Click Yes to continue tracking, or No to stop the timer.\n"
                              "Auto-stops in %1 seconds if no response.")
                               .arg(CheckInAnswerSeconds));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setIcon(QMessageBox::NoIcon);
    box.setStyleSheet(Style::messageBoxStyle());
    // Owned by the box, so a late timeout never reaches a later question.
    auto *timeout = new QTimer(&box);
    timeout->setSingleShot(true);
    timeout->setInterval(checkInAnswerMs());
    connect(timeout, &QTimer::timeout, &box, [&box] { box.done(QMessageBox::No); });
    timeout->start();
    const int result = box.exec();
    m_store->handleCheckIn(projectId, result == QMessageBox::Yes);
}

void TimePart::windowFullScreenChanged(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    if (fullScreen) {
        m_panelStateBeforeFullScreen = m_panelState;
        if (m_panel)
            m_panel->hide();
        return;
    }
    m_panelState = m_panelStateBeforeFullScreen;
    if (m_panelState != 0) {
        panel()->show();
        m_panel->setExpanded(m_panelState == 1);
    }
    m_window.chrome().tabBar->setPanelState(m_panelState);
}

bool TimePart::showsHistory() const
{
    const QString profileId = m_window.currentProfileId();
    const QString tabId = m_window.currentTabId();
    if (profileId.isEmpty() || tabId.isEmpty())
        return false;
    return m_window.stores().tabs->getTab(profileId, tabId).url.contains(HistoryFileName);
}

void TimePart::reloadHistoryViews()
{
    const WindowStores &stores = m_window.stores();
    QString url;
    for (const Profile &profile : stores.profiles->getProfiles()) {
        for (const Tab &tab : stores.tabs->getTabsForProfile(profile.id)) {
            if (!tab.url.contains(HistoryFileName))
                continue;
            // A tab without a view reads the file when it is first shown.
            BrowserWidget *view =
                stores.browsers->getBrowser(BrowserManager::tabKey(profile.id, tab.id));
            if (!view)
                continue;
            if (url.isEmpty())
                url = m_store->writeHistoryHtml();
            if (url.isEmpty())
                return;
            view->loadUrl(url);
        }
    }
}

void TimePart::onViewHistoryRequested()
{
    const QString url = m_store->writeHistoryHtml();
    if (url.isEmpty())
        return;
    const WindowChrome &chrome = m_window.chrome();
    QString profileId = m_window.currentProfileId();
    if (!profileId.isEmpty()) {
        for (const Tab &tab : m_window.stores().tabs->getTabsForProfile(profileId)) {
            if (!tab.url.contains(HistoryFileName))
                continue;
            BrowserWidget *view = m_window.getBrowserForTab(profileId, tab.id);
            if (!view)
                continue;
            // Loaded again, so the page shows the data of now.
            view->loadUrl(url);
            m_window.switchToTab(profileId, tab.id);
            chrome.navBar->hide();
            chrome.bookmarkBar->hide();
            return;
        }
    }
    if (profileId.isEmpty()) {
        const QList<Profile> profiles = m_window.stores().profiles->getProfiles();
        if (profiles.isEmpty())
            return;
        profileId = profiles.first().id;
    }
    m_window.createTab(profileId, url);
    chrome.navBar->hide();
    chrome.bookmarkBar->hide();
}
