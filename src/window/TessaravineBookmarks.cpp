// The bookmark store and bar in the window: the store's mode per profile, the add dialog behind
// the navigation bar's star and the bar's requests.
#include "window/Tessaravine.h"

#include <QTimer>

#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkManager.h"
#include "browser/BrowserWidget.h"
#include "core/Profile.h"
#include "core/TabManager.h"
#include "widgets/NavBar.h"

void Tessaravine::connectBookmarkSignals()
{
    connect(m_navBar, &NavBar::addBookmarkRequested, this, &Tessaravine::onAddBookmarkRequested);
    connect(m_bookmarkBar, &BookmarkBar::openUrlInCurrentTab, this,
            &Tessaravine::onBookmarkOpenUrl);
    connect(m_bookmarkBar, &BookmarkBar::openUrlInNewTab, this,
            &Tessaravine::onBookmarkOpenInNewTab);
    connect(m_bookmarkBar, &BookmarkBar::addBookmarkRequested, this,
            &Tessaravine::onAddBookmarkRequested);
    // The Tab Groups requests are wired with the tab groups (TessaravineGroups.cpp). An edit's
    // upload is connected with the other sync sections (connectAccountSignals).
    connect(m_tabManager, &TabManager::savedGroupsChanged, this, [this](const QString &profileId) {
        if (profileId == m_currentProfileId && m_bookmarkBar->isVisible())
            m_bookmarkBar->refresh();
    });
}

void Tessaravine::syncBookmarksToProfile(const Profile &profile)
{
    const bool useChrome =
        profile.emailProvider.isEmpty() || profile.emailProvider == QLatin1String("google");
    const QString chromeFolder =
        profile.chromeProfile.isEmpty() ? QStringLiteral("Default") : profile.chromeProfile;
    m_bookmarkManager->setActiveProfile(profile.id, useChrome, chromeFolder);
    m_bookmarkBar->setProfile(profile.id);
}

void Tessaravine::onAddBookmarkRequested()
{
    addBookmarkForView(currentBrowser());
}

void Tessaravine::addBookmarkForView(BrowserWidget *view)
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

    BookmarkDialog dialog(m_bookmarkManager, BookmarkDialog::AddMode, page, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.name();
    const QString address = dialog.url();
    if (name.isEmpty() || address.isEmpty())
        return;
    m_bookmarkManager->addBookmark(name, address, dialog.selectedFolder());
    m_bookmarkBar->refresh();
}

void Tessaravine::onBookmarkOpenUrl(const QString &url)
{
    onNavigateRequested(url);
}

void Tessaravine::onBookmarkOpenInNewTab(const QString &url)
{
    if (m_currentProfileId.isEmpty())
        return;
    createTab(m_currentProfileId, url);
}
