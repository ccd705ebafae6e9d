#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "browser/TabMediaState.h"

class BrowserWidget;
class QStackedWidget;

// The view registry: one BrowserWidget per browser key, created on first use, added to the main
// window's browser stack and owned here until removeBrowser() / removeAll().
//
// Keys: an app's is "<profile id>:<app id>", a tab's "<profile id>:tab:<tab id>", a profile home
// page's "<profile id>:home", a bridge view's "tw:<id>" ("tw:home" for the bridge home page).
// Views are made only for valid ids (a profile id is 9 lower-case hex digits, other ids
// [A-Za-z0-9_-]{1,64}); anything else is refused with a log line and a null result, because the
// ids end up in storage paths and keys.
//
// The views' signals come back as registry signals with the ids of their key added. Which views
// a signal is passed on from:
//   app views           appUrlChanged, appEmailDetected, appAvatarExtracted, popupRequested,
//                       openLinkInNewTabRequested, the field-assist signals, assistantOAuthResult
//   tab views           tabUrlChanged, tabTitleChanged, tabFaviconChanged, popupRequested,
//                       openLinkInNewTabRequested, the field-assist signals
//   profile home views  the profile / assistant / digest commands (profile id first),
//                       profileAssistantConnect (the profile id the page named),
//                       assistantOAuthResult
//   bridge views        the seven tw* commands
//   every view          activityProbeResult and the media list
// An app's title is not used, and the bridge views' status signals are wired by the main window
// itself to the bridge home view.
class BrowserManager : public QObject
{
    Q_OBJECT

public:
    // Views are added to `stack` (the main window's browser stack), which must outlive them or
    // delete them itself.
    explicit BrowserManager(QStackedWidget *stack, QObject *parent = nullptr);
    ~BrowserManager() override;

    static QString appKey(const QString &profileId, const QString &appId);
    static QString tabKey(const QString &profileId, const QString &tabId);
    static QString profileHomeKey(const QString &profileId);
    static QString twKey(const QString &id);

    static bool isValidProfileId(const QString &id);
    static bool isValidItemId(const QString &id);

    BrowserWidget *getOrCreateAppBrowser(const QString &profileId, const QString &appId);
    // While a time-history folder is set, new tab views can load the time-history page.
    BrowserWidget *getOrCreateTabBrowser(const QString &profileId, const QString &tabId);
    // Serves the profile-pages folder under the "profile-pages" host of the profile's storage.
    BrowserWidget *getOrCreateProfileHomeBrowser(const QString &profileId);
    // Bridge views live on the storage "tidewrangler" with the bridge folder served under the
    // "tidewrangler" host; they accept drops and drags.
    BrowserWidget *getOrCreateTwBrowser(const QString &id);

    // The registered view or null; never creates one.
    BrowserWidget *getBrowser(const QString &key) const;
    // The current tab's view when a tab id is given, else the app's; null when there is none.
    BrowserWidget *getCurrentBrowser(const QString &profileId, const QString &appId,
                                     const QString &tabId) const;
    QStringList keys() const;

    // Takes the view out of the registry and the stack and deletes it later; an unknown key
    // does nothing.
    void removeBrowser(const QString &key);
    // Destroys every view at once (quit: the pages must be gone before the engine profiles).
    void removeAll();

    // Discards the page's renderer or brings it back (a suspended view reloads when shown).
    // Returns false for an unknown key.
    bool setSuspended(const QString &key, bool suspended);

    void setTimeHistoryDir(const QString &path);
    void setTwHtmlDir(const QString &path);
    void setProfilePagesDir(const QString &path);
    QString timeHistoryDir() const { return m_timeHistoryDir; }
    QString twHtmlDir() const { return m_twHtmlDir; }
    QString profilePagesDir() const { return m_profilePagesDir; }

    // The list last emitted by mediaStateChanged.
    QList<TabMediaState> mediaStates() const { return m_lastMedia; }

