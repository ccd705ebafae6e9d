#include "dialogs/AddAppDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmapCache>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/NavLog.h"
#include "core/SettingsStorage.h"
#include "dialogs/DialogFit.h"
#include "style/Style.h"

namespace {

const char kUserAgent[] = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 "
                          "(KHTML, like Gecko) Chrome/142.0.0.0 Safari/537.36";
const char kDefaultFaviconBase[] = "https://www.google.com";

QUrl httpBase(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        return url;
    return QUrl();
}

// A tile is 100 x 70 with 8 px margins: under the 32 px icon one line of 11 px text fits, and
// no second one, so a name wider than the tile is cut with an ellipsis and the tile shows the
// whole name as its tooltip.
constexpr int TileWidth = 100;
constexpr int TileHeight = 70;
constexpr int TileMargin = 8;

class TileNameLabel : public QLabel
{
public:
    TileNameLabel(const QString &name, QWidget *tile)
        : QLabel(tile)
        , m_name(name)
    {
        // Custom app names are stored data: shown as written, never parsed as markup.
        setTextFormat(Qt::PlainText);
        setFixedWidth(TileWidth - 2 * TileMargin);
        elide();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        // The style sheet's font arrives when the label is polished.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            elide();
    }

private:
    void elide()
    {
        const QString shown = fontMetrics().elidedText(m_name, Qt::ElideRight, width());
        if (shown != text())
            setText(shown);
        parentWidget()->setToolTip(shown == m_name ? QString() : m_name);
    }

    QString m_name;
};

// The tiles' look, in the dialog's one sheet: a sheet per tile cost more than making the tile.
QString tileStyle()
{
    return QStringLiteral("QPushButton#appTile { background: %1; border: 1px solid %2;"
                          " border-radius: 8px; padding: 8px 6px; color: %3; }"
                          "QPushButton#appTile:hover { background: %4; border-color: #3B82F6; }"
                          "QLabel#tileIcon { background: transparent; border: none; }"
                          "QLabel#tileIcon[letter=\"true\"] { background: %5; border-radius: 4px;"
                          " color: %3; font-size: 16px; font-weight: bold; }"
                          "QLabel#tileName { font-size: 11px; color: %3; background: transparent;"
                          " border: none; }")
        .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Primary,
             Style::Color::ButtonHover, Style::Color::Input);
}

