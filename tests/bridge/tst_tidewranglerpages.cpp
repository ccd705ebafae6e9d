#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QWebEnginePage>

#include <memory>

#include "FakeRelay.h"
#include "TestKit.h"
#include "WebTestMain.h"
#include "bridge/TidewranglerManager.h"
#include "bridge/TwIntervals.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "core/PageScript.h"
#include "style/Style.h"

using TestKit::FakeRelay;
using TestKit::RelayFrame;

namespace {

const QString Token = QStringLiteral("page-token-99");
const QString ThemeCss =
    QStringLiteral(":root {\n  --primary: #123456;\n  --font: 'DejaVu Sans';\n  --x: \"a\\\\b\";\n}\n"
                   ".btn { color: var(--primary); }");

QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// The generated bridge pages in the real engine against a real relay: generation and the vendor
// copy, the theme script, the home page's states and its Save, and the session page's terminal
// (xterm.js read from its rows), its keystrokes, size, permission scan and texts.
class TestTidewranglerPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void generationCopiesOnlyNewerFiles();
    void themeScript();
    void homeStates_data();
    void homeStates();
    void homeConnectsAndSaves();
    void homeReportsStatusOnChangeOnly();
    void homeRefusalHidesTheToken();
    void sessionTerminal();
    void sessionTextsAndPermission();
    void sessionDecodesTerminalData();
    void pagesReadableInBothThemes_data();
    void pagesReadableInBothThemes();

private:
    // The contrast of the first element matching `selector` against the first background behind
    // it; -1 without such an element, -2 when nothing behind it has a background.
    double contrast(BrowserWidget *view, const QString &selector);
    BrowserWidget *load(const QString &id, const QString &url);
    QVariant eval(BrowserWidget *view, const QString &script);
    QString rows(BrowserWidget *view);
    BrowserWidget *openSession(const QString &channelId, const QString &name);

    std::unique_ptr<TidewranglerManager> m_bridge;
    std::unique_ptr<QStackedWidget> m_stack;
    std::unique_ptr<BrowserManager> m_views;
    std::unique_ptr<FakeRelay> m_relay;
};

void TestTidewranglerPages::initTestCase()
{
    TwIntervals::current().reconnectInitialMs = 100;
    qunsetenv(TidewranglerManager::RelayUrlEnv);
}

void TestTidewranglerPages::init()
{
    m_relay = std::make_unique<FakeRelay>();
    QVERIFY(m_relay->listen());
    m_bridge = std::make_unique<TidewranglerManager>(nullptr, [] { return ThemeCss; }, QUrl());
    m_stack = std::make_unique<QStackedWidget>();
    m_stack->resize(900, 600);
    m_stack->show();
    m_views = std::make_unique<BrowserManager>(m_stack.get());
    m_views->setTwHtmlDir(m_bridge->htmlDir());
}

void TestTidewranglerPages::cleanup()
{
    // The pages go now, not later: none may reach the next test's relay.
    m_views->removeAll();
    m_views.reset();
    m_stack.reset();
    m_bridge.reset();
    m_relay.reset();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  "/tidewrangler/config.json");
}

BrowserWidget *TestTidewranglerPages::load(const QString &id, const QString &url)
{
    BrowserWidget *view = m_views->getOrCreateTwBrowser(id);
    m_stack->setCurrentWidget(view);
    QSignalSpy finished(view, &BrowserWidget::loadFinished);
    view->loadUrl(url);
    if (!finished.wait(15000) || !finished.last().first().toBool())
        return nullptr;
    return view;
}

QVariant TestTidewranglerPages::eval(BrowserWidget *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        qWarning("script gave no answer");
    return result;
}

QString TestTidewranglerPages::rows(BrowserWidget *view)
{
    return eval(view, "Array.from(document.querySelectorAll('.xterm-rows > div'))"
                      ".map(function (r) { return r.textContent.replace(/\\s+$/, ''); })"
                      ".join('\\n')")
        .toString();
}

