// The assistant page's actions in the window: the tasks view and the reminder times against a
// local product API and Google, the New Search dialog's Gmail search, the set-up wizard's account
// connection and the Drive picker. The page runs in the
// real engine, offscreen; its commands go through the real page bridge.
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

#include "AccountTestKit.h"
#include "AssistantWindowKit.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/EmailSearchService.h"
#include "core/TabManager.h"
#include "core/ProfileManager.h"
#include "google/CalendarService.h"
#include "google/DriveManager.h"
#include "google/MeetingAlarm.h"
#include "google/TaskTemplateService.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;
using WindowTest::evaluate;

namespace {

const QString EventsPath = QStringLiteral("/calendar/v3/calendars/primary/events");
const QString SettingsPath = QStringLiteral("/api/assistant/settings");

QByteArray eventJson(const QString &id, const QString &summary, const QDateTime &start,
                     int minutes)
{
    QJsonObject event;
    event["id"] = id;
    event["summary"] = summary;
    event["htmlLink"] = QString("https://calendar.google.com/event?eid=" + id);
    event["start"] = QJsonObject{{"dateTime", start.toString(Qt::ISODate)}};
    event["end"] = QJsonObject{{"dateTime", start.addSecs(minutes * 60).toString(Qt::ISODate)}};
    return QJsonDocument(event).toJson(QJsonDocument::Compact);
}

// Records the addresses the window hands to the desktop.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

DigestItem digestItem(const QString &id, const QString &thread)
{
    DigestItem item;
    item.messageId = id;
    item.threadId = thread;
    item.providerEmail = QStringLiteral("a@x.com");
    item.senderEmail = QStringLiteral("s@y.com");
    item.from = QStringLiteral("S <s@y.com>");
    item.subject = QStringLiteral("Subject ") + id;
    item.priority = QStringLiteral("high");
    item.date = QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    item.isUnread = true;
    return item;
}

} // namespace

class TestWindowPageActions : public AssistantWindowTest::WindowCase
{
    Q_OBJECT

    QString m_work, m_home2;

