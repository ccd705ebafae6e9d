#pragma once

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "TestKit.h"
#include "bookmarks/Bookmark.h"

// A temporary home with a Chrome user-data folder of its own ("<home>/chrome", through
// TSV_CHROME_USER_DATA_DIR) and helpers to write Chrome's files into it.
namespace BookmarkFixtures {

class ChromeHome
{
public:
    ChromeHome()
        : m_env("TSV_CHROME_USER_DATA_DIR", (m_home.path() + QStringLiteral("/chrome")).toUtf8())
    {
        QDir().mkpath(userData());
    }
    const TestKit::TempHome &home() const { return m_home; }
    QString userData() const { return m_home.path() + QStringLiteral("/chrome"); }
    QString file(const QString &relative) const { return userData() + QLatin1Char('/') + relative; }
    QString ownStore(const QString &profileId) const
    {
        return m_home.appDataDir() + QStringLiteral("/bookmarks/") + profileId +
               QStringLiteral(".json");
    }

private:
    TestKit::TempHome m_home;
    TestKit::ScopedEnv m_env;
};

inline QJsonObject urlNode(const QString &id, const QString &name, const QString &guid = QString())
{
    return QJsonObject{{"id", id},
                       {"guid", guid.isEmpty() ? QString(QStringLiteral("guid-") + name) : guid},
                       {"name", name},
                       {"type", "url"},
                       {"url", QString(QStringLiteral("https://example.com/") + name)},
                       {"date_added", "13300000000000001"},
                       {"date_last_used", "0"}};
}

inline QJsonObject folderNode(const QString &id, const QString &name, const QJsonArray &children)
{
    return QJsonObject{{"id", id},
                       {"guid", QString(QStringLiteral("guid-") + name)},
                       {"name", name},
                       {"type", "folder"},
                       {"children", children},
                       {"date_added", "13300000000000002"},
                       {"date_last_used", "0"},
                       {"date_modified", "13300000000000003"}};
}

inline QJsonObject root(const QString &id, const QString &name, const QJsonArray &children)
{
    QJsonObject node = folderNode(id, name, children);
    node.insert("guid", QString(QStringLiteral("root-guid-") + id));
    return node;
}

// A Chrome bookmark file with the three roots.
inline QJsonObject chromeDocument(const QJsonArray &bar, const QJsonArray &other = {},
                                  const QJsonArray &synced = {})
{
    return QJsonObject{{"checksum", "00000000000000000000000000000000"},
                       {"roots", QJsonObject{{"bookmark_bar", root("1", "Bookmarks bar", bar)},
                                             {"other", root("2", "Other bookmarks", other)},
                                             {"synced", root("3", "Mobile bookmarks", synced)}}},
                       {"version", 1}};
}

inline bool writeJson(const QString &path, const QJsonObject &object)
{
    return TestKit::writeFile(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

inline QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(TestKit::readFile(path)).object();
}

// "a,F[x,y]": names in order, a folder's children in brackets.
inline QString outline(const QList<Bookmark> &tree)
{
    QStringList parts;
    for (const Bookmark &node : tree) {
        parts << (node.isFolder()
                      ? node.name + QLatin1Char('[') + outline(node.children) + QLatin1Char(']')
                      : node.name);
    }
    return parts.join(QLatin1Char(','));
}

inline QList<Bookmark> treeOf(const QJsonArray &array)
{
    QList<Bookmark> tree;
    for (const QJsonValue &value : array) {
        tree << Bookmark::fromJson(value.toObject());
    }
    return tree;
}

inline QJsonObject rootOf(const QJsonObject &document, const char *name)
{
    return document.value("roots").toObject().value(QLatin1String(name)).toObject();
}

inline QString fileOutline(const QString &path, const char *rootName = "bookmark_bar")
{
    return outline(treeOf(rootOf(readJson(path), rootName).value("children").toArray()));
}

} // namespace BookmarkFixtures
