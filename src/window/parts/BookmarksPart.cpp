// The bookmark store and bar in the window: the store's mode per profile, the add dialog behind
// the navigation bar's star and the bar's requests.
#include "window/parts/BookmarksPart.h"

#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkManager.h"
#include "browser/BrowserWidget.h"
#include "core/Profile.h"
#include "core/TabManager.h"
#include "widgets/NavBar.h"
#include "window/WindowContext.h"

BookmarksPart::BookmarksPart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    BookmarkBar *bar = m_window.chrome().bookmarkBar;
    connect(m_window.chrome().navBar, &NavBar::addBookmarkRequested, this,
            &BookmarksPart::onAddBookmarkRequested);
    connect(bar, &BookmarkBar::openUrlInCurrentTab, this,
            [this](const QString &url) { m_window.navigate(url); });
    connect(bar, &BookmarkBar::openUrlInNewTab, this, &BookmarksPart::openInNewTab);
    connect(bar, &BookmarkBar::addBookmarkRequested, this, &BookmarksPart::onAddBookmarkRequested);
    // The Tab Groups requests are wired with the tab groups. An edit's upload is connected with
    // the other sync sections.
    connect(m_window.stores().tabs, &TabManager::savedGroupsChanged, this,
            [this, bar](const QString &profileId) {
                if (profileId == m_window.currentProfileId() && bar->isVisible())
                    bar->refresh();
            });
    connect(&m_window, &WindowContext::profileShown, this, &BookmarksPart::onProfileShown);
}

void BookmarksPart::onProfileShown(const Profile &profile)
{
    const bool useChrome =
        profile.emailProvider.isEmpty() || profile.emailProvider == QLatin1String("google");
    const QString chromeFolder =
        profile.chromeProfile.isEmpty() ? QStringLiteral("Default") : profile.chromeProfile;
    m_window.stores().bookmarks->setActiveProfile(profile.id, useChrome, chromeFolder);
    m_window.chrome().bookmarkBar->setProfile(profile.id);
}

void BookmarksPart::onAddBookmarkRequested()
{
    addBookmarkForView(m_window.currentBrowser());
}

void BookmarksPart::addBookmarkForView(BrowserWidget *view)
{
    if (!view)
        return;
    const QString url = view->currentUrl();
    if (url.isEmpty() || url == QLatin1String("about:blank"))
        return;
    Bookmark page;
    page.type = QStringLiteral("url");
    page.url = url;
    page.name = view->title().isEmpty() ? url : view->title();

    BookmarkManager *store = m_window.stores().bookmarks;
    BookmarkDialog dialog(store, BookmarkDialog::AddMode, page, m_window.chrome().window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.name();
    const QString address = dialog.url();
    if (name.isEmpty() || address.isEmpty())
        return;
    store->addBookmark(name, address, dialog.selectedFolder());
    m_window.chrome().bookmarkBar->refresh();
}

void BookmarksPart::openInNewTab(const QString &url)
{
    const QString profileId = m_window.currentProfileId();
    if (profileId.isEmpty())
        return;
    m_window.createTab(profileId, url);
}
