#include <QApplication>
#include <QDir>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWebEnginePage>

#include <functional>
#include <memory>

#include "TestKit.h"
#include "WebTestMain.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/WebEngineContext.h"

using Trigger = std::function<void(BrowserWidget *)>;
Q_DECLARE_METATYPE(Trigger)

namespace {
const QString Pid = QStringLiteral("0a1b2c3d4");
const QString AppId = QStringLiteral("lq2x9k");
const QString TabId = QStringLiteral("tab_1a2b3c4d");
const QString TwId = QStringLiteral("sdk-lq2xa1");
// Stands for "the view that sent it" in the expected arguments of a row.
const QString SenderView = QStringLiteral("<view>");

// Every signal the registry declares itself, spied at once, so a row can check that exactly
// one of them fired.
struct AllSignals
{
    explicit AllSignals(BrowserManager *manager)
    {
        const QMetaObject *meta = manager->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(manager, method));
        }
    }
    QStringList fired() const
    {
        QStringList names;
        for (const auto &[name, spy] : spies)
            if (spy->count() > 0)
                names << QString::fromLatin1(name);
        return names;
    }
    QSignalSpy *spy(const QByteArray &name) const
    {
        for (const auto &[signal, spy] : spies)
            if (signal == name)
                return spy.get();
        return nullptr;
    }
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spies;
};
} // namespace

class TestBrowserManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void keys();
    void refusesInvalidIds_data();
    void refusesInvalidIds();
    void createsOneViewPerKey();
    void currentBrowser_data();
    void currentBrowser();
    void forwarding_data();
    void forwarding();
    void generatedPagesReachTheRegistry();
    void removeBrowser();
    void removeAllIsImmediate();
    void viewsDeletedWithTheStackLeaveTheRegistry();
    void mediaListOrderedAndDeduplicated();
    void suspendFreesTheRendererAndShowReloads();

private:
    BrowserWidget *viewOfKind(const QString &kind);
    bool load(BrowserWidget *view, const QString &url);

    std::unique_ptr<QStackedWidget> m_stack;
    std::unique_ptr<BrowserManager> m_manager;
    QString m_pagesDir;
    QString m_twDir;
    QString m_historyDir;
};

void TestBrowserManager::init()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_pagesDir = root + QStringLiteral("/profile-pages");
    m_twDir = root + QStringLiteral("/tidewrangler");
    m_historyDir = root + QStringLiteral("/timehistory");
    for (const QString &dir : {m_pagesDir, m_twDir, m_historyDir})
        QVERIFY(QDir().mkpath(dir));
    m_stack = std::make_unique<QStackedWidget>();
    m_stack->resize(800, 600);
    m_manager = std::make_unique<BrowserManager>(m_stack.get());
    m_manager->setProfilePagesDir(m_pagesDir);
    m_manager->setTwHtmlDir(m_twDir);
    m_manager->setTimeHistoryDir(m_historyDir);
}

void TestBrowserManager::cleanup()
{
    m_manager.reset();
    m_stack.reset();
}

BrowserWidget *TestBrowserManager::viewOfKind(const QString &kind)
{
    if (kind == QLatin1String("app"))
        return m_manager->getOrCreateAppBrowser(Pid, AppId);
    if (kind == QLatin1String("tab"))
        return m_manager->getOrCreateTabBrowser(Pid, TabId);
    if (kind == QLatin1String("home"))
        return m_manager->getOrCreateProfileHomeBrowser(Pid);
    return m_manager->getOrCreateTwBrowser(TwId);
}

bool TestBrowserManager::load(BrowserWidget *view, const QString &url)
{
    QSignalSpy finished(view, &BrowserWidget::loadFinished);
    view->loadUrl(url);
    return finished.wait(15000) && finished.last().first().toBool();
}

