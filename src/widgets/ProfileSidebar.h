#pragma once

#include <QColor>
#include <QHash>
#include <QPair>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "core/AppInfo.h"
#include "core/Profile.h"
#include "style/Style.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QParallelAnimationGroup;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QTimer;
class QVBoxLayout;
class ProfileManager;

// The column at the left edge of the main window: the wordmark with the mode toggle, the paged
// list of profile rows (the companion bridge's entry first when enabled), the page bars and the
// add-profile button.
//
// The sidebar shows what it is given and reports what the user does through its signals; it keeps
// no files. The one store change it makes itself is the profile order after a drag, through
// ProfileManager::reorderProfiles.
//
// All mouse input on its children arrives in one event filter that dispatches by object name and
// the dynamic properties "profileId" and "appId" (list items carry the profile id under
// Qt::UserRole), so those names are part of the interface:
//   "logoLabel", "pageUpArrow", "pageDownArrow", "miniAvatar", "profileWidget", "appTab",
//   "launchArrow", "expandBtn", "expandArrow", "appsContainer", "appRow", "addAppSlat".
//
// Rows are rebuilt as a whole on every change of the state they show; the old row widgets are
// deleted through the event loop, so a handler whose click causes a rebuild never loses its
// widget under its feet.
class ProfileSidebar : public QWidget
{
    Q_OBJECT

public:
    // The pseudo-profile id of the companion bridge's entry. It is never a stored profile.
    static const QString TwProfileId;

    // Decoded "data:" images larger than this fall back to the initial (they may come from
    // web pages).
    static constexpr int MaxDataImageBytes = 4 * 1024 * 1024;

    explicit ProfileSidebar(ProfileManager *profileManager, QWidget *parent = nullptr);
    ~ProfileSidebar() override;

    // Width modes. A value outside Compact..Wide shows the Normal look at 180 px.
    void setSidebarMode(Style::SidebarMode mode);
    Style::SidebarMode sidebarMode() const { return m_currentMode; }
    Style::SidebarMode preferredMode() const { return m_preferredMode; }
    void toggleCompact();
    void cycleSidebarMode();
    void collapseSidebar();
    void expandSidebar();
    // The mode to return to from Compact; Compact itself is ignored.
    void setPreferredSize(Style::SidebarMode mode);
    void applyTheme();

    // Rendering and paging.
    void updateProfiles(const QMap<QString, QList<AppInfo>> &apps,
                        const QMap<QString, QString> &currentAppIds);
    void renderProfiles();
    int effectiveMaxVisibleProfiles() const;
    int pageStart() const { return m_pageStart; }
    void pageUp();
    void pageDown();
    void jumpToProfile(const QString &profileId);
    void ensureProfileVisible(const QString &profileId);
    QPixmap renderMiniAvatar(const Profile &profile, int size) const;

    // Expansion of a profile's app list; at most one profile is expanded.
    void toggleAppsExpansion(const QString &profileId);
    void collapseProfile(const QString &profileId);
    bool isExpanded(const QString &profileId) const
    {
        return m_expandedProfiles.contains(profileId);
    }

    // Selection and the account colour frame.
    void setSelectedProfile(const QString &profileId);
    void selectProfileById(const QString &profileId);
    // Emits profileFrameGeometryChanged for the selected profile.
    void emitColorFrameUpdate();
    QString currentProfileId() const { return m_selectedProfile; }

    // The companion bridge's entry.
    void setTwVisible(bool visible);
    bool isTwVisible() const { return m_twVisible; }
    // A disconnection is shown only when no connection report follows within one second.
    void setTwConnectionStatus(bool connected);
    void updateTwConnectionDot();
    void setTwBadgeVisible(bool visible);
    QWidget *tidewranglerItemWidget() const;

    // Apps shown since start, most recent first; nothing stores this.
    void markAppOpened(const QString &profileId, const QString &appId);
    void unmarkAppOpened(const QString &profileId, const QString &appId);
    QStringList openedAppsForProfile(const QString &profileId) const;

    // The "appTab" of the profile's row when appId is its primary app; null otherwise.
    QWidget *getAppIndicatorWidget(const QString &profileId, const QString &appId) const;
    // Where the app's tab or row is shown, in global coordinates; null when it is not shown.
    QRect appGlobalRect(const QString &profileId, const QString &appId) const;
    // Shows a tooltip at the app's tab or row (at the pointer when it is not shown) for msecs.
    // Called right after an app menu closed, it waits until the window has the focus back
    // (at most half a second), because that focus change closes any tip shown before it.
    void showAppToolTip(const QString &profileId, const QString &appId, const QString &text,
                        int msecs);
    QScrollArea *firstExpandedAppListWidget() const;
    bool isAppSwitchAnimating() const { return m_appSwitchAnimating; }
    bool isPageAnimating() const { return m_pageAnimating; }
    bool isDragging() const { return m_dragging; }

    // Drag reordering (started by a 400 ms hold on a profile row).
    int computeDropIndex(int y) const;

