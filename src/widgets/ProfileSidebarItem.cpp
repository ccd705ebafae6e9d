#include "widgets/ProfileSidebar.h"

#include <QCache>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/FocusIndicator.h"

namespace {

struct ItemMetrics
{
    int marginLeft, marginTop, marginRight, marginBottom;
    int spacing;
    int headerHeight;
    int avatarSize;
    int nameFont;
    int editButton;
    int appTabHeight;
    int appTabIcon;
    int appTabFont;
    int arrowWidth;
    int listRowHeight;
    int listIconSize;
    int listFont;
    int listMaxHeight;
    int baseHeight;
};

constexpr ItemMetrics NormalMetrics{8,  6,  8,  6,  4,  32, 32, 11,  28,
                                    26, 16, 10, 20, 25, 18, 10, 200, 76};
constexpr ItemMetrics WideMetrics{12, 8,  12, 8,  6,  40, 50, 14,  36,
                                  30, 18, 12, 24, 28, 20, 12, 260, 92};

const ItemMetrics &metricsFor(Style::SidebarMode mode)
{
    return mode == Style::Wide ? WideMetrics : NormalMetrics;
}

constexpr int CompactItemHeight = 40;
constexpr int CompactAvatarSize = 28;

QString transparentStyle()
{
    return QStringLiteral("background: transparent;") + Style::tooltipStyle();
}

// The selected row is highlighted from the start: restyling a built row repolishes every child.
QString rowStyle(bool selected)
{
    return selected ? QStringLiteral("background: %1;").arg(Style::Color::Input)
                    : transparentStyle();
}

// The app tab and its launch arrow: raised while the app has a live view.
QString appTabStyle(bool open)
{
    return QStringLiteral("#appTab { background: %1; border: 1px solid %2; border-right: none;"
                          " border-top-left-radius: 4px; border-bottom-left-radius: 4px;"
                          " border-top-right-radius: 0px; border-bottom-right-radius: 0px; }"
                          "#appTab:hover { background: %3; }")
        .arg(open ? Style::Color::Input : Style::Color::Surface,
             open ? Style::Color::Secondary : Style::Color::Border, Style::Color::Button);
}

QString appTabArrowStyle(bool open)
{
    return QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-left: none;"
                          " border-top-left-radius: 0px; border-bottom-left-radius: 0px;"
                          " border-top-right-radius: 4px; border-bottom-right-radius: 4px;"
                          " color: %3; font-size: 12px; padding: 0px; }"
                          "QPushButton:hover { background: %4; }")
        .arg(open ? Style::Color::Input : Style::Color::Surface,
             open ? Style::Color::Secondary : Style::Color::Border, Style::Color::Tertiary,
             Style::Color::Button);
}

QString appTabNameStyle(bool open, int font)
{
    return QStringLiteral("color: %1; font-size: %2px; background: transparent;")
        .arg(open ? Style::Color::Primary : Style::Color::Tertiary)
        .arg(font);
}

// The app the tab shows: the current app, or the first one when the current id matches none.
const AppInfo *tabAppOf(const QList<AppInfo> &apps, const QString &currentAppId)
{
    for (const AppInfo &app : apps) {
        if (app.id == currentAppId)
            return &app;
    }
    return &apps.first();
}

