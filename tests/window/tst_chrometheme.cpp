#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolTip>

#include <memory>

#include "ScreenPixels.h"
#include "TestKit.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/UserPreferencesManager.h"
#include "style/Style.h"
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
        QString profile, app;
        {
            ProfileManager profiles;
            AppManager apps;
            profile = profiles.createProfile("Work", QColor("#3366cc"));
            app = apps.addApp(profile, "Mail", m_server->baseUrl().toString() + "/mail", QString(),
                              true);
            apps.setActiveApp(profile, app);
        }
        m_window = std::make_unique<Tessaravine>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->createTab(profile, m_server->baseUrl().toString() + "/reading");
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
};

int main(int argc, char *argv[])
{
    TestKit::prepareProcess();
    WebEngineContext::prepareProcess({QStringLiteral("--proxy-server=http://127.0.0.1:9")});
    QApplication app(argc, argv);
    int result = 1;
    {
        WebEngineContext context;
        TestChromeTheme test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "tst_chrometheme.moc"
