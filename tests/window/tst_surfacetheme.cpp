#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>

#include <functional>
#include <memory>

#include "ScreenPixels.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "core/ProfileManager.h"
#include "core/UserPreferencesManager.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/SettingsDialog.h"
#include "projects/Project.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectWindow.h"
#include "style/ElidedLabel.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"
#include "timetracking/TimeTrackingPanel.h"
#include "vault/LastPassLoginDialog.h"
#include "widgets/ProfileSidebar.h"
#include "window/Tessaravine.h"

using namespace ScreenPixels;

namespace {

// What a surface's opener hands back: the window to grab and the part of it to read (the whole
// window, or a panel inside the main window).
struct Opened
{
    QWidget *window = nullptr;
    QWidget *root = nullptr;
};

using Opener = std::function<Opened()>;

// Texts made only of signs ("✕", "⚙", "▼") are icons, held to the lower contrast of graphics.
bool isWords(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

QString shownText(QString text)
{
    // "&&" shows one ampersand, a single "&" marks the mnemonic.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The widest line of a text as `widget`'s font draws it.
int textWidth(const QWidget *widget, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

// How much of `widget`'s width its ancestors leave in view.
int visibleWidth(const QWidget *widget)
{
    const QWidget *window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
        if (parent == window)
            break;
    }
    return shown.width();
}

// True when some ancestor below the window is a scroll area's viewport that leaves the widget
// out of view vertically (scrolled away, which is no fault).
bool scrolledAway(const QWidget *widget)
{
    for (const QWidget *parent = widget->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) &&
            static_cast<const QAbstractScrollArea *>(parent->parentWidget())->viewport() ==
                parent) {
            const QRect at(widget->mapTo(parent, QPoint(0, 0)), widget->size());
            if (!parent->rect().contains(QRect(0, at.top(), 1, at.height())))
                return true;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

// Every window, dialog, box and panel the program opens, as the screen shows it in both themes
// (opened in the theme, and switched to it while open): each text a person reads stands out
// 4.5:1 from what it is drawn on and shows whole, and the surface fits a 1280×720 screen.
// One row per surface: the next surface is one more entry in surfaces().
class TestSurfaceTheme : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<Tessaravine> m_window;
    QList<QPointer<QWidget>> m_opened;

    void setDark(bool dark)
    {
        m_window->preferences()->setDarkModeEnabled(dark);
        QCOMPARE(Style::s_darkMode, dark);
        QCoreApplication::processEvents();
    }

    template<typename T> T *keep(T *widget)
    {
        m_opened << widget;
        return widget;
    }

    Opened shown(QWidget *window, QWidget *root = nullptr)
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the surface was not exposed");
        QCoreApplication::processEvents();
        return {window, root ? root : window};
    }

    Opened settingsTab(const char *tab)
    {
        auto *dialog =
            keep(new SettingsDialog(nullptr, m_window->profileManager(), m_window->preferences(),
                                    m_window->timeTracking(), m_window.get()));
        auto *tabs = dialog->findChild<QTabWidget *>();
        tabs->setCurrentWidget(dialog->findChild<QWidget *>(QLatin1String(tab)));
        return shown(dialog);
    }

    Opened timePanel(bool expanded, TimeTrackingPanel::ViewMode mode)
    {
        TimeTrackingPanel *panel = m_window->timeTrackingPanel();
        panel->show();
        panel->setExpanded(expanded);
        if (expanded)
            panel->setViewMode(mode);
        QCoreApplication::processEvents();
        return {m_window.get(), panel};
    }

    // An input box with no sheet of its own, as QInputDialog::getText() builds one for its
    // parent.
    Opened inputBox(QWidget *parent, const QString &title, const QString &label,
                    const QString &value)
    {
        auto *box = keep(new QInputDialog(parent));
        box->setWindowTitle(title);
        box->setLabelText(label);
        box->setTextValue(value);
        return shown(box);
    }

    QList<QPair<const char *, Opener>> surfaces()
    {
        return {
            {"main window",
             [this] {
                 return Opened{m_window.get(), m_window.get()};
             }},
            {"welcome page",
             [this] {
                 m_window->showWelcomeScreen();
                 QCoreApplication::processEvents();
                 return Opened{m_window.get(), m_window->welcomePage()};
             }},
            {"time panel, collapsed",
             [this] {
                 return timePanel(false, TimeTrackingPanel::ProjectsView);
             }},
            {"time panel, projects",
             [this] {
                 return timePanel(true, TimeTrackingPanel::ProjectsView);
             }},
            {"time panel, usage",
             [this] {
                 return timePanel(true, TimeTrackingPanel::UsageView);
             }},
            {"settings, account",
             [this] {
                 return settingsTab("accountTab");
             }},
            {"settings, profiles",
             [this] {
                 return settingsTab("profilesTab");
             }},
            {"settings, display",
             [this] {
                 return settingsTab("displayTab");
             }},
            {"settings, time tracking",
             [this] {
                 return settingsTab("timeTrackingTab");
             }},
            {"settings, about",
             [this] {
                 return settingsTab("aboutTab");
             }},
            {"about",
             [this] {
                 return shown(keep(new AboutDialog(m_window.get())));
             }},
            {"project window",
             [this] {
                 Project *project = m_window->projectManager()->projects().value(0);
                 m_window->openProjectWindow(project->slug());
                 QPointer<ProjectWindow> window = m_window->projectWindows().value(project->slug());
                 return shown(keep(window.data()));
             }},
            {"new project box",
             [this] {
                 return inputBox(m_window.get(), Tessaravine::tr("New Project"),
                                 Tessaravine::tr("Project name:"), QString());
             }},
            {"rename app box",
             [this] {
                 return inputBox(m_window->sidebar(), ProfileSidebar::tr("Rename App"),
                                 ProfileSidebar::tr("Enter new name:"), QStringLiteral("Mail"));
             }},
            {"two-factor code box",
             [this] {
                 // The LastPass sign-in asks for the code in an input box of its own.
                 auto *login =
                     keep(new LastPassLoginDialog(m_window->passwordManager(), m_window.get()));
                 return inputBox(login, LastPassLoginDialog::tr("Two-Factor Authentication"),
                                 LastPassLoginDialog::tr("Enter your 6-digit authentication code:"),
                                 QString());
             }},
            {"message box",
             [this] {
                 auto *box =
                     keep(new QMessageBox(QMessageBox::Question, QStringLiteral("Log Out"),
                                          QStringLiteral("Are you sure you want to log out?"),
                                          QMessageBox::Yes | QMessageBox::No, m_window.get()));
                 box->setStyleSheet(Style::messageBoxStyle());
                 return shown(box);
             }},
            {"folder picker",
             [this] {
                 auto *picker = keep(new QFileDialog(
                     m_window.get(), QStringLiteral("Select Project Directory"), m_home->path()));
                 picker->setFileMode(QFileDialog::Directory);
                 picker->setOption(QFileDialog::ShowDirsOnly);
                 picker->setOption(QFileDialog::DontUseNativeDialog);
                 return shown(picker);
             }},
        };
    }

    Opener opener(const QString &name)
    {
        for (const auto &[surface, open] : surfaces()) {
            if (name == QLatin1String(surface))
                return open;
        }
        return {};
    }

    // Fails on the first text of `root` under 4.5:1 on its background, cut short, or out of
    // sight sideways.
    void checkSurface(const Opened &opened)
    {
        QWidget *window = opened.window;
        QVERIFY(window && window->isVisible());
        const QSize screen(1280, 720);
        QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(),
                 qPrintable(QStringLiteral("%1×%2").arg(window->width()).arg(window->height())));
        const QImage shot = onScreen(window);
        const auto readable = [&](const QRect &inWindow, const QString &what) {
            const QImage area = shot.copy(inWindow);
            const QColor box = dominant(area);
            const QColor text = strongest(area, box);
            const double ratio = contrast(text, box);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("\"%1\": %2 on %3 is %4:1")
                                                  .arg(what, text.name(), box.name())
                                                  .arg(ratio, 0, 'f', 2)));
        };

