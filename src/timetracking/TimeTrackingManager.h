#pragma once

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "core/JsonFile.h"
#include "timetracking/TimeRecords.h"

class AccountManager;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The one store of time tracking: projects with their stopwatches and check-ins, their entries,
// the usage records of apps, tabs, the mini-game and other applications, the open in-app focus
// and the live list of other applications. Kept in "time_tracking.json"; every "now" comes from
// TimeClock.
//
// Beside the store file a small heartbeat ("time_tracking.heartbeat") is written with every save
// and every 30 s while anything is live. It holds the last moment the program was known to run
// and the open focus, so a run cut short by a crash or a kill ends at that moment at the next
// start instead of counting the hours the program was not running.
//
// Each tick (and each wake) compares the wall clock with the monotonic one: after a suspend or a
// clock change the open focus and a running project's run end at the last tick and go on from
// now, so the time asleep is never counted and no duration is negative.
class TimeTrackingManager : public QObject
{
    Q_OBJECT
public:
    struct Focus
    {
        UsageType type = UsageType::App;
        QString profileId;
        QString appId;
        QString appName;
        QString tabUrl;
        qint64 startedAt = 0; // 0: no open focus

        bool isOpen() const { return startedAt != 0; }
    };

    static constexpr int TickIntervalMs = 1000;
    static constexpr qint64 HeartbeatIntervalSeconds = 30;
    static constexpr qint64 UsageKeepSeconds = 604800; // 7 days
    // Far above what a heavy user records in ten years (tens of megabytes).
    static constexpr qint64 MaxFileSize = 256LL * 1024 * 1024;

    explicit TimeTrackingManager(AccountManager *account, QObject *parent = nullptr);
    // Stops every running project (one entry each) and saves.
    ~TimeTrackingManager() override;

    static QString dataFilePath();
    static QString heartbeatFilePath();

    // Projects.
    QString createProject(const QString &name, const QString &description, ProjectScope scope,
                          const QString &profileId, const QString &appId, int checkInMinutes);
    bool updateProject(const QString &id, const QString &name, const QString &description,
                       int checkInMinutes);
    bool archiveProject(const QString &id, bool archived);
    bool startProject(const QString &id);
    bool stopProject(const QString &id);
    void stopAll();
    void addManualEntry(const QString &projectId, int seconds, const QString &note);
    void handleCheckIn(const QString &id, bool keepGoing);
    void clear();

    QList<TimeProject> getProjects() const { return m_projects; }
    QList<TimeProject> getActiveProjects() const;
    TimeProject getProject(const QString &id) const;
    QList<TimeProject> getRunningProjects() const;
    int runningCount() const;
    QList<TimeEntry> getEntriesForProject(const QString &projectId) const;
    QList<TimeEntry> getEntries() const { return m_entries; }
    bool hasLiveActivity() const;
    bool isTicking() const;

    // Focus and usage.
    void onItemFocused(UsageType type, const QString &profileId, const QString &appId,
                       const QString &appName, const QString &tabUrl);
    void onAppFocused(const QString &profileId, const QString &appId, const QString &appName);
    void onItemUnfocused();
    void onAppUnfocused() { onItemUnfocused(); }
    void updateCurrentFocusInfo(const QString &appName, const QString &tabUrl);
    void setAppTrackingEnabled(bool enabled);
    bool appTrackingEnabled() const { return m_appTrackingEnabled; }
    void addSystemAppUsage(const QString &bundleId, const QString &appName, ActivityKind kind,
                           qint64 start, qint64 end);
    void setLiveSystemUsage(const QList<LiveSystemUsage> &usage);
    Focus currentFocus() const { return m_focus; }
    QList<LiveSystemUsage> liveSystemUsage() const { return m_liveUsage; }
    // Today from local midnight to the next one (a day of 23 or 25 hours included).
    qint64 currentFocusTodaySeconds() const;
    QList<AppUsageEntry> getAppUsageForDate(const QDate &date) const;
    QList<AppUsageEntry> getAppUsage() const { return m_appUsage; }
    void pruneAppUsage();

    // The time-history page (TimeTrackingHistory.cpp, with the widgets: it reads the palette).
    // The folder the web views serve under the history host; not created here.
    static QString historyHtmlDir();
    // Writes the page atomically and returns its address; empty when it could not be written.
    QString writeHistoryHtml() const;
    QString generateHistoryHtml() const;
    static QString historyDuration(qint64 seconds);

    // Writes the file and the heartbeat; false when the file was not written (logged).
    bool saveData();

