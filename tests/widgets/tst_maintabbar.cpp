#include <QApplication>
#include <QBuffer>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QWidgetAction>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

#include "MainTabBarTestKit.h"
#include "ScreenPixels.h"
#include "TestKit.h"
#include "style/Style.h"
#include "widgets/FocusIndicator.h"
#include "widgets/MainTabBar.h"

namespace {

using TabBarTest::press;
using TabBarTest::tabContainer;
using TabBarTest::withMenu;

const QString Profile = QStringLiteral("prof_1");

QList<Tab> makeTabs(int count, const QString &groupId = QString(), int firstNumber = 1)
{
    QList<Tab> tabs;
    for (int i = 0; i < count; ++i) {
        Tab tab;
        tab.id = QStringLiteral("t%1").arg(firstNumber + i);
        tab.title = QStringLiteral("Tab number %1").arg(firstNumber + i);
        tab.groupId = groupId;
        tabs << tab;
    }
    return tabs;
}

QString pngDataUrl(int side, QColor color = Qt::red)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(buffer.data().toBase64());
}

// The widgets of the tab area in layout order (tab items, gaps and chip wrappers).
QList<QWidget *> areaItems(MainTabBar &bar)
{
    QList<QWidget *> widgets;
    QLayout *layout = tabContainer(bar)->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *widget = layout->itemAt(i)->widget())
            widgets << widget;
    }
    return widgets;
}

QWidget *bodyOf(QWidget *item)
{
    const QList<QWidget *> children = item->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->property("tabId").isValid())
            return child;
    }
    return nullptr;
}

// Tab items in layout order (the items that hold a tab body).
QList<QWidget *> tabItems(MainTabBar &bar)
{
    QList<QWidget *> items;
    for (QWidget *widget : areaItems(bar)) {
        if (bodyOf(widget))
            items << widget;
    }
    return items;
}

QStringList shownTabIds(MainTabBar &bar)
{
    QStringList ids;
    for (QWidget *item : tabItems(bar))
        ids << bodyOf(item)->property("tabId").toString();
    return ids;
}

QWidget *itemOfTab(MainTabBar &bar, const QString &tabId)
{
    for (QWidget *item : tabItems(bar)) {
        if (bodyOf(item)->property("tabId").toString() == tabId)
            return item;
    }
    return nullptr;
}

QPushButton *closeButtonOf(QWidget *item)
{
    QWidget *body = bodyOf(item);
    return body ? body->findChild<QPushButton *>() : nullptr;
}

QPushButton *overflowButton(MainTabBar &bar)
{
    for (QPushButton *button : bar.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("»"))
            return button;
    }
    return nullptr;
}

QWidget *openPopup(MainTabBar &bar)
{
    for (QWidget *popup : bar.findChildren<QWidget *>(QStringLiteral("overflowPopup"))) {
        if (popup->isVisible())
            return popup;
    }
    return nullptr;
}

void layoutNow()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

// Shows the bar with its state already set, so that the one render after showing is the only
// one queued, and waits for it.
void showBar(MainTabBar &bar, int width)
{
    bar.resize(width, bar.height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QTRY_VERIFY(!tabItems(bar).isEmpty());
    layoutNow();
}

// Every widget of the tab area in layout order, each with what a rebuild would give it: its
// place in the container, its fixed sizes, the properties the sheet selects on and its text.
QStringList areaSnapshot(MainTabBar &bar)
{
    QWidget *container = tabContainer(bar);
    QStringList lines;
    auto describe = [&](QWidget *widget) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            text = button->text();
        const QPoint at = widget->mapTo(container, QPoint(0, 0));
        lines << QStringLiteral("%1#%2 at %3,%4 %5x%6 min %7x%8 max %9x%10 shown %11 "
                                "active %12 tab %13 \"%14\" bg %15")
                     .arg(QString::fromLatin1(widget->metaObject()->className()),
                          widget->objectName())
                     .arg(at.x())
                     .arg(at.y())
                     .arg(widget->width())
                     .arg(widget->height())
                     .arg(widget->minimumWidth())
                     .arg(widget->minimumHeight())
                     .arg(widget->maximumWidth())
                     .arg(widget->maximumHeight())
                     .arg(widget->isVisibleTo(container))
                     .arg(widget->property("active").toString(),
                          widget->property("tabId").toString(), text,
                          widget->palette().color(widget->backgroundRole()).name());
    };
    for (QWidget *item : areaItems(bar)) {
        describe(item);
        const QList<QWidget *> children = item->findChildren<QWidget *>();
        for (QWidget *child : children)
            describe(child);
    }
    return lines;
}

// The bar width that leaves `available` pixels for the tabs.
int widthForAvailable(int available)
{
    MainTabBar probe;
    probe.updateTabs(makeTabs(1), QString(), Profile, {});
    probe.setLoggedIn(true);
    showBar(probe, 1200);
    return available + probe.width() - probe.computeAvailableTabWidth();
}

} // namespace

class TestMainTabBar : public QObject
{
    Q_OBJECT

private slots:
    void compressedMiddle_data();
    void compressedMiddle();
    void visibleAndOverflow_data();
    void visibleAndOverflow();

    void wideBarShowsFullTabs();
    void narrowTabsOverflow();
    void activeTabTakesLastVisibleSlot();
    void groupChipsAndGaps();
    void groupModeTabsHaveNoPopout();
    void buttonStates_data();
    void buttonStates();

    void popoutControls();
    void groupChipTextsAreReadable_data();
    void groupChipTextsAreReadable();
    void eventFilterDispatch();
    void closeSequence_data();
    void closeSequence();
    void overflowPopupRows();
    void overflowPopupCloseSlidesRows();
    void tabAreaLooks();
    void overflowListFitsTheScreen_data();
    void overflowListFitsTheScreen();
    void heavyProfileBuildsWhatIsShown();
    void activeTabMarkFollowsLayout();
    void switchLooksAsARebuild_data();
    void switchLooksAsARebuild();
    void theSameContentKeepsItsItems_data();
    void theSameContentKeepsItsItems();

    void groupColorHex_data();
    void groupColorHex();
    void groupChipMenu();
    void groupChipMenuRename_data();
    void groupChipMenuRename();

    void favicons_data();
    void favicons();
    void hiddenAndNarrowBarsStayIdle();
    void resizeBurstRendersOnce();
    void markupInTitlesIsText();
    void controlsBesideTheTabsKeepTheWindowWidth_data();
    void controlsBesideTheTabsKeepTheWindowWidth();
    void vaultMarksFollowTheTheme();
    void closeMarkIsAPlainCross_data();
    void closeMarkIsAPlainCross();
};

void TestMainTabBar::compressedMiddle_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("expected");

    QTest::newRow("three on a wide bar") << 3 << 1200 << 127;
    QTest::newRow("exactly fits") << 4 << 4 * 200 + 9 << 127;
    QTest::newRow("one pixel short") << 4 << 4 * 200 + 8 << 126;
    QTest::newRow("two squeezed") << 2 << 300 << 75;
    QTest::newRow("five in 500 hit the minimum") << 5 << 500 << 40;
    QTest::newRow("one tab in no room") << 1 << 50 << 40;
    QTest::newRow("no tabs") << 0 << 0 << 127;
    QTest::newRow("no tabs, negative room") << 0 << -10 << 127;
}

void TestMainTabBar::compressedMiddle()
{
    QFETCH(int, count);
    QFETCH(int, available);
    QFETCH(int, expected);
    QCOMPARE(MainTabBar::computeCompressedMiddle(count, available, 30, 43, 3, 127, 40), expected);
}

