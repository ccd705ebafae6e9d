#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "ScreenPixels.h"
#include "TestKit.h"
#include "platform/WindowCompositing.h"
#include "vault/PasswordManagerService.h"
#include "vault/PopupChrome.h"
#include "vault/SuggestionPopup.h"
#include "vault/TintedSvgIcon.h"
#include "vault/VaultEntryDetails.h"
#include "vault/VaultPopup.h"
#include "style/Style.h"

namespace {

QList<VaultEntry> rows(int count, int withDetail = 0, bool firstMatches = true)
{
    QList<VaultEntry> list;
    for (int i = 0; i < count; ++i)
        list << VaultEntry{QString::number(100 + i), QString("Entry %1").arg(i), QString(),
                           i < withDetail ? QString("example.com") : QString(),
                           firstMatches && i == 0};
    return list;
}

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestVaultPopups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listHeights_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("withDetail");
        QTest::addColumn<int>("height");
        QTest::newRow("empty") << 0 << 0 << 169;
        QTest::newRow("one row") << 1 << 0 << 169;
        QTest::newRow("one row with a detail") << 1 << 1 << 185;
        QTest::newRow("four rows") << 4 << 0 << 331;
        QTest::newRow("five rows, capped") << 5 << 0 << 384;
        QTest::newRow("2000 rows") << 2000 << 2000 << 384;
    }

    void listHeights()
    {
        QFETCH(int, count);
        QFETCH(int, withDetail);
        QFETCH(int, height);
        VaultPopup popup;
        popup.setEntries(rows(count, withDetail));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(popup.height(), height);
        QCOMPARE(VaultPopup::listPageHeightFor(rows(count, withDetail)), height);
        QCOMPARE(popup.width(), 324);
        QCOMPARE(popup.findChildren<QLabel *>("vaultEmpty").size(), count == 0 ? 1 : 0);
    }

    // Only the rows near the visible part are built; scrolling builds the rest, and the scroll
    // range is the whole list's from the start.
    void rowsAreBuiltAsTheListScrolls()
    {
        VaultPopup popup;
        popup.setEntries(rows(2000));
        popup.showAt(QPoint(600, 100));
        QVERIFY(popup.builtRowCount() > 5);
        QVERIFY(popup.builtRowCount() < 40);
        auto *bar = popup.findChild<QScrollArea *>("vaultList")->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 2000 * 50);
        bar->setValue(bar->maximum());
        QCOMPARE(popup.builtRowCount(), 2000);
        popup.setEntries(rows(3));
        QCOMPARE(popup.builtRowCount(), 3);
        QCOMPARE(popup.height(), 109 + 8 + 3 * 52 + 4);
        popup.close();
    }

    void rowsShowTheirTextsPlain()
    {
        VaultPopup popup;
        popup.setEntries({{"1", "<b>Bank</b>", QString(), "bank.com", true}});
        const QList<QLabel *> labels = popup.findChildren<QLabel *>();
        QStringList texts;
        for (QLabel *label : labels) {
            if (label->objectName().startsWith("vaultEntry")) {
                texts << label->text();
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
        }
        QCOMPARE(texts, QStringList({"<b>Bank</b>", "(no username)", "bank.com"}));
    }

    void placement_data()
    {
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("topLeft");
        const QRect area = screenArea();
        QTest::newRow("room below") << QPoint(500, 100) << QPoint(500 - 324, 100);
        QTest::newRow("left edge") << QPoint(area.left() + 100, 100) << QPoint(area.left(), 100);
        QTest::newRow("bottom opens upwards")
            << QPoint(500, area.bottom() - 100) << QPoint(500 - 324, area.bottom() - 100 - 169);
    }

    void placement()
    {
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, topLeft);
        VaultPopup popup;
        popup.setEntries({});
        popup.showAt(anchor);
        QCOMPARE(popup.pos(), topLeft);
        popup.close();
    }

    void searchIsDebouncedAndReturnFillsOnlyAMatch()
    {
        VaultPopup popup;
        popup.setEntries(rows(2, 0, false));
        QSignalSpy searches(&popup, &VaultPopup::searchChanged);
        QSignalSpy chosen(&popup, &VaultPopup::entrySelected);
        popup.showAt(QPoint(500, 100));
        popup.setQuery("bank");
        QTest::qWait(250);
        QCOMPARE(searches.size(), 0);
        QCOMPARE(popup.query(), QString("bank"));

        QTest::keyClicks(popup.searchField(), " x ");
        QTest::qWait(50);
        QCOMPARE(searches.size(), 0);
        QTRY_COMPARE(searches.size(), 1);
        QCOMPARE(searches.first().first().toString(), QString("bank x"));

        // Return with no pending edit searches nothing; a first row of another site is never
        // chosen.
        QTest::keyClick(popup.searchField(), Qt::Key_Return);
        QCOMPARE(searches.size(), 1);
        QCOMPARE(chosen.size(), 0);

        // Return while an edit waits searches at once; the answer's first row decides.
        connect(&popup, &VaultPopup::searchChanged, &popup,
                [&popup] { popup.setEntries(rows(2, 0, true)); });
        QTest::keyClick(popup.searchField(), Qt::Key_Y);
        QTest::keyClick(popup.searchField(), Qt::Key_Return);
        QCOMPARE(searches.size(), 2);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("100"));
    }

    void syncingHoldsBackNotices()
    {
        VaultPopup popup;
        popup.setEntries(rows(2));
        auto *notice = popup.findChild<QLabel *>("vaultNotice");
        auto *refresh = popup.findChild<QPushButton *>("vaultRefresh");
        popup.show();
        QVERIFY(!notice->isVisible());
        popup.setSyncing(true);
        QCOMPARE(notice->text(), QString("Syncing..."));
        QVERIFY(!refresh->isEnabled());
        const auto entryRows = popup.findChildren<QWidget *>("vaultEntry");
        QCOMPARE(entryRows.size(), 2);
        for (QWidget *row : entryRows)
            QVERIFY(!row->isEnabled());
        popup.setNotice(VaultPopup::NoticeSyncFailed);
        QCOMPARE(notice->text(), QString("Syncing..."));
        popup.setSyncing(false);
        QCOMPARE(notice->text(), QString("Sync failed: saved vault"));
        QCOMPARE(notice->toolTip(), QString("Sync failed: saved vault"));
        QVERIFY(refresh->isEnabled());
        popup.setNotice(7);
        QCOMPARE(notice->text(), QString("Sync failed: saved vault"));
        popup.setNotice(VaultPopup::NoticeReadFailed);
        QCOMPARE(notice->text(), QString("Could not read vault"));
        popup.setNotice(VaultPopup::NoticeNone);
        QVERIFY(!notice->isVisible());
    }

    void escapeGoesBackThenCloses()
    {
        QPointer<VaultPopup> popup = new VaultPopup;
        popup->setEntries(rows(1));
        QSignalSpy details(popup.data(), &VaultPopup::detailsRequested);
        QSignalSpy closed(popup.data(), &VaultPopup::closed);
        popup->showAt(QPoint(500, 100));
        QTest::mouseClick(popup->findChild<QPushButton *>("vaultInfo"), Qt::LeftButton);
        QCOMPARE(details.size(), 1);
        QCOMPARE(details.first().first().toString(), QString("100"));
        QVERIFY(!popup->showsDetails());

        LastPassEntryDetails entry;
        entry.id = "100";
        entry.name = "Bank";
        popup->showDetails(entry);
        QVERIFY(popup->showsDetails());
        QCOMPARE(popup->height(), 384);
        QTest::keyClick(popup->searchField(), Qt::Key_Escape);
        QVERIFY(!popup->showsDetails());
        QCOMPARE(popup->height(), 169);
        QCOMPARE(popup->detailsPage()->entryId(), QString());
        QCOMPARE(closed.size(), 0);
        QTest::keyClick(popup->searchField(), Qt::Key_Escape);
        QCOMPARE(closed.size(), 1);
        QTRY_VERIFY(!popup);
    }

    void aRowClickChoosesItsEntry()
    {
        QPointer<VaultPopup> popup = new VaultPopup;
        popup->setEntries({{QString(), "No id", QString(), QString(), true},
                           {"7", "Seven", "me", QString(), false}});
        QSignalSpy chosen(popup.data(), &VaultPopup::entrySelected);
        popup->showAt(QPoint(500, 100));
        const auto entryRows = popup->findChildren<QWidget *>("vaultEntry");
        QTest::mouseClick(entryRows.at(0), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(chosen.size(), 0);
        QTest::mouseClick(entryRows.at(1), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("7"));
        QTRY_VERIFY(!popup);
    }

    void suggestionHeights_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << 0 << 28;
        QTest::newRow("one") << 1 << 62;
        QTest::newRow("six") << 6 << 242;
        QTest::newRow("seven") << 7 << 268;
        QTest::newRow("eight") << 8 << 268;
    }

    void suggestionHeights()
    {
        QFETCH(int, count);
        QFETCH(int, height);
        SuggestionPopup popup;
        QStringList values;
        for (int i = 0; i < count; ++i)
            values << QString("value %1").arg(i);
        popup.setSuggestions(values);
        QCOMPARE(popup.height(), height);
        QCOMPARE(popup.suggestions(), values);
    }

    void suggestionPlacement_data()
    {
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("topLeft");
        const QRect area = screenArea();
        QTest::newRow("room") << QPoint(100, 100) << QPoint(90, 90);
        QTest::newRow("right edge")
            << QPoint(area.right() - 50, 100) << QPoint(area.right() - 300, 90);
        QTest::newRow("bottom") << QPoint(100, area.bottom() - 20)
                                << QPoint(90, area.bottom() - 20 - 62 + 10);
    }

    void suggestionPlacement()
    {
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, topLeft);
        SuggestionPopup popup;
        popup.setSuggestions({"one"});
        popup.showAt(anchor);
        QCOMPARE(popup.pos(), topLeft);
    }

    void aSuggestionClickChoosesAndHides()
    {
        QWidget page;
        auto *field = new QLineEdit(&page);
        page.show();
        page.activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        SuggestionPopup popup;
        popup.setSuggestions({"<i>first</i>", "second"});
        QSignalSpy chosen(&popup, &SuggestionPopup::suggestionChosen);
        popup.showAt(QPoint(100, 100));
        QVERIFY(popup.isVisible());
        QVERIFY(!popup.isActiveWindow());
        QCOMPARE(popup.findChild<QLabel *>("suggestionValue")->textFormat(), Qt::PlainText);
        const auto suggestionRows = popup.findChildren<QWidget *>("suggestionRow");
        QTest::mouseClick(suggestionRows.at(1), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("second"));
        QVERIFY(!popup.isVisible());
        QVERIFY(field->hasFocus());
    }

    // The shadow darkens towards the surface; the icon takes the colour it is given.
    void chromeAndIcons()
    {
        QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            PopupChrome::paintFramelessSurface(painter, image.size(), 10, true);
        }
        QCOMPARE(qAlpha(image.pixel(0, 30)), 0);
        QVERIFY(qAlpha(image.pixel(9, 30)) > qAlpha(image.pixel(3, 30)));
        QCOMPARE(qAlpha(image.pixel(50, 30)), 255);
        // Without a compositor every pixel is opaque: the edge is the border, the rest surface.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            PopupChrome::paintFramelessSurface(painter, image.size(), 10, false);
        }
        for (const QPoint &p : {QPoint(0, 0), QPoint(99, 59), QPoint(0, 30), QPoint(50, 0)})
            QCOMPARE(QColor(image.pixel(p)), QColor(Style::Color::Border));
        for (const QPoint &p : {QPoint(1, 1), QPoint(5, 30), QPoint(50, 30)})
            QCOMPARE(QColor(image.pixel(p)), QColor(Style::Color::Surface));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 255);

        const QImage icon =
            TintedSvgIcon::create(":/icons/close.svg", "#ff0000", 16).pixmap(16, 16).toImage();
        QVERIFY(!icon.isNull());
        int painted = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QColor c = icon.pixelColor(x, y);
                if (c.alpha() == 255) {
                    ++painted;
                    QCOMPARE(c.rgb(), QColor("#ff0000").rgb());
                }
            }
        }
        QVERIFY(painted > 10);
    }

    // Both popups on a screen that composites nothing (as offscreen, or X with only a window
    // manager): what they leave translucent would show black, so nothing is.
    void noBlackFrameWithoutACompositor()
    {
        QVERIFY(!WindowCompositing::translucencyShown());
        VaultPopup vault;
        vault.setEntries(rows(2));
        vault.showAt(QPoint(500, 100));
        SuggestionPopup suggestions;
        suggestions.setSuggestions({"Lyon"});
        suggestions.showAt(QPoint(100, 100));
        for (QWidget *popup :
             {static_cast<QWidget *>(&vault), static_cast<QWidget *>(&suggestions)}) {
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            const QImage shown = ScreenPixels::onScreen(popup);
            for (const QPoint &p :
                 {QPoint(0, 0), QPoint(shown.width() - 1, 0), QPoint(0, shown.height() / 2),
                  QPoint(shown.width() - 1, shown.height() - 1)})
                QCOMPARE(QColor(shown.pixel(p)).name(), QColor(Style::Color::Border).name());
            for (const QPoint &p : {QPoint(2, 2), QPoint(6, shown.height() / 2),
                                    QPoint(shown.width() - 3, shown.height() - 3)})
                QCOMPARE(QColor(shown.pixel(p)).name(), QColor(Style::Color::Surface).name());
        }
    }

    // The suggestion rows sit on the popup's surface with readable text in both themes, and a
    // theme switch (a new application style sheet) restyles a popup that is open.
    void suggestionRowsFollowTheTheme()
    {
        const auto useTheme = [](bool dark) {
            Style::setDarkMode(dark);
            qApp->setStyleSheet(Style::tooltipStyle());
        };
        useTheme(true);
        SuggestionPopup popup;
        popup.setSuggestions({"Lyon", "Oslo"});
        popup.showAt(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        const auto check = [&popup] {
            QWidget *row = popup.findChild<QWidget *>("suggestionRow");
            QVERIFY(row);
            const QImage area = ScreenPixels::areaOf(&popup, row);
            const QColor background = ScreenPixels::dominant(area);
            QCOMPARE(background.name(), QColor(Style::Color::Surface).name());
            const QColor text = ScreenPixels::strongest(area, background);
            QVERIFY2(ScreenPixels::contrast(text, background) >= 4.5,
                     qPrintable(text.name() + " on " + background.name()));
        };
        check();
        useTheme(false);
        QCoreApplication::processEvents();
        check();
        useTheme(true);
        QCoreApplication::processEvents();
        check();
        qApp->setStyleSheet(QString());
    }

    // Long names, users and addresses end in "…" inside the row and show whole in the tool
    // tip; short ones are left alone and have none.
    void longEntryTextsAreElided()
    {
        const QString longName =
            QString("Company single sign-on portal for the accounting team ").repeated(2) + "end";
        const QString longUser =
            QString("someone.with.a.long.address@") + QString(60, 'x') + ".example.org";
        VaultPopup popup;
        popup.setEntries({{"1", longName, longUser, "portal.example.com/" + QString(80, 'p'), true},
                          {"2", "Short", "me", QString(), false}});
        popup.showAt(QPoint(500, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        const auto entryRows = popup.findChildren<QWidget *>("vaultEntry");
        QCOMPARE(entryRows.size(), 2);
        const QList<QLabel *> longLines = entryRows.at(0)->findChildren<QLabel *>();
        int elided = 0;
        for (QLabel *line : longLines) {
            if (line->objectName() == "vaultEntryName" || line->objectName() == "vaultEntryUser" ||
                line->objectName() == "vaultEntryDetail") {
                QVERIFY2(line->text().endsWith(QChar(0x2026)), qPrintable(line->text()));
                QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <=
                        line->contentsRect().width());
                QVERIFY(line->geometry().right() < entryRows.at(0)->width());
                QVERIFY(!line->toolTip().isEmpty());
                ++elided;
            }
        }
        QCOMPARE(elided, 3);
        QCOMPARE(entryRows.at(0)->findChild<QLabel *>("vaultEntryName")->toolTip(), longName);
        QCOMPARE(entryRows.at(0)->findChild<QLabel *>("vaultEntryUser")->toolTip(), longUser);
        QLabel *shortName = entryRows.at(1)->findChild<QLabel *>("vaultEntryName");
        QCOMPARE(shortName->text(), QString("Short"));
        QVERIFY(shortName->toolTip().isEmpty());
        // The row keeps the popup's width: the info button stays inside it.
        QWidget *info = entryRows.at(0)->findChild<QWidget *>("vaultInfo");
        QVERIFY(info->geometry().right() < entryRows.at(0)->width());
    }
};

QTEST_MAIN(TestVaultPopups)
#include "tst_vaultpopups.moc"
