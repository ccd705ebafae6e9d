#include "dialogs/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "account/AccountManager.h"
#include "core/ProfileManager.h"
#include "core/UserPreferencesManager.h"
#include "timetracking/TimeTrackingManager.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/ProfileDialog.h"
#include "style/ElidedLabel.h"
#include "style/Style.h"

namespace {

// A builder's QPushButton sheet narrowed to the buttons of one role.
QString scoped(QString sheet, const char *role)
{
    return sheet.replace(QStringLiteral("QPushButton"),
                         QStringLiteral("QPushButton[role=\"%1\"]").arg(QLatin1String(role)));
}

// The inactive tabs sit on the button colour, where only Secondary keeps 4.5:1.
QString tabWidgetStyle()
{
    return QStringLiteral("QTabWidget::pane { border: none; background: %1; }"
                          "QTabBar::tab { background: %2; color: %3; padding: 10px 20px;"
                          " border: none; border-bottom: 2px solid transparent; font-size: 14px; }"
                          "QTabBar::tab:selected { background: %1; color: %4;"
                          " border-bottom: 2px solid #4a9eff; }"
                          "QTabBar::tab:hover:!selected { background: %5; color: %4; }")
        .arg(Style::Color::Background, Style::Color::Button, Style::Color::Secondary,
             Style::Color::Primary, Style::Color::ButtonHover);
}

// Every label, row and button of the dialog takes its look from the dialog's one sheet by its
// role, so a theme switch while the dialog is open recolours all of them at once.
QString contentStyle()
{
    using namespace Style;
    return QStringLiteral(
               "QLabel[role=\"header\"] { font-size: 16px; font-weight: bold; color: %1; }"
               "QLabel[role=\"row\"] { font-size: 14px; color: %2; }"
               "QLabel[role=\"hint\"] { font-size: 12px; color: %3; }"
               "QLabel[role=\"intro\"] { font-size: 14px; color: %3; }"
               "QLabel[role=\"caption\"] { font-size: 12px; color: %2; }"
               "QLabel[role=\"strong\"] { font-size: 14px; font-weight: bold; color: %1; }"
               "QLabel[role=\"detail\"] { font-size: 12px; color: %3; }"
               "QWidget#profileList { background: transparent; }"
               "QScrollArea#profileScroll { background: transparent; }"
               "QWidget#profileRow { background: %4; border-radius: 6px; }"
               "QWidget#aboutTab { background: %5; }"
               "QSpinBox#idleTimeoutSpin { background: %4; border: 1px solid %6;"
               " border-radius: 6px; padding: 6px 10px; color: %1; font-size: 14px; }"
               "QSpinBox#idleTimeoutSpin:focus { border-color: #3B82F6; }")
               .arg(Color::Primary, Color::Secondary, Color::Tertiary, Color::Surface,
                    Color::Background, Color::Button) +
           Style::spinBoxStyle() + Style::scrollBarStyle() + Style::tooltipStyle() +
           scoped(Style::primaryButtonStyle(), "primary") + scoped(Style::dangerButtonStyle(), "danger");
}

// Names and addresses come from synced data: always shown as written, never as markup.
QLabel *plainLabel(const QString &text, const char *role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setProperty("role", QLatin1String(role));
    return label;
}

QLabel *headerLabel(const QString &text, QWidget *parent)
{
    return plainLabel(text, "header", parent);
}

QLabel *rowLabel(const QString &text, QWidget *parent)
{
    return plainLabel(text, "row", parent);
}

QLabel *hintLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, "hint", parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *roleButton(const QString &text, const char *role, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("role", QLatin1String(role));
    button->setAutoDefault(false);
    return button;
}

QVBoxLayout *pageLayout(QWidget *page, int spacing)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(spacing);
    return layout;
}

bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &name)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(name);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::NoButton);
    box.setStyleSheet(Style::messageBoxStyle());
    return box.exec() == QMessageBox::Yes;
}

} // namespace

SettingsDialog::SettingsDialog(AccountManager *account, ProfileManager *profiles,
                               UserPreferencesManager *preferences,
                               TimeTrackingManager *timeTracking, QWidget *parent)
    : QDialog(parent)
    , m_account(account)
    , m_profiles(profiles)
    , m_preferences(preferences)
    , m_timeTracking(timeTracking)
{
    setupUI();
}

