#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

#include "AccountTestKit.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "bookmarks/BookmarkManager.h"
#include "core/ApiBaseUrl.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/SettingsDialog.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;

namespace {
const QByteArray Token = "tok-7d1c0e55-secret";
const char *const ServerProfiles = R"([{"id":"aaaaaaaa1","name":"Home","color":"#ef4444"},
                                      {"id":"bbbbbbbb2","name":"Office","color":"#22c55e"}])";

QByteArray verified(const QByteArray &direction, const QByteArray &account, bool isNew = false)
{
    return R"({"sessionToken":")" + Token + R"(","isNew":)" + (isNew ? "true" : "false") +
           R"(,"syncDirection":")" + direction + R"(","account":{"email":"Me@Example.com")" +
           (account.isEmpty() ? QByteArray() : "," + account) + "}}";
}
} // namespace

// The window's account side with the real engine offscreen, a product API on 127.0.0.1 and a
// Secret Service on a private bus.
class TestTessaravineSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void signInFromTheWelcomePage();
    void newAccountKeepsLocalData();
    void editsAreUploadedOnceAfterTheLastOne();
    void signOutEndsEmpty();
    void signOutFromSettingsWaitsForItToClose();
    void lateReplyAfterSignOutIsDropped();
    void unsyncedDataIsCopiedWhenTheServerIsDown();
    void signOutWaitsForBothUploadsAtOnce();
    void signInSaysWhenNoKeyringRuns_data();
    void signInSaysWhenNoKeyringRuns();
    void failedSignInChangesNoFile();
    void bookmarksTravelWithTheAccount();

private:
    std::unique_ptr<Tessaravine> openWindow();
    bool signIn(Tessaravine &window, const QByteArray &body);
    QList<HttpRequest> syncRequests() const;
    QStringList filesUnderHome(const QString &pattern) const;
    // Signs out and waits until the sign-out is complete and the token left the store.
    bool signOut(Tessaravine &window)
    {
        window.performLogout();
        return QTest::qWaitFor([&] { return !window.busyLabel()->isVisible(); }, 8000) &&
               !window.accountManager()->isLoggedIn() &&
               QTest::qWaitFor([&] { return m_secretBus.itemsNamed(AccountManager::TokenKey) == 0; }, 5000);
    }
    QByteArray storeFiles() const;
    // Every sign-in is followed by an upload a second later: waits for it to reach the server and
    // its answer to come back, however slow the machine is.
    bool waitForSignInUpload()
    {
        if (!QTest::qWaitFor([&] { return !syncRequests().isEmpty(); }, 5000))
            return false;
        QTest::qWait(200);
        return true;
    }

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<TestKit::ScopedEnv> m_api;
    HttpReply m_syncReply;
};

void TestTessaravineSync::initTestCase()
{
    QString error;
    QVERIFY2(m_secretBus.start(&error), qPrintable(error));
}

void TestTessaravineSync::cleanupTestCase()
{
    m_secretBus.stop();
}

void TestTessaravineSync::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_server = std::make_unique<TestKit::FakeHttpServer>();
    QVERIFY(m_server->listen());
    m_api = AccountTest::pointApiAt(*m_server);
    m_server->routeHandler("GET", "/*", [](const HttpRequest &request) {
        return HttpReply::text("<html><body>" + request.path.toUtf8() + "</body></html>")
            .withHeader("Content-Type", "text/html");
    });
    m_syncReply = HttpReply::json(R"({"account":{}})");
    m_server->routeHandler("POST", "/api/auth/sync",
                           [this](const HttpRequest &) { return m_syncReply; });
    m_server->route("POST", "/api/auth/request-otp", HttpReply::json("{}"));
}

void TestTessaravineSync::cleanup()
{
    // Every signed-in test ends signed out, its token gone from the Secret Service.
    QVERIFY(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0);
    m_api.reset();
    m_server.reset();
    m_home.reset();
}

std::unique_ptr<Tessaravine> TestTessaravineSync::openWindow()
{
    auto window = std::make_unique<Tessaravine>();
    window->show();
    if (!QTest::qWaitFor([&] { return window->accountManager()->isSessionLoaded(); }, 6000))
        QTest::qFail("the session did not load in time", __FILE__, __LINE__);
    return window;
}

