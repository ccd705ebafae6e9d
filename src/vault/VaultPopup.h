#pragma once

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class VaultEntryDetails;
struct LastPassEntryDetails;

// One row of the vault popup.
struct VaultEntry
{
    QString id;           // empty: shown, never chosen
    QString name;         // shown bold
    QString username;     // empty shows "(no username)"
    QString detail;       // optional third line (the entry's site)
    bool isMatch = false; // belongs to the page the popup was opened for
};

// The floating window in which the user picks a LastPass entry: "Refresh Vault", a notice about
// the listing and a close button; a search field; the entry rows, each with an info button; and
// a details page (VaultEntryDetails). It runs no tool: its owner gives it rows and notices and
// answers its signals. Every text it shows from outside (names, user names, details) is plain.
//
// Heights follow from the fixed row heights: 169 px for an empty list (or one short row), up to
// 384 px; the details page is 384 px. Rows are built as the list scrolls, so a search with
// thousands of results costs only the rows on screen.
//
// Return fills only a first row that matches the page; Escape goes back from the details page,
// then closes. The popup deletes itself when closed.
class VaultPopup : public QWidget
{
    Q_OBJECT
public:
    // Values equal PasswordManagerService::lastPassSyncState().
    enum Notice { NoticeNone = 0, NoticeSyncFailed = 1, NoticeReadFailed = 2 };
    Q_ENUM(Notice)

    static constexpr int Width = 324;
    static constexpr int DetailsHeight = 384;
    static constexpr int SearchDelayMs = 150;

    explicit VaultPopup(QWidget *parent = nullptr);

    void setEntries(const QList<VaultEntry> &entries);
    QList<VaultEntry> entries() const { return m_entries; }
    // Any value but the three leaves the notice as it was.
    void setNotice(int notice);
    void showNotice();
    void setSyncing(bool syncing);
    bool isSyncing() const { return m_syncing; }
    // Puts the text into the search field without emitting searchChanged.
    void setQuery(const QString &text);
    QString query() const;

    void showAt(const QPoint &globalAnchor);
    void place();
    void showList();
    void showDetails(const LastPassEntryDetails &details);
    void showDetailsError(const QString &message);
    void showDetailsPage();
    void selectEntry(const QString &entryId);
    void fillFirstMatch();

    // The list page's height for these rows (fixed heights, not measured).
    static int listPageHeightFor(const QList<VaultEntry> &entries);
    int listPageHeight() const { return m_listHeight; }
    bool showsDetails() const;
    int builtRowCount() const { return m_built; }
    QLineEdit *searchField() const { return m_search; }
    VaultEntryDetails *detailsPage() const { return m_details; }

Q_SIGNALS:
    void entrySelected(const QString &entryId);
    void detailsRequested(const QString &entryId);
    void searchChanged(const QString &query);
    void refreshRequested();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *createEntryRow(const VaultEntry &entry);
    QWidget *createEmptyRow();
    // Builds the rows whose top lies above `bottom` (list coordinates), in order.
    void buildRowsTo(int bottom);
    void buildVisibleRows();
    void closeWithSignal();

    QList<VaultEntry> m_entries;
    int m_built = 0;               // rows of m_entries built so far
    int m_builtEnd = 4;            // list coordinate below the last built row and its spacing
    int m_rowsHeight = 0;          // all rows with the spacing between them
    int m_builtHeight = 0;         // the built rows with the spacing between them
    QSpacerItem *m_rest = nullptr; // holds the place of the rows not built yet
    QString m_noticeText;
    bool m_syncing = false;
    QPoint m_anchor;
    int m_listHeight = 0;
    QIcon m_infoIcon;

    QPushButton *m_refresh = nullptr;
    QLabel *m_notice = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLineEdit *m_search = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_listContent = nullptr;
    QVBoxLayout *m_list = nullptr;
    VaultEntryDetails *m_details = nullptr;
    QTimer *m_searchTimer = nullptr;
};
