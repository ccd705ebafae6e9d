#include "BitwardenLoginDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "PasswordManagerService.h"
#include "style/Style.h"

namespace {

const char Blue[] = "#175DDC";
const char BlueHover[] = "#1a6fe8";

QString neutralLook()
{
    return QStringLiteral("color: %1; font-size: %2px; background: transparent;")
        .arg(Style::Color::Tertiary)
        .arg(12);
}

QString colouredLook(const char *colour)
{
    return QStringLiteral("color: %2; font-size: %1px; background: transparent;")
        .arg(12)
        .arg(QLatin1String(colour));
}

QString errorLook()
{
    return colouredLook("#f44336");
}

QString warningLook()
{
    return colouredLook("#ff9800");
}

QPushButton *accentButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(Style::buttonStyle(QLatin1String(Blue), QStringLiteral("#ffffff"),
                                             QLatin1String(BlueHover), QLatin1String(Blue),
                                             Style::Color::Disabled, QStringLiteral("none")));
    return button;
}

QString boxStyle(const QString &background)
{
    return QStringLiteral("QMessageBox { background: %1; }"
                          "QMessageBox QLabel { color: %2; background: transparent; }"
                          "QPushButton {    background: %3; color: %2; border: none;"
                          "    border-radius: %5px; padding: %6px %7px;"
                          "    font-size: %8px; font-weight: %9;}"
                          "QPushButton:hover { background: %4; }")
        .arg(background, Style::Color::Primary, QLatin1String(Blue), QLatin1String(BlueHover))
        .arg(6)
        .arg(4)
        .arg(10)
        .arg(12)
        .arg(700);
}

QLabel *privacyNote(QWidget *parent)
{
    auto *note = new QLabel(
        BitwardenLoginDialog::tr("🔒  Your credentials are sent directly to Bitwarden servers "
                                 "using the official Bitwarden CLI. Tessaravine does not store "
                                 "or have access to your master password."),
        parent);
    note->setWordWrap(true);
    note->setMinimumHeight(60);
    note->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: %4; padding: "
                                       "%5px; border-radius: %3px;")
                            .arg(Style::Color::Tertiary)
                            .arg(11)
                            .arg(6)
                            .arg(Style::Color::Surface)
                            .arg(10));
    return note;
}

QLabel *caption(const QString &text, QWidget *parent, int marginTop = 0)
{
    auto *label = new QLabel(text, parent);
    QString style = QStringLiteral("font-size: %1px; color: %2; background: transparent;")
                        .arg(12)
                        .arg(Style::Color::Tertiary);
    if (marginTop > 0)
        style += QStringLiteral(" margin-top: %1px;").arg(marginTop);
    label->setStyleSheet(style);
    return label;
}

QWidget *page(QWidget *parent, int spacing, QVBoxLayout **layout)
{
    auto *widget = new QWidget(parent);
    widget->setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
    *layout = new QVBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return widget;
}

} // namespace

BitwardenLoginDialog::BitwardenLoginDialog(PasswordManagerService *service, QWidget *parent)
    : QDialog(parent)
    , m_service(service)
{
    if (m_service->getBitwardenPath().isEmpty()) {
        m_toolMissing = true;
        QMessageBox box(QMessageBox::Warning, tr("Bitwarden Setup"), tr("Bitwarden CLI not found"),
                        QMessageBox::Ok, this);
        box.setInformativeText(
            tr("The Bitwarden CLI could not be found.\n\nPlease install it using:\n"
               "  npm install -g @bitwarden/cli\n\nOr download from:\n  %1")
                .arg(QStringLiteral("https://bitwarden.com/help/cli/")));
        box.setStyleSheet(boxStyle(Style::Color::Surface));
        box.exec();
        return;
    }
    connect(m_service, &PasswordManagerService::bitwardenStatusChecked, this,
            &BitwardenLoginDialog::onStatusChecked);
    connect(m_service, &PasswordManagerService::bitwardenLoginSuccess, this,
            &BitwardenLoginDialog::onLoginSuccess);
    connect(m_service, &PasswordManagerService::bitwardenLoginFailed, this,
            &BitwardenLoginDialog::onLoginFailed);
    connect(m_service, &PasswordManagerService::bitwardenLogin2FARequired, this,
            &BitwardenLoginDialog::onLogin2FARequired);
    connect(m_service, &PasswordManagerService::bitwardenLoginDeviceVerificationRequired, this,
            &BitwardenLoginDialog::onDeviceVerificationRequired);
    connect(m_service, &PasswordManagerService::bitwardenUnlockSuccess, this,
            &BitwardenLoginDialog::onUnlockSuccess);
    connect(m_service, &PasswordManagerService::bitwardenUnlockFailed, this,
            &BitwardenLoginDialog::onUnlockFailed);
    setupUI();
    showLoadingState();
    m_service->checkBitwardenStatusAsync();
}

