#include "assistant/EmailActionTracker.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include "AssistantFixture.h"
#include "core/ClaudeOneShot.h"

using AssistantFixture::GmailPrefix;
using TestKit::HttpReply;
using TestKit::HttpRequest;
using TestKit::StandInReply;

Q_DECLARE_METATYPE(EmailAction)

// The tracker against the product's API server and Gmail on one fake server, the judgement by
// the stand-in claude; the digest comes from a digests.json written before the manager starts.
class TestEmailActionTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { QVERIFY(!AssistantFixture::logShowsSecret()); }

    void compareThreadState_data();
    void compareThreadState();
    void openAndCloseEndToEnd();
    void openAndCloseFailures_data();
    void openAndCloseFailures();

    void judgementPromptAndReply();
    void deletedIsDismissedWithoutClaude();
    void replies_data();
    void replies();
    void judgementIsKilledAtItsLimit();
    void recommendationChecks_data();
    void recommendationChecks();

    void logFileNames_data();
    void logFileNames();
    void logKeepsTheNewest200AndReadsBack();
    void unparsableLogIsKeptAside();
    void unreadableLogIsNotReplaced();

private:
    struct Setup
    {
        AssistantFixture::Environment env;
        std::unique_ptr<AssistantManager> manager;
        std::unique_ptr<EmailActionTracker> tracker;
    };
    // Signed in, a.b@x.com's digest holding m1 (thread t1) in `bucket`, the manager and tracker.
    static std::unique_ptr<Setup> setUp(const QString &bucket = QStringLiteral("medium"),
                                        const QString &subject = QStringLiteral("Contract"));
    static void routeCheck(Setup &s, const QByteArray &labels, int threadMessages = 1);
    static QJsonObject readLog(const Setup &s, const QString &email);
};

namespace {

const QString Email = QStringLiteral("a.b@x.com");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestEmailActionTracker::initTestCase()
{
    AssistantFixture::captureLog();
    qputenv(EmailActionTracker::CheckDelayEnv, "200");
}

std::unique_ptr<TestEmailActionTracker::Setup>
TestEmailActionTracker::setUp(const QString &bucket, const QString &subject)
{
    auto s = std::make_unique<Setup>();
    if (!s->env.ok || !s->env.signIn())
        return nullptr;
    const QString dir = s->env.home.appDataDir() + QStringLiteral("/assistant");
    QDir().mkpath(dir);
    QJsonObject item{{"messageId", "m1"},   {"threadId", "t1"},
                     {"providerEmail", Email}, {"from", "Ann <ann@x.com>"},
                     {"subject", subject},  {"summary", "Asks to sign %1 by Friday."},
                     {"priority", "medium"}};
    if (bucket == QLatin1String("needs_reply"))
        item.insert("needsReply", true);
    else if (bucket != QLatin1String("medium"))
        item.insert("priority", bucket);
    QFile digests(dir + QStringLiteral("/digests.json"));
    if (!digests.open(QIODevice::WriteOnly))
        return nullptr;
    digests.write(QJsonDocument(QJsonArray{QJsonObject{
                                    {"providerEmail", Email}, {"items", QJsonArray{item}}}})
                      .toJson());
    digests.close();
    s->manager = std::make_unique<AssistantManager>(s->env.account.get());
    s->tracker = std::make_unique<EmailActionTracker>(s->manager.get(), s->env.account.get());
    return s;
}

void TestEmailActionTracker::routeCheck(Setup &s, const QByteArray &labels, int threadMessages)
{
    QByteArray messages;
    for (int i = 1; i <= threadMessages; ++i)
        messages += (i > 1 ? "," : "") + QByteArray(R"({"id":"m)") + QByteArray::number(i) +
                    R"("})";
    s.env.server.route("GET", GmailPrefix + "/threads/t1",
                       HttpReply::json(R"({"id":"t1","messages":[)" + messages + "]}"));
    s.env.server.route("GET", GmailPrefix + "/drafts", HttpReply::json(R"({"drafts":[]})"));
    s.env.server.route("GET", GmailPrefix + "/messages/m1",
                       HttpReply::json(R"({"id":"m1","labelIds":)" + labels + "}"));
}

