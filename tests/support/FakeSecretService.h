#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QMap>
#include <QString>

// A Secret Service (org.freedesktop.secrets) that keeps its items in memory, speaking the part of
// the protocol that a password client uses: the "plain" session, searching, storing, reading and
// deleting items in the default collection. Registered on a private bus by a test.
class FakeSecretService : public QDBusVirtualObject
{
    Q_OBJECT
public:
    struct Item
    {
        QMap<QString, QString> attributes;
        QString label;
        QByteArray secret;
    };

    FakeSecretService();

    // Claims the name on `address` under the connection name `peerName`.
    bool registerOn(const QString &address, const QString &peerName);
    void unregister();
    // Gives up and takes back the bus name, keeping the items: the service going away for a while.
    bool releaseName();
    bool claimName();

    QList<Item> items() const { return m_items.values(); }
    QStringList unhandledCalls() const { return m_unhandled; }

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QDBusMessage answer(const QDBusMessage &message);
    QList<QString> search(const QMap<QString, QString> &attributes) const;

    QString m_peerName;
    QMap<QString, Item> m_items; // by object path
    int m_nextItem = 1;
    QStringList m_unhandled;
};
