// The Gmail search's progress and results in the assistant chat, and the New Search dialog's
// agent conversation.
#include "window/parts/ChatPart.h"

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
#include "window/WindowContext.h"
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

void ChatPart::connectAgentSearchPage(BrowserWidget *view)
{
    connect(view, &BrowserWidget::agentSearchStartRequested, this, &ChatPart::onAgentSearchStart);
    connect(view, &BrowserWidget::agentSearchReplyReceived, this, &ChatPart::onAgentSearchReply);
    connect(view, &BrowserWidget::agentSearchExecuteRequested, this,
            &ChatPart::onAgentSearchExecute);
}

// ---- the Gmail search in the chat -----------------------------------------------------------

void ChatPart::onSearchProgress(int, int, int, const QString &statusMessage)
{
    if (!m_window.assistantView())
        return;
    sendChatResponse(QStringLiteral("text"), QStringLiteral("[Search] %1").arg(statusMessage));
}

void ChatPart::onSearchComplete(const QList<SearchResult> &results, const QString &labelName,
                                const QList<QString> &bucketNames)
{
    if (!m_window.assistantView())
        return;
    // The finished search's values: the next queued one starts only from the event loop.
    if (!results.isEmpty())
        searchResults()->addSearch(m_emailSearch->currentAccount(), m_emailSearch->currentQuery(),
                                   m_emailSearch->currentCriteria(), labelName, bucketNames,
                                   results);
    const QString summary = SearchChatSummary::text(
        results, labelName, bucketNames,
        results.isEmpty() ? 0 : m_emailSearch->currentUnlabelledCount(),
        m_emailSearch->currentFoundCount(), m_emailSearch->currentUnjudgedCount());
    postChatLine(QStringLiteral("assistant"), summary, QStringLiteral("text"), summary);
    // The new search joins the menu and the views in place: a reload would wipe the chat that
    // has just shown the summary.
    m_window.regenerateAssistantPage();
    m_window.swapAssistantSearches();
}

void ChatPart::onSearchError(const QString &message)
{
    if (!m_window.assistantView())
        return;
    postChatLine(QStringLiteral("system"), QStringLiteral("Search error: ") + message,
                 QStringLiteral("error"), QStringLiteral("Search failed: ") + message);
}

// ---- the agent's planning conversation ------------------------------------------------------

void ChatPart::onAgentSearchStart(const QString &prompt, const QString &dateFrom,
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
        if (BrowserWidget *view = m_window.assistantView())
            callDialog(view, QStringLiteral("__nsAgentQuestion"), {NotFoundText});
        return;
    }
    const int accounts = int(m_window.assistantManager()->connections().size());
    startAgentPlanningRun(plan->startPrompt(accounts),
                          QStringLiteral("Agent failed to respond. Check Claude CLI."));
}

void ChatPart::onAgentSearchReply(const QString &reply)
{
    BrowserWidget *view = m_window.assistantView();
    if (!m_agentPlan || !view)
        return;
    m_agentPlan->conversation << QStringLiteral("User: ") + reply;
    // The dialog waits for an answer to every reply; without the program it would wait for ever.
    if (ClaudeCli::findBinary().isEmpty()) {
        callDialog(view, QStringLiteral("__nsAgentQuestion"), {NotFoundText});
        return;
    }
    const int accounts = int(m_window.assistantManager()->connections().size());
    startAgentPlanningRun(m_agentPlan->replyPrompt(accounts),
                          QStringLiteral("Agent failed to respond."));
}

void ChatPart::startAgentPlanningRun(const QString &prompt, const QString &failureText)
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
                BrowserWidget *view = m_window.assistantView();
                if (!view)
                    return;
                if (end.kind == ClaudeRun::EndKind::Reply && end.exitCode == 0) {
                    plan->conversation << QStringLiteral("Agent: ") + end.reply;
                    // Every answer is a plan the person may execute, or answer back to.
                    callDialog(view, QStringLiteral("__nsAgentReady"),
                               {AgentSearchPlan::shownAnswer(end.reply)});
                    return;
                }
                if (end.kind == ClaudeRun::EndKind::NotInstalled) {
                    callDialog(view, QStringLiteral("__nsAgentQuestion"), {NotFoundText});
                    return;
                }
                qWarning().noquote()
                    << "[AgentSearch] Planning run gave no answer:"
                    << QMetaEnum::fromType<ClaudeRun::EndKind>().valueToKey(int(end.kind))
                    << "exit code" << end.exitCode;
                callDialog(view, QStringLiteral("__nsAgentQuestion"), {failureText});
            });
    run->start(prompt, intervalFromEnvironment("TSV_AGENT_PLAN_TIMEOUT_MS", AgentPlanTimeoutMs), {},
               QString());
}

void ChatPart::onAgentSearchExecute()
{
    if (!m_agentPlan) {
        qWarning("[AgentSearch] Execute called without active search");
        return;
    }
    if (agentSearch()->isRunning()) {
        qWarning("[AgentSearch] Engine already running \u2014 ignoring duplicate execute");
        return;
    }
    const QList<AssistantConnection> &connections = m_window.assistantManager()->connections();
    qDebug().noquote() << "[AgentSearch] Starting execution:"
                       << "prompt:" << m_agentPlan->prompt << "dates:" << m_agentPlan->dateFrom
                       << "to" << m_agentPlan->dateTo << "accounts:" << connections.size();
    // Copied: the engine keeps what it is given while a new start may replace the plan.
    const AgentSearchPlan plan = *m_agentPlan;
    m_agentSearch->execute(connections, plan.conversation, plan.prompt, plan.dateFrom, plan.dateTo,
                           plan.folderId, plan.folderAccount);
}

void ChatPart::onAgentSearchProgress(const QString &message)
{
    if (BrowserWidget *view = m_window.assistantView())
        callDialog(view, QStringLiteral("__nsAgentQuestion"), {message});
}

void ChatPart::onAgentSearchCompleted(const QString &searchId, const QString &summary)
{
    if (!m_window.assistantView())
        return;
    // The new search's view is in the page before the dialog offers "View Results".
    m_window.regenerateAssistantPage();
    m_window.swapAssistantSearches();
    if (BrowserWidget *view = m_window.assistantView())
        callDialog(view, QStringLiteral("__nsAgentComplete"), {searchId, summary});
    // The current profile's home page is written again and reloaded where it has a view.
    m_window.reloadHomePageForConnections();
}

void ChatPart::onAgentSearchFailed(const QString &message)
{
    if (BrowserWidget *view = m_window.assistantView())
        callDialog(view, QStringLiteral("__nsAgentComplete"), {QString(), message});
}
