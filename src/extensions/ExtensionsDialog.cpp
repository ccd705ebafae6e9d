#include "extensions/ExtensionsDialog.h"

#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

#include "extensions/ExtensionManager.h"
#include "style/ElidedLabel.h"
#include "style/Style.h"

namespace {

const QString LastPass = QStringLiteral("lastpass");
const QString Bitwarden = QStringLiteral("bitwarden");

QPixmap logoPixmap(const QString &path, const QSize &box)
{
    // Rendered at the size shown, so the vector logo stays sharp.
    QImageReader reader(path);
    QSize size = reader.size();
    if (size.isValid()) {
        size.scale(box, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Names come from manifests: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace

ExtensionsDialog::ExtensionsDialog(ExtensionManager *manager, const QString &profileId,
                                   const PasswordManagerState &state, QWidget *parent)
    : QDialog(parent)
    , m_manager(manager)
    , m_profileId(profileId)
    , m_state(state)
{
    setupUI();
}

QString ExtensionsDialog::vaultPageFor(const QString &extensionName)
{
    static const QList<QPair<QString, QString>> vendors{
        {QStringLiteral("lastpass"), QStringLiteral("https://lastpass.com/?ac=1")},
        {QStringLiteral("1password"), QStringLiteral("https://my.1password.com/")},
        {QStringLiteral("bitwarden"), QStringLiteral("https://vault.bitwarden.com/")},
        {QStringLiteral("dashlane"), QStringLiteral("https://app.dashlane.com/")},
        {QStringLiteral("keeper"), QStringLiteral("https://keepersecurity.com/vault/")},
    };
    const QString lower = extensionName.toLower();
    for (const auto &vendor : vendors) {
        if (lower.contains(vendor.first))
            return vendor.second;
    }
    return QString();
}

void ExtensionsDialog::setupUI()
{
    setWindowTitle(tr("Password Vaults"));
    setFixedSize(420, 320);
    setStyleSheet(Style::dialogStyle());

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(20, 20, 20, 20);
    m_mainLayout->setSpacing(12);

    auto *heading = new QLabel(tr("Password Vaults"), this);
    heading->setObjectName(QStringLiteral("vaultHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold; color: %2;")
                               .arg(18)
                               .arg(Style::Color::Primary));
    heading->setAlignment(Qt::AlignCenter);
    m_mainLayout->addWidget(heading);

    auto *subtitle =
        new QLabel(tr("Connect to your password manager to auto-fill credentials"), this);
    subtitle->setObjectName(QStringLiteral("vaultSubtitle"));
    subtitle->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(Style::Color::Tertiary).arg(12));
    subtitle->setAlignment(Qt::AlignCenter);
    // Longer in most languages than the dialog is wide.
    subtitle->setWordWrap(true);
    m_mainLayout->addWidget(subtitle);
    m_mainLayout->addSpacing(8);

    setupPasswordManagerSection();
    m_nextSectionIndex = m_mainLayout->indexOf(m_card) + 1;
    m_mainLayout->addStretch();

    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeBtn"));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(Style::primaryButtonStyle());
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_mainLayout->addWidget(close);
}

void ExtensionsDialog::setupPasswordManagerSection()
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("passwordManagerCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(Style::surfaceCardStyle(8));
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    auto *title = new QLabel(tr("Password Managers"), m_card);
    title->setObjectName(QStringLiteral("cardTitle"));
    title->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: bold; color: %2; background: transparent;")
            .arg(13)
            .arg(Style::Color::Primary));
    layout->addWidget(title);
    // Product names: the same in every language.
    layout->addWidget(buildManagerRow(LastPass, QStringLiteral("LastPass"),
                                      QStringLiteral(":/icons/lastpass-logo.svg"),
                                      m_state.lastPassConnected));
    layout->addWidget(buildManagerRow(Bitwarden, QStringLiteral("Bitwarden"),
                                      QStringLiteral(":/icons/bitwarden-logo.svg"),
                                      m_state.bitwardenConnected));
    m_mainLayout->addWidget(m_card);
}

QWidget *ExtensionsDialog::buildManagerRow(const QString &manager, const QString &name,
                                           const QString &logo, bool connected)
{
    const QString rowStyle = QStringLiteral("background: transparent;") + Style::tooltipStyle();
    auto *row = new QWidget(m_card);
    row->setObjectName(manager + QStringLiteral("Row"));
    row->setStyleSheet(rowStyle);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *logoLabel = new QLabel(row);
    logoLabel->setObjectName(QStringLiteral("managerLogo"));
    // The logos are square marks: the name beside one says which manager the row is for.
    logoLabel->setFixedSize(32, 32);
    logoLabel->setStyleSheet(rowStyle);
    logoLabel->setPixmap(logoPixmap(logo, QSize(32, 32)));
    layout->addWidget(logoLabel);
    QLabel *nameLabel = plainLabel(name, row);
    nameLabel->setObjectName(QStringLiteral("managerName"));
    nameLabel->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: bold; color: %2; background: transparent;")
            .arg(13)
            .arg(Style::Color::Primary));
    layout->addWidget(nameLabel);
    layout->addStretch();

    if (connected) {
        auto *status = new QLabel(tr("Connected"), row);
        status->setObjectName(QStringLiteral("connectedLabel"));
        status->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: bold; "
                                             "background: transparent;")
                                  .arg(QStringLiteral("#27ae60"))
                                  .arg(12));
        layout->addWidget(status);
        auto *disconnect = new QPushButton(tr("Disconnect"), row);
        disconnect->setObjectName(QStringLiteral("disconnectBtn"));
        disconnect->setProperty("manager", manager);
        disconnect->setCursor(Qt::PointingHandCursor);
        disconnect->setStyleSheet(Style::dangerButtonStyle());
        disconnect->setMinimumWidth(80);
        connect(disconnect, &QPushButton::clicked, this,
                [this, disconnect, manager] { onDisconnect(disconnect, manager); });
        layout->addWidget(disconnect);
    } else {
        auto *login = new QPushButton(tr("Login"), row);
        login->setObjectName(QStringLiteral("loginBtn"));
        login->setProperty("manager", manager);
        login->setCursor(Qt::PointingHandCursor);
        login->setStyleSheet(Style::primaryButtonStyle());
        login->setMinimumWidth(80);
        connect(login, &QPushButton::clicked, this, [this, manager] { onLogin(manager); });
        layout->addWidget(login);
    }
    return row;
}