void TestMainTabBar::visibleAndOverflow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("itemWidth");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<QList<int>>("overflow");

    // The reserve is the overflow button plus the row spacing: 28 + 8.
    QTest::newRow("five of 113 in 500")
        << 5 << -1 << 113 << 500 << QList<int>{0, 1, 2, 3} << QList<int>{4};
    QTest::newRow("active sixth of eight")
        << 8 << 5 << 113 << 500 << QList<int>{0, 1, 2, 5} << QList<int>{4, 3, 6, 7};
    QTest::newRow("active already visible")
        << 8 << 2 << 113 << 500 << QList<int>{0, 1, 2, 3} << QList<int>{4, 5, 6, 7};
    QTest::newRow("all fit without reserve")
        << 3 << 0 << 200 << 606 << QList<int>{0, 1, 2} << QList<int>{};
    QTest::newRow("single tab that does not fit")
        << 1 << 0 << 200 << 50 << QList<int>{0} << QList<int>{};
    QTest::newRow("never fewer than one shown")
        << 3 << 2 << 200 << 100 << QList<int>{2} << QList<int>{1, 0};
    QTest::newRow("no tabs") << 0 << -1 << 113 << 500 << QList<int>{} << QList<int>{};
}

void TestMainTabBar::visibleAndOverflow()
{
    QFETCH(int, count);
    QFETCH(int, active);
    QFETCH(int, itemWidth);
    QFETCH(int, available);
    QFETCH(QList<int>, visible);
    QFETCH(QList<int>, overflow);
    const TabOverflowSplit split =
        MainTabBar::computeVisibleAndOverflow(count, active, itemWidth, 3, available, 36);
    QCOMPARE(split.visible, visible);
    QCOMPARE(split.overflow, overflow);
}

void TestMainTabBar::closeMarkIsAPlainCross_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

// The tab's close mark is a bare cross in the theme's text colour, not the window title's boxed
// one: its centre is painted, the middle of each edge (where a box would run) is not.
void TestMainTabBar::closeMarkIsAPlainCross()
{
    QFETCH(bool, dark);
    Style::setDarkMode(dark);
    const auto restore = qScopeGuard([] { Style::setDarkMode(true); });
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(2), QStringLiteral("t1"), Profile, {});
    showBar(bar, 1400);
    QPushButton *close = closeButtonOf(tabItems(bar).at(1));
    QVERIFY(close);
    const QImage mark =
        close->icon().pixmap(QSize(10, 10)).toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!mark.isNull());
    const int w = mark.width();
    const int h = mark.height();
    const QColor centre = mark.pixelColor(w / 2, h / 2);
    QVERIFY(centre.alpha() > 128);
    const QColor text(Style::Color::Secondary);
    QVERIFY2(qAbs(centre.red() - text.red()) < 40 && qAbs(centre.blue() - text.blue()) < 40,
             qPrintable(centre.name()));
    for (const QPoint edge :
         {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        QVERIFY2(mark.pixelColor(edge).alpha() < 40,
                 qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
}

void TestMainTabBar::wideBarShowsFullTabs()
{
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(3), QStringLiteral("t2"), Profile, {});
    showBar(bar, 1400);

    const QList<QWidget *> items = tabItems(bar);
    QCOMPARE(items.size(), 3);
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->width(), 200);
        QCOMPARE(bodyOf(items.at(i))->width(), 179);
        if (i > 0)
            QCOMPARE(items.at(i)->x() - items.at(i - 1)->geometry().right() - 1, 3);
    }
    // The active tab is a pixel taller so that it overlaps the bar's edge.
    QCOMPARE(items.at(1)->height(), 29);
    QCOMPARE(items.at(0)->height(), 28);
    QCOMPARE(bar.getActiveTabWidget(), bodyOf(items.at(1)));
    QVERIFY(!overflowButton(bar)->isVisible());
}

void TestMainTabBar::narrowTabsOverflow()
{
    const int width = widthForAvailable(500);
    MainTabBar bar;
    bar.setLoggedIn(true);
    QList<Tab> tabs = makeTabs(5);
    tabs[4].isPinned = true;
    bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {});
    showBar(bar, width);
    QCOMPARE(bar.computeAvailableTabWidth(), 500);

    QCOMPARE(shownTabIds(bar), (QStringList{"t1", "t2", "t3", "t4"}));
    for (QWidget *item : tabItems(bar))
        QCOMPARE(item->width(), 113);
    QPushButton *more = overflowButton(bar);
    QVERIFY(more->isVisible());

    QTest::mouseClick(more, Qt::LeftButton);
    QWidget *popup = openPopup(bar);
    QVERIFY(popup);
    // Directly below "»", left-aligned with it (the offscreen platform shifts every top-level
    // window by its 2 px frame margin, popups included).
    const QPoint offset = popup->pos() - more->mapToGlobal(QPoint(0, more->height()));
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    const QList<QWidget *> entries = popup->findChildren<QWidget *>();
    QWidget *entry = nullptr;
    for (QWidget *candidate : entries) {
        if (candidate->property("tabId").toString() == QStringLiteral("t5"))
            entry = candidate;
    }
    QVERIFY(entry);
    // A pinned tab has no close button in the popup either.
    QVERIFY(!entry->findChild<QPushButton *>());
    popup->close();
}

void TestMainTabBar::activeTabTakesLastVisibleSlot()
{
    const int width = widthForAvailable(500);
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(8), QStringLiteral("t6"), Profile, {});
    showBar(bar, width);

    QCOMPARE(shownTabIds(bar), (QStringList{"t1", "t2", "t3", "t6"}));
    QCOMPARE(itemOfTab(bar, "t6")->height(), 29);
}

void TestMainTabBar::groupChipsAndGaps()
{
    TabGroup open;
    open.id = QStringLiteral("grp_open");
    open.name = QStringLiteral("Work");
    open.color = 4;
    TabGroup shut;
    shut.id = QStringLiteral("grp_shut");
    shut.color = 2;
    shut.isCollapsed = true;

    // t1 | chip(open) t2 t3 | chip(shut) [t4 hidden] | t5
    QList<Tab> tabs = makeTabs(1);
    tabs << makeTabs(2, open.id, 2) << makeTabs(1, shut.id, 4) << makeTabs(1, QString(), 5);

    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {open, shut});
    showBar(bar, 1600);

    QCOMPARE(shownTabIds(bar), (QStringList{"t1", "t2", "t3", "t5"}));
    QStringList kinds;
    for (QWidget *widget : areaItems(bar)) {
        if (widget->property("groupId").isValid())
            kinds << QStringLiteral("chip:") + widget->property("groupId").toString();
        else if (bodyOf(widget))
            kinds << bodyOf(widget)->property("tabId").toString();
        else
            kinds << QStringLiteral("gap");
    }
    QCOMPARE(kinds,
             (QStringList{"t1", "gap", "chip:grp_open", "t2", "t3", "gap", "chip:grp_shut", "t5"}));

    // Grouped tabs carry the group's colour underline and are 2 px taller.
    QWidget *grouped = itemOfTab(bar, "t2");
    QCOMPARE(grouped->height(), 30);
    QWidget *underline = grouped->layout()->itemAt(1)->widget();
    QVERIFY(underline->styleSheet().contains(QLatin1String("#81C995")));
    QCOMPARE(itemOfTab(bar, "t5")->height(), 28);

    QWidget *openChip = areaItems(bar).at(2);
    QCOMPARE(openChip->height(), 22);
    QVERIFY(openChip->width() >= 20 && openChip->width() <= 200);
    QVERIFY(openChip->findChild<QPushButton *>()); // its pop-out button
}

void TestMainTabBar::groupModeTabsHaveNoPopout()
{
    MainTabBar bar;
    bar.setGroupMode(true);
    bar.setGroupMode(true);
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(2), QStringLiteral("t1"), Profile, {});
    showBar(bar, 1400);

    for (const char *name : {"profileAvatar", "vaultContainer", "timerContainer"})
        QVERIFY2(!bar.findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
    const QList<QWidget *> items = tabItems(bar);
    QCOMPARE(items.at(0)->width(), 127 + 52);
    QCOMPARE(items.at(0)->findChildren<QPushButton *>().size(), 1); // only the close button
}

