#include "TabManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <climits>

#include "core/AppPaths.h"
#include "core/Ids.h"
#include "core/JsonFile.h"

namespace {
const QString Tag = QStringLiteral("[TabManager]");
const QString TabsKey = QStringLiteral("tabs");
const QString ActiveTabsKey = QStringLiteral("activeTabs");
const QString GroupsKey = QStringLiteral("groups");
} // namespace

void TabManager::ProfileTabs::rebuildTabIndex()
{
    tabIndex.clear();
    tabIndex.reserve(tabs.size());
    for (int i = 0; i < tabs.size(); ++i) {
        tabIndex.insert(tabs.at(i).id, i);
    }
}

void TabManager::ProfileTabs::rebuildGroupIndex()
{
    groupIndex.clear();
    groupIndex.reserve(groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        groupIndex.insert(groups.at(i).id, i);
    }
}

TabManager::TabManager(QObject *parent)
    : TabManager(AppPaths::dataFile(QStringLiteral("tabs.json")), parent)
{}

TabManager::TabManager(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath, Tag, JsonFile::Expect::Object, QJsonDocument::Indented)
    , m_browsingWrites([this] { return writeFile(); })
{
    load();
}

TabManager::~TabManager()
{
    if ((m_browsingWrites.isPending() || !m_lastSaveOk) && m_file.isWritable()) {
        save();
    }
}

QList<Tab> TabManager::getTabsForProfile(const QString &profileId) const
{
    const ProfileTabs *data = dataOf(profileId);
    return data ? data->tabs : QList<Tab>();
}

Tab TabManager::getTab(const QString &profileId, const QString &tabId) const
{
    const ProfileTabs *data = dataOf(profileId);
    if (!data) {
        return Tab();
    }
    const auto it = data->tabIndex.constFind(tabId);
    return it == data->tabIndex.constEnd() ? Tab() : data->tabs.at(it.value());
}

QString TabManager::getActiveTab(const QString &profileId) const
{
    return m_activeTabs.value(profileId);
}

QString TabManager::createTab(const QString &profileId, const QString &url, const QString &title)
{
    if (!Ids::isValidProfileId(profileId)) {
        qWarning().noquote() << Tag << "not creating a tab for an invalid profile id";
        return QString();
    }
    ProfileTabs &data = dataFor(profileId);
    Tab tab;
    tab.id = uniqueTabId(data);
    tab.url = url;
    tab.title = title;
    data.tabIndex.insert(tab.id, data.tabs.size());
    data.tabs.append(tab);
    save();
    emit tabsChanged(profileId);
    return tab.id;
}

void TabManager::setActiveTab(const QString &profileId, const QString &tabId)
{
    if (!Ids::isValidProfileId(profileId) || m_activeTabs.value(profileId) == tabId) {
        return;
    }
    if (tabId.isEmpty()) {
        m_activeTabs.remove(profileId);
    } else if (Ids::isValidId(tabId)) {
        m_activeTabs.insert(profileId, tabId);
    } else {
        qWarning().noquote() << Tag << "ignoring an invalid active tab id";
        return;
    }
    m_browsingWrites.schedule();
}

bool TabManager::updateTab(const QString &profileId, const QString &tabId, const Tab &tab,
                           Origin origin)
{
    Tab *found = findTab(profileId, tabId);
    if (!found) {
        return false;
    }
    Tab &stored = *found;
    stored.title = tab.title;
    stored.url = tab.url;
    stored.favicon = tab.favicon;
    stored.isPinned = tab.isPinned;
    stored.hasCustomTitle = tab.hasCustomTitle;
    stored.subtitle = tab.subtitle;
    stored.groupId = tab.groupId;
    bool saved = true;
    if (origin == Origin::Page) {
        m_browsingWrites.schedule();
    } else {
        saved = save();
    }
    emit tabsChanged(profileId);
    return saved;
}

