// The tab area of MainTabBar: widths, compression, overflow and the widgets of tabs and chips.
#include "MainTabBar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayoutItem>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "style/Style.h"
#include "widgets/FocusIndicator.h"

namespace {

constexpr int FixedLeft = 30;
constexpr int FixedRight = 43;
constexpr int Gap = 3;
constexpr int MaxMiddle = 127;
constexpr int MinMiddle = 40;
constexpr int PopoutWidth = 21;
constexpr int TabHeight = 28;
constexpr int NarrowBar = 200;
// Decoding stays bounded even for a small file that claims a huge picture.
constexpr int MaxFaviconSide = 4096;
constexpr int MaxCachedFavicons = 1024;
constexpr qsizetype MaxCachedFaviconChars = 8 * 1024 * 1024;

// Group colour values outside the table show the grey of value 0; the sheet has rules for 0 to 8.
int colorKey(TabGroupColor color)
{
    return color >= 1 && color <= 8 ? color : 0;
}

// A builder's rules for `type`, narrowed to the widgets matching `selector`.
QString scoped(QString sheet, const QString &type, const QString &selector)
{
    return sheet.replace(type, selector);
}

} // namespace

int MainTabBar::computeAvailableTabWidth() const
{
    int used = 0;
    int counted = 0;
    for (int i = 0; i < m_mainLayout->count(); ++i) {
        QLayoutItem *item = m_mainLayout->itemAt(i);
        if (QWidget *widget = item->widget()) {
            if (widget == m_tabContainer || widget == m_overflowBtn)
                continue;
            if (!widget->isVisibleTo(this))
                continue;
            // What the widget asks for rather than its current width: one just shown has not
            // been placed yet, and one squeezed by tabs built too wide would leave them room.
            used += item->sizeHint().width();
            ++counted;
        } else if (item->spacerItem()) {
            used += item->sizeHint().width();
            ++counted;
        }
    }
    const QMargins margins = m_mainLayout->contentsMargins();
    return width() - used - margins.left() - margins.right() - m_mainLayout->spacing() * counted;
}

int MainTabBar::computeCompressedMiddle(int count, int available, int fixedLeft, int fixedRight,
                                        int spacing, int maxMiddle, int minMiddle)
{
    const int gaps = count > 1 ? spacing * (count - 1) : 0;
    if (count * (fixedLeft + maxMiddle + fixedRight) + gaps <= available)
        return maxMiddle;
    const int middle =
        count >= 1 ? (available - count * (fixedLeft + fixedRight) - gaps) / count : maxMiddle;
    return middle > minMiddle ? middle : minMiddle;
}

TabOverflowSplit MainTabBar::computeVisibleAndOverflow(int count, int activeIndex, int itemWidth,
                                                       int spacing, int available, int reserve)
{
    TabOverflowSplit split;
    int k = qMax(count, 0);
    if (count > 1 && count * itemWidth + spacing * (count - 1) > available) {
        k = 1;
        for (int candidate = count; candidate >= 1; --candidate) {
            if (candidate * itemWidth + spacing * (candidate - 1) <= available - reserve) {
                k = candidate;
                break;
            }
        }
    }
    for (int i = 0; i < k; ++i)
        split.visible << i;
    for (int i = k; i < count; ++i)
        split.overflow << i;
    if (activeIndex >= 0 && activeIndex >= k && !split.visible.isEmpty()) {
        const int displaced = split.visible.last();
        split.visible.last() = activeIndex;
        const int at = split.overflow.indexOf(activeIndex);
        if (at >= 0)
            split.overflow[at] = displaced;
    }
    return split;
}