void TestMainTabBar::buttonStates_data()
{
    QTest::addColumn<QString>("profileId");
    QTest::addColumn<int>("tabCount");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("plusShown");
    QTest::addColumn<QString>("plusText");
    QTest::addColumn<bool>("groupsShown");
    QTest::addColumn<bool>("tabsShown");

    QTest::newRow("no profile") << QString() << 0 << false << true << "New Tab" << false << false;
    QTest::newRow("no profile, logged in")
        << QString() << 0 << true << true << "New Tab" << false << false;
    QTest::newRow("no tabs, logged out")
        << Profile << 0 << false << false << "New Tab" << false << false;
    QTest::newRow("no tabs, logged in")
        << Profile << 0 << true << true << "New Tab" << true << false;
    QTest::newRow("tabs, logged out") << Profile << 2 << false << false << "+" << false << true;
    QTest::newRow("tabs, logged in") << Profile << 2 << true << true << "+" << false << true;
}

void TestMainTabBar::buttonStates()
{
    QFETCH(QString, profileId);
    QFETCH(int, tabCount);
    QFETCH(bool, loggedIn);
    QFETCH(bool, plusShown);
    QFETCH(QString, plusText);
    QFETCH(bool, groupsShown);
    QFETCH(bool, tabsShown);

    MainTabBar bar;
    bar.resize(1200, bar.height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.setLoggedIn(loggedIn);
    bar.updateTabs(makeTabs(tabCount), QString(), profileId, {});

    auto *plus = bar.findChild<QPushButton *>(QStringLiteral("newTabBtn"));
    auto *groups = bar.findChild<QPushButton *>(QStringLiteral("tabGroupBtn"));
    QCOMPARE(plus->isVisible(), plusShown);
    QCOMPARE(plus->text(), plusText);
    QCOMPARE(groups->isVisible(), groupsShown);
    QCOMPARE(tabContainer(bar)->isVisible(), tabsShown);
    QVERIFY(!overflowButton(bar)->isVisible());
    layoutNow();
    if (plusText == QLatin1String("+"))
        QCOMPARE(plus->size(), QSize(28, 28));
    else
        QVERIFY(plus->height() == 28 && plus->width() >= 80);

    // Clearing always lands in the no-profile state.
    bar.clearTabs();
    QVERIFY(plus->isVisible());
    QCOMPARE(plus->text(), QStringLiteral("New Tab"));
    QVERIFY(!groups->isVisible());
}

void TestMainTabBar::groupChipTextsAreReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("color");
    for (const bool dark : {true, false}) {
        for (int color = 0; color <= 8; ++color)
            QTest::addRow("%s, colour %d", dark ? "dark" : "light", color) << dark << color;
    }
}

void TestMainTabBar::groupChipTextsAreReadable()
{
    QFETCH(bool, dark);
    QFETCH(int, color);
    struct ThemeGuard
    {
        ~ThemeGuard() { Style::setDarkMode(true); }
    } restore;
    Style::setDarkMode(dark);

    TabGroup group;
    group.id = QStringLiteral("grp_a");
    group.name = QStringLiteral("Work");
    group.color = color;
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(1, group.id), QStringLiteral("t1"), Profile, {group});
    showBar(bar, 900);
    QCoreApplication::sendPostedEvents();

    auto *name = bar.findChild<QLabel *>(QStringLiteral("groupName"));
    auto *popout = bar.findChild<QPushButton *>(QStringLiteral("groupPopout"));
    QVERIFY(name && name->isVisible());
    QVERIFY(popout && popout->isVisible());
    for (QWidget *text : {static_cast<QWidget *>(name), static_cast<QWidget *>(popout)}) {
        const QImage area = ScreenPixels::areaOf(&bar, text);
        const QColor background = ScreenPixels::dominant(area);
        const QColor ink = ScreenPixels::strongest(area, background);
        const double ratio = ScreenPixels::contrast(ink, background);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                              .arg(text->objectName(), ink.name(),
                                                   background.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
}

void TestMainTabBar::popoutControls()
{
    TabGroup group;
    group.id = QStringLiteral("grp_a");
    group.name = QStringLiteral("Work");
    QList<Tab> tabs = makeTabs(1);
    tabs << makeTabs(1, group.id, 2);
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.setFloatingTabIds({QStringLiteral("t1")});
    bar.setFloatingGroupIds({group.id});
    bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {group});
    showBar(bar, 1400);

    QSignalSpy tabPopout(&bar, &MainTabBar::tabPopoutRequested);
    QSignalSpy groupPopout(&bar, &MainTabBar::popoutGroupRequested);
    QSignalSpy external(&bar, &MainTabBar::openInExternalBrowserRequested);
    auto popoutOf = [](QWidget *item) {
        for (QPushButton *button : item->findChildren<QPushButton *>()) {
            if (!button->text().isEmpty())
                return button;
        }
        return static_cast<QPushButton *>(nullptr);
    };

    // Already floating: the control raises the pop-out window.
    QPushButton *floating = popoutOf(itemOfTab(bar, "t1"));
    QCOMPARE(floating->text(), QStringLiteral("⊞"));
    QCOMPARE(floating->toolTip(), QStringLiteral("Show floating window"));
    QCOMPARE(floating->size(), QSize(21, 29));
    floating->click();
    QCOMPARE(tabPopout.size(), 1);
    QCOMPARE(tabPopout.at(0), (QVariantList{Profile, QStringLiteral("t1")}));

    // Not floating: a menu offers the system browser or a pop-out window.
    QPushButton *docked = popoutOf(itemOfTab(bar, "t2"));
    QCOMPARE(docked->text(), QStringLiteral("↗"));
    QCOMPARE(docked->toolTip(), QStringLiteral("Pop out"));
    docked->click();
    QMenu *menu = docked->findChild<QMenu *>();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Launch in default browser"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Pop out as Tessaravine window"));
    menu->actions().at(0)->trigger();
    QCOMPARE(external.size(), 1);
    QCOMPARE(external.at(0), (QVariantList{Profile, QStringLiteral("t2"), QString()}));
    menu->close();

    QWidget *chip = areaItems(bar).at(2);
    QCOMPARE(chip->property("groupId").toString(), group.id);
    QPushButton *chipPopout = chip->findChild<QPushButton *>();
    QCOMPARE(chipPopout->text(), QStringLiteral("⊞"));
    QCOMPARE(chipPopout->size(), QSize(20, 22));
    chipPopout->click();
    QCOMPARE(groupPopout.size(), 1);
    QCOMPARE(groupPopout.at(0), (QVariantList{Profile, group.id}));

    // The tab-groups button opens its menu just below itself.
    bar.updateTabs({}, QString(), Profile, {group});
    auto *groups = bar.findChild<QPushButton *>(QStringLiteral("tabGroupBtn"));
    QVERIFY(groups->isVisible());
    QSignalSpy groupsMenu(&bar, &MainTabBar::tabGroupsMenuRequested);
    groups->click();
    QCOMPARE(groupsMenu.size(), 1);
    QCOMPARE(groupsMenu.at(0).at(0).toPoint(), groups->mapToGlobal(QPoint(0, groups->height())));
}

