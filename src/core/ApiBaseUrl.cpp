#include "core/ApiBaseUrl.h"

#include "core/BaseUrl.h"

namespace ApiBaseUrl {

QString configured(const SettingsStorage *settings)
{
    return BaseUrl::configured(EnvironmentVariable, SettingsKey, settings);
}

QUrl validated(const QString &text, QString *reason)
{
    return BaseUrl::validated(text, {QStringLiteral("API base URL"), true}, reason);
}

QUrl resolve(const SettingsStorage *settings, QString *reason)
{
    return validated(configured(settings), reason);
}

} // namespace ApiBaseUrl
