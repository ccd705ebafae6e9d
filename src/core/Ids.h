#pragma once

#include <QString>

// Makers and validators of the identifiers the stores hand out.
//
// Ids end up in file and folder names ("cef_cache/Profile_" + id, "bookmarks/" + id + ".json")
// and in browser keys joined with ":", so every id read from a file or a sync reply is checked
// with these validators before it is used.
namespace Ids {

// The first 9 lower-case hex digits of a fresh UUID.
QString newProfileId();
// "tab_" + 8 lower-case hex digits.
QString newTabId();
// "grp_" + 8 lower-case hex digits.
QString newGroupId();
// The time in milliseconds written in base 36 (an app id).
QString appIdForTime(qint64 msecsSinceEpoch);

// Exactly 9 lower-case hex digits.
bool isValidProfileId(const QString &id);
// 1 to 64 characters from A-Z, a-z, 0-9, "_" and "-" (app, tab and group ids).
bool isValidId(const QString &id);

} // namespace Ids
