// The page bridge and BrowserWidget's dispatch of page commands.

#include <QJsonDocument>
#include <QJsonObject>
#include <QDesktopServices>
#include <QMetaMethod>
#include <QRegularExpression>

#include "tst_engine_support.h"

#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/PageFileName.h"
#include "browser/WebEngineContext.h"
#include "core/NavLog.h"

using namespace EngineTest;

Q_DECLARE_METATYPE(QList<QVariantList>)

namespace {

const QUrl kProfilePage("tsrv://profile-pages/profile-home.html?v=3.5.6");
const QUrl kAssistantPage("tsrv://profile-pages/email-assistant.html");
const QUrl kBridgePage("tsrv://tidewrangler/home.html");
const QUrl kTimeHistory("tsrv://timehistory/day.html");
const QUrl kWebPage("https://mail.example.com/inbox?token=secret");

// Records every signal of a BrowserWidget as "name(arg, arg, ...)" with the arguments as text.
class SignalLog : public QObject
{
public:
    explicit SignalLog(BrowserWidget *widget)
    {
        const QMetaObject *mo = widget->metaObject();
        for (int i = BrowserWidget::staticMetaObject.methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            const QByteArray signature = QByteArray("2") + m.methodSignature();
            auto *spy = new QSignalSpy(widget, signature.constData());
            m_spies.append(qMakePair(QString::fromLatin1(m.name()), spy));
        }
    }
    ~SignalLog() override
    {
        for (auto &s : m_spies)
            delete s.second;
    }
    // Every emission so far, in no particular order across signals.
    QStringList emitted() const
    {
        QStringList out;
        for (const auto &s : m_spies) {
            for (const QVariantList &args : std::as_const(*s.second)) {
                QStringList texts;
                for (const QVariant &v : args) {
                    if (v.typeId() == QMetaType::QStringList)
                        texts << "[" + v.toStringList().join("|") + "]";
                    else if (v.typeId() == QMetaType::QByteArray)
                        texts << "bytes:" + QString::fromLatin1(v.toByteArray());
                    else
                        texts << v.toString();
                }
                out << s.first + "(" + texts.join(", ") + ")";
            }
        }
        return out;
    }

private:
    QList<QPair<QString, QSignalSpy *>> m_spies;
};

} // namespace

