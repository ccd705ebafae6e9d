#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

#include "browser/TabMediaState.h"
#include "core/Tab.h"
#include "bridge/TwModelInfo.h"

class QCheckBox;
class QColor;
class QComboBox;
class QFontMetrics;
class QHBoxLayout;
class QLabel;
class QPushButton;

// Which counted tabs a render shows and which go to the overflow popup; both lists hold
// positions among the counted tabs (those not hidden by a collapsed group), ascending except
// where the active tab swapped places with the last visible one.
struct TabOverflowSplit
{
    QList<int> visible;
    QList<int> overflow;
};

// The bar above the web content: the profile avatar, the profile's tabs and group chips, the
// new-tab and tab-groups buttons, and on the right the vault and time-tracking controls.
//
// The bar keeps a copy of what the main window hands it and rebuilds the whole tab area from
// that copy on every render; it writes nothing and reports every user action as a signal. A
// close is animated first and reported when the animation ends; each close click is reported
// exactly once, also when a render replaces the tab area while the animation runs.
class MainTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit MainTabBar(QWidget *parent = nullptr);
    ~MainTabBar() override;

    void updateTabs(const QList<Tab> &tabs, const QString &currentTabId, const QString &profileId,
                    const QList<TabGroup> &groups);
    void setLoggedIn(bool loggedIn);
    void clearTabs();
    void setGroupMode(bool on);
    void setFloatingTabIds(const QSet<QString> &ids);
    void setFloatingGroupIds(const QSet<QString> &ids);
    void setEmailAssistantActive(bool active);
    // The e-mail assistant button is shown only while the person is signed in.
    void setEmailAssistantVisible(bool visible);
    void applyTheme();

    // Rebuilds the tab area from the held state.
    void renderTabs();

    // The width left for the tab container and the overflow button.
    int computeAvailableTabWidth() const;
    // The title width of each of `count` tabs in `available` pixels.
    static int computeCompressedMiddle(int count, int available, int fixedLeft, int fixedRight,
                                       int spacing, int maxMiddle, int minMiddle);
    // Which of `count` items of `itemWidth` fit in `available`; when not all fit, `reserve` is
    // kept free for the overflow button and the active item takes the last visible slot.
    static TabOverflowSplit computeVisibleAndOverflow(int count, int activeIndex, int itemWidth,
                                                      int spacing, int available, int reserve);

    void closeOverflowPopup();
    void showGroupContextMenu(const QString &groupId, const QPoint &globalPos);

    // The fixed colour of a group colour value ("#9AA0A6" for 0 and every unknown value).
    static const char *groupColorHex(TabGroupColor color);
    // The texts on a group's chip (its name, its pop-out glyph). The group colours are light in
    // both themes, so the theme's own text colour would vanish on them in the dark theme; this
    // dark text keeps at least 6:1 on every one of them.
    static constexpr const char *GroupChipText = "#1d1d1f";
    // The look of the buttons inside the timer group and of the media button.
    static QString segmentBtnStyle();

    // Time tracking, media and vault controls.
    void updateTimerDisplay(qint64 seconds, bool running);
    void setPanelState(int state);
    void updateMediaIndicator(const QList<TabMediaState> &states);
    void showMediaDropdown();
    void setPasswordManagerVisibility(bool lastPassAvailable, bool bitwardenAvailable);
    void updateProfileAvatar(const QString &avatar, const QColor &color);

    // Agent-session mode: the bar shows the companion bridge's sessions instead of web tabs.
    void setTwMode(bool on);
    void updateTwSessions(const QList<Tab> &sessions, const QString &currentId);
    void setFloatingSessionIds(const QSet<QString> &ids);
    void setModelCatalog(const QList<TwModelInfo> &models);
    void updateEffortDropdown();
    void setConnectionStatus(bool connected);
    void renderTwTabs();

    // The widget that carries the active tab's id, for the window's focus dot; null when none.
    QWidget *getActiveTabWidget() const;

    // Favicon "data:" URLs come from pages: larger payloads show the fallback glyph undecoded.
    static constexpr int MaxFaviconBytes = 1024 * 1024;
    // The same for profile avatars, which pages report too.
    static constexpr int MaxAvatarBytes = 4 * 1024 * 1024;

