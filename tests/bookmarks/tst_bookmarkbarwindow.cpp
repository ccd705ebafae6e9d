#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "BookmarkBarTestKit.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "WebTestMain.h"
#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkManager.h"
#include "browser/BrowserWidget.h"
#include "core/AppManager.h"
#include "core/AppPaths.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "widgets/NavBar.h"
#include "window/Tessaravine.h"

using WindowTest::openWindow;

using namespace BookmarkTestKit;

namespace {

QStringList barNames(const BookmarkBar *bar)
{
    QStringList names;
    for (QPushButton *button : bar->findChildren<QPushButton *>(QStringLiteral("bookmarkButton")))
        if (!button->isHidden())
            names << button->text();
    return names;
}

QPushButton *star(Tessaravine &window)
{
    for (QPushButton *button : window.navBar()->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("☆"))
            return button;
    return nullptr;
}

QByteArray chromeBookmarks(const QString &name)
{
    auto folder = [](const char *id, const char *title, const QJsonArray &children) {
        return QJsonObject{{"type", "folder"}, {"id", id}, {"name", title}, {"children", children}};
    };
    const QJsonObject page{
        {"type", "url"}, {"id", "7"}, {"name", name}, {"url", "https://chrome.example/"}};
    return QJsonDocument(
               QJsonObject{{"version", 1},
                           {"roots", QJsonObject{{"bookmark_bar", folder("1", "Bar", {page})},
                                                 {"other", folder("2", "Other", {})},
                                                 {"synced", folder("3", "Mobile", {})}}}})
        .toJson();
}

} // namespace

