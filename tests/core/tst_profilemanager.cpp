#include "core/Ids.h"
#include "core/ProfileManager.h"
#include "TestKit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Records every signal of the store in order, and what the file held when each was emitted.
struct SignalLog
{
    explicit SignalLog(ProfileManager &store)
        : store(store)
        , path(store.filePath())
    {
        auto record = [this](const QString &event) {
            events.append(event);
            fileAtSignal = TestKit::readFile(path);
        };
        QObject::connect(&store, &ProfileManager::profilesChanged,
                         [record] { record(QStringLiteral("profilesChanged")); });
        QObject::connect(&store, &ProfileManager::profileUpdated,
                         [record](const QString &id) { record("profileUpdated:" + id); });
        QObject::connect(&store, &ProfileManager::profileRemoved,
                         [record](const QString &id) { record("profileRemoved:" + id); });
    }
    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        // Every step must also leave the file holding exactly what the store holds.
        if (ProfileManager(path).getProfiles() != store.getProfiles()) {
            taken << QStringLiteral("file differs from the store");
        }
        return taken;
    }
    ProfileManager &store;
    const QString path;
    QStringList events;
    QByteArray fileAtSignal;
};

QJsonArray fileArray(const QString &path)
{
    return QJsonDocument::fromJson(TestKit::readFile(path)).array();
}

} // namespace

class TestProfileManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operationsWriteBeforeTheySignal();
    void fileLayoutAndReload();
    void updateProfileEmailRule();
    void reorder_data();
    void reorder();
    void importMergesById();
    void badFilesAreKeptAside_data();
    void badFilesAreKeptAside();
    void invalidStoredEntriesAreDropped();
    void unreadableFileIsNeverOverwritten();
    void fileThatCannotBeMovedAsideIsNeverOverwritten();
    void writeFailureIsReported();
};

void TestProfileManager::operationsWriteBeforeTheySignal()
{
    TestKit::TempHome home;
    ProfileManager store;
    QCOMPARE(store.filePath(), QDir(home.appDataDir()).filePath("profiles.json"));
    SignalLog log(store);

    const QString id = store.createProfile("Work", QColor("#ff0000"), "a@example.com");
    QVERIFY(Ids::isValidProfileId(id));
    QCOMPARE(log.take(), QStringList{"profilesChanged"});
    const QByteArray afterCreate = TestKit::readFile(store.filePath());
    QCOMPARE(log.fileAtSignal, afterCreate);
    QVERIFY(afterCreate.contains("\"Work\""));

    QVERIFY(store.updateProfile(id, "Job", QColor("#00ff00"), "b@example.com"));
    QCOMPARE(log.take(), (QStringList{"profileUpdated:" + id, "profilesChanged"}));
    QVERIFY(log.fileAtSignal.contains("\"Job\"") && log.fileAtSignal.contains("#00ff00"));

    store.setAvatar(id, "data:image/png;base64,AAAA");
    QCOMPARE(log.take(), QStringList{"profileUpdated:" + id});
    QVERIFY(log.fileAtSignal.contains("data:image/png;base64,AAAA"));

    store.setChromeProfile(id, "Profile 3");
    QCOMPARE(log.take(), QStringList{"profileUpdated:" + id});
    QVERIFY(log.fileAtSignal.contains("Profile 3"));

    store.setEmail(id, "b@example.com"); // unchanged: nothing
    store.setEmailProvider(id, "");      // unchanged: nothing
    QVERIFY(log.take().isEmpty());
    store.setEmail(id, "");
    QCOMPARE(log.take(), QStringList{"profileUpdated:" + id});
    QCOMPARE(store.getProfile(id).email, QString());
    store.setEmailProvider(id, "yahoo");
    QCOMPARE(log.take(), QStringList{"profileUpdated:" + id});
    QCOMPARE(store.getEmailProvider(id), QStringLiteral("yahoo"));
    QVERIFY(log.fileAtSignal.contains("\"yahoo\""));

    // Unknown ids change nothing and say so where there is a result.
    QVERIFY(!store.updateProfile("000000000", "X", QColor(), QString()));
    QVERIFY(!store.deleteProfile("000000000"));
    store.setAvatar("000000000", "x");
    store.setEmail("000000000", "x");
    QVERIFY(log.take().isEmpty());
    QVERIFY(store.getProfile("000000000").isEmpty());
    QVERIFY(!store.getProfile("000000000").color.isValid());

    const QString second = store.createProfile("Home", QColor("#0000ff"));
    log.take();
    QVERIFY(store.deleteProfile(id));
    QCOMPARE(log.take(), (QStringList{"profileRemoved:" + id, "profilesChanged"}));
    QCOMPARE(store.profileIds(), QStringList{second});
    QCOMPARE(fileArray(store.filePath()).size(), 1);

    store.clear();
    QCOMPARE(log.take(), QStringList{"profilesChanged"});
    QCOMPARE(TestKit::readFile(store.filePath()).trimmed(), QByteArray("[\n]"));
}

