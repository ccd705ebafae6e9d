// Tab groups in the window (the chips' and the "⊞" menus' requests, saved groups and the group
// editor) and the pop-out windows of a tab or a whole group.
#include "window/parts/GroupsPart.h"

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
#include "vault/PasswordManagerService.h"
#include "window/WindowContext.h"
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

GroupsPart::GroupsPart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    MainTabBar *tabBar = m_window.chrome().tabBar;
    connect(tabBar, &MainTabBar::renameGroupRequested, this, &GroupsPart::onRenameGroupRequested);
    connect(tabBar, &MainTabBar::recolorGroupRequested, this, &GroupsPart::onRecolorGroupRequested);
    connect(tabBar, &MainTabBar::toggleGroupCollapseRequested, this,
            &GroupsPart::onToggleGroupCollapseRequested);
    connect(tabBar, &MainTabBar::closeGroupRequested, this, &GroupsPart::onCloseGroupRequested);
    connect(tabBar, &MainTabBar::editTabGroupRequested, this, &GroupsPart::onEditTabGroup);
    connect(tabBar, &MainTabBar::tabGroupsMenuRequested, this,
            &GroupsPart::onTabGroupsMenuRequested);
    connect(tabBar, &MainTabBar::tabPopoutRequested, this, &GroupsPart::onTabPopoutRequested);
    connect(tabBar, &MainTabBar::popoutGroupRequested, this, &GroupsPart::onGroupPopoutRequested);

    BookmarkBar *bookmarkBar = m_window.chrome().bookmarkBar;
    connect(bookmarkBar, &BookmarkBar::openTabGroupRequested, this, &GroupsPart::onOpenTabGroup);
    connect(bookmarkBar, &BookmarkBar::createTabGroupRequested, this,
            &GroupsPart::onCreateTabGroup);
    // Never emitted by the bar; connected so that they work the day it does.
    connect(bookmarkBar, &BookmarkBar::editTabGroupRequested, this, &GroupsPart::onEditTabGroup);
    connect(bookmarkBar, &BookmarkBar::popoutGroupRequested, this,
            &GroupsPart::onGroupPopoutRequested);
}

TabManager *GroupsPart::tabs() const
{
    return m_window.stores().tabs;
}

BrowserManager *GroupsPart::browsers() const
{
    return m_window.stores().browsers;
}

// ---- groups --------------------------------------------------------------------------------

void GroupsPart::onRenameGroupRequested(const QString &profileId, const QString &groupId,
                                        const QString &name)
{
    TabGroup group = tabs()->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    group.name = name;
    tabs()->updateGroup(profileId, groupId, group);
    updateGroupWindow(profileId, groupId);
    m_window.refreshTabBar();
}

void GroupsPart::onRecolorGroupRequested(const QString &profileId, const QString &groupId,
                                         TabGroupColor color)
{
    TabGroup group = tabs()->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    group.color = color;
    tabs()->updateGroup(profileId, groupId, group);
    updateGroupWindow(profileId, groupId);
    m_window.refreshTabBar();
}

void GroupsPart::onToggleGroupCollapseRequested(const QString &profileId, const QString &groupId)
{
    if (!m_window.currentTabId().isEmpty() || m_window.currentAppId().isEmpty()) {
        tabs()->toggleGroupCollapsed(profileId, groupId);
        m_window.refreshTabBar();
        return;
    }
    // An app is on screen: the press brings the tabs back instead of folding a group away.
    const QString active = tabs()->getActiveTab(profileId);
    if (!active.isEmpty() && !tabs()->getTab(profileId, active).isEmpty()) {
        m_window.switchToTab(profileId, active);
        return;
    }
    const QList<Tab> members = tabs()->getTabsInGroup(profileId, groupId);
    if (!members.isEmpty())
        m_window.switchToTab(profileId, members.first().id);
}

