#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class BrowserWidget;
class FormHistoryService;
class FormHistoryStore;
class PasswordManagerService;
class QDialog;
class QJsonArray;
class QTimer;
class QUrl;
class QWidget;
class SuggestionPopup;
class VaultPopup;
class WindowContext;
struct LastPassMatch;
struct VaultEntry;

// The password managers in the window: the LastPass and Bitwarden service with its status
// checks, the tab bar's vault buttons, the two login dialogs, both fills with the vault popup,
// and the field assist (values typed before under a page field, the vault buttons inside log-in
// fields, the form history the submitted forms feed).
//
// The field assist listens from the start, as the first page may have a form. The service reads
// its settings and the Bitwarden session key (a secret-store call) when it is first used; its
// tool checks start with start(), after the first page is shown.
class VaultPart : public QObject
{
    Q_OBJECT

public:
    VaultPart(WindowContext &window, QObject *parent);

    // Made at the first call.
    PasswordManagerService *service();
    // The status checks: every minute, the first half a second from now.
    void start();
    // What the last status check found; false before the service is made.
    bool isLastPassLoggedIn() const;
    bool isBitwardenUnlocked() const;

    // For tests: shorter limits for the Bitwarden fill's sync and item listing.
    static void setBitwardenPollLimits(int syncMs, int listMs);

    // "lastpass" or "bitwarden"; any other name does nothing.
    void showPasswordManagerLogin(const QString &manager);
    void disconnectPasswordManager(const QString &manager);
    void onBitwardenButtonClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint);

    // The LastPass fill flow. Each step that runs a nested event loop (a message box, a dialog,
    // a paint pass) tests the target and the popup again; a page that left the site its entries
    // were listed for gets nothing.
    enum LastPassFillMode { Auto = 0, Pick = 1 };
    void onLastPassButtonClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint);
    // A field's vault button: always the picker, even for one exact match.
    void onFieldLastPassClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint);
    void runLastPassFill(QPointer<BrowserWidget> target, const QPoint &globalPoint,
                         LastPassFillMode mode);
    void onLastPassFillResult(BrowserWidget *browser, const QString &result);
    // The popup's rows; with `lookUpUsernames`, rows without a user name ask lpass for it.
    QList<VaultEntry> buildVaultEntries(const QList<LastPassMatch> &matches, bool lookUpUsernames);
    static QString vaultDisplayName(const QString &name, const QString &id);
    // The script that fills a log-in in the page's main frame while location.host is `host`.
    static QString lastPassFillScript(const QString &username, const QString &password,
                                      const QString &host);
    // location.host of an address: the host (bracketed for IPv6) and a port that is not the
    // scheme's default.
    static QString pageHostOf(const QUrl &url);

    // Field assist.
    static bool isHistoryField(const QString &type);
    static bool isCredentialField(const QString &type, const QString &name, const QString &id,
                                  const QString &autocomplete);
    void onFieldFocused(BrowserWidget *webView, const QString &json);
    void onFieldBlurred(BrowserWidget *webView);
    void onFieldVaultClicked(BrowserWidget *webView, const QString &manager);
    // Made when a field first has values to offer.
    SuggestionPopup *suggestionPopup();
    FormHistoryStore *formHistoryStore() const { return m_formHistoryStore; }
    bool fieldVaultButtonsShown() const { return m_fieldVaultButtonsShown; }

private:
    using FieldFillHandler = void (VaultPart::*)(QPointer<BrowserWidget>, const QPoint &);

    QWidget *dialogParent() const;
    // Shows the vault buttons the service's flags allow.
    void onStatusChanged();
    // A frameless, non-modal note shown while a vault tool runs.
    QDialog *showSyncingNote(const QString &title, const QString &background, const QString &text);
    void showBitwardenPicker(const QJsonArray &items, QPointer<BrowserWidget> target,
                             const QPoint &globalPoint);
    void fillBitwardenCredentials(const QString &itemId, QPointer<BrowserWidget> target,
                                  const QString &listedHost);

    void onLastPassSearchRequested(QPointer<BrowserWidget> target, const QPoint &globalPoint);
    bool ensureLastPassSession();
    void showLastPassPicker(const QList<LastPassMatch> &matches, QPointer<BrowserWidget> target,
                            const QPoint &globalPoint, bool searchMode, const QString &query);
    void loadVaultRows(VaultPopup *popup, QPointer<BrowserWidget> target, bool forceSync);
    void refreshVault(VaultPopup *popup, QPointer<BrowserWidget> target);
    void showVaultEntryDetails(QPointer<VaultPopup> popup, const QString &entryId);
    // Fills only while the target still shows a page of `listedDomain` (the registrable domain
    // its entries were listed for).
    void fillCredentials(const QString &entryId, QPointer<BrowserWidget> target,
                         const QString &listedDomain);

    void initFieldAssist();
    void onFieldRectChanged(BrowserWidget *webView, const QString &json);
    void onFieldHistorySubmitted(BrowserWidget *webView, const QString &json);
    void anchorFieldOverlays();
    void hideFieldOverlays(const QString &reason);
    QPoint fieldPointToGlobal(double x, double y) const;
    void runFieldVaultFill(FieldFillHandler handler);

    WindowContext &m_window;
    PasswordManagerService *m_service = nullptr;
    bool m_bitwardenFlowRunning = false;
    bool m_lastPassFlowRunning = false;
    // The view an automatic LastPass fill was last sent to, and where its popup would open.
    QPointer<BrowserWidget> m_pendingAutoFill;
    QPoint m_pendingAutoFillPoint;
    // Field assist: the field the pages reported last.
    FormHistoryService *m_formHistory = nullptr;
    FormHistoryStore *m_formHistoryStore = nullptr;
    SuggestionPopup *m_suggestionPopup = nullptr;
    QTimer *m_fieldBlurTimer = nullptr;
    QPointer<BrowserWidget> m_fieldBrowser;
    QString m_fieldName;
    double m_fieldLeft = 0, m_fieldTop = 0, m_fieldWidth = 0, m_fieldHeight = 0;
    bool m_fieldSuggestionsShown = false;
    bool m_fieldVaultButtonsShown = false;
    bool m_fieldLastPassShown = false;
    bool m_fieldBitwardenShown = false;
};
