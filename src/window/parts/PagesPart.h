#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// Included, not declared ahead: lupdate cannot read an opaque "enum class" and would lose the
// class of every text of the part.
#include "assistant/ClaudeStatus.h"

class BrowserWidget;
class ProfilePageGenerator;
class QNetworkAccessManager;
class QNetworkRequest;
class QProcess;
class QTemporaryDir;
class QWidget;
class WindowContext;
struct AssistantConnection;
struct WindowChrome;
struct WindowStores;
struct DigestItem;
struct DriveWorkspace;

// The generated pages in the window: the profile home pages written for the profile on screen
// with their commands, the e-mail assistant page with its view, its in-place refreshes, its
// commands and digest rows, Claude Code's status for it, and Claude Code's install and sign-in
// for the assistant's set-up.
//
// Cheap to make: the generator and the connections. Until start() (the window's first page on
// screen, or the first showing of a generated page) no page is written for a change that
// nothing on screen shows; such a change is written then.
class PagesPart : public QObject
{
    Q_OBJECT

public:
    PagesPart(WindowContext &window, QObject *parent);

    // The longest an install may run (TSV_CLAUDE_INSTALL_TIMEOUT_MS shortens it in tests), and
    // the bounds of the checks that follow it and of each sign-in status poll.
    static constexpr int ClaudeInstallTimeoutMs = 600000;
    static constexpr int ClaudeVersionCheckMs = 10000;
    static constexpr int ClaudeStatusPollMs = 2000;
    static constexpr int ClaudeStatusTimeoutMs = 10000;
    // How long the status check of Claude Code may run, and the wait after a ready digest
    // before its cards replace the page's.
    static constexpr int ClaudeAuthStatusTimeoutMs = 3000;
    static constexpr int DigestSwapDelayMs = 700;
    static constexpr int EmailWindowWidth = 900;
    static constexpr int EmailWindowHeight = 700;
    static constexpr int CalendarWindowWidth = 1000;
    static constexpr int CalendarWindowHeight = 750;

    // The window's stores, chrome and services are all there: the commands of the home views
    // and of the tab bar, and the refreshes of the assistant page.
    void connectSignals();
    // Writes what was held back until something could show it.
    void start();
    // Quit: the installer and the sign-in are stopped and their windows closed.
    void shutDown();

    ProfilePageGenerator *generator() const { return m_generator; }
    // The assistant page's view: null until the page is first shown.
    BrowserWidget *assistantView() const;
    QString assistantActiveTab() const { return m_activeAssistantTab; }
    // The Claude Code sign-in windows open now.
    QList<QWidget *> claudeSignInWindows() const;

    // ---- the home pages
    void regenerateProfilePage(const QString &profileId);
    // Steps of showing a profile's home page once the profile is current: the page written for
    // it and loaded in its home view, which becomes the one on screen.
    void showHomeView(const QString &profileId);
    // After a theme switch: the open generated pages take the new colours, and the written file
    // follows.
    void updateTheme();
    // The connected accounts changed: the current profile's home page is written and its view,
    // when there is one, loads it again (on screen or not).
    void reloadHomePageForConnections();
    void onProfileHomeNameChanged(const QString &profileId, const QString &name);
    void onProfileHomeColorChanged(const QString &profileId, const QString &colour);
    void onProfileHomeEmailChanged(const QString &profileId, const QString &email);
    void onProfileHomeAppReorderRequested(const QString &profileId, const QStringList &appIds);
    void onProfileHomeDeleteRequested(const QString &profileId);
    // Claude Code's install and sign-in; the answer goes to the assistant page.
    void onClaudeInstallRequested(const QString &profileId);
    void onClaudeLoginRequested(const QString &profileId);
    // The account commands of the assistant page and of the home views.
    void onProfileAssistantConnect(const QString &profileId);
    void onProfileAssistantDisconnect(const QString &profileId, const QString &email);
    void onProfileAssistantRefresh(const QString &profileId);

    // ---- the assistant page
    void showEmailAssistant();
    // The page written from the current state.
    void regenerateAssistantPage();
    // One part of the open page refreshed in place from the rewritten file.
    void swapAssistantPagePart(const QString &elementId, const QString &followUp,
                               const QString &consoleTag);
    // The page's script that puts back the digest tab the person had open.
    QString assistantTabRestoreScript() const;
    // The page rewritten and its digest cards swapped in place, on that tab.
    void swapAssistantDigestCards(const QString &consoleTag);
    // The Searches menu and the search views, the shown search kept open when it still exists.
    void swapAssistantSearches();
    // Claude Code's state as the assistant page was last written with.
    ClaudeStatus assistantClaudeStatus() const;
    void noteClaudeSignedIn();
    void updateEmailAssistantButton();
    // The saved-search commands of the assistant page.
    void onRerunSearchRequested(const QString &searchId);
    void onDeleteSearchRequested(const QString &searchId);

