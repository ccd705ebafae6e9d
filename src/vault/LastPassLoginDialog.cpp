#include "LastPassLoginDialog.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "PasswordManagerService.h"
#include "style/Style.h"

namespace {

const char Red[] = "#D32D27";
const char RedHover[] = "#B52622";
const char Green[] = "#4CAF50";
const char GreenHover[] = "#2ecc71";
const char ErrorRed[] = "#f44336";

QString labelStyle(const QString &colour, int size)
{
    return QStringLiteral("color: %1; font-size: %2px; background: transparent;")
        .arg(colour)
        .arg(size);
}

} // namespace

QString LastPassLoginDialog::messageBoxStyle()
{
    return QStringLiteral("QMessageBox { background: %1; }"
                          "QMessageBox QLabel { color: %2; background: transparent; }"
                          "QPushButton {    background: %3; color: %2; border: none;"
                          "    border-radius: %5px; padding: %6px %7px;"
                          "    font-size: %8px; font-weight: %9;}"
                          "QPushButton:hover { background: %4; }")
        .arg(Style::Color::Surface, Style::Color::Primary, QLatin1String(Red),
             QLatin1String(RedHover))
        .arg(6)
        .arg(4)
        .arg(10)
        .arg(12)
        .arg(700);
}

LastPassLoginDialog::LastPassLoginDialog(PasswordManagerService *service, QWidget *parent)
    : QDialog(parent)
    , m_service(service)
{
    if (m_service->getLastPassPath().isEmpty()) {
        m_toolMissing = true;
        QMessageBox box(QMessageBox::Warning, tr("LastPass Setup"), tr("LastPass CLI not found"),
                        QMessageBox::Ok, this);
        box.setInformativeText(
            tr("The LastPass CLI could not be found.\n\nPlease install it using:\n"
               "  sudo apt install lastpass-cli\n\nOr download from:\n  %1")
                .arg(QStringLiteral("https://github.com/lastpass/lastpass-cli")));
        box.setStyleSheet(messageBoxStyle());
        box.exec();
        return;
    }
    connect(m_service, &PasswordManagerService::lastPassLoginSuccess, this,
            &LastPassLoginDialog::onLoginSuccess);
    connect(m_service, &PasswordManagerService::lastPassLoginFailed, this,
            &LastPassLoginDialog::onLoginFailed);
    connect(m_service, &PasswordManagerService::lastPassLogin2FARequired, this,
            &LastPassLoginDialog::onLogin2FARequired);
    connect(m_service, &PasswordManagerService::lastPassLoginWaitingForPush, this,
            &LastPassLoginDialog::onLoginWaitingForPush);
    setupUI();
}

LastPassLoginDialog::~LastPassLoginDialog() = default;

