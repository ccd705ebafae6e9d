#include "bookmarks/BookmarkManager.h"
#include "BookmarkFixtures.h"
#include "TestKit.h"
#include "core/ProfileManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace BookmarkFixtures;

namespace {

const QString P = QStringLiteral("aaaaaaaaa");

ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

Bookmark *byName(QList<Bookmark> &tree, const QString &name)
{
    for (Bookmark &node : tree) {
        if (node.name == name) {
            return &node;
        }
        if (Bookmark *found = byName(node.children, name)) {
            return found;
        }
    }
    return nullptr;
}

bool takeByName(QList<Bookmark> &tree, const QString &name, Bookmark *taken)
{
    for (int i = 0; i < tree.size(); ++i) {
        if (tree[i].name == name) {
            *taken = tree.takeAt(i);
            return true;
        }
        if (takeByName(tree[i].children, name, taken)) {
            return true;
        }
    }
    return false;
}

QJsonArray jsonOf(const QList<Bookmark> &tree)
{
    QJsonArray array;
    for (const Bookmark &node : tree) {
        array.append(node.toJson(13300000000000009));
    }
    return array;
}

void collectIds(const QJsonArray &children, QStringList &ids)
{
    for (const QJsonValue &value : children) {
        ids << value.toObject().value("id").toString();
        collectIds(value.toObject().value("children").toArray(), ids);
    }
}

QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

class TestChromeBookmarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderNames_data();
    void folderNames();
    void userDataFolder();
    void profilesAndPaths();
    void findChromeProfileByEmail_data();
    void findChromeProfileByEmail();
    void emailLinksOnlyAProfileWithoutLink();
    void singletonLock_data();
    void singletonLock();
    void roundTripKeepsWhatTheTreesDoNotHold();
    void consecutiveEditsKeepTheFileExact();
    void newFileGetsThreeRootsInAnExistingFolderOnly();
    void checksumOfNonAsciiName();
    void nextIdInChromeMode_data();
    void nextIdInChromeMode();
    void merge_data();
    void merge();
    void exportRefusedWhileTheFileCannotBeRead();
    void anotherProgramsChangeIsMerged();
    void accountBookmarksTakeOver();
    void stateSurvivesRestart();
};

void TestChromeBookmarks::folderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    QTest::newRow("Default") << "Default" << true;
    QTest::newRow("Profile 1") << "Profile 1" << true;
    QTest::newRow("Profile 12") << "Profile 12" << true;
    QTest::newRow("no digits") << "Profile " << false;
    QTest::newRow("letters") << "Profile x" << false;
    QTest::newRow("lower case") << "default" << false;
    QTest::newRow("parent folder") << "../Default" << false;
    QTest::newRow("a path after the digits") << "Profile 1/../../x" << false;
    QTest::newRow("a trailing line feed") << "Profile 1\n" << false;
    QTest::newRow("Guest Profile") << "Guest Profile" << false;
    QTest::newRow("System Profile") << "System Profile" << false;
    QTest::newRow("empty") << "" << false;
}

void TestChromeBookmarks::folderNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    ChromeHome chrome;
    BookmarkManager store;
    QCOMPARE(BookmarkManager::isValidChromeProfileDir(name), valid);
    QCOMPARE(store.resolveChromeStorePath(name).isEmpty(), !valid);
}

void TestChromeBookmarks::userDataFolder()
{
    TestKit::TempHome home;
    TestKit::ScopedEnv noOverride("TSV_CHROME_USER_DATA_DIR", std::nullopt);
    QCOMPARE(BookmarkManager::chromeUserDataDir(), home.path() + "/.config/google-chrome");
    {
        TestKit::ScopedEnv relative("XDG_CONFIG_HOME", QByteArray("relative/config"));
        QCOMPARE(BookmarkManager::chromeUserDataDir(), home.path() + "/.config/google-chrome");
    }
    {
        TestKit::ScopedEnv unset("XDG_CONFIG_HOME", std::nullopt);
        QCOMPARE(BookmarkManager::chromeUserDataDir(), home.path() + "/.config/google-chrome");
    }
    TestKit::ScopedEnv xdg("XDG_CONFIG_HOME", (home.path() + "/cfg").toUtf8());
    QCOMPARE(BookmarkManager::chromeUserDataDir(), home.path() + "/cfg/google-chrome");
    TestKit::ScopedEnv override("TSV_CHROME_USER_DATA_DIR", (home.path() + "/elsewhere/").toUtf8());
    QCOMPARE(BookmarkManager::chromeUserDataDir(), home.path() + "/elsewhere");
}

