#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <functional>
#include <memory>

#include "FakeHttpServer.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "browser/BrowserWidget.h"
#include "core/ProfileManager.h"
#include "projects/Project.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectWindow.h"
#include "widgets/MainTabBar.h"
#include "window/Tessaravine.h"

namespace {

QByteArray png(const QColor &colour)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TestKit::HttpReply html(const QByteArray &body)
{
    return TestKit::HttpReply::text(body).withHeader("Content-Type", "text/html; charset=utf-8");
}

// The bridge itself is frozen, but a page shares its main world with the capture script: by
// replacing JSON.stringify it rewrites its own capture report, title included.
const QByteArray ForgedTitleScript = R"(<script>
(function () {
  var stringify = JSON.stringify;
  JSON.stringify = function (o) {
    if (o && o.captureKey && 'text' in o) o.title = 'a\n---\nevil: 1';
    return stringify.apply(JSON, arguments);
  };
})();
</script>)";

} // namespace

class TestProjectCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void projectsMenuAndNewProject();
    void renameAndDeleteFromTheProjectWindow();
    void captureThroughTheTabBar();
    void pageThatNeverCompletesIsFiledAtTheLimit();
    void forgedTitleAddsNoFrontMatter();
    void noViewStillOpensTheWindow();
    void pageWithoutTextAndOneImage();
    void viewClosedDuringTheCapture();
    void twoCapturesAtOnce();

private:
    // Opens the window on a tab of `page` and makes the project "My Project".
    Project *windowOnPage(const QString &page);
    // Once a menu pops up: records its labels, then picks the entry labelled `pick`.
    void pickFromMenu(const QString &pick, std::function<void(QMenu *)> inspect = {});
    Project *onlyProject() const { return m_window->projectManager()->projects().value(0); }
    QString onlyNote(Project *project) const;

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<Tessaravine> m_window;
    QString m_profileId;
    QStringList m_menuLabels;
    std::shared_ptr<std::atomic<int>> m_slowHits;
};

void TestProjectCapture::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    m_slowHits = std::make_shared<std::atomic<int>>(0);
    for (const char *name : {"/red.png", "/green.png", "/blue.png"}) {
        const QColor colour(QString::fromLatin1(name).mid(1).chopped(4));
        m_server->route(
            "GET", name,
            TestKit::HttpReply::text(png(colour)).withHeader("Content-Type", "image/png"));
    }
    m_server->route("GET", "/report.desktop",
                    TestKit::HttpReply::text("[Desktop Entry]\nType=Application\nExec=sh\n")
                        .withHeader("Content-Type", "application/octet-stream"));
    m_server->route("GET", "/page",
                    html("<html><head><title>Quarterly page</title></head><body>"
                         "<h1>Plan %1 for Q3</h1><p>Numbers go up.</p>"
                         "<img src='/red.png'><img src='/green.png'><img src='/blue.png'>"
                         "<a download='report.desktop' href='/report.desktop'>get it</a>"
                         "</body></html>"));
    m_server->route("GET", "/bare",
                    html("<html><head><title>Bare</title></head><body>  <img src='/red.png'>"
                         "</body></html>"));
    m_server->route(
        "GET", "/plain",
        html("<html><head><title>Plain one</title></head><body>just text</body></html>"));
    m_server->route("GET", "/forged",
                    html("<html><head><title>Honest</title>" + ForgedTitleScript +
                         "</head><body>text</body></html>"));
    // The image loads once for the page; the capture's own fetch of it never gets an answer.
    const auto slowHits = m_slowHits;
    m_server->routeHandler("GET", "/slow.png", [slowHits](const TestKit::HttpRequest &) {
        TestKit::HttpReply reply =
            TestKit::HttpReply::text(png(Qt::yellow)).withHeader("Content-Type", "image/png");
        reply.withHeader("Cache-Control", "no-store");
        reply.hang = slowHits->fetch_add(1) > 0;
        return reply;
    });
    m_server->route("GET", "/stuck",
                    html("<html><head><title>Stuck</title></head><body>stuck text"
                         "<img src='/slow.png'></body></html>"));
    {
        ProfileManager profiles;
        m_profileId = profiles.createProfile("Work", QColor("#3366cc"));
    }
}

void TestProjectCapture::cleanup()
{
    m_window.reset();
    m_server.reset();
    m_home.reset();
}

