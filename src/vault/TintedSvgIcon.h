#pragma once

#include <QIcon>
#include <QString>

// A one-colour SVG icon (a resource path) rendered at the screen's pixel density in `color`, a
// palette colour text ("#rrggbb" or a colour name): every painted pixel takes the colour and
// keeps its coverage. An unreadable file gives a transparent icon.
namespace TintedSvgIcon {
QIcon create(const QString &svgPath, const QString &color, int size);
} // namespace TintedSvgIcon
