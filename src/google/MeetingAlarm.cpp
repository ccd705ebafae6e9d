#include "google/MeetingAlarm.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>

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

namespace {

// Ids of one event in two polls are equal texts in storage of their own: compared as memory.
bool sameId(const QString &a, const QString &b)
{
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
}

} // namespace

void MeetingAlarm::setEvents(const QList<CalendarEvent> &events)
{
    // A poll mostly brings the same events again, or a few changed among them: the parts both
    // lists share at their start and end keep their slots' hints and their records.
    const QList<CalendarEvent> old = m_events;
    const QList<Slot> oldSlots = m_slots;
    const qsizetype n = events.size();
    const qsizetype o = old.size();
    qsizetype prefix = 0;
    while (prefix < n && prefix < o && sameId(events.at(prefix).id, old.at(prefix).id))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < n - prefix && suffix < o - prefix &&
           sameId(events.at(n - 1 - suffix).id, old.at(o - 1 - suffix).id))
        ++suffix;
    m_events = events;
    ++m_generation;
    if (prefix + suffix < o || !m_strays.isEmpty())
        forgetMissing(old, prefix, o - suffix, prefix, n - suffix);

    // Whether the check can do anything at all: fire an event in the window that has no record,
    // or drop a snooze. Every other event it would only skip.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    bool checkNeeded = false;
    m_slots.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
        const CalendarEvent &event = m_events.at(i);
        Slot &slot = m_slots[i];
        slot.allDay = event.allDay;
        slot.startValid = event.start.isValid();
        slot.startMs = slot.startValid ? event.start.toMSecsSinceEpoch() : 0;
        const qsizetype from = i < prefix ? i : i >= n - suffix ? i - n + o : -1;
        if (from >= 0) {
            const Slot &kept = oldSlots.at(from);
            slot.fired = kept.fired;
            slot.dismissed = kept.dismissed;
            slot.snoozed = kept.snoozed;
        } else {
            // A new slot looks its fired record up when its event comes into the window.
            slot.fired = false;
            slot.dismissed = !m_dismissed.isEmpty() && m_dismissed.contains(event.id);
            slot.snoozed = !m_snoozed.isEmpty() && m_snoozed.contains(event.id);
        }
        if (!slot.allDay &&
            (slot.snoozed || (!slot.fired && slot.startValid && slot.startMs - nowMs < 960 * 1000 &&
                              slot.startMs - nowMs > -60 * 1000)))
            checkNeeded = true;
    }
    if (checkNeeded)
        checkAlarms();
}

bool MeetingAlarm::listHas(const QString &id, qsizetype begin, qsizetype end) const
{
    for (qsizetype i = begin; i < end; ++i)
        if (m_events.at(i).id == id)
            return true;
    return false;
}

void MeetingAlarm::forget(const QString &id)
{
    m_fired.remove(id);
    m_dismissed.remove(id);
    m_snoozed.remove(id);
}

void MeetingAlarm::forgetMissing(const QList<CalendarEvent> &old, qsizetype oldBegin,
                                 qsizetype oldEnd, qsizetype newBegin, qsizetype newEnd)
{
    const qsizetype candidates = oldEnd - oldBegin + m_strays.size();
    if (m_fired.isEmpty() && m_dismissed.isEmpty() && m_snoozed.isEmpty()) {
        m_strays.clear();
        return;
    }
    const qsizetype n = m_events.size();
    if (candidates > 32) {
        // Much changed: one set of the new ids serves every record.
        QSet<QString> ids;
        ids.reserve(n);
        for (const CalendarEvent &event : std::as_const(m_events))
            ids.insert(event.id);
        for (auto it = m_fired.begin(); it != m_fired.end();)
            it = ids.contains(it.key()) ? std::next(it) : m_fired.erase(it);
        for (auto it = m_dismissed.begin(); it != m_dismissed.end();)
            it = ids.contains(*it) ? std::next(it) : m_dismissed.erase(it);
        for (auto it = m_snoozed.begin(); it != m_snoozed.end();)
            it = ids.contains(it.key()) ? std::next(it) : m_snoozed.erase(it);
        m_strays.clear();
        return;
    }
    // An id of the old middle is still there when the new middle has it, or when it also stood
    // in the shared parts (the same id twice in a list).
    const auto stillListed = [&](const QString &id) {
        return listHas(id, newBegin, newEnd) || listHas(id, 0, newBegin) || listHas(id, newEnd, n);
    };
    for (qsizetype i = oldBegin; i < oldEnd; ++i) {
        const QString &id = old.at(i).id;
        if (!stillListed(id))
            forget(id);
    }
    for (const QString &id : std::as_const(m_strays))
        if (!stillListed(id))
            forget(id);
    m_strays.clear();
}

void MeetingAlarm::markSlots(const QString &id, bool Slot::*flag)
{
    bool listed = false;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        if (m_events.at(i).id == id) {
            m_slots[i].*flag = true;
            listed = true;
        }
    }
    if (!listed)
        m_strays.insert(id);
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
    // Copies (shared, not duplicated): a handler of alarmFired may hand the alarm a new list.
    const QList<CalendarEvent> events = m_events;
    const QList<Slot> eventSlots = m_slots;
    const quint64 generation = m_generation;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Slot &slot = eventSlots.at(i);
        if (slot.allDay)
            continue;
        const CalendarEvent &event = events.at(i);
        if (slot.dismissed && m_dismissed.contains(event.id))
            continue;
        if (slot.snoozed) {
            const auto snooze = m_snoozed.constFind(event.id);
            if (snooze != m_snoozed.cend()) {
                if (now < snooze.value())
                    continue;
                m_snoozed.erase(snooze);
            }
            if (generation == m_generation)
                m_slots[i].snoozed = false;
        }
        // What follows only skips; the cheapest test comes first. An invalid start would read as
        // "now" and fire at every list.
        if (slot.fired || !slot.startValid)
            continue;
        const qint64 s = (slot.startMs - nowMs) / 1000;
        if (s >= 960 || s < -59)
            continue;
        if (event.end.isValid() && (event.end.toMSecsSinceEpoch() - nowMs) / 1000 < -300)
            continue;
        if (m_alarmMinutes.isEmpty())
            continue;
        const int m = int(s / 60);
        if (m > m_alarmMinutes.first())
            continue;
        // The record decides (the same id may come twice in a list); the slot remembers it.
        if (m_fired.value(event.id, AlarmNone) <= AlarmJoin) {
            fireAlarm(event, AlarmUrgent, m);
            m_fired.insert(event.id, AlarmUrgent);
        }
        if (generation == m_generation)
            m_slots[i].fired = true;
    }
}

void MeetingAlarm::dismissEvent(const QString &eventId)
{
    m_dismissed.insert(eventId);
    markSlots(eventId, &Slot::dismissed);
    Q_EMIT alarmDismissed(eventId);
}

void MeetingAlarm::snoozeEvent(const QString &eventId, int minutes)
{
    m_snoozed.insert(eventId, QDateTime::currentDateTime().addSecs(qint64(minutes) * 60));
    markSlots(eventId, &Slot::snoozed);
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
