#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// 0 to 8; 1 to 8 are the eight group colours, any other value shows as neutral grey.
using TabGroupColor = int;

// A browser tab of a profile. An empty Tab (empty id) stands for "no such tab".
struct Tab
{
    QString id; // "tab_" + 8 hex, or an agent session's channel id
    QString title;
    QString url;
    QString favicon; // a "data:" URL with Base64 image data, any other text, or empty
    bool isPinned = false;
    bool hasCustomTitle = false;
    QString subtitle; // the model family of an agent session; never written to a file
    QString groupId;  // empty when in no group

    bool isEmpty() const { return id.isEmpty(); }

    // Keys "id", "title", "url", "favicon", "isPinned", "hasCustomTitle", "groupId".
    QJsonObject toJson() const;
    static Tab fromJson(const QJsonObject &object);

    bool operator==(const Tab &other) const;
    bool operator!=(const Tab &other) const { return !(*this == other); }
};

// A group of tabs. A saved group outlives its members (it keeps name, colour and saved URLs).
// An empty group: empty id, empty name, colour 0, no saved URLs.
struct TabGroup
{
    QString id; // "grp_" + 8 hex
    QString name;
    TabGroupColor color = 0;
    bool isCollapsed = false;
    bool isSaved = false;
    QStringList savedUrls;

    bool isEmpty() const { return id.isEmpty(); }

    // Keys "id", "name", "color", "isCollapsed", "isSaved", "savedUrls".
    QJsonObject toJson() const;
    // Only "id", "name", "color", "savedUrls": the form groups take in the sync section.
    QJsonObject toSyncJson() const;
    static TabGroup fromJson(const QJsonObject &object);

    bool operator==(const TabGroup &other) const;
    bool operator!=(const TabGroup &other) const { return !(*this == other); }
};
