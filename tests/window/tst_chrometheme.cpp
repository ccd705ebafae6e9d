#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolTip>

#include <memory>

#include "ScreenPixels.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"
#include "widgets/NavBar.h"
#include "window/Tessaravine.h"

using namespace ScreenPixels;

// The window's chrome as it reaches the screen in both themes: what is checked here is measured
// in grabbed pixels, never read from a style sheet.
class TestChromeTheme : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<Tessaravine> m_window;
    QString m_workProfile;
    QString m_homeProfile;

    QImage windowArea(QWidget *widget) const
    {
        return ScreenPixels::areaOf(m_window.get(), widget);
    }

    void setDark(bool dark)
    {
        m_window->preferences()->setDarkModeEnabled(dark);
        QCOMPARE(Style::s_darkMode, dark);
        QCoreApplication::processEvents();
    }

    // A visible button of the window found by its object name or, failing that, its tool tip.
    QPushButton *chromeButton(const QString &nameOrTip) const
    {
        const QList<QPushButton *> buttons = m_window->findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (button->objectName() == nameOrTip && button->isVisible())
                return button;
        }
        for (QPushButton *button : buttons) {
            if (button->toolTip() == nameOrTip && button->isVisible())
                return button;
        }
        return nullptr;
    }

    static void themeRows()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    static QPushButton *buttonWithText(QWidget *parent, const QString &text)
    {
        for (QPushButton *button : parent->findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // A new window in place of the old one, started in the given theme as a new process
    // starts it: in the palette the program starts with and without an application sheet yet.
    void restartWindow(bool dark)
    {
        m_window.reset();
        UserPreferencesManager().setDarkModeEnabled(dark);
        Style::setDarkMode(true);
        qApp->setStyleSheet(QString());
        m_window = std::make_unique<Tessaravine>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(Style::s_darkMode, dark);
        QTRY_VERIFY(m_window->tabBar()->isVisible());
    }

    // A profile picture, which the window takes for a signed-in profile.
    static QString avatar()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor("#3366cc"));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QStringLiteral("data:image/png;base64,") +
               QString::fromLatin1(buffer.data().toBase64());
    }

    // The text of `widget` against the colour it is drawn on in the window's picture `shot`;
    // fails when it stays under 4.5:1 or sits on anything but `background`.
    void checkText(const QImage &shot, QWidget *widget, const QColor &background) const
    {
        QVERIFY(widget && widget->isVisible());
        const QImage area =
            shot.copy(QRect(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size()));
        const QColor box = dominant(area);
        const QColor text = strongest(area, box);
        const QString what = widget->property("text").toString();
        QVERIFY2(box == background, qPrintable(QStringLiteral("\"%1\" on %2 instead of %3")
                                                   .arg(what, box.name(), background.name())));
        QVERIFY2(contrast(text, box) >= 4.5, qPrintable(QStringLiteral("\"%1\": %2 on %3 is %4:1")
                                                            .arg(what, text.name(), box.name())
                                                            .arg(contrast(text, box), 0, 'f', 2)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_server->routeHandler("GET", "/*", [](const TestKit::HttpRequest &) {
            return TestKit::HttpReply::text("<html><body>page</body></html>")
                .withHeader("Content-Type", "text/html");
        });
        QString app;
        {
            ProfileManager profiles;
            AppManager apps;
            m_workProfile = profiles.createProfile("Work", QColor("#3366cc"));
            m_homeProfile = profiles.createProfile("Home", QColor("#cc6633"));
            for (const QString &profile : {m_workProfile, m_homeProfile})
                profiles.setAvatar(profile, avatar());
            app = apps.addApp(m_workProfile, "Mail", m_server->baseUrl().toString() + "/mail",
                              QString(), true);
            apps.setActiveApp(m_workProfile, app);
        }
        m_window = std::make_unique<Tessaravine>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->createTab(m_workProfile, m_server->baseUrl().toString() + "/reading");
        QCoreApplication::processEvents();
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_server.reset();
        m_home.reset();
        Style::setDarkMode(true);
    }

    void toolTipsAreReadable_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {true, false}) {
            const char *theme = dark ? "dark" : "light";
            for (const char *widget : {"modeToggleBtn", "launchArrow", "Pop out", "Add bookmark"})
                QTest::addRow("%s, %s", widget, theme) << QString::fromLatin1(widget) << dark;
        }
    }

    // Each tool tip reaches the 4.5:1 contrast the palette keeps for text elsewhere, after a
    // theme switch as well as at start.
    void toolTipsAreReadable()
    {
        QFETCH(QString, widget);
        QFETCH(bool, dark);
        setDark(dark);
        QWidget *target = chromeButton(widget);
        QVERIFY2(target, qPrintable(widget));
        QVERIFY(!target->toolTip().isEmpty());

        QWidget *tip = ScreenPixels::showToolTip(target);
        QVERIFY(tip);
        const QImage image = ScreenPixels::onScreen(tip);
        QToolTip::hideText();

        const QColor box = dominant(image);
        const QColor text = strongest(image, box);
        QCOMPARE(box.name(), Style::Color::Surface);
        QVERIFY2(contrast(text, box) >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                            .arg(text.name(), box.name())
                                                            .arg(contrast(text, box), 0, 'f', 2)));
    }

    void menuBarFollowsTheTheme_data() { themeRows(); }

    // The menu bar sits on the window background and its menus on the surface colour, with
    // readable text, and both follow a switch of the theme.
    void menuBarFollowsTheTheme()
    {
        QFETCH(bool, dark);
        setDark(dark);
        QMenuBar *bar = m_window->menuBar();
        QVERIFY(bar->isVisible());
        const QImage barImage = windowArea(bar);
        const QColor barBox = dominant(barImage);
        QCOMPARE(barBox.name(), Style::Color::Background);
        QVERIFY2(contrast(strongest(barImage, barBox), barBox) >= 4.5, "menu bar text");

        QMenu *menu = bar->actions().first()->menu();
        QVERIFY(menu);
        menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
        QTRY_VERIFY(menu->isVisible());
        const QImage menuImage = ScreenPixels::onScreen(menu);
        menu->close();
        const QColor menuBox = dominant(menuImage);
        QCOMPARE(menuBox.name(), Style::Color::Surface);
        QVERIFY2(contrast(strongest(menuImage, menuBox), menuBox) >= 4.5, "menu text");
    }

    void navigationBarGeometry_data() { themeRows(); }

    // The address field is a 28 px pill (the height of the bar's buttons, twice its 14 px radius)
    // and a 1 px line in the border colour closes the bar off from the page below it.
    void navigationBarGeometry()
    {
        QFETCH(bool, dark);
        setDark(dark);
        NavBar *navBar = m_window->navBar();
        auto *field = navBar->findChild<QLineEdit *>("addressBar");
        QVERIFY(navBar->isVisible() && field);
        navBar->setUrl(QString()); // only the placeholder, at the left end
        QCoreApplication::processEvents();
        const QImage image = windowArea(navBar);
        QCOMPARE(image.height(), 36);
        const QColor border(Style::Color::Border), background(Style::Color::Background);
        auto at = [&image](int x, int y) {
            return QColor(image.pixel(x, y));
        };

        const int last = image.height() - 1;
        // The window's right edge carries the profile's coloured outline.
        for (const int x : {0, image.width() / 2, image.width() - 10})
            QCOMPARE(at(x, last), border);
        QCOMPARE(at(1, last - 1), background);

        // The field's outline, found in the column through its middle.
        const QRect box(field->mapTo(navBar, QPoint(0, 0)), field->size());
        const int middle = box.center().x();
        int top = 0;
        while (top < last && at(middle, top) != border)
            ++top;
        int bottom = last - 1;
        while (bottom > top && at(middle, bottom) != border)
            --bottom;
        QCOMPARE(bottom - top + 1, 28);
        QCOMPARE(at(middle, (top + bottom) / 2), QColor(Style::Color::Input));

        // Rounded ends: the corners of the outline's bounding box show the bar, the straight edge
        // begins only past the radius.
        QCOMPARE(at(box.left(), top), background);
        QCOMPARE(at(box.left(), bottom), background);
        QCOMPARE(at(box.right(), top), background);
        QCOMPARE(at(box.right(), bottom), background);
        QCOMPARE(at(box.left() + 14, top), border);
        QCOMPARE(at(box.right() - 14, bottom), border);
    }

    void tabBarTextsAreReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("switched");
        QTest::newRow("dark, at start") << true << false;
        QTest::newRow("dark, switched from light") << true << true;
        QTest::newRow("light, at start") << false << false;
        QTest::newRow("light, switched from dark") << false << true;
    }

    // Every text of the tab bar of a signed-in profile stands out 4.5:1 from what it is drawn
    // on, and the groups behind the timer and the vault buttons take the theme's surface, in a
    // window started in the theme as well as in one switched to it. The record button and the
    // vault's lock are colour emoji and left out.
    void tabBarTextsAreReadable()
    {
        QFETCH(bool, dark);
        QFETCH(bool, switched);
        restartWindow(switched ? !dark : dark);
        if (QTest::currentTestFailed())
            return;
        if (switched)
            setDark(dark);
        MainTabBar *bar = m_window->tabBar();
        const QColor surface(Style::Color::Surface);

        // A profile without tabs offers the tab-groups button.
        m_window->selectProfile(m_homeProfile);
        auto *groups = bar->findChild<QPushButton *>(QStringLiteral("tabGroupBtn"));
        QTRY_VERIFY(groups->isVisible());
        auto *newTab = bar->findChild<QPushButton *>(QStringLiteral("newTabBtn"));
        const QImage empty = ScreenPixels::onScreen(m_window.get());
        for (QWidget *button : {static_cast<QWidget *>(groups), static_cast<QWidget *>(newTab)})
            checkText(empty, button, surface);

        m_window->selectProfile(m_workProfile);
        TabManager *tabs = m_window->tabManager();
        for (int i = tabs->getTabsForProfile(m_workProfile).size(); i < 16; ++i)
            tabs->createTab(m_workProfile, m_server->baseUrl().toString() + "/reading",
                            QStringLiteral("Reading %1").arg(i));
        bar->updateTimerDisplay(86400 + 3600 + 60 + 1, false); // all four units
        QPushButton *more = buttonWithText(bar, QStringLiteral("»"));
        QTRY_VERIFY(more->isVisible());
        QCoreApplication::sendPostedEvents();
        QImage shot = ScreenPixels::onScreen(m_window.get());

        auto *timer = bar->findChild<QWidget *>(QStringLiteral("timerContainer"));
        auto *vault = bar->findChild<QWidget *>(QStringLiteral("vaultContainer"));
        for (QWidget *group : {timer, vault}) {
            const QColor seen = dominant(
                shot.copy(QRect(group->mapTo(m_window.get(), QPoint(0, 0)), group->size())));
            QVERIFY2(seen == surface,
                     qPrintable(QStringLiteral("%1 on %2 instead of %3")
                                    .arg(group->objectName(), seen.name(), surface.name())));
        }
        QList<QWidget *> onSurface;
        for (QLabel *label : timer->findChildren<QLabel *>()) {
            if (label->isVisible())
                onSurface << label;
        }
        QCOMPARE(onSurface.size(), 4 + 4 + 3); // digits, unit letters, separators
        onSurface << buttonWithText(timer, QStringLiteral("→")) << more << newTab;
        for (QWidget *text : qAsConst(onSurface))
            checkText(shot, text, surface);

        // The first tab is shown on the narrowest screen; no tab is current while an app is.
        QVERIFY(m_window->currentTabId().isEmpty());
        const Tab first = tabs->getTabsForProfile(m_workProfile).constFirst();
        auto shownOfFirst = [bar, &first](const char *name) -> QWidget * {
            for (QWidget *widget : bar->findChildren<QWidget *>(QLatin1String(name))) {
                QWidget *body = widget->objectName() == QLatin1String("tabTitle")
                                    ? widget->parentWidget()
                                    : widget->parentWidget()->findChild<QWidget *>("tabBody");
                if (widget->isVisible() && body && body->property("tabId") == first.id)
                    return widget;
            }
            return nullptr;
        };
        checkText(shot, shownOfFirst("tabTitle"), QColor(Style::Color::Input));
        QWidget *popout = shownOfFirst("tabPopout");
        QVERIFY(popout);
        QCOMPARE(popout->property("text").toString(), QStringLiteral("↗"));
        checkText(shot, popout, QColor(Style::Color::Button));

        // The same button of a tab shown in its own window.
        bar->setFloatingTabIds({first.id});
        QCoreApplication::sendPostedEvents();
        shot = ScreenPixels::onScreen(m_window.get());
        popout = shownOfFirst("tabPopout");
        QVERIFY(popout);
        QCOMPARE(popout->property("text").toString(), QStringLiteral("⊞"));
        checkText(shot, popout, QColor(Style::Color::Button));
        bar->setFloatingTabIds({});
    }
};

TSV_WINDOW_TEST_MAIN(TestChromeTheme)

#include "tst_chrometheme.moc"
