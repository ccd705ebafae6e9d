#include "dialogs/ProfileDialog.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/ProfileColors.h"
#include "core/ProfileManager.h"
#include "dialogs/DialogFit.h"
#include "style/Style.h"

const QList<QColor> ProfileDialog::PROFILE_COLORS = ProfileColors::palette();

namespace {

QString colorKey(const QColor &color)
{
    return color.name().toUpper();
}

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    return label;
}

QLabel *hintLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(Style::Color::Tertiary));
    return label;
}

} // namespace

QPixmap loadAvatarPixmap(const QString &avatar)
{
    return QPixmap::fromImage(Style::loadStoredImage(avatar));
}

ProfileDialog::ProfileDialog(ProfileManager *profiles, EmailProviderService *providers,
                             QWidget *parent)
    : ProfileDialog(profiles, providers, QString(), {}, false, parent)
{}

ProfileDialog::ProfileDialog(ProfileManager *profiles, const QString &profileId, QWidget *parent)
    : ProfileDialog(profiles, nullptr, profileId, {}, false, parent)
{}

ProfileDialog::ProfileDialog(ProfileManager *profiles, const QString &profileId,
                             const QList<AppInfo> &apps, QWidget *parent)
    : ProfileDialog(profiles, nullptr, profileId, apps, true, parent)
{}

ProfileDialog::ProfileDialog(ProfileManager *profiles, EmailProviderService *providers,
                             const QString &profileId, const QList<AppInfo> &apps,
                             bool withAppOrder, QWidget *parent)
    : QDialog(parent)
    , m_profiles(profiles)
    , m_providers(providers)
    , m_profileId(profileId)
    , m_apps(apps)
    , m_createMode(profileId.isEmpty())
    , m_withAppOrder(withAppOrder)
{
    if (m_profiles && !m_profileId.isEmpty())
        m_profile = m_profiles->getProfile(m_profileId);

    m_detectionDebounce.setSingleShot(true);
    m_detectionDebounce.setInterval(detectionDebounceMs);
    connect(&m_detectionDebounce, &QTimer::timeout, this, &ProfileDialog::startMxDetection);
    m_detectionLimit.setSingleShot(true);
    connect(&m_detectionLimit, &QTimer::timeout, this, [this] {
        if (!m_detectingEmail.isEmpty()) {
            qWarning().noquote() << "[ProfileDialog] no provider answer for" << m_detectingEmail;
            onDetectionFailed(m_detectingEmail);
        }
    });
    if (m_createMode && m_providers) {
        // The service is shared with the main window: answers are told apart by their address.
        connect(m_providers, &EmailProviderService::providerDetected, this,
                &ProfileDialog::onProviderDetected);
        connect(m_providers, &EmailProviderService::detectionFailed, this,
                &ProfileDialog::onDetectionFailed);
    }

    setupUI();
}

