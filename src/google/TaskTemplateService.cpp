#include "google/TaskTemplateService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStandardPaths>

#include "account/AccountManager.h"
#include "core/JsonFile.h"
#include "google/GoogleApi.h"

namespace {

const QString Tag = QStringLiteral("[Tasks]");
const QString TasksPath = QStringLiteral("/api/assistant/tasks");

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

} // namespace

TaskTemplate TaskTemplate::fromJson(const QJsonObject &object, const QString &idKey)
{
    TaskTemplate task;
    task.id = object.value(idKey).toString();
    task.name = text(object, "name");
    task.durationMinutes = object.value(QLatin1String("durationMinutes")).toInt(60);
    task.active = object.value(QLatin1String("active")).toBool(true);
    task.calendarAccount = text(object, "calendarAccount");
    task.preferredTime = text(object, "preferredTime");
    task.notificationText = text(object, "notificationText");
    const QJsonArray days = object.value(QLatin1String("days")).toArray();
    for (const QJsonValue &day : days)
        task.days.append(day.toInt(0));
    return task;
}

static QJsonArray dayArray(const QList<int> &days)
{
    QJsonArray array;
    for (int day : days)
        array.append(day);
    return array;
}

QJsonObject TaskTemplate::toCacheJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("durationMinutes"), durationMinutes},
                       {QStringLiteral("active"), active},
                       {QStringLiteral("calendarAccount"), calendarAccount},
                       {QStringLiteral("preferredTime"), preferredTime},
                       {QStringLiteral("notificationText"), notificationText},
                       {QStringLiteral("days"), dayArray(days)}};
}

QJsonObject TaskTemplate::toPutJson() const
{
    QJsonObject object;
    if (!id.isEmpty())
        object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("durationMinutes"), durationMinutes);
    object.insert(QStringLiteral("active"), active);
    if (!calendarAccount.isEmpty())
        object.insert(QStringLiteral("calendarAccount"), calendarAccount);
    if (!preferredTime.isEmpty())
        object.insert(QStringLiteral("preferredTime"), preferredTime);
    if (!notificationText.isEmpty())
        object.insert(QStringLiteral("notificationText"), notificationText);
    object.insert(QStringLiteral("days"), dayArray(days));
    return object;
}

bool TaskTemplate::isDueOn(const QDate &date) const
{
    // Qt counts Monday 1 ... Sunday 7; the templates count Sunday 0 ... Saturday 6.
    return active && (days.isEmpty() || days.contains(date.dayOfWeek() % 7));
}

bool TaskTemplate::operator==(const TaskTemplate &other) const
{
    return id == other.id && name == other.name && durationMinutes == other.durationMinutes &&
           days == other.days && calendarAccount == other.calendarAccount &&
           preferredTime == other.preferredTime && notificationText == other.notificationText &&
           active == other.active;
}

TaskTemplateService::TaskTemplateService(AccountManager *accountManager, QObject *parent)
    : QObject(parent)
    , m_accountManager(accountManager)
    , m_network(new QNetworkAccessManager(this))
{
    m_file = std::make_unique<JsonFile::StoreFile>(cacheFilePath(), Tag, JsonFile::Expect::Object,
                                                   QJsonDocument::Compact);
    loadCache();
}

TaskTemplateService::~TaskTemplateService() = default;

QString TaskTemplateService::cacheFilePath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/assistant/task-templates.json");
}

QUrl TaskTemplateService::apiUrl(const QString &path) const
{
    return GoogleApi::withPath(m_accountManager ? m_accountManager->apiBaseUrl() : QUrl(), path);
}

void TaskTemplateService::addAuthHeader(QNetworkRequest &request) const
{
    const QString token = m_accountManager ? m_accountManager->sessionToken() : QString();
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
}

void TaskTemplateService::loadCache()
{
    const JsonFile::LoadResult loaded = m_file->load();
    if (loaded.status == JsonFile::LoadResult::Missing ||
        loaded.status == JsonFile::LoadResult::Unreadable)
        return;
    // A file kept aside reads as an empty object: no templates, no account.
    const QJsonObject object = loaded.document.object();
    m_defaultAccount = object.value(QLatin1String("defaultAccount")).toString();
    m_templates.clear();
    const QJsonArray array = object.value(QLatin1String("templates")).toArray();
    for (const QJsonValue &value : array)
        m_templates.append(TaskTemplate::fromJson(value.toObject()));
    qInfo("[Tasks] Loaded %lld cached templates", qlonglong(m_templates.size()));
}

