// Who may read what the program keeps: folders it makes are 0700, files it writes 0600, and what
// an earlier run left wider is narrowed. The usual umask (022) is set first, so that nothing here
// passes only because the machine running the tests happens to be strict.

#include "core/AppManager.h"
#include "core/AppPaths.h"
#include "core/JsonFile.h"
#include "core/NavLog.h"
#include "core/PrivateFiles.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "TestKit.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <sys/stat.h>

namespace {
const QString P1 = QStringLiteral("0a1b2c3d4");

// Makes the store that owns `name` write its file once.
void writeStore(const QString &name)
{
    if (name == "settings.json") {
        QVERIFY(SettingsStorage().set("key", 1));
    } else if (name == "preferences.json") {
        UserPreferencesManager().setIdleTimeoutMinutes(7);
    } else if (name == "profiles.json") {
        QVERIFY(!ProfileManager().createProfile("A", QColor(Qt::red)).isEmpty());
    } else if (name == "apps.json") {
        QVERIFY(!AppManager().addApp(P1, "A", "https://a.example/", "", true).isEmpty());
    } else if (name == "tabs.json") {
        QVERIFY(!TabManager().createTab(P1, "https://a.example/?code=secret", "A").isEmpty());
    } else if (name == "navigation.log") {
        navLog("line");
    } else {
        QVERIFY(JsonFile::save(AppPaths::dataFile(name), QJsonDocument(QJsonObject()),
                               QJsonDocument::Compact, "[Test]"));
    }
}

// Constructs (loads) the store that owns `name`, writing nothing.
void openStore(const QString &name)
{
    if (name == "settings.json") {
        SettingsStorage store;
    } else if (name == "preferences.json") {
        UserPreferencesManager store;
    } else if (name == "profiles.json") {
        ProfileManager store;
    } else if (name == "apps.json") {
        AppManager store;
    } else if (name == "tabs.json") {
        TabManager store;
    } else {
        QFAIL("no such store");
    }
}
} // namespace

class TestPrivateFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ::umask(022); }
    void newFilesAndFoldersAreOwnerOnly_data();
    void newFilesAndFoldersAreOwnerOnly();
    void widerStoreFilesAreNarrowedWhenLoaded_data();
    void widerStoreFilesAreNarrowedWhenLoaded();
    void savingOverAWiderFileNarrowsIt();
    void keptAsideCopyIsOwnerOnly();
    void makeFolder();
    void narrowTreeLeavesLinkedFilesAlone();
    void linkIsNeitherFollowedNorChanged();
};

void TestPrivateFiles::newFilesAndFoldersAreOwnerOnly_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"settings.json", "preferences.json", "profiles.json", "apps.json",
                             "tabs.json", "navigation.log", "bookmarks/a0a0a0a0a.json"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestPrivateFiles::newFilesAndFoldersAreOwnerOnly()
{
    QFETCH(QString, name);
    TestKit::TempHome home;
    // A fresh home: not even the folders above the data folder exist.
    const QString appData = home.appDataDir();
    const QString top =
        home.filePath(QDir(home.path()).relativeFilePath(appData).section('/', 0, 0));
    QVERIFY(QDir(top).removeRecursively());

    writeStore(name);
    QCOMPARE(TestKit::fileMode(QDir(appData).filePath(name)), 0600);
    QCOMPARE(TestKit::openToOthers(top), QStringList());
    QCOMPARE(TestKit::fileMode(appData), 0700);
    QCOMPARE(TestKit::fileMode(top), 0700);
}

void TestPrivateFiles::widerStoreFilesAreNarrowedWhenLoaded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("settings") << "settings.json" << QByteArray("{\"key\": 1}");
    QTest::newRow("preferences") << "preferences.json" << QByteArray("{\"sidebarMode\": 2}");
    QTest::newRow("profiles") << "profiles.json" << QByteArray("[]");
    QTest::newRow("apps") << "apps.json" << QByteArray("{\"_activeApps\": {}}");
    QTest::newRow("tabs") << "tabs.json" << QByteArray("{\"tabs\": {}}");
    QTest::newRow("unparsable") << "apps.json" << QByteArray("{");
}

void TestPrivateFiles::widerStoreFilesAreNarrowedWhenLoaded()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    TestKit::TempHome home;
    const QString appData = home.appDataDir();
    const QString path = QDir(appData).filePath(name);
    QVERIFY(TestKit::writeFile(path, content));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    QVERIFY(::chmod(QFile::encodeName(appData).constData(), 0755) == 0);

    openStore(name);
    // Narrowed at start, not only at the next write (which may never come).
    QCOMPARE(TestKit::fileMode(appData), 0700);
    QCOMPARE(TestKit::openToOthers(appData), QStringList());
    if (content != "{") {
        QCOMPARE(TestKit::readFile(path), content);
    }
}