bool TabManager::closeTab(const QString &profileId, const QString &tabId)
{
    ProfileTabs *data = dataOf(profileId);
    const int position = data ? data->tabIndex.value(tabId, -1) : -1;
    if (position < 0) {
        return false;
    }
    data->tabs.removeAt(position);
    data->rebuildTabIndex();
    // A closed tab can no longer be the one to come back to.
    if (m_activeTabs.value(profileId) == tabId) {
        m_activeTabs.remove(profileId);
    }
    if (data->isEmpty()) {
        m_profiles.remove(profileId);
    }
    const bool saved = save();
    emit tabClosed(profileId, tabId);
    emit tabsChanged(profileId);
    return saved;
}

void TabManager::removeProfile(const QString &profileId)
{
    const ProfileTabs *data = dataOf(profileId);
    bool hadSaved = false;
    if (data) {
        for (const TabGroup &group : data->groups) {
            hadSaved = hadSaved || group.isSaved;
        }
    }
    const bool hadData = m_profiles.remove(profileId) > 0;
    const bool hadActive = m_activeTabs.remove(profileId) > 0;
    if (!hadData && !hadActive) {
        return;
    }
    save();
    emit tabsChanged(profileId);
    if (hadSaved) {
        emit savedGroupsChanged(profileId);
    }
}

QList<TabGroup> TabManager::getGroupsForProfile(const QString &profileId) const
{
    const ProfileTabs *data = dataOf(profileId);
    return data ? data->groups : QList<TabGroup>();
}

QList<TabGroup> TabManager::getSavedGroupsForProfile(const QString &profileId) const
{
    QList<TabGroup> saved;
    if (const ProfileTabs *data = dataOf(profileId)) {
        for (const TabGroup &group : data->groups) {
            if (group.isSaved) {
                saved.append(group);
            }
        }
    }
    return saved;
}

TabGroup TabManager::getGroup(const QString &profileId, const QString &groupId) const
{
    const ProfileTabs *data = dataOf(profileId);
    if (!data) {
        return TabGroup();
    }
    const auto it = data->groupIndex.constFind(groupId);
    return it == data->groupIndex.constEnd() ? TabGroup() : data->groups.at(it.value());
}

QString TabManager::createGroup(const QString &profileId, const QString &name, TabGroupColor color,
                                bool saved)
{
    if (!Ids::isValidProfileId(profileId)) {
        qWarning().noquote() << Tag << "not creating a group for an invalid profile id";
        return QString();
    }
    ProfileTabs &data = dataFor(profileId);
    TabGroup group;
    group.id = uniqueGroupId(data);
    group.name = name;
    group.color = color;
    group.isSaved = saved;
    data.groupIndex.insert(group.id, data.groups.size());
    data.groups.append(group);
    save();
    emit groupCreated(profileId, group.id);
    emit tabsChanged(profileId);
    if (saved) {
        emit savedGroupsChanged(profileId);
    }
    return group.id;
}

bool TabManager::updateGroup(const QString &profileId, const QString &groupId,
                             const TabGroup &group)
{
    TabGroup *found = findGroup(profileId, groupId);
    if (!found) {
        return false;
    }
    TabGroup &stored = *found;
    stored.name = group.name;
    stored.color = group.color;
    stored.isCollapsed = group.isCollapsed;
    stored.isSaved = group.isSaved;
    stored.savedUrls = group.savedUrls;
    const bool saved = save();
    emit groupChanged(profileId, groupId);
    emit tabsChanged(profileId);
    return saved;
}

bool TabManager::removeGroup(const QString &profileId, const QString &groupId)
{
    ProfileTabs *data = dataOf(profileId);
    const int position = data ? data->groupIndex.value(groupId, -1) : -1;
    if (position < 0) {
        return false;
    }
    for (Tab &tab : data->tabs) {
        if (tab.groupId == groupId) {
            tab.groupId.clear();
        }
    }
    const bool removed = !data->groups.at(position).isSaved;
    if (removed) {
        data->groups.removeAt(position);
        data->rebuildGroupIndex();
    }
    const bool saved = save();
    if (removed) {
        emit groupRemoved(profileId, groupId);
    }
    emit tabsChanged(profileId);
    return saved;
}

