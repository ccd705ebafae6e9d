#include "style/Style.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTextDocument>

namespace Style {

namespace {

// The focus and accent blue shared by inputs, check boxes, combo selections and message boxes.
const QLatin1String kAccent("#3B82F6");

// Builds the input rules for the given selectors, so that message boxes can give their input
// dialog's line edit the same look as a dialog's fields.
QString inputRules(const QStringList &selectors)
{
    QStringList focused;
    for (const QString &selector : selectors)
        focused << QString(selector + QLatin1String(":focus"));
    return QStringLiteral("%1 { background: %2; border: 1px solid %3; border-radius: 6px; "
                          "padding: 10px 12px; color: %4; font-size: 14px; }"
                          "%5 { border-color: %6; }")
        .arg(selectors.join(QLatin1String(", ")), Color::Surface, Color::Button, Color::Primary,
             focused.join(QLatin1String(", ")), kAccent);
}

} // namespace

QString dialogStyle()
{
    return QStringLiteral(
               "QDialog { background: %1; }QLabel { color: %2; background: transparent; }")
               .arg(Color::Background, Color::Primary) +
           inputStyle();
}

QString inputStyle()
{
    return inputRules({QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"),
                       QStringLiteral("QPlainTextEdit"), QStringLiteral("QAbstractSpinBox"),
                       QStringLiteral("QComboBox")});
}

QString buttonStyle(const QString &background, const QString &text, const QString &hover,
                    const QString &pressed, const QString &disabledBackground,
                    const QString &border)
{
    // An empty border would leave "1px solid ;", which drops the whole declaration; treat it as
    // no border, like "none".
    const QString borderRule = (border.isEmpty() || border == QLatin1String("none"))
                                   ? QStringLiteral("none")
                                   : QString(QStringLiteral("1px solid ") + border);
    return QStringLiteral("QPushButton { background: %1; color: %2; border: %3; "
                          "border-radius: 6px; padding: 4px 10px; font-size: 12px; "
                          "font-weight: 700; min-height: 20px; }"
                          "QPushButton:hover { background: %4; }"
                          "QPushButton:pressed { background: %5; }"
                          "QPushButton:disabled { background: %6; color: %7; }"
                          // The keyboard's place must show on a filled button too; the padding
                          // gives back the ring's width so the button keeps its size.
                          "QPushButton:focus { border: 2px solid %8; padding: %9; }")
        .arg(background, text, borderRule, hover, pressed, disabledBackground, Color::Tertiary,
             Color::Primary,
             borderRule == QLatin1String("none") ? QStringLiteral("2px 8px")
                                                 : QStringLiteral("3px 9px"));
}

QString primaryButtonStyle()
{
    return buttonStyle(QStringLiteral("#2563eb"), QStringLiteral("#ffffff"),
                       QStringLiteral("#1d4ed8"), QStringLiteral("#1e40af"), Color::Disabled,
                       QStringLiteral("none"));
}

QString dangerButtonStyle()
{
    return buttonStyle(QStringLiteral("#dc2626"), QStringLiteral("#ffffff"),
                       QStringLiteral("#b91c1c"), QStringLiteral("#991b1b"), Color::Disabled,
                       QStringLiteral("none"));
}

QString iconButtonStyle(const QString &background)
{
    return QStringLiteral("QPushButton { background: %1; border: none; border-radius: 4px; "
                          "color: %2; font-size: 16px; padding: 0px; }"
                          "QPushButton:hover { background: %3; color: %4; }")
        .arg(background, Color::Tertiary, Color::ButtonHover, Color::Primary);
}

QString dashedButtonStyle()
{
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px dashed %3; "
                          "border-radius: 6px; padding: 4px 10px; font-size: 12px; "
                          "font-weight: 700; }"
                          "QPushButton:hover { background: %4; color: %5; border-color: %2; }")
        .arg(Color::Input, Color::Tertiary, Color::Border, Color::Button, Color::Primary);
}

QString linkButtonStyle()
{
    return QStringLiteral("QPushButton {    background: transparent; border: none;    color: %1; "
                          "font-size: %2px;    text-decoration: underline; padding: %3px;}"
                          "QPushButton:hover { color: %4; }")
        .arg(Color::AccentText, QString::number(12), QString::number(4),
             QLatin1String(s_darkMode ? "#5aafff" : "#0d47a1"));
}

QString checkBoxStyle()
{
    return QStringLiteral("QCheckBox { color: %1; font-size: %2px; spacing: %3px; }"
                          "QCheckBox::indicator {    width: %4px; height: %4px; "
                          "border-radius: %5px;    border: 1px solid %6; background: %7;}"
                          "QCheckBox::indicator:checked { background: %8; border-color: %8; "
                          "image: url(:/icons/check.svg); }")
        .arg(Color::Primary, QString::number(14), QString::number(8), QString::number(18),
             QString::number(3), Color::Button, Color::Surface, kAccent);
}

