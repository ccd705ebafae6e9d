#include "TestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace TestKit {

namespace {
std::optional<QByteArray> currentEnv(const char *name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qgetenv(name);
}

void restoreEnv(const char *name, const std::optional<QByteArray> &value)
{
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}
} // namespace

TempHome::TempHome()
{
    const QString home = m_dir.path();
    const QList<QPair<const char *, QString>> variables{
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
        {"XDG_DATA_HOME", home + QStringLiteral("/.local/share")},
        {"XDG_CACHE_HOME", home + QStringLiteral("/.cache")},
    };
    for (const auto &variable : variables) {
        m_oldEnv.append({variable.first, currentEnv(variable.first)});
        qputenv(variable.first, QFile::encodeName(variable.second));
    }
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(appDataDir());
    QDir().mkpath(downloadsDir());
}

TempHome::~TempHome()
{
    for (const auto &variable : m_oldEnv) {
        restoreEnv(variable.first.constData(), variable.second);
    }
}

ScopedEnv::ScopedEnv(const char *name, const std::optional<QByteArray> &value)
    : m_name(name)
    , m_old(currentEnv(name))
{
    restoreEnv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    restoreEnv(m_name.constData(), m_old);
}

QString TempHome::appDataDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TempHome::downloadsDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString TempHome::filePath(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

void prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.5.6"));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return file.write(bytes) == bytes.size();
}

int fileMode(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return -1;
    }
    return int(info.st_mode & 07777);
}

QStringList openToOthers(const QString &root)
{
    QStringList open;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink()) {
            continue;
        }
        const int mode = fileMode(path);
        if (mode & 077) {
            open << QString::number(mode, 8) + QLatin1Char(' ') + path;
        }
    }
    return open;
}

} // namespace TestKit