QJsonObject TestEmailActionTracker::readLog(const Setup &s, const QString &email)
{
    return QJsonDocument::fromJson(readFile(s.tracker->actionLogPath(email))).object();
}

void TestEmailActionTracker::compareThreadState_data()
{
    QTest::addColumn<QStringList>("snapshotIds");
    QTest::addColumn<QString>("threadId");
    QTest::addColumn<QByteArray>("thread");
    QTest::addColumn<QByteArray>("drafts");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<EmailAction>("expected");

    const QStringList one{"m1"};
    const QByteArray sameThread = R"({"messages":[{"id":"m1"}]})";
    QTest::newRow("trash beats inbox")
        << one << "t1" << sameThread << QByteArray("[]")
        << QByteArray(R"({"labelIds":["INBOX","TRASH"]})") << EmailAction::Deleted;
    QTest::newRow("a new sent message beats a draft")
        << one << "t1"
        << QByteArray(R"({"messages":[{"id":"m1"},{"id":"m2","labelIds":["SENT"]}]})")
        << QByteArray(R"([{"message":{"threadId":"t1"}}])")
        << QByteArray(R"({"labelIds":["INBOX"]})") << EmailAction::Replied;
    QTest::newRow("a new foreign message is no reply")
        << one << "t1"
        << QByteArray(R"({"messages":[{"id":"m1"},{"id":"m2","labelIds":["INBOX"]}]})")
        << QByteArray("[]") << QByteArray(R"({"labelIds":["INBOX"]})") << EmailAction::ViewedOnly;
    QTest::newRow("the same count is no reply, even with a new sent id")
        << QStringList{"m1", "m0"} << "t1"
        << QByteArray(R"({"messages":[{"id":"m1"},{"id":"m2","labelIds":["SENT"]}]})")
        << QByteArray("[]") << QByteArray(R"({"labelIds":[]})") << EmailAction::Archived;
    QTest::newRow("a draft in the thread")
        << one << "t1" << sameThread
        << QByteArray(R"([{"message":{"threadId":"t9"}},{"message":{"threadId":"t1"}}])")
        << QByteArray(R"({"labelIds":["INBOX"]})") << EmailAction::DraftedReply;
    QTest::newRow("inbox only") << one << "t1" << sameThread << QByteArray("[]")
                                << QByteArray(R"({"labelIds":["INBOX","UNREAD"]})")
                                << EmailAction::ViewedOnly;
    QTest::newRow("nothing: archived") << one << "t1" << QByteArray("{}") << QByteArray("[]")
                                       << QByteArray("{}") << EmailAction::Archived;
    QTest::newRow("an empty snapshot sees neither reply nor draft")
        << QStringList() << ""
        << QByteArray(R"({"messages":[{"id":"m1"},{"id":"m2","labelIds":["SENT"]}]})")
        << QByteArray(R"([{"message":{"threadId":""}}])")
        << QByteArray(R"({"labelIds":["inbox"]})") << EmailAction::Archived;
}

void TestEmailActionTracker::compareThreadState()
{
    QFETCH(QStringList, snapshotIds);
    QFETCH(QString, threadId);
    QFETCH(QByteArray, thread);
    QFETCH(QByteArray, drafts);
    QFETCH(QByteArray, message);
    QFETCH(EmailAction, expected);
    ThreadSnapshot snapshot;
    snapshot.messageId = QStringLiteral("m1");
    snapshot.threadId = threadId;
    snapshot.messageIds = snapshotIds;
    QCOMPARE(EmailActionTracker::compareThreadState(snapshot,
                                                    QJsonDocument::fromJson(thread).object(),
                                                    QJsonDocument::fromJson(drafts).array(),
                                                    QJsonDocument::fromJson(message).object()),
             expected);
}

