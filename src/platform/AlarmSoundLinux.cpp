#include "platform/AlarmSound.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

int AlarmSound::paVolume(double volume)
{
    if (!(volume > 0.0))
        return 0;
    return int(std::lround(std::min(volume, 1.0) * 65536.0));
}

QStringList AlarmSound::arguments(const QString &soundFile, double volume)
{
    // "--" keeps a file name that begins with "-" a file name.
    return {QStringLiteral("--volume=%1").arg(paVolume(volume)), QStringLiteral("--"), soundFile};
}

QString AlarmSound::soundFile(const QString &soundName)
{
    if (soundName.isEmpty() || soundName.contains(QLatin1Char('/')))
        return QString();
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("sounds/freedesktop/stereo/") + soundName);
}

bool AlarmSound::play(const QString &soundName, double volume)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (program.isEmpty()) {
        qInfo("[AlarmSound] paplay is not installed (pulseaudio-utils); no sound");
        return false;
    }
    const QString file = soundFile(soundName);
    if (file.isEmpty()) {
        qInfo("[AlarmSound] sound %s not found (sound-theme-freedesktop); no sound",
              qPrintable(soundName));
        return false;
    }
    if (!QProcess::startDetached(program, arguments(file, volume))) {
        qInfo("[AlarmSound] paplay could not be started; no sound");
        return false;
    }
    return true;
}