    // Avatar and icon painters shared by the rows and the page bars. Avatars and icons given as
    // "data:" URLs are decoded with a size cap; anything that does not decode gives the initial
    // (avatars) or the globe icon (app icons).
    static QPixmap renderProfileAvatar(const Profile &profile, int size, int ring);
    static QPixmap loadAppIcon(const QString &icon, int size);
    static QString launchArrowStyle(const QString &hoverColor);
    // Height of the profile row for n apps in a full (Normal or Wide) mode.
    static int itemHeight(Style::SidebarMode mode, int appCount, bool expanded);
    // Height of an app list's content for n apps and the given row height.
    static int appListContentHeight(int appCount, int rowHeight);

public Q_SLOTS:
    void onProfileContextMenu(const QPoint &pos);
    void showAppContextMenu(const QString &profileId, const QString &appId, bool isDefault,
                            QWidget *widget, const QPoint &position);

Q_SIGNALS:
    void profileSelected(const QString &profileId);
    void addProfileRequested();
    void editProfileRequested(const QString &profileId);
    void deleteProfileRequested(const QString &profileId);
    // Emitted once per click on an app; after the app-switch animation when one runs.
    void appClicked(const QString &profileId, const QString &appId);
    void appPopoutToTab(const QString &profileId, const QString &appId);
    void addAppRequested(const QString &profileId);
    void reloadAppRequested(const QString &profileId, const QString &appId);
    void renameAppRequested(const QString &profileId, const QString &appId, const QString &newName);
    void editAppUrlRequested(const QString &profileId, const QString &appId, const QString &newUrl);
    void pinAppRequested(const QString &profileId, const QString &appId);
    void unpinAppRequested(const QString &profileId, const QString &appId);
    void removeAppRequested(const QString &profileId, const QString &appId);
    void closeAppRequested(const QString &profileId, const QString &appId);
    void openAppAsTab(const QString &profileId, const QString &appId);
    void addCurrentPageAsApp(const QString &profileId, const QString &appId);
    // profileTop -1 (height 0, invalid colour) means: no frame.
    void profileFrameGeometryChanged(int profileTop, int profileHeight, const QColor &colour);
    void sidebarWidthChanged(int width);
    void twVisibilityChanged(bool visible);
    void logoClicked();
    void sidebarModeChanged(Style::SidebarMode mode);
    void profilesVisibilityChanged(bool hasProfiles);
    void profileHovered(const QString &profileId, const QPoint &globalPos);
    // Declared for the main window's wiring; the sidebar itself never emits these.
    void tidewranglerClicked();
    void twSettingsRequested();
    void hamburgerMenuRequested(const QPoint &globalPos);
    void appLaunchToChrome(const QString &profileId, const QString &appId, const QString &url);
    void profileHoverLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    using MenuCallback = std::function<void(const QString &profileId, const QString &appId,
                                            bool isDefault, QWidget *widget, const QPoint &pos)>;

    static QPixmap paintProfileAvatar(const Profile &profile, int size, int ring, bool bridge);
    static QPixmap paintMiniAvatar(const Profile &profile, int size);
    static QPixmap paintAppIcon(const QString &icon, int size);
    // A label for a profile or app name: names come from synced data and page titles, so they
    // are shown as written and never parsed as markup (whose image tags read local files).
    static QLabel *nameLabel(const QString &text, QWidget *parent);

    void setupUI();
    void updateToggleIcon();
    void placeToggleButton();
    void applyLogoStyle();
    void applySelectedRowStyle(const QString &profileId, bool selected);
    QListWidgetItem *itemForProfile(const QString &profileId) const;
    QWidget *rowWidgetForProfile(const QString &profileId) const;
    int listedProfileRow(const QString &profileId) const;
    void rerenderKeepingSelection();
    void finishTransitionNow();

    bool handleViewportEvent(QEvent *event);
    bool handleWidgetPress(QWidget *widget, const QPoint &pos);

    void animatePageTransition(int fromStart, int toStart);
    void rebuildPageUpWidget(const QList<Profile> &profiles);
    void rebuildPageDownWidget(const QList<Profile> &profiles);
    void rebuildPageBar(QWidget *bar, bool up, const QList<Profile> &profiles);

    void startProfileDrag();
    void updateDragPosition(const QPoint &globalPos);
    void finishDrag();
    void cancelDrag();

