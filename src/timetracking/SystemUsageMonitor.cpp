#include "timetracking/SystemUsageMonitor.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/UserPreferencesManager.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"

SystemUsageMonitor::SystemUsageMonitor(TimeTrackingManager *store,
                                       UserPreferencesManager *preferences, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_preferences(preferences)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(SampleIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &SystemUsageMonitor::onSampleTick);
}

SystemUsageMonitor::~SystemUsageMonitor() = default;

void SystemUsageMonitor::setSource(std::unique_ptr<UsageSampleSource> source)
{
    m_source = std::move(source);
    m_ownId = m_source ? m_source->ownId() : QString();
}

void SystemUsageMonitor::start()
{
    if (!m_source)
        setSource(UsageSampleSource::createDefault());
    connect(qApp, &QCoreApplication::aboutToQuit, this, &SystemUsageMonitor::stop,
            Qt::UniqueConnection);
    m_timer->start();
}

void SystemUsageMonitor::stop()
{
    m_timer->stop();
    closeAllRuns();
    publishLiveUsage();
}

void SystemUsageMonitor::onSampleTick()
{
    if (!m_preferences->appTrackingEnabled() || !m_source) {
        closeAllRuns();
        publishLiveUsage();
        return;
    }
    SystemRawSignals sample;
    if (!m_source->gather(sample) || !sample.valid) {
        closeAllRuns();
        publishLiveUsage();
        return;
    }
    const qint64 now = TimeClock::now();

    for (auto it = m_runs.begin(); it != m_runs.end();) {
        if (now - it->lastSeenAt > MaxGapSeconds || now < it->startedAt) {
            closeRun(it.key(), it.value());
            it = m_runs.erase(it);
        } else {
            ++it;
        }
    }

    const QMap<QString, OpenRun> wanted = attributeTick(sample, now);
    for (auto it = m_runs.begin(); it != m_runs.end();) {
        const auto want = wanted.constFind(it.key());
        if (want == wanted.constEnd() || want->kind != it->kind) {
            closeRun(it.key(), it.value());
            it = m_runs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it) {
        auto open = m_runs.find(it.key());
        if (open != m_runs.end())
            open->lastSeenAt = now;
        else
            m_runs.insert(it.key(), it.value());
    }
    for (auto it = m_runs.begin(); it != m_runs.end(); ++it) {
        if (now - it->startedAt > 59) {
            closeRun(it.key(), it.value());
            it->startedAt = now;
            it->lastSeenAt = now;
        }
    }
    publishLiveUsage();
}

QMap<QString, SystemUsageMonitor::OpenRun>
SystemUsageMonitor::attributeTick(const SystemRawSignals &sample, qint64 now) const
{
    QMap<QString, OpenRun> wanted;
    if (!sample.valid)
        return wanted;
    const qint64 timeout = qint64(m_preferences->idleTimeoutMinutes()) * 60;
    if (!sample.frontId.isEmpty() && sample.frontId != m_ownId) {
        if (sample.idleSeconds > timeout) {
            if (sample.audio.contains(sample.frontId))
                wanted.insert(sample.frontId,
                              OpenRun{sample.frontName, ActivityKind::FocusedMedia, now, now});
        } else {
            wanted.insert(sample.frontId,
                          OpenRun{sample.frontName, ActivityKind::FocusedInput, now, now});
        }
    }
    for (auto it = sample.audio.constBegin(); it != sample.audio.constEnd(); ++it) {
        if (it.key() != sample.frontId && it.key() != m_ownId)
            wanted.insert(it.key(), OpenRun{it.value(), ActivityKind::BackgroundMedia, now, now});
    }
    return wanted;
}

void SystemUsageMonitor::closeRun(const QString &id, const OpenRun &run)
{
    m_store->addSystemAppUsage(id, run.appName, run.kind, run.startedAt, run.lastSeenAt);
}

void SystemUsageMonitor::closeAllRuns()
{
    for (auto it = m_runs.constBegin(); it != m_runs.constEnd(); ++it)
        closeRun(it.key(), it.value());
    m_runs.clear();
}

void SystemUsageMonitor::publishLiveUsage()
{
    // The map is ordered by id, case-sensitively: the order the live list wants.
    QList<LiveSystemUsage> live;
    for (auto it = m_runs.constBegin(); it != m_runs.constEnd(); ++it)
        live.append(LiveSystemUsage{it.key(), it->appName, it->kind, it->startedAt});
    m_store->setLiveSystemUsage(live);
}
