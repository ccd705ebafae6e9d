#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>

#include <memory>

#include "AccountTestKit.h"
#include "StandIn.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/AssistantPanel.h"
#include "assistant/EmailActionTracker.h"
#include "core/PageScript.h"
#include "core/ProfileManager.h"
#include "google/GoogleApi.h"
#include "window/Tessaravine.h"
#include "WindowTestKit.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;

namespace {
const QString Gmail = QStringLiteral("/gmail/v1/users/me");
const char *const ServerProfiles = R"([{"id":"aaaaaaaa1","name":"Home","color":"#ef4444"},
                                      {"id":"bbbbbbbb2","name":"Office","color":"#22c55e"}])";
} // namespace

// The assistant in the whole window: the connection list follows the session and starts the
// digest refresh; deleting a profile disconnects its accounts. The product's API server and
// Gmail are one local server, the triage the stand-in claude.
class TestTessaravineAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_secretBus.stop(); }
    void init();
    void cleanup();

    void signInRefreshesAndSignOutEmpties();
    void deletingAProfileDisconnectsItsAccounts();
    void panelFollowsTheSessionAndConnects();
    void refusedSignInAddressOpensNothing();
    void recommendationsChangeTheDigest_data();
    void recommendationsChangeTheDigest();
    void trashedAndReadMailUpdateTheDigest();
    void digestAnswersReachTheAssistantPage();
    void checkEmailWithoutAccountSaysSo_data();
    void checkEmailWithoutAccountSaysSo();

private:
    std::unique_ptr<Tessaravine> openWindow();
    bool signIn(Tessaravine &window);
    QList<HttpRequest> requestsTo(const QString &path) const;

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::vector<std::unique_ptr<TestKit::ScopedEnv>> m_envs;
    std::unique_ptr<TestKit::StandIn> m_claude;
};

void TestTessaravineAssistant::initTestCase()
{
    QString error;
    QVERIFY2(m_secretBus.start(&error), qPrintable(error));
}

void TestTessaravineAssistant::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    // Digests stored before (none): lost ones would be rebuilt from Gmail's labels first.
    QVERIFY(TestKit::writeFile(m_home->appDataDir() + "/assistant/digests.json", "[]"));
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    const QByteArray base = m_server->baseUrl().toString().toUtf8();
    m_envs.push_back(AccountTest::pointApiAt(*m_server));
    for (const char *name :
         {GoogleApi::GmailBaseEnv, GoogleApi::GoogleBaseEnv, GoogleApi::PeopleBaseEnv})
        m_envs.push_back(std::make_unique<TestKit::ScopedEnv>(name, base));
    m_envs.push_back(std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH")));
    m_claude = std::make_unique<TestKit::StandIn>(m_home->filePath(QStringLiteral("bin")),
                                                  QStringLiteral("claude"));
    QVERIFY(m_claude->isValid());
    TestKit::StandIn::prependToPath(m_home->filePath(QStringLiteral("bin")));
    m_claude->setDefaultReply(
        {R"({"summary":"One mail.","items":[{"index":1,"priority":"high"}]})", {}, 0});

    m_server->routeHandler("GET", "/*", [](const HttpRequest &request) {
        return HttpReply::text("<html><body>" + request.path.toUtf8() + "</body></html>")
            .withHeader("Content-Type", "text/html");
    });
    m_server->route("POST", "/api/auth/sync", HttpReply::json(R"({"account":{}})"));
    m_server->route("POST", "/api/assistant/token", HttpReply::json(R"({"accessToken":"g"})"));
    m_server->route("GET", "/api/assistant/sender-preferences", HttpReply::json("{}"));
    m_server->route("GET", "/api/assistant/connections",
                    HttpReply::json(R"({"connections":[{"provider":"google",)"
                                    R"("providerEmail":"a@x.com","profileId":"aaaaaaaa1"},)"
                                    R"({"provider":"google","providerEmail":"b@x.com",)"
                                    R"("profileId":"bbbbbbbb2"}]})"));
    m_server->route("DELETE", "/api/assistant/connections/*", HttpReply::json("{}"));
    m_server->route("GET", Gmail + "/messages", HttpReply::json(R"({"messages":[{"id":"m1"}]})"));
    m_server->route("GET", Gmail + "/messages/*",
                    HttpReply::json(R"({"id":"m1","threadId":"t1","payload":{"headers":[)"
                                    R"({"name":"From","value":"Ann <ann@x.com>"}]}})"));
    m_server->route("GET", Gmail + "/labels", HttpReply::json("{}"));
    m_server->route("POST", Gmail + "/labels", HttpReply::json(R"({"id":"L"})"));
    m_server->route("POST", Gmail + "/threads/*", HttpReply::json("{}"));
}