    QWidget *buildProfileItem(const Profile &profile, const QList<AppInfo> &apps,
                              const QString &currentAppId, bool expanded, int &height);
    // Everything a profile row shows or carries in its connections, in one text: a row whose
    // text is unchanged at the next rebuild is moved to the new list instead of built again.
    // It is the row's shape key (shapeKey) with the current app and the open apps.
    QString rowKey(const QString &shape, const QString &profileId,
                   const QString &currentAppId) const;
    // The same without the current app and the open apps: a row whose shape is unchanged (the
    // commonest change, an app switch) is updated in place by updateAppsInPlace().
    QString shapeKey(const Profile &profile, const QList<AppInfo> &apps, bool expanded) const;
    // The key part of a picture's text (a data address of some kilobytes): the text itself when
    // short, else its hash and length, remembered from the last rebuild while the same text
    // is still held (the held copy keeps its buffer, so an address seen again is the same
    // text), instead of hashing every picture of every row again.
    QString pictureKey(const QString &text) const;
    // The app tab and the app list of a built row made to show `currentAppId` and the open apps:
    // the list's rows are reused and reordered, one made for the app that left the tab and the
    // one of the app now in it dropped. False when the row has no app tab (nothing to update).
    bool updateAppsInPlace(QWidget *row, const QString &profileId, const QList<AppInfo> &apps,
                           const QString &currentAppId);
    // The app list's order: most recently opened first, then the rest in stored order; never
    // the app in the tab.
    static QList<const AppInfo *>
    listedApps(const QList<AppInfo> &apps, const QString &currentAppId, const QStringList &openIds);
    // The app tab's and rows' context menu.
    MenuCallback appMenu();
    QWidget *buildAppRow(QWidget *inner, const QString &profileId, const AppInfo &app, bool open,
                         int rowHeight, int iconSize, const MenuCallback &menuCallback);
    // An app row's or the tab's open look: its name's colour and its icon dimmed when closed.
    static void setAppOpenLook(QLabel *icon, QLabel *name, bool open);
    void installRowKeeper();
    QWidget *buildCompactItem(const Profile &profile, int &height);
    QLabel *createRelayDot(QLabel *avatarLabel, int avatarSize, bool connected,
                           const QString &tooltip);
    QScrollArea *buildAppList(QWidget *parent, const QString &profileId, const QList<AppInfo> &apps,
                              const QString &currentAppId, bool expanded,
                              const QStringList &openIds, int rowHeight, int iconSize, int fontSize,
                              int maxHeight, const MenuCallback &menuCallback);
    void animateAppSwitch(const QString &profileId, const QString &previousAppId,
                          const QString &newAppId);
    QWidget *makeAppGhost(const AppInfo &app, const QSize &size, const QPoint &pos);

    ProfileManager *m_profileManager = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QSpacerItem *m_topSpacer = nullptr;
    QSpacerItem *m_bottomSpacer = nullptr;
    QWidget *m_logoContainer = nullptr;
    QListWidget *m_profileList = nullptr;
    QPushButton *m_addProfileBtn = nullptr;
    QLabel *m_logoLabel = nullptr;
    QLabel *m_betaLabel = nullptr;
    QPushButton *m_modeToggleBtn = nullptr;
    Style::SidebarMode m_currentMode = Style::Normal;
    Style::SidebarMode m_preferredMode = Style::Normal;

    QMap<QString, QList<AppInfo>> m_profileApps;
    QMap<QString, QString> m_currentAppIds;
    QString m_selectedProfile;
    QSet<QString> m_expandedProfiles;
    QMap<QString, QStringList> m_openedApps;
    // The key of each listed profile row (see rowKey), and the rows a rebuild carries over.
    QHash<QString, QString> m_rowKeys;
    QHash<QString, QString> m_shapeKeys;
    struct PictureKey
    {
        QString text;
        QString key;
    };
    // Those of the last rebuild, and those used by this one (the next rebuild's).
    mutable QHash<const void *, PictureKey> m_pictureKeys;
    mutable QHash<const void *, PictureKey> m_pictureKeysUsed;
    QHash<QString, QPair<QWidget *, int>> m_keptRows;
    QSet<const QWidget *> m_keeping;
    // What each page bar shows (up, down), so that an unchanged bar is not built again.
    QString m_pageBarKeys[2];

    bool m_twVisible = true;
    QPointer<QLabel> m_twBadge;
    QPointer<QLabel> m_twRelayDot;
    bool m_twConnected = false;
    QTimer *m_twDisconnectTimer = nullptr;

    // Page transition and app-switch animation share the group and the ghosts.
    QPointer<QParallelAnimationGroup> m_transitionGroup;
    QList<QPointer<QWidget>> m_transitionGhosts;
    bool m_appSwitchAnimating = false;
    // The click an app-switch animation still owes its appClicked to.
    QString m_switchProfileId;
    QString m_switchAppId;
    int m_pageStart = 0;
    bool m_pageAnimating = false;
    QWidget *m_pageUpWidget = nullptr;
    QWidget *m_pageDownWidget = nullptr;

    QTimer *m_longPressTimer = nullptr;
    QPoint m_pressGlobalPos;
    // Where the platform put the cursor at the press, and where the events last put the pointer.
    QPoint m_pressCursorPos;
    QPoint m_lastPointerGlobalPos;
    QString m_pressedProfileId;
    int m_dragIndex = -1;
    int m_dragRowOffset = 0;
    int m_dropIndex = -1;
    int m_dragGrabOffsetY = 0;
    QList<QRect> m_dragRowRects;
    QPointer<QLabel> m_dragGhost;
    QPointer<QWidget> m_dropIndicator;
    bool m_dragging = false;
};
