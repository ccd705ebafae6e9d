#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <optional>

#include "CrxKit.h"
#include "TestKit.h"
#include "browser/WebEngineContext.h"
#include "core/AppPaths.h"
#include "core/SettingsStorage.h"
#include "extensions/ExtensionArchive.h"
#include "extensions/ExtensionManager.h"

using CrxKit::ZipEntry;

namespace {

const QString Profile = QStringLiteral("0a1b2c3d4");
const QString UpdatePath = QStringLiteral("/service/update2/crx");

QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A home, a temp folder of its own, the TLS update service and a manager pointed at it.
struct Fixture
{
    Fixture()
        : tmp(home.filePath(QStringLiteral("tmp")))
    {
        QDir().mkpath(tmp);
        tmpEnv.emplace("TMPDIR", tmp.toUtf8());
        server.listenTls();
        updateEnv.emplace("TSV_WEBSTORE_UPDATE_URL", server.baseUrl().toString().toUtf8());
        manager.setIdleTimeoutMs(1500);
    }

    QString extensionsDir() const { return ExtensionManager::getExtensionDir(Profile); }
    QString target(const QString &id) const { return extensionsDir() + QLatin1Char('/') + id; }
    void serve(const QByteArray &body)
    {
        server.route("GET", UpdatePath, TestKit::HttpReply::text(body));
    }
    // Nothing but installed extensions in the profile's folder, and no scratch file anywhere.
    bool leftNothingBehind(const QStringList &installed) const
    {
        const QStringList inProfile = entriesIn(extensionsDir());
        if (!entriesIn(tmp).isEmpty() || inProfile != installed) {
            qWarning() << "temp:" << entriesIn(tmp) << "profile folder:" << inProfile;
            return false;
        }
        return true;
    }

    TestKit::TempHome home;
    QString tmp;
    std::optional<TestKit::ScopedEnv> tmpEnv;
    TestKit::FakeHttpServer server;
    std::optional<TestKit::ScopedEnv> updateEnv;
    ExtensionManager manager;
};

} // namespace

Q_DECLARE_METATYPE(std::function<void(Fixture &, TestKit::FakeHttpServer &)>)
Q_DECLARE_METATYPE(CrxKit::ZipEntry)

namespace {

CrxKit::SigningKey &rsaKey()
{
    static CrxKit::SigningKey key = CrxKit::SigningKey::rsa();
    return key;
}

CrxKit::SigningKey &ecKey()
{
    static CrxKit::SigningKey key = CrxKit::SigningKey::p256();
    return key;
}

} // namespace

class TestExtensionInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void updateServiceBase_data();
    void updateServiceBase();
    void installSendsTheExactRequestAndInstalls();
    void refusesBadIdsBeforeAnyRequest_data();
    void refusesBadIdsBeforeAnyRequest();
    void downloadFailures_data();
    void downloadFailures();
    void relativeRedirectIsFollowedOnce();
    void packageChecks_data();
    void packageChecks();
    void archiveChecks_data();
    void archiveChecks();
    void unpackedSizeIsCountedAsWritten();
    void reinstallSwapsWholeFolders();
    void secondInstallDuringOneFailsAtOnce();
    // Last: after QCoreApplication::exit() no later event loop of this process would run.
    void waitEndsAtQuit();
};

void TestExtensionInstall::initTestCase()
{
    QVERIFY(!rsaKey().publicKeyDer().isEmpty());
    QVERIFY(!ecKey().publicKeyDer().isEmpty());
}

void TestExtensionInstall::updateServiceBase_data()
{
    QTest::addColumn<QByteArray>("env");  // empty: unset
    QTest::addColumn<QString>("setting"); // empty: unset
    QTest::addColumn<QString>("expected");

    QTest::newRow("default") << QByteArray() << ""
                             << "https://clients2.google.com";
    QTest::newRow("environment") << QByteArray("https://127.0.0.1:4443") << ""
                                 << "https://127.0.0.1:4443";
    QTest::newRow("setting") << QByteArray() << "https://store.example"
                             << "https://store.example";
    QTest::newRow("environment before setting")
        << QByteArray("https://env.example") << "https://store.example"
        << "https://env.example";
    QTest::newRow("plain http environment is ignored")
        << QByteArray("http://env.example") << "https://store.example"
        << "https://store.example";
    QTest::newRow("plain http setting is ignored") << QByteArray() << "http://store.example"
                                                   << "https://clients2.google.com";
}

