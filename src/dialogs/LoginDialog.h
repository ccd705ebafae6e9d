#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// Where a person signs in to (or registers) the product account: an e-mail address, then the
// one-time code sent to it. It knows nothing of the network: it asks through its signals and
// shows what the opener passes back (showOtpPage, showError).
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(QWidget *parent = nullptr);

    bool isValidEmail(const QString &text) const;
    int currentPage() const;
    // A line above the address field, for what the person should know before signing in.
    void setNotice(const QString &text);

public Q_SLOTS:
    void showOtpPage();
    void showError(const QString &message);
    void setLoading(bool loading);

Q_SIGNALS:
    // The address trimmed and lower-cased.
    void otpRequested(const QString &email);
    // The code trimmed, six characters, for the address last submitted.
    void otpSubmitted(const QString &email, const QString &code);
    void resendRequested(const QString &email);

private:
    void setupUI();
    void onEmailTextChanged(const QString &text);
    void onContinueClicked();
    void onCodeTextChanged(const QString &text);
    void onVerifyClicked();
    void onResendClicked();
    void onBackClicked();
    void setStatus(const QString &text, const QString &colour);

    QStackedWidget *m_pages = nullptr;
    QString m_email;
    QLineEdit *m_emailField = nullptr;
    QLabel *m_emailError = nullptr;
    QPushButton *m_continueButton = nullptr;
    QLabel *m_codeSubtitle = nullptr;
    QLineEdit *m_codeField = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_verifyButton = nullptr;
    QPushButton *m_resendButton = nullptr;
    QPushButton *m_backButton = nullptr;
    QLabel *m_notice = nullptr;
};
