#include "core/ClaudeCli.h"
#include "TestKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void makeFile(const QString &path, bool executable)
{
    QVERIFY(TestKit::writeFile(path, "#!/bin/sh\nexit 0\n"));
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable) {
        permissions |= QFileDevice::ExeOwner;
    }
    QVERIFY(QFile::setPermissions(path, permissions));
}

} // namespace

class TestClaudeCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchOrder();
};

// Candidates are added from the lowest rank to the highest; each one that counts takes over,
// each folder or non-executable file named "claude" is passed over.
void TestClaudeCli::searchOrder()
{
    for (const char *fixed : {"/usr/local/bin/claude", "/opt/homebrew/bin/claude"}) {
        if (QFileInfo::exists(QString::fromLatin1(fixed))) {
            QSKIP("this machine has Claude Code installed in a fixed place");
        }
    }
    TestKit::TempHome home;
    const QString bin = home.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    TestKit::ScopedEnv path("PATH", QFile::encodeName(bin));
    const QString h = home.path();

    QCOMPARE(ClaudeCli::findBinary(), QString());

    // nvm: version folders in name order ("v18" before "v20" before "v9"); files and folders
    // without a program are passed over.
    const QString nvm = h + QStringLiteral("/.nvm/versions/node/");
    makeFile(nvm + QStringLiteral("v9.11.2/bin/claude"), true);
    QCOMPARE(ClaudeCli::findBinary(), nvm + QStringLiteral("v9.11.2/bin/claude"));
    makeFile(nvm + QStringLiteral("v20.1.0/bin/claude"), true);
    QCOMPARE(ClaudeCli::findBinary(), nvm + QStringLiteral("v20.1.0/bin/claude"));
    QVERIFY(QDir().mkpath(nvm + QStringLiteral("v18.0.0/bin/claude"))); // a folder
    makeFile(nvm + QStringLiteral("v16.0.0/bin/claude"), false);        // not executable
    QVERIFY(TestKit::writeFile(nvm + QStringLiteral("v10.0.0"), "not a folder"));
    QCOMPARE(ClaudeCli::findBinary(), nvm + QStringLiteral("v20.1.0/bin/claude"));
    makeFile(nvm + QStringLiteral("v12.0.0/bin/claude"), true);
    QCOMPARE(ClaudeCli::findBinary(), nvm + QStringLiteral("v12.0.0/bin/claude"));

    // The home folder's places, lowest rank first.
    makeFile(h + QStringLiteral("/.npm-global/bin/claude"), true);
    QCOMPARE(ClaudeCli::findBinary(), h + QStringLiteral("/.npm-global/bin/claude"));
    QVERIFY(QDir().mkpath(h + QStringLiteral("/.claude/local/claude")));
    makeFile(h + QStringLiteral("/.local/bin/claude"), false);
    QCOMPARE(ClaudeCli::findBinary(), h + QStringLiteral("/.npm-global/bin/claude"));
    QVERIFY(QDir().rmdir(h + QStringLiteral("/.claude/local/claude")));
    makeFile(h + QStringLiteral("/.claude/local/claude"), true);
    QCOMPARE(ClaudeCli::findBinary(), h + QStringLiteral("/.claude/local/claude"));
    makeFile(h + QStringLiteral("/.local/bin/claude"), true);
    QCOMPARE(ClaudeCli::findBinary(), h + QStringLiteral("/.local/bin/claude"));

    // The search path comes first, and only with an executable file.
    QVERIFY(QDir().mkpath(bin + QStringLiteral("/claude")));
    QCOMPARE(ClaudeCli::findBinary(), h + QStringLiteral("/.local/bin/claude"));
    const QString second = home.filePath(QStringLiteral("bin2"));
    TestKit::ScopedEnv twoDirs("PATH", QFile::encodeName(bin + QLatin1Char(':') + second));
    makeFile(second + QStringLiteral("/claude"), false);
    QCOMPARE(ClaudeCli::findBinary(), h + QStringLiteral("/.local/bin/claude"));
    makeFile(second + QStringLiteral("/claude"), true);
    QCOMPARE(ClaudeCli::findBinary(), second + QStringLiteral("/claude"));
}

TSV_TEST_GUILESS_MAIN(TestClaudeCli)
#include "tst_claudecli.moc"
