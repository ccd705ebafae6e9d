// Searches in the assistant chat and the New Search dialog's agent conversation, in the window:
// the page in the real engine offscreen, the product API, Google and Gmail on one local server,
// the stand-in claude on PATH answering each prompt by what its standard input holds.
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

#include "AccountTestKit.h"
#include "AssistantWindowKit.h"
#include "FakeMailbox.h"
#include "LogLines.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "assistant/AgentSearchEngine.h"
#include "assistant/AgentSearchPlan.h"
#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantManager.h"
#include "assistant/EmailSearchService.h"
#include "assistant/SearchChatSummary.h"
#include "assistant/SearchResultStore.h"
#include "core/PageScript.h"
#include "core/ProfileManager.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::StandInReply;
using WindowTest::evaluate;

namespace {

const QString NotFound =
    QStringLiteral("Claude CLI not found. Install Claude Code to use agent search.");
const QString StartFailed = QStringLiteral("Agent failed to respond. Check Claude CLI.");
const QString ReplyFailed = QStringLiteral("Agent failed to respond.");

QList<SearchResult> found(int count)
{
    QList<SearchResult> list;
    for (int i = 1; i <= count; ++i) {
        SearchResult r;
        r.messageId = QStringLiteral("r%1").arg(i);
        r.from = QStringLiteral("S%1 <s@y.com>").arg(i);
        r.to = QStringLiteral("a@x.com");
        r.subject = QStringLiteral("Receipt %1").arg(i);
        r.relevanceNote = QStringLiteral("paid");
        r.bucket = i % 5 ? QString() : QStringLiteral("Shops");
        r.isRelevant = true;
        list << r;
    }
    return list;
}

} // namespace

class TestChatSearch : public AssistantWindowTest::WindowCase
{
    Q_OBJECT

    std::unique_ptr<TestKit::FakeMailbox> m_mail;

