// Selection and switching between profiles, apps and tabs, and the slots of the sidebar's and the
// tab bar's requests.
#include "window/Tessaravine.h"

#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTimer>
#include <QWebEnginePage>

#include "assistant/AssistantManager.h"
#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkManager.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/ViewTransition.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"
#include "widgets/FocusIndicator.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "widgets/ProfileSidebar.h"
#include "window/FaviconCache.h"
#include "window/parts/BridgePart.h"
#include "window/parts/GroupsPart.h"
#include "window/parts/PagesPart.h"
#include "window/parts/TimePart.h"

qint64 tsvMonotonicMs();

namespace {

const QString NewTabTitle = QStringLiteral("New Tab");
const QString AboutBlank = QStringLiteral("about:blank");

bool isBlank(const QString &url)
{
    return url.isEmpty() || url == AboutBlank;
}

// A view shows nothing until its first address arrives; a load already asked for counts, so
// two quick switches never load the page twice.
bool viewIsBlank(BrowserWidget *view)
{
    if (!isBlank(view->currentUrl()))
        return false;
    const QWebEnginePage *page = view->page();
    return !page || (isBlank(page->url().toString()) && page->requestedUrl().isEmpty());
}

} // namespace

BrowserWidget *Tessaravine::currentBrowser() const
{
    if (m_currentProfileId.isEmpty() || (m_currentAppId.isEmpty() && m_currentTabId.isEmpty()))
        return nullptr;
    return m_browserManager->getCurrentBrowser(m_currentProfileId, m_currentAppId, m_currentTabId);
}

// ---- profiles ------------------------------------------------------------------------------

void Tessaravine::onProfileSelected(const QString &profileId)
{
    if (profileId == ProfileSidebar::TwProfileId) {
        m_bridge->showHome();
        return;
    }
    selectProfile(profileId);
}

void Tessaravine::makeProfileCurrent(const QString &profileId)
{
    if (profileId == m_currentProfileId)
        return;
    m_currentProfileId = profileId;
    m_currentAppId.clear();
    m_currentTabId.clear();
    syncTabAreaToProfile(profileId);
}

void Tessaravine::selectProfile(const QString &profileId)
{
    if (!m_profileManager->hasProfile(profileId))
        return;
    if (profileId == m_currentProfileId) {
        // Choosing the profile again returns to what it shows.
        if (!m_currentTabId.isEmpty())
            switchToTab(profileId, m_currentTabId);
        else if (!m_currentAppId.isEmpty())
            switchToApp(profileId, m_currentAppId);
        else
            showProfileHomePage(profileId);
        return;
    }
    const QString lastTab = m_lastTabOfProfile.value(profileId);
    if (!lastTab.isEmpty() && !m_hiddenGroupTabIds.contains(lastTab) &&
        !m_tabManager->getTab(profileId, lastTab).isEmpty()) {
        makeProfileCurrent(profileId);
        switchToTab(profileId, lastTab);
        return;
    }
    selectProfileForLaunch(profileId);
}

void Tessaravine::selectProfileForLaunch(const QString &profileId)
{
    if (!m_profileManager->hasProfile(profileId))
        return;
    makeProfileCurrent(profileId);
    m_sidebar->setSelectedProfile(profileId);
    const QString appId = launchAppOf(profileId);
    if (!appId.isEmpty())
        switchToApp(profileId, appId);
    else
        showProfileHomePage(profileId);
}

QString Tessaravine::launchAppOf(const QString &profileId) const
{
    // Its active app when one is recorded and still exists, else its default app; none means
    // its home page.
    QString appId = m_appManager->getActiveApp(profileId);
    if (appId.isEmpty() || m_appManager->getApp(profileId, appId).isEmpty())
        appId = m_appManager->getDefaultApp(profileId).id;
    return appId;
}

void Tessaravine::startFirstPage()
{
    const QList<Profile> profiles = m_profileManager->getProfiles();
    if (profiles.isEmpty())
        return;
    const QString profileId = profiles.first().id;
    const QString appId = launchAppOf(profileId);
    if (!appId.isEmpty())
        openAppView(profileId, appId, m_appManager->getApp(profileId, appId));
}

