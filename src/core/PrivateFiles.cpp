#include "PrivateFiles.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace PrivateFiles {

namespace {
const QString Tag = QStringLiteral("[Files]");

constexpr QFileDevice::Permissions OthersRights = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;
// The "User" flags say what this process may do (everything, for root), not the owner's bits.
constexpr QFileDevice::Permissions OwnerRights =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
} // namespace

bool makeFolder(const QString &path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << Tag << "no folder to create";
        return false;
    }
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString folder = target; !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    for (const QString &folder : std::as_const(missing)) {
        // Created with its final rights: no moment in which another user could open it. A folder
        // made meanwhile by another start of the program is as good.
        if (!QDir().mkdir(folder, FolderPermissions) && !QFileInfo(folder).isDir()) {
            qWarning().noquote() << Tag << "cannot create the folder" << folder;
            return false;
        }
    }
    if (!QFileInfo(target).isDir()) {
        qWarning().noquote() << Tag << "cannot use" << target
                             << "as a folder: something else is there";
        return false;
    }
    return missing.contains(target) || narrow(target);
}

bool narrow(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // Changing rights through a link would change whatever it leads to, which may be
        // anywhere on the disk and is not the program's.
        return true;
    }
    if (!info.exists()) {
        return true;
    }
    if (!info.isFile() && !info.isDir()) {
        // A pipe, socket or device is not the program's to change.
        return true;
    }
    const QFileDevice::Permissions rights = info.permissions();
    if (!(rights & OthersRights)) {
        return true;
    }
    if (!QFile::setPermissions(path, rights & OwnerRights)) {
        qWarning().noquote() << Tag << "cannot make" << path << "private to its owner";
        return false;
    }
    qInfo().noquote() << Tag << "made" << path << "private to its owner";
    return true;
}

bool narrowTree(const QString &root)
{
    bool ok = narrow(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().isSymLink() && !narrow(path)) {
            ok = false;
        }
    }
    return ok;
}

} // namespace PrivateFiles
