#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

#include "MainTabBarTestKit.h"
#include "TestKit.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"

namespace {

using TabBarTest::press;
using TabBarTest::tabContainer;
using TabBarTest::withMenu;

QString dataUrl(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(buffer.data().toBase64());
}

Tab session(const QString &id, const QString &subtitle = QString())
{
    Tab tab;
    tab.id = id;
    tab.title = QStringLiteral("Session ") + id;
    tab.subtitle = subtitle;
    return tab;
}

TwModelInfo model(const QString &id, const QStringList &levels)
{
    TwModelInfo info;
    info.id = id;
    info.label = id.toUpper();
    info.effortLevels = levels;
    return info;
}

void showBar(MainTabBar &bar, int width = 1400)
{
    bar.resize(width, bar.height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

// Session tab bodies in layout order.
QList<QWidget *> sessionBodies(MainTabBar &bar)
{
    QList<QWidget *> bodies;
    QLayout *layout = tabContainer(bar)->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        if (!item)
            continue;
        for (QWidget *child : item->findChildren<QWidget *>()) {
            if (child->property("channelId").isValid())
                bodies << child;
        }
    }
    return bodies;
}

QList<QComboBox *> comboBoxes(MainTabBar &bar)
{
    return bar.findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
}

QPushButton *buttonWithText(QWidget *parent, const QString &text)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// WCAG relative luminance and contrast ratio.
double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// In `rect` of a screenshot: the most frequent colour is the background; the text is the pixel
// that stands out from it most.
// Puts back the dark theme, the default, when the test ends however it ends.
struct DarkAgainAtEnd
{
    ~DarkAgainAtEnd() { Style::setDarkMode(true); }
};

struct Sample
{
    QRgb background = 0;
    QRgb text = 0;
    double ratio() const { return contrast(background, text); }
};

Sample sample(const QImage &shot, const QRect &rect)
{
    QHash<QRgb, int> counts;
    const QRect inside = rect & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    Sample result;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            result.background = it.key();
        }
    }
    double most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(result.background, it.key());
        if (ratio > most) {
            most = ratio;
            result.text = it.key();
        }
    }
    return result;
}

// The timer's labels: the four units (D, H, M, S) and the three separators, by layout order.
struct Clock
{
    explicit Clock(MainTabBar &bar)
    {
        QWidget *container = bar.findChild<QWidget *>(QStringLiteral("timerContainer"));
        QWidget *clock = container->layout()->itemAt(0)->widget();
        QLayout *row = clock->layout();
        for (int i = 0; i < row->count(); ++i) {
            QWidget *widget = row->itemAt(i)->widget();
            if (!widget)
                continue;
            if (auto *separator = qobject_cast<QLabel *>(widget))
                separators << separator;
            else
                units << widget;
        }
    }
    QString number(int unit) const
    {
        return qobject_cast<QLabel *>(units.at(unit)->layout()->itemAt(0)->widget())->text();
    }
    QList<QWidget *> units;
    QList<QLabel *> separators;
};

} // namespace

class TestMainTabBarControls : public QObject
{
    Q_OBJECT

private slots:
    void timerDisplay_data();
    void timerDisplay();
    void panelState();
    void mediaIndicator();
    void lastPassButton();
    void avatar_data();
    void avatar();

    void sessionModeRestoresFillButtons_data();
    void sessionModeRestoresFillButtons();
    void sessionTabs();
    void sessionSignals();
    void narrowSessionBarStaysIdle();
    void themeContrast_data();
    void themeContrast();
    void sessionControlsFollowTheTheme_data();
    void sessionControlsFollowTheTheme();
    void pickers_data();
    void pickers();
    void newSessionArguments();
};

