#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct CalendarEvent;
struct Contact;
struct DigestItem;

// The action block at the end of a chat reply, read into typed actions, and the chat lines that
// the calendar and contact results become.
//
// The block is Claude Code's output over a prompt that holds other people's mail, so it is read
// as untrusted input: only objects with a known "action" count, a field of the wrong JSON type
// reads as missing, accounts must be connected ones and a bucket one of the page's. What deletes
// or reaches other people is marked as waiting for the person's consent; nothing in the block can
// lift that mark.
namespace AssistantChatActions {

enum class Kind {
    Delete,
    MarkRead,
    MoveBucket,
    Star,
    Search,
    CreateEvent,
    UpdateEvent,
    DeleteEvent,
    SearchCalendar,
    SearchContacts,
    AddContact,
};

// The label a Gmail search of the chat applies when the block names none.
inline constexpr char DefaultSearchLabel[] = "Tessaravine/Search Results";

struct Action
{
    Kind kind = Kind::Star;
    QString name; // the block's "action"
    // The connected account it acts for (the connection's spelling); for "delete" and
    // "mark_read" the digest item's account.
    QString account;
    QString messageId;
    QString bucket;
    QString query;
    QString criteria;
    QString labelName;
    QStringList buckets;
    QString summary;
    QString description;
    QString eventId;
    QDateTime start; // also timeMin
    QDateTime end;   // also timeMax
    QStringList attendees;
    bool withMeet = false;
    QString contactName;
    QString email;
    // For the consent question: the digest item's sender and subject.
    QString from;
    QString subject;
    // Deletes, or Google mails other people about it: the person is asked first.
    bool needsConsent = false;
};

struct Context
{
    // The connected assistant accounts' e-mails, in the assistant's order.
    QStringList accounts;
    // The digest item of a message id, or null.
    std::function<const DigestItem *(const QString &)> findItem;
    // The polled upcoming event of an id, or null.
    std::function<const CalendarEvent *(const QString &)> findEvent;
};

// The buckets a message can be moved to.
bool isBucket(const QString &bucket);

// The block's elements in order as the actions that can be carried out; each element that cannot
// (not an object, an unknown action, a missing or mistyped required field, an invalid date, no
// connected account) is left out with a warning.
QList<Action> read(const QJsonArray &block, const Context &context);

// The calendar search's answer in the chat: a heading and one line per event, times in English
// on the local clock.
QString calendarSearchSummary(const QList<CalendarEvent> &events, const QString &query);
// "Calendar event created successfully." and, with a link and an account, where to see it
// signed in as that account.
QString createdEventMessage(const QString &htmlLink, const QString &account);
// The contact search's answer in the chat.
QString contactSearchAnswer(const QList<Contact> &matches, const QString &query);

} // namespace AssistantChatActions
