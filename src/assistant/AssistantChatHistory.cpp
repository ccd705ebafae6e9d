#include "assistant/AssistantChatHistory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>

#include "core/JsonFile.h"
#include "core/PrivateFiles.h"

namespace {

const QString Tag = QStringLiteral("[AssistantChat]");
// The transcript is seven days of chat; anything far larger is not one to read whole.
constexpr qint64 MaxHistoryBytes = 64 * 1024 * 1024;

QString escaped(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return out;
}

QString unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('\\') || next == QLatin1Char('n') || next == QLatin1Char('t')) {
                out += next == QLatin1Char('n')   ? QChar(u'\n')
                       : next == QLatin1Char('t') ? QChar(u'\t')
                                                  : QChar(u'\\');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void prune(const QString &path)
{
    QFile file(path);
    if (file.size() > MaxHistoryBytes) {
        qWarning("%s %s is larger than %lld bytes; not pruned", qPrintable(Tag), qPrintable(path),
                 qlonglong(MaxHistoryBytes));
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString content = QString::fromUtf8(file.readAll());
    file.close();
    QStringList lines = content.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QDateTime cutoff = QDateTime::currentDateTime().addDays(-7);
    QStringList kept;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const QDateTime stamp = QDateTime::fromString(line.left(tab), Qt::ISODate);
        if (stamp.isValid() && stamp >= cutoff)
            kept.append(line);
    }
    if (kept.size() == lines.size())
        return;
    QByteArray bytes;
    for (const QString &line : std::as_const(kept))
        bytes += line.toUtf8() + '\n';
    JsonFile::saveBytes(path, bytes, Tag);
}

} // namespace

QString assistantChatHistoryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/assistant") + QStringLiteral("/chat-history.txt");
}

void appendAssistantChatHistory(const QString &role, const QString &text)
{
    const QString path = assistantChatHistoryPath();
    PrivateFiles::makeFolder(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        qWarning("%s cannot open %s: %s; message not recorded", qPrintable(Tag), qPrintable(path),
                 qPrintable(file.errorString()));
        return;
    }
    // The transcript holds what the chat said about one's mail: the owner's alone.
    PrivateFiles::narrow(path);
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('\t') +
                         role + QLatin1Char('\t') + escaped(text) + QLatin1Char('\n');
    if (file.write(line.toUtf8()) < 0)
        qWarning("%s could not write %s: %s", qPrintable(Tag), qPrintable(path),
                 qPrintable(file.errorString()));
    file.close();
    prune(path);
}

QJsonArray readAssistantChatHistory()
{
    QJsonArray entries;
    QFile file(assistantChatHistoryPath());
    if (file.size() > MaxHistoryBytes) {
        qWarning("%s %s is larger than %lld bytes; not read", qPrintable(Tag),
                 qPrintable(file.fileName()), qlonglong(MaxHistoryBytes));
        return entries;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        const qsizetype first = line.indexOf(QLatin1Char('\t'));
        if (line.isEmpty() || first < 0)
            continue;
        const qsizetype second = line.indexOf(QLatin1Char('\t'), first + 1);
        QJsonObject entry;
        if (second >= 0) {
            const QString stamp = line.left(first);
            entry.insert(QStringLiteral("role"), line.mid(first + 1, second - first - 1));
            entry.insert(QStringLiteral("text"), unescaped(QStringView(line).mid(second + 1)));
            if (!stamp.isEmpty())
                entry.insert(QStringLiteral("timestamp"), stamp);
        } else {
            entry.insert(QStringLiteral("role"), line.left(first));
            entry.insert(QStringLiteral("text"), unescaped(QStringView(line).mid(first + 1)));
        }
        entries.append(entry);
    }
    return entries;
}
