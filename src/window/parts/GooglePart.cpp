// The Google services and the day planner in the window.
#include "window/parts/GooglePart.h"

#include <QDesktopServices>
#include <QLocale>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantManager.h"
#include "browser/BrowserWidget.h"
#include "core/ClaudeCli.h"
#include "core/ClaudeOneShot.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "google/CalendarService.h"
#include "google/ContactsService.h"
#include "google/DayPlanner.h"
#include "google/DriveManager.h"
#include "google/MeetingAlarm.h"
#include "google/TaskTemplateService.h"
#include "platform/WakeMonitor.h"
#include "window/WindowContext.h"

namespace {

const QString LastScheduleKey = QStringLiteral("lastTaskScheduleDate");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
constexpr int TemplatesArrivedDelayMs = 3000;
constexpr int DeferralDelayMs = 5000;
constexpr int MaxDeferrals = 3;
// The daily moment is checked against the wall clock this often, so a clock set by hand or a
// missed wake still finds the right day.
constexpr int DailyClockCheckMs = 3600000;

// Once per run of the program, whatever day the deferrals fall on.
int s_taskScheduleDeferrals = 0;

QString todayText()
{
    return QDate::currentDate().toString(DateFormat);
}

} // namespace

// Once made, the services live as long as the window. They start from the assistant's connection
// list (startServicesForConnections); fetchError, contactsFetched, settingsLoaded, uploadCompleted
// and alarmDismissed have no receiver, and the assistant page brings the receivers of the Drive
// results, the chat's calendar and contact signals and the reschedule command with it.
GooglePart::GooglePart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    AccountManager *account = m_window.accountManager();
    m_drive = new DriveManager(account, this);
    m_calendar = new CalendarService(account, this);
    m_contacts = new ContactsService(account, this);
    m_taskTemplates = new TaskTemplateService(account, this);
    m_alarm = new MeetingAlarm(this);

    // The day guard survives a restart, so a planned day is not planned again.
    const QString stored = m_window.stores().settings->get(LastScheduleKey).toString();
    if (QDate::fromString(stored, DateFormat).isValid())
        m_lastTaskScheduleDate = stored;

    connect(m_calendar, &CalendarService::eventsUpdated, m_alarm, &MeetingAlarm::setEvents);
    connect(m_alarm, &MeetingAlarm::alarmFired, this, &GooglePart::onAlarmFired,
            Qt::DirectConnection);
    // The assistant's wiring connects its connectionsChanged to startServicesForConnections.
    connect(m_drive, &DriveManager::error, this,
            [](const QString &message) { qWarning("[Drive] error: %s", qPrintable(message)); });
    // A sleep stops every timer's clock: the day, the calendar and the alarms are looked at again.
    connect(m_window.wakeMonitor(), &WakeMonitor::systemWoke, this, [this] {
        checkDailyTaskClock();
        m_calendar->fetchNow();
        m_alarm->checkAlarms();
    });
}

QStringList GooglePart::connectedAccountEmails() const
{
    QStringList emails;
    for (const AssistantConnection &connection : m_window.assistantManager()->connections())
        emails.append(connection.providerEmail);
    return emails;
}

bool GooglePart::isTaskPlanningRunning() const
{
    return m_taskRun && m_taskRun->isRunning();
}

