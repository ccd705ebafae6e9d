#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class AssistantManager;
class AssistantPanel;
class EmailActionTracker;
class WindowContext;

// The e-mail assistant in the window: its manager and action tracker, made at first use, the
// side panel at the right end of the content row, made when first shown or asked for, and the
// "Connect Email Account" window.
//
// Its connection list follows the session: re-read whenever one begins, and emptied (with
// nothing sent) when it ends, so the Google services stop with it.
class AssistantPart : public QObject
{
    Q_OBJECT

public:
    AssistantPart(WindowContext &window, QObject *parent);

    AssistantManager *manager();
    // Nothing asks for it until the e-mail window exists (the assistant page's "OPEN_EMAIL").
    EmailActionTracker *tracker();
    AssistantPanel *panel();
    // The open "Connect Email Account" window; null once it is gone. At most one is open.
    QWidget *oauthWindow() const { return m_oauthWindow; }

    // The session's and the views' signals, connected with the window's other wiring.
    void connectSignals();
    // The panel is shown only while signed in.
    void updatePanel();

    void onOAuthUrlReady(const QString &url, const QString &profileId);
    void onOAuthResult(bool success);
    void onEmailTrashed(const QString &providerEmail, const QString &messageId);
    void onEmailMarkedRead(const QString &providerEmail, const QString &messageId);
    void onDigestUpdateRecommended(const QString &messageId, const QString &instruction,
                                   const QString &newBucket, int followUpMinutes);

    // Quit: the sign-in window's view goes with the other views.
    void shutDown();

private:
    // The manager's answers; after the window's wiring, whichever comes last.
    void connectManager();
    // Now when the first page is on screen, else once it is.
    void afterFirstPage(const std::function<void()> &step);
    // Runs a script in the e-mail assistant page once that page exists.
    void runInAssistantPage(const QString &script);

    WindowContext &m_window;
    AssistantManager *m_manager = nullptr;
    EmailActionTracker *m_tracker = nullptr;
    AssistantPanel *m_panel = nullptr;
    QPointer<QWidget> m_oauthWindow;
    bool m_signalsConnected = false;
    bool m_firstPageShown = false;
    QList<std::function<void()>> m_afterFirstPage;
};
