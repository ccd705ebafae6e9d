#include "google/DriveManager.h"

#include <QJsonArray>
#include <QRegularExpression>

#include "GoogleFixture.h"

using GoogleFixture::accessTokenFor;
using TestKit::HttpReply;
using TestKit::HttpRequest;

namespace {
const QString SettingsPath = QStringLiteral("/api/assistant/settings");
const QString FilesPath = QStringLiteral("/drive/v3/files");
const QString UploadPath = QStringLiteral("/upload/drive/v3/files");
const QString AttachmentPrefix = QStringLiteral("/gmail/v1/users/me/messages/");

struct Part
{
    QMap<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
};

// The parts of a multipart body, by the boundary its request announced.
QList<Part> parts(const HttpRequest &request)
{
    const QByteArray type = request.header("content-type");
    const QRegularExpressionMatch m =
        QRegularExpression("^multipart/related; *boundary=\"?([^\";]+)\"?$")
            .match(QString::fromLatin1(type));
    if (!m.hasMatch())
        return {};
    const QByteArray delimiter = "--" + m.captured(1).toLatin1();
    QList<Part> result;
    qsizetype pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (request.body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype next = request.body.indexOf(QByteArray("\r\n" + delimiter), pos);
        if (next < 0)
            break;
        const QByteArray chunk = request.body.mid(pos, next - pos);
        // A part without headers begins with its blank line.
        const qsizetype split = chunk.startsWith("\r\n") ? -2 : chunk.indexOf("\r\n\r\n");
        Part part;
        for (const QByteArray &line : chunk.left(qMax<qsizetype>(split, 0)).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.insert(line.left(colon).trimmed().toLower(),
                                    line.mid(colon + 1).trimmed());
        }
        part.body = chunk.mid(split + 4);
        result.append(part);
        pos = next + 2;
    }
    return result;
}

QByteArray gmailReply(const QByteArray &bytes)
{
    return R"({"size":)" + QByteArray::number(bytes.size()) + R"(,"data":")" +
           bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + "\"}";
}

struct DriveEnv : GoogleFixture::Environment
{
    DriveEnv()
        : gmail(GoogleApi::GmailBaseEnv, server.baseUrl().toString().toUtf8())
    {
        server.routeHandler("POST", UploadPath, [this](const HttpRequest &) {
            return HttpReply::json(R"({"id":"file-)" + QByteArray::number(++uploads) +
                                   R"(","name":"x"})");
        });
    }
    TestKit::ScopedEnv gmail;
    int uploads = 0;
};

} // namespace

// The Drive workspace against a real HTTP server standing in for the product's API server,
// Gmail and Drive: the settings, the folder search, and saving attachments through two tokens.
class TestDriveManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { GoogleFixture::captureLog(); }
    void cleanupTestCase();

    void loadSettings_data();
    void loadSettings();
    void saveWorkspaceAndExpiry();

    void listFoldersQuery_data();
    void listFoldersQuery();
    void createFolderBody();

    void base64Url_data();
    void base64Url();
    void contentType_data();
    void contentType();
    void plainStringMember_data();
    void plainStringMember();

    void saveAttachmentUsesTwoTokens();
    void saveAttachmentFailures_data();
    void saveAttachmentFailures();
    void workspaceChangeDoesNotMoveTheFile();
    void uploadFileRules();
};

void TestDriveManager::cleanupTestCase()
{
    for (const QString &line : std::as_const(GoogleFixture::logLines()))
        QVERIFY2(!line.contains(QLatin1String("gtok-secret")) &&
                     !line.contains(QLatin1String("sess-1")),
                 qPrintable(line));
}

void TestDriveManager::loadSettings_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("loggedOut");

    QTest::newRow("workspace") << QByteArray(
                                      R"({"driveAccountEmail":"w@x.com","driveFolderId":"F1",)"
                                      R"("driveFolderName":"Mail","alarmMinutes":[5]})")
                               << 200 << true << "w@x.com" << false;
    QTest::newRow("only alarm minutes empties it")
        << QByteArray(R"({"alarmMinutes":[10]})") << 200 << true << "" << false;
    QTest::newRow("not an object empties it") << QByteArray("[1]") << 200 << true << "" << false;
    QTest::newRow("server error keeps it")
        << QByteArray("{}") << 500 << false << "old@x.com" << false;
    QTest::newRow("401 keeps it and signs out")
        << QByteArray("{}") << 401 << false << "old@x.com" << true;
}

