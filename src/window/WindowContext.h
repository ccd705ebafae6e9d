#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "core/Tab.h"

class QJsonArray;
class QHBoxLayout;
class QMenu;
class QNetworkReply;
class QPoint;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class AccountColorFrame;
class AccountManager;
class ActivityMonitor;
class AgentSearchEngine;
class AppManager;
class AssistantManager;
class AssistantPanel;
class BookmarkBar;
class BookmarkManager;
class BrowserManager;
class BrowserWidget;
class CalendarService;
class ContactsService;
class DriveManager;
class EmailActionTracker;
class EmailProviderService;
class EmailSearchService;
class ExtensionManager;
class FaviconCache;
class MainTabBar;
class MeetingAlarm;
class NavBar;
class PasswordManagerService;
class ProfileManager;
class ProfilePageGenerator;
class ProfileSidebar;
class ProjectManager;
class SearchResultStore;
class SecretStore;
class SettingsStorage;
class SystemUsageMonitor;
class TabManager;
class TaskTemplateService;
class TidewranglerManager;
class TimeTrackingManager;
class TimeTrackingPanel;
class UserPreferencesManager;
class WakeMonitor;
struct Profile;

// The stores every part may read and change. They are cheap to make, made before anything else
// and live as long as the window.
struct WindowStores
{
    SettingsStorage *settings = nullptr;
    ProfileManager *profiles = nullptr;
    AppManager *apps = nullptr;
    TabManager *tabs = nullptr;
    UserPreferencesManager *preferences = nullptr;
    BookmarkManager *bookmarks = nullptr;
    ExtensionManager *extensions = nullptr;
    EmailProviderService *emailProviders = nullptr;
    FaviconCache *favicons = nullptr;
    // The views of every profile's apps and tabs.
    BrowserManager *browsers = nullptr;
};

// The chrome's widgets, for a part that owns a button on them or places a widget beside them.
// `window` parents the part's dialogs and boxes.
struct WindowChrome
{
    QWidget *window = nullptr;
    QStackedWidget *pages = nullptr;
    QVBoxLayout *contentColumn = nullptr;
    // The row under the bars: the browser stack, then the side panels.
    QHBoxLayout *contentRow = nullptr;
    ProfileSidebar *sidebar = nullptr;
    MainTabBar *tabBar = nullptr;
    NavBar *navBar = nullptr;
    BookmarkBar *bookmarkBar = nullptr;
    QStackedWidget *browserStack = nullptr;
    AccountColorFrame *colorFrame = nullptr;
    // The browser stack's page while no app or tab is shown.
    QWidget *emptyBrowserArea = nullptr;
};

