#include "core/Ids.h"
#include "core/TabManager.h"
#include "TestKit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {
const QString P1 = QStringLiteral("0a1b2c3d4");
const QString P2 = QStringLiteral("1a1b2c3d4");

QJsonObject fileObject(const QString &path)
{
    return QJsonDocument::fromJson(TestKit::readFile(path)).object();
}

// Records every signal of the store in order as "signal:label", where the label names a known
// tab or group id ("new" for an id made during the operation), and what the file held then.
struct SignalLog
{
    SignalLog(TabManager &store, const QHash<QString, QString> &labels)
        : labels(labels)
    {
        const QString path = store.filePath();
        auto record = [this, path](const QString &name, const QString &profileId,
                                   const QString &id) {
            if (profileId != P1) {
                events << name + ":wrong profile " + profileId;
            }
            events << (id.isNull() ? name : name + ":" + this->labels.value(id, "new"));
            fileAtSignal = TestKit::readFile(path);
        };
        QObject::connect(&store, &TabManager::tabsChanged,
                         [=](const QString &p) { record("tabsChanged", p, QString()); });
        QObject::connect(&store, &TabManager::savedGroupsChanged,
                         [=](const QString &p) { record("savedGroupsChanged", p, QString()); });
        QObject::connect(&store, &TabManager::tabClosed,
                         [=](const QString &p, const QString &t) { record("tabClosed", p, t); });
        QObject::connect(&store, &TabManager::groupCreated,
                         [=](const QString &p, const QString &g) { record("groupCreated", p, g); });
        QObject::connect(&store, &TabManager::groupChanged,
                         [=](const QString &p, const QString &g) { record("groupChanged", p, g); });
        QObject::connect(&store, &TabManager::groupRemoved,
                         [=](const QString &p, const QString &g) { record("groupRemoved", p, g); });
    }
    QHash<QString, QString> labels;
    QStringList events;
    QByteArray fileAtSignal;
};

// Renders the profile's tabs as "title:groupLabel title ..." for layout comparisons.
QString layout(const TabManager &store, const QHash<QString, QString> &groupLabels)
{
    QStringList parts;
    for (const Tab &tab : store.getTabsForProfile(P1)) {
        parts << (tab.groupId.isEmpty() ? tab.title : tab.title + ":" + groupLabels[tab.groupId]);
    }
    return parts.join(' ');
}
} // namespace

class TestTabManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalOrder_data();
    void signalOrder();
    void addTabToGroup_data();
    void addTabToGroup();
    void nextGroupNumber_data();
    void nextGroupNumber();
    void fileLayoutAndReload();
    void groupLifecycle();
    void savedGroupsExportAndImport();
    void invalidStoredEntriesAreDropped();
    void corruptFileIsKeptAside();
    void writeFailureIsReported();
    void fileThatCannotBeMovedAsideIsNeverOverwritten();
};

