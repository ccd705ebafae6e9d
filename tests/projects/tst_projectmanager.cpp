#include "projects/Project.h"
#include "projects/ProjectManager.h"
#include "TestKit.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>

#include <sys/stat.h>

class TestProjectManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadOrderAndWhatCounts();
    void createGivesUniqueSlugs();
    void createFailures_data();
    void createFailures();
    void leftoverFolderBlocksItsSlug();
    void renameKeepsSlugAndFolder();
    void deleteSignalsInOrder();
    void deleteMovesTheFolderToTheTrash();
    void linkLeadingOutIsLeftOut_data();
    void linkLeadingOutIsLeftOut();
    void activeProject();
    void watcherReportsSectionsNotBatches();
    void freedSlugIsWatchedAgain();

private:
    QStringList slugs(const ProjectManager &manager) const;

    std::unique_ptr<TestKit::TempHome> m_home;
};

void TestProjectManager::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
}

void TestProjectManager::cleanup()
{
    m_home.reset();
}

QStringList TestProjectManager::slugs(const ProjectManager &manager) const
{
    QStringList result;
    for (const Project *project : manager.projects())
        result.append(project->slug());
    return result;
}

void TestProjectManager::loadOrderAndWhatCounts()
{
    ProjectManager manager;
    QCOMPARE(manager.projectsRoot(), m_home->appDataDir() + "/projects");
    const QString root = manager.projectsRoot();
    for (const char *name : {"beta", "Zeta", "alpha", ".hidden"})
        QVERIFY(QDir().mkpath(root + "/" + name));
    QVERIFY(TestKit::writeFile(root + "/plain.txt", "x"));
    QVERIFY(TestKit::writeFile(root + "/alpha/project.json", R"({"displayName":"Alpha One"})"));

    QSignalSpy changed(&manager, &ProjectManager::projectsChanged);
    manager.loadProjects();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(slugs(manager), QStringList({"Zeta", "alpha", "beta"}));
    QCOMPARE(manager.projectBySlug("alpha")->displayName(), QStringLiteral("Alpha One"));
    QCOMPARE(manager.projectBySlug("ALPHA"), nullptr);
    // Loading fills in the sections but writes no metadata.
    QVERIFY(QFileInfo(root + "/beta/notes").isDir());
    QVERIFY(!QFileInfo::exists(root + "/beta/project.json"));
    QCOMPARE(manager.watchedDirectories().size(), 3 * 7);
}

void TestProjectManager::createGivesUniqueSlugs()
{
    ProjectManager manager;
    manager.loadProjects();
    Project *first = manager.createProject("My Project", QString());
    Project *second = manager.createProject("  My Project ", QString());
    QVERIFY(first && second);
    QCOMPARE(first->slug(), QStringLiteral("my-project"));
    QCOMPARE(second->slug(), QStringLiteral("my-project-2"));
    QCOMPARE(second->displayName(), QStringLiteral("My Project"));

    const QJsonObject meta =
        QJsonDocument::fromJson(TestKit::readFile(first->metadataPath())).object();
    QCOMPARE(meta.keys(), QStringList({"createdAt", "displayName"}));
    QCOMPARE(meta.value("createdAt").toString(), first->createdAt().toString(Qt::ISODate));
    QVERIFY(!first->brainContents().contains("\n> "));
    QVERIFY(first->brainContents().startsWith("# My Project\n\n**Created:** "));

    // A name equal to its slug still gets its file.
    Project *plain = manager.createProject("plain", "why");
    QVERIFY(QFileInfo::exists(plain->metadataPath()));
    QVERIFY(plain->brainContents().contains("\n> why\n"));

    const QString longName(80, QLatin1Char('L'));
    QCOMPARE(manager.createProject(longName, {})->slug(), QString(64, QLatin1Char('l')));
    QCOMPARE(manager.createProject(longName, {})->slug(), QString(64, QLatin1Char('l')) + "-2");
    QCOMPARE(slugs(manager).first(), QStringLiteral("my-project"));
    QCOMPARE(slugs(manager).size(), 5);

    // Notes, attachments and their folders are their owner's alone.
    QVERIFY(!first->ingestText("text", "s", "u").isEmpty());
    QVERIFY(!first->addAttachment("k", "a.png", "x").isEmpty());
    QCOMPARE(TestKit::openToOthers(manager.projectsRoot()), QStringList());
}

