#include "google/CalendarService.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#include <algorithm>

#include "account/AccountManager.h"
#include "google/GoogleApi.h"

namespace {

const QLatin1String MeetingHosts[] = {QLatin1String("zoom.us"),
                                      QLatin1String("teams.microsoft.com"),
                                      QLatin1String("meet.google.com")};

QString isoUtc(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}

QDateTime parseTime(const QJsonObject &object, bool *fromDate)
{
    if (object.contains(QLatin1String("dateTime"))) {
        *fromDate = false;
        return QDateTime::fromString(object.value(QLatin1String("dateTime")).toString(),
                                     Qt::ISODate);
    }
    if (object.contains(QLatin1String("date"))) {
        *fromDate = true;
        return QDateTime::fromString(object.value(QLatin1String("date")).toString() +
                                         QLatin1String("T00:00:00"),
                                     Qt::ISODate);
    }
    *fromDate = false;
    return QDateTime();
}

QJsonObject timeObject(const QDateTime &time)
{
    return QJsonObject{
        {QStringLiteral("dateTime"), time.toString(Qt::ISODate)},
        {QStringLiteral("timeZone"), QString::fromUtf8(QTimeZone::systemTimeZoneId())}};
}

QJsonArray attendeeArray(const QList<QString> &attendees)
{
    QJsonArray array;
    for (const QString &email : attendees)
        array.append(QJsonObject{{QStringLiteral("email"), email}});
    return array;
}

QJsonObject replyObject(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

} // namespace

CalendarService::CalendarService(AccountManager *accountManager, QObject *parent)
    : QObject(parent)
    , m_accountManager(accountManager)
    , m_network(new QNetworkAccessManager(this))
    , m_pollTimer(new QTimer(this))
{
    qRegisterMetaType<CalendarEvent>();
    qRegisterMetaType<QList<CalendarEvent>>();
    m_pollTimer->setInterval(PollIntervalMs);
    connect(m_pollTimer, &QTimer::timeout, this, &CalendarService::pollTick);
    QString reason;
    const QUrl base = GoogleApi::googleApiBase(&reason);
    if (base.isEmpty())
        qWarning("[Calendar] no Google request will be sent: %s", qPrintable(reason));
    m_calendarApiBase = GoogleApi::withPath(base, QStringLiteral("/calendar/v3/calendars/primary"));
}

void CalendarService::startPolling(const QList<QString> &accounts)
{
    m_accounts = accounts;
    m_pollTimer->start();
    fetchNow();
}

void CalendarService::stopPolling()
{
    m_pollTimer->stop();
}

void CalendarService::fetchNow()
{
    if (m_pollTimer->isActive())
        m_pollTimer->start();
    pollTick();
}

QUrl CalendarService::eventsUrl() const
{
    return GoogleApi::withPath(m_calendarApiBase, QStringLiteral("/events"));
}

QUrl CalendarService::eventUrl(const QString &eventId) const
{
    return GoogleApi::withPath(m_calendarApiBase,
                               QStringLiteral("/events/") + GoogleApi::pathSegment(eventId));
}

void CalendarService::pollTick()
{
    if (m_accounts.isEmpty() || m_pendingAccounts > 0)
        return;
    const QSet<QString> current(m_accounts.cbegin(), m_accounts.cend());
    for (auto it = m_lastGood.begin(); it != m_lastGood.end();) {
        if (current.contains(it.key()))
            ++it;
        else
            it = m_lastGood.erase(it);
    }
    m_replyOrder.clear();
    m_pendingAccounts = int(m_accounts.size());
    const QList<QString> accounts = m_accounts;
    for (const QString &account : accounts)
        fetchTokenForAccount(account);
}

void CalendarService::fetchTokenForAccount(const QString &account)
{
    GoogleApi::TokenPolicy policy;
    policy.warningTag = QStringLiteral("[Calendar]");
    GoogleApi::exchangeToken(
        m_network, m_accountManager, account, policy, this,
        [this, account](const GoogleApi::TokenResult &token) {
            if (token.failed) {
                Q_EMIT fetchError(tr("Failed to get calendar token for %1").arg(account));
                accountFinished(account, false);
            } else if (token.accessToken.isEmpty()) {
                qWarning("[Calendar] empty access token for %s", qPrintable(account));
                Q_EMIT fetchError(tr("Empty access token for %1").arg(account));
                accountFinished(account, false);
            } else {
                fetchEvents(account, token.accessToken);
            }
        });
}

void CalendarService::fetchEvents(const QString &account, const QString &accessToken)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QUrl url = eventsUrl();
    GoogleApi::setQuery(url, {{QStringLiteral("timeMin"), isoUtc(now)},
                              {QStringLiteral("timeMax"), isoUtc(now.addDays(90))},
                              {QStringLiteral("singleEvents"), QStringLiteral("true")},
                              {QStringLiteral("orderBy"), QStringLiteral("startTime")},
                              {QStringLiteral("maxResults"), QStringLiteral("50")}});
    GoogleApi::send(
        m_network, GoogleApi::bearerRequest(url, accessToken), "GET", QByteArray(), this,
        [this, account](const GoogleApi::Reply &reply) {
            if (!reply.ok()) {
                qWarning("[Calendar] fetch error for %s : %s", qPrintable(account),
                         qPrintable(reply.errorText));
                if (reply.status == 401 || reply.status == 403)
                    Q_EMIT fetchError(
                        tr("Calendar access denied for %1 — reconnect the account.").arg(account));
                else
                    Q_EMIT fetchError(tr("Failed to fetch calendar for %1").arg(account));
                accountFinished(account, false);
                return;
            }
            const QJsonArray items =
                replyObject(reply.body).value(QLatin1String("items")).toArray();
            qDebug("[Calendar] Got %lld events for %s", qlonglong(items.size()),
                   qPrintable(account));
            m_lastGood.insert(account, parseEvents(items));
            accountFinished(account, true);
        });
}