void TestTabManager::signalOrder_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("createTab") << "createTab" << QStringList{"tabsChanged"};
    QTest::newRow("createGroup saved")
        << "createGroup saved"
        << QStringList{"groupCreated:new", "tabsChanged", "savedGroupsChanged"};
    QTest::newRow("createGroup unsaved")
        << "createGroup unsaved" << QStringList{"groupCreated:new", "tabsChanged"};
    QTest::newRow("updateTab") << "updateTab" << QStringList{"tabsChanged"};
    QTest::newRow("closeTab") << "closeTab" << QStringList{"tabClosed:a", "tabsChanged"};
    QTest::newRow("updateGroup") << "updateGroup" << QStringList{"groupChanged:g", "tabsChanged"};
    QTest::newRow("removeGroup saved") << "removeGroup g" << QStringList{"tabsChanged"};
    QTest::newRow("removeGroup unsaved")
        << "removeGroup u" << QStringList{"groupRemoved:u", "tabsChanged"};
    QTest::newRow("unsaveGroup") << "unsaveGroup"
                                 << QStringList{"groupChanged:g", "savedGroupsChanged"};
    QTest::newRow("toggleGroupCollapsed")
        << "toggleGroupCollapsed" << QStringList{"groupChanged:g", "tabsChanged"};
    QTest::newRow("addTabToGroup expanded") << "addTabToGroup g" << QStringList{"tabsChanged"};
    QTest::newRow("addTabToGroup collapsed")
        << "addTabToGroup u" << QStringList{"groupChanged:u", "tabsChanged"};
    QTest::newRow("removeTabFromGroup") << "removeTabFromGroup" << QStringList{"tabsChanged"};
    QTest::newRow("addUrlToGroupDocument")
        << "addUrlToGroupDocument" << QStringList{"groupChanged:g"};
    QTest::newRow("removeProfile")
        << "removeProfile" << QStringList{"tabsChanged", "savedGroupsChanged"};
    QTest::newRow("setActiveTab") << "setActiveTab" << QStringList{};
    QTest::newRow("importSavedGroups") << "importSavedGroups" << QStringList{};
    QTest::newRow("clear") << "clear" << QStringList{};
    QTest::newRow("unknown ids") << "unknown ids" << QStringList{};
}

void TestTabManager::signalOrder()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, expected);

    TestKit::TempHome home;
    TabManager store;
    const QString a = store.createTab(P1, "https://a/", "a");
    const QString b = store.createTab(P1, "https://b/", "b");
    const QString c = store.createTab(P1, "https://c/", "c");
    const QString g = store.createGroup(P1, "G", 2, true);
    const QString u = store.createGroup(P1, "U", 3, false);
    store.addTabToGroup(P1, a, g);
    store.addTabToGroup(P1, b, g);
    store.toggleGroupCollapsed(P1, u);
    const QByteArray before = TestKit::readFile(store.filePath());
    SignalLog log(store, {{a, "a"}, {b, "b"}, {c, "c"}, {g, "g"}, {u, "u"}});

    if (operation == "createTab") {
        QVERIFY(!store.createTab(P1, "https://d/", "d").isEmpty());
    } else if (operation == "createGroup saved") {
        QVERIFY(!store.createGroup(P1, "", 1, true).isEmpty());
    } else if (operation == "createGroup unsaved") {
        QVERIFY(!store.createGroup(P1, "", 1, false).isEmpty());
    } else if (operation == "updateTab") {
        Tab tab = store.getTab(P1, c);
        tab.title = "changed";
        QVERIFY(store.updateTab(P1, c, tab));
    } else if (operation == "closeTab") {
        QVERIFY(store.closeTab(P1, a));
    } else if (operation == "updateGroup") {
        TabGroup group = store.getGroup(P1, g);
        group.name = "renamed";
        QVERIFY(store.updateGroup(P1, g, group));
    } else if (operation == "removeGroup g") {
        QVERIFY(store.removeGroup(P1, g));
    } else if (operation == "removeGroup u") {
        QVERIFY(store.removeGroup(P1, u));
    } else if (operation == "unsaveGroup") {
        store.unsaveGroup(P1, g);
    } else if (operation == "toggleGroupCollapsed") {
        store.toggleGroupCollapsed(P1, g);
    } else if (operation == "addTabToGroup g") {
        store.addTabToGroup(P1, c, g);
    } else if (operation == "addTabToGroup u") {
        store.addTabToGroup(P1, c, u);
    } else if (operation == "removeTabFromGroup") {
        store.removeTabFromGroup(P1, a);
    } else if (operation == "addUrlToGroupDocument") {
        store.addUrlToGroupDocument(P1, g, "https://saved/");
    } else if (operation == "removeProfile") {
        store.removeProfile(P1);
    } else if (operation == "setActiveTab") {
        store.setActiveTab(P1, b);
    } else if (operation == "importSavedGroups") {
        store.importSavedGroups(
            QJsonObject{{P1, QJsonArray{QJsonObject{{"id", "grp_00000001"}, {"name", "In"}}}}});
    } else if (operation == "clear") {
        store.clear();
    } else if (operation == "unknown ids") {
        QVERIFY(!store.updateTab(P1, "tab_none", Tab()));
        QVERIFY(!store.closeTab(P1, "tab_none"));
        QVERIFY(!store.closeTab(P2, a));
        QVERIFY(!store.updateGroup(P1, "grp_none", TabGroup()));
        QVERIFY(!store.removeGroup(P1, "grp_none"));
        store.unsaveGroup(P1, "grp_none");
        store.toggleGroupCollapsed(P1, "grp_none");
        store.addTabToGroup(P1, "tab_none", g);
        store.addTabToGroup(P1, c, "grp_none");
        store.removeTabFromGroup(P1, "tab_none");
        store.addUrlToGroupDocument(P1, "grp_none", "x");
        store.removeProfile(P2);
        QVERIFY(store.createTab("../x", "u", "t").isEmpty());
        QVERIFY(store.createGroup("not-a-profile", "n", 1, true).isEmpty());
    } else {
        QFAIL("unknown operation");
    }

    QCOMPARE(log.events, expected);
    // Only switching waits for its write; everything else was written before it signalled.
    QCOMPARE(store.hasPendingWrites(), operation == "setActiveTab");
    QVERIFY(store.flushPendingWrites());
    const QByteArray after = TestKit::readFile(store.filePath());
    if (!expected.isEmpty()) {
        QCOMPARE(log.fileAtSignal, after); // written before the first signal
    }
    QCOMPARE(after == before, operation == "unknown ids");
    // What was written is what the store holds (no stale part of the file).
    TabManager reloaded;
    QCOMPARE(reloaded.getTabsForProfile(P1), store.getTabsForProfile(P1));
    QCOMPARE(reloaded.getGroupsForProfile(P1), store.getGroupsForProfile(P1));
    QCOMPARE(reloaded.getActiveTab(P1), store.getActiveTab(P1));
}

