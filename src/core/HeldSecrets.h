#pragma once

#include <QString>
#include <QStringList>

// The secrets this program holds in memory (the bridge's relay token and API key, the account's
// session token), each under a name, so that a text from a peer or a server can be cleansed of
// them before it is logged or sent on: a relay that refuses a token may well quote it.
//
// Safe to call from any thread.
namespace HeldSecrets {

// Holds `value` under `name`, in place of what was held there; an empty value lets it go.
void hold(const QString &name, const QString &value);

// `text` with every held secret, and every non-empty one of `extra`, replaced by Mask, in plain
// and in percent-encoded form.
QString scrubbed(const QString &text, const QStringList &extra = {});

inline constexpr const char *Mask = "[redacted]";

} // namespace HeldSecrets
