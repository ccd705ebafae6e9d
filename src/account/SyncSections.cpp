#include "account/SyncSections.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include "bookmarks/BookmarkManager.h"
#include "bridge/TidewranglerManager.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"

const QStringList SyncSections::HashKeys = {
    QStringLiteral("apps"), QStringLiteral("bookmarks"), QStringLiteral("preferences"),
    QStringLiteral("profiles"), QStringLiteral("tabGroups")};

QJsonValue SyncSection::emptyValue() const
{
    return type == Type::Array ? QJsonValue(QJsonArray()) : QJsonValue(QJsonObject());
}

QJsonValue SyncSection::coerce(const QJsonValue &value) const
{
    if (type == Type::Array)
        return value.isArray() ? value : emptyValue();
    return value.isObject() ? value : emptyValue();
}

bool SyncSection::isEmpty(const QJsonValue &value)
{
    if (value.isArray())
        return value.toArray().isEmpty();
    if (value.isObject())
        return value.toObject().isEmpty();
    return true;
}

void SyncSections::add(const SyncSection &section)
{
    for (SyncSection &known : m_sections) {
        if (known.key == section.key) {
            known = section;
            return;
        }
    }
    m_sections.append(section);
}

const SyncSection *SyncSections::find(const QString &key) const
{
    for (const SyncSection &section : m_sections)
        if (section.key == key)
            return &section;
    return nullptr;
}

QList<const SyncSection *> SyncSections::withFlag(SyncSection::Flag flag) const
{
    QList<const SyncSection *> result;
    for (const SyncSection &section : m_sections)
        if (section.flags.testFlag(flag))
            result.append(&section);
    return result;
}

QJsonObject SyncSections::hashObject() const
{
    QJsonObject object;
    for (const QString &key : HashKeys)
        object.insert(key, QJsonObject());
    for (const SyncSection &section : m_sections)
        if (section.flags.testFlag(SyncSection::InHash) && HashKeys.contains(section.key))
            object.insert(section.key, section.exportSection());
    return object;
}