void TestMainTabBarControls::timerDisplay_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("daysShown");
    QTest::addColumn<bool>("hoursShown");
    QTest::addColumn<QStringList>("numbers"); // D, H, M, S

    QTest::newRow("zero") << qint64(0) << false << false << QStringList{"00", "00", "00", "00"};
    QTest::newRow("59 s") << qint64(59) << false << false << QStringList{"00", "00", "00", "59"};
    QTest::newRow("3599 s") << qint64(3599) << false << false
                            << QStringList{"00", "00", "59", "59"};
    QTest::newRow("one hour") << qint64(3600) << false << true
                              << QStringList{"00", "01", "00", "00"};
    QTest::newRow("one day") << qint64(86400) << true << true
                             << QStringList{"01", "00", "00", "00"};
    QTest::newRow("1 d 1 h 1 m 1 s")
        << qint64(90061) << true << true << QStringList{"01", "01", "01", "01"};
    QTest::newRow("a day and seconds, hour still shown")
        << qint64(86405) << true << true << QStringList{"01", "00", "00", "05"};
    QTest::newRow("hundred days") << qint64(100 * 86400 + 7) << true << true
                                  << QStringList{"100", "00", "00", "07"};
    QTest::newRow("below zero reads zero")
        << qint64(-5) << false << false << QStringList{"00", "00", "00", "00"};
}

