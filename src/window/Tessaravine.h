#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <type_traits>

// Included, not declared ahead: lupdate cannot read an opaque "enum class" and would lose the
// class of every text of the window.
#include "assistant/ClaudeStatus.h"
#include "browser/BrowserWidget.h"
#include "core/Tab.h"
#include "window/WindowContext.h"
#include "window/parts/AccountPart.h"
#include "window/parts/VaultPart.h"

class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class QVBoxLayout;
class AccountColorFrame;
class AgentSearchEngine;
class ActivityMonitor;
class AccountManager;
class SecretStore;
class PasswordManagerService;
class ProfilePageGenerator;
class ProjectManager;
class ProjectWindow;
class ProjectsPart;
class AppManager;
struct AppInfo;
class BookmarkBar;
class BookmarkManager;
class BrowserManager;
class AssistantManager;
class AssistantPanel;
class EmailActionTracker;
class CalendarService;
class ContactsService;
class DriveManager;
struct AssistantConnection;
class MeetingAlarm;
class TaskTemplateService;
class EmailProviderService;
class ExtensionManager;
class FloatingGroupWindow;
class FloatingSessionWindow;
class FloatingTabWindow;
class FormHistoryStore;
class SuggestionPopup;
struct LastPassMatch;
struct VaultEntry;
struct EmailProviderInfo;
class MainTabBar;
class NavBar;
class OnboardingTourController;
class CragmontServer;
class BookmarksPart;
class ExtensionsPart;
class BridgePart;
class GamePart;
class GooglePart;
class AssistantPart;
class ChatPart;
class GroupsPart;
class PagesPart;
class EmailSearchService;
class FaviconCache;
class ProfileManager;
class ProfileSidebar;
class SearchResultStore;
class SettingsStorage;
class TabManager;
class TidewranglerManager;
class TimePart;
class TimeTrackingManager;
class TimeTrackingPanel;
class UserPreferencesManager;
class WakeMonitor;

// The main window: it creates and owns every store, service and long-lived widget, wires the
// chrome to them and conducts the switching between profiles, apps and tabs.
//
// Pages of the window's page stack: the mini-game, the main page (sidebar, tab bar, navigation
// bar and the browser stack of web views) and the welcome page shown while no profile exists.
// Views are made by the view registry and stay alive while hidden, so switching back to an app
// or tab never reloads it; an app left unused for long is suspended (its renderer discarded) and
// reloads when shown again.
class Tessaravine : public QMainWindow
{
    Q_OBJECT

public:
    enum Page {
        GamePage = WindowContext::GamePage,
        MainPage = WindowContext::MainPage,
        WelcomePage = WindowContext::WelcomePage
    };

    // How long an app may stay off screen before its page is discarded, and how often that is
    // checked (TSV_APP_SUSPEND_AFTER_MS / TSV_APP_SUSPEND_CHECK_MS override them).
    static constexpr int DefaultSuspendAfterMs = 7200000;
    static constexpr int DefaultSuspendCheckMs = 300000;
    // Pages suspended or closed free their memory within a moment; it goes back to the system
    // this long after the last of them.
    static constexpr int MemoryReleaseDelayMs = 3000;
    // The final sync requests at quit wait at most this long; so does the upload that a
    // sign-out sends before it clears the stores.
    static constexpr int QuitSyncWaitMs = AccountPart::QuitSyncWaitMs;
    static constexpr int LogoutUploadWaitMs = AccountPart::LogoutUploadWaitMs;
    // The longest the parts that the first page does not need wait for that page to load.
    static constexpr int FirstPageWaitMs = 3000;

    explicit Tessaravine(QWidget *parent = nullptr);
    ~Tessaravine() override;

    // What the parts see of the window.
    WindowContext *context() const { return m_context; }
    // How long each part of the window took to build, in the order built; `deferred` when it was
    // built after the first page was on screen.
    struct PartTime
    {
        QString name;
        double ms = 0;
        bool deferred = false;
    };
    QList<PartTime> partBuildTimes() const { return m_partTimes; }
    // True once the first page is on screen (see WindowContext::firstPageShown).
    bool firstPageShown() const { return m_firstPageShown; }

