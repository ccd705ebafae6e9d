#include "projects/Project.h"
#include "projects/ProjectChat.h"
#include "projects/ProjectWindow.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>

#include "TestKit.h"

using TestKit::StandIn;
using TestKit::StandInReply;

namespace {

// The ids of this process's children that have not ended.
QStringList livingChildren()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    QStringList pids;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray stat = TestKit::readFile("/proc/" + pid + "/stat");
        // "pid (name) state ppid ...": the name may hold blanks, so split after its ")".
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self.toLatin1() && fields.at(0) != "Z")
            pids.append(pid);
    }
    return pids;
}

// The whole prompt of a first "hi" to the project "My Project", byte for byte.
const QString FirstPrompt = QStringLiteral(
    "You are the assistant for project \"My Project\". Your working directory is this project's "
    "folder on disk. The file CLAUDE.md in that directory is your long-term project brain — you "
    "have already read it. The user may ask questions about the project, request that you "
    "generate new documents/sheets/diagrams into the appropriate subfolders (docs/, sheets/, "
    "diagrams/, notes/), or edit CLAUDE.md to pin or forget items.\n\nSTAY FOCUSED: This is the "
    "My Project workspace and ONLY the My Project workspace. If the user brings up work that's "
    "clearly not about this project — their personal email, their calendar, general coding "
    "questions, a different project, idle chit-chat — politely redirect them to the general "
    "assistant in Tessaravine's profile home page: 'That's outside this project's scope. The "
    "general assistant on the profile home page is the right place for that — I'll stay here on "
    "My Project.' Do this once per session; don't be a nag about it. If the query is borderline "
    "(uncertain whether it belongs to this project), give the user the benefit of the doubt and "
    "help. The goal is focus, not gatekeeping. Your #1 priority is moving My Project "
    "forward.\n\nYou: hi\n\nUser: hi\n\nAssistant: ");

} // namespace

class TestProjectWindowChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void preambleIsFixed();
    void firstPromptAndArguments();
    void captureNoticeJoinsTheNextPrompt();
    void captureNoticeKeepsTypedText();
    void ends_data();
    void ends();
    void hangEndsAtTheLimit();
    void notInstalledKeepsTheMessage();
    void startFailureReturnsToIdle();
    void closingMidRunKillsTheRun();

private:
    void send(const QString &message);
    QString viewText() const { return m_window->chatView()->toPlainText(); }

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    std::unique_ptr<StandIn> m_claude;
    QString m_bin;
    Project *m_project = nullptr;
    std::unique_ptr<ProjectWindow> m_window;
};

void TestProjectWindowChat::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bin = m_home->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_bin));
    m_path = std::make_unique<TestKit::ScopedEnv>("PATH", QFile::encodeName(m_bin));
    m_claude = std::make_unique<StandIn>(m_bin, QStringLiteral("claude"));
    QVERIFY(m_claude->isValid());
    m_project = new Project(QStringLiteral("my-project"),
                            m_home->filePath(QStringLiteral("projects/my-project")));
    m_project->setDisplayName(QStringLiteral("My Project"));
    m_window = std::make_unique<ProjectWindow>(m_project);
}

void TestProjectWindowChat::cleanup()
{
    m_window.reset();
    delete m_project;
    m_claude.reset();
    m_path.reset();
    m_home.reset();
}

void TestProjectWindowChat::send(const QString &message)
{
    m_window->chatInput()->setPlainText(message);
    QVERIFY(m_window->sendButton()->isEnabled());
    m_window->sendButton()->click();
}

void TestProjectWindowChat::preambleIsFixed()
{
    const QString preamble = ProjectChat::preamble(QStringLiteral("%1"));
    QCOMPARE(preamble.size(), 1116);
    QCOMPARE(preamble.count(QStringLiteral("\n\n")), 2);
    QVERIFY(preamble.endsWith(QStringLiteral("Your #1 priority is moving %1 forward.\n\n")));
    const QString named = ProjectChat::preamble(QStringLiteral("Zed %2"));
    QVERIFY(
        named.startsWith(QStringLiteral("You are the assistant for project \"Zed %2\". Your "
                                        "working directory is this project's folder on disk. ")));
    QCOMPARE(named.count(QStringLiteral("Zed %2")), 5);
    QVERIFY(named.contains(QStringLiteral("forget items.\n\nSTAY FOCUSED: This is the Zed %2 "
                                          "workspace and ONLY the Zed %2 workspace. If the user")));
}

void TestProjectWindowChat::firstPromptAndArguments()
{
    m_claude->setDefaultReply(StandInReply{"\n  <b>x</b> & more\n\n", {}, 0, 0, false, {}});
    send(QStringLiteral("  hi  "));
    QVERIFY(m_window->isChatRunning());
    QVERIFY(!m_window->sendButton()->isEnabled());
    QVERIFY(m_window->chatInput()->isReadOnly());
    QVERIFY(m_window->chatInput()->toPlainText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isChatRunning(), 20000);

    const QList<TestKit::StandInCall> calls = m_claude->calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().workingDir, QDir(m_project->folder()).canonicalPath());
    QCOMPARE(calls.first().args, (QStringList{"-p", "--output-format", "text", "--disallowedTools",
                                              "Bash", "WebFetch", "WebSearch"}));
    QCOMPARE(QString::fromUtf8(calls.first().stdinData), FirstPrompt);

    // Shown as text, trimmed; the window is idle again.
    QVERIFY(viewText().endsWith(QStringLiteral("Claude: <b>x</b> & more")));
    QVERIFY(m_window->chatView()->toHtml().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
    QCOMPARE(m_window->transcript(), QStringLiteral("You: hi\n\nClaude: <b>x</b> & more"));
    QVERIFY(m_window->sendButton()->isEnabled());
    QVERIFY(!m_window->chatInput()->isReadOnly());
}

