#include "core/SettingsStorage.h"
#include "TestKit.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

class TestSettingsStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesSurviveARestart_data();
    void valuesSurviveARestart();
    void absentKeyGivesTheDefault();
    void everySetRewritesTheWholeFile();
    void unparsableFileIsKeptAside();
    void failedWriteIsReported();
    void fileThatCannotBeMovedAsideIsNeverOverwritten();
};

void TestSettingsStorage::valuesSurviveARestart_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("someone@example.test"));
    QTest::newRow("empty text") << QVariant(QString());
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("int") << QVariant(42);
    QTest::newRow("64-bit") << QVariant(qint64(1766850000123));
    QTest::newRow("list") << QVariant(QVariantList{1, QStringLiteral("two")});
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("a"), 1}});
}

void TestSettingsStorage::valuesSurviveARestart()
{
    QFETCH(QVariant, value);
    TestKit::TempHome home;
    {
        SettingsStorage settings;
        QVERIFY(settings.set(QStringLiteral("key"), value));
        QCOMPARE(settings.get(QStringLiteral("key")), value);
    }
    SettingsStorage again;
    QCOMPARE(QFileInfo(again.filePath()).fileName(), QStringLiteral("settings.json"));
    QCOMPARE(QFileInfo(again.filePath()).absolutePath(), home.appDataDir());
    const QVariant read = again.get(QStringLiteral("key"));
    // Numbers come back as JSON numbers; compare by value, not by variant type.
    QCOMPARE(QJsonValue::fromVariant(read), QJsonValue::fromVariant(value));
}

void TestSettingsStorage::absentKeyGivesTheDefault()
{
    TestKit::TempHome home;
    SettingsStorage settings;
    QCOMPARE(settings.get(QStringLiteral("syncHash"), QStringLiteral("none")),
             QVariant(QStringLiteral("none")));
    QVERIFY(!settings.get(QStringLiteral("syncHash")).isValid());
    // Reading writes nothing.
    QVERIFY(!QFileInfo::exists(settings.filePath()));
}

void TestSettingsStorage::everySetRewritesTheWholeFile()
{
    TestKit::TempHome home;
    SettingsStorage settings;
    QVERIFY(settings.set(QStringLiteral("account_email"), QStringLiteral("a@example.test")));
    QVERIFY(settings.set(QStringLiteral("syncHash"), QStringLiteral("abc")));

    // Even an unchanged value rewrites the file: a file removed behind the store's back returns
    // whole, with every key.
    QVERIFY(QFile::remove(settings.filePath()));
    QVERIFY(settings.set(QStringLiteral("syncHash"), QStringLiteral("abc")));
    const QByteArray bytes = TestKit::readFile(settings.filePath());
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(object,
             (QJsonObject{{QStringLiteral("account_email"), QStringLiteral("a@example.test")},
                          {QStringLiteral("syncHash"), QStringLiteral("abc")}}));
    QVERIFY2(bytes.contains("\n    \""), "written indented");
}

void TestSettingsStorage::unparsableFileIsKeptAside()
{
    TestKit::TempHome home;
    const QString dataPath = QDir(home.appDataDir()).filePath(QStringLiteral("settings.json"));
    const QByteArray broken("{\"account_email\": \"a@exa");
    QVERIFY(TestKit::writeFile(dataPath, broken));

    SettingsStorage settings;
    QCOMPARE(settings.get(QStringLiteral("account_email"), QStringLiteral("-")),
             QVariant(QStringLiteral("-")));
    QVERIFY(settings.set(QStringLiteral("syncHash"), QStringLiteral("x")));

    const QStringList aside =
        QDir(home.appDataDir()).entryList({QStringLiteral("settings.json.corrupt-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestKit::readFile(QDir(home.appDataDir()).filePath(aside.first())), broken);
}

void TestSettingsStorage::failedWriteIsReported()
{
    TestKit::TempHome home;
    // The parent "folder" is a file: nothing can be written below it.
    const QString blocker = home.filePath(QStringLiteral("blocker"));
    QVERIFY(TestKit::writeFile(blocker, "x"));
    SettingsStorage settings(blocker + QStringLiteral("/settings.json"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Settings\\]")));
    QVERIFY(!settings.set(QStringLiteral("k"), 1));
    // The value is still served for the rest of the run.
    QCOMPARE(settings.get(QStringLiteral("k")).toInt(), 1);
}

void TestSettingsStorage::fileThatCannotBeMovedAsideIsNeverOverwritten()
{
    TestKit::TempHome home;
    // A name so long that no ".corrupt-<time>" copy of it can exist, while a save's temporary
    // name still fits: the unparsable file must stay exactly as it is.
    const QString dataPath = home.filePath(QString(240, QLatin1Char('s')));
    const QByteArray broken("{\"account_email\": \"a@exa");
    QVERIFY(TestKit::writeFile(dataPath, broken));

    SettingsStorage settings(dataPath);
    QVERIFY(!settings.set(QStringLiteral("syncHash"), QStringLiteral("x")));
    QCOMPARE(settings.get(QStringLiteral("syncHash")), QVariant(QStringLiteral("x")));
    QCOMPARE(TestKit::readFile(dataPath), broken);
}

TSV_TEST_GUILESS_MAIN(TestSettingsStorage)
#include "tst_settingsstorage.moc"
