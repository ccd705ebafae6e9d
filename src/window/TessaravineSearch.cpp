#include "window/Tessaravine.h"

#include "assistant/AgentSearchEngine.h"
#include "assistant/EmailSearchService.h"
#include "assistant/SearchResultStore.h"

// The Gmail search and its queue live as long as the window; the chat starts searches and
// receives their signals.
void Tessaravine::createEmailSearch()
{
    m_emailSearch = new EmailSearchService(m_accountManager, this);
}

// The saved searches are read once here; the agent stores its result among them. It has no use
// for the Drive manager, which is not made for it: the Google services wait for their first use.
void Tessaravine::createSavedSearches()
{
    m_searchResults = new SearchResultStore(this);
    m_agentSearch = new AgentSearchEngine(m_accountManager, m_searchResults, nullptr, this);
}
