#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include "core/JsonFile.h"
#include "core/Tab.h"
#include "core/WriteCoalescer.h"

// The tab and tab-group store ("tabs.json": {"tabs": {profile id: [tabs]}, "activeTabs":
// {profile id: tab id}, "groups": {profile id: [groups]}}, written indented).
//
// Every change made by the person rewrites the whole file before it signals. What follows
// browsing (setActiveTab, and updateTab with Origin::Page: the address, title and favicon a page
// reports) signals at once but is written at most once a second (WriteCoalescer): a page changing
// its address or favicon in a loop would otherwise rewrite the file for every change. Any write
// carries the pending browsing state too, and it is flushed by flushPendingWrites() (the window's
// quit) and on destruction. Where an operation emits several signals they come in the order
// documented on it. Ids read from the file or an import are validated; invalid entries are
// dropped with a log line. Members that return bool return false when a change could not be
// written (it stays in memory and is logged).
class TabManager : public QObject
{
    Q_OBJECT

public:
    explicit TabManager(QObject *parent = nullptr);
    explicit TabManager(const QString &filePath, QObject *parent = nullptr);
    // Writes the pending browsing state, and once more when the last write failed, so a change
    // held only in memory gets a last chance to reach the file.
    ~TabManager() override;

    // Who made a change to a tab: the person (written at once) or its page (written within the
    // browsing interval).
    enum class Origin { Person, Page };

    // Tabs in order; empty when none.
    QList<Tab> getTabsForProfile(const QString &profileId) const;
    // A copy; an empty Tab when none.
    Tab getTab(const QString &profileId, const QString &tabId) const;
    // Empty when none.
    QString getActiveTab(const QString &profileId) const;

    // Appends a tab with a fresh "tab_" id; emits tabsChanged(profileId). Returns the id, or an
    // empty text for an invalid profile id.
    QString createTab(const QString &profileId, const QString &url, const QString &title);
    // No signal; it follows the user's switching, so the file follows within the browsing
    // interval.
    void setActiveTab(const QString &profileId, const QString &tabId);
    // Replaces title, URL, favicon, pinned and custom-title flags, subtitle and group id;
    // emits tabsChanged. A change reported by the tab's page is written within the browsing
    // interval (then true unless the tab is unknown). False when no such tab.
    bool updateTab(const QString &profileId, const QString &tabId, const Tab &tab,
                   Origin origin = Origin::Person);
    // Removes the tab (and the active-tab entry when it named it); emits tabClosed, then
    // tabsChanged. False when no such tab.
    bool closeTab(const QString &profileId, const QString &tabId);
    // Drops the profile's tabs, groups and active-tab entry; emits tabsChanged and, when it had
    // saved groups, savedGroupsChanged.
    void removeProfile(const QString &profileId);

    // All groups, saved and unsaved, in stored order.
    QList<TabGroup> getGroupsForProfile(const QString &profileId) const;
    QList<TabGroup> getSavedGroupsForProfile(const QString &profileId) const;
    // A copy; an empty group when none.
    TabGroup getGroup(const QString &profileId, const QString &groupId) const;
    // Appends a group (collapsed cleared, no saved URLs) with a fresh "grp_" id; emits
    // groupCreated, tabsChanged and, when saved, savedGroupsChanged. Empty text for an invalid
    // profile id.
    QString createGroup(const QString &profileId, const QString &name, TabGroupColor color,
                        bool saved);
    // Replaces name, colour, collapsed and saved flags and saved URLs; emits groupChanged, then
    // tabsChanged. False when none.
    bool updateGroup(const QString &profileId, const QString &groupId, const TabGroup &group);
    // Clears the group id of every member. A saved group stays; an unsaved one is removed and
    // groupRemoved emitted. Then tabsChanged. False when none.
    bool removeGroup(const QString &profileId, const QString &groupId);
    // Clears the saved flag and the saved URLs; emits groupChanged, then savedGroupsChanged.
    void unsaveGroup(const QString &profileId, const QString &groupId);
    // Emits groupChanged, then tabsChanged.
    void toggleGroupCollapsed(const QString &profileId, const QString &groupId);
    // One more than the largest N of the names "tab group N"; 1 when none.
    int nextGroupNumber(const QString &profileId) const;
    // Sets the group id; moves the tab right after the group's last member unless it already
    // is its last member or directly follows it. A collapsed group is expanded (groupChanged).
    // Then tabsChanged. Nothing for an unknown tab or group.
    void addTabToGroup(const QString &profileId, const QString &tabId, const QString &groupId);
    // Emits tabsChanged. Nothing for an unknown tab.
    void removeTabFromGroup(const QString &profileId, const QString &tabId);
    QList<Tab> getTabsInGroup(const QString &profileId, const QString &groupId) const;
    // Appends the URL (an empty one too) to the saved URLs, saved group or not; emits
    // groupChanged.
    void addUrlToGroupDocument(const QString &profileId, const QString &groupId,
                               const QString &url);

