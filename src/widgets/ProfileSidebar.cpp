#include "widgets/ProfileSidebar.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ProfileManager.h"

const QString ProfileSidebar::TwProfileId = QStringLiteral("__tidewrangler__");

namespace {

constexpr int LogoContainerHeight = 51;
constexpr int ToggleSize = 28;
constexpr int ToggleX = 5;
constexpr int LongPressMs = 400;
// |dx| + |dy| above this before the long press fires cancels the press.
constexpr int PressMoveThreshold = 8;
// A press on the right-most part of an app tab or row belongs to its launch arrow.
constexpr int LaunchArrowZone = 22;

int widthForMode(Style::SidebarMode mode)
{
    switch (mode) {
    case Style::Compact:
        return 48;
    case Style::Wide:
        return 260;
    default:
        return 180;
    }
}

QString transparentStyle()
{
    return QStringLiteral("background: transparent;") + Style::tooltipStyle();
}

} // namespace

ProfileSidebar::ProfileSidebar(ProfileManager *profileManager, QWidget *parent)
    : QWidget(parent)
    , m_profileManager(profileManager)
{
    setObjectName(QStringLiteral("sidebar"));
    m_longPressTimer = new QTimer(this);
    m_longPressTimer->setObjectName(QStringLiteral("longPressTimer"));
    m_longPressTimer->setSingleShot(true);
    m_longPressTimer->setInterval(LongPressMs);
    connect(m_longPressTimer, &QTimer::timeout, this, &ProfileSidebar::startProfileDrag);
    setupUI();
}

ProfileSidebar::~ProfileSidebar()
{
    // The animation group's finished handler touches the ghosts and emits; neither may run
    // while the sidebar is half destroyed.
    if (m_transitionGroup) {
        m_transitionGroup->disconnect(this);
        m_transitionGroup->stop();
    }
}

void ProfileSidebar::setupUI()
{
    setFixedWidth(widthForMode(Style::Normal));

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 10);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setAlignment(Qt::AlignHCenter);

    m_logoContainer = new QWidget(this);
    m_logoContainer->setObjectName(QStringLiteral("logoContainer"));
    m_logoContainer->setFixedHeight(LogoContainerHeight);
    m_logoContainer->setStyleSheet(transparentStyle());
    auto *logoLayout = new QVBoxLayout(m_logoContainer);
    logoLayout->setContentsMargins(0, 8, 0, 4);
    logoLayout->setSpacing(0);
    logoLayout->setAlignment(Qt::AlignCenter);

    m_logoLabel = new QLabel(m_logoContainer);
    m_logoLabel->setObjectName(QStringLiteral("logoLabel"));
    m_logoLabel->setAlignment(Qt::AlignCenter);
    m_logoLabel->setCursor(Qt::PointingHandCursor);
    m_logoLabel->installEventFilter(this);
    applyLogoStyle();
    logoLayout->addWidget(m_logoLabel, 0, Qt::AlignCenter);

    m_betaLabel = new QLabel(tr("beta"), m_logoContainer);
    m_betaLabel->setObjectName(QStringLiteral("betaLabel"));
    m_betaLabel->setAlignment(Qt::AlignCenter);
    // Glyphs this small never reach their full colour: Secondary keeps them at 4.5:1.
    m_betaLabel->setStyleSheet(
        QStringLiteral("background: transparent; color: %1; font-size: %2px; font-weight: %3;")
            .arg(Style::Color::Secondary)
            .arg(8)
            .arg(500));
    logoLayout->addWidget(m_betaLabel, 0, Qt::AlignCenter);

    // Not in the logo layout: it sits at the left edge, over the centred wordmark.
    m_modeToggleBtn = new QPushButton(m_logoContainer);
    m_modeToggleBtn->setObjectName(QStringLiteral("modeToggleBtn"));
    m_modeToggleBtn->setFixedSize(ToggleSize, ToggleSize);
    m_modeToggleBtn->setCursor(Qt::PointingHandCursor);
    m_modeToggleBtn->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
    connect(m_modeToggleBtn, &QPushButton::clicked, this, &ProfileSidebar::toggleCompact);

    m_mainLayout->addWidget(m_logoContainer);

    m_topSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_mainLayout->addItem(m_topSpacer);

    const int width = widthForMode(Style::Normal);
    auto makePageBar = [this, width](const char *name) {
        auto *bar = new QWidget(this);
        bar->setObjectName(QLatin1String(name));
        bar->setFixedHeight(28);
        bar->setFixedWidth(width);
        bar->setStyleSheet(transparentStyle());
        bar->setCursor(Qt::PointingHandCursor);
        bar->hide();
        return bar;
    };
    m_pageUpWidget = makePageBar("pageUpWidget");
    m_mainLayout->addWidget(m_pageUpWidget, 0, Qt::AlignHCenter);

    m_profileList = new QListWidget(this);
    m_profileList->setObjectName(QStringLiteral("profileList"));
    m_profileList->setFixedWidth(width);
    m_profileList->setIconSize(QSize(44, 44));
    m_profileList->setViewMode(QListView::ListMode);
    m_profileList->setFlow(QListView::TopToBottom);
    m_profileList->setSpacing(0);
    // Rows start right under the page bar, so the colour frame's row tops are exact.
    m_profileList->setFrameShape(QFrame::NoFrame);
    m_profileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_profileList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_profileList->verticalScrollBar()->setEnabled(false);
    m_profileList->setMouseTracking(true);
    m_profileList->viewport()->setMouseTracking(true);
    m_profileList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_profileList, &QListWidget::customContextMenuRequested, this,
            &ProfileSidebar::onProfileContextMenu);
    connect(m_profileList, &QListWidget::itemEntered, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        const QString id = item->data(Qt::UserRole).toString();
        QWidget *row = m_profileList->itemWidget(item);
        const QPoint corner = row ? row->mapToGlobal(QPoint(row->width(), 0))
                                  : m_profileList->viewport()->mapToGlobal(
                                        m_profileList->visualItemRect(item).topRight());
        Q_EMIT profileHovered(id, corner);
    });
    m_profileList->viewport()->installEventFilter(this);
    installRowKeeper();
    m_mainLayout->addWidget(m_profileList, 1);

    m_pageDownWidget = makePageBar("pageDownWidget");
    m_mainLayout->addWidget(m_pageDownWidget, 0, Qt::AlignHCenter);

    m_addProfileBtn = new QPushButton(tr("+ Add Profile"), this);
    m_addProfileBtn->setObjectName(QStringLiteral("addProfileBtn"));
    m_addProfileBtn->setFixedSize(168, 28);
    m_addProfileBtn->setCursor(Qt::PointingHandCursor);
    m_addProfileBtn->setStyleSheet(Style::dashedButtonStyle());
    connect(m_addProfileBtn, &QPushButton::clicked, this, &ProfileSidebar::addProfileRequested);
    m_mainLayout->addWidget(m_addProfileBtn, 0, Qt::AlignHCenter);

    m_bottomSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_mainLayout->addItem(m_bottomSpacer);

    updateToggleIcon();
    placeToggleButton();
}

