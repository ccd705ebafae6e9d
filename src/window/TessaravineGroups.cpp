// Tab groups in the window (the chips' and the "⊞" menus' requests, saved groups and the group
// editor) and the pop-out windows of a tab or a whole group.
#include "window/Tessaravine.h"

#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include "bookmarks/BookmarkBar.h"
#include "bookmarks/EditTabGroupDialog.h"
#include "bookmarks/FloatingGroupWindow.h"
#include "bookmarks/FloatingTabWindow.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/AppManager.h"
#include "core/TabManager.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"

namespace {

QString popoutKey(const QString &profileId, const QString &id)
{
    return profileId + QLatin1Char(':') + id;
}

QIcon groupDot(TabGroupColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QLatin1String(MainTabBar::groupColorHex(color))));
    painter.drawEllipse(pixmap.rect());
    return QIcon(pixmap);
}

} // namespace

void Tessaravine::connectGroupSignals()
{
    connect(m_tabBar, &MainTabBar::renameGroupRequested, this,
            &Tessaravine::onRenameGroupRequested);
    connect(m_tabBar, &MainTabBar::recolorGroupRequested, this,
            &Tessaravine::onRecolorGroupRequested);
    connect(m_tabBar, &MainTabBar::toggleGroupCollapseRequested, this,
            &Tessaravine::onToggleGroupCollapseRequested);
    connect(m_tabBar, &MainTabBar::closeGroupRequested, this, &Tessaravine::onCloseGroupRequested);
    connect(m_tabBar, &MainTabBar::editTabGroupRequested, this, &Tessaravine::onEditTabGroup);
    connect(m_tabBar, &MainTabBar::tabGroupsMenuRequested, this,
            &Tessaravine::onTabGroupsMenuRequested);
    connect(m_tabBar, &MainTabBar::tabPopoutRequested, this, &Tessaravine::onTabPopoutRequested);
    connect(m_tabBar, &MainTabBar::popoutGroupRequested, this,
            &Tessaravine::onGroupPopoutRequested);

    connect(m_bookmarkBar, &BookmarkBar::openTabGroupRequested, this, &Tessaravine::onOpenTabGroup);
    connect(m_bookmarkBar, &BookmarkBar::createTabGroupRequested, this,
            &Tessaravine::onCreateTabGroup);
    // Never emitted by the bar; connected so that they work the day it does.
    connect(m_bookmarkBar, &BookmarkBar::editTabGroupRequested, this, &Tessaravine::onEditTabGroup);
    connect(m_bookmarkBar, &BookmarkBar::popoutGroupRequested, this,
            &Tessaravine::onGroupPopoutRequested);
}

// ---- groups --------------------------------------------------------------------------------

void Tessaravine::onRenameGroupRequested(const QString &profileId, const QString &groupId,
                                         const QString &name)
{
    TabGroup group = m_tabManager->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    group.name = name;
    m_tabManager->updateGroup(profileId, groupId, group);
    updateGroupWindow(profileId, groupId);
    refreshTabBar();
}

void Tessaravine::onRecolorGroupRequested(const QString &profileId, const QString &groupId,
                                          TabGroupColor color)
{
    TabGroup group = m_tabManager->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    group.color = color;
    m_tabManager->updateGroup(profileId, groupId, group);
    updateGroupWindow(profileId, groupId);
    refreshTabBar();
}

void Tessaravine::onToggleGroupCollapseRequested(const QString &profileId, const QString &groupId)
{
    if (!m_currentTabId.isEmpty() || m_currentAppId.isEmpty()) {
        m_tabManager->toggleGroupCollapsed(profileId, groupId);
        refreshTabBar();
        return;
    }
    // An app is on screen: the press brings the tabs back instead of folding a group away.
    const QString active = m_tabManager->getActiveTab(profileId);
    if (!active.isEmpty() && !m_tabManager->getTab(profileId, active).isEmpty()) {
        switchToTab(profileId, active);
        return;
    }
    const QList<Tab> members = m_tabManager->getTabsInGroup(profileId, groupId);
    if (!members.isEmpty())
        switchToTab(profileId, members.first().id);
}

