#include "app/Startup.h"
#include "TestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

#include <sys/stat.h>

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translationLanguage_data();
    void translationLanguage();
    void translationResource();
    void translationsInstalled_data();
    void translationsInstalled();
    void dataFoldersCreated();
    void installedExtensions();
    void loadExtensionSwitch_data();
    void loadExtensionSwitch();
};

void TestStartup::translationLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");

    const QStringList french{"fr-FR", "en-US"};
    QTest::newRow("language, country and codeset") << "de_DE.UTF-8" << french << "de";
    QTest::newRow("language and country") << "pt_BR" << french << "pt";
    QTest::newRow("language and codeset") << "it.UTF-8" << french << "it";
    QTest::newRow("modifier") << "ca_ES@valencia" << french << "ca";
    QTest::newRow("three letters") << "fil_PH" << french << "fil";
    QTest::newRow("upper case") << "ES_es" << french << "es";
    QTest::newRow("English") << "en_US" << french << "";
    QTest::newRow("English, codeset") << "en_GB.UTF-8" << french << "";
    QTest::newRow("C locale") << "C" << french << "";
    QTest::newRow("C.UTF-8") << "C.UTF-8" << french << "";
    QTest::newRow("POSIX") << "POSIX" << french << "";
    QTest::newRow("empty LANG uses the system language") << "" << french << "fr";
    QTest::newRow("system language English") << "" << QStringList{"en-US", "de-DE"} << "";
    QTest::newRow("no language at all") << "" << QStringList{} << "";
    QTest::newRow("path characters are no language") << "../../x" << french << "";
    QTest::newRow("slash in the language") << "d/e_DE" << french << "";
}

void TestStartup::translationLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    QCOMPARE(Startup::translationLanguage(lang, uiLanguages), expected);
}

void TestStartup::translationResource()
{
    QCOMPARE(Startup::translationResource("de"),
             QStringLiteral(":/translations/tessaravine_de.qm"));
    // All nine are built into the program; other languages have none.
    for (const char *language : {"de", "fr", "es", "it", "pt", "nl", "pl", "ja", "zh"}) {
        QTranslator translator;
        QVERIFY2(translator.load(Startup::translationResource(language)), language);
    }
    QTranslator translator;
    QVERIFY(!translator.load(Startup::translationResource("sv")));
}

void TestStartup::translationsInstalled_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("yes"); // Qt's own standard button

    const QStringList all{"tessaravine", "qtbase", "qtwebengine"};
    const QStringList noEngine{"tessaravine", "qtbase"};
    QTest::newRow("German") << "de" << all << "&Ja";
    // "pt" finds Qt's Brazilian catalogue, "zh" its Simplified Chinese one.
    QTest::newRow("Portuguese") << "pt" << noEngine << "&Sim";
    QTest::newRow("Chinese") << "zh" << all << "是(&Y)";
    QTest::newRow("Dutch: no web engine catalogue, no error") << "nl" << noEngine << "&Ja";
    QTest::newRow("English") << "" << QStringList{} << "&Yes";
}

void TestStartup::translationsInstalled()
{
    QFETCH(QString, language);
    QFETCH(QStringList, loaded);
    QFETCH(QString, yes);
    const QStringList installed = Startup::installTranslations(language);
    const QString shownYes = QCoreApplication::translate("QPlatformTheme", "&Yes");
    // The translators belong to the application object; take them away for the next row.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QCOMPARE(installed, loaded);
    QCOMPARE(shownYes, yes);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

void TestStartup::dataFoldersCreated()
{
    ::umask(022);
    TestKit::TempHome home;
    const QString appData = home.filePath("fresh/Ostrevane/Tessaravine");
    const QString extensions = Startup::ensureDataFolders(appData);
    QCOMPARE(extensions, appData + "/extensions");
    QVERIFY(QFileInfo(extensions).isDir());
    // A second start finds them and keeps what is inside.
    QVERIFY(TestKit::writeFile(extensions + "/p/e/manifest.json", "{}"));
    QCOMPARE(Startup::ensureDataFolders(appData), extensions);
    QVERIFY(QFileInfo::exists(extensions + "/p/e/manifest.json"));

    // Private to the owner, whatever the umask; folders left wider by an earlier run are
    // narrowed at the next start.
    for (const QString &folder : {home.filePath("fresh"), appData, extensions})
        QCOMPARE(TestKit::fileMode(folder), 0700);
    for (const QString &folder : {appData, extensions})
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QCOMPARE(Startup::ensureDataFolders(appData), extensions);
    QCOMPARE(TestKit::fileMode(appData), 0700);
    QCOMPARE(TestKit::fileMode(extensions), 0700);

    // A file where the data folder should be: reported, not hidden.
    QVERIFY(TestKit::writeFile(home.filePath("blocked"), "x"));
    QCOMPARE(Startup::ensureDataFolders(home.filePath("blocked")), QString());
}

void TestStartup::installedExtensions()
{
    TestKit::TempHome home;
    const QString root = home.filePath("extensions");
    const auto manifest = [&root](const QString &relative) {
        QVERIFY(TestKit::writeFile(root + "/" + relative + "/manifest.json", "{}"));
    };
    manifest("b1c2d3e4f/ext_two");
    manifest("b1c2d3e4f/ext_one");
    manifest("a0a0a0a0a/only");
    manifest("a0a0a0a0a/.unpacking");  // hidden folder
    manifest(".trash/ext_gone");       // hidden profile folder
    manifest("a0a0a0a0a/outer/inner"); // nested too deep: outer has no manifest itself
    QVERIFY(QDir().mkpath(root + "/a0a0a0a0a/no_manifest"));
    QVERIFY(TestKit::writeFile(root + "/a0a0a0a0a/loose_file", "x"));
    QVERIFY(TestKit::writeFile(root + "/stray_file", "x"));
    QVERIFY(QDir().mkpath(root + "/c0c0c0c0c/dir_named_manifest/manifest.json"));
    QVERIFY(QDir().mkpath(root + "/empty_profile"));

    const QStringList expected{root + "/a0a0a0a0a/only", root + "/b1c2d3e4f/ext_one",
                               root + "/b1c2d3e4f/ext_two"};
    QCOMPARE(Startup::installedExtensionFolders(root), expected);
    for (const QString &path : Startup::installedExtensionFolders(root)) {
        QVERIFY(QDir::isAbsolutePath(path));
    }

    QCOMPARE(Startup::installedExtensionFolders(home.filePath("missing")), QStringList());
    // No folder (it could not be made) is not the current folder.
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(root);
    const QStringList fromNothing = Startup::installedExtensionFolders(QString());
    QDir::setCurrent(oldCurrent);
    QCOMPARE(fromNothing, QStringList());
    // A relative folder still yields absolute paths.
    QDir::setCurrent(home.path());
    const QStringList fromRelative = Startup::installedExtensionFolders("extensions");
    QDir::setCurrent(oldCurrent);
    QCOMPARE(fromRelative, expected);
}

void TestStartup::loadExtensionSwitch_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("one") << QStringList{"/d/p/e"} << "--load-extension=/d/p/e";
    QTest::newRow("several joined with commas")
        << QStringList{"/d/p/a", "/d/q/b", "/d/q/c"} << "--load-extension=/d/p/a,/d/q/b,/d/q/c";
}

void TestStartup::loadExtensionSwitch()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QCOMPARE(Startup::loadExtensionSwitch(folders), expected);
}

TSV_TEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