void TestTabManager::addTabToGroup_data()
{
    // Tabs are named by their title; ":g" marks a member of group g (collapsed) and ":h" of
    // group h.
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("expected");

    QTest::newRow("group without members") << "a b c"
                                           << "b"
                                           << "a b:g c";
    QTest::newRow("directly after the last member") << "a:g b c"
                                                    << "b"
                                                    << "a:g b:g c";
    QTest::newRow("already the last member") << "a:g b:g c"
                                             << "b"
                                             << "a:g b:g c";
    QTest::newRow("from the right") << "a:g b c d"
                                    << "d"
                                    << "a:g d:g b c";
    QTest::newRow("from the left") << "a b:g c:g d"
                                   << "a"
                                   << "b:g c:g a:g d";
    QTest::newRow("member that is not the last") << "a:g b:g c:g"
                                                 << "a"
                                                 << "b:g c:g a:g";
    QTest::newRow("members with a gap") << "a:g b c:g d"
                                        << "b"
                                        << "a:g c:g b:g d";
    QTest::newRow("after a gap, directly after") << "a:g b c:g d"
                                                 << "d"
                                                 << "a:g b c:g d:g";
    QTest::newRow("out of another group") << "a:g b:h c:h"
                                          << "c"
                                          << "a:g c:g b:h";
    QTest::newRow("single tab") << "a"
                                << "a"
                                << "a:g";
}