void TestMainTabBarControls::timerDisplay()
{
    QFETCH(qint64, seconds);
    QFETCH(bool, daysShown);
    QFETCH(bool, hoursShown);
    QFETCH(QStringList, numbers);

    MainTabBar bar;
    showBar(bar);
    bar.updateTimerDisplay(seconds, seconds % 2 == 1);
    const Clock clock(bar);
    QCOMPARE(clock.units.size(), 4);
    QCOMPARE(clock.separators.size(), 3);
    QCOMPARE(clock.units.at(0)->isVisible(), daysShown);
    QCOMPARE(clock.separators.at(0)->isVisible(), daysShown);
    QCOMPARE(clock.units.at(1)->isVisible(), hoursShown);
    QCOMPARE(clock.separators.at(1)->isVisible(), hoursShown);
    QVERIFY(clock.units.at(2)->isVisible() && clock.units.at(3)->isVisible());
    QVERIFY(clock.separators.at(2)->isVisible());
    for (int unit = 0; unit < 4; ++unit)
        QCOMPARE(clock.number(unit), numbers.at(unit));

    QPushButton *record = buttonWithText(&bar, QStringLiteral("⏸"));
    if (seconds % 2 == 1) {
        QVERIFY(record);
        QCOMPARE(record->toolTip(), QStringLiteral("Stop Recording"));
    } else {
        record = buttonWithText(&bar, QStringLiteral("⏺"));
        QVERIFY(record);
        QCOMPARE(record->toolTip(), QStringLiteral("Start Recording"));
    }
    QSignalSpy clicked(&bar, &MainTabBar::timerPlayPauseRequested);
    QTest::mouseClick(record, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

void TestMainTabBarControls::panelState()
{
    MainTabBar bar;
    QPushButton *arrow = buttonWithText(&bar, QStringLiteral("→"));
    QVERIFY(arrow);
    QCOMPARE(arrow->toolTip(), QStringLiteral("Time Tracking Panel"));
    const QList<QPair<QString, QString>> expected = {{"→", "Show Time Tracking Panel"},
                                                     {"←", "Collapse Time Tracking Panel"},
                                                     {"↓", "Hide Time Tracking Panel"}};
    for (int state = 0; state < 3; ++state) {
        bar.setPanelState(state);
        QCOMPARE(arrow->text(), expected.at(state).first);
        QCOMPARE(arrow->toolTip(), expected.at(state).second);
    }
    bar.setPanelState(3);
    QCOMPARE(arrow->text(), QStringLiteral("↓"));
    QCOMPARE(arrow->toolTip(), QStringLiteral("Hide Time Tracking Panel"));

    QSignalSpy clicked(&bar, &MainTabBar::panelArrowClicked);
    arrow->click();
    QCOMPARE(clicked.size(), 1);
}

void TestMainTabBarControls::mediaIndicator()
{
    MainTabBar bar;
    showBar(bar);
    QPushButton *media = nullptr;
    for (QPushButton *button : bar.findChildren<QPushButton *>()) {
        if (button->toolTip() == QStringLiteral("Active media"))
            media = button;
    }
    QVERIFY(media);
    QVERIFY(!media->isVisible());

    TabMediaState sound;
    sound.audio = true;
    sound.title = QStringLiteral("Radio");
    sound.browserKey = QStringLiteral("p1:app_radio");
    TabMediaState call;
    call.camera = true;
    call.title = QStringLiteral("Call");
    call.browserKey = QStringLiteral("p1:tab_call");
    TabMediaState everything;
    everything.audio = everything.camera = everything.microphone = true;
    everything.browserKey = QStringLiteral("p1:tab_all");

    bar.updateMediaIndicator({sound, call});
    QVERIFY(media->isVisible());
    QCOMPARE(media->text(), QStringLiteral("📷🔊"));
    QCOMPARE(media->toolTip(), QStringLiteral("2 tab(s) with active media"));

    bar.updateMediaIndicator({sound, call, everything});
    QCOMPARE(media->text(), QStringLiteral("📷🎤🔊"));
    QSignalSpy chosen(&bar, &MainTabBar::mediaTabRequested);
    QStringList entries;
    QVERIFY(withMenu(
        bar, [&] { media->click(); },
        [&](QMenu *menu) {
            for (QAction *action : menu->actions())
                entries << action->text();
            menu->actions().at(1)->trigger();
        }));
    QCOMPARE(entries, (QStringList{"🔊 Radio", "📷 Call", "📷 🎤 🔊 Untitled"}));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("p1:tab_call"));

    // An empty list hides the button and opens nothing.
    bar.updateMediaIndicator({});
    QVERIFY(!media->isVisible());
    QVERIFY(!withMenu(
        bar, [&] { bar.showMediaDropdown(); }, [](QMenu *) {}));
}

void TestMainTabBarControls::lastPassButton()
{
    MainTabBar bar;
    showBar(bar);
    bar.setPasswordManagerVisibility(true, true);
    auto *lastPass = bar.findChild<QPushButton *>(QStringLiteral("lastPassBtn"));
    auto *bitwarden = bar.findChild<QPushButton *>(QStringLiteral("bitwardenBtn"));
    auto *vaults = bar.findChild<QPushButton *>(QStringLiteral("extensionsBtn"));
    QVERIFY(lastPass->isVisible() && bitwarden->isVisible());
    QCOMPARE(lastPass->toolTip(),
             QStringLiteral("Fill password (LastPass)\nRight-click to search the vault"));

    QSignalSpy fill(&bar, &MainTabBar::lastPassRequested);
    QSignalSpy search(&bar, &MainTabBar::lastPassSearchRequested);
    QSignalSpy bitwardenFill(&bar, &MainTabBar::bitwardenRequested);
    QSignalSpy extensions(&bar, &MainTabBar::extensionsRequested);
    QTest::mouseClick(lastPass, Qt::RightButton);
    QCOMPARE(search.size(), 1);
    QCOMPARE(fill.size(), 0);
    QTest::mouseClick(lastPass, Qt::LeftButton);
    QCOMPARE(fill.size(), 1);
    QCOMPARE(search.size(), 1);
    QTest::mouseClick(bitwarden, Qt::LeftButton);
    QTest::mouseClick(vaults, Qt::LeftButton);
    QCOMPARE(bitwardenFill.size(), 1);
    QCOMPARE(extensions.size(), 1);

    // A pop-out group window's bar has no vault search on the right button.
    bar.setGroupMode(true);
    QCOMPARE(lastPass->toolTip(), QStringLiteral("Fill password (LastPass)"));
    press(lastPass, Qt::RightButton);
    QCOMPARE(search.size(), 1);
}

void TestMainTabBarControls::avatar_data()
{
    // 56 x 28: red on the outer quarters, green in the middle half.
    QImage wide(56, 28, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 28; ++y)
        for (int x = 14; x < 42; ++x)
            wide.setPixel(x, y, qRgb(0, 255, 0));
    QImage small(14, 14, QImage::Format_ARGB32);
    small.fill(qRgb(0, 255, 0));

    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("picture");

    QTest::newRow("wide image is cropped to its middle") << dataUrl(wide) << true;
    QTest::newRow("small image is scaled up") << dataUrl(small) << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("plain url") << QStringLiteral("https://example.com/me.png") << false;
    QTest::newRow("not an image") << QStringLiteral("data:image/png;base64,aGVsbG8=") << false;
    QTest::newRow("oversized")
        << QStringLiteral("data:image/png;base64,") +
               QString::fromLatin1(QByteArray(MainTabBar::MaxAvatarBytes + 16, 'A').toBase64())
        << false;
}

void TestMainTabBarControls::avatar()
{
    QFETCH(QString, avatar);
    QFETCH(bool, picture);

    MainTabBar bar;
    auto *label = bar.findChild<QLabel *>(QStringLiteral("profileAvatar"));
    bar.updateProfileAvatar(dataUrl(QImage(4, 4, QImage::Format_ARGB32)), QColor(Qt::blue));
    bar.updateProfileAvatar(avatar, QColor(0x3B, 0x82, 0xF6));
    if (!picture) {
        QVERIFY(label->pixmap().isNull());
        QCOMPARE(label->styleSheet(),
                 QStringLiteral("background-color: #3b82f6;border-radius: 14px;"));
        return;
    }
    QVERIFY(label->styleSheet().startsWith(QLatin1String("background: transparent;")));
    const QImage shown = label->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(28, 28));
    // Round: the corners stay transparent; the middle half of the source fills the circle.
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(shown.pixel(27, 27)), 0);
    for (const QPoint &point : {QPoint(14, 14), QPoint(2, 14), QPoint(25, 14)}) {
        const QRgb pixel = shown.pixel(point);
        QVERIFY2(qGreen(pixel) > 200 && qRed(pixel) < 60,
                 qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    }
}

