#include "assistant/AssistantManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "TestKit.h"

// The assistant's stored state: the three files as they load and as each local operation
// rewrites them, and the small rules the producers share.
class TestAssistantStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartCreatesNothing();
    void load_data();
    void load();
    void badDigestsFileIsKeptAside();
    void dismissRemovesFirstMatchOnly();
    void dismissUnknownIdTouchesNothing();
    void setUserBucket_data();
    void setUserBucket();
    void markReadAndFind();
    void setDigestErrorAppendsOrKeeps();
    void extractEmail_data();
    void extractEmail();
    void setLoadingEmitsOnChange();

private:
    QString file(const QString &name) const { return m_dir + QLatin1Char('/') + name; }
    void write(const QString &name, const QByteArray &bytes) const;
    QJsonDocument read(const QString &name) const;
    static QByteArray twoDigests();

    std::unique_ptr<TestKit::TempHome> m_home;
    QString m_dir;
};

void TestAssistantStore::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    QVERIFY(m_home->isValid());
    m_dir = m_home->appDataDir() + QStringLiteral("/assistant");
}

void TestAssistantStore::cleanup()
{
    m_home.reset();
}

void TestAssistantStore::write(const QString &name, const QByteArray &bytes) const
{
    QVERIFY(QDir().mkpath(m_dir));
    QFile out(file(name));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

QJsonDocument TestAssistantStore::read(const QString &name) const
{
    QFile in(file(name));
    if (!in.open(QIODevice::ReadOnly))
        return QJsonDocument();
    return QJsonDocument::fromJson(in.readAll());
}

QByteArray TestAssistantStore::twoDigests()
{
    return R"([{"providerEmail":"a@x.com","urgentCount":2,"needsReplyCount":1,"items":[)"
           R"({"messageId":"m1","threadId":"t1","priority":"high","userBucket":"low"},)"
           R"({"messageId":"m2","threadId":"t2","priority":"low","isUnread":true},)"
           R"({"messageId":"m1","threadId":"t1"}]},)"
           R"({"providerEmail":"b@x.com","items":[{"messageId":"m1","isUnread":true}]}])";
}

void TestAssistantStore::firstStartCreatesNothing()
{
    AssistantManager manager(nullptr);
    QVERIFY(manager.digests().isEmpty());
    QVERIFY(manager.starredMessages().isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir));
}

void TestAssistantStore::load_data()
{
    QTest::addColumn<QByteArray>("digests");
    QTest::addColumn<QByteArray>("buckets");
    QTest::addColumn<QByteArray>("starred");
    QTest::addColumn<QString>("firstBucket"); // userBucket of the first item, "-" for no item
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<QStringList>("stars");

    QTest::newRow("buckets.json wins over the stored bucket")
        << QByteArray(R"([{"items":[{"messageId":"m1","userBucket":"low"}]}])")
        << QByteArray(R"({"m1":"high"})") << QByteArray(R"(["s1"])") << "high" << 0
        << QStringList{"s1"};
    QTest::newRow("stored bucket without an override stays")
        << QByteArray(R"([{"items":[{"messageId":"m1","userBucket":"low"}]}])")
        << QByteArray(R"({"m2":"high"})") << QByteArray() << "low" << 0 << QStringList();
    QTest::newRow("mistyped members read as defaults")
        << QByteArray(R"([{"items":[{"messageId":"m1","userBucket":7,"index":"3"}]}])")
        << QByteArray() << QByteArray(R"([1,"s2"])") << "" << 0 << QStringList{"", "s2"};
    QTest::newRow("fractional index reads as 0")
        << QByteArray(R"([{"items":[{"messageId":"m1","index":2.5}]}])") << QByteArray()
        << QByteArray() << "" << 0 << QStringList();
    QTest::newRow("whole index kept") << QByteArray(R"([{"items":[{"messageId":"m1","index":4}]}])")
                                      << QByteArray() << QByteArray() << "" << 4 << QStringList();
    QTest::newRow("element that is no object") << QByteArray(R"([{"items":[5]}])") << QByteArray()
                                               << QByteArray() << "" << 0 << QStringList();
}

void TestAssistantStore::load()
{
    QFETCH(QByteArray, digests);
    QFETCH(QByteArray, buckets);
    QFETCH(QByteArray, starred);
    QFETCH(QString, firstBucket);
    QFETCH(int, firstIndex);
    QFETCH(QStringList, stars);

    write(QStringLiteral("digests.json"), digests);
    if (!buckets.isEmpty())
        write(QStringLiteral("buckets.json"), buckets);
    if (!starred.isEmpty())
        write(QStringLiteral("starred.json"), starred);

    AssistantManager manager(nullptr);
    QCOMPARE(manager.digests().size(), 1);
    QCOMPARE(manager.digests().first().items.size(), 1);
    QCOMPARE(manager.digests().first().items.first().userBucket, firstBucket);
    QCOMPARE(manager.digests().first().items.first().index, firstIndex);
    QStringList loaded = manager.starredMessages().values();
    loaded.sort();
    stars.sort();
    QCOMPARE(loaded, stars);
}

