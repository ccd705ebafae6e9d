#include "core/AppManager.h"
#include "core/Ids.h"
#include "TestKit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>

namespace {
const QString P1 = QStringLiteral("0a1b2c3d4");
const QString P2 = QStringLiteral("1a1b2c3d4");

QJsonObject fileObject(const QString &path)
{
    return QJsonDocument::fromJson(TestKit::readFile(path)).object();
}

QStringList appIds(const QList<AppInfo> &apps)
{
    QStringList ids;
    for (const AppInfo &app : apps) {
        ids << app.id;
    }
    return ids;
}
} // namespace

class TestAppManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idsAreUniqueWithinOneMillisecond();
    void changesWriteBeforeTheySignal();
    void fileLayout();
    void reorder_data();
    void reorder();
    void updateDefaultEmailApp_data();
    void updateDefaultEmailApp();
    void customFlagFromHostWhenMissing_data();
    void customFlagFromHostWhenMissing();
    void customAppsOnePerAddress();
    void importMergesWithoutSignal();
    void activeAppAndRemoval();
    void corruptFileIsKeptAside();
    void writeFailureIsReported();
    void fileThatCannotBeMovedAsideIsNeverOverwritten();
};

void TestAppManager::idsAreUniqueWithinOneMillisecond()
{
    TestKit::TempHome home;
    AppManager store;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QSet<QString> ids;
    for (int i = 0; i < 50; ++i) {
        const QString id = store.addApp(i % 2 ? P1 : P2, "App", "https://example.com/", "", true);
        QVERIFY(Ids::isValidId(id));
        ids.insert(id);
    }
    QCOMPARE(ids.size(), 50);
    const qint64 first = ids.values().first().toLongLong(nullptr, 36);
    QVERIFY(first >= before && first < before + 60000);

    // Ids already in the file count as used after a restart too.
    AppManager reloaded;
    const QString next = reloaded.addApp(P1, "Next", "https://example.com/", "", true);
    QVERIFY(!ids.contains(next));

    QVERIFY(store.addApp("../evil", "X", "https://example.com/", "", true).isEmpty());
    QVERIFY(store.addApp("", "X", "https://example.com/", "", true).isEmpty());
}

void TestAppManager::changesWriteBeforeTheySignal()
{
    TestKit::TempHome home;
    AppManager store;
    QByteArray fileAtSignal;
    int emitted = 0;
    connect(&store, &AppManager::appsChanged, this, [&] {
        ++emitted;
        fileAtSignal = TestKit::readFile(store.filePath());
    });
    auto writtenAsHeld = [&] {
        AppManager reloaded;
        for (const QString &profileId : {P1, P2}) {
            if (reloaded.getAppsForProfile(profileId) != store.getAppsForProfile(profileId) ||
                reloaded.getActiveApp(profileId) != store.getActiveApp(profileId)) {
                return false;
            }
        }
        return true;
    };
    auto expectSignal = [&](const char *what) {
        const bool ok =
            emitted == 1 && fileAtSignal == TestKit::readFile(store.filePath()) && writtenAsHeld();
        emitted = 0;
        if (!ok) {
            qWarning() << "no single signal after a written change:" << what;
        }
        return ok;
    };

    const QString id =
        store.addApp(P1, "Docs", "https://docs.google.com/", ":/icons/docs.svg", false);
    QVERIFY(expectSignal("addApp"));
    QVERIFY(store.renameApp(P1, id, "Documents"));
    QVERIFY(expectSignal("renameApp"));
    QVERIFY(store.setAppUrl(P1, id, "https://docs.google.com/document/"));
    QVERIFY(expectSignal("setAppUrl"));
    QVERIFY(store.setPinnedUrl(P1, id, "https://docs.google.com/document/d/1"));
    QVERIFY(expectSignal("setPinnedUrl"));
    QCOMPARE(store.getApp(P1, id).pinnedUrl,
             QStringLiteral("https://docs.google.com/document/d/1"));
    const QString mail =
        store.addDefaultApp(P1, "Gmail", "https://mail.google.com/", ":/icons/gmail.svg", "google");
    QVERIFY(expectSignal("addDefaultApp"));
    QCOMPARE(store.getDefaultApp(P1).id, mail);
    QCOMPARE(store.getDefaultApp(P1).provider, QStringLiteral("google"));
    QVERIFY(store.getDefaultApp(P2).isEmpty());

    // Browsing is recorded in the file, a moment later, but is not a change of the app list.
    QVERIFY(store.setCurrentUrl(P1, id, "https://docs.google.com/document/d/2"));
    QVERIFY(store.setActiveApp(P1, id));
    QCOMPARE(emitted, 0);
    QVERIFY(store.flushPendingWrites());
    QVERIFY(writtenAsHeld());
    QVERIFY(TestKit::readFile(store.filePath()).contains("document/d/2"));

    QVERIFY(store.renameApp(P1, id, "Documents")); // unchanged
    QCOMPARE(emitted, 0);
    QVERIFY(!store.renameApp(P1, "nope", "X"));
    QVERIFY(!store.setAppUrl(P2, id, "X"));
    QVERIFY(!store.setActiveApp(P1, "nope"));
    QCOMPARE(emitted, 0);

    QVERIFY(store.removeApp(P1, id));
    QVERIFY(expectSignal("removeApp"));
    store.removeProfile(P1);
    QVERIFY(expectSignal("removeProfile"));
    store.removeProfile(P1); // nothing left
    QCOMPARE(emitted, 0);

    store.addApp(P2, "X", "https://x.com/", "", false);
    emitted = 0;
    store.clear();
    QCOMPARE(emitted, 0);
    QCOMPARE(fileObject(store.filePath()), QJsonObject({{"_activeApps", QJsonObject()}}));
}