    // The engine storage of every bridge view.
    static constexpr const char *TwStorageId = "tidewrangler";

Q_SIGNALS:
    // Apps and tabs
    void appUrlChanged(const QString &profileId, const QString &appId, const QString &url);
    void tabUrlChanged(const QString &profileId, const QString &tabId, const QString &url);
    void tabTitleChanged(const QString &profileId, const QString &tabId, const QString &title);
    void tabFaviconChanged(const QString &profileId, const QString &tabId, const QString &favicon);
    void appEmailDetected(const QString &profileId, const QString &appId, const QString &email);
    void appAvatarExtracted(const QString &profileId, const QString &appId, const QString &avatar);
    void popupRequested(const QString &profileId, const QString &url);
    void openLinkInNewTabRequested(const QString &profileId, const QString &url);

    void fieldFocused(BrowserWidget *view, const QString &json);
    void fieldBlurred(BrowserWidget *view);
    void fieldRectChanged(BrowserWidget *view, const QString &json);
    void fieldVaultClicked(BrowserWidget *view, const QString &manager);
    void fieldHistorySubmitted(BrowserWidget *view, const QString &json);
    void lastPassFillResult(BrowserWidget *view, const QString &result);

    // Every view
    void activityProbeResult(qint64 idleMs, bool mediaPlaying);
    // All views that use media, ordered by browser key; emitted only when the list differs
    // from the one emitted before (empty once no view uses media).
    void mediaStateChanged(const QList<TabMediaState> &states);

    // App views and profile home views
    void assistantOAuthResult(bool success);

    // Profile home views (the view's profile id first)
    void profileNameChanged(const QString &profileId, const QString &name);
    void profileColorChanged(const QString &profileId, const QString &colour);
    void profileEmailChanged(const QString &profileId, const QString &email);
    void profileDeleteRequested(const QString &profileId);
    void profileAppReorderRequested(const QString &profileId, const QStringList &appIds);
    void profileAssistantConnect(const QString &profileId);
    void profileAssistantDisconnect(const QString &profileId, const QString &email);
    void profileAssistantRefresh(const QString &profileId);
    void claudeInstallRequested(const QString &profileId);
    void claudeLoginRequested(const QString &profileId);
    void digestOpenUrlRequested(const QString &profileId, const QString &url);
    void digestDeleteRequested(const QString &profileId, const QString &providerEmail,
                               const QString &messageId);
    void digestMarkReadRequested(const QString &profileId, const QString &providerEmail,
                                 const QString &messageId);
    void digestStarRequested(const QString &profileId, const QString &messageId);
    void digestSenderImportance(const QString &profileId, const QString &senderEmail,
                                const QString &importance);
    void digestBucketChangeRequested(const QString &profileId, const QString &messageId,
                                     const QString &bucket);

    // Bridge views
    void twNewSession(const QString &model);
    void twOpenSession(const QString &channelId);
    void twConfigSaved(const QString &json);
    void twGoHome();
    void twSessionRenamed(const QString &channelId, const QString &newName);
    void twPickAndroidRoot();
    void twOpenExternal(const QString &url);

private:
    enum class Kind { App, Tab, Home, Tw };
    struct Entry
    {
        QPointer<BrowserWidget> view;
        Kind kind = Kind::App;
        QString profileId;
        QString itemId; // app id, tab id or bridge id
    };
    struct Media
    {
        bool audio = false;
        bool camera = false;
        bool microphone = false;
        QString title;
    };

    BrowserWidget *create(const QString &key, Kind kind, const QString &storageId,
                          const QString &profileId, const QString &itemId);
    void connectCommon(BrowserWidget *view, const QString &key);
    void connectAppOrTab(BrowserWidget *view, Kind kind, const QString &profileId,
                         const QString &itemId);
    void connectHome(BrowserWidget *view, const QString &profileId);
    void connectTw(BrowserWidget *view);
    void onMediaReported(const QString &key, bool audio, bool camera, bool microphone);
    void publishMedia();
    void detach(const Entry &entry);

    QPointer<QStackedWidget> m_stack;
    QMap<QString, Entry> m_views;
    QMap<QString, Media> m_media; // views whose last report used media, by key
    QList<TabMediaState> m_lastMedia;
    QString m_timeHistoryDir;
    QString m_twHtmlDir;
    QString m_profilePagesDir;
};