void TestAssistantStore::badDigestsFileIsKeptAside()
{
    write(QStringLiteral("digests.json"), R"({"not":"an array"})");
    {
        AssistantManager manager(nullptr);
        QVERIFY(manager.digests().isEmpty());
        manager.setUserBucket(QStringLiteral("m1"), QStringLiteral("high"));
    }
    // The next save made a fresh file; the unreadable one is still there, beside it.
    QVERIFY(read(QStringLiteral("digests.json")).isArray());
    const QStringList aside = QDir(m_dir).entryList({QStringLiteral("digests.json.corrupt-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(file(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray(R"({"not":"an array"})"));
}

void TestAssistantStore::dismissRemovesFirstMatchOnly()
{
    write(QStringLiteral("digests.json"), twoDigests());
    write(QStringLiteral("buckets.json"), R"({"m1":"high","m2":"low"})");
    write(QStringLiteral("starred.json"), R"(["m1","m2"])");
    AssistantManager manager(nullptr);
    QSignalSpy dismissed(&manager, &AssistantManager::itemDismissed);

    manager.dismissItem(QStringLiteral("m1"));

    QCOMPARE(dismissed.count(), 1);
    QCOMPARE(dismissed.first().first().toString(), QStringLiteral("m1"));
    const AccountDigest &first = manager.digests().at(0);
    QCOMPARE(first.items.size(), 2);
    QCOMPARE(first.items.at(0).messageId, QStringLiteral("m2"));
    QCOMPARE(first.items.at(1).messageId, QStringLiteral("m1"));
    QCOMPARE(manager.digests().at(1).items.size(), 1);
    QCOMPARE(first.urgentCount, 2);
    QCOMPARE(first.needsReplyCount, 1);

    // All three files now say the same.
    const QJsonArray stored = read(QStringLiteral("digests.json")).array();
    QCOMPARE(stored.at(0).toObject().value("items").toArray().size(), 2);
    QCOMPARE(read(QStringLiteral("buckets.json")).object(), QJsonObject({{"m2", "low"}}));
    QCOMPARE(read(QStringLiteral("starred.json")).array(), QJsonArray({"m2"}));
    // Compact, as written by the store.
    QFile raw(file(QStringLiteral("digests.json")));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains('\n'));
}

void TestAssistantStore::dismissUnknownIdTouchesNothing()
{
    write(QStringLiteral("digests.json"), twoDigests());
    write(QStringLiteral("buckets.json"), R"({"gone":"high"})");
    write(QStringLiteral("starred.json"), R"(["gone"])");
    AssistantManager manager(nullptr);
    QSignalSpy dismissed(&manager, &AssistantManager::itemDismissed);
    manager.dismissItem(QStringLiteral("gone"));
    QCOMPARE(dismissed.count(), 0);
    QCOMPARE(read(QStringLiteral("buckets.json")).object(), QJsonObject({{"gone", "high"}}));
    QCOMPARE(read(QStringLiteral("starred.json")).array(), QJsonArray({"gone"}));
    QVERIFY(manager.isStarred(QStringLiteral("gone")));
}

void TestAssistantStore::setUserBucket_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("bucket");
    QTest::addColumn<QString>("itemBucket");    // of every item with the id
    QTest::addColumn<QJsonObject>("overrides"); // buckets.json afterwards

    QTest::newRow("set") << "m1"
                         << "needs_reply"
                         << "needs_reply" << QJsonObject{{"m1", "needs_reply"}, {"m2", "low"}};
    QTest::newRow("auto clears") << "m2"
                                 << "auto"
                                 << "" << QJsonObject();
    QTest::newRow("empty clears") << "m2"
                                  << ""
                                  << "" << QJsonObject();
    QTest::newRow("Auto is a bucket") << "m2"
                                      << "Auto"
                                      << "Auto" << QJsonObject{{"m2", "Auto"}};
    QTest::newRow("id in no digest is kept for later")
        << "later"
        << "high"
        << "-" << QJsonObject{{"later", "high"}, {"m2", "low"}};
}

void TestAssistantStore::setUserBucket()
{
    QFETCH(QString, id);
    QFETCH(QString, bucket);
    QFETCH(QString, itemBucket);
    QFETCH(QJsonObject, overrides);

    write(QStringLiteral("digests.json"), twoDigests());
    write(QStringLiteral("buckets.json"), R"({"m2":"low"})");
    AssistantManager manager(nullptr);
    QSignalSpy changed(&manager, &AssistantManager::bucketChanged);

    manager.setUserBucket(id, bucket);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(1).toString(), bucket);
    QCOMPARE(read(QStringLiteral("buckets.json")).object(), overrides);
    int matched = 0;
    for (const AccountDigest &digest : manager.digests())
        for (const DigestItem &item : digest.items)
            if (item.messageId == id) {
                ++matched;
                QCOMPARE(item.userBucket, itemBucket);
            }
    QCOMPARE(matched > 0, itemBucket != QLatin1String("-"));
    // digests.json carries the same buckets.
    const QJsonArray stored = read(QStringLiteral("digests.json")).array();
    for (const QJsonValue &digest : stored)
        for (const QJsonValue &item : digest.toObject().value("items").toArray())
            if (item.toObject().value("messageId").toString() == id)
                QCOMPARE(item.toObject().value("userBucket").toString(), itemBucket);
}

