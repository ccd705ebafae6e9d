#include "bookmarks/EditTabGroupDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "style/Style.h"
#include "widgets/MainTabBar.h"

namespace {

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Titles come from pages: never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

EditTabGroupDialog::EditTabGroupDialog(const TabGroup &group, const QList<Tab> &tabs,
                                       QWidget *parent)
    : QDialog(parent)
    , m_color(group.color)
{
    if (!tabs.isEmpty()) {
        for (const Tab &tab : tabs)
            m_entries.append({tab.title, tab.url, tab.favicon, tab.hasCustomTitle});
    } else {
        for (const QString &url : group.savedUrls)
            m_entries.append({url, url, QString(), false});
    }
    setupUI(group.name);
}

void EditTabGroupDialog::setupUI(const QString &name)
{
    setWindowTitle(tr("Edit Tab Group"));
    setFixedSize(480, 500);
    setStyleSheet(Style::dialogStyle());

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(20, 20, 20, 20);

    layout->addWidget(new QLabel(tr("Name:"), this));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("groupNameEdit"));
    m_nameEdit->setMaxLength(MaxNameLength);
    // After the limit, so a longer stored name shows (and is saved) as its first characters.
    m_nameEdit->setText(name);
    m_nameEdit->setPlaceholderText(tr("Group name"));
    layout->addWidget(m_nameEdit);

    layout->addWidget(new QLabel(tr("Color:"), this));
    auto *swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(8);
    for (TabGroupColor value = 0; value <= 8; ++value) {
        auto *swatch = new QPushButton(this);
        swatch->setFixedSize(20, 20);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setProperty("groupColor", value);
        connect(swatch, &QPushButton::clicked, this, [this, value] { chooseColor(value); });
        m_swatches.append(swatch);
        swatchRow->addWidget(swatch);
    }
    swatchRow->addStretch(1);
    layout->addLayout(swatchRow);
    restyleSwatches();

