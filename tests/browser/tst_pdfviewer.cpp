#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebEnginePage>

#include <optional>

#include "TestKit.h"
#include "WebTestMain.h"
#include "browser/BrowserWidget.h"
#include "browser/PdfViewer.h"
#include "browser/WebEngineContext.h"

namespace {

QByteArray rc4(const QByteArray &key, const QByteArray &data)
{
    unsigned char box[256];
    for (int i = 0; i < 256; ++i)
        box[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + box[i] + static_cast<unsigned char>(key[i % key.size()])) & 255;
        std::swap(box[i], box[j]);
    }
    QByteArray out = data;
    for (int n = 0, i = 0, j = 0; n < out.size(); ++n) {
        i = (i + 1) & 255;
        j = (j + box[i]) & 255;
        std::swap(box[i], box[j]);
        out[n] = char(out[n] ^ box[(box[i] + box[j]) & 255]);
    }
    return out;
}

QByteArray md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

// The standard security handler, revision 2 (RC4, 40-bit key), enough for a password prompt.
struct PdfEncryption
{
    explicit PdfEncryption(const QByteArray &userPassword)
    {
        static const QByteArray padding =
            QByteArray::fromHex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A");
        const QByteArray padded = QByteArray(userPassword + padding).left(32);
        owner = rc4(md5(padded).left(5), padded); // owner password = user password
        const qint32 permissions = -44;
        QByteArray p(4, 0);
        for (int i = 0; i < 4; ++i)
            p[i] = char((permissions >> (8 * i)) & 0xff);
        key = md5(padded + owner + p + id).left(5);
        user = rc4(key, padding);
    }
    QByteArray objectKey(int number) const
    {
        QByteArray salt(5, 0);
        salt[0] = char(number & 0xff);
        salt[1] = char((number >> 8) & 0xff);
        salt[2] = char((number >> 16) & 0xff);
        return md5(key + salt).left(10);
    }
    QByteArray id = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QByteArray owner, user, key;
};

// A small valid PDF: one Helvetica text line per page, with a document title; encrypted when a
// user password is given.
QByteArray makePdf(const QStringList &pageTexts, const QByteArray &title,
                   const QByteArray &password = {})
{
    std::optional<PdfEncryption> crypt;
    if (!password.isEmpty())
        crypt.emplace(password);
    auto text = [&](int object, const QByteArray &plain) -> QByteArray {
        return crypt ? "<" + rc4(crypt->objectKey(object), plain).toHex() + ">" : "(" + plain + ")";
    };
    QList<QByteArray> objects;
    QByteArray kids;
    for (int i = 0; i < pageTexts.size(); ++i)
        kids += QByteArray::number(5 + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " +
                   QByteArray::number(pageTexts.size()) + " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    objects << "<< /Title " + text(4, title) + " >>";
    for (int i = 0; i < pageTexts.size(); ++i) {
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                       QByteArray::number(6 + 2 * i) +
                       " 0 R /Resources << /Font << /F1 3 0 R >> >> >>";
        QByteArray content = "BT /F1 24 Tf 72 700 Td (" + pageTexts[i].toLatin1() + ") Tj ET";
        if (crypt)
            content = rc4(crypt->objectKey(6 + 2 * i), content);
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                       "\nendstream";
    }
    QByteArray trailerExtra;
    if (crypt) {
        objects << "<< /Filter /Standard /V 1 /R 2 /O <" + crypt->owner.toHex() + "> /U <" +
                       crypt->user.toHex() + "> /P -44 >>";
        trailerExtra = " /Encrypt " + QByteArray::number(objects.size()) + " 0 R /ID [<" +
                       crypt->id.toHex() + "> <" + crypt->id.toHex() + ">]";
    }
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R /Info 4 0 R" + trailerExtra + " >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

const QString ProfileId = QStringLiteral("0a1b2c3d4");

} // namespace

class TestPdfViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void viewerUrl_data();
    void viewerUrl();
    void rendersACachedPdf();
    void asksForThePasswordOfAProtectedPdf();
    void showsAMessageInsteadOfOtherFiles_data();
    void showsAMessageInsteadOfOtherFiles();

private:
    // Polls the viewer page until `expression` (a JS expression) is truthy; returns its JSON.
    QString waitFor(BrowserWidget *view, const QString &expression, const QString &report);

    QPointer<BrowserWidget> m_view;
};

