#include "core/UserPreferencesManager.h"
#include "TestKit.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <climits>
#include <functional>

namespace {

const QString DefaultUrl = QStringLiteral("https://www.google.com/");

// Every signal of the store, in the order it arrived, with its argument.
class SignalLog
{
public:
    explicit SignalLog(UserPreferencesManager &prefs)
    {
        QObject::connect(&prefs, &UserPreferencesManager::darkModeChanged, [this](bool on) {
            m_entries << QStringLiteral("darkModeChanged(%1)").arg(on);
        });
        QObject::connect(
            &prefs, &UserPreferencesManager::bookmarkBarVisibilityChanged, [this](bool on) {
                m_entries << QStringLiteral("bookmarkBarVisibilityChanged(%1)").arg(on);
            });
        QObject::connect(&prefs, &UserPreferencesManager::sidebarModeChanged, [this](int mode) {
            m_entries << QStringLiteral("sidebarModeChanged(%1)").arg(mode);
        });
        QObject::connect(&prefs, &UserPreferencesManager::preferencesChanged,
                         [this] { m_entries << QStringLiteral("preferencesChanged"); });
    }
    QStringList take() { return std::exchange(m_entries, {}); }

private:
    QStringList m_entries;
};

QJsonObject defaults()
{
    return QJsonObject{
        {QStringLiteral("darkModeEnabled"), true},
        {QStringLiteral("bookmarkBarVisible"), true},
        {QStringLiteral("shatterTransitionEnabled"), false},
        {QStringLiteral("coloredOutlineEnabled"), true},
        {QStringLiteral("tidewranglerVisible"), false},
        {QStringLiteral("newTabUrl"), DefaultUrl},
        {QStringLiteral("appTrackingEnabled"), true},
        {QStringLiteral("idleTimeoutMinutes"), 5},
        {QStringLiteral("audioPreventsIdle"), true},
        {QStringLiteral("sidebarMode"), 1},
        {QStringLiteral("onboardingTourCompleted"), false},
    };
}

QJsonObject with(QJsonObject object, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

QJsonObject fileContent(const UserPreferencesManager &prefs)
{
    return QJsonDocument::fromJson(TestKit::readFile(prefs.filePath())).object();
}

using Setter = std::function<void(UserPreferencesManager &, const QJsonValue &)>;

Setter setterFor(const QString &key)
{
    static const QHash<QString, Setter> setters{
        {QStringLiteral("darkModeEnabled"),
         [](auto &p, const QJsonValue &v) {
             p.setDarkModeEnabled(v.toBool());
         }},
        {QStringLiteral("bookmarkBarVisible"),
         [](auto &p, const QJsonValue &v) {
             p.setBookmarkBarVisible(v.toBool());
         }},
        {QStringLiteral("shatterTransitionEnabled"),
         [](auto &p, const QJsonValue &v) {
             p.setShatterTransitionEnabled(v.toBool());
         }},
        {QStringLiteral("coloredOutlineEnabled"),
         [](auto &p, const QJsonValue &v) {
             p.setColoredOutlineEnabled(v.toBool());
         }},
        {QStringLiteral("tidewranglerVisible"),
         [](auto &p, const QJsonValue &v) {
             p.setTidewranglerVisible(v.toBool());
         }},
        {QStringLiteral("newTabUrl"),
         [](auto &p, const QJsonValue &v) {
             p.setNewTabUrl(v.toString());
         }},
        {QStringLiteral("appTrackingEnabled"),
         [](auto &p, const QJsonValue &v) {
             p.setAppTrackingEnabled(v.toBool());
         }},
        {QStringLiteral("idleTimeoutMinutes"),
         [](auto &p, const QJsonValue &v) {
             p.setIdleTimeoutMinutes(v.toInt());
         }},
        {QStringLiteral("audioPreventsIdle"),
         [](auto &p, const QJsonValue &v) {
             p.setAudioPreventsIdle(v.toBool());
         }},
        {QStringLiteral("sidebarMode"),
         [](auto &p, const QJsonValue &v) {
             p.setSidebarMode(v.toInt());
         }},
        {QStringLiteral("onboardingTourCompleted"),
         [](auto &p, const QJsonValue &v) {
             p.setOnboardingTourCompleted(v.toBool());
         }},
    };
    return setters.value(key);
}

} // namespace

class TestUserPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithDefaultsAndWritesNothing();
    void setterStoresWritesAndSignals_data();
    void setterStoresWritesAndSignals();
    void idleTimeoutIsClamped_data();
    void idleTimeoutIsClamped();
    void newTabUrlIsTrimmed_data();
    void newTabUrlIsTrimmed();
    void importFollowsTheSettersRules_data();
    void importFollowsTheSettersRules();
    void clearRestoresDefaults();
    void loadedFileFollowsTheSameRules();
    void unparsableFileIsKeptAside();
    void fileThatCannotBeMovedAsideIsNeverOverwritten();
};