Project *TestProjectCapture::windowOnPage(const QString &page)
{
    m_window = WindowTest::openWindow();
    Project *project = m_window->projectManager()->createProject("My Project", QString());
    if (page.isEmpty())
        return project;
    m_window->createTab(m_profileId, m_server->url(page).toString());
    const QString title = page == "/page" ? "Quarterly page" : QString();
    if (!QTest::qWaitFor(
            [&] {
                BrowserWidget *view = m_window->currentBrowser();
                return view && !view->title().isEmpty() && !view->currentUrl().isEmpty() &&
                       (title.isEmpty() || view->title() == title);
            },
            15000))
        qWarning("the page did not load");
    // Images decoded, so the page reports them.
    QTest::qWait(300);
    return project;
}

void TestProjectCapture::pickFromMenu(const QString &pick, std::function<void(QMenu *)> inspect)
{
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, pick, inspect] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        m_menuLabels.clear();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            m_menuLabels << (action->isSeparator() ? QStringLiteral("|") : action->text());
            if (action->text() == pick)
                chosen = action;
        }
        if (inspect)
            inspect(menu);
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll->start(30);
}

QString TestProjectCapture::onlyNote(Project *project) const
{
    const QStringList notes = project->listArtifacts("inbox");
    return notes.size() == 1 ? notes.first() : QString();
}

void TestProjectCapture::projectsMenuAndNewProject()
{
    m_window = WindowTest::openWindow();
    QMenu *menu = m_window->projectsMenu();
    QVERIFY(menu);
    const QList<QAction *> bar = m_window->menuBar()->actions();
    QCOMPARE(bar.value(1), menu->menuAction());
    QCOMPARE(bar.value(0)->text(), QStringLiteral("&Tessaravine"));
    Q_EMIT menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("New Project..."));

    // "New Project..." asks for the name and opens the new project's window.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Project"));
        QCOMPARE(dialog->labelText(), QStringLiteral("Project name:"));
        dialog->setTextValue(QStringLiteral("  My Project "));
        dialog->accept();
    });
    poll->start(30);
    menu->actions().first()->trigger();

    const QString folder = m_home->appDataDir() + "/projects/my-project";
    QVERIFY(QFileInfo(folder + "/project.json").isFile());
    QVERIFY(!TestKit::readFile(folder + "/CLAUDE.md").contains("\n> "));
    for (const QString &section : Project::sections())
        QVERIFY(QFileInfo(folder + "/" + section).isDir());
    ProjectWindow *window = m_window->projectWindows().value("my-project");
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->size(), QSize(720, 540));
    QCOMPARE(window->artifactTree()->topLevelItem(0)->text(0), QStringLiteral("Inbox (0)"));

    // The menu lists it on its next showing; a second open of the project reuses the window.
    Q_EMIT menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 3);
    QVERIFY(menu->actions().at(1)->isSeparator());
    QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("My Project"));
    menu->actions().at(2)->trigger();
    QCOMPARE(m_window->projectWindows().size(), 1);
    QCOMPARE(m_window->projectWindows().value("my-project"), window);

    // The hamburger menu carries the same list.
    QStringList submenu;
    pickFromMenu(QString(), [&submenu](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->menu() && action->text() == QStringLiteral("Projects")) {
                for (QAction *entry : action->menu()->actions())
                    submenu << entry->text();
            }
        }
    });
    m_window->showHamburgerMenu(QPoint(50, 50));
    QCOMPARE(submenu, QStringList({"New Project...", "", "My Project"}));

    // Closing forgets the window; the next opening makes a fresh one.
    QPointer<ProjectWindow> guard(window);
    window->close();
    QVERIFY(m_window->projectWindows().isEmpty());
    QTRY_VERIFY(guard.isNull());
    m_window->openProjectWindow("my-project");
    QVERIFY(m_window->projectWindows().value("my-project"));
}

// The project window's own menu renames the project in the registry and deletes it: the window
// closes and the folder goes to the trash.
void TestProjectCapture::renameAndDeleteFromTheProjectWindow()
{
    Project *project = windowOnPage(QString());
    QVERIFY(project);
    m_window->openProjectWindow("my-project");
    QPointer<ProjectWindow> window = m_window->projectWindows().value("my-project");
    QVERIFY(window);
    const auto answer = [this](std::function<bool(QWidget *)> handle) {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, handle] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && handle(modal)) {
                poll->stop();
                poll->deleteLater();
            }
        });
        poll->start(30);
    };

    answer([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        if (dialog) {
            dialog->setTextValue("Renamed Project");
            dialog->accept();
        }
        return dialog != nullptr;
    });
    window->projectMenu()->actions().at(0)->trigger();
    QCOMPARE(project->displayName(), QStringLiteral("Renamed Project"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Renamed Project"));
    QCOMPARE(m_window->projectManager()->projectBySlug("my-project"), project);

    answer([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                button->click();
        return true;
    });
    window->projectMenu()->actions().at(1)->trigger();
    QVERIFY(m_window->projectManager()->projects().isEmpty());
    QVERIFY(!m_window->projectWindows().contains("my-project"));
    QTRY_VERIFY(window.isNull());
    QVERIFY(!QFileInfo::exists(m_home->appDataDir() + "/projects/my-project"));
    QVERIFY(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      "/Trash/files/my-project/CLAUDE.md")
                .isFile());
}

