#include "ProfileManager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QSet>

#include "core/AppPaths.h"
#include "core/Ids.h"
#include "core/JsonFile.h"

namespace {
const QString Tag = QStringLiteral("[ProfileManager]");
}

ProfileManager::ProfileManager(QObject *parent)
    : ProfileManager(AppPaths::dataFile(QStringLiteral("profiles.json")), parent)
{}

ProfileManager::ProfileManager(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath, Tag, JsonFile::Expect::Array, QJsonDocument::Indented)
{
    load();
}

ProfileManager::~ProfileManager()
{
    if (!m_lastSaveOk && m_file.isWritable()) {
        save();
    }
}

QList<Profile> ProfileManager::getProfiles() const
{
    return m_profiles;
}

Profile ProfileManager::getProfile(const QString &id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.constEnd() ? Profile() : m_profiles.at(it.value());
}

QStringList ProfileManager::profileIds() const
{
    QStringList ids;
    ids.reserve(m_profiles.size());
    for (const Profile &profile : m_profiles) {
        ids.append(profile.id);
    }
    return ids;
}

bool ProfileManager::reorderProfiles(const QList<QString> &ids)
{
    // Only a permutation is safe: a list with one id twice and another missing has the right
    // length but would duplicate one profile and lose the other.
    if (ids.size() != m_profiles.size()) {
        return false;
    }
    QList<Profile> reordered;
    reordered.reserve(ids.size());
    QSet<QString> seen;
    seen.reserve(ids.size());
    for (const QString &id : ids) {
        const auto it = m_index.constFind(id);
        if (it == m_index.constEnd() || seen.contains(id)) {
            qWarning().noquote() << Tag << "reorder ignored: not every profile exactly once";
            return false;
        }
        seen.insert(id);
        reordered.append(m_profiles.at(it.value()));
    }
    m_profiles = reordered;
    rebuildIndex();
    const bool saved = save();
    emit profilesChanged();
    return saved;
}

void ProfileManager::setChromeProfile(const QString &id, const QString &chromeProfileDir)
{
    Profile *profile = find(id);
    if (!profile) {
        return;
    }
    profile->chromeProfile = chromeProfileDir;
    save();
    emit profileUpdated(id);
}

bool ProfileManager::updateProfile(const QString &id, const QString &name, const QColor &color,
                                   const QString &email)
{
    Profile *profile = find(id);
    if (!profile) {
        return false;
    }
    profile->name = name;
    profile->color = color;
    if (!email.isNull()) {
        profile->email = email;
    }
    const bool saved = save();
    emit profileUpdated(id);
    emit profilesChanged();
    return saved;
}

void ProfileManager::setAvatar(const QString &id, const QString &avatar)
{
    Profile *profile = find(id);
    if (!profile) {
        return;
    }
    profile->avatar = avatar;
    save();
    emit profileUpdated(id);
}

void ProfileManager::setEmail(const QString &id, const QString &email)
{
    Profile *profile = find(id);
    // Compare as texts so that a null and an empty e-mail count as the same.
    if (!profile || profile->email == email) {
        return;
    }
    profile->email = email;
    save();
    emit profileUpdated(id);
}

void ProfileManager::setEmailProvider(const QString &id, const QString &key)
{
    Profile *profile = find(id);
    if (!profile || profile->emailProvider == key) {
        return;
    }
    profile->emailProvider = key;
    save();
    emit profileUpdated(id);
}

QString ProfileManager::getEmailProvider(const QString &id) const
{
    return getProfile(id).emailProvider;
}

QString ProfileManager::createProfile(const QString &name, const QColor &color,
                                      const QString &email)
{
    Profile profile;
    profile.id = uniqueNewId();
    profile.name = name;
    profile.color = color;
    profile.email = email;
    m_index.insert(profile.id, m_profiles.size());
    m_profiles.append(profile);
    save();
    emit profilesChanged();
    return profile.id;
}

