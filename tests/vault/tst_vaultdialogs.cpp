#include "vault/BitwardenLoginDialog.h"
#include "vault/LastPassLoginDialog.h"
#include "vault/PasswordManagerService.h"
#include "vault/VaultEntryDetails.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

#include "TestKit.h"
#include "platform/SecureClipboard.h"

using TestKit::StandIn;
using TestKit::StandInReply;

namespace {

// Answers every message box that opens with its default button and keeps its text.
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        m_timer.setInterval(30);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

QPushButton *buttonWithText(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString statusOf(QWidget *page)
{
    // The status label is the one label with no fixed text of its own: the centred one.
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->alignment() & Qt::AlignHCenter && label->pixmap().isNull() &&
            !label->text().startsWith(QStringLiteral("✓")))
            return label->text();
    return {};
}

} // namespace

class TestVaultDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void bitwardenPageFollowsStatus_data();
    void bitwardenPageFollowsStatus();
    void bitwardenLoginOutcomes_data();
    void bitwardenLoginOutcomes();
    void lastPassDialogStates();

    void detailsOrder_data();
    void detailsOrder();
    void passwordCopiesAsSecret();

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::ScopedEnv> m_path;
    std::unique_ptr<StandIn> m_lpass;
    std::unique_ptr<StandIn> m_bw;
};

void TestVaultDialogs::initTestCase()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_path = std::make_unique<TestKit::ScopedEnv>("PATH", qgetenv("PATH"));
    StandIn::prependToPath(m_home->filePath("bin"));
}

void TestVaultDialogs::init()
{
    QSettings().clear();
    m_lpass = std::make_unique<StandIn>(m_home->filePath("bin"), "lpass");
    m_bw = std::make_unique<StandIn>(m_home->filePath("bin"), "bw");
    m_lpass->clearCalls();
    m_bw->clearCalls();
}

void TestVaultDialogs::bitwardenPageFollowsStatus_data()
{
    QTest::addColumn<QByteArray>("statusJson");
    QTest::addColumn<int>("page");
    QTest::newRow("unauthenticated") << QByteArray(R"({"status":"unauthenticated"})") << 0;
    QTest::newRow("empty object") << QByteArray("{}") << 0;
    QTest::newRow("garbage") << QByteArray("not json") << 0;
    QTest::newRow("locked") << QByteArray(R"({"status":"locked"})") << 1;
    QTest::newRow("unlocked") << QByteArray(R"({"status":"unlocked"})") << 2;
}

void TestVaultDialogs::bitwardenPageFollowsStatus()
{
    QFETCH(QByteArray, statusJson);
    QFETCH(int, page);
    m_bw->addRule({"status"}, StandInReply::output(statusJson));
    PasswordManagerService service(nullptr);
    BitwardenLoginDialog dialog(&service);
    auto *stack = dialog.findChild<QStackedWidget *>();
    QVERIFY(stack);
    QCOMPARE(statusOf(stack->widget(0)), QString("Checking vault status..."));
    QVERIFY(!buttonWithText(&dialog, "Log In")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(stack->currentIndex(), page, 10000);
    if (page == 0) {
        QTRY_VERIFY(buttonWithText(&dialog, "Log In")->isEnabled());
        QCOMPARE(statusOf(stack->widget(0)), QString());
    }
    // The dialog's status query runs without the session key of later runs.
    QVERIFY(m_bw->waitForCalls(1));
    QCOMPARE(m_bw->calls().first().args, QStringList{"status"});
}

void TestVaultDialogs::bitwardenLoginOutcomes_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QByteArray>("loginOut");
    QTest::addColumn<int>("loginExit");
    QTest::addColumn<QString>("status"); // on the login page afterwards
    QTest::addColumn<QString>("box");    // success box text, or empty
    QTest::addColumn<bool>("loginEnabled");

    QTest::newRow("blank e-mail") << "   " << QByteArray() << 0 << "Please enter email and password"
                                  << "" << true;
    QTest::newRow("refused") << "a@example.com" << QByteArray("Invalid master password.\n") << 1
                             << "Invalid email or password"
                             << "" << true;
    QTest::newRow("option-like e-mail") << "-x" << QByteArray() << 0 << "Invalid email or password"
                                        << "" << true;
    QTest::newRow("success") << "a@example.com" << QByteArray(60, 'k') + "\n"
                             << 0 << ""
                             << "Login Successful!" << false;
    QTest::newRow("already logged in, unlock fails")
        << "a@example.com" << QByteArray("You are already logged in as a@example.com.\n") << 1
        << "Invalid master password"
        << "" << true;
}

