// What a person sees after a press, timed on a real X server: from the press until the new
// content's colour is in the screen's pixels (read back from the X server, as a screen grab
// would), side by side with a bare program doing the same in the same run.
//
//     bench_onscreen [--rounds N]
//
// Without DISPLAY it starts its own Xvfb at 1280x720 (with openbox when there is one), so the
// figures include the X server's and the window manager's part, as a person's screen does.
//   tab      a press on a tab whose view is loaded, until its page's colour is on screen,
//            against a bare QStackedWidget switching between two live QWebEngineViews;
//   new tab  a tab made as the "+" button makes it, until its page is on screen, against a new
//            QWebEngineView in a bare stack loading the same page; then a press on a tab that has
//            no view yet (a restored one) the same way;
//   app      a press on an app row in the sidebar, until the app's page is on screen, against
//            the same bare switch plus the sidebar's slide;
//   dialog   the About dialog, from the call until its window's pixels are on screen, against a
//            plain QDialog of a label and a button; then Settings, Create Profile, Add App, Add
//            Bookmark, Password Vaults, Time Project, the account login and the two password
//            tools' logins the same way, each against its own widget tree and layouts made again
//            of plain Qt widgets without sheets (the limit: twice that, at most 100 ms);
//   windows  the vault popup the same way; a tab and a group popped out into windows of their
//            own until the page is on screen in them, against a bare view moved into a new
//            window, each within 100 ms.
// Each line prints the median and p95 in ms, the ratio to its baseline and the limit it keeps.
#include <QApplication>
#include <QHash>
#include <QSpacerItem>
#include <QGridLayout>
#include <QBoxLayout>
#include <QTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QIcon>
#include <QComboBox>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

#include "../support/FreshHome.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "bookmarks/FloatingGroupWindow.h"
#include "bookmarks/FloatingTabWindow.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "timetracking/TimeTrackingPanel.h"
#include "vault/VaultPopup.h"
#include "widgets/ProfileSidebar.h"
#include "window/WindowContext.h"
#include "window/Tessaravine.h"

