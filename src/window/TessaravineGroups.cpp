// The window's tab-group and pop-out calls, kept for the switching and the tests that make them:
// the groups part does the work.
#include "window/Tessaravine.h"

#include "browser/BrowserManager.h"
#include "window/parts/GroupsPart.h"

QMap<QString, QPointer<FloatingTabWindow>> Tessaravine::floatingTabWindows() const
{
    return m_groups->tabWindows();
}

QMap<QString, QPointer<FloatingGroupWindow>> Tessaravine::floatingGroupWindows() const
{
    return m_groups->groupWindows();
}

void Tessaravine::onRenameGroupRequested(const QString &profileId, const QString &groupId,
                                         const QString &name)
{
    m_groups->onRenameGroupRequested(profileId, groupId, name);
}

void Tessaravine::onRecolorGroupRequested(const QString &profileId, const QString &groupId,
                                          TabGroupColor color)
{
    m_groups->onRecolorGroupRequested(profileId, groupId, color);
}

void Tessaravine::onToggleGroupCollapseRequested(const QString &profileId, const QString &groupId)
{
    m_groups->onToggleGroupCollapseRequested(profileId, groupId);
}

void Tessaravine::onCloseGroupRequested(const QString &profileId, const QString &groupId)
{
    m_groups->onCloseGroupRequested(profileId, groupId);
}

void Tessaravine::onEditTabGroup(const QString &profileId, const QString &groupId)
{
    m_groups->onEditTabGroup(profileId, groupId);
}

void Tessaravine::onTabGroupsMenuRequested(const QPoint &globalPos)
{
    m_groups->onTabGroupsMenuRequested(globalPos);
}

void Tessaravine::onCreateTabGroup(const QString &profileId)
{
    m_groups->onCreateTabGroup(profileId);
}

void Tessaravine::onOpenTabGroup(const QString &profileId, const QString &groupId)
{
    m_groups->onOpenTabGroup(profileId, groupId);
}

void Tessaravine::onTabPopoutRequested(const QString &profileId, const QString &tabId)
{
    m_groups->onTabPopoutRequested(profileId, tabId);
}

void Tessaravine::onGroupPopoutRequested(const QString &profileId, const QString &groupId)
{
    m_groups->onGroupPopoutRequested(profileId, groupId);
}

bool Tessaravine::setGroupTabHidden(const QString &tabId, bool hidden)
{
    if (hidden) {
        const qsizetype before = m_hiddenGroupTabIds.size();
        m_hiddenGroupTabIds.insert(tabId);
        return m_hiddenGroupTabIds.size() != before;
    }
    return m_hiddenGroupTabIds.remove(tabId);
}

void Tessaravine::removeTabView(const QString &profileId, const QString &tabId)
{
    const QString key = BrowserManager::tabKey(profileId, tabId);
    m_browserManager->removeBrowser(key);
    m_lastViewUse.remove(key);
    scheduleMemoryRelease();
}
