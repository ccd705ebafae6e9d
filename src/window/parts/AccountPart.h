#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "account/SyncSections.h"

class QLabel;
class QNetworkReply;
class QPushButton;
class QTimer;
class QWidget;
class AccountManager;
class SecretStore;
class SettingsStorage;
class TidewranglerManager;
class WindowContext;

// The product account in the window: the credential store, sign-in and sign-out, the debounced
// upload of what changed, the periodic sync, what a sync reply brings, the change hash and the
// final upload at quit.
//
// Made with the stores, before the parts that keep secrets or sync through the account: a stored
// session is read back from the credential store at once.
class AccountPart : public QObject
{
    Q_OBJECT

public:
    // The final upload at quit waits at most this long; so does the upload that a sign-out sends
    // before it clears the stores.
    static constexpr int QuitSyncWaitMs = 4000;
    static constexpr int LogoutUploadWaitMs = 4000;

    AccountPart(WindowContext &window, SettingsStorage *settings, QObject *parent);

    SecretStore *secretStore() const { return m_secrets; }
    AccountManager *manager() const { return m_manager; }
    const SyncSections &sections() const { return m_sections; }
    QTimer *dataSyncTimer() const { return m_dataSyncTimer; }
    QTimer *periodicSyncTimer() const { return m_periodicSyncTimer; }
    // The text of the overlay that covers the welcome page while a sign-out runs.
    QLabel *busyLabel() const { return m_busyLabel; }

    // The stores' sync sections and change signals, and the bridge's section; once the stores
    // exist. The bridge's manager may be unstarted: its section exports nothing until it loaded.
    void connectStores(TidewranglerManager *bridge);
    // The welcome page's overlay and account buttons.
    void connectChrome(QWidget *welcomePage, QPushButton *signIn, QPushButton *signOut);

    // A section's data changed locally: it is unconfirmed until an upload covering it is answered.
    void noteSectionChanged(const QString &key);
    void scheduleDataSync();
    void onDataSyncTick();
    void performLogout();
    void showLoginDialog();
    // For the first sign-in of a run without a system credential store, the line that says what
    // that means; empty otherwise.
    QString keyringNotice();
    // Runs a local event loop without user input until `reply` finished or `ms` passed.
    bool waitForReply(QNetworkReply *reply, int ms);
    // The same for several replies side by side, all within the one limit; for each (null ones
    // included) whether it ended without an error in time.
    QList<bool> waitForReplies(const QList<QNetworkReply *> &replies, int ms);
    // At quit, when signed in: the timers stop and what is sent at quit goes up, waited for at
    // most QuitSyncWaitMs.
    void finalSync();
    void stopTimers();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSessionRestored();
    void onLoginSuccess(const QString &email, bool isNewUser, const QJsonObject &accountData);
    void onLoginFailed(const QString &errorMessage);
    void onSyncCompleted(const QJsonObject &accountData);
    void onPeriodicSyncTick();
    void updateSyncMetadata();
    void storeSyncHash(const QString &hash, const QString &modifiedAt);
    bool isUnconfirmed(const QString &key) const;
    // Copies the files of the sections with `flag` that hold unconfirmed changes aside; returns
    // the keys whose copy failed (their data must then stay).
    QSet<QString> copyUnconfirmedAside(SyncSection::Flag flag);
    void clearSections(SyncSection::Flag flag, const QSet<QString> &keep);
    QNetworkReply *uploadSections(SyncSection::Flag only);
    void runDeferredLogout();
    void hideBusy();

    WindowContext &m_window;
    SettingsStorage *m_settings = nullptr;
    SecretStore *m_secrets = nullptr;
    AccountManager *m_manager = nullptr;
    TidewranglerManager *m_bridge = nullptr;
    SyncSections m_sections;
    QTimer *m_periodicSyncTimer = nullptr;
    QTimer *m_dataSyncTimer = nullptr;
    QWidget *m_welcomePage = nullptr;
    QWidget *m_busyOverlay = nullptr;
    QLabel *m_busyLabel = nullptr;
    // Set once a sign-in has said that secrets are kept in memory only this run.
    bool m_keyringNoticeGiven = false;
    bool m_loginDialogOpen = false;
    bool m_logoutRunning = false;
    // Per sync section: the serial of its last local change and of the last upload of it that
    // the server answered. A section is unconfirmed until such an answer covers its last change
    // (so everything is, until the first answer of the run).
    quint64 m_changeSerial = 0;
    QHash<QString, quint64> m_sectionChangedAt;
    QHash<QString, quint64> m_sectionConfirmedAt;
};
