#include "timetracking/TimeTrackingPanel.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include "style/ElidedLabel.h"
#include "style/Style.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanelParts.h"

using namespace PanelParts;

namespace {

const QString kBlue = QStringLiteral("#4a9eff");

// A builder's QPushButton sheet narrowed to one kind of button, so a list's buttons share the
// list's one sheet.
QString scoped(const QString &sheet, const QString &selector)
{
    QString result = sheet;
    return result.replace(QStringLiteral("QPushButton"), selector);
}

QString iconStyle()
{
    return Style::iconButtonStyle(Style::Color::Button);
}

// Every card, row and history of the projects list takes its look from this one sheet on the
// list: a style sheet per widget made each rebuild and tick re-polish the whole list.
QString projectListStyle()
{
    using namespace Style;
    return QStringLiteral(
               "QWidget#projectCard { background: %1; border-radius: 6px; border-left: 3px solid "
               "%2; }"
               "QWidget#projectCard[running=\"true\"] { border-left: 3px solid %7; }"
               "QLabel#projectName { font-weight: bold; font-size: 13px; color: %4; background: "
               "transparent; }"
               "QLabel#timeLabel { font-size: 13px; color: %5; background: transparent; }"
               "QLabel#timeLabel[running=\"true\"] { font-weight: bold; color: %3; }"
               "QLabel#scopeLabel { font-size: 11px; color: %6; background: transparent; }"
               "QLabel#emptyHint { font-size: 12px; color: %6; background: transparent; }"
               "QWidget#entryHistory { background: transparent; border: none; }"
               "QWidget#historySeparator { background: %1; }"
               "QLabel#historyHeader { font-weight: bold; font-size: 10px; color: %5; padding: "
               "4px 0 2px 0; background: transparent; }"
               "QWidget#entryRow { background: %1; border-radius: 3px; }"
               "QLabel#entryDay, QLabel#entryRange { font-size: 10px; color: %5; background: "
               "transparent; }"
               "QLabel#entryDuration { font-size: 10px; color: %6; background: transparent; }"
               "QLabel#noEntries { background: transparent; color: %6; font-size: 10px; padding: "
               "4px 0; }"
               "QLabel#earlierLink { background: transparent; color: %3; font-size: 10px; "
               "padding: 4px 0; }")
               .arg(Color::Surface, Color::Border, Color::AccentText, Color::Primary,
                    Color::Tertiary, Color::Tertiary, kBlue) +
           Style::tooltipStyle() +
           scoped(iconStyle(), QStringLiteral("QPushButton[iconButton=\"true\"]")) +
           scoped(Style::primaryButtonStyle(), QStringLiteral("QPushButton#startStopButton")) +
           scoped(Style::dangerButtonStyle(),
                  QStringLiteral("QPushButton#startStopButton[running=\"true\"]"));
}

QPushButton *makeButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *listIconButton(const QString &text, int size, const QString &toolTip, QWidget *parent)
{
    auto *button = makeButton(text, parent);
    button->setProperty("iconButton", true);
    button->setFixedSize(size, size);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

QLabel *namedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The list and the viewport show the panel behind them: a scroll area fills both with the widget
// style's window colour, which is light in either theme.
QScrollArea *makeListArea(QWidget **list, QVBoxLayout **layout, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    *list = new QWidget(scroll);
    (*list)->setAttribute(Qt::WA_StyledBackground, false);
    *layout = new QVBoxLayout(*list);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(6);
    (*layout)->setAlignment(Qt::AlignTop);
    scroll->setWidget(*list);
    (*list)->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QString scopeText(ProjectScope scope)
{
    switch (scope) {
    case ProjectScope::Global:
        return TimeTrackingPanel::tr("Global");
    case ProjectScope::Profile:
        return TimeTrackingPanel::tr("Profile");
    case ProjectScope::App:
        return TimeTrackingPanel::tr("App");
    }
    return QString();
}

} // namespace

// One project's entries as its history shows them; equal signatures show the same rows.
struct TimeTrackingPanel::EntryHistory
{
    struct Row
    {
        QString day;
        QString range;
        QString duration;
    };
    bool empty = true;
    bool hasOlder = false;
    QList<Row> rows; // newest day first; within a day, store order
    QStringList signature;
};

TimeTrackingPanel::TimeTrackingPanel(TimeTrackingManager *store, ProfileManager *profiles,
                                     QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_profiles(profiles)
    , m_usageDate(QDateTime::fromSecsSinceEpoch(TimeClock::now()).date())
{
    buildPanel();
    connect(m_store, &TimeTrackingManager::projectsChanged, this,
            &TimeTrackingPanel::onProjectsChanged);
    connect(m_store, &TimeTrackingManager::elapsedUpdated, this,
            &TimeTrackingPanel::onElapsedUpdated);
    connect(m_store, &TimeTrackingManager::focusChanged, this, &TimeTrackingPanel::onFocusChanged);
    m_collapsedView->show();
    m_expandedPanel->hide();
    m_expanded = false;
    // Projects loaded from the store may already be running.
    onProjectsChanged();
}

void TimeTrackingPanel::buildPanel()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_collapsedView = new QWidget(this);
    m_collapsedView->setObjectName(QStringLiteral("collapsedView"));
    m_collapsedView->setFixedWidth(36);
    m_collapsedView->setAttribute(Qt::WA_StyledBackground);
    m_collapsedView->installEventFilter(this);
    auto *strip = new QVBoxLayout(m_collapsedView);
    strip->setContentsMargins(0, 12, 0, 12);
    strip->setSpacing(8);
    strip->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_timerIcon = new QLabel(QStringLiteral("⏱"), m_collapsedView);
    m_timerIcon->setAlignment(Qt::AlignCenter);
    m_runningCount = new QLabel(QStringLiteral("0"), m_collapsedView);
    m_runningCount->setObjectName(QStringLiteral("runningCount"));
    m_runningCount->setAlignment(Qt::AlignCenter);
    m_runningCount->hide();
    m_focusLabel = new QLabel(m_collapsedView);
    m_focusLabel->setAlignment(Qt::AlignCenter);
    m_focusLabel->setWordWrap(true);
    m_focusLabel->hide();
    strip->addWidget(m_timerIcon);
    strip->addWidget(m_runningCount);
    strip->addWidget(m_focusLabel);
    strip->addStretch(1);
    root->addWidget(m_collapsedView);

    m_expandedPanel = new QWidget(this);
    m_expandedPanel->setObjectName(QStringLiteral("expandedPanel"));
    m_expandedPanel->setFixedWidth(280);
    m_expandedPanel->setAttribute(Qt::WA_StyledBackground);
    auto *panel = new QVBoxLayout(m_expandedPanel);
    panel->setContentsMargins(12, 12, 12, 12);
    panel->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    m_collapseButton = makeButton(QStringLiteral("<"), m_expandedPanel);
    m_collapseButton->setObjectName(QStringLiteral("collapseButton"));
    m_collapseButton->setFixedSize(28, 28);
    connect(m_collapseButton, &QPushButton::clicked, this, [this] { setExpanded(false); });
    m_title = new QLabel(tr("Time Tracking"), m_expandedPanel);
    m_manageButton = makeButton(QStringLiteral("⚙"), m_expandedPanel);
    m_manageButton->setObjectName(QStringLiteral("manageButton"));
    m_manageButton->setFixedSize(28, 28);
    m_manageButton->setToolTip(tr("Manage projects"));
    connect(m_manageButton, &QPushButton::clicked, this,
            &TimeTrackingPanel::manageProjectsRequested);
    header->addWidget(m_collapseButton);
    header->addWidget(m_title, 1);
    header->addWidget(m_manageButton);
    panel->addLayout(header);

    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    m_projectsTab = makeButton(tr("Projects"), m_expandedPanel);
    m_projectsTab->setObjectName(QStringLiteral("projectsTab"));
    m_projectsTab->setCheckable(true);
    m_projectsTab->setChecked(true);
    m_usageTab = makeButton(tr("Usage"), m_expandedPanel);
    m_usageTab->setObjectName(QStringLiteral("usageTab"));
    m_usageTab->setCheckable(true);
    connect(m_projectsTab, &QPushButton::clicked, this, [this] {
        setViewMode(ProjectsView);
        styleTabButtons();
    });
    connect(m_usageTab, &QPushButton::clicked, this, [this] {
        setViewMode(UsageView);
        styleTabButtons();
    });
    tabs->addWidget(m_projectsTab, 1);
    tabs->addSpacing(4);
    tabs->addWidget(m_usageTab, 1);
    panel->addLayout(tabs);

    m_newProjectButton = makeButton(tr("+ New Project"), m_expandedPanel);
    m_newProjectButton->setObjectName(QStringLiteral("newProjectButton"));
    connect(m_newProjectButton, &QPushButton::clicked, this,
            &TimeTrackingPanel::newProjectRequested);
    panel->addWidget(m_newProjectButton);

    m_projectsScroll = makeListArea(&m_projectList, &m_projectListLayout, m_expandedPanel);
    m_projectsScroll->setObjectName(QStringLiteral("projectsScroll"));
    panel->addWidget(m_projectsScroll, 1);

    m_dateNav = new QWidget(m_expandedPanel);
    m_dateNav->setObjectName(QStringLiteral("usageDateNav"));
    auto *nav = new QHBoxLayout(m_dateNav);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(4);
    m_prevDayButton = makeButton(QStringLiteral("◀"), m_dateNav);
    m_prevDayButton->setObjectName(QStringLiteral("prevDayButton"));
    m_prevDayButton->setFixedSize(28, 28);
    m_dateLabel = new QLabel(tr("Today"), m_dateNav);
    m_dateLabel->setObjectName(QStringLiteral("usageDateLabel"));
    m_dateLabel->setAlignment(Qt::AlignCenter);
    m_nextDayButton = makeButton(QStringLiteral("▶"), m_dateNav);
    m_nextDayButton->setObjectName(QStringLiteral("nextDayButton"));
    m_nextDayButton->setFixedSize(28, 28);
    m_nextDayButton->setEnabled(false);
    connect(m_prevDayButton, &QPushButton::clicked, this, [this] { moveUsageDate(-1); });
    connect(m_nextDayButton, &QPushButton::clicked, this, [this] { moveUsageDate(1); });
    nav->addWidget(m_prevDayButton);
    nav->addWidget(m_dateLabel, 1);
    nav->addWidget(m_nextDayButton);
    m_dateNav->hide();
    panel->addWidget(m_dateNav);

    m_usageTotal = new QLabel(m_expandedPanel);
    m_usageTotal->setObjectName(QStringLiteral("usageTotal"));
    m_usageTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_usageTotal->hide();
    panel->addWidget(m_usageTotal);

    m_usageScroll = makeListArea(&m_usageList, &m_usageListLayout, m_expandedPanel);
    m_usageScroll->setObjectName(QStringLiteral("usageScroll"));
    m_usageScroll->hide();
    panel->addWidget(m_usageScroll, 1);

    auto *footer = new QBoxLayout(QBoxLayout::LeftToRight);
    m_footer = footer;
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(8);
    m_historyButton = makeButton(tr("View History"), m_expandedPanel);
    m_historyButton->setObjectName(QStringLiteral("viewHistoryButton"));
    m_exportButton = makeButton(tr("Export Data"), m_expandedPanel);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    connect(m_historyButton, &QPushButton::clicked, this, &TimeTrackingPanel::viewHistoryRequested);
    connect(m_exportButton, &QPushButton::clicked, this, &TimeTrackingPanel::exportRequested);
    footer->addWidget(m_historyButton);
    footer->addWidget(m_exportButton);
    panel->addLayout(footer);

    root->addWidget(m_expandedPanel);

    styleShell();
    styleTabButtons();
    updateRunningIcon();
    rebuildProjectList();
}

void TimeTrackingPanel::styleShell()
{
    using namespace Style;
    m_collapsedView->setStyleSheet(
        QStringLiteral("QWidget#collapsedView { background: %1; border-left: 1px solid %2; }")
            .arg(QStringLiteral("transparent"), Color::Border));
    m_expandedPanel->setStyleSheet(
        QStringLiteral("QWidget#expandedPanel { background: %1; border-left: 1px solid %2; }")
            .arg(QStringLiteral("transparent"), Color::Border));
    m_runningCount->setStyleSheet(
        QStringLiteral("font-size: 12px; color: %1; background: transparent;")
            .arg(Color::AccentText));
    // The dark theme's green stays under 3:1 on the light background.
    m_focusLabel->setStyleSheet(
        QStringLiteral("font-size: 11px; color: %1; background: transparent;")
            .arg(QLatin1String(s_darkMode ? "#27ae60" : "#18703d")));
    const QString icon = iconStyle();
    for (QPushButton *button : {m_collapseButton, m_manageButton, m_prevDayButton, m_nextDayButton})
        button->setStyleSheet(icon);
    m_title->setStyleSheet(
        QStringLiteral("font-weight: bold; font-size: 14px; color: %1; background: transparent;")
            .arg(Color::Primary));
    m_newProjectButton->setStyleSheet(dashedButtonStyle());
    const QString scroll =
        QStringLiteral("QScrollArea { background: transparent; border: none; } %1")
            .arg(scrollBarStyle());
    m_projectsScroll->setStyleSheet(scroll);
    m_usageScroll->setStyleSheet(scroll);
    m_projectList->setStyleSheet(projectListStyle());
    m_usageTotal->setStyleSheet(
        QStringLiteral("font-weight: bold; font-size: 14px; color: %1; background: transparent;")
            .arg(Color::Primary));
    m_dateLabel->setStyleSheet(
        QStringLiteral("font-weight: bold; font-size: 12px; color: %1; background: transparent;")
            .arg(Color::Primary));
    m_historyButton->setStyleSheet(Style::primaryButtonStyle());
    m_exportButton->setStyleSheet(Style::primaryButtonStyle());
    fitFooter();
    styleUsageList();
}

void TimeTrackingPanel::fitFooter()
{
    // Side by side while both texts fit the panel's width, else one above the other: in some
    // languages the two are longer than the fixed panel is wide.
    const QMargins margins = m_expandedPanel->layout()->contentsMargins();
    const int room = m_expandedPanel->width() - margins.left() - margins.right();
    const int wanted = m_historyButton->sizeHint().width() + m_exportButton->sizeHint().width() +
                       m_footer->spacing();
    m_footer->setDirection(wanted > room ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void TimeTrackingPanel::styleTabButtons()
{
    using namespace Style;
    const QString current = primaryButtonStyle();
    const QString other = buttonStyle(Color::Input, Color::Tertiary, Color::Button, Color::Input,
                                      Color::Disabled, Color::Border);
    m_projectsTab->setStyleSheet(m_viewMode == ProjectsView ? current : other);
    m_usageTab->setStyleSheet(m_viewMode == UsageView ? current : other);
}

void TimeTrackingPanel::updateRunningIcon()
{
    const QString color =
        m_store->runningCount() < 1 ? Style::Color::Tertiary : Style::Color::AccentText;
    m_timerIcon->setStyleSheet(
        QStringLiteral("font-size: 18px; color: %1; background: transparent;").arg(color));
}

void TimeTrackingPanel::applyTheme()
{
    styleShell();
    styleTabButtons();
    updateRunningIcon();
    if (m_expanded)
        rebuildCurrentView();
}

void TimeTrackingPanel::setExpanded(bool expanded)
{
    const bool changed = expanded != m_expanded;
    m_expanded = expanded;
    m_collapsedView->setVisible(!expanded);
    m_expandedPanel->setVisible(expanded);
    if (expanded)
        rebuildCurrentView();
    if (changed)
        emit expandedChanged(expanded);
}

void TimeTrackingPanel::rebuildCurrentView()
{
    if (m_viewMode == ProjectsView)
        rebuildProjectList();
    else
        rebuildUsageView();
}

void TimeTrackingPanel::setViewMode(ViewMode mode)
{
    m_viewMode = mode;
    const bool projects = mode == ProjectsView;
    m_newProjectButton->setVisible(projects);
    m_projectsScroll->setVisible(projects);
    m_exportButton->setVisible(projects);
    m_historyButton->setVisible(projects);
    m_dateNav->setVisible(!projects);
    m_usageTotal->setVisible(!projects);
    m_usageScroll->setVisible(!projects);
    m_projectsTab->setChecked(projects);
    m_usageTab->setChecked(!projects);
    if (projects) {
        rebuildProjectList();
        return;
    }
    m_usageDate = QDateTime::fromSecsSinceEpoch(TimeClock::now()).date();
    m_dateLabel->setText(tr("Today"));
    m_nextDayButton->setEnabled(false);
    rebuildUsageView();
}

void TimeTrackingPanel::moveUsageDate(int days)
{
    m_usageDate = m_usageDate.addDays(days);
    updateDateNavigation();
    rebuildUsageView();
}

void TimeTrackingPanel::updateDateNavigation()
{
    const QDate today = QDateTime::fromSecsSinceEpoch(TimeClock::now()).date();
    m_nextDayButton->setEnabled(m_usageDate < today);
    m_dateLabel->setText(m_usageDate == today ? tr("Today")
                                              : m_usageDate.toString(QStringLiteral("ddd MMM d")));
}

QString TimeTrackingPanel::formatDuration(qint64 seconds) const
{
    // A clock set back can make a live total negative; show it as nothing yet.
    const qint64 s = qMax<qint64>(0, seconds);
    if (s < 60)
        //: seconds only, in the panel's narrow timer column; %1 is the number of seconds
        return tr("%1s").arg(s % 60);
    if (s < 3600)
        //: minutes and seconds, one letter each
        return tr("%1m %2s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    //: hours, minutes and seconds, one letter each
    return tr("%1h %2m %3s")
        .arg(s / 3600)
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString TimeTrackingPanel::formatElapsed(qint64 startedAt, qint64 baseSeconds) const
{
    const qint64 total = qMax<qint64>(0, baseSeconds + TimeClock::now() - startedAt);
    const qint64 hours = total / 3600;
    const QLatin1Char zero('0');
    if (hours >= 1)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg((total % 3600) / 60, 2, 10, zero)
            .arg(total % 60, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(total / 60, 2, 10, zero).arg(total % 60, 2, 10, zero);
}

void TimeTrackingPanel::onProjectsChanged()
{
    const int running = m_store->runningCount();
    if (running < 1) {
        m_runningCount->hide();
    } else {
        m_runningCount->setText(QString::number(running));
        m_runningCount->show();
    }
    updateRunningIcon();
    if (m_expanded)
        rebuildCurrentView();
}

void TimeTrackingPanel::updateFocusLabel()
{
    const TimeTrackingManager::Focus focus = m_store->currentFocus();
    if (focus.startedAt < 1) {
        m_focusLabel->hide();
        return;
    }
    m_focusLabel->setText(
        formatDuration(m_store->currentFocusTodaySeconds() + TimeClock::now() - focus.startedAt));
    m_focusLabel->show();
}

void TimeTrackingPanel::onFocusChanged()
{
    updateFocusLabel();
    if (m_expanded && m_viewMode == UsageView)
        rebuildUsageView();
}

void TimeTrackingPanel::onElapsedUpdated()
{
    updateFocusLabel();
    if (!m_expanded)
        return;
    if (m_viewMode == UsageView) {
        updateUsageElapsed();
        return;
    }
    for (int i = 0; i < m_projectListLayout->count(); ++i) {
        QWidget *card = m_projectListLayout->itemAt(i)->widget();
        const QString id = card ? card->property("projectId").toString() : QString();
        if (id.isEmpty())
            continue;
        const TimeProject project = m_store->getProject(id);
        if (!project.isRunning)
            continue;
        if (auto *label = card->findChild<QLabel *>(QStringLiteral("timeLabel")))
            label->setText(formatElapsed(project.startedAt, project.totalSeconds));
    }
}

bool TimeTrackingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_collapsedView) {
            setExpanded(true);
            return true;
        }
        if (watched->property("clickAction").toString() == QLatin1String("viewHistory")) {
            emit viewHistoryRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QHash<QString, QWidget *> TimeTrackingPanel::keyedWidgets(QVBoxLayout *layout)
{
    QHash<QString, QWidget *> widgets;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        const QString key = widget ? widget->property("listKey").toString() : QString();
        if (!key.isEmpty())
            widgets.insert(key, widget);
    }
    return widgets;
}

void TimeTrackingPanel::setListWidgets(QVBoxLayout *layout, const QList<QWidget *> &order)
{
    bool same = layout->count() == order.size();
    for (int i = 0; same && i < order.size(); ++i)
        same = layout->itemAt(i)->widget() == order.at(i);
    if (same)
        return;
    const QSet<QWidget *> kept(order.cbegin(), order.cend());
    while (QLayoutItem *item = layout->takeAt(0)) {
        QWidget *widget = item->widget();
        delete item;
        if (widget && !kept.contains(widget))
            retireWidget(widget);
    }
    for (QWidget *widget : order)
        layout->addWidget(widget);
}

void TimeTrackingPanel::rebuildProjectList()
{
    rebuildProjectList(FirstCards);
}

void TimeTrackingPanel::rebuildProjectList(int newCards)
{
    // Every expand rebuilds the list first.
    if (!m_expanded)
        return;
    QHash<QString, QWidget *> old = keyedWidgets(m_projectListLayout);
    const QList<TimeProject> projects = m_store->getActiveProjects();
    QList<QWidget *> order;
    if (projects.isEmpty()) {
        QWidget *hint = old.take(QStringLiteral("emptyHint"));
        if (!hint) {
            auto *label =
                namedLabel(tr("No projects yet.\nClick '+ New Project' to start tracking."),
                           "emptyHint", m_projectList);
            label->setProperty("listKey", QStringLiteral("emptyHint"));
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumHeight(80);
            label->setContentsMargins(20, 16, 20, 16);
            hint = label;
        }
        order.append(hint);
    }
    // Each card costs about a millisecond to make, style and lay out: fifty at once held the
    // first expand's frame for most of a tenth of a second. Cards past this pass's share are
    // left out for now (the kept ones stay in order) and made by the next pass; a rebuild
    // while that pass is due (a click, a change in the store) only updates the cards there are.
    int toMake = m_moreCardsPending ? 0 : newCards;
    bool more = false;
    for (const TimeProject &project : projects) {
        // Project ids never start with a blank, so no card key meets the hint's.
        QWidget *card = old.take(QLatin1Char(' ') + project.id);
        if (card) {
            updateProjectCard(card, project);
        } else if (toMake > 0) {
            card = buildProjectCard(project);
            --toMake;
        } else {
            more = true;
            continue;
        }
        order.append(card);
    }
    setListWidgets(m_projectListLayout, order);
    if (more && !m_moreCardsPending) {
        m_moreCardsPending = true;
        // A timer, not a queued call: queued calls all run before the pending paint.
        QTimer::singleShot(MoreCardsDelayMs, this, [this] {
            m_moreCardsPending = false;
            if (m_viewMode != ProjectsView)
                return;
            // Every pass lays the whole list out again: a long list comes in a few passes.
            rebuildProjectList(qMax(MoreCards, int(m_store->getActiveProjects().size()) / 4));
        });
    }
}

QWidget *TimeTrackingPanel::buildProjectCard(const TimeProject &project)
{
    const QString id = project.id;

    auto *card = new QWidget(m_projectList);
    card->setObjectName(QStringLiteral("projectCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("projectId", id);
    card->setProperty("listKey", QString(QLatin1Char(' ') + id));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    // A long name gives way to the time and the buttons.
    auto *name = new ElidedLabel(QString(), card);
    name->setObjectName(QStringLiteral("projectName"));
    auto *time = namedLabel(QString(), "timeLabel", card);
    auto *toggle = listIconButton(QString(), 22, QString(), card);
    toggle->setObjectName(QStringLiteral("historyToggle"));
    connect(toggle, &QPushButton::clicked, this, [this, id] {
        if (!m_expandedHistories.remove(id))
            m_expandedHistories.insert(id);
        rebuildProjectList();
    });
    top->addWidget(name, 1);
    top->addWidget(time);
    top->addWidget(toggle);
    layout->addLayout(top);

    layout->addWidget(namedLabel(QString(), "scopeLabel", card));

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 2, 0, 0);
    actions->setSpacing(8);
    auto *startStop = makeButton(QString(), card);
    startStop->setObjectName(QStringLiteral("startStopButton"));
    startStop->setFixedHeight(28);
    startStop->setMinimumWidth(60);
    // What the card showed when it was last built, not what the store says at the click.
    connect(startStop, &QPushButton::clicked, this, [this, id, startStop] {
        if (startStop->property("running").toBool())
            m_store->stopProject(id);
        else
            m_store->startProject(id);
    });
    auto *addTime = listIconButton(QStringLiteral("+"), 28, tr("Add manual time"), card);
    addTime->setObjectName(QStringLiteral("addTimeButton"));
    connect(addTime, &QPushButton::clicked, this, [this, id] { emit addTimeRequested(id); });
    auto *edit = listIconButton(QStringLiteral("⚙"), 28, tr("Edit project"), card);
    edit->setObjectName(QStringLiteral("editButton"));
    connect(edit, &QPushButton::clicked, this, [this, id] { emit editProjectRequested(id); });
    auto *archive = listIconButton(QStringLiteral("✕"), 28, tr("Hide from panel"), card);
    archive->setObjectName(QStringLiteral("archiveButton"));
    connect(archive, &QPushButton::clicked, this, [this, id] { emit archiveProjectRequested(id); });
    actions->addWidget(startStop);
    actions->addWidget(addTime);
    actions->addStretch(1);
    actions->addWidget(edit);
    actions->addWidget(archive);
    layout->addLayout(actions);

    updateProjectCard(card, project);
    return card;
}

void TimeTrackingPanel::updateProjectCard(QWidget *card, const TimeProject &project)
{
    const bool running = project.isRunning;
    setStyleProperty(card, "running", running);
    part<ElidedLabel>(card, "projectName")->setFullText(project.name);
    auto *time = part<QLabel>(card, "timeLabel");
    setLabelText(time, running ? formatElapsed(project.startedAt, project.totalSeconds)
                               : formatDuration(project.totalSeconds));
    setStyleProperty(time, "running", running);
    const bool historyOpen = m_expandedHistories.contains(project.id);
    auto *toggle = part<QPushButton>(card, "historyToggle");
    setButtonText(toggle, historyOpen ? QStringLiteral("▲") : QStringLiteral("▼"));
    const QString toggleTip = historyOpen ? tr("Hide history") : tr("Show history");
    if (toggle->toolTip() != toggleTip)
        toggle->setToolTip(toggleTip);
    setLabelText(part<QLabel>(card, "scopeLabel"), scopeText(project.scope));
    auto *startStop = part<QPushButton>(card, "startStopButton");
    setButtonText(startStop, running ? tr("Stop") : tr("Start"));
    setStyleProperty(startStop, "running", running);

    // The history is the card's last child while open; it is made again only when what it shows
    // changed.
    auto *layout = static_cast<QVBoxLayout *>(card->layout());
    QLayoutItem *last = layout->itemAt(layout->count() - 1);
    QWidget *shown = last && last->widget() && last->widget()->property("historyRows").isValid()
                         ? last->widget()
                         : nullptr;
    if (!historyOpen) {
        if (shown) {
            layout->removeWidget(shown);
            retireWidget(shown);
        }
        return;
    }
    const EntryHistory history = entryHistory(project.id);
    if (shown && shown->property("historyRows").toStringList() == history.signature)
        return;
    // The list of this week's entries is kept and updated; the notice of no entries at all is
    // another widget.
    if (shown && !history.empty && shown->objectName() == QLatin1String("entryHistory")) {
        updateEntryHistory(shown, history);
    } else {
        if (shown) {
            layout->removeWidget(shown);
            retireWidget(shown);
        }
        shown = buildEntryHistory(history, card);
        layout->addWidget(shown);
    }
    shown->setProperty("historyRows", history.signature);
}

TimeTrackingPanel::EntryHistory TimeTrackingPanel::entryHistory(const QString &projectId) const
{
    EntryHistory history;
    const QList<TimeEntry> entries = m_store->getEntriesForProject(projectId);
    history.empty = entries.isEmpty();
    const QDate today = QDateTime::fromSecsSinceEpoch(TimeClock::now()).date();
    const qint64 weekStart =
        today.addDays(-(today.dayOfWeek() - 1)).startOfDay().toSecsSinceEpoch();
    QMap<QDate, QList<TimeEntry>> days;
    for (const TimeEntry &entry : entries) {
        if (entry.startTime < weekStart) {
            history.hasOlder = true;
            continue;
        }
        days[QDateTime::fromSecsSinceEpoch(entry.startTime).date()].append(entry);
    }
    for (auto day = days.constEnd(); day != days.constBegin();) {
        --day;
        for (const TimeEntry &entry : day.value()) {
            const QDateTime start = QDateTime::fromSecsSinceEpoch(entry.startTime);
            const QString end = entry.endTime < 1 ? tr("now")
                                                  : QDateTime::fromSecsSinceEpoch(entry.endTime)
                                                        .toString(QStringLiteral("h:mm AP"));
            const qint64 seconds = entry.durationSeconds != 0
                                       ? entry.durationSeconds
                                       : qMax<qint64>(0, entry.endTime - entry.startTime);
            history.rows.append(
                {start.toString(QStringLiteral("ddd")),
                 QStringLiteral("%1 – %2").arg(start.toString(QStringLiteral("h:mm AP")), end),
                 formatDuration(seconds)});
        }
    }
    history.signature << (history.empty ? QStringLiteral("empty") : QStringLiteral("entries"))
                      << (history.hasOlder ? QStringLiteral("older") : QString());
    for (const EntryHistory::Row &row : std::as_const(history.rows))
        history.signature << row.day << row.range << row.duration;
    return history;
}

QWidget *TimeTrackingPanel::buildEntryHistory(const QString &projectId)
{
    return buildEntryHistory(entryHistory(projectId), nullptr);
}

QWidget *TimeTrackingPanel::buildEntryHistory(const EntryHistory &entries, QWidget *parent)
{
    if (entries.empty)
        return namedLabel(tr("No time entries yet"), "noEntries", parent);

    auto *history = new QWidget(parent);
    history->setObjectName(QStringLiteral("entryHistory"));
    auto *layout = new QVBoxLayout(history);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    auto *separator = new QWidget(history);
    separator->setObjectName(QStringLiteral("historySeparator"));
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setFixedHeight(1);
    layout->addWidget(separator);
    updateEntryHistory(history, entries);
    return history;
}

void TimeTrackingPanel::updateEntryHistory(QWidget *history, const EntryHistory &entries)
{
    auto *layout = static_cast<QVBoxLayout *>(history->layout());
    QWidget *separator = nullptr;
    QWidget *header = nullptr;
    QWidget *link = nullptr;
    QList<QWidget *> rows;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        const QString name = widget ? widget->objectName() : QString();
        if (name == QLatin1String("historySeparator"))
            separator = widget;
        else if (name == QLatin1String("historyHeader"))
            header = widget;
        else if (name == QLatin1String("earlierLink"))
            link = widget;
        else if (name == QLatin1String("entryRow"))
            rows.append(widget);
    }

    QList<QWidget *> order{separator};
    if (!entries.rows.isEmpty()) {
        if (!header)
            header = namedLabel(tr("This Week"), "historyHeader", history);
        order.append(header);
    }
    for (int i = 0; i < entries.rows.size(); ++i) {
        const EntryHistory::Row &entry = entries.rows.at(i);
        QWidget *row = i < rows.size() ? rows.at(i) : nullptr;
        if (!row) {
            row = new QWidget(history);
            row->setObjectName(QStringLiteral("entryRow"));
            row->setAttribute(Qt::WA_StyledBackground);
            row->setFixedHeight(22);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(6, 0, 6, 0);
            rowLayout->setSpacing(4);
            auto *dayLabel = namedLabel(QString(), "entryDay", row);
            dayLabel->setFixedWidth(28);
            auto *duration = namedLabel(QString(), "entryDuration", row);
            duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rowLayout->addWidget(dayLabel);
            rowLayout->addWidget(namedLabel(QString(), "entryRange", row), 1);
            rowLayout->addWidget(duration);
        }
        setLabelText(part<QLabel>(row, "entryDay"), entry.day);
        setLabelText(part<QLabel>(row, "entryRange"), entry.range);
        setLabelText(part<QLabel>(row, "entryDuration"), entry.duration);
        order.append(row);
    }
    if (entries.hasOlder) {
        if (!link) {
            link = namedLabel(QStringLiteral("📅 ") + tr("Earlier (view history)"), "earlierLink",
                              history);
            link->setCursor(Qt::PointingHandCursor);
            link->setProperty("clickAction", QStringLiteral("viewHistory"));
            link->installEventFilter(this);
        }
        order.append(link);
    }
    setListWidgets(layout, order);
}
