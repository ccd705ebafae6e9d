#include "projects/ProjectWindow.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ClaudeCli.h"
#include "platform/FileReveal.h"
#include "projects/Project.h"
#include "projects/ProjectChat.h"
#include "style/Style.h"

namespace {

// Types that run, or install something, when the desktop "opens" them.
const char *const RunnableTypes[] = {
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/vnd.microsoft.portable-executable",
    "application/x-bat",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
    "application/vnd.appimage",
    "application/x-iso9660-appimage",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/vnd.flatpak",
    "application/vnd.flatpak.ref",
    "application/vnd.flatpak.repo",
    "application/x-python-bytecode",
    "text/x-python",
    "text/x-python3",
    "application/x-perl",
    "application/x-ruby",
    "application/x-php",
    "application/javascript",
    "application/x-csh",
    "text/x-tcl",
};

QString speakerLine(const QString &speaker, const QString &text)
{
    // Escaped: a reply is text to read, never markup or links.
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<p><b>%1:</b> %2</p>").arg(speaker.toHtmlEscaped(), body);
}

} // namespace

ProjectWindow::ProjectWindow(Project *project, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_project(project)
    , m_run(new ClaudeRun(this))
{
    connect(m_run, &ClaudeRun::ended, this, &ProjectWindow::onChatRunEnded);
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ProjectWindow::refreshArtifactBrowser);
    applyWindowChrome();
    buildLayout();
    applyTheme();
}

ProjectWindow::~ProjectWindow()
{
    m_run->cancel();
}

Project *ProjectWindow::project() const
{
    return m_project;
}

QString ProjectWindow::slug() const
{
    return m_project ? m_project->slug() : QString();
}

void ProjectWindow::applyWindowChrome()
{
    // The window renames itself when its project is renamed from its menu.
    if (m_project)
        setWindowTitle(m_project->displayName());
    resize(720, 540);
    setAcceptDrops(true);
}

void ProjectWindow::applyTheme()
{
    using namespace Style;
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        // The editors take their text colour from the application palette: a sheet's colour
        // would give their placeholders a faint tint of it instead of the palette's hint colour.
        QStringLiteral("ProjectWindow { background: %1; }"
                       "QTreeWidget, QTextBrowser, QPlainTextEdit { background: %2; "
                       "border: 1px solid %4; border-radius: 6px; padding: 4px; "
                       "selection-background-color: #2563eb; selection-color: #ffffff; }"
                       "QTreeWidget, QTextBrowser { color: %3; }"
                       "QPlainTextEdit:focus { border-color: #3B82F6; }"
                       "QTreeWidget::item { color: %3; padding: 2px 0px; }"
                       "QTreeWidget::item:hover { background: %5; }"
                       "QTreeWidget::item:selected { background: #2563eb; color: #ffffff; }")
            .arg(Color::Background, Color::Surface, Color::Primary, Color::Button,
                 Rgba::Overlay10) +
        primaryButtonStyle() + scrollBarStyle() + tooltipStyle());
}

void ProjectWindow::buildLayout()
{
    m_layout = new QVBoxLayout(this);
    buildMenu();
    buildArtifactBrowser();
    buildPasteZone();
    buildChatPane();
}

void ProjectWindow::buildArtifactBrowser()
{
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_layout->addWidget(m_tree, 1);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &ProjectWindow::onArtifactDoubleClicked);
    if (m_project)
        connect(m_project, &Project::artifactsChanged, this, &ProjectWindow::onArtifactsChanged);
    refreshArtifactBrowser();
}

void ProjectWindow::buildPasteZone()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pasteEditor = new QPlainTextEdit(this);
    m_pasteEditor->setPlaceholderText(
        tr("Paste captured material here — it lands in this project's inbox."));
    m_pasteEditor->setMaximumHeight(90);
    connect(m_pasteEditor, &QPlainTextEdit::textChanged, this, &ProjectWindow::onPasteInputChanged);
    m_pasteButton = new QPushButton(tr("Add to Inbox"), this);
    m_pasteButton->setEnabled(false);
    connect(m_pasteButton, &QPushButton::clicked, this, &ProjectWindow::onPasteSendClicked);
    row->addWidget(m_pasteEditor, 1);
    row->addWidget(m_pasteButton);
    m_layout->addLayout(row, 0);
}

