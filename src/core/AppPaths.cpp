#include "AppPaths.h"

#include <QDir>
#include <QStandardPaths>

#include "core/PrivateFiles.h"

namespace AppPaths {

QString dataDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    PrivateFiles::makeFolder(dir);
    return dir;
}

QString dataFile(const QString &name)
{
    return QDir(dataDir()).filePath(name);
}

} // namespace AppPaths