void setSheet(QWidget *widget, const QString &sheet)
{
    // Restyling repolishes the widget's tree: only when it changes.
    if (widget && widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// A resource, or a regular local file of sane size. Anything else (web addresses, devices,
// pipes, huge files) goes straight to the fallback instead of being opened and read.
bool isLoadableIconPath(const QString &icon)
{
    if (icon.isEmpty())
        return false;
    if (icon.startsWith(QLatin1String(":/")))
        return true;
    if (icon.contains(QLatin1String("://")))
        return false;
    const QFileInfo info(icon);
    return info.isFile() && info.size() <= ProfileSidebar::MaxDataImageBytes;
}

QImage centredSquare(const QImage &image, int side)
{
    const QImage scaled =
        image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side);
}

QString initialOf(const QString &name)
{
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

// Every rebuild repaints the same avatars and icons; decoding a PNG or parsing an SVG per row
// would dominate a rebuild. Kept as images (not pixmaps) so the cache may outlive the
// application object at exit. Cost in KiB.
QCache<QString, QImage> &paintCache()
{
    static QCache<QString, QImage> cache(16 * 1024);
    return cache;
}

template<typename Paint> QPixmap cachedPixmap(const QString &key, Paint paint)
{
    QCache<QString, QImage> &cache = paintCache();
    if (const QImage *hit = cache.object(key))
        return hit->isNull() ? QPixmap() : QPixmap::fromImage(*hit);
    const QPixmap pixmap = paint();
    // Failures are remembered too, so a broken icon is not retried (and logged) on every row.
    auto *image = new QImage(pixmap.toImage());
    cache.insert(key, image, qMax<qsizetype>(1, image->sizeInBytes() / 1024));
    return pixmap;
}

// Short texts (paths) stand for themselves; a "data:" URL of up to several megabytes is keyed
// by its hash and length, so the cache does not hold a second copy of every picture's text.
QString sourceKey(const QString &text)
{
    if (text.size() <= 256)
        return text;
    return QStringLiteral("#%1:%2").arg(qHash(text), 0, 16).arg(text.size());
}

// Everything the painters read: the picture, the colours of the theme and the profile's
// initial and ring.
QString avatarKey(const char *kind, const Profile &profile, int size, int ring, bool bridge)
{
    return QLatin1String(kind) + QString::number(size) + QLatin1Char('/') + QString::number(ring) +
           QLatin1Char('/') + profile.color.name(QColor::HexArgb) + QLatin1Char('/') +
           (profile.color.isValid() ? QLatin1Char('v') : QLatin1Char('i')) +
           (bridge ? QLatin1Char('b') : QLatin1Char('p')) + Style::Color::Button +
           Style::Color::Primary + (Style::s_darkMode ? QLatin1Char('d') : QLatin1Char('l')) +
           profile.name.left(1) + QLatin1Char('\n') + sourceKey(profile.avatar);
}

} // namespace

int ProfileSidebar::appListContentHeight(int appCount, int rowHeight)
{
    return rowHeight * qMax(appCount, 1) + 3 * qMax(appCount, 2) + 7;
}

int ProfileSidebar::itemHeight(Style::SidebarMode mode, int appCount, bool expanded)
{
    if (mode == Style::Compact)
        return CompactItemHeight;
    const ItemMetrics &m = metricsFor(mode);
    if (!expanded)
        return m.baseHeight;
    return m.baseHeight + qMin(appListContentHeight(appCount, m.listRowHeight), m.listMaxHeight);
}

// ---- painters --------------------------------------------------------------------------------

QPixmap ProfileSidebar::renderProfileAvatar(const Profile &profile, int size, int ring)
{
    const bool bridge = profile.id == TwProfileId;
    return cachedPixmap(avatarKey("avatar", profile, size, ring, bridge),
                        [&] { return paintProfileAvatar(profile, size, ring, bridge); });
}

QPixmap ProfileSidebar::paintProfileAvatar(const Profile &profile, int size, int ring, bool bridge)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const int inner = size - 2 * ring;
    const QRectF ringRect(ring / 2.0, ring / 2.0, size - ring, size - ring);
    auto drawRing = [&] {
        painter.setPen(QPen(profile.color, ring));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ringRect);
    };

    if (bridge) {
        const QPixmap icon =
            Style::loadThemedIcon(QStringLiteral(":/icons/tidewrangler.svg"), size);
        if (!icon.isNull()) {
            const QPixmap fitted =
                icon.scaled(inner, inner, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            drawRing();
            QPainterPath clip;
            clip.addEllipse(QRectF(ring, ring, inner, inner));
            painter.setClipPath(clip);
            painter.drawPixmap(ring + (inner - fitted.width()) / 2,
                               ring + (inner - fitted.height()) / 2, fitted);
            return pixmap;
        }
    }

    const QImage image = Style::loadStoredImage(profile.avatar);
    if (!image.isNull() && inner > 0) {
        const QImage square = centredSquare(image, inner);
        drawRing();
        QPainterPath clip;
        clip.addEllipse(QRectF(ring, ring, inner, inner));
        painter.setClipPath(clip);
        painter.drawImage(ring, ring, square);
        return pixmap;
    }

    painter.setPen(QPen(profile.color, ring));
    painter.setBrush(QColor(Style::Color::Button));
    painter.drawEllipse(ringRect);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(Style::Color::Primary));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, initialOf(profile.name));
    return pixmap;
}

