// The onboarding tour in the real window offscreen: the first profile of a fresh home starts it
// once, "Show Tour" in the menu with "About" starts it again, and its end is remembered.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantAnimation>

#include <functional>
#include <memory>

#include "WindowTestKit.h"
#include "core/ProfileManager.h"
#include "core/UserPreferencesManager.h"
#include "dialogs/ProfileDialog.h"
#include "widgets/OnboardingTourController.h"
#include "widgets/OnboardingTourOverlay.h"

namespace {

// Fills and saves the profile dialog once it is open (its exec() blocks the caller).
void createProfileWhenAsked(const QString &name)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, name] {
        if (auto *dialog = qobject_cast<ProfileDialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            dialog->findChild<QLineEdit *>("nameEdit")->setText(name);
            dialog->findChild<QLineEdit *>("emailEdit")->setText(name.toLower() + "@gmail.com");
            auto *save = dialog->findChild<QPushButton *>("saveButton");
            if (save->isEnabled())
                save->click();
            else
                dialog->reject();
        }
    });
    poll->start();
    QTimer::singleShot(10000, poll, [poll] {
        poll->stop();
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        poll->deleteLater();
    });
}

QStringList stepKeys(const OnboardingTourController *tour)
{
    QStringList keys;
    for (const TourStep &step : tour->steps())
        keys << step.targetKey;
    return keys;
}

// Waits until the overlay's animations have ended, then paints it so that its button areas are
// current.
bool settle(OnboardingTourOverlay *overlay)
{
    const bool idle = QTest::qWaitFor(
        [overlay] {
            for (const QVariantAnimation *animation : overlay->findChildren<QVariantAnimation *>())
                if (animation->state() != QAbstractAnimation::Stopped)
                    return false;
            return overlay->bubbleOpacity() >= 1.0;
        },
        5000);
    overlay->grab();
    return idle;
}

void press(OnboardingTourOverlay *overlay, const QPoint &at)
{
    QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, at);
}

bool tourCompletedOnDisk()
{
    return UserPreferencesManager().onboardingTourCompleted();
}

} // namespace

class TestWindowTour : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKit::TempHome> m_home;

private Q_SLOTS:
    void init() { m_home = std::make_unique<TestKit::TempHome>(); }
    void cleanup() { m_home.reset(); }

    void firstProfileStartsTheTourOnce()
    {
        auto window = WindowTest::openWindow();
        QCOMPARE(window->currentPage(), int(Tessaravine::WelcomePage));
        // Nothing to walk through yet: "Show Tour" says what comes first.
        window->findChild<QAction *>("showTourAction")->trigger();
        auto *box = window->findChild<QMessageBox *>("tourNeedsProfileBox");
        QVERIFY(box);
        QVERIFY(box->isVisible());
        box->close();
        QVERIFY(!window->tourController() || !window->tourController()->isActive());

        createProfileWhenAsked("Work");
        window->welcomePage()->findChild<QPushButton *>("welcomeCreateProfile")->click();
        QCOMPARE(window->currentPage(), int(Tessaravine::MainPage));
        QVERIFY(QTest::qWaitFor(
            [&] { return window->tourController() && window->tourController()->isActive(); },
            5000));
        OnboardingTourController *tour = window->tourController();
        const QStringList keys = stepKeys(tour);
        // The new profile's mail app stands for its app list.
        for (const char *shown : {"sidebar", "appList", "tabBar", "navBar", "timeTrackingTimer"})
            QVERIFY2(keys.contains(QLatin1String(shown)), qPrintable(keys.join(',')));
        // The closed time panel and the bridge entry, off by default, are left out.
        QVERIFY(!keys.contains("timeTrackingPanel"));
        QVERIFY(!keys.contains("tidewrangler"));
        OnboardingTourOverlay *overlay = tour->overlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->geometry(), window->centralWidget()->geometry());
        QCOMPARE(overlay->stepCount(), int(keys.size()));

        QVERIFY(settle(overlay));
        QVERIFY(!overlay->skipButtonRect().isEmpty());
        QSignalSpy skipped(tour, &OnboardingTourController::tourSkipped);
        press(overlay, overlay->skipButtonRect().center());
        QCOMPARE(skipped.count(), 1);
        QVERIFY(window->preferences()->onboardingTourCompleted());
        QVERIFY(tourCompletedOnDisk());
        QVERIFY(QTest::qWaitFor([&] { return !tour->isActive(); }, 3000));

        // A second profile is no first one.
        createProfileWhenAsked("Home");
        window->showProfileDialog(false, QString());
        QCOMPARE(window->profileManager()->profileIds().size(), 2);
        QTest::qWait(600);
        QVERIFY(!tour->isActive());
    }

    void showTourStartsItAgain()
    {
        ProfileManager().createProfile("Work", QColor("#3366cc"));
        auto window = WindowTest::openWindow();
        // A home that has a profile is not fresh: nothing starts by itself.
        QTest::qWait(600);
        QVERIFY(!window->tourController());
        QVERIFY(!tourCompletedOnDisk());

        QAction *show = window->findChild<QAction *>("showTourAction");
        QVERIFY(show);
        QCOMPARE(show->text(), QStringLiteral("Show Tour"));
        QMenu *withAbout = nullptr;
        for (QAction *entry : window->menuBar()->actions())
            if (entry->menu() &&
                entry->menu()->actions().contains(window->findChild<QAction *>("aboutAction")))
                withAbout = entry->menu();
        QVERIFY(withAbout);
        QVERIFY(withAbout->actions().contains(show));

        for (int run = 0; run < 2; ++run) {
            show->trigger();
            OnboardingTourController *tour = window->tourController();
            QVERIFY(tour && tour->isActive());
            QCOMPARE(tour->currentStepIndex(), 0);
            OnboardingTourOverlay *overlay = tour->overlay();
            // The window's resize handling keeps the layer over the content.
            window->resize(window->width() - 40, window->height() - 30);
            QTRY_COMPARE(overlay->geometry(), window->centralWidget()->geometry());

            QSignalSpy completed(tour, &OnboardingTourController::tourCompleted);
            for (int step = 0; step < tour->steps().size(); ++step) {
                QVERIFY(settle(overlay));
                press(overlay, overlay->nextButtonRect().center());
            }
            QCOMPARE(completed.count(), 1);
            QVERIFY(tourCompletedOnDisk());
            QVERIFY(QTest::qWaitFor([&] { return !tour->isActive(); }, 3000));
        }
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowTour)
#include "tst_windowtour.moc"
