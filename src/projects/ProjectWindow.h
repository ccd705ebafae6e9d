#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "core/ClaudeRun.h"

class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class Project;

// The window of one project: the tree of its files by section, a paste zone that files pasted
// text as an inbox note, drops of files, links and text into the inbox, and a chat that runs
// Claude Code in the project's folder, one run per message.
//
// Its own menu renames and deletes the project: the window asks (a new name, a confirmation) and
// emits a request; the main window carries it out through the registry.
//
// The conversation lives only in the window. Closing the window emits closed(slug) and kills a
// run in progress; at most one run per window at a time. Replies are shown as text and kept in
// the transcript, nothing else is done with them.
class ProjectWindow : public QWidget
{
    Q_OBJECT

public:
    // Changes of the project's files are gathered for this long before the tree is rebuilt once
    // (a capture of 50 images is one rebuild, not 50), and never held back longer than the cap.
    static constexpr int RefreshQuietMs = 200;
    static constexpr int RefreshMaxDelayMs = 3000;

    ProjectWindow(Project *project, QWidget *parent = nullptr);
    ~ProjectWindow() override;

    QString slug() const;
    Project *project() const;

    void refreshArtifactBrowser();
    void appendChatMessage(const QString &speaker, const QString &text);
    void setChatBusy(bool busy);
    QString buildChatPrompt(const QString &message) const;
    void beginCaptureConversation(const QString &filePath, const QString &source,
                                  const QString &url);

    // True for a file that could run when opened: an execute bit, a program, script or launcher
    // type (".desktop" included). Such files are shown in the file manager, never opened.
    static bool couldRun(const QString &path);

    // For tests and benchmarks.
    QTreeWidget *artifactTree() const { return m_tree; }
    QPlainTextEdit *pasteEditor() const { return m_pasteEditor; }
    QPushButton *pasteButton() const { return m_pasteButton; }
    QTextBrowser *chatView() const { return m_chatView; }
    QPlainTextEdit *chatInput() const { return m_chatInput; }
    QPushButton *sendButton() const { return m_sendButton; }
    QString transcript() const { return m_transcript; }
    bool isChatRunning() const { return m_run->isRunning(); }
    int rebuildCount() const { return m_rebuildCount; }
    // Stores what a drop carries; the number of items stored.
    int storeDrop(const QMimeData *data);

    // The window's own menu: "Rename..." and "Delete..." of its project.
    QMenu *projectMenu() const { return m_projectMenu; }

Q_SIGNALS:
    void closed(const QString &slug);
    // The person asked for a new name (trimmed, not empty, not the current one) for the project.
    void renameRequested(const QString &slug, const QString &name);
    // The person confirmed that the project is to be deleted.
    void deleteRequested(const QString &slug);

public Q_SLOTS:
    // The window's one style sheet, built again from the palette in force.
    void applyTheme();
    void onArtifactsChanged();
    void onArtifactDoubleClicked(QTreeWidgetItem *item, int column);
    void onPasteInputChanged();
    void onPasteSendClicked();
    void onChatInputChanged();
    void onChatSendClicked();
    void onRenameTriggered();
    void onDeleteTriggered();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void applyWindowChrome();
    void buildLayout();
    void buildMenu();
    void buildArtifactBrowser();
    void buildPasteZone();
    void buildChatPane();
    void addArtifactSection(const QString &subdir, const QString &label);
    void scheduleRefresh();
    void onChatRunEnded(const ClaudeRun::End &end);
    void appendClaudeError(const ClaudeRun::End &end);

    QPointer<Project> m_project;
    QVBoxLayout *m_layout = nullptr;
    QMenu *m_projectMenu = nullptr;
    QTreeWidget *m_tree = nullptr;
    QPlainTextEdit *m_pasteEditor = nullptr;
    QPushButton *m_pasteButton = nullptr;
    QTextBrowser *m_chatView = nullptr;
    QPlainTextEdit *m_chatInput = nullptr;
    QPushButton *m_sendButton = nullptr;
    ClaudeRun *m_run = nullptr;
    QString m_transcript;
    QTimer m_refreshTimer;
    QElapsedTimer m_refreshPendingSince;
    int m_rebuildCount = 0;
};
