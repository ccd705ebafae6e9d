#pragma once

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "assistant/SearchResult.h"

namespace JsonFile {
class StoreFile;
}

// The saved searches, newest first, mirrored into "assistant/searches.json" (one JSON array,
// indented, written atomically after every change).
//
// A file that cannot be parsed or does not hold an array is kept aside and the list starts
// empty; a failed save is logged and the list in memory stays as it is, to be written whole by
// the next successful save.
class SearchResultStore : public QObject
{
    Q_OBJECT

public:
    // The file is never trimmed, so it may grow past the default cap of other stores.
    static constexpr qint64 MaxFileBytes = 512LL * 1024 * 1024;

    explicit SearchResultStore(QObject *parent = nullptr);
    ~SearchResultStore() override;

    void load();
    // False when the file was not written (the reason is logged).
    bool save();
    QString dataFilePath() const;

    // Stores a new saved search at the front; no duplicate check, no cap.
    void addSearch(const QString &providerEmail, const QString &query, const QString &criteria,
                   const QString &labelName, const QStringList &bucketNames,
                   const QList<SearchResult> &results);
    // Removes the first search with exactly this id; an unknown id changes nothing.
    void removeSearch(const QString &id);
    // The first search with exactly this id, or null; valid until the list next changes.
    const SavedSearch *findSearch(const QString &id) const;
    const QList<SavedSearch> &searches() const { return m_searches; }

Q_SIGNALS:
    // After every addSearch and every removeSearch that removed one.
    void searchesChanged();

private:
    QList<SavedSearch> m_searches;
    // The file's array, element for element, made from the list at the first save and kept in
    // step after that, so that a change does not turn every stored result into JSON again.
    QJsonArray m_json;
    bool m_jsonValid = false;
    std::unique_ptr<JsonFile::StoreFile> m_file;
};