void TestEmailActionTracker::openAndCloseEndToEnd()
{
    auto s = setUp();
    QVERIFY(s);
    s->env.claude->setDefaultReply({R"({"instruction":"keep"})", {}, 0});
    routeCheck(*s, R"(["INBOX"])", 2);
    QSignalSpy detected(s->tracker.get(), &EmailActionTracker::actionDetected);

    s->tracker->recordEmailOpened(Email, "m1", "t1");
    QTRY_VERIFY(s->tracker->hasSnapshot("m1"));
    QCOMPARE(s->tracker->snapshot("m1").messageIds, QStringList({"m1", "m2"}));
    QCOMPARE(s->env.requestsStarting(GmailPrefix).size(), 1);

    // A new sent message arrives in the thread while the popup is open.
    s->env.server.route(
        "GET", GmailPrefix + "/threads/t1",
        HttpReply::json(
            R"({"messages":[{"id":"m1"},{"id":"m2"},{"id":"m3","labelIds":["SENT"]}]})"));
    s->env.server.clearRequests();
    s->tracker->onEmailPopupClosed(Email, "m1", "t1");
    QTRY_COMPARE(detected.size(), 1);
    QCOMPARE(detected.first(), QVariantList({"m1", "replied"}));

    const QList<HttpRequest> gmail = s->env.requestsStarting(GmailPrefix);
    QCOMPARE(gmail.size(), 3);
    QCOMPARE(gmail.at(0).path, GmailPrefix + "/threads/t1");
    QCOMPARE(gmail.at(0).query.queryItemValue("format"), QStringLiteral("metadata"));
    QCOMPARE(gmail.at(1).path, GmailPrefix + "/drafts");
    QCOMPARE(gmail.at(1).query.queryItemValue("maxResults"), QStringLiteral("10"));
    QCOMPARE(gmail.at(2).path, GmailPrefix + "/messages/m1");
    QCOMPARE(gmail.at(2).query.queryItemValue("format"), QStringLiteral("minimal"));
    for (const HttpRequest &r : gmail)
        QCOMPARE(r.header("authorization"), "Bearer " + AssistantFixture::accessTokenFor("a.b@x.com"));
    QVERIFY(!s->tracker->hasSnapshot("m1"));

    const QString path = s->env.home.appDataDir() + "/assistant/action-log-a_b_at_x_com.json";
    QCOMPARE(s->tracker->actionLogPath(Email), path);
    const QByteArray bytes = readFile(path);
    QVERIFY(!bytes.contains('\n'));
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(root.value("version").toInt(), 1);
    const QJsonArray entries = root.value("entries").toArray();
    QCOMPARE(entries.size(), 1);
    const QJsonObject entry = entries.first().toObject();
    QCOMPARE(entry.value("action").toString(), QStringLiteral("replied"));
    QCOMPARE(entry.value("threadId").toString(), QStringLiteral("t1"));
    QVERIFY(entry.value("detectedAt").toString().endsWith('Z'));
    QVERIFY(entry.value("judgment").toObject().contains("followUpMinutes"));
}

void TestEmailActionTracker::openAndCloseFailures_data()
{
    QTest::addColumn<QString>("threadId");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("snapshotStatus");
    QTest::addColumn<bool>("closeEarly");
    QTest::addColumn<QString>("expected"); // empty: nothing detected
    QTest::addColumn<QString>("checkedThreadPath");

    QTest::newRow("no thread id: basic snapshot, read under the message id")
        << "" << true << 200 << false << "viewed_only" << "/threads/m1";
    QTest::newRow("failed snapshot: no reply can be seen")
        << "t1" << true << 500 << false << "viewed_only" << "/threads/t1";
    QTest::newRow("no session: nothing is sent") << "t1" << false << 200 << false << "" << "";
    QTest::newRow("closed before the snapshot arrived") << "t1" << true << 200 << true << "" << "";
}

