#pragma once

#include <QMap>
#include <QString>

#include <memory>

// One look at the computer: which program is in front, how long since the last input, and which
// programs play sound. Programs are named by an id (the base name of their program file) and a
// display name. This program and its children (the web engine's helpers play our pages' sound)
// are never reported.
struct SystemRawSignals
{
    bool valid = false;
    QString frontId;
    QString frontName;
    qint64 idleSeconds = 0;
    QMap<QString, QString> audio; // id -> display name
};

class UsageSampleSource
{
public:
    virtual ~UsageSampleSource() = default;
    // Fills one sample; false (and `valid` false) when this desktop cannot tell.
    virtual bool gather(SystemRawSignals &sample) = 0;
    // This program's own id, never counted as another application.
    virtual QString ownId() const = 0;

    // The desktop's source. On X11: the root window's _NET_ACTIVE_WINDOW over an own connection,
    // the MIT-SCREEN-SAVER idle time and PulseAudio's playing streams. Under Wayland, or without
    // an X server, every sample is invalid: there is no general way to see other programs.
    static std::unique_ptr<UsageSampleSource> createDefault();
};
