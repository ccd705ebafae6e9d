// The assistant chat: each message is one Claude Code run over the assistant's context, and its
// reply comes back into the page and the week's history.
#include "window/Tessaravine.h"

#include "browser/BrowserWidget.h"

void Tessaravine::connectAssistantChat(BrowserWidget *view)
{
    Q_UNUSED(view);
}

void Tessaravine::loadChatHistory(int attempt)
{
    Q_UNUSED(attempt);
}

void Tessaravine::onAssistantChatSubmitted(const QString &message, const QStringList &selectedIds,
                                           const QStringList &images,
                                           const QString &activeSearchId)
{
    Q_UNUSED(message);
    Q_UNUSED(selectedIds);
    Q_UNUSED(images);
    Q_UNUSED(activeSearchId);
}
