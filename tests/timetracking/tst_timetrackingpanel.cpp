// The panel's two forms, the projects view with its entry history and the usage view, on a real
// store whose clock the test moves.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyle>
#include <QLayout>
#include <QPointer>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "ScreenPixels.h"
#include "TestKit.h"
#include "core/JsonFile.h"
#include "core/ProfileManager.h"
#include "style/ElidedLabel.h"
#include "style/Style.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeProjectDialogs.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"

namespace {

// Monday 5 January 2026, 00:00 local time.
qint64 mondayMidnight()
{
    return QDateTime(QDate(2026, 1, 5), QTime(0, 0)).toSecsSinceEpoch();
}

TimeEntry entry(const QString &projectId, qint64 start, qint64 end, qint32 duration)
{
    TimeEntry e;
    e.id = TimeIds::generateId();
    e.projectId = projectId;
    e.startTime = start;
    e.endTime = end;
    e.durationSeconds = duration;
    return e;
}

AppUsageEntry usage(const QString &profileId, const QString &appId, const QString &name,
                    UsageType type, qint64 start, qint32 duration)
{
    AppUsageEntry u;
    u.id = TimeIds::generateId();
    u.profileId = profileId;
    u.appId = appId;
    u.appName = name;
    u.type = type;
    u.startTime = start;
    u.endTime = start + duration;
    u.durationSeconds = duration;
    return u;
}

void writeStore(const QList<TimeProject> &projects, const QList<TimeEntry> &entries,
                const QList<AppUsageEntry> &records)
{
    QJsonArray p, e, u;
    for (const TimeProject &project : projects)
        p.append(project.toJson());
    for (const TimeEntry &en : entries)
        e.append(en.toJson());
    for (const AppUsageEntry &r : records)
        u.append(r.toJson());
    const QJsonObject root{{"projects", p}, {"entries", e}, {"appUsage", u}};
    QVERIFY(JsonFile::saveBytes(TimeTrackingManager::dataFilePath(), QJsonDocument(root).toJson(),
                                "time store"));
}

TimeProject project(const QString &id, const QString &name, qint64 total = 0)
{
    TimeProject p;
    p.id = id;
    p.name = name;
    p.totalSeconds = total;
    p.checkInMinutes = 0;
    return p;
}

QStringList texts(QWidget *root, const QString &name)
{
    QStringList list;
    for (QLabel *label : root->findChildren<QLabel *>(name))
        list << label->text();
    return list;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestTimeTrackingPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_clock.setWall(mondayMidnight() + 10 * 3600); // Monday 10:00
        TimeClock::setCurrent(&m_clock);
        m_home = std::make_unique<TestKit::TempHome>();
    }
    void cleanup()
    {
        m_panel.reset();
        m_store.reset();
        m_profiles.reset();
        m_home.reset();
        TimeClock::setCurrent(nullptr);
    }

