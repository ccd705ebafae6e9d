#include "window/Tessaravine.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "account/AccountManager.h"
#include "account/EmailProviderService.h"
#include "assistant/AssistantPanel.h"
#include "assistant/ProfilePageGenerator.h"
#include "bookmarks/BookmarkBar.h"
#include "bookmarks/BookmarkManager.h"
#include "bridge/TidewranglerManager.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/Ids.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "core/WebsiteBaseUrl.h"
#include "extensions/ExtensionManager.h"
#include "platform/MemoryRelease.h"
#include "platform/WakeMonitor.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"
#include "vault/PasswordManagerService.h"
#include "vault/VaultPopup.h"
#include "widgets/AccountColorFrame.h"
#include "widgets/FocusIndicator.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "widgets/OnboardingTourController.h"
#include "widgets/ProfileSidebar.h"
#include "window/CragmontServer.h"
#include "window/parts/BookmarksPart.h"
#include "window/parts/BridgePart.h"
#include "window/parts/AssistantPart.h"
#include "window/parts/ChatPart.h"
#include "window/parts/ExtensionsPart.h"
#include "window/parts/GamePart.h"
#include "window/parts/GooglePart.h"
#include "window/parts/ProjectsPart.h"
#include "window/parts/AccountPart.h"
#include "window/parts/TimePart.h"
#include "window/parts/GroupsPart.h"
#include "window/parts/PagesPart.h"
#include "window/FaviconCache.h"
#include "window/WindowEnvironment.h"
#include "window/WindowFit.h"

