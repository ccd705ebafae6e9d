// The Gmail search's progress and results in the assistant chat, and the New Search dialog's
// agent conversation.
#include "window/Tessaravine.h"

#include <QDebug>
#include <QMetaEnum>

#include "assistant/AgentSearchEngine.h"
#include "assistant/AgentSearchPlan.h"
#include "assistant/AssistantManager.h"
#include "assistant/EmailSearchService.h"
#include "assistant/SearchChatSummary.h"
#include "assistant/SearchResultStore.h"
#include "browser/BrowserWidget.h"
#include "core/ClaudeCli.h"
#include "core/ClaudeRun.h"
#include "core/PageScript.h"
#include "window/WindowEnvironment.h"

namespace {

// A planning run that never ends would leave the dialog waiting for ever.
// TSV_AGENT_PLAN_TIMEOUT_MS shortens the limit in tests.
constexpr int AgentPlanTimeoutMs = 300000;

const QString NotFoundText =
    QStringLiteral("Claude CLI not found. Install Claude Code to use agent search.");

void callDialog(BrowserWidget *view, const QString &function, const QStringList &texts)
{
    QStringList arguments;
    for (const QString &text : texts)
        arguments << PageScript::singleQuoted(text);
    view->executeJavaScript(PageScript::guardedCall(function, arguments));
}

} // namespace

void Tessaravine::connectSearchChatSignals()
{
    connect(m_emailSearch, &EmailSearchService::searchProgress, this,
            &Tessaravine::onSearchProgress);
    connect(m_emailSearch, &EmailSearchService::searchComplete, this,
            &Tessaravine::onSearchComplete);
    connect(m_emailSearch, &EmailSearchService::searchError, this, &Tessaravine::onSearchError);
    connect(m_agentSearch, &AgentSearchEngine::progress, this, &Tessaravine::onAgentSearchProgress);
    connect(m_agentSearch, &AgentSearchEngine::completed, this,
            &Tessaravine::onAgentSearchCompleted);
    connect(m_agentSearch, &AgentSearchEngine::error, this, &Tessaravine::onAgentSearchFailed);
}

void Tessaravine::connectAgentSearchPage(BrowserWidget *view)
{
    connect(view, &BrowserWidget::agentSearchStartRequested, this,
            &Tessaravine::onAgentSearchStart);
    connect(view, &BrowserWidget::agentSearchReplyReceived, this, &Tessaravine::onAgentSearchReply);
    connect(view, &BrowserWidget::agentSearchExecuteRequested, this,
            &Tessaravine::onAgentSearchExecute);
}

// ---- the Gmail search in the chat -----------------------------------------------------------

void Tessaravine::onSearchProgress(int, int, int, const QString &statusMessage)
{
    if (!assistantBrowser)
        return;
    sendChatResponse(QStringLiteral("text"), QStringLiteral("[Search] %1").arg(statusMessage));
}

void Tessaravine::onSearchComplete(const QList<SearchResult> &results, const QString &labelName,
                                   const QList<QString> &bucketNames)
{
    if (!assistantBrowser)
        return;
    // The finished search's values: the next queued one starts only from the event loop.
    if (!results.isEmpty())
        m_searchResults->addSearch(m_emailSearch->currentAccount(), m_emailSearch->currentQuery(),
                                   m_emailSearch->currentCriteria(), labelName, bucketNames,
                                   results);
    const QString summary = SearchChatSummary::text(
        results, labelName, bucketNames,
        results.isEmpty() ? 0 : m_emailSearch->currentUnlabelledCount(),
        m_emailSearch->currentFoundCount(), m_emailSearch->currentUnjudgedCount());
    postChatLine(QStringLiteral("assistant"), summary, QStringLiteral("text"), summary);
    // The new search joins the menu and the views in place: a reload would wipe the chat that
    // has just shown the summary.
    regenerateAssistantPage();
    swapAssistantSearches();
}

void Tessaravine::onSearchError(const QString &message)
{
    if (!assistantBrowser)
        return;
    postChatLine(QStringLiteral("system"), QStringLiteral("Search error: ") + message,
                 QStringLiteral("error"), QStringLiteral("Search failed: ") + message);
}

// ---- the agent's planning conversation ------------------------------------------------------

void Tessaravine::onAgentSearchStart(const QString &prompt, const QString &dateFrom,
                                     const QString &dateTo, const QString &folderId,
                                     const QString &folderName, const QString &folderAccount)
{
    auto plan = std::make_shared<AgentSearchPlan>();
    plan->prompt = prompt;
    plan->dateFrom = dateFrom;
    plan->dateTo = dateTo;
    plan->folderId = folderId;
    plan->folderName = folderName;
    plan->folderAccount = folderAccount;
    plan->conversation << QStringLiteral("User: ") + prompt;
    m_agentPlan = plan;

    if (ClaudeCli::findBinary().isEmpty()) {
        if (assistantBrowser)
            callDialog(assistantBrowser, QStringLiteral("__nsAgentQuestion"), {NotFoundText});
        return;
    }
    startAgentPlanningRun(plan->startPrompt(int(m_assistantManager->connections().size())),
                          QStringLiteral("Agent failed to respond. Check Claude CLI."));
}

