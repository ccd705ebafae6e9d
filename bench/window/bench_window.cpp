// Start-up, app switching and suspended memory of the main window, side by side with a bare
// program that opens one QWebEngineView on the same kind of local page.
//
//     bench_window [--rounds N] [--only bare,grid,one,heavy,switch,groups]
//
// The parent serves the pages (one server per app on 127.0.0.2 .. 127.0.0.11, so every app is
// its own site with its own renderer, as real web apps are), writes three data folders (10
// profiles of 10 apps; one profile with one app; the same with 5,000 tabs) and runs the children:
//   bare     a QWebEngineView loads one page; "loaded" when it has; its memory is taken a moment
//            later with the page live, and once more after its event loop ended;
//   startup  the real window on one of the data folders; "loaded" when the shown profile's app
//            has; then the CPU time it spends idle for a few seconds, and its memory after;
//            every child runs under LANG=C.UTF-8, and the one-app start again under
//            LANG=de_DE.UTF-8, with the program's start-up translation step (the German
//            catalogue and Qt's);
//   switch   the window loads the first profile's 10 apps, switches between the existing views
//            many times, then leaves them all unused until the auto-suspend discards them;
//   groups   in a profile of 200 tabs in 20 groups: opening a saved group of 30 addresses and an
//            editor Save over 30 rows (10 removed, 10 added), each against the bare window and
//            store calls it makes, timed in the same iterations; and one tab's pop-out and return.
// Start-up is measured by the parent, from starting the child to its "loaded" line.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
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
#include <functional>
#include <cstdio>
#include <unistd.h>

#include "../support/ProcessTreeMemory.h"
#include "app/Startup.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/AppPaths.h"
#include "core/ProfileManager.h"
#include "core/Tab.h"
#include "core/TabManager.h"
#include "bookmarks/EditTabGroupDialog.h"
#include "bookmarks/FloatingTabWindow.h"
#include "widgets/MainTabBar.h"
#include "window/FaviconCache.h"
#include "window/Tessaravine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int Profiles = 10;
constexpr int AppsPerProfile = 10;
constexpr int SwitchRounds = 30; // each round visits the 10 apps
constexpr int HeavyTabs = 5000;
constexpr int SettleMs = 1000;
constexpr int IdleMs = 5000;
constexpr int GroupedTabs = 200; // in groups of 10
constexpr int GroupUrls = 30;
constexpr int GroupIterations = 5;

// ---- measuring ------------------------------------------------------------------------------

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size()));
    return values.at(at);
}

using BenchSupport::treeCpuMs;
using BenchSupport::TreeMemory;
using BenchSupport::treeMemory;
using BenchSupport::treePids;

// This process's PSS split into anonymous memory (heap and the like) and file-backed pages
// (libraries, whose PSS also depends on how many other processes on the machine map them), the
// C heap's bytes in use and the freed bytes it still holds, and the PSS of the helper processes.
QJsonObject breakdown(const QString &prefix)
{
    const QByteArray own = BenchSupport::readProc(QStringLiteral("/proc/self/smaps_rollup"));
    QJsonObject result;
    result.insert(prefix + "MainAnon", double(BenchSupport::statusKb(own, "Pss_Anon:")));
    result.insert(prefix + "MainFile", double(BenchSupport::statusKb(own, "Pss_File:")));
#if defined(__GLIBC__)
    const struct mallinfo2 heap = ::mallinfo2();
    result.insert(prefix + "HeapUsed", double(heap.uordblks / 1024));
    result.insert(prefix + "HeapFree", double(heap.fordblks / 1024));
#endif
    qint64 helpers = 0;
    for (const qint64 pid : treePids().mid(1))
        helpers += BenchSupport::statusKb(
            BenchSupport::readProc(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)), "Pss:");
    result.insert(prefix + "Helpers", double(helpers));
    return result;
}

