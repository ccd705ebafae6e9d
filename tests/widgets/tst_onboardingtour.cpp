#include <QPainter>
#include <QVariantAnimation>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "TestKit.h"
#include "widgets/OnboardingTourController.h"

Q_DECLARE_METATYPE(TourArrowDirection)

namespace {

// A shown window whose central host holds one plain widget per tour key, laid out so that
// every bubble fits without clamping.
struct Window
{
    Window()
    {
        window.resize(1000, 700);
        host = new QWidget(&window);
        host->setGeometry(0, 0, 1000, 700);
        const QList<QPair<QString, QRect>> places = {
            {QStringLiteral("sidebar"), QRect(0, 40, 60, 600)},
            {QStringLiteral("appList"), QRect(0, 300, 60, 200)},
            {QStringLiteral("tabBar"), QRect(70, 200, 900, 36)},
            {QStringLiteral("navBar"), QRect(70, 280, 900, 36)},
            {QStringLiteral("bookmarkBar"), QRect(70, 360, 900, 28)},
            {QStringLiteral("timeTrackingTimer"), QRect(800, 0, 120, 36)},
            {QStringLiteral("timeTrackingPanel"), QRect(700, 100, 280, 500)},
            {QStringLiteral("tidewrangler"), QRect(10, 600, 40, 40)},
        };
        for (const auto &place : places) {
            auto *target = new QWidget(host);
            target->setGeometry(place.second);
            targets.insert(place.first, target);
        }
        window.show();
    }

    void registerAll(OnboardingTourController &tour, const QStringList &keys)
    {
        for (const QString &key : keys)
            tour.registerTarget(key, targets.value(key));
    }

    QWidget window;
    QWidget *host = nullptr;
    QMap<QString, QWidget *> targets;
};

QRectF grown(const QRect &rect)
{
    return QRectF(rect).adjusted(-8, -8, 8, 8);
}

// Paints the overlay off screen so that its button hit areas are current.
void paint(OnboardingTourOverlay *overlay)
{
    QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay->render(&image);
}

// Waits until every animation has ended and the bubble is fully shown, then paints it.
bool settle(OnboardingTourOverlay *overlay)
{
    const bool idle = QTest::qWaitFor(
        [overlay] {
            for (const QVariantAnimation *animation :
                 overlay->findChildren<QVariantAnimation *>()) {
                if (animation->state() != QAbstractAnimation::Stopped)
                    return false;
            }
            return overlay->bubbleOpacity() >= 1.0;
        },
        5000);
    if (!idle)
        return false;
    paint(overlay);
    return !overlay->nextButtonRect().isEmpty();
}

void press(OnboardingTourOverlay *overlay, const QPoint &at)
{
    QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

class TestOnboardingTour : public QObject
{
    Q_OBJECT

private slots:
    void nothingToShowStartsNothing_data();
    void nothingToShowStartsNothing();
    void walksOnlyShowableTargets();
    void skipEmitsSkippedOnly();
    void keys_data();
    void keys();
    void targetHiddenDuringTourIsSkipped();
    void endsOnceWhileClosing();
    void presses();
    void bubbleHeight();
    void bubblePlacement_data();
    void bubblePlacement();
    void quickNextMovesSpotlightOnceToNewestStep();
    void refreshFollowsResizedWindow();
    void dimsAllButTheSpotlight();
    void overlayLifetime();
};

void TestOnboardingTour::nothingToShowStartsNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("nothing registered") << "none";
    QTest::newRow("only hidden targets") << "hidden";
    QTest::newRow("only destroyed targets") << "destroyed";
    QTest::newRow("unknown keys only") << "unknown";
}

void TestOnboardingTour::nothingToShowStartsNothing()
{
    QFETCH(QString, setup);
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    if (setup == QLatin1String("hidden")) {
        w.registerAll(tour, {QStringLiteral("sidebar"), QStringLiteral("navBar")});
        w.targets.value(QStringLiteral("sidebar"))->hide();
        w.targets.value(QStringLiteral("navBar"))->hide();
    } else if (setup == QLatin1String("destroyed")) {
        w.registerAll(tour, {QStringLiteral("tabBar")});
        delete w.targets.take(QStringLiteral("tabBar"));
    } else if (setup == QLatin1String("unknown")) {
        tour.registerTarget(QStringLiteral("notATourKey"), w.targets.value("sidebar"));
    }
    QSignalSpy completed(&tour, &OnboardingTourController::tourCompleted);
    QSignalSpy skipped(&tour, &OnboardingTourController::tourSkipped);

    tour.startTour(w.host);
    QVERIFY(!tour.isActive());
    QVERIFY(!tour.overlay());
    QVERIFY(w.window.findChildren<OnboardingTourOverlay *>().isEmpty());
    QCOMPARE(completed.count() + skipped.count(), 0);
}

void TestOnboardingTour::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("stepsFirst"); // steps walked with Next before the key
    QTest::addColumn<bool>("completes");
    QTest::newRow("Escape skips") << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Escape on the last step finishes") << int(Qt::Key_Escape) << 1 << true;
    QTest::newRow("Return on the last step finishes") << int(Qt::Key_Return) << 1 << true;
}

