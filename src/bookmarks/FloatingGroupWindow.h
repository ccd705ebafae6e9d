#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/Tab.h"

class QStackedWidget;
class BookmarkBar;
class BookmarkManager;
#include "browser/BrowserWidget.h"
class MainTabBar;
class NavBar;
class TabManager;

// A tab group's own top-level window with a tab bar (group mode), navigation bar and bookmark
// bar. It borrows its members' views from the main window, which takes back those still here
// when `closed` is handled. Views are held weakly, and the main window takes a view out with
// removeTab() before it destroys it.
class FloatingGroupWindow : public QWidget
{
    Q_OBJECT

public:
    FloatingGroupWindow(const QString &profileId, const QString &groupId, const TabGroup &group,
                        const QList<Tab> &tabs, BookmarkManager *bookmarks, TabManager *tabStore,
                        QWidget *parent = nullptr);

    QString profileId() const { return m_profileId; }
    QString groupId() const { return m_groupId; }
    QString activeTabId() const { return m_activeTabId; }
    QList<Tab> tabs() const { return m_tabs; }
    // The hosted views by tab id, in tab-id order, without those already destroyed.
    QMap<QString, BrowserWidget *> browsers() const;
    bool hasTab(const QString &tabId) const { return m_browsers.contains(tabId); }

    // While the main window builds the window: every member's view, then finalize().
    void addBrowser(const QString &tabId, BrowserWidget *browser);
    void finalize();

    void switchToTab(const QString &tabId);
    void addNewTab(const Tab &tab, BrowserWidget *browser);
    // Hands the tab's view back (null when the window does not hold it) without reporting a
    // close; the window closes itself when that was its last tab.
    BrowserWidget *removeTab(const QString &tabId);
    BrowserWidget *activeBrowser() const;

    void setPasswordManagerVisibility(bool lastPass, bool bitwarden);
    // The group's record after a rename, a new colour or an edit; the window keeps it unfolded.
    void setGroup(const TabGroup &group);
    void applyTheme();

    MainTabBar *tabBar() const { return m_tabBar; }
    NavBar *navBar() const { return m_navBar; }
    BookmarkBar *bookmarkBar() const { return m_bookmarkBar; }

signals:
    void closed(const QString &profileId, const QString &groupId);
    void addTabRequested(const QString &profileId, const QString &groupId, const QString &url);
    void tabCloseRequested(const QString &profileId, const QString &tabId);
    void lastPassFillRequested(BrowserWidget *browser, const QPoint &anchor);
    void bitwardenFillRequested(BrowserWidget *browser, const QPoint &anchor);
    // The bar's "◎" and the star (of the navigation or the bookmark bar), for the shown tab.
    void captureToProjectRequested(BrowserWidget *browser, const QPoint &globalPos);
    void addBookmarkRequested(BrowserWidget *browser);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onTabCloseRequested(const QString &profileId, const QString &tabId);
    // Takes the view out of the window and the tab out of the list; true when it was here.
    BrowserWidget *detachTab(const QString &tabId);
    void updateTabBar();
    void updateTitle();

    QString m_profileId;
    QString m_groupId;
    TabGroup m_group;
    QList<Tab> m_tabs;
    MainTabBar *m_tabBar = nullptr;
    NavBar *m_navBar = nullptr;
    BookmarkBar *m_bookmarkBar = nullptr;
    QStackedWidget *m_browserStack = nullptr;
    QMap<QString, QPointer<BrowserWidget>> m_browsers;
    QString m_activeTabId;
};