int LastPassLoginDialog::exec()
{
    if (m_toolMissing) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void LastPassLoginDialog::setupUI()
{
    setWindowTitle(tr("LastPass"));
    setFixedSize(480, 580);
    setStyleSheet(Style::dialogStyle() +
                  QStringLiteral("QLabel#fieldLabel { font-weight: %1; }"
                                 "QLabel#securityNote {    color: %2; font-size: %3px; "
                                 "padding: %4px;    background: %5; border-radius: %6px;}")
                      .arg(500)
                      .arg(Style::Color::Tertiary)
                      .arg(11)
                      .arg(12)
                      .arg(Style::Color::Surface)
                      .arg(6));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(40, 40, 40, 40);

    auto *header = new QWidget(this);
    header->setFixedHeight(100);
    header->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(Style::Color::Surface).arg(12));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setAlignment(Qt::AlignCenter);
    headerLayout->setSpacing(8);
    auto *logo = new QLabel(header);
    logo->setPixmap(QPixmap(QStringLiteral(":/icons/lastpass-logo.svg"))
                        .scaled(200, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
    headerLayout->addWidget(logo);
    auto *subtitle = new QLabel(tr("Sign in to your account"), header);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setStyleSheet(labelStyle(Style::Color::Tertiary, 14));
    headerLayout->addWidget(subtitle);
    layout->addWidget(header);
    layout->addSpacing(32);

    auto *emailLabel = new QLabel(tr("Email Address"), this);
    emailLabel->setObjectName(QStringLiteral("fieldLabel"));
    layout->addWidget(emailLabel);
    layout->addSpacing(4);
    m_emailEdit = new QLineEdit(this);
    m_emailEdit->setPlaceholderText(tr("Enter your email"));
    m_emailEdit->setFixedHeight(44);
    layout->addWidget(m_emailEdit);
    layout->addSpacing(20);

    auto *passwordLabel = new QLabel(tr("Master Password"), this);
    passwordLabel->setObjectName(QStringLiteral("fieldLabel"));
    layout->addWidget(passwordLabel);
    layout->addSpacing(4);
    auto *passwordBox = new QWidget(this);
    passwordBox->setObjectName(QStringLiteral("passwordBox"));
    passwordBox->setFixedHeight(44);
    passwordBox->setAttribute(Qt::WA_StyledBackground);
    passwordBox->setStyleSheet(
        QStringLiteral("QWidget#passwordBox { background: %1; border: 1px solid %2; "
                       "border-radius: 6px; }"
                       "QWidget#passwordBox:focus-within { border-color: #3B82F6; }")
            .arg(Style::Color::Surface, Style::Color::Button));
    auto *passwordRow = new QHBoxLayout(passwordBox);
    passwordRow->setContentsMargins(0, 0, 8, 0);
    passwordRow->setSpacing(0);
    m_passwordEdit = new QLineEdit(passwordBox);
    m_passwordEdit->setPlaceholderText(tr("Enter your master password"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setStyleSheet(
        QStringLiteral("background: transparent; border: none; padding: 12px; color: %1; "
                       "font-size: 14px;")
            .arg(Style::Color::Primary));
    passwordRow->addWidget(m_passwordEdit, 1);
    m_showButton = new QPushButton(tr("Show"), passwordBox);
    m_showButton->setCursor(Qt::PointingHandCursor);
    m_showButton->setStyleSheet(Style::linkButtonStyle());
    passwordRow->addWidget(m_showButton);
    layout->addWidget(passwordBox);
    layout->addSpacing(12);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setStyleSheet(labelStyle(Style::Color::Tertiary, 12));
    layout->addWidget(m_statusLabel);
    layout->addSpacing(12);

    auto *note = new QLabel(tr("🔒  Your credentials are sent directly to LastPass servers using "
                               "the official LastPass CLI. Tessaravine does not store or have "
                               "access to your master password."),
                            this);
    note->setObjectName(QStringLiteral("securityNote"));
    note->setWordWrap(true);
    note->setMinimumHeight(70);
    layout->addWidget(note);
    layout->addSpacing(20);

    m_loginButton = new QPushButton(tr("Log In"), this);
    m_loginButton->setCursor(Qt::PointingHandCursor);
    setLoginButtonColours(QLatin1String(Red), QLatin1String(RedHover));
    layout->addWidget(m_loginButton);
    layout->addSpacing(12);

    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setCursor(Qt::PointingHandCursor);
    m_cancelButton->setFixedHeight(44);
    m_cancelButton->setStyleSheet(
        Style::buttonStyle(QLatin1String(Red), QStringLiteral("#ffffff"), QStringLiteral("#FFF5F5"),
                           QLatin1String(Red), Style::Color::Disabled, QStringLiteral("none")));
    layout->addWidget(m_cancelButton);

    connect(m_showButton, &QPushButton::clicked, this, [this] {
        const bool masked = m_passwordEdit->echoMode() == QLineEdit::Password;
        m_passwordEdit->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
        m_showButton->setText(masked ? tr("Hide") : tr("Show"));
    });
    connect(m_loginButton, &QPushButton::clicked, this, &LastPassLoginDialog::onLoginClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Return in either field signs in. Left to itself the dialog would take its first button,
    // "Show", for Return, and turn the password visible instead.
    m_showButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    m_loginButton->setDefault(true);
}

void LastPassLoginDialog::setLoginButtonColours(const QString &background, const QString &hover)
{
    m_loginButton->setStyleSheet(Style::buttonStyle(background, QStringLiteral("#ffffff"), hover,
                                                    background, Style::Color::Disabled,
                                                    QStringLiteral("none")));
}

void LastPassLoginDialog::setStatus(const QString &text, bool error)
{
    m_statusLabel->setText(text);
    m_statusLabel->setStyleSheet(
        labelStyle(error ? QLatin1String(ErrorRed) : Style::Color::Tertiary, 12));
}

void LastPassLoginDialog::setFormEnabled(bool enabled)
{
    m_loginButton->setEnabled(enabled);
    m_cancelButton->setEnabled(enabled);
    m_emailEdit->setEnabled(enabled);
    m_passwordEdit->setEnabled(enabled);
}

void LastPassLoginDialog::onLoginClicked()
{
    const QString email = m_emailEdit->text().trimmed();
    const QString password = m_passwordEdit->text();
    if (email.isEmpty() || password.isEmpty()) {
        setStatus(tr("Please enter your email and master password."), true);
        return;
    }
    m_loginButton->setText(tr("Signing in..."));
    setFormEnabled(false);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_showButton->setText(tr("Show"));
    m_showButton->hide();
    m_passwordEdit->clear();
    setStatus(tr("Authenticating..."), false);
    m_service->loginLastPassAsync(email, password);
}

void LastPassLoginDialog::onLoginFailed(const QString &message)
{
    m_loginButton->setText(tr("Log In"));
    setFormEnabled(true);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_showButton->setText(tr("Show"));
    m_showButton->show();
    setStatus(message, true);
}

void LastPassLoginDialog::onLoginSuccess()
{
    QMessageBox box(QMessageBox::Information, tr("LastPass"), tr("Successfully signed in!"),
                    QMessageBox::Ok, this);
    box.setInformativeText(tr("Your LastPass account is now connected to Tessaravine.\n\nYour "
                              "device has been marked as trusted, so you won't need to approve "
                              "again for 30 days."));
    box.setStyleSheet(messageBoxStyle());
    const QPointer<LastPassLoginDialog> self = this;
    box.exec();
    if (!self)
        return;
    Q_EMIT loginSuccessful();
    accept();
}

void LastPassLoginDialog::onLogin2FARequired(const QString &kind)
{
    Q_UNUSED(kind)
    show2FADialog();
}

void LastPassLoginDialog::show2FADialog()
{
    const QPointer<LastPassLoginDialog> self = this;
    bool ok = false;
    const QString code = QInputDialog::getText(this, tr("Two-Factor Authentication"),
                                               tr("Enter your 6-digit authentication code:"),
                                               QLineEdit::Normal, QString(), &ok);
    if (!self)
        return;
    if (ok && !code.isEmpty()) {
        m_service->submitLastPass2FA(code);
        return;
    }
    m_service->cancelLogin();
    onLoginFailed(tr("Two-factor authentication cancelled"));
}

void LastPassLoginDialog::showPushWaitDialog()
{
    m_loginButton->setText(tr("📱 Approve on Phone"));
    setLoginButtonColours(QLatin1String(Green), QLatin1String(GreenHover));

    QMessageBox box(QMessageBox::Information, tr("Two-Factor Authentication"),
                    tr("Check your LastPass Authenticator app!"), QMessageBox::Cancel, this);
    box.setInformativeText(
        tr("A push notification has been sent to your phone.\n\nOpen the LastPass Authenticator "
           "app and tap \"Approve\" to complete sign-in.\n\nThis dialog will close automatically "
           "when approved."));
    box.setStyleSheet(messageBoxStyle());
    bool answered = false;
    const auto close = [&answered, &box] {
        answered = true;
        box.done(QMessageBox::Ok);
    };
    const QMetaObject::Connection onSuccess =
        connect(m_service, &PasswordManagerService::lastPassLoginSuccess, &box, close);
    const QMetaObject::Connection onFailure =
        connect(m_service, &PasswordManagerService::lastPassLoginFailed, &box, close);
    const QPointer<LastPassLoginDialog> self = this;
    box.exec();
    disconnect(onSuccess);
    disconnect(onFailure);
    if (!self || answered)
        return;
    m_service->cancelLogin();
    m_loginButton->setText(tr("Log In"));
    setLoginButtonColours(QLatin1String(Red), QLatin1String(RedHover));
    setFormEnabled(true);
    m_showButton->show();
    setStatus(tr("Login cancelled"), true);
}

void LastPassLoginDialog::onLoginWaitingForPush()
{
    showPushWaitDialog();
}
