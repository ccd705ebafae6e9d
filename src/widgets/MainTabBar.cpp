#include "MainTabBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "style/Style.h"

MainTabBar::MainTabBar(QWidget *parent)
    : QWidget(parent)
{
    setupUI();
    applyTheme();
}

MainTabBar::~MainTabBar()
{
    // Items whose close is still animating report their close when they are destroyed; the
    // bar going away is no close, so take them down while the flag can still be read.
    m_tearingDown = true;
    delete m_tabContainer;
    m_tabContainer = nullptr;
    qDeleteAll(findChildren<QWidget *>(QStringLiteral("overflowPopup")));
}

void MainTabBar::setupUI()
{
    setFixedHeight(51);
    setObjectName(QStringLiteral("tabBar"));

    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setContentsMargins(10, 0, 10, 0);
    m_mainLayout->setSpacing(8);

    m_profileAvatar = new QLabel(this);
    m_profileAvatar->setObjectName(QStringLiteral("profileAvatar"));
    m_profileAvatar->setFixedSize(28, 28);

    m_tabContainer = new QWidget(this);
    m_tabContainer->setObjectName(QStringLiteral("tabContainer"));
    m_tabLayout = new QHBoxLayout(m_tabContainer);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(3);
    m_tabLayout->setAlignment(Qt::AlignBottom);
    // The tabs compress and overflow into the room the bar has; left to its layout, the
    // container would ask for the width of the tabs last built, and the bar, and with it the
    // window, would grow past the screen whenever a control appeared beside them.
    m_tabContainer->setMinimumWidth(1);

    m_newTabBtn = new QPushButton(QStringLiteral("+"), this);
    m_newTabBtn->setObjectName(QStringLiteral("newTabBtn"));
    m_newTabBtn->setFixedSize(28, 28);
    m_newTabBtn->setCursor(Qt::PointingHandCursor);
    m_newTabBtn->setToolTip(tr("New Tab"));
    connect(m_newTabBtn, &QPushButton::clicked, this, &MainTabBar::onNewTabClicked);

    m_tabGroupBtn = new QPushButton(QStringLiteral("⊞"), this);
    m_tabGroupBtn->setObjectName(QStringLiteral("tabGroupBtn"));
    m_tabGroupBtn->setFixedSize(28, 28);
    m_tabGroupBtn->setCursor(Qt::PointingHandCursor);
    m_tabGroupBtn->setToolTip(tr("Tab Groups"));
    m_tabGroupBtn->setStyleSheet(glyphButtonStyle());
    m_tabGroupBtn->hide();
    connect(m_tabGroupBtn, &QPushButton::clicked, this, [this] {
        emit tabGroupsMenuRequested(m_tabGroupBtn->mapToGlobal(QPoint(0, m_tabGroupBtn->height())));
    });

    m_modelDropdown = new QComboBox(this);
    m_modelDropdown->setFixedSize(90, 24);
    m_modelDropdown->setCursor(Qt::PointingHandCursor);
    m_modelDropdown->hide();
    connect(m_modelDropdown, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { updateEffortDropdown(); });

    m_effortDropdown = new QComboBox(this);
    m_effortDropdown->setFixedSize(90, 24);
    m_effortDropdown->setCursor(Qt::PointingHandCursor);
    m_effortDropdown->setToolTip(tr("Reasoning effort for the session (claude --effort)"));
    m_effortDropdown->hide();

    // Never restored from anywhere: every start asks again for tools without confirmation.
    m_skipPermsCheck = new QCheckBox(tr("Skip perms"), this);
    m_skipPermsCheck->setChecked(false);
    m_skipPermsCheck->setToolTip(
        tr("Pass --dangerously-skip-permissions to claude — new sessions won't ask before "
           "running tools. Use at your own risk."));
    m_skipPermsCheck->setCursor(Qt::PointingHandCursor);
    m_skipPermsCheck->hide();

    m_overflowBtn = new QPushButton(QStringLiteral("»"), this);
    m_overflowBtn->setFixedSize(28, 28);
    m_overflowBtn->setCursor(Qt::PointingHandCursor);
    m_overflowBtn->setToolTip(tr("More tabs"));
    m_overflowBtn->hide(); // styled by applyTheme()

    m_mainLayout->addWidget(m_profileAvatar, 0, Qt::AlignVCenter);
    m_mainLayout->addWidget(m_tabContainer, 0, Qt::AlignBottom);
    m_mainLayout->addWidget(m_overflowBtn, 0, Qt::AlignBottom);
    m_mainLayout->addWidget(m_newTabBtn, 0, Qt::AlignBottom);
    m_mainLayout->addWidget(m_tabGroupBtn, 0, Qt::AlignBottom);
    m_mainLayout->addSpacing(4);
    m_mainLayout->addWidget(m_modelDropdown, 0, Qt::AlignVCenter);
    m_mainLayout->addSpacing(4);
    m_mainLayout->addWidget(m_effortDropdown, 0, Qt::AlignVCenter);
    m_mainLayout->addSpacing(4);
    m_mainLayout->addWidget(m_skipPermsCheck, 0, Qt::AlignVCenter);
    m_mainLayout->addStretch(1);

    buildVaultContainer();

    m_captureBtn = std::make_unique<QPushButton>(QStringLiteral("◎"));
    m_captureBtn->setObjectName(QStringLiteral("captureToProjectBtn"));
    m_captureBtn->setFixedSize(28, 28);
    m_captureBtn->setToolTip(tr("Capture to Project"));
    m_captureBtn->setCursor(Qt::PointingHandCursor);
    connect(m_captureBtn.get(), &QPushButton::clicked, this, [this] {
        emit captureToProjectRequested(
            m_captureBtn->mapToGlobal(QPoint(0, m_captureBtn->height())));
    });

    m_emailAssistantBtn = std::make_unique<QPushButton>(tr("Claude Assistant"));
    m_emailAssistantBtn->setObjectName(QStringLiteral("emailAssistantBtn"));
    m_emailAssistantBtn->setFixedHeight(32);
    m_emailAssistantBtn->setToolTip(tr("Email Assistant — Claude triages your inbox"));
    m_emailAssistantBtn->setCursor(Qt::PointingHandCursor);
    connect(m_emailAssistantBtn.get(), &QPushButton::clicked, this,
            &MainTabBar::emailAssistantRequested);
    setEmailAssistantActive(false);

    buildTimerContainer();
    m_emailAssistantBtn->hide();

    m_mainLayout->addWidget(m_emailAssistantBtn.get(), 0, Qt::AlignVCenter);
    m_mainLayout->addSpacing(4);
    // The capture opens the projects' capture menu, so its button is part of the bar.
    m_mainLayout->addWidget(m_captureBtn.get(), 0, Qt::AlignVCenter);
    m_mainLayout->addSpacing(4);
    m_mainLayout->addWidget(m_vaultContainer, 0, Qt::AlignVCenter);
    m_mainLayout->addSpacing(6);
    m_mainLayout->addWidget(m_timerContainer, 0, Qt::AlignVCenter);
    m_mainLayout->addWidget(m_mediaBtn, 0, Qt::AlignVCenter);
    m_mainLayout->addSpacing(6);
}