void TestExtensionInstall::updateServiceBase()
{
    QFETCH(QByteArray, env);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    TestKit::TempHome home;
    TestKit::ScopedEnv variable("TSV_WEBSTORE_UPDATE_URL",
                                env.isEmpty() ? std::nullopt : std::optional<QByteArray>(env));
    if (!setting.isEmpty())
        QVERIFY(SettingsStorage().set(QStringLiteral("webStoreUpdateUrl"), setting));
    QCOMPARE(ExtensionManager::updateServiceBaseUrl().toString(), expected);
}

void TestExtensionInstall::installSendsTheExactRequestAndInstalls()
{
    Fixture f;
    const QString id = rsaKey().extensionId();
    f.serve(CrxKit::crx3(CrxKit::extensionZip("1.0", {{"js/app.js", "run()"}}), rsaKey()));
    QSignalSpy changed(&f.manager, &ExtensionManager::extensionsChanged);

    QVERIFY2(f.manager.installFromWebStore(Profile, id), qPrintable(f.manager.lastError()));
    QCOMPARE(f.manager.lastError(), QString());

    QCOMPARE(f.server.requests().size(), 1);
    const TestKit::HttpRequest request = f.server.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, "/service/update2/crx?response=redirect&acceptformat=crx2,crx3"
                             "&prodversion=120.0.0.0&x=id%3D" +
                                 id.toLatin1() + "%26installsource%3Dondemand%26uc");
    QCOMPARE(request.header("user-agent"), WebEngineContext::userAgent().toLatin1());

    QVERIFY(QFileInfo(f.target(id) + QStringLiteral("/manifest.json")).isFile());
    QCOMPARE(TestKit::readFile(f.target(id) + QStringLiteral("/js/app.js")), QByteArray("run()"));
    QVERIFY(f.leftNothingBehind({id}));
    const QList<ExtensionInfo> list = f.manager.getExtensionsForProfile(Profile);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().id, id);
    QCOMPARE(list.first().version, QStringLiteral("1.0"));
    QCOMPARE(changed.count(), 1);
}

void TestExtensionInstall::refusesBadIdsBeforeAnyRequest_data()
{
    QTest::addColumn<QString>("extensionId");
    QTest::newRow("letters after p") << QString(31, QLatin1Char('a')) + QLatin1Char('q');
    QTest::newRow("capitals") << QString(32, QLatin1Char('A'));
    QTest::newRow("31 letters") << QString(31, QLatin1Char('a'));
    QTest::newRow("33 letters") << QString(33, QLatin1Char('a'));
    QTest::newRow("path") << QStringLiteral("../") + QString(29, QLatin1Char('a'));
    QTest::newRow("trailing line feed") << QString(32, QLatin1Char('a')) + QLatin1Char('\n');
}

void TestExtensionInstall::refusesBadIdsBeforeAnyRequest()
{
    QFETCH(QString, extensionId);
    Fixture f;
    QVERIFY(!f.manager.installFromWebStore(Profile, extensionId));
    QCOMPARE(f.manager.lastError(), QStringLiteral("Invalid extension ID: %1").arg(extensionId));
    QCOMPARE(f.server.requests().size(), 0);
    QVERIFY(!QFileInfo::exists(f.extensionsDir()));
}

