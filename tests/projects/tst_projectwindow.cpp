#include "projects/Project.h"
#include "projects/ProjectWindow.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "PrivateBus.h"
#include "TestKit.h"

namespace {

const QString PeerName = QStringLiteral("fake-filemanager");

class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shownItems;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        shownItems.append(uris);
    }
};

// Takes the place of the desktop's default handler for file: addresses.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

void awayFromMinuteEdge()
{
    while (QTime::currentTime().second() >= 58)
        QThread::msleep(200);
}

// Runs `answer` on the next modal dialog of type T once it is open (the trigger that opens it
// blocks until it is closed).
template<typename T> void answerDialog(QObject *owner, std::function<void(T *)> answer)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, answer] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start(20);
}

QStringList sectionTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts;
}

} // namespace

class TestProjectWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void layoutAndSections();
    void pasteFilesANote();
    void drops_data();
    void drops();
    void dragEnterAcceptsWhatItCanStore();
    void burstOfChangesIsOneRebuild();
    void doubleClick_data();
    void doubleClick();
    void goneProjectLeavesTheWindowInert();
    void menuRename_data();
    void menuRename();
    void menuDeleteAsksFirst_data();
    void menuDeleteAsksFirst();

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<FakeFileManager> m_fileManager;
    OpenedUrls m_opened;
    Project *m_project = nullptr;
    std::unique_ptr<ProjectWindow> m_window;
};

void TestProjectWindow::initTestCase()
{
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    m_fileManager = std::make_unique<FakeFileManager>();
    QVERIFY(m_bus->publish(PeerName, QStringLiteral("org.freedesktop.FileManager1"),
                           QStringLiteral("/org/freedesktop/FileManager1"), m_fileManager.get()));
}

void TestProjectWindow::init()
{
    m_home = std::make_unique<TestKit::TempHome>();
    m_project = new Project(QStringLiteral("my-project"),
                            m_home->filePath(QStringLiteral("projects/my-project")));
    m_project->setDisplayName(QStringLiteral("My Project"));
    m_window = std::make_unique<ProjectWindow>(m_project);
    m_opened.urls.clear();
    m_fileManager->shownItems.clear();
}

void TestProjectWindow::cleanup()
{
    m_window.reset();
    delete m_project;
    m_home.reset();
}

void TestProjectWindow::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDBusConnection peer(PeerName);
    peer.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    QDBusConnection::disconnectFromBus(PeerName);
    m_bus.reset();
}

void TestProjectWindow::layoutAndSections()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("My Project"));
    QCOMPARE(m_window->size(), QSize(720, 540));
    QVERIFY(m_window->isWindow());
    QVERIFY(m_window->acceptDrops());
    QCOMPARE(sectionTexts(m_window->artifactTree()),
             QStringList({"Inbox (0)", "Documents (0)", "Sheets (0)", "Diagrams (0)", "Notes (0)",
                          "Images (0)"}));
    for (int i = 0; i < 6; ++i)
        QVERIFY(m_window->artifactTree()->topLevelItem(i)->isExpanded());
    QVERIFY(!m_window->pasteButton()->isEnabled());
    QVERIFY(!m_window->sendButton()->isEnabled());

    // Files written by another program appear at the next rebuild, named and with their path.
    QVERIFY(TestKit::writeFile(m_project->subdirPath("docs") + "/b.md", "x"));
    QVERIFY(TestKit::writeFile(m_project->subdirPath("docs") + "/a.md", "x"));
    m_window->refreshArtifactBrowser();
    QTreeWidgetItem *docs = m_window->artifactTree()->topLevelItem(1);
    QCOMPARE(docs->text(0), QStringLiteral("Documents (2)"));
    QCOMPARE(docs->child(0)->text(0), QStringLiteral("a.md"));
    QCOMPARE(docs->child(0)->data(0, Qt::UserRole).toString(),
             m_project->subdirPath("docs") + "/a.md");
    QVERIFY(docs->data(0, Qt::UserRole).toString().isEmpty());

    // The title is set once.
    m_project->setDisplayName(QStringLiteral("Renamed"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("My Project"));

    QSignalSpy closed(m_window.get(), &ProjectWindow::closed);
    m_window->show();
    m_window->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toString(), QStringLiteral("my-project"));
}

void TestProjectWindow::pasteFilesANote()
{
    awayFromMinuteEdge();
    m_window->pasteEditor()->setPlainText(QStringLiteral("   \n "));
    QVERIFY(!m_window->pasteButton()->isEnabled());
    m_window->pasteEditor()->setPlainText(QStringLiteral("  pasted text\n"));
    QVERIFY(m_window->pasteButton()->isEnabled());
    m_window->pasteButton()->click();
    QVERIFY(m_window->pasteEditor()->toPlainText().isEmpty());
    QVERIFY(!m_window->pasteButton()->isEnabled());

    const QStringList notes = m_project->listArtifacts("inbox");
    QCOMPARE(notes.size(), 1);
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmm");
    QCOMPARE(QFileInfo(notes.first()).fileName(), stamp + ".md");
    const QString text = QString::fromUtf8(TestKit::readFile(notes.first()));
    QVERIFY(!text.contains("source"));
    QVERIFY(text.endsWith("---\n\n  pasted text\n\n"));
    QTRY_COMPARE(m_window->artifactTree()->topLevelItem(0)->text(0), QStringLiteral("Inbox (1)"));
}

