#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include "extensions/ExtensionInfo.h"

class QPushButton;
class QVBoxLayout;
class ExtensionManager;

// The modal "Password Vaults" dialog: whether LastPass and Bitwarden are connected, with Login or
// Disconnect for each. It runs no password-manager tool itself; it asks the main window through
// its signals. The state is copied at construction and not refreshed while the dialog is open.
//
// The profile's extension list and the web-store bar are built only by setupExtensionsList() and
// setupBottomBar(), which the dialog's own setup does not call: this web engine cannot run
// extensions, so nothing leads to an install.
class ExtensionsDialog : public QDialog
{
    Q_OBJECT

public:
    struct PasswordManagerState
    {
        bool lastPassConnected = false;
        bool bitwardenConnected = false;
    };

    ExtensionsDialog(ExtensionManager *manager, const QString &profileId,
                     const PasswordManagerState &state, QWidget *parent = nullptr);

    // The profile's installed extensions (reloaded first), after the password-manager card.
    void setupExtensionsList();
    // The "Browse Web Store" bar, after the list.
    void setupBottomBar();

    // The web vault page for an extension whose name names a known password manager; empty
    // when none does. The vendors are tested in a fixed order.
    static QString vaultPageFor(const QString &extensionName);

signals:
    // Emitted after the dialog has closed (accepted), so the login dialog opens on its own.
    void loginPasswordManagerRequested(const QString &manager);
    // The receiver disconnects before the emission returns; the dialog then closes.
    void disconnectPasswordManagerRequested(const QString &manager);
    void refreshRequested();
    void browseWebStoreRequested();
    void createTabRequested(const QString &url);

private:
    void setupUI();
    void setupPasswordManagerSection();
    QWidget *buildManagerRow(const QString &manager, const QString &name, const QString &logo,
                             bool connected);
    QWidget *buildExtensionRow(const ExtensionInfo &extension);
    void onLogin(const QString &manager);
    void onDisconnect(QPushButton *button, const QString &manager);
    void showGearMenu(const ExtensionInfo &extension);
    void confirmRemove(const ExtensionInfo &extension);
    // Places a section after the card (and after the sections placed before it).
    void insertSection(QWidget *section, int stretch);
    void insertSection(QLayout *section);

    QPointer<ExtensionManager> m_manager;
    QString m_profileId;
    PasswordManagerState m_state;
    QVBoxLayout *m_mainLayout = nullptr;
    QWidget *m_card = nullptr;
    int m_nextSectionIndex = 0;
};
