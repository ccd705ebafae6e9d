#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

class AccountManager;
class QNetworkAccessManager;
class QNetworkRequest;
class QTimer;

struct CalendarEvent
{
    QString id;
    QString summary;
    QDateTime start;
    QDateTime end;
    QString meetLink;
    QString htmlLink;
    QString location;
    QList<QString> attendees;
    bool allDay = false;
};

Q_DECLARE_METATYPE(CalendarEvent)
Q_DECLARE_METATYPE(QList<CalendarEvent>)

// The upcoming events of every connected account's primary Google calendar as one list sorted by
// start, rebuilt by a poll every five minutes and after each successful change made through it;
// and the event writes and search. Nothing is written to disk.
//
// Every request is bounded (GoogleApi::send), so a hung reply ends its poll as a failure and the
// next poll can start. An account whose poll fails keeps the events of its last successful poll
// in the published list, so a network glitch does not empty the day; an account no longer given
// to startPolling loses them. There is no retry: the next poll or call is the next try.
class CalendarService : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 300000;

    CalendarService(AccountManager *accountManager, QObject *parent = nullptr);

    void startPolling(const QList<QString> &accounts);
    void stopPolling();
    void fetchNow();
    const QList<CalendarEvent> &upcomingEvents() const { return m_events; }

    void createEvent(const QString &account, const QString &summary, const QDateTime &start,
                     const QDateTime &end, const QString &description,
                     const QList<QString> &attendees, bool withMeet);
    void updateEvent(const QString &account, const QString &eventId, const QString &summary,
                     const QDateTime &start, const QDateTime &end, const QList<QString> &attendees);
    void deleteEvent(const QString &account, const QString &eventId);
    void searchEvents(const QString &account, const QDateTime &from, const QDateTime &to,
                      const QString &query);

    static QList<CalendarEvent> parseEvents(const QJsonArray &items);
    static QString extractVideoLink(const QJsonObject &event);
    // Keeps the first of each id in `events`' order and sorts by instant.
    static QList<CalendarEvent> mergeEvents(const QList<CalendarEvent> &events);

    // The bodies createEvent and updateEvent send.
    static QJsonObject createBody(const QString &summary, const QDateTime &start,
                                  const QDateTime &end, const QString &description,
                                  const QList<QString> &attendees, bool withMeet);
    static QJsonObject updateBody(const QString &summary, const QDateTime &start,
                                  const QDateTime &end, const QList<QString> &attendees);

Q_SIGNALS:
    // At the end of every poll, with the whole merged list.
    void eventsUpdated(const QList<CalendarEvent> &events);
    // One per failed account of a poll, before that poll's eventsUpdated.
    void fetchError(const QString &error);
    void searchCompleted(const QList<CalendarEvent> &results, const QString &query);
    void eventCreated(const QString &eventId, const QString &htmlLink,
                      const QString &providerEmail);
    void eventCreateFailed(const QString &error);
    void eventUpdated(const QString &eventId);
    void eventUpdateFailed(const QString &error);
    void eventDeleted(const QString &eventId);
    void eventDeleteFailed(const QString &error);

private:
    void pollTick();
    void fetchTokenForAccount(const QString &account);
    void fetchEvents(const QString &account, const QString &accessToken);
    void accountFinished(const QString &account, bool ok);
    void mergeAndEmit();
    void postEvent(const QString &account, const QString &accessToken, const QString &summary,
                   const QDateTime &start, const QDateTime &end, const QString &description,
                   const QList<QString> &attendees, bool withMeet);
    QUrl eventsUrl() const;
    QUrl eventUrl(const QString &eventId) const;

    AccountManager *m_accountManager = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_pollTimer = nullptr;
    QList<QString> m_accounts;
    QList<CalendarEvent> m_events;
    // Per account, the events of its last successful poll; the merge reads them in the order the
    // replies of the current poll arrived, then the accounts that failed in it.
    QHash<QString, QList<CalendarEvent>> m_lastGood;
    QList<QString> m_replyOrder;
    int m_pendingAccounts = 0;
    QUrl m_calendarApiBase;
};
