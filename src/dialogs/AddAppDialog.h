#pragma once

#include <QDialog>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "core/AppInfo.h"

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class QVBoxLayout;
class QWidget;

// One app of the built-in catalogue.
struct CatalogApp
{
    QString name;
    QString url;      // HTTPS
    QString iconPath; // an SVG of the program's resources
};

struct CatalogSection
{
    QString providerKey; // empty for the popular apps
    QString title;
    QList<CatalogApp> apps;
};

// Where the user picks a web app for a profile: the catalogue (the profile's mail provider's
// section first), the custom apps added before, and a form for a new custom app whose icon is
// fetched from a favicon service. It changes no store: the opener connects appSelected.
class AddAppDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int faviconTimeoutMs = 5000;
    static constexpr qint64 maxFaviconBytes = 256 * 1024;

    AddAppDialog(const QString &profileId, const QList<AppInfo> &profileApps,
                 const QList<AppInfo> &customApps, const QString &providerKey,
                 QWidget *parent = nullptr);
    ~AddAppDialog() override;

    static QList<CatalogApp> googleApps();
    static QList<CatalogApp> microsoftApps();
    static QList<CatalogApp> yahooApps();
    static QList<CatalogApp> appleApps();
    static QList<CatalogApp> popularApps();
    // The four provider sections in their fixed order, then the popular apps.
    static QList<CatalogSection> catalog();

    // The favicon service: the environment variable TSV_FAVICON_BASE_URL, else the setting
    // "faviconBaseUrl", else the public service. Only http and https addresses are taken.
    static QUrl faviconBaseUrl();
    // A custom address typed without a scheme is taken as an https address.
    static QString normalizedAppUrl(const QString &typed);

    // True while the icon of a new custom app is being fetched.
    bool isFetchingFavicon() const { return m_faviconReply != nullptr; }

signals:
    // Emitted once, right before the dialog accepts.
    void appSelected(const QString &name, const QString &url, const QString &icon, bool isCustom);

public slots:
    void filterApps(const QString &text);

private:
    struct Section
    {
        QLabel *label = nullptr;
        QWidget *grid = nullptr;
        QList<QPushButton *> tiles;
    };

    void setupUI();
    void addSection(QVBoxLayout *layout, const QString &title, const QList<CatalogApp> &apps);
    QPushButton *makeTile(const CatalogApp &app, QWidget *parent);
    void onAddCustomClicked();
    void onFaviconFinished();
    void finishCustomApp(const QString &icon);
    void abortFaviconFetch();
    void setCustomFormEnabled(bool enabled);

    QString m_profileId;
    QString m_providerKey;
    QList<AppInfo> m_customApps;

    QList<QPushButton *> m_tiles;
    QList<Section> m_sections;
    QLineEdit *m_search = nullptr;
    QLineEdit *m_customName = nullptr;
    QLineEdit *m_customUrl = nullptr;
    QPushButton *m_addButton = nullptr;

    // The custom app waiting for its icon.
    QString m_pendingName;
    QString m_pendingUrl;
    QNetworkAccessManager *m_faviconNetwork = nullptr;
    QPointer<QNetworkReply> m_faviconReply;
    QTimer m_faviconTimeout;
};