void TestEmailActionTracker::openAndCloseFailures()
{
    QFETCH(QString, threadId);
    QFETCH(bool, signedIn);
    QFETCH(int, snapshotStatus);
    QFETCH(bool, closeEarly);
    QFETCH(QString, expected);
    QFETCH(QString, checkedThreadPath);

    auto s = setUp();
    QVERIFY(s);
    if (!signedIn)
        s->env.account->logout();
    routeCheck(*s, R"(["INBOX"])", 1);
    // Even with a sent message the check cannot call it a reply without the snapshot's ids.
    const HttpReply threadNow = HttpReply::json(
        R"({"messages":[{"id":"m1"},{"id":"m3","labelIds":["SENT"]}]})");
    s->env.server.route("GET", GmailPrefix + "/threads/m1", threadNow);
    HttpReply snapshotReply = HttpReply::json(R"({"messages":[{"id":"m1"}]})", snapshotStatus);
    if (closeEarly)
        snapshotReply.delayMs = 600;
    s->env.server.route("GET", GmailPrefix + "/threads/t1", snapshotReply);
    QSignalSpy detected(s->tracker.get(), &EmailActionTracker::actionDetected);

    s->tracker->recordEmailOpened(Email, "m1", threadId);
    if (closeEarly) {
        QTRY_COMPARE(s->env.requestsTo(GmailPrefix + "/threads/t1").size(), 1);
    } else if (signedIn) {
        QTRY_VERIFY(s->tracker->hasSnapshot("m1"));
        s->env.server.route("GET", GmailPrefix + "/threads/t1", threadNow);
    } else {
        QTest::qWait(300);
        QVERIFY(!s->tracker->hasSnapshot("m1"));
    }
    s->env.server.clearRequests();
    s->tracker->onEmailPopupClosed(Email, "m1", threadId);

    if (expected.isEmpty()) {
        QTest::qWait(900);
        QCOMPARE(detected.size(), 0);
        QVERIFY(s->env.requestsStarting(GmailPrefix + "/drafts").isEmpty());
        if (!signedIn)
            QVERIFY(s->env.server.requests().isEmpty());
        QVERIFY(!QFile::exists(s->tracker->actionLogPath(Email)));
        return;
    }
    QTRY_COMPARE(detected.size(), 1);
    QCOMPARE(detected.first().at(1).toString(), expected);
    QCOMPARE(s->env.requestsStarting(GmailPrefix).first().path, GmailPrefix + checkedThreadPath);
    QCOMPARE(s->tracker->actionLog(Email).first().threadId, threadId);
}

void TestEmailActionTracker::judgementPromptAndReply()
{
    // The summary holds "%1": it reaches the prompt as written, never expanded again.
    auto s = setUp(QStringLiteral("high"), QStringLiteral("Re: %5 and %3"));
    QVERIFY(s);
    s->env.claude->setDefaultReply(
        {"Sure:\n```json\n{\"instruction\":\"move_bucket\",\"newBucket\":\"low\","
         "\"followUpMinutes\":30,\"reason\":\"just news\"}\n```\nDone.",
         {},
         0});
    routeCheck(*s, R"(["INBOX"])");
    QSignalSpy recommended(s->tracker.get(), &EmailActionTracker::digestUpdateRecommended);
    s->tracker->recordEmailOpened(Email, "m1", "t1");
    QTRY_VERIFY(s->tracker->hasSnapshot("m1"));
    s->tracker->onEmailPopupClosed(Email, "m1", "t1");
    QTRY_COMPARE(recommended.size(), 1);
    QCOMPARE(recommended.first(), QVariantList({"m1", "move_bucket", "low", 30}));

    QCOMPARE(EmailActionTracker::microPromptTemplate().size(), 916);
    QVERIFY(!EmailActionTracker::microPromptTemplate().endsWith('\n'));
    const TestKit::StandInCall call = s->env.claude->calls().first();
    QString expected = EmailActionTracker::microPromptTemplate();
    expected.replace("%1", "Ann <ann@x.com>")
        .replace("%2", "Re: %5 and %3")
        .replace("- Current bucket: %3", "- Current bucket: high")
        .replace("%4", "Asks to sign %1 by Friday.")
        .replace("ACTION TAKEN: %5", "ACTION TAKEN: viewed_only");
    QCOMPARE(QString::fromUtf8(call.stdinData), expected);
    QCOMPARE(call.args.mid(0, 3), QStringList({"-p", "--output-format", "text"}));
    QVERIFY(call.args.contains("--disallowedTools") && call.args.contains("Bash"));
    QVERIFY(!call.workingDir.isEmpty() && call.workingDir != QDir::currentPath());

    // The judgement reached the file at once.
    const QJsonObject entry = readLog(*s, Email).value("entries").toArray().first().toObject();
    QVERIFY(entry.value("applied").toBool());
    QCOMPARE(entry.value("judgment").toObject().value("reason").toString(),
             QStringLiteral("just news"));
}