void TestDriveManager::loadSettings()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(bool, loaded);
    QFETCH(bool, loggedOut);
    DriveEnv env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("PUT", SettingsPath, HttpReply::json("{}"));
    DriveManager drive(env.account.get());
    QSignalSpy changed(&drive, &DriveManager::workspaceChanged);
    drive.saveWorkspace("old@x.com", "OLD", "Old");
    QVERIFY(changed.wait(5000));

    env.server.route("GET", SettingsPath, HttpReply::json(reply, status));
    QSignalSpy settings(&drive, &DriveManager::settingsLoaded);
    QSignalSpy errors(&drive, &DriveManager::error);
    drive.loadSettings();
    if (loaded) {
        QVERIFY(settings.wait(5000));
    } else {
        QVERIFY(QTest::qWaitFor([&] { return env.requestsTo(SettingsPath).size() == 2; }));
        QTest::qWait(200);
        QCOMPARE(settings.size(), 0);
    }
    QCOMPARE(errors.size(), 0);
    QTEST(drive.workspaceAccountEmail(), "account");
    QCOMPARE(env.account->isLoggedIn(), !loggedOut);
    QCOMPARE(env.requestsTo(SettingsPath).last().header("authorization"),
             QByteArray("Bearer sess-1"));
}

void TestDriveManager::saveWorkspaceAndExpiry()
{
    DriveEnv env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("PUT", SettingsPath, HttpReply::json("{}"));
    DriveManager drive(env.account.get());
    QSignalSpy changed(&drive, &DriveManager::workspaceChanged);
    drive.saveWorkspace("w@x.com", "", "Top");
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.first(), (QVariantList{"w@x.com", "", "Top"}));
    QVERIFY(!drive.isWorkspaceConfigured());
    const HttpRequest put = env.requestsTo(SettingsPath).first();
    QCOMPARE(put.header("content-type"), QByteArray("application/json"));
    QCOMPARE(put.body, QJsonDocument(QJsonObject{{"driveAccountEmail", "w@x.com"},
                                                 {"driveFolderId", ""},
                                                 {"driveFolderName", "Top"}})
                           .toJson());

    // A 401: the warning, the sign-out, then the error, whose receiver sees nobody signed in.
    env.server.route("PUT", SettingsPath, HttpReply::json("{}", 401));
    bool signedInAtError = true;
    connect(&drive, &DriveManager::error, this,
            [&] { signedInAtError = env.account->isLoggedIn(); });
    QSignalSpy errors(&drive, &DriveManager::error);
    drive.clearWorkspace();
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Failed to save Drive workspace."));
    QVERIFY(!signedInAtError);
    QCOMPARE(drive.workspaceAccountEmail(), QStringLiteral("w@x.com"));
}

void TestDriveManager::listFoldersQuery_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("q");

    QTest::newRow("top") << ""
                         << "root"
                         << "mimeType = 'application/vnd.google-apps.folder' and 'root' in "
                            "parents and trashed = false";
    QTest::newRow("quote and backslash stay inside the literal")
        << "a' or name contains 'x\\"
        << "a' or name contains 'x\\"
        << "mimeType = 'application/vnd.google-apps.folder' and 'a\\' or name contains \\'x\\\\' "
           "in parents and trashed = false";
}

void TestDriveManager::listFoldersQuery()
{
    QFETCH(QString, parent);
    DriveEnv env;
    QVERIFY(env.ok);
    env.server.route("GET", FilesPath,
                     HttpReply::json(R"({"files":[{"id":"1","name":"A","parents":["P","Q"]},)"
                                     R"({"id":"2","name":"B"}]})"));
    DriveManager drive(env.account.get());
    QSignalSpy listed(&drive, &DriveManager::foldersListed);
    drive.listFolders("Me@X.com", parent);
    QVERIFY(listed.wait(5000));
    QTEST(listed.first().at(0).toString(), "reported");
    const auto folders = listed.first().at(1).value<QList<DriveFolder>>();
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders.at(0).parentId, QStringLiteral("P"));
    QCOMPARE(folders.at(1).parentId, QString());
    const HttpRequest get = env.requestsTo(FilesPath).first();
    QTEST(get.query.queryItemValue("q", QUrl::FullyDecoded), "q");
    QCOMPARE(get.query.queryItemValue("fields", QUrl::FullyDecoded),
             QStringLiteral("files(id,name,parents)"));
    QCOMPARE(get.query.queryItemValue("pageSize"), QStringLiteral("200"));
    QCOMPARE(get.query.queryItemValue("orderBy"), QStringLiteral("name"));
    QCOMPARE(get.header("authorization"), "Bearer " + accessTokenFor("me@x.com"));
}

