#include "projects/ProjectManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include "core/PrivateFiles.h"
#include "projects/Project.h"

ProjectManager::ProjectManager(QObject *parent)
    : QObject(parent)
    , m_root(defaultProjectsRoot())
    , m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &ProjectManager::onWatchedDirectoryChanged);
    ensureProjectsRoot();
}

ProjectManager::~ProjectManager()
{
    qDeleteAll(m_projects);
}

QString ProjectManager::defaultProjectsRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/projects");
}

void ProjectManager::setProjectsRootForTesting(const QString &root)
{
    m_root = root;
    ensureProjectsRoot();
}

void ProjectManager::ensureProjectsRoot()
{
    PrivateFiles::makeFolder(m_root);
}

QString ProjectManager::projectDirForSlug(const QString &slug) const
{
    return m_root + QLatin1Char('/') + slug;
}

QStringList ProjectManager::watchedDirectories() const
{
    return m_watcher->directories();
}

void ProjectManager::loadProjects()
{
    qDeleteAll(m_projects);
    m_projects.clear();
    m_active = nullptr;
    // A fresh watch list: a slug freed and made again must be watched anew, which a watcher
    // still holding the old (gone) path would silently skip.
    const QStringList watched = m_watcher->directories();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);

    ensureProjectsRoot();
    const QFileInfoList folders =
        QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : folders) {
        const QString outside = entryLeadingOutside(info.absoluteFilePath());
        if (!outside.isEmpty()) {
            qWarning().noquote() << "ProjectManager::loadProjects: leaving out" << info.fileName()
                                 << "- the symbolic link" << outside
                                 << "leads out of the projects folder";
            continue;
        }
        auto *project = new Project(info.fileName(), info.absoluteFilePath(), this);
        m_projects.append(project);
        watchProject(project);
    }
    Q_EMIT projectsChanged();
}

QString ProjectManager::entryLeadingOutside(const QString &folder) const
{
    // A project is made, narrowed and written through these paths; through a link that leads
    // elsewhere that would change folders and files the person never gave the program.
    const QString root = QFileInfo(m_root).canonicalFilePath();
    QStringList paths{folder};
    for (const QString &name : Project::fixedEntries())
        paths.append(folder + QLatin1Char('/') + name);
    for (const QString &path : std::as_const(paths)) {
        const QFileInfo info(path);
        if (!info.isSymLink() && !info.exists())
            continue; // made later, inside what was checked before it
        // A broken link has no canonical path: where a write through it would land is not known.
        const QString resolved = info.canonicalFilePath();
        if (root.isEmpty() || resolved.isEmpty() || !resolved.startsWith(root + QLatin1Char('/')))
            return path;
    }
    return QString();
}

Project *ProjectManager::projectBySlug(const QString &slug) const
{
    for (Project *project : m_projects) {
        if (project->slug() == slug)
            return project;
    }
    return nullptr;
}

void ProjectManager::watchProject(Project *project)
{
    if (!project)
        return;
    QStringList folders{project->folder()};
    for (const QString &name : Project::sections())
        folders.append(project->subdirPath(name));
    const QStringList present = m_watcher->directories();
    QStringList toAdd;
    for (const QString &folder : std::as_const(folders)) {
        if (QFileInfo(folder).isDir() && !present.contains(folder))
            toAdd.append(folder);
    }
    if (!toAdd.isEmpty())
        m_watcher->addPaths(toAdd);
}

void ProjectManager::unwatchFolder(const QString &folder)
{
    const QString prefix = folder + QLatin1Char('/');
    QStringList gone;
    for (const QString &path : m_watcher->directories()) {
        if (path == folder || path.startsWith(prefix))
            gone.append(path);
    }
    if (!gone.isEmpty())
        m_watcher->removePaths(gone);
}

Project *ProjectManager::createProject(const QString &displayName, const QString &description)
{
    const QString name = displayName.trimmed();
    if (name.isEmpty()) {
        qWarning() << "ProjectManager::createProject: empty display name";
        return nullptr;
    }
    ensureProjectsRoot();
    const QString base = Project::sanitizeForFilename(displayName, Project::SlugLength);
    if (base.isEmpty()) {
        qWarning().noquote() << "ProjectManager::createProject: display name slugified to empty:"
                             << displayName;
        return nullptr;
    }
    const QString slug = uniqueSlug(base);
    const QString folder = projectDirForSlug(slug);
    if (!PrivateFiles::makeFolder(folder)) {
        qWarning().noquote() << "ProjectManager::createProject: failed to create" << folder;
        return nullptr;
    }
    auto *project = new Project(slug, folder, this);
    project->setDisplayName(name);
    project->saveMetadata();
    project->seedBrain(description);
    m_projects.append(project);
    watchProject(project);
    Q_EMIT projectsChanged();
    return project;
}

QString ProjectManager::uniqueSlug(const QString &base) const
{
    // A folder on disk blocks its name even when no project of that slug is loaded.
    const auto taken = [this](const QString &slug) {
        const QFileInfo folder(projectDirForSlug(slug));
        return projectBySlug(slug) || folder.exists() || folder.isSymLink();
    };
    if (!taken(base))
        return base;
    for (int n = 2;; ++n) {
        const QString candidate = base + QLatin1Char('-') + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
}

bool ProjectManager::deleteProject(const QString &slug)
{
    Project *project = projectBySlug(slug);
    if (!project)
        return false;
    m_projects.removeOne(project);
    const QString folder = project->folder();
    project->deleteLater();
    if (m_active == project) {
        m_active = nullptr;
        Q_EMIT activeProjectChanged(nullptr);
    }
    unwatchFolder(folder);
    if (!removeFolder(folder))
        qWarning().noquote() << "ProjectManager::deleteProject: failed to remove" << folder;
    Q_EMIT projectsChanged();
    return true;
}

bool ProjectManager::removeFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QFile::remove(folder); // the link only, never what it leads to
    if (!info.exists())
        return true;
    // The trash keeps a deleted project's notes and captures within reach; a desktop without
    // one (or a folder the trash cannot take) loses the folder for good.
    if (QFile::moveToTrash(folder))
        return true;
    qInfo().noquote() << "ProjectManager::deleteProject: no trash took" << folder
                      << "- removing it";
    return QDir(folder).removeRecursively();
}

bool ProjectManager::renameProject(const QString &slug, const QString &newName)
{
    Project *project = projectBySlug(slug);
    if (!project)
        return false;
    const QString name = newName.trimmed();
    if (name.isEmpty())
        return false;
    project->setDisplayName(name);
    Q_EMIT projectsChanged();
    return true;
}

void ProjectManager::setActiveProject(Project *project)
{
    if (project == m_active)
        return;
    m_active = project;
    Q_EMIT activeProjectChanged(project);
}

void ProjectManager::setActiveProjectBySlug(const QString &slug)
{
    setActiveProject(projectBySlug(slug));
}

void ProjectManager::clearActiveProject()
{
    if (!m_active)
        return;
    m_active = nullptr;
    Q_EMIT activeProjectChanged(nullptr);
}

void ProjectManager::onWatchedDirectoryChanged(const QString &path)
{
    if (!path.startsWith(m_root))
        return;
    QString rest = path.mid(m_root.size());
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    const QString slug = rest.section(QLatin1Char('/'), 0, 0);
    if (slug.isEmpty())
        return;
    if (Project *project = projectBySlug(slug))
        Q_EMIT artifactsChanged(project);
}
