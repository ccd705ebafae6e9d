#include "ClaudeCli.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

namespace {

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString ClaudeCli::findBinary()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("claude"));
    if (!onPath.isEmpty()) {
        // A relative entry in PATH must not make the answer depend on the current folder later.
        return QFileInfo(onPath).absoluteFilePath();
    }

    const QString home = QDir::homePath();
    const QStringList fixed = {
        home + QStringLiteral("/.local/bin/claude"),
        home + QStringLiteral("/.claude/local/claude"),
        home + QStringLiteral("/.npm-global/bin/claude"),
        QStringLiteral("/usr/local/bin/claude"),
        QStringLiteral("/opt/homebrew/bin/claude"),
    };
    for (const QString &path : fixed) {
        if (isExecutableFile(path)) {
            return path;
        }
    }

    const QDir nvm(home + QStringLiteral("/.nvm/versions/node"));
    // Plain code-unit order, the same in every locale.
    QStringList versions =
        nvm.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    std::sort(versions.begin(), versions.end());
    for (const QString &version : versions) {
        const QString path = nvm.filePath(version) + QStringLiteral("/bin/claude");
        if (isExecutableFile(path)) {
            return path;
        }
    }
    return QString();
}