void TaskTemplateService::saveCache()
{
    QJsonArray array;
    for (const TaskTemplate &task : std::as_const(m_templates))
        array.append(task.toCacheJson());
    m_file->save(QJsonDocument(QJsonObject{{QStringLiteral("defaultAccount"), m_defaultAccount},
                                           {QStringLiteral("templates"), array}}));
}

void TaskTemplateService::setDefaultCalendarAccount(const QString &account)
{
    m_defaultAccount = account;
    saveCache();
}

QList<TaskTemplate> TaskTemplateService::todaysTasks() const
{
    return tasksDueOn(QDate::currentDate());
}

QList<TaskTemplate> TaskTemplateService::tasksDueOn(const QDate &date) const
{
    QList<TaskTemplate> due;
    for (const TaskTemplate &task : m_templates)
        if (task.isDueOn(date))
            due.append(task);
    return due;
}

void TaskTemplateService::fetchTemplates()
{
    qInfo("[Tasks] Fetching templates from server");
    QNetworkRequest request(apiUrl(TasksPath));
    addAuthHeader(request);
    GoogleApi::send(
        m_network, request, "GET", QByteArray(), this, [this](const GoogleApi::Reply &reply) {
            if (!reply.ok()) {
                qWarning("[Tasks] Fetch error: %s", qPrintable(reply.errorText));
                Q_EMIT error(QStringLiteral("Failed to fetch task templates"));
                return;
            }
            const QJsonArray tasks = QJsonDocument::fromJson(reply.body)
                                         .object()
                                         .value(QLatin1String("tasks"))
                                         .toArray();
            m_templates.clear();
            for (const QJsonValue &value : tasks)
                m_templates.append(TaskTemplate::fromJson(value.toObject(), QStringLiteral("_id")));
            saveCache();
            qInfo("[Tasks] Loaded %lld templates from server", qlonglong(m_templates.size()));
            Q_EMIT templatesChanged();
        });
}

QByteArray TaskTemplateService::logCut(const QByteArray &utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    qsizetype end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut sequence.
    while (end > 0 && (uchar(utf8.at(end)) & 0xC0) == 0x80)
        --end;
    return utf8.left(end);
}

void TaskTemplateService::saveTemplate(const TaskTemplate &task)
{
    qInfo("[Tasks] Saving template: %s", qPrintable(task.name));
    const QJsonDocument document(task.toPutJson());
    qInfo("[Tasks] PUT body: %s", logCut(document.toJson(QJsonDocument::Compact), 200).constData());
    QNetworkRequest request(apiUrl(TasksPath));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    addAuthHeader(request);
    GoogleApi::send(m_network, request, "PUT", document.toJson(), this,
                    [this](const GoogleApi::Reply &reply) {
                        if (!reply.ok()) {
                            qWarning("[Tasks] Save error: HTTP %d %s %s", reply.status,
                                     qPrintable(reply.errorText),
                                     qPrintable(QString::fromUtf8(reply.body).left(200)));
                            Q_EMIT error(QStringLiteral("Failed to save task template"));
                            return;
                        }
                        const QString id = QJsonDocument::fromJson(reply.body)
                                               .object()
                                               .value(QLatin1String("task"))
                                               .toObject()
                                               .value(QLatin1String("_id"))
                                               .toString();
                        qInfo("[Tasks] Saved template: %s", qPrintable(id));
                        Q_EMIT templateSaved(id);
                        fetchTemplates();
                    });
}

void TaskTemplateService::deleteTemplate(const QString &id)
{
    qInfo("[Tasks] Deleting template: %s", qPrintable(id));
    // Without an id the address would be the list's own (and ".." its parent): nothing is sent.
    if (!GoogleApi::isNamingSegment(id)) {
        qWarning("[Tasks] Delete error: no usable template id");
        Q_EMIT error(QStringLiteral("Failed to delete task template"));
        return;
    }
    QNetworkRequest request(apiUrl(TasksPath + QLatin1Char('/') + GoogleApi::pathSegment(id)));
    addAuthHeader(request);
    GoogleApi::send(m_network, request, "DELETE", QByteArray(), this,
                    [this, id](const GoogleApi::Reply &reply) {
                        if (!reply.ok()) {
                            qWarning("[Tasks] Delete error: %s", qPrintable(reply.errorText));
                            Q_EMIT error(QStringLiteral("Failed to delete task template"));
                            return;
                        }
                        qInfo("[Tasks] Deleted template: %s", qPrintable(id));
                        Q_EMIT templateDeleted(id);
                        fetchTemplates();
                    });
}