void TestExtensionInstall::downloadFailures_data()
{
    using Setup = std::function<void(Fixture &, TestKit::FakeHttpServer & plain)>;
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("error"); // exact, or a prefix ending in "…"
    QTest::addColumn<int>("requests");  // reaching the TLS server

    const QByteArray short15 = QByteArray("Cr24") + QByteArray(11, '\x01');
    QTest::newRow("15 bytes of Cr24") << Setup([=](Fixture &f, auto &) { f.serve(short15); })
                                      << "Downloaded file is not a valid CRX. First bytes: " +
                                             QString::fromLatin1(short15.toHex())
                                      << 1;
    const QByteArray hundred(100, 'z');
    QTest::newRow("100 bytes of neither") << Setup([=](Fixture &f, auto &) { f.serve(hundred); })
                                          << "Downloaded file is not a valid CRX. First bytes: " +
                                                 QString::fromLatin1(hundred.left(20).toHex())
                                          << 1;
    const QString htmlError = QStringLiteral(
        "Server returned HTML error page instead of CRX (HTTP 200). Extension may not be "
        "available for download.");
    QTest::newRow("<html") << Setup([](Fixture &f, auto &) {
        f.serve("<!-- x --><html><body>gone</body></html>");
    }) << htmlError << 1;
    QTest::newRow("<!DOCTYPE") << Setup([](Fixture &f, auto &) { f.serve("<!DOCTYPE html>"); })
                               << htmlError << 1;
    const QByteArray capitals = "<HTML><BODY>gone</BODY></HTML>";
    QTest::newRow("<HTML in capitals") << Setup([=](Fixture &f, auto &) { f.serve(capitals); })
                                       << "Downloaded file is not a valid CRX. First bytes: " +
                                              QString::fromLatin1(capitals.left(20).toHex())
                                       << 1;
    QTest::newRow("204 without body") << Setup([](Fixture &f, auto &) {
        f.server.route("GET", UpdatePath, TestKit::HttpReply::text("", 204));
    }) << "Download returned empty data (HTTP 204)"
                                      << 1;
    QTest::newRow("404") << Setup([](Fixture &, auto &) {}) << "Download failed: …" << 1;
    QTest::newRow("second redirect is not followed") << Setup([](Fixture &f, auto &) {
        f.server.route("GET", UpdatePath,
                       TestKit::HttpReply::text("", 302).withHeader("Location", "/hop1"));
        f.server.route("GET", "/hop1",
                       TestKit::HttpReply::text("", 302).withHeader("Location", "/hop2"));
    }) << "Download returned empty data (HTTP 302)" << 2;
    QTest::newRow("https to http is refused")
        << Setup([](Fixture &f, TestKit::FakeHttpServer &plain) {
               f.server.route("GET", UpdatePath,
                              TestKit::HttpReply::text("", 302).withHeader(
                                  "Location", plain.url("/x.crx").toString().toUtf8()));
           })
        << "Download failed (redirect): refused a redirect to http://127.0.0.1:…" << 1;
    QTest::newRow("a hung server times out") << Setup([](Fixture &f, auto &) {
        TestKit::HttpReply hang;
        hang.hang = true;
        f.server.route("GET", UpdatePath, hang);
    }) << "Download failed: no data for 1.5 s"
                                             << 1;
    QTest::newRow("more than 256 MiB announced") << Setup([](Fixture &f, auto &) {
        f.server.route("GET", UpdatePath,
                       TestKit::HttpReply::text("Cr24").withHeader("Content-Length", "268435457"));
    }) << "Download failed: the reply is larger than 256 MiB"
                                                 << 1;
}

void TestExtensionInstall::downloadFailures()
{
    using Setup = std::function<void(Fixture &, TestKit::FakeHttpServer & plain)>;
    QFETCH(Setup, setup);
    QFETCH(QString, error);
    QFETCH(int, requests);

    Fixture f;
    TestKit::FakeHttpServer plain;
    QVERIFY(plain.listen());
    plain.route("GET", "/x.crx",
                TestKit::HttpReply::text(CrxKit::crx3(CrxKit::extensionZip("1"), rsaKey())));
    setup(f, plain);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!f.manager.installFromWebStore(Profile, rsaKey().extensionId()));
    QVERIFY(clock.elapsed() < 10000);
    if (error.endsWith(QChar(0x2026)))
        QVERIFY2(f.manager.lastError().startsWith(error.chopped(1)),
                 qPrintable(f.manager.lastError()));
    else
        QCOMPARE(f.manager.lastError(), error);
    QCOMPARE(f.server.requests().size(), requests);
    QCOMPARE(plain.requests().size(), 0);
    QVERIFY(!QFileInfo::exists(f.target(rsaKey().extensionId())));
    QVERIFY(f.leftNothingBehind({}));
}

