#include "account/EmailProviderService.h"

#include <QDebug>
#include <QDnsLookup>
#include <QProcess>
#include <QRegularExpression>

namespace {

EmailProviderInfo makeRow(EmailProvider provider, const QString &name, const QString &loginUrl,
                          const QString &webmailUrl, const QString &iconPath,
                          const QStringList &domains, const QStringList &mxPatterns)
{
    EmailProviderInfo row;
    row.provider = provider;
    row.name = name;
    row.loginUrl = loginUrl;
    row.webmailUrl = webmailUrl;
    row.iconPath = iconPath;
    row.domains = domains;
    row.mxPatterns = mxPatterns;
    return row;
}

} // namespace

EmailProviderService::EmailProviderService(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<EmailProviderInfo>();

    m_providers = {
        makeRow(EmailProvider::Google, QStringLiteral("Gmail"),
                QStringLiteral("https://accounts.google.com/ServiceLogin?service=mail&continue="
                               "https://mail.google.com/mail/"),
                QStringLiteral("https://mail.google.com"), QStringLiteral(":/icons/gmail.svg"),
                {QStringLiteral("gmail.com"), QStringLiteral("googlemail.com")},
                {QStringLiteral("google.com"), QStringLiteral("googlemail.com")}),
        makeRow(EmailProvider::Microsoft, QStringLiteral("Outlook"),
                QStringLiteral("https://outlook.live.com/mail/"),
                QStringLiteral("https://outlook.live.com/mail/"),
                QStringLiteral(":/icons/outlook.svg"),
                {QStringLiteral("outlook.com"), QStringLiteral("hotmail.com"),
                 QStringLiteral("live.com"), QStringLiteral("msn.com")},
                {QStringLiteral("outlook.com"), QStringLiteral("microsoft.com")}),
        makeRow(
            EmailProvider::Yahoo, QStringLiteral("Yahoo Mail"),
            QStringLiteral("https://mail.yahoo.com"), QStringLiteral("https://mail.yahoo.com"),
            QStringLiteral(":/icons/yahoo.svg"),
            {QStringLiteral("yahoo.com"), QStringLiteral("ymail.com"), QStringLiteral("aol.com")},
            {QStringLiteral("yahoodns.net"), QStringLiteral("yahoo.com")}),
        makeRow(EmailProvider::Apple, QStringLiteral("iCloud Mail"),
                QStringLiteral("https://www.icloud.com/mail/"),
                QStringLiteral("https://www.icloud.com/mail/"),
                QStringLiteral(":/icons/icloud.svg"),
                {QStringLiteral("icloud.com"), QStringLiteral("me.com"), QStringLiteral("mac.com")},
                {QStringLiteral("icloud.com"), QStringLiteral("apple.com")}),
        makeRow(EmailProvider::Generic, QStringLiteral("Email"), QString(), QString(),
                QStringLiteral(":/icons/email.svg"), {}, {}),
    };

    m_timeout.setSingleShot(true);
    m_timeout.setTimerType(Qt::PreciseTimer);
    m_timeout.setInterval(lookupTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &EmailProviderService::onMxLookupTimeout);
    m_digTimeout.setSingleShot(true);
    m_digTimeout.setTimerType(Qt::PreciseTimer);
    m_digTimeout.setInterval(lookupTimeoutMs);
    connect(&m_digTimeout, &QTimer::timeout, this, &EmailProviderService::onDigTimeout);

    if (qEnvironmentVariable("TSV_MX_RESOLVER") == QLatin1String("dig"))
        m_resolver = Resolver::DigOnly;
}

EmailProviderService::~EmailProviderService()
{
    // Both children would otherwise be destroyed after this object's own part, and a dying
    // QProcess still reports its end.
    abandonLookup();
    abandonDig();
}

EmailProviderInfo EmailProviderService::providerInfo(EmailProvider provider) const
{
    for (const EmailProviderInfo &row : m_providers) {
        if (row.provider == provider)
            return row;
    }
    return m_providers.last();
}

EmailProviderInfo EmailProviderService::providerInfoByKey(const QString &key) const
{
    return providerInfo(keyToProvider(key));
}

EmailProvider EmailProviderService::keyToProvider(const QString &key)
{
    if (key == QLatin1String("google"))
        return EmailProvider::Google;
    if (key == QLatin1String("microsoft"))
        return EmailProvider::Microsoft;
    if (key == QLatin1String("yahoo"))
        return EmailProvider::Yahoo;
    if (key == QLatin1String("apple"))
        return EmailProvider::Apple;
    return EmailProvider::Generic;
}