QPixmap tileIcon(const QString &icon)
{
    // The catalogue's icons are built in and never change: each is drawn once per theme.
    const bool resource = icon.startsWith(QLatin1String(":/"));
    const QString key = QStringLiteral("addAppTile:") +
                        (Style::s_darkMode ? QLatin1Char('d') : QLatin1Char('l')) + icon;
    QPixmap pixmap;
    if (resource && QPixmapCache::find(key, &pixmap))
        return pixmap;
    if (icon.startsWith(QLatin1String("data:"))) {
        pixmap = QPixmap::fromImage(
            Style::imageFromDataUrl(icon, Style::MaxStoredImageBytes, Style::MaxStoredImageSide));
    } else if (!icon.isEmpty()) {
        pixmap = Style::loadThemedIcon(icon, 32);
    }
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (resource && !pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

AddAppDialog::AddAppDialog(const QString &profileId, const QList<AppInfo> &profileApps,
                           const QList<AppInfo> &customApps, const QString &providerKey,
                           QWidget *parent)
    : QDialog(parent)
    , m_profileId(profileId)
    , m_providerKey(providerKey)
    , m_customApps(customApps)
{
    // Every catalogue tile is offered, also for apps the profile already has.
    Q_UNUSED(profileApps);
    m_faviconTimeout.setSingleShot(true);
    m_faviconTimeout.setTimerType(Qt::PreciseTimer);
    m_faviconTimeout.setInterval(faviconTimeoutMs);
    connect(&m_faviconTimeout, &QTimer::timeout, this, [this] {
        if (m_faviconReply) {
            qWarning().noquote() << "[AddAppDialog] favicon fetch timed out for"
                                 << m_faviconReply->url().host();
            m_faviconReply->abort(); // finishes the reply: the app is added without an icon
        }
    });
    // Closing the dialog (Cancel, Escape, the window's close button) drops a fetch in flight.
    connect(this, &QDialog::finished, this, &AddAppDialog::abortFaviconFetch);
    setupUI();
}

AddAppDialog::~AddAppDialog()
{
    abortFaviconFetch();
}

QUrl AddAppDialog::faviconBaseUrl()
{
    const QString fromEnv = qEnvironmentVariable("TSV_FAVICON_BASE_URL");
    if (!fromEnv.isEmpty()) {
        const QUrl url = httpBase(fromEnv);
        if (url.isValid())
            return url;
        qWarning().noquote()
            << "[AddAppDialog] ignoring TSV_FAVICON_BASE_URL: not an http or https address";
    }
    const QString fromSettings = SettingsStorage().get(QStringLiteral("faviconBaseUrl")).toString();
    if (!fromSettings.isEmpty()) {
        const QUrl url = httpBase(fromSettings);
        if (url.isValid())
            return url;
        qWarning().noquote()
            << "[AddAppDialog] ignoring the setting faviconBaseUrl: not an http or https address";
    }
    return QUrl(QString::fromLatin1(kDefaultFaviconBase));
}

QString AddAppDialog::normalizedAppUrl(const QString &typed)
{
    static const QRegularExpression hasScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QString text = typed.trimmed();
    if (text.isEmpty() || hasScheme.match(text).hasMatch())
        return text;
    return QStringLiteral("https://") + text;
}

void AddAppDialog::setupUI()
{
    setWindowTitle(tr("Add App"));
    setObjectName(QStringLiteral("addAppDialog"));
    setFixedSize(500, 700);
    setStyleSheet(Style::dialogStyle() +
                  QStringLiteral("QLabel#sectionLabel { font-weight: bold; font-size: 12px;"
                                 " color: %1; }"
                                 "QScrollArea { border: none; background: transparent; }")
                      .arg(Style::Color::Secondary) +
                  tileStyle() + Style::scrollBarStyle());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto *heading = new QLabel(tr("Add App"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: %1;")
                               .arg(Style::Color::Primary));
    layout->addWidget(heading);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_search->setPlaceholderText(tr("Search apps..."));
    connect(m_search, &QLineEdit::textChanged, this, &AddAppDialog::filterApps);
    layout->addWidget(m_search);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("catalogContent"));
    content->setStyleSheet(QStringLiteral("QWidget#catalogContent { background: transparent; }"));
    // In the scroll area's viewport before the tiles are made in it: moving the filled content
    // there re-resolved the style of every tile, a third of the dialog's making.
    scroll->setWidget(content);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(20);

    const QList<CatalogSection> sections = catalog();
    // The profile's own provider first, then the other provider sections in their order.
    for (const CatalogSection &section : sections) {
        if (!section.providerKey.isEmpty() && section.providerKey == m_providerKey)
            addSection(list, section.title, section.apps);
    }
    for (const CatalogSection &section : sections) {
        if (!section.providerKey.isEmpty() && section.providerKey != m_providerKey)
            addSection(list, section.title, section.apps);
    }
    for (const CatalogSection &section : sections) {
        if (section.providerKey.isEmpty())
            addSection(list, section.title, section.apps);
    }
    if (!m_customApps.isEmpty()) {
        QList<CatalogApp> yours;
        for (const AppInfo &app : std::as_const(m_customApps))
            yours << CatalogApp{app.name, app.url, app.icon};
        addSection(list, tr("YOUR APPS"), yours);
    }

    auto *customLabel = new QLabel(tr("ADD CUSTOM APP"), content);
    customLabel->setObjectName(QStringLiteral("sectionLabel"));
    list->addWidget(customLabel);
    auto *customRow = new QHBoxLayout;
    customRow->setContentsMargins(0, 0, 0, 0);
    customRow->setSpacing(8);
    m_customName = new QLineEdit(content);
    m_customName->setObjectName(QStringLiteral("customNameEdit"));
    m_customName->setPlaceholderText(tr("App name"));
    m_customUrl = new QLineEdit(content);
    m_customUrl->setObjectName(QStringLiteral("customUrlEdit"));
    m_customUrl->setPlaceholderText(tr("https://..."));
    m_addButton = new QPushButton(tr("Add"), content);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setStyleSheet(Style::primaryButtonStyle());
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setAutoDefault(false);
    connect(m_addButton, &QPushButton::clicked, this, &AddAppDialog::onAddCustomClicked);
    connect(m_customName, &QLineEdit::returnPressed, this, &AddAppDialog::onAddCustomClicked);
    connect(m_customUrl, &QLineEdit::returnPressed, this, &AddAppDialog::onAddCustomClicked);
    customRow->addWidget(m_customName);
    customRow->addWidget(m_customUrl, 1);
    customRow->addWidget(m_addButton);
    list->addLayout(customRow);
    list->addStretch();

    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setStyleSheet(Style::primaryButtonStyle());
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Where the screen has less room, the catalogue's scroll area gives up the height.
    DialogFit::keepHeight(this, height());
}

void AddAppDialog::addSection(QVBoxLayout *layout, const QString &title,
                              const QList<CatalogApp> &apps)
{
    QWidget *content = layout->parentWidget();
    Section section;
    section.label = new QLabel(title, content);
    section.label->setObjectName(QStringLiteral("sectionLabel"));
    section.grid = new QWidget(content);
    section.grid->setObjectName(QStringLiteral("sectionGrid"));
    auto *grid = new QGridLayout(section.grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (int i = 0; i < apps.size(); ++i) {
        QPushButton *tile = makeTile(apps.at(i), section.grid);
        grid->addWidget(tile, i / 4, i % 4);
        section.tiles << tile;
        m_tiles << tile;
    }
    layout->addWidget(section.label);
    layout->addWidget(section.grid);
    m_sections << section;
}

QPushButton *AddAppDialog::makeTile(const CatalogApp &app, QWidget *parent)
{
    auto *tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("appTile"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFixedSize(TileWidth, TileHeight);
    tile->setAutoDefault(false);
    tile->setProperty("appName", app.name);
    tile->setProperty("appUrl", app.url);
    tile->setProperty("appIcon", app.iconPath);

    auto *box = new QVBoxLayout(tile);
    box->setContentsMargins(TileMargin, TileMargin, TileMargin, TileMargin);
    box->setSpacing(4);
    box->setAlignment(Qt::AlignCenter);

    auto *icon = new QLabel(tile);
    icon->setObjectName(QStringLiteral("tileIcon"));
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = tileIcon(app.iconPath);
    if (!pixmap.isNull()) {
        icon->setPixmap(pixmap);
    } else {
        // The app's first letter on a rounded square.
        icon->setText(app.name.left(1).toUpper());
        icon->setProperty("letter", true);
    }
    // Clicks go to the tile underneath.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(icon, 0, Qt::AlignCenter);

    auto *name = new TileNameLabel(app.name, tile);
    name->setObjectName(QStringLiteral("tileName"));
    name->setAlignment(Qt::AlignCenter);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(name);

    connect(tile, &QPushButton::clicked, this, [this, app] {
        if (isFetchingFavicon())
            return;
        Q_EMIT appSelected(app.name, app.url, app.iconPath, false);
        accept();
    });
    return tile;
}

void AddAppDialog::filterApps(const QString &text)
{
    const QString query = text.toLower();
    for (QPushButton *tile : std::as_const(m_tiles)) {
        const bool match =
            query.isEmpty() || tile->property("appName").toString().toLower().contains(query);
        tile->setVisible(match);
    }
    for (const Section &section : std::as_const(m_sections)) {
        bool shown = query.isEmpty();
        if (!shown) {
            for (QPushButton *tile : section.tiles) {
                if (!tile->isHidden()) {
                    shown = true;
                    break;
                }
            }
        }
        section.label->setVisible(shown);
        section.grid->setVisible(shown);
    }
}

void AddAppDialog::onAddCustomClicked()
{
    if (isFetchingFavicon())
        return;
    const QString name = m_customName->text().trimmed();
    const QString typed = m_customUrl->text().trimmed();
    if (name.isEmpty() || typed.isEmpty())
        return;

    m_pendingName = name;
    m_pendingUrl = normalizedAppUrl(typed);
    const QString host = QUrl(m_pendingUrl, QUrl::TolerantMode).host(QUrl::FullyDecoded);
    if (host.isEmpty()) {
        finishCustomApp(QString());
        return;
    }

    QUrl request = faviconBaseUrl();
    request.setPath(QStringLiteral("/s2/favicons"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("domain"), host);
    query.addQueryItem(QStringLiteral("sz"), QStringLiteral("64"));
    request.setQuery(query);

    QNetworkRequest networkRequest(request);
    networkRequest.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kUserAgent));
    m_faviconNetwork = new QNetworkAccessManager(this);
    m_faviconReply = m_faviconNetwork->get(networkRequest);
    // A body larger than the cap is not an icon: stop reading it.
    connect(m_faviconReply, &QNetworkReply::downloadProgress, this, [this](qint64 received) {
        if (received > maxFaviconBytes && m_faviconReply) {
            qWarning().noquote() << "[AddAppDialog] favicon larger than" << maxFaviconBytes
                                 << "bytes, dropped";
            m_faviconReply->abort();
        }
    });
    connect(m_faviconReply, &QNetworkReply::finished, this, &AddAppDialog::onFaviconFinished);
    setCustomFormEnabled(false);
    m_faviconTimeout.start();
}

void AddAppDialog::onFaviconFinished()
{
    QNetworkReply *reply = m_faviconReply;
    if (!reply)
        return;
    m_faviconTimeout.stop();
    m_faviconReply = nullptr;

    QString icon;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray body = reply->readAll();
        QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        type = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
        if (type.isEmpty())
            type = QStringLiteral("image/png");
        const bool isImage =
            type.startsWith(QLatin1String("image/")) && !QImage::fromData(body).isNull();
        if (!body.isEmpty() && body.size() <= maxFaviconBytes && isImage)
            icon =
                QStringLiteral("data:%1;base64,%2").arg(type, QString::fromLatin1(body.toBase64()));
        else if (!body.isEmpty())
            qWarning().noquote() << "[AddAppDialog] favicon reply is not a usable image:" << type
                                 << body.size() << "bytes";
    } else {
        // The reply's error text quotes the whole request address.
        qWarning().noquote() << "[AddAppDialog] favicon fetch failed:"
                             << redactedText(reply->errorString());
    }
    reply->deleteLater();
    if (m_faviconNetwork) {
        m_faviconNetwork->deleteLater();
        m_faviconNetwork = nullptr;
    }
    setCustomFormEnabled(true);
    finishCustomApp(icon);
}

void AddAppDialog::finishCustomApp(const QString &icon)
{
    Q_EMIT appSelected(m_pendingName, m_pendingUrl, icon, true);
    accept();
}

void AddAppDialog::abortFaviconFetch()
{
    m_faviconTimeout.stop();
    if (QNetworkReply *reply = m_faviconReply) {
        m_faviconReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_faviconNetwork) {
        m_faviconNetwork->deleteLater();
        m_faviconNetwork = nullptr;
    }
    if (m_addButton)
        setCustomFormEnabled(true);
}

void AddAppDialog::setCustomFormEnabled(bool enabled)
{
    m_addButton->setEnabled(enabled);
    m_customName->setEnabled(enabled);
    m_customUrl->setEnabled(enabled);
}