void CalendarService::accountFinished(const QString &account, bool ok)
{
    if (ok)
        m_replyOrder.append(account);
    if (--m_pendingAccounts == 0)
        mergeAndEmit();
}

QList<CalendarEvent> CalendarService::parseEvents(const QJsonArray &items)
{
    QList<CalendarEvent> result;
    result.reserve(items.size());
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QLatin1String("status")).toString() == QLatin1String("cancelled"))
            continue;
        CalendarEvent event;
        event.id = item.value(QLatin1String("id")).toString();
        const QJsonValue summary = item.value(QLatin1String("summary"));
        event.summary = summary.isString() ? summary.toString() : QStringLiteral("(No title)");
        event.start = parseTime(item.value(QLatin1String("start")).toObject(), &event.allDay);
        bool endFromDate = false;
        event.end = parseTime(item.value(QLatin1String("end")).toObject(), &endFromDate);
        event.meetLink = extractVideoLink(item);
        event.htmlLink = item.value(QLatin1String("htmlLink")).toString();
        event.location = item.value(QLatin1String("location")).toString();
        const QJsonArray attendees = item.value(QLatin1String("attendees")).toArray();
        for (const QJsonValue &attendee : attendees) {
            const QString email = attendee.toObject().value(QLatin1String("email")).toString();
            if (!email.isEmpty())
                event.attendees.append(email);
        }
        result.append(std::move(event));
    }
    return result;
}

QString CalendarService::extractVideoLink(const QJsonObject &event)
{
    const QString hangout = event.value(QLatin1String("hangoutLink")).toString();
    if (!hangout.isEmpty())
        return hangout;
    const QJsonArray entryPoints = event.value(QLatin1String("conferenceData"))
                                       .toObject()
                                       .value(QLatin1String("entryPoints"))
                                       .toArray();
    for (const QJsonValue &value : entryPoints) {
        const QJsonObject entry = value.toObject();
        const QString uri = entry.value(QLatin1String("uri")).toString();
        if (entry.value(QLatin1String("entryPointType")).toString() == QLatin1String("video") &&
            !uri.isEmpty())
            return uri;
    }
    const QString location = event.value(QLatin1String("location")).toString();
    if (location.isEmpty())
        return QString();
    const QString lower = location.toLower();
    for (const QLatin1String host : MeetingHosts) {
        if (!lower.contains(host))
            continue;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList pieces = location.split(blanks);
        for (const QString &piece : pieces) {
            if (piece.toLower().contains(host) && (piece.startsWith(QLatin1String("http://")) ||
                                                   piece.startsWith(QLatin1String("https://"))))
                return piece;
        }
        return location;
    }
    return QString();
}

QList<CalendarEvent> CalendarService::mergeEvents(const QList<CalendarEvent> &events)
{
    QList<CalendarEvent> kept;
    kept.reserve(events.size());
    QSet<QString> seen;
    seen.reserve(events.size());
    for (const CalendarEvent &event : events) {
        if (seen.contains(event.id))
            continue;
        seen.insert(event.id);
        kept.append(event);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const CalendarEvent &a, const CalendarEvent &b) {
        return a.start.toMSecsSinceEpoch() < b.start.toMSecsSinceEpoch();
    });
    return kept;
}

void CalendarService::mergeAndEmit()
{
    QList<CalendarEvent> pollEvents;
    QList<QString> order = m_replyOrder;
    for (const QString &account : std::as_const(m_accounts)) {
        if (!order.contains(account) && m_lastGood.contains(account))
            order.append(account);
    }
    for (const QString &account : std::as_const(order))
        pollEvents += m_lastGood.value(account);
    m_events = mergeEvents(pollEvents);
    qDebug("[Calendar] Emitting %lld deduplicated events", qlonglong(m_events.size()));
    Q_EMIT eventsUpdated(m_events);
}

