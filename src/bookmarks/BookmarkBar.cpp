#include "bookmarks/BookmarkBar.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkManager.h"
#include "core/TabManager.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"

namespace {

const QString FolderPrefix = QStringLiteral("📁 ");
// Left for the bar's margins and the sync button before any widget is counted.
constexpr int BaseUsedWidth = 54;
// What a bookmark button adds to its text: padding, border and the layout's spacing.
constexpr int ButtonExtra = 21;
// Room kept for the overflow button while more entries follow.
constexpr int OverflowReserve = 32;

// Names come from Chrome's file and from the cloud: an "&" is a character, not a shortcut.
QString literal(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A name and its address on two lines, as plain text whatever the name looks like.
QString bookmarkToolTip(const Bookmark &entry)
{
    if (entry.isFolder())
        return Style::plainToolTip(entry.name);
    const QString joined = entry.name + QLatin1Char('\n') + entry.url;
    QString tip = Style::plainToolTip(joined);
    // The rich-text form would run both lines together.
    if (tip != joined)
        tip.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return tip;
}

QString bookmarkButtonStyle()
{
    using namespace Style;
    return QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 4px;"
                          " color: %1; font-size: 12px; padding: 4px 6px; }"
                          "QPushButton:hover { background: %2; color: %3; }"
                          "QPushButton:pressed { background: %4; }")
               .arg(Color::Secondary, Color::Surface, Color::Primary, Color::Input) +
           tooltipStyle();
}

QPixmap groupDot(TabGroupColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QLatin1String(MainTabBar::groupColorHex(color))));
    painter.drawEllipse(pixmap.rect());
    return pixmap;
}

// The folder sign of the menus, drawn once. As text it would go through the colour emoji font
// for every entry each time a menu is measured and painted, which Qt does not cache: a folder of
// 200 sub-folders took four frames to open instead of one.
QIcon folderIcon(const QFont &font)
{
    static QIcon icon;
    static int pixelSize = -1;
    const int size = QFontMetrics(font).height();
    if (icon.isNull() || pixelSize != size) {
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        QPixmap pixmap(QSize(size, size) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, FolderPrefix.trimmed());
        painter.end();
        icon = QIcon(pixmap);
        pixelSize = size;
    }
    return icon;
}

} // namespace

BookmarkBar::BookmarkBar(BookmarkManager *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("bookmarkBar"));
    setFixedHeight(BarHeight);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(10, 0, 10, 0);
    m_layout->setSpacing(5);
    m_layout->setAlignment(Qt::AlignVCenter);
    connect(m_store, &BookmarkManager::bookmarksChanged, this, &BookmarkBar::onBookmarksChanged);
    renderBookmarks();
}

void BookmarkBar::setTabManager(TabManager *tabs)
{
    m_tabs = tabs;
    if (!m_tabs)
        return;
    connect(m_tabs, &TabManager::savedGroupsChanged, this, [this](const QString &profileId) {
        if (profileId == m_profileId)
            renderBookmarks();
    });
}

void BookmarkBar::setProfile(const QString &profileId)
{
    if (profileId == m_profileId)
        return;
    m_profileId = profileId;
    renderBookmarks();
}

void BookmarkBar::setFloatingGroupIds(const QSet<QString> &groupIds)
{
    m_floatingGroupIds = groupIds;
    renderBookmarks();
}

void BookmarkBar::applyTheme()
{
    renderBookmarks();
}

void BookmarkBar::refresh()
{
    renderBookmarks();
}

void BookmarkBar::onBookmarksChanged()
{
    renderBookmarks();
}

void BookmarkBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        renderBookmarks();
}

