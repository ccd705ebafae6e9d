// Every log line of the web-view layer that names an address, or quotes a page's own text, holds
// the address's redacted form only: never its user name, password, query or fragment.

#include <QTemporaryDir>

#include "tst_engine_support.h"

#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/WebEngineContext.h"
#include "core/HeldSecrets.h"
#include "core/NavLog.h"

using namespace EngineTest;

namespace {

// What no log line may show.
const QStringList kSecrets{"alice", "s3cretpw", "QTOKEN", "FRAGX", "held-relay-token-5"};

// The page logs its own address and another one and a held secret, throws with an address in
// the message, asks the local scheme for an image, sends a bridge command meant for the generated
// pages and opens a local page, each address with a user, a password, a query and a fragment.
const QByteArray kLeakyPage = R"(<html><body><script>
var secret = 'http://alice:s3cretpw@example.test/x?tok=QTOKEN#FRAGX';
console.error('fetch failed for ' + location.href + ' and ' + secret);
console.error('relay error: token held-relay-token-5 is not known here');
console.log('not logged at all: ' + secret);
setTimeout(function () { throw new Error('bad ' + secret); }, 0);
var img = new Image();
img.src = 'tsrv://alice:s3cretpw@profile-pages/x.png?tok=QTOKEN#FRAGX';
document.body.appendChild(img);
window.CefViewClient.invoke('PROFILE_DELETE');
window.open('tsrv://alice:s3cretpw@profile-pages/p.html?tok=QTOKEN#FRAGX');
</script></body></html>)";

} // namespace

class TestLogRedaction : public QObject
{
    Q_OBJECT

private slots:
    void noLineHoldsSecrets()
    {
        TestKit::TempHome home;
        SettleOnExit settle;
        WebEngineContext context;
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", "/leak",
                     TestKit::HttpReply::text(kLeakyPage)
                         .withHeader("Content-Type", "text/html; charset=utf-8"));
        QTemporaryDir pages;
        QVERIFY(pages.isValid());

        // A secret the program holds, which a page may quote from a peer.
        HeldSecrets::hold(QStringLiteral("relay token"), QStringLiteral("held-relay-token-5"));
        LogRecorder log;
        BrowserWidget widget("p1");
        widget.setBrowserKey("p1:tab9");
        widget.webView()->addLocalFolderResource(pages.path(), "tsrv://profile-pages");
        QUrl page = server.url("/leak?tok=QTOKEN#FRAGX");
        page.setUserInfo("alice:s3cretpw");
        QSignalSpy finished(&widget, &BrowserWidget::loadFinished);
        widget.loadUrl(page.toString());
        QVERIFY(finished.wait(15000));
        // A program's own load of a local page that is not there.
        widget.loadUrl("tsrv://alice:s3cretpw@profile-pages/missing.html?tok=QTOKEN#FRAGX");
        QVERIFY(!BrowserWidget::openExternally(
            QUrl("smb://alice:s3cretpw@files.example/share?tok=QTOKEN#FRAGX")));

        const QString origin = server.baseUrl().toString();
        const QStringList expected{
            "[WebPage] " + origin + "/leak:",
            "fetch failed for " + origin + "/leak and http://example.test/x",
            "Uncaught Error: bad http://example.test/x",
            "relay error: token [redacted] is not known here",
            "[LocalScheme] refused tsrv://profile-pages/x.png requested by " + origin,
            "[BrowserWidget] dropped PROFILE_DELETE from " + origin + "/leak (p1:tab9)",
            "[NewWindow] refused tsrv://profile-pages/p.html from " + origin + "/leak (p1:tab9)",
            "[LocalScheme] not served: tsrv://profile-pages/missing.html",
            "[BrowserWidget] not opening externally: smb://files.example/share",
        };
        for (const QString &line : expected)
            QTRY_VERIFY2_WITH_TIMEOUT(log.contains(line), qPrintable(line), 10000);

        const QString navigation = QString::fromUtf8(TestKit::readFile(NavLog::filePath()));
        QVERIFY2(navigation.contains("LOAD [p1:tab9] " + origin + "/leak\n"),
                 qPrintable(navigation));
        QVERIFY2(navigation.contains("LOAD [p1:tab9] tsrv://profile-pages/missing.html\n"),
                 qPrintable(navigation));
        const QStringList lines = log.lines() + navigation.split('\n');
        for (const QString &line : lines) {
            for (const QString &secret : kSecrets)
                QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
        }
    }
};

TSV_ENGINE_TEST_MAIN(TestLogRedaction)
#include "tst_logredaction.moc"
