// What a chat reply's action block does: digest mail, Gmail searches, the calendar and the
// contacts; the results those bring back reach the chat from here too.
//
// The block comes from Claude Code reading other people's mail, so whatever deletes or reaches
// other people (a trash, a contact, an event with invitees or any change Google mails attendees
// about) is carried out only after the person allowed it in a window-modal question. Nothing in
// the reply, the follow-up prompt included, can skip that question.
#include "window/parts/ChatPart.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <deque>

#include "assistant/AssistantChatActions.h"
#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantManager.h"
#include "assistant/AssistantRecords.h"
#include "assistant/EmailSearchService.h"
#include "browser/BrowserWidget.h"
#include "core/PageScript.h"
#include "google/CalendarService.h"
#include "google/ContactsService.h"
#include "window/WindowContext.h"

using AssistantChatActions::Action;
using AssistantChatActions::Kind;

struct ChatPart::ConsentQueue : QObject
{
    using QObject::QObject;

    struct Request
    {
        QList<Action> actions; // the ones waiting for the answer
        QString name;          // of the count notice
        int ran = 0;           // already carried out from the same reply
    };
    std::deque<Request> waiting;
    QPointer<QMessageBox> question;
};

namespace {

const QString FollowUpMessage = QStringLiteral(
    "Calendar search results are now available in the conversation above. If the user's "
    "original request requires creating, updating, or deleting calendar events based on these "
    "results, do it now \u2014 include the actions in your ACTION_BLOCK. Do not ask for "
    "confirmation; the user already approved the operation. If no calendar modifications are "
    "needed, briefly summarize what you found.");

const CalendarEvent *polledEvent(const CalendarService *calendar, const QString &id)
{
    for (const CalendarEvent &event : calendar->upcomingEvents())
        if (event.id == id)
            return &event;
    return nullptr;
}

// Someone else's text in the question: one line, not too long.
QString oneLine(const QString &value)
{
    QString out = value.simplified();
    if (out.size() > 160)
        out = out.left(159) + QChar(0x2026);
    return out;
}

QString whenText(const QDateTime &start, const QDateTime &end)
{
    const QLocale locale;
    if (!start.isValid())
        return QString();
    QString out = locale.toString(start.toLocalTime(), QLocale::ShortFormat);
    if (end.isValid())
        out +=
            QStringLiteral(" \u2013 ") + locale.toString(end.toLocalTime(), QLocale::ShortFormat);
    return out;
}

QString inviteesText(const QStringList &attendees)
{
    return attendees.isEmpty()
               ? ChatPart::tr("no invitees")
               : ChatPart::tr("invitees: %1").arg(oneLine(attendees.join(QLatin1String(", "))));
}

// The event an action names as the question shows it: what it is now, or only its id when it is
// not among the upcoming events.
QString eventText(const CalendarEvent *event, const QString &eventId)
{
    if (!event)
        return ChatPart::tr("%1 (not among the upcoming events)").arg(oneLine(eventId));
    return ChatPart::tr("\"%1\", %2, %3")
        .arg(oneLine(event->summary), whenText(event->start, event->end),
             inviteesText(event->attendees));
}

// What the question says of one action, as plain text.
QString consentLine(const Action &action, const CalendarService *calendar)
{
    const QString account = oneLine(action.account);
    switch (action.kind) {
    case Kind::Delete:
        return ChatPart::tr("Move to the trash: \"%1\" from %2 (%3)")
            .arg(oneLine(action.subject), oneLine(action.from), account);
    case Kind::AddContact:
        return ChatPart::tr("Add the contact %1 <%2> (%3)")
            .arg(oneLine(action.contactName), oneLine(action.email), account);
    case Kind::CreateEvent:
        return ChatPart::tr("Create the event \"%1\", %2, %3 (%4)")
            .arg(oneLine(action.summary), whenText(action.start, action.end),
                 inviteesText(action.attendees), account);
    case Kind::UpdateEvent: {
        const CalendarEvent *event = polledEvent(calendar, action.eventId);
        const QString current = eventText(event, action.eventId);
        QStringList changes;
        if (!action.summary.isEmpty())
            changes << ChatPart::tr("title \"%1\"").arg(oneLine(action.summary));
        if (action.start.isValid() || action.end.isValid()) {
            // A new end alone keeps the start it has.
            QDateTime start = action.start;
            if (!start.isValid() && event)
                start = event->start;
            changes << ChatPart::tr("time %1").arg(whenText(start, action.end));
        }
        if (!action.attendees.isEmpty())
            changes << inviteesText(action.attendees);
        return ChatPart::tr("Change the event %1 to %2 (%3)")
            .arg(current,
                 changes.isEmpty() ? ChatPart::tr("nothing new")
                                   : changes.join(QLatin1String("; ")),
                 account);
    }
    case Kind::DeleteEvent:
        return ChatPart::tr("Delete the event %1 (%2)")
            .arg(eventText(polledEvent(calendar, action.eventId), action.eventId), account);
    default:
        return oneLine(action.name);
    }
}

// "batch: 3 email(s) updated", whatever kind of action it was.
void countNotice(BrowserWidget *view, const QString &name, int ran)
{
    if (ran <= 0 || !view)
        return;
    view->executeJavaScript(
        PageScript::guardedCall(QStringLiteral("__chatActionComplete"),
                                {PageScript::singleQuoted(name), QString::number(ran)}));
    appendAssistantChatHistory(
        QStringLiteral("system"),
        QStringLiteral("%1: %2 email(s) updated").arg(name, QString::number(ran)));
}

} // namespace

