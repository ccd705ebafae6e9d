#include "style/Style.h"
#include "TestKit.h"

#include <QApplication>
#include <QColor>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>
#include <functional>

using Builder = std::function<QString()>;
Q_DECLARE_METATYPE(Builder)

namespace {

// selector -> property -> value, from a flat Qt style sheet (no nesting, no comments).
using Rules = QMap<QString, QMap<QString, QString>>;

Rules parseRules(const QString &css)
{
    Rules rules;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = css.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const qsizetype close = css.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        const QStringList selectors = css.mid(pos, open - pos).split(QLatin1Char(','));
        const QStringList declarations =
            css.mid(open + 1, close - open - 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &selector : selectors) {
            for (const QString &declaration : declarations) {
                const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                if (colon < 0)
                    continue;
                rules[selector.simplified()][declaration.left(colon).trimmed()] =
                    declaration.mid(colon + 1).simplified();
            }
        }
        pos = close + 1;
    }
    return rules;
}

const char *themeName(bool dark)
{
    return dark ? "dark" : "light";
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QString &a, const QString &b)
{
    const double la = luminance(QColor(a));
    const double lb = luminance(QColor(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QList<QPair<const char *, Builder>> allBuilders()
{
    using namespace Style;
    return {
        {"dialogStyle",
         [] {
             return dialogStyle();
         }},
        {"inputStyle",
         [] {
             return inputStyle();
         }},
        {"buttonStyle",
         [] {
             return buttonStyle("#3B82F6", "#ffffff", "#2563EB", "#3a8eef", Color::Disabled,
                                "none");
         }},
        {"buttonStyle bordered",
         [] {
             return buttonStyle(Color::Button, Color::Primary, Color::ButtonHover, Color::Border,
                                Color::Disabled, Color::Border);
         }},
        {"iconButtonStyle",
         [] {
             return iconButtonStyle(Color::Button);
         }},
        {"dashedButtonStyle",
         [] {
             return dashedButtonStyle();
         }},
        {"linkButtonStyle",
         [] {
             return linkButtonStyle();
         }},
        {"checkBoxStyle",
         [] {
             return checkBoxStyle();
         }},
        {"comboPopupStyle",
         [] {
             return comboPopupStyle();
         }},
        {"spinBoxStyle",
         [] {
             return spinBoxStyle();
         }},
        {"scrollBarStyle",
         [] {
             return scrollBarStyle();
         }},
        {"tooltipStyle",
         [] {
             return tooltipStyle();
         }},
        {"menuStyle",
         [] {
             return menuStyle(0, Color::Surface);
         }},
        {"menuStyle limited",
         [] {
             return menuStyle(400, Color::Surface, "#175DDC");
         }},
        {"messageBoxStyle",
         [] {
             return messageBoxStyle();
         }},
        {"primaryButtonStyle",
         [] {
             return primaryButtonStyle();
         }},
        {"dangerButtonStyle",
         [] {
             return dangerButtonStyle();
         }},
        {"surfaceCardStyle",
         [] {
             return surfaceCardStyle(8);
         }},
    };
}

} // namespace

class TestStyleSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Style::setDarkMode(true); }

    void literalTexts_data();
    void literalTexts();
    void rules_data();
    void rules();
    void everyBuilderParses_data();
    void everyBuilderParses();
    void switchingThemeChangesOutput_data();
    void switchingThemeChangesOutput();
    void paletteForms();
    void textContrast_data();
    void textContrast();
    void cssThemeVariables_data();
    void cssThemeVariables();
};

