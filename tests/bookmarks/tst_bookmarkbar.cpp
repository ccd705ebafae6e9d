#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

#include <memory>

#include "BookmarkBarTestKit.h"
#include "TestKit.h"
#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkManager.h"
#include "core/TabManager.h"
#include "widgets/MainTabBar.h"

using namespace BookmarkTestKit;

namespace {

const QString ProfileId = QStringLiteral("a0a0a0a0a");
const QString OtherProfileId = QStringLiteral("b1b1b1b1b");

QList<QPushButton *> liveButtons(const BookmarkBar &bar, const QString &name)
{
    // Old widgets wait hidden for the event loop to delete them.
    QList<QPushButton *> list;
    for (QPushButton *button : bar.findChildren<QPushButton *>(name, Qt::FindDirectChildrenOnly))
        if (!button->isHidden())
            list << button;
    return list;
}

QPushButton *liveButton(const BookmarkBar &bar, const QString &name)
{
    const QList<QPushButton *> list = liveButtons(bar, name);
    return list.size() == 1 ? list.first() : nullptr;
}

QStringList shownNames(const BookmarkBar &bar)
{
    QStringList names;
    for (QPushButton *button : liveButtons(bar, QStringLiteral("bookmarkButton")))
        names << button->text();
    return names;
}

int labelAdvance(const QString &name, bool folder)
{
    QFont font;
    font.setPointSize(12);
    const QFontMetrics metrics(font);
    QString label = metrics.elidedText(name, Qt::ElideRight, BookmarkBar::NameElideWidth);
    if (folder)
        label.prepend(QStringLiteral("📁 "));
    return metrics.horizontalAdvance(label);
}

QString plainOf(const QString &toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

// A Chrome bookmark file with one bookmark on its bar.
QByteArray chromeBookmarkFile(const QString &name)
{
    auto folder = [](const char *id, const char *title, const QJsonArray &children) {
        return QJsonObject{{"type", "folder"}, {"id", id}, {"name", title}, {"children", children}};
    };
    const QJsonObject page{
        {"type", "url"}, {"id", "5"}, {"name", name}, {"url", "https://chrome.example/"}};
    const QJsonObject roots{{"bookmark_bar", folder("1", "Bookmarks bar", QJsonArray{page})},
                            {"other", folder("2", "Other bookmarks", {})},
                            {"synced", folder("3", "Mobile bookmarks", {})}};
    return QJsonDocument(QJsonObject{{"version", 1}, {"roots", roots}}).toJson();
}

} // namespace

// The bar against a real own store in a temporary home; no Chrome profile exists there.
class TestBookmarkBar : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_chromeDir;
    std::unique_ptr<BookmarkManager> m_store;
    std::unique_ptr<TabManager> m_tabs;

    // Inside a window, as in the application: a top-level bar would not get narrower than its
    // buttons.
    std::unique_ptr<QWidget> m_host;

    BookmarkBar *openBar(int width, bool withTabs = true)
    {
        if (!m_host) {
            m_host = std::make_unique<QWidget>();
            m_host->resize(3200, 200);
            m_host->show();
        }
        auto *bar = new BookmarkBar(m_store.get(), m_host.get());
        if (withTabs)
            bar->setTabManager(m_tabs.get());
        bar->setProfile(ProfileId);
        bar->setGeometry(0, 0, width, BookmarkBar::BarHeight);
        bar->show();
        return bar;
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_chromeDir = std::make_unique<TestKit::ScopedEnv>(
            "TSV_CHROME_USER_DATA_DIR", m_home->filePath(QStringLiteral("chrome")).toUtf8());
        m_store = std::make_unique<BookmarkManager>();
        m_store->setActiveProfile(ProfileId, false, QString());
        m_tabs = std::make_unique<TabManager>(m_home->filePath(QStringLiteral("tabs.json")));
    }

    void cleanup()
    {
        cancelPending();
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        m_host.reset();
        m_tabs.reset();
        m_store.reset();
        m_chromeDir.reset();
        m_home.reset();
    }