void TestExtensionInstall::relativeRedirectIsFollowedOnce()
{
    Fixture f;
    f.server.route("GET", UpdatePath,
                   TestKit::HttpReply::text("", 302).withHeader("Location", "files/ext.crx"));
    f.server.route("GET", "/service/update2/files/ext.crx",
                   TestKit::HttpReply::text(CrxKit::crx3(CrxKit::extensionZip("2"), ecKey())));

    QVERIFY2(f.manager.installFromWebStore(Profile, ecKey().extensionId()),
             qPrintable(f.manager.lastError()));
    QCOMPARE(f.server.requests().size(), 2);
    QCOMPARE(f.server.requests().at(1).path, QStringLiteral("/service/update2/files/ext.crx"));
    QCOMPARE(f.server.requests().at(1).header("user-agent"),
             WebEngineContext::userAgent().toLatin1());
    QVERIFY(f.leftNothingBehind({ecKey().extensionId()}));
}

void TestExtensionInstall::packageChecks_data()
{
    QTest::addColumn<QByteArray>("crx");
    QTest::addColumn<QString>("id");    // the extension asked for
    QTest::addColumn<QString>("error"); // empty: installs

    const QByteArray archive = CrxKit::extensionZip("3");
    const CrxKit::SigningKey &a = rsaKey();
    const CrxKit::SigningKey &b = ecKey();
    const QString idA = a.extensionId();
    const QString notIdA = QStringLiteral("CRX does not belong to extension ") + idA;
    const QString unverified = QStringLiteral("CRX signature could not be verified");

    QTest::newRow("version 2") << CrxKit::crxPreamble(2, 0, QByteArray(8, 'x')) << idA
                               << "Unsupported CRX version: 2 (expected 3)";
    QTest::newRow("header length 0xFFFFFFFF")
        << CrxKit::crxPreamble(3, 0xFFFFFFFFu, QByteArray(8, 'x')) << idA
        << "Invalid CRX header length (4294967295), file only 20 bytes";
    QTest::newRow("header reaching the end") << CrxKit::crxPreamble(3, 8, QByteArray(8, 'x')) << idA
                                             << "Invalid CRX header length (8), file only 20 bytes";
    const QByteArray good = CrxKit::crx3(archive, a);
    QTest::newRow("good RSA") << good << idA << "";
    QTest::newRow("good ECDSA") << CrxKit::crx3(archive, b) << b.extensionId() << "";
    QTest::newRow("with the store's publisher proof")
        << CrxKit::crx3(archive, {CrxKit::Proof{a, a}, CrxKit::Proof{b, b}}, a.crxId()) << idA
        << "";
    QByteArray flipped = good;
    flipped[flipped.size() - 30] = char(flipped.at(flipped.size() - 30) ^ 0x01);
    QTest::newRow("a flipped archive byte") << flipped << idA << unverified;
    QTest::newRow("a proof signed by another key")
        << CrxKit::crx3(archive, {CrxKit::Proof{a, b}}, a.crxId()) << idA << unverified;
    QTest::newRow("a bad publisher proof")
        << CrxKit::crx3(archive, {CrxKit::Proof{a, a}, CrxKit::Proof{b, a}}, a.crxId()) << idA
        << unverified;
    QTest::newRow("only another key's proof")
        << CrxKit::crx3(archive, {CrxKit::Proof{b, b}}, a.crxId()) << idA << notIdA;
    QTest::newRow("the wrong extension") << CrxKit::crx3(archive, b) << idA << notIdA;
    QTest::newRow("no proof") << CrxKit::crx3(archive, {}, a.crxId()) << idA << unverified;
    QTest::newRow("a header that is no message")
        << CrxKit::crxPreamble(3, 4, QByteArray("\xff\xff\xff\xff", 4) + archive) << idA
        << unverified;
}

