#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QtTest>

#include "ScreenPixels.h"
#include "TestKit.h"
#include "account/EmailProviderService.h"
#include "core/AppInfo.h"
#include "core/ProfileManager.h"
#include "dialogs/AddAppDialog.h"
#include "dialogs/DialogFit.h"
#include "dialogs/ProfileDialog.h"
#include "style/Style.h"

namespace {

QColor mix(const QColor &from, const QColor &to, double amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}

// True when every channel of `pixel` lies between those of `low` and `high` (2 levels slack).
bool between(const QColor &pixel, const QColor &low, const QColor &high)
{
    auto inside = [](int value, int a, int b) {
        return value >= std::min(a, b) - 2 && value <= std::max(a, b) + 2;
    };
    return inside(pixel.red(), low.red(), high.red()) &&
           inside(pixel.green(), low.green(), high.green()) &&
           inside(pixel.blue(), low.blue(), high.blue());
}

// Every pixel of the bar lies between the ground it is drawn on (its groove is transparent) and
// the overlay-tinted handle, and the handle is there.
void verifyThinScrollBar(QWidget *window, QScrollBar *bar, const QString &ground)
{
    const QImage image = ScreenPixels::areaOf(window, bar);
    const QColor background(ground);
    const QColor handle = mix(background, Qt::white, 0.3);
    bool handleSeen = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            QVERIFY2(between(pixel, background, handle),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(x).arg(y)));
            handleSeen = handleSeen || between(pixel, handle, handle);
        }
    }
    QVERIFY(handleSeen);
}

} // namespace

