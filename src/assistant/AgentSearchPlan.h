#pragma once

#include <QString>
#include <QStringList>

// The New Search dialog's agent request while it is being planned: what the person asked for,
// the date range and Drive folder they picked, and the conversation with Claude Code about it.
// Each planning run sends the fixed instructions, the request's facts and (after the first)
// every turn so far; the answer is shown in the dialog and added to the turns.
struct AgentSearchPlan
{
    QString prompt;
    QString dateFrom;
    QString dateTo;
    QString folderId;
    QString folderName;
    QString folderAccount;
    // Oldest first: "User: " and the person's text, or "Agent: " and Claude Code's answer.
    QStringList conversation;

    // What every planning run begins with.
    static QString planningPrompt();

    // The first run's message: the facts and the request itself.
    QString firstMessage(int accountCount) const;
    // The first run's whole input: the instructions, a blank line, the first message.
    QString startPrompt(int accountCount) const;
    // A later run's whole input: the instructions, the facts, then every turn.
    QString replyPrompt(int accountCount) const;

    // An answer as the dialog shows it: every "READY_TO_EXECUTE" taken out, trimmed.
    static QString shownAnswer(const QString &answer);

private:
    QString folderLabel() const;
};
