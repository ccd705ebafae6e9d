// BrowserWidget against the real engine: script execution states, field tracking and filling,
// vault buttons, downloads, popups, PDFs, the navigation log and suspending.

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "tst_engine_support.h"

#include "browser/BrowserScripts.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/PdfViewer.h"
#include "browser/PopupWindow.h"
#include "browser/ScreenPicker.h"
#include "browser/WebEngineContext.h"
#include "core/NavLog.h"

using namespace EngineTest;

namespace {

TestKit::HttpReply html(const QByteArray &body)
{
    return TestKit::HttpReply::text(body).withHeader("Content-Type", "text/html; charset=utf-8");
}

const QByteArray kFormPage =
    "<html><body>"
    "<input id='user' name='login' type='EMAIL' autocomplete='username' placeholder='Mail'>"
    "<input id='box' type='checkbox'>"
    "<textarea id='notes'></textarea>"
    "<div id='host'></div>"
    "<script>"
    "window.__events = [];"
    "['user', 'notes'].forEach(function (id) {"
    "  var el = document.getElementById(id);"
    "  el.addEventListener('input', function (e) { __events.push(id + ':input:' + e.bubbles); });"
    "  el.addEventListener('change', function (e) { __events.push(id + ':change:' + e.bubbles); });"
    "});"
    "var root = document.getElementById('host').attachShadow({mode: 'open'});"
    "root.innerHTML = \"<input id='inner' name='deep'>\";"
    "</script></body></html>";

} // namespace

class TestBrowserWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<WebEngineContext> m_context;

    static bool loadAndWait(BrowserWidget &widget, const QUrl &url)
    {
        QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(url.toString());
        return finished.wait(15000) && finished.last().value(0).toBool();
    }

    static void showAndFocus(BrowserWidget &widget)
    {
        widget.resize(800, 600);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        widget.webView()->setFocus();
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_server->route("GET", "/form", html(kFormPage));
        m_server->route("GET", "/plain", html("<title>plain</title><p>plain</p>"));
        TestKit::HttpReply slow = html("<title>slow</title><p>slow</p>");
        slow.delayMs = 3000;
        m_server->route("GET", "/slow", slow);
        m_context = std::make_unique<WebEngineContext>();
    }
    void cleanupTestCase()
    {
        m_context.reset();
        QTest::qWait(300); // see SettleOnExit
        m_server.reset();
        m_home.reset();
    }

    void resultNames_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("ran") << 0 << "ran";
        QTest::newRow("no view") << 1 << "no-view";
        QTest::newRow("not created") << 2 << "not-created";
        QTest::newRow("loading") << 3 << "loading";
        QTest::newRow("other") << 4 << "unknown";
        QTest::newRow("negative") << -1 << "unknown";
    }
    void resultNames()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(BrowserWidget::jsExecResultName(value), name);
    }

    // Not created before the first load, loading while the page loads, ran afterwards; no view
    // once the engine view is gone (and loadUrl then does nothing).
    void executeJavaScriptStates()
    {
        BrowserWidget widget("p1");
        QCOMPARE(widget.executeJavaScript("1"), BrowserWidget::NotCreated);
        QCOMPARE(widget.currentUrl(), QString());
        QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(m_server->url("/slow").toString());
        QVERIFY(m_server->waitForRequests(1, 10000));
        QCOMPARE(widget.executeJavaScript("window.__ran = 'early'"), BrowserWidget::Loading);
        QVERIFY(finished.wait(15000));
        QCOMPARE(widget.executeJavaScript("window.__ran = 'late'"), BrowserWidget::Ran);
        QTRY_COMPARE(runJs(widget.page(), "window.__ran").toString(), QString("late"));
        QCOMPARE(widget.currentUrl(), m_server->url("/slow").toString());
        QCOMPARE(widget.title(), QString("slow"));

        delete widget.webView();
        QVERIFY(!widget.webView());
        QCOMPARE(widget.executeJavaScript("1"), BrowserWidget::NoView);
        widget.loadUrl(m_server->url("/plain").toString()); // must not crash
    }

    // loadUrl logs the address without its query and fragment.
    void loadUrlLogsRedactedAddress()
    {
        BrowserWidget widget("p1");
        widget.setBrowserKey("p1:app7");
        QVERIFY(loadAndWait(widget, m_server->url("/plain?code=SECRET#token=SECRET2")));
        const QString log = QString::fromUtf8(TestKit::readFile(NavLog::filePath()));
        QVERIFY2(log.contains("LOAD [p1:app7] " + m_server->url("/plain").toString()),
                 qPrintable(log));
        QVERIFY(!log.contains("SECRET"));
    }

    // Focusing a text field reports it; blurring restores its autocomplete attribute.
    void fieldTracking()
    {
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/form")));
        QSignalSpy focused(&widget, &BrowserWidget::fieldFocused);
        QSignalSpy blurred(&widget, &BrowserWidget::fieldBlurred);
        runJs(widget.page(), "document.getElementById('box').focus(); true");
        runJs(widget.page(), "document.getElementById('user').focus(); true");
        // runJs() spins the event loop, so signals may already be in: count, not wait.
        QTRY_VERIFY_WITH_TIMEOUT(focused.count() >= 1, 10000);
        QCOMPARE(focused.count(), 1); // the checkbox is no text field
        const QJsonObject field =
            QJsonDocument::fromJson(focused.first().value(0).toString().toUtf8()).object();
        QCOMPARE(field.value("name").toString(), QString("login"));
        QCOMPARE(field.value("id").toString(), QString("user"));
        QCOMPARE(field.value("type").toString(), QString("email"));
        QCOMPARE(field.value("autocomplete").toString(), QString("username"));
        QCOMPARE(field.value("placeholder").toString(), QString("Mail"));
        QVERIFY(field.value("rect").toObject().value("width").toDouble() > 0);
        QVERIFY(field.value("rect").toObject().contains("top"));
        QVERIFY(field.value("dpr").toDouble() >= 1);
        QCOMPARE(
            runJs(widget.page(), "document.getElementById('user').getAttribute('autocomplete')")
                .toString(),
            QString("off"));

        runJs(widget.page(), "document.getElementById('user').blur(); true");
        QTRY_COMPARE_WITH_TIMEOUT(blurred.count(), 1, 10000);
        QCOMPARE(
            runJs(widget.page(), "document.getElementById('user').getAttribute('autocomplete')")
                .toString(),
            QString("username"));
        QVERIFY(runJs(widget.page(), "window.__tessaravineField === null").toBool());

        // A field inside an open shadow root is found through the composed path.
        runJs(widget.page(),
              "document.getElementById('host').shadowRoot.getElementById('inner').focus(); true");
        QTRY_COMPARE_WITH_TIMEOUT(focused.count(), 2, 10000);
        QCOMPARE(QJsonDocument::fromJson(focused.last().value(0).toString().toUtf8())
                     .object()
                     .value("name")
                     .toString(),
                 QString("deep"));
    }

    // A submitted form reports its text fields with their own autocomplete, never a password;
    // a form inside an open shadow root is seen once focus has been there.
    void formSubmitReportsFields()
    {
        m_server->route(
            "GET", "/submit",
            html("<form id='f' action='#'><input name='city' autocomplete='address-level2'>"
                 "<input type='password' name='pw' value='hunter2'><input type='checkbox' "
                 "name='c' checked><textarea name='note'>n</textarea></form>"
                 "<div id='host'></div><script>var r = document.getElementById('host')"
                 ".attachShadow({mode: 'open'}); r.innerHTML = \"<form id='g' action='#'>"
                 "<input name='deep'></form>\"; document.addEventListener('submit', "
                 "function (e) { e.preventDefault(); }, false); r.addEventListener('submit', "
                 "function (e) { e.preventDefault(); }, false);</script>"));
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/submit")));
        QSignalSpy focused(&widget, &BrowserWidget::fieldFocused);
        QSignalSpy submitted(&widget, &BrowserWidget::fieldHistorySubmitted);
        runJs(widget.page(), "var c = document.querySelector('[name=city]'); c.focus(); "
                             "c.value = 'Lyon'; true");
        QTRY_VERIFY_WITH_TIMEOUT(focused.count() >= 1, 10000);
        runJs(widget.page(), "document.getElementById('f').requestSubmit(); true");
        QTRY_COMPARE_WITH_TIMEOUT(submitted.count(), 1, 10000);
        const QJsonArray fields =
            QJsonDocument::fromJson(submitted.first().value(0).toString().toUtf8())
                .object()
                .value("fields")
                .toArray();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.at(0).toObject(), QJsonObject({{"name", "city"},
                                                       {"type", "text"},
                                                       {"autocomplete", "address-level2"},
                                                       {"value", "Lyon"}}));
        QCOMPARE(fields.at(1).toObject().value("type").toString(), QString("textarea"));
        QVERIFY(!submitted.first().value(0).toString().contains("hunter2"));

        runJs(widget.page(), "var d = r.querySelector('[name=deep]'); d.focus(); "
                             "d.value = 'inside'; r.getElementById('g').requestSubmit(); true");
        QTRY_COMPARE_WITH_TIMEOUT(submitted.count(), 2, 10000);
        QVERIFY(submitted.last().value(0).toString().contains("\"inside\""));
    }

    // A field focused before the tracking script arrives is reported at load end; scroll and
    // resize report its box at most once per 50 ms (one at once, one trailing).
    void fieldAlreadyFocusedAndRects()
    {
        m_server->route("GET", "/autofocus",
                        html("<div style='height:3000px'><input id='a' name='first' autofocus>"
                             "</div>"));
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QSignalSpy focused(&widget, &BrowserWidget::fieldFocused);
        QSignalSpy rects(&widget, &BrowserWidget::fieldRectChanged);
        QVERIFY(loadAndWait(widget, m_server->url("/autofocus")));
        QTRY_VERIFY_WITH_TIMEOUT(focused.count() >= 1, 10000);
        QCOMPARE(QJsonDocument::fromJson(focused.last().value(0).toString().toUtf8())
                     .object()
                     .value("name")
                     .toString(),
                 QString("first"));

        runJs(widget.page(), "for (var i = 0; i < 10; ++i) window.dispatchEvent(new "
                             "Event('scroll')); true");
        QTRY_COMPARE_WITH_TIMEOUT(rects.count(), 2, 10000);
        const QJsonObject rect =
            QJsonDocument::fromJson(rects.first().value(0).toString().toUtf8()).object();
        QVERIFY(rect.value("rect").toObject().contains("height"));
        QVERIFY(rect.contains("dpr"));
    }

    // The account script runs in an isolated world: it reads the account button's address, and
    // the page can neither see its state nor feed it.
    void accountDetectionScript()
    {
        m_server->route("GET", "/mail",
                        html("<a aria-label='Google Account: Ann Example (ann@example.com)' "
                             "href='#'><img src='/a.png'></a>"
                             "<script>window.__tsvAccount = {done: true, result: "
                             "{email: 'forged@evil.test'}};</script>"));
        BrowserWidget widget("p1");
        QVERIFY(loadAndWait(widget, m_server->url("/mail")));
        const quint32 isolated = QWebEngineScript::ApplicationWorld;
        QVERIFY(runJs(widget.page(), BrowserScripts::accountDetection(), 10000, isolated).toBool());
        QVariant result;
        QTRY_VERIFY_WITH_TIMEOUT(
            (result = runJs(widget.page(), BrowserScripts::accountResult(), 10000, isolated))
                    .isValid() &&
                !result.isNull(),
            10000);
        QCOMPARE(result.toMap().value("email").toString(), QString("ann@example.com"));
        // Only https avatars are fetched; this one is plain http.
        QCOMPARE(result.toMap().value("avatar").toString(), QString());
    }

    // The value arrives exactly (quotes, backslashes, line breaks, U+2028/U+2029) and the page
    // sees bubbling "input" and "change" events.
    void fillFocusedField()
    {
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/form")));
        QSignalSpy focused(&widget, &BrowserWidget::fieldFocused);

        runJs(widget.page(), "document.getElementById('user').focus(); true");
        QTRY_COMPARE_WITH_TIMEOUT(focused.count(), 1, 10000);
        const QString tricky = QString::fromUtf8("a'b\"c\\d\u2028e\u2029f</script>");
        QCOMPARE(widget.fillFocusedField(tricky), BrowserWidget::Ran);
        QTRY_COMPARE(runJs(widget.page(), "document.getElementById('user').value").toString(),
                     tricky);
        QCOMPARE(runJs(widget.page(), "__events.join(',')").toString(),
                 QString("user:input:true,user:change:true"));

        runJs(widget.page(), "document.getElementById('notes').focus(); true");
        QTRY_COMPARE_WITH_TIMEOUT(focused.count(), 2, 10000);
        QCOMPARE(widget.fillFocusedField("l1\r\nl2\rl3"), BrowserWidget::Ran);
        // A textarea reports every line break as "\n"; with the carriage returns dropped the
        // last two lines would run together.
        QTRY_COMPARE(runJs(widget.page(), "document.getElementById('notes').value").toString(),
                     QString("l1\nl2\nl3"));
    }

    // A vault click is a click of the pointer on a button the native side put up in this view:
    // nothing a page script sends, dispatches or restyles gives one.
    void vaultButtons()
    {
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/form")));
        QSignalSpy focused(&widget, &BrowserWidget::fieldFocused);
        QSignalSpy clicked(&widget, &BrowserWidget::fieldVaultClicked);
        QSignalSpy marker(&widget, &BrowserWidget::assistantOAuthResult);
        runJs(widget.page(), "document.getElementById('user').focus(); true");
        QTRY_COMPARE_WITH_TIMEOUT(focused.count(), 1, 10000);
        const auto hostShown = [&widget] {
            return runJs(widget.page(), "!!window.__tsvVaultHost", 10000,
                         QWebEngineScript::ApplicationWorld)
                .toBool();
        };

        const QString forged = "CefViewClient.invoke('FIELD_VAULT_CLICK', '%1');"
                               "CefViewClient.invoke('ASSISTANT_OAUTH_SUCCESS'); true";
        runJs(widget.page(), forged.arg("lastpass"));
        QTRY_COMPARE_WITH_TIMEOUT(marker.count(), 1, 10000);

        widget.showFieldVaultButtons(true, true);
        QTRY_VERIFY(hostShown());
        QCOMPARE(runJs(widget.page(), "typeof window.__tsvVaultHost").toString(),
                 QString("undefined"));
        runJs(widget.page(), forged.arg("lastpass"));
        runJs(widget.page(), "Array.prototype.forEach.call(document.querySelectorAll('*'),"
                             " function (e) { e.click(); }); true");
        runJs(widget.page(), forged.arg("bitwarden"));
        QTRY_COMPARE(marker.count(), 3);

        const QVariantMap box = runJs(widget.page(), "var r = document.getElementById('user')"
                                                     ".getBoundingClientRect();"
                                                     "({left: r.left, right: r.right,"
                                                     " middle: (r.top + r.bottom) / 2})")
                                    .toMap();
        const int middle = qRound(box.value("middle").toDouble());
        const QPoint bitwarden(qRound(box.value("right").toDouble()) - 6 - 11, middle);
        const QPoint lastPass = bitwarden - QPoint(22 + 2, 0);
        QWidget *pointer = widget.webView()->focusProxy();
        QVERIFY(pointer);
        // On the field, next to the buttons: no vault click.
        QTest::mouseClick(pointer, Qt::LeftButton, {},
                          QPoint(qRound(box.value("left").toDouble()) + 4, middle));
        QTest::mouseClick(pointer, Qt::LeftButton, {}, bitwarden);
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 5000);
        QCOMPARE(clicked.last().value(0).toString(), QString("bitwarden"));
        QTest::mouseClick(pointer, Qt::LeftButton, {}, lastPass);
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 2, 5000);
        QCOMPARE(clicked.last().value(0).toString(), QString("lastpass"));

        // Buttons blown up to catch clicks all over the page catch nothing.
        runJs(widget.page(), "Array.prototype.forEach.call(document.querySelectorAll('div'),"
                             " function (d) { if (d.style.zIndex === '2147483647')"
                             " d.style.transform = 'scale(12)'; }); true");
        QTest::mouseClick(pointer, Qt::LeftButton, {}, lastPass + QPoint(-60, 60));
        QTest::qWait(800);
        QCOMPARE(clicked.count(), 2);

        widget.hideFieldVaultButtons();
        QTRY_VERIFY(!hostShown());
        QTest::mouseClick(pointer, Qt::LeftButton, {}, lastPass);
        QTest::qWait(300);
        QCOMPARE(clicked.count(), 2);

        // Leaving the field takes the buttons away too.
        widget.showFieldVaultButtons(true, true);
        QTRY_VERIFY(hostShown());
        QSignalSpy blurred(&widget, &BrowserWidget::fieldBlurred);
        runJs(widget.page(), "document.getElementById('user').blur(); true");
        QTRY_COMPARE_WITH_TIMEOUT(blurred.count(), 1, 10000);
        QTRY_VERIFY(!hostShown());
        QTest::mouseClick(pointer, Qt::LeftButton, {}, bitwarden);
        runJs(widget.page(), forged.arg("bitwarden"));
        QTRY_COMPARE(marker.count(), 4);
        QTest::qWait(300);
        QCOMPARE(clicked.count(), 2);
    }

    // The icons of the vault buttons take a colour that stands out on the field they sit in.
    void vaultButtonTint_data()
    {
        QTest::addColumn<QString>("page");  // the body's background
        QTest::addColumn<QString>("field"); // the field's background
        QTest::addColumn<QString>("tint");
        QTest::newRow("plain field") << QString() << QString() << "#5f6368";
        QTest::newRow("dark field") << QString() << "rgb(30, 30, 30)"
                                    << "#e8eaed";
        QTest::newRow("transparent field on a dark page") << "#111"
                                                          << "transparent"
                                                          << "#e8eaed";
        QTest::newRow("light field on a dark page") << "#111"
                                                    << "#fafafa"
                                                    << "#5f6368";
    }

    void vaultButtonTint()
    {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, tint);
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/form")));
        QSignalSpy focused(&widget, &BrowserWidget::fieldFocused);
        runJs(widget.page(), QString("document.body.style.background = '%1';"
                                     "document.getElementById('user').style.background = '%2';"
                                     "document.getElementById('user').focus(); true")
                                 .arg(page, field));
        QTRY_COMPARE_WITH_TIMEOUT(focused.count(), 1, 10000);
        widget.showFieldVaultButtons(true, true);
        // The closed shadow root hides the buttons from the page, not from the view's own world.
        const QString fills = "(function () { var h = window.__tsvVaultHost;"
                              " return h ? h.buttons.map(function (b) {"
                              " return b.el.querySelector('path').getAttribute('fill'); })"
                              ".join(',') : ''; })()";
        QTRY_VERIFY(!runJs(widget.page(), fills, 10000, QWebEngineScript::ApplicationWorld)
                         .toString()
                         .isEmpty());
        QCOMPARE(runJs(widget.page(), fills, 10000, QWebEngineScript::ApplicationWorld).toString(),
                 tint + "," + tint);
    }

    // Downloads land in Downloads under the page's name reduced to a unique base name; a capture
    // destination takes the next ones and is announced.
    void downloads()
    {
        m_server->route("GET", "/file",
                        TestKit::HttpReply::text("payload")
                            .withHeader("Content-Type", "application/octet-stream")
                            .withHeader("Content-Disposition",
                                        "attachment; filename=\"../../.evil name.txt\""));
        BrowserWidget widget("p1");
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        QSignalSpy done(&widget, &BrowserWidget::downloadFinished);
        QSignalSpy captured(&widget, &BrowserWidget::capturedDownloadFinished);
        const QString downloads =
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);

        runJs(widget.page(), "location.href = '/file'; true");
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        QCOMPARE(done.last().value(0).toString(), QDir(downloads).filePath("evil name.txt"));
        QVERIFY(done.last().value(1).toBool());
        QCOMPARE(TestKit::readFile(downloads + "/evil name.txt"), QByteArray("payload"));

        runJs(widget.page(), "location.href = '/file'; true");
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 15000);
        QCOMPARE(done.last().value(0).toString(), QDir(downloads).filePath("evil name (1).txt"));

        const QString folder = m_home->filePath("capture/new");
        widget.setCaptureDestination(folder, 1);
        runJs(widget.page(), "location.href = '/file'; true");
        QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 1, 15000);
        QCOMPARE(captured.first().value(0).toString(), QDir(folder).filePath("evil name.txt"));
        runJs(widget.page(), "location.href = '/file'; true");
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 4, 15000);
        QCOMPARE(captured.count(), 1); // the destination cleared itself after one
        QCOMPARE(done.last().value(0).toString(), QDir(downloads).filePath("evil name (2).txt"));
    }

    // A PDF the page navigates to is kept in the PDF cache and shown in the bundled viewer.
    // (A PDF in a subframe is neither shown nor downloaded by this engine without its own
    // viewer plug-in.)
    void pdfOpensInViewer()
    {
        m_server->route("GET", "/doc.pdf",
                        TestKit::HttpReply::text("%PDF-1.4\n%%EOF\n")
                            .withHeader("Content-Type", "application/pdf"));
        BrowserWidget widget("p1");
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        QSignalSpy done(&widget, &BrowserWidget::downloadFinished);
        runJs(widget.page(), "location.href = '/doc.pdf'; true");
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        const QString path = done.last().value(0).toString();
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QFileInfo(PdfViewer::cacheDir()).absoluteFilePath());
        QTRY_COMPARE_WITH_TIMEOUT(QUrl(widget.currentUrl()).host(), QString("pdfjs"), 10000);
        QVERIFY(widget.currentUrl().contains(QFileInfo(path).fileName()));

        // A PDF behind a download link does not take over the view; it is saved as a file.
        m_server->route("GET", "/framed", html("<a id='d' href='/doc.pdf' download>pdf</a>"));
        QVERIFY(loadAndWait(widget, m_server->url("/framed")));
        runJs(widget.page(), "document.getElementById('d').click(); true");
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 15000);
        QCOMPARE(QFileInfo(done.last().value(0).toString()).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        QTest::qWait(300);
        QCOMPARE(widget.currentUrl(), m_server->url("/framed").toString());
    }

    // The page's icon is reported as a PNG data: address.
    void favicon()
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        m_server->route("GET", "/icon.png",
                        TestKit::HttpReply::text(png).withHeader("Content-Type", "image/png"));
        m_server->route("GET", "/with-icon",
                        html("<link rel='icon' href='/icon.png'><title>icon</title>"));
        BrowserWidget widget("p1");
        QSignalSpy icon(&widget, &BrowserWidget::faviconChanged);
        QVERIFY(loadAndWait(widget, m_server->url("/with-icon")));
        QTRY_VERIFY_WITH_TIMEOUT(icon.count() >= 1, 10000);
        const QString data = icon.last().value(0).toString();
        QVERIFY(data.startsWith("data:image/png;base64,"));
        QImage decoded;
        QVERIFY(decoded.loadFromData(
            QByteArray::fromBase64(data.mid(data.indexOf(',') + 1).toLatin1()), "PNG"));
        QCOMPARE(decoded.pixelColor(decoded.width() / 2, decoded.height() / 2), QColor(Qt::red));
    }

    // A dialog popup stays on the same profile in a PopupWindow; other new windows are
    // reported by address. Both are opened by a click, as a page may open none without one.
    void popups()
    {
        m_server->route("GET", "/click-open", html(clickOpenPage()));
        BrowserWidget widget("p1");
        showAndFocus(widget);
        const auto clicked = [&] {
            return runJs(widget.page(), "window.__clicks").toInt() > 0;
        };
        QVERIFY(loadAndWait(widget, clickOpenUrl(m_server->url("/click-open"),
                                                 m_server->url("/form").toString(), "_blank")));
        QSignalSpy popup(&widget, &BrowserWidget::popupRequested);
        QVERIFY(clickUntil(widget.webView(), clicked));
        QTRY_COMPARE_WITH_TIMEOUT(popup.count(), 1, 10000);
        QCOMPARE(popup.first().value(0).toString(), m_server->url("/form").toString());

        QVERIFY(loadAndWait(widget, clickOpenUrl(m_server->url("/click-open"),
                                                 m_server->url("/plain").toString(), "signin",
                                                 "popup,width=400,height=300")));
        QVERIFY(clickUntil(widget.webView(), clicked));
        PopupWindow *window = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((window = widget.window()->findChild<PopupWindow *>()), 10000);
        QCOMPARE(window->page()->profile(), widget.page()->profile());
        QTRY_COMPARE_WITH_TIMEOUT(runJs(window->page(), "location.href").toString(),
                                  m_server->url("/plain").toString(), 10000);
        // A download the popup starts is saved like one of the view's own.
        m_server->route("GET", "/popup-file",
                        TestKit::HttpReply::text("x")
                            .withHeader("Content-Type", "application/octet-stream")
                            .withHeader("Content-Disposition", "attachment; filename=p.bin"));
        QSignalSpy done(&widget, &BrowserWidget::downloadFinished);
        runJs(window->page(), "location.href = '/popup-file'; true");
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        QCOMPARE(QFileInfo(done.first().value(0).toString()).fileName(), QString("p.bin"));
        QPointer<PopupWindow> guard(window);
        runJs(widget.page(), "window.__w.close(); true");
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QCOMPARE(popup.count(), 1);
    }

    // A popup opened from a popup (a sign-in that asks for one more window) still saves its
    // downloads for the view that started it all.
    void nestedPopupDownloads()
    {
        m_server->route("GET", "/click-open", html(clickOpenPage()));
        m_server->route("GET", "/nested-file",
                        TestKit::HttpReply::text("y")
                            .withHeader("Content-Type", "application/octet-stream")
                            .withHeader("Content-Disposition", "attachment; filename=n.bin"));
        BrowserWidget widget("p1");
        showAndFocus(widget);
        const QString features = "popup,width=400,height=300";
        // The first popup shows a page that opens the second on a click.
        const QUrl second = clickOpenUrl(m_server->url("/click-open"),
                                         m_server->url("/form").toString(), "second", features);
        QVERIFY(loadAndWait(widget, clickOpenUrl(m_server->url("/click-open"), second.toString(),
                                                 "first", features)));
        QVERIFY(clickUntil(widget.webView(),
                           [&] { return runJs(widget.page(), "window.__clicks").toInt() > 0; }));
        PopupWindow *first = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((first = widget.window()->findChild<PopupWindow *>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(first->page()->url(), second, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(first->isVisible() && first->view()->focusProxy(), 10000);
        QVERIFY(clickUntil(first->view(),
                           [&] { return runJs(first->page(), "window.__clicks").toInt() > 0; }));
        PopupWindow *nested = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (PopupWindow *w : widget.window()->findChildren<PopupWindow *>()) {
                    if (w != first)
                        nested = w;
                }
                return nested != nullptr;
            }(),
            10000);
        // The document itself, not only the address the popup is going to.
        QTRY_COMPARE_WITH_TIMEOUT(runJs(nested->page(), "location.href").toString(),
                                  m_server->url("/form").toString(), 10000);
        QSignalSpy done(&widget, &BrowserWidget::downloadFinished);
        runJs(nested->page(), "location.href = '/nested-file'; true");
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        QVERIFY(done.first().value(1).toBool());
        QCOMPARE(QFileInfo(done.first().value(0).toString()).fileName(), QString("n.bin"));
        delete nested;
        delete first;
    }

    // The context menu of a link offers "Open Link in New Tab", reported with the address.
    void contextMenuOpenLinkInNewTab()
    {
        m_server->route("GET", "/links",
                        html("<a id='l' href='/form' style='position:absolute;left:10px;top:10px;"
                             "font-size:40px'>a link</a>"));
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/links")));
        QSignalSpy open(&widget, &BrowserWidget::openLinkInNewTabRequested);
        QWidget *target = widget.webView()->focusProxy();
        QVERIFY(target);
        QMenu *menu = nullptr;
        const auto menuShown = [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                    menu = m;
            }
            return menu != nullptr;
        };
        // A click that reaches the view before the renderer has laid the page out opens no
        // menu on a busy machine: click again until one shows (bounded).
        for (int attempt = 0; attempt < 10; ++attempt) {
            QTest::mouseClick(target, Qt::RightButton, {}, QPoint(30, 30));
            if (QTest::qWaitFor(menuShown, 1500))
                break;
        }
        QVERIFY(menu);
        QAction *action = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->text() == "Open Link in New Tab")
                action = a;
        }
        QVERIFY(action);
        action->trigger();
        menu->close();
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.first().value(0).toString(), m_server->url("/form").toString());
    }

    // A desktop-capture request asks the screen picker; Cancel reaches the page as
    // NotAllowedError. Measured on Qt 6.4 offscreen: after Share the permission is granted and
    // the engine then fails with NotReadableError (there is no display to capture); the engine
    // picks the screen itself.
    void desktopCaptureAsksScreenPicker_data()
    {
        QTest::addColumn<bool>("share");
        QTest::newRow("cancel") << false;
        QTest::newRow("share") << true;
    }
    void desktopCaptureAsksScreenPicker()
    {
        QFETCH(bool, share);
        int asked = 0;
        ScreenPicker::setAnswerHook([&](ScreenPicker &picker) {
            ++asked;
            (share ? picker.shareButton() : picker.cancelButton())->click();
        });
        BrowserWidget widget("p1");
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        runJs(widget.page(), "navigator.mediaDevices.getDisplayMedia({video: true})"
                             "  .then(function (s) { window.__share = 'stream';"
                             "    s.getTracks().forEach(function (t) { t.stop(); }); },"
                             "        function (e) { window.__share = e.name; }); true");
        QTRY_VERIFY_WITH_TIMEOUT(!runJs(widget.page(), "window.__share").toString().isEmpty(),
                                 10000);
        ScreenPicker::setAnswerHook({});
        QCOMPARE(asked, 1);
        const QString outcome = runJs(widget.page(), "window.__share").toString();
        qInfo().noquote() << "[measure] desktop capture after" << (share ? "Share:" : "Cancel:")
                          << outcome;
        if (share)
            QVERIFY(outcome != "NotAllowedError"); // granted; capturing is up to the display
        else
            QCOMPARE(outcome, QString("NotAllowedError"));
    }

    // The screen question runs a modal loop; a view closed while it is asked (its tab closed,
    // the window quitting) takes the dialog and the page with it, and the late answer goes
    // nowhere instead of into a deleted page.
    void viewClosedDuringScreenQuestion()
    {
        QPointer<BrowserWidget> widget = new BrowserWidget("p1");
        QVERIFY(loadAndWait(*widget, m_server->url("/plain")));
        bool asked = false;
        ScreenPicker::setAnswerHook([&](ScreenPicker &picker) {
            asked = true;
            QCOMPARE(picker.parentWidget(), widget.data());
            delete widget.data();
        });
        runJs(widget->page(), "navigator.mediaDevices.getDisplayMedia({video: true})"
                              "  .catch(function () {}); true");
        QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
        ScreenPicker::setAnswerHook({});
        QVERIFY(widget.isNull());
        // The engine is still fine: another view of the same storage loads.
        BrowserWidget next("p1");
        QVERIFY(loadAndWait(next, m_server->url("/plain")));
    }

    // Camera and microphone use are reported once the user allows them, and end with the page.
    void mediaStateFromPermissions()
    {
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        QSignalSpy media(&widget, &BrowserWidget::mediaStateChanged);
        runJs(widget.page(), "navigator.mediaDevices.getUserMedia({video: true, audio: true})"
                             "  .then(function () { window.__cam = 'ok'; },"
                             "        function (e) { window.__cam = e.name; }); true");
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                        box = b;
                }
                return box != nullptr;
            }(),
            10000);
        QVERIFY(box->text().contains("camera and microphone"));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
        QTRY_COMPARE_WITH_TIMEOUT(media.count(), 1, 10000);
        QCOMPARE(media.first(), QVariantList({false, true, true}));

        QVERIFY(loadAndWait(widget, m_server->url("/form")));
        QTRY_COMPARE(media.count(), 2);
        QCOMPARE(media.last(), QVariantList({false, false, false}));
    }

    // A question the user has not answered when the page loads anew goes away with the old
    // document: a late Yes cannot report the new page's camera in use.
    void permissionQuestionEndsWithThePage()
    {
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        QSignalSpy media(&widget, &BrowserWidget::mediaStateChanged);
        runJs(widget.page(), "navigator.mediaDevices.getUserMedia({video: true})"
                             "  .catch(function () {}); true");
        QPointer<QMessageBox> box;
        QTRY_VERIFY_WITH_TIMEOUT((box = widget.findChild<QMessageBox *>()) != nullptr, 10000);
        QVERIFY(loadAndWait(widget, m_server->url("/form")));
        QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), 5000);
        QCOMPARE(media.count(), 0);
    }

    // Scripts set by the main window run at every load end, after the field tracking.
    void loadEndScripts()
    {
        BrowserWidget::setLoadEndScripts({"window.__probe = typeof window.__tsvFieldTracking;"});
        BrowserWidget widget("p1");
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        QTRY_COMPARE(runJs(widget.page(), "window.__probe").toString(), QString("object"));
        BrowserWidget::setLoadEndScripts({});
    }

    // A suspended view has no renderer left; showing it again reloads the page.
    void suspend()
    {
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        QTRY_VERIFY(widget.page()->renderProcessPid() > 0);
        runJs(widget.page(), "window.__alive = true; true");

        widget.hide();
        widget.setSuspended(true);
        QVERIFY(widget.isSuspended());
        QTRY_VERIFY_WITH_TIMEOUT(widget.page()->renderProcessPid() == 0 ||
                                     widget.page()->lifecycleState() ==
                                         QWebEnginePage::LifecycleState::Discarded,
                                 10000);
        QCOMPARE(widget.executeJavaScript("1"), BrowserWidget::NotCreated);

        QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
        widget.show();
        QVERIFY(finished.wait(15000));
        QVERIFY(!widget.isSuspended());
        QCOMPARE(widget.page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
        QCOMPARE(widget.page()->url(), m_server->url("/plain"));
        QVERIFY(!runJs(widget.page(), "window.__alive === true").toBool()); // a fresh document
        QCOMPARE(widget.executeJavaScript("1"), BrowserWidget::Ran);
    }

    // A suspended view that is given a new address wakes up: it loads the address and shows it
    // once it is on screen again, instead of staying blank.
    void loadWakesSuspendedView()
    {
        BrowserWidget widget("p1");
        showAndFocus(widget);
        QVERIFY(loadAndWait(widget, m_server->url("/plain")));
        widget.hide();
        widget.setSuspended(true);
        QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(m_server->url("/form").toString());
        QVERIFY(!widget.isSuspended());
        // Waking may first finish (or abort) the old document; wait for the new one.
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && finished.last().value(0).toBool() &&
                                     widget.page()->url() == m_server->url("/form"),
                                 15000);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(widget.webView()->isVisible());
        QCOMPARE(widget.page()->url(), m_server->url("/form"));
        QCOMPARE(widget.executeJavaScript("1"), BrowserWidget::Ran);
    }
};

// Fake capture devices, so a page can ask for the camera without hardware (the permission
// question is still ours).
TSV_ENGINE_TEST_MAIN_WITH(TestBrowserWidget, QStringList{"--use-fake-device-for-media-stream"})
#include "tst_browserwidget.moc"
