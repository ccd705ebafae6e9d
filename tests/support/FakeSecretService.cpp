#include "FakeSecretService.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDebug>

namespace {

const QString Root = QStringLiteral("/org/freedesktop/secrets");
const QString SessionPath = Root + QStringLiteral("/session/s1");
const QString CollectionPath = Root + QStringLiteral("/collection/login");
const QString NoPrompt = QStringLiteral("/");

struct WireSecret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

} // namespace

Q_DECLARE_METATYPE(WireSecret)

namespace {

QDBusArgument &operator<<(QDBusArgument &argument, const WireSecret &secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, WireSecret &secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

using StringMap = QMap<QString, QString>;
using SecretMap = QMap<QDBusObjectPath, WireSecret>;

QList<QDBusObjectPath> toPaths(const QList<QString> &paths)
{
    QList<QDBusObjectPath> result;
    for (const QString &path : paths) {
        result.append(QDBusObjectPath(path));
    }
    return result;
}

QVariant pathList(const QList<QString> &paths)
{
    return QVariant::fromValue(toPaths(paths));
}

} // namespace

Q_DECLARE_METATYPE(SecretMap)

FakeSecretService::FakeSecretService()
{
    qDBusRegisterMetaType<WireSecret>();
    qDBusRegisterMetaType<StringMap>();
    qDBusRegisterMetaType<SecretMap>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
}

bool FakeSecretService::registerOn(const QString &address, const QString &peerName)
{
    m_peerName = peerName;
    QDBusConnection peer = QDBusConnection::connectToBus(address, peerName);
    return peer.isConnected() &&
           peer.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath) &&
           peer.registerService(QStringLiteral("org.freedesktop.secrets"));
}

void FakeSecretService::unregister()
{
    QDBusConnection peer(m_peerName);
    if (peer.isConnected()) {
        peer.unregisterService(QStringLiteral("org.freedesktop.secrets"));
        peer.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(m_peerName);
    }
}

bool FakeSecretService::releaseName()
{
    return QDBusConnection(m_peerName).unregisterService(QStringLiteral("org.freedesktop.secrets"));
}

bool FakeSecretService::claimName()
{
    return QDBusConnection(m_peerName).registerService(QStringLiteral("org.freedesktop.secrets"));
}

QString FakeSecretService::introspect(const QString &) const
{
    return QString();
}

bool FakeSecretService::handleMessage(const QDBusMessage &message,
                                      const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    connection.send(answer(message));
    return true;
}

QList<QString> FakeSecretService::search(const StringMap &attributes) const
{
    QList<QString> found;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        bool matches = true;
        for (auto want = attributes.cbegin(); want != attributes.cend(); ++want) {
            matches = matches && it->attributes.value(want.key()) == want.value();
        }
        if (matches) {
            found.append(it.key());
        }
    }
    return found;
}

QDBusMessage FakeSecretService::answer(const QDBusMessage &message)
{
    const QString member = message.member();
    const QString interface = message.interface();
    const QString path = message.path();
    const QVariantList args = message.arguments();

    if (interface == QStringLiteral("org.freedesktop.DBus.Properties")) {
        QVariantMap properties;
        if (member == QStringLiteral("GetAll") && path == Root) {
            properties.insert(QStringLiteral("Collections"), pathList({CollectionPath}));
        }
        if (member == QStringLiteral("GetAll")) {
            return message.createReply(QVariant::fromValue(properties));
        }
    }

    if (member == QStringLiteral("OpenSession")) {
        // Only the unencrypted algorithm; a client then falls back to it.
        if (args.value(0).toString() != QStringLiteral("plain")) {
            return message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                QStringLiteral("only plain"));
        }
        return message.createReply({QVariant::fromValue(QDBusVariant(QString())),
                                    QVariant::fromValue(QDBusObjectPath(SessionPath))});
    }
    if (member == QStringLiteral("SearchItems")) {
        const StringMap attributes = qdbus_cast<StringMap>(args.value(0));
        return message.createReply({pathList(search(attributes)), pathList({})});
    }
    if (member == QStringLiteral("Unlock")) {
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(args.value(0));
        return message.createReply(
            {QVariant::fromValue(paths), QVariant::fromValue(QDBusObjectPath(NoPrompt))});
    }
    if (member == QStringLiteral("ReadAlias")) {
        return message.createReply(QVariant::fromValue(QDBusObjectPath(CollectionPath)));
    }
    if (member == QStringLiteral("GetSecrets")) {
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(args.value(0));
        SecretMap secrets;
        for (const QDBusObjectPath &item : paths) {
            if (m_items.contains(item.path())) {
                secrets.insert(item,
                               {QDBusObjectPath(SessionPath), QByteArray(),
                                m_items.value(item.path()).secret, QStringLiteral("text/plain")});
            }
        }
        return message.createReply(QVariant::fromValue(secrets));
    }
    if (member == QStringLiteral("GetSecret")) {
        if (!m_items.contains(path)) {
            return message.createErrorReply(
                QStringLiteral("org.freedesktop.Secret.Error.NoSuchObject"), path);
        }
        const WireSecret secret{QDBusObjectPath(SessionPath), QByteArray(),
                                m_items.value(path).secret, QStringLiteral("text/plain")};
        return message.createReply(QVariant::fromValue(secret));
    }
    if (member == QStringLiteral("CreateItem")) {
        const QVariantMap properties = qdbus_cast<QVariantMap>(args.value(0));
        const WireSecret secret = qdbus_cast<WireSecret>(args.value(1));
        const bool replace = args.value(2).toBool();
        Item item;
        item.label =
            properties.value(QStringLiteral("org.freedesktop.Secret.Item.Label")).toString();
        item.attributes = qdbus_cast<StringMap>(
            properties.value(QStringLiteral("org.freedesktop.Secret.Item.Attributes")));
        item.secret = secret.value;
        QString itemPath;
        const QList<QString> existing = search(item.attributes);
        if (replace && !existing.isEmpty()) {
            itemPath = existing.constFirst();
        } else {
            itemPath = CollectionPath + QStringLiteral("/i") + QString::number(m_nextItem++);
        }
        m_items.insert(itemPath, item);
        return message.createReply({QVariant::fromValue(QDBusObjectPath(itemPath)),
                                    QVariant::fromValue(QDBusObjectPath(NoPrompt))});
    }
    if (member == QStringLiteral("Delete") && m_items.remove(path) > 0) {
        return message.createReply(QVariant::fromValue(QDBusObjectPath(NoPrompt)));
    }
    if (member == QStringLiteral("Close")) {
        return message.createReply();
    }

    m_unhandled.append(interface + QLatin1Char('.') + member + QStringLiteral(" at ") + path);
    qDebug().noquote() << "[FakeSecretService] unhandled" << m_unhandled.constLast();
    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                    member);
}