namespace {

// Settings key of the engine storage folders of deleted profiles that are still to be removed.
const QString PendingStorageKey = QStringLiteral("pendingStorageRemovals");

QIcon applicationIcon()
{
    QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon;
    // No icon theme entry is installed with a development build: draw the initial.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x3b, 0x82, 0xf6));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(pixmap.rect(), 14, 14);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

qint64 tsvMonotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

Tessaravine::Tessaravine(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr("Tessaravine"));
    setWindowIcon(applicationIcon());
    // Shrunk and placed onto a smaller screen when shown; so is a restored or hidden window
    // whose screen has gone.
    resize(1280, 820);
    ScreenFit::keep(this);
    MessageBoxFit::install(this);

    m_context = createContext();
    timedPart("stores", [this] { createManagers(); });
    m_stores = {m_settings,         m_profileManager, m_appManager,      m_tabManager,
                m_preferences,      m_bookmarkManager, m_extensionManager, m_emailProviders,
                m_faviconCache,     nullptr};
    // The bars style themselves as they are built, so they are built in the preferred theme and
    // under the application's sheet. Installing that sheet reads every widget's own sheet, and
    // Qt keeps what it read for a widget not yet polished even when its sheet is replaced
    // after: a bar built in the start-up dark theme and switched to light before the window
    // was first shown kept dark timer and vault groups.
    timedPart("application theme", [this] { applyApplicationTheme(); });
    // Each widget is made in its final parent: moving a styled widget re-resolves the style of
    // its whole tree.
    timedPart("page stack", [this] { createPageSkeleton(); });
    timedPart("browser area", [this] { createBrowserArea(); });
    m_stores.browsers = m_browserManager;
    timedPart("first page started", [this] { startFirstPage(); });
    timedPart("other chrome", [this] { createComponents(); });
    timedPart("layout", [this] { setupLayout(); });
    timedPart("menu bar", [this] { setupMenuBar(); });
    timedPart("connections", [this] { connectSignals(); });
    // The bars and panels styled themselves as they were built, under the application's sheet
    // installed before them: applying the theme again here would repolish every widget of the
    // window for nothing (a third of the constructor's time).
    timedPart("theme", [this] { styleUnthemedChrome(); });
    timedPart("first selection", [this] { loadInitialState(); });
    timedPart("tray icon", [this] { createTrayIcon(); });
    watchFirstPage();
    // Reading the stores' files (tens of MiB with thousands of tabs) leaves their parse buffers
    // freed but held by the allocator.
    scheduleMemoryRelease();
}

Tessaravine::~Tessaravine()
{
    // Pages go before the engine profiles they live on, whatever way the window ends.
    shutDown();
}

void Tessaravine::createManagers()
{
    m_settings = new SettingsStorage(this);
    // Before the services that look again after a sleep: a part built while the stores are made
    // connects to it.
    m_wakeMonitor = new WakeMonitor(this);

    // The data stores.
    m_profileManager = new ProfileManager(this);
    m_tabManager = new TabManager(this);
    m_appManager = new AppManager(this);
    m_bookmarkManager = new BookmarkManager(this);
    m_extensionManager = new ExtensionManager(this);

    // Storage of profiles deleted in an earlier run whose folders could not go yet: removed
    // before any view can open them again.
    purgeDeletedProfileStorage();

    m_account =
        timedPart("account", [this] { return new AccountPart(*m_context, m_settings, this); });

    m_preferences = new UserPreferencesManager(this);

    m_time = timedPart("time", [this] {
        return new TimePart(*m_context, m_account->manager(), m_settings, m_preferences, this);
    });
    m_emailProviders = new EmailProviderService(this);
    m_bridge = timedPart("bridge", [this] {
        return new BridgePart(*m_context, m_account->secretStore(),
                              WebsiteBaseUrl::resolve(m_settings), this);
    });
    // The assistant. Its manager, tracker and panel, and Drive with the calendar, contacts and
    // task services and the meeting alarm come at their first use.
    m_assistant = timedPart("assistant", [this] { return new AssistantPart(*m_context, this); });
    m_pagesPart = timedPart("pages", [this] { return new PagesPart(*m_context, this); });
    // The chat with the e-mail search, the saved searches and the search agent.
    m_chat = timedPart("chat", [this] { return new ChatPart(*m_context, this); });

    m_faviconCache = new FaviconCache(this);

    // The timers.
    m_providerDetectionTimer = new QTimer(this);
    m_providerDetectionTimer->setInterval(10000);
    connect(m_providerDetectionTimer, &QTimer::timeout, this, &Tessaravine::runProviderDetection);

    m_suspendAfterMs = intervalFromEnvironment("TSV_APP_SUSPEND_AFTER_MS", DefaultSuspendAfterMs);
    m_appSuspendTimer = new QTimer(this);
    m_appSuspendTimer->setInterval(
        intervalFromEnvironment("TSV_APP_SUSPEND_CHECK_MS", DefaultSuspendCheckMs));
    connect(m_appSuspendTimer, &QTimer::timeout, this, &Tessaravine::checkAppSuspend);
    m_appSuspendTimer->start();
    m_memoryReleaseTimer = new QTimer(this);
    m_memoryReleaseTimer->setSingleShot(true);
    m_memoryReleaseTimer->setInterval(MemoryReleaseDelayMs);
    connect(m_memoryReleaseTimer, &QTimer::timeout, this, [] {
        const qint64 kb = MemoryRelease::releaseFreedMemory();
        if (kb >= 1024)
            qInfo("[Tessaravine] gave %lld MiB of freed memory back to the system", kb / 1024);
    });

    // The updater (check interval 14,400 s) goes here.
}

void Tessaravine::createComponents()
{
    timedPart("sidebar",
              [this] { m_sidebar = new ProfileSidebar(m_profileManager, m_mainPage); });
    timedPart("tab bar", [this] { m_tabBar = new MainTabBar(m_column); });
    timedPart("navigation bar", [this] { m_navBar = new NavBar(m_column); });
    m_newTabFocusTimer = new QTimer(this);
    m_newTabFocusTimer->setSingleShot(true);
    m_newTabFocusTimer->setInterval(150);
    connect(m_newTabFocusTimer, &QTimer::timeout, this, [this] {
        if (!m_navBar->isEditingAddress())
            m_navBar->focusAddressBar();
    });
    m_bookmarkBar = new BookmarkBar(m_bookmarkManager, m_column);
    m_bookmarkBar->setTabManager(m_tabManager);
}

void Tessaravine::createBrowserArea()
{
    m_browserStack = new QStackedWidget(m_column);
    m_browserStack->setObjectName(QStringLiteral("browserStack"));
    // Shown while no app or tab is: the stack would otherwise keep the last page on screen.
    m_emptyView = new QWidget(m_browserStack);
    m_emptyView->setObjectName(QStringLiteral("emptyBrowserArea"));
    m_browserStack->addWidget(m_emptyView);
    m_browserManager = new BrowserManager(m_browserStack, this);
    m_browserManager->setTimeHistoryDir(TimeTrackingManager::historyHtmlDir());
    m_browserManager->setTwHtmlDir(TidewranglerManager::htmlDir());
    m_browserManager->setProfilePagesDir(m_pagesPart->generator()->htmlDir());
}

void Tessaravine::createPageSkeleton()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pageStack"));
    m_mainPage = new QWidget(m_pages);
    m_mainPage->setObjectName(QStringLiteral("mainPage"));
    m_column = new QWidget(m_mainPage);
    m_column->setObjectName(QStringLiteral("contentColumn"));
}

void Tessaravine::setupLayout()
{
    m_game = timedPart("game", [this] { return new GamePart(*m_context, m_pages, this); });

    auto *row = new QHBoxLayout(m_mainPage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);

    m_contentColumn = new QVBoxLayout(m_column);
    m_contentColumn->setContentsMargins(0, 0, 0, 0);
    m_contentColumn->setSpacing(0);
    m_contentColumn->addWidget(m_tabBar);
    m_contentColumn->addWidget(m_navBar);
    m_contentColumn->addWidget(m_bookmarkBar);
    auto *contentRow = new QHBoxLayout;
    contentRow->setContentsMargins(0, 0, 0, 0);
    contentRow->setSpacing(0);
    contentRow->addWidget(m_browserStack, 1);
    m_contentColumn->addLayout(contentRow, 1);
    row->addWidget(m_column, 1);

    m_colorFrame = new AccountColorFrame(m_mainPage);
    m_focusDot = FocusIndicator::createDot(m_mainPage, 0, 0);

    m_welcomePage = buildWelcomePage();

    m_pages->addWidget(m_game->page()); // GamePage
    m_pages->addWidget(m_mainPage);    // MainPage
    m_pages->addWidget(m_welcomePage); // WelcomePage
    setCentralWidget(m_pages);
    m_chrome = {this,     m_pages,  m_contentColumn, contentRow,  m_sidebar,
                m_tabBar, m_navBar, m_bookmarkBar,   m_browserStack, m_colorFrame, m_emptyView};
}

