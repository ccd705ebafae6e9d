#include "TestKit.h"
#include "WindowTestKit.h"
#include "app/Startup.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include "projects/Project.h"
#include "projects/ProjectWindow.h"

// The window in the person's language: a child process runs the program's own start-up
// translation step under a given LANG, builds the real main window offscreen and reports what
// named widgets show. Each text is compared with what the built-in catalogue of that language
// (or Qt's own) says for it, so the test holds as the catalogues fill up.
class TestWindowLanguages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownTexts_data();
    void shownTexts();
};

namespace {

// The child's side: what the window shows, as JSON.
QJsonObject reportWindow()
{
    TestKit::TempHome home;
    const QString language = Startup::environmentLanguage();
    const QStringList loaded = Startup::installTranslations(language);

    QJsonObject report;
    report["language"] = language;
    report["loaded"] = QJsonArray::fromStringList(loaded);
    auto window = WindowTest::openWindow();
    report["windowTitle"] = window->windowTitle();
    if (auto *welcome = window->findChild<QPushButton *>("welcomeCreateProfile"))
        report["welcome"] = welcome->text();

    // Every menu of the menu bar with its entries, for the texts and their accelerators.
    QJsonArray menus;
    for (QAction *action : window->menuBar()->actions()) {
        QJsonObject menu;
        menu["title"] = action->text();
        QJsonArray entries;
        if (action->menu()) {
            for (QAction *entry : action->menu()->actions()) {
                if (!entry->isSeparator())
                    entries.append(entry->text());
            }
        }
        menu["entries"] = entries;
        menus.append(menu);
    }
    report["menus"] = menus;

    // A project window's first section, "Inbox (0)".
    Project project(QStringLiteral("p"), home.filePath("projects/p"));
    {
        ProjectWindow projectWindow(&project);
        projectWindow.show();
        if (auto *tree = projectWindow.findChild<QTreeWidget *>(); tree && tree->topLevelItemCount())
            report["projectSection"] = tree->topLevelItem(0)->text(0);
    }

    // The "New Project" question's title, read while it is open.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&report, &poll] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            report["newProjectTitle"] = modal->windowTitle();
            poll.stop();
            modal->close();
        }
    });
    poll.start();
    window->onNewProjectRequested();
    poll.stop();

    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
    report["yes"] = box.button(QMessageBox::Yes)->text();
    report["no"] = box.button(QMessageBox::No)->text();
    return report;
}

// The child's main: what the window shows, written to `reportPath`.
bool writeReport(const QString &reportPath)
{
    return TestKit::writeFile(reportPath, QJsonDocument(reportWindow()).toJson());
}

// A single "&" marks the accelerator; "&&" is a plain ampersand.
QChar accelerator(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

// Where `texts` share an accelerator: the texts, else empty.
QString clashingAccelerators(const QStringList &texts)
{
    QHash<QChar, QString> seen;
    for (const QString &text : texts) {
        const QChar key = accelerator(text);
        if (key.isNull())
            continue;
        if (seen.contains(key))
            return seen.value(key) + " / " + text;
        seen.insert(key, text);
    }
    return QString();
}

} // namespace

void TestWindowLanguages::shownTexts_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("systemLanguage"); // LANGUAGE, the system's interface languages
    QTest::addColumn<QString>("language");          // the program's catalogue, empty for English

    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << QByteArray() << "de";
    // Only the language part counts: Canadian French, Brazilian Portuguese, Simplified Chinese.
    QTest::newRow("Canada, French") << QByteArray("fr_CA.UTF-8") << QByteArray() << "fr";
    QTest::newRow("Portugal") << QByteArray("pt_PT") << QByteArray() << "pt";
    QTest::newRow("Taiwan") << QByteArray("zh_TW") << QByteArray() << "zh";
    QTest::newRow("Spanish") << QByteArray("es_ES.UTF-8") << QByteArray() << "es";
    QTest::newRow("Italian") << QByteArray("it_IT.UTF-8") << QByteArray() << "it";
    QTest::newRow("Dutch") << QByteArray("nl_NL.UTF-8") << QByteArray() << "nl";
    QTest::newRow("Polish") << QByteArray("pl_PL.UTF-8") << QByteArray() << "pl";
    QTest::newRow("Japanese") << QByteArray("ja_JP.UTF-8") << QByteArray() << "ja";
    QTest::newRow("no LANG, a Japanese system")
        << QByteArray() << QByteArray("ja_JP") << "ja";
    QTest::newRow("British English") << QByteArray("en_GB.UTF-8") << QByteArray() << "";
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray() << "";
    QTest::newRow("POSIX") << QByteArray("POSIX") << QByteArray() << "";
}

