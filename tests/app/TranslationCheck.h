#pragma once

// What a translation catalogue (.ts) must hold before it ships: every message finished, every
// plural form filled, the same placeholders and accelerators as its English source. Shared by the
// catalogue check and its table of hand-made messages.

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace TranslationCheck {

struct Message
{
    QString context;
    QString source;
    bool numerus = false;
    bool unfinished = false;
    QStringList translations; // one per plural form for a %n message, else one
};

// Plural forms of the nine languages, as Qt's lrelease counts them.
inline int pluralForms(const QString &language)
{
    static const QHash<QString, int> forms{{"de", 2}, {"fr", 2}, {"es", 2}, {"it", 2}, {"pt", 2},
                                           {"nl", 2}, {"pl", 3}, {"ja", 1}, {"zh", 1}};
    return forms.value(language, 2);
}

// The placeholders of a text: "%1".."%99", "%L1", and "%n" (sorted, each once).
inline QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%L?(\\d{1,2}|n)"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        QString one = it.next().captured(0);
        found.insert(one.remove(QLatin1Char('L')));
    }
    QStringList sorted(found.begin(), found.end());
    sorted.sort();
    return sorted;
}

// The accelerators of a text: each single "&" (a doubled "&&" is a plain ampersand).
inline int accelerators(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        ++count;
    }
    return count;
}

// What is wrong with one message in `language`, empty when it may ship.
inline QStringList problems(const Message &message, const QString &language)
{
    QStringList found;
    if (message.unfinished) {
        found.append(QStringLiteral("unfinished"));
    }
    // lupdate reads a \U escape in a source as a character of the private use area: the
    // program then asks for another text than the catalogue holds, and nothing is translated.
    for (const QChar c : message.source) {
        if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) {
            found.append(QStringLiteral("a private-use character in the source"));
            break;
        }
    }
    const int forms = message.numerus ? pluralForms(language) : 1;
    if (message.numerus && message.translations.size() < forms) {
        found.append(QStringLiteral("missing plural form (%1 of %2)")
                         .arg(message.translations.size())
                         .arg(forms));
    }
    const QStringList sourcePlaceholders = placeholders(message.source);
    const int sourceAccelerators = accelerators(message.source);
    for (const QString &translation : message.translations) {
        if (translation.trimmed().isEmpty()) {
            if (!message.unfinished) {
                found.append(QStringLiteral("empty translation"));
            }
            continue;
        }
        const QStringList own = placeholders(translation);
        if (own != sourcePlaceholders) {
            found.append(QStringLiteral("placeholders %1 instead of %2")
                             .arg(own.join(QLatin1Char(' ')),
                                  sourcePlaceholders.join(QLatin1Char(' '))));
        }
        if (accelerators(translation) != sourceAccelerators) {
            found.append(QStringLiteral("%1 accelerator(s) instead of %2")
                             .arg(accelerators(translation))
                             .arg(sourceAccelerators));
        }
    }
    if (message.translations.isEmpty() && !message.unfinished) {
        found.append(QStringLiteral("empty translation"));
    }
    found.removeDuplicates();
    return found;
}

// The messages of a .ts file and its language; false with `error` set when it cannot be read.
inline bool read(const QString &path, QList<Message> *messages, QString *language, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            current = Message{};
            current.context = context;
            current.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            current.unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            if (current.numerus) {
                while (xml.readNextStartElement()) {
                    current.translations.append(xml.readElementText());
                }
            } else {
                current.translations.append(xml.readElementText());
            }
            messages->append(current);
        }
    }
    if (xml.hasError()) {
        *error = xml.errorString();
        return false;
    }
    return true;
}

// The lines of lupdate's output that are warnings: everything but its progress report.
inline QStringList lupdateWarnings(const QString &output)
{
    static const QRegularExpression progress(
        QStringLiteral("^(Updating '.*'\\.\\.\\.|\\s+Found \\d+ source text\\(s\\).*|"
                       "\\s+Removed \\d+ obsolete entries|\\s+Kept \\d+ obsolete entries|"
                       "Scanning directory '.*'\\.\\.\\.|\\s*)$"));
    QStringList warnings;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (!progress.match(line).hasMatch()) {
            warnings.append(line);
        }
    }
    return warnings;
}

} // namespace TranslationCheck