void ProfileDialog::setupUI()
{
    setWindowTitle(m_createMode ? tr("Create Profile") : tr("Edit Profile"));
    setFixedWidth(420);

    setStyleSheet(Style::dialogStyle() + Style::comboPopupStyle());

    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    QString title;
    if (m_createMode)
        title = tr("Create New Profile");
    else if (!m_profile.email.isEmpty())
        //: %1 is the profile's e-mail address
        title = tr("Edit Profile (%1)").arg(m_profile.email);
    else
        title = tr("Edit Profile");
    auto *titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText); // holds the stored e-mail address
    titleLabel->setText(title);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: %1;")
                                  .arg(Style::Color::Primary));
    layout->addWidget(titleLabel);

    if (!m_createMode)
        setupAvatarPicker(layout);

    layout->addWidget(fieldLabel(tr("Profile Name"), this));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setPlaceholderText(tr("Enter name..."));
    layout->addWidget(m_nameEdit);
    if (!m_createMode) {
        m_nameEdit->setText(m_profile.name);
        m_selectedColor = m_profile.color;
    }

    m_emailEdit = new QLineEdit(this);
    m_emailEdit->setObjectName(QStringLiteral("emailEdit"));
    if (m_createMode) {
        layout->addWidget(fieldLabel(tr("Email"), this));
        m_emailEdit->setPlaceholderText(tr("you@example.com"));
        layout->addWidget(m_emailEdit);
        setupProviderRow(layout);
    } else {
        // Kept off screen so that Save hands the stored address back unchanged.
        m_emailEdit->setText(m_profile.email);
        m_emailEdit->hide();
    }

    layout->addWidget(fieldLabel(tr("Choose Color"), this));
    setupColorPicker(layout);

    if (!m_createMode) {
        layout->addWidget(fieldLabel(tr("Position"), this));
        m_positionCombo = new QComboBox(this);
        m_positionCombo->setObjectName(QStringLiteral("positionCombo"));
        const QStringList ids = m_profiles ? m_profiles->profileIds() : QStringList();
        for (int i = 0; i < ids.size(); ++i)
            m_positionCombo->addItem(QString::number(i + 1));
        m_startPosition = qMax(0, ids.indexOf(m_profileId));
        m_positionCombo->setCurrentIndex(m_startPosition);
        Style::styleComboPopup(m_positionCombo);
        layout->addWidget(m_positionCombo);
    }

    if (m_withAppOrder && !m_apps.isEmpty())
        setupAppOrder(layout);

    if (m_createMode)
        layout->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_saveButton = new QPushButton(m_createMode ? tr("Create Profile") : tr("Save Changes"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    for (QPushButton *button : {cancel, m_saveButton}) {
        button->setStyleSheet(Style::primaryButtonStyle());
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    // Return creates or saves from any field; a focused Cancel still answers its own Return.
    m_saveButton->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveButton, &QPushButton::clicked, this, &ProfileDialog::onSaveClicked);
    layout->addLayout(buttons);

    if (m_createMode) {
        m_saveButton->setEnabled(false);
        connect(m_nameEdit, &QLineEdit::textChanged, this, &ProfileDialog::updateSaveEnabled);
        connect(m_emailEdit, &QLineEdit::textChanged, this, &ProfileDialog::updateSaveEnabled);
        connect(m_emailEdit, &QLineEdit::textChanged, this, &ProfileDialog::onEmailChanged);
    } else {
        layout->addSpacing(12);
        auto *line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(Style::Color::Button));
        layout->addWidget(line);
        layout->addSpacing(8);
        m_deleteButton = new QPushButton(tr("Delete Profile"), this);
        m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
        m_deleteButton->setStyleSheet(Style::dangerButtonStyle());
        m_deleteButton->setCursor(Qt::PointingHandCursor);
        connect(m_deleteButton, &QPushButton::clicked, this, &ProfileDialog::onDeleteClicked);
        layout->addWidget(m_deleteButton);
    }

    if (!m_createMode)
        refreshAvatarPreview();
    // Create mode is 552 px high, the edit modes as high as their content; where the screen has
    // less room, the page scrolls.
    DialogFit::scrollPage(this, page, m_createMode ? 552 : 0);
}

