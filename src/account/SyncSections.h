#pragma once

#include <QFlags>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One member of the cloud-sync payload and of the account data that comes back: which store
// produces and consumes it, and what the sync does with it at each step. A store joins the sync
// by registering its section; the sync code only walks the registration.
struct SyncSection
{
    enum class Type { Array, Object };
    enum Flag {
        InHash = 0x01,                 // part of the change hash
        SentAtQuit = 0x02,             // refilled for the final upload at quit
        ImportedByPull = 0x04,         // taken from the account data by a replacing pull
        MergedFromSyncReply = 0x08,    // merged from every sync reply (and at sign-in)
        ClearedByReplacingPull = 0x10, // emptied before a replacing pull imports
        ClearedBySignOut = 0x20,       // emptied by the sign-out
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    QString key;
    Type type = Type::Object;
    Flags flags;
    std::function<QJsonValue()> exportSection;
    // Given the account data's member, already of this section's type (empty when it was
    // missing or of another type).
    std::function<void(const QJsonValue &)> importSection;
    // What the clearing flags clear.
    std::function<void()> clear;
    // The files that clear() empties: copied aside while they hold unconfirmed changes.
    std::function<QStringList()> files;

    QJsonValue emptyValue() const;
    // `value` when it is of this section's type, else the empty value.
    QJsonValue coerce(const QJsonValue &value) const;
    static bool isEmpty(const QJsonValue &value);
};
Q_DECLARE_OPERATORS_FOR_FLAGS(SyncSection::Flags)

// The registered sections, in registration order.
class SyncSections
{
public:
    // The members of the change hash, always all present (an unregistered one counts as {}).
    static const QStringList HashKeys;

    // Replaces an earlier section of the same key.
    void add(const SyncSection &section);
    const SyncSection *find(const QString &key) const;
    const QList<SyncSection> &all() const { return m_sections; }
    QList<const SyncSection *> withFlag(SyncSection::Flag flag) const;

    // The object whose compact serialisation is hashed.
    QJsonObject hashObject() const;
    // MD5 of the compact JSON of hashObject() (keys sorted), as 32 lower-case hex digits.
    QString computeHash() const;

private:
    QList<SyncSection> m_sections;
};

// What a sign-in does with the account data, decided from the reply alone.
//
// Only a pull by an existing account that brings profiles the profile store accepts clears the
// local data and replaces it. A new account imports only its preferences; "none", "push", any
// other direction and a pull without usable profiles keep the local data.
struct SignInPlan
{
    enum class Hash { Keep, StoreServerHash, ComputeLocalHash };

    QString direction;
    bool replaceLocalData = false;
    bool importPreferencesOnly = false;
    bool selectFirstProfile = false;
    Hash hash = Hash::Keep;
    bool uploadAtOnce = false;
};

// `profilesAcceptable` tells whether an array holds a profile the store would take.
SignInPlan planSignIn(bool isNewUser, const QJsonObject &accountData,
                      const std::function<bool(const QJsonArray &)> &profilesAcceptable);

class AppManager;
class BookmarkManager;
class TidewranglerManager;
class ProfileManager;
class TabManager;
class UserPreferencesManager;

// The stores whose sections ship with the account.
struct SyncStores
{
    ProfileManager *profiles = nullptr;
    AppManager *apps = nullptr;
    UserPreferencesManager *preferences = nullptr;
    TabManager *tabs = nullptr;
    BookmarkManager *bookmarks = nullptr;
};

// Registers "profiles", "apps", "preferences", "tabGroups" and "bookmarks". The stores must
// outlive `sections`.
void registerStoreSections(SyncSections &sections, const SyncStores &stores);

// Registers "tidewranglerConfig": the bridge's relay address and token for the phone, never the
// API key and never hashed, sent at quit or cleared. Every reply merges into the bridge, which
// takes only the address and the token from it. Nothing is exported before the bridge has its
// secrets, or while it has neither address nor token.
void registerBridgeSection(SyncSections &sections, TidewranglerManager *bridge);