void TestDriveManager::createFolderBody()
{
    DriveEnv env;
    QVERIFY(env.ok);
    env.server.route("POST", FilesPath,
                     HttpReply::json(R"({"id":"N","name":"New","parents":["0AReal"]})"));
    DriveManager drive(env.account.get());
    QSignalSpy created(&drive, &DriveManager::folderCreated);
    drive.createFolder("a@x.com", "", "New");
    QVERIFY(created.wait(5000));
    QCOMPARE(created.first().first().value<DriveFolder>().parentId, QStringLiteral("0AReal"));
    const HttpRequest post = env.requestsTo(FilesPath).first();
    QCOMPARE(post.query.queryItemValue("fields", QUrl::FullyDecoded),
             QStringLiteral("id,name,parents"));
    QCOMPARE(post.body,
             QJsonDocument(QJsonObject{{"name", "New"},
                                       {"mimeType", "application/vnd.google-apps.folder"},
                                       {"parents", QJsonArray{"root"}}})
                 .toJson());

    // Token failures end the operation with the Drive texts.
    env.server.route("POST", "/api/assistant/token", HttpReply::json("{}", 500));
    QSignalSpy errors(&drive, &DriveManager::error);
    drive.createFolder("a@x.com", "P", "x");
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("Failed to get access token for Drive."));
    env.server.route("POST", "/api/assistant/token", HttpReply::text("not json"));
    drive.listFolders("a@x.com", "P");
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Empty access token returned."));
}

void TestDriveManager::base64Url_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\xfb");
    QTest::newRow("two bytes") << QByteArray("\xfb\xff");
    QTest::newRow("three bytes") << QByteArray("\xfb\xff\xbf");
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QTest::newRow("every byte, - and _ in the text") << all + all.left(7);
}

void TestDriveManager::base64Url()
{
    QFETCH(QByteArray, bytes);
    const QByteArray url =
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QCOMPARE(DriveManager::decodeBase64Url(url), bytes);
    QCOMPARE(DriveManager::decodeBase64Url(bytes.toBase64(QByteArray::Base64UrlEncoding)), bytes);
    QCOMPARE(DriveManager::decodeBase64Url(bytes.toBase64()), bytes);
}

void TestDriveManager::contentType_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("sent");
    const QString fallback = QStringLiteral("application/octet-stream");
    QTest::newRow("plain") << "application/pdf"
                           << "application/pdf";
    QTest::newRow("suffix") << "image/svg+xml"
                            << "image/svg+xml";
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("line break forging a header")
        << "text/plain\r\nContent-Disposition: x" << fallback;
    QTest::newRow("parameter") << "text/plain; charset=utf-8" << fallback;
    QTest::newRow("no subtype") << "text" << fallback;
    QTest::newRow("non-ASCII") << QString::fromUtf8("text/pl\u00e4in") << fallback;
}

void TestDriveManager::contentType()
{
    QFETCH(QString, mime);
    QTEST(DriveManager::contentType(mime), "sent");
}

void TestDriveManager::plainStringMember_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("after other members")
        << QByteArray(R"( { "size" : 3, "x":{"data":"no"}, "y":["data"], "data" : "QUJD" } )")
        << true << QByteArray("QUJD");
    QTest::newRow("missing") << QByteArray(R"({"size":3})") << false << QByteArray();
    QTest::newRow("not a string") << QByteArray(R"({"data":5})") << false << QByteArray();
    QTest::newRow("escaped value falls back")
        << QByteArray(R"({"data":"QU\/JD"})") << false << QByteArray();
    QTest::newRow("quote inside an earlier string")
        << QByteArray(R"({"n":"a\"data\":\"x","data":"QQ"})") << true << QByteArray("QQ");
    QTest::newRow("not an object") << QByteArray(R"(["data"])") << false << QByteArray();
}

void TestDriveManager::plainStringMember()
{
    QFETCH(QByteArray, json);
    bool ok = false;
    const QByteArrayView value = DriveManager::plainStringMember(json, "data", &ok);
    QTEST(ok, "ok");
    QTEST(value.toByteArray(), "value");
}

