#include "bridge/TwModelCatalog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#include <algorithm>

#include "bridge/TwIntervals.h"
#include "core/BaseUrl.h"
#include "core/HeldSecrets.h"
#include "core/NavLog.h"
#include "core/PrivateFiles.h"
#include "core/JsonFile.h"

namespace {

const QString Tag = QStringLiteral("[TwModelCatalog]");
const QStringList EffortNames{QStringLiteral("low"), QStringLiteral("medium"),
                              QStringLiteral("high"), QStringLiteral("xhigh"),
                              QStringLiteral("max")};

QString familyOf(const QString &id)
{
    for (const char *family : {"opus", "sonnet", "haiku"}) {
        if (id.contains(QLatin1String(family), Qt::CaseSensitive))
            return QString::fromLatin1(family);
    }
    return QStringLiteral("other");
}

// An id is passed on as the value of "--model": one that reads as an option, or that holds a
// blank, is no model id.
bool isUsableId(const QString &id)
{
    if (id.isEmpty() || id.startsWith(QLatin1Char('-')))
        return false;
    return std::none_of(id.begin(), id.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

TwModelCatalog::TwModelCatalog(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_models = loadCache();
    if (m_models.isEmpty())
        m_models = fallbackModels();
}

QUrl TwModelCatalog::apiBase(QString *reason)
{
    QString text = qEnvironmentVariable(BaseUrlEnv).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("https://api.anthropic.com");
    return BaseUrl::validated(text, {QStringLiteral("Claude API base URL"), true}, reason);
}

void TwModelCatalog::refresh()
{
    if (m_fetching)
        return;
    const QString token = readOAuthToken();
    if (token.isEmpty()) {
        qWarning("[TwModelCatalog] No Claude CLI OAuth token found — keeping cached/fallback "
                 "model list.");
        return;
    }
    QString reason;
    const QUrl base = apiBase(&reason);
    if (base.isEmpty()) {
        qWarning("[TwModelCatalog] Models not fetched: %s — keeping cached/fallback list.",
                 qPrintable(reason));
        return;
    }
    QUrl url = base;
    url.setPath(base.path() + QStringLiteral("/v1/models"));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("anthropic-version", "2023-06-01");
    request.setRawHeader("anthropic-beta", "oauth-2025-04-20");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(TwIntervals::current().modelsTimeoutMs);

    m_fetching = true;
    m_replyTooLarge = false;
    m_reply = m_network->get(request);
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply]() {
        if (reply->bytesAvailable() > MaxReplyBytes && !m_replyTooLarge) {
            m_replyTooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &TwModelCatalog::onReplyFinished);
}

void TwModelCatalog::onReplyFinished()
{
    m_fetching = false;
    QNetworkReply *reply = m_reply;
    m_reply.clear();
    if (!reply)
        return;
    reply->deleteLater();

    if (m_replyTooLarge) {
        qWarning("[TwModelCatalog] Models fetch failed: reply over %lld bytes — keeping "
                 "cached/fallback list.",
                 qlonglong(MaxReplyBytes));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning("[TwModelCatalog] Models fetch failed: %s — keeping cached/fallback list.",
                 qPrintable(HeldSecrets::scrubbed(redactedText(reply->errorString()))));
        return;
    }
    const QList<TwModelInfo> models = parseAndCurate(reply->read(MaxReplyBytes + 1));
    if (models.isEmpty()) {
        qWarning("[TwModelCatalog] Models response parsed to empty list — ignoring.");
        return;
    }
    m_models = models;
    saveCache(m_models);
    qInfo("[TwModelCatalog] Catalog refreshed — %lld models.", qlonglong(m_models.size()));
    Q_EMIT catalogUpdated(m_models);
}

QList<TwModelInfo> TwModelCatalog::parseAndCurate(const QByteArray &body)
{
    const QJsonArray data =
        QJsonDocument::fromJson(body).object().value(QLatin1String("data")).toArray();
    QList<TwModelInfo> all;
    for (const QJsonValue &value : data) {
        const QJsonObject entry = value.toObject();
        TwModelInfo model;
        model.id = entry.value(QLatin1String("id")).toString();
        if (!isUsableId(model.id))
            continue;
        QString label = entry.value(QLatin1String("display_name")).toString();
        if (label.startsWith(QLatin1String("Claude ")))
            label = label.mid(7);
        model.label = label.isEmpty() ? model.id : label;

        const QDateTime created = QDateTime::fromString(
            entry.value(QLatin1String("created_at")).toString(), Qt::ISODateWithMs);
        // Missing or unreadable: as old as can be, so such models sort after dated ones.
        model.createdAt = created.isValid() ? created.toMSecsSinceEpoch() : 0;

        const QJsonObject effort = entry.value(QLatin1String("capabilities"))
                                       .toObject()
                                       .value(QLatin1String("effort"))
                                       .toObject();
        if (effort.value(QLatin1String("supported")).toBool(false)) {
            for (const QString &level : EffortNames) {
                const QJsonValue member = effort.value(level);
                if (member.isObject() &&
                    member.toObject().value(QLatin1String("supported")).toBool(false))
                    model.effortLevels << level;
            }
        }
        all.append(model);
    }

    std::stable_sort(all.begin(), all.end(), [](const TwModelInfo &a, const TwModelInfo &b) {
        return a.createdAt > b.createdAt;
    });

    QHash<QString, int> kept;
    QList<TwModelInfo> result;
    for (const TwModelInfo &model : qAsConst(all)) {
        int &count = kept[familyOf(model.id)];
        if (count >= 2)
            continue;
        ++count;
        result.append(model);
    }
    return result;
}

QList<TwModelInfo> TwModelCatalog::fallbackModels()
{
    TwModelInfo model;
    model.id = QStringLiteral("claude-opus-4-7");
    model.label = model.id;
    model.effortLevels = EffortNames;
    model.createdAt = 0;
    return {model};
}

QString TwModelCatalog::readOAuthToken()
{
    // The Claude Code program keeps its sign-in on Linux in this file; there is no keychain tool.
    const QString path = QDir::homePath() + QStringLiteral("/.claude/.credentials.json");
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    if (!info.isFile() || info.size() > MaxCredentialsBytes) {
        qWarning("[TwModelCatalog] Claude CLI credentials file ignored: not a regular file of at "
                 "most %lld bytes",
                 qlonglong(MaxCredentialsBytes));
        return QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray text = file.read(MaxCredentialsBytes + 1);
    if (text.trimmed().isEmpty() || text.size() > MaxCredentialsBytes)
        return QString();
    return QJsonDocument::fromJson(text)
        .object()
        .value(QLatin1String("claudeAiOauth"))
        .toObject()
        .value(QLatin1String("accessToken"))
        .toString();
}

QString TwModelCatalog::cacheFilePath() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                           QStringLiteral("/tidewrangler");
    PrivateFiles::makeFolder(folder);
    return folder + QStringLiteral("/models-cache.json");
}

QList<TwModelInfo> TwModelCatalog::loadCache() const
{
    const JsonFile::LoadResult result =
        JsonFile::load(cacheFilePath(), Tag, JsonFile::Expect::Array, MaxCacheBytes);
    QList<TwModelInfo> models;
    if (!result.ok())
        return models;
    for (const QJsonValue &value : result.document.array()) {
        const QJsonObject entry = value.toObject();
        TwModelInfo model;
        model.id = entry.value(QLatin1String("id")).toString();
        if (!isUsableId(model.id))
            continue;
        model.label = entry.value(QLatin1String("label")).toString();
        model.createdAt = qint64(entry.value(QLatin1String("createdAt")).toDouble());
        for (const QJsonValue &level : entry.value(QLatin1String("effortLevels")).toArray()) {
            if (level.isString())
                model.effortLevels << level.toString();
        }
        models.append(model);
    }
    return models;
}

void TwModelCatalog::saveCache(const QList<TwModelInfo> &models)
{
    QJsonArray array;
    for (const TwModelInfo &model : models) {
        array.append(QJsonObject{
            {QStringLiteral("id"), model.id},
            {QStringLiteral("label"), model.label},
            {QStringLiteral("createdAt"), double(model.createdAt)},
            {QStringLiteral("effortLevels"), QJsonArray::fromStringList(model.effortLevels)}});
    }
    JsonFile::save(cacheFilePath(), QJsonDocument(array), QJsonDocument::Compact, Tag);
}