void TestStyleSheets::literalTexts_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<Builder>("expected");

    using namespace Style;
    for (bool dark : {true, false}) {
        const auto row = [dark](const char *name) -> QTestData & {
            QTestData &data = QTest::addRow("%s %s", name, themeName(dark));
            data << dark;
            return data;
        };
        row("dialogStyle") << Builder([] { return dialogStyle(); }) << Builder([] {
            return QString(QStringLiteral("QDialog { background: %1; }QLabel { color: %2; "
                                          "background: transparent; }")
                               .arg(Color::Background, Color::Primary) +
                           inputStyle());
        });
        row("linkButtonStyle") << Builder([] { return linkButtonStyle(); }) << Builder([] {
            return QStringLiteral("QPushButton {    background: transparent; border: "
                                  "none;    color: %1; font-size: 12px;    "
                                  "text-decoration: underline; padding: 4px;}"
                                  "QPushButton:hover { color: %2; }")
                .arg(Color::AccentText, s_darkMode ? "#5aafff" : "#0d47a1");
        });
        row("checkBoxStyle") << Builder([] { return checkBoxStyle(); }) << Builder([] {
            return QStringLiteral(
                       "QCheckBox { color: %1; font-size: 14px; spacing: 8px; }"
                       "QCheckBox::indicator {    width: 18px; height: 18px; border-radius: 3px;"
                       "    border: 1px solid %2; background: %3;}"
                       "QCheckBox::indicator:checked { background: #3B82F6; border-color: "
                       "#3B82F6; image: url(:/icons/check.svg); }")
                .arg(Color::Primary, Color::Button, Color::Surface);
        });
        row("tooltipStyle") << Builder([] { return tooltipStyle(); }) << Builder([] {
            return QStringLiteral(" QToolTip { background-color: %1; color: %2; border: 1px "
                                  "solid %3; padding: 4px 8px; }")
                .arg(Color::Surface, Color::Primary, Color::Border);
        });
        row("surfaceCardStyle 8") << Builder([] { return surfaceCardStyle(8); }) << Builder([] {
            return QStringLiteral("background: %1; border-radius: 8px;").arg(Color::Surface);
        });
        row("surfaceCardStyle 0") << Builder([] { return surfaceCardStyle(0); }) << Builder([] {
            return QStringLiteral("background: %1; border-radius: 0px;").arg(Color::Surface);
        });
    }
}

void TestStyleSheets::literalTexts()
{
    QFETCH(bool, dark);
    QFETCH(Builder, builder);
    QFETCH(Builder, expected);
    Style::setDarkMode(dark);
    QCOMPARE(builder(), expected());
}

