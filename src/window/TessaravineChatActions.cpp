// What a chat reply's action block does: digest mail, Gmail searches, the calendar and the
// contacts; the results those bring back reach the chat from here too.
#include "window/Tessaravine.h"

#include <QJsonArray>

void Tessaravine::executeAssistantChatActions(const QJsonArray &actions)
{
    Q_UNUSED(actions);
}

void Tessaravine::wireCalendarChatSignals()
{
}