namespace {

constexpr int DefaultRounds = 20;
constexpr int WaitLimitMs = 5000;
constexpr int SlideMs = 250; // the sidebar's app-switch animation

const QList<QColor> PageColours = {QColor(200, 30, 40), QColor(30, 160, 60), QColor(40, 70, 200),
                                   QColor(210, 150, 20)};

// Serves /<rrggbb>.html as a page of that solid colour.
class ColourServer : public QTcpServer
{
public:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const QByteArray request = socket->peek(4096);
            if (!request.contains("\r\n\r\n"))
                return;
            socket->readAll();
            const int start = request.indexOf('/') + 1;
            const QByteArray colour = request.mid(start, 6);
            const QByteArray body = "<!DOCTYPE html><html><head><title>" + colour +
                                    "</title></head><body style=\"margin:0;background:#" + colour +
                                    "\"></body></html>";
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
                "Connection: close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

QString colourUrl(const QColor &colour, quint16 port)
{
    return QStringLiteral("http://127.0.0.1:%1/%2.html").arg(port).arg(colour.name().mid(1));
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

// The colour the X server holds at a global point, read back as a screen grab does.
QColor screenColour(const QPoint &global)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QImage image = screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// Runs the event loop until `colour` is on screen at `global`; ms since `since`, or -1.
double untilOnScreen(const QElapsedTimer &since, const QPoint &global, const QColor &colour)
{
    while (since.elapsed() < WaitLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (near(screenColour(global), colour))
            return since.nsecsElapsed() / 1e6;
    }
    return -1;
}

template<typename Predicate> bool waitUntil(Predicate done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

struct Figure
{
    QList<double> ms;
    int missed = 0;
    void add(double value)
    {
        if (value < 0)
            ++missed;
        else
            ms << value;
    }
    double median() const { return percentile(ms, 0.5); }
    double p95() const { return percentile(ms, 0.95); }
};

void printLine(const char *what, const Figure &measured, const Figure &baseline, double limitMs,
               const char *limitText)
{
    const double ratio = baseline.median() > 0 ? measured.median() / baseline.median() : -1;
    std::printf(
        "%-44s %8.1f ms (p95 %6.1f; bare %6.1f, p95 %6.1f) ratio %5.2f; limit %s: %.1f ms "
        "%s%s\n",
        what, measured.median(), measured.p95(), baseline.median(), baseline.p95(), ratio,
        limitText, limitMs, measured.median() <= limitMs ? "ok" : "OVER",
        measured.missed ? qPrintable(QStringLiteral(" (%1 never seen)").arg(measured.missed)) : "");
}

// ---- the bare program -------------------------------------------------------------------------

Figure bareSwitch(quint16 port, int rounds)
{
    QStackedWidget stack;
    stack.resize(1000, 600);
    QList<QWebEngineView *> views;
    for (int i = 0; i < 2; ++i) {
        auto *view = new QWebEngineView(&stack);
        view->load(QUrl(colourUrl(PageColours.at(i), port)));
        stack.addWidget(view);
        views << view;
    }
    stack.show();
    const QPoint probe = stack.mapToGlobal(QPoint(500, 300));
    Figure figure;
    // Both pages loaded and painted once before timing.
    for (int i = 0; i < 2; ++i) {
        stack.setCurrentIndex(i);
        QElapsedTimer t;
        t.start();
        untilOnScreen(t, probe, PageColours.at(i));
    }
    for (int round = 0; round < rounds; ++round) {
        const int next = (stack.currentIndex() + 1) % 2;
        QElapsedTimer since;
        since.start();
        stack.setCurrentIndex(next);
        figure.add(untilOnScreen(since, probe, PageColours.at(next)));
        QTest::qWait(30);
    }
    return figure;
}

// A bare 1000 x 600 stack shown with one view of a page of `colour`, once it is on screen.
QWebEngineView *showOneLiveView(QStackedWidget &stack, const QColor &colour, quint16 port)
{
    stack.resize(1000, 600);
    auto *view = new QWebEngineView(&stack);
    view->load(QUrl(colourUrl(colour, port)));
    stack.addWidget(view);
    stack.show();
    QElapsedTimer loaded;
    loaded.start();
    untilOnScreen(loaded, stack.mapToGlobal(stack.rect().center()), colour);
    return view;
}

// A new QWebEngineView made in a bare stack, loading its page, until the page is on screen.
Figure bareFirstLoad(quint16 port, int rounds)
{
    QStackedWidget stack;
    QWebEngineView *first = showOneLiveView(stack, PageColours.at(2), port);
    const QPoint probe = stack.mapToGlobal(QPoint(500, 300));
    Figure figure;
    for (int round = 0; round < rounds; ++round) {
        const QColor colour = PageColours.at(round % 2);
        QElapsedTimer since;
        since.start();
        auto *view = new QWebEngineView(&stack);
        view->load(QUrl(colourUrl(colour, port) + QStringLiteral("?n=%1").arg(round)));
        stack.addWidget(view);
        stack.setCurrentWidget(view);
        figure.add(untilOnScreen(since, probe, colour));
        stack.setCurrentWidget(first);
        delete view;
        QTest::qWait(100);
    }
    return figure;
}

class PlainDialog : public QDialog
{
public:
    PlainDialog()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("A plain dialog of a label and a button.")));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    }
};

// Whether what a shown window paints is on screen at its middle: its background, or anything it
// draws there, but no longer what lay below it (the test desktop is black).
bool windowPainted(QWidget *shown)
{
    const QColor seen = screenColour(shown->mapToGlobal(shown->rect().center()));
    return seen.isValid() &&
           (near(seen, shown->palette().color(QPalette::Window)) || seen.lightness() > 12);
}

QWidget *activeModal()
{
    return QApplication::activeModalWidget();
}

// From the call that opens a window until `find` gives it, mapped, and `painted` sees it on
// screen; then it is closed. A modal dialog is looked for from inside its own event loop; a
// window that the call only shows, once the call returned.
double shownOnScreen(const std::function<void()> &open,
                     const std::function<QWidget *()> &find = activeModal,
                     const std::function<bool(QWidget *)> &painted = windowPainted)
{
    QElapsedTimer since;
    double result = -1;
    bool measured = false;
    auto measure = [&] {
        measured = true;
        QWidget *shown = find();
        while (since.elapsed() < WaitLimitMs && !shown) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            shown = find();
        }
        if (!shown)
            return;
        const QPointer<QWidget> guard = shown;
        while (since.elapsed() < WaitLimitMs && guard) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (!guard->windowHandle() || !guard->windowHandle()->isExposed())
                continue;
            if (painted(guard)) {
                result = since.nsecsElapsed() / 1e6;
                break;
            }
        }
        if (guard)
            guard->close();
    };
    // Destroyed on return, so it never fires after a call that did not block.
    QTimer fromInside;
    fromInside.setSingleShot(true);
    QObject::connect(&fromInside, &QTimer::timeout, qApp, [&] {
        if (!measured)
            measure();
    });
    fromInside.start(0);
    since.start();
    open();
    fromInside.stop();
    if (!measured)
        measure();
    return result;
}

