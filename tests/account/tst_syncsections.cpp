#include "account/SyncSections.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "TestKit.h"
#include "core/ProfileManager.h"

// The change hash and the sign-in direction rule, which decide whether local data is replaced.
class TestSyncSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashOfAFixture();
    void hashIgnoresInsertionOrderAndTheBridge();
    void hashOfNothingHasAllFiveKeys();

    void signInPlan_data();
    void signInPlan();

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

TSV_TEST_GUILESS_MAIN(TestSyncSections)
#include "tst_syncsections.moc"
