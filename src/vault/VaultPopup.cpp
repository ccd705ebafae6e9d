#include "VaultPopup.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "PasswordManagerService.h"
#include "PopupChrome.h"
#include "TintedSvgIcon.h"
#include "VaultEntryDetails.h"
#include "style/ElidedLabel.h"
#include "style/Style.h"

namespace {

constexpr int Shadow = 12;
constexpr int RowHeight = 52;
constexpr int DetailRowHeight = 68;
constexpr int RowSpacing = 2;
constexpr int ListMargin = 4;
constexpr int MaxListHeight = 275;
// Root margins 24, header 36, search bar 48, separator 1.
constexpr int ChromeHeight = 109;

int rowHeight(const VaultEntry &entry)
{
    return entry.detail.isEmpty() ? RowHeight : DetailRowHeight;
}

QString rowStyle(bool hovered)
{
    return QStringLiteral("#vaultEntry { background: %1; border-radius: %2px; }")
        .arg(hovered ? Style::Rgba::Overlay10 : QStringLiteral("transparent"))
        .arg(6);
}

void setIconButton(QPushButton *button, const QString &path)
{
    button->setIcon(TintedSvgIcon::create(path, Style::Color::Tertiary, 16));
    button->setIconSize(QSize(16, 16));
    button->setStyleSheet(Style::iconButtonStyle(QStringLiteral("transparent")));
}


} // namespace

