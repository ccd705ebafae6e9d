#include "account/SyncSections.h"

#include <QColor>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "TestKit.h"
#include "bookmarks/BookmarkManager.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"

namespace {
// The stores of one data folder, registered as the window registers them.
struct Registered
{
    TestKit::TempHome home;
    ProfileManager profiles;
    AppManager apps;
    UserPreferencesManager preferences;
    TabManager tabs;
    BookmarkManager bookmarks;
    SyncSections sections;

    Registered()
    {
        registerStoreSections(sections, {&profiles, &apps, &preferences, &tabs, &bookmarks});
    }
    QString bookmarkFile(const QString &profileId) const
    {
        return home.appDataDir() + "/bookmarks/" + profileId + ".json";
    }
};

QJsonObject oneBookmark(const QString &name)
{
    const QJsonObject node{{"guid", "g-1"},
                           {"id", "1001"},
                           {"name", name},
                           {"type", "url"},
                           {"url", "https://a.example/"},
                           {"date_added", "13350000000000000"},
                           {"date_last_used", "0"}};
    return QJsonObject{{"bookmarkBar", QJsonArray{node}}, {"other", QJsonArray()}};
}
} // namespace

// The change hash, the sign-in direction rule, which decide whether local data is replaced, and
// what each registered section does at each step.
class TestSyncSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashOfAFixture();
    void hashIgnoresInsertionOrderAndTheBridge();
    void hashOfNothingHasAllFiveKeys();

    void signInPlan_data();
    void signInPlan();

    void registeredSections_data();
    void registeredSections();
    void bookmarksImport_data();
    void bookmarksImport();
    void bookmarkFilesMoveTheHashAndOutliveTheSignOut();

private:
    static SyncSection section(const QString &key, SyncSection::Type type,
                               std::function<QJsonValue()> data,
                               SyncSection::Flags flags = SyncSection::InHash)
    {
        SyncSection s;
        s.key = key;
        s.type = type;
        s.flags = flags;
        s.exportSection = std::move(data);
        return s;
    }
};

void TestSyncSections::hashOfAFixture()
{
    // The digits were computed once outside the program (Python's json.dumps with sorted keys
    // and no blanks, then hashlib.md5).
    SyncSections sections;
    sections.add(section("profiles", SyncSection::Type::Array, [] {
        return QJsonArray{QJsonObject{{"name", "Work"}, {"id", "a1b2c3d4e"}, {"color", "#3b82f6"}}};
    }));
    sections.add(section("apps", SyncSection::Type::Object, [] {
        return QJsonObject{
            {"p1", QJsonArray{QJsonObject{
                       {"id", "a1"}, {"name", "Mail"}, {"url", "https://mail.example.com/"}}}},
            {"_activeApps", QJsonObject{{"p1", "a1"}}}};
    }));
    sections.add(section("preferences", SyncSection::Type::Object, [] {
        return QJsonObject{{"darkModeEnabled", true},
                           {"idleTimeoutMinutes", 5},
                           {"newTabUrl", "https://start.example.com/"}};
    }));
    sections.add(section("tabGroups", SyncSection::Type::Object, [] {
        return QJsonObject{
            {"p1", QJsonArray{QJsonObject{{"id", "grp_1"},
                                          {"name", QString::fromUtf8("R\xc3\xa9union")},
                                          {"color", 3},
                                          {"savedUrls", QJsonArray{"https://a.example/x?y=1"}}}}}};
    }));
    QCOMPARE(sections.computeHash(), QStringLiteral("c55c9110e90ace06e5070a972b1aa2af"));
}

void TestSyncSections::hashIgnoresInsertionOrderAndTheBridge()
{
    QJsonObject bridge{{"relayUrl", "wss://relay.example"}};
    auto build = [&bridge](bool reversed) {
        SyncSections sections;
        sections.add(section("apps", SyncSection::Type::Object, [reversed] {
            QJsonObject apps;
            const QStringList ids = reversed ? QStringList{"p2", "p1"} : QStringList{"p1", "p2"};
            for (const QString &id : ids)
                apps.insert(id, QJsonArray{QJsonObject{{"name", id}, {"id", QString(id + "a")}}});
            return apps;
        }));
        sections.add(section(
            "tidewranglerConfig", SyncSection::Type::Object, [&bridge] { return bridge; },
            SyncSection::MergedFromSyncReply));
        return sections;
    };
    const QString hash = build(false).computeHash();
    QCOMPARE(build(true).computeHash(), hash);
    bridge.insert("relayAuthToken", "changed");
    QCOMPARE(build(false).computeHash(), hash);
    QVERIFY(!build(false).hashObject().contains("tidewranglerConfig"));
}

