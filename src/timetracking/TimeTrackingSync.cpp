// The time sync with the product's API server and the server-made XLSX export.
#include "timetracking/TimeTrackingManager.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>

#include "account/AccountManager.h"
#include "core/JsonFile.h"
#include "timetracking/TimeClock.h"

namespace {

const QString Tag = QStringLiteral("[TimeTracking]");
const char *const RequestType = "requestType";
const char *const Generation = "tsvGeneration";
const char *const Email = "tsvEmail";
const char *const Serial = "tsvSerial";

// Appends the reply's records whose ids are neither empty, nor known here, nor repeated in the
// reply. Returns how many were added; `unnamed` counts those without an id.
template<typename Record>
int mergeInto(QList<Record> &local, const QJsonArray &remote,
              const std::function<void(const Record &)> &append, int *unnamed)
{
    QSet<QString> known;
    known.reserve(local.size() + remote.size());
    for (const Record &r : std::as_const(local))
        known.insert(r.id);
    int added = 0;
    for (const QJsonValue &v : remote) {
        // Most of a reply echoes what is here: only the id is read of those.
        const QJsonObject o = v.toObject();
        const QJsonValue idValue = o.value(QLatin1String("id"));
        const QString id = idValue.isString() ? idValue.toString() : QString();
        if (id.isEmpty())
            ++*unnamed;
        if (id.isEmpty() || known.contains(id))
            continue;
        known.insert(id);
        append(Record::fromJson(o));
        ++added;
    }
    return added;
}

} // namespace

QUrl TimeTrackingManager::apiUrl(const QString &path) const
{
    QUrl url = m_account ? m_account->apiBaseUrl() : QUrl();
    if (url.isEmpty())
        return url;
    url.setPath(url.path() + path);
    return url;
}

QNetworkReply *TimeTrackingManager::syncWithServer()
{
    if (!m_account || !m_account->isLoggedIn() || m_account->accountEmail().isEmpty())
        return nullptr;
    const QUrl url = apiUrl(QStringLiteral("/api/time-tracking/sync"));
    if (!url.isValid() || url.isEmpty()) {
        qWarning().noquote() << Tag << "no valid API address: the time sync is skipped";
        return nullptr;
    }
    QJsonArray projects, entries, usage;
    for (const TimeProject &p : std::as_const(m_projects))
        projects.append(p.toJson());
    for (const TimeEntry &e : std::as_const(m_entries))
        entries.append(e.toJson());
    for (const AppUsageEntry &u : std::as_const(m_appUsage))
        usage.append(u.toJson());
    const QJsonObject body{{"email", m_account->accountEmail()},
                           {"projects", projects},
                           {"entries", entries},
                           {"appUsage", usage},
                           {"appTrackingEnabled", m_appTrackingEnabled}};
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(TransferTimeoutMs);
    m_account->addAuthHeader(request);
    QNetworkReply *reply =
        m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    reply->setProperty(RequestType, QStringLiteral("timeTrackingSync"));
    reply->setProperty(Generation, m_generation);
    reply->setProperty(Email, m_account->accountEmail());
    reply->setProperty(Serial, m_changeSerial);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxSyncReplyBytes)
            reply->abort();
    });
    return reply;
}

void TimeTrackingManager::onNetworkReply(QNetworkReply *reply)
{
    reply->deleteLater();
    const QString type = reply->property(RequestType).toString();
    if (type == QLatin1String("timeTrackingSync"))
        onSyncReply(reply);
    else if (type == QLatin1String("xlsxExport"))
        onExportReply(reply);
}

void TimeTrackingManager::onSyncReply(QNetworkReply *reply)
{
    const bool current = reply->property(Generation).toInt() == m_generation && m_account &&
                         reply->property(Email).toString() == m_account->accountEmail();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << Tag << "time sync failed:" << reply->errorString();
    } else if (!current) {
        qInfo().noquote() << Tag << "dropping a time sync reply of an earlier session";
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        if (!doc.isObject()) {
            qWarning().noquote() << Tag << "time sync reply is no JSON object; nothing merged";
        } else {
            const bool unchangedSinceSent = reply->property(Serial).toLongLong() == m_changeSerial;
            mergeSyncReply(doc.object());
            pruneAppUsage();
            saveData();
            m_syncedSerial =
                unchangedSinceSent ? m_changeSerial : reply->property(Serial).toLongLong();
            Q_EMIT syncCompleted();
            Q_EMIT projectsChanged();
        }
    }
    if (m_exportPending && current) {
        m_exportPending = false;
        requestXlsxDownload();
    }
}

int TimeTrackingManager::mergeSyncReply(const QJsonObject &o)
{
    int unnamed = 0;
    int added = mergeInto<TimeProject>(
        m_projects, o.value(QLatin1String("projects")).toArray(),
        [this](const TimeProject &p) { m_projects.append(p); }, &unnamed);
    added += mergeInto<TimeEntry>(
        m_entries, o.value(QLatin1String("entries")).toArray(),
        [this](const TimeEntry &e) { appendEntry(e); }, &unnamed);
    added += mergeInto<AppUsageEntry>(
        m_appUsage, o.value(QLatin1String("appUsage")).toArray(),
        [this](const AppUsageEntry &u) { appendUsage(u); }, &unnamed);
    if (unnamed > 0)
        qWarning().noquote() << Tag << "time sync reply: skipped" << unnamed
                             << "records without an id";
    return added;
}