// The bubble's buttons answer the keyboard, and the tour has the focus while it runs.
void TestOnboardingTour::keys()
{
    QFETCH(int, key);
    QFETCH(int, stepsFirst);
    QFETCH(bool, completes);
    Window w;
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    w.registerAll(tour, {QStringLiteral("sidebar"), QStringLiteral("navBar")});
    QSignalSpy completed(&tour, &OnboardingTourController::tourCompleted);
    QSignalSpy skipped(&tour, &OnboardingTourController::tourSkipped);
    tour.startTour(w.host);
    OnboardingTourOverlay *overlay = tour.overlay();
    QVERIFY(overlay);
    QVERIFY(overlay->hasFocus());
    for (int i = 0; i < stepsFirst; ++i) {
        QVERIFY(settle(overlay));
        QTest::keyClick(overlay, Qt::Key_Return);
    }
    QVERIFY(settle(overlay));
    QCOMPARE(overlay->stepIndex(), stepsFirst);
    // Something beneath takes the focus back (a closing dialog, a page that loads): the key,
    // typed into the window, still reaches the tour.
    w.host->setFocus();
    QCOMPARE(QWidget::keyboardGrabber(), overlay);
    QTest::keyClick(w.window.windowHandle(), Qt::Key(key));
    QCOMPARE(completed.count(), completes ? 1 : 0);
    QCOMPARE(skipped.count(), completes ? 0 : 1);
    QTRY_VERIFY(!tour.isActive());
    QVERIFY(QWidget::keyboardGrabber() == nullptr);
}

