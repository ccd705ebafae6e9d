#include "google/TaskTemplateService.h"

#include <QFile>
#include <QJsonArray>

#include "GoogleFixture.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;

Q_DECLARE_METATYPE(TaskTemplate)

namespace {
const QString TasksPath = QStringLiteral("/api/assistant/tasks");

TaskTemplate walk()
{
    TaskTemplate t;
    t.id = "t1";
    t.name = QStringLiteral("Walk \u00e9");
    t.durationMinutes = 30;
    t.days = {1, 3, 3};
    t.calendarAccount = "a@x.com";
    t.preferredTime = "09:00";
    t.notificationText = "Time for a walk";
    t.active = false;
    return t;
}
} // namespace

// Task templates against a real HTTP server: the reading rules, the PUT body, the weekday rule,
// the cache, and each request followed by its refetch.
class TestTaskTemplateService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { GoogleFixture::captureLog(); }

    void readingRules_data();
    void readingRules();
    void putBody_data();
    void putBody();
    void weekdays_data();
    void weekdays();
    void cacheRoundTrip();
    void unparsableCacheIsKeptAside();

    void fetchReadsIdsAndMirrors();
    void failedFetchKeepsList();
    void saveSendsPutThenFetches();
    void saveReplyWithoutIdStillRefetches();
    void putBodyLogIsCutOnACharacter();
    void deleteWithoutIdSendsNothing_data();
    void deleteWithoutIdSendsNothing();
    void deleteIdIsOneSegment();
};

void TestTaskTemplateService::readingRules_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<TaskTemplate>("expected");

    TaskTemplate defaults;
    QTest::newRow("empty object") << QByteArray("{}") << defaults;
    QTest::newRow("wrong types")
        << QByteArray(R"({"name":5,"durationMinutes":"45","active":"no","calendarAccount":null,)"
                      R"("preferredTime":[],"notificationText":{},"days":"1"})")
        << defaults;
    QTest::newRow("fractional and huge durations")
        << QByteArray(R"({"durationMinutes":30.5})") << defaults;
    QTest::newRow("beyond int") << QByteArray(R"({"durationMinutes":3000000000})") << defaults;
    TaskTemplate days;
    days.days = {0, 6, 0, 0, 7};
    QTest::newRow("days elements read as int or 0, duplicates kept")
        << QByteArray(R"({"days":[0,6,"x",null,7]})") << days;
    TaskTemplate full = walk();
    QTest::newRow("every key")
        << QByteArray(R"({"id":"t1","name":"Walk \u00e9","durationMinutes":30,"days":[1,3,3],)"
                      R"("calendarAccount":"a@x.com","preferredTime":"09:00",)"
                      R"("notificationText":"Time for a walk","active":false,"extra":1})")
        << full;
}

void TestTaskTemplateService::readingRules()
{
    QFETCH(QByteArray, json);
    QFETCH(TaskTemplate, expected);
    const TaskTemplate read = TaskTemplate::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(read.durationMinutes, expected.durationMinutes);
    QCOMPARE(read.days, expected.days);
    QCOMPARE(read.active, expected.active);
    QVERIFY(read == expected);
}

void TestTaskTemplateService::putBody_data()
{
    QTest::addColumn<TaskTemplate>("task");
    QTest::addColumn<QByteArray>("body");

    TaskTemplate bare;
    bare.name = "Read";
    QTest::newRow("new, optional texts left out")
        << bare << QByteArray(R"({"active":true,"days":[],"durationMinutes":60,"name":"Read"})");
    QTest::newRow("stored, every key")
        << walk()
        << QByteArray(R"({"active":false,"calendarAccount":"a@x.com","days":[1,3,3],)"
                      R"("durationMinutes":30,"id":"t1","name":"Walk é",)"
                      R"("notificationText":"Time for a walk","preferredTime":"09:00"})");
}

void TestTaskTemplateService::putBody()
{
    QFETCH(TaskTemplate, task);
    QFETCH(QByteArray, body);
    QCOMPARE(QJsonDocument(task.toPutJson()).toJson(QJsonDocument::Compact), body);
}

void TestTaskTemplateService::weekdays_data()
{
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("due");

    const QDate sunday(2027, 1, 3), monday(2027, 1, 4), saturday(2027, 1, 9);
    QTest::newRow("empty days: every day") << QList<int>{} << true << sunday << true;
    QTest::newRow("inactive never") << QList<int>{} << false << monday << false;
    QTest::newRow("inactive with the day") << QList<int>{1} << false << monday << false;
    QTest::newRow("Sunday is 0") << QList<int>{0} << true << sunday << true;
    QTest::newRow("7 is never Sunday") << QList<int>{7} << true << sunday << false;
    QTest::newRow("Monday is 1") << QList<int>{1} << true << monday << true;
    QTest::newRow("Saturday is 6") << QList<int>{6} << true << saturday << true;
    QTest::newRow("other days") << QList<int>{2, 3, 4, 5} << true << monday << false;
}

