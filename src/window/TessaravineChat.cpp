// The window's side of the assistant chat and the e-mail search: forwards to the chat part.
#include "window/Tessaravine.h"

#include "window/parts/ChatPart.h"

EmailSearchService *Tessaravine::emailSearchService()
{
    return m_chat->emailSearch();
}

SearchResultStore *Tessaravine::searchResultStore()
{
    return m_chat->searchResults();
}

AgentSearchEngine *Tessaravine::agentSearchEngine()
{
    return m_chat->agentSearch();
}

void Tessaravine::onAssistantChatSubmitted(const QString &message, const QStringList &selectedIds,
                                           const QStringList &images, const QString &activeSearchId)
{
    m_chat->onAssistantChatSubmitted(message, selectedIds, images, activeSearchId);
}

void Tessaravine::runAssistantChatActions(const QJsonArray &actions)
{
    m_chat->runActions(actions);
}
