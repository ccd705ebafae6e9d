#include "FormHistoryStore.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "core/Ids.h"
#include "core/PrivateFiles.h"

namespace {

// Autocomplete tokens that say the page does not want the value remembered, or that it is a
// secret or card data.
bool refusedAutocomplete(const QString &autocomplete)
{
    const QStringList tokens = autocomplete.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token == QLatin1String("off") || token == QLatin1String("current-password") ||
            token == QLatin1String("new-password") || token == QLatin1String("one-time-code") ||
            token.startsWith(QLatin1String("cc-")))
            return true;
    }
    return false;
}

// A field named for a one-time code ("otp", "totp", "2fa", "verificationCode", "sms_code"): the
// value is worthless once used and must not be offered again. The name is cut into words at
// punctuation and at lower-to-upper case changes; a postal, zip or promo "code" stays allowed.
bool oneTimeCodeName(const QString &name)
{
    QStringList words;
    QString word;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!c.isLetterOrNumber()) {
            if (!word.isEmpty())
                words << word;
            word.clear();
            continue;
        }
        if (c.isUpper() && i > 0 && name.at(i - 1).isLower() && !word.isEmpty()) {
            words << word;
            word.clear();
        }
        word += c.toLower();
    }
    if (!word.isEmpty())
        words << word;

    static const QStringList codeWords{QStringLiteral("otp"),         QStringLiteral("totp"),
                                       QStringLiteral("hotp"),        QStringLiteral("2fa"),
                                       QStringLiteral("mfa"),         QStringLiteral("tfa"),
                                       QStringLiteral("2sv"),         QStringLiteral("passcode"),
                                       QStringLiteral("twofactor"),   QStringLiteral("onetimecode"),
                                       QStringLiteral("authcode"),    QStringLiteral("smscode"),
                                       QStringLiteral("logincode"),   QStringLiteral("accesscode"),
                                       QStringLiteral("securitycode")};
    // Words that make a plain "code" a sign-in code.
    static const QStringList codeQualifiers{
        QStringLiteral("auth"),      QStringLiteral("authentication"),
        QStringLiteral("sms"),       QStringLiteral("login"),
        QStringLiteral("signin"),    QStringLiteral("security"),
        QStringLiteral("access"),    QStringLiteral("one"),
        QStringLiteral("onetime"),   QStringLiteral("token"),
        QStringLiteral("confirm"),   QStringLiteral("confirmation"),
        QStringLiteral("email"),     QStringLiteral("mail"),
        QStringLiteral("phone"),     QStringLiteral("mobile"),
        QStringLiteral("challenge"), QStringLiteral("app")};
    bool qualified = false;
    for (const QString &w : std::as_const(words)) {
        if (codeWords.contains(w) || w.endsWith(QLatin1String("otp")) ||
            w.startsWith(QLatin1String("verif")) || w.startsWith(QLatin1String("2fa")) ||
            w.startsWith(QLatin1String("mfa")))
            return true;
        if (codeQualifiers.contains(w))
            qualified = true;
    }
    return words.contains(QLatin1String("code")) && (words.size() == 1 || qualified);
}

// 13 to 19 digits, blanks and dashes aside: a payment card number, whatever the field says.
bool cardLike(const QString &value)
{
    int digits = 0;
    for (const QChar c : value) {
        if (c.isDigit())
            ++digits;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return false;
    }
    return digits >= 13 && digits <= 19;
}

class Connection
{
public:
    explicit Connection(const QString &path)
        : m_name(QStringLiteral("formhistory_w_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        m_open = db.open();
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
};

bool exec(QSqlQuery &query, const QString &sql)
{
    if (query.exec(sql))
        return true;
    qWarning().noquote() << "[FormHistory]" << sql.left(40)
                         << "failed:" << query.lastError().text();
    return false;
}

} // namespace

FormHistoryStore::FormHistoryStore(QObject *parent)
    : QObject(parent)
{
    m_writer.setMaxThreadCount(1);
}

FormHistoryStore::~FormHistoryStore()
{
    if (!waitForWrites(5000))
        qWarning() << "[FormHistory] still writing a submitted form after 5 s; waiting for it";
}

void FormHistoryStore::recordReportLater(const QString &profileId, const QString &json)
{
    m_writer.start([this, profileId, json] { recordReport(profileId, json); });
}

bool FormHistoryStore::waitForWrites(int limitMs)
{
    return m_writer.waitForDone(limitMs);
}

QString FormHistoryStore::webDataPath(const QString &profileId)
{
    // Every focus of a page field asks for it: a plain lookup that makes no folder (record
    // makes the missing ones, owner-only).
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/cef_cache/Profile_") + profileId + QStringLiteral("/Web Data");
}

QList<FormHistoryField> FormHistoryStore::parseReport(const QString &json)
{
    QList<FormHistoryField> fields;
    const QJsonArray list =
        QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("fields")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject o = value.toObject();
        FormHistoryField field;
        field.name = o.value(QLatin1String("name")).toString();
        field.type = o.value(QLatin1String("type")).toString().toLower();
        field.autocomplete = o.value(QLatin1String("autocomplete")).toString();
        field.value = o.value(QLatin1String("value")).toString();
        fields.append(field);
    }
    return fields;
}

