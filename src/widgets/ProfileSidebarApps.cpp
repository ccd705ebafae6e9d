#include "widgets/ProfileSidebar.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int AppSwitchMs = 250;
// Rows above the clicked one move down by this, whatever the row pitch.
constexpr int RowShift = 32;

QString transparentStyle()
{
    return QStringLiteral("background: transparent;") + Style::tooltipStyle();
}

void hideWithOpacity(QWidget *widget)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.0);
    widget->setGraphicsEffect(effect);
}

AppInfo findApp(const QList<AppInfo> &apps, const QString &appId)
{
    for (const AppInfo &app : apps) {
        if (app.id == appId)
            return app;
    }
    return AppInfo();
}

} // namespace

QScrollArea *ProfileSidebar::buildAppList(QWidget *parent, const QString &profileId,
                                          const QList<AppInfo> &apps, const QString &currentAppId,
                                          bool expanded, const QStringList &openIds, int rowHeight,
                                          int iconSize, int fontSize, int maxHeight,
                                          const MenuCallback &menuCallback)
{
    const int content = appListContentHeight(int(apps.size()), rowHeight);

    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("appsContainer"));
    area->setProperty("profileId", profileId);
    area->setVisible(expanded);
    area->setFixedHeight(qMin(content, maxHeight));
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(content > maxHeight ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; "
                                       "margin-right: 3px; }") +
                        Style::scrollBarStyle() +
                        QStringLiteral("QScrollBar::handle:vertical:hover { background: %1; }")
                            .arg(Style::Color::Disabled));

    // Placed before it is filled: moving a populated tree re-resolves every child's style.
    auto *inner = new QWidget;
    area->setWidget(inner);
    // One sheet for the whole list instead of one per row and label: a long list otherwise
    // spends most of its build parsing the same few rules again and again.
    // (Rules with selectors cannot follow a bare declaration, hence the "*" rule.)
    inner->setStyleSheet(
        QStringLiteral("* { background: transparent; }") + Style::tooltipStyle() +
        QStringLiteral("#appRow { background: %1; border-radius: 3px; }"
                       "#appRow:hover { background: %2; }"
                       "QLabel#appName { color: %3; font-size: %4px; background: transparent; }"
                       "QLabel#appName[open=\"true\"] { color: %5; }")
            .arg(Style::Color::Surface, Style::Color::Button, Style::Color::Tertiary)
            .arg(fontSize)
            .arg(Style::Color::Secondary) +
        launchArrowStyle(Style::Color::Button) +
        QStringLiteral("#addAppSlat { background: %1; border: 1px dashed %2;"
                       " border-radius: 3px; }"
                       "#addAppSlat:hover { background: %3; border-color: %4; }"
                       "#addAppSlat QLabel { color: %5; font-size: 10px;"
                       " background: transparent; border: none; }"
                       "#addAppSlat QLabel#addAppPlus { font-size: 14px; }")
            .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Button,
                 Style::Color::Secondary, Style::Color::Disabled));
    inner->setFixedHeight(content);
    inner->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(8, 0, 5, 0);
    layout->setSpacing(0);
    // The gaps are layout spacing rather than empty widgets: same geometry, and a long list
    // polishes and lays out about a fifth fewer widgets.
    layout->addSpacing(6);

    bool first = true;
    for (const AppInfo *app : listedApps(apps, currentAppId, openIds)) {
        if (!first)
            layout->addSpacing(3);
        first = false;
        layout->addWidget(buildAppRow(inner, profileId, *app, openIds.contains(app->id), rowHeight,
                                      iconSize, menuCallback));
    }

    layout->addSpacing(3);
    auto *slat = new QWidget(inner);
    slat->setObjectName(QStringLiteral("addAppSlat"));
    slat->setAttribute(Qt::WA_StyledBackground);
    slat->setProperty("profileId", profileId);
    slat->setCursor(Qt::PointingHandCursor);
    slat->setFixedHeight(rowHeight);
    slat->setFocusPolicy(Qt::NoFocus);
    auto *slatLayout = new QHBoxLayout(slat);
    slatLayout->setContentsMargins(8, 0, 0, 0);
    slatLayout->setSpacing(6);
    slatLayout->setAlignment(Qt::AlignVCenter);
    auto *plus = new QLabel(QStringLiteral("+"), slat);
    plus->setObjectName(QStringLiteral("addAppPlus"));
    plus->setFixedSize(iconSize, iconSize);
    plus->setAlignment(Qt::AlignCenter);
    slatLayout->addWidget(plus);
    auto *addLabel = new QLabel(tr("Add app"), slat);
    slatLayout->addWidget(addLabel, 1);
    slat->installEventFilter(this);
    layout->addWidget(slat);
    layout->addSpacing(4);

    return area;
}

