#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>

#include "TestKit.h"
#include "WindowTestKit.h"
#include "WebTestMain.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/AppPaths.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/SettingsDialog.h"
#include "style/Style.h"
#include "widgets/ProfileSidebar.h"
#include "window/Tessaravine.h"

using WindowTest::openWindow;

namespace {

// Runs `act` on the first visible top-level widget of type T once one opens (the caller is
// blocked in its exec()); after `limitMs` it gives up and closes whatever modal is open.
template<typename T> void whenOpen(std::function<void(T *)> act, int limitMs = 8000)
{
    auto *poll = new QTimer(qApp);
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(poll, &QTimer::timeout, [poll, elapsed, act, limitMs] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<T *>(widget); found && found->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(found);
                return;
            }
        }
        if (elapsed->elapsed() > limitMs) {
            qWarning("no %s opened", T::staticMetaObject.className());
            poll->stop();
            poll->deleteLater();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll->start(20);
}

void answer(QMessageBox::StandardButton button)
{
    whenOpen<QMessageBox>([button](QMessageBox *box) { box->button(button)->click(); });
}

QStringList rowNames(const QWidget *dialog)
{
    QStringList names;
    for (QWidget *row : dialog->findChildren<QWidget *>(QStringLiteral("profileRow")))
        if (!row->isHidden())
            names << row->findChild<QLabel *>(QStringLiteral("profileName"))->text();
    return names;
}

QPushButton *rowButton(const QWidget *dialog, const QString &name, const char *button)
{
    for (QWidget *row : dialog->findChildren<QWidget *>(QStringLiteral("profileRow")))
        if (!row->isHidden() &&
            row->findChild<QLabel *>(QStringLiteral("profileName"))->text() == name)
            return row->findChild<QPushButton *>(QString::fromLatin1(button));
    return nullptr;
}

} // namespace