QWidget *Tessaravine::buildWelcomePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("welcomePage"));
    auto *outer = new QVBoxLayout(page);
    outer->addStretch(1);

    m_welcomeTitle = new QLabel(tr("Welcome to Tessaravine"), page);
    m_welcomeTitle->setObjectName(QStringLiteral("welcomeTitle"));
    m_welcomeTitle->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_welcomeTitle);

    m_welcomeText = new QLabel(
        tr("Gather your web apps by profile. Each profile keeps its own sign-ins."), page);
    m_welcomeText->setObjectName(QStringLiteral("welcomeText"));
    m_welcomeText->setAlignment(Qt::AlignCenter);
    m_welcomeText->setWordWrap(true);
    outer->addWidget(m_welcomeText);
    outer->addSpacing(24);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_welcomeCreateButton = new QPushButton(tr("Create Profile"), page);
    m_welcomeCreateButton->setObjectName(QStringLiteral("welcomeCreateProfile"));
    m_welcomeCreateButton->setCursor(Qt::PointingHandCursor);
    connect(m_welcomeCreateButton, &QPushButton::clicked, this,
            [this] { showProfileDialog(false, QString()); });
    buttons->addWidget(m_welcomeCreateButton);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    outer->addSpacing(16);

    // The account section: filled by updateWelcomeAccountSection().
    m_welcomeAccountLabel = new QLabel(page);
    m_welcomeAccountLabel->setObjectName(QStringLiteral("welcomeAccountLabel"));
    m_welcomeAccountLabel->setAlignment(Qt::AlignCenter);
    // The address comes from the server: shown as text, never as markup.
    m_welcomeAccountLabel->setTextFormat(Qt::PlainText);
    outer->addWidget(m_welcomeAccountLabel);
    auto *accountButtons = new QHBoxLayout;
    accountButtons->addStretch(1);
    m_welcomeLoginButton = new QPushButton(tr("Log in / Register"), page);
    m_welcomeLoginButton->setObjectName(QStringLiteral("welcomeLogin"));
    m_welcomeLogoutButton = new QPushButton(tr("Log out"), page);
    m_welcomeLogoutButton->setObjectName(QStringLiteral("welcomeLogout"));
    accountButtons->addWidget(m_welcomeLoginButton);
    accountButtons->addWidget(m_welcomeLogoutButton);
    accountButtons->addStretch(1);
    outer->addLayout(accountButtons);
    outer->addStretch(2);
    return page;
}

