// The time-history page as generated: its tabs, tables and escaping, and the written file.
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "TestKit.h"
#include "core/JsonFile.h"
#include "style/Style.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"

namespace {

qint64 at(const QDate &date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute)).toSecsSinceEpoch();
}

const QDate Today(2026, 1, 15);

void writeStore(const QJsonArray &projects, const QJsonArray &entries, const QJsonArray &usage)
{
    const QJsonObject root{{"projects", projects}, {"entries", entries}, {"appUsage", usage}};
    QVERIFY(JsonFile::saveBytes(TimeTrackingManager::dataFilePath(), QJsonDocument(root).toJson(),
                                "time store"));
}

QJsonObject entry(const QString &project, qint64 start, int duration, bool manual = false,
                  const QString &note = QString())
{
    TimeEntry e;
    e.id = TimeIds::generateId();
    e.projectId = project;
    e.startTime = start;
    e.endTime = start + duration;
    e.durationSeconds = duration;
    e.isManual = manual;
    e.note = note;
    return e.toJson();
}

QJsonObject usage(qint64 start, int duration, const QString &name)
{
    AppUsageEntry u;
    u.id = TimeIds::generateId();
    u.appId = name;
    u.appName = name;
    u.startTime = start;
    u.endTime = start + duration;
    u.durationSeconds = duration;
    u.type = UsageType::Tab;
    u.tabUrl = "https://example.com/a";
    return u.toJson();
}

QJsonObject project(const QString &id, const QString &name, bool archived = false)
{
    TimeProject p;
    p.id = id;
    p.name = name;
    p.archived = archived;
    return p.toJson();
}

} // namespace

class TestTimeHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_clock.setWall(at(Today, 12));
        TimeClock::setCurrent(&m_clock);
    }
    void cleanup() { TimeClock::setCurrent(nullptr); }

    void historyDuration_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0s";
        QTest::newRow("59") << qint64(59) << "59s";
        QTest::newRow("60") << qint64(60) << "1m";
        QTest::newRow("119") << qint64(119) << "1m";
        QTest::newRow("3599") << qint64(3599) << "59m";
        QTest::newRow("3600") << qint64(3600) << "1h 00m";
        QTest::newRow("3725") << qint64(3725) << "1h 02m";
        QTest::newRow("negative") << qint64(-5) << "0s";
    }

    void historyDuration()
    {
        QFETCH(qint64, seconds);
        QTEST(TimeTrackingManager::historyDuration(seconds), "text");
    }

    void emptyStore()
    {
        TestKit::TempHome home;
        TimeTrackingManager store(nullptr);
        const QString html = store.generateHistoryHtml();
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.contains("<title>Time History</title>"));
        QCOMPARE(html.count("onclick=\"showSection("), 1);
        QVERIFY(!html.contains("App Usage"));
        QVERIFY(!html.contains("section-usage"));
        QVERIFY(html.contains("<tr class=\"total-row\"><td>TOTAL</td><td>0s</td><td>0</td></tr>"));
        QVERIFY(html.endsWith("</script></body></html>"));
    }

    void projectsEntriesAndUsage()
    {
        TestKit::TempHome home;
        const QDate monday = Today.addDays(-3);
        writeStore({project("a", "R&D <core>"), project("b", "Old", true), project("c", "Empty")},
                   {entry("a", at(monday, 9), 600), entry("a", at(monday, 10), 60),
                    entry("a", at(monday, 11), 3600, false, "<i>review</i>"),
                    entry("a", at(Today, 9), 1800, true, "call")},
                   // The store keeps 7 x 24 hours of usage: the earliest day shown is reached
                   // only by its afternoon.
                   {usage(at(Today.addDays(-7), 13), 100, "Seven")});
        TimeTrackingManager store(nullptr);
        const QString html = store.generateHistoryHtml();
        // Names and notes are text.
        QVERIFY(html.contains("R&amp;D &lt;core&gt;"));
        QVERIFY(!html.contains("<core>"));
        QVERIFY(html.contains("[&lt;i&gt;review&lt;/i&gt;]"));
        QVERIFY(html.contains(QString("Old <small style=\"color: %1\">(archived)</small>")
                                  .arg(Style::Color::Tertiary)));
        QVERIFY(html.contains("<div class=\"empty\">No time entries for this project</div>"));
        // Three entry columns; the one-entry day ends with two empty cells before its total.
        QVERIFY(html.contains("<th>Entry 3</th><th>Day Total</th>"));
        QVERIFY(html.contains("<td class=\"manual\">Manual: 30m <span class=\"note\">[call]</span>"
                              "</td><td></td><td></td><td>30m</td></tr>"));
        QVERIFY(html.contains("<td>9:00 AM – 9:10 AM (10m)</td>"));
        // Newest day first.
        QVERIFY(html.indexOf(Today.toString("ddd MMM d") + "</td>") <
                html.indexOf(monday.toString("ddd MMM d") + "</td>"));
        QVERIFY(html.contains("<td>PROJECT TOTAL</td><td></td><td></td><td></td><td>1h 41m</td>"));
        QVERIFY(html.contains("<td>Seven</td>"));
        QVERIFY(html.contains("<td>Tab</td><td>focused_input</td>"));
        QVERIFY(html.contains("APP USAGE: 1m (1 entry)"));
        QVERIFY(html.contains("Total: 1m"));
        QVERIFY(html.contains("data-section=\"proj_2\""));
    }

    void usageRecordCountIsPlural_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "(1 entry)";
        QTest::newRow("two") << 2 << "(2 entries)";
        QTest::newRow("eleven") << 11 << "(11 entries)";
    }

    void usageRecordCountIsPlural()
    {
        QFETCH(int, records);
        QFETCH(QString, text);
        TestKit::TempHome home;
        QJsonArray usages;
        for (int i = 0; i < records; ++i)
            usages.append(usage(at(Today, 9, i), 60, "App"));
        writeStore({}, {}, usages);
        TimeTrackingManager store(nullptr);
        const QString html = store.generateHistoryHtml();
        QVERIFY2(html.contains("APP USAGE: ") && html.contains(text), qPrintable(text));
        QVERIFY(!html.contains("(1 entries)"));
    }

    void writesTheFileAndItsAddress()
    {
        TestKit::TempHome home;
        TimeTrackingManager store(nullptr);
        const QString url = store.writeHistoryHtml();
        QCOMPARE(url, QString("tsrv://timehistory/tessaravine-time-history.html"));
        QFile file(TimeTrackingManager::historyHtmlDir() + "/tessaravine-time-history.html");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), store.generateHistoryHtml());
    }

private:
    ManualClock m_clock;
};

QTEST_MAIN(TestTimeHistory)
#include "tst_timehistory.moc"
