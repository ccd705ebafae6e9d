#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

// One identity: its own web storage, apps, tabs and bookmarks hang off `id`.
// An empty Profile (empty texts, invalid colour) stands for "no such profile".
struct Profile
{
    QString id; // 9 lower-case hex digits
    QString name;
    QColor color;   // stored as "#rrggbb"
    QString avatar; // a "data:" URL, a file path, or empty
    QString email;
    QString emailProvider; // "google", "microsoft", "yahoo", "apple", "generic"; empty = "google"
    QString chromeProfile; // linked Chrome profile folder; empty = "Default"

    bool isEmpty() const { return id.isEmpty(); }

    // Keys "id", "name", "color", "avatar", "email", "emailProvider", "chromeProfile".
    QJsonObject toJson() const;
    // Missing keys read as empty texts; a missing or unparsable colour stays invalid.
    static Profile fromJson(const QJsonObject &object);

    bool operator==(const Profile &other) const;
    bool operator!=(const Profile &other) const { return !(*this == other); }
};
