#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class AccountManager;
class QNetworkAccessManager;
namespace JsonFile {
class StoreFile;
}

struct Contact
{
    QString name;
    QString email;
    QString resourceName;
};

Q_DECLARE_METATYPE(Contact)

// A searchable list of the connected accounts' Google contacts, each e-mail address once, kept
// in "assistant/contacts-cache.json" (compact, atomic) so it is there at once after a restart.
//
// A full fetch in which no account delivered a single page keeps the previous list and file, so
// a network glitch does not wipe the cache. Requests are bounded (GoogleApi::send) and never
// retried; the next fetch is the next try.
class ContactsService : public QObject
{
    Q_OBJECT

public:
    // A server that hands out page tokens without end must not keep a fetch open for the run.
    static constexpr int MaxPagesPerAccount = 100;

    ContactsService(AccountManager *accountManager, QObject *parent = nullptr);
    ~ContactsService() override;

    void fetchAllContacts(const QList<QString> &accountEmails);
    QList<Contact> search(const QString &query) const;
    void createContact(const QString &accountEmail, const QString &name, const QString &email);

    const QList<Contact> &contacts() const { return m_contacts; }
    QString cacheFilePath() const;

    // Keeps the first contact of each lower-cased e-mail, going through the accounts in
    // ascending e-mail order, and sorts by that key.
    static QList<Contact> merge(const QMap<QString, QList<Contact>> &perAccount);
    // Replaces the list (and its search keys) and writes the cache.
    void setContacts(const QList<Contact> &contacts);
    bool saveCache() const;

Q_SIGNALS:
    void contactsFetched(int count);
    void contactCreated(const QString &name, const QString &email);
    void contactCreateFailed(const QString &error);

private:
    void fetchForAccount(const QString &accountEmail);
    void fetchAccessToken(const QString &accountEmail, std::function<void(const QString &)> done);
    void fetchPage(const QString &accountEmail, const QString &accessToken,
                   const QString &pageToken);
    void accountFetchComplete(const QString &accountEmail);
    void loadCache();
    void appendKeys(const Contact &contact);

    AccountManager *m_accountManager = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QList<Contact> m_contacts;
    // Lower-cased name and e-mail of each contact, in list order, so search lowers only the query;
    // kept in one text so that a search runs through contiguous memory.
    struct Keys
    {
        qsizetype name, nameLength, email, emailLength;
    };
    QString m_keyText;
    QList<Keys> m_keys;
    QMap<QString, QList<Contact>> m_perAccount;
    QHash<QString, int> m_pagesFetched;
    int m_pending = 0;
    bool m_pageDelivered = false;
    QUrl m_peopleBase;
    std::unique_ptr<JsonFile::StoreFile> m_file;
};
