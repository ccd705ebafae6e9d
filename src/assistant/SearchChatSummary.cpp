#include "assistant/SearchChatSummary.h"

namespace SearchChatSummary {

QString text(const QList<SearchResult> &results, const QString &labelName,
             const QStringList &bucketNames, int unlabelled)
{
    if (results.isEmpty())
        return QStringLiteral("Search complete \u2014 no matching emails found.\nThe Gmail query "
                              "returned no results for this account. Check that the search terms "
                              "match actual messages in this mailbox.\n");

    const int count = int(results.size());
    QString summary = QStringLiteral("Search complete! Found %1 relevant email(s).\n").arg(count);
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