void Tessaravine::onCloseGroupRequested(const QString &profileId, const QString &groupId)
{
    const QList<Tab> members = m_tabManager->getTabsInGroup(profileId, groupId);
    // Its views come back first: they are destroyed below.
    onGroupPopoutWindowClosed(profileId, groupId);
    m_tabManager->removeGroup(profileId, groupId);
    for (const Tab &member : members) {
        // No longer grouped, so no longer only hidden: closeTab closes it for good (a pinned one
        // stays, ungrouped, and shows again).
        m_hiddenGroupTabIds.remove(member.id);
        closeTab(profileId, member.id);
    }
    refreshTabBar();
}

void Tessaravine::onTabGroupsMenuRequested(const QPoint &globalPos)
{
    if (m_currentProfileId.isEmpty())
        return;
    const QString profileId = m_currentProfileId;
    auto *menu = new QMenu(this);
    menu->setStyleSheet(Style::menuStyle(400));
    menu->addAction(tr("Create New Tab Group"), this,
                    [this, profileId] { onCreateTabGroup(profileId); });
    const QList<TabGroup> saved = m_tabManager->getSavedGroupsForProfile(profileId);
    if (!saved.isEmpty())
        menu->addSeparator();
    for (const TabGroup &group : saved) {
        const QString name = group.name.isEmpty() ? tr("Unnamed group") : group.name;
        // "&" in a name is a character, not a shortcut mark. The icon is the group's dot.
        QString label = name;
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString groupId = group.id;
        menu->addAction(groupDot(group.color), label, this,
                        [this, profileId, groupId] { onOpenTabGroup(profileId, groupId); });
    }
    menu->exec(globalPos);
    menu->deleteLater();
}

void Tessaravine::onCreateTabGroup(const QString &profileId)
{
    const QString name =
        QStringLiteral("tab group %1").arg(m_tabManager->nextGroupNumber(profileId));
    const TabGroupColor color =
        TabGroupColor((quint64(QRandomGenerator::global()->generate()) * 9) >> 32);
    const QString groupId = m_tabManager->createGroup(profileId, name, color, true);
    if (groupId.isEmpty())
        return;
    TabGroup group = m_tabManager->getGroup(profileId, groupId);
    EditTabGroupDialog dialog(group, {}, this);
    if (dialog.exec() == EditTabGroupDialog::SaveResult) {
        group.name = dialog.groupName();
        group.color = dialog.groupColor();
        group.savedUrls = dialog.tabUrls();
        m_tabManager->updateGroup(profileId, groupId, group);
        refreshTabBar();
        return;
    }
    m_tabManager->unsaveGroup(profileId, groupId);
    m_tabManager->removeGroup(profileId, groupId);
    refreshTabBar();
}

void Tessaravine::onOpenTabGroup(const QString &profileId, const QString &groupId)
{
    const TabGroup group = m_tabManager->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    // Its members live in their own window.
    if (FloatingGroupWindow *window = m_floatingGroupWindows.value(popoutKey(profileId, groupId))) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (group.savedUrls.isEmpty()) {
        onEditTabGroup(profileId, groupId);
        return;
    }
    const QList<Tab> members = m_tabManager->getTabsInGroup(profileId, groupId);
    QSet<QString> present;
    for (const Tab &member : members) {
        if (m_hiddenGroupTabIds.remove(member.id))
            getBrowserForTab(profileId, member.id);
        present.insert(member.url);
    }
    QString show = members.isEmpty() ? QString() : members.first().id;
    for (const QString &url : group.savedUrls) {
        if (present.contains(url))
            continue;
        // Saved before addresses were checked on entry: a bare path would open as a local file.
        if (QUrl::fromUserInput(url).isLocalFile()) {
            qWarning("[Tessaravine] a saved group address is a local file; not opened");
            continue;
        }
        const QString tabId = createTab(profileId, url);
        if (tabId.isEmpty())
            continue;
        m_tabManager->addTabToGroup(profileId, tabId, groupId);
        if (show.isEmpty())
            show = tabId;
    }
    if (!show.isEmpty())
        switchToTab(profileId, show);
    refreshTabBar();
}