BrowserWidget *Tessaravine::openAppView(const QString &profileId, const QString &appId,
                                        const AppInfo &app)
{
    BrowserWidget *view = m_browserManager->getOrCreateAppBrowser(profileId, appId);
    if (!view)
        return nullptr;
    if (view->isSuspended())
        m_browserManager->setSuspended(view->browserKey(), false);
    if (viewIsBlank(view)) {
        const QString start = !app.pinnedUrl.isEmpty()    ? app.pinnedUrl
                              : !app.currentUrl.isEmpty() ? app.currentUrl
                                                          : app.url;
        view->loadUrl(start);
    }
    return view;
}

void Tessaravine::syncTabAreaToProfile(const QString &profileId)
{
    if (profileId == ProfileSidebar::TwProfileId)
        return;
    const Profile profile = m_profileManager->getProfile(profileId);
    m_tabBar->setTwMode(false);
    m_tabBar->updateProfileAvatar(profile.avatar, profile.color);
    m_tabBar->setLoggedIn(!profile.email.isEmpty() || !profile.avatar.isEmpty());
    refreshTabBar();
    Q_EMIT m_context->profileShown(profile);
}

void Tessaravine::showProfileHomePage(const QString &profileId)
{
    if (!m_profileManager->hasProfile(profileId))
        return;
    makeProfileCurrent(profileId);
    m_currentAppId.clear();
    m_currentTabId.clear();
    m_lastTabOfProfile.remove(profileId);
    m_tabBar->setEmailAssistantActive(false);
    timeTracking()->onItemUnfocused();
    m_pagesPart->showHomeView(profileId);
    m_sidebar->setSelectedProfile(profileId);
    refreshTabBar();
}

void Tessaravine::forgetProfileMemory()
{
    m_currentProfileId.clear();
    m_currentAppId.clear();
    m_currentTabId.clear();
    m_hiddenGroupTabIds.clear();
    m_lastTabOfProfile.clear();
    m_appMru.clear();
    m_lastViewUse.clear();
}

void Tessaravine::showEmptyBrowserArea()
{
    showInBrowserStack(m_emptyView);
    updateBarsForWebView();
    updateFocusIndicator();
}

// ---- apps ----------------------------------------------------------------------------------

void Tessaravine::switchToApp(const QString &profileId, const QString &appId)
{
    const AppInfo app = m_appManager->getApp(profileId, appId);
    if (app.isEmpty()) {
        qWarning("[Tessaravine] no app %s in profile %s", qPrintable(appId), qPrintable(profileId));
        return;
    }
    BrowserWidget *view = openAppView(profileId, appId, app);
    if (!view)
        return;
    makeProfileCurrent(profileId);
    m_sidebar->markAppOpened(profileId, appId);
    m_currentAppId = appId;
    m_currentTabId.clear();
    m_lastTabOfProfile.remove(profileId);
    m_appManager->setActiveApp(profileId, appId);
    m_tabBar->setEmailAssistantActive(false);
    timeTracking()->onAppFocused(profileId, appId, app.name);

    showInBrowserStack(view);
    rememberAppUse(profileId, appId);
    showUrlInNavBar(isBlank(view->currentUrl()) ? app.url : view->currentUrl(), true);
    updateBarsForWebView();
    refreshTabBar();
    // Re-rendering also replaces the rows the app-switch animation left transparent. Rebuilding
    // every row costs about as much as a frame, so it follows right after the switch instead of
    // holding up the new view.
    scheduleSidebarRefresh();
    updateFocusIndicator();
}

void Tessaravine::scheduleSidebarRefresh()
{
    if (m_sidebarRefreshPending)
        return;
    m_sidebarRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_sidebarRefreshPending)
            refreshSidebar();
    });
}

void Tessaravine::rememberAppUse(const QString &profileId, const QString &appId)
{
    QStringList &mru = m_appMru[profileId];
    mru.removeAll(appId);
    mru.prepend(appId);
}

void Tessaravine::closeApp(const QString &profileId, const QString &appId)
{
    const QString key = BrowserManager::appKey(profileId, appId);
    const bool onScreen =
        profileId == m_currentProfileId && appId == m_currentAppId && m_currentTabId.isEmpty();
    m_browserManager->removeBrowser(key);
    m_lastViewUse.remove(key);
    scheduleMemoryRelease();
    m_sidebar->unmarkAppOpened(profileId, appId);
    m_appMru[profileId].removeAll(appId);
    if (appId == m_currentAppId && profileId == m_currentProfileId)
        m_currentAppId.clear();
    if (!onScreen) {
        refreshSidebar();
        return;
    }
    for (const QString &other : m_appMru.value(profileId)) {
        if (m_browserManager->getBrowser(BrowserManager::appKey(profileId, other))) {
            switchToApp(profileId, other);
            return;
        }
    }
    showProfileHomePage(profileId);
    refreshSidebar();
}

