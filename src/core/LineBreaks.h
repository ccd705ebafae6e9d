#pragma once

// Line breaks in other people's text (mail headers, digests, calendars): what counts as one, and
// the text with each of them as a blank, so the text stays on one line of a prompt or a list.

#include <QChar>
#include <QString>

namespace LineBreaks {

// Line feed, carriage return, vertical tab, form feed, next line and the Unicode line and
// paragraph separators.
inline bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

inline QString toBlanks(QString text)
{
    for (QChar &c : text) {
        if (isLineBreak(c))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace LineBreaks