void ProjectWindow::buildChatPane()
{
    m_chatView = new QTextBrowser(this);
    m_chatView->setOpenExternalLinks(true);
    m_layout->addWidget(m_chatView, 1);

    auto *row = new QHBoxLayout;
    m_chatInput = new QPlainTextEdit(this);
    m_chatInput->setPlaceholderText(tr("Ask Claude about this project..."));
    m_chatInput->setMaximumHeight(80);
    connect(m_chatInput, &QPlainTextEdit::textChanged, this, &ProjectWindow::onChatInputChanged);
    m_sendButton = new QPushButton(tr("Send"), this);
    m_sendButton->setEnabled(false);
    connect(m_sendButton, &QPushButton::clicked, this, &ProjectWindow::onChatSendClicked);
    row->addWidget(m_chatInput, 1);
    row->addWidget(m_sendButton);
    m_layout->addLayout(row, 0);
}

void ProjectWindow::onArtifactsChanged()
{
    scheduleRefresh();
}

void ProjectWindow::scheduleRefresh()
{
    if (!m_refreshTimer.isActive())
        m_refreshPendingSince.start();
    const qint64 waited = m_refreshPendingSince.elapsed();
    m_refreshTimer.start(
        int(qBound<qint64>(0, qint64(RefreshMaxDelayMs) - waited, qint64(RefreshQuietMs))));
}

void ProjectWindow::refreshArtifactBrowser()
{
    m_refreshTimer.stop();
    if (!m_tree)
        return;
    ++m_rebuildCount;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    if (m_project) {
        addArtifactSection(QStringLiteral("inbox"), tr("Inbox"));
        addArtifactSection(QStringLiteral("docs"), tr("Documents"));
        addArtifactSection(QStringLiteral("sheets"), tr("Sheets"));
        addArtifactSection(QStringLiteral("diagrams"), tr("Diagrams"));
        addArtifactSection(QStringLiteral("notes"), tr("Notes"));
        addArtifactSection(QStringLiteral("images"), tr("Images"));
        // Only the sections have children.
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            m_tree->topLevelItem(i)->setExpanded(true);
    }
    m_tree->setUpdatesEnabled(true);
}

void ProjectWindow::addArtifactSection(const QString &subdir, const QString &label)
{
    const QStringList names = m_project->listArtifactNames(subdir);
    const QString prefix = m_project->subdirPath(subdir) + QLatin1Char('/');
    auto *section = new QTreeWidgetItem;
    //: a section of the project tree: %1 its name ("Inbox"), %2 how many files it holds
    section->setText(0, tr("%1 (%2)").arg(label, QString::number(names.size())));
    QList<QTreeWidgetItem *> files;
    files.reserve(names.size());
    for (const QString &name : names) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, name);
        item->setData(0, Qt::UserRole, QString(prefix + name));
        files.append(item);
    }
    // Children join a section that is not yet in the tree: no view update per file.
    section->addChildren(files);
    m_tree->addTopLevelItem(section);
}