void MainTabBar::buildVaultContainer()
{
    m_vaultContainer = new QWidget(this);
    m_vaultContainer->setObjectName(QStringLiteral("vaultContainer"));
    m_vaultContainer->setFixedHeight(32);
    auto *layout = new QHBoxLayout(m_vaultContainer);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);

    auto makeButton = [this](const char *objectName) {
        auto *button = new QPushButton(m_vaultContainer);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setFixedSize(28, 28);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };

    m_lastPassBtn = makeButton("lastPassBtn");
    m_lastPassBtn->setIconSize(QSize(20, 20));
    m_lastPassBtn->hide();
    connect(m_lastPassBtn, &QPushButton::clicked, this, &MainTabBar::lastPassRequested);

    m_bitwardenBtn = makeButton("bitwardenBtn");
    m_bitwardenBtn->setIconSize(QSize(20, 20));
    m_bitwardenBtn->setToolTip(tr("Fill password (Bitwarden)"));
    m_bitwardenBtn->hide();
    connect(m_bitwardenBtn, &QPushButton::clicked, this, &MainTabBar::bitwardenRequested);

    m_extensionsBtn = makeButton("extensionsBtn");
    m_extensionsBtn->setText(QStringLiteral("🔒"));
    m_extensionsBtn->setToolTip(tr("Password Vaults"));
    connect(m_extensionsBtn, &QPushButton::clicked, this, &MainTabBar::extensionsRequested);

    layout->addWidget(m_lastPassBtn, 0, Qt::AlignVCenter);
    layout->addWidget(m_bitwardenBtn, 0, Qt::AlignVCenter);
    layout->addWidget(m_extensionsBtn, 0, Qt::AlignVCenter);

    updateLastPassSearchHook();
}