void Tessaravine::onEditTabGroup(const QString &profileId, const QString &groupId)
{
    TabGroup group = m_tabManager->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    EditTabGroupDialog dialog(group, m_tabManager->getTabsInGroup(profileId, groupId), this);
    const int result = dialog.exec();
    if (result == EditTabGroupDialog::DeleteResult) {
        m_tabManager->unsaveGroup(profileId, groupId);
        onCloseGroupRequested(profileId, groupId);
        return;
    }
    if (result != EditTabGroupDialog::SaveResult)
        return;

    group = m_tabManager->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    group.name = dialog.groupName();
    group.color = dialog.groupColor();
    group.savedUrls = dialog.tabUrls();
    m_tabManager->updateGroup(profileId, groupId, group);
    updateGroupWindow(profileId, groupId);

    const QList<GroupTabEntry> rows = dialog.entries();
    QSet<QString> keep;
    for (const GroupTabEntry &row : rows)
        keep.insert(row.url);
    for (const Tab &member : m_tabManager->getTabsInGroup(profileId, groupId)) {
        if (keep.contains(member.url))
            continue;
        takeBackFromPopout(profileId, member.id);
        m_browserManager->removeBrowser(BrowserManager::tabKey(profileId, member.id));
        m_hiddenGroupTabIds.remove(member.id);
        m_tabManager->closeTab(profileId, member.id);
    }
    QSet<QString> present;
    for (const Tab &member : m_tabManager->getTabsInGroup(profileId, groupId))
        present.insert(member.url);

    // Read after the removals: the window closes itself when they took its last tab.
    const QPointer<FloatingGroupWindow> window =
        m_floatingGroupWindows.value(popoutKey(profileId, groupId));
    const QString shownProfile = m_currentProfileId;
    const QString shownApp = m_currentAppId;
    const QString shownTab = m_currentTabId;
    bool handedToWindow = false;
    for (const GroupTabEntry &row : rows) {
        if (present.contains(row.url))
            continue;
        const QString tabId = createTab(profileId, row.url);
        if (tabId.isEmpty())
            continue;
        m_tabManager->addTabToGroup(profileId, tabId, groupId);
        if (row.hasCustomTitle) {
            Tab tab = m_tabManager->getTab(profileId, tabId);
            tab.title = row.title;
            tab.hasCustomTitle = true;
            m_tabManager->updateTab(profileId, tabId, tab);
        }
        BrowserWidget *view =
            m_browserManager->getBrowser(BrowserManager::tabKey(profileId, tabId));
        if (window && view) {
            m_browserStack->removeWidget(view);
            window->addNewTab(m_tabManager->getTab(profileId, tabId), view);
            handedToWindow = true;
        }
    }
    if (handedToWindow)
        returnTo(shownProfile, shownApp, shownTab);
    refreshTabBar();
}

// ---- pop-outs ------------------------------------------------------------------------------

void Tessaravine::updateGroupWindow(const QString &profileId, const QString &groupId)
{
    const QPointer<FloatingGroupWindow> window =
        m_floatingGroupWindows.value(popoutKey(profileId, groupId));
    const TabGroup group = m_tabManager->getGroup(profileId, groupId);
    if (window && !group.isEmpty())
        window->setGroup(group);
}

void Tessaravine::showPopoutInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    // Asked from a menu, the pop-out is shown while the menu is still open; closing it hands
    // the focus back to the main window, which the window manager then raises over the new one.
    const QPointer<QWidget> shown = window;
    QTimer::singleShot(0, this, [shown] {
        if (!shown || !shown->isVisible())
            return;
        shown->raise();
        shown->activateWindow();
    });
}

bool Tessaravine::isPoppedOut(const QString &profileId, const QString &tabId) const
{
    if (m_floatingTabWindows.value(popoutKey(profileId, tabId)))
        return true;
    for (auto it = m_floatingGroupWindows.cbegin(); it != m_floatingGroupWindows.cend(); ++it) {
        if (it.value() && it.value()->profileId() == profileId && it.value()->hasTab(tabId))
            return true;
    }
    return false;
}

