// The e-mail assistant page in the window: the page written from the current state, Claude
// Code's status for it (checked beside the GUI thread), the parts of the open page refreshed in
// place when the connections, the digests or the Drive workspace change, and the tab bar's
// button that opens it while the person is signed in.
#include "window/parts/PagesPart.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStackedWidget>
#include <QTimer>

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"
#include "assistant/ProfilePageGenerator.h"
#include "assistant/SearchResultStore.h"
#include "browser/BrowserWidget.h"
#include "core/ClaudeCli.h"
#include "core/PageScript.h"
#include "core/ProfileManager.h"
#include "google/DriveManager.h"
#include "widgets/MainTabBar.h"
#include "window/WindowContext.h"

namespace {

// "loggedIn" true as a JSON boolean of the top object signs in; anything else is installed.
int statusFromOutput(const QByteArray &output)
{
    const QJsonDocument reply = QJsonDocument::fromJson(output);
    const QJsonValue loggedIn =
        reply.isObject() ? reply.object().value(QLatin1String("loggedIn")) : QJsonValue();
    return loggedIn.isBool() && loggedIn.toBool() ? int(ClaudeStatus::LoggedIn)
                                                  : int(ClaudeStatus::Installed);
}

} // namespace

void PagesPart::connectAssistantPageSignals()
{
    connect(m_window.assistantManager(), &AssistantManager::connectionsChanged, this,
            &PagesPart::refreshAssistantConnections);
    connect(m_window.assistantManager(), &AssistantManager::digestReady, this,
            &PagesPart::onAssistantDigestReady);
    connect(m_window.assistantManager(), &AssistantManager::digestDropped, this,
            &PagesPart::onAssistantDigestDropped);
    // Its arguments are the manager's state, which the page is written from anyway.
    connect(m_window.driveManager(), &DriveManager::workspaceChanged, this,
            &PagesPart::onAssistantDriveWorkspaceChanged);
    // The workspace read when a session begins may come after the page was written.
    connect(m_window.driveManager(), &DriveManager::settingsLoaded, this,
            &PagesPart::onAssistantDriveWorkspaceChanged);

    connect(m_window.accountManager(), &AccountManager::loginSuccess, this,
            &PagesPart::updateEmailAssistantButton);
    connect(m_window.accountManager(), &AccountManager::sessionRestored, this,
            &PagesPart::updateEmailAssistantButton);
    connect(m_window.accountManager(), &AccountManager::sessionExpired, this,
            &PagesPart::updateEmailAssistantButton);
    updateEmailAssistantButton();
}

BrowserWidget *PagesPart::assistantView() const
{
    return m_assistantView;
}

void PagesPart::updateEmailAssistantButton()
{
    chrome().tabBar->setEmailAssistantVisible(m_window.accountManager()->isLoggedIn());
}

ClaudeStatus PagesPart::assistantClaudeStatus() const
{
    return m_claudeStatus < 0 ? ClaudeStatus::Installed : ClaudeStatus(m_claudeStatus);
}

DriveWorkspace PagesPart::assistantDriveWorkspace() const
{
    return DriveWorkspace{m_window.driveManager()->workspaceAccountEmail(),
                          m_window.driveManager()->workspaceFolderId(),
                          m_window.driveManager()->workspaceFolderName()};
}

// ---- regeneration ---------------------------------------------------------------------------

void PagesPart::regenerateAssistantPage()
{
    // The first page written (or the first status check) is the first use of the part.
    start();
    // Signed out, the page shows the sign-in notice whatever Claude Code's state: no check, and
    // the last answer stays for the next page written signed in.
    if (m_window.accountManager()->isLoggedIn()) {
        const QString binary = ClaudeCli::findBinary();
        if (binary.isEmpty()) {
            if (m_claudeStatusCheck)
                m_claudeStatusCheck->kill();
            m_claudeStatus = int(ClaudeStatus::NotInstalled);
        } else {
            // The first check of a run (or the first since the program appeared) is waited
            // for, as the page's variant hangs on it; later ones answer while the page shows,
            // and a changed answer rewrites the file for the next showing.
            startClaudeStatusCheck(binary, m_claudeStatus <= int(ClaudeStatus::NotInstalled));
        }
    }
    writeAssistantPage();
}

void PagesPart::writeAssistantPage()
{
    const AssistantManager &assistant = *m_window.assistantManager();
    m_generator->generateAssistantPage(
        assistant.connections(), assistant.digests(), m_window.accountManager()->isLoggedIn(),
        assistantClaudeStatus(), stores().profiles->getProfiles(), assistant.starredMessages(),
        assistant.senderImportanceMap(), m_window.searchResultStore()->searches(),
        assistantDriveWorkspace());
}

