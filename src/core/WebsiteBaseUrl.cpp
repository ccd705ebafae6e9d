#include "core/WebsiteBaseUrl.h"

#include "core/BaseUrl.h"

namespace WebsiteBaseUrl {

QString configured(const SettingsStorage *settings)
{
    return BaseUrl::configured(EnvironmentVariable, SettingsKey, settings);
}

QUrl validated(const QString &text, QString *reason)
{
    return BaseUrl::validated(text, {QStringLiteral("website address"), false}, reason);
}

QUrl resolve(const SettingsStorage *settings, QString *reason)
{
    return validated(configured(settings), reason);
}

QUrl page(const QUrl &base, const QString &path)
{
    if (base.isEmpty())
        return QUrl();
    QUrl url = base;
    url.setPath(base.path() + path);
    return url;
}

} // namespace WebsiteBaseUrl
