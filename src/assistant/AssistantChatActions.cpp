#include "assistant/AssistantChatActions.h"

#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include "assistant/AssistantRecords.h"
#include "google/CalendarService.h"
#include "google/ContactsService.h"
#include "google/DayPlanner.h"

namespace AssistantChatActions {

namespace {

using AssistantJson::boolean;
using AssistantJson::text;

// Values from the block reach the log cut short: it is someone else's text.
QByteArray logged(const QString &value)
{
    return value.left(80).toUtf8();
}

// The trimmed, non-empty strings of an array member; anything else in it is dropped.
QStringList texts(const QJsonObject &object, QLatin1String key)
{
    QStringList out;
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray()) {
        const QString entry = element.isString() ? element.toString().trimmed() : QString();
        if (!entry.isEmpty())
            out.append(entry);
    }
    return out;
}

QDateTime dateTime(const QString &value)
{
    return value.isEmpty() ? QDateTime() : QDateTime::fromString(value, Qt::ISODate);
}

// The connected account of that e-mail in the assistant's spelling, ignoring case; empty when
// it is not one.
QString connected(const QStringList &accounts, const QString &email)
{
    const QString wanted = email.trimmed();
    if (wanted.isEmpty())
        return QString();
    for (const QString &account : accounts)
        if (account.compare(wanted, Qt::CaseInsensitive) == 0)
            return account;
    return QString();
}

struct Name
{
    const char *text;
    Kind kind;
};
constexpr Name Names[] = {
    {"delete", Kind::Delete},
    {"mark_read", Kind::MarkRead},
    {"move_bucket", Kind::MoveBucket},
    {"star", Kind::Star},
    {"search", Kind::Search},
    {"create_event", Kind::CreateEvent},
    {"update_event", Kind::UpdateEvent},
    {"delete_event", Kind::DeleteEvent},
    {"search_calendar", Kind::SearchCalendar},
    {"search_contacts", Kind::SearchContacts},
    {"add_contact", Kind::AddContact},
};

bool kindOf(const QString &name, Kind *kind)
{
    for (const Name &entry : Names) {
        if (name == QLatin1String(entry.text)) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

// The account an action acts for: the named one when it is connected (another skips the
// action), else `preferred` when connected, else the first connected account. Without one the
// action is skipped with `noneWarning`, or a warning naming the action when there is none.
bool resolveAccount(Action &action, const QString &named, const QString &preferred,
                    const Context &context, const char *noneWarning = nullptr)
{
    if (!named.trimmed().isEmpty()) {
        action.account = connected(context.accounts, named);
        if (action.account.isEmpty())
            qWarning("[AssistantChatActions] %s skipped — %s is not a connected account",
                     action.name.toUtf8().constData(), logged(named).constData());
        return !action.account.isEmpty();
    }
    action.account = connected(context.accounts, preferred);
    if (action.account.isEmpty() && !context.accounts.isEmpty())
        action.account = context.accounts.first();
    if (!action.account.isEmpty())
        return true;
    if (noneWarning)
        qWarning("%s", noneWarning);
    else
        qWarning("[AssistantChatActions] %s skipped — no connected account",
                 action.name.toUtf8().constData());
    return false;
}

// Fills `action` from `object`; false when it cannot be carried out (the reason logged).
bool readOne(const QJsonObject &object, const Context &context, Action &action)
{
    switch (action.kind) {
    case Kind::Delete:
    case Kind::MarkRead: {
        action.messageId = text(object, QLatin1String("messageId"));
        if (action.messageId.isEmpty()) {
            qWarning("[AssistantChatActions] %s without a messageId skipped",
                     action.name.toUtf8().constData());
            return false;
        }
        // The digest says whose message it is; one it does not hold is not acted on.
        const DigestItem *item = context.findItem ? context.findItem(action.messageId) : nullptr;
        if (!item) {
            qWarning("[AssistantChatActions] %s skipped — message %s is not in the digest",
                     action.name.toUtf8().constData(), logged(action.messageId).constData());
            return false;
        }
        action.account = item->providerEmail;
        action.from = item->from;
        action.subject = item->subject;
        action.needsConsent = action.kind == Kind::Delete;
        return true;
    }
    case Kind::MoveBucket:
        action.messageId = text(object, QLatin1String("messageId"));
        action.bucket = text(object, QLatin1String("bucket"));
        if (action.messageId.isEmpty() || action.bucket.isEmpty()) {
            qWarning("[AssistantChatActions] move_bucket without a messageId or bucket skipped");
            return false;
        }
        if (!isBucket(action.bucket)) {
            qWarning("[AssistantChatActions] move_bucket skipped — \"%s\" is not a bucket",
                     logged(action.bucket).constData());
            return false;
        }
        return true;
    case Kind::Star:
        action.messageId = text(object, QLatin1String("messageId"));
        if (action.messageId.isEmpty()) {
            qWarning("[AssistantChatActions] star without a messageId skipped");
            return false;
        }
        return true;
    case Kind::Search: {
        action.query = text(object, QLatin1String("query"));
        action.criteria = text(object, QLatin1String("criteria"));
        action.labelName = text(object, QLatin1String("labelName"));
        if (action.labelName.isEmpty())
            action.labelName = QLatin1String(DefaultSearchLabel);
        action.buckets = texts(object, QLatin1String("buckets"));
        if (action.query.trimmed().isEmpty()) {
            qWarning("[AssistantChatActions] search without a query skipped");
            return false;
        }
        // A search of someone's own mail names its account in the query.
        static const QRegularExpression from(QStringLiteral("from:(\\S+@\\S+)"));
        const QRegularExpressionMatch match = from.match(action.query);
        return resolveAccount(action, text(object, QLatin1String("account")),
                              match.hasMatch() ? match.captured(1) : QString(), context,
                              "[AssistantChatActions] Search skipped — no account available");
    }
    case Kind::CreateEvent: {
        action.summary = text(object, QLatin1String("summary"));
        const QString start = text(object, QLatin1String("start"));
        const QString end = text(object, QLatin1String("end"));
        action.description = text(object, QLatin1String("description"));
        action.attendees = texts(object, QLatin1String("attendees"));
        action.withMeet = boolean(object, QLatin1String("withMeet"));
        if (action.summary.isEmpty() || start.isEmpty() || end.isEmpty()) {
            qWarning("[AssistantChatActions] create_event missing required fields");
            return false;
        }
        action.start = dateTime(start);
        action.end = dateTime(end);
        if (!action.start.isValid() || !action.end.isValid()) {
            qWarning("[AssistantChatActions] create_event invalid datetime: %s %s",
                     logged(start).constData(), logged(end).constData());
            return false;
        }
        if (!resolveAccount(action, text(object, QLatin1String("account")), QString(), context,
                            "[AssistantChatActions] create_event skipped — no account"))
            return false;
        // Google sends each attendee an invitation.
        action.needsConsent = !action.attendees.isEmpty();
        return true;
    }
    case Kind::UpdateEvent: {
        action.eventId = text(object, QLatin1String("eventId"));
        action.summary = text(object, QLatin1String("summary"));
        action.start = dateTime(text(object, QLatin1String("start")));
        action.end = dateTime(text(object, QLatin1String("end")));
        action.attendees = texts(object, QLatin1String("attendees"));
        if (action.eventId.isEmpty()) {
            qWarning("[AssistantChatActions] update_event without an eventId skipped");
            return false;
        }
        if (!resolveAccount(action, text(object, QLatin1String("account")), QString(), context))
            return false;
        // Google mails the attendees about every change; an event that is not among the polled
        // ones may have attendees we cannot see.
        const CalendarEvent *event =
            context.findEvent ? context.findEvent(action.eventId) : nullptr;
        action.needsConsent = !action.attendees.isEmpty() || !event || !event->attendees.isEmpty();
        return true;
    }
    case Kind::DeleteEvent:
        action.eventId = text(object, QLatin1String("eventId"));
        if (action.eventId.isEmpty()) {
            qWarning("[AssistantChatActions] delete_event without an eventId skipped");
            return false;
        }
        action.needsConsent = true;
        return resolveAccount(action, text(object, QLatin1String("account")), QString(), context);
    case Kind::SearchCalendar:
        action.query = text(object, QLatin1String("query"));
        action.start = dateTime(text(object, QLatin1String("timeMin")));
        action.end = dateTime(text(object, QLatin1String("timeMax")));
        if (!action.start.isValid() || !action.end.isValid()) {
            qWarning("[AssistantChatActions] search_calendar invalid dates");
            return false;
        }
        return resolveAccount(action, text(object, QLatin1String("account")), QString(), context);
    case Kind::SearchContacts:
        action.query = text(object, QLatin1String("query"));
        if (action.query.isEmpty()) {
            qWarning("[AssistantChatActions] search_contacts without a query skipped");
            return false;
        }
        return true;
    case Kind::AddContact:
        action.contactName = text(object, QLatin1String("name"));
        action.email = text(object, QLatin1String("email"));
        if (action.contactName.isEmpty() || action.email.isEmpty()) {
            qWarning("[AssistantChatActions] add_contact missing name or email");
            return false;
        }
        action.needsConsent = true;
        return resolveAccount(action, text(object, QLatin1String("account")), QString(), context);
    }
    return false;
}

} // namespace

bool isBucket(const QString &bucket)
{
    static const QStringList buckets = {QStringLiteral("needs_reply"), QStringLiteral("high"),
                                        QStringLiteral("medium"), QStringLiteral("low"),
                                        QStringLiteral("auto")};
    return buckets.contains(bucket);
}

QList<Action> read(const QJsonArray &block, const Context &context)
{
    QList<Action> actions;
    for (const QJsonValue &element : block) {
        if (!element.isObject()) {
            qWarning("[AssistantChatActions] Skipping an element of the action block that is "
                     "not an object");
            continue;
        }
        const QJsonObject object = element.toObject();
        Action action;
        action.name = text(object, QLatin1String("action"));
        if (!kindOf(action.name, &action.kind)) {
            qWarning("[AssistantChatActions] Skipping an unknown action \"%s\"",
                     logged(action.name).constData());
            continue;
        }
        if (readOne(object, context, action))
            actions.append(action);
    }
    return actions;
}

QString calendarSearchSummary(const QList<CalendarEvent> &events, const QString &query)
{
    if (events.isEmpty())
        return QStringLiteral("Calendar search for \"%1\" returned no results.").arg(query);
    const QLocale english = QLocale::c();
    QString out = QStringLiteral("Calendar search for \"%1\" found %2 event(s):\n")
                      .arg(query, QString::number(events.size()));
    for (const CalendarEvent &event : events) {
        const QDateTime start = event.start.toLocalTime();
        const QString day = english.toString(start, QStringLiteral("ddd MMM d, yyyy"));
        if (event.allDay) {
            out += QStringLiteral("- [%1] %2\n").arg(day, event.summary);
            continue;
        }
        out += QStringLiteral("- [%1 %2\u2013%3] %4")
                   .arg(day, DayPlanner::clockText(start), DayPlanner::clockText(event.end),
                        event.summary);
        if (!event.attendees.isEmpty())
            out +=
                QStringLiteral(" (attendees: %1)").arg(event.attendees.join(QLatin1String(", ")));
        out += QLatin1Char('\n');
    }
    return out;
}

QString createdEventMessage(const QString &htmlLink, const QString &account)
{
    const QString done = QStringLiteral("Calendar event created successfully.");
    if (htmlLink.isEmpty())
        return done;
    QString link = htmlLink;
    // Opened signed in as the account that owns the event; "+" in an address must stay a "+".
    if (!account.isEmpty())
        link += (link.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
                QStringLiteral("authuser=") + QString::fromLatin1(QUrl::toPercentEncoding(account));
    return done + QStringLiteral(" View it here: ") + link;
}

QString contactSearchAnswer(const QList<Contact> &matches, const QString &query)
{
    if (matches.isEmpty())
        return QStringLiteral("No contacts found matching \"%1\".").arg(query);
    QString out = QStringLiteral("Found %1 contact(s) matching \"%2\":\n")
                      .arg(QString::number(matches.size()), query);
    for (const Contact &contact : matches)
        out += QStringLiteral("- %1 <%2>\n")
                   .arg(contact.name.isEmpty() ? contact.email : contact.name, contact.email);
    return out;
}

} // namespace AssistantChatActions
