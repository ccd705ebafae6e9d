// The window's side of what its parts may ask of it: every call forwards to the window, which
// builds the part behind a service the first time it is asked for.
#include "window/Tessaravine.h"

#include <QTimer>

#include "window/WindowContext.h"
#include "window/parts/AccountPart.h"
#include "window/parts/AssistantPart.h"
#include "window/parts/BookmarksPart.h"
#include "window/parts/BridgePart.h"
#include "window/parts/ChatPart.h"
#include "window/parts/GooglePart.h"
#include "window/parts/GroupsPart.h"
#include "window/parts/PagesPart.h"
#include "window/parts/ProjectsPart.h"
#include "window/parts/TimePart.h"

class TessaravineContext final : public WindowContext
{
public:
    explicit TessaravineContext(Tessaravine &window)
        : WindowContext(&window)
        , w(window)
    {
    }

    const WindowStores &stores() const override { return w.m_stores; }
    const WindowChrome &chrome() const override { return w.m_chrome; }
    QString currentProfileId() const override { return w.currentProfileId(); }
    QString currentAppId() const override { return w.currentAppId(); }
    QString currentTabId() const override { return w.currentTabId(); }
    QSet<QString> hiddenGroupTabIds() const override { return w.hiddenGroupTabIds(); }
    bool setGroupTabHidden(const QString &tabId, bool hidden) override { return w.setGroupTabHidden(tabId, hidden); }
    void setSelection(const QString &profileId, const QString &appId, const QString &tabId) override
    {
        w.m_currentProfileId = profileId;
        w.m_currentAppId = appId;
        w.m_currentTabId = tabId;
    }
    void forgetSelectionMemory() override { w.forgetProfileMemory(); }
    BrowserWidget * currentBrowser() const override { return w.currentBrowser(); }
    int currentPage() const override { return w.currentPage(); }
    bool isShuttingDown() const override { return w.m_shutDown; }
    bool isQuitting() const override { return w.m_quitting; }
    void selectProfile(const QString &profileId) override { w.selectProfile(profileId); }
    void selectProfileForLaunch(const QString &profileId) override { w.selectProfileForLaunch(profileId); }
    void syncTabAreaToProfile(const QString &profileId) override { w.syncTabAreaToProfile(profileId); }
    void makeProfileCurrent(const QString &profileId) override { w.makeProfileCurrent(profileId); }
    void switchToApp(const QString &profileId, const QString &appId) override { w.switchToApp(profileId, appId); }
    QString createTab(const QString &profileId, const QString &url) override { return w.createTab(profileId, url); }
    void switchToTab(const QString &profileId, const QString &tabId) override { w.switchToTab(profileId, tabId); }
    BrowserWidget * getBrowserForTab(const QString &profileId, const QString &tabId) override { return w.getBrowserForTab(profileId, tabId); }
    void closeTab(const QString &profileId, const QString &tabId) override { w.closeTab(profileId, tabId); }
    void closeApp(const QString &profileId, const QString &appId) override { w.closeApp(profileId, appId); }
    void showProfileHomePage(const QString &profileId) override { w.showProfileHomePage(profileId); }
    void navigate(const QString &url) override { w.onNavigateRequested(url); }
    QList<Tab> visibleTabs(const QString &profileId) const override { return w.visibleTabs(profileId); }
    void addAppToProfile(const QString &name, const QString &url, const QString &icon, bool isCustom) override { w.addAppToProfile(name, url, icon, isCustom); }
    void deleteProfile(const QString &profileId) override { w.onDeleteProfileRequested(profileId); }
    void showMainApp() override { w.showMainApp(); }
    void showWelcomeScreen() override { w.showWelcomeScreen(); }
    void updateWelcomeAccountSection() override { w.updateWelcomeAccountSection(); }
    void toggleGamePage() override { w.toggleGamePage(); }
    BrowserWidget *gameView() const override { return w.gameView(); }
    void showInBrowserStack(QWidget *view) override { w.showInBrowserStack(view); }
    void showEmptyBrowserArea() override { w.showEmptyBrowserArea(); }
    void refreshTabBar() override { w.refreshTabBar(); }
    void refreshSidebar() override { w.refreshSidebar(); }
    void scheduleSidebarRefresh() override { w.scheduleSidebarRefresh(); }
    void updateFocusIndicator() override { w.updateFocusIndicator(); }
    void updateBarsForWebView() override { w.updateBarsForWebView(); }
    void scheduleMemoryRelease() override { w.scheduleMemoryRelease(); }
    void removeTabView(const QString &profileId, const QString &tabId) override { w.removeTabView(profileId, tabId); }
    void showNotice(const QString &name, const QString &title, const QString &text) override { w.showNotice(name, title, text); }
    void showProfileDialog(bool edit, const QString &profileId) override { w.showProfileDialog(edit, profileId); }
    void showAddAppDialog(const QString &profileId) override { w.showAddAppDialog(profileId); }
    void offerTourAfterFirstProfile() override { w.offerTourAfterFirstProfile(); }
    AccountManager * accountManager() override { return w.accountManager(); }
    SecretStore * secretStore() override { return w.secretStore(); }
    PasswordManagerService * passwordManager() override { return w.passwordManager(); }
    TimeTrackingManager * timeTracking() override { return w.timeTracking(); }
    TimeTrackingPanel * timeTrackingPanel() override { return w.timeTrackingPanel(); }
    ActivityMonitor * activityMonitor() override { return w.activityMonitor(); }
    SystemUsageMonitor * systemUsageMonitor() override { return w.m_time->usageMonitor(); }
    WakeMonitor * wakeMonitor() override { return w.wakeMonitor(); }
    AssistantManager * assistantManager() override { return w.assistantManager(); }
    EmailActionTracker * emailActionTracker() override { return w.emailActionTracker(); }
    AssistantPanel * assistantPanel() override { return w.assistantPanel(); }
    EmailSearchService * emailSearchService() override { return w.emailSearchService(); }
    SearchResultStore * searchResultStore() override { return w.searchResultStore(); }
    AgentSearchEngine * agentSearchEngine() override { return w.agentSearchEngine(); }
    CalendarService * calendarService() override { return w.calendarService(); }
    ContactsService * contactsService() override { return w.contactsService(); }
    TaskTemplateService * taskTemplateService() override { return w.taskTemplateService(); }
    DriveManager * driveManager() override { return w.driveManager(); }
    MeetingAlarm * meetingAlarm() override { return w.meetingAlarm(); }
    ProfilePageGenerator * pageGenerator() override { return w.pageGenerator(); }
    ProjectManager * projectManager() override { return w.projectManager(); }
    TidewranglerManager * tidewrangler() override { return w.tidewrangler(); }
    void addBookmarkForView(BrowserWidget *view) override { w.m_bookmarks->addBookmarkForView(view); }
    bool isPoppedOut(const QString &profileId, const QString &tabId) const override { return w.m_groups->isPoppedOut(profileId, tabId); }
    bool raisePopout(const QString &profileId, const QString &tabId) override { return w.m_groups->raisePopout(profileId, tabId); }
    void takeBackFromPopout(const QString &profileId, const QString &tabId) override { w.m_groups->takeBackFromPopout(profileId, tabId); }
    void closeProfilePopouts(const QString &profileId) override { w.m_groups->closeProfilePopouts(profileId); }
    void showPopoutInFront(QWidget *window) override { w.m_groups->showPopoutInFront(window); }
    void showVaultButtonsInPopouts(bool lastPass, bool bitwarden) override { w.m_groups->setVaultButtonsVisible(lastPass, bitwarden); }
    bool isLastPassLoggedIn() const override { return w.isLastPassLoggedIn(); }
    bool isBitwardenUnlocked() const override { return w.isBitwardenUnlocked(); }
    void showPasswordManagerLogin(const QString &manager) override { w.m_vault->showPasswordManagerLogin(manager); }
    void disconnectPasswordManager(const QString &manager) override { w.m_vault->disconnectPasswordManager(manager); }
    void onBitwardenButtonClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint) override { w.m_vault->onBitwardenButtonClicked(target, globalPoint); }
    void onLastPassButtonClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint) override { w.m_vault->onLastPassButtonClicked(target, globalPoint); }
    void noteSectionChanged(const QString &key) override { w.m_account->noteSectionChanged(key); }
    void scheduleDataSync() override { w.m_account->scheduleDataSync(); }
    void performLogout() override { w.m_account->performLogout(); }
    void stopProviderDetection() override { w.m_providerDetectionTimer->stop(); }
    void showLoginDialog() override { w.m_account->showLoginDialog(); }
    QString keyringNotice() override { return w.m_account->keyringNotice(); }
    bool waitForReply(QNetworkReply *reply, int ms) override { return w.m_account->waitForReply(reply, ms); }
    void refocusCurrentItem() override { w.m_time->refocusCurrentItem(); }
    void focusTabForTime(const QString &profileId, const QString &tabId, const QString &url) override { w.m_time->focusTab(profileId, tabId, url); }
    void toggleTimeTrackingPanel() override { w.m_time->togglePanel(); }
    void reloadTimeHistoryViews() override { w.m_time->reloadHistoryViews(); }
    bool showsTimeHistory() const override { return w.m_time->showsHistory(); }
    void startServicesForConnections() override { w.google()->startServicesForConnections(); }
    QStringList connectedAccountEmails() const override { return w.google()->connectedAccountEmails(); }
    void onTaskRescheduleRequested() override { w.onTaskRescheduleRequested(); }
    void updateAssistantPanel() override { w.m_assistant->updatePanel(); }
    BrowserWidget * assistantView() const override { return w.assistantView(); }
    void regenerateAssistantPage() override { w.regenerateAssistantPage(); }
    void swapAssistantSearches() override { w.swapAssistantSearches(); }
    void noteClaudeSignedIn() override { w.m_pagesPart->noteClaudeSignedIn(); }
    void updateEmailAssistantButton() override { w.m_pagesPart->updateEmailAssistantButton(); }
    void fetchAlarmSettings() override { w.fetchAlarmSettings(); }
    void onProfileAssistantConnect(const QString &profileId) override { w.m_pagesPart->onProfileAssistantConnect(profileId); }
    void onProfileAssistantDisconnect(const QString &profileId, const QString &email) override { w.onProfileAssistantDisconnect(profileId, email); }
    void onProfileAssistantRefresh(const QString &profileId) override { w.m_pagesPart->onProfileAssistantRefresh(profileId); }
    void reloadHomePageForConnections() override { w.m_pagesPart->reloadHomePageForConnections(); }
    void postChatLine(const QString &role, const QString &historyText, const QString &key, const QString &pageText) override { w.m_chat->postChatLine(role, historyText, key, pageText); }
    void sendChatResponse(const QString &key, const QString &text) override { w.m_chat->sendChatResponse(key, text); }
    void connectAssistantChat(BrowserWidget *view) override { w.m_chat->connectAssistantChat(view); }
    void loadChatHistory(int attempt) override { w.m_chat->loadChatHistory(attempt); }
    void connectAgentSearchPage(BrowserWidget *view) override { w.m_chat->connectAgentSearchPage(view); }
    QString shownTwSession() const override { return w.m_bridge->shownSession(); }
    void leaveTwMode() override { w.m_bridge->leave(); }
    void refreshTwTabBar() override { w.m_bridge->refreshTabBar(); }
    void onTidewranglerClicked() override { w.m_bridge->showHome(); }
    void deleteSessionPopouts() override { w.m_bridge->deletePopouts(); }
    void stopBridgeSessions() override { w.m_bridge->stopSessions(); }
    void onCaptureViewToProjectRequested(BrowserWidget *view, const QPoint &globalPos) override { w.m_projects->onCaptureViewRequested(view, globalPos); }
    void populateProjectsMenu(QMenu *menu, bool captureMode, const QPointer<BrowserWidget> &target) override { w.m_projects->populateMenu(menu, captureMode, target); }

private:
    Tessaravine &w;
};

WindowContext *Tessaravine::createContext()
{
    return new TessaravineContext(*this);
}