void TestEmailActionTracker::deletedIsDismissedWithoutClaude()
{
    auto s = setUp();
    QVERIFY(s);
    routeCheck(*s, R"(["TRASH"])");
    QSignalSpy recommended(s->tracker.get(), &EmailActionTracker::digestUpdateRecommended);
    s->tracker->recordEmailOpened(Email, "m1", "t1");
    QTRY_VERIFY(s->tracker->hasSnapshot("m1"));
    s->tracker->onEmailPopupClosed(Email, "m1", "t1");
    QTRY_COMPARE(recommended.size(), 1);
    QCOMPARE(recommended.first(), QVariantList({"m1", "dismiss", "", 0}));
    QTest::qWait(200);
    QVERIFY(s->env.claude->calls().isEmpty());
    QVERIFY(!s->tracker->actionLog(Email).first().applied);
    QVERIFY(s->tracker->isRecommendationAllowed("m1", "dismiss", ""));
}

void TestEmailActionTracker::replies_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("recommends");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<int>("minutes");

    QTest::newRow("prose around the object")
        << QByteArray("I think:\n{\"instruction\":\"keep\",\"followUpMinutes\":5} (sure)") << true
        << "keep" << 5;
    QTest::newRow("two objects are no JSON")
        << QByteArray(R"({"instruction":"keep"} and {"instruction":"dismiss"})") << false << ""
        << 0;
    QTest::newRow("no followUpMinutes gives 0")
        << QByteArray(R"({"instruction":"set_followup"})") << true << "set_followup" << 0;
    QTest::newRow("an unknown instruction is passed on")
        << QByteArray(R"({"instruction":"forward_to_all"})") << true << "forward_to_all" << 0;
    QTest::newRow("no braces") << QByteArray("I cannot decide.") << false << "" << 0;
}

void TestEmailActionTracker::replies()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, recommends);
    QFETCH(QString, instruction);
    QFETCH(int, minutes);
    TestKit::TempHome home;
    EmailActionTracker tracker(nullptr, nullptr);
    ActionLogEntry first;
    first.messageId = QStringLiteral("m1");
    ActionLogEntry second = first;
    tracker.appendEntry(Email, first);
    tracker.appendEntry(Email, second);
    QSignalSpy recommended(&tracker, &EmailActionTracker::digestUpdateRecommended);
    tracker.parseMicroResult(QStringLiteral("m1"), output);
    QCOMPARE(recommended.size(), recommends ? 1 : 0);
    const QList<ActionLogEntry> log = tracker.actionLog(Email);
    QCOMPARE(log.at(0).applied, recommends);
    QVERIFY(!log.at(1).applied); // only the oldest unjudged entry
    if (!recommends)
        return;
    QCOMPARE(recommended.first().at(1).toString(), instruction);
    QCOMPARE(recommended.first().at(3).toInt(), minutes);
    QCOMPARE(log.at(0).instruction, instruction);
}

