#include "google/CalendarService.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QTimeZone>

#include "GoogleFixture.h"

using GoogleFixture::accessTokenFor;
using TestKit::HttpReply;
using TestKit::HttpRequest;
Q_DECLARE_METATYPE(TestKit::HttpReply)

namespace {
const QString EventsPath = QStringLiteral("/calendar/v3/calendars/primary/events");

QByteArray eventJson(const QByteArray &id, const QByteArray &start, const QByteArray &extra = {})
{
    return R"({"id":")" + id + R"(","summary":"S )" + id + R"(","start":{"dateTime":")" + start +
           R"("},"end":{"dateTime":")" + start + R"("})" + extra + "}";
}

QByteArray items(const QList<QByteArray> &events)
{
    QByteArray joined;
    for (const QByteArray &e : events)
        joined += (joined.isEmpty() ? "" : ",") + e;
    return R"({"items":[)" + joined + "]}";
}

QStringList ids(const QList<CalendarEvent> &events)
{
    QStringList out;
    for (const CalendarEvent &e : events)
        out << e.id;
    return out;
}
} // namespace

// The calendar service against a real HTTP server: the token exchange and its failure rows, the
// poll and its merged list, the writes and the search.
class TestCalendarService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { GoogleFixture::captureLog(); }
    void cleanupTestCase();

    void tokenPolicy_data();
    void tokenPolicy();
    void twoExchangesForOneAccount();

    void parseEvents_data();
    void parseEvents();
    void extractVideoLink_data();
    void extractVideoLink();

    void pollMergesInReplyOrder();
    void tickDuringPollIsDropped();
    void hungReplyEndsItsPoll();
    void failedAccountKeepsEarlierEvents();

    void createBody_data();
    void createBody();
    void createFailureTexts_data();
    void createFailureTexts();
    void writesPollOnceAfterSuccess();
    void emptyIdSendsNothing();
    void idsStayOneSegment_data();
    void idsStayOneSegment();
    void searchEncodesQueryAndUsesUtc();
};

void TestCalendarService::cleanupTestCase()
{
    for (const QString &line : std::as_const(GoogleFixture::logLines()))
        QVERIFY2(!line.contains(QLatin1String("gtok-secret")) &&
                     !line.contains(QLatin1String("sess-1")),
                 qPrintable(line));
}

void TestCalendarService::tokenPolicy_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<HttpReply>("reply");
    QTest::addColumn<QString>("error");

    const QString failed = QStringLiteral("Failed to get calendar token for Me+Cal@Example.com");
    const QString empty = QStringLiteral("Empty access token for Me+Cal@Example.com");
    HttpReply drop;
    drop.drop = true;
    for (bool signedIn : {true, false}) {
        const char *who = signedIn ? "signed in" : "signed out";
        QTest::addRow("network error, %s", who) << signedIn << drop << failed;
        QTest::addRow("500, %s", who) << signedIn << HttpReply::json("{}", 500) << failed;
        QTest::addRow("401, %s", who) << signedIn << HttpReply::json("{}", 401) << failed;
        QTest::addRow("non-JSON 200, %s", who) << signedIn << HttpReply::text("ok") << empty;
        QTest::addRow("numeric token, %s", who)
            << signedIn << HttpReply::json(R"({"accessToken":42})") << empty;
    }
}

void TestCalendarService::tokenPolicy()
{
    QFETCH(bool, signedIn);
    QFETCH(HttpReply, reply);
    QFETCH(QString, error);
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    if (signedIn)
        QVERIFY(env.signIn());
    env.server.route("POST", "/api/assistant/token", reply);
    CalendarService calendar(env.account.get());
    QSignalSpy errors(&calendar, &CalendarService::fetchError);
    QSignalSpy updated(&calendar, &CalendarService::eventsUpdated);
    calendar.startPolling({QStringLiteral("Me+Cal@Example.com")});
    QVERIFY(updated.wait(5000));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), error);
    QVERIFY(env.account->isLoggedIn() == signedIn); // a 401 here signs nobody out

    // Qt itself sends a request again once when the connection closes before any answer.
    const QList<HttpRequest> tokens = env.requestsTo("/api/assistant/token");
    QVERIFY(!tokens.isEmpty());
    const HttpRequest &request = tokens.first();
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    QCOMPARE(request.header("authorization"),
             signedIn ? QByteArray("Bearer sess-1") : QByteArray());
    QCOMPARE(request.body, QJsonDocument(QJsonObject{{"providerEmail", "Me+Cal@Example.com"}})
                               .toJson(QJsonDocument::Indented));
    QVERIFY(env.requestsTo(EventsPath).isEmpty());
}