void Tessaravine::onAddAppRequested(const QString &profileId)
{
    showAddAppDialog(profileId);
}

void Tessaravine::onReloadAppRequested(const QString &profileId, const QString &appId)
{
    if (BrowserWidget *view =
            m_browserManager->getBrowser(BrowserManager::appKey(profileId, appId)))
        view->reload();
}

void Tessaravine::onOpenAppAsTab(const QString &profileId, const QString &appId)
{
    const AppInfo app = m_appManager->getApp(profileId, appId);
    if (app.isEmpty())
        return;
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::appKey(profileId, appId));
    const QString url = view && !isBlank(view->currentUrl()) ? view->currentUrl() : app.url;
    createTab(profileId, url);
}

void Tessaravine::onAppPopoutToTab(const QString &profileId, const QString &appId)
{
    const AppInfo app = m_appManager->getApp(profileId, appId);
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::appKey(profileId, appId));
    if (app.isEmpty() || !view || isBlank(view->currentUrl()))
        return;
    const QString page = view->currentUrl();
    createTab(profileId, page);
    view->loadUrl(app.url);
}

void Tessaravine::onRenameAppRequested(const QString &profileId, const QString &appId,
                                       const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    m_appManager->renameApp(profileId, appId, trimmed);
    refreshSidebar();
}

void Tessaravine::onEditAppUrlRequested(const QString &profileId, const QString &appId,
                                        const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty() || !m_appManager->setAppUrl(profileId, appId, trimmed))
        return;
    refreshSidebar();
    if (BrowserWidget *view =
            m_browserManager->getBrowser(BrowserManager::appKey(profileId, appId)))
        view->loadUrl(trimmed);
}

void Tessaravine::onPinAppRequested(const QString &profileId, const QString &appId)
{
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::appKey(profileId, appId));
    if (!view || isBlank(view->currentUrl()))
        return;
    m_appManager->setPinnedUrl(profileId, appId, view->currentUrl());
    refreshSidebar();
    //: %1 is the web address the app is pinned to
    m_sidebar->showAppToolTip(profileId, appId, tr("Pinned to: %1").arg(view->currentUrl()), 3000);
}

void Tessaravine::onUnpinAppRequested(const QString &profileId, const QString &appId)
{
    m_appManager->setPinnedUrl(profileId, appId, QString());
    refreshSidebar();
}

void Tessaravine::onAddCurrentPageAsApp(const QString &profileId, const QString &appId)
{
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::appKey(profileId, appId));
    if (!view || isBlank(view->currentUrl()))
        return;
    const QString url = view->currentUrl();
    QInputDialog dialog(this);
    dialog.setWindowTitle(tr("Add as App"));
    dialog.setLabelText(tr("App name:"));
    dialog.setTextValue(view->title());
    dialog.setStyleSheet(Style::messageBoxStyle());
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().trimmed().isEmpty())
        return;
    if (profileId != m_currentProfileId)
        makeProfileCurrent(profileId);
    addAppToProfile(dialog.textValue().trimmed(), url, QString(), true);
}

void Tessaravine::onRemoveAppRequested(const QString &profileId, const QString &appId)
{
    const AppInfo app = m_appManager->getApp(profileId, appId);
    if (app.isEmpty() || app.isDefault)
        return;
    const bool onScreen =
        profileId == m_currentProfileId && appId == m_currentAppId && m_currentTabId.isEmpty();
    closeApp(profileId, appId);
    m_appManager->removeApp(profileId, appId);
    refreshSidebar();
    if (onScreen && m_currentAppId.isEmpty() && m_currentTabId.isEmpty())
        showProfileHomePage(profileId);
}

void Tessaravine::addAppToProfile(const QString &name, const QString &url, const QString &icon,
                                  bool isCustom)
{
    if (m_currentProfileId.isEmpty())
        return;
    const QString id = m_appManager->addApp(m_currentProfileId, name, url, icon, isCustom);
    refreshSidebar();
    if (!id.isEmpty())
        switchToApp(m_currentProfileId, id);
}

// ---- tabs ----------------------------------------------------------------------------------

QList<Tab> Tessaravine::visibleTabs(const QString &profileId) const
{
    QList<Tab> tabs = m_tabManager->getTabsForProfile(profileId);
    tabs.erase(
        std::remove_if(tabs.begin(), tabs.end(),
                       [this](const Tab &tab) { return m_hiddenGroupTabIds.contains(tab.id); }),
        tabs.end());
    return tabs;
}