void ProfileDialog::setupProviderRow(QVBoxLayout *layout)
{
    m_providerRow = new QWidget(this);
    m_providerRow->setObjectName(QStringLiteral("providerRow"));
    auto *rowLayout = new QVBoxLayout(m_providerRow);
    rowLayout->setContentsMargins(0, 4, 0, 0);
    rowLayout->setSpacing(4);

    m_providerStatus = hintLabel(QString(), m_providerRow);
    m_providerStatus->setObjectName(QStringLiteral("providerStatus"));
    rowLayout->addWidget(m_providerStatus);

    m_providerPicker = new QComboBox(m_providerRow);
    m_providerPicker->setObjectName(QStringLiteral("providerPicker"));
    m_providerPicker->addItem(tr("Gmail (Google)"),
                              EmailProviderService::providerToKey(EmailProvider::Google));
    m_providerPicker->addItem(tr("Outlook (Microsoft)"),
                              EmailProviderService::providerToKey(EmailProvider::Microsoft));
    m_providerPicker->addItem(tr("Yahoo Mail"),
                              EmailProviderService::providerToKey(EmailProvider::Yahoo));
    m_providerPicker->addItem(tr("iCloud Mail (Apple)"),
                              EmailProviderService::providerToKey(EmailProvider::Apple));
    m_providerPicker->addItem(tr("Other webmail provider"),
                              EmailProviderService::providerToKey(EmailProvider::Generic));
    // Shown while nothing is chosen: an address the lookup could not place gets no provider
    // until the person picks one.
    m_providerPicker->setPlaceholderText(tr("Select a provider"));
    m_providerPicker->setCurrentIndex(-1);
    Style::styleComboPopup(m_providerPicker);
    rowLayout->addWidget(m_providerPicker);

    m_webmailLabel = hintLabel(tr("Webmail URL"), m_providerRow);
    m_webmailLabel->setObjectName(QStringLiteral("webmailLabel"));
    rowLayout->addWidget(m_webmailLabel);
    m_webmailEdit = new QLineEdit(m_providerRow);
    m_webmailEdit->setObjectName(QStringLiteral("webmailEdit"));
    m_webmailEdit->setPlaceholderText(tr("https://mail.example.com"));
    rowLayout->addWidget(m_webmailEdit);

    m_providerRow->hide();
    m_providerPicker->hide();
    m_webmailLabel->hide();
    m_webmailEdit->hide();
    connect(m_providerPicker, &QComboBox::currentIndexChanged, this,
            &ProfileDialog::updateWebmailRowVisibility);
    connect(m_providerPicker, &QComboBox::activated, this, [this] { m_providerChosen = true; });
    layout->addWidget(m_providerRow);
}

void ProfileDialog::setupColorPicker(QVBoxLayout *layout)
{
    const QList<Profile> profiles = m_profiles ? m_profiles->getProfiles() : QList<Profile>();
    for (const Profile &profile : profiles) {
        if (!m_createMode && profile.id == m_profileId)
            continue;
        const QString key = colorKey(profile.color);
        m_usedColors.insert(key);
        m_colorOwners.insert(key, profile);
    }

    if (m_createMode) {
        for (const QColor &color : PROFILE_COLORS) {
            if (!m_usedColors.contains(colorKey(color))) {
                m_selectedColor = color;
                break;
            }
        }
    }

    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("colorPicker"));
    container->setMaximumWidth(360);
    container->setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
    auto *grid = new QGridLayout(container);
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignCenter);

    for (int index = 0; index < PROFILE_COLORS.size(); ++index) {
        const QColor color = PROFILE_COLORS.at(index);
        const QString key = colorKey(color);
        const bool used = m_usedColors.contains(key);
        auto *button = new QPushButton(container);
        button->setObjectName(QStringLiteral("colorSwatch"));
        button->setFixedSize(28, 28);
        button->setAutoDefault(false);
        button->setProperty("colorIndex", index);
        button->setProperty("color", color);
        button->setProperty("isUsed", used);
        if (used) {
            const Profile owner = m_colorOwners.value(key);
            button->setEnabled(false);
            button->setCursor(Qt::ForbiddenCursor);
            button->setToolTip(Style::plainToolTip(
                tr("Used by %1").arg(owner.name.isEmpty() ? tr("a profile") : owner.name)));
            const QPixmap avatar = loadAvatarPixmap(owner.avatar);
            if (!avatar.isNull()) {
                button->setIcon(QIcon(buildCircularAvatar(avatar, 28)));
                button->setIconSize(QSize(26, 26));
                button->setStyleSheet(
                    QStringLiteral("QPushButton { background: transparent;"
                                   " border: 1px solid %1; border-radius: 14px; }")
                        .arg(Style::Color::Border));
            } else {
                button->setText(owner.name.isEmpty() ? QStringLiteral("?")
                                                     : owner.name.left(1).toUpper());
                button->setStyleSheet(
                    QStringLiteral("QPushButton { color: #ffffff; font-weight: bold;"
                                   " font-size: 10px; background: rgba(%1, %2, %3, 0.5);"
                                   " border: none; border-radius: 14px; }")
                        .arg(color.red())
                        .arg(color.green())
                        .arg(color.blue()));
            }
        } else {
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(
                swatchStyle(color, m_selectedColor.isValid() && key == colorKey(m_selectedColor)));
            connect(button, &QPushButton::clicked, this,
                    [this, index] { updateColorSelection(index); });
        }
        grid->addWidget(button, index / 10, index % 10);
        m_swatches << button;
    }
    layout->addWidget(container);
}