    // State the chrome's handlers and the tests read.
    QString currentProfileId() const { return m_currentProfileId; }
    QString currentAppId() const { return m_currentAppId; }
    QString currentTabId() const { return m_currentTabId; }
    QSet<QString> hiddenGroupTabIds() const { return m_hiddenGroupTabIds; }
    int currentPage() const;
    QStackedWidget *browserStack() const { return m_browserStack; }
    BrowserManager *browserManager() const { return m_browserManager; }
    ProfileSidebar *sidebar() const { return m_sidebar; }
    AccountColorFrame *colorFrame() const { return m_colorFrame; }
    ProfileManager *profileManager() const { return m_profileManager; }
    AppManager *appManager() const { return m_appManager; }
    TabManager *tabManager() const { return m_tabManager; }
    UserPreferencesManager *preferences() const { return m_preferences; }
    EmailProviderService *emailProviderService() const { return m_emailProviders; }
    ExtensionManager *extensionManager() const { return m_extensionManager; }
    NavBar *navBar() const { return m_navBar; }
    BookmarkManager *bookmarkManager() const { return m_bookmarkManager; }
    BookmarkBar *bookmarkBar() const { return m_bookmarkBar; }
    MainTabBar *tabBar() const { return m_tabBar; }
    QTimer *providerDetectionTimer() const { return m_providerDetectionTimer; }
    CragmontServer *cragmontServer() const;
    BrowserWidget *gameView() const;
    QWidget *welcomePage() const { return m_welcomePage; }
    // The onboarding tour over the window's content (TessaravineTour.cpp): "Show Tour" starts it,
    // and so does the first profile of a fresh home. The controller is null until it first runs.
    OnboardingTourController *tourController() const { return m_tourController; }
    void startOnboardingTour();
    int suspendAfterMs() const { return m_suspendAfterMs; }
    // Time tracking (parts/TimePart.cpp): the panel and the activity monitor are made on the
    // first call when the first page has not made them yet.
    TimeTrackingManager *timeTracking() const;
    TimeTrackingPanel *timeTrackingPanel() const;
    // 0 hidden, 1 expanded, 2 the collapsed strip.
    int timePanelState() const;
    ActivityMonitor *activityMonitor() const;
    // The product account (parts/AccountPart).
    AccountManager *accountManager() const { return m_account->manager(); }
    // The e-mail assistant (parts/AssistantPart): its manager and action tracker, made at first
    // use, its side panel, made when first shown or asked for, and the open sign-in window.
    AssistantManager *assistantManager() const;
    EmailActionTracker *emailActionTracker() const;
    AssistantPanel *assistantPanel() const;
    QWidget *assistantOAuthWindow() const;
    SecretStore *secretStore() const { return m_account->secretStore(); }
    // The password managers (parts/VaultPart): the service is made at its first use.
    PasswordManagerService *passwordManager() const;
    // For tests: shorter limits for the Bitwarden fill's sync and item listing.
    static void setBitwardenPollLimits(int syncMs, int listMs)
    {
        VaultPart::setBitwardenPollLimits(syncMs, listMs);
    }
    QTimer *dataSyncTimer() const { return m_account->dataSyncTimer(); }
    QTimer *periodicSyncTimer() const { return m_account->periodicSyncTimer(); }
    QLabel *busyLabel() const { return m_account->busyLabel(); }
    // The generated pages (parts/PagesPart).
    ProfilePageGenerator *pageGenerator() const;
    // The assistant page's view: null until the page is first shown.
    BrowserWidget *assistantView() const;
    QString assistantActiveTab() const;
    // The Claude Code sign-in windows open now.
    QList<QWidget *> claudeSignInWindows() const;
    // The assistant page written from the current state, and one part of the open page
    // refreshed in place from the rewritten file.
    void regenerateAssistantPage();
    void swapAssistantPagePart(const QString &elementId, const QString &followUp,
                               const QString &consoleTag);
    // The Searches menu and the search views, the shown search kept open when it still exists.
    void swapAssistantSearches();
    // Claude Code's state as the assistant page was last written with.
    ClaudeStatus assistantClaudeStatus() const;
    // The tasks view pushed into the assistant page, and the alarm's lead times read from the
    // product's API server.
    void injectTaskTemplates();
    void fetchAlarmSettings();
    // The Gmail query of the New Search dialog (PagesPart::emailSearchQuery).
    static QString emailSearchQuery(const QString &query, const QString &from, const QString &to);
    // The assistant page's mail and calendar windows.
    void onOpenEmailRequested(const QString &providerEmail, const QString &messageId);
    void onOpenCalendarUrl(const QString &url, const QString &accountEmail);
    // The Gmail web client at the conversation (PagesPart::emailWindowUrl).
    static QString emailWindowUrl(const QString &providerEmail, const QString &id);
    // The Drive picker's account (PagesPart::driveAccountFor).
    static QString driveAccountFor(const QList<AssistantConnection> &connections,
                                   const QString &accountEmail);
    // An attachment into the workspace, for a connected account only.
    void onDriveSaveAttachment(const QString &providerEmail, const QString &messageId,
                               const QString &attachmentId, const QString &fileName,
                               const QString &mimeType);
    // Projects (parts/ProjectsPart.cpp): the store is loaded on the first call.
    ProjectManager *projectManager() const;
    QMenu *projectsMenu() const;
    QHash<QString, QPointer<ProjectWindow>> projectWindows() const;
    int openProjectCaptureCount() const;