double dialogOnScreen(const std::function<void()> &open)
{
    return shownOnScreen(open);
}

// A live view moved out of a bare stack into a window of its own, until its page is on screen
// there; then moved back. What a pop-out costs without the window's chrome around it.
Figure barePopout(quint16 port, int rounds)
{
    QStackedWidget stack;
    QWebEngineView *view = showOneLiveView(stack, PageColours.at(3), port);
    Figure figure;
    for (int round = 0; round < rounds; ++round) {
        QPointer<QWidget> window;
        figure.add(shownOnScreen(
            [&] {
                window = new QWidget;
                auto *layout = new QVBoxLayout(window);
                layout->setContentsMargins(0, 0, 0, 0);
                stack.removeWidget(view);
                layout->addWidget(view);
                view->show();
                window->resize(1000, 600);
                window->show();
            },
            [&window]() -> QWidget * { return window; },
            [](QWidget *shown) {
                return near(screenColour(shown->mapToGlobal(shown->rect().center())),
                            PageColours.at(3));
            }));
        stack.addWidget(view);
        delete window;
        QTest::qWait(300);
    }
    return figure;
}

// The box and grid layouts of a widget as they were, to be made again: items refer to the
// widget's children by their place among them.
struct PlainLayout
{
    enum Kind { None, Box, Grid };
    struct Item
    {
        int child = -1; // a widget
        std::shared_ptr<PlainLayout> layout;
        QSize spacer;
        QSizePolicy::Policy horizontal = QSizePolicy::Minimum;
        QSizePolicy::Policy vertical = QSizePolicy::Minimum;
        bool isSpacer = false;
        int stretch = 0;
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        Qt::Alignment alignment;
    };
    Kind kind = None;
    QBoxLayout::Direction direction = QBoxLayout::TopToBottom;
    QMargins margins;
    int spacing = -1, horizontalSpacing = -1, verticalSpacing = -1;
    QList<Item> items;

