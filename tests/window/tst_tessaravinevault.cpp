#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QWebEnginePage>

#include <memory>

#include "TestKit.h"
#include "WebTestMain.h"
#include "bookmarks/FloatingGroupWindow.h"
#include "browser/BrowserWidget.h"
#include "core/AppManager.h"
#include "core/NavLog.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "vault/PasswordManagerService.h"
#include "widgets/MainTabBar.h"
#include "window/Tessaravine.h"

using TestKit::StandIn;
using TestKit::StandInReply;

namespace {

const QByteArray LoginPage =
    "<html><head><title>login</title></head><body><form>"
    "<input type=\"email\" id=\"user\"><input type=\"password\" id=\"pass\">"
    "</form></body></html>";

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 3000))
        QTest::qFail("the page did not answer in time", __FILE__, __LINE__);
    return result;
}

// The quit asks the application's event loop to end. A test runs none, so the request would stay
// and end every later local loop at once: one short run of the loop takes it back.
void takeBackQuit()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Gone or a zombie nobody reaps (the init of a container may not).
bool processGone(qint64 pid)
{
    const QByteArray stat = TestKit::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) == "Z";
}

} // namespace

class TestTessaravineVault : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<StandIn> m_lpass;
    std::unique_ptr<StandIn> m_bw;
    QStringList m_boxes;

    // Answers each message box with its default button, keeping its text.
    void closeBoxes(QObject *owner)
    {
        auto *poll = new QTimer(owner);
        connect(poll, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_boxes << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        poll->start(30);
    }

    std::unique_ptr<Tessaravine> windowOnLoginPage()
    {
        {
            ProfileManager profiles;
            AppManager apps;
            const QString profile = profiles.createProfile("Work", QColor("#3366cc"));
            apps.setActiveApp(
                profile,
                apps.addApp(profile, "Login", m_server->url("/login").toString(), QString(), true));
        }
        auto window = std::make_unique<Tessaravine>();
        window->show();
        if (!QTest::qWaitFor(
                [&] {
                    return window->currentBrowser() && window->currentBrowser()->title() == "login";
                },
                15000))
            qWarning("the login page did not load");
        return window;
    }

    void unlockBitwarden(Tessaravine &window)
    {
        QSettings().setValue("bitwardenConfigured", true);
        window.passwordManager()->loadSettings();
        window.passwordManager()->checkStatus();
        QTRY_VERIFY_WITH_TIMEOUT(window.passwordManager()->isBitwardenUnlocked(), 5000);
    }

    // Picks the menu's first entry once the Bitwarden menu is open, after `before` ran.
    void pickFirst(std::function<void()> before = {})
    {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, before] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            poll->deleteLater();
            m_menuLabels.clear();
            for (QAction *action : menu->actions())
                m_menuLabels << action->text();
            if (before)
                before();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll->start(30);
    }
    QStringList m_menuLabels;

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_path = std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH"));
        StandIn::prependToPath(m_home->filePath("bin"));
        m_lpass = std::make_unique<StandIn>(m_home->filePath("bin"), "lpass");
        m_bw = std::make_unique<StandIn>(m_home->filePath("bin"), "bw");
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_server->route(
            "GET", "/login",
            TestKit::HttpReply::text(LoginPage).withHeader("Content-Type", "text/html"));
        m_server->route("GET", "/elsewhere",
                        TestKit::HttpReply::text("<html><head><title>elsewhere</title></head>"
                                                 "<body><input type=email><input type=password>"
                                                 "</body></html>")
                            .withHeader("Content-Type", "text/html"));
        m_boxes.clear();
        QSettings().clear();
    }

    void cleanup()
    {
        m_server.reset();
        m_bw.reset();
        m_lpass.reset();
        m_path.reset();
        m_home.reset();
    }

    // A group's pop-out window carries the vault buttons the service allows, when it is made and
    // after every status change.
    void groupWindowFollowsTheVaultStatus()
    {
        QSettings().setValue("lastPassConfigured", true);
        QSettings().sync();
        m_lpass->addRule({"status"}, StandInReply::output("Not logged in.\n", 1));
        QString profile, group;
        {
            ProfileManager profiles;
            AppManager apps;
            TabManager tabs;
            profile = profiles.createProfile("P", QColor("#336699"));
            apps.setActiveApp(profile, apps.addApp(profile, "A", m_server->url("/login").toString(),
                                                   QString(), true));
            group = tabs.createGroup(profile, "G", 4, false);
            const QString tab =
                tabs.createTab(profile, m_server->url("/elsewhere").toString(), "New Tab");
            tabs.addTabToGroup(profile, tab, group);
        }
        Tessaravine window;
        window.show();
        window.onGroupPopoutRequested(profile, group);
        QCOMPARE(window.floatingGroupWindows().size(), 1);
        FloatingGroupWindow *popout = window.floatingGroupWindows().first();
        auto *button = popout->tabBar()->findChild<QPushButton *>("lastPassBtn");
        QVERIFY(button);
        QVERIFY(button->isHidden());

        m_lpass->clearRules();
        m_lpass->addRule({"status"}, StandInReply::output("Logged in as a@example.com.\n"));
        window.passwordManager()->checkStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!button->isHidden(), 3000);
        popout->close();
    }

    void lastPassButtonFollowsStatus()
    {
        QSettings().setValue("lastPassConfigured", true);
        QSettings().sync();
        m_lpass->addRule({"status"}, StandInReply::output("Logged in as a@example.com.\n"));
        Tessaravine window;
        window.show();
        auto *button = window.tabBar()->findChild<QPushButton *>("lastPassBtn");
        QVERIFY(button);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!button->isHidden(), 3000);
        QVERIFY2(clock.elapsed() < 2000, "the first check runs half a second after start");

        m_lpass->clearRules();
        m_lpass->addRule({"status"},
                         StandInReply::output("Error: could not connect to server\n", 1));
        window.passwordManager()->checkStatus();
        QTest::qWait(500);
        QVERIFY(!button->isHidden());

        m_lpass->clearRules();
        m_lpass->addRule({"status"}, StandInReply::output("Not logged in.\n", 1));
        window.passwordManager()->checkStatus();
        QTRY_VERIFY_WITH_TIMEOUT(button->isHidden(), 3000);
        QVERIFY(!TestKit::readFile(QSettings().fileName()).contains("bitwardenSessionKey"));
    }

    // No vault tool runs while the first page is still loading; the buttons follow its check.
    void statusChecksWaitForTheFirstPage()
    {
        QSettings().setValue("lastPassConfigured", true);
        QSettings().sync();
        m_lpass->addRule({"status"}, StandInReply::output("Logged in as a@example.com.\n"));
        TestKit::HttpReply slow =
            TestKit::HttpReply::text(LoginPage).withHeader("Content-Type", "text/html");
        slow.delayMs = 2000;
        m_server->route("GET", "/slow", slow);
        {
            ProfileManager profiles;
            AppManager apps;
            const QString profile = profiles.createProfile("Work", QColor("#3366cc"));
            apps.setActiveApp(
                profile,
                apps.addApp(profile, "Login", m_server->url("/slow").toString(), QString(), true));
        }
        Tessaravine window;
        window.show();
        auto *button = window.tabBar()->findChild<QPushButton *>("lastPassBtn");
        QVERIFY(button);
        QTest::qWait(1500);
        QVERIFY(m_lpass->calls().isEmpty());
        QVERIFY(button->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!button->isHidden(), 6000);
    }

    void bitwardenFillsThePage()
    {
        // Single-line inputs drop line feeds themselves; U+2028 stays.
        const QString user = QStringLiteral("a\"b'c\\d</script>\u2028&e");
        const QString pass = QStringLiteral("p'\"\\;\u2028x");
        QJsonObject login{{"username", user}, {"password", pass}};
        const QByteArray item =
            QJsonDocument(QJsonObject{{"id", "item-1"}, {"name", "Bank & Co"}, {"login", login}})
                .toJson(QJsonDocument::Compact);
        m_bw->addRule({"status"}, StandInReply::output(R"({"status":"unlocked"})"));
        m_bw->addRule({"list"}, StandInReply::output("[" + item + "]"));
        m_bw->addRule({"get"}, StandInReply::output(item));
        auto window = windowOnLoginPage();
        BrowserWidget *view = window->currentBrowser();
        QVERIFY(view);
        unlockBitwarden(*window);
        closeBoxes(window.get());

        pickFirst();
        emit window->tabBar()->bitwardenRequested();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), "document.getElementById('pass').value").toString(), pass, 5000);
        QCOMPARE(evaluate(view->page(), "document.getElementById('user').value").toString(), user);
        QCOMPARE(m_menuLabels,
                 QStringList{"Bank && Co (" + QString(user).replace("&", "&&") + ")"});
        QVERIFY(m_boxes.isEmpty());

        QStringList seen;
        for (const TestKit::StandInCall &call : m_bw->calls()) {
            seen << call.args.join(' ');
            QVERIFY(!call.args.join(' ').contains(pass));
        }
        QVERIFY(seen.contains("sync"));
        QVERIFY(seen.contains("list items --url 127.0.0.1"));
        QVERIFY(seen.contains("get item item-1"));
        QVERIFY(!TestKit::readFile(NavLog::filePath()).contains(pass.left(2).toUtf8()));
    }

    void bitwardenNothingSaved()
    {
        m_bw->addRule({"status"}, StandInReply::output(R"({"status":"unlocked"})"));
        m_bw->addRule({"list"}, StandInReply::output("[]"));
        auto window = windowOnLoginPage();
        unlockBitwarden(*window);
        closeBoxes(window.get());
        emit window->tabBar()->bitwardenRequested();
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"No saved passwords found for 127.0.0.1"},
                                  5000);
    }

    void bitwardenSyncThatHangsIsStopped()
    {
        const QByteArray item =
            R"({"id":"item-1","name":"Bank","login":{"username":"u","password":"p"}})";
        StandInReply hang;
        hang.hang = true;
        m_bw->addRule({"status"}, StandInReply::output(R"({"status":"unlocked"})"));
        m_bw->addRule({"sync"}, hang);
        m_bw->addRule({"list"}, StandInReply::output("[" + item + "]"));
        m_bw->addRule({"get"}, StandInReply::output(item));
        Tessaravine::setBitwardenPollLimits(1000, 5000);
        auto window = windowOnLoginPage();
        BrowserWidget *view = window->currentBrowser();
        unlockBitwarden(*window);
        closeBoxes(window.get());
        pickFirst();
        QElapsedTimer clock;
        clock.start();
        emit window->tabBar()->bitwardenRequested();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), "document.getElementById('pass').value").toString(),
            QString("p"), 10000);
        QVERIFY(clock.elapsed() < 8000);
        Tessaravine::setBitwardenPollLimits(180000, 60000);
    }

    void quitEndsAHangingVaultTool_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("statusReply");
        QTest::addColumn<QString>("hangingCommand");
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("bw sync") << "bw"
                                 << R"({"status":"unlocked"})"
                                 << "sync" << false;
        QTest::newRow("lpass ls") << "lpass"
                                  << "Logged in as a@example.com."
                                  << "ls" << false;
        // The syncing note has the focus then; the shortcut works there too.
        QTest::newRow("Ctrl+Q during bw sync") << "bw"
                                               << R"({"status":"unlocked"})"
                                               << "sync" << true;
    }

    // A quit (Ctrl+Q, a signal) while a vault tool hangs ends the tool, together with what it
    // started, and the flow that waited for it gives up without another word.
    void quitEndsAHangingVaultTool()
    {
        QFETCH(QString, tool);
        QFETCH(QString, statusReply);
        QFETCH(QString, hangingCommand);
        QFETCH(bool, byShortcut);
        // Well inside the limits: the run has to end because of the quit.
        QTest::failOnWarning(QRegularExpression("timed out|took too long"));
        Tessaravine::setBitwardenPollLimits(60000, 60000);
        const auto limits = qScopeGuard([] { Tessaravine::setBitwardenPollLimits(180000, 60000); });

        // The tool hangs in a child of its own, as a wrapper script does.
        const QString script = m_home->filePath("bin/" + tool);
        const QString childFile = script + ".child";
        QFile::remove(script);
        QVERIFY(TestKit::writeFile(script, QStringLiteral("#!/bin/sh\n"
                                                          "case \"$1\" in\n"
                                                          "status) echo '%1'; exit 0;;\n"
                                                          "%2) sleep 300 & echo $! > '%3'; wait;;\n"
                                                          "esac\n"
                                                          "exit 1\n")
                                               .arg(statusReply, hangingCommand, childFile)
                                               .toUtf8()));
        QVERIFY(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));

        auto window = windowOnLoginPage();
        if (tool == "bw") {
            unlockBitwarden(*window);
        } else {
            QSettings().setValue("lastPassConfigured", true);
            window->passwordManager()->loadSettings();
            window->passwordManager()->checkStatus();
            QTRY_VERIFY_WITH_TIMEOUT(window->passwordManager()->isLastPassLoggedIn(), 5000);
        }
        closeBoxes(window.get());

        qint64 child = 0;
        auto *quitter = new QTimer(window.get());
        connect(quitter, &QTimer::timeout, window.get(), [&] {
            const QByteArray pid = TestKit::readFile(childFile).trimmed();
            if (pid.isEmpty())
                return;
            child = pid.toLongLong();
            if (!byShortcut) {
                quitter->stop();
                window->shutDown(); // what Ctrl+Q and a signal run before leaving the event loop
                return;
            }
            if (PasswordManagerService::runsEnded()) {
                quitter->stop();
                return;
            }
            // Again on the next tick until the note is the active window.
            if (auto *note = window->findChild<QDialog *>("vaultSyncingNote")) {
                note->activateWindow();
                QTest::keyClick(note, Qt::Key_Q, Qt::ControlModifier);
            }
        });
        quitter->start(20);
        if (tool == "bw")
            emit window->tabBar()->bitwardenRequested();
        else
            emit window->tabBar()->lastPassRequested();

        if (byShortcut)
            takeBackQuit();

        QVERIFY(child > 0);
        QVERIFY(PasswordManagerService::runsEnded());
        QVERIFY(QTest::qWaitFor([&] { return processGone(child); }, 3000));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(" | ")));
    }

    void bitwardenPageMovedAway()
    {
        const QByteArray item =
            R"({"id":"item-1","name":"Bank","login":{"username":"u","password":"p"}})";
        m_bw->addRule({"status"}, StandInReply::output(R"({"status":"unlocked"})"));
        m_bw->addRule({"list"}, StandInReply::output("[" + item + "]"));
        m_bw->addRule({"get"}, StandInReply::output(item));
        auto window = windowOnLoginPage();
        BrowserWidget *view = window->currentBrowser();
        unlockBitwarden(*window);
        closeBoxes(window.get());
        const QString elsewhere =
            QStringLiteral("http://localhost:%1/elsewhere").arg(m_server->port());
        pickFirst([view, elsewhere] {
            view->loadUrl(elsewhere);
            QVERIFY(QTest::qWaitFor([view] { return view->title() == "elsewhere"; }, 10000));
        });
        emit window->tabBar()->bitwardenRequested();
        QTRY_VERIFY_WITH_TIMEOUT(TestKit::readFile(NavLog::filePath())
                                     .contains("BW_FILL_ABORT: page changed, item=item-1"),
                                 15000);
        QCOMPARE(evaluate(view->page(), "document.querySelector('input[type=password]').value")
                     .toString(),
                 QString());
    }
};

TSV_WEBENGINE_TEST_MAIN(TestTessaravineVault)
#include "tst_tessaravinevault.moc"
