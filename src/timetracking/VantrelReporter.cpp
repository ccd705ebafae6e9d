#include "timetracking/VantrelReporter.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUuid>

#include "account/AccountManager.h"
#include "core/SettingsStorage.h"
#include "platform/SystemNotify.h"
#include "timetracking/TimeClock.h"
#include "timetracking/TimeTrackingManager.h"

namespace {

const QString DeviceIdKey = QStringLiteral("vantrel_device_id");
const QString WatermarkKey = QStringLiteral("vantrel_report_watermark");
const char *const RequestType = "requestType";
const char *const WatermarkProperty = "vantrelWatermark";
const QString ReportType = QStringLiteral("vantrelReport");
const QString AckType = QStringLiteral("vantrelAck");
// Records made inside the browser carry no platform of their own.
const QString BrowserPlatform = QStringLiteral("tessaravine");
const QString DevicePlatform = QStringLiteral("linux");

} // namespace

VantrelReporter::VantrelReporter(AccountManager *account, TimeTrackingManager *store,
                                 SettingsStorage *settings, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_store(store)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(ReportIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &VantrelReporter::reportNow);
    connect(m_network, &QNetworkAccessManager::finished, this, &VantrelReporter::onNetworkReply);
}

void VantrelReporter::start()
{
    deviceId();
    m_timer->start();
    QTimer::singleShot(FirstReportDelayMs, this, &VantrelReporter::reportNow);
}

void VantrelReporter::stop()
{
    m_timer->stop();
}

QString VantrelReporter::deviceId()
{
    if (!m_deviceId.isEmpty())
        return m_deviceId;
    m_deviceId = m_settings->get(DeviceIdKey).toString();
    if (m_deviceId.isEmpty()) {
        m_deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        m_settings->set(DeviceIdKey, m_deviceId);
    }
    return m_deviceId;
}

qint64 VantrelReporter::loadWatermark() const
{
    bool ok = false;
    const qint64 value = m_settings->get(WatermarkKey).toString().toLongLong(&ok);
    return ok ? value : 0;
}

void VantrelReporter::saveWatermark(qint64 watermark)
{
    m_settings->set(WatermarkKey, QString::number(watermark));
}

void VantrelReporter::reportNow()
{
    if (!m_account || !m_account->isLoggedIn())
        return;
    const qint64 watermark = loadWatermark();
    const QJsonArray intervals =
        m_store->appUsageIntervalsSince(watermark, deviceId(), BrowserPlatform);
    qint64 newWatermark = watermark;
    for (const QJsonValue &interval : intervals)
        newWatermark = qMax(newWatermark, qint64(interval[QLatin1String("endTime")].toDouble()));
    const QDateTime now = QDateTime::fromSecsSinceEpoch(TimeClock::now());
    const QJsonObject body{
        {"intervals", intervals},
        {"deviceId", deviceId()},
        {"platform", DevicePlatform},
        {"tz", now.offsetFromUtc() / 60},
    };
    if (QNetworkReply *reply = post(QStringLiteral("/api/vantrel/report"), body)) {
        reply->setProperty(RequestType, ReportType);
        reply->setProperty(WatermarkProperty, newWatermark);
    }
}

QNetworkReply *VantrelReporter::post(const QString &path, const QJsonObject &body)
{
    QUrl url = m_account->apiBaseUrl();
    if (!url.isValid() || url.isEmpty()) {
        qWarning("VantrelReporter: no valid API address; nothing sent");
        return nullptr;
    }
    url.setPath(url.path() + path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(TransferTimeoutMs);
    m_account->addAuthHeader(request);
    return m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void VantrelReporter::onNetworkReply(QNetworkReply *reply)
{
    reply->deleteLater();
    const QString type = reply->property(RequestType).toString();
    if (type == AckType) {
        if (reply->error() != QNetworkReply::NoError)
            qWarning().noquote() << "VantrelReporter: alert ack failed:" << reply->errorString();
        return;
    }
    if (type != ReportType)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "VantrelReporter: report failed:" << reply->errorString();
        emit reported(false);
        return;
    }
    const QByteArray bytes = reply->read(MaxReplyBytes + 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (bytes.size() > MaxReplyBytes || !document.isObject()) {
        qWarning().noquote() << "VantrelReporter: report failed:"
                             << (bytes.size() > MaxReplyBytes
                                     ? QStringLiteral("reply too large")
                                     : QStringLiteral("reply is not a JSON object"));
        emit reported(false);
        return;
    }
    handleReportSuccess(document.object(), reply->property(WatermarkProperty).toLongLong());
}

void VantrelReporter::handleReportSuccess(const QJsonObject &reply, qint64 watermark)
{
    deliverAlerts(reply.value(QLatin1String("pending")).toArray());
    saveWatermark(watermark);
    emit reported(true);
}

void VantrelReporter::deliverAlerts(const QJsonArray &alerts)
{
    QList<QString> ids;
    for (const QJsonValue &value : alerts) {
        const QJsonObject alert = value.toObject();
        const QString name = alert.value(QLatin1String("displayName")).toString();
        const QString message =
            alert.value(QLatin1String("kind")).toString() == QLatin1String("reached")
                //: a desktop notification: %1 is the name of the usage limit
                ? tr("%1 limit reached").arg(name)
                //: a desktop notification: %1 is the name of the usage limit, %2 the percentage
                //: of it used so far (followed by a percent sign)
                : tr("%1 approaching limit (%2%)")
                      .arg(name)
                      .arg(alert.value(QLatin1String("percent")).toInt());
        SystemNotify::show(QStringLiteral("Tessaravine Vantrel"), message);
        const QString id = alert.value(QLatin1String("_id")).toString();
        if (!id.isEmpty())
            ids.append(id);
    }
    if (!ids.isEmpty())
        ackAlerts(ids);
}

void VantrelReporter::ackAlerts(const QList<QString> &ids)
{
    if (ids.isEmpty() || !m_account || !m_account->isLoggedIn())
        return;
    if (QNetworkReply *reply =
            post(QStringLiteral("/api/vantrel/alerts/ack"),
                 QJsonObject{{"ids", QJsonArray::fromStringList(QStringList(ids))}}))
        reply->setProperty(RequestType, AckType);
}
