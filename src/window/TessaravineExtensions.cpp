// The window's side of the "Password Vaults" dialog and of the web store.
#include "window/Tessaravine.h"

#include <QDebug>

#include "core/TabManager.h"
#include "extensions/ExtensionManager.h"
#include "extensions/ExtensionsDialog.h"
#include "widgets/NavBar.h"

void Tessaravine::showExtensionsDialog()
{
    const ExtensionsDialog::PasswordManagerState state{isLastPassLoggedIn(),
                                                       isBitwardenUnlocked()};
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

void Tessaravine::onBrowseWebStoreRequested()
{
    if (m_currentProfileId.isEmpty())
        return;
    m_navBar->setBrowsingForExtension(true);
    createTab(m_currentProfileId, NavBar::webStoreUrl().toString());
    switchToTab(m_currentProfileId, m_tabManager->getActiveTab(m_currentProfileId));
}
