// The product account in the window: sign-in, the debounced upload, the periodic sync, what a
// sync reply brings, the change hash, sign-out and the final upload at quit.
#include "window/parts/AccountPart.h"

#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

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
#include "timetracking/TimeTrackingManager.h"
#include "vault/PasswordManagerService.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "window/WindowContext.h"

namespace {

const QString SyncHashKey = QStringLiteral("syncHash");
const QString SyncModifiedAtKey = QStringLiteral("syncModifiedAt");

QString utcNow()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

} // namespace

AccountPart::AccountPart(WindowContext &window, SettingsStorage *settings, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_settings(settings)
{
    // One credential store for every feature that keeps a secret: one fallback, one warning.
    m_secrets = new SecretStore(this);
    m_manager = new AccountManager(m_settings, m_secrets, this);
    const QString hash = m_settings->get(SyncHashKey).toString();
    if (!hash.isEmpty())
        m_manager->setSyncHash(hash, m_settings->get(SyncModifiedAtKey).toString());

    // Both start only while one is signed in.
    m_periodicSyncTimer = new QTimer(this);
    m_periodicSyncTimer->setInterval(300000);
    m_dataSyncTimer = new QTimer(this);
    m_dataSyncTimer->setSingleShot(true);
    m_dataSyncTimer->setInterval(1000);
    connect(m_periodicSyncTimer, &QTimer::timeout, this, &AccountPart::onPeriodicSyncTick);
    connect(m_dataSyncTimer, &QTimer::timeout, this, &AccountPart::onDataSyncTick);

    connect(m_manager, &AccountManager::loginSuccess, this, &AccountPart::onLoginSuccess);
    connect(m_manager, &AccountManager::loginFailed, this, &AccountPart::onLoginFailed);
    connect(m_manager, &AccountManager::syncCompleted, this, &AccountPart::onSyncCompleted);
    connect(m_manager, &AccountManager::sessionRestored, this, &AccountPart::onSessionRestored);
    connect(m_manager, &AccountManager::sessionExpired, this, [this] {
        qInfo("[Session] Expired — returning to login screen");
        performLogout();
    });
}

void AccountPart::connectStores(TidewranglerManager *bridge)
{
    m_bridge = bridge;
    const WindowStores &stores = m_window.stores();
    registerStoreSections(m_sections, {stores.profiles, stores.apps, stores.preferences,
                                       stores.tabs, stores.bookmarks});
    registerBridgeSection(m_sections, m_bridge);

    connect(stores.profiles, &ProfileManager::profilesChanged, this,
            [this] { noteSectionChanged(QStringLiteral("profiles")); });
    connect(stores.apps, &AppManager::appsChanged, this,
            [this] { noteSectionChanged(QStringLiteral("apps")); });
    connect(stores.preferences, &UserPreferencesManager::preferencesChanged, this,
            [this] { noteSectionChanged(QStringLiteral("preferences")); });
    connect(stores.tabs, &TabManager::savedGroupsChanged, this, [this](const QString &) {
        // The bookmark bar's refresh for the profile on screen is connected before this one
        // (by the bookmarks part).
        noteSectionChanged(QStringLiteral("tabGroups"));
    });
    connect(stores.bookmarks, &BookmarkManager::bookmarksMutated, this,
            [this] { noteSectionChanged(QStringLiteral("bookmarks")); });
    // TidewranglerManager::configChanged joins in the bridge part.
}

void AccountPart::connectChrome(QWidget *welcomePage, QPushButton *signIn, QPushButton *signOut)
{
    // The busy overlay covers the welcome page while a sign-out runs.
    m_welcomePage = welcomePage;
    m_busyOverlay = new QWidget(welcomePage);
    m_busyOverlay->setObjectName(QStringLiteral("welcomeBusyOverlay"));
    m_busyOverlay->setAttribute(Qt::WA_StyledBackground);
    auto *overlayLayout = new QVBoxLayout(m_busyOverlay);
    m_busyLabel = new QLabel(m_busyOverlay);
    m_busyLabel->setObjectName(QStringLiteral("welcomeBusyLabel"));
    m_busyLabel->setAlignment(Qt::AlignCenter);
    overlayLayout->addWidget(m_busyLabel);
    m_busyOverlay->hide();
    welcomePage->installEventFilter(this);

    connect(signIn, &QPushButton::clicked, this, &AccountPart::showLoginDialog);
    connect(signOut, &QPushButton::clicked, this, &AccountPart::performLogout);
}

bool AccountPart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_welcomePage && event->type() == QEvent::Resize)
        m_busyOverlay->setGeometry(m_welcomePage->rect());
    return QObject::eventFilter(watched, event);
}

