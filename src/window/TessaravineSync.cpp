// The main window's side of the product account: sign-in, the debounced upload, the periodic
// sync, what a sync reply brings, the change hash, sign-out and the final upload at quit.
#include "window/Tessaravine.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkManager.h"
#include "bridge/TidewranglerManager.h"
#include "browser/BrowserManager.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "dialogs/LoginDialog.h"
#include "platform/SecretStore.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"
#include "vault/PasswordManagerService.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "window/parts/BridgePart.h"

namespace {

const QString SyncHashKey = QStringLiteral("syncHash");
const QString SyncModifiedAtKey = QStringLiteral("syncModifiedAt");

QString utcNow()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

} // namespace

void Tessaravine::createAccount()
{
    // One credential store for every feature that keeps a secret: one fallback, one warning.
    m_secretStore = new SecretStore(this);
    m_accountManager = new AccountManager(m_settings, m_secretStore, this);
    const QString hash = m_settings->get(SyncHashKey).toString();
    if (!hash.isEmpty())
        m_accountManager->setSyncHash(hash, m_settings->get(SyncModifiedAtKey).toString());
}

void Tessaravine::connectAccountSignals()
{
    // The preference store is made after the account manager; the sections are complete now.
    registerStoreSections(m_syncSections, {m_profileManager, m_appManager, m_preferences,
                                           m_tabManager, m_bookmarkManager});
    registerBridgeSection(m_syncSections, m_bridge->managerAsIs());

    connect(m_periodicSyncTimer, &QTimer::timeout, this, &Tessaravine::onPeriodicSyncTick);
    connect(m_dataSyncTimer, &QTimer::timeout, this, &Tessaravine::onDataSyncTick);

    connect(m_accountManager, &AccountManager::loginSuccess, this, &Tessaravine::onLoginSuccess);
    connect(m_accountManager, &AccountManager::loginFailed, this, &Tessaravine::onLoginFailed);
    connect(m_accountManager, &AccountManager::syncCompleted, this, &Tessaravine::onSyncCompleted);
    connect(m_accountManager, &AccountManager::sessionRestored, this,
            &Tessaravine::onSessionRestored);
    connect(m_accountManager, &AccountManager::sessionExpired, this, [this] {
        qInfo("[Session] Expired — returning to login screen");
        performLogout();
    });

    connect(m_profileManager, &ProfileManager::profilesChanged, this,
            [this] { noteSectionChanged(QStringLiteral("profiles")); });
    connect(m_appManager, &AppManager::appsChanged, this,
            [this] { noteSectionChanged(QStringLiteral("apps")); });
    connect(m_preferences, &UserPreferencesManager::preferencesChanged, this,
            [this] { noteSectionChanged(QStringLiteral("preferences")); });
    connect(m_tabManager, &TabManager::savedGroupsChanged, this, [this](const QString &) {
        // The bookmark bar's refresh for the profile on screen is connected before this one
        // (by the bookmarks part).
        noteSectionChanged(QStringLiteral("tabGroups"));
    });
    connect(m_bookmarkManager, &BookmarkManager::bookmarksMutated, this,
            [this] { noteSectionChanged(QStringLiteral("bookmarks")); });
    // TidewranglerManager::configChanged joins in BridgePart.

    connect(m_welcomeLoginButton, &QPushButton::clicked, this, &Tessaravine::onWelcomeSignIn);
    connect(m_welcomeLogoutButton, &QPushButton::clicked, this, &Tessaravine::onWelcomeLogout);
}

void Tessaravine::onSessionRestored()
{
    // A stored session came back from the credential store: the signed-in start-up steps.
    m_periodicSyncTimer->start();
    // Waits for the bridge's load when the bridge is not started yet; so does the export.
    m_bridge->managerAsIs()->updateConfig(QStringLiteral("{}"), TidewranglerManager::Source::Sync);
    if (const SyncSection *bridge = m_syncSections.find(QStringLiteral("tidewranglerConfig"))) {
        const QJsonValue config = bridge->exportSection();
        if (!SyncSection::isEmpty(config))
            m_accountManager->setTidewranglerConfigForSync(config.toObject());
    }
    updateWelcomeAccountSection();
    scheduleDataSync();
}

void Tessaravine::noteSectionChanged(const QString &key)
{
    m_sectionChangedAt.insert(key, ++m_changeSerial);
    scheduleDataSync();
}

bool Tessaravine::isUnconfirmed(const QString &key) const
{
    const auto confirmed = m_sectionConfirmedAt.constFind(key);
    return confirmed == m_sectionConfirmedAt.cend() ||
           m_sectionChangedAt.value(key, 0) > confirmed.value();
}

