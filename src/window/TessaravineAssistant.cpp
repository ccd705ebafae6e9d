#include "window/Tessaravine.h"

#include "account/AccountManager.h"
#include "assistant/AssistantManager.h"

// The assistant lives as long as the window, first of the assistant's services. Its connection
// list follows the session: re-read whenever one begins, and emptied (with nothing sent) when it
// ends, so the Google services stop with it. The page handlers of its other signals come with the
// assistant pages.
void Tessaravine::createAssistant()
{
    m_assistantManager = new AssistantManager(m_accountManager, this);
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
}
