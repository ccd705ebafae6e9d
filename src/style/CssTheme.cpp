#include "style/Style.h"

namespace Style {

namespace {

// Colours of the generated pages that have no widget counterpart. The widget palette supplies
// the rest, so pages and widgets always agree on the shared roles.
struct PageColors
{
    const char *success;
    const char *successBright;
    const char *danger;
    const char *dangerBright;
    const char *warning;
    const char *msgUser;
    const char *msgAssistant;
    const char *msgSystem;
    const char *msgError;
    const char *msgConnection;
};

constexpr PageColors kDarkPage{"#22c55e", "#4ade80", "#dc2626", "#f87171", "#f59e0b",
                               "#1e3a5f", "#262626", "#2a2a2a", "#3b1d1d", "#3a2f12"};
// The bright danger is the red of error texts: on the light pages it is the palette's error text.
constexpr PageColors kLightPage{"#15803d", "#22c55e", "#dc2626", "#c62828", "#b45309",
                                "#dbeafe", "#f0f0f2", "#ececef", "#fde8e8", "#fff4d6"};

} // namespace

QString cssThemeVariables()
{
    const PageColors &c = s_darkMode ? kDarkPage : kLightPage;
    const auto l = [](const char *text) {
        return QLatin1String(text);
    };

    QString css;
    css.reserve(3072);
    css += QLatin1String(":root {\n");
    const auto var = [&css](const char *name, const QString &value) {
        css += QLatin1String("  --") + QLatin1String(name) + QLatin1String(": ") + value +
               QLatin1String(";\n");
    };
    var("background", Color::Background);
    var("surface", Color::Surface);
    var("frame", Color::Frame);
    var("primary", Color::Primary);
    var("secondary", Color::Secondary);
    var("tertiary", Color::Tertiary);
    var("disabled", Color::Disabled);
    var("input", Color::Input);
    var("button", Color::Button);
    var("button-hover", Color::ButtonHover);
    var("border", Color::Border);
    // White text on the accent keeps 4.5:1; text in the accent colour takes accent-text, which
    // keeps it on the page backgrounds of each theme.
    var("accent", l("#2563EB"));
    var("accent-hover", l("#1D4ED8"));
    var("accent-text", Color::AccentText);
    var("success", l(c.success));
    var("success-bright", l(c.successBright));
    var("danger", l(c.danger));
    var("danger-bright", l(c.dangerBright));
    var("warning", l(c.warning));
    var("space-1", l("4px"));
    var("space-2", l("8px"));
    var("space-3", l("12px"));
    var("space-4", l("16px"));
    var("space-5", l("24px"));
    var("space-6", l("32px"));
    var("radius-sm", l("4px"));
    var("radius", l("6px"));
    var("radius-lg", l("10px"));
    var("badge-radius", l("9px"));
    var("font-xs", l("11px"));
    var("font-sm", l("12px"));
    var("font-md", l("14px"));
    var("font-lg", l("16px"));
    var("font-xl", l("20px"));
    var("transition-fast", l("0.12s ease"));
    var("transition", l("0.2s ease"));
    var("divider-height", l("1px"));
    var("toggle-width", l("36px"));
    var("toggle-height", l("20px"));
    var("toggle-knob", l("16px"));
    var("msg-user-bg", l(c.msgUser));
    var("msg-assistant-bg", l(c.msgAssistant));
    var("msg-system-bg", l(c.msgSystem));
    var("msg-error-bg", l(c.msgError));
    var("msg-connection-bg", l(c.msgConnection));
    css += QLatin1String("}\n");

    css += QLatin1String(
        ".btn { display: inline-flex; align-items: center; justify-content: center; "
        "gap: var(--space-2); padding: var(--space-2) var(--space-4); "
        "border: 1px solid transparent; border-radius: var(--radius); font-family: inherit; "
        "font-size: var(--font-sm); font-weight: 600; line-height: 1.2; cursor: pointer; "
        "text-decoration: none; transition: background var(--transition-fast), "
        "border-color var(--transition-fast), opacity var(--transition-fast); }\n"
        ".btn:disabled { opacity: 0.5; cursor: default; }\n"
        ".btn-primary { background: var(--accent); color: #ffffff; }\n"
        ".btn-primary:hover:not(:disabled) { background: var(--accent-hover); }\n"
        ".btn-secondary { background: var(--button); color: var(--primary); "
        "border-color: var(--border); }\n"
        ".btn-secondary:hover:not(:disabled) { background: var(--button-hover); }\n"
        ".btn-danger { background: var(--danger); color: #ffffff; }\n"
        ".btn-danger:hover:not(:disabled) { filter: brightness(0.9); }\n");
    return css;
}

} // namespace Style
