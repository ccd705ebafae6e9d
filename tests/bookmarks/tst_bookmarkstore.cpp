#include "bookmarks/BookmarkManager.h"
#include "BookmarkFixtures.h"
#include "TestKit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>

using namespace BookmarkFixtures;

namespace {

const QString P = QStringLiteral("aaaaaaaaa");
const QString Q = QStringLiteral("bbbbbbbbb");

QJsonObject ownStore(const QJsonArray &bar, const QJsonArray &other = {})
{
    return QJsonObject{{"bookmarkBar", bar}, {"other", other}};
}

// Records the store's signals in order.
struct Signals
{
    explicit Signals(BookmarkManager &store)
    {
        QObject::connect(&store, &BookmarkManager::bookmarksMutated,
                         [this] { events << QStringLiteral("mutated"); });
        QObject::connect(&store, &BookmarkManager::bookmarksChanged,
                         [this] { events << QStringLiteral("changed"); });
    }
    QStringList take()
    {
        const QStringList taken = events;
        events.clear();
        return taken;
    }
    QStringList events;
};

} // namespace

class TestBookmarkStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recomputeNextId_data();
    void recomputeNextId();
    void placement_data();
    void placement();
    void treeOperations_data();
    void treeOperations();
    void consecutiveEditsKeepTheFileExact();
    void lookups();
    void activeProfileTransitions_data();
    void activeProfileTransitions();
    void fileLayoutAndRestart();
    void corruptStoreSurvivesSwitch();
    void failedWriteIsNoSuccess();
    void exportKeys_data();
    void exportKeys();
    void exportFollowsTheFile();
    void importKeys_data();
    void importKeys();
    void importReloadsOnlyTheActiveProfile();
};

void TestBookmarkStore::recomputeNextId_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<int>("nextId");

    QTest::newRow("no file keeps the counter") << QByteArray() << 1000;
    QTest::newRow("no nodes") << QByteArray(R"({"bookmarkBar":[],"other":[]})") << 1;
    QTest::newRow("largest is 41")
        << QByteArray(R"({"bookmarkBar":[{"id":"7"},{"id":"41"}]})") << 42;
    QTest::newRow("other tree counts") << QByteArray(R"({"other":[{"id":"60"}]})") << 61;
    QTest::newRow("nested") << QByteArray(R"({"bookmarkBar":[{"id":"3","type":"folder",
                                 "children":[{"id":"5","type":"url"}]}]})")
                            << 6;
    QTest::newRow("non-numeric") << QByteArray(R"({"bookmarkBar":[{"id":"abc"},{"id":""}]})") << 1;
    QTest::newRow("negative") << QByteArray(R"({"bookmarkBar":[{"id":"-5"}]})") << 1;
    QTest::newRow("beyond 32 bits") << QByteArray(R"({"bookmarkBar":[{"id":"4294967296"}]})") << 1;
}

void TestBookmarkStore::recomputeNextId()
{
    QFETCH(QByteArray, file);
    QFETCH(int, nextId);
    ChromeHome chrome;
    if (!file.isEmpty()) {
        QVERIFY(TestKit::writeFile(chrome.ownStore(P), file));
    }
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    QCOMPARE(store.nextId(), nextId);
}

void TestBookmarkStore::placement_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("other");

    QTest::newRow("no parent") << ""
                               << "F[G[]],u,n"
                               << "O[]";
    QTest::newRow("a folder") << "guid-F"
                              << "F[G[],n],u"
                              << "O[]";
    QTest::newRow("a nested folder") << "guid-G"
                                     << "F[G[n]],u"
                                     << "O[]";
    QTest::newRow("a url node") << "guid-u"
                                << "F[G[]],u,n"
                                << "O[]";
    QTest::newRow("no such node") << "guid-none"
                                  << "F[G[]],u,n"
                                  << "O[]";
    QTest::newRow("a folder of the other tree") << "guid-O"
                                                << "F[G[]],u"
                                                << "O[n]";
}