void SettingsDialog::setupUI()
{
    setWindowTitle(tr("Settings"));
    setFixedSize(620, 520);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("settingsTabs"));
    m_tabs->addTab(buildAccountTab(), tr("Account"));
    m_tabs->addTab(buildProfilesTab(), tr("Profiles"));
    m_tabs->addTab(buildDisplayTab(), tr("Display"));
    m_tabs->addTab(buildTimeTrackingTab(), tr("Time Tracking"));
    m_tabs->addTab(buildAboutTab(), tr("About"));
    layout->addWidget(m_tabs);
    applyTheme();
}

void SettingsDialog::applyTheme()
{
    setStyleSheet(Style::dialogStyle() + Style::checkBoxStyle() + Style::comboPopupStyle() +
                  tabWidgetStyle() + contentStyle() + AboutDialog::contentStyle());
    if (m_menuSize)
        Style::styleComboPopup(m_menuSize);
}

QWidget *SettingsDialog::buildAccountTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("accountTab"));
    QVBoxLayout *layout = pageLayout(page, 16);

    if (!m_account || !m_account->isLoggedIn()) {
        auto *content = new QVBoxLayout;
        content->setContentsMargins(0, 0, 0, 0);
        content->setSpacing(12);
        QLabel *hint = plainLabel(
            tr("Log in to sync your profiles, apps, and settings across devices."), "intro", page);
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        content->addWidget(hint);
        auto *login = roleButton(tr("Log in / Register"), "primary", page);
        login->setObjectName(QStringLiteral("loginButton"));
        login->setCursor(Qt::PointingHandCursor);
        connect(login, &QPushButton::clicked, this, [this] {
            emit loginRequested();
            accept();
        });
        content->addWidget(login);
        layout->addLayout(content);
        layout->addStretch();
        return page;
    }

    layout->addWidget(plainLabel(tr("Account"), "caption", page));
    QLabel *email = plainLabel(m_account->accountEmail(), "strong", page);
    email->setObjectName(QStringLiteral("accountEmail"));
    layout->addWidget(email);
    layout->addSpacing(8);
    layout->addStretch();
    auto *logout = roleButton(tr("Log Out"), "danger", page);
    logout->setObjectName(QStringLiteral("logoutButton"));
    connect(logout, &QPushButton::clicked, this, [this] {
        if (!confirm(this, tr("Log Out"), tr("Are you sure you want to log out?"),
                     QStringLiteral("logoutConfirmation")))
            return;
        emit logoutRequested();
        accept();
    });
    layout->addWidget(logout);
    return page;
}

QWidget *SettingsDialog::buildProfilesTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("profilesTab"));
    QVBoxLayout *layout = pageLayout(page, 12);
    layout->addWidget(headerLabel(tr("Browser Profiles"), page));

    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("profileScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    m_profileList = new QWidget(scroll);
    m_profileList->setObjectName(QStringLiteral("profileList"));
    m_profileListLayout = new QVBoxLayout(m_profileList);
    m_profileListLayout->setContentsMargins(0, 0, 0, 0);
    m_profileListLayout->setSpacing(8);
    scroll->setWidget(m_profileList);
    // The scroll area fills what it shows with the widget style's window colour; the rows sit
    // on the dialog's background instead.
    m_profileList->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    auto *create = roleButton(tr("+ Create Profile"), "primary", page);
    create->setObjectName(QStringLiteral("createProfileButton"));
    create->setCursor(Qt::PointingHandCursor);
    connect(create, &QPushButton::clicked, this, &SettingsDialog::createProfileRequested);
    layout->addWidget(create);

    if (m_profiles)
        connect(m_profiles, &ProfileManager::profilesChanged, this,
                &SettingsDialog::rebuildProfileList);
    buildProfileRows();
    return page;
}

void SettingsDialog::rebuildProfileList()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        m_rebuildPending = false;
        buildProfileRows();
    });
}