void TestEmailActionTracker::judgementIsKilledAtItsLimit()
{
    TestKit::ScopedEnv limit(EmailActionTracker::JudgementTimeoutEnv, "300");
    auto s = setUp();
    QVERIFY(s);
    StandInReply hang;
    hang.hang = true;
    s->env.claude->setDefaultReply(hang);
    routeCheck(*s, R"(["INBOX"])");
    QSignalSpy recommended(s->tracker.get(), &EmailActionTracker::digestUpdateRecommended);
    AssistantFixture::logLines().clear();
    s->tracker->recordEmailOpened(Email, "m1", "t1");
    QTRY_VERIFY(s->tracker->hasSnapshot("m1"));
    s->tracker->onEmailPopupClosed(Email, "m1", "t1");
    QTRY_VERIFY(AssistantFixture::logLines().contains(
        QStringLiteral("[ActionTracker] Micro-prompt timed out — killing")));
    QCOMPARE(recommended.size(), 0);
    QTRY_COMPARE(s->tracker->findChildren<ClaudeOneShot *>().size(), 0);
}

void TestEmailActionTracker::recommendationChecks_data()
{
    QTest::addColumn<QString>("bucket");
    QTest::addColumn<QString>("action"); // the newest logged action; empty: none logged
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("newBucket");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("read, low: dismiss") << "low" << "viewed_only" << "dismiss" << "" << true;
    QTest::newRow("read, high: no dismiss") << "high" << "viewed_only" << "dismiss" << "" << false;
    QTest::newRow("read, needs reply: no dismiss")
        << "needs_reply" << "viewed_only" << "dismiss" << "" << false;
    QTest::newRow("replied, high: dismiss") << "high" << "replied" << "dismiss" << "" << true;
    QTest::newRow("archived: dismiss") << "high" << "archived" << "dismiss" << "" << true;
    QTest::newRow("nothing logged: no dismiss") << "low" << "" << "dismiss" << "" << false;
    QTest::newRow("move to a bucket") << "high" << "viewed_only" << "move_bucket" << "low" << true;
    QTest::newRow("move nowhere") << "high" << "viewed_only" << "move_bucket" << "" << false;
    QTest::newRow("move to auto") << "high" << "viewed_only" << "move_bucket" << "auto" << false;
    QTest::newRow("instruction in another case")
        << "low" << "viewed_only" << "Dismiss" << "" << false;
    QTest::newRow("keep") << "high" << "viewed_only" << "keep" << "" << true;
    QTest::newRow("unknown") << "high" << "viewed_only" << "archive" << "" << false;
}

void TestEmailActionTracker::recommendationChecks()
{
    QFETCH(QString, bucket);
    QFETCH(QString, action);
    QFETCH(QString, instruction);
    QFETCH(QString, newBucket);
    QFETCH(bool, allowed);
    auto s = setUp(bucket);
    QVERIFY(s);
    if (!action.isEmpty()) {
        ActionLogEntry older;
        older.messageId = QStringLiteral("m1");
        older.action = QStringLiteral("archived");
        older.detectedAt = QDateTime::currentDateTimeUtc().addSecs(-60);
        ActionLogEntry newest = older;
        newest.action = action;
        newest.detectedAt = QDateTime::currentDateTimeUtc();
        s->tracker->appendEntry(Email, older);
        s->tracker->appendEntry(Email, newest);
    }
    QCOMPARE(s->tracker->isRecommendationAllowed("m1", instruction, newBucket), allowed);
}