// The dialogs' scrolling and pop-up parts on the dark theme (the default), measured in grabbed
// pixels: none of them may keep the light defaults of the widget style.
class TestDialogTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Style::setDarkMode(true); }

    // Groove transparent over the dialog background, handle the translucent overlay on it.
    void addAppScrollBarIsThemed()
    {
        TestKit::TempHome home;
        AddAppDialog dialog(QStringLiteral("p1"), {}, {}, QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *scroll = dialog.findChild<QScrollArea *>();
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        verifyThinScrollBar(&dialog, scroll->verticalScrollBar(), Style::Color::Background);
    }

    // The app-order list of a profile with many apps scrolls the same way, over its surface.
    void appOrderScrollBarIsThemed()
    {
        TestKit::TempHome home;
        ProfileManager profiles(home.filePath(QStringLiteral("profiles.json")));
        const QString id = profiles.createProfile(QStringLiteral("Work"), QColor("#3366cc"));
        QList<AppInfo> apps;
        for (int i = 0; i < 8; ++i) {
            AppInfo app;
            app.id = QStringLiteral("app%1").arg(i);
            app.name = QStringLiteral("App %1").arg(i);
            apps << app;
        }
        ProfileDialog dialog(&profiles, id, apps);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("appOrderList"));
        QVERIFY(list);
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        verifyThinScrollBar(&dialog, list->verticalScrollBar(), Style::Color::Surface);
    }

    // A dialog page taller than the screen scrolls over the dialog's background with the same
    // bar: neither the page nor the scroll area paints a colour of its own.
    void dialogPageScrollsOverTheBackground()
    {
        QDialog dialog;
        dialog.setStyleSheet(Style::dialogStyle());
        dialog.setFixedWidth(420);
        auto *page = new QWidget(&dialog);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(24, 24, 24, 24);
        auto *tall = new QLabel(QStringLiteral("Tall"), page);
        tall->setFixedHeight(2000);
        layout->addWidget(tall);
        DialogFit::scrollPage(&dialog, page);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.height() < dialog.screen()->availableGeometry().height());
        auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("dialogScroll"));
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        verifyThinScrollBar(&dialog, scroll->verticalScrollBar(), Style::Color::Background);

        const QImage margin = ScreenPixels::areaOf(&dialog, scroll->viewport()).copy(0, 0, 24, 400);
        const QColor background(Style::Color::Background);
        for (int y = 0; y < margin.height(); ++y) {
            for (int x = 0; x < margin.width(); ++x) {
                const QColor pixel(margin.pixel(x, y));
                QVERIFY2(pixel == background,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(x).arg(y)));
            }
        }
    }

    // The provider list opens on the surface colour from edge to edge: no light bands above
    // and below its entries and no light frame.
    void providerPopupIsThemed()
    {
        TestKit::TempHome home;
        ProfileManager profiles(home.filePath(QStringLiteral("profiles.json")));
        EmailProviderService providers;
        ProfileDialog dialog(&profiles, &providers);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *picker = dialog.findChild<QComboBox *>(QStringLiteral("providerPicker"));
        QVERIFY(picker);
        picker->parentWidget()->show();
        picker->show();
        picker->showPopup();
        QWidget *popup = picker->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QImage image = ScreenPixels::onScreen(popup);
        picker->hidePopup();

        const QColor surface(Style::Color::Surface), edge(Style::Color::Button);
        const QRect view(picker->view()->mapTo(popup, QPoint(0, 0)), picker->view()->size());
        const QRect inner = QRect(QPoint(0, 0), image.size()).adjusted(1, 1, -1, -1);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint at(x, y);
                if (view.contains(at))
                    continue;
                const QColor pixel(image.pixel(at));
                const QColor expected = inner.contains(at) ? surface : edge;
                QVERIFY2(pixel == expected, qPrintable(QStringLiteral("%1 at %2,%3, not %4")
                                                           .arg(pixel.name())
                                                           .arg(x)
                                                           .arg(y)
                                                           .arg(expected.name())));
            }
        }
        // Below the last entry the list itself shows the surface too.
        const QRect last = picker->view()->visualRect(picker->model()->index(4, 0));
        if (last.bottom() + 1 < picker->view()->viewport()->height()) {
            const QPoint below = picker->view()->viewport()->mapTo(
                popup, QPoint(last.center().x(), last.bottom() + 1));
            QCOMPARE(QColor(image.pixel(below)), surface);
        }
    }

    void checkBoxAndComboMarks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    // A ticked box shows a white tick inside its blue square, and a drop-down shows an arrow
    // that narrows row by row, not a flat bar.
    void checkBoxAndComboMarks()
    {
        QFETCH(bool, dark);
        Style::setDarkMode(dark);
        QDialog dialog;
        dialog.setStyleSheet(Style::dialogStyle() + Style::checkBoxStyle() +
                             Style::comboPopupStyle());
        auto *layout = new QVBoxLayout(&dialog);
        auto *box = new QCheckBox(QStringLiteral("Dark mode"), &dialog);
        box->setChecked(true);
        auto *combo = new QComboBox(&dialog);
        combo->addItems({QStringLiteral("Small"), QStringLiteral("Large")});
        layout->addWidget(box);
        layout->addWidget(combo);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QImage mark = ScreenPixels::areaOf(&dialog, box).copy(indicator);
        const QColor blue("#3b82f6");
        int white = 0, filled = 0;
        for (int y = 0; y < mark.height(); ++y) {
            for (int x = 0; x < mark.width(); ++x) {
                const QColor pixel(mark.pixel(x, y));
                white += pixel.lightness() > 235 && pixel.saturation() < 30;
                filled += pixel == blue;
            }
        }
        QVERIFY2(filled > mark.width() * mark.height() / 3, "no blue square");
        QVERIFY2(white >= 8, qPrintable(QStringLiteral("%1 white pixels").arg(white)));

        // The arrow: pixels that stand out from the field in the drop-down's right end.
        const QImage field = ScreenPixels::areaOf(&dialog, combo);
        const QImage end = field.copy(field.width() - 28, 0, 26, field.height());
        const QColor ground = ScreenPixels::dominant(end);
        QList<int> widths;
        for (int y = 2; y < end.height() - 2; ++y) {
            int inRow = 0;
            for (int x = 0; x < end.width() - 2; ++x)
                inRow += ScreenPixels::contrast(QColor(end.pixel(x, y)), ground) > 1.5;
            if (inRow > 0)
                widths << inRow;
        }
        QVERIFY2(widths.size() >= 3, qPrintable(QStringLiteral("%1 rows").arg(widths.size())));
        QVERIFY2(widths.first() > widths.last(),
                 qPrintable(
                     QStringLiteral("rows %1 to %2 wide").arg(widths.first()).arg(widths.last())));
        Style::setDarkMode(true);
    }
};

TSV_TEST_MAIN(TestDialogTheme)
#include "tst_dialogtheme.moc"