void TestUserPreferences::startsWithDefaultsAndWritesNothing()
{
    TestKit::TempHome home;
    UserPreferencesManager prefs;
    QCOMPARE(prefs.exportToJson(), defaults());
    QCOMPARE(prefs.filePath(),
             QDir(home.appDataDir()).filePath(QStringLiteral("preferences.json")));
    QVERIFY(!QFileInfo::exists(prefs.filePath()));
}

void TestUserPreferences::setterStoresWritesAndSignals_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("ownSignal");
    QTest::newRow("dark mode") << "darkModeEnabled" << QJsonValue(false) << "darkModeChanged(0)";
    QTest::newRow("bookmark bar") << "bookmarkBarVisible" << QJsonValue(false)
                                  << "bookmarkBarVisibilityChanged(0)";
    QTest::newRow("shatter") << "shatterTransitionEnabled" << QJsonValue(true) << "";
    QTest::newRow("outline") << "coloredOutlineEnabled" << QJsonValue(false) << "";
    QTest::newRow("bridge entry") << "tidewranglerVisible" << QJsonValue(true) << "";
    QTest::newRow("new tab") << "newTabUrl" << QJsonValue("https://start.example.test/") << "";
    QTest::newRow("app tracking") << "appTrackingEnabled" << QJsonValue(false) << "";
    QTest::newRow("idle") << "idleTimeoutMinutes" << QJsonValue(12) << "";
    QTest::newRow("audio") << "audioPreventsIdle" << QJsonValue(false) << "";
    QTest::newRow("sidebar") << "sidebarMode" << QJsonValue(2) << "sidebarModeChanged(2)";
    QTest::newRow("tour") << "onboardingTourCompleted" << QJsonValue(true) << "";
    // Not clamped: the setter trusts its callers.
    QTest::newRow("sidebar unclamped") << "sidebarMode" << QJsonValue(9) << "sidebarModeChanged(9)";
}

void TestUserPreferences::setterStoresWritesAndSignals()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, ownSignal);
    TestKit::TempHome home;
    const Setter set = setterFor(key);
    QVERIFY(set);

    UserPreferencesManager prefs;
    SignalLog log(prefs);
    int writtenWhenSignalled = -1;
    connect(&prefs, &UserPreferencesManager::preferencesChanged, this,
            [&] { writtenWhenSignalled = fileContent(prefs).value(key) == value; });

    set(prefs, value);
    const QStringList expected = ownSignal.isEmpty()
                                     ? QStringList{QStringLiteral("preferencesChanged")}
                                     : QStringList{ownSignal, QStringLiteral("preferencesChanged")};
    QCOMPARE(log.take(), expected);
    QCOMPARE(writtenWhenSignalled, 1);
    QCOMPARE(prefs.exportToJson(), with(defaults(), {{key, value}}));
    QVERIFY2(TestKit::readFile(prefs.filePath()).contains("\n    \""), "written indented");

    // The same value again: no write, no signal.
    QVERIFY(QFile::remove(prefs.filePath()));
    set(prefs, value);
    QCOMPARE(log.take(), QStringList());
    QVERIFY(!QFileInfo::exists(prefs.filePath()));
}

void TestUserPreferences::idleTimeoutIsClamped_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("stored");
    QTest::newRow("int min") << INT_MIN << 1;
    QTest::newRow("negative") << -3 << 1;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("lowest") << 1 << 1;
    QTest::newRow("inside") << 17 << 17;
    QTest::newRow("highest") << 30 << 30;
    QTest::newRow("above") << 31 << 30;
    QTest::newRow("int max") << INT_MAX << 30;
}