void TabManager::unsaveGroup(const QString &profileId, const QString &groupId)
{
    TabGroup *found = findGroup(profileId, groupId);
    if (!found) {
        return;
    }
    TabGroup &group = *found;
    group.isSaved = false;
    group.savedUrls.clear();
    save();
    emit groupChanged(profileId, groupId);
    emit savedGroupsChanged(profileId);
}

void TabManager::toggleGroupCollapsed(const QString &profileId, const QString &groupId)
{
    TabGroup *found = findGroup(profileId, groupId);
    if (!found) {
        return;
    }
    TabGroup &group = *found;
    group.isCollapsed = !group.isCollapsed;
    save();
    emit groupChanged(profileId, groupId);
    emit tabsChanged(profileId);
}

int TabManager::nextGroupNumber(const QString &profileId) const
{
    // Anchored so that the whole name must match ("$" alone lets a trailing line feed through).
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("tab group (\\d+)")));
    const ProfileTabs *data = dataOf(profileId);
    if (!data) {
        return 1;
    }
    bool matched = false;
    int largest = 0;
    for (const TabGroup &group : data->groups) {
        const QRegularExpressionMatch match = pattern.match(group.name);
        if (!match.hasMatch()) {
            continue;
        }
        matched = true;
        bool ok = false;
        const int number = match.captured(1).toInt(&ok);
        if (ok) {
            largest = qMax(largest, number);
        }
    }
    if (!matched) {
        return 1;
    }
    // "tab group 2147483647" must not wrap the next number round to a negative one.
    return largest == INT_MAX ? INT_MAX : largest + 1;
}

void TabManager::addTabToGroup(const QString &profileId, const QString &tabId,
                               const QString &groupId)
{
    ProfileTabs *data = dataOf(profileId);
    if (!data) {
        return;
    }
    const auto tabIt = data->tabIndex.constFind(tabId);
    const auto groupIt = data->groupIndex.constFind(groupId);
    if (tabIt == data->tabIndex.constEnd() || groupIt == data->groupIndex.constEnd()) {
        return;
    }
    const int position = tabIt.value();
    int lastMember = -1;
    for (int i = 0; i < data->tabs.size(); ++i) {
        if (data->tabs.at(i).groupId == groupId) {
            lastMember = i;
        }
    }
    // Keep the group's tabs side by side: the new member goes right after the last one.
    if (lastMember >= 0 && position != lastMember && position != lastMember + 1) {
        Tab tab = data->tabs.takeAt(position);
        const int target = position < lastMember ? lastMember : lastMember + 1;
        data->tabs.insert(target, tab);
        data->rebuildTabIndex();
    }
    data->tabs[data->tabIndex.value(tabId)].groupId = groupId;
    TabGroup &group = data->groups[groupIt.value()];
    const bool expanded = group.isCollapsed;
    group.isCollapsed = false;
    save();
    if (expanded) {
        emit groupChanged(profileId, groupId);
    }
    emit tabsChanged(profileId);
}

void TabManager::removeTabFromGroup(const QString &profileId, const QString &tabId)
{
    Tab *found = findTab(profileId, tabId);
    if (!found) {
        return;
    }
    found->groupId.clear();
    save();
    emit tabsChanged(profileId);
}

QList<Tab> TabManager::getTabsInGroup(const QString &profileId, const QString &groupId) const
{
    QList<Tab> members;
    if (const ProfileTabs *data = dataOf(profileId)) {
        for (const Tab &tab : data->tabs) {
            if (tab.groupId == groupId) {
                members.append(tab);
            }
        }
    }
    return members;
}