void TestTessaravineAssistant::cleanup()
{
    QVERIFY(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0);
    m_claude.reset();
    m_envs.clear();
    m_server.reset();
    m_home.reset();
}

std::unique_ptr<Tessaravine> TestTessaravineAssistant::openWindow()
{
    auto window = std::make_unique<Tessaravine>();
    window->show();
    if (!QTest::qWaitFor([&] { return window->accountManager()->isSessionLoaded(); }, 6000))
        QTest::qFail("the session did not load in time", __FILE__, __LINE__);
    return window;
}

bool TestTessaravineAssistant::signIn(Tessaravine &window)
{
    return AccountTest::verifyOtp(
        *window.accountManager(), *m_server,
        QByteArray(R"({"sessionToken":"sess-9","isNew":false,"syncDirection":"pull",)"
                   R"("account":{"email":"me@example.com","profiles":)") +
            ServerProfiles + R"(,"syncHash":"h"}})");
}

QList<HttpRequest> TestTessaravineAssistant::requestsTo(const QString &path) const
{
    QList<HttpRequest> found;
    for (const HttpRequest &request : m_server->requests())
        if (request.path == path)
            found.append(request);
    return found;
}

void TestTessaravineAssistant::signInRefreshesAndSignOutEmpties()
{
    auto window = openWindow();
    AssistantManager *assistant = window->assistantManager();
    QVERIFY(assistant);
    QSignalSpy ready(assistant, &AssistantManager::digestReady);
    QVERIFY(signIn(*window));

    QVERIFY(ready.wait(15000));
    const QList<HttpRequest> lists = requestsTo(QStringLiteral("/api/assistant/connections"));
    QVERIFY(!lists.isEmpty());
    QCOMPARE(lists.first().header("authorization"), QByteArray("Bearer sess-9"));
    QCOMPARE(assistant->connections().size(), 2);
    QCOMPARE(assistant->digests().size(), 2);
    QCOMPARE(m_claude->calls().size(), 2);
    // The calendar of both accounts polls.
    QVERIFY(QTest::qWaitFor(
        [&] {
            int polls = 0;
            for (const HttpRequest &r : m_server->requests())
                polls += r.path.startsWith(QLatin1String("/calendar/v3/")) ? 1 : 0;
            return polls >= 2;
        },
        5000));

    // Signed out: the list empties without a request, and the digests stay on disk.
    m_server->clearRequests();
    QSignalSpy changed(assistant, &AssistantManager::connectionsChanged);
    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
    QCOMPARE(changed.count(), 1);
    QVERIFY(assistant->connections().isEmpty());
    QVERIFY(requestsTo(QStringLiteral("/api/assistant/connections")).isEmpty());
    QFile digests(m_home->appDataDir() + QStringLiteral("/assistant/digests.json"));
    QVERIFY(digests.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(digests.readAll()).array().size(), 2);
}