    // The e-mail search, the saved searches and the search agent (the chat part), made when first
    // asked for.
    EmailSearchService *emailSearchService();
    SearchResultStore *searchResultStore();
    AgentSearchEngine *agentSearchEngine();

    // The Google side (parts/GooglePart), built the first time one of these is asked for.
    CalendarService *calendarService() const;
    ContactsService *contactsService() const;
    TaskTemplateService *taskTemplateService() const;
    DriveManager *driveManager() const;
    MeetingAlarm *meetingAlarm() const;
    // The local date ("yyyy-MM-dd") whose planning is complete; also kept in settings.json.
    QString lastTaskScheduleDate() const;
    QTimer *dailyTaskTimer() const;
    bool isTaskPlanningRunning() const;

    // The view of the current profile's current tab or app; null when nothing is shown.
    BrowserWidget *currentBrowser() const;

    // The open pop-out windows by profile id, ":" and tab or group id.
    QMap<QString, QPointer<FloatingTabWindow>> floatingTabWindows() const;
    QMap<QString, QPointer<FloatingGroupWindow>> floatingGroupWindows() const;
    // Started when first asked for.
    TidewranglerManager *tidewrangler() const;
    // The open session pop-outs by channel id.
    QMap<QString, QPointer<FloatingSessionWindow>> floatingSessionWindows() const;

public Q_SLOTS:
    // The assistant chat: one message, one Claude Code run (the chat part).
    void onAssistantChatSubmitted(const QString &message, const QStringList &selectedIds,
                                  const QStringList &images, const QString &activeSearchId);

    // Selection and switching.
    void onProfileSelected(const QString &profileId);
    void selectProfile(const QString &profileId);
    void selectProfileForLaunch(const QString &profileId);
    void syncTabAreaToProfile(const QString &profileId);
    void switchToApp(const QString &profileId, const QString &appId);
    QString createTab(const QString &profileId, const QString &url);
    void switchToTab(const QString &profileId, const QString &tabId);
    BrowserWidget *getBrowserForTab(const QString &profileId, const QString &tabId);
    void closeTab(const QString &profileId, const QString &tabId);
    void refreshTabBar();
    void closeApp(const QString &profileId, const QString &appId);
    void showProfileHomePage(const QString &profileId);
    void showMainApp();
    void showWelcomeScreen();
    void updateWelcomeAccountSection();
    void updateFocusIndicator();
    void toggleGamePage();
    // Back from the mini-game to the page shown before it (its back button and Escape).
    void leaveGamePage();