QString EmailProviderService::providerToKey(EmailProvider provider)
{
    switch (provider) {
    case EmailProvider::Google:
        return QStringLiteral("google");
    case EmailProvider::Microsoft:
        return QStringLiteral("microsoft");
    case EmailProvider::Yahoo:
        return QStringLiteral("yahoo");
    case EmailProvider::Apple:
        return QStringLiteral("apple");
    case EmailProvider::Generic:
        break;
    }
    return QStringLiteral("generic");
}

QString EmailProviderService::extractDomain(const QString &email)
{
    const int at = email.indexOf(QLatin1Char('@'));
    if (at < 0)
        return QString();
    return email.mid(at + 1).toLower().trimmed();
}

EmailProviderInfo EmailProviderService::detectByDomain(const QString &email) const
{
    const QString domain = extractDomain(email);
    if (!domain.isEmpty()) {
        for (const EmailProviderInfo &row : m_providers) {
            if (row.domains.contains(domain))
                return row;
        }
    }
    return providerInfo(EmailProvider::Generic);
}

EmailProviderInfo EmailProviderService::matchExchange(const QString &host) const
{
    const QString lower = host.toLower();
    for (const EmailProviderInfo &row : m_providers) {
        if (row.provider == EmailProvider::Generic)
            continue;
        for (const QString &pattern : row.mxPatterns) {
            if (lower.contains(pattern))
                return row;
        }
    }
    return providerInfo(EmailProvider::Generic);
}

QString EmailProviderService::genericWebmailUrl(const QString &exchange, const QString &domain)
{
    QString host = exchange.trimmed().toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.isEmpty())
        host = domain;
    if (host.isEmpty())
        return QString();
    return QStringLiteral("https://") + host;
}

EmailProviderInfo EmailProviderService::resolveExchanges(const QStringList &hosts,
                                                         const QString &domain) const
{
    for (const QString &host : hosts) {
        const EmailProviderInfo row = matchExchange(host);
        if (row.provider != EmailProvider::Generic)
            return row;
    }
    EmailProviderInfo row = providerInfo(EmailProvider::Generic);
    row.loginUrl = genericWebmailUrl(hosts.value(0), domain);
    row.webmailUrl = row.loginUrl;
    return row;
}

QStringList EmailProviderService::parseDigOutput(const QString &output)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList hosts;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        QString host = fields.at(1).trimmed();
        if (host.endsWith(QLatin1Char('.')))
            host.chop(1);
        hosts << host;
    }
    return hosts;
}

bool EmailProviderService::isPlainHostName(const QString &domain)
{
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9.][A-Za-z0-9.-]*")));
    return plain.match(domain).hasMatch();
}

bool EmailProviderService::isLookupRunning() const
{
    return m_lookup || m_dig;
}

void EmailProviderService::detectByMxLookup(const QString &email)
{
    const QString domain = extractDomain(email);
    if (domain.isEmpty()) {
        Q_EMIT detectionFailed(email);
        return;
    }

    abandonLookup();
    abandonDig();
    m_pendingEmail = email;

    if (m_resolver == Resolver::DigOnly) {
        // Started from the event loop so that the answer never arrives inside this call.
        QTimer::singleShot(0, this, [this, email, domain] {
            if (m_pendingEmail == email && !isLookupRunning())
                fallbackDigLookup(domain);
        });
        return;
    }

    m_lookup = new QDnsLookup(QDnsLookup::MX, domain, this);
    connect(m_lookup, &QDnsLookup::finished, this, &EmailProviderService::onMxLookupFinished);
    m_timeout.start();
    m_lookup->lookup();
}

void EmailProviderService::abandonLookup()
{
    m_timeout.stop();
    if (!m_lookup)
        return;
    QDnsLookup *lookup = m_lookup;
    m_lookup = nullptr;
    lookup->disconnect(this);
    lookup->abort();
    lookup->deleteLater();
}

void EmailProviderService::abandonDig()
{
    m_digTimeout.stop();
    if (!m_dig)
        return;
    QProcess *dig = m_dig;
    m_dig = nullptr;
    dig->disconnect(this);
    if (dig->state() != QProcess::NotRunning) {
        dig->kill();
        dig->waitForFinished(1000);
    }
    delete dig;
}

