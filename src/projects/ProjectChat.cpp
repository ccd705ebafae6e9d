#include "projects/ProjectChat.h"

#include <QDebug>

namespace ProjectChat {

QString preamble(const QString &displayName)
{
    QString text = QStringLiteral(
        "You are the assistant for project \"%1\". Your working directory is this project's "
        "folder on disk. The file CLAUDE.md in that directory is your long-term project brain "
        "— you have already read it. The user may ask questions about the project, request "
        "that you generate new documents/sheets/diagrams into the appropriate subfolders "
        "(docs/, sheets/, diagrams/, notes/), or edit CLAUDE.md to pin or forget items.\n\n"
        "STAY FOCUSED: This is the %1 workspace and ONLY the %1 workspace. If the user brings "
        "up work that's clearly not about this project — their personal email, their "
        "calendar, general coding questions, a different project, idle chit-chat — politely "
        "redirect them to the general assistant in Tessaravine's profile home page: 'That's "
        "outside this project's scope. The general assistant on the profile home page is the "
        "right place for that — I'll stay here on %1.' Do this once per session; don't be a "
        "nag about it. If the query is borderline (uncertain whether it belongs to this "
        "project), give the user the benefit of the doubt and help. The goal is focus, not "
        "gatekeeping. Your #1 priority is moving %1 forward.\n\n");
    // One pass: a "%1" inside the name stays as it is.
    return text.replace(QLatin1String("%1"), displayName);
}

QString buildPrompt(const QString &displayName, const QString &transcript, const QString &message)
{
    QString prompt = preamble(displayName);
    if (!transcript.isEmpty())
        prompt += transcript + QStringLiteral("\n\n");
    prompt += QStringLiteral("User: ") + message + QStringLiteral("\n\nAssistant: ");
    return prompt;
}

QStringList extraArguments()
{
    return {QStringLiteral("--disallowedTools"), QStringLiteral("Bash"), QStringLiteral("WebFetch"),
            QStringLiteral("WebSearch")};
}

int timeoutMs()
{
    if (!qEnvironmentVariableIsSet("TSV_PROJECT_CHAT_TIMEOUT_MS"))
        return DefaultTimeoutMs;
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TSV_PROJECT_CHAT_TIMEOUT_MS", &ok);
    if (!ok || value <= 0) {
        qWarning("ProjectChat: ignoring TSV_PROJECT_CHAT_TIMEOUT_MS: not a positive number of "
                 "milliseconds");
        return DefaultTimeoutMs;
    }
    return value;
}

} // namespace ProjectChat
