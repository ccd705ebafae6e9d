// What the assistant page's commands do in the main window: the tasks view and the meeting
// alarm's lead times, and the New Search dialog's Gmail search.
#include "window/Tessaravine.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/EmailSearchService.h"
#include "browser/BrowserWidget.h"
#include "core/PageScript.h"
#include "google/CalendarService.h"
#include "google/GoogleApi.h"
#include "google/MeetingAlarm.h"
#include "google/TaskTemplateService.h"

namespace {

const QString AssistantSettingsPath = QStringLiteral("/api/assistant/settings");
const QString SearchLabel = QStringLiteral("Tessaravine/Search Results");

// The positive whole numbers of a JSON array, in order (anything else counts as 0 and is left
// out).
QList<int> positiveMinutes(const QJsonArray &array)
{
    QList<int> kept;
    for (const QJsonValue &value : array) {
        const int minutes = value.toInt(0);
        if (minutes > 0)
            kept.append(minutes);
    }
    return kept;
}

} // namespace

// ---- wiring -----------------------------------------------------------------------------------

void Tessaravine::connectAssistantPageActions(BrowserWidget *view)
{
    connect(view, &BrowserWidget::taskSaveRequested, this, &Tessaravine::onTaskSaveRequested);
    connect(view, &BrowserWidget::taskDeleteRequested, m_taskTemplates,
            &TaskTemplateService::deleteTemplate);
    connect(view, &BrowserWidget::taskRescheduleRequested, this,
            &Tessaravine::onTaskRescheduleRequested);
    connect(view, &BrowserWidget::alarmSettingsChanged, this,
            &Tessaravine::onAlarmSettingsChanged);
    connect(view, &BrowserWidget::emailSearchRequested, this,
            &Tessaravine::onEmailSearchRequested);
    // The tasks view follows the templates and the calendar while the view exists.
    connect(m_taskTemplates, &TaskTemplateService::templatesChanged, this,
            &Tessaravine::injectTaskTemplates);
    connect(m_calendarService, &CalendarService::eventsUpdated, this,
            &Tessaravine::injectTaskTemplates);
}

void Tessaravine::pushAssistantPageState()
{
    injectTaskTemplates();
    fetchAlarmSettings();
}

// ---- tasks --------------------------------------------------------------------------------------

void Tessaravine::injectTaskTemplates()
{
    if (!assistantBrowser)
        return;
    QJsonArray templates;
    for (const TaskTemplate &task : m_taskTemplates->templates())
        templates.append(task.toCacheJson());

    QJsonArray events;
    const QDate today = QDate::currentDate();
    for (const CalendarEvent &event : m_calendarService->upcomingEvents()) {
        const QDateTime start = event.start.toLocalTime();
        if (start.date() != today)
            continue;
        const QDateTime end = event.end.toLocalTime();
        events.append(QJsonObject{
            {QStringLiteral("id"), event.id},
            {QStringLiteral("summary"), event.summary},
            {QStringLiteral("startTime"), start.toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("endTime"),
             end.isValid() ? end.toString(QStringLiteral("HH:mm")) : QString()},
            {QStringLiteral("htmlLink"), event.htmlLink},
            {QStringLiteral("meetLink"), event.meetLink},
        });
    }

    assistantBrowser->executeJavaScript(
        PageScript::guardedCall(QStringLiteral("__loadTaskTemplates"),
                                {PageScript::jsonArg(templates)}) +
        QLatin1Char(';') +
        PageScript::guardedCall(QStringLiteral("__loadTodayEvents"),
                                {PageScript::jsonArg(events)}) +
        QStringLiteral(";window.__defaultCalendarAccount = ") +
        PageScript::singleQuoted(m_taskTemplates->defaultCalendarAccount()) +
        QLatin1Char(';'));
}

void Tessaravine::onTaskSaveRequested(const QString &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isObject())
        return;
    m_taskTemplates->saveTemplate(TaskTemplate::fromJson(doc.object()));
}

