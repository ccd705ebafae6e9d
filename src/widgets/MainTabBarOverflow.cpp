// MainTabBar: the overflow popup, the close animation and the group chip menu.
#include "MainTabBar.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QParallelAnimationGroup>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <memory>

#include "style/Style.h"

namespace {

QString transparentStyle()
{
    return QStringLiteral("background: transparent; border: none;") + Style::tooltipStyle();
}

QString itemLabelStyle(const QString &color, int size)
{
    return QStringLiteral("color: %1; font-size: %2px; background: transparent; border: none;")
        .arg(color)
        .arg(size);
}

QString elided(const QLabel *label, const QString &text, int size, int width)
{
    QFont font = label->font();
    font.setPixelSize(size);
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace

QString MainTabBar::overflowItemStyle(bool active)
{
    if (active)
        return QStringLiteral("QWidget { background: %1; border: 1px solid %2; "
                              "border-top-left-radius: 8px; border-top-right-radius: 0px; "
                              "border-bottom-left-radius: 0px; border-bottom-right-radius: 0px; }"
                              "QWidget:hover { background: %3; }")
            .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Input);
    return QStringLiteral("QWidget { background: %1; border: 1px solid %2; "
                          "border-top-left-radius: 8px; border-top-right-radius: 0px; "
                          "border-bottom-left-radius: 0px; border-bottom-right-radius: 0px; }"
                          "QWidget:hover { background: %3; border-color: %4; }")
        .arg(Style::Color::Input, Style::Color::Surface, Style::Color::Button,
             Style::Color::Border);
}

void MainTabBar::buildOverflowPopup(const QList<int> &positions, bool sessionMode, int, int)
{
    // Only the click: disconnecting everything would also cut the style-sheet cache from the
    // button's destroyed signal, and the next application style sheet would touch freed memory.
    QObject::disconnect(m_overflowBtn, &QPushButton::clicked, nullptr, nullptr);
    m_overflowBtn->setVisible(!positions.isEmpty());
    if (positions.isEmpty())
        return;
    const QList<int> copy = positions;
    connect(m_overflowBtn, &QPushButton::clicked, this,
            [this, copy, sessionMode] { showOverflowPopup(copy, sessionMode); });
}

void MainTabBar::showOverflowPopup(const QList<int> &positions, bool sessionMode)
{
    auto *popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setAttribute(Qt::WA_StyledBackground);
    popup->setObjectName(QStringLiteral("overflowPopup"));
    popup->setStyleSheet(
        QStringLiteral("QWidget#overflowPopup { background: %1; border: 1px solid %2; "
                       "border-radius: %3px; }")
            .arg(Style::Color::Surface, Style::Color::Border)
            .arg(8));
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(3);

    const QList<Tab> &source = sessionMode ? m_twSessions : m_tabs;
    for (int position : positions) {
        if (position < 0 || position >= source.size())
            continue;
        layout->addWidget(buildOverflowRow(source.at(position), sessionMode, popup));
    }
    popup->adjustSize();
    popup->move(m_overflowBtn->mapToGlobal(QPoint(0, m_overflowBtn->height())));
    popup->show();
}

QWidget *MainTabBar::buildOverflowRow(const Tab &item, bool sessionMode, QWidget *popup)
{
    const QString id = item.id;
    const QString profileId = m_profileId;
    const bool active = sessionMode ? id == m_currentTwSessionId : id == m_currentTabId;
    const QPointer<QWidget> popupGuard(popup);

    auto *row = new QWidget(popup);
    row->setFixedSize(200, 28);
    row->setStyleSheet(transparentStyle());
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);

    auto *entry = new QWidget(row);
    entry->setFixedSize(179, 28);
    entry->setAttribute(Qt::WA_Hover);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setStyleSheet(overflowItemStyle(active));
    if (sessionMode) {
        entry->setProperty("channelId", id);
    } else {
        entry->setProperty("tabId", id);
        entry->setProperty("profileId", profileId);
    }
    entry->installEventFilter(this);
    auto *entryLayout = new QHBoxLayout(entry);
    entryLayout->setContentsMargins(8, 0, 8, 0);
    entryLayout->setSpacing(6);

