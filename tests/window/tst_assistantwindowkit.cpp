// The tear-down of the assistant window tests: when it fails, the case's window, claude,
// variables, server and home are gone all the same, so that the next case never starts under
// them. The failing case runs in a child process, where its failure is expected; the test reads
// what the child saw.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "AssistantWindowKit.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "platform/SecretStore.h"

namespace {

// The child's case: a session token stored behind the kit's back, with no window to take it
// out, so that the tear-down's wait for the token to go runs out. Whether the token was there
// goes to `stored`, what the tear-down left to `left`.
class FailingTearDown : public AssistantWindowTest::WindowCase
{
    Q_OBJECT

public:
    bool stored = false;
    QStringList left;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_secretBus.start()); }
    void cleanupTestCase() { m_secretBus.stop(); }
    void init() { startCase(); }
    void cleanup()
    {
        stored = m_secretBus.itemsNamed(AccountManager::TokenKey) == 1;
        endCase();
        if (m_window)
            left << "window";
        if (m_claude)
            left << "claude";
        if (!m_envs.empty())
            left << "variables";
        if (m_server)
            left << "server";
        if (m_home)
            left << "home";
    }

    void tokenLeftBehind()
    {
        SecretStore secrets;
        bool written = false;
        secrets.write(AccountManager::TokenKey, "tok-left", this,
                      [&](bool persisted) { written = persisted; });
        QVERIFY(QTest::qWaitFor([&] { return written; }, 5000));
    }
};

// The child's main: the case run, its failures and what its tear-down left written to
// `reportPath`, its own output beside it.
bool runFailingCase(const QString &reportPath)
{
    FailingTearDown test;
    const int failures = QTest::qExec(&test, {"failing", "-o", reportPath + ".txt,txt"});
    const QJsonObject report{{"failures", failures},
                             {"stored", test.stored},
                             {"left", QJsonArray::fromStringList(test.left)}};
    return TestKit::writeFile(reportPath, QJsonDocument(report).toJson());
}

} // namespace

class TestAssistantWindowKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedTearDownStillResets()
    {
        TestKit::TempHome home;
        const QString reportPath = home.filePath("report.json");
        const WindowTest::SelfRun child =
            WindowTest::runSelf({}, {{"TSV_KIT_REPORT", reportPath}}, 120000);
        QVERIFY(child.finished);
        QCOMPARE(child.exitCode, 0);
        const QJsonObject report = QJsonDocument::fromJson(TestKit::readFile(reportPath)).object();
        // The tear-down did fail: its wait for the token ran out.
        QVERIFY(report["stored"].toBool());
        QVERIFY2(report["failures"].toInt() == 1,
                 TestKit::readFile(reportPath + ".txt").constData());
        QCOMPARE(report["left"].toArray(), QJsonArray());
    }
};

TSV_WINDOW_TEST_MAIN_WITH_CHILD(TestAssistantWindowKit, "TSV_KIT_REPORT", runFailingCase)

#include "tst_assistantwindowkit.moc"
