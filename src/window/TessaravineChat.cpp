// The assistant chat: each message is one Claude Code run over the assistant's context, and its
// reply comes back into the page and the week's history.
#include "window/Tessaravine.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantChatPrompt.h"
#include "assistant/AssistantChatReply.h"
#include "assistant/AssistantManager.h"
#include "assistant/ChatRun.h"
#include "assistant/SearchResultStore.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "core/PageScript.h"
#include "google/CalendarService.h"
#include "google/ContactsService.h"
#include "google/TaskTemplateService.h"

namespace {

const char *const Tag = "[AssistantChat]";
// The history is sent with the page's first moments, when a script may still be lost with the
// load; the page takes the first copy that reaches it.
constexpr int LastHistoryAttempt = 5;
constexpr int HistoryAttemptStepMs = 500;

} // namespace

void Tessaravine::connectAssistantChat(BrowserWidget *view)
{
    connect(view, &BrowserWidget::assistantChatSubmitted, this,
            &Tessaravine::onAssistantChatSubmitted);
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

void Tessaravine::loadChatHistory(int attempt)
{
    if (!assistantBrowser)
        return;
    const QJsonArray history =
        m_chatHistoryAtLoad ? *m_chatHistoryAtLoad : readAssistantChatHistory();
    if (history.isEmpty()) {
        qDebug("%s No chat history to load", Tag);
        return;
    }
    qDebug("%s Loading %d chat messages (attempt %d )", Tag, int(history.size()), attempt);
    assistantBrowser->executeJavaScript(
        PageScript::guardedJsonCall(QStringLiteral("__loadChatHistory"), history));
    if (attempt < LastHistoryAttempt) {
        QTimer::singleShot(attempt * HistoryAttemptStepMs + HistoryAttemptStepMs, this,
                           [this, attempt] { loadChatHistory(attempt + 1); });
    }
}

void Tessaravine::onAssistantChatSubmitted(const QString &message, const QStringList &selectedIds,
                                           const QStringList &images, const QString &activeSearchId)
{
    if (message.trimmed().isEmpty() && images.isEmpty())
        return;
    if (!assistantBrowser)
        return;
    const bool autoFollowUp = nextSubmitIsAutoFollowUp;
    nextSubmitIsAutoFollowUp = false;
    // The person's own message starts a new exchange: a calendar result arriving after it is no
    // longer the one a follow-up was armed for.
    if (!autoFollowUp)
        autoFollowUpArmed = false;
    qDebug().noquote() << Tag << (autoFollowUp ? "Auto follow-up:" : "User:") << message
                       << "selected:" << selectedIds.size() << "images:" << images.size()
                       << "activeSearch:" << activeSearchId;

    appendAssistantChatHistory(autoFollowUp ? QStringLiteral("system") : QStringLiteral("user"),
                               message);

    auto *run = new ChatRun(this);
    AssistantChatContext context;
    context.message = message;
    context.selectedIds = selectedIds;
    context.digests = m_assistantManager->digests();
    context.upcomingEvents = calendarService()->upcomingEvents();
    context.today = QDate::currentDate();
    context.defaultCalendarAccount = taskTemplateService()->defaultCalendarAccount();
    context.contactCount = int(contactsService()->contacts().size());
    context.templates = taskTemplateService()->templates();
    context.searches = m_searchResults->searches();
    context.activeSearchId = activeSearchId;
    context.history = readAssistantChatHistory();
    context.imagePaths = run->saveImages(images);
    const QString prompt = assistantChatPrompt(context);

    // Each run answers with its own end, in the order the ends arrive.
    connect(run, &ChatRun::ended, this, [this, run](const ClaudeRun::End &end) {
        run->deleteLater();
        handleAssistantChatReply(assistantChatAnswer(end));
    });
    run->start(prompt, ChatRun::timeoutMs());
}

void Tessaravine::sendChatResponse(const QString &key, const QString &text)
{
    if (!assistantBrowser)
        return;
    assistantBrowser->executeJavaScript(
        PageScript::guardedJsonCall(QStringLiteral("__chatResponse"), QJsonObject{{key, text}}));
}

void Tessaravine::postChatLine(const QString &role, const QString &historyText, const QString &key,
                               const QString &pageText)
{
    appendAssistantChatHistory(role, historyText);
    sendChatResponse(key, pageText);
}

void Tessaravine::handleAssistantChatReply(const AssistantChatAnswer &answer)
{
    // A text is the assistant's bubble and line, an error a system one.
    const bool failed = answer.text.isEmpty();
    const QString &said = failed ? answer.error : answer.text;
    if (!said.isEmpty())
        postChatLine(failed ? QStringLiteral("system") : QStringLiteral("assistant"), said,
                     failed ? QStringLiteral("error") : QStringLiteral("text"), said);
    if (!answer.actions.isEmpty())
        executeAssistantChatActions(answer.actions);
}
