#include "style/Style.h"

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
    // Overlays tint towards the text colour; the scrim is the background made translucent.
    const char *overlayRgb;
    const char *scrimRgb;
};

// Primary and Secondary keep at least 4.5:1 contrast on Background and Surface in both themes.
// clang-format off
constexpr Palette kDark{
    "#1a1a1a", "#252525", "#202020",            // background, surface, frame
    "#f2f2f2", "#b3b3b3", "#8c8c8c", "#5c5c5c", // primary, secondary, tertiary, disabled
    "#2d2d2d", "#3a3a3a", "#474747",            // input, button, button hover
    "#333333", "#ff6b6b",                       // border, error text
    "255, 255, 255", "26, 26, 26"};             // overlay, scrim
constexpr Palette kLight{
    "#f5f5f7", "#ffffff", "#ececef",
    "#1d1d1f", "#545458", "#737378", "#b0b0b5",
    "#f0f0f2", "#e3e3e6", "#d6d6da",
    "#d9d9dd", "#c62828",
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

namespace {
// Fills the globals once at start-up; definitions above come first in this file, so they are
// constructed before this runs.
const bool s_paletteReady = (setDarkMode(true), true);
} // namespace

} // namespace Style