void Tessaravine::setupMenuBar()
{
    QMenu *menu = menuBar()->addMenu(tr("&Tessaravine"));
    // Also the way to a new tab for a profile whose tab bar shows no "+" (one without an
    // e-mail address or picture).
    QAction *newTab = menu->addAction(tr("New Tab"));
    newTab->setObjectName(QStringLiteral("newTabAction"));
    newTab->setShortcut(QKeySequence::AddTab);
    connect(newTab, &QAction::triggered, this, &Tessaravine::onNewTabRequested);
    QAction *settings = menu->addAction(tr("Settings…"));
    settings->setObjectName(QStringLiteral("settingsAction"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setMenuRole(QAction::PreferencesRole);
    connect(settings, &QAction::triggered, this, &Tessaravine::showSettingsDialog);
    QAction *timeTracking = menu->addAction(tr("Time Tracking"));
    timeTracking->setObjectName(QStringLiteral("timeTrackingAction"));
    timeTracking->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    connect(timeTracking, &QAction::triggered, m_time, &TimePart::togglePanel);
    QAction *tour = menu->addAction(tr("Show Tour"));
    tour->setObjectName(QStringLiteral("showTourAction"));
    connect(tour, &QAction::triggered, this, &Tessaravine::startOnboardingTour);
    QAction *about = menu->addAction(tr("About"));
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &Tessaravine::showAboutDialog);
    QAction *quit = menu->addAction(tr("Quit"));
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Ctrl+Q quits from whichever of the program's windows has the focus (project windows and
    // pop-outs too), not only from this one.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &Tessaravine::requestQuit);
    m_projects =
        timedPart("projects", [this] { return new ProjectsPart(*m_context, menuBar(), this); });
}

void Tessaravine::connectSignals()
{
    // The field assist listens from the start (the first page may have a form); the tool checks
    // start once the first page is on screen.
    m_vault = timedPart("vault", [this] { return new VaultPart(*m_context, this); });
    connect(m_context, &WindowContext::firstPageShown, m_vault, &VaultPart::start);
    // Sidebar.
    connect(m_sidebar, &ProfileSidebar::profileSelected, this, &Tessaravine::onProfileSelected);
    connect(m_sidebar, &ProfileSidebar::appClicked, this, &Tessaravine::switchToApp);
    connect(m_sidebar, &ProfileSidebar::appPopoutToTab, this, &Tessaravine::onAppPopoutToTab);
    connect(m_sidebar, &ProfileSidebar::addProfileRequested, this,
            [this] { showProfileDialog(false, QString()); });
    connect(m_sidebar, &ProfileSidebar::editProfileRequested, this,
            &Tessaravine::onEditProfileRequested);
    connect(m_sidebar, &ProfileSidebar::deleteProfileRequested, this,
            &Tessaravine::onDeleteProfileRequested);
    connect(m_sidebar, &ProfileSidebar::addAppRequested, this, &Tessaravine::onAddAppRequested);
    connect(m_sidebar, &ProfileSidebar::reloadAppRequested, this,
            &Tessaravine::onReloadAppRequested);
    connect(m_sidebar, &ProfileSidebar::renameAppRequested, this,
            &Tessaravine::onRenameAppRequested);
    connect(m_sidebar, &ProfileSidebar::editAppUrlRequested, this,
            &Tessaravine::onEditAppUrlRequested);
    connect(m_sidebar, &ProfileSidebar::pinAppRequested, this, &Tessaravine::onPinAppRequested);
    connect(m_sidebar, &ProfileSidebar::unpinAppRequested, this, &Tessaravine::onUnpinAppRequested);
    connect(m_sidebar, &ProfileSidebar::removeAppRequested, this,
            &Tessaravine::onRemoveAppRequested);
    connect(m_sidebar, &ProfileSidebar::closeAppRequested, this, &Tessaravine::closeApp);
    connect(m_sidebar, &ProfileSidebar::openAppAsTab, this, &Tessaravine::onOpenAppAsTab);
    connect(m_sidebar, &ProfileSidebar::addCurrentPageAsApp, this,
            &Tessaravine::onAddCurrentPageAsApp);
    connect(m_sidebar, &ProfileSidebar::logoClicked, this, &Tessaravine::toggleGamePage);
    connect(m_sidebar, &ProfileSidebar::sidebarWidthChanged, m_colorFrame,
            &AccountColorFrame::setSidebarWidth);
    // The sidebar reports its width only when its mode changes: the frame starts from the width
    // the sidebar was built with, or it would enclose the sidebar too until the first toggle.
    m_colorFrame->setSidebarWidth(m_sidebar->width());
    connect(m_sidebar, &ProfileSidebar::profileFrameGeometryChanged, this,
            [this](int top, int height, const QColor &colour) {
                if (m_preferences->coloredOutlineEnabled())
                    m_colorFrame->updateFrameGeometry(top, height, colour);
                else
                    m_colorFrame->updateFrameGeometry(-1, 0, QColor());
            });
    connect(m_sidebar, &ProfileSidebar::twVisibilityChanged, m_preferences,
            &UserPreferencesManager::setTidewranglerVisible);
    // Tab bar. The vault, time-tracking and agent-session requests reach their subsystems once
    // those exist.
    connect(m_tabBar, &MainTabBar::tabSelected, this, &Tessaravine::onTabSelected);
    connect(m_tabBar, &MainTabBar::tabCloseRequested, this, &Tessaravine::onTabCloseRequested);
    connect(m_tabBar, &MainTabBar::newTabRequested, this, &Tessaravine::onNewTabRequested);
    // The active-tab dot follows its tab whenever the bar lays its tabs out anew.
    connect(m_tabBar, &MainTabBar::tabLayoutChanged, this, &Tessaravine::updateFocusIndicator);
    connect(m_tabBar, &MainTabBar::tabContextMenuRequested, this,
            &Tessaravine::onTabContextMenuRequested);
    connect(m_tabBar, &MainTabBar::openInExternalBrowserRequested, this,
            &Tessaravine::onOpenInExternalBrowser);
    connect(m_tabBar, &MainTabBar::mediaTabRequested, this, &Tessaravine::onMediaTabRequested);
    connect(m_tabBar, &MainTabBar::createGroupRequested, this,
            &Tessaravine::onCreateGroupRequested);
    connect(m_tabBar, &MainTabBar::addTabToGroupRequested, this,
            &Tessaravine::onAddTabToGroupRequested);
    connect(m_tabBar, &MainTabBar::removeTabFromGroupRequested, this,
            &Tessaravine::onRemoveTabFromGroupRequested);
    connect(m_browserManager, &BrowserManager::mediaStateChanged, m_tabBar,
            &MainTabBar::updateMediaIndicator);

    // Navigation bar.
    connect(m_navBar, &NavBar::navigateRequested, this, &Tessaravine::onNavigateRequested);
    connect(m_navBar, &NavBar::backRequested, this, &Tessaravine::onBackRequested);
    connect(m_navBar, &NavBar::forwardRequested, this, &Tessaravine::onForwardRequested);
    connect(m_navBar, &NavBar::refreshRequested, this, &Tessaravine::onRefreshRequested);
    m_extensions =
        timedPart("extensions", [this] { return new ExtensionsPart(*m_context, this); });
    m_bookmarks = timedPart("bookmarks", [this] { return new BookmarksPart(*m_context, this); });
    m_groups = timedPart("groups", [this] { return new GroupsPart(*m_context, this); });

    // E-mail provider detection.
    connect(m_emailProviders, &EmailProviderService::providerDetected, this,
            &Tessaravine::onProviderDetected);
    connect(m_emailProviders, &EmailProviderService::detectionFailed, this,
            &Tessaravine::onProviderDetectionFailed);

    // hamburgerMenuRequested reaches the hamburger menu once it exists.
    m_bridge->connectChrome();

    // Views.
    connect(m_browserManager, &BrowserManager::appUrlChanged, this, &Tessaravine::onAppUrlChanged);
    connect(m_browserManager, &BrowserManager::tabUrlChanged, this, &Tessaravine::onTabUrlChanged);
    connect(m_browserManager, &BrowserManager::tabTitleChanged, this,
            &Tessaravine::onTabTitleChanged);
    connect(m_browserManager, &BrowserManager::tabFaviconChanged, this,
            &Tessaravine::onTabFaviconChanged);
    connect(m_browserManager, &BrowserManager::appEmailDetected, this,
            [this](const QString &profileId, const QString &, const QString &email) {
                onAppEmailDetected(profileId, email);
            });
    connect(m_browserManager, &BrowserManager::appAvatarExtracted, this,
            [this](const QString &profileId, const QString &, const QString &avatar) {
                onAppAvatarExtracted(profileId, avatar);
            });
    connect(m_browserManager, &BrowserManager::popupRequested, this,
            [this](const QString &profileId, const QString &url) { createTab(profileId, url); });
    connect(m_browserManager, &BrowserManager::openLinkInNewTabRequested, this,
            [this](const QString &profileId, const QString &url) { createTab(profileId, url); });

    // Stores.
    connect(m_tabManager, &TabManager::tabsChanged, this, [this](const QString &profileId) {
        if (profileId == m_currentProfileId && !m_tabBarRefreshHeld)
            refreshTabBar();
    });

    // Preferences.
    connect(m_preferences, &UserPreferencesManager::darkModeChanged, this,
            &Tessaravine::onDarkModeChanged);
    connect(m_preferences, &UserPreferencesManager::sidebarModeChanged, this,
            [this](int mode) { m_sidebar->setPreferredSize(Style::SidebarMode(qMax(1, mode))); });
    connect(m_preferences, &UserPreferencesManager::preferencesChanged, this,
            &Tessaravine::onPreferencesChanged);

    m_time->connectChrome(m_wakeMonitor);
    m_account->connectStores(m_bridge->managerAsIs());
    m_account->connectChrome(m_welcomePage, m_welcomeLoginButton, m_welcomeLogoutButton);
    m_pagesPart->connectSignals();
    m_assistant->connectSignals();
}

void Tessaravine::loadInitialState()
{
    m_sidebar->setPreferredSize(Style::SidebarMode(qMax(1, m_preferences->sidebarMode())));
    m_sidebar->setTwVisible(m_preferences->tidewranglerVisible());
    // Built once, after the first selection below has set the current profile and app.
    scheduleSidebarRefresh();
    m_tabBar->setPasswordManagerVisibility(isLastPassLoggedIn(), isBitwardenUnlocked());

    const QList<Profile> profiles = m_profileManager->getProfiles();
    if (profiles.isEmpty()) {
        showWelcomeScreen();
    } else {
        showMainApp();
        selectProfileForLaunch(profiles.first().id);
    }
    runProviderDetection();
}

void Tessaravine::createTrayIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qInfo("[Tessaravine] no system tray: closing the window quits");
        return;
    }
    // Closing the window only hides it now, which must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    m_trayMenu = new QMenu(this);
    QAction *show = m_trayMenu->addAction(tr("Show Tessaravine"));
    connect(show, &QAction::triggered, this, &Tessaravine::bringToFront);
    QAction *quit = m_trayMenu->addAction(tr("Quit"));
    connect(quit, &QAction::triggered, this, &Tessaravine::requestQuit);
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setToolTip(tr("Tessaravine"));
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    bringToFront();
            });
    m_trayIcon->show();
}

