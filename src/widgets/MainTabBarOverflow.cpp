// MainTabBar: the overflow popup, the close animation and the group chip menu.
#include "MainTabBar.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QParallelAnimationGroup>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>

#include <functional>
#include <memory>

#include "style/Style.h"

namespace {

constexpr int RowHeight = 28;
constexpr int RowSpacing = 3;
constexpr int ListMargin = 8;
constexpr int PopupBorder = 1;
// At least one row stays visible however little room the screen leaves.
constexpr int MinPopupHeight = 2 * ListMargin + RowHeight;

// The popup's list of rows, laid out at their full height and shifted up by the scroll offset;
// rows reaching over the popup's border are masked so that the border stays whole.
class ScrollingList : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;

    void setOffset(int offset)
    {
        m_offset = offset;
        if (parentWidget())
            setGeometry(parentWidget()->rect());
    }

    void setGeometry(const QRect &rect) override
    {
        QRect all = rect.translated(0, -m_offset);
        all.setHeight(sizeHint().height());
        QVBoxLayout::setGeometry(all);
        const QRect inside = rect.adjusted(PopupBorder, PopupBorder, -PopupBorder, -PopupBorder);
        for (int i = 0; i < count(); ++i) {
            QWidget *row = itemAt(i)->widget();
            if (!row)
                continue;
            const QRect shown = row->geometry() & inside;
            if (shown == row->geometry())
                row->clearMask();
            else if (shown.isEmpty())
                row->setMask(QRegion(-1, -1, 1, 1)); // an empty mask would show everything
            else
                row->setMask(QRegion(shown.translated(-row->pos())));
        }
    }

private:
    int m_offset = 0;
};

// The overflow popup: a top-level popup window listing rows that the bar builds on demand, top
// down, as they scroll into view; a list of thousands of tabs costs only the rows looked at.
class OverflowPopup : public QWidget
{
public:
    using RowBuilder = std::function<QWidget *(int index, QWidget *popup)>;

    OverflowPopup(QWidget *parent, int rowCount, RowBuilder build)
        : QWidget(parent, Qt::Popup)
        , m_rowCount(rowCount)
        , m_build(std::move(build))
    {
        m_list = new ScrollingList(this);
        m_list->setContentsMargins(ListMargin, ListMargin, ListMargin, ListMargin);
        m_list->setSpacing(RowSpacing);
        // The popup's height is set from the screen, not from the rows.
        m_list->setSizeConstraint(QLayout::SetNoConstraint);
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        m_scrollBar->setObjectName(QStringLiteral("overflowScrollBar"));
        m_scrollBar->hide();
        connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
            ensureRows(rowsFor(value + height()));
            m_list->setOffset(value);
        });
    }

    // Full height of the list with every row.
    int contentHeight() const
    {
        return 2 * ListMargin + m_rowCount * RowHeight + qMax(m_rowCount - 1, 0) * RowSpacing;
    }

    // Sizes the popup to `height` (at most the content) and builds the rows it shows.
    void fit(int width, int height)
    {
        height = qMin(height, contentHeight());
        ensureRows(rowsFor(height));
        resize(width, height);
        const int hidden = contentHeight() - height;
        m_scrollBar->setRange(0, qMax(hidden, 0));
        m_scrollBar->setPageStep(height);
        m_scrollBar->setSingleStep(RowHeight + RowSpacing);
        m_scrollBar->setVisible(hidden > 0);
        // In the right margin, inside the border: the rows keep their width.
        const int barWidth = ListMargin - PopupBorder;
        m_scrollBar->setGeometry(width - PopupBorder - barWidth, PopupBorder, barWidth,
                                 height - 2 * PopupBorder);
    }

    int builtRows() const { return m_list->count(); }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (m_scrollBar->isVisible())
            QCoreApplication::sendEvent(m_scrollBar, event);
        else
            QWidget::wheelEvent(event);
    }

