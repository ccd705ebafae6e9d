#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class PasswordManagerService;

// Connects Bitwarden: asks the tool's status, then offers the login page (e-mail and master
// password, with two-step and device-verification codes), the unlock page or the unlocked page.
// The service keeps the session key and the flags; the dialog stores nothing.
//
// Without the bw tool it shows the install hint from its constructor and is never shown: exec()
// returns Rejected at once.
class BitwardenLoginDialog : public QDialog
{
    Q_OBJECT
public:
    BitwardenLoginDialog(PasswordManagerService *service, QWidget *parent = nullptr);
    ~BitwardenLoginDialog() override;

    int exec() override;
    // A line under the logo, for what the person should know before signing in.
    void setNotice(const QString &text);

Q_SIGNALS:
    // The user closed a success message or pressed "Done"; the dialog is accepted right after.
    void loginSuccessful();

private:
    void setupUI();
    QWidget *createLoginPage();
    QWidget *createUnlockPage();
    QWidget *createUnlockedPage();
    void showLoadingState();
    void showLoginPage();
    void showUnlockPage();
    void showUnlockedPage();
    void onLoginClicked();
    void onUnlockClicked();
    void show2FADialog();
    void showDeviceVerificationDialog();

    void onStatusChecked(const QString &status);
    void onLoginSuccess(const QString &sessionKey);
    void onLoginFailed(const QString &error);
    void onLogin2FARequired();
    void onDeviceVerificationRequired();
    void onUnlockSuccess(const QString &sessionKey);
    void onUnlockFailed(const QString &error);
    void showSuccess(const QString &text, const QString &informative);

    PasswordManagerService *m_service = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLineEdit *m_emailEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLabel *m_loginStatus = nullptr;
    QPushButton *m_loginButton = nullptr;
    QLineEdit *m_unlockPasswordEdit = nullptr;
    QLabel *m_unlockStatus = nullptr;
    QPushButton *m_unlockButton = nullptr;
    QPushButton *m_doneButton = nullptr;
    QLabel *m_notice = nullptr;
    bool m_toolMissing = false;
};