void TestAppManager::fileLayout()
{
    TestKit::TempHome home;
    AppManager store;
    const QString a = store.addApp(P1, "A", "https://a.example/", "data:image/png;base64,AA", true);
    const QString b = store.addApp(P1, "B", "https://b.example/", "", true);
    const QString c = store.addApp(P2, "C", "https://c.example/", "", false);
    store.setActiveApp(P1, b);
    QVERIFY(store.flushPendingWrites());

    const QByteArray bytes = TestKit::readFile(QDir(home.appDataDir()).filePath("apps.json"));
    QVERIFY(bytes.contains("\n    \"")); // indented
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QStringList keys = root.keys();
    QCOMPARE(keys, (QStringList{P1, P2, "_activeApps"}));
    QCOMPARE(root.value("_activeApps").toObject(), QJsonObject({{P1, b}}));
    const QJsonArray apps = root.value(P1).toArray();
    QCOMPARE(apps.size(), 2);
    QCOMPARE(apps.at(0).toObject().value("id").toString(), a);
    QCOMPARE(apps.at(1).toObject().value("id").toString(), b);
    QCOMPARE(apps.at(0).toObject().value("icon").toString(),
             QStringLiteral("data:image/png;base64,AA"));
    QCOMPARE(root, store.exportApps());

    AppManager reloaded;
    QCOMPARE(appIds(reloaded.getAppsForProfile(P1)), (QStringList{a, b}));
    QCOMPARE(appIds(reloaded.getAppsForProfile(P2)), QStringList{c});
    QCOMPARE(reloaded.getActiveApp(P1), b);
    QCOMPARE(reloaded.getApp(P1, a), store.getApp(P1, a));
}

void TestAppManager::reorder_data()
{
    QTest::addColumn<QList<int>>("order"); // indexes into the stored apps; -1 is an unknown id
    QTest::addColumn<bool>("applied");
    QTest::newRow("permutation") << QList<int>{2, 0, 1} << true;
    QTest::newRow("duplicate id") << QList<int>{0, 0, 1} << false;
    QTest::newRow("unknown id") << QList<int>{0, 1, -1} << false;
    QTest::newRow("missing id") << QList<int>{2, 1} << false;
    QTest::newRow("extra id") << QList<int>{0, 1, 2, -1} << false;
}

