#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

#include "BookmarkBarTestKit.h"
#include "TestKit.h"
#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkManager.h"

using namespace BookmarkTestKit;

namespace {

const QString ProfileId = QStringLiteral("a0a0a0a0a");

template<typename T> T *part(QDialog *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

} // namespace

// The edit dialog through the bar that opens it, and the picker both dialogs share, against a
// real own store in a temporary home.
class TestBookmarkDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_chromeDir;
    std::unique_ptr<BookmarkManager> m_store;
    std::unique_ptr<BookmarkBar> m_bar;

    // Opens the edit dialog for `guid`, runs `fill` on it and returns once it has closed.
    void edit(const QString &guid, std::function<void(BookmarkDialog *)> fill)
    {
        bool opened = false;
        whenModalOpens<BookmarkDialog>([&](BookmarkDialog *dialog) {
            opened = true;
            fill(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        m_bar->showEditBookmarkDialog(guid);
        QVERIFY(opened);
    }

    // Opens the dialog's folder picker, runs `pick` on it (which closes it or makes a choice) and
    // returns once it has closed.
    static QStringList pickFrom(BookmarkDialog *dialog, std::function<void(QMenu *)> pick)
    {
        QStringList entries;
        whenMenuOpens([&](QMenu *menu) {
            entries = texts(menu);
            pick(menu);
        });
        part<QPushButton>(dialog, "bookmarkFolderButton")->click();
        return entries;
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_chromeDir = std::make_unique<TestKit::ScopedEnv>(
            "TSV_CHROME_USER_DATA_DIR", m_home->filePath(QStringLiteral("chrome")).toUtf8());
        m_store = std::make_unique<BookmarkManager>();
        m_store->setActiveProfile(ProfileId, false, QString());
        m_bar = std::make_unique<BookmarkBar>(m_store.get());
    }

    void cleanup()
    {
        cancelPending();
        m_bar.reset();
        m_store.reset();
        m_chromeDir.reset();
        m_home.reset();
    }

    void shortenedPath_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("line");
        QTest::newRow("20 characters stay whole")
            << QStringList{QString(20, QLatin1Char('a'))} << QString(20, QLatin1Char('a'));
        QTest::newRow("21 characters become 17 and ...")
            << QStringList{QString(21, QLatin1Char('b'))}
            << QString(17, QLatin1Char('b')) + QStringLiteral("...");
        QTest::newRow("each name on its own")
            << QStringList{QStringLiteral("Work"), QString(25, QLatin1Char('c'))}
            << QStringLiteral("Work / ") + QString(17, QLatin1Char('c')) + QStringLiteral("...");
        // Counted in UTF-16 code units: ten emoji are 20 units.
        QTest::newRow("surrogate pairs") << QStringList{QString(QStringLiteral("😀")).repeated(10)}
                                         << QString(QStringLiteral("😀")).repeated(10);
    }

    void shortenedPath()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, line);
        QCOMPARE(BookmarkDialog::shortenedPath(path), line);
    }

    void editFolderHasNoAddress()
    {
        const QString folder = m_store->addFolder(QStringLiteral("Reading"));
        QSignalSpy mutated(m_store.get(), &BookmarkManager::bookmarksMutated);
        edit(folder, [](BookmarkDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Folder"));
            QVERIFY(!part<QLineEdit>(dialog, "bookmarkUrlEdit"));
            QCOMPARE(part<QPushButton>(dialog, "bookmarkConfirmButton")->text(),
                     QStringLiteral("Save"));
            QVERIFY(part<QPushButton>(dialog, "bookmarkConfirmButton")->isDefault());
            part<QLineEdit>(dialog, "bookmarkNameEdit")->setText(QStringLiteral("  Later  "));
            part<QPushButton>(dialog, "bookmarkConfirmButton")->click();
        });
        QCOMPARE(m_store->findBookmark(folder)->name, QStringLiteral("Later"));
        QCOMPARE(m_store->findBookmark(folder)->url, QString());
        QCOMPARE(mutated.size(), 1);
    }

