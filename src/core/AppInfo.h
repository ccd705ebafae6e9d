#pragma once

#include <QJsonObject>
#include <QString>

// A web app pinned to a profile. An empty AppInfo (empty id) stands for "no such app".
struct AppInfo
{
    QString id; // creation time in ms, base 36
    QString name;
    QString url;            // the app's home address
    QString icon;           // a "data:" URL, an icon file path or a resource path
    QString currentUrl;     // where the app's view was last seen
    QString pinnedUrl;      // non-empty: the app is pinned to this page
    bool isDefault = false; // the profile's mail app; cannot be renamed, re-pointed or removed
    bool isCustom = false;  // added by the user rather than picked from the catalogue
    QString provider;       // e-mail provider key of a default mail app

    bool isEmpty() const { return id.isEmpty(); }

    // Keys "id", "name", "url", "icon", "currentUrl", "pinnedUrl", "isDefault", "isCustom",
    // "provider".
    QJsonObject toJson() const;
    // A missing "isCustom" stays false here; AppManager decides it from the address's host.
    static AppInfo fromJson(const QJsonObject &object);

    bool operator==(const AppInfo &other) const;
    bool operator!=(const AppInfo &other) const { return !(*this == other); }
};
