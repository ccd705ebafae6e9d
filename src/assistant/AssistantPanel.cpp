#include "assistant/AssistantPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include "assistant/AssistantManager.h"
#include "style/Style.h"

namespace {

// Outside text is never read as markup: a sender or subject with a tag in it stays a tag.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// The priority's tone, as the card and chip sheets select it.
QString toneOf(const QString &priority)
{
    if (priority == QLatin1String("high") || priority == QLatin1String("medium"))
        return priority;
    return QStringLiteral("other");
}

// What a card shows: a card whose item shows the same is kept at a refresh.
QString cardKey(const DigestItem &item)
{
    const QChar sep(0x1f);
    return item.from + sep + item.subject + sep + item.summary + sep + item.priority + sep +
           item.category + sep + (item.needsReply ? QLatin1Char('1') : QLatin1Char('0'));
}

const char *CardKeyProperty = "cardKey";

// Where a widget stands in the digest view: per digest its header lines, then its cards in
// item order. A later pass inserts a card before the first widget of a higher slot.
const char *SlotProperty = "digestSlot";
qint64 headerSlot(int digest, int line)
{
    return qint64(digest) * (AssistantPanel::CardsPerDigest + 4) + line;
}
qint64 cardSlot(int digest, int item)
{
    return headerSlot(digest, 3) + item;
}

// A plain-text label of the digest view with its name and tone, which the view's sheet styles.
QLabel *digestLabel(const QString &text, QWidget *parent, const char *name,
                    const QString &tone = {})
{
    QLabel *label = plainLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (!tone.isEmpty())
        label->setProperty("tone", tone);
    return label;
}

} // namespace

AssistantPanel::AssistantPanel(AssistantManager *manager, QWidget *parent)
    : QWidget(parent), m_manager(manager)
{
    // The panel's own sheet paints its background only with a styled background.
    setAttribute(Qt::WA_StyledBackground, true);
    setupUI();
    applyTheme();
    connect(m_manager, &AssistantManager::connectionsChanged, this,
            &AssistantPanel::onConnectionsChanged);
    connect(m_manager, &AssistantManager::digestReady, this, &AssistantPanel::onDigestReady);
    connect(m_manager, &AssistantManager::loadingChanged, this, &AssistantPanel::onLoadingChanged);
    connect(m_manager, &AssistantManager::error, this, &AssistantPanel::onError);
}

