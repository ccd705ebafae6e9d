#pragma once

// What the tests of the whole window share: a local server of named pages for the apps and tabs
// to load, the window opened in the test's home, a view looked up by its app or tab, and script
// run in a page with its result waited for, the test program run again as a child process; and
// their main().
//
// Header-only on purpose: the test kit itself does not link the window or the web engine.

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

#include <functional>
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

// How a run of the test program as a child process ended.
struct SelfRun
{
    bool finished = false; // within the time allowed
    int exitCode = -1;
};

// This test program run again as a child process, in this process's environment less the
// variables `cleared` and with `set` added (its child branch of TSV_WINDOW_TEST_MAIN_WITH_CHILD
// reads them), its output on this one's; waited for up to `timeoutMs`.
inline SelfRun runSelf(const QStringList &cleared, const QMap<QString, QString> &set,
                       int timeoutMs = 120000)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : cleared)
        environment.remove(name);
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        environment.insert(it.key(), it.value());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    SelfRun run;
    run.finished = child.waitForFinished(timeoutMs);
    run.exitCode = child.exitCode();
    return run;
}

// The body of the window tests' main(): `run` is called with the application and the engine
// context in place, and its result is the program's. Catalogue and mail apps point at real
// sites: they go to a proxy that is not there, so nothing leaves the machine, while loopback
// pages (never proxied) load as usual. The engine context is destroyed before the application.
inline int windowTestMain(int &argc, char **argv, const std::function<int()> &run)
{
    TestKit::prepareProcess();
    WebEngineContext::prepareProcess({QStringLiteral("--proxy-server=http://127.0.0.1:9")});
    QApplication app(argc, argv);
    int result = 1;
    {
        WebEngineContext context;
        result = run();
    }
    return result;
}

} // namespace WindowTest

// main() for the window tests: each test makes its own home, so none is shared here.
#define TSV_WINDOW_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        return WindowTest::windowTestMain(argc, argv, [&] {                                        \
            TestObject test;                                                                       \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            return QTest::qExec(&test, argc, argv);                                                \
        });                                                                                        \
    }

// main() for a window test that runs itself as a child process (WindowTest::runSelf): where the
// environment variable `childVariable` is set, the program is that child and only calls
// `child(value)` (a function of a QString returning true on success), exiting 0 when it returns
// true; elsewhere it runs the test object.
#define TSV_WINDOW_TEST_MAIN_WITH_CHILD(TestObject, childVariable, child)                          \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        return WindowTest::windowTestMain(argc, argv, [&] {                                        \
            const QString childValue = qEnvironmentVariable(childVariable);                        \
            if (!childValue.isEmpty())                                                             \
                return child(childValue) ? 0 : 1;                                                  \
            TestObject test;                                                                       \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            return QTest::qExec(&test, argc, argv);                                                \
        });                                                                                        \
    }