QString Tessaravine::createTab(const QString &profileId, const QString &url)
{
    if (!m_profileManager->hasProfile(profileId))
        return QString();
    const QString address = url.trimmed().isEmpty() ? m_preferences->newTabUrl() : url.trimmed();
    QString tabId;
    BrowserWidget *view = nullptr;
    {
        // The page starts loading before the tab bar is built for the new tab, so the bar's one
        // render runs beside the page's network and renderer work rather than before it.
        const QScopedValueRollback<bool> held(m_tabBarRefreshHeld, true);
        tabId = m_tabManager->createTab(profileId, address, NewTabTitle);
        if (tabId.isEmpty())
            return QString();
        const QString favicon = m_faviconCache->favicon(address);
        if (!favicon.isEmpty()) {
            Tab tab = m_tabManager->getTab(profileId, tabId);
            tab.favicon = favicon;
            m_tabManager->updateTab(profileId, tabId, tab);
        }
        m_tabManager->setActiveTab(profileId, tabId);
        view = m_browserManager->getOrCreateTabBrowser(profileId, tabId);
        if (view) {
            makeProfileCurrent(profileId);
            m_currentTabId = tabId;
            m_lastTabOfProfile.insert(profileId, tabId);
            view->loadUrl(address);
        }
    }
    if (!view) {
        if (profileId == m_currentProfileId)
            refreshTabBar();
        return tabId;
    }
    showInBrowserStack(view);
    showUrlInNavBar(address, true);
    m_time->focusTab(profileId, tabId, address);
    updateBarsForWebView();
    refreshTabBar();
    m_sidebar->setSelectedProfile(profileId);
    updateFocusIndicator();
    return tabId;
}

void Tessaravine::switchToTab(const QString &profileId, const QString &tabId)
{
    const Tab tab = m_tabManager->getTab(profileId, tabId);
    if (tab.isEmpty())
        return;
    // A popped-out view stays in its window: taking it into the stack would empty that window.
    if (m_groups->raisePopout(profileId, tabId))
        return;
    // A tab brought back on screen is no longer only a hidden group member.
    m_hiddenGroupTabIds.remove(tabId);
    makeProfileCurrent(profileId);
    m_currentTabId = tabId;
    m_lastTabOfProfile.insert(profileId, tabId);
    m_tabManager->setActiveTab(profileId, tabId);
    m_tabBar->setEmailAssistantActive(false);
    BrowserWidget *view = getBrowserForTab(profileId, tabId);
    if (!view)
        return;
    showInBrowserStack(view);
    showUrlInNavBar(isBlank(view->currentUrl()) ? tab.url : view->currentUrl(), true);
    m_time->focusTab(profileId, tabId, isBlank(view->currentUrl()) ? tab.url : view->currentUrl());
    updateBarsForWebView();
    refreshTabBar();
    m_sidebar->setSelectedProfile(profileId);
    updateFocusIndicator();
}

BrowserWidget *Tessaravine::getBrowserForTab(const QString &profileId, const QString &tabId)
{
    BrowserWidget *view = m_browserManager->getOrCreateTabBrowser(profileId, tabId);
    if (!view)
        return nullptr;
    const QString stored = m_tabManager->getTab(profileId, tabId).url;
    if (viewIsBlank(view) && !isBlank(stored))
        view->loadUrl(stored);
    return view;
}