void Tessaravine::watchFirstPage()
{
    // A page that never finishes (an unreachable site) must not hold the rest back for long.
    QTimer::singleShot(FirstPageWaitMs, this, &Tessaravine::noteFirstPageShown);
    if (m_pages->currentIndex() != MainPage) {
        QTimer::singleShot(0, this, &Tessaravine::noteFirstPageShown);
        return;
    }
    BrowserWidget *view = currentBrowser();
    if (!view) {
        QTimer::singleShot(0, this, &Tessaravine::noteFirstPageShown);
        return;
    }
    connect(view, &BrowserWidget::loadFinished, this, [this](bool) {
        // After the load's own paint, not inside its signal.
        QTimer::singleShot(0, this, &Tessaravine::noteFirstPageShown);
    });
}

void Tessaravine::noteFirstPageShown()
{
    if (m_firstPageShown || m_shutDown)
        return;
    m_firstPageShown = true;
    Q_EMIT m_context->firstPageShown();
}

TidewranglerManager *Tessaravine::tidewrangler() const
{
    return m_bridge->manager();
}

QMap<QString, QPointer<FloatingSessionWindow>> Tessaravine::floatingSessionWindows() const
{
    return m_bridge->floatingSessionWindows();
}

bool Tessaravine::confirmQuitWithSessions()
{
    return m_bridge->confirmQuit();
}

