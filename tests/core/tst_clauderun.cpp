#include "core/ClaudeRun.h"
#include "TestKit.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using TestKit::StandIn;
using TestKit::StandInReply;

Q_DECLARE_METATYPE(ClaudeRun::EndKind)

class TestClaudeRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ends_data();
    void ends();
    void failedStartsEndOnce_data();
    void failedStartsEndOnce();
    void hangEndsOnceAtTheLimit();
    void cancelKillsAndSaysNothing();

private:
    // Waits for the one end, then lets the loop run on a little to catch a second one.
    static ClaudeRun::End waitForOneEnd(QSignalSpy &spy, int timeoutMs, bool *one);

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    QString m_bin;
};

void TestClaudeRun::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bin = m_home->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_bin));
    m_path = std::make_unique<TestKit::ScopedEnv>("PATH", QFile::encodeName(m_bin));
}

void TestClaudeRun::cleanup()
{
    m_path.reset();
    m_home.reset();
}

ClaudeRun::End TestClaudeRun::waitForOneEnd(QSignalSpy &spy, int timeoutMs, bool *one)
{
    if (spy.isEmpty())
        spy.wait(timeoutMs);
    QTest::qWait(150);
    *one = spy.count() == 1;
    return spy.isEmpty() ? ClaudeRun::End() : spy.first().first().value<ClaudeRun::End>();
}

void TestClaudeRun::ends_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<ClaudeRun::EndKind>("kind");
    QTest::addColumn<QString>("reply");
    QTest::newRow("reply trimmed") << QByteArray("\n\n  Hello <b>x</b>\n\n") << QByteArray() << 0
                                   << ClaudeRun::EndKind::Reply << "Hello <b>x</b>";
    QTest::newRow("reply despite an error exit") << QByteArray("partial") << QByteArray("bad\n")
                                                 << 1 << ClaudeRun::EndKind::Reply << "partial";
    QTest::newRow("error exit") << QByteArray(" \n") << QByteArray(500, 'e') << 1
                                << ClaudeRun::EndKind::ExitError << "";
    QTest::newRow("empty reply") << QByteArray() << QByteArray("warn") << 0
                                 << ClaudeRun::EndKind::EmptyReply << "";
}

void TestClaudeRun::ends()
{
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);
    QFETCH(ClaudeRun::EndKind, kind);
    QFETCH(QString, reply);

    StandIn claude(m_bin, QStringLiteral("claude"));
    QVERIFY(claude.isValid());
    claude.setDefaultReply(StandInReply{out, err, exitCode, 0, false, {}});
    const QString work = m_home->filePath(QStringLiteral("a folder; rm -rf ~"));
    QVERIFY(QDir().mkpath(work));

    ClaudeRun run;
    QSignalSpy spy(&run, &ClaudeRun::ended);
    QVERIFY(run.start(QStringLiteral("the prompt"), 20000, {QStringLiteral("--x")}, work));
    QVERIFY(run.isRunning());
    QVERIFY(!run.start(QStringLiteral("second"), 20000, {}, work));
    bool one = false;
    const ClaudeRun::End end = waitForOneEnd(spy, 20000, &one);
    QVERIFY(one);
    QVERIFY(!run.isRunning());
    QCOMPARE(end.kind, kind);
    QCOMPARE(end.reply, reply);
    QCOMPARE(end.exitCode, exitCode);
    QCOMPARE(end.standardError, QString::fromUtf8(err));

    // The folder is the child's working folder, never part of a command line.
    const QList<TestKit::StandInCall> calls = claude.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().args, (QStringList{"-p", "--output-format", "text", "--x"}));
    QCOMPARE(calls.first().stdinData, QByteArray("the prompt"));
    QCOMPARE(calls.first().workingDir, QDir(work).canonicalPath());
}

void TestClaudeRun::failedStartsEndOnce_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<ClaudeRun::EndKind>("kind");
    QTest::newRow("not installed") << false << true << ClaudeRun::EndKind::NotInstalled;
    QTest::newRow("folder removed") << true << false << ClaudeRun::EndKind::FailedToStart;
}

void TestClaudeRun::failedStartsEndOnce()
{
    QFETCH(bool, installed);
    QFETCH(bool, folderExists);
    QFETCH(ClaudeRun::EndKind, kind);
    std::unique_ptr<StandIn> claude;
    if (installed)
        claude = std::make_unique<StandIn>(m_bin, QStringLiteral("claude"));
    const QString work = m_home->filePath(QStringLiteral("work"));
    if (folderExists)
        QVERIFY(QDir().mkpath(work));

    ClaudeRun run;
    QSignalSpy spy(&run, &ClaudeRun::ended);
    QVERIFY(run.start(QStringLiteral("p"), 20000, {}, work));
    // Never from inside start(): a caller may connect afterwards.
    QCOMPARE(spy.count(), 0);
    bool one = false;
    QCOMPARE(waitForOneEnd(spy, 5000, &one).kind, kind);
    QVERIFY(one);
    QVERIFY(!run.isRunning());
    if (claude)
        QCOMPARE(claude->calls().size(), 0);
}

void TestClaudeRun::hangEndsOnceAtTheLimit()
{
    StandIn claude(m_bin, QStringLiteral("claude"));
    StandInReply reply;
    reply.hang = true;
    reply.dialogue = {TestKit::StandInStep::write("so far\n")};
    claude.setDefaultReply(reply);

    ClaudeRun run;
    QSignalSpy spy(&run, &ClaudeRun::ended);
    QVERIFY(run.start(QStringLiteral("p"), 600, {}, QString()));
    bool one = false;
    const ClaudeRun::End end = waitForOneEnd(spy, 10000, &one);
    QVERIFY(one);
    QCOMPARE(end.kind, ClaudeRun::EndKind::TimedOut);
    QCOMPARE(end.reply, QStringLiteral("so far"));
}

void TestClaudeRun::cancelKillsAndSaysNothing()
{
    StandIn claude(m_bin, QStringLiteral("claude"));
    StandInReply reply;
    reply.hang = true;
    claude.setDefaultReply(reply);

    ClaudeRun run;
    QSignalSpy spy(&run, &ClaudeRun::ended);
    QVERIFY(run.start(QStringLiteral("p"), 60000, {}, QString()));
    QVERIFY(claude.waitForCalls(1, 10000));
    run.cancel();
    QVERIFY(!run.isRunning());
    QTest::qWait(300);
    QCOMPARE(spy.count(), 0);
    // Free for the next run at once.
    claude.setDefaultReply(StandInReply{"next", {}, 0, 0, false, {}});
    QVERIFY(run.start(QStringLiteral("p"), 20000, {}, QString()));
    bool one = false;
    QCOMPARE(waitForOneEnd(spy, 20000, &one).reply, QStringLiteral("next"));
    QVERIFY(one);
}

TSV_TEST_GUILESS_MAIN(TestClaudeRun)
#include "tst_clauderun.moc"
