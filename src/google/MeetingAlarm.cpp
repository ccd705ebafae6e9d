#include "google/MeetingAlarm.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "platform/AlarmSound.h"
#include "platform/SystemNotify.h"
#include "platform/Speech.h"

MeetingAlarm::MeetingAlarm(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    qRegisterMetaType<AlarmTier>();
    qRegisterMetaType<CalendarEvent>();
    m_timer->setInterval(CheckIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &MeetingAlarm::checkAlarms);
    m_timer->start();
}

void MeetingAlarm::setEvents(const QList<CalendarEvent> &events)
{
    // A poll mostly brings the same events again: then no record can have lost its event.
    bool sameIds = events.size() == m_events.size();
    for (qsizetype i = 0; sameIds && i < events.size(); ++i)
        sameIds = events.at(i).id == m_events.at(i).id;
    m_events = events;
    if (!sameIds)
        forgetMissing();
    checkAlarms();
}

void MeetingAlarm::forgetMissing()
{
    if (m_fired.isEmpty() && m_dismissed.isEmpty() && m_snoozed.isEmpty())
        return;
    QSet<QString> ids;
    ids.reserve(m_events.size());
    for (const CalendarEvent &event : std::as_const(m_events))
        ids.insert(event.id);
    for (auto it = m_fired.begin(); it != m_fired.end();)
        it = ids.contains(it.key()) ? std::next(it) : m_fired.erase(it);
    for (auto it = m_dismissed.begin(); it != m_dismissed.end();)
        it = ids.contains(*it) ? std::next(it) : m_dismissed.erase(it);
    for (auto it = m_snoozed.begin(); it != m_snoozed.end();)
        it = ids.contains(it.key()) ? std::next(it) : m_snoozed.erase(it);
}

void MeetingAlarm::setAlarmMinutes(const QList<int> &minutes)
{
    m_alarmMinutes = minutes;
    std::sort(m_alarmMinutes.begin(), m_alarmMinutes.end(), std::greater<int>());
    QStringList shown;
    for (int m : std::as_const(m_alarmMinutes))
        shown << QString::number(m);
    qDebug("[MeetingAlarm] Alarm times set: %s", qPrintable(shown.join(QLatin1String(", "))));
}

AlarmTier MeetingAlarm::tierForMinutes(int minutes) const
{
    if (minutes < 0 || m_alarmMinutes.isEmpty() || minutes > m_alarmMinutes.first())
        return AlarmNone;
    return AlarmUrgent;
}

void MeetingAlarm::checkAlarms()
{
    checkAlarmsAt(QDateTime::currentDateTime());
}

void MeetingAlarm::checkAlarmsAt(const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Copied: a handler of alarmFired may hand the alarm a new list.
    const QList<CalendarEvent> events = m_events;
    for (const CalendarEvent &event : events) {
        if (event.allDay || m_dismissed.contains(event.id))
            continue;
        const auto snooze = m_snoozed.constFind(event.id);
        if (snooze != m_snoozed.cend()) {
            if (now < snooze.value())
                continue;
            m_snoozed.erase(snooze);
        }
        // An invalid start would read as "now" and fire at every list.
        if (!event.start.isValid())
            continue;
        const qint64 s = (event.start.toMSecsSinceEpoch() - nowMs) / 1000;
        if (s >= 960 || s < -59)
            continue;
        if (event.end.isValid() && (event.end.toMSecsSinceEpoch() - nowMs) / 1000 < -300)
            continue;
        if (m_alarmMinutes.isEmpty())
            continue;
        const int m = int(s / 60);
        if (m > m_alarmMinutes.first() || m_fired.value(event.id, AlarmNone) > AlarmJoin)
            continue;
        fireAlarm(event, AlarmUrgent, m);
        m_fired.insert(event.id, AlarmUrgent);
    }
}

void MeetingAlarm::dismissEvent(const QString &eventId)
{
    m_dismissed.insert(eventId);
    Q_EMIT alarmDismissed(eventId);
}

void MeetingAlarm::snoozeEvent(const QString &eventId, int minutes)
{
    m_snoozed.insert(eventId, QDateTime::currentDateTime().addSecs(qint64(minutes) * 60));
}

QString MeetingAlarm::whenText(int minutes)
{
    if (minutes < 1)
        return QStringLiteral("now");
    if (minutes == 1)
        return QStringLiteral("in 1 minute");
    return QStringLiteral("in %1 minutes").arg(minutes);
}

void MeetingAlarm::fireAlarm(const CalendarEvent &event, AlarmTier tier, int minutes)
{
    qDebug("[MeetingAlarm] Firing tier %d for %s in %d min", int(tier), qPrintable(event.summary),
           minutes);
    Q_EMIT alarmFired(event, tier, minutes);
    const QString when = whenText(minutes);
    showSystemNotification(event.summary + QLatin1Char(' ') + when, event.summary);
    playSound(tier);
    if (tier >= AlarmChime) {
        bounceDock();
        if (tier >= AlarmUrgent)
            raiseWindow();
    }
}

void MeetingAlarm::showSystemNotification(const QString &title, const QString &message)
{
    SystemNotify::show(title, message);
}

QString MeetingAlarm::soundName(AlarmTier tier)
{
    switch (tier) {
    case AlarmGentle:
        return QStringLiteral("message.oga");
    case AlarmChime:
        return QStringLiteral("bell.oga");
    case AlarmJoin:
        return QStringLiteral("dialog-warning.oga");
    case AlarmUrgent:
    case AlarmOverdue:
        return QStringLiteral("alarm-clock-elapsed.oga");
    default:
        return QString();
    }
}

double MeetingAlarm::soundVolume(AlarmTier tier)
{
    switch (tier) {
    case AlarmGentle:
        return 0.5;
    case AlarmChime:
        return 0.8;
    case AlarmJoin:
        return 1.0;
    case AlarmUrgent:
    case AlarmOverdue:
        return 2.0;
    default:
        return 0.0;
    }
}

void MeetingAlarm::playSound(AlarmTier tier)
{
    const QString name = soundName(tier);
    if (!name.isEmpty())
        AlarmSound::play(name, soundVolume(tier));
}

void MeetingAlarm::bounceDock()
{
    QWidget *window = QApplication::activeWindow();
    if (!window) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        const auto visible =
            std::find_if(tops.cbegin(), tops.cend(), [](QWidget *w) { return w->isVisible(); });
        window = visible == tops.cend() ? nullptr : *visible;
    }
    if (window)
        QApplication::alert(window, 0);
}

void MeetingAlarm::raiseWindow()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *widget : tops) {
        if (widget->isVisible() && widget->inherits("Tessaravine")) {
            widget->raise();
            widget->activateWindow();
            return;
        }
    }
}

void MeetingAlarm::speakAnnouncement(const QString &text)
{
    Speech::speak(text);
}