// The layout would show new widgets of a visible bar only at the next turn of the event loop,
// leaving the bar empty in between: renderBookmarks() shows each one as it is added.
void BookmarkBar::clearLayout()
{
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Hidden at once so that nothing of the old bar takes a click before it goes.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void BookmarkBar::renderBookmarks()
{
    clearLayout();
    m_overflowBookmarks.clear();
    m_4sButton.clear();
    m_separator.clear();
    m_overflowButton.clear();

    if (m_tabs && !m_profileId.isEmpty()) {
        render4SButton();
        auto *separator = new QWidget(this);
        separator->setFixedSize(1, 24);
        separator->setAttribute(Qt::WA_StyledBackground);
        separator->setStyleSheet(QStringLiteral("background: %1;").arg(Style::Color::Border));
        m_layout->addWidget(separator, 0, Qt::AlignVCenter);
        separator->show();
        m_separator = separator;
    }

    const QList<Bookmark> entries = m_store->getBookmarkBar();

    int used = BaseUsedWidth;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *widget = m_layout->itemAt(i)->widget()) {
            const int hint = widget->sizeHint().width();
            if (hint > 0)
                used += hint + 5;
        }
    }
    const int available = width() - used;

    // Estimated from the font instead of laid-out buttons: one pass, and nothing measured after
    // the first entry that does not fit.
    QFont font;
    font.setPointSize(12);
    const QFontMetrics metrics(font);
    QStringList labels;
    int placedWidth = 0;
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        const Bookmark &entry = entries.at(i);
        QString label = metrics.elidedText(entry.name, Qt::ElideRight, NameElideWidth);
        if (entry.isFolder())
            label.prepend(FolderPrefix);
        const int labelWidth = metrics.horizontalAdvance(label);
        if (i > 0) {
            const int need =
                placedWidth + labelWidth + ButtonExtra + (i < count - 1 ? OverflowReserve : 0);
            if (need > available) {
                m_overflowBookmarks = entries.mid(i);
                break;
            }
        }
        placedWidth += labelWidth + ButtonExtra;
        labels.append(label);
    }

    const QString buttonStyle = bookmarkButtonStyle();
    for (int i = 0; i < labels.size(); ++i) {
        const Bookmark entry = entries.at(i);
        auto *button = new QPushButton(literal(labels.at(i)), this);
        button->setObjectName(QStringLiteral("bookmarkButton"));
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(bookmarkToolTip(entry));
        button->setProperty("guid", entry.guid);
        button->setProperty("url", entry.isFolder() ? QString() : entry.url);
        button->setProperty("isFolder", entry.isFolder());
        button->setStyleSheet(buttonStyle);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        if (entry.isFolder()) {
            connect(button, &QPushButton::clicked, this,
                    [this, entry, button] { showBookmarkFolderMenu(entry, button); });
        } else {
            const QString url = entry.url;
            connect(button, &QPushButton::clicked, this,
                    [this, url] { Q_EMIT openUrlInCurrentTab(url); });
        }
        connect(button, &QPushButton::customContextMenuRequested, this,
                [this, button](const QPoint &pos) {
                    onBookmarkContextMenu(button->property("guid").toString(),
                                          button->mapToGlobal(pos));
                });
        m_layout->addWidget(button);
        button->show();
    }

    if (!m_overflowBookmarks.isEmpty()) {
        auto *overflow = new QPushButton(QStringLiteral(" » "), this);
        overflow->setObjectName(QStringLiteral("bookmarkOverflowBtn"));
        overflow->setCursor(Qt::PointingHandCursor);
        overflow->setFixedHeight(24);
        overflow->setMinimumWidth(32);
        overflow->setToolTip(
            tr("%n more bookmarks", nullptr, int(m_overflowBookmarks.size())));
        overflow->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
        connect(overflow, &QPushButton::clicked, this, &BookmarkBar::showOverflowMenu);
        m_layout->addWidget(overflow, 0, Qt::AlignVCenter);
        overflow->show();
        m_overflowButton = overflow;
    }

    m_layout->addStretch();

    auto *sync = new QPushButton(QStringLiteral("↻"), this);
    sync->setObjectName(QStringLiteral("syncBookmarkBtn"));
    sync->setCursor(Qt::PointingHandCursor);
    sync->setFixedSize(24, 24);
    //: %1 is the name of the linked Chrome profile folder, such as "Default"
    sync->setToolTip(tr("Sync from Chrome (%1)\nEdit profile to change Chrome account")
                         .arg(m_store->chromeProfile()));
    sync->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
    connect(sync, &QPushButton::clicked, this, &BookmarkBar::onSyncClicked);
    m_layout->addWidget(sync);
    sync->show();
}