void TestChromeBookmarks::profilesAndPaths()
{
    ChromeHome chrome;
    const QJsonObject empty = chromeDocument({});
    QVERIFY(writeJson(chrome.file("Default/Bookmarks"), empty));
    QVERIFY(writeJson(chrome.file("Profile 1/AccountBookmarks"), empty));
    QVERIFY(writeJson(chrome.file("Profile 3/AccountBookmarks"), empty));
    QVERIFY(writeJson(chrome.file("Profile 3/Bookmarks"), empty));
    QVERIFY(QDir().mkpath(chrome.file("Profile 2")));
    QVERIFY(writeJson(chrome.file("Guest Profile/Bookmarks"), empty));
    QVERIFY(writeJson(chrome.file("Profile x/Bookmarks"), empty));
    BookmarkManager store;

    QStringList profiles = store.getChromeProfiles();
    profiles.sort();
    QCOMPARE(profiles, QStringList({"Default", "Profile 1", "Profile 3"}));
    QCOMPARE(store.resolveChromeStorePath("Profile 3"), chrome.file("Profile 3/AccountBookmarks"));
    QCOMPARE(store.resolveChromeStorePath("Profile 2"), chrome.file("Profile 2/Bookmarks"));
    QCOMPARE(store.getChromeBookmarkPath(), chrome.file("Default/Bookmarks"));
}

void TestChromeBookmarks::findChromeProfileByEmail_data()
{
    QTest::addColumn<QByteArray>("localState"); // empty: no file
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("folder");

    const QByteArray two = R"({"profile":{"info_cache":{
        "Profile 2":{"user_name":"Ann@Example.com"},
        "Profile 1":{"user_name":"bob@example.com"}}}})";
    QTest::newRow("letter case aside") << two << "ann@example.COM"
                                       << "Profile 2";
    QTest::newRow("another") << two << "bob@example.com"
                             << "Profile 1";
    QTest::newRow("no match") << two << "carl@example.com"
                              << "";
    QTest::newRow("empty address") << two << ""
                                   << "";
    QTest::newRow("Default sorts first")
        << QByteArray(R"({"profile":{"info_cache":{"Profile 1":{"user_name":"a@x.com"},
                      "Default":{"user_name":"a@x.com"}}}})")
        << "a@x.com"
        << "Default";
    QTest::newRow("no profile key") << QByteArray(R"({"browser":{}})") << "a@x.com"
                                    << "";
    QTest::newRow("not JSON") << QByteArray("{\"profile\":") << "a@x.com"
                              << "";
    QTest::newRow("no file") << QByteArray() << "a@x.com"
                             << "";
    QTest::newRow("a key that is no folder name")
        << QByteArray(R"({"profile":{"info_cache":{"../../x":{"user_name":"a@x.com"}}}})")
        << "a@x.com"
        << "";
}

void TestChromeBookmarks::findChromeProfileByEmail()
{
    QFETCH(QByteArray, localState);
    QFETCH(QString, email);
    QFETCH(QString, folder);
    ChromeHome chrome;
    if (!localState.isEmpty()) {
        QVERIFY(TestKit::writeFile(chrome.file("Local State"), localState));
    }
    BookmarkManager store;
    QCOMPARE(store.findChromeProfileByEmail(email), folder);
    QCOMPARE(TestKit::readFile(chrome.file("Local State")), localState); // read only
}

