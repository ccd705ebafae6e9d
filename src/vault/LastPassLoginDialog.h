#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class PasswordManagerService;

// Connects LastPass: e-mail and master password, then the two-factor code or the push approval
// the tool asks for. The service keeps the result; the dialog stores nothing.
//
// Without the lpass tool it shows the install hint from its constructor and is never shown:
// exec() returns Rejected at once.
class LastPassLoginDialog : public QDialog
{
    Q_OBJECT
public:
    LastPassLoginDialog(PasswordManagerService *service, QWidget *parent = nullptr);
    ~LastPassLoginDialog() override;

    int exec() override;
    static QString messageBoxStyle();

Q_SIGNALS:
    // After the success message was closed; the dialog is accepted right after.
    void loginSuccessful();

private:
    void setupUI();
    void onLoginClicked();
    void onLoginSuccess();
    void onLoginFailed(const QString &message);
    void onLogin2FARequired(const QString &kind);
    void onLoginWaitingForPush();
    void show2FADialog();
    void showPushWaitDialog();
    void setStatus(const QString &text, bool error);
    void setFormEnabled(bool enabled);
    void setLoginButtonColours(const QString &background, const QString &hover);

    PasswordManagerService *m_service = nullptr;
    QLineEdit *m_emailEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QPushButton *m_loginButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_showButton = nullptr;
    QLabel *m_statusLabel = nullptr;
    bool m_toolMissing = false;
};
