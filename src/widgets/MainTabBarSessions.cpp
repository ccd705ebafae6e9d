// MainTabBar: the agent-session mode, its tabs and its pickers.
#include "MainTabBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "style/Style.h"
#include "widgets/FocusIndicator.h"

namespace {

QString transparentStyle()
{
    return QStringLiteral("background: transparent; border: none;") + Style::tooltipStyle();
}

QString sessionLabelStyle(const QString &color, int size)
{
    return QStringLiteral("color: %1; font-size: %2px; border: none; background: transparent;")
        .arg(color)
        .arg(size);
}

const QPixmap &sessionIcon()
{
    static const QPixmap icon = [] {
        const QPixmap image(QStringLiteral(":/icons/tidewrangler.svg"));
        return image.isNull() ? image
                              : image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }();
    return icon;
}

} // namespace

void MainTabBar::setTwMode(bool on)
{
    if (m_twMode == on)
        return;
    m_twMode = on;
    m_modelDropdown->setVisible(on);
    m_skipPermsCheck->setVisible(on);
    updateEffortDropdown();

    if (on) {
        // The buttons' own state, whether or not their group is on screen.
        m_lastPassWasShown = !m_lastPassBtn->isHidden();
        m_bitwardenWasShown = !m_bitwardenBtn->isHidden();
        m_vaultContainer->hide();
        m_newTabBtn->setToolTip(tr("New Session"));
        renderTabs();
        return;
    }
    m_overflowBtn->hide();
    m_vaultContainer->show();
    m_lastPassBtn->setVisible(m_lastPassWasShown);
    m_bitwardenBtn->setVisible(m_bitwardenWasShown);
    m_newTabBtn->setToolTip(tr("New Tab"));
    m_twSessions.clear();
    m_currentTwSessionId.clear();
    renderTabs();
}

void MainTabBar::updateTwSessions(const QList<Tab> &sessions, const QString &currentId)
{
    m_twSessions = sessions;
    m_currentTwSessionId = currentId;
    if (m_twMode)
        renderTwTabs();
}

void MainTabBar::setFloatingSessionIds(const QSet<QString> &ids)
{
    m_floatingSessionIds = ids;
}

void MainTabBar::setConnectionStatus(bool) {}

void MainTabBar::setModelCatalog(const QList<TwModelInfo> &models)
{
    m_models = models;
    const QString remembered = m_modelDropdown->currentData(Qt::UserRole).toString();
    {
        const QSignalBlocker blocker(m_modelDropdown);
        m_modelDropdown->clear();
        for (const TwModelInfo &model : models)
            m_modelDropdown->addItem(model.label, model.id);
        const int at = remembered.isEmpty() ? -1 : m_modelDropdown->findData(remembered);
        m_modelDropdown->setCurrentIndex(at >= 0 ? at : (models.isEmpty() ? -1 : 0));
    }
    updateEffortDropdown();
}

void MainTabBar::updateEffortDropdown()
{
    if (!m_modelDropdown || !m_effortDropdown)
        return;
    const QString modelId = m_modelDropdown->currentData(Qt::UserRole).toString();
    QStringList levels;
    for (const TwModelInfo &model : qAsConst(m_models)) {
        if (model.id == modelId) {
            levels = model.effortLevels;
            break;
        }
    }
    const QString remembered = m_effortDropdown->currentData(Qt::UserRole).toString();
    {
        const QSignalBlocker blocker(m_effortDropdown);
        m_effortDropdown->clear();
        for (const QString &level : qAsConst(levels)) {
            const QString text = level.isEmpty() ? level : level.at(0).toUpper() + level.mid(1);
            m_effortDropdown->addItem(text, level);
        }
        if (!remembered.isEmpty()) {
            const int at = m_effortDropdown->findData(remembered);
            if (at >= 0)
                m_effortDropdown->setCurrentIndex(at);
        }
    }
    m_effortDropdown->setVisible(m_twMode && !levels.isEmpty());
}

void MainTabBar::renderTwTabs()
{
    layOutSessionTabs();
    emit tabLayoutChanged();
}

