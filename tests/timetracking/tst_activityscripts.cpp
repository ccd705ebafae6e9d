// The activity marker and the probe in a real page of the engine (offscreen).
#include "browser/BrowserWidget.h"
#include "timetracking/ActivityMonitor.h"
#include "FakeHttpServer.h"
#include "TestKit.h"
#include "WebTestMain.h"

#include <QSignalSpy>
#include <QWebEnginePage>

class TestActivityScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void probeReportsInputAndMedia();
    void pageWithoutMarkerCountsAsIdle();

private:
    static bool loadAndWait(BrowserWidget &widget, const QUrl &url);
    static QVariant runJs(QWebEnginePage *page, const QString &script);
    // Runs the probe and returns its {idleMs, mediaPlaying}.
    static QPair<qint64, bool> probe(BrowserWidget &widget);

    TestKit::FakeHttpServer m_server;
};

void TestActivityScripts::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.route("GET", "/plain",
                   TestKit::HttpReply::text("<title>p</title><p>plain</p>")
                       .withHeader("Content-Type", "text/html; charset=utf-8"));
}

bool TestActivityScripts::loadAndWait(BrowserWidget &widget, const QUrl &url)
{
    QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
    widget.loadUrl(url.toString());
    return finished.wait(15000) && finished.last().value(0).toBool();
}

QVariant TestActivityScripts::runJs(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        QTest::qFail("the page did not answer the script", __FILE__, __LINE__);
    return result;
}

QPair<qint64, bool> TestActivityScripts::probe(BrowserWidget &widget)
{
    QSignalSpy result(&widget, &BrowserWidget::activityProbeResult);
    if (widget.executeJavaScript(ActivityMonitor::probeJavaScript()) != BrowserWidget::Ran ||
        !result.wait(10000))
        return {-1, false};
    return {result.last().at(0).toLongLong(), result.last().at(1).toBool()};
}

void TestActivityScripts::probeReportsInputAndMedia()
{
    BrowserWidget::setLoadEndScripts({ActivityMonitor::injectionJavaScript()});
    BrowserWidget widget("p1");
    QVERIFY(loadAndWait(widget, m_server.url("/plain")));
    QTRY_VERIFY_WITH_TIMEOUT(
        runJs(widget.page(), "window.__tessaravineActivityInjected === true").toBool(), 10000);
    const auto fresh = probe(widget);
    QVERIFY2(fresh.first >= 0 && fresh.first < 10000, qPrintable(QString::number(fresh.first)));
    QCOMPARE(fresh.second, false);

    // Long without input; a second injection into the same document changes nothing.
    runJs(widget.page(), "window.__tessaravineLastActivity = Date.now() - 600000; true");
    runJs(widget.page(), ActivityMonitor::injectionJavaScript());
    QVERIFY(probe(widget).first >= 600000);
    // Any of the listened inputs marks activity again.
    runJs(widget.page(), "document.body.dispatchEvent(new KeyboardEvent('keydown', "
                         "{bubbles: true})); true");
    QVERIFY(probe(widget).first < 10000);

    // A playing element (its paused flag is all the probe reads).
    runJs(widget.page(), "var a = document.createElement('audio');"
                         "Object.defineProperty(a, 'paused', {get: function() { return false; }});"
                         "document.body.appendChild(a); true");
    QCOMPARE(probe(widget).second, true);
    BrowserWidget::setLoadEndScripts({});
}

void TestActivityScripts::pageWithoutMarkerCountsAsIdle()
{
    BrowserWidget::setLoadEndScripts({});
    BrowserWidget widget("p1");
    QVERIFY(loadAndWait(widget, m_server.url("/plain")));
    QVERIFY(probe(widget).first > 1000000000000LL);
}

TSV_WEBENGINE_TEST_MAIN(TestActivityScripts)
#include "tst_activityscripts.moc"
