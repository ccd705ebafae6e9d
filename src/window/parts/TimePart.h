#pragma once

#include <QObject>
#include <QString>

class AccountManager;
class ActivityMonitor;
class SettingsStorage;
class SystemUsageMonitor;
class TimeProject;
class TimeTrackingManager;
class TimeTrackingPanel;
class UserPreferencesManager;
class VantrelReporter;
class WakeMonitor;
class WindowContext;

// Time tracking in the window: the time store and its reporter, the system-usage sampler and the
// activity probe, the time panel beside the web area with its three states, the tab bar's timer,
// the project and check-in dialogs, the export and the history page.
//
// The store is made with the window, as the first page's focus is recorded in it. The sampler,
// the probe and the reporter start once the first page is on screen; the panel, hidden on the
// first page, is made then too, or when it is first asked for.
class TimePart : public QObject
{
    Q_OBJECT

public:
    TimePart(WindowContext &window, AccountManager *account, SettingsStorage *settings,
             UserPreferencesManager *preferences, QObject *parent);

    // The tab bar's timer and arrow, and the system's wake-ups; once the chrome exists.
    void connectChrome(WakeMonitor *wakes);

    TimeTrackingManager *store() const { return m_store; }
    VantrelReporter *reporter() const { return m_reporter; }
    SystemUsageMonitor *usageMonitor() const { return m_usage; }
    // Made on the first call when the first page has not started it yet.
    ActivityMonitor *activityMonitor();
    TimeTrackingPanel *panel();
    // 0 hidden, 1 expanded, 2 the collapsed strip.
    int panelState() const { return m_panelState; }

    // Hidden, expanded, collapsed, hidden again.
    void togglePanel();
    // The window's activation and full screen, as the window hears of them.
    void windowActivationChanged(bool active);
    void windowFullScreenChanged(bool fullScreen);
    // The tab's stretch begins: named by its title, or its host while it has none.
    void focusTab(const QString &profileId, const QString &tabId, const QString &url);
    // The app or tab on screen becomes the focus again (after the mini-game).
    void refocusCurrentItem();
    // Whether the tab on screen shows the time-history page, whose bars stay hidden.
    bool showsHistory() const;
    // The history page is written in the colours of its theme: after a switch, written again
    // and loaded again in every open history tab.
    void reloadHistoryViews();
    // Quit: the sampler's open runs end first, then the focus and the projects, so the last sync
    // carries them.
    void stopRecording();

private:
    void start();
    void applyIdleSettings();
    void runActivityProbe();
    void showProjectDialog(const TimeProject *project);
    void onEditProjectRequested(const QString &projectId);
    void onManageProjectsRequested();
    void showAddTimeDialog(const QString &projectId);
    void updateTabBarTimer();
    void onPanelExpandedChanged(bool expanded);
    void onTimerPlayPauseRequested();
    void onExportCompleted(const QString &filePath, bool success);
    void onCheckInRequired(const QString &projectId, const QString &projectName);
    void onViewHistoryRequested();

    WindowContext &m_window;
    UserPreferencesManager *m_preferences = nullptr;
    TimeTrackingManager *m_store = nullptr;
    VantrelReporter *m_reporter = nullptr;
    SystemUsageMonitor *m_usage = nullptr;
    ActivityMonitor *m_activity = nullptr;
    TimeTrackingPanel *m_panel = nullptr;
    bool m_started = false;
    // The window's focus as last heard, for the store until the probe's monitor takes it over.
    bool m_windowActive = true;
    int m_panelState = 0;
    int m_panelStateBeforeFullScreen = 0;
    bool m_fullScreen = false;
};
