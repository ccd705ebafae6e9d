#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

#include "TestKit.h"
#include "core/ProfileManager.h"
#include "widgets/ProfileSidebar.h"

Q_DECLARE_METATYPE(Style::SidebarMode)

namespace {

// A store with `count` profiles named P1, P2, ... and a shown sidebar on it.
struct Fixture
{
    explicit Fixture(int count, int height = 800, bool withEmail = true)
    {
        for (int i = 1; i <= count; ++i)
            ids << store.createProfile(
                QStringLiteral("P%1").arg(i), QColor::fromHsv((i * 40) % 360, 200, 220),
                withEmail ? QStringLiteral("p%1@example.org").arg(i) : QString());
        sidebar.setTwVisible(false);
        // Inside a window, as in the product (a fixed-width top level only makes the platform
        // plugin complain).
        host.resize(400, height);
        sidebar.setParent(&host);
        sidebar.resize(sidebar.width(), height);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        sidebar.renderProfiles();
    }

    QListWidget *list() const { return sidebar.findChild<QListWidget *>("profileList"); }
    QWidget *viewport() const { return list()->viewport(); }
    QStringList listedIds() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    QWidget *row(int listRow) const { return list()->itemWidget(list()->item(listRow)); }
    QRect rowRect(int listRow) const
    {
        QWidget *w = row(listRow);
        return QRect(w->mapTo(viewport(), QPoint(0, 0)), w->size());
    }
    QWidget *bar(bool up) const
    {
        return sidebar.findChild<QWidget *>(up ? "pageUpWidget" : "pageDownWidget");
    }
    // The bar read left to right: arrows, "mini:<profile name>" and the "+N" count.
    QStringList barContents(bool up) const
    {
        QStringList out;
        QLayout *layout = bar(up)->layout();
        for (int i = 0; layout && i < layout->count(); ++i) {
            auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget());
            if (!label)
                continue;
            if (label->objectName() == "miniAvatar")
                out << "mini:" + label->toolTip();
            else
                out << label->text();
        }
        return out;
    }
    void setApps(const QString &profileId, const QList<AppInfo> &apps, const QString &current)
    {
        m_apps[profileId] = apps;
        m_current[profileId] = current;
        sidebar.updateProfiles(m_apps, m_current);
    }
    void waitForPageTransition() { QTRY_VERIFY(!sidebar.isPageAnimating()); }

    TestKit::TempHome home;
    ProfileManager store;
    QWidget host;
    ProfileSidebar sidebar{&store};
    QStringList ids;
    QMap<QString, QList<AppInfo>> m_apps;
    QMap<QString, QString> m_current;
};

QList<AppInfo> makeApps(const QStringList &ids)
{
    QList<AppInfo> apps;
    for (const QString &id : ids) {
        AppInfo app;
        app.id = id;
        app.name = "App " + id;
        app.url = "https://" + id + ".example.org/";
        apps << app;
    }
    return apps;
}

QStringList rowAppIds(QWidget *rowWidget)
{
    QStringList out;
    const auto rows = rowWidget->findChildren<QWidget *>("appRow");
    for (QWidget *r : rows)
        out << r->property("appId").toString();
    return out;
}

// What a profile row shows of its apps: the tab's app, name and look, then the list's rows in
// their on-screen order with their open look.
QStringList shownApps(QWidget *rowWidget)
{
    QStringList out;
    auto *tab = rowWidget->findChild<QWidget *>("appTab");
    if (!tab)
        return out;
    auto *tabIcon = tab->findChild<QLabel *>("appTabIcon");
    out << QStringLiteral("tab %1 \"%2\" %3 %4 dimmed=%5 hidden=%6")
               .arg(tab->property("appId").toString(),
                    tab->findChild<QLabel *>("appTabName")->text(), tab->styleSheet(),
                    tab->findChild<QLabel *>("appTabName")->styleSheet())
               .arg(tabIcon && tabIcon->graphicsEffect() != nullptr)
               .arg(tab->graphicsEffect() != nullptr);
    auto *area = rowWidget->findChild<QScrollArea *>("appsContainer");
    if (!area || !area->widget())
        return out;
    QLayout *layout = area->widget()->layout();
    QList<QWidget *> placed;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *w = layout->itemAt(i)->widget();
        if (!w)
            continue;
        placed << w;
        auto *icon = w->findChild<QLabel *>("appIcon");
        out << QStringLiteral("%1 %2 open=%3 dimmed=%4 hidden=%5")
                   .arg(w->objectName(), w->property("appId").toString())
                   .arg(w->findChild<QLabel *>("appName")
                            ? w->findChild<QLabel *>("appName")->property("open").toBool()
                            : false)
                   .arg(icon && icon->graphicsEffect() != nullptr)
                   .arg(w->graphicsEffect() != nullptr);
    }
    // Nothing shown outside the layout (a row left behind).
    for (QWidget *w :
         area->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!placed.contains(w) && w->isVisibleTo(area->widget()))
            out << "stray " + w->objectName();
    return out;
}

QString pngDataUrl(int side, QColor colour = Qt::red)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

void press(QWidget *w, const QPoint &pos)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
}

} // namespace

class TestProfileSidebar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<Style::SidebarMode>(); }

    void modes_data();
    void modes();
    void logoBesideToggle_data();
    void logoBesideToggle();
    void modeChangeSignalsOnce();
    void toggleReturnsToPreferredMode();
    void themeChangeRestyles();

    void pageSize_data();
    void pageSize();
    void pageBarsNormal();
    void pageBarsCountAndClamp();
    void jumpToProfile_data();
    void jumpToProfile();
    void transitionEndsOnRender();
    void selectionPagesWithoutAnimation();

    void frameGeometry();
    void frameOnPageBar();
    void frameWithoutProfiles();

    void itemHeights_data();
    void itemHeights();
    void appListOrderAndHeight();
    void appListWithUnknownCurrentApp();
    void indicatorAndRegisters();
    void avatarsFallBackToInitial_data();
    void avatarsFallBackToInitial();
    void appIconsFallBack_data();
    void appIconsFallBack();
    void markupInNamesIsText();

    void relayDotGracePeriod();
    void badgeFollowsRebuilds();

    void pressMoveThreshold_data();
    void pressMoveThreshold();
    void pressOnBridgeEntry();
    void doubleClickSelectsOnce();
    void compactClickWidensFirst();
    void widgetPresses();
    void expandClickKeepsWidgetUntilEventLoop();
    void appSwitchAnimation();
    void appSwitchSurvivesRerender();
    void rerenderKeepsOnlyUnchangedRows_data();
    void rerenderKeepsOnlyUnchangedRows();

    void dragOutcomes_data();
    void dragOutcomes();
    void dragGhostStaysInViewport();
    void dragWithSyntheticInput();
    void dragGivesUpAfterDrift();
    void singleRowHoldSelects();
    void rebuildCancelsDrag();
};

// ---- width modes -----------------------------------------------------------------------------

void TestProfileSidebar::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("addSize");
    QTest::addColumn<QString>("addText");
    QTest::addColumn<QString>("addTip");
    QTest::addColumn<bool>("beta");
    QTest::addColumn<QString>("toggleTip");
    QTest::addColumn<int>("rowHeight");

    QTest::newRow("compact") << 0 << 48 << QSize(28, 28) << "+"
                             << "Add Profile" << false << "Expand sidebar" << 40;
    QTest::newRow("normal") << 1 << 180 << QSize(168, 28) << "+ Add Profile"
                            << "" << true << "Collapse sidebar" << 76;
    QTest::newRow("wide") << 2 << 260 << QSize(244, 32) << "+ Add Profile"
                          << "" << true << "Collapse sidebar" << 92;
    QTest::newRow("out of range") << 7 << 180 << QSize(168, 28) << "+ Add Profile"
                                  << "" << true << "Collapse sidebar" << 76;
}

