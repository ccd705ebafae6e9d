// The session page's hot path: 50 MB written by the stand-in Claude Code to its terminal,
// relayed as "term_data" through a real relay into the session page's xterm.js (real engine,
// offscreen), against the same bytes written into an xterm.js of the same size by a page script,
// in one run: at most 1.5 times the time. Each figure is the median of three runs.
// Then 200 keys typed into the page, each timed from its key event to its echo (from the stand-in's
// terminal, through the relay) in xterm.js's buffer and then drawn by xterm.js's renderer,
// against the same keys echoed locally by a page script into an xterm.js of the same page: the
// median in the buffer within 16 ms, and the drawn echo's p95 at most twice the local one's.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include "ClaudeTerminal.h"
#include "FakeRelay.h"
#include "bridge/TidewranglerManager.h"
#include "bridge/TwOrchestrator.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/WebEngineContext.h"

namespace {

constexpr qint64 StreamBytes = 50 * 1000 * 1000;
constexpr int Runs = 3;
constexpr int Keys = 200;
// The line is cleared after so many keys, well before it wraps.
constexpr int KeysPerLine = 50;
const char *const EndMarker = "BENCH-END-MARKER";

bool spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QVariant evaluate(QWebEnginePage *page, const QString &script, int timeoutMs = 10000)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    spinUntil([&] { return done; }, timeoutMs);
    return result;
}

// Terminal-like lines: text, colour changes, line ends; the same generator runs in the page.
QByteArray streamContent()
{
    QByteArray out;
    out.reserve(StreamBytes + 64);
    int n = 0;
    while (out.size() < StreamBytes - 64) {
        out += "\x1b[32mline ";
        out += QByteArray::number(n++);
        out += "\x1b[0m the quick brown fox jumps over the lazy dog 0123456789\r\n";
    }
    out += "\r\n";
    out += EndMarker;
    out += "\r\n";
    return out;
}

const char *const BaselineScript = R"JS(
(function () {
  window.__benchDone = -1;
  var host = document.getElementById('benchHost');
  if (!host) {
    var shown = document.getElementById('terminal');
    host = document.createElement('div');
    host.id = 'benchHost';
    host.style.cssText = 'position:absolute;left:0;top:0;width:' + shown.clientWidth +
                         'px;height:' + shown.clientHeight + 'px';
    document.body.appendChild(host);
    shown.style.visibility = 'hidden';
  }
  host.innerHTML = '';
  var term = new Terminal({ fontSize: 13, scrollback: 5000, allowProposedApi: true,
    fontFamily: 'Menlo, Monaco, "DejaVu Sans Mono", monospace' });
  var fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(host);
  fit.fit();
  // The same bytes as the stand-in's file, in chunks of the size the program writes.
  var enc = new TextEncoder();
  var total = %1, text = '', n = 0, chunks = [];
  while (true) {
    var line = '\x1b[32mline ' + (n++) + '\x1b[0m the quick brown fox jumps over the lazy dog 0123456789\r\n';
    if (text.length + line.length > 4096) { chunks.push(enc.encode(text)); text = ''; }
    text += line;
    total -= line.length;
    if (total < 64 + line.length) break;
  }
  text += '\r\nBENCH-END-MARKER\r\n';
  chunks.push(enc.encode(text));
  var start = performance.now();
  for (var i = 0; i < chunks.length - 1; i++) term.write(chunks[i]);
  term.write(chunks[chunks.length - 1], function () {
    window.__benchDone = performance.now() - start;
    term.dispose();
    host.remove();
    document.getElementById('terminal').style.visibility = '';
  });
})();
)JS";

// The session page's terminal is private to its script: the first of its writes after this
// names it window.__benchTerm, and puts the original write back.
const char *const CatchSessionTerminal = R"JS(
(function () {
  var write = Terminal.prototype.write;
  Terminal.prototype.write = function () {
    if (this.element && this.element.closest('#terminal')) {
      window.__benchTerm = this;
      Terminal.prototype.write = write;
    }
    return write.apply(this, arguments);
  };
})();
)JS";