void GroupsPart::onCloseGroupRequested(const QString &profileId, const QString &groupId)
{
    const QList<Tab> members = tabs()->getTabsInGroup(profileId, groupId);
    // Its views come back first: they are destroyed below.
    onGroupPopoutWindowClosed(profileId, groupId);
    tabs()->removeGroup(profileId, groupId);
    for (const Tab &member : members) {
        // No longer grouped, so no longer only hidden: closeTab closes it for good (a pinned one
        // stays, ungrouped, and shows again).
        m_window.setGroupTabHidden(member.id, false);
        m_window.closeTab(profileId, member.id);
    }
    m_window.refreshTabBar();
}

void GroupsPart::onTabGroupsMenuRequested(const QPoint &globalPos)
{
    if (m_window.currentProfileId().isEmpty())
        return;
    const QString profileId = m_window.currentProfileId();
    auto *menu = new QMenu(m_window.chrome().window);
    menu->setStyleSheet(Style::menuStyle(400));
    menu->addAction(tr("Create New Tab Group"), this,
                    [this, profileId] { onCreateTabGroup(profileId); });
    const QList<TabGroup> saved = tabs()->getSavedGroupsForProfile(profileId);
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

void GroupsPart::onCreateTabGroup(const QString &profileId)
{
    const QString name = QStringLiteral("tab group %1").arg(tabs()->nextGroupNumber(profileId));
    const TabGroupColor color =
        TabGroupColor((quint64(QRandomGenerator::global()->generate()) * 9) >> 32);
    const QString groupId = tabs()->createGroup(profileId, name, color, true);
    if (groupId.isEmpty())
        return;
    TabGroup group = tabs()->getGroup(profileId, groupId);
    EditTabGroupDialog dialog(group, {}, m_window.chrome().window);
    if (dialog.exec() == EditTabGroupDialog::SaveResult) {
        group.name = dialog.groupName();
        group.color = dialog.groupColor();
        group.savedUrls = dialog.tabUrls();
        tabs()->updateGroup(profileId, groupId, group);
        m_window.refreshTabBar();
        return;
    }
    tabs()->unsaveGroup(profileId, groupId);
    tabs()->removeGroup(profileId, groupId);
    m_window.refreshTabBar();
}

void GroupsPart::onOpenTabGroup(const QString &profileId, const QString &groupId)
{
    const TabGroup group = tabs()->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    // Its members live in their own window.
    if (FloatingGroupWindow *window = m_groupWindows.value(popoutKey(profileId, groupId))) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (group.savedUrls.isEmpty()) {
        onEditTabGroup(profileId, groupId);
        return;
    }
    const QList<Tab> members = tabs()->getTabsInGroup(profileId, groupId);
    QSet<QString> present;
    for (const Tab &member : members) {
        if (m_window.setGroupTabHidden(member.id, false))
            m_window.getBrowserForTab(profileId, member.id);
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
        const QString tabId = m_window.createTab(profileId, url);
        if (tabId.isEmpty())
            continue;
        tabs()->addTabToGroup(profileId, tabId, groupId);
        if (show.isEmpty())
            show = tabId;
    }
    if (!show.isEmpty())
        m_window.switchToTab(profileId, show);
    m_window.refreshTabBar();
}

void GroupsPart::onEditTabGroup(const QString &profileId, const QString &groupId)
{
    TabGroup group = tabs()->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    EditTabGroupDialog dialog(group, tabs()->getTabsInGroup(profileId, groupId),
                              m_window.chrome().window);
    const int result = dialog.exec();
    if (result == EditTabGroupDialog::DeleteResult) {
        tabs()->unsaveGroup(profileId, groupId);
        onCloseGroupRequested(profileId, groupId);
        return;
    }
    if (result != EditTabGroupDialog::SaveResult)
        return;

    group = tabs()->getGroup(profileId, groupId);
    if (group.isEmpty())
        return;
    group.name = dialog.groupName();
    group.color = dialog.groupColor();
    group.savedUrls = dialog.tabUrls();
    tabs()->updateGroup(profileId, groupId, group);
    updateGroupWindow(profileId, groupId);

    const QList<GroupTabEntry> rows = dialog.entries();
    QSet<QString> keep;
    for (const GroupTabEntry &row : rows)
        keep.insert(row.url);
    for (const Tab &member : tabs()->getTabsInGroup(profileId, groupId)) {
        if (keep.contains(member.url))
            continue;
        takeBackFromPopout(profileId, member.id);
        browsers()->removeBrowser(BrowserManager::tabKey(profileId, member.id));
        m_window.setGroupTabHidden(member.id, false);
        tabs()->closeTab(profileId, member.id);
    }
    QSet<QString> present;
    for (const Tab &member : tabs()->getTabsInGroup(profileId, groupId))
        present.insert(member.url);

    // Read after the removals: the window closes itself when they took its last tab.
    const QPointer<FloatingGroupWindow> window =
        m_groupWindows.value(popoutKey(profileId, groupId));
    const QString shownProfile = m_window.currentProfileId();
    const QString shownApp = m_window.currentAppId();
    const QString shownTab = m_window.currentTabId();
    bool handedToWindow = false;
    for (const GroupTabEntry &row : rows) {
        if (present.contains(row.url))
            continue;
        const QString tabId = m_window.createTab(profileId, row.url);
        if (tabId.isEmpty())
            continue;
        tabs()->addTabToGroup(profileId, tabId, groupId);
        if (row.hasCustomTitle) {
            Tab tab = tabs()->getTab(profileId, tabId);
            tab.title = row.title;
            tab.hasCustomTitle = true;
            tabs()->updateTab(profileId, tabId, tab);
        }
        BrowserWidget *view = browsers()->getBrowser(BrowserManager::tabKey(profileId, tabId));
        if (window && view) {
            m_window.chrome().browserStack->removeWidget(view);
            window->addNewTab(tabs()->getTab(profileId, tabId), view);
            handedToWindow = true;
        }
    }
    if (handedToWindow)
        returnTo(shownProfile, shownApp, shownTab);
    m_window.refreshTabBar();
}

// ---- pop-outs ------------------------------------------------------------------------------

void GroupsPart::updateGroupWindow(const QString &profileId, const QString &groupId)
{
    const QPointer<FloatingGroupWindow> window =
        m_groupWindows.value(popoutKey(profileId, groupId));
    const TabGroup group = tabs()->getGroup(profileId, groupId);
    if (window && !group.isEmpty())
        window->setGroup(group);
}

void GroupsPart::showPopoutInFront(QWidget *window)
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

bool GroupsPart::isPoppedOut(const QString &profileId, const QString &tabId) const
{
    if (m_tabWindows.value(popoutKey(profileId, tabId)))
        return true;
    for (auto it = m_groupWindows.cbegin(); it != m_groupWindows.cend(); ++it) {
        if (it.value() && it.value()->profileId() == profileId && it.value()->hasTab(tabId))
            return true;
    }
    return false;
}

bool GroupsPart::raisePopout(const QString &profileId, const QString &tabId)
{
    if (FloatingTabWindow *window = m_tabWindows.value(popoutKey(profileId, tabId))) {
        window->raise();
        window->activateWindow();
        return true;
    }
    for (const QPointer<FloatingGroupWindow> &window : std::as_const(m_groupWindows)) {
        if (window && window->profileId() == profileId && window->hasTab(tabId)) {
            window->switchToTab(tabId);
            window->raise();
            window->activateWindow();
            return true;
        }
    }
    return false;
}

void GroupsPart::takeBackFromPopout(const QString &profileId, const QString &tabId)
{
    if (m_tabWindows.contains(popoutKey(profileId, tabId))) {
        onTabPopoutWindowClosed(profileId, tabId);
        return;
    }
    const auto windows = m_groupWindows;
    for (const QPointer<FloatingGroupWindow> &window : windows) {
        if (!window || window->profileId() != profileId || !window->hasTab(tabId))
            continue;
        // The window may close itself now (its last tab), which hands back nothing more.
        if (BrowserWidget *view = window->removeTab(tabId)) {
            if (m_window.chrome().browserStack->indexOf(view) < 0)
                m_window.chrome().browserStack->addWidget(view);
        }
        return;
    }
}

void GroupsPart::closeProfilePopouts(const QString &profileId)
{
    const QString prefix = profileId + QLatin1Char(':');
    for (const QString &key : m_tabWindows.keys()) {
        if (key.startsWith(prefix))
            onTabPopoutWindowClosed(profileId, key.mid(prefix.size()));
    }
    for (const QString &key : m_groupWindows.keys()) {
        if (key.startsWith(prefix))
            onGroupPopoutWindowClosed(profileId, key.mid(prefix.size()));
    }
}

void GroupsPart::showAfterPopout(const QString &profileId, const QString &skipTabId,
                                 const QString &skipGroupId)
{
    for (const Tab &tab : m_window.visibleTabs(profileId)) {
        if (tab.id == skipTabId || (!skipGroupId.isEmpty() && tab.groupId == skipGroupId) ||
            isPoppedOut(profileId, tab.id))
            continue;
        m_window.switchToTab(profileId, tab.id);
        return;
    }
    // Nothing of this profile is left to show: its own app or home page rather than whatever
    // the stack holds next, which may belong to another profile.
    const QString appId = m_window.stores().apps->getActiveApp(profileId);
    if (!appId.isEmpty() && !m_window.stores().apps->getApp(profileId, appId).isEmpty())
        m_window.switchToApp(profileId, appId);
    else
        m_window.showProfileHomePage(profileId);
}

void GroupsPart::returnTo(const QString &profileId, const QString &appId, const QString &tabId)
{
    if (profileId.isEmpty())
        return;
    if (!tabId.isEmpty() && !tabs()->getTab(profileId, tabId).isEmpty())
        m_window.switchToTab(profileId, tabId);
    else if (!appId.isEmpty() && !m_window.stores().apps->getApp(profileId, appId).isEmpty())
        m_window.switchToApp(profileId, appId);
    else
        m_window.showProfileHomePage(profileId);
}

void GroupsPart::onTabPopoutRequested(const QString &profileId, const QString &tabId)
{
    const QString key = popoutKey(profileId, tabId);
    if (FloatingTabWindow *window = m_tabWindows.value(key)) {
        window->raise();
        window->activateWindow();
        return;
    }
    // A member of a popped-out group is already in a window of its own.
    if (raisePopout(profileId, tabId))
        return;
    const Tab tab = tabs()->getTab(profileId, tabId);
    if (tab.isEmpty())
        return;
    // A tab restored at start and never selected has no view yet: it gets one here, on its
    // stored address, as the members of a group do when the group pops out.
    BrowserWidget *view = m_window.getBrowserForTab(profileId, tabId);
    if (!view)
        return;
    m_window.chrome().browserStack->removeWidget(view);
    auto *window = new FloatingTabWindow(profileId, tabId, tab.title, view);
    m_tabWindows.insert(key, window);
    connect(window, &FloatingTabWindow::closed, this, &GroupsPart::onTabPopoutWindowClosed);
    showPopoutInFront(window);
    updateFloatingTabIds();
    showAfterPopout(profileId, tabId, QString());
    m_window.refreshTabBar();
}

void GroupsPart::onTabPopoutWindowClosed(const QString &profileId, const QString &tabId)
{
    const QPointer<FloatingTabWindow> window = m_tabWindows.take(popoutKey(profileId, tabId));
    if (!window)
        return;
    disconnect(window, nullptr, this, nullptr);
    if (BrowserWidget *view = window->browser()) {
        view->removeEventFilter(window);
        view->setParent(nullptr);
        m_window.chrome().browserStack->addWidget(view);
    }
    window->hide();
    window->deleteLater();
    updateFloatingTabIds();
    m_window.refreshTabBar();
}

void GroupsPart::updateFloatingTabIds()
{
    QSet<QString> ids;
    for (auto it = m_tabWindows.cbegin(); it != m_tabWindows.cend(); ++it) {
        if (it.value())
            ids.insert(it.value()->tabId());
    }
    m_window.chrome().tabBar->setFloatingTabIds(ids);
}

void GroupsPart::onGroupPopoutRequested(const QString &profileId, const QString &groupId)
{
    const QString key = popoutKey(profileId, groupId);
    if (FloatingGroupWindow *window = m_groupWindows.value(key)) {
        window->raise();
        window->activateWindow();
        return;
    }
    const TabGroup group = tabs()->getGroup(profileId, groupId);
    const QList<Tab> members = tabs()->getTabsInGroup(profileId, groupId);
    if (group.isEmpty() || members.isEmpty())
        return;
    auto *window = new FloatingGroupWindow(profileId, groupId, group, members,
                                           m_window.stores().bookmarks, tabs());
    for (const Tab &member : members) {
        // A member in a tab window of its own comes along into the group's.
        if (m_tabWindows.contains(popoutKey(profileId, member.id)))
            onTabPopoutWindowClosed(profileId, member.id);
        // A hidden member gets its view back and shows in the bars again.
        m_window.setGroupTabHidden(member.id, false);
        BrowserWidget *view = m_window.getBrowserForTab(profileId, member.id);
        if (!view)
            continue;
        m_window.chrome().browserStack->removeWidget(view);
        window->addBrowser(member.id, view);
    }
    window->finalize();
    m_groupWindows.insert(key, window);
    connect(window, &FloatingGroupWindow::closed, this, &GroupsPart::onGroupPopoutWindowClosed);
    connect(window, &FloatingGroupWindow::addTabRequested, this,
            &GroupsPart::onGroupAddTabRequested);
    connect(window, &FloatingGroupWindow::tabCloseRequested, this,
            [this](const QString &tabProfileId, const QString &tabId) {
                m_window.removeTabView(tabProfileId, tabId);
                m_window.setGroupTabHidden(tabId, true);
                m_window.refreshTabBar();
            });
    // The vault buttons fill the group window's own page.
    connect(window, &FloatingGroupWindow::lastPassFillRequested, this,
            [this](BrowserWidget *browser, const QPoint &anchor) {
                m_window.onLastPassButtonClicked(browser, anchor);
            });
    connect(window, &FloatingGroupWindow::bitwardenFillRequested, this,
            [this](BrowserWidget *browser, const QPoint &anchor) {
                m_window.onBitwardenButtonClicked(browser, anchor);
            });
    // The window's own controls do what they do here, for its group and its shown tab.
    connect(window, &FloatingGroupWindow::captureToProjectRequested, this,
            [this](BrowserWidget *view, const QPoint &globalPos) {
                m_window.onCaptureViewToProjectRequested(view, globalPos);
            });
    connect(window, &FloatingGroupWindow::addBookmarkRequested, this,
            [this](BrowserWidget *view) { m_window.addBookmarkForView(view); });
    MainTabBar *bar = window->tabBar();
    connect(bar, &MainTabBar::renameGroupRequested, this, &GroupsPart::onRenameGroupRequested);
    connect(bar, &MainTabBar::recolorGroupRequested, this, &GroupsPart::onRecolorGroupRequested);
    connect(bar, &MainTabBar::closeGroupRequested, this, &GroupsPart::onCloseGroupRequested);
    connect(bar, &MainTabBar::editTabGroupRequested, this, &GroupsPart::onEditTabGroup);
    BookmarkBar *marks = window->bookmarkBar();
    connect(marks, &BookmarkBar::openTabGroupRequested, this, &GroupsPart::onOpenTabGroup);
    connect(marks, &BookmarkBar::createTabGroupRequested, this, &GroupsPart::onCreateTabGroup);
    connect(marks, &BookmarkBar::editTabGroupRequested, this, &GroupsPart::onEditTabGroup);
    connect(marks, &BookmarkBar::popoutGroupRequested, this, &GroupsPart::onGroupPopoutRequested);
    window->setPasswordManagerVisibility(m_window.isLastPassLoggedIn(),
                                         m_window.isBitwardenUnlocked());
    showPopoutInFront(window);
    updateFloatingGroupIds();
    showAfterPopout(profileId, QString(), groupId);
    m_window.refreshTabBar();
}

void GroupsPart::onGroupPopoutWindowClosed(const QString &profileId, const QString &groupId)
{
    const QPointer<FloatingGroupWindow> window = m_groupWindows.take(popoutKey(profileId, groupId));
    if (!window)
        return;
    disconnect(window, nullptr, this, nullptr);
    const QMap<QString, BrowserWidget *> views = window->browsers();
    for (BrowserWidget *view : views) {
        view->removeEventFilter(window);
        view->setParent(nullptr);
        m_window.chrome().browserStack->addWidget(view);
    }
    window->hide();
    window->deleteLater();
    updateFloatingGroupIds();
    m_window.refreshTabBar();
}

void GroupsPart::updateFloatingGroupIds()
{
    QSet<QString> ids;
    for (auto it = m_groupWindows.cbegin(); it != m_groupWindows.cend(); ++it) {
        if (it.value())
            ids.insert(it.value()->groupId());
    }
    m_window.chrome().tabBar->setFloatingGroupIds(ids);
}

void GroupsPart::onGroupAddTabRequested(const QString &profileId, const QString &groupId,
                                        const QString &url)
{
    const QPointer<FloatingGroupWindow> window =
        m_groupWindows.value(popoutKey(profileId, groupId));
    if (!window)
        return;
    const QString shownProfile = m_window.currentProfileId();
    const QString shownApp = m_window.currentAppId();
    const QString shownTab = m_window.currentTabId();
    const QString tabId = m_window.createTab(profileId, url);
    if (tabId.isEmpty())
        return;
    tabs()->addTabToGroup(profileId, tabId, groupId);
    BrowserWidget *view = browsers()->getBrowser(BrowserManager::tabKey(profileId, tabId));
    if (!view || !window)
        return;
    m_window.chrome().browserStack->removeWidget(view);
    window->addNewTab(tabs()->getTab(profileId, tabId), view);
    // The window's "+" asks for the start page: saving that would add one more on every reopen.
    if (!url.isEmpty())
        tabs()->addUrlToGroupDocument(profileId, groupId, url);
    returnTo(shownProfile, shownApp, shownTab);
    m_window.refreshTabBar();
}

void GroupsPart::deletePopouts()
{
    const auto tabWindows = std::exchange(m_tabWindows, {});
    for (const QPointer<FloatingTabWindow> &window : tabWindows) {
        if (!window)
            continue;
        disconnect(window, nullptr, this, nullptr);
        delete window.data();
    }
    const auto groupWindows = std::exchange(m_groupWindows, {});
    for (const QPointer<FloatingGroupWindow> &window : groupWindows) {
        if (!window)
            continue;
        disconnect(window, nullptr, this, nullptr);
        delete window.data();
    }
}

void GroupsPart::setVaultButtonsVisible(bool lastPass, bool bitwarden)
{
    for (const QPointer<FloatingGroupWindow> &window : std::as_const(m_groupWindows)) {
        if (window)
            window->setPasswordManagerVisibility(lastPass, bitwarden);
    }
}

void GroupsPart::applyTheme()
{
    for (const QPointer<FloatingTabWindow> &window : std::as_const(m_tabWindows)) {
        if (window)
            window->applyTheme();
    }
    for (const QPointer<FloatingGroupWindow> &window : std::as_const(m_groupWindows)) {
        if (window)
            window->applyTheme();
    }
}
