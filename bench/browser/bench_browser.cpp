// Measures the cost of our web view against a bare QWebEngineView showing the same local page:
// time from creating a view to its first load end, the memory of the whole process tree
// (renderers included) with 1 and 10 views, the page-bridge round trip, and what suspending a
// view frees.
//
// Each side runs in a child process of its own (the program re-starts itself with "--side bare"
// or "--side ours"), so neither pays for the other's engine state; the parent prints one table.
//
//     bench_browser [--rounds N]      (default 3 rounds per side; medians are reported)

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "../support/ProcessTreeMemory.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"

namespace {

constexpr int ManyViews = 10;
constexpr int BridgeCalls = 1000;
constexpr int SettleMs = 1500;
constexpr int LoadLimitMs = 20000;

// The page both sides show: some text, a list and a style sheet, and the round-trip driver that
// only our side uses.
const QByteArray PageHtml = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Bench page</title>
<style>body{font:14px sans-serif;margin:2em} li:nth-child(odd){background:#eef}</style>
</head><body><h1>Bench page</h1><p>A local page of moderate size for the web-view benchmark.</p>
<ul>)" + [] {
    QByteArray items;
    for (int i = 0; i < 200; ++i)
        items += "<li>Item " + QByteArray::number(i) + " with a little text</li>";
    return items;
}() + R"(</ul>
<script>
window.__rt = { times: [], started: 0, n: 0, total: 0, done: false };
window.__rtStart = function (total) {
  const rt = window.__rt;
  rt.times = []; rt.n = 0; rt.total = total; rt.done = false;
  rt.send = function () {
    rt.started = performance.now();
    window.CefViewClient.invoke('ACTIVITY', JSON.stringify({ idleMs: rt.n, mediaPlaying: false }));
  };
  rt.send();
};
window.__rtPong = function (n) {
  const rt = window.__rt;
  if (n !== rt.n) return;
  rt.times.push(performance.now() - rt.started);
  rt.n++;
  if (rt.n < rt.total) rt.send(); else rt.done = true;
};
</script></body></html>)";

// A minimal HTTP server on 127.0.0.1 that answers every request with the page.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                        "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(PageHtml.size()) + "\r\n\r\n" + PageHtml);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

using BenchSupport::TreeMemory;
using BenchSupport::treeMemory;

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitForLoad(QObject *sender, const char *signal)
{
    QSignalSpy spy(sender, signal);
    return spy.wait(LoadLimitMs) && spy.last().value(0).toBool();
}

// ---- one side, in its own process -------------------------------------------------------------

