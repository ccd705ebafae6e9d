#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QWebEnginePage>

#include <functional>
#include <memory>

#include "TestKit.h"
#include "WindowTestKit.h"
#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/EditTabGroupDialog.h"
#include "bookmarks/FloatingGroupWindow.h"
#include "bookmarks/FloatingTabWindow.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "projects/Project.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectWindow.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "window/Tessaravine.h"

using WindowTest::evaluate;
using WindowTest::openWindow;
using WindowTest::tabView;

namespace {

// Runs `act` on the modal widget of type T that `accept` picks, once it is open; gives up after
// 10 s and closes whatever is modal then.
template<typename T>
void whenModalOpens(
    std::function<void(T *)> act, std::function<bool(T *)> accept = [](T *) { return true; })
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act, accept] {
        auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        if (modal && accept(modal)) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    QTimer::singleShot(10000, poll, [poll] {
        if (!poll->isActive())
            return;
        poll->stop();
        if (auto *modal = QApplication::activeModalWidget())
            modal->close();
        poll->deleteLater();
    });
    poll->start();
}

// Stands in for the desktop's handler of web addresses.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

// Lists given as "a,b,c" in the tables.
QStringList list(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

} // namespace

// Tab groups and pop-outs in the main window, with the real engine offscreen; tab addresses are
// pages of a local server that counts its requests.
class TestTabGroups : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    QString m_profile;
    QString m_app;

    QString page(const QString &name) const { return WindowTest::pageUrl(*m_server, name); }

    QStringList pages(const QString &names) const
    {
        QStringList urls;
        for (const QString &name : list(names))
            urls << page(name);
        return urls;
    }

    int hits(const QString &name) const { return WindowTest::hits(*m_server, name); }

    QStringList memberUrls(Tessaravine &window, const QString &groupId) const
    {
        QStringList urls;
        for (const Tab &tab : window.tabManager()->getTabsInGroup(m_profile, groupId))
            urls << tab.url;
        return urls;
    }

    // A group of tabs on `names` (made before the window opens), its id first, then the tab ids.
    QStringList makeGroup(const QString &names, bool saved, const QString &savedNames = QString())
    {
        TabManager store;
        const QString group = store.createGroup(m_profile, "G", 4, saved);
        QStringList ids{group};
        for (const QString &url : pages(names)) {
            ids << store.createTab(m_profile, url, "New Tab");
            store.addTabToGroup(m_profile, ids.last(), group);
        }
        if (!savedNames.isEmpty()) {
            TabGroup record = store.getGroup(m_profile, group);
            record.savedUrls = pages(savedNames);
            store.updateGroup(m_profile, group, record);
        }
        return ids;
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(WindowTest::serveNamedPages(*m_server));
        ProfileManager profiles;
        AppManager apps;
        m_profile = profiles.createProfile("P", QColor("#336699"));
        m_app = apps.addApp(m_profile, "App", page("app"), QString(), true);
        apps.setActiveApp(m_profile, m_app);
    }

    void cleanup()
    {
        m_server.reset();
        m_home.reset();
    }

    // ---- groups ----------------------------------------------------------------------------

    void aGroupMadeFromATabTakesTheCountAsColour_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<bool>("existingSaved");
        QTest::addColumn<int>("colour");
        QTest::newRow("first: grey") << 0 << false << 0;
        QTest::newRow("second") << 1 << false << 1;
        QTest::newRow("ninth") << 8 << false << 8;
        QTest::newRow("tenth: grey again") << 9 << false << 0;
        QTest::newRow("after three saved groups") << 3 << true << 3;
    }

    void aGroupMadeFromATabTakesTheCountAsColour()
    {
        QFETCH(int, existing);
        QFETCH(bool, existingSaved);
        QFETCH(int, colour);
        QString tab;
        {
            TabManager store;
            for (int i = 0; i < existing; ++i)
                store.createGroup(m_profile, QString(), 5, existingSaved);
            tab = store.createTab(m_profile, page("t"), "New Tab");
        }
        auto window = openWindow();
        window->onCreateGroupRequested(m_profile, tab);
        const QString group = window->tabManager()->getTab(m_profile, tab).groupId;
        QVERIFY(!group.isEmpty());
        window->tabManager()->flushPendingWrites();
        TabManager reread; // what tabs.json holds
        QCOMPARE(reread.getGroup(m_profile, group).color, colour);
        QVERIFY(!reread.getGroup(m_profile, group).isSaved);
        QVERIFY(reread.getGroup(m_profile, group).name.isEmpty());
    }

    void renameAndRecolourOnlyKnownGroups()
    {
        const QStringList ids = makeGroup("a", false);
        auto window = openWindow();
        QSignalSpy changes(window->tabManager(), &TabManager::groupChanged);
        window->onRenameGroupRequested(m_profile, ids.first(), "  Spaced ");
        window->onRecolorGroupRequested(m_profile, ids.first(), 6);
        QCOMPARE(window->tabManager()->getGroup(m_profile, ids.first()).name,
                 QStringLiteral("  Spaced "));
        QCOMPARE(window->tabManager()->getGroup(m_profile, ids.first()).color, 6);
        window->onRenameGroupRequested(m_profile, "grp_ffffffff", "X");
        window->onRecolorGroupRequested(m_profile, "grp_ffffffff", 2);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(window->tabManager()->getGroupsForProfile(m_profile).size(), 1);
    }

    void createNewTabGroup_data()
    {
        QTest::addColumn<QString>("existing"); // group names before
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("answer"); // save, cancel, delete
        QTest::newRow("2 and 7 give 8; a capital does not count")
            << "tab group 2,tab group 7,Tab group 9"
            << "tab group 8"
            << "save";
        QTest::newRow("none: 1") << ""
                                 << "tab group 1"
                                 << "save";
        QTest::newRow("cancel leaves no trace") << ""
                                                << "tab group 1"
                                                << "cancel";
        QTest::newRow("delete leaves no trace") << ""
                                                << "tab group 1"
                                                << "delete";
    }

    void createNewTabGroup()
    {
        QFETCH(QString, existing);
        QFETCH(QString, proposed);
        QFETCH(QString, answer);
        {
            TabManager store;
            for (const QString &name : list(existing))
                store.createGroup(m_profile, name, 1, false);
        }
        auto window = openWindow();
        const int before = window->tabManager()->getGroupsForProfile(m_profile).size();
        const int tabsBefore = window->tabManager()->getTabsForProfile(m_profile).size();
        const QString url = page("saved");
        QString shownName;
        whenModalOpens<EditTabGroupDialog>([&, url](EditTabGroupDialog *dialog) {
            shownName = dialog->groupName();
            if (answer == QLatin1String("cancel")) {
                dialog->reject();
            } else if (answer == QLatin1String("delete")) {
                dialog->done(EditTabGroupDialog::DeleteResult);
            } else {
                whenModalOpens<QDialog>(
                    [url](QDialog *add) {
                        add->findChild<QLineEdit *>("tabUrlEdit")->setText(url);
                        add->findChild<QPushButton *>("addButton")->click();
                    },
                    [](QDialog *d) { return d->objectName() == QLatin1String("addTabDialog"); });
                dialog->showAddTabDialog();
                dialog->findChild<QLineEdit *>("groupNameEdit")->setText("Reading");
                dialog->findChild<QPushButton *>("saveButton")->click();
            }
        });
        window->onCreateTabGroup(m_profile);
        QCOMPARE(shownName, proposed);
        QCOMPARE(window->tabManager()->getTabsForProfile(m_profile).size(), tabsBefore);
        const QList<TabGroup> saved = window->tabManager()->getSavedGroupsForProfile(m_profile);
        if (answer != QLatin1String("save")) {
            QVERIFY(saved.isEmpty());
            QCOMPARE(window->tabManager()->getGroupsForProfile(m_profile).size(), before);
            return;
        }
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().name, QStringLiteral("Reading"));
        QCOMPARE(saved.first().savedUrls, QStringList{url});
        QVERIFY(saved.first().color >= 0 && saved.first().color <= 8);
    }

    void theGroupsMenuListsSavedGroups()
    {
        {
            TabManager store;
            store.createGroup(m_profile, "Named & co", 2, true);
            store.createGroup(m_profile, QString(), 3, true);
            store.createGroup(m_profile, "Unsaved", 4, false);
        }
        auto window = openWindow();
        QStringList texts;
        QList<QRgb> dots;
        QTimer::singleShot(200, window.get(), [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                texts << action->text();
                if (!action->icon().isNull())
                    dots << action->icon().pixmap(8, 8).toImage().pixel(4, 4);
            }
            menu->close();
        });
        window->onTabGroupsMenuRequested(window->mapToGlobal(QPoint(100, 100)));
        QCOMPARE(texts, QStringList({"Create New Tab Group", "Named && co", "Unnamed group"}));
        QCOMPARE(dots.size(), 2);
        QCOMPARE(QColor(dots.at(0)).name(QColor::HexRgb).toUpper(),
                 QString::fromLatin1(MainTabBar::groupColorHex(2)));
    }

    void openingASavedGroup_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("after"); // member pages after opening, in order
        QTest::addColumn<QString>("shown");
        QTest::newRow("all members open") << "a,b" << false << "a,b"
                                          << "a,b"
                                          << "a";
        QTest::newRow("all hidden") << "a,b" << true << "a,b"
                                    << "a,b"
                                    << "a";
        QTest::newRow("no members, three URLs") << "" << false << "x,y,z"
                                                << "x,y,z"
                                                << "x";
        QTest::newRow("a URL saved twice") << "" << false << "x,x"
                                           << "x,x"
                                           << "x";
        QTest::newRow("one missing") << "a" << true << "a,m"
                                     << "a,m"
                                     << "a";
    }

    void openingASavedGroup()
    {
        QFETCH(QString, members);
        QFETCH(bool, hidden);
        QFETCH(QString, saved);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        const QStringList ids = makeGroup(members, true, saved);
        auto window = openWindow();
        for (const QString &tab : ids.mid(1)) {
            window->switchToTab(m_profile, tab);
            if (hidden)
                window->closeTab(m_profile, tab);
        }
        window->onOpenTabGroup(m_profile, ids.first());
        QCOMPARE(memberUrls(*window, ids.first()), pages(after));
        for (const Tab &tab : window->tabManager()->getTabsInGroup(m_profile, ids.first())) {
            QVERIFY(!window->hiddenGroupTabIds().contains(tab.id));
            QVERIFY(tabView(*window, m_profile, tab.id));
        }
        QCOMPARE(window->tabManager()->getTab(m_profile, window->currentTabId()).url, page(shown));
        QCOMPARE(window->browserStack()->currentWidget(),
                 tabView(*window, m_profile, window->currentTabId()));
    }

    // A group saved with a bare path or a file address opens its web addresses only.
    void openingASavedGroupSkipsLocalFiles()
    {
        const QStringList ids = makeGroup(QString(), true);
        {
            TabManager store;
            TabGroup record = store.getGroup(m_profile, ids.first());
            record.savedUrls = {QStringLiteral("/d.html"), page("a"),
                                QStringLiteral("file:///etc/hostname")};
            store.updateGroup(m_profile, ids.first(), record);
        }
        auto window = openWindow();
        QTest::ignoreMessage(QtWarningMsg,
                             "[Tessaravine] a saved group address is a local file; not opened");
        QTest::ignoreMessage(QtWarningMsg,
                             "[Tessaravine] a saved group address is a local file; not opened");
        window->onOpenTabGroup(m_profile, ids.first());
        QCOMPARE(memberUrls(*window, ids.first()), pages("a"));
    }

    void editorSaveReconcilesTheMembers_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("removeRows"); // row indexes, removed from the last one down
        QTest::addColumn<QString>("addRows");    // "name=page" or "page"
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("customTitle"); // the title of a tab made from a named row
        QTest::newRow("same URL twice, one row removed") << "a,a"
                                                         << ""
                                                         << "1"
                                                         << ""
                                                         << "a,a"
                                                         << "";
        QTest::newRow("same URL twice, both removed") << "a,a,b"
                                                      << ""
                                                      << "0,1"
                                                      << ""
                                                      << "b"
                                                      << "";
        QTest::newRow("a row on a member's URL") << "a"
                                                 << ""
                                                 << ""
                                                 << "a"
                                                 << "a"
                                                 << "";
        QTest::newRow("a custom title") << "a"
                                        << ""
                                        << ""
                                        << "Docs=c"
                                        << "a,c"
                                        << "Docs";
        QTest::newRow("no members: a tab per row") << ""
                                                   << "x,y"
                                                   << ""
                                                   << ""
                                                   << "x,y"
                                                   << "";
    }

    void editorSaveReconcilesTheMembers()
    {
        QFETCH(QString, members);
        QFETCH(QString, saved);
        QFETCH(QString, removeRows);
        QFETCH(QString, addRows);
        QFETCH(QString, after);
        QFETCH(QString, customTitle);
        const QStringList ids = makeGroup(members, true, saved);
        auto window = openWindow();
        const QMap<QString, QString> custom{{"Docs", page("c")}};
        whenModalOpens<EditTabGroupDialog>([&](EditTabGroupDialog *dialog) {
            QStringList removals = list(removeRows);
            std::reverse(removals.begin(), removals.end());
            for (const QString &row : removals)
                dialog->removeEntry(row.toInt());
            for (const QString &row : list(addRows)) {
                const QString name = row.contains('=') ? row.section('=', 0, 0) : QString();
                const QString url = page(row.section('=', -1));
                whenModalOpens<QDialog>(
                    [name, url](QDialog *add) {
                        add->findChild<QLineEdit *>("tabNameEdit")->setText(name);
                        add->findChild<QLineEdit *>("tabUrlEdit")->setText(url);
                        add->findChild<QPushButton *>("addButton")->click();
                    },
                    [](QDialog *d) { return d->objectName() == QLatin1String("addTabDialog"); });
                dialog->showAddTabDialog();
            }
            dialog->findChild<QPushButton *>("saveButton")->click();
        });
        window->onEditTabGroup(m_profile, ids.first());
        QCOMPARE(memberUrls(*window, ids.first()), pages(after));
        for (const QString &tab : ids.mid(1)) {
            if (window->tabManager()->getTab(m_profile, tab).isEmpty())
                QTRY_VERIFY(!tabView(*window, m_profile, tab));
        }
        if (!customTitle.isEmpty()) {
            const Tab made = window->tabManager()->getTabsInGroup(m_profile, ids.first()).last();
            QCOMPARE(made.title, customTitle);
            QVERIFY(made.hasCustomTitle);
        }
    }

    void pressingAChipWhileAnAppShows_data()
    {
        QTest::addColumn<bool>("onTab");
        QTest::addColumn<bool>("activeTab"); // the profile has an active tab outside the group
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QString>("shown"); // "tab", "member" or "app"
        QTest::newRow("a tab on screen: collapses") << true << true << true << "tab";
        QTest::newRow("an app: its active tab") << false << true << false << "tab";
        QTest::newRow("an app, no active tab: the group's first")
            << false << false << false << "member";
    }

    void pressingAChipWhileAnAppShows()
    {
        QFETCH(bool, onTab);
        QFETCH(bool, activeTab);
        QFETCH(bool, collapsed);
        QFETCH(QString, shown);
        const QStringList ids = makeGroup("m1,m2", false);
        QString other;
        {
            TabManager store;
            other = store.createTab(m_profile, page("other"), "New Tab");
            if (activeTab)
                store.setActiveTab(m_profile, other);
            store.flushPendingWrites();
        }
        auto window = openWindow();
        if (onTab)
            window->switchToTab(m_profile, other);
        else
            window->switchToApp(m_profile, m_app);
        window->onToggleGroupCollapseRequested(m_profile, ids.first());
        QCOMPARE(window->tabManager()->getGroup(m_profile, ids.first()).isCollapsed, collapsed);
        QCOMPARE(window->currentTabId(), shown == QLatin1String("tab") ? other : ids.at(1));
    }

    void closingAGroup_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("pinnedMember");
        QTest::newRow("unsaved: gone") << false << false;
        QTest::newRow("saved: kept with its URLs") << true << false;
        QTest::newRow("a pinned member stays, ungrouped") << false << true;
    }

    void closingAGroup()
    {
        QFETCH(bool, saved);
        QFETCH(bool, pinnedMember);
        const QStringList ids = makeGroup("a,b", saved, saved ? "a,b" : "");
        if (pinnedMember) {
            TabManager store;
            Tab tab = store.getTab(m_profile, ids.at(1));
            tab.isPinned = true;
            store.updateTab(m_profile, ids.at(1), tab);
        }
        auto window = openWindow();
        window->switchToTab(m_profile, ids.at(2));
        window->onCloseGroupRequested(m_profile, ids.first());
        const TabGroup group = window->tabManager()->getGroup(m_profile, ids.first());
        QCOMPARE(group.isEmpty(), !saved);
        if (saved)
            QCOMPARE(group.savedUrls, pages("a,b"));
        QVERIFY(window->tabManager()->getTab(m_profile, ids.at(2)).isEmpty());
        const Tab first = window->tabManager()->getTab(m_profile, ids.at(1));
        QCOMPARE(first.isEmpty(), !pinnedMember);
        if (pinnedMember) {
            QVERIFY(first.groupId.isEmpty());
            QVERIFY(!window->hiddenGroupTabIds().contains(first.id));
        }
        QTRY_VERIFY(!tabView(*window, m_profile, ids.at(2)));
    }

    // ---- pop-outs --------------------------------------------------------------------------

    void aTabPopsOutAndComesBackWithoutAReload()
    {
        auto window = openWindow();
        const QString popped = window->createTab(m_profile, page("keep"));
        const QString other = window->createTab(m_profile, page("other"));
        window->switchToTab(m_profile, popped);
        BrowserWidget *view = tabView(*window, m_profile, popped);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("keep"), 10000);
        QTRY_COMPARE(window->tabManager()->getTab(m_profile, popped).title, QStringLiteral("keep"));
        evaluate(view->page(), "window.marker = 42");
        QCOMPARE(hits("keep"), 1);

        emit window->tabBar()->tabPopoutRequested(m_profile, popped);
        QCOMPARE(window->floatingTabWindows().size(), 1);
        FloatingTabWindow *popout = window->floatingTabWindows().first();
        QCOMPARE(popout->windowTitle(), QStringLiteral("Tessaravine — keep"));
        QCOMPARE(popout->size(), QSize(800, 600));
        QCOMPARE(popout->minimumSize(), QSize(600, 400));
        QCOMPARE(view->window(), popout);
        QCOMPARE(window->currentTabId(), other);
        QCOMPARE(window->browserStack()->indexOf(view), -1);
        bool marked = false;
        for (QPushButton *button : window->tabBar()->findChildren<QPushButton *>())
            marked |= button->text() == QStringLiteral("⊞") &&
                      button->toolTip() == QStringLiteral("Show floating window");
        QVERIFY(marked);

        // Again: the same window; selecting it in the main bar raises it too.
        emit window->tabBar()->tabPopoutRequested(m_profile, popped);
        emit window->tabBar()->tabSelected(m_profile, popped);
        QCOMPARE(window->floatingTabWindows().size(), 1);
        QCOMPARE(window->currentTabId(), other);
        QCOMPARE(view->window(), popout);

        const QPointer<FloatingTabWindow> watch = popout;
        popout->close();
        QVERIFY(window->floatingTabWindows().isEmpty());
        QTRY_VERIFY(!watch);
        QVERIFY(window->browserStack()->indexOf(view) >= 0);
        window->switchToTab(m_profile, popped);
        QCOMPARE(window->browserStack()->currentWidget(), view);
        QCOMPARE(evaluate(view->page(), "window.marker").toInt(), 42);
        QCOMPARE(hits("keep"), 1);
    }

    void theOnlyTabPoppedOutLeavesTheActiveApp()
    {
        auto window = openWindow();
        const QString only = window->createTab(m_profile, page("only"));
        window->onTabPopoutRequested(m_profile, only);
        QVERIFY(window->currentTabId().isEmpty());
        QCOMPARE(window->currentAppId(), m_app);
        QCOMPARE(window->browserStack()->currentWidget(), window->currentBrowser());
        window->floatingTabWindows().first()->close();
    }

    // A tab restored at start and never selected: its pop-out gets a view on the stored address
    // and comes up in front with the focus; the default browser gets the stored address, with
    // no view made for it.
    void aNeverShownTabPopsOutAndLeaves()
    {
        QString restored;
        {
            TabManager store;
            restored = store.createTab(m_profile, page("restored"), "restored");
        }
        auto window = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(!tabView(*window, m_profile, restored));

        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        emit window->tabBar()->openInExternalBrowserRequested(m_profile, restored, QString());
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(page("restored"))});
        QVERIFY(!tabView(*window, m_profile, restored));

        window->activateWindow();
        emit window->tabBar()->tabPopoutRequested(m_profile, restored);
        QCOMPARE(window->floatingTabWindows().size(), 1);
        FloatingTabWindow *popout = window->floatingTabWindows().first();
        QVERIFY(popout->isVisible());
        BrowserWidget *view = tabView(*window, m_profile, restored);
        QVERIFY(view);
        QCOMPARE(view->window(), popout);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("restored"), 10000);
        QCOMPARE(hits("restored"), 1);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == popout; }));
        popout->close();
    }

    // The group window's "◎", star and chip menu act on its own tab and group, as the main
    // window's do on its.
    void aGroupWindowsOwnControls()
    {
        const QStringList ids = makeGroup("c1,c2", false);
        auto window = openWindow();
        window->onGroupPopoutRequested(m_profile, ids.first());
        FloatingGroupWindow *popout = window->floatingGroupWindows().first();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == popout; }));
        BrowserWidget *shown = popout->activeBrowser();
        QVERIFY(shown);
        QTRY_COMPARE_WITH_TIMEOUT(shown->title(), QStringLiteral("c1"), 10000);

        Project *project = window->projectManager()->createProject(QStringLiteral("Notes"), {});
        QVERIFY(project);
        auto *capture = popout->tabBar()->findChild<QPushButton *>("captureToProjectBtn");
        QVERIFY(capture && capture->isVisible());
        QStringList labels;
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions()) {
                labels << action->text();
                if (action->text() == QStringLiteral("◎ Notes"))
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        capture->click();
        QVERIFY(labels.contains(QStringLiteral("◎ Notes")));
        QVERIFY(QTest::qWaitFor([&] { return window->openProjectCaptureCount() == 0; }, 20000));
        const QStringList notes = project->listArtifacts("inbox");
        QCOMPARE(notes.size(), 1);
        QVERIFY(QString::fromUtf8(TestKit::readFile(notes.first())).contains(page("c1")));
        for (const QPointer<ProjectWindow> &projectWindow : window->projectWindows())
            if (projectWindow)
                projectWindow->close();

        QString offered;
        whenModalOpens<BookmarkDialog>([&](BookmarkDialog *dialog) {
            offered = dialog->url();
            dialog->reject();
        });
        emit popout->navBar()->addBookmarkRequested();
        QCOMPARE(offered, page("c1"));

        emit popout->tabBar()->renameGroupRequested(m_profile, ids.first(), "Renamed");
        emit popout->tabBar()->recolorGroupRequested(m_profile, ids.first(), 6);
        const TabGroup group = window->tabManager()->getGroup(m_profile, ids.first());
        QCOMPARE(group.name, QStringLiteral("Renamed"));
        QCOMPARE(group.color, 6);
        QCOMPARE(popout->windowTitle(), QStringLiteral("Tessaravine — Renamed"));

        const QPointer<FloatingGroupWindow> watch = popout;
        emit popout->tabBar()->closeGroupRequested(m_profile, ids.first());
        QVERIFY(window->floatingGroupWindows().isEmpty());
        QVERIFY(window->tabManager()->getGroup(m_profile, ids.first()).isEmpty());
        QTRY_VERIFY(!watch);
    }

    // Ctrl+T and the menu bar's entry open a tab in the profile shown, also in one without an
    // e-mail address or picture, whose tab bar offers no "+".
    void ctrlTOpensATab()
    {
        auto window = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->currentProfileId(), m_profile);
        auto *plus = window->tabBar()->findChild<QPushButton *>("newTabBtn");
        QVERIFY(plus && !plus->isVisible());
        QAction *entry = window->findChild<QAction *>("newTabAction");
        QVERIFY(entry);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(window->tabManager()->getTabsForProfile(m_profile).size(), 1);
        QVERIFY(!window->currentTabId().isEmpty());
        entry->trigger();
        QCOMPARE(window->tabManager()->getTabsForProfile(m_profile).size(), 2);
    }

    void aGroupPopsOutWithItsHiddenMember()
    {
        const QStringList ids = makeGroup("g1,g2,g3", true, "g1,g2,g3");
        QString outside;
        {
            TabManager store;
            outside = store.createTab(m_profile, page("outside"), "New Tab");
        }
        auto window = openWindow();
        window->switchToTab(m_profile, ids.at(1));
        window->closeTab(m_profile, ids.at(2)); // hidden member
        QVERIFY(window->hiddenGroupTabIds().contains(ids.at(2)));

        window->onGroupPopoutRequested(m_profile, ids.first());
        QCOMPARE(window->floatingGroupWindows().size(), 1);
        FloatingGroupWindow *popout = window->floatingGroupWindows().first();
        QCOMPARE(popout->windowTitle(), QStringLiteral("Tessaravine — G"));
        QCOMPARE(popout->tabs().size(), 3);
        QCOMPARE(popout->activeTabId(), ids.at(1));
        QVERIFY(!window->hiddenGroupTabIds().contains(ids.at(2)));
        QVERIFY(popout->bookmarkBar());
        QCOMPARE(window->currentTabId(), outside);
        QTRY_COMPARE_WITH_TIMEOUT(popout->navBar()->findChild<QLineEdit *>()->text(), page("g1"),
                                  10000);
        // The window's own bar has no pop-out buttons.
        for (QPushButton *button : popout->tabBar()->findChildren<QPushButton *>())
            QVERIFY(button->text() != QStringLiteral("↗"));

        // "+" adds a member after the group's last one, shown in the window, and the main window
        // keeps what it showed; no empty address is saved.
        emit popout->tabBar()->newTabRequested();
        QCOMPARE(popout->tabs().size(), 4);
        const QList<Tab> members = window->tabManager()->getTabsInGroup(m_profile, ids.first());
        QCOMPARE(members.size(), 4);
        QCOMPARE(popout->activeTabId(), members.last().id);
        QCOMPARE(window->currentTabId(), outside);
        QCOMPARE(window->tabManager()->getGroup(m_profile, ids.first()).savedUrls.size(), 3);
        emit popout->bookmarkBar()->openUrlInNewTab(page("marked"));
        QCOMPARE(window->tabManager()->getGroup(m_profile, ids.first()).savedUrls.last(),
                 page("marked"));

        // Closing tabs there hides them in the main window; the last one closes the window.
        for (const Tab &tab : popout->tabs()) {
            emit popout->tabBar()->tabCloseRequested(m_profile, tab.id);
            QVERIFY(window->hiddenGroupTabIds().contains(tab.id));
        }
        QVERIFY(window->floatingGroupWindows().isEmpty());
        for (const Tab &tab : window->tabManager()->getTabsInGroup(m_profile, ids.first()))
            QTRY_VERIFY(!tabView(*window, m_profile, tab.id));
        QCOMPARE(window->tabManager()->getTabsInGroup(m_profile, ids.first()).size(), 5);
    }

    void theEditorHandsNewTabsToAPoppedOutGroup()
    {
        const QStringList ids = makeGroup("e1", true, "e1");
        auto window = openWindow();
        window->switchToApp(m_profile, m_app);
        window->onGroupPopoutRequested(m_profile, ids.first());
        FloatingGroupWindow *popout = window->floatingGroupWindows().first();
        const QString url = page("e2");
        whenModalOpens<EditTabGroupDialog>([url](EditTabGroupDialog *dialog) {
            whenModalOpens<QDialog>(
                [url](QDialog *add) {
                    add->findChild<QLineEdit *>("tabUrlEdit")->setText(url);
                    add->findChild<QPushButton *>("addButton")->click();
                },
                [](QDialog *d) { return d->objectName() == QLatin1String("addTabDialog"); });
            dialog->showAddTabDialog();
            dialog->findChild<QPushButton *>("saveButton")->click();
        });
        window->onEditTabGroup(m_profile, ids.first());
        QCOMPARE(popout->tabs().size(), 2);
        const QString made = popout->tabs().last().id;
        QCOMPARE(popout->activeTabId(), made);
        QCOMPARE(tabView(*window, m_profile, made)->window(), popout);
        // The main window shows its app again, not the tab it made on the way.
        QVERIFY(window->currentTabId().isEmpty());
        QCOMPARE(window->currentAppId(), m_app);
        QCOMPARE(window->browserStack()->currentWidget(), window->currentBrowser());
        popout->close();
    }

    void destroyingAPoppedOutView_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("closing the tab in the main bar") << "close tab";
        QTest::newRow("closing its group") << "close group";
        QTest::newRow("deleting its group in the editor") << "delete group";
        QTest::newRow("the editor removes a member") << "editor removal";
        QTest::newRow("deleting the profile") << "delete profile";
    }

    void destroyingAPoppedOutView()
    {
        QFETCH(QString, how);
        const QStringList ids = makeGroup("d1,d2", true, "d1,d2");
        QString loose;
        {
            TabManager store;
            loose = store.createTab(m_profile, page("loose"), "New Tab");
        }
        auto window = openWindow();
        window->switchToTab(m_profile, loose);
        window->onGroupPopoutRequested(m_profile, ids.first());
        window->onTabPopoutRequested(m_profile, loose);
        QCOMPARE(window->floatingGroupWindows().size(), 1);
        QCOMPARE(window->floatingTabWindows().size(), 1);
        const QPointer<FloatingGroupWindow> group = window->floatingGroupWindows().first();
        const QPointer<FloatingTabWindow> single = window->floatingTabWindows().first();
        const QPointer<BrowserWidget> d1 = tabView(*window, m_profile, ids.at(1));
        const QPointer<BrowserWidget> looseView = tabView(*window, m_profile, loose);

        if (how == QLatin1String("close tab")) {
            emit window->tabBar()->tabCloseRequested(m_profile, loose);
            emit window->tabBar()->tabCloseRequested(m_profile, ids.at(1));
            QVERIFY(window->floatingTabWindows().isEmpty());
            QCOMPARE(group->tabs().size(), 1);
        } else if (how == QLatin1String("close group")) {
            emit window->tabBar()->closeGroupRequested(m_profile, ids.first());
            QVERIFY(window->floatingGroupWindows().isEmpty());
        } else if (how == QLatin1String("delete group") || how == QLatin1String("editor removal")) {
            const bool remove = how == QLatin1String("editor removal");
            whenModalOpens<EditTabGroupDialog>([remove](EditTabGroupDialog *dialog) {
                if (remove) {
                    dialog->removeEntry(0);
                    dialog->findChild<QPushButton *>("saveButton")->click();
                } else {
                    dialog->done(EditTabGroupDialog::DeleteResult);
                }
            });
            emit window->tabBar()->editTabGroupRequested(m_profile, ids.first());
            if (remove) {
                QCOMPARE(group->tabs().size(), 1);
                QCOMPARE(group->tabs().first().id, ids.at(2));
            } else {
                QVERIFY(window->floatingGroupWindows().isEmpty());
            }
        } else {
            window->onDeleteProfileRequested(m_profile);
            QVERIFY(window->floatingGroupWindows().isEmpty());
            QVERIFY(window->floatingTabWindows().isEmpty());
        }
        QTRY_VERIFY(!d1);
        if (how == QLatin1String("close tab") || how == QLatin1String("delete profile"))
            QTRY_VERIFY(!looseView);
        // Whatever is still open keeps working on what it holds.
        if (group) {
            for (const Tab &tab : group->tabs())
                group->switchToTab(tab.id);
            QVERIFY(group->activeBrowser());
            group->close();
        }
        if (single)
            single->close();
        QTest::qWait(50);
    }

    void themeAndQuitReachOpenPopouts()
    {
        const QStringList ids = makeGroup("q1", false);
        auto window = openWindow();
        const QString tab = window->createTab(m_profile, page("q2"));
        window->onTabPopoutRequested(m_profile, tab);
        window->onGroupPopoutRequested(m_profile, ids.first());
        const QPointer<FloatingTabWindow> single = window->floatingTabWindows().first();
        const QPointer<FloatingGroupWindow> group = window->floatingGroupWindows().first();
        window->preferences()->setDarkModeEnabled(!window->preferences()->darkModeEnabled());
        const QString sheet = QStringLiteral("background-color: %1;").arg(Style::Color::Background);
        QCOMPARE(single->styleSheet(), sheet);
        QCOMPARE(group->styleSheet(), sheet);

        window->shutDown();
        QVERIFY(!single);
        QVERIFY(!group);
        QVERIFY(window->floatingTabWindows().isEmpty());
        QVERIFY(window->floatingGroupWindows().isEmpty());
        QVERIFY(window->browserManager()->keys().isEmpty());
    }
};

TSV_WINDOW_TEST_MAIN(TestTabGroups)

#include "tst_tabgroups.moc"