void TestProfileSidebar::modes()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(QSize, addSize);
    QFETCH(QString, addText);
    QFETCH(QString, addTip);
    QFETCH(bool, beta);
    QFETCH(QString, toggleTip);
    QFETCH(int, rowHeight);

    Fixture f(2);
    // Start away from the wanted mode so that the switch really happens.
    f.sidebar.setSidebarMode(mode == 2 ? Style::Normal : Style::Wide);
    f.sidebar.setSidebarMode(Style::SidebarMode(mode));

    QCOMPARE(f.sidebar.width(), width);
    QCOMPARE(f.list()->width(), width);
    QCOMPARE(f.bar(true)->width(), width);
    QCOMPARE(f.bar(false)->width(), width);
    auto *add = f.sidebar.findChild<QPushButton *>("addProfileBtn");
    QCOMPARE(add->size(), addSize);
    QCOMPARE(add->text(), addText);
    QCOMPARE(add->toolTip(), addTip);
    QCOMPARE(!f.sidebar.findChild<QLabel *>("betaLabel")->isHidden(), beta);
    QCOMPARE(f.sidebar.findChild<QPushButton *>("modeToggleBtn")->toolTip(), toggleTip);
    auto *logo = f.sidebar.findChild<QLabel *>("logoLabel");
    if (mode == 0) {
        QCOMPARE(logo->text(), QString("T"));
        QVERIFY(logo->styleSheet().contains("font-size: 16px; font-weight: bold;"));
    } else if (!logo->pixmap().isNull()) {
        QCOMPARE(logo->pixmap().height(), mode == 2 ? 24 : 20);
    }
    QCOMPARE(f.list()->item(0)->sizeHint(), QSize(width, rowHeight));
    QCOMPARE(f.sidebar.findChild<QPushButton *>("modeToggleBtn")->pos(), QPoint(5, (51 - 28) / 2));
}

void TestProfileSidebar::logoBesideToggle_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("centreX"); // of the room the logo is centred in
    QTest::newRow("compact") << 0 << (33 + 48) / 2;
    QTest::newRow("normal") << 1 << 180 / 2;
    QTest::newRow("wide") << 2 << 260 / 2;
}

// The toggle keeps its place at the left edge in every mode; the logo never lies under it.
void TestProfileSidebar::logoBesideToggle()
{
    QFETCH(int, mode);
    QFETCH(int, centreX);
    Fixture f(1);
    f.sidebar.setSidebarMode(mode == 2 ? Style::Normal : Style::Wide);
    f.sidebar.setSidebarMode(Style::SidebarMode(mode));
    auto *container = f.sidebar.findChild<QWidget *>("logoContainer");
    f.sidebar.layout()->activate();
    container->layout()->activate();
    auto *logo = f.sidebar.findChild<QLabel *>("logoLabel");
    auto *toggle = f.sidebar.findChild<QPushButton *>("modeToggleBtn");

    QCOMPARE(toggle->geometry(), QRect(5, (51 - 28) / 2, 28, 28));
    // What the label draws: the letter's or the wordmark's own extent, centred in the label.
    const QSize drawn = logo->pixmap().isNull()
                            ? logo->fontMetrics().boundingRect(logo->text()).size()
                            : logo->pixmap().size();
    const QRect ink(logo->geometry().center() - QPoint(drawn.width() / 2, drawn.height() / 2),
                    drawn);
    QVERIFY2(!ink.intersects(toggle->geometry()),
             qPrintable(QString("logo at x %1 to %2").arg(ink.left()).arg(ink.right())));
    QVERIFY(container->rect().contains(ink));
    QVERIFY(qAbs(logo->geometry().center().x() - centreX) <= 1);
    if (mode == 0) // alone in the row (no "beta"): centred between the margins 8 and 4
        QVERIFY(qAbs(logo->geometry().center().y() - (8 + 51 - 4) / 2) <= 1);
}

void TestProfileSidebar::modeChangeSignalsOnce()
{
    Fixture f(1);
    QList<QString> order;
    connect(&f.sidebar, &ProfileSidebar::sidebarWidthChanged, this,
            [&](int w) { order << QString("width %1").arg(w); });
    connect(&f.sidebar, &ProfileSidebar::sidebarModeChanged, this,
            [&](Style::SidebarMode m) { order << QString("mode %1").arg(int(m)); });
    f.sidebar.setSidebarMode(Style::Wide);
    f.sidebar.setSidebarMode(Style::Wide);
    QCOMPARE(order, QStringList({"width 260", "mode 2"}));
}

void TestProfileSidebar::toggleReturnsToPreferredMode()
{
    Fixture f(1);
    f.sidebar.setPreferredSize(Style::Wide);
    QCOMPARE(f.sidebar.width(), 260);
    f.sidebar.toggleCompact();
    QCOMPARE(f.sidebar.width(), 48);
    f.sidebar.setPreferredSize(Style::Normal);
    QCOMPARE(f.sidebar.width(), 48);            // stays compact until toggled
    f.sidebar.setPreferredSize(Style::Compact); // ignored
    QCOMPARE(f.sidebar.preferredMode(), Style::Normal);
    f.sidebar.setPreferredSize(Style::Wide);
    f.sidebar.toggleCompact();
    QCOMPARE(f.sidebar.width(), 260);
    QCOMPARE(f.sidebar.sidebarMode(), Style::Wide);
}

void TestProfileSidebar::themeChangeRestyles()
{
    Fixture f(1, 800, false);
    f.sidebar.setSidebarMode(Style::Compact);
    const QString darkPrimary = Style::Color::Primary;
    Style::setDarkMode(false);
    f.sidebar.applyTheme();
    const QString lightPrimary = Style::Color::Primary;
    const QString lightButton = Style::Color::Button;
    Style::setDarkMode(true);
    QVERIFY(lightPrimary != darkPrimary);
    auto *logo = f.sidebar.findChild<QLabel *>("logoLabel");
    QCOMPARE(logo->styleSheet(), QString("background: transparent; color: %1; font-size: 16px; "
                                         "font-weight: bold;")
                                     .arg(lightPrimary));
    // The avatar disc is repainted in the new palette, not served from before the switch.
    QLabel *avatar = f.row(0)->findChild<QLabel *>();
    QCOMPARE(avatar->pixmap().toImage().pixelColor(6, 14).name(), lightButton);
    f.sidebar.applyTheme();
}

// ---- paging ----------------------------------------------------------------------------------

void TestProfileSidebar::pageSize_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    QTest::newRow("wide 800") << 2 << 800 << 3;
    QTest::newRow("wide 600") << 2 << 600 << 2;
    QTest::newRow("wide 400") << 2 << 400 << 1;
    QTest::newRow("wide 250") << 2 << 250 << 1;
    QTest::newRow("normal") << 1 << 800 << 3;
    QTest::newRow("compact: all") << 0 << 300 << 12;
}

void TestProfileSidebar::pageSize()
{
    QFETCH(int, mode);
    QFETCH(int, height);
    QFETCH(int, expected);
    Fixture f(12, height);
    f.sidebar.setSidebarMode(Style::SidebarMode(mode));
    f.sidebar.resize(f.sidebar.width(), height);
    QCOMPARE(f.sidebar.height(), height);
    QCOMPARE(f.sidebar.effectiveMaxVisibleProfiles(), expected);
    QCOMPARE(f.list()->count(), expected);
    if (mode == 0) {
        QVERIFY(f.bar(true)->isHidden());
        QVERIFY(f.bar(false)->isHidden());
    }
}