    // Time sync and export (TimeTrackingSync.cpp).
    static constexpr int TransferTimeoutMs = 30000;
    static constexpr qint64 MaxSyncReplyBytes = 256LL * 1024 * 1024;
    static constexpr qint64 MaxExportBytes = 64LL * 1024 * 1024;
    static constexpr int ExportSyncWaitMs = 5000;
    // Sends every record when signed in; the reply adds the records not known here. Returns the
    // request (the caller may wait for it, at quit), or null when nothing was sent.
    QNetworkReply *syncWithServer();
    // Syncs, then fetches the server's workbook into Downloads once the sync has answered or
    // after 5 s. Ends with exportCompleted in every case.
    void exportToXlsx();
    void requestXlsxDownload();
    // Appends the reply's records whose ids are new here (an empty or repeated id is skipped);
    // returns how many were added. Neither prunes nor saves. Public for the benchmark.
    int mergeSyncReply(const QJsonObject &reply);
    // The usage records whose end is at least `since`, in order, as their JSON objects; the
    // device id and the platform are filled in where a record has none (the usage report).
    QJsonArray appUsageIntervalsSince(qint64 since, const QString &deviceId,
                                      const QString &platform) const;
    // Complete extracts of the store: every project (with or without entries in the range) with
    // its "entries", and the usage records. A record is in the range when it starts at `from` or
    // later and ends at `to` or earlier; a bound of 0 or less is open.
    QJsonObject exportProjectsAsJson(qint64 from, qint64 to) const;
    QJsonObject exportAppUsageAsJson(qint64 from, qint64 to) const;
    // Records changed since the server last answered a sync (all of them after a start); an
    // empty store has nothing the server could miss.
    bool hasUnsyncedChanges() const
    {
        return m_changeSerial != m_syncedSerial &&
               !(m_projects.isEmpty() && m_entries.isEmpty() && m_appUsage.isEmpty());
    }

public Q_SLOTS:
    void onIdleStateChanged(bool isIdle);
    void onWindowFocusChanged(bool hasFocus);
    // The 1000 ms tick: the clock check, the heartbeat when due, elapsedUpdated().
    void onTick();
    // WakeMonitor::systemWoke: the same clock check as a tick.
    void onSystemWoke();

Q_SIGNALS:
    void projectCreated(const QString &projectId);
    void projectUpdated(const QString &projectId);
    void projectArchived(const QString &projectId);
    void projectStarted(const QString &projectId);
    // After every stop, whatever stopped it.
    void projectStopped(const QString &projectId);
    void projectsChanged();
    // A check-in timer fired while its project still runs; the next one comes only after
    // handleCheckIn(id, true).
    void checkInRequired(const QString &projectId, const QString &projectName);
    void elapsedUpdated();
    void focusChanged();
    void appUsageRecorded();
    void syncCompleted();
    // path is empty when nothing was written.
    void exportCompleted(const QString &filePath, bool success);

private:
    void loadData();
    void onNetworkReply(QNetworkReply *reply);
    void onSyncReply(QNetworkReply *reply);
    void onExportReply(QNetworkReply *reply);
    QUrl apiUrl(const QString &path) const;
    // Copies the file aside when it holds changes the server never answered; false when that
    // copy failed.
    bool keepUnsyncedCopy();
    void recoverFromHeartbeat();
    void writeHeartbeat(qint64 now);
    void startTickIfNeeded();
    void stopTickIfIdle();
    void checkClock();
    void splitAtClockJump(qint64 lastGood, qint64 now);
    // Records the open focus from its start to `end` when longer than 59 s (no save).
    bool recordFocus(const Focus &focus, qint64 end);
    // Records and clears the open focus; false when none was open (or tracking is off).
    bool closeFocus();
    void scheduleCheckIn(const QString &id);
    void cancelCheckIn(const QString &id);
    int indexOfProject(const QString &id) const;
    // Records are only ever appended between prunes and clears, so their JSON forms are kept
    // beside them and a save serialises without rebuilding 70,000 objects.
    void appendEntry(const TimeEntry &entry);
    void appendUsage(const AppUsageEntry &usage);
    QJsonObject focusToJson() const;

    AccountManager *m_account = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    bool m_exportPending = false;
    // Bumped by clear(): replies to requests sent before are dropped.
    int m_generation = 0;
    qint64 m_changeSerial = 0;
    qint64 m_syncedSerial = 0;
    JsonFile::StoreFile m_file;
    QList<TimeProject> m_projects;
    QList<TimeEntry> m_entries;
    QList<AppUsageEntry> m_appUsage;
    QJsonArray m_entriesJson;
    QJsonArray m_usageJson;
    bool m_entriesJsonValid = false;
    bool m_usageJsonValid = false;
    QList<LiveSystemUsage> m_liveUsage;
    QTimer *m_tickTimer = nullptr;
    QHash<QString, QTimer *> m_checkInTimers;
    bool m_appTrackingEnabled = true;

    Focus m_focus;
    Focus m_suspended;
    bool m_suspendedValid = false;
    bool m_windowFocused = true;
    bool m_idle = false;

    // The last clock check (wall seconds, monotonic ms); 0 wall: none since the tick started.
    qint64 m_lastCheckWall = 0;
    qint64 m_lastCheckMonotonic = 0;
    qint64 m_lastHeartbeat = 0;
};
