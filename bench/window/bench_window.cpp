// Start-up, app switching and suspended memory of the main window, side by side with a bare
// program that opens one QWebEngineView on the same kind of local page.
//
//     bench_window [--rounds N]
//
// The parent serves the pages (one server per app on 127.0.0.2 .. 127.0.0.11, so every app is
// its own site with its own renderer, as real web apps are), writes 10 profiles of 10 apps into
// a temporary data folder and runs the children:
//   bare     a QWebEngineView loads one page; "loaded" when it has;
//   startup  the real window on the stored data; "loaded" when the first profile's app has;
//   switch   the window loads the first profile's 10 apps, switches between the existing views
//            many times, then leaves them all unused until the auto-suspend discards them.
// Start-up is measured by the parent, from starting the child to its "loaded" line.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "../support/ProcessTreeMemory.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "window/Tessaravine.h"

namespace {

constexpr int Profiles = 10;
constexpr int AppsPerProfile = 10;
constexpr int SwitchRounds = 30; // each round visits the 10 apps

// ---- measuring ------------------------------------------------------------------------------

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size()));
    return values.at(at);
}

using BenchSupport::TreeMemory;
using BenchSupport::treeMemory;

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template<typename Predicate> bool waitUntil(Predicate done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        settle(10);
    }
    return true;
}

QString pageUrl(int app, quint16 port)
{
    return QStringLiteral("http://127.0.0.%1:%2/app.html").arg(2 + app).arg(port);
}

// ---- children ---------------------------------------------------------------------------------

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int bareChild(quint16 port)
{
    QWebEngineView view;
    view.resize(1280, 820);
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool ok) {
        say(ok ? "loaded" : "failed");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    view.show();
    view.load(QUrl(pageUrl(0, port)));
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    const int result = QApplication::exec();
    const TreeMemory memory = treeMemory();
    say("RESULT " +
        QJsonDocument(QJsonObject{{"rss1", double(memory.rssKb)}, {"pss1", double(memory.pssKb)}})
            .toJson(QJsonDocument::Compact));
    return result;
}

