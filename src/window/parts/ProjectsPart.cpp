// Projects in the main window: the projects menus, "New Project...", the project windows and the
// capture of the current tab into a project's inbox.
#include "window/parts/ProjectsPart.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include "browser/BrowserWidget.h"
#include "projects/Project.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectWindow.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"
#include "window/WindowContext.h"

// One running capture: what the page has reported so far, and how to end it.
struct ProjectCaptureSession
{
    QString captureKey;
    QString slug;
    QPointer<BrowserWidget> browser;
    QString startUrl;
    QString startTitle;
    QString pageText;
    QString pageUrl;
    QString pageTitle;
    int imageCount = 0;
    QStringList downloads;
    // Downloads the page started that have not ended yet; the page's completion waits for them
    // (within the capture's limit), as its script starts them before it reports its images.
    QSet<QString> pendingDownloads;
    bool pageComplete = false;
    QPointer<QTimer> timer;
    bool finalized = false;
    QMetaObject::Connection textConnection;
    QMetaObject::Connection imageConnection;
    QMetaObject::Connection completeConnection;
    QMetaObject::Connection downloadConnection;
    QMetaObject::Connection downloadStartConnection;
    QMetaObject::Connection downloadEndConnection;
};

namespace {

constexpr int DefaultCaptureTimeoutMs = 8000;
// At most this many of the view's next downloads go into a capture's folder.
constexpr int CaptureDownloadLimit = 25;

int captureTimeoutMs()
{
    if (!qEnvironmentVariableIsSet("TSV_CAPTURE_TIMEOUT_MS"))
        return DefaultCaptureTimeoutMs;
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TSV_CAPTURE_TIMEOUT_MS", &ok);
    if (!ok || value <= 0) {
        qWarning("[Tessaravine] ignoring TSV_CAPTURE_TIMEOUT_MS: not a positive number of "
                 "milliseconds");
        return DefaultCaptureTimeoutMs;
    }
    return value;
}

// A menu shows "&" as a shortcut mark; a project's name is shown as it is.
QString menuText(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

ProjectsPart::ProjectsPart(WindowContext &window, QMenuBar *menuBar, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    m_menu = menuBar->addMenu(tr("Projects"));
    m_menu->setObjectName(QStringLiteral("projectsMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, [this] { populateMenu(m_menu, false); });
    fillMenu(m_menu, false, {});
    connect(m_window.chrome().tabBar, &MainTabBar::captureToProjectRequested, this,
            &ProjectsPart::onCaptureRequested);
    // Reading the projects folder is no work for the first page.
    connect(&m_window, &WindowContext::firstPageShown, this, &ProjectsPart::start);
}

ProjectsPart::~ProjectsPart() = default;

void ProjectsPart::start()
{
    if (m_manager)
        return;
    m_manager = new ProjectManager(this);
    m_manager->loadProjects();
    fillMenu(m_menu, false, {});
}

ProjectManager *ProjectsPart::manager()
{
    start();
    return m_manager;
}

void ProjectsPart::applyTheme()
{
    for (const QPointer<ProjectWindow> &window : std::as_const(m_windows)) {
        if (window)
            window->applyTheme();
    }
}

void ProjectsPart::populateMenu(QMenu *menu, bool captureMode,
                                const QPointer<BrowserWidget> &target)
{
    start();
    fillMenu(menu, captureMode, target);
}

void ProjectsPart::fillMenu(QMenu *menu, bool captureMode, const QPointer<BrowserWidget> &target)
{
    if (!menu)
        return;
    menu->clear();
    QAction *create = menu->addAction(tr("New Project..."));
    create->setObjectName(QStringLiteral("newProjectAction"));
    connect(create, &QAction::triggered, this, &ProjectsPart::onNewProjectRequested);
    if (!m_manager || m_manager->projects().isEmpty())
        return;
    menu->addSeparator();
    for (const Project *project : m_manager->projects()) {
        const QString slug = project->slug();
        const QString label =
            captureMode ? QStringLiteral("◎ ") + project->displayName() : project->displayName();
        QAction *action = menu->addAction(menuText(label));
        action->setData(slug);
        const bool forView = !target.isNull();
        connect(action, &QAction::triggered, this, [this, slug, captureMode, target, forView] {
            // A capture that could not start still opens the window: the person chose it.
            if (captureMode && forView)
                captureView(slug, target);
            else if (captureMode)
                captureCurrentTab(slug);
            openWindow(slug);
        });
    }
}

void ProjectsPart::onCaptureRequested(const QPoint &globalPos)
{
    QMenu menu(m_window.chrome().window);
    menu.setObjectName(QStringLiteral("captureMenu"));
    menu.setStyleSheet(Style::menuStyle());
    populateMenu(&menu, true);
    menu.exec(globalPos);
}

void ProjectsPart::onCaptureViewRequested(BrowserWidget *view, const QPoint &globalPos)
{
    if (!view)
        return;
    QMenu menu(m_window.chrome().window);
    menu.setObjectName(QStringLiteral("captureMenu"));
    menu.setStyleSheet(Style::menuStyle());
    populateMenu(&menu, true, view);
    menu.exec(globalPos);
}

void ProjectsPart::onNewProjectRequested()
{
    start();
    bool ok = false;
    const QString name =
        QInputDialog::getText(m_window.chrome().window, tr("New Project"), tr("Project name:"),
                              QLineEdit::Normal, QString(), &ok)
            .trimmed();
    if (!ok || name.isEmpty())
        return;
    Project *project = m_manager->createProject(name, QString());
    if (!project) {
        qWarning().noquote()
            << "Tessaravine::onNewProjectRequested: createProject returned null for" << name;
        return;
    }
    openWindow(project->slug());
}

void ProjectsPart::openWindow(const QString &slug)
{
    if (slug.isEmpty())
        return;
    start();
    if (ProjectWindow *window = m_windows.value(slug)) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    Project *project = m_manager->projectBySlug(slug);
    if (!project) {
        qWarning().noquote() << "Tessaravine::openProjectWindow: unknown slug" << slug;
        return;
    }
    auto *window = new ProjectWindow(project, m_window.chrome().window);
    // Reaches Ctrl+Q through this window even while the main window sits hidden in the tray.
    if (QAction *quit =
            m_window.chrome().window->findChild<QAction *>(QStringLiteral("quitAction")))
        window->addAction(quit);
    m_windows.insert(slug, window);
    connect(window, &ProjectWindow::closed, this, &ProjectsPart::onWindowClosed);
    connect(
        window, &ProjectWindow::renameRequested, this,
        [this, shown = QPointer<ProjectWindow>(window)](const QString &slug, const QString &name) {
            // The window's title follows, so the renamed project is not shown by its old name.
            if (m_manager && m_manager->renameProject(slug, name) && shown)
                shown->setWindowTitle(m_manager->projectBySlug(slug)->displayName());
        });
    connect(window, &ProjectWindow::deleteRequested, this, [this](const QString &slug) {
        // The window goes first: its chat run works in the folder about to be moved away.
        closeWindow(slug);
        if (m_manager)
            m_manager->deleteProject(slug);
    });
    window->show();
}

void ProjectsPart::onWindowClosed(const QString &slug)
{
    const QPointer<ProjectWindow> window = m_windows.take(slug);
    if (window)
        window->deleteLater();
}

void ProjectsPart::closeWindow(const QString &slug)
{
    const QPointer<ProjectWindow> window = m_windows.take(slug);
    if (!window)
        return;
    window->close();
    window->deleteLater();
}

bool ProjectsPart::captureCurrentTab(const QString &slug)
{
    return captureView(slug, m_window.currentBrowser());
}

bool ProjectsPart::captureView(const QString &slug, BrowserWidget *view)
{
    start();
    Project *project = m_manager->projectBySlug(slug);
    if (!project) {
        qWarning().noquote() << "captureCurrentTabToProject: unknown slug" << slug;
        return false;
    }
    if (!view) {
        qWarning() << "captureCurrentTabToProject: no active browser";
        return false;
    }
    const QString url = view->currentUrl();
    if (url.isEmpty()) {
        qWarning() << "captureCurrentTabToProject: empty URL — skipping capture";
        return false;
    }

    // Two captures into one project within the same millisecond still get keys of their own.
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    while (m_captures.contains(QStringLiteral("%1-%2").arg(slug, QString::number(stamp))))
        ++stamp;
    const QString key = QStringLiteral("%1-%2").arg(slug, QString::number(stamp));
    auto session = std::make_shared<ProjectCaptureSession>();
    session->captureKey = key;
    session->slug = slug;
    session->browser = view;
    session->startUrl = url;
    session->startTitle = view->title();
    m_captures.insert(key, session);

    const QString folder = project->allocateAttachmentDir(key);
    if (!folder.isEmpty())
        view->setCaptureDestination(folder, CaptureDownloadLimit);

    session->textConnection =
        connect(view, &BrowserWidget::pageCaptureText, this, &ProjectsPart::onCaptureText);
    session->imageConnection =
        connect(view, &BrowserWidget::pageCaptureImage, this, &ProjectsPart::onCaptureImage);
    session->completeConnection =
        connect(view, &BrowserWidget::pageCaptureComplete, this, &ProjectsPart::onCaptureComplete);
    session->downloadConnection = connect(view, &BrowserWidget::capturedDownloadFinished, this,
                                          &ProjectsPart::onCaptureDownloadFinished);
    const std::weak_ptr<ProjectCaptureSession> weak = session;
    session->downloadStartConnection =
        connect(view, &BrowserWidget::capturedDownloadStarted, this, [weak](const QString &path) {
            if (const auto running = weak.lock(); running && !running->finalized)
                running->pendingDownloads.insert(path);
        });
    session->downloadEndConnection =
        connect(view, &BrowserWidget::downloadFinished, this, [this, weak](const QString &path) {
            const auto running = weak.lock();
            if (!running || running->finalized || !running->pendingDownloads.remove(path))
                return;
            if (running->pageComplete && running->pendingDownloads.isEmpty())
                finalizeCapture(running->captureKey);
        });

    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setProperty("captureKey", key);
    connect(timer, &QTimer::timeout, this, &ProjectsPart::onCaptureTimeout);
    session->timer = timer;
    timer->start(captureTimeoutMs());

    view->beginPageCapture(key);
    qDebug().noquote() << "captureCurrentTabToProject: started session" << key << "for slug"
                       << slug;
    return true;
}

void ProjectsPart::onCaptureText(const QString &captureKey, const QString &url,
                                 const QString &title, const QString &text)
{
    const std::shared_ptr<ProjectCaptureSession> session = m_captures.value(captureKey);
    if (!session || session->finalized)
        return;
    session->pageText = text;
    session->pageUrl = url;
    session->pageTitle = title;
}

void ProjectsPart::onCaptureImage(const QString &captureKey, const QString &filename,
                                  const QString &mime, const QByteArray &bytes)
{
    Q_UNUSED(mime);
    const std::shared_ptr<ProjectCaptureSession> session = m_captures.value(captureKey);
    if (!session || session->finalized || !m_manager)
        return;
    Project *project = m_manager->projectBySlug(session->slug);
    // The page chose the name; the view reduced it to a base name and the project's naming rule
    // keeps it inside the capture's folder.
    if (project && !project->addAttachment(captureKey, filename, bytes).isEmpty())
        ++session->imageCount;
}

void ProjectsPart::onCaptureComplete(const QString &captureKey)
{
    const std::shared_ptr<ProjectCaptureSession> session = m_captures.value(captureKey);
    if (session && !session->finalized && !session->pendingDownloads.isEmpty()) {
        session->pageComplete = true;
        return;
    }
    finalizeCapture(captureKey);
}

void ProjectsPart::onCaptureDownloadFinished(const QString &filePath)
{
    auto *view = qobject_cast<BrowserWidget *>(sender());
    if (!view)
        return;
    for (const std::shared_ptr<ProjectCaptureSession> &session : std::as_const(m_captures)) {
        if (!session->finalized && session->browser == view) {
            session->downloads.append(filePath);
            return;
        }
    }
}

void ProjectsPart::onCaptureTimeout()
{
    const QString key = sender() ? sender()->property("captureKey").toString() : QString();
    const std::shared_ptr<ProjectCaptureSession> session = m_captures.value(key);
    if (key.isEmpty() || !session || session->finalized)
        return;
    qDebug().noquote() << "onProjectCaptureTimeout: forcing finalize for" << key;
    finalizeCapture(key);
}

void ProjectsPart::finalizeCapture(const QString &captureKey)
{
    const std::shared_ptr<ProjectCaptureSession> session = m_captures.value(captureKey);
    if (!session || session->finalized)
        return;
    session->finalized = true;
    if (session->browser) {
        disconnect(session->textConnection);
        disconnect(session->imageConnection);
        disconnect(session->completeConnection);
        disconnect(session->downloadConnection);
        disconnect(session->downloadStartConnection);
        disconnect(session->downloadEndConnection);
        session->browser->clearCaptureDestination();
    }
    if (session->timer) {
        session->timer->stop();
        session->timer->deleteLater();
    }
    Project *project = m_manager ? m_manager->projectBySlug(session->slug) : nullptr;
    if (!project) {
        m_captures.remove(captureKey);
        return;
    }

    const QString url = session->pageUrl.isEmpty() ? session->startUrl : session->pageUrl;
    const QString title = session->pageTitle.isEmpty() ? session->startTitle : session->pageTitle;
    const QString time = QDateTime::currentDateTime().toString(Qt::ISODate);
    const QString shownTitle = title.isEmpty() ? tr("(untitled)") : title;
    // One pass: a "%1" in the page's text or title is written as it is.
    QString note;
    if (!session->pageText.trimmed().isEmpty()) {
        note = QStringLiteral("**URL:** %1\n**Title:** %2\n**Captured at:** %3\n\n"
                              "## Page content\n\n%4\n")
                   .arg(url, shownTitle, time, session->pageText);
    } else {
        note = QStringLiteral("Captured from the Tessaravine tab bar target icon.\n\n"
                              "**URL:** %1\n**Title:** %2\n**Captured at:** %3\n\n"
                              "_DOM extraction did not return any body text for this page within "
                              "the capture timeout. Re-open the URL and use the project window's "
                              "paste zone to capture the content manually._\n")
                   .arg(url, shownTitle, time);
    }
    if (session->imageCount > 0 || !session->downloads.isEmpty())
        note += QStringLiteral("\n## Attachments\n\n");
    if (session->imageCount > 0)
        note += QStringLiteral("- %1 inline image%2 saved to inbox/attachments/\n")
                    .arg(QString::number(session->imageCount),
                         session->imageCount == 1 ? QString() : QStringLiteral("s"));
    for (const QString &download : std::as_const(session->downloads))
        note += QStringLiteral("- %1\n").arg(QFileInfo(download).fileName());

    const QString path = project->ingestText(note, title, url);
    if (!path.isEmpty()) {
        qDebug().noquote() << "finalizeProjectCapture: wrote" << path
                           << "imageCount=" << session->imageCount
                           << "downloads=" << session->downloads.size();
        if (!m_windows.value(session->slug))
            openWindow(session->slug);
        if (ProjectWindow *window = m_windows.value(session->slug))
            window->beginCaptureConversation(path, title, url);
    } else {
        qWarning().noquote() << "finalizeProjectCapture: ingestText returned empty path"
                             << "for" << captureKey;
    }
    m_captures.remove(captureKey);
}
