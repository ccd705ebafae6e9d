#pragma once

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;
class SecretStore;

struct LastPassEntry
{
    QString id;
    QString url;
    QString name;
    QString username;
};

struct LastPassMatch
{
    QString id;
    QString name;
    QString username;
    QString entryHost; // registrable domain of the entry's URL; empty without a host
    bool exact = false;
};

struct LastPassEntryDetails
{
    QString id;
    QString name;
    QString group;
    QString username;
    QString password;
    QString url;
    QString note;
    QString lastModifiedGmt;
    QString error; // reason of a failed run, at most 100 characters
    bool ok = false;
};

QList<LastPassEntry> parseLastPassListing(const QString &text);
QList<LastPassEntry> filterLastPassEntries(const QList<LastPassEntry> &entries,
                                           const QString &query);
LastPassEntryDetails parseLastPassEntryDetails(const QByteArray &bytes,
                                               QStringList *keys = nullptr);

// Drives the two password-manager command-line tools, `lpass` and `bw`, as child processes and
// keeps their connection flags. It shows nothing itself.
//
// Every child run is bounded in time and in output and is killed past its bound; a run past its
// bound is reported as the failure its caller would see for a refused run, and no flag changes.
// Runs that take no input read from the null device. Master passwords reach `lpass` on its
// standard input and `bw` in one environment variable of that run only; no secret, code or
// session key is ever put on a command line, in a log line or in a file. An e-mail, code or id
// that begins with "-" never reaches a command line (it would be read as an option).
//
// The Bitwarden session key lives in the window's SecretStore under "bitwardenSessionKey". Its
// read is asynchronous: Bitwarden runs started before it answered wait for it.
//
// lastPassStatusChanged / bitwardenStatusChanged are emitted only on a real change, except after a
// successful login, which always announces true. Every login that is not cancelled ends in one
// success or one failure signal, except a Bitwarden login that ends asking for a two-step code
// (bitwardenLogin2FARequired) or is handed to an unlock (the unlock signals).
class PasswordManagerService : public QObject
{
    Q_OBJECT
public:
    static const QString SessionKeyName; // in the SecretStore and, formerly, the settings
    static const QString PasswordVariable;

    PasswordManagerService(SecretStore *secretStore, QObject *parent = nullptr);
    ~PasswordManagerService() override;

    void checkStatus();
    void startPeriodicStatusCheck(int intervalMs);
    void stopPeriodicStatusCheck();
    void loadSettings();
    void saveSettings();
    void setDontAskPasswordManager(bool dontAsk);
    void setBitwardenSessionKey(const QString &key);

    QString bundledBinDir() const;
    QString bundledCertFilePath() const;
    QProcessEnvironment lastPassEnvironment() const;
    QProcessEnvironment bitwardenEnvironment() const;
    QString getLastPassPath() const;
    QString getBitwardenPath() const;

    void disconnectLastPass();
    void disconnectBitwarden();

    bool isLastPassLoggedIn() const { return m_lastPassLoggedIn; }
    bool isBitwardenUnlocked() const { return m_bitwardenUnlocked; }
    bool isLastPassConfigured() const { return m_lastPassConfigured; }
    bool isBitwardenConfigured() const { return m_bitwardenConfigured; }
    bool dontAskPasswordManager() const { return m_dontAsk; }
    // True once the stored session key has been read (or found absent).
    bool isSessionKeyLoaded() const { return m_sessionKeyLoaded; }
    // Spins the event loop until the session key has been read, at most the store's timeout.
    bool waitForSessionKey();

    // LastPass listing, page matching and details.
    static QString registrableDomain(const QString &host);
    static QString entryHostOf(const QString &url);
    static QString pageLabelOf(const QString &domain);
    static LastPassMatch matchFor(const LastPassEntry &entry, const QString &pageDomain);

    QList<LastPassEntry> listLastPassEntries(bool sync);
    QList<LastPassMatch> fetchLastPassEntries(const QString &pageUrl, bool sync);
    QList<LastPassEntry> searchLastPassEntries(const QString &query);
    void refreshLastPassListing();
    void clearLastPassListing();
    LastPassEntryDetails fetchLastPassEntryDetails(const QString &id);
    QJsonArray fetchBitwardenItems(const QString &pageUrl);
    QPair<QString, QString> fetchBitwardenCredentials(const QString &itemId);
    int lastPassSyncState() const { return m_syncState; }

    // Logins.
    void loginLastPassAsync(const QString &email, const QString &password);
    void submitLastPass2FA(const QString &code);
    void checkBitwardenStatusAsync();
    void loginBitwardenAsync(const QString &email, const QString &password);
    void unlockBitwardenAsync(const QString &password);
    void submitBitwarden2FA(const QString &code);
    void submitBitwardenDeviceVerification(const QString &code);
    void cancelLogin();
    // Blocking variants (up to 35 s for LastPass, 40 s for Bitwarden); nothing calls them yet.
    bool loginLastPass(const QString &email, const QString &password, QString &error);
    bool loginBitwarden(const QString &email, const QString &password, QString &error);

