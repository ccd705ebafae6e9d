// What the program writes does not depend on the person's language: a child process under
// LANG=de_DE.UTF-8 (with the German translation installed, as at start-up) writes the profile
// home page, the bridge's home page, the time-history page and a titled capture note from fixed
// inputs, and every byte equals what a child under C.UTF-8 writes.
#include <QDir>

#include "TestKit.h"
#include "WindowTestKit.h"
#include "app/Startup.h"
#include "assistant/ProfilePageGenerator.h"
#include "bridge/TidewranglerManager.h"
#include "core/AppInfo.h"
#include "core/Profile.h"
#include "projects/Project.h"
#include "timetracking/TimeTrackingManager.h"

namespace {

const QStringList Written{"profile-page.html", "bridge-home.html", "history.html", "note.md"};

// The child's side: the four files in `folder`; false when one could not be written.
bool writePages(const QString &folder)
{
    TestKit::TempHome home;
    Startup::installTranslations(Startup::environmentLanguage());
    Profile profile;
    profile.id = QStringLiteral("a1b2c3d4e");
    profile.name = QStringLiteral("Work");
    profile.color = QColor("#336699");
    profile.email = QStringLiteral("person@example.test");
    AppInfo app;
    app.id = QStringLiteral("lx2k3j4h");
    app.name = QStringLiteral("Calendar");
    app.url = QStringLiteral("https://calendar.example.test/");
    ProfilePageGenerator pages;
    const QString profilePage =
        pages.buildProfilePage(profile, {app}, {QStringLiteral("#336699")}, {profile},
                               QStringLiteral("fixednonce"));

    TidewranglerManager bridge(nullptr, [] { return QString(); },
                               QUrl(QStringLiteral("https://site.example.test")));
    bridge.generateHtmlPages();
    const QByteArray bridgeHome = TestKit::readFile(bridge.htmlDir() + "/home.html");

    // Dated entries with long durations, where a German locale would show itself.
    TimeTrackingManager time(nullptr);
    const QString project = time.createProject(QStringLiteral("Report"), QString(),
                                               ProjectScope::Global, QString(), QString(), 0);
    time.addManualEntry(project, 12345, QStringLiteral("Some 1,234.5 notes"));
    time.addManualEntry(project, 1234567, QString());
    const QString history = time.generateHistoryHtml();

    const QDateTime when(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC);
    const QByteArray note = Project::noteText(when, QStringLiteral("Some 1234.5 words"),
                                              QStringLiteral("A page title"),
                                              QStringLiteral("https://example.test/page"));
    return !bridgeHome.isEmpty() &&
           TestKit::writeFile(folder + "/profile-page.html", profilePage.toUtf8()) &&
           TestKit::writeFile(folder + "/bridge-home.html", bridgeHome) &&
           TestKit::writeFile(folder + "/history.html", history.toUtf8()) &&
           TestKit::writeFile(folder + "/note.md", note);
}

} // namespace

class TestWrittenPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameBytesInEveryLanguage();
};

void TestWrittenPages::sameBytesInEveryLanguage()
{
    TestKit::TempHome home;
    const auto run = [&home](const QString &lang) {
        const QString folder = home.filePath(lang);
        const WindowTest::SelfRun child =
            WindowTest::runSelf({"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"},
                                {{"LANG", lang}, {"TSV_PAGES_FOLDER", folder}}, 120000);
        return child.finished && child.exitCode == 0 ? folder : QString();
    };
    const QString german = run(QStringLiteral("de_DE.UTF-8"));
    const QString plain = run(QStringLiteral("C.UTF-8"));
    QVERIFY(!german.isEmpty());
    QVERIFY(!plain.isEmpty());
    for (const QString &name : Written) {
        const QByteArray inGerman = TestKit::readFile(german + "/" + name);
        QVERIFY2(!inGerman.isEmpty(), qPrintable(name));
        if (inGerman != TestKit::readFile(plain + "/" + name)) {
            // The first line that differs, to say where.
            const QList<QByteArray> a = inGerman.split('\n');
            const QList<QByteArray> b = TestKit::readFile(plain + "/" + name).split('\n');
            for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
                if (a.value(i) != b.value(i)) {
                    qWarning("%s line %d:\n  de: %s\n  C:  %s", qPrintable(name), i + 1,
                             a.value(i).constData(), b.value(i).constData());
                    break;
                }
            }
            QFAIL(qPrintable(name + " differs under German"));
        }
    }
}

TSV_WINDOW_TEST_MAIN_WITH_CHILD(TestWrittenPages, "TSV_PAGES_FOLDER", writePages)

#include "tst_writtenpages.moc"