void TestChromeBookmarks::emailLinksOnlyAProfileWithoutLink()
{
    ChromeHome chrome;
    QVERIFY(
        TestKit::writeFile(chrome.file("Local State"),
                           R"({"profile":{"info_cache":{"Profile 2":{"user_name":"a@x.com"}}}})"));
    ProfileManager profiles;
    const QString unlinked = profiles.createProfile("One", QColor("#ff0000"));
    const QString linked = profiles.createProfile("Two", QColor("#00ff00"));
    profiles.setChromeProfile(linked, "Profile 1");
    BookmarkManager store;

    QVERIFY(!store.linkChromeProfileForEmail(profiles, linked, "a@x.com"));
    QCOMPARE(profiles.getProfile(linked).chromeProfile, QStringLiteral("Profile 1"));
    QVERIFY(!store.linkChromeProfileForEmail(profiles, unlinked, "nobody@x.com"));
    QCOMPARE(profiles.getProfile(unlinked).chromeProfile, QString());
    QVERIFY(store.linkChromeProfileForEmail(profiles, unlinked, "A@X.com"));
    QCOMPARE(profiles.getProfile(unlinked).chromeProfile, QStringLiteral("Profile 2"));
    QVERIFY(!store.linkChromeProfileForEmail(profiles, "fffffffff", "a@x.com"));
}

void TestChromeBookmarks::singletonLock_data()
{
    QTest::addColumn<QString>("target"); // "%host" and "%pid" filled in; empty: no link
    QTest::addColumn<bool>("running");

    QTest::newRow("no lock") << "" << false;
    QTest::newRow("a live pid here") << "%host-%pid" << true;
    QTest::newRow("a dead pid here") << "%host-%dead" << false;
    QTest::newRow("another host") << "other-machine-%dead" << true;
    QTest::newRow("no pid") << "%host-" << false;
    QTest::newRow("pid zero") << "%host-0" << false;
    QTest::newRow("a pid with letters") << "%host-12x" << false;
    QTest::newRow("no dash") << "garbage" << false;
}

void TestChromeBookmarks::singletonLock()
{
    QFETCH(QString, target);
    QFETCH(bool, running);
    ChromeHome chrome;
    BookmarkManager store;
    if (!target.isEmpty()) {
        QProcess finished;
        finished.start("true", {});
        QVERIFY(finished.waitForStarted());
        const qint64 dead = finished.processId();
        QVERIFY(finished.waitForFinished());
        target.replace("%host", QSysInfo::machineHostName())
            .replace("%pid", QString::number(QCoreApplication::applicationPid()))
            .replace("%dead", QString::number(dead));
        QCOMPARE(::symlink(QFile::encodeName(target).constData(),
                           QFile::encodeName(chrome.file("SingletonLock")).constData()),
                 0);
    }
    QCOMPARE(store.isChromeRunning(), running);
}

void TestChromeBookmarks::roundTripKeepsWhatTheTreesDoNotHold()
{
    ChromeHome chrome;
    const QString path = chrome.file("Default/Bookmarks");
    QJsonObject withMeta = urlNode("5", "a");
    withMeta.insert("meta_info", QJsonObject{{"power_bookmark_meta", "xyz"}});
    withMeta.insert("unsynced_flag", true);
    QJsonObject document = chromeDocument(
        {withMeta, folderNode("6", "F", {urlNode("7", "b")}), folderNode("8", "G", {})},
        {urlNode("9", "o")}, {urlNode("50", "phone"), folderNode("51", "M", {})});
    document.insert("sync_metadata", "c3luYw==");
    QVERIFY(writeJson(path, document));
    const ino_t inode = inodeOf(path);

    BookmarkManager store;
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("a,F[b],G[]"));
    QCOMPARE(store.nextId(), 52); // above the mobile bookmarks too
    QSignalSpy mutated(&store, &BookmarkManager::bookmarksMutated);
    const QString added = store.addBookmark("new", "https://new.example/", "guid-G");
    QVERIFY(store.lastSaveOk());
    QCOMPARE(mutated.count(), 1);
    QVERIFY(store.ourCreatedGuids().contains(added));

    QVERIFY(inodeOf(path) != inode); // replaced, never truncated in place
    const QJsonObject written = readJson(path);
    QCOMPARE(written.value("sync_metadata").toString(), QStringLiteral("c3luYw=="));
    QCOMPARE(written.value("version").toInt(), 1);
    QCOMPARE(rootOf(written, "synced"), rootOf(document, "synced"));
    QCOMPARE(rootOf(written, "other"), rootOf(document, "other"));
    const QJsonArray bar = rootOf(written, "bookmark_bar").value("children").toArray();
    QCOMPARE(bar.at(0).toObject(), withMeta);
    QCOMPARE(bar.at(1).toObject(), document.value("roots")
                                       .toObject()
                                       .value("bookmark_bar")
                                       .toObject()
                                       .value("children")
                                       .toArray()
                                       .at(1)
                                       .toObject()); // an untouched folder keeps its dates
    const QJsonObject g = bar.at(2).toObject();
    QVERIFY(g.value("date_modified").toString() != QStringLiteral("13300000000000003"));
    QCOMPARE(g.value("date_added").toString(), QStringLiteral("13300000000000002"));
    const QJsonObject node = g.value("children").toArray().at(0).toObject();
    QCOMPARE(node.value("guid").toString(), added);
    QCOMPARE(node.value("id").toString(), QStringLiteral("52"));
    QCOMPARE(node.value("url").toString(), QStringLiteral("https://new.example/"));
    QVERIFY(rootOf(written, "bookmark_bar").value("date_modified").toString() ==
            QStringLiteral("13300000000000003")); // its own children did not change
    QCOMPARE(written.value("checksum").toString(),
             BookmarkManager::calculateChecksum(written.value("roots").toObject()));
    QCOMPARE(store.lastWrittenChecksum(), written.value("checksum").toString());
    QVERIFY(store.lastWriteTime().isValid());
}

