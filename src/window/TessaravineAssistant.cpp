#include "window/Tessaravine.h"

#include <QHostAddress>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/AssistantPanel.h"
#include "assistant/EmailActionTracker.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/PageScript.h"
#include "google/DriveManager.h"

namespace {

constexpr int OAuthWindowWidth = 600;
constexpr int OAuthWindowHeight = 700;
constexpr int OAuthPollIntervalMs = 3000;

// The sign-in address comes from a server reply: only https, or plain http to this computer, is
// loaded into a view that holds a profile's cookies.
bool isAllowedSignInUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

} // namespace

// The assistant lives as long as the window, first of the assistant's services. Its connection
// list follows the session: re-read whenever one begins, and emptied (with nothing sent) when it
// ends, so the Google services stop with it.
void Tessaravine::createAssistant()
{
    m_assistantManager = new AssistantManager(m_accountManager, this);
}

// After the Drive manager: the tracker reads the assistant's digests and asks for its own tokens.
// Nothing calls it until the e-mail window exists (the assistant page's "OPEN_EMAIL").
void Tessaravine::createActionTracker()
{
    m_actionTracker = new EmailActionTracker(m_assistantManager, m_accountManager, this);
}

// The panel sits at the right end of the content row, collapsed, and shows only while signed in.
void Tessaravine::createAssistantPanel()
{
    m_assistantPanel = new AssistantPanel(m_assistantManager, this);
    m_assistantPanel->setObjectName(QStringLiteral("assistantPanel"));
    m_assistantPanel->setExpanded(false);
    m_assistantPanel->hide();
}

void Tessaravine::connectAssistantSignals()
{
    connect(m_assistantManager, &AssistantManager::connectionsChanged, this,
            &Tessaravine::startServicesForConnections);
    connect(m_accountManager, &AccountManager::sessionRestored, m_assistantManager,
            &AssistantManager::fetchConnections);
    connect(m_accountManager, &AccountManager::loginSuccess, m_assistantManager,
            [this] { m_assistantManager->fetchConnections(); });
    connect(m_accountManager, &AccountManager::sessionExpired, m_assistantManager,
            &AssistantManager::fetchConnections);
    // The Drive workspace and the meeting alarms' lead times are the account's settings: read
    // as a session begins, since a restored one begins after the first page has been shown.
    const auto readAccountSettings = [this] {
        driveManager()->loadSettings();
        fetchAlarmSettings();
    };
    connect(m_accountManager, &AccountManager::sessionRestored, this, readAccountSettings);
    connect(m_accountManager, &AccountManager::loginSuccess, this, readAccountSettings);

    connect(m_assistantManager, &AssistantManager::oauthUrlReady, this,
            &Tessaravine::onAssistantOAuthUrlReady);
    connect(m_assistantManager, &AssistantManager::emailTrashed, this,
            &Tessaravine::onEmailTrashed);
    connect(m_assistantManager, &AssistantManager::emailMarkedRead, this,
            &Tessaravine::onEmailMarkedRead);
    connect(m_browserManager, &BrowserManager::assistantOAuthResult, this,
            &Tessaravine::onAssistantOAuthResult);
    // actionDetected has no receiver.
    connect(m_actionTracker, &EmailActionTracker::digestUpdateRecommended, this,
            &Tessaravine::onDigestUpdateRecommended);

    // The panel's requests: a connection for the profile on screen, a disconnect, a refresh,
    // answered as the pages' account commands are.
    connect(m_assistantPanel, &AssistantPanel::connectRequested, this,
            [this] { onProfileAssistantConnect(m_currentProfileId); });
    connect(m_assistantPanel, &AssistantPanel::disconnectRequested, this,
            [this](const QString &email) {
                onProfileAssistantDisconnect(m_currentProfileId, email);
            });
    connect(m_assistantPanel, &AssistantPanel::refreshDigestRequested, this,
            [this] { onProfileAssistantRefresh(m_currentProfileId); });
    for (auto signal : {&AccountManager::sessionRestored, &AccountManager::sessionExpired})
        connect(m_accountManager, signal, this, &Tessaravine::updateAssistantPanel);
    connect(m_accountManager, &AccountManager::loginSuccess, this,
            [this] { updateAssistantPanel(); });
    updateAssistantPanel();
}

void Tessaravine::updateAssistantPanel()
{
    const bool signedIn = m_accountManager->isLoggedIn();
    m_assistantPanel->setVisible(signedIn);
    if (!signedIn)
        m_assistantPanel->setExpanded(false);
}

