#include "core/PageScript.h"
#include "TestKit.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// The scripts are run in a real JavaScript engine: a value that breaks out of its literal shows
// up as a syntax error, a changed value or code that ran.
class TestPageScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleQuotedRoundTrips_data();
    void singleQuotedRoundTrips();
    void jsonArgRoundTrips_data();
    void jsonArgRoundTrips();
    void jsonArgScalars_data();
    void jsonArgScalars();
    void guardedCallRunsOnlyWhenDefined();
    void guardedCallRefusesOddNames_data();
    void guardedCallRefusesOddNames();

private:
    static void addHostileRows(bool withLoneSurrogates);
};

void TestPageScript::addHostileRows(bool withLoneSurrogates)
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("apostrophe") << QStringLiteral("it's");
    QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
    QTest::newRow("backslashes") << QStringLiteral("C:\\dir\\ \\' \\\\");
    QTest::newRow("backslash at end") << QStringLiteral("end\\");
    QTest::newRow("line feed") << QStringLiteral("one\ntwo");
    QTest::newRow("carriage return") << QStringLiteral("one\rtwo\r\n");
    QTest::newRow("tab and controls")
        << (QStringLiteral("a\tb") + QChar(0) + QChar(1) + QChar(0x1f) + QChar(0x7f) + QChar(0x0b));
    QTest::newRow("line separators") << (QStringLiteral("a") + QChar(0x2028) + QChar(0x2029));
    QTest::newRow("script end") << QStringLiteral("</script><script>bad()</script><!--");
    QTest::newRow("breakout") << QStringLiteral("'); this.hacked = 1; ('");
    QTest::newRow("template") << QStringLiteral("`${this.hacked = 1}`");
    QTest::newRow("non-latin") << QStringLiteral("Grüße – 日本語 🎉");
    if (withLoneSurrogates) {
        QTest::newRow("lone surrogates")
            << (QStringLiteral("x") + QChar(0xd800) + QStringLiteral("y") + QChar(0xdc00));
    }
}

void TestPageScript::singleQuotedRoundTrips_data()
{
    addHostileRows(true);
}