void GooglePart::startServicesForConnections()
{
    const QStringList emails = connectedAccountEmails();
    if (emails.isEmpty()) {
        m_calendar->stopPolling();
        return;
    }
    m_calendar->startPolling(emails);
    m_contacts->fetchAllContacts(emails);
    AssistantManager *assistant = m_window.assistantManager();
    assistant->fetchDigest(false);
    assistant->startAutoRefresh();
    m_taskTemplates->fetchTemplates();

    QString account;
    for (const Profile &profile : m_window.stores().profiles->getProfiles()) {
        if (!profile.email.isEmpty() && emails.contains(profile.email, Qt::CaseInsensitive)) {
            account = profile.email;
            break;
        }
    }
    m_taskTemplates->setDefaultCalendarAccount(account.isEmpty() ? emails.first() : account);

    if (m_dailyTaskTimer)
        return;
    // The first template list after accounts appear starts the day's planning; later lists
    // do not.
    connect(
        m_taskTemplates, &TaskTemplateService::templatesChanged, this,
        [this] {
            QTimer::singleShot(TemplatesArrivedDelayMs, this,
                               [this] { scheduleTodaysTasks(false); });
        },
        Qt::SingleShotConnection);
    // Precise: a coarse timer may fire a day's 5% early, before midnight.
    m_dailyTaskTimer = new QTimer(this);
    m_dailyTaskTimer->setSingleShot(true);
    m_dailyTaskTimer->setTimerType(Qt::PreciseTimer);
    connect(m_dailyTaskTimer, &QTimer::timeout, this, &GooglePart::onDailyTaskTimer);
    m_dailyClockCheck = new QTimer(this);
    m_dailyClockCheck->setInterval(DailyClockCheckMs);
    connect(m_dailyClockCheck, &QTimer::timeout, this, &GooglePart::checkDailyTaskClock);
    m_dailyClockCheck->start();
    armDailyTaskTimer();
}

void GooglePart::armDailyTaskTimer()
{
    if (!m_dailyTaskTimer)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    m_dailyTaskDue = DayPlanner::nextDailyRun(now);
    m_dailyTaskTimer->start(
        int(qBound(qint64(0), now.msecsTo(m_dailyTaskDue), qint64(25) * 3600 * 1000)));
}

void GooglePart::checkDailyTaskClock()
{
    if (!m_dailyTaskTimer)
        return;
    if (QDateTime::currentDateTime() >= m_dailyTaskDue)
        onDailyTaskTimer();
    else
        armDailyTaskTimer();
}

void GooglePart::onDailyTaskTimer()
{
    // The timer runs on the monotonic clock: when the wall clock went back, it is not time yet.
    if (QDateTime::currentDateTime() < m_dailyTaskDue) {
        armDailyTaskTimer();
        return;
    }
    setLastTaskScheduleDate(QString());
    scheduleTodaysTasks(false);
    armDailyTaskTimer();
}

void GooglePart::onTaskRescheduleRequested()
{
    setLastTaskScheduleDate(QString());
    scheduleTodaysTasks(true);
}

void GooglePart::setLastTaskScheduleDate(const QString &date)
{
    if (date.isEmpty() && isTaskPlanningRunning())
        m_taskRunPendingClearsGuard = true;
    m_lastTaskScheduleDate = date;
    m_window.stores().settings->set(LastScheduleKey, date);
}