    // ---- the assistant page's actions
    // The tasks view and the alarm's lead times pushed into the page, and the lead times read
    // from and stored on the product's API server.
    void injectTaskTemplates();
    void fetchAlarmSettings();
    void saveAlarmSettings(const QList<int> &minutes);
    // The Gmail query of the New Search dialog: the query, then " after:" the from date and
    // " before:" the day after the to date (Gmail's "yyyy/MM/dd"); a date that does not read as
    // "yyyy-MM-dd" is left out.
    static QString emailSearchQuery(const QString &query, const QString &from, const QString &to);
    // The digest rows' commands (the profile id is the home view's, empty from the assistant
    // page, and not used but for the links' tabs).
    void onDigestDelete(const QString &profileId, const QString &providerEmail,
                        const QString &messageId);
    void onDigestMarkRead(const QString &profileId, const QString &providerEmail,
                          const QString &messageId);
    void onDigestStar(const QString &profileId, const QString &messageId);
    void onDigestSenderImportance(const QString &profileId, const QString &senderEmail,
                                  const QString &importance);
    void onDigestBucketChange(const QString &profileId, const QString &messageId,
                              const QString &bucket);
    // A tab of the profile, for a web address with a host only.
    void onDigestOpenUrl(const QString &profileId, const QString &url);
    // The conversation in a window of the account's profile; its closing lets the tracker look.
    void onOpenEmailRequested(const QString &providerEmail, const QString &messageId);
    // Google Calendar only (https on calendar.google.com, or www.google.com under "/calendar").
    void onOpenCalendarUrl(const QString &url, const QString &accountEmail);
    // The profile of the first connection with that address (ignoring case), else the current.
    QString profileForAccount(const QString &email) const;
    // The Gmail web client at the conversation, signed in as `providerEmail`.
    static QString emailWindowUrl(const QString &providerEmail, const QString &id);
    // The set-up wizard's last step: the connection of the first profile's account.
    void onSetupConnectGmail();
    // The Drive picker's commands. The page's account counts only when it is a connected account
    // with Drive access (ignoring case); otherwise the first such account, else none.
    static QString driveAccountFor(const QList<AssistantConnection> &connections,
                                   const QString &accountEmail);
    void onDrivePickerList(const QString &accountEmail, const QString &parentId);
    void onDrivePickerCreate(const QString &accountEmail, const QString &parentId,
                             const QString &name);
    void onDrivePickerSelect(const QString &accountEmail, const QString &folderId,
                             const QString &folderName);
    void onDrivePickerClear();
    // An attachment into the workspace, for a connected account only.
    void onDriveSaveAttachment(const QString &providerEmail, const QString &messageId,
                               const QString &attachmentId, const QString &fileName,
                               const QString &mimeType);

private:
    const WindowStores &stores() const;
    const WindowChrome &chrome() const;
    // The home pages (PagesPart.cpp).
    // A home view that finished loading while the file holds another profile's page.
    void healHomeView(const QString &profileId);
    // Runs a page function call in the assistant page, when it exists.
    void notifyAssistantPage(const QString &function, bool value);
    void finishClaudeInstall(bool success, const QString &output);
    void checkInstalledClaude(const QString &output);
    void onClaudeLoginOutput(QProcess *process, bool flush);
    void openClaudeSignInWindow(const QString &url);
    void pollClaudeLoginStatus(QWidget *window);
    void onClaudeSignInWindowGone(QObject *gone);
    // The assistant page's refresh slots and its status check (PagesPartAssistantPage.cpp).
    void connectAssistantPageSignals();
    void refreshAssistantConnections();
    void onAssistantDigestReady();
    void onAssistantDriveWorkspaceChanged();
    void onAssistantDigestDropped();
    DriveWorkspace assistantDriveWorkspace() const;
    void writeAssistantPage();
    void startClaudeStatusCheck(const QString &binary, bool wait);
    void applyClaudeStatus(int status, bool rewrite);
    // The assistant page's commands, connected once when its view is made, and what is pushed
    // into it 300 ms after every showing (PagesPartActions.cpp).
    void connectAssistantPageActions(BrowserWidget *view);
    // The home views' digest rows, connected once with the pages.
    void connectDigestActions();
    QWidget *openPageWindow(const QString &title, const QString &profileId, int width, int height,
                            const QString &url);
    const DigestItem *findDigestItemInOrder(const QString &messageId) const;
    void pushAssistantPageState();
    void onTaskSaveRequested(const QString &json);
    void onAlarmSettingsChanged(const QString &json);
    void onEmailSearchRequested(const QString &query, const QString &from, const QString &to);
    QNetworkRequest assistantSettingsRequest() const;
    QNetworkAccessManager *settingsNetwork();
    // Drive's answers into the assistant page while its view exists.
    void connectDriveAnswers(BrowserWidget *view);

    WindowContext &m_window;
    ProfilePageGenerator *m_generator = nullptr;
    bool m_started = false;
    // A home page to write at start(): the connections changed while nothing showed it.
    bool m_homeReloadPending = false;
    // The assistant page's view and the digest tab it last reported (kept across its reloads).
    QPointer<BrowserWidget> m_assistantView;
    QString m_activeAssistantTab;
    QNetworkAccessManager *m_settingsNetwork = nullptr;
    // Claude Code's installer (one at a time), in its own empty temporary folder, and the
    // sign-in process with the part of its output not yet ended by a line feed.
    QPointer<QProcess> m_claudeInstall;
    QTemporaryDir *m_claudeInstallDir = nullptr;
    QPointer<QProcess> m_claudeLogin;
    QByteArray m_claudeLoginPending;
    QList<QPointer<QWidget>> m_claudeSignInWindows;
    // The last answer of Claude Code's status check (-1 before the first of this run) and the
    // check running now.
    int m_claudeStatus = -1;
    QPointer<QProcess> m_claudeStatusCheck;
};