bool TestTessaravineSync::signIn(Tessaravine &window, const QByteArray &body)
{
    return AccountTest::verifyOtp(*window.accountManager(), *m_server, body);
}

QList<HttpRequest> TestTessaravineSync::syncRequests() const
{
    QList<HttpRequest> result;
    for (const HttpRequest &request : m_server->requests())
        if (request.path == QLatin1String("/api/auth/sync"))
            result.append(request);
    return result;
}

QStringList TestTessaravineSync::filesUnderHome(const QString &pattern) const
{
    QStringList result;
    QDirIterator it(m_home->path(), {pattern}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        result.append(it.next());
    return result;
}

QByteArray TestTessaravineSync::storeFiles() const
{
    QByteArray all;
    for (const char *name : {"profiles.json", "apps.json", "tabs.json", "preferences.json"})
        all += name + QByteArray(":") + TestKit::readFile(m_home->appDataDir() + "/" + name);
    return all;
}

void TestTessaravineSync::signInFromTheWelcomePage()
{
    QString localId;
    {
        // Local data from before the first sign-in.
        ProfileManager profiles;
        localId = profiles.createProfile(QStringLiteral("Local"), QColor("#3b82f6"));
    }
    auto window = openWindow();
    QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
    window->showWelcomeScreen();
    auto *login = window->welcomePage()->findChild<QPushButton *>("welcomeLogin");
    QVERIFY(login->isVisible());

    m_server->route("POST", "/api/auth/verify-otp",
                    HttpReply::json(verified("pull", QByteArray(R"("profiles":)") + ServerProfiles +
                                                         R"(,"syncHash":"serverhash")")));
    bool sawCodePage = false;
    auto *poll = new QTimer(this);
    poll->setInterval(20);
    connect(poll, &QTimer::timeout, this, [&, poll] {
        auto *dialog = qobject_cast<LoginDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Log in to Tessaravine"));
        dialog->findChild<QLineEdit *>("loginEmail")->setText(" Me@Example.COM ");
        dialog->findChild<QPushButton *>("loginContinue")->click();
        QTRY_COMPARE(dialog->currentPage(), 1);
        QCOMPARE(dialog->findChild<QLabel *>("loginCodeSubtitle")->text(),
                 QStringLiteral("A 6-digit code was sent to me@example.com"));
        sawCodePage = true;
        dialog->findChild<QLineEdit *>("loginCode")->setText("123456");
        dialog->findChild<QPushButton *>("loginVerify")->click();
    });
    poll->start();
    QTimer::singleShot(10000, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    login->click();
    QVERIFY(sawCodePage);

    const HttpRequest otp = m_server->requests().first();
    QCOMPARE(otp.path, QStringLiteral("/api/auth/request-otp"));
    QCOMPARE(otp.body, QJsonDocument(QJsonObject{{"email", "me@example.com"}}).toJson());
    QCOMPARE(otp.header("content-type"), QByteArray("application/json"));
    QVERIFY(otp.header("authorization").isEmpty());

    // The account's profiles replaced the local one, which was copied aside first.
    QCOMPARE(window->profileManager()->profileIds(), (QStringList{"aaaaaaaa1", "bbbbbbbb2"}));
    QCOMPARE(window->currentProfileId(), QStringLiteral("aaaaaaaa1"));
    QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
    const QStringList copies = filesUnderHome("profiles.json.unsynced-*");
    QCOMPARE(copies.size(), 1);
    QVERIFY(TestKit::readFile(copies.first()).contains(localId.toUtf8()));

    // The server's e-mail; the token only in the Secret Service.
    QCOMPARE(window->welcomePage()->findChild<QLabel *>("welcomeAccountLabel")->text(),
             QStringLiteral("Logged in as Me@Example.com"));
    SettingsStorage settings;
    QCOMPARE(settings.get("account_email").toString(), QStringLiteral("Me@Example.com"));
    QCOMPARE(settings.get("syncHash").toString(), QStringLiteral("serverhash"));
    QVERIFY(QTest::qWaitFor([&] { return m_secretBus.itemsNamed(AccountManager::TokenKey) == 1; }, 5000));
    for (const QString &file : filesUnderHome("*"))
        QVERIFY2(!TestKit::readFile(file).contains(Token), qPrintable(file));

    // One upload of the imported data a second later.
    QVERIFY(QTest::qWaitFor([&] { return syncRequests().size() == 1; }, 3000));
    const QJsonObject body = QJsonDocument::fromJson(syncRequests().first().body).object();
    QCOMPARE(body.value("profiles").toArray().size(), 2);
    QCOMPARE(syncRequests().first().header("authorization"), "Bearer " + Token);

    // A restart is signed in and uploads 1000 ms later.
    window.reset();
    m_server->clearRequests();
    QElapsedTimer clock;
    clock.start();
    auto again = openWindow();
    QVERIFY(again->accountManager()->isLoggedIn());
    QVERIFY(QTest::qWaitFor([&] { return syncRequests().size() == 1; }, 4000));
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(again->periodicSyncTimer()->isActive());

    QVERIFY(signOut(*again));
}

void TestTessaravineSync::newAccountKeepsLocalData()
{
    QString localId;
    {
        ProfileManager profiles;
        localId = profiles.createProfile(QStringLiteral("Local"), QColor("#3b82f6"));
    }
    auto window = openWindow();
    const QString screen = window->currentProfileId();
    QVERIFY(signIn(*window, verified("push",
                                     QByteArray(R"("profiles":)") + ServerProfiles +
                                         R"(,"preferences":{"darkModeEnabled":false})",
                                     true)));
    QCOMPARE(window->profileManager()->profileIds(), QStringList{localId});
    QCOMPARE(window->currentProfileId(), screen);
    QCOMPARE(window->preferences()->darkModeEnabled(), false);
    QVERIFY(filesUnderHome("*.unsynced-*").isEmpty());
    // "push" uploads at once, the local profile among it.
    QVERIFY(QTest::qWaitFor([&] { return !syncRequests().isEmpty(); }, 900));
    QVERIFY(syncRequests().first().body.contains(localId.toUtf8()));
    QVERIFY(signOut(*window));
}

void TestTessaravineSync::editsAreUploadedOnceAfterTheLastOne()
{
    auto window = openWindow();
    QVERIFY(signIn(*window, verified("none", {})));
    QVERIFY(waitForSignInUpload());
    m_server->clearRequests();

    const QString id = window->profileManager()->createProfile("Work", QColor("#3b82f6"));
    QTest::qWait(500);
    window->profileManager()->updateProfile(id, "Work 2", QColor("#3b82f6"));
    QElapsedTimer sinceLast;
    sinceLast.start();
    QVERIFY(QTest::qWaitFor([&] { return !syncRequests().isEmpty(); }, 3000));
    QVERIFY2(sinceLast.elapsed() >= 950, qPrintable(QString::number(sinceLast.elapsed())));
    QTest::qWait(1200);
    QCOMPARE(syncRequests().size(), 1);
    QVERIFY(syncRequests().first().body.contains("Work 2"));

    // A thousand changes in a burst: one upload.
    m_server->clearRequests();
    for (int i = 0; i < 1000; ++i)
        window->preferences()->setIdleTimeoutMinutes(1 + i % 30);
    QVERIFY(QTest::qWaitFor([&] { return !syncRequests().isEmpty(); }, 3000));
    QTest::qWait(1200);
    QCOMPARE(syncRequests().size(), 1);
    QVERIFY(signOut(*window));
}

void TestTessaravineSync::signOutEndsEmpty()
{
    auto window = openWindow();
    QVERIFY(signIn(*window, verified("pull", QByteArray(R"("profiles":)") + ServerProfiles +
                                                 R"(,"syncHash":"h")")));
    window->preferences()->setDarkModeEnabled(!window->preferences()->darkModeEnabled());
    QVERIFY(waitForSignInUpload());
    m_server->clearRequests();
    // An edit right before signing out still reaches the server first.
    window->profileManager()->updateProfile("aaaaaaaa1", "Renamed", QColor("#ef4444"));

    window->performLogout();
    QCOMPARE(window->busyLabel()->text(), QStringLiteral("Logging out..."));
    QVERIFY(window->busyLabel()->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);

    QCOMPARE(syncRequests().size(), 1);
    QVERIFY(syncRequests().first().body.contains("Renamed"));
    QCOMPARE(window->currentPage(), int(Tessaravine::WelcomePage));
    QVERIFY(window->welcomePage()->findChild<QPushButton *>("welcomeLogin")->isVisible());
    QVERIFY(!window->welcomePage()->findChild<QPushButton *>("welcomeLogout")->isVisible());
    QVERIFY(window->profileManager()->profileIds().isEmpty());
    QVERIFY(window->currentProfileId().isEmpty());
    QVERIFY(window->hiddenGroupTabIds().isEmpty());
    SettingsStorage settings;
    QCOMPARE(settings.get("syncHash").toString(), QString());
    QCOMPARE(settings.get("syncModifiedAt").toString(), QString());
    QCOMPARE(settings.get("account_email").toString(), QString());
    QCOMPARE(window->preferences()->exportToJson(),
             UserPreferencesManager(m_home->filePath("defaults.json")).exportToJson());
    QVERIFY(!window->periodicSyncTimer()->isActive());
    QVERIFY(!window->dataSyncTimer()->isActive());
    // Everything was confirmed: nothing copied aside.
    QVERIFY(filesUnderHome("*.unsynced-*").isEmpty());
}

// "Log Out" in Settings: No keeps everything; Yes closes Settings, and only then the window
// signs out.
void TestTessaravineSync::signOutFromSettingsWaitsForItToClose()
{
    auto window = openWindow();
    QVERIFY(signIn(*window, verified("pull", QByteArray(R"("profiles":)") + ServerProfiles)));
    QString email;
    bool keptAfterNo = false;
    bool closed = false;
    bool signedInWhenClosed = false;
    bool busyWhenClosed = true;
    QList<QMessageBox::StandardButton> answers{QMessageBox::No, QMessageBox::Yes};
    QPointer<SettingsDialog> settings;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (!answers.isEmpty())
                box->button(answers.takeFirst())->click();
            return;
        }
        auto *dialog = qobject_cast<SettingsDialog *>(modal);
        if (!dialog || answers.isEmpty())
            return;
        if (!settings) {
            settings = dialog;
            email = dialog->findChild<QLabel *>("accountEmail")->text();
            connect(dialog, &QDialog::finished, this, [&] {
                closed = true;
                signedInWhenClosed = window->accountManager()->isLoggedIn();
                busyWhenClosed = window->busyLabel()->isVisible();
            });
        } else if (answers.size() == 1) {
            keptAfterNo = dialog->isVisible() && window->accountManager()->isLoggedIn();
        }
        // Clicked from the event loop: the confirmation runs an exec() of its own.
        QMetaObject::invokeMethod(dialog->findChild<QPushButton *>("logoutButton"),
                                  &QPushButton::click, Qt::QueuedConnection);
    });
    poll.start();
    QTimer::singleShot(15000, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    window->showSettingsDialog();
    poll.stop();
    QCOMPARE(email, QStringLiteral("Me@Example.com"));
    QVERIFY(keptAfterNo);
    QVERIFY(closed);
    QVERIFY(signedInWhenClosed);
    QVERIFY(!busyWhenClosed);
    QVERIFY(!settings);
    QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    QVERIFY(!window->accountManager()->isLoggedIn());
    QTRY_VERIFY_WITH_TIMEOUT(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0, 5000);
    QCOMPARE(window->currentPage(), int(Tessaravine::WelcomePage));
}

