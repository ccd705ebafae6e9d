#include "BrowserManager.h"

#include <QDebug>
#include <QStackedWidget>

#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "browser/WebEngineContext.h"
#include "core/Ids.h"

namespace {
QString kindName(int kind)
{
    static const char *const names[] = {"app", "tab", "home", "tw"};
    return QString::fromLatin1(names[kind]);
}
} // namespace

BrowserManager::BrowserManager(QStackedWidget *stack, QObject *parent)
    : QObject(parent)
    , m_stack(stack)
{
    qRegisterMetaType<TabMediaState>();
    qRegisterMetaType<QList<TabMediaState>>();
    qRegisterMetaType<BrowserWidget *>();
}

BrowserManager::~BrowserManager()
{
    removeAll();
}

QString BrowserManager::appKey(const QString &profileId, const QString &appId)
{
    return profileId + QLatin1Char(':') + appId;
}

QString BrowserManager::tabKey(const QString &profileId, const QString &tabId)
{
    return profileId + QLatin1String(":tab:") + tabId;
}

QString BrowserManager::profileHomeKey(const QString &profileId)
{
    return profileId + QLatin1String(":home");
}

QString BrowserManager::twKey(const QString &id)
{
    return QLatin1String("tw:") + id;
}

bool BrowserManager::isValidProfileId(const QString &id)
{
    return Ids::isValidProfileId(id);
}

bool BrowserManager::isValidItemId(const QString &id)
{
    return Ids::isValidId(id);
}

BrowserWidget *BrowserManager::getOrCreateAppBrowser(const QString &profileId, const QString &appId)
{
    if (!isValidProfileId(profileId) || !isValidItemId(appId)) {
        qWarning().noquote() << "[BrowserManager] refused an app view for invalid ids";
        return nullptr;
    }
    const QString key = appKey(profileId, appId);
    if (BrowserWidget *view = getBrowser(key))
        return view;
    return create(key, Kind::App, profileId, profileId, appId);
}

BrowserWidget *BrowserManager::getOrCreateTabBrowser(const QString &profileId, const QString &tabId)
{
    if (!isValidProfileId(profileId) || !isValidItemId(tabId)) {
        qWarning().noquote() << "[BrowserManager] refused a tab view for invalid ids";
        return nullptr;
    }
    const QString key = tabKey(profileId, tabId);
    if (BrowserWidget *view = getBrowser(key))
        return view;
    if (!m_timeHistoryDir.isEmpty()) {
        if (WebEngineContext *context = WebEngineContext::instance())
            context->installFolderMapping(
                profileId, QString::fromLatin1(BrowserWidget::TimeHistoryHost), m_timeHistoryDir);
    }
    return create(key, Kind::Tab, profileId, profileId, tabId);
}

BrowserWidget *BrowserManager::getOrCreateProfileHomeBrowser(const QString &profileId)
{
    if (!isValidProfileId(profileId)) {
        qWarning().noquote() << "[BrowserManager] refused a home view for an invalid profile id";
        return nullptr;
    }
    const QString key = profileHomeKey(profileId);
    if (BrowserWidget *view = getBrowser(key))
        return view;
    if (m_profilePagesDir.isEmpty())
        qWarning().noquote() << "[BrowserManager] no profile-pages folder set; home view" << key
                             << "has nothing to show";
    else if (WebEngineContext *context = WebEngineContext::instance())
        context->installFolderMapping(
            profileId, QString::fromLatin1(BrowserWidget::ProfilePagesHost), m_profilePagesDir);
    return create(key, Kind::Home, profileId, profileId, QString());
}