void TestTessaravineAssistant::deletingAProfileDisconnectsItsAccounts()
{
    auto window = openWindow();
    AssistantManager *assistant = window->assistantManager();
    QSignalSpy changed(assistant, &AssistantManager::connectionsChanged);
    QVERIFY(signIn(*window));
    QVERIFY(changed.wait(10000));
    QVERIFY(window->profileManager()->hasProfile(QStringLiteral("aaaaaaaa1")));

    m_server->clearRequests();
    window->onDeleteProfileRequested(QStringLiteral("aaaaaaaa1"));
    QVERIFY(QTest::qWaitFor(
        [&] { return !requestsTo(QStringLiteral("/api/assistant/connections")).isEmpty(); }, 5000));
    QStringList deleted;
    for (const HttpRequest &r : m_server->requests())
        if (r.method == "DELETE")
            deleted << QString::fromUtf8(r.target);
    QCOMPARE(deleted, QStringList({"/api/assistant/connections/a%40x.com"}));
    QVERIFY(!window->profileManager()->hasProfile(QStringLiteral("aaaaaaaa1")));

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
}

void TestTessaravineAssistant::panelFollowsTheSessionAndConnects()
{
    auto window = openWindow();
    AssistantPanel *panel = window->assistantPanel();
    QVERIFY(panel);
    QVERIFY(panel->isHidden());
    m_server->route("GET", "/api/assistant/connect",
                    HttpReply::json(R"({"url":")" + m_server->baseUrl().toString().toUtf8() +
                                    R"(/oauth/start?state=1"})"));
    QSignalSpy ready(window->assistantManager(), &AssistantManager::digestReady);
    QVERIFY(signIn(*window));
    QVERIFY(ready.wait(15000));
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->width(), 36);
    QVERIFY(!panel->isExpanded());

    // "Connect Gmail" asks for the current profile's sign-in address and opens it.
    const QString profileId = window->currentProfileId();
    QVERIFY(!profileId.isEmpty());
    panel->setExpanded(true);
    m_server->clearRequests();
    panel->findChild<QPushButton *>(QStringLiteral("assistantConnect"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->assistantOAuthWindow(), 5000);
    const QList<HttpRequest> asks = requestsTo(QStringLiteral("/api/assistant/connect"));
    QCOMPARE(asks.size(), 1);
    QCOMPARE(asks.first().query.queryItemValue(QStringLiteral("profileId")), profileId);
    QWidget *oauth = window->assistantOAuthWindow();
    QCOMPARE(oauth->windowTitle(), QStringLiteral("Connect Email Account"));
    QCOMPARE(oauth->size(), QSize(600, 700));
    auto *view = oauth->findChild<BrowserWidget *>();
    QVERIFY(view);
    QCOMPARE(view->profileId(), profileId);
    QTRY_VERIFY_WITH_TIMEOUT(view->currentUrl().contains(QLatin1String("/oauth/start")), 10000);

    // The list is read again every 3 s while the window is open, and once when it goes.
    m_server->clearRequests();
    QTest::qWait(3400);
    QCOMPARE(requestsTo(QStringLiteral("/api/assistant/connections")).size(), 1);
    // A success reported by the sign-in page reads it at once.
    Q_EMIT view->assistantOAuthResult(true);
    QTRY_COMPARE(requestsTo(QStringLiteral("/api/assistant/connections")).size(), 2);
    Q_EMIT view->assistantOAuthResult(false);
    QVERIFY(window->assistantOAuthWindow());
    oauth->close();
    QTRY_VERIFY(!window->assistantOAuthWindow());
    QTRY_COMPARE(requestsTo(QStringLiteral("/api/assistant/connections")).size(), 3);
    QTest::qWait(3200);
    QCOMPARE(requestsTo(QStringLiteral("/api/assistant/connections")).size(), 3);

    // "Check Email" refreshes; "x" disconnects that account.
    m_server->clearRequests();
    panel->findChild<QPushButton *>(QStringLiteral("assistantRefresh"))->click();
    QVERIFY(ready.wait(15000));
    QPushButton *disconnect = nullptr;
    for (QPushButton *button : panel->findChildren<QPushButton *>("assistantDisconnect"))
        if (!button->isHidden())
            disconnect = disconnect ? disconnect : button;
    QVERIFY(disconnect);
    disconnect->click();
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const HttpRequest &r : m_server->requests())
                if (r.method == "DELETE" && r.target == "/api/assistant/connections/a%40x.com")
                    return true;
            return false;
        },
        5000));

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QVERIFY(panel->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
}