void TestTabManager::addTabToGroup()
{
    QFETCH(QString, initial);
    QFETCH(QString, tab);
    QFETCH(QString, expected);

    TestKit::TempHome home;
    TabManager store;
    const QString g = store.createGroup(P1, "G", 1, false);
    const QString h = store.createGroup(P1, "H", 2, false);
    store.toggleGroupCollapsed(P1, g);
    const QHash<QString, QString> groupIds{{"g", g}, {"h", h}};
    QHash<QString, QString> tabIds;
    for (const QString &part : initial.split(' ')) {
        const QStringList bits = part.split(':');
        const QString id = store.createTab(P1, "https://" + bits[0] + "/", bits[0]);
        tabIds.insert(bits[0], id);
        if (bits.size() > 1) {
            Tab t = store.getTab(P1, id);
            t.groupId = groupIds[bits[1]];
            store.updateTab(P1, id, t);
        }
    }
    QSignalSpy groupChanged(&store, &TabManager::groupChanged);
    QSignalSpy tabsChanged(&store, &TabManager::tabsChanged);

    store.addTabToGroup(P1, tabIds[tab], g);
    const QHash<QString, QString> labels{{g, "g"}, {h, "h"}};
    QCOMPARE(layout(store, labels), expected);
    QCOMPARE(layout(TabManager(), labels), expected);
    QVERIFY(!store.getGroup(P1, g).isCollapsed);
    QCOMPARE(groupChanged.count(), 1);
    QCOMPARE(tabsChanged.count(), 1);
    QCOMPARE(store.getTabsInGroup(P1, g).size(), expected.count(":g"));
}

void TestTabManager::nextGroupNumber_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("next");

    QTest::newRow("no groups") << QStringList{} << 1;
    QTest::newRow("no match") << QStringList{"Work", ""} << 1;
    QTest::newRow("one") << QStringList{"tab group 1"} << 2;
    QTest::newRow("largest counts")
        << QStringList{"tab group 1", "tab group 5", "tab group 3"} << 6;
    QTest::newRow("case-sensitive") << QStringList{"Tab group 4", "tab Group 5"} << 1;
    QTest::newRow("whole name only")
        << QStringList{"my tab group 4", "tab group 4 ", "tab group 4\n", "tab group 4x"} << 1;
    QTest::newRow("two blanks") << QStringList{"tab group  4"} << 1;
    QTest::newRow("leading zeros") << QStringList{"tab group 007"} << 8;
    QTest::newRow("zero") << QStringList{"tab group 0"} << 1;
    QTest::newRow("sign") << QStringList{"tab group -3", "tab group +3"} << 1;
    QTest::newRow("too large counts as 0") << QStringList{"tab group 99999999999"} << 1;
    QTest::newRow("too large beside a small one")
        << QStringList{"tab group 99999999999", "tab group 2"} << 3;
    QTest::newRow("largest int does not wrap") << QStringList{"tab group 2147483647"} << INT_MAX;
    QTest::newRow("non-ASCII digit") << QStringList{QStringLiteral("tab group \u0663")} << 1;
}

void TestTabManager::nextGroupNumber()
{
    QFETCH(QStringList, names);
    QFETCH(int, next);
    TestKit::TempHome home;
    TabManager store;
    bool saved = false;
    for (const QString &name : names) {
        store.createGroup(P1, name, 0, saved = !saved); // saved and unsaved both count
    }
    store.createGroup(P2, "tab group 50", 0, true); // other profiles do not
    QCOMPARE(store.nextGroupNumber(P1), next);
}

