#include "AppManager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

#include "core/AppPaths.h"
#include "core/Ids.h"
#include "core/JsonFile.h"

namespace {
const QString Tag = QStringLiteral("[AppManager]");
const QString ActiveAppsKey = QStringLiteral("_activeApps");

bool isCatalogHost(const QString &url)
{
    return AppManager::knownCatalogHosts().contains(QUrl(url).host().toLower());
}
} // namespace

void AppManager::ProfileApps::rebuildIndex()
{
    index.clear();
    index.reserve(apps.size());
    for (int i = 0; i < apps.size(); ++i) {
        index.insert(apps.at(i).id, i);
    }
}

AppManager::AppManager(QObject *parent)
    : AppManager(AppPaths::dataFile(QStringLiteral("apps.json")), parent)
{}

AppManager::AppManager(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath, Tag, JsonFile::Expect::Object, QJsonDocument::Indented)
    , m_browsingWrites([this] { return writeFile(); })
{
    load();
}

AppManager::~AppManager()
{
    if ((m_browsingWrites.isPending() || !m_lastSaveOk) && m_file.isWritable()) {
        save();
    }
}

const QSet<QString> &AppManager::knownCatalogHosts()
{
    static const QSet<QString> hosts = {
        // Google
        QStringLiteral("calendar.google.com"),
        QStringLiteral("contacts.google.com"),
        QStringLiteral("docs.google.com"),
        QStringLiteral("drive.google.com"),
        QStringLiteral("gemini.google.com"),
        QStringLiteral("keep.google.com"),
        QStringLiteral("meet.google.com"),
        QStringLiteral("messages.google.com"),
        QStringLiteral("photos.google.com"),
        QStringLiteral("sheets.google.com"),
        QStringLiteral("slides.google.com"),
        QStringLiteral("translate.google.com"),
        QStringLiteral("workspace.google.com"),
        QStringLiteral("youtube.com"),
        QStringLiteral("www.youtube.com"),
        QStringLiteral("music.youtube.com"),
        // Microsoft
        QStringLiteral("outlook.office.com"),
        QStringLiteral("outlook.office365.com"),
        QStringLiteral("onedrive.live.com"),
        QStringLiteral("www.office.com"),
        QStringLiteral("office.com"),
        QStringLiteral("www.onenote.com"),
        QStringLiteral("teams.microsoft.com"),
        QStringLiteral("teams.live.com"),
        QStringLiteral("www.linkedin.com"),
        QStringLiteral("linkedin.com"),
        // Yahoo
        QStringLiteral("finance.yahoo.com"),
        QStringLiteral("news.yahoo.com"),
        QStringLiteral("sports.yahoo.com"),
        QStringLiteral("www.flickr.com"),
        QStringLiteral("flickr.com"),
        // Apple
        QStringLiteral("www.icloud.com"),
        QStringLiteral("icloud.com"),
        // Popular
        QStringLiteral("start.atlassian.com"),
        QStringLiteral("bitbucket.org"),
        QStringLiteral("bsky.app"),
        QStringLiteral("discord.com"),
        QStringLiteral("facebook.com"),
        QStringLiteral("www.facebook.com"),
        QStringLiteral("github.com"),
        QStringLiteral("jira.atlassian.com"),
        QStringLiteral("quickbooks.intuit.com"),
        QStringLiteral("reddit.com"),
        QStringLiteral("www.reddit.com"),
        QStringLiteral("stackexchange.com"),
        QStringLiteral("stackoverflow.com"),
        QStringLiteral("web.telegram.org"),
        QStringLiteral("ticktick.com"),
        QStringLiteral("web.whatsapp.com"),
        QStringLiteral("x.com"),
        QStringLiteral("www.xero.com"),
        QStringLiteral("xero.com"),
        // The providers' mail and sign-in pages
        QStringLiteral("mail.google.com"),
        QStringLiteral("accounts.google.com"),
        QStringLiteral("outlook.live.com"),
        QStringLiteral("login.live.com"),
        QStringLiteral("login.microsoftonline.com"),
        QStringLiteral("mail.yahoo.com"),
        QStringLiteral("login.yahoo.com"),
        QStringLiteral("appleid.apple.com"),
    };
    return hosts;
}