void TestVaultDialogs::bitwardenLoginOutcomes()
{
    QFETCH(QString, email);
    QFETCH(QByteArray, loginOut);
    QFETCH(int, loginExit);
    QFETCH(QString, status);
    QFETCH(QString, box);
    QFETCH(bool, loginEnabled);

    m_bw->addRule({"status"}, StandInReply::output(R"({"status":"unauthenticated"})"));
    m_bw->addRule({"login"}, StandInReply::output(loginOut, loginExit));
    m_bw->addRule({"unlock"}, StandInReply::output({}, 1));
    PasswordManagerService service(nullptr);
    BitwardenLoginDialog dialog(&service);
    QSignalSpy succeeded(&dialog, &BitwardenLoginDialog::loginSuccessful);
    QPushButton *login = buttonWithText(&dialog, "Log In");
    QTRY_VERIFY_WITH_TIMEOUT(login->isEnabled(), 10000);
    const auto edits = dialog.findChild<QStackedWidget *>()->widget(0)->findChildren<QLineEdit *>();
    edits.at(0)->setText(email);
    edits.at(1)->setText("pw");
    BoxCloser closer;
    login->click();
    if (box.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(dialog.findChild<QStackedWidget *>()->widget(0)), status,
                                  10000);
        QCOMPARE(login->isEnabled(), loginEnabled);
        QCOMPARE(login->text(), QString("Log In"));
        QCOMPARE(succeeded.size(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, 10000);
        QCOMPARE(closer.texts, QStringList{box});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
}

void TestVaultDialogs::lastPassDialogStates()
{
    StandInReply refused;
    refused.dialogue = {TestKit::StandInStep::write("Master Password: "),
                        TestKit::StandInStep::readLine(),
                        TestKit::StandInStep::write("Error: Invalid password\n")};
    refused.exitCode = 1;
    m_lpass->addRule({"bad@example.com"}, refused);
    StandInReply accepted;
    accepted.dialogue = {TestKit::StandInStep::write("Master Password: "),
                         TestKit::StandInStep::readLine()};
    m_lpass->addRule({"good@example.com"}, accepted);

    PasswordManagerService service(nullptr);
    LastPassLoginDialog dialog(&service);
    QSignalSpy succeeded(&dialog, &LastPassLoginDialog::loginSuccessful);
    const auto edits = dialog.findChildren<QLineEdit *>();
    QLineEdit *email = edits.at(0);
    QLineEdit *password = edits.at(1);
    QPushButton *login = buttonWithText(&dialog, "Log In");
    QPushButton *show = buttonWithText(&dialog, "Show");
    auto *status = [&] {
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (label->alignment() == Qt::AlignCenter && label->pixmap().isNull() &&
                label->text().isEmpty())
                return label;
        return static_cast<QLabel *>(nullptr);
    }();
    QVERIFY(status);

    // Return in either field of the shown dialog asks to sign in, and only that.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QLineEdit *field : {email, password}) {
        status->clear();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(status->text(), QString("Please enter your email and master password."));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(show->text(), QString("Show"));
        QVERIFY(dialog.isVisible());
    }
    email->setText("bad@example.com");
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(status->text(), QString("Please enter your email and master password."));
    QVERIFY(m_lpass->calls().isEmpty());

    show->click();
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QCOMPARE(show->text(), QString("Hide"));

    password->setText(" pw ");
    email->setText("  bad@example.com ");
    login->click();
    QCOMPARE(login->text(), QString("Signing in..."));
    QVERIFY(!email->isEnabled() && !password->isEnabled());
    QVERIFY(password->text().isEmpty());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Invalid email or master password"), 10000);
    QVERIFY(login->isEnabled() && password->isEnabled());
    QVERIFY(password->text().isEmpty());
    QVERIFY(!show->isHidden());
    QCOMPARE(show->text(), QString("Show"));
    QCOMPARE(m_lpass->calls().first().stdinData, QByteArray(" pw \n"));
    QCOMPARE(m_lpass->calls().first().args.last(), QString("bad@example.com"));

    BoxCloser closer;
    email->setText("good@example.com");
    password->setText("pw");
    login->click();
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, 10000);
    QCOMPARE(closer.texts, QStringList{"Successfully signed in!"});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestVaultDialogs::detailsOrder_data()
{
    QTest::addColumn<QString>("modified");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("everything") << "1700000000" << true
                                << QStringList{"Group", "Username", "Password",
                                               "URL",   "Notes",    "Last modified"};
    QTest::newRow("zero time") << "0" << true
                               << QStringList{"Group", "Username", "Password", "URL", "Notes"};
    QTest::newRow("negative time") << "-5" << false << QStringList{};
    QTest::newRow("text time") << "yesterday" << false << QStringList{"Last modified"};
}