// Stands in for the desktop's URL handler (QDesktopServices::setUrlHandler).
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestBridge : public QObject
{
    Q_OBJECT

    // For the table-driven tests: one data folder and engine for all rows.
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<WebEngineContext> m_context;

private slots:
    // Every rule of the dispatch table: command, arguments, sending page, and the one signal it
    // must give (or "dropped": no signal at all).
    void dispatch_data()
    {
        if (!m_context) {
            m_home = std::make_unique<TestKit::TempHome>();
            m_context = std::make_unique<WebEngineContext>();
        }
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QUrl>("sender");
        QTest::addColumn<QString>("expected");
        const QString dropped = QStringLiteral("dropped");
        const QUrl pp = kProfilePage, ap = kAssistantPage, tw = kBridgePage, web = kWebPage;
        auto row = [](const char *name) -> QTestData & {
            return QTest::newRow(name);
        };

        // Field assist and activity: from any page of the view.
        row("focused") << "FIELD_FOCUSED" << QStringList{"{\"id\":\"u\"}"} << web
                       << "fieldFocused({\"id\":\"u\"})";
        row("blurred") << "FIELD_BLURRED" << QStringList{""} << web << "fieldBlurred()";
        row("rect") << "FIELD_RECT" << QStringList{"{}"} << web << "fieldRectChanged({})";
        row("rect, no argument") << "FIELD_RECT" << QStringList() << web << "fieldRectChanged()";
        row("vault click without buttons")
            << "FIELD_VAULT_CLICK" << QStringList{"lastpass"} << web << dropped;
        row("fill result filled") << "LP_FILL_RESULT" << QStringList{"filled"} << web
                                  << "lastPassFillResult(filled)";
        row("fill result no-fields") << "LP_FILL_RESULT" << QStringList{"no-fields"} << web
                                     << "lastPassFillResult(no-fields)";
        row("fill result other") << "LP_FILL_RESULT" << QStringList{"error"} << web << dropped;
        row("activity") << "ACTIVITY"
                        << QStringList{" {\"idleMs\": 1234.9, \"mediaPlaying\": true} "} << web
                        << "activityProbeResult(1234, true)";
        row("activity, defaults") << "ACTIVITY" << QStringList{"{}"} << web
                                  << "activityProbeResult(0, false)";
        row("activity, not a boolean")
            << "ACTIVITY" << QStringList{"{\"idleMs\":5,\"mediaPlaying\":\"yes\"}"} << web
            << "activityProbeResult(5, false)";
        row("activity, huge idle clamps") << "ACTIVITY" << QStringList{"{\"idleMs\":1e300}"} << web
                                          << "activityProbeResult(9223372036854775807, false)";
        row("activity, array") << "ACTIVITY" << QStringList{"[1]"} << web << dropped;
        row("activity, not JSON") << "ACTIVITY" << QStringList{"idle"} << web << dropped;
        row("capture without a capture")
            << "CAPTURE_PAGE_TEXT" << QStringList{"{\"captureKey\":\"k-1\",\"text\":\"t\"}"} << web
            << dropped;

        // Sign-in results: from any page.
        row("oauth success from web")
            << "ASSISTANT_OAUTH_SUCCESS" << QStringList() << web << "assistantOAuthResult(true)";
        row("oauth failed") << "ASSISTANT_OAUTH_FAILED" << QStringList() << pp
                            << "assistantOAuthResult(false)";

        // Assistant and profile-home commands: only from the profile-pages host.
        row("chat") << "ASSISTANT_CHAT"
                    << QStringList{" {\"message\":\"hi\",\"selectedIds\":[\"a\",\"b\"],"
                                   "\"images\":[\"i1\"],\"activeSearchId\":null} "}
                    << ap << "assistantChatSubmitted(hi, [a|b], [i1], )";
        row("chat, search id") << "ASSISTANT_CHAT"
                               << QStringList{"{\"message\":\"m\",\"activeSearchId\":\"s1\"}"} << ap
                               << "assistantChatSubmitted(m, [], [], s1)";
        row("chat, not an object") << "ASSISTANT_CHAT" << QStringList{"\"hi\""} << ap << dropped;
        row("chat from web") << "ASSISTANT_CHAT" << QStringList{"{\"message\":\"rm -rf\"}"} << web
                             << dropped;
        row("agent start, six texts")
            << "AGENT_SEARCH_START" << QStringList{"req", "2026-01-01", "2026-02-01"} << ap
            << "agentSearchStartRequested(req, 2026-01-01, 2026-02-01, , , )";
        row("agent reply") << "AGENT_SEARCH_REPLY" << QStringList{"yes"} << ap
                           << "agentSearchReplyReceived(yes)";
        row("agent reply empty") << "AGENT_SEARCH_REPLY" << QStringList{""} << ap << dropped;
        row("agent execute") << "AGENT_SEARCH_EXECUTE" << QStringList() << ap
                             << "agentSearchExecuteRequested()";
        row("connect profile") << "ASSISTANT_CONNECT_PROFILE" << QStringList{"abc123def"} << ap
                               << "assistantConnectProfileRequested(abc123def)";
        row("disconnect") << "ASSISTANT_DISCONNECT" << QStringList{"a@b.c"} << pp
                          << "assistantDisconnectRequested(a@b.c)";
        row("refresh") << "ASSISTANT_REFRESH" << QStringList() << pp
                       << "assistantRefreshRequested()";
        row("gmail setup") << "SETUP_CONNECT_GMAIL" << QStringList() << ap
                           << "setupConnectGmailRequested()";
        row("drive list") << "DRIVE_PICKER_LIST" << QStringList{"", "root"} << ap
                          << "drivePickerListRequested(, root)";
        row("drive create") << "DRIVE_PICKER_CREATE" << QStringList{"a@b.c", "root", "New"} << ap
                            << "drivePickerCreateRequested(a@b.c, root, New)";
        row("drive select") << "DRIVE_PICKER_SELECT" << QStringList{"a@b.c", "f1", "Folder"} << ap
                            << "drivePickerSelectRequested(a@b.c, f1, Folder)";
        row("drive clear") << "DRIVE_PICKER_CLEAR" << QStringList() << ap
                           << "drivePickerClearRequested()";
        row("drive attachment") << "DRIVE_SAVE_ATTACHMENT"
                                << QStringList{"a@b.c", "m1", "att", "f.pdf", "x/y"} << ap
                                << "driveSaveAttachmentRequested(a@b.c, m1, att, f.pdf, x/y)";
        row("claude install") << "CLAUDE_INSTALL" << QStringList() << pp
                              << "claudeInstallRequested()";
        row("claude install from web") << "CLAUDE_INSTALL" << QStringList() << web << dropped;
        row("claude login") << "CLAUDE_LOGIN" << QStringList() << pp << "claudeLoginRequested()";
        row("digest url") << "DIGEST_OPEN_URL" << QStringList{"https://x.test/"} << pp
                          << "digestOpenUrlRequested(https://x.test/)";
        row("digest delete") << "DIGEST_DELETE" << QStringList{"a@b.c", "m1"} << pp
                             << "digestDeleteRequested(a@b.c, m1)";
        row("digest delete from web")
            << "DIGEST_DELETE" << QStringList{"a@b.c", "m1"} << web << dropped;
        row("digest mark read") << "DIGEST_MARK_READ" << QStringList{"a@b.c", "m1"} << pp
                                << "digestMarkReadRequested(a@b.c, m1)";
        row("digest star") << "DIGEST_STAR" << QStringList{"m1"} << pp << "digestStarRequested(m1)";
        row("digest sender") << "DIGEST_SENDER" << QStringList{"s@x.y", "important"} << pp
                             << "digestSenderImportance(s@x.y, important)";
        row("digest bucket") << "DIGEST_BUCKET" << QStringList{"m1", "fyi"} << pp
                             << "digestBucketChanged(m1, fyi)";
        row("open email") << "OPEN_EMAIL" << QStringList{"a@b.c", "m1"} << ap
                          << "openEmailRequested(a@b.c, m1)";
        row("calendar url") << "OPEN_CALENDAR_URL" << QStringList{"https://c.test/e"} << ap
                            << "openCalendarUrlRequested(https://c.test/e, )";
        row("active tab") << "ACTIVE_TAB" << QStringList{"needs_reply"} << ap
                          << "activeTabChanged(needs_reply)";
        row("onboarding") << "ONBOARDING_DISMISSED" << QStringList() << ap
                          << "onboardingDismissed()";
        row("rerun") << "RERUN_SEARCH" << QStringList{"s1"} << ap << "rerunSearchRequested(s1)";
        row("delete search") << "DELETE_SEARCH" << QStringList{"s1"} << ap
                             << "deleteSearchRequested(s1)";
        row("task save") << "TASK_SAVE" << QStringList{"{}"} << ap << "taskSaveRequested({})";
        row("task delete") << "TASK_DELETE" << QStringList{"t1"} << ap << "taskDeleteRequested(t1)";
        row("task reschedule") << "TASK_RESCHEDULE" << QStringList() << ap
                               << "taskRescheduleRequested()";
        row("alarm settings") << "ALARM_SETTINGS" << QStringList{"[15,5]"} << ap
                              << "alarmSettingsChanged([15,5])";
        row("profile name") << "PROFILE_NAME" << QStringList{"Work"} << pp
                            << "profileNameChanged(Work)";
        row("profile colour") << "PROFILE_COLOR" << QStringList{"#ff0000"} << pp
                              << "profileColorChanged(#ff0000)";
        row("profile email") << "PROFILE_EMAIL" << QStringList{"a@b.c"} << pp
                             << "profileEmailChanged(a@b.c)";
        row("profile delete") << "PROFILE_DELETE" << QStringList() << pp
                              << "profileDeleteRequested()";
        row("profile delete from web") << "PROFILE_DELETE" << QStringList() << web << dropped;
        row("profile delete from history page")
            << "PROFILE_DELETE" << QStringList() << kTimeHistory << dropped;
        row("profile delete from bridge page")
            << "PROFILE_DELETE" << QStringList() << tw << dropped;
        row("profile delete, unknown sender")
            << "PROFILE_DELETE" << QStringList() << QUrl() << dropped;
        row("profile delete from look-alike host")
            << "PROFILE_DELETE" << QStringList() << QUrl("https://profile-pages/x.html") << dropped;
        row("app reorder") << "PROFILE_APP_REORDER" << QStringList{"[\"a\",\"b\"]"} << pp
                           << "profileAppReorderRequested([a|b])";
        row("app reorder, not an array")
            << "PROFILE_APP_REORDER" << QStringList{"{}"} << pp << dropped;

        // Bridge pages: only from the tidewrangler host.
        row("tw open session") << "TW_OPEN_SESSION" << QStringList{" sdk-1 "} << tw
                               << "twOpenSession(sdk-1)";
        row("tw open session blank") << "TW_OPEN_SESSION" << QStringList{"  "} << tw << dropped;
        row("tw config") << "TW_CONFIG" << QStringList{"{\"a\":1}"} << tw
                         << "twConfigSaved({\"a\":1})";
        row("tw config empty") << "TW_CONFIG" << QStringList() << tw << dropped;
        row("tw external") << "TW_OPEN_EXTERNAL" << QStringList{" https://x.test "} << tw
                           << "twOpenExternal(https://x.test)";
        row("tw renamed") << "TW_SESSION_RENAMED" << QStringList{" sdk-1 ", " Name "} << tw
                          << "twSessionRenamed(sdk-1, Name)";
        row("tw renamed, no name")
            << "TW_SESSION_RENAMED" << QStringList{"sdk-1", " "} << tw << dropped;
        row("tw new session as is")
            << "TW_NEW_SESSION" << QStringList{" opus "} << tw << "twNewSession( opus )";
        row("tw home") << "TW_GO_HOME" << QStringList{"ignored"} << tw << "twGoHome()";
        row("tw android root") << "TW_PICK_ANDROID_ROOT" << QStringList() << tw
                               << "twPickAndroidRoot()";
        row("tw pending true") << "TW_PENDING_PERMISSION" << QStringList{"true"} << tw
                               << "twPendingPermissionChanged(true)";
        row("tw pending other") << "TW_PENDING_PERMISSION" << QStringList{"TRUE"} << tw
                                << "twPendingPermissionChanged(false)";
        row("tw status") << "TW_CONNECTION_STATUS" << QStringList{"true"} << tw
                         << "twConnectionStatusChanged(true)";
        row("tw from profile page") << "TW_NEW_SESSION" << QStringList{"m"} << pp << dropped;
        row("tw from web") << "TW_CONFIG" << QStringList{"{}"} << web << dropped;

        row("email search") << "EMAIL_SEARCH" << QStringList{"invoice", "2026-01-01"} << ap
                            << "emailSearchRequested(invoice, 2026-01-01, )";
        row("email search from web")
            << "EMAIL_SEARCH" << QStringList{"q", "", ""} << web << dropped;
        row("unknown") << "NO_SUCH_COMMAND" << QStringList() << ap << dropped;
    }
    void dispatch()
    {
        QFETCH(QString, method);
        QFETCH(QStringList, args);
        QFETCH(QUrl, sender);
        QFETCH(QString, expected);
        BrowserWidget widget("p1");
        SignalLog log(&widget);
        widget.onBridgeInvoke(method, args, sender, true);
        const QStringList emitted = log.emitted();
        if (expected == "dropped")
            QCOMPARE(emitted, QStringList());
        else
            QCOMPARE(emitted, QStringList{expected});
    }

    void cleanupTestCase()
    {
        m_context.reset();
        QTest::qWait(300); // see SettleOnExit
        m_home.reset();
    }

    // A vault click from a subframe only leaves a line in the navigation log.
    void vaultClickFromSubframe()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        BrowserWidget widget("p1");
        QSignalSpy clicked(&widget, &BrowserWidget::fieldVaultClicked);
        widget.onBridgeInvoke("FIELD_VAULT_CLICK", {"lastpass"}, kWebPage, false);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(QString::fromUtf8(TestKit::readFile(NavLog::filePath()))
                    .contains("FIELD_VAULT_CLICK: [p1] ignored from a non-main frame"));
        widget.onBridgeInvoke("LP_FILL_RESULT", {"filled"}, kWebPage, true);
        QVERIFY(QString::fromUtf8(TestKit::readFile(NavLog::filePath()))
                    .contains("LP_FILL_RESULT: [p1] filled"));
    }

    // File names pages choose for downloads and captured images stay plain, visible names
    // inside the folder they are saved in.
    void pageFileNames_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("saved");
        QTest::newRow("plain") << "report.pdf"
                               << "report.pdf";
        QTest::newRow("folders") << "../../.ssh/authorized_keys"
                                 << "authorized_keys";
        QTest::newRow("backslashes") << "C:\\x\\pic.png"
                                     << "pic.png";
        QTest::newRow("hidden") << ".bashrc"
                                << "bashrc";
        QTest::newRow("blank before the dot") << " .bashrc"
                                              << "bashrc";
        QTest::newRow("dots and blanks only") << ". . ."
                                              << "fallback";
        QTest::newRow("parent folder") << "a/.."
                                       << "fallback";
        QTest::newRow("empty") << ""
                               << "fallback";
        QTest::newRow("NUL") << QString::fromLatin1("a\0b.txt", 7) << "ab.txt";
        QTest::newRow("long") << QString(300, 'n') << QString(200, 'n');
    }
    void pageFileNames()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, saved);
        QCOMPARE(PageFileName::baseName(suggested, "fallback"), saved);
    }

    // Capture results are taken only for the capture started in the view, with the image's
    // file name reduced to a base name and the size rules applied.
    void captureCommands()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        BrowserWidget widget("p1");
        QSignalSpy loaded(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl("data:text/html,<p>capture me</p>");
        QVERIFY(loaded.wait(15000));
        SignalLog log(&widget);
        QSignalSpy complete(&widget, &BrowserWidget::pageCaptureComplete);
        widget.beginPageCapture("proj-1");
        QVERIFY(complete.wait(10000)); // the page's own report ends the capture
        QVERIFY2(
            log.emitted().contains("pageCaptureText(proj-1, "
                                   "data:text/html,%3Cp%3Ecapture%20me%3C/p%3E, , capture me)"),
            qPrintable(log.emitted().join('\n')));

        const QUrl web = kWebPage;
        auto image = [](const QString &key, const QString &name, const QString &b64) {
            return QStringList{QString::fromUtf8(QJsonDocument(QJsonObject{{"captureKey", key},
                                                                           {"filename", name},
                                                                           {"mime", "image/png"},
                                                                           {"base64", b64}})
                                                     .toJson(QJsonDocument::Compact))};
        };
        // After completion nothing more is accepted under that key.
        widget.onBridgeInvoke("CAPTURE_PAGE_IMAGE", image("proj-1", "a.png", "QUJD"), web);
        QCOMPARE(log.emitted().filter("pageCaptureImage").size(), 0);

        // A running capture: only its key, only valid Base64 of at most 8 MiB of text.
        widget.onBridgeInvoke("ASSISTANT_OAUTH_SUCCESS", {}, web); // marker, no capture state
        widget.beginPageCapture("proj-2");
        widget.onBridgeInvoke("CAPTURE_PAGE_IMAGE", image("proj-1", "old.png", "QUJD"), web);
        widget.onBridgeInvoke("CAPTURE_PAGE_IMAGE", image("proj-2", "", ""), web);
        widget.onBridgeInvoke("CAPTURE_PAGE_IMAGE", image("proj-2", "bad.png", "***"), web);
        widget.onBridgeInvoke("CAPTURE_PAGE_IMAGE",
                              image("proj-2", "big.png", QString(8388612, QLatin1Char('A'))), web);
        widget.onBridgeInvoke("CAPTURE_PAGE_IMAGE",
                              image("proj-2", "../../.ssh/authorized_keys", "QUJD"), web);
        widget.onBridgeInvoke("CAPTURE_PAGE_IMAGE", image("proj-2", "C:\\x\\pic.png", "QUJD"), web);
        const QStringList images = log.emitted().filter("pageCaptureImage");
        QCOMPARE(images,
                 QStringList({"pageCaptureImage(proj-2, authorized_keys, image/png, bytes:ABC)",
                              "pageCaptureImage(proj-2, pic.png, image/png, bytes:ABC)"}));
    }

    // A generated page's calls made before the channel is up arrive in order as signals with
    // text arguments (numbers become text, undefined and null become empty).
    void localPageCalls()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        const QString folder = home.filePath("profile-pages");
        QVERIFY(TestKit::writeFile(
            folder + "/profile-home.html",
            "<script>"
            "CefViewClient.invoke('PROFILE_NAME', 'Ann \\u2028 \\'q\\'');"
            "CefViewClient.invoke('DIGEST_DELETE', 'a@b.c', 42);"
            "CefViewClient.invoke('DRIVE_PICKER_CREATE', undefined, null);"
            "CefViewClient.invoke('PROFILE_APP_REORDER', JSON.stringify(['x', 'y']));"
            "CefViewClient.invoke('TW_GO_HOME');"
            "CefViewClient.invoke('PROFILE_DELETE');"
            "</script>"));
        BrowserWidget widget("p1");
        widget.webView()->addLocalFolderResource(folder, "tsrv://profile-pages", 0);
        SignalLog log(&widget);
        QSignalSpy last(&widget, &BrowserWidget::profileDeleteRequested);
        widget.loadUrl(kProfilePage.toString());
        QVERIFY(last.wait(15000));
        QStringList emitted =
            log.emitted().filter(QRegularExpression("^(profile|digest|drive|tw)"));
        emitted.sort();
        QCOMPARE(
            emitted,
            QStringList({"digestDeleteRequested(a@b.c, 42)", "drivePickerCreateRequested(, , )",
                         "profileAppReorderRequested([x|y])", "profileDeleteRequested()",
                         QString::fromUtf8("profileNameChanged(Ann \u2028 'q')")}));
    }

    // The same commands from an ordinary web page are dropped with a log line; the commands
    // meant for any page still arrive.
    void webPageCallsDropped()
    {
        TestKit::TempHome home;
        LogRecorder logLines;
        SettleOnExit settle;
        WebEngineContext context;
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        server.route(
            "GET", "/page",
            TestKit::HttpReply::text("<script>"
                                     "CefViewClient.invoke('PROFILE_DELETE');"
                                     "CefViewClient.invoke('CLAUDE_INSTALL');"
                                     "qt.webChannelTransport.send(JSON.stringify({type: 6, object: "
                                     "'__bridge', method: 'invoke', args: ['TW_GO_HOME', [], "
                                     "'tsrv://tidewrangler/home.html'], id: 99}));"
                                     "CefViewClient.invoke('ASSISTANT_OAUTH_SUCCESS');"
                                     "</script>")
                .withHeader("Content-Type", "text/html"));
        BrowserWidget widget("p1");
        widget.setBrowserKey("p1:app1");
        SignalLog log(&widget);
        QSignalSpy oauth(&widget, &BrowserWidget::assistantOAuthResult);
        widget.loadUrl(server.url("/page?secret=1").toString());
        QVERIFY(oauth.wait(15000));
        QVERIFY(log.emitted().filter(QRegularExpression("^(profile|claude|tw)")).isEmpty());
        QTRY_VERIFY(
            logLines.contains("[BrowserWidget] dropped PROFILE_DELETE from http://127.0.0.1:"));
        QVERIFY(logLines.contains("dropped CLAUDE_INSTALL"));
        // The line names the page without its query.
        QVERIFY(!logLines.lines().filter("dropped PROFILE_DELETE").first().contains("secret"));
    }

    // Measured on Qt 6.4: a cross-origin subframe of a page has neither the bridge object nor
    // the channel transport, so it cannot send commands.
    void noBridgeInSubframes()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", "/frame",
                     TestKit::HttpReply::text(
                         "<script>"
                         "var r = {client: typeof window.CefViewClient, qt: typeof window.qt,"
                         " transport: typeof (window.qt && window.qt.webChannelTransport)};"
                         "try { window.qt.webChannelTransport.send(JSON.stringify({type: 6,"
                         " object: '__bridge', method: 'invoke', args: ['PROFILE_DELETE', [],"
                         " 'tsrv://profile-pages/profile-home.html'], id: 7})); r.sent = true; }"
                         " catch (e) { r.sent = false; }"
                         "parent.postMessage(JSON.stringify(r), '*');"
                         "</script>")
                         .withHeader("Content-Type", "text/html"));
        const QString folder = home.filePath("profile-pages");
        QVERIFY(TestKit::writeFile(folder + "/profile-home.html",
                                   ("<script>window.addEventListener('message', function (e) {"
                                    " CefViewClient.invoke('ACTIVE_TAB', e.data); });</script>"
                                    "<iframe src='" +
                                    server.url("/frame").toString() + "'></iframe>")
                                       .toUtf8()));
        BrowserWidget widget("p1");
        widget.webView()->addLocalFolderResource(folder, "profile-pages");
        QSignalSpy report(&widget, &BrowserWidget::activeTabChanged);
        QSignalSpy deleted(&widget, &BrowserWidget::profileDeleteRequested);
        widget.loadUrl(kProfilePage.toString());
        QVERIFY(report.wait(15000));
        const QJsonObject r =
            QJsonDocument::fromJson(report.first().value(0).toString().toUtf8()).object();
        qInfo().noquote() << "[measure] subframe sees" << report.first().value(0).toString();
        QCOMPARE(r.value("client").toString(), QString("undefined"));
        QCOMPARE(r.value("transport").toString(), QString("undefined"));
        QCOMPARE(r.value("sent").toBool(), false);
        QTest::qWait(200);
        QCOMPARE(deleted.count(), 0);
    }

    // A generated page may not take its own view to a web address: the link goes to the
    // desktop's browser (only http, https and mailto are ever handed over).
    void generatedPageStaysOnItsHost()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        UrlCatcher catcher;
        QList<QUrl> &opened = catcher.opened;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        const QString folder = home.filePath("profile-pages");
        QVERIFY(TestKit::writeFile(folder + "/profile-home.html",
                                   "<a id='out' href='https://example.com/x'>out</a>"));
        BrowserWidget widget("p1");
        widget.webView()->addLocalFolderResource(folder, "profile-pages");
        QSignalSpy loaded(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(kProfilePage.toString());
        QVERIFY(loaded.wait(15000));
        runJs(widget.page(), "document.getElementById('out').click(); true");
        QTRY_COMPARE_WITH_TIMEOUT(opened, QList<QUrl>{QUrl("https://example.com/x")}, 10000);
        QCOMPARE(widget.page()->url().host(), QString("profile-pages"));

        QVERIFY(!BrowserWidget::openExternally(QUrl("file:///etc/passwd")));
        QVERIFY(!BrowserWidget::openExternally(QUrl("smb://host/share")));
        QCOMPARE(opened.size(), 1);
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");
    }
};

TSV_ENGINE_TEST_MAIN(TestBridge)
#include "tst_bridge.moc"