void TestTidewranglerPages::generationCopiesOnlyNewerFiles()
{
    const QString dir = m_bridge->htmlDir();
    for (const char *file : {"home.html", "session.html", "vendor/xterm/xterm.js",
                             "vendor/xterm/xterm.css", "vendor/xterm/xterm-addon-fit.js",
                             "vendor/xterm/LICENSE.xterm", "vendor/xterm/LICENSE.addon-fit"})
        QVERIFY2(QFile::exists(dir + "/" + QLatin1String(file)), file);
    m_bridge->regeneratePages();
    QCOMPARE(m_bridge->lastVendorCopies(), 0);
    // A copy older than the build's is replaced.
    QFile stale(dir + "/vendor/xterm/xterm.css");
    QVERIFY(stale.open(QIODevice::ReadWrite));
    QVERIFY(stale.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)),
                              QFileDevice::FileModificationTime));
    stale.close();
    m_bridge->regeneratePages();
    QCOMPARE(m_bridge->lastVendorCopies(), 1);

    const QByteArray home = TestKit::readFile(dir + "/home.html");
    QVERIFY(home.contains(QByteArray("<style>\n" + ThemeCss.toUtf8())));
    QVERIFY(!home.contains("{{"));
    // Without the site's address the links are plain text.
    QVERIFY(home.contains("<span id=\"apkLink\">Download the APK</span>"));
    TidewranglerManager linked(nullptr, [] { return QString(); },
                               QUrl(QStringLiteral("https://site.example")));
    QVERIFY(TestKit::readFile(dir + "/home.html")
                .contains("data-href=\"https://site.example/tidewrangler/android\""));
}

void TestTidewranglerPages::themeScript()
{
    BrowserWidget *view = load("home", m_bridge->homePageUrl());
    QVERIFY(view);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(view->executeJavaScript(m_bridge->themeUpdateJs()), BrowserWidget::Ran);
    QCOMPARE(eval(view, "document.querySelectorAll('#tessaravine-theme').length").toInt(), 1);
    QString expected = ThemeCss;
    expected.replace('\n', ' ');
    QCOMPARE(eval(view, "document.getElementById('tessaravine-theme').textContent").toString(),
             expected);
}

void TestTidewranglerPages::homeStates_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QString>("status");
    QTest::newRow("nothing") << QJsonObject() << "Not configured";
    QTest::newRow("only a token") << QJsonObject{{"relayAuthToken", Token}} << "No relay URL";
    QTest::newRow("remote ws") << QJsonObject{{"relayAuthToken", Token},
                                              {"relayUrl", "ws://relay.example:8080"}}
                               << "Connection failed: remote relays need wss://";
    QTest::newRow("closed before auth")
        << QJsonObject{{"relayAuthToken", Token}, {"relayUrl", "ws://127.0.0.1:1"}}
        << "Could not reach relay (Connection lost)";
}

void TestTidewranglerPages::homeStates()
{
    QFETCH(QJsonObject, config);
    QFETCH(QString, status);
    BrowserWidget *view = load("home", m_bridge->homePageUrl());
    QVERIFY(view);
    QVERIFY(view->executeJavaScript(
                QStringLiteral("window.__twConfig = %1; window.__twInit();").arg(compact(config))) ==
            BrowserWidget::Ran);
    QTRY_COMPARE(eval(view, "document.getElementById('statusText').textContent").toString(),
                 status);
    if (!config.contains("relayUrl"))
        QVERIFY(eval(view, "document.getElementById('configFields').classList.contains('visible')")
                    .toBool());
}