void TestTessaravineAssistant::refusedSignInAddressOpensNothing()
{
    auto window = openWindow();
    for (const QString &url : {QStringLiteral("file:///etc/passwd"),
                               QStringLiteral("http://example.com/oauth"),
                               QStringLiteral("javascript:alert(1)")})
        window->onAssistantOAuthUrlReady(url, QStringLiteral("aaaaaaaa1"));
    QVERIFY(!window->assistantOAuthWindow());
    window->onAssistantOAuthUrlReady(QStringLiteral("https://accounts.example.com/o"),
                                     QStringLiteral("aaaaaaaa1"));
    QPointer<QWidget> first = window->assistantOAuthWindow();
    QVERIFY(first);
    // A second address replaces the open window.
    window->onAssistantOAuthUrlReady(QStringLiteral("http://127.0.0.1:9/o"),
                                     QStringLiteral("bbbbbbbb2"));
    QTRY_VERIFY(!first);
    QVERIFY(window->assistantOAuthWindow());
    QCOMPARE(window->assistantOAuthWindow()->findChild<BrowserWidget *>()->profileId(),
             QStringLiteral("bbbbbbbb2"));
}

void TestTessaravineAssistant::recommendationsChangeTheDigest_data()
{
    QTest::addColumn<QByteArray>("labels");
    QTest::addColumn<QByteArray>("judgement"); // empty: no Claude Code run expected
    QTest::addColumn<QString>("bucket");       // the item's user bucket afterwards
    QTest::addColumn<bool>("dismissed");

    QTest::newRow("read: moved to low")
        << QByteArray(R"(["INBOX"])")
        << QByteArray(R"({"instruction":"move_bucket","newBucket":"low","reason":"news"})")
        << "low" << false;
    QTest::newRow("read, high: a dismiss is not applied")
        << QByteArray(R"(["INBOX"])") << QByteArray(R"({"instruction":"dismiss"})") << ""
        << false;
    QTest::newRow("read: a move nowhere is not applied")
        << QByteArray(R"(["INBOX"])")
        << QByteArray(R"({"instruction":"move_bucket","newBucket":"../x"})") << "" << false;
    QTest::newRow("deleted: dismissed without Claude")
        << QByteArray(R"(["TRASH"])") << QByteArray() << "" << true;
}