void TestProfileSidebar::pageBarsNormal()
{
    Fixture f(5);
    QCOMPARE(f.listedIds(), f.ids.mid(0, 3));
    QVERIFY(f.bar(true)->isHidden());
    QVERIFY(!f.bar(false)->isHidden());
    QCOMPARE(f.barContents(false), QStringList({"▼", "mini:P4", "mini:P5", "▼"}));

    f.sidebar.pageDown();
    f.waitForPageTransition();
    f.sidebar.pageDown();
    f.waitForPageTransition();
    QCOMPARE(f.sidebar.pageStart(), 2);
    QCOMPARE(f.listedIds(), f.ids.mid(2, 3));
    QVERIFY(f.bar(false)->isHidden());
    QCOMPARE(f.barContents(true), QStringList({"▲", "mini:P1", "mini:P2", "▲"}));
    f.sidebar.pageDown();
    QVERIFY(!f.sidebar.isPageAnimating());
    QCOMPARE(f.sidebar.pageStart(), 2);

    // A press on a page arrow pages too.
    QLabel *up = nullptr;
    for (QLabel *label : f.bar(true)->findChildren<QLabel *>("pageUpArrow"))
        if (!label->isHidden())
            up = label;
    QVERIFY(up);
    press(up, QPoint(2, 2));
    QCOMPARE(f.sidebar.pageStart(), 1);
}

void TestProfileSidebar::pageBarsCountAndClamp()
{
    Fixture f(12);
    f.sidebar.ensureProfileVisible(f.ids.last());
    QCOMPARE(f.sidebar.pageStart(), 9);
    QCOMPARE(f.barContents(true),
             QStringList({"▲", "mini:P1", "mini:P2", "mini:P3", "mini:P4", "mini:P5", "+4", "▲"}));
    QVERIFY(f.bar(false)->isHidden());

    // Fewer profiles: the next rebuild pulls the page back to the last full page.
    for (int i = 0; i < 4; ++i)
        QVERIFY(f.store.deleteProfile(f.ids.at(i)));
    f.sidebar.renderProfiles();
    QCOMPARE(f.sidebar.pageStart(), 5);
    QCOMPARE(f.listedIds(), f.ids.mid(9, 3));
}

void TestProfileSidebar::jumpToProfile_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("index 6") << 0 << 6 << 5;
    QTest::newRow("index 9") << 0 << 9 << 7;
    QTest::newRow("index 0") << 7 << 0 << 0;
    QTest::newRow("index 1 from the end") << 7 << 1 << 0;
}

void TestProfileSidebar::jumpToProfile()
{
    QFETCH(int, start);
    QFETCH(int, index);
    QFETCH(int, expected);
    Fixture f(10);
    if (start > 0)
        f.sidebar.ensureProfileVisible(f.ids.at(start + 2));
    QCOMPARE(f.sidebar.pageStart(), start);

    // Through a mini avatar of the bar that shows the profile.
    const bool above = index < start;
    QLabel *mini = nullptr;
    for (QLabel *label : f.bar(above)->findChildren<QLabel *>("miniAvatar"))
        if (!label->isHidden() && label->property("profileId").toString() == f.ids.at(index))
            mini = label;
    if (mini)
        press(mini, QPoint(2, 2));
    else
        f.sidebar.jumpToProfile(f.ids.at(index));
    QCOMPARE(f.sidebar.pageStart(), expected);
    QVERIFY(f.sidebar.isPageAnimating());
    // While the transition runs, jumps change nothing.
    f.sidebar.jumpToProfile(f.ids.at(start == 0 ? 0 : 9));
    QCOMPARE(f.sidebar.pageStart(), expected);
    f.waitForPageTransition();
    QCOMPARE(f.listedIds(), f.ids.mid(expected, 3));
}

void TestProfileSidebar::transitionEndsOnRender()
{
    Fixture f(6);
    f.sidebar.pageDown();
    QVERIFY(f.sidebar.isPageAnimating());
    f.sidebar.renderProfiles();
    QVERIFY(!f.sidebar.isPageAnimating());
    f.sidebar.pageDown();
    QCOMPARE(f.sidebar.pageStart(), 2);
}

void TestProfileSidebar::selectionPagesWithoutAnimation()
{
    Fixture f(8);
    f.sidebar.setSelectedProfile(f.ids.at(6));
    QVERIFY(!f.sidebar.isPageAnimating());
    QCOMPARE(f.sidebar.pageStart(), 4); // last of its page
    QCOMPARE(f.listedIds().last(), f.ids.at(6));
    QCOMPARE(f.list()->currentRow(), 2);
    QVERIFY(f.row(2)->styleSheet().startsWith("background: " + Style::Color::Input));

    f.sidebar.setSelectedProfile(f.ids.at(1));
    QCOMPARE(f.sidebar.pageStart(), 1); // first of its page
    QCOMPARE(f.listedIds().first(), f.ids.at(1));
    QVERIFY(f.row(0)->styleSheet().startsWith("background: " + Style::Color::Input));

    // Every app switch selects the shown profile again: its row is not restyled.
    struct StyleChanges : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::StyleChange ? 1 : 0;
            return false;
        }
    } changes;
    f.row(0)->installEventFilter(&changes);
    f.sidebar.setSelectedProfile(f.ids.at(1));
    QCOMPARE(changes.count, 0);
    QVERIFY(f.row(0)->styleSheet().startsWith("background: " + Style::Color::Input));
    f.sidebar.setSelectedProfile(f.ids.at(2));
    QVERIFY(!f.row(0)->styleSheet().startsWith("background: " + Style::Color::Input));
    QVERIFY(f.row(1)->styleSheet().startsWith("background: " + Style::Color::Input));
}

// ---- colour frame ----------------------------------------------------------------------------

void TestProfileSidebar::frameGeometry()
{
    Fixture f(4, 600);
    f.sidebar.setSidebarMode(Style::Wide); // 2 per page, rows of 92 px
    QSignalSpy frames(&f.sidebar, &ProfileSidebar::profileFrameGeometryChanged);
    f.sidebar.setSelectedProfile(f.ids.at(2));
    QCOMPARE(f.sidebar.pageStart(), 1);
    QVERIFY(!f.bar(true)->isHidden());
    QCOMPARE(f.bar(true)->height(), 28);
    QCOMPARE(frames.last().at(0).toInt(), 51 + 28 + 92);
    QCOMPARE(frames.last().at(1).toInt(), 92);
    QCOMPARE(frames.last().at(2).value<QColor>(), f.store.getProfile(f.ids.at(2)).color);

    // The bridge entry has its own colour and sits first.
    f.sidebar.setTwVisible(true);
    f.sidebar.setSelectedProfile(ProfileSidebar::TwProfileId);
    QCOMPARE(frames.last().at(0).toInt(), 51 + 28);
    QCOMPARE(frames.last().at(2).value<QColor>(), QColor("#6366F1"));

    // Hidden again: selected but not listed, and not a stored profile: no frame.
    f.sidebar.setTwVisible(false);
    QCOMPARE(frames.last().at(0).toInt(), -1);
    QVERIFY(!frames.last().at(2).value<QColor>().isValid());
}

void TestProfileSidebar::frameOnPageBar()
{
    Fixture f(6);
    f.sidebar.setSelectedProfile(f.ids.at(0));
    QSignalSpy frames(&f.sidebar, &ProfileSidebar::profileFrameGeometryChanged);
    f.sidebar.pageDown();
    f.waitForPageTransition();
    QVERIFY(!frames.isEmpty());
    QWidget *up = f.bar(true);
    QCOMPARE(frames.last().at(0).toInt(), up->y());
    QCOMPARE(frames.last().at(1).toInt(), up->height());
    QCOMPARE(frames.last().at(0).toInt(), 51);
    QCOMPARE(frames.last().at(2).value<QColor>(), f.store.getProfile(f.ids.at(0)).color);

    f.sidebar.pageUp();
    f.waitForPageTransition();
    QCOMPARE(frames.last().at(0).toInt(), 51);
    QCOMPARE(frames.last().at(1).toInt(), 76);

    // Hidden below the page: the frame rests on the down bar.
    f.sidebar.setSelectedProfile(f.ids.at(5));
    f.sidebar.jumpToProfile(f.ids.at(0));
    f.waitForPageTransition();
    QWidget *down = f.bar(false);
    QCOMPARE(frames.last().at(0).toInt(), down->y());
    QCOMPARE(frames.last().at(1).toInt(), 28);
}