void TestTessaravineSync::lateReplyAfterSignOutIsDropped()
{
    auto window = openWindow();
    QVERIFY(signIn(*window, verified("none", {})));
    QVERIFY(waitForSignInUpload());
    const QString id = window->profileManager()->createProfile("Work", QColor("#3b82f6"));
    window->dataSyncTimer()->stop();

    // The first reply comes late and carries groups; the sign-out's own upload is answered.
    HttpReply late = HttpReply::json(
        QByteArray(R"({"account":{"syncHash":"late","tabGroups":{")") + id.toUtf8() +
        R"(":[{"id":"grp_1","name":"G","color":1,"savedUrls":[]}]}}})");
    late.delayMs = 1500;
    m_syncReply = late;
    window->onDataSyncTick();
    QVERIFY(QTest::qWaitFor([&] { return syncRequests().size() == 2; }, 3000)); // sign-in's + this
    m_syncReply = HttpReply::json(R"({"account":{}})");
    QVERIFY(signOut(*window));
    QTest::qWait(1700);
    QVERIFY(window->tabManager()->exportSavedGroups().isEmpty());
    QCOMPARE(SettingsStorage().get("syncHash").toString(), QString());
}

void TestTessaravineSync::unsyncedDataIsCopiedWhenTheServerIsDown()
{
    auto window = openWindow();
    QVERIFY(signIn(*window, verified("none", {})));
    HttpReply down;
    down.drop = true;
    m_syncReply = down;
    window->profileManager()->createProfile("Unsent", QColor("#3b82f6"));
    QVERIFY(signOut(*window));
    QVERIFY(window->profileManager()->profileIds().isEmpty());
    const QStringList copies = filesUnderHome("profiles.json.unsynced-*");
    QCOMPARE(copies.size(), 1);
    QVERIFY(TestKit::readFile(copies.first()).contains("Unsent"));
}