QPixmap ProfileSidebar::renderMiniAvatar(const Profile &profile, int size) const
{
    return cachedPixmap(avatarKey("mini", profile, size, 2, false),
                        [&] { return paintMiniAvatar(profile, size); });
}

QPixmap ProfileSidebar::paintMiniAvatar(const Profile &profile, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(1, 1, size - 2, size - 2);
    const int f = size - 4;

    const QImage image = Style::loadStoredImage(profile.avatar);
    if (!image.isNull() && f > 0) {
        const QImage square = centredSquare(image, f);
        painter.setPen(QPen(profile.color, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r);
        QPainterPath clip;
        clip.addEllipse(QRectF(2, 2, f, f));
        painter.setClipPath(clip);
        painter.drawImage(2, 2, square);
        return pixmap;
    }

    painter.setPen(QPen(profile.color, 2));
    painter.setBrush(QColor(Style::Color::Button));
    painter.drawEllipse(r);
    QFont font = painter.font();
    font.setPixelSize(qMax(6, size / 3));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(Style::Color::Primary));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, initialOf(profile.name));
    return pixmap;
}

QLabel *ProfileSidebar::nameLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPixmap ProfileSidebar::loadAppIcon(const QString &icon, int size)
{
    const QString key = QStringLiteral("icon") + QString::number(size) +
                        (Style::s_darkMode ? QLatin1Char('d') : QLatin1Char('l')) +
                        Style::Color::Primary + QLatin1Char('\n') + sourceKey(icon);
    return cachedPixmap(key, [&] { return paintAppIcon(icon, size); });
}

QPixmap ProfileSidebar::paintAppIcon(const QString &icon, int size)
{
    QPixmap pixmap;
    if (icon.startsWith(QLatin1String("data:")))
        pixmap = QPixmap::fromImage(Style::imageFromDataUrl(icon, ProfileSidebar::MaxDataImageBytes,
                                                            Style::MaxStoredImageSide));
    else if (isLoadableIconPath(icon))
        pixmap = Style::loadThemedIcon(icon, size);
    if (pixmap.isNull())
        pixmap = Style::loadThemedIcon(QStringLiteral(":/icons/globe.svg"), size);
    if (size > 0 && !pixmap.isNull() && pixmap.size() != QSize(size, size))
        pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

QString ProfileSidebar::launchArrowStyle(const QString &hoverColor)
{
    return QStringLiteral("QPushButton { background: %1; border: none; border-left: 1px solid %2;"
                          " border-top-left-radius: 0px; border-bottom-left-radius: 0px;"
                          " border-top-right-radius: 3px; border-bottom-right-radius: 3px;"
                          " color: %3; font-size: 11px; padding: 0px; }"
                          "QPushButton:hover { background: %4; border-left: 1px solid %4;"
                          " color: #ffffff; }")
        .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Disabled, hoverColor);
}