void TestCalendarService::twoExchangesForOneAccount()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("GET", EventsPath, HttpReply::json(items({})));
    CalendarService calendar(env.account.get());
    QSignalSpy done(&calendar, &CalendarService::searchCompleted);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    calendar.searchEvents("a@x.com", now, now.addDays(1), "one");
    calendar.searchEvents("a@x.com", now, now.addDays(1), "two");
    QVERIFY(QTest::qWaitFor([&] { return done.size() == 2; }, 5000));
    QCOMPARE(env.requestsTo("/api/assistant/token").size(), 2);
    QCOMPARE(env.requestsTo(EventsPath).size(), 2);
}

void TestCalendarService::parseEvents_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QStringList>("attendees");

    const QDateTime offset(QDate(2027, 1, 5), QTime(9, 30), Qt::OffsetFromUTC, 3600);
    const QDateTime midnight(QDate(2027, 1, 5), QTime(0, 0));
    QTest::newRow("timed with offset")
        << QByteArray(
               R"({"id":"a","summary":"Plan","start":{"dateTime":"2027-01-05T09:30:00+01:00"},)"
               R"("end":{"dateTime":"2027-01-05T09:30:00+01:00"}})")
        << 1 << "Plan" << offset << offset << false << QStringList();
    QTest::newRow("all day")
        << QByteArray(
               R"({"summary":"Off","start":{"date":"2027-01-05"},"end":{"date":"2027-01-06"}})")
        << 1 << "Off" << midnight << midnight.addDays(1) << true << QStringList();
    QTest::newRow("timed start, date end")
        << QByteArray(
               R"({"start":{"dateTime":"2027-01-05T09:30:00+01:00"},"end":{"date":"2027-01-05"}})")
        << 1 << "(No title)" << offset << midnight << false << QStringList();
    QTest::newRow("empty summary stays empty")
        << QByteArray(R"({"summary":""})") << 1 << "" << QDateTime() << QDateTime() << false
        << QStringList();
    QTest::newRow("numeric summary") << QByteArray(R"({"summary":3})") << 1 << "(No title)"
                                     << QDateTime() << QDateTime() << false << QStringList();
    QTest::newRow("cancelled dropped") << QByteArray(R"({"status":"cancelled"})") << 0 << ""
                                       << QDateTime() << QDateTime() << false << QStringList();
    QTest::newRow("Cancelled kept") << QByteArray(R"({"status":"Cancelled","summary":"x"})") << 1
                                    << "x" << QDateTime() << QDateTime() << false << QStringList();
    QTest::newRow("attendees without e-mail skipped")
        << QByteArray(
               R"({"summary":"m","attendees":[{"email":"b@x"},{"name":"n"},{"email":"c@x"}]})")
        << 1 << "m" << QDateTime() << QDateTime() << false << QStringList{"b@x", "c@x"};
    QTest::newRow("not an object") << QByteArray("7") << 1 << "(No title)" << QDateTime()
                                   << QDateTime() << false << QStringList();
}

void TestCalendarService::parseEvents()
{
    QFETCH(QByteArray, item);
    QFETCH(int, count);
    const QJsonArray array = QJsonDocument::fromJson("[" + item + "]").array();
    const QList<CalendarEvent> events = CalendarService::parseEvents(array);
    QCOMPARE(events.size(), count);
    if (count == 0)
        return;
    const CalendarEvent &e = events.first();
    QTEST(e.summary, "summary");
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QCOMPARE(e.start, start);
    QCOMPARE(e.end, end);
    if (start.isValid())
        QCOMPARE(e.start.timeSpec(), start.timeSpec());
    QTEST(e.allDay, "allDay");
    QTEST(QStringList(e.attendees), "attendees");
}

