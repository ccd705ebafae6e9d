#pragma once

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/JsonFile.h"
#include "core/Profile.h"

// The profile store ("profiles.json" in the application data folder: a JSON array of profiles in
// display order, written indented).
//
// Every changing operation rewrites the whole file before it signals, so a slot that reads the
// file back sees the change. A file that cannot be parsed is kept aside and the store starts
// empty; entries with an invalid or repeated id are dropped with a log line. Members that return
// bool return false when the change could not be written (it stays in memory and is logged).
class ProfileManager : public QObject
{
    Q_OBJECT

public:
    explicit ProfileManager(QObject *parent = nullptr);
    // Reads the given file instead of the one in the application data folder.
    explicit ProfileManager(const QString &filePath, QObject *parent = nullptr);
    // Writes once more when the last write failed, so a change held only in memory gets a
    // last chance to reach the file.
    ~ProfileManager() override;

    // Copies of all profiles in stored order (the first is the fallback owner of windows).
    QList<Profile> getProfiles() const;
    // A copy, or an empty Profile for an unknown id.
    Profile getProfile(const QString &id) const;
    QStringList profileIds() const;
    bool hasProfile(const QString &id) const { return m_index.contains(id); }

    // Applied only when `ids` names every stored profile exactly once; then writes and emits
    // profilesChanged(). Anything else changes nothing and returns false.
    bool reorderProfiles(const QList<QString> &ids);

    // Emits profileUpdated(id). Unknown ids are ignored.
    void setChromeProfile(const QString &id, const QString &chromeProfileDir);
    // Sets name and colour, and the e-mail only when `email` is not a null text. Emits
    // profileUpdated(id) then profilesChanged(). False (and no change) for an unknown id.
    bool updateProfile(const QString &id, const QString &name, const QColor &color,
                       const QString &email = QString());
    // Emits profileUpdated(id).
    void setAvatar(const QString &id, const QString &avatar);
    // Stores the e-mail (an empty one too) when it differs; emits profileUpdated(id).
    void setEmail(const QString &id, const QString &email);
    // Stores the provider key when it differs; emits profileUpdated(id).
    void setEmailProvider(const QString &id, const QString &key);
    QString getEmailProvider(const QString &id) const;

    // Appends a profile with a fresh id and returns it. Emits profilesChanged().
    QString createProfile(const QString &name, const QColor &color,
                          const QString &email = QString());
    // Removes only the record (apps, tabs and other data are the caller's). Emits
    // profileRemoved(id) then profilesChanged(). False for an unknown id.
    bool deleteProfile(const QString &id);

    // The array "profiles.json" holds (the "profiles" sync section).
    QJsonArray exportProfiles() const;
    // Merges by id: objects without "name" are skipped, known ids are overwritten, unknown ids
    // appended, an empty id gets a fresh one and an invalid id is dropped. Writes and emits
    // profilesChanged().
    void importProfiles(const QJsonArray &array);
    // True when importProfiles() would take at least one profile of `array`.
    static bool acceptsAny(const QJsonArray &array);
    // Removes every profile, writes, emits profilesChanged().
    void clear();

    QString filePath() const { return m_file.path(); }
    // False when the last write failed.
    bool lastSaveOk() const { return m_lastSaveOk; }

signals:
    void profilesChanged();
    void profileUpdated(const QString &id);
    void profileRemoved(const QString &id);

private:
    void load();
    bool save();
    void rebuildIndex();
    // The way to change a profile: marks its cached JSON stale.
    Profile *find(const QString &id);
    QString uniqueNewId() const;

    JsonFile::StoreFile m_file;
    QList<Profile> m_profiles;
    QHash<QString, int> m_index; // id -> position in m_profiles
    // Each profile as written, dropped by find() so that a save converts only what changed.
    mutable QHash<QString, QJsonObject> m_jsonCache;
    bool m_lastSaveOk = true;
};