void TestProfileManager::fileLayoutAndReload()
{
    TestKit::TempHome home;
    QStringList ids;
    {
        ProfileManager store;
        ids << store.createProfile("One", QColor("#112233"), "one@example.com");
        ids << store.createProfile("Two", QColor("#445566"));
        store.setEmailProvider(ids[0], "google");
    }
    const QByteArray bytes = TestKit::readFile(QDir(home.appDataDir()).filePath("profiles.json"));
    QVERIFY(bytes.contains("\n    {\n        \"")); // indented, one object per profile
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    QCOMPARE(array.size(), 2);
    QStringList keys = array.at(0).toObject().keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"avatar", "chromeProfile", "color", "email", "emailProvider", "id",
                                "name"}));
    QCOMPARE(array.at(0).toObject().value("color").toString(), QStringLiteral("#112233"));

    ProfileManager reloaded;
    QCOMPARE(reloaded.profileIds(), ids);
    QCOMPARE(reloaded.getProfile(ids[0]).email, QStringLiteral("one@example.com"));
    QCOMPARE(reloaded.getProfile(ids[0]).emailProvider, QStringLiteral("google"));
    QCOMPARE(reloaded.getProfile(ids[1]).color, QColor("#445566"));
    QCOMPARE(reloaded.exportProfiles(), array);
}

void TestProfileManager::updateProfileEmailRule()
{
    TestKit::TempHome home;
    ProfileManager store;
    const QString id = store.createProfile("P", QColor("#010203"), "kept@example.com");
    QVERIFY(store.updateProfile(id, "Q", QColor("#040506"), QString()));
    QCOMPARE(store.getProfile(id).email, QStringLiteral("kept@example.com"));
    QVERIFY(store.updateProfile(id, "Q", QColor("#040506"), QStringLiteral("")));
    QCOMPARE(store.getProfile(id).email, QString());
}

void TestProfileManager::reorder_data()
{
    QTest::addColumn<QStringList>("order"); // indexes into the three stored ids, or names
    QTest::addColumn<bool>("applied");

    QTest::newRow("permutation") << QStringList{"2", "0", "1"} << true;
    QTest::newRow("same order") << QStringList{"0", "1", "2"} << true;
    QTest::newRow("duplicate id") << QStringList{"0", "0", "1"} << false;
    QTest::newRow("unknown id") << QStringList{"0", "1", "unknown"} << false;
    QTest::newRow("missing id") << QStringList{"0", "1"} << false;
    QTest::newRow("extra id") << QStringList{"0", "1", "2", "unknown"} << false;
    QTest::newRow("empty") << QStringList{} << false;
}

void TestProfileManager::reorder()
{
    QFETCH(QStringList, order);
    QFETCH(bool, applied);

    TestKit::TempHome home;
    ProfileManager store;
    const QStringList ids{store.createProfile("A", QColor("#000001")),
                          store.createProfile("B", QColor("#000002")),
                          store.createProfile("C", QColor("#000003"))};
    const QByteArray before = TestKit::readFile(store.filePath());
    QStringList wanted;
    for (const QString &entry : order) {
        bool isIndex = false;
        const int index = entry.toInt(&isIndex);
        wanted << (isIndex ? ids.at(index) : entry);
    }
    SignalLog log(store);

    QCOMPARE(store.reorderProfiles(wanted), applied);
    if (applied) {
        QCOMPARE(store.profileIds(), wanted);
        QCOMPARE(log.take(), QStringList{"profilesChanged"});
        QCOMPARE(ProfileManager().profileIds(), wanted);
    } else {
        QCOMPARE(store.profileIds(), ids);
        QVERIFY(log.take().isEmpty());
        QCOMPARE(TestKit::readFile(store.filePath()), before);
    }
}