void TestOnboardingTour::walksOnlyShowableTargets()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    // Steps 1, 2 and 8 can be shown; the navigation bar is hidden and the tab bar is gone.
    w.registerAll(tour,
                  {QStringLiteral("tidewrangler"), QStringLiteral("appList"),
                   QStringLiteral("sidebar"), QStringLiteral("navBar"), QStringLiteral("tabBar")});
    w.targets.value(QStringLiteral("navBar"))->hide();
    delete w.targets.take(QStringLiteral("tabBar"));
    QSignalSpy completed(&tour, &OnboardingTourController::tourCompleted);
    QSignalSpy skipped(&tour, &OnboardingTourController::tourSkipped);

    tour.startTour(w.host);
    QVERIFY(tour.isActive());
    OnboardingTourOverlay *overlay = tour.overlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget(), &w.window);
    QCOMPARE(overlay->geometry(), w.host->geometry());
    QVERIFY(overlay->isVisible());

    const QStringList expectedKeys = {QStringLiteral("sidebar"), QStringLiteral("appList"),
                                      QStringLiteral("tidewrangler")};
    const QList<TourStep> table = OnboardingTourController::defaultSteps();
    for (int i = 0; i < expectedKeys.size(); ++i) {
        QVERIFY(settle(overlay));
        QCOMPARE(overlay->stepKey(), expectedKeys.at(i));
        QCOMPARE(overlay->stepIndex(), i);
        QCOMPARE(overlay->stepCount(), 3);
        QCOMPARE(overlay->spotlightRect(), grown(w.targets.value(expectedKeys.at(i))->geometry()));
        QVERIFY(overlay->stepText() == table.at(i == 2 ? 7 : i).text);
        const bool last = i == expectedKeys.size() - 1;
        QCOMPARE(overlay->skipButtonRect().isEmpty(), last); // "Got it!" stands alone
        press(overlay, overlay->nextButtonRect().center());
    }

    QCOMPARE(completed.count(), 1);
    QCOMPARE(skipped.count(), 0);
    QVERIFY(tour.isActive()); // until the overlay has faded out
    QPointer<OnboardingTourOverlay> gone(overlay);
    QTRY_VERIFY(!tour.isActive());
    QTRY_VERIFY(!gone);
    QVERIFY(!tour.overlay());
    QCOMPARE(completed.count(), 1);

    // A finished tour starts again from its first step.
    tour.startTour(w.host);
    QVERIFY(tour.isActive());
    QCOMPARE(tour.overlay()->stepKey(), QStringLiteral("sidebar"));
    QCOMPARE(tour.overlay()->stepIndex(), 0);
}

void TestOnboardingTour::skipEmitsSkippedOnly()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    w.registerAll(tour, {QStringLiteral("sidebar"), QStringLiteral("navBar")});
    QSignalSpy completed(&tour, &OnboardingTourController::tourCompleted);
    QSignalSpy skipped(&tour, &OnboardingTourController::tourSkipped);

    tour.startTour(w.host);
    QVERIFY(settle(tour.overlay()));
    QVERIFY(!tour.overlay()->skipButtonRect().isEmpty());
    press(tour.overlay(), tour.overlay()->skipButtonRect().center());
    QCOMPARE(skipped.count(), 1);
    QVERIFY(tour.overlay()->isDismissing());
    QTRY_VERIFY(!tour.isActive());
    QCOMPARE(completed.count(), 0);
    QCOMPARE(skipped.count(), 1);
}

void TestOnboardingTour::targetHiddenDuringTourIsSkipped()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    w.registerAll(tour, {QStringLiteral("sidebar"), QStringLiteral("tabBar"),
                         QStringLiteral("timeTrackingTimer")});
    QSignalSpy completed(&tour, &OnboardingTourController::tourCompleted);

    tour.startTour(w.host);
    QCOMPARE(tour.steps().size(), 3);
    w.targets.value(QStringLiteral("tabBar"))->hide();
    tour.advanceStep(); // the tab bar's turn: skipped to the timer
    QCOMPARE(tour.overlay()->stepKey(), QStringLiteral("timeTrackingTimer"));
    QCOMPARE(tour.overlay()->stepIndex(), 2);
    QCOMPARE(tour.overlay()->stepCount(), 3); // the counter keeps the tour's length

    // The last target disappears too: reaching it completes the tour.
    tour.finishTour(true);
    QTRY_VERIFY(!tour.isActive());
    completed.clear();
    w.targets.value(QStringLiteral("tabBar"))->show();
    tour.startTour(w.host);
    tour.advanceStep();
    delete w.targets.take(QStringLiteral("timeTrackingTimer"));
    QCOMPARE(completed.count(), 0);
    tour.advanceStep();
    QCOMPARE(completed.count(), 1);
    QVERIFY(tour.overlay()->isDismissing());
}

