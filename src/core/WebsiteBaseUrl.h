#pragma once

#include <QString>
#include <QUrl>

class SettingsStorage;

// Where the product's web site lives (its terms and privacy pages). As for the API server there
// is no built-in address: the environment variable TSV_WEBSITE_URL wins, else the setting
// "websiteBaseUrl". Links built from it are https only, since they open in the desktop browser
// under the product's name.
namespace WebsiteBaseUrl {

inline constexpr const char *EnvironmentVariable = "TSV_WEBSITE_URL";
inline const QString SettingsKey = QStringLiteral("websiteBaseUrl");

// The text as configured (trimmed), empty when neither source names one.
QString configured(const SettingsStorage *settings);

// The site's base: https with a host; no user info, query or fragment; a trailing "/" is dropped
// so that page paths can be appended. Anything else gives an empty URL and, when asked, the
// reason (without the address itself).
QUrl validated(const QString &text, QString *reason = nullptr);

// validated(configured(settings)).
QUrl resolve(const SettingsStorage *settings, QString *reason = nullptr);

// `path` (starting with "/") under a valid base; an empty URL for an empty base.
QUrl page(const QUrl &base, const QString &path);

} // namespace WebsiteBaseUrl