    // The sidebar's app menu.
    void onAddAppRequested(const QString &profileId);
    void onEditProfileRequested(const QString &profileId);
    void onDeleteProfileRequested(const QString &profileId);
    void onReloadAppRequested(const QString &profileId, const QString &appId);
    void onOpenAppAsTab(const QString &profileId, const QString &appId);
    void onAppPopoutToTab(const QString &profileId, const QString &appId);
    void onRenameAppRequested(const QString &profileId, const QString &appId, const QString &name);
    void onEditAppUrlRequested(const QString &profileId, const QString &appId, const QString &url);
    void onPinAppRequested(const QString &profileId, const QString &appId);
    void onUnpinAppRequested(const QString &profileId, const QString &appId);
    void onAddCurrentPageAsApp(const QString &profileId, const QString &appId);
    void onRemoveAppRequested(const QString &profileId, const QString &appId);
    void addAppToProfile(const QString &name, const QString &url, const QString &icon,
                         bool isCustom);

    // Navigation.
    void onNavigateRequested(const QString &url);
    void onBackRequested();
    void onForwardRequested();
    void onRefreshRequested();
    void onAppUrlChanged(const QString &profileId, const QString &appId, const QString &url);
    void onTabUrlChanged(const QString &profileId, const QString &tabId, const QString &url);
    void onTabTitleChanged(const QString &profileId, const QString &tabId, const QString &title);
    void onTabFaviconChanged(const QString &profileId, const QString &tabId,
                             const QString &favicon);

    // The tab bar.
    void onTabSelected(const QString &profileId, const QString &tabId);
    void onTabCloseRequested(const QString &profileId, const QString &tabId);
    void onNewTabRequested();
    void onTabContextMenuRequested(const QString &profileId, const QString &tabId,
                                   const QPoint &globalPos);
    void onOpenInExternalBrowser(const QString &profileId, const QString &tabId,
                                 const QString &url);
    void onMediaTabRequested(const QString &browserKey);
    void onCreateGroupRequested(const QString &profileId, const QString &tabId);
    void onAddTabToGroupRequested(const QString &profileId, const QString &tabId,
                                  const QString &groupId);
    void onRemoveTabFromGroupRequested(const QString &profileId, const QString &tabId);

    // Tab groups and pop-outs (the groups part).
    void onRenameGroupRequested(const QString &profileId, const QString &groupId,
                                const QString &name);
    void onRecolorGroupRequested(const QString &profileId, const QString &groupId,
                                 TabGroupColor color);
    void onToggleGroupCollapseRequested(const QString &profileId, const QString &groupId);
    void onCloseGroupRequested(const QString &profileId, const QString &groupId);
    void onEditTabGroup(const QString &profileId, const QString &groupId);
    void onTabGroupsMenuRequested(const QPoint &globalPos);
    void onCreateTabGroup(const QString &profileId);
    void onOpenTabGroup(const QString &profileId, const QString &groupId);
    void onTabPopoutRequested(const QString &profileId, const QString &tabId);
    void onGroupPopoutRequested(const QString &profileId, const QString &groupId);

    // What the apps' pages report about the signed-in account.
    void onAppEmailDetected(const QString &profileId, const QString &email);
    void onAppAvatarExtracted(const QString &profileId, const QString &avatar);

    // Dialogs.
    void showProfileDialog(bool edit, const QString &profileId);
    void showAddAppDialog(const QString &profileId);
    // Gives the profile the default mail app of the provider row (or points the one it has at it).
    void ensureEmailAppForProvider(const QString &profileId, const EmailProviderInfo &row);
    // Looks up the provider of every profile with an e-mail address but no provider yet.
    void runProviderDetection();
    // The tab bar's lock button: the modal "Password Vaults" dialog (the extensions part).
    void showExtensionsDialog();