void MainTabBar::buildTimerContainer()
{
    // Styled as one by the container's sheet (applyTheme): a sheet per label cost a parse and a
    // polish each, for some twenty widgets, on every start and theme switch.
    m_timerContainer = new QWidget(this);
    m_timerContainer->setObjectName(QStringLiteral("timerContainer"));
    m_timerContainer->setFixedSize(160, 32);
    auto *layout = new QHBoxLayout(m_timerContainer);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setSpacing(0);

    m_timerClock = new QWidget(m_timerContainer);
    m_timerClock->setObjectName(QStringLiteral("timerClock"));
    m_timerClock->setToolTip(tr("Project Time Tracker"));
    auto *clockLayout = new QHBoxLayout(m_timerClock);
    clockLayout->setContentsMargins(0, 2, 0, 2);
    clockLayout->setSpacing(0);

    const QStringList letters = {tr("D"), tr("H"), tr("M"), tr("S")};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            auto *separator = new QLabel(QStringLiteral(":"), m_timerClock);
            separator->setObjectName(QStringLiteral("timerSeparator"));
            separator->setFixedWidth(6);
            separator->setAlignment(Qt::AlignCenter);
            m_timerSeparators << separator;
            clockLayout->addWidget(separator);
        }
        auto *unit = new QWidget(m_timerClock);
        unit->setObjectName(QStringLiteral("timerUnit"));
        unit->setFixedWidth(18);
        auto *unitLayout = new QVBoxLayout(unit);
        unitLayout->setContentsMargins(0, 0, 0, 0);
        unitLayout->setSpacing(0);
        auto *number = new QLabel(QStringLiteral("00"), unit);
        number->setObjectName(QStringLiteral("timerNumber"));
        number->setAlignment(Qt::AlignCenter);
        auto *letter = new QLabel(letters.at(i), unit);
        letter->setObjectName(QStringLiteral("timerLetter"));
        letter->setAlignment(Qt::AlignCenter);
        unitLayout->addWidget(number);
        unitLayout->addWidget(letter);
        m_timerUnits << unit;
        m_timerNumbers << number;
        m_timerLetters << letter;
        clockLayout->addWidget(unit);
    }
    clockLayout->addStretch();
    // Days and hours appear only once the time reaches them.
    m_timerUnits.at(0)->hide();
    m_timerUnits.at(1)->hide();
    m_timerSeparators.at(0)->hide();
    m_timerSeparators.at(1)->hide();

    m_recordBtn = new QPushButton(QStringLiteral("⏺"), m_timerContainer);
    m_recordBtn->setFixedSize(28, 30);
    m_recordBtn->setCursor(Qt::PointingHandCursor);
    m_recordBtn->setToolTip(tr("Start/Stop Recording"));
    connect(m_recordBtn, &QPushButton::clicked, this, &MainTabBar::timerPlayPauseRequested);

    m_panelArrowBtn = new QPushButton(QStringLiteral("→"), m_timerContainer);
    m_panelArrowBtn->setFixedSize(28, 30);
    m_panelArrowBtn->setCursor(Qt::PointingHandCursor);
    m_panelArrowBtn->setToolTip(tr("Time Tracking Panel"));
    connect(m_panelArrowBtn, &QPushButton::clicked, this, &MainTabBar::panelArrowClicked);

    layout->addWidget(m_timerClock, 1);
    layout->addWidget(m_recordBtn);
    layout->addWidget(m_panelArrowBtn);

    m_mediaBtn = new QPushButton(this);
    m_mediaBtn->setFixedSize(28, 30);
    m_mediaBtn->setCursor(Qt::PointingHandCursor);
    m_mediaBtn->setToolTip(tr("Active media"));
    m_mediaBtn->hide();
    connect(m_mediaBtn, &QPushButton::clicked, this, &MainTabBar::showMediaDropdown);
}

