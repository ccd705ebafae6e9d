#pragma once

#include <QJsonObject>
#include <QString>

// The records of time tracking and their JSON forms, shared by "time_tracking.json", the time sync
// and the usage report. Times are Unix seconds, durations whole seconds.

enum class ProjectScope : qint32 { Global = 0, Profile = 1, App = 2 };
enum class UsageType : qint32 { App = 0, Tab = 1, Game = 2 };
enum class ActivityKind : qint32 {
    FocusedInput = 0,    // in front and used; every record made inside the browser
    FocusedMedia = 1,    // in front, no input past the idle time-out, but playing sound
    BackgroundMedia = 2, // not in front but playing sound
    Call = 3,            // read and written, produced by nothing here
};

QString activityKindToString(ActivityKind kind);
// Exact, case-sensitive; anything unknown (or empty) is FocusedInput.
ActivityKind activityKindFromString(const QString &text);

namespace TimeIds {
// The first 12 characters of a fresh lower-case UUID ("1a2b3c4d-5e6").
QString generateId();
} // namespace TimeIds

// Readers never fail: a missing key or a value of another JSON type gives the field's default.
struct TimeProject
{
    QString id;
    QString name;
    QString description;
    ProjectScope scope = ProjectScope::Global;
    QString profileId;
    QString appId;
    qint32 checkInMinutes = 15; // 0 or less: no check-ins
    bool isRunning = false;
    qint64 startedAt = 0; // start of the current run; 0 while stopped
    qint64 totalSeconds = 0;
    qint64 createdAt = 0;
    bool archived = false;

    QJsonObject toJson() const;
    static TimeProject fromJson(const QJsonObject &o);
};

struct TimeEntry
{
    QString id;
    QString projectId;
    qint64 startTime = 0;
    qint64 endTime = 0;
    qint32 durationSeconds = 0;
    bool isManual = false;
    QString note;

    QJsonObject toJson() const;
    static TimeEntry fromJson(const QJsonObject &o);
};

struct AppUsageEntry
{
    QString id;
    QString profileId; // empty for other applications
    QString appId;     // app, tab or game id; another application's id
    QString appName;
    qint64 startTime = 0;
    qint64 endTime = 0;
    qint32 durationSeconds = 0;
    UsageType type = UsageType::App;
    QString tabUrl;   // scheme, host and path only
    QString deviceId; // filled in when reported
    QString platform; // "linux" for other applications, empty inside the browser
    QString bundleId;
    ActivityKind activityKind = ActivityKind::FocusedInput;

    // The optional texts are written only when not empty.
    QJsonObject toJson() const;
    static AppUsageEntry fromJson(const QJsonObject &o);
};

// One other application in use now (the sampler's live list).
struct LiveSystemUsage
{
    QString bundleId;
    QString appName;
    ActivityKind kind = ActivityKind::FocusedInput;
    qint64 startedAt = 0; // start of the current piece

    // Names are not compared: a renamed window is the same use.
    bool sameUse(const LiveSystemUsage &other) const
    {
        return bundleId == other.bundleId && kind == other.kind && startedAt == other.startedAt;
    }
};
