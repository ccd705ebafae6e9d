#include "SettingsStorage.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonValue>

#include "core/AppPaths.h"
#include "core/JsonFile.h"

namespace {
const QString Tag = QStringLiteral("[Settings]");
}

SettingsStorage::SettingsStorage(QObject *parent)
    : SettingsStorage(AppPaths::dataFile(QStringLiteral("settings.json")), parent)
{}

SettingsStorage::SettingsStorage(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    load();
}

QVariant SettingsStorage::get(const QString &key, const QVariant &defaultValue) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) {
        return defaultValue;
    }
    return it.value().toVariant();
}

bool SettingsStorage::set(const QString &key, const QVariant &value)
{
    m_values.insert(key, QJsonValue::fromVariant(value));
    if (m_saveBlocked) {
        qWarning().noquote() << Tag << "not writing" << m_filePath
                             << "because it could not be read at start";
        return false;
    }
    return JsonFile::save(m_filePath, QJsonDocument(m_values), QJsonDocument::Indented, Tag);
}

void SettingsStorage::load()
{
    const auto result = JsonFile::load(m_filePath, Tag, JsonFile::Expect::Object);
    if (result.status == JsonFile::LoadResult::Unreadable) {
        // The file is still there and may hold every setting: writing would replace it.
        m_saveBlocked = true;
        qWarning().noquote() << Tag << "starting empty; changes will not be written to"
                             << m_filePath;
        return;
    }
    if (result.ok()) {
        m_values = result.document.object();
    }
}
