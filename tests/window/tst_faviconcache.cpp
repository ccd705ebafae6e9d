#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "TestKit.h"
#include "window/FaviconCache.h"

class TestFaviconCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysDropOneTrailingSlash_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::newRow("root") << "https://a.example/"
                              << "https://a.example";
        QTest::newRow("path") << "https://a.example/x/"
                              << "https://a.example/x";
        QTest::newRow("no slash") << "https://a.example/x"
                                  << "https://a.example/x";
        QTest::newRow("spaces") << "  https://a.example/ "
                                << "https://a.example";
    }

    void keysDropOneTrailingSlash()
    {
        QFETCH(QString, url);
        QFETCH(QString, key);
        QCOMPARE(FaviconCache::keyFor(url), key);
    }

    void survivesARestartAsCompactJson()
    {
        TestKit::TempHome home;
        const QString path = home.filePath(QStringLiteral("favicon_cache.json"));
        {
            FaviconCache cache(path);
            cache.insert(QStringLiteral("https://a.example/"),
                         QStringLiteral("data:image/png;base64,AAAA"));
            cache.insert(QString(), QStringLiteral("data:x"));            // no address
            cache.insert(QStringLiteral("https://b.example"), QString()); // no icon
            cache.insert(QStringLiteral("https://c.example"),
                         QString(FaviconCache::MaxFaviconChars + 1, QLatin1Char('x'))); // too big
            QCOMPARE(cache.size(), 1);
        } // the pending write is made on destruction
        const QByteArray bytes = TestKit::readFile(path);
        QVERIFY(!bytes.contains('\n'));
        QCOMPARE(QJsonDocument::fromJson(bytes).object().value("https://a.example").toString(),
                 QStringLiteral("data:image/png;base64,AAAA"));

        FaviconCache again(path);
        QCOMPARE(again.favicon(QStringLiteral("https://a.example")),
                 QStringLiteral("data:image/png;base64,AAAA"));
        QCOMPARE(again.favicon(QStringLiteral("https://a.example/")),
                 QStringLiteral("data:image/png;base64,AAAA"));
        QVERIFY(again.favicon(QStringLiteral("https://b.example")).isEmpty());
    }

    // The file is read on first use: an icon reported before any lookup must join the stored
    // ones, not replace the file with itself.
    void anIconReportedFirstJoinsTheStoredOnes()
    {
        TestKit::TempHome home;
        const QString path = home.filePath(QStringLiteral("favicon_cache.json"));
        const QByteArray stored = "{\"https://a.example\":\"data:a\","
                                  "\"https://b.example\":\"data:a\"}";
        QVERIFY(TestKit::writeFile(path, stored));
        {
            FaviconCache cache(path);
            cache.insert(QStringLiteral("https://c.example"), QStringLiteral("data:c"));
            QVERIFY(cache.flush());
        }
        FaviconCache again(path);
        QCOMPARE(again.size(), 3);
        QCOMPARE(again.favicon(QStringLiteral("https://a.example")), QStringLiteral("data:a"));
        QCOMPARE(again.favicon(QStringLiteral("https://b.example/")), QStringLiteral("data:a"));
        QCOMPARE(again.favicon(QStringLiteral("https://c.example")), QStringLiteral("data:c"));
    }

    void aCorruptFileIsKeptAside()
    {
        TestKit::TempHome home;
        const QString path = home.filePath(QStringLiteral("favicon_cache.json"));
        QVERIFY(TestKit::writeFile(path, "{not json"));
        {
            FaviconCache cache(path);
            QCOMPARE(cache.size(), 0);
            cache.insert(QStringLiteral("https://a.example"), QStringLiteral("data:a"));
            QVERIFY(cache.flush());
        }
        const QStringList kept =
            QDir(home.path()).entryList({QStringLiteral("favicon_cache.json.corrupt-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(TestKit::readFile(home.filePath(kept.first())), QByteArray("{not json"));
    }
};

TSV_TEST_GUILESS_MAIN(TestFaviconCache)
#include "tst_faviconcache.moc"