int startupChild()
{
    Tessaravine window;
    BrowserWidget *view = window.currentBrowser();
    if (!view) {
        say("failed");
        return 1;
    }
    QObject::connect(view, &BrowserWidget::loadFinished, [](bool ok) {
        say(ok ? "loaded" : "failed");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    window.show();
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    const int result = QApplication::exec();
    window.shutDown();
    return result;
}

int switchChild()
{
    Tessaravine window;
    window.show();
    const QString profile = window.profileManager()->profileIds().value(0);
    const QList<AppInfo> apps = window.appManager()->getAppsForProfile(profile);
    QJsonObject result;
    // Every app of the first profile gets its view, loaded.
    for (const AppInfo &app : apps) {
        window.switchToApp(profile, app.id);
        BrowserWidget *view = window.currentBrowser();
        if (!view || !waitUntil([view] { return view->title() == QLatin1String("App"); }, 20000)) {
            say("RESULT {\"error\":\"an app did not load\"}");
            return 1;
        }
    }
    settle(1000);
    const TreeMemory open = treeMemory();
    result.insert("rss10", double(open.rssKb));
    result.insert("pss10", double(open.pssKb));
    result.insert("processes10", open.processes);

    int loadsDuringSwitches = 0;
    QList<QMetaObject::Connection> watches;
    for (const AppInfo &app : apps) {
        BrowserWidget *view =
            window.browserManager()->getBrowser(BrowserManager::appKey(profile, app.id));
        watches << QObject::connect(view->page(), &QWebEnginePage::loadStarted,
                                    [&loadsDuringSwitches] { ++loadsDuringSwitches; });
    }
    QList<double> callMs, settledMs;
    QElapsedTimer timer;
    for (int round = 0; round < SwitchRounds; ++round) {
        for (const AppInfo &app : apps) {
            timer.start();
            window.switchToApp(profile, app.id);
            callMs << timer.nsecsElapsed() / 1e6;
            // Until the event queue is empty: layout and the paint of the new view included.
            QCoreApplication::processEvents();
            settledMs << timer.nsecsElapsed() / 1e6;
        }
    }
    for (const auto &watch : watches)
        QObject::disconnect(watch);
    result.insert("switchMedianMs", percentile(callMs, 0.5));
    result.insert("switchP95Ms", percentile(callMs, 0.95));
    result.insert("switchMaxMs", percentile(callMs, 1.0));
    result.insert("switchSettledMedianMs", percentile(settledMs, 0.5));
    result.insert("switchSettledP95Ms", percentile(settledMs, 0.95));
    result.insert("switches", int(callMs.size()));
    result.insert("reloadsDuringSwitches", loadsDuringSwitches);

    // Nothing on screen any more: the auto-suspend check discards every app view.
    window.showProfileHomePage(profile);
    QElapsedTimer suspend;
    suspend.start();
    const bool allSuspended = waitUntil(
        [&] {
            for (const AppInfo &app : apps) {
                BrowserWidget *view =
                    window.browserManager()->getBrowser(BrowserManager::appKey(profile, app.id));
                if (view && !view->isSuspended())
                    return false;
            }
            return true;
        },
        30000);
    result.insert("allSuspended", allSuspended);
    result.insert("suspendWaitMs", double(suspend.elapsed()));
    // The renderers go a moment after their pages.
    waitUntil([&] { return treeMemory().processes <= open.processes - AppsPerProfile; }, 10000);
    settle(1000);
    const TreeMemory suspended = treeMemory();
    result.insert("rssSuspended", double(suspended.rssKb));
    result.insert("pssSuspended", double(suspended.pssKb));
    result.insert("processesSuspended", suspended.processes);
    window.shutDown();
    say("RESULT " + QJsonDocument(result).toJson(QJsonDocument::Compact));
    return 0;
}

int childMain(int argc, char *argv[], const QString &side, quint16 port)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    if (side == QLatin1String("bare"))
        return bareChild(port);
    WebEngineContext context;
    return side == QLatin1String("startup") ? startupChild() : switchChild();
}

// ---- the parent -------------------------------------------------------------------------------

// Answers every request with the same small page.
class PageServer : public QTcpServer
{
public:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            const QByteArray body =
                "<!DOCTYPE html><html><head><title>App</title></head><body>"
                "<h1>App</h1><p>A local page standing in for a web app.</p></body></html>";
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
                "Connection: close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

void seed(quint16 port)
{
    ProfileManager profiles;
    AppManager apps;
    for (int p = 0; p < Profiles; ++p) {
        const QString id = profiles.createProfile(QStringLiteral("Profile %1").arg(p + 1),
                                                  QColor::fromHsv(p * 36, 160, 200));
        QString first;
        for (int a = 0; a < AppsPerProfile; ++a) {
            const QString appId = apps.addApp(id, QStringLiteral("App %1").arg(a + 1),
                                              pageUrl(a, port), QString(), true);
            if (a == 0)
                first = appId;
        }
        apps.setActiveApp(id, first);
    }
}

struct ChildRun
{
    double loadedMs = -1;
    QJsonObject result;
};

ChildRun runChild(const QString &side, quint16 port, const QString &dataHome)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dataHome + QStringLiteral("/cache"));
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (side == QLatin1String("switch")) {
        env.insert(QStringLiteral("TSV_APP_SUSPEND_AFTER_MS"), QStringLiteral("5000"));
        env.insert(QStringLiteral("TSV_APP_SUSPEND_CHECK_MS"), QStringLiteral("250"));
    }
    child.setProcessEnvironment(env);
    ChildRun run;
    QByteArray out;
    QElapsedTimer clock;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        out += child.readAllStandardOutput();
        if (run.loadedMs < 0 && out.contains("loaded\n"))
            run.loadedMs = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), side, QStringLiteral("--port"), QString::number(port)});
    QElapsedTimer deadline;
    deadline.start();
    while (child.state() != QProcess::NotRunning && deadline.elapsed() < 180000) {
        QEventLoop loop;
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(5000);
    }
    out += child.readAllStandardOutput();
    for (const QByteArray &line : out.split('\n'))
        if (line.startsWith("RESULT "))
            run.result = QJsonDocument::fromJson(line.mid(7)).object();
    if (run.loadedMs < 0 && run.result.isEmpty())
        std::fprintf(stderr, "[bench] %s gave nothing:\n%s\n", qPrintable(side),
                     child.readAllStandardError().right(3000).constData());
    return run;
}

int parentMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 3;
    const qsizetype at = app.arguments().indexOf(QStringLiteral("--rounds"));
    if (at >= 0)
        rounds = std::max(1, app.arguments().value(at + 1).toInt());

    // One server per app address, all on the same port number where the system allows it.
    QList<PageServer *> servers;
    quint16 port = 0;
    for (int a = 0; a < AppsPerProfile; ++a) {
        auto *server = new PageServer;
        const QHostAddress address(QStringLiteral("127.0.0.%1").arg(2 + a));
        if (!server->listen(address, port)) {
            std::fprintf(stderr, "cannot listen on %s:%u\n", qPrintable(address.toString()), port);
            return 1;
        }
        port = server->serverPort();
        servers << server;
    }

    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    seed(port);

    QTextStream out(stdout);
    QList<double> bareStart, ourStart;
    QList<QJsonObject> bareResults, switchResults;
    for (int round = 0; round < rounds; ++round) {
        const QStringList order =
            round % 2 == 0 ? QStringList{"bare", "startup"} : QStringList{"startup", "bare"};
        for (const QString &side : order) {
            const ChildRun run = runChild(side, port, data.path());
            (side == QLatin1String("bare") ? bareStart : ourStart) << run.loadedMs;
            if (side == QLatin1String("bare"))
                bareResults << run.result;
            out << "[bench] round " << round + 1 << " " << side << " start -> loaded "
                << run.loadedMs << " ms" << Qt::endl;
        }
        const ChildRun run = runChild(QStringLiteral("switch"), port, data.path());
        switchResults << run.result;
        out << "[bench] round " << round + 1 << " switch "
            << QJsonDocument(run.result).toJson(QJsonDocument::Compact) << Qt::endl;
    }

    auto median = [](const QList<double> &values) {
        return percentile(values, 0.5);
    };
    auto medianOf = [&](const QList<QJsonObject> &runs, const char *key) {
        QList<double> values;
        for (const QJsonObject &run : runs)
            if (run.contains(QLatin1String(key)))
                values << run.value(QLatin1String(key)).toDouble();
        return median(values);
    };
    const double bare = median(bareStart);
    const double ours = median(ourStart);
    out << "\nmeasure (median of " << rounds << " rounds)\n";
    out << QString::asprintf("%-52s %9.1f ms\n", "bare view: process start -> page loaded", bare);
    out << QString::asprintf("%-52s %9.1f ms  (%.2fx the bare program; target <= 1.5x)\n",
                             "window, 10x10 stored: start -> first app loaded", ours,
                             bare > 0 ? ours / bare : 0.0);
    out << QString::asprintf(
        "%-52s %9.3f ms  (p95 %.3f, max %.3f; target < 16 ms)\n",
        "switch to an app with a view: the call", medianOf(switchResults, "switchMedianMs"),
        medianOf(switchResults, "switchP95Ms"), medianOf(switchResults, "switchMaxMs"));
    out << QString::asprintf("%-52s %9.3f ms  (p95 %.3f)\n",
                             "switch, until the event queue is empty",
                             medianOf(switchResults, "switchSettledMedianMs"),
                             medianOf(switchResults, "switchSettledP95Ms"));
    out << QString::asprintf("%-52s %9.0f of %.0f switches\n", "page loads started by switches",
                             medianOf(switchResults, "reloadsDuringSwitches"),
                             medianOf(switchResults, "switches"));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS\n", "bare program, 1 view",
                             medianOf(bareResults, "rss1") / 1024.0,
                             medianOf(bareResults, "pss1") / 1024.0);
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS, %.0f processes\n",
                             "window, 10 app views open", medianOf(switchResults, "rss10") / 1024.0,
                             medianOf(switchResults, "pss10") / 1024.0,
                             medianOf(switchResults, "processes10"));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS, %.0f processes\n",
                             "window, the 10 views suspended",
                             medianOf(switchResults, "rssSuspended") / 1024.0,
                             medianOf(switchResults, "pssSuspended") / 1024.0,
                             medianOf(switchResults, "processesSuspended"));
    out << QString::asprintf("%-52s %9.1f ms after the last use (suspend after 5000 ms)\n",
                             "auto-suspend: all 10 discarded",
                             medianOf(switchResults, "suspendWaitMs"));
    qDeleteAll(servers);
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
