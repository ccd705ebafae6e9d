#include "core/WebsiteBaseUrl.h"

#include "core/SettingsStorage.h"

namespace WebsiteBaseUrl {

QString configured(const SettingsStorage *settings)
{
    const QString fromEnvironment = qEnvironmentVariable(EnvironmentVariable).trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!settings)
        return QString();
    return settings->get(SettingsKey).toString().trimmed();
}

QUrl validated(const QString &text, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QUrl();
    };
    if (text.isEmpty())
        return fail(QStringLiteral("no website address is configured"));
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return fail(QStringLiteral("the website address is not a valid address"));
    if (url.scheme().toLower() != QLatin1String("https"))
        return fail(QStringLiteral("the website address must be https"));
    if (!url.userInfo().isEmpty())
        return fail(QStringLiteral("the website address carries user info"));
    if (url.hasQuery() || url.hasFragment())
        return fail(QStringLiteral("the website address carries a query or fragment"));
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return url;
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
