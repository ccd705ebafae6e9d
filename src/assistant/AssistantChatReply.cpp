#include "assistant/AssistantChatReply.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

const char *const Tag = "[AssistantChat]";
constexpr int ShownErrorChars = 200;
constexpr int ShownReplyChars = 500;

QString exitErrorText(const ClaudeRun::End &end)
{
    return QStringLiteral("Claude error (exit %1): %2")
        .arg(QString::number(end.exitCode), end.standardError.left(ShownErrorChars).trimmed());
}

} // namespace

AssistantChatReplyParts splitAssistantChatReply(const QString &reply)
{
    static const QString marker = QStringLiteral("```ACTION_BLOCK");
    static const QString fence = QStringLiteral("```");
    AssistantChatReplyParts parts;
    const qsizetype at = reply.indexOf(marker);
    if (at < 0) {
        parts.visibleText = reply.trimmed();
        return parts;
    }
    parts.visibleText = reply.left(at).trimmed();
    const qsizetype lineEnd = reply.indexOf(QLatin1Char('\n'), at + marker.size());
    if (lineEnd < 0)
        return parts;
    const qsizetype jsonStart = lineEnd + 1;
    const qsizetype close = reply.indexOf(fence, jsonStart);
    if (close < 0)
        return parts;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QStringView(reply).mid(jsonStart, close - jsonStart).trimmed().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qWarning("%s The action block is not a JSON array; no actions carried out", Tag);
        return parts;
    }
    parts.actions = document.array();
    return parts;
}

AssistantChatAnswer assistantChatAnswer(const ClaudeRun::End &end)
{
    AssistantChatAnswer answer;
    qDebug().noquote() << Tag << "claude exit code:" << end.exitCode
                       << "stdout:" << end.reply.toUtf8().size() << "bytes"
                       << "stderr:" << end.standardError.toUtf8().left(200);
    switch (end.kind) {
    case ClaudeRun::EndKind::NotInstalled:
        answer.error = QString::fromUtf8(AssistantChatText::NotInstalled);
        return answer;
    case ClaudeRun::EndKind::FailedToStart:
        answer.error = QString::fromUtf8(AssistantChatText::FailedToStart);
        return answer;
    case ClaudeRun::EndKind::EmptyReply:
        answer.error = QString::fromUtf8(AssistantChatText::EmptyReply);
        return answer;
    case ClaudeRun::EndKind::ExitError:
        answer.error = exitErrorText(end);
        return answer;
    case ClaudeRun::EndKind::TimedOut:
        qWarning().noquote() << Tag << QString::fromUtf8("Timeout — killing claude process");
        if (end.reply.isEmpty()) {
            // The exit code and error output of a killed run say nothing to the person.
            answer.error = QString::fromUtf8(AssistantChatText::TimedOut);
            return answer;
        }
        // What it wrote before the limit is handled as a reply.
        break;
    case ClaudeRun::EndKind::Reply:
        break;
    }

    if (end.exitCode != 0) {
        qWarning().noquote() << Tag << "Claude exited with code" << end.exitCode
                             << QString::fromUtf8("but produced output — processing it");
    }
    qDebug().noquote() << Tag << "Claude response length:" << end.reply.size();
    const AssistantChatReplyParts parts = splitAssistantChatReply(end.reply);
    answer.actions = parts.actions;
    answer.text = parts.visibleText;
    if (answer.text.isEmpty() && !parts.actions.isEmpty()) {
        QStringList names;
        for (const QJsonValue &action : parts.actions)
            names << action.toObject().value(QLatin1String("action")).toString();
        answer.text =
            QString::fromUtf8("Working on it — %1 action(s): %2")
                .arg(QString::number(parts.actions.size()), names.join(QLatin1String(", ")));
    }
    if (answer.text.isEmpty())
        answer.text = end.reply.left(ShownReplyChars);
    return answer;
}
