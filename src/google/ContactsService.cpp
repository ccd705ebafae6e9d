#include "google/ContactsService.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStandardPaths>

#include <algorithm>

#include "account/AccountManager.h"
#include "core/JsonFile.h"
#include "google/GoogleApi.h"

namespace {
const QString Tag = QStringLiteral("[Contacts]");
}

ContactsService::ContactsService(AccountManager *accountManager, QObject *parent)
    : QObject(parent)
    , m_accountManager(accountManager)
    , m_network(new QNetworkAccessManager(this))
{
    QString reason;
    const QUrl base = GoogleApi::peopleApiBase(&reason);
    if (base.isEmpty())
        qWarning("[Contacts] no Google request will be sent: %s", qPrintable(reason));
    m_peopleBase = GoogleApi::withPath(base, QStringLiteral("/v1"));
    m_file = std::make_unique<JsonFile::StoreFile>(cacheFilePath(), Tag, JsonFile::Expect::Array,
                                                   QJsonDocument::Compact);
    loadCache();
}

ContactsService::~ContactsService() = default;

QString ContactsService::cacheFilePath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/assistant/contacts-cache.json");
}

void ContactsService::fetchAllContacts(const QList<QString> &accountEmails)
{
    if (accountEmails.isEmpty())
        return;
    if (m_pending > 0) {
        qInfo("[Contacts] Fetch already in progress, skipping");
        return;
    }
    qInfo("[Contacts] Fetching contacts from %lld accounts", qlonglong(accountEmails.size()));
    m_perAccount.clear();
    m_pagesFetched.clear();
    m_pageDelivered = false;
    m_pending = int(accountEmails.size());
    for (const QString &account : accountEmails)
        fetchForAccount(account);
}

void ContactsService::fetchForAccount(const QString &accountEmail)
{
    qInfo("[Contacts] Fetching contacts for %s", qPrintable(accountEmail));
    m_perAccount[accountEmail] = {};
    fetchAccessToken(accountEmail, [this, accountEmail](const QString &token) {
        if (token.isEmpty()) {
            qWarning("[Contacts] No access token for %s", qPrintable(accountEmail));
            accountFetchComplete(accountEmail);
            return;
        }
        fetchPage(accountEmail, token, QString());
    });
}

void ContactsService::fetchAccessToken(const QString &accountEmail,
                                       std::function<void(const QString &)> done)
{
    GoogleApi::exchangeToken(m_network, m_accountManager, accountEmail, GoogleApi::TokenPolicy(),
                             this, [done](const GoogleApi::TokenResult &result) {
                                 done(result.failed ? QString() : result.accessToken);
                             });
}

void ContactsService::fetchPage(const QString &accountEmail, const QString &accessToken,
                                const QString &pageToken)
{
    QUrl url = GoogleApi::withPath(m_peopleBase, QStringLiteral("/people/me/connections"));
    QList<QPair<QString, QString>> items{
        {QStringLiteral("personFields"), QStringLiteral("names,emailAddresses")},
        {QStringLiteral("pageSize"), QStringLiteral("1000")},
        {QStringLiteral("sortOrder"), QStringLiteral("LAST_MODIFIED_DESCENDING")},
        {QStringLiteral("sources"), QStringLiteral("READ_SOURCE_TYPE_CONTACT")}};
    if (!pageToken.isEmpty())
        items.append({QStringLiteral("pageToken"), pageToken});
    GoogleApi::setQuery(url, items);
    GoogleApi::send(
        m_network, GoogleApi::bearerRequest(url, accessToken), "GET", QByteArray(), this,
        [this, accountEmail, accessToken](const GoogleApi::Reply &reply) {
            if (!reply.ok()) {
                qWarning("[Contacts] Fetch error for %s HTTP %d %s", qPrintable(accountEmail),
                         reply.status, qPrintable(reply.errorText));
                if (reply.status == 401 || reply.status == 403)
                    qWarning("[Contacts] Access denied — account may need reconnection for "
                             "contacts scope");
                accountFetchComplete(accountEmail);
                return;
            }
            m_pageDelivered = true;
            const QJsonObject object = QJsonDocument::fromJson(reply.body).object();
            const QJsonArray connections = object.value(QLatin1String("connections")).toArray();
            qInfo("[Contacts] %s page: %lld entries totalPeople: %d totalItems: %d",
                  qPrintable(accountEmail), qlonglong(connections.size()),
                  object.value(QLatin1String("totalPeople")).toInt(),
                  object.value(QLatin1String("totalItems")).toInt());
            QList<Contact> &list = m_perAccount[accountEmail];
            for (const QJsonValue &value : connections) {
                const QJsonObject person = value.toObject();
                Contact contact;
                contact.resourceName = person.value(QLatin1String("resourceName")).toString();
                contact.name = person.value(QLatin1String("names"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QLatin1String("displayName"))
                                   .toString();
                contact.email = person.value(QLatin1String("emailAddresses"))
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value(QLatin1String("value"))
                                    .toString();
                if (!contact.email.isEmpty())
                    list.append(contact);
            }
            const QString next = object.value(QLatin1String("nextPageToken")).toString();
            if (!next.isEmpty() && ++m_pagesFetched[accountEmail] >= MaxPagesPerAccount) {
                qWarning("[Contacts] %s: stopped after %d pages", qPrintable(accountEmail),
                         MaxPagesPerAccount);
            } else if (!next.isEmpty()) {
                fetchPage(accountEmail, accessToken, next);
                return;
            }
            qInfo("[Contacts] %s done: %lld contacts with emails", qPrintable(accountEmail),
                  qlonglong(list.size()));
            accountFetchComplete(accountEmail);
        });
}

void ContactsService::accountFetchComplete(const QString &accountEmail)
{
    Q_UNUSED(accountEmail)
    if (--m_pending > 0)
        return;
    m_pending = 0;
    if (m_pageDelivered) {
        setContacts(merge(m_perAccount));
        qInfo("[Contacts] Total: %lld unique contacts across all accounts",
              qlonglong(m_contacts.size()));
    } else {
        qWarning("[Contacts] no account delivered contacts; keeping the %lld cached",
                 qlonglong(m_contacts.size()));
    }
    m_perAccount.clear();
    Q_EMIT contactsFetched(int(m_contacts.size()));
}

QList<Contact> ContactsService::merge(const QMap<QString, QList<Contact>> &perAccount)
{
    // A stable sort keeps equal keys in the order seen, so the first of each run is the one kept.
    struct Keyed
    {
        QString key;
        const Contact *contact;
    };
    QList<Keyed> keyed;
    for (const QList<Contact> &list : perAccount)
        for (const Contact &contact : list)
            keyed.append({contact.email.toLower(), &contact});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    QList<Contact> result;
    result.reserve(keyed.size());
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        if (i == 0 || keyed.at(i).key != keyed.at(i - 1).key)
            result.append(*keyed.at(i).contact);
    }
    return result;
}