void TestProjectManager::createFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::newRow("blank") << "   "
                           << "ProjectManager::createProject: empty display name";
    QTest::newRow("non-Latin") << QString::fromUtf8("日本語")
                               << "ProjectManager::createProject: display name slugified to empty:";
}

void TestProjectManager::createFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, warning);
    ProjectManager manager;
    manager.loadProjects();
    QSignalSpy changed(&manager, &ProjectManager::projectsChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^" + QRegularExpression::escape(warning)));
    QCOMPARE(manager.createProject(name, QString()), nullptr);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(QDir(manager.projectsRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestProjectManager::leftoverFolderBlocksItsSlug()
{
    ProjectManager manager;
    manager.loadProjects();
    QVERIFY(QDir().mkpath(manager.projectsRoot() + "/notes-2024"));
    QCOMPARE(manager.uniqueSlug("notes-2024"), QStringLiteral("notes-2024-2"));
    QCOMPARE(manager.createProject("Notes 2024", {})->slug(), QStringLiteral("notes-2024-2"));
    // A project folder that the registry cannot create gives a warning and nothing else.
    QVERIFY(TestKit::writeFile(manager.projectsRoot() + "/blocked", "a file"));
    QCOMPARE(manager.uniqueSlug("blocked"), QStringLiteral("blocked-2"));
}

void TestProjectManager::renameKeepsSlugAndFolder()
{
    ProjectManager manager;
    manager.loadProjects();
    Project *project = manager.createProject("Old", {});
    const QString folder = project->folder();
    QSignalSpy changed(&manager, &ProjectManager::projectsChanged);
    QVERIFY(manager.renameProject("old", "  New Name "));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(project->slug(), QStringLiteral("old"));
    QCOMPARE(project->folder(), folder);
    QCOMPARE(project->displayName(), QStringLiteral("New Name"));
    QVERIFY(!manager.renameProject("old", "   "));
    QVERIFY(!manager.renameProject("nope", "x"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(project->displayName(), QStringLiteral("New Name"));
}

void TestProjectManager::deleteSignalsInOrder()
{
    ProjectManager manager;
    manager.loadProjects();
    Project *project = manager.createProject("Doomed", {});
    QPointer<Project> guard(project);
    manager.setActiveProject(project);
    QStringList order;
    connect(&manager, &ProjectManager::activeProjectChanged, this,
            [&order](Project *p) { order << (p ? "active" : "active:null"); });
    connect(&manager, &ProjectManager::projectsChanged, this, [&order] { order << "projects"; });

    QVERIFY(manager.deleteProject("doomed"));
    QCOMPARE(order, QStringList({"active:null", "projects"}));
    QCOMPARE(manager.activeProject(), nullptr);
    QVERIFY(!QFileInfo::exists(manager.projectsRoot() + "/doomed"));
    QCOMPARE(manager.watchedDirectories(), QStringList());
    QVERIFY(!manager.deleteProject("doomed"));
    QTRY_VERIFY(guard.isNull());
}

void TestProjectManager::deleteMovesTheFolderToTheTrash()
{
    ProjectManager manager;
    manager.loadProjects();
    QVERIFY(manager.createProject("Kept Notes", {}));
    QVERIFY(TestKit::writeFile(manager.projectsRoot() + "/kept-notes/notes/idea.md", "idea"));

    QVERIFY(manager.deleteProject("kept-notes"));
    QVERIFY(!QFileInfo::exists(manager.projectsRoot() + "/kept-notes"));
    // The desktop's trash of the test home, the folder's contents whole.
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    QCOMPARE(TestKit::readFile(trash + "/files/kept-notes/notes/idea.md"), QByteArray("idea"));
    QVERIFY(QFileInfo::exists(trash + "/info/kept-notes.trashinfo"));
}

void TestProjectManager::linkLeadingOutIsLeftOut_data()
{
    // Where in the projects folder the link is, relative to the root, and what it leads to,
    // relative to the outside folder ("" is the folder itself).
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::newRow("project folder") << "linked"
                                    << "";
    QTest::newRow("section") << "plain/docs"
                             << "";
    QTest::newRow("attachments") << "plain/inbox/attachments"
                                 << "";
    QTest::newRow("brain file") << "plain/CLAUDE.md"
                                << "brain.md";
    QTest::newRow("broken metadata") << "plain/project.json"
                                     << "missing.json";
}

void TestProjectManager::linkLeadingOutIsLeftOut()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    ProjectManager manager;
    const QString root = manager.projectsRoot();
    const QString outside = m_home->filePath("outside");
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(TestKit::writeFile(outside + "/brain.md", "mine"));
    QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0755) == 0);
    QVERIFY(QDir().mkpath(root + "/other"));
    QVERIFY(QDir().mkpath(QFileInfo(root + "/" + link).path()));
    QVERIFY(QFile::link(target.isEmpty() ? outside : outside + "/" + target, root + "/" + link));

    manager.loadProjects();
    // The project without links is there; the one reached through a link is not, and nothing
    // behind the link was made, changed or written.
    QCOMPARE(slugs(manager), QStringList({"other"}));
    QCOMPARE(TestKit::fileMode(outside), 0755);
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"brain.md"}));
    QCOMPARE(TestKit::readFile(outside + "/brain.md"), QByteArray("mine"));
    for (const QString &watched : manager.watchedDirectories())
        QVERIFY2(watched.startsWith(root + "/other"), qPrintable(watched));
}

