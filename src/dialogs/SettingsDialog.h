#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class AccountManager;
class ProfileManager;
class TimeTrackingManager;
class UserPreferencesManager;

// The modal "Settings" window: the product account, the profiles, and the display and
// time-tracking preferences. Preference controls write the preference store as they change
// (there is no OK or Apply); account actions, profile creation and profile deletion go to the
// opener through the request signals, so the dialog changes no other store than the preferences
// and the edited profile's record.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // `timeTracking` may be null; "Track time spent in apps" then sets the preference only.
    SettingsDialog(AccountManager *account, ProfileManager *profiles,
                   UserPreferencesManager *preferences, TimeTrackingManager *timeTracking = nullptr,
                   QWidget *parent = nullptr);

    // Builds the dialog's one style sheet again from the palette in force; every widget inside
    // takes its colours from it.
    void applyTheme();

public Q_SLOTS:
    // Replaces the Profiles tab's rows once control is back in the event loop: the row whose
    // button asked for it is still handling its click, and the requests of one turn (a deletion
    // asks twice) give one rebuild.
    void rebuildProfileList();

Q_SIGNALS:
    // Emitted just before the dialog accepts; the opener acts after exec() returned.
    void loginRequested();
    void logoutRequested();
    // The dialog stays open; a profile created meanwhile appears through profilesChanged.
    void createProfileRequested();
    // A confirmed deletion (from a row, or chosen in the profile editor). The opener removes
    // the profile with its apps, tabs, views and storage.
    void deleteProfileRequested(const QString &profileId);

private:
    void setupUI();
    QWidget *buildAccountTab();
    QWidget *buildProfilesTab();
    QWidget *buildDisplayTab();
    QWidget *buildTimeTrackingTab();
    QWidget *buildAboutTab();
    void buildProfileRows();
    QWidget *buildProfileRow(const QString &profileId);
    void onEditProfileClicked(const QString &profileId);
    void onDeleteProfileClicked(const QString &profileId);

    AccountManager *m_account = nullptr;
    QPointer<ProfileManager> m_profiles;
    UserPreferencesManager *m_preferences = nullptr;
    TimeTrackingManager *m_timeTracking = nullptr;

    QTabWidget *m_tabs = nullptr;
    QComboBox *m_menuSize = nullptr;
    QPointer<QWidget> m_profileList;
    QVBoxLayout *m_profileListLayout = nullptr;
    bool m_rebuildPending = false;
};
