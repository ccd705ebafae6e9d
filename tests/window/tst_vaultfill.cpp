// The LastPass fill and field assist in the window: stand-in lpass on PATH, log-in pages of a
// local server in the real engine.
#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>

#include "TestKit.h"
#include "WebTestMain.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "core/AppManager.h"
#include "core/NavLog.h"
#include "core/ProfileManager.h"
#include "vault/FormHistoryStore.h"
#include "vault/PasswordManagerService.h"
#include "vault/SuggestionPopup.h"
#include "vault/VaultEntryDetails.h"
#include "vault/VaultPopup.h"
#include "widgets/MainTabBar.h"
#include "window/Tessaravine.h"

using TestKit::StandIn;
using TestKit::StandInReply;

namespace {

// Records every value the page's input setter is given and the events the fields see.
const QByteArray Recorder =
    "<script>window.__seen = []; window.__events = [];"
    "var d = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');"
    "Object.defineProperty(HTMLInputElement.prototype, 'value', {configurable: true, get: d.get,"
    " set: function (v) { window.__seen.push(v); d.set.call(this, v); }});"
    "window.__record = function (root) { ['input', 'change', 'blur'].forEach(function (t) {"
    " root.addEventListener(t, function (e) { if (e.isTrusted) return;"
    " window.__events.push(e.target.id + ':' + t); }, true); }); };"
    "window.__record(document);</script>";

const QByteArray LoginPage = "<html><head><title>login</title>" + Recorder +
                             "</head><body><form><input type=\"email\" id=\"user\">"
                             "<input type=\"password\" id=\"pass\"></form></body></html>";

const QByteArray ShadowPage =
    "<html><head><title>login</title>" + Recorder +
    "</head><body><div id=\"host\"></div><script>var root = document.getElementById('host')"
    ".attachShadow({mode: 'open'}); root.innerHTML = '<form><input type=\"text\" name=\"login\" "
    "id=\"user\"><input type=\"password\" id=\"pass\"></form>'; window.__record(root);"
    "</script></body></html>";

const QByteArray NoFieldsPage =
    "<html><head><title>login</title></head><body><p>nothing to fill</p></body></html>";

const QByteArray FormPage =
    "<html><head><title>form</title></head><body><form id=\"f\" action=\"/done\" method=\"get\">"
    "<input name=\"city\" id=\"city\"><input type=\"email\" name=\"email\" id=\"email\">"
    "<input type=\"password\" name=\"pw\" id=\"pw\">"
    "<input name=\"card\" autocomplete=\"cc-number\">"
    "<input name=\"otp\" autocomplete=\"one-time-code\"><input name=\"totp\">"
    "<input name=\"verificationCode\"><input name=\"zip_code\"></form></body></html>";

const QByteArray Details =
    R"([{"id":"1","name":"Local","username":"me@example.com","password":"pw1","url":"http://127.0.0.1/"}])";

// Runs the script in the page's main world, or in the isolated world the program's own page
// scripts (the vault buttons) use.
QVariant evaluate(QWebEnginePage *page, const QString &script,
                  quint32 world = QWebEngineScript::MainWorld)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, world, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        qWarning("a page script did not answer");
    return result;
}

QString navigationLog()
{
    return QString::fromUtf8(TestKit::readFile(NavLog::filePath()));
}

VaultPopup *openPopup(Tessaravine &window)
{
    for (VaultPopup *popup : window.findChildren<VaultPopup *>()) {
        if (popup->isVisible())
            return popup;
    }
    return nullptr;
}

} // namespace