void TestBrowserManager::keys()
{
    QCOMPARE(BrowserManager::appKey(Pid, AppId), Pid + QStringLiteral(":lq2x9k"));
    QCOMPARE(BrowserManager::tabKey(Pid, TabId), Pid + QStringLiteral(":tab:tab_1a2b3c4d"));
    QCOMPARE(BrowserManager::profileHomeKey(Pid), Pid + QStringLiteral(":home"));
    QCOMPARE(BrowserManager::twKey(TwId), QStringLiteral("tw:sdk-lq2xa1"));
    QCOMPARE(BrowserManager::twKey(QStringLiteral("home")), QStringLiteral("tw:home"));
}

void TestBrowserManager::refusesInvalidIds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("profileId");
    QTest::addColumn<QString>("itemId");
    QTest::newRow("app: path in app id") << "app" << Pid << "../../x";
    QTest::newRow("app: colon in app id") << "app" << Pid << "a:tab:b";
    QTest::newRow("app: upper-case profile id") << "app"
                                                << "0A1B2C3D4" << AppId;
    QTest::newRow("app: short profile id") << "app"
                                           << "0a1b2c3d" << AppId;
    QTest::newRow("app: empty app id") << "app" << Pid << "";
    QTest::newRow("tab: slash in tab id") << "tab" << Pid << "tab_/etc";
    QTest::newRow("tab: path as profile id") << "tab"
                                             << "../0a1b2" << TabId;
    QTest::newRow("home: empty profile id") << "home"
                                            << ""
                                            << "";
    QTest::newRow("home: profile id with colon") << "home"
                                                 << "0a1b:c3d4"
                                                 << "";
    QTest::newRow("tw: slash") << "tw"
                               << ""
                               << "a/b";
    QTest::newRow("tw: too long") << "tw"
                                  << "" << QString(65, QLatin1Char('a'));
    QTest::newRow("tw: empty") << "tw"
                               << ""
                               << "";
}

void TestBrowserManager::refusesInvalidIds()
{
    QFETCH(QString, kind);
    QFETCH(QString, profileId);
    QFETCH(QString, itemId);
    BrowserWidget *view = nullptr;
    if (kind == QLatin1String("app"))
        view = m_manager->getOrCreateAppBrowser(profileId, itemId);
    else if (kind == QLatin1String("tab"))
        view = m_manager->getOrCreateTabBrowser(profileId, itemId);
    else if (kind == QLatin1String("home"))
        view = m_manager->getOrCreateProfileHomeBrowser(profileId);
    else
        view = m_manager->getOrCreateTwBrowser(itemId);
    QCOMPARE(view, nullptr);
    QVERIFY(m_manager->keys().isEmpty());
    QCOMPARE(m_stack->count(), 0);
}

void TestBrowserManager::createsOneViewPerKey()
{
    BrowserWidget *app = m_manager->getOrCreateAppBrowser(Pid, AppId);
    BrowserWidget *tab = m_manager->getOrCreateTabBrowser(Pid, TabId);
    BrowserWidget *home = m_manager->getOrCreateProfileHomeBrowser(Pid);
    BrowserWidget *tw = m_manager->getOrCreateTwBrowser(QStringLiteral("home"));
    QVERIFY(app && tab && home && tw);
    QCOMPARE(m_manager->getOrCreateAppBrowser(Pid, AppId), app);
    QCOMPARE(m_manager->getOrCreateTabBrowser(Pid, TabId), tab);
    QCOMPARE(m_manager->getOrCreateProfileHomeBrowser(Pid), home);
    QCOMPARE(m_manager->getOrCreateTwBrowser(QStringLiteral("home")), tw);
    QCOMPARE(m_stack->count(), 4);
    for (BrowserWidget *view : {app, tab, home, tw})
        QVERIFY(m_stack->indexOf(view) >= 0);

    QCOMPARE(app->browserKey(), BrowserManager::appKey(Pid, AppId));
    QCOMPARE(tw->browserKey(), QStringLiteral("tw:home"));
    // Apps, tabs and the home page share the profile's storage; bridge views have their own.
    QCOMPARE(app->profileId(), Pid);
    QCOMPARE(tab->profileId(), Pid);
    QCOMPARE(home->profileId(), Pid);
    QCOMPARE(tw->profileId(), QStringLiteral("tidewrangler"));
    QVERIFY(tw->webView()->acceptDrops());
    QVERIFY(tw->webView()->allowDrag());

    QCOMPARE(m_manager->getBrowser(BrowserManager::tabKey(Pid, QStringLiteral("tab_0000"))),
             nullptr);
    QCOMPARE(m_manager->keys().size(), 4);
}

