#pragma once

#include <QString>
#include <QStringList>

// What one message of a project's chat hands Claude Code: the prompt, the arguments and the time
// limit. Plain functions, so the prompt can be checked byte for byte.
namespace ProjectChat {

constexpr int DefaultTimeoutMs = 120000;

// The fixed two-paragraph preamble with every "%1" replaced by the display name.
QString preamble(const QString &displayName);

// The preamble, the transcript so far (when there is one) and a blank line, then "User: ",
// the message, a blank line and "Assistant: ".
QString buildPrompt(const QString &displayName, const QString &transcript, const QString &message);

// Beyond "-p", "--output-format", "text": no shell and no network. Captured pages end up in
// this folder, and their text must not be able to steer either; reading and editing the
// project's files stay allowed, and permissions are never skipped.
QStringList extraArguments();

// TSV_PROJECT_CHAT_TIMEOUT_MS when it is a positive number, else DefaultTimeoutMs.
int timeoutMs();

} // namespace ProjectChat