void TestBookmarkStore::placement()
{
    QFETCH(QString, parent);
    QFETCH(QString, bar);
    QFETCH(QString, other);
    ChromeHome chrome;
    QVERIFY(
        writeJson(chrome.ownStore(P),
                  ownStore({folderNode("10", "F", {folderNode("11", "G", {})}), urlNode("12", "u")},
                           {folderNode("13", "O", {})})));
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    QCOMPARE(store.nextId(), 14);

    const QString guid = store.addBookmark("n", "https://n.example/", parent);
    QVERIFY(store.lastSaveOk());
    QCOMPARE(guid.size(), 36);
    QCOMPARE(store.findBookmark(guid)->id, QStringLiteral("14"));
    QCOMPARE(store.findBookmark(guid)->dateLastUsed, 0);
    QVERIFY(store.ourCreatedGuids().isEmpty()); // only Chrome mode remembers its own items
    QCOMPARE(outline(store.getBookmarkBar()), bar);
    QCOMPARE(outline(store.getOtherBookmarks()), other);
    const QJsonObject file = readJson(chrome.ownStore(P));
    QCOMPARE(outline(treeOf(file.value("bookmarkBar").toArray())), bar);
    QCOMPARE(outline(treeOf(file.value("other").toArray())), other);
}

void TestBookmarkStore::treeOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("other");

    QTest::newRow("update a folder changes only its name") << "update"
                                                           << "guid-F"
                                                           << "F2" << true << "F2[G[x],y],u"
                                                           << "O[]";
    QTest::newRow("update a url") << "update"
                                  << "guid-u"
                                  << "u2" << true << "F[G[x],y],u2"
                                  << "O[]";
    QTest::newRow("update a nested url") << "update"
                                         << "guid-x"
                                         << "x2" << true << "F[G[x2],y],u"
                                         << "O[]";
    QTest::newRow("update nothing") << "update"
                                    << "guid-none"
                                    << "z" << false << "F[G[x],y],u"
                                    << "O[]";
    QTest::newRow("remove a folder with its subtree") << "remove"
                                                      << "guid-F"
                                                      << "" << true << "u"
                                                      << "O[]";
    QTest::newRow("remove nothing") << "remove"
                                    << "guid-none"
                                    << "" << false << "F[G[x],y],u"
                                    << "O[]";
    QTest::newRow("move into its own child goes to the bar's end")
        << "move"
        << "guid-F"
        << "guid-G" << true << "u,F[G[x],y]"
        << "O[]";
    QTest::newRow("move within its folder becomes last") << "move"
                                                         << "guid-G"
                                                         << "guid-F" << true << "F[y,G[x]],u"
                                                         << "O[]";
    QTest::newRow("move to the other tree's folder") << "move"
                                                     << "guid-u"
                                                     << "guid-O" << true << "F[G[x],y]"
                                                     << "O[u]";
    QTest::newRow("move to the top") << "move"
                                     << "guid-x"
                                     << "" << true << "F[G[],y],u,x"
                                     << "O[]";
    QTest::newRow("move nothing") << "move"
                                  << "guid-none"
                                  << "" << false << "F[G[x],y],u"
                                  << "O[]";
}

void TestBookmarkStore::treeOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, guid);
    QFETCH(QString, target);
    QFETCH(bool, result);
    QFETCH(QString, bar);
    QFETCH(QString, other);
    ChromeHome chrome;
    QVERIFY(writeJson(
        chrome.ownStore(P),
        ownStore({folderNode("10", "F",
                             {folderNode("11", "G", {urlNode("12", "x")}), urlNode("13", "y")}),
                  urlNode("14", "u")},
                 {folderNode("15", "O", {})})));
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    const QByteArray before = TestKit::readFile(chrome.ownStore(P));
    Signals log(store);

    bool done = false;
    if (operation == "update") {
        done = store.updateBookmark(guid, target, "https://changed.example/");
    } else if (operation == "remove") {
        done = store.removeBookmark(guid);
    } else {
        done = store.moveBookmark(guid, target);
    }
    QCOMPARE(done, result);
    QCOMPARE(outline(store.getBookmarkBar()), bar);
    QCOMPARE(outline(store.getOtherBookmarks()), other);
    if (result) {
        QCOMPARE(log.take(), QStringList({"mutated", "changed"}));
        QCOMPARE(outline(treeOf(readJson(chrome.ownStore(P)).value("bookmarkBar").toArray())), bar);
    } else {
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(TestKit::readFile(chrome.ownStore(P)), before);
    }
    if (operation == "update" && result) {
        const Bookmark *node = store.findBookmark(guid);
        QCOMPARE(node->url,
                 guid == "guid-F" ? QString() : QStringLiteral("https://changed.example/"));
    }
    if (operation == "remove" && result) {
        QVERIFY(!store.findBookmark("guid-x"));
    }
}

