#include "widgets/ProfileSidebar.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSpacerItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ProfileManager.h"

namespace {

constexpr int LogoContainerHeight = 51;
constexpr int PageTransitionMs = 200;
constexpr int RelayGraceMs = 1000;
constexpr int SlowRenderMs = 50;
const char TwColour[] = "#6366F1";

QString transparentStyle()
{
    return QStringLiteral("background: transparent;") + Style::tooltipStyle();
}

// Children that a press handler may still be running in are hidden now and deleted once the
// event loop is back.
void retire(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// The list destroys a row widget through its delegate when the row's item goes; the rows a
// rebuild carries over to the new list are kept instead (hidden, as the list leaves them).
class RowKeeper : public QStyledItemDelegate
{
public:
    RowKeeper(const QSet<const QWidget *> *keep, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_keep(keep)
    {}

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (!m_keep->contains(editor))
            QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    const QSet<const QWidget *> *m_keep;
};

} // namespace

void ProfileSidebar::installRowKeeper()
{
    m_profileList->setItemDelegate(new RowKeeper(&m_keeping, m_profileList));
}

// ---- rendering -------------------------------------------------------------------------------

void ProfileSidebar::updateProfiles(const QMap<QString, QList<AppInfo>> &apps,
                                    const QMap<QString, QString> &currentAppIds)
{
    m_profileApps = apps;
    m_currentAppIds = currentAppIds;
    renderProfiles();
}

int ProfileSidebar::effectiveMaxVisibleProfiles() const
{
    switch (m_currentMode) {
    case Style::Wide:
        return qMax(1, (height() - 239) / 152);
    case Style::Compact:
        return m_profileManager ? int(m_profileManager->getProfiles().size()) : 0;
    default:
        return 3;
    }
}

void ProfileSidebar::finishTransitionNow()
{
    const bool owedClick = m_appSwitchAnimating && !m_switchProfileId.isEmpty();
    const QString owedProfile = m_switchProfileId;
    const QString owedApp = m_switchAppId;
    if (m_transitionGroup) {
        m_transitionGroup->disconnect(this);
        m_transitionGroup->stop();
        m_transitionGroup->deleteLater();
        m_transitionGroup = nullptr;
    }
    for (const QPointer<QWidget> &ghost : std::as_const(m_transitionGhosts))
        retire(ghost);
    m_transitionGhosts.clear();
    m_appSwitchAnimating = false;
    m_pageAnimating = false;
    m_switchProfileId.clear();
    m_switchAppId.clear();
    // A rebuild must not swallow the click that started the animation. Delivered from the event
    // loop, because the receiver re-renders the sidebar in answer and we are mid-render here.
    if (owedClick) {
        QMetaObject::invokeMethod(
            this, [this, owedProfile, owedApp] { Q_EMIT appClicked(owedProfile, owedApp); },
            Qt::QueuedConnection);
    }
}

void ProfileSidebar::renderProfiles()
{
    QElapsedTimer stopwatch;
    stopwatch.start();

    m_longPressTimer->stop();
    m_pressedProfileId.clear();
    m_dragIndex = -1;
    if (m_dragging)
        cancelDrag();

    finishTransitionNow();

    const QList<Profile> profiles =
        m_profileManager ? m_profileManager->getProfiles() : QList<Profile>();
    const int n = int(profiles.size());
    const int m = effectiveMaxVisibleProfiles();
    m_pageStart = n > m ? qMax(0, qMin(m_pageStart, n - m)) : 0;
    const int first = n > m ? m_pageStart : 0;
    const int end = n > m ? qMin(m_pageStart + m, n) : n;

    // Building a row costs far more than comparing what it shows, and most rebuilds change one
    // row or none (a switch in one profile, a new selection): rows whose key is unchanged move
    // to the new list as they are, and a row that only shows another current or open app (an
    // app switch) is updated in place and moved. The bridge entry is always new (its dot and
    // badge are tracked through guarded references).
    QHash<QString, QString> keys;
    QHash<QString, QString> shapes;
    for (int i = first; i < end; ++i) {
        const Profile &profile = profiles.at(i);
        const QList<AppInfo> apps = m_profileApps.value(profile.id);
        const bool expanded = m_expandedProfiles.contains(profile.id);
        const QString shape = shapeKey(profile, apps, expanded);
        keys.insert(profile.id, rowKey(shape, profile.id, m_currentAppIds.value(profile.id)));
        shapes.insert(profile.id, shape);
    }
    // Only the pictures still shown are remembered.
    m_pictureKeys = std::exchange(m_pictureKeysUsed, {});
    m_keptRows.clear();
    for (int row = 0; row < m_profileList->count(); ++row) {
        QListWidgetItem *item = m_profileList->item(row);
        const QString id = item->data(Qt::UserRole).toString();
        QWidget *rowWidget = m_profileList->itemWidget(item);
        const auto key = keys.constFind(id);
        if (!rowWidget || id == TwProfileId || key == keys.cend())
            continue;
        bool keep = m_rowKeys.value(id) == *key;
        if (!keep && m_shapeKeys.contains(id) && m_shapeKeys.value(id) == shapes.value(id)) {
            const QList<AppInfo> apps = m_profileApps.value(id);
            keep = m_currentMode == Style::Compact ||
                   updateAppsInPlace(rowWidget, id, apps, m_currentAppIds.value(id));
        }
        if (keep) {
            m_keptRows.insert(id, {rowWidget, item->sizeHint().height()});
            m_keeping.insert(rowWidget);
        }
    }
    m_rowKeys = keys;
    m_shapeKeys = shapes;

    // Every row carried over, in the same order: the list keeps its items, and only the bridge
    // entry (always new) gets its new row. Clearing and refilling the list re-places every row
    // widget, which cost about as much as building them.
    QStringList wanted;
    if (m_twVisible)
        wanted << TwProfileId;
    for (int i = first; i < end; ++i)
        wanted << profiles.at(i).id;
    bool reuseItems = wanted.size() == m_profileList->count();
    for (int row = 0; reuseItems && row < m_profileList->count(); ++row) {
        const QString id = m_profileList->item(row)->data(Qt::UserRole).toString();
        reuseItems = id == wanted.at(row) && (id == TwProfileId || m_keptRows.contains(id));
    }

    // The list deletes the other row widgets with deleteLater, so a row whose button started
    // this rebuild survives until its handler has returned.
    m_profileList->blockSignals(true);
    if (!reuseItems)
        m_profileList->clear();
    m_keeping.clear();
    // Both lived on the bridge entry's old row.
    if (m_twBadge)
        m_twBadge->hide();
    m_twBadge = nullptr;
    m_twRelayDot = nullptr;

    if (n > m) {
        m_pageUpWidget->setVisible(m_pageStart > 0);
        m_pageDownWidget->setVisible(m_pageStart + m < n);
        rebuildPageUpWidget(profiles);
        rebuildPageDownWidget(profiles);
    } else {
        m_pageUpWidget->hide();
        m_pageDownWidget->hide();
    }

    if (n > 0) {
        m_mainLayout->setContentsMargins(0, 0, 0, 10);
        m_profileList->show();
        m_topSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_bottomSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    } else {
        m_mainLayout->setContentsMargins(0, 0, 0, 0);
        m_profileList->hide();
        m_topSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
        m_bottomSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
        m_selectedProfile.clear();
        emitColorFrameUpdate();
    }
    m_mainLayout->invalidate();
    Q_EMIT profilesVisibilityChanged(n > 0);

    const int w = width();
    // Every inserted item re-places every row widget already set, so the widgets are set only
    // once all items exist; otherwise a rebuild grows with the square of the rows.
    QList<QPair<QListWidgetItem *, QWidget *>> rows;
    auto appendRow = [this, w, &rows](const QString &id, QWidget *rowWidget, int rowHeight) {
        auto *item = new QListWidgetItem(m_profileList);
        item->setData(Qt::UserRole, id);
        item->setSizeHint(QSize(w, rowHeight));
        rows.append({item, rowWidget});
    };

    if (m_twVisible) {
        Profile tw;
        tw.id = TwProfileId;
        tw.name = tr("Tidewrangler");
        tw.color = QColor(QLatin1String(TwColour));
        int rowHeight = 0;
        QWidget *row = buildProfileItem(tw, {}, QString(), false, rowHeight);
        if (reuseItems) {
            QListWidgetItem *item = m_profileList->item(0);
            item->setSizeHint(QSize(w, rowHeight));
            rows.append({item, row}); // replaces (and deletes) the entry's old row
        } else {
            appendRow(TwProfileId, row, rowHeight);
        }
    }

    for (int i = reuseItems ? end : first; i < end; ++i) {
        const Profile &profile = profiles.at(i);
        const auto kept = m_keptRows.constFind(profile.id);
        if (kept != m_keptRows.cend()) {
            appendRow(profile.id, kept->first, kept->second);
            continue;
        }
        int rowHeight = 0;
        QWidget *row = buildProfileItem(profile, m_profileApps.value(profile.id),
                                        m_currentAppIds.value(profile.id),
                                        m_expandedProfiles.contains(profile.id), rowHeight);
        appendRow(profile.id, row, rowHeight);
    }
    for (const auto &row : std::as_const(rows))
        m_profileList->setItemWidget(row.first, row.second);
    // A carried-over row may still show an earlier highlight.
    for (auto kept = m_keptRows.cbegin(); kept != m_keptRows.cend(); ++kept)
        applySelectedRowStyle(kept.key(), kept.key() == m_selectedProfile);
    m_keptRows.clear();
    // One layout pass now, so callers (the focus dot, the frame) see the rows where they are.
    m_profileList->doItemsLayout();
    m_profileList->blockSignals(false);

    if (!m_selectedProfile.isEmpty()) {
        selectProfileById(m_selectedProfile);
        applySelectedRowStyle(m_selectedProfile, true);
    }

    const qint64 ms = stopwatch.elapsed();
    if (ms > SlowRenderMs) {
        qDebug().noquote() << "[SwitchPerf] renderProfiles:" << ms << "ms ("
                           << m_profileList->count() << "profiles )";
    }
}

void ProfileSidebar::applySelectedRowStyle(const QString &profileId, bool selected)
{
    QWidget *row = rowWidgetForProfile(profileId);
    if (!row)
        return;
    const QString style =
        selected ? QStringLiteral("background: %1;").arg(Style::Color::Input) : transparentStyle();
    // Restyling a row repolishes its whole tree; skip it when nothing changes.
    if (row->styleSheet() != style)
        row->setStyleSheet(style);
}

// ---- page bars -------------------------------------------------------------------------------

void ProfileSidebar::rebuildPageUpWidget(const QList<Profile> &profiles)
{
    rebuildPageBar(m_pageUpWidget, true, profiles);
}

void ProfileSidebar::rebuildPageDownWidget(const QList<Profile> &profiles)
{
    rebuildPageBar(m_pageDownWidget, false, profiles);
}

void ProfileSidebar::rebuildPageBar(QWidget *bar, bool up, const QList<Profile> &profiles)
{
    const int n = int(profiles.size());
    const int m = effectiveMaxVisibleProfiles();
    const int hidden = up ? m_pageStart : n - m_pageStart - m;
    const int size = m_currentMode == Style::Wide ? 22 : 16;
    const int first = up ? 0 : m_pageStart + m;
    const int count = qMin(hidden, 5);

    const QChar sep(0x1f);
    QString key = QString::number(hidden) + sep + QString::number(size) + sep +
                  (Style::s_darkMode ? QLatin1Char('d') : QLatin1Char('l')) +
                  Style::Rgba::Overlay50 + Style::Color::Primary + Style::Color::Button;
    for (int i = first; i < first + count && i < n; ++i) {
        const Profile &profile = profiles.at(i);
        key += sep + profile.id + sep + profile.name + sep + profile.color.name(QColor::HexArgb) +
               sep + QString::number(qHash(profile.avatar), 16) + QLatin1Char(':') +
               QString::number(profile.avatar.size());
    }
    QString &shown = m_pageBarKeys[up ? 0 : 1];
    if (bar->layout() && key == shown)
        return;
    shown = key;

    // The arrow or avatar whose press led here is still in its handler: retire, not delete.
    if (QLayout *old = bar->layout()) {
        while (QLayoutItem *child = old->takeAt(0)) {
            retire(child->widget());
            delete child;
        }
        delete old;
    }
    const QList<QWidget *> leftovers =
        bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : leftovers)
        retire(w);

    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(2);
    layout->setAlignment(Qt::AlignCenter);

    const QString smallStyle =
        QStringLiteral("color: %1; font-size: %2px; background: transparent;");
    auto addArrow = [&] {
        auto *arrow = new QLabel(up ? QStringLiteral("▲") : QStringLiteral("▼"), bar);
        arrow->setObjectName(up ? QStringLiteral("pageUpArrow") : QStringLiteral("pageDownArrow"));
        arrow->setStyleSheet(smallStyle.arg(Style::Rgba::Overlay50).arg(11));
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->installEventFilter(this);
        layout->addWidget(arrow);
    };

    addArrow();
    if (hidden > 0) {
        for (int i = first; i < first + count && i < n; ++i) {
            const Profile &profile = profiles.at(i);
            auto *mini = new QLabel(bar);
            mini->setObjectName(QStringLiteral("miniAvatar"));
            mini->setFixedSize(size, size);
            mini->setPixmap(renderMiniAvatar(profile, size));
            mini->setCursor(Qt::PointingHandCursor);
            mini->setToolTip(Style::plainToolTip(profile.name));
            mini->setProperty("profileId", profile.id);
            mini->installEventFilter(this);
            layout->addWidget(mini);
        }
        if (hidden > 5) {
            auto *more = new QLabel(QStringLiteral("+%1").arg(hidden - 5), bar);
            more->setObjectName(QStringLiteral("pageMoreCount"));
            more->setStyleSheet(smallStyle.arg(Style::Rgba::Overlay50).arg(8));
            layout->addWidget(more);
        }
    }
    addArrow();
}

// ---- paging moves ----------------------------------------------------------------------------

void ProfileSidebar::pageUp()
{
    if (m_pageAnimating || m_pageStart <= 0)
        return;
    const int old = m_pageStart;
    m_pageStart -= 1;
    animatePageTransition(old, m_pageStart);
}

void ProfileSidebar::pageDown()
{
    if (m_pageAnimating || !m_profileManager)
        return;
    const int n = int(m_profileManager->getProfiles().size());
    const int m = effectiveMaxVisibleProfiles();
    if (m_pageStart + m >= n)
        return;
    const int old = m_pageStart;
    m_pageStart = qMin(n - m, m_pageStart + 1);
    animatePageTransition(old, m_pageStart);
}

namespace {
int indexOfProfile(const QList<Profile> &profiles, const QString &id)
{
    for (int i = 0; i < profiles.size(); ++i) {
        if (profiles.at(i).id == id)
            return i;
    }
    return -1;
}
} // namespace

void ProfileSidebar::jumpToProfile(const QString &profileId)
{
    if (m_pageAnimating || !m_profileManager)
        return;
    const QList<Profile> profiles = m_profileManager->getProfiles();
    const int n = int(profiles.size());
    const int m = effectiveMaxVisibleProfiles();
    const int k = indexOfProfile(profiles, profileId);
    if (n <= m || k < 0)
        return;
    const int start = qMax(0, qMin(n - m, k - 1));
    if (start == m_pageStart)
        return;
    const int old = m_pageStart;
    m_pageStart = start;
    animatePageTransition(old, start);
}

void ProfileSidebar::ensureProfileVisible(const QString &profileId)
{
    if (!m_profileManager)
        return;
    const QList<Profile> profiles = m_profileManager->getProfiles();
    const int n = int(profiles.size());
    const int m = effectiveMaxVisibleProfiles();
    const int k = indexOfProfile(profiles, profileId);
    if (n <= m || k < 0 || (k >= m_pageStart && k < m_pageStart + m))
        return;
    const int start = k < m_pageStart ? k : k + 1 - m;
    m_pageStart = qBound(0, start, n - m);
    renderProfiles();
}

void ProfileSidebar::animatePageTransition(int fromStart, int toStart)
{
    if (m_pageAnimating)
        return;
    QWidget *viewport = m_profileList->viewport();
    const QPixmap before = viewport->grab();
    renderProfiles();
    const QPixmap after = viewport->grab();
    m_pageAnimating = true;

    const int h = viewport->height();
    const int d = fromStart < toStart ? 1 : -1;

    auto makeGhost = [viewport](const QPixmap &shot, const QPoint &pos) {
        auto *ghost = new QLabel(viewport);
        ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
        ghost->setPixmap(shot);
        ghost->resize(shot.size() / shot.devicePixelRatio());
        ghost->move(pos);
        ghost->raise();
        ghost->show();
        return ghost;
    };
    QLabel *oldGhost = makeGhost(before, QPoint(0, 0));
    QLabel *newGhost = makeGhost(after, QPoint(0, d * h));
    m_transitionGhosts = {oldGhost, newGhost};

    auto *group = new QParallelAnimationGroup(this);
    auto slide = [group](QWidget *target, const QPoint &from, const QPoint &to) {
        auto *anim = new QPropertyAnimation(target, "pos", group);
        anim->setDuration(PageTransitionMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(from);
        anim->setEndValue(to);
        group->addAnimation(anim);
    };
    slide(oldGhost, QPoint(0, 0), QPoint(0, -d * h));
    slide(newGhost, QPoint(0, d * h), QPoint(0, 0));
    m_transitionGroup = group;

    connect(group, &QParallelAnimationGroup::finished, this, [this, group] {
        for (const QPointer<QWidget> &ghost : std::as_const(m_transitionGhosts))
            retire(ghost);
        m_transitionGhosts.clear();
        // We are inside the group's own notification.
        group->deleteLater();
        m_transitionGroup = nullptr;
        m_pageAnimating = false;
        if (!m_selectedProfile.isEmpty()) {
            applySelectedRowStyle(m_selectedProfile, true);
            selectProfileById(m_selectedProfile);
            emitColorFrameUpdate();
        }
    });
    group->start();
}

// ---- selection and the colour frame ----------------------------------------------------------

void ProfileSidebar::setSelectedProfile(const QString &profileId)
{
    ensureProfileVisible(profileId);
    // Restyling the same row twice repolished its whole tree twice on every app switch.
    if (!m_selectedProfile.isEmpty() && m_selectedProfile != profileId)
        applySelectedRowStyle(m_selectedProfile, false);
    m_selectedProfile = profileId;
    selectProfileById(profileId);
    applySelectedRowStyle(profileId, true);
    emitColorFrameUpdate();
}

void ProfileSidebar::selectProfileById(const QString &profileId)
{
    const int row = listedProfileRow(profileId);
    if (row < 0)
        return;
    const bool blocked = m_profileList->blockSignals(true);
    m_profileList->setCurrentRow(row);
    m_profileList->blockSignals(blocked);
}

void ProfileSidebar::emitColorFrameUpdate()
{
    if (m_selectedProfile.isEmpty()) {
        Q_EMIT profileFrameGeometryChanged(-1, 0, QColor());
        return;
    }
    const int row = listedProfileRow(m_selectedProfile);
    if (row >= 0) {
        int top = LogoContainerHeight;
        if (!m_pageUpWidget->isHidden())
            top += m_pageUpWidget->height();
        for (int i = 0; i < row; ++i)
            top += m_profileList->item(i)->sizeHint().height();
        const int rowHeight = m_profileList->item(row)->sizeHint().height();
        const QColor colour = m_selectedProfile == TwProfileId ? QColor(QLatin1String(TwColour))
                              : m_profileManager
                                  ? m_profileManager->getProfile(m_selectedProfile).color
                                  : QColor();
        Q_EMIT profileFrameGeometryChanged(top, rowHeight, colour);
        return;
    }

    const QList<Profile> profiles =
        m_profileManager ? m_profileManager->getProfiles() : QList<Profile>();
    const int n = int(profiles.size());
    const int m = effectiveMaxVisibleProfiles();
    const int k = indexOfProfile(profiles, m_selectedProfile);
    if (k < 0 || n <= m) {
        Q_EMIT profileFrameGeometryChanged(-1, 0, QColor());
        return;
    }
    const QColor colour = profiles.at(k).color;
    // The bars' places come from the layout, which may not have run since the last rebuild.
    m_mainLayout->activate();
    if (k < m_pageStart && !m_pageUpWidget->isHidden()) {
        Q_EMIT profileFrameGeometryChanged(m_pageUpWidget->y(), m_pageUpWidget->height(), colour);
    } else if (k >= m_pageStart + m && !m_pageDownWidget->isHidden()) {
        Q_EMIT profileFrameGeometryChanged(m_pageDownWidget->y(), m_pageDownWidget->height(),
                                           colour);
    } else {
        Q_EMIT profileFrameGeometryChanged(-1, 0, QColor());
    }
}

// ---- the companion bridge's entry ------------------------------------------------------------

void ProfileSidebar::setTwVisible(bool visible)
{
    if (visible == m_twVisible)
        return;
    m_twVisible = visible;
    Q_EMIT twVisibilityChanged(visible);
    rerenderKeepingSelection();
}

void ProfileSidebar::setTwConnectionStatus(bool connected)
{
    if (connected) {
        if (m_twDisconnectTimer)
            m_twDisconnectTimer->stop();
        if (!m_twConnected) {
            m_twConnected = true;
            updateTwConnectionDot();
        }
        return;
    }
    if (!m_twConnected)
        return;
    if (!m_twDisconnectTimer) {
        m_twDisconnectTimer = new QTimer(this);
        m_twDisconnectTimer->setObjectName(QStringLiteral("twDisconnectTimer"));
        m_twDisconnectTimer->setSingleShot(true);
        connect(m_twDisconnectTimer, &QTimer::timeout, this, [this] {
            m_twConnected = false;
            updateTwConnectionDot();
        });
    }
    m_twDisconnectTimer->start(RelayGraceMs);
}

void ProfileSidebar::updateTwConnectionDot()
{
    if (!m_twRelayDot)
        return;
    m_twRelayDot->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px; border: 1px solid %3;")
            .arg(m_twConnected ? QStringLiteral("#4CAF50") : Style::Color::Disabled)
            .arg(5)
            .arg(Style::Color::Background));
    m_twRelayDot->setToolTip(m_twConnected ? tr("Relay connected") : tr("Relay disconnected"));
}

void ProfileSidebar::setTwBadgeVisible(bool visible)
{
    QWidget *row = tidewranglerItemWidget();
    if (!row)
        return;
    if (!visible) {
        if (m_twBadge)
            m_twBadge->hide();
        return;
    }
    if (!m_twBadge) {
        m_twBadge = new QLabel(QString::fromUcs4(U"\U0001F514"), row);
        m_twBadge->setObjectName(QStringLiteral("twBadge"));
        m_twBadge->setFixedSize(18, 18);
        m_twBadge->setAlignment(Qt::AlignCenter);
        m_twBadge->setStyleSheet(
            QStringLiteral("QLabel { background: %1; border-radius: %2px; font-size: %3px; }")
                .arg(QStringLiteral("#EF4444"))
                .arg(9)
                .arg(10));
    }
    m_twBadge->move(row->width() - 22, 2);
    m_twBadge->show();
}

// ---- registers -------------------------------------------------------------------------------

void ProfileSidebar::markAppOpened(const QString &profileId, const QString &appId)
{
    QStringList &list = m_openedApps[profileId];
    list.removeAll(appId);
    list.prepend(appId);
}

void ProfileSidebar::unmarkAppOpened(const QString &profileId, const QString &appId)
{
    auto it = m_openedApps.find(profileId);
    if (it == m_openedApps.end())
        return;
    it->removeAll(appId);
    if (it->isEmpty())
        m_openedApps.erase(it);
}

QStringList ProfileSidebar::openedAppsForProfile(const QString &profileId) const
{
    return m_openedApps.value(profileId);
}

QWidget *ProfileSidebar::getAppIndicatorWidget(const QString &profileId, const QString &appId) const
{
    QWidget *row = rowWidgetForProfile(profileId);
    if (!row)
        return nullptr;
    const QList<QWidget *> tabs = row->findChildren<QWidget *>(QStringLiteral("appTab"));
    for (QWidget *tab : tabs) {
        if (tab->property("profileId").toString() == profileId &&
            tab->property("appId").toString() == appId)
            return tab;
    }
    return nullptr;
}