BitwardenLoginDialog::~BitwardenLoginDialog() = default;

void BitwardenLoginDialog::setNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
    setFixedSize(400, text.isEmpty() ? 480 : 530);
}

int BitwardenLoginDialog::exec()
{
    if (m_toolMissing) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void BitwardenLoginDialog::setupUI()
{
    setWindowTitle(tr("Bitwarden"));
    setFixedSize(400, 480);
    setStyleSheet(Style::dialogStyle());
    auto *root = new QVBoxLayout(this);
    root->setSpacing(16);
    root->setContentsMargins(24, 24, 24, 24);

    auto *header = new QWidget(this);
    header->setFixedHeight(80);
    header->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(Style::Color::Surface).arg(8));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setAlignment(Qt::AlignCenter);
    auto *logo = new QLabel(header);
    logo->setPixmap(QPixmap(QStringLiteral(":/icons/bitwarden-logo.svg"))
                        .scaled(200, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
    headerLayout->addWidget(logo, 0, Qt::AlignCenter);
    root->addWidget(header);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("bitwardenNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setStyleSheet(warningLook());
    m_notice->hide();
    root->addWidget(m_notice);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(createLoginPage());
    m_stack->addWidget(createUnlockPage());
    m_stack->addWidget(createUnlockedPage());
    root->addWidget(m_stack, 1);
}

QWidget *BitwardenLoginDialog::createLoginPage()
{
    QVBoxLayout *layout = nullptr;
    QWidget *widget = page(this, 12, &layout);
    layout->addWidget(caption(tr("Email Address"), widget));
    m_emailEdit = new QLineEdit(widget);
    m_emailEdit->setPlaceholderText(tr("you@example.com"));
    layout->addWidget(m_emailEdit);
    layout->addWidget(caption(tr("Master Password"), widget, 8));
    m_passwordEdit = new QLineEdit(widget);
    m_passwordEdit->setPlaceholderText(tr("Master Password"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_passwordEdit);
    m_loginStatus = new QLabel(widget);
    m_loginStatus->setAlignment(Qt::AlignCenter);
    m_loginStatus->setStyleSheet(neutralLook());
    layout->addWidget(m_loginStatus);
    layout->addStretch();
    layout->addWidget(privacyNote(widget));
    m_loginButton = accentButton(tr("Log In"), widget);
    layout->addWidget(m_loginButton);
    connect(m_loginButton, &QPushButton::clicked, this, &BitwardenLoginDialog::onLoginClicked);
    connect(m_passwordEdit, &QLineEdit::returnPressed, m_loginButton, &QPushButton::click);
    return widget;
}

QWidget *BitwardenLoginDialog::createUnlockPage()
{
    QVBoxLayout *layout = nullptr;
    QWidget *widget = page(this, 12, &layout);
    auto *text = new QLabel(tr("Enter your master password to unlock:"), widget);
    text->setStyleSheet(QStringLiteral("font-size: %1px; color: %2; background: transparent;")
                            .arg(13)
                            .arg(Style::Color::Tertiary));
    layout->addWidget(text);
    m_unlockPasswordEdit = new QLineEdit(widget);
    m_unlockPasswordEdit->setPlaceholderText(tr("Master Password"));
    m_unlockPasswordEdit->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_unlockPasswordEdit);
    m_unlockStatus = new QLabel(widget);
    m_unlockStatus->setAlignment(Qt::AlignCenter);
    m_unlockStatus->setStyleSheet(neutralLook());
    layout->addWidget(m_unlockStatus);
    layout->addStretch();
    layout->addWidget(privacyNote(widget));
    m_unlockButton = accentButton(tr("Unlock"), widget);
    layout->addWidget(m_unlockButton);
    connect(m_unlockButton, &QPushButton::clicked, this, &BitwardenLoginDialog::onUnlockClicked);
    connect(m_unlockPasswordEdit, &QLineEdit::returnPressed, m_unlockButton, &QPushButton::click);
    return widget;
}

QWidget *BitwardenLoginDialog::createUnlockedPage()
{
    QVBoxLayout *layout = nullptr;
    QWidget *widget = page(this, 16, &layout);
    auto *text = new QLabel(tr("✓ Vault is unlocked"), widget);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("font-size: %1px; color: %2; background: transparent;")
                            .arg(16)
                            .arg(QStringLiteral("#4CAF50")));
    layout->addWidget(text);
    layout->addStretch();
    m_doneButton = accentButton(tr("Done"), widget);
    layout->addWidget(m_doneButton);
    connect(m_doneButton, &QPushButton::clicked, this, [this] {
        m_service->checkStatus();
        Q_EMIT loginSuccessful();
        accept();
    });
    return widget;
}

void BitwardenLoginDialog::showLoadingState()
{
    m_stack->setCurrentIndex(0);
    m_loginStatus->setText(tr("Checking vault status..."));
    m_loginStatus->setStyleSheet(neutralLook());
    m_loginButton->setEnabled(false);
}

void BitwardenLoginDialog::showLoginPage()
{
    m_stack->setCurrentIndex(0);
    m_loginStatus->clear();
    m_loginStatus->setStyleSheet(neutralLook());
    m_loginButton->setEnabled(true);
    m_loginButton->setText(tr("Log In"));
}

void BitwardenLoginDialog::showUnlockPage()
{
    m_stack->setCurrentIndex(1);
    m_unlockStatus->clear();
    m_unlockButton->setEnabled(true);
    m_unlockButton->setText(tr("Unlock"));
}

void BitwardenLoginDialog::showUnlockedPage()
{
    m_stack->setCurrentIndex(2);
}

void BitwardenLoginDialog::onStatusChecked(const QString &status)
{
    if (status == QLatin1String("unlocked"))
        showUnlockedPage();
    else if (status == QLatin1String("locked"))
        showUnlockPage();
    else
        showLoginPage();
}

void BitwardenLoginDialog::onLoginClicked()
{
    const QString email = m_emailEdit->text().trimmed();
    const QString password = m_passwordEdit->text();
    if (email.isEmpty() || password.isEmpty()) {
        m_loginStatus->setText(tr("Please enter email and password"));
        m_loginStatus->setStyleSheet(errorLook());
        return;
    }
    m_loginButton->setEnabled(false);
    m_loginButton->setText(tr("Logging in..."));
    m_loginStatus->setText(tr("Authenticating..."));
    m_loginStatus->setStyleSheet(neutralLook());
    m_service->loginBitwardenAsync(email, password);
}

void BitwardenLoginDialog::onUnlockClicked()
{
    const QString password = m_unlockPasswordEdit->text();
    if (password.isEmpty()) {
        m_unlockStatus->setText(tr("Please enter your master password"));
        m_unlockStatus->setStyleSheet(errorLook());
        return;
    }
    m_unlockButton->setEnabled(false);
    m_unlockButton->setText(tr("Unlocking..."));
    m_unlockStatus->setText(tr("Unlocking vault..."));
    m_unlockStatus->setStyleSheet(neutralLook());
    m_service->unlockBitwardenAsync(password);
}

void BitwardenLoginDialog::showSuccess(const QString &text, const QString &informative)
{
    QMessageBox box(QMessageBox::Information, tr("Bitwarden"), text, QMessageBox::Ok, this);
    box.setInformativeText(informative);
    box.setStyleSheet(boxStyle(Style::Color::Background));
    const QPointer<BitwardenLoginDialog> self = this;
    box.exec();
    if (!self)
        return;
    Q_EMIT loginSuccessful();
    accept();
}

void BitwardenLoginDialog::onLoginSuccess(const QString &sessionKey)
{
    Q_UNUSED(sessionKey)
    showSuccess(tr("Login Successful!"),
                tr("Your Bitwarden account is now connected.\n\nClick the password button in the "
                   "toolbar to fill credentials."));
}

void BitwardenLoginDialog::onUnlockSuccess(const QString &sessionKey)
{
    Q_UNUSED(sessionKey)
    showSuccess(tr("Vault Unlocked!"), tr("Your Bitwarden vault is now accessible."));
}

void BitwardenLoginDialog::onLoginFailed(const QString &error)
{
    m_loginButton->setEnabled(true);
    m_loginButton->setText(tr("Log In"));
    m_loginStatus->setText(error);
    m_loginStatus->setStyleSheet(errorLook());
}

void BitwardenLoginDialog::onUnlockFailed(const QString &error)
{
    m_unlockButton->setEnabled(true);
    m_unlockButton->setText(tr("Unlock"));
    m_unlockStatus->setText(error);
    m_unlockStatus->setStyleSheet(errorLook());
    // A login handed to the unlock ("already logged in") waits on the login page: show the
    // failure there and give "Log In" back.
    if (m_stack->currentIndex() == 0)
        onLoginFailed(error);
}

void BitwardenLoginDialog::onLogin2FARequired()
{
    m_loginButton->setEnabled(true);
    m_loginButton->setText(tr("Log In"));
    m_loginStatus->setText(tr("Two-factor authentication required"));
    m_loginStatus->setStyleSheet(warningLook());
    show2FADialog();
}

void BitwardenLoginDialog::show2FADialog()
{
    QDialog codeDialog(this);
    codeDialog.setWindowTitle(tr("Two-Factor Authentication"));
    codeDialog.setFixedSize(350, 200);
    codeDialog.setStyleSheet(Style::dialogStyle());
    auto *layout = new QVBoxLayout(&codeDialog);
    layout->setSpacing(12);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *label = new QLabel(tr("Enter your two-factor authentication code:"), &codeDialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *code = new QLineEdit(&codeDialog);
    code->setObjectName(QStringLiteral("twoStepCode"));
    code->setPlaceholderText(QStringLiteral("123456"));
    code->setMaxLength(6);
    layout->addWidget(code);
    QPushButton *verify = accentButton(tr("Verify"), &codeDialog);
    verify->setAutoDefault(false);
    layout->addWidget(verify);
    connect(code, &QLineEdit::returnPressed, verify, &QPushButton::click);
    connect(verify, &QPushButton::clicked, &codeDialog, [this, code, &codeDialog] {
        const QString text = code->text().trimmed();
        if (text.isEmpty())
            return;
        m_service->submitBitwarden2FA(text);
        codeDialog.accept();
    });
    codeDialog.exec();
}

void BitwardenLoginDialog::onDeviceVerificationRequired()
{
    showDeviceVerificationDialog();
}

void BitwardenLoginDialog::showDeviceVerificationDialog()
{
    // The login dialog stays on screen beneath: hiding it would end its own modal run (Qt 6.4),
    // and the login's outcome is shown in it.
    const QPointer<BitwardenLoginDialog> self = this;
    auto *verification = new QDialog(parentWidget());
    verification->setWindowFlags(verification->windowFlags() | Qt::Window |
                                 Qt::WindowStaysOnTopHint);
    verification->setWindowTitle(tr("Device Verification"));
    verification->setFixedSize(400, 200);
    verification->setStyleSheet(Style::dialogStyle());
    auto *layout = new QVBoxLayout(verification);
    layout->setSpacing(16);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *label = new QLabel(tr("Bitwarden sent a verification code to your email.\nCheck your "
                                "email in Tessaravine and enter the code below:"),
                             verification);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(13));
    layout->addWidget(label);
    auto *code = new QLineEdit(verification);
    code->setObjectName(QStringLiteral("deviceCode"));
    code->setPlaceholderText(tr("Enter verification code"));
    code->setAlignment(Qt::AlignCenter);
    layout->addWidget(code);
    QPushButton *verify = accentButton(tr("Verify"), verification);
    verify->setAutoDefault(false);
    layout->addWidget(verify);
    connect(code, &QLineEdit::returnPressed, verify, &QPushButton::click);
    connect(verify, &QPushButton::clicked, verification, [this, code, verification] {
        const QString text = code->text().trimmed();
        if (text.isEmpty())
            return;
        m_service->submitBitwardenDeviceVerification(text);
        verification->accept();
    });
    const int result = verification->exec();
    verification->deleteLater();
    if (!self)
        return;
    if (result != QDialog::Accepted) {
        m_service->cancelLogin();
        m_loginButton->setEnabled(true);
        m_loginButton->setText(tr("Log In"));
        m_loginStatus->setText(tr("Device verification cancelled"));
        m_loginStatus->setStyleSheet(errorLook());
    }
    raise();
    activateWindow();
}