// Once xterm.js has parsed a write that put the awaited character just before the cursor, the
// page's title names the key ("echo N"), and once its renderer has drawn the rows after that,
// the title says so ("drawn N"); the title reaches the program without polling.
const char *const WatchEcho = R"JS(
window.__benchWatch = function (term) {
  window.__benchActive = term;
  window.__benchExpect = null;
  window.__benchParsed = null;
  if (window.__benchWatching) window.__benchWatching.forEach(function (d) { d.dispose(); });
  window.__benchWatching = [term.onWriteParsed(function () {
    var e = window.__benchExpect;
    if (!e) return;
    var b = term.buffer.active, line = b.getLine(b.baseY + b.cursorY);
    var cell = line && b.cursorX > 0 ? line.getCell(b.cursorX - 1) : null;
    if (cell && cell.getChars() === e.ch) {
      window.__benchExpect = null;
      window.__benchParsed = e.n;
      document.title = 'echo ' + e.n;
    }
  }), term.onRender(function () {
    if (window.__benchParsed === null) return;
    var n = window.__benchParsed;
    window.__benchParsed = null;
    document.title = 'drawn ' + n;
  })];
};
)JS";

// The baseline: an xterm.js of the same size over the session's, writing what is typed into it.
const char *const LocalEchoScript = R"JS(
(function () {
  var shown = document.getElementById('terminal');
  var host = document.createElement('div');
  host.id = 'benchEchoHost';
  host.style.cssText = 'position:absolute;left:0;top:0;width:' + shown.clientWidth +
                       'px;height:' + shown.clientHeight + 'px';
  document.body.appendChild(host);
  shown.style.visibility = 'hidden';
  var term = new Terminal({ fontSize: 13, scrollback: 5000, allowProposedApi: true,
    fontFamily: 'Menlo, Monaco, "DejaVu Sans Mono", monospace' });
  var fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(host);
  fit.fit();
  term.onData(function (data) { term.write(data); });
  window.__benchWatch(term);
  term.focus();
  window.__benchEndLocal = function () {
    term.dispose();
    host.remove();
    shown.style.visibility = '';
  };
})();
)JS";

struct KeyTimes
{
    std::vector<double> parsed; // the echo in xterm.js's buffer
    std::vector<double> drawn;  // and drawn by its renderer
    bool empty() const { return parsed.empty() || drawn.empty(); }
};

// Types Keys letters into the view's focused terminal; each is timed from its key event to the
// titles naming it. `clearLine` puts the cursor back at the line start. Empty when an echo failed.
KeyTimes timeKeys(BrowserWidget *view, const std::function<void()> &clearLine)
{
    QWebEnginePage *page = view->page();
    QWidget *target =
        view->webView()->focusProxy() ? view->webView()->focusProxy() : view->webView();
    KeyTimes times;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    QString awaited;
    QString awaitedDrawn;
    double elapsed = -1;
    double drawn = -1;
    const QMetaObject::Connection watch =
        QObject::connect(page, &QWebEnginePage::titleChanged, [&](const QString &title) {
            const double now = double(timer.nsecsElapsed()) / 1e6;
            if (title == awaited && elapsed < 0)
                elapsed = now;
            if (title != awaitedDrawn || drawn >= 0)
                return;
            // Two titles in quick turn may reach the program as the last one only.
            if (elapsed < 0)
                elapsed = now;
            drawn = now;
            loop.quit();
        });
    for (int n = 0; n < Keys; ++n) {
        if (n % KeysPerLine == 0) {
            clearLine();
            if (!spinUntil(
                    [&] {
                        return evaluate(page, "window.__benchActive.buffer.active.cursorX")
                                   .toInt() == 0;
                    },
                    10000))
                break;
        }
        const int letter = n % 26;
        const QString text(QChar('a' + letter));
        awaited = QStringLiteral("echo %1").arg(n);
        awaitedDrawn = QStringLiteral("drawn %1").arg(n);
        evaluate(
            page,
            QStringLiteral("window.__benchExpect = { ch: '%1', n: %2 }; true").arg(text).arg(n));
        elapsed = -1;
        drawn = -1;
        limit.start(5000);
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + letter, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + letter, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        if (drawn < 0)
            loop.exec();
        limit.stop();
        if (drawn < 0)
            break;
        times.parsed.push_back(elapsed);
        times.drawn.push_back(drawn);
    }
    QObject::disconnect(watch);
    if (int(times.drawn.size()) != Keys)
        return {};
    std::sort(times.parsed.begin(), times.parsed.end());
    std::sort(times.drawn.begin(), times.drawn.end());
    return times;
}

