#include "style/Style.h"

#include <QColor>
#include <QPalette>

namespace Style {

namespace {

struct Palette
{
    const char *background;
    const char *surface;
    const char *frame;
    const char *primary;
    const char *secondary;
    const char *tertiary;
    const char *disabled;
    const char *input;
    const char *button;
    const char *buttonHover;
    const char *border;
    const char *errorText;
    const char *accentText;
    // Overlays tint towards the text colour; the scrim is the background made translucent.
    const char *overlayRgb;
    const char *scrimRgb;
};

// Primary and Secondary keep at least 4.5:1 contrast on Background, Surface, Frame and Input in
// both themes, and Primary and Secondary on Button too. Tertiary is for text a person reads
// (hints, dashed "add" buttons), so it keeps 4.5:1 on Background, Surface, Frame and Input;
// text on Button takes Secondary or Primary.
// clang-format off
constexpr Palette kDark{
    "#1a1a1a", "#252525", "#202020",            // background, surface, frame
    "#f2f2f2", "#b3b3b3", "#999999", "#5c5c5c", // primary, secondary, tertiary, disabled
    "#2d2d2d", "#3a3a3a", "#474747",            // input, button, button hover
    "#333333", "#ff6b6b", "#4a9eff",            // border, error text, accent text
    "255, 255, 255", "26, 26, 26"};             // overlay, scrim
constexpr Palette kLight{
    "#f5f5f7", "#ffffff", "#ececef",
    "#1d1d1f", "#545458", "#68686d", "#b0b0b5",
    "#f0f0f2", "#e3e3e6", "#d6d6da",
    "#d9d9dd", "#c62828", "#1565c0",
    "0, 0, 0", "245, 245, 247"};
// clang-format on

QString rgba(const char *rgb, const char *alpha)
{
    return QStringLiteral("rgba(%1, %2)").arg(QLatin1String(rgb), QLatin1String(alpha));
}

} // namespace

namespace Color {
QString Background;
QString Surface;
QString Frame;
QString Primary;
QString Secondary;
QString Tertiary;
QString Disabled;
QString Input;
QString Button;
QString ButtonHover;
QString Border;
QString ErrorText;
QString AccentText;
} // namespace Color

namespace Rgba {
QString Overlay10;
QString Overlay15;
QString Overlay20;
QString Overlay30;
QString Overlay40;
QString Overlay50;
QString Overlay60;
QString Overlay70;
QString Scrim85;
} // namespace Rgba

bool s_darkMode = true;

void setDarkMode(bool dark)
{
    const Palette &p = dark ? kDark : kLight;
    s_darkMode = dark;

    Color::Background = QLatin1String(p.background);
    Color::Surface = QLatin1String(p.surface);
    Color::Frame = QLatin1String(p.frame);
    Color::Primary = QLatin1String(p.primary);
    Color::Secondary = QLatin1String(p.secondary);
    Color::Tertiary = QLatin1String(p.tertiary);
    Color::Disabled = QLatin1String(p.disabled);
    Color::Input = QLatin1String(p.input);
    Color::Button = QLatin1String(p.button);
    Color::ButtonHover = QLatin1String(p.buttonHover);
    Color::Border = QLatin1String(p.border);
    Color::ErrorText = QLatin1String(p.errorText);
    Color::AccentText = QLatin1String(p.accentText);

    Rgba::Overlay10 = rgba(p.overlayRgb, "0.1");
    Rgba::Overlay15 = rgba(p.overlayRgb, "0.15");
    Rgba::Overlay20 = rgba(p.overlayRgb, "0.2");
    Rgba::Overlay30 = rgba(p.overlayRgb, "0.3");
    Rgba::Overlay40 = rgba(p.overlayRgb, "0.4");
    Rgba::Overlay50 = rgba(p.overlayRgb, "0.5");
    Rgba::Overlay60 = rgba(p.overlayRgb, "0.6");
    Rgba::Overlay70 = rgba(p.overlayRgb, "0.7");
    Rgba::Scrim85 = rgba(p.scrimRgb, "0.85");
}

QPalette widgetPalette()
{
    const QColor background(Color::Background), surface(Color::Surface), frame(Color::Frame);
    const QColor primary(Color::Primary), tertiary(Color::Tertiary), disabled(Color::Disabled);
    const QColor button(Color::Button), hover(Color::ButtonHover), border(Color::Border);
    QPalette palette(button, background);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, primary);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, frame);
    palette.setColor(QPalette::Text, primary);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, primary);
    palette.setColor(QPalette::BrightText, QColor(Color::ErrorText));
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, primary);
    palette.setColor(QPalette::PlaceholderText, tertiary);
    palette.setColor(QPalette::Highlight, QColor(0x25, 0x63, 0xeb));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(Color::AccentText));
    palette.setColor(QPalette::LinkVisited, QColor(Color::AccentText));
    // The bevels the widget style draws with.
    palette.setColor(QPalette::Light, hover);
    palette.setColor(QPalette::Midlight, hover);
    palette.setColor(QPalette::Mid, border);
    palette.setColor(QPalette::Dark, border);
    palette.setColor(QPalette::Shadow, background);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Button, background);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    return palette;
}

namespace {
// Fills the globals once at start-up; definitions above come first in this file, so they are
// constructed before this runs.
const bool s_paletteReady = (setDarkMode(true), true);
} // namespace

} // namespace Style
