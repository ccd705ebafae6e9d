#pragma once

#include <QString>
#include <QStringList>

// Speaks a short text with the system's default voice, fire and forget.
//
// `espeak-ng` is started detached and not watched; a missing program is one log line and
// silence. The text always follows "--", so a text beginning with "-" is spoken, never read as
// an option (espeak-ng's "-w" would write a file).
class Speech
{
public:
    static constexpr int WordsPerMinute = 180;

    // False (after its log line) when nothing could be started.
    static bool speak(const QString &text);
    static QStringList arguments(const QString &text);
};