void MainTabBar::layOutSessionTabs()
{
    if (!m_tabContainer || !m_tabLayout)
        return;
    m_tabGroupBtn->hide();
    // Built while hidden and shown once at the end: every child shown inside a visible
    // container lays the whole container out again, which made a render quadratic.
    m_tabContainer->hide();
    clearTabContainer();
    m_tabLayout->setSpacing(3);

    if (m_twSessions.isEmpty()) {
        m_tabContainer->hide();
        m_overflowBtn->hide();
        buildOverflowPopup({}, true, 0, 0);
        m_newTabBtn->setText(tr("New Session"));
        // Style first: replacing a style sheet puts back the sizes of the one before.
        m_newTabBtn->setStyleSheet(Style::primaryButtonStyle());
        m_newTabBtn->setMinimumSize(80, 28);
        m_newTabBtn->setMaximumSize(QWIDGETSIZE_MAX, 28);
        m_mainLayout->setAlignment(m_newTabBtn, Qt::AlignVCenter);
        m_mainLayout->setAlignment(m_modelDropdown, Qt::AlignVCenter);
        m_newTabBtn->show();
        return;
    }

    m_newTabBtn->setText(QStringLiteral("+"));
    m_newTabBtn->setStyleSheet(newTabButtonStyle());
    m_newTabBtn->setFixedSize(28, 28);
    m_mainLayout->setAlignment(m_newTabBtn, Qt::AlignBottom);
    m_mainLayout->setAlignment(m_modelDropdown, Qt::AlignBottom);
    m_newTabBtn->show();

    const int available = computeAvailableTabWidth();
    if (shouldDeferLayout())
        return;

    const int count = m_twSessions.size();
    const int middle = computeCompressedMiddle(count, available, 30, 43, 3, 127, 40);
    int activeIndex = -1;
    for (int i = 0; i < count; ++i) {
        if (m_twSessions.at(i).id == m_currentTwSessionId)
            activeIndex = i;
    }
    const int reserve =
        (m_overflowBtn->width() > 0 ? m_overflowBtn->width() : 28) + m_mainLayout->spacing();
    const TabOverflowSplit split =
        computeVisibleAndOverflow(count, activeIndex, middle + 73, 3, available, reserve);
    buildOverflowPopup(split.overflow, true, middle + 73, middle);

    QWidget *activeTab = nullptr;
    for (int position : split.visible) {
        const Tab &session = m_twSessions.at(position);
        const bool active = session.id == m_currentTwSessionId;
        QWidget *tab =
            buildSessionTab(session, active, m_floatingSessionIds.contains(session.id), middle);
        if (active)
            activeTab = tab;
        m_tabLayout->addWidget(tab, 0, Qt::AlignBottom);
    }
    m_tabLayout->addStretch();
    m_tabContainer->show();
    if (activeTab)
        activeTab->raise();
}

QWidget *MainTabBar::buildSessionTab(const Tab &session, bool active, bool floating, int middle)
{
    const int height = active ? 29 : 28;
    const QString id = session.id;

    auto *tab = new QWidget(m_tabContainer);
    tab->setFixedSize(middle + (floating ? 52 : 73), height);
    tab->setStyleSheet(transparentStyle());
    auto *tabLayout = new QHBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);

    auto *body = new QWidget(tab);
    body->setFixedSize(middle + 52, height);
    body->setProperty("channelId", id);
    body->installEventFilter(this);
    body->setAttribute(Qt::WA_Hover);
    body->setCursor(Qt::PointingHandCursor);
    body->setStyleSheet(tabStyle(active));
    FocusIndicator::createDot(body, 4, 2);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(8, 0, 8, 0);
    bodyLayout->setSpacing(6);

    auto *icon = new QLabel(body);
    icon->setFixedSize(16, 16);
    icon->setAlignment(Qt::AlignCenter);
    if (!sessionIcon().isNull()) {
        icon->setPixmap(sessionIcon());
        icon->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    } else {
        icon->setText(QStringLiteral("🤖"));
        icon->setStyleSheet(
            QStringLiteral("font-size: %1px; border: none; background: transparent;").arg(14));
    }
    bodyLayout->addWidget(icon);

    auto *text = new QWidget(body);
    text->setStyleSheet(transparentStyle());
    auto *textLayout = new QVBoxLayout(text);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    auto *title = new QLabel(text);
    title->setTextFormat(Qt::PlainText); // session titles are not markup
    title->setStyleSheet(
        sessionLabelStyle(active ? Style::Color::Primary : Style::Color::Secondary, 12));
    title->setText(elidedText(title, session.title, 12, middle));
    textLayout->addWidget(title);
    if (!session.subtitle.isEmpty()) {
        auto *subtitle = new QLabel(text);
        subtitle->setTextFormat(Qt::PlainText);
        subtitle->setText(session.subtitle);
        subtitle->setStyleSheet(sessionLabelStyle(Style::Color::Secondary, 8));
        textLayout->addWidget(subtitle);
    }
    bodyLayout->addWidget(text, 1);

    auto *close = new QPushButton(body);
    close->setFixedSize(16, 16);
    close->setIcon(closeIcon());
    close->setIconSize(QSize(10, 10));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
    connect(close, &QPushButton::clicked, this,
            [this, tab, id] { animateTabClose(tab, id, true, QString(), false, nullptr); });
    bodyLayout->addWidget(close);
    tabLayout->addWidget(body);

    if (!floating) {
        auto *popout = new QPushButton(QStringLiteral("↗"), tab);
        popout->setFixedSize(21, height);
        popout->setToolTip(tr("Pop out to floating window"));
        popout->setCursor(Qt::PointingHandCursor);
        popout->setStyleSheet(tabPopoutButtonStyle());
        connect(popout, &QPushButton::clicked, this,
                [this, id] { emit twSessionPopoutRequested(id); });
        tabLayout->addWidget(popout);
    }
    return tab;
}