void insertAll(QJsonObject &into, const QJsonObject &from)
{
    for (auto it = from.begin(); it != from.end(); ++it)
        into.insert(it.key(), it.value());
}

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
    QElapsedTimer made;
    made.start();
    QWebEngineView view;
    QJsonObject result;
    // The engine starts with its first view and page load: the window pays the same in its first
    // app's view.
    result.insert("viewMs", made.nsecsElapsed() / 1e6);
    view.resize(1280, 820);
    QObject::connect(&view, &QWebEngineView::loadFinished, [&result](bool ok) {
        say(ok ? "loaded" : "failed");
        // Measured while the page is live: once the event loop ends the engine shuts down and
        // its renderer is gone.
        QTimer::singleShot(SettleMs, qApp, [&result] {
            const TreeMemory live = treeMemory();
            result.insert("rss1", double(live.rssKb));
            result.insert("pss1", double(live.pssKb));
            result.insert("processes1", live.processes);
            insertAll(result, breakdown("bare"));
            QCoreApplication::quit();
        });
    });
    made.start();
    view.show();
    view.load(QUrl(pageUrl(0, port)));
    result.insert("viewMs", result.value(QLatin1String("viewMs")).toDouble() +
                                made.nsecsElapsed() / 1e6);
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    const int code = QApplication::exec();
    const TreeMemory ended = treeMemory();
    result.insert("rssEnded", double(ended.rssKb));
    result.insert("pssEnded", double(ended.pssKb));
    say("RESULT " + QJsonDocument(result).toJson(QJsonDocument::Compact));
    return code;
}

int startupChild()
{
    QElapsedTimer phase;
    phase.start();
    Tessaravine window;
    QJsonObject result;
    result.insert("constructMs", phase.nsecsElapsed() / 1e6);
    // The constructor's time by part and step, so that a slower start names its cause.
    QJsonObject parts;
    for (const Tessaravine::PartTime &part : window.partBuildTimes())
        parts.insert(part.name, parts.value(part.name).toDouble() + part.ms);
    result.insert("parts", parts);
    BrowserWidget *view = window.currentBrowser();
    if (!view) {
        say("failed");
        return 1;
    }
    QObject::connect(view, &BrowserWidget::loadFinished, [&result](bool ok) {
        say(ok ? "loaded" : "failed");
        // Then what the window spends doing nothing, and its memory once settled.
        QTimer::singleShot(SettleMs, qApp, [&result] {
            const double before = treeCpuMs();
            QTimer::singleShot(IdleMs, qApp, [&result, before] {
                result.insert("idleCpuMs", treeCpuMs() - before);
                const TreeMemory memory = treeMemory();
                result.insert("rss", double(memory.rssKb));
                result.insert("pss", double(memory.pssKb));
                QCoreApplication::quit();
            });
        });
    });
    phase.start();
    window.show();
    result.insert("showMs", phase.nsecsElapsed() / 1e6);
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    const int code = QApplication::exec();
    window.shutDown();
    say("RESULT " + QJsonDocument(result).toJson(QJsonDocument::Compact));
    return code;
}