CragmontServer *Tessaravine::cragmontServer() const
{
    return m_game->server();
}

BrowserWidget *Tessaravine::gameView() const
{
    return m_game->view();
}

TimeTrackingManager *Tessaravine::timeTracking() const
{
    return m_time->store();
}

TimeTrackingPanel *Tessaravine::timeTrackingPanel() const
{
    return m_time->panel();
}

int Tessaravine::timePanelState() const
{
    return m_time->panelState();
}

ActivityMonitor *Tessaravine::activityMonitor() const
{
    return m_time->activityMonitor();
}

ProjectManager *Tessaravine::projectManager() const
{
    return m_projects->manager();
}

QMenu *Tessaravine::projectsMenu() const
{
    return m_projects->menu();
}

QHash<QString, QPointer<ProjectWindow>> Tessaravine::projectWindows() const
{
    return m_projects->windows();
}

int Tessaravine::openProjectCaptureCount() const
{
    return m_projects->openCaptureCount();
}

void Tessaravine::onNewProjectRequested()
{
    m_projects->onNewProjectRequested();
}

bool Tessaravine::captureCurrentTabToProject(const QString &slug)
{
    return m_projects->captureCurrentTab(slug);
}

void Tessaravine::openProjectWindow(const QString &slug)
{
    m_projects->openWindow(slug);
}

void Tessaravine::toggleGamePage()
{
    m_game->toggle();
}

void Tessaravine::leaveGamePage()
{
    m_game->leave();
}

AssistantManager *Tessaravine::assistantManager() const
{
    return m_assistant->manager();
}

EmailActionTracker *Tessaravine::emailActionTracker() const
{
    return m_assistant->tracker();
}

AssistantPanel *Tessaravine::assistantPanel() const
{
    return m_assistant->panel();
}

QWidget *Tessaravine::assistantOAuthWindow() const
{
    return m_assistant->oauthWindow();
}

void Tessaravine::onAssistantOAuthUrlReady(const QString &url, const QString &profileId)
{
    m_assistant->onOAuthUrlReady(url, profileId);
}

void Tessaravine::onEmailTrashed(const QString &providerEmail, const QString &messageId)
{
    m_assistant->onEmailTrashed(providerEmail, messageId);
}

void Tessaravine::onEmailMarkedRead(const QString &providerEmail, const QString &messageId)
{
    m_assistant->onEmailMarkedRead(providerEmail, messageId);
}

void Tessaravine::onDigestUpdateRecommended(const QString &messageId, const QString &instruction,
                                            const QString &newBucket, int followUpMinutes)
{
    m_assistant->onDigestUpdateRecommended(messageId, instruction, newBucket, followUpMinutes);
}

GooglePart *Tessaravine::google() const
{
    if (!m_google) {
        auto *self = const_cast<Tessaravine *>(this);
        m_google =
            self->timedPart("google", [self] { return new GooglePart(*self->m_context, self); });
    }
    return m_google;
}

CalendarService *Tessaravine::calendarService() const
{
    return google()->calendar();
}

ContactsService *Tessaravine::contactsService() const
{
    return google()->contacts();
}

TaskTemplateService *Tessaravine::taskTemplateService() const
{
    return google()->taskTemplates();
}

DriveManager *Tessaravine::driveManager() const
{
    return google()->drive();
}

MeetingAlarm *Tessaravine::meetingAlarm() const
{
    return google()->alarm();
}

QString Tessaravine::lastTaskScheduleDate() const
{
    return google()->lastTaskScheduleDate();
}

QTimer *Tessaravine::dailyTaskTimer() const
{
    return google()->dailyTaskTimer();
}

bool Tessaravine::isTaskPlanningRunning() const
{
    return google()->isTaskPlanningRunning();
}

void Tessaravine::scheduleTodaysTasks(bool force)
{
    google()->scheduleTodaysTasks(force);
}

void Tessaravine::onTaskRescheduleRequested()
{
    google()->onTaskRescheduleRequested();
}

PasswordManagerService *Tessaravine::passwordManager() const
{
    return m_vault->service();
}

bool Tessaravine::isLastPassLoggedIn() const
{
    return m_vault->isLastPassLoggedIn();
}

bool Tessaravine::isBitwardenUnlocked() const
{
    return m_vault->isBitwardenUnlocked();
}

void Tessaravine::onFieldLastPassClicked(QPointer<BrowserWidget> target, const QPoint &globalPoint)
{
    m_vault->onFieldLastPassClicked(target, globalPoint);
}

void Tessaravine::onLastPassFillResult(BrowserWidget *browser, const QString &result)
{
    m_vault->onLastPassFillResult(browser, result);
}

void Tessaravine::runLastPassFill(QPointer<BrowserWidget> target, const QPoint &globalPoint,
                                  LastPassFillMode mode)
{
    m_vault->runLastPassFill(target, globalPoint, mode);
}

QList<VaultEntry> Tessaravine::buildVaultEntries(const QList<LastPassMatch> &matches,
                                                 bool lookUpUsernames) const
{
    return m_vault->buildVaultEntries(matches, lookUpUsernames);
}

