#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

// Building the one-line scripts the native side runs in generated pages.
//
// Whatever a value holds (quotes, backslashes, line breaks, other control characters, U+2028,
// U+2029, lone surrogates, "</script>"), the literal built from it stays one string: it cannot end
// early, break the script's syntax or close an enclosing <script> element, and the page receives
// exactly the value that was passed.
namespace PageScript {

// A complete single-quoted JavaScript string literal, quotes included: 'it\'s'.
QString singleQuoted(const QString &value);

// The expression JSON.parse('<compact JSON of value>'), evaluating to the value in the page.
// An undefined value is sent as null.
QString jsonArg(const QJsonValue &value);

// "window.f && window.f(a, b)": calls the page function only when the page defines it.
// `function` is a dotted name ("__chatResponse", "window.__chatResponse", "app.update"); every
// step of a dotted name is guarded. `arguments` are complete expressions (singleQuoted(),
// jsonArg(), a number). A name that is not a plain dotted identifier gives an empty script
// (logged), never a script built from it.
QString guardedCall(const QString &function, const QStringList &arguments = QStringList());

// guardedCall(function, {jsonArg(value)}), written in one piece: for values of megabytes.
QString guardedJsonCall(const QString &function, const QJsonValue &value);

// The script that puts `css` into the page's own theme style element (made on first use), the
// one the theme switch sends into open pages. Line breaks in the CSS become blanks.
QString themeStyleScript(const QString &css);

} // namespace PageScript

// The short names the pages' callers use.
inline QString jsSingleQuoted(const QString &value)
{
    return PageScript::singleQuoted(value);
}
inline QString jsJsonArg(const QJsonValue &value)
{
    return PageScript::jsonArg(value);
}