// Where a start's time goes, step by step on the same data: the tab store and the favicon cache
// loaded on their own, the whole window built, and the tab bar's render of the profile's tabs
// before the window is shown and with it on screen (the window's refreshTabBar(), and the bar's
// updateTabs() alone).
int phasesChild()
{
    QJsonObject result;
    QElapsedTimer timer;
    timer.start();
    {
        TabManager tabs;
    }
    result.insert("tabStoreMs", timer.nsecsElapsed() / 1e6);
    timer.start();
    {
        FaviconCache icons;
    }
    result.insert("faviconCacheMs", timer.nsecsElapsed() / 1e6);
    timer.start();
    Tessaravine window;
    result.insert("constructMs", timer.nsecsElapsed() / 1e6);
    // What each of the start's tab-bar refreshes costs before the window is on screen.
    timer.start();
    window.refreshTabBar();
    result.insert("hiddenRefreshTabBarMs", timer.nsecsElapsed() / 1e6);
    window.show();
    settle(SettleMs);
    const QString profile = window.currentProfileId();
    const QList<Tab> tabs = window.tabManager()->getTabsForProfile(profile);
    const QList<TabGroup> groups = window.tabManager()->getGroupsForProfile(profile);
    QList<double> refreshMs, renderMs;
    for (int i = 0; i < 5; ++i) {
        timer.start();
        window.refreshTabBar();
        refreshMs << timer.nsecsElapsed() / 1e6;
        timer.start();
        window.tabBar()->updateTabs(tabs, QString(), profile, groups);
        renderMs << timer.nsecsElapsed() / 1e6;
        // The replaced tab widgets go with the deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    result.insert("refreshTabBarMs", percentile(refreshMs, 0.5));
    result.insert("tabBarRenderMs", percentile(renderMs, 0.5));
    window.shutDown();
    say("RESULT " + QJsonDocument(result).toJson(QJsonDocument::Compact));
    return 0;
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
    // The renderers go a moment after their pages, and the window gives the freed memory back
    // once they have.
    waitUntil([&] { return treeMemory().processes <= open.processes - AppsPerProfile; }, 10000);
    settle(500);
    const TreeMemory discarded = treeMemory();
    result.insert("pssDiscarded", double(discarded.pssKb));
    insertAll(result, breakdown("discarded"));
    settle(Tessaravine::MemoryReleaseDelayMs + SettleMs);
    const TreeMemory suspended = treeMemory();
    result.insert("rssSuspended", double(suspended.rssKb));
    result.insert("pssSuspended", double(suspended.pssKb));
    result.insert("processesSuspended", suspended.processes);
    insertAll(result, breakdown("suspended"));

    // What the suspended views themselves hold: close them and let the memory go back.
    for (const AppInfo &app : apps)
        window.closeApp(profile, app.id);
    settle(Tessaravine::MemoryReleaseDelayMs + SettleMs);
    result.insert("pssNoViews", double(treeMemory().pssKb));
    insertAll(result, breakdown("noViews"));
    window.shutDown();
    say("RESULT " + QJsonDocument(result).toJson(QJsonDocument::Compact));
    return 0;
}

// ---- tab groups ---------------------------------------------------------------------------------

QString groupPage(int n, quint16 port)
{
    return pageUrl(n % AppsPerProfile, port) + QStringLiteral("?tab=%1").arg(n);
}

// Closes the group's members with their views, untimed, and lets the views go.
void dropMembers(Tessaravine &window, const QString &profile, const QString &groupId)
{
    for (const Tab &tab : window.tabManager()->getTabsInGroup(profile, groupId)) {
        window.browserManager()->removeBrowser(BrowserManager::tabKey(profile, tab.id));
        window.tabManager()->closeTab(profile, tab.id);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(50);
}

// The group's members as open tabs with views, made the way the window makes them.
void fillGroup(Tessaravine &window, const QString &profile, const QString &groupId, int first,
               int count, quint16 port)
{
    for (int i = 0; i < count; ++i) {
        const QString id = window.createTab(profile, groupPage(first + i, port));
        window.tabManager()->addTabToGroup(profile, id, groupId);
    }
}

int groupsChild(quint16 port)
{
    Tessaravine window;
    window.show();
    settle(SettleMs);
    const QString profile = window.currentProfileId();
    TabManager *store = window.tabManager();
    QJsonObject result;
    result.insert("tabs", double(store->getTabsForProfile(profile).size()));
    result.insert("groups", double(store->getGroupsForProfile(profile).size()));

    // Opening a saved group of 30 addresses without members, against the 30 createTab and
    // addTabToGroup calls it makes.
    const QString saved = store->createGroup(profile, QStringLiteral("Saved"), 3, true);
    const QString bare = store->createGroup(profile, QStringLiteral("Bare"), 4, true);
    TabGroup record = store->getGroup(profile, saved);
    for (int i = 0; i < GroupUrls; ++i)
        record.savedUrls << groupPage(1000 + i, port);
    store->updateGroup(profile, saved, record);
    QList<double> openMs, openBareMs, openRatios;
    QElapsedTimer timer;
    for (int it = 0; it < GroupIterations; ++it) {
        for (int side = 0; side < 2; ++side) {
            // Alternate which goes first, so a warming cache favours neither.
            const bool measured = (side == 0) == (it % 2 == 0);
            timer.start();
            if (measured) {
                window.onOpenTabGroup(profile, saved);
            } else {
                for (const QString &url : std::as_const(record.savedUrls)) {
                    const QString id = window.createTab(profile, url);
                    store->addTabToGroup(profile, id, bare);
                }
            }
            (measured ? openMs : openBareMs) << timer.nsecsElapsed() / 1e6;
            if (store->getTabsInGroup(profile, measured ? saved : bare).size() != GroupUrls) {
                say("failed: opening the saved group left the wrong number of members");
                return 1;
            }
            dropMembers(window, profile, measured ? saved : bare);
        }
        openRatios << openMs.last() / openBareMs.last();
    }
    result.insert("openMs", percentile(openMs, 0.5));
    result.insert("openBareMs", percentile(openBareMs, 0.5));
    result.insert("openRatio", percentile(openRatios, 0.5));

    // The editor's Save over 30 member rows with the first 10 removed and 10 added, against
    // 10 removeBrowser and closeTab calls and 10 createTab and addTabToGroup calls.
    QList<double> saveMs, saveBareMs, saveRatios;
    for (int it = 0; it < GroupIterations; ++it) {
        for (int side = 0; side < 2; ++side) {
            const bool measured = (side == 0) == (it % 2 == 0);
            const QString groupId = measured ? saved : bare;
            fillGroup(window, profile, groupId, 2000, GroupUrls, port);
            const QList<Tab> members = store->getTabsInGroup(profile, groupId);
            if (measured) {
                QElapsedTimer saveTimer;
                QTimer::singleShot(0, &window, [&] {
                    auto *dialog =
                        qobject_cast<EditTabGroupDialog *>(QApplication::activeModalWidget());
                    if (!dialog)
                        return;
                    for (int i = 0; i < 10; ++i)
                        dialog->removeEntry(0);
                    for (int i = 0; i < 10; ++i) {
                        const QString url = groupPage(3000 + i, port);
                        QTimer::singleShot(0, dialog, [url] {
                            auto *add = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                            if (!add || add->objectName() != QLatin1String("addTabDialog"))
                                return;
                            add->findChild<QLineEdit *>(QStringLiteral("tabUrlEdit"))->setText(url);
                            // "Add" checks the address; the dialog's own accept takes none.
                            add->findChild<QPushButton *>(QStringLiteral("addButton"))->click();
                        });
                        dialog->showAddTabDialog();
                    }
                    // A person's edits come one at a time, each row list replaced before the
                    // next: the rows the scripted burst replaced go now, not with the dialog.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    saveTimer.start();
                    dialog->accept();
                });
                window.onEditTabGroup(profile, groupId);
                saveMs << saveTimer.nsecsElapsed() / 1e6;
            } else {
                timer.start();
                for (int i = 0; i < 10; ++i) {
                    window.browserManager()->removeBrowser(
                        BrowserManager::tabKey(profile, members.at(i).id));
                    store->closeTab(profile, members.at(i).id);
                }
                for (int i = 0; i < 10; ++i) {
                    const QString id = window.createTab(profile, groupPage(3000 + i, port));
                    store->addTabToGroup(profile, id, groupId);
                }
                saveBareMs << timer.nsecsElapsed() / 1e6;
            }
            if (store->getTabsInGroup(profile, groupId).size() != GroupUrls) {
                say("failed: the editor's Save left the wrong number of members");
                return 1;
            }
            dropMembers(window, profile, groupId);
        }
        saveRatios << saveMs.last() / saveBareMs.last();
    }
    result.insert("saveMs", percentile(saveMs, 0.5));
    result.insert("saveBareMs", percentile(saveBareMs, 0.5));
    result.insert("saveRatio", percentile(saveRatios, 0.5));

    // One tab out into its own window and back: the page must neither load again nor reset.
    const QString tabId = window.createTab(profile, groupPage(4000, port));
    BrowserWidget *view =
        window.browserManager()->getBrowser(BrowserManager::tabKey(profile, tabId));
    if (!view || !waitUntil([view] { return view->title() == QLatin1String("App"); }, 20000)) {
        say("failed: the tab to pop out never loaded its page");
        return 1;
    }
    view->page()->runJavaScript(QStringLiteral("window.kept = 42"));
    settle(200);
    int loads = 0;
    QObject::connect(view->page(), &QWebEnginePage::loadStarted, [&loads] { ++loads; });
    timer.start();
    window.onTabPopoutRequested(profile, tabId);
    result.insert("popoutMs", timer.nsecsElapsed() / 1e6);
    settle(SettleMs);
    FloatingTabWindow *popout = window.floatingTabWindows().value(profile + ':' + tabId);
    if (!popout) {
        say("failed: no pop-out window for the tab");
        return 1;
    }
    timer.start();
    popout->close();
    window.switchToTab(profile, tabId);
    result.insert("returnMs", timer.nsecsElapsed() / 1e6);
    QVariant kept;
    bool answered = false;
    view->page()->runJavaScript(QStringLiteral("window.kept"), [&](const QVariant &value) {
        kept = value;
        answered = true;
    });
    waitUntil([&answered] { return answered; }, 5000);
    result.insert("popoutLoads", loads);
    result.insert("popoutKept", kept.toInt() == 42 ? 1.0 : 0.0);
    // The next round starts from the same data folder: what this one added goes again.
    window.closeTab(profile, tabId);
    for (const QString &groupId : {saved, bare}) {
        store->unsaveGroup(profile, groupId);
        store->removeGroup(profile, groupId);
    }
    say("loaded");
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
    // As the program starts: the translation of the language of LANG, if there is one.
    Startup::installTranslations(Startup::environmentLanguage());
    if (side == QLatin1String("bare"))
        return bareChild(port);
    WebEngineContext context;
    if (side == QLatin1String("phases"))
        return phasesChild();
    if (side == QLatin1String("groups"))
        return groupsChild(port);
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

// A 32x32 PNG favicon as a data URL, as the views report them, different for every `n`: a
// shaded badge with some grain, about 2 KiB of text like the icons of real sites.
QString faviconData(int n)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    quint32 grain = 2654435761u * quint32(n + 1);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int dx = x - 16, dy = y - 16;
            const bool inside = dx * dx + dy * dy < 15 * 15;
            const QColor base = QColor::fromHsv((n * 37) % 360, 160, 120 + (x + y) * 2);
            const int noise = int(grain >> 28);
            image.setPixel(x, y,
                           inside ? qRgba(qMin(255, base.red() + noise),
                                          qMin(255, base.green() + (noise >> 1)), base.blue(), 255)
                                  : qRgba(0, 0, 0, 0));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

void writeJson(const QString &name, const QJsonObject &root)
{
    QFile file(AppPaths::dataFile(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// The first profile's tabs as the tab store writes them, pages of 400 sites with their sites'
// favicons, ten groups of ten tabs at the front (two collapsed), and the favicon cache the
// views of those tabs filled.
void writeTabs(const QString &profileId, int count)
{
    constexpr int Groups = 10;
    constexpr int Sites = 400;
    QStringList favicons;
    for (int f = 0; f < Sites; ++f)
        favicons << faviconData(f);
    QJsonArray tabs;
    QJsonObject cache;
    for (int t = 0; t < count; ++t) {
        Tab tab;
        tab.id = QStringLiteral("tab_%1").arg(t, 8, 16, QLatin1Char('0'));
        tab.title = QStringLiteral("Article %1 about something worth reading later").arg(t);
        tab.url = QStringLiteral("https://site%1.example.org/articles/%2").arg(t % Sites).arg(t);
        tab.favicon = favicons.at(t % Sites);
        if (t < Groups * 10)
            tab.groupId = QStringLiteral("grp_%1").arg(t / 10, 8, 16, QLatin1Char('0'));
        tabs.append(tab.toJson());
        cache.insert(tab.url, tab.favicon);
    }
    QJsonArray groups;
    for (int g = 0; g < Groups && count > 0; ++g) {
        TabGroup group;
        group.id = QStringLiteral("grp_%1").arg(g, 8, 16, QLatin1Char('0'));
        group.name = QStringLiteral("Group %1").arg(g + 1);
        group.color = 1 + g % 8;
        group.isCollapsed = g < 2;
        groups.append(group.toJson());
    }
    writeJson(QStringLiteral("tabs.json"),
              QJsonObject{{"tabs", QJsonObject{{profileId, tabs}}},
                          {"activeTabs", QJsonObject()},
                          {"groups", QJsonObject{{profileId, groups}}}});
    writeJson(QStringLiteral("favicon_cache.json"), cache);
}

// `profileCount` profiles of `appCount` apps into the data folder under `dataHome`; the first
// profile also gets `tabCount` tabs.
void seed(const QString &dataHome, quint16 port, int profileCount, int appCount, int tabCount)
{
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    ProfileManager profiles;
    AppManager apps;
    for (int p = 0; p < profileCount; ++p) {
        const QString id = profiles.createProfile(QStringLiteral("Profile %1").arg(p + 1),
                                                  QColor::fromHsv(p * 36, 160, 200));
        QString first;
        for (int a = 0; a < appCount; ++a) {
            const QString appId = apps.addApp(id, QStringLiteral("App %1").arg(a + 1),
                                              pageUrl(a, port), QString(), true);
            if (a == 0)
                first = appId;
        }
        apps.setActiveApp(id, first);
        if (p == 0 && tabCount > 0)
            writeTabs(id, tabCount);
    }
}

// One profile of one app whose 200 tabs (loopback pages) sit in 20 groups of 10.
void seedGroups(const QString &dataHome, quint16 port)
{
    seed(dataHome, port, 1, 1, 0);
    const QString profileId = ProfileManager().profileIds().value(0);
    QJsonArray tabs;
    QJsonArray groups;
    for (int t = 0; t < GroupedTabs; ++t) {
        Tab tab;
        tab.id = QStringLiteral("tab_%1").arg(t, 8, 16, QLatin1Char('0'));
        tab.title = QStringLiteral("Grouped %1").arg(t);
        tab.url = groupPage(t, port);
        tab.groupId = QStringLiteral("grp_%1").arg(t / 10, 8, 16, QLatin1Char('0'));
        tabs.append(tab.toJson());
    }
    for (int g = 0; g < GroupedTabs / 10; ++g) {
        TabGroup group;
        group.id = QStringLiteral("grp_%1").arg(g, 8, 16, QLatin1Char('0'));
        group.name = QStringLiteral("Group %1").arg(g + 1);
        group.color = g % 9;
        groups.append(group.toJson());
    }
    writeJson(QStringLiteral("tabs.json"),
              QJsonObject{{"tabs", QJsonObject{{profileId, tabs}}},
                          {"activeTabs", QJsonObject()},
                          {"groups", QJsonObject{{profileId, groups}}}});
}

struct ChildRun
{
    double loadedMs = -1;
    QJsonObject result;
};

ChildRun runChild(const QString &side, quint16 port, const QString &dataHome,
                  const QString &lang)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dataHome + QStringLiteral("/cache"));
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (!lang.isEmpty()) {
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("LANG"), lang);
    }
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
        std::fprintf(stderr, "[bench] %s gave nothing:\n%s\n%s\n", qPrintable(side),
                     out.right(500).constData(),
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

    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QTemporaryDir grid, one, heavy, grouped;
    seed(grid.path(), port, Profiles, AppsPerProfile, 0);
    seed(one.path(), port, 1, 1, 0);
    seed(heavy.path(), port, 1, 1, HeavyTabs);
    seedGroups(grouped.path(), port);

    // Each round runs every child once, in the opposite order of the round before, so a
    // machine getting busier or quieter favours neither side. Ratios are taken within a round.
    struct Step
    {
        QString name;
        QString side;
        QString dataHome;
        // Every child speaks the same language, whatever the parent's, so that each ratio
        // compares like with like; only the German start differs.
        QString lang = QStringLiteral("C.UTF-8");
    };
    QList<Step> steps{{"bare", "bare", grid.path()},
                      {"grid", "startup", grid.path()},
                      {"one", "startup", one.path()},
                      {"oneGerman", "startup", one.path(), "de_DE.UTF-8"},
                      {"heavy", "startup", heavy.path()},
                      {"phasesOne", "phases", one.path()}, {"phasesHeavy", "phases", heavy.path()},
                      {"switch", "switch", grid.path()},   {"groups", "groups", grouped.path()}};
    // --only bare,switch runs only those children (the lines of the others stay empty).
    const qsizetype only = app.arguments().indexOf(QStringLiteral("--only"));
    if (only >= 0) {
        const QStringList wanted = app.arguments().value(only + 1).split(QLatin1Char(','));
        steps.erase(std::remove_if(steps.begin(), steps.end(),
                                   [&](const Step &step) { return !wanted.contains(step.name); }),
                    steps.end());
    }
    QTextStream out(stdout);
    QHash<QString, QList<double>> loaded;
    QHash<QString, QList<QJsonObject>> results;
    QHash<QString, QList<double>> ratios;
    for (int round = 0; round < rounds; ++round) {
        QHash<QString, ChildRun> runs;
        for (const Step &step : std::as_const(steps)) {
            const ChildRun run = runChild(step.side, port, step.dataHome, step.lang);
            runs.insert(step.name, run);
            loaded[step.name] << run.loadedMs;
            results[step.name] << run.result;
            out << "[bench] round " << round + 1 << " " << step.name << " loaded " << run.loadedMs
                << " ms " << QJsonDocument(run.result).toJson(QJsonDocument::Compact) << Qt::endl;
        }
        std::reverse(steps.begin(), steps.end());
        auto ratio = [&](const QString &name, double top, double bottom) {
            if (top > 0 && bottom > 0)
                ratios[name] << top / bottom;
        };
        auto value = [&](const QString &run, const char *key) {
            return runs.value(run).result.value(QLatin1String(key)).toDouble();
        };
        ratio("gridStart", runs.value("grid").loadedMs, runs.value("bare").loadedMs);
        ratio("oneStart", runs.value("one").loadedMs, runs.value("bare").loadedMs);
        ratio("heavyStart", runs.value("heavy").loadedMs, runs.value("one").loadedMs);
        ratio("germanStart", runs.value("oneGerman").loadedMs, runs.value("one").loadedMs);
        ratio("heavyPss", value("heavy", "pss"), value("one", "pss"));
        ratio("heavyRss", value("heavy", "rss"), value("one", "rss"));
        ratio("heavyIdle", value("heavy", "idleCpuMs"), value("one", "idleCpuMs"));
        ratio("suspendedPss", value("switch", "pssSuspended"), value("bare", "pss1"));
        ratio("suspendedPssEnded", value("switch", "pssSuspended"), value("bare", "pssEnded"));
    }

    auto median = [](const QList<double> &values) {
        return percentile(values, 0.5);
    };
    auto medianOf = [&](const QString &run, const char *key) {
        QList<double> values;
        for (const QJsonObject &result : results.value(run))
            if (result.contains(QLatin1String(key)))
                values << result.value(QLatin1String(key)).toDouble();
        return median(values);
    };
    auto mib = [&](const QString &run, const char *key) {
        return medianOf(run, key) / 1024.0;
    };
    auto ratioOf = [&](const char *name) {
        return median(ratios.value(QLatin1String(name)));
    };
    out << "\nmeasure (median of " << rounds << " rounds; ratios: median of the rounds' ratios)\n";
    out << QString::asprintf("%-52s %9.1f ms\n", "bare view: process start -> page loaded",
                             median(loaded.value("bare")));
    out << QString::asprintf("%-52s %9.1f ms  (%.2fx the bare program; target <= 1.1x)\n",
                             "window, 10x10 stored: start -> first app loaded",
                             median(loaded.value("grid")), ratioOf("gridStart"));
    out << QString::asprintf("%-52s %9.1f ms  (%.2fx the bare program; target <= 1.1x)\n",
                             "window, 1 profile, 1 app: start -> app loaded",
                             median(loaded.value("one")), ratioOf("oneStart"));
    out << QString::asprintf("%-52s %9.1f ms, shown in %.1f ms\n", "  window constructed in",
                             medianOf("one", "constructMs"), medianOf("one", "showMs"));
    {
        // The first app's view starts the engine, as the bare program's one view does: the
        // window's own share of its constructor is the rest.
        QList<double> own;
        for (const QJsonObject &result : results.value(QStringLiteral("one")))
            own << result.value(QLatin1String("constructMs")).toDouble() -
                       result.value(QLatin1String("parts"))
                           .toObject()
                           .value(QLatin1String("first page started"))
                           .toDouble();
        out << QString::asprintf("%-52s %9.1f ms  (target <= 60 ms; the bare program's view "
                                 "and its load %.1f ms)\n",
                                 "    without the first app's view", median(own),
                                 medianOf("bare", "viewMs"));
    }
    // The constructor by part and step, slowest first: what a slower start spends its time on.
    {
        QHash<QString, QList<double>> byPart;
        for (const QJsonObject &result : results.value(QStringLiteral("one"))) {
            const QJsonObject parts = result.value(QLatin1String("parts")).toObject();
            for (auto it = parts.begin(); it != parts.end(); ++it)
                byPart[it.key()] << it.value().toDouble();
        }
        QList<QPair<double, QString>> order;
        for (auto it = byPart.cbegin(); it != byPart.cend(); ++it)
            order.append({median(it.value()), it.key()});
        std::sort(order.begin(), order.end(), std::greater<>());
        for (const auto &[ms, name] : order)
            out << QString::asprintf("    %-48s %9.1f ms\n", qPrintable(name), ms);
    }
    out << QString::asprintf("%-52s %9.1f ms  (%.2fx under C.UTF-8; target <= 1.05x)\n",
                             "the same under LANG=de_DE.UTF-8",
                             median(loaded.value("oneGerman")), ratioOf("germanStart"));
    out << QString::asprintf("%-52s %9.1f ms  (%.2fx one app; target <= 1.5x)\n",
                             "the same with 5,000 tabs: start -> app loaded",
                             median(loaded.value("heavy")), ratioOf("heavyStart"));
    out << QString::asprintf("%-52s %9.1f ms, shown in %.1f ms\n", "  window constructed in",
                             medianOf("heavy", "constructMs"), medianOf("heavy", "showMs"));
    out << "where the start's time goes (ms)                           1 app   5,000 tabs\n";
    const QList<QPair<const char *, const char *>> phases{
        {"  tab store loaded on its own", "tabStoreMs"},
        {"  favicon cache loaded on its own", "faviconCacheMs"},
        {"  the whole window constructed", "constructMs"},
        {"  refreshTabBar() before the window is shown", "hiddenRefreshTabBarMs"},
        {"  refreshTabBar() with the window on screen", "refreshTabBarMs"},
        {"  of which MainTabBar::updateTabs()", "tabBarRenderMs"}};
    for (const auto &phase : phases)
        out << QString::asprintf("%-52s %9.1f %12.1f\n", phase.first,
                                 medianOf("phasesOne", phase.second),
                                 medianOf("phasesHeavy", phase.second));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS\n",
                             "1 app, settled after the idle time", mib("one", "rss"),
                             mib("one", "pss"));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS  (%.2fx / %.2fx one app)\n",
                             "5,000 tabs, settled", mib("heavy", "rss"), mib("heavy", "pss"),
                             ratioOf("heavyRss"), ratioOf("heavyPss"));
    out << QString::asprintf(
        "%-52s %9.1f ms, 5,000 tabs %.1f ms  (%.2fx)\n", "CPU time idle for 5 s after start: 1 app",
        medianOf("one", "idleCpuMs"), medianOf("heavy", "idleCpuMs"), ratioOf("heavyIdle"));
    out << QString::asprintf("%-52s %9.3f ms  (p95 %.3f, max %.3f; target < 16 ms)\n",
                             "switch to an app with a view: the call",
                             medianOf("switch", "switchMedianMs"),
                             medianOf("switch", "switchP95Ms"), medianOf("switch", "switchMaxMs"));
    out << QString::asprintf(
        "%-52s %9.3f ms  (p95 %.3f)\n", "switch, until the event queue is empty",
        medianOf("switch", "switchSettledMedianMs"), medianOf("switch", "switchSettledP95Ms"));
    out << QString::asprintf("%-52s %9.0f of %.0f switches\n", "page loads started by switches",
                             medianOf("switch", "reloadsDuringSwitches"),
                             medianOf("switch", "switches"));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS, %.0f processes\n",
                             "bare program, 1 page live", mib("bare", "rss1"), mib("bare", "pss1"),
                             medianOf("bare", "processes1"));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS\n",
                             "bare program after its event loop (engine shut down)",
                             mib("bare", "rssEnded"), mib("bare", "pssEnded"));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS, %.0f processes\n",
                             "window, 10 app views open", mib("switch", "rss10"),
                             mib("switch", "pss10"), medianOf("switch", "processes10"));
    out << QString::asprintf("%-52s %9.1f MiB RSS, %.1f MiB PSS, %.0f processes\n",
                             "window, the 10 views suspended", mib("switch", "rssSuspended"),
                             mib("switch", "pssSuspended"),
                             medianOf("switch", "processesSuspended"));
    out << QString::asprintf("%-52s %9.2fx  (%.2fx the ended one; target <= 1.5x)\n",
                             "  PSS against the bare program's, live page", ratioOf("suspendedPss"),
                             ratioOf("suspendedPssEnded"));
    out << QString::asprintf("%-52s %9.1f ms after the last use (suspend after 5000 ms)\n",
                             "auto-suspend: all 10 discarded", medianOf("switch", "suspendWaitMs"));
    out << QString::asprintf("\ntab groups, %.0f tabs in %.0f groups (ms; ratios: median of the "
                             "iterations' ratios)\n",
                             medianOf("groups", "tabs"), medianOf("groups", "groups"));
    out << QString::asprintf("%-52s %9.1f ms  (bare calls %.1f ms: %.2fx; target <= 1.3x)\n",
                             "  open a saved group of 30 addresses", medianOf("groups", "openMs"),
                             medianOf("groups", "openBareMs"), medianOf("groups", "openRatio"));
    out << QString::asprintf("%-52s %9.1f ms  (bare calls %.1f ms: %.2fx; target <= 1.3x)\n",
                             "  editor Save, 30 rows: 10 removed, 10 added",
                             medianOf("groups", "saveMs"), medianOf("groups", "saveBareMs"),
                             medianOf("groups", "saveRatio"));
    out << QString::asprintf("%-52s %9.2f ms out, %.2f ms back; %.0f page loads, state %s\n",
                             "  one tab popped out and back", medianOf("groups", "popoutMs"),
                             medianOf("groups", "returnMs"), medianOf("groups", "popoutLoads"),
                             medianOf("groups", "popoutKept") > 0 ? "kept" : "LOST");
    out << "\nPSS in MiB: total = main process anonymous + file-backed (libraries), + helper "
           "processes;\n"
           "the C heap's bytes in use / free (free bytes count until used again, given back or "
           "not)\n";
    auto row = [&](const char *label, const QString &run, const QString &prefix,
                   const char *pssKey) {
        auto field = [&](const char *name) {
            return medianOf(run, (prefix + QLatin1String(name)).toLatin1().constData()) / 1024.0;
        };
        out << QString::asprintf("%-44s %6.1f total: %6.1f + %6.1f, %5.1f; heap %6.1f / %6.1f\n",
                                 label, mib(run, pssKey), field("MainAnon"), field("MainFile"),
                                 field("Helpers"), field("HeapUsed"), field("HeapFree"));
    };
    row("bare program, 1 page live", "bare", "bare", "pss1");
    row("window, views discarded, before the release", "switch", "discarded", "pssDiscarded");
    row("window, the 10 views suspended", "switch", "suspended", "pssSuspended");
    row("window, the 10 views closed", "switch", "noViews", "pssNoViews");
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
