// The time-history page: a self-contained snapshot of every project, entry and usage record,
// written on request into the folder the web views serve under the history host.
#include "timetracking/TimeTrackingManager.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMap>

#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/AppPaths.h"
#include "core/JsonFile.h"
#include "style/Style.h"
#include "timetracking/TimeClock.h"

namespace {

const QString FileName = QStringLiteral("tessaravine-time-history.html");

QString clock(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("h:mm AP"));
}

QDate localDate(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).date();
}

QString usageTypeText(UsageType type)
{
    switch (type) {
    case UsageType::App:
        return QStringLiteral("App");
    case UsageType::Tab:
        return QStringLiteral("Tab");
    case UsageType::Game:
        return QStringLiteral("Game");
    }
    return QString();
}

QString styleSheet()
{
    using namespace Style;
    return QStringLiteral(
               "* { box-sizing: border-box; margin: 0; padding: 0; }\n"
               "body { background: %1; color: %2; font-family: -apple-system, "
               "BlinkMacSystemFont, 'Segoe UI', sans-serif; font-size: 13px; }\n"
               ".tab-bar { display: flex; background: %3; border-bottom: 1px solid %4; padding: 0 "
               "16px; position: relative; }\n"
               ".tabs { flex: 1; display: flex; flex-wrap: nowrap; overflow: hidden; min-width: 0; "
               "}\n"
               ".tab { display: inline-block; padding: 10px 18px; cursor: pointer; color: %5; "
               "border-bottom: 2px solid transparent; white-space: nowrap; }\n"
               ".tab:hover { color: %2; }\n"
               ".tab.active { color: %6; border-bottom-color: %6; }\n"
               ".overflow-btn { display: none; padding: 10px 14px; cursor: pointer; color: %6; "
               "font-weight: bold; flex-shrink: 0; }\n"
               ".overflow-btn:hover { color: #5aafff; }\n"
               ".overflow-menu { display: none; position: absolute; top: 100%; right: 16px; "
               "background: %3; border: 1px solid %4; border-radius: 6px; box-shadow: 0 4px 12px "
               "rgba(0,0,0,0.4); max-height: 300px; overflow-y: auto; min-width: 180px; z-index: "
               "100; }\n"
               ".overflow-menu.visible { display: block; }\n"
               ".overflow-item { padding: 8px 16px; cursor: pointer; color: %5; }\n"
               ".overflow-item:hover { background: %7; color: %2; }\n"
               ".section { display: none; padding: 20px; }\n"
               ".section.active { display: block; }\n"
               "table { width: 100%; border-collapse: collapse; margin-bottom: 16px; }\n"
               ".url-cell, .url-cell div { max-width: 300px; }\n"
               ".url-cell div { overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }\n"
               "th { background: %3; color: %8; text-align: left; padding: 8px 12px; "
               "font-weight: 600; }\n"
               "td { padding: 6px 12px; border-bottom: 1px solid %4; color: %2; }\n"
               "tr:hover td { background: %3; }\n"
               ".total-row td { font-weight: bold; color: %6; border-top: 2px solid %6; }\n"
               ".day-header td { background: %9; color: %5; font-weight: 600; }\n")
               .arg(Color::Background, Color::Secondary, Color::Surface, Color::Border,
                    Color::Tertiary, Color::AccentText, Color::Input, Color::Primary, Color::Button) +
           QStringLiteral(".manual { color: %1; font-style: italic; }\n"
                          ".note { color: %2; font-size: 11px; }\n"
                          "h2 { color: %3; font-size: 16px; margin-bottom: 12px; }\n"
                          ".empty { color: %2; padding: 20px; text-align: center; }\n")
               .arg(Color::Tertiary, Color::Secondary, Color::Primary);
}

