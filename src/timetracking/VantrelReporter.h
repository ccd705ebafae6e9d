#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class AccountManager;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class SettingsStorage;
class TimeTrackingManager;

// Reports the signed-in account's usage records of this device to the API server every five
// minutes and shows the limit alerts of its reply as desktop notifications, acknowledged after
// they were shown. The watermark (the latest end time reported) only moves after a reply that is
// a JSON object, so a failed report is sent again next time.
class VantrelReporter : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstReportDelayMs = 10000;
    static constexpr int ReportIntervalMs = 300000;
    static constexpr int TransferTimeoutMs = 30000;
    // Far above what any reply of limit alerts holds.
    static constexpr qint64 MaxReplyBytes = 4LL * 1024 * 1024;

    VantrelReporter(AccountManager *account, TimeTrackingManager *store, SettingsStorage *settings,
                    QObject *parent = nullptr);

    void start();
    void stop();
    void reportNow();

    QString deviceId();
    qint64 loadWatermark() const;
    void saveWatermark(qint64 watermark);

    QTimer *reportTimer() const { return m_timer; }

Q_SIGNALS:
    void reported(bool success);

private:
    void onNetworkReply(QNetworkReply *reply);
    void handleReportSuccess(const QJsonObject &reply, qint64 watermark);
    void deliverAlerts(const QJsonArray &alerts);
    void ackAlerts(const QList<QString> &ids);
    QNetworkReply *post(const QString &path, const QJsonObject &body);

    AccountManager *m_account = nullptr;
    TimeTrackingManager *m_store = nullptr;
    SettingsStorage *m_settings = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_timer = nullptr;
    QString m_deviceId;
};
