#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include "bookmarks/Bookmark.h"

class QHBoxLayout;
class QMenu;
class QPushButton;
class BookmarkManager;
class TabManager;

// The 32 px strip under the navigation bar: the Tab Groups button, the bookmark-bar entries of
// the active profile as buttons (folders open as menus, what does not fit goes into an overflow
// menu) and a button that re-reads the linked Chrome profile's bookmark file.
//
// It keeps no bookmark data: every change of the store, of the profile's saved groups, of the
// profile, of the theme or of the width rebuilds all of its widgets from the stores. The old
// widgets go through the event loop, because a render can happen while one of them is still
// handling its click (a bookmark that opens, the sync button, "Delete" in a folder menu).
class BookmarkBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 32;
    static constexpr int NameElideWidth = 150;
    static constexpr int MenuElideWidth = 350;
    static constexpr int MenuMaxWidth = 400;

    explicit BookmarkBar(BookmarkManager *store, QWidget *parent = nullptr);

    // Meant to be called once: re-renders whenever the bar's profile's saved groups change.
    void setTabManager(TabManager *tabs);
    // Re-renders only for another id.
    void setProfile(const QString &profileId);
    QString profileId() const { return m_profileId; }
    void setFloatingGroupIds(const QSet<QString> &groupIds);
    void applyTheme();
    void refresh();

    // The entries the last render had no room for, in tree order.
    QList<Bookmark> overflowBookmarks() const { return m_overflowBookmarks; }

    // Renames, re-points and moves a bookmark or folder (modal, parented to the bar).
    void showEditBookmarkDialog(const QString &guid);

public Q_SLOTS:
    void onBookmarksChanged();

Q_SIGNALS:
    void openUrlInCurrentTab(const QString &url);
    void openUrlInNewTab(const QString &url);
    void openTabGroupRequested(const QString &profileId, const QString &groupId);
    void createTabGroupRequested(const QString &profileId);
    // After the sync button's import, whether or not a file was read.
    void syncRequested();
    // Declared for the window's wiring; the bar itself never emits these.
    void addBookmarkRequested();
    void editTabGroupRequested(const QString &profileId, const QString &groupId);
    void popoutGroupRequested(const QString &profileId, const QString &groupId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderBookmarks();
    void clearLayout();
    void render4SButton();
    void show4SMenu();
    void showBookmarkFolderMenu(const Bookmark &folder, QWidget *anchor);
    // Sub-folders get their menu filled when they are first opened, so a large folder opens in
    // one frame however deep it goes. A sub-folder shows the folder sign as its icon.
    void buildFolderMenu(QMenu *menu, const QList<Bookmark> &entries);
    void showOverflowMenu();
    void onBookmarkContextMenu(const QString &guid, const QPoint &globalPos);
    void onSyncClicked();
    QMenu *newBarMenu();

    BookmarkManager *m_store = nullptr;
    TabManager *m_tabs = nullptr;
    QString m_profileId;
    QHBoxLayout *m_layout = nullptr;
    QPointer<QPushButton> m_4sButton;
    QPointer<QWidget> m_separator;
    QPointer<QPushButton> m_overflowButton;
    QList<Bookmark> m_overflowBookmarks;
    QSet<QString> m_floatingGroupIds;
};