void Tessaravine::closeTab(const QString &profileId, const QString &tabId)
{
    const Tab tab = m_tabManager->getTab(profileId, tabId);
    if (tab.isEmpty() || tab.isPinned)
        return;
    const QList<Tab> before = visibleTabs(profileId);
    int index = 0;
    while (index < before.size() && before.at(index).id != tabId)
        ++index;
    const bool wasCurrent = profileId == m_currentProfileId && tabId == m_currentTabId;
    const bool wasActive = m_tabManager->getActiveTab(profileId) == tabId;

    const QString key = BrowserManager::tabKey(profileId, tabId);
    m_groups->takeBackFromPopout(profileId, tabId);
    m_browserManager->removeBrowser(key);
    m_lastViewUse.remove(key);
    scheduleMemoryRelease();
    if (m_lastTabOfProfile.value(profileId) == tabId)
        m_lastTabOfProfile.remove(profileId);
    if (!tab.groupId.isEmpty())
        m_hiddenGroupTabIds.insert(tabId);
    else
        m_tabManager->closeTab(profileId, tabId);

    if (wasCurrent || wasActive) {
        QList<Tab> after = visibleTabs(profileId);
        after.erase(std::remove_if(after.begin(), after.end(),
                                   [&](const Tab &t) { return m_groups->isPoppedOut(profileId, t.id); }),
                    after.end());
        const QString next = after.isEmpty() ? QString() : after.value(index, after.last()).id;
        if (wasCurrent) {
            m_currentTabId.clear();
            if (!next.isEmpty()) {
                switchToTab(profileId, next);
            } else {
                const QString appId = m_appManager->getActiveApp(profileId);
                if (!appId.isEmpty() && !m_appManager->getApp(profileId, appId).isEmpty())
                    switchToApp(profileId, appId); // time tracking: that app focused
                else
                    showProfileHomePage(profileId); // time tracking: onItemUnfocused
            }
        } else if (!next.isEmpty()) {
            // The tab was only the profile's remembered one: the screen stays as it is.
            m_tabManager->setActiveTab(profileId, next);
        }
    }
    refreshTabBar();
}

void Tessaravine::refreshTabBar()
{
    if (m_currentProfileId == ProfileSidebar::TwProfileId) {
        m_bridge->refreshTabBar();
    } else if (m_currentProfileId.isEmpty()) {
        m_tabBar->clearTabs();
    } else {
        m_tabBar->updateTabs(visibleTabs(m_currentProfileId), m_currentTabId, m_currentProfileId,
                             m_tabManager->getGroupsForProfile(m_currentProfileId));
    }
    updateFocusIndicator();
}

void Tessaravine::onTabSelected(const QString &profileId, const QString &tabId)
{
    switchToTab(profileId, tabId);
}

void Tessaravine::onTabCloseRequested(const QString &profileId, const QString &tabId)
{
    closeTab(profileId, tabId);
}

void Tessaravine::onNewTabRequested()
{
    if (m_currentProfileId.isEmpty() || m_currentProfileId == ProfileSidebar::TwProfileId)
        return;
    if (createTab(m_currentProfileId, QString()).isEmpty())
        return;
    if (!m_navBar->isEditingAddress())
        m_newTabFocusTimer->start();
}

void Tessaravine::onTabContextMenuRequested(const QString &profileId, const QString &tabId,
                                            const QPoint &globalPos)
{
    const Tab tab = m_tabManager->getTab(profileId, tabId);
    if (tab.isEmpty())
        return;
    QMenu menu(this);
    menu.setStyleSheet(Style::menuStyle());
    menu.addAction(tr("Add to new group"), this,
                   [this, profileId, tabId] { onCreateGroupRequested(profileId, tabId); });
    const QList<TabGroup> groups = m_tabManager->getGroupsForProfile(profileId);
    if (!groups.isEmpty()) {
        QMenu *existing = menu.addMenu(tr("Add to existing group"));
        existing->setStyleSheet(Style::menuStyle());
        for (const TabGroup &group : groups) {
            if (group.id == tab.groupId)
                continue;
            const QString label = group.name.isEmpty() ? tr("Unnamed group") : group.name;
            const QString groupId = group.id;
            existing->addAction(label, this, [this, profileId, tabId, groupId] {
                onAddTabToGroupRequested(profileId, tabId, groupId);
            });
        }
        existing->setEnabled(!existing->actions().isEmpty());
    }
    if (!tab.groupId.isEmpty()) {
        menu.addAction(tr("Remove from group"), this, [this, profileId, tabId] {
            onRemoveTabFromGroupRequested(profileId, tabId);
        });
    }
    menu.exec(globalPos);
}

void Tessaravine::onCreateGroupRequested(const QString &profileId, const QString &tabId)
{
    const int count = m_tabManager->getGroupsForProfile(profileId).size();
    const QString groupId = m_tabManager->createGroup(profileId, QString(), count % 9, false);
    if (groupId.isEmpty())
        return;
    m_tabManager->addTabToGroup(profileId, tabId, groupId);
    refreshTabBar();
}

void Tessaravine::onAddTabToGroupRequested(const QString &profileId, const QString &tabId,
                                           const QString &groupId)
{
    m_tabManager->addTabToGroup(profileId, tabId, groupId);
    refreshTabBar();
}

void Tessaravine::onRemoveTabFromGroupRequested(const QString &profileId, const QString &tabId)
{
    m_tabManager->removeTabFromGroup(profileId, tabId);
    refreshTabBar();
}