QLabel *ProfileSidebar::createRelayDot(QLabel *avatarLabel, int avatarSize, bool connected,
                                       const QString &tooltip)
{
    auto *dot = new QLabel(avatarLabel);
    dot->setObjectName(QStringLiteral("twRelayDot"));
    dot->setFixedSize(10, 10);
    dot->move(avatarSize - 11, avatarSize - 11);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px; border: 1px solid %3;")
                           .arg(connected ? QStringLiteral("#4CAF50") : Style::Color::Disabled)
                           .arg(5)
                           .arg(Style::Color::Background));
    if (!tooltip.isEmpty())
        dot->setToolTip(tooltip);
    dot->show();
    return dot;
}

// ---- rows ------------------------------------------------------------------------------------

QString ProfileSidebar::shapeKey(const Profile &profile, const QList<AppInfo> &apps,
                                 bool expanded) const
{
    const QChar sep(0x1f);
    QString key =
        QString::number(int(m_currentMode)) + sep + QString::number(width()) + sep +
        (Style::s_darkMode ? QLatin1Char('d') : QLatin1Char('l')) + Style::Color::Primary +
        Style::Color::Surface + Style::Color::Input + Style::Color::Border + sep + profile.id +
        sep + profile.name + sep + profile.color.name(QColor::HexArgb) +
        (profile.color.isValid() ? QLatin1Char('v') : QLatin1Char('i')) + sep +
        (profile.email.isEmpty() ? QLatin1Char('-') : QLatin1Char('@')) + sep +
        pictureKey(profile.avatar) + sep + (expanded ? QLatin1Char('x') : QLatin1Char('c'));
    for (const AppInfo &app : apps)
        key += sep + app.id + sep + app.name + sep + app.url + sep + pictureKey(app.icon) + sep +
               (app.isDefault ? QLatin1Char('d') : QLatin1Char('-')) + app.pinnedUrl;
    return key;
}

QString ProfileSidebar::rowKey(const QString &shape, const QString &profileId,
                               const QString &currentAppId) const
{
    const QChar sep(0x1f);
    return shape + sep + currentAppId + sep + m_openedApps.value(profileId).join(sep);
}

QString ProfileSidebar::pictureKey(const QString &text) const
{
    if (text.size() <= 256)
        return text;
    const void *buffer = text.constData();
    for (QHash<const void *, PictureKey> *known : {&m_pictureKeysUsed, &m_pictureKeys}) {
        const auto found = known->constFind(buffer);
        if (found != known->cend() && found->text.constData() == buffer &&
            found->text.size() == text.size()) {
            const QString key = found->key;
            m_pictureKeysUsed.insert(buffer, *found);
            return key;
        }
    }
    const QString key = sourceKey(text);
    m_pictureKeysUsed.insert(buffer, {text, key});
    return key;
}

QWidget *ProfileSidebar::buildCompactItem(const Profile &profile, int &height)
{
    height = CompactItemHeight;
    auto *row = new QWidget(m_profileList->viewport());
    row->hide();
    row->setObjectName(QStringLiteral("profileWidget"));
    row->setStyleSheet(rowStyle(profile.id == m_selectedProfile));
    row->setFixedHeight(CompactItemHeight);
    row->setMouseTracking(true);
    row->setProperty("profileId", profile.id);
    row->setProperty("expanded", false);

    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);

    auto *avatar = new QLabel(row);
    avatar->setFixedSize(CompactAvatarSize, CompactAvatarSize);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(renderProfileAvatar(profile, CompactAvatarSize, 2));
    avatar->setToolTip(Style::plainToolTip(profile.name));
    if (profile.id == TwProfileId)
        m_twRelayDot = createRelayDot(avatar, CompactAvatarSize, m_twConnected, QString());
    layout->addWidget(avatar, 0, Qt::AlignCenter);
    return row;
}