void TestProfileSidebar::frameWithoutProfiles()
{
    Fixture f(1);
    f.sidebar.setSelectedProfile(f.ids.at(0));
    QSignalSpy frames(&f.sidebar, &ProfileSidebar::profileFrameGeometryChanged);
    QSignalSpy visible(&f.sidebar, &ProfileSidebar::profilesVisibilityChanged);
    QVERIFY(f.store.deleteProfile(f.ids.at(0)));
    f.sidebar.renderProfiles();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.last().at(0).toInt(), -1);
    QCOMPARE(frames.last().at(1).toInt(), 0);
    QCOMPARE(visible.last().at(0).toBool(), false);
    QVERIFY(f.list()->isHidden());
    QVERIFY(f.sidebar.currentProfileId().isEmpty());
    // The add button sits in the middle of the free height.
    auto *add = f.sidebar.findChild<QPushButton *>("addProfileBtn");
    QTRY_VERIFY(qAbs((add->geometry().center().y() - 51) - (f.sidebar.height() - 51) / 2) <= 2);
}

// ---- items -----------------------------------------------------------------------------------

void TestProfileSidebar::itemHeights_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("apps");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("height");
    QTest::newRow("wide 3 expanded") << 2 << 3 << true << 192;
    QTest::newRow("wide 3 collapsed") << 2 << 3 << false << 92;
    QTest::newRow("normal 1 expanded") << 1 << 1 << true << 114;
    QTest::newRow("normal 20 expanded: capped") << 1 << 20 << true << 276;
    QTest::newRow("normal 0 expanded") << 1 << 0 << true << 76 + 25 + 6 + 7;
    QTest::newRow("compact") << 0 << 5 << true << 40;
}

void TestProfileSidebar::itemHeights()
{
    QFETCH(int, mode);
    QFETCH(int, apps);
    QFETCH(bool, expanded);
    QFETCH(int, height);
    Fixture f(1);
    f.sidebar.setSidebarMode(Style::SidebarMode(mode));
    QStringList appIds;
    for (int i = 0; i < apps; ++i)
        appIds << QString("a%1").arg(i);
    f.setApps(f.ids.at(0), makeApps(appIds), appIds.value(0));
    if (expanded)
        f.sidebar.toggleAppsExpansion(f.ids.at(0));
    QCOMPARE(f.list()->item(0)->sizeHint().height(), height);
    QCOMPARE(ProfileSidebar::itemHeight(Style::SidebarMode(mode), apps, expanded), height);
    QCOMPARE(f.row(0)->property("expanded").toBool(), expanded && mode != 0);
}

void TestProfileSidebar::appListOrderAndHeight()
{
    Fixture f(1);
    const QString p = f.ids.at(0);
    f.sidebar.markAppOpened(p, "A");
    f.sidebar.markAppOpened(p, "D");
    f.setApps(p, makeApps({"A", "B", "C", "D"}), "B");
    f.sidebar.toggleAppsExpansion(p);
    QCOMPARE(rowAppIds(f.row(0)), QStringList({"D", "A", "C"}));
    QVERIFY(f.row(0)->findChild<QWidget *>("addAppSlat"));
    QCOMPARE(f.sidebar.getAppIndicatorWidget(p, "B")->property("appId").toString(), QString("B"));
    // Opened apps get the stronger text colour and a full-opacity icon.
    const auto rows = f.row(0)->findChildren<QWidget *>("appRow");
    QVERIFY(rows.at(0)->findChild<QLabel *>()->graphicsEffect() == nullptr);
    QVERIFY(rows.at(2)->findChild<QLabel *>()->graphicsEffect() != nullptr);

    struct Case
    {
        int apps;
        int content;
        int area;
        Qt::ScrollBarPolicy policy;
    };
    const Case cases[] = {{3, 91, 91, Qt::ScrollBarAlwaysOff},
                          {10, 287, 200, Qt::ScrollBarAlwaysOn},
                          {1, 38, 38, Qt::ScrollBarAlwaysOff}};
    for (const Case &c : cases) {
        QStringList appIds;
        for (int i = 0; i < c.apps; ++i)
            appIds << QString("x%1").arg(i);
        f.setApps(p, makeApps(appIds), "x0");
        QScrollArea *area = f.sidebar.firstExpandedAppListWidget();
        QVERIFY2(area, qPrintable(QString::number(c.apps)));
        QCOMPARE(area->height(), c.area);
        QCOMPARE(area->widget()->height(), c.content);
        QCOMPARE(area->verticalScrollBarPolicy(), c.policy);
        QCOMPARE(rowAppIds(f.row(0)).size(), c.apps - 1);
        // The add-app row fits inside the content.
        QWidget *slat = area->widget()->findChild<QWidget *>("addAppSlat");
        QTRY_VERIFY(slat->geometry().bottom() < c.content);
    }

    f.sidebar.collapseProfile(p);
    QVERIFY(!f.sidebar.firstExpandedAppListWidget());
}

void TestProfileSidebar::appListWithUnknownCurrentApp()
{
    Fixture f(1);
    const QString p = f.ids.at(0);
    f.setApps(p, makeApps({"A", "B", "C"}), QString());
    f.sidebar.toggleAppsExpansion(p);
    // The tab shows the first app; the list leaves it out so that its rows fit the height.
    QVERIFY(f.sidebar.getAppIndicatorWidget(p, "A"));
    QCOMPARE(rowAppIds(f.row(0)), QStringList({"B", "C"}));
    QScrollArea *area = f.sidebar.firstExpandedAppListWidget();
    QWidget *slat = area->widget()->findChild<QWidget *>("addAppSlat");
    QTRY_VERIFY(slat->geometry().bottom() < area->widget()->height());
}

void TestProfileSidebar::indicatorAndRegisters()
{
    Fixture f(5);
    f.setApps(f.ids.at(0), makeApps({"A", "B"}), "B");
    f.setApps(f.ids.at(4), makeApps({"Z"}), "Z");
    QVERIFY(f.sidebar.getAppIndicatorWidget(f.ids.at(0), "B"));
    QVERIFY(!f.sidebar.getAppIndicatorWidget(f.ids.at(0), "A")); // not the primary app
    QVERIFY(!f.sidebar.getAppIndicatorWidget(f.ids.at(4), "Z")); // off the page
    QVERIFY(f.sidebar.getAppIndicatorWidget(f.ids.at(0), "B")->findChild<QWidget *>("focusDot"));

    const QString p = f.ids.at(0);
    f.sidebar.markAppOpened(p, "a");
    f.sidebar.markAppOpened(p, "b");
    f.sidebar.markAppOpened(p, "a");
    QCOMPARE(f.sidebar.openedAppsForProfile(p), QStringList({"a", "b"}));
    f.sidebar.unmarkAppOpened(p, "a");
    f.sidebar.unmarkAppOpened(p, "b");
    f.sidebar.unmarkAppOpened("unknown", "b");
    QVERIFY(f.sidebar.openedAppsForProfile(p).isEmpty());
}