void AssistantPanel::setupUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("assistantStrip"));
    m_strip->setFixedWidth(CollapsedWidth);
    m_strip->setCursor(Qt::PointingHandCursor);
    m_strip->installEventFilter(this);
    auto *stripLayout = new QVBoxLayout(m_strip);
    stripLayout->setContentsMargins(0, 8, 0, 0);
    stripLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_stripIcon = new QLabel(QStringLiteral("\u2709"), m_strip);
    m_stripIcon->setObjectName(QStringLiteral("assistantStripIcon"));
    m_stripIcon->setAlignment(Qt::AlignCenter);
    m_stripIcon->setCursor(Qt::PointingHandCursor);
    stripLayout->addWidget(m_stripIcon);
    layout->addWidget(m_strip);

    m_expandedPanel = new QWidget(this);
    m_expandedPanel->setObjectName(QStringLiteral("assistantExpanded"));
    m_expandedPanel->setFixedWidth(ExpandedWidth);
    auto *panelLayout = new QVBoxLayout(m_expandedPanel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    panelLayout->setSpacing(8);

    auto *header = new QHBoxLayout;
    m_title = new QLabel(tr("Email Assistant"), m_expandedPanel);
    m_title->setObjectName(QStringLiteral("assistantTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    header->addWidget(m_title);
    header->addStretch();
    m_collapseButton = new QPushButton(QStringLiteral("\u25B6"), m_expandedPanel);
    m_collapseButton->setObjectName(QStringLiteral("assistantCollapse"));
    m_collapseButton->setFixedSize(28, 28);
    m_collapseButton->setCursor(Qt::PointingHandCursor);
    m_collapseButton->setToolTip(tr("Collapse panel"));
    connect(m_collapseButton, &QPushButton::clicked, this, &AssistantPanel::toggle);
    header->addWidget(m_collapseButton);
    panelLayout->addLayout(header);

    m_connectionsContainer = new QWidget(m_expandedPanel);
    m_connectionsContainer->setObjectName(QStringLiteral("assistantConnections"));
    m_connectionsLayout = new QVBoxLayout(m_connectionsContainer);
    m_connectionsLayout->setContentsMargins(0, 0, 0, 0);
    m_connectionsLayout->setSpacing(4);
    panelLayout->addWidget(m_connectionsContainer);

    m_connectButton = new QPushButton(tr("Connect Gmail"), m_expandedPanel);
    m_connectButton->setObjectName(QStringLiteral("assistantConnect"));
    m_connectButton->setFixedHeight(34);
    m_connectButton->setCursor(Qt::PointingHandCursor);
    connect(m_connectButton, &QPushButton::clicked, this, &AssistantPanel::connectRequested);
    panelLayout->addWidget(m_connectButton);

    auto *spacer = new QWidget(m_expandedPanel);
    spacer->setFixedHeight(1);
    panelLayout->addWidget(spacer);

    m_refreshButton = new QPushButton(tr("Check Email"), m_expandedPanel);
    m_refreshButton->setObjectName(QStringLiteral("assistantRefresh"));
    m_refreshButton->setFixedHeight(34);
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    connect(m_refreshButton, &QPushButton::clicked, this, &AssistantPanel::refreshDigestRequested);
    panelLayout->addWidget(m_refreshButton);

    m_statusLabel = new QLabel(m_expandedPanel);
    m_statusLabel->setObjectName(QStringLiteral("assistantStatus"));
    // Its texts are the manager's errors, which may quote a server.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->hide();
    panelLayout->addWidget(m_statusLabel);

    m_scrollArea = new QScrollArea(m_expandedPanel);
    m_scrollArea->setObjectName(QStringLiteral("assistantScroll"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_digestContent = new QWidget(m_scrollArea);
    m_digestContent->setObjectName(QStringLiteral("assistantDigest"));
    m_digestLayout = new QVBoxLayout(m_digestContent);
    m_digestLayout->setContentsMargins(0, 0, 0, 0);
    m_digestLayout->setSpacing(6);
    m_digestLayout->addStretch();
    m_scrollArea->setWidget(m_digestContent);
    panelLayout->addWidget(m_scrollArea, 1);
    layout->addWidget(m_expandedPanel);

    setExpanded(false);
}

bool AssistantPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The strip is the only way back from the collapsed form.
    if (watched == m_strip && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AssistantPanel::toggle()
{
    setExpanded(!m_expanded);
    if (m_expanded && m_manager->connections().isEmpty())
        m_manager->fetchConnections();
}

void AssistantPanel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_strip->setVisible(!expanded);
    m_expandedPanel->setVisible(expanded);
    setFixedWidth(expanded ? ExpandedWidth : CollapsedWidth);
}

void AssistantPanel::onConnectionsChanged()
{
    rebuildConnectionsList();
}

void AssistantPanel::onDigestReady()
{
    m_statusLabel->hide();
    rebuildDigestView(FirstCards);
}

void AssistantPanel::onLoadingChanged(bool loading)
{
    m_refreshButton->setEnabled(!loading);
    m_refreshButton->setText(loading ? tr("Checking...") : tr("Check Email"));
    if (loading) {
        m_statusLabel->setText(tr("Analyzing your inbox..."));
        m_statusLabel->show();
    }
}

void AssistantPanel::onError(const QString &message)
{
    m_statusLabel->setText(message);
    m_statusLabel->show();
}

void AssistantPanel::clearLayout(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Gone from view at once; deleted later, as the click that caused this rebuild may
            // still be running inside it.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void AssistantPanel::rebuildConnectionsList()
{
    clearLayout(m_connectionsLayout);
    const QList<AssistantConnection> &connections = m_manager->connections();
    for (const AssistantConnection &connection : connections) {
        auto *row = new QWidget(m_connectionsContainer);
        row->setObjectName(QStringLiteral("assistantConnectionRow"));
        row->setAttribute(Qt::WA_StyledBackground, true);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(4, 2, 4, 2);
        QLabel *email = plainLabel(connection.providerEmail, row);
        email->setObjectName(QStringLiteral("assistantConnectionEmail"));
        rowLayout->addWidget(email, 1);
        auto *disconnect = new QPushButton(QStringLiteral("\u00D7"), row);
        disconnect->setObjectName(QStringLiteral("assistantDisconnect"));
        disconnect->setFixedSize(20, 20);
        disconnect->setCursor(Qt::PointingHandCursor);
        disconnect->setToolTip(tr("Disconnect"));
        const QString providerEmail = connection.providerEmail;
        connect(disconnect, &QPushButton::clicked, this,
                [this, providerEmail] { Q_EMIT disconnectRequested(providerEmail); });
        rowLayout->addWidget(disconnect);
        m_connectionsLayout->addWidget(row);
    }
    if (connections.isEmpty()) {
        auto *none = new QLabel(tr("No accounts connected"), m_connectionsContainer);
        none->setObjectName(QStringLiteral("assistantNoConnections"));
        none->setAlignment(Qt::AlignCenter);
        m_connectionsLayout->addWidget(none);
    }
}

void AssistantPanel::rebuildDigestView(int toMake)
{
    // While a pass is due, a rebuild (a new digest, the theme) only places the cards there are:
    // that pass makes the next ones.
    if (m_moreCardsPending)
        toMake = 0;
    bool more = false;
    // Cards that show what a new card would are kept and moved to their new place; the rest
    // of the view is made anew.
    QMultiHash<QString, QWidget *> kept;
    while (QLayoutItem *item = m_digestLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            const QVariant key = widget->property(CardKeyProperty);
            if (key.isValid()) {
                kept.insert(key.toString(), widget);
            } else {
                widget->hide();
                widget->deleteLater();
            }
        }
        delete item;
    }

    const QList<AccountDigest> &digests = m_manager->digests();
    for (int i = 0; i < digests.size(); ++i) {
        const AccountDigest &digest = digests.at(i);
        QLabel *header =
            digestLabel(digest.providerEmail, m_digestContent, "assistantDigestHeader");
        header->setProperty(SlotProperty, headerSlot(i, 0));
        m_digestLayout->addWidget(header);

        if (!digest.error.isEmpty()) {
            QLabel *error = digestLabel(digest.error, m_digestContent, "assistantDigestError");
            error->setWordWrap(true);
            error->setProperty(SlotProperty, headerSlot(i, 1));
            m_digestLayout->addWidget(error);
            continue;
        }
        if (!digest.summary.isEmpty()) {
            QLabel *summary =
                digestLabel(digest.summary, m_digestContent, "assistantDigestSummary");
            summary->setWordWrap(true);
            summary->setProperty(SlotProperty, headerSlot(i, 1));
            m_digestLayout->addWidget(summary);
        }
        if (digest.urgentCount > 0 || digest.needsReplyCount > 0) {
            QStringList parts;
            // The marks stay outside the texts to translate: the translation tools read a
            // \U escape as another character, and no translation ever matched.
            if (digest.urgentCount > 0)
                parts.append(QStringLiteral("\U0001F534 ") +
                             tr("%n urgent", nullptr, int(digest.urgentCount)));
            if (digest.needsReplyCount > 0)
                parts.append(QStringLiteral("\U0001F4AC ") +
                             tr("%n need reply", nullptr, int(digest.needsReplyCount)));
            QLabel *counts = digestLabel(parts.join(QStringLiteral("  ")), m_digestContent,
                                         "assistantDigestCounts");
            counts->setProperty(SlotProperty, headerSlot(i, 2));
            m_digestLayout->addWidget(counts);
        }
        const int shown = qMin<int>(digest.items.size(), CardsPerDigest);
        for (int j = 0; j < shown; ++j) {
            const auto reused = kept.find(cardKey(digest.items.at(j)));
            if (reused != kept.end()) {
                reused.value()->setProperty(SlotProperty, cardSlot(i, j));
                m_digestLayout->addWidget(reused.value());
                kept.erase(reused);
            } else if (toMake > 0) {
                m_digestLayout->addWidget(buildDigestItemCard(i * CardsPerDigest + j));
                --toMake;
            } else {
                // Made by the next pass, in its place; each card costs about a millisecond
                // with its first frame.
                more = true;
            }
        }
    }
    for (QWidget *card : std::as_const(kept)) {
        card->hide();
        card->deleteLater();
    }
    if (digests.isEmpty()) {
        QLabel *none = digestLabel(tr("No digest available"), m_digestContent, "assistantNoDigest");
        none->setAlignment(Qt::AlignCenter);
        m_digestLayout->addWidget(none);
    }
    m_digestLayout->addStretch();
    if (more)
        scheduleMoreCards();
}

void AssistantPanel::scheduleMoreCards()
{
    if (m_moreCardsPending)
        return;
    m_moreCardsPending = true;
    // A timer, not a queued call: queued calls all run before the pending paint.
    QTimer::singleShot(MoreCardsDelayMs, this, [this] {
        m_moreCardsPending = false;
        makeMoreCards();
    });
}

void AssistantPanel::makeMoreCards()
{
    // The missing cards are inserted in their places; the widgets already laid out keep their
    // layout items, and with them their measured sizes.
    QSet<qint64> made;
    for (int index = 0; index < m_digestLayout->count(); ++index) {
        const QWidget *widget = m_digestLayout->itemAt(index)->widget();
        if (widget && widget->property(CardKeyProperty).isValid())
            made.insert(widget->property(SlotProperty).toLongLong());
    }
    const QList<AccountDigest> &digests = m_manager->digests();
    // Every pass lays the whole list out again: a long list comes in a few larger passes.
    int total = 0;
    for (const AccountDigest &digest : digests)
        total += digest.error.isEmpty() ? qMin<int>(digest.items.size(), CardsPerDigest) : 0;
    int toMake = qMax(MoreCards, total / 4);
    bool more = false;
    int index = 0;
    for (int i = 0; i < digests.size(); ++i) {
        if (!digests.at(i).error.isEmpty())
            continue;
        const int shown = qMin<int>(digests.at(i).items.size(), CardsPerDigest);
        for (int j = 0; j < shown; ++j) {
            const qint64 slot = cardSlot(i, j);
            if (made.contains(slot))
                continue;
            if (toMake == 0) {
                more = true;
                break;
            }
            // Before the first widget of a higher slot; the stretch closes the list.
            while (index < m_digestLayout->count() - 1) {
                const QWidget *widget = m_digestLayout->itemAt(index)->widget();
                if (widget && widget->property(SlotProperty).toLongLong() > slot)
                    break;
                ++index;
            }
            QWidget *card = buildDigestItemCard(i * CardsPerDigest + j);
            m_digestLayout->insertWidget(index, card);
            ++index;
            --toMake;
        }
        if (more)
            break;
    }
    if (more)
        scheduleMoreCards();
}

QWidget *AssistantPanel::buildDigestItemCard(int address)
{
    const QList<AccountDigest> &digests = m_manager->digests();
    const int digestIndex = address / CardsPerDigest;
    const int itemIndex = address % CardsPerDigest;
    if (address < 0 || digestIndex >= digests.size() ||
        itemIndex >= digests.at(digestIndex).items.size())
        return new QWidget;
    const DigestItem &item = digests.at(digestIndex).items.at(itemIndex);
    const QString tone = toneOf(item.priority);

    // Styled by the digest view's one sheet, through the names and tones set here.
    auto *card = new QWidget(m_digestContent);
    card->setObjectName(QStringLiteral("assistantCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setProperty("tone", tone);
    card->setProperty(CardKeyProperty, cardKey(item));
    card->setProperty(SlotProperty, cardSlot(digestIndex, itemIndex));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);

    QLabel *from = digestLabel(item.from, card, "cardFrom");
    layout->addWidget(from);

    QLabel *subject = digestLabel(item.subject, card, "cardSubject");
    subject->setWordWrap(true);
    layout->addWidget(subject);

    QLabel *summary = digestLabel(item.summary, card, "cardSummary");
    summary->setWordWrap(true);
    layout->addWidget(summary);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(4);
    auto addChip = [card, chips](const QString &text, const QString &chipTone) {
        QLabel *chip = digestLabel(text, card, "cardChip", chipTone);
        chips->addWidget(chip);
    };
    addChip(item.priority.toUpper(), tone);
    if (!item.category.isEmpty())
        addChip(item.category, QStringLiteral("category"));
    if (item.needsReply)
        addChip(QStringLiteral("REPLY"), QStringLiteral("reply"));
    chips->addStretch();
    layout->addLayout(chips);
    return card;
}

void AssistantPanel::applyTheme()
{
    setStyleSheet(QStringLiteral("AssistantPanel { background: %1; }").arg(Style::Color::Frame));
    m_stripIcon->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(Style::Color::Tertiary));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Style::Color::Primary));
    m_collapseButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: %1; font-size: %2px; border-radius: "
                       "%3px; }QPushButton:hover { background: %4; }")
            .arg(Style::Color::Tertiary)
            .arg(12)
            .arg(4)
            .arg(Style::Color::ButtonHover));
    const QString buttonSheet =
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: "
                       "%3px; font-size: %4px; font-weight: bold; }QPushButton:hover { "
                       "background: %5; }");
    m_connectButton->setStyleSheet(buttonSheet.arg(QStringLiteral("#2563EB"),
                                                   QStringLiteral("#ffffff"))
                                       .arg(6)
                                       .arg(12)
                                       .arg(QStringLiteral("#1D4ED8")));
    m_refreshButton->setStyleSheet(
        QString(buttonSheet + QStringLiteral("QPushButton:disabled { background: %6; color: %7; }"))
            .arg(Style::Color::Button, Style::Color::Primary)
            .arg(6)
            .arg(12)
            .arg(Style::Color::ButtonHover, Style::Color::Surface, Style::Color::Disabled));
    m_statusLabel->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; padding: 8px;")
                                     .arg(Style::Color::Tertiary)
                                     .arg(11));
    m_scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; border: none; }QScrollBar:vertical "
                       "{ width: %1px; background: transparent; }QScrollBar::handle:vertical { "
                       "background: %2; border-radius: %3px; min-height: %4px; "
                       "}QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: "
                       "0px; }")
            .arg(6)
            .arg(Style::Color::Border)
            .arg(3)
            .arg(20));
    // One sheet each for the connection rows and the digest view, so a rebuild only names
    // its widgets; a theme change restyles the shown rows and cards at once.
    m_connectionsContainer->setStyleSheet(
        QStringLiteral("#assistantConnectionRow { background: %1; border-radius: 4px; }"
                       "#assistantConnectionEmail { color: %2; font-size: 11px; }"
                       "#assistantDisconnect { border: none; color: %3; font-size: 14px; }"
                       "#assistantDisconnect:hover { color: %4; }"
                       "#assistantNoConnections { color: %3; font-size: 11px; padding: 4px; }")
            .arg(Style::Color::Surface, Style::Color::Secondary, Style::Color::Tertiary,
                 Style::Color::ErrorText));
    m_digestContent->setStyleSheet(
        QStringLiteral(
            "#assistantDigest { background: transparent; }"
            "#assistantDigestHeader { color: #4a9eff; font-size: 12px; font-weight: bold; "
            "padding: 4px 0; }"
            "#assistantDigestError { color: %1; font-size: 11px; padding: 4px; }"
            "#assistantDigestSummary { color: %2; font-size: 11px; padding: 2px 0; }"
            "#assistantDigestCounts { color: %3; font-size: 11px; padding: 2px 0; }"
            "#assistantNoDigest { color: %4; font-size: 12px; padding: 12px; }"
            "#assistantCard { background: %5; border-left: 3px solid %6; border-radius: 4px; }"
            "#assistantCard[tone=\"high\"] { border-left-color: #EF4444; }"
            "#assistantCard[tone=\"medium\"] { border-left-color: #F59E0B; }"
            "#cardFrom { color: %3; font-size: 11px; font-weight: bold; }"
            "#cardSubject { color: %2; font-size: 11px; }"
            "#cardSummary { color: %4; font-size: 10px; font-style: italic; }"
            "#cardChip { color: %4; font-size: 8px; background: %7; padding: 1px 4px; "
            "border-radius: 3px; }"
            "#cardChip[tone=\"high\"] { color: #EF4444; }"
            "#cardChip[tone=\"medium\"] { color: #F59E0B; }"
            "#cardChip[tone=\"other\"] { color: %6; }"
            "#cardChip[tone=\"reply\"] { color: #4a9eff; }")
            .arg(Style::Color::ErrorText, Style::Color::Secondary, Style::Color::Primary,
                 Style::Color::Tertiary, Style::Color::Surface, Style::Color::Disabled,
                 Style::Rgba::Overlay10));
}
