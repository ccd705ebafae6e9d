// When the window syncs time tracking: at sign-in, on the periodic tick, and before sign-out after
// the running project has stopped; the signed-in export's message and the opened workbook. A
// product API on 127.0.0.1, a Secret Service on a private bus.
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "FakeSecretService.h"
#include "PrivateBus.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "browser/WebEngineContext.h"
#include "core/ApiBaseUrl.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;

// Stands in for the desktop's handler of local files.
class FileOpener : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

class TestWindowTimeSync : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateBus> m_bus;
    FakeSecretService m_service;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<TestKit::ScopedEnv> m_api;

    QList<HttpRequest> timeSyncs() const
    {
        QList<HttpRequest> result;
        for (const HttpRequest &request : m_server->requests())
            if (request.path == QLatin1String("/api/time-tracking/sync"))
                result.append(request);
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        QVERIFY(m_service.registerOn(m_bus->address(), QStringLiteral("fake-secrets")));
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_api = std::make_unique<TestKit::ScopedEnv>(ApiBaseUrl::EnvironmentVariable,
                                                     m_server->baseUrl().toString().toUtf8());
        m_server->route("POST", "/api/auth/sync", HttpReply::json(R"({"account":{}})"));
        m_server->route("POST", "/api/time-tracking/sync", HttpReply::json("{}"));
        m_server->route("POST", "/api/auth/verify-otp",
                        HttpReply::json(R"({"sessionToken":"tok-9","isNew":true,)"
                                        R"("syncDirection":"push",)"
                                        R"("account":{"email":"me@example.com"}})"));
    }

    void cleanupTestCase()
    {
        m_api.reset();
        m_server.reset();
        m_home.reset();
        m_service.unregister();
        m_bus.reset();
    }

    void syncsAtSignInTickAndSignOut()
    {
        auto window = std::make_unique<Tessaravine>();
        window->show();
        QVERIFY(QTest::qWaitFor([&] { return window->accountManager()->isSessionLoaded(); }, 6000));
        QSignalSpy success(window->accountManager(), &AccountManager::loginSuccess);
        window->accountManager()->verifyOtp("me@example.com", "123456");
        QVERIFY(success.wait(5000));
        QTRY_COMPARE_WITH_TIMEOUT(timeSyncs().size(), 1, 5000);
        QCOMPARE(timeSyncs().first().header("authorization"), QByteArray("Bearer tok-9"));

        window->periodicSyncTimer()->setInterval(300);
        QTRY_VERIFY_WITH_TIMEOUT(timeSyncs().size() >= 2, 5000);
        window->periodicSyncTimer()->setInterval(300000);

        TimeTrackingManager *store = window->timeTracking();
        const QString project = store->createProject("Client", "", ProjectScope::Global, "", "", 0);
        store->startProject(project);
        m_server->clearRequests();
        window->performLogout();
        QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
        // The run reached the server as an entry before the store was emptied.
        QCOMPARE(timeSyncs().size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(timeSyncs().first().body).object();
        QCOMPARE(body.value("entries").toArray().size(), 1);
        QCOMPARE(body.value("entries").toArray().first()["projectId"].toString(), project);
        QVERIFY(store->getProjects().isEmpty());
        QVERIFY(!window->accountManager()->isLoggedIn());
        // Signed out, the tick and a sync send nothing.
        QVERIFY(!store->syncWithServer());
    }

    // Signed in, the export's workbook is told in "Export Complete" and then handed to the
    // desktop's handler for local files.
    void exportCompleteOpensTheFile()
    {
        auto window = std::make_unique<Tessaravine>();
        window->show();
        QVERIFY(QTest::qWaitFor([&] { return window->accountManager()->isSessionLoaded(); }, 6000));
        QSignalSpy success(window->accountManager(), &AccountManager::loginSuccess);
        window->accountManager()->verifyOtp("me@example.com", "123456");
        QVERIFY(success.wait(5000));
        m_server->route("GET", "/api/time-tracking/export",
                        HttpReply::text(QByteArray("PK\x03\x04workbook", 12)));
        FileOpener opener;
        QDesktopServices::setUrlHandler("file", &opener, "open");

        QString title, text;
        auto *poll = new QTimer(window.get());
        poll->setInterval(20);
        connect(poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->stop();
            title = box->windowTitle();
            text = box->text();
            // Nothing is opened while the box is up.
            QVERIFY(opener.opened.isEmpty());
            box->button(QMessageBox::Ok)->click();
        });
        poll->start();
        window->findChild<QAction *>("timeTrackingAction")->trigger();
        QTest::mouseClick(window->timeTrackingPanel()->findChild<QPushButton *>("exportButton"),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(opener.opened.size(), 1, 10000);
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(title, QString("Export Complete"));
        const QString path = opener.opened.first().toLocalFile();
        QCOMPARE(text, QString("Time data exported to:\n%1").arg(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("PK\x03\x04workbook", 12));

        window->performLogout();
        QVERIFY(QTest::qWaitFor([&] { return !window->busyLabel()->isVisible(); }, 8000));
    }
};

int main(int argc, char *argv[])
{
    TestKit::prepareProcess();
    WebEngineContext::prepareProcess({QStringLiteral("--proxy-server=http://127.0.0.1:9")});
    QApplication app(argc, argv);
    int result = 1;
    {
        WebEngineContext context;
        TestWindowTimeSync test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "tst_windowtimesync.moc"