void Tessaravine::onAgentSearchReply(const QString &reply)
{
    if (!m_agentPlan || !assistantBrowser)
        return;
    m_agentPlan->conversation << QStringLiteral("User: ") + reply;
    // The dialog waits for an answer to every reply; without the program it would wait for ever.
    if (ClaudeCli::findBinary().isEmpty()) {
        callDialog(assistantBrowser, QStringLiteral("__nsAgentQuestion"), {NotFoundText});
        return;
    }
    startAgentPlanningRun(m_agentPlan->replyPrompt(int(m_assistantManager->connections().size())),
                          QStringLiteral("Agent failed to respond."));
}

void Tessaravine::startAgentPlanningRun(const QString &prompt, const QString &failureText)
{
    // Runs do not wait for each other: each has its own child, and its answer belongs to the
    // request it was started for.
    const std::shared_ptr<AgentSearchPlan> plan = m_agentPlan;
    auto *run = new ClaudeRun(this);
    connect(run, &ClaudeRun::ended, this,
            [this, run, plan, failureText](const ClaudeRun::End &end) {
                run->deleteLater();
                if (plan != m_agentPlan) {
                    qDebug("[AgentSearch] Dropping a planning answer of a replaced request");
                    return;
                }
                if (!assistantBrowser)
                    return;
                if (end.kind == ClaudeRun::EndKind::Reply && end.exitCode == 0) {
                    plan->conversation << QStringLiteral("Agent: ") + end.reply;
                    // Every answer is a plan the person may execute, or answer back to.
                    callDialog(assistantBrowser, QStringLiteral("__nsAgentReady"),
                               {AgentSearchPlan::shownAnswer(end.reply)});
                    return;
                }
                if (end.kind == ClaudeRun::EndKind::NotInstalled) {
                    callDialog(assistantBrowser, QStringLiteral("__nsAgentQuestion"),
                               {NotFoundText});
                    return;
                }
                qWarning().noquote()
                    << "[AgentSearch] Planning run gave no answer:"
                    << QMetaEnum::fromType<ClaudeRun::EndKind>().valueToKey(int(end.kind))
                    << "exit code" << end.exitCode;
                callDialog(assistantBrowser, QStringLiteral("__nsAgentQuestion"), {failureText});
            });
    run->start(prompt, intervalFromEnvironment("TSV_AGENT_PLAN_TIMEOUT_MS", AgentPlanTimeoutMs), {},
               QString());
}

void Tessaravine::onAgentSearchExecute()
{
    if (!m_agentPlan) {
        qWarning("[AgentSearch] Execute called without active search");
        return;
    }
    if (m_agentSearch->isRunning()) {
        qWarning("[AgentSearch] Engine already running \u2014 ignoring duplicate execute");
        return;
    }
    const QList<AssistantConnection> &connections = m_assistantManager->connections();
    qDebug().noquote() << "[AgentSearch] Starting execution:"
                       << "prompt:" << m_agentPlan->prompt << "dates:" << m_agentPlan->dateFrom
                       << "to" << m_agentPlan->dateTo << "accounts:" << connections.size();
    // Copied: the engine keeps what it is given while a new start may replace the plan.
    const AgentSearchPlan plan = *m_agentPlan;
    m_agentSearch->execute(connections, plan.conversation, plan.prompt, plan.dateFrom, plan.dateTo,
                           plan.folderId, plan.folderAccount);
}

void Tessaravine::onAgentSearchProgress(const QString &message)
{
    if (!assistantBrowser)
        return;
    callDialog(assistantBrowser, QStringLiteral("__nsAgentQuestion"), {message});
}

void Tessaravine::onAgentSearchCompleted(const QString &searchId, const QString &summary)
{
    if (!assistantBrowser)
        return;
    // The new search's view is in the page before the dialog offers "View Results".
    regenerateAssistantPage();
    swapAssistantSearches();
    callDialog(assistantBrowser, QStringLiteral("__nsAgentComplete"), {searchId, summary});
    // The current profile's home page is written again and reloaded where it has a view.
    reloadHomePageForConnections();
}

void Tessaravine::onAgentSearchFailed(const QString &message)
{
    if (!assistantBrowser)
        return;
    callDialog(assistantBrowser, QStringLiteral("__nsAgentComplete"), {QString(), message});
}
