#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/Tab.h"

class BrowserManager;
class FloatingGroupWindow;
class FloatingTabWindow;
class QPoint;
class QWidget;
class TabManager;
class WindowContext;

// Tab groups in the window (the chips' and the "⊞" menus' requests, saved groups and the group
// editor) and the pop-out windows of a tab or a whole group. A popped-out view leaves the browser
// stack for its window and comes back when the window closes.
class GroupsPart : public QObject
{
    Q_OBJECT

public:
    GroupsPart(WindowContext &window, QObject *parent);

    // The open pop-out windows by profile id, ":" and tab or group id.
    QMap<QString, QPointer<FloatingTabWindow>> tabWindows() const { return m_tabWindows; }
    QMap<QString, QPointer<FloatingGroupWindow>> groupWindows() const { return m_groupWindows; }

    // The requests of the tab bar's chips, the "⊞" menu and the bookmark bar.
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

    // True when the tab's view is in a pop-out window.
    bool isPoppedOut(const QString &profileId, const QString &tabId) const;
    // Raises the pop-out that holds the tab (a group window switches to it); false when none.
    bool raisePopout(const QString &profileId, const QString &tabId);
    // Before the window destroys a tab's view: the view comes back from its pop-out into the
    // browser stack (a tab window closes; a group window lets the tab go).
    void takeBackFromPopout(const QString &profileId, const QString &tabId);
    void closeProfilePopouts(const QString &profileId);
    // Shows a new pop-out window in front of the main one, with the focus.
    void showPopoutInFront(QWidget *window);
    // The group windows' vault buttons follow the tab bar's.
    void setVaultButtonsVisible(bool lastPass, bool bitwarden);
    void applyTheme();
    // Quit: the pop-outs go without their closed signals being handled.
    void deletePopouts();

private:
    TabManager *tabs() const;
    BrowserManager *browsers() const;
    void onTabPopoutWindowClosed(const QString &profileId, const QString &tabId);
    void onGroupPopoutWindowClosed(const QString &profileId, const QString &groupId);
    void onGroupAddTabRequested(const QString &profileId, const QString &groupId,
                                const QString &url);
    void updateFloatingTabIds();
    void updateFloatingGroupIds();
    // A group window shows the group's stored name and colour again.
    void updateGroupWindow(const QString &profileId, const QString &groupId);
    // After a view left for a pop-out: the first tab of the profile not popped out and not in
    // `skipGroupId`, else its active app, else its home page.
    void showAfterPopout(const QString &profileId, const QString &skipTabId,
                         const QString &skipGroupId);
    // Back to what was on screen before a tab was made only to be handed to a group window.
    void returnTo(const QString &profileId, const QString &appId, const QString &tabId);

    WindowContext &m_window;
    QMap<QString, QPointer<FloatingTabWindow>> m_tabWindows;
    QMap<QString, QPointer<FloatingGroupWindow>> m_groupWindows;
};