    void emptyBarHasTabGroupsAndSync()
    {
        BookmarkBar *bar = openBar(800);
        QPushButton *groups = liveButton(*bar, QStringLiteral("fourSButton"));
        QVERIFY(groups);
        QCOMPARE(groups->text(), QStringLiteral("⊞"));
        QCOMPARE(groups->toolTip(), QStringLiteral("Tab Groups"));
        QCOMPARE(groups->size(), QSize(28, 28));
        QPushButton *sync = liveButton(*bar, QStringLiteral("syncBookmarkBtn"));
        QVERIFY(sync);
        QCOMPARE(sync->text(), QStringLiteral("↻"));
        QCOMPARE(
            sync->toolTip(),
            QStringLiteral("Sync from Chrome (Default)\nEdit profile to change Chrome account"));
        QVERIFY(liveButtons(*bar, QStringLiteral("bookmarkButton")).isEmpty());
        QVERIFY(!liveButton(*bar, QStringLiteral("bookmarkOverflowBtn")));
        QCOMPARE(bar->height(), 32);

        BookmarkBar *lone = openBar(800, false);
        QVERIFY(!liveButton(*lone, QStringLiteral("fourSButton")));
        QVERIFY(liveButton(*lone, QStringLiteral("syncBookmarkBtn")));
    }