void ContactsService::setContacts(const QList<Contact> &contacts)
{
    m_contacts = contacts;
    m_keyText.clear();
    m_keys.clear();
    m_keys.reserve(contacts.size());
    for (const Contact &contact : contacts)
        appendKeys(contact);
    saveCache();
}

void ContactsService::appendKeys(const Contact &contact)
{
    const QString name = contact.name.toLower();
    const QString email = contact.email.toLower();
    m_keys.append({m_keyText.size(), name.size(), m_keyText.size() + name.size(), email.size()});
    m_keyText += name;
    m_keyText += email;
}

QList<Contact> ContactsService::search(const QString &query) const
{
    const QString needle = query.toLower();
    QList<Contact> result;
    const QStringView text(m_keyText);
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const Keys &keys = m_keys.at(i);
        if (text.mid(keys.name, keys.nameLength).contains(needle) ||
            text.mid(keys.email, keys.emailLength).contains(needle))
            result.append(m_contacts.at(i));
    }
    return result;
}

void ContactsService::createContact(const QString &accountEmail, const QString &name,
                                    const QString &email)
{
    qInfo("[Contacts] Creating contact: %s %s", qPrintable(name), qPrintable(email));
    fetchAccessToken(accountEmail, [this, name, email](const QString &token) {
        if (token.isEmpty()) {
            Q_EMIT contactCreateFailed(tr("No access token available"));
            return;
        }
        const QJsonObject body{
            {QStringLiteral("names"),
             QJsonArray{QJsonObject{{QStringLiteral("unstructuredName"), name}}}},
            {QStringLiteral("emailAddresses"),
             QJsonArray{QJsonObject{{QStringLiteral("value"), email},
                                    {QStringLiteral("type"), QStringLiteral("work")}}}}};
        QNetworkRequest request = GoogleApi::bearerRequest(
            GoogleApi::withPath(m_peopleBase, QStringLiteral("/people:createContact")), token);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        GoogleApi::send(m_network, request, "POST", QJsonDocument(body).toJson(), this,
                        [this, name, email](const GoogleApi::Reply &reply) {
                            if (!reply.ok()) {
                                const QString message =
                                    tr("Failed to create contact (HTTP %1): %2")
                                        .arg(reply.status)
                                        .arg(QString::fromUtf8(reply.body).left(200));
                                qWarning("[Contacts] %s", qPrintable(message));
                                Q_EMIT contactCreateFailed(message);
                                return;
                            }
                            Contact contact{name, email,
                                            QJsonDocument::fromJson(reply.body)
                                                .object()
                                                .value(QLatin1String("resourceName"))
                                                .toString()};
                            m_contacts.append(contact);
                            appendKeys(contact);
                            saveCache();
                            qInfo("[Contacts] Created: %s %s", qPrintable(name), qPrintable(email));
                            Q_EMIT contactCreated(name, email);
                        });
    });
}

void ContactsService::loadCache()
{
    const JsonFile::LoadResult result = m_file->load();
    if (!result.ok())
        return;
    m_contacts.clear();
    m_keyText.clear();
    m_keys.clear();
    const QJsonArray array = result.document.array();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        Contact contact{object.value(QLatin1String("name")).toString(),
                        object.value(QLatin1String("email")).toString(),
                        object.value(QLatin1String("resourceName")).toString()};
        if (contact.email.isEmpty())
            continue;
        m_contacts.append(contact);
        appendKeys(contact);
    }
    qInfo("[Contacts] Loaded %lld cached contacts", qlonglong(m_contacts.size()));
}

bool ContactsService::saveCache() const
{
    QJsonArray array;
    for (const Contact &contact : m_contacts)
        array.append(QJsonObject{{QStringLiteral("name"), contact.name},
                                 {QStringLiteral("email"), contact.email},
                                 {QStringLiteral("resourceName"), contact.resourceName}});
    return m_file->save(QJsonDocument(array));
}
