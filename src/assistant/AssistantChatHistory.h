#pragma once

#include <QJsonArray>
#include <QString>

// The assistant chat's rolling transcript of the last seven days: "assistant/chat-history.txt",
// one line per message ("<local ISO time>\t<role>\t<text>", the text with backslash, line feed
// and tab escaped), appended by every feature that posts into the chat.

// The file's path; creates nothing.
QString assistantChatHistoryPath();

// Appends one line with the current time, then drops the lines older than seven days (and any
// line without a readable time). The pruned file replaces the old one atomically. A file that
// cannot be opened is logged and the message is not recorded.
void appendAssistantChatHistory(const QString &role, const QString &text);

// Every line in file order as {"role", "text", "timestamp" (only when the line has one)}; an
// empty array when there is no file.
QJsonArray readAssistantChatHistory();