void TestBookmarkStore::consecutiveEditsKeepTheFileExact()
{
    ChromeHome chrome;
    QVERIFY(writeJson(chrome.ownStore(P),
                      ownStore({folderNode("10", "F", {urlNode("11", "x"), urlNode("12", "y")}),
                                urlNode("13", "u")},
                               {urlNode("14", "o")})));
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    const QString g = store.addFolder("G", "guid-F");
    const QList<std::function<bool()>> edits{
        [&] { return !store.addBookmark("n", "https://n.example/", "guid-F").isEmpty(); },
        [&] { return store.updateBookmark("guid-y", "y2", "https://y2.example/"); },
        [&] { return store.moveBookmark("guid-x", g); },
        [&] { return store.updateBookmark("guid-o", "o2", "https://o2.example/"); },
        [&] { return store.removeBookmark("guid-u"); },
        [&] { return store.moveBookmark(g, QString()); },
    };
    for (const auto &edit : edits) {
        QVERIFY(edit());
        QVERIFY(store.lastSaveOk());
        const QJsonObject file = readJson(chrome.ownStore(P));
        QCOMPARE(treeOf(file.value("bookmarkBar").toArray()), store.getBookmarkBar());
        QCOMPARE(treeOf(file.value("other").toArray()), store.getOtherBookmarks());
    }
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("F[y2,n],G[x]"));
    QCOMPARE(outline(store.getOtherBookmarks()), QStringLiteral("o2"));
}

void TestBookmarkStore::lookups()
{
    ChromeHome chrome;
    QVERIFY(writeJson(
        chrome.ownStore(P),
        ownStore({folderNode("1", "A",
                             {folderNode("2", "B", {folderNode("3", "C", {})}), urlNode("4", "x")}),
                  urlNode("5", "top"), urlNode("6", "dup", "guid-dup")},
                 {folderNode("7", "O", {urlNode("8", "o")}), urlNode("9", "dup2", "guid-dup")})));
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());

    const QList<QPair<QString, QString>> folders{
        {"guid-A", "A"}, {"guid-B", "A / B"}, {"guid-C", "A / B / C"}};
    QCOMPARE(store.getAllFolders(), folders); // the other tree has none to offer
    QCOMPARE(store.findParentGuid("guid-C"), QStringLiteral("guid-B"));
    QCOMPARE(store.findParentGuid("guid-x"), QStringLiteral("guid-A"));
    QCOMPARE(store.findParentGuid("guid-top"), QString());
    QCOMPARE(store.findParentGuid("guid-o"), QString());
    // Two nodes with one guid: the bar's comes first.
    QCOMPARE(store.findBookmark("guid-dup")->name, QStringLiteral("dup"));
    QVERIFY(store.removeBookmark("guid-dup"));
    QCOMPARE(store.findBookmark("guid-dup")->name, QStringLiteral("dup2"));
}