bool ProjectWindow::couldRun(const QString &path)
{
    const QFileInfo info(path);
    if (info.permissions() &
        (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        return true;
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    static const QMimeDatabase database;
    // By name and by content: a script without an extension is known by its "#!" line.
    const QMimeType type = database.mimeTypeForFile(info);
    for (const char *name : RunnableTypes) {
        if (type.inherits(QLatin1String(name)))
            return true;
    }
    return false;
}

void ProjectWindow::onArtifactDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    if (!item)
        return;
    const QString path = item->data(0, Qt::UserRole).toString();
    if (path.isEmpty())
        return;
    // A captured download may be a program: it is shown, not started.
    if (couldRun(path)) {
        FileReveal::reveal(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ProjectWindow::onPasteInputChanged()
{
    m_pasteButton->setEnabled(!m_pasteEditor->toPlainText().trimmed().isEmpty());
}

void ProjectWindow::onPasteSendClicked()
{
    const QString text = m_pasteEditor->toPlainText();
    if (!m_project || text.trimmed().isEmpty())
        return;
    if (!m_project->ingestText(text, QString(), QString()).isEmpty())
        m_pasteEditor->clear();
}

void ProjectWindow::closeEvent(QCloseEvent *event)
{
    m_run->cancel();
    Q_EMIT closed(slug());
    event->accept();
}

void ProjectWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data && (data->hasUrls() || data->hasText() || data->hasHtml()))
        event->acceptProposedAction();
    else
        event->ignore();
}

int ProjectWindow::storeDrop(const QMimeData *data)
{
    if (!data || !m_project)
        return 0;
    const QString batchKey = QStringLiteral("drop-%1").arg(QDateTime::currentMSecsSinceEpoch());
    int stored = 0;
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile()) {
                const QString path = url.toLocalFile();
                QString name = QFileInfo(path).fileName();
                if (name.isEmpty())
                    name = QStringLiteral("dropped-file");
                if (!m_project->addAttachmentFile(batchKey, name, path).isEmpty())
                    ++stored;
                continue;
            }
            const QString link = url.toString();
            if (!m_project
                     ->ingestText(QStringLiteral("URL: %1\n").arg(link),
                                  QStringLiteral("drag-drop"), link)
                     .isEmpty())
                ++stored;
        }
    }
    if (stored == 0 && data->hasText()) {
        const QString text = data->text();
        if (!text.trimmed().isEmpty() &&
            !m_project->ingestText(text, QStringLiteral("drag-drop"), QString()).isEmpty())
            stored = 1;
    }
    return stored;
}

void ProjectWindow::dropEvent(QDropEvent *event)
{
    if (storeDrop(event->mimeData()) > 0) {
        event->acceptProposedAction();
        scheduleRefresh();
    } else {
        event->ignore();
    }
}

void ProjectWindow::appendChatMessage(const QString &speaker, const QString &text)
{
    m_chatView->append(speakerLine(speaker, text));
    if (!m_transcript.isEmpty())
        m_transcript += QStringLiteral("\n\n");
    m_transcript += speaker + QStringLiteral(": ") + text;
}

void ProjectWindow::setChatBusy(bool busy)
{
    m_sendButton->setEnabled(!busy);
    m_chatInput->setReadOnly(busy);
}

QString ProjectWindow::buildChatPrompt(const QString &message) const
{
    return ProjectChat::buildPrompt(m_project ? m_project->displayName() : QString(), m_transcript,
                                    message);
}

void ProjectWindow::onChatInputChanged()
{
    if (m_run->isRunning())
        return;
    m_sendButton->setEnabled(!m_chatInput->toPlainText().trimmed().isEmpty());
}

void ProjectWindow::onChatSendClicked()
{
    if (!m_project || !m_chatInput || m_run->isRunning())
        return;
    const QString message = m_chatInput->toPlainText().trimmed();
    if (message.isEmpty())
        return;
    if (ClaudeCli::findBinary().isEmpty()) {
        // The message stays in the input for when Claude Code is installed.
        appendChatMessage(QStringLiteral("System"),
                          tr("Claude CLI not found. Install Claude Code to chat in this project."));
        return;
    }
    appendChatMessage(QStringLiteral("You"), message);
    m_chatInput->clear();
    setChatBusy(true);
    const QString prompt = buildChatPrompt(message);
    // The folder is the child's working folder and the prompt its standard input: neither is
    // ever part of a command line.
    m_run->start(prompt, ProjectChat::timeoutMs(), ProjectChat::extraArguments(),
                 m_project->folder());
}

void ProjectWindow::appendClaudeError(const ClaudeRun::End &end)
{
    appendChatMessage(QStringLiteral("System"), tr("Claude error (exit %1): %2")
                                                    .arg(QString::number(end.exitCode),
                                                         end.standardError.left(200).trimmed()));
}

