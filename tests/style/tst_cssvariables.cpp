#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "TestKit.h"

namespace {

// Every custom property a page, style sheet or script under `top` uses with var(--name) and
// nothing there defines, with the places it is used. A definition is a declaration "--name:" in
// any of those files or a theme writer's C++ call var("name", ...).
QMap<QString, QStringList> undefinedProperties(const QString &top)
{
    static const QRegularExpression use(QStringLiteral("var\\(\\s*--([A-Za-z0-9_-]+)"));
    static const QRegularExpression declaration(QStringLiteral("--([A-Za-z0-9_-]+)\\s*:"));
    static const QRegularExpression writer(QStringLiteral("\\bvar\\(\"([A-Za-z0-9_-]+)\""));
    QMap<QString, QStringList> used;
    QSet<QString> defined;
    QDirIterator files(top, {"*.css", "*.html", "*.js", "*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = use.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const int line = int(QStringView(text).left(match.capturedStart()).count('\n')) + 1;
            used[match.captured(1)] << QStringLiteral("%1:%2").arg(path).arg(line);
        }
        for (const QRegularExpression *pattern : {&declaration, &writer}) {
            for (auto it = pattern->globalMatch(text); it.hasNext();)
                defined.insert(it.next().captured(1));
        }
    }
    for (const QString &name : std::as_const(defined))
        used.remove(name);
    return used;
}

} // namespace

// A page that uses a custom property no theme defines falls back (or to nothing) in every theme,
// and its text can end up unreadable; the sources must use only what they define.
class TestCssVariables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanner_data();
    void scanner();
    void sourcesUseOnlyDefinedProperties();
};

void TestCssVariables::scanner_data()
{
    QTest::addColumn<QByteArray>("page");  // page.html
    QTest::addColumn<QByteArray>("theme"); // Theme.cpp
    QTest::addColumn<QStringList>("undefined");

    const QByteArray theme = "var(\"background\", Color::Background);\n"
                             "css += \"--radius-lg: 10px;\";\n";
    QTest::newRow("all defined") << QByteArray("body { background: var(--background);\n"
                                               "  border-radius: var( --radius-lg, 8px); }")
                                 << theme << QStringList();
    QTest::newRow("a name no theme has")
        << QByteArray("body {\n  background: var(--bg-primary, transparent); }") << theme
        << QStringList{"bg-primary @ 2"};
    QTest::newRow("defined in the page itself")
        << QByteArray(":root { --local: red; }\np { color: var(--local); }") << QByteArray()
        << QStringList();
}

void TestCssVariables::scanner()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, theme);
    QFETCH(QStringList, undefined);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(TestKit::writeFile(dir.filePath("pages/page.html"), page));
    QVERIFY(TestKit::writeFile(dir.filePath("Theme.cpp"), theme));
    QStringList found;
    const QMap<QString, QStringList> missing = undefinedProperties(dir.path());
    for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
        for (const QString &place : it.value())
            found << it.key() + " @ " + place.section(':', -1);
    }
    QCOMPARE(found, undefined);
}

void TestCssVariables::sourcesUseOnlyDefinedProperties()
{
    const QString top = QStringLiteral(TSV_SOURCE_DIR);
    QVERIFY(QFileInfo(top + "/style/CssTheme.cpp").isFile());
    QStringList report;
    const QMap<QString, QStringList> missing = undefinedProperties(top);
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        report << "--" + it.key() + ": used, never defined (" + it.value().join(", ") + ")";
    QVERIFY2(report.isEmpty(), qPrintable(report.join('\n')));
}

TSV_TEST_GUILESS_MAIN(TestCssVariables)
#include "tst_cssvariables.moc"