void TestTessaravineAssistant::recommendationsChangeTheDigest()
{
    QFETCH(QByteArray, labels);
    QFETCH(QByteArray, judgement);
    QFETCH(QString, bucket);
    QFETCH(bool, dismissed);
    TestKit::ScopedEnv delay(EmailActionTracker::CheckDelayEnv, "200");
    auto window = openWindow();
    AssistantManager *assistant = window->assistantManager();
    QSignalSpy ready(assistant, &AssistantManager::digestReady);
    QVERIFY(signIn(*window));
    QVERIFY(ready.wait(15000));
    QVERIFY(assistant->findDigestItem(QStringLiteral("m1")));

    m_server->route("GET", Gmail + "/threads/t1",
                    HttpReply::json(R"({"id":"t1","messages":[{"id":"m1"}]})"));
    m_server->route("GET", Gmail + "/drafts", HttpReply::json(R"({"drafts":[]})"));
    m_server->route("GET", Gmail + "/messages/m1",
                    HttpReply::json(R"({"id":"m1","labelIds":)" + labels + "}"));
    const int runsBefore = m_claude->calls().size();
    m_claude->setDefaultReply({judgement, {}, 0});
    EmailActionTracker *tracker = window->emailActionTracker();
    QSignalSpy recommended(tracker, &EmailActionTracker::digestUpdateRecommended);
    tracker->recordEmailOpened(QStringLiteral("a@x.com"), QStringLiteral("m1"),
                               QStringLiteral("t1"));
    QTRY_VERIFY(tracker->hasSnapshot(QStringLiteral("m1")));
    tracker->onEmailPopupClosed(QStringLiteral("a@x.com"), QStringLiteral("m1"),
                                QStringLiteral("t1"));
    QTRY_COMPARE_WITH_TIMEOUT(recommended.size(), 1, 10000);
    QCOMPARE(m_claude->calls().size(), runsBefore + (judgement.isEmpty() ? 0 : 1));

    const QString dir = m_home->appDataDir() + QStringLiteral("/assistant/");
    QFile log(dir + QStringLiteral("action-log-a_at_x_com.json"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(log.readAll()).object().value("entries").toArray().size(), 1);

    // Both accounts list m1; a dismissal drops the first digest's.
    int left = 0;
    for (const AccountDigest &digest : assistant->digests())
        for (const DigestItem &candidate : digest.items)
            left += candidate.messageId == QLatin1String("m1") ? 1 : 0;
    QCOMPARE(left, dismissed ? 1 : 2);
    const DigestItem *item = dismissed ? nullptr : assistant->findDigestItem("m1");
    QFile buckets(dir + QStringLiteral("buckets.json"));
    const QJsonObject stored = buckets.open(QIODevice::ReadOnly)
                                   ? QJsonDocument::fromJson(buckets.readAll()).object()
                                   : QJsonObject();
    QCOMPARE(stored.value(QStringLiteral("m1")).toString(), bucket);
    QFile digests(dir + QStringLiteral("digests.json"));
    QVERIFY(digests.open(QIODevice::ReadOnly));
    const QByteArray digestBytes = digests.readAll();
    QCOMPARE(digestBytes.count(R"("messageId":"m1")"), dismissed ? 1 : 2);
    if (item)
        QCOMPARE(item->userBucket, bucket);
    if (!bucket.isEmpty())
        QVERIFY(digestBytes.contains(R"("userBucket":"low")"));

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
}

void TestTessaravineAssistant::trashedAndReadMailUpdateTheDigest()
{
    m_server->route("GET", Gmail + "/messages/*",
                    HttpReply::json(R"({"id":"m1","threadId":"t1","labelIds":["INBOX","UNREAD"],)"
                                    R"("payload":{"headers":[)"
                                    R"({"name":"From","value":"Ann <ann@x.com>"}]}})"));
    auto window = openWindow();
    AssistantManager *assistant = window->assistantManager();
    QSignalSpy ready(assistant, &AssistantManager::digestReady);
    QVERIFY(signIn(*window));
    QVERIFY(ready.wait(15000));
    QVERIFY(assistant->findDigestItem(QStringLiteral("m1"))->isUnread);
    window->onEmailMarkedRead(QStringLiteral("a@x.com"), QStringLiteral("m1"));
    QVERIFY(!assistant->findDigestItem(QStringLiteral("m1"))->isUnread);
    window->onEmailTrashed(QStringLiteral("a@x.com"), QStringLiteral("m1"));
    window->onEmailTrashed(QStringLiteral("b@x.com"), QStringLiteral("m1"));
    QVERIFY(!assistant->findDigestItem(QStringLiteral("m1")));

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
}

void TestTessaravineAssistant::digestAnswersReachTheAssistantPage()
{
    using WindowTest::evaluate;
    auto window = openWindow();
    QSignalSpy ready(window->assistantManager(), &AssistantManager::digestReady);
    QVERIFY(signIn(*window));
    QVERIFY(ready.wait(15000));
    window->showEmailAssistant();
    BrowserWidget *view = window->assistantView();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), "document.readyState").toString(),
                              QStringLiteral("complete"), 15000);
    // Two rows and the page functions, recording what they are given. The second row's id
    // holds an apostrophe and a backslash.
    const QString odd = QStringLiteral("o'x\\y");
    QVERIFY(evaluate(view->page(),
                     "['m1', " + jsSingleQuoted(odd) + "].forEach(function(id) {"
                     " var r = document.createElement('div'); r.className = 'digest-row unread';"
                     " r.dataset.msgid = id; document.body.appendChild(r); });"
                     "window.__moved = []; window.__removed = [];"
                     "window.moveToBucket = function(a, b, c) { __moved.push([a, b, c]); };"
                     "window.__removeRow = function(id) { __removed.push(id); }; true")
                .toBool());

    window->onEmailMarkedRead(QStringLiteral("a@x.com"), odd);
    QTRY_COMPARE(evaluate(view->page(),
                          "Array.from(document.querySelectorAll('.digest-row')).map(function(r) {"
                          " return r.className + ':' + (r.dataset.markedRead || ''); }).join(',')")
                     .toString(),
                 QStringLiteral("digest-row unread:,digest-row read:1"));
    window->onEmailTrashed(QStringLiteral("a@x.com"), odd);
    window->onDigestUpdateRecommended(QStringLiteral("m1"), QStringLiteral("move_bucket"),
                                      QStringLiteral("low"), 0);
    const QString expected = QString::fromUtf8(
        QJsonDocument(QJsonArray{QJsonArray{odd}, QJsonArray{QJsonArray{"m1", "low", true}}})
            .toJson(QJsonDocument::Compact));
    QTRY_COMPARE(evaluate(view->page(), "JSON.stringify([__removed, __moved])").toString(),
                 expected);

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
}