void TestProjectManager::activeProject()
{
    ProjectManager manager;
    manager.loadProjects();
    Project *a = manager.createProject("A", {});
    QSignalSpy active(&manager, &ProjectManager::activeProjectChanged);
    manager.setActiveProjectBySlug("a");
    manager.setActiveProject(a);
    QCOMPARE(active.count(), 1);
    manager.setActiveProjectBySlug("missing");
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.last().first().value<Project *>(), nullptr);
    manager.clearActiveProject();
    QCOMPARE(active.count(), 2);
    manager.setActiveProject(a);
    manager.loadProjects();
    QCOMPARE(manager.activeProject(), nullptr);
}

void TestProjectManager::watcherReportsSectionsNotBatches()
{
    ProjectManager manager;
    manager.loadProjects();
    Project *project = manager.createProject("Watched", {});
    const QString batch = project->allocateAttachmentDir("batch");
    QSignalSpy artifacts(&manager, &ProjectManager::artifactsChanged);
    QTest::qWait(50);
    artifacts.clear();

    QVERIFY(TestKit::writeFile(batch + "/inside.png", "x"));
    QTest::qWait(300);
    QCOMPARE(artifacts.count(), 0);

    QVERIFY(TestKit::writeFile(project->subdirPath("notes") + "/n.md", "x"));
    QTRY_VERIFY(artifacts.count() >= 1);
    QCOMPARE(artifacts.first().first().value<Project *>(), project);

    // Paths outside the root, or naming no loaded project, say nothing.
    artifacts.clear();
    manager.onWatchedDirectoryChanged(m_home->filePath("elsewhere"));
    manager.onWatchedDirectoryChanged(manager.projectsRoot() + "//");
    manager.onWatchedDirectoryChanged(manager.projectsRoot() + "/ghost/notes");
    QCOMPARE(artifacts.count(), 0);
    manager.onWatchedDirectoryChanged(manager.projectsRoot() + "//watched/docs");
    QCOMPARE(artifacts.count(), 1);
}

void TestProjectManager::freedSlugIsWatchedAgain()
{
    ProjectManager manager;
    manager.loadProjects();
    QVERIFY(manager.createProject("Again", {}));
    QVERIFY(manager.deleteProject("again"));
    Project *fresh = manager.createProject("Again", {});
    QCOMPARE(fresh->slug(), QStringLiteral("again"));
    QCOMPARE(manager.watchedDirectories().size(), 7);

    QSignalSpy artifacts(&manager, &ProjectManager::artifactsChanged);
    QVERIFY(TestKit::writeFile(fresh->subdirPath("notes") + "/n.md", "x"));
    QTRY_VERIFY(artifacts.count() >= 1);

    // A folder removed by hand and made again while loaded: the next load watches it anew.
    QVERIFY(QDir(fresh->folder()).removeRecursively());
    QVERIFY(QDir().mkpath(fresh->folder()));
    manager.loadProjects();
    artifacts.clear();
    QVERIFY(TestKit::writeFile(manager.projectBySlug("again")->subdirPath("notes") + "/m.md", "x"));
    QTRY_VERIFY(artifacts.count() >= 1);
}

TSV_TEST_GUILESS_MAIN(TestProjectManager)
#include "tst_projectmanager.moc"
