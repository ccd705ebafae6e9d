#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

class QComboBox;
class QPalette;

// The application's look: the theme palette, the style-sheet builders that widgets apply, the CSS
// variables of the generated pages and the themed icon loader.
//
// The palette lives in plain globals so that everything built from it (style sheets, painted
// frames, page CSS) picks up the theme in force at the moment it is built: after setDarkMode()
// a widget recolours by rebuilding its style sheet in its applyTheme(). The globals are filled
// during static initialisation of this library; read them at run time, not from another static
// initialiser.
namespace Style {

// Opaque colours, each "#" followed by six lower-case hex digits, usable in a widget style sheet,
// in page CSS and as a QColor name.
namespace Color {
extern QString Background;  // window background
extern QString Surface;     // cards, pop-ups, menus, tooltips
extern QString Frame;       // side panels framed inside the window
extern QString Primary;     // main text
extern QString Secondary;   // secondary text
extern QString Tertiary;    // hints, icon glyphs
extern QString Disabled;    // disabled text and disabled button backgrounds
extern QString Input;       // input-like fields, dashed "add" buttons
extern QString Button;      // neutral buttons, input borders
extern QString ButtonHover; // neutral buttons under the mouse
extern QString Border;      // hairlines and outlines
extern QString ErrorText;   // error messages
extern QString AccentText;  // blue text (links, running times) on Background and Surface
} // namespace Color

// Translucent colours as "rgba(r, g, b, a)" texts. The overlays tint towards the text colour
// (white on the dark theme, black on the light one); the scrim is the background colour.
namespace Rgba {
extern QString Overlay10;
extern QString Overlay15;
extern QString Overlay20;
extern QString Overlay30;
extern QString Overlay40;
extern QString Overlay50;
extern QString Overlay60;
extern QString Overlay70;
extern QString Scrim85;
} // namespace Rgba

// True while the dark palette is active (the default).
extern bool s_darkMode;

// The sidebar's width modes as stored in the preferences ("sidebarMode"). Any int is a value of
// the type, so a mode from a newer or damaged file is handled (as Normal), not undefined.
enum SidebarMode : int { Compact = 0, Normal = 1, Wide = 2 };

// Switches every Color and Rgba global and s_darkMode to the dark or the light palette.
// Nothing is re-applied automatically: callers rebuild their style sheets afterwards.
void setDarkMode(bool dark);

// The widget palette of the theme in force, for the application: what carries no style sheet
// (file pickers, input dialogs, plain lists) then takes the theme's colours, not the widget
// style's light ones.
QPalette widgetPalette();

// Style-sheet builders. Stateless; each call builds its text from the palette in force.

// QDialog background and transparent labels, followed by the inputStyle() rules.
QString dialogStyle();
// Line edits, text edits, spin boxes and combo boxes, with a blue border while focused.
QString inputStyle();
// A QPushButton in the given colours. A border of "none" draws no border, any other value a
// 1 px solid border of that colour. Disabled buttons use disabledBackground with Tertiary text.
QString buttonStyle(const QString &background, const QString &text, const QString &hover,
                    const QString &pressed, const QString &disabledBackground,
                    const QString &border);
// The blue and the red filled QPushButton, white text at 4.5:1 or more in both themes.
QString primaryButtonStyle();
QString dangerButtonStyle();
// A borderless icon QPushButton on the given background.
QString iconButtonStyle(const QString &background);
// A dashed "add" QPushButton.
QString dashedButtonStyle();
// A QPushButton that looks like an underlined link.
QString linkButtonStyle();
QString checkBoxStyle();
// Combo boxes without a drop-down border and their pop-up list.
QString comboPopupStyle();
// Gives the pop-up frame of `combo` (the margins above and below its list, and its edge) the
// surface colour of comboPopupStyle(). Qt leaves that frame out of every inherited style sheet,
// so it keeps the widget style's light colours unless it carries a sheet of its own.
void styleComboPopup(QComboBox *combo);
// Spin-box up and down buttons with the arrow images of the icon resources.
QString spinBoxStyle();
// A thin vertical scroll bar without arrow buttons.
QString scrollBarStyle();
// Starts with a blank so that widgets can append it to their own style sheet.
QString tooltipStyle();
// Gives every tool tip of the application the tooltipStyle() look, whatever style sheets the
// widget it is shown for and that widget's ancestors carry, and sets the tool-tip palette.
// Call it after each setDarkMode(); needs a QApplication (does nothing without one).
void applyToolTipTheme();
// A tool tip that shows `text` as written. Tool tips take anything that looks like markup as
// rich text, whose image tags make them read local files: names from synced data go through here.
QString plainToolTip(const QString &text);
// A QMenu. maximumWidth <= 0 sets no width limit; an empty background means Color::Surface and
// an empty selectedBackground means Rgba::Overlay10.
QString menuStyle(int maximumWidth = 0, const QString &background = QString(),
                  const QString &selectedBackground = QString());
// The window's QMenuBar on the window background; its menus take menuStyle().
QString menuBarStyle();
// QMessageBox and QInputDialog (including the input dialog's line edit).
QString messageBoxStyle();
// "background: <Surface>; border-radius: <radius>px;" for a card widget.
QString surfaceCardStyle(int radius);

// For the generated pages: a ":root" rule with the theme's CSS custom properties followed by the
// shared button rules .btn, .btn-primary, .btn-secondary and .btn-danger. Never fails.
QString cssThemeVariables();

// Loads an icon file or resource. On the light theme white fills of an SVG without colours of
// its own are painted in Color::Primary instead, so white monochrome icons stay readable. With
// size > 0 the image is scaled to fit size x size (aspect kept, smooth). Returns a null pixmap,
// and logs why, when nothing can be loaded. Needs a QGuiApplication.
QPixmap loadThemedIcon(const QString &path, int size);

// True when the SVG's fill colours (the colour after fill="#, fill:# or fill: #) include any
// colour other than white; such icons are never recoloured.
bool svgHasOwnColors(const QByteArray &svg);

// Pictures that records carry (avatars, app icons, favicons) come from pages and synced data,
// so every decoder below refuses, with a null image, what is larger than its byte cap or claims a
// side above its limit (a tiny compressed file can announce a huge canvas).
constexpr int MaxStoredImageBytes = 4 * 1024 * 1024;
constexpr int MaxStoredImageSide = 4096;

// The picture held in image file bytes.
QImage readCappedImage(const QByteArray &bytes, int maxBytes, int maxSide);
// The picture of a "data:" URL (Base64 after the first comma); null for any other text.
QImage imageFromDataUrl(const QString &url, int maxBytes, int maxSide);
// A stored picture text: a "data:" URL, or the path of a regular local file or a resource
// (web addresses, folders, pipes and devices are never opened). Capped by the constants above.
QImage loadStoredImage(const QString &text);

} // namespace Style