void Tessaravine::runInAssistantPage(const QString &script)
{
    // Null until the assistant page is first shown; kept (on screen or not) from then on.
    if (assistantView())
        assistantView()->executeJavaScript(script);
}

// ---- Account connection ----------------------------------------------------------------------

void Tessaravine::onAssistantOAuthUrlReady(const QString &url, const QString &profileId)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!isAllowedSignInUrl(address)) {
        qWarning("[Assistant] sign-in address refused (only https, or http to this computer, is "
                 "opened): scheme \"%s\"",
                 qPrintable(address.scheme()));
        return;
    }
    if (m_oauthWindow)
        m_oauthWindow->close();

    // Owned by the main window, which deletes it with the other views at quit.
    auto *window = new QWidget(this, Qt::Window);
    window->setObjectName(QStringLiteral("assistantOAuthWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(tr("Connect Email Account"));
    window->resize(OAuthWindowWidth, OAuthWindowHeight);
    window->move(geometry().center() -
                 QPoint((OAuthWindowWidth - 1) / 2, (OAuthWindowHeight - 1) / 2));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Keyed by the profile: the sign-in runs with that profile's cookies.
    auto *view = new BrowserWidget(profileId, window);
    layout->addWidget(view);

    // The outcome never closes the window; the person does.
    connect(view, &BrowserWidget::assistantOAuthResult, this, &Tessaravine::onAssistantOAuthResult);
    auto *poll = new QTimer(window);
    poll->setInterval(OAuthPollIntervalMs);
    connect(poll, &QTimer::timeout, m_assistantManager, &AssistantManager::fetchConnections);
    poll->start();
    QPointer<AssistantManager> assistant = m_assistantManager;
    connect(window, &QObject::destroyed, this, [assistant] {
        if (assistant)
            assistant->fetchConnections();
    });

    view->loadUrl(address.toString(QUrl::FullyEncoded));
    window->show();
    window->raise();
    window->activateWindow();
    m_oauthWindow = window;
}

void Tessaravine::onAssistantOAuthResult(bool success)
{
    if (success)
        m_assistantManager->fetchConnections();
}

// ---- Digest answers --------------------------------------------------------------------------

void Tessaravine::onEmailTrashed(const QString &, const QString &messageId)
{
    m_assistantManager->dismissItem(messageId);
    runInAssistantPage(
        PageScript::guardedCall(QStringLiteral("__removeRow"), {jsSingleQuoted(messageId)}));
}

void Tessaravine::onEmailMarkedRead(const QString &, const QString &messageId)
{
    m_assistantManager->markItemReadLocally(messageId);
    runInAssistantPage(
        QStringLiteral("document.querySelectorAll('.digest-row').forEach(function(r){"
                       "if(r.dataset.msgid===%1&&!r.dataset.markedRead){"
                       "r.classList.remove('unread');r.classList.add('read');"
                       "r.dataset.markedRead='1';}});")
            .arg(jsSingleQuoted(messageId)));
}

// The tracker's recommendation is a judgement on text from an e-mail: it changes the local
// digest only, and only in the forms the tracker allows (a read mail leaves the digest only from
// "low"). Nothing of it reaches Gmail.
void Tessaravine::onDigestUpdateRecommended(const QString &messageId, const QString &instruction,
                                            const QString &newBucket, int followUpMinutes)
{
    qDebug("[Assistant] Micro-judgment for %s : %s bucket: %s followUp: %d min",
           qPrintable(messageId), qPrintable(instruction), qPrintable(newBucket),
           followUpMinutes);
    if (!m_actionTracker->isRecommendationAllowed(messageId, instruction, newBucket)) {
        qInfo("[Assistant] recommendation for %s not applied: \"%s\" is not allowed here",
              qPrintable(messageId), qPrintable(instruction.left(40)));
        return;
    }
    if (instruction == QLatin1String("dismiss")) {
        // The page keeps the row until it is next written.
        m_assistantManager->dismissItem(messageId);
    } else if (instruction == QLatin1String("move_bucket")) {
        m_assistantManager->setUserBucket(messageId, newBucket);
        // The third argument keeps the page from sending the change back.
        runInAssistantPage(QStringLiteral("typeof moveToBucket==='function' && "
                                          "moveToBucket(%1,%2,true)")
                               .arg(jsSingleQuoted(messageId), jsSingleQuoted(newBucket)));
    } else if (instruction == QLatin1String("set_followup")) {
        qDebug("[Assistant] Follow-up requested: %d min for %s", followUpMinutes,
               qPrintable(messageId));
    }
}
