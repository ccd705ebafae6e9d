#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One web view that uses media, as the view registry reports it to the tab bar.
struct TabMediaState
{
    bool audio = false;
    bool camera = false;
    bool microphone = false;
    QString title;      // the page title when the use was reported; may be empty
    QString browserKey; // the registry key of the view

    bool usesMedia() const { return audio || camera || microphone; }

    friend bool operator==(const TabMediaState &a, const TabMediaState &b)
    {
        return a.audio == b.audio && a.camera == b.camera && a.microphone == b.microphone &&
               a.title == b.title && a.browserKey == b.browserKey;
    }
    friend bool operator!=(const TabMediaState &a, const TabMediaState &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(TabMediaState)
Q_DECLARE_METATYPE(QList<TabMediaState>)
