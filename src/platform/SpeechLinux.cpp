#include "platform/Speech.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>

QStringList Speech::arguments(const QString &text)
{
    return {QStringLiteral("-s"), QString::number(WordsPerMinute), QStringLiteral("--"), text};
}

bool Speech::speak(const QString &text)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (program.isEmpty()) {
        qInfo("[Speech] espeak-ng is not installed; nothing spoken");
        return false;
    }
    if (!QProcess::startDetached(program, arguments(text))) {
        qInfo("[Speech] espeak-ng could not be started; nothing spoken");
        return false;
    }
    return true;
}
