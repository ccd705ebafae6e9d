// The extensions in the window: the "Password Vaults" dialog, the web store and
// the install request from its pages.
#include "window/parts/ExtensionsPart.h"

#include <QMessageBox>
#include <QRegularExpression>

#include "core/TabManager.h"
#include "extensions/ExtensionManager.h"
#include "extensions/ExtensionsDialog.h"
#include "style/Style.h"
#include "vault/PasswordManagerService.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "window/WindowContext.h"

ExtensionsPart::ExtensionsPart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    connect(m_window.chrome().tabBar, &MainTabBar::extensionsRequested, this,
            &ExtensionsPart::showDialog);
    connect(m_window.chrome().navBar, &NavBar::installExtensionRequested, this,
            &ExtensionsPart::onInstallExtensionRequested);
}

void ExtensionsPart::showDialog()
{
    // What the last status check found: asking does not start the password tools.
    const ExtensionsDialog::PasswordManagerState state{m_window.isLastPassLoggedIn(),
                                                       m_window.isBitwardenUnlocked()};
    auto *dialog = new ExtensionsDialog(m_window.stores().extensions, m_window.currentProfileId(),
                                        state, m_window.chrome().window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ExtensionsDialog::loginPasswordManagerRequested, this,
            [this](const QString &manager) { m_window.showPasswordManagerLogin(manager); });
    connect(dialog, &ExtensionsDialog::disconnectPasswordManagerRequested, this,
            [this](const QString &manager) { m_window.disconnectPasswordManager(manager); });
    connect(dialog, &ExtensionsDialog::browseWebStoreRequested, this,
            &ExtensionsPart::onBrowseWebStoreRequested);
    dialog->exec();
}

void ExtensionsPart::onBrowseWebStoreRequested()
{
    const QString profileId = m_window.currentProfileId();
    if (profileId.isEmpty())
        return;
    m_window.chrome().navBar->setBrowsingForExtension(true);
    m_window.createTab(profileId, NavBar::webStoreUrl().toString());
    m_window.switchToTab(profileId, m_window.stores().tabs->getActiveTab(profileId));
}

void ExtensionsPart::onInstallExtensionRequested(const QString &url)
{
    static const QRegularExpression detail(QStringLiteral("/detail/[^/]+/([a-z]{32})"));
    const QRegularExpressionMatch match = detail.match(url);
    NavBar *navBar = m_window.chrome().navBar;
    QMessageBox box(m_window.chrome().window);
    box.setStyleSheet(Style::messageBoxStyle());
    if (!match.hasMatch()) {
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(tr("Invalid URL"));
        box.setText(tr("Could not extract extension ID from URL.\n\n"
                       "Please navigate to an extension's detail page."));
        box.exec();
        navBar->setBrowsingForExtension(false);
        return;
    }
    // This web engine cannot load Chrome extensions at all, so reporting an
    // install as a success would be false: the user is told so instead.
    qWarning("[Extensions] not installing %s: extensions are not supported by "
             "this engine",
             qPrintable(match.captured(1)));
    navBar->setBrowsingForExtension(false);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("Extensions Not Supported"));
    box.setText(tr("Extensions cannot be installed in this version of Tessaravine: its web "
                   "engine does not load them."));
    box.exec();
}
