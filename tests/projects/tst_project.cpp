#include "projects/Project.h"
#include "TestKit.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

#include <sys/stat.h>

namespace {

// Names carry the minute: a case that writes twice must not straddle a minute's end.
void awayFromMinuteEdge()
{
    while (QTime::currentTime().second() >= 58)
        QThread::msleep(200);
}

QStringList entriesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fileNameRule_data();
    void fileNameRule();
    void layoutAndDefaults();
    void metadataLoads_data();
    void metadataLoads();
    void unparsableMetadataIsKeptAside();
    void setDisplayNameOnlyOnChange();
    void brainSeedFillsInOnePass_data();
    void brainSeedFillsInOnePass();
    void appendToBrainAppends();
    void noteNamesAndFrontMatter();
    void frontMatterValuesStayOnTheirLine_data();
    void frontMatterValuesStayOnTheirLine();
    void attachmentNames_data();
    void attachmentNames();
    void attachmentEdgeCases();
    void batchFolders();
    void fileCopyIntoBatch();
    void listArtifacts();
    void unwritableFolderLeavesNothing();

private:
    Project *makeProject(const QString &slug = QStringLiteral("p"));

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<QObject> m_owner;
};

void TestProject::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_owner = std::make_unique<QObject>();
}

void TestProject::cleanup()
{
    m_owner.reset();
    m_home.reset();
}

Project *TestProject::makeProject(const QString &slug)
{
    return new Project(slug, m_home->filePath(QStringLiteral("projects/") + slug), m_owner.get());
}

void TestProject::fileNameRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks and punctuation") << "  Hello, World!  " << 60 << "hello-world";
    QTest::newRow("empty") << "" << 60 << "";
    QTest::newRow("only non-Latin letters") << QString::fromUtf8("Привет мир") << 60 << "";
    QTest::newRow("accented letters split") << QString::fromUtf8("Café Über") << 60 << "caf-ber";
    QTest::newRow("cut to the limit")
        << QString(100, QLatin1Char('a')) << 60 << QString(60, QLatin1Char('a'));
    QTest::newRow("dash at the cut removed")
        << QString(59, QLatin1Char('a')) + " b" << 60 << QString(59, QLatin1Char('a'));
    QTest::newRow("slug length") << QString(80, QLatin1Char('X')) << 64
                                 << QString(64, QLatin1Char('x'));
    QTest::newRow("path parts") << "../../etc/passwd" << 60 << "etc-passwd";
    QTest::newRow("digits kept") << "Q3 2024 -- Plan" << 60 << "q3-2024-plan";
}

void TestProject::fileNameRule()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    QCOMPARE(Project::sanitizeForFilename(text, maxLength), expected);
}

void TestProject::layoutAndDefaults()
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Project *project = makeProject(QStringLiteral("alpha"));
    QCOMPARE(project->displayName(), QStringLiteral("alpha"));
    QVERIFY(project->createdAt() >= before);
    for (const QString &name : Project::sections())
        QVERIFY2(QFileInfo(project->subdirPath(name)).isDir(), qPrintable(name));
    // Construction writes no metadata.
    QVERIFY(!QFileInfo::exists(project->metadataPath()));
    QVERIFY(!QFileInfo::exists(project->brainPath()));
}

void TestProject::metadataLoads_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<bool>("createdValid");
    QTest::newRow("both") << QByteArray(
                                 R"({"displayName":"My P","createdAt":"2024-05-01T10:20:30"})")
                          << "My P" << true;
    QTest::newRow("name only") << QByteArray(R"({"displayName":"N"})") << "N" << true;
    QTest::newRow("non-string name") << QByteArray(R"({"displayName":42})") << "" << true;
    QTest::newRow("bad date") << QByteArray(R"({"createdAt":"yesterday"})") << "p" << false;
    QTest::newRow("array") << QByteArray("[1,2]") << "p" << true;
}

void TestProject::metadataLoads()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, displayName);
    QFETCH(bool, createdValid);
    QVERIFY(TestKit::writeFile(m_home->filePath("projects/p/project.json"), json));
    Project *project = makeProject();
    QCOMPARE(project->displayName(), displayName);
    QCOMPARE(project->createdAt().isValid(), createdValid);
    if (QTest::currentDataTag() == QByteArray("both"))
        QCOMPARE(project->createdAt(),
                 QDateTime::fromString(QStringLiteral("2024-05-01T10:20:30"), Qt::ISODate));
}

