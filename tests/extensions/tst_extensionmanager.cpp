#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include "TestKit.h"
#include "browser/WebEngineContext.h"
#include "core/AppPaths.h"
#include "extensions/ExtensionManager.h"

namespace {

const QString Profile = QStringLiteral("0a1b2c3d4");

// Writes `files` (relative name -> contents) under `root`.
void writeTree(const QString &root, const QMap<QString, QByteArray> &files)
{
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        QVERIFY(TestKit::writeFile(root + QLatin1Char('/') + it.key(), it.value()));
}

void makeFolders(const QString &root, const QStringList &folders)
{
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + folder));
}

QStringList existing(const QString &root, const QStringList &paths)
{
    QStringList found;
    for (const QString &path : paths) {
        if (QFileInfo::exists(root + QLatin1Char('/') + path))
            found << path;
    }
    return found;
}

} // namespace

class TestExtensionManager : public QObject
{
    Q_OBJECT

private slots:
    void parseManifest_data();
    void parseManifest();
    void loadListsVisibleFoldersByNameIgnoringCase();
    void loadCreatesAMissingFolderWithoutSignal();
    void invalidProfileIdsBuildNoPath_data();
    void invalidProfileIdsBuildNoPath();
    void removeCleansTheExtensionsStorage();
    void removeOfALinkedFolderKeepsItsTarget();
    void removeMatchesIndexedDbByLiteralPrefix_data();
    void removeMatchesIndexedDbByLiteralPrefix();
};

void TestExtensionManager::parseManifest_data()
{
    QTest::addColumn<QByteArray>("manifest"); // empty: no manifest file
    QTest::addColumn<QByteArray>("messages"); // empty: no English message table
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("icon"); // relative to the folder; empty: none
    QTest::addColumn<QString>("popup");

    const QByteArray table = R"({"appName": {"message": "Real Name"}})";
    QTest::newRow("plain") << QByteArray(R"({"name": "Plain", "version": "1.2.3"})") << QByteArray()
                           << "ext"
                           << "Plain"
                           << "1.2.3"
                           << ""
                           << "";
    QTest::newRow("message reference")
        << QByteArray(R"({"name": "__MSG_appName__"})") << table << "ext"
        << "Real Name"
        << ""
        << ""
        << "";
    QTest::newRow("message key in another case")
        << QByteArray(R"({"name": "__MSG_APPNAME__"})") << table << "ext"
        << "__MSG_APPNAME__"
        << ""
        << ""
        << "";
    QTest::newRow("no message table")
        << QByteArray(R"({"name": "__MSG_appName__"})") << QByteArray() << "ext"
        << "__MSG_appName__"
        << ""
        << ""
        << "";
    QTest::newRow("reference without the closing underscores")
        << QByteArray(R"({"name": "__MSG_appName"})") << table << "ext"
        << "__MSG_appName"
        << ""
        << ""
        << "";
    QTest::newRow("icons 16 and 128 give 128")
        << QByteArray(R"({"icons": {"16": "i16.png", "128": "i128.png"}})") << QByteArray() << "ext"
        << ""
        << ""
        << "i128.png"
        << "";
    QTest::newRow("48 before 32, 128 and 16")
        << QByteArray(R"({"icons": {"16": "a", "128": "b", "32": "c", "48": "d"}})") << QByteArray()
        << "ext"
        << ""
        << ""
        << "d"
        << "";
    QTest::newRow("only a 64 px icon")
        << QByteArray(R"({"icons": {"64": "i64.png"}})") << QByteArray() << "ext"
        << ""
        << ""
        << ""
        << "";
    QTest::newRow("icon outside the folder")
        << QByteArray(R"({"icons": {"48": "../../../etc/passwd"}})") << QByteArray() << "ext"
        << ""
        << ""
        << ""
        << "";
    QTest::newRow("absolute icon path")
        << QByteArray(R"({"icons": {"48": "/etc/passwd"}})") << QByteArray() << "ext"
        << ""
        << ""
        << ""
        << "";
    QTest::newRow("empty action, browser_action popup")
        << QByteArray(R"({"action": {}, "browser_action": {"default_popup": "p.html"}})")
        << QByteArray() << "ext"
        << ""
        << ""
        << ""
        << "p.html";
    QTest::newRow("action wins") << QByteArray(R"({"action": {"default_popup": "a.html"},
                                      "browser_action": {"default_popup": "b.html"}})")
                                 << QByteArray() << "ext"
                                 << ""
                                 << ""
                                 << ""
                                 << "a.html";
    QTest::newRow("not JSON") << QByteArray("{name: oops") << QByteArray() << "ext"
                              << ""
                              << ""
                              << ""
                              << "";
    QTest::newRow("a JSON array") << QByteArray(R"(["name"])") << QByteArray() << "ext"
                                  << ""
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("no manifest") << QByteArray() << QByteArray() << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
}