    static PlainLayout record(QLayout *layout, const QHash<const QWidget *, int> &children)
    {
        PlainLayout made;
        auto *grid = qobject_cast<QGridLayout *>(layout);
        auto *box = qobject_cast<QBoxLayout *>(layout);
        if (!grid && !box)
            return made;
        made.kind = grid ? Grid : Box;
        made.margins = layout->contentsMargins();
        if (box) {
            made.direction = box->direction();
            made.spacing = box->spacing();
        } else {
            made.horizontalSpacing = grid->horizontalSpacing();
            made.verticalSpacing = grid->verticalSpacing();
        }
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            Item kept;
            kept.alignment = item->alignment();
            if (box)
                kept.stretch = box->stretch(i);
            else
                grid->getItemPosition(i, &kept.row, &kept.column, &kept.rowSpan, &kept.columnSpan);
            if (QWidget *widget = item->widget()) {
                kept.child = children.value(widget, -1);
                if (kept.child < 0)
                    continue;
            } else if (QLayout *inner = item->layout()) {
                kept.layout = std::make_shared<PlainLayout>(record(inner, children));
            } else if (QSpacerItem *spacer = item->spacerItem()) {
                kept.isSpacer = true;
                kept.spacer = spacer->sizeHint();
                kept.horizontal = spacer->sizePolicy().horizontalPolicy();
                kept.vertical = spacer->sizePolicy().verticalPolicy();
            } else {
                continue;
            }
            made.items.append(kept);
        }
        return made;
    }

    QLayout *build(const QList<QWidget *> &children, QWidget *owner) const
    {
        QLayout *layout = nullptr;
        QBoxLayout *box = nullptr;
        QGridLayout *grid = nullptr;
        if (kind == Box)
            layout = box = new QBoxLayout(direction, owner);
        else
            layout = grid = new QGridLayout(owner);
        layout->setContentsMargins(margins);
        if (box) {
            box->setSpacing(spacing);
        } else {
            grid->setHorizontalSpacing(horizontalSpacing);
            grid->setVerticalSpacing(verticalSpacing);
        }
        for (const Item &item : items) {
            if (item.child >= 0) {
                QWidget *widget = children.at(item.child);
                if (box)
                    box->addWidget(widget, item.stretch, item.alignment);
                else
                    grid->addWidget(widget, item.row, item.column, item.rowSpan, item.columnSpan,
                                    item.alignment);
            } else if (item.layout) {
                QLayout *inner = item.layout->build(children, nullptr);
                if (box)
                    box->addLayout(inner, item.stretch);
                else
                    grid->addLayout(inner, item.row, item.column, item.rowSpan, item.columnSpan,
                                    item.alignment);
            } else if (item.isSpacer) {
                auto *spacer = new QSpacerItem(item.spacer.width(), item.spacer.height(),
                                               item.horizontal, item.vertical);
                if (box) {
                    box->addItem(spacer);
                    box->setStretch(box->count() - 1, item.stretch);
                } else {
                    grid->addItem(spacer, item.row, item.column, item.rowSpan, item.columnSpan,
                                  item.alignment);
                }
            }
        }
        return layout;
    }
};

// A shown window's widget tree as plain Qt widgets would make it: each child of a kind the
// dialogs use as that kind with its text, every other one as a bare QWidget, with the size
// limits, size policy and geometry it had and the box and grid layouts it sat in, hidden where
// it was hidden. Built with no style sheet, it is what the same window costs without the
// program's styling.
struct PlainTree
{
    enum Kind { Widget, Label, PushButton, CheckBox, RadioButton, LineEdit, ComboBox, TextEdit };
    Kind kind = Widget;
    QString text;
    QStringList items;
    QIcon icon;
    QRect geometry;
    QSize minimum, maximum;
    QSizePolicy policy;
    bool hidden = false;
    QList<PlainTree> children;
    PlainLayout layout;

