#include "core/ClaudeOneShot.h"
#include "TestKit.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using TestKit::StandIn;
using TestKit::StandInReply;

namespace {

ClaudeOneShot::Result resultOf(const QSignalSpy &spy)
{
    return spy.first().first().value<ClaudeOneShot::Result>();
}

} // namespace

class TestClaudeOneShot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void runsWithPromptOnStdin_data();
    void runsWithPromptOnStdin();
    void hungChildIsKilledAtTheLimit();
    void childThatIgnoresItsInput();
    void failuresToStart_data();
    void failuresToStart();
    void oneRunAtATime();
    void spans_data();
    void spans();

private:
    // Waits for the one report, then lets the loop run on a little to catch a second one.
    static bool waitForOneReport(QSignalSpy &spy, int timeoutMs);

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    QString m_bin;
};

void TestClaudeOneShot::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bin = m_home->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_bin));
    // Only the stand-in can be found: nothing on the machine's own PATH.
    m_path = std::make_unique<TestKit::ScopedEnv>("PATH", QFile::encodeName(m_bin));
}

void TestClaudeOneShot::cleanup()
{
    m_path.reset();
    m_home.reset();
}

bool TestClaudeOneShot::waitForOneReport(QSignalSpy &spy, int timeoutMs)
{
    if (spy.isEmpty() && !spy.wait(timeoutMs)) {
        return false;
    }
    QTest::qWait(100);
    return spy.count() == 1;
}

void TestClaudeOneShot::runsWithPromptOnStdin_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("success") << QByteArray("Sure. {\"events\": []}\n") << QByteArray() << 0 << true;
    QTest::newRow("error exit") << QByteArray("partial") << QByteArray("Invalid API key\n") << 3
                                << false;
    QTest::newRow("large output") << QByteArray(300 * 1024, 'o') << QByteArray(70 * 1024, 'e') << 0
                                  << true;
}

void TestClaudeOneShot::runsWithPromptOnStdin()
{
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);
    QFETCH(bool, succeeded);

    StandIn claude(m_bin, QStringLiteral("claude"));
    QVERIFY(claude.isValid());
    StandInReply reply;
    reply.stdoutData = out;
    reply.stderrData = err;
    reply.exitCode = exitCode;
    claude.setDefaultReply(reply);

    const QString work = m_home->filePath(QStringLiteral("project folder"));
    QVERIFY(QDir().mkpath(work));
    // Bigger than a pipe's buffer, several lines, quotes and non-Latin text.
    const QString prompt = QStringLiteral("Plan my day: \"it's\" ünïcode 日本\n").repeated(4000);

    ClaudeOneShot run;
    QSignalSpy spy(&run, &ClaudeOneShot::finished);
    QVERIFY(
        run.start(prompt, 20000, {QStringLiteral("--allowedTools"), QStringLiteral("Read")}, work));
    QVERIFY(run.isRunning());
    QVERIFY(waitForOneReport(spy, 20000));
    QVERIFY(!run.isRunning());

    const ClaudeOneShot::Result result = resultOf(spy);
    QCOMPARE(result.outcome, ClaudeOneShot::Outcome::Finished);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.succeeded(), succeeded);
    QCOMPARE(result.standardOutput, QString::fromUtf8(out));
    QCOMPARE(result.standardError, QString::fromUtf8(err));
    QCOMPARE(result.reason.isEmpty(), succeeded);

    const QList<TestKit::StandInCall> calls = claude.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().args,
             (QStringList{"-p", "--output-format", "text", "--allowedTools", "Read"}));
    QCOMPARE(calls.first().stdinData, prompt.toUtf8());
    QCOMPARE(calls.first().workingDir, QDir(work).canonicalPath());
}

void TestClaudeOneShot::hungChildIsKilledAtTheLimit()
{
    StandIn claude(m_bin, QStringLiteral("claude"));
    QVERIFY(claude.isValid());
    StandInReply reply;
    reply.hang = true;
    claude.setDefaultReply(reply);

    ClaudeOneShot run;
    QSignalSpy spy(&run, &ClaudeOneShot::finished);
    QVERIFY(run.start(QStringLiteral("hello"), 500));
    // The stand-in records the call once its input is closed, then hangs.
    QVERIFY(claude.waitForCalls(1, 10000));
    QCOMPARE(claude.calls().first().stdinData, QByteArray("hello"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[ClaudeOneShot\\]")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[ClaudeOneShot\\]")));
    QVERIFY(waitForOneReport(spy, 10000));

    const ClaudeOneShot::Result result = resultOf(spy);
    QCOMPARE(result.outcome, ClaudeOneShot::Outcome::TimedOut);
    QVERIFY(!result.succeeded());
    QVERIFY(result.reason.contains(QLatin1String("500 ms")));
    // Reported once the killed child had ended, not by the fallback for a child that lingers.
    QVERIFY(!result.reason.contains(QLatin1String("did not end")));
    QVERIFY(!run.isRunning());

    // The object is free for the next run.
    claude.setDefaultReply(StandInReply{"again", {}, 0, 0, false, {}});
    QSignalSpy next(&run, &ClaudeOneShot::finished);
    QVERIFY(run.start(QStringLiteral("next"), 20000));
    QVERIFY(waitForOneReport(next, 20000));
    QCOMPARE(resultOf(next).standardOutput, QStringLiteral("again"));
}

