#pragma once

#include <QChar>
#include <QString>

namespace PageFileName {

// A file name a page chose (a download's or a captured image's), reduced to a base name that
// stays inside the folder it is saved in: no folders, no NUL, no leading dots (no hidden files),
// at most 200 characters; `fallback` when nothing is left.
inline QString baseName(const QString &suggested, const QString &fallback)
{
    QString name = suggested;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    name.remove(QChar(0));
    // Blanks before a dot would otherwise bring the hidden name back once trimmed.
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front().isSpace()))
        name.remove(0, 1);
    name = name.trimmed().left(200);
    return name.isEmpty() ? fallback : name;
}

} // namespace PageFileName