void TabManager::addUrlToGroupDocument(const QString &profileId, const QString &groupId,
                                       const QString &url)
{
    TabGroup *found = findGroup(profileId, groupId);
    if (!found) {
        return;
    }
    found->savedUrls.append(url);
    save();
    emit groupChanged(profileId, groupId);
}

QJsonObject TabManager::exportSavedGroups() const
{
    QJsonObject object;
    for (auto it = m_profiles.constBegin(); it != m_profiles.constEnd(); ++it) {
        QJsonArray groups;
        for (const TabGroup &group : it.value().groups) {
            if (group.isSaved) {
                groups.append(group.toSyncJson());
            }
        }
        if (!groups.isEmpty()) {
            object.insert(it.key(), groups);
        }
    }
    return object;
}

void TabManager::importSavedGroups(const QJsonObject &object)
{
    int dropped = 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!Ids::isValidProfileId(it.key()) || !it.value().isArray()) {
            ++dropped;
            continue;
        }
        const QJsonArray groups = it.value().toArray();
        ProfileTabs &data = dataFor(it.key());
        for (const QJsonValue &value : groups) {
            TabGroup group = TabGroup::fromJson(value.toObject());
            if (!Ids::isValidId(group.id)) {
                ++dropped;
                continue;
            }
            if (group.color < 0 || group.color > 8) {
                group.color = 0;
            }
            group.isSaved = true;
            group.isCollapsed = false;
            const auto known = data.groupIndex.constFind(group.id);
            if (known == data.groupIndex.constEnd()) {
                data.groupIndex.insert(group.id, data.groups.size());
                data.groups.append(group);
            } else {
                data.groups[known.value()] = group;
            }
        }
        if (data.isEmpty()) {
            m_profiles.remove(it.key());
        }
    }
    if (dropped > 0) {
        qWarning().noquote() << Tag << "import dropped" << dropped
                             << "groups or profiles with invalid ids";
    }
    save();
}

void TabManager::clear()
{
    m_profiles.clear();
    m_activeTabs.clear();
    save();
}

void TabManager::load()
{
    const JsonFile::LoadResult result = m_file.load();
    if (!result.ok()) {
        return;
    }
    const QJsonObject root = result.document.object();
    int dropped = 0;

    const QJsonObject groups = root.value(GroupsKey).toObject();
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
        if (!Ids::isValidProfileId(it.key())) {
            ++dropped;
            continue;
        }
        ProfileTabs &data = dataFor(it.key());
        for (const QJsonValue &value : it.value().toArray()) {
            const TabGroup group = TabGroup::fromJson(value.toObject());
            if (!Ids::isValidId(group.id) || data.groupIndex.contains(group.id)) {
                ++dropped;
                continue;
            }
            data.groupIndex.insert(group.id, data.groups.size());
            data.groups.append(group);
        }
    }

    const QJsonObject tabs = root.value(TabsKey).toObject();
    // Tabs of one site carry the same icon: they share one text instead of a copy each, which
    // with thousands of tabs is most of the store's memory.
    QSet<QString> favicons;
    for (auto it = tabs.constBegin(); it != tabs.constEnd(); ++it) {
        if (!Ids::isValidProfileId(it.key())) {
            ++dropped;
            continue;
        }
        ProfileTabs &data = dataFor(it.key());
        for (const QJsonValue &value : it.value().toArray()) {
            Tab tab = Tab::fromJson(value.toObject());
            if (!Ids::isValidId(tab.id) || data.tabIndex.contains(tab.id)) {
                ++dropped;
                continue;
            }
            if (!tab.favicon.isEmpty()) {
                const auto shared = favicons.constFind(tab.favicon);
                if (shared != favicons.constEnd())
                    tab.favicon = *shared;
                else
                    favicons.insert(tab.favicon);
            }
            if (!tab.groupId.isEmpty() && !Ids::isValidId(tab.groupId)) {
                tab.groupId.clear();
            }
            data.tabIndex.insert(tab.id, data.tabs.size());
            data.tabs.append(tab);
        }
    }

    const QJsonObject active = root.value(ActiveTabsKey).toObject();
    for (auto it = active.constBegin(); it != active.constEnd(); ++it) {
        const QString tabId = it.value().toString();
        if (Ids::isValidProfileId(it.key()) && Ids::isValidId(tabId)) {
            m_activeTabs.insert(it.key(), tabId);
        } else {
            ++dropped;
        }
    }

    for (auto it = m_profiles.begin(); it != m_profiles.end();) {
        it = it.value().isEmpty() ? m_profiles.erase(it) : std::next(it);
    }
    if (dropped > 0) {
        qWarning().noquote() << Tag << "load dropped" << dropped
                             << "entries with invalid or repeated ids";
    }
}