void TestTidewranglerPages::homeConnectsAndSaves()
{
    m_bridge->updateConfig(compact({{"relayUrl", m_relay->url().toString()},
                                    {"relayAuthToken", Token},
                                    {"anthropicApiKey", "sk-ant-stored"}}));
    BrowserWidget *view = load("home", m_bridge->homePageUrl());
    QVERIFY(view);
    QSignalSpy status(view, &BrowserWidget::twConnectionStatusChanged);
    QSignalSpy saved(view, &BrowserWidget::twConfigSaved);
    QVERIFY(view->executeJavaScript(m_bridge->homeInjectionScript()) == BrowserWidget::Ran);
    QTRY_COMPARE(eval(view, "document.getElementById('statusText').textContent").toString(),
                 QStringLiteral("Connected"));
    QVERIFY(eval(view, "document.getElementById('statusDot').className").toString() ==
            "status-dot connected");
    QVERIFY(m_relay->waitForFrames("ping", 1));
    // The page never held the key: its field shows the mask, which Save leaves out.
    const QString field = eval(view, "document.getElementById('cfgApiKey').value").toString();
    QVERIFY(!field.isEmpty() && !field.contains("sk-ant"));
    QVERIFY(!TestKit::readFile(m_bridge->htmlDir() + "/home.html").contains(Token.toUtf8()));

    eval(view, "document.getElementById('cfgRelayUrl').value = '  " + m_relay->url().toString() +
                   "  '; saveConfig();");
    QTRY_COMPARE(saved.count(), 1);
    const QJsonObject sent =
        QJsonDocument::fromJson(saved.first().first().toString().toUtf8()).object();
    QCOMPARE(sent, (QJsonObject{{"relayUrl", m_relay->url().toString()},
                                {"androidAllowedRoot", ""}}));
    // A changed key is sent; an emptied one as "".
    eval(view, "document.getElementById('cfgApiKey').value = ''; saveConfig();");
    QTRY_COMPARE(saved.count(), 2);
    QCOMPARE(QJsonDocument::fromJson(saved.last().first().toString().toUtf8())
                 .object()
                 .value("anthropicApiKey"),
             QJsonValue(""));
    QTRY_COMPARE(eval(view, "document.getElementById('statusText').textContent").toString(),
                 QStringLiteral("Connected"));
    Q_UNUSED(status);
}

void TestTidewranglerPages::homeReportsStatusOnChangeOnly()
{
    m_bridge->updateConfig(
        compact({{"relayUrl", m_relay->url().toString()}, {"relayAuthToken", Token}}));
    BrowserWidget *view = load("home", m_bridge->homePageUrl());
    QVERIFY(view);
    QSignalSpy status(view, &BrowserWidget::twConnectionStatusChanged);
    QVERIFY(view->executeJavaScript(m_bridge->homeInjectionScript()) == BrowserWidget::Ran);
    QTRY_VERIFY(!status.isEmpty() && status.last().first().toBool());
    const int before = int(status.size());
    m_relay->stopListening();
    QTRY_COMPARE(eval(view, "document.getElementById('statusText').textContent").toString(),
                 QStringLiteral("Reconnecting..."));
    // Several failed attempts later: one "false".
    QTest::qWait(5000);
    QCOMPARE(status.size(), before + 1);
    QCOMPARE(status.last().first().toBool(), false);
}

void TestTidewranglerPages::homeRefusalHidesTheToken()
{
    m_relay->setAuthMode(FakeRelay::AuthMode::Reject, "token " + Token + " is not known here");
    m_bridge->updateConfig(
        compact({{"relayUrl", m_relay->url().toString()}, {"relayAuthToken", Token}}));
    BrowserWidget *view = load("home", m_bridge->homePageUrl());
    QVERIFY(view);
    QVERIFY(view->executeJavaScript(m_bridge->homeInjectionScript()) == BrowserWidget::Ran);
    QTRY_COMPARE(eval(view, "document.getElementById('statusText').textContent").toString(),
                 QStringLiteral("Auth failed: token [redacted] is not known here"));
}

BrowserWidget *TestTidewranglerPages::openSession(const QString &channelId, const QString &name)
{
    Q_UNUSED(name);
    BrowserWidget *view = load(channelId, m_bridge->sessionPageUrl(channelId));
    return view;
}