void Tessaravine::onOpenInExternalBrowser(const QString &profileId, const QString &tabId,
                                          const QString &)
{
    // A tab never shown has no view: its stored address is the one to hand over, and making
    // a view only to read it back would start a page for nothing.
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::tabKey(profileId, tabId));
    const QString url = view && !isBlank(view->currentUrl())
                            ? view->currentUrl()
                            : m_tabManager->getTab(profileId, tabId).url;
    if (isBlank(url))
        return;
    // Only web and mail addresses leave the program; anything else is logged and dropped.
    BrowserWidget::openExternally(QUrl(url));
}

void Tessaravine::onMediaTabRequested(const QString &browserKey)
{
    const QStringList parts = browserKey.split(QLatin1Char(':'));
    if (parts.size() == 3 && parts.at(1) == QLatin1String("tab"))
        switchToTab(parts.at(0), parts.at(2));
    else if (parts.size() == 2 && parts.at(1) != QLatin1String("home"))
        switchToApp(parts.at(0), parts.at(1));
}

// ---- navigation ----------------------------------------------------------------------------

void Tessaravine::onNavigateRequested(const QString &url)
{
    m_newTabFocusTimer->stop();
    if (BrowserWidget *view = currentBrowser())
        view->loadUrl(url);
}

void Tessaravine::onBackRequested()
{
    if (BrowserWidget *view = currentBrowser())
        view->goBack();
}

void Tessaravine::onForwardRequested()
{
    if (BrowserWidget *view = currentBrowser())
        view->goForward();
}

void Tessaravine::onRefreshRequested()
{
    if (BrowserWidget *view = currentBrowser())
        view->reload();
}

void Tessaravine::onAppUrlChanged(const QString &profileId, const QString &appId,
                                  const QString &url)
{
    if (isBlank(url))
        return;
    m_appManager->setCurrentUrl(profileId, appId, url);
    if (profileId == m_currentProfileId && appId == m_currentAppId && m_currentTabId.isEmpty())
        showUrlInNavBar(url, false);
}

void Tessaravine::onTabUrlChanged(const QString &profileId, const QString &tabId,
                                  const QString &url)
{
    Tab tab = m_tabManager->getTab(profileId, tabId);
    if (tab.isEmpty() || isBlank(url))
        return;
    if (profileId == m_currentProfileId && tabId == m_currentTabId)
        showUrlInNavBar(url, false);
    if (tab.url == url)
        return;
    tab.url = url;
    m_tabManager->updateTab(profileId, tabId, tab, TabManager::Origin::Page);
    if (profileId == m_currentProfileId && tabId == m_currentTabId)
        timeTracking()->updateCurrentFocusInfo(QString(), url);
}

void Tessaravine::onTabTitleChanged(const QString &profileId, const QString &tabId,
                                    const QString &title)
{
    Tab tab = m_tabManager->getTab(profileId, tabId);
    if (!tab.isEmpty() && profileId == m_currentProfileId && tabId == m_currentTabId &&
        title != QLatin1String("New Tab"))
        timeTracking()->updateCurrentFocusInfo(title, QString());
    if (tab.isEmpty() || tab.hasCustomTitle || title.isEmpty() || tab.title == title)
        return;
    tab.title = title;
    m_tabManager->updateTab(profileId, tabId, tab, TabManager::Origin::Page);
}

void Tessaravine::onTabFaviconChanged(const QString &profileId, const QString &tabId,
                                      const QString &favicon)
{
    Tab tab = m_tabManager->getTab(profileId, tabId);
    if (tab.isEmpty() || favicon.isEmpty())
        return;
    m_faviconCache->insert(tab.url, favicon);
    if (tab.favicon == favicon)
        return;
    tab.favicon = favicon;
    m_tabManager->updateTab(profileId, tabId, tab, TabManager::Origin::Page);
}

// ---- the browser stack, bars and sidebar ---------------------------------------------------

void Tessaravine::showInBrowserStack(QWidget *view)
{
    QWidget *old = m_browserStack->currentWidget();
    if (auto *oldView = qobject_cast<BrowserWidget *>(old))
        touchView(oldView->browserKey());
    if (auto *newView = qobject_cast<BrowserWidget *>(view))
        touchView(newView->browserKey());
    if (old == view)
        return;
    if (m_browserStack->indexOf(view) < 0)
        m_browserStack->addWidget(view);
    const bool animate = m_preferences->shatterTransitionEnabled() && old && old != m_emptyView &&
                         m_browserStack->isVisible();
    if (!animate) {
        m_browserStack->setCurrentWidget(view);
        return;
    }
    const QPixmap from = m_browserStack->grab();
    m_browserStack->setCurrentWidget(view);
    ViewTransition::run(m_browserStack, from);
}

