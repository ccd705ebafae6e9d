#pragma once

#include <QString>
#include <QUrl>

class SettingsStorage;

// The reading both of the product's base addresses (its API server, its web site) share: an
// environment variable wins over a setting, and the text must name a bare origin with an
// optional path that paths can be appended to. ApiBaseUrl and WebsiteBaseUrl say which variable,
// which setting and which schemes.
namespace BaseUrl {

// The environment variable's text (trimmed) when set, else the setting's; empty when neither
// names one.
QString configured(const char *environmentVariable, const QString &settingsKey,
                   const SettingsStorage *settings);

struct Rules
{
    // The address as the reasons name it ("API base URL", "website address").
    QString name;
    // Plain http is allowed too, but only to 127.0.0.1, ::1 or localhost.
    bool loopbackHttp = false;
};

// `text` as an https (or, when the rules allow, local http) URL with a host; no user info, query
// or fragment; a trailing "/" dropped. Anything else gives an empty URL and, when asked, the
// reason (without the address itself).
QUrl validated(const QString &text, const Rules &rules, QString *reason = nullptr);

} // namespace BaseUrl