void AccountPart::hideBusy()
{
    if (m_busyOverlay)
        m_busyOverlay->hide();
}

void AccountPart::onSessionRestored()
{
    // A stored session came back from the credential store: the signed-in start-up steps.
    m_periodicSyncTimer->start();
    // Waits for the bridge's load when the bridge is not started yet; so does the export.
    m_bridge->updateConfig(QStringLiteral("{}"), TidewranglerManager::Source::Sync);
    if (const SyncSection *bridge = m_sections.find(QStringLiteral("tidewranglerConfig"))) {
        const QJsonValue config = bridge->exportSection();
        if (!SyncSection::isEmpty(config))
            m_manager->setTidewranglerConfigForSync(config.toObject());
    }
    m_window.updateWelcomeAccountSection();
    scheduleDataSync();
}

void AccountPart::noteSectionChanged(const QString &key)
{
    m_sectionChangedAt.insert(key, ++m_changeSerial);
    scheduleDataSync();
}

bool AccountPart::isUnconfirmed(const QString &key) const
{
    const auto confirmed = m_sectionConfirmedAt.constFind(key);
    return confirmed == m_sectionConfirmedAt.cend() ||
           m_sectionChangedAt.value(key, 0) > confirmed.value();
}

QSet<QString> AccountPart::copyUnconfirmedAside(SyncSection::Flag flag)
{
    QSet<QString> failed;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (const SyncSection *section : m_sections.withFlag(flag)) {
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

void AccountPart::clearSections(SyncSection::Flag flag, const QSet<QString> &keep)
{
    // Dependents before what they depend on: saved groups and tabs, then apps, then profiles.
    const QList<const SyncSection *> sections = m_sections.withFlag(flag);
    for (auto it = sections.crbegin(); it != sections.crend(); ++it)
        if (!keep.contains((*it)->key) && (*it)->clear)
            (*it)->clear();
}

void AccountPart::onLoginSuccess(const QString &, bool isNewUser, const QJsonObject &accountData)
{
    hideBusy();
    const SignInPlan plan = planSignIn(isNewUser, accountData, &ProfileManager::acceptsAny);

    if (plan.replaceLocalData) {
        const QSet<QString> keep = copyUnconfirmedAside(SyncSection::ClearedByReplacingPull);
        m_window.showInBrowserStack(m_window.chrome().emptyBrowserArea);
        m_window.stores().browsers->removeAll();
        clearSections(SyncSection::ClearedByReplacingPull, keep);
        m_window.timeTracking()->clear();
        m_window.forgetSelectionMemory();
        for (const SyncSection *section : m_sections.withFlag(SyncSection::ImportedByPull))
            if (section->importSection)
                section->importSection(section->coerce(accountData.value(section->key)));
    } else if (plan.importPreferencesOnly) {
        if (const SyncSection *preferences = m_sections.find(QStringLiteral("preferences")))
            preferences->importSection(preferences->coerce(accountData.value(preferences->key)));
    }

    if (plan.selectFirstProfile) {
        m_window.refreshSidebar();
        const QStringList ids = m_window.stores().profiles->profileIds();
        if (!ids.isEmpty()) {
            m_window.showMainApp();
            m_window.selectProfileForLaunch(ids.first());
        }
    }

    if (plan.hash == SignInPlan::Hash::StoreServerHash) {
        storeSyncHash(accountData.value(SyncHashKey).toString(),
                      accountData.value(SyncModifiedAtKey).toString());
    } else if (plan.hash == SignInPlan::Hash::ComputeLocalHash) {
        updateSyncMetadata();
    }

    const QJsonObject gameHistory = accountData.value(QStringLiteral("gameHistory")).toObject();
    if (!gameHistory.isEmpty())
        m_settings->set(
            QStringLiteral("gameHistory"),
            QString::fromUtf8(QJsonDocument(gameHistory).toJson(QJsonDocument::Compact)));

    // Sections merged from every reply that a pull does not import (the bridge configuration).
    for (const SyncSection *section : m_sections.withFlag(SyncSection::MergedFromSyncReply))
        if (!section->flags.testFlag(SyncSection::ImportedByPull) && section->importSection)
            section->importSection(section->coerce(accountData.value(section->key)));

    if (m_manager->isLoggedIn())
        m_dataSyncTimer->start();
    m_window.updateWelcomeAccountSection();
    m_window.chrome().tabBar->setPasswordManagerVisibility(m_window.isLastPassLoggedIn(),
                                                           m_window.isBitwardenUnlocked());
    m_window.timeTracking()->syncWithServer();
    if (!m_periodicSyncTimer->isActive())
        m_periodicSyncTimer->start();
    if (plan.uploadAtOnce)
        onDataSyncTick();
}

void AccountPart::onLoginFailed(const QString &errorMessage)
{
    if (m_loginDialogOpen)
        return; // the dialog shows it
    hideBusy();
    QMessageBox::warning(m_window.chrome().window, tr("Login Failed"), errorMessage);
}

void AccountPart::onSyncCompleted(const QJsonObject &accountData)
{
    const QString hash = accountData.value(SyncHashKey).toString();
    if (!hash.isEmpty())
        storeSyncHash(hash, accountData.value(SyncModifiedAtKey).toString());
    bool merged = false;
    for (const SyncSection *section : m_sections.withFlag(SyncSection::MergedFromSyncReply)) {
        if (!section->importSection)
            continue;
        const QJsonValue value = section->coerce(accountData.value(section->key));
        merged = merged || !SyncSection::isEmpty(value);
        section->importSection(value);
    }
    // The bar shows the saved groups beside the bookmarks.
    BookmarkBar *bar = m_window.chrome().bookmarkBar;
    if (merged && bar->isVisible())
        bar->refresh();
}

void AccountPart::scheduleDataSync()
{
    if (m_manager->isLoggedIn())
        m_dataSyncTimer->start();
}

QNetworkReply *AccountPart::uploadSections(SyncSection::Flag only)
{
    // Every section in full, no diff; one that exports empty is not sent and the server keeps
    // its copy.
    QStringList sent;
    for (const SyncSection &section : m_sections.all()) {
        if (!section.exportSection || (only && !section.flags.testFlag(only)))
            continue;
        m_manager->setSectionForSync(section.key, section.exportSection());
        sent.append(section.key);
    }
    const quint64 serial = m_changeSerial;
    const QString account = m_manager->accountEmail();
    QNetworkReply *reply = m_manager->syncWithServer();
    if (!reply)
        return nullptr;
    connect(reply, &QNetworkReply::finished, this, [this, reply, sent, serial, account] {
        if (reply->error() != QNetworkReply::NoError || account != m_manager->accountEmail())
            return;
        // Replies may arrive out of order: an older upload never lowers what a newer confirmed.
        for (const QString &key : sent)
            if (!m_sectionConfirmedAt.contains(key) || m_sectionConfirmedAt.value(key) < serial)
                m_sectionConfirmedAt.insert(key, serial);
    });
    return reply;
}

void AccountPart::onDataSyncTick()
{
    if (!m_manager->isLoggedIn())
        return;
    uploadSections(SyncSection::Flag(0));
}

void AccountPart::onPeriodicSyncTick()
{
    if (!m_manager->isLoggedIn())
        return;
    m_manager->syncWithServer();
    m_window.timeTracking()->syncWithServer();
}

void AccountPart::updateSyncMetadata()
{
    storeSyncHash(m_sections.computeHash(), utcNow());
}

void AccountPart::storeSyncHash(const QString &hash, const QString &modifiedAt)
{
    m_settings->set(SyncHashKey, hash);
    m_settings->set(SyncModifiedAtKey, modifiedAt);
    m_manager->setSyncHash(hash, modifiedAt);
}

bool AccountPart::waitForReply(QNetworkReply *reply, int ms)
{
    return waitForReplies({reply}, ms).constFirst();
}

QList<bool> AccountPart::waitForReplies(const QList<QNetworkReply *> &replies, int ms)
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

void AccountPart::performLogout()
{
    if (m_logoutRunning)
        return;
    m_logoutRunning = true;
    m_busyLabel->setText(tr("Logging out..."));
    m_window.showWelcomeScreen();
    m_busyOverlay->setGeometry(m_welcomePage->rect());
    m_busyOverlay->show();
    m_busyOverlay->raise();
    // The overlay is painted before the steps that can block.
    QTimer::singleShot(50, this, &AccountPart::runDeferredLogout);
}

void AccountPart::runDeferredLogout()
{
    // The open focus and the running projects end, and their time goes up while the session
    // still exists.
    TimeTrackingManager *time = m_window.timeTracking();
    time->onItemUnfocused();
    time->stopAll();
    QNetworkReply *timeSync = time->syncWithServer();

    // What changed since the last answered upload goes up first, while the session exists.
    bool unconfirmed = false;
    for (const SyncSection *section : m_sections.withFlag(SyncSection::ClearedBySignOut))
        unconfirmed = unconfirmed || isUnconfirmed(section->key);
    QNetworkReply *upload = nullptr;
    if (m_manager->isLoggedIn() && (m_dataSyncTimer->isActive() || unconfirmed)) {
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

    m_manager->logout();
    m_window.assistantManager()->fetchConnections();
    m_window.updateAssistantPanel();
    m_window.updateEmailAssistantButton();
    stopTimers();
    m_window.stopProviderDetection();
    time->clear();
    m_window.passwordManager()->disconnectLastPass();
    m_window.passwordManager()->disconnectBitwarden();
    m_settings->set(SyncHashKey, QString());
    m_settings->set(SyncModifiedAtKey, QString());
    m_window.deleteSessionPopouts();
    m_window.stopBridgeSessions();

    const QSet<QString> keep = copyUnconfirmedAside(SyncSection::ClearedBySignOut);
    const WindowChrome &chrome = m_window.chrome();
    m_window.showInBrowserStack(chrome.emptyBrowserArea);
    m_window.stores().browsers->removeAll();
    clearSections(SyncSection::ClearedBySignOut, keep);
    m_window.forgetSelectionMemory();
    m_window.refreshTwTabBar();
    chrome.navBar->hide();
    chrome.bookmarkBar->hide();
    m_window.refreshSidebar();
    m_window.refreshTabBar();
    hideBusy();
    m_window.showWelcomeScreen();
    m_logoutRunning = false;
}

void AccountPart::finalSync()
{
    if (!m_manager->isLoggedIn())
        return;
    stopTimers();
    QNetworkReply *reply = uploadSections(SyncSection::SentAtQuit);
    if (!waitForReply(reply, QuitSyncWaitMs))
        qWarning("[Tessaravine] the final sync did not complete within %d ms", QuitSyncWaitMs);
}

void AccountPart::stopTimers()
{
    m_periodicSyncTimer->stop();
    m_dataSyncTimer->stop();
}

QString AccountPart::keyringNotice()
{
    if (m_keyringNoticeGiven || !m_secrets || m_secrets->isPersistent())
        return {};
    m_keyringNoticeGiven = true;
    return tr("No system keyring is running: you will need to sign in again after a restart");
}

void AccountPart::showLoginDialog()
{
    auto *dialog = new LoginDialog(m_window.chrome().window);
    dialog->setNotice(keyringNotice());
    m_loginDialogOpen = true;
    connect(dialog, &LoginDialog::otpRequested, m_manager, &AccountManager::requestOtp);
    connect(dialog, &LoginDialog::resendRequested, m_manager, &AccountManager::requestOtp);
    connect(dialog, &LoginDialog::otpSubmitted, m_manager, &AccountManager::verifyOtp);
    const QList<QMetaObject::Connection> fromAccount = {
        connect(m_manager, &AccountManager::otpSent, dialog, &LoginDialog::showOtpPage),
        connect(m_manager, &AccountManager::otpFailed, dialog, &LoginDialog::showError),
        connect(m_manager, &AccountManager::loginFailed, dialog, &LoginDialog::showError),
        connect(m_manager, &AccountManager::loginSuccess, dialog, &QDialog::accept),
    };
    dialog->exec();
    for (const QMetaObject::Connection &connection : fromAccount)
        disconnect(connection);
    m_loginDialogOpen = false;
    delete dialog;
}