void TestDriveManager::saveAttachmentUsesTwoTokens()
{
    DriveEnv env;
    QVERIFY(env.ok);
    QVERIFY(env.signIn());
    env.server.route("PUT", SettingsPath, HttpReply::json("{}"));
    const QByteArray bytes = QByteArray("%PDF-1.4 \xff\xfe\x00 binary") + QByteArray(5000, 'z');
    env.server.route("GET", AttachmentPrefix + "*", HttpReply::json(gmailReply(bytes)));
    DriveManager drive(env.account.get());
    QSignalSpy changed(&drive, &DriveManager::workspaceChanged);
    drive.saveWorkspace("Work@X.com", "FOLDER", "Mail");
    QVERIFY(changed.wait(5000));

    QSignalSpy saved(&drive, &DriveManager::attachmentSaved);
    drive.saveAttachmentToWorkspace("mail@x.com", "m/1?x", "a#2", "Report \"Q1\".pdf",
                                    "application/pdf");
    QVERIFY(saved.wait(5000));
    QCOMPARE(saved.first(), (QVariantList{"m/1?x", "a#2", "file-1", "Report \"Q1\".pdf"}));

    QList<QByteArray> tokens;
    for (const HttpRequest &r : env.requestsTo("/api/assistant/token"))
        tokens << QJsonDocument::fromJson(r.body)["providerEmail"].toString().toUtf8();
    QCOMPARE(tokens, (QList<QByteArray>{"mail@x.com", "Work@X.com"}));
    HttpRequest gmail;
    for (const HttpRequest &r : env.server.requests())
        if (r.path.startsWith(AttachmentPrefix))
            gmail = r;
    QCOMPARE(gmail.target, QByteArray("/gmail/v1/users/me/messages/m%2F1%3Fx/attachments/a%232"));
    QCOMPARE(gmail.header("authorization"), "Bearer " + accessTokenFor("mail@x.com"));

    const HttpRequest upload = env.requestsTo(UploadPath).first();
    QCOMPARE(upload.header("authorization"), "Bearer " + accessTokenFor("work@x.com"));
    QCOMPARE(upload.query.toString(), QStringLiteral("uploadType=multipart&fields=id%2Cname"));
    const QList<Part> body = parts(upload);
    QCOMPARE(body.size(), 2);
    QCOMPARE(body.at(0).headers.value("content-type"),
             QByteArray("application/json; charset=UTF-8"));
    QCOMPARE(body.at(0).body, QJsonDocument(QJsonObject{{"name", "Report \"Q1\".pdf"},
                                                        {"parents", QJsonArray{"FOLDER"}}})
                                  .toJson());
    QCOMPARE(body.at(1).headers.value("content-type"), QByteArray("application/pdf"));
    QCOMPARE(body.at(1).body, bytes);
}

void TestDriveManager::saveAttachmentFailures_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QByteArray>("gmail");
    QTest::addColumn<int>("gmailStatus");
    QTest::addColumn<QByteArray>("upload");
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("uploads");

    const QByteArray ok = gmailReply("abc");
    const QByteArray stored = R"({"id":"F"})";
    QTest::newRow("no workspace") << false << ok << 200 << stored << 200
                                  << "Drive workspace not configured." << 0;
    QTest::newRow("message id of dots")
        << true << ok << 200 << stored << 200 << "Failed to download attachment from Gmail." << 0;
    QTest::newRow("Gmail error") << true << ok << 404 << stored << 200
                                 << "Failed to download attachment from Gmail." << 0;
    QTest::newRow("no data") << true << QByteArray(R"({"size":0})") << 200 << stored << 200
                             << "Empty attachment data." << 0;
    QTest::newRow("not JSON") << true << QByteArray("<html>") << 200 << stored << 200
                              << "Empty attachment data." << 0;
    QTest::newRow("upload error, long body") << true << ok << 200 << QByteArray(300, 'e') << 500
                                             << "Failed to upload attachment to Drive." << 1;
    QTest::newRow("2xx upload without id") << true << ok << 200 << QByteArray(R"({"name":"x"})")
                                           << 200 << "Failed to upload attachment to Drive." << 1;
}

void TestDriveManager::saveAttachmentFailures()
{
    QFETCH(bool, configured);
    QFETCH(QByteArray, gmail);
    QFETCH(int, gmailStatus);
    QFETCH(QByteArray, upload);
    QFETCH(int, uploadStatus);
    QFETCH(QString, error);
    QFETCH(int, uploads);
    DriveEnv env;
    QVERIFY(env.ok);
    env.server.route("PUT", SettingsPath, HttpReply::json("{}"));
    env.server.route("GET", AttachmentPrefix + "*", HttpReply::json(gmail, gmailStatus));
    env.server.route("POST", UploadPath, HttpReply::json(upload, uploadStatus));
    DriveManager drive(env.account.get());
    if (configured) {
        QSignalSpy changed(&drive, &DriveManager::workspaceChanged);
        drive.saveWorkspace("w@x.com", "F", "N");
        QVERIFY(changed.wait(5000));
    }
    env.server.clearRequests();
    GoogleFixture::logLines().clear();
    QSignalSpy errors(&drive, &DriveManager::error);
    QSignalSpy saved(&drive, &DriveManager::attachmentSaved);
    const bool dots = QByteArray(QTest::currentDataTag()).contains("dots");
    drive.saveAttachmentToWorkspace("m@x.com", dots ? ".." : "m1", "a1", "f.txt", "");
    QVERIFY(errors.size() == 1 || errors.wait(5000));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), error);
    QTest::qWait(100);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(env.requestsTo(UploadPath).size(), uploads);
    if (!configured || dots)
        QVERIFY(env.server.requests().isEmpty());
    if (uploadStatus == 500) {
        QString line;
        for (const QString &l : std::as_const(GoogleFixture::logLines()))
            if (l.startsWith("[Drive] attachment upload error:"))
                line = l;
        QVERIFY(line.endsWith(QLatin1Char(' ') + QString(200, 'e')));
    }
    if (uploads == 1) {
        const QList<Part> body = parts(env.requestsTo(UploadPath).first());
        QCOMPARE(body.at(1).headers.value("content-type"), QByteArray("application/octet-stream"));
    }
}