BrowserWidget *BrowserManager::getOrCreateTwBrowser(const QString &id)
{
    if (!isValidItemId(id)) {
        qWarning().noquote() << "[BrowserManager] refused a bridge view for an invalid id";
        return nullptr;
    }
    const QString key = twKey(id);
    if (BrowserWidget *view = getBrowser(key))
        return view;
    const QString storage = QString::fromLatin1(TwStorageId);
    if (m_twHtmlDir.isEmpty())
        qWarning().noquote() << "[BrowserManager] no bridge folder set; bridge view" << key
                             << "has nothing to show";
    else if (WebEngineContext *context = WebEngineContext::instance())
        context->installFolderMapping(storage, QString::fromLatin1(BrowserWidget::TidewranglerHost),
                                      m_twHtmlDir);
    BrowserWidget *view = create(key, Kind::Tw, storage, QString(), id);
    if (EngineView *engine = view->webView()) {
        engine->setAcceptDrops(true);
        engine->setAllowDrag(true);
    }
    return view;
}

BrowserWidget *BrowserManager::create(const QString &key, Kind kind, const QString &storageId,
                                      const QString &profileId, const QString &itemId)
{
    auto *view = new BrowserWidget(storageId, m_stack);
    view->setObjectName(key);
    view->setBrowserKey(key);
    m_views.insert(key, Entry{view, kind, profileId, itemId});
    if (m_stack)
        m_stack->addWidget(view);

    connectCommon(view, key);
    switch (kind) {
    case Kind::App:
    case Kind::Tab:
        connectAppOrTab(view, kind, profileId, itemId);
        break;
    case Kind::Home:
        connectHome(view, profileId);
        break;
    case Kind::Tw:
        connectTw(view);
        break;
    }
    // A view deleted behind the registry's back (its stack went away) leaves no stale entry.
    // While destroyed() is delivered the guarded pointer may not read as null yet: compare.
    connect(view, &QObject::destroyed, this, [this, key](QObject *gone) {
        auto it = m_views.find(key);
        if (it != m_views.end() && (!it->view || it->view.data() == gone)) {
            m_views.erase(it);
            if (m_media.remove(key))
                publishMedia();
        }
    });
    qInfo().noquote() << "[BrowserManager] created" << kindName(int(kind)) << "view" << key;
    return view;
}

void BrowserManager::connectCommon(BrowserWidget *view, const QString &key)
{
    connect(view, &BrowserWidget::activityProbeResult, this, &BrowserManager::activityProbeResult);
    connect(view, &BrowserWidget::mediaStateChanged, this,
            [this, key](bool audio, bool camera, bool microphone) {
                onMediaReported(key, audio, camera, microphone);
            });
}

void BrowserManager::connectAppOrTab(BrowserWidget *view, Kind kind, const QString &profileId,
                                     const QString &itemId)
{
    if (kind == Kind::App) {
        connect(view, &BrowserWidget::urlChanged, this,
                [this, profileId, itemId](const QString &url) {
                    Q_EMIT appUrlChanged(profileId, itemId, url);
                });
        connect(view, &BrowserWidget::emailDetected, this,
                [this, profileId, itemId](const QString &email) {
                    Q_EMIT appEmailDetected(profileId, itemId, email);
                });
        connect(view, &BrowserWidget::avatarDetected, this,
                [this, profileId, itemId](const QString &avatar) {
                    Q_EMIT appAvatarExtracted(profileId, itemId, avatar);
                });
        connect(view, &BrowserWidget::assistantOAuthResult, this,
                &BrowserManager::assistantOAuthResult);
    } else {
        connect(view, &BrowserWidget::urlChanged, this,
                [this, profileId, itemId](const QString &url) {
                    Q_EMIT tabUrlChanged(profileId, itemId, url);
                });
        connect(view, &BrowserWidget::titleChanged, this,
                [this, profileId, itemId](const QString &title) {
                    Q_EMIT tabTitleChanged(profileId, itemId, title);
                });
        connect(view, &BrowserWidget::faviconChanged, this,
                [this, profileId, itemId](const QString &favicon) {
                    Q_EMIT tabFaviconChanged(profileId, itemId, favicon);
                });
    }
    connect(view, &BrowserWidget::popupRequested, this,
            [this, profileId](const QString &url) { Q_EMIT popupRequested(profileId, url); });
    connect(view, &BrowserWidget::openLinkInNewTabRequested, this,
            [this, profileId](const QString &url) {
                Q_EMIT openLinkInNewTabRequested(profileId, url);
            });

    connect(view, &BrowserWidget::fieldFocused, this,
            [this, view](const QString &json) { Q_EMIT fieldFocused(view, json); });
    connect(view, &BrowserWidget::fieldBlurred, this, [this, view] { Q_EMIT fieldBlurred(view); });
    connect(view, &BrowserWidget::fieldRectChanged, this,
            [this, view](const QString &json) { Q_EMIT fieldRectChanged(view, json); });
    connect(view, &BrowserWidget::fieldVaultClicked, this,
            [this, view](const QString &manager) { Q_EMIT fieldVaultClicked(view, manager); });
    connect(view, &BrowserWidget::fieldHistorySubmitted, this,
            [this, view](const QString &json) { Q_EMIT fieldHistorySubmitted(view, json); });
    connect(view, &BrowserWidget::lastPassFillResult, this,
            [this, view](const QString &result) { Q_EMIT lastPassFillResult(view, result); });
}