private:
    // The number of rows that reach down to `bottom` in list coordinates, plus one for the
    // next scroll step.
    int rowsFor(int bottom) const
    {
        return qMin(m_rowCount, (bottom - ListMargin) / (RowHeight + RowSpacing) + 2);
    }

    void ensureRows(int count)
    {
        while (m_list->count() < count) {
            QWidget *row = m_build(m_list->count(), this);
            m_list->addWidget(row);
            row->show();
        }
    }

    ScrollingList *m_list = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    int m_rowCount = 0;
    RowBuilder m_build;
};

} // namespace

QString MainTabBar::overflowItemStyle(bool active, const QString &selector)
{
    if (active)
        return QStringLiteral("%4 { background: %1; border: 1px solid %2; "
                              "border-top-left-radius: 8px; border-top-right-radius: 0px; "
                              "border-bottom-left-radius: 0px; border-bottom-right-radius: 0px; }"
                              "%4:hover { background: %3; }")
            .arg(Style::Color::Surface, Style::Color::Border, Style::Color::Input, selector);
    return QStringLiteral("%5 { background: %1; border: 1px solid %2; "
                          "border-top-left-radius: 8px; border-top-right-radius: 0px; "
                          "border-bottom-left-radius: 0px; border-bottom-right-radius: 0px; }"
                          "%5:hover { background: %3; border-color: %4; }")
        .arg(Style::Color::Input, Style::Color::Surface, Style::Color::Button, Style::Color::Border,
             selector);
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
    const QList<Tab> &source = sessionMode ? m_twSessions : m_tabs;
    QList<int> listed;
    for (int position : positions) {
        if (position >= 0 && position < source.size())
            listed << position;
    }
    // Rows are built from copies: the bar's lists may change while the popup is open.
    const QList<Tab> items = source;
    auto *popup = new OverflowPopup(
        this, int(listed.size()), [this, items, listed, sessionMode](int index, QWidget *popup) {
            return buildOverflowRow(items.at(listed.at(index)), sessionMode, popup);
        });
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setAttribute(Qt::WA_StyledBackground);
    popup->setObjectName(QStringLiteral("overflowPopup"));
    popup->setStyleSheet(overflowPopupStyle());

    // Below the button as far as the screen allows; above it when there is more room there.
    const QPoint below = m_overflowBtn->mapToGlobal(QPoint(0, m_overflowBtn->height()));
    const QPoint above = m_overflowBtn->mapToGlobal(QPoint(0, 0));
    const QRect screen = m_overflowBtn->screen()->availableGeometry();
    const int roomBelow = screen.bottom() + 1 - below.y();
    const int roomAbove = above.y() - screen.top();
    const int full = popup->contentHeight();
    int height = full;
    QPoint at = below;
    if (full > roomBelow) {
        if (roomBelow >= roomAbove) {
            height = qMax(roomBelow, MinPopupHeight);
        } else {
            height = qMax(qMin(full, roomAbove), MinPopupHeight);
            at = QPoint(above.x(), above.y() - height);
        }
    }
    popup->fit(200 + 2 * ListMargin, height);
    popup->move(at);
    popup->show();
}

QString MainTabBar::overflowPopupStyle()
{
    // One sheet for the popup and all its rows; the rows carry object names and properties.
    QString sheet = QStringLiteral("QWidget#overflowPopup { background: %1; border: 1px solid %2; "
                                   "border-radius: %3px; }")
                        .arg(Style::Color::Surface, Style::Color::Border)
                        .arg(8);
    sheet += QStringLiteral("#overflowRow, #overflowText, #overflowIcon { background: transparent; "
                            "border: none; }") +
             Style::tooltipStyle();
    sheet += overflowItemStyle(true, QStringLiteral("QWidget#overflowEntry[active=\"true\"]"));
    sheet += overflowItemStyle(false, QStringLiteral("QWidget#overflowEntry[active=\"false\"]"));
    sheet += faviconRules();
    sheet += QStringLiteral("QLabel#overflowTitle { color: %1; font-size: 12px; "
                            "background: transparent; border: none; }"
                            "QLabel#overflowTitle[active=\"true\"] { color: %2; }"
                            "QLabel#overflowSubtitle { color: %1; font-size: 8px; "
                            "background: transparent; border: none; }")
                 .arg(Style::Color::Secondary, Style::Color::Primary);
    sheet += Style::iconButtonStyle(Style::Color::Button)
                 .replace(QLatin1String("QPushButton"), QLatin1String("QPushButton#overflowClose"));
    sheet += tabPopoutButtonStyle(QStringLiteral("QPushButton#overflowSide"));
    sheet += Style::scrollBarStyle();
    return sheet;
}