void TestExtensionManager::parseManifest()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QByteArray, messages);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, icon);
    QFETCH(QString, popup);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ext"));
    QVERIFY(QDir().mkpath(folder));
    if (!manifest.isEmpty())
        QVERIFY(TestKit::writeFile(folder + QStringLiteral("/manifest.json"), manifest));
    if (!messages.isEmpty())
        QVERIFY(
            TestKit::writeFile(folder + QStringLiteral("/_locales/en/messages.json"), messages));

    const ExtensionInfo info = ExtensionManager::parseManifest(folder);
    QCOMPARE(info.id, id);
    QCOMPARE(info.name, name);
    QCOMPARE(info.version, version);
    QCOMPARE(info.iconPath, icon.isEmpty() ? QString() : folder + QLatin1Char('/') + icon);
    QCOMPARE(info.popupPage, popup);
    QCOMPARE(info.hasPopup, !popup.isEmpty());
    QVERIFY(info.path.isEmpty());
}

void TestExtensionManager::loadListsVisibleFoldersByNameIgnoringCase()
{
    TestKit::TempHome home;
    const QString root = ExtensionManager::getExtensionDir(Profile);
    const QByteArray manifest = R"({"name": "N", "version": "1"})";
    writeTree(root, {{"beta/manifest.json", manifest},
                     {"Alpha/manifest.json", manifest},
                     {"gamma/manifest.json", manifest},
                     {"broken/manifest.json", "not json"},
                     {".hidden/manifest.json", manifest},
                     {".install-Ab12Cd/manifest.json", manifest},
                     {"loose-file.json", manifest}});
    makeFolders(root, {"no-manifest"});

    ExtensionManager manager;
    QSignalSpy changed(&manager, &ExtensionManager::extensionsChanged);
    manager.loadExtensionsForProfile(Profile);
    QStringList ids;
    for (const ExtensionInfo &info : manager.getExtensionsForProfile(Profile)) {
        ids << info.id;
        QCOMPARE(info.path, root + QLatin1Char('/') + info.id);
    }
    QCOMPARE(ids, QStringList({"Alpha", "beta", "broken", "gamma"}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), Profile);

    // A rescan replaces the list.
    QVERIFY(QDir(root + QStringLiteral("/beta")).removeRecursively());
    manager.loadExtensionsForProfile(Profile);
    QCOMPARE(manager.getExtensionsForProfile(Profile).size(), 3);
}

void TestExtensionManager::loadCreatesAMissingFolderWithoutSignal()
{
    TestKit::TempHome home;
    ExtensionManager manager;
    QSignalSpy changed(&manager, &ExtensionManager::extensionsChanged);
    manager.loadExtensionsForProfile(Profile);
    QVERIFY(QFileInfo(ExtensionManager::getExtensionDir(Profile)).isDir());
    QCOMPARE(changed.count(), 0);
    QVERIFY(manager.getExtensionsForProfile(Profile).isEmpty());

    // The empty folder now exists: a load counts 0 and reports it.
    manager.loadExtensionsForProfile(Profile);
    QCOMPARE(changed.count(), 1);
}