    auto *icon = new QLabel(entry);
    icon->setMinimumSize(16, 16);
    icon->setMaximumSize(18, 18);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(transparentStyle());
    if (sessionMode) {
        const QPixmap image(QStringLiteral(":/icons/tidewrangler.svg"));
        if (!image.isNull())
            icon->setPixmap(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        setFavicon(icon, item.favicon);
    }
    entryLayout->addWidget(icon);

    const QString titleColor = active ? Style::Color::Primary : Style::Color::Tertiary;
    if (sessionMode) {
        auto *text = new QWidget(entry);
        text->setStyleSheet(transparentStyle());
        auto *textLayout = new QVBoxLayout(text);
        textLayout->setContentsMargins(0, 0, 0, 0);
        textLayout->setSpacing(0);
        auto *name = new QLabel(text);
        name->setTextFormat(Qt::PlainText); // titles come from pages and the agent
        name->setStyleSheet(itemLabelStyle(titleColor, 12));
        name->setText(elided(name, item.title, 12, 127));
        textLayout->addWidget(name);
        if (!item.subtitle.isEmpty()) {
            auto *subtitle = new QLabel(text);
            subtitle->setTextFormat(Qt::PlainText);
            subtitle->setText(item.subtitle);
            subtitle->setStyleSheet(itemLabelStyle(Style::Color::Tertiary, 8));
            textLayout->addWidget(subtitle);
        }
        entryLayout->addWidget(text, 1);
    } else {
        auto *title = new QLabel(entry);
        title->setTextFormat(Qt::PlainText); // page titles
        title->setStyleSheet(itemLabelStyle(titleColor, 12));
        title->setText(elided(title, item.title, 12, 127));
        entryLayout->addWidget(title, 1);
    }

    if (sessionMode || !item.isPinned) {
        auto *close = new QPushButton(entry);
        close->setFixedSize(16, 16);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        close->setIconSize(QSize(10, 10));
        close->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
        connect(close, &QPushButton::clicked, this,
                [this, row, id, sessionMode, profileId, popupGuard] {
                    animateTabClose(row, id, sessionMode, profileId, true, popupGuard);
                });
        entryLayout->addWidget(close);
    }
    rowLayout->addWidget(entry);

    if (!sessionMode || !m_floatingSessionIds.contains(id)) {
        auto *side = new QPushButton(QStringLiteral("↗"), row);
        side->setFixedSize(21, 28);
        side->setCursor(Qt::PointingHandCursor);
        side->setStyleSheet(tabPopoutButtonStyle());
        side->setToolTip(sessionMode ? tr("Pop out to floating window")
                                     : tr("Open in default browser"));
        connect(side, &QPushButton::clicked, this, [this, popupGuard, sessionMode, id, profileId] {
            if (popupGuard)
                popupGuard->close();
            if (sessionMode)
                emit twSessionPopoutRequested(id);
            else
                emit openInExternalBrowserRequested(profileId, id, QString());
        });
        rowLayout->addWidget(side);
    }
    return row;
}

void MainTabBar::closeOverflowPopup()
{
    const QList<QWidget *> popups = findChildren<QWidget *>(QStringLiteral("overflowPopup"));
    for (QWidget *popup : popups) {
        if (popup->isVisible())
            popup->close();
    }
}

void MainTabBar::animateTabClose(QWidget *widget, const QString &id, bool isSession,
                                 const QString &profileId, bool fromPopup, QWidget *popup)
{
    // A second click on the fading item's close button is the same close.
    if (!widget || widget->property("tsvClosing").toBool())
        return;
    widget->setProperty("tsvClosing", true);

    struct CloseJob
    {
        QString id;
        bool isSession = false;
        QString profileId;
        QPointer<QWidget> popup;
        bool done = false;
    };
    auto job = std::make_shared<CloseJob>();
    job->id = id;
    job->isSession = isSession;
    job->profileId = profileId;
    job->popup = popup;
    auto finish = [this, job] {
        if (job->done || m_tearingDown)
            return;
        job->done = true;
        if (job->popup)
            job->popup->close();
        emitCloseSignal(job->id, job->isSession, job->profileId);
    };
    // A render (a new title or favicon) or a popup closed by an outside click destroys the item
    // before its animation ends; the close the user asked for must still go out, once.
    connect(widget, &QObject::destroyed, this, finish);

    const QPointer<QWidget> target(widget);
    auto *effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(100);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade, &QPropertyAnimation::finished, this, [this, target, fromPopup, finish] {
        if (!target) {
            finish();
            return;
        }
        QList<QWidget *> followers;
        QPoint shift;
        if (fromPopup) {
            QWidget *parent = target->parentWidget();
            auto *list = parent ? qobject_cast<QVBoxLayout *>(parent->layout()) : nullptr;
            if (!list) {
                finish();
                return;
            }
            const int at = list->indexOf(target.data());
            for (int i = at + 1; at >= 0 && i < list->count(); ++i) {
                if (QWidget *follower = list->itemAt(i)->widget())
                    followers << follower;
            }
            shift = QPoint(0, -(target->height() + 3));
        } else {
            const int at = m_tabLayout->indexOf(target.data());
            for (int i = at + 1; at >= 0 && i < m_tabLayout->count(); ++i) {
                if (QWidget *follower = m_tabLayout->itemAt(i)->widget())
                    followers << follower;
            }
            shift = QPoint(-(target->width() + 3), 0);
        }
        // Keep the item's room while the followers slide into it, or the layout would jump
        // them there before the slide starts.
        QSizePolicy policy = target->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        target->setSizePolicy(policy);
        target->hide();
        if (followers.isEmpty()) {
            finish();
            return;
        }
        auto *slide = new QParallelAnimationGroup(this);
        for (QWidget *follower : qAsConst(followers)) {
            auto *move = new QPropertyAnimation(follower, "pos", slide);
            move->setDuration(150);
            move->setStartValue(follower->pos());
            move->setEndValue(follower->pos() + shift);
            move->setEasingCurve(QEasingCurve::OutCubic);
            slide->addAnimation(move);
        }
        connect(slide, &QParallelAnimationGroup::finished, this, finish);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainTabBar::emitCloseSignal(const QString &id, bool isSession, const QString &profileId)
{
    if (isSession)
        emit twSessionCloseRequested(id);
    else
        emit tabCloseRequested(profileId, id);
}

void MainTabBar::showGroupContextMenu(const QString &groupId, const QPoint &globalPos)
{
    const TabGroup *group = nullptr;
    for (const TabGroup &candidate : qAsConst(m_groups)) {
        if (candidate.id == groupId) {
            group = &candidate;
            break;
        }
    }
    if (!group || group->id.isEmpty())
        return;
    const QString profileId = m_profileId;
    const QString id = group->id;
    const QString name = group->name;
    const TabGroupColor currentColor = group->color;

    QPointer<QMenu> menu = new QMenu(this);
    menu->setStyleSheet(Style::menuStyle(0, Style::Color::Surface, QString()));

    auto *nameField = new QLineEdit(name);
    nameField->setPlaceholderText(tr("Name this group"));
    nameField->setStyleSheet(
        QStringLiteral("QLineEdit {    background: %1; color: %2; border: 1px solid %3;    "
                       "border-radius: %4px; padding: %5px %6px;    font-size: %7px;}")
            .arg(Style::Color::Input, Style::Color::Primary, Style::Color::Border)
            .arg(4)
            .arg(4)
            .arg(8)
            .arg(11));
    connect(nameField, &QLineEdit::editingFinished, this, [this, nameField, profileId, id] {
        const QString trimmed = nameField->text().trimmed();
        if (!trimmed.isEmpty())
            emit renameGroupRequested(profileId, id, trimmed);
    });
    auto *nameAction = new QWidgetAction(menu);
    nameAction->setDefaultWidget(nameField);
    menu->addAction(nameAction);
    menu->addSeparator();

    auto *swatches = new QWidget;
    auto *swatchLayout = new QHBoxLayout(swatches);
    swatchLayout->setContentsMargins(8, 4, 8, 4);
    swatchLayout->setSpacing(4);
    for (int c = 0; c <= 8; ++c) {
        auto *swatch = new QPushButton(swatches);
        swatch->setFixedSize(16, 16);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setProperty("groupColor", c);
        const QString border = c == currentColor
                                   ? QStringLiteral("2px solid %1").arg(Style::Color::Primary)
                                   : QStringLiteral("none");
        swatch->setStyleSheet(QStringLiteral("QPushButton {    background: %1; border: %4; "
                                             "border-radius: %2px;}QPushButton:hover { border: "
                                             "2px solid %3; }")
                                  .arg(QString::fromLatin1(groupColorHex(c)))
                                  .arg(8)
                                  .arg(Style::Color::Primary, border));
        connect(swatch, &QPushButton::clicked, this, [this, menu, profileId, id, c] {
            emit recolorGroupRequested(profileId, id, c);
            if (menu)
                menu->close();
        });
        swatchLayout->addWidget(swatch);
    }
    auto *swatchAction = new QWidgetAction(menu);
    swatchAction->setDefaultWidget(swatches);
    menu->addAction(swatchAction);
    menu->addSeparator();

    menu->addAction(tr("Edit group..."), this,
                    [this, profileId, id] { emit editTabGroupRequested(profileId, id); });
    if (!m_groupMode)
        menu->addAction(tr("Pop out group"), this,
                        [this, profileId, id] { emit popoutGroupRequested(profileId, id); });
    menu->addSeparator();
    menu->addAction(tr("Close group"), this,
                    [this, profileId, id] { emit closeGroupRequested(profileId, id); });

    menu->exec(globalPos);
    delete menu.data();
}
