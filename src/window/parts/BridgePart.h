#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class FloatingSessionWindow;
class QMessageBox;
class QPoint;
class QUrl;
class SecretStore;
class TidewranglerManager;
class WindowContext;

// The companion bridge in the window: its home page and session pages in the browser stack, the
// session tabs of the tab bar's session mode, the session pop-outs, renames, the settings the
// home page saves, and the bridge's part in theme changes, sign-out and quit.
//
// The bridge's manager is made with the part but started (its configuration and secrets read,
// its pages written, its relay connected, its model list asked for) once the first page is on
// screen, or earlier when the bridge's page is asked for.
class BridgePart : public QObject
{
    Q_OBJECT

public:
    BridgePart(WindowContext &window, SecretStore *secrets, const QUrl &websiteBase,
               QObject *parent);

    // The manager, started.
    TidewranglerManager *manager();
    // The manager as it is: before it is started it counts as not loaded, so its sync section
    // exports nothing and a configuration given to it waits for the load.
    TidewranglerManager *managerAsIs() const { return m_manager; }
    void start();

    // The sidebar's bridge entry, the views' bridge requests and the tab bar's session mode.
    void connectChrome();

    // The bridge's home page on screen; the tab bar in session mode.
    void showHome();
    // Back from the bridge to the profile shown before it, or to none: the tab bar leaves
    // session mode.
    void leave();
    void refreshTabBar();
    // The session view on screen in the main window, empty when none.
    QString shownSession() const;

    // The open session pop-outs by channel id.
    QMap<QString, QPointer<FloatingSessionWindow>> floatingSessionWindows() const
    {
        return m_floatingSessionWindows;
    }
    // Sign-out and quit: the pop-outs go without their closed signals being handled.
    void deletePopouts();
    void stopSessions();
    // True when no session runs or the person agreed to stop them.
    bool confirmQuit();
    // A quit that asks nothing: answers the open question, if one is open (true then).
    bool answerQuitQuestion();

private:
    void connectManager();
    void applyTheme();
    // A session cannot start without the relay: says so and opens the bridge's settings.
    void leadToSettings();
    void onNewSession(const QString &model, const QString &effort, bool skipPermissions);
    void onOpenSession(const QString &channelId);
    void onConfigSaved(const QString &json);
    void onPickAndroidRoot();
    void onConfigRefreshed();
    void onSessionTabSelected(const QString &channelId);
    void onSessionTabCloseRequested(const QString &channelId);
    void onSessionPopoutRequested(const QString &channelId);
    void onSessionRenameRequested(const QString &channelId, const QPoint &globalPos);
    void onSessionStopped(const QString &channelId, int exitCode);
    void onFloatingWindowClosed(const QString &channelId);

    WindowContext &m_window;
    TidewranglerManager *m_manager = nullptr;
    QMap<QString, QPointer<FloatingSessionWindow>> m_floatingSessionWindows;
    // The profile on screen when the bridge was opened, to go back to.
    QString m_profileBeforeTw;
    bool m_quitConfirmed = false;
    // The "sessions are running" question while it is open.
    QPointer<QMessageBox> m_quitQuestion;
};