QString SyncSections::computeHash() const
{
    // QJsonObject keeps its members sorted by key, so the bytes do not depend on the order in
    // which a store built its data.
    const QByteArray bytes = QJsonDocument(hashObject()).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

SignInPlan planSignIn(bool isNewUser, const QJsonObject &accountData,
                      const std::function<bool(const QJsonArray &)> &profilesAcceptable)
{
    SignInPlan plan;
    const QJsonValue direction = accountData.value(QStringLiteral("syncDirection"));
    plan.direction = direction.isString() ? direction.toString() : QStringLiteral("pull");
    const bool pull = plan.direction == QLatin1String("pull");
    const QJsonValue profiles = accountData.value(QStringLiteral("profiles"));

    plan.importPreferencesOnly = isNewUser;
    plan.replaceLocalData = !isNewUser && pull && profiles.isArray() && profilesAcceptable &&
                            profilesAcceptable(profiles.toArray());
    plan.selectFirstProfile = !isNewUser;
    plan.uploadAtOnce = plan.direction == QLatin1String("push");

    const QJsonValue hash = accountData.value(QStringLiteral("syncHash"));
    if (hash.isString() && !hash.toString().isEmpty()) {
        // The server's hash describes the server's data: it fits only when the local data is now
        // that data, or when the server says both are the same.
        const bool sameAsServer = plan.replaceLocalData || plan.direction == QLatin1String("none");
        plan.hash =
            sameAsServer ? SignInPlan::Hash::StoreServerHash : SignInPlan::Hash::ComputeLocalHash;
    }
    return plan;
}

void registerStoreSections(SyncSections &sections, const SyncStores &stores)
{
    using F = SyncSection;
    const SyncSection::Flags replaced =
        F::InHash | F::ImportedByPull | F::ClearedByReplacingPull | F::ClearedBySignOut;

    ProfileManager *profiles = stores.profiles;
    sections.add({QStringLiteral("profiles"), F::Type::Array, replaced | F::SentAtQuit,
                  [profiles] { return QJsonValue(profiles->exportProfiles()); },
                  [profiles](const QJsonValue &value) {
                      if (!SyncSection::isEmpty(value))
                          profiles->importProfiles(value.toArray());
                  },
                  [profiles] { profiles->clear(); },
                  [profiles] {
                      return QStringList{profiles->filePath()};
                  }});

    AppManager *apps = stores.apps;
    sections.add({QStringLiteral("apps"), F::Type::Object, replaced | F::SentAtQuit,
                  [apps] { return QJsonValue(apps->exportApps()); },
                  [apps](const QJsonValue &value) {
                      if (!SyncSection::isEmpty(value))
                          apps->importApps(value.toObject());
                  },
                  [apps] { apps->clear(); },
                  [apps] {
                      return QStringList{apps->filePath()};
                  }});

    // A pull applies the account's preferences even when they are empty (the defaults).
    UserPreferencesManager *preferences = stores.preferences;
    sections.add(
        {QStringLiteral("preferences"), F::Type::Object, replaced | F::SentAtQuit,
         [preferences] { return QJsonValue(preferences->exportToJson()); },
         [preferences](const QJsonValue &value) { preferences->importFromJson(value.toObject()); },
         [preferences] { preferences->clear(); },
         [preferences] {
             return QStringList{preferences->filePath()};
         }});

    // Saved groups live with the tabs: clearing them clears every tab. Not sent at quit: the
    // groups change only through the tab bar, whose changes the debounce has uploaded.
    TabManager *tabs = stores.tabs;
    sections.add({QStringLiteral("tabGroups"), F::Type::Object, replaced | F::MergedFromSyncReply,
                  [tabs] { return QJsonValue(tabs->exportSavedGroups()); },
                  [tabs](const QJsonValue &value) {
                      if (!SyncSection::isEmpty(value))
                          tabs->importSavedGroups(value.toObject());
                  },
                  [tabs] { tabs->clear(); },
                  [tabs] {
                      return QStringList{tabs->filePath()};
                  }});

    // Each profile's own bookmark file, for every profile there is. A replacing pull clears
    // none: the import replaces the files the account brings and leaves the others. The sign-out
    // empties the trees in memory only; the files stay on disk, so nothing is copied aside.
    BookmarkManager *bookmarks = stores.bookmarks;
    sections.add({QStringLiteral("bookmarks"), F::Type::Object,
                  F::InHash | F::SentAtQuit | F::ImportedByPull | F::ClearedBySignOut,
                  [bookmarks, profiles] {
                      return QJsonValue(bookmarks->exportNativeBookmarks(profiles->profileIds()));
                  },
                  [bookmarks](const QJsonValue &value) {
                      if (!SyncSection::isEmpty(value))
                          bookmarks->importNativeBookmarks(value.toObject());
                  },
                  [bookmarks] {
                      bookmarks->clear();
                  },
                  {}});
}

void registerBridgeSection(SyncSections &sections, TidewranglerManager *bridge)
{
    using F = SyncSection;
    sections.add({QStringLiteral("tidewranglerConfig"), F::Type::Object, F::MergedFromSyncReply,
                  [bridge] {
                      if (!bridge->isLoaded() ||
                          (bridge->relayUrl().isEmpty() && bridge->relayAuthToken().isEmpty()))
                          return QJsonValue(QJsonObject());
                      return QJsonValue(
                          QJsonDocument::fromJson(bridge->configAsJson().toUtf8()).object());
                  },
                  [bridge](const QJsonValue &value) {
                      bridge->updateConfig(QString::fromUtf8(QJsonDocument(value.toObject())
                                                                 .toJson(QJsonDocument::Compact)),
                                           TidewranglerManager::Source::Sync);
                  },
                  {},
                  {}});
}
