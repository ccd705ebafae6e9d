#pragma once

#include <QFileDevice>
#include <QString>

// The program's folders and files are its owner's alone. They hold the full addresses of open
// pages (with the tokens in their queries and fragments), e-mail addresses and the engine's
// cookies, and the home folder of a Linux user is often readable by every local user.
//
// Folders the program makes are created 0700, files it writes 0600 (never wider, whatever the
// umask). A folder or file left wider by an earlier version, or made by hand, loses the group's
// and others' rights when the program next opens it. Rights are only ever taken away.
namespace PrivateFiles {

constexpr QFileDevice::Permissions FilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FolderPermissions = FilePermissions | QFileDevice::ExeOwner;

// Creates `path` and every missing folder above it owner-only, and narrows `path` itself when it
// already existed with wider rights. Folders above it that already exist are left alone (they
// are not the program's). False, with a log line, when `path` is no folder afterwards.
bool makeFolder(const QString &path);

// Takes the group's and others' rights away from an existing file or folder; a missing path is
// left missing, and a symbolic link is left as it is (its target is not changed either). False,
// with a log line, when the rights could not be changed.
bool narrow(const QString &path);

// narrow() for `root` and everything below it (symbolic links are not followed), for folders
// whose files another program writes with the umask's rights. False when any could not be changed.
bool narrowTree(const QString &root);

} // namespace PrivateFiles