void TestPrivateFiles::savingOverAWiderFileNarrowsIt()
{
    // The atomic write would keep the rights of the file it replaces.
    TestKit::TempHome home;
    const QString path = home.filePath("old.json");
    QVERIFY(TestKit::writeFile(path, "{}"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0664) == 0);
    QVERIFY(JsonFile::save(path, QJsonDocument(QJsonObject{{"a", 1}}), QJsonDocument::Compact,
                           "[Test]"));
    QCOMPARE(TestKit::fileMode(path), 0600);
    QCOMPARE(TestKit::readFile(path), QByteArray("{\"a\":1}"));
}

void TestPrivateFiles::keptAsideCopyIsOwnerOnly()
{
    TestKit::TempHome home;
    const QString path = home.filePath("x.json");
    QVERIFY(TestKit::writeFile(path, "{"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    const JsonFile::LoadResult result = JsonFile::load(path, "[Test]");
    QCOMPARE(result.status, JsonFile::LoadResult::KeptAside);
    QCOMPARE(TestKit::fileMode(result.keptAsidePath), 0600);
}

void TestPrivateFiles::makeFolder()
{
    TestKit::TempHome home;
    const QString parent = home.filePath("parent");
    QVERIFY(QDir().mkdir(parent));
    QVERIFY(::chmod(QFile::encodeName(parent).constData(), 0755) == 0);

    // Every folder it makes is owner-only; one above that it did not make is not its to change.
    QVERIFY(PrivateFiles::makeFolder(parent + "/a/b"));
    QCOMPARE(TestKit::fileMode(parent + "/a"), 0700);
    QCOMPARE(TestKit::fileMode(parent + "/a/b"), 0700);
    QCOMPARE(TestKit::fileMode(parent), 0755);

    // The folder asked for is narrowed; rights are taken away, never added.
    QVERIFY(::chmod(QFile::encodeName(parent + "/a/b").constData(), 0775) == 0);
    QVERIFY(PrivateFiles::makeFolder(parent + "/a/b"));
    QCOMPARE(TestKit::fileMode(parent + "/a/b"), 0700);
    QVERIFY(::chmod(QFile::encodeName(parent + "/a/b").constData(), 0750) == 0);
    QVERIFY(PrivateFiles::makeFolder(parent + "/a/b"));
    QCOMPARE(TestKit::fileMode(parent + "/a/b"), 0700);
    QVERIFY(QDir().mkdir(parent + "/r"));
    QVERIFY(::chmod(QFile::encodeName(parent + "/r").constData(), 0555) == 0);
    QVERIFY(PrivateFiles::makeFolder(parent + "/r"));
    QCOMPARE(TestKit::fileMode(parent + "/r"), 0500);
    QVERIFY(::chmod(QFile::encodeName(parent + "/r").constData(), 0700) == 0);

    // A file in the way is reported, not replaced.
    QVERIFY(TestKit::writeFile(parent + "/file", "x"));
    QVERIFY(!PrivateFiles::makeFolder(parent + "/file"));
    QVERIFY(!PrivateFiles::makeFolder(parent + "/file/below"));
    QCOMPARE(TestKit::readFile(parent + "/file"), QByteArray("x"));
    QVERIFY(!PrivateFiles::makeFolder(QString()));
}

void TestPrivateFiles::narrowTreeLeavesLinkedFilesAlone()
{
    TestKit::TempHome home;
    const QString root = home.filePath("engine");
    const QString outside = home.filePath("outside.txt");
    QVERIFY(TestKit::writeFile(root + "/sub/Visited Links", "x"));
    QVERIFY(TestKit::writeFile(outside, "y"));
    for (const QString &path : QStringList{root, root + "/sub"})
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
    for (const QString &path : QStringList{root + "/sub/Visited Links", outside})
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    QVERIFY(QFile::link(outside, root + "/sub/link"));

    QVERIFY(PrivateFiles::narrowTree(root));
    QCOMPARE(TestKit::openToOthers(root), QStringList());
    QCOMPARE(TestKit::fileMode(outside), 0644);
}

void TestPrivateFiles::linkIsNeitherFollowedNorChanged()
{
    TestKit::TempHome home;
    const QString outside = home.filePath("outside");
    QVERIFY(QDir().mkdir(outside));
    QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0755) == 0);
    QVERIFY(QFile::link(outside, home.filePath("link")));

    QVERIFY(PrivateFiles::narrow(home.filePath("link")));
    QVERIFY(PrivateFiles::makeFolder(home.filePath("link")));
    QCOMPARE(TestKit::fileMode(outside), 0755);
}

TSV_TEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
