#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <functional>

#include "TestKit.h"
#include "core/ProfileManager.h"
#include "widgets/ProfileSidebar.h"

namespace {

// Runs `act` on the first widget of type T that becomes the active popup (menus) or the active
// modal widget (dialogs). Menus and dialogs run their own event loops, so this is the one way a
// test can answer them. After five seconds everything open is closed, so a test cannot hang.
template<typename T> void whenShown(std::function<void(T *)> act)
{
    auto *timer = new QTimer(qApp);
    auto *elapsed = new QElapsedTimer;
    elapsed->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act] {
        QWidget *w = QApplication::activePopupWidget();
        if (!qobject_cast<T *>(w))
            w = QApplication::activeModalWidget();
        if (auto *target = qobject_cast<T *>(w)) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            act(target);
        } else if (elapsed->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start();
}

QStringList entries(QMenu *menu)
{
    QStringList out;
    for (QAction *action : menu->actions())
        out << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return out;
}

// Answers the next menu: records its entries, then picks `choice` (empty: closes it).
void answerMenu(QStringList *seen, const QString &choice)
{
    whenShown<QMenu>([seen, choice](QMenu *menu) {
        *seen = entries(menu);
        for (QAction *action : menu->actions()) {
            if (!choice.isEmpty() && action->text() == choice) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
}

AppInfo app(const QString &id, const QString &name, bool isDefault, const QString &pinned)
{
    AppInfo a;
    a.id = id;
    a.name = name;
    a.url = "https://" + id + ".example.org/";
    a.isDefault = isDefault;
    a.pinnedUrl = pinned;
    return a;
}

struct Fixture
{
    Fixture()
    {
        profileId = store.createProfile("Work", QColor("#336699"), "me@example.org");
        apps[profileId] = {app("mail", "Mail", true, QString()),
                           app("cal", "Calendar", false, "https://cal.example.org/today"),
                           app("docs", "Docs", false, QString())};
        sidebar.setTwVisible(false);
        host.resize(400, 700);
        sidebar.setParent(&host);
        sidebar.resize(sidebar.width(), 700);
        host.show();
        sidebar.updateProfiles(apps, {{profileId, "mail"}});
    }
    QListWidget *list() const { return sidebar.findChild<QListWidget *>("profileList"); }
    QPoint rowPoint(int row) const
    {
        // The context-menu request reports list coordinates.
        const QRect r = list()->visualItemRect(list()->item(row));
        return list()->viewport()->mapTo(list(), r.center());
    }

    TestKit::TempHome home;
    ProfileManager store;
    QWidget host;
    ProfileSidebar sidebar{&store};
    QString profileId;
    QMap<QString, QList<AppInfo>> apps;
};

} // namespace

class TestProfileSidebarMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appMenuEntries_data();
    void appMenuEntries();
    void appMenuActions_data();
    void appMenuActions();
    void rename_data();
    void rename();
    void editUrl_data();
    void editUrl();
    void removeAppAsksFirst();
    void profileMenu_data();
    void profileMenu();
    void deleteProfileDefaultsToNo();
    void bridgeEntryMenu();
    void nothingToShow();
    void pinTipShowsAtTheRow();
};

void TestProfileSidebarMenus::appMenuEntries_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default app") << "mail" << true
                                 << QStringList({"Reload", "Open as Browser Tab",
                                                 "Add current page as App", "-", "Close"});
    QTest::newRow("pinned") << "cal" << false
                            << QStringList({"Reload", "Open as Browser Tab", "Rename", "Edit URL…",
                                            "-", "Unpin", "Add current page as App", "-", "Close",
                                            "-", "Remove Calendar"});
    QTest::newRow("not pinned") << "docs" << false
                                << QStringList({"Reload", "Open as Browser Tab", "Rename",
                                                "Edit URL…", "-", "Pin current page",
                                                "Add current page as App", "-", "Close", "-",
                                                "Remove Docs"});
}

void TestProfileSidebarMenus::appMenuEntries()
{
    QFETCH(QString, appId);
    QFETCH(bool, isDefault);
    QFETCH(QStringList, expected);
    Fixture f;
    QStringList seen;
    answerMenu(&seen, QString());
    f.sidebar.showAppContextMenu(f.profileId, appId, isDefault, &f.sidebar, QPoint(10, 10));
    QCOMPARE(seen, expected);
}

void TestProfileSidebarMenus::appMenuActions_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("reload") << "docs"
                            << "Reload" << QByteArray(SIGNAL(reloadAppRequested(QString, QString)));
    QTest::newRow("as tab") << "docs"
                            << "Open as Browser Tab"
                            << QByteArray(SIGNAL(openAppAsTab(QString, QString)));
    QTest::newRow("pin") << "docs"
                         << "Pin current page"
                         << QByteArray(SIGNAL(pinAppRequested(QString, QString)));
    QTest::newRow("unpin") << "cal"
                           << "Unpin" << QByteArray(SIGNAL(unpinAppRequested(QString, QString)));
    QTest::newRow("add page") << "docs"
                              << "Add current page as App"
                              << QByteArray(SIGNAL(addCurrentPageAsApp(QString, QString)));
    QTest::newRow("close") << "docs"
                           << "Close" << QByteArray(SIGNAL(closeAppRequested(QString, QString)));
}

