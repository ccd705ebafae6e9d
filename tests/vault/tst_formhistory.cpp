#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "TestKit.h"
#include "core/AppPaths.h"
#include "vault/FormHistoryService.h"
#include "vault/FormHistoryStore.h"

namespace {

const QString Profile = QStringLiteral("0a1b2c3d4");

struct Row
{
    QString name;
    QString value;
    int count;
    qint64 lastUsed;
};

// A database with the layout the reader relies on, written outside the program.
void writeFixture(const QString &path, const QList<Row> &rows)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(
            query.exec("CREATE TABLE autofill (name VARCHAR, value VARCHAR, value_lower "
                       "VARCHAR, date_created INTEGER, date_last_used INTEGER, count INTEGER)"));
        QVERIFY(query.prepare("INSERT INTO autofill VALUES (?, ?, ?, 0, ?, ?)"));
        for (const Row &row : rows) {
            query.addBindValue(row.name);
            query.addBindValue(row.value);
            query.addBindValue(row.value.toLower());
            query.addBindValue(row.lastUsed);
            query.addBindValue(row.count);
            QVERIFY(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");
}

QList<QStringList> readRows(const QString &path)
{
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reader");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec("SELECT name, value, count, date_created, date_last_used FROM autofill "
                       "ORDER BY name, value");
            while (query.next())
                rows << QStringList{query.value(0).toString(), query.value(1).toString(),
                                    query.value(2).toString(), query.value(3).toString(),
                                    query.value(4).toString()};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("reader");
    return rows;
}

FormHistoryField field(const QString &name, const QString &value, const QString &type = "text",
                       const QString &autocomplete = QString())
{
    return FormHistoryField{name, type, autocomplete, value};
}

} // namespace

class TestFormHistory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    QString path() const { return FormHistoryStore::webDataPath(Profile); }

