#pragma once

#include <QWidget>

class AssistantManager;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The e-mail assistant's side panel: a 36 px strip with an envelope, or the 280 px panel with
// the connected accounts (a disconnect button each), "Connect Gmail", "Check Email", a status
// line and every account's digest as cards. It only reads the manager and follows its signals;
// what the person asks for leaves as the three request signals.
//
// Everything shown that comes from outside (addresses, senders, subjects, summaries, categories,
// errors) is plain text, never markup. The connection rows are rebuilt on every
// connectionsChanged; at digestReady a card whose item shows the same as before is kept and
// moved, the rest is made anew, a screenful per pass. Old rows and cards are deleted through the
// event loop, so a row whose button was just clicked survives the rebuild its click caused. Rows
// and cards carry no sheet of their own: their container's one sheet styles them by name and tone.
class AssistantPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CollapsedWidth = 36;
    static constexpr int ExpandedWidth = 280;
    // A card is addressed as digest position * CardsPerDigest + item position; items at
    // CardsPerDigest or later get no card, so no address can name another digest's item.
    static constexpr int CardsPerDigest = 1000;
    // New cards are made a screenful at a time: FirstCards in the pass that a digest starts,
    // then MoreCards per pass (a quarter of a longer list), each pass MoreCardsDelayMs after the
    // frame that shows the last.
    static constexpr int FirstCards = 10;
    static constexpr int MoreCards = 25;
    static constexpr int MoreCardsDelayMs = 10;

    AssistantPanel(AssistantManager *manager, QWidget *parent = nullptr);

    // Flips the form; expanding asks for the connections when none are known.
    void toggle();
    // Sets the form; never asks for anything.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    // Every widget, the shown rows and cards too, takes the palette in force now.
    void applyTheme();

    // The card of one digest item; an address outside the lists gives an empty widget without
    // parent, which the caller owns.
    QWidget *buildDigestItemCard(int address);

public Q_SLOTS:
    void onConnectionsChanged();
    void onDigestReady();
    void onLoadingChanged(bool loading);
    void onError(const QString &message);

Q_SIGNALS:
    void connectRequested();
    void disconnectRequested(const QString &providerEmail);
    void refreshDigestRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUI();
    void rebuildConnectionsList();
    // `toMake`: how many new cards this pass may make; the rest follow in a later pass.
    void rebuildDigestView(int toMake);
    // A later pass: up to MoreCards of the cards still missing, inserted in their places.
    void makeMoreCards();
    // Runs makeMoreCards() MoreCardsDelayMs from now, after the frame, unless it is due already.
    void scheduleMoreCards();
    static void clearLayout(QVBoxLayout *layout);

    AssistantManager *m_manager = nullptr;
    bool m_expanded = false;
    bool m_moreCardsPending = false;

    QWidget *m_strip = nullptr;
    QLabel *m_stripIcon = nullptr;
    QWidget *m_expandedPanel = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_collapseButton = nullptr;
    QWidget *m_connectionsContainer = nullptr;
    QVBoxLayout *m_connectionsLayout = nullptr;
    QPushButton *m_connectButton = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QLabel *m_statusLabel = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_digestContent = nullptr;
    QVBoxLayout *m_digestLayout = nullptr;
};