    // Settings and about (TessaravineSettings.cpp).
    void showSettingsDialog();
    void showAboutDialog();
    // Nothing opens it yet: the menu bar carries the same entries.
    void showHamburgerMenu(const QPoint &globalPos);
    // Projects.
    void onNewProjectRequested();
    bool captureCurrentTabToProject(const QString &slug);
    void openProjectWindow(const QString &slug);
    // Password managers and field assist (parts/VaultPart).
    // A field's vault button: always the picker, even for one exact match.
    void onFieldLastPassClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint);
    void onLastPassFillResult(BrowserWidget *browser, const QString &result);
    void onFieldFocused(BrowserWidget *webView, const QString &json);
    void onFieldBlurred(BrowserWidget *webView);
    void onFieldVaultClicked(BrowserWidget *webView, const QString &manager);

    // Bookmarks (the bookmarks part).
    void onBookmarkOpenInNewTab(const QString &url);

    // Cloud sync (parts/AccountPart): the debounced upload's step, and the sign-out.
    void onDataSyncTick() { m_account->onDataSyncTick(); }
    void performLogout() { m_account->performLogout(); }

    // The assistant's answers.
    void onAssistantOAuthUrlReady(const QString &url, const QString &profileId);
    void onEmailTrashed(const QString &providerEmail, const QString &messageId);
    void onEmailMarkedRead(const QString &providerEmail, const QString &messageId);
    void onDigestUpdateRecommended(const QString &messageId, const QString &instruction,
                                   const QString &newBucket, int followUpMinutes);

    // The Google side (parts/GooglePart).
    // Plans today's due task templates into the calendar through Claude Code; once a day.
    void scheduleTodaysTasks(bool force);
    // The assistant page's "Reschedule Today": plans again, every due template.
    void onTaskRescheduleRequested();

    // Auto-suspend: discards every app page off screen and unused for suspendAfterMs().
    void checkAppSuspend();

    // The generated pages (parts/PagesPart).
    void regenerateProfilePage(const QString &profileId);
    void showEmailAssistant();
    // The account commands of the assistant page and of the home views.
    void onProfileAssistantDisconnect(const QString &profileId, const QString &email);
    // The assistant page's re-run of a saved search.
    void onRerunSearchRequested(const QString &searchId);

    void applyTheme();
    void bringToFront();
    // The quit sequence without leaving the event loop (views destroyed, timers stopped).
    void shutDown();
    // shutDown(), then leaves the event loop.
    void requestQuit();
    // The quit of a termination signal or of the desktop session ending: nobody is there to
    // answer a question, so running bridge sessions are stopped without one.
    void quitWithoutAsking();

