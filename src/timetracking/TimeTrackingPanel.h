#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QWidget>

#include "timetracking/TimeRecords.h"

class ProfileManager;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TimeTrackingManager;

// The time-tracking side panel: a 36 px strip, or the 280 px panel with the projects view (cards
// with live timers and this week's entries) and the usage view (one day's usage by profile).
// It starts and stops projects on the store itself and asks the window for everything else.
//
// A tick only rewrites time labels; the lists are rebuilt only on the store's changes, on
// expanding, on a theme change, on a view or date change and on a history toggle.
class TimeTrackingPanel : public QWidget
{
    Q_OBJECT

public:
    enum ViewMode { ProjectsView = 0, UsageView = 1 };

    // profiles may be null: the usage groups are then all named "Profile".
    TimeTrackingPanel(TimeTrackingManager *store, ProfileManager *profiles,
                      QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setViewMode(ViewMode mode);
    ViewMode viewMode() const { return m_viewMode; }
    QDate usageDate() const { return m_usageDate; }
    void applyTheme();

    QString formatDuration(qint64 seconds) const;
    QString formatElapsed(qint64 startedAt, qint64 baseSeconds) const;

    // The project cards, updated in place. A long list is made a screenful at a time: at most
    // FirstCards new cards in a rebuild, then MoreCards (a quarter of a longer list) per later
    // pass, each MoreCardsDelayMs after the frame that shows the last. Nothing is made while
    // the panel is collapsed.
    static constexpr int FirstCards = 6;
    static constexpr int MoreCards = 12;
    static constexpr int MoreCardsDelayMs = 10;
    void rebuildProjectList();
    QWidget *buildEntryHistory(const QString &projectId);
    void rebuildUsageView();
    void updateUsageElapsed();

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void onProjectsChanged();
    void onElapsedUpdated();
    void onFocusChanged();

Q_SIGNALS:
    void newProjectRequested();
    void editProjectRequested(const QString &projectId);
    void archiveProjectRequested(const QString &projectId);
    void addTimeRequested(const QString &projectId);
    void exportRequested();
    void viewHistoryRequested();
    void manageProjectsRequested();
    // Every change of the form, whoever made it (a press on the strip, "<", or the window), so
    // the window's record of the panel and its arrow never name a step that shows nothing.
    void expandedChanged(bool expanded);

private:
    void buildPanel();
    void styleShell();
    void fitFooter();
    void styleTabButtons();
    void styleUsageList();
    void rebuildCurrentView();
    void updateFocusLabel();
    void updateRunningIcon();
    void moveUsageDate(int days);
    void updateDateNavigation();
    // A rebuild keeps the cards and rows whose "listKey" comes back and updates them in place, so
    // it measures, polishes and lays out only what changed: made anew, each widget cost about
    // 100 µs, and the projects and usage lists took 60 to 70 ms to rebuild.
    static QHash<QString, QWidget *> keyedWidgets(QVBoxLayout *layout);
    // Lays the list out as `order`. Every other widget of the list leaves it now and is deleted
    // through the event loop: a rebuild can run inside a click of one of them.
    static void setListWidgets(QVBoxLayout *layout, const QList<QWidget *> &order);
    QWidget *buildProjectCard(const TimeProject &project);
    // With at most `newCards` cards made; the rest come in later passes.
    void rebuildProjectList(int newCards);
    void updateProjectCard(QWidget *card, const TimeProject &project);
    struct EntryHistory;
    EntryHistory entryHistory(const QString &projectId) const;
    // Made in `parent` (the card it goes into): a filled history moved into its card afterwards
    // had every row restyled again.
    QWidget *buildEntryHistory(const EntryHistory &history, QWidget *parent);
    void updateEntryHistory(QWidget *history, const EntryHistory &entries);
    QWidget *buildUsageHeader(const QString &key);
    QWidget *buildUsageRow(const QString &key);

    TimeTrackingManager *m_store = nullptr;
    ProfileManager *m_profiles = nullptr;
    bool m_expanded = false;
    ViewMode m_viewMode = ProjectsView;
    QSet<QString> m_expandedHistories;
    bool m_moreCardsPending = false;
    QDate m_usageDate;

    QWidget *m_collapsedView = nullptr;
    QLabel *m_timerIcon = nullptr;
    QLabel *m_runningCount = nullptr;
    QLabel *m_focusLabel = nullptr;

    QWidget *m_expandedPanel = nullptr;
    QPushButton *m_collapseButton = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_manageButton = nullptr;
    QPushButton *m_projectsTab = nullptr;
    QPushButton *m_usageTab = nullptr;
    QPushButton *m_newProjectButton = nullptr;
    QScrollArea *m_projectsScroll = nullptr;
    QWidget *m_projectList = nullptr;
    QVBoxLayout *m_projectListLayout = nullptr;
    QWidget *m_dateNav = nullptr;
    QPushButton *m_prevDayButton = nullptr;
    QLabel *m_dateLabel = nullptr;
    QPushButton *m_nextDayButton = nullptr;
    QLabel *m_usageTotal = nullptr;
    QScrollArea *m_usageScroll = nullptr;
    QWidget *m_usageList = nullptr;
    QVBoxLayout *m_usageListLayout = nullptr;
    QBoxLayout *m_footer = nullptr;
    QPushButton *m_historyButton = nullptr;
    QPushButton *m_exportButton = nullptr;
};
