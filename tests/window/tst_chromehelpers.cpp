#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>

#include "TestKit.h"
#include "widgets/AccountColorFrame.h"
#include "widgets/FocusIndicator.h"

namespace {
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int &count)
        : m_count(count)
    {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int &m_count;
};
} // namespace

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

    // The frame floats over the whole page: its slides and repeated placements repaint its
    // outline, never the page's content below it.
    void colourFrameLeavesTheContentUnpainted()
    {
        QWidget page;
        page.resize(800, 600);
        auto *content = new QWidget(&page);
        content->setGeometry(200, 20, 580, 560);
        int contentPaints = 0;
        PaintCounter counter(contentPaints);
        content->installEventFilter(&counter);
        AccountColorFrame frame(&page);
        frame.setSidebarWidth(180);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        frame.updateFrameGeometry(40, 60, QColor("#ff0000"));
        QTest::qWait(100);

        contentPaints = 0;
        frame.updateFrameGeometry(40, 60, QColor("#ff0000"));
        frame.updateFrameGeometry(300, 80, QColor("#ff0000"));
        QTRY_COMPARE_WITH_TIMEOUT(frame.rowTop(), 300, AccountColorFrame::AnimationMs + 2000);
        frame.updateFrameGeometry(300, 80, QColor("#0000ff"));
        frame.setSidebarWidth(60);
        QTest::qWait(100);
        QCOMPARE(contentPaints, 0);

        // On screen the outline is where it moved to, in its new colour, and gone from where
        // it was.
        const QImage shown = page.screen()->grabWindow(page.winId()).toImage();
        QCOMPARE(shown.pixelColor(61, 500), QColor("#0000ff"));
        QCOMPARE(shown.pixelColor(400, 1), QColor("#0000ff"));
        QCOMPARE(shown.pixelColor(54, 340), QColor("#0000ff"));
        QVERIFY(shown.pixelColor(181, 500) != QColor("#ff0000"));
        QVERIFY(shown.pixelColor(181, 500) != QColor("#0000ff"));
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
        // In steps: each change repaints the window, so not one at every frame of the display.
        QSignalSpy changes(effect, &QGraphicsOpacityEffect::opacityChanged);
        QTest::qWait(FocusIndicator::PulseMs);
        QVERIFY2(changes.count() >= FocusIndicator::PulseSteps &&
                     changes.count() <= 2 * FocusIndicator::PulseSteps + 2,
                 qPrintable(QString::number(changes.count())));

        target->hide();
        FocusIndicator::placeOn(dot, target);
        QVERIFY(!dot->isVisible());
        FocusIndicator::placeOn(dot, nullptr);
        QVERIFY(!dot->isVisible());
    }
};

TSV_TEST_MAIN(TestChromeHelpers)
#include "tst_chromehelpers.moc"