QSet<QString> Tessaravine::copyUnconfirmedAside(SyncSection::Flag flag)
{
    QSet<QString> failed;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (const SyncSection *section : m_syncSections.withFlag(flag)) {
        if (!section->files || !isUnconfirmed(section->key))
            continue;
        for (const QString &path : section->files()) {
            const QFileInfo info(path);
            if (!info.exists() || info.size() == 0)
                continue;
            QString target = path + QStringLiteral(".unsynced-") + stamp;
            for (int n = 2; QFileInfo::exists(target); ++n)
                target = path + QStringLiteral(".unsynced-") + stamp + QLatin1Char('-') +
                         QString::number(n);
            if (QFile::copy(path, target)) {
                qWarning("[Tessaravine] %s held changes the server never confirmed; kept as %s",
                         qPrintable(info.fileName()), qPrintable(QFileInfo(target).fileName()));
            } else {
                qWarning("[Tessaravine] cannot copy %s aside; its data stays in place",
                         qPrintable(info.fileName()));
                failed.insert(section->key);
            }
        }
    }
    return failed;
}

void Tessaravine::clearSections(SyncSection::Flag flag, const QSet<QString> &keep)
{
    // Dependents before what they depend on: saved groups and tabs, then apps, then profiles.
    const QList<const SyncSection *> sections = m_syncSections.withFlag(flag);
    for (auto it = sections.crbegin(); it != sections.crend(); ++it)
        if (!keep.contains((*it)->key) && (*it)->clear)
            (*it)->clear();
}

void Tessaravine::forgetProfileMemory()
{
    m_currentProfileId.clear();
    m_currentAppId.clear();
    m_currentTabId.clear();
    m_hiddenGroupTabIds.clear();
    m_lastTabOfProfile.clear();
    m_appMru.clear();
    m_lastViewUse.clear();
}

void Tessaravine::onLoginSuccess(const QString &, bool isNewUser, const QJsonObject &accountData)
{
    m_busyOverlay->hide();
    const SignInPlan plan = planSignIn(isNewUser, accountData, &ProfileManager::acceptsAny);

    if (plan.replaceLocalData) {
        const QSet<QString> keep = copyUnconfirmedAside(SyncSection::ClearedByReplacingPull);
        showInBrowserStack(m_emptyView);
        m_browserManager->removeAll();
        clearSections(SyncSection::ClearedByReplacingPull, keep);
        timeTracking()->clear();
        forgetProfileMemory();
        for (const SyncSection *section : m_syncSections.withFlag(SyncSection::ImportedByPull))
            if (section->importSection)
                section->importSection(section->coerce(accountData.value(section->key)));
    } else if (plan.importPreferencesOnly) {
        if (const SyncSection *preferences = m_syncSections.find(QStringLiteral("preferences")))
            preferences->importSection(preferences->coerce(accountData.value(preferences->key)));
    }

    if (plan.selectFirstProfile) {
        refreshSidebar();
        const QStringList ids = m_profileManager->profileIds();
        if (!ids.isEmpty()) {
            showMainApp();
            selectProfileForLaunch(ids.first());
        }
    }

    if (plan.hash == SignInPlan::Hash::StoreServerHash) {
        const QString hash = accountData.value(SyncHashKey).toString();
        const QString modifiedAt = accountData.value(SyncModifiedAtKey).toString();
        m_settings->set(SyncHashKey, hash);
        m_settings->set(SyncModifiedAtKey, modifiedAt);
        m_accountManager->setSyncHash(hash, modifiedAt);
    } else if (plan.hash == SignInPlan::Hash::ComputeLocalHash) {
        updateSyncMetadata();
    }

    const QJsonObject gameHistory = accountData.value(QStringLiteral("gameHistory")).toObject();
    if (!gameHistory.isEmpty())
        m_settings->set(
            QStringLiteral("gameHistory"),
            QString::fromUtf8(QJsonDocument(gameHistory).toJson(QJsonDocument::Compact)));

    // Sections merged from every reply that a pull does not import (the bridge configuration).
    for (const SyncSection *section : m_syncSections.withFlag(SyncSection::MergedFromSyncReply))
        if (!section->flags.testFlag(SyncSection::ImportedByPull) && section->importSection)
            section->importSection(section->coerce(accountData.value(section->key)));

    if (m_accountManager->isLoggedIn())
        m_dataSyncTimer->start();
    updateWelcomeAccountSection();
    m_tabBar->setPasswordManagerVisibility(isLastPassLoggedIn(), isBitwardenUnlocked());
    timeTracking()->syncWithServer();
    if (!m_periodicSyncTimer->isActive())
        m_periodicSyncTimer->start();
    if (plan.uploadAtOnce)
        onDataSyncTick();
}

void Tessaravine::onLoginFailed(const QString &errorMessage)
{
    if (m_loginDialogOpen)
        return; // the dialog shows it
    m_busyOverlay->hide();
    QMessageBox::warning(this, tr("Login Failed"), errorMessage);
}

