// Where the window joins the time store, the time panel, its dialogs and the tab bar's timer.
#include "window/Tessaravine.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "style/Style.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeProjectDialogs.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "bookmarks/BookmarkBar.h"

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

void Tessaravine::createTimePanel()
{
    m_timePanel = new TimeTrackingPanel(m_timeTracking, m_profileManager, this);
    m_timePanel->setObjectName(QStringLiteral("timeTrackingPanel"));
    m_timePanel->hide();
}

void Tessaravine::connectTimeHooks()
{
    TimeTrackingPanel *panel = m_timePanel;
    connect(panel, &TimeTrackingPanel::newProjectRequested, this,
            &Tessaravine::onNewTimeProjectRequested);
    connect(panel, &TimeTrackingPanel::editProjectRequested, this,
            &Tessaravine::onEditTimeProjectRequested);
    connect(panel, &TimeTrackingPanel::archiveProjectRequested, this,
            &Tessaravine::onArchiveTimeProjectRequested);
    connect(panel, &TimeTrackingPanel::manageProjectsRequested, this,
            &Tessaravine::onManageProjectsRequested);
    connect(panel, &TimeTrackingPanel::addTimeRequested, this, &Tessaravine::onAddTimeRequested);
    connect(panel, &TimeTrackingPanel::exportRequested, this,
            &Tessaravine::onExportTimeDataRequested);
    connect(panel, &TimeTrackingPanel::viewHistoryRequested, this,
            &Tessaravine::onViewTimeHistoryRequested);
    connect(panel, &TimeTrackingPanel::expandedChanged, this,
            &Tessaravine::onTimePanelExpandedChanged);

    connect(m_timeTracking, &TimeTrackingManager::checkInRequired, this,
            &Tessaravine::onCheckInRequired);
    connect(m_timeTracking, &TimeTrackingManager::exportCompleted, this,
            &Tessaravine::onExportCompleted);
    connect(m_timeTracking, &TimeTrackingManager::syncCompleted, this,
            &Tessaravine::onTimeTrackingSyncCompleted);
    connect(m_timeTracking, &TimeTrackingManager::projectStarted, this,
            &Tessaravine::updateTabBarTimer);
    connect(m_timeTracking, &TimeTrackingManager::projectStopped, this,
            &Tessaravine::updateTabBarTimer);
    connect(m_timeTracking, &TimeTrackingManager::elapsedUpdated, this,
            &Tessaravine::updateTabBarTimer);

    connect(m_tabBar, &MainTabBar::panelArrowClicked, this, &Tessaravine::toggleTimeTrackingPanel);
    connect(m_tabBar, &MainTabBar::timerPlayPauseRequested, this,
            &Tessaravine::onTimerPlayPauseRequested);
    // A project may already run from the last session.
    updateTabBarTimer();
}

void Tessaravine::onNewTimeProjectRequested()
{
    showTimeTrackingDialog(nullptr);
}