void BrowserManager::connectHome(BrowserWidget *view, const QString &pid)
{
    connect(view, &BrowserWidget::profileNameChanged, this,
            [this, pid](const QString &name) { Q_EMIT profileNameChanged(pid, name); });
    connect(view, &BrowserWidget::profileColorChanged, this,
            [this, pid](const QString &colour) { Q_EMIT profileColorChanged(pid, colour); });
    connect(view, &BrowserWidget::profileEmailChanged, this,
            [this, pid](const QString &email) { Q_EMIT profileEmailChanged(pid, email); });
    connect(view, &BrowserWidget::profileDeleteRequested, this,
            [this, pid] { Q_EMIT profileDeleteRequested(pid); });
    connect(view, &BrowserWidget::profileAppReorderRequested, this,
            [this, pid](const QStringList &ids) { Q_EMIT profileAppReorderRequested(pid, ids); });
    connect(view, &BrowserWidget::assistantConnectProfileRequested, this,
            &BrowserManager::profileAssistantConnect);
    connect(view, &BrowserWidget::assistantDisconnectRequested, this,
            [this, pid](const QString &email) { Q_EMIT profileAssistantDisconnect(pid, email); });
    connect(view, &BrowserWidget::assistantRefreshRequested, this,
            [this, pid] { Q_EMIT profileAssistantRefresh(pid); });
    connect(view, &BrowserWidget::claudeInstallRequested, this,
            [this, pid] { Q_EMIT claudeInstallRequested(pid); });
    connect(view, &BrowserWidget::claudeLoginRequested, this,
            [this, pid] { Q_EMIT claudeLoginRequested(pid); });
    connect(view, &BrowserWidget::digestOpenUrlRequested, this,
            [this, pid](const QString &url) { Q_EMIT digestOpenUrlRequested(pid, url); });
    connect(view, &BrowserWidget::digestDeleteRequested, this,
            [this, pid](const QString &providerEmail, const QString &messageId) {
                Q_EMIT digestDeleteRequested(pid, providerEmail, messageId);
            });
    connect(view, &BrowserWidget::digestMarkReadRequested, this,
            [this, pid](const QString &providerEmail, const QString &messageId) {
                Q_EMIT digestMarkReadRequested(pid, providerEmail, messageId);
            });
    connect(view, &BrowserWidget::digestStarRequested, this,
            [this, pid](const QString &messageId) { Q_EMIT digestStarRequested(pid, messageId); });
    connect(view, &BrowserWidget::digestSenderImportance, this,
            [this, pid](const QString &senderEmail, const QString &importance) {
                Q_EMIT digestSenderImportance(pid, senderEmail, importance);
            });
    connect(view, &BrowserWidget::digestBucketChanged, this,
            [this, pid](const QString &messageId, const QString &bucket) {
                Q_EMIT digestBucketChangeRequested(pid, messageId, bucket);
            });
    connect(view, &BrowserWidget::assistantOAuthResult, this,
            &BrowserManager::assistantOAuthResult);
}