void GooglePart::scheduleTodaysTasks(bool force)
{
    // One run at a time: a second program would plan the same tasks again.
    if (isTaskPlanningRunning()) {
        qInfo("[TaskScheduler] A planning run is in progress — planning again after it");
        m_taskRunPending = true;
        m_taskRunPendingForce = m_taskRunPendingForce || force;
        return;
    }
    const QString today = todayText();
    if (today == m_lastTaskScheduleDate) {
        qInfo("[TaskScheduler] Already scheduled for %s — skipping", qPrintable(today));
        return;
    }
    const QStringList connected = connectedAccountEmails();
    if (m_calendar->upcomingEvents().isEmpty() && !connected.isEmpty() &&
        s_taskScheduleDeferrals < MaxDeferrals) {
        ++s_taskScheduleDeferrals;
        qInfo("[TaskScheduler] Calendar not ready yet — deferring (attempt %d )",
              s_taskScheduleDeferrals);
        QTimer::singleShot(DeferralDelayMs, this, [this, force] { scheduleTodaysTasks(force); });
        return;
    }

    QList<TaskTemplate> tasks = m_taskTemplates->todaysTasks();
    if (tasks.isEmpty()) {
        qInfo("[TaskScheduler] No tasks for today");
        if (force) {
            m_window.postChatLine(
                QStringLiteral("system"), QStringLiteral("No tasks configured for today."),
                QStringLiteral("text"),
                QStringLiteral("No tasks configured for today (%1).")
                    .arg(QLocale::c().toString(QDate::currentDate(), QStringLiteral("dddd"))));
        }
        setLastTaskScheduleDate(today);
        return;
    }

    QString account = m_taskTemplates->defaultCalendarAccount();
    if (account.isEmpty() && !connected.isEmpty())
        account = connected.first();
    if (account.isEmpty()) {
        qWarning("[TaskScheduler] No calendar account available");
        return;
    }
    qInfo("[TaskScheduler] Scheduling %lld tasks for %s on account %s", qlonglong(tasks.size()),
          qPrintable(today), qPrintable(account));

    const QList<CalendarEvent> &events = m_calendar->upcomingEvents();
    if (!force) {
        QStringList skipped;
        tasks = DayPlanner::notOnCalendar(tasks, events, QDate::currentDate(), &skipped);
        for (const QString &name : std::as_const(skipped))
            qInfo("[TaskScheduler] Skipping %s — already on calendar", qPrintable(name));
        if (tasks.isEmpty()) {
            qInfo("[TaskScheduler] All tasks already on calendar — nothing to schedule");
            setLastTaskScheduleDate(today);
            return;
        }
    }

    const QString prompt = DayPlanner::prompt(QDateTime::currentDateTime(), events, tasks, account);
    if (ClaudeCli::findBinary().isEmpty()) {
        qWarning("[TaskScheduler] Claude CLI not found");
        return;
    }
    startTaskPlanningRun(prompt, int(tasks.size()), account);
}

void GooglePart::startTaskPlanningRun(const QString &prompt, int taskCount, const QString &account)
{
    if (!m_taskRun) {
        m_taskRun = new ClaudeOneShot(this);
        connect(m_taskRun, &ClaudeOneShot::finished, this,
                [this](const ClaudeOneShot::Result &result) {
                    delete m_taskRunDir;
                    m_taskRunDir = nullptr;
                    if (result.outcome == ClaudeOneShot::Outcome::FailedToStart) {
                        qWarning("[TaskScheduler] Claude could not be started: %s",
                                 qPrintable(result.reason));
                    } else {
                        if (result.outcome == ClaudeOneShot::Outcome::TimedOut)
                            qWarning("[TaskScheduler] Timeout — killing claude");
                        if (result.succeeded() && !result.standardOutput.isEmpty()) {
                            setLastTaskScheduleDate(m_taskRunDate);
                            onTaskSchedulerResult(result.standardOutput.toUtf8());
                        } else {
                            qWarning("[TaskScheduler] Claude failed: %d %s", result.exitCode,
                                     qPrintable(result.standardError.left(200)));
                        }
                    }
                    if (m_taskRunPending) {
                        m_taskRunPending = false;
                        const bool force = m_taskRunPendingForce;
                        m_taskRunPendingForce = false;
                        if (m_taskRunPendingClearsGuard)
                            setLastTaskScheduleDate(QString());
                        m_taskRunPendingClearsGuard = false;
                        scheduleTodaysTasks(force);
                    }
                    m_taskRunPendingClearsGuard = false;
                });
    }
    // An empty folder of its own: whatever the program would look at, it finds nothing.
    delete m_taskRunDir;
    m_taskRunDir = new QTemporaryDir();
    m_taskRunDate = todayText();
    m_taskRunStart = QDateTime::currentDateTime();
    m_taskRunAccounts = QStringList{account} + connectedAccountEmails();
    m_taskRunTaskCount = taskCount;
    m_taskRunPendingClearsGuard = false;
    if (!m_taskRunDir->isValid()) {
        qWarning("[TaskScheduler] No temporary folder for the run: %s",
                 qPrintable(m_taskRunDir->errorString()));
        delete m_taskRunDir;
        m_taskRunDir = nullptr;
        return;
    }
    m_taskRun->start(prompt, DayPlanner::RunTimeoutMs, DayPlanner::claudeArguments(),
                     m_taskRunDir->path());
}

