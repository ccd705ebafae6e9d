#include "platform/SecretStore.h"

#include <QDBusConnection>
#include <QSignalSpy>

#include <memory>

#include "FakeSecretService.h"
#include "PrivateBus.h"
#include "TestKit.h"

// The credential store against a Secret Service that answers: secrets go there, not to memory.
class TestSecretStoreService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void writeReadRemoveGoThroughTheService();
    void removalReachesTheServiceAfterAFallback();

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<PrivateBus> m_bus;
    FakeSecretService m_service;
};

void TestSecretStoreService::initTestCase()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("KDE_FULL_SESSION");
    QVERIFY(m_service.registerOn(m_bus->address(), QStringLiteral("fake-secrets")));
}

void TestSecretStoreService::cleanupTestCase()
{
    m_service.unregister();
    m_bus.reset();
}

void TestSecretStoreService::writeReadRemoveGoThroughTheService()
{
    SecretStore store;
    store.setTimeout(5000);
    QSignalSpy unavailable(&store, &SecretStore::storeUnavailable);
    const QString secret = QStringLiteral("bw-session \u00e9 \"quoted\"");

    bool persisted = false;
    bool done = false;
    store.write(QStringLiteral("bitwarden_session"), secret, this, [&](bool p) {
        persisted = p;
        done = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY2(persisted, qPrintable(m_service.unhandledCalls().join(QLatin1Char('\n'))));
    QCOMPARE(m_service.items().size(), 1);
    QCOMPARE(QString::fromUtf8(m_service.items().constFirst().secret), secret);
    // Filed under the program's service name, so other programs' entries stay apart.
    QVERIFY(m_service.items().constFirst().attributes.values().contains(SecretStore::ServiceName));

    // A fresh store (the next start) reads it back from the service.
    SecretStore nextRun;
    bool found = false;
    QString value;
    done = false;
    nextRun.read(QStringLiteral("bitwarden_session"), this, [&](bool f, const QString &v) {
        found = f;
        value = v;
        done = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(found);
    QCOMPARE(value, secret);

    // An unknown key is simply not there: no fallback, no warning.
    done = false;
    nextRun.read(QStringLiteral("never_written"), this, [&](bool f, const QString &) {
        found = f;
        done = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(!found);
    QVERIFY(nextRun.isPersistent());

    // Removing what is not there is no failure either.
    done = false;
    nextRun.remove(QStringLiteral("never_written"), this, [&] { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(nextRun.isPersistent());

    done = false;
    nextRun.remove(QStringLiteral("bitwarden_session"), this, [&] { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QCOMPARE(m_service.items().size(), 0);
    QCOMPARE(unavailable.count(), 0);
    QVERIFY(store.isPersistent());
}

// A sign-out while the service was away for part of the run still deletes the stored token, so
// it cannot come back at the next start.
void TestSecretStoreService::removalReachesTheServiceAfterAFallback()
{
    SecretStore store;
    store.setTimeout(5000);
    bool done = false;
    store.write(QStringLiteral("session_token"), QStringLiteral("t-1"), this,
                [&](bool) { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QCOMPARE(m_service.items().size(), 1);

    QVERIFY(m_service.releaseName());
    done = false;
    store.write(QStringLiteral("relay_token"), QStringLiteral("r-1"), this,
                [&](bool) { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(!store.isPersistent());

    QVERIFY(m_service.claimName());
    done = false;
    store.remove(QStringLiteral("session_token"), this, [&] { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QCOMPARE(m_service.items().size(), 0);
}

TSV_TEST_GUILESS_MAIN(TestSecretStoreService)
#include "tst_secretstore_service.moc"
