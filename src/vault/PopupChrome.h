#pragma once

class QPainter;
class QSize;

// The look the frameless popups share: a soft shadow band and a rounded, bordered surface,
// painted into a translucent window. The popup's content keeps `shadow` pixels of margin.
// Where translucent windows are not composited (WindowCompositing), the whole window is the
// bordered surface instead, square and opaque: the shadow band and the rounded corners would
// show black.
namespace PopupChrome {
void paintFramelessSurface(QPainter &painter, const QSize &size, int shadow);
void paintFramelessSurface(QPainter &painter, const QSize &size, int shadow, bool translucent);
} // namespace PopupChrome