void TestStyleSheets::rules_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value"); // empty: the property must be absent

    using namespace Style;
    for (bool dark : {true, false}) {
        setDarkMode(dark);
        const auto check = [dark](const QString &css, const char *selector, const char *property,
                                  const QString &value) {
            QTest::addRow("%s | %s | %s", themeName(dark), selector, property)
                << css << QString::fromLatin1(selector) << QString::fromLatin1(property) << value;
        };

        const QString input = inputStyle();
        for (const char *field : {"QLineEdit", "QTextEdit", "QAbstractSpinBox", "QComboBox"}) {
            check(input, field, "background", Color::Surface);
            check(input, field, "border", "1px solid " + Color::Button);
        }
        check(input, "QLineEdit", "border-radius", "6px");
        check(input, "QLineEdit", "padding", "10px 12px");
        check(input, "QLineEdit", "color", Color::Primary);
        check(input, "QLineEdit", "font-size", "14px");
        check(input, "QLineEdit:focus", "border-color", "#3B82F6");
        check(input, "QComboBox:focus", "border-color", "#3B82F6");

        const QString dialog = dialogStyle();
        check(dialog, "QDialog", "background", Color::Background);
        check(dialog, "QLabel", "color", Color::Primary);
        check(dialog, "QLineEdit", "background", Color::Surface);

        const QString blue =
            buttonStyle("#3B82F6", "#ffffff", "#2563EB", "#3a8eef", Color::Disabled, "none");
        check(blue, "QPushButton", "background", "#3B82F6");
        check(blue, "QPushButton", "color", "#ffffff");
        check(blue, "QPushButton", "border", "none");
        check(blue, "QPushButton", "border-radius", "6px");
        check(blue, "QPushButton", "padding", "4px 10px");
        check(blue, "QPushButton", "font-size", "12px");
        check(blue, "QPushButton", "font-weight", "700");
        check(blue, "QPushButton", "min-height", "20px");
        check(blue, "QPushButton:hover", "background", "#2563EB");
        check(blue, "QPushButton:pressed", "background", "#3a8eef");
        check(blue, "QPushButton:disabled", "background", Color::Disabled);
        check(blue, "QPushButton:disabled", "color", Color::Tertiary);
        const QString bordered =
            buttonStyle("#EF4444", "#ffffff", "#DC2626", "#c0392b", Color::Disabled, "#aa0000");
        check(bordered, "QPushButton", "border", "1px solid #aa0000");
        // The keyboard's focus shows as a ring in the text colour; the padding keeps the size.
        check(blue, "QPushButton:focus", "border", "2px solid " + Color::Primary);
        check(blue, "QPushButton:focus", "padding", "2px 8px");
        check(bordered, "QPushButton:focus", "padding", "3px 9px");
        const QString unbordered =
            buttonStyle("#EF4444", "#ffffff", "#DC2626", "#c0392b", Color::Disabled, QString());
        QTest::addRow("%s | empty border is no border", themeName(dark))
            << unbordered << "QPushButton"
            << "border"
            << "none";

        const QString icon = iconButtonStyle(Color::Button);
        check(icon, "QPushButton", "background", Color::Button);
        check(icon, "QPushButton", "border", "none");
        check(icon, "QPushButton", "border-radius", "4px");
        check(icon, "QPushButton", "color", Color::Tertiary);
        check(icon, "QPushButton", "font-size", "16px");
        check(icon, "QPushButton", "padding", "0px");
        check(icon, "QPushButton:hover", "background", Color::ButtonHover);
        check(icon, "QPushButton:hover", "color", Color::Primary);

        const QString dashed = dashedButtonStyle();
        check(dashed, "QPushButton", "background", Color::Input);
        check(dashed, "QPushButton", "color", Color::Tertiary);
        check(dashed, "QPushButton", "border", "1px dashed " + Color::Border);
        check(dashed, "QPushButton", "border-radius", "6px");
        check(dashed, "QPushButton", "padding", "4px 10px");
        check(dashed, "QPushButton", "font-weight", "700");
        check(dashed, "QPushButton:hover", "background", Color::Button);
        check(dashed, "QPushButton:hover", "color", Color::Primary);
        check(dashed, "QPushButton:hover", "border-color", Color::Tertiary);

        const QString combo = comboPopupStyle();
        check(combo, "QComboBox::drop-down", "border", "none");
        check(combo, "QComboBox::down-arrow", "image", "url(:/icons/spinbox-arrow-down.svg)");
        check(combo, "QComboBox QAbstractItemView", "background", Color::Surface);
        check(combo, "QComboBox QAbstractItemView", "color", Color::Primary);
        check(combo, "QComboBox QAbstractItemView", "selection-background-color", "#3B82F6");

        const QString spin = spinBoxStyle();
        for (const char *button :
             {"QAbstractSpinBox::up-button", "QAbstractSpinBox::down-button"}) {
            check(spin, button, "width", "20px");
            check(spin, button, "background", Color::Button);
            check(spin, button, "border", "none");
        }
        check(spin, "QAbstractSpinBox::up-button", "border-top-right-radius", "4px");
        check(spin, "QAbstractSpinBox::down-button", "border-bottom-right-radius", "4px");
        check(spin, "QAbstractSpinBox::up-button:hover", "background", Color::ButtonHover);
        check(spin, "QAbstractSpinBox::up-arrow", "image", "url(:/icons/spinbox-arrow-up.svg)");
        check(spin, "QAbstractSpinBox::down-arrow", "image", "url(:/icons/spinbox-arrow-down.svg)");
        check(spin, "QAbstractSpinBox::up-arrow", "width", "8px");
        check(spin, "QAbstractSpinBox::down-arrow", "height", "5px");

        const QString scroll = scrollBarStyle();
        check(scroll, "QScrollBar:vertical", "background", "transparent");
        check(scroll, "QScrollBar:vertical", "width", "6px");
        check(scroll, "QScrollBar:vertical", "margin", "2px 1px 2px 0px");
        check(scroll, "QScrollBar::handle:vertical", "background", Rgba::Overlay30);
        check(scroll, "QScrollBar::handle:vertical", "border-radius", "3px");
        check(scroll, "QScrollBar::handle:vertical", "min-height", "20px");
        check(scroll, "QScrollBar::add-line:vertical", "height", "0px");
        check(scroll, "QScrollBar::sub-line:vertical", "height", "0px");
        check(scroll, "QScrollBar::add-page:vertical", "background", "transparent");

        const QString menu = menuStyle(0, Color::Surface);
        check(menu, "QMenu", "background", Color::Surface);
        check(menu, "QMenu", "border", "1px solid " + Color::Button);
        check(menu, "QMenu", "border-radius", "6px");
        check(menu, "QMenu", "padding", "4px");
        check(menu, "QMenu", "max-width", QString());
        check(menu, "QMenu::item", "color", Color::Primary);
        check(menu, "QMenu::item", "padding", "8px 16px");
        check(menu, "QMenu::item", "border-radius", "3px");
        check(menu, "QMenu::item:selected", "background", Rgba::Overlay10);
        check(menu, "QMenu::separator", "height", "1px");
        const QString limited = menuStyle(400, Color::Background, "#175DDC");
        check(limited, "QMenu", "max-width", "400px");
        check(limited, "QMenu", "background", Color::Background);
        check(limited, "QMenu::item:selected", "background", "#175DDC");
        QTest::addRow("%s | negative width sets no limit", themeName(dark))
            << menuStyle(-5, Color::Surface) << "QMenu"
            << "max-width" << QString();

        const QString box = messageBoxStyle();
        for (const char *dialogType : {"QMessageBox", "QInputDialog"}) {
            const QString label = QLatin1String(dialogType) + QLatin1String(" QLabel");
            const QString button = QLatin1String(dialogType) + QLatin1String(" QPushButton");
            check(box, dialogType, "background", Color::Surface);
            check(box, qPrintable(label), "color", Color::Primary);
            check(box, qPrintable(label), "background", "transparent");
            check(box, qPrintable(button), "background", "#2563eb");
            check(box, qPrintable(button), "color", "#ffffff");
            check(box, qPrintable(button), "border", "none");
            check(box, qPrintable(button), "border-radius", "6px");
            check(box, qPrintable(button), "padding", "4px 10px");
            check(box, qPrintable(button), "font-size", "12px");
            check(box, qPrintable(button), "font-weight", "700");
            check(box, qPrintable(button), "min-width", "60px");
            check(box, qPrintable(QString(button + ":hover")), "background", "#1d4ed8");
        }
        check(box, "QInputDialog QLineEdit", "background", Color::Surface);
        check(box, "QInputDialog QLineEdit", "border", "1px solid " + Color::Button);
        check(box, "QInputDialog QLineEdit:focus", "border-color", "#3B82F6");
    }
    setDarkMode(true);
}