void TestCalendarService::extractVideoLink_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QString>("link");

    const QByteArray video1 = R"({"entryPointType":"video","uri":""})";
    const QByteArray video2 = R"({"entryPointType":"video","uri":"https://meet.google.com/v2"})";
    const QByteArray video3 = R"({"entryPointType":"video","uri":"https://meet.google.com/v3"})";
    QTest::newRow("hangout wins")
        << QByteArray(
               R"({"hangoutLink":"https://meet.google.com/h","conferenceData":{"entryPoints":[)" +
               video2 + "]}}")
        << "https://meet.google.com/h";
    QTest::newRow("first non-empty video entry")
        << QByteArray(
               R"({"conferenceData":{"entryPoints":[{"entryPointType":"phone","uri":"tel:1"},)" +
               video1 + "," + video2 + "," + video3 + "]}}")
        << "https://meet.google.com/v2";
    QTest::newRow("zoom word in location")
        << QByteArray(R"({"location":"Room 4 https://Acme.ZOOM.us/j/1 pw2"})")
        << "https://Acme.ZOOM.us/j/1";
    QTest::newRow("host without scheme gives the whole location")
        << QByteArray(R"({"location":"Join on zoom.us/j/1"})") << "Join on zoom.us/j/1";
    QTest::newRow("zoom before teams, whatever the order in the text")
        << QByteArray(R"({"location":"https://teams.microsoft.com/l/1 or zoom.us/j/2"})")
        << "https://teams.microsoft.com/l/1 or zoom.us/j/2";
    QTest::newRow("teams") << QByteArray(R"({"location":"x\thttps://teams.microsoft.com/l/1"})")
                           << "https://teams.microsoft.com/l/1";
    QTest::newRow("scheme is case-sensitive")
        << QByteArray(R"({"location":"HTTPS://meet.google.com/abc now"})")
        << "HTTPS://meet.google.com/abc now";
    QTest::newRow("no host") << QByteArray(R"({"location":"Room 4"})") << "";
    QTest::newRow("nothing") << QByteArray("{}") << "";
}

void TestCalendarService::extractVideoLink()
{
    QFETCH(QByteArray, event);
    QTEST(CalendarService::extractVideoLink(QJsonDocument::fromJson(event).object()), "link");
}

void TestCalendarService::pollMergesInReplyOrder()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    // a@ answers late; b@ answers first, so b@'s copy of the shared event is kept.
    env.server.routeHandler("GET", EventsPath, [](const HttpRequest &r) {
        const QByteArray auth = r.header("authorization");
        if (auth == "Bearer " + accessTokenFor("a@x.com")) {
            HttpReply reply = HttpReply::json(
                items({eventJson("late", "2027-01-05T10:00:00Z"),
                       eventJson("shared", "2027-01-05T08:00:00Z", R"(,"location":"from a")")}));
            reply.delayMs = 400;
            return reply;
        }
        if (auth == "Bearer " + accessTokenFor("b@x.com"))
            return HttpReply::json(
                items({eventJson("shared", "2027-01-05T08:00:00Z", R"(,"location":"from b")"),
                       eventJson("early", "2027-01-05T09:00:00+02:00")}));
        return HttpReply::json("{}", 403);
    });
    CalendarService calendar(env.account.get());
    QList<QString> order;
    connect(&calendar, &CalendarService::fetchError, this, [&](const QString &e) { order << e; });
    connect(&calendar, &CalendarService::eventsUpdated, this,
            [&](const QList<CalendarEvent> &) { order << QStringLiteral("updated"); });
    QSignalSpy updated(&calendar, &CalendarService::eventsUpdated);
    calendar.startPolling({"a@x.com", "b@x.com", "c@x.com"});
    QVERIFY(updated.wait(5000));
    QTest::qWait(100);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(order, QList<QString>({"Calendar access denied for c@x.com — reconnect the account.",
                                    "updated"}));
    QCOMPARE(ids(calendar.upcomingEvents()), QStringList({"early", "shared", "late"}));
    QCOMPARE(calendar.upcomingEvents().at(1).location, QString("from b"));

    const QList<HttpRequest> gets = env.requestsTo(EventsPath);
    QCOMPARE(gets.size(), 3);
    QCOMPARE(env.requestsTo("/api/assistant/token").size(), 3);
    for (const HttpRequest &get : gets) {
        QVERIFY(get.header("authorization").startsWith("Bearer gtok-secret-"));
        const auto query = get.query.queryItems(QUrl::FullyDecoded);
        QCOMPARE(query.size(), 5);
        QStringList keys;
        for (const auto &item : query)
            keys << item.first;
        QCOMPARE(keys,
                 QStringList({"timeMin", "timeMax", "singleEvents", "orderBy", "maxResults"}));
        const QDateTime min = QDateTime::fromString(query.at(0).second, Qt::ISODate);
        const QDateTime max = QDateTime::fromString(query.at(1).second, Qt::ISODate);
        QVERIFY(query.at(0).second.endsWith('Z'));
        QCOMPARE(query.at(0).second.size(), 20); // whole seconds
        QCOMPARE(min.daysTo(max), 90);
        QCOMPARE(query.at(2).second, QString("true"));
        QCOMPARE(query.at(3).second, QString("startTime"));
        QCOMPARE(query.at(4).second, QString("50"));
    }
}

void TestCalendarService::tickDuringPollIsDropped()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    HttpReply slow = HttpReply::json(items({eventJson("e", "2027-01-05T10:00:00Z")}));
    slow.delayMs = 300;
    env.server.route("GET", EventsPath, slow);
    CalendarService calendar(env.account.get());
    QSignalSpy updated(&calendar, &CalendarService::eventsUpdated);
    calendar.startPolling({"a@x.com"});
    QVERIFY(env.server.waitForRequests(1));
    calendar.fetchNow();
    calendar.fetchNow();
    QVERIFY(updated.wait(5000));
    QTest::qWait(200);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(env.requestsTo("/api/assistant/token").size(), 1);
}

void TestCalendarService::hungReplyEndsItsPoll()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    HttpReply hang;
    hang.hang = true;
    env.server.route("GET", EventsPath, hang);
    CalendarService calendar(env.account.get());
    QSignalSpy errors(&calendar, &CalendarService::fetchError);
    QSignalSpy updated(&calendar, &CalendarService::eventsUpdated);
    calendar.startPolling({"a@x.com"});
    QVERIFY(updated.wait(5000)); // the 1.5 s limit of the fixture
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QString("Failed to fetch calendar for a@x.com"));
    env.server.route("GET", EventsPath, HttpReply::json(items({})));
    calendar.fetchNow(); // the next poll can start
    QVERIFY(updated.wait(5000));
}