void TestChromeBookmarks::consecutiveEditsKeepTheFileExact()
{
    ChromeHome chrome;
    const QString path = chrome.file("Default/Bookmarks");
    QJsonObject x = urlNode("7", "x");
    x.insert("meta_info", QJsonObject{{"k", "v"}});
    QJsonObject z = urlNode("9", "z");
    z.insert("meta_info", QJsonObject{{"k", "z"}});
    QVERIFY(writeJson(path, chromeDocument({folderNode("6", "F", {x, urlNode("8", "y")}), z},
                                           {urlNode("10", "o")})));
    BookmarkManager store;
    const QString g = store.addFolder("G", "guid-F");
    QString n;
    const QList<std::function<bool()>> edits{
        [&] {
            n = store.addBookmark("n", "https://n.example/", "guid-F");
            return store.findBookmark(n) != nullptr;
        },
        [&] { return store.updateBookmark("guid-y", "y2", "https://y2.example/"); },
        [&] { return store.moveBookmark("guid-x", g); },
        [&] { return store.updateBookmark("guid-o", "o2", "https://o2.example/"); },
        [&] { return store.moveBookmark(g, QString()); },
        [&] { return store.removeBookmark(n); },
    };
    for (const auto &edit : edits) {
        QVERIFY(edit());
        QVERIFY(store.lastSaveOk());
        const QJsonObject file = readJson(path);
        QCOMPARE(treeOf(rootOf(file, "bookmark_bar").value("children").toArray()),
                 store.getBookmarkBar());
        QCOMPARE(treeOf(rootOf(file, "other").value("children").toArray()),
                 store.getOtherBookmarks());
        QCOMPARE(file.value("checksum").toString(),
                 BookmarkManager::calculateChecksum(file.value("roots").toObject()));
    }
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("F[y2],z,G[x]"));
    const QJsonArray bar = rootOf(readJson(path), "bookmark_bar").value("children").toArray();
    // A moved node and an untouched one keep what the trees do not hold.
    QCOMPARE(bar.at(2).toObject().value("children").toArray().at(0).toObject(), x);
    QCOMPARE(bar.at(1).toObject(), z);
}