void TestMainTabBarControls::sessionModeRestoresFillButtons_data()
{
    QTest::addColumn<bool>("lastPass");
    QTest::addColumn<bool>("bitwarden");
    QTest::newRow("LastPass only") << true << false;
    QTest::newRow("Bitwarden only") << false << true;
    QTest::newRow("both") << true << true;
    QTest::newRow("none") << false << false;
}

void TestMainTabBarControls::sessionModeRestoresFillButtons()
{
    QFETCH(bool, lastPass);
    QFETCH(bool, bitwarden);

    MainTabBar bar;
    showBar(bar);
    bar.setPasswordManagerVisibility(lastPass, bitwarden);
    auto *vault = bar.findChild<QWidget *>(QStringLiteral("vaultContainer"));
    auto *lastPassBtn = bar.findChild<QPushButton *>(QStringLiteral("lastPassBtn"));
    auto *bitwardenBtn = bar.findChild<QPushButton *>(QStringLiteral("bitwardenBtn"));
    auto *plus = bar.findChild<QPushButton *>(QStringLiteral("newTabBtn"));

    bar.setTwMode(true);
    QVERIFY(!vault->isVisible());
    QCOMPARE(plus->toolTip(), QStringLiteral("New Session"));
    bar.setTwMode(false);
    QVERIFY(vault->isVisible());
    QCOMPARE(lastPassBtn->isVisible(), lastPass);
    QCOMPARE(bitwardenBtn->isVisible(), bitwarden);
    QCOMPARE(plus->toolTip(), QStringLiteral("New Tab"));

    // A sign-in while the sessions are shown is not undone by leaving session mode.
    bar.setTwMode(true);
    bar.setPasswordManagerVisibility(!lastPass, !bitwarden);
    bar.setTwMode(false);
    QCOMPARE(lastPassBtn->isVisible(), !lastPass);
    QCOMPARE(bitwardenBtn->isVisible(), !bitwarden);
}