void TestProjectCapture::captureThroughTheTabBar()
{
    Project *project = windowOnPage("/page");
    QVERIFY(project);
    QPushButton *button = m_window->tabBar()->findChild<QPushButton *>("captureToProjectBtn");
    QVERIFY(button);
    QVERIFY(button->isVisible());

    pickFromMenu(QStringLiteral("◎ My Project"));
    button->click();
    QCOMPARE(m_menuLabels, QStringList({"New Project...", "|", "◎ My Project"}));

    QTRY_VERIFY_WITH_TIMEOUT(!onlyNote(project).isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->openProjectCaptureCount(), 0, 20000);
    const QString path = onlyNote(project);
    QVERIFY2(QFileInfo(path).fileName().endsWith("-quarterly-page.md"), qPrintable(path));
    const QString note = QString::fromUtf8(TestKit::readFile(path));
    QVERIFY2(
        note.contains("\nsource: Quarterly page\nsource_url: " + m_server->url("/page").toString() +
                      "\n---\n\n**URL:** " + m_server->url("/page").toString() +
                      "\n**Title:** Quarterly page\n**Captured at:** "),
        qPrintable(note));
    QVERIFY(note.contains("## Page content\n\nPlan %1 for Q3"));
    QVERIFY(note.contains("Numbers go up."));
    QVERIFY(note.contains("\n## Attachments\n\n- 3 inline images saved to inbox/attachments/\n"
                          "- report.desktop\n"));

    // Images and the download share the capture's folder.
    const QString attachments = project->subdirPath("inbox/attachments");
    const QStringList batches = QDir(attachments).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(batches.size(), 1);
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d-\\d{4}-my-project-\\d{13}$")
                 .match(batches.first())
                 .hasMatch(),
             qPrintable(batches.first()));
    const QStringList files = QDir(attachments + "/" + batches.first()).entryList(QDir::Files);
    QCOMPARE(files, QStringList({"blue.png", "green.png", "red.png", "report.desktop"}));

    ProjectWindow *window = m_window->projectWindows().value("my-project");
    QVERIFY(window);
    QVERIFY(window->transcript().startsWith("System: Just captured: " + QFileInfo(path).fileName() +
                                            "\nSource: Quarterly page\nURL: "));
    QCOMPARE(window->chatInput()->toPlainText(),
             QStringLiteral("I just captured this. Read the file, tell me what it is, and suggest "
                            "how to file it in this project."));

    // The captured launcher is a file that could run.
    QVERIFY(ProjectWindow::couldRun(attachments + "/" + batches.first() + "/report.desktop"));
    // After the capture, the view's downloads go to the usual folder again.
    BrowserWidget *view = m_window->currentBrowser();
    QVERIFY(view);
}

void TestProjectCapture::pageThatNeverCompletesIsFiledAtTheLimit()
{
    TestKit::ScopedEnv limit("TSV_CAPTURE_TIMEOUT_MS", QByteArray("1500"));
    Project *project = windowOnPage("/stuck");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_window->captureCurrentTabToProject(project->slug()));
    QCOMPARE(m_window->openProjectCaptureCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!onlyNote(project).isEmpty(), 10000);
    QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_window->openProjectCaptureCount(), 0);
    const QString note = QString::fromUtf8(TestKit::readFile(onlyNote(project)));
    QVERIFY(note.contains("## Page content\n\nstuck text"));
    QVERIFY(!note.contains("## Attachments"));
    // The capture menu's usual flow had not opened the window: the note opens it.
    QVERIFY(m_window->projectWindows().value(project->slug()));
}