void MainTabBar::onNewTabClicked()
{
    if (!m_twMode) {
        emit newTabRequested();
        return;
    }
    const QString model = m_modelDropdown->currentData(Qt::UserRole).toString();
    const QString effort = m_effortDropdown->isVisibleTo(this)
                               ? m_effortDropdown->currentData(Qt::UserRole).toString()
                               : QString();
    emit twNewSessionRequested(model, effort, m_skipPermsCheck->isChecked());
}

void MainTabBar::updateTabs(const QList<Tab> &tabs, const QString &currentTabId,
                            const QString &profileId, const QList<TabGroup> &groups)
{
    const QString previousTabId = m_currentTabId;
    m_tabs = tabs;
    m_currentTabId = currentTabId;
    m_profileId = profileId;
    m_groups = groups;
    // A switch of tabs is the commonest call, and rebuilding every tab's widgets for it cost a
    // frame or more before the new page could show.
    if (currentTabId != previousTabId && switchActiveTabInPlace(previousTabId)) {
        emit tabLayoutChanged();
        return;
    }
    // A switch between apps, or between an app and a page of the bridge, asks again for what
    // is shown already.
    if (currentTabId == previousTabId && (builtTabsAreCurrent() || updateTabContentsInPlace()))
        return;
    renderTabs();
}

void MainTabBar::setLoggedIn(bool loggedIn)
{
    m_loggedIn = loggedIn;
    renderTabs();
}

void MainTabBar::clearTabs()
{
    m_tabs.clear();
    m_groups.clear();
    m_currentTabId.clear();
    m_profileId.clear();
    renderTabs();
}

void MainTabBar::setGroupMode(bool on)
{
    if (m_groupMode == on)
        return;
    m_groupMode = on;
    m_profileAvatar->setVisible(!on);
    m_vaultContainer->setVisible(!on);
    m_timerContainer->setVisible(!on);
    m_panelArrowBtn->setVisible(!on);
    m_modelDropdown->setVisible(!on);
    m_skipPermsCheck->setVisible(!on);
    m_mediaBtn->setVisible(!on && !m_mediaStates.isEmpty());
    updateEffortDropdown();
    updateLastPassSearchHook();
    applyTabAreaStyle(); // chips look different in group mode
    renderTabs();
}

void MainTabBar::setFloatingTabIds(const QSet<QString> &ids)
{
    m_floatingTabIds = ids;
    renderTabs();
}

void MainTabBar::setFloatingGroupIds(const QSet<QString> &ids)
{
    m_floatingGroupIds = ids;
    renderTabs();
}

void MainTabBar::setEmailAssistantVisible(bool visible)
{
    if (m_emailAssistantBtn)
        m_emailAssistantBtn->setVisible(visible);
}

