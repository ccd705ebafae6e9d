#pragma once

#include <QObject>

class BrowserWidget;
class WindowContext;
struct Profile;

// The bookmark store and bar in the window: the store's mode per profile, the add dialog behind
// the navigation bar's star and the bar's requests. The Tab Groups requests of the bar go to the
// tab groups.
class BookmarksPart : public QObject
{
    Q_OBJECT

public:
    BookmarksPart(WindowContext &window, QObject *parent);

    // The add dialog for the page the view shows; nothing for an empty or blank page.
    void addBookmarkForView(BrowserWidget *view);
    // A bookmark opened in a new tab of the current profile.
    void openInNewTab(const QString &url);

private:
    // The store reads the bookmarks of the profile whose tab area is shown.
    void onProfileShown(const Profile &profile);
    void onAddBookmarkRequested();

    WindowContext &m_window;
};