// The bookmark store and bar in the real window (engine offscreen); pages come from a local server
// and the Chrome user-data folder is a fixture under the temporary home.
class TestBookmarkBarWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_chromeDir;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;

    QString page(const QString &name) const { return WindowTest::pageUrl(*m_server, name); }

    QString chromePath(const QString &relative) const
    {
        return m_home->filePath(QStringLiteral("chrome/") + relative);
    }

    // Presses the star and hands the add dialog to `fill`; false when no dialog opened.
    bool pressStar(Tessaravine &window, std::function<void(BookmarkDialog *)> fill)
    {
        bool opened = false;
        whenModalOpens<BookmarkDialog>([&](BookmarkDialog *dialog) {
            opened = true;
            fill(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        star(window)->click();
        QCoreApplication::processEvents();
        cancelPending();
        return opened;
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_chromeDir = std::make_unique<TestKit::ScopedEnv>(
            "TSV_CHROME_USER_DATA_DIR", m_home->filePath(QStringLiteral("chrome")).toUtf8());
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(WindowTest::serveNamedPages(*m_server));
    }

    void cleanup()
    {
        cancelPending();
        m_server.reset();
        m_chromeDir.reset();
        m_home.reset();
    }

    void ownStoreFromTheStar()
    {
        QString own, google;
        {
            ProfileManager profiles;
            AppManager apps;
            own = profiles.createProfile(QStringLiteral("Own"), QColor("#336699"));
            profiles.setEmailProvider(own, QStringLiteral("microsoft"));
            apps.setActiveApp(
                own, apps.addApp(own, QStringLiteral("Titled"), page("titled"), QString(), true));
            google = profiles.createProfile(QStringLiteral("Google"), QColor("#993366"));
            apps.setActiveApp(google, apps.addApp(google, QStringLiteral("Other"), page("other"),
                                                  QString(), true));
        }
        auto window = openWindow();
        QCOMPARE(window->currentProfileId(), own);
        QTRY_COMPARE_WITH_TIMEOUT(window->currentBrowser()->title(), QStringLiteral("titled"),
                                  10000);
        QVERIFY(window->bookmarkBar()->isVisible());
        QVERIFY(window->bookmarkManager()->isNativeMode());

        QString shownName, shownUrl;
        QVERIFY(pressStar(*window, [&](BookmarkDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Bookmark"));
            shownName = dialog->findChild<QLineEdit *>(QStringLiteral("bookmarkNameEdit"))->text();
            shownUrl = dialog->findChild<QLineEdit *>(QStringLiteral("bookmarkUrlEdit"))->text();
            dialog->findChild<QPushButton *>(QStringLiteral("bookmarkConfirmButton"))->click();
        }));
        QCOMPARE(shownName, QStringLiteral("titled"));
        QCOMPARE(shownUrl, page("titled"));
        QCOMPARE(barNames(window->bookmarkBar()), QStringList{QStringLiteral("titled")});

        const QString file =
            AppPaths::dataFile(QStringLiteral("bookmarks/") + own + QStringLiteral(".json"));
        const QByteArray bytes = TestKit::readFile(file);
        QVERIFY(bytes.contains("\n    ")); // indented
        const QJsonObject stored = QJsonDocument::fromJson(bytes).object();
        QVERIFY(stored.value(QStringLiteral("other")).isArray());
        const QJsonObject entry =
            stored.value(QStringLiteral("bookmarkBar")).toArray().first().toObject();
        QCOMPARE(entry.value(QStringLiteral("name")).toString(), QStringLiteral("titled"));
        QCOMPARE(entry.value(QStringLiteral("url")).toString(), page("titled"));
        QVERIFY(entry.value(QStringLiteral("date_added")).isString());

        // Another profile (Chrome mode, no Chrome here) shows nothing; back again shows it.
        window->selectProfile(google);
        QVERIFY(!window->bookmarkManager()->isNativeMode());
        QCOMPARE(barNames(window->bookmarkBar()), QStringList());
        window->selectProfile(own);
        QCOMPARE(barNames(window->bookmarkBar()), QStringList{QStringLiteral("titled")});

        window.reset();
        window = openWindow();
        QCOMPARE(window->currentProfileId(), own);
        QCOMPARE(barNames(window->bookmarkBar()), QStringList{QStringLiteral("titled")});

        window->onDeleteProfileRequested(own);
        QVERIFY(!QFileInfo::exists(file));
    }

    void blankPageOpensNoDialog()
    {
        {
            ProfileManager profiles;
            AppManager apps;
            const QString own = profiles.createProfile(QStringLiteral("Own"), QColor("#336699"));
            profiles.setEmailProvider(own, QStringLiteral("generic"));
            apps.setActiveApp(own, apps.addApp(own, QStringLiteral("Blank"),
                                               QStringLiteral("about:blank"), QString(), true));
        }
        auto window = openWindow();
        QVERIFY(window->currentBrowser());
        QTest::qWait(200);
        QVERIFY(!pressStar(*window, [](BookmarkDialog *) {}));
        QVERIFY(window->bookmarkManager()->getBookmarkBar().isEmpty());
    }

    void chromeProfileLinkedFromADetectedAddress()
    {
        const QJsonObject infoCache{{"Default", QJsonObject{{"user_name", "first@example.com"}}},
                                    {"Profile 2", QJsonObject{{"user_name", "Me@Example.com"}}}};
        QVERIFY(TestKit::writeFile(
            chromePath(QStringLiteral("Local State")),
            QJsonDocument(QJsonObject{{"profile", QJsonObject{{"info_cache", infoCache}}}})
                .toJson()));
        QVERIFY(TestKit::writeFile(chromePath(QStringLiteral("Profile 2/Bookmarks")),
                                   chromeBookmarks(QStringLiteral("From Chrome"))));
        QString profile;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile(QStringLiteral("Mail"), QColor("#336699"));
            apps.setActiveApp(profile, apps.addApp(profile, QStringLiteral("Mail"), page("mail"),
                                                   QString(), true));
        }
        auto window = openWindow();
        QCOMPARE(barNames(window->bookmarkBar()), QStringList());

        window->onAppEmailDetected(profile, QStringLiteral("me@example.com"));
        QCOMPARE(window->profileManager()->getProfile(profile).chromeProfile,
                 QStringLiteral("Profile 2"));
        QVERIFY(TestKit::readFile(AppPaths::dataFile(QStringLiteral("profiles.json")))
                    .contains("\"Profile 2\""));
        QCOMPARE(barNames(window->bookmarkBar()), QStringList{QStringLiteral("From Chrome")});
        QPushButton *sync = window->bookmarkBar()
                                ->findChildren<QPushButton *>(QStringLiteral("syncBookmarkBtn"))
                                .last();
        QCOMPARE(
            sync->toolTip(),
            QStringLiteral("Sync from Chrome (Profile 2)\nEdit profile to change Chrome account"));

        // A later address from a page never moves the link.
        window->onAppEmailDetected(profile, QStringLiteral("first@example.com"));
        QCOMPARE(window->profileManager()->getProfile(profile).chromeProfile,
                 QStringLiteral("Profile 2"));

        // Another program's change reaches the bar.
        QVERIFY(TestKit::writeFile(chromePath(QStringLiteral("Profile 2/Bookmarks")),
                                   chromeBookmarks(QStringLiteral("Changed"))));
        QTRY_COMPARE_WITH_TIMEOUT(barNames(window->bookmarkBar()),
                                  QStringList{QStringLiteral("Changed")}, 30000);
    }

    void barFollowsThePreferenceOnAppsOnly()
    {
        QString withApp, withoutApp;
        {
            ProfileManager profiles;
            AppManager apps;
            withApp = profiles.createProfile(QStringLiteral("A"), QColor("#336699"));
            apps.setActiveApp(
                withApp, apps.addApp(withApp, QStringLiteral("A"), page("a"), QString(), true));
            withoutApp = profiles.createProfile(QStringLiteral("B"), QColor("#993366"));
        }
        auto window = openWindow();
        QVERIFY(window->bookmarkBar()->isVisible());
        window->preferences()->setBookmarkBarVisible(false);
        QVERIFY(!window->bookmarkBar()->isVisible());
        window->preferences()->setBookmarkBarVisible(true);
        QVERIFY(window->bookmarkBar()->isVisible());
        // The profile's home page is a generated page: no bars.
        window->selectProfile(withoutApp);
        QVERIFY(window->currentAppId().isEmpty());
        QVERIFY(!window->bookmarkBar()->isVisible());
    }

    void barOpensBookmarks()
    {
        QString profile;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile(QStringLiteral("P"), QColor("#336699"));
            apps.setActiveApp(
                profile, apps.addApp(profile, QStringLiteral("A"), page("a"), QString(), true));
        }
        auto window = openWindow();
        BrowserWidget *app = window->currentBrowser();
        QTRY_COMPARE_WITH_TIMEOUT(app->title(), QStringLiteral("a"), 10000);

        Q_EMIT window->bookmarkBar()->openUrlInCurrentTab(page("here"));
        QTRY_COMPARE_WITH_TIMEOUT(app->title(), QStringLiteral("here"), 10000);

        Q_EMIT window->bookmarkBar()->openUrlInNewTab(page("there"));
        QVERIFY(!window->currentTabId().isEmpty());
        QCOMPARE(window->tabManager()->getTab(profile, window->currentTabId()).url, page("there"));

        // Without a selected profile nothing opens.
        window->onDeleteProfileRequested(profile);
        QVERIFY(window->currentProfileId().isEmpty());
        window->onBookmarkOpenInNewTab(page("nowhere"));
        QVERIFY(window->tabManager()->getTabsForProfile(profile).isEmpty());
    }
};

int main(int argc, char *argv[])
{
    TestKit::prepareProcess();
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    int result = 1;
    {
        WebEngineContext context;
        TestBookmarkBarWindow test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "tst_bookmarkbarwindow.moc"