void TestPageScript::singleQuotedRoundTrips()
{
    QFETCH(QString, value);
    const QString literal = PageScript::singleQuoted(value);

    QVERIFY(literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')));
    // Safe inside an HTML page and on one line, whatever the value.
    QVERIFY(!literal.contains(QLatin1Char('<')));
    QVERIFY(!literal.contains(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"))));

    QJSEngine engine;
    const QJSValue result =
        engine.evaluate(QStringLiteral("var v = ") + literal + QStringLiteral("; v"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), value);
    QVERIFY(engine.globalObject().property(QStringLiteral("hacked")).isUndefined());
}

void TestPageScript::jsonArgRoundTrips_data()
{
    // The JSON writer replaces lone surrogates; that is the writer's rule, not the literal's.
    addHostileRows(false);
}

void TestPageScript::jsonArgRoundTrips()
{
    QFETCH(QString, value);
    const QJsonObject object{{QStringLiteral("text"), value},
                             {value.isEmpty() ? QStringLiteral("k") : value, 1},
                             {QStringLiteral("list"), QJsonArray{value, 2.5, true, QJsonValue()}}};
    const QString expression = PageScript::jsonArg(object);
    QVERIFY(expression.startsWith(QLatin1String("JSON.parse('")));
    QVERIFY(!expression.contains(QLatin1Char('<')));

    QJSEngine engine;
    const QJSValue result =
        engine.evaluate(QStringLiteral("JSON.stringify(") + expression + QStringLiteral(")"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    const QJsonDocument back = QJsonDocument::fromJson(result.toString().toUtf8());
    QCOMPARE(back.object(), object);
    QVERIFY(engine.globalObject().property(QStringLiteral("hacked")).isUndefined());

    // Written in one pass, it is the JSON writer's compact text quoted as a literal.
    QCOMPARE(expression,
             QStringLiteral("JSON.parse(") +
                 PageScript::singleQuoted(QString::fromUtf8(
                     QJsonDocument(object).toJson(QJsonDocument::Compact))) +
                 QStringLiteral(")"));
    QCOMPARE(PageScript::guardedJsonCall(QStringLiteral("__f"), object),
             PageScript::guardedCall(QStringLiteral("__f"), {expression}));
}

void TestPageScript::jsonArgScalars_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("expected"); // JSON.stringify of what the page receives
    QTest::newRow("text") << QJsonValue(QStringLiteral("a'b\n")) << QStringLiteral("\"a'b\\n\"");
    QTest::newRow("number") << QJsonValue(-12.5) << QStringLiteral("-12.5");
    QTest::newRow("bool") << QJsonValue(false) << QStringLiteral("false");
    QTest::newRow("null") << QJsonValue() << QStringLiteral("null");
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined) << QStringLiteral("null");
    QTest::newRow("empty array") << QJsonValue(QJsonArray()) << QStringLiteral("[]");
    QTest::newRow("numbers")
        << QJsonValue(QJsonArray{qint64(1) << 50, 0.1, -3, 1e300, 2.0})
        << QStringLiteral("[1125899906842624,0.1,-3,1e+300,2]");
    QTest::newRow("lone surrogate as the writer has it")
        << QJsonValue(QStringLiteral("a") + QChar(0xd800))
        << QStringLiteral("\"a") + QChar(0xfffd) + QStringLiteral("\"");
}

void TestPageScript::jsonArgScalars()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, expected);
    QJSEngine engine;
    const QJSValue result = engine.evaluate(QStringLiteral("JSON.stringify(") +
                                            PageScript::jsonArg(value) + QStringLiteral(")"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), expected);
}

void TestPageScript::guardedCallRunsOnlyWhenDefined()
{
    QJSEngine engine;
    engine.evaluate(QStringLiteral("var window = this; var calls = [];"
                                   "window.__chatResponse = function() {"
                                   "  calls.push(Array.prototype.slice.call(arguments)); };"
                                   "window.app = { panel: { update: window.__chatResponse } };"));

    const QString hostile = QStringLiteral("'); calls.push('injected'); ('\n") + QChar(0x2028);
    const QJsonObject payload{{QStringLiteral("reply"), hostile}};
    const QString script = PageScript::guardedCall(
        QStringLiteral("window.__chatResponse"),
        {PageScript::singleQuoted(hostile), PageScript::jsonArg(payload), QStringLiteral("3")});
    QCOMPARE(script.left(script.indexOf(QLatin1Char('('))),
             QStringLiteral("window.__chatResponse && window.__chatResponse"));

    QJSValue result = engine.evaluate(script);
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    result = engine.evaluate(PageScript::guardedCall(QStringLiteral("app.panel.update"),
                                                     {PageScript::singleQuoted(hostile)}));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));

    const QJSValue calls = engine.globalObject().property(QStringLiteral("calls"));
    QCOMPARE(calls.property(QStringLiteral("length")).toInt(), 2);
    QCOMPARE(calls.property(0).property(0).toString(), hostile);
    QCOMPARE(calls.property(0).property(1).property(QStringLiteral("reply")).toString(), hostile);
    QCOMPARE(calls.property(0).property(2).toInt(), 3);
    QCOMPARE(calls.property(1).property(0).toString(), hostile);

    // A page without the function (or without a step of the path) is left alone, without error.
    for (const QString &missing :
         {QStringLiteral("__missing"), QStringLiteral("nothing.here.at.all"),
          QStringLiteral("app.missing.update")}) {
        result = engine.evaluate(PageScript::guardedCall(missing, {QStringLiteral("1")}));
        QVERIFY2(!result.isError(), qPrintable(missing + QLatin1String(": ") + result.toString()));
    }
    QCOMPARE(calls.property(QStringLiteral("length")).toInt(), 2);
}

void TestPageScript::guardedCallRefusesOddNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("code") << QStringLiteral("alert(1); f");
    QTest::newRow("empty step") << QStringLiteral("a..b");
    QTest::newRow("trailing dot") << QStringLiteral("a.");
    QTest::newRow("bracket") << QStringLiteral("a['b']");
    QTest::newRow("window alone") << QStringLiteral("window");
    QTest::newRow("leading digit") << QStringLiteral("1f");
    QTest::newRow("trailing line feed") << QStringLiteral("f\n");
}

void TestPageScript::guardedCallRefusesOddNames()
{
    QFETCH(QString, name);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[PageScript\\]")));
    QCOMPARE(PageScript::guardedCall(name, {QStringLiteral("1")}), QString());
}

TSV_TEST_GUILESS_MAIN(TestPageScript)
#include "tst_pagescript.moc"
