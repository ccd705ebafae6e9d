// What the main window tells time tracking: the item on screen, the window's activation and the
// activity probe of the page on screen (the mini-game's too). Real engine, offscreen.
#include <QApplication>
#include <QStackedWidget>
#include <QWebEnginePage>

#include <memory>

#include "TestKit.h"
#include "WindowTestKit.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "timetracking/ActivityMonitor.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"
#include "window/Tessaravine.h"

using WindowTest::evaluate;

class TestWindowTime : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    ManualClock m_clock{1700000000, 5000000};
    QString m_profile, m_mail, m_news;

    QString page(const QString &name) const { return WindowTest::pageUrl(*m_server, name); }

    static QStringList records(const TimeTrackingManager *store)
    {
        QStringList list;
        for (const AppUsageEntry &u : store->getAppUsage())
            list << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(u.appName)
                        .arg(int(u.type))
                        .arg(u.durationSeconds)
                        .arg(activityKindToString(u.activityKind),
                             u.platform.isEmpty() ? "-" : u.platform);
        return list;
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(WindowTest::serveNamedPages(*m_server));
        ProfileManager profiles;
        AppManager apps;
        m_profile = profiles.createProfile("Work", QColor("#3366cc"));
        m_mail = apps.addDefaultApp(m_profile, "Mail", page("mail"), QString(), "google");
        m_news = apps.addApp(m_profile, "News", page("news"), QString(), true);
        TimeClock::setCurrent(&m_clock);
    }

    void cleanup()
    {
        TimeClock::setCurrent(nullptr);
        m_server.reset();
        m_home.reset();
    }

    void focusFollowsTheScreen()
    {
        auto window = std::make_unique<Tessaravine>();
        window->show();
        TimeTrackingManager *store = window->timeTracking();
        QCOMPARE(store->currentFocus().appId, m_mail);

        m_clock.advance(70);
        window->switchToApp(m_profile, m_news);
        QCOMPARE(records(store), QStringList{"Mail 0 70 focused_input -"});

        m_clock.advance(50);
        const QString tab = window->createTab(m_profile, page("article?session=secret"));
        QCOMPARE(records(store).size(), 1);
        QCOMPARE(store->currentFocus().type, UsageType::Tab);
        QCOMPARE(store->currentFocus().appId, tab);
        // The tab's title names it as soon as the page has one; its address keeps no query.
        QTRY_COMPARE_WITH_TIMEOUT(store->currentFocus().appName, QString("article"), 10000);
        QCOMPARE(store->currentFocus().tabUrl, page("article"));

        m_clock.advance(65);
        window->toggleGamePage();
        QCOMPARE(store->currentFocus().type, UsageType::Game);
        QCOMPARE(store->currentFocus().appId, QString("cragmont"));
        m_clock.advance(61);
        window->leaveGamePage();
        QCOMPARE(store->currentFocus().appId, tab);
        QCOMPARE(records(store),
                 QStringList({"Mail 0 70 focused_input -", "article 1 65 focused_input -",
                              "Cragmont 2 61 focused_input -"}));

        window->showProfileHomePage(m_profile);
        QVERIFY(!store->currentFocus().isOpen());
    }

    void windowActivationSuspendsTheFocus()
    {
        auto window = std::make_unique<Tessaravine>();
        window->show();
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        TimeTrackingManager *store = window->timeTracking();
        m_clock.advance(90);
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!window->isActiveWindow());
        QCOMPARE(records(store), QStringList{"Mail 0 90 focused_input -"});
        QVERIFY(!store->currentFocus().isOpen());
        window->activateWindow();
        QTRY_VERIFY(store->currentFocus().isOpen());
        QCOMPARE(store->currentFocus().appId, m_mail);
    }

    void probeRunsInThePageOnScreen()
    {
        auto window = std::make_unique<Tessaravine>();
        window->show();
        ActivityMonitor *monitor = window->activityMonitor();
        BrowserWidget *view = window->currentBrowser();
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(view->page(), "window.__tessaravineActivityInjected === true").toBool(),
            10000);
        evaluate(view->page(), "window.__tessaravineLastActivity = Date.now() - 3600000; true");
        Q_EMIT monitor->probeRequested();
        QTRY_VERIFY_WITH_TIMEOUT(monitor->isIdle(), 10000);
        QVERIFY(!window->timeTracking()->currentFocus().isOpen());

        // While the game shows, its view is probed: play is activity.
        window->toggleGamePage();
        BrowserWidget *game = window->gameView();
        QVERIFY(game);
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(game->page(), "window.__tessaravineActivityInjected === true").toBool(),
            15000);
        Q_EMIT monitor->probeRequested();
        QTRY_VERIFY_WITH_TIMEOUT(!monitor->isIdle(), 10000);
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowTime)

#include "tst_windowtime.moc"
