// One chat message's run against the stand-in claude: its private folder (the working folder,
// owner-only, holding only the images, gone after the run whatever its end), the images' names
// and contents, and the arguments with the acting tools off.
#include "assistant/ChatRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "ChatRunKit.h"
#include "StandIn.h"
#include "TestKit.h"

using ChatRunTest::BaseArguments;
using ChatRunTest::leftovers;
using ChatRunTest::OwnerAll;
using TestKit::StandIn;
using TestKit::StandInReply;

class TestChatRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    std::unique_ptr<TestKit::ScopedEnv> m_tmp;
    QString m_bin;
    QString m_tmpDir;

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_bin = m_home->filePath("bin");
        m_tmpDir = m_home->filePath("tmp");
        QVERIFY(QDir().mkpath(m_bin));
        QVERIFY(QDir().mkpath(m_tmpDir));
        m_path = std::make_unique<TestKit::ScopedEnv>("PATH", QFile::encodeName(m_bin));
        m_tmp = std::make_unique<TestKit::ScopedEnv>("TMPDIR", QFile::encodeName(m_tmpDir));
    }
    void cleanup()
    {
        m_tmp.reset();
        m_path.reset();
        m_home.reset();
    }

    // Without images: an empty owner-only folder to work in, no tool to read files.
    void withoutImages()
    {
        StandIn claude(m_bin, "claude");
        QVERIFY(claude.isValid());
        StandInReply reply{"Hi.", {}, 0, 1500, false};
        claude.setDefaultReply(reply);
        ChatRun run;
        QSignalSpy ended(&run, &ChatRun::ended);
        QVERIFY(run.saveImages({}).isEmpty());
        QVERIFY(run.start("the prompt", 20000));
        QVERIFY(!run.start("again", 20000));
        QVERIFY(claude.waitForCalls(1, 10000));
        const TestKit::StandInCall call = claude.calls().first();
        QCOMPARE(call.args, BaseArguments);
        QCOMPARE(call.stdinData, QByteArray("the prompt"));
        QCOMPARE(call.workingDir, QDir(run.folder()).canonicalPath());
        const QFileInfo folder(call.workingDir);
        QCOMPARE(folder.dir().canonicalPath(), QDir(m_tmpDir).canonicalPath());
        QVERIFY(folder.fileName().startsWith("tessaravine-chat-"));
        QCOMPARE(folder.permissions(), OwnerAll);
        QVERIFY(
            QDir(call.workingDir)
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        QVERIFY(ended.wait(10000));
        QCOMPARE(ended.first().first().value<ClaudeRun::End>().reply, QString("Hi."));
        QVERIFY(leftovers(m_tmpDir).isEmpty());
    }

    // Images: saved by the data URL's type and index (one without a comma and one with corrupt
    // base64 left out; the type read only before the comma), owner-only, read allowed last;
    // removed before the end is told.
    void images()
    {
        StandIn claude(m_bin, "claude");
        claude.setDefaultReply(StandInReply{"Seen.", {}, 0, 1000, false, {}});
        ChatRun run;
        QTest::ignoreMessage(QtWarningMsg, "[AssistantChat] Image 5 is not valid base64; left out");
        const QStringList paths = run.saveImages(
            {"data:image/png;base64," + QString::fromLatin1(QByteArray("PNG bytes").toBase64()),
             "no comma here",
             "data:image/jpeg;base64," + QString::fromLatin1(QByteArray("JPEG").toBase64()),
             "data:image/webp;base64,", "data:image/gif;base64,R0lG",
             "data:image/png;base64,UE5H!Ynl0ZXM=", "data:image/png;base64,image/jpegAA"});
        QCOMPARE(paths.size(), 5);
        const QStringList suffixes{"-0.png", "-2.jpg", "-3.webp", "-4.gif", "-6.png"};
        for (int i = 0; i < paths.size(); ++i) {
            const QFileInfo file(paths.at(i));
            QCOMPARE(file.dir().path(), run.folder());
            QVERIFY(file.fileName().startsWith("tessaravine-chat-"));
            QVERIFY2(file.fileName().endsWith(suffixes.at(i)), qPrintable(file.fileName()));
            QCOMPARE(file.permissions(),
                     OwnerAll & ~(QFileDevice::ExeOwner | QFileDevice::ExeUser));
        }
        QFile first(paths.first());
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("PNG bytes"));
        first.close();

        QSignalSpy ended(&run, &ChatRun::ended);
        bool goneAtEnd = false;
        connect(&run, &ChatRun::ended, this,
                [&] { goneAtEnd = !QFileInfo::exists(paths.first()); });
        QVERIFY(run.start("p", 20000));
        QVERIFY(claude.waitForCalls(1, 10000));
        QCOMPARE(claude.calls().first().args,
                 BaseArguments + QStringList({"--allowedTools", "Read"}));
        QVERIFY(ended.wait(10000));
        QVERIFY(goneAtEnd);
        QVERIFY(leftovers(m_tmpDir).isEmpty());
    }

    // Ends without a reply still take the folder with them.
    void notInstalled()
    {
        ChatRun run;
        QCOMPARE(run.saveImages({"data:image/png;base64,AAAA"}).size(), 1);
        QSignalSpy ended(&run, &ChatRun::ended);
        QVERIFY(run.start("p", 20000));
        QCOMPARE(ended.count(), 0);
        QVERIFY(ended.wait(5000));
        QCOMPARE(ended.first().first().value<ClaudeRun::End>().kind,
                 ClaudeRun::EndKind::NotInstalled);
        QVERIFY(leftovers(m_tmpDir).isEmpty());
    }

    // No folder can be made: the run fails as a start would, and nothing is run elsewhere.
    void noFolder()
    {
        StandIn claude(m_bin, "claude");
        TestKit::ScopedEnv missing("TMPDIR", QFile::encodeName(m_home->filePath("missing")));
        ChatRun run;
        QVERIFY(run.folder().isEmpty());
        QVERIFY(run.saveImages({"data:image/png;base64,AAAA"}).isEmpty());
        QSignalSpy ended(&run, &ChatRun::ended);
        QVERIFY(run.start("p", 20000));
        QVERIFY(ended.wait(5000));
        QCOMPARE(ended.first().first().value<ClaudeRun::End>().kind,
                 ClaudeRun::EndKind::FailedToStart);
        QCOMPARE(claude.calls().size(), 0);
    }

    // Gone with the window: the hung child is killed, the folder removed, nothing told.
    void destroyedWhileRunning()
    {
        StandIn claude(m_bin, "claude");
        StandInReply hang;
        hang.hang = true;
        claude.setDefaultReply(hang);
        auto run = std::make_unique<ChatRun>();
        QSignalSpy ended(run.get(), &ChatRun::ended);
        run->saveImages({"data:image/png;base64,AAAA"});
        QVERIFY(run->start("p", 60000));
        QVERIFY(claude.waitForCalls(1, 10000));
        run.reset();
        QVERIFY(leftovers(m_tmpDir).isEmpty());
        QCOMPARE(ended.count(), 0);
    }

    void timeLimit()
    {
        QCOMPARE(ChatRun::timeoutMs(), 120000);
        TestKit::ScopedEnv limit("TSV_ASSISTANT_CHAT_TIMEOUT_MS", QByteArray("700"));
        QCOMPARE(ChatRun::timeoutMs(), 700);
        TestKit::ScopedEnv bad("TSV_ASSISTANT_CHAT_TIMEOUT_MS", QByteArray("-5"));
        QCOMPARE(ChatRun::timeoutMs(), 120000);
    }
};

TSV_TEST_GUILESS_MAIN(TestChatRun)
#include "tst_chatrun.moc"