QJsonObject runSide(const QString &side, const QUrl &pageUrl)
{
    const bool ours = side == QLatin1String("ours");
    QStackedWidget stack;
    stack.resize(1024, 768);
    stack.show();

    std::unique_ptr<BrowserManager> registry;
    std::unique_ptr<QWebEngineProfile> bareProfile;
    QTemporaryDir bareData;
    const QString profileId = QStringLiteral("0b1e2c3d4");
    if (ours) {
        registry = std::make_unique<BrowserManager>(&stack);
        // Both sides start with their engine profile made, so the figures compare the views.
        WebEngineContext::instance()->profileFor(profileId);
    } else {
        // A persistent profile as our views have, so the difference is our layer only.
        bareProfile = std::make_unique<QWebEngineProfile>(QStringLiteral("bare"));
        bareProfile->setPersistentStoragePath(bareData.filePath(QStringLiteral("storage")));
        bareProfile->setCachePath(bareData.filePath(QStringLiteral("cache")));
    }

    QList<double> loadMs;
    QList<QWidget *> views;
    // Pages must go before their profile: bare views are deleted here, ours by the registry.
    struct DeleteBareViews
    {
        QList<QWidget *> &views;
        bool bare;
        ~DeleteBareViews()
        {
            if (bare)
                qDeleteAll(views);
        }
    } deleteBareViews{views, !ours};
    QJsonObject out;
    const qint64 self = QCoreApplication::applicationPid();
    const TreeMemory before = treeMemory(self);

    for (int i = 0; i < ManyViews; ++i) {
        QElapsedTimer timer;
        timer.start();
        bool ok = false;
        if (ours) {
            BrowserWidget *view =
                registry->getOrCreateAppBrowser(profileId, QStringLiteral("app%1").arg(i));
            view->loadUrl(pageUrl.toString());
            ok = waitForLoad(view, SIGNAL(loadFinished(bool)));
            views << view;
        } else {
            auto *view = new QWebEngineView(&stack);
            view->setPage(new QWebEnginePage(bareProfile.get(), view));
            stack.addWidget(view);
            view->load(pageUrl);
            ok = waitForLoad(view, SIGNAL(loadFinished(bool)));
            views << view;
        }
        if (!ok) {
            out.insert(QStringLiteral("error"), QStringLiteral("view %1 did not load").arg(i));
            return out;
        }
        loadMs << timer.nsecsElapsed() / 1e6;
        if (i == 0) {
            settle(SettleMs);
            const TreeMemory one = treeMemory(self);
            out.insert(QStringLiteral("rss1"), double(one.rssKb - before.rssKb));
            out.insert(QStringLiteral("pss1"), double(one.pssKb - before.pssKb));
            out.insert(QStringLiteral("rssTotal1"), double(one.rssKb));
        }
    }
    settle(SettleMs);
    const TreeMemory ten = treeMemory(self);
    out.insert(QStringLiteral("rss10"), double(ten.rssKb - before.rssKb));
    out.insert(QStringLiteral("pss10"), double(ten.pssKb - before.pssKb));
    out.insert(QStringLiteral("rssTotal10"), double(ten.rssKb));
    out.insert(QStringLiteral("processes10"), ten.processes);
    out.insert(QStringLiteral("firstLoadMs"), loadMs.first());
    out.insert(QStringLiteral("loadMs"), median(loadMs.mid(1)));

    if (!ours)
        return out;

    // Bridge round trip: invoke("ACTIVITY") -> activityProbeResult -> executeJavaScript back.
    auto *view = static_cast<BrowserWidget *>(views.first());
    QObject::connect(view, &BrowserWidget::activityProbeResult, view, [view](qint64 n, bool) {
        view->executeJavaScript(QStringLiteral("window.__rtPong(%1)").arg(n));
    });
    view->executeJavaScript(QStringLiteral("window.__rtStart(%1)").arg(BridgeCalls));
    QJsonArray times;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        bool answered = false;
        bool done = false;
        view->page()->runJavaScript(QStringLiteral("window.__rt.done ? window.__rt.times : null"),
                                    [&](const QVariant &result) {
                                        answered = true;
                                        if (result.isValid() && !result.isNull()) {
                                            done = true;
                                            times = QJsonArray::fromVariantList(result.toList());
                                        }
                                    });
        while (!answered && !deadline.hasExpired())
            settle(20);
        if (done)
            break;
        settle(200);
    }
    QList<double> roundTrips;
    for (const QJsonValue &value : std::as_const(times))
        roundTrips << value.toDouble();
    out.insert(QStringLiteral("bridgeCalls"), int(roundTrips.size()));
    out.insert(QStringLiteral("bridgeMedianMs"), median(roundTrips));
    std::sort(roundTrips.begin(), roundTrips.end());
    out.insert(QStringLiteral("bridgeP95Ms"),
               roundTrips.isEmpty() ? 0.0 : roundTrips[qsizetype(roundTrips.size() * 0.95)]);

    // Suspend: the last view goes off screen and is discarded; its renderer should exit.
    auto *suspended = static_cast<BrowserWidget *>(views.last());
    stack.setCurrentWidget(views.first());
    const qint64 rendererPid = suspended->page()->renderProcessPid();
    const TreeMemory awake = treeMemory(self);
    QElapsedTimer timer;
    timer.start();
    registry->setSuspended(suspended->browserKey(), true);
    QDeadlineTimer gone(15000);
    while (!gone.hasExpired() && suspended->page()->renderProcessPid() != 0)
        settle(20);
    out.insert(QStringLiteral("suspendPidZeroMs"), timer.nsecsElapsed() / 1e6);
    out.insert(QStringLiteral("rendererShared"),
               rendererPid ==
                   static_cast<BrowserWidget *>(views.first())->page()->renderProcessPid());
    while (!gone.hasExpired() && QFile::exists(QStringLiteral("/proc/%1").arg(rendererPid)))
        settle(20);
    out.insert(QStringLiteral("rendererExited"),
               !QFile::exists(QStringLiteral("/proc/%1").arg(rendererPid)));
    settle(SettleMs);
    const TreeMemory asleep = treeMemory(self);
    out.insert(QStringLiteral("suspendFreedRssKb"), double(awake.rssKb - asleep.rssKb));
    out.insert(QStringLiteral("suspendFreedPssKb"), double(awake.pssKb - asleep.pssKb));
    QElapsedTimer reload;
    reload.start();
    QSignalSpy reloaded(suspended, &BrowserWidget::loadFinished);
    stack.setCurrentWidget(suspended);
    out.insert(QStringLiteral("resumeReloadMs"),
               reloaded.wait(LoadLimitMs) ? reload.nsecsElapsed() / 1e6 : -1.0);
    registry->removeAll();
    return out;
}

int childMain(int argc, char *argv[], const QString &side, quint16 port)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("TessaravineBench"));
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    QJsonObject result;
    {
        WebEngineContext context;
        result = runSide(side, QUrl(QStringLiteral("http://127.0.0.1:%1/page.html").arg(port)));
    }
    QTextStream(stdout) << "RESULT " << QJsonDocument(result).toJson(QJsonDocument::Compact)
                        << Qt::endl;
    return 0;
}

// ---- the parent: runs the sides and prints the table ------------------------------------------