void TestAssistantStore::markReadAndFind()
{
    write(QStringLiteral("digests.json"), twoDigests());
    AssistantManager manager(nullptr);
    const DigestItem *found = manager.findDigestItem(QStringLiteral("m1"));
    QVERIFY(found);
    QCOMPARE(found->priority, QStringLiteral("high"));
    QVERIFY(!manager.findDigestItem(QStringLiteral("none")));

    manager.markItemReadLocally(QStringLiteral("m1"));
    QVERIFY(!manager.digests().at(1).items.first().isUnread);
    QVERIFY(manager.digests().at(0).items.at(1).isUnread); // m2 untouched

    // An id no item carries still rewrites the file.
    QFile::remove(file(QStringLiteral("digests.json")));
    manager.markItemReadLocally(QStringLiteral("none"));
    QCOMPARE(read(QStringLiteral("digests.json")).array().size(), 2);
}

void TestAssistantStore::setDigestErrorAppendsOrKeeps()
{
    write(QStringLiteral("digests.json"), twoDigests());
    AssistantManager manager(nullptr);
    manager.setDigestError(QStringLiteral("a@x.com"), QStringLiteral("broken"));
    manager.setDigestError(QStringLiteral("c@x.com"), QStringLiteral("new"));
    QCOMPARE(manager.digests().size(), 3);
    QCOMPARE(manager.digests().at(0).error, QStringLiteral("broken"));
    QCOMPARE(manager.digests().at(0).items.size(), 3);
    QCOMPARE(manager.digests().at(2).providerEmail, QStringLiteral("c@x.com"));
    QCOMPARE(manager.digests().at(2).error, QStringLiteral("new"));
    QVERIFY(manager.digests().at(2).items.isEmpty());
    // Nothing written: the file still holds two digests.
    QCOMPARE(read(QStringLiteral("digests.json")).array().size(), 2);
}

void TestAssistantStore::extractEmail_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("email");
    QTest::newRow("name and address") << "Ann Lee <Ann.Lee@X.com>"
                                      << "ann.lee@x.com";
    QTest::newRow("bare address trimmed") << "  Bob@X.com \t"
                                          << "bob@x.com";
    QTest::newRow("spaces inside brackets stay") << "A < a@x.com >"
                                                 << " a@x.com ";
    QTest::newRow("first bracketed part wins") << "<one@x.com> <two@x.com>"
                                               << "one@x.com";
    QTest::newRow("empty brackets are no brackets") << " Odd <> "
                                                    << "odd <>";
    QTest::newRow("empty brackets before a real pair") << "<> <c@x.com>"
                                                       << "c@x.com";
    QTest::newRow("unclosed bracket") << "Ann <ann@x.com"
                                      << "ann <ann@x.com";
}

void TestAssistantStore::extractEmail()
{
    QFETCH(QString, from);
    QFETCH(QString, email);
    QCOMPARE(AssistantManager::extractEmail(from), email);
}

void TestAssistantStore::setLoadingEmitsOnChange()
{
    AssistantManager manager(nullptr);
    QSignalSpy loading(&manager, &AssistantManager::loadingChanged);
    manager.setLoading(false);
    QCOMPARE(loading.count(), 0);
    QVERIFY(!manager.lastFetchTime().isValid());
    manager.setLoading(true);
    manager.setLoading(true);
    QCOMPARE(loading.count(), 1);
    manager.setLoading(false);
    QCOMPARE(loading.count(), 2);
    QVERIFY(manager.lastFetchTime().isValid());
    QCOMPARE(manager.lastFetchTime().timeSpec(), Qt::UTC);
}

QTEST_GUILESS_MAIN(TestAssistantStore)
#include "tst_assistantstore.moc"
