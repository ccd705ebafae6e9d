#include "core/ApiBaseUrl.h"

#include "core/SettingsStorage.h"

namespace ApiBaseUrl {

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
        return fail(QStringLiteral("no API base URL is configured"));
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return fail(QStringLiteral("the API base URL is not a valid address"));
    if (!url.userInfo().isEmpty())
        return fail(QStringLiteral("the API base URL carries user info"));
    if (url.hasQuery() || url.hasFragment())
        return fail(QStringLiteral("the API base URL carries a query or fragment"));
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool loopback = host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
                          host == QLatin1String("localhost");
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && loopback))
        return fail(QStringLiteral("the API base URL must be https (plain http only to this "
                                   "computer)"));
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

} // namespace ApiBaseUrl
