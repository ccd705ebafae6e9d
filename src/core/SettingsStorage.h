#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include "core/JsonFile.h"

// The application's key/value settings ("settings.json" in the application data folder, one flat
// JSON object, written indented).
//
// Values are kept as JSON: texts, numbers, booleans, lists and maps survive a round trip; other
// variant types are stored as whatever QJsonValue::fromVariant makes of them. Every set() rewrites
// the whole file atomically, without comparing with the old value, so a crash never leaves a
// half-written file. An unparsable file is kept aside (see JsonFile) and the store starts empty;
// a file that can be neither read nor moved aside is never written over (every set() then
// returns false).
class SettingsStorage : public QObject
{
    Q_OBJECT

public:
    // Reads "settings.json" from the application data folder.
    explicit SettingsStorage(QObject *parent = nullptr);
    // Reads the given file instead.
    explicit SettingsStorage(const QString &filePath, QObject *parent = nullptr);

    // The value stored under `key`, or `defaultValue` when the key is absent.
    QVariant get(const QString &key, const QVariant &defaultValue = QVariant()) const;

    // Stores `value` under `key` and rewrites the file. The value is kept in memory even when the
    // write fails; the result says whether the file now holds it (a failure is logged).
    bool set(const QString &key, const QVariant &value);

    QString filePath() const { return m_file.path(); }

private:
    void load();

    JsonFile::StoreFile m_file;
    QJsonObject m_values;
};
