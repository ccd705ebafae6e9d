#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class QTemporaryDir;
class QTimer;
class CalendarService;
class ClaudeOneShot;
class ContactsService;
class DriveManager;
class MeetingAlarm;
class TaskTemplateService;
class WindowContext;
struct CalendarEvent;
enum AlarmTier : int;

// The Google side of the window: Drive, the calendar, contacts and task templates of the
// connected assistant accounts, the meeting alarm, and the day planner that puts the day's due
// templates on the calendar through Claude Code. Built the first time one of its services is
// asked for; nothing polls or plans until accounts are connected.
class GooglePart : public QObject
{
    Q_OBJECT

public:
    GooglePart(WindowContext &window, QObject *parent);

    DriveManager *drive() const { return m_drive; }
    CalendarService *calendar() const { return m_calendar; }
    ContactsService *contacts() const { return m_contacts; }
    TaskTemplateService *taskTemplates() const { return m_taskTemplates; }
    MeetingAlarm *alarm() const { return m_alarm; }

    // The local date ("yyyy-MM-dd") whose planning is complete; also kept in settings.json.
    QString lastTaskScheduleDate() const { return m_lastTaskScheduleDate; }
    // Null until accounts were first connected.
    QTimer *dailyTaskTimer() const { return m_dailyTaskTimer; }
    bool isTaskPlanningRunning() const;

    QStringList connectedAccountEmails() const;
    // The services follow the connected assistant accounts.
    void startServicesForConnections();
    // Plans today's due task templates into the calendar; once a day.
    void scheduleTodaysTasks(bool force);
    // The assistant page's "Reschedule Today": plans again, every due template.
    void onTaskRescheduleRequested();

private:
    void onAlarmFired(const CalendarEvent &event, AlarmTier tier, int minutes);
    void onTaskSchedulerResult(const QByteArray &output);
    void setLastTaskScheduleDate(const QString &date);
    void armDailyTaskTimer();
    void onDailyTaskTimer();
    // After a wake or a clock change: the daily run now when its moment passed, else re-armed.
    void checkDailyTaskClock();
    void startTaskPlanningRun(const QString &prompt, int taskCount, const QString &account);

    WindowContext &m_window;
    DriveManager *m_drive = nullptr;
    CalendarService *m_calendar = nullptr;
    ContactsService *m_contacts = nullptr;
    TaskTemplateService *m_taskTemplates = nullptr;
    MeetingAlarm *m_alarm = nullptr;
    // The day planner.
    QTimer *m_dailyTaskTimer = nullptr;
    QTimer *m_dailyClockCheck = nullptr;
    QDateTime m_dailyTaskDue;
    QString m_lastTaskScheduleDate;
    ClaudeOneShot *m_taskRun = nullptr;
    QTemporaryDir *m_taskRunDir = nullptr;
    QString m_taskRunDate;
    QDateTime m_taskRunStart;
    QStringList m_taskRunAccounts;
    int m_taskRunTaskCount = 0;
    // A trigger during a run: kept once, with its force, and whether its caller had emptied the
    // day guard (the run's end sets it again).
    bool m_taskRunPending = false;
    bool m_taskRunPendingForce = false;
    bool m_taskRunPendingClearsGuard = false;
};
