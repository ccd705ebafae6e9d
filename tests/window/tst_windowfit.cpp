// The main window, its dialogs and message boxes on a small screen: a 1280 x 720 primary screen
// and a 1920 x 1080 one to its right, given to the offscreen platform before the application
// starts.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTimer>

#include <functional>
#include <memory>

#include "TestKit.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "dialogs/AddAppDialog.h"
#include "dialogs/DialogFit.h"
#include "dialogs/ProfileDialog.h"
#include "widgets/MainTabBar.h"
#include "widgets/ProfileSidebar.h"
#include "window/Tessaravine.h"
#include "window/WindowFit.h"

namespace {

const QRect Small(0, 0, 1280, 720);
const QRect Large(1280, 0, 1920, 1080);

// Runs `act` on the first popup or modal widget of type T as soon as it is open (menus and
// dialogs block their caller); anything still open after ten seconds is closed.
template<typename T> void whenShown(std::function<void(T *)> act)
{
    auto *timer = new QTimer(qApp);
    auto *elapsed = new QElapsedTimer;
    elapsed->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act] {
        QWidget *w = QApplication::activePopupWidget();
        if (!qobject_cast<T *>(w))
            w = QApplication::activeModalWidget();
        if (auto *target = qobject_cast<T *>(w)) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            act(target);
        } else if (elapsed->elapsed() > 10000) {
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

bool insideOneScreen(const QRect &frame)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(frame))
            return true;
    }
    return false;
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;

    QString createProfile(const QString &name, int apps = 0)
    {
        ProfileManager profiles;
        AppManager store;
        const QString id = profiles.createProfile(name, QColor("#336699"));
        // Addresses of a closed local port: nothing loads, nothing leaves the machine.
        for (int i = 0; i < apps; ++i)
            store.addApp(id, QStringLiteral("App %1").arg(i),
                         QStringLiteral("http://127.0.0.1:9/%1").arg(i), QString(), true);
        return id;
    }

    // Opens the modal dialog `open` shows, hands it to `check` and closes it.
    template<typename T>
    static void inspectModal(const std::function<void()> &open,
                             const std::function<void(T *)> &check)
    {
        bool seen = false;
        whenShown<T>([&](T *dialog) {
            check(dialog);
            seen = true;
            dialog->reject();
        });
        open();
        QVERIFY(seen);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), Small);
    }

    void init() { m_home = std::make_unique<TestKit::TempHome>(); }
    void cleanup() { m_home.reset(); }

    void fitFrame_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QRect>("fitted");
        const QList<QRect> areas{Small, Large};
        QTest::newRow("first size too tall: shrunk and centred")
            << QRect(0, 0, 1280, 850) << false << QRect(0, 0, 1280, 720);
        QTest::newRow("first size that fits: left to the window system")
            << QRect(-5, -5, 800, 600) << false << QRect(-5, -5, 800, 600);
        QTest::newRow("on the small screen")
            << QRect(100, 100, 800, 500) << true << QRect(100, 100, 800, 500);
        QTest::newRow("on the large screen")
            << QRect(1500, 200, 1500, 800) << true << QRect(1500, 200, 1500, 800);
        QTest::newRow("across both screens")
            << QRect(900, 100, 800, 500) << true << QRect(900, 100, 800, 500);
        QTest::newRow("partly below the small screen")
            << QRect(100, 400, 800, 500) << true << QRect(100, 220, 800, 500);
        QTest::newRow("above every screen")
            << QRect(1600, -300, 800, 500) << true << QRect(1600, 0, 800, 500);
        QTest::newRow("on a screen that is gone")
            << QRect(4000, 1500, 800, 500) << true << QRect(480, 220, 800, 500);
        QTest::newRow("too large, on a screen that is gone")
            << QRect(-3000, 0, 1600, 1000) << true << QRect(0, 0, 1280, 720);
        QTest::newRow("mostly on the large screen, too tall for it")
            << QRect(1200, 500, 900, 1200) << true << QRect(1280, 0, 900, 1080);
    }

    void fitFrame()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, placed);
        QFETCH(QRect, fitted);
        QCOMPARE(WindowFit::fitFrame(frame, {Small, Large}, Small, placed), fitted);
    }

    void theFirstWindowFitsTheSmallScreen()
    {
        createProfile(QStringLiteral("Work"));
        Tessaravine window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(Small.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
        // The bottom of the sidebar, with "+ Add Profile", is on screen.
        auto *add = window.sidebar()->findChild<QPushButton *>(QStringLiteral("addProfileBtn"));
        QVERIFY(add && add->isVisible());
        const QRect button(add->mapToGlobal(QPoint(0, 0)), add->size());
        QVERIFY(Small.contains(button));
        QVERIFY(window.geometry().contains(button));
    }

    // A profile with an address (its bar shows "+" and "⊞") and forty tabs, then the
    // assistant button that sign-in brings, then the bridge view's session controls: the window
    // stays on the screen and its bar's last control inside it.
    void theWindowKeepsToTheScreenWhateverTheTabBarShows()
    {
        TestKit::ScopedEnv models("TSV_CLAUDE_API_BASE_URL", QByteArray("http://127.0.0.1:1"));
        const QString id = createProfile(QStringLiteral("Work"));
        {
            ProfileManager profiles;
            profiles.setEmail(id, QStringLiteral("me@example.com"));
            TabManager tabs;
            for (int i = 0; i < 40; ++i)
                tabs.createTab(id, QStringLiteral("http://127.0.0.1:9/%1").arg(i),
                               QStringLiteral("Tab %1").arg(i));
            UserPreferencesManager preferences;
            preferences.setTidewranglerVisible(true);
        }
        Tessaravine window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *timer = window.tabBar()->findChild<QWidget *>(QStringLiteral("timerContainer"));
        QVERIFY(timer);
        auto fits = [&] {
            const QRect placed(timer->mapTo(&window, QPoint()), timer->size());
            return window.minimumSizeHint().width() <= Small.width() &&
                   Small.contains(window.frameGeometry()) && window.rect().contains(placed);
        };
        auto report = [&] {
            return QStringLiteral("window %1 wide (at least %2), its timer at %3")
                .arg(window.width())
                .arg(window.minimumSizeHint().width())
                .arg(timer->mapTo(&window, QPoint()).x());
        };
        QVERIFY2(QTest::qWaitFor(fits), qPrintable(report()));

        window.tabBar()->setEmailAssistantVisible(true);
        QVERIFY2(QTest::qWaitFor(fits), qPrintable(report()));

        Q_EMIT window.sidebar()->tidewranglerClicked();
        QVERIFY(window.tabBar()->findChild<QCheckBox *>()->isVisible());
        QVERIFY2(QTest::qWaitFor(fits), qPrintable(report()));

        Q_EMIT window.sidebar()->profileSelected(id);
        QCOMPARE(window.currentProfileId(), id);
        QVERIFY2(QTest::qWaitFor(fits), qPrintable(report()));
    }

    void aRestoredWindowComesBackOnAScreen_data()
    {
        QTest::addColumn<QRect>("restored");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the large screen") << QRect(1600, 200, 1280, 820) << Large << true;
        QTest::newRow("off the bottom of the small screen")
            << QRect(100, 500, 1000, 600) << Small << false;
        QTest::newRow("on a screen that is gone") << QRect(3400, 1400, 1280, 820) << Small << false;
    }

    void aRestoredWindowComesBackOnAScreen()
    {
        QFETCH(QRect, restored);
        QFETCH(QRect, screen);
        QFETCH(bool, kept);
        createProfile(QStringLiteral("Work"));
        Tessaravine window;
        window.setGeometry(restored);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(screen.contains(window.frameGeometry()));
        if (kept)
            QCOMPARE(window.geometry(), restored);

        // Hidden to the tray while its screen goes, at a place the window system chose: shown
        // again, it is on a screen.
        window.hide();
        window.setGeometry(restored.translated(6000, 0));
        window.setAttribute(Qt::WA_Moved, false);
        window.show();
        QTRY_VERIFY(insideOneScreen(window.frameGeometry()));
    }

    // Each dialog keeps its size where the screen has the room and takes the room's height where
    // it has not; its frame then leaves a 30 px title bar room, and every button can be scrolled
    // into view.
    void dialogsFitTheScreen_data()
    {
        const int room = Small.height() - DialogFit::AssumedFrameHeight;
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("apps");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("pageScrolls");
        QTest::newRow("create profile") << "create" << 0 << Small << 552 << false;
        QTest::newRow("edit profile, one app") << "edit" << 1 << Small << 651 << false;
        QTest::newRow("edit profile, five apps") << "edit" << 5 << Small << room << true;
        QTest::newRow("add app") << "add" << 8 << Small << room << false;
        QTest::newRow("edit profile, five apps, large screen")
            << "edit" << 5 << Large << 771 << false;
        QTest::newRow("add app, large screen") << "add" << 8 << Large << 700 << false;
    }

    void dialogsFitTheScreen()
    {
        QFETCH(QString, dialog);
        QFETCH(int, apps);
        QFETCH(QRect, screen);
        QFETCH(int, height);
        QFETCH(bool, pageScrolls);
        constexpr int TitleBar = 30;
        const QString id = createProfile(QStringLiteral("Work"), apps);
        Tessaravine window;
        window.setGeometry(QRect(screen.topLeft() + QPoint(0, 40), QSize(1200, 600)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto check = [&](QDialog *shown) {
            const QRect frame = shown->frameGeometry();
            const QString where = QStringLiteral("%1 at %2,%3 %4x%5")
                                      .arg(shown->windowTitle())
                                      .arg(frame.x())
                                      .arg(frame.y())
                                      .arg(frame.width())
                                      .arg(frame.height());
            QVERIFY2(screen.contains(frame), qPrintable(where));
            QVERIFY2(frame.height() + TitleBar <= screen.height(), qPrintable(where));
            QCOMPARE(shown->height(), height);
            auto *page = shown->findChild<QScrollArea *>(QStringLiteral("dialogScroll"));
            QCOMPARE(page && page->verticalScrollBar()->isVisibleTo(shown), pageScrolls);

            const QList<QPushButton *> buttons = shown->findChildren<QPushButton *>();
            QVERIFY(buttons.size() >= 22); // the 20 swatches or the 49 tiles, and the rest
            for (QPushButton *button : buttons) {
                QWidget *parent = button->parentWidget();
                for (; parent && parent != shown; parent = parent->parentWidget()) {
                    if (auto *scroll = qobject_cast<QScrollArea *>(parent))
                        scroll->ensureWidgetVisible(button, 0, 0);
                }
                QVERIFY2(button->visibleRegion().boundingRect() == button->rect(),
                         qPrintable(button->objectName() + QLatin1Char(' ') + button->text()));
            }
        };
        if (dialog == QLatin1String("add")) {
            inspectModal<AddAppDialog>([&] { window.showAddAppDialog(id); }, check);
        } else {
            const bool edit = dialog == QLatin1String("edit");
            inspectModal<ProfileDialog>([&] { window.showProfileDialog(edit, id); }, check);
        }
    }

    void catalogueTilesShowTheirNamesWithinTheTile()
    {
        AppInfo custom;
        custom.name = QStringLiteral("A custom app with a long name");
        custom.url = QStringLiteral("https://custom.example/");
        AddAppDialog dialog(QStringLiteral("p"), {}, {custom}, QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList cut;
        const QList<QPushButton *> tiles =
            dialog.findChildren<QPushButton *>(QStringLiteral("appTile"));
        QVERIFY(tiles.size() >= 49);
        for (QPushButton *tile : tiles) {
            const QString name = tile->property("appName").toString();
            auto *label = tile->findChild<QLabel *>(QStringLiteral("tileName"));
            QVERIFY(label);
            QVERIFY2(tile->rect().contains(label->geometry()), qPrintable(name));
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->contentsRect().width(), qPrintable(name));
            if (label->text() == name) {
                QVERIFY2(tile->toolTip().isEmpty(), qPrintable(name));
            } else {
                // Cut short: with an ellipsis, and the whole name a hover away.
                QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
                QCOMPARE(tile->toolTip(), name);
                cut << name;
            }
        }
        QVERIFY(cut.contains(custom.name));
    }

    void theDeleteProfileBoxIsAsWideAsItsTitle()
    {
        createProfile(QStringLiteral("Work"));
        Tessaravine window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *list = window.sidebar()->findChild<QListWidget *>(QStringLiteral("profileList"));
        QVERIFY(list && list->count() > 0);

        QString title;
        int width = 0;
        QRect frame;
        whenShown<QMenu>([](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                if (action->text() == QLatin1String("Delete Profile")) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        });
        QTimer::singleShot(0, [&] {
            whenShown<QMessageBox>([&](QMessageBox *box) {
                title = box->windowTitle();
                width = box->width();
                frame = box->frameGeometry();
                box->button(QMessageBox::No)->click();
            });
        });
        const QRect row = list->visualItemRect(list->item(0));
        window.sidebar()->onProfileContextMenu(list->viewport()->mapTo(list, row.center()));
        QCOMPARE(title, QStringLiteral("Delete Profile"));
        QVERIFY2(width >= MessageBoxFit::widthForTitle(title), qPrintable(QString::number(width)));
        QVERIFY(Small.contains(frame));
    }
};

int main(int argc, char *argv[])
{
    // The screens, before the platform starts; it orders them by name, the first is the primary.
    // Windows report no frame, as a window manager's do before it has mapped them (a dialog is
    // new at each opening): the offscreen platform's own 2 px frame would stand for a title bar.
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/tsv-screens-XXXXXX.json"));
    if (!config.open())
        return 1;
    config.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "1-small", "x": 0, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96},
        {"name": "2-large", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}
    ]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    TestKit::prepareProcess();
    // Catalogue apps point at real sites: they go to a proxy that is not there.
    WebEngineContext::prepareProcess({QStringLiteral("--proxy-server=http://127.0.0.1:9")});
    QApplication app(argc, argv);
    int result = 1;
    {
        WebEngineContext context;
        TestWindowFit test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "tst_windowfit.moc"
