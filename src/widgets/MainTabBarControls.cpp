// MainTabBar: the time tracker, the media button, the password-vault buttons and the avatar.
#include "MainTabBar.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

#include "style/Style.h"

namespace {

constexpr int AvatarSide = 28;
constexpr int MaxAvatarPixels = 8192;
constexpr int MaxCachedAvatars = 4;

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

void MainTabBar::updateTimerDisplay(qint64 seconds, bool running)
{
    // An elapsed time below zero (a clock set back) reads as zero rather than as "-1".
    seconds = qMax<qint64>(seconds, 0);
    const qint64 days = seconds / 86400;
    const qint64 hours = (seconds % 86400) / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const qint64 secs = seconds % 60;
    m_timerNumbers.at(0)->setText(twoDigits(days));
    m_timerNumbers.at(1)->setText(twoDigits(hours));
    m_timerNumbers.at(2)->setText(twoDigits(minutes));
    m_timerNumbers.at(3)->setText(twoDigits(secs));

    const bool showDays = days >= 1;
    const bool showHours = showDays || seconds % 86400 >= 3600;
    m_timerUnits.at(0)->setVisible(showDays);
    m_timerSeparators.at(0)->setVisible(showDays);
    m_timerUnits.at(1)->setVisible(showHours);
    m_timerSeparators.at(1)->setVisible(showHours);
    m_timerUnits.at(2)->show();
    m_timerUnits.at(3)->show();
    m_timerSeparators.at(2)->show();

    if (running) {
        m_recordBtn->setText(QStringLiteral("⏸"));
        m_recordBtn->setToolTip(tr("Stop Recording"));
    } else {
        m_recordBtn->setText(QStringLiteral("⏺"));
        m_recordBtn->setToolTip(tr("Start Recording"));
    }
}

void MainTabBar::setPanelState(int state)
{
    m_panelState = state;
    switch (state) {
    case 0:
        m_panelArrowBtn->setText(QStringLiteral("→"));
        m_panelArrowBtn->setToolTip(tr("Show Time Tracking Panel"));
        break;
    case 1:
        m_panelArrowBtn->setText(QStringLiteral("←"));
        m_panelArrowBtn->setToolTip(tr("Collapse Time Tracking Panel"));
        break;
    case 2:
        m_panelArrowBtn->setText(QStringLiteral("↓"));
        m_panelArrowBtn->setToolTip(tr("Hide Time Tracking Panel"));
        break;
    default:
        break;
    }
}

void MainTabBar::updateMediaIndicator(const QList<TabMediaState> &states)
{
    m_mediaStates = states;
    if (states.isEmpty()) {
        m_mediaBtn->hide();
        return;
    }
    bool camera = false;
    bool microphone = false;
    bool audio = false;
    for (const TabMediaState &state : states) {
        camera = camera || state.camera;
        microphone = microphone || state.microphone;
        audio = audio || state.audio;
    }
    QString text;
    if (camera)
        text += QStringLiteral("📷");
    if (microphone)
        text += QStringLiteral("🎤");
    if (audio)
        text += QStringLiteral("🔊");
    m_mediaBtn->setText(text);
    m_mediaBtn->setToolTip(tr("%n tab(s) with active media", nullptr, int(states.size())));
    m_mediaBtn->show();
}

void MainTabBar::showMediaDropdown()
{
    if (m_mediaStates.isEmpty())
        return;
    QPointer<QMenu> menu = new QMenu(this);
    menu->setStyleSheet(
        QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 4px; "
                       "padding: 4px 0px; }"
                       "QMenu::item { padding: 6px 12px; color: %3; font-size: 13px; }"
                       "QMenu::item:selected { background: %4; }")
            .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Primary,
                 Style::Color::ButtonHover));
    for (const TabMediaState &state : qAsConst(m_mediaStates)) {
        QString text;
        if (state.camera)
            text += QStringLiteral("📷 ");
        if (state.microphone)
            text += QStringLiteral("🎤 ");
        if (state.audio)
            text += QStringLiteral("🔊 ");
        text += state.title.isEmpty() ? tr("Untitled") : state.title;
        const QString key = state.browserKey;
        menu->addAction(text, this, [this, key] { emit mediaTabRequested(key); });
    }
    menu->exec(m_mediaBtn->mapToGlobal(QPoint(0, m_mediaBtn->height())));
    delete menu.data();
}

void MainTabBar::setPasswordManagerVisibility(bool lastPassAvailable, bool bitwardenAvailable)
{
    m_lastPassBtn->setVisible(lastPassAvailable);
    m_bitwardenBtn->setVisible(bitwardenAvailable);
    // Leaving session mode puts back what was remembered on entering it; a login or logout in
    // between must not be undone by that.
    m_lastPassWasShown = lastPassAvailable;
    m_bitwardenWasShown = bitwardenAvailable;
}

void MainTabBar::updateLastPassSearchHook()
{
    if (!m_lastPassBtn)
        return;
    m_lastPassBtn->removeEventFilter(this);
    if (m_groupMode) {
        m_lastPassBtn->setToolTip(tr("Fill password (LastPass)"));
        return;
    }
    m_lastPassBtn->installEventFilter(this);
    m_lastPassBtn->setToolTip(tr("Fill password (LastPass)\nRight-click to search the vault"));
}

bool MainTabBar::handleLastPassButtonEvent(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
        return false;
    emit lastPassSearchRequested();
    return true;
}

void MainTabBar::updateProfileAvatar(const QString &avatar, const QColor &color)
{
    QPixmap round;
    if (!avatar.isEmpty() && avatar.startsWith(QLatin1String("data:"))) {
        const auto cached = m_avatarCache.constFind(avatar);
        if (cached != m_avatarCache.constEnd()) {
            round = *cached;
        } else {
            const QImage image = Style::imageFromDataUrl(avatar, MaxAvatarBytes, MaxAvatarPixels);
            if (!image.isNull()) {
                const QImage scaled =
                    image.scaled(AvatarSide, AvatarSide, Qt::KeepAspectRatioByExpanding,
                                 Qt::SmoothTransformation);
                round = QPixmap(AvatarSide, AvatarSide);
                round.fill(Qt::transparent);
                QPainter painter(&round);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                QPainterPath circle;
                circle.addEllipse(0, 0, AvatarSide, AvatarSide);
                painter.setClipPath(circle);
                painter.drawImage((AvatarSide - scaled.width()) / 2,
                                  (AvatarSide - scaled.height()) / 2, scaled);
            }
            // Only a few profiles; the texts are large, so keep just the latest ones.
            if (m_avatarCache.size() >= MaxCachedAvatars)
                m_avatarCache.clear();
            m_avatarCache.insert(avatar, round);
        }
    }
    if (!round.isNull()) {
        m_profileAvatar->setPixmap(round);
        m_profileAvatar->setStyleSheet(QStringLiteral("background: transparent;") +
                                       Style::tooltipStyle());
        return;
    }
    m_profileAvatar->clear();
    m_profileAvatar->setStyleSheet(
        QStringLiteral("background-color: %1;border-radius: %2px;").arg(color.name()).arg(14));
}