void TestProject::unparsableMetadataIsKeptAside()
{
    const QByteArray bad("{\"displayName\": \"Hand");
    QVERIFY(TestKit::writeFile(m_home->filePath("projects/p/project.json"), bad));
    Project *project = makeProject();
    QCOMPARE(project->displayName(), QStringLiteral("p"));
    const QStringList aside =
        QDir(project->folder())
            .entryList({QStringLiteral("project.json.corrupt-*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(aside.size(), 1);

    project->setDisplayName(QStringLiteral("Renamed"));
    QCOMPARE(TestKit::readFile(project->folder() + "/" + aside.first()), bad);
    const QJsonObject saved =
        QJsonDocument::fromJson(TestKit::readFile(project->metadataPath())).object();
    QCOMPARE(saved.keys(), QStringList({"createdAt", "displayName"}));
    QCOMPARE(saved.value("displayName").toString(), QStringLiteral("Renamed"));
    // Indented, as a person may read and edit it.
    QVERIFY(TestKit::readFile(project->metadataPath()).contains("\n    \"displayName\""));
}

void TestProject::setDisplayNameOnlyOnChange()
{
    Project *project = makeProject();
    QSignalSpy changed(project, &Project::displayNameChanged);
    project->setDisplayName(QStringLiteral("p"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!QFileInfo::exists(project->metadataPath()));
    project->setDisplayName(QStringLiteral("Other"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(QFileInfo::exists(project->metadataPath()));
}

void TestProject::brainSeedFillsInOnePass_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("head");
    const QString created = QStringLiteral("2024-05-01T10:20:30");
    QTest::newRow("no description") << "Plan"
                                    << "   "
                                    << "# Plan\n\n**Created:** " + created;
    QTest::newRow("description trimmed") << "Plan"
                                         << "  the why \n"
                                         << "# Plan\n\n> the why\n\n**Created:** " + created;
    QTest::newRow("placeholders verbatim")
        << "50%2 off %1"
        << "see %3"
        << "# 50%2 off %1\n\n> see %3\n\n**Created:** " + created;
}

void TestProject::brainSeedFillsInOnePass()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, head);
    const QDateTime created = QDateTime::fromString("2024-05-01T10:20:30", Qt::ISODate);
    const QString seed = Project::brainSeed(name, description, created);
    QVERIFY2(seed.startsWith(head + "\n\n## About this project\n\n"), qPrintable(seed));
    QVERIFY(seed.endsWith("## Open questions\n\n_Outstanding items the agent is tracking._\n"));
    if (description.trimmed().isEmpty())
        QCOMPARE(seed.size(), 230 - 6 + name.size() + created.toString(Qt::ISODate).size());

    Project *project = makeProject();
    project->setDisplayName(name);
    QSignalSpy brain(project, &Project::brainChanged);
    QVERIFY(project->seedBrain(description));
    QCOMPARE(brain.count(), 1);
    QVERIFY(project->brainContents().startsWith("# " + name + "\n\n"));
}

void TestProject::appendToBrainAppends()
{
    Project *project = makeProject();
    QVERIFY(project->seedBrain(QString()));
    const QString before = project->brainContents();
    QSignalSpy brain(project, &Project::brainChanged);
    QVERIFY(project->appendToBrain(QStringLiteral("- pinned")));
    QCOMPARE(brain.count(), 1);
    QCOMPARE(project->brainContents(), before + "\n- pinned\n");

    // Something other than a file in its place is neither waited on nor written.
    QVERIFY(QFile::remove(project->brainPath()));
    QVERIFY(::mkfifo(QFile::encodeName(project->brainPath()).constData(), 0600) == 0);
    QCOMPARE(project->brainContents(), QString());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Project::appendToBrain: failed to open"));
    QVERIFY(!project->appendToBrain(QStringLiteral("x")));
}

void TestProject::noteNamesAndFrontMatter()
{
    awayFromMinuteEdge();
    Project *project = makeProject();
    QSignalSpy inbox(project, &Project::inboxChanged);
    QSignalSpy artifacts(project, &Project::artifactsChanged);

    const QString first = project->ingestText("Body %1", "Some Page!", "https://a.test/x");
    const QString second = project->ingestText("again", "Some Page!", QString());
    const QString bare = project->ingestText("plain", QString(), QString());
    QVERIFY(!first.isEmpty() && !second.isEmpty() && !bare.isEmpty());
    QCOMPARE(inbox.count(), 3);
    QCOMPARE(artifacts.count(), 3);

    const QString stamp = QFileInfo(bare).completeBaseName();
    QCOMPARE(QFileInfo(bare).fileName(), stamp + ".md");
    QCOMPARE(QFileInfo(first).fileName(), stamp + "-some-page.md");
    QCOMPARE(QFileInfo(second).fileName(), stamp + "-some-page-2.md");
    QCOMPARE(QFileInfo(first).absolutePath(), project->subdirPath("inbox"));

    const QString text = QString::fromUtf8(TestKit::readFile(first));
    const QRegularExpression head("^---\ncaptured_at: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n"
                                  "source: Some Page!\nsource_url: https://a.test/x\n---\n\n"
                                  "Body %1\n$");
    QVERIFY2(head.match(text).hasMatch(), qPrintable(text));
    const QString plain = QString::fromUtf8(TestKit::readFile(bare));
    QVERIFY(!plain.contains("source"));
    QVERIFY(plain.endsWith("---\n\nplain\n"));
}

void TestProject::frontMatterValuesStayOnTheirLine_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("line feed") << "a\n---\nevil: 1";
    QTest::newRow("carriage return") << "a\r---\revil: 1";
    QTest::newRow("line separator")
        << QString("a") + QChar(0x2028) + "---" + QChar(0x2029) + "evil: 1";
    QTest::newRow("other control") << QString("a") + QChar(0x0b) + "---" + QChar(0x0c) + "evil: 1";
}

void TestProject::frontMatterValuesStayOnTheirLine()
{
    QFETCH(QString, source);
    const QByteArray note =
        Project::noteText(QDateTime::currentDateTime(), "c\n---\nbody", source, source);
    const QList<QByteArray> lines = note.split('\n');
    QCOMPARE(lines.value(0), QByteArray("---"));
    QVERIFY(lines.value(1).startsWith("captured_at: "));
    QVERIFY(lines.value(2).startsWith("source: a") && lines.value(2).endsWith("evil: 1"));
    QVERIFY(lines.value(3).startsWith("source_url: a") && lines.value(3).endsWith("evil: 1"));
    QCOMPARE(lines.value(4), QByteArray("---"));
    // The content is the note's own and stays verbatim.
    QVERIFY(note.endsWith("\n\nc\n---\nbody\n"));
}

void TestProject::attachmentNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("stored");
    QTest::newRow("inner dots") << "Report.Final.PDF"
                                << "report-final.PDF";
    QTest::newRow("leading dot only") << ".profile"
                                      << "profile";
    QTest::newRow("no dot") << "My Notes"
                            << "my-notes";
    QTest::newRow("base sanitises to nothing") << QString::fromUtf8("日本.png") << "attachment.png";
    QTest::newRow("odd extension characters") << "a.t$x/t"
                                              << "a.txt";
    QTest::newRow("parent folder") << "../x"
                                   << "attachment.x";
    QTest::newRow("parent folders with name") << "../../evil.sh"
                                              << "evil.sh";
}

void TestProject::attachmentNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, stored);
    Project *project = makeProject();
    const QString path = project->addAttachment("batch", fileName, "bytes");
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).fileName(), stored);
    QCOMPARE(QFileInfo(path).absolutePath(), project->allocateAttachmentDir("batch"));
    QCOMPARE(TestKit::readFile(path), QByteArray("bytes"));
    const QString again = project->addAttachment("batch", fileName, "more");
    const QString suffix = QFileInfo(stored).suffix();
    const QString expected = stored.contains('.')
                                 ? QString(stored.left(stored.lastIndexOf('.')) + "-2." + suffix)
                                 : QString(stored + "-2");
    QCOMPARE(QFileInfo(again).fileName(), expected);
}

