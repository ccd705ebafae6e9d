#include "core/BaseUrl.h"

#include "core/SettingsStorage.h"

namespace BaseUrl {

QString configured(const char *environmentVariable, const QString &settingsKey,
                   const SettingsStorage *settings)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable).trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!settings)
        return QString();
    return settings->get(settingsKey).toString().trimmed();
}

QUrl validated(const QString &text, const Rules &rules, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QUrl();
    };
    if (text.isEmpty())
        return fail(QStringLiteral("no %1 is configured").arg(rules.name));
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return fail(QStringLiteral("the %1 is not a valid address").arg(rules.name));
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool loopback = host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
                          host == QLatin1String("localhost");
    const bool schemeAllowed = scheme == QLatin1String("https") ||
                               (rules.loopbackHttp && scheme == QLatin1String("http") && loopback);
    const QString schemeReason =
        rules.loopbackHttp
            ? QStringLiteral("the %1 must be https (plain http only to this computer)")
                  .arg(rules.name)
            : QStringLiteral("the %1 must be https").arg(rules.name);
    // An https-only address is refused for its scheme before anything else; one that may be
    // local http is told first about the user info or query it must not carry, as its scheme
    // only counts together with its host.
    if (!rules.loopbackHttp && !schemeAllowed)
        return fail(schemeReason);
    if (!url.userInfo().isEmpty())
        return fail(QStringLiteral("the %1 carries user info").arg(rules.name));
    if (url.hasQuery() || url.hasFragment())
        return fail(QStringLiteral("the %1 carries a query or fragment").arg(rules.name));
    if (!schemeAllowed)
        return fail(schemeReason);
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return url;
}

} // namespace BaseUrl