void TestEmailActionTracker::logFileNames_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("stem"); // empty: a hashed name, checked below

    QTest::newRow("readable") << "a.b@x.com" << "a_b_at_x_com";
    QTest::newRow("plus and minus") << "Ann+news-1@x.co" << "Ann+news-1_at_x_co";
    QTest::newRow("underscore") << "a_b@x.com" << "";
    QTest::newRow("_at_ twice") << "a.at.b@c.com" << "";
    QTest::newRow("_at_ twice the other way") << "a@b.at.c.com" << "";
    QTest::newRow("overlapping _at_") << "a.at@x" << "";
    QTest::newRow("slash") << "../../etc@x.com" << "";
    QTest::newRow("no at sign") << "abc" << "";
}

void TestEmailActionTracker::logFileNames()
{
    QFETCH(QString, email);
    QFETCH(QString, stem);
    const QString name = EmailActionTracker::logFileStem(email);
    if (!stem.isEmpty()) {
        QCOMPARE(name, stem);
        return;
    }
    QVERIFY(!name.contains('/') && !name.contains('.'));
    QCOMPARE(name, EmailActionTracker::logFileStem(email)); // stable
    QVERIFY(name.contains(QRegularExpression("-[0-9a-f]{8}$")));
    // None of the table's e-mails shares a file with another.
    const QStringList all{"a.b@x.com",    "Ann+news-1@x.co", "a_b@x.com", "a.at.b@c.com",
                          "a@b.at.c.com", "a.at@x",          "../../etc@x.com", "abc"};
    for (const QString &other : all)
        if (other != email)
            QVERIFY2(EmailActionTracker::logFileStem(other) != name, qPrintable(other));
}

void TestEmailActionTracker::logKeepsTheNewest200AndReadsBack()
{
    TestKit::TempHome home;
    const QDateTime start = QDateTime::fromString("2026-01-02T03:04:05Z", Qt::ISODate);
    {
        EmailActionTracker tracker(nullptr, nullptr);
        for (int i = 0; i < 201; ++i) {
            ActionLogEntry entry;
            entry.messageId = QStringLiteral("m%1").arg(i);
            entry.action = QStringLiteral("viewed_only");
            entry.detectedAt = start.addSecs(i);
            tracker.appendEntry(Email, entry);
        }
        QCOMPARE(tracker.actionLog(Email).size(), 201);
    }
    EmailActionTracker restarted(nullptr, nullptr);
    restarted.loadActionLog(Email);
    const QList<ActionLogEntry> log = restarted.actionLog(Email);
    QCOMPARE(log.size(), 200);
    QCOMPARE(log.first().messageId, QStringLiteral("m1"));
    QCOMPARE(log.last().messageId, QStringLiteral("m200"));
    QCOMPARE(log.last().detectedAt, start.addSecs(200));
    QCOMPARE(log.last().action, QStringLiteral("viewed_only"));
}

void TestEmailActionTracker::unparsableLogIsKeptAside()
{
    TestKit::TempHome home;
    EmailActionTracker tracker(nullptr, nullptr);
    const QString path = tracker.actionLogPath(Email);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"entries\":[");
    file.close();
    tracker.appendEntry(Email, ActionLogEntry());
    QCOMPARE(tracker.actionLog(Email).size(), 1);
    const QStringList aside =
        QDir(QFileInfo(path).path()).entryList({QFileInfo(path).fileName() + ".corrupt-*"});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readFile(QFileInfo(path).path() + '/' + aside.first()), QByteArray("{\"entries\":["));
}

void TestEmailActionTracker::unreadableLogIsNotReplaced()
{
    // A pipe where the file should be: neither read nor moved aside, so never written over.
    TestKit::TempHome home;
    EmailActionTracker tracker(nullptr, nullptr);
    const QString path = tracker.actionLogPath(Email);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    tracker.appendEntry(Email, ActionLogEntry());
    tracker.appendEntry(Email, ActionLogEntry());
    QCOMPARE(tracker.actionLog(Email).size(), 2);
    QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestEmailActionTracker)
#include "tst_emailactiontracker.moc"
