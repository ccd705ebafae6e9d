#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class Project;

// The registry of projects: one Project per direct sub-folder of the projects root (the folder's
// name is the slug), loaded at start-up, watched on disk, created with a unique slug, renamed
// (display name only) and deleted. Slugs never change; a slug made here consists of a-z, 0-9 and
// single inner dashes, so a project folder is always a direct child of the root.
//
// Signal order: a delete of the active project emits activeProjectChanged(nullptr) before
// projectsChanged(). artifactsChanged(project) follows a change in a project folder or one of its
// six sections (not in the attachment batches below the inbox).
//
// A folder of the root that is, or holds at one of the project's fixed names, a symbolic link
// leading out of the root is left out of the list (with a log line): nothing is created,
// narrowed or written through it. A deleted project's folder goes to the desktop's trash when
// there is one, and is removed otherwise.
class ProjectManager : public QObject
{
    Q_OBJECT

public:
    explicit ProjectManager(QObject *parent = nullptr);
    ~ProjectManager() override;

    // AppDataLocation + "/projects", or `root` when one was given (tests, benchmarks).
    static QString defaultProjectsRoot();
    void setProjectsRootForTesting(const QString &root);

    QString projectsRoot() const { return m_root; }
    void ensureProjectsRoot();
    QString projectDirForSlug(const QString &slug) const;

    const QList<Project *> &projects() const { return m_projects; }
    Project *activeProject() const { return m_active; }
    // The folders the watcher holds (for tests).
    QStringList watchedDirectories() const;

    void loadProjects();
    Project *projectBySlug(const QString &slug) const;
    void watchProject(Project *project);
    Project *createProject(const QString &displayName, const QString &description);
    QString uniqueSlug(const QString &base) const;
    bool deleteProject(const QString &slug);
    bool renameProject(const QString &slug, const QString &newName);

    void setActiveProject(Project *project);
    void setActiveProjectBySlug(const QString &slug);
    void clearActiveProject();

Q_SIGNALS:
    void projectsChanged();
    void activeProjectChanged(Project *project);
    void artifactsChanged(Project *project);

public Q_SLOTS:
    void onWatchedDirectoryChanged(const QString &path);

private:
    void unwatchFolder(const QString &folder);
    // The first of the folder and its fixed entries that is a link leading out of the root, or
    // resolves outside it; empty when there is none.
    QString entryLeadingOutside(const QString &folder) const;
    static bool removeFolder(const QString &folder);

    QString m_root;
    QList<Project *> m_projects;
    Project *m_active = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
};