void TestMainTabBar::eventFilterDispatch()
{
    TabGroup group;
    group.id = QStringLiteral("grp_a");
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(2, group.id), QStringLiteral("t1"), Profile, {group});
    showBar(bar, 1400);

    QSignalSpy selected(&bar, &MainTabBar::tabSelected);
    QSignalSpy context(&bar, &MainTabBar::tabContextMenuRequested);
    QSignalSpy toggled(&bar, &MainTabBar::toggleGroupCollapseRequested);
    QSignalSpy sessions(&bar, &MainTabBar::twSessionSelected);

    QWidget *body = bodyOf(itemOfTab(bar, "t2"));
    press(body, Qt::RightButton);
    QCOMPARE(context.size(), 1);
    QCOMPARE(context.at(0).at(1).toString(), QStringLiteral("t2"));
    QCOMPARE(selected.size(), 0);

    press(body, Qt::MiddleButton);
    press(body, Qt::LeftButton, QEvent::MouseButtonRelease);
    QCOMPARE(selected.size(), 0);
    // A double click is a press followed by a double-click event: one selection.
    press(body, Qt::LeftButton);
    press(body, Qt::LeftButton, QEvent::MouseButtonDblClick);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0), (QVariantList{Profile, QStringLiteral("t2")}));

    QWidget *chip = nullptr;
    for (QWidget *widget : areaItems(bar).first()->findChildren<QWidget *>()) {
        if (widget->property("groupId").isValid())
            chip = widget;
    }
    QVERIFY(chip);
    press(chip, Qt::LeftButton);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0), (QVariantList{Profile, group.id}));

    // A group id wins over tab properties, and the bar's own profile id is reported.
    QWidget stray;
    stray.setProperty("groupId", QStringLiteral("grp_b"));
    stray.setProperty("tabId", QStringLiteral("t9"));
    stray.setProperty("profileId", QStringLiteral("other"));
    stray.installEventFilter(&bar);
    press(&stray, Qt::LeftButton);
    QCOMPARE(toggled.size(), 2);
    QCOMPARE(toggled.at(1), (QVariantList{Profile, QStringLiteral("grp_b")}));
    QCOMPARE(selected.size(), 1);

    // Outside session mode a session property means nothing.
    QWidget session;
    session.setProperty("channelId", QStringLiteral("ch_1"));
    session.installEventFilter(&bar);
    press(&session, Qt::LeftButton);
    press(&session, Qt::RightButton);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(context.size(), 1);
    QCOMPARE(sessions.size(), 0);
}

void TestMainTabBar::closeSequence_data()
{
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QString>("renderWhen"); // "never", "fading", "sliding"
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("middle tab slides the rest") << "t2"
                                                << "never" << false;
    QTest::newRow("last tab only fades") << "t3"
                                         << "never" << false;
    QTest::newRow("render while fading") << "t2"
                                         << "fading" << false;
    QTest::newRow("render while sliding") << "t1"
                                          << "sliding" << false;
    QTest::newRow("last tab, render while fading") << "t3"
                                                   << "fading" << false;
    QTest::newRow("double click on close") << "t2"
                                           << "never" << true;
}

void TestMainTabBar::closeSequence()
{
    QFETCH(QString, closed);
    QFETCH(QString, renderWhen);
    QFETCH(bool, doubleClick);

    MainTabBar bar;
    bar.setLoggedIn(true);
    QList<Tab> tabs = makeTabs(3);
    bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {});
    showBar(bar, 1400);

    QWidget *item = itemOfTab(bar, closed);
    const QList<QWidget *> all = areaItems(bar);
    QList<QPointer<QWidget>> followers;
    QList<int> startX;
    for (int i = all.indexOf(item) + 1; i < all.size(); ++i) {
        followers << all.at(i);
        startX << all.at(i)->x();
    }

    QSignalSpy closes(&bar, &MainTabBar::tabCloseRequested);
    QList<int> xAtSignal;
    connect(&bar, &MainTabBar::tabCloseRequested, &bar, [&] {
        for (const QPointer<QWidget> &follower : qAsConst(followers))
            xAtSignal << (follower ? follower->x() : -1);
    });

    QPushButton *close = closeButtonOf(item);
    QTest::mouseClick(close, Qt::LeftButton);
    if (doubleClick)
        QTest::mouseClick(close, Qt::LeftButton);

    tabs[0].title = QStringLiteral("A new title");
    if (renderWhen == QLatin1String("fading")) {
        bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {});
    } else if (renderWhen == QLatin1String("sliding")) {
        QTRY_VERIFY(!item->isVisible());
        bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {});
    }

    QTRY_COMPARE(closes.size(), 1);
    QCOMPARE(closes.at(0), (QVariantList{Profile, closed}));
    if (renderWhen == QLatin1String("never")) {
        QCOMPARE(xAtSignal.size(), followers.size());
        for (int i = 0; i < followers.size(); ++i)
            QCOMPARE(xAtSignal.at(i), startX.at(i) - 203);
    }
    // Nothing more follows: not from the animations ending, nor from the items going away.
    bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {});
    QTest::qWait(350);
    QCOMPARE(closes.size(), 1);
}

void TestMainTabBar::overflowPopupRows()
{
    const int width = widthForAvailable(500);
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(6), QStringLiteral("t1"), Profile, {});
    showBar(bar, width);
    QCOMPARE(shownTabIds(bar).size(), 4);

    QSignalSpy selected(&bar, &MainTabBar::tabSelected);
    QSignalSpy context(&bar, &MainTabBar::tabContextMenuRequested);
    QSignalSpy external(&bar, &MainTabBar::openInExternalBrowserRequested);

    QTest::mouseClick(overflowButton(bar), Qt::LeftButton);
    QWidget *popup = openPopup(bar);
    QVERIFY(popup);
    layoutNow();
    QLayout *list = popup->layout();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->contentsMargins(), QMargins(8, 8, 8, 8));
    QWidget *first = list->itemAt(0)->widget();
    QWidget *second = list->itemAt(1)->widget();
    QCOMPARE(first->size(), QSize(200, 28));
    QCOMPARE(second->y() - first->geometry().bottom() - 1, 3);

    QWidget *entry = nullptr;
    for (QWidget *child : first->findChildren<QWidget *>()) {
        if (child->property("tabId").isValid())
            entry = child;
    }
    QCOMPARE(entry->property("tabId").toString(), QStringLiteral("t5"));
    press(entry, Qt::RightButton);
    QCOMPARE(context.size(), 1);
    QVERIFY(popup->isVisible());
    press(entry, Qt::LeftButton);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0), (QVariantList{Profile, QStringLiteral("t5")}));
    QTRY_VERIFY(!openPopup(bar));

    // The side button opens the tab in the system browser and closes the popup.
    QTest::mouseClick(overflowButton(bar), Qt::LeftButton);
    popup = openPopup(bar);
    QVERIFY(popup);
    QPushButton *side = nullptr;
    for (QPushButton *button : popup->findChildren<QPushButton *>()) {
        if (!side && button->text() == QStringLiteral("↗"))
            side = button;
    }
    QVERIFY(side);
    QCOMPARE(side->size(), QSize(21, 28));
    QTest::mouseClick(side, Qt::LeftButton);
    QCOMPARE(external.size(), 1);
    QCOMPARE(external.at(0), (QVariantList{Profile, QStringLiteral("t5"), QString()}));
    QTRY_VERIFY(!openPopup(bar));
}

