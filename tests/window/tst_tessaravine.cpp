#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWebEnginePage>

#include <memory>

#include "TestKit.h"
#include "WindowTestKit.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/AppPaths.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "projects/Project.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectWindow.h"
#include "style/Style.h"
#include "widgets/ProfileSidebar.h"
#include "widgets/AccountColorFrame.h"
#include "window/CragmontServer.h"
#include "window/FaviconCache.h"
#include "account/EmailProviderService.h"
#include "window/Tessaravine.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/AddAppDialog.h"
#include "extensions/ExtensionsDialog.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"

using WindowTest::appView;
using WindowTest::openWindow;

// The main window with the real engine offscreen; app addresses are pages of a local server.
class TestTessaravine : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;

    QString page(const QString &name) const { return WindowTest::pageUrl(*m_server, name); }

    int hits(const QString &name) const { return WindowTest::hits(*m_server, name); }

    static QVariant evaluate(QWebEnginePage *page, const QString &script)
    {
        return WindowTest::evaluate(page, script, 3000);
    }

    // Runs `fill` on the modal dialog of type T as soon as it is open (the dialog's exec() blocks
    // the caller).
    template<typename T> static void whenModalOpens(std::function<void(T *)> fill)
    {
        auto *poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [poll, fill] {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                fill(dialog);
            }
        });
        poll->start();
        QTimer::singleShot(10000, poll, [poll] {
            poll->stop();
            if (auto *modal = QApplication::activeModalWidget())
                modal->close();
            poll->deleteLater();
        });
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(WindowTest::serveNamedPages(*m_server));
    }

    void cleanup()
    {
        m_server.reset();
        m_home.reset();
    }

    void freshStartShowsTheWelcomePage()
    {
        auto window = openWindow();
        QCOMPARE(window->currentPage(), int(Tessaravine::WelcomePage));
        auto *create = window->welcomePage()->findChild<QPushButton *>("welcomeCreateProfile");
        QVERIFY(create);
        QCOMPARE(create->text(), QStringLiteral("Create Profile"));
        QVERIFY(create->isVisible());
        QVERIFY(window->currentProfileId().isEmpty());
        QVERIFY(!window->currentBrowser());
    }

    void createProfileFromTheWelcomePage()
    {
        auto window = openWindow();
        whenModalOpens<ProfileDialog>([](ProfileDialog *dialog) {
            dialog->findChild<QLineEdit *>("nameEdit")->setText("Work");
            dialog->findChild<QLineEdit *>("emailEdit")->setText("someone@gmail.com");
            auto *save = dialog->findChild<QPushButton *>("saveButton");
            QTRY_VERIFY(save->isEnabled());
            save->click();
        });
        window->welcomePage()->findChild<QPushButton *>("welcomeCreateProfile")->click();

        QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
        const QStringList ids = window->profileManager()->profileIds();
        QCOMPARE(ids.size(), 1);
        const Profile profile = window->profileManager()->getProfile(ids.first());
        QCOMPARE(profile.name, QStringLiteral("Work"));
        QCOMPARE(profile.email, QStringLiteral("someone@gmail.com"));
        QCOMPARE(profile.emailProvider, QStringLiteral("google"));
        const AppInfo mail = window->appManager()->getDefaultApp(profile.id);
        QVERIFY(!mail.isEmpty());
        QCOMPARE(window->currentProfileId(), profile.id);
        QCOMPARE(window->currentAppId(), mail.id);
    }

    void addAppFromTheDialog()
    {
        TestKit::ScopedEnv favicons("TSV_FAVICON_BASE_URL",
                                    m_server->baseUrl().toString().toUtf8());
        QString profile;
        {
            ProfileManager profiles;
            profile = profiles.createProfile("P", QColor("#336699"));
        }
        auto window = openWindow();
        const QString url = page("custom");
        whenModalOpens<AddAppDialog>([url](AddAppDialog *dialog) {
            dialog->findChild<QLineEdit *>("customNameEdit")->setText("Custom");
            dialog->findChild<QLineEdit *>("customUrlEdit")->setText(url);
            dialog->findChild<QPushButton *>("addButton")->click();
        });
        emit window->sidebar()->addAppRequested(profile);

        const QList<AppInfo> apps = window->appManager()->getAppsForProfile(profile);
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps.first().name, QStringLiteral("Custom"));
        QVERIFY(apps.first().isCustom);
        QCOMPARE(window->currentAppId(), apps.first().id);
        QTRY_COMPARE_WITH_TIMEOUT(window->currentBrowser()->title(), QStringLiteral("custom"),
                                  10000);
    }

    void startupShowsTheFirstProfilesApp_data()
    {
        QTest::addColumn<QString>("activeApp"); // "mail", "news", "gone" or empty
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<QString>("shown"); // the app on screen, empty for the home page
        QTest::newRow("recorded active app") << "news" << true << "news";
        QTest::newRow("no active app: the default") << "" << true << "mail";
        QTest::newRow("active app gone: the default") << "gone" << true << "mail";
        QTest::newRow("nothing to show: the home page") << "" << false << "";
    }

    void startupShowsTheFirstProfilesApp()
    {
        QFETCH(QString, activeApp);
        QFETCH(bool, withDefault);
        QFETCH(QString, shown);
        QString first;
        QHash<QString, QString> ids;
        {
            ProfileManager profiles;
            AppManager apps;
            first = profiles.createProfile("Work", QColor("#3366cc"));
            const QString second = profiles.createProfile("Home", QColor("#cc6633"));
            if (withDefault)
                ids["mail"] = apps.addDefaultApp(first, "Mail", page("mail"), QString(), "google");
            ids["news"] = apps.addApp(first, "News", page("news"), QString(), true);
            apps.addApp(second, "Other", page("other"), QString(), true);
            if (activeApp == QLatin1String("gone"))
                apps.setActiveApp(first, QStringLiteral("zzzzzz"));
            else if (!activeApp.isEmpty())
                apps.setActiveApp(first, ids.value(activeApp));
        }
        auto window = openWindow();
        QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
        QCOMPARE(window->currentProfileId(), first);
        QCOMPARE(window->currentAppId(), ids.value(shown));
        if (shown.isEmpty()) {
            QVERIFY(!window->currentBrowser());
            return;
        }
        BrowserWidget *view = window->currentBrowser();
        QVERIFY(view);
        QCOMPARE(window->browserStack()->currentWidget(), view);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), shown, 10000);
        QCOMPARE(hits("other"), 0); // other profiles' apps wait until they are shown
    }

    void switchingBetweenAppsKeepsTheirPages()
    {
        QString profile, a, b;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile("P", QColor("#336699"));
            a = apps.addApp(profile, "A", page("a"), QString(), true);
            b = apps.addApp(profile, "B", page("b"), QString(), true);
            apps.setActiveApp(profile, a);
        }
        auto window = openWindow();
        BrowserWidget *viewA = appView(*window, profile, a);
        QVERIFY(viewA);
        QTRY_COMPARE_WITH_TIMEOUT(viewA->title(), QStringLiteral("a"), 10000);

        window->switchToApp(profile, b);
        BrowserWidget *viewB = appView(*window, profile, b);
        QVERIFY(viewB);
        QTRY_COMPARE_WITH_TIMEOUT(viewB->title(), QStringLiteral("b"), 10000);
        QCOMPARE(window->appManager()->getActiveApp(profile), b);

        window->switchToApp(profile, a);
        window->switchToApp(profile, a);
        QCOMPARE(appView(*window, profile, a), viewA);
        QCOMPARE(window->browserStack()->currentWidget(), viewA);
        QCOMPARE(window->currentBrowser(), viewA);
        QTest::qWait(300);
        QCOMPARE(hits("a"), 1);
        QCOMPARE(hits("b"), 1);

        // The address the app's page went to is where it comes back after a restart.
        viewA->loadUrl(page("a2"));
        QTRY_COMPARE_WITH_TIMEOUT(window->appManager()->getApp(profile, a).currentUrl, page("a2"),
                                  10000);
    }

    void newTabLoadsTheNewTabAddress()
    {
        QString profile;
        {
            ProfileManager profiles;
            UserPreferencesManager preferences;
            profile = profiles.createProfile("P", QColor("#336699"));
            preferences.setNewTabUrl(page("start"));
        }
        {
            FaviconCache cache;
            cache.insert(page("start") + '/', QStringLiteral("data:image/png;base64,QUJD"));
        }
        auto window = openWindow();
        window->onNewTabRequested();
        const QString tabId = window->currentTabId();
        QVERIFY(tabId.startsWith(QLatin1String("tab_")));
        const Tab tab = window->tabManager()->getTab(profile, tabId);
        QCOMPARE(tab.url, page("start"));
        QCOMPARE(tab.favicon, QStringLiteral("data:image/png;base64,QUJD"));
        QCOMPARE(window->tabManager()->getActiveTab(profile), tabId);
        BrowserWidget *view = window->currentBrowser();
        QVERIFY(view);
        QCOMPARE(view,
                 window->browserManager()->getBrowser(BrowserManager::tabKey(profile, tabId)));
        // The page's own title replaces "New Tab"; a custom title would stay.
        QTRY_COMPARE_WITH_TIMEOUT(window->tabManager()->getTab(profile, tabId).title,
                                  QStringLiteral("start"), 10000);
    }

    void closingATab_data()
    {
        QTest::addColumn<int>("current");    // index of the tab on screen among t0..t3
        QTest::addColumn<int>("closed");     // index of the tab closed
        QTest::addColumn<QString>("pinned"); // indexes of pinned tabs
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<int>("shownAfter"); // tab index on screen after, -1 = the active app
        QTest::addColumn<int>("tabsLeft");   // in the store
        QTest::addColumn<int>("visibleLeft");

        QTest::newRow("current: the next at its index") << 1 << 1 << ""
                                                        << "" << 2 << 3 << 3;
        QTest::newRow("current last: the new last") << 3 << 3 << ""
                                                    << "" << 2 << 3 << 3;
        QTest::newRow("another tab: the screen stays") << 0 << 2 << ""
                                                       << "" << 0 << 3 << 3;
        QTest::newRow("pinned: nothing closes") << 1 << 1 << "1"
                                                << "" << 1 << 4 << 4;
        QTest::newRow("grouped: only hidden") << 1 << 1 << ""
                                              << "1" << 2 << 4 << 3;
        QTest::newRow("hidden group member skipped") << 0 << 0 << ""
                                                     << "1" << 2 << 3 << 2;
    }

    void closingATab()
    {
        QFETCH(int, current);
        QFETCH(int, closed);
        QFETCH(QString, pinned);
        QFETCH(QString, grouped);
        QFETCH(int, shownAfter);
        QFETCH(int, tabsLeft);
        QFETCH(int, visibleLeft);
        QString profile;
        QString app;
        QStringList tabs;
        {
            ProfileManager profiles;
            AppManager apps;
            TabManager tabStore;
            profile = profiles.createProfile("P", QColor("#336699"));
            app = apps.addApp(profile, "App", page("app"), QString(), true);
            apps.setActiveApp(profile, app);
            const QString group = tabStore.createGroup(profile, "G", 1, false);
            for (int i = 0; i < 4; ++i) {
                tabs << tabStore.createTab(profile, page(QString("t%1").arg(i)), "New Tab");
                Tab tab = tabStore.getTab(profile, tabs.last());
                tab.isPinned = pinned.contains(QString::number(i));
                if (grouped.contains(QString::number(i)))
                    tab.groupId = group;
                tabStore.updateTab(profile, tabs.last(), tab);
            }
        }
        auto window = openWindow();
        // "hidden group member skipped": t1 was closed before and is only hidden.
        if (QTest::currentDataTag() == QByteArray("hidden group member skipped"))
            window->closeTab(profile, tabs.at(1));
        window->switchToTab(profile, tabs.at(current));
        QCOMPARE(window->currentTabId(), tabs.at(current));

        window->closeTab(profile, tabs.at(closed));
        QCOMPARE(window->currentTabId(), shownAfter < 0 ? QString() : tabs.at(shownAfter));
        QCOMPARE(window->tabManager()->getTabsForProfile(profile).size(), tabsLeft);
        int visible = 0;
        for (const Tab &tab : window->tabManager()->getTabsForProfile(profile))
            visible += !window->hiddenGroupTabIds().contains(tab.id);
        QCOMPARE(visible, visibleLeft);
        const bool closedForGood = !pinned.contains(QString::number(closed));
        QCOMPARE(window->browserManager()->getBrowser(
                     BrowserManager::tabKey(profile, tabs.at(closed))) == nullptr,
                 closedForGood);
    }

    void closingTheLastTabShowsTheActiveApp()
    {
        QString profile, app;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile("P", QColor("#336699"));
            app = apps.addApp(profile, "App", page("app"), QString(), true);
            apps.setActiveApp(profile, app);
        }
        auto window = openWindow();
        const QString tab = window->createTab(profile, page("only"));
        QCOMPARE(window->currentTabId(), tab);
        window->closeTab(profile, tab);
        QVERIFY(window->currentTabId().isEmpty());
        QCOMPARE(window->currentAppId(), app);
        QCOMPARE(window->currentBrowser(), appView(*window, profile, app));
        QVERIFY(window->tabManager()->getTabsForProfile(profile).isEmpty());
    }

    void closingAnAppShowsTheLastUsedOpenOne()
    {
        QString profile;
        QStringList apps;
        {
            ProfileManager profiles;
            AppManager store;
            profile = profiles.createProfile("P", QColor("#336699"));
            for (const char *name : {"a", "b", "c", "d"})
                apps << store.addApp(profile, name, page(name), QString(), true);
            store.setActiveApp(profile, apps.at(0));
        }
        auto window = openWindow();
        window->switchToApp(profile, apps.at(1));
        window->switchToApp(profile, apps.at(2));
        window->switchToApp(profile, apps.at(1)); // most recent first: b, c, a

        window->closeApp(profile, apps.at(2)); // not on screen: the screen stays on b
        QCOMPARE(window->currentAppId(), apps.at(1));
        QVERIFY(!appView(*window, profile, apps.at(2)));
        window->closeApp(profile, apps.at(1)); // on screen: a is the last used with a view
        QCOMPARE(window->currentAppId(), apps.at(0));
        QVERIFY(!appView(*window, profile, apps.at(1)));
        window->closeApp(profile, apps.at(0)); // none left with a view: the home page
        QVERIFY(window->currentAppId().isEmpty());
        QVERIFY(!window->currentBrowser());
        QVERIFY(!appView(*window, profile, apps.at(3))); // never opened, never made
    }

    void theAppMenuActsOnTheAppsView()
    {
        QString profile, app;
        {
            ProfileManager profiles;
            AppManager store;
            profile = profiles.createProfile("P", QColor("#336699"));
            app = store.addApp(profile, "A", page("home"), QString(), true);
            store.setActiveApp(profile, app);
        }
        auto window = openWindow();
        BrowserWidget *view = appView(*window, profile, app);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("home"), 10000);
        view->loadUrl(page("deeper"));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("deeper"), 10000);

        window->onPinAppRequested(profile, app);
        QCOMPARE(window->appManager()->getApp(profile, app).pinnedUrl, page("deeper"));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), "Pinned to: " + page("deeper"));
        window->onUnpinAppRequested(profile, app);
        QVERIFY(window->appManager()->getApp(profile, app).pinnedUrl.isEmpty());

        window->onRenameAppRequested(profile, app, QStringLiteral("  Renamed "));
        QCOMPARE(window->appManager()->getApp(profile, app).name, QStringLiteral("Renamed"));

        // Open as tab takes the page the app shows; pop out also sends the app back home.
        window->onOpenAppAsTab(profile, app);
        QCOMPARE(window->tabManager()->getTab(profile, window->currentTabId()).url, page("deeper"));
        window->switchToApp(profile, app);
        window->onAppPopoutToTab(profile, app);
        QCOMPARE(window->tabManager()->getTabsForProfile(profile).size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("home"), 10000);

        window->onEditAppUrlRequested(profile, app, page("moved"));
        QCOMPARE(window->appManager()->getApp(profile, app).url, page("moved"));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("moved"), 10000);

        window->switchToApp(profile, app);
        window->onRemoveAppRequested(profile, app);
        QVERIFY(window->appManager()->getApp(profile, app).isEmpty());
        QVERIFY(!appView(*window, profile, app));
        QVERIFY(window->currentAppId().isEmpty());
    }

    void everythingComesBackAfterARestart()
    {
        QString work, home, mail, docs, tab;
        {
            auto window = openWindow();
            work = window->profileManager()->createProfile("Work", QColor("#3366cc"));
            home = window->profileManager()->createProfile("Home", QColor("#cc6633"));
            mail = window->appManager()->addApp(work, "Mail", page("mail"), QString(), true);
            docs = window->appManager()->addApp(work, "Docs", page("docs"), QString(), true);
            const QString homeApp =
                window->appManager()->addApp(home, "Photos", page("photos"), QString(), true);
            window->switchToApp(home, homeApp);
            window->switchToApp(work, docs);
            tab = window->createTab(work, page("reading"));
            window->preferences()->setDarkModeEnabled(false);
            QCOMPARE(Style::s_darkMode, false);
            window->shutDown();
        }
        Style::setDarkMode(true);
        auto window = openWindow();
        QCOMPARE(window->profileManager()->profileIds(), QStringList({work, home}));
        QCOMPARE(window->appManager()->getAppsForProfile(work).size(), 2);
        QCOMPARE(window->tabManager()->getTabsForProfile(work).size(), 1);
        QCOMPARE(window->tabManager()->getTab(work, tab).url, page("reading"));
        QCOMPARE(Style::s_darkMode, false);
        // The first profile shows its active app.
        QCOMPARE(window->currentProfileId(), work);
        QCOMPARE(window->currentAppId(), docs);
        QVERIFY(window->currentTabId().isEmpty());
        Style::setDarkMode(true);
    }

    void unusedAppsAreSuspendedAndReloadWhenShown()
    {
        TestKit::ScopedEnv after("TSV_APP_SUSPEND_AFTER_MS", QByteArray("400"));
        TestKit::ScopedEnv check("TSV_APP_SUSPEND_CHECK_MS", QByteArray("100"));
        QString profile, a, b;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile("P", QColor("#336699"));
            a = apps.addApp(profile, "A", page("a"), QString(), true);
            b = apps.addApp(profile, "B", page("b"), QString(), true);
            apps.setActiveApp(profile, a);
        }
        auto window = openWindow();
        QCOMPARE(window->suspendAfterMs(), 400);
        BrowserWidget *viewA = appView(*window, profile, a);
        QTRY_COMPARE_WITH_TIMEOUT(viewA->title(), QStringLiteral("a"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(viewA->page()->renderProcessPid() > 0, 10000);
        // A mark in the live document: a reloaded page no longer has it.
        QCOMPARE(evaluate(viewA->page(), "window.kept = 42").toInt(), 42);
        window->switchToApp(profile, b);
        BrowserWidget *viewB = appView(*window, profile, b);
        QTRY_COMPARE_WITH_TIMEOUT(viewB->title(), QStringLiteral("b"), 10000);

        // A, off screen, goes; B, on screen, stays however long it is used.
        QTRY_VERIFY_WITH_TIMEOUT(viewA->isSuspended(), 5000);
        QCOMPARE(viewA->page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
        QTest::qWait(600);
        QVERIFY(!viewB->isSuspended());

        window->switchToApp(profile, a);
        QCOMPARE(appView(*window, profile, a), viewA);
        QVERIFY(!viewA->isSuspended());
        QCOMPARE(viewA->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(viewA->page(), "document.title").toString(),
                                  QStringLiteral("a"), 10000);
        QVERIFY(!evaluate(viewA->page(), "window.kept === 42").toBool());
    }

    void deletingAProfileRemovesItsDataAndStorage()
    {
        QString first, second;
        {
            ProfileManager profiles;
            AppManager apps;
            TabManager tabs;
            first = profiles.createProfile("First", QColor("#336699"));
            second = profiles.createProfile("Second", QColor("#996633"));
            apps.setActiveApp(first, apps.addApp(first, "A", page("a"), QString(), true));
            apps.addApp(second, "B", page("b"), QString(), true);
            tabs.createTab(first, page("t"), "New Tab");
        }
        auto window = openWindow();
        QCOMPARE(window->currentProfileId(), first);
        QTRY_VERIFY_WITH_TIMEOUT(window->currentBrowser() &&
                                     window->currentBrowser()->title() == QLatin1String("a"),
                                 10000);
        const QString storage = WebEngineContext::storagePath(first);
        QVERIFY(QDir().mkpath(storage));
        QVERIFY(TestKit::writeFile(storage + "/Cookies", "secret"));

        window->onDeleteProfileRequested(first);
        QCOMPARE(window->profileManager()->profileIds(), QStringList{second});
        QVERIFY(window->appManager()->getAppsForProfile(first).isEmpty());
        QVERIFY(window->tabManager()->getTabsForProfile(first).isEmpty());
        for (const QString &key : window->browserManager()->keys())
            QVERIFY2(!key.startsWith(first), qPrintable(key));
        QCOMPARE(window->currentProfileId(), second);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(storage).exists(), 5000);

        window->onDeleteProfileRequested(second);
        QCOMPARE(window->currentPage(), int(Tessaravine::WelcomePage));
        QVERIFY(window->currentProfileId().isEmpty());
        QVERIFY(window->browserManager()->keys().isEmpty());
    }

    void theLogoTogglesTheMiniGame()
    {
        {
            ProfileManager profiles;
            profiles.createProfile("P", QColor("#336699"));
        }
        auto window = openWindow();
        QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
        emit window->sidebar()->logoClicked();
        QCOMPARE(window->currentPage(), int(Tessaravine::GamePage));
        QVERIFY(window->cragmontServer()->isListening());
        QVERIFY(window->gameView());
        QTRY_COMPARE_WITH_TIMEOUT(window->gameView()->title(), QStringLiteral("Cragmont"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(window->gameView()->page(), "window.cragmontReady === true").toBool(), 10000);
        emit window->sidebar()->logoClicked();
        QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
    }

    // A page's window.open without a click, or of a local page, makes no tab; a click on a link
    // with target=_blank makes one.
    void pagesOpenTabsOnlyFromClicksOnWebAddresses()
    {
        m_server->route("GET", "/opener",
                        TestKit::HttpReply::text(
                            "<body style='margin:0'><a href='/plain' target='_blank' "
                            "style='position:fixed;left:0;top:0;width:100%;height:100%'>go</a>"
                            "<script>window.__clicks = 0; document.addEventListener('click', "
                            "function () { window.__clicks++; }, true);</script></body>")
                            .withHeader("Content-Type", "text/html"));
        QString profile, app;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile("P", QColor("#336699"));
            app = apps.addApp(profile, "A", page("opener"), QString(), true);
            apps.setActiveApp(profile, app);
        }
        auto window = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        BrowserWidget *view = appView(*window, profile, app);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(view->page(), "window.__clicks === 0").toBool(), 10000);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[NewWindow\\] refused "
                                                              "tsrv://pdfjs/viewer.html from .*"
                                                              ": a local page that only its own "
                                                              "host may open$"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^\\[NewWindow\\] refused .*/plain from .*: not "
                                                "opened by a click or key press$"));
        evaluate(view->page(), "window.open('tsrv://pdfjs/viewer.html?file=a.pdf');"
                               "window.open('/plain'); true");
        QTest::qWait(500);
        QCOMPARE(window->tabManager()->getTabsForProfile(profile).size(), 0);

        QWidget *input = view->webView()->focusProxy();
        QVERIFY(input);
        for (int attempt = 0; attempt < 10; ++attempt) {
            QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(40, 40));
            if (QTest::qWaitFor([&] { return evaluate(view->page(), "window.__clicks").toInt(); },
                                1500))
                break;
        }
        QTRY_COMPARE_WITH_TIMEOUT(window->tabManager()->getTabsForProfile(profile).size(), 1,
                                  10000);
        QCOMPARE(window->tabManager()->getTabsForProfile(profile).first().url, page("plain"));
    }

    void theGamePageLeadsBack_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("back button") << false;
    }

    void theGamePageLeadsBack()
    {
        QFETCH(bool, byEscape);
        QString profile;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile("P", QColor("#336699"));
            apps.addDefaultApp(profile, "Mail", page("mail"), QString(), "google");
        }
        auto window = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(window->currentBrowser());
        emit window->sidebar()->logoClicked();
        QCOMPARE(window->currentPage(), int(Tessaravine::GamePage));
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(window->gameView()->page(), "window.cragmontReady === true").toBool(), 10000);
        auto *gamePage = window->findChild<QWidget *>(QStringLiteral("gamePage"));
        QVERIFY(gamePage);
        auto *back = gamePage->findChild<QPushButton *>();
        QVERIFY(back && back->isVisible());
        if (byEscape) {
            // As a person presses it: the key goes to the game's view, which has the focus.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus && gamePage->isAncestorOf(focus));
            QTest::keyClick(focus, Qt::Key_Escape);
        } else {
            QTest::mouseClick(back, Qt::LeftButton);
        }
        QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
        // The keys go to the app on screen again, not to the hidden game.
        QTRY_VERIFY(window->currentBrowser()->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == window->currentBrowser());
        // Escape on the main page leaves it alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
    }

    void theColourFrameHasItsFinalShapeFromTheFirstLayout()
    {
        {
            ProfileManager profiles;
            profiles.createProfile("First", QColor("#336699"));
            profiles.createProfile("Second", QColor("#996633"));
        }
        auto window = openWindow();
        AccountColorFrame *frame = window->colorFrame();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(frame->isFrameShown());
        const auto settle = [] {
            QTest::qWait(AccountColorFrame::AnimationMs + 150);
        };
        settle();
        const QRect geometry = frame->geometry();
        const int rowTop = frame->rowTop();
        const int rowHeight = frame->rowHeight();
        const QImage painted = frame->grab().toImage();
        // The outline leaves the sidebar out from the start.
        QVERIFY(frame->sidebarWidth() > 0);
        QCOMPARE(frame->sidebarWidth(), window->sidebar()->width());

        window->sidebar()->toggleCompact();
        settle();
        QCOMPARE(frame->sidebarWidth(), window->sidebar()->width());
        window->sidebar()->toggleCompact();
        settle();
        QCOMPARE(frame->geometry(), geometry);
        QCOMPARE(frame->rowTop(), rowTop);
        QCOMPARE(frame->rowHeight(), rowHeight);
        QCOMPARE(frame->grab().toImage(), painted);
    }

    // An address whose provider nobody could place gets none, and no mail app, unless the person
    // picks one.
    void createProfileStoresNoProviderThatWasNotChosen()
    {
        TestKit::ScopedEnv resolver("TSV_MX_RESOLVER", QByteArray("dig"));
        TestKit::ScopedEnv path("PATH", qgetenv("PATH"));
        const QString bin = m_home->filePath(QStringLiteral("bin"));
        TestKit::StandIn dig(bin, QStringLiteral("dig"));
        QVERIFY(dig.isValid());
        dig.setDefaultReply({QByteArray(), {}, 0});
        TestKit::StandIn::prependToPath(bin);
        auto window = openWindow();
        whenModalOpens<ProfileDialog>([](ProfileDialog *dialog) {
            dialog->findChild<QLineEdit *>("nameEdit")->setText("Work");
            dialog->findChild<QLineEdit *>("emailEdit")->setText("work@example.org");
            auto *status = dialog->findChild<QLabel *>("providerStatus");
            QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                                      QStringLiteral("Could not detect provider — please select:"),
                                      10000);
            QTest::keyClick(dialog->findChild<QLineEdit *>("nameEdit"), Qt::Key_Return);
        });
        window->welcomePage()->findChild<QPushButton *>("welcomeCreateProfile")->click();

        const QStringList ids = window->profileManager()->profileIds();
        QCOMPARE(ids.size(), 1);
        const Profile profile = window->profileManager()->getProfile(ids.first());
        QCOMPARE(profile.email, QStringLiteral("work@example.org"));
        QCOMPARE(profile.emailProvider, QString());
        QVERIFY(window->appManager()->getDefaultApp(profile.id).isEmpty());
    }

    void quitDestroysEveryViewAndOnlyWebAddressesLeave()
    {
        QString profile, app;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile("P", QColor("#336699"));
            app = apps.addApp(profile, "A", page("a"), QString(), true);
        }
        auto window = openWindow();
        const QString tab = window->createTab(profile, QStringLiteral("file:///etc/passwd"));
        QVERIFY(!tab.isEmpty());
        // The view shows a local file address: it is not handed to the desktop.
        QTRY_VERIFY_WITH_TIMEOUT(!window->currentBrowser()->currentUrl().isEmpty(), 10000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not opening externally"));
        window->onOpenInExternalBrowser(profile, tab, QStringLiteral("https://ignored.example/"));

        QVERIFY(!window->browserManager()->keys().isEmpty());
        window->shutDown();
        QVERIFY(window->browserManager()->keys().isEmpty());
        QVERIFY(!window->providerDetectionTimer()->isActive());
    }

    // A page that rewrites its address fragment in a loop: the stores hold the last address,
    // and the quit, not a write per change, puts it into the files.
    void quitWritesTheLastBrowsingState()
    {
        m_server->route("GET", "/storm",
                        TestKit::HttpReply::text("<script>for (let n = 1; n <= 50; ++n)"
                                                 " location.hash = 'n' + n;</script>")
                            .withHeader("Content-Type", "text/html"));
        auto window = openWindow();
        const QString profile = window->profileManager()->createProfile("P", QColor("#336699"));
        const QString app =
            window->appManager()->addApp(profile, "Storm", page("storm"), QString(), true);
        // Long enough that only the quit can write the last addresses.
        window->appManager()->setBrowsingWriteInterval(600000);
        window->tabManager()->setBrowsingWriteInterval(600000);
        const QString last = page("storm") + "#n50";

        window->switchToApp(profile, app);
        QTRY_COMPARE_WITH_TIMEOUT(window->appManager()->getApp(profile, app).currentUrl, last,
                                  15000);
        const QString tab = window->createTab(profile, page("storm"));
        QTRY_COMPARE_WITH_TIMEOUT(window->tabManager()->getTab(profile, tab).url, last, 15000);
        const QString apps = window->appManager()->filePath();
        const QString tabs = window->tabManager()->filePath();
        QVERIFY(!TestKit::readFile(apps).contains("#n50"));
        QVERIFY(!TestKit::readFile(tabs).contains("#n50"));

        window->shutDown();
        QVERIFY(TestKit::readFile(apps).contains(last.toUtf8()));
        QVERIFY(TestKit::readFile(tabs).contains(last.toUtf8()));
    }

    void providersOfOtherDomainsComeFromTheirMailExchange()
    {
        TestKit::ScopedEnv resolver("TSV_MX_RESOLVER", QByteArray("dig"));
        TestKit::ScopedEnv path("PATH", qgetenv("PATH"));
        const QString bin = m_home->filePath(QStringLiteral("bin"));
        TestKit::StandIn dig(bin, QStringLiteral("dig"));
        QVERIFY(dig.isValid());
        dig.addRule({QStringLiteral("hosted.test")},
                    {QByteArray("10 aspmx.l.google.com.\n"), {}, 0});
        dig.addRule({QStringLiteral("nowhere.test")}, {QByteArray(), {}, 0});
        TestKit::StandIn::prependToPath(bin);
        QString hosted, nowhere;
        {
            ProfileManager profiles;
            hosted = profiles.createProfile("Hosted", QColor("#336699"));
            profiles.setEmail(hosted, QStringLiteral("me@hosted.test"));
            nowhere = profiles.createProfile("Nowhere", QColor("#996633"));
            profiles.setEmail(nowhere, QStringLiteral("me@nowhere.test"));
        }
        auto window = openWindow();
        // One lookup at a time, one round every ten seconds: the test drives the rounds.
        QTRY_VERIFY_WITH_TIMEOUT(
            (window->runProviderDetection(), !window->providerDetectionTimer()->isActive()), 15000);
        QCOMPARE(window->profileManager()->getEmailProvider(hosted), QStringLiteral("google"));
        QCOMPARE(window->appManager()->getDefaultApp(hosted).provider, QStringLiteral("google"));
        // An address nobody answers for is not asked again every ten seconds for ever.
        QVERIFY(window->profileManager()->getEmailProvider(nowhere).isEmpty());
        const int calls = dig.calls().size();
        window->runProviderDetection();
        QTest::qWait(300);
        QCOMPARE(dig.calls().size(), calls);
        QVERIFY(!window->providerDetectionTimer()->isActive());
    }

    void theLockButtonOpensPasswordVaults()
    {
        QString profile;
        {
            ProfileManager profiles;
            profile = profiles.createProfile("P", QColor("#336699"));
        }
        auto window = openWindow();
        QPointer<ExtensionsDialog> opened;
        QStringList logins;
        bool listShown = true;
        bool parentIsWindow = false;
        whenModalOpens<ExtensionsDialog>([&](ExtensionsDialog *dialog) {
            opened = dialog;
            listShown = dialog->findChild<QWidget *>("extensionsScroll") ||
                        dialog->findChild<QWidget *>("libraryBtn");
            for (QPushButton *login : dialog->findChildren<QPushButton *>("loginBtn"))
                logins << login->property("manager").toString();
            parentIsWindow = dialog->parentWidget() == window.get();
            dialog->findChildren<QPushButton *>("loginBtn").first()->click();
        });
        window->tabBar()->findChild<QPushButton *>("extensionsBtn")->click();
        QCOMPARE(logins, QStringList({"lastpass", "bitwarden"}));
        QVERIFY(!listShown);
        QVERIFY(parentIsWindow);
        // Deleted once closed.
        QTRY_VERIFY(opened.isNull());
    }

    void theWebStoreBarOpensTheStoreInANewTab()
    {
        TestKit::ScopedEnv store("TSV_WEBSTORE_URL", QByteArray("https://127.0.0.1:9/store"));
        QString profile;
        {
            ProfileManager profiles;
            profile = profiles.createProfile("P", QColor("#336699"));
        }
        auto window = openWindow();
        // Nothing in the window builds the bar on this engine; the handler stays wired for it.
        whenModalOpens<ExtensionsDialog>([](ExtensionsDialog *dialog) {
            dialog->setupBottomBar();
            dialog->findChild<QPushButton *>("libraryBtn")->click();
        });
        window->showExtensionsDialog();
        QVERIFY(window->navBar()->isBrowsingForExtension());
        const QString tabId = window->currentTabId();
        QVERIFY(!tabId.isEmpty());
        QCOMPARE(window->tabManager()->getActiveTab(profile), tabId);
        QCOMPARE(window->tabManager()->getTab(profile, tabId).url,
                 QStringLiteral("https://127.0.0.1:9/store"));
    }

    void ctrlQReachesEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "main";
        QTest::newRow("project window") << "project";
        QTest::newRow("another window of the program") << "other";
    }

    // Ctrl+Q is the program's, not only the main window's.
    void ctrlQReachesEveryWindow()
    {
        QFETCH(QString, window);
        auto main = openWindow();
        auto *quit = main->findChild<QAction *>(QStringLiteral("quitAction"));
        QVERIFY(quit);
        // Quitting is tested elsewhere; here only that the key reaches the action.
        QObject::disconnect(quit, &QAction::triggered, main.get(), nullptr);
        QSignalSpy triggered(quit, &QAction::triggered);

        QWidget *target = main.get();
        if (window == QLatin1String("project")) {
            Project *project = main->projectManager()->createProject("Keys", QString());
            QVERIFY(project);
            main->openProjectWindow(project->slug());
            target = main->projectWindows().value(project->slug());
        } else if (window == QLatin1String("other")) {
            target = new QWidget(main.get(), Qt::Window);
            target->setAttribute(Qt::WA_DeleteOnClose);
            target->resize(300, 200);
            target->show();
        }
        QVERIFY(target);
        target->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target));
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(triggered.size(), 1);
    }

    void aGmailProfileGetsItsProviderAndMailApp()
    {
        QString profile;
        {
            ProfileManager profiles;
            profile = profiles.createProfile("Mail", QColor("#336699"));
            profiles.setEmail(profile, QStringLiteral("someone@gmail.com"));
        }
        auto window = openWindow();
        QCOMPARE(window->profileManager()->getEmailProvider(profile), QStringLiteral("google"));
        const AppInfo mail = window->appManager()->getDefaultApp(profile);
        QVERIFY(!mail.isEmpty());
        QCOMPARE(mail.provider, QStringLiteral("google"));
        QVERIFY(!window->providerDetectionTimer()->isActive());
    }
};

TSV_WINDOW_TEST_MAIN(TestTessaravine)

#include "tst_tessaravine.moc"