void TestMainTabBarControls::sessionTabs()
{
    MainTabBar bar;
    showBar(bar);
    auto *plus = bar.findChild<QPushButton *>(QStringLiteral("newTabBtn"));
    auto *groups = bar.findChild<QPushButton *>(QStringLiteral("tabGroupBtn"));
    QPushButton *more = buttonWithText(&bar, QStringLiteral("»"));

    // Outside session mode the sessions are only held.
    bar.updateTwSessions({session("ch_1")}, QStringLiteral("ch_1"));
    QVERIFY(sessionBodies(bar).isEmpty());
    QCOMPARE(plus->text(), QStringLiteral("New Tab"));

    bar.setTwMode(true);
    bar.updateTwSessions({}, QString());
    QCOMPARE(plus->text(), QStringLiteral("New Session"));
    QVERIFY(plus->isVisible());
    QVERIFY(!tabContainer(bar)->isVisible());
    QVERIFY(!groups->isVisible());
    QVERIFY(!more->isVisible());
    QCOMPARE(bar.getActiveTabWidget(), nullptr);

    bar.setFloatingSessionIds({QStringLiteral("ch_2")});
    bar.updateTwSessions({session("ch_1", "opus"), session("ch_2")}, QStringLiteral("ch_1"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(plus->text(), QStringLiteral("+"));
    QCOMPARE(plus->size(), QSize(28, 28));
    const QList<QWidget *> bodies = sessionBodies(bar);
    QCOMPARE(bodies.size(), 2);
    QWidget *first = bodies.at(0)->parentWidget();
    QWidget *second = bodies.at(1)->parentWidget();
    QCOMPARE(first->size(), QSize(200, 29));
    // A session in a pop-out window has no pop-out button and is that much narrower.
    QCOMPARE(second->size(), QSize(179, 28));
    QVERIFY(buttonWithText(first, QStringLiteral("↗")));
    QVERIFY(!buttonWithText(second, QStringLiteral("↗")));
    QCOMPARE(bodies.at(0)->findChildren<QLabel *>().size(), 3); // icon, title, subtitle
    QCOMPARE(bodies.at(1)->findChildren<QLabel *>().size(), 2); // icon, title
    QCOMPARE(bar.getActiveTabWidget(), bodies.at(0));
    bar.updateTwSessions({session("ch_1"), session("ch_2")}, QString());
    QCOMPARE(bar.getActiveTabWidget(), nullptr);

    // Leaving forgets the sessions; the web tabs come back.
    bar.setTwMode(false);
    QVERIFY(sessionBodies(bar).isEmpty());
    bar.setTwMode(true);
    QVERIFY(sessionBodies(bar).isEmpty());
    QCOMPARE(plus->text(), QStringLiteral("New Session"));
}

void TestMainTabBarControls::sessionSignals()
{
    MainTabBar bar;
    showBar(bar);
    bar.setTwMode(true);
    bar.updateTwSessions({session("ch_1"), session("ch_2"), session("ch_3")},
                         QStringLiteral("ch_2"));
    QCoreApplication::sendPostedEvents();

    QSignalSpy selected(&bar, &MainTabBar::twSessionSelected);
    QSignalSpy rename(&bar, &MainTabBar::twSessionRenameRequested);
    QSignalSpy popout(&bar, &MainTabBar::twSessionPopoutRequested);
    QSignalSpy closed(&bar, &MainTabBar::twSessionCloseRequested);
    QSignalSpy tabClosed(&bar, &MainTabBar::tabCloseRequested);

    QList<QWidget *> bodies = sessionBodies(bar);
    press(bodies.at(2), Qt::LeftButton);
    press(bodies.at(0), Qt::RightButton);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("ch_3"));
    QCOMPARE(rename.size(), 1);
    QCOMPARE(rename.at(0).at(0).toString(), QStringLiteral("ch_1"));

    buttonWithText(bodies.at(1)->parentWidget(), QStringLiteral("↗"))->click();
    QCOMPARE(popout.size(), 1);
    QCOMPARE(popout.at(0).at(0).toString(), QStringLiteral("ch_2"));

    QPushButton *close = bodies.at(0)->findChild<QPushButton *>();
    QTest::mouseClick(close, Qt::LeftButton);
    // A session list update in the middle of the close does not lose it.
    bar.updateTwSessions({session("ch_1"), session("ch_2"), session("ch_3")},
                         QStringLiteral("ch_2"));
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toString(), QStringLiteral("ch_1"));
    QCOMPARE(tabClosed.size(), 0);
}

