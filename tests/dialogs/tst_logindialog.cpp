#include "dialogs/LoginDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "TestKit.h"

// The login dialog alone: what enables its buttons, what it emits and how it shows failures.
class TestLoginDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emailValidity_data();
    void emailValidity();
    void codeValidity_data();
    void codeValidity();
    void returnWithAnInvalidAddressExplains();
    void expiredCodeGoesBackToTheAddress();
    void incorrectCodeStaysOnTheCodePage();
    void waitAfterResendReplacesTheNote();
    void loadingBlocksBothFields();

private:
    struct Parts
    {
        QLineEdit *email, *code;
        QPushButton *next, *verify, *resend;
        QLabel *emailError, *status;
    };
    static Parts parts(LoginDialog &dialog)
    {
        return {dialog.findChild<QLineEdit *>("loginEmail"),
                dialog.findChild<QLineEdit *>("loginCode"),
                dialog.findChild<QPushButton *>("loginContinue"),
                dialog.findChild<QPushButton *>("loginVerify"),
                dialog.findChild<QPushButton *>("loginResend"),
                dialog.findChild<QLabel *>("loginEmailError"),
                dialog.findChild<QLabel *>("loginStatus")};
    }
    // Submits an address and lets the "server" answer that the code was sent.
    static void toCodePage(LoginDialog &dialog)
    {
        Parts p = parts(dialog);
        p.email->setText("me@example.com");
        p.next->click();
        dialog.showOtpPage();
    }
};

void TestLoginDialog::emailValidity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("submitted");

    QTest::newRow("blanks and capitals") << " Me@Example.COM " << true << "me@example.com";
    QTest::newRow("shortest") << "a@b.c" << true << "a@b.c";
    QTest::newRow("no dot after @") << "me@example" << false << "";
    QTest::newRow("blank inside") << "m e@example.com" << false << "";
    QTest::newRow("two @") << "me@@example.com" << false << "";
    QTest::newRow("nothing before @") << "@example.com" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestLoginDialog::emailValidity()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, submitted);
    LoginDialog dialog;
    QSignalSpy requested(&dialog, &LoginDialog::otpRequested);
    Parts p = parts(dialog);
    p.email->setText(typed);
    QCOMPARE(p.next->isEnabled(), valid);
    p.next->click();
    QCOMPARE(requested.size(), valid ? 1 : 0);
    if (valid) {
        QCOMPARE(requested.first().value(0).toString(), submitted);
        QCOMPARE(p.next->text(), QStringLiteral("Sending..."));
    }
}

void TestLoginDialog::codeValidity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");

    QTest::newRow("six digits") << "123456" << true;
    QTest::newRow("six letters") << "abcdef" << true;
    QTest::newRow("five digits and a blank") << "12345 " << false;
    QTest::newRow("five") << "12345" << false;
}

void TestLoginDialog::codeValidity()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    LoginDialog dialog;
    toCodePage(dialog);
    QSignalSpy submitted(&dialog, &LoginDialog::otpSubmitted);
    Parts p = parts(dialog);
    p.code->setText(typed);
    QCOMPARE(p.verify->isEnabled(), valid);
    QTest::keyClick(p.code, Qt::Key_Return);
    QCOMPARE(submitted.size(), valid ? 1 : 0);
    if (valid)
        QCOMPARE(submitted.first(), (QVariantList{"me@example.com", typed}));
}

void TestLoginDialog::returnWithAnInvalidAddressExplains()
{
    LoginDialog dialog;
    dialog.show();
    Parts p = parts(dialog);
    p.email->setText("me@example");
    QTest::keyClick(p.email, Qt::Key_Return);
    QVERIFY(p.emailError->isVisible());
    QCOMPARE(p.emailError->text(), QStringLiteral("Please enter a valid email address."));
}

void TestLoginDialog::expiredCodeGoesBackToTheAddress()
{
    LoginDialog dialog;
    dialog.show();
    toCodePage(dialog);
    Parts p = parts(dialog);
    p.code->setText("123456");
    p.verify->click();
    dialog.showError("Code expired. Please request a new one.");
    QCOMPARE(dialog.currentPage(), 0);
    QVERIFY(p.code->text().isEmpty());
    QVERIFY(p.emailError->isVisible());
    QCOMPARE(p.emailError->text(), QStringLiteral("Code expired. Please request a new one."));
    QCOMPARE(p.email->text(), QStringLiteral("me@example.com"));
}

void TestLoginDialog::incorrectCodeStaysOnTheCodePage()
{
    LoginDialog dialog;
    dialog.show();
    toCodePage(dialog);
    Parts p = parts(dialog);
    p.code->setText("123456");
    p.verify->click();
    QVERIFY(!p.verify->isEnabled());
    dialog.showError("Incorrect code. Please try again.");
    QCOMPARE(dialog.currentPage(), 1);
    QVERIFY(p.status->isVisible());
    QCOMPARE(p.status->text(), QStringLiteral("Incorrect code. Please try again."));
    QCOMPARE(p.code->text(), QStringLiteral("123456"));
    QVERIFY(p.verify->isEnabled());
    QCOMPARE(p.verify->text(), QStringLiteral("Verify"));
}

void TestLoginDialog::waitAfterResendReplacesTheNote()
{
    LoginDialog dialog;
    dialog.show();
    toCodePage(dialog);
    QSignalSpy resent(&dialog, &LoginDialog::resendRequested);
    Parts p = parts(dialog);
    p.resend->click();
    QCOMPARE(resent.first().value(0).toString(), QStringLiteral("me@example.com"));
    QCOMPARE(p.status->text(), QStringLiteral("Code resent."));
    QVERIFY(p.status->styleSheet().contains("#22C55E"));
    dialog.showError("Please wait before requesting another code.");
    QCOMPARE(p.status->text(), QStringLiteral("Please wait before requesting another code."));
    QVERIFY(!p.status->styleSheet().contains("#22C55E"));
    QCOMPARE(dialog.currentPage(), 1);
}

void TestLoginDialog::loadingBlocksBothFields()
{
    LoginDialog dialog;
    dialog.show();
    Parts p = parts(dialog);
    p.email->setText("me@example.com");
    p.next->click();
    QTest::keyClicks(p.email, "xyz");
    QCOMPARE(p.email->text(), QStringLiteral("me@example.com"));
    QVERIFY(!p.next->isEnabled());
    QVERIFY(!p.verify->isEnabled());
    dialog.showError("Could not send verification code. Check your connection.");
    QVERIFY(p.next->isEnabled());
    QCOMPARE(p.next->text(), QStringLiteral("Continue"));
}

TSV_TEST_MAIN(TestLoginDialog)
#include "tst_logindialog.moc"
