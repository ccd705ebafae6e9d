#pragma once

#include <QString>
#include <QStringList>

// Plays one of the desktop sound theme's sounds at a given loudness, fire and forget.
//
// The sound is played by PulseAudio's `paplay` (pulseaudio-utils), started detached and not
// watched; a missing player or sound file is one log line and no sound. Names are those of the
// freedesktop sound theme's "stereo" folder ("bell.oga"), looked up in the XDG data folders.
class AlarmSound
{
public:
    // False (after its log line) when nothing could be started.
    static bool play(const QString &soundName, double volume);

    // paplay's "--volume" value: 0.0 ... 1.0 of the full 65536, louder clamps to full.
    static int paVolume(double volume);
    static QStringList arguments(const QString &soundFile, double volume);
    // The sound's file in the XDG data folders, or an empty text.
    static QString soundFile(const QString &soundName);
};