void TestProject::attachmentEdgeCases()
{
    Project *project = makeProject();
    QSignalSpy artifacts(project, &Project::artifactsChanged);
    QCOMPARE(project->addAttachment("k", "a.png", QByteArray()), QString());
    QCOMPARE(project->addAttachment("k", QString(), "x"), QString());
    QCOMPARE(project->addAttachment(QString(), "a.png", "x"), QString());
    QCOMPARE(artifacts.count(), 0);
    QVERIFY(!QFileInfo::exists(project->subdirPath("inbox/attachments")));
}

void TestProject::batchFolders()
{
    awayFromMinuteEdge();
    Project *project = makeProject();
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmm");
    const QString root = project->subdirPath("inbox/attachments") + "/";
    // A folder of the same stamp and key left by an earlier run.
    QVERIFY(QDir().mkpath(root + stamp + "-one"));

    const QString one = project->allocateAttachmentDir("One");
    const QString two = project->allocateAttachmentDir("two");
    QCOMPARE(one, root + stamp + "-one-2");
    QCOMPARE(two, root + stamp + "-two");
    QCOMPARE(project->allocateAttachmentDir("One"), one);
    QVERIFY(QFileInfo(one).isDir() && QFileInfo(two).isDir());
    // The key's part follows the file-name rule; a key of nothing but symbols has none.
    QCOMPARE(project->allocateAttachmentDir("%%%"), root + stamp);
    QCOMPARE(project->allocateAttachmentDir(QString()), QString());
}