const char *const Script = R"JS(
function showSection(id) {
  document.querySelectorAll('.section').forEach(function (s) { s.classList.remove('active'); });
  document.querySelectorAll('.tab').forEach(function (t) { t.classList.remove('active'); });
  document.querySelectorAll('.overflow-item').forEach(function (i) { i.style.color = ''; });
  var section = document.getElementById('section-' + id);
  if (section) section.classList.add('active');
  var tab = document.querySelector('.tab[data-section="' + id + '"]');
  if (tab) tab.classList.add('active');
  var item = document.querySelector('.overflow-item[data-section="' + id + '"]');
  if (item) item.style.color = accentColor;
  document.getElementById('overflowMenu').classList.remove('visible');
}
function toggleOverflow(event) {
  event.stopPropagation();
  document.getElementById('overflowMenu').classList.toggle('visible');
}
function checkOverflow() {
  var bar = document.getElementById('tabBar');
  var menu = document.getElementById('overflowMenu');
  var button = document.getElementById('overflowBtn');
  var tabs = Array.prototype.slice.call(bar.querySelectorAll('.project-tab'));
  tabs.forEach(function (t) { t.style.display = ''; });
  menu.innerHTML = '';
  button.style.display = 'none';
  if (bar.scrollWidth <= bar.clientWidth) return;
  button.style.display = 'block';
  for (var i = tabs.length - 1; i >= 0 && bar.scrollWidth > bar.clientWidth; --i) {
    var tab = tabs[i];
    tab.style.display = 'none';
    var item = document.createElement('div');
    item.className = 'overflow-item';
    item.setAttribute('data-section', tab.getAttribute('data-section'));
    item.innerHTML = tab.innerHTML;
    item.onclick = (function (id) { return function () { showSection(id); }; })(
        tab.getAttribute('data-section'));
    if (tab.classList.contains('active')) item.style.color = accentColor;
    menu.insertBefore(item, menu.firstChild);
  }
  if (!menu.firstChild) button.style.display = 'none';
}
document.addEventListener('click', function () {
  document.getElementById('overflowMenu').classList.remove('visible');
});
window.addEventListener('load', function () { setTimeout(checkOverflow, 50); });
window.addEventListener('resize', checkOverflow);
)JS";

} // namespace