void TestDriveManager::workspaceChangeDoesNotMoveTheFile()
{
    DriveEnv env;
    QVERIFY(env.ok);
    env.server.route("PUT", SettingsPath, HttpReply::json("{}"));
    HttpReply slowMail = HttpReply::json(gmailReply("data"));
    slowMail.delayMs = 300;
    env.server.route("GET", AttachmentPrefix + "*", slowMail);
    DriveManager drive(env.account.get());
    QSignalSpy changed(&drive, &DriveManager::workspaceChanged);
    drive.saveWorkspace("one@x.com", "ONE", "1");
    QVERIFY(changed.wait(5000));
    QSignalSpy saved(&drive, &DriveManager::attachmentSaved);
    drive.saveAttachmentToWorkspace("m@x.com", "m1", "a1", "f.txt", "text/plain");
    drive.saveAttachmentToWorkspace("m@x.com", "m1", "a1", "f.txt", "text/plain");
    drive.saveWorkspace("two@x.com", "TWO", "2");
    QVERIFY(QTest::qWaitFor([&] { return saved.size() == 2; }, 5000));
    QCOMPARE(drive.workspaceFolderId(), QStringLiteral("TWO"));
    const QList<HttpRequest> uploads = env.requestsTo(UploadPath);
    QCOMPARE(uploads.size(), 2); // the same attachment twice makes two files
    for (const HttpRequest &upload : uploads) {
        QCOMPARE(upload.header("authorization"), "Bearer " + accessTokenFor("one@x.com"));
        QVERIFY(parts(upload).at(0).body.contains("\"ONE\""));
    }
    QVERIFY(saved.at(0).at(2) != saved.at(1).at(2));
}

void TestDriveManager::uploadFileRules()
{
    DriveEnv env;
    QVERIFY(env.ok);
    env.server.route("PUT", SettingsPath, HttpReply::json("{}"));
    DriveManager drive(env.account.get());
    QSignalSpy errors(&drive, &DriveManager::error);
    drive.uploadFile("a.txt", "text/plain", "x");
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Drive workspace not configured."));

    QSignalSpy changed(&drive, &DriveManager::workspaceChanged);
    drive.saveWorkspace("w@x.com", "F", "N");
    QVERIFY(changed.wait(5000));
    QSignalSpy done(&drive, &DriveManager::uploadCompleted);
    drive.uploadFile("a.txt", "", "hello");
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first(), (QVariantList{"file-1", "a.txt"}));
    const QList<Part> body = parts(env.requestsTo(UploadPath).first());
    QVERIFY(!body.at(1).headers.contains("content-type")); // the caller's empty type
    QCOMPARE(body.at(1).body, QByteArray("hello"));

    // Past the upload limit nothing is sent.
    env.server.clearRequests();
    drive.uploadFile("big.bin", "application/octet-stream",
                     QByteArray(DriveManager::MaxUploadBytes + 1, 'b'));
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Failed to upload file to Drive."));
    QTest::qWait(100);
    QVERIFY(env.server.requests().isEmpty());

    // A Gmail reply past its limit is refused whole.
    env.server.route("GET", AttachmentPrefix + "*",
                     HttpReply::json(QByteArray(DriveManager::MaxAttachmentReplyBytes + 16, 'A')));
    drive.saveAttachmentToWorkspace("m@x.com", "m1", "a1", "f", "");
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.last().first().toString(),
             QStringLiteral("Failed to download attachment from Gmail."));
    QVERIFY(env.requestsTo(UploadPath).isEmpty());
}

TSV_TEST_GUILESS_MAIN(TestDriveManager)
#include "tst_drivemanager.moc"
