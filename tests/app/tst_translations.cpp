#include "TestKit.h"
#include "TranslationCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

// The catalogues of the nine languages against the sources as they stand: lupdate refreshes
// copies of them (never the committed files) and every text must then be translated in full.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
    void lupdateWarnings_data();
    void lupdateWarnings();
    void everyTextTranslated();
    void pairedTextsAgree_data();
    void pairedTextsAgree();
};

using TranslationCheck::Message;

void TestTranslations::rules_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("numerus");
    QTest::addColumn<bool>("unfinished");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    QTest::newRow("finished") << "de" << "Open %1 in %2" << false << false
                              << QStringList{"%1 in %2 öffnen"} << none;
    QTest::newRow("placeholders in another order")
        << "ja" << "Open %1 in %2" << false << false << QStringList{"%2 で %1 を開く"} << none;
    QTest::newRow("a lost %2") << "fr" << "Open %1 in %2" << false << false
                               << QStringList{"Ouvrir %1"} << QStringList{"placeholders %1 instead of %1 %2"};
    QTest::newRow("an extra placeholder")
        << "es" << "Close" << false << false << QStringList{"Cerrar %1"}
        << QStringList{"placeholders %1 instead of "};
    QTest::newRow("%L1 counts as %1") << "it" << "%L1 items" << false << false
                                      << QStringList{"%1 elementi"} << none;
    QTest::newRow("accelerator kept") << "de" << "&File" << false << false
                                      << QStringList{"&Datei"} << none;
    QTest::newRow("accelerator after the text")
        << "zh" << "&Profile" << false << false << QStringList{"配置文件(&P)"} << none;
    QTest::newRow("a doubled &") << "nl" << "&File" << false << false
                                 << QStringList{"&Bes&tand"} << QStringList{"2 accelerator(s) instead of 1"};
    QTest::newRow("a lost &") << "pl" << "&Edit" << false << false << QStringList{"Edycja"}
                              << QStringList{"0 accelerator(s) instead of 1"};
    QTest::newRow("&& is a plain ampersand")
        << "pt" << "Terms && Conditions" << false << false << QStringList{"Termos && Condições"}
        << none;
    QTest::newRow("&& turned into an accelerator")
        << "pt" << "Terms && Conditions" << false << false << QStringList{"Termos & Condições"}
        << QStringList{"1 accelerator(s) instead of 0"};
    QTest::newRow("unfinished") << "de" << "Close" << false << true << QStringList{""}
                                << QStringList{"unfinished"};
    QTest::newRow("unfinished with a draft")
        << "de" << "Close" << false << true << QStringList{"Schließen"} << QStringList{"unfinished"};
    QTest::newRow("empty") << "fr" << "Close" << false << false << QStringList{" "}
                           << QStringList{"empty translation"};
    QTest::newRow("plural forms in full")
        << "pl" << "%n tab(s)" << true << false
        << QStringList{"%n karta", "%n karty", "%n kart"} << none;
    QTest::newRow("a missing plural form")
        << "pl" << "%n tab(s)" << true << false << QStringList{"%n karta", "%n karty"}
        << QStringList{"missing plural form (2 of 3)"};
    QTest::newRow("an empty plural form")
        << "de" << "%n tab(s)" << true << false << QStringList{"%n Tab", ""}
        << QStringList{"empty translation"};
    QTest::newRow("one form in Japanese") << "ja" << "%n tab(s)" << true << false
                                          << QStringList{"%n 個のタブ"} << none;
    QTest::newRow("a \\U escape misread")
        << "de" << QString::fromUtf8("\xEF\x94\xB4 %n urgent") << true << false
        << QStringList{"%n dringend", "%n dringend"}
        << QStringList{"a private-use character in the source"};
    QTest::newRow("%n lost in a plural form")
        << "de" << "%n tab(s)" << true << false << QStringList{"ein Tab", "%n Tabs"}
        << QStringList{"placeholders  instead of %n"};
}

void TestTranslations::rules()
{
    QFETCH(QString, language);
    QFETCH(QString, source);
    QFETCH(bool, numerus);
    QFETCH(bool, unfinished);
    QFETCH(QStringList, translations);
    QFETCH(QStringList, expected);
    Message message;
    message.context = QStringLiteral("Context");
    message.source = source;
    message.numerus = numerus;
    message.unfinished = unfinished;
    message.translations = translations;
    QCOMPARE(TranslationCheck::problems(message, language), expected);
}