QWidget *ProfileSidebar::buildProfileItem(const Profile &profile, const QList<AppInfo> &apps,
                                          const QString &currentAppId, bool expanded, int &height)
{
    if (m_currentMode == Style::Compact)
        return buildCompactItem(profile, height);

    const ItemMetrics &m = metricsFor(m_currentMode);
    const bool isTw = profile.id == TwProfileId;
    const QString profileId = profile.id;
    const int n = int(apps.size());
    height = itemHeight(m_currentMode, n, expanded);

    auto *row = new QWidget(m_profileList->viewport());
    row->hide();
    row->setObjectName(QStringLiteral("profileWidget"));
    row->setStyleSheet(rowStyle(profileId == m_selectedProfile));
    row->setMinimumHeight(height);
    row->setMouseTracking(true);
    row->setProperty("profileId", profileId);
    row->setProperty("expanded", expanded);
    auto *outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *content = new QWidget(row);
    content->setStyleSheet(transparentStyle());
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(m.marginLeft, m.marginTop, m.marginRight, m.marginBottom);
    contentLayout->setSpacing(m.spacing);
    contentLayout->setAlignment(Qt::AlignTop);

    auto *header = new QWidget(content);

    header->setFixedHeight(m.headerHeight);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(8);

    auto *avatar = new QLabel(header);
    avatar->setFixedSize(m.avatarSize, m.avatarSize);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(renderProfileAvatar(profile, m.avatarSize, 3));
    headerLayout->addWidget(avatar);

    auto *name = nameLabel(profile.name, header);
    name->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
            .arg(Style::Color::Primary)
            .arg(m.nameFont)
            .arg(500));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setWordWrap(true);
    headerLayout->addWidget(name, 1);

    if (!isTw) {
        auto *edit = new QPushButton(QStringLiteral("⚙"), header);
        edit->setObjectName(QStringLiteral("profileEditBtn"));
        edit->setFixedSize(m.editButton, m.editButton);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setToolTip(tr("Edit Profile"));
        edit->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none;"
                                           " color: %1; font-size: %2px; padding: 0px; }"
                                           "QPushButton:hover { color: %3; }")
                                .arg(Style::Color::Tertiary)
                                .arg(m.nameFont)
                                .arg(Style::Color::Primary));
        connect(edit, &QPushButton::clicked, this,
                [this, profileId] { Q_EMIT editProfileRequested(profileId); });
        headerLayout->addWidget(edit);
    } else {
        m_twRelayDot =
            createRelayDot(avatar, m.avatarSize, m_twConnected,
                           m_twConnected ? tr("Relay connected") : tr("Relay disconnected"));
    }
    contentLayout->addWidget(header);

    QScrollArea *appList = nullptr;
    if (n > 0) {
        const AppInfo *primary = tabAppOf(apps, currentAppId);
        const QStringList openIds = m_openedApps.value(profileId);
        const bool open = openIds.contains(primary->id);
        const QString appId = primary->id;
        const bool isDefault = primary->isDefault;

        auto *tabRow = new QWidget(content);

        tabRow->setFixedHeight(m.appTabHeight);
        auto *tabRowLayout = new QHBoxLayout(tabRow);
        tabRowLayout->setContentsMargins(0, 0, 0, 0);
        tabRowLayout->setSpacing(3);

        auto *tabGroup = new QWidget(tabRow);

        tabGroup->setFixedHeight(m.appTabHeight);
        auto *tabGroupLayout = new QHBoxLayout(tabGroup);
        tabGroupLayout->setContentsMargins(0, 0, 0, 0);
        tabGroupLayout->setSpacing(0);

        auto *tab = new QWidget(tabGroup);
        tab->setObjectName(QStringLiteral("appTab"));
        tab->setAttribute(Qt::WA_StyledBackground);
        tab->setProperty("profileId", profileId);
        tab->setProperty("appId", appId);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFixedHeight(m.appTabHeight);
        tab->setStyleSheet(appTabStyle(open));
        auto *tabLayout = new QHBoxLayout(tab);
        tabLayout->setContentsMargins(8, 0, 1, 0);
        tabLayout->setSpacing(6);
        auto *icon = new QLabel(tab);
        icon->setObjectName(QStringLiteral("appTabIcon"));
        icon->setFixedSize(m.appTabIcon, m.appTabIcon);

        const QPixmap iconPixmap = loadAppIcon(primary->icon, m.appTabIcon);
        if (!iconPixmap.isNull())
            icon->setPixmap(iconPixmap);
        setAppOpenLook(icon, nullptr, open);
        tabLayout->addWidget(icon);
        auto *appName = nameLabel(primary->name, tab);
        appName->setObjectName(QStringLiteral("appTabName"));
        appName->setStyleSheet(appTabNameStyle(open, m.appTabFont));
        tabLayout->addWidget(appName, 1);
        tab->setContextMenuPolicy(Qt::CustomContextMenu);
        // The tab can change app in place: its app is read when asked.
        tab->setProperty("isDefault", isDefault);
        connect(tab, &QWidget::customContextMenuRequested, this, [this, tab](const QPoint &pos) {
            showAppContextMenu(tab->property("profileId").toString(),
                               tab->property("appId").toString(),
                               tab->property("isDefault").toBool(), tab, pos);
        });
        FocusIndicator::createDot(tab, 4, 2);
        tab->installEventFilter(this);
        tabGroupLayout->addWidget(tab, 1);

        auto *arrow = new QPushButton(QStringLiteral("↗"), tabGroup);
        arrow->setObjectName(QStringLiteral("launchArrow"));
        arrow->setFixedSize(m.arrowWidth, m.appTabHeight);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->setToolTip(tr("Open in browser tab"));
        arrow->setStyleSheet(appTabArrowStyle(open));
        connect(arrow, &QPushButton::clicked, this, [this, tab] {
            Q_EMIT appPopoutToTab(tab->property("profileId").toString(),
                                  tab->property("appId").toString());
        });
        tabGroupLayout->addWidget(arrow);
        tabRowLayout->addWidget(tabGroup, 1);

        if (!profile.email.isEmpty() || !profile.avatar.isEmpty()) {
            auto *expand = new QWidget(tabRow);
            expand->setObjectName(QStringLiteral("expandBtn"));
            expand->setAttribute(Qt::WA_StyledBackground);
            expand->setProperty("profileId", profileId);
            expand->setCursor(Qt::PointingHandCursor);
            expand->setFixedSize(m.arrowWidth, m.appTabHeight);
            expand->setStyleSheet(
                QStringLiteral("#expandBtn { background: %1; border: 1px solid %2;"
                               " border-radius: 4px; }"
                               "#expandBtn:hover { background: %3; }")
                    .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Button));
            auto *expandLayout = new QVBoxLayout(expand);
            expandLayout->setContentsMargins(0, 0, 0, 0);
            expandLayout->setAlignment(Qt::AlignCenter);
            auto *expandArrow =
                new QLabel(expanded ? QStringLiteral("▲") : QStringLiteral("▼"), expand);
            expandArrow->setObjectName(QStringLiteral("expandArrow"));
            expandArrow->setFixedSize(18, 24);
            expandArrow->setAlignment(Qt::AlignCenter);
            expandArrow->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: "
                                                      "transparent; border: none;")
                                           .arg(Style::Color::Tertiary)
                                           .arg(8));
            expandLayout->addWidget(expandArrow, 0, Qt::AlignCenter);
            expand->installEventFilter(this);
            tabRowLayout->addWidget(expand, 0);
        }
        contentLayout->addWidget(tabRow);

        // The list leaves out whatever the tab shows, so its rows always fit the height formula.
        // A collapsed row would only carry it hidden; with twenty apps per profile that doubles a
        // rebuild, so it is made when it can be seen.
        if (expanded)
            appList = buildAppList(row, profileId, apps, appId, expanded, openIds, m.listRowHeight,
                                   m.listIconSize, m.listFont, m.listMaxHeight, appMenu());
    }

    outer->addWidget(content);
    if (appList)
        outer->addWidget(appList);
    outer->addStretch(1);
    auto *separator = new QWidget(row);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setFixedHeight(2);
    separator->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
                       " stop: 0 %1, stop: 1 %2);")
            .arg(Style::Color::Border, Style::Color::Surface));
    outer->addWidget(separator);
    return row;
}