bool ChatPart::runAction(const Action &action)
{
    AssistantManager *assistant = m_window.assistantManager();
    BrowserWidget *view = m_window.assistantView();
    switch (action.kind) {
    case Kind::Delete:
    case Kind::MarkRead: {
        // Asked before the answer came: the message may have left the digest meanwhile.
        const DigestItem *item = assistant->findDigestItem(action.messageId);
        if (!item)
            return false;
        if (action.kind == Kind::Delete)
            assistant->trashEmail(item->providerEmail, action.messageId);
        else
            assistant->markEmailRead(item->providerEmail, action.messageId);
        return true;
    }
    case Kind::MoveBucket:
        assistant->setUserBucket(action.messageId, action.bucket);
        if (view)
            view->executeJavaScript(PageScript::guardedCall(
                QStringLiteral("moveToBucket"),
                {PageScript::singleQuoted(action.messageId),
                 PageScript::singleQuoted(action.bucket), QStringLiteral("true")}));
        return true;
    case Kind::Star:
        assistant->toggleStar(action.messageId);
        return true;
    case Kind::Search:
        qDebug("[AssistantChatActions] Queuing search: account= %s query= %s buckets: %s",
               qPrintable(action.account), qPrintable(action.query.left(100)),
               qPrintable(action.buckets.join(QLatin1String(", "))));
        emailSearch()->enqueueSearch(action.account, action.query, action.criteria,
                                     action.labelName, action.buckets);
        return true;
    case Kind::CreateEvent:
        qDebug("[AssistantChatActions] Creating calendar event: %s at %s for %s meet: %s",
               qPrintable(action.summary.left(100)), qPrintable(action.start.toString(Qt::ISODate)),
               qPrintable(action.account), action.withMeet ? "true" : "false");
        m_window.calendarService()->createEvent(action.account, action.summary, action.start,
                                                action.end, action.description, action.attendees,
                                                action.withMeet);
        return true;
    case Kind::UpdateEvent:
        m_window.calendarService()->updateEvent(action.account, action.eventId, action.summary,
                                                action.start, action.end, action.attendees);
        return true;
    case Kind::DeleteEvent:
        m_window.calendarService()->deleteEvent(action.account, action.eventId);
        return true;
    case Kind::SearchCalendar:
        qDebug("[AssistantChatActions] Calendar search: %s from %s to %s",
               qPrintable(action.query.left(100)), qPrintable(action.start.toString(Qt::ISODate)),
               qPrintable(action.end.toString(Qt::ISODate)));
        m_window.calendarService()->searchEvents(action.account, action.start, action.end,
                                                 action.query);
        return true;
    case Kind::SearchContacts: {
        const QString answer = AssistantChatActions::contactSearchAnswer(
            m_window.contactsService()->search(action.query), action.query);
        postChatLine(QStringLiteral("system"), answer, QStringLiteral("text"), answer);
        return true;
    }
    case Kind::AddContact:
        qDebug("[AssistantChatActions] Adding contact: %s %s",
               qPrintable(action.contactName.left(100)), qPrintable(action.email.left(100)));
        m_window.contactsService()->createContact(action.account, action.contactName, action.email);
        return true;
    }
    return false;
}