void TestBrowserManager::currentBrowser_data()
{
    QTest::addColumn<QString>("profileId");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("tabId");
    QTest::addColumn<QString>("expectedKey");
    const QString app = BrowserManager::appKey(Pid, AppId);
    const QString tab = BrowserManager::tabKey(Pid, TabId);
    QTest::newRow("tab wins over app") << Pid << AppId << TabId << tab;
    QTest::newRow("app only") << Pid << AppId << "" << app;
    QTest::newRow("tab without a view") << Pid << AppId << "tab_ffffffff"
                                        << "";
    QTest::newRow("app without a view") << Pid << "other"
                                        << ""
                                        << "";
    QTest::newRow("nothing selected") << Pid << ""
                                      << ""
                                      << "";
    QTest::newRow("other profile") << "fffffffff" << AppId << ""
                                   << "";
}

void TestBrowserManager::currentBrowser()
{
    QFETCH(QString, profileId);
    QFETCH(QString, appId);
    QFETCH(QString, tabId);
    QFETCH(QString, expectedKey);
    m_manager->getOrCreateAppBrowser(Pid, AppId);
    m_manager->getOrCreateTabBrowser(Pid, TabId);
    BrowserWidget *view = m_manager->getCurrentBrowser(profileId, appId, tabId);
    QCOMPARE(view ? view->browserKey() : QString(), expectedKey);
}