// ---- alarm lead times ---------------------------------------------------------------------------

QNetworkRequest Tessaravine::assistantSettingsRequest() const
{
    QNetworkRequest request(GoogleApi::withPath(m_accountManager->apiBaseUrl(),
                                                AssistantSettingsPath));
    m_accountManager->addAuthHeader(request);
    return request;
}

void Tessaravine::fetchAlarmSettings()
{
    // One manager per request, gone with its reply.
    auto *network = new QNetworkAccessManager(this);
    GoogleApi::send(network, assistantSettingsRequest(), "GET", QByteArray(), this,
                    [this, network](const GoogleApi::Reply &reply) {
                        network->deleteLater();
                        if (!reply.ok())
                            return;
                        const QJsonArray all = QJsonDocument::fromJson(reply.body)
                                                   .object()
                                                   .value(QLatin1String("alarmMinutes"))
                                                   .toArray();
                        const QList<int> kept = positiveMinutes(all);
                        if (kept.isEmpty())
                            return;
                        m_meetingAlarm->setAlarmMinutes(kept);
                        if (assistantBrowser)
                            assistantBrowser->executeJavaScript(PageScript::guardedCall(
                                QStringLiteral("__loadAlarmSettings"),
                                {PageScript::jsonArg(all)}));
                    });
}

void Tessaravine::saveAlarmSettings(const QList<int> &minutes)
{
    QJsonArray array;
    for (int value : minutes)
        array.append(value);
    QNetworkRequest request = assistantSettingsRequest();
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Only the one key: the server keeps the other settings as they are.
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("alarmMinutes"), array}}).toJson(
            QJsonDocument::Indented);
    auto *network = new QNetworkAccessManager(this);
    GoogleApi::send(network, request, "PUT", body, this,
                    [network](const GoogleApi::Reply &reply) {
                        network->deleteLater();
                        if (!reply.ok())
                            qWarning().noquote()
                                << "[AlarmSettings] Save failed:" << reply.errorText;
                    });
}

void Tessaravine::onAlarmSettingsChanged(const QString &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isArray())
        return;
    const QList<int> kept = positiveMinutes(doc.array());
    if (kept.isEmpty())
        return;
    m_meetingAlarm->setAlarmMinutes(kept);
    saveAlarmSettings(kept);
}

// ---- the New Search dialog's Gmail search -------------------------------------------------------

QString Tessaravine::emailSearchQuery(const QString &query, const QString &from,
                                      const QString &to)
{
    const QString pageFormat = QStringLiteral("yyyy-MM-dd");
    const QString gmailFormat = QStringLiteral("yyyy/MM/dd");
    QString text = query;
    const QDate after = QDate::fromString(from.trimmed(), pageFormat);
    if (after.isValid())
        text += QStringLiteral(" after:") + after.toString(gmailFormat);
    // Gmail's "before:" leaves its own day out: the day after keeps the last day in.
    const QDate until = QDate::fromString(to.trimmed(), pageFormat);
    if (until.isValid())
        text += QStringLiteral(" before:") + until.addDays(1).toString(gmailFormat);
    return text;
}

void Tessaravine::onEmailSearchRequested(const QString &query, const QString &from,
                                         const QString &to)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return;
    QString account;
    for (const AssistantConnection &connection : m_assistantManager->connections()) {
        if (connection.provider == QLatin1String("google")) {
            account = connection.providerEmail;
            break;
        }
    }
    if (account.isEmpty()) {
        qInfo("[EmailSearch] no connected Gmail account; the search is not queued");
        if (assistantBrowser)
            assistantBrowser->executeJavaScript(PageScript::guardedCall(
                QStringLiteral("__chatResponse"),
                {PageScript::jsonArg(QJsonObject{
                    {QStringLiteral("error"),
                     QStringLiteral("Search failed: no connected Gmail account.")}})}));
        return;
    }
    m_emailSearch->enqueueSearch(account, emailSearchQuery(trimmed, from, to), trimmed,
                                 SearchLabel, QStringList());
}
