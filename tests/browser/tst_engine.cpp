// The web-engine layer: process switches, storage per profile, the local scheme, and what this
// engine version does with fetch() on the local scheme, form history and desktop capture.

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <sys/stat.h>

#include "tst_engine_support.h"

#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/LocalSchemeHandler.h"
#include "browser/ScreenPicker.h"
#include "browser/WebEngineContext.h"

using namespace EngineTest;

class TestEngine : public QObject
{
    Q_OBJECT

private:
    static bool load(EngineView &view, const QUrl &url)
    {
        QSignalSpy finished(&view, &QWebEngineView::loadFinished);
        view.load(url);
        if (!finished.wait(15000))
            return false;
        return finished.last().value(0).toBool();
    }

private slots:
    void switches_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("root");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("user, nothing extra") << QStringList() << false << QStringList();
        QTest::newRow("root gets no sandbox")
            << QStringList() << true << QStringList{"--no-sandbox"};
        QTest::newRow("root, already given")
            << QStringList{"--no-sandbox"} << true << QStringList{"--no-sandbox"};
        QTest::newRow("extension folders kept") << QStringList{"--load-extension=/a,/b"} << false
                                                << QStringList{"--load-extension=/a,/b"};
        QTest::newRow("debugging never passed through")
            << QStringList{"--remote-debugging-port=9222", "--remote-debugging-address=0.0.0.0"}
            << false << QStringList();
    }
    void switches()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, root);
        QFETCH(QStringList, expected);
        QCOMPARE(WebEngineContext::chromiumSwitches(extra, root), expected);
    }

    void remoteDebugging_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("address");
        QTest::newRow("unset: off") << QString() << QString();
        QTest::newRow("not a number") << "abc" << QString();
        QTest::newRow("zero") << "0" << QString();
        QTest::newRow("too large") << "70000" << QString();
        QTest::newRow("valid: loopback only") << " 9222 "
                                              << "127.0.0.1:9222";
    }
    void remoteDebugging()
    {
        QFETCH(QString, port);
        QFETCH(QString, address);
        QCOMPARE(WebEngineContext::remoteDebuggingAddress(port), address);
    }

    void processPrepared()
    {
        // prepareProcess() ran in main(): debugging stays off without TSV_REMOTE_DEBUGGING_PORT.
        QVERIFY(qEnvironmentVariableIsEmpty("QTWEBENGINE_REMOTE_DEBUGGING"));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    }

    void storageIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::newRow("profile id") << "a1b2c3d4e" << true;
        QTest::newRow("bridge") << "tidewrangler" << true;
        QTest::newRow("dashes and underscores") << "my_profile-2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent folder") << "../evil" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("key separator") << "a:b" << false;
        QTest::newRow("too long") << QString(65, QLatin1Char('a')) << false;
        QTest::newRow("trailing line feed") << "a1b2c3d4e\n" << false;
    }
    void storageIds()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        ::umask(022);
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        QCOMPARE(WebEngineContext::isValidStorageId(id), valid);
        QWebEngineProfile *profile = context.profileFor(id);
        QVERIFY(profile);
        QCOMPARE(context.profileFor(id), profile);
        QCOMPARE(profile->isOffTheRecord(), !valid);
        QCOMPARE(profile->httpUserAgent(), WebEngineContext::userAgent());
        if (valid) {
            const QString folder = home.appDataDir() + "/cef_cache/Profile_" + id;
            QCOMPARE(profile->persistentStoragePath(), folder);
            QVERIFY(QFileInfo(folder).isDir());
            QCOMPARE(TestKit::fileMode(home.appDataDir() + "/cef_cache"), 0700);
            QCOMPARE(TestKit::fileMode(folder), 0700);
            QVERIFY(profile->cachePath().startsWith(folder + "/"));
        }
        // Nothing was written for an invalid id outside the profiles' folder.
        QVERIFY(!QFileInfo::exists(home.appDataDir() + "/evil"));
    }

    // A run that ended without its quit leaves "Visited Links" with the umask's rights, and the
    // engine keeps the file as it is: opening the profile narrows it.
    void storageLeftWideByAnInterruptedRun()
    {
        ::umask(022);
        TestKit::TempHome home;
        SettleOnExit settle;
        const QString folder = home.appDataDir() + "/cef_cache/Profile_a1b2c3d4e";
        const QString visited = folder + "/Visited Links";
        QVERIFY(TestKit::writeFile(visited, "x"));
        QVERIFY(::chmod(QFile::encodeName(visited).constData(), 0644) == 0);
        WebEngineContext context;
        QVERIFY(context.profileFor("a1b2c3d4e"));
        QCOMPARE(TestKit::fileMode(visited), 0600);
        QCOMPARE(TestKit::openToOthers(home.appDataDir()).join('\n'), QString());
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // relative to the folder, empty = refused
        QTest::newRow("file") << "/page.html"
                              << "page.html";
        QTest::newRow("nested") << "/sub/app.js"
                                << "sub/app.js";
        QTest::newRow("double slash") << "//sub//app.js"
                                      << "sub/app.js";
        QTest::newRow("folder itself") << "/sub"
                                       << "";
        QTest::newRow("root") << "/"
                              << "";
        QTest::newRow("parent segment") << "/sub/../page.html"
                                        << "";
        QTest::newRow("escape") << "/../secret.txt"
                                << "";
        QTest::newRow("backslash") << "/sub\\..\\page.html"
                                   << "";
        QTest::newRow("missing") << "/nope.html"
                                 << "";
        QTest::newRow("link inside") << "/inside-link.html"
                                     << "page.html";
        QTest::newRow("link out of folder") << "/outside-link.txt"
                                            << "";
        QTest::newRow("linked folder out") << "/outdir/secret.txt"
                                           << "";
    }
    void resolve()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        const QString root = tmp.path() + "/site";
        QVERIFY(TestKit::writeFile(root + "/page.html", "<p>hi</p>"));
        QVERIFY(TestKit::writeFile(root + "/sub/app.js", "1"));
        QVERIFY(TestKit::writeFile(tmp.path() + "/secret.txt", "secret"));
        QVERIFY(QFile::link(root + "/page.html", root + "/inside-link.html"));
        QVERIFY(QFile::link(tmp.path() + "/secret.txt", root + "/outside-link.txt"));
        QVERIFY(QFile::link(tmp.path(), root + "/outdir"));
        const QString resolved = LocalSchemeHandler::resolve(root, path);
        if (expected.isEmpty())
            QCOMPARE(resolved, QString());
        else
            QCOMPARE(resolved, QFileInfo(root + "/" + expected).canonicalFilePath());
    }

    void initiator_data()
    {
        QTest::addColumn<QUrl>("initiator");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("native load") << QUrl() << true;
        QTest::newRow("generated page") << QUrl("tsrv://profile-pages") << true;
        QTest::newRow("web site") << QUrl("https://example.com") << false;
        QTest::newRow("local server") << QUrl("http://127.0.0.1:8080") << false;
        QTest::newRow("file") << QUrl("file:///tmp") << false;
    }
    void initiator()
    {
        QFETCH(QUrl, initiator);
        QFETCH(bool, allowed);
        QCOMPARE(LocalSchemeHandler::initiatorAllowed(initiator), allowed);
    }

    // A generated page loads natively; a web page can neither frame it nor read it.
    void localScheme()
    {
        TestKit::TempHome home;
        LogRecorder log;
        SettleOnExit settle;
        WebEngineContext context;
        const QString folder = home.filePath("pages");
        QVERIFY(TestKit::writeFile(folder + "/home.html",
                                   "<html><head><title>Home \xc3\xa9</title></head></html>"));
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        server.route(
            "GET", "/frame.html",
            TestKit::HttpReply::text("<iframe src='tsrv://profile-pages/home.html'></iframe>"
                                     "<script>var x = new XMLHttpRequest();"
                                     "x.open('GET', 'tsrv://profile-pages/home.html');"
                                     "x.onload = function () { window.__r = 'read'; };"
                                     "x.onerror = function () { window.__r = 'error'; };"
                                     "x.send();</script>")
                .withHeader("Content-Type", "text/html"));
        {
            EngineView view("p1");
            view.addLocalFolderResource(folder, "tsrv://profile-pages", 0);
            QVERIFY(load(view, QUrl("tsrv://profile-pages/home.html?v=3.5.6")));
            QCOMPARE(view.title(), QString::fromUtf8("Home \xc3\xa9"));

            log.clear();
            QVERIFY(load(view, server.url("/frame.html")));
            QTRY_VERIFY_WITH_TIMEOUT(!runJs(view.page(), "window.__r").toString().isEmpty(), 10000);
            QCOMPARE(runJs(view.page(), "window.__r").toString(), QString("error"));
            QTRY_VERIFY_WITH_TIMEOUT(log.contains("[LocalScheme] refused"), 10000);
        }
    }

    // Measured on Qt 6.4: fetch() does not work on the custom scheme (the engine has no way to
    // allow it before 6.6), XMLHttpRequest does. Pages that refresh themselves use XHR.
    void fetchOnLocalScheme()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        const QString folder = home.filePath("pages");
        QVERIFY(TestKit::writeFile(folder + "/data.txt", "payload"));
        QVERIFY(
            TestKit::writeFile(folder + "/page.html",
                               "<script>"
                               "fetch('data.txt?t=1').then(function (r) { return r.text(); })"
                               "  .then(function (t) { window.__fetch = 'ok:' + t; },"
                               "        function (e) { window.__fetch = 'error'; });"
                               "var x = new XMLHttpRequest(); x.open('GET', 'data.txt?t=2');"
                               "x.onload = function () { window.__xhr = 'ok:' + x.responseText; };"
                               "x.onerror = function () { window.__xhr = 'error'; }; x.send();"
                               "</script>"));
        EngineView view("p1");
        view.addLocalFolderResource(folder, "profile-pages");
        QVERIFY(load(view, QUrl("tsrv://profile-pages/page.html")));
        QTRY_VERIFY_WITH_TIMEOUT(!runJs(view.page(), "window.__fetch").toString().isEmpty() &&
                                     !runJs(view.page(), "window.__xhr").toString().isEmpty(),
                                 10000);
        QCOMPARE(runJs(view.page(), "window.__xhr").toString(), QString("ok:payload"));
        QCOMPARE(runJs(view.page(), "window.__fetch").toString(), QString("error"));
    }

    // Two profiles keep separate cookies, and both are still signed in after a restart: one
    // process signs both in and ends normally, a second process on the same data folder sees
    // both cookies (each in its own profile only).
    void cookiesPerProfileSurviveRestart()
    {
        ::umask(022); // the usual one, inherited by the child
        TestKit::TempHome home;
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        server.routeHandler("GET", "/login", [](const TestKit::HttpRequest &request) {
            const QByteArray who = request.query.queryItemValue("who").toUtf8();
            return TestKit::HttpReply::text("<p>signed in</p>")
                .withHeader("Content-Type", "text/html")
                .withHeader("Set-Cookie", "sid=" + who + "; Max-Age=86400; Path=/");
        });
        server.route(
            "GET", "/check",
            TestKit::HttpReply::text("<p>check</p>").withHeader("Content-Type", "text/html"));
        // The child inherits this process's environment, so it shares the temporary home.
        const auto runChild = [&](const QByteArray &mode) -> bool {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TSV_ENGINE_CHILD", QString::fromLatin1(mode));
            env.insert("TSV_ENGINE_CHILD_BASE", server.baseUrl().toString());
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QSignalSpy finished(&child, &QProcess::finished);
            child.start(QCoreApplication::applicationFilePath(), {});
            // Waiting through the event loop keeps the fake server (this thread) answering.
            if (!finished.wait(60000)) {
                child.kill();
                child.waitForFinished(5000);
                return false;
            }
            return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        };
        const auto cookieFor = [&](const QString &who) -> QByteArray {
            QByteArray cookie = "no request";
            for (const TestKit::HttpRequest &r : server.requests()) {
                if (r.path == "/check" && r.query.queryItemValue("who") == who)
                    cookie = r.header("cookie");
            }
            return cookie;
        };

        QVERIFY(runChild("sign-in"));
        // What the engine wrote (cookies, caches, its own state) is as private as the stores.
        QCOMPARE(TestKit::openToOthers(home.appDataDir()).join('\n'), QString());
        QCOMPARE(cookieFor("alpha"), QByteArray("sid=alpha"));
        QCOMPARE(cookieFor("beta"), QByteArray("sid=beta"));
        QCOMPARE(cookieFor("gamma"), QByteArray()); // a third profile has neither
        server.clearRequests();
        QVERIFY(runChild("check"));
        QCOMPARE(cookieFor("alpha"), QByteArray("sid=alpha"));
        QCOMPARE(cookieFor("beta"), QByteArray("sid=beta"));
        QCOMPARE(cookieFor("gamma"), QByteArray());
    }

    // At shutdown the context deletes pages still open before their profiles; the widgets that
    // held them then report that their view is gone instead of crashing.
    void contextOutlivedByWidget()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        auto context = std::make_unique<WebEngineContext>();
        BrowserWidget widget("p1");
        QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl("data:text/html,<title>t</title>");
        QVERIFY(finished.wait(15000));
        QVERIFY(widget.webView());
        context.reset();
        QVERIFY(!widget.webView());
        QVERIFY(!widget.page());
        QCOMPARE(widget.executeJavaScript("1"), BrowserWidget::NoView);
        widget.loadUrl("data:text/html,<p>x</p>");
        widget.setSuspended(true);
        QCOMPARE(widget.fillFocusedField("x"), BrowserWidget::NoView);
    }

    // Measured on Qt 6.4: the engine keeps no autocomplete history. After a form submit and a
    // full shutdown of the profile there is no "Web Data" database with entries.
    void formHistoryNotWritten()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        server.route(
            "GET", "/form",
            TestKit::HttpReply::text("<form action='/done' method='GET'>"
                                     "<input name='email' id='email' type='text' autocomplete='on'>"
                                     "<input type='submit' id='go'></form>")
                .withHeader("Content-Type", "text/html"));
        server.route(
            "GET", "/done",
            TestKit::HttpReply::text("<p>done</p>").withHeader("Content-Type", "text/html"));
        const QString folder = home.appDataDir() + "/cef_cache/Profile_forms";
        {
            WebEngineContext context;
            EngineView view("forms");
            view.resize(400, 300);
            view.show();
            QVERIFY(load(view, server.url("/form")));
            QSignalSpy done(&view, &QWebEngineView::loadFinished);
            runJs(view.page(), "document.getElementById('email').value = 'tsv-remembered-42';"
                               "document.getElementById('go').click(); true");
            QVERIFY(done.wait(10000));
            // The submit is among the requests; the engine may ask for a favicon after it.
            const auto submitted = [&] {
                const auto requests = server.requests();
                return std::any_of(requests.begin(), requests.end(), [](const auto &r) {
                    return r.target.contains("tsv-remembered-42");
                });
            };
            QTRY_VERIFY_WITH_TIMEOUT(submitted(), 10000);
        }
        const QByteArray webData = TestKit::readFile(folder + "/Web Data");
        qInfo().noquote() << "[measure] profile folder holds"
                          << QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                          << "; Web Data:" << webData.size()
                          << "bytes, autofill table:" << webData.contains("CREATE TABLE autofill");
        QVERIFY2(!webData.contains("tsv-remembered-42"), "the engine stored form history");
    }

    // Measured on Qt 6.4: getDisplayMedia() asks through the desktop-capture permission; the
    // screen picker decides, and a refusal reaches the page as NotAllowedError.
    void desktopCapture()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        server.route(
            "GET", "/share",
            TestKit::HttpReply::text("<p>share</p>").withHeader("Content-Type", "text/html"));
        EngineView view("share");
        int asked = 0;
        QObject::connect(view.page(), &QWebEnginePage::featurePermissionRequested, &view,
                         [&](const QUrl &origin, QWebEnginePage::Feature feature) {
                             if (feature == QWebEnginePage::DesktopVideoCapture ||
                                 feature == QWebEnginePage::DesktopAudioVideoCapture) {
                                 ++asked;
                                 view.page()->setFeaturePermission(
                                     origin, feature, QWebEnginePage::PermissionDeniedByUser);
                             }
                         });
        QVERIFY(load(view, server.url("/share")));
        runJs(view.page(), "navigator.mediaDevices.getDisplayMedia({video: true})"
                           "  .then(function () { window.__share = 'granted'; },"
                           "        function (e) { window.__share = e.name; }); true");
        QTRY_VERIFY_WITH_TIMEOUT(!runJs(view.page(), "window.__share").toString().isEmpty(), 10000);
        QCOMPARE(asked, 1);
        QCOMPARE(runJs(view.page(), "window.__share").toString(), QString("NotAllowedError"));
    }
};

