#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QDnsLookup;
class QProcess;

// The web-mail providers a profile can belong to. Profiles store the keys of providerToKey().
enum class EmailProvider { Google = 0, Microsoft = 1, Yahoo = 2, Apple = 3, Generic = 4 };

// One row of the provider table.
struct EmailProviderInfo
{
    EmailProvider provider = EmailProvider::Generic;
    QString name;
    QString loginUrl;
    QString webmailUrl;
    QString iconPath;
    QStringList domains;    // lower-case e-mail domains
    QStringList mxPatterns; // lower-case texts found in the provider's mail-exchange host names
};
Q_DECLARE_METATYPE(EmailProviderInfo)

// Tells which web-mail provider serves an e-mail address: at once from the table of known mail
// domains, otherwise by the domain's MX records (the system resolver first, then the `dig` tool),
// matched against the providers' exchange host patterns.
//
// One MX detection runs at a time; starting another abandons the running one, which then never
// answers. Every detection that is not abandoned answers with exactly one of providerDetected or
// detectionFailed, on the GUI thread, never from inside detectByMxLookup() except for an address
// without a domain. Nothing here blocks: the `dig` fallback runs as an asynchronous child process
// limited to lookupTimeoutMs.
class EmailProviderService : public QObject
{
    Q_OBJECT

public:
    static constexpr int lookupTimeoutMs = 5000;

    // Which resolvers detectByMxLookup() asks. The environment variable TSV_MX_RESOLVER="dig"
    // selects DigOnly at construction (the system resolver cannot be pointed at a local test
    // server, `dig` can be replaced by a stand-in on PATH).
    enum class Resolver { SystemThenDig, DigOnly };

    explicit EmailProviderService(QObject *parent = nullptr);
    ~EmailProviderService() override;

    QList<EmailProviderInfo> allProviders() const { return m_providers; }
    // The first row of that provider; a value outside the table gives the generic row.
    EmailProviderInfo providerInfo(EmailProvider provider) const;
    EmailProviderInfo providerInfoByKey(const QString &key) const;

    // "google", "microsoft", "yahoo", "apple"; anything else (compared exactly) is Generic.
    static EmailProvider keyToProvider(const QString &key);
    static QString providerToKey(EmailProvider provider);
    // The text after the first "@", lower-cased and trimmed; empty without an "@".
    static QString extractDomain(const QString &email);

    // The provider whose mail domains contain the address's domain, else the generic row.
    EmailProviderInfo detectByDomain(const QString &email) const;
    // Starts an asynchronous MX detection (see the class comment).
    void detectByMxLookup(const QString &email);
    // The first non-generic row one of whose patterns occurs in the lower-cased host.
    EmailProviderInfo matchExchange(const QString &host) const;
    // "https://" followed by the exchange host (trimmed, lower-cased, one trailing dot removed),
    // or by the domain when the host is empty; empty when both are.
    static QString genericWebmailUrl(const QString &exchange, const QString &domain);

    // The row answering a list of exchange hosts in the order they came: the first host that
    // matches a provider, else the generic row with both addresses built from the first host.
    EmailProviderInfo resolveExchanges(const QStringList &hosts, const QString &domain) const;
    // The exchange hosts of `dig +short MX` output ("<preference> <host>." per line), in dig's
    // order, each without its trailing dot; lines with fewer than two fields are skipped.
    static QStringList parseDigOutput(const QString &output);
    // True for a name made of letters, digits, hyphens and dots that does not begin with a
    // hyphen: the only kind of text handed to `dig`, so it can never read it as an option.
    static bool isPlainHostName(const QString &domain);

    void setResolver(Resolver resolver) { m_resolver = resolver; }
    Resolver resolver() const { return m_resolver; }
    // True while an MX detection (resolver or dig) is in progress.
    bool isLookupRunning() const;

signals:
    void providerDetected(const QString &email, const EmailProviderInfo &provider);
    void detectionFailed(const QString &email);

private slots:
    void onMxLookupFinished();
    void onMxLookupTimeout();

private:
    void fallbackDigLookup(const QString &domain);
    void onDigFinished();
    void onDigTimeout();
    void abandonLookup();
    void abandonDig();

    QList<EmailProviderInfo> m_providers;
    QDnsLookup *m_lookup = nullptr; // owned; at most one
    QProcess *m_dig = nullptr;      // owned; at most one
    QTimer m_timeout;               // the resolver's limit
    QTimer m_digTimeout;            // dig's limit
    QString m_pendingEmail;
    QString m_digDomain;
    Resolver m_resolver = Resolver::SystemThenDig;
};