void TestPdfViewer::initTestCase()
{
    QVERIFY(WebEngineContext::instance());
    QVERIFY(QDir(PdfViewer::cacheDir()).exists());
    QVERIFY(PdfViewer::cacheDir().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    PdfViewer::installOn(ProfileId);
}

void TestPdfViewer::cleanup()
{
    delete m_view.data();
}

void TestPdfViewer::viewerUrl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "report.pdf" << true;
    QTest::newRow("query and url characters") << "a b+c&d=e#f%20g?.pdf" << true;
    QTest::newRow("non-ascii") << QStringLiteral("r\u00e9sum\u00e9 \u6587\u4ef6.pdf") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent path") << "../profiles.json" << false;
    QTest::newRow("sub folder") << "sub/x.pdf" << false;
    QTest::newRow("backslash") << "sub\\x.pdf" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
}

void TestPdfViewer::viewerUrl()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    const QUrl url = PdfViewer::viewerUrlFor(name);
    QCOMPARE(url.isEmpty(), !valid);
    if (!valid)
        return;
    QCOMPARE(url.scheme(), WebEngineContext::localScheme());
    QCOMPARE(url.host(), QStringLiteral("pdfjs"));
    QCOMPARE(url.path(), QStringLiteral("/viewer.html"));
    QVERIFY(!url.hasFragment());
    // The page reads the name with URLSearchParams, where "+" means a blank: nothing of the name
    // may reach the query unencoded.
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded), name);
    QVERIFY(!url.query(QUrl::FullyEncoded).contains(QLatin1Char('+')));
}

QString TestPdfViewer::waitFor(BrowserWidget *view, const QString &expression,
                               const QString &report)
{
    QString last;
    bool done = false;
    QDeadlineTimer deadline(15000);
    while (!done && !deadline.hasExpired()) {
        bool answered = false;
        view->page()->runJavaScript(
            QStringLiteral("(function () { try { return [!!(%1), JSON.stringify(%2)]; }"
                           " catch (e) { return [false, String(e)]; } })()")
                .arg(expression, report),
            [&](const QVariant &result) {
                const QVariantList pair = result.toList();
                done = pair.value(0).toBool();
                last = pair.value(1).toString();
                answered = true;
            });
        while (!answered && !deadline.hasExpired())
            QTest::qWait(20);
        if (!done)
            QTest::qWait(100);
    }
    return last;
}

void TestPdfViewer::rendersACachedPdf()
{
    const QString name = QStringLiteral("quarterly report+final & notes.pdf");
    QVERIFY(TestKit::writeFile(
        QDir(PdfViewer::cacheDir()).filePath(name),
        makePdf({QStringLiteral("Hello from page one"), QStringLiteral("Second page marker")},
                "Quarterly Report")));
    m_view = new BrowserWidget(ProfileId);
    m_view->resize(900, 700);
    m_view->show();
    QSignalSpy titles(m_view.data(), &BrowserWidget::titleChanged);
    m_view->loadUrl(PdfViewer::viewerUrlFor(name).toString());

    const QString state = waitFor(
        m_view,
        QStringLiteral("document.body && document.body.dataset.state === 'ready' && "
                       "document.querySelectorAll('.page[data-rendered]').length === 2"),
        QStringLiteral("{pages: document.body && document.body.dataset.pageCount, "
                       "text: Array.from(document.querySelectorAll('.textLayer'))"
                       ".map(e => e.textContent).join('|'), title: document.title, "
                       "state: document.body && document.body.dataset.state, "
                       "ink: (() => { const c = document.querySelector('.page canvas'); "
                       "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; "
                       "let n = 0; for (let i = 0; i < d.length; i += 4) if (d[i] < 128) n++; "
                       "return n; })()}"));
    const QJsonObject result = QJsonDocument::fromJson(state.toUtf8()).object();
    QCOMPARE(result.value(QStringLiteral("state")).toString(), QStringLiteral("ready"));
    QCOMPARE(result.value(QStringLiteral("pages")).toString(), QStringLiteral("2"));
    QCOMPARE(result.value(QStringLiteral("text")).toString(),
             QStringLiteral("Hello from page one|Second page marker"));
    // The text is drawn on the canvas too, not only laid out for selection.
    QVERIFY(result.value(QStringLiteral("ink")).toInt() > 100);
    // The document's own title becomes the page title, so a tab shows it.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->title(), QStringLiteral("Quarterly Report"), 5000);
}

