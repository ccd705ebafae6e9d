// The e-mail assistant page in the window: the page written from the stores with Claude Code's
// status (the stand-in claude on PATH answers "auth" "status"), the digest swap in place, the
// connections and search swaps, a failed swap's console line, and the tab bar's button. Signed in
// against a local API; real engine, offscreen.
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

#include "AccountTestKit.h"
#include "AssistantWindowKit.h"
#include "LogLines.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/ProfilePageGenerator.h"
#include "assistant/SearchResultStore.h"
#include "core/AppPaths.h"
#include "core/ProfileManager.h"
#include "google/DriveManager.h"
#include "widgets/MainTabBar.h"
#include "window/Tessaravine.h"
#include "window/parts/PagesPart.h"

using TestKit::HttpReply;
using WindowTest::evaluate;

namespace {

QByteArray verified()
{
    return R"({"sessionToken":"tok-apage","isNew":false,"syncDirection":"none",)"
           R"("account":{"email":"me@example.com"}})";
}

DigestItem digestItem(const QString &id, const QString &priority)
{
    DigestItem item;
    item.messageId = id;
    item.providerEmail = QStringLiteral("a@x.com");
    item.senderEmail = QStringLiteral("s@y.com");
    item.from = QStringLiteral("S <s@y.com>");
    item.subject = QStringLiteral("Subject ") + id;
    item.priority = priority;
    item.date = QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    item.isUnread = true;
    return item;
}

} // namespace

class TestWindowAssistantPage : public AssistantWindowTest::WindowCase
{
    Q_OBJECT

    QString m_work, m_home2;

    QString pageFile(Tessaravine &window) const
    {
        return window.pageGenerator()->htmlDir() + "/email-assistant.html";
    }
    static QString readPage(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void answerStatus(const QByteArray &out, bool hang = false)
    {
        m_claude->clearRules();
        TestKit::StandInReply reply;
        reply.stdoutData = out;
        reply.hang = hang;
        m_claude->addRule({"auth", "status"}, reply);
    }

    Tessaravine *openWindow()
    {
        m_window = WindowTest::openWindow();
        if (!QTest::qWaitFor([&] { return m_window->accountManager()->isSessionLoaded(); }, 6000))
            QTest::qFail("the session did not load in time", __FILE__, __LINE__);
        return m_window.get();
    }
    Tessaravine *openSignedIn()
    {
        Tessaravine *window = openWindow();
        if (!AccountTest::verifyOtp(*window->accountManager(), *m_server, verified()))
            return nullptr;
        return window;
    }
    // The page's script ran to its end and its load is over (a script runs only then), so a
    // load spy made now sees only later loads.
    bool loadedAssistant(Tessaravine &window)
    {
        BrowserWidget *view = window.assistantView();
        return view && QTest::qWaitFor(
                           [&] {
                               return view->executeJavaScript(QStringLiteral("void 0")) ==
                                          BrowserWidget::Ran &&
                                      evaluate(view->page(),
                                               "window.__assistantScriptDone === "
                                               "true",
                                               1000)
                                          .toBool();
                           },
                           20000);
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
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(WindowTest::serveNamedPages(*m_server));
        m_envs.push_back(AccountTest::pointApiAt(*m_server));
        m_server->route("POST", "/api/auth/sync", HttpReply::json(R"({"account":{}})"));
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json(R"({"connections":[{"provider":"microsoft",)"
                                        R"("providerEmail":"a@x.com","hasDrive":false}]})"));
        m_claude = std::make_unique<TestKit::StandIn>(m_home->filePath("bin"), "claude");
        QVERIFY(m_claude->isValid());
        m_envs.push_back(std::make_unique<TestKit::ScopedEnv>(
            "PATH", m_home->filePath("bin").toUtf8() + ":/usr/bin:/bin"));
        answerStatus(R"({"loggedIn": true})");
        ProfileManager profiles;
        m_work = profiles.createProfile("Work", QColor("#3B82F6"));
        profiles.setEmail(m_work, "a@x.com");
        m_home2 = profiles.createProfile("Home", QColor("#EF4444"));
        profiles.setEmail(m_home2, "b@x.com");

        // The stored digest, stars and buckets the assistant reads at start.
        QList<DigestItem> items{digestItem("m1", "high"), digestItem("m2", "high"),
                                digestItem("m3", "low")};
        items[0].needsReply = true;
        QVERIFY(AssistantWindowTest::writeDigest(items));
        const QString dir = AppPaths::dataDir() + "/assistant";
        QVERIFY(TestKit::writeFile(dir + "/starred.json", R"(["m2"])"));
        QVERIFY(TestKit::writeFile(dir + "/buckets.json", R"({"m3":"medium"})"));
    }