void ProjectWindow::onChatRunEnded(const ClaudeRun::End &end)
{
    setChatBusy(false);
    switch (end.kind) {
    case ClaudeRun::EndKind::Reply:
        appendChatMessage(QStringLiteral("Claude"), end.reply);
        break;
    case ClaudeRun::EndKind::TimedOut:
        qWarning() << "ProjectWindow: chat spawn timeout — killing claude process";
        if (!end.reply.isEmpty())
            appendChatMessage(QStringLiteral("Claude"), end.reply);
        else
            // A killed run's exit code and error output say nothing to the person.
            appendChatMessage(QStringLiteral("System"),
                              tr("Claude did not answer in time, so the run was stopped. "
                                 "Try again."));
        break;
    case ClaudeRun::EndKind::ExitError:
        appendClaudeError(end);
        break;
    case ClaudeRun::EndKind::EmptyReply:
        appendChatMessage(QStringLiteral("System"),
                          tr("Claude returned an empty response. Try again."));
        break;
    case ClaudeRun::EndKind::NotInstalled:
        appendChatMessage(QStringLiteral("System"),
                          tr("Claude CLI not found. Install Claude Code to chat in this project."));
        break;
    case ClaudeRun::EndKind::FailedToStart:
        appendChatMessage(QStringLiteral("System"), tr("Claude Code could not be started."));
        break;
    }
}

void ProjectWindow::beginCaptureConversation(const QString &filePath, const QString &source,
                                             const QString &url)
{
    if (!m_chatView || !m_chatInput)
        return;
    const QString unknown = QStringLiteral("(unknown)");
    appendChatMessage(QStringLiteral("System"),
                      QStringLiteral("Just captured: %1\nSource: %2\nURL: %3")
                          .arg(QFileInfo(filePath).fileName(), source.isEmpty() ? unknown : source,
                               url.isEmpty() ? unknown : url));
    if (m_chatInput->toPlainText().trimmed().isEmpty())
        m_chatInput->setPlainText(
            QStringLiteral("I just captured this. Read the file, tell me what "
                           "it is, and suggest how to file it in this "
                           "project."));
    m_chatInput->setFocus();
}

void ProjectWindow::buildMenu()
{
    auto *bar = new QMenuBar(this);
    m_projectMenu = bar->addMenu(tr("&Project"));
    m_projectMenu->setObjectName(QStringLiteral("projectWindowMenu"));
    QAction *rename = m_projectMenu->addAction(tr("&Rename..."));
    rename->setObjectName(QStringLiteral("renameProjectAction"));
    connect(rename, &QAction::triggered, this, &ProjectWindow::onRenameTriggered);
    QAction *remove = m_projectMenu->addAction(tr("&Delete..."));
    remove->setObjectName(QStringLiteral("deleteProjectAction"));
    connect(remove, &QAction::triggered, this, &ProjectWindow::onDeleteTriggered);
    m_layout->setMenuBar(bar);
}

void ProjectWindow::onRenameTriggered()
{
    if (!m_project)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Rename Project"), tr("New name:"),
                                               QLineEdit::Normal, m_project->displayName(), &ok)
                             .trimmed();
    // The dialog is modal but the project may have gone while it was open.
    if (!ok || name.isEmpty() || !m_project || name == m_project->displayName())
        return;
    Q_EMIT renameRequested(m_project->slug(), name);
}

void ProjectWindow::onDeleteTriggered()
{
    if (!m_project)
        return;
    QMessageBox box(QMessageBox::Warning, tr("Delete Project"),
                    tr("Delete the project “%1”?").arg(m_project->displayName()),
                    QMessageBox::Cancel, this);
    box.setInformativeText(
        tr("Its folder, with every note and capture in it, is moved to the trash."));
    QPushButton *confirm = box.addButton(tr("Delete"), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != confirm || !m_project)
        return;
    Q_EMIT deleteRequested(m_project->slug());
}
