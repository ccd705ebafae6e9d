#include "assistant/SearchResult.h"

#include <QJsonArray>

#include <algorithm>

#include "core/LineBreaks.h"

namespace {

QString text(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toString();
}

} // namespace

QJsonObject SearchResult::toJson() const
{
    QJsonObject object{{QLatin1String("messageId"), messageId},
                       {QLatin1String("threadId"), threadId},
                       {QLatin1String("from"), from},
                       {QLatin1String("to"), to},
                       {QLatin1String("cc"), cc},
                       {QLatin1String("subject"), subject},
                       {QLatin1String("date"), date},
                       {QLatin1String("snippet"), snippet},
                       {QLatin1String("body"), body},
                       {QLatin1String("relevanceNote"), relevanceNote},
                       {QLatin1String("bucket"), bucket},
                       {QLatin1String("isRelevant"), isRelevant}};
    if (!providerEmail.isEmpty())
        object.insert(QLatin1String("providerEmail"), providerEmail);
    return object;
}

SearchResult SearchResult::fromJson(const QJsonObject &object)
{
    SearchResult result;
    result.messageId = text(object, QLatin1String("messageId"));
    result.threadId = text(object, QLatin1String("threadId"));
    result.from = text(object, QLatin1String("from"));
    result.to = text(object, QLatin1String("to"));
    result.cc = text(object, QLatin1String("cc"));
    result.subject = text(object, QLatin1String("subject"));
    result.date = text(object, QLatin1String("date"));
    result.snippet = text(object, QLatin1String("snippet"));
    result.body = text(object, QLatin1String("body"));
    result.relevanceNote = text(object, QLatin1String("relevanceNote"));
    result.bucket = text(object, QLatin1String("bucket"));
    // toBool() would also be false for a text, but a JSON true is the only true.
    result.isRelevant = object.value(QLatin1String("isRelevant")).toBool(false);
    result.providerEmail = text(object, QLatin1String("providerEmail"));
    return result;
}

QString SearchResult::headerValue(const QString &raw)
{
    // Most headers hold no break at all; they are passed on without a copy.
    const auto first = std::find_if(raw.cbegin(), raw.cend(), LineBreaks::isLineBreak);
    if (first == raw.cend())
        return raw;
    QString value;
    value.reserve(raw.size());
    value.append(raw.constData(), first - raw.cbegin());
    for (auto it = first; it != raw.cend(); ++it) {
        if (!LineBreaks::isLineBreak(*it)) {
            value.append(*it);
        } else if (!(*it == QLatin1Char('\r') && it + 1 != raw.cend() &&
                     *(it + 1) == QLatin1Char('\n'))) {
            // A CR LF pair becomes one blank.
            value.append(QLatin1Char(' '));
        }
    }
    return value;
}

QJsonObject SavedSearch::toJson() const
{
    QJsonArray resultArray;
    for (const SearchResult &result : results)
        resultArray.append(result.toJson());
    return QJsonObject{{QLatin1String("id"), id},
                       {QLatin1String("providerEmail"), providerEmail},
                       {QLatin1String("query"), query},
                       {QLatin1String("criteria"), criteria},
                       {QLatin1String("labelName"), labelName},
                       {QLatin1String("bucketNames"), QJsonArray::fromStringList(bucketNames)},
                       {QLatin1String("savedAt"), savedAt},
                       {QLatin1String("results"), resultArray}};
}

SavedSearch SavedSearch::fromJson(const QJsonObject &object)
{
    SavedSearch search;
    search.id = text(object, QLatin1String("id"));
    search.providerEmail = text(object, QLatin1String("providerEmail"));
    search.query = text(object, QLatin1String("query"));
    search.criteria = text(object, QLatin1String("criteria"));
    search.labelName = text(object, QLatin1String("labelName"));
    search.savedAt = text(object, QLatin1String("savedAt"));
    // A non-text element still takes its place, as an empty name.
    const QJsonArray buckets = object.value(QLatin1String("bucketNames")).toArray();
    search.bucketNames.reserve(buckets.size());
    for (const QJsonValue &bucket : buckets)
        search.bucketNames.append(bucket.toString());
    const QJsonArray results = object.value(QLatin1String("results")).toArray();
    search.results.reserve(results.size());
    for (const QJsonValue &result : results)
        search.results.append(SearchResult::fromJson(result.toObject()));
    return search;
}