void TestTabManager::fileLayoutAndReload()
{
    TestKit::TempHome home;
    TabManager store;
    const QString a = store.createTab(P1, "https://a/", "New Tab");
    const QString b = store.createTab(P1, "https://b/", "B");
    const QString g = store.createGroup(P1, "G", 4, true);
    store.addTabToGroup(P1, b, g);
    store.addUrlToGroupDocument(P1, g, "https://b/");
    Tab tab = store.getTab(P1, a);
    tab.subtitle = "opus";
    tab.favicon = "data:image/png;base64,AAAA";
    tab.isPinned = true;
    store.updateTab(P1, a, tab);
    store.setActiveTab(P1, b);
    QVERIFY(store.flushPendingWrites());
    QCOMPARE(store.getTab(P1, a).subtitle, QStringLiteral("opus"));

    const QByteArray bytes = TestKit::readFile(QDir(home.appDataDir()).filePath("tabs.json"));
    QVERIFY(bytes.contains("\n    \"")); // indented
    QVERIFY(!bytes.contains("subtitle") && !bytes.contains("opus"));
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(root.keys(), (QStringList{"activeTabs", "groups", "tabs"}));
    QCOMPARE(root.value("activeTabs").toObject(), QJsonObject({{P1, b}}));
    const QJsonArray tabs = root.value("tabs").toObject().value(P1).toArray();
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(0).toObject(), (QJsonObject{{"id", a},
                                                 {"title", "New Tab"},
                                                 {"url", "https://a/"},
                                                 {"favicon", "data:image/png;base64,AAAA"},
                                                 {"isPinned", true},
                                                 {"hasCustomTitle", false},
                                                 {"groupId", ""}}));
    QCOMPARE(root.value("groups").toObject().value(P1).toArray().at(0).toObject(),
             (QJsonObject{{"id", g},
                          {"name", "G"},
                          {"color", 4},
                          {"isCollapsed", false},
                          {"isSaved", true},
                          {"savedUrls", QJsonArray{"https://b/"}}}));

    TabManager reloaded;
    tab.subtitle.clear();
    QCOMPARE(reloaded.getTab(P1, a), tab);
    QCOMPARE(reloaded.getTab(P1, b).groupId, g);
    QCOMPARE(reloaded.getActiveTab(P1), b);
    QCOMPARE(reloaded.getGroupsForProfile(P1), store.getGroupsForProfile(P1));
}

void TestTabManager::groupLifecycle()
{
    TestKit::TempHome home;
    TabManager store;
    const QString a = store.createTab(P1, "https://a/", "a");
    const QString b = store.createTab(P1, "https://b/", "b");
    const QString saved = store.createGroup(P1, "S", 1, true);
    const QString loose = store.createGroup(P1, "L", 2, false);
    QVERIFY(Ids::isValidId(saved) && saved.startsWith("grp_"));
    QVERIFY(a.startsWith("tab_") && a != b);
    store.addTabToGroup(P1, a, saved);
    store.addTabToGroup(P1, b, loose);
    store.addUrlToGroupDocument(P1, loose, QString()); // unsaved groups take URLs too
    store.addUrlToGroupDocument(P1, saved, "https://a/");
    QCOMPARE(store.getGroup(P1, loose).savedUrls, QStringList{""});
    QCOMPARE(store.getSavedGroupsForProfile(P1).size(), 1);

    // A saved group outlives its members; an unsaved one goes.
    QVERIFY(store.removeGroup(P1, saved));
    QVERIFY(store.removeGroup(P1, loose));
    QVERIFY(store.getTab(P1, a).groupId.isEmpty() && store.getTab(P1, b).groupId.isEmpty());
    QCOMPARE(store.getGroupsForProfile(P1).size(), 1);
    QCOMPARE(store.getGroup(P1, saved).savedUrls, QStringList{"https://a/"});
    QVERIFY(store.getGroup(P1, loose).isEmpty());

    store.unsaveGroup(P1, saved);
    QVERIFY(!store.getGroup(P1, saved).isSaved);
    QVERIFY(store.getGroup(P1, saved).savedUrls.isEmpty());
    QVERIFY(store.getSavedGroupsForProfile(P1).isEmpty());

    // The active tab never names a closed tab.
    store.setActiveTab(P1, a);
    QVERIFY(store.closeTab(P1, b));
    QCOMPARE(store.getActiveTab(P1), a);
    QVERIFY(store.closeTab(P1, a));
    QVERIFY(store.getActiveTab(P1).isEmpty());
    QVERIFY(TabManager().getActiveTab(P1).isEmpty());
    QVERIFY(store.getTab(P1, a).isEmpty());
}

