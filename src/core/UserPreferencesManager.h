#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include "core/JsonFile.h"

// The user's preferences ("preferences.json" in the application data folder, written indented;
// the same object is the "preferences" section of cloud sync).
//
// A file that cannot be parsed is kept aside (see JsonFile) and the defaults apply; a file that
// can be neither read nor moved aside is never written over: changes then last for this run.
//
// Signal guarantees: a setter that changes its value stores it, writes the file, then emits its
// own change signal (where it has one) and last preferencesChanged(). A setter called with the
// value already held writes nothing and emits nothing. importFromJson() and clear() emit the own
// change signal of every value they change, in the order darkModeChanged,
// bookmarkBarVisibilityChanged, sidebarModeChanged, then one preferencesChanged().
class UserPreferencesManager : public QObject
{
    Q_OBJECT

public:
    static constexpr bool DefaultDarkModeEnabled = true;
    static constexpr bool DefaultBookmarkBarVisible = true;
    static constexpr bool DefaultShatterTransitionEnabled = false;
    static constexpr bool DefaultColoredOutlineEnabled = true;
    static constexpr bool DefaultTidewranglerVisible = false;
    static constexpr bool DefaultAppTrackingEnabled = true;
    static constexpr int DefaultIdleTimeoutMinutes = 5;
    static constexpr int MinIdleTimeoutMinutes = 1;
    static constexpr int MaxIdleTimeoutMinutes = 30;
    static constexpr bool DefaultAudioPreventsIdle = true;
    static constexpr int DefaultSidebarMode = 1; // Style::SidebarMode
    static constexpr bool DefaultOnboardingTourCompleted = false;
    static QString defaultNewTabUrl(); // "https://www.google.com/"

    // Reads "preferences.json" from the application data folder.
    explicit UserPreferencesManager(QObject *parent = nullptr);
    // Reads the given file instead.
    explicit UserPreferencesManager(const QString &filePath, QObject *parent = nullptr);

    bool darkModeEnabled() const { return m_darkModeEnabled; }
    bool bookmarkBarVisible() const { return m_bookmarkBarVisible; }
    bool shatterTransitionEnabled() const { return m_shatterTransitionEnabled; }
    bool coloredOutlineEnabled() const { return m_coloredOutlineEnabled; }
    bool tidewranglerVisible() const { return m_tidewranglerVisible; }
    QString newTabUrl() const { return m_newTabUrl; }
    bool appTrackingEnabled() const { return m_appTrackingEnabled; }
    int idleTimeoutMinutes() const { return m_idleTimeoutMinutes; }
    bool audioPreventsIdle() const { return m_audioPreventsIdle; }
    int sidebarMode() const { return m_sidebarMode; }
    bool onboardingTourCompleted() const { return m_onboardingTourCompleted; }

    void setDarkModeEnabled(bool enabled);
    void setBookmarkBarVisible(bool visible);
    void setShatterTransitionEnabled(bool enabled);
    void setColoredOutlineEnabled(bool enabled);
    void setTidewranglerVisible(bool visible);
    // Trims; an empty text becomes defaultNewTabUrl().
    void setNewTabUrl(const QString &url);
    void setAppTrackingEnabled(bool enabled);
    // Kept between MinIdleTimeoutMinutes and MaxIdleTimeoutMinutes.
    void setIdleTimeoutMinutes(int minutes);
    void setAudioPreventsIdle(bool prevents);
    // Not clamped: the caller passes a Style::SidebarMode value.
    void setSidebarMode(int mode);
    // Set once the onboarding tour was finished or skipped.
    void setOnboardingTourCompleted(bool completed);

    // Every preference under its key: the content of "preferences.json".
    QJsonObject exportToJson() const;

    // Applies the keys present in `object` (from the sync server), with the setters' rules: the
    // idle timeout is clamped, the new-tab address trimmed, a sidebar mode other than 0, 1 or 2
    // and a value of the wrong JSON type are ignored. Writes the file; emits the change signal of
    // every value that changed, then preferencesChanged() (always, even when nothing changed).
    void importFromJson(const QJsonObject &object);

    // Every preference back to its default; writes the file; emits darkModeChanged and
    // bookmarkBarVisibilityChanged (always), sidebarModeChanged (when the mode changed), then
    // preferencesChanged().
    void clear();

    QString filePath() const { return m_file.path(); }

Q_SIGNALS:
    void darkModeChanged(bool enabled);
    void bookmarkBarVisibilityChanged(bool visible);
    void sidebarModeChanged(int mode);
    // After every change, following the own change signal.
    void preferencesChanged();

private:
    struct Changes
    {
        bool darkMode = false;
        bool bookmarkBar = false;
        bool sidebarMode = false;
        bool any = false;
    };

    void load();
    bool save() const;
    Changes apply(const QJsonObject &object);
    template<typename T> bool assign(T &member, const T &value);

    JsonFile::StoreFile m_file;
    bool m_darkModeEnabled = DefaultDarkModeEnabled;
    bool m_bookmarkBarVisible = DefaultBookmarkBarVisible;
    bool m_shatterTransitionEnabled = DefaultShatterTransitionEnabled;
    bool m_coloredOutlineEnabled = DefaultColoredOutlineEnabled;
    bool m_tidewranglerVisible = DefaultTidewranglerVisible;
    QString m_newTabUrl;
    bool m_appTrackingEnabled = DefaultAppTrackingEnabled;
    int m_idleTimeoutMinutes = DefaultIdleTimeoutMinutes;
    bool m_audioPreventsIdle = DefaultAudioPreventsIdle;
    int m_sidebarMode = DefaultSidebarMode;
    bool m_onboardingTourCompleted = DefaultOnboardingTourCompleted;
};