public:
    // The LastPass fill flow and field assist (parts/VaultPart).
    using LastPassFillMode = VaultPart::LastPassFillMode;
    static constexpr LastPassFillMode Auto = VaultPart::Auto;
    static constexpr LastPassFillMode Pick = VaultPart::Pick;
    void runLastPassFill(QPointer<BrowserWidget> target, const QPoint &globalPoint,
                         LastPassFillMode mode);
    // The popup's rows; with `lookUpUsernames`, rows without a user name ask lpass for it.
    QList<VaultEntry> buildVaultEntries(const QList<LastPassMatch> &matches,
                                        bool lookUpUsernames) const;
    static QString vaultDisplayName(const QString &name, const QString &id)
    {
        return VaultPart::vaultDisplayName(name, id);
    }
    static QString lastPassFillScript(const QString &username, const QString &password,
                                      const QString &host)
    {
        return VaultPart::lastPassFillScript(username, password, host);
    }
    static bool isHistoryField(const QString &type) { return VaultPart::isHistoryField(type); }
    static bool isCredentialField(const QString &type, const QString &name, const QString &id,
                                  const QString &autocomplete)
    {
        return VaultPart::isCredentialField(type, name, id, autocomplete);
    }
    SuggestionPopup *suggestionPopup() const;
    FormHistoryStore *formHistoryStore() const;
    bool fieldVaultButtonsShown() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TessaravineContext;
    WindowContext *createContext();
    // Times the making of one part: `make` returns the part.
    template <typename Make>
    auto timedPart(const char *name, Make make) -> decltype(make());
    // Emits the context's firstPageShown once: the first app's page loaded, the welcome page
    // shown, or (for a page that never finishes) a few seconds after the window was built.
    void noteFirstPageShown();
    void watchFirstPage();

    // Construction, in this order.
    void createManagers();
    // The page stack, the main page and its content column, empty: the chrome is made in them.
    void createPageSkeleton();
    void createComponents();
    void createBrowserArea();
    void setupLayout();
    void setupMenuBar();
    void connectSignals();
    void loadInitialState();
    void createTrayIcon();

    QWidget *buildWelcomePage();
    // A notice that leaves the window usable (TessaravineDialogs.cpp); asked again while it is
    // open, the same one comes to the front.
    void showNotice(const QString &name, const QString &title, const QString &text);
    QString applicationStyleSheet() const;
    // The theme's colours and the application-wide sheets, ahead of any widget's own sheet.
    void applyApplicationTheme();
    // What of the chrome has no theme of its own: the menu bar, the focus dot, the welcome
    // page's buttons.
    void styleUnthemedChrome();
    void onDarkModeChanged(bool enabled);
    void applyThemeToSettingsDialogs();
    // The project windows, and the message and input boxes open at the switch.
    void applyThemeToOpenWindows();
    void onProviderDetected(const QString &email, const EmailProviderInfo &row);
    void onProviderDetectionFailed(const QString &email);
    void showUrlInNavBar(const QString &url, bool evenWhileEditing);
    void onPreferencesChanged();

    // Shows `view` in the browser stack (with the transition when enabled) and records the use.
    void showInBrowserStack(QWidget *view);
    void touchView(const QString &key);
    void scheduleMemoryRelease();
    void rememberAppUse(const QString &profileId, const QString &appId);
    void refreshSidebar();
    // refreshSidebar() once the current events are handled: a switch shows its view first.
    void scheduleSidebarRefresh();
    void updateBarsForWebView();
    void showEmptyBrowserArea();
    void removeProfileViews(const QString &profileId);
    void removeStorageFolders(const QStringList &profileIds);
    void purgeDeletedProfileStorage();
    QList<Tab> visibleTabs(const QString &profileId) const;
    void makeProfileCurrent(const QString &profileId);
    // The app a profile opens with: its active app while it exists, else its default app; empty
    // for its home page.
    QString launchAppOf(const QString &profileId) const;
    // The app's view, made and awake, its page asked for when it has none yet.
    BrowserWidget *openAppView(const QString &profileId, const QString &appId, const AppInfo &app);
    // Before the chrome is built: the first profile's app view is made and its page asked for,
    // so the engine starts the page while the rest of the window is put together.
    void startFirstPage();

    // The Drive, calendar, contacts and task services, the meeting alarm and the day planner:
    // built at first use, by readers that only look as well.
    GooglePart *google() const;
    WakeMonitor *wakeMonitor() const { return m_wakeMonitor; }

public:
    // Carries out a reply's action block as the chat does (the window tests drive it).
    void runAssistantChatActions(const QJsonArray &actions);