QList<AppInfo> AppManager::getAppsForProfile(const QString &profileId) const
{
    const ProfileApps *data = appsOf(profileId);
    return data ? data->apps : QList<AppInfo>();
}

QList<AppInfo> AppManager::getCustomApps() const
{
    QList<AppInfo> custom;
    QSet<QString> seenUrls;
    for (const QString &profileId : profileIds()) {
        for (const AppInfo &app : m_apps.value(profileId).apps) {
            if (app.isCustom && !seenUrls.contains(app.url)) {
                seenUrls.insert(app.url);
                custom.append(app);
            }
        }
    }
    return custom;
}

AppInfo AppManager::getDefaultApp(const QString &profileId) const
{
    if (const ProfileApps *data = appsOf(profileId)) {
        for (const AppInfo &app : data->apps) {
            if (app.isDefault) {
                return app;
            }
        }
    }
    return AppInfo();
}

AppInfo AppManager::getApp(const QString &profileId, const QString &appId) const
{
    const ProfileApps *data = appsOf(profileId);
    if (!data) {
        return AppInfo();
    }
    const auto it = data->index.constFind(appId);
    return it == data->index.constEnd() ? AppInfo() : data->apps.at(it.value());
}

QString AppManager::getActiveApp(const QString &profileId) const
{
    return m_activeApps.value(profileId);
}