    // {profile id: [saved groups as {"id", "name", "color", "savedUrls"}]}; profiles without
    // saved groups are left out (the "tabGroups" sync section).
    QJsonObject exportSavedGroups() const;
    // Merges per profile by id: colours outside 0..8 become 0, imported groups are saved and
    // expanded, known ids are overwritten, others appended. Writes; no signal.
    void importSavedGroups(const QJsonObject &object);
    // Drops every tab, active-tab entry and group; writes; no signal.
    void clear();

    // Writes pending browsing state now; true when nothing was pending or the write succeeded.
    bool flushPendingWrites();
    bool hasPendingWrites() const { return m_browsingWrites.isPending(); }
    // How long browsing state may wait for its write (WriteCoalescer::DefaultIntervalMs).
    void setBrowsingWriteInterval(int ms) { m_browsingWrites.setInterval(ms); }

    QString filePath() const { return m_file.path(); }
    bool lastSaveOk() const { return m_lastSaveOk; }

signals:
    void tabsChanged(const QString &profileId);
    void tabClosed(const QString &profileId, const QString &tabId);
    void groupCreated(const QString &profileId, const QString &groupId);
    void groupChanged(const QString &profileId, const QString &groupId);
    void groupRemoved(const QString &profileId, const QString &groupId);
    void savedGroupsChanged(const QString &profileId);

private:
    // One profile's tabs and groups with id -> position lookups.
    struct ProfileTabs
    {
        QList<Tab> tabs;
        QList<TabGroup> groups;
        QHash<QString, int> tabIndex;
        QHash<QString, int> groupIndex;
        // The lists as written, rebuilt only after a change: a save then serialises the whole
        // file but converts only the profile that changed.
        mutable QJsonArray tabsJson;
        mutable QJsonArray groupsJson;
        mutable bool jsonValid = false;
        void rebuildTabIndex();
        void rebuildGroupIndex();
        bool isEmpty() const { return tabs.isEmpty() && groups.isEmpty(); }
    };

    void load();
    // Writes at once, pending browsing state included.
    bool save();
    bool writeFile();
    // The non-const lookups mark the profile's cached JSON stale; every change goes through them.
    ProfileTabs *dataOf(const QString &profileId);
    ProfileTabs &dataFor(const QString &profileId); // created when missing
    const ProfileTabs *dataOf(const QString &profileId) const;
    Tab *findTab(const QString &profileId, const QString &tabId);
    TabGroup *findGroup(const QString &profileId, const QString &groupId);
    QString uniqueTabId(const ProfileTabs &data) const;
    QString uniqueGroupId(const ProfileTabs &data) const;

    JsonFile::StoreFile m_file;
    QHash<QString, ProfileTabs> m_profiles;
    QHash<QString, QString> m_activeTabs;
    bool m_lastSaveOk = true;
    WriteCoalescer m_browsingWrites;
};
