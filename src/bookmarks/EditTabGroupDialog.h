#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/Tab.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// One row of the group editor: a member tab, a saved address or a tab added in the editor.
struct GroupTabEntry
{
    QString title;
    QString url;
    QString favicon; // a "data:" URL or empty
    bool hasCustomTitle = false;
};

// The modal editor of one tab group: name, colour and the list of its tabs. It changes nothing
// stored; the caller acts on the result: SaveResult, CancelResult (also Escape and the window's
// close control) or DeleteResult after the deletion was confirmed.
class EditTabGroupDialog : public QDialog
{
    Q_OBJECT

public:
    enum Result { CancelResult = 0, SaveResult = 1, DeleteResult = 2 };
    static constexpr int MaxNameLength = 24;
    // Titles and addresses of the rows are elided to this width.
    static constexpr int RowTextWidth = 364;

    // The rows are the tabs when there are any, else the group's saved addresses.
    EditTabGroupDialog(const TabGroup &group, const QList<Tab> &tabs, QWidget *parent = nullptr);

    // Trimmed; may be empty (the group then shows as unnamed).
    QString groupName() const;
    TabGroupColor groupColor() const { return m_color; }
    // The rows' addresses in row order, empty ones left out.
    QStringList tabUrls() const;
    QList<GroupTabEntry> entries() const { return m_entries; }

    // Builds the row widgets anew from the rows; the old ones go through the event loop, so a
    // row's own remove button may trigger it.
    void rebuildTabList();
    // The "+ Add Tab" flow: asks for a name and an address and appends a row.
    void showAddTabDialog();
    // What "Add Tab" stores for a typed address: an address without a scheme gets "https://"
    // (leading slashes dropped, so "/d.html" is not read as a file); only http and https
    // addresses with a host are taken, anything else gives an empty string.
    static QString normalizedTabUrl(const QString &typed);
    void removeEntry(int index);
    void chooseColor(TabGroupColor color);

private:
    void setupUI(const QString &name);
    void restyleSwatches();
    void confirmDelete();
    static QString swatchStyle(TabGroupColor color, bool current);

    QLineEdit *m_nameEdit = nullptr;
    TabGroupColor m_color = 0;
    QList<QPushButton *> m_swatches;
    QVBoxLayout *m_tabListLayout = nullptr;
    QWidget *m_tabListWidget = nullptr;
    QList<GroupTabEntry> m_entries;
};