void TestProject::fileCopyIntoBatch()
{
    Project *project = makeProject();
    const QByteArray content(3 * 1024 * 1024 + 17, 'z');
    const QString source = m_home->filePath("outside/Big File.bin");
    QVERIFY(TestKit::writeFile(source, content));
    QSignalSpy artifacts(project, &Project::artifactsChanged);
    const QString path = project->addAttachmentFile("drop-1", "Big File.bin", source);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("big-file.bin"));
    QCOMPARE(TestKit::readFile(path), content);
    QCOMPARE(artifacts.count(), 1);
    QCOMPARE(project->addAttachmentFile("drop-1", "gone", m_home->filePath("missing")), QString());
    QCOMPARE(project->addAttachmentFile("drop-1", "dir", m_home->filePath("outside")), QString());
    QCOMPARE(artifacts.count(), 1);
}

void TestProject::listArtifacts()
{
    Project *project = makeProject();
    const QString inbox = project->subdirPath("inbox");
    for (const char *name : {"b.md", "A.md", "a.md", ".hidden.md"})
        QVERIFY(TestKit::writeFile(inbox + "/" + name, "x"));
    QVERIFY(!project->addAttachment("k", "img.png", "png").isEmpty());
    QCOMPARE(project->listArtifacts("inbox"),
             QStringList({inbox + "/A.md", inbox + "/a.md", inbox + "/b.md"}));
    QCOMPARE(project->inboxCount(), 3);
    QCOMPARE(project->listArtifacts(QString()), QStringList());
    QCOMPARE(project->listArtifacts("no-such"), QStringList());
}

void TestProject::unwritableFolderLeavesNothing()
{
    // Where each file would go stands something that cannot be written as a file (this holds
    // for root as well, unlike a folder without write permission).
    const QString folder = m_home->filePath("projects/ro");
    QVERIFY(TestKit::writeFile(folder + "/inbox", "a file, not a folder"));
    QVERIFY(QDir().mkpath(folder + "/CLAUDE.md"));
    QVERIFY(QDir().mkpath(folder + "/project.json"));
    Project *project = makeProject(QStringLiteral("ro"));
    const QStringList before = entriesBelow(folder);

    QSignalSpy brain(project, &Project::brainChanged);
    QSignalSpy artifacts(project, &Project::artifactsChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Project::seedBrain:"));
    QVERIFY(!project->seedBrain("d"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Project::appendToBrain: failed to open"));
    QVERIFY(!project->appendToBrain("x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Project::ingestText: failed to open"));
    QCOMPARE(project->ingestText("c", "s", "u"), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Project::addAttachment:"));
    QCOMPARE(project->addAttachment("k", "a.png", "x"), QString());
    QVERIFY(!project->saveMetadata());
    QCOMPARE(brain.count(), 0);
    QCOMPARE(artifacts.count(), 0);
    QCOMPARE(entriesBelow(folder), before);
}

TSV_TEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