void TestClaudeOneShot::childThatIgnoresItsInput()
{
    // A program that exits without reading: writing the rest of a long prompt into the closed
    // pipe must neither kill this process nor lose the report.
    const QString path = m_bin + QStringLiteral("/claude");
    QVERIFY(TestKit::writeFile(path, "#!/bin/sh\necho early\nexit 4\n"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner));

    ClaudeOneShot run;
    QSignalSpy spy(&run, &ClaudeOneShot::finished);
    QVERIFY(run.start(QString(4 * 1024 * 1024, QLatin1Char('p')), 20000));
    QVERIFY(waitForOneReport(spy, 20000));
    const ClaudeOneShot::Result result = resultOf(spy);
    QCOMPARE(result.outcome, ClaudeOneShot::Outcome::Finished);
    QCOMPARE(result.exitCode, 4);
    QCOMPARE(result.standardOutput, QStringLiteral("early\n"));
}

void TestClaudeOneShot::failuresToStart_data()
{
    QTest::addColumn<QByteArray>("program"); // empty: the stand-in
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("workingDir");
    QTest::newRow("not installed") << QByteArray() << false << QString();
    QTest::newRow("working folder missing") << QByteArray() << true << "no such folder";
    QTest::newRow("cannot be run")
        << QByteArray("#!/nonexistent/interpreter\n") << true << QString();
}

void TestClaudeOneShot::failuresToStart()
{
    QFETCH(QByteArray, program);
    QFETCH(bool, installed);
    QFETCH(QString, workingDir);
    std::unique_ptr<StandIn> claude;
    if (!program.isEmpty()) {
        const QString path = m_bin + QStringLiteral("/claude");
        QVERIFY(TestKit::writeFile(path, program));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else if (installed) {
        claude = std::make_unique<StandIn>(m_bin, QStringLiteral("claude"));
        QVERIFY(claude->isValid());
    }
    const QString dir = workingDir.isEmpty() ? QString() : m_home->filePath(workingDir);

    ClaudeOneShot run;
    QSignalSpy spy(&run, &ClaudeOneShot::finished);
    QVERIFY(run.start(QStringLiteral("prompt"), 20000, {}, dir));
    // Reported later, so that a caller may connect after starting.
    QCOMPARE(spy.count(), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[ClaudeOneShot\\]")));
    QVERIFY(waitForOneReport(spy, 5000));
    const ClaudeOneShot::Result result = resultOf(spy);
    QCOMPARE(result.outcome, ClaudeOneShot::Outcome::FailedToStart);
    QVERIFY(!result.succeeded());
    QVERIFY(!result.reason.isEmpty());
    if (claude) {
        QVERIFY(claude->calls().isEmpty());
    }
}

void TestClaudeOneShot::oneRunAtATime()
{
    StandIn claude(m_bin, QStringLiteral("claude"));
    QVERIFY(claude.isValid());
    claude.setDefaultReply(StandInReply{"first", {}, 0, 300, false, {}});

    ClaudeOneShot run;
    QSignalSpy spy(&run, &ClaudeOneShot::finished);
    QVERIFY(run.start(QStringLiteral("one"), 20000));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[ClaudeOneShot\\]")));
    QVERIFY(!run.start(QStringLiteral("two"), 20000));
    QVERIFY(waitForOneReport(spy, 20000));
    QCOMPARE(resultOf(spy).standardOutput, QStringLiteral("first"));
    QCOMPARE(claude.calls().size(), 1);
    QCOMPARE(claude.calls().first().stdinData, QByteArray("one"));
}

void TestClaudeOneShot::spans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("object"); // compact JSON of the parsed object, empty: none
    QTest::addColumn<QString>("array");

    QTest::newRow("object in prose")
        << "Here you go:\n```json\n{\"a\": {\"b\": [1, 2]}}\n```\nDone."
        << R"({"a":{"b":[1,2]}})"
        << "[1,2]";
    QTest::newRow("array in prose") << "Result: [{\"id\": 1}, {\"id\": 2}] end"
                                    << "" // "{...}, {...}" is no single object
                                    << R"([{"id":1},{"id":2}])";
    QTest::newRow("nothing") << "I could not find anything."
                             << ""
                             << "";
    QTest::newRow("closing before opening") << "} and ] then { and ["
                                            << ""
                                            << "";
    QTest::newRow("broken json") << "{\"a\": [1, }"
                                 << ""
                                 << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestClaudeOneShot::spans()
{
    QFETCH(QString, text);
    QFETCH(QString, object);
    QFETCH(QString, array);

    bool ok = true;
    const QJsonObject parsedObject = ClaudeOneShot::parseObjectSpan(text, &ok);
    QCOMPARE(ok, !object.isEmpty());
    if (ok) {
        QCOMPARE(QString::fromUtf8(QJsonDocument(parsedObject).toJson(QJsonDocument::Compact)),
                 object);
    }
    const QJsonArray parsedArray = ClaudeOneShot::parseArraySpan(text, &ok);
    QCOMPARE(ok, !array.isEmpty());
    if (ok) {
        QCOMPARE(QString::fromUtf8(QJsonDocument(parsedArray).toJson(QJsonDocument::Compact)),
                 array);
    }
}

TSV_TEST_GUILESS_MAIN(TestClaudeOneShot)
#include "tst_claudeoneshot.moc"