// The child process of cookiesPerProfileSurviveRestart: "sign-in" signs the profiles alpha and
// beta in, then both modes load the check page in alpha, beta and gamma; the parent reads the
// cookies its server received. Exit code 0 when every page loaded.
static int runCookieChild(int argc, char *argv[], const QByteArray &mode)
{
    TestKit::prepareProcess();
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    const QUrl base(qEnvironmentVariable("TSV_ENGINE_CHILD_BASE"));
    const auto load = [](EngineView &view, const QUrl &url) {
        QSignalSpy finished(&view, &QWebEngineView::loadFinished);
        view.load(url);
        return finished.wait(15000) && finished.last().value(0).toBool();
    };
    bool ok = true;
    {
        WebEngineContext context;
        if (mode == "sign-in") {
            for (const QString who : {"alpha", "beta"}) {
                EngineView view(who);
                ok = load(view, QUrl(base.toString() + "/login?who=" + who)) && ok;
            }
        }
        for (const QString who : {"alpha", "beta", "gamma"}) {
            EngineView view(who);
            ok = load(view, QUrl(base.toString() + "/check?who=" + who)) && ok;
        }
    }
    return ok ? 0 : 1;
}

int main(int argc, char *argv[])
{
    const QByteArray child = qgetenv("TSV_ENGINE_CHILD");
    if (!child.isEmpty())
        return runCookieChild(argc, argv, child);
    TestKit::prepareProcess();
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestEngine tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_engine.moc"
