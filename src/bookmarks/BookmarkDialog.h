#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "bookmarks/Bookmark.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class BookmarkManager;

// The layout, style and folder picker that the add and the edit dialog share. It only collects:
// its callers turn the answer into store calls (the bar edits, the main window adds).
//
// Add: "Add Bookmark" with the page's title and address, starting at the top level of the
// bookmark bar. Edit: "Edit Bookmark" or "Edit Folder" (no address field), starting in the
// entry's folder with its whole path shown; the picker leaves out the edited folder and
// everything inside it, so a folder cannot be moved into itself.
class BookmarkDialog : public QDialog
{
    Q_OBJECT

public:
    enum Mode { AddMode, EditMode };

    static constexpr int PathNameLimit = 20;
    static constexpr int PathNameKeep = 17;

    BookmarkDialog(BookmarkManager *store, Mode mode, const Bookmark &entry,
                   QWidget *parent = nullptr);

    QString name() const;
    // Empty for a folder.
    QString url() const;
    bool isFolder() const { return m_isFolder; }
    // The destination folder's guid; empty for the top level of the bookmark bar.
    QString selectedFolder() const { return m_selectedFolder; }
    QStringList folderPath() const { return m_folderPath; }

    // The path line's text for a folder path: " / " between the names, each name longer than
    // PathNameLimit characters cut to PathNameKeep and "...".
    static QString shortenedPath(const QStringList &path);

    void showFolderPicker();

private:
    void buildBookmarkFolderMenu(QMenu *menu, const QList<Bookmark> &entries,
                                 const QStringList &path);
    bool offersFolder(const Bookmark &entry) const;
    void chooseFolder(const QString &guid, const QStringList &path, const QString &name);
    void setFolderButtonText(const QString &name);
    void showPath(const QString &text);

    BookmarkManager *m_store = nullptr;
    Mode m_mode = AddMode;
    bool m_isFolder = false;
    QString m_editedGuid;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_urlEdit = nullptr;
    QLabel *m_pathLine = nullptr;
    QPushButton *m_folderButton = nullptr;
    QString m_selectedFolder;
    QStringList m_folderPath;
};