bool Tessaravine::raisePopout(const QString &profileId, const QString &tabId)
{
    if (FloatingTabWindow *window = m_floatingTabWindows.value(popoutKey(profileId, tabId))) {
        window->raise();
        window->activateWindow();
        return true;
    }
    for (const QPointer<FloatingGroupWindow> &window : std::as_const(m_floatingGroupWindows)) {
        if (window && window->profileId() == profileId && window->hasTab(tabId)) {
            window->switchToTab(tabId);
            window->raise();
            window->activateWindow();
            return true;
        }
    }
    return false;
}

void Tessaravine::takeBackFromPopout(const QString &profileId, const QString &tabId)
{
    if (m_floatingTabWindows.contains(popoutKey(profileId, tabId))) {
        onTabPopoutWindowClosed(profileId, tabId);
        return;
    }
    const auto windows = m_floatingGroupWindows;
    for (const QPointer<FloatingGroupWindow> &window : windows) {
        if (!window || window->profileId() != profileId || !window->hasTab(tabId))
            continue;
        // The window may close itself now (its last tab), which hands back nothing more.
        if (BrowserWidget *view = window->removeTab(tabId)) {
            if (m_browserStack->indexOf(view) < 0)
                m_browserStack->addWidget(view);
        }
        return;
    }
}

void Tessaravine::closeProfilePopouts(const QString &profileId)
{
    const QString prefix = profileId + QLatin1Char(':');
    for (const QString &key : m_floatingTabWindows.keys()) {
        if (key.startsWith(prefix))
            onTabPopoutWindowClosed(profileId, key.mid(prefix.size()));
    }
    for (const QString &key : m_floatingGroupWindows.keys()) {
        if (key.startsWith(prefix))
            onGroupPopoutWindowClosed(profileId, key.mid(prefix.size()));
    }
}

void Tessaravine::showAfterPopout(const QString &profileId, const QString &skipTabId,
                                  const QString &skipGroupId)
{
    for (const Tab &tab : visibleTabs(profileId)) {
        if (tab.id == skipTabId || (!skipGroupId.isEmpty() && tab.groupId == skipGroupId) ||
            isPoppedOut(profileId, tab.id))
            continue;
        switchToTab(profileId, tab.id);
        return;
    }
    // Nothing of this profile is left to show: its own app or home page rather than whatever
    // the stack holds next, which may belong to another profile.
    const QString appId = m_appManager->getActiveApp(profileId);
    if (!appId.isEmpty() && !m_appManager->getApp(profileId, appId).isEmpty())
        switchToApp(profileId, appId);
    else
        showProfileHomePage(profileId);
}

void Tessaravine::returnTo(const QString &profileId, const QString &appId, const QString &tabId)
{
    if (profileId.isEmpty())
        return;
    if (!tabId.isEmpty() && !m_tabManager->getTab(profileId, tabId).isEmpty())
        switchToTab(profileId, tabId);
    else if (!appId.isEmpty() && !m_appManager->getApp(profileId, appId).isEmpty())
        switchToApp(profileId, appId);
    else
        showProfileHomePage(profileId);
}

void Tessaravine::onTabPopoutRequested(const QString &profileId, const QString &tabId)
{
    const QString key = popoutKey(profileId, tabId);
    if (FloatingTabWindow *window = m_floatingTabWindows.value(key)) {
        window->raise();
        window->activateWindow();
        return;
    }
    // A member of a popped-out group is already in a window of its own.
    if (raisePopout(profileId, tabId))
        return;
    const Tab tab = m_tabManager->getTab(profileId, tabId);
    if (tab.isEmpty())
        return;
    // A tab restored at start and never selected has no view yet: it gets one here, on its
    // stored address, as the members of a group do when the group pops out.
    BrowserWidget *view = getBrowserForTab(profileId, tabId);
    if (!view)
        return;
    m_browserStack->removeWidget(view);
    auto *window = new FloatingTabWindow(profileId, tabId, tab.title, view);
    m_floatingTabWindows.insert(key, window);
    connect(window, &FloatingTabWindow::closed, this, &Tessaravine::onTabPopoutWindowClosed);
    showPopoutInFront(window);
    updateFloatingTabIds();
    showAfterPopout(profileId, tabId, QString());
    refreshTabBar();
}

