// The e-mail assistant in the window: its services, its side panel and the account connection.
#include "window/parts/AssistantPart.h"

#include <QHBoxLayout>
#include <QHostAddress>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/AssistantPanel.h"
#include "assistant/EmailActionTracker.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "core/PageScript.h"
#include "google/DriveManager.h"
#include "window/WindowContext.h"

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

AssistantPart::AssistantPart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    connect(&m_window, &WindowContext::themeChanged, this, [this] {
        if (m_panel)
            m_panel->applyTheme();
    });
    connect(&m_window, &WindowContext::firstPageShown, this, [this] {
        m_firstPageShown = true;
        const QList<std::function<void()>> steps = std::exchange(m_afterFirstPage, {});
        for (const auto &step : steps)
            step();
    });
}

void AssistantPart::afterFirstPage(const std::function<void()> &step)
{
    if (m_firstPageShown)
        step();
    else
        m_afterFirstPage.append(step);
}

AssistantManager *AssistantPart::manager()
{
    if (!m_manager) {
        m_manager = new AssistantManager(m_window.accountManager(), this);
        if (m_signalsConnected)
            connectManager();
    }
    return m_manager;
}

EmailActionTracker *AssistantPart::tracker()
{
    if (!m_tracker) {
        // It reads the assistant's digests and asks for its own tokens.
        m_tracker = new EmailActionTracker(manager(), m_window.accountManager(), this);
        // actionDetected has no receiver.
        connect(m_tracker, &EmailActionTracker::digestUpdateRecommended, this,
                &AssistantPart::onDigestUpdateRecommended);
    }
    return m_tracker;
}

// The panel sits at the right end of the content row, collapsed, and shows only while signed in.
AssistantPanel *AssistantPart::panel()
{
    if (m_panel)
        return m_panel;
    QHBoxLayout *row = m_window.chrome().contentRow;
    m_panel = new AssistantPanel(manager(), row ? row->parentWidget() : m_window.chrome().window);
    m_panel->setObjectName(QStringLiteral("assistantPanel"));
    m_panel->setExpanded(false);
    m_panel->hide();
    if (row)
        row->addWidget(m_panel, 0);

    // The panel's requests: a connection for the profile on screen, a disconnect, a refresh,
    // answered as the pages' account commands are.
    connect(m_panel, &AssistantPanel::connectRequested, this,
            [this] { m_window.onProfileAssistantConnect(m_window.currentProfileId()); });
    connect(m_panel, &AssistantPanel::disconnectRequested, this, [this](const QString &email) {
        m_window.onProfileAssistantDisconnect(m_window.currentProfileId(), email);
    });
    connect(m_panel, &AssistantPanel::refreshDigestRequested, this,
            [this] { m_window.onProfileAssistantRefresh(m_window.currentProfileId()); });
    return m_panel;
}

void AssistantPart::connectSignals()
{
    m_signalsConnected = true;
    if (m_manager)
        connectManager();
    AccountManager *account = m_window.accountManager();
    // A restored session may begin before the first page is on screen: its requests wait for it.
    const auto fetchConnections = [this] {
        afterFirstPage([this] { manager()->fetchConnections(); });
    };
    connect(account, &AccountManager::sessionRestored, this, fetchConnections);
    connect(account, &AccountManager::loginSuccess, this, fetchConnections);
    connect(account, &AccountManager::sessionExpired, this, fetchConnections);
    // The Drive workspace and the meeting alarms' lead times are the account's settings: read
    // as a session begins, since a restored one begins after the first page has been shown.
    const auto readAccountSettings = [this] {
        afterFirstPage([this] {
            m_window.driveManager()->loadSettings();
            m_window.fetchAlarmSettings();
        });
    };
    connect(account, &AccountManager::sessionRestored, this, readAccountSettings);
    connect(account, &AccountManager::loginSuccess, this, readAccountSettings);

    connect(m_window.stores().browsers, &BrowserManager::assistantOAuthResult, this,
            &AssistantPart::onOAuthResult);

    for (auto signal : {&AccountManager::sessionRestored, &AccountManager::sessionExpired})
        connect(account, signal, this, &AssistantPart::updatePanel);
    connect(account, &AccountManager::loginSuccess, this, [this] { updatePanel(); });
    updatePanel();
}