void TestPdfViewer::asksForThePasswordOfAProtectedPdf()
{
    const QString name = QStringLiteral("payslip.pdf");
    QVERIFY(TestKit::writeFile(QDir(PdfViewer::cacheDir()).filePath(name),
                               makePdf({QStringLiteral("Secret page")}, "Payslip", "opensesame")));
    m_view = new BrowserWidget(ProfileId);
    m_view->resize(800, 600);
    m_view->show();
    m_view->loadUrl(PdfViewer::viewerUrlFor(name).toString());
    const QString label = QStringLiteral("document.getElementById('passwordLabel').textContent");
    QCOMPARE(waitFor(m_view, QStringLiteral("document.body.dataset.state === 'password'"), label),
             QStringLiteral("\"This PDF is protected. Enter its password:\""));

    auto answer = [this](const QString &password) {
        m_view->page()->runJavaScript(
            QStringLiteral("document.getElementById('password').value = '%1';"
                           "document.getElementById('passwordForm').requestSubmit();")
                .arg(password));
    };
    answer(QStringLiteral("wrong"));
    QCOMPARE(waitFor(m_view,
                     QStringLiteral("document.body.dataset.state === 'password' && "
                                    "%1.startsWith('That')")
                         .arg(label),
                     label),
             QStringLiteral("\"That password is not correct. Try again:\""));
    answer(QStringLiteral("opensesame"));
    const QString text =
        waitFor(m_view, QStringLiteral("document.querySelector('.page[data-rendered]')"),
                QStringLiteral("document.querySelector('.textLayer').textContent"));
    QCOMPARE(text, QStringLiteral("\"Secret page\""));
    QTRY_COMPARE_WITH_TIMEOUT(m_view->title(), QStringLiteral("Payslip"), 5000);
}

void TestPdfViewer::showsAMessageInsteadOfOtherFiles_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file") << ""
                             << "No PDF to show.";
    QTest::newRow("parent path") << "file=..%2Fprofiles.json"
                                 << "No PDF to show.";
    QTest::newRow("address") << "file=http%3A%2F%2F127.0.0.1%2Fx.pdf"
                             << "No PDF to show.";
    QTest::newRow("missing file") << "file=absent.pdf"
                                  << "This PDF could not be opened.";
    QTest::newRow("not a pdf") << "file=broken.pdf"
                               << "This PDF could not be opened.";
}

void TestPdfViewer::showsAMessageInsteadOfOtherFiles()
{
    QFETCH(QString, query);
    QFETCH(QString, message);
    QVERIFY(TestKit::writeFile(QDir(PdfViewer::cacheDir()).filePath(QStringLiteral("broken.pdf")),
                               "this is not a PDF"));
    m_view = new BrowserWidget(ProfileId);
    m_view->resize(800, 600);
    m_view->show();
    m_view->loadUrl(QStringLiteral("tsrv://pdfjs/viewer.html?") + query);
    const QString shown =
        waitFor(m_view, QStringLiteral("document.body && document.body.dataset.state === 'error'"),
                QStringLiteral("document.getElementById('message').textContent"));
    QCOMPARE(shown, QStringLiteral("\"%1\"").arg(message));
}

TSV_WEBENGINE_TEST_MAIN(TestPdfViewer)

#include "tst_pdfviewer.moc"