void TestSyncSections::hashOfNothingHasAllFiveKeys()
{
    SyncSections none;
    QCOMPARE(
        QJsonDocument(none.hashObject()).toJson(QJsonDocument::Compact),
        QByteArray(R"({"apps":{},"bookmarks":{},"preferences":{},"profiles":{},"tabGroups":{}})"));
    QCOMPARE(none.computeHash(), QStringLiteral("cb328ee80f86d0ca58b8fd852137223c"));
}

void TestSyncSections::signInPlan_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QJsonValue>("direction"); // undefined: missing
    QTest::addColumn<QJsonValue>("profiles");  // undefined: missing
    QTest::addColumn<bool>("serverHash");
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<bool>("preferencesOnly");
    QTest::addColumn<int>("hash");
    QTest::addColumn<bool>("uploadAtOnce");

    const int keep = int(SignInPlan::Hash::Keep);
    const int server = int(SignInPlan::Hash::StoreServerHash);
    const int local = int(SignInPlan::Hash::ComputeLocalHash);
    const QJsonValue missing(QJsonValue::Undefined);
    const QJsonValue good = QJsonArray{QJsonObject{{"id", "a1b2c3d4e"}, {"name", "Work"}}};
    const QJsonValue unusable =
        QJsonArray{QJsonObject{{"id", "../x"}, {"name", "Evil"}}, QJsonObject{{"id", "a1b2c3d4e"}}};
    const QJsonValue wrongType = QJsonObject{{"a1b2c3d4e", QJsonObject{{"name", "Work"}}}};

    // clang-format off
    QTest::newRow("existing pull, profiles")       << false << QJsonValue("pull") << good      << true  << true  << false << server << false;
    QTest::newRow("existing pull, profiles, no hash") << false << QJsonValue("pull") << good   << false << true  << false << keep   << false;
    QTest::newRow("existing, direction missing")   << false << missing            << good      << true  << true  << false << server << false;
    QTest::newRow("existing, direction not text")  << false << QJsonValue(1)      << good      << false << true  << false << keep   << false;
    QTest::newRow("existing pull, no profiles")    << false << QJsonValue("pull") << missing   << true  << false << false << local  << false;
    QTest::newRow("existing pull, empty profiles") << false << QJsonValue("pull") << QJsonValue(QJsonArray()) << true << false << false << local << false;
    QTest::newRow("existing pull, bad profiles")   << false << QJsonValue("pull") << unusable  << true  << false << false << local  << false;
    QTest::newRow("existing pull, wrong type")     << false << QJsonValue("pull") << wrongType << true  << false << false << local  << false;
    QTest::newRow("existing none")                 << false << QJsonValue("none") << good      << true  << false << false << server << false;
    QTest::newRow("existing push")                 << false << QJsonValue("push") << good      << true  << false << false << local  << true;
    QTest::newRow("existing push, no hash")        << false << QJsonValue("push") << good      << false << false << false << keep   << true;
    QTest::newRow("existing other")                << false << QJsonValue("merge") << good     << true  << false << false << local  << false;
    QTest::newRow("new pull")                      << true  << QJsonValue("pull") << good      << true  << false << true  << local  << false;
    QTest::newRow("new none")                      << true  << QJsonValue("none") << missing   << true  << false << true  << server << false;
    QTest::newRow("new push")                      << true  << QJsonValue("push") << missing   << true  << false << true  << local  << true;
    QTest::newRow("new push, no hash")             << true  << QJsonValue("push") << missing   << false << false << true  << keep   << true;
    QTest::newRow("new other")                     << true  << QJsonValue("x")    << missing   << false << false << true  << keep   << false;
    // clang-format on
}

void TestSyncSections::signInPlan()
{
    QFETCH(bool, isNew);
    QFETCH(QJsonValue, direction);
    QFETCH(QJsonValue, profiles);
    QFETCH(bool, serverHash);

    QJsonObject account;
    if (!direction.isUndefined())
        account.insert("syncDirection", direction);
    if (!profiles.isUndefined())
        account.insert("profiles", profiles);
    if (serverHash)
        account.insert("syncHash", "0123456789abcdef0123456789abcdef");
    const SignInPlan plan = planSignIn(isNew, account, &ProfileManager::acceptsAny);

    QTEST(plan.replaceLocalData, "replaces");
    QTEST(plan.importPreferencesOnly, "preferencesOnly");
    QTEST(int(plan.hash), "hash");
    QTEST(plan.uploadAtOnce, "uploadAtOnce");
    QCOMPARE(plan.selectFirstProfile, !isNew);
}

