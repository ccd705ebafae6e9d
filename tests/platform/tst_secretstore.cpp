#include "platform/SecretStore.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QDirIterator>
#include <QSignalSpy>

#include <memory>

#include "PrivateBus.h"
#include "TestKit.h"

namespace {

QStringList s_messages;
QtMessageHandler s_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    s_messages.append(text);
    if (s_previousHandler) {
        s_previousHandler(type, context, text);
    }
}

int countMessages(const QString &fragment)
{
    int count = 0;
    for (const QString &message : std::as_const(s_messages)) {
        count += message.contains(fragment) ? 1 : 0;
    }
    return count;
}

// A Secret Service that takes every call and never answers one.
class SilentSecretService : public QDBusVirtualObject
{
    Q_OBJECT
public:
    using QDBusVirtualObject::QDBusVirtualObject;
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        ++m_calls;
        Q_UNUSED(message)
        return true;
    }
    int m_calls = 0;
};

// Waits for the callback of one store operation.
template<typename Start> bool waitFor(Start start)
{
    bool done = false;
    start(done);
    return QTest::qWaitFor([&] { return done; }, 10000);
}

} // namespace

class TestSecretStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void keepsSecretsInMemoryWithoutService();
    void dropsCallbackOfDestroyedContext();
    void silentServiceRunsIntoTheLimit();

private:
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<TestKit::TempHome> m_home;
};

void TestSecretStore::initTestCase()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    // The store must reach this bus only; the desktop hints would pick KWallet instead.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("KDE_FULL_SESSION");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    s_previousHandler = qInstallMessageHandler(recordMessage);
}

void TestSecretStore::cleanupTestCase()
{
    qInstallMessageHandler(s_previousHandler);
    QDBusConnection::disconnectFromBus(QStringLiteral("silent-secrets"));
    m_bus.reset();
}

void TestSecretStore::keepsSecretsInMemoryWithoutService()
{
    const QString secret = QStringLiteral("tok-3f9a\"'\\ secret \u00e9");
    const QString key = QStringLiteral("session_token");
    SecretStore store;
    QSignalSpy unavailable(&store, &SecretStore::storeUnavailable);
    s_messages.clear();

    // Write and read back-to-back: the read must see the write.
    bool persisted = true;
    bool found = false;
    QString value;
    bool readDone = false;
    store.write(key, secret, this, [&](bool p) { persisted = p; });
    store.read(key, this, [&](bool f, const QString &v) {
        found = f;
        value = v;
        readDone = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return readDone; }, 10000));
    QVERIFY(!persisted);
    QVERIFY(found);
    QCOMPARE(value, secret);
    QVERIFY(!store.isPersistent());

    // More traffic after the fallback: still one warning, and removal works from memory.
    QVERIFY(waitFor([&](bool &done) {
        store.write(QStringLiteral("bitwarden_session"), secret + QStringLiteral("-2"), this,
                    [&](bool) { done = true; });
    }));
    QVERIFY(waitFor([&](bool &done) { store.remove(key, this, [&] { done = true; }); }));
    QVERIFY(waitFor([&](bool &done) {
        store.read(key, this, [&](bool f, const QString &) {
            found = f;
            done = true;
        });
    }));
    QVERIFY(!found);

    QCOMPARE(unavailable.count(), 1);
    QCOMPARE(countMessages(QStringLiteral("[SecretStore]")), 1);
    for (const QString &message : std::as_const(s_messages)) {
        QVERIFY2(!message.contains(QStringLiteral("tok-3f9a")), qPrintable(message));
    }

    // Nothing under the home folder holds the secret, in any of the usual encodings.
    const QList<QByteArray> needles{
        QByteArrayLiteral("tok-3f9a"),
        QByteArray::fromRawData(reinterpret_cast<const char *>(QStringLiteral("tok-3f9a").utf16()),
                                8 * 2),
        QByteArrayLiteral("tok-3f9a").toBase64()};
    QDirIterator it(m_home->path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray content = TestKit::readFile(path);
        for (const QByteArray &needle : needles) {
            QVERIFY2(!content.contains(needle), qPrintable(path));
        }
    }
}

void TestSecretStore::dropsCallbackOfDestroyedContext()
{
    SecretStore store;
    bool called = false;
    bool laterDone = false;
    auto context = std::make_unique<QObject>();
    store.read(QStringLiteral("k"), context.get(), [&](bool, const QString &) { called = true; });
    context.reset();
    // Operations run in order, so once the later one answered the first has been handled.
    store.read(QStringLiteral("k"), this, [&](bool, const QString &) { laterDone = true; });
    QVERIFY(QTest::qWaitFor([&] { return laterDone; }, 10000));
    QVERIFY(!called);
}

void TestSecretStore::silentServiceRunsIntoTheLimit()
{
    QDBusConnection peer =
        QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("silent-secrets"));
    QVERIFY(peer.isConnected());
    SilentSecretService service;
    QVERIFY(peer.registerVirtualObject(QStringLiteral("/"), &service, QDBusConnection::SubPath));
    QVERIFY(peer.registerService(QStringLiteral("org.freedesktop.secrets")));

    SecretStore store;
    store.setTimeout(500);
    QSignalSpy unavailable(&store, &SecretStore::storeUnavailable);
    bool persisted = true;
    bool found = true;
    bool readDone = false;
    store.write(QStringLiteral("relay_token"), QStringLiteral("r-123"), this,
                [&](bool p) { persisted = p; });
    store.read(QStringLiteral("relay_token"), this, [&](bool f, const QString &) {
        found = f;
        readDone = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return readDone; }, 10000));
    QVERIFY(service.m_calls > 0); // it was asked, and kept silent
    QVERIFY(!persisted);
    QVERIFY(found); // the value written this run, from memory
    QCOMPARE(unavailable.count(), 1);

    peer.unregisterService(QStringLiteral("org.freedesktop.secrets"));
    peer.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
}

TSV_TEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
