// The window's time-tracking hooks: the panel toggle and its arrow, the tab bar's timer and
// record button, the time dialogs, the check-in question, the history tab with its ">>" menu in
// the real engine, and the export's message. Offscreen.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWebEnginePage>

#include <functional>
#include <memory>

#include "TestKit.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/ProfileManager.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeProjectDialogs.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"
#include "core/TabManager.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "window/Tessaravine.h"

namespace {

QPushButton *buttonWithText(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Acts on the next modal dialog once it is up (the caller then opens it with a blocking call).
void onNextModal(std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

QStringList timerNumbers(MainTabBar *bar)
{
    QStringList numbers;
    for (QLabel *label : bar->findChild<QWidget *>("timerContainer")->findChildren<QLabel *>()) {
        bool ok = false;
        label->text().toInt(&ok);
        if (ok && label->text().size() == 2)
            numbers << label->text();
    }
    return numbers;
}

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        QTest::qFail("the page did not answer in time", __FILE__, __LINE__);
    return result;
}

} // namespace

class TestWindowTimeHooks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKit::TempHome> m_home;
    ManualClock m_clock{1700000000, 5000000};

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        ProfileManager profiles;
        profiles.createProfile("Work", QColor("#3366cc"));
        TimeClock::setCurrent(&m_clock);
    }

    void cleanup()
    {
        TimeClock::setCurrent(nullptr);
        m_home.reset();
    }

    void toggleStepsAndArrow()
    {
        Tessaravine window;
        window.show();
        TimeTrackingPanel *panel = window.timeTrackingPanel();
        auto *action = window.findChild<QAction *>("timeTrackingAction");
        QCOMPARE(action->shortcut(), QKeySequence("Ctrl+Shift+T"));
        QPushButton *arrow = buttonWithText(window.tabBar(), "→");
        QVERIFY(arrow);
        QVERIFY(panel->isHidden());

        const QList<std::tuple<int, bool, int, const char *, const char *>> steps = {
            {1, true, 280, "←", "Collapse Time Tracking Panel"},
            {2, true, 36, "↓", "Hide Time Tracking Panel"},
            {0, false, 0, "→", "Show Time Tracking Panel"},
        };
        for (const auto &[state, shown, width, text, tip] : steps) {
            action->trigger();
            QCOMPARE(window.timePanelState(), state);
            QCOMPARE(panel->isVisible(), shown);
            if (shown) {
                QTRY_COMPARE(panel->width(), width);
                // Right of the web area, in the content row.
                QVERIFY(panel->mapTo(&window, QPoint()).x() > window.width() / 2);
            }
            QCOMPARE(arrow->text(), QString::fromUtf8(text));
            QCOMPARE(arrow->toolTip(), QString::fromLatin1(tip));
        }

        // The panel's own "<" and a press on the strip move the arrow with them.
        QTest::mouseClick(arrow, Qt::LeftButton);
        QTest::mouseClick(panel->findChild<QPushButton *>("collapseButton"), Qt::LeftButton);
        QCOMPARE(window.timePanelState(), 2);
        QCOMPARE(arrow->text(), QString("↓"));
        QTest::mousePress(panel->findChild<QWidget *>("collapsedView"), Qt::LeftButton);
        QCOMPARE(window.timePanelState(), 1);
        QCOMPARE(arrow->text(), QString("←"));

        // Full screen hides the panel and gives it back as it was.
        window.showFullScreen();
        QTRY_VERIFY(panel->isHidden());
        window.showNormal();
        QTRY_VERIFY(!panel->isHidden());
        QVERIFY(panel->isExpanded());
        QCOMPARE(window.timePanelState(), 1);
    }

    void tabBarTimerAndRecordButton()
    {
        Tessaravine window;
        window.show();
        TimeTrackingManager *store = window.timeTracking();
        QPushButton *record = buttonWithText(window.tabBar(), "⏺");
        QVERIFY(record);
        QCOMPARE(timerNumbers(window.tabBar()), QStringList({"00", "00", "00", "00"}));

        const QString a = store->createProject("A", "", ProjectScope::Global, "", "", 0);
        const QString b = store->createProject("B", "", ProjectScope::Global, "", "", 0);
        store->addManualEntry(b, 3600, "");
        store->startProject(b);
        m_clock.advance(90);
        store->onTick();
        QCOMPARE(timerNumbers(window.tabBar()), QStringList({"00", "01", "01", "30"}));
        QCOMPARE(record->text(), QString("⏸"));
        QCOMPARE(record->toolTip(), QString("Stop Recording"));

        QTest::mouseClick(record, Qt::LeftButton);
        QCOMPARE(store->runningCount(), 0);
        QCOMPARE(record->text(), QString("⏺"));
        QCOMPARE(timerNumbers(window.tabBar()), QStringList({"00", "00", "00", "00"}));
        QTest::mouseClick(record, Qt::LeftButton);
        QVERIFY(store->getProject(a).isRunning);
    }

    void recordWithoutProjectLeadsToThePanel_data()
    {
        QTest::addColumn<bool>("hiddenProject");
        QTest::addColumn<int>("panelState");
        QTest::newRow("no project, panel hidden") << false << 0;
        QTest::newRow("only a hidden project, panel collapsed") << true << 2;
    }

    void recordWithoutProjectLeadsToThePanel()
    {
        QFETCH(bool, hiddenProject);
        QFETCH(int, panelState);
        Tessaravine window;
        window.show();
        TimeTrackingManager *store = window.timeTracking();
        if (hiddenProject) {
            const QString id = store->createProject("Old", "", ProjectScope::Global, "", "", 0);
            store->archiveProject(id, true);
        }
        auto *action = window.findChild<QAction *>("timeTrackingAction");
        while (window.timePanelState() != panelState)
            action->trigger();
        TimeTrackingPanel *panel = window.timeTrackingPanel();
        QPushButton *record = buttonWithText(window.tabBar(), "⏺");
        QVERIFY(record);

        QTest::mouseClick(record, Qt::LeftButton);
        QCOMPARE(store->runningCount(), 0);
        // The panel opens full, where a project is made, and the person is told so.
        QCOMPARE(window.timePanelState(), 1);
        QVERIFY(panel->isVisible());
        QVERIFY(panel->findChild<QPushButton *>("newProjectButton")->isVisible());
        QCOMPARE(buttonWithText(window.tabBar(), "←")->toolTip(),
                 QString("Collapse Time Tracking Panel"));
        auto *box = window.findChild<QMessageBox *>("noTimeProjectBox");
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QVERIFY2(box->text().contains("+ New Project"), qPrintable(box->text()));

        // Again with the panel open: it stays open, and the notice shown is the same one.
        QTest::mouseClick(record, Qt::LeftButton);
        QCOMPARE(window.timePanelState(), 1);
        QVERIFY(panel->isVisible());
        QCOMPARE(window.findChildren<QMessageBox *>("noTimeProjectBox").size(), 1);
        box->close();
    }

    void dialogsCreateAndAddTime()
    {
        Tessaravine window;
        window.show();
        TimeTrackingManager *store = window.timeTracking();
        window.findChild<QAction *>("timeTrackingAction")->trigger();
        TimeTrackingPanel *panel = window.timeTrackingPanel();

        onNextModal([](QWidget *modal) {
            auto *dialog = qobject_cast<TimeTrackingDialog *>(modal);
            QVERIFY(dialog);
            QVERIFY(dialog->findChildren<QLabel *>().size() > 0);
            dialog->findChild<QLineEdit *>("nameEdit")->setText("  Site  ");
            buttonWithText(dialog, "Save")->click();
        });
        QTest::mouseClick(panel->findChild<QPushButton *>("newProjectButton"), Qt::LeftButton);
        QCOMPARE(store->getProjects().size(), 1);
        const TimeProject project = store->getProjects().first();
        QCOMPARE(project.name, QString("Site"));
        QCOMPARE(project.checkInMinutes, 15);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(panel->findChild<QPushButton *>("startStopButton")->text(), QString("Start"));

        // A blank name cannot be saved: the dialog stays open until cancelled, and nothing is
        // created.
        onNextModal([](QWidget *modal) {
            modal->findChild<QLineEdit *>("nameEdit")->setText("   ");
            QPushButton *save = buttonWithText(modal, "Save");
            QVERIFY(!save->isEnabled());
            save->click();
            QTest::keyClick(modal, Qt::Key_Return);
            QVERIFY(modal->isVisible());
            buttonWithText(modal, "Cancel")->click();
        });
        QTest::mouseClick(panel->findChild<QPushButton *>("newProjectButton"), Qt::LeftButton);
        QCOMPARE(store->getProjects().size(), 1);

        const QList<std::tuple<int, int, QString, int>> additions = {{0, 0, "", 0},
                                                                     {1, 30, " a call ", 1}};
        for (const auto &[hours, minutes, note, entries] : additions) {
            onNextModal([hours = hours, minutes = minutes, note = note](QWidget *modal) {
                QVERIFY(qobject_cast<AddTimeDialog *>(modal));
                modal->findChild<QSpinBox *>("hoursSpin")->setValue(hours);
                modal->findChild<QSpinBox *>("minutesSpin")->setValue(minutes);
                modal->findChild<QLineEdit *>("noteEdit")->setText(note);
                // No time cannot be added: only Cancel closes the dialog then.
                QPushButton *add = buttonWithText(modal, "Add");
                QCOMPARE(add->isEnabled(), hours + minutes > 0);
                buttonWithText(modal, add->isEnabled() ? "Add" : "Cancel")->click();
            });
            QTest::mouseClick(panel->findChild<QPushButton *>("addTimeButton"), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(store->getEntriesForProject(project.id).size(), entries);
        }
        const TimeEntry manual = store->getEntriesForProject(project.id).first();
        QCOMPARE(manual.durationSeconds, 5400);
        QCOMPARE(manual.note, QString("a call"));
        QVERIFY(manual.isManual);
    }

    void checkInClosesByItself()
    {
        TestKit::ScopedEnv minute("TSV_CHECKIN_MINUTE_MS", QByteArray("50"));
        TestKit::ScopedEnv answer("TSV_CHECKIN_ANSWER_MS", QByteArray("300"));
        Tessaravine window;
        window.show();
        TimeTrackingManager *store = window.timeTracking();
        const QString id = store->createProject("Site", "", ProjectScope::Global, "", "", 1);
        QString title, text, informative;
        // Left unanswered: only read, never clicked.
        onNextModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            informative = box->informativeText();
        });
        store->startProject(id);
        QTRY_VERIFY_WITH_TIMEOUT(!store->getProject(id).isRunning, 5000);
        QCOMPARE(title, QString("Time Check-In"));
        QCOMPARE(text, QString("Are you still working on \"Site\"?"));
        QCOMPARE(informative, QString("Click Yes to continue tracking, or No to stop the timer.\n"
                                      "Auto-stops in 15 seconds if no response."));
        QCOMPARE(store->getEntriesForProject(id).size(), 1);
    }

    void historyTabIsReused()
    {
        Tessaravine window;
        window.show();
        window.findChild<QAction *>("timeTrackingAction")->trigger();
        auto *history = window.timeTrackingPanel()->findChild<QPushButton *>("viewHistoryButton");
        const QString profile = window.currentProfileId();
        QVERIFY(!profile.isEmpty());
        const int before = window.tabManager()->getTabsForProfile(profile).size();
        QTest::mouseClick(history, Qt::LeftButton);
        QList<Tab> tabs = window.tabManager()->getTabsForProfile(profile);
        QCOMPARE(tabs.size(), before + 1);
        QCOMPARE(tabs.last().url, QString("tsrv://timehistory/tessaravine-time-history.html"));
        QTRY_COMPARE_WITH_TIMEOUT(window.tabManager()->getTab(profile, tabs.last().id).title,
                                  QString("Time History"), 15000);
        QVERIFY(window.findChild<NavBar *>()->isHidden());
        QTest::mouseClick(history, Qt::LeftButton);
        QCOMPARE(window.tabManager()->getTabsForProfile(profile).size(), before + 1);
        QVERIFY(window.findChild<NavBar *>()->isHidden());

        // Another profile's history tab is not reused: the current profile gets its own.
        const QString home = window.profileManager()->createProfile("Home", QColor("#22aa55"));
        window.selectProfile(home);
        QCOMPARE(window.currentProfileId(), home);
        const int homeBefore = window.tabManager()->getTabsForProfile(home).size();
        QTest::mouseClick(history, Qt::LeftButton);
        QCOMPARE(window.tabManager()->getTabsForProfile(home).size(), homeBefore + 1);
        QCOMPARE(window.tabManager()->getTabsForProfile(home).last().url, tabs.last().url);
        QCOMPARE(window.tabManager()->getTabsForProfile(profile).size(), before + 1);
        QVERIFY(window.findChild<NavBar *>()->isHidden());
    }

    // The project tabs that do not fit go into the ">>" menu in their order, the last ones first;
    // choosing one shows its section, marks it in the accent and closes the menu.
    void historyOverflowMenu()
    {
        Tessaravine window;
        window.show();
        TimeTrackingManager *store = window.timeTracking();
        // Short names: beside the panel the page is narrow, and a few tabs must still fit.
        for (int i = 0; i < 30; ++i)
            store->createProject(QString("P%1").arg(i), "", ProjectScope::Global, "", "", 0);
        window.findChild<QAction *>("timeTrackingAction")->trigger();
        QTest::mouseClick(window.timeTrackingPanel()->findChild<QPushButton *>("viewHistoryButton"),
                          Qt::LeftButton);
        const QString profile = window.currentProfileId();
        QTRY_COMPARE_WITH_TIMEOUT(window.tabManager()->getTab(profile, window.currentTabId()).title,
                                  QString("Time History"), 15000);
        QWebEnginePage *page = window.currentBrowser()->page();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(page, "getComputedStyle(document.getElementById('overflowBtn')).display")
                .toString(),
            QString("block"), 5000);

        const QVariantMap state = evaluate(page, R"JS((function () {
                var hidden = [], items = [];
                document.querySelectorAll('.project-tab').forEach(function (t) {
                  if (t.style.display === 'none') hidden.push(t.getAttribute('data-section'));
                });
                document.querySelectorAll('.overflow-item').forEach(function (i) {
                  items.push(i.getAttribute('data-section'));
                });
                var bar = document.getElementById('tabBar');
                return {hidden: hidden, items: items, fits: bar.scrollWidth <= bar.clientWidth,
                        summary: document.querySelector('.tab[data-section="summary"]')
                                     .style.display};
              })())JS")
                                      .toMap();
        const QStringList hidden = state.value("hidden").toStringList();
        QVERIFY2(hidden.size() > 1 && hidden.size() < 30, qPrintable(hidden.join(' ')));
        QCOMPARE(state.value("items").toStringList(), hidden);
        QCOMPARE(hidden.last(), QString("proj_29"));
        QCOMPARE(hidden.first(), QString("proj_%1").arg(30 - hidden.size()));
        QVERIFY(state.value("fits").toBool());
        QCOMPARE(state.value("summary").toString(), QString());

        evaluate(page, "document.getElementById('overflowBtn').click()");
        QVERIFY(evaluate(page, "document.getElementById('overflowMenu').classList.contains("
                               "'visible')")
                    .toBool());
        const QString chosen = hidden.first();
        evaluate(page, QString("document.querySelector('.overflow-item[data-section=\"%1\"]')"
                               ".click()")
                           .arg(chosen));
        const QVariantMap after = evaluate(page, QString(R"JS((function () {
                var item = document.querySelector('.overflow-item[data-section="%1"]');
                return {active: document.getElementById('section-%1').classList.contains('active'),
                        summary: document.getElementById('section-summary').classList
                                     .contains('active'),
                        color: item.style.color,
                        open: document.getElementById('overflowMenu').classList
                                  .contains('visible')};
              })())JS")
                                                     .arg(chosen))
                                      .toMap();
        QVERIFY(after.value("active").toBool());
        QVERIFY(!after.value("summary").toBool());
        QCOMPARE(after.value("color").toString(), QString("rgb(74, 158, 255)"));
        QVERIFY(!after.value("open").toBool());
    }

    void exportSignedOutFails()
    {
        Tessaravine window;
        window.show();
        window.findChild<QAction *>("timeTrackingAction")->trigger();
        QString title, text;
        onNextModal([&](QWidget *modal) {
            title = modal->windowTitle();
            text = qobject_cast<QMessageBox *>(modal)->text();
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(window.timeTrackingPanel()->findChild<QPushButton *>("exportButton"),
                          Qt::LeftButton);
        QTRY_COMPARE(title, QString("Export Failed"));
        QCOMPARE(text, QString("Could not export time data. Make sure you're logged in and have "
                               "an internet connection."));
    }
};

int main(int argc, char *argv[])
{
    TestKit::prepareProcess();
    WebEngineContext::prepareProcess({QStringLiteral("--proxy-server=http://127.0.0.1:9")});
    QApplication app(argc, argv);
    int result = 1;
    {
        WebEngineContext context;
        TestWindowTimeHooks test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}
#include "tst_windowtimehooks.moc"