void Tessaravine::touchView(const QString &key)
{
    if (!key.isEmpty())
        m_lastViewUse.insert(key, tsvMonotonicMs());
}

void Tessaravine::checkAppSuspend()
{
    const qint64 now = tsvMonotonicMs();
    const QWidget *onScreen = m_pages->currentIndex() == MainPage && isVisible()
                                  ? m_browserStack->currentWidget()
                                  : nullptr;
    const QStringList keys = m_browserManager->keys();
    for (const QString &key : keys) {
        const QStringList parts = key.split(QLatin1Char(':'));
        // Only app views: tabs, home pages and bridge views are left alone.
        if (parts.size() != 2 || parts.at(1) == QLatin1String("home") ||
            parts.at(0) == QLatin1String("tw"))
            continue;
        BrowserWidget *view = m_browserManager->getBrowser(key);
        if (!view || view->isSuspended())
            continue;
        if (view == m_browserStack->currentWidget()) {
            if (view == onScreen)
                touchView(key);
            // The stack's current view is what comes back first; keep it even while the main
            // page is away.
            continue;
        }
        const qint64 last = m_lastViewUse.value(key, -1);
        if (last < 0) {
            touchView(key);
            continue;
        }
        if (now - last >= m_suspendAfterMs) {
            qInfo("[Tessaravine] suspending app view %s (unused for %lld s)", qPrintable(key),
                  qlonglong((now - last) / 1000));
            m_browserManager->setSuspended(key, true);
            scheduleMemoryRelease();
        }
    }
}

void Tessaravine::scheduleMemoryRelease()
{
    m_memoryReleaseTimer->start();
}

void Tessaravine::updateBarsForWebView()
{
    // On an app or tab the navigation bar is shown (the bookmark bar follows
    // "bookmarkBarVisible"); on a generated page (home page, assistant, bridge) both are hidden.
    const bool webView = (!m_currentAppId.isEmpty() || !m_currentTabId.isEmpty()) &&
                         !m_time->showsHistory() &&
                         (!assistantView() || m_browserStack->currentWidget() != assistantView());
    m_navBar->setVisible(webView);
    m_bookmarkBar->setVisible(webView && m_preferences->bookmarkBarVisible());
}

void Tessaravine::showUrlInNavBar(const QString &url, bool evenWhileEditing)
{
    if (evenWhileEditing || !m_navBar->isEditingAddress())
        m_navBar->setUrl(url);
}

void Tessaravine::refreshSidebar()
{
    m_sidebarRefreshPending = false;
    QMap<QString, QList<AppInfo>> apps;
    QMap<QString, QString> current;
    for (const QString &id : m_profileManager->profileIds()) {
        apps.insert(id, m_appManager->getAppsForProfile(id));
        const QString active = id == m_currentProfileId && !m_currentAppId.isEmpty()
                                   ? m_currentAppId
                                   : m_appManager->getActiveApp(id);
        if (!active.isEmpty())
            current.insert(id, active);
    }
    m_sidebar->updateProfiles(apps, current);
    if (!m_currentProfileId.isEmpty())
        m_sidebar->setSelectedProfile(m_currentProfileId);
    // The rows are new widgets: the dot follows the current app's one.
    updateFocusIndicator();
}

void Tessaravine::updateFocusIndicator()
{
    if (!m_focusDot)
        return;
    if (m_currentProfileId == ProfileSidebar::TwProfileId) {
        // On the shown session's tab; none while the bridge home is shown.
        QWidget *target = m_pages->currentIndex() == MainPage && !m_bridge->shownSession().isEmpty()
                              ? m_tabBar->getActiveTabWidget()
                              : nullptr;
        FocusIndicator::placeOn(m_focusDot, target);
        return;
    }
    const Profile profile = m_profileManager->getProfile(m_currentProfileId);
    if (profile.isEmpty() || (profile.email.isEmpty() && profile.avatar.isEmpty()) ||
        m_pages->currentIndex() != MainPage) {
        m_focusDot->hide();
        return;
    }
    QWidget *target = nullptr;
    if (!m_currentTabId.isEmpty())
        target = m_tabBar->getActiveTabWidget();
    else if (!m_currentAppId.isEmpty())
        target = m_sidebar->getAppIndicatorWidget(m_currentProfileId, m_currentAppId);
    FocusIndicator::placeOn(m_focusDot, target);
}