void TestTessaravineAssistant::checkEmailWithoutAccountSaysSo_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::newRow("in the open panel") << true;
    QTest::newRow("from elsewhere") << false;
}

void TestTessaravineAssistant::checkEmailWithoutAccountSaysSo()
{
    QFETCH(bool, expanded);
    m_server->route("GET", "/api/assistant/connections", HttpReply::json(R"({"connections":[]})"));
    auto window = openWindow();
    AssistantPanel *panel = window->assistantPanel();
    QVERIFY(signIn(*window));
    QVERIFY(QTest::qWaitFor(
        [&] { return !requestsTo(QStringLiteral("/api/assistant/connections")).isEmpty(); }, 5000));
    QTest::qWait(200);
    QVERIFY(window->assistantManager()->connections().isEmpty());
    QVERIFY(!panel->isHidden());
    panel->setExpanded(expanded);
    m_server->clearRequests();

    const QString told = QStringLiteral("No email account is connected. Connect one with "
                                        "\u201cConnect Gmail\u201d in the assistant panel, then "
                                        "check again.");
    auto *status = panel->findChild<QLabel *>(QStringLiteral("assistantStatus"));
    QVERIFY(status);
    if (expanded)
        panel->findChild<QPushButton *>(QStringLiteral("assistantRefresh"))->click();
    else
        Q_EMIT panel->refreshDigestRequested();
    auto *box = window->findChild<QMessageBox *>(QStringLiteral("noMailAccountBox"));
    if (expanded) {
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), told);
        QVERIFY(!box);
    } else {
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QCOMPARE(box->text(), told);
        box->close();
    }
    QVERIFY(!window->assistantManager()->isLoading());
    QTest::qWait(200);
    QVERIFY(requestsTo(QStringLiteral("/api/assistant/token")).isEmpty());

    window->performLogout();
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
}

TSV_TEST_MAIN(TestTessaravineAssistant)
#include "tst_tessaravineassistant.moc"
