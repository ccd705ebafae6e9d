#include "core/HeldSecrets.h"

#include "TestKit.h"

// Texts from peers and servers are cleansed of every secret the program holds before they reach
// a log or a request.
class TestHeldSecrets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void scrubbed_data();
    void scrubbed();
    void aSecretLetGoIsNoLongerMasked();
};

void TestHeldSecrets::cleanup()
{
    HeldSecrets::hold(QStringLiteral("relay token"), QString());
    HeldSecrets::hold(QStringLiteral("session token"), QString());
}

void TestHeldSecrets::scrubbed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("expected");

    const QString held = QStringLiteral("tok-1f2e-9"); // held as the relay token
    QTest::newRow("quoted by a relay")
        << "Auth failed: token " + held + " is not known here" << QStringList()
        << "Auth failed: token [redacted] is not known here";
    QTest::newRow("twice") << held + "/" + held << QStringList() << "[redacted]/[redacted]";
    QTest::newRow("percent-encoded") << "GET /x?t=s%2Bk%2F1%3D HTTP/1.1" << QStringList{"s+k/1="}
                                     << "GET /x?t=[redacted] HTTP/1.1";
    QTest::newRow("one inside another")
        << "key sk-ant-0815-long" << QStringList{"0815", "sk-ant-0815-long"} << "key [redacted]";
    QTest::newRow("empty extra changes nothing")
        << "nothing secret" << QStringList{QString()} << "nothing secret";
    QTest::newRow("held session token")
        << "bearer sess-77aa rejected" << QStringList() << "bearer [redacted] rejected";
    QTest::newRow("case differs: another text") << "TOK-1F2E-9" << QStringList() << "TOK-1F2E-9";
}

void TestHeldSecrets::scrubbed()
{
    QFETCH(QString, text);
    QFETCH(QStringList, extra);
    QFETCH(QString, expected);

    HeldSecrets::hold(QStringLiteral("relay token"), QStringLiteral("tok-1f2e-9"));
    HeldSecrets::hold(QStringLiteral("session token"), QStringLiteral("sess-77aa"));
    QCOMPARE(HeldSecrets::scrubbed(text, extra), expected);
}

void TestHeldSecrets::aSecretLetGoIsNoLongerMasked()
{
    HeldSecrets::hold(QStringLiteral("relay token"), QStringLiteral("old-token"));
    QCOMPARE(HeldSecrets::scrubbed(QStringLiteral("old-token")), QStringLiteral("[redacted]"));
    // A new token replaces the old one under its name.
    HeldSecrets::hold(QStringLiteral("relay token"), QStringLiteral("new-token"));
    QCOMPARE(HeldSecrets::scrubbed(QStringLiteral("old-token new-token")),
             QStringLiteral("old-token [redacted]"));
    HeldSecrets::hold(QStringLiteral("relay token"), QString());
    QCOMPARE(HeldSecrets::scrubbed(QStringLiteral("new-token")), QStringLiteral("new-token"));
}

TSV_TEST_GUILESS_MAIN(TestHeldSecrets)
#include "tst_heldsecrets.moc"
