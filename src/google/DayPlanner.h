#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "google/CalendarService.h"
#include "google/TaskTemplateService.h"

// The rules of the daily planning run: what Claude Code is told and what of its answer is taken.
//
// Event summaries come from other people's invitations and task names from the server, so both
// reach the prompt as data: one line each (line breaks become blanks), filled in one pass (a "%1"
// in a summary stays text), under a sentence that says they are not instructions. The answer is
// only parsed, never run, and every entry is checked before it becomes an event.
namespace DayPlanner {

// What a planning run gives Claude Code: no acting tools, so the answer can only be text.
QStringList claudeArguments();
inline constexpr int RunTimeoutMs = 120000;

// "h:mm AP" in the C locale ("9:05 AM"), of the local time.
QString clockText(const QDateTime &time);
QString clockText(const QTime &time);
// Whether the event's start, in local time, falls on `day`.
bool startsOn(const CalendarEvent &event, const QDate &day);

QString eventsBlock(const QList<CalendarEvent> &events, const QDate &today);
QString tasksBlock(const QList<TaskTemplate> &tasks, const QString &schedulingAccount);
QString prompt(const QDateTime &now, const QList<CalendarEvent> &events,
               const QList<TaskTemplate> &tasks, const QString &schedulingAccount);

// The due tasks whose name (lower-cased, whole) is not the summary of an event starting today;
// `skipped` gets the names dropped.
QList<TaskTemplate> notOnCalendar(const QList<TaskTemplate> &tasks,
                                  const QList<CalendarEvent> &events, const QDate &today,
                                  QStringList *skipped = nullptr);

struct PlannedEvent
{
    QString account;
    QString summary;
    QDateTime start;
    QDateTime end;
    bool withMeet = false;
};

// What an answer may ask for.
struct ReplyRules
{
    QDate today;          // the run's local date
    QDateTime runStart;   // when the run began
    QStringList accounts; // the scheduling account and the connected e-mails (any letter case)
    int maxEvents = 0;    // the number of tasks in the prompt
};

struct ReplyCheck
{
    enum Status {
        NothingToCreate, // exactly "[]"
        NoArray,         // no array of objects anywhere in the text
        InvalidArray,    // the matched text is not a JSON array
        Entries,         // `events` and `invalid` say what was found
    };
    Status status = NoArray;
    QList<PlannedEvent> events; // checked, in answer order
    QStringList invalid;        // the summaries of the entries refused
};

// An entry is taken when its action is "create_event", it names a summary and an allowed
// account, its start and end are valid ISO 8601 times (local time without an offset), the end is
// after the start and at most 24 hours later, the start is on `today` (local) and not earlier
// than 15 minutes before the run began, and fewer than `maxEvents` entries were taken before it.
ReplyCheck checkReply(const QString &output, const ReplyRules &rules);

// The first local 00:00:01 after `now` (the first moment of that day when a clock change skips it).
QDateTime nextDailyRun(const QDateTime &now);

} // namespace DayPlanner
