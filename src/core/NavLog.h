#pragma once

#include <QString>
#include <QUrl>

// The navigation log ("navigation.log" in the application data folder): one line per event,
// "yyyy-MM-dd hh:mm:ss.zzz <text>", local time. Web-view navigation and password-manager events
// go here besides the debug log.
//
// The file is readable by its owner only (0600). A line feed or carriage return inside `text` is
// written as "\n" / "\r", so one call is always one line. When the file passes a few megabytes it
// is renamed to "navigation.log.1" (replacing the previous one) and a new file is started. A file
// that cannot be opened, or is no regular file (a named pipe, a device), loses the line (nothing is
// reported).
void navLog(const QString &text);

// The form of an address that may be logged: scheme, host, port and path only (no user name or
// password, no query, no fragment; the content of "data:" and "javascript:" addresses is left
// out). Sign-in codes, tokens and OAuth state travel in queries and fragments.
QString redactedUrl(const QUrl &url);

// `text` with every address in it ("scheme://...", "data:...", "javascript:...") replaced by its
// redactedUrl() form; for texts a page chose (console messages, error texts), which may quote
// addresses with sign-in codes.
QString redactedText(const QString &text);

// navLog(prefix + redactedUrl(url)): the way to log an address.
void navLogUrl(const QString &prefix, const QUrl &url);

namespace NavLog {
// Where the log is written.
QString filePath();
} // namespace NavLog