void TestProfileSidebarMenus::appMenuActions()
{
    QFETCH(QString, appId);
    QFETCH(QString, choice);
    QFETCH(QByteArray, signal);
    Fixture f;
    QSignalSpy spy(&f.sidebar, signal.constData());
    QStringList seen;
    answerMenu(&seen, choice);
    // Through the app row's own context-menu request, as a right click sends it.
    f.sidebar.toggleAppsExpansion(f.profileId);
    QWidget *target = nullptr;
    for (QWidget *row : f.sidebar.findChildren<QWidget *>("appRow"))
        if (row->property("appId").toString() == appId && row->isVisible())
            target = row;
    QVERIFY(target);
    Q_EMIT target->customContextMenuRequested(QPoint(4, 4));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first(), QVariantList({f.profileId, appId}));
}

void TestProfileSidebarMenus::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("emitted"); // empty: nothing
    QTest::newRow("same name") << "Docs" << true << "";
    QTest::newRow("trailing blank kept") << "Docs " << true << "Docs ";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("cancelled") << "Notes" << false << "";
    QTest::newRow("new name") << "Notes" << true << "Notes";
}

void TestProfileSidebarMenus::rename()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, emitted);
    Fixture f;
    QSignalSpy spy(&f.sidebar, &ProfileSidebar::renameAppRequested);
    QStringList seen;
    QString title, label, prefill;
    answerMenu(&seen, "Rename");
    whenShown<QInputDialog>([&](QInputDialog *dialog) {
        title = dialog->windowTitle();
        label = dialog->labelText();
        prefill = dialog->textValue();
        dialog->setTextValue(typed);
        accept ? dialog->accept() : dialog->reject();
    });
    f.sidebar.showAppContextMenu(f.profileId, "docs", false, &f.sidebar, QPoint(5, 5));
    QCOMPARE(title, QString("Rename App"));
    QCOMPARE(label, QString("Enter new name:"));
    QCOMPARE(prefill, QString("Docs"));
    if (emitted.isEmpty()) {
        QCOMPARE(spy.size(), 0);
    } else {
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first(), QVariantList({f.profileId, "docs", emitted}));
    }
}

void TestProfileSidebarMenus::editUrl_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("emitted");
    QTest::newRow("same with blanks") << "  https://docs.example.org/ "
                                      << "";
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("new, trimmed") << " https://docs.example.org/new "
                                  << "https://docs.example.org/new";
}