private Q_SLOTS:
    void init() { m_home = std::make_unique<TestKit::TempHome>(); }
    void cleanup() { m_home.reset(); }

    void suggestionsFollowCountThenRecency()
    {
        writeFixture(path(), {{"email", "rare@x.org", 1, 500},
                              {"email", "old@x.org", 5, 100},
                              {"email", "new@x.org", 5, 200},
                              {"Email", "other-case@x.org", 9, 900},
                              {"q", "not this field", 9, 900},
                              {"email", "  padded@x.org \t", 2, 50}});
        FormHistoryService service;
        QCOMPARE(service.webDataPathForProfile(Profile),
                 AppPaths::dataDir() + "/cef_cache/Profile_" + Profile + "/Web Data");
        QCOMPARE(service.suggestionsFor(Profile, "email"),
                 QStringList({"new@x.org", "old@x.org", "padded@x.org", "rare@x.org"}));
        QCOMPARE(service.suggestionsFor(Profile, "Email"), QStringList{"other-case@x.org"});
        QVERIFY(service.suggestionsFor(Profile, "EMAIL").isEmpty());
        QVERIFY(service.suggestionsFor(Profile, QString()).isEmpty());
        QVERIFY(service.suggestionsFor(QString(), "email").isEmpty());
        QVERIFY(service.suggestionsFor("../x", "email").isEmpty());
    }

    // The limit applies before blanks are dropped: eight rows, two blank, give six, although
    // more values wait further down.
    void blanksAreDroppedAfterTheLimit()
    {
        QList<Row> rows;
        for (int i = 0; i < 10; ++i)
            rows << Row{"city",
                        i == 2   ? "   "
                        : i == 5 ? ""
                                 : QString("city %1").arg(i),
                        100 - i, 0};
        writeFixture(path(), rows);
        const QStringList got = FormHistoryService().suggestionsFor(Profile, "city");
        QCOMPARE(got, QStringList({"city 0", "city 1", "city 3", "city 4", "city 6", "city 7"}));
    }

    void missingOrDamagedFilesGiveNothingAndStayAsTheyAre()
    {
        FormHistoryService service;
        QVERIFY(service.suggestionsFor(Profile, "email").isEmpty());
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY(!QFileInfo::exists(path()));

        QDir().mkpath(QFileInfo(path()).absolutePath());
        const QByteArray junk = "SQLite format 3\0garbage that is no database at all";
        QVERIFY(TestKit::writeFile(path(), junk));
        QVERIFY(service.suggestionsFor(Profile, "email").isEmpty());
        QCOMPARE(TestKit::readFile(path()), junk);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());

        // A table of another layout.
        QFile::remove(path());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(path());
            QVERIFY(db.open());
            QSqlQuery(db).exec("CREATE TABLE autofill (key TEXT)");
            db.close();
        }
        QSqlDatabase::removeDatabase("other");
        QVERIFY(service.suggestionsFor(Profile, "email").isEmpty());
    }

    void readingChangesNeitherBytesNorTime()
    {
        writeFixture(path(), {{"email", "a@x.org", 1, 1}});
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        const QByteArray before = TestKit::readFile(path());
        QCOMPARE(FormHistoryService().suggestionsFor(Profile, "email"), QStringList{"a@x.org"});
        QCOMPARE(TestKit::readFile(path()), before);
        QCOMPARE(QFileInfo(path()).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
        QVERIFY(!QFileInfo::exists(path() + "-journal"));
    }

    void whatIsKept_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("autocomplete");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("kept");
        QTest::newRow("text") << "text"
                              << "city"
                              << ""
                              << "Lyon" << true;
        QTest::newRow("no type") << ""
                                 << "city"
                                 << ""
                                 << "Lyon" << true;
        QTest::newRow("email") << "email"
                               << "email"
                               << "email"
                               << "a@x.org" << true;
        QTest::newRow("search") << "search"
                                << "q"
                                << ""
                                << "cheese" << true;
        QTest::newRow("password") << "password"
                                  << "pw"
                                  << ""
                                  << "hunter2" << false;
        QTest::newRow("textarea") << "textarea"
                                  << "note"
                                  << ""
                                  << "long" << false;
        QTest::newRow("hidden") << "hidden"
                                << "csrf"
                                << ""
                                << "token" << false;
        QTest::newRow("autocomplete off") << "text"
                                          << "city"
                                          << "off"
                                          << "Lyon" << false;
        QTest::newRow("OFF") << "text"
                             << "city"
                             << "OFF"
                             << "Lyon" << false;
        QTest::newRow("current-password") << "text"
                                          << "pw"
                                          << "current-password"
                                          << "hunter2" << false;
        QTest::newRow("new-password") << "text"
                                      << "pw"
                                      << "new-password"
                                      << "hunter2" << false;
        QTest::newRow("one-time-code") << "text"
                                       << "otp"
                                       << "one-time-code"
                                       << "123456" << false;
        QTest::newRow("otp by its name") << "text"
                                         << "otp"
                                         << ""
                                         << "564738" << false;
        QTest::newRow("totp") << "text"
                              << "totp"
                              << ""
                              << "564738" << false;
        QTest::newRow("2fa code") << "text"
                                  << "2fa_code"
                                  << ""
                                  << "564738" << false;
        QTest::newRow("verificationCode") << "text"
                                          << "verificationCode"
                                          << ""
                                          << "564738" << false;
        QTest::newRow("verification-token") << "text"
                                            << "verification-token"
                                            << ""
                                            << "A7F2" << false;
        QTest::newRow("sms-code") << "text"
                                  << "sms-code"
                                  << ""
                                  << "5647" << false;
        QTest::newRow("smsOtp") << "text"
                                << "smsOtp"
                                << ""
                                << "5647" << false;
        QTest::newRow("code alone") << "text"
                                    << "code"
                                    << ""
                                    << "5647" << false;
        QTest::newRow("mfa[code]") << "text"
                                   << "mfa[code]"
                                   << ""
                                   << "5647" << false;
        QTest::newRow("postal_code kept") << "text"
                                          << "postal_code"
                                          << ""
                                          << "69001" << true;
        QTest::newRow("zipCode kept") << "text"
                                      << "zipCode"
                                      << ""
                                      << "69001" << true;
        QTest::newRow("promo code kept") << "text"
                                         << "promo code"
                                         << ""
                                         << "WINTER" << true;
        QTest::newRow("country_code kept") << "text"
                                           << "country_code"
                                           << ""
                                           << "+33" << true;
        QTest::newRow("barcode kept") << "text"
                                      << "barcode"
                                      << ""
                                      << "A-1" << true;
        QTest::newRow("cc- with section") << "text"
                                          << "card"
                                          << "section-pay billing cc-name"
                                          << "A B" << false;
        QTest::newRow("username kept") << "text"
                                       << "login"
                                       << "username"
                                       << "alice" << true;
        QTest::newRow("card digits") << "tel"
                                     << "n"
                                     << ""
                                     << "4111111111111111" << false;
        QTest::newRow("card with blanks") << "text"
                                          << "n"
                                          << ""
                                          << "4111 1111 1111 1111" << false;
        QTest::newRow("13 digits") << "text"
                                   << "n"
                                   << ""
                                   << "1234567890123" << false;
        QTest::newRow("19 digits") << "text"
                                   << "n"
                                   << ""
                                   << "1234567890123456789" << false;
        QTest::newRow("12 digits") << "number"
                                   << "n"
                                   << ""
                                   << "123456789012" << true;
        QTest::newRow("20 digits") << "number"
                                   << "n"
                                   << ""
                                   << "12345678901234567890" << true;
        QTest::newRow("blank value") << "text"
                                     << "city"
                                     << ""
                                     << "   " << false;
        QTest::newRow("no name") << "text"
                                 << ""
                                 << ""
                                 << "Lyon" << false;
        QTest::newRow("long name") << "text" << QString(257, 'n') << ""
                                   << "v" << false;
        QTest::newRow("longest name") << "text" << QString(256, 'n') << ""
                                      << "v" << true;
        QTest::newRow("long value") << "text"
                                    << "city"
                                    << "" << QString(1025, 'v') << false;
    }

    void whatIsKept()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, autocomplete);
        QFETCH(QString, value);
        QFETCH(bool, kept);
        FormHistoryStore store;
        QCOMPARE(store.record(Profile, {field(name, value, type, autocomplete)}), kept ? 1 : 0);
        QCOMPARE(readRows(path()).size(), kept ? 1 : 0);
    }

    void recordingAgainCountsAndDates()
    {
        FormHistoryStore store;
        QCOMPARE(store.record(Profile, {field("city", " Lyon "), field("zip", "69001")}, 1000), 2);
        QCOMPARE(store.record(Profile, {field("city", "Lyon"), field("city", "Paris")}, 2000), 2);
        QCOMPARE(readRows(path()), QList<QStringList>({{"city", "Lyon", "2", "1000", "2000"},
                                                       {"city", "Paris", "1", "2000", "2000"},
                                                       {"zip", "69001", "1", "1000", "1000"}}));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(path()).permissions() & others, QFileDevice::Permissions());
        QVERIFY(!QFileInfo::exists(path() + "-journal"));
        QVERIFY(!QFileInfo::exists(path() + "-wal"));
        QCOMPARE(FormHistoryService().suggestionsFor(Profile, "city"),
                 QStringList({"Lyon", "Paris"}));
    }

    // The window hands reports to the writer thread: none is lost, and each counts once.
    void laterReportsAreWrittenInOrder()
    {
        FormHistoryStore store;
        for (int i = 0; i < 20; ++i)
            store.recordReportLater(
                Profile, QString(R"({"fields":[{"name":"city","type":"text","value":"Lyon"},)"
                                 R"({"name":"n","type":"text","value":"v%1"}]})")
                             .arg(i));
        QVERIFY(store.waitForWrites(10000));
        const QList<QStringList> rows = readRows(path());
        QCOMPARE(rows.size(), 21);
        QCOMPARE(rows.first().mid(0, 3), QStringList({"city", "Lyon", "20"}));
    }

    void reportsAreBounded()
    {
        QString json = R"({"fields":[)";
        for (int i = 0; i < FormHistoryStore::MaxFieldsPerReport + 10; ++i)
            json +=
                QString(R"(%1{"name":"f%2","type":"text","value":"v%2"})").arg(i ? "," : "").arg(i);
        json += "]}";
        FormHistoryStore store;
        QCOMPARE(store.recordReport(Profile, json), FormHistoryStore::MaxFieldsPerReport);
        QCOMPARE(store.recordReport(Profile, "not json"), 0);
        QCOMPARE(store.recordReport(Profile, R"({"fields":{"name":"x"}})"), 0);
    }

    void refusedProfilesAndForeignFiles()
    {
        FormHistoryStore store;
        for (const QString &id :
             {QString(), QString("tidewrangler"), QString("../../etc"), QString("0A1B2C3D4")})
            QCOMPARE(store.record(id, {field("city", "Lyon")}), 0);
        QVERIFY(!QDir(AppPaths::dataDir() + "/cef_cache").exists() ||
                QDir(AppPaths::dataDir() + "/cef_cache").isEmpty());

        // Another program's database of the same name is left as it is.
        writeFixture(path(), {{"city", "Rome", 1, 1}});
        const QByteArray before = TestKit::readFile(path());
        QCOMPARE(store.record(Profile, {field("city", "Lyon")}), 0);
        QCOMPARE(store.record(Profile, {field("city", "Oslo")}), 0);
        QCOMPARE(TestKit::readFile(path()), before);

        QFile::remove(path());
        QVERIFY(TestKit::writeFile(path(), "not a database"));
        QCOMPARE(store.record(Profile, {field("city", "Lyon")}), 0);
        QCOMPARE(TestKit::readFile(path()), QByteArray("not a database"));
    }
};

QTEST_GUILESS_MAIN(TestFormHistory)
#include "tst_formhistory.moc"