void TestCalendarService::failedAccountKeepsEarlierEvents()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.routeHandler("GET", EventsPath, [](const HttpRequest &r) {
        if (r.header("authorization").endsWith("a@x.com"))
            return HttpReply::json(items({eventJson("a1", "2027-01-05T10:00:00Z")}));
        return HttpReply::json(items({eventJson("b1", "2027-01-05T09:00:00Z")}));
    });
    CalendarService calendar(env.account.get());
    QSignalSpy updated(&calendar, &CalendarService::eventsUpdated);
    calendar.startPolling({"a@x.com", "b@x.com"});
    QVERIFY(updated.wait(5000));
    QCOMPARE(ids(calendar.upcomingEvents()), QStringList({"b1", "a1"}));

    env.server.route("GET", EventsPath, HttpReply::json("{}", 500));
    calendar.fetchNow();
    QVERIFY(updated.wait(5000));
    QCOMPARE(ids(calendar.upcomingEvents()), QStringList({"b1", "a1"}));

    calendar.startPolling({"b@x.com"}); // a@ is gone, and with it its events
    QVERIFY(updated.wait(5000));
    QCOMPARE(ids(calendar.upcomingEvents()), QStringList({"b1"}));
}

void TestCalendarService::createBody_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("attendees");
    QTest::addColumn<bool>("withMeet");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("bare") << "" << QStringList() << false
                          << QStringList({"end", "start", "summary"});
    QTest::newRow("everything") << "d" << QStringList({"x@y", "z@y"}) << true
                                << QStringList({"attendees", "conferenceData", "description", "end",
                                                "start", "summary"});
}