void TestChromeBookmarks::newFileGetsThreeRootsInAnExistingFolderOnly()
{
    ChromeHome chrome;
    QVERIFY(QDir().mkpath(chrome.file("Default")));
    BookmarkManager store;
    QSignalSpy mutated(&store, &BookmarkManager::bookmarksMutated);
    store.addBookmark("x", "https://x.example/");
    QVERIFY(store.lastSaveOk());

    const QJsonObject written = readJson(chrome.file("Default/Bookmarks"));
    QCOMPARE(written.value("version").toInt(), 1);
    const struct
    {
        const char *key, *id, *name, *guid;
    } roots[] = {
        {"bookmark_bar", "1", "Bookmarks bar", "0bc5d13f-2cba-5d74-951f-3f233fe6c908"},
        {"other", "2", "Other bookmarks", "82b081ec-3dd3-529c-8475-ab6c344571dd"},
        {"synced", "3", "Mobile bookmarks", "4cf2e351-0e85-532b-bb37-df045d8f8d0f"},
    };
    for (const auto &expected : roots) {
        const QJsonObject root = rootOf(written, expected.key);
        QCOMPARE(root.value("id").toString(), QString(expected.id));
        QCOMPARE(root.value("name").toString(), QString(expected.name));
        QCOMPARE(root.value("guid").toString(), QString(expected.guid));
        QCOMPARE(root.value("type").toString(), QStringLiteral("folder"));
        QCOMPARE(root.value("date_last_used").toString(), QStringLiteral("0"));
    }
    QCOMPARE(rootOf(written, "synced").value("date_modified").toString(), QStringLiteral("0"));
    QCOMPARE(fileOutline(chrome.file("Default/Bookmarks")), QStringLiteral("x"));
    const int id = rootOf(written, "bookmark_bar")
                       .value("children")
                       .toArray()
                       .at(0)
                       .toObject()
                       .value("id")
                       .toString()
                       .toInt();
    QVERIFY(id > 3); // clear of the roots' ids

    // A Chrome profile folder that does not exist is not made.
    store.setActiveProfile(P, true, "Profile 4");
    mutated.clear();
    store.addBookmark("y", "https://y.example/");
    QVERIFY(!store.lastSaveOk());
    QCOMPARE(mutated.count(), 0);
    QVERIFY(!QFileInfo::exists(chrome.file("Profile 4")));
}

void TestChromeBookmarks::checksumOfNonAsciiName()
{
    const QString folderName = QStringLiteral("Café 日本 \U0001F389");
    const QString urlName = QStringLiteral("naïve");
    const QString url = QStringLiteral("https://example.com/ü");
    QJsonObject folder = folderNode("4", folderName, {});
    QJsonObject link = urlNode("5", urlName);
    link.insert("url", url);
    folder.insert("children", QJsonArray{link});
    const QJsonObject roots =
        chromeDocument({folder}, {}, {urlNode("6", "phone")}).value("roots").toObject();

    QByteArray bytes;
    bytes += "1" + utf16le("Bookmarks bar") + "folder";
    bytes += "4" + utf16le(folderName) + "folder";
    bytes += "5" + utf16le(urlName) + "url" + url.toUtf8();
    bytes += "2" + utf16le("Other bookmarks") + "folder";
    bytes += "3" + utf16le("Mobile bookmarks") + "folder";
    bytes += "6" + utf16le("phone") + "url" + QByteArray("https://example.com/phone");
    QCOMPARE(utf16le(folderName).size(), 2 * 10); // the emoji is two UTF-16 units
    const QString expected =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    QCOMPARE(BookmarkManager::calculateChecksum(roots), expected);
}

void TestChromeBookmarks::nextIdInChromeMode_data()
{
    QTest::addColumn<QJsonObject>("file");
    QTest::addColumn<int>("nextId");

    QTest::newRow("the roots only") << chromeDocument({}) << 4;
    QTest::newRow("an object without roots") << QJsonObject{{"version", 1}} << 4;
    QTest::newRow("the bar holds the largest")
        << chromeDocument({folderNode("4", "F", {urlNode("10", "a")})}, {urlNode("7", "o")}) << 11;
    QTest::newRow("the mobile bookmarks hold the largest")
        << chromeDocument({urlNode("10", "a")}, {}, {folderNode("40", "M", {urlNode("50", "m")})})
        << 51;
}

void TestChromeBookmarks::nextIdInChromeMode()
{
    QFETCH(QJsonObject, file);
    QFETCH(int, nextId);
    ChromeHome chrome;
    QVERIFY(writeJson(chrome.file("Default/Bookmarks"), file));
    BookmarkManager store;
    QCOMPARE(store.nextId(), nextId);
}