VaultPopup::VaultPopup(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("vaultPopup"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(Width);
    setStyleSheet(QStringLiteral("QWidget { background: transparent; }") + Style::tooltipStyle());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(Shadow, Shadow, Shadow, Shadow);
    root->setSpacing(0);

    auto *header = new QWidget(this);
    header->setFixedHeight(36);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 0, 4, 0);
    headerRow->setSpacing(4);
    m_refresh = new QPushButton(tr("Refresh Vault"), header);
    m_refresh->setObjectName(QStringLiteral("vaultRefresh"));
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setFocusPolicy(Qt::NoFocus);
    m_refresh->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; color: #D32D27; font-size: 12px; "
        "font-weight: 700; padding: 2px 4px; } QPushButton:hover { color: #B52622; }"));
    connect(m_refresh, &QPushButton::clicked, this, &VaultPopup::refreshRequested);
    headerRow->addWidget(m_refresh);
    m_notice = new QLabel(header);
    m_notice->setObjectName(QStringLiteral("vaultNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setStyleSheet(
        QStringLiteral("color: %1; font-size: 11px;").arg(Style::Color::Tertiary));
    m_notice->hide();
    headerRow->addWidget(m_notice);
    headerRow->addStretch();
    auto *close = new QPushButton(header);
    close->setObjectName(QStringLiteral("vaultClose"));
    close->setFixedSize(28, 28);
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip(tr("Close"));
    setIconButton(close, QStringLiteral(":/icons/close.svg"));
    connect(close, &QPushButton::clicked, this, &VaultPopup::closeWithSignal);
    headerRow->addWidget(close);
    root->addWidget(header);

    m_stack = new QStackedWidget(this);
    auto *listPage = new QWidget(m_stack);
    auto *listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto *searchBar = new QWidget(listPage);
    searchBar->setFixedHeight(48);
    auto *searchRow = new QHBoxLayout(searchBar);
    searchRow->setContentsMargins(8, 4, 8, 4);
    m_search = new QLineEdit(searchBar);
    m_search->setObjectName(QStringLiteral("vaultSearch"));
    m_search->setPlaceholderText(tr("Search vault…"));
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(Style::inputStyle());
    searchRow->addWidget(m_search);
    listColumn->addWidget(searchBar);
    auto *line = new QWidget(listPage);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Style::Color::Border));
    listColumn->addWidget(line);

    m_scroll = new QScrollArea(listPage);
    m_scroll->setObjectName(QStringLiteral("vaultList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setStyleSheet(
        QStringLiteral(
            "QScrollArea { background: transparent; border: none; }"
            "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px; }"
            "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 20px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(Style::Color::Border));
    m_listContent = new QWidget(m_scroll);
    // One sheet for all rows: thousands of rows must not parse one each.
    m_listContent->setStyleSheet(
        QStringLiteral("#vaultEntry { background: transparent; border-radius: 6px; }"
                       "#vaultEntryName { color: %1; font-size: 13px; font-weight: 700; }"
                       "#vaultEntryUser, #vaultEntryDetail, #vaultEmpty { color: %2; "
                       "font-size: 11px; }")
            .arg(Style::Color::Primary, Style::Color::Tertiary) +
        Style::iconButtonStyle(QStringLiteral("transparent"))
            .replace(QLatin1String("QPushButton"), QLatin1String("QPushButton#vaultInfo")));
    m_list = new QVBoxLayout(m_listContent);
    m_list->setContentsMargins(ListMargin, ListMargin, ListMargin, ListMargin);
    m_list->setSpacing(RowSpacing);
    // Spacers take no spacing of their own, so the list is exactly as tall as all its rows.
    m_rest = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_list->addItem(m_rest);
    m_list->addStretch();
    m_scroll->setWidget(m_listContent);
    listColumn->addWidget(m_scroll, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &VaultPopup::buildVisibleRows);
    m_stack->addWidget(listPage);

    m_details = new VaultEntryDetails;
    m_stack->addWidget(m_details);
    connect(m_details, &VaultEntryDetails::backRequested, this, &VaultPopup::showList);
    connect(m_details, &VaultEntryDetails::fillRequested, this, &VaultPopup::selectEntry);
    root->addWidget(m_stack, 1);

    m_infoIcon =
        TintedSvgIcon::create(QStringLiteral(":/icons/info.svg"), Style::Color::Tertiary, 16);
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(SearchDelayMs);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { Q_EMIT searchChanged(query()); });
    connect(m_search, &QLineEdit::textEdited, m_searchTimer, qOverload<>(&QTimer::start));
    connect(m_search, &QLineEdit::returnPressed, this, &VaultPopup::fillFirstMatch);

    setEntries({});
}

int VaultPopup::listPageHeightFor(const QList<VaultEntry> &entries)
{
    int h = 2 * ListMargin + RowHeight;
    if (!entries.isEmpty()) {
        h = 2 * ListMargin + RowSpacing * (int(entries.size()) - 1);
        for (const VaultEntry &entry : entries) {
            h += rowHeight(entry);
            if (h > MaxListHeight)
                break; // capped below anyway
        }
    }
    return qMin(h, MaxListHeight) + ChromeHeight;
}

void VaultPopup::setEntries(const QList<VaultEntry> &entries)
{
    // Everything but the place holder and the final stretch goes.
    while (m_list->count() > 2) {
        QLayoutItem *item = m_list->takeAt(0);
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_entries = entries;
    m_built = 0;
    m_builtEnd = ListMargin;
    m_builtHeight = 0;
    m_rowsHeight = 0;
    if (m_entries.isEmpty()) {
        m_list->insertWidget(0, createEmptyRow());
    } else {
        m_rowsHeight = RowSpacing * (int(m_entries.size()) - 1);
        for (const VaultEntry &entry : qAsConst(m_entries))
            m_rowsHeight += rowHeight(entry);
    }
    m_scroll->verticalScrollBar()->setValue(0);
    buildVisibleRows();
    m_listHeight = listPageHeightFor(m_entries);
    if (m_stack->currentIndex() == 0)
        setFixedHeight(m_listHeight);
}

void VaultPopup::buildVisibleRows()
{
    const int viewport = qMax(m_scroll->viewport()->height(), MaxListHeight);
    // One screenful ahead, so scrolling never shows a gap.
    buildRowsTo(m_scroll->verticalScrollBar()->value() + 2 * viewport);
}

void VaultPopup::buildRowsTo(int bottom)
{
    while (m_built < m_entries.size() && m_builtEnd < bottom) {
        const VaultEntry &entry = m_entries.at(m_built);
        m_list->insertWidget(m_list->count() - 2, createEntryRow(entry));
        m_builtHeight += rowHeight(entry) + (m_built > 0 ? RowSpacing : 0);
        m_builtEnd += rowHeight(entry) + RowSpacing;
        ++m_built;
    }
    // Rows not built yet keep their place, so the scroll range is the whole list's.
    const int rest = m_rowsHeight - m_builtHeight;
    if (m_rest->sizeHint().height() != rest) {
        m_rest->changeSize(0, rest, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_list->invalidate();
    }
}

QWidget *VaultPopup::createEntryRow(const VaultEntry &entry)
{
    auto *row = new QWidget(m_listContent);
    row->setObjectName(QStringLiteral("vaultEntry"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFixedHeight(rowHeight(entry));
    row->setCursor(Qt::PointingHandCursor);
    row->setProperty("entryId", entry.id);
    row->installEventFilter(this);
    row->setEnabled(!m_syncing);

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 4, 6);
    layout->setSpacing(4);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    const auto addLine = [row, text](const QString &value, const char *name) {
        // Cut with "…" to the width the row gives it, the whole text then the tool tip; the
        // texts come from the vault, so they show as written. A long name must not widen the row.
        auto *label = new ElidedLabel(value, row);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(0);
        label->setObjectName(QLatin1String(name));
        text->addWidget(label);
    };
    addLine(entry.name, "vaultEntryName");
    addLine(entry.username.isEmpty() ? tr("(no username)") : entry.username,
            "vaultEntryUser");
    if (!entry.detail.isEmpty())
        addLine(entry.detail, "vaultEntryDetail");
    layout->addLayout(text, 1);

    auto *info = new QPushButton(row);
    info->setObjectName(QStringLiteral("vaultInfo"));
    info->setFixedSize(28, 28);
    info->setCursor(Qt::ArrowCursor);
    info->setFocusPolicy(Qt::NoFocus);
    info->setToolTip(tr("Show details"));
    info->setIcon(m_infoIcon);
    info->setIconSize(QSize(16, 16));
    const QString id = entry.id;
    connect(info, &QPushButton::clicked, this, [this, id] { Q_EMIT detailsRequested(id); });
    layout->addWidget(info, 0, Qt::AlignVCenter);
    return row;
}

QWidget *VaultPopup::createEmptyRow()
{
    auto *label = new QLabel(tr("No matches"), m_listContent);
    label->setObjectName(QStringLiteral("vaultEmpty"));
    label->setFixedHeight(RowHeight);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void VaultPopup::setNotice(int notice)
{
    switch (notice) {
    case NoticeNone:
        m_noticeText.clear();
        break;
    case NoticeSyncFailed:
        m_noticeText = tr("Sync failed: saved vault");
        break;
    case NoticeReadFailed:
        m_noticeText = tr("Could not read vault");
        break;
    default:
        return;
    }
    showNotice();
}

void VaultPopup::showNotice()
{
    if (m_syncing)
        return;
    m_notice->setText(m_noticeText);
    m_notice->setToolTip(m_noticeText);
    m_notice->setVisible(!m_noticeText.isEmpty());
}

void VaultPopup::setSyncing(bool syncing)
{
    m_syncing = syncing;
    if (syncing) {
        m_notice->setText(tr("Syncing..."));
        m_notice->show();
    } else {
        showNotice();
    }
    m_refresh->setEnabled(!syncing);
    for (int i = 0; i < m_list->count() - 2; ++i) {
        if (QWidget *widget = m_list->itemAt(i)->widget())
            widget->setEnabled(!syncing);
    }
}

void VaultPopup::setQuery(const QString &text)
{
    m_searchTimer->stop();
    m_search->setText(text);
}

QString VaultPopup::query() const
{
    return m_search->text().trimmed();
}

void VaultPopup::showAt(const QPoint &globalAnchor)
{
    m_anchor = globalAnchor;
    place();
    show();
    raise();
    activateWindow();
    m_search->setFocus();
}

void VaultPopup::place()
{
    int x = m_anchor.x() - width();
    int y = m_anchor.y();
    if (const QScreen *screen = QGuiApplication::screenAt(m_anchor)) {
        const QRect area = screen->availableGeometry();
        if (x < area.left())
            x = area.left();
        if (m_anchor.y() + height() > area.bottom())
            y = m_anchor.y() - height();
    }
    move(x, y);
}

bool VaultPopup::showsDetails() const
{
    return m_stack->currentIndex() == 1;
}

void VaultPopup::showList()
{
    m_details->clear();
    m_stack->setCurrentIndex(0);
    setFixedHeight(m_listHeight);
    place();
    m_search->setFocus();
}

void VaultPopup::showDetails(const LastPassEntryDetails &details)
{
    m_details->setDetails(details);
    showDetailsPage();
}

void VaultPopup::showDetailsError(const QString &message)
{
    m_details->setError(message);
    showDetailsPage();
}

void VaultPopup::showDetailsPage()
{
    m_stack->setCurrentIndex(1);
    setFixedHeight(DetailsHeight);
    place();
}

void VaultPopup::selectEntry(const QString &entryId)
{
    if (entryId.isEmpty())
        return;
    Q_EMIT entrySelected(entryId);
    closeWithSignal();
}

void VaultPopup::closeWithSignal()
{
    Q_EMIT closed();
    close();
}

void VaultPopup::fillFirstMatch()
{
    if (m_searchTimer->isActive()) {
        m_searchTimer->stop();
        Q_EMIT searchChanged(query());
    }
    // Return never chooses an entry of another site.
    if (!m_entries.isEmpty() && m_entries.first().isMatch && !m_entries.first().id.isEmpty())
        selectEntry(m_entries.first().id);
}

bool VaultPopup::eventFilter(QObject *watched, QEvent *event)
{
    auto *row = qobject_cast<QWidget *>(watched);
    if (!row)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        selectEntry(row->property("entryId").toString());
        return true;
    case QEvent::Enter:
        row->setStyleSheet(rowStyle(true));
        return false;
    case QEvent::Leave:
        row->setStyleSheet(rowStyle(false));
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void VaultPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (showsDetails())
            showList();
        else
            closeWithSignal();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VaultPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PopupChrome::paintFramelessSurface(painter, size(), Shadow);
}
