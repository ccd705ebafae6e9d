// The dialogs the window opens: the profile editor and the app catalogue.
#include "window/Tessaravine.h"

#include <QMessageBox>
#include <QStackedWidget>

#include "account/EmailProviderService.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "dialogs/AddAppDialog.h"
#include "dialogs/ProfileDialog.h"
#include "widgets/MainTabBar.h"
#include "widgets/ProfileSidebar.h"
#include "style/Style.h"

void Tessaravine::showProfileDialog(bool edit, const QString &profileId)
{
    const bool editing = edit && !profileId.isEmpty() && m_profileManager->hasProfile(profileId);
    ProfileDialog *dialog =
        editing ? new ProfileDialog(m_profileManager, profileId,
                                    m_appManager->getAppsForProfile(profileId), this)
                : new ProfileDialog(m_profileManager, m_emailProviders, this);
    dialog->exec();
    // The result counts whatever exec() returned: the dialog may close itself after a choice.
    const ProfileDialogResult result = dialog->profileResult();
    delete dialog;

    if (result.action == 2 && editing) {
        onDeleteProfileRequested(profileId);
        return;
    }
    if (result.action != 1 || result.name.isEmpty()) {
        refreshSidebar();
        return;
    }

    if (editing) {
        m_profileManager->updateProfile(profileId, result.name, result.color, QString());
        if (!result.avatar.isEmpty()) {
            m_profileManager->setAvatar(profileId, result.avatar);
            if (profileId == m_currentProfileId) {
                m_tabBar->updateProfileAvatar(result.avatar,
                                              m_profileManager->getProfile(profileId).color);
            }
        }
        if (result.position >= 0) {
            QStringList ids = m_profileManager->profileIds();
            const int from = ids.indexOf(profileId);
            if (from >= 0 && result.position < ids.size() && from != result.position) {
                ids.move(from, result.position);
                m_profileManager->reorderProfiles(ids);
            }
        }
        if (!result.appOrder.isEmpty())
            m_appManager->reorderApps(profileId, result.appOrder);
        if (profileId == m_currentProfileId) {
            const Profile profile = m_profileManager->getProfile(profileId);
            m_tabBar->setLoggedIn(!profile.email.isEmpty() || !profile.avatar.isEmpty());
        }
        refreshSidebar();
        return;
    }

    const QString id = m_profileManager->createProfile(result.name, result.color, QString());
    if (id.isEmpty()) {
        refreshSidebar();
        return;
    }
    m_profileManager->setEmail(id, result.email);
    if (!result.avatar.isEmpty())
        m_profileManager->setAvatar(id, result.avatar);
    QString key = result.provider;
    if (key.isEmpty() && !result.email.isEmpty()) {
        // Only a domain known for certain; an unknown one is no web-mail choice the person made
        // (the mail-exchange lookup in the background may still place it).
        const EmailProvider known = m_emailProviders->detectByDomain(result.email).provider;
        if (known != EmailProvider::Generic)
            key = EmailProviderService::providerToKey(known);
    }
    if (!key.isEmpty()) {
        EmailProviderInfo row = m_emailProviders->providerInfoByKey(key);
        if (EmailProviderService::keyToProvider(key) == EmailProvider::Generic) {
            QString webmail = result.webmailUrl.trimmed();
            const QString domain = EmailProviderService::extractDomain(result.email);
            if (webmail.isEmpty() && !domain.isEmpty())
                webmail = QStringLiteral("https://") + domain;
            row.loginUrl = webmail;
            row.webmailUrl = webmail;
        }
        m_profileManager->setEmailProvider(id, key);
        ensureEmailAppForProvider(id, row);
    }
    if (m_pages->currentIndex() == WelcomePage)
        showMainApp();
    selectProfileForLaunch(id);
    refreshSidebar();
    if (m_profileManager->profileIds().size() == 1)
        offerTourAfterFirstProfile();
}

void Tessaravine::showNotice(const QString &name, const QString &title, const QString &text)
{
    if (auto *open = findChild<QMessageBox *>(name, Qt::FindDirectChildrenOnly)) {
        open->setText(text);
        open->raise();
        open->activateWindow();
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box->setObjectName(name);
    box->setStyleSheet(Style::messageBoxStyle());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void Tessaravine::showAddAppDialog(const QString &profileId)
{
    if (profileId.isEmpty() || !m_profileManager->hasProfile(profileId))
        return;
    if (profileId == m_currentProfileId)
        syncTabAreaToProfile(profileId);
    else
        selectProfile(profileId);
    AddAppDialog dialog(profileId, m_appManager->getAppsForProfile(profileId),
                        m_appManager->getCustomApps(),
                        m_profileManager->getEmailProvider(profileId), this);
    connect(&dialog, &AddAppDialog::appSelected, this, &Tessaravine::addAppToProfile);
    dialog.exec();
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
    // A lookup of ours that the service no longer runs was abandoned for another caller's (the
    // profile dialog shares the service): it will never answer, so it may start again.
    if (!m_providerLookupEmail.isEmpty() && !m_emailProviders->isLookupRunning())
        m_providerLookupEmail.clear();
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
        if (m_providerLookupEmail.isEmpty() && !m_emailProviders->isLookupRunning()) {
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
