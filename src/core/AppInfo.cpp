#include "AppInfo.h"

QJsonObject AppInfo::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("url"), url},
        {QStringLiteral("icon"), icon},
        {QStringLiteral("currentUrl"), currentUrl},
        {QStringLiteral("pinnedUrl"), pinnedUrl},
        {QStringLiteral("isDefault"), isDefault},
        {QStringLiteral("isCustom"), isCustom},
        {QStringLiteral("provider"), provider},
    };
}

AppInfo AppInfo::fromJson(const QJsonObject &object)
{
    AppInfo app;
    app.id = object.value(QStringLiteral("id")).toString();
    app.name = object.value(QStringLiteral("name")).toString();
    app.url = object.value(QStringLiteral("url")).toString();
    app.icon = object.value(QStringLiteral("icon")).toString();
    app.currentUrl = object.value(QStringLiteral("currentUrl")).toString();
    app.pinnedUrl = object.value(QStringLiteral("pinnedUrl")).toString();
    app.isDefault = object.value(QStringLiteral("isDefault")).toBool();
    app.isCustom = object.value(QStringLiteral("isCustom")).toBool();
    app.provider = object.value(QStringLiteral("provider")).toString();
    return app;
}

bool AppInfo::operator==(const AppInfo &other) const
{
    return id == other.id && name == other.name && url == other.url && icon == other.icon &&
           currentUrl == other.currentUrl && pinnedUrl == other.pinnedUrl &&
           isDefault == other.isDefault && isCustom == other.isCustom && provider == other.provider;
}
