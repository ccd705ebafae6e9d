// The real lpass and bw, where installed (scripts/install-deps), answer the status questions the
// service relies on. Without a login and without any server they never leave this machine: lpass
// reads its own empty folder, bw is pointed at a closed port on 127.0.0.1.
#include "vault/PasswordManagerService.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestKit.h"

class TestRealTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lastPassStatusWithoutLogin();
    void bitwardenStatusWithoutLogin();
};

void TestRealTools::lastPassStatusWithoutLogin()
{
    const QString lpass = QStandardPaths::findExecutable(QStringLiteral("lpass"));
    if (lpass.isEmpty())
        QSKIP("lpass is not installed (scripts/install-deps installs lastpass-cli)");
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("LPASS_HOME"), home.filePath(QStringLiteral("lpass")));
    env.insert(QStringLiteral("LPASS_DISABLE_PINENTRY"), QStringLiteral("1"));
    const PasswordManagerService::RunResult result =
        PasswordManagerService::runBlocking(lpass, {QStringLiteral("status")}, env, 10000);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    const QByteArray output = result.out + result.err;
    QVERIFY2(output.contains("Not logged in."), output.constData());
}

void TestRealTools::bitwardenStatusWithoutLogin()
{
    QString bw = QStandardPaths::findExecutable(QStringLiteral("bw"));
    if (bw.isEmpty())
        bw = QStandardPaths::findExecutable(
            QStringLiteral("bw"),
            {QStringLiteral(TSV_SOURCE_DIR "/tools/bitwarden-cli/node_modules/.bin")});
    if (bw.isEmpty())
        QSKIP("bw is not installed (scripts/install-deps installs @bitwarden/cli)");
    QTemporaryDir appData;
    // Unseeded, bw would talk to the vendor's server.
    QVERIFY(QFile::copy(QStringLiteral(TSV_SOURCE_DIR "/tests/vault/data/bw-data.json"),
                        appData.filePath(QStringLiteral("data.json"))));
    QFile::setPermissions(appData.filePath(QStringLiteral("data.json")),
                          QFile::ReadOwner | QFile::WriteOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BITWARDENCLI_APPDATA_DIR"), appData.path());
    env.insert(QStringLiteral("HOME"), appData.path());
    env.remove(QStringLiteral("BW_SESSION"));
    const PasswordManagerService::RunResult result =
        PasswordManagerService::runBlocking(bw, {QStringLiteral("status")}, env, 60000);
    QVERIFY2(result.finished, result.err.constData());
    const QJsonObject status = QJsonDocument::fromJson(result.out).object();
    QCOMPARE(status.value(QStringLiteral("status")).toString(), QStringLiteral("unauthenticated"));
    QCOMPARE(status.value(QStringLiteral("serverUrl")).toString(),
             QStringLiteral("https://127.0.0.1:9"));
}

TSV_TEST_GUILESS_MAIN(TestRealTools)
#include "tst_realtools.moc"