    void cleanup() { endCase(); }

    // The rule of the status check: a JSON boolean true signs in, anything else (or no answer
    // within 3 s) is installed, no program is 0 at once.
    void statusCheck_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("status");
        QTest::newRow("absent") << QByteArray() << false << false << 0;
        QTest::newRow("signed in") << QByteArray(R"({"loggedIn": true})") << false << true << 2;
        QTest::newRow("true as text")
            << QByteArray(R"({"loggedIn": "true"})") << false << true << 1;
        QTest::newRow("not JSON") << QByteArray("logged in\n") << false << true << 1;
        QTest::newRow("hangs") << QByteArray() << true << true << 1;
    }
    void statusCheck()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, hang);
        QFETCH(bool, present);
        QFETCH(int, status);
        answerStatus(output, hang);
        if (!present)
            QFile::remove(m_claude->path());
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        QElapsedTimer timer;
        timer.start();
        window->regenerateAssistantPage();
        QVERIFY(timer.elapsed() < PagesPart::ClaudeAuthStatusTimeoutMs + 1500);
        QCOMPARE(int(window->assistantClaudeStatus()), status);
        const QString page = readPage(pageFile(*window));
        QCOMPARE(page.contains("Claude Email Assistant"), status == 2);
        QCOMPARE(page.contains("Meet your AI-powered assistant"), status != 2);
        QCOMPARE(page.contains("<span id=\"reqInstall\" class=\"req-check done\">"), status == 1);
        if (present)
            QCOMPARE(m_claude->calls().first().args, QStringList({"auth", "status"}));
    }

    // A window that goes while a status check it started still runs stops the check and is
    // not told its end: the end reported from the process's destructor would reach a window
    // already half destroyed.
    void windowGoesDuringStatusCheck()
    {
        answerStatus(R"({"loggedIn": false})");
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        window->regenerateAssistantPage();
        answerStatus(QByteArray(), true);
        const int calls = m_claude->calls().size();
        window->regenerateAssistantPage();
        QVERIFY(m_claude->waitForCalls(calls + 1));
        QVERIFY(AccountTest::removeToken(*window->secretStore(), this, 5000));
        m_window.reset();
        QCOMPARE(m_window.get(), nullptr);
    }

    // A later regeneration uses the last answer and asks again; a changed answer rewrites the
    // file without reloading the open page.
    void changedAnswerRewrites()
    {
        answerStatus(R"({"loggedIn": false})");
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        window->showEmailAssistant();
        QVERIFY(loadedAssistant(*window));
        QCOMPARE(int(window->assistantClaudeStatus()), 1);
        QSignalSpy loads(window->assistantView(), &BrowserWidget::loadFinished);
        answerStatus(R"({"loggedIn": true})");
        const int calls = m_claude->calls().size();
        QElapsedTimer timer;
        timer.start();
        window->regenerateAssistantPage();
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(int(window->assistantClaudeStatus()), 1);
        QVERIFY(readPage(pageFile(*window)).contains("Meet your AI-powered assistant"));
        QVERIFY(m_claude->waitForCalls(calls + 1));
        QTRY_COMPARE(int(window->assistantClaudeStatus()), 2);
        QTRY_VERIFY(readPage(pageFile(*window)).contains("Claude Email Assistant"));
        QTest::qWait(300);
        QCOMPARE(loads.size(), 0);
    }

    // A ready digest: the progress ends at once, 700 ms later new cards in place with the open
    // dialog, the chat text and the selection untouched and the remembered tab active.
    void digestSwapInPlace()
    {
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        window->selectProfile(m_work);
        window->showEmailAssistant();
        QTRY_COMPARE_WITH_TIMEOUT(window->assistantManager()->connections().size(), 1, 10000);
        window->showEmailAssistant();
        QVERIFY(loadedAssistant(*window));
        BrowserWidget *view = window->assistantView();
        QCOMPARE(evaluate(view->page(), "document.querySelectorAll('#digestCards .digest-row')"
                                        ".length")
                     .toInt(),
                 3);
        QCOMPARE(evaluate(view->page(), "document.querySelector('[data-msgid=\"m2\"] .di-star')"
                                        ".textContent")
                     .toString(),
                 QString("\u2605"));
        QCOMPARE(evaluate(view->page(), "document.querySelector('[data-msgid=\"m3\"]')"
                                        ".closest('.digest-panel').id")
                     .toString(),
                 QString("panel-medium"));
        evaluate(view->page(),
                 "openNewSearch(); document.getElementById('chatInput').value='draft';"
                 "document.querySelector('[data-msgid=\"m1\"] .di-checkbox').click();"
                 "document.querySelector('#digestCards .digest-tab[data-tab=\"medium\"]').click();"
                 "document.getElementById('triageProgress').classList.add('active');");
        QTRY_COMPARE(window->assistantActiveTab(), QString("medium"));
        QSignalSpy loads(view, &BrowserWidget::loadFinished);

        LogLines log;
        window->assistantManager()->dismissItem("m2");
        Q_EMIT window->assistantManager()->digestReady();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), "document.getElementById('triageProgressText').textContent")
                .toString(),
            QString("Done"), 500);
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), "document.querySelectorAll('#digestCards .digest-row').length")
                .toInt(),
            2, 5000);
        QVERIFY(log.contains("[Assistant] Digest fetch-swap triggered (no page reload)"));
        QCOMPARE(
            evaluate(view->page(),
                     "[document.getElementById('newSearchOverlay').className,"
                     " document.getElementById('chatInput').value,"
                     " document.getElementById('selectionBadge').textContent,"
                     " document.querySelector('#digestCards .digest-tab.active')"
                     ".getAttribute('data-tab'), String(window.__assistantScriptDone)]")
                .toStringList(),
            QStringList({"new-search-overlay active", "draft", "1 selected", "medium", "true"}));
        QCOMPARE(loads.size(), 0);
    }

    // A disconnected account's mail leaves the page on screen at once, not at the next refresh;
    // the other account's stays. With the last account gone the page says that none is
    // connected, in place (what was typed in the chat stays), and shows the digest again once
    // one is connected.
    void disconnectTakesTheDigestOffThePage_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow("the other account's mail stays") << false;
        QTest::newRow("the last account") << true;
    }
    void disconnectTakesTheDigestOffThePage()
    {
        QFETCH(bool, last);
        AccountDigest first;
        first.providerEmail = "a@x.com";
        first.items = {digestItem("m1", "high")};
        AccountDigest second;
        second.providerEmail = "b@x.com";
        second.items = {digestItem("n1", "high")};
        second.items[0].providerEmail = "b@x.com";
        const QByteArray a = R"({"provider":"microsoft","providerEmail":"a@x.com"})";
        const QByteArray b = R"({"provider":"microsoft","providerEmail":"b@x.com"})";
        QVERIFY(AssistantWindowTest::writeDigests(
            QJsonDocument(last ? QJsonArray{first.toJson()}
                               : QJsonArray{first.toJson(), second.toJson()})
                .toJson()));
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json("{\"connections\":[" + (last ? a : a + "," + b) + "]}"));
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        window->selectProfile(m_work);
        window->showEmailAssistant();
        QTRY_COMPARE_WITH_TIMEOUT(window->assistantManager()->connections().size(), last ? 1 : 2,
                                  10000);
        window->showEmailAssistant();
        QVERIFY(loadedAssistant(*window));
        BrowserWidget *view = window->assistantView();
        const auto shown = [view](const char *id) {
            return evaluate(view->page(),
                            QString("document.querySelectorAll('#digestCards [data-msgid=\"%1\"]')"
                                    ".length")
                                .arg(id))
                .toInt();
        };
        QVERIFY(shown("m1") > 0);
        evaluate(view->page(), "document.getElementById('chatInput').value = 'half a question'");

        m_server->route("DELETE", "/api/assistant/connections/*", HttpReply::json("{}"));
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json("{\"connections\":[" + (last ? QByteArray() : b) + "]}"));
        window->onProfileAssistantDisconnect(m_work, "a@x.com");
        QTRY_COMPARE_WITH_TIMEOUT(shown("m1"), 0, 10000);
        if (last) {
            QTRY_COMPARE_WITH_TIMEOUT(
                evaluate(view->page(), "document.querySelectorAll('#assistantContent "
                                       ".no-connections').length")
                    .toInt(),
                1, 10000);
            QCOMPARE(evaluate(view->page(), "document.querySelectorAll('#digestCards, "
                                            "#checkEmailBtn, #triageProgress').length")
                         .toInt(),
                     0);
            QCOMPARE(evaluate(view->page(), "JSON.stringify(window.__connectedAccounts)")
                         .toString(),
                     QString("[]"));

            // Connected again: the digest part comes back in place of the notice.
            m_server->route("GET", "/api/assistant/connections",
                            HttpReply::json("{\"connections\":[" + a + "]}"));
            window->assistantManager()->fetchConnections();
            QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(),
                                               "document.querySelectorAll('#digestCards, "
                                               "#checkEmailBtn').length")
                                          .toInt(),
                                      2, 10000);
            QCOMPARE(evaluate(view->page(), "document.querySelectorAll('.no-connections').length")
                         .toInt(),
                     0);
        } else {
            QVERIFY(shown("n1") > 0);
        }
        QCOMPARE(window->assistantManager()->digests().size(), last ? 0 : 1);
        QCOMPARE(window->assistantView(), view); // in place, no reload
        QCOMPARE(evaluate(view->page(), "document.getElementById('chatInput').value").toString(),
                 QString("half a question"));
    }

    // The swap's helper: both ids needed; a failed load writes its tag to the console; the
    // searches and the connections swap the same way.
    void swaps()
    {
        Tessaravine *window = openSignedIn();
        QVERIFY(window);
        window->selectProfile(m_work);
        window->showEmailAssistant();
        QTRY_COMPARE_WITH_TIMEOUT(window->assistantManager()->connections().size(), 1, 10000);
        window->showEmailAssistant();
        QVERIFY(loadedAssistant(*window));
        BrowserWidget *view = window->assistantView();
        QCOMPARE(evaluate(view->page(), "document.querySelectorAll('#connectionsList "
                                        ".connection-disconnect').length")
                     .toInt(),
                 1);

        // One id missing: nothing copied, no follow-up.
        window->swapAssistantPagePart("onlyInTheLivePage", "window.__followed = 1;", "[T] tag");
        evaluate(view->page(), "document.body.insertAdjacentHTML('beforeend',"
                               "'<div id=\"onlyInTheLivePage\">kept</div>')");
        window->swapAssistantPagePart("onlyInTheLivePage", "window.__followed = 1;", "[T] tag");
        QTest::qWait(500);
        QCOMPARE(evaluate(view->page(), "[document.getElementById('onlyInTheLivePage')"
                                        ".textContent, String(window.__followed)]")
                     .toStringList(),
                 QStringList({"kept", "undefined"}));

        // An element without the generator's markers is read from the whole page parsed.
        evaluate(view->page(), "document.getElementById('alarmTimes').textContent = 'stale'");
        window->swapAssistantPagePart("alarmTimes", "window.__followed = 2;", "[T] tag");
        QTRY_COMPARE(evaluate(view->page(), "String(window.__followed)").toString(), QString("2"));
        QCOMPARE(
            evaluate(view->page(), "document.getElementById('alarmTimes').textContent").toString(),
            QString());

        // A saved search appears in the menu and its view in place.
        SearchResult result;
        result.messageId = "sr1";
        result.from = "B <b@y.com>";
        result.subject = "Found";
        window->searchResultStore()->addSearch("a@x.com", "q", "c", "Found mail", {}, {result});
        window->regenerateAssistantPage();
        window->swapAssistantSearches();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), "document.querySelectorAll('#searchMenuSlot .search-menu-item,"
                                   " #searchViews .left-view').length")
                .toInt(),
            2, 5000);

        // A second connection while the page is on screen: the list swaps.
        m_server->route(
            "GET", "/api/assistant/connections",
            HttpReply::json(R"({"connections":[{"provider":"microsoft",)"
                            R"("providerEmail":"a@x.com","hasDrive":true},{"provider":"microsoft",)"
                            R"("providerEmail":"B@x.com"}]})"));
        window->assistantManager()->fetchConnections();
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(),
                                           "document.querySelectorAll('#connectionsList "
                                           ".connection-disconnect').length")
                                      .toInt(),
                                  2, 10000);

        // A Drive workspace saved: its block swaps in place.
        m_server->route("PUT", "/api/assistant/settings", HttpReply::json("{}"));
        window->driveManager()->saveWorkspace("a@x.com", "f1", "Mail <files>");
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), "(document.querySelector('#driveWorkspace "
                                                         ".drive-folder-name') || {}).textContent")
                                      .toString(),
                                  QString("Mail <files>"), 10000);

        // The file gone: the load fails and says so with its tag.
        LogLines log;
        QVERIFY(QFile::remove(pageFile(*window)));
        window->swapAssistantPagePart("digestCards", QString(), "[Digest] fetch-swap failed");
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("[Digest] fetch-swap failed"), 5000);
        QCOMPARE(evaluate(view->page(), "document.querySelectorAll('#digestCards .digest-row')"
                                        ".length")
                     .toInt(),
                 3);
    }

    // The tab bar's button shows while signed in and opens the page.
    void assistantButton()
    {
        Tessaravine *window = openWindow();
        auto *button = window->findChild<QPushButton *>("emailAssistantBtn");
        QVERIFY(button);
        QCOMPARE(button->text(), QString("Claude Assistant"));
        QVERIFY(!button->isVisible());
        QVERIFY(AccountTest::verifyOtp(*window->accountManager(), *m_server, verified()));
        QTRY_VERIFY(button->isVisible());
        button->click();
        QVERIFY(window->assistantView());
        QCOMPARE(window->browserStack()->currentWidget(), window->assistantView());
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowAssistantPage)
#include "tst_windowassistantpage.moc"