void MainTabBar::clearTabContainer()
{
    while (QLayoutItem *item = m_tabLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->removeEventFilter(this);
            // Hidden at once so that nothing of the old area takes clicks until it is deleted.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

bool MainTabBar::shouldDeferLayout()
{
    // A hidden bar has no width worth laying out at (one behind the welcome page may stay
    // hidden for long); the show event brings the layout.
    if (!isVisible()) {
        m_layoutWhenShown = true;
        return true;
    }
    m_layoutWhenShown = false;
    // While the window is still being laid out the bar may be narrow for one turn of the event
    // loop: look again once. If it is still narrow then, it really is narrow; lay out at that
    // width and leave later widths to the resize handler rather than polling.
    if (width() < NarrowBar && !m_deferredRenderPending && !m_inDeferredRender) {
        m_deferredRenderPending = true;
        QTimer::singleShot(0, this, [this] {
            m_deferredRenderPending = false;
            m_inDeferredRender = true;
            renderTabs();
            m_inDeferredRender = false;
        });
        return true;
    }
    return false;
}

void MainTabBar::renderTabs()
{
    m_webAreaBuilt = false;
    if (m_twMode) {
        layOutSessionTabs();
    } else {
        layOutWebTabs();
        // Only a render that built tabs at a settled width can be switched in place later.
        if (m_tabContainer->isVisibleTo(this) && !m_deferredRenderPending && !m_layoutWhenShown) {
            m_webAreaBuilt = true;
            m_builtTabs = m_tabs;
            m_builtGroups = m_groups;
            m_builtFloatingTabIds = m_floatingTabIds;
            m_builtFloatingGroupIds = m_floatingGroupIds;
            m_builtProfileId = m_profileId;
        }
    }
    // Read after the render: it shows, hides and resizes the controls beside the tabs, and a
    // room read before it made the next layout pass render everything a second time.
    m_laidOutRoom = computeAvailableTabWidth();
    emit tabLayoutChanged();
}

QString MainTabBar::elidedText(const QLabel *label, const QString &text, int pixelSize, int width)
{
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

bool MainTabBar::builtAreaIsCurrent() const
{
    return m_webAreaBuilt && !m_twMode && isVisible() && !m_deferredRenderPending &&
           m_profileId == m_builtProfileId && m_groups == m_builtGroups &&
           m_floatingTabIds == m_builtFloatingTabIds &&
           m_floatingGroupIds == m_builtFloatingGroupIds &&
           computeAvailableTabWidth() == m_laidOutRoom;
}

bool MainTabBar::builtTabsAreCurrent() const
{
    return m_tabs == m_builtTabs && builtAreaIsCurrent();
}

QWidget *MainTabBar::builtTabItem(const QString &tabId) const
{
    if (tabId.isEmpty())
        return nullptr;
    for (int i = 0; i < m_tabLayout->count(); ++i) {
        QWidget *item = m_tabLayout->itemAt(i)->widget();
        if (!item || item->objectName() != QLatin1String("tabItem"))
            continue;
        auto *body = item->findChild<QWidget *>(QStringLiteral("tabBody"));
        if (body && body->property("tabId").toString() == tabId)
            return item;
    }
    return nullptr;
}

bool MainTabBar::updateTabContentsInPlace()
{
    // The overflow list shows titles and icons too, and is built with the bar.
    if (m_tabs.size() != m_builtTabs.size() || m_overflowBtn->isVisibleTo(this) ||
        !builtAreaIsCurrent())
        return false;
    QList<int> changed;
    for (int i = 0; i < m_tabs.size(); ++i) {
        const Tab &now = m_tabs.at(i);
        const Tab &built = m_builtTabs.at(i);
        // What decides an item's place, width and buttons.
        if (now.id != built.id || now.groupId != built.groupId || now.isPinned != built.isPinned)
            return false;
        if (now.title != built.title || now.favicon != built.favicon)
            changed << i;
    }
    QList<QWidget *> bodies;
    for (int i : qAsConst(changed)) {
        QWidget *item = builtTabItem(m_tabs.at(i).id);
        // A fading item is left to its close animation and the render that follows it.
        if (item && item->property("tsvClosing").toBool())
            return false;
        // Null when not built: in a collapsed group, or past the bar's end.
        bodies << (item ? item->findChild<QWidget *>(QStringLiteral("tabBody")) : nullptr);
    }
    for (int c = 0; c < changed.size(); ++c) {
        const int i = changed.at(c);
        const Tab &now = m_tabs.at(i);
        if (QWidget *body = bodies.at(c)) {
            if (now.favicon != m_builtTabs.at(i).favicon) {
                if (auto *favicon = body->findChild<QLabel *>(QStringLiteral("tabFavicon"))) {
                    const bool wasGlyph = favicon->property("glyph").toBool();
                    setFavicon(favicon, now.favicon);
                    // The sheet sizes the globe by this property.
                    if (favicon->property("glyph").toBool() != wasGlyph) {
                        favicon->style()->unpolish(favicon);
                        favicon->style()->polish(favicon);
                    }
                }
            }
            if (now.title != m_builtTabs.at(i).title) {
                if (auto *title = body->findChild<QLabel *>(QStringLiteral("tabTitle")))
                    title->setText(elidedText(title, now.title, 12, m_builtMiddle));
            }
        }
    }
    m_builtTabs = m_tabs;
    return true;
}

bool MainTabBar::switchActiveTabInPlace(const QString &previousTabId)
{
    // With tabs in the overflow list the active tab may take the last visible slot, which moves
    // tabs between the bar and the list: that needs the full render.
    if (!builtTabsAreCurrent() || m_overflowBtn->isVisibleTo(this))
        return false;

    // The tab items of both tabs, found by the body that carries the tab's id.
    struct Parts
    {
        QWidget *item = nullptr;
        QWidget *body = nullptr;
        bool grouped = false;
    };
    auto find = [this](const QString &tabId) {
        Parts parts;
        parts.item = builtTabItem(tabId);
        if (!parts.item)
            return parts;
        parts.body = parts.item->findChild<QWidget *>(QStringLiteral("tabBody"));
        for (const Tab &tab : qAsConst(m_tabs)) {
            if (tab.id == tabId) {
                parts.grouped = !tab.groupId.isEmpty();
                break;
            }
        }
        return parts;
    };
    const Parts next = find(m_currentTabId);
    if (!next.item)
        return false; // not built (in a collapsed group, or past the bar's end)
    const Parts previous = find(previousTabId);
    // A fading item is left to its close animation and the render that follows it.
    for (const Parts &parts : {next, previous}) {
        if (parts.item && parts.item->property("tsvClosing").toBool())
            return false;
    }

    // What buildTabItem() makes differently for an active tab: one pixel taller, and the
    // "active" rules of the area's sheet on the body and the title.
    auto mark = [this](const Parts &parts, bool active) {
        const int height = active ? TabHeight + 1 : TabHeight;
        auto *row = parts.body->parentWidget();
        parts.item->setFixedSize(parts.item->minimumWidth(), height + (parts.grouped ? 2 : 0));
        row->setFixedHeight(height);
        parts.body->setFixedSize(parts.body->minimumWidth(), height);
        if (auto *popout = row->findChild<QPushButton *>(QStringLiteral("tabPopout"),
                                                         Qt::FindDirectChildrenOnly))
            popout->setFixedSize(PopoutWidth, height);
        QList<QWidget *> restyled{parts.body};
        if (auto *title = parts.body->findChild<QLabel *>(QStringLiteral("tabTitle")))
            restyled << title;
        for (QWidget *widget : restyled) {
            widget->setProperty("active", active);
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
            widget->update();
        }
        for (QWidget *widget : {parts.body, row, parts.item})
            widget->layout()->activate();
    };
    if (previous.item)
        mark(previous, false);
    mark(next, true);
    m_tabLayout->activate();
    // The tallest tab sets the container's height (a grouped tab is two pixels taller), and the
    // bar's layout places the container: settle both now, as a rebuild's show does.
    m_tabContainer->updateGeometry();
    m_mainLayout->activate();
    next.item->raise();
    return true;
}

void MainTabBar::layOutWebTabs()
{
    // Built while hidden and shown once at the end: every child shown inside a visible
    // container lays the whole container out again, which made a render quadratic.
    m_tabContainer->hide();
    clearTabContainer();

    if (m_profileId.isEmpty() || m_tabs.isEmpty()) {
        const bool noProfile = m_profileId.isEmpty();
        m_tabContainer->hide();
        m_overflowBtn->hide();
        buildOverflowPopup({}, false, 0, 0);
        m_newTabBtn->setText(tr("New Tab"));
        // Style first: replacing a style sheet puts back the sizes of the one before.
        m_newTabBtn->setStyleSheet(wideNewTabButtonStyle());
        m_newTabBtn->setMinimumSize(80, 28);
        m_newTabBtn->setMaximumSize(QWIDGETSIZE_MAX, 28);
        m_mainLayout->setAlignment(m_newTabBtn, Qt::AlignVCenter);
        m_newTabBtn->setVisible(noProfile || m_loggedIn);
        if (noProfile) {
            m_tabGroupBtn->hide();
        } else {
            m_tabGroupBtn->setStyleSheet(glyphButtonStyle());
            m_tabGroupBtn->setFixedSize(28, 28);
            m_mainLayout->setAlignment(m_tabGroupBtn, Qt::AlignVCenter);
            m_tabGroupBtn->setVisible(m_loggedIn);
        }
        return;
    }

    m_tabGroupBtn->hide();
    m_newTabBtn->setText(QStringLiteral("+"));
    m_newTabBtn->setStyleSheet(newTabButtonStyle());
    m_newTabBtn->setFixedSize(28, 28);
    m_mainLayout->setAlignment(m_newTabBtn, Qt::AlignBottom);
    m_newTabBtn->setVisible(m_loggedIn);
    m_overflowBtn->hide();

    const int available = computeAvailableTabWidth();
    if (shouldDeferLayout())
        return;

    QSet<QString> collapsed;
    QHash<QString, const TabGroup *> groupById;
    for (const TabGroup &group : qAsConst(m_groups)) {
        if (group.isCollapsed)
            collapsed.insert(group.id);
        if (!groupById.contains(group.id))
            groupById.insert(group.id, &group);
    }
    auto isCounted = [&collapsed](const Tab &tab) {
        return tab.groupId.isEmpty() || !collapsed.contains(tab.groupId);
    };
    QList<int> countedPositions; // counted position -> position in m_tabs
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (isCounted(m_tabs.at(i)))
            countedPositions << i;
    }
    const int n = countedPositions.size();

    QFont chipFont = font();
    chipFont.setPixelSize(11);
    const QFontMetrics chipMetrics(chipFont);
    int chipTotal = 0;
    QSet<QString> seenGroups;
    for (const Tab &tab : qAsConst(m_tabs)) {
        if (tab.groupId.isEmpty() || seenGroups.contains(tab.groupId))
            continue;
        seenGroups.insert(tab.groupId);
        const TabGroup *group = groupById.value(tab.groupId);
        chipTotal += chipWidth(chipMetrics, group ? group->name : QString()) + Gap;
        // Once the chips alone fill the tab space, more of them change nothing below (the tabs
        // are at their minimum and one is shown): spare measuring the names of a thousand groups.
        if (chipTotal > available)
            break;
    }

    const int tabSpace = available - chipTotal;
    const int middle =
        computeCompressedMiddle(n, tabSpace, FixedLeft, FixedRight, Gap, MaxMiddle, MinMiddle);
    const int itemWidth = middle + (m_groupMode ? 52 : 73);
    m_builtMiddle = middle;

    QList<bool> skipped(m_tabs.size(), false);
    if (middle == MinMiddle) {
        int activeIndex = -1;
        for (int p = 0; p < n; ++p) {
            if (m_tabs.at(countedPositions.at(p)).id == m_currentTabId) {
                activeIndex = p;
                break;
            }
        }
        const int reserve =
            (m_overflowBtn->width() > 0 ? m_overflowBtn->width() : 28) + m_mainLayout->spacing();
        const TabOverflowSplit split =
            computeVisibleAndOverflow(n, activeIndex, itemWidth, Gap, tabSpace, reserve);
        QList<int> overflowPositions;
        for (int p : split.overflow) {
            overflowPositions << countedPositions.at(p);
            skipped[countedPositions.at(p)] = true;
        }
        buildOverflowPopup(overflowPositions, false, itemWidth, MinMiddle);
    } else {
        buildOverflowPopup({}, false, itemWidth, middle);
    }

    m_tabLayout->setSpacing(0);
    // Only what ends inside the tab space is built: whatever the Parts' widths put past the bar's
    // end (the chips of many groups, above all) could not be seen, and building it would also
    // make the container wider than the window. Until the first shown tab is in, room for it is
    // kept, so that the tab the split kept visible (the active one) is not pushed out by chips;
    // that tab is built even on a bar too narrow for it.
    int x = 0;
    bool tabBuilt = false;
    auto fits = [&](int width) {
        return x + width + (tabBuilt ? 0 : Gap + itemWidth) <= available;
    };
    auto needsGap = [this] {
        return m_tabLayout->count() > 0;
    };
    QSet<QString> chipsMade;
    QString previousCountedGroup;
    bool hasPreviousCounted = false;
    for (int i = 0; i < m_tabs.size(); ++i) {
        const Tab &tab = m_tabs.at(i);
        const TabGroup *group = tab.groupId.isEmpty() ? nullptr : groupById.value(tab.groupId);
        if (!tab.groupId.isEmpty() && !chipsMade.contains(tab.groupId)) {
            chipsMade.insert(tab.groupId);
            const int width =
                chipWidth(chipMetrics, group ? group->name : QString()) + (needsGap() ? Gap : 0);
            if (fits(width)) {
                if (needsGap())
                    m_tabLayout->addWidget(makeGap(), 0, Qt::AlignBottom);
                x += width;
                m_tabLayout->addWidget(
                    group ? buildGroupChip(group->id, group->name, group->color, group->isCollapsed)
                          : buildGroupChip(tab.groupId, QString(), 0, false),
                    0, Qt::AlignBottom);
            } else if (tabBuilt) {
                break;
            }
        }
        if (!isCounted(tab))
            continue;
        const bool sameGroupAsPrevious =
            !tab.groupId.isEmpty() && hasPreviousCounted && previousCountedGroup == tab.groupId;
        hasPreviousCounted = true;
        previousCountedGroup = tab.groupId;
        if (skipped.at(i))
            continue;
        bool gap = false;
        if (!sameGroupAsPrevious && m_tabLayout->count() > 0) {
            QLayoutItem *last = m_tabLayout->itemAt(m_tabLayout->count() - 1);
            gap = !last->widget() || !last->widget()->property("groupId").isValid();
        }
        const int width = itemWidth + (gap ? Gap : 0);
        if (tabBuilt && x + width > available)
            break;
        if (gap)
            m_tabLayout->addWidget(makeGap(), 0, Qt::AlignBottom);
        x += width;
        tabBuilt = true;
        m_tabLayout->addWidget(buildTabItem(tab, tab.id == m_currentTabId, middle,
                                            !tab.groupId.isEmpty(), group ? group->color : 0),
                               0, Qt::AlignBottom);
    }
    m_tabLayout->addStretch(0);
    m_tabContainer->show();

    if (QWidget *active = getActiveTabWidget()) {
        for (int i = 0; i < m_tabLayout->count(); ++i) {
            QWidget *itemWidget = m_tabLayout->itemAt(i)->widget();
            if (itemWidget && itemWidget->isAncestorOf(active)) {
                itemWidget->raise();
                break;
            }
        }
    }
}

QWidget *MainTabBar::getActiveTabWidget() const
{
    const char *key = m_twMode ? "channelId" : "tabId";
    const QString wanted = m_twMode ? m_currentTwSessionId : m_currentTabId;
    if (m_twMode && wanted.isEmpty())
        return nullptr;
    for (int i = 0; i < m_tabLayout->count(); ++i) {
        QWidget *itemWidget = m_tabLayout->itemAt(i)->widget();
        if (!itemWidget)
            continue;
        const QList<QWidget *> descendants = itemWidget->findChildren<QWidget *>();
        for (QWidget *child : descendants) {
            const QVariant value = child->property(key);
            if (value.isValid() && value.toString() == wanted)
                return child;
        }
    }
    return nullptr;
}

int MainTabBar::chipWidth(const QFontMetrics &metrics, const QString &name) const
{
    const int chip = name.isEmpty() ? 18 : qMin(metrics.horizontalAdvance(name), 162) + 18;
    return m_groupMode ? chip : chip + 20;
}

QWidget *MainTabBar::makeGap() const
{
    auto *gap = new QWidget(m_tabContainer);
    gap->setObjectName(QStringLiteral("tabGap"));
    gap->setFixedSize(Gap, 1);
    return gap;
}

// The look of everything a render builds in the tab container, as one style sheet on the
// container: the widgets themselves carry only object names and the properties the rules select
// on. A sheet of its own per widget was parsed and matched anew for every widget of every render,
// which was most of a render's time.
QString MainTabBar::tabAreaStyle() const
{
    QString sheet = QStringLiteral("#tabItem, #tabRow, #chipWrapper { background: transparent; "
                                   "border: none; }"
                                   "#tabGap { background: transparent; }") +
                    Style::tooltipStyle();
    sheet += tabStyle(true, QStringLiteral("QWidget#tabBody[active=\"true\"]"));
    sheet += tabStyle(false, QStringLiteral("QWidget#tabBody[active=\"false\"]"));
    sheet += faviconRules();
    // Inactive titles in Secondary: Tertiary stays near 4.1:1 on an inactive tab's Input.
    sheet += QStringLiteral("QLabel#tabTitle { color: %1; font-size: 12px; border: none; "
                            "background: transparent; }"
                            "QLabel#tabTitle[active=\"true\"] { color: %2; }")
                 .arg(Style::Color::Secondary, Style::Color::Primary);
    sheet += scoped(Style::iconButtonStyle(Style::Color::Button), QStringLiteral("QPushButton"),
                    QStringLiteral("QPushButton#tabClose"));
    sheet += tabPopoutButtonStyle(QStringLiteral("QPushButton#tabPopout"));
    sheet += QStringLiteral("QLabel#groupName { color: %1; font-size: 11px; "
                            "background: transparent; border: none; }")
                 .arg(QLatin1String(GroupChipText));
    for (int c = 0; c <= 8; ++c) {
        const QString hex = QString::fromLatin1(groupColorHex(c));
        for (const bool collapsed : {false, true}) {
            const QString chip =
                QStringLiteral("QWidget#groupChip[groupColor=\"%1\"]"
                               "[collapsed=\"%2\"]")
                    .arg(c)
                    .arg(collapsed ? QStringLiteral("true") : QStringLiteral("false"));
            sheet += m_groupMode ? groupModeChipStyle(hex, collapsed, chip)
                                 : groupChipStyle(hex, collapsed, chip);
        }
        sheet += QStringLiteral("QLabel#groupDot[groupColor=\"%1\"] { background: %2; "
                                "border-radius: 4px; border: none; }")
                     .arg(c)
                     .arg(hex);
        sheet += groupPopoutButtonStyle(
            hex, QStringLiteral("QPushButton#groupPopout[groupColor=\"%1\"]").arg(c));
    }
    return sheet;
}

QString MainTabBar::faviconRules()
{
    return QStringLiteral("QLabel#tabFavicon { border: none; background: transparent; }"
                          "QLabel#tabFavicon[glyph=\"true\"] { font-size: 14px; }");
}

void MainTabBar::applyTabAreaStyle()
{
    m_tabContainer->setStyleSheet(tabAreaStyle());
    m_closeIcon = QIcon();
}

QIcon MainTabBar::closeIcon()
{
    if (!m_closeIcon.isNull())
        return m_closeIcon;
    // The style's window-title close mark comes in a box; a tab takes a plain cross, in the
    // theme's secondary text colour, drawn at the screen's density.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const int side = qMax(1, qRound(10 * ratio));
    QPixmap cross(side, side);
    cross.fill(Qt::transparent);
    {
        QPainter painter(&cross);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(Style::Color::Secondary), 1.6 * ratio, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        const qreal inset = 1.5 * ratio;
        const qreal far = side - inset;
        painter.drawLine(QPointF(inset, inset), QPointF(far, far));
        painter.drawLine(QPointF(far, inset), QPointF(inset, far));
    }
    cross.setDevicePixelRatio(ratio);
    m_closeIcon = QIcon(cross);
    return m_closeIcon;
}

QWidget *MainTabBar::buildTabItem(const Tab &tab, bool active, int middle, bool grouped,
                                  TabGroupColor groupColor)
{
    const int height = active ? TabHeight + 1 : TabHeight;
    const int bodyWidth = middle + 52;
    const int itemWidth = middle + (m_groupMode ? 52 : 73);
    const QString profileId = m_profileId;
    const QString tabId = tab.id;

    // Born in the container: reparenting a finished subtree re-resolves the style of every
    // widget in it.
    auto *item = new QWidget(m_tabContainer);
    item->setObjectName(QStringLiteral("tabItem"));
    item->setFixedSize(itemWidth, height + (grouped ? 2 : 0));
    auto *itemLayout = new QVBoxLayout(item);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(0);

    auto *row = new QWidget(item);
    row->setObjectName(QStringLiteral("tabRow"));
    row->setFixedHeight(height);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);

    auto *body = new QWidget(row);
    body->setObjectName(QStringLiteral("tabBody"));
    body->setFixedSize(bodyWidth, height);
    body->setAttribute(Qt::WA_Hover);
    body->setContextMenuPolicy(Qt::PreventContextMenu);
    body->setCursor(Qt::PointingHandCursor);
    body->setProperty("active", active);
    body->setProperty("tabId", tabId);
    body->setProperty("profileId", profileId);
    body->installEventFilter(this);
    FocusIndicator::createDot(body, 4, 2);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(8, 0, 8, 0);
    bodyLayout->setSpacing(6);

    auto *favicon = new QLabel(body);
    favicon->setObjectName(QStringLiteral("tabFavicon"));
    favicon->setFixedSize(16, 16);
    favicon->setAlignment(Qt::AlignCenter);
    favicon->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFavicon(favicon, tab.favicon);
    bodyLayout->addWidget(favicon);

    auto *title = new QLabel(body);
    title->setObjectName(QStringLiteral("tabTitle"));
    title->setProperty("active", active);
    // Titles are the pages' own text: shown as written, never parsed as markup (an image tag
    // would make the label open and read whatever local file it names).
    title->setTextFormat(Qt::PlainText);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setText(elidedText(title, tab.title, 12, middle));
    bodyLayout->addWidget(title, 1);

    if (!tab.isPinned) {
        auto *close = new QPushButton(body);
        close->setObjectName(QStringLiteral("tabClose"));
        close->setFixedSize(16, 16);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(closeIcon());
        close->setIconSize(QSize(10, 10));
        connect(close, &QPushButton::clicked, this, [this, item, tabId, profileId] {
            animateTabClose(item, tabId, false, profileId, false, nullptr);
        });
        bodyLayout->addWidget(close);
    }
    rowLayout->addWidget(body);

    if (!m_groupMode) {
        const bool floating = m_floatingTabIds.contains(tabId);
        auto *popout = new QPushButton(floating ? QStringLiteral("⊞") : QStringLiteral("↗"), row);
        popout->setObjectName(QStringLiteral("tabPopout"));
        popout->setFixedSize(PopoutWidth, height);
        popout->setCursor(Qt::PointingHandCursor);
        popout->setToolTip(floating ? tr("Show floating window") : tr("Pop out"));
        connect(popout, &QPushButton::clicked, this, [this, popout, floating, profileId, tabId] {
            if (floating)
                emit tabPopoutRequested(profileId, tabId);
            else
                showTabPopoutMenu(popout, profileId, tabId);
        });
        rowLayout->addWidget(popout);
    }
    itemLayout->addWidget(row, 1);

    if (grouped) {
        auto *underline = new QWidget(item);
        underline->setFixedHeight(2);
        underline->setStyleSheet(QStringLiteral("background: %1; border: none;")
                                     .arg(QLatin1String(groupColorHex(groupColor))));
        itemLayout->addWidget(underline);
    }
    return item;
}

void MainTabBar::showTabPopoutMenu(QPushButton *button, const QString &profileId,
                                   const QString &tabId)
{
    auto *menu = new QMenu(button);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(Style::menuStyle(0, Style::Color::Surface, QString()));
    menu->addAction(tr("Launch in default browser"), this, [this, profileId, tabId] {
        emit openInExternalBrowserRequested(profileId, tabId, QString());
    });
    menu->addAction(tr("Pop out as Tessaravine window"), this,
                    [this, profileId, tabId] { emit tabPopoutRequested(profileId, tabId); });
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

QWidget *MainTabBar::buildGroupChip(const QString &groupId, const QString &name,
                                    TabGroupColor color, bool collapsed)
{
    const int key = colorKey(color);
    const QString profileId = m_profileId;

    auto *wrapper = new QWidget(m_tabContainer);
    wrapper->setObjectName(QStringLiteral("chipWrapper"));
    wrapper->setProperty("groupId", groupId);
    wrapper->setFixedHeight(22);
    wrapper->setMinimumWidth(20);
    wrapper->setMaximumWidth(200);
    auto *wrapperLayout = new QHBoxLayout(wrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    wrapperLayout->setSpacing(0);

    auto *chip = new QWidget(wrapper);
    chip->setObjectName(QStringLiteral("groupChip"));
    chip->setFixedHeight(22);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("groupColor", key);
    chip->setProperty("collapsed", collapsed);
    chip->setProperty("groupId", groupId);
    chip->installEventFilter(this);
    auto *chipLayout = new QHBoxLayout(chip);
    chipLayout->setContentsMargins(4, 0, 2, 0);
    chipLayout->setSpacing(4);

    auto *dot = new QLabel(chip);
    dot->setObjectName(QStringLiteral("groupDot"));
    dot->setProperty("groupColor", key);
    dot->setFixedSize(8, 8);
    chipLayout->addWidget(dot);

    if (!name.isEmpty()) {
        auto *label = new QLabel(chip);
        label->setObjectName(QStringLiteral("groupName"));
        label->setTextFormat(Qt::PlainText);
        QFont nameFont = label->font();
        nameFont.setPixelSize(11);
        label->setText(QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, 162));
        chipLayout->addWidget(label);
    }
    wrapperLayout->addWidget(chip);

    if (!m_groupMode) {
        const bool floating = m_floatingGroupIds.contains(groupId);
        auto *popout =
            new QPushButton(floating ? QStringLiteral("⊞") : QStringLiteral("↗"), wrapper);
        popout->setObjectName(QStringLiteral("groupPopout"));
        popout->setProperty("groupColor", key);
        popout->setFixedSize(20, 22);
        popout->setCursor(Qt::PointingHandCursor);
        popout->setToolTip(floating ? tr("Show floating window") : tr("Pop out group"));
        connect(popout, &QPushButton::clicked, this,
                [this, profileId, groupId] { emit popoutGroupRequested(profileId, groupId); });
        wrapperLayout->addWidget(popout);
    }
    return wrapper;
}

void MainTabBar::setFavicon(QLabel *label, const QString &favicon)
{
    // The look comes from faviconRules() in the sheet of the tab container or the popup.
    const QPixmap pixmap = faviconPixmap(favicon);
    label->setProperty("glyph", pixmap.isNull());
    if (!pixmap.isNull())
        label->setPixmap(pixmap);
    else
        label->setText(QStringLiteral("🌐"));
}

QPixmap MainTabBar::faviconPixmap(const QString &favicon)
{
    if (!favicon.startsWith(QLatin1String("data:")))
        return QPixmap();
    const auto cached = m_faviconCache.constFind(favicon);
    if (cached != m_faviconCache.constEnd())
        return *cached;
    if (favicon.size() > qsizetype(MaxFaviconBytes) / 3 * 4 + 64)
        return QPixmap(); // not worth remembering: refused again at once

    QPixmap pixmap;
    const QImage image = Style::imageFromDataUrl(favicon, MaxFaviconBytes, MaxFaviconSide);
    if (!image.isNull())
        pixmap =
            QPixmap::fromImage(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The keys keep the page's texts alive: bound them by size as well as by number.
    if (m_faviconCache.size() >= MaxCachedFavicons ||
        m_faviconCacheChars + favicon.size() > MaxCachedFaviconChars) {
        m_faviconCache.clear();
        m_faviconCacheChars = 0;
    }
    m_faviconCache.insert(favicon, pixmap);
    m_faviconCacheChars += favicon.size();
    return pixmap;
}

const char *MainTabBar::groupColorHex(TabGroupColor color)
{
    static const char *const colors[] = {"#8AB4F8", "#F28B82", "#FDD663", "#81C995",
                                         "#FF8BCB", "#C58AF9", "#78D9EC", "#FCAD70"};
    if (color >= 1 && color <= 8)
        return colors[color - 1];
    return "#9AA0A6";
}

QString MainTabBar::wideNewTabButtonStyle()
{
    return QStringLiteral("QPushButton { background: %1; border: 1px solid %2; "
                          "border-radius: 6px; color: %3; font-size: 12px; padding: 6px 12px; }"
                          "QPushButton:hover { background: %4; border-color: %2; color: %5; }")
        .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Tertiary,
             Style::Color::Input, Style::Color::Primary);
}

QString MainTabBar::newTabButtonStyle()
{
    return QStringLiteral("QPushButton { background: %1; border: none; border-radius: 6px; "
                          "color: %2; font-size: 18px; }"
                          "QPushButton:hover { background: %3; color: %4; }")
        .arg(Style::Color::Surface, Style::Color::Tertiary, Style::Color::Input,
             Style::Color::Primary);
}

QString MainTabBar::glyphButtonStyle()
{
    // Beside "+" on the bar, on the same Surface. Tertiary glyphs stay under 4.5:1 on the Button
    // colour, and even on Surface their strokes at 16 px do not reach full ink; Secondary keeps
    // 4.5:1 on both, and the hover rule's Primary still wins.
    return Style::iconButtonStyle(Style::Color::Surface) +
           QStringLiteral("QPushButton { color: %1; }").arg(Style::Color::Secondary);
}

QString MainTabBar::groupChipStyle(const QString &color, bool collapsed, const QString &selector)
{
    return QStringLiteral("%3 { background: %1; border-top-left-radius: 4px; "
                          "border-top-right-radius: 0px; border-bottom-left-radius: 0px; "
                          "border-bottom-right-radius: 0px; padding: 0px; }"
                          "%3:hover { background: %2; }")
        .arg(color, collapsed ? color : Style::Rgba::Overlay15, selector);
}

QString MainTabBar::groupModeChipStyle(const QString &color, bool collapsed,
                                       const QString &selector)
{
    return QStringLiteral("%3 { background: %1; border-top-left-radius: 4px; "
                          "border-top-right-radius: 4px; border-bottom-left-radius: 0px; "
                          "border-bottom-right-radius: 0px; padding: 0px 8px; }"
                          "%3:hover { background: %2; }")
        .arg(color, collapsed ? color : Style::Rgba::Overlay15, selector);
}

QString MainTabBar::groupPopoutButtonStyle(const QString &color, const QString &selector)
{
    return QStringLiteral("%5 { background: %1; border: none; "
                          "border-left: 1px solid %2; border-top-right-radius: 4px; "
                          "border-top-left-radius: 0px; border-bottom-left-radius: 0px; "
                          "border-bottom-right-radius: 0px; color: %3; font-size: 11px; "
                          "padding: 0px; }"
                          "%5:hover { background: %4; }")
        .arg(color, Style::Rgba::Overlay15, QLatin1String(GroupChipText), Style::Rgba::Overlay20,
             selector);
}

QString MainTabBar::tabStyle(bool active, const QString &selector)
{
    if (active)
        return QStringLiteral("%4 { background: %1; border: 1px solid %2; "
                              "border-bottom: none; border-top-left-radius: 8px; "
                              "border-top-right-radius: 0px; margin-bottom: -1px; }"
                              "%4:hover { background: %3; }")
            .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Input, selector);
    return QStringLiteral("%5 { background: %1; border: 1px solid %2; border-bottom: none; "
                          "border-top-left-radius: 8px; border-top-right-radius: 0px; }"
                          "%5:hover { background: %3; border-color: %4; }")
        .arg(Style::Color::Input, Style::Color::Surface, Style::Color::Button, Style::Color::Border,
             selector);
}

QString MainTabBar::tabPopoutButtonStyle(const QString &selector)
{
    // The glyph in Secondary: Disabled, which it had, stays under 2:1 on Button in both themes.
    return QStringLiteral("%5 { background: %1; border: none; "
                          "border-left: 1px solid %2; border-top-right-radius: 7px; "
                          "border-top-left-radius: 0px; border-bottom-left-radius: 0px; "
                          "border-bottom-right-radius: 0px; color: %3; font-size: 11px; "
                          "padding: 0px; }"
                          "%5:hover { background: %1; border-left: 1px solid %1; "
                          "color: %4; }")
        .arg(Style::Color::Button, Style::Color::Border, Style::Color::Secondary,
             Style::Color::Primary, selector);
}
