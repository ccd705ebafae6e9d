#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class EngineView;
class PopupWindow;
class QWebEnginePage;
class QWebEngineDownloadRequest;
class QWebEngineNewWindowRequest;
class QIcon;

// One embedded web view for one storage id (a profile id, "tidewrangler" or "assistant").
//
// The page bridge turns each `window.CefViewClient.invoke(name, ...)` of the page's main frame
// into one signal below, every argument as text (missing ones empty). Commands meant for the
// generated pages are accepted only from a page on the local scheme with the expected host:
// "profile-pages" for the profile-home and assistant commands, "tidewrangler" for TW_ commands.
// A dropped command gives a log line and no signal.
class BrowserWidget : public QWidget
{
    Q_OBJECT

public:
    enum JsExecResult { Ran = 0, NoView = 1, NotCreated = 2, Loading = 3 };
    Q_ENUM(JsExecResult)

    // Virtual hosts of the generated pages on the local scheme ("tsrv://<host>/...").
    static constexpr const char *ProfilePagesHost = "profile-pages";
    static constexpr const char *TimeHistoryHost = "timehistory";
    static constexpr const char *TidewranglerHost = "tidewrangler";

    explicit BrowserWidget(const QString &profileId, QWidget *parent = nullptr);
    ~BrowserWidget() override;

    // The storage id the view was made for (selects "cef_cache/Profile_<id>").
    QString profileId() const { return m_profileId; }
    // The registry's key (media reports, log lines); empty when not registered.
    QString browserKey() const { return m_browserKey; }
    void setBrowserKey(const QString &key) { m_browserKey = key; }

    // Null once the engine view is gone.
    EngineView *webView() const;
    QWebEnginePage *page() const;

    // The last address / title the view reported; empty before the first report.
    QString currentUrl() const { return m_currentUrl; }
    QString title() const { return m_title; }

    void loadUrl(const QString &url);
    void goBack();
    void goForward();
    void reload();

    // Runs the script in the main frame. Anything but Ran means the script was dropped (not
    // queued). A suspended view counts as NotCreated: it has no document until it reloads.
    JsExecResult executeJavaScript(const QString &script);
    static QString jsExecResultName(int result);

    // Fills the field the page last reported as focused, firing "input" and "change".
    // Every character of the value arrives unchanged.
    JsExecResult fillFocusedField(const QString &value);

    // Puts the vault buttons inside the focused field (both false: removes them). Until they are
    // hidden again, by the page's next load or by a blur, a left click of the pointer that the
    // page received as a trusted click on one of them gives fieldVaultClicked; nothing the page
    // sends through the bridge does.
    void showFieldVaultButtons(bool showLastPass, bool showBitwarden);
    void hideFieldVaultButtons();

    // The next `count` downloads go into `folder` (created when missing) instead of Downloads.
    void setCaptureDestination(const QString &folder, int count);
    void clearCaptureDestination();
    // CAPTURE_* commands are accepted only for the key given here, until CAPTURE_COMPLETE or the
    // page's next load.
    void beginPageCapture(const QString &captureKey);

    // Discards the renderer (no process left for this page); showing the view again, or
    // setSuspended(false), brings the page back by reloading it.
    void setSuspended(bool suspended);
    bool isSuspended() const;

    // Scripts every view runs in its main frame at each main-frame load end (the main window
    // sets the activity probe here). The field-tracking script always runs first.
    static void setLoadEndScripts(const QStringList &scripts);
    static QStringList loadEndScripts();

    // Opens an address in the desktop's default handler, only for http, https and mailto;
    // anything else is logged and ignored. Returns whether it was handed over.
    static bool openExternally(const QUrl &url);

    // The dispatch of one page-bridge call. `sender` is the address of the page that sent it,
    // `fromMainFrame` whether it came from the main frame. Public so the owner of a bridge can
    // route calls here; the view's own bridge calls it for every invoke.
    void onBridgeInvoke(const QString &method, const QStringList &args, const QUrl &sender,
                        bool fromMainFrame = true);

Q_SIGNALS:
    // Navigation
    void urlChanged(const QString &url);
    void titleChanged(const QString &title);
    void faviconChanged(const QString &favicon); // "data:image/png;base64,..."
    void loadFinished(bool ok);
    // A new window the page asked for, and a link it showed, only for addresses and (for the
    // window) clicks that NewWindowPolicy allows; refused ones give a log line instead.
    void popupRequested(const QString &url);
    void openLinkInNewTabRequested(const QString &url);
    // Read by an isolated-world script on the known web-mail hosts, never through the bridge;
    // each is emitted when it differs from the last one reported.
    void emailDetected(const QString &email);
    void avatarDetected(const QString &avatar); // "data:" URL
    // Emitted on every change: audio from the engine, camera and microphone from the permissions
    // the user granted (cleared when the page loads anew).
    void mediaStateChanged(bool audio, bool camera, bool microphone);
    // A download that goes to the capture destination: started when the engine hands it over,
    // finished when it is complete (a failed one ends with downloadFinished(path, false) only).
    void capturedDownloadStarted(const QString &filePath);
    void capturedDownloadFinished(const QString &filePath);
    // Every download of this view's page when it ends (ok false: failed or cancelled).
    void downloadFinished(const QString &filePath, bool ok);

