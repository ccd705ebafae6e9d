// New windows and tabs a page asks for: the rule (address x click x the page asking) and the real
// path from a page's window.open or target=_blank link to a tab or a popup window.

#include <QDir>
#include <QTemporaryDir>

#include "tst_engine_support.h"

#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/NewWindowPolicy.h"
#include "browser/PopupWindow.h"
#include "browser/WebEngineContext.h"

using namespace EngineTest;
using Decision = NewWindowPolicy::Decision;

Q_DECLARE_METATYPE(NewWindowPolicy::Decision)

namespace {

TestKit::HttpReply html(const QByteArray &body)
{
    return TestKit::HttpReply::text(body).withHeader("Content-Type", "text/html; charset=utf-8");
}

const QString kSignInFeatures = QStringLiteral("popup,width=400,height=300");

QUrl withQuery(const QUrl &page, const QString &target, const QString &features, int times = 1)
{
    return clickOpenUrl(page, target, features.isEmpty() ? "_blank" : "signin", features, times);
}

QList<PopupWindow *> popupsOf(BrowserWidget &widget)
{
    return widget.window()->findChildren<PopupWindow *>();
}

} // namespace

class TestNewWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<WebEngineContext> m_context;
    QTemporaryDir m_pages; // served as tsrv://profile-pages

    static bool loadAndWait(BrowserWidget &widget, const QUrl &url)
    {
        QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(url.toString());
        return finished.wait(15000) && finished.last().value(0).toBool();
    }

    static void show(BrowserWidget &widget)
    {
        widget.resize(600, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        widget.webView()->setFocus();
    }

    // The page's own button pressed by a real click (or by a script, which is no click).
    static bool pressButton(BrowserWidget &widget, bool realClick)
    {
        const auto clicked = [&] {
            return runJs(widget.page(), "window.__clicks").toInt() > 0;
        };
        if (realClick)
            return clickUntil(widget.webView(), clicked);
        runJs(widget.page(), "document.getElementById('b').click(); true");
        return clicked();
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_server->route("GET", "/click-open", html(clickOpenPage()));
        m_server->route("GET", "/plain", html("<title>plain</title><p>plain</p>"));
        m_server->route("GET", "/signin",
                        html("<title>sign in</title><script>window.__hasOpener = "
                             "!!window.opener;</script>"));
        m_server->route("GET", "/link",
                        html("<body style='margin:0'><a href='/plain' target='_blank' "
                             "style='position:fixed;left:0;top:0;width:100%;height:100%'>"
                             "link</a><script>window.__clicks = 0; document.addEventListener("
                             "'click', function () { window.__clicks++; }, true);</script>"));
        QVERIFY(m_pages.isValid());
        QVERIFY(TestKit::writeFile(m_pages.filePath("click-open.html"), clickOpenPage()));
        QVERIFY(TestKit::writeFile(m_pages.filePath("other.html"), "<p>other</p>"));
        m_context = std::make_unique<WebEngineContext>();
    }
    void cleanupTestCase()
    {
        m_context.reset();
        QTest::qWait(300); // see SettleOnExit
        m_server.reset();
        m_home.reset();
    }

    void decide_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<Decision>("decision");
        const QString web = "https://site.example/page";
        const QString home = "tsrv://profile-pages/profile-home.html";
        QTest::newRow("web page, clicked")
            << "https://other.example/x?y#z" << true << web << Decision::Open;
        QTest::newRow("plain http, clicked")
            << "http://other.example/" << true << web << Decision::Open;
        QTest::newRow("web page, by script")
            << "https://other.example/" << false << web << Decision::NotUserInitiated;
        QTest::newRow("blank, clicked") << "about:blank" << true << web << Decision::Open;
        QTest::newRow("no address, clicked") << "" << true << web << Decision::Open;
        QTest::newRow("blank, by script")
            << "about:blank" << false << web << Decision::NotUserInitiated;
        QTest::newRow("other about page")
            << "about:srcdoc" << true << web << Decision::SchemeRefused;
        QTest::newRow("http without host")
            << "http:relative" << true << web << Decision::SchemeRefused;
        QTest::newRow("local file")
            << "file:///etc/passwd" << true << web << Decision::SchemeRefused;
        QTest::newRow("data page")
            << "data:text/html,<script>x()</script>" << true << web << Decision::SchemeRefused;
        QTest::newRow("script address")
            << "javascript:alert(1)" << true << web << Decision::SchemeRefused;
        QTest::newRow("blob") << "blob:https://site.example/0d6c" << true << web
                              << Decision::SchemeRefused;
        QTest::newRow("program resource")
            << "qrc:/pdfjs/viewer.html" << true << web << Decision::SchemeRefused;
        QTest::newRow("engine page") << "chrome://gpu" << true << web << Decision::SchemeRefused;
        QTest::newRow("ftp") << "ftp://files.example/a" << true << web << Decision::SchemeRefused;
        QTest::newRow("mail") << "mailto:a@example.org" << true << web << Decision::SchemeRefused;
        QTest::newRow("refused scheme, by script")
            << "file:///etc/passwd" << false << web << Decision::SchemeRefused;
        QTest::newRow("local page from a web page")
            << home << true << web << Decision::OtherLocalHost;
        QTest::newRow("PDF viewer from a web page")
            << "tsrv://pdfjs/viewer.html?file=a.pdf" << true << web << Decision::OtherLocalHost;
        QTest::newRow("local page from an unknown page")
            << home << true << "" << Decision::OtherLocalHost;
        QTest::newRow("local page from another local host")
            << "tsrv://pdfjs/viewer.html" << true << home << Decision::OtherLocalHost;
        QTest::newRow("local page from a same-named web host")
            << home << true << "https://profile-pages/x" << Decision::OtherLocalHost;
        QTest::newRow("local page from its own host, clicked")
            << "tsrv://profile-pages/other.html" << true << home << Decision::Open;
        QTest::newRow("own host in capitals")
            << "TSRV://Profile-Pages/other.html" << true << home << Decision::Open;
        QTest::newRow("local page from its own host, by script")
            << "tsrv://profile-pages/other.html" << false << home << Decision::NotUserInitiated;
        QTest::newRow("web page from a local page") << web << true << home << Decision::Open;
    }
    void decide()
    {
        QFETCH(QString, target);
        QFETCH(bool, clicked);
        QFETCH(QString, opener);
        QFETCH(Decision, decision);
        QCOMPARE(NewWindowPolicy::decide(QUrl(target), clicked, QUrl(opener)), decision);
    }

    // A page gets nothing for a non-web address even from a click, and nothing at all without
    // one; each refusal says why.
    void refused_data()
    {
        QTest::addColumn<QString>("page"); // "%1": the test server
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("features");
        QTest::addColumn<bool>("realClick");
        QTest::addColumn<QString>("logged");
        const QString web = "%1/click-open";
        const QString generated = "tsrv://profile-pages/click-open.html";
        const QString refused = "[NewWindow] refused ";
        const QString local = " a local page that only its own host may open";
        const QString notWeb = " not a web address";
        const QString noClick = " not opened by a click or key press";
        // The engine itself keeps web pages from opening local files, before asking us.
        const QString engine = "Not allowed to load local resource: file:///etc/hostname";
        QTest::newRow("local page") << web << "tsrv://profile-pages/profile-home.html"
                                    << "" << true
                                    << refused + "tsrv://profile-pages/profile-home.html" +
                                           " from %1/click-open (p1:tab1):" + local;
        QTest::newRow("PDF viewer") << web << "tsrv://pdfjs/viewer.html?file=a.pdf"
                                    << "" << true
                                    << refused +
                                           "tsrv://pdfjs/viewer.html from %1/click-open "
                                           "(p1:tab1):" +
                                           local;
        QTest::newRow("local page as dialog")
            << web << "tsrv://profile-pages/profile-home.html" << kSignInFeatures << true << local;
        QTest::newRow("other local host from a generated page")
            << generated << "tsrv://pdfjs/viewer.html"
            << "" << true
            << refused + "tsrv://pdfjs/viewer.html from " + generated + " (p1:tab1):" + local;
        QTest::newRow("local file") << web << "file:///etc/hostname"
                                    << "" << true << engine;
        QTest::newRow("local file as dialog")
            << web << "file:///etc/hostname" << kSignInFeatures << true << engine;
        QTest::newRow("local file from a generated page")
            << generated << "file:///etc/hostname"
            << "" << true
            << refused + "file:///etc/hostname from " + generated + " (p1:tab1):" + notWeb;
        QTest::newRow("data page")
            << web << "data:text/html,<p>hi</p>"
            << "" << true << refused + "data:text/html from %1/click-open (p1:tab1):" + notWeb;
        QTest::newRow("web page without a click")
            << web << "%1/plain"
            << "" << false << refused + "%1/plain from %1/click-open (p1:tab1):" + noClick;
        QTest::newRow("sign-in dialog without a click")
            << web << "%1/signin" << kSignInFeatures << false << noClick;
    }
    void refused()
    {
        QFETCH(QString, page);
        QFETCH(QString, target);
        QFETCH(QString, features);
        QFETCH(bool, realClick);
        QFETCH(QString, logged);
        const QString base = m_server->baseUrl().toString();
        page.replace("%1", base);
        target.replace("%1", base);
        logged.replace("%1", base);
        LogRecorder log;
        BrowserWidget widget("p1");
        widget.setBrowserKey("p1:tab1");
        widget.webView()->addLocalFolderResource(m_pages.path(), "tsrv://profile-pages");
        show(widget);
        QVERIFY(loadAndWait(widget, withQuery(QUrl(page), target, features)));
        QSignalSpy tabs(&widget, &BrowserWidget::popupRequested);
        QVERIFY(pressButton(widget, realClick));
        QTRY_VERIFY2_WITH_TIMEOUT(log.contains(logged), qPrintable(log.lines().join('\n')), 5000);
        QTest::qWait(300);
        QCOMPARE(tabs.count(), 0);
        QCOMPARE(popupsOf(widget).size(), 0);
    }

    // A click opens a tab for a web address or a blank window, a sign-in dialog in a popup
    // window that keeps window.opener, and a generated page's link to its own host.
    void opened_data()
    {
        QTest::addColumn<QString>("page"); // "%1": the test server
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("features");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("web page in a tab") << "%1/click-open"
                                           << "%1/plain"
                                           << "" << false;
        QTest::newRow("blank tab") << "%1/click-open"
                                   << "about:blank"
                                   << "" << false;
        QTest::newRow("sign-in dialog") << "%1/click-open"
                                        << "%1/signin" << kSignInFeatures << true;
        QTest::newRow("generated page, own host") << "tsrv://profile-pages/click-open.html"
                                                  << "tsrv://profile-pages/other.html"
                                                  << "" << false;
    }
    void opened()
    {
        QFETCH(QString, page);
        QFETCH(QString, target);
        QFETCH(QString, features);
        QFETCH(bool, dialog);
        const QString base = m_server->baseUrl().toString();
        page.replace("%1", base);
        target.replace("%1", base);
        BrowserWidget widget("p1");
        widget.webView()->addLocalFolderResource(m_pages.path(), "tsrv://profile-pages");
        show(widget);
        QVERIFY(loadAndWait(widget, withQuery(QUrl(page), target, features)));
        QSignalSpy tabs(&widget, &BrowserWidget::popupRequested);
        QVERIFY(pressButton(widget, true));
        if (!dialog) {
            QTRY_COMPARE_WITH_TIMEOUT(tabs.count(), 1, 10000);
            QCOMPARE(tabs.first().value(0).toString(), target);
            QCOMPARE(popupsOf(widget).size(), 0);
            return;
        }
        PopupWindow *popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(!popupsOf(widget).isEmpty() && (popup = popupsOf(widget).first()),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(popup->page()->url(), QUrl(target), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(runJs(popup->page(), "window.__hasOpener === true").toBool(),
                                 10000);
        QCOMPARE(tabs.count(), 0);
        delete popup;
    }

    // Following a link with target=_blank by a click opens it in a tab.
    void linkWithTargetBlank()
    {
        BrowserWidget widget("p1");
        show(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/link")));
        QSignalSpy tabs(&widget, &BrowserWidget::popupRequested);
        QVERIFY(clickUntil(widget.webView(),
                           [&] { return runJs(widget.page(), "window.__clicks").toInt() > 0; }));
        QTRY_COMPARE_WITH_TIMEOUT(tabs.count(), 1, 10000);
        QCOMPARE(tabs.first().value(0).toString(), m_server->url("/plain").toString());
    }

    // One click is one gesture: a page that opens nine tabs from it gets the first only.
    void oneClickOneWindow()
    {
        LogRecorder log;
        BrowserWidget widget("p1");
        show(widget);
        QVERIFY(loadAndWait(widget, withQuery(m_server->url("/click-open"),
                                              m_server->url("/plain").toString(), "", 9)));
        QSignalSpy tabs(&widget, &BrowserWidget::popupRequested);
        QVERIFY(pressButton(widget, true));
        QTRY_COMPARE_WITH_TIMEOUT(tabs.count(), 1, 10000);
        QTest::qWait(500);
        QCOMPARE(tabs.count(), 1);
        QVERIFY(log.contains("not opened by a click or key press"));
    }
};

TSV_ENGINE_TEST_MAIN(TestNewWindows)
#include "tst_newwindows.moc"