QStringList AppManager::profileIds() const
{
    // Sorted so that "first seen" rules (getCustomApps) do not depend on hash order.
    QStringList ids = m_apps.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString AppManager::addApp(const QString &profileId, const QString &name, const QString &url,
                           const QString &icon, bool isCustom)
{
    AppInfo app;
    app.name = name;
    app.url = url;
    app.icon = icon;
    app.isCustom = isCustom;
    return appendApp(profileId, app);
}

QString AppManager::addDefaultApp(const QString &profileId, const QString &name, const QString &url,
                                  const QString &icon, const QString &providerKey)
{
    AppInfo app;
    app.name = name;
    app.url = url;
    app.icon = icon;
    app.isDefault = true;
    app.provider = providerKey;
    return appendApp(profileId, app);
}

QString AppManager::appendApp(const QString &profileId, AppInfo app)
{
    if (!Ids::isValidProfileId(profileId)) {
        qWarning().noquote() << Tag << "not adding an app to an invalid profile id";
        return QString();
    }
    app.id = uniqueAppId();
    m_usedIds.insert(app.id);
    ProfileApps &data = appsFor(profileId);
    data.index.insert(app.id, data.apps.size());
    data.apps.append(app);
    save();
    emit appsChanged();
    return app.id;
}

void AppManager::removeProfile(const QString &profileId)
{
    const bool hadApps = m_apps.remove(profileId) > 0;
    const bool hadActive = m_activeApps.remove(profileId) > 0;
    if (!hadApps && !hadActive) {
        return;
    }
    save();
    emit appsChanged();
}

bool AppManager::reorderApps(const QString &profileId, const QList<QString> &appIds)
{
    ProfileApps *data = appsOf(profileId);
    if (!data || appIds.size() != data->apps.size()) {
        return false;
    }
    QList<AppInfo> reordered;
    reordered.reserve(appIds.size());
    QSet<QString> seen;
    seen.reserve(appIds.size());
    for (const QString &appId : appIds) {
        const auto it = data->index.constFind(appId);
        if (it == data->index.constEnd() || seen.contains(appId)) {
            qWarning().noquote() << Tag << "reorder ignored: not every app exactly once";
            return false;
        }
        seen.insert(appId);
        reordered.append(data->apps.at(it.value()));
    }
    data->apps = reordered;
    data->rebuildIndex();
    const bool saved = save();
    emit appsChanged();
    return saved;
}

bool AppManager::updateDefaultEmailApp(const QString &profileId, const QString &name,
                                       const QString &url, const QString &iconPath,
                                       const QString &providerKey)
{
    ProfileApps *data = appsOf(profileId);
    if (!data) {
        return false;
    }
    for (AppInfo &app : data->apps) {
        if (!app.isDefault) {
            continue;
        }
        if (app.provider == providerKey) {
            return false;
        }
        const QString oldUrl = app.url;
        app.name = name;
        app.url = url;
        app.icon = iconPath;
        app.provider = providerKey;
        if (app.currentUrl.isEmpty() || app.currentUrl == oldUrl) {
            app.currentUrl = url;
        }
        const bool saved = save();
        emit appsChanged();
        return saved;
    }
    return false;
}

bool AppManager::renameApp(const QString &profileId, const QString &appId, const QString &name)
{
    AppInfo *app = find(profileId, appId);
    if (!app) {
        return false;
    }
    if (app->name == name) {
        return true;
    }
    app->name = name;
    const bool saved = save();
    emit appsChanged();
    return saved;
}

bool AppManager::setAppUrl(const QString &profileId, const QString &appId, const QString &url)
{
    AppInfo *app = find(profileId, appId);
    if (!app) {
        return false;
    }
    if (app->url == url) {
        return true;
    }
    app->url = url;
    const bool saved = save();
    emit appsChanged();
    return saved;
}

bool AppManager::setPinnedUrl(const QString &profileId, const QString &appId, const QString &url)
{
    AppInfo *app = find(profileId, appId);
    if (!app) {
        return false;
    }
    if (app->pinnedUrl == url) {
        return true;
    }
    app->pinnedUrl = url;
    const bool saved = save();
    emit appsChanged();
    return saved;
}

bool AppManager::removeApp(const QString &profileId, const QString &appId)
{
    ProfileApps *data = appsOf(profileId);
    if (!data) {
        return false;
    }
    const auto it = data->index.constFind(appId);
    if (it == data->index.constEnd()) {
        return false;
    }
    data->apps.removeAt(it.value());
    data->rebuildIndex();
    if (m_activeApps.value(profileId) == appId) {
        m_activeApps.remove(profileId);
    }
    const bool saved = save();
    emit appsChanged();
    return saved;
}

bool AppManager::setCurrentUrl(const QString &profileId, const QString &appId, const QString &url)
{
    AppInfo *app = find(profileId, appId);
    if (!app) {
        return false;
    }
    if (app->currentUrl == url) {
        return true;
    }
    app->currentUrl = url;
    m_browsingWrites.schedule();
    return true;
}

bool AppManager::setActiveApp(const QString &profileId, const QString &appId)
{
    if (appId.isEmpty()) {
        if (m_activeApps.remove(profileId) > 0) {
            m_browsingWrites.schedule();
        }
        return true;
    }
    if (!find(profileId, appId)) {
        return false;
    }
    if (m_activeApps.value(profileId) == appId) {
        return true;
    }
    m_activeApps.insert(profileId, appId);
    m_browsingWrites.schedule();
    return true;
}

bool AppManager::flushPendingWrites()
{
    return m_browsingWrites.flush();
}

QJsonObject AppManager::exportApps() const
{
    QJsonObject object;
    for (auto it = m_apps.constBegin(); it != m_apps.constEnd(); ++it) {
        const ProfileApps &data = it.value();
        if (!data.jsonValid) {
            data.json = QJsonArray();
            for (const AppInfo &app : data.apps) {
                data.json.append(app.toJson());
            }
            data.jsonValid = true;
        }
        object.insert(it.key(), data.json);
    }
    QJsonObject active;
    for (auto it = m_activeApps.constBegin(); it != m_activeApps.constEnd(); ++it) {
        active.insert(it.key(), it.value());
    }
    object.insert(ActiveAppsKey, active);
    return object;
}

void AppManager::importApps(const QJsonObject &object)
{
    readObject(object, true);
    save();
}

void AppManager::clear()
{
    m_apps.clear();
    m_activeApps.clear();
    m_usedIds.clear();
    save();
}

void AppManager::readObject(const QJsonObject &object, bool merge)
{
    int dropped = 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        if (key.startsWith(QLatin1Char('_'))) {
            if (key != ActiveAppsKey) {
                continue;
            }
            const QJsonObject active = it.value().toObject();
            for (auto a = active.constBegin(); a != active.constEnd(); ++a) {
                const QString appId = a.value().toString();
                if (Ids::isValidProfileId(a.key()) && Ids::isValidId(appId)) {
                    m_activeApps.insert(a.key(), appId);
                } else {
                    ++dropped;
                }
            }
            continue;
        }
        if (!Ids::isValidProfileId(key) || !it.value().isArray()) {
            ++dropped;
            continue;
        }
        ProfileApps &data = appsFor(key);
        const QJsonArray apps = it.value().toArray();
        for (const QJsonValue &value : apps) {
            const QJsonObject appObject = value.toObject();
            AppInfo app = AppInfo::fromJson(appObject);
            if (!Ids::isValidId(app.id)) {
                ++dropped;
                continue;
            }
            if (!appObject.contains(QStringLiteral("isCustom"))) {
                app.isCustom = !isCatalogHost(app.url);
            }
            const auto known = data.index.constFind(app.id);
            if (known == data.index.constEnd()) {
                data.index.insert(app.id, data.apps.size());
                data.apps.append(app);
                m_usedIds.insert(app.id);
            } else if (merge) {
                data.apps[known.value()] = app;
            } else {
                ++dropped;
            }
        }
    }
    if (dropped > 0) {
        qWarning().noquote() << Tag << (merge ? "import dropped" : "load dropped") << dropped
                             << "entries with invalid or repeated ids";
    }
}