void ChatPart::runActions(const QJsonArray &actions)
{
    if (actions.isEmpty())
        return;
    start();
    AssistantChatActions::Context context;
    context.accounts = m_window.connectedAccountEmails();
    context.findItem = [this](const QString &id) {
        return m_window.assistantManager()->findDigestItem(id);
    };
    context.findEvent = [this](const QString &id) {
        return polledEvent(m_window.calendarService(), id);
    };
    const QList<Action> read = AssistantChatActions::read(actions, context);

    ConsentQueue::Request request;
    request.name = actions.size() == 1
                       ? actions.first().toObject().value(QLatin1String("action")).toString()
                       : QStringLiteral("batch");
    bool searchedCalendar = false;
    bool changesCalendar = false;
    for (const QJsonValue &element : actions) {
        const QString name = element.toObject().value(QLatin1String("action")).toString();
        changesCalendar = changesCalendar || name == QLatin1String("create_event") ||
                          name == QLatin1String("update_event") ||
                          name == QLatin1String("delete_event");
    }
    for (const Action &action : read) {
        if (action.needsConsent) {
            request.actions.append(action);
            continue;
        }
        if (runAction(action)) {
            ++request.ran;
            searchedCalendar = searchedCalendar || action.kind == Kind::SearchCalendar;
        }
    }
    // Only a search that was really started brings a result to follow up on; one that never
    // started would leave the flag for an unrelated later result.
    if (searchedCalendar && !changesCalendar) {
        qDebug("[AssistantChatActions] search_calendar without calendar mods — arming auto "
               "follow-up");
        m_autoFollowUpArmed = true;
    }

    if (request.actions.isEmpty()) {
        countNotice(m_window.assistantView(), request.name, request.ran);
        return;
    }
    if (!m_consent)
        m_consent = new ConsentQueue(this);
    m_consent->waiting.push_back(request);
    askNextConsent();
}

void ChatPart::askNextConsent()
{
    if (m_consent->question || m_consent->waiting.empty())
        return;
    const ConsentQueue::Request &request = m_consent->waiting.front();
    QStringList lines;
    for (const Action &action : request.actions)
        lines << QStringLiteral("\u2022 ") + consentLine(action, m_window.calendarService());

    auto *box = new QMessageBox(m_window.chrome().window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(tr("Allow these actions?"));
    // The lines hold other people's text: never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(tr("Allow these actions?") + QStringLiteral("\n\n") +
                 lines.join(QLatin1Char('\n')));
    QPushButton *allow = box->addButton(tr("Allow"), QMessageBox::AcceptRole);
    QPushButton *deny = box->addButton(tr("Don't Allow"), QMessageBox::RejectRole);
    box->setDefaultButton(deny);
    box->setEscapeButton(deny);
    m_consent->question = box;
    connect(box, &QMessageBox::finished, this, [this, box, allow] {
        if (!m_consent || m_consent->waiting.empty())
            return;
        ConsentQueue::Request request = m_consent->waiting.front();
        m_consent->waiting.pop_front();
        m_consent->question = nullptr;
        if (box->clickedButton() == allow) {
            for (const Action &action : std::as_const(request.actions))
                request.ran += runAction(action) ? 1 : 0;
        } else {
            const QString message = QStringLiteral("Cancelled: %1 action(s) not carried out.")
                                        .arg(request.actions.size());
            qInfo("[AssistantChatActions] %s", qPrintable(message));
            postChatLine(QStringLiteral("system"), message, QStringLiteral("error"), message);
        }
        countNotice(m_window.assistantView(), request.name, request.ran);
        // The next reply's question only once this one has gone.
        QMetaObject::invokeMethod(this, &ChatPart::askNextConsent, Qt::QueuedConnection);
    });
    qInfo("[AssistantChatActions] %lld action(s) wait for the person's consent",
          qlonglong(request.actions.size()));
    box->open();
}

