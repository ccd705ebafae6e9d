#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "assistant/SearchResult.h"

// What the assistant chat says when a Gmail search of one account has finished: the count, the
// label and whether it reached every message, the count per bucket, then the first
// `ListedResults` messages with their notes.
namespace SearchChatSummary {

constexpr int ListedResults = 20;

// `unlabelled`: how many of the results did not get the label in Gmail.
QString text(const QList<SearchResult> &results, const QString &labelName,
             const QStringList &bucketNames, int unlabelled);

} // namespace SearchChatSummary
