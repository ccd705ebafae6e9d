#include "assistant/SearchChatSummary.h"

namespace SearchChatSummary {

QString text(const QList<SearchResult> &results, const QString &labelName,
             const QStringList &bucketNames, int unlabelled, int found, int unjudged)
{
    const QString unjudgedLine =
        unjudged > 0 ? QStringLiteral("Claude Code could not judge %1 of them; they are not "
                                      "counted.\n")
                           .arg(unjudged)
                     : QString();
    if (results.isEmpty()) {
        if (found <= 0)
            return QStringLiteral("Search complete \u2014 no matching emails found.\nThe Gmail "
                                  "query returned no results for this account. Check that the "
                                  "search terms match actual messages in this mailbox.\n");
        // Gmail did find mail: the criteria, not the query, left it out.
        return QStringLiteral("Search complete \u2014 no matching emails found.\nGmail found %1 "
                              "message(s) for this account, but none of them matched the "
                              "criteria.\n")
                   .arg(found) +
               unjudgedLine;
    }

    const int count = int(results.size());
    QString summary = QStringLiteral("Search complete! Found %1 relevant email(s).\n").arg(count);
    if (unjudged > 0)
        summary += QStringLiteral("Gmail found %1 message(s); ").arg(found) + unjudgedLine;
    // The label may not have reached every message (no label, or a refused change): the chat
    // does not claim that Gmail shows them all.
    summary += unlabelled > 0
                   ? QStringLiteral("Gmail label \"%1\" could not be applied to %2 of them.\n\n")
                         .arg(labelName, QString::number(unlabelled))
                   : QStringLiteral("Gmail label \"%1\" has been applied \u2014 you can see them "
                                    "in Gmail too.\n\n")
                         .arg(labelName);

    if (!bucketNames.isEmpty()) {
        for (const QString &bucket : bucketNames) {
            int inBucket = 0;
            for (const SearchResult &result : results)
                inBucket += result.bucket == bucket;
            if (inBucket > 0)
                summary +=
                    QStringLiteral("  %1: %2 email(s)\n").arg(bucket, QString::number(inBucket));
        }
        summary += QLatin1Char('\n');
    }

    const int listed = qMin(count, ListedResults);
    for (int i = 0; i < listed; ++i) {
        const SearchResult &result = results.at(i);
        const QString tag =
            result.bucket.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(result.bucket);
        // One pass, so a "%2" in a header stays as Gmail had it.
        summary += QStringLiteral("%1. %2 \u2192 %3%4\n   Subject: %5\n   %6\n")
                       .arg(QString::number(i + 1), result.from, result.to, tag, result.subject,
                            result.relevanceNote);
    }
    if (count > ListedResults)
        summary += (unlabelled > 0 ? QStringLiteral("\n...and %1 more")
                                   : QStringLiteral("\n...and %1 more (all labeled in Gmail)"))
                       .arg(count - ListedResults);
    return summary;
}

} // namespace SearchChatSummary
