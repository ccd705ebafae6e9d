#include "bookmarks/BookmarkDialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "bookmarks/BookmarkManager.h"
#include "style/Style.h"

namespace {

const QString FolderPrefix = QStringLiteral("📁 ");
const QString ButtonArrow = QStringLiteral("  ▾");

QString literal(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("min-height: %1px;").arg(16));
    return label;
}

} // namespace

BookmarkDialog::BookmarkDialog(BookmarkManager *store, Mode mode, const Bookmark &entry,
                               QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_mode(mode)
    , m_isFolder(mode == EditMode && entry.isFolder())
    , m_editedGuid(mode == EditMode ? entry.guid : QString())
{
    using namespace Style;
    setObjectName(QStringLiteral("bookmarkDialog"));
    setMinimumSize(480, 320);
    if (mode == AddMode)
        setWindowTitle(tr("Add Bookmark"));
    else
        setWindowTitle(m_isFolder ? tr("Edit Folder") : tr("Edit Bookmark"));
    setStyleSheet(QStringLiteral("QDialog { background: %1; }"
                                 "QLabel { color: %2; background: transparent; }"
                                 "QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                 " padding: 10px 12px; border-radius: 4px; min-height: 18px; }")
                      .arg(Color::Surface, Color::Primary, Color::Border));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(20, 20, 20, 20);

    layout->addWidget(fieldLabel(tr("Name:"), this));
    m_nameEdit = new QLineEdit(entry.name, this);
    m_nameEdit->setObjectName(QStringLiteral("bookmarkNameEdit"));
    layout->addWidget(m_nameEdit);
    layout->addSpacing(8);

    if (!m_isFolder) {
        layout->addWidget(fieldLabel(tr("URL:"), this));
        m_urlEdit = new QLineEdit(entry.url, this);
        m_urlEdit->setObjectName(QStringLiteral("bookmarkUrlEdit"));
        layout->addWidget(m_urlEdit);
        layout->addSpacing(8);
    }

    layout->addWidget(fieldLabel(tr("Folder:"), this));
    m_pathLine = new QLabel(this);
    m_pathLine->setObjectName(QStringLiteral("bookmarkFolderPath"));
    m_pathLine->setTextFormat(Qt::PlainText);
    m_pathLine->setWordWrap(true);
    m_pathLine->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; min-height: %3px;")
                                  .arg(Rgba::Overlay60)
                                  .arg(11)
                                  .arg(14));
    m_pathLine->hide();
    layout->addWidget(m_pathLine);

    m_folderButton = new QPushButton(this);
    m_folderButton->setObjectName(QStringLiteral("bookmarkFolderButton"));
    m_folderButton->setCursor(Qt::PointingHandCursor);
    m_folderButton->setStyleSheet(mode == AddMode ? Style::primaryButtonStyle()
                                                  : iconButtonStyle(Color::Button));
    setFolderButtonText(tr("Bookmark Bar"));
    connect(m_folderButton, &QPushButton::clicked, this, &BookmarkDialog::showFolderPicker);
    layout->addWidget(m_folderButton);

    layout->addSpacing(16);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("bookmarkCancelButton"));
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(Style::primaryButtonStyle());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    auto *confirm = new QPushButton(mode == AddMode ? tr("Add") : tr("Save"), this);
    confirm->setObjectName(QStringLiteral("bookmarkConfirmButton"));
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setDefault(true);
    confirm->setStyleSheet(Style::primaryButtonStyle());
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(confirm);
    layout->addLayout(row);

    if (mode != EditMode)
        return;
    const QString parentGuid = m_store->findParentGuid(entry.guid);
    const Bookmark *parentNode = parentGuid.isEmpty() ? nullptr : m_store->findBookmark(parentGuid);
    if (!parentNode)
        return;
    m_selectedFolder = parentGuid;
    setFolderButtonText(parentNode->name);
    for (QString guid = parentGuid; !guid.isEmpty(); guid = m_store->findParentGuid(guid)) {
        const Bookmark *node = m_store->findBookmark(guid);
        if (!node)
            break;
        m_folderPath.prepend(node->name);
    }
    // The whole path as it is; names are shortened only once a folder is picked.
    showPath(m_folderPath.join(QStringLiteral(" / ")));
}

QString BookmarkDialog::name() const
{
    return m_nameEdit->text().trimmed();
}

QString BookmarkDialog::url() const
{
    return m_urlEdit ? m_urlEdit->text().trimmed() : QString();
}

QString BookmarkDialog::shortenedPath(const QStringList &path)
{
    QStringList names;
    for (const QString &name : path)
        names << (name.size() > PathNameLimit ? name.left(PathNameKeep) + QStringLiteral("...")
                                              : name);
    return names.join(QStringLiteral(" / "));
}

void BookmarkDialog::showFolderPicker()
{
    QPointer<QMenu> menu = new QMenu(m_folderButton);
    menu->setStyleSheet(Style::menuStyle(0, Style::Color::Surface));
    const QString topText =
        m_mode == EditMode ? FolderPrefix + tr("Bookmark Bar") : tr("Bookmark Bar");
    QAction *top = menu->addAction(topText);
    connect(top, &QAction::triggered, this, [this] {
        m_selectedFolder.clear();
        m_folderPath.clear();
        setFolderButtonText(tr("Bookmark Bar"));
        showPath(QString());
    });
    const QList<Bookmark> entries = m_store->getBookmarkBar();
    if (std::any_of(entries.cbegin(), entries.cend(),
                    [this](const Bookmark &entry) { return offersFolder(entry); })) {
        menu->addSeparator();
        buildBookmarkFolderMenu(menu, entries, QStringList());
    }
    menu->exec(m_folderButton->mapToGlobal(QPoint(0, m_folderButton->height())));
    delete menu.data();
}

bool BookmarkDialog::offersFolder(const Bookmark &entry) const
{
    return entry.isFolder() && (m_editedGuid.isEmpty() || entry.guid != m_editedGuid);
}

void BookmarkDialog::buildBookmarkFolderMenu(QMenu *menu, const QList<Bookmark> &entries,
                                             const QStringList &path)
{
    for (const Bookmark &folder : entries) {
        if (!offersFolder(folder))
            continue;
        const QStringList folderPath = path + QStringList{folder.name};
        const QString guid = folder.guid;
        const QString name = folder.name;
        auto choose = [this, guid, folderPath, name] {
            chooseFolder(guid, folderPath, name);
        };
        const bool hasSubFolders =
            std::any_of(folder.children.cbegin(), folder.children.cend(),
                        [this](const Bookmark &child) { return offersFolder(child); });
        if (hasSubFolders) {
            QMenu *sub = menu->addMenu(FolderPrefix + literal(name));
            sub->setStyleSheet(menu->styleSheet());
            connect(sub->addAction(tr("Select \"%1\"").arg(literal(name))), &QAction::triggered,
                    this, choose);
            sub->addSeparator();
            buildBookmarkFolderMenu(sub, folder.children, folderPath);
        } else {
            connect(menu->addAction(FolderPrefix + literal(name)), &QAction::triggered, this,
                    choose);
        }
    }
}

void BookmarkDialog::chooseFolder(const QString &guid, const QStringList &path, const QString &name)
{
    m_selectedFolder = guid;
    m_folderPath = path;
    setFolderButtonText(name);
    showPath(shortenedPath(path));
}

void BookmarkDialog::setFolderButtonText(const QString &name)
{
    m_folderButton->setText(literal(name) + ButtonArrow);
}

void BookmarkDialog::showPath(const QString &text)
{
    m_pathLine->setText(text);
    m_pathLine->setVisible(!text.isEmpty());
}