void TestWindowLanguages::shownTexts()
{
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, systemLanguage);
    QFETCH(QString, language);

    TestKit::TempHome home;
    const QString reportPath = home.filePath("report.json");
    QMap<QString, QString> set{{"LANG", QString::fromLatin1(lang)},
                               {"TSV_LANGUAGE_REPORT", reportPath}};
    if (!systemLanguage.isEmpty())
        set.insert("LANGUAGE", QString::fromLatin1(systemLanguage));
    const WindowTest::SelfRun child =
        WindowTest::runSelf({"LC_ALL", "LC_MESSAGES", "LANGUAGE"}, set, 120000);
    QVERIFY(child.finished);
    QCOMPARE(child.exitCode, 0);
    const QJsonObject report = QJsonDocument::fromJson(TestKit::readFile(reportPath)).object();
    QVERIFY2(!report.isEmpty(), "the child wrote no report");
    QCOMPARE(report["language"].toString(), language);

    // What the catalogues built into the program and Qt's own say for each text.
    QTranslator own;
    QTranslator qt;
    if (!language.isEmpty()) {
        QVERIFY(own.load(Startup::translationResource(language)));
        QVERIFY(qt.load(QLocale(language), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QVERIFY(report["loaded"].toArray().contains(QJsonValue("tessaravine")));
    }
    const auto expected = [](const QTranslator &translator, const char *context,
                             const char *source) {
        const QString translated = translator.translate(context, source);
        return translated.isEmpty() ? QString::fromUtf8(source) : translated;
    };

    QCOMPARE(report["windowTitle"].toString(), QStringLiteral("Tessaravine"));
    QCOMPARE(report["welcome"].toString(), expected(own, "Tessaravine", "Create Profile"));
    const QJsonArray menus = report["menus"].toArray();
    QVERIFY(menus.size() >= 2);
    QCOMPARE(menus[0].toObject()["title"].toString(),
             expected(own, "Tessaravine", "&Tessaravine"));
    QCOMPARE(menus[1].toObject()["title"].toString(), expected(own, "ProjectsPart", "Projects"));
    QCOMPARE(report["projectSection"].toString(),
             expected(own, "ProjectWindow", "%1 (%2)")
                 .arg(expected(own, "ProjectWindow", "Inbox"), QStringLiteral("0")));
    QCOMPARE(report["newProjectTitle"].toString(), expected(own, "ProjectsPart", "New Project"));
    QCOMPARE(report["yes"].toString(), expected(qt, "QPlatformTheme", "&Yes"));
    QCOMPARE(report["no"].toString(), expected(qt, "QPlatformTheme", "&No"));
    if (language == "de") {
        // Qt's own catalogue is there whatever state the program's is in.
        QCOMPARE(report["yes"].toString(), QStringLiteral("&Ja"));
    }

    // Accelerators are unique within the menu bar and within each menu.
    QStringList titles;
    for (const QJsonValue &menu : menus) {
        titles.append(menu.toObject()["title"].toString());
        QStringList entries;
        for (const QJsonValue &entry : menu.toObject()["entries"].toArray())
            entries.append(entry.toString());
        const QString clash = clashingAccelerators(entries);
        QVERIFY2(clash.isEmpty(), qPrintable(titles.last() + ": " + clash));
    }
    QVERIFY2(clashingAccelerators(titles).isEmpty(), qPrintable(clashingAccelerators(titles)));
}

TSV_WINDOW_TEST_MAIN_WITH_CHILD(TestWindowLanguages, "TSV_LANGUAGE_REPORT", writeReport)

#include "tst_windowlanguages.moc"