void Tessaravine::onFieldFocused(BrowserWidget *webView, const QString &json)
{
    m_vault->onFieldFocused(webView, json);
}

void Tessaravine::onFieldBlurred(BrowserWidget *webView)
{
    m_vault->onFieldBlurred(webView);
}

void Tessaravine::onFieldVaultClicked(BrowserWidget *webView, const QString &manager)
{
    m_vault->onFieldVaultClicked(webView, manager);
}

SuggestionPopup *Tessaravine::suggestionPopup() const
{
    return m_vault->suggestionPopup();
}

FormHistoryStore *Tessaravine::formHistoryStore() const
{
    return m_vault->formHistoryStore();
}

bool Tessaravine::fieldVaultButtonsShown() const
{
    return m_vault->fieldVaultButtonsShown();
}

int Tessaravine::currentPage() const
{
    return m_pages ? m_pages->currentIndex() : -1;
}

QString Tessaravine::applicationStyleSheet() const
{
    using namespace Style;
    return QStringLiteral(
               "QMainWindow, #pageStack, #mainPage, #contentColumn, #welcomePage, #gamePage,"
               " #emptyBrowserArea { background: %1; }"
               "#sidebar { background: transparent; }"
               "#profileList { background: transparent; border: none; }"
               "#profileList::item { background: transparent; border: none; padding: 0px;"
               " margin: 0px; }"
               "#profileList::item:hover { background: %2; }"
               "#profileList::item:selected { background: transparent; }"
               "#addProfileBtn { background: transparent; color: %3; border: 1px dashed %4;"
               " border-radius: 6px; padding: 6px; }"
               "#addProfileBtn:hover { background: %2; color: %5; }"
               "#navBar { background: %1; border-bottom: 1px solid %4; }"
               "#navBtn { background: transparent; border: none; color: %5; font-size: 16px;"
               " min-width: 28px; min-height: 28px; border-radius: 4px; }"
               "#navBtn:hover { background: %2; }"
               "#addressBar { background: %6; color: %5; border: 1px solid %7;"
               " border-radius: 6px; padding: 4px 8px; }"
               "#welcomeTitle { color: %5; font-size: 26px; font-weight: 600; }"
               "#welcomeText, #welcomeAccountLabel { color: %8; font-size: 14px; }"
               "#welcomeBusyOverlay { background: %9; }"
               "#welcomeBusyLabel { color: %5; font-size: 16px; font-weight: 500; }")
               .arg(Color::Background, Rgba::Overlay10, Color::Secondary, Color::Border,
                    Color::Primary, Color::Input, Color::Button, Color::Secondary, Rgba::Scrim85) +
           tooltipStyle() +
           // Boxes opened without a sheet of their own ("Rename App", "New Project", a code
           // prompt) follow the theme too.
           messageBoxStyle();
}

void Tessaravine::applyApplicationTheme()
{
    Style::setDarkMode(m_preferences->darkModeEnabled());
    QApplication::setPalette(Style::widgetPalette());
    qApp->setStyleSheet(applicationStyleSheet());
    Style::applyToolTipTheme();
}

void Tessaravine::applyTheme()
{
    applyApplicationTheme();
    m_sidebar->applyTheme();
    m_tabBar->applyTheme();
    m_navBar->applyTheme();
    m_bookmarkBar->applyTheme();
    styleUnthemedChrome();
    m_groups->applyTheme();
    m_colorFrame->update();
    Q_EMIT m_context->themeChanged(m_preferences->darkModeEnabled());
}

void Tessaravine::styleUnthemedChrome()
{
    // The menus are the menu bar's children, so its sheet styles them too.
    menuBar()->setStyleSheet(Style::menuBarStyle() + Style::menuStyle());
    FocusIndicator::restyleDot(m_focusDot);
    const QString welcomeButton =
        Style::primaryButtonStyle() +
        QStringLiteral("QPushButton { padding: 8px 22px; border-radius: 6px; font-size: 14px; }");
    for (QPushButton *button : {m_welcomeCreateButton, m_welcomeLoginButton, m_welcomeLogoutButton})
        button->setStyleSheet(welcomeButton);
}

void Tessaravine::onDarkModeChanged(bool)
{
    applyTheme();
    applyThemeToSettingsDialogs();
    applyThemeToOpenWindows();
    m_pagesPart->updateTheme();
}

void Tessaravine::onPreferencesChanged()
{
    m_sidebar->setTwVisible(m_preferences->tidewranglerVisible());
    if (m_preferences->coloredOutlineEnabled())
        m_sidebar->emitColorFrameUpdate();
    else
        m_colorFrame->updateFrameGeometry(-1, 0, QColor());
    updateBarsForWebView();
}

void Tessaravine::showMainApp()
{
    m_tabBar->show();
    m_pages->setCurrentIndex(MainPage);
}

void Tessaravine::showWelcomeScreen()
{
    updateWelcomeAccountSection();
    m_tabBar->hide();
    m_focusDot->hide();
    m_colorFrame->updateFrameGeometry(-1, 0, QColor());
    m_pages->setCurrentIndex(WelcomePage);
}

