#include "PageScript.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

namespace PageScript {

namespace {

void appendUnicodeEscape(QString &out, char16_t unit)
{
    out += QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
}

// Appends `text` to `out`, each character that needs it replaced by what `escape` appends for
// it: ASCII controls, DEL, the backslash, the apostrophe, '<', the double quote when asked for,
// U+2028, U+2029 and a lone half of a surrogate pair. Characters that need no escape are copied
// in runs: a transcript of megabytes is mostly plain text.
template <typename Escape>
void appendEscaped(QString &out, const QString &text, bool escapeDoubleQuote, Escape escape)
{
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            out.append(data + runStart, end - runStart);
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i].unicode();
        if (unit >= 0x20 && unit < 0x7f && unit != u'\\' && unit != u'\'' && unit != u'<' &&
            (unit != u'"' || !escapeDoubleQuote))
            continue;
        if (unit > 0x7f && unit != 0x2028 && unit != 0x2029 && !QChar::isSurrogate(unit))
            continue;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && data[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        flush(i);
        runStart = i + 1;
        escape(unit);
    }
    flush(size);
}

} // namespace

QString singleQuoted(const QString &value)
{
    QString out;
    out.reserve(value.size() + value.size() / 8 + 2);
    out += QLatin1Char('\'');
    appendEscaped(out, value, false, [&out](char16_t unit) {
        switch (unit) {
        case u'\\':
            out += QLatin1String("\\\\");
            return;
        case u'\'':
            out += QLatin1String("\\'");
            return;
        case u'\n':
            out += QLatin1String("\\n");
            return;
        case u'\r':
            out += QLatin1String("\\r");
            return;
        case u'\t':
            out += QLatin1String("\\t");
            return;
        case u'<':
            // "</script>" and "<!--" must not appear when the script sits inside an HTML page.
            out += QLatin1String("\\x3C");
            return;
        default:
            // Other control characters; U+2028 and U+2029, line terminators in older
            // JavaScript even inside a string literal; and a lone half of a surrogate pair,
            // which would not survive the conversion to UTF-8 on its way to the page.
            appendUnicodeEscape(out, unit);
            return;
        }
    });
    out += QLatin1Char('\'');
    return out;
}

namespace {

// JSON text written straight into a single-quoted literal: what singleQuoted() would make of the
// compact JSON of a value, in one pass over the value's own UTF-16 texts (a week's chat history
// is megabytes; a JSON writer's UTF-8 and its decoding would each cost as much again).

// The literal's form of one character of a JSON string; empty: the character as it is.
QLatin1String stringCharEscape(char16_t unit)
{
    switch (unit) {
    case u'"':
        return QLatin1String("\\\\\""); // JSON \" with its backslash doubled
    case u'\\':
        return QLatin1String("\\\\\\\\");
    case u'\n':
        return QLatin1String("\\\\n");
    case u'\r':
        return QLatin1String("\\\\r");
    case u'\t':
        return QLatin1String("\\\\t");
    case u'\b':
        return QLatin1String("\\\\b");
    case u'\f':
        return QLatin1String("\\\\f");
    case u'\'':
        return QLatin1String("\\'");
    case u'<':
        return QLatin1String("\\x3C");
    default:
        return QLatin1String();
    }
}

void appendHex4(QString &out, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QLatin1Char(hex[(unit >> shift) & 0xf]);
}

void appendJsonString(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    appendEscaped(out, text, true, [&out](char16_t unit) {
        const QLatin1String escape = stringCharEscape(unit);
        if (!escape.isEmpty()) {
            out += escape;
        } else if (QChar::isSurrogate(unit)) {
            // A lone half of a pair, as the JSON writer has it: the replacement character.
            out += QChar(QChar::ReplacementCharacter);
        } else if (unit < 0x20) {
            // JSON's \u00XX, its backslash doubled.
            out += QLatin1String("\\\\u");
            appendHex4(out, unit);
        } else {
            // DEL, U+2028 and U+2029 (line terminators in older JavaScript, even inside a
            // string literal): a JavaScript escape; JSON takes the character itself.
            out += QLatin1String("\\u");
            appendHex4(out, unit);
        }
    });
    out += QLatin1Char('"');
}

void appendJson(QString &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        out += QLatin1Char('{');
        bool first = true;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            appendJsonString(out, it.key());
            out += QLatin1Char(':');
            appendJson(out, it.value());
        }
        out += QLatin1Char('}');
        return;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        out += QLatin1Char('[');
        bool first = true;
        for (const QJsonValue &element : array) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            appendJson(out, element);
        }
        out += QLatin1Char(']');
        return;
    }
    case QJsonValue::String:
        appendJsonString(out, value.toString());
        return;
    case QJsonValue::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QJsonValue::Double: {
        // Whole numbers exactly (also past 2^53, when they were given as integers).
        const qint64 whole = value.toInteger(0);
        if (whole == value.toInteger(1)) {
            out += QString::number(whole);
            return;
        }
        const double number = value.toDouble();
        if (qIsFinite(number))
            out += QString::number(number, 'g', QLocale::FloatingPointShortest);
        else
            out += QLatin1String("null");
        return;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += QLatin1String("null");
        return;
    }
}

