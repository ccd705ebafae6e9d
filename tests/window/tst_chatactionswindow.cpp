// A chat reply's actions in the window: digest mail in Gmail, the consent question for what
// deletes or reaches other people, the count notice, the calendar and contact results as chat
// lines and the automatic follow-up after a calendar search. The assistant page runs in the real
// engine, offscreen, against one local server standing in for the product API, Gmail, Calendar
// and People.
#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

#include "AccountTestKit.h"
#include "AssistantWindowKit.h"
#include "LogLines.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantManager.h"
#include "assistant/EmailSearchService.h"
#include "core/ProfileManager.h"
#include "google/CalendarService.h"
#include "google/ContactsService.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;
using WindowTest::evaluate;

namespace {

const QString EventsPath = QStringLiteral("/calendar/v3/calendars/primary/events");
const QString FollowUpLine =
    QStringLiteral("[AssistantChat] Triggering auto follow-up after calendar search");

DigestItem digestItem(const QString &id)
{
    DigestItem item;
    item.messageId = id;
    item.threadId = "t" + id;
    item.providerEmail = QStringLiteral("a@x.com");
    item.senderEmail = QStringLiteral("s@y.com");
    item.from = QStringLiteral("S <s@y.com>");
    item.subject = QStringLiteral("Subject ") + id;
    item.priority = QStringLiteral("high");
    item.date = QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    item.isUnread = true;
    return item;
}

QJsonArray block(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}

QJsonObject lastHistoryLine()
{
    const QJsonArray lines = readAssistantChatHistory();
    return lines.isEmpty() ? QJsonObject() : lines.last().toObject();
}

// The consent question on screen, or null.
QMessageBox *question()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

void answer(QMessageBox *box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton *button : box->buttons())
        if (box->buttonRole(button) == role) {
            button->click();
            return;
        }
    QFAIL("no button of that role");
}

} // namespace

class TestChatActionsWindow : public AssistantWindowTest::WindowCase
{
    Q_OBJECT