void TestAppManager::reorder()
{
    QFETCH(QList<int>, order);
    QFETCH(bool, applied);
    TestKit::TempHome home;
    AppManager store;
    const QStringList ids{store.addApp(P1, "A", "https://a/", "", true),
                          store.addApp(P1, "B", "https://b/", "", true),
                          store.addApp(P1, "C", "https://c/", "", true)};
    QStringList wanted;
    for (int index : order) {
        wanted << (index < 0 ? QStringLiteral("unknown") : ids.at(index));
    }
    const QByteArray before = TestKit::readFile(store.filePath());
    QSignalSpy changed(&store, &AppManager::appsChanged);
    QCOMPARE(store.reorderApps(P1, wanted), applied);
    QCOMPARE(changed.count(), applied ? 1 : 0);
    QCOMPARE(appIds(store.getAppsForProfile(P1)), applied ? wanted : ids);
    if (!applied) {
        QCOMPARE(TestKit::readFile(store.filePath()), before);
    }
}

void TestAppManager::updateDefaultEmailApp_data()
{
    QTest::addColumn<bool>("hasDefault");
    QTest::addColumn<QString>("currentUrl");
    QTest::addColumn<QString>("newProvider");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("expectedCurrentUrl");

    const QString oldUrl = QStringLiteral("https://mail.google.com/");
    const QString newUrl = QStringLiteral("https://outlook.live.com/mail/");
    QTest::newRow("empty current URL follows") << true << ""
                                               << "microsoft" << true << newUrl;
    QTest::newRow("old URL follows") << true << oldUrl << "microsoft" << true << newUrl;
    QTest::newRow("browsed URL stays") << true << "https://mail.google.com/#inbox/x"
                                       << "microsoft" << true << "https://mail.google.com/#inbox/x";
    QTest::newRow("same provider") << true << ""
                                   << "google" << false << "";
    QTest::newRow("no default app") << false << ""
                                    << "microsoft" << false << "";
}

void TestAppManager::updateDefaultEmailApp()
{
    QFETCH(bool, hasDefault);
    QFETCH(QString, currentUrl);
    QFETCH(QString, newProvider);
    QFETCH(bool, changed);
    QFETCH(QString, expectedCurrentUrl);

    TestKit::TempHome home;
    AppManager store;
    store.addApp(P1, "Docs", "https://docs.google.com/", "", false);
    QString mail;
    if (hasDefault) {
        mail = store.addDefaultApp(P1, "Gmail", "https://mail.google.com/", ":/icons/gmail.svg",
                                   "google");
        store.setCurrentUrl(P1, mail, currentUrl);
    }
    const QByteArray before = TestKit::readFile(store.filePath());
    QSignalSpy spy(&store, &AppManager::appsChanged);
    QCOMPARE(store.updateDefaultEmailApp(P1, "Outlook", "https://outlook.live.com/mail/",
                                         ":/icons/outlook.svg", newProvider),
             changed);
    QCOMPARE(spy.count(), changed ? 1 : 0);
    if (!changed) {
        QCOMPARE(TestKit::readFile(store.filePath()), before);
        return;
    }
    const AppInfo app = AppManager().getApp(P1, mail); // as written
    QCOMPARE(app.name, QStringLiteral("Outlook"));
    QCOMPARE(app.url, QStringLiteral("https://outlook.live.com/mail/"));
    QCOMPARE(app.icon, QStringLiteral(":/icons/outlook.svg"));
    QCOMPARE(app.provider, newProvider);
    QCOMPARE(app.currentUrl, expectedCurrentUrl);
    QVERIFY(app.isDefault);
}