void ExtensionsDialog::onLogin(const QString &manager)
{
    // Closed first: the manager's login dialog must not open on top of this one.
    accept();
    emit loginPasswordManagerRequested(manager);
}

void ExtensionsDialog::onDisconnect(QPushButton *button, const QString &manager)
{
    button->setText(QStringLiteral("..."));
    button->setEnabled(false);
    // Lets the disabled button paint before the receiver blocks for the tool.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    emit disconnectPasswordManagerRequested(manager);
    accept();
    emit refreshRequested();
}

void ExtensionsDialog::insertSection(QWidget *section, int stretch)
{
    m_mainLayout->insertWidget(m_nextSectionIndex++, section, stretch);
}

void ExtensionsDialog::insertSection(QLayout *section)
{
    m_mainLayout->insertLayout(m_nextSectionIndex++, section);
}

void ExtensionsDialog::setupExtensionsList()
{
    qDebug().noquote() << "ExtensionsDialog: Loading extensions for profile:" << m_profileId;
    QList<ExtensionInfo> extensions;
    if (m_manager) {
        m_manager->loadExtensionsForProfile(m_profileId);
        extensions = m_manager->getExtensionsForProfile(m_profileId);
    }
    qDebug() << "ExtensionsDialog: Found" << extensions.size() << "extensions";

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("extensionsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("extensionsContent"));
    // In the viewport before the rows are made in it: moving filled content there re-resolves
    // the style of every row.
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    if (extensions.isEmpty()) {
        auto *empty = new QLabel(tr("No extensions installed for this profile.\n\n"
                                    "Click 'Browse Web Store' to find extensions."),
                                 content);
        empty->setObjectName(QStringLiteral("noExtensionsLabel"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        empty->setStyleSheet(
            QStringLiteral("color: %1; font-size: %2px;").arg(Style::Color::Tertiary).arg(14));
        layout->addWidget(empty);
    } else {
        for (const ExtensionInfo &extension : extensions)
            layout->addWidget(buildExtensionRow(extension));
    }
    layout->addStretch();
    insertSection(scroll, 1);
}

QWidget *ExtensionsDialog::buildExtensionRow(const ExtensionInfo &extension)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("extensionRow"));
    row->setProperty("extensionId", extension.id);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(Style::surfaceCardStyle(8));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 12, 10);

    auto *icon = new QLabel(row);
    icon->setObjectName(QStringLiteral("extensionIcon"));
    icon->setFixedSize(32, 32);
    QImage image;
    if (!extension.iconPath.isEmpty() && QFileInfo(extension.iconPath).isFile())
        image = Style::loadStoredImage(extension.iconPath);
    if (!image.isNull()) {
        icon->setPixmap(QPixmap::fromImage(
            image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        icon->setText(QStringLiteral("🧩"));
        icon->setStyleSheet(QStringLiteral("font-size: %1px;").arg(24));
    }
    layout->addWidget(icon);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A manifest's name can be as long as its author likes: it gives up width to the buttons
    // beside it, ends in "…" when cut and shows the whole name as its tool tip.
    auto *name = new ElidedLabel(extension.name, row);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setMinimumWidth(40);
    name->setObjectName(QStringLiteral("extensionName"));
    name->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold; color: %2;")
                            .arg(14)
                            .arg(Style::Color::Primary));
    texts->addWidget(name);
    QLabel *version = plainLabel(QStringLiteral("v") + extension.version, row);
    version->setObjectName(QStringLiteral("extensionVersion"));
    version->setStyleSheet(
        QStringLiteral("font-size: %1px; color: %2;").arg(11).arg(Style::Color::Tertiary));
    texts->addWidget(version);
    layout->addLayout(texts, 1);

    auto *gear = new QPushButton(tr("Open") + QStringLiteral(" ▾"), row);
    gear->setObjectName(QStringLiteral("gearBtn"));
    //: %1 is the extension's name
    gear->setToolTip(Style::plainToolTip(tr("Open %1").arg(extension.name)));
    gear->setMinimumWidth(72);
    gear->setCursor(Qt::PointingHandCursor);
    gear->setStyleSheet(Style::primaryButtonStyle());
    connect(gear, &QPushButton::clicked, this, [this, extension] { showGearMenu(extension); });
    layout->addWidget(gear);
    layout->addSpacing(6);

    auto *remove = new QPushButton(tr("Remove"), row);
    remove->setObjectName(QStringLiteral("removeBtn"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(Style::dangerButtonStyle());
    connect(remove, &QPushButton::clicked, this, [this, extension] { confirmRemove(extension); });
    layout->addWidget(remove);
    return row;
}

void ExtensionsDialog::showGearMenu(const ExtensionInfo &extension)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("extensionGearMenu"));
    menu.setStyleSheet(Style::menuStyle(0, Style::Color::Surface));
    const QString vault = vaultPageFor(extension.name);
    if (!vault.isEmpty()) {
        menu.addAction(tr("Open Vault / Sign In"), this, [this, vault] {
            emit createTabRequested(vault);
            accept();
        });
        menu.addSeparator();
    }
    menu.addAction(tr("About"), this, [this, extension, vault] {
        QString text = tr("Extension ID: %1\n\nNote: Extensions in Tessaravine are experimental.\n"
                          "Some features may not work as expected.")
                           .arg(extension.id);
        if (!vault.isEmpty())
            text += tr("\n\nUse 'Open Vault' to sign in or access settings.");
        QMessageBox box(this);
        box.setObjectName(QStringLiteral("extensionAboutBox"));
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(extension.name);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setStyleSheet(Style::messageBoxStyle());
        box.exec();
    });
    menu.exec(QCursor::pos());
}

void ExtensionsDialog::confirmRemove(const ExtensionInfo &extension)
{
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("removeExtensionBox"));
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(tr("Remove Extension"));
    box.setText(tr("Are you sure you want to remove this extension?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setStyleSheet(Style::messageBoxStyle());
    if (box.exec() != QMessageBox::Yes)
        return;
    if (m_manager)
        m_manager->removeExtension(m_profileId, extension.id);
    accept();
    emit refreshRequested();
}

void ExtensionsDialog::setupBottomBar()
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 8, 0, 0);
    bar->addStretch();
    auto *browse = new QPushButton(tr("Browse Web Store"), this);
    browse->setObjectName(QStringLiteral("libraryBtn"));
    browse->setToolTip(tr("Find extensions in Chrome Web Store"));
    browse->setCursor(Qt::PointingHandCursor);
    browse->setStyleSheet(Style::primaryButtonStyle());
    connect(browse, &QPushButton::clicked, this, [this] {
        emit browseWebStoreRequested();
        accept();
    });
    bar->addWidget(browse);
    insertSection(bar);
}