void AppManager::load()
{
    const JsonFile::LoadResult result = m_file.load();
    if (result.ok()) {
        readObject(result.document.object(), false);
    }
}

bool AppManager::save()
{
    return m_browsingWrites.writeNow();
}

bool AppManager::writeFile()
{
    m_lastSaveOk = m_file.save(QJsonDocument(exportApps()));
    return m_lastSaveOk;
}

AppManager::ProfileApps *AppManager::appsOf(const QString &profileId)
{
    const auto it = m_apps.find(profileId);
    if (it == m_apps.end()) {
        return nullptr;
    }
    it.value().jsonValid = false;
    return &it.value();
}

AppManager::ProfileApps &AppManager::appsFor(const QString &profileId)
{
    ProfileApps &data = m_apps[profileId];
    data.jsonValid = false;
    return data;
}

const AppManager::ProfileApps *AppManager::appsOf(const QString &profileId) const
{
    const auto it = m_apps.constFind(profileId);
    return it == m_apps.constEnd() ? nullptr : &it.value();
}

AppInfo *AppManager::find(const QString &profileId, const QString &appId)
{
    ProfileApps *data = appsOf(profileId);
    if (!data) {
        return nullptr;
    }
    const auto it = data->index.constFind(appId);
    return it == data->index.constEnd() ? nullptr : &data->apps[it.value()];
}

QString AppManager::uniqueAppId() const
{
    // Several apps made in one millisecond (a new profile's first apps, an import) would
    // otherwise share an id, and views and clicks would reach the wrong app.
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    QString id = Ids::appIdForTime(ms);
    while (m_usedIds.contains(id)) {
        id = Ids::appIdForTime(++ms);
    }
    return id;
}