void MainTabBar::setEmailAssistantActive(bool active)
{
    if (!m_emailAssistantBtn)
        return;
    if (active) {
        m_emailAssistantBtn->setStyleSheet(
            QStringLiteral("QPushButton#emailAssistantBtn { background: #2563EB; "
                           "border: 2px solid #2563EB; border-radius: 4px; color: #ffffff; "
                           "font-size: 13px; font-weight: 700; padding: 0 14px; "
                           "letter-spacing: 0.3px; }"
                           "QPushButton#emailAssistantBtn:hover { filter: brightness(1.1); }"));
        return;
    }
    m_emailAssistantBtn->setStyleSheet(
        QStringLiteral("QPushButton#emailAssistantBtn { background: %1; border: 1px solid %2; "
                       "border-radius: 4px; color: %3; font-size: 13px; font-weight: 600; "
                       "padding: 0 14px; letter-spacing: 0.3px; }"
                       "QPushButton#emailAssistantBtn:hover { background: %4; color: %5; }")
            .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Secondary,
                 Style::Color::Input, Style::Color::Primary));
}

void MainTabBar::applyTheme()
{
    const QString groupStyle =
        QStringLiteral("QWidget#%1 { background: %2; border: 1px solid %3; border-radius: 4px; }");
    if (m_vaultContainer)
        m_vaultContainer->setStyleSheet(groupStyle.arg(
            QStringLiteral("vaultContainer"), Style::Color::Surface, Style::Color::Border));

    // The timer group, its clock and both buttons under one sheet. The separators and unit
    // letters are drawn in the digits' colour: at 8 and 10 px their strokes never reach full
    // ink, and in the fainter overlays (40 and 50 %, even 70 %) they stayed under 4.5:1 against
    // the group's background in both themes.
    if (m_timerContainer)
        m_timerContainer->setStyleSheet(
            groupStyle.arg(QStringLiteral("timerContainer"), Style::Color::Surface,
                           Style::Color::Border) +
            QStringLiteral("QWidget#timerClock, QWidget#timerUnit { background: transparent; "
                           "border: none; }"
                           "QLabel#timerSeparator, QLabel#timerNumber, QLabel#timerLetter { "
                           "background: transparent; border: none; color: %1; }"
                           "QLabel#timerSeparator { font-size: 10px; font-family: monospace; }"
                           "QLabel#timerNumber { font-size: 11px; font-family: monospace; }"
                           "QLabel#timerLetter { font-size: 8px; }")
                .arg(Style::Color::Primary) +
            segmentBtnStyle() + Style::tooltipStyle());
    // Icon buttons on the Surface of their group: the Tertiary glyph colour stays under 4.5:1
    // on the Button colour in both themes.
    for (QPushButton *button :
         {m_extensionsBtn, m_lastPassBtn, m_bitwardenBtn, m_captureBtn.get()}) {
        if (button)
            button->setStyleSheet(Style::iconButtonStyle(Style::Color::Surface));
    }
    // The vault marks are drawn white; on the light theme's Surface they take the text colour.
    // Rendered at twice the button's icon size so that they stay sharp on a dense screen.
    if (m_lastPassBtn)
        m_lastPassBtn->setIcon(
            QIcon(Style::loadThemedIcon(QStringLiteral(":/icons/lastpass.svg"), 40)));
    if (m_bitwardenBtn)
        m_bitwardenBtn->setIcon(
            QIcon(Style::loadThemedIcon(QStringLiteral(":/icons/bitwarden.svg"), 40)));
    if (m_overflowBtn)
        m_overflowBtn->setStyleSheet(glyphButtonStyle());
    // The bridge's session controls, hidden outside session mode.
    for (QComboBox *picker : {m_modelDropdown, m_effortDropdown}) {
        if (picker)
            picker->setStyleSheet(pickerStyle());
    }
    if (m_skipPermsCheck)
        m_skipPermsCheck->setStyleSheet(switchStyle());
    if (m_mediaBtn)
        m_mediaBtn->setStyleSheet(segmentBtnStyle());

    applyTabAreaStyle();
    renderTabs();
}