void TestProfileSidebarMenus::editUrl()
{
    QFETCH(QString, typed);
    QFETCH(QString, emitted);
    Fixture f;
    QSignalSpy spy(&f.sidebar, &ProfileSidebar::editAppUrlRequested);
    QStringList seen;
    QString title, prefill;
    int width = 0;
    answerMenu(&seen, "Edit URL…");
    whenShown<QInputDialog>([&](QInputDialog *dialog) {
        title = dialog->windowTitle();
        prefill = dialog->textValue();
        width = dialog->width();
        dialog->setTextValue(typed);
        dialog->accept();
    });
    f.sidebar.showAppContextMenu(f.profileId, "docs", false, &f.sidebar, QPoint(5, 5));
    QCOMPARE(title, QString("Edit App URL"));
    QCOMPARE(prefill, QString("https://docs.example.org/"));
    QCOMPARE(width, 640);
    QCOMPARE(spy.size(), emitted.isEmpty() ? 0 : 1);
    if (!emitted.isEmpty())
        QCOMPARE(spy.first().at(2).toString(), emitted);
}

void TestProfileSidebarMenus::removeAppAsksFirst()
{
    Fixture f;
    QSignalSpy spy(&f.sidebar, &ProfileSidebar::removeAppRequested);
    for (const bool yes : {false, true}) {
        QStringList seen;
        QString text, detail, title;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        answerMenu(&seen, "Remove Calendar");
        whenShown<QMessageBox>([&, yes](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            detail = box->informativeText();
            defaultButton = box->standardButton(box->defaultButton());
            if (yes)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key_Return); // the default answer
        });
        f.sidebar.showAppContextMenu(f.profileId, "cal", false, &f.sidebar, QPoint(5, 5));
        QCOMPARE(title, QString("Remove App"));
        QCOMPARE(text, QString("Remove Calendar from this profile?"));
        QCOMPARE(detail, QString("This will not affect your data in the app."));
        QCOMPARE(defaultButton, QMessageBox::No);
        QCOMPARE(spy.size(), yes ? 1 : 0);
    }
    QCOMPARE(spy.first(), QVariantList({f.profileId, "cal"}));
}

void TestProfileSidebarMenus::profileMenu_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("add app") << "Add Application" << QByteArray(SIGNAL(addAppRequested(QString)));
    QTest::newRow("edit") << "Edit Profile" << QByteArray(SIGNAL(editProfileRequested(QString)));
    QTest::newRow("closed") << "" << QByteArray(SIGNAL(addAppRequested(QString)));
}

void TestProfileSidebarMenus::profileMenu()
{
    QFETCH(QString, choice);
    QFETCH(QByteArray, signal);
    Fixture f;
    QSignalSpy spy(&f.sidebar, signal.constData());
    QStringList seen;
    answerMenu(&seen, choice);
    Q_EMIT f.list()->customContextMenuRequested(f.rowPoint(0));
    QCOMPARE(seen, QStringList({"Add Application", "-", "Edit Profile", "-", "Delete Profile"}));
    QCOMPARE(spy.size(), choice.isEmpty() ? 0 : 1);
    if (!choice.isEmpty())
        QCOMPARE(spy.first().first().toString(), f.profileId);
}

