#include "assistant/AssistantChatHistory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include "TestKit.h"

namespace {

QByteArray readFile()
{
    QFile file(assistantChatHistoryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QByteArray &content)
{
    QDir().mkpath(QFileInfo(assistantChatHistoryPath()).path());
    QFile file(assistantChatHistoryPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// The chat transcript file: the escapes read back exactly, and appending prunes by age.
class TestAssistantChatHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QFile::remove(assistantChatHistoryPath()); }

    void roundTrip_data();
    void roundTrip();
    void pruning();
    void lineWithoutTimestamp();
    void missingFile();
};

void TestAssistantChatHistory::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("path with backslash before n") << QStringLiteral("C:\\new\\table");
    QTest::newRow("multi-line with tabs") << QStringLiteral("one\n\ttwo\n\n");
    QTest::newRow("escape look-alikes") << QStringLiteral("\\n is not a line feed \\\\t");
    QTest::newRow("empty") << QString();
    QTest::newRow("trailing spaces and quotes") << QStringLiteral("it's \"done\"   ");
}

void TestAssistantChatHistory::roundTrip()
{
    QFETCH(QString, text);
    appendAssistantChatHistory(QStringLiteral("user"), text);
    const QByteArray file = readFile();
    QCOMPARE(file.count('\n'), 1);
    QCOMPARE(file.count('\t'), 2);
    const QJsonArray entries = readAssistantChatHistory();
    QCOMPARE(entries.size(), 1);
    const QJsonObject entry = entries.first().toObject();
    QCOMPARE(entry["role"].toString(), QStringLiteral("user"));
    QCOMPARE(entry["text"].toString(), text);
    QVERIFY(QDateTime::fromString(entry["timestamp"].toString(), Qt::ISODate).isValid());
    QCOMPARE(QFileInfo(assistantChatHistoryPath()).permissions() & 0x0077, 0);
}

void TestAssistantChatHistory::pruning()
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto stamp = [](const QDateTime &t) {
        return t.toString(Qt::ISODate).toUtf8();
    };
    writeFile(stamp(now.addDays(-8)) + "\tsystem\told\n" + stamp(now.addDays(-7).addSecs(60)) +
              "\tassistant\tweek\n\n" + "garbage line\n" + "not-a-time\tuser\tx\n" +
              stamp(now.addDays(-1)) + "\tuser\tyesterday\n");
    appendAssistantChatHistory(QStringLiteral("system"),
                               QStringLiteral("Daily tasks scheduled: 2 event(s) created on "
                                              "your calendar."));
    const QJsonArray entries = readAssistantChatHistory();
    QStringList texts;
    for (const QJsonValue &v : entries)
        texts << v.toObject()["text"].toString();
    QCOMPARE(texts, (QStringList{"week", "yesterday",
                                 "Daily tasks scheduled: 2 event(s) created on your calendar."}));
    QVERIFY(!readFile().contains("garbage"));

    // Nothing to drop: the file is only appended to.
    const QByteArray before = readFile();
    appendAssistantChatHistory(QStringLiteral("user"), QStringLiteral("again"));
    QVERIFY(readFile().startsWith(before));
}

void TestAssistantChatHistory::lineWithoutTimestamp()
{
    writeFile("user\tno time\\there\n");
    const QJsonArray entries = readAssistantChatHistory();
    QCOMPARE(entries.size(), 1);
    const QJsonObject entry = entries.first().toObject();
    QCOMPARE(entry["role"].toString(), QStringLiteral("user"));
    QCOMPARE(entry["text"].toString(), QStringLiteral("no time\there"));
    QVERIFY(!entry.contains("timestamp"));
    appendAssistantChatHistory(QStringLiteral("user"), QStringLiteral("next"));
    QCOMPARE(readAssistantChatHistory().size(), 1);
}

void TestAssistantChatHistory::missingFile()
{
    QVERIFY(readAssistantChatHistory().isEmpty());
    QVERIFY(!QFile::exists(assistantChatHistoryPath()));
}

TSV_TEST_GUILESS_MAIN(TestAssistantChatHistory)
#include "tst_assistantchathistory.moc"