void TestBookmarkStore::activeProfileTransitions_data()
{
    // Steps: "own <profile> [add <name>]", "chrome <profile> <folder>", "clear".
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("changedInLastStep");
    QTest::addColumn<QString>("storeOfP"); // outline of P's file; "none" when it has none

    QTest::newRow("the same own profile twice") << "own P add a;own P"
                                                << "a" << 0 << "a";
    QTest::newRow("own to own saves the first") << "own P add a;own Q"
                                                << "" << 1 << "a";
    QTest::newRow("a first own profile without edits") << "own P;own Q"
                                                       << "" << 1 << "";
    QTest::newRow("own to Chrome saves first") << "own P add a;chrome Q Default"
                                               << "c" << 1 << "a";
    QTest::newRow("Chrome to own saves nothing") << "chrome Q Default;own P"
                                                 << "" << 1 << "none";
    QTest::newRow("Chrome to Chrome, same folder") << "chrome P Default;chrome Q Default"
                                                   << "c" << 0 << "none";
    QTest::newRow("Chrome to another folder") << "chrome P Default;chrome Q Profile 2"
                                              << "d" << 1 << "none";
    QTest::newRow("a failed Chrome import empties the trees") << "own P add a;chrome Q Profile 7"
                                                              << "" << 1 << "a";
    QTest::newRow("an invalid folder name links nothing") << "own P add a;chrome Q ../Default"
                                                          << "" << 1 << "a";
    QTest::newRow("back to own reloads") << "own P add a;chrome Q Default;own P"
                                         << "a" << 1 << "a";
    QTest::newRow("after clear the same folder is linked again") << "clear;chrome P Default"
                                                                 << "c" << 1 << "none";
}

void TestBookmarkStore::activeProfileTransitions()
{
    QFETCH(QString, steps);
    QFETCH(QString, bar);
    QFETCH(int, changedInLastStep);
    QFETCH(QString, storeOfP);
    ChromeHome chrome;
    QVERIFY(writeJson(chrome.file("Default/Bookmarks"), chromeDocument({urlNode("5", "c")})));
    QVERIFY(writeJson(chrome.file("Profile 2/Bookmarks"), chromeDocument({urlNode("5", "d")})));
    BookmarkManager store;
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("c")); // linked "Default" at start
    QSignalSpy changed(&store, &BookmarkManager::bookmarksChanged);

    for (const QString &step : steps.split(';')) {
        changed.clear();
        QStringList words = step.split(' ');
        const QString kind = words.takeFirst();
        const QString profile = words.isEmpty() ? QString() : (words.takeFirst() == "P" ? P : Q);
        if (kind == "clear") {
            store.clear();
        } else if (kind == "own") {
            store.setActiveProfile(profile, false, QString());
            if (!words.isEmpty() && words.takeFirst() == "add") {
                store.addBookmark(words.join(' '), "https://example.com/");
                QVERIFY(store.lastSaveOk());
            }
        } else {
            store.setActiveProfile(profile, true, words.join(' '));
        }
    }
    QCOMPARE(outline(store.getBookmarkBar()), bar);
    QCOMPARE(changed.count(), changedInLastStep);
    if (storeOfP == "none") {
        QVERIFY(!QFile::exists(chrome.ownStore(P)));
    } else {
        QCOMPARE(outline(treeOf(readJson(chrome.ownStore(P)).value("bookmarkBar").toArray())),
                 storeOfP);
    }
}

void TestBookmarkStore::fileLayoutAndRestart()
{
    ChromeHome chrome;
    QString folder;
    {
        BookmarkManager store;
        store.setActiveProfile(P, false, QString());
        QVERIFY(!QFile::exists(chrome.ownStore(P)));
        folder = store.addFolder("F");
        store.addBookmark("x", "https://x.example/", folder);
        QVERIFY(store.lastSaveOk());
        QCOMPARE(store.nativeBookmarksPath(P), chrome.ownStore(P));
    }
    const QByteArray bytes = TestKit::readFile(chrome.ownStore(P));
    QVERIFY(bytes.contains("\n    \"bookmarkBar\": ["));
    const QJsonObject file = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(file.keys(), QStringList({"bookmarkBar", "other"}));
    const QJsonObject f = file.value("bookmarkBar").toArray().at(0).toObject();
    const QJsonObject x = f.value("children").toArray().at(0).toObject();
    QVERIFY(f.value("date_added").isString());
    QVERIFY(f.value("date_modified").isString());
    QVERIFY(!f.contains("url"));
    QVERIFY(x.value("date_added").isString());
    QCOMPARE(x.value("date_last_used").toString(), QStringLiteral("0"));
    QVERIFY(!x.contains("date_modified"));
    QVERIFY(!x.contains("children"));
    QCOMPARE(x.value("url").toString(), QStringLiteral("https://x.example/"));

    BookmarkManager restarted;
    restarted.setActiveProfile(P, false, QString());
    QCOMPARE(outline(restarted.getBookmarkBar()), QStringLiteral("F[x]"));
    QCOMPARE(restarted.findBookmark(folder)->type, QStringLiteral("folder"));
    restarted.deleteNativeBookmarks(P);
    QVERIFY(!QFile::exists(chrome.ownStore(P)));
    QCOMPARE(outline(restarted.getBookmarkBar()), QStringLiteral("F[x]")); // memory untouched
}