void ProfileSidebar::applyLogoStyle()
{
    if (!m_logoLabel)
        return;
    // The toggle sits at the left edge of the logo's row. The wordmark centred in the full
    // width clears it; the 48 px column has no room for that, so there the letter is centred in
    // the room right of the toggle instead of under it.
    if (QLayout *layout = m_logoContainer ? m_logoContainer->layout() : nullptr)
        layout->setContentsMargins(m_currentMode == Style::Compact ? ToggleX + ToggleSize : 0, 8, 0,
                                   4);
    if (m_currentMode == Style::Compact) {
        m_logoLabel->setPixmap(QPixmap());
        m_logoLabel->setText(QStringLiteral("Tessaravine").left(1));
        m_logoLabel->setStyleSheet(QStringLiteral("background: transparent; color: %1; "
                                                  "font-size: %2px; font-weight: bold;")
                                       .arg(Style::Color::Primary)
                                       .arg(16));
        return;
    }
    const int height = m_currentMode == Style::Wide ? 24 : 20;
    const QPixmap wordmark(QStringLiteral(":/icons/tessaravine_wordmark.png"));
    m_logoLabel->setText(QString());
    if (wordmark.isNull()) {
        // Without the artwork the name keeps the logo clickable and readable.
        m_logoLabel->setPixmap(QPixmap());
        m_logoLabel->setText(QStringLiteral("Tessaravine"));
    } else {
        m_logoLabel->setPixmap(wordmark.scaledToHeight(height, Qt::SmoothTransformation));
    }
    m_logoLabel->setStyleSheet(transparentStyle());
}

// ---- width modes ---------------------------------------------------------------------------

void ProfileSidebar::setSidebarMode(Style::SidebarMode mode)
{
    if (mode == m_currentMode)
        return;
    m_currentMode = mode;
    const int w = widthForMode(mode);
    setFixedWidth(w);
    m_profileList->setFixedWidth(w);
    m_pageUpWidget->setFixedWidth(w);
    m_pageDownWidget->setFixedWidth(w);

    if (mode == Style::Compact) {
        m_addProfileBtn->setText(QStringLiteral("+"));
        m_addProfileBtn->setFixedSize(28, 28);
        m_addProfileBtn->setToolTip(tr("Add Profile"));
    } else if (mode == Style::Wide) {
        m_addProfileBtn->setText(tr("+ Add Profile"));
        m_addProfileBtn->setFixedSize(w - 16, 32);
        m_addProfileBtn->setToolTip(QString());
    } else {
        m_addProfileBtn->setText(tr("+ Add Profile"));
        m_addProfileBtn->setFixedSize(w - 12, 28);
        m_addProfileBtn->setToolTip(QString());
    }

    applyLogoStyle();
    m_betaLabel->setVisible(mode != Style::Compact);
    m_modeToggleBtn->show();
    updateToggleIcon();
    placeToggleButton();

    rerenderKeepingSelection();

    Q_EMIT sidebarWidthChanged(w);
    Q_EMIT sidebarModeChanged(mode);
}