void TestBrowserManager::forwarding_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("expectedSignal"); // empty: nothing may be passed on
    QTest::addColumn<QVariantList>("expectedArgs");

    const QString url = QStringLiteral("https://mail.example/inbox");
    const QString json = QStringLiteral("{\"id\":\"user\"}");
    const QString favicon = QStringLiteral("data:image/png;base64,iVBORw0KGgo=");
    const QString email = QStringLiteral("ada@example.org");
    const QStringList order{QStringLiteral("b2"), QStringLiteral("a1")};
    auto row = [](const char *name, const QString &kind, Trigger trigger, const QString &signal,
                  const QVariantList &args = {}) {
        QTest::newRow(name) << kind << trigger << signal << args;
    };

    // App views: address, account detection, popups, field assist, OAuth; never the title.
    row("app url", "app", [=](BrowserWidget *v) { Q_EMIT v->urlChanged(url); }, "appUrlChanged",
        {Pid, AppId, url});
    row(
        "app title unused", "app", [](BrowserWidget *v) { Q_EMIT v->titleChanged("Inbox"); }, "");
    row(
        "app favicon unused", "app", [=](BrowserWidget *v) { Q_EMIT v->faviconChanged(favicon); },
        "");
    row("app email", "app", [=](BrowserWidget *v) { Q_EMIT v->emailDetected(email); },
        "appEmailDetected", {Pid, AppId, email});
    row("app avatar", "app", [=](BrowserWidget *v) { Q_EMIT v->avatarDetected(favicon); },
        "appAvatarExtracted", {Pid, AppId, favicon});
    row("app popup", "app", [=](BrowserWidget *v) { Q_EMIT v->popupRequested(url); },
        "popupRequested", {Pid, url});
    row("app new tab", "app", [=](BrowserWidget *v) { Q_EMIT v->openLinkInNewTabRequested(url); },
        "openLinkInNewTabRequested", {Pid, url});
    row("app field focused", "app", [=](BrowserWidget *v) { Q_EMIT v->fieldFocused(json); },
        "fieldFocused", {SenderView, json});
    row("app field blurred", "app", [](BrowserWidget *v) { Q_EMIT v->fieldBlurred(); },
        "fieldBlurred", {SenderView});
    row("app field rect", "app", [=](BrowserWidget *v) { Q_EMIT v->fieldRectChanged(json); },
        "fieldRectChanged", {SenderView, json});
    row("app vault click", "app", [](BrowserWidget *v) { Q_EMIT v->fieldVaultClicked("lastpass"); },
        "fieldVaultClicked", {SenderView, QStringLiteral("lastpass")});
    row("app form submitted", "app",
        [=](BrowserWidget *v) { Q_EMIT v->fieldHistorySubmitted(json); }, "fieldHistorySubmitted",
        {SenderView, json});
    row("app fill result", "app", [](BrowserWidget *v) { Q_EMIT v->lastPassFillResult("filled"); },
        "lastPassFillResult", {SenderView, QStringLiteral("filled")});
    row("app activity", "app", [](BrowserWidget *v) { Q_EMIT v->activityProbeResult(1234, true); },
        "activityProbeResult", {qint64(1234), true});
    row("app oauth", "app", [](BrowserWidget *v) { Q_EMIT v->assistantOAuthResult(true); },
        "assistantOAuthResult", {true});
    row(
        "app profile command dropped", "app",
        [](BrowserWidget *v) { Q_EMIT v->profileNameChanged("x"); }, "");
    row(
        "app bridge command dropped", "app", [](BrowserWidget *v) { Q_EMIT v->twGoHome(); }, "");

    // Tab views: address, title and favicon with the tab id; no account detection, no OAuth.
    row("tab url", "tab", [=](BrowserWidget *v) { Q_EMIT v->urlChanged(url); }, "tabUrlChanged",
        {Pid, TabId, url});
    row("tab title", "tab", [](BrowserWidget *v) { Q_EMIT v->titleChanged("Docs"); },
        "tabTitleChanged", {Pid, TabId, QStringLiteral("Docs")});
    row("tab favicon", "tab", [=](BrowserWidget *v) { Q_EMIT v->faviconChanged(favicon); },
        "tabFaviconChanged", {Pid, TabId, favicon});
    row(
        "tab email dropped", "tab", [=](BrowserWidget *v) { Q_EMIT v->emailDetected(email); }, "");
    row("tab popup", "tab", [=](BrowserWidget *v) { Q_EMIT v->popupRequested(url); },
        "popupRequested", {Pid, url});
    row("tab new tab", "tab", [=](BrowserWidget *v) { Q_EMIT v->openLinkInNewTabRequested(url); },
        "openLinkInNewTabRequested", {Pid, url});
    row("tab field focused", "tab", [=](BrowserWidget *v) { Q_EMIT v->fieldFocused(json); },
        "fieldFocused", {SenderView, json});
    row("tab vault click", "tab",
        [](BrowserWidget *v) { Q_EMIT v->fieldVaultClicked("bitwarden"); }, "fieldVaultClicked",
        {SenderView, QStringLiteral("bitwarden")});
    row("tab form submitted", "tab",
        [=](BrowserWidget *v) { Q_EMIT v->fieldHistorySubmitted(json); }, "fieldHistorySubmitted",
        {SenderView, json});
    row("tab activity", "tab", [](BrowserWidget *v) { Q_EMIT v->activityProbeResult(0, false); },
        "activityProbeResult", {qint64(0), false});
    row(
        "tab oauth dropped", "tab", [](BrowserWidget *v) { Q_EMIT v->assistantOAuthResult(true); },
        "");

    // Profile home views: their commands with the view's profile id in front.
    row("home name", "home", [](BrowserWidget *v) { Q_EMIT v->profileNameChanged("Work"); },
        "profileNameChanged", {Pid, QStringLiteral("Work")});
    row("home colour", "home", [](BrowserWidget *v) { Q_EMIT v->profileColorChanged("#ff0000"); },
        "profileColorChanged", {Pid, QStringLiteral("#ff0000")});
    row("home email", "home", [=](BrowserWidget *v) { Q_EMIT v->profileEmailChanged(email); },
        "profileEmailChanged", {Pid, email});
    row("home delete", "home", [](BrowserWidget *v) { Q_EMIT v->profileDeleteRequested(); },
        "profileDeleteRequested", {Pid});
    row("home reorder", "home",
        [=](BrowserWidget *v) { Q_EMIT v->profileAppReorderRequested(order); },
        "profileAppReorderRequested", {Pid, order});
    row("home connect names its profile", "home",
        [](BrowserWidget *v) { Q_EMIT v->assistantConnectProfileRequested("fedcba987"); },
        "profileAssistantConnect", {QStringLiteral("fedcba987")});
    row("home disconnect", "home",
        [=](BrowserWidget *v) { Q_EMIT v->assistantDisconnectRequested(email); },
        "profileAssistantDisconnect", {Pid, email});
    row("home refresh", "home", [](BrowserWidget *v) { Q_EMIT v->assistantRefreshRequested(); },
        "profileAssistantRefresh", {Pid});
    row("home claude install", "home", [](BrowserWidget *v) { Q_EMIT v->claudeInstallRequested(); },
        "claudeInstallRequested", {Pid});
    row("home claude login", "home", [](BrowserWidget *v) { Q_EMIT v->claudeLoginRequested(); },
        "claudeLoginRequested", {Pid});
    row("home digest open", "home",
        [=](BrowserWidget *v) { Q_EMIT v->digestOpenUrlRequested(url); }, "digestOpenUrlRequested",
        {Pid, url});
    row("home digest delete", "home",
        [=](BrowserWidget *v) { Q_EMIT v->digestDeleteRequested(email, "m1"); },
        "digestDeleteRequested", {Pid, email, QStringLiteral("m1")});
    row("home digest read", "home",
        [=](BrowserWidget *v) { Q_EMIT v->digestMarkReadRequested(email, "m2"); },
        "digestMarkReadRequested", {Pid, email, QStringLiteral("m2")});
    row("home digest star", "home", [](BrowserWidget *v) { Q_EMIT v->digestStarRequested("m3"); },
        "digestStarRequested", {Pid, QStringLiteral("m3")});
    row("home sender importance", "home",
        [=](BrowserWidget *v) { Q_EMIT v->digestSenderImportance(email, "high"); },
        "digestSenderImportance", {Pid, email, QStringLiteral("high")});
    row("home bucket", "home",
        [](BrowserWidget *v) { Q_EMIT v->digestBucketChanged("m4", "later"); },
        "digestBucketChangeRequested", {Pid, QStringLiteral("m4"), QStringLiteral("later")});
    row("home oauth", "home", [](BrowserWidget *v) { Q_EMIT v->assistantOAuthResult(false); },
        "assistantOAuthResult", {false});
    row("home activity", "home", [](BrowserWidget *v) { Q_EMIT v->activityProbeResult(7, false); },
        "activityProbeResult", {qint64(7), false});
    row(
        "home url dropped", "home", [=](BrowserWidget *v) { Q_EMIT v->urlChanged(url); }, "");
    row(
        "home field dropped", "home", [=](BrowserWidget *v) { Q_EMIT v->fieldFocused(json); }, "");
    row(
        "home popup dropped", "home", [=](BrowserWidget *v) { Q_EMIT v->popupRequested(url); }, "");
    row(
        "home bridge command dropped", "home",
        [](BrowserWidget *v) { Q_EMIT v->twOpenSession("sdk-1"); }, "");

    // Bridge views: the seven tw commands as they are, nothing else but activity.
    row("tw new session", "tw", [](BrowserWidget *v) { Q_EMIT v->twNewSession("opus"); },
        "twNewSession", {QStringLiteral("opus")});
    row("tw open session", "tw", [](BrowserWidget *v) { Q_EMIT v->twOpenSession("sdk-9"); },
        "twOpenSession", {QStringLiteral("sdk-9")});
    row("tw config", "tw", [=](BrowserWidget *v) { Q_EMIT v->twConfigSaved(json); },
        "twConfigSaved", {json});
    row(
        "tw home", "tw", [](BrowserWidget *v) { Q_EMIT v->twGoHome(); }, "twGoHome");
    row("tw rename", "tw", [](BrowserWidget *v) { Q_EMIT v->twSessionRenamed("sdk-9", "Build"); },
        "twSessionRenamed", {QStringLiteral("sdk-9"), QStringLiteral("Build")});
    row(
        "tw android root", "tw", [](BrowserWidget *v) { Q_EMIT v->twPickAndroidRoot(); },
        "twPickAndroidRoot");
    row("tw external", "tw", [=](BrowserWidget *v) { Q_EMIT v->twOpenExternal(url); },
        "twOpenExternal", {url});
    row("tw activity", "tw", [](BrowserWidget *v) { Q_EMIT v->activityProbeResult(5, true); },
        "activityProbeResult", {qint64(5), true});
    row(
        "tw pending permission not passed", "tw",
        [](BrowserWidget *v) { Q_EMIT v->twPendingPermissionChanged(true); }, "");
    row(
        "tw connection status not passed", "tw",
        [](BrowserWidget *v) { Q_EMIT v->twConnectionStatusChanged(true); }, "");
    row(
        "tw url dropped", "tw", [=](BrowserWidget *v) { Q_EMIT v->urlChanged(url); }, "");
    row(
        "tw field dropped", "tw", [=](BrowserWidget *v) { Q_EMIT v->fieldFocused(json); }, "");
    row(
        "tw oauth dropped", "tw", [](BrowserWidget *v) { Q_EMIT v->assistantOAuthResult(true); },
        "");
    row(
        "tw profile command dropped", "tw",
        [](BrowserWidget *v) { Q_EMIT v->profileDeleteRequested(); }, "");
}