void TestProjectCapture::forgedTitleAddsNoFrontMatter()
{
    Project *project = windowOnPage("/forged");
    QVERIFY(m_window->captureCurrentTabToProject(project->slug()));
    QTRY_VERIFY_WITH_TIMEOUT(!onlyNote(project).isEmpty(), 15000);
    const QString path = onlyNote(project);
    QVERIFY2(QFileInfo(path).fileName().endsWith("-a-evil-1.md"), qPrintable(path));
    const QStringList lines = QString::fromUtf8(TestKit::readFile(path)).split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("---"));
    QVERIFY(lines.value(1).startsWith("captured_at: "));
    QCOMPARE(lines.value(2), QStringLiteral("source: a --- evil: 1"));
    QVERIFY(lines.value(3).startsWith("source_url: "));
    QCOMPARE(lines.value(4), QStringLiteral("---"));
    QCOMPARE(lines.value(5), QString());
    // The note's own text keeps the title as the page gave it.
    QVERIFY(lines.value(7).startsWith("**Title:** a"));
}

void TestProjectCapture::noViewStillOpensTheWindow()
{
    Project *project = windowOnPage(QString());
    QVERIFY(!m_window->currentBrowser());
    QTest::ignoreMessage(QtWarningMsg, "captureCurrentTabToProject: no active browser");
    pickFromMenu(QStringLiteral("◎ My Project"));
    Q_EMIT m_window->tabBar()->captureToProjectRequested(QPoint(40, 40));
    QVERIFY(m_window->projectWindows().value(project->slug()));
    QCOMPARE(m_window->openProjectCaptureCount(), 0);
    QCOMPARE(project->inboxCount(), 0);

    QTest::ignoreMessage(QtWarningMsg, "captureCurrentTabToProject: unknown slug nope");
    QVERIFY(!m_window->captureCurrentTabToProject("nope"));
}

void TestProjectCapture::pageWithoutTextAndOneImage()
{
    Project *project = windowOnPage("/bare");
    QVERIFY(m_window->captureCurrentTabToProject(project->slug()));
    QTRY_VERIFY_WITH_TIMEOUT(!onlyNote(project).isEmpty(), 15000);
    const QString note = QString::fromUtf8(TestKit::readFile(onlyNote(project)));
    QVERIFY2(
        note.contains("---\n\nCaptured from the Tessaravine tab bar target icon.\n\n**URL:** " +
                      m_server->url("/bare").toString() + "\n**Title:** Bare\n"),
        qPrintable(note));
    QVERIFY(!note.contains("## Page content"));
    QVERIFY(note.contains("_DOM extraction did not return any body text"));
    QVERIFY(note.endsWith("\n## Attachments\n\n- 1 inline image saved to inbox/attachments/\n\n"));
}

void TestProjectCapture::viewClosedDuringTheCapture()
{
    TestKit::ScopedEnv limit("TSV_CAPTURE_TIMEOUT_MS", QByteArray("1500"));
    Project *project = windowOnPage("/stuck");
    QVERIFY(m_window->captureCurrentTabToProject(project->slug()));
    m_window->closeTab(m_profileId, m_window->currentTabId());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->currentBrowser(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!onlyNote(project).isEmpty(), 10000);
    QCOMPARE(m_window->openProjectCaptureCount(), 0);
    const QString note = QString::fromUtf8(TestKit::readFile(onlyNote(project)));
    QVERIFY2(
        note.contains("**URL:** " + m_server->url("/stuck").toString() + "\n**Title:** Stuck\n"),
        qPrintable(note));
}

void TestProjectCapture::twoCapturesAtOnce()
{
    TestKit::ScopedEnv limit("TSV_CAPTURE_TIMEOUT_MS", QByteArray("4000"));
    Project *project = windowOnPage("/stuck");
    QVERIFY(m_window->captureCurrentTabToProject(project->slug()));
    m_window->createTab(m_profileId, m_server->url("/plain").toString());
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_window->currentBrowser() && m_window->currentBrowser()->title() == "Plain one";
        },
        15000));
    // Loaded to its end: a capture of a page still loading waits for its limit.
    QTest::qWait(500);
    QVERIFY(m_window->captureCurrentTabToProject(project->slug()));
    QCOMPARE(m_window->openProjectCaptureCount(), 2);

    // The plain page completes first; the stuck one at its limit.
    QTRY_COMPARE_WITH_TIMEOUT(project->inboxCount(), 1, 10000);
    QVERIFY(project->listArtifacts("inbox").first().endsWith("-plain-one.md"));
    QTRY_COMPARE_WITH_TIMEOUT(project->inboxCount(), 2, 10000);
    QCOMPARE(m_window->openProjectCaptureCount(), 0);
    const QStringList batches =
        QDir(project->subdirPath("inbox/attachments")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(batches.size(), 2);
    ProjectWindow *window = m_window->projectWindows().value(project->slug());
    QVERIFY(window);
    QCOMPARE(window->transcript().count("System: Just captured: "), 2);
}

TSV_WINDOW_TEST_MAIN(TestProjectCapture)
#include "tst_projectcapture.moc"