void TestProfileSidebar::avatarsFallBackToInitial_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("picture");
    QTest::newRow("png data url") << pngDataUrl(64) << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("not base64 image") << "data:image/png;base64,bm90IGFuIGltYWdl" << false;
    QTest::newRow("no comma") << "data:image/png" << false;
    QTest::newRow("web address") << "https://example.org/a.png" << false;
    // Over the decoded-size cap: refused without decoding, the initial is shown.
    QTest::newRow("oversized") << "data:image/png;base64," +
                                      QString(ProfileSidebar::MaxDataImageBytes / 3 * 4 + 400, 'A')
                               << false;
}

void TestProfileSidebar::avatarsFallBackToInitial()
{
    QFETCH(QString, avatar);
    QFETCH(bool, picture);
    Profile profile;
    profile.id = "0123456789";
    profile.name = "émile";
    profile.color = QColor("#00ff00");
    profile.avatar = avatar;
    const QImage image = ProfileSidebar::renderProfileAvatar(profile, 50, 3).toImage();
    QCOMPARE(image.size(), QSize(50, 50));
    // The ring is the profile colour either way.
    QCOMPARE(image.pixelColor(25, 1).green(), 255);
    const QColor centre = image.pixelColor(25, 12);
    if (picture)
        QCOMPARE(centre, QColor(Qt::red));
    else
        QCOMPARE(centre.name(), QString(Style::Color::Button));
}

void TestProfileSidebar::appIconsFallBack_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("own");
    QTest::newRow("png data url") << pngDataUrl(32) << true;
    QTest::newRow("resource") << ":/icons/gmail.svg" << true;
    QTest::newRow("web address") << "https://example.org/favicon.ico" << false;
    QTest::newRow("device") << "/dev/zero" << false;
    QTest::newRow("folder") << "/tmp" << false;
    QTest::newRow("missing file") << "/nonexistent/icon.png" << false;
    QTest::newRow("undecodable data url") << "data:image/png;base64,AAAA" << false;
}

void TestProfileSidebar::appIconsFallBack()
{
    QFETCH(QString, icon);
    QFETCH(bool, own);
    const QPixmap pixmap = ProfileSidebar::loadAppIcon(icon, 16);
    const QPixmap fallback = ProfileSidebar::loadAppIcon(QString(), 16);
    if (own) {
        QCOMPARE(pixmap.size(), QSize(16, 16));
        QVERIFY(pixmap.toImage() != fallback.toImage());
    } else {
        QCOMPARE(pixmap.toImage(), fallback.toImage());
    }
}

// ---- the bridge entry ------------------------------------------------------------------------

namespace {
QLabel *relayDot(ProfileSidebar &sidebar)
{
    QWidget *row = sidebar.tidewranglerItemWidget();
    return row ? row->findChild<QLabel *>("twRelayDot") : nullptr;
}
} // namespace

void TestProfileSidebar::markupInNamesIsText()
{
    // Names come from synced data and page titles and are shown as written. Read as markup,
    // this one would make the label open the pipe it names and wait for a writer for ever.
    Fixture f(0);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.home.path()));
    QCOMPARE(::mkfifo("p", 0600), 0);
    const QString markup = QStringLiteral("<img src=p>");
    const QString p = f.store.createProfile(markup, Qt::red, QString());
    QList<AppInfo> apps = makeApps({"A", "B"});
    for (AppInfo &app : apps)
        app.name = markup;
    f.setApps(p, apps, "A");
    f.sidebar.toggleAppsExpansion(p);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the rows replaced

    int shown = 0;
    for (QLabel *label : f.sidebar.findChildren<QLabel *>()) {
        if (label->text() != markup)
            continue;
        ++shown;
        QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(markup));
    }
    QCOMPARE(shown, 3); // the profile's name, its app tab and the other app's row

    f.sidebar.setSidebarMode(Style::Compact);
    const QString tip = f.row(0)->findChild<QLabel *>()->toolTip();
    QVERIFY(!tip.isEmpty());
    QVERIFY(!tip.contains(markup)); // escaped, so the tool tip shows it as text
    QVERIFY(QDir::setCurrent(previous));
}

void TestProfileSidebar::relayDotGracePeriod()
{
    Fixture f(2);
    f.sidebar.setTwVisible(true);
    QVERIFY(relayDot(f.sidebar));
    QVERIFY(relayDot(f.sidebar)->styleSheet().contains(Style::Color::Disabled));
    QCOMPARE(relayDot(f.sidebar)->toolTip(), QString("Relay disconnected"));

    f.sidebar.setTwConnectionStatus(true);
    QVERIFY(relayDot(f.sidebar)->styleSheet().contains("#4CAF50"));
    QCOMPARE(relayDot(f.sidebar)->toolTip(), QString("Relay connected"));

    // A disconnection followed by a connection report within the second never shows.
    auto *timer = f.sidebar.findChild<QTimer *>("twDisconnectTimer");
    f.sidebar.setTwConnectionStatus(false);
    timer = f.sidebar.findChild<QTimer *>("twDisconnectTimer");
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(relayDot(f.sidebar)->styleSheet().contains("#4CAF50"));
    f.sidebar.setTwConnectionStatus(true);
    QVERIFY(!timer->isActive());

    // Rows rebuilt in between get a dot in the current state.
    f.sidebar.renderProfiles();
    QVERIFY(relayDot(f.sidebar)->styleSheet().contains("#4CAF50"));

    QSignalSpy fired(timer, &QTimer::timeout);
    f.sidebar.setTwConnectionStatus(false);
    QVERIFY(fired.wait(3000));
    QVERIFY(relayDot(f.sidebar)->styleSheet().contains(Style::Color::Disabled));
    QCOMPARE(relayDot(f.sidebar)->toolTip(), QString("Relay disconnected"));
    // Already disconnected: nothing to wait for.
    f.sidebar.setTwConnectionStatus(false);
    QVERIFY(!timer->isActive());

    // Compact: the dot carries no tooltip.
    f.sidebar.setSidebarMode(Style::Compact);
    QVERIFY(relayDot(f.sidebar));
    QVERIFY(relayDot(f.sidebar)->toolTip().isEmpty());
}

void TestProfileSidebar::badgeFollowsRebuilds()
{
    Fixture f(1);
    f.sidebar.setTwBadgeVisible(true); // entry not listed: nothing
    QVERIFY(!f.sidebar.findChild<QLabel *>("twBadge"));
    QSignalSpy visibility(&f.sidebar, &ProfileSidebar::twVisibilityChanged);
    f.sidebar.setTwVisible(true);
    QCOMPARE(visibility.size(), 1);
    QCOMPARE(f.listedIds().first(), ProfileSidebar::TwProfileId);

    f.sidebar.setTwBadgeVisible(true);
    QWidget *row = f.sidebar.tidewranglerItemWidget();
    auto *badge = row->findChild<QLabel *>("twBadge");
    QVERIFY(badge && !badge->isHidden());
    QCOMPARE(badge->size(), QSize(18, 18));
    QCOMPARE(badge->pos(), QPoint(row->width() - 22, 2));

    f.sidebar.renderProfiles();
    f.sidebar.setTwBadgeVisible(true);
    QWidget *newRow = f.sidebar.tidewranglerItemWidget();
    QVERIFY(newRow != row);
    QVERIFY(newRow->findChild<QLabel *>("twBadge"));
    f.sidebar.setTwBadgeVisible(false);
    QVERIFY(newRow->findChild<QLabel *>("twBadge")->isHidden());
    // The entry has no edit button and is never stored.
    QVERIFY(!newRow->findChild<QPushButton *>("profileEditBtn"));
    QVERIFY(!f.store.hasProfile(ProfileSidebar::TwProfileId));
}

// ---- input -----------------------------------------------------------------------------------