QString ProfileDialog::swatchStyle(const QColor &color, bool selected) const
{
    return QStringLiteral("QPushButton { background: %1; border-radius: 14px; border: %2; }"
                          "QPushButton:focus { border: %3px solid %4; }")
        .arg(color.name(),
             selected ? QStringLiteral("3px solid ") + Style::Rgba::Overlay50
                      : QStringLiteral("none"),
             selected ? QStringLiteral("3") : QStringLiteral("2"), Style::Color::Primary);
}

void ProfileDialog::updateColorSelection(int index)
{
    if (index < 0 || index >= PROFILE_COLORS.size())
        return;
    m_selectedColor = PROFILE_COLORS.at(index);
    for (QPushButton *button : std::as_const(m_swatches)) {
        if (button->property("isUsed").toBool())
            continue;
        button->setStyleSheet(swatchStyle(button->property("color").value<QColor>(),
                                          button->property("colorIndex").toInt() == index));
    }
}

void ProfileDialog::setupAvatarPicker(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->setAlignment(Qt::AlignVCenter);

    m_avatarButton = new QPushButton(this);
    m_avatarButton->setObjectName(QStringLiteral("avatarButton"));
    m_avatarButton->setFixedSize(72, 72);
    m_avatarButton->setIconSize(QSize(72, 72));
    m_avatarButton->setCursor(Qt::PointingHandCursor);
    m_avatarButton->setAutoDefault(false);
    m_avatarButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: 1px solid %1;"
                       " border-radius: 36px; }"
                       "QPushButton:hover, QPushButton:focus { border: 1px solid %2; }")
            .arg(Style::Color::Border, Style::Color::Primary));
    connect(m_avatarButton, &QPushButton::clicked, this, &ProfileDialog::onChangeAvatarClicked);
    row->addWidget(m_avatarButton);

    m_avatarHint = hintLabel(QString(), this);
    m_avatarHint->setObjectName(QStringLiteral("avatarHint"));
    m_avatarHint->setWordWrap(true);
    row->addWidget(m_avatarHint, 1);
    layout->addLayout(row);
}

void ProfileDialog::refreshAvatarPreview()
{
    if (!m_avatarButton)
        return;
    QString text = m_avatarData;
    if (text.isEmpty() && !m_profileId.isEmpty())
        text = m_profile.avatar;
    const QPixmap picture = loadAvatarPixmap(text);
    if (!picture.isNull()) {
        m_avatarButton->setIcon(QIcon(buildCircularAvatar(picture, 72)));
        m_avatarButton->setText(QString());
        m_avatarHint->setText(tr("Click to change avatar"));
        return;
    }
    m_avatarButton->setIcon(QIcon());
    m_avatarButton->setText(QStringLiteral("+"));
    const QString sheet = m_avatarButton->styleSheet();
    if (!sheet.contains(QLatin1String("font-size:")))
        m_avatarButton->setStyleSheet(
            sheet + QStringLiteral("QPushButton { font-size: 18px; font-weight: bold; color: %1; }")
                        .arg(Style::Color::Tertiary));
    m_avatarHint->setText(tr("Click to upload an avatar"));
}