void TestMainTabBar::overflowPopupCloseSlidesRows()
{
    const int width = widthForAvailable(500);
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(7), QStringLiteral("t1"), Profile, {});
    showBar(bar, width);

    QTest::mouseClick(overflowButton(bar), Qt::LeftButton);
    QPointer<QWidget> popup = openPopup(bar);
    QVERIFY(popup);
    layoutNow();
    QLayout *list = popup->layout();
    QCOMPARE(list->count(), 3);
    QList<QPointer<QWidget>> rows;
    QList<int> startY;
    for (int i = 0; i < 3; ++i) {
        rows << list->itemAt(i)->widget();
        startY << rows.last()->y();
    }

    QSignalSpy closes(&bar, &MainTabBar::tabCloseRequested);
    QList<int> yAtSignal;
    bool popupOpenAtSignal = false;
    connect(&bar, &MainTabBar::tabCloseRequested, &bar, [&] {
        popupOpenAtSignal = popup && popup->isVisible();
        for (int i = 1; i < 3; ++i)
            yAtSignal << (rows.at(i) ? rows.at(i)->y() : -1);
    });
    QPushButton *close = nullptr;
    for (QPushButton *button : rows.at(0)->findChildren<QPushButton *>()) {
        if (button->text().isEmpty())
            close = button;
    }
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_COMPARE(closes.size(), 1);
    QCOMPARE(closes.at(0), (QVariantList{Profile, QStringLiteral("t5")}));
    QCOMPARE(yAtSignal, (QList<int>{startY.at(1) - 31, startY.at(2) - 31}));
    QVERIFY(!popupOpenAtSignal);
    QTRY_VERIFY(!popup);
    QCOMPARE(closes.size(), 1);
}

void TestMainTabBar::tabAreaLooks()
{
    // The looks come from one sheet on the container (and one on the popup) through object
    // names and properties: what is on screen must be what the builders give.
    TabGroup group;
    group.id = QStringLiteral("grp_a");
    group.name = QStringLiteral("Work");
    group.color = 4;
    QList<Tab> tabs = makeTabs(2);
    tabs << makeTabs(1, group.id, 3);
    tabs << makeTabs(5, QString(), 4);
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {group});
    showBar(bar, widthForAvailable(700));
    QVERIFY(overflowButton(bar)->isVisible());

    const QImage shot = bar.grab().toImage();
    auto pixelAt = [&](QWidget *widget, QPoint at) {
        return QColor(shot.pixel(widget->mapTo(&bar, at))).name();
    };
    // Backgrounds, sampled above the text.
    QWidget *active = bodyOf(itemOfTab(bar, "t1"));
    QWidget *inactive = bodyOf(itemOfTab(bar, "t2"));
    QCOMPARE(pixelAt(active, QPoint(active->width() - 30, 4)), Style::Color::Surface);
    QCOMPARE(pixelAt(inactive, QPoint(inactive->width() - 30, 4)), Style::Color::Input);
    QWidget *chip = nullptr;
    for (QWidget *widget : areaItems(bar).at(4)->findChildren<QWidget *>()) {
        if (widget->property("groupId").isValid())
            chip = widget;
    }
    QVERIFY(chip);
    QCOMPARE(pixelAt(chip, QPoint(2, 11)), QStringLiteral("#81c995"));

    // Texts: colour and size per state.
    auto titleOf = [](QWidget *body) {
        return body->findChildren<QLabel *>().at(1);
    };
    QCOMPARE(titleOf(active)->palette().color(QPalette::WindowText).name(), Style::Color::Primary);
    QCOMPARE(titleOf(inactive)->palette().color(QPalette::WindowText).name(),
             Style::Color::Secondary);
    QCOMPARE(titleOf(inactive)->font().pixelSize(), 12);
    QLabel *glyph = inactive->findChildren<QLabel *>().first();
    QCOMPARE(glyph->text(), QStringLiteral("🌐"));
    QCOMPARE(glyph->font().pixelSize(), 14);

    // A popup row: the inactive entry's background and text.
    QTest::mouseClick(overflowButton(bar), Qt::LeftButton);
    QWidget *popup = openPopup(bar);
    QVERIFY(popup);
    layoutNow();
    const QImage list = popup->grab().toImage();
    QWidget *entry = bodyOf(popup->layout()->itemAt(0)->widget());
    QCOMPARE(QColor(list.pixel(entry->mapTo(popup, QPoint(100, 4)))).name(), Style::Color::Input);
    QLabel *title = entry->findChildren<QLabel *>().at(1);
    QCOMPARE(title->palette().color(QPalette::WindowText).name(), Style::Color::Secondary);
    QCOMPARE(title->font().pixelSize(), 12);
    QCOMPARE(QColor(list.pixel(2, popup->height() / 2)).name(), Style::Color::Surface);
    popup->close();
}

void TestMainTabBar::overflowListFitsTheScreen_data()
{
    QTest::addColumn<bool>("nearBottom");
    QTest::newRow("below its button") << false;
    QTest::newRow("above its button, near the screen's bottom") << true;
}

void TestMainTabBar::overflowListFitsTheScreen()
{
    QFETCH(bool, nearBottom);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int fullHeight = 2 * 8 + 40 * 28 + 39 * 3;
    QVERIFY2(fullHeight > screen.height(), "the screen is meant to be too short for the list");

    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(44), QStringLiteral("t1"), Profile, {}); // four shown, forty listed
    bar.move(screen.left(), nearBottom ? screen.bottom() - 120 : screen.top());
    showBar(bar, widthForAvailable(500));
    QPushButton *more = overflowButton(bar);
    QTest::mouseClick(more, Qt::LeftButton);
    QWidget *popup = openPopup(bar);
    QVERIFY(popup);
    layoutNow();

    // On the screen, against the button (the offscreen platform adds a 2 px frame margin).
    const QRect shown = popup->geometry();
    QVERIFY2(screen.adjusted(-2, -2, 2, 2).contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                           .arg(shown.x())
                                                                           .arg(shown.y())
                                                                           .arg(shown.width())
                                                                           .arg(shown.height())));
    const int edge = nearBottom ? more->mapToGlobal(QPoint(0, 0)).y() - shown.bottom() - 1
                                : shown.top() - more->mapToGlobal(QPoint(0, more->height())).y();
    QVERIFY2(qAbs(edge) <= 2, qPrintable(QString::number(edge)));
    QCOMPARE(shown.width(), 200 + 2 * 8);
    QVERIFY(shown.height() < fullHeight);

    // It scrolls down to the last row, which then ends inside it, above its bottom margin.
    auto *scrollBar = popup->findChild<QScrollBar *>();
    QVERIFY(scrollBar && scrollBar->isVisible());
    scrollBar->setValue(scrollBar->maximum());
    QLayout *list = popup->layout();
    QCOMPARE(list->count(), 40);
    QWidget *last = list->itemAt(39)->widget();
    QCOMPARE(last->size(), QSize(200, 28));
    QCOMPARE(bodyOf(last)->property("tabId").toString(), QStringLiteral("t44"));
    QCOMPARE(last->geometry().bottom(), popup->height() - 1 - 8);
    QCOMPARE(list->itemAt(38)->widget()->geometry().bottom() + 1 + 3, last->y());

    // The wheel scrolls it back up.
    QWheelEvent wheel(QPointF(50, 50), popup->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(popup, &wheel);
    QVERIFY(scrollBar->value() < scrollBar->maximum());
    popup->close();
}

void TestMainTabBar::heavyProfileBuildsWhatIsShown()
{
    // 5,000 tabs in 500 groups, the active one in the middle: hundreds of chips would come
    // before it, all past the bar's end.
    QList<Tab> tabs;
    QList<TabGroup> groups;
    for (int g = 0; g < 500; ++g) {
        TabGroup group;
        group.id = QStringLiteral("grp_%1").arg(g);
        group.name = QStringLiteral("Group %1").arg(g);
        group.color = g % 9;
        groups << group;
        tabs << makeTabs(10, group.id, g * 10 + 1);
    }
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(tabs, QStringLiteral("t2501"), Profile, groups);
    showBar(bar, 1400);

    const int available = bar.computeAvailableTabWidth();
    const QList<QWidget *> items = areaItems(bar);
    QVERIFY2(items.size() < 60, qPrintable(QString::number(items.size())));
    QVERIFY(bar.findChildren<QWidget *>().size() < 400);
    // The active tab is shown, inside the tab space, as the split keeps it.
    QWidget *active = itemOfTab(bar, QStringLiteral("t2501"));
    QVERIFY(active);
    QVERIFY2(active->geometry().right() < available,
             qPrintable(QStringLiteral("%1 of %2").arg(active->geometry().right()).arg(available)));
    QVERIFY(tabContainer(bar)->width() <= available);
    QCOMPARE(shownTabIds(bar), QStringList{QStringLiteral("t2501")});

    // The list builds the rows it shows, and more as it scrolls.
    QTest::mouseClick(overflowButton(bar), Qt::LeftButton);
    QWidget *popup = openPopup(bar);
    QVERIFY(popup);
    const int built = popup->layout()->count();
    QVERIFY2(built > 0 && built < 60, qPrintable(QString::number(built)));
    auto *scrollBar = popup->findChild<QScrollBar *>();
    scrollBar->setValue(scrollBar->value() + 10 * 31);
    QVERIFY(popup->layout()->count() >= built + 10);
    QVERIFY(popup->layout()->count() < 100);
    popup->close();
}