void TestTaskTemplateService::weekdays()
{
    QFETCH(QList<int>, days);
    QFETCH(bool, active);
    QFETCH(QDate, date);
    QFETCH(bool, due);
    TaskTemplate task;
    task.days = days;
    task.active = active;
    QCOMPARE(task.isDueOn(date), due);
}

void TestTaskTemplateService::cacheRoundTrip()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("GET", TasksPath,
                     HttpReply::json(R"({"tasks":[{"_id":"t1","name":"Walk \u00e9",)"
                                     R"("durationMinutes":30,"days":[1,3,3],)"
                                     R"("calendarAccount":"a@x.com","preferredTime":"09:00",)"
                                     R"("notificationText":"Time for a walk","active":false},)"
                                     R"({"_id":"t2","name":"Read"}]})"));
    QString path;
    {
        TaskTemplateService service(env.account.get());
        QSignalSpy changed(&service, &TaskTemplateService::templatesChanged);
        service.fetchTemplates();
        QVERIFY(changed.wait(5000));
        service.setDefaultCalendarAccount("Me@X.com");
        path = service.cacheFilePath();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(!written.contains('\n')); // compact
    const QJsonObject second =
        QJsonDocument::fromJson(written).object()["templates"].toArray().at(1).toObject();
    QCOMPARE(second.keys().size(), 8); // empty texts included
    QCOMPARE(second["preferredTime"], QJsonValue(""));

    TaskTemplateService reloaded(env.account.get());
    QCOMPARE(reloaded.defaultCalendarAccount(), QStringLiteral("Me@X.com"));
    QCOMPARE(reloaded.templates().size(), 2);
    QVERIFY(reloaded.templates().at(0) == walk());
    QCOMPARE(reloaded.templates().at(1).durationMinutes, 60);
    QVERIFY(reloaded.templates().at(1).active);
}

void TestTaskTemplateService::unparsableCacheIsKeptAside()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    const QString path = TaskTemplateService(nullptr).cacheFilePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    TaskTemplateService service(nullptr);
    QVERIFY(service.templates().isEmpty());
    service.setDefaultCalendarAccount("a@x.com");
    const QStringList aside =
        QDir(QFileInfo(path).path()).entryList({"task-templates.json.corrupt-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
}

void TestTaskTemplateService::fetchReadsIdsAndMirrors()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("GET", TasksPath,
                     HttpReply::json(R"({"tasks":[{"_id":"s1","id":"x","name":"A"},7]})"));
    TaskTemplateService service(env.account.get());
    QSignalSpy changed(&service, &TaskTemplateService::templatesChanged);
    service.fetchTemplates();
    QVERIFY(changed.wait(5000));
    QCOMPARE(service.templates().size(), 2);
    QCOMPARE(service.templates().at(0).id, QStringLiteral("s1"));
    QCOMPARE(service.templates().at(1).name, QString());
    QCOMPARE(env.requestsTo(TasksPath).first().header("authorization"),
             QByteArray("Bearer sess-1"));

    // A body without "tasks" empties the list and still tells.
    env.server.route("GET", TasksPath, HttpReply::json(R"({"other":[]})"));
    service.fetchTemplates();
    QVERIFY(changed.wait(5000));
    QVERIFY(service.templates().isEmpty());
    TaskTemplateService reloaded(nullptr);
    QVERIFY(reloaded.templates().isEmpty());
}

void TestTaskTemplateService::failedFetchKeepsList()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("GET", TasksPath, HttpReply::json(R"({"tasks":[{"_id":"s1"}]})"));
    TaskTemplateService service(env.account.get());
    QSignalSpy changed(&service, &TaskTemplateService::templatesChanged);
    QSignalSpy errors(&service, &TaskTemplateService::error);
    service.fetchTemplates();
    QVERIFY(changed.wait(5000));
    env.server.route("GET", TasksPath, HttpReply::json("{}", 401));
    service.fetchTemplates();
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Failed to fetch task templates"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(service.templates().size(), 1);
    TaskTemplateService reloaded(nullptr);
    QCOMPARE(reloaded.templates().size(), 1);
}