class TestVaultFill : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<StandIn> m_lpass;
    QString m_profile;
    QStringList m_boxes;

    void closeBoxes(QObject *owner)
    {
        auto *poll = new QTimer(owner);
        connect(poll, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_boxes << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        poll->start(30);
    }

    // A window whose only app shows `path`, with LastPass logged in.
    std::unique_ptr<Tessaravine> windowOn(const QString &path, const QByteArray &listing)
    {
        m_lpass->addRule({"status"}, StandInReply::output("Logged in as me@example.com.\n"));
        m_lpass->addRule({"ls"}, StandInReply::output(listing));
        QSettings().setValue("lastPassConfigured", true);
        QSettings().sync();
        {
            ProfileManager profiles;
            AppManager apps;
            m_profile = profiles.createProfile("Work", QColor("#3366cc"));
            apps.setActiveApp(
                m_profile,
                apps.addApp(m_profile, "Login", m_server->url(path).toString(), QString(), true));
        }
        auto window = std::make_unique<Tessaravine>();
        window->resize(1000, 700);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitFor(
                [&] {
                    return window->currentBrowser() &&
                           window->currentBrowser()->executeJavaScript("0") == BrowserWidget::Ran &&
                           window->passwordManager()->isLastPassLoggedIn();
                },
                15000))
            qWarning("the page did not load or LastPass did not connect");
        if (BrowserWidget *view = window->currentBrowser())
            view->webView()->setFocus();
        closeBoxes(window.get());
        return window;
    }

    QStringList lpassCalls() const
    {
        QStringList calls;
        for (const TestKit::StandInCall &call : m_lpass->calls())
            calls << call.args.join(' ');
        return calls;
    }

    QPoint lastPassButtonCorner(Tessaravine &window) const
    {
        auto *button = window.tabBar()->findChild<QPushButton *>("lastPassBtn");
        return button->mapToGlobal(QPoint(button->width(), button->height()));
    }

    static bool vaultButtonsInPage(BrowserWidget *view)
    {
        return evaluate(view->page(), "!!window.__tsvVaultHost", QWebEngineScript::ApplicationWorld)
            .toBool();
    }

    void focusField(BrowserWidget *view, const QString &selector)
    {
        evaluate(view->page(), QString("document.querySelector('%1').focus(); true").arg(selector));
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_path = std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH"));
        StandIn::prependToPath(m_home->filePath("bin"));
        m_lpass = std::make_unique<StandIn>(m_home->filePath("bin"), "lpass");
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        const auto page = [this](const QString &path, const QByteArray &body) {
            m_server->route("GET", path,
                            TestKit::HttpReply::text(body).withHeader("Content-Type", "text/html"));
        };
        page("/login", LoginPage);
        page("/shadow", ShadowPage);
        page("/nofields", NoFieldsPage);
        page("/form", FormPage);
        page("/done", "<html><head><title>done</title></head><body>done</body></html>");
        page("/elsewhere", "<html><head><title>elsewhere</title></head><body><input type=email>"
                           "<input type=password></body></html>");
        m_boxes.clear();
        QSettings().clear();
    }

    void cleanup()
    {
        m_server.reset();
        m_lpass.reset();
        m_path.reset();
        m_home.reset();
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << " Bank "
                               << "Bank";
        QTest::newRow("no folder") << "(none)/Bank"
                                   << "Bank";
        QTest::newRow("(None) kept") << "(None)/Bank"
                                     << "Bank";
        QTest::newRow("folders") << "Work/Banking/Online"
                                 << "Online";
        QTest::newRow("trailing slash") << "Work/"
                                        << "Work/";
        QTest::newRow("blank") << "   "
                               << "id-7";
        QTest::newRow("only the prefix") << "(none)/"
                                         << "id-7";
    }

    void displayNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(Tessaravine::vaultDisplayName(name, "id-7"), shown);
    }

    void fieldKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("autocomplete");
        QTest::addColumn<bool>("credential");
        QTest::addColumn<bool>("history");
        QTest::newRow("password") << "password"
                                  << ""
                                  << "" << true << false;
        QTest::newRow("email") << "EMAIL"
                               << "x"
                               << "" << true << true;
        QTest::newRow("text login") << "text"
                                    << "LoginName"
                                    << "" << true << true;
        QTest::newRow("no type username") << ""
                                          << "q"
                                          << "username" << true << true;
        QTest::newRow("text search") << "text"
                                     << "search"
                                     << "" << false << true;
        QTest::newRow("search type") << "search"
                                     << "user"
                                     << "" << false << true;
        QTest::newRow("tel") << "tel"
                             << "phone"
                             << "" << false << true;
        QTest::newRow("number") << "number"
                                << "n"
                                << "" << false << true;
        QTest::newRow("textarea") << "textarea"
                                  << "user"
                                  << "" << false << false;
        QTest::newRow("date") << "date"
                              << "user"
                              << "" << false << false;
    }

    void fieldKinds()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, autocomplete);
        QFETCH(bool, credential);
        QFETCH(bool, history);
        QCOMPARE(Tessaravine::isCredentialField(type, name, QString(), autocomplete), credential);
        QCOMPARE(Tessaravine::isHistoryField(type), history);
    }

    // One entry of exactly this site fills at once, also inside a shadow root.
    void autoFillsTheOneExactMatch_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("userField");
        QTest::newRow("form") << "/login"
                              << "document.getElementById('user')";
        QTest::newRow("shadow DOM")
            << "/shadow"
            << "document.getElementById('host').shadowRoot.getElementById('user')";
    }

    void autoFillsTheOneExactMatch()
    {
        QFETCH(QString, path);
        QFETCH(QString, userField);
        m_lpass->addRule({"show", "--json"}, StandInReply::output(Details));
        auto window = windowOn(path, "1\thttp://127.0.0.1/\tLocal\tme@example.com\n"
                                     "2\thttps://other.example.org/\tOther\tx\n");
        BrowserWidget *view = window->currentBrowser();
        QVERIFY(view);
        m_lpass->clearCalls();

        emit window->tabBar()->lastPassRequested();
        // The note is deleted later, so it is still there when the flow returns.
        auto *note = window->findChild<QDialog *>("vaultSyncingNote");
        QVERIFY(note);
        QCOMPARE(note->findChild<QLabel *>("vaultSyncingText")->text(),
                 QString("Syncing with LastPass..."));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), userField + ".value").toString(),
                                  QString("me@example.com"), 10000);
        QCOMPARE(evaluate(view->page(), "__events.join(',')").toString(),
                 QString("user:input,user:change,user:blur,pass:input,pass:change,pass:blur"));
        QVERIFY(!openPopup(*window));
        QTRY_VERIFY_WITH_TIMEOUT(
            navigationLog().contains("LP_FILL_RESULT: [" + m_profile + "] filled"), 10000);
        const QString log = navigationLog();
        QVERIFY(log.indexOf("LP_CLICK: target=live mode=auto") <
                log.indexOf("LP_CLICK_BRANCH: auto-fill entry=1"));
        QVERIFY(log.contains("LP_MATCH_START: pageDomain=127.0.0.1"));
        QVERIFY(log.contains("LP_FILL_JS: entry=1 exec=ran"));
        QVERIFY(!log.contains("pw1"));
        QCOMPARE(lpassCalls().mid(0, 3),
                 QStringList({"status", "ls --format=%ai\t%al\t%an\t%au --sync=now --color=never",
                              "show --json --sync=no 1"}));
        QVERIFY(m_boxes.isEmpty());
    }

    // Values arrive exactly, whatever they hold; a "%1" in a value stays text.
    void hostileValuesArriveAsText()
    {
        const QString user = QString::fromUtf8("a'b\"c\\d%1%3</script>\u2028\r\ne");
        const QString pass = QString::fromUtf8("p%2'\\\r\n';alert(1)//");
        QJsonObject details{{"id", "1"}, {"username", user}, {"password", pass}};
        m_lpass->addRule({"show", "--json"},
                         StandInReply::output(
                             QJsonDocument(QJsonArray{details}).toJson(QJsonDocument::Compact)));
        auto window = windowOn("/login", "1\thttp://127.0.0.1:1/\tLocal\t\n");
        BrowserWidget *view = window->currentBrowser();
        emit window->tabBar()->lastPassRequested();
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), "__seen.length").toInt(), 2, 10000);
        QCOMPARE(evaluate(view->page(), "__seen[0]").toString(), user);
        QCOMPARE(evaluate(view->page(), "__seen[1]").toString(), pass);
    }

    // Several matches, one match only by name, and a field's button all open the picker.
    void pickerCases_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<bool>("fromField");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("firstMatches");
        QTest::newRow("two matches") << QByteArray("1\thttp://127.0.0.1/\tWork/Local\t\n"
                                                   "2\thttp://127.0.0.1/b\tOther\tyou\n")
                                     << false << 2 << true;
        QTest::newRow("match by name") << QByteArray("3\t\t127 site\tme\n") << false << 1 << false;
        QTest::newRow("field button, one exact")
            << QByteArray("1\thttp://127.0.0.1/\tLocal\tme\n") << true << 1 << true;
    }

    void pickerCases()
    {
        QFETCH(QByteArray, listing);
        QFETCH(bool, fromField);
        QFETCH(int, rows);
        QFETCH(bool, firstMatches);
        m_lpass->addRule({"--username"}, StandInReply::output("looked-up@example.com\n"));
        m_lpass->addRule({"show", "--json"}, StandInReply::output(Details));
        auto window = windowOn("/login", listing);
        BrowserWidget *view = window->currentBrowser();
        const QPoint anchor = fromField ? QPoint(400, 300) : lastPassButtonCorner(*window);
        if (fromField)
            window->onFieldLastPassClicked(view, anchor);
        else
            emit window->tabBar()->lastPassRequested();
        VaultPopup *popup = openPopup(*window);
        QVERIFY(popup);
        QCOMPARE(popup->entries().size(), rows);
        QCOMPARE(popup->entries().first().isMatch, firstMatches);
        QCOMPARE(popup->pos().x(), anchor.x() - VaultPopup::Width);
        QVERIFY(navigationLog().contains(
            QString("LP_CLICK: target=live mode=%1\n").arg(fromField ? "pick" : "auto")));
        QVERIFY(navigationLog().contains("LP_CLICK_BRANCH: picker"));
        if (rows == 2) {
            QCOMPARE(popup->entries().at(0).name, QString("Local"));
            QCOMPARE(popup->entries().at(0).username, QString("looked-up@example.com"));
            QCOMPARE(popup->entries().at(1).username, QString("you"));
            QCOMPARE(popup->entries().at(0).detail, QString("127.0.0.1"));
        }
        // Return fills only a first row of this page.
        QTest::keyClick(popup->searchField(), Qt::Key_Return);
        if (firstMatches) {
            QTRY_COMPARE_WITH_TIMEOUT(
                evaluate(view->page(), "document.getElementById('pass').value").toString(),
                QString("pw1"), 10000);
        } else {
            QVERIFY(openPopup(*window));
            QTest::qWait(300);
            QCOMPARE(evaluate(view->page(), "document.getElementById('pass').value").toString(),
                     QString());
            openPopup(*window)->close();
        }
    }

    // No entry of the site: the popup searches the vault for the site's label.
    void noMatchSearchesTheLabel()
    {
        auto window = windowOn("/login", "2\thttps://other.example.org/\tOther 127\tx\n"
                                         "4\thttps://else.example.net/\tElse\ty\n");
        emit window->tabBar()->lastPassRequested();
        VaultPopup *popup = openPopup(*window);
        QVERIFY(popup);
        QCOMPARE(popup->query(), QString("127"));
        QCOMPARE(popup->entries().size(), 1);
        QCOMPARE(popup->entries().first().id, QString("2"));
        QVERIFY(!popup->entries().first().isMatch);
        QVERIFY(navigationLog().contains("LP_CLICK_BRANCH: no match, search"));
        QVERIFY(navigationLog().contains("LP_SEARCH: results=1 forceSync=0"));
        // Search rows never ask for user names.
        QVERIFY(!lpassCalls().join('\n').contains("--username"));
        popup->close();
    }

    // "Refresh Vault" lists the vault again with a sync; the info button shows an entry's
    // details in the popup, and an entry that cannot be read shows the tool's error there.
    void refreshAndDetails()
    {
        m_lpass->addRule({"show", "--json", "--sync=no", "1"}, StandInReply::output(Details));
        StandInReply broken = StandInReply::output(QByteArray(), 1);
        broken.stderrData = "Error: Could not find specified account(s).\n";
        m_lpass->addRule({"show", "--json", "--sync=no", "2"}, broken);
        auto window = windowOn("/login", "1\thttp://127.0.0.1/\tLocal\tme\n"
                                         "2\thttp://127.0.0.1/b\tOther\tyou\n");
        emit window->tabBar()->lastPassRequested();
        QPointer<VaultPopup> popup = openPopup(*window);
        QVERIFY(popup);
        m_lpass->clearCalls();
        QTest::mouseClick(popup->findChild<QPushButton *>("vaultRefresh"), Qt::LeftButton);
        QVERIFY(popup && !popup->isSyncing());
        QVERIFY(lpassCalls().join('\n').contains("ls --format=%ai\t%al\t%an\t%au --sync=now"));
        QCOMPARE(popup->entries().size(), 2);

        // The rows replaced by the refresh go with the next deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QPushButton *> info = popup->findChildren<QPushButton *>("vaultInfo");
        QCOMPARE(info.size(), 2);
        QTest::mouseClick(info.at(0), Qt::LeftButton);
        QVERIFY(popup->showsDetails());
        QCOMPARE(popup->height(), VaultPopup::DetailsHeight);
        QCOMPARE(popup->detailsPage()->entryId(), QString("1"));
        QVERIFY(navigationLog().contains("LP_DETAILS_START: entry=1"));
        QVERIFY(navigationLog().contains("LP_DETAILS_SHOWN: entry=1"));
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->showsDetails());

        QTest::mouseClick(info.at(1), Qt::LeftButton);
        QVERIFY(popup->showsDetails());
        QCOMPARE(popup->detailsPage()->entryId(), QString());
        bool shown = false;
        for (QLabel *label : popup->detailsPage()->findChildren<QLabel *>())
            shown = shown || label->text() == "Could not load this entry's details from LastPass.\n"
                                              "Error: Could not find specified account(s).";
        QVERIFY(shown);
        QVERIFY(!navigationLog().contains("LP_DETAILS_SHOWN: entry=2"));
        popup->close();
    }

    // "no-fields" after an automatic fill opens the picker on the page's matches; from any other
    // view, or after another click, it does nothing.
    void noFieldsOpensThePickerForThePendingViewOnly()
    {
        m_lpass->addRule({"show", "--json"}, StandInReply::output(Details));
        auto window = windowOn("/nofields", "1\thttp://127.0.0.1/\tLocal\tme\n");
        BrowserWidget *view = window->currentBrowser();
        BrowserWidget other(m_profile);
        window->onLastPassFillResult(&other, "no-fields");
        QVERIFY(!openPopup(*window));

        emit window->tabBar()->lastPassRequested();
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(*window), 10000);
        QVERIFY(navigationLog().contains("LP_CLICK_BRANCH: auto-fill found no fields, picker"));
        QCOMPARE(openPopup(*window)->entries().size(), 1);
        openPopup(*window)->close();
        QTRY_VERIFY(!openPopup(*window));
        // The report was used up.
        window->onLastPassFillResult(view, "no-fields");
        QVERIFY(!openPopup(*window));
    }

    // A page that navigated to another site while the popup was open gets nothing, and no
    // secret is read for it.
    void aPageThatLeftGetsNothing()
    {
        m_lpass->addRule({"show", "--json"}, StandInReply::output(Details));
        auto window = windowOn("/login", "1\thttp://127.0.0.1/\tLocal\tme\n"
                                         "2\thttp://127.0.0.1/b\tOther\tyou\n");
        BrowserWidget *view = window->currentBrowser();
        emit window->tabBar()->lastPassRequested();
        QPointer<VaultPopup> popup = openPopup(*window);
        QVERIFY(popup);
        view->loadUrl(QString("http://localhost:%1/elsewhere").arg(m_server->port()));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("elsewhere"), 10000);
        m_lpass->clearCalls();
        popup->selectEntry("1");
        QVERIFY(navigationLog().contains("LP_FILL_ABORT: page changed, entry=1"));
        QVERIFY(!lpassCalls().join('\n').contains("show"));
        QCOMPARE(evaluate(view->page(), "document.querySelector('input[type=password]').value")
                     .toString(),
                 QString());
        // The script checks the host again itself.
        const QString script = Tessaravine::lastPassFillScript("u", "p", "127.0.0.1:1");
        QCOMPARE(evaluate(view->page(), script).toString(), QString("page changed"));
    }

    void userNamesAreLookedUpOnlyForPageMatches()
    {
        m_lpass->addRule({"--username"}, StandInReply::output("found\n"));
        auto window = windowOn("/login", QByteArray());
        m_lpass->clearCalls();
        const QList<LastPassMatch> matches{{"5", "Five", QString(), "127.0.0.1", true},
                                           {"-x", "Dash", QString(), QString(), false},
                                           {"6", "Six", "known", QString(), false}};
        QList<VaultEntry> rows = window->buildVaultEntries(matches, false);
        QVERIFY(m_lpass->calls().isEmpty());
        QCOMPARE(rows.at(0).username, QString());
        rows = window->buildVaultEntries(matches, true);
        QCOMPARE(lpassCalls(), QStringList{"show --sync=no --username 5"});
        QCOMPARE(rows.at(0).username, QString("found"));
        QCOMPARE(rows.at(1).username, QString());
        QCOMPARE(rows.at(2).username, QString("known"));
        QVERIFY(m_lpass->calls().first().stdinData.isEmpty());
    }

    // A submitted form feeds the history; the field then offers its value under itself, and a
    // click fills it.
    void formHistoryFromARealPage()
    {
        auto window = windowOn("/form", QByteArray());
        BrowserWidget *view = window->currentBrowser();
        evaluate(view->page(), "document.getElementById('city').value = 'Lyon';"
                               "document.getElementById('email').value = 'a@example.com';"
                               "document.getElementById('pw').value = 'hunter2';"
                               "document.querySelector('[name=card]').value = 'Visa gold';"
                               "document.querySelector('[name=otp]').value = '123456';"
                               "document.querySelector('[name=totp]').value = '564738';"
                               "document.querySelector('[name=verificationCode]').value = 'Q7';"
                               "document.querySelector('[name=zip_code]').value = '69001';"
                               "document.getElementById('f').requestSubmit(); true");
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("done"), 10000);
        // The store writes on its own thread.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(FormHistoryStore::webDataPath(m_profile)), 5000);
        QVERIFY(window->formHistoryStore()->waitForWrites(10000));
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
            db.setDatabaseName(FormHistoryStore::webDataPath(m_profile));
            QVERIFY(db.open());
            QSqlQuery query("select name,value,count from autofill order by name", db);
            while (query.next())
                rows << QString("%1=%2 (%3)")
                            .arg(query.value(0).toString(), query.value(1).toString(),
                                 query.value(2).toString());
            db.close();
        }
        QSqlDatabase::removeDatabase("check");
        // One-time codes are left out by their names too; a postal code is kept.
        QCOMPARE(rows,
                 QStringList({"city=Lyon (1)", "email=a@example.com (1)", "zip_code=69001 (1)"}));

        QSignalSpy loaded(view, &BrowserWidget::loadFinished);
        view->loadUrl(m_server->url("/form").toString());
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, 10000);
        view->webView()->setFocus();
        focusField(view, "#city");
        SuggestionPopup *popup = window->suggestionPopup();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 10000);
        QCOMPARE(popup->suggestions(), QStringList{"Lyon"});
        QCOMPARE(popup->height(), 62);
        const QVariantMap box =
            evaluate(view->page(), "var r = document.getElementById('city')"
                                   ".getBoundingClientRect(); ({left: r.left, bottom: r.bottom})")
                .toMap();
        const QPoint below = view->webView()->mapToGlobal(
            QPoint(qRound(box.value("left").toDouble()), qRound(box.value("bottom").toDouble())));
        QCOMPARE(popup->pos() + QPoint(10, 10), below + QPoint(0, 2));

        // The keyboard stays with the page field while the popup shows.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(typing && view->isAncestorOf(typing));
        QCOMPARE(evaluate(view->page(), "document.activeElement.id").toString(), QString("city"));
        QVERIFY(popup->isVisible());
        QTest::mouseClick(popup->findChild<QWidget *>("suggestionRow"), Qt::LeftButton, {},
                          QPoint(10, 10));
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), "document.getElementById('city').value").toString(),
            QString("Lyon"), 5000);
        QVERIFY(!popup->isVisible());
    }

    // Focus moving on within 150 ms keeps the popup; a blur without a new focus hides it.
    void refocusWithinTheBlurDelayKeepsThePopup()
    {
        auto window = windowOn("/form", QByteArray());
        BrowserWidget *view = window->currentBrowser();
        FormHistoryStore().record(m_profile, {{"city", "text", QString(), "Oslo"}});
        const QString json = R"({"name":"city","type":"text","rect":{"left":10,"top":20,)"
                             R"("width":100,"height":20}})";
        SuggestionPopup *popup = window->suggestionPopup();
        window->onFieldFocused(view, json);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->pos() + QPoint(10, 10), view->webView()->mapToGlobal(QPoint(10, 42)));
        window->onFieldBlurred(view);
        QTest::qWait(100);
        window->onFieldFocused(view, json);
        QTest::qWait(200);
        QVERIFY(popup->isVisible());
        // Another view's blur is not this field's.
        BrowserWidget other(m_profile);
        window->onFieldBlurred(&other);
        QTest::qWait(200);
        QVERIFY(popup->isVisible());
        window->onFieldBlurred(view);
        QTRY_VERIFY(!popup->isVisible());
    }

    // A log-in field carries the vault buttons of the connected manager; the field's button opens
    // the picker at the field's corner; a view switch takes them away.
    void fieldVaultButtons()
    {
        m_lpass->addRule({"show", "--json"}, StandInReply::output(Details));
        auto window = windowOn("/login", "1\thttp://127.0.0.1/\tLocal\tme\n");
        BrowserWidget *view = window->currentBrowser();
        focusField(view, "#user");
        QTRY_VERIFY_WITH_TIMEOUT(window->fieldVaultButtonsShown(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(vaultButtonsInPage(view), 5000);

        // A click the native side did not offer is refused on both sides.
        window->onFieldVaultClicked(view, "bitwarden");
        QVERIFY(navigationLog().contains(
            "FIELD_VAULT_IGNORED: bitwarden, buttons not showing for that browser"));

        const QVariantMap box =
            evaluate(view->page(), "var r = document.getElementById('user')"
                                   ".getBoundingClientRect(); ({right: r.right, top: r.top,"
                                   " bottom: r.bottom, height: r.height})")
                .toMap();
        const QPoint button(
            qRound(box.value("right").toDouble()) - 6 - 11,
            qRound(box.value("top").toDouble() + box.value("height").toDouble() / 2));
        QTest::mouseClick(view->webView()->focusProxy(), Qt::LeftButton, {}, button);
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(*window), 10000);
        QVERIFY(navigationLog().contains("FIELD_VAULT_CLICK: lastpass"));
        QVERIFY(navigationLog().contains("FIELD_OVERLAY_HIDE: vault-click"));
        const QPoint corner = view->webView()->mapToGlobal(
            QPoint(qRound(box.value("right").toDouble()), qRound(box.value("bottom").toDouble())));
        int left = corner.x() - VaultPopup::Width;
        if (const QScreen *screen = QGuiApplication::screenAt(corner))
            left = qMax(left, screen->availableGeometry().left());
        QCOMPARE(openPopup(*window)->pos().x(), left);
        QCOMPARE(openPopup(*window)->entries().size(), 1);
        openPopup(*window)->close();
        QTRY_VERIFY(!openPopup(*window));

        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        view->webView()->setFocus();
        focusField(view, "#pass");
        QTRY_VERIFY_WITH_TIMEOUT(window->fieldVaultButtonsShown(), 10000);
        QWidget *empty = new QWidget;
        window->browserStack()->addWidget(empty);
        window->browserStack()->setCurrentWidget(empty);
        QVERIFY(!window->fieldVaultButtonsShown());
        QVERIFY(navigationLog().contains("FIELD_OVERLAY_HIDE: stack-switch"));
        QTRY_VERIFY_WITH_TIMEOUT(!vaultButtonsInPage(view), 5000);
    }

    // A page that fakes a click on the vault button, by the bridge or by a synthetic event, while
    // its own password field has focus: no picker, and lpass is not asked for the vault.
    void pageCannotOpenThePicker()
    {
        auto window = windowOn("/login", "1\thttp://127.0.0.1/\tLocal\tme\n");
        BrowserWidget *view = window->currentBrowser();
        focusField(view, "#pass");
        QTRY_VERIFY_WITH_TIMEOUT(window->fieldVaultButtonsShown(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(vaultButtonsInPage(view), 5000);
        const int listingsBefore = lpassCalls().filter(QRegularExpression("^ls\\b")).size();
        evaluate(view->page(), "CefViewClient.invoke('FIELD_VAULT_CLICK', 'lastpass');"
                               "Array.prototype.forEach.call(document.querySelectorAll('div'),"
                               " function (d) { d.click(); d.dispatchEvent(new MouseEvent("
                               "'click', {bubbles: true, composed: true})); }); true");
        QTest::qWait(1000);
        QVERIFY(!openPopup(*window));
        QCOMPARE(lpassCalls().filter(QRegularExpression("^ls\\b")).size(), listingsBefore);
        QVERIFY(!navigationLog().contains("FIELD_VAULT_CLICK: lastpass"));
        QVERIFY(window->fieldVaultButtonsShown());
    }
};

TSV_WEBENGINE_TEST_MAIN(TestVaultFill)
#include "tst_vaultfill.moc"