QString MainTabBar::segmentBtnStyle()
{
    return QStringLiteral("QPushButton { background: transparent; border: none; "
                          "border-left: 1px solid %1; border-radius: 0px; font-size: 11px; "
                          "color: %2; padding: 0px; }"
                          "QPushButton:hover { background: %3; color: %4; }")
        .arg(Style::Rgba::Overlay15, Style::Rgba::Overlay60, Style::Rgba::Overlay10,
             Style::Color::Primary);
}

QString MainTabBar::pickerStyle()
{
    return QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; "
                          "border-radius: 4px; padding: 2px 6px; font-size: 10px; }"
                          "QComboBox:hover { border-color: #4a9eff; }"
                          "QComboBox::drop-down { border: none; width: 16px; }"
                          "QComboBox::down-arrow { image: none; }"
                          "QComboBox QAbstractItemView { background: %1; color: %2; "
                          "border: 1px solid %3; selection-background-color: %4; }")
        .arg(Style::Color::Input, Style::Color::Secondary, Style::Color::Border,
             Style::Color::Surface);
}

QString MainTabBar::switchStyle()
{
    return QStringLiteral("QCheckBox { color: %1; font-size: 10px; spacing: 4px; }"
                          "QCheckBox::indicator { width: 18px; height: 18px; }")
        .arg(Style::Color::Secondary);
}

bool MainTabBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lastPassBtn) {
        if (handleLastPassButtonEvent(event))
            return true;
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool left = mouse->button() == Qt::LeftButton;
    const bool right = mouse->button() == Qt::RightButton;
    if (!left && !right)
        return QWidget::eventFilter(watched, event);

    if (m_twMode) {
        const QVariant channel = watched->property("channelId");
        if (channel.isValid()) {
            if (left) {
                closeOverflowPopup();
                emit twSessionSelected(channel.toString());
            } else {
                emit twSessionRenameRequested(channel.toString(), QCursor::pos());
            }
            return true;
        }
    }

    const QVariant group = watched->property("groupId");
    if (group.isValid()) {
        if (left)
            emit toggleGroupCollapseRequested(m_profileId, group.toString());
        else
            showGroupContextMenu(group.toString(), QCursor::pos());
        return true;
    }

    const QVariant tab = watched->property("tabId");
    const QVariant profile = watched->property("profileId");
    if (tab.isValid() && profile.isValid()) {
        if (left) {
            closeOverflowPopup();
            emit tabSelected(profile.toString(), tab.toString());
        } else {
            emit tabContextMenuRequested(profile.toString(), tab.toString(), QCursor::pos());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool MainTabBar::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The bar's layout has just placed its children: a control shown, hidden or grown beside
    // the tabs (the assistant button after sign-in, the session controls) changes the room
    // the tabs were laid out for without resizing the bar.
    if (event->type() == QEvent::LayoutRequest && m_mainLayout && isVisible() &&
        computeAvailableTabWidth() != m_laidOutRoom)
        queueResizeRender();
    return handled;
}

void MainTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    queueResizeRender();
}

void MainTabBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A render while hidden left the tab area empty; lay it out now that the bar has a width.
    if (m_layoutWhenShown)
        queueResizeRender();
}

void MainTabBar::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The tabs moved on screen with the bar (a sidebar changing width, for one).
    emit tabLayoutChanged();
}

void MainTabBar::queueResizeRender()
{
    if (m_resizeRenderPending)
        return;
    m_resizeRenderPending = true;
    QTimer::singleShot(16, this, [this] {
        m_resizeRenderPending = false;
        renderTabs();
    });
}
