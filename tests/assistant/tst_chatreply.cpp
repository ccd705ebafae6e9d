// The assistant chat's reply: the split into visible text and action block, and what each end of
// a run shows (text with actions, or an error), so that every run answers the page.
#include "assistant/AssistantChatReply.h"

#include <QJsonDocument>
#include <QTest>

#include "TestKit.h"

Q_DECLARE_METATYPE(ClaudeRun::EndKind)

namespace {

QString names(const QJsonArray &actions)
{
    QStringList out;
    for (const QJsonValue &action : actions)
        out << action.toObject().value("action").toString();
    return out.join(',');
}

} // namespace

class TestChatReply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data();
    void split();
    void answer_data();
    void answer();
};

void TestChatReply::split_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("actions");
    QTest::newRow("no block") << "Just text."
                              << "Just text."
                              << "";
    QTest::newRow("sentence then block")
        << "Done, starred it.\n\n```ACTION_BLOCK\n[{\"action\": \"star\", \"messageId\": "
           "\"m1\"}]\n```"
        << "Done, starred it."
        << "star";
    QTest::newRow("text on the marker line and after the fence is ignored")
        << "Ok.\n```ACTION_BLOCK json\n[{\"action\":\"delete\"}]\n```\nAlso this [{}]"
        << "Ok."
        << "delete";
    QTest::newRow("no closing fence") << "Ok.\n```ACTION_BLOCK\n[{\"action\":\"star\"}]"
                                      << "Ok."
                                      << "";
    QTest::newRow("object instead of array") << "Ok.\n```ACTION_BLOCK\n{\"action\":\"star\"}\n```"
                                             << "Ok."
                                             << "";
    QTest::newRow("not JSON") << "Ok.\n```ACTION_BLOCK\n[star]\n```"
                              << "Ok."
                              << "";
    QTest::newRow("marker in lower case is text")
        << "Ok.\n```action_block\n[{\"action\":\"star\"}]\n```"
        << "Ok.\n```action_block\n[{\"action\":\"star\"}]\n```"
        << "";
    QTest::newRow("two blocks: the first only, nothing after it shown")
        << "Ok.\n```ACTION_BLOCK\n[{\"action\":\"star\"}]\n```\nMore\n```ACTION_BLOCK\n"
           "[{\"action\":\"delete\"}]\n```"
        << "Ok."
        << "star";
    QTest::newRow("marker with no line after it") << "Ok. ```ACTION_BLOCK"
                                                  << "Ok."
                                                  << "";
}

void TestChatReply::split()
{
    QFETCH(QString, reply);
    QFETCH(QString, visible);
    QFETCH(QString, actions);
    const AssistantChatReplyParts parts = splitAssistantChatReply(reply);
    QCOMPARE(parts.visibleText, visible);
    QCOMPARE(names(parts.actions), actions);
}

void TestChatReply::answer_data()
{
    QTest::addColumn<ClaudeRun::EndKind>("kind");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardError");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("actions");
    const QString block = "```ACTION_BLOCK\n[{\"action\":\"star\",\"messageId\":\"m1\"},"
                          "{\"action\":\"mark_read\",\"messageId\":\"m1\"}]\n```";
    const QString err300 = QString(" ") + QString(250, 'e') + QString(49, 'f');
    using K = ClaudeRun::EndKind;
    QTest::newRow("reply") << K::Reply << "Hello." << 0 << ""
                           << "Hello."
                           << ""
                           << "";
    QTest::newRow("only a block") << K::Reply << block << 0 << ""
                                  << QString::fromUtf8(
                                         "Working on it — 2 action(s): star, mark_read")
                                  << ""
                                  << "star,mark_read";
    QTest::newRow("block element without an action name")
        << K::Reply << "```ACTION_BLOCK\n[{\"action\":\"star\"},{\"x\":1},7]\n```" << 0 << ""
        << QString::fromUtf8("Working on it — 3 action(s): star, , ") << ""
        << "star,,";
    QTest::newRow("unreadable block and no text: the reply's start")
        << K::Reply << "```ACTION_BLOCK\n[oops" << 0 << ""
        << "```ACTION_BLOCK\n[oops"
        << ""
        << "";
    QTest::newRow("output despite exit 1") << K::Reply << "Partial.\n" + block << 1 << "boom"
                                           << "Partial."
                                           << ""
                                           << "star,mark_read";
    QTest::newRow("exit 1, 300 characters of standard error")
        << K::ExitError << "" << 1 << err300 << ""
        << "Claude error (exit 1): " + err300.left(200).trimmed() << "";
    QTest::newRow("empty") << K::EmptyReply << "" << 0 << ""
                           << ""
                           << "Claude returned an empty response. Try again."
                           << "";
    QTest::newRow("hung, nothing written") << K::TimedOut << "" << -1 << ""
                                           << ""
                                           << "Claude did not answer in time, so the run "
                                              "was stopped. Try again."
                                           << "";
    QTest::newRow("hung after writing") << K::TimedOut << "So far" << -1 << ""
                                        << "So far"
                                        << ""
                                        << "";
    QTest::newRow("not installed") << K::NotInstalled << "" << -1 << ""
                                   << ""
                                   << "Claude CLI not found. Install Claude Code to chat."
                                   << "";
    QTest::newRow("not startable") << K::FailedToStart << "" << -1 << ""
                                   << ""
                                   << "Claude Code could not be started."
                                   << "";
}

void TestChatReply::answer()
{
    QFETCH(ClaudeRun::EndKind, kind);
    QFETCH(QString, reply);
    QFETCH(int, exitCode);
    QFETCH(QString, standardError);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QString, actions);
    ClaudeRun::End end;
    end.kind = kind;
    end.reply = reply.trimmed();
    end.exitCode = exitCode;
    end.standardError = standardError;
    const AssistantChatAnswer answer = assistantChatAnswer(end);
    QCOMPARE(answer.text, text);
    QCOMPARE(answer.error, error);
    QCOMPARE(names(answer.actions), actions);
    // Exactly one of the two, so the page always leaves its busy state.
    QVERIFY(answer.text.isEmpty() != answer.error.isEmpty());
}

TSV_TEST_GUILESS_MAIN(TestChatReply)
#include "tst_chatreply.moc"