void GooglePart::onTaskSchedulerResult(const QByteArray &output)
{
    const QString text = QString::fromUtf8(output).trimmed();
    qInfo("[TaskScheduler] Claude response: %s", qPrintable(text.left(200)));
    DayPlanner::ReplyRules rules;
    rules.today = QDate::fromString(m_taskRunDate, DateFormat);
    rules.runStart = m_taskRunStart;
    rules.accounts = m_taskRunAccounts;
    rules.maxEvents = m_taskRunTaskCount;
    const DayPlanner::ReplyCheck check = DayPlanner::checkReply(text, rules);
    switch (check.status) {
    case DayPlanner::ReplyCheck::NothingToCreate: {
        qInfo("[TaskScheduler] No events to create");
        const QString skipped = QStringLiteral(
            "Some tasks were skipped because their preferred times have already passed. Use "
            "Reschedule Today if you still want them scheduled.");
        m_window.postChatLine(QStringLiteral("system"), skipped, QStringLiteral("text"), skipped);
        return;
    }
    case DayPlanner::ReplyCheck::NoArray:
        qWarning("[TaskScheduler] No JSON array in response");
        return;
    case DayPlanner::ReplyCheck::InvalidArray:
        qWarning("[TaskScheduler] Invalid JSON array");
        return;
    case DayPlanner::ReplyCheck::Entries:
        break;
    }
    for (const QString &summary : check.invalid)
        qWarning("[TaskScheduler] Skipping invalid event: %s", qPrintable(summary));
    for (const DayPlanner::PlannedEvent &event : check.events) {
        qInfo("[TaskScheduler] Creating: %s %s — %s", qPrintable(event.summary),
              qPrintable(DayPlanner::clockText(event.start)),
              qPrintable(DayPlanner::clockText(event.end)));
        m_calendar->createEvent(event.account, event.summary, event.start, event.end, QString(), {},
                                event.withMeet);
    }
    const QString summary =
        QStringLiteral("Daily tasks scheduled: %1 event(s) created on your calendar.")
            .arg(check.events.size());
    appendAssistantChatHistory(QStringLiteral("system"), summary);
    qInfo("[TaskScheduler] %s", qPrintable(summary));
}

void GooglePart::onAlarmFired(const CalendarEvent &event, AlarmTier tier, int minutes)
{
    QString title = event.summary;
    for (const TaskTemplate &task : m_taskTemplates->templates()) {
        if (task.name.compare(event.summary, Qt::CaseInsensitive) == 0 &&
            !task.notificationText.isEmpty()) {
            title = task.notificationText;
            break;
        }
    }
    const QString when = MeetingAlarm::whenText(minutes);
    m_alarm->speakAnnouncement(title + QLatin1Char(' ') + when);
    qDebug("[MeetingAlarm] %s %s join: %s cal: %s", qPrintable(title), qPrintable(when),
           qPrintable(event.meetLink), qPrintable(event.htmlLink));
    if (tier > AlarmChime) {
        const QString link = event.meetLink.isEmpty() ? event.htmlLink : event.meetLink;
        // The link may be an invitation's location text: only web addresses leave the program.
        const QUrl url(link, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!link.isEmpty() && url.isValid() &&
            (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
            !url.host().isEmpty())
            QDesktopServices::openUrl(url);
        else if (!link.isEmpty())
            qWarning("[MeetingAlarm] not opening the meeting link: not a web address");
    }
    BrowserWidget *assistantPage = m_window.assistantView();
    if (assistantPage && m_window.chrome().browserStack->currentWidget() == assistantPage) {
        QString line = title + QLatin1Char(' ') + when;
        if (!event.meetLink.isEmpty())
            line += QStringLiteral("\nJoin: ") + event.meetLink;
        m_window.sendChatResponse(QStringLiteral("text"), line);
    }
}