void TestBrowserManager::forwarding()
{
    QFETCH(QString, kind);
    QFETCH(Trigger, trigger);
    QFETCH(QString, expectedSignal);
    QFETCH(QVariantList, expectedArgs);

    // All four kinds exist, so a signal passed on from the wrong kind would show.
    for (const char *other : {"app", "tab", "home", "tw"})
        QVERIFY(viewOfKind(other));
    BrowserWidget *view = viewOfKind(kind);
    AllSignals spies(m_manager.get());
    trigger(view);

    const QStringList fired = spies.fired();
    if (expectedSignal.isEmpty()) {
        QVERIFY2(fired.isEmpty(), qPrintable(fired.join(u',')));
        return;
    }
    QCOMPARE(fired, QStringList{expectedSignal});
    QSignalSpy *spy = spies.spy(expectedSignal.toLatin1());
    QCOMPARE(spy->count(), 1);
    const QList<QVariant> args = spy->first();
    QCOMPARE(args.size(), expectedArgs.size());
    for (int i = 0; i < args.size(); ++i) {
        if (expectedArgs[i] == QVariant(SenderView))
            QCOMPARE(qvariant_cast<BrowserWidget *>(args[i]), view);
        else
            QCOMPARE(args[i], expectedArgs[i]);
    }
}

