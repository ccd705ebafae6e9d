// The window's bookmark calls, kept for the code and tests that make them: the bookmarks part
// does the work.
#include "window/Tessaravine.h"

#include "window/parts/BookmarksPart.h"

void Tessaravine::onBookmarkOpenInNewTab(const QString &url)
{
    m_bookmarks->openInNewTab(url);
}
