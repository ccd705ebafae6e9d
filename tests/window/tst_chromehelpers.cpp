#include <QGraphicsOpacityEffect>
#include <QWidget>

#include "TestKit.h"
#include "widgets/AccountColorFrame.h"
#include "widgets/FocusIndicator.h"

// The focus dot and the account colour frame the window floats over its main page.
class TestChromeHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourFrameAppearsSlidesAndHides()
    {
        QWidget page;
        page.resize(800, 600);
        page.show();
        AccountColorFrame frame(&page);
        QVERIFY(!frame.isVisible());
        QCOMPARE(frame.geometry(), page.rect());
        frame.setSidebarWidth(180);
        QCOMPARE(frame.sidebarWidth(), 180);

        // The first placement is immediate: nothing slides in from a stale row.
        frame.updateFrameGeometry(40, 60, QColor("#ff0000"));
        QVERIFY(frame.isVisible());
        QCOMPARE(frame.rowTop(), 40);
        QCOMPARE(frame.rowHeight(), 60);

        frame.updateFrameGeometry(300, 80, QColor("#0000ff"));
        QCOMPARE(frame.colour(), QColor("#0000ff"));
        QTRY_COMPARE_WITH_TIMEOUT(frame.rowTop(), 300, AccountColorFrame::AnimationMs + 2000);
        QCOMPARE(frame.rowHeight(), 80);

        page.resize(1000, 700);
        QCOMPARE(frame.geometry(), page.rect());

        frame.updateFrameGeometry(-1, 0, QColor());
        QVERIFY(!frame.isVisible());
        QVERIFY(!frame.isFrameShown());
        QVERIFY(frame.testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void focusDotFollowsItsTargetAndPulses()
    {
        QWidget window;
        window.resize(400, 300);
        auto *target = new QWidget(&window);
        target->setGeometry(100, 50, 40, 30);
        window.show();
        QWidget *dot = FocusIndicator::createDot(&window, 3, 4);
        QCOMPARE(dot->objectName(), QStringLiteral("focusDot"));
        QCOMPARE(dot->size(), QSize(FocusIndicator::DotSize, FocusIndicator::DotSize));
        QCOMPARE(dot->pos(), QPoint(3, 4));
        QVERIFY(!dot->isVisible());

        FocusIndicator::placeOn(dot, target);
        QVERIFY(dot->isVisible());
        QVERIFY(target->geometry().contains(dot->geometry().center()));

        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(dot->graphicsEffect());
        QVERIFY(effect);
        QTRY_VERIFY_WITH_TIMEOUT(effect->opacity() < 0.9, FocusIndicator::PulseMs * 2);

        target->hide();
        FocusIndicator::placeOn(dot, target);
        QVERIFY(!dot->isVisible());
        FocusIndicator::placeOn(dot, nullptr);
        QVERIFY(!dot->isVisible());
    }
};

TSV_TEST_MAIN(TestChromeHelpers)
#include "tst_chromehelpers.moc"