void TestTranslations::lupdateWarnings_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("progress only")
        << "Updating '/tmp/x/tessaravine_de.ts'...\n    Found 506 source text(s) (0 new and 506 "
           "already existing)\n"
        << QStringList{};
    QTest::newRow("lacks Q_OBJECT")
        << "/src/a/B.cpp:12: Class 'B' lacks Q_OBJECT macro\nUpdating 'x.ts'...\n"
        << QStringList{"/src/a/B.cpp:12: Class 'B' lacks Q_OBJECT macro"};
    QTest::newRow("unknown class")
        << "/src/w/W.cpp:9: Qualifying with unknown namespace/class ::W\n"
        << QStringList{"/src/w/W.cpp:9: Qualifying with unknown namespace/class ::W"};
}

void TestTranslations::lupdateWarnings()
{
    QFETCH(QString, output);
    QFETCH(QStringList, expected);
    QCOMPARE(TranslationCheck::lupdateWarnings(output), expected);
}

static QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestTranslations::everyTextTranslated()
{
    const QStringList tsFiles = lines(QStringLiteral(TSV_TS_LIST));
    QCOMPARE(tsFiles.size(), 9);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QStringList copies;
    for (const QString &ts : tsFiles) {
        const QString copy = scratch.filePath(QFileInfo(ts).fileName());
        QVERIFY2(QFile::copy(ts, copy), qPrintable(ts));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        copies.append(copy);
    }

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = lines(QStringLiteral(TSV_LUPDATE_OPTIONS));
    arguments << QStringLiteral("-I") << QStringLiteral(TSV_SOURCE_DIR)
              << QStringLiteral("@") + QStringLiteral(TSV_SOURCES_LIST) << QStringLiteral("-ts")
              << copies;
    lupdate.start(QStringLiteral(TSV_LUPDATE_PATH), arguments);
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish in two minutes");
    const QString output = QString::fromUtf8(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             qPrintable(output));
    const QStringList warnings = TranslationCheck::lupdateWarnings(output);
    for (const QString &warning : warnings) {
        qWarning("lupdate: %s", qPrintable(warning));
    }

    // One line per text and fault, naming every language that has it.
    QMap<QString, QStringList> faults;
    int messages = -1;
    for (const QString &copy : copies) {
        QList<Message> read;
        QString language;
        QString error;
        QVERIFY2(TranslationCheck::read(copy, &read, &language, &error),
                 qPrintable(copy + ": " + error));
        QVERIFY2(messages < 0 || messages == read.size(), qPrintable(copy));
        messages = read.size();
        for (const Message &message : read) {
            for (const QString &problem : TranslationCheck::problems(message, language)) {
                faults[QStringLiteral("%1 \"%2\" (context %3)")
                           .arg(problem, message.source, message.context)]
                    .append(language);
            }
        }
    }
    for (auto it = faults.cbegin(); it != faults.cend(); ++it) {
        qWarning("%s: %s", qPrintable(it.key()), qPrintable(it.value().join(QLatin1Char(' '))));
    }
    qInfo("%d messages, %lld faulty, %lld lupdate warning(s)", messages,
          qlonglong(faults.size()), qlonglong(warnings.size()));
    QVERIFY2(warnings.isEmpty(), "lupdate warned (see above)");
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 text(s) not translated in full "
                                                         "(see above)")
                                              .arg(faults.size())));
}

void TestTranslations::pairedTextsAgree_data()
{
    QTest::addColumn<QString>("ts");
    for (const QString &ts : lines(QStringLiteral(TSV_TS_LIST)))
        QTest::newRow(qPrintable(QFileInfo(ts).baseName())) << ts;
}

// Where the program looks for one translated text inside another, every language's pair must
// match, or the program stops recognising the case. The text shown is the translation, or the
// English source while there is none.
void TestTranslations::pairedTextsAgree()
{
    QFETCH(QString, ts);
    QList<Message> messages;
    QString language;
    QString error;
    QVERIFY2(TranslationCheck::read(ts, &messages, &language, &error), qPrintable(error));
    const auto shown = [&messages](const QString &context, const QString &source) {
        for (const Message &message : messages) {
            if (message.context == context && message.source == source) {
                const QString translation = message.translations.value(0);
                return message.unfinished || translation.isEmpty() ? source : translation;
            }
        }
        return QString();
    };
    struct Pair
    {
        const char *context, *part, *wholeContext, *whole;
    };
    const Pair pairs[] = {
        // The login dialog goes back to the e-mail page on an "expired" code.
        {"LoginDialog", "expired", "AccountManager", "Code expired. Please request a new one."},
    };
    for (const Pair &pair : pairs) {
        const QString part = shown(pair.context, pair.part);
        const QString whole = shown(pair.wholeContext, pair.whole);
        QVERIFY2(!part.isEmpty(), pair.part);
        QVERIFY2(!whole.isEmpty(), pair.whole);
        QVERIFY2(whole.contains(part, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("%1: \"%2\" is not in \"%3\"")
                                .arg(language, part, whole)));
    }
}

TSV_TEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
