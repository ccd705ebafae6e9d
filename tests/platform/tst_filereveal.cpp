#include "platform/FileReveal.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <memory>

#include "PrivateBus.h"
#include "TestKit.h"

namespace {

const QString PeerName = QStringLiteral("fake-filemanager");

class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shownItems;
    QStringList startupIds;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        shownItems.append(uris);
        startupIds.append(startupId);
    }
};

// Takes the place of the desktop's default handler for file: addresses.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

class TestFileReveal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void fileManagerReceivesTheFileUri_data();
    void fileManagerReceivesTheFileUri();
    void opensTheFolderWhenNoFileManagerAnswers();
    void missingFileOpensItsFolder();
    void emptyPathDoesNothing();

private:
    bool registerFileManager();

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<FakeFileManager> m_fileManager;
    OpenedUrls m_opened;
};

void TestFileReveal::initTestCase()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
}

void TestFileReveal::init()
{
    m_fileManager = std::make_unique<FakeFileManager>();
    m_opened.urls.clear();
}

void TestFileReveal::cleanup()
{
    QDBusConnection peer(PeerName);
    if (peer.isConnected()) {
        peer.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        peer.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        QDBusConnection::disconnectFromBus(PeerName);
    }
    m_fileManager.reset();
}

void TestFileReveal::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_bus.reset();
}

bool TestFileReveal::registerFileManager()
{
    return m_bus->publish(PeerName, QStringLiteral("org.freedesktop.FileManager1"),
                          QStringLiteral("/org/freedesktop/FileManager1"), m_fileManager.get());
}

void TestFileReveal::fileManagerReceivesTheFileUri_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("expectedTail");
    QTest::newRow("plain") << QStringLiteral("Downloads/report.pdf")
                           << QStringLiteral("/Downloads/report.pdf");
    // Characters with a meaning in URLs must arrive percent-encoded, or the file manager looks
    // for a different file.
    QTest::newRow("space, hash, percent, question mark")
        << QStringLiteral("Downloads/a b#1%?.txt")
        << QStringLiteral("/Downloads/a%20b%231%25%3F.txt");
    QTest::newRow("unicode") << QStringLiteral("Downloads/r\u00e9sum\u00e9.txt")
                             << QStringLiteral("/Downloads/r%C3%A9sum%C3%A9.txt");
    QTest::newRow("folder, path with dots")
        << QStringLiteral("Downloads/./sub/../sub") << QStringLiteral("/Downloads/sub");
}

void TestFileReveal::fileManagerReceivesTheFileUri()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, expectedTail);
    const QString path = m_home->filePath(relativePath);
    if (relativePath.endsWith(QStringLiteral("sub"))) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(TestKit::writeFile(path, "x"));
    }
    QVERIFY(registerFileManager());

    FileReveal::reveal(path);
    QTRY_COMPARE_WITH_TIMEOUT(m_fileManager->shownItems.size(), 1, 5000);
    const QStringList uris = m_fileManager->shownItems.constFirst();
    QCOMPARE(uris.size(), 1);
    QVERIFY2(uris.constFirst().startsWith(QStringLiteral("file:///")), qPrintable(uris.first()));
    QVERIFY2(uris.constFirst().endsWith(expectedTail), qPrintable(uris.first()));
    QCOMPARE(QUrl(uris.constFirst()).toLocalFile(), QDir::cleanPath(path));
    QCOMPARE(m_fileManager->startupIds.constFirst(), QString());
    QTest::qWait(200);
    QVERIFY(m_opened.urls.isEmpty());
}

void TestFileReveal::opensTheFolderWhenNoFileManagerAnswers()
{
    const QString path = m_home->filePath(QStringLiteral("Downloads/invoice.pdf"));
    QVERIFY(TestKit::writeFile(path, "x"));

    FileReveal::reveal(path);
    QTRY_COMPARE_WITH_TIMEOUT(m_opened.urls.size(), 1, 5000);
    QCOMPARE(m_opened.urls.constFirst(),
             QUrl::fromLocalFile(m_home->filePath(QStringLiteral("Downloads"))));
}

void TestFileReveal::missingFileOpensItsFolder()
{
    QVERIFY(registerFileManager());
    FileReveal::reveal(m_home->filePath(QStringLiteral("Downloads/gone.zip")));
    QTRY_COMPARE_WITH_TIMEOUT(m_opened.urls.size(), 1, 5000);
    QCOMPARE(m_opened.urls.constFirst(),
             QUrl::fromLocalFile(m_home->filePath(QStringLiteral("Downloads"))));
    QVERIFY(m_fileManager->shownItems.isEmpty());
}

void TestFileReveal::emptyPathDoesNothing()
{
    QVERIFY(registerFileManager());
    FileReveal::reveal(QString());
    QTest::qWait(200);
    QVERIFY(m_fileManager->shownItems.isEmpty());
    QVERIFY(m_opened.urls.isEmpty());
}

TSV_TEST_MAIN(TestFileReveal)
#include "tst_filereveal.moc"