void Tessaravine::onTabPopoutWindowClosed(const QString &profileId, const QString &tabId)
{
    const QPointer<FloatingTabWindow> window =
        m_floatingTabWindows.take(popoutKey(profileId, tabId));
    if (!window)
        return;
    disconnect(window, nullptr, this, nullptr);
    if (BrowserWidget *view = window->browser()) {
        view->removeEventFilter(window);
        view->setParent(nullptr);
        m_browserStack->addWidget(view);
    }
    window->hide();
    window->deleteLater();
    updateFloatingTabIds();
    refreshTabBar();
}

void Tessaravine::updateFloatingTabIds()
{
    QSet<QString> ids;
    for (auto it = m_floatingTabWindows.cbegin(); it != m_floatingTabWindows.cend(); ++it) {
        if (it.value())
            ids.insert(it.value()->tabId());
    }
    m_tabBar->setFloatingTabIds(ids);
}

void Tessaravine::onGroupPopoutRequested(const QString &profileId, const QString &groupId)
{
    const QString key = popoutKey(profileId, groupId);
    if (FloatingGroupWindow *window = m_floatingGroupWindows.value(key)) {
        window->raise();
        window->activateWindow();
        return;
    }
    const TabGroup group = m_tabManager->getGroup(profileId, groupId);
    const QList<Tab> members = m_tabManager->getTabsInGroup(profileId, groupId);
    if (group.isEmpty() || members.isEmpty())
        return;
    auto *window = new FloatingGroupWindow(profileId, groupId, group, members, m_bookmarkManager,
                                           m_tabManager);
    for (const Tab &member : members) {
        // A member in a tab window of its own comes along into the group's.
        if (m_floatingTabWindows.contains(popoutKey(profileId, member.id)))
            onTabPopoutWindowClosed(profileId, member.id);
        // A hidden member gets its view back and shows in the bars again.
        m_hiddenGroupTabIds.remove(member.id);
        BrowserWidget *view = getBrowserForTab(profileId, member.id);
        if (!view)
            continue;
        m_browserStack->removeWidget(view);
        window->addBrowser(member.id, view);
    }
    window->finalize();
    m_floatingGroupWindows.insert(key, window);
    connect(window, &FloatingGroupWindow::closed, this, &Tessaravine::onGroupPopoutWindowClosed);
    connect(window, &FloatingGroupWindow::addTabRequested, this,
            &Tessaravine::onGroupAddTabRequested);
    connect(window, &FloatingGroupWindow::tabCloseRequested, this,
            [this](const QString &tabProfileId, const QString &tabId) {
                const QString tabKey = BrowserManager::tabKey(tabProfileId, tabId);
                m_browserManager->removeBrowser(tabKey);
                m_lastViewUse.remove(tabKey);
                scheduleMemoryRelease();
                m_hiddenGroupTabIds.insert(tabId);
                refreshTabBar();
            });
    // The vault buttons fill the group window's own page.
    connect(window, &FloatingGroupWindow::lastPassFillRequested, this,
            [this](BrowserWidget *browser, const QPoint &anchor) {
                onLastPassButtonClicked(browser, anchor);
            });
    connect(window, &FloatingGroupWindow::bitwardenFillRequested, this,
            [this](BrowserWidget *browser, const QPoint &anchor) {
                onBitwardenButtonClicked(browser, anchor);
            });
    // The window's own controls do what they do here, for its group and its shown tab.
    connect(window, &FloatingGroupWindow::captureToProjectRequested, this,
            &Tessaravine::onCaptureViewToProjectRequested);
    connect(window, &FloatingGroupWindow::addBookmarkRequested, this,
            &Tessaravine::addBookmarkForView);
    MainTabBar *bar = window->tabBar();
    connect(bar, &MainTabBar::renameGroupRequested, this, &Tessaravine::onRenameGroupRequested);
    connect(bar, &MainTabBar::recolorGroupRequested, this, &Tessaravine::onRecolorGroupRequested);
    connect(bar, &MainTabBar::closeGroupRequested, this, &Tessaravine::onCloseGroupRequested);
    connect(bar, &MainTabBar::editTabGroupRequested, this, &Tessaravine::onEditTabGroup);
    BookmarkBar *marks = window->bookmarkBar();
    connect(marks, &BookmarkBar::openTabGroupRequested, this, &Tessaravine::onOpenTabGroup);
    connect(marks, &BookmarkBar::createTabGroupRequested, this, &Tessaravine::onCreateTabGroup);
    connect(marks, &BookmarkBar::editTabGroupRequested, this, &Tessaravine::onEditTabGroup);
    connect(marks, &BookmarkBar::popoutGroupRequested, this, &Tessaravine::onGroupPopoutRequested);
    window->setPasswordManagerVisibility(isLastPassLoggedIn(), isBitwardenUnlocked());
    showPopoutInFront(window);
    updateFloatingGroupIds();
    showAfterPopout(profileId, QString(), groupId);
    refreshTabBar();
}

