// What the chat and the New Search dialog are sent about searches, as plain functions: the Gmail
// search's summary and the agent's planning prompts and answers.
#include "assistant/AgentSearchPlan.h"
#include "assistant/SearchChatSummary.h"

#include "TestKit.h"

namespace {

SearchResult result(const QString &from, const QString &subject, const QString &bucket,
                    const QString &note)
{
    SearchResult r;
    r.from = from;
    r.to = QStringLiteral("me@x.com");
    r.subject = subject;
    r.bucket = bucket;
    r.relevanceNote = note;
    r.isRelevant = true;
    return r;
}

QList<SearchResult> results(int count)
{
    QList<SearchResult> list;
    for (int i = 1; i <= count; ++i)
        list << result(QStringLiteral("S%1 <s@y.com>").arg(i), QStringLiteral("Subject %1").arg(i),
                       i % 2 ? QStringLiteral("Receipts") : QString(), QStringLiteral("note"));
    return list;
}

const QString Applied = QStringLiteral(
    "Gmail label \"Invoices\" has been applied \u2014 you can see them in Gmail too.\n\n");

AgentSearchPlan plan(const QString &folderName)
{
    AgentSearchPlan p;
    p.prompt = QStringLiteral("receipts for 50%1 off, it's urgent");
    p.dateFrom = QStringLiteral("2026-01-01");
    p.dateTo = QStringLiteral("2026-03-31");
    p.folderId = folderName.isEmpty() ? QString() : QStringLiteral("f1");
    p.folderName = folderName;
    p.conversation << QStringLiteral("User: ") + p.prompt;
    return p;
}

} // namespace

class TestChatSearchTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Buckets counted in their given order, only those with a match; a result without a bucket
    // has no tag; headers holding "%1" stay as they are.
    void summaryInFull()
    {
        const QList<SearchResult> found = {
            result("A <a@y.com>", "Your receipt", "Receipts", "paid in March"),
            result("B %2 <b@y.com>", "50% off %1", "", "a refund"),
            result("C <c@y.com>", "Order", "Elsewhere", "n")};
        QCOMPARE(SearchChatSummary::text(found, "Invoices", {"Refunds", "Receipts"}, 0, 9, 0),
                 QString("Search complete! Found 3 relevant email(s).\n" + Applied +
                         "  Receipts: 1 email(s)\n\n"
                         "1. A <a@y.com> \u2192 me@x.com [Receipts]\n   Subject: Your receipt\n"
                         "   paid in March\n"
                         "2. B %2 <b@y.com> \u2192 me@x.com\n   Subject: 50% off %1\n   a refund\n"
                         "3. C <c@y.com> \u2192 me@x.com [Elsewhere]\n   Subject: Order\n   n\n"));
        // No bucket names: the entries follow the headline's own two line breaks.
        QCOMPARE(SearchChatSummary::text(found.mid(2), "Invoices", {}, 0, 9, 0),
                 QString("Search complete! Found 1 relevant email(s).\n" + Applied +
                         "1. C <c@y.com> \u2192 me@x.com [Elsewhere]\n   Subject: Order\n   n\n"));
    }

    void summaryShape_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("unlabelled");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("tail");
        const QString last20 =
            "20. S20 <s@y.com> \u2192 me@x.com\n   Subject: Subject 20\n   note\n";
        QTest::newRow("20, all labelled") << 20 << 0 << Applied << last20;
        QTest::newRow("25, all labelled")
            << 25 << 0 << Applied << last20 + "\n...and 5 more (all labeled in Gmail)";
        QTest::newRow("25, 3 unlabelled")
            << 25 << 3 << "Gmail label \"Invoices\" could not be applied to 3 of them.\n\n"
            << last20 + "\n...and 5 more";
        QTest::newRow("1, none labelled")
            << 1 << 1 << "Gmail label \"Invoices\" could not be applied to 1 of them.\n\n"
            << "1. S1 <s@y.com> \u2192 me@x.com [Receipts]\n   Subject: Subject 1\n   note\n";
    }
    void summaryShape()
    {
        QFETCH(int, count);
        QFETCH(int, unlabelled);
        QFETCH(QString, second);
        QFETCH(QString, tail);
        const QString text =
            SearchChatSummary::text(results(count), "Invoices", {"Receipts"}, unlabelled, 40, 0);
        const QString head = QString("Search complete! Found %1 relevant email(s).\n").arg(count) +
                             second + QString("  Receipts: %1 email(s)\n\n").arg((count + 1) / 2);
        QVERIFY2(text.startsWith(head), qPrintable(text));
        QVERIFY2(text.endsWith(tail), qPrintable(text));
        QVERIFY(!text.contains("\n21. "));
    }

    // Nothing relevant: whether Gmail found nothing or found mail that none matched, and how
    // much of it went unjudged; the label and the buckets play no part.
    void summaryOfNothing_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("unjudged");
        QTest::addColumn<QString>("expected");
        const QString head = "Search complete \u2014 no matching emails found.\n";
        QTest::newRow("Gmail found nothing")
            << 0 << 0
            << head + "The Gmail query returned no results for this account. Check that the "
                      "search terms match actual messages in this mailbox.\n";
        QTest::newRow("none matched")
            << 7 << 0
            << head + "Gmail found 7 message(s) for this account, but none of them matched the "
                      "criteria.\n";
        QTest::newRow("some unjudged")
            << 45 << 20
            << head + "Gmail found 45 message(s) for this account, but none of them matched the "
                      "criteria.\nClaude Code could not judge 20 of them; they are not "
                      "counted.\n";
    }
    void summaryOfNothing()
    {
        QFETCH(int, found);
        QFETCH(int, unjudged);
        QFETCH(QString, expected);
        QCOMPARE(SearchChatSummary::text({}, "Invoices", {"Receipts"}, 4, found, unjudged),
                 expected);
    }

    void summaryTellsOfUnjudgedMail()
    {
        const QString text =
            SearchChatSummary::text(results(2), "Invoices", {"Receipts"}, 0, 45, 20);
        QVERIFY2(text.startsWith("Search complete! Found 2 relevant email(s).\nGmail found 45 "
                                 "message(s); Claude Code could not judge 20 of them; they are "
                                 "not counted.\n" +
                                 Applied),
                 qPrintable(text));
    }

    void planningPrompt()
    {
        const QString text = AgentSearchPlan::planningPrompt();
        QCOMPARE(text.size(), 1061);
        QVERIFY(text.startsWith("You are an email research assistant performing an EXHAUSTIVE "
                                "FULL REVIEW of the user's email. This is NOT a keyword search "
                                "\u2014 you will walk"));
        QVERIFY(text.contains("You are the filter, not Gmail search.\n\nFIRST: Analyze the "
                              "user's request and respond with a brief plan:\n1. What you will"));
        QVERIFY(text.contains("if the request is ambiguous\n\nKeep your response concise "
                              "\u2014 3-5 sentences."));
        QVERIFY(text.endsWith("click Execute when ready.\n\nRespond as plain text, no markdown "
                              "fences."));
    }

    // The first run: the facts with the folder or "Not selected", the request as typed.
    void startPrompt_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no folder") << QString() << "Not selected";
        QTest::newRow("folder") << "Taxes 2026"
                                << "Taxes 2026";
    }
    void startPrompt()
    {
        QFETCH(QString, folder);
        QFETCH(QString, shown);
        QCOMPARE(plan(folder).startPrompt(3),
                 AgentSearchPlan::planningPrompt() +
                     "\n\nDate range: 2026-01-01 to 2026-03-31\n"
                     "Number of email accounts to search: 3\n"
                     "Drive folder for saving attachments: " +
                     shown + "\n\nUser request: receipts for 50%1 off, it's urgent");
    }

    void replyPrompt()
    {
        AgentSearchPlan p = plan(QString());
        p.conversation << "Agent: I will look for receipts.\nREADY_TO_EXECUTE"
                       << "User: only from shops";
        QCOMPARE(p.replyPrompt(0), AgentSearchPlan::planningPrompt() +
                                       "\n\nDate range: 2026-01-01 to 2026-03-31\nAccounts: 0\n"
                                       "Drive folder: Not selected\n\n"
                                       "User: receipts for 50%1 off, it's urgent\n\n"
                                       "Agent: I will look for receipts.\nREADY_TO_EXECUTE\n\n"
                                       "User: only from shops");
    }

    void shownAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Plan."
                               << "Plan.";
        QTest::newRow("marker last") << "Plan: 'receipts'.\n\nREADY_TO_EXECUTE"
                                     << "Plan: 'receipts'.";
        QTest::newRow("twice, inside") << "READY_TO_EXECUTE A READY_TO_EXECUTEB"
                                       << "A B";
        QTest::newRow("other case stays") << "ready_to_execute"
                                          << "ready_to_execute";
        QTest::newRow("marker alone") << " READY_TO_EXECUTE\n"
                                      << "";
    }
    void shownAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QCOMPARE(AgentSearchPlan::shownAnswer(answer), shown);
    }
};

TSV_TEST_GUILESS_MAIN(TestChatSearchTexts)
#include "tst_chatsearchtexts.moc"