void SettingsDialog::buildProfileRows()
{
    if (!m_profileList || !m_profileListLayout)
        return;
    // The old rows leave the layout at once but are destroyed later: one of their buttons may
    // be the sender whose click is still on the stack.
    while (QLayoutItem *item = m_profileListLayout->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    if (m_profiles) {
        for (const QString &id : m_profiles->profileIds())
            m_profileListLayout->addWidget(buildProfileRow(id));
    }
    m_profileListLayout->addStretch();
}

QWidget *SettingsDialog::buildProfileRow(const QString &profileId)
{
    const Profile profile = m_profiles->getProfile(profileId);
    auto *row = new QWidget(m_profileList);
    row->setObjectName(QStringLiteral("profileRow"));
    row->setProperty("profileId", profileId);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFixedHeight(48);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(8);

    auto *dot = new QLabel(row);
    dot->setFixedSize(28, 28);
    dot->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 14px;").arg(profile.color.name()));
    layout->addWidget(dot);
    // Long names and addresses give way to the buttons: they elide and show in full as a tip.
    auto *name = new ElidedLabel(profile.name, row);
    name->setProperty("role", QLatin1String("strong"));
    name->setObjectName(QStringLiteral("profileName"));
    layout->addWidget(name);
    if (!profile.email.isEmpty()) {
        auto *email = new ElidedLabel(profile.email, row);
        email->setProperty("role", QLatin1String("detail"));
        email->setObjectName(QStringLiteral("profileEmail"));
        layout->addWidget(email);
    }
    layout->addStretch(1);

    // The buttons take the width of their text in every language.
    auto *edit = roleButton(tr("Edit"), "primary", row);
    edit->setObjectName(QStringLiteral("editProfileButton"));
    edit->setFixedHeight(28);
    connect(edit, &QPushButton::clicked, this,
            [this, profileId] { onEditProfileClicked(profileId); });
    layout->addWidget(edit);
    auto *remove = roleButton(tr("Delete"), "danger", row);
    remove->setObjectName(QStringLiteral("deleteProfileButton"));
    remove->setFixedHeight(28);
    connect(remove, &QPushButton::clicked, this,
            [this, profileId] { onDeleteProfileClicked(profileId); });
    layout->addWidget(remove);
    return row;
}

void SettingsDialog::onEditProfileClicked(const QString &profileId)
{
    if (!m_profiles || !m_profiles->hasProfile(profileId))
        return;
    ProfileDialogResult result;
    {
        ProfileDialog dialog(m_profiles, profileId, this);
        dialog.exec();
        // The editor closes itself after a deletion too: its record decides, not exec().
        result = dialog.profileResult();
    }
    // The store may have gone with the window while the editor was open.
    if (!m_profiles)
        return;

    if (result.action == 2) {
        emit deleteProfileRequested(profileId);
        rebuildProfileList();
        return;
    }
    if (result.action != 1 || result.name.isEmpty() || !m_profiles->hasProfile(profileId))
        return;

    m_profiles->updateProfile(profileId, result.name, result.color, result.email);
    if (!result.avatar.isEmpty())
        m_profiles->setAvatar(profileId, result.avatar);
    if (result.position >= 0) {
        QStringList ids = m_profiles->profileIds();
        const int from = ids.indexOf(profileId);
        if (from >= 0 && result.position < ids.size() && from != result.position) {
            ids.move(from, result.position);
            m_profiles->reorderProfiles(ids);
        }
    }
    rebuildProfileList();
}

void SettingsDialog::onDeleteProfileClicked(const QString &profileId)
{
    if (!m_profiles || !m_profiles->hasProfile(profileId))
        return;
    const QString name = m_profiles->getProfile(profileId).name;
    if (!confirm(this, tr("Delete Profile"),
                 tr("Delete profile \"%1\"?\n\nThis will remove all tabs and apps for this "
                    "profile.")
                     .arg(name),
                 QStringLiteral("deleteProfileConfirmation")))
        return;
    emit deleteProfileRequested(profileId);
    rebuildProfileList();
}

QWidget *SettingsDialog::buildDisplayTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("displayTab"));
    QVBoxLayout *layout = pageLayout(page, 16);
    layout->addWidget(headerLabel(tr("Display Settings"), page));

    // Each box is preset before it is connected, so opening the dialog writes nothing.
    const auto addCheck = [&](const QString &text, const QString &name, bool checked,
                              void (UserPreferencesManager::*setter)(bool)) {
        auto *box = new QCheckBox(text, page);
        box->setObjectName(name);
        box->setChecked(checked);
        connect(box, &QCheckBox::toggled, m_preferences, setter);
        layout->addWidget(box);
    };
    addCheck(tr("Dark mode"), QStringLiteral("darkModeCheck"), m_preferences->darkModeEnabled(),
             &UserPreferencesManager::setDarkModeEnabled);
    addCheck(tr("Show bookmark bar"), QStringLiteral("bookmarkBarCheck"),
             m_preferences->bookmarkBarVisible(), &UserPreferencesManager::setBookmarkBarVisible);
    addCheck(tr("Shatter transition effect"), QStringLiteral("shatterCheck"),
             m_preferences->shatterTransitionEnabled(),
             &UserPreferencesManager::setShatterTransitionEnabled);
    addCheck(tr("Colored profile outline"), QStringLiteral("coloredOutlineCheck"),
             m_preferences->coloredOutlineEnabled(),
             &UserPreferencesManager::setColoredOutlineEnabled);
    addCheck(tr("Show Tidewrangler in sidebar"), QStringLiteral("tidewranglerCheck"),
             m_preferences->tidewranglerVisible(), &UserPreferencesManager::setTidewranglerVisible);

    layout->addSpacing(8);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(8);
    sizeRow->addWidget(rowLabel(tr("Menu size"), page));
    auto *size = new QComboBox(page);
    m_menuSize = size;
    size->setObjectName(QStringLiteral("menuSizeCombo"));
    size->addItem(tr("Small"), int(Style::Normal));
    size->addItem(tr("Large"), int(Style::Wide));
    size->setCurrentIndex(m_preferences->sidebarMode() == Style::Wide ? 1 : 0);
    connect(size, &QComboBox::currentIndexChanged, this, [this, size](int index) {
        m_preferences->setSidebarMode(size->itemData(index).toInt());
    });
    sizeRow->addWidget(size);
    sizeRow->addStretch();
    layout->addLayout(sizeRow);

    layout->addSpacing(8);
    layout->addWidget(rowLabel(tr("New tab page URL"), page));
    auto *newTab = new QLineEdit(page);
    newTab->setObjectName(QStringLiteral("newTabUrlEdit"));
    newTab->setText(m_preferences->newTabUrl());
    newTab->setPlaceholderText(UserPreferencesManager::defaultNewTabUrl());
    // editingFinished comes on Return and on leaving a changed field, not on every keystroke.
    connect(newTab, &QLineEdit::editingFinished, this,
            [this, newTab] { m_preferences->setNewTabUrl(newTab->text()); });
    layout->addWidget(newTab);
    layout->addStretch();
    return page;
}