void TestProfileManager::importMergesById()
{
    TestKit::TempHome home;
    ProfileManager store;
    const QString known = store.createProfile("Local", QColor("#111111"), "local@example.com");
    store.setChromeProfile(known, "Profile 1");
    SignalLog log(store);

    const QJsonArray incoming{
        QJsonObject{{"id", known}, {"name", "Synced"}, {"color", "#222222"}}, // older client
        QJsonObject{{"id", "abcdef012"}, {"name", "New"}, {"email", "new@example.com"}},
        QJsonObject{{"id", ""}, {"name", "Fresh"}},
        QJsonObject{{"name", "No id"}},
        QJsonObject{{"id", "bcdef0123"}, {"color", "#333333"}}, // no name: skipped
        QJsonObject{{"id", "../../etc"}, {"name", "Escape"}},
        QJsonObject{{"id", "ABCDEF012"}, {"name", "Upper"}},
        QJsonObject{{"id", "abc:def01"}, {"name", "Colon"}},
        QJsonValue("not an object"),
    };
    store.importProfiles(incoming);
    QCOMPARE(log.take(), QStringList{"profilesChanged"});
    QCOMPARE(log.fileAtSignal, TestKit::readFile(store.filePath()));

    const QList<Profile> profiles = store.getProfiles();
    QCOMPARE(profiles.size(), 4);
    QCOMPARE(profiles[0].id, known);
    QCOMPARE(profiles[0].name, QStringLiteral("Synced"));
    QCOMPARE(profiles[0].color, QColor("#222222"));
    QCOMPARE(profiles[0].email, QStringLiteral("local@example.com")); // not in the reply: kept
    QCOMPARE(profiles[0].chromeProfile, QStringLiteral("Profile 1"));
    QCOMPARE(profiles[1].id, QStringLiteral("abcdef012"));
    QCOMPARE(profiles[1].email, QStringLiteral("new@example.com"));
    QCOMPARE(profiles[2].name, QStringLiteral("Fresh"));
    QCOMPARE(profiles[3].name, QStringLiteral("No id"));
    QVERIFY(Ids::isValidProfileId(profiles[2].id));
    QVERIFY(Ids::isValidProfileId(profiles[3].id));
    QVERIFY(profiles[2].id != profiles[3].id);

    // Export and import are each other's inverse.
    TestKit::TempHome other;
    ProfileManager copy;
    copy.importProfiles(store.exportProfiles());
    QCOMPARE(copy.getProfiles(), store.getProfiles());
}

void TestProfileManager::badFilesAreKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sparseSize"); // > 0: a file of that size, grown without data

    QTest::newRow("truncated") << QByteArray("[{\"id\": \"0a1b2c3d4\", \"na") << qint64(0);
    QTest::newRow("object, not array") << QByteArray("{\"id\": \"0a1b2c3d4\"}") << qint64(0);
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3) << qint64(0);
    QTest::newRow("oversized") << QByteArray("[") << qint64(64 * 1024 * 1024 + 1);
}

void TestProfileManager::badFilesAreKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, sparseSize);

    TestKit::TempHome home;
    const QString path = QDir(home.appDataDir()).filePath("profiles.json");
    QVERIFY(TestKit::writeFile(path, content));
    if (sparseSize > 0) {
        QFile file(path);
        QVERIFY(file.resize(sparseSize));
    }

    ProfileManager store;
    QVERIFY(store.getProfiles().isEmpty());
    const QStringList kept = QDir(home.appDataDir()).entryList({"profiles.json.corrupt-*"});
    QCOMPARE(kept.size(), 1);
    const QString keptPath = QDir(home.appDataDir()).filePath(kept.first());

    store.createProfile("After", QColor("#abcdef"));
    QCOMPARE(fileArray(path).size(), 1);
    QCOMPARE(QFileInfo(keptPath).size(), sparseSize > 0 ? sparseSize : content.size());
    if (sparseSize == 0) {
        QCOMPARE(TestKit::readFile(keptPath), content);
    }
    ProfileManager again;
    QCOMPARE(again.getProfiles().size(), 1);
    QCOMPARE(QDir(home.appDataDir()).entryList({"profiles.json.corrupt-*"}).size(), 1);
}