void TestStyleSheets::rules()
{
    QFETCH(QString, css);
    QFETCH(QString, selector);
    QFETCH(QString, property);
    QFETCH(QString, value);

    const Rules parsed = parseRules(css);
    if (value.isEmpty()) {
        QVERIFY2(!parsed.value(selector).contains(property), qPrintable(css));
        return;
    }
    QVERIFY2(parsed.contains(selector), qPrintable(css));
    QCOMPARE(parsed.value(selector).value(property), value);
}

void TestStyleSheets::everyBuilderParses_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Builder>("builder");
    for (bool dark : {true, false})
        for (const auto &[name, builder] : allBuilders())
            QTest::addRow("%s %s", name, themeName(dark)) << dark << builder;
}

void TestStyleSheets::everyBuilderParses()
{
    QFETCH(bool, dark);
    QFETCH(Builder, builder);
    Style::setDarkMode(dark);

    // Qt reports a sheet it cannot parse only as a warning and then ignores all of it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not parse")));
    QWidget widget;
    widget.setStyleSheet(builder());
    widget.ensurePolished();
}

void TestStyleSheets::switchingThemeChangesOutput_data()
{
    QTest::addColumn<Builder>("builder");
    for (const auto &[name, builder] : allBuilders()) {
        QTest::newRow(name) << builder;
    }
    QTest::newRow("cssThemeVariables") << Builder([] { return Style::cssThemeVariables(); });
}

