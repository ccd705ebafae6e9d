#include "core/NavLog.h"
#include "TestKit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fileMode(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return -1;
    }
    return int(st.st_mode & 0777);
}

} // namespace

class TestNavLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendsTimeStampedLines();
    void oneCallIsOneLine();
    void fileIsOwnerOnly();
    void redactedUrl_data();
    void redactedUrl();
    void navLogUrlWritesTheRedactedForm();
    void redactedText_data();
    void redactedText();
    void largeLogIsRotated();
    void namedPipeIsNotWaitedOn();
};

void TestNavLog::appendsTimeStampedLines()
{
    TestKit::TempHome home;
    QCOMPARE(NavLog::filePath(),
             QDir(home.appDataDir()).filePath(QStringLiteral("navigation.log")));

    // Stamps have millisecond precision: bound them by the clock read around the calls.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    navLog(QStringLiteral("LP_FILL_RESULT: [abc] ok"));
    navLog(QStringLiteral("second – ünïcode"));
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);

    const QString content = QString::fromUtf8(TestKit::readFile(NavLog::filePath()));
    const QStringList lines = content.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), QString()); // every line ends with a line feed
    const QRegularExpression format(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}) (.*)$"));
    const QStringList texts{QStringLiteral("LP_FILL_RESULT: [abc] ok"),
                            QStringLiteral("second – ünïcode")};
    for (int i = 0; i < 2; ++i) {
        const auto match = format.match(lines.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
        QCOMPARE(match.captured(2), texts.at(i));
        const QDateTime stamp =
            QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        QVERIFY(stamp.isValid());
        QVERIFY(stamp >= before && stamp <= after);
    }
}

void TestNavLog::oneCallIsOneLine()
{
    TestKit::TempHome home;
    navLog(QStringLiteral("FIELD_x\n2026-01-01 00:00:00.000 forged\r\nline"));
    const QByteArray content = TestKit::readFile(NavLog::filePath());
    QCOMPARE(content.count('\n'), 1);
    QVERIFY(content.endsWith(QByteArray(" FIELD_x\\n2026-01-01 00:00:00.000 forged\\r\\nline\n")));
}