private:
    // The selection and each profile's remembered last tab, apps and view uses go.
    void forgetProfileMemory();

    // What the last vault status check found; false before the first check.
    bool isLastPassLoggedIn() const;
    bool isBitwardenUnlocked() const;

    // A tab no longer, or again, only a hidden group member; true when that changed.
    bool setGroupTabHidden(const QString &tabId, bool hidden);
    // The tab's view goes (its page with it); the tab stays.
    void removeTabView(const QString &profileId, const QString &tabId);
    // True when no bridge session runs or the person agreed to stop them.
    bool confirmQuitWithSessions();

    WindowContext *m_context = nullptr;
    // The parts.
    GamePart *m_game = nullptr;
    mutable GooglePart *m_google = nullptr;
    BridgePart *m_bridge = nullptr;
    ChatPart *m_chat = nullptr;
    ProjectsPart *m_projects = nullptr;
    TimePart *m_time = nullptr;
    BookmarksPart *m_bookmarks = nullptr;
    ExtensionsPart *m_extensions = nullptr;
    GroupsPart *m_groups = nullptr;
    PagesPart *m_pagesPart = nullptr;
    AssistantPart *m_assistant = nullptr;
    WindowStores m_stores;
    WindowChrome m_chrome;
    QList<PartTime> m_partTimes;
    bool m_firstPageShown = false;

    // Stores and services (createManagers).
    SettingsStorage *m_settings = nullptr;
    ProfileManager *m_profileManager = nullptr;
    TabManager *m_tabManager = nullptr;
    AppManager *m_appManager = nullptr;
    UserPreferencesManager *m_preferences = nullptr;
    EmailProviderService *m_emailProviders = nullptr;
    ExtensionManager *m_extensionManager = nullptr;
    FaviconCache *m_faviconCache = nullptr;
    BookmarkManager *m_bookmarkManager = nullptr;
    WakeMonitor *m_wakeMonitor = nullptr;
    AccountPart *m_account = nullptr;
    VaultPart *m_vault = nullptr;

    // Timers.
    QTimer *m_providerDetectionTimer = nullptr;
    QTimer *m_appSuspendTimer = nullptr;
    QTimer *m_memoryReleaseTimer = nullptr;
    int m_suspendAfterMs = DefaultSuspendAfterMs;

    // Widgets.
    QStackedWidget *m_pages = nullptr;
    QWidget *m_mainPage = nullptr;
    QWidget *m_welcomePage = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_contentColumn = nullptr;
    ProfileSidebar *m_sidebar = nullptr;
    MainTabBar *m_tabBar = nullptr;
    NavBar *m_navBar = nullptr;
    BookmarkBar *m_bookmarkBar = nullptr;
    // The address bar of a new tab takes the focus once its page has had a moment to claim it.
    QTimer *m_newTabFocusTimer = nullptr;
    QStackedWidget *m_browserStack = nullptr;
    QWidget *m_emptyView = nullptr;
    BrowserManager *m_browserManager = nullptr;
    AccountColorFrame *m_colorFrame = nullptr;
    QWidget *m_focusDot = nullptr;
    QLabel *m_welcomeTitle = nullptr;
    QLabel *m_welcomeText = nullptr;
    QLabel *m_welcomeAccountLabel = nullptr;
    QPushButton *m_welcomeLoginButton = nullptr;
    QPushButton *m_welcomeLogoutButton = nullptr;
    QPushButton *m_welcomeCreateButton = nullptr;
    // The tour: started once the first profile's window is on screen, never again by itself
    // after it was finished or skipped.
    void offerTourAfterFirstProfile();
    OnboardingTourController *m_tourController = nullptr;
    bool m_tourWaitsForShow = false;

    QSystemTrayIcon *m_trayIcon = nullptr;
    QMenu *m_trayMenu = nullptr;

    // Selection.
    QString m_currentProfileId;
    QString m_currentAppId;
    QString m_currentTabId;
    QSet<QString> m_hiddenGroupTabIds;
    // Per profile, the tab it showed last in this run (empty: an app or its home page).
    QHash<QString, QString> m_lastTabOfProfile;
    // Per profile, the app ids with a live view, most recently shown first.
    QHash<QString, QStringList> m_appMru;
    // Browser key -> when the view was last on screen (ms of a monotonic clock).
    QHash<QString, qint64> m_lastViewUse;
    // Addresses whose provider lookup failed in this run: not asked again every ten seconds.
    QSet<QString> m_failedProviderLookups;
    QString m_providerLookupEmail;
    bool m_sidebarRefreshPending = false;
    // While set, a change in the tab store leaves the tab bar to the caller's own refresh.
    bool m_tabBarRefreshHeld = false;
    bool m_shutDown = false;
    bool m_quitting = false;
};

template <typename Make>
auto Tessaravine::timedPart(const char *name, Make make) -> decltype(make())
{
    QElapsedTimer clock;
    clock.start();
    const auto note = [&] {
        m_partTimes.append(
            {QString::fromLatin1(name), clock.nsecsElapsed() / 1e6, m_firstPageShown});
    };
    if constexpr (std::is_void_v<decltype(make())>) {
        make();
        note();
    } else {
        auto part = make();
        note();
        return part;
    }
}