void TestOnboardingTour::endsOnceWhileClosing()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    w.registerAll(
        tour, {QStringLiteral("sidebar"), QStringLiteral("navBar"), QStringLiteral("bookmarkBar")});
    QSignalSpy completed(&tour, &OnboardingTourController::tourCompleted);
    QSignalSpy skipped(&tour, &OnboardingTourController::tourSkipped);

    tour.startTour(w.host);
    tour.finishTour(false);
    QCOMPARE(skipped.count(), 1);
    // While the overlay fades out the tour is still active, but it has ended: neither another
    // end nor a late Next may produce a second signal or bring a bubble back.
    QVERIFY(tour.isActive());
    tour.finishTour(true);
    tour.finishTour(false);
    tour.advanceStep();
    tour.advanceStep();
    tour.advanceStep();
    QCOMPARE(tour.currentStepIndex(), 0);
    QTRY_VERIFY(!tour.isActive());
    QCOMPARE(skipped.count(), 1);
    QCOMPARE(completed.count(), 0);
}

void TestOnboardingTour::presses()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    w.registerAll(tour, {QStringLiteral("sidebar"), QStringLiteral("navBar")});
    tour.startTour(w.host);
    OnboardingTourOverlay *overlay = tour.overlay();
    QSignalSpy next(overlay, &OnboardingTourOverlay::nextRequested);
    QSignalSpy skip(overlay, &OnboardingTourOverlay::skipRequested);
    QVERIFY(settle(overlay));

    // The buttons sit at the bubble's bottom right, 28 px high, 8 px apart.
    const QRect nextRect = overlay->nextButtonRect();
    const QRect skipRect = overlay->skipButtonRect();
    const QRectF bubble = overlay->bubbleRect();
    QCOMPARE(nextRect.height(), 28);
    QCOMPARE(skipRect.top(), nextRect.top());
    QCOMPARE(skipRect.height(), 28);
    QCOMPARE(nextRect.left() - skipRect.right() - 1, 8);
    QCOMPARE(nextRect.left() + nextRect.width(), int(bubble.right() - 16));
    QCOMPARE(nextRect.top(), int(bubble.bottom() - 16 - 28));

    // Presses elsewhere, inside the bubble or on the dimmed area, do nothing and reach nothing
    // beneath.
    bool reachedBelow = false;
    struct Catcher : QObject
    {
        bool *hit;
        explicit Catcher(bool *h)
            : hit(h)
        {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                *hit = true;
            return false;
        }
    } catcher(&reachedBelow);
    w.host->installEventFilter(&catcher);
    press(overlay, bubble.topLeft().toPoint() + QPoint(30, 30));
    press(overlay, QPoint(500, 650));
    QCOMPARE(next.count() + skip.count(), 0);
    QVERIFY(!reachedBelow);

    press(overlay, nextRect.center());
    QCOMPARE(next.count(), 1);
    QVERIFY(settle(overlay));
    QCOMPARE(overlay->stepIndex(), 1);
    QVERIFY(overlay->skipButtonRect().isEmpty());
    press(overlay, skipRect.center()); // no Skip on the last step
    QCOMPARE(skip.count(), 0);

    // The last step's "Got it!" ends the tour; presses during the fade are swallowed.
    const QRect gotIt = overlay->nextButtonRect();
    press(overlay, gotIt.center());
    QCOMPARE(next.count(), 2);
    QVERIFY(overlay->isDismissing());
    press(overlay, gotIt.center());
    press(overlay, skipRect.center());
    QCOMPARE(next.count(), 2);
    QCOMPARE(skip.count(), 0);
}

void TestOnboardingTour::bubbleHeight()
{
    OnboardingTourOverlay overlay;
    overlay.resize(1000, 700);
    overlay.showStep(QRectF(100, 100, 50, 50), {QStringLiteral("sidebar"), {}, "Short."}, 0, 1);
    QCOMPARE(overlay.computeBubbleHeight(), 120);
    QCOMPARE(overlay.bubbleRect().height(), 120.0);

    // Longer texts wrap in the 288 px box and grow the bubble line by line.
    const QString line = QStringLiteral("word ").repeated(12);
    OnboardingTourOverlay two;
    two.showStep(QRectF(), {QString(), {}, line}, 0, 1);
    OnboardingTourOverlay four;
    four.showStep(QRectF(), {QString(), {}, line.repeated(2)}, 0, 1);
    QVERIFY(two.computeBubbleHeight() >= 120);
    QVERIFY(four.computeBubbleHeight() > two.computeBubbleHeight());
    QFont font = four.font();
    font.setPixelSize(14);
    const int lines = qRound((four.computeBubbleHeight() - 92.0) / QFontMetrics(font).height());
    QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
}