void TestTidewranglerPages::sessionTerminal()
{
    m_bridge->updateConfig(
        compact({{"relayUrl", m_relay->url().toString()}, {"relayAuthToken", Token}}));
    const QString channel = QStringLiteral("sdk-page1");
    BrowserWidget *view = openSession(channel, QString());
    QVERIFY(view);
    // The page waits for its configuration, however long it takes.
    QTest::qWait(700);
    QVERIFY(m_relay->connections("app").isEmpty());
    QVERIFY(m_relay->frames("auth").size() <= 1); // the manager's own connection
    QVERIFY(view->executeJavaScript(
                QStringLiteral("window.__twConfig = Object.assign(%1, {channelId: %2});")
                    .arg(m_bridge->pageConfigJson(), QStringLiteral("'sdk-page1'"))) ==
            BrowserWidget::Ran);
    QTRY_COMPARE(m_relay->connections("app").size(), 1);
    const int app = m_relay->connections("app").first();
    const RelayFrame auth = m_relay->frames("auth").last();
    QCOMPARE(auth.message, (QJsonObject{{"type", "auth"}, {"token", Token}, {"clientType", "app"}}));

    // "é" split over two frames shows whole; another channel's output not at all.
    m_relay->sendTo(app, {{"type", "term_data"}, {"channel", channel},
                          {"data", QString::fromLatin1(QByteArray("ab\xc3").toBase64())}});
    m_relay->sendTo(app, {{"type", "term_data"}, {"channel", "sdk-other"},
                          {"data", QString::fromLatin1(QByteArray("OTHER").toBase64())}});
    m_relay->sendTo(app, {{"type", "term_data"}, {"channel", channel},
                          {"data", QString::fromLatin1(QByteArray("\xa9" "cd").toBase64())}});
    QTRY_VERIFY(rows(view).contains(QString::fromUtf8("ab\xc3\xa9" "cd")));
    QVERIFY(!rows(view).contains("OTHER"));

    // Typed text arrives as its UTF-8 bytes.
    view->webView()->setFocus();
    eval(view, "document.querySelector('.xterm-helper-textarea').focus()");
    QWidget *target = view->webView()->focusProxy() ? view->webView()->focusProxy()
                                                      : view->webView();
    for (const QString &text : {QStringLiteral("é"), QStringLiteral("€")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
    // An emoji comes from an input method (a key event carries one UTF-16 unit into the engine).
    QInputMethodEvent emoji;
    emoji.setCommitString(QString::fromUtf8("\xf0\x9f\x98\x80"));
    QApplication::sendEvent(target, &emoji);
    QVERIFY(m_relay->waitForFrames("term_input", 3));
    QByteArray typed;
    for (const RelayFrame &frame : m_relay->frames("term_input")) {
        QCOMPARE(frame.channel(), channel);
        typed += QByteArray::fromBase64(frame.message.value("data").toString().toLatin1());
    }
    QCOMPARE(typed, QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));

    // A resize sends the new size; the interrupt sends its request.
    m_relay->clearFrames();
    m_stack->resize(600, 400);
    QVERIFY(m_relay->waitForFrames("term_resize", 1));
    QVERIFY(m_relay->frames("term_resize").last().message.value("cols").toInt() > 10);
    eval(view, "sendInterrupt()");
    QVERIFY(m_relay->waitForFrames("interrupt_request", 1));
    QCOMPARE(m_relay->frames("interrupt_request").first().channel(), channel);

    // A frame over 1 MiB is ignored.
    const QByteArray big(800 * 1024, 'Z');
    m_relay->sendTo(app, {{"type", "term_data"}, {"channel", channel},
                          {"data", QString::fromLatin1(big.toBase64())}});
    m_relay->sendTo(app, {{"type", "term_data"}, {"channel", channel},
                          {"data", QString::fromLatin1(QByteArray("\r\nafter").toBase64())}});
    QTRY_VERIFY(rows(view).contains("after"));
    QVERIFY(!rows(view).contains("ZZZZ"));
}

void TestTidewranglerPages::sessionTextsAndPermission()
{
    m_bridge->updateConfig(
        compact({{"relayUrl", m_relay->url().toString()}, {"relayAuthToken", Token}}));
    const QString channel = QStringLiteral("sdk-page2");
    BrowserWidget *view = openSession(channel, QString());
    QVERIFY(view);
    QSignalSpy pending(view, &BrowserWidget::twPendingPermissionChanged);
    QSignalSpy renamed(view, &BrowserWidget::twSessionRenamed);
    // The name goes in as a JSON literal: quotes, a line break and markup stay text.
    const QString name = QStringLiteral("it's \"<b>x</b>\"\n\\");
    QString script = QStringLiteral("window.__twConfig = Object.assign(%1, {channelId: %2, "
                                    "channelName: %3});");
    script = script.arg(m_bridge->pageConfigJson(), QStringLiteral("'sdk-page2'"),
                        PageScript::jsonArg(name));
    QVERIFY(view->executeJavaScript(script) == BrowserWidget::Ran);
    QTRY_COMPARE(m_relay->connections("app").size(), 1);
    QCOMPARE(eval(view, "document.getElementById('sessionTitle').textContent").toString(), name);
    QCOMPARE(eval(view, "document.querySelectorAll('#sessionTitle b').length").toInt(), 0);
    const int app = m_relay->connections("app").first();

    m_relay->sendTo(app, {{"type", "channel_update"}, {"channel", channel},
                          {"name", "<i>New</i>"}, {"agentStatus", "running"}});
    QTRY_COMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().at(1).toString(), QStringLiteral("<i>New</i>"));
    QCOMPARE(eval(view, "document.getElementById('sessionTitle').textContent").toString(),
             QStringLiteral("<i>New</i>"));
    QVERIFY(eval(view, "document.getElementById('stopBtn').classList.contains('visible')").toBool());
    QCOMPARE(eval(view, "document.getElementById('statusBadge').textContent").toString(),
             QStringLiteral("RUNNING"));

    QElapsedTimer clock;
    clock.start();
    m_relay->sendTo(app, {{"type", "term_data"}, {"channel", channel},
                          {"data", QString::fromLatin1(
                                       QByteArray("Do you want to proceed?\r\n").toBase64())}});
    if (!pending.wait(2000))
        qWarning() << "rows:" << rows(view);
    QVERIFY(!pending.isEmpty());
    QVERIFY(pending.first().first().toBool());
    QVERIFY2(clock.elapsed() < 1200, qPrintable(QString::number(clock.elapsed())));
    // Scrolled out of the last 15 lines: "false".
    m_relay->sendTo(app, {{"type", "term_data"}, {"channel", channel},
                          {"data", QString::fromLatin1(QByteArray("line\r\n").repeated(60).toBase64())}});
    QTRY_COMPARE(pending.size(), 2);
    QCOMPARE(pending.last().first().toBool(), false);
}