// The settings and about dialogs as the window opens them, with the real engine offscreen.
class TestTessaravineSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;

    QString page(const QString &name) const { return WindowTest::pageUrl(*m_server, name); }

    static QAction *action(Tessaravine &window, const char *name)
    {
        return window.findChild<QAction *>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_server->routeHandler("GET", "/*", [](const TestKit::HttpRequest &request) {
            const QByteArray name = request.path.mid(1).toUtf8();
            return TestKit::HttpReply::text("<html><head><title>" + name + "</title></head>")
                .withHeader("Content-Type", "text/html");
        });
        QCoreApplication::setApplicationVersion(QStringLiteral("3.5.6"));
    }

    void cleanup()
    {
        m_server.reset();
        m_home.reset();
    }

    void menuOpensSettingsAndEscapeRejects()
    {
        auto window = openWindow();
        QAction *settings = action(*window, "settingsAction");
        QVERIFY(settings);
        QCOMPARE(settings->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
        QStringList actions;
        for (QAction *entry : window->menuBar()->actions().first()->menu()->actions())
            actions << entry->text();
        QCOMPARE(actions, (QStringList{"New Tab", "Settings…", "Time Tracking", "Show Tour",
                                       "About", "Quit"}));

        const QByteArray preferences =
            TestKit::readFile(m_home->appDataDir() + "/preferences.json");
        QString title;
        QSize size;
        bool loginOpened = false;
        whenOpen<SettingsDialog>([&](SettingsDialog *dialog) {
            title = dialog->windowTitle();
            size = dialog->size();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        whenOpen<LoginDialog>(
            [&](LoginDialog *dialog) {
                loginOpened = true;
                dialog->reject();
            },
            1500);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_Comma, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(title, QStringLiteral("Settings"), 8000);
        QCOMPARE(size, QSize(620, 520));
        QTest::qWait(1800);
        QVERIFY(!loginOpened);
        QVERIFY(window->findChildren<SettingsDialog *>().isEmpty());
        QCOMPARE(TestKit::readFile(m_home->appDataDir() + "/preferences.json"), preferences);
    }

    // The login dialog opens only once Settings is gone.
    void loginOpensAfterSettingsCloses()
    {
        auto window = openWindow();
        int settingsWhenLoginOpened = -1;
        QString loginTitle;
        whenOpen<SettingsDialog>([](SettingsDialog *dialog) {
            dialog->findChild<QPushButton *>(QStringLiteral("loginButton"))->click();
        });
        whenOpen<LoginDialog>([&](LoginDialog *dialog) {
            settingsWhenLoginOpened = window->findChildren<SettingsDialog *>().size();
            loginTitle = dialog->windowTitle();
            dialog->reject();
        });
        window->showSettingsDialog();
        QCOMPARE(settingsWhenLoginOpened, 0);
        QCOMPARE(loginTitle, QStringLiteral("Log in to Tessaravine"));
    }

    void preferencesTakeEffectInTheOpenDialog()
    {
        {
            ProfileManager profiles;
            profiles.createProfile("P", QColor("#336699"));
        }
        auto window = openWindow();
        QVERIFY(Style::s_darkMode);
        QString darkTabs, lightTabs;
        whenOpen<SettingsDialog>([&](SettingsDialog *dialog) {
            // The dialog's one sheet styles its tabs too.
            darkTabs = dialog->styleSheet();
            dialog->findChild<QCheckBox *>(QStringLiteral("darkModeCheck"))->click();
            lightTabs = dialog->styleSheet();
            dialog->findChild<QComboBox *>(QStringLiteral("menuSizeCombo"))->setCurrentIndex(1);
            dialog->reject();
        });
        window->showSettingsDialog();
        QVERIFY(!Style::s_darkMode);
        QVERIFY(!darkTabs.isEmpty());
        QVERIFY(lightTabs != darkTabs);
        QCOMPARE(window->preferences()->sidebarMode(), 2);
        QCOMPARE(window->sidebar()->sidebarMode(), Style::Wide);
        QTRY_COMPARE(window->sidebar()->width(), 260);
        window->preferences()->setDarkModeEnabled(true);
    }

    void createdProfileAppearsInTheOpenList()
    {
        {
            ProfileManager profiles;
            profiles.createProfile("First", QColor("#336699"));
        }
        auto window = openWindow();
        QStringList names;
        whenOpen<SettingsDialog>([&](SettingsDialog *dialog) {
            whenOpen<ProfileDialog>([](ProfileDialog *editor) {
                editor->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText("Second");
                editor->findChild<QLineEdit *>(QStringLiteral("emailEdit"))
                    ->setText("second@example.org");
                editor->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            });
            dialog->findChild<QPushButton *>(QStringLiteral("createProfileButton"))->click();
            if (!QTest::qWaitFor([&] { return rowNames(dialog).size() == 2; }, 3000))
                QTest::qFail("the rows did not change in time", __FILE__, __LINE__);
            names = rowNames(dialog);
            dialog->reject();
        });
        window->showSettingsDialog();
        QCOMPARE(names, (QStringList{"First", "Second"}));
    }

    // From a row or from the editor: the profile goes with its apps, tabs, views and storage.
    void deletionRemovesTheProfilesData_data()
    {
        QTest::addColumn<bool>("fromEditor");
        QTest::newRow("row") << false;
        QTest::newRow("editor") << true;
    }

    void deletionRemovesTheProfilesData()
    {
        QFETCH(bool, fromEditor);
        QString first, second, app, tab;
        {
            ProfileManager profiles;
            AppManager apps;
            TabManager tabs;
            first = profiles.createProfile("First", QColor("#336699"));
            second = profiles.createProfile("Second", QColor("#996633"));
            app = apps.addApp(first, "A", page("a"), QString(), true);
            apps.setActiveApp(first, app);
            apps.addApp(second, "B", page("b"), QString(), true);
            tab = tabs.createTab(first, page("t"), "New Tab");
        }
        auto window = openWindow();
        QCOMPARE(window->currentProfileId(), first);
        QTRY_VERIFY_WITH_TIMEOUT(window->currentBrowser() &&
                                     window->currentBrowser()->title() == QLatin1String("a"),
                                 10000);
        const QString storage = WebEngineContext::storagePath(first);
        QVERIFY(QDir().mkpath(storage));
        QVERIFY(TestKit::writeFile(storage + "/Cookies", "secret"));

        QStringList names;
        whenOpen<SettingsDialog>([&](SettingsDialog *dialog) {
            if (fromEditor) {
                whenOpen<ProfileDialog>([](ProfileDialog *editor) {
                    answer(QMessageBox::Yes);
                    editor->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
                });
                rowButton(dialog, "First", "editProfileButton")->click();
            } else {
                answer(QMessageBox::Yes);
                rowButton(dialog, "First", "deleteProfileButton")->click();
            }
            if (!QTest::qWaitFor([&] { return rowNames(dialog).size() == 1; }, 3000))
                QTest::qFail("the rows did not change in time", __FILE__, __LINE__);
            names = rowNames(dialog);
            dialog->reject();
        });
        window->showSettingsDialog();

        QCOMPARE(names, QStringList{"Second"});
        QCOMPARE(window->profileManager()->profileIds(), QStringList{second});
        QCOMPARE(window->currentProfileId(), second);
        for (const QString &key : window->browserManager()->keys())
            QVERIFY2(!key.startsWith(first), qPrintable(key));
        const QByteArray appsFile = TestKit::readFile(AppPaths::dataDir() + "/apps.json");
        const QByteArray tabsFile = TestKit::readFile(AppPaths::dataDir() + "/tabs.json");
        QVERIFY(!appsFile.contains(first.toUtf8()) && !appsFile.contains(app.toUtf8()));
        QVERIFY(!tabsFile.contains(first.toUtf8()) && !tabsFile.contains(tab.toUtf8()));
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(storage).exists(), 5000);
    }

    void editPositionReordersProfilesFile()
    {
        QString a, b;
        {
            ProfileManager profiles;
            a = profiles.createProfile("A", QColor("#336699"));
            b = profiles.createProfile("B", QColor("#996633"));
        }
        auto window = openWindow();
        whenOpen<SettingsDialog>([](SettingsDialog *dialog) {
            whenOpen<ProfileDialog>([](ProfileDialog *editor) {
                editor->findChild<QComboBox *>(QStringLiteral("positionCombo"))->setCurrentIndex(0);
                editor->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            });
            rowButton(dialog, "B", "editProfileButton")->click();
            dialog->reject();
        });
        window->showSettingsDialog();
        QCOMPARE(ProfileManager().profileIds(), (QStringList{b, a}));
    }

    void aboutShowsVersionAndWordmark()
    {
        auto window = openWindow();
        QStringList texts;
        bool wordmark = false;
        whenOpen<AboutDialog>([&](AboutDialog *dialog) {
            for (QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            wordmark =
                !dialog->findChild<QLabel *>(QStringLiteral("aboutWordmark"))->pixmap().isNull();
            dialog->close();
        });
        action(*window, "aboutAction")->trigger();
        QVERIFY2(texts.contains(QStringLiteral("Version 3.5.6")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Multi-profile browser")));
        QVERIFY(wordmark);
        QTRY_VERIFY(window->findChildren<AboutDialog *>().isEmpty());
    }
};

TSV_WEBENGINE_TEST_MAIN(TestTessaravineSettings)
#include "tst_tessaravinesettings.moc"
