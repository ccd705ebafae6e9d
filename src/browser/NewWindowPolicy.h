#pragma once

#include <QString>
#include <QUrl>

class QWebEngineNewWindowRequest;

// Which new windows and tabs a page may open. A window a page asks for is loaded the way the
// program loads an address of its own, past the local scheme's rule that only native loads and
// pages on that scheme are served, so a page gets one only
// - for a web address (http or https with a host) or a blank window ("about:blank", or none),
//   or for a local-scheme address on the host of the page asking;
// - when the user asked for it with a click or a key press (a script on its own opens nothing,
//   as popup blockers decide).
namespace NewWindowPolicy {

enum class Decision {
    Open,
    NotUserInitiated, // asked for by a script without a click or key press
    SchemeRefused,    // neither a web address nor a blank window nor the local scheme
    OtherLocalHost,   // a local-scheme address from a page that is not on that same host
};

// The rule: `target` is the address asked for (empty for a blank window), `opener` the address
// of the page asking.
Decision decide(const QUrl &target, bool userInitiated, const QUrl &opener);
QString reason(Decision decision);

// decide(), with a log line naming the view (`who`) and both addresses (redacted) on refusal.
bool allow(const QUrl &target, bool userInitiated, const QUrl &opener, const QString &who);
bool allow(const QWebEngineNewWindowRequest &request, const QUrl &opener, const QString &who);

} // namespace NewWindowPolicy
