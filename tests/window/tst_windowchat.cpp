// The assistant chat in the window: a message sent from the page runs the stand-in claude in a
// private folder with the prompt on its standard input, and every end of the run answers the
// page and the week's history; images, overlapping runs and the history pushed into a page that
// is still loading. The page runs in the real engine, offscreen, its commands through the real
// page bridge; the product API, Gmail, Google and People on one local server.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

#include "AccountTestKit.h"
#include "AssistantWindowKit.h"
#include "ChatRunKit.h"
#include "LogLines.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantManager.h"
#include "core/PageScript.h"
#include "core/ProfileManager.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::StandInReply;
using WindowTest::evaluate;

namespace {

DigestItem digestItem(const QString &id)
{
    DigestItem item;
    item.messageId = id;
    item.threadId = "t-" + id;
    item.providerEmail = QStringLiteral("a@x.com");
    item.senderEmail = QStringLiteral("s@y.com");
    item.from = QStringLiteral("S <s@y.com>");
    item.subject = QStringLiteral("Subject ") + id;
    item.summary = QStringLiteral("Summary of ") + id;
    item.priority = QStringLiteral("high");
    item.date = QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    item.isUnread = true;
    return item;
}

QStringList historyLines()
{
    QStringList out;
    for (const QJsonValue &value : readAssistantChatHistory())
        out << value["role"].toString() + ":" + value["text"].toString();
    return out;
}

} // namespace

class TestWindowChat : public AssistantWindowTest::WindowCase
{
    Q_OBJECT

    QString m_tmp;

    // Signed in, the page shown with its one connected account and its script run.
    BrowserWidget *openChat()
    {
        if (!openSignedIn("tok-chat"))
            return nullptr;
        return AssistantWindowTest::showPage(*m_window, 1);
    }
    static QStringList bubbles(BrowserWidget *view)
    {
        return AssistantWindowTest::bubbles(view, ":");
    }
    static bool busy(BrowserWidget *view)
    {
        return evaluate(view->page(), "window.__chatBusy()").toBool();
    }
    // The answer to prompts ending with this message.
    void answer(const QString &message, const StandInReply &reply)
    {
        m_claude->addRule({"-p"}, reply, ("User: " + message + "\n\nAssistant:").toUtf8());
    }
    int chatRuns() const
    {
        int runs = 0;
        for (const TestKit::StandInCall &call : m_claude->calls())
            runs += call.args.contains("-p");
        return runs;
    }
    // The page's own status check of Claude Code ("auth status") may run beside a chat's run:
    // the chat's runs are the calls with "-p".
    TestKit::StandInCall lastChatRun() const
    {
        const QList<TestKit::StandInCall> calls = m_claude->calls();
        for (auto it = calls.crbegin(); it != calls.crend(); ++it)
            if (it->args.contains("-p"))
                return *it;
        return {};
    }
    QStringList leftovers() const { return ChatRunTest::leftovers(m_tmp); }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_secretBus.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { m_secretBus.stop(); }

