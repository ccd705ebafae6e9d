#include "FormHistoryService.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include "core/Ids.h"
#include "vault/FormHistoryStore.h"

FormHistoryService::FormHistoryService(QObject *parent)
    : QObject(parent)
{}

FormHistoryService::~FormHistoryService() = default;

QString FormHistoryService::webDataPathForProfile(const QString &profileId) const
{
    return FormHistoryStore::webDataPath(profileId);
}

QStringList FormHistoryService::suggestionsFor(const QString &profileId,
                                               const QString &fieldName) const
{
    QStringList result;
    // The id becomes part of a path.
    if (profileId.isEmpty() || fieldName.isEmpty() || !Ids::isValidProfileId(profileId))
        return result;
    const QString path = webDataPathForProfile(profileId);
    if (!QFileInfo(path).isFile())
        return result;

    const QString name =
        QStringLiteral("formhistory_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // A file name with "?" or "#" must not end the path part of the URI.
        db.setDatabaseName(QStringLiteral("file:") +
                           QString::fromUtf8(QUrl::toPercentEncoding(path, "/")) +
                           QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            QSqlQuery query(db);
            const QString sql =
                QStringLiteral(
                    "SELECT %1 FROM %2 WHERE %3 = :name ORDER BY %4 DESC, %5 DESC LIMIT :limit")
                    .arg(QStringLiteral("value"), QStringLiteral("autofill"),
                         QStringLiteral("name"), QStringLiteral("count"),
                         QStringLiteral("date_last_used"));
            if (query.prepare(sql)) {
                query.bindValue(QStringLiteral(":name"), fieldName);
                query.bindValue(QStringLiteral(":limit"), MaxSuggestions);
                if (query.exec()) {
                    while (query.next()) {
                        const QString value = query.value(0).toString().trimmed();
                        if (!value.isEmpty())
                            result.append(value);
                    }
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}
