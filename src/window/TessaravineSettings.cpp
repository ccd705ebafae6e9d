// The settings and about dialogs as the window opens them, and the hamburger menu.
#include "window/Tessaravine.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

#include "core/ProfileManager.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/SettingsDialog.h"
#include "window/parts/ProjectsPart.h"
#include "window/parts/TimePart.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"

void Tessaravine::showSettingsDialog()
{
    QPointer<SettingsDialog> dialog =
        new SettingsDialog(accountManager(), m_profileManager, m_preferences, timeTracking(), this);
    bool loginRequested = false;
    bool logoutRequested = false;
    connect(dialog, &SettingsDialog::createProfileRequested, this,
            [this] { showProfileDialog(false, QString()); });
    connect(dialog, &SettingsDialog::deleteProfileRequested, this,
            &Tessaravine::onDeleteProfileRequested);
    // Acted on only after the dialog is gone: a sign-out clears the stores the dialog shows.
    connect(dialog, &SettingsDialog::loginRequested, this,
            [&loginRequested] { loginRequested = true; });
    connect(dialog, &SettingsDialog::logoutRequested, this,
            [&logoutRequested] { logoutRequested = true; });
    dialog->exec();
    // The window's children go with the window; a dialog gone already has nothing to delete.
    delete dialog;
    if (m_shutDown)
        return;

    if (logoutRequested)
        m_account->performLogout();
    else if (loginRequested)
        m_account->showLoginDialog();
    refreshSidebar();
    // An edit in the Profiles tab may have changed the picture the tab bar shows.
    if (!m_currentProfileId.isEmpty() && m_profileManager->hasProfile(m_currentProfileId)) {
        const Profile profile = m_profileManager->getProfile(m_currentProfileId);
        m_tabBar->updateProfileAvatar(profile.avatar, profile.color);
        m_tabBar->setLoggedIn(!profile.email.isEmpty() || !profile.avatar.isEmpty());
    }
}

void Tessaravine::showAboutDialog()
{
    auto *dialog = new AboutDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

void Tessaravine::showHamburgerMenu(const QPoint &globalPos)
{
    // Built afresh each time so it takes the theme in force.
    QMenu menu(this);
    menu.setStyleSheet(Style::menuStyle());
    QAction *timeTracking = menu.addAction(tr("Time Tracking"));
    timeTracking->setObjectName(QStringLiteral("hamburgerTimeTrackingAction"));
    connect(timeTracking, &QAction::triggered, m_time, &TimePart::togglePanel);
    QMenu *projects = menu.addMenu(tr("Projects"));
    projects->setObjectName(QStringLiteral("hamburgerProjectsMenu"));
    m_projects->populateMenu(projects, false);
    QAction *about = menu.addAction(tr("About"));
    about->setObjectName(QStringLiteral("hamburgerAboutAction"));
    connect(about, &QAction::triggered, this, &Tessaravine::showAboutDialog);
    menu.exec(globalPos);
}

void Tessaravine::applyThemeToSettingsDialogs()
{
    for (SettingsDialog *dialog : findChildren<SettingsDialog *>())
        dialog->applyTheme();
}

void Tessaravine::applyThemeToOpenWindows()
{
    m_projects->applyTheme();
    // A box styled by the message-box builder carries the theme it was opened in.
    const QString boxSheet = Style::messageBoxStyle();
    const QString builderStart = boxSheet.left(boxSheet.indexOf(QLatin1Char('{')));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if ((qobject_cast<QMessageBox *>(top) || qobject_cast<QInputDialog *>(top)) &&
            top->styleSheet().startsWith(builderStart))
            top->setStyleSheet(boxSheet);
    }
}