void TestOnboardingTour::bubblePlacement_data()
{
    QTest::addColumn<QSize>("overlaySize");
    QTest::addColumn<QRectF>("spotlight");
    QTest::addColumn<TourArrowDirection>("arrow");
    QTest::addColumn<QPointF>("topLeft"); // the bubble is 320 x 120 for the short text used

    using A = TourArrowDirection;
    const QSize size(1000, 700);
    QTest::newRow("left: to the right")
        << size << QRectF(100, 100, 200, 100) << A::Left << QPointF(320, 100 + 33 - 39.6);
    QTest::newRow("right: to the left")
        << size << QRectF(600, 200, 100, 100) << A::Right << QPointF(260, 200 + 33 - 39.6);
    QTest::newRow("up: below") << size << QRectF(300, 100, 100, 50) << A::Up
                               << QPointF(300 + 33 - 105.6, 170);
    QTest::newRow("down: above") << size << QRectF(300, 400, 100, 50) << A::Down
                                 << QPointF(300 + 33 - 105.6, 260);
    QTest::newRow("down at the top edge is pushed to 16")
        << size << QRectF(300, -8, 100, 52) << A::Down << QPointF(227.4, 16);
    QTest::newRow("left near the right edge ends 16 px inside")
        << size << QRectF(900, 100, 80, 40) << A::Left << QPointF(664, 100 + 13.2 - 39.6);
    QTest::newRow("right near the left edge starts at 16")
        << size << QRectF(50, 300, 50, 50) << A::Right << QPointF(16, 300 + 16.5 - 39.6);
    QTest::newRow("up near the bottom edge ends 16 px inside")
        << size << QRectF(300, 600, 100, 60) << A::Up << QPointF(227.4, 564);
    QTest::newRow("unknown direction")
        << size << QRectF(500, 500, 50, 50) << static_cast<A>(7) << QPointF(16, 16);
    QTest::newRow("too small: right and bottom limits win")
        << QSize(300, 100) << QRectF(10, 10, 20, 20) << A::Up << QPointF(-36, -36);
}

void TestOnboardingTour::bubblePlacement()
{
    QFETCH(QSize, overlaySize);
    QFETCH(QRectF, spotlight);
    QFETCH(TourArrowDirection, arrow);
    QFETCH(QPointF, topLeft);

    OnboardingTourOverlay overlay;
    overlay.resize(overlaySize);
    overlay.showStep(QRectF(0, 0, 10, 10), {QString(), arrow, QStringLiteral("Hi")}, 0, 1);
    QCOMPARE(overlay.computeBubbleRect(spotlight, arrow), QRectF(topLeft, QSizeF(320, 120)));
}

void TestOnboardingTour::quickNextMovesSpotlightOnceToNewestStep()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    // Step 2's target lies far off the straight path from step 1's to step 3's.
    w.registerAll(tour, {QStringLiteral("tabBar"), QStringLiteral("navBar"),
                         QStringLiteral("timeTrackingTimer")});
    w.targets.value(QStringLiteral("tabBar"))->setGeometry(100, 400, 200, 36);
    w.targets.value(QStringLiteral("navBar"))->setGeometry(700, 600, 200, 36);
    w.targets.value(QStringLiteral("timeTrackingTimer"))->setGeometry(100, 100, 200, 36);
    tour.startTour(w.host);
    OnboardingTourOverlay *overlay = tour.overlay();
    QVERIFY(settle(overlay));

    QList<QRectF> seen;
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] { seen << overlay->spotlightRect(); });
    sampler.start(5);

    tour.advanceStep();
    tour.advanceStep();
    QCOMPARE(overlay->stepKey(), QStringLiteral("timeTrackingTimer"));
    QCOMPARE(overlay->stepIndex(), 2);
    const QRectF newest = grown(w.targets.value(QStringLiteral("timeTrackingTimer"))->geometry());
    QTRY_COMPARE(overlay->spotlightRect(), newest);
    QVERIFY(QTest::qWaitFor([overlay] { return overlay->bubbleOpacity() >= 1.0; }, 5000));
    sampler.stop();
    QCOMPARE(overlay->bubbleRect(), overlay->computeBubbleRect(newest, TourArrowDirection::Up));
    for (const QRectF &rect : std::as_const(seen))
        QVERIFY2(rect.x() <= 100, "the spotlight headed for the skipped step");
}