void TestMainTabBarControls::narrowSessionBarStaysIdle()
{
    // Set up before showing, so that the render after showing is the only one queued.
    MainTabBar bar;
    bar.setTwMode(true);
    bar.updateTwSessions({session("ch_1"), session("ch_2")}, QStringLiteral("ch_1"));
    QVERIFY(sessionBodies(bar).isEmpty());
    bar.resize(150, bar.height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Looked at once more on the next loop turn, then laid out at the narrow width and left
    // alone: the same widgets stay.
    QTRY_VERIFY(!sessionBodies(bar).isEmpty());
    // On a busy machine the window system's last resize can still arrive after the first
    // layout; a bar that keeps rendering would still replace its widgets after it.
    QTest::qWait(200);
    QList<QPointer<QWidget>> bodies;
    for (QWidget *body : sessionBodies(bar))
        bodies << body;
    QTest::qWait(100);
    for (const QPointer<QWidget> &body : qAsConst(bodies))
        QVERIFY(body);
}

void TestMainTabBarControls::themeContrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light, switched from dark") << false;
    QTest::newRow("dark, switched from light") << true;
}

void TestMainTabBarControls::themeContrast()
{
    QFETCH(bool, dark);
    const DarkAgainAtEnd restore;

    // Built in the other theme and switched as the window switches it.
    Style::setDarkMode(!dark);
    MainTabBar bar;
    bar.setLoggedIn(true);
    QList<Tab> tabs;
    for (int i = 0; i < 12; ++i)
        tabs << session(QStringLiteral("t%1").arg(i));
    bar.updateTabs(tabs, QStringLiteral("t0"), QStringLiteral("prof_1"), {});
    bar.updateTimerDisplay(86400 + 3600 + 60 + 1, false); // all four units
    showBar(bar, 900);
    Style::setDarkMode(dark);
    bar.applyTheme();
    QPushButton *more = buttonWithText(&bar, QStringLiteral("»"));
    QTRY_VERIFY(more->isVisible());
    QCoreApplication::sendPostedEvents();

    const QImage shot = bar.grab().toImage();
    auto rectOf = [&bar](QWidget *widget) {
        return QRect(widget->mapTo(&bar, QPoint(0, 0)), widget->size());
    };
    const QRgb surface = QColor(Style::Color::Surface).rgb() | 0xff000000u;

    // The groups and "»" take the theme's Surface, as "+" beside them does.
    auto *timer = bar.findChild<QWidget *>(QStringLiteral("timerContainer"));
    auto *vault = bar.findChild<QWidget *>(QStringLiteral("vaultContainer"));
    for (QWidget *widget : {timer, vault, static_cast<QWidget *>(more)}) {
        const Sample seen = sample(shot, rectOf(widget));
        QVERIFY2(seen.background == surface,
                 qPrintable(QStringLiteral("%1: %2 instead of %3")
                                .arg(widget->objectName(), QColor(seen.background).name(),
                                     Style::Color::Surface)));
    }

    // Every text of the timer and "»" stands out 4.5:1 from what is behind it.
    QList<QWidget *> texts;
    for (QLabel *label : timer->findChildren<QLabel *>()) {
        if (label->isVisible())
            texts << label;
    }
    texts << buttonWithText(timer, QStringLiteral("→")) << more;
    QCOMPARE(texts.size(), 4 + 4 + 3 + 2);
    for (QWidget *text : qAsConst(texts)) {
        const Sample seen = sample(shot, rectOf(text));
        const QString what = qobject_cast<QLabel *>(text)
                                 ? qobject_cast<QLabel *>(text)->text()
                                 : qobject_cast<QPushButton *>(text)->text();
        QVERIFY2(seen.ratio() >= 4.5,
                 qPrintable(QStringLiteral("\"%1\": %2 on %3 is %4:1")
                                .arg(what, QColor(seen.text).name(), QColor(seen.background).name())
                                .arg(seen.ratio(), 0, 'f', 2)));
    }
}