void TestProjectWindow::drops_data()
{
    QTest::addColumn<QStringList>("localFiles");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("batchFiles");
    QTest::newRow("two files") << QStringList{"One.txt", "two.PNG"} << QStringList() << ""
                               << "" << 2 << 0 << 2;
    QTest::newRow("link") << QStringList() << QStringList{"https://example.test/a?b=1"} << ""
                          << "" << 1 << 1 << 0;
    QTest::newRow("text") << QStringList() << QStringList() << "dropped words"
                          << "" << 1 << 1 << 0;
    QTest::newRow("links with text")
        << QStringList() << QStringList{"https://a.test/", "https://b.test/"} << "some text"
        << "" << 2 << 2 << 0;
    QTest::newRow("blank text") << QStringList() << QStringList() << "  \n"
                                << "" << 0 << 0 << 0;
    QTest::newRow("html only") << QStringList() << QStringList() << ""
                               << "<b>x</b>" << 0 << 0 << 0;
    QTest::newRow("missing file and text") << QStringList{"!missing"} << QStringList() << "fallback"
                                           << "" << 1 << 1 << 0;
}

void TestProjectWindow::drops()
{
    QFETCH(QStringList, localFiles);
    QFETCH(QStringList, links);
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(int, stored);
    QFETCH(int, notes);
    QFETCH(int, batchFiles);
    awayFromMinuteEdge();

    QList<QUrl> urls;
    for (const QString &name : localFiles) {
        const QString path = m_home->filePath("outside/" + QString(name).remove('!'));
        if (!name.startsWith('!'))
            QVERIFY(TestKit::writeFile(path, name.toUtf8()));
        urls.append(QUrl::fromLocalFile(path));
    }
    for (const QString &link : links)
        urls.append(QUrl(link));
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    if (!html.isEmpty())
        data.setHtml(html);

    QCOMPARE(m_window->storeDrop(&data), stored);
    const QStringList written = m_project->listArtifacts("inbox");
    QCOMPARE(written.size(), notes);
    const QString attachments = m_project->subdirPath("inbox/attachments");
    const QStringList batches = QDir(attachments).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(batches.size(), batchFiles > 0 ? 1 : 0);
    if (batchFiles > 0) {
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d-\\d{4}-drop-\\d{13}$")
                     .match(batches.first())
                     .hasMatch(),
                 qPrintable(batches.first()));
        const QStringList files = QDir(attachments + "/" + batches.first()).entryList(QDir::Files);
        QCOMPARE(files, QStringList({"one.txt", "two.PNG"}));
        QCOMPARE(TestKit::readFile(attachments + "/" + batches.first() + "/one.txt"),
                 QByteArray("One.txt"));
    }
    for (const QString &path : written) {
        const QString note = QString::fromUtf8(TestKit::readFile(path));
        QVERIFY2(note.contains("\nsource: drag-drop\n"), qPrintable(note));
        QVERIFY(QFileInfo(path).fileName().contains("-drag-drop"));
        if (!links.isEmpty()) {
            QVERIFY(note.contains("\nsource_url: https://"));
            QVERIFY(note.contains("---\n\nURL: https://"));
        } else {
            QVERIFY(!note.contains("source_url"));
            QVERIFY(note.endsWith("\n\n" + text + "\n"));
        }
    }
}

void TestProjectWindow::dragEnterAcceptsWhatItCanStore()
{
    const auto accepted = [this](QMimeData *data) {
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &event);
        return event.isAccepted();
    };
    QMimeData html;
    html.setHtml("<i>x</i>");
    QVERIFY(accepted(&html));
    QMimeData other;
    other.setData("application/x-custom", "x");
    QVERIFY(!accepted(&other));

    // Let in by the drag, but nothing is stored: the drop is not accepted either.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &html, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &drop);
    QVERIFY(!drop.isAccepted());
}

void TestProjectWindow::burstOfChangesIsOneRebuild()
{
    const int before = m_window->rebuildCount();
    const QString batch = QStringLiteral("burst");
    for (int i = 0; i < 50; ++i) {
        QVERIFY(
            !m_project->addAttachment(batch, QStringLiteral("img%1.png").arg(i), "png").isEmpty());
        // Each image in its own turn of the event loop, as a page reports them.
        QCoreApplication::processEvents();
    }
    QVERIFY(!m_project->ingestText("the note", "Page", "https://a.test/").isEmpty());
    QTRY_COMPARE(m_window->artifactTree()->topLevelItem(0)->text(0), QStringLiteral("Inbox (1)"));
    QTest::qWait(2 * ProjectWindow::RefreshQuietMs);
    QCOMPARE(m_window->rebuildCount() - before, 1);
}