QString comboPopupStyle()
{
    // A drop-down given any rule loses the style's own arrow, and a CSS border triangle is
    // drawn as a flat bar, so the arrow is an image.
    return QStringLiteral("QComboBox::drop-down { border: none; width: 28px; "
                          "subcontrol-origin: padding; subcontrol-position: center right; }"
                          "QComboBox::down-arrow { image: url(:/icons/spinbox-arrow-down.svg); "
                          "width: 10px; height: 6px; }"
                          "QComboBox QAbstractItemView { background: %1; color: %2; "
                          "selection-background-color: %3; }")
        .arg(Color::Surface, Color::Primary, kAccent);
}

void styleComboPopup(QComboBox *combo)
{
    // view() creates the frame when it does not exist yet.
    QWidget *frame = combo->view()->parentWidget();
    frame->setStyleSheet(QStringLiteral("QComboBoxPrivateContainer { background: %1; "
                                        "border: 1px solid %2; }")
                             .arg(Color::Surface, Color::Button));
}

QString spinBoxStyle()
{
    return QStringLiteral(
               "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 20px; "
               "background: %1; border: none; subcontrol-origin: border; }"
               "QAbstractSpinBox::up-button { subcontrol-position: top right; "
               "border-top-right-radius: 4px; }"
               "QAbstractSpinBox::down-button { subcontrol-position: bottom right; "
               "border-bottom-right-radius: 4px; }"
               "QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { "
               "background: %2; }"
               "QAbstractSpinBox::up-arrow { image: url(:/icons/spinbox-arrow-up.svg); "
               "width: 8px; height: 5px; }"
               "QAbstractSpinBox::down-arrow { image: url(:/icons/spinbox-arrow-down.svg); "
               "width: 8px; height: 5px; }")
        .arg(Color::Button, Color::ButtonHover);
}

QString scrollBarStyle()
{
    return QStringLiteral("QScrollBar:vertical { background: transparent; width: 6px; "
                          "margin: 2px 1px 2px 0px; border: none; }"
                          "QScrollBar::handle:vertical { background: %1; border-radius: 3px; "
                          "min-height: 20px; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { "
                          "height: 0px; border: none; background: none; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { "
                          "background: transparent; }")
        .arg(Rgba::Overlay30);
}

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<span>%1</span>").arg(text.toHtmlEscaped());
}

QString tooltipStyle()
{
    return QStringLiteral(" QToolTip { background-color: %1; color: %2; border: 1px solid %3; "
                          "padding: 4px 8px; }")
        .arg(Color::Surface, Color::Primary, Color::Border);
}

QString menuStyle(int maximumWidth, const QString &background, const QString &selectedBackground)
{
    const QString width =
        maximumWidth > 0 ? QStringLiteral(" max-width: %1px;").arg(maximumWidth) : QString();
    // Item text carries an explicit colour, so disabled entries need their own or they would
    // look enabled.
    return QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 6px; "
                          "padding: 4px;%3 }"
                          "QMenu::item { color: %4; padding: 8px 16px; border-radius: 3px; "
                          "background: transparent; }"
                          "QMenu::item:selected { background: %5; }"
                          "QMenu::item:disabled { color: %6; }"
                          "QMenu::separator { height: 1px; background: %7; margin: 4px 8px; }")
        .arg(background.isEmpty() ? Color::Surface : background, Color::Button, width,
             Color::Primary, selectedBackground.isEmpty() ? Rgba::Overlay10 : selectedBackground,
             Color::Disabled, Color::Border);
}

QString menuBarStyle()
{
    return QStringLiteral("QMenuBar { background: %1; color: %2; border: none; }"
                          "QMenuBar::item { background: transparent; color: %2; "
                          "padding: 4px 10px; border-radius: 4px; }"
                          "QMenuBar::item:selected, QMenuBar::item:pressed { background: %3; }"
                          "QMenuBar::item:disabled { color: %4; }")
        .arg(Color::Background, Color::Primary, Rgba::Overlay10, Color::Disabled);
}

QString messageBoxStyle()
{
    return QStringLiteral("QMessageBox, QInputDialog { background: %1; }"
                          "QMessageBox QLabel, QInputDialog QLabel { color: %2; "
                          "background: transparent; }"
                          "QMessageBox QPushButton, QInputDialog QPushButton { background: %3; "
                          "color: #ffffff; border: none; border-radius: 6px; padding: 4px 10px; "
                          "font-size: 12px; font-weight: 700; min-width: 60px; }"
                          "QMessageBox QPushButton:hover, QInputDialog QPushButton:hover { "
                          "background: #1d4ed8; }")
               .arg(Color::Surface, Color::Primary, QLatin1String("#2563eb")) +
           inputRules({QStringLiteral("QInputDialog QLineEdit")});
}

QString surfaceCardStyle(int radius)
{
    return QStringLiteral("background: %1; border-radius: %2px;")
        .arg(Color::Surface, QString::number(radius));
}

} // namespace Style