void TestStyleSheets::switchingThemeChangesOutput()
{
    QFETCH(Builder, builder);
    Style::setDarkMode(true);
    QVERIFY(Style::s_darkMode);
    const QString dark = builder();
    Style::setDarkMode(false);
    QVERIFY(!Style::s_darkMode);
    const QString light = builder();
    QVERIFY(dark != light);
    Style::setDarkMode(true);
    QCOMPARE(builder(), dark);
}

void TestStyleSheets::paletteForms()
{
    using namespace Style;
    const QRegularExpression hex(QStringLiteral("^#[0-9a-f]{6}$"));
    const QRegularExpression rgba(
        QStringLiteral(R"(^rgba\(\d{1,3}, \d{1,3}, \d{1,3}, (0|1|0\.\d+)\)$)"));
    for (bool dark : {true, false}) {
        setDarkMode(dark);
        for (const QString *colour :
             {&Color::Background, &Color::Surface, &Color::Frame, &Color::Primary,
              &Color::Secondary, &Color::Tertiary, &Color::Disabled, &Color::Input, &Color::Button,
              &Color::ButtonHover, &Color::Border, &Color::ErrorText, &Color::AccentText}) {
            QVERIFY2(hex.match(*colour).hasMatch(), qPrintable(*colour));
            QVERIFY(QColor(*colour).isValid());
        }
        for (const QString *colour : {&Rgba::Overlay10, &Rgba::Overlay15, &Rgba::Overlay20,
                                      &Rgba::Overlay30, &Rgba::Overlay40, &Rgba::Overlay50,
                                      &Rgba::Overlay60, &Rgba::Overlay70, &Rgba::Scrim85})
            QVERIFY2(rgba.match(*colour).hasMatch(), qPrintable(*colour));
    }
    // The dark palette is the one in force before anyone switches.
    setDarkMode(true);
    QCOMPARE(Color::Background, QStringLiteral("#1a1a1a"));
}

void TestStyleSheets::textContrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    for (bool dark : {true, false}) {
        Style::setDarkMode(dark);
        using namespace Style::Color;
        QTest::addRow("%s Primary on Background", themeName(dark)) << dark << Primary << Background;
        QTest::addRow("%s Primary on Surface", themeName(dark)) << dark << Primary << Surface;
        QTest::addRow("%s Secondary on Background", themeName(dark))
            << dark << Secondary << Background;
        QTest::addRow("%s Secondary on Surface", themeName(dark)) << dark << Secondary << Surface;
        QTest::addRow("%s Primary on Frame", themeName(dark)) << dark << Primary << Frame;
        QTest::addRow("%s Primary on Input", themeName(dark)) << dark << Primary << Input;
        QTest::addRow("%s Primary on Button", themeName(dark)) << dark << Primary << Button;
        QTest::addRow("%s ErrorText on Surface", themeName(dark)) << dark << ErrorText << Surface;
        QTest::addRow("%s Secondary on Button", themeName(dark)) << dark << Secondary << Button;
        // Hints and dashed "add" buttons are read too.
        for (const auto &[name, ground] : {std::pair{"Background", Background},
                                           {"Surface", Surface},
                                           {"Frame", Frame},
                                           {"Input", Input}})
            QTest::addRow("%s Tertiary on %s", themeName(dark), name) << dark << Tertiary << ground;
        QTest::addRow("%s AccentText on Background", themeName(dark))
            << dark << AccentText << Background;
        QTest::addRow("%s AccentText on Surface", themeName(dark)) << dark << AccentText << Surface;
        // The filled buttons' white text, at rest and under the mouse, as their sheets say.
        const QRegularExpression fill(
            QStringLiteral("QPushButton(:hover)? \\{ background: (#\\w+)"));
        for (const auto &[name, sheet] : {std::pair{"primary", Style::primaryButtonStyle()},
                                          {"danger", Style::dangerButtonStyle()},
                                          {"message box", Style::messageBoxStyle()}}) {
            auto found = fill.globalMatch(sheet);
            int fills = 0;
            while (found.hasNext()) {
                const QString ground = found.next().captured(2);
                QTest::addRow("%s white on %s button %s", themeName(dark), name, qPrintable(ground))
                    << dark << QStringLiteral("#ffffff") << ground;
                ++fills;
            }
            QVERIFY(fills >= 2);
        }
    }
    Style::setDarkMode(true);
}

