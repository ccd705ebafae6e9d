#include "assistant/SearchResultStore.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUuid>

#include "core/JsonFile.h"

namespace {
const QString Tag = QStringLiteral("[SearchResultStore]");
}

SearchResultStore::SearchResultStore(QObject *parent)
    : QObject(parent)
{
    m_file = std::make_unique<JsonFile::StoreFile>(dataFilePath(), Tag, JsonFile::Expect::Array,
                                                   QJsonDocument::Indented, MaxFileBytes);
    load();
}

SearchResultStore::~SearchResultStore() = default;

QString SearchResultStore::dataFilePath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/assistant/searches.json");
}

void SearchResultStore::load()
{
    const JsonFile::LoadResult loaded = m_file->load();
    if (!loaded.ok())
        return;
    const QJsonArray array = loaded.document.array();
    m_searches.clear();
    m_json = QJsonArray();
    m_jsonValid = false;
    m_searches.reserve(array.size());
    // A non-object element still yields a search, with empty fields.
    for (const QJsonValue &value : array)
        m_searches.append(SavedSearch::fromJson(value.toObject()));
    qInfo("[SearchResultStore] Loaded %lld saved searches", qlonglong(m_searches.size()));
}

bool SearchResultStore::save()
{
    if (!m_jsonValid) {
        m_json = QJsonArray();
        for (const SavedSearch &search : std::as_const(m_searches))
            m_json.append(search.toJson());
        m_jsonValid = true;
    }
    if (!m_file->save(QJsonDocument(m_json)))
        return false;
    qInfo("[SearchResultStore] Saved %lld searches", qlonglong(m_searches.size()));
    return true;
}

void SearchResultStore::addSearch(const QString &providerEmail, const QString &query,
                                  const QString &criteria, const QString &labelName,
                                  const QStringList &bucketNames,
                                  const QList<SearchResult> &results)
{
    SavedSearch search;
    search.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    search.providerEmail = providerEmail;
    search.query = query;
    search.criteria = criteria;
    search.labelName = labelName;
    search.bucketNames = bucketNames;
    search.savedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    search.results = results;
    m_searches.prepend(search);
    if (m_jsonValid)
        m_json.prepend(search.toJson());
    save();
    Q_EMIT searchesChanged();
    qInfo("[SearchResultStore] Added search %s label: %s results: %lld", qPrintable(search.id),
          qPrintable(labelName), qlonglong(results.size()));
}

void SearchResultStore::removeSearch(const QString &id)
{
    for (qsizetype i = 0; i < m_searches.size(); ++i) {
        if (m_searches.at(i).id != id)
            continue;
        m_searches.removeAt(i);
        if (m_jsonValid)
            m_json.removeAt(i);
        save();
        Q_EMIT searchesChanged();
        qInfo("[SearchResultStore] Removed search %s", qPrintable(id));
        return;
    }
}

const SavedSearch *SearchResultStore::findSearch(const QString &id) const
{
    for (const SavedSearch &search : m_searches) {
        if (search.id == id)
            return &search;
    }
    return nullptr;
}