QJsonObject runChild(const QString &side, quint16 port, QTextStream &log)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), side, QStringLiteral("--port"), QString::number(port)});
    // The page server lives in this process: keep its event loop turning while the child runs.
    QDeadlineTimer deadline(180000);
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QEventLoop loop;
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(5000);
        log << "[bench] " << side << " timed out\n";
        return {};
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith("RESULT "))
            return QJsonDocument::fromJson(line.mid(7)).object();
    log << "[bench] " << side << " gave no result:\n" << child.readAllStandardError().right(2000);
    return {};
}

double medianOf(const QList<QJsonObject> &runs, const QString &key)
{
    QList<double> values;
    for (const QJsonObject &run : runs)
        if (run.contains(key))
            values << run.value(key).toDouble();
    return median(values);
}

int parentMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 3;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
    if (at >= 0)
        rounds = std::max(1, args.value(at + 1).toInt());
    PageServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    QTextStream out(stdout);
    QList<QJsonObject> bare, ours;
    for (int round = 0; round < rounds; ++round) {
        // Alternate the order so that neither side always runs on a warmer machine.
        const bool bareFirst = round % 2 == 0;
        for (const QString &side :
             bareFirst ? QStringList{"bare", "ours"} : QStringList{"ours", "bare"}) {
            const QJsonObject result = runChild(side, server.serverPort(), out);
            if (result.isEmpty() || result.contains(QStringLiteral("error"))) {
                out << "[bench] " << side
                    << " failed: " << result.value(QStringLiteral("error")).toString() << Qt::endl;
                return 1;
            }
            (side == QLatin1String("bare") ? bare : ours) << result;
            out << "[bench] round " << round + 1 << " " << side << " "
                << QJsonDocument(result).toJson(QJsonDocument::Compact) << Qt::endl;
        }
    }

    auto row = [&](const char *name, const QString &key, double scale, const char *unit) {
        const double b = medianOf(bare, key) * scale;
        const double o = medianOf(ours, key) * scale;
        out << QString::asprintf("%-40s %10.1f %10.1f %8.2fx  %s\n", name, b, o,
                                 b != 0 ? o / b : 0.0, unit);
    };
    out << "\n"
        << QString::asprintf("%-40s %10s %10s %9s\n", "measure (median of rounds)", "bare", "ours",
                             "ours/bare");
    row("first view: create -> load end", QStringLiteral("firstLoadMs"), 1, "ms");
    row("later views: create -> load end", QStringLiteral("loadMs"), 1, "ms");
    row("process tree RSS added, 1 view", QStringLiteral("rss1"), 1 / 1024.0, "MiB");
    row("process tree RSS added, 10 views", QStringLiteral("rss10"), 1 / 1024.0, "MiB");
    row("process tree PSS added, 1 view", QStringLiteral("pss1"), 1 / 1024.0, "MiB");
    row("process tree PSS added, 10 views", QStringLiteral("pss10"), 1 / 1024.0, "MiB");
    row("process tree RSS total, 1 view", QStringLiteral("rssTotal1"), 1 / 1024.0, "MiB");
    row("process tree RSS total, 10 views", QStringLiteral("rssTotal10"), 1 / 1024.0, "MiB");
    out << QString::asprintf("%-40s %10.0f %10.0f\n", "processes in the tree, 10 views",
                             medianOf(bare, QStringLiteral("processes10")),
                             medianOf(ours, QStringLiteral("processes10")));
    out << "\nours only\n";
    out << QString::asprintf("%-40s %10.3f ms (p95 %.3f ms, %d calls)\n",
                             "bridge round trip, median",
                             medianOf(ours, QStringLiteral("bridgeMedianMs")),
                             medianOf(ours, QStringLiteral("bridgeP95Ms")),
                             int(medianOf(ours, QStringLiteral("bridgeCalls"))));
    out << QString::asprintf("%-40s %10.1f ms\n", "suspend: renderer gone from the page",
                             medianOf(ours, QStringLiteral("suspendPidZeroMs")));
    int exited = 0, shared = 0;
    for (const QJsonObject &run : ours) {
        exited += run.value(QStringLiteral("rendererExited")).toBool();
        shared += run.value(QStringLiteral("rendererShared")).toBool();
    }
    out << QString::asprintf("%-40s %10d of %lld runs (renderer shared with another view in %d)\n",
                             "suspend: renderer process exited", exited, qlonglong(ours.size()),
                             shared);
    out << QString::asprintf("%-40s %10.1f MiB RSS, %.1f MiB PSS\n", "suspend: memory freed",
                             medianOf(ours, QStringLiteral("suspendFreedRssKb")) / 1024.0,
                             medianOf(ours, QStringLiteral("suspendFreedPssKb")) / 1024.0);
    out << QString::asprintf("%-40s %10.1f ms\n", "resume: shown again -> reloaded",
                             medianOf(ours, QStringLiteral("resumeReloadMs")));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QString side;
    quint16 port = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--side") == 0)
            side = QString::fromLocal8Bit(argv[i + 1]);
        else if (qstrcmp(argv[i], "--port") == 0)
            port = quint16(QByteArray(argv[i + 1]).toUInt());
    }
    if (!side.isEmpty())
        return childMain(argc, argv, side, port);
    return parentMain(argc, argv);
}