void TestProfileManager::invalidStoredEntriesAreDropped()
{
    TestKit::TempHome home;
    const QString path = QDir(home.appDataDir()).filePath("profiles.json");
    const QJsonArray stored{
        QJsonObject{{"id", "0a1b2c3d4"}, {"name", "Good"}},
        QJsonObject{{"id", "../x"}, {"name", "Path"}},
        QJsonObject{{"id", ""}, {"name", "Empty"}},
        QJsonObject{{"id", "0a1b2c3d4"}, {"name", "Twice"}},
        QJsonObject{{"id", "1a1b2c3d4"}, {"name", "Also good"}},
        QJsonValue(42),
    };
    QVERIFY(TestKit::writeFile(path, QJsonDocument(stored).toJson()));
    ProfileManager store;
    QCOMPARE(store.profileIds(), (QStringList{"0a1b2c3d4", "1a1b2c3d4"}));
    QCOMPARE(store.getProfile("0a1b2c3d4").name, QStringLiteral("Good"));
}

void TestProfileManager::unreadableFileIsNeverOverwritten()
{
    // A folder in place of the file exists but cannot be read, even as root. The store must run
    // from memory and leave it alone rather than replace it with its own empty list.
    TestKit::TempHome home;
    const QString path = QDir(home.appDataDir()).filePath("profiles.json");
    QVERIFY(QDir().mkpath(path + "/inside"));
    ProfileManager store;
    const QString id = store.createProfile("P", QColor("#000000"));
    QVERIFY(!id.isEmpty()); // kept in memory for this run
    QVERIFY(!store.lastSaveOk());
    QVERIFY(!store.updateProfile(id, "Q", QColor("#000000")));
    QVERIFY(QFileInfo(path + "/inside").isDir());
}

void TestProfileManager::writeFailureIsReported()
{
    TestKit::TempHome home;
    const QString blocker = home.filePath("not-a-folder");
    QVERIFY(TestKit::writeFile(blocker, "x"));
    QList<Profile> held;
    {
        ProfileManager store(blocker + "/profiles.json");
        const QString id = store.createProfile("P", QColor("#000000"));
        QVERIFY(!store.lastSaveOk());
        QCOMPARE(store.getProfile(id).name, QStringLiteral("P"));
        QVERIFY(!store.updateProfile(id, "Q", QColor("#000000")));
        QVERIFY(!store.reorderProfiles({id}));
        store.createProfile("R", QColor("#000000"));
        QVERIFY(!store.deleteProfile(id));
        held = store.getProfiles();
        QVERIFY(QFile::remove(blocker)); // the disk recovers before quit
    }
    QCOMPARE(ProfileManager(blocker + "/profiles.json").getProfiles(), held);
}

void TestProfileManager::fileThatCannotBeMovedAsideIsNeverOverwritten()
{
    TestKit::TempHome home;
    // A name so long that no ".corrupt-<time>" copy of it can exist, while a save's temporary
    // name still fits: the unparsable file must stay as it is, through the last write at
    // destruction too.
    const QString path = home.filePath(QString(240, QLatin1Char('p')));
    const QByteArray garbage("[{\"id\": \"0a1b2c3d4\", \"name\": ");
    QVERIFY(TestKit::writeFile(path, garbage));
    {
        ProfileManager store(path);
        QVERIFY(!store.createProfile("P", QColor("#000000")).isEmpty()); // kept for this run
        QVERIFY(!store.lastSaveOk());
    }
    QCOMPARE(TestKit::readFile(path), garbage);
}

TSV_TEST_GUILESS_MAIN(TestProfileManager)
#include "tst_profilemanager.moc"