ProfileSidebar::MenuCallback ProfileSidebar::appMenu()
{
    return [this](const QString &p, const QString &a, bool d, QWidget *w, const QPoint &pos) {
        showAppContextMenu(p, a, d, w, pos);
    };
}

bool ProfileSidebar::updateAppsInPlace(QWidget *row, const QString &profileId,
                                       const QList<AppInfo> &apps, const QString &currentAppId)
{
    auto *tab = row->findChild<QWidget *>(QStringLiteral("appTab"));
    if (!tab || apps.isEmpty())
        return false;
    const ItemMetrics &m = metricsFor(m_currentMode);
    const AppInfo *primary = tabAppOf(apps, currentAppId);
    const QStringList openIds = m_openedApps.value(profileId);
    const bool open = openIds.contains(primary->id);

    // The app-switch animation left the tab and the list transparent under its ghosts.
    tab->setGraphicsEffect(nullptr);
    tab->setProperty("appId", primary->id);
    tab->setProperty("isDefault", primary->isDefault);
    setSheet(tab, appTabStyle(open));
    if (auto *icon = tab->findChild<QLabel *>(QStringLiteral("appTabIcon"))) {
        icon->setPixmap(loadAppIcon(primary->icon, m.appTabIcon));
        setAppOpenLook(icon, nullptr, open);
    }
    if (auto *name = tab->findChild<QLabel *>(QStringLiteral("appTabName"))) {
        name->setText(primary->name);
        setSheet(name, appTabNameStyle(open, m.appTabFont));
    }
    if (QWidget *group = tab->parentWidget())
        setSheet(group->findChild<QPushButton *>(QStringLiteral("launchArrow"),
                                                 Qt::FindDirectChildrenOnly),
                 appTabArrowStyle(open));

    auto *area = row->findChild<QScrollArea *>(QStringLiteral("appsContainer"));
    QWidget *inner = area ? area->widget() : nullptr;
    if (!inner)
        return true; // collapsed: the row shows only the tab
    auto *layout = qobject_cast<QVBoxLayout *>(inner->layout());
    if (!layout)
        return false;

    // The rows by app, reused in the new order; the slat stays last.
    QHash<QString, QWidget *> byApp;
    QWidget *slat = nullptr;
    for (QWidget *child : inner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setGraphicsEffect(nullptr);
        if (child->objectName() == QLatin1String("appRow"))
            byApp.insert(child->property("appId").toString(), child);
        else if (child->objectName() == QLatin1String("addAppSlat"))
            slat = child;
    }
    while (QLayoutItem *item = layout->takeAt(0))
        delete item; // the widgets stay; only the layout's entries go

    layout->addSpacing(6);
    bool first = true;
    for (const AppInfo *app : listedApps(apps, primary->id, openIds)) {
        if (!first)
            layout->addSpacing(3);
        first = false;
        const bool appOpen = openIds.contains(app->id);
        QWidget *appRow = byApp.take(app->id);
        if (appRow) {
            setAppOpenLook(appRow->findChild<QLabel *>(QStringLiteral("appIcon")),
                           appRow->findChild<QLabel *>(QStringLiteral("appName")), appOpen);
        } else {
            appRow = buildAppRow(inner, profileId, *app, appOpen, m.listRowHeight, m.listIconSize,
                                 appMenu());
            appRow->show();
        }
        layout->addWidget(appRow);
    }
    // What is left is the app now in the tab. Deleted later: its press may have started this.
    for (QWidget *gone : std::as_const(byApp)) {
        gone->hide();
        gone->deleteLater();
    }
    layout->addSpacing(3);
    if (slat)
        layout->addWidget(slat);
    layout->addSpacing(4);
    return true;
}
