// The dialogs the window opens: the profile editor, the app catalogue and the extension install.
#include "window/Tessaravine.h"

#include <QMessageBox>
#include <QRegularExpression>

#include "core/ProfileManager.h"
#include "style/Style.h"

void Tessaravine::showProfileDialog(bool edit, const QString &profileId)
{
    Q_UNUSED(edit);
    Q_UNUSED(profileId);
    qInfo("[Tessaravine] the profile dialog is not available in this build");
}

void Tessaravine::showAddAppDialog(const QString &profileId)
{
    if (profileId.isEmpty() || !m_profileManager->hasProfile(profileId))
        return;
    if (profileId == m_currentProfileId)
        syncTabAreaToProfile(profileId);
    else
        selectProfile(profileId);
    qInfo("[Tessaravine] the app catalogue is not available in this build");
}

void Tessaravine::onInstallExtensionRequested(const QString &url)
{
    static const QRegularExpression detail(QStringLiteral("/detail/[^/]+/([a-z]{32})"));
    const QRegularExpressionMatch match = detail.match(url);
    QMessageBox box(this);
    box.setStyleSheet(Style::messageBoxStyle());
    if (!match.hasMatch()) {
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(tr("Invalid URL"));
        box.setText(tr("Could not extract extension ID from URL.\n\n"
                       "Please navigate to an extension's detail page."));
        box.exec();
        // NavBar::setBrowsingForExtension(false) follows here.
        return;
    }
    // This web engine cannot load Chrome extensions at all, so reporting an install as a success
    // would be false: the user is told so instead.
    qWarning("[Extensions] not installing %s: extensions are not supported by this engine",
             qPrintable(match.captured(1)));
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("Extensions Not Supported"));
    box.setText(tr("Extensions cannot be installed in this version of Tessaravine: its web "
                   "engine does not load them."));
    box.exec();
}
