#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>

#include "google/CalendarService.h"

class QTimer;

// Escalation levels of an alarm, compared as numbers. The check raises only AlarmUrgent (5); the
// others are what fireAlarm does when given them.
enum AlarmTier : int {
    AlarmNone = 0,
    AlarmGentle = 2,  // sound
    AlarmChime = 3,   // and the window asks for attention
    AlarmJoin = 4,    // and the window's handler opens the meeting
    AlarmUrgent = 5,  // and the window is raised
    AlarmOverdue = 6, // as 5
};

Q_DECLARE_METATYPE(AlarmTier)

// Alerts once before each timed event of the calendar's list begins: a desktop notification, a
// sound, the window's attention request and the window raised; the window's handler of alarmFired
// adds the spoken announcement and opens the meeting link.
//
// Fired, dismissed and snoozed records are kept per event id for the life of the object (nothing
// is written to disk) and dropped when a list given to setEvents lacks the id. An event whose
// start is not a valid time never fires.
class MeetingAlarm : public QObject
{
    Q_OBJECT

public:
    static constexpr int CheckIntervalMs = 30000;

    explicit MeetingAlarm(QObject *parent = nullptr);

    void setEvents(const QList<CalendarEvent> &events);
    // Sorted largest first; only the largest takes part in the check.
    void setAlarmMinutes(const QList<int> &minutes);
    void checkAlarms();
    // The check as of `now` (local time); checkAlarms() passes the current time.
    void checkAlarmsAt(const QDateTime &now);
    void dismissEvent(const QString &eventId);
    void snoozeEvent(const QString &eventId, int minutes);
    AlarmTier tierForMinutes(int minutes) const;

    void fireAlarm(const CalendarEvent &event, AlarmTier tier, int minutes);
    void showSystemNotification(const QString &title, const QString &message);
    void playSound(AlarmTier tier);
    void bounceDock();
    void raiseWindow();
    void speakAnnouncement(const QString &text);

    // "now" below 1 minute, "in 1 minute", else "in <n> minutes".
    static QString whenText(int minutes);
    // The sound file's name and the volume of a level; empty for a level without sound.
    static QString soundName(AlarmTier tier);
    static double soundVolume(AlarmTier tier);

    const QList<CalendarEvent> &events() const { return m_events; }
    const QList<int> &alarmMinutes() const { return m_alarmMinutes; }
    AlarmTier firedTier(const QString &eventId) const { return m_fired.value(eventId, AlarmNone); }
    bool isDismissed(const QString &eventId) const { return m_dismissed.contains(eventId); }
    bool isSnoozed(const QString &eventId) const { return m_snoozed.contains(eventId); }
    int recordCount() const { return int(m_fired.size() + m_dismissed.size() + m_snoozed.size()); }
    QTimer *checkTimer() const { return m_timer; }

Q_SIGNALS:
    // Delivered before the notification and the sound; the window connects it directly.
    void alarmFired(const CalendarEvent &event, AlarmTier tier, int minutesUntil);
    void alarmDismissed(const QString &eventId);

private:
    // Per event of the list, in its order: what the check reads of it, worked out once per list
    // rather than at every check. The flags are hints kept with the records: `fired` set means
    // the id's record is above AlarmJoin; `dismissed` and `snoozed` set mean "look it up", unset
    // means there is no such record.
    struct Slot
    {
        qint64 startMs = 0;
        bool startValid = false;
        bool allDay = false;
        bool fired = false;
        bool dismissed = false;
        bool snoozed = false;
    };
    // Drops the records whose id the new list lacks. Only the ids of the old list's changed
    // middle (between the parts both lists share at their start and end) and records made for
    // ids outside the list can have gone.
    void forgetMissing(const QList<CalendarEvent> &old, qsizetype oldBegin, qsizetype oldEnd,
                       qsizetype newBegin, qsizetype newEnd);
    void forget(const QString &id);
    bool listHas(const QString &id, qsizetype begin, qsizetype end) const;
    void markSlots(const QString &id, bool Slot::*flag);

    QTimer *m_timer = nullptr;
    QList<CalendarEvent> m_events;
    QList<Slot> m_slots;
    quint64 m_generation = 0;
    // Ids given to dismissEvent or snoozeEvent that the list did not hold at the time.
    QSet<QString> m_strays;
    QList<int> m_alarmMinutes{15, 10, 5, 1};
    QHash<QString, AlarmTier> m_fired;
    QSet<QString> m_dismissed;
    QHash<QString, QDateTime> m_snoozed;
};