void ProfileSidebar::toggleCompact()
{
    setSidebarMode(m_currentMode != Style::Compact ? Style::Compact : m_preferredMode);
}

void ProfileSidebar::cycleSidebarMode()
{
    toggleCompact();
}

void ProfileSidebar::collapseSidebar()
{
    setSidebarMode(Style::Compact);
}

void ProfileSidebar::expandSidebar()
{
    setSidebarMode(m_preferredMode);
}

void ProfileSidebar::setPreferredSize(Style::SidebarMode mode)
{
    if (mode == Style::Compact)
        return;
    m_preferredMode = mode;
    if (m_currentMode != Style::Compact)
        setSidebarMode(mode);
}

void ProfileSidebar::placeToggleButton()
{
    if (!m_modeToggleBtn || !m_logoContainer)
        return;
    m_modeToggleBtn->move(ToggleX, (m_logoContainer->height() - ToggleSize) / 2);
}

void ProfileSidebar::updateToggleIcon()
{
    if (!m_modeToggleBtn)
        return;
    QPixmap pixmap(ToggleSize, ToggleSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink(Style::Color::Tertiary);
        painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(5, 5, 18, 18), 2.5, 2.5);
        painter.drawLine(QPointF(11, 5), QPointF(11, 23));
        painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (m_currentMode != Style::Compact) {
            painter.drawLine(QPointF(22, 11), QPointF(16, 14));
            painter.drawLine(QPointF(22, 17), QPointF(16, 14));
        } else {
            painter.drawLine(QPointF(16, 11), QPointF(22, 14));
            painter.drawLine(QPointF(16, 17), QPointF(22, 14));
        }
    }
    m_modeToggleBtn->setIcon(QIcon(pixmap));
    m_modeToggleBtn->setIconSize(QSize(ToggleSize, ToggleSize));
    m_modeToggleBtn->setToolTip(m_currentMode != Style::Compact ? tr("Collapse sidebar")
                                                                : tr("Expand sidebar"));
}

void ProfileSidebar::applyTheme()
{
    m_logoContainer->setStyleSheet(transparentStyle());
    applyLogoStyle();
    m_betaLabel->setStyleSheet(
        QStringLiteral("background: transparent; color: %1; font-size: %2px; font-weight: %3;")
            .arg(Style::Color::Secondary)
            .arg(8)
            .arg(500));
    m_modeToggleBtn->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
    updateToggleIcon();
    m_addProfileBtn->setStyleSheet(Style::dashedButtonStyle());
    rerenderKeepingSelection();
}

void ProfileSidebar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_currentMode == Style::Wide)
        rerenderKeepingSelection();
    placeToggleButton();
}

void ProfileSidebar::rerenderKeepingSelection()
{
    renderProfiles();
    if (!m_selectedProfile.isEmpty())
        setSelectedProfile(m_selectedProfile);
}

// ---- expansion -------------------------------------------------------------------------------

void ProfileSidebar::toggleAppsExpansion(const QString &profileId)
{
    if (m_expandedProfiles.contains(profileId)) {
        m_expandedProfiles.remove(profileId);
    } else {
        m_expandedProfiles.clear();
        m_expandedProfiles.insert(profileId);
    }
    // One repaint for the rebuild and the restored highlight.
    m_profileList->setUpdatesEnabled(false);
    rerenderKeepingSelection();
    m_profileList->setUpdatesEnabled(true);
}

void ProfileSidebar::collapseProfile(const QString &profileId)
{
    m_expandedProfiles.remove(profileId);
    m_profileList->setUpdatesEnabled(false);
    rerenderKeepingSelection();
    m_profileList->setUpdatesEnabled(true);
}

// ---- accessors -------------------------------------------------------------------------------

QListWidgetItem *ProfileSidebar::itemForProfile(const QString &profileId) const
{
    const int row = listedProfileRow(profileId);
    return row >= 0 ? m_profileList->item(row) : nullptr;
}

int ProfileSidebar::listedProfileRow(const QString &profileId) const
{
    if (profileId.isEmpty())
        return -1;
    for (int row = 0; row < m_profileList->count(); ++row) {
        if (m_profileList->item(row)->data(Qt::UserRole).toString() == profileId)
            return row;
    }
    return -1;
}