void TestStyleSheets::textContrast()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    const double ratio = contrast(text, background);
    QVERIFY2(
        ratio >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text, background).arg(ratio, 0, 'f', 2)));
}

void TestStyleSheets::cssThemeVariables_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

void TestStyleSheets::cssThemeVariables()
{
    QFETCH(bool, dark);
    Style::setDarkMode(dark);
    const QString css = Style::cssThemeVariables();

    QVERIFY(css.startsWith(QLatin1String(":root {")));
    const qsizetype rootEnd = css.indexOf(QLatin1Char('}'));
    QVERIFY(rootEnd > 0);
    QMap<QString, QString> variables;
    const QRegularExpression declaration(QStringLiteral(R"((--[a-z0-9-]+)\s*:\s*([^;]+);)"));
    for (auto it = declaration.globalMatch(css.left(rootEnd)); it.hasNext();) {
        const auto match = it.next();
        QVERIFY2(!variables.contains(match.captured(1)), qPrintable(match.captured(1)));
        variables.insert(match.captured(1), match.captured(2).trimmed());
    }

    static const char *const names[] = {
        "--background",       "--surface",         "--frame",          "--primary",
        "--secondary",        "--tertiary",        "--disabled",       "--input",
        "--button",           "--button-hover",    "--border",         "--accent",
        "--accent-hover",     "--success",         "--success-bright", "--danger",
        "--danger-bright",    "--warning",         "--space-1",        "--space-2",
        "--space-3",          "--space-4",         "--space-5",        "--space-6",
        "--radius-sm",        "--radius",          "--radius-lg",      "--badge-radius",
        "--font-xs",          "--font-sm",         "--font-md",        "--font-lg",
        "--font-xl",          "--transition-fast", "--transition",     "--divider-height",
        "--toggle-width",     "--toggle-height",   "--toggle-knob",    "--msg-user-bg",
        "--msg-assistant-bg", "--msg-system-bg",   "--msg-error-bg",   "--msg-connection-bg"};
    for (const char *name : names)
        QVERIFY2(!variables.value(QLatin1String(name)).isEmpty(), name);

    // The page colours are the widget palette's, so pages and widgets match.
    QCOMPARE(variables.value("--background"), Style::Color::Background);
    QCOMPARE(variables.value("--surface"), Style::Color::Surface);
    QCOMPARE(variables.value("--primary"), Style::Color::Primary);
    QCOMPARE(variables.value("--disabled"), Style::Color::Disabled);
    QCOMPARE(variables.value("--border"), Style::Color::Border);
    for (const char *colour : {"--success", "--success-bright", "--danger", "--danger-bright",
                               "--warning", "--msg-connection-bg", "--msg-user-bg"})
        QVERIFY2(QColor(variables.value(QLatin1String(colour))).isValid(), colour);

    for (const char *rule : {".btn {", ".btn-primary {", ".btn-secondary {", ".btn-danger {"})
        QVERIFY2(css.indexOf(QLatin1String(rule)) > rootEnd, rule);
    // Every rule is closed, and nothing in it needs escaping when a script carries it.
    QCOMPARE(css.count(QLatin1Char('{')), css.count(QLatin1Char('}')));
    QVERIFY(!css.contains(QLatin1Char('\'')) && !css.contains(QLatin1Char('\\')));
}

TSV_TEST_MAIN(TestStyleSheets)
#include "tst_stylesheets.moc"
