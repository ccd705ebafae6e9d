#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private D-Bus message bus for one test: a real dbus-daemon that knows no activatable
// services, so only the peers a test registers exist on it. Stopped by the destructor.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool isValid() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    QString errorText() const { return m_error; }

    // Connects a peer named `peerName` to the bus and offers `object`'s slots at `path` under the
    // well-known name `service`, as a real desktop service would. False when any step fails.
    bool publish(const QString &peerName, const QString &service, const QString &path,
                 QObject *object) const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};