// A server that never answers holds the sign-out for one upload limit, not one per upload: the
// time sync and the data upload are both on their way before either wait ends.
void TestTessaravineSync::signOutWaitsForBothUploadsAtOnce()
{
    auto window = openWindow();
    QVERIFY(signIn(*window, verified("none", {})));
    QVERIFY(waitForSignInUpload());
    HttpReply silent;
    silent.hang = true;
    QElapsedTimer clock;
    clock.start();
    qint64 timeSyncAt = -1;
    qint64 uploadAt = -1;
    m_server->routeHandler("POST", "/api/time-tracking/sync", [&](const HttpRequest &) {
        timeSyncAt = clock.elapsed();
        return silent;
    });
    m_server->routeHandler("POST", "/api/auth/sync", [&](const HttpRequest &) {
        uploadAt = clock.elapsed();
        return silent;
    });
    window->profileManager()->createProfile("Unsent", QColor("#3b82f6"));

    QVERIFY(signOut(*window));
    QVERIFY(timeSyncAt >= 0);
    QVERIFY(uploadAt >= 0);
    QVERIFY2(
        qAbs(uploadAt - timeSyncAt) < Tessaravine::LogoutUploadWaitMs / 2,
        qPrintable(
            QStringLiteral("time sync at %1 ms, upload at %2 ms").arg(timeSyncAt).arg(uploadAt)));
    // Unanswered, so the new profile is kept aside.
    QCOMPARE(filesUnderHome("profiles.json.unsynced-*").size(), 1);
}