void BookmarkBar::render4SButton()
{
    auto *button = new QPushButton(QStringLiteral("⊞"), this);
    button->setObjectName(QStringLiteral("fourSButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(28, 28);
    button->setToolTip(tr("Tab Groups"));
    button->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
    connect(button, &QPushButton::clicked, this, &BookmarkBar::show4SMenu);
    m_layout->addWidget(button, 0, Qt::AlignVCenter);
    button->show();
    m_4sButton = button;
}

QMenu *BookmarkBar::newBarMenu()
{
    auto *menu = new QMenu(this);
    menu->setStyleSheet(Style::menuStyle(MenuMaxWidth, Style::Color::Surface));
    menu->setMaximumWidth(MenuMaxWidth);
    menu->setToolTipsVisible(true);
    return menu;
}

void BookmarkBar::show4SMenu()
{
    if (!m_tabs || !m_4sButton)
        return;
    const QString profileId = m_profileId;
    QPointer<QMenu> menu = newBarMenu();
    QAction *create = menu->addAction(tr("Create New Tab Group"));
    QHash<QAction *, QString> groupOfAction;
    const QList<TabGroup> groups = m_tabs->getSavedGroupsForProfile(profileId);
    if (!groups.isEmpty())
        menu->addSeparator();
    for (const TabGroup &group : groups) {
        const QString name = group.name.isEmpty() ? tr("Unnamed group") : group.name;
        QAction *action =
            menu->addAction(QIcon(groupDot(group.color)), literal(name)); // the icon is the dot
        groupOfAction.insert(action, group.id);
    }
    QPointer<BookmarkBar> self(this);
    QAction *chosen = menu->exec(m_4sButton->mapToGlobal(QPoint(0, m_4sButton->height())));
    const bool createChosen = chosen && chosen == create;
    const QString groupId = chosen ? groupOfAction.value(chosen) : QString();
    if (menu)
        menu->deleteLater();
    if (!self)
        return;
    if (createChosen)
        Q_EMIT createTabGroupRequested(profileId);
    else if (!groupId.isEmpty())
        Q_EMIT openTabGroupRequested(profileId, groupId);
}

void BookmarkBar::showBookmarkFolderMenu(const Bookmark &folder, QWidget *anchor)
{
    if (!anchor)
        return;
    QPointer<QMenu> menu = newBarMenu();
    buildFolderMenu(menu, folder.children);
    // Taken now: the anchor may be gone by the time the menu closes.
    const QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    menu->exec(at);
    if (menu)
        menu->deleteLater();
}

void BookmarkBar::showOverflowMenu()
{
    if (m_overflowBookmarks.isEmpty() || !m_overflowButton)
        return;
    const QList<Bookmark> entries = m_overflowBookmarks;
    QPointer<QMenu> menu = newBarMenu();
    buildFolderMenu(menu, entries);
    menu->exec(m_overflowButton->mapToGlobal(QPoint(0, m_overflowButton->height())));
    if (menu)
        menu->deleteLater();
}

void BookmarkBar::buildFolderMenu(QMenu *menu, const QList<Bookmark> &entries)
{
    const QFontMetrics metrics(menu->font());
    const QIcon icon = folderIcon(menu->font());
    for (const Bookmark &entry : entries) {
        const QString elided = metrics.elidedText(entry.name, Qt::ElideRight, MenuElideWidth);
        if (entry.isFolder()) {
            // Without a parent until it opens: a child of a styled menu takes the style sheet's
            // cost at once, for each of possibly hundreds of sub-folders nobody opens.
            auto *sub = new QMenu(literal(elided));
            connect(menu, &QObject::destroyed, sub, &QObject::deleteLater);
            sub->setIcon(icon);
            sub->setMaximumWidth(MenuMaxWidth);
            sub->setToolTipsVisible(true);
            if (elided != entry.name)
                sub->menuAction()->setToolTip(Style::plainToolTip(entry.name));
            sub->setProperty("bookmarkGuid", entry.guid);
            sub->installEventFilter(this);
            const QList<Bookmark> children = entry.children;
            QPointer<QMenu> parentMenu = menu;
            connect(sub, &QMenu::aboutToShow, this, [this, sub, parentMenu, children] {
                if (sub->property("filled").toBool())
                    return;
                sub->setProperty("filled", true);
                if (parentMenu)
                    sub->setStyleSheet(parentMenu->styleSheet());
                buildFolderMenu(sub, children);
            });
            menu->addMenu(sub);
        } else {
            QAction *action = menu->addAction(literal(elided));
            action->setToolTip(bookmarkToolTip(entry));
            action->setData(entry.guid);
            const QString url = entry.url;
            connect(action, &QAction::triggered, this,
                    [this, url] { Q_EMIT openUrlInCurrentTab(url); });
        }
    }
    menu->installEventFilter(this);
    if (entries.isEmpty())
        menu->addAction(tr("(empty)"))->setEnabled(false);
}

bool BookmarkBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *menu = qobject_cast<QMenu *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (menu && mouse->button() == Qt::RightButton) {
            QString guid;
            const QAction *action = menu->actionAt(mouse->position().toPoint());
            if (action && action->data().isValid())
                guid = action->data().toString();
            else
                guid = menu->property("bookmarkGuid").toString();
            if (!guid.isEmpty()) {
                const QPoint at = mouse->globalPosition().toPoint();
                menu->close();
                onBookmarkContextMenu(guid, at);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BookmarkBar::onBookmarkContextMenu(const QString &guid, const QPoint &globalPos)
{
    const Bookmark *found = m_store->findBookmark(guid);
    if (!found)
        return;
    // A copy: the tree may change while the menu is open.
    const Bookmark entry = *found;

    QPointer<QMenu> menu = new QMenu(this);
    menu->setStyleSheet(Style::menuStyle(0, Style::Color::Surface));
    QAction *open = nullptr;
    QAction *openNew = nullptr;
    if (!entry.isFolder()) {
        open = menu->addAction(tr("Open"));
        openNew = menu->addAction(tr("Open in New Tab"));
        menu->addSeparator();
    }
    QAction *edit = menu->addAction(tr("Edit"));
    QAction *remove = menu->addAction(tr("Delete"));

    QPointer<BookmarkBar> self(this);
    QAction *chosen = menu->exec(globalPos);
    enum { Nothing, Open, OpenNew, Edit, Remove } choice = Nothing;
    if (chosen) {
        if (chosen == open)
            choice = Open;
        else if (chosen == openNew)
            choice = OpenNew;
        else if (chosen == edit)
            choice = Edit;
        else if (chosen == remove)
            choice = Remove;
    }
    delete menu.data();
    if (!self)
        return;
    switch (choice) {
    case Open:
        Q_EMIT openUrlInCurrentTab(entry.url);
        break;
    case OpenNew:
        Q_EMIT openUrlInNewTab(entry.url);
        break;
    case Edit:
        showEditBookmarkDialog(guid);
        break;
    case Remove:
        m_store->removeBookmark(guid);
        break;
    case Nothing:
        break;
    }
}

void BookmarkBar::onSyncClicked()
{
    // An own store is the only copy of its bookmarks: replacing it with Chrome's is asked first.
    const bool ownBookmarks = m_store->isNativeMode() && (!m_store->getBookmarkBar().isEmpty() ||
                                                          !m_store->getOtherBookmarks().isEmpty());
    QPointer<BookmarkBar> self(this);
    if (ownBookmarks) {
        QMessageBox box(this);
        box.setTextFormat(Qt::PlainText);
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(tr("Sync from Chrome"));
        box.setText(tr("Replace this profile's bookmarks with those of Chrome profile %1?")
                        .arg(m_store->chromeProfile()));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        box.setStyleSheet(Style::messageBoxStyle());
        if (box.exec() != QMessageBox::Yes || !self)
            return;
    }
    m_store->importFromChrome();
    if (self)
        Q_EMIT syncRequested();
}

void BookmarkBar::showEditBookmarkDialog(const QString &guid)
{
    const Bookmark *found = m_store->findBookmark(guid);
    if (!found)
        return;
    BookmarkDialog dialog(m_store, BookmarkDialog::EditMode, *found, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.name();
    if (name.isEmpty())
        return;
    if (dialog.selectedFolder() != m_store->findParentGuid(guid))
        m_store->moveBookmark(guid, dialog.selectedFolder());
    m_store->updateBookmark(guid, name, dialog.isFolder() ? QString() : dialog.url());
}