void TestMainTabBarControls::sessionControlsFollowTheTheme_data()
{
    themeContrast_data();
}

// The bridge's pickers are hidden outside session mode; shown after a theme switch, they wear the
// new theme, not the one the bar was built in.
void TestMainTabBarControls::sessionControlsFollowTheTheme()
{
    QFETCH(bool, dark);
    const DarkAgainAtEnd restore;

    Style::setDarkMode(!dark);
    MainTabBar bar;
    showBar(bar, 1100);
    Style::setDarkMode(dark);
    bar.applyTheme();
    bar.setTwMode(true);
    bar.setModelCatalog({model(QStringLiteral("opus"), {QStringLiteral("low")})});
    const QList<QComboBox *> combos = comboBoxes(bar);
    QCOMPARE(combos.size(), 2);
    QTRY_VERIFY(combos.at(1)->isVisible());
    QCoreApplication::sendPostedEvents();

    const QImage shot = bar.grab().toImage();
    const QRgb input = QColor(Style::Color::Input).rgb() | 0xff000000u;
    for (QComboBox *picker : combos) {
        const Sample seen = sample(
            shot, QRect(picker->mapTo(&bar, QPoint(0, 0)), picker->size()).adjusted(2, 2, -2, -2));
        QVERIFY2(seen.background == input,
                 qPrintable(QStringLiteral("%1 instead of %2")
                                .arg(QColor(seen.background).name(), Style::Color::Input)));
    }
}

void TestMainTabBarControls::pickers_data()
{
    QTest::addColumn<QString>("selectFirst");    // model chosen before the refresh
    QTest::addColumn<QString>("effortBefore");   // effort chosen before the refresh
    QTest::addColumn<QStringList>("refreshIds"); // the refreshed catalogue (levels below)
    QTest::addColumn<QString>("modelAfter");
    QTest::addColumn<QString>("effortAfter");
    QTest::addColumn<bool>("effortShown");

    QTest::newRow("selection kept") << "sonnet"
                                    << "high" << QStringList{"haiku", "sonnet"} << "sonnet"
                                    << "high" << true;
    QTest::newRow("vanished model falls back to the first")
        << "sonnet"
        << "high" << QStringList{"opus", "haiku"} << "opus"
        << "high" << true;
    QTest::newRow("level not offered falls back to the first")
        << "opus"
        << "max" << QStringList{"sonnet"} << "sonnet"
        << "low" << true;
    QTest::newRow("model without levels")
        << "sonnet"
        << "medium" << QStringList{"haiku"} << "haiku" << QString() << false;
    QTest::newRow("empty catalogue")
        << "sonnet"
        << "medium" << QStringList{} << QString() << QString() << false;
}

