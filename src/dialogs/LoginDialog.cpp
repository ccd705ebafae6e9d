#include "dialogs/LoginDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "style/Style.h"

namespace {

const QString ResentColour = QStringLiteral("#22C55E");

QString primaryButtonStyle()
{
    return Style::primaryButtonStyle();
}

QLabel *makeLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Texts here come from the server or the person typing: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

} // namespace

LoginDialog::LoginDialog(QWidget *parent)
    : QDialog(parent)
{
    setupUI();
}

void LoginDialog::setNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

void LoginDialog::setupUI()
{
    setWindowTitle(tr("Log in to Tessaravine"));
    setFixedSize(400, 280);
    setStyleSheet(Style::dialogStyle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    const QString titleStyle = QStringLiteral("font-size: 16px; font-weight: bold; color: %1;"
                                              " background: transparent;")
                                   .arg(Style::Color::Primary);
    const QString subtitleStyle =
        QStringLiteral("font-size: 12px; color: %1;").arg(Style::Color::Tertiary);
    const QString errorStyle =
        QStringLiteral("font-size: 12px; color: %1;").arg(Style::Color::ErrorText);

    // Page 0: the address.
    auto *emailPage = new QWidget(m_pages);
    auto *emailLayout = new QVBoxLayout(emailPage);
    emailLayout->setContentsMargins(20, 20, 20, 20);
    emailLayout->setSpacing(12);
    QLabel *title = makeLabel(tr("Log in or Register"), titleStyle, emailPage);
    title->setAlignment(Qt::AlignCenter);
    emailLayout->addWidget(title);
    QLabel *subtitle =
        makeLabel(tr("We'll send a verification code to your email."), subtitleStyle, emailPage);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    emailLayout->addWidget(subtitle);
    m_notice = makeLabel(QString(), errorStyle, emailPage);
    m_notice->setObjectName(QStringLiteral("loginNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->hide();
    emailLayout->addWidget(m_notice);
    m_emailField = new QLineEdit(emailPage);
    m_emailField->setObjectName(QStringLiteral("loginEmail"));
    m_emailField->setPlaceholderText(tr("Enter your email address"));
    connect(m_emailField, &QLineEdit::textChanged, this, &LoginDialog::onEmailTextChanged);
    connect(m_emailField, &QLineEdit::returnPressed, this, &LoginDialog::onContinueClicked);
    emailLayout->addWidget(m_emailField);
    m_emailError = makeLabel(QString(), errorStyle, emailPage);
    m_emailError->setObjectName(QStringLiteral("loginEmailError"));
    m_emailError->setAlignment(Qt::AlignCenter);
    m_emailError->setWordWrap(true);
    m_emailError->hide();
    emailLayout->addWidget(m_emailError);
    m_continueButton = new QPushButton(tr("Continue"), emailPage);
    m_continueButton->setObjectName(QStringLiteral("loginContinue"));
    m_continueButton->setCursor(Qt::PointingHandCursor);
    m_continueButton->setEnabled(false);
    m_continueButton->setAutoDefault(false);
    m_continueButton->setStyleSheet(primaryButtonStyle());
    connect(m_continueButton, &QPushButton::clicked, this, &LoginDialog::onContinueClicked);
    emailLayout->addWidget(m_continueButton);
    emailLayout->addStretch(1);
    m_pages->addWidget(emailPage);

    // Page 1: the code.
    auto *codePage = new QWidget(m_pages);
    auto *codeLayout = new QVBoxLayout(codePage);
    codeLayout->setContentsMargins(20, 20, 20, 20);
    codeLayout->setSpacing(12);
    auto *header = new QHBoxLayout;
    m_backButton = new QPushButton(QStringLiteral("←"), codePage);
    m_backButton->setObjectName(QStringLiteral("loginBack"));
    m_backButton->setFixedSize(32, 32);
    m_backButton->setCursor(Qt::PointingHandCursor);
    m_backButton->setAutoDefault(false);
    m_backButton->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
    connect(m_backButton, &QPushButton::clicked, this, &LoginDialog::onBackClicked);
    header->addWidget(m_backButton);
    QLabel *codeTitle = makeLabel(
        tr("Enter Verification Code"),
        QStringLiteral("font-size: 16px; font-weight: bold; color: %1;").arg(Style::Color::Primary),
        codePage);
    header->addWidget(codeTitle);
    header->addStretch(1);
    codeLayout->addLayout(header);
    m_codeSubtitle = makeLabel(QString(), subtitleStyle, codePage);
    m_codeSubtitle->setObjectName(QStringLiteral("loginCodeSubtitle"));
    m_codeSubtitle->setWordWrap(true);
    codeLayout->addWidget(m_codeSubtitle);
    m_codeField = new QLineEdit(codePage);
    m_codeField->setObjectName(QStringLiteral("loginCode"));
    m_codeField->setPlaceholderText(tr("6-digit code"));
    m_codeField->setMaxLength(6);
    m_codeField->setAlignment(Qt::AlignCenter);
    m_codeField->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 4px;"
                       " padding: 10px 12px; color: %3; font-size: 16px; font-family: monospace;"
                       " letter-spacing: 8px; }"
                       "QLineEdit:focus { border-color: #3B82F6; }")
            .arg(Style::Color::Surface, Style::Color::Button, Style::Color::Primary));
    connect(m_codeField, &QLineEdit::textChanged, this, &LoginDialog::onCodeTextChanged);
    connect(m_codeField, &QLineEdit::returnPressed, this, &LoginDialog::onVerifyClicked);
    codeLayout->addWidget(m_codeField);
    m_status = makeLabel(QString(), errorStyle, codePage);
    m_status->setObjectName(QStringLiteral("loginStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->hide();
    codeLayout->addWidget(m_status);
    m_verifyButton = new QPushButton(tr("Verify"), codePage);
    m_verifyButton->setObjectName(QStringLiteral("loginVerify"));
    m_verifyButton->setCursor(Qt::PointingHandCursor);
    m_verifyButton->setEnabled(false);
    m_verifyButton->setAutoDefault(false);
    m_verifyButton->setStyleSheet(primaryButtonStyle());
    connect(m_verifyButton, &QPushButton::clicked, this, &LoginDialog::onVerifyClicked);
    codeLayout->addWidget(m_verifyButton);
    m_resendButton = new QPushButton(tr("Resend code"), codePage);
    m_resendButton->setObjectName(QStringLiteral("loginResend"));
    m_resendButton->setCursor(Qt::PointingHandCursor);
    m_resendButton->setAutoDefault(false);
    m_resendButton->setStyleSheet(Style::linkButtonStyle());
    connect(m_resendButton, &QPushButton::clicked, this, &LoginDialog::onResendClicked);
    codeLayout->addWidget(m_resendButton, 0, Qt::AlignCenter);
    codeLayout->addStretch(1);
    m_pages->addWidget(codePage);

    m_pages->setCurrentIndex(0);
}

int LoginDialog::currentPage() const
{
    return m_pages->currentIndex();
}

bool LoginDialog::isValidEmail(const QString &text) const
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return pattern.match(text).hasMatch();
}

void LoginDialog::onEmailTextChanged(const QString &text)
{
    if (m_emailField->isReadOnly())
        return;
    m_continueButton->setEnabled(isValidEmail(text.trimmed()));
    m_emailError->hide();
}

void LoginDialog::onContinueClicked()
{
    if (m_emailField->isReadOnly())
        return; // a request is running
    const QString email = m_emailField->text().trimmed().toLower();
    if (!isValidEmail(email)) {
        m_emailError->setText(tr("Please enter a valid email address."));
        m_emailError->show();
        return;
    }
    m_email = email;
    m_emailError->hide();
    setLoading(true);
    Q_EMIT otpRequested(email);
}

void LoginDialog::onCodeTextChanged(const QString &text)
{
    if (m_codeField->isReadOnly())
        return;
    m_verifyButton->setEnabled(text.trimmed().size() == 6);
    m_status->hide();
}

void LoginDialog::onVerifyClicked()
{
    if (m_codeField->isReadOnly())
        return;
    const QString code = m_codeField->text().trimmed();
    if (code.size() != 6)
        return;
    m_status->hide();
    setLoading(true);
    Q_EMIT otpSubmitted(m_email, code);
}

void LoginDialog::onResendClicked()
{
    setStatus(tr("Code resent."), ResentColour);
    m_status->show();
    Q_EMIT resendRequested(m_email);
}

void LoginDialog::onBackClicked()
{
    m_status->hide();
    m_codeField->clear();
    m_pages->setCurrentIndex(0);
    m_emailField->setFocus();
}

void LoginDialog::setStatus(const QString &text, const QString &colour)
{
    m_status->setText(text);
    m_status->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(colour));
}

void LoginDialog::setLoading(bool loading)
{
    m_emailField->setReadOnly(loading);
    m_codeField->setReadOnly(loading);
    m_continueButton->setEnabled(!loading && isValidEmail(m_emailField->text().trimmed()));
    m_verifyButton->setEnabled(!loading && m_codeField->text().trimmed().size() == 6);
    if (loading) {
        if (m_pages->currentIndex() == 0)
            m_continueButton->setText(tr("Sending..."));
        else
            m_verifyButton->setText(tr("Verifying..."));
    } else {
        m_continueButton->setText(tr("Continue"));
        m_verifyButton->setText(tr("Verify"));
    }
}

void LoginDialog::showOtpPage()
{
    setLoading(false);
    m_codeSubtitle->setText(tr("A 6-digit code was sent to %1").arg(m_email));
    m_codeField->clear();
    m_status->hide();
    setStatus(QString(), Style::Color::ErrorText);
    m_pages->setCurrentIndex(1);
    m_codeField->setFocus();
}

void LoginDialog::showError(const QString &message)
{
    setLoading(false);
    if (m_pages->currentIndex() == 0) {
        m_emailError->setText(message);
        m_emailError->show();
        return;
    }
    setStatus(message, Style::Color::ErrorText);
    m_status->show();
    //: Looked for inside the server's message "Code expired. Please request a new one." (context
    //: AccountManager): use the very word of that translation.
    if (message.contains(tr("expired"), Qt::CaseInsensitive)) {
        m_codeField->clear();
        m_pages->setCurrentIndex(0);
        m_emailError->setText(message);
        m_emailError->show();
    }
}