QWidget *SettingsDialog::buildTimeTrackingTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("timeTrackingTab"));
    QVBoxLayout *layout = pageLayout(page, 16);
    layout->addWidget(headerLabel(tr("Time Tracking Settings"), page));

    auto *tracking = new QCheckBox(tr("Track time spent in apps"), page);
    tracking->setObjectName(QStringLiteral("appTrackingCheck"));
    tracking->setChecked(m_preferences->appTrackingEnabled());
    connect(tracking, &QCheckBox::toggled, this, [this](bool enabled) {
        // The switch exists twice: the preference (read by the system-usage sampler) and the
        // time store's own, which decides what it records.
        m_preferences->setAppTrackingEnabled(enabled);
        if (m_timeTracking)
            m_timeTracking->setAppTrackingEnabled(enabled);
    });
    layout->addWidget(tracking);
    layout->addWidget(hintLabel(
        tr("When enabled, Tessaravine records which apps, tabs, and games you use and for how "
           "long."),
        page));

    layout->addSpacing(12);
    layout->addWidget(rowLabel(tr("Mark as idle after"), page));
    auto *idle = new QSpinBox(page);
    idle->setObjectName(QStringLiteral("idleTimeoutSpin"));
    idle->setRange(UserPreferencesManager::MinIdleTimeoutMinutes,
                   UserPreferencesManager::MaxIdleTimeoutMinutes);
    idle->setSuffix(tr(" minutes of inactivity"));
    idle->setValue(m_preferences->idleTimeoutMinutes());
    connect(idle, &QSpinBox::valueChanged, m_preferences,
            &UserPreferencesManager::setIdleTimeoutMinutes);
    layout->addWidget(idle);

    layout->addSpacing(8);
    auto *audio = new QCheckBox(tr("Don't idle while media is playing"), page);
    audio->setObjectName(QStringLiteral("audioPreventsIdleCheck"));
    audio->setChecked(m_preferences->audioPreventsIdle());
    connect(audio, &QCheckBox::toggled, m_preferences,
            &UserPreferencesManager::setAudioPreventsIdle);
    layout->addWidget(audio);
    layout->addWidget(hintLabel(
        tr("Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify)."),
        page));
    layout->addStretch();
    return page;
}

QWidget *SettingsDialog::buildAboutTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("aboutTab"));
    page->setAttribute(Qt::WA_StyledBackground);
    QVBoxLayout *layout = pageLayout(page, 8);
    layout->setAlignment(Qt::AlignHCenter);
    AboutDialog::buildContent(layout);
    return page;
}