    void labelsAndToolTips()
    {
        const QString longName = QString(60, QLatin1Char('W'));
        m_store->addBookmark(longName, QStringLiteral("https://long.example/"));
        const QString folder = m_store->addFolder(QStringLiteral("Tom & Jerry"));
        m_store->addBookmark(QStringLiteral("<b>bold</b>"), QStringLiteral("https://b.example/"));
        BookmarkBar *bar = openBar(3000);

        const QList<QPushButton *> buttons = liveButtons(*bar, QStringLiteral("bookmarkButton"));
        QCOMPARE(buttons.size(), 3);
        QVERIFY(buttons.at(0)->text().endsWith(QChar(0x2026)));
        QVERIFY(buttons.at(0)->text().size() < longName.size());
        QCOMPARE(buttons.at(0)->toolTip(), longName + QStringLiteral("\nhttps://long.example/"));
        QCOMPARE(buttons.at(0)->property("url").toString(),
                 QStringLiteral("https://long.example/"));
        QCOMPARE(buttons.at(0)->property("isFolder").toBool(), false);
        // "&" is a character of the name, not a keyboard shortcut.
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("📁 Tom && Jerry"));
        QCOMPARE(buttons.at(1)->property("guid").toString(), folder);
        QCOMPARE(buttons.at(1)->property("isFolder").toBool(), true);
        QCOMPARE(buttons.at(1)->property("url").toString(), QString());
        // A name that looks like markup shows as written, still on its own line.
        QCOMPARE(plainOf(buttons.at(2)->toolTip()),
                 QStringLiteral("<b>bold</b>\nhttps://b.example/"));
    }

    void fitting_data()
    {
        // The bar's width: 54 (margins and sync button) + the first `whole` entries' buttons
        // + `extra`. Three entries of which the last one needs no room for the overflow button.
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("shown");

        QTest::newRow("all fit exactly") << 3 << 0 << 3;
        QTest::newRow("last one a pixel short") << 3 << -1 << 2;
        QTest::newRow("second with room for overflow") << 2 << 32 << 2;
        QTest::newRow("second a pixel short of the reserve") << 2 << 31 << 1;
        QTest::newRow("narrower than the first") << 0 << -30 << 1;
    }

    void fitting()
    {
        QFETCH(int, whole);
        QFETCH(int, extra);
        QFETCH(int, shown);
        const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Beta folder"),
                                QStringLiteral("Gamma ray")};
        m_store->addBookmark(names.at(0), QStringLiteral("https://a.example/"));
        m_store->addFolder(names.at(1));
        m_store->addBookmark(names.at(2), QStringLiteral("https://g.example/"));
        int width = 54 + extra;
        for (int i = 0; i < whole; ++i)
            width += labelAdvance(names.at(i), i == 1) + 21;
        BookmarkBar *bar = openBar(width, false);
        QCOMPARE(bar->width(), width);

        QCOMPARE(shownNames(*bar).size(), shown);
        QPushButton *overflow = liveButton(*bar, QStringLiteral("bookmarkOverflowBtn"));
        QCOMPARE(bool(overflow), shown < 3);
        QCOMPARE(bar->overflowBookmarks().size(), 3 - shown);
        if (overflow) {
            QCOMPARE(overflow->text(), QStringLiteral(" » "));
            QCOMPARE(overflow->toolTip(), QStringLiteral("%1 more bookmarks").arg(3 - shown));
            QCOMPARE(bar->overflowBookmarks().first().name, names.at(shown));
        }
    }

    void rerenders_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rendered");
        QTest::newRow("same profile") << "same profile" << false;
        QTest::newRow("other profile") << "other profile" << true;
        QTest::newRow("height only") << "height" << false;
        QTest::newRow("width") << "width" << true;
        QTest::newRow("bookmark added") << "bookmark" << true;
        QTest::newRow("own saved group") << "own group" << true;
        QTest::newRow("other profile's saved group") << "other group" << false;
        QTest::newRow("theme") << "theme" << true;
        QTest::newRow("floating groups") << "floating" << true;
    }

    void rerenders()
    {
        QFETCH(QString, change);
        QFETCH(bool, rendered);
        BookmarkBar *bar = openBar(800);
        QPointer<QPushButton> sync = liveButton(*bar, QStringLiteral("syncBookmarkBtn"));
        QVERIFY(sync);

        if (change == QLatin1String("same profile"))
            bar->setProfile(ProfileId);
        else if (change == QLatin1String("other profile"))
            bar->setProfile(OtherProfileId);
        else if (change == QLatin1String("height")) {
            // The bar's height is fixed; a layout above it may still report another one.
            QResizeEvent resize(QSize(800, 40), QSize(800, 32));
            QCoreApplication::sendEvent(bar, &resize);
        } else if (change == QLatin1String("width"))
            bar->setGeometry(0, 0, 801, BookmarkBar::BarHeight);
        else if (change == QLatin1String("bookmark"))
            m_store->addBookmark(QStringLiteral("New"), QStringLiteral("https://n.example/"));
        else if (change == QLatin1String("own group"))
            m_tabs->createGroup(ProfileId, QStringLiteral("G"), 2, true);
        else if (change == QLatin1String("other group"))
            m_tabs->createGroup(OtherProfileId, QStringLiteral("G"), 2, true);
        else if (change == QLatin1String("theme"))
            bar->applyTheme();
        else if (change == QLatin1String("floating"))
            bar->setFloatingGroupIds({QStringLiteral("grp_00000000")});
        QCoreApplication::processEvents();

        QCOMPARE(sync.isNull() || sync->isHidden(), rendered);
        QVERIFY(liveButton(*bar, QStringLiteral("syncBookmarkBtn")));
    }

    void tabGroupsMenu()
    {
        m_tabs->createGroup(ProfileId, QString(), 0, true);
        m_tabs->createGroup(ProfileId, QStringLiteral("Work & play"), 3, true);
        m_tabs->createGroup(ProfileId, QStringLiteral("Unsaved"), 4, false);
        const QString wanted = m_tabs->getSavedGroupsForProfile(ProfileId).at(1).id;
        BookmarkBar *bar = openBar(800);
        QSignalSpy open(bar, &BookmarkBar::openTabGroupRequested);
        QSignalSpy create(bar, &BookmarkBar::createTabGroupRequested);

        QStringList entries;
        QColor firstDot, secondDot;
        whenMenuOpens([&](QMenu *menu) {
            entries = texts(menu);
            firstDot = menu->actions().at(2)->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
            secondDot = menu->actions().at(3)->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
            choose(menu, QStringLiteral("Work && play"));
        });
        liveButton(*bar, QStringLiteral("fourSButton"))->click();
        QCOMPARE(entries,
                 (QStringList{QStringLiteral("Create New Tab Group"), QStringLiteral("---"),
                              QStringLiteral("Unnamed group"), QStringLiteral("Work && play")}));
        QCOMPARE(firstDot, QColor(QLatin1String(MainTabBar::groupColorHex(0))));
        QCOMPARE(secondDot, QColor(QLatin1String(MainTabBar::groupColorHex(3))));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first(), (QVariantList{ProfileId, wanted}));

        whenMenuOpens([](QMenu *menu) { choose(menu, QStringLiteral("Create New Tab Group")); });
        liveButton(*bar, QStringLiteral("fourSButton"))->click();
        QCOMPARE(create.size(), 1);
        QCOMPARE(create.first().first().toString(), ProfileId);
    }

    // A click whose answer changes the store renders the bar while the button is still handling
    // the click: the old button must outlive it.
    void clickThatRerenders()
    {
        m_store->addBookmark(QStringLiteral("Page"), QStringLiteral("https://p.example/"));
        BookmarkBar *bar = openBar(800);
        QSignalSpy opened(bar, &BookmarkBar::openUrlInCurrentTab);
        QPointer<QPushButton> button = liveButton(*bar, QStringLiteral("bookmarkButton"));
        bool survived = false;
        connect(bar, &BookmarkBar::openUrlInCurrentTab, m_store.get(), [&] {
            m_store->addBookmark(QStringLiteral("Seen"), QStringLiteral("https://s.example/"));
            survived = !button.isNull();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(survived);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("https://p.example/"));
        QCOMPARE(shownNames(*bar), (QStringList{QStringLiteral("Page"), QStringLiteral("Seen")}));
        QTRY_VERIFY(button.isNull());
    }

    void folderMenus()
    {
        const QString top = m_store->addFolder(QStringLiteral("Top"));
        m_store->addBookmark(QStringLiteral("One & two"), QStringLiteral("https://1.example/"),
                             top);
        const QString inner = m_store->addFolder(QStringLiteral("Inner"), top);
        const QString deepest = m_store->addFolder(QStringLiteral("Deepest"), inner);
        m_store->addBookmark(QStringLiteral("Deep page"), QStringLiteral("https://d.example/"),
                             deepest);
        m_store->addFolder(QStringLiteral("Hollow"), top);
        BookmarkBar *bar = openBar(800);
        QSignalSpy opened(bar, &BookmarkBar::openUrlInCurrentTab);

        QStringList topEntries, innerEntries, deepestEntries, hollowEntries;
        bool hollowDisabled = false;
        bool folderIcons = false;
        whenMenuOpens([&](QMenu *menu) {
            topEntries = texts(menu);
            // Sub-folders carry the folder sign as their icon, bookmarks none.
            folderIcons = !actionNamed(menu, QStringLiteral("Inner"))->icon().isNull() &&
                          actionNamed(menu, QStringLiteral("One && two"))->icon().isNull();
            QMenu *hollow = actionNamed(menu, QStringLiteral("Hollow"))->menu();
            Q_EMIT hollow->aboutToShow();
            hollowEntries = texts(hollow);
            hollowDisabled = !hollow->actions().first()->isEnabled();
            whenMenuOpens(
                [&](QMenu *innerMenu) {
                    innerEntries = texts(innerMenu);
                    whenMenuOpens(
                        [&](QMenu *deepestMenu) {
                            deepestEntries = texts(deepestMenu);
                            choose(deepestMenu, QStringLiteral("Deep page"));
                        },
                        innerMenu);
                    innerMenu->setActiveAction(actionNamed(innerMenu, QStringLiteral("Deepest")));
                    QTest::keyClick(innerMenu, Qt::Key_Right);
                },
                menu);
            menu->setActiveAction(actionNamed(menu, QStringLiteral("Inner")));
            QTest::keyClick(menu, Qt::Key_Right);
        });
        liveButton(*bar, QStringLiteral("bookmarkButton"))->click();

        QCOMPARE(topEntries, (QStringList{QStringLiteral("One && two"), QStringLiteral("Inner"),
                                          QStringLiteral("Hollow")}));
        QCOMPARE(innerEntries, QStringList{QStringLiteral("Deepest")});
        QCOMPARE(deepestEntries, QStringList{QStringLiteral("Deep page")});
        QCOMPARE(hollowEntries, QStringList{QStringLiteral("(empty)")});
        QVERIFY(hollowDisabled);
        QVERIFY(folderIcons);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("https://d.example/"));
    }

    void rightClickInFolderMenus_data()
    {
        QTest::addColumn<QString>("where");
        // The context menu's entries; empty when none opens.
        QTest::addColumn<QStringList>("entries");
        const QStringList page{QStringLiteral("Open"), QStringLiteral("Open in New Tab"),
                               QStringLiteral("---"), QStringLiteral("Edit"),
                               QStringLiteral("Delete")};
        const QStringList folder{QStringLiteral("Edit"), QStringLiteral("Delete")};
        QTest::newRow("bookmark in a bar folder's menu") << "page" << page;
        QTest::newRow("(empty) in a sub-folder acts on that folder") << "empty" << folder;
        QTest::newRow("free space in a bar folder's menu") << "free" << QStringList();
    }

    void rightClickInFolderMenus()
    {
        QFETCH(QString, where);
        QFETCH(QStringList, entries);
        const QString top = m_store->addFolder(QStringLiteral("Top"));
        m_store->addBookmark(QStringLiteral("Page"), QStringLiteral("https://p.example/"), top);
        m_store->addFolder(QStringLiteral("Hollow"), top);
        BookmarkBar *bar = openBar(800);

        QStringList seen;
        bool topStillOpen = false;
        whenMenuOpens([&](QMenu *menu) {
            QMenu *target = menu;
            QPoint at = menu->actionGeometry(actionNamed(menu, QStringLiteral("Page"))).center();
            if (where == QLatin1String("free")) {
                at = QPoint(2, 2);
            } else if (where == QLatin1String("empty")) {
                QAction *hollow = actionNamed(menu, QStringLiteral("Hollow"));
                target = hollow->menu();
                Q_EMIT target->aboutToShow();
                target->popup(menu->mapToGlobal(menu->actionGeometry(hollow).topRight()));
                at = target->actionGeometry(target->actions().first()).center();
            }
            whenMenuOpens(
                [&](QMenu *context) {
                    seen = texts(context);
                    context->close();
                },
                target);
            rightClick(target, at);
            topStillOpen = menu->isVisible();
            menu->close();
        });
        liveButton(*bar, QStringLiteral("bookmarkButton"))->click();

        if (entries.isEmpty()) {
            QVERIFY(seen.isEmpty());
            QVERIFY(topStillOpen);
        } else {
            QCOMPARE(seen, entries);
        }
    }

    // "Delete" from inside a folder menu rebuilds the bar underneath the open menus.
    void deleteFromFolderMenu()
    {
        const QString top = m_store->addFolder(QStringLiteral("Top"));
        const QString page =
            m_store->addBookmark(QStringLiteral("Page"), QStringLiteral("https://p.example/"), top);
        m_store->addBookmark(QStringLiteral("Keep"), QStringLiteral("https://k.example/"), top);
        BookmarkBar *bar = openBar(800);
        QPointer<QPushButton> folderButton = liveButton(*bar, QStringLiteral("bookmarkButton"));

        bool survived = false;
        whenMenuOpens([&](QMenu *menu) {
            whenMenuOpens([](QMenu *context) { choose(context, QStringLiteral("Delete")); }, menu);
            rightClick(menu,
                       menu->actionGeometry(actionNamed(menu, QStringLiteral("Page"))).center());
            survived = !folderButton.isNull();
        });
        QTest::mouseClick(folderButton, Qt::LeftButton);
        QVERIFY(survived);

        QVERIFY(!m_store->findBookmark(page));
        QCOMPARE(m_store->findBookmark(top)->children.size(), 1);
        QCOMPARE(shownNames(*bar), QStringList{QStringLiteral("📁 Top")});
        QTRY_VERIFY(folderButton.isNull());
    }

    void overflowMenuListsTheRest()
    {
        for (int i = 0; i < 5; ++i)
            m_store->addBookmark(QStringLiteral("Entry %1").arg(i),
                                 QStringLiteral("https://e%1.example/").arg(i));
        BookmarkBar *bar = openBar(60, false);
        QCOMPARE(shownNames(*bar), QStringList{QStringLiteral("Entry 0")});
        QStringList entries;
        whenMenuOpens([&](QMenu *menu) {
            entries = texts(menu);
            menu->close();
        });
        liveButton(*bar, QStringLiteral("bookmarkOverflowBtn"))->click();
        QCOMPARE(entries, (QStringList{QStringLiteral("Entry 1"), QStringLiteral("Entry 2"),
                                       QStringLiteral("Entry 3"), QStringLiteral("Entry 4")}));
    }

    void contextMenuEntries()
    {
        const QString page =
            m_store->addBookmark(QStringLiteral("Page"), QStringLiteral("https://p.example/"));
        BookmarkBar *bar = openBar(800);
        QSignalSpy current(bar, &BookmarkBar::openUrlInCurrentTab);
        QSignalSpy newTab(bar, &BookmarkBar::openUrlInNewTab);
        QPushButton *button = liveButton(*bar, QStringLiteral("bookmarkButton"));

        whenMenuOpens([](QMenu *menu) { choose(menu, QStringLiteral("Open in New Tab")); });
        Q_EMIT button->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(newTab.size(), 1);
        QCOMPARE(newTab.first().first().toString(), QStringLiteral("https://p.example/"));

        whenMenuOpens([](QMenu *menu) { choose(menu, QStringLiteral("Open")); });
        Q_EMIT button->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(current.size(), 1);

        whenMenuOpens([](QMenu *menu) { choose(menu, QStringLiteral("Delete")); });
        Q_EMIT button->customContextMenuRequested(QPoint(2, 2));
        QVERIFY(!m_store->findBookmark(page));
        QVERIFY(shownNames(*bar).isEmpty());
    }

    void syncAsksBeforeReplacingAnOwnStore_data()
    {
        QTest::addColumn<bool>("bookmarksPresent");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("imported");
        QTest::newRow("empty own store: no question")
            << false << QMessageBox::NoButton << false << true;
        QTest::newRow("bookmarks, answered No") << true << QMessageBox::No << true << false;
        QTest::newRow("bookmarks, answered Yes") << true << QMessageBox::Yes << true << true;
    }

    void syncAsksBeforeReplacingAnOwnStore()
    {
        QFETCH(bool, bookmarksPresent);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(bool, imported);
        QVERIFY(TestKit::writeFile(m_home->filePath(QStringLiteral("chrome/Default/Bookmarks")),
                                   chromeBookmarkFile(QStringLiteral("From Chrome"))));
        if (bookmarksPresent)
            m_store->addBookmark(QStringLiteral("Mine"), QStringLiteral("https://mine.example/"));
        BookmarkBar *bar = openBar(800);
        QSignalSpy synced(bar, &BookmarkBar::syncRequested);

        QString question;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        if (asked) {
            whenModalOpens<QMessageBox>([&](QMessageBox *box) {
                question = box->text();
                defaultButton = box->standardButton(box->defaultButton());
                box->button(answer)->click();
            });
        }
        QTest::mouseClick(liveButton(*bar, QStringLiteral("syncBookmarkBtn")), Qt::LeftButton);

        if (asked) {
            QCOMPARE(question, QStringLiteral("Replace this profile's bookmarks with those of "
                                              "Chrome profile Default?"));
            QCOMPARE(defaultButton, QMessageBox::No);
        }
        QCOMPARE(synced.size(), imported ? 1 : 0);
        QCOMPARE(shownNames(*bar), imported ? QStringList{QStringLiteral("From Chrome")}
                                            : QStringList{QStringLiteral("Mine")});
    }
};

TSV_TEST_MAIN(TestBookmarkBar)
#include "tst_bookmarkbar.moc"