void TestExtensionInstall::packageChecks()
{
    QFETCH(QByteArray, crx);
    QFETCH(QString, id);
    QFETCH(QString, error);
    Fixture f;
    f.serve(crx);
    const bool installed = f.manager.installFromWebStore(Profile, id);
    QCOMPARE(f.manager.lastError(), error);
    QCOMPARE(installed, error.isEmpty());
    QVERIFY(f.leftNothingBehind(installed ? QStringList{id} : QStringList{}));
}

void TestExtensionInstall::archiveChecks_data()
{
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<QString>("error");

    const ZipEntry manifest{"manifest.json", R"({"name": "x", "version": "1"})"};
    QTest::newRow("../x") << QList<ZipEntry>{manifest, {"../x", "escaped"}}
                          << "Unsafe entry in extension archive: ../x";
    QTest::newRow("inner ..") << QList<ZipEntry>{manifest, {"js/../../x", "escaped"}}
                              << "Unsafe entry in extension archive: js/../../x";
    QTest::newRow("/x") << QList<ZipEntry>{manifest, {"/x", "absolute"}}
                        << "Unsafe entry in extension archive: /x";
    QTest::newRow("a symlink") << QList<ZipEntry>{manifest, {"link", "/etc", ZipEntry::Link}}
                               << "Unsafe entry in extension archive: link";
    QTest::newRow("a\\b") << QList<ZipEntry>{manifest, {"a\\b", "x"}}
                          << "Unsafe entry in extension archive: a\\b";
    QTest::newRow("a NUL") << QList<ZipEntry>{manifest, {QByteArray("a\0b", 3), "x"}}
                           << "Unsafe entry in extension archive: a\\x00b";
    QTest::newRow("a name twice") << QList<ZipEntry>{manifest, {"js/a.js", "1"}, {"js/a.js", "2"}}
                                  << "Unsafe entry in extension archive: js/a.js";
    QTest::newRow("the same name spelled twice")
        << QList<ZipEntry>{manifest, {"js/a.js", "1"}, {"js/./a.js", "2"}}
        << "Unsafe entry in extension archive: js/./a.js";
    QList<ZipEntry> many{manifest};
    for (int i = 0; i < ExtensionManager::MaxArchiveEntries; ++i)
        many.append({"f/" + QByteArray::number(i), QByteArray()});
    QTest::newRow("too many entries")
        << many << "Extension archive too large: more than 10000 entries";
    QTest::newRow("the manifest in a sub-folder")
        << QList<ZipEntry>{{"ext/", "", ZipEntry::Folder}, {"ext/manifest.json", "{}"}}
        << "Extension unpacked but missing manifest.json";
    QTest::newRow("no archive at all")
        << QList<ZipEntry>{} << "Extension unpacked but missing manifest.json";
}

void TestExtensionInstall::archiveChecks()
{
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(QString, error);
    Fixture f;
    f.serve(CrxKit::crx3(CrxKit::zip(entries), rsaKey()));
    QVERIFY(!f.manager.installFromWebStore(Profile, rsaKey().extensionId()));
    QCOMPARE(f.manager.lastError(), error);
    QVERIFY(f.leftNothingBehind({}));
    QVERIFY(!QFileInfo::exists(AppPaths::dataDir() + QStringLiteral("/extensions/x")));
    QVERIFY(!QFileInfo::exists(f.home.filePath(QStringLiteral("x"))));
}