void ProfileDialog::setupAppOrder(QVBoxLayout *layout)
{
    layout->addWidget(fieldLabel(tr("App Order"), this));
    m_appOrderList = new QListWidget(this);
    m_appOrderList->setObjectName(QStringLiteral("appOrderList"));
    m_appOrderList->setDragDropMode(QAbstractItemView::InternalMove);
    m_appOrderList->setDefaultDropAction(Qt::MoveAction);
    m_appOrderList->setIconSize(QSize(18, 18));
    for (const AppInfo &app : std::as_const(m_apps)) {
        auto *item = new QListWidgetItem(app.name, m_appOrderList);
        item->setData(Qt::UserRole, app.id);
        const QPixmap icon = loadAvatarPixmap(app.icon);
        if (!icon.isNull())
            item->setIcon(
                QIcon(icon.scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    m_appOrderList->setFixedHeight(qMin(160, int(m_apps.size()) * 32 + 8));
    m_appOrderList->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; border: 1px solid %2; border-radius: 8px;"
                       " padding: 4px; outline: none; }"
                       "QListWidget::item { color: %3; background: %2; border-radius: 4px;"
                       " padding: 4px 8px; margin: 1px 0; height: 22px; }"
                       "QListWidget::item:selected { background: %4; }"
                       "QListWidget::item:hover { background: %1; }")
            .arg(Style::Color::Surface, Style::Color::Input, Style::Color::Primary,
                 Style::Color::Button) +
        Style::scrollBarStyle());
    layout->addWidget(m_appOrderList);
}

void ProfileDialog::updateSaveEnabled()
{
    if (!m_createMode)
        return;
    m_saveButton->setEnabled(!m_nameEdit->text().trimmed().isEmpty() &&
                             m_emailEdit->text().trimmed().contains(QLatin1Char('@')));
}

void ProfileDialog::onEmailChanged(const QString &text)
{
    if (!m_createMode || !m_providers || !m_providerRow)
        return;
    const QString email = text.trimmed();
    const int at = email.indexOf(QLatin1Char('@'));
    m_detectionDebounce.stop();
    m_detectionLimit.stop();
    m_detectingEmail.clear();
    if (at < 0 || at == email.size() - 1) {
        m_providerRow->hide();
        return;
    }

    const EmailProviderInfo known = m_providers->detectByDomain(email);
    if (known.provider != EmailProvider::Generic) {
        setDetectedProvider(EmailProviderService::providerToKey(known.provider), known.name);
        return;
    }

    m_providerStatus->setText(tr("Detecting email provider..."));
    m_providerRow->show();
    m_providerPicker->hide();
    updateWebmailRowVisibility();
    // Lookups wait until typing pauses; an answer for any other text is ignored.
    m_detectingEmail = email;
    m_detectionDebounce.start();
}

int ProfileDialog::detectionLimitMs(EmailProviderService::Resolver resolver)
{
    // The resolver and dig each have their own limit; one more second for the process to end.
    const int steps = resolver == EmailProviderService::Resolver::DigOnly ? 1 : 2;
    return steps * EmailProviderService::lookupTimeoutMs + 1000;
}

void ProfileDialog::startMxDetection()
{
    if (!m_providers || m_detectingEmail.isEmpty())
        return;
    m_detectionLimit.start(detectionLimitMs(m_providers->resolver()));
    m_providers->detectByMxLookup(m_detectingEmail);
}

void ProfileDialog::onProviderDetected(const QString &email, const EmailProviderInfo &info)
{
    if (m_detectingEmail.isEmpty() || email != m_detectingEmail || m_detectionDebounce.isActive())
        return;
    m_detectingEmail.clear();
    m_detectionLimit.stop();
    if (info.provider == EmailProvider::Generic)
        m_webmailEdit->setText(info.loginUrl);
    setDetectedProvider(EmailProviderService::providerToKey(info.provider), info.name);
}

void ProfileDialog::onDetectionFailed(const QString &email)
{
    if (m_detectingEmail.isEmpty() || email != m_detectingEmail || m_detectionDebounce.isActive())
        return;
    m_detectingEmail.clear();
    m_detectionLimit.stop();
    m_providerStatus->setText(tr("Could not detect provider — please select:"));
    // What a lookup of an earlier address filled in is no choice for this one.
    if (!m_providerChosen)
        m_providerPicker->setCurrentIndex(-1);
    showProviderPicker();
    updateWebmailRowVisibility();
}

void ProfileDialog::setDetectedProvider(const QString &providerKey, const QString &displayName)
{
    if (!m_providerRow)
        return;
    //: %1 is the e-mail provider found for the address, such as "Gmail" or "Outlook"
    m_providerStatus->setText(tr("Detected: %1").arg(displayName));
    showProviderPicker();
    const int index = m_providerPicker->findData(providerKey);
    if (index >= 0)
        m_providerPicker->setCurrentIndex(index);
    updateWebmailRowVisibility();
}

void ProfileDialog::showProviderPicker()
{
    if (!m_providerRow)
        return;
    m_providerPicker->show();
    m_providerRow->show();
}

void ProfileDialog::updateWebmailRowVisibility()
{
    if (!m_providerPicker)
        return;
    const bool generic = !m_providerPicker->isHidden() &&
                         m_providerPicker->currentData().toString() ==
                             EmailProviderService::providerToKey(EmailProvider::Generic);
    m_webmailLabel->setVisible(generic);
    m_webmailEdit->setVisible(generic);
}

void ProfileDialog::onSaveClicked()
{
    const QString name = m_nameEdit->text().trimmed();
    if (name.isEmpty())
        return;

    m_result.action = 1;
    m_result.name = name;
    m_result.email = m_emailEdit ? m_emailEdit->text().trimmed() : QString();
    m_result.color = m_selectedColor;
    m_result.avatar = m_avatarData;

    if (m_createMode && m_providerPicker && m_providerPicker->isVisibleTo(this) &&
        m_providerPicker->currentIndex() >= 0) {
        m_result.provider = m_providerPicker->currentData().toString();
        if (m_webmailEdit->isVisibleTo(this) &&
            m_result.provider == EmailProviderService::providerToKey(EmailProvider::Generic))
            m_result.webmailUrl = m_webmailEdit->text().trimmed();
    }

    if (m_positionCombo && m_positionCombo->currentIndex() != m_startPosition)
        m_result.position = m_positionCombo->currentIndex();

    if (m_appOrderList) {
        QStringList order;
        for (int row = 0; row < m_appOrderList->count(); ++row)
            order << m_appOrderList->item(row)->data(Qt::UserRole).toString();
        QStringList given;
        for (const AppInfo &app : std::as_const(m_apps))
            given << app.id;
        if (!order.isEmpty() && order.size() == given.size() && order != given)
            m_result.appOrder = order;
    }

    accept();
}

void ProfileDialog::onDeleteClicked()
{
    QMessageBox box(QMessageBox::Question, tr("Delete Profile"),
                    tr("Are you sure you want to delete this profile?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("deleteConfirmation"));
    box.setStyleSheet(Style::messageBoxStyle());
    if (box.exec() != QMessageBox::Yes)
        return;
    m_result.action = 2;
    reject();
}

void ProfileDialog::onChangeAvatarClicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Choose Avatar Image"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    if (path.isEmpty())
        return;
    if (!setAvatarFromFile(path)) {
        QMessageBox box(QMessageBox::Warning, tr("Invalid Image"),
                        tr("The selected file could not be read as an image."), QMessageBox::Ok,
                        this);
        box.setStyleSheet(Style::messageBoxStyle());
        box.exec();
    }
}

bool ProfileDialog::setAvatarFromFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    const QString data = avatarDataFromImage(image);
    if (data.isEmpty()) {
        qWarning().noquote() << "[ProfileDialog] not an image:" << path << reader.errorString();
        return false;
    }
    m_avatarData = data;
    refreshAvatarPreview();
    return true;
}

QString ProfileDialog::avatarDataFromImage(const QImage &image)
{
    if (image.isNull())
        return QString();
    const int side = qMin(image.width(), image.height());
    QImage square = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    if (side > maxAvatarSide)
        square = square.scaled(maxAvatarSide, maxAvatarSide, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!square.save(&buffer, "PNG"))
        return QString();
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QPixmap ProfileDialog::buildCircularAvatar(const QPixmap &pixmap, int size)
{
    QPixmap result(size, size);
    result.fill(Qt::transparent);
    if (pixmap.isNull())
        return result;
    const QPixmap scaled =
        pixmap.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(0, 0, size, size);
    painter.setClipPath(circle);
    painter.drawPixmap((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return result;
}