    void durationTexts_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        const QList<std::tuple<const char *, qint64, const char *>> rows = {
            {"panel", 0, "0s"},
            {"panel", 59, "59s"},
            {"panel", 60, "1m 00s"},
            {"panel", 125, "2m 05s"},
            {"panel", 3599, "59m 59s"},
            {"panel", 3600, "1h 00m 00s"},
            {"panel", 86400, "24h 00m 00s"},
            {"panel", 90061, "25h 01m 01s"},
            {"panel", -30, "0s"},
            {"elapsed", 7, "00:07"},
            {"elapsed", 59, "00:59"},
            {"elapsed", 3599, "59:59"},
            {"elapsed", 3600, "1:00:00"},
            {"elapsed", 3725, "1:02:05"},
            {"elapsed", -5, "00:00"},
            {"dialog", 59, "59s"},
            {"dialog", 60, "1m"},
            {"dialog", 3599, "59m"},
            {"dialog", 3600, "1h 00m"},
            {"dialog", 3725, "1h 02m"},
            {"dialog", 90000, "25h 00m"},
        };
        for (const auto &[format, seconds, text] : rows)
            QTest::addRow("%s %lld", format, seconds)
                << QString::fromLatin1(format) << seconds << QString::fromUtf8(text);
    }

    void durationTexts()
    {
        QFETCH(QString, format);
        QFETCH(qint64, seconds);
        makePanel();
        QString text;
        if (format == "panel")
            text = m_panel->formatDuration(seconds);
        else if (format == "elapsed")
            text = m_panel->formatElapsed(TimeClock::now() - seconds, 0);
        else
            text = ManageProjectsDialog::formatDuration(seconds);
        QTEST(text, "text");
    }

    void emptyListShowsHint()
    {
        writeStore({project("a", "A")}, {}, {});
        makePanel();
        m_panel->setExpanded(true);
        QCOMPARE(texts(m_panel.get(), "projectCard").size(), 0);
        QVERIFY(m_panel->findChildren<QWidget *>("projectCard").size() == 1);
        m_store->archiveProject("a", true);
        flushDeletes();
        QVERIFY(m_panel->findChildren<QWidget *>("projectCard").isEmpty());
        QCOMPARE(texts(m_panel.get(), "emptyHint"),
                 QStringList("No projects yet.\nClick '+ New Project' to start tracking."));
    }

    void longListComesAScreenfulAtATime()
    {
        QList<TimeProject> projects;
        for (int i = 0; i < 30; ++i)
            projects.append(project(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("Project %1").arg(i)));
        writeStore(projects, {}, {});
        makePanel();
        m_panel->resize(300, 600);
        m_panel->show();
        // Collapsed, no card is made.
        QVERIFY(m_panel->findChildren<QWidget *>("projectCard").isEmpty());
        m_panel->setExpanded(true);
        QCOMPARE(m_panel->findChildren<QWidget *>("projectCard").size(),
                 TimeTrackingPanel::FirstCards);
        const QPointer<QWidget> first = m_panel->findChildren<QWidget *>("projectCard").first();
        QTRY_COMPARE(m_panel->findChildren<QWidget *>("projectCard").size(), 30);
        // The first cards were kept, and the list is in the store's order.
        QVERIFY(first);
        auto *list = first->parentWidget()->layout();
        QStringList ids;
        for (int i = 0; i < list->count(); ++i)
            if (QWidget *card = list->itemAt(i)->widget())
                ids << card->property("projectId").toString();
        QCOMPARE(ids.size(), 30);
        QCOMPARE(ids.first(), QStringLiteral("p00"));
        QCOMPARE(ids.at(TimeTrackingPanel::FirstCards),
                 QStringLiteral("p%1").arg(TimeTrackingPanel::FirstCards, 2, 10, QLatin1Char('0')));
        QCOMPARE(ids.last(), QStringLiteral("p29"));
    }

    void formsAndSignal()
    {
        makePanel();
        m_panel->resize(300, 600);
        m_panel->show();
        QSignalSpy spy(m_panel.get(), &TimeTrackingPanel::expandedChanged);
        auto *strip = m_panel->findChild<QWidget *>("collapsedView");
        auto *expanded = m_panel->findChild<QWidget *>("expandedPanel");
        QVERIFY(strip->isVisible());
        QVERIFY(!expanded->isVisible());
        QTest::mousePress(strip, Qt::LeftButton);
        QVERIFY(m_panel->isExpanded());
        QVERIFY(!strip->isVisible());
        QVERIFY(expanded->isVisible());
        QTest::mouseClick(m_panel->findChild<QPushButton *>("collapseButton"), Qt::LeftButton);
        QVERIFY(!m_panel->isExpanded());
        QVERIFY(strip->isVisible());
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0].at(0).toBool(), true);
        QCOMPARE(spy[1].at(0).toBool(), false);
    }

    void tickTouchesOnlyTimeLabels()
    {
        writeStore({project("a", "A", 100), project("b", "B", 3725)}, {}, {});
        makePanel();
        m_store->startProject("a");
        m_panel->setExpanded(true);
        m_panel->show();
        flushDeletes();
        const QList<QWidget *> before = m_panel->findChildren<QWidget *>();
        QStringList stoppedTexts;
        const auto cards = m_panel->findChildren<QWidget *>("projectCard");
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->findChild<QLabel *>("timeLabel")->text(), QString("01:40"));
        QCOMPARE(cards[1]->findChild<QLabel *>("timeLabel")->text(), QString("1h 02m 05s"));
        m_clock.advance(65);
        m_panel->onElapsedUpdated();
        QCOMPARE(m_panel->findChildren<QWidget *>(), before);
        QCOMPARE(cards[0]->findChild<QLabel *>("timeLabel")->text(), QString("02:45"));
        QCOMPARE(cards[1]->findChild<QLabel *>("timeLabel")->text(), QString("1h 02m 05s"));
    }

    void startStopRebuildsInsideTheClick()
    {
        writeStore({project("a", "A"), project("b", "B")}, {}, {});
        makePanel();
        m_store->startProject("b");
        m_panel->setExpanded(true);
        m_panel->show();
        auto startOf = [this](int card) {
            return m_panel->findChildren<QWidget *>("projectCard")[card]->findChild<QPushButton *>(
                "startStopButton");
        };
        QCOMPARE(startOf(0)->text(), QString("Start"));
        QTest::mouseClick(startOf(0), Qt::LeftButton);
        flushDeletes();
        QCOMPARE(m_store->getProject("a").isRunning, true);
        QCOMPARE(m_store->getProject("b").isRunning, false);
        QStringList buttons;
        for (QWidget *card : m_panel->findChildren<QWidget *>("projectCard"))
            buttons << card->findChild<QPushButton *>("startStopButton")->text();
        QCOMPARE(buttons, QStringList({"Stop", "Start"}));
        QCOMPARE(startOf(0)->property("running").toBool(), true);
        // The strip counts what runs.
        QCOMPARE(texts(m_panel.get(), QString()).contains("1"), true);

        QSignalSpy archive(m_panel.get(), &TimeTrackingPanel::archiveProjectRequested);
        QTest::mouseClick(
            m_panel->findChildren<QWidget *>("projectCard")[1]->findChild<QPushButton *>(
                "archiveButton"),
            Qt::LeftButton);
        QCOMPARE(archive.size(), 1);
        QCOMPARE(archive[0].at(0).toString(), QString("b"));
        QCOMPARE(m_panel->findChildren<QWidget *>("projectCard").size(), 2);
    }

    void entryHistory_data()
    {
        QTest::addColumn<QList<TimeEntry>>("entries");
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("durations");
        QTest::addColumn<bool>("earlier");
        const qint64 monday = mondayMidnight();
        QTest::newRow("none") << QList<TimeEntry>() << QStringList() << QStringList() << false;
        QTest::newRow("Sunday before is older")
            << QList<TimeEntry>{entry("a", monday - 3600, monday - 1800, 1800)} << QStringList()
            << QStringList() << true;
        QTest::newRow("Monday 00:00 is this week")
            << QList<TimeEntry>{entry("a", monday - 3600, monday - 1800, 1800),
                                entry("a", monday, monday + 125, 0)}
            << QStringList{"12:00 AM – 12:02 AM"} << QStringList{"2m 05s"} << true;
        QTest::newRow("open end and newest day first")
            << QList<TimeEntry>{entry("a", monday + 60, monday + 120, 60),
                                entry("a", monday + 86400 + 1800, 0, 0)}
            << QStringList{"12:30 AM – now", "12:01 AM – 12:02 AM"} << QStringList{"0s", "1m 00s"}
            << false;
    }

    void entryHistory()
    {
        QFETCH(QList<TimeEntry>, entries);
        QFETCH(bool, earlier);
        m_clock.setWall(mondayMidnight() + 86400 + 3600); // Tuesday 01:00
        writeStore({project("a", "A")}, entries, {});
        makePanel();
        m_panel->setExpanded(true);
        m_panel->show();
        QTest::mouseClick(m_panel->findChild<QPushButton *>("historyToggle"), Qt::LeftButton);
        flushDeletes();
        auto *toggle = m_panel->findChild<QPushButton *>("historyToggle");
        QCOMPARE(toggle->text(), QString("▲"));
        QCOMPARE(toggle->toolTip(), QString("Hide history"));
        QTEST(texts(m_panel.get(), "entryRange"), "ranges");
        QTEST(texts(m_panel.get(), "entryDuration"), "durations");
        QCOMPARE(texts(m_panel.get(), "noEntries").size(), entries.isEmpty() ? 1 : 0);
        QCOMPARE(texts(m_panel.get(), "historyHeader").size(),
                 texts(m_panel.get(), "entryRange").isEmpty() ? 0 : 1);
        auto *link = m_panel->findChild<QLabel *>("earlierLink");
        QCOMPARE(link != nullptr, earlier);
        if (link) {
            QCOMPARE(link->text(), QString("📅 Earlier (view history)"));
            QSignalSpy history(m_panel.get(), &TimeTrackingPanel::viewHistoryRequested);
            QTest::mousePress(link, Qt::LeftButton);
            QCOMPARE(history.size(), 1);
        }
        // Open across a rebuild by the store.
        m_store->startProject("a");
        flushDeletes();
        QCOMPARE(m_panel->findChild<QPushButton *>("historyToggle")->text(), QString("▲"));
    }

    void usageView()
    {
        m_profiles = std::make_unique<ProfileManager>();
        const QString work = m_profiles->createProfile("Work", QColor("#ff0000"));
        const QString home = m_profiles->createProfile("Home", QColor());
        const qint64 today = mondayMidnight() + 3600;
        writeStore({}, {},
                   {usage(work, "mail", "Mail", UsageType::App, today, 100),
                    usage(work, "mail", "Mail renamed", UsageType::App, today + 200, 50),
                    usage(work, "mail", "Mail tab", UsageType::Tab, today + 400, 30),
                    usage(home, "game", "Game", UsageType::Game, today + 600, 400),
                    usage("", "org.other", "Other", UsageType::App, today + 1200, 20),
                    usage(work, "mail", "Mail", UsageType::App, today - 7200, 999)}); // Sunday
        makePanel();
        m_panel->setExpanded(true);
        m_panel->show();
        m_panel->setViewMode(TimeTrackingPanel::UsageView);
        flushDeletes();
        QCOMPARE(texts(m_panel.get(), "usageGroupName"), QStringList({"Home", "Work", "Unknown"}));
        QCOMPARE(texts(m_panel.get(), "usageName"),
                 QStringList({"Game", "Mail", "Mail tab", "Other"}));
        QCOMPARE(texts(m_panel.get(), "usageItemTime"),
                 QStringList({"6m 40s", "2m 30s", "30s", "20s"}));
        QCOMPARE(texts(m_panel.get(), "usageIcon"), QStringList({"🎮", "📧", "🌐", "📧"}));
        QCOMPARE(texts(m_panel.get(), "usageTotal"), QStringList("10m 00s active"));
        // Home has no valid colour: the tertiary dot.
        const auto dots = m_panel->findChildren<QWidget *>("usageDot");
        QVERIFY(dots[0]->styleSheet().contains(QColor(Style::Color::Tertiary).name()));
        QVERIFY(dots[1]->styleSheet().contains("#ff0000"));

        // A live focus on recorded mail: one row, recorded plus live; ticks count on.
        m_store->onAppFocused(work, "mail", "Mail");
        flushDeletes();
        auto *live = m_panel->findChild<QLabel *>("activeItemTime");
        QVERIFY(live);
        QCOMPARE(live->property("baseSeconds").toLongLong(), qint64(150));
        m_clock.advance(30);
        const QList<QWidget *> before = m_panel->findChildren<QWidget *>();
        m_panel->onElapsedUpdated();
        QCOMPARE(m_panel->findChildren<QWidget *>(), before);
        QCOMPARE(live->text(), QString("3m 00s"));
        QCOMPARE(m_panel->findChild<QLabel *>("activeProfileTime")->text(), QString("3m 30s"));
        QCOMPARE(texts(m_panel.get(), "usageTotal"), QStringList("10m 30s active"));

        // Yesterday: no live labels, nothing ticks.
        QTest::mouseClick(m_panel->findChild<QPushButton *>("prevDayButton"), Qt::LeftButton);
        flushDeletes();
        QVERIFY(!m_panel->findChild<QLabel *>("activeItemTime"));
        QCOMPARE(m_panel->findChild<QLabel *>("usageDateLabel")->text(), QString("Sun Jan 4"));
        QVERIFY(m_panel->findChild<QPushButton *>("nextDayButton")->isEnabled());
        QTest::mouseClick(m_panel->findChild<QPushButton *>("prevDayButton"), Qt::LeftButton);
        flushDeletes();
        QCOMPARE(texts(m_panel.get(), "usageEmpty"), QStringList("No usage data for Jan 3."));
        QVERIFY(!m_panel->findChild<QLabel *>("usageTotal")->isVisible());
        // Back through Projects: Usage starts at today again.
        m_panel->setViewMode(TimeTrackingPanel::ProjectsView);
        m_panel->setViewMode(TimeTrackingPanel::UsageView);
        QCOMPARE(m_panel->findChild<QLabel *>("usageDateLabel")->text(), QString("Today"));
        QVERIFY(!m_panel->findChild<QPushButton *>("nextDayButton")->isEnabled());
    }

    // Cards and rows are kept across rebuilds: a kept one must take the look of its new state,
    // which its list's sheet gives by properties and object names.
    void keptWidgetsTakeTheirNewLook()
    {
        m_profiles = std::make_unique<ProfileManager>();
        const QString work = m_profiles->createProfile("Work", QColor("#ff0000"));
        writeStore({project("a", "A")}, {},
                   {usage(work, "mail", "Mail", UsageType::App, mondayMidnight() + 600, 100)});
        makePanel();
        m_panel->resize(300, 600);
        m_panel->show();
        m_panel->setExpanded(true);
        // Each step is drawn before the next, as on screen: the kept widgets are polished.
        const auto settle = [] {
            flushDeletes();
            QCoreApplication::processEvents();
        };
        settle();
        QWidget *card = m_panel->findChild<QWidget *>("projectCard");
        auto *time = card->findChild<QLabel *>("timeLabel");
        const auto stripe = [&card] {
            const QImage image = card->grab().toImage();
            return image.pixelColor(1, image.height() / 2);
        };
        const QList<std::tuple<bool, bool, QColor, QColor>> states = {
            {true, true, QColor("#4a9eff"), QColor("#4a9eff")},
            {false, false, QColor(Style::Color::Tertiary), QColor(Style::Color::Border)},
        };
        for (const auto &[running, bold, text, border] : states) {
            if (running)
                m_store->startProject("a");
            else
                m_store->stopProject("a");
            settle();
            QCOMPARE(m_panel->findChild<QWidget *>("projectCard"), card);
            QCOMPARE(time->font().bold(), bold);
            QCOMPARE(time->palette().color(QPalette::WindowText), text);
            QCOMPARE(stripe(), border);
        }
        // A theme change restyles the kept card and its labels.
        const bool dark = Style::s_darkMode;
        Style::setDarkMode(!dark);
        m_panel->applyTheme();
        settle();
        QCOMPARE(m_panel->findChild<QWidget *>("projectCard"), card);
        const QImage light = card->grab().toImage();
        QCOMPARE(light.pixelColor(light.width() / 2, 4), QColor(Style::Color::Surface));
        QCOMPARE(time->palette().color(QPalette::WindowText), QColor(Style::Color::Tertiary));
        Style::setDarkMode(dark);
        m_panel->applyTheme();

        m_panel->setViewMode(TimeTrackingPanel::UsageView);
        settle();
        auto *row = m_panel->findChild<QWidget *>("usageRow");
        auto *recorded = row->findChild<QLabel *>("usageItemTime");
        QVERIFY(!recorded->font().bold());
        m_store->onAppFocused(work, "mail", "Mail");
        settle();
        QCOMPARE(m_panel->findChild<QWidget *>("usageRow"), row);
        QCOMPARE(row->findChild<QLabel *>("activeItemTime"), recorded);
        QVERIFY(recorded->font().bold());
        QCOMPARE(recorded->palette().color(QPalette::WindowText), QColor("#4a9eff"));
        // The focus ends after a minute, which is recorded: the row stops counting.
        m_clock.advance(60);
        m_store->onItemUnfocused();
        settle();
        QCOMPARE(row->findChild<QLabel *>("usageItemTime"), recorded);
        QVERIFY(!recorded->font().bold());
        QCOMPARE(recorded->text(), QString("2m 40s"));
        QVERIFY(!recorded->property("liveStarts").isValid());
        // A tick no longer moves a label that stopped counting.
        m_clock.advance(20);
        m_panel->onElapsedUpdated();
        QCOMPARE(recorded->text(), QString("2m 40s"));
    }

    // The rows' type signs are drawn from an image; they must look as the label would draw them.
    void usageSignsDrawAsText()
    {
        const qint64 start = mondayMidnight() + 600;
        writeStore({}, {},
                   {usage("p", "mail", "Mail", UsageType::App, start, 30),
                    usage("p", "site", "Site", UsageType::Tab, start + 60, 20),
                    usage("p", "game", "Game", UsageType::Game, start + 120, 10)});
        makePanel();
        m_panel->resize(300, 600);
        m_panel->show();
        m_panel->setExpanded(true);
        m_panel->setViewMode(TimeTrackingPanel::UsageView);
        // Laid out, so each sign has its place in its row.
        QCoreApplication::processEvents();
        const auto signs = m_panel->findChildren<QLabel *>("usageIcon");
        QCOMPARE(signs.size(), 3);
        for (QLabel *sign : signs) {
            // A plain label beside it, styled by the same sheet.
            QLabel plain(sign->text(), sign->parentWidget());
            plain.setObjectName("usageIcon");
            plain.setFixedWidth(16);
            plain.show();
            plain.setGeometry(sign->geometry());
            QCOMPARE(sign->sizeHint(), plain.sizeHint());
            QCOMPARE(sign->grab().toImage(), plain.grab().toImage());
        }
    }

    void usageWithoutProfileStore()
    {
        writeStore({}, {}, {usage("p", "mail", "Mail", UsageType::App, mondayMidnight(), 10)});
        makePanel();
        m_panel->setExpanded(true);
        m_panel->setViewMode(TimeTrackingPanel::UsageView);
        QCOMPARE(texts(m_panel.get(), "usageGroupName"), QStringList("Profile"));
    }

    void collapsedStripCountsAtStart_data()
    {
        QTest::addColumn<int>("running");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }

    // Projects the store loads as running are counted on the strip from the first paint, not
    // from the next change.
    void collapsedStripCountsAtStart()
    {
        QFETCH(int, running);
        QList<TimeProject> projects;
        for (int i = 0; i < 3; ++i) {
            TimeProject p = project(QString::number(i), QStringLiteral("P%1").arg(i));
            p.isRunning = i < running;
            p.startedAt = p.isRunning ? TimeClock::now() - 60 : 0;
            projects << p;
        }
        writeStore(projects, {}, {});
        makePanel();
        QCOMPARE(m_store->runningCount(), running);
        m_panel->show();
        auto *count = m_panel->findChild<QLabel *>(QStringLiteral("runningCount"));
        QVERIFY(count);
        QCOMPARE(count->isVisible(), running > 0);
        if (running > 0)
            QCOMPARE(count->text(), QString::number(running));
    }

    // A long project name gives way inside the 280 px panel: the running time is whole, the
    // card's buttons stay inside the list, and the name ends in "…" with the whole as its tip.
    void longNameElidesInsideTheCard()
    {
        const QString name = QStringLiteral("Quarterly customer research");
        TimeProject p = project("a", name, 3600);
        p.isRunning = true;
        p.startedAt = TimeClock::now() - 135;
        writeStore({p}, {}, {});
        makePanel();
        m_panel->setExpanded(true);
        m_panel->resize(m_panel->sizeHint().width(), 600);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        auto *card = m_panel->findChild<QWidget *>(QStringLiteral("projectCard"));
        QVERIFY(card);
        auto *time = card->findChild<QLabel *>(QStringLiteral("timeLabel"));
        QCOMPARE(time->text(), QStringLiteral("1:02:15"));
        QVERIFY2(
            time->width() >= time->sizeHint().width(),
            qPrintable(QStringLiteral("%1 < %2").arg(time->width()).arg(time->sizeHint().width())));
        auto *viewport =
            m_panel->findChild<QScrollArea *>(QStringLiteral("projectsScroll"))->viewport();
        const QRect shown(QPoint(0, 0), viewport->size());
        for (const char *button : {"archiveButton", "editButton", "historyToggle"}) {
            auto *widget = card->findChild<QPushButton *>(QLatin1String(button));
            const QRect at(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
            QVERIFY2(shown.contains(at), button);
        }
        auto *label = card->findChild<ElidedLabel *>(QStringLiteral("projectName"));
        QVERIFY(label);
        QCOMPARE(label->fullText(), name);
        QVERIFY(label->isElided());
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QCOMPARE(label->toolTip(), name);

        // Room enough again: the name is whole and carries no tip.
        m_store->updateProject("a", QStringLiteral("Short"), QString(), 0);
        flushDeletes();
        QTRY_COMPARE(label->text(), QStringLiteral("Short"));
        QVERIFY(label->toolTip().isEmpty());
    }

    void footerButtonsFitTheirText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de");
    }

    // "View History" and "Export Data" show their whole text in every language: side by side
    // when they fit, one above the other when not.
    void footerButtonsFitTheirText()
    {
        QFETCH(QString, language);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(
                translator.load(QStringLiteral(":/translations/tessaravine_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        makePanel();
        m_panel->setExpanded(true);
        m_panel->resize(m_panel->sizeHint().width(), 600);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        QCoreApplication::removeTranslator(&translator);
        auto *panel = m_panel->findChild<QWidget *>(QStringLiteral("expandedPanel"));
        QCOMPARE(panel->width(), 280);
        for (const char *name : {"viewHistoryButton", "exportButton"}) {
            auto *button = panel->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("\"%1\" %2 px for %3 px")
                                    .arg(button->text())
                                    .arg(button->width())
                                    .arg(button->sizeHint().width())));
            const QRect at(button->mapTo(panel, QPoint(0, 0)), button->size());
            QVERIFY2(panel->rect().contains(at), name);
        }
    }

    void listsShowThePanelsGround_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    // The lists leave the ground behind the panel showing (no light fill of the widget style)
    // and the empty-list hint reads at 4.5:1 on it, in the projects and the usage view.
    void listsShowThePanelsGround()
    {
        QFETCH(bool, dark);
        Style::setDarkMode(dark);
        makePanel();
        QWidget host;
        host.setObjectName(QStringLiteral("host"));
        host.setStyleSheet(
            QStringLiteral("QWidget#host { background: %1; }").arg(Style::Color::Background));
        host.setAttribute(Qt::WA_StyledBackground);
        m_panel->setParent(&host);
        m_panel->setExpanded(true);
        host.resize(m_panel->sizeHint().width(), 600);
        m_panel->resize(host.size());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QColor ground(Style::Color::Background);
        for (const char *view : {"projects", "usage"}) {
            const bool usage = qstrcmp(view, "usage") == 0;
            m_panel->setViewMode(usage ? TimeTrackingPanel::UsageView
                                       : TimeTrackingPanel::ProjectsView);
            QCoreApplication::processEvents();
            auto *scroll = m_panel->findChild<QScrollArea *>(
                QLatin1String(usage ? "usageScroll" : "projectsScroll"));
            const QImage list = ScreenPixels::areaOf(&host, scroll);
            QCOMPARE(ScreenPixels::dominant(list).name(), ground.name());
            auto *hint =
                m_panel->findChild<QLabel *>(QLatin1String(usage ? "usageEmpty" : "emptyHint"));
            QVERIFY(hint && hint->isVisible());
            const QImage area = ScreenPixels::areaOf(&host, hint);
            const QColor box = ScreenPixels::dominant(area);
            const double ratio = ScreenPixels::contrast(ScreenPixels::strongest(area, box), box);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(view).arg(ratio)));
        }
        m_panel->setParent(nullptr);
        Style::setDarkMode(true);
    }

private:
    void makePanel()
    {
        m_store = std::make_unique<TimeTrackingManager>(nullptr);
        m_panel = std::make_unique<TimeTrackingPanel>(m_store.get(), m_profiles.get());
    }

    ManualClock m_clock;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<ProfileManager> m_profiles;
    std::unique_ptr<TimeTrackingManager> m_store;
    std::unique_ptr<TimeTrackingPanel> m_panel;
};

QTEST_MAIN(TestTimeTrackingPanel)
#include "tst_timetrackingpanel.moc"