    static PlainTree record(const QWidget *widget)
    {
        PlainTree tree;
        tree.geometry = widget->geometry();
        tree.minimum = widget->minimumSize();
        tree.maximum = widget->maximumSize();
        tree.policy = widget->sizePolicy();
        tree.hidden = widget->isHidden();
        if (auto *label = qobject_cast<const QLabel *>(widget)) {
            tree.kind = Label;
            tree.text = label->text();
        } else if (auto *check = qobject_cast<const QCheckBox *>(widget)) {
            tree.kind = CheckBox;
            tree.text = check->text();
        } else if (auto *radio = qobject_cast<const QRadioButton *>(widget)) {
            tree.kind = RadioButton;
            tree.text = radio->text();
        } else if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            tree.kind = PushButton;
            tree.text = button->text();
            tree.icon = button->icon();
        } else if (auto *line = qobject_cast<const QLineEdit *>(widget)) {
            tree.kind = LineEdit;
            tree.text = line->text().isEmpty() ? line->placeholderText() : line->text();
        } else if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
            tree.kind = ComboBox;
            for (int i = 0; i < combo->count(); ++i)
                tree.items << combo->itemText(i);
        } else if (auto *edit = qobject_cast<const QTextEdit *>(widget)) {
            tree.kind = TextEdit;
            tree.text = edit->toPlainText();
        } else if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget)) {
            tree.kind = TextEdit;
            tree.text = plain->toPlainText();
        }
        // The inner parts of the kinds made whole are theirs to make, but what a button holds
        // in a layout of its own (the catalogue's tiles) is part of the tree.
        if (tree.kind != Widget && tree.kind != Label &&
            !(tree.kind == PushButton && widget->layout()))
            return tree;
        QHash<const QWidget *, int> places;
        for (QObject *object : widget->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow()) {
                places.insert(child, int(tree.children.size()));
                tree.children.append(record(child));
            }
        }
        if (widget->layout())
            tree.layout = PlainLayout::record(widget->layout(), places);
        return tree;
    }

    // Makes the children and the layout in `made`.
    void buildInside(QWidget *made) const
    {
        QList<QWidget *> madeChildren;
        for (const PlainTree &child : children)
            madeChildren << child.build(made);
        if (layout.kind != PlainLayout::None)
            layout.build(madeChildren, made);
    }

    QWidget *build(QWidget *parent) const
    {
        QWidget *made = nullptr;
        switch (kind) {
        case Label:
            made = new QLabel(text, parent);
            break;
        case PushButton: {
            auto *button = new QPushButton(text, parent);
            button->setIcon(icon);
            made = button;
            break;
        }
        case CheckBox:
            made = new QCheckBox(text, parent);
            break;
        case RadioButton:
            made = new QRadioButton(text, parent);
            break;
        case LineEdit:
            made = new QLineEdit(text, parent);
            break;
        case ComboBox: {
            auto *combo = new QComboBox(parent);
            combo->addItems(items);
            made = combo;
            break;
        }
        case TextEdit:
            made = new QTextEdit(text, parent);
            break;
        case Widget:
            made = new QWidget(parent);
            break;
        }
        made->setMinimumSize(minimum);
        made->setMaximumSize(maximum);
        made->setSizePolicy(policy);
        made->setGeometry(geometry);
        if (hidden)
            made->hide();
        buildInside(made);
        return made;
    }

    // The tree made under a plain dialog of the window's size, from the call until painted.
    double onScreen() const
    {
        return dialogOnScreen([this] {
            QDialog dialog;
            dialog.setMinimumSize(minimum);
            dialog.setMaximumSize(maximum);
            dialog.resize(geometry.size());
            buildInside(&dialog);
            dialog.exec();
        });
    }
};

// Opens a window once and keeps its tree as it was when painted.
PlainTree recordShown(const std::function<void()> &open,
                      const std::function<QWidget *()> &find = activeModal)
{
    PlainTree tree;
    shownOnScreen(open, find, [&tree](QWidget *shown) {
        if (!windowPainted(shown))
            return false;
        tree = PlainTree::record(shown);
        return true;
    });
    return tree;
}

// Stand-ins for the password tools on PATH, so their login dialogs open as with the tools
// installed: neither is signed in, and neither ever asks the network.
bool installToolStandIns(const QString &folder)
{
    const QList<QPair<QString, QByteArray>> tools = {
        {QStringLiteral("lpass"), "#!/bin/sh\necho 'Not logged in.'\nexit 1\n"},
        {QStringLiteral("bw"),
         "#!/bin/sh\ncase \"$1\" in\n  status) echo '{\"status\":\"unauthenticated\"}' ;;\n"
         "esac\nexit 0\n"},
    };
    for (const auto &[name, script] : tools) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
            return false;
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", (folder + QLatin1Char(':')).toLocal8Bit() + qgetenv("PATH"));
    return true;
}

// The first of the program's pop-out windows that is shown.
template<typename Window> QWidget *firstShown(const QMap<QString, QPointer<Window>> &windows)
{
    for (const QPointer<Window> &shown : windows)
        if (shown && shown->isVisible())
            return shown;
    return nullptr;
}

// ---- the window -------------------------------------------------------------------------------

struct WindowFigures
{
    Figure tab, newTab, unmadeTab, app, dialog;
    struct Shown
    {
        const char *what;
        Figure figure;
        Figure plainTree; // none for the pop-outs, which set against a bare view's window
    };
    QList<Shown> dialogs;
};