void TestSyncSections::registeredSections_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("hasFiles"); // copied aside before its clear

    using F = SyncSection;
    const int array = int(F::Type::Array);
    const int object = int(F::Type::Object);
    const int replaced =
        F::InHash | F::ImportedByPull | F::ClearedByReplacingPull | F::ClearedBySignOut;
    // clang-format off
    QTest::newRow("profiles")    << "profiles"    << array  << (replaced | F::SentAtQuit)          << true;
    QTest::newRow("apps")        << "apps"        << object << (replaced | F::SentAtQuit)          << true;
    QTest::newRow("preferences") << "preferences" << object << (replaced | F::SentAtQuit)          << true;
    QTest::newRow("tabGroups")   << "tabGroups"   << object << (replaced | F::MergedFromSyncReply) << true;
    // Files stay at sign-out and a replacing pull clears nothing: nothing to copy aside.
    QTest::newRow("bookmarks")   << "bookmarks"   << object
        << int(F::InHash | F::SentAtQuit | F::ImportedByPull | F::ClearedBySignOut)             << false;
    // clang-format on
}

void TestSyncSections::registeredSections()
{
    QFETCH(QString, key);
    Registered stores;
    const SyncSection *section = stores.sections.find(key);
    QVERIFY(section);
    QTEST(int(section->type), "type");
    QTEST(int(section->flags), "flags");
    QTEST(bool(section->files), "hasFiles");
    QVERIFY(section->exportSection && section->importSection && section->clear);
}

void TestSyncSections::bookmarksImport_data()
{
    QTest::addColumn<QJsonValue>("value"); // the account data's "bookmarks"
    QTest::addColumn<bool>("written");

    const QString id = QStringLiteral("a1b2c3d4e");
    QTest::newRow("stores") << QJsonValue(QJsonObject{{id, oneBookmark("From the account")}})
                            << true;
    QTest::newRow("empty object") << QJsonValue(QJsonObject()) << false;
    QTest::newRow("array") << QJsonValue(QJsonArray{oneBookmark("x")}) << false;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
}

void TestSyncSections::bookmarksImport()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, written);
    Registered stores;
    const SyncSection *section = stores.sections.find("bookmarks");
    QVERIFY(section);
    section->importSection(section->coerce(value));
    const QString file = stores.bookmarkFile("a1b2c3d4e");
    QCOMPARE(QFileInfo::exists(file), written);
    if (written)
        QCOMPARE(QJsonDocument::fromJson(TestKit::readFile(file)).object(),
                 value.toObject().value("a1b2c3d4e").toObject());
    // An empty section never reaches the store, which would make the folder even then.
    QCOMPARE(QFileInfo::exists(stores.home.appDataDir() + "/bookmarks"), written);
}

void TestSyncSections::bookmarkFilesMoveTheHashAndOutliveTheSignOut()
{
    Registered stores;
    const QString id = stores.profiles.createProfile("Reading", QColor("#3b82f6"));
    const SyncSection *section = stores.sections.find("bookmarks");
    QVERIFY(section);
    const QString empty = stores.sections.computeHash();
    section->importSection(QJsonObject{{id, oneBookmark("First")}});
    const QString first = stores.sections.computeHash();
    QVERIFY(first != empty);
    QCOMPARE(stores.sections.hashObject().value("bookmarks").toObject().keys(), QStringList{id});

    // Another edit of the listed profile's file moves the hash; a file of no listed profile
    // does not.
    QVERIFY(
        TestKit::writeFile(stores.bookmarkFile(id), QJsonDocument(oneBookmark("Second")).toJson()));
    const QString second = stores.sections.computeHash();
    QVERIFY(second != first);
    QVERIFY(TestKit::writeFile(stores.bookmarkFile("f0f0f0f0f"),
                               QJsonDocument(oneBookmark("Stray")).toJson()));
    QCOMPARE(stores.sections.computeHash(), second);

    // The sign-out's clear empties the trees on screen and leaves the files.
    stores.bookmarks.setActiveProfile(id, false, QString());
    QCOMPARE(stores.bookmarks.getBookmarkBar().size(), 1);
    const QByteArray onDisk = TestKit::readFile(stores.bookmarkFile(id));
    section->clear();
    QVERIFY(stores.bookmarks.getBookmarkBar().isEmpty());
    QCOMPARE(TestKit::readFile(stores.bookmarkFile(id)), onDisk);
    QCOMPARE(stores.sections.computeHash(), second);
}

TSV_TEST_GUILESS_MAIN(TestSyncSections)
#include "tst_syncsections.moc"