void ChatPart::connectCalendarResults()
{
    CalendarService *calendar = m_window.calendarService();
    ContactsService *contacts = m_window.contactsService();
    connect(calendar, &CalendarService::searchCompleted, this,
            [this](const QList<CalendarEvent> &events, const QString &query) {
                const QString summary = AssistantChatActions::calendarSearchSummary(events, query);
                postChatLine(QStringLiteral("system"), summary, QStringLiteral("text"), summary);
                if (!m_window.assistantView() || !m_autoFollowUpArmed)
                    return;
                // The summary is in the history now, so the follow-up's prompt holds it.
                m_autoFollowUpArmed = false;
                qDebug("[AssistantChat] Triggering auto follow-up after calendar search");
                m_nextSubmitIsAutoFollowUp = true;
                onAssistantChatSubmitted(FollowUpMessage, QStringList(), QStringList(), QString());
            });
    connect(calendar, &CalendarService::eventCreated, this,
            [this](const QString &, const QString &htmlLink, const QString &account) {
                const QString text = AssistantChatActions::createdEventMessage(htmlLink, account);
                postChatLine(QStringLiteral("system"), text, QStringLiteral("text"), text);
            });
    connect(calendar, &CalendarService::eventCreateFailed, this, [this](const QString &message) {
        postChatLine(QStringLiteral("system"),
                     QStringLiteral("Calendar event creation failed: ") + message,
                     QStringLiteral("error"), message);
    });
    connect(calendar, &CalendarService::eventUpdated, this, [this](const QString &) {
        const QString text = QStringLiteral("Calendar event updated.");
        postChatLine(QStringLiteral("system"), text, QStringLiteral("text"), text);
    });
    connect(calendar, &CalendarService::eventUpdateFailed, this, [this](const QString &message) {
        postChatLine(QStringLiteral("system"), QStringLiteral("Event update failed: ") + message,
                     QStringLiteral("error"), message);
    });
    connect(calendar, &CalendarService::eventDeleted, this, [this](const QString &) {
        const QString text = QStringLiteral("Calendar event deleted.");
        postChatLine(QStringLiteral("system"), text, QStringLiteral("text"), text);
    });
    connect(calendar, &CalendarService::eventDeleteFailed, this, [this](const QString &message) {
        postChatLine(QStringLiteral("system"), QStringLiteral("Event delete failed: ") + message,
                     QStringLiteral("error"), message);
    });
    connect(contacts, &ContactsService::contactCreated, this,
            [this](const QString &name, const QString &email) {
                const QString text = QStringLiteral("Contact added: %1 (%2)").arg(name, email);
                postChatLine(QStringLiteral("system"), text, QStringLiteral("text"), text);
            });
    connect(contacts, &ContactsService::contactCreateFailed, this, [this](const QString &message) {
        const QString text = QStringLiteral("Failed to add contact: ") + message;
        postChatLine(QStringLiteral("system"), text, QStringLiteral("error"), text);
    });
    // The second eventsUpdated connection (the tasks view) comes with the page's own set-up.
}