    void editBookmarkDeepShowsWholePath()
    {
        const QString outer = m_store->addFolder(QString(24, QLatin1Char('o')));
        const QString inner = m_store->addFolder(QStringLiteral("Inner"), outer);
        const QString page = m_store->addBookmark(QStringLiteral("Page"),
                                                  QStringLiteral("https://p.example/"), inner);
        edit(page, [&](BookmarkDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Bookmark"));
            QCOMPARE(part<QLineEdit>(dialog, "bookmarkUrlEdit")->text(),
                     QStringLiteral("https://p.example/"));
            QCOMPARE(dialog->selectedFolder(), inner);
            QCOMPARE(part<QPushButton>(dialog, "bookmarkFolderButton")->text(),
                     QStringLiteral("Inner  ▾"));
            QLabel *line = part<QLabel>(dialog, "bookmarkFolderPath");
            QVERIFY(!line->isHidden());
            QCOMPARE(line->text(), QString(24, QLatin1Char('o')) + QStringLiteral(" / Inner"));
        });
    }

    // Unchanged, "Save" still writes and announces; a blank name writes nothing.
    void saving_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mutations");
        QTest::newRow("unchanged") << QStringLiteral("Page") << 1;
        QTest::newRow("only spaces") << QStringLiteral("   ") << 0;
    }

    void saving()
    {
        QFETCH(QString, name);
        QFETCH(int, mutations);
        const QString page =
            m_store->addBookmark(QStringLiteral("Page"), QStringLiteral("https://p.example/"));
        QSignalSpy mutated(m_store.get(), &BookmarkManager::bookmarksMutated);
        edit(page, [&](BookmarkDialog *dialog) {
            part<QLineEdit>(dialog, "bookmarkNameEdit")->setText(name);
            part<QPushButton>(dialog, "bookmarkConfirmButton")->click();
        });
        QCOMPARE(mutated.size(), mutations);
        QCOMPARE(m_store->findBookmark(page)->name, QStringLiteral("Page"));
    }

    void keysAnswerTheDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Return saves") << int(Qt::Key_Return) << QStringLiteral("Renamed");
        QTest::newRow("Enter saves") << int(Qt::Key_Enter) << QStringLiteral("Renamed");
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << QStringLiteral("Page");
    }

    void keysAnswerTheDialog()
    {
        QFETCH(int, key);
        const QString page =
            m_store->addBookmark(QStringLiteral("Page"), QStringLiteral("https://p.example/"));
        edit(page, [&](BookmarkDialog *dialog) {
            auto *name = part<QLineEdit>(dialog, "bookmarkNameEdit");
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Renamed"));
            QTest::keyClick(name, Qt::Key(key));
            QVERIFY(!dialog->isVisible());
        });
        QTEST(m_store->findBookmark(page)->name, "stored");
    }

    void pickerLeavesOutTheEditedFolder()
    {
        const QString parent = m_store->addFolder(QStringLiteral("Parent"));
        const QString edited = m_store->addFolder(QStringLiteral("Edited"), parent);
        m_store->addFolder(QStringLiteral("Child of edited"), edited);
        m_store->addFolder(QStringLiteral("Sibling"));
        m_store->addBookmark(QStringLiteral("Page"), QStringLiteral("https://p.example/"));

        QStringList editEntries;
        edit(edited, [&](BookmarkDialog *dialog) {
            editEntries = pickFrom(dialog, [](QMenu *menu) { menu->close(); });
        });
        // "Parent" holds only the edited folder: a plain entry, not a submenu.
        QCOMPARE(editEntries,
                 (QStringList{QStringLiteral("📁 Bookmark Bar"), QStringLiteral("---"),
                              QStringLiteral("📁 Parent"), QStringLiteral("📁 Sibling")}));

        Bookmark page;
        page.type = QStringLiteral("url");
        page.name = QStringLiteral("New");
        page.url = QStringLiteral("https://n.example/");
        BookmarkDialog add(m_store.get(), BookmarkDialog::AddMode, page);
        QCOMPARE(add.windowTitle(), QStringLiteral("Add Bookmark"));
        QCOMPARE(part<QPushButton>(&add, "bookmarkConfirmButton")->text(), QStringLiteral("Add"));
        QStringList addEntries, parentEntries;
        add.show();
        addEntries = pickFrom(&add, [&](QMenu *menu) {
            QMenu *sub = actionNamed(menu, QStringLiteral("📁 Parent"))->menu();
            QVERIFY(sub);
            parentEntries = texts(sub);
            menu->close();
        });
        QCOMPARE(addEntries,
                 (QStringList{QStringLiteral("Bookmark Bar"), QStringLiteral("---"),
                              QStringLiteral("📁 Parent"), QStringLiteral("📁 Sibling")}));
        QCOMPARE(parentEntries, (QStringList{QStringLiteral("Select \"Parent\""),
                                             QStringLiteral("---"), QStringLiteral("📁 Edited")}));
    }

    void pickingMovesAndShortens()
    {
        const QString longName = QString(21, QLatin1Char('L'));
        const QString outer = m_store->addFolder(QStringLiteral("Outer"));
        const QString target = m_store->addFolder(longName, outer);
        m_store->addFolder(QStringLiteral("Deeper"), target);
        const QString page = m_store->addBookmark(QStringLiteral("Page"),
                                                  QStringLiteral("https://p.example/"), outer);
        m_store->addBookmark(QStringLiteral("Last"), QStringLiteral("https://l.example/"));

        // Into the long-named folder, through two submenus.
        edit(page, [&](BookmarkDialog *dialog) {
            pickFrom(dialog, [&](QMenu *menu) {
                whenMenuOpens(
                    [&](QMenu *outerMenu) {
                        whenMenuOpens(
                            [&](QMenu *targetMenu) {
                                choose(targetMenu, QStringLiteral("Select \"%1\"").arg(longName));
                            },
                            outerMenu);
                        outerMenu->setActiveAction(
                            actionNamed(outerMenu, QStringLiteral("📁 ") + longName));
                        QTest::keyClick(outerMenu, Qt::Key_Right);
                    },
                    menu);
                menu->setActiveAction(actionNamed(menu, QStringLiteral("📁 Outer")));
                QTest::keyClick(menu, Qt::Key_Right);
            });
            QCOMPARE(dialog->selectedFolder(), target);
            QCOMPARE(part<QPushButton>(dialog, "bookmarkFolderButton")->text(),
                     longName + QStringLiteral("  ▾"));
            QCOMPARE(part<QLabel>(dialog, "bookmarkFolderPath")->text(),
                     QStringLiteral("Outer / ") + QString(17, QLatin1Char('L')) +
                         QStringLiteral("..."));
            part<QPushButton>(dialog, "bookmarkConfirmButton")->click();
        });
        QCOMPARE(m_store->findParentGuid(page), target);

        // Back to the top level: to the end of the bar, with the path line hidden.
        edit(page, [&](BookmarkDialog *dialog) {
            pickFrom(dialog, [](QMenu *menu) { choose(menu, QStringLiteral("📁 Bookmark Bar")); });
            QCOMPARE(dialog->selectedFolder(), QString());
            QVERIFY(part<QLabel>(dialog, "bookmarkFolderPath")->isHidden());
            part<QPushButton>(dialog, "bookmarkConfirmButton")->click();
        });
        QCOMPARE(m_store->findParentGuid(page), QString());
        QCOMPARE(m_store->getBookmarkBar().last().guid, page);
    }
};

TSV_TEST_MAIN(TestBookmarkDialog)
#include "tst_bookmarkdialog.moc"
