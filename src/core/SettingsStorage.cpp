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
    , m_file(filePath, Tag, JsonFile::Expect::Object, QJsonDocument::Indented)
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
    return m_file.save(QJsonDocument(m_values));
}

void SettingsStorage::load()
{
    const JsonFile::LoadResult result = m_file.load();
    if (result.ok()) {
        m_values = result.document.object();
    }
}