signals:
    void tabSelected(const QString &profileId, const QString &tabId);
    void tabCloseRequested(const QString &profileId, const QString &tabId);
    void newTabRequested();
    void openInExternalBrowserRequested(const QString &profileId, const QString &tabId,
                                        const QString &url);
    void tabContextMenuRequested(const QString &profileId, const QString &tabId,
                                 const QPoint &globalPos);
    void tabPopoutRequested(const QString &profileId, const QString &tabId);
    // Never emitted by the bar: the window's tab context menu reaches these actions directly.
    void createGroupRequested(const QString &profileId, const QString &tabId);
    void addTabToGroupRequested(const QString &profileId, const QString &tabId,
                                const QString &groupId);
    void removeTabFromGroupRequested(const QString &profileId, const QString &tabId);

    void renameGroupRequested(const QString &profileId, const QString &groupId,
                              const QString &newName);
    void recolorGroupRequested(const QString &profileId, const QString &groupId,
                               TabGroupColor color);
    void closeGroupRequested(const QString &profileId, const QString &groupId);
    void editTabGroupRequested(const QString &profileId, const QString &groupId);
    void popoutGroupRequested(const QString &profileId, const QString &groupId);
    void toggleGroupCollapseRequested(const QString &profileId, const QString &groupId);
    void tabGroupsMenuRequested(const QPoint &globalPos);

    void extensionsRequested();
    void lastPassRequested();
    void lastPassSearchRequested();
    void bitwardenRequested();
    void panelArrowClicked();
    void timerPlayPauseRequested();
    void mediaTabRequested(const QString &browserKey);
    // Their buttons are never shown, so these are never emitted; the window connects them.
    void emailAssistantRequested();
    void captureToProjectRequested(const QPoint &globalPos);

    void twSessionSelected(const QString &channelId);
    void twSessionRenameRequested(const QString &channelId, const QPoint &globalPos);
    void twSessionCloseRequested(const QString &channelId);
    void twNewSessionRequested(const QString &model, const QString &effort, bool skipPermissions);
    void twSessionPopoutRequested(const QString &channelId);

    // The tab area was laid out anew (every render, also the one that follows a resize) or the
    // bar moved; the geometry is final when it is emitted. getActiveTabWidget() may now be
    // another widget or at another place, so whatever marks the active tab places its mark again.
    void tabLayoutChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void setupUI();
    void buildVaultContainer();
    void buildTimerContainer();
    void onNewTabClicked();
    void queueResizeRender();
    void updateLastPassSearchHook();
    bool handleLastPassButtonEvent(QEvent *event);

    // Tab area.
    void layOutWebTabs();
    // True while the built tab items show what the bar holds now, at the room they were laid
    // out for.
    bool builtTabsAreCurrent() const;
    // Moves the active mark of the built tab area from `previousTabId` to the current tab when
    // nothing else the area shows has changed since the last render; false when it must be
    // rebuilt.
    bool switchActiveTabInPlace(const QString &previousTabId);
    // What of the built area does not depend on the tabs' own texts and icons is as the bar
    // holds it now: the profile, groups, pop-outs and room.
    bool builtAreaIsCurrent() const;
    // The built item of a web tab; null when it is not built.
    QWidget *builtTabItem(const QString &tabId) const;
    // Gives the built items the titles and icons the bar holds now when only those changed
    // since the last render (a page loading in a tab); false when it must be rebuilt.
    bool updateTabContentsInPlace();
    void layOutSessionTabs();
    void clearTabContainer();
    bool shouldDeferLayout();
    QWidget *buildTabItem(const Tab &tab, bool active, int middle, bool grouped,
                          TabGroupColor groupColor);
    QWidget *buildGroupChip(const QString &groupId, const QString &name, TabGroupColor color,
                            bool collapsed);
    QWidget *makeGap() const;
    // The estimated width of a group chip with its pop-out button.
    int chipWidth(const QFontMetrics &metrics, const QString &name) const;
    void applyTabAreaStyle();
    QIcon closeIcon();
    QWidget *buildSessionTab(const Tab &session, bool active, bool floating, int middle);
    void showTabPopoutMenu(QPushButton *button, const QString &profileId, const QString &tabId);
    void setFavicon(QLabel *label, const QString &favicon);
    QPixmap faviconPixmap(const QString &favicon);

    // Overflow popup and close animation.
    void buildOverflowPopup(const QList<int> &positions, bool sessionMode, int itemWidth,
                            int titleWidth);
    void showOverflowPopup(const QList<int> &positions, bool sessionMode);
    QWidget *buildOverflowRow(const Tab &item, bool sessionMode, QWidget *popup);
    void animateTabClose(QWidget *widget, const QString &id, bool isSession,
                         const QString &profileId, bool fromPopup, QWidget *popup);
    void emitCloseSignal(const QString &id, bool isSession, const QString &profileId);

    // Style builders of the tab area.
    // `text` elided to `width` in the label's font at `pixelSize`, as the tab titles are shown.
    static QString elidedText(const QLabel *label, const QString &text, int pixelSize, int width);
    static QString wideNewTabButtonStyle();
    static QString newTabButtonStyle();
    // "»" and "⊞": an icon button on Surface whose glyph is in Secondary.
    static QString glyphButtonStyle();
    // Each builder gives its rules for `selector`.
    static QString groupChipStyle(const QString &color, bool collapsed, const QString &selector);
    static QString groupModeChipStyle(const QString &color, bool collapsed,
                                      const QString &selector);
    static QString groupPopoutButtonStyle(const QString &color, const QString &selector);
    static QString tabStyle(bool active, const QString &selector = QStringLiteral("QWidget"));
    static QString tabPopoutButtonStyle(const QString &selector = QStringLiteral("QPushButton"));
    // The sheet of the tab container, for the palette and the group mode in force.
    QString tabAreaStyle() const;
    // The favicon label's looks, selected by its object name "tabFavicon" and "glyph" property.
    static QString faviconRules();
    static QString overflowItemStyle(bool active, const QString &selector);
    // The sheet of the overflow popup and its rows.
    static QString overflowPopupStyle();
    static QString pickerStyle();
    static QString switchStyle();

    // Held state.
    QList<Tab> m_tabs;
    QString m_currentTabId;
    QString m_profileId;
    QList<TabGroup> m_groups;
    bool m_loggedIn = false;
    bool m_groupMode = false;
    bool m_twMode = false;
    QList<Tab> m_twSessions;
    QString m_currentTwSessionId;
    QSet<QString> m_floatingTabIds;
    QSet<QString> m_floatingGroupIds;
    QSet<QString> m_floatingSessionIds;
    // What the last web render laid out the area from, to tell a mere switch of the active tab.
    bool m_webAreaBuilt = false;
    QList<Tab> m_builtTabs;
    QList<TabGroup> m_builtGroups;
    QSet<QString> m_builtFloatingTabIds;
    QSet<QString> m_builtFloatingGroupIds;
    QString m_builtProfileId;
    bool m_deferredRenderPending = false;
    bool m_inDeferredRender = false;
    bool m_resizeRenderPending = false;
    bool m_layoutWhenShown = false;
    // The room for the tabs at the last render, to see when the controls beside them changed it.
    int m_laidOutRoom = -1;
    // The title width of the last web render's tabs.
    int m_builtMiddle = 0;
    bool m_tearingDown = false;
    int m_panelState = 0;
    QList<TabMediaState> m_mediaStates;
    QList<TwModelInfo> m_models;
    bool m_lastPassWasShown = false;
    bool m_bitwardenWasShown = false;

    // Decoded favicons by their "data:" text; a null pixmap marks one that does not decode.
    QHash<QString, QPixmap> m_faviconCache;
    qsizetype m_faviconCacheChars = 0;
    // The same for avatars, already cropped to the round 28 x 28 picture.
    QHash<QString, QPixmap> m_avatarCache;
    // The close buttons' icon, asked of the style once per theme rather than once per button.
    QIcon m_closeIcon;
    // Watches on items whose close is animating, dropped on destruction so that tearing the
    // bar down emits nothing.
    QList<QMetaObject::Connection> m_closeWatches;

    // Widgets.
    QHBoxLayout *m_mainLayout = nullptr;
    QLabel *m_profileAvatar = nullptr;
    QWidget *m_tabContainer = nullptr;
    QHBoxLayout *m_tabLayout = nullptr;
    QPushButton *m_overflowBtn = nullptr;
    QPushButton *m_newTabBtn = nullptr;
    QPushButton *m_tabGroupBtn = nullptr;
    QComboBox *m_modelDropdown = nullptr;
    QComboBox *m_effortDropdown = nullptr;
    QCheckBox *m_skipPermsCheck = nullptr;
    QWidget *m_vaultContainer = nullptr;
    QPushButton *m_lastPassBtn = nullptr;
    QPushButton *m_bitwardenBtn = nullptr;
    QPushButton *m_extensionsBtn = nullptr;
    QWidget *m_timerContainer = nullptr;
    QWidget *m_timerClock = nullptr;
    QList<QWidget *> m_timerUnits;     // D, H, M, S
    QList<QLabel *> m_timerNumbers;    // D, H, M, S
    QList<QLabel *> m_timerLetters;    // D, H, M, S
    QList<QLabel *> m_timerSeparators; // before H, M, S
    QPushButton *m_recordBtn = nullptr;
    QPushButton *m_panelArrowBtn = nullptr;
    QPushButton *m_mediaBtn = nullptr;
    // Owned here and placed in the bar; the assistant button shows only while signed in.
    std::unique_ptr<QPushButton> m_captureBtn;
    std::unique_ptr<QPushButton> m_emailAssistantBtn;
};