void Tessaravine::showTimeTrackingDialog(const TimeProject *project)
{
    TimeTrackingDialog dialog(this);
    QList<TimeTrackingDialog::Choice> profiles;
    for (const Profile &profile : m_profileManager->getProfiles())
        profiles.append({profile.id, profile.name.isEmpty() ? profile.email : profile.name});
    dialog.setProfiles(profiles);
    if (!m_currentProfileId.isEmpty()) {
        QList<TimeTrackingDialog::Choice> apps;
        for (const AppInfo &app : m_appManager->getAppsForProfile(m_currentProfileId))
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
        m_timeTracking->updateProject(project->id, name, description, dialog.checkInMinutes());
    else
        m_timeTracking->createProject(name, description, dialog.projectScope(), dialog.profileId(),
                                      dialog.appId(), dialog.checkInMinutes());
}

void Tessaravine::onEditTimeProjectRequested(const QString &projectId)
{
    const TimeProject project = m_timeTracking->getProject(projectId);
    if (!project.id.isEmpty())
        showTimeTrackingDialog(&project);
}

void Tessaravine::onArchiveTimeProjectRequested(const QString &projectId)
{
    m_timeTracking->archiveProject(projectId, true);
}

void Tessaravine::onManageProjectsRequested()
{
    ManageProjectsDialog dialog(m_timeTracking->getProjects(), this);
    connect(&dialog, &ManageProjectsDialog::projectVisibilityChanged, this,
            [this](const QString &projectId, bool visible) {
                m_timeTracking->archiveProject(projectId, !visible);
            });
    dialog.exec();
}

void Tessaravine::onAddTimeRequested(const QString &projectId)
{
    showAddTimeDialog(projectId);
}

void Tessaravine::showAddTimeDialog(const QString &projectId)
{
    const TimeProject project = m_timeTracking->getProject(projectId);
    if (project.id.isEmpty())
        return;
    AddTimeDialog dialog(project.name, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const qint64 seconds = dialog.totalSeconds();
    if (seconds > 0)
        m_timeTracking->addManualEntry(projectId, int(seconds), dialog.note());
}

void Tessaravine::updateTabBarTimer()
{
    const QList<TimeProject> running = m_timeTracking->getRunningProjects();
    if (running.isEmpty()) {
        m_tabBar->updateTimerDisplay(0, false);
        return;
    }
    const TimeProject &project = running.first();
    qint64 seconds = project.totalSeconds;
    if (project.startedAt > 0)
        seconds += TimeClock::now() - project.startedAt;
    m_tabBar->updateTimerDisplay(seconds, true);
}

void Tessaravine::toggleTimeTrackingPanel()
{
    switch (m_timePanelState) {
    case 0:
        m_timePanel->show();
        m_timePanelState = 1;
        m_timePanel->setExpanded(true);
        break;
    case 1:
        m_timePanelState = 2;
        m_timePanel->setExpanded(false);
        break;
    default:
        m_timePanel->hide();
        m_timePanelState = 0;
        break;
    }
    m_tabBar->setPanelState(m_timePanelState);
}

void Tessaravine::onTimePanelExpandedChanged(bool expanded)
{
    // A press on the strip or "<" inside the panel: the arrow must name the next step from
    // what is on screen.
    if (m_timePanelState == 0 || m_timePanel->isHidden())
        return;
    m_timePanelState = expanded ? 1 : 2;
    m_tabBar->setPanelState(m_timePanelState);
}

void Tessaravine::onTimerPlayPauseRequested()
{
    const QList<TimeProject> running = m_timeTracking->getRunningProjects();
    if (!running.isEmpty()) {
        m_timeTracking->stopProject(running.first().id);
        return;
    }
    const QList<TimeProject> active = m_timeTracking->getActiveProjects();
    if (!active.isEmpty()) {
        m_timeTracking->startProject(active.first().id);
        return;
    }
    // Time is recorded against a project: open the panel where one is made, and say so.
    if (m_timePanelState != 1 || m_timePanel->isHidden()) {
        m_timePanel->show();
        m_timePanelState = 1;
        m_timePanel->setExpanded(true);
        m_tabBar->setPanelState(m_timePanelState);
    }
    qInfo("[TimeTracking] recording was asked for with no project to record");
    showNotice(QStringLiteral("noTimeProjectBox"), tr("Time Tracking"),
               tr("There is no project to record time for. Create one with "
                  "“+ New Project” in the Time Tracking panel, then "
                  "press record again."));
}

void Tessaravine::onExportTimeDataRequested()
{
    m_timeTracking->exportToXlsx();
}

void Tessaravine::onExportCompleted(const QString &filePath, bool success)
{
    if (success) {
        QMessageBox::information(this, tr("Export Complete"),
                                 tr("Time data exported to:\n%1").arg(filePath));
        QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
        return;
    }
    QMessageBox::warning(this, tr("Export Failed"),
                         tr("Could not export time data. Make sure you're logged in and have an "
                            "internet connection."));
}

void Tessaravine::onCheckInRequired(const QString &projectId, const QString &projectName)
{
    QMessageBox box(this);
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
    m_timeTracking->handleCheckIn(projectId, result == QMessageBox::Yes);
}

void Tessaravine::onTimeTrackingSyncCompleted() {}

void Tessaravine::onFullscreenModeChanged(bool fullScreen)
{
    m_fullScreen = fullScreen;
    if (fullScreen) {
        m_timePanelStateBeforeFullScreen = m_timePanelState;
        m_timePanel->hide();
        return;
    }
    m_timePanelState = m_timePanelStateBeforeFullScreen;
    if (m_timePanelState != 0) {
        m_timePanel->show();
        m_timePanel->setExpanded(m_timePanelState == 1);
    }
    m_tabBar->setPanelState(m_timePanelState);
}

bool Tessaravine::showsTimeHistory() const
{
    if (m_currentProfileId.isEmpty() || m_currentTabId.isEmpty())
        return false;
    return m_tabManager->getTab(m_currentProfileId, m_currentTabId).url.contains(HistoryFileName);
}

void Tessaravine::reloadTimeHistoryViews()
{
    QString url;
    for (const Profile &profile : m_profileManager->getProfiles()) {
        for (const Tab &tab : m_tabManager->getTabsForProfile(profile.id)) {
            if (!tab.url.contains(HistoryFileName))
                continue;
            // A tab without a view reads the file when it is first shown.
            BrowserWidget *view =
                m_browserManager->getBrowser(BrowserManager::tabKey(profile.id, tab.id));
            if (!view)
                continue;
            if (url.isEmpty())
                url = m_timeTracking->writeHistoryHtml();
            if (url.isEmpty())
                return;
            view->loadUrl(url);
        }
    }
}

void Tessaravine::onViewTimeHistoryRequested()
{
    const QString url = m_timeTracking->writeHistoryHtml();
    if (url.isEmpty())
        return;
    if (!m_currentProfileId.isEmpty()) {
        for (const Tab &tab : m_tabManager->getTabsForProfile(m_currentProfileId)) {
            if (!tab.url.contains(HistoryFileName))
                continue;
            BrowserWidget *view = getBrowserForTab(m_currentProfileId, tab.id);
            if (!view)
                continue;
            // Loaded again, so the page shows the data of now.
            view->loadUrl(url);
            switchToTab(m_currentProfileId, tab.id);
            m_navBar->hide();
            m_bookmarkBar->hide();
            return;
        }
    }
    QString profileId = m_currentProfileId;
    if (profileId.isEmpty()) {
        const QList<Profile> profiles = m_profileManager->getProfiles();
        if (profiles.isEmpty())
            return;
        profileId = profiles.first().id;
    }
    createTab(profileId, url);
    m_navBar->hide();
    m_bookmarkBar->hide();
}