void TestBrowserManager::generatedPagesReachTheRegistry()
{
    // The real bridge and the hosts the registry maps: a home page on "profile-pages", a
    // bridge page on "tidewrangler" and the time-history page on "timehistory".
    const QByteArray invokeOnLoad =
        "<script>addEventListener('load', () => window.CefViewClient.invoke(%1));</script>";
    QVERIFY(TestKit::writeFile(
        m_pagesDir + QStringLiteral("/profile-home.html"),
        "<html><body>home" + QByteArray(invokeOnLoad).replace("%1", "'PROFILE_NAME', 'Work'") +
            "</body></html>"));
    QVERIFY(TestKit::writeFile(m_twDir + QStringLiteral("/home.html"),
                               "<html><body>bridge" +
                                   QByteArray(invokeOnLoad).replace("%1", "'TW_GO_HOME'") +
                                   "</body></html>"));
    QVERIFY(TestKit::writeFile(m_historyDir + QStringLiteral("/history.html"),
                               "<html><head><title>Time history</title></head></html>"));

    QSignalSpy names(m_manager.get(), &BrowserManager::profileNameChanged);
    QSignalSpy home(m_manager.get(), &BrowserManager::twGoHome);
    QSignalSpy titles(m_manager.get(), &BrowserManager::tabTitleChanged);

    BrowserWidget *homeView = m_manager->getOrCreateProfileHomeBrowser(Pid);
    BrowserWidget *twView = m_manager->getOrCreateTwBrowser(QStringLiteral("home"));
    BrowserWidget *tabView = m_manager->getOrCreateTabBrowser(Pid, TabId);
    homeView->loadUrl(QStringLiteral("tsrv://profile-pages/profile-home.html?v=3.5.6"));
    twView->loadUrl(QStringLiteral("tsrv://tidewrangler/home.html"));
    tabView->loadUrl(QStringLiteral("tsrv://timehistory/history.html"));

    QTRY_COMPARE_WITH_TIMEOUT(names.count(), 1, 15000);
    QCOMPARE(names.first(), (QVariantList{Pid, QStringLiteral("Work")}));
    QTRY_COMPARE_WITH_TIMEOUT(home.count(), 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!titles.isEmpty() &&
                                 titles.last().value(2).toString() == QLatin1String("Time history"),
                             15000);
    QCOMPARE(titles.last().value(1).toString(), TabId);
}