void TestTessaravineSync::signInSaysWhenNoKeyringRuns_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::newRow("keyring running") << true;
    QTest::newRow("no keyring") << false;
}

// Without a credential store the token lives in memory only: the first sign-in of the run says
// that the next start will ask again; later ones, and every one with a keyring, say nothing.
void TestTessaravineSync::signInSaysWhenNoKeyringRuns()
{
    QFETCH(bool, keyring);
    if (!keyring)
        QVERIFY(m_secretBus.service().releaseName());
    const auto restore = qScopeGuard([&] {
        if (!keyring)
            m_secretBus.service().claimName();
    });
    auto window = openWindow();
    QVERIFY(window->accountManager()->isSessionLoaded());
    QCOMPARE(window->secretStore()->isPersistent(), keyring);

    QStringList notices;
    for (int i = 0; i < 2; ++i) {
        auto *poll = new QTimer(window.get());
        connect(poll, &QTimer::timeout, window.get(), [&notices, poll] {
            auto *dialog = qobject_cast<LoginDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            poll->deleteLater();
            const auto *notice = dialog->findChild<QLabel *>("loginNotice");
            notices << (notice && !notice->isHidden() ? notice->text() : QString());
            dialog->reject();
        });
        poll->start(20);
        window->findChild<QPushButton *>(QStringLiteral("welcomeLogin"))->click();
    }
    const QString said = QStringLiteral(
        "No system keyring is running: you will need to sign in again after a restart");
    QCOMPARE(notices, QStringList({keyring ? QString() : said, QString()}));
}