    // Field assist
    void fieldFocused(const QString &json);
    void fieldBlurred();
    void fieldRectChanged(const QString &json);
    void fieldVaultClicked(const QString &manager);
    // A form of the page was submitted: {"fields": [{name, type, autocomplete, value}, ...]}
    // with its text fields but passwords (autocomplete as the page set it).
    void fieldHistorySubmitted(const QString &json);
    void lastPassFillResult(const QString &result);
    void activityProbeResult(qint64 idleMs, bool mediaPlaying);

    // Page capture
    void pageCaptureText(const QString &captureKey, const QString &url, const QString &title,
                         const QString &text);
    void pageCaptureImage(const QString &captureKey, const QString &filename, const QString &mime,
                          const QByteArray &bytes);
    void pageCaptureComplete(const QString &captureKey);

    // Assistant page and profile home page
    void assistantOAuthResult(bool success);
    void assistantChatSubmitted(const QString &message, const QStringList &selectedIds,
                                const QStringList &images, const QString &activeSearchId);
    void agentSearchStartRequested(const QString &request, const QString &fromDate,
                                   const QString &toDate, const QString &driveFolderId,
                                   const QString &driveFolderName, const QString &driveAccount);
    void agentSearchReplyReceived(const QString &reply);
    void agentSearchExecuteRequested();
    void assistantConnectProfileRequested(const QString &profileId);
    void assistantDisconnectRequested(const QString &email);
    void assistantRefreshRequested();
    void setupConnectGmailRequested();
    void drivePickerListRequested(const QString &account, const QString &parentId);
    void drivePickerCreateRequested(const QString &account, const QString &parentId,
                                    const QString &name);
    void drivePickerSelectRequested(const QString &account, const QString &folderId,
                                    const QString &folderName);
    void drivePickerClearRequested();
    void driveSaveAttachmentRequested(const QString &providerEmail, const QString &messageId,
                                      const QString &attachmentId, const QString &fileName,
                                      const QString &mimeType);
    void claudeInstallRequested();
    void claudeLoginRequested();
    void digestOpenUrlRequested(const QString &url);
    void digestDeleteRequested(const QString &providerEmail, const QString &messageId);
    void digestMarkReadRequested(const QString &providerEmail, const QString &messageId);
    void digestStarRequested(const QString &messageId);
    void digestSenderImportance(const QString &senderEmail, const QString &importance);
    void digestBucketChanged(const QString &messageId, const QString &bucket);
    void openEmailRequested(const QString &providerEmail, const QString &messageId);
    void openCalendarUrlRequested(const QString &url, const QString &accountEmail);
    void activeTabChanged(const QString &tab);
    void onboardingDismissed();
    void rerunSearchRequested(const QString &searchId);
    void deleteSearchRequested(const QString &searchId);
    void taskSaveRequested(const QString &json);
    void taskDeleteRequested(const QString &templateId);
    void taskRescheduleRequested();
    void alarmSettingsChanged(const QString &json);
    // The New Search dialog's Gmail search: the query and its "yyyy-MM-dd" dates as typed.
    void emailSearchRequested(const QString &query, const QString &from, const QString &to);
    void profileNameChanged(const QString &name);
    void profileColorChanged(const QString &colour);
    void profileEmailChanged(const QString &email);
    void profileDeleteRequested();
    void profileAppReorderRequested(const QStringList &appIds);

    // Bridge pages
    void twNewSession(const QString &model);
    void twOpenSession(const QString &channelId);
    void twConfigSaved(const QString &json);
    void twGoHome();
    void twSessionRenamed(const QString &channelId, const QString &newName);
    void twPickAndroidRoot();
    void twOpenExternal(const QString &url);
    void twPendingPermissionChanged(bool pending);
    void twConnectionStatusChanged(bool connected);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupBrowser();
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onPageUrlChanged(const QUrl &url);
    void onIconChanged(const QIcon &icon);
    void onDownloadRequested(QWebEngineDownloadRequest *download);
    void onFeaturePermissionRequested(const QUrl &origin, int feature);
    // Closes open permission questions unanswered: all of them (empty origin) or the one for
    // this origin and feature.
    void dismissPermissionQuestions(const QUrl &origin = QUrl(), int feature = -1);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void trackPopup(PopupWindow *popup);
    void setMediaState(bool audio, bool camera, bool microphone);
    void runLoadEndScripts();
    void startAccountDetection();
    void pollAccountDetection(int attempt);
    void dropCommand(const QString &method, const QUrl &sender, const char *reason) const;
    JsExecResult executeJavaScript(const QString &script, quint32 worldId);
    // Asks the buttons' script whether the release at this point was a click on one of them.
    void confirmVaultClick(const QPointF &cssPoint, int attempt);
    static constexpr int VaultButtonSize = 22;
    // The view's name in log lines: the browser key, or the storage id before it has one.
    QString logName() const { return m_browserKey.isEmpty() ? m_profileId : m_browserKey; }

    QString m_profileId;
    QString m_browserKey;
    QPointer<EngineView> m_view;
    QString m_currentUrl;
    QString m_title;
    bool m_loadStarted = false;
    bool m_loading = false;
    bool m_suspended = false;
    bool m_audible = false;
    bool m_camera = false;
    bool m_microphone = false;
    bool m_lastPassButtonShown = false;
    bool m_bitwardenButtonShown = false;
    QString m_activeCaptureKey;
    QString m_captureFolder;
    int m_captureCount = 0;
    QList<QPointer<PopupWindow>> m_popups; // their downloads are saved as this view's
    QString m_lastEmail;
    QString m_lastAvatar;
};