void TestExtensionManager::invalidProfileIdsBuildNoPath_data()
{
    QTest::addColumn<QString>("profileId");
    QTest::newRow("parent folder") << "../../x";
    QTest::newRow("slash") << "0a1b/2c3d";
    QTest::newRow("too short") << "0a1b2c3d";
    QTest::newRow("capitals") << "0A1B2C3D4";
    QTest::newRow("trailing line feed") << "0a1b2c3d4\n";
    QTest::newRow("empty") << "";
}

void TestExtensionManager::invalidProfileIdsBuildNoPath()
{
    QFETCH(QString, profileId);
    TestKit::TempHome home;
    const QString data = AppPaths::dataDir();
    const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    ExtensionManager manager;
    QCOMPARE(ExtensionManager::getExtensionDir(profileId), QString());
    manager.loadExtensionsForProfile(profileId);
    QVERIFY(!manager.removeExtension(profileId, QStringLiteral("x")));
    QVERIFY(!manager.installFromWebStore(profileId, QString(32, QLatin1Char('a'))));
    QCOMPARE(manager.lastError(), QStringLiteral("Invalid profile ID: %1").arg(profileId));

    QVERIFY(!QFileInfo::exists(data + QStringLiteral("/extensions")));
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestExtensionManager::removeCleansTheExtensionsStorage()
{
    TestKit::TempHome home;
    const QString extId = QStringLiteral("abcdefghijklmnopabcdefghijklmnop");
    const QString otherId = QStringLiteral("ponmlkjihgfedcbaponmlkjihgfedcba");
    const QString root = ExtensionManager::getExtensionDir(Profile);
    writeTree(root, {{extId + "/manifest.json", R"({"name": "Gone"})"},
                     {extId + "/js/a.js", "x"},
                     {otherId + "/manifest.json", R"({"name": "Stays"})"}});

    const QString storage = WebEngineContext::storagePath(Profile);
    const QString defaults = AppPaths::dataDir() + QStringLiteral("/cef_cache/Default");
    const QStringList gone{
        "IndexedDB/chrome-extension_" + extId + "_0.indexeddb.leveldb",
        "IndexedDB/chrome-extension_" + extId + "_0.indexeddb.blob",
        "Local Extension Settings/" + extId,
        "Sync Extension Settings/" + extId,
        "Managed Extension Settings/" + extId,
        "Code Cache",
    };
    const QStringList kept{
        "IndexedDB/chrome-extension_" + otherId + "_0.indexeddb.leveldb",
        "IndexedDB/https_example.com_0.indexeddb.leveldb",
        "Local Extension Settings/" + otherId,
        "Extension State",
        "Service Worker",
    };
    makeFolders(storage, gone + kept);
    makeFolders(defaults, {"Code Cache", "IndexedDB/chrome-extension_" + extId + "_1.x",
                           "IndexedDB/chrome-extension_" + otherId + "_1.x", "Extension Rules"});
    writeTree(storage, {{"Code Cache/js/index", "cache"},
                        {"IndexedDB/chrome-extension_" + extId + "_file", "a plain file stays"}});

    ExtensionManager manager;
    // Nothing is loaded yet: nothing is removed.
    QVERIFY(!manager.removeExtension(Profile, extId));
    QVERIFY(QFileInfo::exists(root + QLatin1Char('/') + extId));

    manager.loadExtensionsForProfile(Profile);
    QStringList order;
    connect(&manager, &ExtensionManager::extensionRemoved, this,
            [&](const QString &p, const QString &e) { order << "removed " + p + " " + e; });
    connect(&manager, &ExtensionManager::extensionsChanged, this,
            [&](const QString &p) { order << "changed " + p; });
    QVERIFY(manager.removeExtension(Profile, extId));
    QCOMPARE(order, QStringList({"removed " + Profile + " " + extId, "changed " + Profile}));

    QVERIFY(!QFileInfo::exists(root + QLatin1Char('/') + extId));
    QVERIFY(QFileInfo::exists(root + QLatin1Char('/') + otherId + "/manifest.json"));
    QCOMPARE(existing(storage, gone), QStringList());
    QCOMPARE(existing(storage, kept), kept);
    QVERIFY(QFileInfo(storage + "/IndexedDB/chrome-extension_" + extId + "_file").isFile());
    QCOMPARE(existing(defaults, {"Code Cache", "IndexedDB/chrome-extension_" + extId + "_1.x"}),
             QStringList());
    QCOMPARE(
        existing(defaults, {"IndexedDB/chrome-extension_" + otherId + "_1.x", "Extension Rules"})
            .size(),
        2);

    QCOMPARE(manager.getExtensionsForProfile(Profile).size(), 1);
    QVERIFY(!manager.removeExtension(Profile, extId));
}

void TestExtensionManager::removeOfALinkedFolderKeepsItsTarget()
{
    TestKit::TempHome home;
    const QString source = home.filePath(QStringLiteral("work/my-extension"));
    writeTree(source, {{"manifest.json", R"({"name": "Mine"})"}, {"src/a.js", "code"}});
    const QString root = ExtensionManager::getExtensionDir(Profile);
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QFile::link(source, root + QStringLiteral("/linked")));

    ExtensionManager manager;
    manager.loadExtensionsForProfile(Profile);
    QCOMPARE(manager.getExtensionsForProfile(Profile).size(), 1);
    QVERIFY(manager.removeExtension(Profile, QStringLiteral("linked")));
    QVERIFY(!QFileInfo(root + QStringLiteral("/linked")).isSymLink());
    QCOMPARE(TestKit::readFile(source + QStringLiteral("/src/a.js")), QByteArray("code"));
}