void Tessaravine::onSyncCompleted(const QJsonObject &accountData)
{
    const QString hash = accountData.value(SyncHashKey).toString();
    if (!hash.isEmpty()) {
        const QString modifiedAt = accountData.value(SyncModifiedAtKey).toString();
        m_settings->set(SyncHashKey, hash);
        m_settings->set(SyncModifiedAtKey, modifiedAt);
        m_accountManager->setSyncHash(hash, modifiedAt);
    }
    bool merged = false;
    for (const SyncSection *section : m_syncSections.withFlag(SyncSection::MergedFromSyncReply)) {
        if (!section->importSection)
            continue;
        const QJsonValue value = section->coerce(accountData.value(section->key));
        merged = merged || !SyncSection::isEmpty(value);
        section->importSection(value);
    }
    // The bar shows the saved groups beside the bookmarks.
    if (merged && m_bookmarkBar->isVisible())
        m_bookmarkBar->refresh();
}

void Tessaravine::scheduleDataSync()
{
    if (m_accountManager->isLoggedIn())
        m_dataSyncTimer->start();
}

QNetworkReply *Tessaravine::uploadSections(SyncSection::Flag only)
{
    // Every section in full, no diff; one that exports empty is not sent and the server keeps
    // its copy.
    QStringList sent;
    for (const SyncSection &section : m_syncSections.all()) {
        if (!section.exportSection || (only && !section.flags.testFlag(only)))
            continue;
        m_accountManager->setSectionForSync(section.key, section.exportSection());
        sent.append(section.key);
    }
    const quint64 serial = m_changeSerial;
    const QString account = m_accountManager->accountEmail();
    QNetworkReply *reply = m_accountManager->syncWithServer();
    if (!reply)
        return nullptr;
    connect(reply, &QNetworkReply::finished, this, [this, reply, sent, serial, account] {
        if (reply->error() != QNetworkReply::NoError || account != m_accountManager->accountEmail())
            return;
        // Replies may arrive out of order: an older upload never lowers what a newer confirmed.
        for (const QString &key : sent)
            if (!m_sectionConfirmedAt.contains(key) || m_sectionConfirmedAt.value(key) < serial)
                m_sectionConfirmedAt.insert(key, serial);
    });
    return reply;
}

void Tessaravine::onDataSyncTick()
{
    if (!m_accountManager->isLoggedIn())
        return;
    uploadSections(SyncSection::Flag(0));
}

void Tessaravine::onPeriodicSyncTick()
{
    if (!m_accountManager->isLoggedIn())
        return;
    m_accountManager->syncWithServer();
    timeTracking()->syncWithServer();
}

QString Tessaravine::computeSyncHash() const
{
    return m_syncSections.computeHash();
}

void Tessaravine::updateSyncMetadata()
{
    const QString hash = computeSyncHash();
    const QString modifiedAt = utcNow();
    m_settings->set(SyncHashKey, hash);
    m_settings->set(SyncModifiedAtKey, modifiedAt);
    m_accountManager->setSyncHash(hash, modifiedAt);
}

bool Tessaravine::waitForReply(QNetworkReply *reply, int ms)
{
    return waitForReplies({reply}, ms).constFirst();
}

QList<bool> Tessaravine::waitForReplies(const QList<QNetworkReply *> &replies, int ms)
{
    QList<bool> ok(replies.size(), false);
    QList<bool> settled(replies.size(), true);
    QEventLoop loop;
    int pending = 0;
    const auto settle = [&settled, &pending, &loop](qsizetype i) {
        if (std::exchange(settled[i], true))
            return;
        if (--pending == 0)
            loop.quit();
    };
    for (qsizetype i = 0; i < replies.size(); ++i) {
        QNetworkReply *reply = replies.at(i);
        if (!reply)
            continue;
        if (reply->isFinished()) {
            ok[i] = reply->error() == QNetworkReply::NoError;
            continue;
        }
        settled[i] = false;
        ++pending;
        // Read when it ends: its owner may delete a reply once it has handled the answer.
        connect(reply, &QNetworkReply::finished, &loop, [&ok, settle, i, reply] {
            ok[i] = reply->error() == QNetworkReply::NoError;
            settle(i);
        });
        connect(reply, &QObject::destroyed, &loop, [settle, i] { settle(i); });
    }
    if (pending == 0)
        return ok;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // No clicks or keys reach the window meanwhile: nothing may change what is being sent.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return ok;
}