void TestTidewranglerPages::sessionDecodesTerminalData()
{
    m_bridge->updateConfig(
        compact({{"relayUrl", m_relay->url().toString()}, {"relayAuthToken", Token}}));
    const QString channel = QStringLiteral("sdk-page3");
    BrowserWidget *view = openSession(channel, QString());
    QVERIFY(view);
    // Every write into the session's terminal, as its bytes.
    eval(view, "window.__written = []; var write = Terminal.prototype.write;"
               "Terminal.prototype.write = function (data) {"
               "  if (this.element && this.element.closest('#terminal'))"
               "    window.__written.push(typeof data === 'string' ? 'text ' + data"
               "                                                   : Array.from(data).join(','));"
               "  return write.apply(this, arguments); }; true");
    QVERIFY(view->executeJavaScript(
                QStringLiteral("window.__twConfig = Object.assign(%1, {channelId: %2});")
                    .arg(m_bridge->pageConfigJson(), QStringLiteral("'sdk-page3'"))) ==
            BrowserWidget::Ran);
    QTRY_COMPARE(m_relay->connections("app").size(), 1);
    const int app = m_relay->connections("app").first();

    QByteArray every;
    for (int i = 0; i < 3 * 256; ++i)
        every += char(i % 256);
    QRandomGenerator random(32);
    for (int i = 0; i < 2234; ++i)
        every += char(random.bounded(256));
    // Each text as sent, and the bytes written (none: the frame is dropped).
    const QList<QPair<QString, QByteArray>> cases = {
        {QString::fromLatin1(every.left(3000).toBase64()), every.left(3000)},
        {QString::fromLatin1(every.left(3001).toBase64()), every.left(3001)}, // "=="
        {QString::fromLatin1(every.toBase64()), every},                       // "="
        {"fn5+Pz8/", "~~~???"},
        {"YR==", "a"}, // the unused bits are dropped
        {"YWI", "ab"}, // unpadded
        {" YW\nJj\t", "abc"},
        {"YW*j", QByteArray()},
        {"YQ==YQ==", QByteArray()},
        {"YWJjZ", QByteArray()},
        {QString::fromUtf8("YWJ\xc3\xa9"), QByteArray()},
        {"Y===", QByteArray()},
        {"YQ=a", QByteArray()},
        {"ZW5k", "end"},
    };
    QStringList expected;
    for (const auto &[text, bytes] : cases) {
        m_relay->sendTo(app, {{"type", "term_data"}, {"channel", channel}, {"data", text}});
        if (bytes.isEmpty())
            continue;
        QStringList values;
        for (const char c : bytes)
            values << QString::number(quint8(c));
        expected << values.join(',');
    }
    QTRY_COMPARE(eval(view, "window.__written.length").toInt(), int(expected.size()));
    QCOMPARE(eval(view, "window.__written").toStringList(), expected);
}