QList<const AppInfo *> ProfileSidebar::listedApps(const QList<AppInfo> &apps,
                                                  const QString &currentAppId,
                                                  const QStringList &openIds)
{
    QList<const AppInfo *> listed;
    QSet<QString> seen;
    seen.insert(currentAppId);
    for (const QString &id : openIds) {
        if (seen.contains(id))
            continue;
        for (const AppInfo &app : apps) {
            if (app.id == id) {
                listed.append(&app);
                seen.insert(id);
                break;
            }
        }
    }
    for (const AppInfo &app : apps) {
        if (!seen.contains(app.id)) {
            listed.append(&app);
            seen.insert(app.id);
        }
    }
    return listed;
}

void ProfileSidebar::setAppOpenLook(QLabel *icon, QLabel *name, bool open)
{
    if (name && name->property("open").toBool() != open) {
        name->setProperty("open", open);
        // The list's sheet picks the colour by the property, read at polish.
        name->style()->unpolish(name);
        name->style()->polish(name);
    }
    if (!icon)
        return;
    if (open) {
        icon->setGraphicsEffect(nullptr);
    } else if (!icon->graphicsEffect()) {
        auto *dim = new QGraphicsOpacityEffect(icon);
        dim->setOpacity(0.5);
        icon->setGraphicsEffect(dim);
    }
}

QWidget *ProfileSidebar::buildAppRow(QWidget *inner, const QString &profileId, const AppInfo &app,
                                     bool open, int rowHeight, int iconSize,
                                     const MenuCallback &menuCallback)
{
    const QString appId = app.id;
    const bool isDefault = app.isDefault;

    auto *row = new QWidget(inner);
    row->setObjectName(QStringLiteral("appRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setProperty("profileId", profileId);
    row->setProperty("appId", appId);
    row->setCursor(Qt::PointingHandCursor);
    row->setFixedHeight(rowHeight);
    row->setFocusPolicy(Qt::NoFocus);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(8, 0, 0, 0);
    rowLayout->setSpacing(6);
    rowLayout->setAlignment(Qt::AlignVCenter);

    auto *icon = new QLabel(row);
    icon->setObjectName(QStringLiteral("appIcon"));
    icon->setFixedSize(iconSize, iconSize);
    icon->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = loadAppIcon(app.icon, iconSize);
    if (!pixmap.isNull())
        icon->setPixmap(pixmap);
    rowLayout->addWidget(icon, 0, Qt::AlignVCenter);

    auto *name = nameLabel(app.name, row);
    name->setObjectName(QStringLiteral("appName"));
    name->setProperty("open", open);
    rowLayout->addWidget(name, 1, Qt::AlignVCenter);
    setAppOpenLook(icon, nullptr, open);

    auto *arrow = new QPushButton(QStringLiteral("↗"), row);
    arrow->setObjectName(QStringLiteral("launchArrow"));
    arrow->setProperty("profileId", profileId);
    arrow->setProperty("appId", appId);
    arrow->setProperty("appUrl", app.url);
    arrow->setFixedSize(22, 25);
    arrow->setCursor(Qt::PointingHandCursor);
    connect(arrow, &QPushButton::clicked, this,
            [this, profileId, appId] { Q_EMIT appPopoutToTab(profileId, appId); });
    rowLayout->addWidget(arrow);

    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this,
            [menuCallback, row, profileId, appId, isDefault](const QPoint &pos) {
                if (menuCallback)
                    menuCallback(profileId, appId, isDefault, row, pos);
            });
    row->installEventFilter(this);
    return row;
}

QWidget *ProfileSidebar::makeAppGhost(const AppInfo &app, const QSize &size, const QPoint &pos)
{
    auto *ghost = new QWidget(m_profileList->viewport());
    ghost->setAttribute(Qt::WA_StyledBackground);
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setFixedSize(size);
    ghost->move(pos);
    ghost->setStyleSheet(
        QStringLiteral("background: %1;border-radius: %2px;").arg(Style::Color::Surface).arg(3));
    auto *layout = new QHBoxLayout(ghost);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(6);
    auto *icon = new QLabel(ghost);
    icon->setFixedSize(18, 18);
    icon->setStyleSheet(transparentStyle());
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(loadAppIcon(app.icon, 18));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto *name = nameLabel(app.name, ghost);
    name->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: transparent;")
                            .arg(Style::Rgba::Overlay70)
                            .arg(10));
    layout->addWidget(name, 1, Qt::AlignVCenter);
    ghost->raise();
    ghost->show();
    return ghost;
}