namespace {
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos,
               Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease
                                         ? Qt::NoButton
                                         : (type == QEvent::MouseMove ? Qt::LeftButton : button);
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A point inside a profile row that belongs to no control (the header's name area).
QPoint plainPoint(const Fixture &f, int listRow)
{
    const QRect r = f.rowRect(listRow);
    return QPoint(r.left() + r.width() / 2, r.top() + 14);
}
} // namespace

void TestProfileSidebar::pressMoveThreshold_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("selects");
    QTest::newRow("9 right") << QPoint(9, 0) << false;
    QTest::newRow("8 right") << QPoint(8, 0) << true;
    QTest::newRow("5+4") << QPoint(5, -4) << false;
    QTest::newRow("4+4") << QPoint(-4, 4) << true;
}

void TestProfileSidebar::pressMoveThreshold()
{
    QFETCH(QPoint, move);
    QFETCH(bool, selects);
    Fixture f(3);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);
    const QPoint p = plainPoint(f, 1);
    sendMouse(f.viewport(), QEvent::MouseButtonPress, p);
    QVERIFY(f.sidebar.findChild<QTimer *>("longPressTimer")->isActive());
    sendMouse(f.viewport(), QEvent::MouseMove, p + move);
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p + move);
    QCOMPARE(selected.size(), selects ? 1 : 0);
    if (selects)
        QCOMPARE(selected.first().first().toString(), f.ids.at(1));
}

void TestProfileSidebar::pressOnBridgeEntry()
{
    Fixture f(2);
    f.sidebar.setTwVisible(true);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);
    const QPoint p = plainPoint(f, 0);
    sendMouse(f.viewport(), QEvent::MouseButtonPress, p);
    QVERIFY(!f.sidebar.findChild<QTimer *>("longPressTimer")->isActive());
    sendMouse(f.viewport(), QEvent::MouseMove, p + QPoint(60, 40));
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p + QPoint(60, 40));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toString(), ProfileSidebar::TwProfileId);
    // A press on empty list space does nothing.
    sendMouse(f.viewport(), QEvent::MouseButtonPress, QPoint(5, f.viewport()->height() - 3));
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, QPoint(5, f.viewport()->height() - 3));
    QCOMPARE(selected.size(), 1);
}

void TestProfileSidebar::doubleClickSelectsOnce()
{
    Fixture f(2);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);
    const QPoint p = plainPoint(f, 1);
    sendMouse(f.viewport(), QEvent::MouseButtonPress, p);
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p);
    sendMouse(f.viewport(), QEvent::MouseButtonDblClick, p);
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p);
    QCOMPARE(selected.size(), 1);
    // A right button neither selects nor starts a long press.
    sendMouse(f.viewport(), QEvent::MouseButtonPress, p, Qt::RightButton);
    QVERIFY(!f.sidebar.findChild<QTimer *>("longPressTimer")->isActive());
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p, Qt::RightButton);
    QCOMPARE(selected.size(), 1);
}

void TestProfileSidebar::compactClickWidensFirst()
{
    Fixture f(2);
    f.sidebar.setPreferredSize(Style::Wide);
    f.sidebar.setSidebarMode(Style::Compact);
    int widthAtSelection = 0;
    connect(&f.sidebar, &ProfileSidebar::profileSelected, this,
            [&] { widthAtSelection = f.sidebar.width(); });
    const QPoint p = f.rowRect(1).center();
    sendMouse(f.viewport(), QEvent::MouseButtonPress, p);
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p);
    QCOMPARE(widthAtSelection, 260);
}

void TestProfileSidebar::widgetPresses()
{
    Fixture f(2);
    const QString p = f.ids.at(0);
    f.setApps(p, makeApps({"A", "B", "C"}), "A");
    f.sidebar.toggleAppsExpansion(p);

    QSignalSpy logo(&f.sidebar, &ProfileSidebar::logoClicked);
    QSignalSpy clicked(&f.sidebar, &ProfileSidebar::appClicked);
    QSignalSpy popout(&f.sidebar, &ProfileSidebar::appPopoutToTab);
    QSignalSpy addApp(&f.sidebar, &ProfileSidebar::addAppRequested);
    QSignalSpy edit(&f.sidebar, &ProfileSidebar::editProfileRequested);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);

    press(f.sidebar.findChild<QLabel *>("logoLabel"), QPoint(3, 3));
    QCOMPARE(logo.size(), 1);

    QWidget *tab = f.sidebar.getAppIndicatorWidget(p, "A");
    press(tab, QPoint(tab->width() - 10, 5)); // the arrow's zone
    QCOMPARE(clicked.size(), 0);
    press(tab, QPoint(5, 5));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.last(), QVariantList({p, "A"}));

    QWidget *row = f.row(0);
    auto arrows = row->findChildren<QPushButton *>("launchArrow");
    QCOMPARE(arrows.size(), 3); // the tab's and one per listed app
    QPushButton *rowArrow = nullptr;
    for (QPushButton *a : arrows)
        if (a->property("appId").toString() == "C")
            rowArrow = a;
    QVERIFY(rowArrow);
    QCOMPARE(rowArrow->property("appUrl").toString(), QString("https://C.example.org/"));
    QTest::mouseClick(rowArrow, Qt::LeftButton);
    QCOMPARE(popout.size(), 1);
    QCOMPARE(popout.last(), QVariantList({p, "C"}));
    QCOMPARE(clicked.size(), 1);

    press(row->findChild<QWidget *>("addAppSlat"), QPoint(5, 5));
    QCOMPARE(addApp.size(), 1);
    QCOMPARE(addApp.last().first().toString(), p);

    QTest::mouseClick(row->findChild<QPushButton *>("profileEditBtn"), Qt::LeftButton);
    QCOMPARE(edit.size(), 1);
    QCOMPARE(selected.size(), 0);
}

void TestProfileSidebar::expandClickKeepsWidgetUntilEventLoop()
{
    Fixture f(2);
    const QString p = f.ids.at(1);
    f.setApps(p, makeApps({"A", "B"}), "A");
    QPointer<QWidget> button = f.row(1)->findChild<QWidget *>("expandBtn");
    QVERIFY(button);
    press(button, QPoint(3, 3));
    QVERIFY(f.sidebar.isExpanded(p));
    QVERIFY(f.sidebar.firstExpandedAppListWidget());
    QVERIFY(button); // its handler has returned; deletion waits for the event loop
    QTRY_VERIFY(!button);

    // A second profile's expansion closes the first; twice closes all.
    f.setApps(f.ids.at(0), makeApps({"X", "Y"}), "X");
    f.sidebar.toggleAppsExpansion(f.ids.at(0));
    QVERIFY(f.sidebar.isExpanded(f.ids.at(0)));
    QVERIFY(!f.sidebar.isExpanded(p));
    f.sidebar.toggleAppsExpansion(f.ids.at(0));
    QVERIFY(!f.sidebar.isExpanded(f.ids.at(0)));

    // No e-mail and no avatar: no expand button.
    Fixture plain(1, 800, false);
    plain.setApps(plain.ids.at(0), makeApps({"A"}), "A");
    QVERIFY(!plain.row(0)->findChild<QWidget *>("expandBtn"));
    QVERIFY(plain.row(0)->findChild<QWidget *>("appTab"));
}