void TestProjectWindow::doubleClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("revealed");
    QTest::newRow("note") << "a note.md" << QByteArray("# hi\n") << false << false;
    QTest::newRow("pdf") << "report.pdf" << QByteArray("%PDF-1.4\n") << false << false;
    QTest::newRow("launcher") << "evil.desktop"
                              << QByteArray("[Desktop Entry]\nType=Application\nExec=sh\n") << false
                              << true;
    QTest::newRow("script without extension")
        << "run" << QByteArray("#!/bin/sh\necho hi\n") << false << true;
    QTest::newRow("shell script") << "setup.sh" << QByteArray("echo hi\n") << false << true;
    QTest::newRow("execute bit") << "tool.txt" << QByteArray("plain") << true << true;
    QTest::newRow("program") << "app.bin"
                             << QByteArray("\x7f"
                                           "ELF\x02\x01\x01",
                                           7)
                             << false << true;
}

void TestProjectWindow::doubleClick()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, revealed);
    const QString path = m_project->subdirPath("docs") + "/" + name;
    QVERIFY(TestKit::writeFile(path, content));
    if (executable)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner));
    m_window->refreshArtifactBrowser();
    QTreeWidgetItem *docs = m_window->artifactTree()->topLevelItem(1);
    QCOMPARE(docs->childCount(), 1);

    // A section opens nothing.
    m_window->onArtifactDoubleClicked(docs, 0);
    m_window->onArtifactDoubleClicked(docs->child(0), 0);
    if (revealed) {
        QTRY_COMPARE(m_fileManager->shownItems.size(), 1);
        QCOMPARE(m_fileManager->shownItems.first(),
                 QStringList(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)));
        QTest::qWait(100);
        QCOMPARE(m_opened.urls, QList<QUrl>());
    } else {
        QCOMPARE(m_opened.urls, QList<QUrl>({QUrl::fromLocalFile(path)}));
        QTest::qWait(100);
        QCOMPARE(m_fileManager->shownItems.size(), 0);
    }
}

void TestProjectWindow::goneProjectLeavesTheWindowInert()
{
    delete m_project;
    m_project = nullptr;
    QCOMPARE(m_window->slug(), QString());
    m_window->refreshArtifactBrowser();
    QCOMPARE(m_window->artifactTree()->topLevelItemCount(), 0);
    m_window->pasteEditor()->setPlainText("x");
    m_window->onPasteSendClicked();
    QCOMPARE(m_window->pasteEditor()->toPlainText(), QStringLiteral("x"));
    QMimeData data;
    data.setText("t");
    QCOMPARE(m_window->storeDrop(&data), 0);
    m_window->chatInput()->setPlainText("hi");
    m_window->onChatSendClicked();
    QCOMPARE(m_window->transcript(), QString());
}

void TestProjectWindow::menuRename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("requested"); // empty: no request
    QTest::newRow("new name") << "  Renamed  " << true << "Renamed";
    QTest::newRow("cancelled") << "Renamed" << false << "";
    QTest::newRow("blank") << "   " << true << "";
    QTest::newRow("unchanged") << "My Project" << true << "";
}

void TestProjectWindow::menuRename()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, requested);
    QMenu *menu = m_window->projectMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&Project"));
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("&Rename..."));
    QSignalSpy renamed(m_window.get(), &ProjectWindow::renameRequested);
    QString offered;
    answerDialog<QInputDialog>(this, [&](QInputDialog *dialog) {
        offered = dialog->textValue();
        dialog->setTextValue(typed);
        accepted ? dialog->accept() : dialog->reject();
    });
    menu->actions().at(0)->trigger();
    QCOMPARE(offered, QStringLiteral("My Project"));
    if (requested.isEmpty()) {
        QCOMPARE(renamed.count(), 0);
    } else {
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.first().at(0).toString(), QStringLiteral("my-project"));
        QCOMPARE(renamed.first().at(1).toString(), requested);
    }
    // The window asks; the project's name changes only through the registry.
    QCOMPARE(m_project->displayName(), QStringLiteral("My Project"));
}

void TestProjectWindow::menuDeleteAsksFirst_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestProjectWindow::menuDeleteAsksFirst()
{
    QFETCH(bool, confirmed);
    QAction *remove = m_window->projectMenu()->actions().value(1);
    QVERIFY(remove);
    QCOMPARE(remove->text(), QStringLiteral("&Delete..."));
    QSignalSpy deleted(m_window.get(), &ProjectWindow::deleteRequested);
    QString question;
    answerDialog<QMessageBox>(this, [&](QMessageBox *box) {
        question = box->text();
        // Cancel is what a stray Return chooses.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        for (QAbstractButton *button : box->buttons()) {
            if (confirmed ? button->text() == QStringLiteral("Delete")
                          : box->button(QMessageBox::Cancel) == button) {
                button->click();
                return;
            }
        }
    });
    remove->trigger();
    QCOMPARE(question, QStringLiteral("Delete the project “My Project”?"));
    QCOMPARE(deleted.count(), confirmed ? 1 : 0);
    if (confirmed)
        QCOMPARE(deleted.first().first().toString(), QStringLiteral("my-project"));
    QVERIFY(QFileInfo(m_project->folder()).isDir());
}

TSV_TEST_MAIN(TestProjectWindow)
#include "tst_projectwindow.moc"