void ProfileSidebar::animateAppSwitch(const QString &profileId, const QString &previousAppId,
                                      const QString &newAppId)
{
    m_appSwitchAnimating = true;
    auto giveUp = [&] {
        m_appSwitchAnimating = false;
        Q_EMIT appClicked(profileId, newAppId);
    };

    QWidget *rowWidget = rowWidgetForProfile(profileId);
    if (!rowWidget) {
        giveUp();
        return;
    }
    auto *tab = rowWidget->findChild<QWidget *>(QStringLiteral("appTab"));
    const QList<QWidget *> rows = rowWidget->findChildren<QWidget *>(QStringLiteral("appRow"));
    QWidget *clicked = nullptr;
    for (QWidget *row : rows) {
        if (row->property("appId").toString() == newAppId) {
            clicked = row;
            break;
        }
    }
    if (!tab || !clicked) {
        giveUp();
        return;
    }

    const QList<AppInfo> apps = m_profileApps.value(profileId);
    const AppInfo outgoing = findApp(apps, previousAppId);
    const AppInfo incoming = findApp(apps, newAppId);

    QWidget *viewport = m_profileList->viewport();
    auto posOf = [viewport](QWidget *w) {
        return w->mapTo(viewport, QPoint(0, 0));
    };
    const QPoint tabPos = posOf(tab);
    const QSize tabSize = tab->size();
    const QPoint clickedPos = posOf(clicked);
    const QSize clickedSize = clicked->size();
    QPoint target = clickedPos;
    for (QWidget *row : rows) {
        const QPoint p = posOf(row);
        if (p.y() < target.y())
            target = p;
    }

    // The real tab and rows stay transparent until the next rebuild, which updates the row in
    // place and shows them again.
    m_rowKeys.remove(profileId);
    hideWithOpacity(tab);
    for (QWidget *row : rows)
        hideWithOpacity(row);
    if (auto *slat = rowWidget->findChild<QWidget *>(QStringLiteral("addAppSlat")))
        hideWithOpacity(slat);

    auto *incomingGhost = new QWidget(viewport);
    incomingGhost->setAttribute(Qt::WA_StyledBackground);
    incomingGhost->setAttribute(Qt::WA_TransparentForMouseEvents);
    incomingGhost->setFixedSize(tabSize);
    incomingGhost->move(tabPos.x(), clickedPos.y());
    incomingGhost->setStyleSheet(QStringLiteral("background: %1;border: 1px solid %2;"
                                                "border-radius: %3px;")
                                     .arg(Style::Color::Surface, Style::Color::Secondary)
                                     .arg(4));
    auto *inLayout = new QHBoxLayout(incomingGhost);
    inLayout->setContentsMargins(8, 4, 6, 4);
    inLayout->setSpacing(6);
    auto *inIcon = new QLabel(incomingGhost);
    inIcon->setFixedSize(16, 16);
    inIcon->setStyleSheet(QStringLiteral("background: transparent; border: none;") +
                          Style::tooltipStyle());
    const QPixmap inPixmap = loadAppIcon(incoming.icon, 16);
    if (!inPixmap.isNull())
        inIcon->setPixmap(inPixmap);
    inLayout->addWidget(inIcon);
    auto *inName = nameLabel(incoming.name, incomingGhost);
    inName->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; background: transparent; border: none;")
            .arg(Style::Color::Primary)
            .arg(10));
    inLayout->addWidget(inName, 1);
    incomingGhost->raise();
    incomingGhost->show();

    QWidget *outgoingGhost = makeAppGhost(outgoing, clickedSize, tabPos);

    m_transitionGhosts.clear();
    m_transitionGhosts << incomingGhost << outgoingGhost;

    auto *group = new QParallelAnimationGroup(this);
    auto slide = [group](QWidget *w, const QPoint &from, const QPoint &to) {
        auto *anim = new QPropertyAnimation(w, "pos", group);
        anim->setDuration(AppSwitchMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(from);
        anim->setEndValue(to);
        group->addAnimation(anim);
    };
    slide(incomingGhost, QPoint(tabPos.x(), clickedPos.y()), tabPos);
    slide(outgoingGhost, tabPos, target);

    for (QWidget *row : rows) {
        if (row == clicked)
            continue;
        const QPoint p = posOf(row);
        QWidget *ghost =
            makeAppGhost(findApp(apps, row->property("appId").toString()), row->size(), p);
        m_transitionGhosts << ghost;
        if (p.y() < clickedPos.y())
            slide(ghost, p, p + QPoint(0, RowShift));
    }

    m_transitionGroup = group;
    m_switchProfileId = profileId;
    m_switchAppId = newAppId;
    connect(group, &QParallelAnimationGroup::finished, this, [this, group, profileId, newAppId] {
        for (const QPointer<QWidget> &ghost : std::as_const(m_transitionGhosts)) {
            if (ghost) {
                ghost->hide();
                ghost->deleteLater();
            }
        }
        m_transitionGhosts.clear();
        // We are inside the group's own notification.
        group->deleteLater();
        m_transitionGroup = nullptr;
        m_appSwitchAnimating = false;
        m_switchProfileId.clear();
        m_switchAppId.clear();
        Q_EMIT appClicked(profileId, newAppId);
    });
    group->start();
}
