#include "UserPreferencesManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QtMath>

#include "core/AppPaths.h"
#include "core/JsonFile.h"

namespace {

const QString Tag = QStringLiteral("[Preferences]");

namespace Key {
const QString DarkModeEnabled = QStringLiteral("darkModeEnabled");
const QString BookmarkBarVisible = QStringLiteral("bookmarkBarVisible");
const QString ShatterTransitionEnabled = QStringLiteral("shatterTransitionEnabled");
const QString ColoredOutlineEnabled = QStringLiteral("coloredOutlineEnabled");
const QString TidewranglerVisible = QStringLiteral("tidewranglerVisible");
const QString NewTabUrl = QStringLiteral("newTabUrl");
const QString AppTrackingEnabled = QStringLiteral("appTrackingEnabled");
const QString IdleTimeoutMinutes = QStringLiteral("idleTimeoutMinutes");
const QString AudioPreventsIdle = QStringLiteral("audioPreventsIdle");
const QString SidebarMode = QStringLiteral("sidebarMode");
const QString OnboardingTourCompleted = QStringLiteral("onboardingTourCompleted");
} // namespace Key

// The sidebar modes the chrome knows (Style::SidebarMode); values from outside are checked
// against them, the setter trusts its callers.
constexpr int MinSidebarMode = 0;
constexpr int MaxSidebarMode = 2;

QString normalisedNewTabUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
    return trimmed.isEmpty() ? UserPreferencesManager::defaultNewTabUrl() : trimmed;
}

int clampedIdleMinutes(qint64 minutes)
{
    const qint64 low = UserPreferencesManager::MinIdleTimeoutMinutes;
    const qint64 high = UserPreferencesManager::MaxIdleTimeoutMinutes;
    return int(qBound(low, minutes, high));
}