void TestBookmarkStore::corruptStoreSurvivesSwitch()
{
    ChromeHome chrome;
    const QByteArray broken("{\"bookmarkBar\": [ {\"name\": \"precious\"");
    QVERIFY(TestKit::writeFile(chrome.ownStore(P), broken));
    BookmarkManager store;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(R"(^\[Bookmarks\] Corrupt native store for profile )"
                                            R"("aaaaaaaaa" : ".+"$)"));
    store.setActiveProfile(P, false, QString());
    QVERIFY(store.getBookmarkBar().isEmpty());

    store.setActiveProfile(Q, false, QString()); // saves P's (empty) trees
    store.setActiveProfile(P, false, QString());
    store.addBookmark("new", "https://new.example/");
    QVERIFY(store.lastSaveOk());

    const QStringList kept = QDir(QFileInfo(chrome.ownStore(P)).absolutePath())
                                 .entryList({"aaaaaaaaa.json.corrupt-*"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(TestKit::readFile(QFileInfo(chrome.ownStore(P)).absolutePath() + '/' + kept.first()),
             broken);
    // Nothing of the broken file goes to the cloud as if it were the store.
    QCOMPARE(
        store.exportNativeBookmarks({P}).value(P).toObject().value("bookmarkBar").toArray().size(),
        1);
}

void TestBookmarkStore::failedWriteIsNoSuccess()
{
    ChromeHome chrome;
    // A file where the bookmarks folder belongs: nothing can be written below it.
    QVERIFY(TestKit::writeFile(chrome.home().appDataDir() + "/bookmarks", "not a folder"));
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    Signals log(store);

    const QString guid = store.addBookmark("x", "https://x.example/");
    QVERIFY(!store.lastSaveOk());
    QCOMPARE(log.take(), QStringList({"changed"}));
    QVERIFY(store.findBookmark(guid)); // kept in memory
    QVERIFY(!store.updateBookmark(guid, "y", "https://y.example/"));
    QVERIFY(!store.moveBookmark(guid, QString()));
    QVERIFY(!store.removeBookmark(guid));
    QCOMPARE(log.take(), QStringList({"changed", "changed", "changed"}));
}

void TestBookmarkStore::exportKeys_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("only ids with files")
        << QStringList{"aaaaaaaaa", "ddddddddd"} << QStringList{"aaaaaaaaa"};
    QTest::newRow("a corrupt file is left out")
        << QStringList{"aaaaaaaaa", "bbbbbbbbb"} << QStringList{"aaaaaaaaa"};
    QTest::newRow("an array is an empty object")
        << QStringList{"ccccccccc"} << QStringList{"ccccccccc"};
    QTest::newRow("unlisted files are left out") << QStringList{} << QStringList{};
    QTest::newRow("ids that are no profile ids")
        << QStringList{"../bookmarks/aaaaaaaaa", "AAAAAAAAA", "aaaaaaaaa\n"} << QStringList{};
}