void TestVaultDialogs::detailsOrder()
{
    QFETCH(QString, modified);
    QFETCH(bool, full);
    QFETCH(QStringList, captions);
    LastPassEntryDetails d;
    d.id = "42";
    if (full) {
        d.name = "<b>Bank</b>";
        d.group = "Finance";
        d.username = "me";
        d.password = "p@ss";
        d.url = "https://bank.example";
        d.note = "<i>note</i>";
    }
    d.lastModifiedGmt = modified;
    d.ok = true;
    VaultEntryDetails details;
    details.setDetails(d);
    QStringList got;
    const QStringList known{"Group", "Username", "Password", "URL", "Notes", "Last modified"};
    for (QLabel *label : details.findChildren<QLabel *>())
        if (known.contains(label->text()) && !label->isHidden())
            got << label->text();
    QCOMPARE(got, captions);
    QLabel *title = nullptr;
    for (QLabel *label : details.findChildren<QLabel *>())
        if (label->text() == (full ? "<b>Bank</b>" : "42"))
            title = label;
    QVERIFY(title);
    QCOMPARE(title->textFormat(), Qt::PlainText);
    if (modified == "yesterday")
        QVERIFY(buttonWithText(&details, "Fill on this page"));

    QSignalSpy fill(&details, &VaultEntryDetails::fillRequested);
    buttonWithText(&details, "Fill on this page")->click();
    QCOMPARE(fill.size(), 1);
    details.setError("Could not read the entry");
    QVERIFY(details.entryId().isEmpty());
    QVERIFY(buttonWithText(&details, "Fill on this page")->isHidden());
}

void TestVaultDialogs::passwordCopiesAsSecret()
{
    SecureClipboard::setClearDelay(300);
    LastPassEntryDetails d;
    d.id = "1";
    d.username = "me";
    d.password = "s3cret";
    d.ok = true;
    VaultEntryDetails details;
    details.setDetails(d);
    auto *field = details.findChild<QLineEdit *>("passwordField");
    QVERIFY(field);
    QCOMPARE(field->focusPolicy(), Qt::NoFocus);
    QCOMPARE(field->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(field->testAttribute(Qt::WA_TransparentForMouseEvents));
    details.findChild<QPushButton *>("revealButton")->click();
    QCOMPARE(field->echoMode(), QLineEdit::Normal);

    QPushButton *copy = details.findChild<QPushButton *>("passwordCopy");
    copy->click();
    QCOMPARE(copy->text(), QString("Copied"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("s3cret"));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat("x-kde-passwordManagerHint"));
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().isEmpty(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(copy->text(), QString("Copy"), 3000);

    buttonWithText(&details, "Copy")->click(); // the user name's
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("me"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat("x-kde-passwordManagerHint"));
    SecureClipboard::setClearDelay(SecureClipboard::DefaultClearDelayMs);
}

TSV_TEST_MAIN(TestVaultDialogs)
#include "tst_vaultdialogs.moc"