WindowFigures windowSwitches(quint16 port, int rounds)
{
    WindowFigures figures;
    {
        ProfileManager profiles;
        AppManager apps;
        TabManager tabs;
        const QString id = profiles.createProfile(QStringLiteral("Work"), QColor(80, 120, 200),
                                                  QStringLiteral("person@example.org"));
        for (int a = 0; a < 2; ++a)
            apps.addApp(id, QStringLiteral("App %1").arg(a + 1), colourUrl(PageColours.at(a), port),
                        QString(), true);
        for (int t = 0; t < 2; ++t)
            tabs.createTab(id, colourUrl(PageColours.at(2 + t), port),
                           QStringLiteral("Tab %1").arg(t + 1));
    }
    Tessaravine window;
    window.resize(1280, 720);
    window.show();
    const QString profile = window.profileManager()->profileIds().value(0);
    const QList<AppInfo> apps = window.appManager()->getAppsForProfile(profile);
    const QList<Tab> tabs = window.tabManager()->getTabsForProfile(profile);
    if (apps.size() < 2 || tabs.size() < 2) {
        std::fprintf(stderr, "the window's data did not load\n");
        return figures;
    }
    auto probe = [&window] {
        QWidget *view = window.currentBrowser();
        return view ? view->mapToGlobal(view->rect().center()) : QPoint();
    };
    // Every view made and painted once.
    for (int t = 0; t < 2; ++t) {
        window.switchToTab(profile, tabs.at(t).id);
        QElapsedTimer since;
        since.start();
        untilOnScreen(since, probe(), PageColours.at(2 + t));
    }
    for (int a = 0; a < 2; ++a) {
        window.switchToApp(profile, apps.at(a).id);
        QElapsedTimer since;
        since.start();
        untilOnScreen(since, probe(), PageColours.at(a));
    }
    QTest::qWait(500);

    auto tabBody = [&window](const QString &tabId) -> QWidget * {
        for (QWidget *body : window.tabBar()->findChildren<QWidget *>(QStringLiteral("tabBody")))
            if (body->property("tabId").toString() == tabId && body->isVisible())
                return body;
        return nullptr;
    };
    window.switchToTab(profile, tabs.at(0).id);
    QTest::qWait(300);
    for (int round = 0; round < rounds; ++round) {
        const int next = round % 2 == 0 ? 1 : 0;
        QWidget *body = tabBody(tabs.at(next).id);
        if (!body) {
            figures.tab.add(-1);
            continue;
        }
        const QPoint where = probe();
        QElapsedTimer since;
        since.start();
        QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(body->width() / 3, body->height() / 2));
        figures.tab.add(untilOnScreen(since, where, PageColours.at(2 + next)));
        QTest::qWait(30);
    }

    // A new tab, as the "+" button makes it, until its page is on screen; then it is closed.
    for (int round = 0; round < rounds; ++round) {
        const QColor colour = PageColours.at(round % 2);
        const QPoint where = probe();
        QElapsedTimer since;
        since.start();
        const QString made =
            window.createTab(profile, colourUrl(colour, port) + QStringLiteral("?n=%1").arg(round));
        figures.newTab.add(untilOnScreen(since, where, colour));
        window.closeTab(profile, made);
        QTest::qWait(100);
    }

    // A tab of the store that has no view yet (as every restored tab but the shown one), pressed.
    for (int round = 0; round < rounds; ++round) {
        const QColor colour = PageColours.at(round % 2);
        const QString made = window.tabManager()->createTab(
            profile, colourUrl(colour, port) + QStringLiteral("?r=%1").arg(round),
            QStringLiteral("Restored %1").arg(round));
        QTest::qWait(100);
        QWidget *body = tabBody(made);
        if (!body) {
            figures.unmadeTab.add(-1);
        } else {
            const QPoint where = probe();
            QElapsedTimer since;
            since.start();
            QTest::mouseClick(body, Qt::LeftButton, {},
                              QPoint(body->width() / 3, body->height() / 2));
            figures.unmadeTab.add(untilOnScreen(since, where, colour));
        }
        window.closeTab(profile, made);
        QTest::qWait(100);
    }

    // The expanded profile's rows of its other apps, as a person clicks them.
    auto appRow = [&window](const QString &appId) -> QWidget * {
        for (QWidget *row : window.sidebar()->findChildren<QWidget *>(QStringLiteral("appRow")))
            if (row->property("appId").toString() == appId && row->isVisible())
                return row;
        return nullptr;
    };
    window.switchToApp(profile, apps.at(0).id);
    if (!window.sidebar()->isExpanded(profile))
        window.sidebar()->toggleAppsExpansion(profile);
    QTest::qWait(600);
    for (int round = 0; round < rounds; ++round) {
        const int next = round % 2 == 0 ? 1 : 0;
        QWidget *row = appRow(apps.at(next).id);
        if (!row) {
            figures.app.add(-1);
            continue;
        }
        const QPoint where = probe();
        QElapsedTimer since;
        since.start();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        figures.app.add(untilOnScreen(since, where, PageColours.at(next)));
        // The slide and its deferred rebuild end before the next press.
        QTest::qWait(SlideMs + 400);
    }

    for (int round = 0; round < rounds; ++round) {
        figures.dialog.add(dialogOnScreen([&window] { window.showAboutDialog(); }));
        QTest::qWait(50);
    }
    // The other dialogs a person opens most, as their buttons and menu entries open them.
    const QList<QPair<const char *, std::function<void()>>> opens = {
        {"Settings dialog -> mapped and painted",
         [&window] {
             window.showSettingsDialog();
         }},
        {"Create Profile -> mapped and painted",
         [&window] {
             window.showProfileDialog(false, QString());
         }},
        {"Add App -> mapped and painted",
         [&window, profile] {
             window.showAddAppDialog(profile);
         }},
        {"Add Bookmark -> mapped and painted",
         [&window] {
             Q_EMIT window.navBar()->addBookmarkRequested();
         }},
        {"Password Vaults -> mapped and painted",
         [&window] {
             window.showExtensionsDialog();
         }},
        {"Time Project -> mapped and painted",
         [&window] {
             Q_EMIT window.timeTrackingPanel()->newProjectRequested();
         }},
        {"account login -> mapped and painted",
         [&window] {
             window.context()->showLoginDialog();
         }},
        {"LastPass login -> mapped and painted",
         [&window] {
             window.context()->showPasswordManagerLogin(QStringLiteral("lastpass"));
         }},
        {"Bitwarden login -> mapped and painted",
         [&window] {
             window.context()->showPasswordManagerLogin(QStringLiteral("bitwarden"));
         }},
    };
    for (const auto &[what, open] : opens) {
        Figure figure;
        for (int round = 0; round < rounds; ++round) {
            figure.add(dialogOnScreen(open));
            QTest::qWait(50);
        }
        const PlainTree tree = recordShown(open);
        QTest::qWait(50);
        Figure plain;
        for (int round = 0; round < rounds; ++round) {
            plain.add(tree.onScreen());
            QTest::qWait(50);
        }
        figures.dialogs.append({what, figure, plain});
    }

    // The windows a call only shows: the vault popup with a page's worth of entries, as the
    // key button opens it once the tool answered; a tab and a group in windows of their own,
    // until the page is on screen in them.
    QList<VaultEntry> entries;
    for (int e = 0; e < 12; ++e)
        entries.append({QString::number(e), QStringLiteral("Entry %1").arg(e + 1),
                        QStringLiteral("person%1@example.org").arg(e), QString(), e < 3});
    QPointer<VaultPopup> popup;
    auto openPopup = [&] {
        popup = new VaultPopup(&window);
        popup->setEntries(entries);
        popup->setNotice(0);
        popup->showAt(window.mapToGlobal(QPoint(window.width() - 200, 80)));
    };
    auto findPopup = [&popup]() -> QWidget * {
        return popup;
    };
    Figure popupFigure;
    for (int round = 0; round < rounds; ++round) {
        popupFigure.add(shownOnScreen(openPopup, findPopup));
        QTest::qWait(50);
    }
    const PlainTree popupTree = recordShown(openPopup, findPopup);
    QTest::qWait(50);
    Figure popupPlain;
    for (int round = 0; round < rounds; ++round) {
        popupPlain.add(popupTree.onScreen());
        QTest::qWait(50);
    }
    figures.dialogs.append({"vault popup -> mapped and painted", popupFigure, popupPlain});

    const QString popped = tabs.at(1).id;
    auto pageIn = [](QWidget *shown) {
        return near(screenColour(shown->mapToGlobal(shown->rect().center())), PageColours.at(3));
    };
    auto popOut = [&](const std::function<void()> &open, const std::function<QWidget *()> &find) {
        Figure figure;
        for (int round = 0; round < rounds; ++round) {
            figure.add(shownOnScreen(open, find, pageIn));
            QTest::qWait(300);
        }
        return figure;
    };
    figures.dialogs.append({"tab pop-out -> its page in it",
                            popOut([&] { window.onTabPopoutRequested(profile, popped); },
                                   [&window] { return firstShown(window.floatingTabWindows()); }),
                            {}});

    const QString group =
        window.tabManager()->createGroup(profile, QStringLiteral("Popped"), 1, false);
    window.tabManager()->addTabToGroup(profile, popped, group);
    QTest::qWait(300);
    figures.dialogs.append({"group pop-out -> its page in it",
                            popOut([&] { window.onGroupPopoutRequested(profile, group); },
                                   [&window] { return firstShown(window.floatingGroupWindows()); }),
                            {}});
    window.shutDown();
    return figures;
}