void TestUserPreferences::idleTimeoutIsClamped()
{
    QFETCH(int, minutes);
    QFETCH(int, stored);
    TestKit::TempHome home;
    UserPreferencesManager prefs;
    QSignalSpy changed(&prefs, &UserPreferencesManager::preferencesChanged);
    prefs.setIdleTimeoutMinutes(minutes);
    QCOMPARE(prefs.idleTimeoutMinutes(), stored);
    QCOMPARE(fileContent(prefs).value(QStringLiteral("idleTimeoutMinutes")).toInt(), stored);
    QCOMPARE(changed.count(), 1);
    // Setting the clamped result again is no change.
    prefs.setIdleTimeoutMinutes(stored);
    QCOMPARE(changed.count(), 1);
}

void TestUserPreferences::newTabUrlIsTrimmed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("stored");
    QTest::newRow("padded") << "  https://start.example.test/\t\n"
                            << "https://start.example.test/";
    QTest::newRow("plain") << "about:blank"
                           << "about:blank";
    QTest::newRow("empty") << "" << DefaultUrl;
    QTest::newRow("blanks only") << " \t\r\n " << DefaultUrl;
}

void TestUserPreferences::newTabUrlIsTrimmed()
{
    QFETCH(QString, url);
    QFETCH(QString, stored);
    TestKit::TempHome home;
    UserPreferencesManager prefs;
    prefs.setNewTabUrl(QStringLiteral("https://other.example.test/"));
    prefs.setNewTabUrl(url);
    QCOMPARE(prefs.newTabUrl(), stored);
    QCOMPARE(UserPreferencesManager(prefs.filePath()).newTabUrl(), stored);
}

void TestUserPreferences::importFollowsTheSettersRules_data()
{
    QTest::addColumn<QByteArray>("import");
    QTest::addColumn<QJsonObject>("changed"); // relative to the defaults
    QTest::addColumn<QStringList>("expectedSignals");

    QTest::newRow("empty object") << QByteArray("{}") << QJsonObject()
                                  << QStringList{"preferencesChanged"};
    QTest::newRow("same values") << QJsonDocument(defaults()).toJson() << QJsonObject()
                                 << QStringList{"preferencesChanged"};
    QTest::newRow("every own signal")
        << QByteArray(R"({"darkModeEnabled": false, "bookmarkBarVisible": false,
                          "sidebarMode": 0, "appTrackingEnabled": false,
                          "onboardingTourCompleted": true})")
        << QJsonObject{{"darkModeEnabled", false},
                       {"bookmarkBarVisible", false},
                       {"sidebarMode", 0},
                       {"appTrackingEnabled", false},
                       {"onboardingTourCompleted", true}}
        << QStringList{"darkModeChanged(0)", "bookmarkBarVisibilityChanged(0)",
                       "sidebarModeChanged(0)", "preferencesChanged"};
    QTest::newRow("idle zero") << QByteArray(R"({"idleTimeoutMinutes": 0})")
                               << QJsonObject{{"idleTimeoutMinutes", 1}}
                               << QStringList{"preferencesChanged"};
    QTest::newRow("idle negative")
        << QByteArray(R"({"idleTimeoutMinutes": -40})") << QJsonObject{{"idleTimeoutMinutes", 1}}
        << QStringList{"preferencesChanged"};
    QTest::newRow("idle huge") << QByteArray(R"({"idleTimeoutMinutes": 1e300})")
                               << QJsonObject{{"idleTimeoutMinutes", 30}}
                               << QStringList{"preferencesChanged"};
    QTest::newRow("idle fraction")
        << QByteArray(R"({"idleTimeoutMinutes": 7.6})") << QJsonObject{{"idleTimeoutMinutes", 8}}
        << QStringList{"preferencesChanged"};
    QTest::newRow("url padded") << QByteArray(R"({"newTabUrl": "  https://x.example.test/ "})")
                                << QJsonObject{{"newTabUrl", "https://x.example.test/"}}
                                << QStringList{"preferencesChanged"};
    QTest::newRow("url blank") << QByteArray(R"({"newTabUrl": "   "})") << QJsonObject()
                               << QStringList{"preferencesChanged"};
    QTest::newRow("unknown sidebar mode")
        << QByteArray(R"({"sidebarMode": 7, "darkModeEnabled": false})")
        << QJsonObject{{"darkModeEnabled", false}}
        << QStringList{"darkModeChanged(0)", "preferencesChanged"};
    QTest::newRow("wrong types") << QByteArray(R"({"darkModeEnabled": "no", "sidebarMode": "2",
                                                  "idleTimeoutMinutes": null, "newTabUrl": 3,
                                                  "bookmarkBarVisible": 0})")
                                 << QJsonObject() << QStringList{"preferencesChanged"};
    QTest::newRow("unknown key") << QByteArray(R"({"somethingElse": true})") << QJsonObject()
                                 << QStringList{"preferencesChanged"};
}

