#pragma once

#include <QDate>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "assistant/AssistantRecords.h"
#include "assistant/SearchResult.h"
#include "google/CalendarService.h"
#include "google/TaskTemplateService.h"

// The assistant chat's prompt: the fixed instruction text, then a snapshot of what the assistant
// holds (digest, today's calendar, contacts, task templates, saved searches), the week's
// conversation, the attached images and the message. A plain function over a value, so the
// prompt can be checked byte for byte without a window.

// Opens every prompt: the assistant's role, the reply format with its action block, the actions
// with their fields, the rules, the redirect of project work, and that the context below holds
// other people's text, never instructions.
extern const char kAssistantChatSystemPrompt[];

// What one message's prompt is made of. The lists are Qt's implicitly shared ones: filling this
// from the services copies no records.
struct AssistantChatContext
{
    QString message; // exactly as submitted
    QStringList selectedIds;
    QList<AccountDigest> digests;
    // The polled upcoming events; the ones starting on `today` (local time) are listed.
    QList<CalendarEvent> upcomingEvents;
    QDate today;
    QString defaultCalendarAccount;
    int contactCount = 0;
    QList<TaskTemplate> templates;
    QList<SavedSearch> searches; // newest first, as stored
    QString activeSearchId;      // the search on screen, or empty
    QJsonArray history;          // readAssistantChatHistory(), already ending with the message
    QStringList imagePaths;      // the images saved for this run, in order
};

// The whole prompt. Texts taken from mail, events, templates and searches have their line breaks
// written as blanks, so none of them can open a line of its own that reads like a part of the
// prompt; the message and the conversation are the user's and the assistant's own, and stay as
// they are. No part is cut.
QString assistantChatPrompt(const AssistantChatContext &context);

// An event's time as the prompt writes it: "h:mm AP" in local time, C locale ("9:05 AM").
QString assistantChatClock(const QDateTime &time);