QWidget *MainTabBar::buildOverflowRow(const Tab &item, bool sessionMode, QWidget *popup)
{
    const QString id = item.id;
    const QString profileId = m_profileId;
    const bool active = sessionMode ? id == m_currentTwSessionId : id == m_currentTabId;
    const QPointer<QWidget> popupGuard(popup);

    auto *row = new QWidget(popup);
    row->setObjectName(QStringLiteral("overflowRow"));
    row->setFixedSize(200, 28);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);

    auto *entry = new QWidget(row);
    entry->setObjectName(QStringLiteral("overflowEntry"));
    entry->setFixedSize(179, 28);
    entry->setAttribute(Qt::WA_Hover);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setProperty("active", active);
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
    if (sessionMode) {
        icon->setObjectName(QStringLiteral("overflowIcon"));
        const QPixmap image(QStringLiteral(":/icons/tidewrangler.svg"));
        if (!image.isNull())
            icon->setPixmap(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        icon->setObjectName(QStringLiteral("tabFavicon"));
        setFavicon(icon, item.favicon);
    }
    entryLayout->addWidget(icon);

    auto makeTitle = [active, &item](QWidget *parent) {
        auto *title = new QLabel(parent);
        title->setObjectName(QStringLiteral("overflowTitle"));
        title->setProperty("active", active);
        title->setTextFormat(Qt::PlainText); // titles come from pages and the agent
        title->setText(elidedText(title, item.title, 12, 127));
        return title;
    };
    if (sessionMode) {
        auto *text = new QWidget(entry);
        text->setObjectName(QStringLiteral("overflowText"));
        auto *textLayout = new QVBoxLayout(text);
        textLayout->setContentsMargins(0, 0, 0, 0);
        textLayout->setSpacing(0);
        textLayout->addWidget(makeTitle(text));
        if (!item.subtitle.isEmpty()) {
            auto *subtitle = new QLabel(text);
            subtitle->setObjectName(QStringLiteral("overflowSubtitle"));
            subtitle->setTextFormat(Qt::PlainText);
            subtitle->setText(item.subtitle);
            textLayout->addWidget(subtitle);
        }
        entryLayout->addWidget(text, 1);
    } else {
        entryLayout->addWidget(makeTitle(entry), 1);
    }

    if (sessionMode || !item.isPinned) {
        auto *close = new QPushButton(entry);
        close->setObjectName(QStringLiteral("overflowClose"));
        close->setFixedSize(16, 16);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(closeIcon());
        close->setIconSize(QSize(10, 10));
        connect(close, &QPushButton::clicked, this,
                [this, row, id, sessionMode, profileId, popupGuard] {
                    animateTabClose(row, id, sessionMode, profileId, true, popupGuard);
                });
        entryLayout->addWidget(close);
    }
    rowLayout->addWidget(entry);

    if (!sessionMode || !m_floatingSessionIds.contains(id)) {
        auto *side = new QPushButton(QStringLiteral("↗"), row);
        side->setObjectName(QStringLiteral("overflowSide"));
        side->setFixedSize(21, 28);
        side->setCursor(Qt::PointingHandCursor);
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