bool ProfileManager::deleteProfile(const QString &id)
{
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd()) {
        return false;
    }
    m_profiles.removeAt(it.value());
    m_jsonCache.remove(id);
    rebuildIndex();
    const bool saved = save();
    emit profileRemoved(id);
    emit profilesChanged();
    return saved;
}

QJsonArray ProfileManager::exportProfiles() const
{
    QJsonArray array;
    for (const Profile &profile : m_profiles) {
        auto cached = m_jsonCache.find(profile.id);
        if (cached == m_jsonCache.end()) {
            cached = m_jsonCache.insert(profile.id, profile.toJson());
        }
        array.append(cached.value());
    }
    return array;
}

bool ProfileManager::acceptsAny(const QJsonArray &array)
{
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        if (!object.contains(QStringLiteral("name")))
            continue;
        const QString id = Profile::fromJson(object).id;
        if (id.isEmpty() || Ids::isValidProfileId(id))
            return true;
    }
    return false;
}

void ProfileManager::importProfiles(const QJsonArray &array)
{
    int dropped = 0;
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        if (!object.contains(QStringLiteral("name"))) {
            continue;
        }
        Profile incoming = Profile::fromJson(object);
        if (incoming.id.isEmpty()) {
            incoming.id = uniqueNewId();
        } else if (!Ids::isValidProfileId(incoming.id)) {
            // The id becomes a folder name and part of browser keys; never take it as it comes.
            ++dropped;
            continue;
        }
        Profile *known = find(incoming.id);
        if (!known) {
            m_index.insert(incoming.id, m_profiles.size());
            m_profiles.append(incoming);
            continue;
        }
        // A reply from an older client may lack newer keys: keep what it does not mention.
        if (object.contains(QStringLiteral("name")))
            known->name = incoming.name;
        if (object.contains(QStringLiteral("color")))
            known->color = incoming.color;
        if (object.contains(QStringLiteral("avatar")))
            known->avatar = incoming.avatar;
        if (object.contains(QStringLiteral("email")))
            known->email = incoming.email;
        if (object.contains(QStringLiteral("emailProvider")))
            known->emailProvider = incoming.emailProvider;
        if (object.contains(QStringLiteral("chromeProfile")))
            known->chromeProfile = incoming.chromeProfile;
    }
    if (dropped > 0) {
        qWarning().noquote() << Tag << "import dropped" << dropped << "profiles with invalid ids";
    }
    save();
    emit profilesChanged();
}

void ProfileManager::clear()
{
    m_profiles.clear();
    m_index.clear();
    m_jsonCache.clear();
    save();
    emit profilesChanged();
}

void ProfileManager::load()
{
    const JsonFile::LoadResult result = m_file.load();
    if (!result.ok()) {
        return;
    }
    const QJsonArray array = result.document.array();
    m_profiles.reserve(array.size());
    for (const QJsonValue &value : array) {
        const Profile profile = Profile::fromJson(value.toObject());
        if (!Ids::isValidProfileId(profile.id)) {
            qWarning().noquote() << Tag << "dropping a stored profile with an invalid id";
            continue;
        }
        if (m_index.contains(profile.id)) {
            qWarning().noquote() << Tag << "dropping a second stored profile with id" << profile.id;
            continue;
        }
        m_index.insert(profile.id, m_profiles.size());
        m_profiles.append(profile);
    }
}

bool ProfileManager::save()
{
    m_lastSaveOk = m_file.save(QJsonDocument(exportProfiles()));
    return m_lastSaveOk;
}

void ProfileManager::rebuildIndex()
{
    m_index.clear();
    m_index.reserve(m_profiles.size());
    for (int i = 0; i < m_profiles.size(); ++i) {
        m_index.insert(m_profiles.at(i).id, i);
    }
}

Profile *ProfileManager::find(const QString &id)
{
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd()) {
        return nullptr;
    }
    m_jsonCache.remove(id);
    return &m_profiles[it.value()];
}

QString ProfileManager::uniqueNewId() const
{
    QString id;
    do {
        id = Ids::newProfileId();
    } while (m_index.contains(id));
    return id;
}