void TestUserPreferences::importFollowsTheSettersRules()
{
    QFETCH(QByteArray, import);
    QFETCH(QJsonObject, changed);
    QFETCH(QStringList, expectedSignals);
    TestKit::TempHome home;
    UserPreferencesManager prefs;
    SignalLog log(prefs);

    prefs.importFromJson(QJsonDocument::fromJson(import).object());
    QCOMPARE(log.take(), expectedSignals);
    const QJsonObject expected = with(defaults(), changed);
    QCOMPARE(prefs.exportToJson(), expected);
    QCOMPARE(fileContent(prefs), expected);
}

void TestUserPreferences::clearRestoresDefaults()
{
    TestKit::TempHome home;
    UserPreferencesManager prefs;
    prefs.setDarkModeEnabled(false);
    prefs.setIdleTimeoutMinutes(20);
    prefs.setNewTabUrl(QStringLiteral("https://x.example.test/"));
    prefs.setSidebarMode(2);
    SignalLog log(prefs);

    prefs.clear();
    QCOMPARE(log.take(), (QStringList{"darkModeChanged(1)", "bookmarkBarVisibilityChanged(1)",
                                      "sidebarModeChanged(1)", "preferencesChanged"}));
    QCOMPARE(prefs.exportToJson(), defaults());
    QCOMPARE(fileContent(prefs), defaults());

    // Already at the defaults: the theme and bar signals still come, the mode's does not.
    prefs.clear();
    QCOMPARE(log.take(), (QStringList{"darkModeChanged(1)", "bookmarkBarVisibilityChanged(1)",
                                      "preferencesChanged"}));
}

void TestUserPreferences::loadedFileFollowsTheSameRules()
{
    TestKit::TempHome home;
    const QString path = QDir(home.appDataDir()).filePath(QStringLiteral("preferences.json"));
    QVERIFY(TestKit::writeFile(path, R"({"idleTimeoutMinutes": 99, "darkModeEnabled": false,
                                         "newTabUrl": "", "sidebarMode": 2,
                                         "bookmarkBarVisible": "hidden"})"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Preferences\\]")));
    UserPreferencesManager prefs;
    QCOMPARE(prefs.exportToJson(),
             with(defaults(),
                  {{"idleTimeoutMinutes", 30}, {"darkModeEnabled", false}, {"sidebarMode", 2}}));
}

void TestUserPreferences::unparsableFileIsKeptAside()
{
    TestKit::TempHome home;
    const QDir dir(home.appDataDir());
    QVERIFY(TestKit::writeFile(dir.filePath(QStringLiteral("preferences.json")), "{\"dark"));
    UserPreferencesManager prefs;
    QCOMPARE(prefs.exportToJson(), defaults());
    prefs.setDarkModeEnabled(false);
    const QStringList aside =
        dir.entryList({QStringLiteral("preferences.json.corrupt-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestKit::readFile(dir.filePath(aside.first())), QByteArray("{\"dark"));
    QCOMPARE(fileContent(prefs).value(QStringLiteral("darkModeEnabled")), QJsonValue(false));
}

void TestUserPreferences::fileThatCannotBeMovedAsideIsNeverOverwritten()
{
    TestKit::TempHome home;
    // A name so long that no ".corrupt-<time>" copy of it can exist, while a save's temporary
    // name still fits: the unparsable file must stay exactly as it is.
    const QString path = home.filePath(QString(240, QLatin1Char('p')));
    QVERIFY(TestKit::writeFile(path, "{\"dark"));
    UserPreferencesManager prefs(path);
    QSignalSpy changed(&prefs, &UserPreferencesManager::darkModeChanged);
    prefs.setDarkModeEnabled(false);
    QVERIFY(!prefs.darkModeEnabled()); // kept for this run
    QCOMPARE(changed.count(), 1);
    QCOMPARE(TestKit::readFile(path), QByteArray("{\"dark"));
}

TSV_TEST_GUILESS_MAIN(TestUserPreferences)
#include "tst_userpreferences.moc"
