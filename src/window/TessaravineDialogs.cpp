// The dialogs the window opens: the profile editor, the app catalogue and the extension install.
#include "window/Tessaravine.h"

#include <QMessageBox>
#include <QRegularExpression>

#include "account/EmailProviderService.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "widgets/NavBar.h"
#include "widgets/ProfileSidebar.h"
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
        m_navBar->setBrowsingForExtension(false);
        return;
    }
    // This web engine cannot load Chrome extensions at all, so reporting an install as a success
    // would be false: the user is told so instead.
    qWarning("[Extensions] not installing %s: extensions are not supported by this engine",
             qPrintable(match.captured(1)));
    m_navBar->setBrowsingForExtension(false);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("Extensions Not Supported"));
    box.setText(tr("Extensions cannot be installed in this version of Tessaravine: its web "
                   "engine does not load them."));
    box.exec();
}

void Tessaravine::ensureEmailAppForProvider(const QString &profileId, const EmailProviderInfo &row)
{
    const QString key = EmailProviderService::providerToKey(row.provider);
    const QString url = row.loginUrl.isEmpty() ? row.webmailUrl : row.loginUrl;
    if (m_appManager->getDefaultApp(profileId).isEmpty()) {
        if (url.isEmpty())
            return;
        m_appManager->addDefaultApp(profileId, row.name, url, row.iconPath, key);
    } else {
        m_appManager->updateDefaultEmailApp(profileId, row.name, row.loginUrl, row.iconPath, key);
    }
    refreshSidebar();
}

void Tessaravine::runProviderDetection()
{
    bool pending = false;
    for (const Profile &profile : m_profileManager->getProfiles()) {
        if (profile.email.isEmpty() || !profile.emailProvider.isEmpty())
            continue;
        const EmailProviderInfo row = m_emailProviders->detectByDomain(profile.email);
        if (row.provider != EmailProvider::Generic) {
            m_profileManager->setEmailProvider(profile.id,
                                               EmailProviderService::providerToKey(row.provider));
            ensureEmailAppForProvider(profile.id, row);
            continue;
        }
        if (m_failedProviderLookups.contains(profile.email))
            continue;
        pending = true;
        // The service answers one lookup at a time: the others wait for a later round.
        if (!m_emailProviders->isLookupRunning()) {
            m_providerLookupEmail = profile.email;
            m_emailProviders->detectByMxLookup(profile.email);
        }
    }
    if (pending && !m_shutDown) {
        if (!m_providerDetectionTimer->isActive())
            m_providerDetectionTimer->start();
    } else {
        m_providerDetectionTimer->stop();
    }
}

void Tessaravine::onProviderDetected(const QString &email, const EmailProviderInfo &row)
{
    if (email == m_providerLookupEmail)
        m_providerLookupEmail.clear();
    for (const Profile &profile : m_profileManager->getProfiles()) {
        if (profile.email != email || !profile.emailProvider.isEmpty())
            continue;
        m_profileManager->setEmailProvider(profile.id,
                                           EmailProviderService::providerToKey(row.provider));
        ensureEmailAppForProvider(profile.id, row);
    }
}

void Tessaravine::onProviderDetectionFailed(const QString &email)
{
    if (email == m_providerLookupEmail)
        m_providerLookupEmail.clear();
    qInfo("[Tessaravine] no mail provider found for a profile address; not asking again this run");
    m_failedProviderLookups.insert(email);
}
