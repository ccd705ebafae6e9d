// The assistant chat: each message is one Claude Code run over the assistant's context, and its
// reply comes back into the page and the week's history.
#include "window/parts/ChatPart.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include "assistant/AgentSearchEngine.h"
#include "assistant/AgentSearchPlan.h"
#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantChatPrompt.h"
#include "assistant/AssistantChatReply.h"
#include "assistant/AssistantManager.h"
#include "assistant/ChatRun.h"
#include "assistant/EmailSearchService.h"
#include "assistant/SearchResultStore.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "core/PageScript.h"
#include "google/CalendarService.h"
#include "google/ContactsService.h"
#include "google/TaskTemplateService.h"
#include "window/WindowContext.h"

namespace {

const char *const Tag = "[AssistantChat]";
// The history is sent with the page's first moments, when a script may still be lost with the
// load; the page takes the first copy that reaches it.
constexpr int LastHistoryAttempt = 5;
constexpr int HistoryAttemptStepMs = 500;

} // namespace

ChatPart::ChatPart(WindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    connect(&m_window, &WindowContext::firstPageShown, this, &ChatPart::start);
}

ChatPart::~ChatPart() = default;

void ChatPart::start()
{
    if (m_started)
        return;
    m_started = true;
    connectCalendarResults();
}

// The Gmail search and its queue live as long as the window; the chat starts searches and
// receives their signals.
EmailSearchService *ChatPart::emailSearch()
{
    if (!m_emailSearch) {
        m_emailSearch = new EmailSearchService(m_window.accountManager(), parent());
        connect(m_emailSearch, &EmailSearchService::searchProgress, this,
                &ChatPart::onSearchProgress);
        connect(m_emailSearch, &EmailSearchService::searchComplete, this,
                &ChatPart::onSearchComplete);
        connect(m_emailSearch, &EmailSearchService::searchError, this, &ChatPart::onSearchError);
    }
    return m_emailSearch;
}

// The saved searches are read once, when first asked for.
SearchResultStore *ChatPart::searchResults()
{
    if (!m_searchResults)
        m_searchResults = new SearchResultStore(parent());
    return m_searchResults;
}

// The agent stores its result among the saved searches. It has no use for the Drive manager,
// which is not made for it: the Google services wait for their first use.
AgentSearchEngine *ChatPart::agentSearch()
{
    if (!m_agentSearch) {
        m_agentSearch =
            new AgentSearchEngine(m_window.accountManager(), searchResults(), nullptr, parent());
        connect(m_agentSearch, &AgentSearchEngine::progress, this,
                &ChatPart::onAgentSearchProgress);
        connect(m_agentSearch, &AgentSearchEngine::completed, this,
                &ChatPart::onAgentSearchCompleted);
        connect(m_agentSearch, &AgentSearchEngine::error, this, &ChatPart::onAgentSearchFailed);
    }
    return m_agentSearch;
}

void ChatPart::connectAssistantChat(BrowserWidget *view)
{
    start();
    connect(view, &BrowserWidget::assistantChatSubmitted, this,
            &ChatPart::onAssistantChatSubmitted);
    // What the transcript held when the page finished loading: everything said after that
    // reached the page as it was said, so it must not come again with the transcript (and what
    // was said while it loaded is lost from the page but in the transcript).
    if (EngineView *engine = view->webView()) {
        connect(engine, &QWebEngineView::loadStarted, this,
                [this] { m_chatHistoryAtLoad.reset(); });
    }
    connect(view, &BrowserWidget::loadFinished, this, [this](bool ok) {
        if (!ok)
            return;
        m_chatHistoryAtLoad = readAssistantChatHistory();
    });
}

void ChatPart::loadChatHistory(int attempt)
{
    BrowserWidget *view = m_window.assistantView();
    if (!view)
        return;
    const QJsonArray history =
        m_chatHistoryAtLoad ? *m_chatHistoryAtLoad : readAssistantChatHistory();
    if (history.isEmpty()) {
        qDebug("%s No chat history to load", Tag);
        return;
    }
    qDebug("%s Loading %d chat messages (attempt %d )", Tag, int(history.size()), attempt);
    view->executeJavaScript(
        PageScript::guardedJsonCall(QStringLiteral("__loadChatHistory"), history));
    if (attempt < LastHistoryAttempt) {
        QTimer::singleShot(attempt * HistoryAttemptStepMs + HistoryAttemptStepMs, this,
                           [this, attempt] { loadChatHistory(attempt + 1); });
    }
}

void ChatPart::onAssistantChatSubmitted(const QString &message, const QStringList &selectedIds,
                                        const QStringList &images, const QString &activeSearchId)
{
    if (message.trimmed().isEmpty() && images.isEmpty())
        return;
    if (!m_window.assistantView())
        return;
    start();
    const bool autoFollowUp = m_nextSubmitIsAutoFollowUp;
    m_nextSubmitIsAutoFollowUp = false;
    // The person's own message starts a new exchange: a calendar result arriving after it is no
    // longer the one a follow-up was armed for.
    if (!autoFollowUp)
        m_autoFollowUpArmed = false;
    qDebug().noquote() << Tag << (autoFollowUp ? "Auto follow-up:" : "User:") << message
                       << "selected:" << selectedIds.size() << "images:" << images.size()
                       << "activeSearch:" << activeSearchId;

    appendAssistantChatHistory(autoFollowUp ? QStringLiteral("system") : QStringLiteral("user"),
                               message);

    auto *run = new ChatRun(this);
    TaskTemplateService *templates = m_window.taskTemplateService();
    AssistantChatContext context;
    context.message = message;
    context.selectedIds = selectedIds;
    context.digests = m_window.assistantManager()->digests();
    context.upcomingEvents = m_window.calendarService()->upcomingEvents();
    context.today = QDate::currentDate();
    context.defaultCalendarAccount = templates->defaultCalendarAccount();
    context.contactCount = int(m_window.contactsService()->contacts().size());
    context.templates = templates->templates();
    context.searches = searchResults()->searches();
    context.activeSearchId = activeSearchId;
    context.history = readAssistantChatHistory();
    context.imagePaths = run->saveImages(images);
    const QString prompt = assistantChatPrompt(context);

    // Each run answers with its own end, in the order the ends arrive.
    connect(run, &ChatRun::ended, this, [this, run](const ClaudeRun::End &end) {
        run->deleteLater();
        handleReply(assistantChatAnswer(end));
    });
    run->start(prompt, ChatRun::timeoutMs());
}

void ChatPart::sendChatResponse(const QString &key, const QString &text)
{
    BrowserWidget *view = m_window.assistantView();
    if (!view)
        return;
    view->executeJavaScript(
        PageScript::guardedJsonCall(QStringLiteral("__chatResponse"), QJsonObject{{key, text}}));
}

void ChatPart::postChatLine(const QString &role, const QString &historyText, const QString &key,
                            const QString &pageText)
{
    appendAssistantChatHistory(role, historyText);
    sendChatResponse(key, pageText);
}

void ChatPart::handleReply(const AssistantChatAnswer &answer)
{
    // A text is the assistant's bubble and line, an error a system one.
    const bool failed = answer.text.isEmpty();
    const QString &said = failed ? answer.error : answer.text;
    if (!said.isEmpty())
        postChatLine(failed ? QStringLiteral("system") : QStringLiteral("assistant"), said,
                     failed ? QStringLiteral("error") : QStringLiteral("text"), said);
    if (!answer.actions.isEmpty())
        runActions(answer.actions);
}