QString TimeTrackingManager::historyDuration(qint64 seconds)
{
    const qint64 s = qMax<qint64>(0, seconds);
    if (s < 60)
        return QStringLiteral("%1s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1m").arg(s / 60);
    return QStringLiteral("%1h %2m").arg(s / 3600).arg((s % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString TimeTrackingManager::historyHtmlDir()
{
    return AppPaths::dataDir() + QStringLiteral("/timehistory");
}

QString TimeTrackingManager::writeHistoryHtml() const
{
    const QString dir = historyHtmlDir();
    if (!QDir().mkpath(dir)) {
        qWarning().noquote() << "[TimeTracking] history folder could not be made:" << dir;
        return QString();
    }
    // Atomically: a tab reloading the page never reads half of it.
    if (!JsonFile::saveBytes(dir + QLatin1Char('/') + FileName, generateHistoryHtml().toUtf8(),
                             QStringLiteral("time history")))
        return QString();
    return QStringLiteral("%1://%2/%3")
        .arg(WebEngineContext::localScheme(), QLatin1String(BrowserWidget::TimeHistoryHost),
             FileName);
}

QString TimeTrackingManager::generateHistoryHtml() const
{
    const QString tertiary = Style::Color::Tertiary;
    QHash<QString, QList<const TimeEntry *>> entriesByProject;
    for (const TimeEntry &entry : m_entries)
        entriesByProject[entry.projectId].append(&entry);

    QString html;
    html.reserve(4096 + m_entries.size() * 160 + m_appUsage.size() * 260);
    html += QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"UTF-8\">"
                           "<title>Time History</title><style>");
    html += styleSheet();
    html += QStringLiteral("</style></head><body>");

    // The tab bar.
    const bool hasUsage = !m_appUsage.isEmpty();
    html += QStringLiteral("<div class=\"tab-bar\"><div class=\"tabs\" id=\"tabBar\">"
                           "<div class=\"tab active\" data-section=\"summary\" "
                           "onclick=\"showSection('summary')\">Summary</div>");
    if (hasUsage)
        html += QStringLiteral("<div class=\"tab\" data-section=\"usage\" "
                               "onclick=\"showSection('usage')\">App Usage</div>");
    for (int i = 0; i < m_projects.size(); ++i) {
        const TimeProject &project = m_projects.at(i);
        html += QStringLiteral("<div class=\"tab project-tab\" data-section=\"proj_%1\" "
                               "onclick=\"showSection('proj_%1')\">")
                    .arg(i);
        html += project.name.toHtmlEscaped();
        if (project.archived)
            html += QStringLiteral(" <small style=\"color: %1\">(archived)</small>").arg(tertiary);
        html += QStringLiteral("</div>");
    }
    html += QStringLiteral("</div><div class=\"overflow-btn\" id=\"overflowBtn\" "
                           "onclick=\"toggleOverflow(event)\">&gt;&gt;</div>"
                           "<div class=\"overflow-menu\" id=\"overflowMenu\"></div></div>");

    // The summary.
    html += QStringLiteral("<div class=\"section active\" id=\"section-summary\"><h2>Summary</h2>"
                           "<table><tr><th>Project</th><th>Total Time</th><th>Entries</th></tr>");
    qint64 allSeconds = 0;
    qint64 allEntries = 0;
    QList<qint64> projectSeconds;
    projectSeconds.reserve(m_projects.size());
    for (const TimeProject &project : m_projects) {
        const QList<const TimeEntry *> entries = entriesByProject.value(project.id);
        qint64 seconds = 0;
        for (const TimeEntry *entry : entries)
            seconds += entry->durationSeconds;
        projectSeconds.append(seconds);
        allSeconds += seconds;
        allEntries += entries.size();
        html += QStringLiteral("<tr><td>") + project.name.toHtmlEscaped();
        if (project.archived)
            html += QStringLiteral(" <span style=\"color: %1; font-weight: normal\">(archived)"
                                   "</span>")
                        .arg(tertiary);
        html += QStringLiteral("</td><td>%1</td><td>%2</td></tr>")
                    .arg(historyDuration(seconds))
                    .arg(entries.size());
    }
    html += QStringLiteral("<tr class=\"total-row\"><td>TOTAL</td><td>%1</td><td>%2</td></tr>")
                .arg(historyDuration(allSeconds))
                .arg(allEntries);
    if (hasUsage) {
        qint64 usageSeconds = 0;
        for (const AppUsageEntry &usage : m_appUsage)
            usageSeconds += usage.durationSeconds;
        // The page is English, so its one plural is spelled out here rather than translated.
        const qsizetype records = m_appUsage.size();
        html += QStringLiteral("<tr><td colspan=\"3\" style=\"font-weight: bold; color: %1; "
                               "padding-top: 12px\">APP USAGE: %2 (%3 %4)</td></tr>")
                    .arg(Style::Color::AccentText, historyDuration(usageSeconds))
                    .arg(records)
                    .arg(records == 1 ? QStringLiteral("entry") : QStringLiteral("entries"));
    }
    html += QStringLiteral("</table></div>");

    // One section per project.
    for (int i = 0; i < m_projects.size(); ++i) {
        const TimeProject &project = m_projects.at(i);
        html += QStringLiteral("<div class=\"section\" id=\"section-proj_%1\"><h2>").arg(i);
        html += project.name.toHtmlEscaped() + QStringLiteral("</h2>");
        const QList<const TimeEntry *> entries = entriesByProject.value(project.id);
        if (entries.isEmpty()) {
            html +=
                QStringLiteral("<div class=\"empty\">No time entries for this project</div></div>");
            continue;
        }
        QMap<QDate, QList<const TimeEntry *>> days;
        for (const TimeEntry *entry : entries)
            days[localDate(entry->startTime)].append(entry);
        qsizetype columns = 0;
        for (const auto &day : std::as_const(days))
            columns = qMax(columns, day.size());
        html += QStringLiteral("<table><tr><th>Date</th>");
        for (qsizetype c = 1; c <= columns; ++c)
            html += QStringLiteral("<th>Entry %1</th>").arg(c);
        html += QStringLiteral("<th>Day Total</th></tr>");
        for (auto day = days.constEnd(); day != days.constBegin();) {
            --day;
            html += QStringLiteral("<tr><td>") + day.key().toString(QStringLiteral("ddd MMM d")) +
                    QStringLiteral("</td>");
            qint64 daySeconds = 0;
            for (const TimeEntry *entry : day.value()) {
                daySeconds += entry->durationSeconds;
                if (entry->isManual)
                    html += QStringLiteral("<td class=\"manual\">Manual: %1")
                                .arg(historyDuration(entry->durationSeconds));
                else
                    html += QStringLiteral("<td>%1 – %2 (%3)")
                                .arg(clock(entry->startTime), clock(entry->endTime),
                                     historyDuration(entry->durationSeconds));
                if (!entry->note.isEmpty())
                    html += QStringLiteral(" <span class=\"note\">[") +
                            entry->note.toHtmlEscaped() + QStringLiteral("]</span>");
                html += QStringLiteral("</td>");
            }
            for (qsizetype c = day.value().size(); c < columns; ++c)
                html += QStringLiteral("<td></td>");
            html += QStringLiteral("<td>%1</td></tr>").arg(historyDuration(daySeconds));
        }
        html += QStringLiteral("<tr class=\"total-row\"><td>PROJECT TOTAL</td>");
        for (qsizetype c = 0; c < columns; ++c)
            html += QStringLiteral("<td></td>");
        html += QStringLiteral("<td>%1</td></tr></table></div>")
                    .arg(historyDuration(projectSeconds.at(i)));
    }

    // The last week of usage.
    if (hasUsage) {
        const QDate first = localDate(TimeClock::now()).addDays(-7);
        QMap<QDate, QList<const AppUsageEntry *>> days;
        qint64 weekSeconds = 0;
        for (const AppUsageEntry &usage : m_appUsage) {
            if (usage.startTime <= 0)
                continue;
            const QDate date = localDate(usage.startTime);
            if (date < first)
                continue;
            days[date].append(&usage);
            weekSeconds += usage.durationSeconds;
        }
        html += QStringLiteral("<div class=\"section\" id=\"section-usage\"><div style=\"display: "
                               "flex; justify-content: space-between; align-items: center\">"
                               "<h2>App Usage (Last 7 Days)</h2><span style=\"font-weight: bold; "
                               "color: %1; font-size: 14px\">Total: %2</span></div>")
                    .arg(Style::Color::AccentText, historyDuration(weekSeconds));
        if (days.isEmpty())
            html += QStringLiteral("<div class=\"empty\">No usage data recorded</div>");
        for (auto day = days.constEnd(); day != days.constBegin();) {
            --day;
            html += QStringLiteral("<h3 style=\"color: %1; font-size: 13px; margin: 16px 0 6px "
                                   "0\">%2</h3>")
                        .arg(tertiary, day.key().toString(QStringLiteral("ddd MMM d, yyyy")));
            html += QStringLiteral("<table><tr><th>Type</th><th>Activity</th><th>Name</th>"
                                   "<th style=\"max-width: 300px\">URL</th><th>Start</th>"
                                   "<th>End</th><th>Duration</th></tr>");
            qint64 daySeconds = 0;
            for (const AppUsageEntry *usage : day.value()) {
                daySeconds += usage->durationSeconds;
                html += QStringLiteral("<tr><td>") + usageTypeText(usage->type) +
                        QStringLiteral("</td><td>") + activityKindToString(usage->activityKind) +
                        QStringLiteral("</td><td>") + usage->appName.toHtmlEscaped() +
                        QStringLiteral("</td><td class=\"url-cell\"><div>") +
                        usage->tabUrl.toHtmlEscaped() + QStringLiteral("</div></td><td>") +
                        clock(usage->startTime) + QStringLiteral("</td><td>") +
                        (usage->endTime == 0 ? QString() : clock(usage->endTime)) +
                        QStringLiteral("</td><td>") + historyDuration(usage->durationSeconds) +
                        QStringLiteral("</td></tr>");
            }
            html += QStringLiteral("<tr class=\"total-row\"><td></td><td></td><td>Day Total</td>"
                                   "<td></td><td></td><td></td><td>%1</td></tr></table>")
                        .arg(historyDuration(daySeconds));
        }
        html += QStringLiteral("</div>");
    }

    html += QStringLiteral("<script>var accentColor = '%1';").arg(Style::Color::AccentText);
    html += QLatin1String(Script);
    html += QStringLiteral("</script></body></html>");
    return html;
}