// ---- an X server of our own ------------------------------------------------------------------

struct OwnDisplay
{
    QProcess server, manager;
    bool start()
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            return true;
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            std::fprintf(stderr, "no DISPLAY and no Xvfb: install xvfb or set DISPLAY\n");
            return false;
        }
        for (int number = 140; number < 180; ++number) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            const QString name = QStringLiteral(":%1").arg(number);
            server.start(xvfb, {name, QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1280x720x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 5000 &&
                   !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                usleep(20000);
            if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                server.kill();
                server.waitForFinished(2000);
                continue;
            }
            qputenv("DISPLAY", name.toLatin1());
            const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
            if (!openbox.isEmpty()) {
                manager.start(openbox, {});
                usleep(300000);
            }
            return true;
        }
        return false;
    }
    ~OwnDisplay()
    {
        for (QProcess *process : {&manager, &server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
            }
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    int rounds = DefaultRounds;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--rounds") == 0)
            rounds = std::max(2, atoi(argv[i + 1]));
    OwnDisplay display;
    if (!display.start())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir home;
    QTemporaryDir tools;
    if (!enterFreshHome(home) || !installToolStandIns(tools.path()))
        return 1;
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    WebEngineContext context;
    ColourServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    const Figure bare = bareSwitch(server.serverPort(), rounds);
    Figure bareDialog;
    for (int round = 0; round < rounds; ++round) {
        bareDialog.add(dialogOnScreen([] {
            PlainDialog dialog;
            dialog.exec();
        }));
        QTest::qWait(50);
    }
    const Figure bareLoad = bareFirstLoad(server.serverPort(), rounds);
    const Figure bareWindow = barePopout(server.serverPort(), rounds);
    const WindowFigures window = windowSwitches(server.serverPort(), rounds);

    std::printf("\non screen, %d rounds each (display %s)\n", rounds,
                qgetenv("DISPLAY").constData());
    printLine("press on a tab -> its page", window.tab, bare, bare.median() + 16, "bare + 16 ms");
    printLine("new tab -> its page", window.newTab, bareLoad, bareLoad.median() + 16,
              "bare first load + 16 ms");
    printLine("press on a tab with no view -> its page", window.unmadeTab, bareLoad,
              bareLoad.median() + 16, "bare first load + 16 ms");
    printLine("press on an app row -> its page", window.app, bare, bare.median() + SlideMs + 16,
              "bare + slide + 16 ms");
    printLine("About dialog -> mapped and painted", window.dialog, bareDialog,
              2 * bareDialog.median(), "2 x plain dialog");
    std::printf("\nagainst the same widget tree and layouts as plain widgets without sheets:\n");
    for (const WindowFigures::Shown &shown : window.dialogs) {
        if (shown.plainTree.ms.isEmpty())
            printLine(shown.what, shown.figure, bareWindow, 100, "100 ms");
        else
            printLine(shown.what, shown.figure, shown.plainTree,
                      std::min(100.0, 2 * shown.plainTree.median()),
                      "2 x the same tree, at most 100 ms");
    }
    return 0;
}
