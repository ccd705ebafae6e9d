#pragma once

#include <QString>

// A desktop notification with the default notification sound.
//
// Fire and forget: show() returns at once, never waits for the desktop and reports nothing. Only
// the newest texts matter to callers (usage alerts, meeting alarms), so a notification that the
// desktop cannot show is logged and dropped. The servers read the body as markup, so show()
// escapes its "&", "<" and ">": the message always shows as the plain text it is.
class SystemNotify
{
public:
    static void show(const QString &title, const QString &message);

    // How long the notification service may take to answer before the fallback is used.
    static constexpr int ReplyTimeoutMs = 5000;
};