    // Signed in, with its one connection read.
    Tessaravine *openSignedIn()
    {
        if (!WindowCase::openSignedIn("tok-ca"))
            return nullptr;
        if (!QTest::qWaitFor(
                [&] { return m_window->assistantManager()->connections().size() == 1; }, 10000))
            return nullptr;
        return m_window.get();
    }
    // Shown and its script run; later history pushes no longer replace the bubbles.
    BrowserWidget *showPage(Tessaravine &window)
    {
        window.showEmailAssistant();
        BrowserWidget *view = window.assistantView();
        if (!AssistantWindowTest::waitForScript(view))
            return nullptr;
        evaluate(view->page(), "window.__chatHistoryLoaded = true");
        return view;
    }
    int count(const QByteArray &method, const QString &path) const
    {
        return int(requests(method, path).size());
    }
    // "<class>|<text>" of every bubble, in order (the page's class is "chat-bubble <role>").
    static QStringList allBubbles(BrowserWidget *view)
    {
        QStringList out;
        for (const QString &bubble : AssistantWindowTest::bubbles(view, "|"))
            out << "chat-bubble " + bubble;
        return out;
    }
    // "<class>|<text>" of the chat's last bubble.
    static QString lastBubble(BrowserWidget *view)
    {
        const QStringList all = allBubbles(view);
        return all.isEmpty() ? QString() : all.last();
    }
    static int bubbles(BrowserWidget *view)
    {
        return int(AssistantWindowTest::bubbles(view, "|").size());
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
        TestKit::StandInReply empty;
        empty.stdoutData = "Nothing to change.";
        m_claude->setDefaultReply(empty);
        ProfileManager profiles;
        const QString work = profiles.createProfile("Work", QColor("#3B82F6"));
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json(R"({"connections":[{"provider":"google",)"
                                        R"("providerEmail":"a@x.com","profileId":")" +
                                        work.toUtf8() + R"("}]})"));
        QVERIFY(AssistantWindowTest::writeDigest({digestItem("m1"), digestItem("m2"),
                                                  digestItem("m3")}));
        for (const char *id : {"m1", "m2", "m3"}) {
            m_server->route("POST", QString("/gmail/v1/users/me/messages/%1/trash").arg(id),
                            HttpReply::json("{}"));
            m_server->route("POST", QString("/gmail/v1/users/me/messages/%1/modify").arg(id),
                            HttpReply::json("{}"));
        }
    }

    void cleanup()
    {
        while (QMessageBox *box = question())
            answer(box, QMessageBox::RejectRole);
        endCase();
    }

    // What needs no consent runs at once, and one notice counts it; a skipped action is not
    // counted, and a block of nothing that can run says nothing.
    void mailActionsAndNotice()
    {
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        const QString modify = "/gmail/v1/users/me/messages/m2/modify";

        window->runAssistantChatActions(block(R"([{"action":"star","messageId":"m2"},
                                                  {"action":"mark_read","messageId":"m2"}])"));
        QTRY_COMPARE(count("POST", modify), 2);
        QTRY_COMPARE(lastBubble(view), QString("chat-bubble system|batch: 2 email(s) updated"));
        QCOMPARE(lastHistoryLine().value("text").toString(), QString("batch: 2 email(s) updated"));
        QCOMPARE(lastHistoryLine().value("role").toString(), QString("system"));

        window->runAssistantChatActions(block(R"([{"action":"move_bucket","messageId":"m3",
                                                   "bucket":"low"},
                                                  {"action":"move_bucket","messageId":"m1",
                                                   "bucket":"<b>urgent</b>"}])"));
        QCOMPARE(window->assistantManager()->userBuckets().value("m3"), QString("low"));
        QVERIFY(!window->assistantManager()->userBuckets().contains("m1"));
        QTRY_COMPARE(lastBubble(view), QString("chat-bubble system|batch: 1 email(s) updated"));
        // The page moved the row itself, told not to send the move back.
        QTRY_VERIFY(evaluate(view->page(),
                             "document.querySelector('#panel-low [data-msgid=\"m3\"]') !== null")
                        .toBool());

        window->runAssistantChatActions(block(
            R"([{"action":"search","query":"from:A@X.com invoices","buckets":[" Bills "]}])"));
        QTRY_VERIFY(window->emailSearchService()->currentAccount() == "a@x.com");
        QCOMPARE(window->emailSearchService()->currentQuery(), QString("from:A@X.com invoices"));
        // The notice comes at once; the search itself ends on its own (the fake Gmail has no
        // labels), and its error reaches the chat too: both are waited for.
        QTRY_VERIFY(allBubbles(view).contains("chat-bubble system|search: 1 email(s) updated"));
        QTRY_VERIFY(allBubbles(view).last().startsWith("chat-bubble system|Search failed:"));

        const int before = bubbles(view);
        const int lines = readAssistantChatHistory().size();
        window->runAssistantChatActions(block(R"([{"action":"delete","messageId":"gone"},
                                                  {"action":"search","query":"x",
                                                   "account":"evil@z.com"}, 3])"));
        QTest::qWait(300);
        QVERIFY(!question());
        QCOMPARE(bubbles(view), before);
        QCOMPARE(readAssistantChatHistory().size(), lines);
    }

    // A trash waits for the answer; what else the reply asked runs at once.
    void consent_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::newRow("Allow") << true;
        QTest::newRow("Don't Allow") << false;
    }
    void consent()
    {
        QFETCH(bool, allow);
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        const QString trash = "/gmail/v1/users/me/messages/m1/trash";
        window->runAssistantChatActions(block(R"([{"action":"delete","messageId":"m1"},
                                                  {"action":"star","messageId":"m3"}])"));
        QTRY_VERIFY(question());
        QMessageBox *box = question();
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(box->text().startsWith("Allow these actions?"));
        QVERIFY2(box->text().contains("Subject m1") && box->text().contains("S <s@y.com>") &&
                     box->text().contains("a@x.com"),
                 qPrintable(box->text()));
        QCOMPARE(box->buttonRole(box->defaultButton()), QMessageBox::RejectRole);
        QCOMPARE(box->escapeButton(), static_cast<QAbstractButton *>(box->defaultButton()));
        QCOMPARE(box->defaultButton()->text(), QString("Don't Allow"));
        QTRY_VERIFY(window->assistantManager()->starredMessages().contains("m3"));
        QCOMPARE(count("POST", trash), 0);

        answer(box, allow ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        if (allow) {
            QTRY_COMPARE(count("POST", trash), 1);
            QTRY_COMPARE(lastBubble(view), QString("chat-bubble system|batch: 2 email(s) updated"));
        } else {
            QTRY_COMPARE(lastBubble(view), QString("chat-bubble system|batch: 1 email(s) updated"));
            const QJsonArray history = readAssistantChatHistory();
            QCOMPARE(history.at(history.size() - 2).toObject().value("text").toString(),
                     QString("Cancelled: 1 action(s) not carried out."));
            QVERIFY(evaluate(view->page(), "document.getElementById('chatMessages').textContent")
                        .toString()
                        .contains("Cancelled: 1 action(s) not carried out."));
            QTest::qWait(300);
            QCOMPARE(count("POST", trash), 0);
            QVERIFY(window->assistantManager()->findDigestItem("m1"));
        }
    }

    // Two replies that wait: one question at a time, each answered on its own.
    void oneQuestionAtATime()
    {
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        window->runAssistantChatActions(block(R"([{"action":"delete","messageId":"m1"}])"));
        window->runAssistantChatActions(block(R"([{"action":"delete","messageId":"m2"},
                      {"action":"add_contact","name":"Ann\nLee","email":"ann@z.com"}])"));
        QTRY_VERIFY(question());
        QCOMPARE(window->findChildren<QMessageBox *>().size(), 1);
        QVERIFY(question()->text().contains("Subject m1"));
        answer(question(), QMessageBox::RejectRole);
        QTRY_VERIFY(question() && question()->text().contains("Subject m2"));
        QCOMPARE(window->findChildren<QMessageBox *>().size(), 1);
        QVERIFY2(question()->text().contains("Add the contact Ann Lee <ann@z.com> (a@x.com)"),
                 qPrintable(question()->text()));
        answer(question(), QMessageBox::AcceptRole);
        QTRY_COMPARE(count("POST", "/gmail/v1/users/me/messages/m2/trash"), 1);
        QTRY_COMPARE(count("POST", "/v1/people:createContact"), 1);
        QCOMPARE(count("POST", "/gmail/v1/users/me/messages/m1/trash"), 0);
        // The contact's own answer may come before or after the notice.
        QTRY_VERIFY(evaluate(view->page(), "document.getElementById('chatMessages').textContent")
                        .toString()
                        .contains("batch: 2 email(s) updated"));
    }

    // Each calendar and contact result: its history line and what the page shows.
    void results_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("bubble");

        const QString odd = "quota 'day' \\ limit";
        CalendarEvent event;
        QTest::newRow("search none") << 0 << "Calendar search for \"x\" returned no results."
                                     << "assistant|Calendar search for \"x\" returned no results.";
        QTest::newRow("created") << 1
                                 << "Calendar event created successfully. View it here: "
                                    "https://calendar.google.com/e?eid=1&authuser=a%2Bb%40x.com"
                                 << "assistant|Calendar event created successfully. View it here: "
                                    "https://calendar.google.com/e?eid=1&authuser=a%2Bb%40x.com";
        QTest::newRow("create failed")
            << 2 << "Calendar event creation failed: " + odd << "system|" + odd;
        QTest::newRow("updated") << 3 << "Calendar event updated."
                                 << "assistant|Calendar event updated.";
        QTest::newRow("update failed") << 4 << "Event update failed: " + odd << "system|" + odd;
        QTest::newRow("deleted") << 5 << "Calendar event deleted."
                                 << "assistant|Calendar event deleted.";
        QTest::newRow("delete failed") << 6 << "Event delete failed: " + odd << "system|" + odd;
        QTest::newRow("contact added") << 7 << "Contact added: Ann (ann@z.com)"
                                       << "assistant|Contact added: Ann (ann@z.com)";
        QTest::newRow("contact failed")
            << 8 << "Failed to add contact: " + odd << "system|Failed to add contact: " + odd;
    }
    void results()
    {
        QFETCH(int, signal);
        QFETCH(QString, history);
        QFETCH(QString, bubble);
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        CalendarService *calendar = window->calendarService();
        ContactsService *contacts = window->contactsService();
        const QString odd = "quota 'day' \\ limit";
        const auto emitIt = [&] {
            switch (signal) {
            case 0:
                Q_EMIT calendar->searchCompleted({}, "x");
                break;
            case 1:
                Q_EMIT calendar->eventCreated("e1", "https://calendar.google.com/e?eid=1",
                                              "a+b@x.com");
                break;
            case 2:
                Q_EMIT calendar->eventCreateFailed(odd);
                break;
            case 3:
                Q_EMIT calendar->eventUpdated("e1");
                break;
            case 4:
                Q_EMIT calendar->eventUpdateFailed(odd);
                break;
            case 5:
                Q_EMIT calendar->eventDeleted("e1");
                break;
            case 6:
                Q_EMIT calendar->eventDeleteFailed(odd);
                break;
            case 7:
                Q_EMIT contacts->contactCreated("Ann", "ann@z.com");
                break;
            case 8:
                Q_EMIT contacts->contactCreateFailed(odd);
                break;
            }
        };
        // Before the page was ever opened only the history gets it.
        emitIt();
        QCOMPARE(lastHistoryLine().value("text").toString(), history);
        QCOMPARE(lastHistoryLine().value("role").toString(), QString("system"));
        QVERIFY(!window->assistantView());

        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        const int lines = readAssistantChatHistory().size();
        emitIt();
        QTRY_COMPARE(lastBubble(view), "chat-bubble " + bubble);
        QCOMPARE(readAssistantChatHistory().size(), lines + 1);
        QCOMPARE(lastHistoryLine().value("text").toString(), history);
    }

    // A calendar search the reply really started, with no calendar change asked for, brings one
    // automatic follow-up; a search that never started, or one beside a change, none.
    void followUp()
    {
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        BrowserWidget *view = showPage(*window);
        QVERIFY(view);
        LogLines log;
        const QByteArray range =
            R"("timeMin":"2026-03-01T00:00:00Z","timeMax":"2026-03-08T00:00:00Z")";
        QSignalSpy searched(window->calendarService(), &CalendarService::searchCompleted);

        window->runAssistantChatActions(
            block(R"([{"action":"search_calendar","query":"dentist",)" + range + "}]"));
        QTRY_COMPARE(searched.size(), 1);
        QTRY_VERIFY(evaluate(view->page(), "document.getElementById('chatMessages').textContent")
                        .toString()
                        .contains("Calendar search for \"dentist\" returned no results."));
        QCOMPARE(log.matching(FollowUpLine).size(), 1);
        bool sawQuery = false;
        for (const HttpRequest &r : m_server->requests())
            sawQuery =
                sawQuery || (r.path == EventsPath && r.query.queryItemValue("q") == "dentist");
        QVERIFY(sawQuery);
        // Consumed: a later result fires nothing.
        Q_EMIT window->calendarService()->searchCompleted({}, "later");
        QCOMPARE(log.matching(FollowUpLine).size(), 1);

        // Never started: nothing is armed for an unrelated result.
        window->runAssistantChatActions(block(
            R"([{"action":"search_calendar","timeMin":"monday","timeMax":"friday"},
                {"action":"star","messageId":"m1"}])"));
        Q_EMIT window->calendarService()->searchCompleted({}, "unrelated");
        QCOMPARE(log.matching(FollowUpLine).size(), 1);

        // A change asked for beside the search, even one that cannot run: no follow-up.
        window->runAssistantChatActions(
            block(R"([{"action":"search_calendar",)" + range + R"(}, {"action":"update_event"}])"));
        QTRY_COMPARE(searched.size(), 4);
        QTest::qWait(200);
        QCOMPARE(log.matching(FollowUpLine).size(), 1);
    }
};

TSV_WINDOW_TEST_MAIN(TestChatActionsWindow)
#include "tst_chatactionswindow.moc"