void TestTabManager::savedGroupsExportAndImport()
{
    TestKit::TempHome home;
    TabManager store;
    const QString s = store.createGroup(P1, "Saved", 5, true);
    store.addUrlToGroupDocument(P1, s, "https://x/");
    store.createGroup(P1, "Unsaved", 6, false);
    store.createGroup(P2, "Loose", 1, false);

    const QJsonObject exported = store.exportSavedGroups();
    QCOMPARE(exported.keys(), QStringList{P1}); // profiles without saved groups left out
    const QJsonObject savedGroup{
        {"id", s}, {"name", "Saved"}, {"color", 5}, {"savedUrls", QJsonArray{"https://x/"}}};
    QCOMPARE(exported.value(P1).toArray(), QJsonArray{savedGroup});

    QSignalSpy savedChanged(&store, &TabManager::savedGroupsChanged);
    QSignalSpy tabsChanged(&store, &TabManager::tabsChanged);
    TabGroup collapsed = store.getGroup(P1, s);
    collapsed.isCollapsed = true;
    store.updateGroup(P1, s, collapsed);
    tabsChanged.clear();
    store.importSavedGroups(QJsonObject{
        {P1, QJsonArray{QJsonObject{{"id", s},
                                    {"name", "Overwritten"},
                                    {"color", 12},
                                    {"savedUrls", QJsonArray{"https://y/"}}},
                        QJsonObject{{"id", "grp_0000000a"}, {"name", "New"}, {"color", -1}},
                        QJsonObject{{"id", "grp_0000000b"}, {"name", "Fine"}, {"color", 8}},
                        QJsonObject{{"id", "../grp"}, {"name", "Bad"}},
                        QJsonObject{{"name", "No id"}}}},
        {"not-a-profile", QJsonArray{QJsonObject{{"id", "grp_0000000c"}, {"name", "X"}}}},
    });
    QCOMPARE(savedChanged.count(), 0);
    QCOMPARE(tabsChanged.count(), 0);

    const QList<TabGroup> groups = TabManager().getGroupsForProfile(P1); // as written
    QCOMPARE(groups.size(), 4);
    QCOMPARE(groups[0].id, s);
    QCOMPARE(groups[0].name, QStringLiteral("Overwritten"));
    QCOMPARE(groups[0].color, 0);
    QCOMPARE(groups[0].savedUrls, QStringList{"https://y/"});
    QVERIFY(groups[0].isSaved && !groups[0].isCollapsed);
    QCOMPARE(groups[1].name, QStringLiteral("Unsaved"));
    QCOMPARE(groups[2].id, QStringLiteral("grp_0000000a"));
    QCOMPARE(groups[2].color, 0);
    QVERIFY(groups[2].isSaved);
    QCOMPARE(groups[3].color, 8);
    QCOMPARE(TabManager().getGroupsForProfile(P2).size(), 1);

    // A round trip through another store gives the same section.
    TestKit::TempHome other;
    TabManager copy;
    copy.importSavedGroups(store.exportSavedGroups());
    QCOMPARE(copy.exportSavedGroups(), store.exportSavedGroups());

    store.clear();
    QCOMPARE(fileObject(store.filePath()), (QJsonObject{{"tabs", QJsonObject()},
                                                        {"activeTabs", QJsonObject()},
                                                        {"groups", QJsonObject()}}));
}