void TestCalendarService::createBody()
{
    QFETCH(QString, description);
    QFETCH(QStringList, attendees);
    QFETCH(bool, withMeet);
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("POST", EventsPath, HttpReply::json(R"({"id":"n1","htmlLink":"https://l"})"));
    CalendarService calendar(env.account.get());
    QSignalSpy created(&calendar, &CalendarService::eventCreated);
    const QDateTime start(QDate(2027, 1, 5), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < 2; ++i)
        calendar.createEvent("a@x.com", "Title", start, start.addSecs(1800), description, attendees,
                             withMeet);
    QVERIFY(QTest::qWaitFor([&] { return created.size() == 2; }, 5000));
    QCOMPARE(created.first(), QList<QVariant>({"n1", "https://l", "a@x.com"}));
    const QList<HttpRequest> posts = env.requestsTo(EventsPath);
    QCOMPARE(posts.size(), 2);
    QCOMPARE(posts.first().header("content-type"), QByteArray("application/json"));
    QVERIFY(posts.first().body.contains("\n    ")); // indented
    const QJsonObject body = QJsonDocument::fromJson(posts.first().body).object();
    QTEST(body.keys(), "keys");
    QCOMPARE(posts.first().query.queryItemValue("sendUpdates"), QString("all"));
    QCOMPARE(posts.first().query.hasQueryItem("conferenceDataVersion"), withMeet);
    const QJsonObject startObject = body.value("start").toObject();
    QCOMPARE(startObject.value("dateTime").toString(), QString("2027-01-05T09:00:00Z"));
    QCOMPARE(startObject.value("timeZone").toString(),
             QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    if (!attendees.isEmpty())
        QCOMPARE(body.value("attendees").toArray().at(1).toObject(),
                 QJsonObject({{"email", "z@y"}}));
    if (withMeet) {
        auto requestId = [](const HttpRequest &r) {
            const QJsonObject create = QJsonDocument::fromJson(r.body)
                                           .object()
                                           .value("conferenceData")
                                           .toObject()
                                           .value("createRequest")
                                           .toObject();
            return create.value("requestId").toString();
        };
        QCOMPARE(requestId(posts.at(0)).size(), 36);
        QVERIFY(requestId(posts.at(0)) != requestId(posts.at(1)));
        QVERIFY(posts.first().body.contains(R"("type": "hangoutsMeet")"));
    }
}

void TestCalendarService::createFailureTexts_data()
{
    QTest::addColumn<HttpReply>("token");
    QTest::addColumn<HttpReply>("google");
    QTest::addColumn<QString>("error");

    const HttpReply good = HttpReply::json(R"({"accessToken":"gtok-secret-x"})");
    const QByteArray longBody(300, 'e');
    QTest::newRow("403") << good << HttpReply::json("{}", 403)
                         << "Calendar write access denied for a@x.com — the account may need to be "
                            "reconnected to grant calendar write permission.";
    QTest::newRow("500 with a long body")
        << good << HttpReply::text(longBody, 500)
        << "Calendar event creation failed (HTTP 500) for a@x.com: " + QString(200, 'e');
    QTest::newRow("empty token") << HttpReply::json("{}") << HttpReply::json("{}")
                                 << "Empty access token for a@x.com";
}

void TestCalendarService::createFailureTexts()
{
    QFETCH(HttpReply, token);
    QFETCH(HttpReply, google);
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("POST", "/api/assistant/token", token);
    env.server.route("POST", EventsPath, google);
    CalendarService calendar(env.account.get());
    calendar.startPolling({"a@x.com"});
    QSignalSpy updated(&calendar, &CalendarService::eventsUpdated);
    QVERIFY(updated.wait(5000));
    env.server.clearRequests();
    QSignalSpy failed(&calendar, &CalendarService::eventCreateFailed);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    calendar.createEvent("a@x.com", "T", start, start, "", {}, false);
    QVERIFY(failed.wait(5000));
    QTEST(failed.first().first().toString(), "error");
    QTest::qWait(100);
    QVERIFY(env.requestsTo("/api/assistant/token").size() == 1); // no poll after a failure
}

void TestCalendarService::writesPollOnceAfterSuccess()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    HttpReply slow = HttpReply::json(items({}));
    slow.delayMs = 500;
    env.server.route("GET", EventsPath, slow);
    env.server.route("DELETE", EventsPath + "/e1", HttpReply::text("", 204));
    env.server.route("PATCH", EventsPath + "/e1", HttpReply::json("{}"));
    CalendarService calendar(env.account.get());
    QSignalSpy updated(&calendar, &CalendarService::eventsUpdated);
    QSignalSpy deleted(&calendar, &CalendarService::eventDeleted);
    QSignalSpy changed(&calendar, &CalendarService::eventUpdated);
    calendar.startPolling({"a@x.com"});
    calendar.deleteEvent("a@x.com", "e1"); // succeeds while the poll is in flight: no second poll
    QVERIFY(deleted.wait(5000));
    QVERIFY(updated.wait(5000));
    QTest::qWait(100);
    QCOMPARE(env.requestsTo(EventsPath).size(), 1);

    calendar.updateEvent("a@x.com", "e1", "", QDateTime(), QDateTime(), {});
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.first().first().toString(), QString("e1"));
    QVERIFY(updated.wait(5000)); // the poll that followed
    QCOMPARE(updated.size(), 2);
    const HttpRequest patch = env.server.requests().at(env.server.requests().size() - 3);
    QCOMPARE(patch.method, QByteArray("PATCH"));
    QCOMPARE(QJsonDocument::fromJson(patch.body).object(), QJsonObject());
    QCOMPARE(patch.query.queryItemValue("sendUpdates"), QString("all"));
    const HttpRequest del = env.requestsTo(EventsPath + "/e1").first();
    QCOMPARE(del.method, QByteArray("DELETE"));
    QVERIFY(!del.target.contains('?'));
}

void TestCalendarService::emptyIdSendsNothing()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    CalendarService calendar(env.account.get());
    QSignalSpy updateFailed(&calendar, &CalendarService::eventUpdateFailed);
    QSignalSpy deleteFailed(&calendar, &CalendarService::eventDeleteFailed);
    calendar.updateEvent("a@x.com", "", "T", QDateTime(), QDateTime(), {});
    calendar.deleteEvent("a@x.com", "");
    QVERIFY(QTest::qWaitFor([&] { return updateFailed.size() && deleteFailed.size(); }, 2000));
    QCOMPARE(updateFailed.first().first().toString(), QString("Update failed: empty event id"));
    QCOMPARE(deleteFailed.first().first().toString(), QString("Delete failed: empty event id"));
    QVERIFY(env.server.requests().isEmpty());
}

