#include "style/Style.h"
#include "ScreenPixels.h"
#include "TestKit.h"

#include <QApplication>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The colour of a tip's box on screen and of the text that stands out most from it.
struct TipPixels
{
    QColor box;
    QColor text;
};

TipPixels tipPixels(QWidget *tip)
{
    const QImage image = ScreenPixels::onScreen(tip);
    const QColor box = ScreenPixels::dominant(image);
    return {box, ScreenPixels::strongest(image, box)};
}

} // namespace

// Tool tips keep the theme's tool-tip look whatever the sheets of the widget they belong to.
class TestToolTipTheme : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QToolTip::hideText();
        qApp->setStyleSheet(QString());
        Style::setDarkMode(true);
    }

    void tipShowsTheThemeWhateverTheSheets_data()
    {
        QTest::addColumn<QString>("containerSheet");
        QTest::addColumn<QString>("buttonSheet");
        QTest::addColumn<bool>("dark");
        // Qt reads a declaration followed by a rule as one "*" rule: the tool-tip rule is lost
        // and the transparent background reaches every tip inside.
        const QString swallowed =
            QStringLiteral("background: transparent;") + Style::tooltipStyle();
        for (const bool dark : {true, false}) {
            const char *theme = dark ? "dark" : "light";
            QTest::addRow("tip rule swallowed by the container, %s", theme)
                << swallowed << QStringLiteral("QPushButton { color: red; }") << dark;
            QTest::addRow("transparent everything, %s", theme)
                << QStringLiteral("* { background: transparent; color: #808080; }") << QString()
                << dark;
            QTest::addRow("button's own bare declarations, %s", theme)
                << QString() << QStringLiteral("background: transparent; color: #808080;") << dark;
            QTest::addRow("no sheets at all, %s", theme) << QString() << QString() << dark;
        }
    }

    void tipShowsTheThemeWhateverTheSheets()
    {
        QFETCH(QString, containerSheet);
        QFETCH(QString, buttonSheet);
        QFETCH(bool, dark);
        Style::setDarkMode(dark);
        // As the main window does: the application's rule, then the tip theme.
        qApp->setStyleSheet(Style::tooltipStyle());
        Style::applyToolTipTheme();

        QWidget container;
        container.setStyleSheet(containerSheet);
        auto *button = new QPushButton(QStringLiteral("B"), &container);
        button->setStyleSheet(buttonSheet);
        button->setToolTip(QStringLiteral("Collapse sidebar"));
        (new QVBoxLayout(&container))->addWidget(button);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));

        QWidget *tip = ScreenPixels::showToolTip(button);
        QVERIFY(tip);
        const TipPixels pixels = tipPixels(tip);
        QCOMPARE(pixels.box.name(), Style::Color::Surface);
        QVERIFY2(ScreenPixels::contrast(pixels.text, pixels.box) >= 4.5,
                 qPrintable(pixels.text.name() + QStringLiteral(" on ") + pixels.box.name()));
    }

    // A tip already on screen when the theme changes takes the new colours.
    void visibleTipFollowsAThemeSwitch()
    {
        qApp->setStyleSheet(Style::tooltipStyle());
        Style::applyToolTipTheme();
        QWidget container;
        container.setStyleSheet(QStringLiteral("background: transparent;") + Style::tooltipStyle());
        auto *button = new QPushButton(QStringLiteral("B"), &container);
        button->setToolTip(QStringLiteral("Pop out"));
        (new QVBoxLayout(&container))->addWidget(button);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        QWidget *tip = ScreenPixels::showToolTip(button);
        QVERIFY(tip);
        QCOMPARE(tipPixels(tip).box.name(), Style::Color::Surface);

        Style::setDarkMode(false);
        qApp->setStyleSheet(Style::tooltipStyle());
        Style::applyToolTipTheme();
        QVERIFY(tip->isVisible());
        const TipPixels pixels = tipPixels(tip);
        QCOMPARE(pixels.box.name(), Style::Color::Surface);
        QVERIFY(ScreenPixels::contrast(pixels.text, pixels.box) >= 4.5);
    }
};

TSV_TEST_MAIN(TestToolTipTheme)
#include "tst_tooltiptheme.moc"
