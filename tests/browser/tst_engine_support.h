#pragma once

// Small helpers shared by the web-engine tests: a main() that prepares the engine before the
// application exists, synchronous script results and a record of log lines.

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include "LogLines.h"
#include "TestKit.h"
#include "browser/WebEngineContext.h"

namespace EngineTest {

// Runs a script in the page's main world (or `world`) and waits (at most timeoutMs) for its
// value.
inline QVariant runJs(QWebEnginePage *page, const QString &script, int timeoutMs = 10000,
                      quint32 world = 0)
{
    QVariant result;
    bool done = false;
    QEventLoop loop;
    page->runJavaScript(script, world, [&](const QVariant &v) {
        result = v;
        done = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return result;
}

// Left-clicks the page at `pos`, through the widget that takes the view's input, until `done`
// holds (at most `attempts` clicks): a click that reaches the view before the renderer has laid
// the page out is lost on a busy machine.
template<typename Predicate>
inline bool clickUntil(QWebEngineView *view, Predicate done, QPoint pos = QPoint(40, 40),
                       int attempts = 10)
{
    QWidget *target = view ? view->focusProxy() : nullptr;
    if (!target)
        return false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        if (QTest::qWaitFor(done, 1500))
            return true;
    }
    return false;
}

// A page with a button over all of it; a click on the button counts in `window.__clicks` and
// calls window.open with the query's "url", "name" and "features", "times" times, keeping the
// last window in `window.__w`. Build its address with clickOpenUrl().
inline QByteArray clickOpenPage()
{
    return "<html><body style='margin:0'>"
           "<button id='b' style='position:fixed;left:0;top:0;width:100%;height:100%'>open"
           "</button><script>"
           "var q = new URLSearchParams(location.search);"
           "window.__clicks = 0;"
           "document.getElementById('b').addEventListener('click', function () {"
           "  window.__clicks++;"
           "  for (var i = 0; i < +(q.get('times') || 1); ++i)"
           "    window.__w = window.open(q.get('url'), q.get('name'), q.get('features'));"
           "});"
           "</script></body></html>";
}

inline QUrl clickOpenUrl(QUrl page, const QString &target, const QString &name,
                         const QString &features = QString(), int times = 1)
{
    const auto encoded = [](const QString &text) {
        return QString::fromUtf8(QUrl::toPercentEncoding(text));
    };
    QUrlQuery query;
    query.addQueryItem("url", encoded(target));
    query.addQueryItem("name", encoded(name));
    query.addQueryItem("features", encoded(features));
    query.addQueryItem("times", QString::number(times));
    page.setQuery(query);
    return page;
}

// Declared between the TempHome and the WebEngineContext: once the context is gone it gives the
// engine a moment to finish closing the profile's files (it does so asynchronously), so the
// temporary home can be removed whole. Only clean-up depends on it, never a result.
struct SettleOnExit
{
    ~SettleOnExit() { QTest::qWait(300); }
};

// Every warning/debug line of the process, so a test can see a "dropped" line.
using LogRecorder = LogLines;

} // namespace EngineTest

// Like TSV_TEST_MAIN, with the engine's process set-up (and extra Chromium switches) before the
// application object.
#define TSV_ENGINE_TEST_MAIN(TestObject) TSV_ENGINE_TEST_MAIN_WITH(TestObject, QStringList())
#define TSV_ENGINE_TEST_MAIN_WITH(TestObject, switches)                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestKit::prepareProcess();                                                                 \
        WebEngineContext::prepareProcess(switches);                                                \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
