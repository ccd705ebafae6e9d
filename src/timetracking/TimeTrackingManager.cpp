#include "timetracking/TimeTrackingManager.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include "core/AppPaths.h"
#include "platform/WakeMonitor.h"
#include "timetracking/TimeClock.h"

namespace {

const QString Tag = QStringLiteral("[TimeTracking]");

qint32 clampedDuration(qint64 seconds)
{
    return static_cast<qint32>(
        qBound(qint64(0), seconds, qint64(std::numeric_limits<qint32>::max())));
}

} // namespace

TimeTrackingManager::TimeTrackingManager(AccountManager *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_file(dataFilePath(), Tag, JsonFile::Expect::Object, QJsonDocument::Indented, MaxFileSize)
{
    m_network = new QNetworkAccessManager(this);
    connect(m_network, &QNetworkAccessManager::finished, this,
            &TimeTrackingManager::onNetworkReply);
    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(TickIntervalMs);
    connect(m_tickTimer, &QTimer::timeout, this, &TimeTrackingManager::onTick);
    loadData();
    // What an earlier run recorded may never have reached the server.
    m_syncedSerial = m_projects.isEmpty() && m_entries.isEmpty() && m_appUsage.isEmpty() ? 0 : -1;
    recoverFromHeartbeat();
    if (runningCount() > 0)
        startTickIfNeeded();
}

TimeTrackingManager::~TimeTrackingManager()
{
    for (const TimeProject &p : getRunningProjects())
        stopProject(p.id);
    saveData();
}

QString TimeTrackingManager::dataFilePath()
{
    return AppPaths::dataFile(QStringLiteral("time_tracking.json"));
}

QString TimeTrackingManager::heartbeatFilePath()
{
    return AppPaths::dataFile(QStringLiteral("time_tracking.heartbeat"));
}

// ---- the file --------------------------------------------------------------------------------

void TimeTrackingManager::loadData()
{
    const JsonFile::LoadResult result = m_file.load();
    if (!result.ok())
        return;
    const QJsonObject root = result.document.object();
    const QJsonValue tracking = root.value(QLatin1String("appTrackingEnabled"));
    m_appTrackingEnabled = !tracking.isBool() || tracking.toBool();
    for (const QJsonValue &v : root.value(QLatin1String("projects")).toArray())
        m_projects.append(TimeProject::fromJson(v.toObject()));
    for (const QJsonValue &v : root.value(QLatin1String("entries")).toArray())
        appendEntry(TimeEntry::fromJson(v.toObject()));
    for (const QJsonValue &v : root.value(QLatin1String("appUsage")).toArray())
        appendUsage(AppUsageEntry::fromJson(v.toObject()));
    // In memory only: the file is rewritten by the next change.
    pruneAppUsage();
}

bool TimeTrackingManager::saveData()
{
    QJsonArray projects;
    for (const TimeProject &p : std::as_const(m_projects))
        projects.append(p.toJson());
    // Built in full once after a load or a prune, then kept up to date by the appends.
    if (!m_entriesJsonValid) {
        m_entriesJson = QJsonArray();
        for (const TimeEntry &e : std::as_const(m_entries))
            m_entriesJson.append(e.toJson());
        m_entriesJsonValid = true;
    }
    if (!m_usageJsonValid) {
        m_usageJson = QJsonArray();
        for (const AppUsageEntry &u : std::as_const(m_appUsage))
            m_usageJson.append(u.toJson());
        m_usageJsonValid = true;
    }
    const QJsonObject root{
        {"appTrackingEnabled", m_appTrackingEnabled},
        {"projects", projects},
        {"entries", m_entriesJson},
        {"appUsage", m_usageJson},
    };
    ++m_changeSerial;
    const bool ok = m_file.save(QJsonDocument(root));
    writeHeartbeat(TimeClock::now());
    return ok;
}

void TimeTrackingManager::appendEntry(const TimeEntry &entry)
{
    m_entries.append(entry);
    if (m_entriesJsonValid)
        m_entriesJson.append(entry.toJson());
}

void TimeTrackingManager::appendUsage(const AppUsageEntry &usage)
{
    m_appUsage.append(usage);
    if (m_usageJsonValid)
        m_usageJson.append(usage.toJson());
}

void TimeTrackingManager::pruneAppUsage()
{
    const qint64 oldest = TimeClock::now() - UsageKeepSeconds;
    const auto kept =
        std::remove_if(m_appUsage.begin(), m_appUsage.end(),
                       [oldest](const AppUsageEntry &u) { return u.startTime < oldest; });
    if (kept == m_appUsage.end())
        return;
    m_appUsage.erase(kept, m_appUsage.end());
    m_usageJsonValid = false;
}

// ---- the heartbeat ---------------------------------------------------------------------------

QJsonObject TimeTrackingManager::focusToJson() const
{
    return QJsonObject{
        {"type", static_cast<int>(m_focus.type)},
        {"profileId", m_focus.profileId},
        {"appId", m_focus.appId},
        {"appName", m_focus.appName},
        {"tabUrl", m_focus.tabUrl},
        {"startedAt", m_focus.startedAt},
    };
}

void TimeTrackingManager::writeHeartbeat(qint64 now)
{
    // A file that could not be read at start may hold everything: nothing of ours is written
    // beside it either, or the next start would end runs at a wrong time.
    if (!m_file.isWritable())
        return;
    m_lastHeartbeat = now;
    QJsonObject beat{{"time", now}};
    if (m_focus.isOpen())
        beat.insert(QLatin1String("focus"), focusToJson());
    JsonFile::save(heartbeatFilePath(), QJsonDocument(beat), QJsonDocument::Compact, Tag);
}

void TimeTrackingManager::recoverFromHeartbeat()
{
    const QString path = heartbeatFilePath();
    if (!QFile::exists(path))
        return;
    const JsonFile::LoadResult beat = JsonFile::load(path, Tag, JsonFile::Expect::Object, 4096);
    if (!beat.ok())
        return;
    const QJsonObject root = beat.document.object();
    const qint64 lastAlive = static_cast<qint64>(root.value(QLatin1String("time")).toDouble());
    if (lastAlive <= 0)
        return;

    int stopped = 0;
    for (TimeProject &p : m_projects) {
        if (!p.isRunning || p.startedAt > lastAlive)
            continue;
        const qint32 elapsed = clampedDuration(lastAlive - p.startedAt);
        TimeEntry e;
        e.id = TimeIds::generateId();
        e.projectId = p.id;
        e.startTime = p.startedAt;
        e.endTime = lastAlive;
        e.durationSeconds = elapsed;
        appendEntry(e);
        p.totalSeconds += elapsed;
        p.isRunning = false;
        p.startedAt = 0;
        ++stopped;
    }

    bool focusRecorded = false;
    const QJsonObject f = root.value(QLatin1String("focus")).toObject();
    if (!f.isEmpty() && m_appTrackingEnabled) {
        Focus focus;
        focus.type = static_cast<UsageType>(f.value(QLatin1String("type")).toInt());
        focus.profileId = f.value(QLatin1String("profileId")).toString();
        focus.appId = f.value(QLatin1String("appId")).toString();
        focus.appName = f.value(QLatin1String("appName")).toString();
        focus.tabUrl = f.value(QLatin1String("tabUrl")).toString();
        focus.startedAt = static_cast<qint64>(f.value(QLatin1String("startedAt")).toDouble());
        if (focus.startedAt > 0)
            focusRecorded = recordFocus(focus, lastAlive);
    }
    if (stopped == 0 && !focusRecorded)
        return;
    qWarning().noquote() << Tag << "the last run ended without quitting; stopped" << stopped
                         << "project(s) and" << (focusRecorded ? "recorded" : "dropped")
                         << "the open focus at the last heartbeat"
                         << QDateTime::fromSecsSinceEpoch(lastAlive).toString(Qt::ISODate);
    // Written now, so a second crash before any change cannot count the same run twice.
    saveData();
}

// ---- the tick and the clock ------------------------------------------------------------------

bool TimeTrackingManager::hasLiveActivity() const
{
    return runningCount() > 0 || m_focus.isOpen() || !m_liveUsage.isEmpty();
}

bool TimeTrackingManager::isTicking() const
{
    return m_tickTimer->isActive();
}

void TimeTrackingManager::startTickIfNeeded()
{
    if (m_tickTimer->isActive())
        return;
    const TimeClock &clock = TimeClock::current();
    m_lastCheckWall = clock.wallSeconds();
    m_lastCheckMonotonic = clock.monotonicMs();
    m_tickTimer->start();
}

void TimeTrackingManager::stopTickIfIdle()
{
    if (!hasLiveActivity())
        m_tickTimer->stop();
}

void TimeTrackingManager::onTick()
{
    checkClock();
    const qint64 now = TimeClock::now();
    if (hasLiveActivity() && now - m_lastHeartbeat >= HeartbeatIntervalSeconds)
        writeHeartbeat(now);
    Q_EMIT elapsedUpdated();
}

void TimeTrackingManager::onSystemWoke()
{
    if (m_tickTimer->isActive())
        checkClock();
}

void TimeTrackingManager::checkClock()
{
    const TimeClock &clock = TimeClock::current();
    const qint64 wall = clock.wallSeconds();
    const qint64 monotonic = clock.monotonicMs();
    if (m_lastCheckWall != 0) {
        const qint64 wallMs = (wall - m_lastCheckWall) * 1000;
        const qint64 monotonicMs = monotonic - m_lastCheckMonotonic;
        if (WakeMonitor::isClockJump(wallMs, monotonicMs) || wall < m_lastCheckWall) {
            qInfo().noquote() << Tag << "the wall clock moved" << (wall - m_lastCheckWall)
                              << "s while" << monotonicMs / 1000
                              << "s passed awake; runs end at the last tick";
            splitAtClockJump(m_lastCheckWall, wall);
        }
    }
    m_lastCheckWall = wall;
    m_lastCheckMonotonic = monotonic;
}

void TimeTrackingManager::splitAtClockJump(qint64 lastGood, qint64 now)
{
    bool changed = false;
    if (m_focus.isOpen()) {
        const Focus closed = m_focus;
        recordFocus(closed, lastGood);
        m_focus.startedAt = now;
        changed = true;
        Q_EMIT focusChanged();
    }
    bool projects = false;
    for (TimeProject &p : m_projects) {
        if (!p.isRunning)
            continue;
        const qint32 elapsed = clampedDuration(lastGood - p.startedAt);
        TimeEntry e;
        e.id = TimeIds::generateId();
        e.projectId = p.id;
        e.startTime = qMin(p.startedAt, lastGood);
        e.endTime = lastGood;
        e.durationSeconds = elapsed;
        appendEntry(e);
        p.totalSeconds += elapsed;
        p.startedAt = now;
        projects = true;
    }
    if (changed || projects)
        saveData();
    if (projects)
        Q_EMIT projectsChanged();
}

// ---- projects --------------------------------------------------------------------------------

int TimeTrackingManager::indexOfProject(const QString &id) const
{
    for (int i = 0; i < m_projects.size(); ++i) {
        if (m_projects.at(i).id == id)
            return i;
    }
    return -1;
}

QString TimeTrackingManager::createProject(const QString &name, const QString &description,
                                           ProjectScope scope, const QString &profileId,
                                           const QString &appId, int checkInMinutes)
{
    TimeProject p;
    p.id = TimeIds::generateId();
    p.name = name;
    p.description = description;
    p.scope = scope;
    p.profileId = profileId;
    p.appId = appId;
    p.checkInMinutes = checkInMinutes;
    p.createdAt = TimeClock::now();
    m_projects.append(p);
    saveData();
    Q_EMIT projectCreated(p.id);
    Q_EMIT projectsChanged();
    return p.id;
}

bool TimeTrackingManager::updateProject(const QString &id, const QString &name,
                                        const QString &description, int checkInMinutes)
{
    const int i = indexOfProject(id);
    if (i < 0)
        return false;
    TimeProject &p = m_projects[i];
    p.name = name;
    p.description = description;
    p.checkInMinutes = checkInMinutes;
    saveData();
    Q_EMIT projectUpdated(id);
    Q_EMIT projectsChanged();
    return true;
}

bool TimeTrackingManager::archiveProject(const QString &id, bool archived)
{
    int i = indexOfProject(id);
    if (i < 0)
        return false;
    if (archived && m_projects.at(i).isRunning)
        stopProject(id);
    i = indexOfProject(id);
    m_projects[i].archived = archived;
    saveData();
    Q_EMIT projectArchived(id);
    Q_EMIT projectsChanged();
    return true;
}

bool TimeTrackingManager::startProject(const QString &id)
{
    const int i = indexOfProject(id);
    if (i < 0 || m_projects.at(i).isRunning)
        return false;
    for (const TimeProject &other : getRunningProjects())
        stopProject(other.id);
    TimeProject &p = m_projects[indexOfProject(id)];
    p.isRunning = true;
    p.startedAt = TimeClock::now();
    startTickIfNeeded();
    saveData();
    scheduleCheckIn(id);
    Q_EMIT projectStarted(id);
    Q_EMIT projectsChanged();
    return true;
}

bool TimeTrackingManager::stopProject(const QString &id)
{
    const int i = indexOfProject(id);
    if (i < 0 || !m_projects.at(i).isRunning)
        return false;
    TimeProject &p = m_projects[i];
    const qint64 now = TimeClock::now();
    const qint32 elapsed = clampedDuration(now - p.startedAt);
    TimeEntry e;
    e.id = TimeIds::generateId();
    e.projectId = id;
    e.startTime = qMin(p.startedAt, now);
    e.endTime = now;
    e.durationSeconds = elapsed;
    p.totalSeconds += elapsed;
    p.isRunning = false;
    p.startedAt = 0;
    appendEntry(e);
    cancelCheckIn(id);
    saveData();
    stopTickIfIdle();
    Q_EMIT projectStopped(id);
    Q_EMIT projectsChanged();
    return true;
}

void TimeTrackingManager::stopAll()
{
    for (const TimeProject &p : getRunningProjects())
        stopProject(p.id);
}

void TimeTrackingManager::addManualEntry(const QString &projectId, int seconds, const QString &note)
{
    const int i = indexOfProject(projectId);
    if (i >= 0)
        m_projects[i].totalSeconds += seconds;
    const qint64 now = TimeClock::now();
    TimeEntry e;
    e.id = TimeIds::generateId();
    e.projectId = projectId;
    e.startTime = now;
    e.endTime = now;
    e.durationSeconds = seconds;
    e.isManual = true;
    e.note = note;
    appendEntry(e);
    saveData();
    Q_EMIT projectsChanged();
}

void TimeTrackingManager::scheduleCheckIn(const QString &id)
{
    cancelCheckIn(id);
    const int i = indexOfProject(id);
    if (i < 0 || m_projects.at(i).checkInMinutes <= 0)
        return;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(static_cast<int>(
        qMin<qint64>(qint64(m_projects.at(i).checkInMinutes) * TimeClock::checkInMinuteMs(),
                     std::numeric_limits<int>::max())));
    connect(timer, &QTimer::timeout, this, [this, id] {
        const int at = indexOfProject(id);
        if (at >= 0 && m_projects.at(at).isRunning)
            Q_EMIT checkInRequired(id, m_projects.at(at).name);
    });
    m_checkInTimers.insert(id, timer);
    timer->start();
}

void TimeTrackingManager::cancelCheckIn(const QString &id)
{
    QTimer *timer = m_checkInTimers.take(id);
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
}

void TimeTrackingManager::handleCheckIn(const QString &id, bool keepGoing)
{
    if (keepGoing)
        scheduleCheckIn(id);
    else
        stopProject(id);
}

void TimeTrackingManager::clear()
{
    stopAll();
    if (!keepUnsyncedCopy()) {
        qWarning().noquote() << Tag
                             << "not clearing: the records the server never answered "
                                "could not be copied aside";
        return;
    }
    ++m_generation;
    m_exportPending = false;
    for (const QString &id : m_checkInTimers.keys())
        cancelCheckIn(id);
    m_projects.clear();
    m_entries.clear();
    m_appUsage.clear();
    m_entriesJson = QJsonArray();
    m_usageJson = QJsonArray();
    m_entriesJsonValid = m_usageJsonValid = true;
    m_focus = Focus();
    m_suspended = Focus();
    m_suspendedValid = false;
    m_tickTimer->stop();
    saveData();
    // Nothing is left that the server could be missing.
    m_syncedSerial = m_changeSerial;
    Q_EMIT projectsChanged();
}

QList<TimeProject> TimeTrackingManager::getActiveProjects() const
{
    QList<TimeProject> active;
    for (const TimeProject &p : m_projects) {
        if (!p.archived)
            active.append(p);
    }
    return active;
}

TimeProject TimeTrackingManager::getProject(const QString &id) const
{
    const int i = indexOfProject(id);
    if (i >= 0)
        return m_projects.at(i);
    TimeProject none;
    none.checkInMinutes = 0;
    return none;
}

QList<TimeProject> TimeTrackingManager::getRunningProjects() const
{
    QList<TimeProject> running;
    for (const TimeProject &p : m_projects) {
        if (p.isRunning)
            running.append(p);
    }
    return running;
}

int TimeTrackingManager::runningCount() const
{
    return static_cast<int>(std::count_if(m_projects.begin(), m_projects.end(),
                                          [](const TimeProject &p) { return p.isRunning; }));
}

QList<TimeEntry> TimeTrackingManager::getEntriesForProject(const QString &projectId) const
{
    QList<TimeEntry> list;
    for (const TimeEntry &e : m_entries) {
        if (e.projectId == projectId)
            list.append(e);
    }
    return list;
}