void TestTabManager::invalidStoredEntriesAreDropped()
{
    TestKit::TempHome home;
    const QJsonObject root{
        {"tabs",
         QJsonObject{{P1, QJsonArray{QJsonObject{{"id", "tab_00000001"}, {"title", "ok"}},
                                     QJsonObject{{"id", "tab_00000001"}, {"title", "twice"}},
                                     QJsonObject{{"id", "tab/../x"}, {"title", "path"}},
                                     QJsonObject{{"id", "tab_00000002"}, {"groupId", "grp:bad"}}}},
                     {"../evil", QJsonArray{QJsonObject{{"id", "tab_00000003"}}}}}},
        {"activeTabs", QJsonObject{{P1, "tab_00000001"}, {P2, "a:b"}}},
        {"groups", QJsonObject{{P1, QJsonArray{QJsonObject{{"id", ""}, {"name", "no id"}},
                                               QJsonObject{{"id", "grp_00000001"}}}}}},
    };
    QVERIFY(TestKit::writeFile(QDir(home.appDataDir()).filePath("tabs.json"),
                               QJsonDocument(root).toJson()));
    TabManager store;
    const QList<Tab> tabs = store.getTabsForProfile(P1);
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs[0].title, QStringLiteral("ok"));
    QVERIFY(tabs[1].groupId.isEmpty());
    QCOMPARE(store.getActiveTab(P1), QStringLiteral("tab_00000001"));
    QVERIFY(store.getActiveTab(P2).isEmpty());
    QCOMPARE(store.getGroupsForProfile(P1).size(), 1);
    QVERIFY(store.getTabsForProfile("../evil").isEmpty());
}

void TestTabManager::corruptFileIsKeptAside()
{
    TestKit::TempHome home;
    const QString path = QDir(home.appDataDir()).filePath("tabs.json");
    const QByteArray garbage("[\"an array is not a tab file\"]");
    QVERIFY(TestKit::writeFile(path, garbage));
    TabManager store;
    QVERIFY(store.getTabsForProfile(P1).isEmpty());
    store.createTab(P1, "https://a/", "a");
    const QStringList kept = QDir(home.appDataDir()).entryList({"tabs.json.corrupt-*"});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(TestKit::readFile(QDir(home.appDataDir()).filePath(kept.first())), garbage);
    QCOMPARE(TabManager().getTabsForProfile(P1).size(), 1);
}

void TestTabManager::writeFailureIsReported()
{
    TestKit::TempHome home;
    const QString blocker = home.filePath("not-a-folder");
    QVERIFY(TestKit::writeFile(blocker, "x"));
    QList<TabGroup> held;
    {
        TabManager store(blocker + "/tabs.json");
        const QString tab = store.createTab(P1, "https://a/", "a");
        const QString group = store.createGroup(P1, "G", 1, true);
        QVERIFY(!tab.isEmpty() && !group.isEmpty() && !store.lastSaveOk());
        QVERIFY(!store.updateTab(P1, tab, store.getTab(P1, tab)));
        QVERIFY(!store.updateGroup(P1, group, store.getGroup(P1, group)));
        QVERIFY(!store.removeGroup(P1, group));
        QVERIFY(!store.closeTab(P1, tab));
        held = store.getGroupsForProfile(P1);
        QVERIFY(QFile::remove(blocker));
    }
    QCOMPARE(TabManager(blocker + "/tabs.json").getGroupsForProfile(P1), held);
}

void TestTabManager::fileThatCannotBeMovedAsideIsNeverOverwritten()
{
    TestKit::TempHome home;
    // A name so long that no ".corrupt-<time>" copy of it can exist, while a save's temporary
    // name still fits: the unparsable file must stay as it is, through the last write at
    // destruction too.
    const QString path = home.filePath(QString(240, QLatin1Char('t')));
    const QByteArray garbage("{\"tabs\": {\"0a1b2c3d4\": [");
    QVERIFY(TestKit::writeFile(path, garbage));
    {
        TabManager store(path);
        QVERIFY(!store.createTab(P1, "https://a/", "a").isEmpty()); // kept for this run
        QVERIFY(!store.lastSaveOk());
    }
    QCOMPARE(TestKit::readFile(path), garbage);
}

TSV_TEST_GUILESS_MAIN(TestTabManager)
#include "tst_tabmanager.moc"