    // Shown with both connections read and its script run to the end.
    static BrowserWidget *showPage(Tessaravine &window)
    {
        return AssistantWindowTest::showPage(window, 2);
    }
    // The chat panel's bubbles as "role: text".
    static QStringList bubbles(BrowserWidget *view)
    {
        return AssistantWindowTest::bubbles(view, ": ");
    }
    // The dialog's conversation as "role: text", the thinking lines left out.
    static QStringList conversation(BrowserWidget *view)
    {
        return evaluate(view->page(), "window.__nsConversation.filter(e => e.role !== 'thinking')"
                                      ".map(e => e.role + ': ' + e.text)")
            .toStringList();
    }
    static QString submitButton(BrowserWidget *view)
    {
        return evaluate(view->page(), "document.getElementById('nsSubmitBtn').textContent")
            .toString();
    }
    static void startAgent(BrowserWidget *view, const QString &request)
    {
        evaluate(view->page(),
                 QString("openNewSearch();"
                         "document.getElementById('nsType').value = 'agent'; nsTypeChanged();"
                         "document.getElementById('nsPrompt').value = %1;"
                         "document.getElementById('nsDateFrom').value = '2026-01-01';"
                         "document.getElementById('nsDateTo').value = '2026-03-31';"
                         "nsSubmit();")
                     .arg(jsSingleQuoted(request)));
    }
    static void reply(BrowserWidget *view, const QString &text)
    {
        evaluate(view->page(), QString("document.getElementById('nsReplyInput').value = %1;"
                                       "nsReply();")
                                   .arg(jsSingleQuoted(text)));
    }
    // The planning runs so far (the status checks left out).
    QList<TestKit::StandInCall> planningCalls() const
    {
        QList<TestKit::StandInCall> out;
        for (const TestKit::StandInCall &call : m_claude->calls())
            if (call.stdinData.contains("EXHAUSTIVE FULL REVIEW"))
                out << call;
        return out;
    }
    static QString lastHistory(const QString &field)
    {
        const QJsonArray history = readAssistantChatHistory();
        return history.isEmpty() ? QString() : history.last().toObject().value(field).toString();
    }
    void removeClaude() { QVERIFY(QFile::remove(m_claude->path())); }
    // Present, but the system cannot start it.
    void breakClaude()
    {
        removeClaude();
        QVERIFY(TestKit::writeUnstartable(m_claude->path()));
    }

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
        m_mail = std::make_unique<TestKit::FakeMailbox>(*m_server);
        m_envs.push_back(
            std::make_unique<TestKit::ScopedEnv>("TSV_AGENT_PLAN_TIMEOUT_MS", QByteArray("3000")));
        m_claude->setDefaultReply(StandInReply::output("[]"));
        ProfileManager profiles;
        const QString work = profiles.createProfile("Work", QColor("#3B82F6"));
        profiles.setEmail(work, "a@x.com");
        // Two accounts: the planning counts both, whatever their provider.
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json(R"({"connections":[{"provider":"microsoft",)"
                                        R"("providerEmail":"m@y.com","profileId":""},)"
                                        R"({"provider":"google","providerEmail":"a@x.com",)"
                                        R"("profileId":")" +
                                        work.toUtf8() + R"("}]})"));
    }

    void cleanup()
    {
        if (m_window)
            m_window->agentSearchEngine()->cancel();
        endCase();
        m_mail.reset();
    }

    // ---- the Gmail search in the chat ---------------------------------------------------------

    // Progress, an error and completions: each one chat message; the summary and the error in
    // the history; a result stored and put into the page's menu and views in place, the chat
    // and the page kept. Before the page exists, nothing at all.
    void searchLinesInTheChat()
    {
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        EmailSearchService *search = window->emailSearchService();
        Q_EMIT search->searchProgress(0, 0, 0, "Searching Gmail...");
        Q_EMIT search->searchComplete(found(3), "Invoices", {});
        Q_EMIT search->searchError("Token error");
        QVERIFY(window->searchResultStore()->searches().isEmpty());
        QVERIFY(readAssistantChatHistory().isEmpty());

        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        // The history is in (empty), so no later push replaces the bubbles.
        evaluate(view->page(), "window.__loadChatHistory([]); window.__sameLoad = true;"
                               "addChatMessage('user', 'an earlier message');");
        const QStringList before = bubbles(view);
        QCOMPARE(before, QStringList({"user: an earlier message"}));

        Q_EMIT search->searchProgress(1, 2, 3, R"(Found 'it' in C:\mail)");
        QTRY_COMPARE(bubbles(view),
                     before + QStringList{R"(assistant: [Search] Found 'it' in C:\mail)"});
        QVERIFY(readAssistantChatHistory().isEmpty());

        Q_EMIT search->searchError("Token error: it's gone");
        QTRY_COMPARE(bubbles(view).last(),
                     QString("system: Search failed: Token error: it's gone"));
        QCOMPARE(lastHistory("role"), QString("system"));
        QCOMPARE(lastHistory("text"), QString("Search error: Token error: it's gone"));

        const QString summary = SearchChatSummary::text(found(25), "Invoices", {"Shops"}, 0, 40, 0);
        QVERIFY(summary.endsWith("\n...and 5 more (all labeled in Gmail)"));
        Q_EMIT search->searchComplete(found(25), "Invoices", {"Shops"});
        QTRY_COMPARE(bubbles(view).last(), "assistant: " + summary);
        QCOMPARE(lastHistory("role"), QString("assistant"));
        QCOMPARE(lastHistory("text"), summary);
        QCOMPARE(window->searchResultStore()->searches().size(), 1);
        const SavedSearch saved = window->searchResultStore()->searches().first();
        QCOMPARE(saved.labelName, QString("Invoices"));
        QCOMPARE(saved.bucketNames, QStringList({"Shops"}));
        QCOMPARE(saved.results.size(), 25);
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), QString("document.querySelectorAll('#searchMenuSlot "
                                           ".search-menu-item').length + ':' + "
                                           "!!document.getElementById('searchView-%1')")
                                       .arg(saved.id))
                .toString(),
            QString("1:true"), 5000);

        // Nothing relevant: said so, not stored, the page still brought up to date in place.
        Q_EMIT search->searchComplete({}, "Invoices", {"Shops"});
        QTRY_VERIFY(bubbles(view).last().startsWith(
            "assistant: Search complete \u2014 no matching emails found."));
        QCOMPARE(window->searchResultStore()->searches().size(), 1);
        QTest::qWait(500);
        QVERIFY(evaluate(view->page(), "window.__sameLoad === true").toBool());
        QCOMPARE(bubbles(view).mid(0, before.size()), before);
    }

    // Lines said once the page is up but before the transcript reaches it stay, after the
    // transcript, and what they wrote into it is not shown a second time.
    void linesBeforeTheTranscript()
    {
        appendAssistantChatHistory("user", "from yesterday");
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        EmailSearchService *search = window->emailSearchService();
        Q_EMIT search->searchProgress(0, 0, 0, "Searching Gmail...");
        Q_EMIT search->searchComplete(found(2), "Invoices", {});
        const QString summary = SearchChatSummary::text(found(2), "Invoices", {}, 0, 2, 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            evaluate(view->page(), "window.__chatHistoryLoaded === true").toBool(), 10000);
        // Every later send of the transcript is one the page ignores.
        QTest::qWait(600);
        const QStringList expected{"user: from yesterday", "assistant: [Search] Searching Gmail...",
                                   "assistant: " + summary};
        QVERIFY2(bubbles(view) == expected, qPrintable(bubbles(view).join(" ## ").left(300)));
    }

    // A search from the New Search dialog, end to end: Gmail's list and messages, the stand-in
    // judging both relevant, one label change refused. The chat does not claim the label is on
    // every message.
    void aSearchWhoseLabelMissesOne()
    {
        auto &mailbox = m_mail->account("gtok");
        mailbox.messages
            << TestKit::FakeMailbox::message(
                   "m1",
                   {{"From", "Shop <s@y.com>"}, {"To", "a@x.com"}, {"Subject", "Your invoice"}},
                   "Total 10")
            << TestKit::FakeMailbox::message(
                   "m2", {{"From", "Bank <b@y.com>"}, {"To", "a@x.com"}, {"Subject", "Invoice 2"}},
                   "Total 20");
        m_server->route("POST", "/gmail/v1/users/me/messages/m2/modify",
                        HttpReply::json(R"({"error":"no"})", 500));
        m_claude->addRule(
            {"-p"},
            StandInReply::output(R"([{"index":0,"relevant":true,"note":"a shop invoice"},)"
                                 R"({"index":1,"relevant":true,"note":"a bank invoice"}])"),
            "Your invoice");
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        evaluate(view->page(), "openNewSearch();"
                               "document.getElementById('nsPrompt').value = 'invoice';"
                               "nsSubmit();");
        QTRY_VERIFY_WITH_TIMEOUT(bubbles(view).filter("Search complete!").size() == 1, 20000);
        const QStringList shown = bubbles(view);
        QVERIFY(shown.contains("assistant: [Search] Authenticating as a@x.com..."));
        QVERIFY(!shown.filter("assistant: [Search] Searching Gmail").isEmpty());
        const QString summary = shown.filter("Search complete!").first();
        QVERIFY2(summary.startsWith("assistant: Search complete! Found 2 relevant email(s).\n"
                                    "Gmail label \"Tessaravine/Search Results\" could not be "
                                    "applied to 1 of them.\n\n1. Shop <s@y.com> \u2192 a@x.com\n"),
                 qPrintable(summary));
        QCOMPARE(window->searchResultStore()->searches().size(), 1);
        const SavedSearch saved = window->searchResultStore()->searches().first();
        QCOMPARE(saved.providerEmail, QString("a@x.com"));
        QVERIFY2(saved.query.startsWith("invoice after:"), qPrintable(saved.query));
        QCOMPARE(saved.criteria, QString("invoice"));
        QCOMPARE(lastHistory("text"), summary.mid(QString("assistant: ").size()));
    }

    // A saved search of the agent ran on every account: it runs again on each Google account
    // connected now (never on an account named "all"), its queries as one Gmail query.
    void rerunOfTheAgentsSearch()
    {
        TestKit::FakeMailMessage message = TestKit::FakeMailbox::message(
            "m1", {{"From", "Shop <s@y.com>"}, {"To", "a@x.com"}, {"Subject", "Your invoice"}},
            "Total 10");
        message.queries = {"(invoice) OR (label:receipts)"};
        m_mail->account("gtok").messages << message;
        m_claude->addRule({"-p"},
                          StandInReply::output(R"([{"index":0,"relevant":true,"note":"n"}])"),
                          "Your invoice");
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        window->searchResultStore()->addSearch("all", "invoice | label:receipts", "invoices",
                                               "Tessaravine/Invoices", {}, {});
        const QString id = window->searchResultStore()->searches().first().id;
        m_server->clearRequests();

        window->onRerunSearchRequested(id);
        QTRY_VERIFY_WITH_TIMEOUT(bubbles(view).filter("Search complete!").size() == 1, 20000);
        const QStringList shown = bubbles(view);
        QVERIFY(shown.contains("assistant: [Search] Authenticating as a@x.com..."));
        QVERIFY(shown.filter("Authenticating as all").isEmpty());
        QVERIFY2(shown.filter("Search complete!")
                     .first()
                     .startsWith("assistant: Search complete! Found 1 relevant email(s)."),
                 qPrintable(shown.filter("Search complete!").first()));
        QStringList asked;
        for (const TestKit::HttpRequest &r : requests("POST", "/api/assistant/token"))
            asked << QJsonDocument::fromJson(r.body).object().value("providerEmail").toString();
        QCOMPARE(asked, QStringList({"a@x.com"}));
        // The new run is stored beside the agent's.
        QCOMPARE(window->searchResultStore()->searches().size(), 2);
        QCOMPARE(window->searchResultStore()->searches().first().providerEmail, QString("a@x.com"));
    }

    // ---- the agent's planning conversation ----------------------------------------------------

    // The first message and a reply as Claude Code receives them; an answer shown without the
    // marker but kept with it, with Execute offered; a failed reply said so, the field usable.
    void planningConversation()
    {
        m_claude->addRule({"-p"}, StandInReply::output("", 1), "User: and March");
        m_claude->addRule({"-p"}, StandInReply::output("Only shops, then.\n"), "User: only shops");
        m_claude->addRule(
            {"-p"},
            StandInReply::output("I'll look for 'receipts' \\ invoices.\nREADY_TO_EXECUTE\n"),
            "User request:");
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        startAgent(view, "receipts, it's urgent");
        QTRY_COMPARE_WITH_TIMEOUT(conversation(view),
                                  QStringList({"user: receipts, it's urgent",
                                               "agent: I'll look for 'receipts' \\ invoices."}),
                                  10000);
        QCOMPARE(submitButton(view), QString("Execute"));
        AgentSearchPlan expected;
        expected.prompt = "receipts, it's urgent";
        expected.dateFrom = "2026-01-01";
        expected.dateTo = "2026-03-31";
        QList<TestKit::StandInCall> calls = planningCalls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args, QStringList({"-p", "--output-format", "text"}));
        QCOMPARE(QString::fromUtf8(calls.first().stdinData), expected.startPrompt(2));
        QVERIFY(
            expected.startPrompt(2).contains("Drive folder for saving attachments: Not selected"));

        reply(view, "only shops");
        QTRY_COMPARE_WITH_TIMEOUT(conversation(view).size(), 4, 10000);
        QCOMPARE(conversation(view).last(), QString("agent: Only shops, then."));
        expected.conversation = {"User: receipts, it's urgent",
                                 "Agent: I'll look for 'receipts' \\ invoices.\nREADY_TO_EXECUTE",
                                 "User: only shops"};
        calls = planningCalls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(QString::fromUtf8(calls.last().stdinData), expected.replyPrompt(2));

        reply(view, "and March");
        QTRY_COMPARE_WITH_TIMEOUT(conversation(view).size(), 6, 10000);
        QCOMPARE(conversation(view).last(), "agent: " + ReplyFailed);
        QVERIFY(
            !evaluate(view->page(), "document.getElementById('nsReplyInput').disabled").toBool());
        // The failed turn added nothing of the agent's: the next run sees the person's turns.
        reply(view, "only shops again");
        QTRY_COMPARE_WITH_TIMEOUT(planningCalls().size(), 4, 10000);
        QVERIFY(QString::fromUtf8(planningCalls().last().stdinData)
                    .endsWith("User: only shops\n\nAgent: Only shops, then.\n\nUser: and March\n\n"
                              "User: only shops again"));
    }

    // Every run answers: a run that gives nothing, hangs, cannot start or finds no program says
    // so in the dialog.
    void planningFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("atReply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start: exit 1 with output") << "exit" << false << StartFailed;
        QTest::newRow("start: no output") << "empty" << false << StartFailed;
        QTest::newRow("start: white space") << "blank" << false << StartFailed;
        QTest::newRow("start: hung") << "hang" << false << StartFailed;
        QTest::newRow("start: cannot start") << "broken" << false << StartFailed;
        QTest::newRow("start: not installed") << "missing" << false << NotFound;
        QTest::newRow("reply: exit 1 with output") << "exit" << true << ReplyFailed;
        QTest::newRow("reply: hung") << "hang" << true << ReplyFailed;
        QTest::newRow("reply: not installed") << "missing" << true << NotFound;
    }
    void planningFailures()
    {
        QFETCH(QString, kind);
        QFETCH(bool, atReply);
        QFETCH(QString, shown);
        TestKit::StandInReply failing;
        if (kind == "exit")
            failing = StandInReply::output("half a plan", 1);
        else if (kind == "blank")
            failing = StandInReply::output(" \n\t\n");
        else if (kind == "hang")
            failing.hang = true;
        else
            failing = StandInReply::output("");
        m_claude->addRule({"-p"}, failing, atReply ? "User: go on" : "User request:");
        m_claude->addRule({"-p"}, StandInReply::output("A plan."), "User request:");
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        QStringList expected = {"user: receipts"};
        if (atReply) {
            startAgent(view, "receipts");
            expected << "agent: A plan.";
            QTRY_COMPARE_WITH_TIMEOUT(conversation(view), expected, 10000);
        }
        if (kind == "broken")
            breakClaude();
        if (kind == "missing")
            removeClaude();
        if (atReply) {
            reply(view, "go on");
            expected << "user: go on";
        } else {
            startAgent(view, "receipts");
        }
        expected << "agent: " + shown;
        QTRY_COMPARE_WITH_TIMEOUT(conversation(view), expected, 15000);
        QTest::qWait(300);
        QCOMPARE(conversation(view), expected);
    }

    // A new start replaces the request: a late answer of the old one is dropped, and Execute
    // hands the engine the new one.
    void replacedRequest()
    {
        TestKit::StandInReply late = StandInReply::output("Answer to the first.");
        late.delayMs = 2500;
        m_claude->addRule({"-p"}, late, "User request: first");
        m_claude->addRule({"-p"}, StandInReply::output("Answer to the second."),
                          "User request: second");
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        LogLines log;
        evaluate(view->page(), "window.__nsConversation = [];"
                               "window.__assistantInvoke('AGENT_SEARCH_START', 'first', "
                               "'2026-01-01', '2026-01-31', '', '', '');");
        QTRY_COMPARE_WITH_TIMEOUT(planningCalls().size(), 1, 10000);
        evaluate(view->page(), "window.__assistantInvoke('AGENT_SEARCH_START', 'second', "
                               "'2026-02-01', '2026-02-28', 'f1', 'Taxes', 'a@x.com');");
        QTRY_COMPARE_WITH_TIMEOUT(conversation(view), QStringList({"agent: Answer to the second."}),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            log.contains("[AgentSearch] Dropping a planning answer of a replaced request"), 10000);
        QCOMPARE(conversation(view), QStringList({"agent: Answer to the second."}));
        QVERIFY(planningCalls().last().stdinData.contains(
            "Drive folder for saving attachments: Taxes\n"));

        // The engine's own planning answers "[]", which is no plan: its failure ends the dialog.
        evaluate(view->page(), "nsExecuteAgent();");
        QTRY_VERIFY(log.contains("[AgentSearch] Starting execution: prompt: second dates: "
                                 "2026-02-01 to 2026-02-28 accounts: 2"));
        QTRY_COMPARE_WITH_TIMEOUT(submitButton(view), QString("View Results"), 15000);
        QVERIFY(!window->agentSearchEngine()->isRunning());
    }

    // Execute without a request or during a run only logs; the agent's progress, completion and
    // failure reach the dialog, and "View Results" opens the new search's view, in the page
    // without a reload.
    void executeAndTheAgentsAnswers()
    {
        m_claude->addRule({"-p"}, StandInReply::output("A plan."), "User request:");
        TestKit::StandInReply engineHangs;
        engineHangs.hang = true;
        m_claude->addRule({"-p"}, engineHangs, "CONVERSATION:");
        Tessaravine *window = openSignedIn("tok-cs");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        AgentSearchEngine *engine = window->agentSearchEngine();
        LogLines log;
        evaluate(view->page(), "window.__assistantInvoke('AGENT_SEARCH_REPLY', 'hello');"
                               "window.__assistantInvoke('AGENT_SEARCH_EXECUTE');");
        QTRY_VERIFY(log.contains("[AgentSearch] Execute called without active search"));
        QTest::qWait(300);
        QVERIFY(planningCalls().isEmpty());
        QVERIFY(!engine->isRunning());

        startAgent(view, "receipts");
        QTRY_COMPARE_WITH_TIMEOUT(submitButton(view), QString("Execute"), 10000);
        evaluate(view->page(), "nsExecuteAgent();");
        QTRY_VERIFY(engine->isRunning());
        evaluate(view->page(), "window.__assistantInvoke('AGENT_SEARCH_EXECUTE');");
        QTRY_VERIFY(
            log.contains("[AgentSearch] Engine already running \u2014 ignoring duplicate execute"));
        evaluate(view->page(), "window.__sameLoad = true;");

        Q_EMIT engine->progress("Collecting 'mail'\nfrom 2 accounts \\ 1");
        QTRY_COMPARE(conversation(view).last(),
                     QString("agent: Collecting 'mail'\nfrom 2 accounts \\ 1"));

        window->searchResultStore()->addSearch("all", "receipts", "c", "Receipts", {}, found(1));
        const QString id = window->searchResultStore()->searches().first().id;
        Q_EMIT engine->completed(id, "Found 1 email.");
        QTRY_COMPARE(conversation(view).last(), QString("agent: Found 1 email."));
        QCOMPARE(submitButton(view), QString("View Results"));
        const QString viewShown =
            QString("(document.getElementById('searchView-%1') || {classList: {contains: () => "
                    "'missing'}}).classList.contains('active')")
                .arg(id);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), viewShown), QVariant(false), 5000);
        evaluate(view->page(), "document.getElementById('nsSubmitBtn').click();");
        QTRY_COMPARE(evaluate(view->page(), viewShown), QVariant(true));
        QVERIFY(evaluate(view->page(), "window.__sameLoad === true").toBool());

        Q_EMIT engine->error("No Gmail accounts connected.");
        QTRY_COMPARE(conversation(view).last(), QString("agent: No Gmail accounts connected."));
        QCOMPARE(submitButton(view), QString("View Results"));
    }
};

TSV_WINDOW_TEST_MAIN(TestChatSearch)
#include "tst_chatsearch.moc"