// "JSON.parse('<the value as compact JSON, escaped>')" appended.
void appendJsonArg(QString &out, const QJsonValue &value)
{
    out += QLatin1String("JSON.parse('");
    appendJson(out, value);
    out += QLatin1String("')");
}

} // namespace

QString jsonArg(const QJsonValue &value)
{
    QString out;
    appendJsonArg(out, value);
    return out;
}

namespace {

// "window.a && window.a.b && window.a.b" for "a.b"; null (logged) for a name that is not a plain
// dotted identifier.
QString callHead(const QString &function)
{
    // Anchored: "$" alone would also accept a name that ends in a line feed.
    static const QRegularExpression identifier(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z_$][A-Za-z0-9_$]*(\\.[A-Za-z_$][A-Za-z0-9_$]*)*")));
    if (!identifier.match(function).hasMatch()) {
        qWarning().noquote() << "[PageScript] refusing to call a function named"
                             << singleQuoted(function);
        return QString();
    }
    QStringList steps = function.split(QLatin1Char('.'));
    if (steps.first() == QLatin1String("window")) {
        steps.removeFirst();
    }
    if (steps.isEmpty()) {
        qWarning().noquote() << "[PageScript] refusing to call window itself";
        return QString();
    }

    QString path = QStringLiteral("window");
    QStringList guards;
    for (const QString &step : steps) {
        path += QLatin1Char('.') + step;
        guards << path;
    }
    return guards.join(QLatin1String(" && ")) + QLatin1String(" && ") + path;
}

} // namespace

QString guardedCall(const QString &function, const QStringList &arguments)
{
    const QString head = callHead(function);
    if (head.isNull())
        return QString();
    qsizetype size = head.size() + 2;
    for (const QString &argument : arguments)
        size += argument.size() + 2;
    QString script;
    script.reserve(size);
    script += head;
    script += QLatin1Char('(');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            script += QLatin1String(", ");
        script += arguments.at(i);
    }
    script += QLatin1Char(')');
    return script;
}

QString guardedJsonCall(const QString &function, const QJsonValue &value)
{
    QString script = callHead(function);
    if (script.isNull())
        return QString();
    script += QLatin1Char('(');
    appendJsonArg(script, value);
    script += QLatin1Char(')');
    return script;
}

QString themeStyleScript(const QString &css)
{
    // The style's text keeps one blank for each line break, as the pages have always had it.
    QString text = css;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QChar(0x2028), QLatin1Char(' '));
    text.replace(QChar(0x2029), QLatin1Char(' '));
    return QStringLiteral("(function(){var s=document.getElementById('tessaravine-theme');"
                          "if(!s){s=document.createElement('style');s.id='tessaravine-theme';"
                          "document.head.appendChild(s);}s.textContent=") +
           singleQuoted(text) + QStringLiteral(";})();");
}

} // namespace PageScript