double TestTidewranglerPages::contrast(BrowserWidget *view, const QString &selector)
{
    return eval(
               view,
               QStringLiteral(
                   "(function () {"
                   "  function rgb(c) { return (c.match(/[\\d.]+/g) || []).map(Number); }"
                   "  function lum(v) {"
                   "    var a = v.slice(0, 3).map(function (x) { x /= 255;"
                   "      return x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4); });"
                   "    return 0.2126 * a[0] + 0.7152 * a[1] + 0.0722 * a[2]; }"
                   "  var el = document.querySelector(%1);"
                   "  if (!el) return -1;"
                   "  var back = null;"
                   "  for (var at = el; at && !back; at = at.parentElement) {"
                   "    var v = rgb(getComputedStyle(at).backgroundColor);"
                   "    if (v.length === 3 || (v.length === 4 && v[3] > 0)) back = v; }"
                   "  if (!back) return -2;"
                   "  var a = lum(rgb(getComputedStyle(el).color)), b = lum(back);"
                   "  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);"
                   "})()")
                   .arg(PageScript::jsonArg(selector)))
        .toDouble();
}

void TestTidewranglerPages::pagesReadableInBothThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

void TestTidewranglerPages::pagesReadableInBothThemes()
{
    QFETCH(bool, dark);
    Style::setDarkMode(dark);
    m_bridge = std::make_unique<TidewranglerManager>(nullptr, &Style::cssThemeVariables, QUrl());
    m_bridge->regeneratePages();
    m_bridge->updateConfig(
        compact({{"relayUrl", m_relay->url().toString()}, {"relayAuthToken", Token}}));

    BrowserWidget *home = load("home", m_bridge->homePageUrl());
    QVERIFY(home);
    for (const char *selector :
         {"h1", "#statusText", ".section-toggle", ".config-field label", ".hint", "#cfgRelayUrl"}) {
        const double ratio = contrast(home, QLatin1String(selector));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(selector).arg(ratio)));
    }

    const QString channel = QStringLiteral("sdk-theme");
    BrowserWidget *view = openSession(channel, QString());
    QVERIFY(view);
    QVERIFY(view->executeJavaScript(
                QStringLiteral("window.__twConfig = Object.assign(%1, {channelId: %2});")
                    .arg(m_bridge->pageConfigJson(), PageScript::jsonArg(channel))) ==
            BrowserWidget::Ran);
    QTRY_COMPARE(m_relay->connections("app").size(), 1);
    m_relay->sendTo(m_relay->connections("app").first(),
                    {{"type", "term_data"},
                     {"channel", channel},
                     {"data", QString::fromLatin1(QByteArray("plain text").toBase64())}});
    QTRY_VERIFY(rows(view).contains("plain text"));
    const auto colours = [&] {
        return eval(view, "[getComputedStyle(document.querySelector('.xterm-rows')).color,"
                          " getComputedStyle(document.body).backgroundColor].join(' / ')")
            .toString();
    };
    for (const char *selector : {".xterm-rows", "#sessionTitle"}) {
        const double ratio = contrast(view, QLatin1String(selector));
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 (%3)").arg(selector).arg(ratio).arg(colours())));
    }

    // The theme switches: the terminal follows, as the rest of the page does.
    const QString before = colours();
    Style::setDarkMode(!dark);
    QCOMPARE(view->executeJavaScript(m_bridge->themeUpdateJs()), BrowserWidget::Ran);
    QTRY_VERIFY(colours() != before);
    const QString after = colours();
    QTest::qWait(100);
    QCOMPARE(colours(), after);
    const double ratio = contrast(view, QStringLiteral(".xterm-rows"));
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 (%2)").arg(ratio).arg(after)));
    QVERIFY(before.section(" / ", 0, 0) != after.section(" / ", 0, 0));
    Style::setDarkMode(true);
}

TSV_WEBENGINE_TEST_MAIN(TestTidewranglerPages)
#include "tst_tidewranglerpages.moc"