double median(const std::vector<double> &sorted)
{
    return sorted[sorted.size() / 2];
}
double p95(const std::vector<double> &sorted)
{
    return sorted[(sorted.size() * 95 + 99) / 100 - 1];
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("TSV_CLAUDE_API_BASE_URL", "http://127.0.0.1:1");
    qunsetenv("TSV_API_BASE_URL");
    qunsetenv(TidewranglerManager::RelayUrlEnv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TessaravineBench"));
    int rc = 0;
    {
        WebEngineContext context;
        TestKit::ClaudeTerminal claude(home.path());
        if (!claude.isValid())
            return 1;
        const QString file = home.path() + "/stream.bin";
        {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) || out.write(streamContent()) <= 0)
                return 1;
        }
        TestKit::ClaudeTerminal::Behaviour behaviour;
        behaviour.streamFile = file;
        behaviour.echo = true;
        claude.setBehaviour(behaviour);

        // The relay runs on a thread of its own, as a remote relay would not share the window's.
        QThread relayThread;
        relayThread.start();
        auto *relayObject = new TestKit::FakeRelay;
        relayObject->moveToThread(&relayThread);
        bool listening = false;
        QMetaObject::invokeMethod(
            relayObject,
            [&] {
                relayObject->setRecording(false);
                listening = relayObject->listen();
            },
            Qt::BlockingQueuedConnection);
        if (!listening)
            return 1;
        TestKit::FakeRelay &relay = *relayObject;
        TidewranglerManager bridge(nullptr, [] { return QString(); }, QUrl());
        bridge.updateConfig(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"relayUrl", relay.url().toString()},
                                      {"relayAuthToken", "bench-token"}})
                .toJson(QJsonDocument::Compact)));
        QStackedWidget stack;
        stack.resize(1200, 800);
        stack.show();
        BrowserManager views(&stack);
        views.setTwHtmlDir(bridge.htmlDir());
        QDir().mkpath(home.path() + "/project");
        const QString id =
            bridge.startSession(home.path() + "/project", QString(), QString(), false, false);
        BrowserWidget *view = views.getOrCreateTwBrowser(id);
        stack.setCurrentWidget(view);
        bool loaded = false;
        QObject::connect(view, &BrowserWidget::loadFinished, [&](bool ok) { loaded = ok; });
        view->loadUrl(bridge.sessionPageUrl(id));
        if (!spinUntil([&] { return loaded; }, 30000))
            return 2;
        view->executeJavaScript(bridge.sessionInjectionScript(id));
        // The session's and the control connection, then the page's.
        if (!spinUntil([&] { return relay.acceptedConnections() >= 3; }, 20000))
            return 3;
        spinUntil([] { return false; }, 500);

        std::vector<double> relayed;
        std::vector<double> baseline;
        const QString markerSeen = QStringLiteral(
            "document.querySelector('.xterm-rows').textContent.indexOf('%1') >= 0")
                                       .arg(QLatin1String(EndMarker));
        for (int run = 0; run < Runs; ++run) {
            evaluate(view->page(), "document.querySelector('.xterm-helper-textarea') && 0");
            // Clear the screen so the last run's marker is gone.
            bridge.orchestrator(id)->sendTermData("\x1b[2J\x1b[3J\x1b[H");
            spinUntil([&] { return !evaluate(view->page(), markerSeen).toBool(); }, 10000);
            QElapsedTimer timer;
            timer.start();
            bridge.orchestrator(id)->writeToPty(QByteArray(1, '\x02'));
            const bool ok = spinUntil(
                [&] {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                    return evaluate(view->page(), markerSeen).toBool();
                },
                300000);
            relayed.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (!ok) {
                std::fprintf(stderr, "the relayed stream did not reach the page\n");
                rc = 4;
            }
            spinUntil([] { return false; }, 500);

            evaluate(view->page(),
                     QString::fromLatin1(BaselineScript).arg(QString::number(StreamBytes)));
            spinUntil(
                [&] {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                    return evaluate(view->page(), "window.__benchDone").toDouble() >= 0;
                },
                300000);
            baseline.push_back(evaluate(view->page(), "window.__benchDone").toDouble());
        }

        // Keys through the relay and the stand-in's terminal echo, then the local echo.
        KeyTimes keysRelayed;
        KeyTimes keysLocal;
        evaluate(view->page(), QString::fromLatin1(WatchEcho) + CatchSessionTerminal + "true");
        bridge.orchestrator(id)->sendTermData("\x1b[2J\x1b[3J\x1b[H");
        if (spinUntil([&] { return evaluate(view->page(), "!!window.__benchTerm").toBool(); },
                      10000)) {
            view->webView()->setFocus();
            evaluate(view->page(), "window.__benchWatch(window.__benchTerm); "
                                   "window.__benchTerm.focus(); true");
            keysRelayed =
                timeKeys(view, [&] { bridge.orchestrator(id)->sendTermData("\r\x1b[K"); });
            evaluate(view->page(), QString::fromLatin1(LocalEchoScript) + "true");
            keysLocal = timeKeys(view, [&] {
                evaluate(view->page(), "window.__benchActive.write('\\r\\x1b[K'); true");
            });
            evaluate(view->page(), "window.__benchEndLocal(); true");
        }
        if (keysRelayed.empty() || keysLocal.empty()) {
            std::fprintf(stderr, "a key's echo did not reach xterm's buffer\n");
            rc = 5;
        }

        bridge.stopAllSessions();
        views.removeAll();
        QMetaObject::invokeMethod(relayObject, [relayObject] { delete relayObject; },
                                  Qt::BlockingQueuedConnection);
        relayThread.quit();
        relayThread.wait();
        std::sort(relayed.begin(), relayed.end());
        std::sort(baseline.begin(), baseline.end());
        const double ours = relayed[Runs / 2];
        const double base = baseline[Runs / 2];
        std::printf("50 MB into the session page: relayed %.0f ms, page script %.0f ms\n", ours,
                    base);
        std::printf("ratio %-44s %.2f (limit 1.50; %.0f / %.0f ms)\n",
                    "relayed into xterm / written by script", ours / base, ours, base);
        if (!keysRelayed.empty() && !keysLocal.empty()) {
            const std::vector<double> &relayedKeys = keysRelayed.parsed;
            const std::vector<double> &localKeys = keysLocal.parsed;
            std::printf("%d keys to their echo in xterm's buffer: relayed median %.1f ms, "
                        "p95 %.1f ms; local echo median %.1f ms, p95 %.1f ms\n",
                        Keys, median(relayedKeys), p95(relayedKeys), median(localKeys),
                        p95(localKeys));
            std::printf("ratio %-44s %.2f (limit: median 16 ms; %.1f / %.1f ms)\n",
                        "key to echo relayed / local echo", median(relayedKeys) / median(localKeys),
                        median(relayedKeys), median(localKeys));
            const std::vector<double> &relayedDrawn = keysRelayed.drawn;
            const std::vector<double> &localDrawn = keysLocal.drawn;
            std::printf("%d keys to their echo drawn: relayed median %.1f ms, p95 %.1f ms; local "
                        "echo median %.1f ms, p95 %.1f ms\n",
                        Keys, median(relayedDrawn), p95(relayedDrawn), median(localDrawn),
                        p95(localDrawn));
            std::printf("ratio %-44s %.2f (limit 2.00; %.1f / %.1f ms)\n",
                        "drawn echo p95 relayed / local echo", p95(relayedDrawn) / p95(localDrawn),
                        p95(relayedDrawn), p95(localDrawn));
        }
    }
    return rc;
}
