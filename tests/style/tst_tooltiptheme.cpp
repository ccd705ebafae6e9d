#include "style/Style.h"
#include "TestKit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

double luminance(const QColor &color)
{
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QWidget *visibleToolTip()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    }
    return nullptr;
}

// The tip as the screen shows it (unpainted or translucent pixels over black), and the colour
// of its box and of the pixel that stands out most from it: the core of the glyphs.
struct TipPixels
{
    QColor box;
    QColor text;
};

TipPixels tipPixels(QWidget *tip)
{
    QImage image(tip->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter(&image).drawPixmap(0, 0, tip->grab());
    QHash<QRgb, int> counts;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            ++counts[image.pixel(x, y)];
    TipPixels pixels;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            pixels.box = QColor(it.key());
        }
    }
    pixels.text = pixels.box;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (contrast(QColor(it.key()), pixels.box) > contrast(pixels.text, pixels.box))
            pixels.text = QColor(it.key());
    }
    return pixels;
}

} // namespace

// Tool tips keep the theme's tool-tip look whatever the sheets of the widget they belong to.
class TestToolTipTheme : public QObject
{
    Q_OBJECT

    QWidget *showTipFor(QPushButton *button)
    {
        const QPoint local = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, local, button->mapToGlobal(local));
        QCoreApplication::sendEvent(button, &help);
        if (!QTest::qWaitFor([] { return visibleToolTip() != nullptr; }, 2000))
            return nullptr;
        return visibleToolTip();
    }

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

        QWidget *tip = showTipFor(button);
        QVERIFY(tip);
        const TipPixels pixels = tipPixels(tip);
        QCOMPARE(pixels.box.name(), Style::Color::Surface);
        QVERIFY2(contrast(pixels.text, pixels.box) >= 4.5,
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
        QWidget *tip = showTipFor(button);
        QVERIFY(tip);
        QCOMPARE(tipPixels(tip).box.name(), Style::Color::Surface);

        Style::setDarkMode(false);
        qApp->setStyleSheet(Style::tooltipStyle());
        Style::applyToolTipTheme();
        QVERIFY(tip->isVisible());
        const TipPixels pixels = tipPixels(tip);
        QCOMPARE(pixels.box.name(), Style::Color::Surface);
        QVERIFY(contrast(pixels.text, pixels.box) >= 4.5);
    }
};

TSV_TEST_MAIN(TestToolTipTheme)
#include "tst_tooltiptheme.moc"