void TestOnboardingTour::refreshFollowsResizedWindow()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    w.registerAll(tour, {QStringLiteral("timeTrackingPanel")});
    tour.startTour(w.host);
    OnboardingTourOverlay *overlay = tour.overlay();
    QCOMPARE(overlay->stepKey(), QStringLiteral("timeTrackingPanel"));

    w.window.resize(1200, 800);
    w.host->setGeometry(0, 0, 1200, 800);
    QWidget *panel = w.targets.value(QStringLiteral("timeTrackingPanel"));
    panel->setGeometry(900, 120, 280, 560);
    tour.refreshCurrentStep();
    QCOMPARE(overlay->geometry(), QRect(0, 0, 1200, 800));
    QCOMPARE(overlay->spotlightRect(), grown(panel->geometry()));
    QCOMPARE(overlay->bubbleRect(),
             overlay->computeBubbleRect(grown(panel->geometry()), TourArrowDirection::Right));

    // A target without area leaves spotlight and bubble where they are.
    const QRectF before = overlay->spotlightRect();
    panel->resize(0, 0);
    tour.refreshCurrentStep();
    QCOMPARE(overlay->spotlightRect(), before);
}

void TestOnboardingTour::dimsAllButTheSpotlight()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    OnboardingTourController tour;
    w.registerAll(tour, {QStringLiteral("navBar")});
    tour.startTour(w.host);
    OnboardingTourOverlay *overlay = tour.overlay();
    QTRY_COMPARE(overlay->dimOpacity(), 0.6);
    QVERIFY(settle(overlay));

    QImage image(overlay->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect lit = w.targets.value(QStringLiteral("navBar"))->geometry();
    QCOMPARE(qAlpha(image.pixel(lit.center())), 0);
    const QRgb dim = image.pixel(500, 650);
    QCOMPARE(qAlpha(dim), 153);
    QCOMPARE(qRed(dim) + qGreen(dim) + qBlue(dim), 0);
    // The bubble above the navigation bar is opaque.
    QCOMPARE(qAlpha(image.pixel(overlay->bubbleRect().center().toPoint())), 255);
}

void TestOnboardingTour::overlayLifetime()
{
    // Destroying the controller destroys its overlay.
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto tour = std::make_unique<OnboardingTourController>();
        w.registerAll(*tour, {QStringLiteral("sidebar")});
        tour->startTour(w.host);
        QPointer<OnboardingTourOverlay> overlay(tour->overlay());
        QVERIFY(overlay);
        tour.reset();
        QVERIFY(!overlay);
    }
    // A window closed under a running tour leaves the controller ready for a new start.
    OnboardingTourController tour;
    auto first = std::make_unique<Window>();
    QVERIFY(QTest::qWaitForWindowExposed(&first->window));
    first->registerAll(tour, {QStringLiteral("sidebar")});
    tour.startTour(first->host);
    QVERIFY(tour.isActive());
    first.reset();
    QVERIFY(!tour.isActive());
    QVERIFY(!tour.overlay());
    tour.refreshCurrentStep(); // nothing to refresh, nothing to crash on

    Window second;
    QVERIFY(QTest::qWaitForWindowExposed(&second.window));
    second.registerAll(tour, {QStringLiteral("sidebar")});
    tour.startTour(second.host);
    QVERIFY(tour.isActive());
    QCOMPARE(tour.overlay()->parentWidget(), &second.window);
}

TSV_TEST_MAIN(TestOnboardingTour)
#include "tst_onboardingtour.moc"