void TestProfileSidebar::appSwitchAnimation()
{
    Fixture f(1);
    const QString p = f.ids.at(0);
    f.setApps(p, makeApps({"A", "B", "C", "D"}), "A");
    f.sidebar.toggleAppsExpansion(p);
    QCOMPARE(rowAppIds(f.row(0)), QStringList({"B", "C", "D"}));
    QSignalSpy clicked(&f.sidebar, &ProfileSidebar::appClicked);

    const auto rows = f.row(0)->findChildren<QWidget *>("appRow");
    const QPoint rowB = rows.at(0)->mapTo(f.viewport(), QPoint(0, 0));
    press(rows.at(2), QPoint(5, 5));
    QVERIFY(f.sidebar.isAppSwitchAnimating());
    QCOMPARE(clicked.size(), 0);

    // Ghosts in the viewport stand in for the tab and the rows; the real ones are transparent.
    auto *tabEffect = qobject_cast<QGraphicsOpacityEffect *>(
        f.sidebar.getAppIndicatorWidget(p, "A")->graphicsEffect());
    QVERIFY(tabEffect);
    QCOMPARE(tabEffect->opacity(), 0.0);
    auto *group = f.sidebar.findChild<QParallelAnimationGroup *>();
    QVERIFY(group);
    // Incoming, outgoing and the two rows above the clicked one.
    QCOMPARE(group->animationCount(), 4);
    auto *shiftB = qobject_cast<QPropertyAnimation *>(group->animationAt(2));
    QCOMPARE(shiftB->duration(), 250);
    QCOMPARE(shiftB->startValue().toPoint(), rowB);
    QCOMPARE(shiftB->endValue().toPoint(), rowB + QPoint(0, 32));

    // Clicks while it runs are ignored.
    press(rows.at(0), QPoint(5, 5));
    press(f.sidebar.getAppIndicatorWidget(p, "A"), QPoint(5, 5));
    QCOMPARE(clicked.size(), 0);

    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first(), QVariantList({p, "D"}));
    QVERIFY(!f.sidebar.isAppSwitchAnimating());
    QTest::qWait(100);
    QCOMPARE(clicked.size(), 1);
}

void TestProfileSidebar::appSwitchSurvivesRerender()
{
    Fixture f(1);
    const QString p = f.ids.at(0);
    f.setApps(p, makeApps({"A", "B", "C"}), "A");
    f.sidebar.toggleAppsExpansion(p);
    QSignalSpy clicked(&f.sidebar, &ProfileSidebar::appClicked);
    press(f.row(0)->findChildren<QWidget *>("appRow").at(1), QPoint(5, 5));
    QVERIFY(f.sidebar.isAppSwitchAnimating());
    f.sidebar.updateProfiles(f.m_apps, f.m_current); // e.g. a favicon arrived
    QVERIFY(!f.sidebar.isAppSwitchAnimating());
    QCOMPARE(clicked.size(), 0); // delivered from the event loop, not mid-render
    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first(), QVariantList({p, "C"}));
    QTest::qWait(350);
    QCOMPARE(clicked.size(), 1);
}

// ---- drag ------------------------------------------------------------------------------------

namespace {
// Presses a row, waits for the long press and starts the drag.
bool beginDrag(Fixture &f, int listRow, QPoint *pressPoint = nullptr)
{
    const QPoint p = plainPoint(f, listRow);
    QCursor::setPos(f.viewport()->mapToGlobal(p));
    auto *timer = f.sidebar.findChild<QTimer *>("longPressTimer");
    QSignalSpy fired(timer, &QTimer::timeout);
    sendMouse(f.viewport(), QEvent::MouseButtonPress, p);
    if (!fired.wait(3000))
        return false;
    if (pressPoint)
        *pressPoint = p;
    return true;
}

QStringList order(const QStringList &ids, const QString &indices)
{
    QStringList out;
    for (const QString &i : indices.split(','))
        out << ids.at(i.toInt());
    return out;
}
} // namespace

void TestProfileSidebar::rerenderKeepsOnlyUnchangedRows_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("other profile selected") << "select" << true;
    QTest::newRow("app renamed") << "rename" << false;
    QTest::newRow("app icon") << "icon" << false;
    QTest::newRow("large app icon, same length") << "large icon" << false;
    QTest::newRow("app opened") << "open" << true;
    QTest::newRow("current app") << "current" << true;
    QTest::newRow("current app, expanded") << "current expanded" << true;
    QTest::newRow("opened and current, expanded") << "open current expanded" << true;
    QTest::newRow("avatar") << "avatar" << false;
    QTest::newRow("expanded") << "expand" << false;
    QTest::newRow("theme") << "theme" << false;
    QTest::newRow("mode") << "mode" << false;
    QTest::newRow("app switch played") << "animation" << true;
}

// A rebuild moves a row that shows the same as before to the new list, and updates one that
// only shows another current or open app in place; a row whose content changed in any other
// way is built anew. None is shown stale: an updated row shows what a new one would.
void TestProfileSidebar::rerenderKeepsOnlyUnchangedRows()
{
    QFETCH(QString, change);
    QFETCH(bool, kept);
    Fixture f(2);
    const QString p = f.ids.at(0);
    f.setApps(p, makeApps({"A", "B", "C"}), "A");
    f.sidebar.setSelectedProfile(p);
    QPointer<QWidget> before = f.row(0);

    if (change == "select") {
        f.sidebar.setSelectedProfile(f.ids.at(1));
    } else if (change == "rename") {
        f.m_apps[p][1].name = "Renamed";
    } else if (change == "icon") {
        f.m_apps[p][1].icon = pngDataUrl(8);
    } else if (change == "large icon") {
        // Long picture texts are keyed by what the last rebuild hashed: another picture of the
        // same length must still count as a change.
        f.m_apps[p][1].icon = pngDataUrl(64, Qt::red);
        f.sidebar.updateProfiles(f.m_apps, f.m_current);
        before = f.row(0);
        const QString blue = pngDataUrl(64, Qt::blue);
        QVERIFY(blue.size() == f.m_apps[p][1].icon.size() && blue.size() > 256);
        f.m_apps[p][1].icon = blue;
    } else if (change.startsWith("open") || change.startsWith("current")) {
        if (change.endsWith("expanded")) {
            f.sidebar.toggleAppsExpansion(p);
            f.sidebar.markAppOpened(p, "A");
            f.sidebar.updateProfiles(f.m_apps, f.m_current);
            before = f.row(0);
        }
        if (change.startsWith("open"))
            f.sidebar.markAppOpened(p, "C");
        if (change.contains("current"))
            f.m_current[p] = "B";
    } else if (change == "avatar") {
        f.store.setAvatar(p, pngDataUrl(8));
    } else if (change == "expand") {
        f.sidebar.toggleAppsExpansion(p);
    } else if (change == "theme") {
        Style::setDarkMode(false);
        f.sidebar.applyTheme();
        Style::setDarkMode(true);
    } else if (change == "mode") {
        f.sidebar.setSidebarMode(Style::Wide);
    } else if (change == "animation") {
        f.sidebar.toggleAppsExpansion(p);
        before = f.row(0);
        press(f.row(0)->findChildren<QWidget *>("appRow").at(0), QPoint(5, 5));
        QVERIFY(f.sidebar.isAppSwitchAnimating());
    }
    f.sidebar.updateProfiles(f.m_apps, f.m_current);
    QCOMPARE(f.row(0) == before.data(), kept);
    // The highlight follows the selection on kept rows too.
    const bool selected = f.sidebar.currentProfileId() == p;
    QCOMPARE(f.row(0)->styleSheet().startsWith("background: " + Style::Color::Input), selected);
    QCOMPARE(f.row(1)->styleSheet().startsWith("background: " + Style::Color::Input), !selected);
    if (change == "animation") {
        for (QWidget *row : f.row(0)->findChildren<QWidget *>("appRow"))
            QVERIFY(!row->graphicsEffect()); // no row left transparent by the animation
        QTRY_VERIFY(!f.sidebar.isAppSwitchAnimating());
    }
    if (kept && change != "nothing" && change != "select") {
        // The same state built anew (collapsing and expanding twice rebuilds the row).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList updated = shownApps(f.row(0));
        QVERIFY(!updated.isEmpty());
        f.sidebar.toggleAppsExpansion(p);
        f.sidebar.toggleAppsExpansion(p);
        QVERIFY(f.row(0) != before.data());
        QCOMPARE(updated, shownApps(f.row(0)));
    }
}