void BrowserManager::connectTw(BrowserWidget *view)
{
    connect(view, &BrowserWidget::twNewSession, this, &BrowserManager::twNewSession);
    connect(view, &BrowserWidget::twOpenSession, this, &BrowserManager::twOpenSession);
    connect(view, &BrowserWidget::twConfigSaved, this, &BrowserManager::twConfigSaved);
    connect(view, &BrowserWidget::twGoHome, this, &BrowserManager::twGoHome);
    connect(view, &BrowserWidget::twSessionRenamed, this, &BrowserManager::twSessionRenamed);
    connect(view, &BrowserWidget::twPickAndroidRoot, this, &BrowserManager::twPickAndroidRoot);
    connect(view, &BrowserWidget::twOpenExternal, this, &BrowserManager::twOpenExternal);
}

BrowserWidget *BrowserManager::getBrowser(const QString &key) const
{
    const auto it = m_views.constFind(key);
    return it == m_views.constEnd() ? nullptr : it->view.data();
}

BrowserWidget *BrowserManager::getCurrentBrowser(const QString &profileId, const QString &appId,
                                                 const QString &tabId) const
{
    if (profileId.isEmpty())
        return nullptr;
    if (!tabId.isEmpty())
        return getBrowser(tabKey(profileId, tabId));
    if (!appId.isEmpty())
        return getBrowser(appKey(profileId, appId));
    return nullptr;
}

QStringList BrowserManager::keys() const
{
    return m_views.keys();
}

void BrowserManager::detach(const Entry &entry)
{
    BrowserWidget *view = entry.view;
    if (!view)
        return;
    disconnect(view, nullptr, this, nullptr);
    if (m_stack && m_stack->indexOf(view) >= 0)
        m_stack->removeWidget(view);
    view->hide();
}

void BrowserManager::removeBrowser(const QString &key)
{
    const auto it = m_views.find(key);
    if (it == m_views.end())
        return;
    const Entry entry = it.value();
    m_views.erase(it);
    detach(entry);
    if (entry.view)
        entry.view->deleteLater();
    qInfo().noquote() << "[BrowserManager] removed view" << key;
    if (m_media.remove(key))
        publishMedia();
}

void BrowserManager::removeAll()
{
    const QMap<QString, Entry> views = std::exchange(m_views, {});
    for (auto it = views.cbegin(); it != views.cend(); ++it) {
        detach(it.value());
        delete it.value().view.data();
    }
    if (!views.isEmpty())
        qInfo().noquote() << "[BrowserManager] destroyed" << views.size() << "views";
    m_media.clear();
    publishMedia();
}

bool BrowserManager::setSuspended(const QString &key, bool suspended)
{
    BrowserWidget *view = getBrowser(key);
    if (!view) {
        qWarning().noquote() << "[BrowserManager] cannot" << (suspended ? "suspend" : "resume")
                             << "unknown view" << key;
        return false;
    }
    if (view->isSuspended() == suspended)
        return true;
    view->setSuspended(suspended);
    qInfo().noquote() << "[BrowserManager]" << (suspended ? "suspended" : "resumed") << key;
    return true;
}

void BrowserManager::setTimeHistoryDir(const QString &path)
{
    m_timeHistoryDir = path;
}

void BrowserManager::setTwHtmlDir(const QString &path)
{
    m_twHtmlDir = path;
}

void BrowserManager::setProfilePagesDir(const QString &path)
{
    m_profilePagesDir = path;
}

void BrowserManager::onMediaReported(const QString &key, bool audio, bool camera, bool microphone)
{
    if (audio || camera || microphone) {
        const BrowserWidget *view = getBrowser(key);
        m_media.insert(key, Media{audio, camera, microphone, view ? view->title() : QString()});
    } else {
        m_media.remove(key);
    }
    publishMedia();
}

void BrowserManager::publishMedia()
{
    QList<TabMediaState> states;
    states.reserve(m_media.size());
    // QMap iterates in key order, which is the order the tab bar shows.
    for (auto it = m_media.cbegin(); it != m_media.cend(); ++it)
        states.append(TabMediaState{it->audio, it->camera, it->microphone, it->title, it.key()});
    if (states == m_lastMedia)
        return;
    m_lastMedia = states;
    Q_EMIT mediaStateChanged(states);
}