void TestExtensionInstall::unpackedSizeIsCountedAsWritten()
{
    // The 512 MiB limit, scaled down: the bytes written count, whatever the archive announces.
    const QByteArray archive = CrxKit::zip(
        {{"a", QByteArray(1000, 'a')}, {"b", QByteArray(1000, 'b')}, {"c", QByteArray(1000, 'c')}});
    QTemporaryDir under;
    QVERIFY(ExtensionArchive::extract(archive, under.path(), 10, 3000).ok);
    QTemporaryDir over;
    const ExtensionArchive::Result result =
        ExtensionArchive::extract(archive, over.path(), 10, 2999);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.startsWith(QStringLiteral("Extension archive too large: more than ")),
             qPrintable(result.error));
}

void TestExtensionInstall::reinstallSwapsWholeFolders()
{
    Fixture f;
    const QString id = rsaKey().extensionId();
    f.serve(CrxKit::crx3(CrxKit::extensionZip("1.0", {{"old.js", "old"}}), rsaKey()));
    QVERIFY2(f.manager.installFromWebStore(Profile, id), qPrintable(f.manager.lastError()));

    f.serve(CrxKit::crx3(CrxKit::extensionZip("2.0", {{"new.js", "new"}}), rsaKey()));
    QVERIFY2(f.manager.installFromWebStore(Profile, id), qPrintable(f.manager.lastError()));
    QCOMPARE(entriesIn(f.target(id)), QStringList({"manifest.json", "new.js"}));
    QCOMPARE(f.manager.getExtensionsForProfile(Profile).first().version, QStringLiteral("2.0"));

    // A failed reinstall, at the signature and at the archive, leaves version 2.0 as it was.
    QByteArray tampered = CrxKit::crx3(CrxKit::extensionZip("3.0"), rsaKey());
    tampered[tampered.size() - 40] = char(tampered.at(tampered.size() - 40) ^ 0x10);
    f.serve(tampered);
    QVERIFY(!f.manager.installFromWebStore(Profile, id));
    f.serve(CrxKit::crx3(CrxKit::extensionZip("3.0", {{"../evil.js", "x"}}), rsaKey()));
    QVERIFY(!f.manager.installFromWebStore(Profile, id));
    QCOMPARE(entriesIn(f.target(id)), QStringList({"manifest.json", "new.js"}));
    QCOMPARE(ExtensionManager::parseManifest(f.target(id)).version, QStringLiteral("2.0"));
    QVERIFY(f.leftNothingBehind({id}));
}

void TestExtensionInstall::secondInstallDuringOneFailsAtOnce()
{
    Fixture f;
    const QString id = rsaKey().extensionId();
    TestKit::HttpReply slow =
        TestKit::HttpReply::text(CrxKit::crx3(CrxKit::extensionZip("1.0"), rsaKey()));
    slow.delayMs = 400;
    f.server.route("GET", UpdatePath, slow);

    std::optional<bool> second;
    QString secondError;
    QTimer::singleShot(100, &f.manager, [&] {
        second = f.manager.installFromWebStore(Profile, ecKey().extensionId());
        secondError = f.manager.lastError();
    });
    QVERIFY2(f.manager.installFromWebStore(Profile, id), qPrintable(f.manager.lastError()));
    QVERIFY(second.has_value());
    QVERIFY(!*second);
    QCOMPARE(secondError, QStringLiteral("Another extension install is still running"));
    QCOMPARE(f.server.requests().size(), 1);
    QVERIFY(f.leftNothingBehind({id}));
}

void TestExtensionInstall::waitEndsAtQuit()
{
    Fixture f;
    f.manager.setIdleTimeoutMs(60000);
    TestKit::HttpReply hang;
    hang.hang = true;
    f.server.route("GET", UpdatePath, hang);
    QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!f.manager.installFromWebStore(Profile, rsaKey().extensionId()));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(f.manager.lastError(), QStringLiteral("Download failed: the program is quitting"));
    QVERIFY(f.leftNothingBehind({}));
}

TSV_TEST_GUILESS_MAIN(TestExtensionInstall)
#include "tst_extensioninstall.moc"