void TestMainTabBar::activeTabMarkFollowsLayout()
{
    // A window as the main one lays it out: a sidebar, the bar to its right, and a mark that is
    // placed on the active tab whenever the bar reports a new layout.
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *sidebar = new QWidget(&window);
    sidebar->setFixedWidth(180);
    auto *bar = new MainTabBar(&window);
    row->addWidget(sidebar);
    row->addWidget(bar, 1);
    bar->setLoggedIn(true);
    bar->updateTabs(makeTabs(8), QStringLiteral("t3"), Profile, {});
    QWidget *dot = FocusIndicator::createDot(&window, 0, 0);
    connect(bar, &MainTabBar::tabLayoutChanged, &window,
            [&] { FocusIndicator::placeOn(dot, bar->getActiveTabWidget()); });

    auto activeRect = [&] {
        QWidget *active = bar->getActiveTabWidget();
        return active ? QRect(active->mapTo(&window, QPoint(0, 0)), active->size()) : QRect();
    };
    auto markOnActive = [&] {
        const QPoint centre = dot->mapTo(&window, dot->rect().center());
        return dot->isVisible() && activeRect().contains(centre);
    };
    // Wide enough that the tabs are at their widest until the window narrows below.
    window.resize(1500, 51);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(markOnActive());

    // The sidebar goes compact: the bar moves left and widens, and the render that follows the
    // resize replaces its tabs with wider ones.
    QRect before = activeRect();
    QPointer<QWidget> shown = bar->getActiveTabWidget();
    sidebar->setFixedWidth(48);
    QTRY_VERIFY(!shown);
    QVERIFY(activeRect().isValid() && activeRect() != before);
    QVERIFY(markOnActive());

    // The window narrows: the tabs compress and the later ones go to the list.
    before = activeRect();
    shown = bar->getActiveTabWidget();
    window.resize(800, 51);
    QTRY_VERIFY(!shown);
    QVERIFY(activeRect().isValid() && activeRect() != before);
    QVERIFY(markOnActive());
}

void TestMainTabBar::groupColorHex_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("hex");
    const QStringList colours = {"#8AB4F8", "#F28B82", "#FDD663", "#81C995",
                                 "#FF8BCB", "#C58AF9", "#78D9EC", "#FCAD70"};
    for (int c = 1; c <= 8; ++c)
        QTest::addRow("%d", c) << c << colours.at(c - 1);
    for (int c : {0, 9, -1, 1000})
        QTest::addRow("grey %d", c) << c << QStringLiteral("#9AA0A6");
}

void TestMainTabBar::groupColorHex()
{
    QFETCH(int, color);
    QFETCH(QString, hex);
    QCOMPARE(QString::fromLatin1(MainTabBar::groupColorHex(color)), hex);
}

void TestMainTabBar::groupChipMenu()
{
    TabGroup group;
    group.id = QStringLiteral("grp_a");
    group.name = QStringLiteral("Work");
    group.color = 3;
    TabGroup odd;
    odd.id = QStringLiteral("grp_odd");
    odd.color = 42;
    MainTabBar bar;
    bar.updateTabs(makeTabs(1, group.id), QStringLiteral("t1"), Profile, {group, odd});

    QSignalSpy recolor(&bar, &MainTabBar::recolorGroupRequested);
    QSignalSpy popout(&bar, &MainTabBar::popoutGroupRequested);
    QStringList entries;
    QStringList swatchStyles;
    const bool shown = withMenu(
        bar, [&] { bar.showGroupContextMenu(group.id, QPoint(10, 10)); },
        [&](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && !qobject_cast<QWidgetAction *>(action))
                    entries << action->text();
            }
            QLineEdit *name = menu->findChild<QLineEdit *>();
            QCOMPARE(name->text(), QStringLiteral("Work"));
            QCOMPARE(name->placeholderText(), QStringLiteral("Name this group"));
            const QList<QPushButton *> swatches = menu->findChildren<QPushButton *>();
            for (QPushButton *swatch : swatches)
                swatchStyles << swatch->styleSheet();
            if (swatches.size() == 9)
                swatches.at(5)->click();
        });
    QVERIFY(shown);
    QCOMPARE(entries, (QStringList{"Edit group...", "Pop out group", "Close group"}));
    QCOMPARE(swatchStyles.size(), 9);
    QVERIFY(swatchStyles.at(0).contains(QLatin1String("#9AA0A6")));
    for (int c = 0; c < 9; ++c)
        QCOMPARE(!swatchStyles.at(c).contains(QLatin1String("border: none")), c == 3);
    QCOMPARE(recolor.size(), 1);
    QCOMPARE(recolor.at(0), (QVariantList{Profile, group.id, 5}));

    // A stored colour outside the table highlights no swatch.
    swatchStyles.clear();
    withMenu(
        bar, [&] { bar.showGroupContextMenu(odd.id, QPoint(10, 10)); },
        [&](QMenu *menu) {
            for (QPushButton *swatch : menu->findChildren<QPushButton *>())
                swatchStyles << swatch->styleSheet();
        });
    QCOMPARE(swatchStyles.size(), 9);
    for (const QString &style : qAsConst(swatchStyles))
        QVERIFY(style.contains(QLatin1String("border: none")));

    // A group that is no longer held shows nothing.
    QVERIFY(!withMenu(
        bar, [&] { bar.showGroupContextMenu(QStringLiteral("grp_gone"), QPoint(10, 10)); },
        [](QMenu *) {}));

    // A pop-out group window's bar does not offer popping out again.
    bar.setGroupMode(true);
    entries.clear();
    withMenu(
        bar, [&] { bar.showGroupContextMenu(group.id, QPoint(10, 10)); },
        [&](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && !qobject_cast<QWidgetAction *>(action))
                    entries << action->text();
            }
        });
    QCOMPARE(entries, (QStringList{"Edit group...", "Close group"}));
    QCOMPARE(popout.size(), 0);
}

void TestMainTabBar::groupChipMenuRename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("emitted");

    QTest::newRow("unchanged") << QStringLiteral("Work") << QStringList{"Work"};
    QTest::newRow("trimmed") << QStringLiteral("  Deep work ") << QStringList{"Deep work"};
    QTest::newRow("cleared") << QString() << QStringList{};
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList{};
}

void TestMainTabBar::groupChipMenuRename()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, emitted);

    TabGroup group;
    group.id = QStringLiteral("grp_a");
    group.name = QStringLiteral("Work");
    MainTabBar bar;
    bar.updateTabs(makeTabs(1, group.id), QStringLiteral("t1"), Profile, {group});

    QSignalSpy renamed(&bar, &MainTabBar::renameGroupRequested);
    bool stayedOpen = false;
    withMenu(
        bar, [&] { bar.showGroupContextMenu(group.id, QPoint(10, 10)); },
        [&](QMenu *menu) {
            QLineEdit *name = menu->findChild<QLineEdit *>();
            name->setText(typed);
            emit name->editingFinished();
            stayedOpen = menu->isVisible();
        });
    QVERIFY(stayedOpen);
    QStringList names;
    for (const QVariantList &args : qAsConst(renamed)) {
        QCOMPARE(args.at(0).toString(), Profile);
        QCOMPARE(args.at(1).toString(), group.id);
        names << args.at(2).toString();
    }
    // Closing the menu may end the editing a second time; what counts is what was sent.
    names.removeDuplicates();
    QCOMPARE(names, emitted);
}

