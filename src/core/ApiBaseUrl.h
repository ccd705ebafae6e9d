#pragma once

#include <QString>
#include <QUrl>

class SettingsStorage;

// Where the product's API server lives. There is no built-in address: the environment variable
// TSV_API_BASE_URL wins, else the setting "apiBaseUrl". Every subsystem that talks to the product
// API reads it here, so a deployment (or a test) points all of them at one server at once.
namespace ApiBaseUrl {

inline constexpr const char *EnvironmentVariable = "TSV_API_BASE_URL";
inline const QString SettingsKey = QStringLiteral("apiBaseUrl");

// The text as configured (trimmed), empty when neither source names one.
QString configured(const SettingsStorage *settings);

// The origin requests may be sent to: https, or plain http only to 127.0.0.1, ::1 or localhost;
// no user info, query or fragment; a trailing "/" is dropped so that paths can be appended.
// Anything else gives an empty URL and, when asked, the reason (without the address's secrets).
QUrl validated(const QString &text, QString *reason = nullptr);

// validated(configured(settings)).
QUrl resolve(const SettingsStorage *settings, QString *reason = nullptr);

} // namespace ApiBaseUrl