void TestMainTabBarControls::pickers()
{
    QFETCH(QString, selectFirst);
    QFETCH(QString, effortBefore);
    QFETCH(QStringList, refreshIds);
    QFETCH(QString, modelAfter);
    QFETCH(QString, effortAfter);
    QFETCH(bool, effortShown);

    const QHash<QString, QStringList> levels = {{"opus", {"low", "medium", "high", "xhigh", "max"}},
                                                {"sonnet", {"low", "medium", "high"}},
                                                {"haiku", {}}};
    auto catalogue = [&levels](const QStringList &ids) {
        QList<TwModelInfo> models;
        for (const QString &id : ids)
            models << model(id, levels.value(id));
        return models;
    };

    MainTabBar bar;
    showBar(bar);
    bar.setTwMode(true);
    const QList<QComboBox *> combos = comboBoxes(bar);
    QCOMPARE(combos.size(), 2);
    QComboBox *models = combos.at(0);
    QComboBox *efforts = combos.at(1);

    bar.setModelCatalog(catalogue({"opus", "sonnet", "haiku"}));
    QCOMPARE(models->count(), 3);
    QCOMPARE(models->itemText(0), QStringLiteral("OPUS"));
    models->setCurrentIndex(models->findData(selectFirst));
    QCOMPARE(efforts->itemText(0), QStringLiteral("Low"));
    efforts->setCurrentIndex(efforts->findData(effortBefore));
    QCOMPARE(efforts->currentData().toString(), effortBefore);

    bar.setModelCatalog(catalogue(refreshIds));
    QCOMPARE(models->currentData().toString(), modelAfter);
    QCOMPARE(efforts->currentData().toString(), effortAfter);
    QCOMPARE(efforts->isVisible(), effortShown);
    QCOMPARE(efforts->count(), levels.value(modelAfter).size());

    QSignalSpy requested(&bar, &MainTabBar::twNewSessionRequested);
    bar.findChild<QPushButton *>(QStringLiteral("newTabBtn"))->click();
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), modelAfter);
    QCOMPARE(requested.at(0).at(1).toString(), effortAfter);
}

void TestMainTabBarControls::newSessionArguments()
{
    MainTabBar bar;
    showBar(bar);
    QSignalSpy newTab(&bar, &MainTabBar::newTabRequested);
    QSignalSpy newSession(&bar, &MainTabBar::twNewSessionRequested);
    auto *plus = bar.findChild<QPushButton *>(QStringLiteral("newTabBtn"));
    auto *skip = bar.findChild<QCheckBox *>();
    QComboBox *models = comboBoxes(bar).at(0);

    bar.setModelCatalog({model("opus", {"low", "medium", "high"}), model("sonnet", {"medium"})});
    QVERIFY(!models->isVisible());
    QVERIFY(!skip->isVisible());
    plus->click();
    QCOMPARE(newTab.size(), 1);
    QCOMPARE(newSession.size(), 0);

    bar.setTwMode(true);
    QVERIFY(models->isVisible());
    QVERIFY(skip->isVisible());
    QVERIFY(!skip->isChecked());
    comboBoxes(bar).at(1)->setCurrentIndex(1);
    // Another model keeps the level when it offers it.
    models->setCurrentIndex(1);
    QCOMPARE(comboBoxes(bar).at(1)->currentData().toString(), QStringLiteral("medium"));
    skip->setChecked(true);
    plus->click();
    QCOMPARE(newTab.size(), 1);
    QCOMPARE(newSession.size(), 1);
    QCOMPARE(newSession.at(0),
             (QVariantList{QStringLiteral("sonnet"), QStringLiteral("medium"), true}));

    // The switch is not carried over to a new bar (a new start).
    MainTabBar next;
    QVERIFY(!next.findChild<QCheckBox *>()->isChecked());
}

TSV_TEST_MAIN(TestMainTabBarControls)
#include "tst_maintabbar_controls.moc"