        int checked = 0;
        for (QWidget *widget : opened.root->findChildren<QWidget *>()) {
            if (!widget->isVisible() || !widget->isEnabled() || widget->window() != window ||
                scrolledAway(widget))
                continue;
            QString text;
            int room = -1; // the width the text has; -1 when the widget elides or wraps itself
            QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                if (label->textFormat() == Qt::RichText || label->pixmap().isNull() == false)
                    continue;
                text = label->text();
                if (!label->wordWrap() && !qobject_cast<ElidedLabel *>(label))
                    room = label->contentsRect().width() - 2 * qMax(0, label->margin());
                area = QRect(label->mapTo(window, label->contentsRect().topLeft()),
                             label->contentsRect().size());
            } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
                text = shownText(button->text());
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                room = button->style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                           .width();
                area.adjust(2, 2, -2, -2);
            } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
                text = shownText(check->text());
                QStyleOptionButton option;
                option.initFrom(check);
                option.text = check->text();
                room = check->style()
                           ->subElementRect(QStyle::SE_CheckBoxContents, &option, check)
                           .width();
            } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
                for (int i = 0; i < bar->count(); ++i) {
                    readable(QRect(bar->mapTo(window, bar->tabRect(i).topLeft()),
                                   bar->tabRect(i).size()),
                             bar->tabText(i));
                    if (QTest::currentTestFailed())
                        return;
                    ++checked;
                }
                continue;
            } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                text = combo->currentText();
            } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
                // The entries of a list or tree, read over the view's own ground.
                if (!view->model() || view->model()->rowCount(view->rootIndex()) == 0)
                    continue;
                QWidget *port = view->viewport();
                readable(QRect(port->mapTo(window, QPoint(0, 0)), port->size()),
                         view->objectName().isEmpty() ? QStringLiteral("list")
                                                      : view->objectName());
                if (QTest::currentTestFailed())
                    return;
                ++checked;
                continue;
            } else {
                continue;
            }
            if (!isWords(text))
                continue;
            const QString what = text.simplified();
            // Cut short sideways by the widget itself or by what holds it.
            if (room >= 0)
                QVERIFY2(textWidth(widget, text) <= room + 1,
                         qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                                        .arg(what)
                                        .arg(textWidth(widget, text))
                                        .arg(room)));
            QVERIFY2(visibleWidth(widget) >= widget->width(),
                     qPrintable(QStringLiteral("\"%1\" shows %2 of %3 px")
                                    .arg(what)
                                    .arg(visibleWidth(widget))
                                    .arg(widget->width())));
            readable(area, what);
            if (QTest::currentTestFailed())
                return;
            ++checked;
        }
        QVERIFY2(checked > 0, "no text was found");
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        {
            ProfileManager profiles;
            const QString work = profiles.createProfile("Work", QColor("#3366cc"));
            profiles.setEmail(work, "work@example.com");
            profiles.createProfile("Research and development department", QColor("#cc6633"));
        }
        m_window = std::make_unique<Tessaravine>();
        m_window->resize(1280, 720);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        // A project with a long name that runs for over an hour, and one stopped.
        TimeTrackingManager *time = m_window->timeTracking();
        const QString running =
            time->createProject(QStringLiteral("Quarterly customer research"), QString(),
                                ProjectScope::Global, QString(), QString(), 0);
        time->createProject(QStringLiteral("Admin"), QString(), ProjectScope::Global, QString(),
                            QString(), 0);
        time->startProject(running);
        QVERIFY(
            m_window->projectManager()->createProject(QStringLiteral("Garden plans"), QString()));
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_home.reset();
        Style::setDarkMode(true);
    }

    void cleanup()
    {
        for (const QPointer<QWidget> &widget : std::as_const(m_opened)) {
            if (widget) {
                widget->close();
                widget->deleteLater();
            }
        }
        m_opened.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window->timeTrackingPanel()->setExpanded(false);
        m_window->timeTrackingPanel()->hide();
        if (m_window->currentPage() != Tessaravine::MainPage)
            m_window->showMainApp();
    }

    void surfacesAreReadable_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("language");
        for (const auto &[surface, open] : surfaces()) {
            Q_UNUSED(open);
            for (const bool dark : {true, false}) {
                const char *theme = dark ? "dark" : "light";
                QTest::addRow("%s, %s", surface, theme)
                    << QString::fromLatin1(surface) << dark << false << QString();
                QTest::addRow("%s, switched to %s", surface, theme)
                    << QString::fromLatin1(surface) << dark << true << QString();
                QTest::addRow("%s, %s, German", surface, theme)
                    << QString::fromLatin1(surface) << dark << false << QStringLiteral("de");
            }
        }
    }

    void surfacesAreReadable()
    {
        QFETCH(QString, surface);
        QFETCH(bool, dark);
        QFETCH(bool, switched);
        QFETCH(QString, language);
        const Opener open = opener(surface);
        QVERIFY(open);
        setDark(switched ? !dark : dark);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(
                translator.load(QStringLiteral(":/translations/tessaravine_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const Opened opened = open();
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(opened.window && opened.root);
        if (switched)
            setDark(dark);
        checkSurface(opened);
    }
};

TSV_WINDOW_TEST_MAIN(TestSurfaceTheme)

#include "tst_surfacetheme.moc"