void TestProfileSidebarMenus::deleteProfileDefaultsToNo()
{
    Fixture f;
    QSignalSpy spy(&f.sidebar, &ProfileSidebar::deleteProfileRequested);
    for (const bool yes : {false, true}) {
        QStringList seen;
        QString text, detail, title;
        answerMenu(&seen, "Delete Profile");
        whenShown<QMessageBox>([&, yes](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            detail = box->informativeText();
            if (yes)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        f.sidebar.onProfileContextMenu(f.rowPoint(0));
        QCOMPARE(title, QString("Delete Profile"));
        QCOMPARE(text, QString("Delete \"Work\"?"));
        QCOMPARE(detail, QString("This will remove the profile and all its apps. Your Google "
                                 "account data will not be affected."));
        QCOMPARE(spy.size(), yes ? 1 : 0);
    }
    // The sidebar only asks; the profile is still there.
    QVERIFY(f.store.hasProfile(f.profileId));
}

void TestProfileSidebarMenus::bridgeEntryMenu()
{
    Fixture f;
    f.sidebar.setTwVisible(true);
    QSignalSpy visibility(&f.sidebar, &ProfileSidebar::twVisibilityChanged);
    QStringList seen;
    answerMenu(&seen, "Remove from sidebar");
    f.sidebar.onProfileContextMenu(f.rowPoint(0));
    QCOMPARE(seen, QStringList({"Remove from sidebar"}));
    QCOMPARE(visibility.size(), 1);
    QCOMPARE(visibility.first().first().toBool(), false);
    QVERIFY(!f.sidebar.tidewranglerItemWidget());
}

void TestProfileSidebarMenus::nothingToShow()
{
    Fixture f;
    QStringList seen;
    // No menu may open: if one did, this answer would record it.
    answerMenu(&seen, QString());
    const QPoint empty(5, f.list()->height() - 5);
    QVERIFY(!f.list()->itemAt(empty));
    f.sidebar.onProfileContextMenu(empty);
    f.sidebar.showAppContextMenu(f.profileId, "unknown", false, &f.sidebar, QPoint(1, 1));
    f.sidebar.showAppContextMenu("nobody", "mail", false, &f.sidebar, QPoint(1, 1));
    QTest::qWait(50);
    QVERIFY(seen.isEmpty());
    QVERIFY(!QApplication::activePopupWidget());
    // The answer that never found a menu.
    qDeleteAll(qApp->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly));
}

// The window answers a pin by re-rendering the sidebar and asking for the tip. On a desktop the
// platform gives the window its focus back only after the menu has closed, and a tip shown
// before that focus change is closed by it.
void TestProfileSidebarMenus::pinTipShowsAtTheRow()
{
    Fixture f;
    f.sidebar.toggleAppsExpansion(f.profileId);
    connect(&f.sidebar, &ProfileSidebar::pinAppRequested, this,
            [&](const QString &profileId, const QString &appId) {
                f.apps[profileId][2].pinnedUrl = "https://docs.example.org/page";
                f.sidebar.updateProfiles(f.apps, {{profileId, "mail"}});
                f.sidebar.showAppToolTip(profileId, appId, "Pinned to: somewhere", 3000);
                f.host.activateWindow(); // the focus coming back, as the platform sends it
            });
    // Chosen with the mouse, as a person does.
    whenShown<QMenu>([](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text() == "Pin current page") {
                const QPoint at = menu->actionGeometry(action).center();
                QTest::mouseMove(menu, at);
                QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                return;
            }
        }
        menu->close();
    });
    QWidget *row = nullptr;
    for (QWidget *candidate : f.sidebar.findChildren<QWidget *>("appRow"))
        if (candidate->property("appId").toString() == "docs" && candidate->isVisible())
            row = candidate;
    QVERIFY(row);
    Q_EMIT row->customContextMenuRequested(QPoint(20, 5));

    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Pinned to: somewhere"));
    // The focus change has been delivered: the tip is still there.
    QTRY_COMPARE(QGuiApplication::focusWindow(), f.host.windowHandle());
    QTest::qWait(50);
    QVERIFY(QToolTip::isVisible());
    // At the row of the rebuilt list, not wherever the pointer was left by the menu.
    const QRect rowRect = f.sidebar.appGlobalRect(f.profileId, "docs");
    QVERIFY(rowRect.isValid());
    QWidget *tip = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "qtooltip_label" && w->isVisible())
            tip = w;
    QVERIFY(tip);
    QVERIFY2(rowRect.contains(tip->geometry().topLeft()),
             qPrintable(QString("tip at %1,%2, row %3,%4 %5x%6")
                            .arg(tip->x())
                            .arg(tip->y())
                            .arg(rowRect.x())
                            .arg(rowRect.y())
                            .arg(rowRect.width())
                            .arg(rowRect.height())));
    QToolTip::hideText();
}

TSV_TEST_MAIN(TestProfileSidebarMenus)
#include "tst_profilesidebarmenus.moc"