QWidget *ProfileSidebar::rowWidgetForProfile(const QString &profileId) const
{
    QListWidgetItem *item = itemForProfile(profileId);
    return item ? m_profileList->itemWidget(item) : nullptr;
}

QScrollArea *ProfileSidebar::firstExpandedAppListWidget() const
{
    for (int row = 0; row < m_profileList->count(); ++row) {
        QWidget *rowWidget = m_profileList->itemWidget(m_profileList->item(row));
        if (!rowWidget)
            continue;
        auto *list = rowWidget->findChild<QScrollArea *>(QStringLiteral("appsContainer"));
        if (list && !list->isHidden())
            return list;
    }
    return nullptr;
}

QWidget *ProfileSidebar::tidewranglerItemWidget() const
{
    return rowWidgetForProfile(TwProfileId);
}

// ---- input -----------------------------------------------------------------------------------

bool ProfileSidebar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);

    if (watched == m_profileList->viewport() && handleViewportEvent(event))
        return true;

    if (type != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || mouse->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    if (handleWidgetPress(widget, mouse->position().toPoint()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool ProfileSidebar::handleViewportEvent(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    const QPoint globalPos = mouse->globalPosition().toPoint();
    QWidget *viewport = m_profileList->viewport();

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        QListWidgetItem *item = m_profileList->itemAt(pos);
        QWidget *rowWidget = item ? m_profileList->itemWidget(item) : nullptr;
        if (!item || !rowWidget)
            return false;
        static const QStringList controls = {
            QStringLiteral("appTab"), QStringLiteral("appRow"), QStringLiteral("expandBtn"),
            QStringLiteral("launchArrow"), QStringLiteral("expandArrow")};
        QWidget *hit = rowWidget->childAt(rowWidget->mapFrom(viewport, pos));
        for (QWidget *w = hit; w && w != rowWidget; w = w->parentWidget()) {
            if (controls.contains(w->objectName()))
                return false;
        }
        m_pressedProfileId = item->data(Qt::UserRole).toString();
        if (m_pressedProfileId != TwProfileId) {
            m_pressGlobalPos = globalPos;
            m_lastPointerGlobalPos = globalPos;
            m_pressCursorPos = QCursor::pos();
            m_dragIndex = m_profileList->row(item);
            m_longPressTimer->start();
        }
        return false;
    }
    case QEvent::MouseMove:
        m_lastPointerGlobalPos = globalPos;
        if (m_dragging) {
            updateDragPosition(globalPos);
            return true;
        }
        if (m_longPressTimer->isActive()) {
            const QPoint delta = globalPos - m_pressGlobalPos;
            if (delta.manhattanLength() > PressMoveThreshold) {
                m_longPressTimer->stop();
                m_pressedProfileId.clear();
            }
        }
        return false;
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (m_dragging) {
            finishDrag();
            return true;
        }
        m_longPressTimer->stop();
        if (m_pressedProfileId.isEmpty())
            return false;
        const QString id = m_pressedProfileId;
        m_pressedProfileId.clear();
        if (m_currentMode == Style::Compact)
            setSidebarMode(m_preferredMode);
        Q_EMIT profileSelected(id);
        return true;
    }
    default:
        return false;
    }
}

bool ProfileSidebar::handleWidgetPress(QWidget *widget, const QPoint &pos)
{
    const QString name = widget->objectName();
    if (name == QLatin1String("logoLabel")) {
        Q_EMIT logoClicked();
        return true;
    }
    if (name == QLatin1String("pageUpArrow")) {
        pageUp();
        return true;
    }
    if (name == QLatin1String("pageDownArrow")) {
        pageDown();
        return true;
    }
    const QString profileId = widget->property("profileId").toString();
    if (name == QLatin1String("miniAvatar")) {
        if (!profileId.isEmpty())
            jumpToProfile(profileId);
        return true;
    }
    if (name == QLatin1String("expandBtn") && !profileId.isEmpty()) {
        toggleAppsExpansion(profileId);
        return true;
    }
    if (name == QLatin1String("addAppSlat") && !profileId.isEmpty()) {
        Q_EMIT addAppRequested(profileId);
        return true;
    }
    const bool isTab = name == QLatin1String("appTab");
    const bool isRow = name == QLatin1String("appRow");
    if ((isTab || isRow) && pos.x() < widget->width() - LaunchArrowZone) {
        if (m_appSwitchAnimating)
            return true;
        const QString appId = widget->property("appId").toString();
        if (profileId.isEmpty() || appId.isEmpty())
            return true;
        const QString current = m_currentAppIds.value(profileId);
        if (isTab || appId == current)
            Q_EMIT appClicked(profileId, appId);
        else
            animateAppSwitch(profileId, current, appId);
        return true;
    }
    return false;
}