    void init()
    {
        startCase();
        if (QTest::currentTestFailed())
            return;
        m_tmp = m_home->filePath("tmp");
        QVERIFY(QDir().mkpath(m_tmp));
        m_envs.push_back(std::make_unique<TestKit::ScopedEnv>("TMPDIR", QFile::encodeName(m_tmp)));
        m_server->route("GET", "/v1/people/me/connections", HttpReply::json("{}"));
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json(R"({"connections":[{"provider":"google",)"
                                        R"("providerEmail":"a@x.com","hasDrive":false}]})"));
        ProfileManager profiles;
        profiles.setEmail(profiles.createProfile("Work", QColor("#3B82F6")), "a@x.com");
        QVERIFY(AssistantWindowTest::writeDigest({digestItem("m1"), digestItem("m2")}));
    }

    void cleanup() { endCase(); }

    // "hi" with a ticked message: the run's arguments, its empty owner-only folder, the prompt's
    // parts; the text before the block in a bubble and in the history; the folder gone.
    void messageFromThePage()
    {
        BrowserWidget *view = openChat();
        QVERIFY(view);
        StandInReply reply;
        reply.stdoutData = "Hello there.\n```ACTION_BLOCK\n[{\"action\":\"star\","
                           "\"messageId\":\"m1\"}]\n```\n";
        reply.delayMs = 1500;
        answer("hi", reply);
        const int before = chatRuns();
        evaluate(view->page(), "document.querySelector('[data-msgid=\"m1\"] .di-checkbox').click();"
                               "document.getElementById('chatInput').value = 'hi'; submitChat();");
        QTRY_VERIFY_WITH_TIMEOUT(chatRuns() > before, 10000);
        const TestKit::StandInCall call = lastChatRun();
        QCOMPARE(call.args, ChatRunTest::BaseArguments);
        const QFileInfo folder(call.workingDir);
        QCOMPARE(folder.dir().canonicalPath(), QDir(m_tmp).canonicalPath());
        QCOMPARE(folder.permissions(), ChatRunTest::OwnerAll);
        QVERIFY(
            QDir(call.workingDir)
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        const QString prompt = QString::fromUtf8(call.stdinData);
        QVERIFY(prompt.contains("SELECTED EMAILS (user has checked these):\n- [m1] From: S "
                                "<s@y.com> | Subject: Subject m1 | Bucket: high | Summary: "
                                "Summary of m1\n\nFULL DIGEST:\nAccount: a@x.com\n"));
        QVERIFY(prompt.contains("CONTACTS: 0 contacts available"));
        QVERIFY(prompt.contains("CONVERSATION HISTORY (last 7 days):\n\n--- "));
        QVERIFY(prompt.endsWith("User: hi\n\nAssistant:"));
        QVERIFY(busy(view));

        QTRY_VERIFY_WITH_TIMEOUT(!busy(view), 10000);
        // The block went to the actions: the star ran, and its notice follows the reply.
        const QStringList shown{"user:hi", "assistant:Hello there.",
                                "system:star: 1 email(s) updated"};
        QTRY_COMPARE(bubbles(view).mid(bubbles(view).size() - 3), shown);
        QCOMPARE(historyLines(), shown);
        QVERIFY(!QFileInfo::exists(call.workingDir));
        QVERIFY(leftovers().isEmpty());
    }

    // Every end answers the page (which leaves its busy state) and the history.
    void everyEndAnswers()
    {
        BrowserWidget *view = openChat();
        QVERIFY(view);
        TestKit::ScopedEnv limit("TSV_ASSISTANT_CHAT_TIMEOUT_MS", QByteArray("1500"));
        const QByteArray err300 = QByteArray(250, 'e') + QByteArray(50, 'f');
        struct Row
        {
            const char *name;
            StandInReply reply;
            QString bubble;
        } rows[] = {
            {"reply", {"Sure.\n", {}, 0, 0, false}, "assistant:Sure."},
            {"exit 1 with output", {"Partly.", "bad", 1, 0, false}, "assistant:Partly."},
            {"empty",
             {{}, {}, 0, 0, false},
             "system:Claude returned an empty response. Try again."},
            {"white space",
             {" \n\t\n", {}, 0, 0, false},
             "system:Claude returned an empty response. Try again."},
            {"300 characters of standard error",
             {{}, err300, 1, 0, false},
             "system:Claude error (exit 1): " + QString::fromUtf8(err300.left(200))},
            {"hung", {{}, {}, 0, 0, true},
             "system:Claude did not answer in time, so the run was stopped. Try again."},
        };
        for (const Row &row : rows) {
            const QString message = QString("row %1").arg(row.name);
            answer(message, row.reply);
            evaluate(view->page(), "window.__chatSend(" + jsSingleQuoted(message) + ", [], [])");
            QTRY_VERIFY2_WITH_TIMEOUT(!busy(view), row.name, 10000);
            QCOMPARE(bubbles(view).last(), row.bubble);
            const QStringList history = historyLines();
            QCOMPARE(history.mid(history.size() - 2), QStringList({"user:" + message, row.bubble}));
        }

        // Found but not startable: the interpreter it names is not there.
        QVERIFY(QFile::remove(m_claude->path()));
        QVERIFY(TestKit::writeUnstartable(m_claude->path()));
        evaluate(view->page(), "window.__chatSend('cannot start', [], [])");
        QTRY_VERIFY_WITH_TIMEOUT(!busy(view), 10000);
        QCOMPARE(bubbles(view).last(), QString("system:Claude Code could not be started."));
        QCOMPARE(historyLines().last(), QString("system:Claude Code could not be started."));

        // Not installed at all: the not-found text after the user's line, no process.
        QVERIFY(QFile::remove(m_claude->path()));
        evaluate(view->page(), "window.__chatSend('nobody there', [], [])");
        QTRY_VERIFY_WITH_TIMEOUT(!busy(view), 10000);
        QCOMPARE(bubbles(view).last(),
                 QString("system:Claude CLI not found. Install Claude Code to chat."));
        QCOMPARE(historyLines().mid(historyLines().size() - 2),
                 QStringList({"user:nobody there",
                              "system:Claude CLI not found. Install Claude Code to chat."}));
        QVERIFY(leftovers().isEmpty());
    }

    // An image alone: saved in the run's folder, named in the prompt, Read allowed; the history
    // has an empty user line; the folder is gone afterwards.
    void imageOnly()
    {
        BrowserWidget *view = openChat();
        QVERIFY(view);
        StandInReply reply{"A cat.", {}, 0, 1000, false};
        answer("", reply);
        const int before = chatRuns();
        evaluate(view->page(), "window.__chatSend('', [], ['data:image/jpeg;base64," +
                                   QString::fromLatin1(QByteArray("JPEGDATA").toBase64()) + "'])");
        QTRY_VERIFY_WITH_TIMEOUT(chatRuns() > before, 10000);
        const TestKit::StandInCall call = lastChatRun();
        QCOMPARE(call.args.mid(call.args.size() - 2), QStringList({"--allowedTools", "Read"}));
        const QStringList files = QDir(call.workingDir).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith("tessaravine-chat-"));
        QVERIFY(files.first().endsWith("-0.jpg"));
        const QString path = QDir(call.workingDir).filePath(files.first());
        QVERIFY(QString::fromUtf8(call.stdinData)
                    .endsWith("\n[The user attached an image: " + path +
                              QString::fromUtf8(" — read and analyze it]\nUser: \n\nAssistant:")));
        QTRY_VERIFY_WITH_TIMEOUT(!busy(view), 10000);
        QCOMPARE(bubbles(view).last(), QString("assistant:A cat."));
        QCOMPARE(historyLines(), QStringList({"user:", "assistant:A cat."}));
        QVERIFY(leftovers().isEmpty());
    }

    // Two runs at once: each answers with its own end, in the order the ends arrive.
    void overlappingRuns()
    {
        BrowserWidget *view = openChat();
        QVERIFY(view);
        answer("slow", {"Slow answer.", {}, 0, 2500, false});
        answer("fast", {"Fast answer.", {}, 0, 0, false});
        m_window->onAssistantChatSubmitted("slow", {}, {}, {});
        m_window->onAssistantChatSubmitted("fast", {}, {}, {});
        QTRY_COMPARE_WITH_TIMEOUT(historyLines().size(), 4, 15000);
        QCOMPARE(historyLines(), QStringList({"user:slow", "user:fast", "assistant:Fast answer.",
                                              "assistant:Slow answer."}));
        QTRY_VERIFY(bubbles(view).contains("assistant:Slow answer."));
        // The second prompt already held the first message.
        QString second;
        for (const TestKit::StandInCall &call : m_claude->calls()) {
            if (call.stdinData.endsWith("User: fast\n\nAssistant:"))
                second = QString::fromUtf8(call.stdinData);
        }
        QVERIFY(second.contains("User: slow\nUser: fast\n\n"));
        QVERIFY(leftovers().isEmpty());
    }

    // Nothing to send, or no page yet: no run, no line.
    void ignoredSubmissions()
    {
        m_window = WindowTest::openWindow();
        m_window->onAssistantChatSubmitted("before the page", {}, {}, {});
        BrowserWidget *view = openChat();
        QVERIFY(view);
        m_window->onAssistantChatSubmitted("  \n", {"m1"}, {}, {});
        QTest::qWait(300);
        QVERIFY(historyLines().isEmpty());
        QCOMPARE(chatRuns(), 0);
    }

    // The history reaches a page that is still loading: a later send delivers it, apostrophes and
    // line breaks intact, once; an empty history sends nothing.
    void historyIntoTheLoadingPage()
    {
        {
            LogLines log;
            BrowserWidget *view = openChat();
            QVERIFY(view);
            QTRY_VERIFY(log.contains("[AssistantChat] No chat history to load"));
            QVERIFY(!log.contains("[AssistantChat] Loading"));
        }
        appendAssistantChatHistory("user", "it's one\nand two");
        appendAssistantChatHistory("assistant", "back\\slash \u2028 done");
        appendAssistantChatHistory("system", "note");
        LogLines log;
        m_window->showEmailAssistant();
        BrowserWidget *view = m_window->assistantView();
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(view->page(), "window.__chatHistoryLoaded === true", 500).toBool(), 10000);
        QCOMPARE(bubbles(view), QStringList({"user:it's one\nand two",
                                             "assistant:back\\slash \u2028 done", "system:note"}));
        // All six sends go out; the page keeps the first it took.
        QTRY_VERIFY_WITH_TIMEOUT(
            log.contains("[AssistantChat] Loading 3 chat messages (attempt 5 )"), 12000);
        QVERIFY(!log.contains("(attempt 6 )"));
        QCOMPARE(bubbles(view).size(), 3);
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowChat)
#include "tst_windowchat.moc"
