// The window's side of the "Password Vaults" dialog and of the web store.
#include "window/Tessaravine.h"

#include <QDebug>

#include "core/TabManager.h"
#include "extensions/ExtensionManager.h"
#include "extensions/ExtensionsDialog.h"
#include "widgets/NavBar.h"

void Tessaravine::showExtensionsDialog()
{
    // Both managers count as not connected until the password-manager service exists.
    const ExtensionsDialog::PasswordManagerState state{false, false};
    auto *dialog = new ExtensionsDialog(m_extensionManager, m_currentProfileId, state, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ExtensionsDialog::loginPasswordManagerRequested, this,
            &Tessaravine::showPasswordManagerLogin);
    connect(dialog, &ExtensionsDialog::disconnectPasswordManagerRequested, this,
            &Tessaravine::disconnectPasswordManager);
    connect(dialog, &ExtensionsDialog::browseWebStoreRequested, this,
            &Tessaravine::onBrowseWebStoreRequested);
    dialog->exec();
}

void Tessaravine::showPasswordManagerLogin(const QString &manager)
{
    if (manager == QLatin1String("lastpass")) {
        // The LastPass login dialog opens here; a login sets the tab bar's LastPass button to
        // full opacity.
        qInfo("[Tessaravine] the LastPass login is not available yet");
    } else if (manager == QLatin1String("bitwarden")) {
        // The Bitwarden login dialog opens here, likewise.
        qInfo("[Tessaravine] the Bitwarden login is not available yet");
    }
}

void Tessaravine::disconnectPasswordManager(const QString &manager)
{
    if (manager == QLatin1String("lastpass")) {
        // PasswordManagerService::disconnectLastPass runs here.
        qInfo("[Tessaravine] no LastPass connection to end");
    } else if (manager == QLatin1String("bitwarden")) {
        // PasswordManagerService::disconnectBitwarden runs here.
        qInfo("[Tessaravine] no Bitwarden connection to end");
    }
}

void Tessaravine::onBrowseWebStoreRequested()
{
    if (m_currentProfileId.isEmpty())
        return;
    m_navBar->setBrowsingForExtension(true);
    createTab(m_currentProfileId, NavBar::webStoreUrl().toString());
    switchToTab(m_currentProfileId, m_tabManager->getActiveTab(m_currentProfileId));
}
