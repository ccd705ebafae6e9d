#include "core/JsonFile.h"
#include "TestKit.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <sys/stat.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

class TestJsonFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void load_data();
    void load();
    void keptAsideFileSurvivesLaterSaves();
    void saveIsAtomicAndReportsFailure();
    void storeFileNeverWritesOverWhatItCouldNotRead();
    void specialFilesAreNotRead();
};

void TestJsonFile::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expect");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<int>("status");

    const int any = int(JsonFile::Expect::Any);
    const int object = int(JsonFile::Expect::Object);
    const int array = int(JsonFile::Expect::Array);
    QTest::newRow("object") << QByteArray("{\"a\": 1}") << object << qint64(100)
                            << int(JsonFile::LoadResult::Ok);
    QTest::newRow("array") << QByteArray("[1, 2]") << array << qint64(100)
                           << int(JsonFile::LoadResult::Ok);
    QTest::newRow("truncated") << QByteArray("{\"a\": ") << any << qint64(100)
                               << int(JsonFile::LoadResult::KeptAside);
    QTest::newRow("empty file") << QByteArray() << any << qint64(100)
                                << int(JsonFile::LoadResult::KeptAside);
    QTest::newRow("wrong type") << QByteArray("[1]") << object << qint64(100)
                                << int(JsonFile::LoadResult::KeptAside);
    QTest::newRow("at the cap") << QByteArray("[1, 2, 3]") << array << qint64(9)
                                << int(JsonFile::LoadResult::Ok);
    QTest::newRow("over the cap") << QByteArray("[1, 2, 3]") << array << qint64(8)
                                  << int(JsonFile::LoadResult::KeptAside);
}

void TestJsonFile::load()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expect);
    QFETCH(qint64, maxSize);
    QFETCH(int, status);

    TestKit::TempHome home;
    const QString path = home.filePath(QStringLiteral("store.json"));
    QVERIFY(TestKit::writeFile(path, content));

    const auto result =
        JsonFile::load(path, QStringLiteral("[Test]"), JsonFile::Expect(expect), maxSize);
    QCOMPARE(int(result.status), status);
    if (status == JsonFile::LoadResult::KeptAside) {
        QVERIFY(!QFile::exists(path));
        QVERIFY(result.keptAsidePath.startsWith(path + QStringLiteral(".corrupt-")));
        QCOMPARE(TestKit::readFile(result.keptAsidePath), content);
    } else {
        QCOMPARE(TestKit::readFile(path), content);
    }
}

void TestJsonFile::keptAsideFileSurvivesLaterSaves()
{
    TestKit::TempHome home;
    const QString path = home.filePath(QStringLiteral("profiles.json"));
    QVERIFY(TestKit::writeFile(path, "{broken"));

    const auto first = JsonFile::load(path, QStringLiteral("[Test]"));
    QCOMPARE(first.status, JsonFile::LoadResult::KeptAside);
    QVERIFY(JsonFile::save(path, QJsonDocument(QJsonArray{1}), QJsonDocument::Indented,
                           QStringLiteral("[Test]")));

    // A second bad file in the same second gets its own name.
    QVERIFY(TestKit::writeFile(path, "{also broken"));
    const auto second = JsonFile::load(path, QStringLiteral("[Test]"));
    QCOMPARE(second.status, JsonFile::LoadResult::KeptAside);
    QVERIFY(second.keptAsidePath != first.keptAsidePath);
    QCOMPARE(TestKit::readFile(first.keptAsidePath), QByteArray("{broken"));
    QCOMPARE(TestKit::readFile(second.keptAsidePath), QByteArray("{also broken"));
}

void TestJsonFile::saveIsAtomicAndReportsFailure()
{
    TestKit::TempHome home;
    const QString path = home.filePath(QStringLiteral("sub/settings.json"));
    QJsonObject object{{QStringLiteral("k"), QStringLiteral("v")}};
    QVERIFY(JsonFile::save(path, QJsonDocument(object), QJsonDocument::Compact,
                           QStringLiteral("[Test]")));
    QCOMPARE(TestKit::readFile(path), QByteArray("{\"k\":\"v\"}"));
    QCOMPARE(QDir(home.filePath(QStringLiteral("sub"))).entryList(QDir::Files).size(), 1);

    // A folder where the file should be: the write fails, is reported, and nothing is lost.
    const QString blocked = home.filePath(QStringLiteral("blocked.json"));
    QVERIFY(QDir().mkpath(blocked));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Test\\]")));
    QVERIFY(!JsonFile::save(blocked, QJsonDocument(object), QJsonDocument::Compact,
                            QStringLiteral("[Test]")));
}

void TestJsonFile::specialFilesAreNotRead()
{
    // Opening a named pipe waits for a writer that may never come, and a device can deliver
    // without end: neither is a store, and neither is moved away.
    TestKit::TempHome home;
    const QString pipe = home.filePath(QStringLiteral("pipe.json"));
    const QByteArray pipeName = QFile::encodeName(pipe);
    QCOMPARE(::mkfifo(pipeName.constData(), 0600), 0);
    auto loading = std::async(std::launch::async,
                              [&] { return JsonFile::load(pipe, QStringLiteral("[Test]")); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the stuck read end so that the test can report instead of hanging.
        const int fd = ::open(pipeName.constData(), O_WRONLY);
        if (fd >= 0) {
            ::close(fd);
        }
        loading.wait();
        QFAIL("loading a named pipe waited for a writer");
    }
    QCOMPARE(loading.get().status, JsonFile::LoadResult::Unreadable);
    QVERIFY(QFileInfo(pipe).exists());

    const QString device = home.filePath(QStringLiteral("device.json"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    QCOMPARE(JsonFile::load(device, QStringLiteral("[Test]")).status,
             JsonFile::LoadResult::Unreadable);
    QVERIFY(QFileInfo(device).isSymLink());
}

void TestJsonFile::storeFileNeverWritesOverWhatItCouldNotRead()
{
    TestKit::TempHome home;
    const QJsonDocument doc(QJsonObject{{QStringLiteral("k"), 1}});

    // A first start: nothing there, the file may be written.
    JsonFile::StoreFile fresh(home.filePath(QStringLiteral("fresh.json")), QStringLiteral("[Test]"),
                              JsonFile::Expect::Object, QJsonDocument::Compact);
    QCOMPARE(fresh.load().status, JsonFile::LoadResult::Missing);
    QVERIFY(fresh.isWritable());
    QVERIFY(fresh.save(doc));
    QCOMPARE(TestKit::readFile(fresh.path()), QByteArray("{\"k\":1}"));

    // Something that is not a regular file stands where the store's file should be: it is
    // neither read nor moved, and no save of this run replaces it.
    const QString pipe = home.filePath(QStringLiteral("blocked.json"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    JsonFile::StoreFile blocked(pipe, QStringLiteral("[Test]"), JsonFile::Expect::Object,
                                QJsonDocument::Compact);
    QCOMPARE(blocked.load().status, JsonFile::LoadResult::Unreadable);
    QVERIFY(!blocked.isWritable());
    QVERIFY(!blocked.save(doc));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
}

TSV_TEST_GUILESS_MAIN(TestJsonFile)
#include "tst_jsonfile.moc"
