#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "assistant/SearchResult.h"

// What the assistant chat says when a Gmail search of one account has finished: the count (or,
// when none was relevant, whether Gmail found any mail at all), the messages left unjudged, the
// label and whether it reached every message, the count per bucket, then the first
// `ListedResults` messages with their notes.
namespace SearchChatSummary {

constexpr int ListedResults = 20;

// `unlabelled`: how many of the results did not get the label in Gmail; `found`: how many
// messages Gmail listed; `unjudged`: how many of those the analysis could not judge.
QString text(const QList<SearchResult> &results, const QString &labelName,
             const QStringList &bucketNames, int unlabelled, int found, int unjudged);

} // namespace SearchChatSummary