void PagesPart::startClaudeStatusCheck(const QString &binary, bool wait)
{
    if (m_claudeStatusCheck) {
        if (!wait)
            return; // its answer is the next one
        m_claudeStatusCheck->waitForFinished(ClaudeAuthStatusTimeoutMs);
        if (m_claudeStatusCheck)
            m_claudeStatusCheck->kill();
        return;
    }
    auto *process = new QProcess(this);
    m_claudeStatusCheck = process;
    // The program reads nothing; a closed input keeps it from waiting for any.
    process->setStandardInputFile(QProcess::nullDevice());
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    limit->setInterval(ClaudeAuthStatusTimeoutMs);
    connect(limit, &QTimer::timeout, process, [process] {
        qInfo("[Assistant] Claude Code's status check did not answer within %d ms",
              ClaudeAuthStatusTimeoutMs);
        process->kill();
    });
    bool *synchronous = new bool(wait);
    connect(process, &QProcess::finished, this,
            [this, process, synchronous](int, QProcess::ExitStatus exitStatus) {
                const int status = exitStatus == QProcess::NormalExit
                                       ? statusFromOutput(process->readAllStandardOutput())
                                       : int(ClaudeStatus::Installed);
                if (m_claudeStatusCheck == process)
                    m_claudeStatusCheck = nullptr;
                applyClaudeStatus(status, !*synchronous);
                process->deleteLater();
            });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, synchronous](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                if (m_claudeStatusCheck == process)
                    m_claudeStatusCheck = nullptr;
                applyClaudeStatus(int(ClaudeStatus::Installed), !*synchronous);
                process->deleteLater();
            });
    connect(process, &QObject::destroyed, this, [synchronous] { delete synchronous; });
    process->start(binary, {QStringLiteral("auth"), QStringLiteral("status")});
    if (process->state() == QProcess::NotRunning)
        return;
    limit->start();
    if (!wait)
        return;
    if (!process->waitForFinished(ClaudeAuthStatusTimeoutMs)) {
        process->kill();
        process->waitForFinished(1000);
    }
    // Whatever became of it, later answers rewrite the file.
    *synchronous = false;
    if (m_claudeStatus < 0)
        m_claudeStatus = int(ClaudeStatus::Installed);
}

void PagesPart::applyClaudeStatus(int status, bool rewrite)
{
    const int previous = m_claudeStatus;
    m_claudeStatus = status;
    if (!rewrite || previous == status || previous < 0)
        return;
    qDebug("[Assistant] Claude Code status changed from %d to %d", previous, status);
    writeAssistantPage();
}

void PagesPart::noteClaudeSignedIn()
{
    m_claudeStatus = int(ClaudeStatus::LoggedIn);
}

// ---- in-place refresh -----------------------------------------------------------------------

void PagesPart::swapAssistantPagePart(const QString &elementId, const QString &followUp,
                                      const QString &consoleTag)
{
    if (!m_assistantView)
        return;
    m_assistantView->executeJavaScript(m_generator->inPlaceSwapJs(elementId, followUp, consoleTag));
}

void PagesPart::swapAssistantSearches()
{
    swapAssistantPagePart(QStringLiteral("searchMenuSlot"), QString(),
                          QStringLiteral("[Searches] menu swap failed"));
    swapAssistantPagePart(
        QStringLiteral("searchViews"),
        QStringLiteral("if(window.__activeSearchId&&document.getElementById('searchView-'+"
                       "window.__activeSearchId)&&window.showSearchView)"
                       "window.showSearchView(window.__activeSearchId);"),
        QStringLiteral("[Searches] views swap failed"));
}

void PagesPart::refreshAssistantConnections()
{
    if (!m_assistantView || chrome().browserStack->currentWidget() != m_assistantView)
        return;
    regenerateAssistantPage();
    swapAssistantPagePart(QStringLiteral("connectionsList"), QString(),
                          QStringLiteral("[Connections] swap failed"));
    // The first account connected or the last one gone changes the mail part between the
    // digest and the notice; any other change leaves it, with its open rows and a running
    // check's progress. The pickers read the accounts from the page.
    const QList<AssistantConnection> &connections = m_window.assistantManager()->connections();
    QJsonArray accounts;
    for (const AssistantConnection &connection : connections)
        accounts.append(connection.providerEmail);
    m_assistantView->executeJavaScript(
        QStringLiteral("window.__connectedAccounts=") +
        QString::fromUtf8(QJsonDocument(accounts).toJson(QJsonDocument::Compact)) +
        QStringLiteral(";if(!!document.getElementById('digestCards')!==%1)")
            .arg(connections.isEmpty() ? QLatin1String("false") : QLatin1String("true")) +
        m_generator->inPlaceSwapJs(QStringLiteral("mailArea"), assistantTabRestoreScript(),
                                   QStringLiteral("[Connections] mail swap failed")));
}

QString PagesPart::assistantTabRestoreScript() const
{
    const QString tab =
        m_activeAssistantTab.isEmpty() ? QStringLiteral("needs_reply") : m_activeAssistantTab;
    return PageScript::guardedCall(QStringLiteral("switchTab"), {PageScript::singleQuoted(tab)}) +
           QLatin1Char(';');
}

void PagesPart::swapAssistantDigestCards(const QString &consoleTag)
{
    regenerateAssistantPage();
    swapAssistantPagePart(QStringLiteral("digestCards"), assistantTabRestoreScript(), consoleTag);
}

void PagesPart::onAssistantDigestDropped()
{
    // A disconnected account's mail leaves the page at once, not at the next refresh.
    if (!m_assistantView)
        return;
    swapAssistantDigestCards(QStringLiteral("[Digest] drop swap failed"));
}

void PagesPart::onAssistantDigestReady()
{
    if (!m_assistantView)
        return;
    m_assistantView->executeJavaScript(PageScript::guardedCall(QStringLiteral("__triageComplete")));
    QTimer::singleShot(DigestSwapDelayMs, this, [this] {
        if (!m_assistantView)
            return;
        swapAssistantDigestCards(QStringLiteral("[Digest] fetch-swap failed"));
        qDebug("[Assistant] Digest fetch-swap triggered (no page reload)");
    });
}

void PagesPart::onAssistantDriveWorkspaceChanged()
{
    if (!m_assistantView)
        return;
    regenerateAssistantPage();
    swapAssistantPagePart(QStringLiteral("driveWorkspace"), QString(),
                          QStringLiteral("[Drive] workspace swap failed"));
}