void EmailProviderService::onMxLookupFinished()
{
    m_timeout.stop();
    if (!m_lookup)
        return;
    QDnsLookup *lookup = m_lookup;
    m_lookup = nullptr;
    lookup->deleteLater();

    const QString domain = extractDomain(m_pendingEmail);
    if (lookup->error() != QDnsLookup::NoError) {
        qWarning().noquote() << "[MXLookup] QDnsLookup failed for" << m_pendingEmail << ":"
                             << lookup->errorString();
        fallbackDigLookup(domain);
        return;
    }

    const QList<QDnsMailExchangeRecord> records = lookup->mailExchangeRecords();
    qDebug().noquote() << "[MXLookup] Got" << records.size() << "MX records for" << m_pendingEmail;
    if (records.isEmpty()) {
        qDebug().noquote() << "[MXLookup] QDnsLookup returned no records — trying dig";
        fallbackDigLookup(domain);
        return;
    }

    QStringList hosts;
    for (const QDnsMailExchangeRecord &record : records) {
        hosts << record.exchange().toLower();
        qDebug().noquote() << "[MXLookup] MX record:" << hosts.last() << "(priority"
                           << record.preference() << ")";
    }
    const EmailProviderInfo row = resolveExchanges(hosts, domain);
    if (row.provider != EmailProvider::Generic)
        qDebug().noquote() << "[MXLookup] Matched:" << row.name;
    else
        qDebug().noquote() << "[MXLookup] No known provider matched MX records — returning generic";
    Q_EMIT providerDetected(m_pendingEmail, row);
}

void EmailProviderService::onMxLookupTimeout()
{
    const QString domain = extractDomain(m_pendingEmail);
    abandonLookup();
    fallbackDigLookup(domain);
}

void EmailProviderService::fallbackDigLookup(const QString &domain)
{
    qDebug().noquote() << "[MXLookup] QDnsLookup failed — trying dig fallback for" << domain;
    if (!isPlainHostName(domain)) {
        qWarning().noquote() << "[MXLookup] not a plain host name, dig not run:" << domain;
        Q_EMIT detectionFailed(m_pendingEmail);
        return;
    }

    abandonDig();
    m_digDomain = domain;
    m_dig = new QProcess(this);
    m_dig->setProcessChannelMode(QProcess::SeparateChannels);
    m_dig->setStandardInputFile(QProcess::nullDevice());
    connect(m_dig, &QProcess::finished, this, &EmailProviderService::onDigFinished);
    connect(m_dig, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            qWarning().noquote() << "[MXLookup] dig could not be started for" << m_digDomain;
            // Reported from the event loop: the process object is still inside start().
            QTimer::singleShot(0, this, [this, dig = m_dig] {
                if (m_dig == dig)
                    onDigTimeout();
            });
        }
    });
    m_digTimeout.start();
    m_dig->start(QStringLiteral("dig"), {QStringLiteral("+short"), QStringLiteral("MX"), domain});
}

void EmailProviderService::onDigTimeout()
{
    if (!m_dig)
        return;
    qWarning().noquote() << "[MXLookup] dig timed out for" << m_digDomain;
    abandonDig();
    Q_EMIT detectionFailed(m_pendingEmail);
}

void EmailProviderService::onDigFinished()
{
    if (!m_dig)
        return;
    m_digTimeout.stop();
    const QString output = QString::fromUtf8(m_dig->readAllStandardOutput()).trimmed();
    const QString domain = m_digDomain;
    m_dig->disconnect(this);
    m_dig->deleteLater();
    m_dig = nullptr;

    if (output.isEmpty()) {
        qDebug().noquote() << "[MXLookup] dig returned no records for" << domain;
        Q_EMIT detectionFailed(m_pendingEmail);
        return;
    }

    const QStringList hosts = parseDigOutput(output);
    for (const QString &host : hosts)
        qDebug().noquote() << "[MXLookup] dig MX record:" << host;
    const EmailProviderInfo row = resolveExchanges(hosts, domain);
    if (row.provider != EmailProvider::Generic)
        qDebug().noquote() << "[MXLookup] dig matched:" << row.name;
    else
        qDebug().noquote() << "[MXLookup] dig found records but no known provider matched";
    Q_EMIT providerDetected(m_pendingEmail, row);
}