void TestBrowserManager::removeBrowser()
{
    QPointer<BrowserWidget> tab = m_manager->getOrCreateTabBrowser(Pid, TabId);
    QPointer<BrowserWidget> app = m_manager->getOrCreateAppBrowser(Pid, AppId);
    const QString key = BrowserManager::tabKey(Pid, TabId);
    QSignalSpy urls(m_manager.get(), &BrowserManager::tabUrlChanged);

    m_manager->removeBrowser(QStringLiteral("fffffffff:tab:none")); // unknown: nothing happens
    QCOMPARE(m_manager->keys().size(), 2);

    m_manager->removeBrowser(key);
    QCOMPARE(m_manager->getBrowser(key), nullptr);
    QCOMPARE(m_manager->keys(), QStringList{BrowserManager::appKey(Pid, AppId)});
    QCOMPARE(m_stack->indexOf(tab), -1);
    QCOMPARE(m_stack->count(), 1);
    QVERIFY(tab); // deleted later, not while a caller may still be inside its signal
    Q_EMIT tab->urlChanged(QStringLiteral("https://late.example/"));
    QCOMPARE(urls.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(tab.isNull(), 5000);
    QVERIFY(app);

    // A removed key gets a fresh view next time.
    BrowserWidget *again = m_manager->getOrCreateTabBrowser(Pid, TabId);
    QVERIFY(again);
    QCOMPARE(m_stack->count(), 2);
}

void TestBrowserManager::removeAllIsImmediate()
{
    QList<QPointer<BrowserWidget>> views;
    for (const char *kind : {"app", "tab", "home", "tw"})
        views << viewOfKind(kind);
    QVERIFY(load(views[0], QStringLiteral("data:text/html,<p>app</p>")));
    m_manager->removeAll();
    for (const QPointer<BrowserWidget> &view : views)
        QVERIFY(view.isNull());
    QVERIFY(m_manager->keys().isEmpty());
    QCOMPARE(m_stack->count(), 0);
}

void TestBrowserManager::viewsDeletedWithTheStackLeaveTheRegistry()
{
    // At window teardown the stack may go first; the registry must not keep dangling views.
    BrowserWidget *tab = m_manager->getOrCreateTabBrowser(Pid, TabId);
    m_manager->getOrCreateTwBrowser(TwId);
    Q_EMIT tab->mediaStateChanged(true, false, false);
    QSignalSpy media(m_manager.get(), &BrowserManager::mediaStateChanged);
    m_stack.reset();
    QVERIFY(m_manager->keys().isEmpty());
    QCOMPARE(m_manager->getBrowser(BrowserManager::tabKey(Pid, TabId)), nullptr);
    QCOMPARE(media.count(), 1);
    QVERIFY(media.first().first().value<QList<TabMediaState>>().isEmpty());
    m_manager->removeAll();
    m_manager.reset();
}

void TestBrowserManager::mediaListOrderedAndDeduplicated()
{
    BrowserWidget *tab = m_manager->getOrCreateTabBrowser(Pid, TabId);
    BrowserWidget *app = m_manager->getOrCreateAppBrowser(Pid, AppId);
    BrowserWidget *tw = m_manager->getOrCreateTwBrowser(TwId);
    QVERIFY(load(tab, QStringLiteral("data:text/html,<title>Song</title><p>x</p>")));
    QTRY_COMPARE_WITH_TIMEOUT(tab->title(), QStringLiteral("Song"), 5000);
    QSignalSpy media(m_manager.get(), &BrowserManager::mediaStateChanged);
    auto last = [&] {
        return media.last().first().value<QList<TabMediaState>>();
    };
    const QString tabKey = BrowserManager::tabKey(Pid, TabId);
    const QString appKey = BrowserManager::appKey(Pid, AppId);
    const QString twKey = BrowserManager::twKey(TwId);

    Q_EMIT tab->mediaStateChanged(true, false, false);
    QCOMPARE(media.count(), 1);
    QCOMPARE(last(), (QList<TabMediaState>{{true, false, false, QStringLiteral("Song"), tabKey}}));

    // Reported later but ordered by key: the app's key sorts before the tab's.
    Q_EMIT tw->mediaStateChanged(false, false, true);
    Q_EMIT app->mediaStateChanged(false, true, true);
    QCOMPARE(media.count(), 3);
    QCOMPARE(last().size(), 3);
    QCOMPARE(last()[0].browserKey, appKey);
    QCOMPARE(last()[1].browserKey, tabKey);
    QCOMPARE(last()[2].browserKey, twKey);
    QVERIFY(last()[0].camera && last()[0].microphone && !last()[0].audio);

    // The same report again changes nothing, so nothing is emitted.
    Q_EMIT app->mediaStateChanged(false, true, true);
    Q_EMIT tab->mediaStateChanged(true, false, false);
    QCOMPARE(media.count(), 3);

    // A view that stops using media leaves the list; a removed one too.
    Q_EMIT app->mediaStateChanged(false, false, false);
    QCOMPARE(media.count(), 4);
    QCOMPARE(last().size(), 2);
    m_manager->removeBrowser(twKey);
    QCOMPARE(media.count(), 5);
    QCOMPARE(last(), (QList<TabMediaState>{{true, false, false, QStringLiteral("Song"), tabKey}}));
    Q_EMIT tab->mediaStateChanged(false, false, false);
    QCOMPARE(media.count(), 6);
    QVERIFY(last().isEmpty());
    QVERIFY(m_manager->mediaStates().isEmpty());
}

void TestBrowserManager::suspendFreesTheRendererAndShowReloads()
{
    BrowserWidget *shown = m_manager->getOrCreateAppBrowser(Pid, QStringLiteral("shown"));
    BrowserWidget *view = m_manager->getOrCreateTabBrowser(Pid, TabId);
    const QString key = BrowserManager::tabKey(Pid, TabId);
    m_stack->setCurrentWidget(view);
    m_stack->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_stack.get()));
    QVERIFY(load(view, QStringLiteral("data:text/html,<title>Kept</title><p>page</p>")));
    QTRY_VERIFY_WITH_TIMEOUT(view->page()->renderProcessPid() > 0, 10000);

    // Suspended while another view is on screen: the renderer goes away.
    m_stack->setCurrentWidget(shown);
    QVERIFY(m_manager->setSuspended(key, true));
    QVERIFY(view->isSuspended());
    QTRY_COMPARE_WITH_TIMEOUT(view->page()->lifecycleState(),
                              QWebEnginePage::LifecycleState::Discarded, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(view->page()->renderProcessPid(), qint64(0), 10000);

    // Shown again, it reloads the same page.
    QSignalSpy finished(view, &BrowserWidget::loadFinished);
    m_stack->setCurrentWidget(view);
    QVERIFY(finished.wait(15000));
    QCOMPARE(view->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    QVERIFY(!view->isSuspended());
    QTRY_VERIFY_WITH_TIMEOUT(view->page()->renderProcessPid() > 0, 10000);
    QCOMPARE(view->title(), QStringLiteral("Kept"));

    QVERIFY(!m_manager->setSuspended(QStringLiteral("fffffffff:none"), true));
}

TSV_WEBENGINE_TEST_MAIN(TestBrowserManager)

#include "tst_browsermanager.moc"