void TestMainTabBar::favicons_data()
{
    QTest::addColumn<QString>("favicon");
    QTest::addColumn<bool>("image");

    QTest::newRow("png data url") << pngDataUrl(32) << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("plain url") << QStringLiteral("https://example.com/favicon.ico") << false;
    QTest::newRow("capital scheme is not data")
        << pngDataUrl(32).replace(0, 5, QStringLiteral("DATA:")) << false;
    QTest::newRow("not an image") << QStringLiteral("data:image/png;base64,bm90IGFuIGltYWdl")
                                  << false;
    QTest::newRow("no comma") << QStringLiteral("data:image/png;base64") << false;
    // A payload above the cap is not decoded at all.
    QTest::newRow("oversized")
        << QStringLiteral("data:image/png;base64,") +
               QString::fromLatin1(QByteArray(MainTabBar::MaxFaviconBytes + 16, 'A').toBase64())
        << false;
}

void TestMainTabBar::favicons()
{
    QFETCH(QString, favicon);
    QFETCH(bool, image);

    QList<Tab> tabs = makeTabs(2);
    tabs[0].favicon = favicon;
    tabs[1].favicon = favicon;
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(tabs, QStringLiteral("t1"), Profile, {});
    showBar(bar, 1400);

    auto iconOf = [&bar](const QString &tabId) {
        return bodyOf(itemOfTab(bar, tabId))->findChildren<QLabel *>().first();
    };
    QLabel *icon = iconOf("t1");
    QCOMPARE(icon->pixmap().isNull(), !image);
    if (!image) {
        QCOMPARE(icon->text(), QStringLiteral("🌐"));
        return;
    }
    QCOMPARE(icon->pixmap().size(), QSize(16, 16));
    // The same favicon is decoded once and shared, also by the next render.
    const qint64 key = icon->pixmap().cacheKey();
    QCOMPARE(iconOf("t2")->pixmap().cacheKey(), key);
    bar.updateTabs(tabs, QStringLiteral("t2"), Profile, {});
    QCOMPARE(iconOf("t1")->pixmap().cacheKey(), key);
}

void TestMainTabBar::hiddenAndNarrowBarsStayIdle()
{
    // A hidden bar lays nothing out, and catches up once shown.
    MainTabBar hidden;
    hidden.setLoggedIn(true);
    hidden.updateTabs(makeTabs(3), QStringLiteral("t1"), Profile, {});
    QTest::qWait(30);
    QVERIFY(tabItems(hidden).isEmpty());
    showBar(hidden, 1400);
    QCOMPARE(tabItems(hidden).size(), 3);

    // A narrow bar looks once more on the next loop turn, then lays out at its width and
    // leaves the area alone until something changes.
    MainTabBar narrow;
    narrow.setLoggedIn(true);
    narrow.updateTabs(makeTabs(3), QStringLiteral("t1"), Profile, {});
    narrow.resize(150, narrow.height());
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    QTRY_VERIFY(!tabItems(narrow).isEmpty());
    // The second look may come a little later on a busy machine: the area must settle (the same
    // items twice in a row), and then stay as it is.
    QList<QWidget *> settled = tabItems(narrow);
    QVERIFY(QTest::qWaitFor(
        [&] {
            QTest::qWait(50);
            const QList<QWidget *> now = tabItems(narrow);
            return std::exchange(settled, now) == now;
        },
        3000));
    QList<QPointer<QWidget>> items;
    for (QWidget *item : tabItems(narrow))
        items << item;
    QTest::qWait(100);
    for (const QPointer<QWidget> &item : qAsConst(items))
        QVERIFY(item);
    QCOMPARE(tabItems(narrow).size(), items.size());

    // The resize handler renders at the real width.
    narrow.resize(1400, narrow.height());
    QTRY_COMPARE(tabItems(narrow).size(), 3);
    QTRY_COMPARE(tabItems(narrow).first()->width(), 200);
}

// Counts the widgets that renders add to the tab area.
class ChildCounter : public QObject
{
public:
    int added = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded &&
            static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++added;
        return false;
    }
};

void TestMainTabBar::resizeBurstRendersOnce()
{
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(makeTabs(3), QStringLiteral("t1"), Profile, {});
    showBar(bar, 1400);

    ChildCounter counter;
    tabContainer(bar)->installEventFilter(&counter);
    // Ten resizes in one go: one render follows, of three tabs and their two gaps.
    for (int i = 1; i <= 10; ++i)
        bar.resize(1400 + 10 * i, bar.height());
    QTRY_COMPARE(counter.added, 5);
    QTest::qWait(60);
    QCOMPARE(counter.added, 5);
    QCOMPARE(tabItems(bar).size(), 3);
}

void TestMainTabBar::controlsBesideTheTabsKeepTheWindowWidth_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sessions");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("signed in, a few tabs") << 4 << false << false;
    QTest::newRow("signed in, forty tabs") << 40 << false << true;
    QTest::newRow("the bridge view, forty sessions") << 40 << true << true;
}

// The tabs are laid out first; then the bar gains controls beside them (the assistant button
// after sign-in, the session controls of the bridge view). The window stays as wide as it was,
// the bar's controls stay inside it and the tabs fit the room that is left.
void TestMainTabBar::controlsBesideTheTabsKeepTheWindowWidth()
{
    QFETCH(int, count);
    QFETCH(bool, sessions);
    QFETCH(bool, overflows);
    constexpr int Screen = 1280;
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new MainTabBar(&window);
    layout->addWidget(bar);
    bar->setLoggedIn(true);
    bar->updateTabs(makeTabs(count), QStringLiteral("t1"), Profile, {});
    window.resize(Screen, bar->height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!tabItems(*bar).isEmpty());

    bar->setEmailAssistantVisible(true);
    if (sessions) {
        bar->setTwMode(true);
        bar->updateTwSessions(makeTabs(count), QStringLiteral("t1"));
        bar->setModelCatalog({});
    }
    QWidget *area = tabContainer(*bar);
    // The render that follows the new controls is queued; it is done once the tabs fit.
    QVERIFY(QTest::qWaitFor([&] {
        layoutNow();
        return area->layout()->sizeHint().width() <= bar->computeAvailableTabWidth();
    }));
    QVERIFY2(window.minimumSizeHint().width() <= Screen,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    QCOMPARE(window.width(), Screen);
    for (const char *name : {"emailAssistantBtn", "captureToProjectBtn", "timerContainer"}) {
        auto *control = bar->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control && control->isVisible(), name);
        const QRect placed(control->mapTo(&window, QPoint()), control->size());
        QVERIFY2(window.rect().contains(placed), name);
        QVERIFY2(placed.left() >= area->mapTo(&window, QPoint()).x() + area->width(), name);
    }
    // The tabs that did not fit are behind "»".
    QCOMPARE(overflowButton(*bar)->isVisible(), overflows);
}

