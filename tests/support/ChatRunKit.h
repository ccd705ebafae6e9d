#pragma once

// What the tests of a chat message's run of claude share, alone or in the window: the rights of
// its private folder, its arguments without images, and what runs left in the temporary folder.

#include <QDir>
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace ChatRunTest {

// What the owner may do, seen as the owner (Qt reports the user's rights as well).
inline const QFileDevice::Permissions OwnerAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser | QFileDevice::ExeUser;

// A run's arguments without images: the reply as text, the acting tools off.
inline const QStringList BaseArguments{
    "-p",   "--output-format", "text",         "--disallowedTools", "Bash",
    "Edit", "Write",           "NotebookEdit", "WebFetch",          "WebSearch"};

// The runs' folders and files left in `tmp`.
inline QStringList leftovers(const QString &tmp)
{
    return QDir(tmp).entryList({"tessaravine-chat-*"}, QDir::AllEntries | QDir::Hidden);
}

} // namespace ChatRunTest
