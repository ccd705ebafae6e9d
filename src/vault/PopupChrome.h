#pragma once

class QPainter;
class QSize;

// The look the frameless popups share: a soft shadow band and a rounded, bordered surface,
// painted into a translucent window. The popup's content keeps `shadow` pixels of margin.
namespace PopupChrome {
void paintFramelessSurface(QPainter &painter, const QSize &size, int shadow);
} // namespace PopupChrome
