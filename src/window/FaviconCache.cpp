#include "window/FaviconCache.h"

#include <QJsonObject>
#include <QSet>

#include "core/AppPaths.h"
#include "core/JsonFile.h"

namespace {
const QString Tag = QStringLiteral("[FaviconCache]");
}

FaviconCache::FaviconCache(QObject *parent)
    : FaviconCache(AppPaths::dataFile(QStringLiteral("favicon_cache.json")), parent)
{}

FaviconCache::FaviconCache(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath, Tag, JsonFile::Expect::Object, QJsonDocument::Compact)
    , m_writes([this] { return write(); }, SaveDelayMs)
{}

FaviconCache::~FaviconCache()
{
    flush();
}

QString FaviconCache::keyFor(const QString &url)
{
    QString key = url.trimmed();
    if (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

QString FaviconCache::favicon(const QString &url)
{
    ensureLoaded();
    return m_icons.value(keyFor(url));
}

int FaviconCache::size()
{
    ensureLoaded();
    return m_icons.size();
}

void FaviconCache::insert(const QString &url, const QString &favicon)
{
    const QString key = keyFor(url);
    if (key.isEmpty() || favicon.isEmpty() || favicon.size() > MaxFaviconChars)
        return;
    // Merged into what the file holds, so the next write keeps the other entries.
    ensureLoaded();
    auto it = m_icons.find(key);
    if (it != m_icons.end() && *it == favicon)
        return;
    m_icons.insert(key, favicon);
    m_dirty = true;
    m_writes.schedule();
}

bool FaviconCache::flush()
{
    return m_writes.writeNow();
}

bool FaviconCache::write()
{
    if (!m_dirty)
        return true;
    QJsonObject object;
    for (auto it = m_icons.cbegin(); it != m_icons.cend(); ++it)
        object.insert(it.key(), it.value());
    const bool ok = m_file.save(QJsonDocument(object));
    if (ok)
        m_dirty = false;
    return ok;
}

void FaviconCache::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const JsonFile::LoadResult result = m_file.load();
    if (!result.ok())
        return;
    const QJsonObject object = result.document.object();
    // Every page of a site has the site's icon: one shared text per distinct icon instead of a
    // copy per address.
    QSet<QString> distinct;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString icon = it.value().toString();
        if (it.key().isEmpty() || icon.isEmpty() || icon.size() > MaxFaviconChars)
            continue;
        const auto shared = distinct.constFind(icon);
        if (shared != distinct.constEnd()) {
            m_icons.insert(it.key(), *shared);
        } else {
            distinct.insert(icon);
            m_icons.insert(it.key(), icon);
        }
    }
}
