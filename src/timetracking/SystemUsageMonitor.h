#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

#include "platform/UsageSampler.h"
#include "timetracking/TimeRecords.h"

class QTimer;
class TimeTrackingManager;
class UserPreferencesManager;

// Records the time spent in the computer's other programs. Every 500 ms a sample says which
// program is in front, how long the person has given no input and which programs play sound;
// each program gets at most one open run of one ActivityKind, cut into pieces of 60 s that go to
// the store as usage records. The open runs are the store's live list.
//
// A sample that comes more than 5 s after a run was last seen (the program stalled, or the
// computer slept), or before the run's start (the clock went back), first closes that run where
// it was last seen.
class SystemUsageMonitor : public QObject
{
    Q_OBJECT
public:
    struct OpenRun
    {
        QString appName;
        ActivityKind kind = ActivityKind::FocusedInput;
        qint64 startedAt = 0;
        qint64 lastSeenAt = 0;
    };

    static constexpr int SampleIntervalMs = 500;
    static constexpr qint64 MaxGapSeconds = 5;

    SystemUsageMonitor(TimeTrackingManager *store, UserPreferencesManager *preferences,
                       QObject *parent = nullptr);
    ~SystemUsageMonitor() override;

    // Tests put a scripted source in place before start().
    void setSource(std::unique_ptr<UsageSampleSource> source);

    void start();
    // Closes every run; the sampler is not started again.
    void stop();

    QMap<QString, OpenRun> openRuns() const { return m_runs; }

public Q_SLOTS:
    void onSampleTick();

private:
    QMap<QString, OpenRun> attributeTick(const SystemRawSignals &sample, qint64 now) const;
    void closeRun(const QString &id, const OpenRun &run);
    void closeAllRuns();
    void publishLiveUsage();

    TimeTrackingManager *m_store;
    UserPreferencesManager *m_preferences;
    std::unique_ptr<UsageSampleSource> m_source;
    QTimer *m_timer = nullptr;
    QMap<QString, OpenRun> m_runs;
    QString m_ownId;
};