void TestChromeBookmarks::merge_data()
{
    // Our items: y at the top and folder F holding x, after Chrome's own item c.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("rewritten");

    QTest::newRow("ours deleted in Chrome comes back at the end") << "chrome delete y"
                                                                  << "c,F[x],y" << true;
    QTest::newRow("ours deleted here stays deleted") << "here remove y"
                                                     << "c,F[x]" << false;
    QTest::newRow("Chrome's own deleted in Chrome stays deleted") << "chrome delete c"
                                                                  << "y,F[x]" << false;
    QTest::newRow("ours renamed in Chrome keeps Chrome's name") << "chrome rename y y2"
                                                                << "c,y2,F[x]" << false;
    QTest::newRow("ours moved in Chrome keeps Chrome's place") << "chrome move y F"
                                                               << "c,F[x,y]" << false;
    QTest::newRow("a folder comes back once with its item") << "chrome delete F"
                                                            << "c,y,F[x]" << true;
    QTest::newRow("an item moved out of a lost folder stays out")
        << "chrome move x top;chrome delete F"
        << "c,y,x,F[]" << true;
    QTest::newRow("everything lost") << "chrome delete y;chrome delete F"
                                     << "c,y,F[x]" << true;
}

void TestChromeBookmarks::merge()
{
    QFETCH(QString, steps);
    QFETCH(QString, bar);
    QFETCH(bool, rewritten);
    ChromeHome chrome;
    const QString path = chrome.file("Default/Bookmarks");
    QVERIFY(writeJson(path, chromeDocument({urlNode("5", "c")})));
    BookmarkManager store;
    store.setActiveProfile(P, true, "Default");
    store.addBookmark("y", "https://y.example/");
    store.addBookmark("x", "https://x.example/", store.addFolder("F"));
    QVERIFY(store.lastSaveOk());
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("c,y,F[x]"));

    for (const QString &step : steps.split(';')) {
        const QStringList words = step.split(' ');
        if (words.at(0) == "here") {
            QList<Bookmark> tree = store.getBookmarkBar();
            QVERIFY(store.removeBookmark(byName(tree, words.at(2))->guid));
            continue;
        }
        QList<Bookmark> tree =
            treeOf(rootOf(readJson(path), "bookmark_bar").value("children").toArray());
        Bookmark taken;
        if (words.at(1) == "delete") {
            QVERIFY(takeByName(tree, words.at(2), &taken));
        } else if (words.at(1) == "rename") {
            byName(tree, words.at(2))->name = words.at(3);
        } else {
            QVERIFY(takeByName(tree, words.at(2), &taken));
            if (words.at(3) == "top") {
                tree.append(taken);
            } else {
                byName(tree, words.at(3))->children.append(taken);
            }
        }
        QVERIFY(writeJson(path, chromeDocument(jsonOf(tree))));
    }
    const QByteArray before = TestKit::readFile(path);
    QSignalSpy changed(&store, &BookmarkManager::bookmarksChanged);
    store.mergeWithChrome();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(outline(store.getBookmarkBar()), bar);
    QCOMPARE(TestKit::readFile(path) != before, rewritten);
    QCOMPARE(fileOutline(path), bar);
    QStringList ids;
    collectIds(rootOf(readJson(path), "bookmark_bar").value("children").toArray(), ids);
    ids << "1"
        << "2"
        << "3";
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()); // no id twice
}

void TestChromeBookmarks::exportRefusedWhileTheFileCannotBeRead()
{
    ChromeHome chrome;
    const QString path = chrome.file("Profile 1/Bookmarks");
    const QByteArray midWrite("{\"roots\": {\"bookmark_bar\": {\"children\": [");
    QVERIFY(TestKit::writeFile(path, midWrite));
    QVERIFY(writeJson(chrome.ownStore(P),
                      QJsonObject{{"bookmarkBar", QJsonArray{urlNode("5", "own")}}}));
    BookmarkManager store;
    store.setActiveProfile(P, false, QString());
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("own"));
    store.setActiveProfile("bbbbbbbbb", true, "Profile 1");
    QVERIFY(store.getBookmarkBar().isEmpty()); // P's bookmarks must not reach this file

    QSignalSpy mutated(&store, &BookmarkManager::bookmarksMutated);
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(R"(^\[Bookmarks\] Not writing the Chrome bookmark file )"
                                         R"(".*Profile 1/Bookmarks" while it cannot be read)"));
    store.addBookmark("x", "https://x.example/");
    QVERIFY(!store.lastSaveOk());
    QCOMPARE(mutated.count(), 0);
    QCOMPARE(TestKit::readFile(path), midWrite); // never moved aside or written over
    QVERIFY(QDir(chrome.file("Profile 1")).entryList(QDir::Files) == QStringList{"Bookmarks"});

    // Once Chrome has finished, its file is read and our item goes into it.
    QVERIFY(writeJson(path, chromeDocument({urlNode("5", "c")})));
    store.mergeWithChrome();
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("c,x"));
    QCOMPARE(fileOutline(path), QStringLiteral("c,x"));
}