void TimeTrackingManager::exportToXlsx()
{
    if (!m_account || !m_account->isLoggedIn()) {
        Q_EMIT exportCompleted(QString(), false);
        return;
    }
    m_exportPending = true;
    syncWithServer();
    const int generation = m_generation;
    QTimer::singleShot(ExportSyncWaitMs, this, [this, generation] {
        if (m_exportPending && generation == m_generation) {
            m_exportPending = false;
            requestXlsxDownload();
        }
    });
}

void TimeTrackingManager::requestXlsxDownload()
{
    const QString email = m_account ? m_account->accountEmail() : QString();
    QUrl url = apiUrl(QStringLiteral("/api/time-tracking/export"));
    if (email.isEmpty() || url.isEmpty()) {
        Q_EMIT exportCompleted(QString(), false);
        return;
    }
    // Minutes east of UTC, truncated toward zero (India +330, Newfoundland -210).
    const int tz = QDateTime::fromSecsSinceEpoch(TimeClock::now()).offsetFromUtc() / 60;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("email"), email);
    query.addQueryItem(QStringLiteral("tz"), QString::number(tz));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    m_account->addAuthHeader(request);
    QNetworkReply *reply = m_network->get(request);
    reply->setProperty(RequestType, QStringLiteral("xlsxExport"));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxExportBytes)
            reply->abort();
    });
}

void TimeTrackingManager::onExportReply(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << Tag << "export failed:" << reply->errorString();
        Q_EMIT exportCompleted(QString(), false);
        return;
    }
    const QByteArray body = reply->readAll();
    // A workbook is a zip archive; an error page or an empty answer is no export.
    if (body.isEmpty() || body.size() > MaxExportBytes || !body.startsWith("PK\x03\x04")) {
        qWarning().noquote() << Tag << "export reply is no workbook (" << body.size()
                             << "bytes ); nothing written";
        Q_EMIT exportCompleted(QString(), false);
        return;
    }
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
        QStringLiteral("/tessaravine-time-export-%1.xlsx")
            .arg(QDateTime::fromSecsSinceEpoch(TimeClock::now()).date().toString(Qt::ISODate));
    if (!JsonFile::saveBytes(path, body, Tag)) {
        Q_EMIT exportCompleted(QString(), false);
        return;
    }
    Q_EMIT exportCompleted(path, true);
}

bool TimeTrackingManager::keepUnsyncedCopy()
{
    const QString path = dataFilePath();
    const QFileInfo info(path);
    if (!hasUnsyncedChanges() || !info.exists() || info.size() == 0)
        return true;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".unsynced-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target =
            path + QStringLiteral(".unsynced-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::copy(path, target))
        return false;
    qWarning().noquote() << Tag
                         << "time_tracking.json held changes the server never answered; "
                            "kept as"
                         << QFileInfo(target).fileName();
    return true;
}

QJsonArray TimeTrackingManager::appUsageIntervalsSince(qint64 since, const QString &deviceId,
                                                       const QString &platform) const
{
    QJsonArray intervals;
    for (const AppUsageEntry &usage : m_appUsage) {
        if (usage.endTime < since)
            continue;
        QJsonObject object = usage.toJson();
        if (usage.deviceId.isEmpty())
            object.insert(QLatin1String("deviceId"), deviceId);
        if (usage.platform.isEmpty())
            object.insert(QLatin1String("platform"), platform);
        intervals.append(object);
    }
    return intervals;
}

namespace {

bool withinExportRange(qint64 start, qint64 end, qint64 from, qint64 to)
{
    return (from <= 0 || start >= from) && (to <= 0 || end <= to);
}

} // namespace

QJsonObject TimeTrackingManager::exportProjectsAsJson(qint64 from, qint64 to) const
{
    QHash<QString, QJsonArray> entriesOf;
    for (const TimeEntry &entry : m_entries) {
        if (withinExportRange(entry.startTime, entry.endTime, from, to))
            entriesOf[entry.projectId].append(entry.toJson());
    }
    QJsonArray projects;
    for (const TimeProject &project : m_projects) {
        QJsonObject object = project.toJson();
        object.insert(QLatin1String("entries"), entriesOf.value(project.id));
        projects.append(object);
    }
    return QJsonObject{{QLatin1String("projects"), projects}};
}

QJsonObject TimeTrackingManager::exportAppUsageAsJson(qint64 from, qint64 to) const
{
    QJsonArray usage;
    for (const AppUsageEntry &record : m_appUsage) {
        if (withinExportRange(record.startTime, record.endTime, from, to))
            usage.append(record.toJson());
    }
    return QJsonObject{{QLatin1String("appUsage"), usage}};
}