bool TabManager::flushPendingWrites()
{
    return m_browsingWrites.flush();
}

bool TabManager::save()
{
    return m_browsingWrites.writeNow();
}

bool TabManager::writeFile()
{
    QJsonObject tabs;
    QJsonObject groups;
    for (auto it = m_profiles.constBegin(); it != m_profiles.constEnd(); ++it) {
        const ProfileTabs &data = it.value();
        if (!data.jsonValid) {
            data.tabsJson = QJsonArray();
            for (const Tab &tab : data.tabs) {
                data.tabsJson.append(tab.toJson());
            }
            data.groupsJson = QJsonArray();
            for (const TabGroup &group : data.groups) {
                data.groupsJson.append(group.toJson());
            }
            data.jsonValid = true;
        }
        if (!data.tabs.isEmpty()) {
            tabs.insert(it.key(), data.tabsJson);
        }
        if (!data.groups.isEmpty()) {
            groups.insert(it.key(), data.groupsJson);
        }
    }
    QJsonObject active;
    for (auto it = m_activeTabs.constBegin(); it != m_activeTabs.constEnd(); ++it) {
        active.insert(it.key(), it.value());
    }
    const QJsonObject root{{TabsKey, tabs}, {ActiveTabsKey, active}, {GroupsKey, groups}};
    m_lastSaveOk = m_file.save(QJsonDocument(root));
    return m_lastSaveOk;
}

TabManager::ProfileTabs *TabManager::dataOf(const QString &profileId)
{
    const auto it = m_profiles.find(profileId);
    if (it == m_profiles.end()) {
        return nullptr;
    }
    it.value().jsonValid = false;
    return &it.value();
}

TabManager::ProfileTabs &TabManager::dataFor(const QString &profileId)
{
    ProfileTabs &data = m_profiles[profileId];
    data.jsonValid = false;
    return data;
}

Tab *TabManager::findTab(const QString &profileId, const QString &tabId)
{
    ProfileTabs *data = dataOf(profileId);
    if (!data) {
        return nullptr;
    }
    const auto it = data->tabIndex.constFind(tabId);
    return it == data->tabIndex.constEnd() ? nullptr : &data->tabs[it.value()];
}

TabGroup *TabManager::findGroup(const QString &profileId, const QString &groupId)
{
    ProfileTabs *data = dataOf(profileId);
    if (!data) {
        return nullptr;
    }
    const auto it = data->groupIndex.constFind(groupId);
    return it == data->groupIndex.constEnd() ? nullptr : &data->groups[it.value()];
}

const TabManager::ProfileTabs *TabManager::dataOf(const QString &profileId) const
{
    const auto it = m_profiles.constFind(profileId);
    return it == m_profiles.constEnd() ? nullptr : &it.value();
}

QString TabManager::uniqueTabId(const ProfileTabs &data) const
{
    QString id;
    do {
        id = Ids::newTabId();
    } while (data.tabIndex.contains(id));
    return id;
}

QString TabManager::uniqueGroupId(const ProfileTabs &data) const
{
    QString id;
    do {
        id = Ids::newGroupId();
    } while (data.groupIndex.contains(id));
    return id;
}