void TestExtensionManager::removeMatchesIndexedDbByLiteralPrefix_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("neighbours"); // ids whose IndexedDB folders must stay

    QTest::newRow("plain id") << "abc" << QStringList{"abcd", "ab", "xabc"};
    QTest::newRow("star") << "a*" << QStringList{"abc", "a", "ab"};
    QTest::newRow("question mark") << "a?c" << QStringList{"abc", "axc"};
    QTest::newRow("brackets") << "[ab]c" << QStringList{"ac", "bc"};
}

void TestExtensionManager::removeMatchesIndexedDbByLiteralPrefix()
{
    QFETCH(QString, removed);
    QFETCH(QStringList, neighbours);
    TestKit::TempHome home;
    const QString root = ExtensionManager::getExtensionDir(Profile);
    const QString indexedDb = WebEngineContext::storagePath(Profile) + QStringLiteral("/IndexedDB");
    const QStringList ids = QStringList(neighbours) << removed;
    for (const QString &id : ids) {
        writeTree(root, {{id + "/manifest.json", "{}"}});
        makeFolders(indexedDb, {"chrome-extension_" + id + "_0.indexeddb.leveldb"});
    }

    ExtensionManager manager;
    manager.loadExtensionsForProfile(Profile);
    QVERIFY(manager.removeExtension(Profile, removed));

    QVERIFY(
        !QFileInfo::exists(indexedDb + "/chrome-extension_" + removed + "_0.indexeddb.leveldb"));
    for (const QString &id : neighbours) {
        QVERIFY2(QFileInfo::exists(indexedDb + "/chrome-extension_" + id + "_0.indexeddb.leveldb"),
                 qPrintable(id));
        QVERIFY(QFileInfo::exists(root + QLatin1Char('/') + id));
    }
}

TSV_TEST_GUILESS_MAIN(TestExtensionManager)
#include "tst_extensionmanager.moc"