void TestNavLog::fileIsOwnerOnly()
{
    TestKit::TempHome home;
    navLog(QStringLiteral("first"));
    QCOMPARE(fileMode(NavLog::filePath()), 0600);

    // A log left by an older build with wider rights is narrowed at the next line.
    QVERIFY(QFile::setPermissions(NavLog::filePath(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QCOMPARE(fileMode(NavLog::filePath()), 0644);
    navLog(QStringLiteral("second"));
    QCOMPARE(fileMode(NavLog::filePath()), 0600);
    QCOMPARE(TestKit::readFile(NavLog::filePath()).count('\n'), 2);
}

void TestNavLog::redactedUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    QTest::newRow("query and fragment")
        << "https://accounts.example.test/o/oauth2/auth?code=4/abc&state=xyz#access_token=t"
        << "https://accounts.example.test/o/oauth2/auth";
    QTest::newRow("user info and port") << "https://user:secret@mail.example.test:8443/inbox?x=1"
                                        << "https://mail.example.test:8443/inbox";
    QTest::newRow("host only") << "http://example.test"
                               << "http://example.test";
    QTest::newRow("root with query") << "https://example.test/?token=abc"
                                     << "https://example.test/";
    QTest::newRow("fragment only") << "https://app.example.test/#/inbox/123"
                                   << "https://app.example.test/";
    QTest::newRow("encoded line break stays encoded") << "https://example.test/a%0Ab%20c"
                                                      << "https://example.test/a%0Ab%20c";
    QTest::newRow("international host") << "https://bücher.example/x?q=1"
                                        << "https://xn--bcher-kva.example/x";
    QTest::newRow("local file") << "file:///home/me/report.pdf?page=2"
                                << "file:///home/me/report.pdf";
    QTest::newRow("generated page") << "tsrv://profile-pages/profile-home.html?t=1766850000000"
                                    << "tsrv://profile-pages/profile-home.html";
    QTest::newRow("blank") << "about:blank"
                           << "about:blank";
    QTest::newRow("data with type") << "data:text/html;base64,PHNjcmlwdD4="
                                    << "data:text/html";
    QTest::newRow("data without type") << "data:,secret%20text"
                                       << "data:";
    QTest::newRow("script") << "javascript:fetch('/x?c='+document.cookie)"
                            << "javascript:";
    QTest::newRow("empty") << ""
                           << "";
}

void TestNavLog::redactedUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QCOMPARE(::redactedUrl(QUrl(url)), logged);
}

void TestNavLog::navLogUrlWritesTheRedactedForm()
{
    TestKit::TempHome home;
    navLogUrl(QStringLiteral("loadUrl: "),
              QUrl(QStringLiteral("https://example.test/magic?login=once#t")));
    const QByteArray content = TestKit::readFile(NavLog::filePath());
    QVERIFY2(content.endsWith(" loadUrl: https://example.test/magic\n"), content.constData());
}

void TestNavLog::redactedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no address") << "Uncaught TypeError: x is not a function"
                                << "Uncaught TypeError: x is not a function";
    QTest::newRow("user info, query and fragment")
        << "GET http://alice:s3cret@api.example.test/v1/me?token=abc#f 401 (Unauthorized)"
        << "GET http://api.example.test/v1/me 401 (Unauthorized)";
    QTest::newRow("two addresses") << "from https://a.example/?x=1 to wss://b.example:8443/s?k=2"
                                   << "from https://a.example/ to wss://b.example:8443/s";
    QTest::newRow("quoted") << "Refused to frame 'https://u:p@a.example/in?c=1' because"
                            << "Refused to frame 'https://a.example/in' because";
    QTest::newRow("in JSON") << R"({"url":"https://u:p@a.example/?t=1","n":2})"
                             << R"({"url":"https://a.example/","n":2})";
    QTest::newRow("sentence end") << "See https://a.example/reset?code=9."
                                  << "See https://a.example/reset.";
    QTest::newRow("in parentheses") << "(at https://a.example/app.js?v=3:10:5)"
                                    << "(at https://a.example/app.js)";
    QTest::newRow("capital scheme") << "HTTPS://U:P@A.Example/X?Q=1"
                                    << "https://a.example/X";
    QTest::newRow("blob") << "blob:https://a.example/5f1c?x=1"
                          << "blob:https://a.example/5f1c";
    QTest::newRow("data") << "img data:image/png;base64,iVBORw0KGgo= broken"
                          << "img data:image/png broken";
    QTest::newRow("script address") << "blocked javascript:fetch('/x?c='+document.cookie)"
                                    << "blocked javascript:";
    QTest::newRow("not an address") << "http://[::1 oops"
                                    << "<invalid address> oops";
    QTest::newRow("empty") << ""
                           << "";
}

void TestNavLog::redactedText()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(::redactedText(text), logged);
}

void TestNavLog::largeLogIsRotated()
{
    TestKit::TempHome home;
    const QByteArray old(9 * 1024 * 1024, 'x');
    QVERIFY(TestKit::writeFile(NavLog::filePath(), old));
    navLog(QStringLiteral("fresh"));
    QCOMPARE(QFileInfo(NavLog::filePath() + QStringLiteral(".1")).size(), old.size());
    const QByteArray content = TestKit::readFile(NavLog::filePath());
    QCOMPARE(content.count('\n'), 1);
    QVERIFY(content.endsWith(" fresh\n"));
    QCOMPARE(fileMode(NavLog::filePath()), 0600);
}

void TestNavLog::namedPipeIsNotWaitedOn()
{
    // Navigation is logged on the GUI thread: a pipe without a reader must lose the line, not
    // stop the program.
    TestKit::TempHome home;
    const QByteArray pipe = QFile::encodeName(NavLog::filePath());
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    auto logging = std::async(std::launch::async, [] { navLog(QStringLiteral("line")); });
    if (logging.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the stuck open end so that the test can report instead of hanging.
        const int fd = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        logging.wait();
        if (fd >= 0) {
            ::close(fd);
        }
        QFAIL("logging into a named pipe waited for a reader");
    }
    QVERIFY(!QFileInfo(NavLog::filePath()).isFile());
}

TSV_TEST_GUILESS_MAIN(TestNavLog)
#include "tst_navlog.moc"