    // Time limits, settable for tests (like SecureClipboard::setClearDelay).
    static constexpr int DefaultLastPassLoginLimitMs = 30000;
    // Device verification waits for a mail to arrive and be read.
    static constexpr int DefaultBitwardenLoginLimitMs = 600000;
    static constexpr int DefaultRunLimitMs = 30000; // status, unlock, two-step, dialog status
    void setLastPassLoginLimit(int ms) { m_lastPassLoginLimitMs = ms; }
    void setBitwardenLoginLimit(int ms) { m_bitwardenLoginLimitMs = ms; }
    void setRunLimit(int ms) { m_runLimitMs = ms; }

    // What a bounded run gave.
    struct RunResult
    {
        bool started = false;
        bool finished = false; // ended by itself within the limit and the output bound
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
        bool ok() const { return finished && exitCode == 0; }
    };
    static constexpr qint64 MaxOutputBytes = 32 * 1024 * 1024;
    // Runs a tool to its end, blocking up to `limitMs`; no input. A run that prints more than
    // `maxOutputBytes` is stopped and counts as unfinished. Used by the fill flows too.
    // The event loop runs meanwhile, so the window keeps painting and a quit can come in; a
    // run ended by endAllRuns() returns unfinished at once.
    static RunResult runBlocking(const QString &program, const QStringList &args,
                                 const QProcessEnvironment &env, int limitMs,
                                 qint64 maxOutputBytes = MaxOutputBytes);

    // The program is quitting: every tool run still going (blocking or not, logins included) is
    // killed with its whole process group, and no new run starts until allowRuns(). A tool also
    // dies with this process, should it be killed instead.
    static void endAllRuns();
    static void allowRuns();
    static bool runsEnded();

Q_SIGNALS:
    void lastPassStatusChanged(bool connected);
    void bitwardenStatusChanged(bool connected);
    void statusCheckComplete();
    void bitwardenStatusChecked(const QString &status);
    void bitwardenLoginSuccess(const QString &sessionKey);
    void bitwardenLoginFailed(const QString &error);
    void bitwardenLogin2FARequired();
    void bitwardenLoginDeviceVerificationRequired();
    void bitwardenUnlockSuccess(const QString &sessionKey);
    void bitwardenUnlockFailed(const QString &error);
    void lastPassLoginSuccess();
    void lastPassLoginFailed(const QString &error);
    void lastPassLogin2FARequired(const QString &type);
    void lastPassLoginWaitingForPush();

private:
    struct ListingRun
    {
        QList<LastPassEntry> entries;
        bool ok = false;
        QString reason;
    };
    ListingRun runListing(const QString &syncArg) const;

    // An asynchronous bounded run; `done` gets the process after it ended or was killed.
    using Finished = std::function<void(QProcess *process, bool inTime)>;
    QProcess *startBounded(const QString &program, const QStringList &args,
                           const QProcessEnvironment &env, QProcess::ProcessChannelMode mode,
                           int limitMs, Finished done);
    void afterSessionKey(std::function<void()> run);

    void handleLastPassLoginOutput();
    void handleBitwardenLoginOutput();
    void finishLastPassLogin();
    void finishBitwardenLogin();
    void acceptBitwardenKey(const QString &key);
    void clearPending();
    void setLastPassLoggedIn(bool loggedIn);
    void setBitwardenUnlocked(bool unlocked);
    QProcessEnvironment withPassword(const QString &password) const;

    QPointer<SecretStore> m_secretStore; // the window may destroy it first
    bool m_lastPassLoggedIn = false;
    bool m_bitwardenUnlocked = false;
    bool m_lastPassConfigured = false;
    bool m_bitwardenConfigured = false;
    bool m_dontAsk = false;
    QString m_sessionKey;
    bool m_sessionKeyLoaded = false;
    QList<std::function<void()>> m_waitingForKey;
    mutable QString m_lastPassPath;
    mutable QString m_bitwardenPath;
    QTimer *m_statusTimer = nullptr;

    QList<LastPassEntry> m_listing;
    bool m_listingLoaded = false;
    int m_syncState = 0;
    bool m_detailsKeysLogged = false;

    QPointer<QProcess> m_lastPassLogin;
    QPointer<QProcess> m_bitwardenLogin;
    QString m_pendingEmail;
    QString m_pendingPassword;
    QString m_collected;
    int m_examined = 0; // collected output already searched for prompts
    bool m_awaitingCode = false;
    bool m_awaitingDeviceVerification = false;

    int m_lastPassLoginLimitMs = DefaultLastPassLoginLimitMs;
    int m_bitwardenLoginLimitMs = DefaultBitwardenLoginLimitMs;
    int m_runLimitMs = DefaultRunLimitMs;
};
