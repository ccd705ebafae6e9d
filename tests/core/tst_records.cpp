#include "core/AppInfo.h"
#include "core/Ids.h"
#include "core/Profile.h"
#include "core/Tab.h"
#include "TestKit.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validators_data();
    void validators();
    void madeIdsHaveTheirFormat();
    void jsonKeysAreExactlyTheStoredOnes();
    void roundTrips();
    void emptyRecordsAndMissingKeys();
};

void TestRecords::validators_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("profileId");
    QTest::addColumn<bool>("otherId");

    QTest::newRow("profile id") << "0a1b2c3d4" << true << true;
    QTest::newRow("upper-case hex") << "0A1B2C3D4" << false << true;
    QTest::newRow("eight digits") << "0a1b2c3d" << false << true;
    QTest::newRow("ten digits") << "0a1b2c3d45" << false << true;
    QTest::newRow("not hex") << "0a1b2c3dg" << false << true;
    QTest::newRow("tab id") << "tab_0123abcd" << false << true;
    QTest::newRow("app id") << "m5x1k2q0" << false << true;
    QTest::newRow("dash") << "sdk-m5x1k2q0" << false << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("parent folder") << "../a1b2c3d4" << false << false;
    QTest::newRow("slash") << "a/b" << false << false;
    QTest::newRow("colon") << "a:b" << false << false;
    QTest::newRow("blank") << "a b" << false << false;
    QTest::newRow("trailing line feed") << "0a1b2c3d4\n" << false << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("caf\u00e9") << false << false;
    QTest::newRow("64 characters") << QString(64, QLatin1Char('a')) << false << true;
    QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << false << false;
}

void TestRecords::validators()
{
    QFETCH(QString, id);
    QFETCH(bool, profileId);
    QFETCH(bool, otherId);
    QCOMPARE(Ids::isValidProfileId(id), profileId);
    QCOMPARE(Ids::isValidId(id), otherId);
}

void TestRecords::madeIdsHaveTheirFormat()
{
    const QRegularExpression tab(QStringLiteral("^tab_[0-9a-f]{8}$"));
    const QRegularExpression group(QStringLiteral("^grp_[0-9a-f]{8}$"));
    QSet<QString> profiles;
    for (int i = 0; i < 200; ++i) {
        const QString profileId = Ids::newProfileId();
        QVERIFY2(Ids::isValidProfileId(profileId), qPrintable(profileId));
        profiles.insert(profileId);
        QVERIFY(tab.match(Ids::newTabId()).hasMatch());
        QVERIFY(group.match(Ids::newGroupId()).hasMatch());
    }
    QVERIFY(profiles.size() > 190); // random, not a counter or a clock

    QCOMPARE(Ids::appIdForTime(1700000000000), QStringLiteral("loyw3v28"));
    QCOMPARE(Ids::appIdForTime(1700000000000).toLongLong(nullptr, 36), 1700000000000);
    QVERIFY(Ids::isValidId(Ids::appIdForTime(1700000000000)));
}

void TestRecords::jsonKeysAreExactlyTheStoredOnes()
{
    auto keys = [](const QJsonObject &object) {
        QStringList list = object.keys();
        list.sort();
        return list;
    };
    auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };

    Profile profile;
    profile.color = QColor(QStringLiteral("#AbCdEf"));
    QCOMPARE(keys(profile.toJson()),
             sorted({"id", "name", "color", "avatar", "email", "emailProvider", "chromeProfile"}));
    QCOMPARE(profile.toJson().value("color").toString(), QStringLiteral("#abcdef"));

    QCOMPARE(keys(AppInfo().toJson()), sorted({"id", "name", "url", "icon", "currentUrl",
                                               "pinnedUrl", "isDefault", "isCustom", "provider"}));

    Tab tab;
    tab.subtitle = QStringLiteral("opus");
    QCOMPARE(keys(tab.toJson()),
             sorted({"id", "title", "url", "favicon", "isPinned", "hasCustomTitle", "groupId"}));

    TabGroup group;
    QCOMPARE(keys(group.toJson()),
             sorted({"id", "name", "color", "isCollapsed", "isSaved", "savedUrls"}));
    QCOMPARE(keys(group.toSyncJson()), sorted({"id", "name", "color", "savedUrls"}));
    QVERIFY(group.toJson().value("color").isDouble());
    QVERIFY(group.toJson().value("savedUrls").isArray());
}

void TestRecords::roundTrips()
{
    Profile profile{"0a1b2c3d4",      "Work",      QColor("#123456"), "data:image/png;base64,AAAA",
                    "me@example.com", "microsoft", "Profile 2"};
    QCOMPARE(Profile::fromJson(profile.toJson()), profile);

    AppInfo app{"loyw3v28",
                "Mail",
                "https://mail.example.com/",
                ":/icons/email.svg",
                "https://mail.example.com/inbox",
                "https://mail.example.com/pinned",
                true,
                true,
                "generic"};
    QCOMPARE(AppInfo::fromJson(app.toJson()), app);

    Tab tab{"tab_0123abcd", "Title",   "https://example.com/", "data:image/png;base64,AAAA", true,
            true,           QString(), "grp_0123abcd"};
    QCOMPARE(Tab::fromJson(tab.toJson()), tab);

    TabGroup group{"grp_0123abcd", "Reading", 7,
                   true,           true,      {"https://a.example/", "", "https://b.example/"}};
    QCOMPARE(TabGroup::fromJson(group.toJson()), group);
}

void TestRecords::emptyRecordsAndMissingKeys()
{
    const Profile profile = Profile::fromJson(QJsonObject{{"id", "0a1b2c3d4"}});
    QVERIFY(!profile.color.isValid());
    QVERIFY(profile.name.isEmpty() && profile.emailProvider.isEmpty());
    QVERIFY(!Profile::fromJson(QJsonObject{{"color", "not a colour"}}).color.isValid());
    QVERIFY(Profile().isEmpty() && !Profile().color.isValid());
    QCOMPARE(Profile().toJson().value("color").toString(), QString());

    const TabGroup group = TabGroup::fromJson(QJsonObject{{"id", "grp_1"}, {"color", "3"}});
    QCOMPARE(group.color, 0);
    QVERIFY(group.savedUrls.isEmpty() && !group.isSaved && !group.isCollapsed);
    QVERIFY(TabGroup().isEmpty() && TabGroup().color == 0);
    QVERIFY(Tab().isEmpty() && AppInfo().isEmpty());
}

TSV_TEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
