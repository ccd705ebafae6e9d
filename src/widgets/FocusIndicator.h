#pragma once

#include <QPointer>
#include <QWidget>

// The small dot that marks what the user is working in: the active tab of the tab bar or the
// current app's tab in the sidebar. The main window owns one and moves it over whichever widget
// currently stands for the focus.
class FocusIndicator
{
public:
    static constexpr int DotSize = 5;
    static constexpr int PulseMs = 1200;
    static constexpr int PulseSteps = 8;

    // A hidden 5 x 5 child of `parent` named "focusDot" (radius 2, the primary text colour) at
    // (x, y). It pulses (opacity 1.0 -> 0.4 -> 1.0 over 1200 ms, repeating) while shown.
    static QWidget *createDot(QWidget *parent, int x, int y);

    // Recolours a dot made by createDot() for the current theme.
    static void restyleDot(QWidget *dot);

    // Puts the dot just below the centre of `target` (in the dot's parent coordinates) and shows
    // it; a null or hidden target hides the dot.
    static void placeOn(QWidget *dot, QWidget *target);
};