QJsonObject CalendarService::createBody(const QString &summary, const QDateTime &start,
                                        const QDateTime &end, const QString &description,
                                        const QList<QString> &attendees, bool withMeet)
{
    QJsonObject body{{QStringLiteral("summary"), summary},
                     {QStringLiteral("start"), timeObject(start)},
                     {QStringLiteral("end"), timeObject(end)}};
    if (!description.isEmpty())
        body.insert(QStringLiteral("description"), description);
    if (!attendees.isEmpty())
        body.insert(QStringLiteral("attendees"), attendeeArray(attendees));
    if (withMeet) {
        const QJsonObject request{
            {QStringLiteral("requestId"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {QStringLiteral("conferenceSolutionKey"),
             QJsonObject{{QStringLiteral("type"), QStringLiteral("hangoutsMeet")}}}};
        body.insert(QStringLiteral("conferenceData"),
                    QJsonObject{{QStringLiteral("createRequest"), request}});
    }
    return body;
}

QJsonObject CalendarService::updateBody(const QString &summary, const QDateTime &start,
                                        const QDateTime &end, const QList<QString> &attendees)
{
    QJsonObject body;
    if (!summary.isEmpty())
        body.insert(QStringLiteral("summary"), summary);
    if (start.isValid())
        body.insert(QStringLiteral("start"), timeObject(start));
    if (end.isValid())
        body.insert(QStringLiteral("end"), timeObject(end));
    if (!attendees.isEmpty())
        body.insert(QStringLiteral("attendees"), attendeeArray(attendees));
    return body;
}

void CalendarService::createEvent(const QString &account, const QString &summary,
                                  const QDateTime &start, const QDateTime &end,
                                  const QString &description, const QList<QString> &attendees,
                                  bool withMeet)
{
    qDebug("[Calendar] Creating event: %s for %s at %s", qPrintable(summary), qPrintable(account),
           qPrintable(start.toString(Qt::ISODate)));
    GoogleApi::exchangeToken(
        m_network, m_accountManager, account, GoogleApi::TokenPolicy(), this,
        [=](const GoogleApi::TokenResult &token) {
            if (token.failed) {
                const QString message =
                    tr("Failed to get token for %1: %2").arg(account, token.errorText);
                qWarning("[Calendar] %s", qPrintable(message));
                Q_EMIT eventCreateFailed(message);
            } else if (token.accessToken.isEmpty()) {
                Q_EMIT eventCreateFailed(tr("Empty access token for %1").arg(account));
            } else {
                postEvent(account, token.accessToken, summary, start, end, description, attendees,
                          withMeet);
            }
        });
}

void CalendarService::postEvent(const QString &account, const QString &accessToken,
                                const QString &summary, const QDateTime &start,
                                const QDateTime &end, const QString &description,
                                const QList<QString> &attendees, bool withMeet)
{
    QUrl url = eventsUrl();
    QList<QPair<QString, QString>> items{{QStringLiteral("sendUpdates"), QStringLiteral("all")}};
    if (withMeet)
        items.append({QStringLiteral("conferenceDataVersion"), QStringLiteral("1")});
    GoogleApi::setQuery(url, items);
    QNetworkRequest request = GoogleApi::bearerRequest(url, accessToken);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QByteArray body =
        QJsonDocument(createBody(summary, start, end, description, attendees, withMeet)).toJson();
    GoogleApi::send(
        m_network, request, "POST", body, this, [this, account](const GoogleApi::Reply &reply) {
            if (!reply.ok()) {
                const QString message = tr("Calendar event creation failed (HTTP %1) for %2: %3")
                                            .arg(reply.status)
                                            .arg(account, QString::fromUtf8(reply.body).left(200));
                qWarning("[Calendar] %s", qPrintable(message));
                if (reply.status == 401 || reply.status == 403)
                    Q_EMIT eventCreateFailed(
                        tr("Calendar write access denied for %1 — the account may need to be "
                           "reconnected to grant calendar write permission.")
                            .arg(account));
                else
                    Q_EMIT eventCreateFailed(message);
                return;
            }
            const QJsonObject object = replyObject(reply.body);
            const QString id = object.value(QLatin1String("id")).toString();
            const QString link = object.value(QLatin1String("htmlLink")).toString();
            qDebug("[Calendar] Event created: %s %s", qPrintable(id), qPrintable(link));
            Q_EMIT eventCreated(id, link, account);
            fetchNow();
        });
}

void CalendarService::updateEvent(const QString &account, const QString &eventId,
                                  const QString &summary, const QDateTime &start,
                                  const QDateTime &end, const QList<QString> &attendees)
{
    qDebug("[Calendar] Updating event: %s for %s", qPrintable(eventId), qPrintable(account));
    if (eventId.isEmpty()) {
        // An empty id would name the whole collection.
        QTimer::singleShot(
            0, this, [this] { Q_EMIT eventUpdateFailed(tr("Update failed: empty event id")); });
        return;
    }
    const QByteArray body = QJsonDocument(updateBody(summary, start, end, attendees)).toJson();
    GoogleApi::exchangeToken(
        m_network, m_accountManager, account, GoogleApi::TokenPolicy(), this,
        [this, eventId, body](const GoogleApi::TokenResult &token) {
            if (token.failed) {
                Q_EMIT eventUpdateFailed(tr("Token error: ") + token.errorText);
                return;
            }
            if (token.accessToken.isEmpty()) {
                Q_EMIT eventUpdateFailed(tr("Empty access token"));
                return;
            }
            QUrl url = eventUrl(eventId);
            GoogleApi::setQuery(url, {{QStringLiteral("sendUpdates"), QStringLiteral("all")}});
            QNetworkRequest request = GoogleApi::bearerRequest(url, token.accessToken);
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/json"));
            GoogleApi::send(m_network, request, "PATCH", body, this,
                            [this, eventId](const GoogleApi::Reply &reply) {
                                if (!reply.ok()) {
                                    Q_EMIT eventUpdateFailed(tr("Update failed: ") +
                                                             reply.errorText);
                                    return;
                                }
                                qDebug("[Calendar] Event updated: %s", qPrintable(eventId));
                                Q_EMIT eventUpdated(eventId);
                                fetchNow();
                            });
        });
}

void CalendarService::deleteEvent(const QString &account, const QString &eventId)
{
    qDebug("[Calendar] Deleting event: %s for %s", qPrintable(eventId), qPrintable(account));
    if (eventId.isEmpty()) {
        QTimer::singleShot(
            0, this, [this] { Q_EMIT eventDeleteFailed(tr("Delete failed: empty event id")); });
        return;
    }
    GoogleApi::exchangeToken(
        m_network, m_accountManager, account, GoogleApi::TokenPolicy(), this,
        [this, eventId](const GoogleApi::TokenResult &token) {
            if (token.failed) {
                Q_EMIT eventDeleteFailed(tr("Token error: ") + token.errorText);
                return;
            }
            if (token.accessToken.isEmpty()) {
                Q_EMIT eventDeleteFailed(tr("Empty access token"));
                return;
            }
            GoogleApi::send(
                m_network, GoogleApi::bearerRequest(eventUrl(eventId), token.accessToken), "DELETE",
                QByteArray(), this, [this, eventId](const GoogleApi::Reply &reply) {
                    if (!reply.ok()) {
                        Q_EMIT eventDeleteFailed(tr("Delete failed: ") + reply.errorText);
                        return;
                    }
                    qDebug("[Calendar] Event deleted: %s", qPrintable(eventId));
                    Q_EMIT eventDeleted(eventId);
                    fetchNow();
                });
        });
}

void CalendarService::searchEvents(const QString &account, const QDateTime &from,
                                   const QDateTime &to, const QString &query)
{
    qDebug("[Calendar] Searching events for %s from %s to %s query: %s", qPrintable(account),
           qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)),
           qPrintable(query));
    GoogleApi::exchangeToken(
        m_network, m_accountManager, account, GoogleApi::TokenPolicy(), this,
        [=](const GoogleApi::TokenResult &token) {
            if (token.failed || token.accessToken.isEmpty()) {
                Q_EMIT searchCompleted({}, query);
                return;
            }
            QUrl url = eventsUrl();
            QList<QPair<QString, QString>> items{
                {QStringLiteral("timeMin"), isoUtc(from)},
                {QStringLiteral("timeMax"), isoUtc(to)},
                {QStringLiteral("singleEvents"), QStringLiteral("true")},
                {QStringLiteral("orderBy"), QStringLiteral("startTime")},
                {QStringLiteral("maxResults"), QStringLiteral("250")}};
            if (!query.isEmpty())
                items.append({QStringLiteral("q"), query});
            GoogleApi::setQuery(url, items);
            GoogleApi::send(
                m_network, GoogleApi::bearerRequest(url, token.accessToken), "GET", QByteArray(),
                this, [this, query](const GoogleApi::Reply &reply) {
                    if (!reply.ok()) {
                        qWarning("[Calendar] Search failed: %s", qPrintable(reply.errorText));
                        Q_EMIT searchCompleted({}, query);
                        return;
                    }
                    const QList<CalendarEvent> results = parseEvents(
                        replyObject(reply.body).value(QLatin1String("items")).toArray());
                    qDebug("[Calendar] Search returned %lld events", qlonglong(results.size()));
                    Q_EMIT searchCompleted(results, query);
                });
        });
}