// ---- what pages report ---------------------------------------------------------------------

void Tessaravine::onAppEmailDetected(const QString &profileId, const QString &email)
{
    const Profile profile = m_profileManager->getProfile(profileId);
    if (profile.isEmpty() || email.isEmpty())
        return;
    // Only a profile without a link takes one from a page: a page must not repoint the two-way
    // exchange at another Chrome profile's file.
    if (m_bookmarkManager->linkChromeProfileForEmail(*m_profileManager, profileId, email) &&
        profileId == m_currentProfileId)
        syncTabAreaToProfile(profileId);
    if (!profile.email.isEmpty())
        return;
    // Only a profile without an address takes one from a page; a set address is the user's.
    m_profileManager->setEmail(profileId, email);
    runProviderDetection();
    if (profileId == m_currentProfileId)
        m_tabBar->setLoggedIn(true);
    refreshSidebar();
    updateFocusIndicator();
}

void Tessaravine::onAppAvatarExtracted(const QString &profileId, const QString &avatar)
{
    const Profile profile = m_profileManager->getProfile(profileId);
    if (profile.isEmpty() || avatar.isEmpty() || profile.avatar == avatar ||
        avatar.size() > ProfileSidebar::MaxDataImageBytes * 2)
        return;
    m_profileManager->setAvatar(profileId, avatar);
    if (profileId == m_currentProfileId) {
        m_tabBar->updateProfileAvatar(avatar, profile.color);
        m_tabBar->setLoggedIn(true);
    }
    refreshSidebar();
    updateFocusIndicator();
}

// ---- profiles: edit and delete -------------------------------------------------------------

void Tessaravine::onEditProfileRequested(const QString &profileId)
{
    if (!m_profileManager->hasProfile(profileId))
        return;
    // The profile is edited on its home page.
    showProfileHomePage(profileId);
    m_tabBar->setEmailAssistantActive(false);
}

void Tessaravine::removeProfileViews(const QString &profileId)
{
    const QString prefix = profileId + QLatin1Char(':');
    const QStringList keys = m_browserManager->keys();
    for (const QString &key : keys) {
        if (key.startsWith(prefix)) {
            m_browserManager->removeBrowser(key);
            m_lastViewUse.remove(key);
        }
    }
    m_appMru.remove(profileId);
    m_lastTabOfProfile.remove(profileId);
}

void Tessaravine::onDeleteProfileRequested(const QString &profileId)
{
    if (!m_profileManager->hasProfile(profileId))
        return;
    const bool wasCurrent = profileId == m_currentProfileId;
    if (wasCurrent)
        showInBrowserStack(m_emptyView);
    for (const Tab &tab : m_tabManager->getTabsForProfile(profileId))
        m_hiddenGroupTabIds.remove(tab.id);
    m_groups->closeProfilePopouts(profileId);
    removeProfileViews(profileId);
    const QList<AssistantConnection> connections = assistantManager()->connections();
    for (const AssistantConnection &connection : connections)
        if (connection.profileId == profileId)
            assistantManager()->disconnectAccount(connection.providerEmail);
    m_appManager->removeProfile(profileId);
    m_tabManager->removeProfile(profileId);
    // The store writes its active own-store profile when it moves to the next one, which would
    // bring the deleted file back: it lets go of this profile first.
    if (m_bookmarkManager->isNativeMode() && m_bookmarkManager->activeProfileId() == profileId)
        m_bookmarkManager->setActiveProfile(QString(), false, QString());
    m_bookmarkManager->deleteNativeBookmarks(profileId);
    m_profileManager->deleteProfile(profileId);
    // The views go through the event loop; their storage folder follows once they are gone.
    QTimer::singleShot(0, this, [this, profileId] { removeStorageFolders({profileId}); });

    if (wasCurrent) {
        timeTracking()->onItemUnfocused();
        m_currentProfileId.clear();
        m_currentAppId.clear();
        m_currentTabId.clear();
    }
    refreshSidebar();
    if (!wasCurrent)
        return;
    const QStringList remaining = m_profileManager->profileIds();
    if (remaining.isEmpty()) {
        refreshTabBar();
        showWelcomeScreen();
    } else {
        selectProfileForLaunch(remaining.first());
    }
}
