#include "PageScript.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace PageScript {

namespace {

void appendUnicodeEscape(QString &out, char16_t unit)
{
    out += QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
}

} // namespace

QString singleQuoted(const QString &value)
{
    QString out;
    out.reserve(value.size() + value.size() / 8 + 2);
    out += QLatin1Char('\'');
    const int size = value.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = value.at(i);
        const char16_t unit = c.unicode();
        switch (unit) {
        case u'\\':
            out += QLatin1String("\\\\");
            continue;
        case u'\'':
            out += QLatin1String("\\'");
            continue;
        case u'\n':
            out += QLatin1String("\\n");
            continue;
        case u'\r':
            out += QLatin1String("\\r");
            continue;
        case u'\t':
            out += QLatin1String("\\t");
            continue;
        case u'<':
            // "</script>" and "<!--" must not appear when the script sits inside an HTML page.
            out += QLatin1String("\\x3C");
            continue;
        case 0x2028:
        case 0x2029:
            // Line terminators in older JavaScript, even inside a string literal.
            appendUnicodeEscape(out, unit);
            continue;
        default:
            break;
        }
        if (unit < 0x20 || unit == 0x7f) {
            appendUnicodeEscape(out, unit);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < size && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
            continue;
        }
        if (c.isSurrogate()) {
            // A lone half of a pair would not survive the conversion to UTF-8 on its way to
            // the page; as an escape it arrives unchanged.
            appendUnicodeEscape(out, unit);
            continue;
        }
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString jsonArg(const QJsonValue &value)
{
    QString json;
    if (value.isObject()) {
        json = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    } else if (value.isArray()) {
        json = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    } else if (value.isUndefined()) {
        json = QStringLiteral("null");
    } else {
        // A scalar: serialise it inside an array and take the brackets off.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        json = QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
    }
    return QStringLiteral("JSON.parse(") + singleQuoted(json) + QLatin1Char(')');
}

QString guardedCall(const QString &function, const QStringList &arguments)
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
    return guards.join(QLatin1String(" && ")) + QLatin1String(" && ") + path + QLatin1Char('(') +
           arguments.join(QLatin1String(", ")) + QLatin1Char(')');
}

} // namespace PageScript