    // Shown, its connections read and the page's script run. Most tests here act at once, while
    // the second showing's load may still go on; the alarm test waits for its end, so that it
    // reads the page that stays.
    static BrowserWidget *
    showPage(Tessaravine &window, int connections,
             AssistantWindowTest::PageLoad load = AssistantWindowTest::PageLoad::Any)
    {
        return AssistantWindowTest::showPage(window, connections, load);
    }
    static QStringList chips(BrowserWidget *view)
    {
        return evaluate(view->page(), "Array.from(document.querySelectorAll('#alarmTimes "
                                      ".alarm-chip')).map(c => c.firstChild.textContent.trim())")
            .toStringList();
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
        m_server->route("PUT", SettingsPath, HttpReply::json("{}"));
        TestKit::StandInReply empty;
        empty.stdoutData = "[]";
        m_claude->setDefaultReply(empty);
        ProfileManager profiles;
        m_work = profiles.createProfile("Work", QColor("#3B82F6"));
        profiles.setEmail(m_work, "a@x.com");
        m_home2 = profiles.createProfile("Home", QColor("#EF4444"));
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json(R"({"connections":[{"provider":"microsoft",)"
                                        R"("providerEmail":"m@y.com","profileId":""},)"
                                        R"({"provider":"google","providerEmail":"a@x.com",)"
                                        R"("hasDrive":true,"profileId":")" +
                                        m_work.toUtf8() + R"("}]})"));
        // The stored digest the assistant reads at start.
        QVERIFY(AssistantWindowTest::writeDigest(
            {digestItem("m1", "t/1"), digestItem("m2", ""), digestItem("m3", "t3")}));
        m_server->route("POST", "/gmail/v1/users/me/messages/m1/trash", HttpReply::json("{}"));
        m_server->route("POST", "/gmail/v1/users/me/messages/m2/modify", HttpReply::json("{}"));
        m_server->route("POST", "/gmail/v1/users/me/messages/m3/modify", HttpReply::json("{}"));
    }

    void cleanup() { endCase(); }

    // ---- the Gmail search --------------------------------------------------------------------

    void emailSearchQuery_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("query");
        QTest::newRow("both") << "2026-01-01" << "2026-01-31"
                              << "invoice after:2026/01/01 before:2026/02/01";
        QTest::newRow("year end") << "" << "2026-12-31" << "invoice before:2027/01/01";
        QTest::newRow("none") << "" << "" << "invoice";
        QTest::newRow("bad dates") << "01/02/2026" << "2026-02-30" << "invoice";
        QTest::newRow("from only") << "2026-03-04" << "x" << "invoice after:2026/03/04";
    }
    void emailSearchQuery()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, query);
        QCOMPARE(Tessaravine::emailSearchQuery("invoice", from, to), query);
    }

    // The dialog's "Google Find" queues one search of the first Gmail account; with none the
    // chat says so and nothing is queued.
    void emailSearchFromThePage_data()
    {
        QTest::addColumn<bool>("gmail");
        QTest::newRow("gmail account") << true;
        QTest::newRow("no gmail account") << false;
    }
    void emailSearchFromThePage()
    {
        QFETCH(bool, gmail);
        if (!gmail)
            m_server->route("GET", "/api/assistant/connections",
                            HttpReply::json(R"({"connections":[{"provider":"microsoft",)"
                                            R"("providerEmail":"m@y.com"}]})"));
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, gmail ? 2 : 1);
        QVERIFY(view);
        QSignalSpy progress(window->emailSearchService(), &EmailSearchService::searchProgress);
        evaluate(view->page(), "openNewSearch();"
                               "document.getElementById('nsPrompt').value = 'invoice';"
                               "document.getElementById('nsDateFrom').value = '2026-01-01';"
                               "document.getElementById('nsDateTo').value = '2026-01-31';"
                               "nsSubmit();");
        EmailSearchService *search = window->emailSearchService();
        if (gmail) {
            QTRY_COMPARE(search->currentAccount(), QString("a@x.com"));
            QCOMPARE(search->currentQuery(),
                     QString("invoice after:2026/01/01 before:2026/02/01"));
            QCOMPARE(search->currentCriteria(), QString("invoice"));
        } else {
            QTRY_VERIFY(evaluate(view->page(), "document.getElementById('chatMessages')"
                                               ".textContent")
                            .toString()
                            .contains("Search failed: no connected Gmail account."));
            QVERIFY(!search->isSearching());
            QVERIFY(search->currentAccount().isEmpty());
        }
    }

    // ---- digest rows and windows -------------------------------------------------------------

    // "Delete" trashes in Gmail and the row goes; "Mark Read" sends one modify per ticked row.
    void rowActions()
    {
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        window->selectProfile(m_work);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        evaluate(view->page(), "deleteEmail('a@x.com', 'm1')");
        QTRY_COMPARE(requests("POST", "/gmail/v1/users/me/messages/m1/trash").size(), 1);
        QTRY_COMPARE(evaluate(view->page(),
                              "document.querySelectorAll('[data-msgid=\"m1\"]').length")
                         .toInt(),
                     0);
        QVERIFY(!window->assistantManager()->findDigestItem("m1"));
        // Both remaining rows are on the page before they are ticked: a digest refresh that
        // redraws the cards must not leave one out of the selection.
        // On a busy machine the page may be drawing the digest again for a while.
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(),
                     "['m2', 'm3'].filter(id => document.querySelector("
                     "'#digestCards [data-msgid=\"' + id + '\"] .di-checkbox')).length")
                .toInt(),
            2, 15000);
        evaluate(view->page(),
                 "document.querySelectorAll('#digestCards .di-checkbox').forEach(b => b.click());"
                 "markSelectedRead();");
        QTRY_COMPARE(requests("POST", "/gmail/v1/users/me/messages/m2/modify").size(), 1);
        QTRY_COMPARE(requests("POST", "/gmail/v1/users/me/messages/m3/modify").size(), 1);
        QTest::qWait(300);
        QCOMPARE(requests("POST", "/gmail/v1/users/me/messages/m2/modify").size(), 1);
        evaluate(view->page(), "window.__assistantInvoke('DIGEST_STAR', 'm3')");
        QTRY_VERIFY(window->assistantManager()->starredMessages().contains("m3"));
    }

    // Chat links: a web address opens a tab of the current profile, anything else nothing.
    void linksFromThePage()
    {
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        window->selectProfile(m_home2);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        const int before = window->tabManager()->getTabsForProfile(m_home2).size();
        for (const char *bad : {"file:///etc/passwd", "javascript:alert(1)", "https:///nohost",
                                "tsrv://profile-pages/x"})
            evaluate(view->page(),
                     QString("window.__assistantInvoke('DIGEST_OPEN_URL', '%1')").arg(bad));
        evaluate(view->page(), "window.__assistantInvoke('DIGEST_OPEN_URL', 'https://example.com')");
        QTRY_COMPARE(window->tabManager()->getTabsForProfile(m_home2).size(), before + 1);
        QTest::qWait(300);
        QCOMPARE(window->tabManager()->getTabsForProfile(m_home2).size(), before + 1);
        QVERIFY(window->tabManager()->getTabsForProfile(m_home2).last().url.startsWith(
            "https://example.com"));
    }

    void calendarAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("calendar host") << "https://calendar.google.com/event?eid=1" << true;
        QTest::newRow("google calendar path") << "https://www.google.com/calendar/r" << true;
        QTest::newRow("google calendar") << "https://WWW.google.com/calendar" << true;
        QTest::newRow("other google path") << "https://www.google.com/calendarx" << false;
        QTest::newRow("http") << "http://calendar.google.com/event" << false;
        QTest::newRow("look-alike host") << "https://calendar.google.com.evil.test/" << false;
        QTest::newRow("other host") << "https://evil.test/calendar" << false;
        QTest::newRow("user info") << "https://x@calendar.google.com/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    // Only Google Calendar opens a calendar window: the account's profile, 1000 x 750, centred.
    void calendarAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        window->selectProfile(m_home2);
        QVERIFY(showPage(*window, 2));
        window->onOpenCalendarUrl(url, "A@x.com");
        auto *calendar = window->findChild<QWidget *>("assistantCalendarWindow");
        QCOMPARE(calendar != nullptr, opens);
        if (!opens)
            return;
        QCOMPARE(calendar->windowTitle(), QString("Calendar - A@x.com"));
        QCOMPARE(calendar->size(), QSize(1000, 750));
        QCOMPARE(calendar->pos(), window->geometry().center() - QPoint(499, 374));
        auto *view = calendar->findChild<BrowserWidget *>();
        QVERIFY(view);
        QCOMPARE(view->profileId(), m_work);
        calendar->close();
    }

    void emailWindowProfile_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("messageId");
        QTest::addColumn<bool>("ownProfile");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("thread, other case") << "A@X.com" << "m1" << true << "t%2F1";
        QTest::newRow("no thread id") << "a@x.com" << "m2" << true << "m2";
        QTest::newRow("not in a digest") << "a@x.com" << "m9" << true << "m9";
        QTest::newRow("connection without profile") << "m@y.com" << "m1" << false << "t%2F1";
        QTest::newRow("no connection") << "z+1@x.com" << "m1" << false << "t%2F1";
    }
    // "Open": 900 x 700, centred, in the account's profile, at the conversation signed in as
    // the account; popups go to the desktop only as web addresses; closing it has the tracker
    // look 3 s later.
    void emailWindowProfile()
    {
        QFETCH(QString, account);
        QFETCH(QString, messageId);
        QFETCH(bool, ownProfile);
        QFETCH(QString, fragment);
        m_server->route("GET", "/gmail/v1/users/me/threads/t/1",
                        HttpReply::json(R"({"messages":[]})"));
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        window->selectProfile(m_home2);
        QVERIFY(showPage(*window, 2));
        window->onOpenEmailRequested(account, messageId);
        auto *mail = window->findChild<QWidget *>("assistantEmailWindow");
        QVERIFY(mail);
        QCOMPARE(mail->windowTitle(), "Email - " + account);
        QCOMPARE(mail->size(), QSize(900, 700));
        QCOMPARE(mail->pos(), window->geometry().center() - QPoint(449, 349));
        auto *view = mail->findChild<BrowserWidget *>();
        QVERIFY(view);
        QCOMPARE(view->profileId(), ownProfile ? m_work : m_home2);
        const QString expected = "https://mail.google.com/mail/u/0/?authuser=" +
                                 QString::fromLatin1(QUrl::toPercentEncoding(account)) +
                                 "#inbox/" + fragment;
        QCOMPARE(Tessaravine::emailWindowUrl(account, QUrl::fromPercentEncoding(
                                                          fragment.toLatin1())),
                 expected);
        QTRY_COMPARE(QUrl(view->currentUrl()), QUrl(expected));

        UrlSink sink;
        QDesktopServices::setUrlHandler("https", &sink, "open");
        QDesktopServices::setUrlHandler("file", &sink, "open");
        Q_EMIT view->popupRequested("https://x.test/p");
        Q_EMIT view->popupRequested("file:///etc/passwd");
        QCOMPARE(sink.opened, QList<QUrl>{QUrl("https://x.test/p")});
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");

        if (account != "A@X.com")
            return;
        // The snapshot is taken at the opening; the check comes 3 s after the closing.
        QTRY_COMPARE(requests("GET", "/gmail/v1/users/me/threads/t/1").size(), 1);
        mail->close();
        QTest::qWait(2000);
        QCOMPARE(requests("GET", "/gmail/v1/users/me/drafts").size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(requests("GET", "/gmail/v1/users/me/messages/m1").size(), 1,
                                  5000);
        QCOMPARE(requests("GET", "/gmail/v1/users/me/threads/t/1").size(), 2);
        QCOMPARE(requests("GET", "/gmail/v1/users/me/drafts").size(), 1);
    }

    // ---- reminder times ----------------------------------------------------------------------

    void alarmFetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("alarm");
        QTest::addColumn<QStringList>("chips");
        const QList<int> defaults{15, 10, 5, 1};
        const QStringList defaultChips{"15 min", "10 min", "5 min", "1 min"};
        QTest::newRow("kept and shown") << 200 << QByteArray(R"({"alarmMinutes": [30, 0, 5]})")
                                        << QList<int>{30, 5}
                                        << QStringList{"30 min", "5 min", "0 min"};
        QTest::newRow("no key") << 200 << QByteArray(R"({"other": 1})") << defaults
                                << defaultChips;
        QTest::newRow("only non-positive") << 200 << QByteArray(R"({"alarmMinutes": [0, -5]})")
                                           << defaults << defaultChips;
        QTest::newRow("not numbers") << 200 << QByteArray(R"({"alarmMinutes": ["9", null]})")
                                     << defaults << defaultChips;
        QTest::newRow("server error") << 500 << QByteArray(R"({"alarmMinutes": [30]})")
                                      << defaults << defaultChips;
    }
    // Read 300 ms after each showing, with the session's bearer.
    void alarmFetch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, alarm);
        QFETCH(QStringList, chips);
        HttpReply reply = HttpReply::json(body);
        reply.status = status;
        m_server->route("GET", SettingsPath, reply);
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2, AssistantWindowTest::PageLoad::Ended);
        QVERIFY(view);
        QTRY_VERIFY(!requests("GET", SettingsPath).isEmpty());
        QCOMPARE(requests("GET", SettingsPath).last().header("authorization"),
                 QByteArray("Bearer tok-pa"));
        QTRY_COMPARE(window->meetingAlarm()->alarmMinutes(), alarm);
        QTRY_COMPARE(TestWindowPageActions::chips(view), chips);
    }

    void alarmFetchWithoutSession()
    {
        m_window = WindowTest::openWindow();
        QVERIFY(QTest::qWaitFor([&] { return m_window->accountManager()->isSessionLoaded(); },
                                6000));
        m_server->route("GET", SettingsPath, HttpReply::json(R"({"alarmMinutes": [7]})"));
        m_window->fetchAlarmSettings();
        QTRY_COMPARE(m_window->meetingAlarm()->alarmMinutes(), QList<int>{7});
        QVERIFY(requests("GET", SettingsPath).last().header("authorization").isEmpty());
    }

    void alarmCommand_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("positives kept") << "[15, 0, -5, 5]" << QList<int>{15, 5};
        QTest::newRow("empty") << "[]" << QList<int>();
        QTest::newRow("not an array") << "{\"alarmMinutes\": [5]}" << QList<int>();
        QTest::newRow("not JSON") << "5," << QList<int>();
    }
    // "ALARM_SETTINGS" sets the alarm and stores only the one key, indented.
    void alarmCommand()
    {
        QFETCH(QString, argument);
        QFETCH(QList<int>, stored);
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        evaluate(view->page(), "window.__assistantInvoke('ALARM_SETTINGS', " +
                                   PageScriptQuote(argument) + ")");
        if (stored.isEmpty()) {
            QTest::qWait(500);
            QVERIFY(requests("PUT", SettingsPath).isEmpty());
            QCOMPARE(window->meetingAlarm()->alarmMinutes(), (QList<int>{15, 10, 5, 1}));
            return;
        }
        QTRY_COMPARE(requests("PUT", SettingsPath).size(), 1);
        QJsonArray array;
        for (int m : stored)
            array.append(m);
        const HttpRequest put = requests("PUT", SettingsPath).first();
        QCOMPARE(put.body, QJsonDocument(QJsonObject{{"alarmMinutes", array}}).toJson());
        QCOMPARE(put.header("authorization"), QByteArray("Bearer tok-pa"));
        QCOMPARE(put.header("content-type"), QByteArray("application/json"));
        QCOMPARE(window->meetingAlarm()->alarmMinutes(), stored);
    }

    // The chips from the defaults: adding 45 sends all five, removing one sends the rest.
    void alarmChips()
    {
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        QSignalSpy sent(view, &BrowserWidget::alarmSettingsChanged);
        evaluate(view->page(), "document.getElementById('alarmNewMinutes').value = '45';"
                               "addAlarmTime(); addAlarmTime();");
        QTRY_COMPARE(requests("PUT", SettingsPath).size(), 1);
        QCOMPARE(requests("PUT", SettingsPath).first().body,
                 QByteArray("{\n    \"alarmMinutes\": [\n        45,\n        15,\n        10,\n"
                            "        5,\n        1\n    ]\n}\n"));
        QCOMPARE(chips(view), (QStringList{"45 min", "15 min", "10 min", "5 min", "1 min"}));
        evaluate(view->page(), "document.querySelector('[data-alarm-remove=\"10\"]').click()");
        QTRY_COMPARE(sent.size(), 2);
        QCOMPARE(sent.last().first().toString(), QString("[45,15,5,1]"));
        QCOMPARE(window->meetingAlarm()->alarmMinutes(), (QList<int>{45, 15, 5, 1}));
    }

    // ---- the tasks view ----------------------------------------------------------------------

    // Today's events only, the templates in order and the default account exactly as it is.
    void injectTaskTemplates()
    {
        const QDateTime noon(QDate::currentDate(), QTime(12, 0));
        m_server->route("GET", EventsPath,
                        HttpReply::json("{\"items\":[" + eventJson("e1", "Standup", noon, 90) +
                                        "," +
                                        eventJson("e2", "Tomorrow", noon.addDays(1), 30) +
                                        "]}"));
        m_server->route("GET", "/api/assistant/tasks",
                        HttpReply::json(R"({"tasks":[{"_id":"t1","name":"Walk",)"
                                        R"("durationMinutes":90,"preferredTime":"09:00"}]})"));
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(window->calendarService()->upcomingEvents().size(), 2, 10000);
        QTRY_COMPARE(window->taskTemplateService()->templates().size(), 1);
        const QString account = QStringLiteral("o'b\\c\n@x.com");
        window->taskTemplateService()->setDefaultCalendarAccount(account);
        window->injectTaskTemplates();
        QTRY_COMPARE(evaluate(view->page(), "window.__defaultCalendarAccount").toString(),
                     account);
        evaluate(view->page(), "showTasksView()");
        QCOMPARE(evaluate(view->page(), "Array.from(document.querySelectorAll("
                                        "'#tasksTodayList .task-today-card')).map(c => "
                                        "c.querySelector('.task-name').textContent + '|' + "
                                        "(c.querySelector('.task-meta') || {}).textContent)")
                     .toStringList(),
                 (QStringList{"Standup|12:00 PM \u2013 1:30 PM",
                              "Walk|Not yet scheduled (1.5h)"}));
        QCOMPARE(evaluate(view->page(), "document.querySelector('#tasksTemplateList "
                                        ".task-template-card .task-meta').textContent")
                     .toString(),
                 QString("1h 30m @ 9:00 AM"));
    }

    // The script's rules with a fixed clock (Monday 5 January 2026, 9:00).
    void tasksScript()
    {
        // The chat's runs answer late, so the page stays busy until this test answers it.
        TestKit::StandInReply late;
        late.stdoutData = "ok";
        late.delayMs = 4000;
        m_claude->addRule({"-p"}, late, "\n\nAssistant:");
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        // The window's own pushes (after the showing, the poll and the template list) are done.
        QTRY_VERIFY(!requests("GET", SettingsPath).isEmpty() &&
                    !requests("GET", EventsPath).isEmpty() &&
                    !requests("GET", "/api/assistant/tasks").isEmpty());
        QTest::qWait(500);
        QSignalSpy chat(view, &BrowserWidget::assistantChatSubmitted);
        QSignalSpy saves(view, &BrowserWidget::taskSaveRequested);
        evaluate(view->page(),
                 "window.__assistantNow = () => new Date(2026, 0, 5, 9, 0);"
                 "window.__defaultCalendarAccount = 'a+b@x.com';"
                 "__loadTaskTemplates(["
                 "{id:'t1', name:'Walk', durationMinutes:45, days:[1,3], preferredTime:'13:05',"
                 " active:true, calendarAccount:'', notificationText:''},"
                 "{id:'t2', name:'Read', durationMinutes:120, days:[], active:true},"
                 "{id:'t3', name:'Gym', durationMinutes:60, days:[2], active:true},"
                 "{id:'t4', name:'Off', durationMinutes:30, days:[], active:false}]);"
                 "__loadTodayEvents([{id:'e1', summary:'walk', startTime:'23:30', endTime:'00:15',"
                 " htmlLink:'https://calendar.google.com/e?eid=1', meetLink:''}]);"
                 "showTasksView();");

        QCOMPARE(evaluate(view->page(),
                          "[45, 60, 90, 120, 0].map(m => __taskDurationLabel(m))"
                          ".concat([formatTime12('00:07'), formatTime12('12:30'), "
                          "formatTime12('')])")
                     .toStringList(),
                 (QStringList{"45m", "1h", "1h 30m", "2h", "1h", "12:07 AM", "12:30 PM", ""}));
        QCOMPARE(evaluate(view->page(),
                          "[__calendarLinkFor('https://c.test/e?eid=1', 'a+b@x.com'),"
                          " __calendarLinkFor('https://c.test/e', 'a+b@x.com'),"
                          " __calendarLinkFor('https://c.test/e', '')]")
                     .toStringList(),
                 (QStringList{"https://c.test/e?eid=1&authuser=a%2Bb%40x.com",
                              "https://c.test/e?authuser=a%2Bb%40x.com", "https://c.test/e"}));
        // Walk is on the calendar (in another case); Gym is not due on Monday, Off not active.
        QCOMPARE(evaluate(view->page(), "Array.from(document.querySelectorAll("
                                        "'#tasksTodayList .unscheduled .task-meta'))"
                                        ".map(e => e.textContent)")
                     .toStringList(),
                 QStringList{"Not yet scheduled (2h)"});
        QCOMPARE(evaluate(view->page(), "document.querySelector('#tasksTemplateList "
                                        ".task-days').textContent")
                     .toString(),
                 QString("Mon, Wed"));

        // The time field moves the event, its end past midnight, without the busy state.
        evaluate(view->page(), "const t = document.querySelector('.task-time-input');"
                               "t.value = '23:50'; t.dispatchEvent(new Event('change',"
                               " {bubbles: true}));");
        QTRY_COMPARE(chat.size(), 1);
        QCOMPARE(chat.at(0).at(0).toString(),
                 QString("Move event \"e1\" to 11:50 PM. Use update_event with start "
                         "2026-01-05T23:50:00 and end 2026-01-05T00:35:00."));
        QCOMPARE(chat.at(0).at(3).toString(), QString());
        QVERIFY(!evaluate(view->page(), "window.__chatBusy()").toBool());

        evaluate(view->page(), "rescheduleToday()");
        QTRY_COMPARE(chat.size(), 2);
        QCOMPARE(chat.at(1).at(0).toString(),
                 QString("Schedule today's tasks. Reload the calendar to make sure it's fresh. "
                         "If a task already exists on today's calendar, skip it. Otherwise, "
                         "create it. Do not confirm \u2014 just do it. Tasks: Walk (45 min) "
                         "(preferred: 1:05 PM), Read (120 min)."));
        QVERIFY(evaluate(view->page(), "window.__chatBusy()").toBool());
        // Busy: a second press sends nothing.
        evaluate(view->page(), "rescheduleToday(); __chatResponse({text: 'ok'});");
        evaluate(view->page(), "document.querySelector('[data-task-act=\"deleteEvent\"]')"
                               ".click()");
        QTRY_COMPARE(chat.size(), 3);
        QCOMPARE(chat.at(2).at(0).toString(),
                 QString("Delete the calendar event with id \"e1\" from account a+b@x.com. Go "
                         "ahead \u2014 no need to confirm."));

        // A new task with no day ticked is every day; toggling sends the template back.
        evaluate(view->page(), "openTaskForm();"
                               "document.getElementById('taskName').value = '  Stretch ';"
                               "document.getElementById('taskNotification').value = ' Up! ';"
                               "saveTaskForm('');"
                               "document.querySelector('[data-task-act=\"active\"]').click();");
        QTRY_COMPARE(saves.size(), 2);
        const QJsonObject added = QJsonDocument::fromJson(saves.at(0).at(0).toByteArray()).object();
        QCOMPARE(added["name"].toString(), QString("Stretch"));
        QCOMPARE(added["days"].toArray(), (QJsonArray{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(added["durationMinutes"].toInt(), 60);
        QCOMPARE(added["notificationText"].toString(), QString("Up!"));
        QCOMPARE(added["active"].toBool(), true);
        const QJsonObject toggled =
            QJsonDocument::fromJson(saves.at(1).at(0).toByteArray()).object();
        QCOMPARE(toggled["id"].toString(), QString("t1"));
        QCOMPARE(toggled["active"].toBool(), false);
        QCOMPARE(toggled["days"].toArray(), (QJsonArray{1, 3}));
        QVERIFY(evaluate(view->page(), "!document.getElementById('calendarFormOverlay')")
                    .toBool());
    }

    // With no task due, "Reschedule Today" says so in the chat and sends nothing.
    void rescheduleWithNothingDue()
    {
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        QSignalSpy chat(view, &BrowserWidget::assistantChatSubmitted);
        evaluate(view->page(), "__loadTaskTemplates([]); rescheduleToday();");
        QVERIFY(evaluate(view->page(), "document.getElementById('chatMessages').textContent")
                    .toString()
                    .contains("No active tasks configured for today."));
        QTest::qWait(200);
        QCOMPARE(chat.size(), 0);
        evaluate(view->page(), "showTasksView()");
        QCOMPARE(evaluate(view->page(), "document.getElementById('tasksTodayList').textContent")
                     .toString(),
                 QString("No tasks for today."));
    }

    // ---- set-up and Drive ------------------------------------------------------------------

    // The wizard's last step asks for the sign-in address of the first profile.
    void setupConnectGmail()
    {
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        const QString first = window->profileManager()->getProfiles().first().id;
        evaluate(view->page(), "window.__assistantInvoke('SETUP_CONNECT_GMAIL')");
        QTRY_COMPARE(requests("GET", "/api/assistant/connect").size(), 1);
        QCOMPARE(requests("GET", "/api/assistant/connect").first().query.queryItemValue(
                     "profileId", QUrl::FullyDecoded),
                 first);
    }

    void driveAccountFor_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("used");
        QTest::newRow("empty: first with Drive") << "" << "d@x.com";
        QTest::newRow("named, other case") << "E@X.COM" << "e@x.com";
        QTest::newRow("connected without Drive") << "n@x.com" << "d@x.com";
        QTest::newRow("not connected") << "evil@z.com" << "d@x.com";
    }
    void driveAccountFor()
    {
        QFETCH(QString, asked);
        QFETCH(QString, used);
        AssistantConnection noDrive{"google", "n@x.com", "", false};
        AssistantConnection first{"google", "d@x.com", "", true};
        AssistantConnection second{"google", "e@x.com", "", true};
        QCOMPARE(Tessaravine::driveAccountFor({noDrive, first, second}, asked), used);
        QVERIFY(Tessaravine::driveAccountFor({noDrive}, asked).isEmpty());
    }

    // The picker against the fake Drive: every answer reaches the page with its values intact,
    // the choice is stored, an attachment of a foreign account is refused, errors reach the page.
    void drivePicker()
    {
        const QString odd = QStringLiteral("It's a \\ folder\nnext");
        QJsonObject folder{{"id", "f'1"}, {"name", odd}, {"parents", QJsonArray{"root"}}};
        m_server->route("GET", "/drive/v3/files",
                        HttpReply::json(QJsonDocument(QJsonObject{{"files", QJsonArray{folder}}})
                                            .toJson(QJsonDocument::Compact)));
        m_server->route("POST", "/drive/v3/files",
                        HttpReply::json(QJsonDocument(folder).toJson(QJsonDocument::Compact)));
        m_server->route("GET", "/gmail/v1/users/me/messages/m1/attachments/a1",
                        HttpReply::json(R"({"data":"aGVsbG8"})"));
        m_server->route("POST", "/upload/drive/v3/files", HttpReply::json(R"({"id":"d\\1"})"));
        Tessaravine *window = openSignedIn("tok-pa");
        QVERIFY(window);
        BrowserWidget *view = showPage(*window, 2);
        QVERIFY(view);
        evaluate(view->page(),
                 "window.__got = [];"
                 "['__driveRenderFolderList', '__driveFolderCreated', '__attachmentSaved',"
                 " '__driveActionFailed'].forEach(n => { window[n] = function () {"
                 " window.__got.push([n].concat(Array.from(arguments))); }; });");
        const auto got = [&] {
            return QJsonDocument::fromJson(
                       evaluate(view->page(), "JSON.stringify(window.__got)").toString().toUtf8())
                .array();
        };

        evaluate(view->page(), "window.__assistantInvoke('DRIVE_PICKER_LIST', '', 'root')");
        QTRY_COMPARE(got().size(), 1);
        QCOMPARE(got().at(0).toArray(),
                 (QJsonArray{"__driveRenderFolderList", "root",
                             QJsonArray{QJsonObject{{"id", "f'1"}, {"name", odd}}}}));

        evaluate(view->page(),
                 "window.__assistantInvoke('DRIVE_PICKER_CREATE', 'A@X.COM', 'root', 'New')");
        QTRY_COMPARE(got().size(), 2);
        QCOMPARE(got().at(1).toArray(), (QJsonArray{"__driveFolderCreated", "f'1", odd, "root"}));

        evaluate(view->page(),
                 "window.__assistantInvoke('DRIVE_PICKER_SELECT', 'A@X.COM', 'f1', 'Work')");
        DriveManager *drive = window->driveManager();
        QTRY_COMPARE(drive->workspaceFolderId(), QString("f1"));
        QCOMPARE(drive->workspaceAccountEmail(), QString("a@x.com"));
        const QJsonObject stored =
            QJsonDocument::fromJson(requests("PUT", SettingsPath).last().body).object();
        QCOMPARE(stored.value("driveFolderName").toString(), QString("Work"));

        evaluate(view->page(), "window.__assistantInvoke('DRIVE_SAVE_ATTACHMENT', 'a@x.com',"
                               " 'm1', 'a1', 'it\\'s.txt', 'text/plain')");
        QTRY_COMPARE(got().size(), 3);
        QCOMPARE(got().at(2).toArray(),
                 (QJsonArray{"__attachmentSaved", "m1", "a1", "d\\1", "it's.txt"}));

        // A foreign account's attachment: nothing fetched, the page told.
        const QString attachmentPath("/gmail/v1/users/me/messages/m1/attachments/a1");
        QCOMPARE(requests("GET", attachmentPath).size(), 1);
        evaluate(view->page(), "window.__assistantInvoke('DRIVE_SAVE_ATTACHMENT', 'evil@z.com',"
                               " 'm1', 'a1', 'x.txt', 'text/plain')");
        QTRY_COMPARE(got().size(), 4);
        QCOMPARE(got().at(3).toArray(), (QJsonArray{"__driveActionFailed",
                                                    "Failed to download attachment from Gmail."}));
        QTest::qWait(200);
        QCOMPARE(requests("GET", attachmentPath).size(), 1);

        evaluate(view->page(), "window.__assistantInvoke('DRIVE_PICKER_CLEAR')");
        QTRY_VERIFY(drive->workspaceFolderId().isEmpty());

        // A failing listing reaches the page and the log.
        m_server->route("GET", "/drive/v3/files", HttpReply::json("{}", 500));
        QTest::ignoreMessage(QtWarningMsg, "[Drive] error: Failed to list Drive folders.");
        evaluate(view->page(), "window.__assistantInvoke('DRIVE_PICKER_LIST', '', 'x')");
        QTRY_COMPARE(got().size(), 5);
        QCOMPARE(got().at(4).toArray(),
                 (QJsonArray{"__driveActionFailed", "Failed to list Drive folders."}));
    }

private:
    static QString PageScriptQuote(const QString &text)
    {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1);
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowPageActions)
#include "tst_windowpageactions.moc"