void Tessaravine::performLogout()
{
    if (m_logoutRunning)
        return;
    m_logoutRunning = true;
    m_busyLabel->setText(tr("Logging out..."));
    showWelcomeScreen();
    m_busyOverlay->setGeometry(m_welcomePage->rect());
    m_busyOverlay->show();
    m_busyOverlay->raise();
    // The overlay is painted before the steps that can block.
    QTimer::singleShot(50, this, &Tessaravine::runDeferredLogout);
}

void Tessaravine::runDeferredLogout()
{
    // The open focus and the running projects end, and their time goes up while the session
    // still exists.
    timeTracking()->onItemUnfocused();
    timeTracking()->stopAll();
    QNetworkReply *timeSync = timeTracking()->syncWithServer();

    // What changed since the last answered upload goes up first, while the session exists.
    bool unconfirmed = false;
    for (const SyncSection *section : m_syncSections.withFlag(SyncSection::ClearedBySignOut))
        unconfirmed = unconfirmed || isUnconfirmed(section->key);
    QNetworkReply *upload = nullptr;
    if (m_accountManager->isLoggedIn() && (m_dataSyncTimer->isActive() || unconfirmed)) {
        m_dataSyncTimer->stop();
        upload = uploadSections(SyncSection::Flag(0));
    }
    // Both go up side by side, so a silent server holds the sign-out for one limit, not two.
    const QList<bool> answered = waitForReplies({timeSync, upload}, LogoutUploadWaitMs);
    if (timeSync && !answered.at(0))
        qWarning("[Tessaravine] the time sync before signing out failed or got no answer within "
                 "%d ms",
                 LogoutUploadWaitMs);
    if (upload && !answered.at(1))
        qWarning("[Tessaravine] the upload before signing out failed or got no answer within "
                 "%d ms",
                 LogoutUploadWaitMs);

    m_accountManager->logout();
    assistantManager()->fetchConnections();
    updateAssistantPanel();
    updateEmailAssistantButton();
    m_periodicSyncTimer->stop();
    m_dataSyncTimer->stop();
    m_providerDetectionTimer->stop();
    timeTracking()->clear();
    passwordManager()->disconnectLastPass();
    passwordManager()->disconnectBitwarden();
    m_settings->set(SyncHashKey, QString());
    m_settings->set(SyncModifiedAtKey, QString());
    deleteSessionPopouts();
    m_bridge->stopSessions();

    const QSet<QString> keep = copyUnconfirmedAside(SyncSection::ClearedBySignOut);
    showInBrowserStack(m_emptyView);
    m_browserManager->removeAll();
    clearSections(SyncSection::ClearedBySignOut, keep);
    forgetProfileMemory();
    refreshTwTabBar();
    m_navBar->hide();
    m_bookmarkBar->hide();
    refreshSidebar();
    refreshTabBar();
    m_busyOverlay->hide();
    showWelcomeScreen();
    m_logoutRunning = false;
}

void Tessaravine::finalSync()
{
    if (!m_accountManager->isLoggedIn())
        return;
    m_periodicSyncTimer->stop();
    m_dataSyncTimer->stop();
    m_providerDetectionTimer->stop();
    QNetworkReply *reply = uploadSections(SyncSection::SentAtQuit);
    if (!waitForReply(reply, QuitSyncWaitMs))
        qWarning("[Tessaravine] the final sync did not complete within %d ms", QuitSyncWaitMs);
}

void Tessaravine::onWelcomeSignIn()
{
    showLoginDialog();
}

void Tessaravine::onWelcomeLogout()
{
    performLogout();
}

QString Tessaravine::keyringNotice()
{
    if (m_keyringNoticeGiven || !m_secretStore || m_secretStore->isPersistent())
        return {};
    m_keyringNoticeGiven = true;
    return tr("No system keyring is running: you will need to sign in again after a restart");
}

void Tessaravine::showLoginDialog()
{
    auto *dialog = new LoginDialog(this);
    dialog->setNotice(keyringNotice());
    m_loginDialogOpen = true;
    connect(dialog, &LoginDialog::otpRequested, m_accountManager, &AccountManager::requestOtp);
    connect(dialog, &LoginDialog::resendRequested, m_accountManager, &AccountManager::requestOtp);
    connect(dialog, &LoginDialog::otpSubmitted, m_accountManager, &AccountManager::verifyOtp);
    const QList<QMetaObject::Connection> fromAccount = {
        connect(m_accountManager, &AccountManager::otpSent, dialog, &LoginDialog::showOtpPage),
        connect(m_accountManager, &AccountManager::otpFailed, dialog, &LoginDialog::showError),
        connect(m_accountManager, &AccountManager::loginFailed, dialog, &LoginDialog::showError),
        connect(m_accountManager, &AccountManager::loginSuccess, dialog, &QDialog::accept),
    };
    dialog->exec();
    for (const QMetaObject::Connection &connection : fromAccount)
        disconnect(connection);
    m_loginDialogOpen = false;
    delete dialog;
}