// The white vault marks take the text colour on the light theme's pale bar.
void TestMainTabBar::vaultMarksFollowTheTheme()
{
    const bool wasDark = Style::s_darkMode;
    MainTabBar bar;
    bar.setPasswordManagerVisibility(true, true);
    for (const bool dark : {true, false}) {
        Style::setDarkMode(dark);
        bar.applyTheme();
        const QColor surface(Style::Color::Surface);
        for (const char *name : {"lastPassBtn", "bitwardenBtn"}) {
            auto *button = bar.findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(button);
            const QImage mark = button->icon().pixmap(20, 20).toImage();
            // The most opaque pixel of the mark against the bar's surface.
            QColor ink;
            int alpha = 0;
            for (int y = 0; y < mark.height(); ++y)
                for (int x = 0; x < mark.width(); ++x)
                    if (mark.pixelColor(x, y).alpha() > alpha) {
                        alpha = mark.pixelColor(x, y).alpha();
                        ink = mark.pixelColor(x, y);
                    }
            QVERIFY2(alpha > 200, name);
            const double contrast = ScreenPixels::contrast(ink, surface);
            QVERIFY2(
                contrast >= 3.0,
                qPrintable(
                    QStringLiteral("%1 on %2: %3").arg(ink.name(), surface.name()).arg(contrast)));
        }
    }
    Style::setDarkMode(wasDark);
}

void TestMainTabBar::markupInTitlesIsText()
{
    // Page titles and group names are shown as written. Read as markup, this one would make the
    // label open the pipe it names and wait for a writer for ever.
    TestKit::TempHome home;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(home.path()));
    QCOMPARE(::mkfifo("p", 0600), 0);
    const QString markup = QStringLiteral("<img src=p>");

    TabGroup group;
    group.id = QStringLiteral("grp");
    group.name = markup;
    QList<Tab> tabs = makeTabs(6);
    tabs[0].title = markup;
    tabs[0].groupId = group.id;
    tabs[5].title = markup; // ends up in the overflow list
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(tabs, QStringLiteral("t2"), Profile, {group});
    showBar(bar, widthForAvailable(500));
    QTest::mouseClick(overflowButton(bar), Qt::LeftButton);
    QWidget *popup = openPopup(bar);
    QVERIFY(popup);
    layoutNow();

    QList<QLabel *> labels = bar.findChildren<QLabel *>();
    labels << popup->findChildren<QLabel *>();
    int shown = 0;
    for (QLabel *label : std::as_const(labels)) {
        if (label->text() != markup)
            continue;
        ++shown;
        QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(markup));
    }
    QCOMPARE(shown, 3); // the group chip, the first tab, the overflow row
    QVERIFY(QDir::setCurrent(previous));
}

void TestMainTabBar::switchLooksAsARebuild_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("groupMode");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("inPlace");

    // t1 is pinned, t1..t3 stand alone, t4..t6 are in a group.
    QTest::newRow("between lone tabs") << 1400 << false << "t2" << "t3" << true;
    QTest::newRow("into the group") << 1400 << false << "t2" << "t5" << true;
    QTest::newRow("out of the group to a pinned tab") << 1400 << false << "t6" << "t1" << true;
    QTest::newRow("from no active tab") << 1400 << false << "" << "t4" << true;
    QTest::newRow("group mode") << 1400 << true << "t3" << "t4" << true;
    QTest::newRow("to a tab in the overflow list") << 500 << false << "t1" << "t6" << false;
}

void TestMainTabBar::switchLooksAsARebuild()
{
    QFETCH(int, width);
    QFETCH(bool, groupMode);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, inPlace);

    QList<Tab> tabs = makeTabs(3) + makeTabs(3, QStringLiteral("grp_1"), 4);
    tabs[0].isPinned = true;
    tabs[1].favicon = pngDataUrl(16);
    TabGroup group;
    group.id = QStringLiteral("grp_1");
    group.name = QStringLiteral("Work");
    group.color = 3;

    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.setGroupMode(groupMode);
    bar.updateTabs(tabs, from, Profile, {group});
    showBar(bar, width);
    QWidget *before = itemOfTab(bar, to);
    QVERIFY(before || !inPlace);
    const QPointer<QWidget> kept(before);

    QSignalSpy layoutChanged(&bar, &MainTabBar::tabLayoutChanged);
    bar.updateTabs(tabs, to, Profile, {group});
    QCOMPARE(layoutChanged.count(), 1);
    // The geometry is final when the bar reports the new layout, as after a rebuild.
    const QStringList atSignal = areaSnapshot(bar);
    layoutNow();
    QCOMPARE(!kept.isNull() && itemOfTab(bar, to) == kept.data(), inPlace);
    QCOMPARE(bar.getActiveTabWidget()->property("tabId").toString(), to);
    const QStringList switched = areaSnapshot(bar);
    QCOMPARE(atSignal, switched);
    const QImage switchedLook = bar.grab().toImage();

    bar.renderTabs();
    layoutNow();
    QVERIFY(kept.isNull() || itemOfTab(bar, to) != kept.data());
    QCOMPARE(switched, areaSnapshot(bar));
    QCOMPARE(switchedLook, bar.grab().toImage());
}

void TestMainTabBar::theSameContentKeepsItsItems_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("change"); // empty: the same tabs again
    QTest::addColumn<bool>("kept");

    // As when an app is switched to another app: no tab is active before or after.
    QTest::newRow("no active tab") << ""
                                   << "" << true;
    QTest::newRow("the same active tab") << "t2"
                                         << "" << true;
    // A page loading in a tab changes these: the item shows the new ones as it stands.
    QTest::newRow("a title changed") << ""
                                     << "title" << true;
    QTest::newRow("an icon arrived") << "t2"
                                     << "favicon" << true;
    // A pinned tab has no close button: the item is made again.
    QTest::newRow("pinned") << ""
                            << "pinned" << false;
}

void TestMainTabBar::theSameContentKeepsItsItems()
{
    QFETCH(QString, current);
    QFETCH(QString, change);
    QFETCH(bool, kept);

    QList<Tab> tabs = makeTabs(3);
    MainTabBar bar;
    bar.setLoggedIn(true);
    bar.updateTabs(tabs, current, Profile, {});
    showBar(bar, 1400);
    const QPointer<QWidget> item(itemOfTab(bar, QStringLiteral("t2")));
    QVERIFY(item);

    if (change == QLatin1String("title"))
        tabs[1].title = QStringLiteral("Renamed");
    else if (change == QLatin1String("favicon"))
        tabs[1].favicon = pngDataUrl(32);
    else if (change == QLatin1String("pinned"))
        tabs[1].isPinned = true;
    QSignalSpy layoutChanged(&bar, &MainTabBar::tabLayoutChanged);
    bar.updateTabs(tabs, current, Profile, {});
    layoutNow();
    QCOMPARE(!item.isNull() && itemOfTab(bar, QStringLiteral("t2")) == item.data(), kept);
    QCOMPARE(layoutChanged.count(), kept ? 0 : 1);
    QWidget *body = bodyOf(itemOfTab(bar, QStringLiteral("t2")));
    const auto *title = body->findChild<QLabel *>(QStringLiteral("tabTitle"));
    QCOMPARE(title->text(), tabs[1].title);
    const auto *icon = body->findChild<QLabel *>(QStringLiteral("tabFavicon"));
    QCOMPARE(icon->pixmap().isNull(), tabs[1].favicon.isEmpty());
    QCOMPARE(icon->property("glyph").toBool(), tabs[1].favicon.isEmpty());
    QCOMPARE(!body->findChild<QPushButton *>(QStringLiteral("tabClose")), tabs[1].isPinned);
    // The next change of the same kind is shown too: what the bar kept is what it shows.
    tabs[1].title = QStringLiteral("Again");
    bar.updateTabs(tabs, current, Profile, {});
    QCOMPARE(bodyOf(itemOfTab(bar, QStringLiteral("t2")))
                 ->findChild<QLabel *>(QStringLiteral("tabTitle"))
                 ->text(),
             QStringLiteral("Again"));
}

TSV_TEST_MAIN(TestMainTabBar)
#include "tst_maintabbar.moc"
