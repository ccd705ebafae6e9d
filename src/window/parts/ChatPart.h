#pragma once

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AgentSearchEngine;
class BrowserWidget;
class EmailSearchService;
class SearchResultStore;
class WindowContext;
struct AgentSearchPlan;
struct AssistantChatAnswer;
struct SearchResult;
namespace AssistantChatActions {
struct Action;
}

// The assistant chat in the window: each message is one Claude Code run over the assistant's
// context, its reply comes back into the page and the week's history, and the reply's actions
// are carried out (what deletes or reaches other people only after the person allowed it). The
// Gmail search, the saved searches and the search agent report into the chat and the New Search
// dialog from here.
//
// Cheap to make: the search objects are made when first asked for, and the calendar's and
// contacts' answers reach the chat from start() on (the first page shown, or the chat's first
// use, whichever comes first).
class ChatPart : public QObject
{
    Q_OBJECT

public:
    ChatPart(WindowContext &window, QObject *parent);
    ~ChatPart() override;

    // The calendar's and the contacts' results into the chat; does nothing the second time.
    void start();

    // The search objects live as long as the window (they are its children), made here at first
    // use: the saved searches are read then.
    EmailSearchService *emailSearch();
    SearchResultStore *searchResults();
    AgentSearchEngine *agentSearch();

    // The assistant page's chat, connected once when its view is made, and the transcript pushed
    // into the page after a load (a few times: the first pushes may be lost with the load).
    void connectAssistantChat(BrowserWidget *view);
    void loadChatHistory(int attempt);
    // One message, one Claude Code run.
    void onAssistantChatSubmitted(const QString &message, const QStringList &selectedIds,
                                  const QStringList &images, const QString &activeSearchId);
    // Into the chat panel while the page exists: {"text": …} shows as an assistant bubble,
    // {"error": …} as a system one.
    void sendChatResponse(const QString &key, const QString &text);
    // A line into the chat's history, always, and its bubble into the page while it exists.
    void postChatLine(const QString &role, const QString &historyText, const QString &key,
                      const QString &pageText);
    // Carries out a reply's action block.
    void runActions(const QJsonArray &actions);
    // The New Search dialog's agent commands, connected once when the page's view is made.
    void connectAgentSearchPage(BrowserWidget *view);

private:
    // A run's end: its text or error into the page and the history, its actions carried out.
    void handleReply(const AssistantChatAnswer &answer);
    // Hands one action to its service or does it here; false when there was nothing to act on.
    bool runAction(const AssistantChatActions::Action &action);
    void askNextConsent();
    void connectCalendarResults();

    void onSearchProgress(int found, int processed, int total, const QString &statusMessage);
    void onSearchComplete(const QList<SearchResult> &results, const QString &labelName,
                          const QList<QString> &bucketNames);
    void onSearchError(const QString &message);
    void onAgentSearchStart(const QString &prompt, const QString &dateFrom, const QString &dateTo,
                            const QString &folderId, const QString &folderName,
                            const QString &folderAccount);
    void onAgentSearchReply(const QString &reply);
    void onAgentSearchExecute();
    // One planning run of the request in m_agentPlan; `failureText` is shown when it gives no
    // answer.
    void startAgentPlanningRun(const QString &prompt, const QString &failureText);
    void onAgentSearchProgress(const QString &message);
    void onAgentSearchCompleted(const QString &searchId, const QString &summary);
    void onAgentSearchFailed(const QString &message);

    WindowContext &m_window;
    bool m_started = false;
    EmailSearchService *m_emailSearch = nullptr;
    SearchResultStore *m_searchResults = nullptr;
    AgentSearchEngine *m_agentSearch = nullptr;

    bool m_nextSubmitIsAutoFollowUp = false;
    bool m_autoFollowUpArmed = false;
    // The transcript as the page had it when it finished loading; none while it loads.
    std::optional<QJsonArray> m_chatHistoryAtLoad;
    // What deletes or reaches other people waits for the person's consent: one question per
    // reply, one open at a time, the rest queued.
    struct ConsentQueue;
    ConsentQueue *m_consent = nullptr;
    // The request being planned in the New Search dialog; a new start replaces it.
    std::shared_ptr<AgentSearchPlan> m_agentPlan;
};
