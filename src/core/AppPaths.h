#pragma once

#include <QString>

// Where the per-user application data lives (on Linux ~/.local/share/Ostrevane/Tessaravine).
namespace AppPaths {

// The application data folder; created when missing, and kept private to its owner (0700).
QString dataDir();

// `name` inside the application data folder ("profiles.json", "bookmarks/x.json").
QString dataFile(const QString &name);

} // namespace AppPaths