void TestCalendarService::idsStayOneSegment_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("slash") << "../x/y" << QByteArray("/events/..%2Fx%2Fy");
    QTest::newRow("query and fragment") << "a?b#c" << QByteArray("/events/a%3Fb%23c");
    QTest::newRow("plus") << "a+b" << QByteArray("/events/a%2Bb");
}

void TestCalendarService::idsStayOneSegment()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, target);
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    CalendarService calendar(env.account.get());
    QSignalSpy failed(&calendar, &CalendarService::eventDeleteFailed);
    calendar.deleteEvent("a@x.com", id);
    QVERIFY(failed.wait(5000)); // the fake answers 404
    const HttpRequest del = env.server.requests().last();
    QCOMPARE(del.method, QByteArray("DELETE"));
    QCOMPARE(del.target, "/calendar/v3/calendars/primary" + target);
}

void TestCalendarService::searchEncodesQueryAndUsesUtc()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("GET", EventsPath,
                     HttpReply::json(items({eventJson("z", "2027-01-06T10:00:00Z"),
                                            eventJson("y", "2027-01-05T10:00:00Z"),
                                            R"({"status":"cancelled"})"})));
    CalendarService calendar(env.account.get());
    QSignalSpy done(&calendar, &CalendarService::searchCompleted);
    const QDateTime from(QDate(2027, 1, 5), QTime(8, 0), Qt::LocalTime);
    calendar.searchEvents("a@x.com", from, from.addDays(1), "C++ review");
    QVERIFY(done.wait(5000));
    QCOMPARE(ids(done.first().first().value<QList<CalendarEvent>>()), QStringList({"z", "y"}));
    QCOMPARE(done.first().at(1).toString(), QString("C++ review"));
    HttpRequest get = env.requestsTo(EventsPath).first();
    QVERIFY2(get.target.contains("&q=C%2B%2B%20review"), get.target.constData());
    QCOMPARE(get.query.queryItemValue("timeMin", QUrl::FullyDecoded),
             from.toUTC().toString(Qt::ISODate));
    QCOMPARE(get.query.queryItemValue("maxResults"), QString("250"));

    calendar.searchEvents("a@x.com", from, from.addDays(1), "");
    QVERIFY(done.wait(5000));
    get = env.requestsTo(EventsPath).last();
    QVERIFY(!get.query.hasQueryItem("q"));
}

TSV_TEST_GUILESS_MAIN(TestCalendarService)
#include "tst_calendarservice.moc"
