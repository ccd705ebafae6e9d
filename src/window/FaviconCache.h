#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "core/JsonFile.h"
#include "core/WriteCoalescer.h"

// The favicons the tabs reported, by page address ("favicon_cache.json" in the application data
// folder: one compact JSON object, address without a trailing "/" -> favicon text), so a new tab
// shows its icon before the page has loaded.
//
// Tabs report icons often (some pages animate theirs), so writes are gathered: at most one per
// SaveDelayMs, however steady the stream; the destructor writes what is still pending. An
// unreadable file is kept aside and the cache starts empty.
//
// The file holds an icon for every address a tab ever showed and is only needed when a tab is
// opened or reports its icon, so it is read on the first such use rather than at start. Tabs of
// one site share their icon text.
class FaviconCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int SaveDelayMs = 2000;
    // Icons come from pages: larger texts are not kept.
    static constexpr int MaxFaviconChars = 1024 * 1024;

    explicit FaviconCache(QObject *parent = nullptr);
    explicit FaviconCache(const QString &filePath, QObject *parent = nullptr);
    ~FaviconCache() override;

    // The address as a key: a trailing "/" removed.
    static QString keyFor(const QString &url);

    // Empty when none is cached.
    QString favicon(const QString &url);
    // Ignores empty addresses, empty or oversized icons and unchanged entries.
    void insert(const QString &url, const QString &favicon);
    int size();

    // Writes pending changes now; false when the write failed.
    bool flush();
    QString filePath() const { return m_file.path(); }

private:
    void ensureLoaded();
    bool write();

    JsonFile::StoreFile m_file;
    QHash<QString, QString> m_icons;
    bool m_loaded = false;
    bool m_dirty = false;
    WriteCoalescer m_writes;
};