void TestChromeBookmarks::anotherProgramsChangeIsMerged()
{
    ChromeHome chrome;
    const QString path = chrome.file("Default/Bookmarks");
    QVERIFY(writeJson(path, chromeDocument({urlNode("5", "c")})));
    BookmarkManager store;
    QSignalSpy fileChanged(&store, &BookmarkManager::chromeFileChanged);

    // Chrome replaces its file by a rename, as the atomic writers do.
    QVERIFY(writeJson(path + ".tmp", chromeDocument({urlNode("5", "c"), urlNode("6", "d")})));
    QVERIFY(::rename(QFile::encodeName(path + ".tmp").constData(),
                     QFile::encodeName(path).constData()) == 0);
    QVERIFY(fileChanged.wait(5000));
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("c,d"));

    // The periodic check catches a change the watcher missed.
    QVERIFY(writeJson(path, chromeDocument({urlNode("7", "e")})));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
    file.close();
    store.checkForChanges();
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("e"));

    // In own-store mode Chrome's file is none of the store's business.
    store.setActiveProfile(P, false, QString());
    QVERIFY(writeJson(path, chromeDocument({urlNode("8", "f")})));
    store.onChromeFileChanged(path);
    store.checkForChanges();
    QVERIFY(store.getBookmarkBar().isEmpty());
}

void TestChromeBookmarks::accountBookmarksTakeOver()
{
    ChromeHome chrome;
    QVERIFY(writeJson(chrome.file("Default/Bookmarks"), chromeDocument({urlNode("5", "local")})));
    BookmarkManager store;
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("local"));

    QVERIFY(writeJson(chrome.file("Default/AccountBookmarks"),
                      chromeDocument({urlNode("5", "account")})));
    store.checkForChanges();
    QCOMPARE(store.getChromeBookmarkPath(), chrome.file("Default/AccountBookmarks"));
    QCOMPARE(outline(store.getBookmarkBar()), QStringLiteral("account"));
    store.addBookmark("x", "https://x.example/");
    QCOMPARE(fileOutline(chrome.file("Default/AccountBookmarks")), QStringLiteral("account,x"));
    QCOMPARE(fileOutline(chrome.file("Default/Bookmarks")), QStringLiteral("local"));
}

void TestChromeBookmarks::stateSurvivesRestart()
{
    ChromeHome chrome;
    QVERIFY(writeJson(chrome.file("Profile 2/Bookmarks"), chromeDocument({urlNode("5", "c")})));
    QString ours;
    {
        BookmarkManager store;
        store.setActiveProfile(P, true, "Profile 2");
        ours = store.addBookmark("x", "https://x.example/");
        QVERIFY(store.lastSaveOk());
    }
    const QJsonObject state = readJson(chrome.home().appDataDir() + "/bookmark_sync_state.json");
    QCOMPARE(state.value("chromeProfile").toString(), QStringLiteral("Profile 2"));
    QCOMPARE(state.value("nextId").toInt(), 7);
    QCOMPARE(state.value("ourCreatedGuids").toArray(), QJsonArray{ours});
    QCOMPARE(state.value("lastWrittenChecksum").toString(),
             readJson(chrome.file("Profile 2/Bookmarks")).value("checksum").toString());

    BookmarkManager restarted;
    QCOMPARE(restarted.chromeProfile(), QStringLiteral("Profile 2"));
    QCOMPARE(outline(restarted.getBookmarkBar()), QStringLiteral("c,x"));
    QVERIFY(restarted.ourCreatedGuids().contains(ours));

    // A state file naming something else links nothing.
    QVERIFY(writeJson(chrome.home().appDataDir() + "/bookmark_sync_state.json",
                      QJsonObject{{"chromeProfile", "../Profile 2"}}));
    BookmarkManager misled;
    QCOMPARE(misled.chromeProfile(), QString());
    QVERIFY(misled.getBookmarkBar().isEmpty());
}

TSV_TEST_GUILESS_MAIN(TestChromeBookmarks)
#include "tst_chromebookmarks.moc"