void TestProjectWindowChat::captureNoticeJoinsTheNextPrompt()
{
    m_claude->setDefaultReply(StandInReply{"ok", {}, 0, 0, false, {}});
    m_window->beginCaptureConversation(m_project->subdirPath("inbox") + "/2024-01-01-1200-page.md",
                                       QString(), QString());
    const QString notice =
        QStringLiteral("System: Just captured: 2024-01-01-1200-page.md\nSource: (unknown)\nURL: "
                       "(unknown)");
    QCOMPARE(m_window->transcript(), notice);
    QCOMPARE(m_window->chatInput()->toPlainText(),
             QStringLiteral("I just captured this. Read the file, tell me what it is, and suggest "
                            "how to file it in this project."));
    QVERIFY(m_window->sendButton()->isEnabled());
    m_window->sendButton()->click();
    QVERIFY(m_claude->waitForCalls(1, 20000));
    const QString prompt = QString::fromUtf8(m_claude->calls().first().stdinData);
    QVERIFY(prompt.startsWith(ProjectChat::preamble("My Project") + notice + "\n\nYou: I just"));
    QVERIFY(
        prompt.endsWith("project.\n\nUser: I just captured this. Read the file, tell me what it "
                        "is, and suggest how to file it in this project.\n\nAssistant: "));
}

void TestProjectWindowChat::captureNoticeKeepsTypedText()
{
    m_window->chatInput()->setPlainText(QStringLiteral("my own question"));
    m_window->beginCaptureConversation("/x/n.md", "Title", "https://a.test/");
    QCOMPARE(m_window->chatInput()->toPlainText(), QStringLiteral("my own question"));
    QCOMPARE(m_window->transcript(),
             QStringLiteral("System: Just captured: n.md\nSource: Title\nURL: https://a.test/"));
}

void TestProjectWindowChat::ends_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("shown");
    const QByteArray longError = QByteArray(" ") + QByteArray(199, 'e') + QByteArray(300, 'f');
    QTest::newRow("error keeps 200 characters")
        << QByteArray() << longError << 1
        << "System: Claude error (exit 1): " + QString(199, QLatin1Char('e'));
    QTest::newRow("output despite an error exit")
        << QByteArray("answer") << QByteArray("warning") << 2 << "Claude: answer";
    QTest::newRow("empty") << QByteArray("\n") << QByteArray() << 0
                           << "System: Claude returned an empty response. Try again.";
}

void TestProjectWindowChat::ends()
{
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);
    QFETCH(QString, shown);
    m_claude->setDefaultReply(StandInReply{out, err, exitCode, 0, false, {}});
    send(QStringLiteral("question"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isChatRunning(), 20000);
    QCOMPARE(m_window->transcript(), "You: question\n\n" + shown);
    QVERIFY(m_window->sendButton()->isEnabled());
}

void TestProjectWindowChat::hangEndsAtTheLimit()
{
    TestKit::ScopedEnv limit("TSV_PROJECT_CHAT_TIMEOUT_MS", QByteArray("700"));
    StandInReply reply;
    reply.hang = true;
    reply.stderrData = "never seen";
    m_claude->setDefaultReply(reply);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ClaudeOneShot"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ClaudeOneShot"));
    QTest::ignoreMessage(QtWarningMsg,
                         "ProjectWindow: chat spawn timeout — killing claude process");
    send(QStringLiteral("wait"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isChatRunning(), 10000);
    QCOMPARE(m_window->transcript(),
             QStringLiteral("You: wait\n\nSystem: Claude did not answer in time, so the run was "
                            "stopped. Try again."));
    QVERIFY(m_window->sendButton()->isEnabled());
}

void TestProjectWindowChat::notInstalledKeepsTheMessage()
{
    m_claude.reset();
    QVERIFY(QFile::remove(m_bin + "/claude"));
    send(QStringLiteral("hello"));
    QCOMPARE(m_window->transcript(),
             QStringLiteral("System: Claude CLI not found. Install Claude Code to chat in this "
                            "project."));
    QCOMPARE(m_window->chatInput()->toPlainText(), QStringLiteral("hello"));
    QVERIFY(!m_window->isChatRunning());
}

void TestProjectWindowChat::startFailureReturnsToIdle()
{
    QVERIFY(QDir(m_project->folder()).removeRecursively());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ClaudeOneShot"));
    send(QStringLiteral("hello"));
    QTRY_VERIFY(!m_window->isChatRunning());
    QTest::qWait(100);
    QCOMPARE(m_window->transcript(),
             QStringLiteral("You: hello\n\nSystem: Claude Code could not be started."));
    QVERIFY(m_window->sendButton()->isEnabled());
    QVERIFY(!m_window->chatInput()->isReadOnly());
    QCOMPARE(m_claude->calls().size(), 0);
}

void TestProjectWindowChat::closingMidRunKillsTheRun()
{
    StandInReply reply;
    reply.hang = true;
    m_claude->setDefaultReply(reply);
    send(QStringLiteral("long"));
    QVERIFY(m_claude->waitForCalls(1, 10000));
    // The stand-in hangs after recording the call.
    const QStringList before = livingChildren();
    QCOMPARE(before.size(), 1);

    QSignalSpy closed(m_window.get(), &ProjectWindow::closed);
    m_window->show();
    m_window->close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_window->isChatRunning());
    QTRY_COMPARE(livingChildren(), QStringList());
    QTest::qWait(200);
    QVERIFY(!m_window->transcript().contains("System"));
}

TSV_TEST_MAIN(TestProjectWindowChat)
#include "tst_projectwindowchat.moc"
