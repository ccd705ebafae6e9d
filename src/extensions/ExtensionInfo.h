#pragma once

#include <QString>

// One installed extension as read from its "manifest.json".
struct ExtensionInfo
{
    QString id;       // the folder name; empty when the manifest could not be opened
    QString name;     // plain text, message references resolved through the English table
    QString version;  // as written in the manifest
    QString path;     // the extension's folder
    QString iconPath; // inside the folder; empty when the manifest names no usable icon
    bool hasPopup = false;
    QString popupPage; // relative to the folder
};