void TestTessaravineSync::failedSignInChangesNoFile()
{
    {
        ProfileManager profiles;
        profiles.createProfile(QStringLiteral("Local"), QColor("#3b82f6"));
    }
    auto window = openWindow();
    QTest::qWait(200);
    const QByteArray before = storeFiles();
    const QByteArray settingsBefore = TestKit::readFile(m_home->appDataDir() + "/settings.json");
    for (const HttpReply &reply : {HttpReply::json("{}", 410), HttpReply::json("{}", 401),
                                   HttpReply::json("{}", 500), HttpReply::text("garbage")}) {
        m_server->route("POST", "/api/auth/verify-otp", reply);
        QSignalSpy failed(window->accountManager(), &AccountManager::loginFailed);
        // The window's own "Login Failed" box answers while no dialog is open.
        QString boxTitle;
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                boxTitle = modal->windowTitle();
                modal->close();
            }
        });
        closer.start();
        window->accountManager()->verifyOtp("me@example.com", "123456");
        QVERIFY(failed.wait(5000));
        QTRY_COMPARE(boxTitle, QStringLiteral("Login Failed"));
    }
    QCOMPARE(storeFiles(), before);
    QCOMPARE(TestKit::readFile(m_home->appDataDir() + "/settings.json"), settingsBefore);
    QVERIFY(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0);
}

void TestTessaravineSync::bookmarksTravelWithTheAccount()
{
    const QJsonObject node{{"guid", "g-1"},
                           {"id", "1001"},
                           {"name", "From the account"},
                           {"type", "url"},
                           {"url", "https://a.example/"},
                           {"date_added", "13350000000000000"},
                           {"date_last_used", "0"}};
    const QJsonObject store{{"bookmarkBar", QJsonArray{node}}, {"other", QJsonArray()}};
    const QByteArray storeJson = QJsonDocument(store).toJson(QJsonDocument::Compact);
    // A provider other than Google keeps the profile's bookmarks in its own store.
    const QByteArray account =
        R"("profiles":[{"id":"cccccccc3","name":"Reading","color":"#3b82f6",)"
        R"("emailProvider":"microsoft"}],"bookmarks":{"cccccccc3":)" +
        storeJson + "}";
    // Bookmarks in a sync reply are not applied.
    m_syncReply = HttpReply::json(R"({"account":{"bookmarks":{"dddddddd4":)" + storeJson + "}}}");

    auto window = openWindow();
    QVERIFY(signIn(*window, verified("pull", account)));
    const QString file = m_home->appDataDir() + "/bookmarks/cccccccc3.json";
    QCOMPARE(QJsonDocument::fromJson(TestKit::readFile(file)).object(), store);
    QCOMPARE(window->currentProfileId(), QStringLiteral("cccccccc3"));
    QCOMPARE(window->bookmarkManager()->getBookmarkBar().size(), 1);

    // The upload that follows the sign-in carries them.
    QVERIFY(QTest::qWaitFor([&] { return syncRequests().size() == 1; }, 3000));
    QJsonObject body = QJsonDocument::fromJson(syncRequests().first().body).object();
    QCOMPARE(body.value("bookmarks").toObject(), (QJsonObject{{"cccccccc3", store}}));
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(m_home->appDataDir() + "/bookmarks/dddddddd4.json"));

    // An edit goes up a second later.
    m_server->clearRequests();
    window->bookmarkManager()->addBookmark("Added here", "https://b.example/");
    QVERIFY(QTest::qWaitFor([&] { return syncRequests().size() == 1; }, 3000));
    QVERIFY(syncRequests().first().body.contains("Added here"));

    // The sign-out empties the bar's trees and leaves the file, so nothing is copied aside.
    const QByteArray onDisk = TestKit::readFile(file);
    QVERIFY(signOut(*window));
    QVERIFY(window->bookmarkManager()->getBookmarkBar().isEmpty());
    QCOMPARE(TestKit::readFile(file), onDisk);
    QVERIFY(filesUnderHome("*.unsynced-*").isEmpty());
}

TSV_TEST_MAIN(TestTessaravineSync)
#include "tst_tessaravinesync.moc"
