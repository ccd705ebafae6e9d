#include "timetracking/TimeRecords.h"

#include <QJsonValue>
#include <QUuid>

#include <cmath>
#include <limits>

namespace {

QString text(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

bool flag(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() && v.toBool();
}

// Times and totals: any number, truncated toward zero ("1700000000.9" is 1700000000).
qint64 time64(const QJsonObject &o, const char *key, qint64 fallback = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return fallback;
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        return fallback;
    return static_cast<qint64>(d);
}

// The 32-bit fields take integral numbers only.
qint32 int32(const QJsonObject &o, const char *key, qint32 fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return fallback;
    const double d = v.toDouble();
    if (d != std::trunc(d) || d > std::numeric_limits<qint32>::max() ||
        d < std::numeric_limits<qint32>::min())
        return fallback;
    return static_cast<qint32>(d);
}

void putIfSet(QJsonObject &o, const char *key, const QString &value)
{
    if (!value.isEmpty())
        o.insert(QLatin1String(key), value);
}

} // namespace

QString activityKindToString(ActivityKind kind)
{
    switch (kind) {
    case ActivityKind::FocusedMedia:
        return QStringLiteral("focused_media");
    case ActivityKind::BackgroundMedia:
        return QStringLiteral("background_media");
    case ActivityKind::Call:
        return QStringLiteral("call");
    default:
        return QStringLiteral("focused_input");
    }
}

ActivityKind activityKindFromString(const QString &text)
{
    if (text == QLatin1String("focused_media"))
        return ActivityKind::FocusedMedia;
    if (text == QLatin1String("background_media"))
        return ActivityKind::BackgroundMedia;
    if (text == QLatin1String("call"))
        return ActivityKind::Call;
    return ActivityKind::FocusedInput;
}

QString TimeIds::generateId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().left(12);
}

QJsonObject TimeProject::toJson() const
{
    return QJsonObject{
        {"id", id},
        {"name", name},
        {"description", description},
        {"scope", static_cast<int>(scope)},
        {"profileId", profileId},
        {"appId", appId},
        {"checkInMinutes", checkInMinutes},
        {"isRunning", isRunning},
        {"startedAt", startedAt},
        {"totalSeconds", totalSeconds},
        {"createdAt", createdAt},
        {"archived", archived},
    };
}

TimeProject TimeProject::fromJson(const QJsonObject &o)
{
    TimeProject p;
    p.id = text(o, "id");
    p.name = text(o, "name");
    p.description = text(o, "description");
    p.scope = static_cast<ProjectScope>(int32(o, "scope", 0));
    p.profileId = text(o, "profileId");
    p.appId = text(o, "appId");
    p.checkInMinutes = int32(o, "checkInMinutes", 15);
    p.isRunning = flag(o, "isRunning");
    p.startedAt = time64(o, "startedAt");
    p.totalSeconds = time64(o, "totalSeconds");
    p.createdAt = time64(o, "createdAt");
    p.archived = flag(o, "archived");
    return p;
}

QJsonObject TimeEntry::toJson() const
{
    return QJsonObject{
        {"id", id},
        {"projectId", projectId},
        {"startTime", startTime},
        {"endTime", endTime},
        {"durationSeconds", durationSeconds},
        {"isManual", isManual},
        {"note", note},
    };
}

TimeEntry TimeEntry::fromJson(const QJsonObject &o)
{
    TimeEntry e;
    e.id = text(o, "id");
    e.projectId = text(o, "projectId");
    e.startTime = time64(o, "startTime");
    e.endTime = time64(o, "endTime");
    e.durationSeconds = int32(o, "durationSeconds", 0);
    e.isManual = flag(o, "isManual");
    e.note = text(o, "note");
    return e;
}

QJsonObject AppUsageEntry::toJson() const
{
    QJsonObject o{
        {"id", id},
        {"profileId", profileId},
        {"appId", appId},
        {"appName", appName},
        {"startTime", startTime},
        {"endTime", endTime},
        {"durationSeconds", durationSeconds},
        {"type", static_cast<int>(type)},
        {"activityKind", activityKindToString(activityKind)},
    };
    putIfSet(o, "tabUrl", tabUrl);
    putIfSet(o, "deviceId", deviceId);
    putIfSet(o, "platform", platform);
    putIfSet(o, "bundleId", bundleId);
    return o;
}

AppUsageEntry AppUsageEntry::fromJson(const QJsonObject &o)
{
    AppUsageEntry u;
    u.id = text(o, "id");
    u.profileId = text(o, "profileId");
    u.appId = text(o, "appId");
    u.appName = text(o, "appName");
    u.startTime = time64(o, "startTime");
    u.endTime = time64(o, "endTime");
    u.durationSeconds = int32(o, "durationSeconds", 0);
    u.type = static_cast<UsageType>(int32(o, "type", 0));
    u.tabUrl = text(o, "tabUrl");
    u.deviceId = text(o, "deviceId");
    u.platform = text(o, "platform");
    u.bundleId = text(o, "bundleId");
    u.activityKind = activityKindFromString(text(o, "activityKind"));
    return u;
}