void TestAppManager::customFlagFromHostWhenMissing_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QJsonValue>("storedFlag");
    QTest::addColumn<bool>("isCustom");

    const QJsonValue missing = QJsonValue(QJsonValue::Undefined);
    QTest::newRow("catalogue host") << "https://calendar.google.com/" << missing << false;
    QTest::newRow("host case") << "https://Calendar.Google.COM/r" << missing << false;
    QTest::newRow("sign-in page") << "https://mail.google.com/mail/u/0/" << missing << false;
    QTest::newRow("other host") << "https://intranet.example.com/" << missing << true;
    QTest::newRow("look-alike host")
        << "https://calendar.google.com.evil.example/" << missing << true;
    QTest::newRow("no address") << "" << missing << true;
    QTest::newRow("stored false wins")
        << "https://intranet.example.com/" << QJsonValue(false) << false;
    QTest::newRow("stored true wins") << "https://calendar.google.com/" << QJsonValue(true) << true;
}

void TestAppManager::customFlagFromHostWhenMissing()
{
    QFETCH(QString, url);
    QFETCH(QJsonValue, storedFlag);
    QFETCH(bool, isCustom);

    TestKit::TempHome home;
    QJsonObject app{{"id", "lp0ozri8"}, {"name", "App"}, {"url", url}};
    if (!storedFlag.isUndefined()) {
        app.insert("isCustom", storedFlag);
    }
    QVERIFY(TestKit::writeFile(QDir(home.appDataDir()).filePath("apps.json"),
                               QJsonDocument(QJsonObject{{P1, QJsonArray{app}}}).toJson()));
    QCOMPARE(AppManager().getApp(P1, "lp0ozri8").isCustom, isCustom);

    // The same rule for synced apps.
    TestKit::TempHome other;
    AppManager store;
    store.importApps(QJsonObject{{P2, QJsonArray{app}}});
    QCOMPARE(store.getApp(P2, "lp0ozri8").isCustom, isCustom);
}

void TestAppManager::customAppsOnePerAddress()
{
    TestKit::TempHome home;
    AppManager store;
    store.addApp(P1, "Wiki", "https://wiki.example/", "", true);
    store.addApp(P1, "Docs", "https://docs.google.com/", "", false);
    store.addApp(P2, "Wiki again", "https://wiki.example/", "", true);
    store.addApp(P2, "Tracker", "https://tracker.example/", "", true);
    const QList<AppInfo> custom = store.getCustomApps();
    QCOMPARE(custom.size(), 2);
    QCOMPARE(custom.at(0).name, QStringLiteral("Wiki")); // first seen
    QCOMPARE(custom.at(1).name, QStringLiteral("Tracker"));
}

void TestAppManager::importMergesWithoutSignal()
{
    TestKit::TempHome home;
    AppManager store;
    const QString local = store.addApp(P1, "Local", "https://local.example/", "", true);
    QSignalSpy spy(&store, &AppManager::appsChanged);

    const QJsonObject incoming{
        {P1, QJsonArray{QJsonObject{{"id", local}, {"name", "Renamed"}, {"url", "https://l/"}},
                        QJsonObject{{"id", "synced1"}, {"name", "Synced"}},
                        QJsonObject{{"id", "../bad"}, {"name", "Bad"}},
                        QJsonObject{{"name", "No id"}}}},
        {P2, QJsonArray{QJsonObject{{"id", "synced2"}, {"name", "Other"}}}},
        {"_activeApps", QJsonObject{{P1, "synced1"}, {"../x", "synced2"}, {P2, "a/b"}}},
        {"_somethingElse", QJsonArray{1, 2}},
        {"not-a-profile", QJsonArray{QJsonObject{{"id", "z"}, {"name", "Z"}}}},
    };
    store.importApps(incoming);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(appIds(store.getAppsForProfile(P1)), (QStringList{local, "synced1"}));
    QCOMPARE(store.getApp(P1, local).name, QStringLiteral("Renamed"));
    QCOMPARE(appIds(store.getAppsForProfile(P2)), QStringList{"synced2"});
    QCOMPARE(store.getActiveApp(P1), QStringLiteral("synced1"));
    QVERIFY(store.getActiveApp(P2).isEmpty());
    QCOMPARE(store.profileIds(), (QStringList{P1, P2}));
    QCOMPARE(fileObject(store.filePath()), store.exportApps());

    // Export then import into an empty store gives the same store.
    TestKit::TempHome other;
    AppManager copy;
    copy.importApps(store.exportApps());
    QCOMPARE(copy.exportApps(), store.exportApps());
}