// What a part of the window may ask of it: the selection, the switching, the stores and chrome,
// and the services and steps of the other parts. A part that is not built yet is built by the
// call that first needs it, so a caller never sees a null service.
//
// The window implements it; a test of one part may implement it with a small window of its own.
class WindowContext : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The pages of the window's page stack.
    enum Page { GamePage = 0, MainPage = 1, WelcomePage = 2 };

    virtual const WindowStores &stores() const = 0;
    virtual const WindowChrome &chrome() const = 0;

    // The selection.
    virtual QString currentProfileId() const = 0;
    virtual QString currentAppId() const = 0;
    virtual QString currentTabId() const = 0;
    virtual QSet<QString> hiddenGroupTabIds() const = 0;
    // A tab no longer, or again, only a hidden group member; true when that changed.
    virtual bool setGroupTabHidden(const QString &tabId, bool hidden) = 0;
    // Sets the selection and nothing else: what is on screen is the caller's to show (the bridge's
    // pages stand in for a profile's).
    virtual void setSelection(const QString &profileId, const QString &appId,
                              const QString &tabId) = 0;
    // The selection and what the window remembers of each profile's last tab, apps and views
    // goes (the stores were cleared).
    virtual void forgetSelectionMemory() = 0;
    // The view of the current profile's current tab or app; null when nothing is shown.
    virtual BrowserWidget *currentBrowser() const = 0;
    // The page stack's page on screen (the window's Page enum).
    virtual int currentPage() const = 0;
    // True from the start of the quit sequence on.
    virtual bool isShuttingDown() const = 0;
    virtual bool isQuitting() const = 0;

    // Switching.
    virtual void selectProfile(const QString &profileId) = 0;
    virtual void selectProfileForLaunch(const QString &profileId) = 0;
    virtual void syncTabAreaToProfile(const QString &profileId) = 0;
    virtual void makeProfileCurrent(const QString &profileId) = 0;
    virtual void switchToApp(const QString &profileId, const QString &appId) = 0;
    virtual QString createTab(const QString &profileId, const QString &url) = 0;
    virtual void switchToTab(const QString &profileId, const QString &tabId) = 0;
    virtual BrowserWidget *getBrowserForTab(const QString &profileId, const QString &tabId) = 0;
    virtual void closeTab(const QString &profileId, const QString &tabId) = 0;
    virtual void closeApp(const QString &profileId, const QString &appId) = 0;
    virtual void showProfileHomePage(const QString &profileId) = 0;
    virtual void navigate(const QString &url) = 0;
    virtual QList<Tab> visibleTabs(const QString &profileId) const = 0;
    virtual void addAppToProfile(const QString &name, const QString &url, const QString &icon,
                                 bool isCustom) = 0;
    virtual void deleteProfile(const QString &profileId) = 0;
    virtual void showMainApp() = 0;
    virtual void showWelcomeScreen() = 0;
    virtual void updateWelcomeAccountSection() = 0;
    virtual void toggleGamePage() = 0;
    // The mini-game's view, null until the game is first shown.
    virtual BrowserWidget *gameView() const = 0;

    // The chrome and the browser stack.
    virtual void showInBrowserStack(QWidget *view) = 0;
    virtual void showEmptyBrowserArea() = 0;
    virtual void refreshTabBar() = 0;
    virtual void refreshSidebar() = 0;
    virtual void scheduleSidebarRefresh() = 0;
    virtual void updateFocusIndicator() = 0;
    virtual void updateBarsForWebView() = 0;
    virtual void scheduleMemoryRelease() = 0;
    // The tab's view goes (its page with it, the memory soon after); the tab stays.
    virtual void removeTabView(const QString &profileId, const QString &tabId) = 0;
    // A notice that leaves the window usable; asked again while it is open, the same one comes
    // to the front.
    virtual void showNotice(const QString &name, const QString &title, const QString &text) = 0;
    virtual void showProfileDialog(bool edit, const QString &profileId) = 0;
    virtual void showAddAppDialog(const QString &profileId) = 0;
    virtual void offerTourAfterFirstProfile() = 0;

    // The services of the parts.
    virtual AccountManager *accountManager() = 0;
    virtual SecretStore *secretStore() = 0;
    virtual PasswordManagerService *passwordManager() = 0;
    virtual TimeTrackingManager *timeTracking() = 0;
    virtual TimeTrackingPanel *timeTrackingPanel() = 0;
    virtual ActivityMonitor *activityMonitor() = 0;
    virtual SystemUsageMonitor *systemUsageMonitor() = 0;
    // Says when the computer woke from a sleep, which stopped every timer's clock.
    virtual WakeMonitor *wakeMonitor() = 0;
    virtual AssistantManager *assistantManager() = 0;
    virtual EmailActionTracker *emailActionTracker() = 0;
    virtual AssistantPanel *assistantPanel() = 0;
    virtual EmailSearchService *emailSearchService() = 0;
    virtual SearchResultStore *searchResultStore() = 0;
    virtual AgentSearchEngine *agentSearchEngine() = 0;
    virtual CalendarService *calendarService() = 0;
    virtual ContactsService *contactsService() = 0;
    virtual TaskTemplateService *taskTemplateService() = 0;
    virtual DriveManager *driveManager() = 0;
    virtual MeetingAlarm *meetingAlarm() = 0;
    virtual ProfilePageGenerator *pageGenerator() = 0;
    virtual ProjectManager *projectManager() = 0;
    virtual TidewranglerManager *tidewrangler() = 0;

    // Bookmarks.
    virtual void addBookmarkForView(BrowserWidget *view) = 0;
    // Tab groups and pop-outs.
    virtual bool isPoppedOut(const QString &profileId, const QString &tabId) const = 0;
    virtual bool raisePopout(const QString &profileId, const QString &tabId) = 0;
    virtual void takeBackFromPopout(const QString &profileId, const QString &tabId) = 0;
    virtual void closeProfilePopouts(const QString &profileId) = 0;
    virtual void showPopoutInFront(QWidget *window) = 0;
    // A group pop-out window carries the vault buttons the tab bar does.
    virtual void showVaultButtonsInPopouts(bool lastPass, bool bitwarden) = 0;
    // Password managers.
    // What the last status check found, without making the service: false for both until the
    // first check, which runs after the first page is shown.
    virtual bool isLastPassLoggedIn() const = 0;
    virtual bool isBitwardenUnlocked() const = 0;
    virtual void showPasswordManagerLogin(const QString &manager) = 0;
    virtual void disconnectPasswordManager(const QString &manager) = 0;
    virtual void onBitwardenButtonClicked(QPointer<BrowserWidget> target,
                                          const QPoint &globalPoint) = 0;
    virtual void onLastPassButtonClicked(QPointer<BrowserWidget> target,
                                         const QPoint &globalPoint) = 0;
    // Account and sync.
    virtual void noteSectionChanged(const QString &key) = 0;
    virtual void scheduleDataSync() = 0;
    virtual void performLogout() = 0;
    // The look-up of the e-mail providers of new profiles' addresses stops until a profile
    // needs it again.
    virtual void stopProviderDetection() = 0;
    virtual void showLoginDialog() = 0;
    virtual QString keyringNotice() = 0;
    virtual bool waitForReply(QNetworkReply *reply, int ms) = 0;
    // Time tracking.
    virtual void refocusCurrentItem() = 0;
    virtual void focusTabForTime(const QString &profileId, const QString &tabId,
                                 const QString &url) = 0;
    virtual void toggleTimeTrackingPanel() = 0;
    virtual void reloadTimeHistoryViews() = 0;
    virtual bool showsTimeHistory() const = 0;
    // Google.
    virtual void startServicesForConnections() = 0;
    virtual QStringList connectedAccountEmails() const = 0;
    virtual void onTaskRescheduleRequested() = 0;
    // The e-mail assistant and its panel.
    virtual void updateAssistantPanel() = 0;
    // The generated pages and the assistant page.
    // The assistant page's view: null until the page is first shown.
    virtual BrowserWidget *assistantView() const = 0;
    virtual void regenerateAssistantPage() = 0;
    virtual void swapAssistantSearches() = 0;
    virtual void noteClaudeSignedIn() = 0;
    virtual void updateEmailAssistantButton() = 0;
    virtual void fetchAlarmSettings() = 0;
    virtual void onProfileAssistantConnect(const QString &profileId) = 0;
    virtual void onProfileAssistantDisconnect(const QString &profileId, const QString &email) = 0;
    virtual void onProfileAssistantRefresh(const QString &profileId) = 0;
    virtual void reloadHomePageForConnections() = 0;
    // The chat and search.
    virtual void postChatLine(const QString &role, const QString &historyText,
                              const QString &key, const QString &pageText) = 0;
    virtual void sendChatResponse(const QString &key, const QString &text) = 0;
    virtual void connectAssistantChat(BrowserWidget *view) = 0;
    virtual void loadChatHistory(int attempt) = 0;
    virtual void connectAgentSearchPage(BrowserWidget *view) = 0;
    // The bridge.
    virtual QString shownTwSession() const = 0;
    virtual void leaveTwMode() = 0;
    virtual void refreshTwTabBar() = 0;
    virtual void onTidewranglerClicked() = 0;
    virtual void deleteSessionPopouts() = 0;
    virtual void stopBridgeSessions() = 0;
    // Projects.
    virtual void onCaptureViewToProjectRequested(BrowserWidget *view,
                                                 const QPoint &globalPos) = 0;
    virtual void populateProjectsMenu(QMenu *menu, bool captureMode,
                                      const QPointer<BrowserWidget> &target) = 0;

Q_SIGNALS:
    // The profile whose tab area is shown changed (also on the first selection).
    void profileShown(const Profile &profile);
    // The theme changed (after the application's own colours were applied).
    void themeChanged(bool dark);
    // The first page is on screen (the first app's page loaded, or the welcome page shown):
    // parts that the first page does not need are built after it.
    void firstPageShown();
};
