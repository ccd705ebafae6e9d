// The in-app focus, idleness and window activation, and the records of other applications.
#include "timetracking/TimeTrackingManager.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>

#include "core/NavLog.h"
#include "timetracking/TimeClock.h"

namespace {

// Queries carry sign-in codes and tokens; the record keeps scheme, host and path.
QString storedAddress(const QString &url)
{
    return url.isEmpty() ? QString() : redactedUrl(QUrl(url));
}

qint64 startOfLocalDay(const QDate &date)
{
    return date.startOfDay().toSecsSinceEpoch();
}

} // namespace

bool TimeTrackingManager::recordFocus(const Focus &focus, qint64 end)
{
    const qint64 duration = end - focus.startedAt;
    if (duration <= 59)
        return false;
    AppUsageEntry u;
    u.id = TimeIds::generateId();
    u.profileId = focus.profileId;
    u.appId = focus.appId;
    u.appName = focus.appName;
    u.startTime = focus.startedAt;
    u.endTime = end;
    u.durationSeconds = static_cast<qint32>(qMin<qint64>(duration, INT32_MAX));
    u.type = focus.type;
    u.tabUrl = focus.tabUrl;
    u.activityKind = ActivityKind::FocusedInput;
    appendUsage(u);
    return true;
}

void TimeTrackingManager::onItemFocused(UsageType type, const QString &profileId,
                                        const QString &appId, const QString &appName,
                                        const QString &tabUrl)
{
    if (!m_appTrackingEnabled)
        return;
    closeFocus();
    m_focus.type = type;
    m_focus.profileId = profileId;
    m_focus.appId = appId;
    m_focus.appName = appName;
    m_focus.tabUrl = storedAddress(tabUrl);
    m_focus.startedAt = TimeClock::now();
    m_suspendedValid = false;
    startTickIfNeeded();
    Q_EMIT focusChanged();
}

void TimeTrackingManager::onAppFocused(const QString &profileId, const QString &appId,
                                       const QString &appName)
{
    onItemFocused(UsageType::App, profileId, appId, appName, QString());
}

void TimeTrackingManager::onItemUnfocused()
{
    // The usage view counts the open focus live: it must hear that nothing counts any more.
    if (closeFocus())
        Q_EMIT focusChanged();
}

bool TimeTrackingManager::closeFocus()
{
    if (!m_appTrackingEnabled || !m_focus.isOpen())
        return false;
    const Focus closed = m_focus;
    m_focus = Focus();
    if (recordFocus(closed, TimeClock::now())) {
        saveData();
        Q_EMIT appUsageRecorded();
    }
    stopTickIfIdle();
    return true;
}

void TimeTrackingManager::updateCurrentFocusInfo(const QString &appName, const QString &tabUrl)
{
    if (!m_focus.isOpen())
        return;
    if (!appName.isEmpty())
        m_focus.appName = appName;
    if (!tabUrl.isEmpty())
        m_focus.tabUrl = storedAddress(tabUrl);
    Q_EMIT focusChanged();
}

void TimeTrackingManager::onIdleStateChanged(bool isIdle)
{
    if (isIdle == m_idle)
        return;
    m_idle = isIdle;
    if (isIdle) {
        if (m_focus.isOpen()) {
            m_suspended = m_focus;
            m_suspendedValid = true;
            onItemUnfocused();
        }
    } else if (m_suspendedValid && m_windowFocused) {
        m_suspendedValid = false;
        onItemFocused(m_suspended.type, m_suspended.profileId, m_suspended.appId,
                      m_suspended.appName, m_suspended.tabUrl);
    }
}

void TimeTrackingManager::onWindowFocusChanged(bool hasFocus)
{
    if (hasFocus == m_windowFocused)
        return;
    m_windowFocused = hasFocus;
    if (!hasFocus) {
        if (m_focus.isOpen()) {
            m_suspended = m_focus;
            m_suspendedValid = true;
            onItemUnfocused();
        }
    } else if (m_suspendedValid && !m_idle) {
        m_suspendedValid = false;
        onItemFocused(m_suspended.type, m_suspended.profileId, m_suspended.appId,
                      m_suspended.appName, m_suspended.tabUrl);
    }
}

void TimeTrackingManager::setAppTrackingEnabled(bool enabled)
{
    if (enabled == m_appTrackingEnabled)
        return;
    if (!enabled)
        onItemUnfocused();
    m_appTrackingEnabled = enabled;
    saveData();
}

void TimeTrackingManager::addSystemAppUsage(const QString &bundleId, const QString &appName,
                                            ActivityKind kind, qint64 start, qint64 end)
{
    if (!m_appTrackingEnabled || end - start < 60)
        return;
    AppUsageEntry u;
    u.id = TimeIds::generateId();
    u.appId = bundleId;
    u.appName = appName;
    u.startTime = start;
    u.endTime = end;
    u.durationSeconds = static_cast<qint32>(qMin<qint64>(end - start, INT32_MAX));
    u.type = UsageType::App;
    u.platform = QStringLiteral("linux");
    u.bundleId = bundleId;
    u.activityKind = kind;
    appendUsage(u);
    saveData();
    Q_EMIT appUsageRecorded();
}

void TimeTrackingManager::setLiveSystemUsage(const QList<LiveSystemUsage> &usage)
{
    if (usage.size() == m_liveUsage.size() &&
        std::equal(usage.begin(), usage.end(), m_liveUsage.begin(),
                   [](const LiveSystemUsage &a, const LiveSystemUsage &b) { return a.sameUse(b); }))
        return;
    m_liveUsage = usage;
    if (!usage.isEmpty())
        startTickIfNeeded();
    else
        stopTickIfIdle();
    Q_EMIT focusChanged();
}

qint64 TimeTrackingManager::currentFocusTodaySeconds() const
{
    if (!m_focus.isOpen())
        return 0;
    const QDate today = QDateTime::fromSecsSinceEpoch(TimeClock::now()).date();
    const qint64 from = startOfLocalDay(today);
    const qint64 to = startOfLocalDay(today.addDays(1));
    qint64 sum = 0;
    for (const AppUsageEntry &u : m_appUsage) {
        if (u.type == m_focus.type && u.appId == m_focus.appId &&
            u.profileId == m_focus.profileId && u.startTime >= from && u.startTime < to)
            sum += u.durationSeconds;
    }
    return sum;
}

QList<AppUsageEntry> TimeTrackingManager::getAppUsageForDate(const QDate &date) const
{
    const qint64 from = startOfLocalDay(date);
    const qint64 to = startOfLocalDay(date.addDays(1));
    QList<AppUsageEntry> list;
    for (const AppUsageEntry &u : m_appUsage) {
        if (u.startTime >= from && u.startTime < to)
            list.append(u);
    }
    return list;
}