void AssistantPart::connectManager()
{
    connect(m_manager, &AssistantManager::connectionsChanged, this,
            [this] { m_window.startServicesForConnections(); });
    connect(m_manager, &AssistantManager::oauthUrlReady, this, &AssistantPart::onOAuthUrlReady);
    connect(m_manager, &AssistantManager::emailTrashed, this, &AssistantPart::onEmailTrashed);
    connect(m_manager, &AssistantManager::emailMarkedRead, this, &AssistantPart::onEmailMarkedRead);
}

void AssistantPart::updatePanel()
{
    const bool signedIn = m_window.accountManager()->isLoggedIn();
    // Signed out, a panel never made stays unmade.
    if (!signedIn && !m_panel)
        return;
    panel()->setVisible(signedIn);
    if (!signedIn)
        m_panel->setExpanded(false);
}

void AssistantPart::shutDown()
{
    delete m_oauthWindow.data();
}

void AssistantPart::runInAssistantPage(const QString &script)
{
    // Null until the assistant page is first shown; kept (on screen or not) from then on.
    if (BrowserWidget *view = m_window.assistantView())
        view->executeJavaScript(script);
}

// ---- Account connection ----------------------------------------------------------------------

void AssistantPart::onOAuthUrlReady(const QString &url, const QString &profileId)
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
    auto *window = new QWidget(m_window.chrome().window, Qt::Window);
    window->setObjectName(QStringLiteral("assistantOAuthWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(tr("Connect Email Account"));
    window->resize(OAuthWindowWidth, OAuthWindowHeight);
    window->move(m_window.chrome().window->geometry().center() -
                 QPoint((OAuthWindowWidth - 1) / 2, (OAuthWindowHeight - 1) / 2));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Keyed by the profile: the sign-in runs with that profile's cookies.
    auto *view = new BrowserWidget(profileId, window);
    layout->addWidget(view);

    // The outcome never closes the window; the person does.
    connect(view, &BrowserWidget::assistantOAuthResult, this, &AssistantPart::onOAuthResult);
    auto *poll = new QTimer(window);
    poll->setInterval(OAuthPollIntervalMs);
    connect(poll, &QTimer::timeout, manager(), &AssistantManager::fetchConnections);
    poll->start();
    QPointer<AssistantManager> assistant = manager();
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

void AssistantPart::onOAuthResult(bool success)
{
    if (success)
        manager()->fetchConnections();
}

// ---- Digest answers --------------------------------------------------------------------------

void AssistantPart::onEmailTrashed(const QString &, const QString &messageId)
{
    manager()->dismissItem(messageId);
    runInAssistantPage(
        PageScript::guardedCall(QStringLiteral("__removeRow"), {jsSingleQuoted(messageId)}));
}

void AssistantPart::onEmailMarkedRead(const QString &, const QString &messageId)
{
    manager()->markItemReadLocally(messageId);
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
void AssistantPart::onDigestUpdateRecommended(const QString &messageId, const QString &instruction,
                                              const QString &newBucket, int followUpMinutes)
{
    qDebug("[Assistant] Micro-judgment for %s : %s bucket: %s followUp: %d min",
           qPrintable(messageId), qPrintable(instruction), qPrintable(newBucket), followUpMinutes);
    if (!tracker()->isRecommendationAllowed(messageId, instruction, newBucket)) {
        qInfo("[Assistant] recommendation for %s not applied: \"%s\" is not allowed here",
              qPrintable(messageId), qPrintable(instruction.left(40)));
        return;
    }
    if (instruction == QLatin1String("dismiss")) {
        // The page keeps the row until it is next written.
        manager()->dismissItem(messageId);
    } else if (instruction == QLatin1String("move_bucket")) {
        manager()->setUserBucket(messageId, newBucket);
        // The third argument keeps the page from sending the change back.
        runInAssistantPage(QStringLiteral("typeof moveToBucket==='function' && "
                                          "moveToBucket(%1,%2,true)")
                               .arg(jsSingleQuoted(messageId), jsSingleQuoted(newBucket)));
    } else if (instruction == QLatin1String("set_followup")) {
        qDebug("[Assistant] Follow-up requested: %d min for %s", followUpMinutes,
               qPrintable(messageId));
    }
}
