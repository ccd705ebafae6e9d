#pragma once

// What the tests of the whole window share: a local server of named pages for the apps and tabs
// to load, the window opened in the test's home, a view looked up by its app or tab, and script
// run in a page with its result waited for; and their main().
//
// Header-only on purpose: the test kit itself does not link the window or the web engine.

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

#include <memory>

#include "FakeHttpServer.h"
#include "TestKit.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "window/Tessaravine.h"

namespace WindowTest {

// Listens on loopback and answers every GET /name with an HTML page titled and reading `name`;
// false when it cannot listen.
inline bool serveNamedPages(TestKit::FakeHttpServer &server)
{
    if (!server.listen())
        return false;
    server.routeHandler("GET", "/*", [](const TestKit::HttpRequest &request) {
        const QByteArray name = request.path.mid(1).toUtf8();
        return TestKit::HttpReply::text("<html><head><title>" + name + "</title></head><body>" +
                                        name + "</body></html>")
            .withHeader("Content-Type", "text/html");
    });
    return true;
}

// The address of the page `name` on `server`.
inline QString pageUrl(const TestKit::FakeHttpServer &server, const QString &name)
{
    return server.baseUrl().toString() + QLatin1Char('/') + name;
}

// How often `server` was asked for the page `name`.
inline int hits(const TestKit::FakeHttpServer &server, const QString &name)
{
    int count = 0;
    for (const TestKit::HttpRequest &request : server.requests())
        count += request.path == QLatin1Char('/') + name;
    return count;
}

// A new window, shown; it reads the stores of whatever home the test made.
inline std::unique_ptr<Tessaravine> openWindow()
{
    auto window = std::make_unique<Tessaravine>();
    window->show();
    return window;
}

inline BrowserWidget *appView(Tessaravine &window, const QString &profileId, const QString &appId)
{
    return window.browserManager()->getBrowser(BrowserManager::appKey(profileId, appId));
}

inline BrowserWidget *tabView(Tessaravine &window, const QString &profileId, const QString &tabId)
{
    return window.browserManager()->getBrowser(BrowserManager::tabKey(profileId, tabId));
}

// The result of `script` in `page`, waited for up to `timeoutMs`; an invalid QVariant when it
// did not come in time.
inline QVariant evaluate(QWebEnginePage *page, const QString &script, int timeoutMs = 5000)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < timeoutMs)
        QTest::qWait(20);
    return result;
}

} // namespace WindowTest

// main() for the window tests: each test makes its own home, so none is shared here. Catalogue
// and mail apps point at real sites: they go to a proxy that is not there, so nothing leaves the
// machine, while loopback pages (never proxied) load as usual. The engine context is destroyed
// before the application.
#define TSV_WINDOW_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestKit::prepareProcess();                                                                 \
        WebEngineContext::prepareProcess({QStringLiteral("--proxy-server=http://127.0.0.1:9")});   \
        QApplication app(argc, argv);                                                              \
        int result = 1;                                                                            \
        {                                                                                          \
            WebEngineContext context;                                                              \
            TestObject test;                                                                       \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            result = QTest::qExec(&test, argc, argv);                                              \
        }                                                                                          \
        return result;                                                                             \
    }