void Tessaravine::updateWelcomeAccountSection()
{
    const bool signedIn = accountManager()->isLoggedIn();
    m_welcomeAccountLabel->setText(
        signedIn ? tr("Logged in as %1").arg(accountManager()->accountEmail()) : QString());
    m_welcomeAccountLabel->setVisible(signedIn);
    m_welcomeLogoutButton->setVisible(signedIn);
    m_welcomeLoginButton->setVisible(!signedIn);
}

void Tessaravine::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void Tessaravine::closeEvent(QCloseEvent *event)
{
    if (!m_quitting && m_trayIcon && QSystemTrayIcon::isSystemTrayAvailable()) {
        // With a tray the window only goes out of sight; "Quit" ends the program.
        hide();
        event->ignore();
        return;
    }
    if (!m_quitting && !confirmQuitWithSessions()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_quitting)
        requestQuit();
}

void Tessaravine::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && m_time)
        m_time->windowActivationChanged(isActiveWindow());
    if (event->type() == QEvent::WindowStateChange && m_time)
        m_time->windowFullScreenChanged(isFullScreen());
}

void Tessaravine::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_tourController && m_tourController->isActive())
        m_tourController->refreshCurrentStep();
    if (m_bookmarkBar && m_bookmarkBar->isVisible())
        m_bookmarkBar->refresh();
    QTimer::singleShot(0, this, &Tessaravine::updateFocusIndicator);
}

void Tessaravine::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // A password tool still running (a vault sync over a slow line, a hung listing) would hold
    // the quit in its wait: it is killed first, and the flow that waited for it gives up.
    PasswordManagerService::endAllRuns();
    // 1. Time tracking: the sampler's open runs end first, then the focus and the projects, so
    //    the last sync carries them.
    m_time->stopRecording();
    // Held weakly: the time store deletes its reply once it has answered, which may happen while
    // the account's final sync below is waiting.
    const QPointer<QNetworkReply> timeSync =
        m_quitting ? timeTracking()->syncWithServer() : nullptr;
    // Both final syncs run at once and share one bound.
    QElapsedTimer quitWait;
    quitWait.start();
    // 2. When signed in: the sync timers stop, the profiles, apps, preferences and bookmarks go to
    //    the account manager and its final sync runs; both final syncs get a wait of at most
    //    QuitSyncWaitMs before the loop ends.
    if (m_quitting)
        m_account->finalSync();
    if (timeSync && !m_account->waitForReply(
                        timeSync, int(qMax<qint64>(1, QuitSyncWaitMs - quitWait.elapsed()))))
        qWarning("[Tessaravine] the final time sync did not complete within %d ms", QuitSyncWaitMs);
    m_account->stopTimers();
    m_providerDetectionTimer->stop();
    m_appSuspendTimer->stop();
    m_memoryReleaseTimer->stop();
    m_newTabFocusTimer->stop();
    // 3. The bridge sessions stop; so do Claude Code's installer and sign-in.
    m_bridge->stopSessions();
    m_pagesPart->shutDown();
    // 4. Every web view goes, synchronously, before the engine profiles do.
    m_browserManager->removeAll();
    m_game->shutDown();
    m_assistant->shutDown();
    // 5. The pop-out windows, whose views are gone now.
    m_groups->deletePopouts();
    m_bridge->deletePopouts();
    // The last second of browsing state (addresses, active apps and tabs) goes to the files now,
    // whatever way the program is leaving.
    m_appManager->flushPendingWrites();
    m_tabManager->flushPendingWrites();
    m_faviconCache->flush();
}

void Tessaravine::requestQuit()
{
    if (m_quitting)
        return;
    if (!confirmQuitWithSessions() || m_quitting)
        return;
    m_quitting = true;
    qInfo("[Tessaravine] quitting");
    shutDown();
    if (m_trayIcon)
        m_trayIcon->hide();
    QCoreApplication::exit(0);
}

void Tessaravine::quitWithoutAsking()
{
    if (m_bridge->answerQuitQuestion())
        return;
    requestQuit();
}

void Tessaravine::purgeDeletedProfileStorage()
{
    const QStringList pending = m_settings->get(PendingStorageKey).toStringList();
    if (pending.isEmpty())
        return;
    QStringList stillPending;
    for (const QString &id : pending) {
        // A profile of that id may have come back through an import: its data stays.
        if (!Ids::isValidProfileId(id) || m_profileManager->hasProfile(id))
            continue;
        QDir folder(WebEngineContext::storagePath(id));
        if (folder.exists() && !folder.removeRecursively()) {
            qWarning("[Tessaravine] cannot remove the web storage of deleted profile %s",
                     qPrintable(id));
            stillPending.append(id);
        }
    }
    m_settings->set(PendingStorageKey, stillPending);
}

void Tessaravine::removeStorageFolders(const QStringList &profileIds)
{
    // The engine may still hold files open until its profile goes, so the folder is removed now
    // and, in case something is written back, again at the next start.
    QStringList pending = m_settings->get(PendingStorageKey).toStringList();
    for (const QString &id : profileIds) {
        if (!Ids::isValidProfileId(id))
            continue;
        QDir(WebEngineContext::storagePath(id)).removeRecursively();
        if (!pending.contains(id))
            pending.append(id);
    }
    m_settings->set(PendingStorageKey, pending);
}
