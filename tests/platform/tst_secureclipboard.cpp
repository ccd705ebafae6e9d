#include "platform/SecureClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "TestKit.h"

namespace {

const QString HintType = QStringLiteral("x-kde-passwordManagerHint");
constexpr int ShortDelayMs = 200;
// Long enough after the shortened delay for its timer to have fired on a slow machine.
constexpr int WellAfterDelayMs = ShortDelayMs * 5;

QClipboard *board()
{
    return QGuiApplication::clipboard();
}

bool offersHint()
{
    const QMimeData *data = board()->mimeData();
    return data && data->hasFormat(HintType);
}

} // namespace

class TestSecureClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void secretIsMarkedAndClearedAfterTheDelay();
    void laterCopyIsKept_data();
    void laterCopyIsKept();
    void newSecretRestartsTheTimer();
    void plainCopyCarriesNoHint();
    void emptySecretDoesNothing();
};

void TestSecureClipboard::initTestCase()
{
    QCOMPARE(SecureClipboard::clearDelay(), SecureClipboard::DefaultClearDelayMs);
    QCOMPARE(SecureClipboard::DefaultClearDelayMs, 30000);
    SecureClipboard::setClearDelay(ShortDelayMs);
}

void TestSecureClipboard::init()
{
    board()->clear();
}

void TestSecureClipboard::secretIsMarkedAndClearedAfterTheDelay()
{
    SecureClipboard::copySecret(QStringLiteral("hunter2"));
    QCOMPARE(board()->text(), QStringLiteral("hunter2"));
    QVERIFY(offersHint());
    QCOMPARE(board()->mimeData()->data(HintType), QByteArrayLiteral("secret"));

    QTRY_VERIFY_WITH_TIMEOUT(board()->text().isEmpty(), 5000);
}

void TestSecureClipboard::laterCopyIsKept_data()
{
    QTest::addColumn<bool>("throughSecureClipboard");
    QTest::newRow("copyText") << true;
    QTest::newRow("another program") << false;
}

void TestSecureClipboard::laterCopyIsKept()
{
    QFETCH(bool, throughSecureClipboard);
    SecureClipboard::copySecret(QStringLiteral("s3cret"));
    if (throughSecureClipboard) {
        SecureClipboard::copyText(QStringLiteral("user@example.com"));
    } else {
        board()->setText(QStringLiteral("user@example.com"));
    }
    QTest::qWait(WellAfterDelayMs);
    QCOMPARE(board()->text(), QStringLiteral("user@example.com"));
}

void TestSecureClipboard::newSecretRestartsTheTimer()
{
    SecureClipboard::copySecret(QStringLiteral("first"));
    SecureClipboard::copySecret(QStringLiteral("second"));
    QCOMPARE(board()->text(), QStringLiteral("second"));
    // The timer follows the newest secret, so the second one is the one cleared.
    QTRY_VERIFY_WITH_TIMEOUT(board()->text().isEmpty(), 5000);
}

void TestSecureClipboard::plainCopyCarriesNoHint()
{
    SecureClipboard::copyText(QStringLiteral("https://example.com/page"));
    QCOMPARE(board()->text(), QStringLiteral("https://example.com/page"));
    QVERIFY(!offersHint());
    QTest::qWait(WellAfterDelayMs);
    QCOMPARE(board()->text(), QStringLiteral("https://example.com/page"));
}

void TestSecureClipboard::emptySecretDoesNothing()
{
    SecureClipboard::copyText(QStringLiteral("keep me"));
    SecureClipboard::copySecret(QString());
    QCOMPARE(board()->text(), QStringLiteral("keep me"));
    QVERIFY(!offersHint());
    QTest::qWait(WellAfterDelayMs);
    QCOMPARE(board()->text(), QStringLiteral("keep me"));
}

TSV_TEST_MAIN(TestSecureClipboard)
#include "tst_secureclipboard.moc"