void TestProfileSidebar::dragOutcomes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("bridge");
    QTest::addColumn<int>("pageStart");
    QTest::addColumn<int>("fromRow");   // list row pressed
    QTest::addColumn<int>("dropRow");   // page row the pointer goes to (count = after the last)
    QTest::addColumn<bool>("atMiddle"); // pointer exactly at the row's vertical middle
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("written");

    QTest::newRow("A below C") << 3 << false << 0 << 0 << 3 << false << "1,2,0" << true;
    QTest::newRow("C above A") << 3 << false << 0 << 2 << 0 << false << "2,0,1" << true;
    QTest::newRow("B just above itself") << 3 << false << 0 << 1 << 1 << false << "0,1,2" << false;
    QTest::newRow("B just below itself") << 3 << false << 0 << 1 << 2 << false << "0,1,2" << false;
    QTest::newRow("middle counts as below") << 3 << false << 0 << 0 << 1 << true << "1,0,2" << true;
    QTest::newRow("bridge entry stays first")
        << 3 << true << 0 << 2 << 0 << false << "1,0,2" << true;
    QTest::newRow("second page") << 6 << false << 3 << 0 << 3 << false << "0,1,2,4,5,3" << true;
}

void TestProfileSidebar::dragOutcomes()
{
    QFETCH(int, count);
    QFETCH(bool, bridge);
    QFETCH(int, pageStart);
    QFETCH(int, fromRow);
    QFETCH(int, dropRow);
    QFETCH(bool, atMiddle);
    QFETCH(QString, expected);
    QFETCH(bool, written);

    Fixture f(count);
    f.sidebar.setTwVisible(bridge);
    if (pageStart > 0)
        f.sidebar.ensureProfileVisible(f.ids.at(pageStart + 2));
    QCOMPARE(f.sidebar.pageStart(), pageStart);
    const int offset = bridge ? 1 : 0;
    const QString moved = f.listedIds().at(fromRow);
    f.sidebar.setSelectedProfile(moved);

    const QByteArray before = TestKit::readFile(f.store.filePath());
    QSignalSpy changed(&f.store, &ProfileManager::profilesChanged);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);
    QSignalSpy frames(&f.sidebar, &ProfileSidebar::profileFrameGeometryChanged);

    QVERIFY(beginDrag(f, fromRow));
    QVERIFY(f.sidebar.isDragging());
    const int pageRows = f.list()->count() - offset;
    int y = 0;
    if (dropRow < pageRows) {
        const QRect r = f.rowRect(dropRow + offset);
        y = atMiddle ? r.top() + r.height() / 2 : r.top() + 2;
    } else {
        y = f.rowRect(f.list()->count() - 1).bottom() - 1;
    }
    const QPoint target(20, y);
    sendMouse(f.viewport(), QEvent::MouseMove, target);
    auto *indicator = f.viewport()->findChild<QWidget *>("dropIndicator");
    QVERIFY(indicator);
    QCOMPARE(indicator->isHidden(), !written);
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, target);
    QVERIFY(!f.sidebar.isDragging());

    QCOMPARE(f.store.profileIds(), order(f.ids, expected));
    QCOMPARE(changed.size(), written ? 1 : 0);
    if (!written)
        QCOMPARE(TestKit::readFile(f.store.filePath()), before);
    else
        QCOMPARE(ProfileManager(f.store.filePath()).profileIds(), order(f.ids, expected));
    QCOMPARE(selected.size(), 0);
    QVERIFY(!f.listedIds().contains(ProfileSidebar::TwProfileId) ||
            f.listedIds().first() == ProfileSidebar::TwProfileId);

    if (written) {
        // The selection keeps its highlight and the frame follows the row.
        const int row = f.listedIds().indexOf(moved);
        QVERIFY(row >= 0);
        QVERIFY(f.row(row)->styleSheet().startsWith("background: " + Style::Color::Input));
        QVERIFY(!frames.isEmpty());
        QTRY_COMPARE(frames.last().at(0).toInt(), f.row(row)->mapTo(&f.sidebar, QPoint()).y());
    }
}

void TestProfileSidebar::dragGhostStaysInViewport()
{
    Fixture f(3);
    QPoint p;
    QVERIFY(beginDrag(f, 1, &p));
    auto *ghost = f.viewport()->findChild<QLabel *>("dragGhost");
    QVERIFY(ghost);
    QCOMPARE(f.row(1)->graphicsEffect() != nullptr, true);
    sendMouse(f.viewport(), QEvent::MouseMove, QPoint(10, -500));
    QCOMPARE(ghost->y(), 0);
    sendMouse(f.viewport(), QEvent::MouseMove, QPoint(10, 5000));
    QCOMPARE(ghost->y(), f.viewport()->height() - ghost->height());
    sendMouse(f.viewport(), QEvent::MouseMove, p);
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p);
    QCOMPARE(f.store.profileIds(), f.ids);
    QTRY_VERIFY(!f.viewport()->findChild<QLabel *>("dragGhost"));
}

void TestProfileSidebar::dragWithSyntheticInput()
{
    // QTest's widget events leave the platform cursor wherever it was.
    Fixture f(3);
    QCursor::setPos(QPoint(5000, 5000));
    auto *timer = f.sidebar.findChild<QTimer *>("longPressTimer");
    QSignalSpy fired(timer, &QTimer::timeout);
    const QPoint p = plainPoint(f, 0);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QVERIFY(fired.wait(3000));
    QVERIFY(f.sidebar.isDragging());
    const QPoint below(20, f.rowRect(2).bottom() - 1);
    QTest::mouseMove(f.viewport(), below);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(f.store.profileIds(), order(f.ids, "1,2,0"));
}

void TestProfileSidebar::dragGivesUpAfterDrift()
{
    Fixture f(3);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);
    const QPoint p = plainPoint(f, 0);
    auto *timer = f.sidebar.findChild<QTimer *>("longPressTimer");
    QSignalSpy fired(timer, &QTimer::timeout);
    sendMouse(f.viewport(), QEvent::MouseButtonPress, p);
    // The pointer drifted without move events reaching the sidebar.
    QCursor::setPos(f.viewport()->mapToGlobal(p + QPoint(5, 4)));
    QVERIFY(fired.wait(3000));
    QVERIFY(!f.sidebar.isDragging());
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p);
    QCOMPARE(selected.size(), 0);
}

void TestProfileSidebar::singleRowHoldSelects()
{
    Fixture f(1);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);
    QPoint p;
    QVERIFY(beginDrag(f, 0, &p));
    QVERIFY(!f.sidebar.isDragging());
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, p);
    QCOMPARE(selected.size(), 1);
}

void TestProfileSidebar::rebuildCancelsDrag()
{
    Fixture f(3);
    QSignalSpy selected(&f.sidebar, &ProfileSidebar::profileSelected);
    QVERIFY(beginDrag(f, 0));
    QVERIFY(f.sidebar.isDragging());
    const QPoint below(20, f.rowRect(2).bottom() - 1);
    sendMouse(f.viewport(), QEvent::MouseMove, below);
    f.sidebar.updateProfiles({}, {});
    QVERIFY(!f.sidebar.isDragging());
    QVERIFY(QWidget::mouseGrabber() != f.viewport());
    sendMouse(f.viewport(), QEvent::MouseButtonRelease, below);
    QCOMPARE(f.store.profileIds(), f.ids);
    QCOMPARE(selected.size(), 0);
}

TSV_TEST_MAIN(TestProfileSidebar)
#include "tst_profilesidebar.moc"
