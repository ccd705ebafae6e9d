#include "assistant/AssistantChatActions.h"

#include <QJsonDocument>
#include <QTest>

#include "assistant/AssistantRecords.h"
#include "google/CalendarService.h"
#include "google/ContactsService.h"

using AssistantChatActions::Action;
using AssistantChatActions::Context;

// The chat reply's action block as untrusted input: what is read, for which account, and what
// waits for consent; and the chat lines the calendar and contact results become.
class TestChatActions : public QObject
{
    Q_OBJECT

    DigestItem m_item;
    CalendarEvent m_withAttendees, m_alone;

    Context context(const QStringList &accounts) const
    {
        Context out;
        out.accounts = accounts;
        out.findItem = [this](const QString &id) {
            return id == "m1" ? &m_item : nullptr;
        };
        out.findEvent = [this](const QString &id) {
            return eventOf(id);
        };
        return out;
    }
    const CalendarEvent *eventOf(const QString &id) const
    {
        if (id == "e1")
            return &m_withAttendees;
        return id == "e2" ? &m_alone : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_item.messageId = "m1";
        m_item.providerEmail = "a@x.com";
        m_item.from = "Sender <s@y.com>";
        m_item.subject = "Invoice";
        m_withAttendees.id = "e1";
        m_withAttendees.attendees = {"guest@z.com"};
        m_alone.id = "e2";
    }

    // One element per row: read or left out, the account it acts for, whether it waits.
    void readingAndConsent_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QByteArray>("warning"); // checked when given

