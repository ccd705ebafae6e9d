#pragma once

#include <QString>

// Copies to the system clipboard. Passwords and other secrets go only through copySecret().
//
// A secret copy is offered with the "x-kde-passwordManagerHint" = "secret" type, which clipboard
// histories that honour it (KDE's Klipper and some managers) skip. It is cleared again after the
// clearing delay if the clipboard still holds it, and when the program quits, so that a
// clipboard manager taking over the clipboard at exit does not keep it. Histories that ignore the
// hint may still record it: that risk remains on this platform.
//
// GUI thread only; needs a QGuiApplication.
class SecureClipboard
{
public:
    static void copyText(const QString &text);

    // Non-empty text only. Every secret copy restarts the one shared clearing timer.
    static void copySecret(const QString &text);

    static constexpr int DefaultClearDelayMs = 30000;
    // For tests: a shorter clearing delay. Applies to secret copies made afterwards.
    static void setClearDelay(int ms);
    static int clearDelay();
};