void TestTaskTemplateService::saveSendsPutThenFetches()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("PUT", TasksPath, HttpReply::json(R"({"task":{"_id":"new1"}})"));
    env.server.route("GET", TasksPath, HttpReply::json(R"({"tasks":[{"_id":"new1"}]})"));
    TaskTemplateService service(env.account.get());
    QSignalSpy saved(&service, &TaskTemplateService::templateSaved);
    QSignalSpy changed(&service, &TaskTemplateService::templatesChanged);
    TaskTemplate task;
    task.name = "Read";
    service.saveTemplate(task);
    QVERIFY(changed.wait(5000));
    QCOMPARE(saved.first().first().toString(), QStringLiteral("new1"));
    const QList<HttpRequest> all = env.server.requests();
    QList<QByteArray> methods;
    for (const HttpRequest &r : all)
        if (r.path == TasksPath)
            methods << r.method;
    QCOMPARE(methods, (QList<QByteArray>{"PUT", "GET"}));
    const HttpRequest put = env.requestsTo(TasksPath).first();
    QCOMPARE(put.header("content-type"), QByteArray("application/json"));
    QCOMPARE(put.header("authorization"), QByteArray("Bearer sess-1"));
    QCOMPARE(put.body, QJsonDocument(task.toPutJson()).toJson(QJsonDocument::Indented));

    // A failed save reports and fetches nothing.
    env.server.clearRequests();
    env.server.route("PUT", TasksPath, HttpReply::json(R"({"message":"bad"})", 422));
    QSignalSpy errors(&service, &TaskTemplateService::error);
    service.saveTemplate(task);
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Failed to save task template"));
    QTest::qWait(100);
    QCOMPARE(env.server.requests().size(), 1);
}

void TestTaskTemplateService::saveReplyWithoutIdStillRefetches()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("PUT", TasksPath, HttpReply::text("stored"));
    env.server.route("GET", TasksPath, HttpReply::json(R"({"tasks":[]})"));
    TaskTemplateService service(env.account.get());
    QSignalSpy saved(&service, &TaskTemplateService::templateSaved);
    QSignalSpy changed(&service, &TaskTemplateService::templatesChanged);
    service.saveTemplate(TaskTemplate());
    QVERIFY(changed.wait(5000));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), QString());
}

void TestTaskTemplateService::putBodyLogIsCutOnACharacter()
{
    // 199 ASCII bytes, then a two-byte character across the 200th byte.
    const QByteArray text = QByteArray(199, 'a') + "\xc3\xa9" + "zz";
    QCOMPARE(TaskTemplateService::logCut(text, 200), QByteArray(199, 'a'));
    QCOMPARE(TaskTemplateService::logCut("short", 200), QByteArray("short"));
    const QByteArray euro = QByteArray(198, 'a') + "\xe2\x82\xac";
    QCOMPARE(TaskTemplateService::logCut(euro, 200), QByteArray(198, 'a'));

    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    TaskTemplateService service(env.account.get());
    TaskTemplate task;
    task.name = QString(300, QChar(0x20AC));
    GoogleFixture::logLines().clear();
    service.saveTemplate(task);
    QString line;
    for (const QString &l : std::as_const(GoogleFixture::logLines()))
        if (l.startsWith("[Tasks] PUT body: "))
            line = l.mid(18);
    QVERIFY(!line.isEmpty());
    QVERIFY(line.toUtf8().size() <= 200);
    QVERIFY(!line.contains(QChar::ReplacementCharacter));
}

void TestTaskTemplateService::deleteWithoutIdSendsNothing_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty: the list itself") << QString();
    QTest::newRow("..: its parent") << QStringLiteral("..");
    QTest::newRow(".") << QStringLiteral(".");
}

void TestTaskTemplateService::deleteWithoutIdSendsNothing()
{
    QFETCH(QString, id);
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    TaskTemplateService service(env.account.get());
    QSignalSpy errors(&service, &TaskTemplateService::error);
    service.deleteTemplate(id);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Failed to delete task template"));
    QTest::qWait(100);
    QVERIFY(env.server.requests().isEmpty());
}

void TestTaskTemplateService::deleteIdIsOneSegment()
{
    GoogleFixture::Environment env;
    QVERIFY(env.ok);
    env.server.route("DELETE", TasksPath + "/*", HttpReply::json("{}"));
    env.server.route("GET", TasksPath, HttpReply::json(R"({"tasks":[]})"));
    TaskTemplateService service(env.account.get());
    QSignalSpy deleted(&service, &TaskTemplateService::templateDeleted);
    QSignalSpy changed(&service, &TaskTemplateService::templatesChanged);
    service.deleteTemplate("../a/b?c#d");
    QVERIFY(changed.wait(5000));
    QCOMPARE(deleted.first().first().toString(), QStringLiteral("../a/b?c#d"));
    const HttpRequest request = env.server.requests().first();
    QCOMPARE(request.method, QByteArray("DELETE"));
    QCOMPARE(request.target, QByteArray("/api/assistant/tasks/..%2Fa%2Fb%3Fc%23d"));
}

TSV_TEST_GUILESS_MAIN(TestTaskTemplateService)
#include "tst_tasktemplateservice.moc"