        const QStringList two = {"a@x.com", "B@y.com"};
        const QString times = R"("start":"2026-03-03T10:00:00","end":"2026-03-03T11:00:00")";
        const QString range =
            R"("timeMin":"2026-03-01T00:00:00Z","timeMax":"2026-03-08T00:00:00Z")";
        auto row = [&](const char *name, const QString &element, const QStringList &accounts,
                       bool read, const QString &account, bool consent,
                       const QByteArray &warning = QByteArray()) {
            QTest::newRow(name) << element.toUtf8() << accounts << read << account << consent
                                << warning;
        };
        row("not an object", "1", two, false, "", false);
        row("unknown action", R"({"action":"forward","messageId":"m1"})", two, false, "", false);
        row("action not a text", R"({"action":["star"],"messageId":"m1"})", two, false, "", false);
        row("action in capitals", R"({"action":"STAR","messageId":"m1"})", two, false, "", false);
        row("star any id", R"({"action":"star","messageId":"m9"})", two, true, "", false);
        row("star id not a text", R"({"action":"star","messageId":7})", two, false, "", false);
        row("delete waits", R"({"action":"delete","messageId":"m1"})", two, true, "a@x.com", true);
        row("delete not in digest", R"({"action":"delete","messageId":"m9"})", two, false, "",
            false);
        row("mark_read at once", R"({"action":"mark_read","messageId":"m1"})", two, true, "a@x.com",
            false);
        row("move_bucket", R"({"action":"move_bucket","messageId":"m9","bucket":"needs_reply"})",
            two, true, "", false);
        row("move_bucket elsewhere",
            "{\"action\":\"move_bucket\",\"messageId\":\"m1\",\"bucket\":\"hi'gh\"}", two, false,
            "", false);
        row("search from connected", R"({"action":"search","query":"from:b@Y.com invoices"})", two,
            true, "B@y.com", false);
        row("search from stranger", R"({"action":"search","query":"from:z@z.com"})", two, true,
            "a@x.com", false);
        row("search named account any case",
            R"({"action":"search","query":"x","account":"A@X.COM"})", two, true, "a@x.com", false);
        row("search named stranger", R"({"action":"search","query":"x","account":"evil@z.com"})",
            two, false, "", false);
        row("search no account", R"({"action":"search","query":"from:a@x.com"})", {}, false, "",
            false);
        row("search query not a text", R"({"action":"search","query":5})", two, false, "", false);
        row("create_event", R"({"action":"create_event","summary":"S",)" + times + "}", two, true,
            "a@x.com", false);
        row("create_event invites",
            R"({"action":"create_event","summary":"S","attendees":[" g@z.com ",3,""],)" + times +
                "}",
            two, true, "a@x.com", true);
        row("create_event attendees not an array",
            R"({"action":"create_event","summary":"S","attendees":"g@z.com",)" + times + "}", two,
            true, "a@x.com", false);
        row("create_event bad end",
            R"({"action":"create_event","summary":"S","start":"2026-03-03T10:00:00","end":"soon"})",
            two, false, "", false);
        row("create_event summary not a text",
            R"({"action":"create_event","summary":1,)" + times + "}", two, false, "", false);
        row("create_event no account", R"({"action":"create_event","summary":"S",)" + times + "}",
            {}, false, "", false);
        row("update_event quiet event", R"({"action":"update_event","eventId":"e2","summary":"T"})",
            two, true, "a@x.com", false);
        row("update_event event with attendees", R"({"action":"update_event","eventId":"e1"})", two,
            true, "a@x.com", true);
        row("update_event unknown event", R"({"action":"update_event","eventId":"e9"})", two, true,
            "a@x.com", true);
        row("update_event sets attendees",
            R"({"action":"update_event","eventId":"e2","attendees":["g@z.com"]})", two, true,
            "a@x.com", true);
        row("update_event no account", R"({"action":"update_event","eventId":"e2"})", {}, false, "",
            false, "[AssistantChatActions] update_event skipped — no connected account");
        row("update_event named account",
            R"({"action":"update_event","eventId":"e2","account":"b@y.com"})", two, true, "B@y.com",
            false);
        row("delete_event", R"({"action":"delete_event","eventId":"e2"})", two, true, "a@x.com",
            true);
        row("delete_event no id", R"({"action":"delete_event","eventId":null})", two, false, "",
            false);
        row("search_calendar", R"({"action":"search_calendar",)" + range + "}", two, true,
            "a@x.com", false);
        row("search_calendar bad dates",
            R"({"action":"search_calendar","timeMin":"monday","timeMax":"2026-03-08"})", two, false,
            "", false);
        row("search_contacts", R"({"action":"search_contacts","query":"ann"})", {}, true, "",
            false);
        row("add_contact", R"({"action":"add_contact","name":"Ann","email":"ann@z.com"})", two,
            true, "a@x.com", true);
        row("add_contact no email", R"({"action":"add_contact","name":"Ann"})", two, false, "",
            false);
        row("add_contact no account", R"({"action":"add_contact","name":"A","email":"a@z.com"})",
            {}, false, "", false);
    }
    void readingAndConsent()
    {
        QFETCH(QByteArray, element);
        QFETCH(QStringList, accounts);
        QFETCH(bool, read);
        QFETCH(QString, account);
        QFETCH(bool, consent);
        QFETCH(QByteArray, warning);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, warning.constData());
        const QJsonArray block = QJsonDocument::fromJson("[" + element + "]").array();
        QCOMPARE(block.size(), 1);
        const QList<Action> actions = AssistantChatActions::read(block, context(accounts));
        QCOMPARE(actions.size(), read ? 1 : 0);
        if (!read)
            return;
        QCOMPARE(actions.first().account, account);
        QCOMPARE(actions.first().needsConsent, consent);
    }

    // The values handed on, and the defaults of what the block leaves out.
    void fieldsAndDefaults()
    {
        const QJsonArray block = QJsonDocument::fromJson(R"([
            {"action":"search","query":"q","buckets":[" Bills ","",2,"Travel"]},
            {"action":"search","query":"q","labelName":"Mine"},
            {"action":"create_event","summary":"S","start":"2026-03-03T10:00:00Z",
             "end":"2026-03-03T11:00:00+02:00","withMeet":"true"},
            {"action":"create_event","summary":"S","start":"2026-03-03T10:00:00",
             "end":"2026-03-03T11:00:00","withMeet":true},
            {"action":"update_event","eventId":"e2","start":"later"}
        ])")
                                     .array();
        const QList<Action> actions = AssistantChatActions::read(block, context({"a@x.com"}));
        QCOMPARE(actions.size(), 5);
        QCOMPARE(actions[0].labelName, QString("Tessaravine/Search Results"));
        QCOMPARE(actions[0].buckets, QStringList({"Bills", "Travel"}));
        QCOMPARE(actions[1].labelName, QString("Mine"));
        QCOMPARE(actions[2].start, QDateTime(QDate(2026, 3, 3), QTime(10, 0), Qt::UTC));
        QCOMPARE(actions[2].end, QDateTime(QDate(2026, 3, 3), QTime(9, 0), Qt::UTC));
        QVERIFY(!actions[2].withMeet);
        QVERIFY(actions[3].withMeet);
        QCOMPARE(actions[3].start, QDateTime(QDate(2026, 3, 3), QTime(10, 0)));
        // A time that does not parse leaves the event's time as it is.
        QVERIFY(!actions[4].start.isValid());
        QVERIFY(!actions[4].end.isValid());
    }

    void searchSummary_data()
    {
        QTest::addColumn<QList<CalendarEvent>>("events");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("summary");

        CalendarEvent timed;
        timed.summary = "Review";
        timed.start = QDateTime(QDate(2025, 3, 3), QTime(14, 5));
        timed.end = QDateTime(QDate(2025, 3, 3), QTime(15, 0));
        timed.attendees = {"a@x.com", "b@y.com"};
        CalendarEvent allDay;
        allDay.summary = "Holiday";
        allDay.allDay = true;
        allDay.start = QDateTime(QDate(2025, 12, 25), QTime(0, 0));
        allDay.end = allDay.start.addDays(1);
        CalendarEvent morning = timed;
        morning.attendees.clear();
        morning.start = QDateTime(QDate(2025, 3, 4), QTime(0, 30));
        morning.end = QDateTime(QDate(2025, 3, 4), QTime(11, 59));

        QTest::newRow("none") << QList<CalendarEvent>() << "dentist"
                              << "Calendar search for \"dentist\" returned no results.";
        QTest::newRow("timed with attendees")
            << QList<CalendarEvent>{timed} << "review"
            << QString::fromUtf8("Calendar search for \"review\" found 1 event(s):\n"
                                 "- [Mon Mar 3, 2025 2:05 PM\u20133:00 PM] Review "
                                 "(attendees: a@x.com, b@y.com)\n");
        QTest::newRow("all day and a morning, query with markers")
            << QList<CalendarEvent>{allDay, morning} << "%1 %2"
            << QString::fromUtf8("Calendar search for \"%1 %2\" found 2 event(s):\n"
                                 "- [Thu Dec 25, 2025] Holiday\n"
                                 "- [Tue Mar 4, 2025 12:30 AM\u201311:59 AM] Review\n");
    }
    void searchSummary()
    {
        QFETCH(QList<CalendarEvent>, events);
        QFETCH(QString, query);
        QFETCH(QString, summary);
        QCOMPARE(AssistantChatActions::calendarSearchSummary(events, query), summary);
    }

    void createdEventLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message");
        const QString done = "Calendar event created successfully.";
        QTest::newRow("no query") << "https://calendar.google.com/event?eid=1"
                                  << "a+b@x.com"
                                  << done + " View it here: https://calendar.google.com/event"
                                            "?eid=1&authuser=a%2Bb%40x.com";
        QTest::newRow("query") << "https://calendar.google.com/e"
                               << "a@x.com"
                               << done + " View it here: https://calendar.google.com/e"
                                         "?authuser=a%40x.com";
        QTest::newRow("no account") << "https://calendar.google.com/e"
                                    << "" << done + " View it here: https://calendar.google.com/e";
        QTest::newRow("no link") << ""
                                 << "a@x.com" << done;
    }
    void createdEventLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, account);
        QFETCH(QString, message);
        QCOMPARE(AssistantChatActions::createdEventMessage(link, account), message);
    }

    void contactAnswer()
    {
        QCOMPARE(AssistantChatActions::contactSearchAnswer({}, "zed"),
                 QString("No contacts found matching \"zed\"."));
        Contact named{"Ann Lee", "ann@z.com", QString()};
        Contact bare{QString(), "bo@z.com", QString()};
        QCOMPARE(AssistantChatActions::contactSearchAnswer({named, bare}, "%2"),
                 QString("Found 2 contact(s) matching \"%2\":\n- Ann Lee <ann@z.com>\n"
                         "- bo@z.com <bo@z.com>\n"));
    }
};

QTEST_GUILESS_MAIN(TestChatActions)
#include "tst_chatactions.moc"
