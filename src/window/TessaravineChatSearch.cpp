// The Gmail search's progress and results in the assistant chat, and the New Search dialog's
// agent conversation.
#include "window/Tessaravine.h"

#include "browser/BrowserWidget.h"

void Tessaravine::connectSearchChatSignals()
{
}

void Tessaravine::connectAgentSearchPage(BrowserWidget *view)
{
    Q_UNUSED(view);
}