void TestAppManager::activeAppAndRemoval()
{
    TestKit::TempHome home;
    AppManager store;
    const QString a = store.addApp(P1, "A", "https://a/", "", true);
    const QString b = store.addApp(P1, "B", "https://b/", "", true);
    QVERIFY(store.setActiveApp(P1, b));
    QVERIFY(store.removeApp(P1, b));
    QVERIFY(store.getActiveApp(P1).isEmpty()); // never points at a removed app
    QVERIFY(store.setActiveApp(P1, a));
    QVERIFY(store.setActiveApp(P1, QString()));
    QVERIFY(AppManager().getActiveApp(P1).isEmpty());
    QVERIFY(store.setActiveApp(P1, a));
    store.removeProfile(P1);
    QVERIFY(store.getAppsForProfile(P1).isEmpty());
    QVERIFY(AppManager().getActiveApp(P1).isEmpty());
}

void TestAppManager::corruptFileIsKeptAside()
{
    TestKit::TempHome home;
    const QString path = QDir(home.appDataDir()).filePath("apps.json");
    const QByteArray garbage("{\"0a1b2c3d4\": [{\"id\": ");
    QVERIFY(TestKit::writeFile(path, garbage));
    AppManager store;
    QVERIFY(store.profileIds().isEmpty());
    store.addApp(P1, "A", "https://a/", "", true);
    const QStringList kept = QDir(home.appDataDir()).entryList({"apps.json.corrupt-*"});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(TestKit::readFile(QDir(home.appDataDir()).filePath(kept.first())), garbage);
    QCOMPARE(AppManager().getAppsForProfile(P1).size(), 1);
}

void TestAppManager::writeFailureIsReported()
{
    TestKit::TempHome home;
    const QString blocker = home.filePath("not-a-folder");
    QVERIFY(TestKit::writeFile(blocker, "x"));
    QList<AppInfo> held;
    {
        AppManager store(blocker + "/apps.json");
        const QString id =
            store.addDefaultApp(P1, "Gmail", "https://mail.google.com/", "", "google");
        QVERIFY(!id.isEmpty() && !store.lastSaveOk());
        QVERIFY(!store.renameApp(P1, id, "Mail"));
        QVERIFY(store.setActiveApp(P1, id)); // held; its write fails later
        QVERIFY(!store.flushPendingWrites() && !store.lastSaveOk());
        QVERIFY(!store.updateDefaultEmailApp(P1, "Outlook", "https://outlook.live.com/", "",
                                             "microsoft"));
        QCOMPARE(store.getApp(P1, id).provider, QStringLiteral("microsoft")); // kept for this run
        store.addApp(P1, "Docs", "https://docs.google.com/", "", false);
        QVERIFY(!store.removeApp(P1, id));
        held = store.getAppsForProfile(P1);
        QVERIFY(QFile::remove(blocker));
    }
    QCOMPARE(AppManager(blocker + "/apps.json").getAppsForProfile(P1), held);
}

void TestAppManager::fileThatCannotBeMovedAsideIsNeverOverwritten()
{
    TestKit::TempHome home;
    // A name so long that no ".corrupt-<time>" copy of it can exist, while a save's temporary
    // name still fits: the unparsable file must stay as it is, through the last write at
    // destruction too.
    const QString path = home.filePath(QString(240, QLatin1Char('a')));
    const QByteArray garbage("{\"0a1b2c3d4\": [{\"id\": ");
    QVERIFY(TestKit::writeFile(path, garbage));
    {
        AppManager store(path);
        QVERIFY(!store.addApp(P1, "A", "https://a/", "", true).isEmpty()); // kept for this run
        QVERIFY(!store.lastSaveOk());
    }
    QCOMPARE(TestKit::readFile(path), garbage);
}

TSV_TEST_GUILESS_MAIN(TestAppManager)
#include "tst_appmanager.moc"
