#include "assistant/AgentSearchPlan.h"

QString AgentSearchPlan::planningPrompt()
{
    return QStringLiteral(
        "You are an email research assistant performing an EXHAUSTIVE FULL REVIEW of the user's "
        "email. This is NOT a keyword search \u2014 you will walk through EVERY email in All Mail "
        "within the date range, chronologically, across all connected accounts, and use your "
        "judgment to identify matches.\n\n"
        "Why this approach: keyword search misses receipts with unusual subject lines, "
        "foreign-language invoices, auto-pay notifications that don't say 'receipt', and evidence "
        "buried in conversational threads. You are the filter, not Gmail search.\n\n"
        "FIRST: Analyze the user's request and respond with a brief plan:\n"
        "1. What you will look for (the criteria you'll apply to each email)\n"
        "2. What actions you will take on matches (save attachments to Drive, create summary "
        "files for emails without attachments, build a summary spreadsheet)\n"
        "3. Any clarifying questions \u2014 ask ONE at a time if the request is ambiguous\n\n"
        "Keep your response concise \u2014 3-5 sentences. If the request is clear, confirm your "
        "plan and the user will click Execute when ready.\n\n"
        "Respond as plain text, no markdown fences.");
}

QString AgentSearchPlan::folderLabel() const
{
    return folderName.isEmpty() ? QStringLiteral("Not selected") : folderName;
}

QString AgentSearchPlan::firstMessage(int accountCount) const
{
    // One pass: a "%1" typed into the request stays as typed.
    return QStringLiteral("Date range: %1 to %2\nNumber of email accounts to search: %3\n"
                          "Drive folder for saving attachments: %4\n\nUser request: %5")
        .arg(dateFrom, dateTo, QString::number(accountCount), folderLabel(), prompt);
}

QString AgentSearchPlan::startPrompt(int accountCount) const
{
    return planningPrompt() + QLatin1String("\n\n") + firstMessage(accountCount);
}

QString AgentSearchPlan::replyPrompt(int accountCount) const
{
    return planningPrompt() + QLatin1String("\n\n") +
           QStringLiteral("Date range: %1 to %2\nAccounts: %3\nDrive folder: %4\n\n")
               .arg(dateFrom, dateTo, QString::number(accountCount), folderLabel()) +
           conversation.join(QLatin1String("\n\n"));
}

QString AgentSearchPlan::shownAnswer(const QString &answer)
{
    QString shown = answer;
    shown.remove(QStringLiteral("READY_TO_EXECUTE"));
    return shown.trimmed();
}