    layout->addWidget(new QLabel(tr("Tabs:"), this));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: %1; border: 1px solid %2; "
                                         "border-radius: %3px; }"
                                         "QWidget#tabListWidget { background: %1; }")
                              .arg(Style::Color::Surface, Style::Color::Border)
                              .arg(4));
    m_tabListWidget = new QWidget(scroll);
    m_tabListWidget->setObjectName(QStringLiteral("tabListWidget"));
    m_tabListLayout = new QVBoxLayout(m_tabListWidget);
    m_tabListLayout->setSpacing(4);
    m_tabListLayout->setContentsMargins(8, 8, 8, 8);
    scroll->setWidget(m_tabListWidget);
    layout->addWidget(scroll, 1);
    rebuildTabList();

    auto *addTab = new QPushButton(tr("+ Add Tab"), this);
    addTab->setObjectName(QStringLiteral("addTabButton"));
    addTab->setCursor(Qt::PointingHandCursor);
    addTab->setStyleSheet(Style::primaryButtonStyle());
    connect(addTab, &QPushButton::clicked, this, &EditTabGroupDialog::showAddTabDialog);
    layout->addWidget(addTab);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *deleteGroup = new QPushButton(tr("Delete Group"), this);
    deleteGroup->setObjectName(QStringLiteral("deleteGroupButton"));
    deleteGroup->setCursor(Qt::PointingHandCursor);
    deleteGroup->setStyleSheet(Style::dangerButtonStyle());
    connect(deleteGroup, &QPushButton::clicked, this, &EditTabGroupDialog::confirmDelete);
    buttons->addWidget(deleteGroup);
    buttons->addStretch(1);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setStyleSheet(Style::primaryButtonStyle());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto *save = new QPushButton(tr("Save"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setStyleSheet(Style::primaryButtonStyle());
    // Return saves from the fields; a focused button answers Return itself, as it does Space.
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(save);
    layout->addLayout(buttons);
}

QString EditTabGroupDialog::groupName() const
{
    return m_nameEdit->text().trimmed();
}

QStringList EditTabGroupDialog::tabUrls() const
{
    QStringList urls;
    for (const GroupTabEntry &entry : m_entries) {
        if (!entry.url.isEmpty())
            urls.append(entry.url);
    }
    return urls;
}

QString EditTabGroupDialog::swatchStyle(TabGroupColor color, bool current)
{
    return QStringLiteral("QPushButton {  background: %1;  border-radius: %2px;  border: %3;}"
                          "QPushButton:hover {  border: 2px solid %4;}")
        .arg(QLatin1String(MainTabBar::groupColorHex(color)))
        .arg(10)
        .arg(current ? QStringLiteral("2px solid %1").arg(Style::Color::Primary)
                     : QStringLiteral("none"),
             Style::Color::Primary);
}

void EditTabGroupDialog::restyleSwatches()
{
    for (QPushButton *swatch : std::as_const(m_swatches)) {
        const TabGroupColor value = swatch->property("groupColor").toInt();
        swatch->setStyleSheet(swatchStyle(value, value == m_color));
    }
}

void EditTabGroupDialog::chooseColor(TabGroupColor color)
{
    m_color = color;
    restyleSwatches();
}

void EditTabGroupDialog::rebuildTabList()
{
    while (QLayoutItem *item = m_tabListLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // The click that asked for this rebuild may still be running in one of these rows.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QString titleStyle =
        QStringLiteral("color: %1; font-size: %2px; background: transparent;");
    for (int index = 0; index < m_entries.size(); ++index) {
        const GroupTabEntry &entry = m_entries.at(index);
        auto *row = new QWidget(m_tabListWidget);
        row->setObjectName(QStringLiteral("groupTabRow"));
        row->setStyleSheet(QStringLiteral("background: transparent;"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);

        auto *icon = new QLabel(row);
        icon->setObjectName(QStringLiteral("groupTabIcon"));
        icon->setFixedSize(16, 16);
        icon->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        const QImage image =
            entry.favicon.startsWith(QLatin1String("data:"))
                ? Style::imageFromDataUrl(entry.favicon, MainTabBar::MaxFaviconBytes,
                                          Style::MaxStoredImageSide)
                : QImage();
        if (!image.isNull()) {
            icon->setPixmap(QPixmap::fromImage(
                image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        } else {
            icon->setText(QStringLiteral("🌐"));
        }
        rowLayout->addWidget(icon);

        auto *column = new QWidget(row);
        column->setStyleSheet(QStringLiteral("background: transparent;"));
        column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(0);
        auto *title = plainLabel(QString(), column);
        title->setObjectName(QStringLiteral("groupTabTitle"));
        title->setStyleSheet(titleStyle.arg(Style::Color::Primary).arg(12));
        title->setText(
            QFontMetrics(title->font()).elidedText(entry.title, Qt::ElideRight, RowTextWidth));
        title->setTextInteractionFlags(Qt::NoTextInteraction);
        auto *url = plainLabel(QString(), column);
        url->setObjectName(QStringLiteral("groupTabUrl"));
        url->setStyleSheet(titleStyle.arg(Style::Color::Tertiary).arg(10));
        url->setText(QFontMetrics(url->font()).elidedText(entry.url, Qt::ElideRight, RowTextWidth));
        url->setTextInteractionFlags(Qt::NoTextInteraction);
        columnLayout->addWidget(title);
        columnLayout->addWidget(url);
        rowLayout->addWidget(column, 1);

        auto *remove = new QPushButton(QStringLiteral("🗑"), row);
        remove->setObjectName(QStringLiteral("groupTabRemove"));
        remove->setFixedSize(20, 20);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setStyleSheet(Style::iconButtonStyle(Style::Color::Button));
        connect(remove, &QPushButton::clicked, this, [this, index] { removeEntry(index); });
        rowLayout->addWidget(remove);

        m_tabListLayout->addWidget(row);
    }
    m_tabListLayout->addStretch(1);
}

void EditTabGroupDialog::removeEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    rebuildTabList();
}

void EditTabGroupDialog::showAddTabDialog()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("addTabDialog"));
    dialog.setWindowTitle(tr("Add Tab"));
    dialog.setMinimumWidth(440);
    dialog.setStyleSheet(Style::dialogStyle());
    auto *layout = new QVBoxLayout(&dialog);
    layout->setSpacing(6);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(new QLabel(tr("Name (optional):"), &dialog));
    auto *nameEdit = new QLineEdit(&dialog);
    nameEdit->setObjectName(QStringLiteral("tabNameEdit"));
    nameEdit->setPlaceholderText(tr("Tab name"));
    layout->addWidget(nameEdit);
    layout->addWidget(new QLabel(tr("URL:"), &dialog));
    auto *urlEdit = new QLineEdit(QStringLiteral("https://"), &dialog);
    urlEdit->setObjectName(QStringLiteral("tabUrlEdit"));
    layout->addWidget(urlEdit);
    auto *urlHint = new QLabel(tr("Enter a web address, such as example.org."), &dialog);
    urlHint->setObjectName(QStringLiteral("tabUrlHint"));
    urlHint->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(Style::Color::ErrorText));
    urlHint->hide();
    layout->addWidget(urlHint);
    connect(urlEdit, &QLineEdit::textEdited, urlHint, &QWidget::hide);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    auto *cancel = new QPushButton(tr("Cancel"), &dialog);
    cancel->setStyleSheet(Style::primaryButtonStyle());
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    auto *add = new QPushButton(tr("Add"), &dialog);
    add->setObjectName(QStringLiteral("addButton"));
    add->setStyleSheet(Style::primaryButtonStyle());
    add->setDefault(true);
    QString url;
    connect(add, &QPushButton::clicked, &dialog, [&] {
        // A cleared field adds nothing; an address that is no web address keeps the dialog open.
        if (urlEdit->text().trimmed().isEmpty()) {
            dialog.reject();
            return;
        }
        url = normalizedTabUrl(urlEdit->text());
        if (url.isEmpty()) {
            urlHint->show();
            urlEdit->setFocus();
            return;
        }
        dialog.accept();
    });
    buttons->addWidget(add);
    layout->addLayout(buttons);

    if (dialog.exec() != QDialog::Accepted || url.isEmpty())
        return;
    const QString name = nameEdit->text().trimmed();
    m_entries.append({name.isEmpty() ? url : name, url, QString(), !name.isEmpty()});
    rebuildTabList();
}

QString EditTabGroupDialog::normalizedTabUrl(const QString &typed)
{
    // "name:" followed by anything but a port number is a scheme ("localhost:8080" is not).
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    QString text = typed.trimmed();
    if (!scheme.match(text).hasMatch()) {
        while (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')))
            text.remove(0, 1);
        if (text.isEmpty())
            return QString();
        text.prepend(QStringLiteral("https://"));
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString urlScheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (urlScheme != QLatin1String("https") && urlScheme != QLatin1String("http")))
        return QString();
    return text;
}

void EditTabGroupDialog::confirmDelete()
{
    QMessageBox box(QMessageBox::Question, tr("Delete Tab Group"),
                    tr("Are you sure you want to delete this group?\n"
                       "All tabs in the group will be closed."),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes)
        done(DeleteResult);
}
