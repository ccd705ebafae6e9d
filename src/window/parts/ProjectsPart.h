#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class BrowserWidget;
class QMenu;
class QMenuBar;
class QPoint;
class ProjectManager;
class ProjectWindow;
class WindowContext;
struct ProjectCaptureSession;

// Projects in the main window: the Projects menu, "New Project...", the project windows and the
// capture of a tab into a project's inbox. The menu is made with the window; the projects folder
// is read once the first page is on screen, or when a project is first asked for.
class ProjectsPart : public QObject
{
    Q_OBJECT

public:
    // The Projects menu goes at the end of `menuBar`.
    ProjectsPart(WindowContext &window, QMenuBar *menuBar, QObject *parent);
    ~ProjectsPart() override;

    // The project store, loaded from its folder on the first call.
    ProjectManager *manager();
    QMenu *menu() const { return m_menu; }
    QHash<QString, QPointer<ProjectWindow>> windows() const { return m_windows; }
    int openCaptureCount() const { return int(m_captures.size()); }

    // In capture mode a project's entry captures `target`, else the tab shown in the window.
    void populateMenu(QMenu *menu, bool captureMode, const QPointer<BrowserWidget> &target = {});
    // The capture menu of a pop-out window's "◎", for the tab that window shows.
    void onCaptureViewRequested(BrowserWidget *view, const QPoint &globalPos);
    void onNewProjectRequested();
    bool captureCurrentTab(const QString &slug);
    bool captureView(const QString &slug, BrowserWidget *view);
    void openWindow(const QString &slug);
    void closeWindow(const QString &slug);
    // The project windows follow a theme switch.
    void applyTheme();

private:
    void start();
    void fillMenu(QMenu *menu, bool captureMode, const QPointer<BrowserWidget> &target);
    void onCaptureRequested(const QPoint &globalPos);
    void onWindowClosed(const QString &slug);
    void onCaptureText(const QString &captureKey, const QString &url, const QString &title,
                       const QString &text);
    void onCaptureImage(const QString &captureKey, const QString &filename, const QString &mime,
                        const QByteArray &bytes);
    void onCaptureComplete(const QString &captureKey);
    void onCaptureDownloadFinished(const QString &filePath);
    void onCaptureTimeout();
    void finalizeCapture(const QString &captureKey);

    WindowContext &m_window;
    ProjectManager *m_manager = nullptr;
    QMenu *m_menu = nullptr;
    QHash<QString, QPointer<ProjectWindow>> m_windows;
    // Open captures by capture key; each record is dropped when its capture is finalised.
    QHash<QString, std::shared_ptr<ProjectCaptureSession>> m_captures;
};
