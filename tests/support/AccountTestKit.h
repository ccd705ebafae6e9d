#pragma once

// What the tests of a signed-in account share: the fake Secret Service on a private bus that
// holds the session token, the product API pointed at a FakeHttpServer, a sign-in through it and
// the token's removal after each test.
//
// Header-only on purpose: the test kit itself does not link the account layer.

#include <QByteArray>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <memory>

#include "FakeHttpServer.h"
#include "FakeSecretService.h"
#include "PrivateBus.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "platform/SecretStore.h"

namespace AccountTest {

// A private bus with the fake Secret Service registered on it, made this process's session bus
// for the whole test case. No desktop is named, so the secret store looks for nothing but the
// Secret Service.
class SecretServiceBus
{
public:
    // False, and why when asked, when the bus does not start or the service does not register.
    bool start(QString *error = nullptr)
    {
        m_bus = std::make_unique<PrivateBus>();
        if (!m_bus->isValid()) {
            if (error)
                *error = m_bus->errorText();
            return false;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");
        if (!m_service.registerOn(m_bus->address(), QStringLiteral("fake-secrets"))) {
            if (error)
                *error = QStringLiteral("the fake Secret Service did not register");
            return false;
        }
        return true;
    }

    void stop()
    {
        m_service.unregister();
        m_bus.reset();
    }

    QString address() const { return m_bus->address(); }
    FakeSecretService &service() { return m_service; }
    const FakeSecretService &service() const { return m_service; }
    // The stored items of one key (the store keeps other features' secrets beside it).
    int itemsNamed(const QString &key) const
    {
        int count = 0;
        for (const FakeSecretService::Item &item : m_service.items())
            count += item.attributes.values().contains(key);
        return count;
    }

private:
    std::unique_ptr<PrivateBus> m_bus;
    FakeSecretService m_service;
};

// The product API pointed at `server` while the returned variable lives.
inline std::unique_ptr<TestKit::ScopedEnv> pointApiAt(const TestKit::FakeHttpServer &server)
{
    return std::make_unique<TestKit::ScopedEnv>(ApiBaseUrl::EnvironmentVariable,
                                                server.baseUrl().toString().toUtf8());
}

// `server` answers the one-time code with `body`, and `account` signs in with the test's address
// and code; true when it reported success within five seconds.
inline bool verifyOtp(AccountManager &account, TestKit::FakeHttpServer &server,
                      const QByteArray &body)
{
    server.route("POST", "/api/auth/verify-otp", TestKit::HttpReply::json(body));
    QSignalSpy success(&account, &AccountManager::loginSuccess);
    account.verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
    return success.wait(5000);
}

// Takes the session token out of the Secret Service, so that the next test starts signed out;
// true when the store answered within `timeoutMs`.
[[nodiscard]] inline bool removeToken(SecretStore &secrets, QObject *context, int timeoutMs)
{
    bool done = false;
    secrets.remove(AccountManager::TokenKey, context, [&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, timeoutMs);
}

} // namespace AccountTest
