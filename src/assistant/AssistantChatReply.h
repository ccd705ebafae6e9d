#pragma once

#include <QJsonArray>
#include <QString>

#include "core/ClaudeRun.h"

// The assistant chat's reply format: a conversational text, optionally followed by a fenced
// block of actions,
//
//     Done, starred it.
//     ```ACTION_BLOCK
//     [{"action": "star", "messageId": "m1"}]
//     ```
//
// The block begins at the first "```ACTION_BLOCK" (case-sensitive); its JSON runs from the line
// after the marker to the next "```" and must be an array. Only the first block counts; nothing
// after the marker is shown.

struct AssistantChatReplyParts
{
    QString visibleText; // before the marker, trimmed; the whole reply without a marker
    QJsonArray actions;  // empty unless the block held a JSON array
};

// Splits a reply (already trimmed) into its visible text and its actions.
AssistantChatReplyParts splitAssistantChatReply(const QString &reply);

// What the chat shows for one run's end: either a text (an assistant bubble and an "assistant"
// line of the history) with the actions to carry out, or an error (a system bubble and a
// "system" line). Exactly one of the two texts is set, for every end, so the page always leaves
// its busy state.
struct AssistantChatAnswer
{
    QString text;
    QString error;
    QJsonArray actions;
};

AssistantChatAnswer assistantChatAnswer(const ClaudeRun::End &end);

namespace AssistantChatText {
inline constexpr char NotInstalled[] = "Claude CLI not found. Install Claude Code to chat.";
inline constexpr char FailedToStart[] = "Claude Code could not be started.";
inline constexpr char EmptyReply[] = "Claude returned an empty response. Try again.";
inline constexpr char TimedOut[] =
    "Claude did not answer in time, so the run was stopped. Try again.";
} // namespace AssistantChatText