void Tessaravine::showVaultButtonsInPopouts(bool lastPass, bool bitwarden)
{
    for (const QPointer<FloatingGroupWindow> &window : qAsConst(m_floatingGroupWindows)) {
        if (window)
            window->setPasswordManagerVisibility(lastPass, bitwarden);
    }
}

void Tessaravine::onGroupPopoutWindowClosed(const QString &profileId, const QString &groupId)
{
    const QPointer<FloatingGroupWindow> window =
        m_floatingGroupWindows.take(popoutKey(profileId, groupId));
    if (!window)
        return;
    disconnect(window, nullptr, this, nullptr);
    const QMap<QString, BrowserWidget *> views = window->browsers();
    for (BrowserWidget *view : views) {
        view->removeEventFilter(window);
        view->setParent(nullptr);
        m_browserStack->addWidget(view);
    }
    window->hide();
    window->deleteLater();
    updateFloatingGroupIds();
    refreshTabBar();
}

void Tessaravine::updateFloatingGroupIds()
{
    QSet<QString> ids;
    for (auto it = m_floatingGroupWindows.cbegin(); it != m_floatingGroupWindows.cend(); ++it) {
        if (it.value())
            ids.insert(it.value()->groupId());
    }
    m_tabBar->setFloatingGroupIds(ids);
}

void Tessaravine::onGroupAddTabRequested(const QString &profileId, const QString &groupId,
                                         const QString &url)
{
    const QPointer<FloatingGroupWindow> window =
        m_floatingGroupWindows.value(popoutKey(profileId, groupId));
    if (!window)
        return;
    const QString shownProfile = m_currentProfileId;
    const QString shownApp = m_currentAppId;
    const QString shownTab = m_currentTabId;
    const QString tabId = createTab(profileId, url);
    if (tabId.isEmpty())
        return;
    m_tabManager->addTabToGroup(profileId, tabId, groupId);
    BrowserWidget *view = m_browserManager->getBrowser(BrowserManager::tabKey(profileId, tabId));
    if (!view || !window)
        return;
    m_browserStack->removeWidget(view);
    window->addNewTab(m_tabManager->getTab(profileId, tabId), view);
    // The window's "+" asks for the start page: saving that would add one more on every reopen.
    if (!url.isEmpty())
        m_tabManager->addUrlToGroupDocument(profileId, groupId, url);
    returnTo(shownProfile, shownApp, shownTab);
    refreshTabBar();
}

void Tessaravine::deletePopouts()
{
    const auto tabWindows = std::exchange(m_floatingTabWindows, {});
    for (const QPointer<FloatingTabWindow> &window : tabWindows) {
        if (!window)
            continue;
        disconnect(window, nullptr, this, nullptr);
        delete window.data();
    }
    const auto groupWindows = std::exchange(m_floatingGroupWindows, {});
    for (const QPointer<FloatingGroupWindow> &window : groupWindows) {
        if (!window)
            continue;
        disconnect(window, nullptr, this, nullptr);
        delete window.data();
    }
}

void Tessaravine::applyPopoutTheme()
{
    for (const QPointer<FloatingTabWindow> &window : std::as_const(m_floatingTabWindows)) {
        if (window)
            window->applyTheme();
    }
    for (const QPointer<FloatingGroupWindow> &window : std::as_const(m_floatingGroupWindows)) {
        if (window)
            window->applyTheme();
    }
}