void TestBookmarkStore::exportKeys()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, keys);
    ChromeHome chrome;
    const QJsonObject a = ownStore({urlNode("5", "a")});
    QVERIFY(writeJson(chrome.ownStore("aaaaaaaaa"), a));
    QVERIFY(TestKit::writeFile(chrome.ownStore("bbbbbbbbb"), "{\"bookmarkBar\": ["));
    QVERIFY(TestKit::writeFile(chrome.ownStore("ccccccccc"), "[]"));
    BookmarkManager store;

    const QJsonObject exported = store.exportNativeBookmarks(ids);
    QCOMPARE(exported.keys(), keys);
    if (keys.contains("aaaaaaaaa")) {
        QCOMPARE(exported.value("aaaaaaaaa").toObject(), a);
    }
    if (keys.contains("ccccccccc")) {
        QCOMPARE(exported.value("ccccccccc").toObject(), QJsonObject());
    }
    QVERIFY(QFile::exists(chrome.ownStore("bbbbbbbbb"))); // exporting moves nothing aside
}

// The export keeps what it parsed for files that did not change, so it must notice every change:
// a store written anew, and one edited in place to the same size.
void TestBookmarkStore::exportFollowsTheFile()
{
    ChromeHome chrome;
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    store.addBookmark("first", "https://a.example/");
    auto barOf = [&store] {
        return store.exportNativeBookmarks({P}).value(P).toObject().value("bookmarkBar").toArray();
    };
    QCOMPARE(barOf().size(), 1);
    QCOMPARE(barOf().size(), 1); // the same file, read once

    store.addBookmark("second", "https://b.example/");
    QCOMPARE(barOf().size(), 2);

    QFile file(chrome.ownStore(P));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int at = bytes.indexOf("second");
    QVERIFY(at > 0);
    bytes.replace(at, 6, "SECOND");
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    const QJsonArray bar = barOf();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar.at(1).toObject().value("name").toString(), QStringLiteral("SECOND"));

    QVERIFY(QFile::remove(chrome.ownStore(P)));
    QVERIFY(!store.exportNativeBookmarks({P}).contains(P));
}

void TestBookmarkStore::importKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("written");

    const QJsonObject store = ownStore({urlNode("5", "a")});
    QTest::newRow("a profile id") << "aaaaaaaaa" << QJsonValue(store) << true;
    QTest::newRow("not an object") << "aaaaaaaaa" << QJsonValue(5) << true;
    QTest::newRow("a parent folder") << "../evil" << QJsonValue(store) << false;
    QTest::newRow("a slash") << "a/b" << QJsonValue(store) << false;
    QTest::newRow("a dot") << "." << QJsonValue(store) << false;
    QTest::newRow("empty") << "" << QJsonValue(store) << false;
    QTest::newRow("upper case") << "ABCDEF012" << QJsonValue(store) << false;
    QTest::newRow("a trailing line feed") << "aaaaaaaaa\n" << QJsonValue(store) << false;
}

void TestBookmarkStore::importKeys()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, written);
    ChromeHome chrome;
    BookmarkManager store;
    const QString folder = chrome.home().appDataDir() + "/bookmarks";

    store.importNativeBookmarks(QJsonObject{{key, value}});
    QStringList expected;
    if (written) {
        expected << key + ".json";
        const QByteArray bytes = TestKit::readFile(chrome.ownStore(key));
        QCOMPARE(QJsonDocument::fromJson(bytes).object(), value.toObject());
        QCOMPARE(bytes.contains("\n    "), value.isObject()); // indented
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files), expected);
    QVERIFY(!QFile::exists(chrome.home().appDataDir() + "/evil.json"));
}

void TestBookmarkStore::importReloadsOnlyTheActiveProfile()
{
    ChromeHome chrome;
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    store.addBookmark("mine", "https://mine.example/");
    QSignalSpy changed(&store, &BookmarkManager::bookmarksChanged);
    QSignalSpy mutated(&store, &BookmarkManager::bookmarksMutated);

    store.importNativeBookmarks({{Q, ownStore({urlNode("5", "q")})}});
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("mine"));
    QCOMPARE(changed.count(), 0);

    store.importNativeBookmarks({{P, ownStore({urlNode("41", "p")})}});
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("p"));
    QCOMPARE(store.nextId(), 42);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(mutated.count(), 0); // a cloud import is no edit to push back
}

TSV_TEST_GUILESS_MAIN(TestBookmarkStore)
#include "tst_bookmarkstore.moc"