void ignored(const QString &key, const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    qWarning().noquote() << Tag << "ignoring" << key << "="
                         << QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace

QString UserPreferencesManager::defaultNewTabUrl()
{
    return QStringLiteral("https://www.google.com/");
}

UserPreferencesManager::UserPreferencesManager(QObject *parent)
    : UserPreferencesManager(AppPaths::dataFile(QStringLiteral("preferences.json")), parent)
{}

UserPreferencesManager::UserPreferencesManager(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath, Tag, JsonFile::Expect::Object, QJsonDocument::Indented)
    , m_newTabUrl(defaultNewTabUrl())
{
    load();
}

template<typename T> bool UserPreferencesManager::assign(T &member, const T &value)
{
    if (member == value) {
        return false;
    }
    member = value;
    return true;
}

void UserPreferencesManager::setDarkModeEnabled(bool enabled)
{
    if (assign(m_darkModeEnabled, enabled)) {
        save();
        Q_EMIT darkModeChanged(enabled);
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setBookmarkBarVisible(bool visible)
{
    if (assign(m_bookmarkBarVisible, visible)) {
        save();
        Q_EMIT bookmarkBarVisibilityChanged(visible);
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setShatterTransitionEnabled(bool enabled)
{
    if (assign(m_shatterTransitionEnabled, enabled)) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setColoredOutlineEnabled(bool enabled)
{
    if (assign(m_coloredOutlineEnabled, enabled)) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setTidewranglerVisible(bool visible)
{
    if (assign(m_tidewranglerVisible, visible)) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setOnboardingTourCompleted(bool completed)
{
    if (assign(m_onboardingTourCompleted, completed)) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setNewTabUrl(const QString &url)
{
    if (assign(m_newTabUrl, normalisedNewTabUrl(url))) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setAppTrackingEnabled(bool enabled)
{
    if (assign(m_appTrackingEnabled, enabled)) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setIdleTimeoutMinutes(int minutes)
{
    if (assign(m_idleTimeoutMinutes, clampedIdleMinutes(minutes))) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setAudioPreventsIdle(bool prevents)
{
    if (assign(m_audioPreventsIdle, prevents)) {
        save();
        Q_EMIT preferencesChanged();
    }
}

void UserPreferencesManager::setSidebarMode(int mode)
{
    if (assign(m_sidebarMode, mode)) {
        save();
        Q_EMIT sidebarModeChanged(mode);
        Q_EMIT preferencesChanged();
    }
}

QJsonObject UserPreferencesManager::exportToJson() const
{
    return QJsonObject{
        {Key::DarkModeEnabled, m_darkModeEnabled},
        {Key::BookmarkBarVisible, m_bookmarkBarVisible},
        {Key::ShatterTransitionEnabled, m_shatterTransitionEnabled},
        {Key::ColoredOutlineEnabled, m_coloredOutlineEnabled},
        {Key::TidewranglerVisible, m_tidewranglerVisible},
        {Key::NewTabUrl, m_newTabUrl},
        {Key::AppTrackingEnabled, m_appTrackingEnabled},
        {Key::IdleTimeoutMinutes, m_idleTimeoutMinutes},
        {Key::AudioPreventsIdle, m_audioPreventsIdle},
        {Key::SidebarMode, m_sidebarMode},
        {Key::OnboardingTourCompleted, m_onboardingTourCompleted},
    };
}

void UserPreferencesManager::importFromJson(const QJsonObject &object)
{
    const Changes changes = apply(object);
    save();
    if (changes.darkMode) {
        Q_EMIT darkModeChanged(m_darkModeEnabled);
    }
    if (changes.bookmarkBar) {
        Q_EMIT bookmarkBarVisibilityChanged(m_bookmarkBarVisible);
    }
    if (changes.sidebarMode) {
        Q_EMIT sidebarModeChanged(m_sidebarMode);
    }
    Q_EMIT preferencesChanged();
}

void UserPreferencesManager::clear()
{
    const int oldSidebarMode = m_sidebarMode;
    m_darkModeEnabled = DefaultDarkModeEnabled;
    m_bookmarkBarVisible = DefaultBookmarkBarVisible;
    m_shatterTransitionEnabled = DefaultShatterTransitionEnabled;
    m_coloredOutlineEnabled = DefaultColoredOutlineEnabled;
    m_tidewranglerVisible = DefaultTidewranglerVisible;
    m_newTabUrl = defaultNewTabUrl();
    m_appTrackingEnabled = DefaultAppTrackingEnabled;
    m_idleTimeoutMinutes = DefaultIdleTimeoutMinutes;
    m_audioPreventsIdle = DefaultAudioPreventsIdle;
    m_sidebarMode = DefaultSidebarMode;
    m_onboardingTourCompleted = DefaultOnboardingTourCompleted;
    save();
    Q_EMIT darkModeChanged(m_darkModeEnabled);
    Q_EMIT bookmarkBarVisibilityChanged(m_bookmarkBarVisible);
    if (oldSidebarMode != m_sidebarMode) {
        Q_EMIT sidebarModeChanged(m_sidebarMode);
    }
    Q_EMIT preferencesChanged();
}

void UserPreferencesManager::load()
{
    const JsonFile::LoadResult result = m_file.load();
    if (result.ok()) {
        apply(result.document.object());
    }
}

bool UserPreferencesManager::save() const
{
    return m_file.save(QJsonDocument(exportToJson()));
}

// The one place where values from outside (the file, the sync server) come in: the same rules
// as the setters, and a value of the wrong type leaves the preference as it is.
UserPreferencesManager::Changes UserPreferencesManager::apply(const QJsonObject &object)
{
    Changes changes;
    const auto applyBool = [&](const QString &key, bool &member) {
        const auto it = object.constFind(key);
        if (it == object.constEnd()) {
            return false;
        }
        if (!it->isBool()) {
            ignored(key, *it);
            return false;
        }
        const bool changed = assign(member, it->toBool());
        changes.any = changes.any || changed;
        return changed;
    };

    changes.darkMode = applyBool(Key::DarkModeEnabled, m_darkModeEnabled);
    changes.bookmarkBar = applyBool(Key::BookmarkBarVisible, m_bookmarkBarVisible);
    applyBool(Key::ShatterTransitionEnabled, m_shatterTransitionEnabled);
    applyBool(Key::ColoredOutlineEnabled, m_coloredOutlineEnabled);
    applyBool(Key::TidewranglerVisible, m_tidewranglerVisible);
    applyBool(Key::AppTrackingEnabled, m_appTrackingEnabled);
    applyBool(Key::AudioPreventsIdle, m_audioPreventsIdle);
    applyBool(Key::OnboardingTourCompleted, m_onboardingTourCompleted);

    if (const auto it = object.constFind(Key::NewTabUrl); it != object.constEnd()) {
        if (it->isString()) {
            changes.any = assign(m_newTabUrl, normalisedNewTabUrl(it->toString())) || changes.any;
        } else {
            ignored(Key::NewTabUrl, *it);
        }
    }

    if (const auto it = object.constFind(Key::IdleTimeoutMinutes); it != object.constEnd()) {
        if (it->isDouble()) {
            // Bound before converting: a huge number must not wrap into the range.
            const double bounded = qBound(double(MinIdleTimeoutMinutes), it->toDouble(),
                                          double(MaxIdleTimeoutMinutes));
            changes.any =
                assign(m_idleTimeoutMinutes, clampedIdleMinutes(qRound64(bounded))) || changes.any;
        } else {
            ignored(Key::IdleTimeoutMinutes, *it);
        }
    }

    if (const auto it = object.constFind(Key::SidebarMode); it != object.constEnd()) {
        const double mode = it->isDouble() ? it->toDouble() : -1.0;
        if (mode >= MinSidebarMode && mode <= MaxSidebarMode && mode == qFloor(mode)) {
            changes.sidebarMode = assign(m_sidebarMode, int(mode));
            changes.any = changes.any || changes.sidebarMode;
        } else {
            ignored(Key::SidebarMode, *it);
        }
    }
    return changes;
}