bool FormHistoryStore::isStorable(const FormHistoryField &field)
{
    if (field.type == QLatin1String("password") || !FormHistoryStore::isHistoryType(field.type))
        return false;
    if (field.name.isEmpty() || field.name.size() > MaxNameLength)
        return false;
    const QString value = field.value.trimmed();
    if (value.isEmpty() || field.value.size() > MaxValueLength)
        return false;
    return !refusedAutocomplete(field.autocomplete) && !oneTimeCodeName(field.name) &&
           !cardLike(value);
}

int FormHistoryStore::recordReport(const QString &profileId, const QString &json)
{
    return record(profileId, parseReport(json));
}

int FormHistoryStore::record(const QString &profileId, const QList<FormHistoryField> &fields)
{
    return record(profileId, fields, QDateTime::currentSecsSinceEpoch());
}

int FormHistoryStore::record(const QString &profileId, const QList<FormHistoryField> &fields,
                             qint64 now)
{
    if (!Ids::isValidProfileId(profileId)) {
        qWarning() << "[FormHistory] form values of a view without a valid profile id dropped";
        return 0;
    }
    if (fields.size() > MaxFieldsPerReport)
        qWarning() << "[FormHistory] a form reported" << fields.size() << "fields; only the first"
                   << MaxFieldsPerReport << "are looked at";
    QList<FormHistoryField> kept;
    for (int i = 0; i < fields.size() && i < MaxFieldsPerReport; ++i) {
        if (isStorable(fields.at(i)))
            kept.append(fields.at(i));
    }
    if (kept.isEmpty())
        return 0;

    const QString path = webDataPath(profileId);
    if (!PrivateFiles::makeFolder(QFileInfo(path).absolutePath()))
        return 0;
    bool fresh = false;
    {
        QFile file(path);
        if (!file.exists()) {
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
                !file.setPermissions(PrivateFiles::FilePermissions)) {
                qWarning().noquote() << "[FormHistory] cannot create" << path;
                return 0;
            }
            fresh = true;
        } else if (file.size() == 0) {
            fresh = true;
        }
    }
    PrivateFiles::narrow(path);

    Connection connection(path);
    if (!connection.isOpen()) {
        qWarning().noquote() << "[FormHistory] cannot open" << path;
        return 0;
    }
    QSqlDatabase db = connection.db();
    QSqlQuery query(db);
    if (!fresh) {
        // Only a database this program made is written to; anything else stays as it is.
        if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next() ||
            query.value(0).toInt() != ApplicationId) {
            const QMutexLocker lock(&m_refusedLock);
            if (m_refusedPath != path) {
                m_refusedPath = path;
                qWarning().noquote()
                    << "[FormHistory] left alone (not made by this program):" << path;
            }
            return 0;
        }
        query.finish();
    }
    // Readers open the file immutable; a rollback journal keeps it one file between writes.
    if (!exec(query, QStringLiteral("PRAGMA journal_mode=DELETE")))
        return 0;
    query.finish();
    if (!db.transaction())
        return 0;
    auto rollback = qScopeGuard([&db] { db.rollback(); });
    if (fresh &&
        (!exec(query, QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId)) ||
         !exec(query, QStringLiteral(
                          "CREATE TABLE IF NOT EXISTS autofill (name VARCHAR NOT NULL, "
                          "value VARCHAR NOT NULL, value_lower VARCHAR, date_created INTEGER "
                          "DEFAULT 0, date_last_used INTEGER DEFAULT 0, count INTEGER DEFAULT 1, "
                          "PRIMARY KEY (name, value)) WITHOUT ROWID"))))
        return 0;
    if (!query.prepare(QStringLiteral(
            "INSERT INTO autofill (name, value, value_lower, date_created, date_last_used, count) "
            "VALUES (:name, :value, :lower, :created, :used, 1) ON CONFLICT (name, value) DO "
            "UPDATE "
            "SET count = count + 1, date_last_used = excluded.date_last_used"))) {
        qWarning().noquote() << "[FormHistory] cannot prepare the insert:"
                             << query.lastError().text();
        return 0;
    }
    int written = 0;
    for (const FormHistoryField &field : qAsConst(kept)) {
        const QString value = field.value.trimmed();
        query.bindValue(QStringLiteral(":name"), field.name);
        query.bindValue(QStringLiteral(":value"), value);
        query.bindValue(QStringLiteral(":lower"), value.toLower());
        query.bindValue(QStringLiteral(":created"), now);
        query.bindValue(QStringLiteral(":used"), now);
        if (!query.exec()) {
            qWarning().noquote() << "[FormHistory] cannot record a value:"
                                 << query.lastError().text();
            return 0;
        }
        ++written;
    }
    query.finish();
    if (!db.commit()) {
        qWarning().noquote() << "[FormHistory] cannot commit:" << db.lastError().text();
        return 0;
    }
    rollback.dismiss();
    return written;
}

bool FormHistoryStore::isHistoryType(const QString &type)
{
    static const QStringList types{QString(),
                                   QStringLiteral("text"),
                                   QStringLiteral("email"),
                                   QStringLiteral("tel"),
                                   QStringLiteral("url"),
                                   QStringLiteral("search"),
                                   QStringLiteral("number")};
    return types.contains(type);
}
