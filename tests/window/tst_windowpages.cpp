// The profile home page in the window: shown for a profile without apps, by "Edit Profile" and
// after the last app closes; its commands against the stores (signed in, so the upload they
// schedule shows), real input on the page, the stale-view heal, the theme script, and the
// assistant page's view with its command routing. Real engine, offscreen.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QWebEnginePage>

#include <functional>
#include <memory>

#include "AccountTestKit.h"
#include "account/AccountManager.h"
#include "StandIn.h"
#include "TestKit.h"
#include "WindowTestKit.h"
#include "assistant/AssistantChatHistory.h"
#include "assistant/AssistantManager.h"
#include "assistant/EmailSearchService.h"
#include "assistant/ProfilePageGenerator.h"
#include "assistant/SearchResultStore.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "style/Style.h"
#include "widgets/NavBar.h"
#include "window/Tessaravine.h"

using TestKit::HttpReply;
using TestKit::HttpRequest;
using WindowTest::evaluate;

namespace {

const QUrl AssistantPage("tsrv://profile-pages/email-assistant.html");

QByteArray verified()
{
    return R"({"sessionToken":"tok-pages","isNew":false,"syncDirection":"none",)"
           R"("account":{"email":"me@example.com"}})";
}

// Answers the next modal message box with the button of `role` (a JavaScript confirm()).
void answerNextMessageBox(QObject *context, QMessageBox::ButtonRole role, bool *answered)
{
    auto *poll = new QTimer(context);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, context, [poll, role, answered] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                poll->stop();
                poll->deleteLater();
                *answered = true;
                button->click();
                return;
            }
        }
    });
    poll->start();
}

} // namespace

class TestWindowPages : public QObject
{
    Q_OBJECT

    AccountTest::SecretServiceBus m_secretBus;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<TestKit::FakeHttpServer> m_server;
    std::unique_ptr<TestKit::ScopedEnv> m_api;
    QString m_work, m_family, m_mail, m_news;

    QString page(const QString &name) const { return WindowTest::pageUrl(*m_server, name); }

    std::unique_ptr<Tessaravine> openWindow()
    {
        auto window = WindowTest::openWindow();
        if (!QTest::qWaitFor([&] { return window->accountManager()->isSessionLoaded(); }, 6000))
            QTest::qFail("the session did not load in time", __FILE__, __LINE__);
        return window;
    }

    static BrowserWidget *homeView(Tessaravine &window, const QString &profileId)
    {
        return window.browserManager()->getBrowser(BrowserManager::profileHomeKey(profileId));
    }

    // Waits until the profile's home view shows a page whose name field reads `name`.
    static bool homeShows(Tessaravine &window, const QString &profileId, const QString &name)
    {
        return QTest::qWaitFor(
            [&] {
                BrowserWidget *view = homeView(window, profileId);
                return view && evaluate(view->page(),
                                        "(document.getElementById('profileName') || {})"
                                        ".value",
                                        1000)
                                       .toString() == name;
            },
            20000);
    }

    static QPoint centreOf(BrowserWidget *view, const QString &selector)
    {
        const QVariantList box =
            evaluate(view->page(), QStringLiteral("(function () { var r = document.querySelector("
                                                  "'%1').getBoundingClientRect();"
                                                  " return [r.left + r.width / 2, r.top + "
                                                  "r.height / 2]; })()")
                                       .arg(selector))
                .toList();
        return box.size() == 2 ? QPoint(box[0].toInt(), box[1].toInt()) : QPoint();
    }

    static QRect rectOf(BrowserWidget *view, const QString &selector)
    {
        const QVariantList box =
            evaluate(view->page(), QStringLiteral("(function () { var r = document.querySelector("
                                                  "'%1').getBoundingClientRect();"
                                                  " return [r.left, r.top, r.width, r.height];"
                                                  " })()")
                                       .arg(selector))
                .toList();
        return box.size() == 4
                   ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt())
                   : QRect();
    }

    static void sendMouse(QWidget *input, QEvent::Type type, const QPoint &at,
                          Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, input->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(input, &event);
        QTest::qWait(30);
    }

    // Presses on `from`, moves through `path` with the button held, releases on the last point.
    static void drag(BrowserWidget *view, const QPoint &from, const QList<QPoint> &path)
    {
        QWidget *input = view->webView()->focusProxy();
        sendMouse(input, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (const QPoint &point : path)
            sendMouse(input, QEvent::MouseMove, point, Qt::LeftButton);
        sendMouse(input, QEvent::MouseButtonRelease, path.isEmpty() ? from : path.last(),
                  Qt::NoButton);
    }

    QStringList appOrder(Tessaravine &window, const QString &profileId) const
    {
        QStringList ids;
        for (const AppInfo &app : window.appManager()->getAppsForProfile(profileId))
            ids << app.id;
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_secretBus.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { m_secretBus.stop(); }

    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_server = std::make_unique<TestKit::FakeHttpServer>();
        QVERIFY(WindowTest::serveNamedPages(*m_server));
        m_api = AccountTest::pointApiAt(*m_server);
        m_server->route("POST", "/api/auth/sync", HttpReply::json(R"({"account":{}})"));
        ProfileManager profiles;
        AppManager apps;
        m_work = profiles.createProfile("Work", QColor("#3B82F6"));
        profiles.setEmail(m_work, "me@outlook.com");
        profiles.setEmailProvider(m_work, "microsoft");
        m_mail =
            apps.addDefaultApp(m_work, "Outlook", page("mail"), ":/icons/outlook.svg", "microsoft");
        m_news = apps.addApp(m_work, "News", page("news"), QString(), true);
        m_family = profiles.createProfile("Family", QColor("#EF4444"));
    }

    void cleanup()
    {
        QTRY_VERIFY(m_secretBus.itemsNamed(AccountManager::TokenKey) == 0);
        m_api.reset();
        m_server.reset();
        m_home.reset();
    }

    // A profile without apps opens on its home page: the settings, 20 swatches, its own colour
    // selected with its badge and the other profile's faded with theirs, no order field and no
    // navigation bar.
    void profileWithoutAppsShowsItsHomePage()
    {
        auto window = openWindow();
        window->selectProfile(m_family);
        QVERIFY(homeShows(*window, m_family, "Family"));
        BrowserWidget *view = homeView(*window, m_family);
        QCOMPARE(window->browserStack()->currentWidget(), view);
        QCOMPARE(view->currentUrl(), window->pageGenerator()->profilePageUrl());
        QVERIFY(view->currentUrl().startsWith(QStringLiteral("tsrv://") +
                                              BrowserWidget::ProfilePagesHost + "/"));
        QVERIFY(!window->navBar()->isVisible());
        QCOMPARE(evaluate(view->page(), "document.querySelector('.section-title').textContent")
                     .toString(),
                 QString("Profile Settings"));
        QCOMPARE(
            evaluate(view->page(), "document.querySelectorAll('.color-swatch').length").toInt(),
            20);
        QCOMPARE(evaluate(view->page(), "document.querySelector('.color-swatch.selected')"
                                        ".getAttribute('data-color') + ' ' + document."
                                        "querySelector('.color-swatch.selected').textContent")
                     .toString(),
                 QString("#ef4444 F"));
        QCOMPARE(evaluate(view->page(), "document.querySelector('.color-swatch.used')"
                                        ".getAttribute('data-color') + ' ' + document."
                                        "querySelector('.color-swatch.used').textContent")
                     .toString(),
                 QString("#3b82f6 W"));
        QCOMPARE(evaluate(view->page(), "!!document.getElementById('appOrderList')").toBool(),
                 false);

        // "Edit Profile" shows the home page too, not a dialog.
        window->switchToApp(m_work, m_news);
        window->onEditProfileRequested(m_work);
        QVERIFY(homeShows(*window, m_work, "Work"));
        QCOMPARE(window->browserStack()->currentWidget(), homeView(*window, m_work));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(evaluate(homeView(*window, m_work)->page(),
                          "document.querySelectorAll('.app-item').length")
                     .toInt(),
                 2);

        // Closing the last open app shows the home page.
        window->switchToApp(m_work, m_news);
        window->closeApp(m_work, m_mail);
        window->closeApp(m_work, m_news);
        QCOMPARE(window->browserStack()->currentWidget(), homeView(*window, m_work));
        QVERIFY(window->currentAppId().isEmpty());
    }

    // The commands against the stores; an unchanged value writes nothing and schedules no upload.
    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("argument");
        // name|colour|e-mail|provider|mail app|mail view open|written|upload
        QTest::addColumn<QString>("expected");
        const QString before = "Work|#3b82f6|me@outlook.com|microsoft|Outlook|open";
        QTest::newRow("same name") << "name"
                                   << "Work" << before + "|-|-";
        QTest::newRow("empty name") << "name"
                                    << "" << before + "|-|-";
        QTest::newRow("new name") << "name"
                                  << "Job"
                                  << "Job|#3b82f6|me@outlook.com|microsoft|Outlook|open|w|u";
        QTest::newRow("same colour in upper case") << "colour"
                                                   << "#3B82F6" << before + "|-|-";
        QTest::newRow("not a colour") << "colour"
                                      << "notacolour" << before + "|-|-";
        QTest::newRow("new colour in lower case")
            << "colour"
            << "#22c55e"
            << "Work|#22c55e|me@outlook.com|microsoft|Outlook|open|w|u";
        QTest::newRow("same e-mail") << "email"
                                     << "me@outlook.com" << before + "|-|-";
        QTest::newRow("empty e-mail: cleared, provider and mail app stay")
            << "email"
            << ""
            << "Work|#3b82f6||microsoft|Outlook|open|w|u";
        QTest::newRow("no @: stored as typed") << "email"
                                               << "someone"
                                               << "Work|#3b82f6|someone|microsoft|Outlook|open|w|u";
        QTest::newRow("known domain") << "email"
                                      << "me@gmail.com"
                                      << "Work|#3b82f6|me@gmail.com|google|Gmail|closed|w|u";
        QTest::newRow("unknown domain: the lookup starts")
            << "email"
            << "me@unknown-domain.test"
            << "Work|#3b82f6|me@unknown-domain.test|microsoft|Outlook|closed|w|u";
        QTest::newRow("an order missing an app") << "order"
                                                 << "news" << before + "|-|-";
        QTest::newRow("an empty order") << "order"
                                        << "" << before + "|-|-";
        QTest::newRow("a full order") << "order"
                                      << "news,mail" << before + "|w|u";
    }
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        TestKit::ScopedEnv resolver("TSV_MX_RESOLVER", QByteArray("dig"));
        TestKit::ScopedEnv path("PATH", qgetenv("PATH"));
        const QString bin = m_home->filePath("bin");
        TestKit::StandIn dig(bin, "dig");
        QVERIFY(dig.isValid());
        TestKit::StandIn::prependToPath(bin);

        auto window = openWindow();
        // Signed out again whatever way the row ends, so the next one starts signed out.
        const std::unique_ptr<QObject, std::function<void(QObject *)>> signOut(
            this, [&window](QObject *context) {
                QVERIFY(AccountTest::removeToken(*window->secretStore(), context, 5000));
            });
        QVERIFY(AccountTest::verifyOtp(*window->accountManager(), *m_server, verified()));
        QTest::qWait(200);
        window->showProfileHomePage(m_work);
        QVERIFY(homeShows(*window, m_work, "Work"));
        QVERIFY(WindowTest::appView(*window, m_work, m_mail));
        window->dataSyncTimer()->stop();
        // Writes of the profile and app records (the browsing state of the views is written on
        // its own schedule).
        QSignalSpy profileWrites(window->profileManager(), &ProfileManager::profileUpdated);
        QSignalSpy appWrites(window->appManager(), &AppManager::appsChanged);

        BrowserManager *registry = window->browserManager();
        if (command == "name")
            Q_EMIT registry->profileNameChanged(m_work, argument);
        else if (command == "colour")
            Q_EMIT registry->profileColorChanged(m_work, argument);
        else if (command == "email")
            Q_EMIT registry->profileEmailChanged(m_work, argument);
        else {
            QStringList ids;
            for (const QString &name : argument.split(',', Qt::SkipEmptyParts))
                ids << (name == "mail" ? m_mail : m_news);
            Q_EMIT registry->profileAppReorderRequested(m_work, ids);
        }

        const Profile work = window->profileManager()->getProfile(m_work);
        const AppInfo mailApp = window->appManager()->getDefaultApp(m_work);
        const bool written = !profileWrites.isEmpty() || !appWrites.isEmpty();
        const QString summary =
            QStringList{work.name,
                        work.color.name(),
                        work.email,
                        window->profileManager()->getEmailProvider(m_work),
                        mailApp.name,
                        WindowTest::appView(*window, m_work, m_mail) ? "open" : "closed",
                        written ? "w" : "-",
                        window->dataSyncTimer()->isActive() ? "u" : "-"}
                .join('|');
        QCOMPARE(summary, expected);

        if (command == "order" && written)
            QCOMPARE(appOrder(*window, m_work), QStringList({m_news, m_mail}));
        if (expected.contains("unknown-domain")) {
            QVERIFY(dig.waitForCalls(1));
            QVERIFY(dig.calls().first().args.contains("unknown-domain.test"));
        }
        if (command == "email" && expected.contains("closed")) {
            // The page is shown again, loaded anew with the new address.
            QCOMPARE(window->browserStack()->currentWidget(), homeView(*window, m_work));
            QTRY_COMPARE_WITH_TIMEOUT(evaluate(homeView(*window, m_work)->page(),
                                               "document.getElementById('profileEmail').value")
                                          .toString(),
                                      argument, 20000);
        }
    }

    // Typing in the name field sends one rename per burst, 400 ms after the last key; the page's
    // texts, even hostile ones, come back unchanged.
    void typingRenamesOncePerBurst()
    {
        const QString hostile = QStringLiteral("</script>\"'><img src=x onerror=alert(1)>");
        {
            ProfileManager profiles;
            profiles.updateProfile(m_family, hostile, QColor("#EF4444"));
        }
        auto window = openWindow();
        window->showProfileHomePage(m_family);
        QVERIFY(homeShows(*window, m_family, hostile));
        BrowserWidget *view = homeView(*window, m_family);
        QSignalSpy renames(window->browserManager(), &BrowserManager::profileNameChanged);
        evaluate(view->page(), "var f = document.getElementById('profileName'); f.focus();"
                               " f.setSelectionRange(f.value.length, f.value.length); true");
        QWidget *input = view->webView()->focusProxy();
        QTest::keyClicks(input, QStringLiteral("  x"));
        QTest::qWait(150);
        QTest::keyClicks(input, QStringLiteral("y "));
        QTRY_COMPARE_WITH_TIMEOUT(renames.size(), 1, 5000);
        QTest::qWait(600);
        QCOMPARE(renames.size(), 1);
        QCOMPARE(renames.first().value(0).toString(), m_family);
        QCOMPARE(renames.first().value(1).toString(), hostile + "  xy");
        QCOMPARE(window->profileManager()->getProfile(m_family).name, hostile + "  xy");
        QCOMPARE(evaluate(view->page(), "typeof window.__alerted").toString(),
                 QString("undefined"));

        // A used swatch does nothing; a free one recolours.
        QSignalSpy colours(window->browserManager(), &BrowserManager::profileColorChanged);
        QWidget *engine = view->webView()->focusProxy();
        QTest::mouseClick(engine, Qt::LeftButton, {},
                          centreOf(view, ".color-swatch[data-color=\"#3b82f6\"]"));
        QTest::qWait(400);
        QCOMPARE(colours.size(), 0);
        QCOMPARE(evaluate(view->page(), "document.querySelector('.color-swatch.selected')"
                                        ".getAttribute('data-color')")
                     .toString(),
                 QString("#ef4444"));
        QTest::mouseClick(engine, Qt::LeftButton, {},
                          centreOf(view, ".color-swatch[data-color=\"#14b8a6\"]"));
        QTRY_COMPARE_WITH_TIMEOUT(colours.size(), 1, 5000);
        QCOMPARE(window->profileManager()->getProfile(m_family).color, QColor("#14b8a6"));
    }

    // Reordering by dragging: a press without 4 px of movement sends nothing, the upper and
    // lower half of a row put the dragged one before or after it, a cancelled pointer moves
    // nothing.
    void dragReorders()
    {
        QString third;
        {
            AppManager apps;
            third = apps.addApp(m_work, "Third", page("third"), QString(), true);
        }
        auto window = openWindow();
        window->showProfileHomePage(m_work);
        QVERIFY(homeShows(*window, m_work, "Work"));
        BrowserWidget *view = homeView(*window, m_work);
        QSignalSpy orders(window->browserManager(), &BrowserManager::profileAppReorderRequested);
        const QString row = QStringLiteral(".app-item[data-app-id=\"%1\"]");

        // A click: nothing.
        const QPoint mail = centreOf(view, row.arg(m_mail));
        drag(view, mail, {mail + QPoint(2, 2)});
        QTest::qWait(300);
        QCOMPARE(orders.size(), 0);

        // Into the lower half of the last row: after it.
        const QRect last = rectOf(view, row.arg(third));
        drag(view, mail,
             {mail + QPoint(0, 6), last.center() + QPoint(0, 2), last.center() + QPoint(0, 6)});
        QTRY_COMPARE_WITH_TIMEOUT(orders.size(), 1, 5000);
        QCOMPARE(orders.last().value(1).toStringList(), QStringList({m_news, third, m_mail}));
        QCOMPARE(appOrder(*window, m_work), QStringList({m_news, third, m_mail}));
        QCOMPARE(evaluate(view->page(), "document.querySelectorAll('.dragging, .drop-before,"
                                        " .drop-after').length")
                     .toInt(),
                 0);

        // Into the upper half of the first row: before it.
        const QRect first = rectOf(view, row.arg(m_news));
        const QPoint from = centreOf(view, row.arg(third));
        drag(view, from, {from - QPoint(0, 6), first.center() - QPoint(0, 6)});
        QTRY_COMPARE_WITH_TIMEOUT(orders.size(), 2, 5000);
        QCOMPARE(orders.last().value(1).toStringList(), QStringList({third, m_news, m_mail}));

        // A cancelled pointer: no move, no command, the classes cleared.
        QWidget *input = view->webView()->focusProxy();
        const QPoint news = centreOf(view, row.arg(m_news));
        sendMouse(input, QEvent::MouseButtonPress, news, Qt::LeftButton);
        sendMouse(input, QEvent::MouseMove, news + QPoint(0, 30), Qt::LeftButton);
        QCOMPARE(evaluate(view->page(), "document.querySelectorAll('.dragging').length").toInt(),
                 1);
        evaluate(view->page(), "document.getElementById('appOrderList').dispatchEvent(new "
                               "PointerEvent('pointercancel', {pointerId: 1, bubbles: true}));"
                               " true");
        sendMouse(input, QEvent::MouseButtonRelease, news + QPoint(0, 30), Qt::NoButton);
        QTest::qWait(300);
        QCOMPARE(orders.size(), 2);
        QCOMPARE(evaluate(view->page(), "document.querySelectorAll('.dragging, .drop-before,"
                                        " .drop-after').length")
                     .toInt(),
                 0);
    }

    // Save sends the trimmed name only when it is not empty and the e-mail always; the note shows
    // for two seconds. Delete asks first.
    void saveAndDelete()
    {
        auto window = openWindow();
        window->showProfileHomePage(m_family);
        QVERIFY(homeShows(*window, m_family, "Family"));
        BrowserWidget *view = homeView(*window, m_family);
        QSignalSpy names(window->browserManager(), &BrowserManager::profileNameChanged);
        QSignalSpy emails(window->browserManager(), &BrowserManager::profileEmailChanged);
        evaluate(view->page(), "document.getElementById('profileName').value = '   ';"
                               "document.getElementById('profileEmail').value = ' a@b.test ';"
                               " true");
        QTest::mouseClick(view->webView()->focusProxy(), Qt::LeftButton, {},
                          centreOf(view, "#profileSaveBtn"));
        QTRY_COMPARE_WITH_TIMEOUT(emails.size(), 1, 5000);
        QCOMPARE(names.size(), 0);
        QCOMPARE(emails.first().value(1).toString(), QString("a@b.test"));
        // The address changed: the page was loaded again and still shows the note.
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view->page(), "document.getElementById('profileEmail').value").toString(),
            QString("a@b.test"), 20000);
        QCOMPARE(evaluate(view->page(), "var s = document.getElementById('profileSaveStatus');"
                                        " s.classList.contains('visible') + ' ' + s.textContent")
                     .toString(),
                 QString::fromUtf8("true \u2713 Changes saved"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(),
                                           "document.getElementById('profileSaveStatus').classList"
                                           ".contains('visible')")
                                      .toBool(),
                                  false, 5000);

        // Delete, answered No: nothing. Answered Yes: the profile, its apps and tabs go.
        window->createTab(m_family, page("tab"));
        // Every showing loads the page again: until that load ends, the page before it still
        // answers, and a script run in it is lost with it.
        QSignalSpy reloaded(view, &BrowserWidget::loadFinished);
        window->showProfileHomePage(m_family);
        QCOMPARE(homeView(*window, m_family), view);
        QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), 20000);
        QVERIFY(homeShows(*window, m_family, "Family"));
        QSignalSpy deletes(window->browserManager(), &BrowserManager::profileDeleteRequested);
        bool answered = false;
        answerNextMessageBox(this, QMessageBox::RejectRole, &answered);
        // The button is pressed by the page's own click (the Save above is real input): on a
        // busy machine a real click can land while the page just shown still moves. The script
        // returns at once; the question it asks is answered by the poll.
        const auto pressDelete = [view] {
            view->page()->runJavaScript("setTimeout(function () {"
                                        " document.getElementById('profileDeleteBtn').click();"
                                        " }, 0);");
        };
        pressDelete();
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        QTest::qWait(400);
        QCOMPARE(deletes.size(), 0);
        QVERIFY(window->profileManager()->hasProfile(m_family));

        answered = false;
        answerNextMessageBox(this, QMessageBox::AcceptRole, &answered);
        pressDelete();
        QTRY_VERIFY_WITH_TIMEOUT(!window->profileManager()->hasProfile(m_family), 10000);
        QVERIFY(window->tabManager()->getTabsForProfile(m_family).isEmpty());
        QVERIFY(window->appManager()->getAppsForProfile(m_family).isEmpty());
        QVERIFY(!homeView(*window, m_family));
    }

    // A home view loaded again later while the file holds another profile's page is given its own.
    void staleHomeViewHeals()
    {
        auto window = openWindow();
        window->showProfileHomePage(m_work);
        QVERIFY(homeShows(*window, m_work, "Work"));
        window->showProfileHomePage(m_family);
        QVERIFY(homeShows(*window, m_family, "Family"));
        QCOMPARE(window->pageGenerator()->pageProfileId(), m_family);
        // The Work view's Reload: it reads the file, which holds Family's page.
        QSignalSpy loads(homeView(*window, m_work), &BrowserWidget::loadFinished);
        homeView(*window, m_work)->reload();
        // Family's page first, then its own written and loaded.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 20000);
        QVERIFY(homeShows(*window, m_work, "Work"));
        QCOMPARE(window->pageGenerator()->pageProfileId(), m_work);
        // Its commands carry its own id, and its page is its own again.
        QSignalSpy names(window->browserManager(), &BrowserManager::profileNameChanged);
        evaluate(homeView(*window, m_work)->page(), "saveProfile(); true");
        QTRY_COMPARE_WITH_TIMEOUT(names.size(), 1, 5000);
        QCOMPARE(names.first().value(0).toString(), m_work);
        QCOMPARE(names.first().value(1).toString(), QString("Work"));
        QCOMPARE(window->profileManager()->getProfile(m_family).name, QString("Family"));
    }

    // The theme switch reaches an open home page without a reload.
    void themeSwitchReachesTheOpenPage()
    {
        auto window = openWindow();
        window->preferences()->setDarkModeEnabled(true);
        window->showProfileHomePage(m_family);
        QVERIFY(homeShows(*window, m_family, "Family"));
        BrowserWidget *view = homeView(*window, m_family);
        evaluate(view->page(), "window.__sameDocument = true; true");
        window->preferences()->setDarkModeEnabled(false);
        const QString background = Style::Color::Background;
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(),
                                           "getComputedStyle(document.documentElement)"
                                           ".getPropertyValue('--background').trim()")
                                      .toString(),
                                  background, 5000);
        QCOMPARE(evaluate(view->page(), "window.__sameDocument === true").toBool(), true);
        window->preferences()->setDarkModeEnabled(true);
    }

    // Showing the assistant page twice makes one view with one set of connections and loads the
    // page each time; its commands reach their handlers once; a web page's commands do nothing.
    void assistantPageHosting()
    {
        auto window = openWindow();
        window->selectProfile(m_work);
        QVERIFY(!window->assistantView());
        const QString folder = window->pageGenerator()->htmlDir();
        QVERIFY(TestKit::writeFile(folder + "/email-assistant.html",
                                   "<html><body>assistant</body></html>"));
        window->showEmailAssistant();
        QPointer<BrowserWidget> view = window->assistantView();
        QVERIFY(view);
        QCOMPARE(view->profileId(), m_work);
        QSignalSpy loads(view.data(), &BrowserWidget::loadFinished);
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 20000);
        QVERIFY(loads.last().value(0).toBool());
        QCOMPARE(view->currentUrl(), window->pageGenerator()->assistantPageUrl());
        QCOMPARE(window->browserStack()->currentWidget(), view.data());
        QVERIFY(!window->navBar()->isVisible());
        window->showEmailAssistant();
        QCOMPARE(window->assistantView(), view.data());
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 20000);
        QVERIFY(loads.last().value(0).toBool());
        // Not in the registry.
        QVERIFY(!window->browserManager()->keys().contains(view->browserKey()) ||
                view->browserKey().isEmpty());

        view->onBridgeInvoke("ACTIVE_TAB", {"important"}, AssistantPage);
        QCOMPARE(window->assistantActiveTab(), QString("important"));
        // A saved search runs again with its own values and goes on "DELETE_SEARCH"; an unknown
        // id does neither.
        SearchResultStore *searches = window->searchResultStore();
        searches->addSearch("me@gmail.com", "from:boss", "asks for a decision", "Boss",
                            {"decide", "later"}, {});
        const QString searchId = searches->searches().first().id;
        view->onBridgeInvoke("RERUN_SEARCH", {"no-such-search"}, AssistantPage);
        view->onBridgeInvoke("DELETE_SEARCH", {"no-such-search"}, AssistantPage);
        QVERIFY(window->emailSearchService()->currentQuery().isEmpty());
        QCOMPARE(searches->searches().size(), 1);
        view->onBridgeInvoke("RERUN_SEARCH", {searchId}, AssistantPage);
        EmailSearchService *search = window->emailSearchService();
        QCOMPARE(search->currentAccount(), QString("me@gmail.com"));
        QCOMPARE(search->currentQuery(), QString("from:boss"));
        QCOMPARE(search->currentCriteria(), QString("asks for a decision"));
        view->onBridgeInvoke("DELETE_SEARCH", {searchId}, AssistantPage);
        QVERIFY(searches->searches().isEmpty());
        // One connection: one handler run for one command.
        QTest::ignoreMessage(QtWarningMsg, "[Assistant] Claude binary not found for login");
        TestKit::ScopedEnv noPath("PATH", QByteArray("/nonexistent"));
        TestKit::ScopedEnv noHome("HOME", m_home->filePath("empty-home").toUtf8());
        view->onBridgeInvoke("CLAUDE_LOGIN", {}, AssistantPage);
        // "Maybe Later" brings back what the profile shows.
        window->switchToApp(m_work, m_news);
        window->showEmailAssistant();
        view->onBridgeInvoke("ONBOARDING_DISMISSED", {}, AssistantPage);
        QCOMPARE(window->browserStack()->currentWidget(),
                 WindowTest::appView(*window, m_work, m_news));
        QVERIFY(window->navBar()->isVisible());

        // The same commands from a web page in the view: dropped.
        view->onBridgeInvoke("ACTIVE_TAB", {"web"}, QUrl(page("evil")));
        QCOMPARE(window->assistantActiveTab(), QString("important"));
    }

    // Signed in, the home page reads the connections; a change of them writes the current
    // profile's page again and reloads its view; the account commands of both pages reach the
    // assistant.
    void assistantAccountCommands()
    {
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json("{\"connections\":[{\"provider\":\"microsoft\","
                                        "\"providerEmail\":\"a@b.test\",\"profileId\":\"" +
                                        m_work.toUtf8() + "\"}]}"));
        m_server->route("DELETE", "/api/assistant/connections/a@b.test", HttpReply::json("{}"));
        m_server->route("GET", "/api/assistant/connect",
                        HttpReply::json("{\"url\":\"https://example.test/x\"}"));
        const auto count = [this](const QByteArray &method, const QString &path) {
            int n = 0;
            for (const HttpRequest &request : m_server->requests())
                n += request.method == method && request.path == path;
            return n;
        };
        auto window = openWindow();
        const std::unique_ptr<QObject, std::function<void(QObject *)>> signOut(
            this, [&window](QObject *context) {
                QVERIFY(AccountTest::removeToken(*window->secretStore(), context, 5000));
            });
        QVERIFY(AccountTest::verifyOtp(*window->accountManager(), *m_server, verified()));
        QTRY_VERIFY_WITH_TIMEOUT(window->assistantManager()->connections().size() == 1, 10000);
        window->showProfileHomePage(m_work);
        QVERIFY(homeShows(*window, m_work, "Work"));
        const int reads = count("GET", "/api/assistant/connections");
        QVERIFY(reads >= 2);

        // A change of the list reloads the home view.
        m_server->route("GET", "/api/assistant/connections",
                        HttpReply::json("{\"connections\":[]}"));
        QSignalSpy loads(homeView(*window, m_work), &BrowserWidget::loadFinished);
        Q_EMIT window->browserManager()->profileAssistantRefresh(m_work);
        window->assistantManager()->fetchConnections();
        QTRY_VERIFY_WITH_TIMEOUT(window->assistantManager()->connections().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(loads.size() >= 1, 10000);

        Q_EMIT window->browserManager()->profileAssistantDisconnect(m_work, "a@b.test");
        QTRY_COMPARE_WITH_TIMEOUT(count("DELETE", "/api/assistant/connections/a@b.test"), 1, 5000);
        window->showEmailAssistant();
        BrowserWidget *view = window->assistantView();
        view->onBridgeInvoke("ASSISTANT_DISCONNECT", {"a@b.test"}, AssistantPage);
        QTRY_COMPARE_WITH_TIMEOUT(count("DELETE", "/api/assistant/connections/a@b.test"), 2, 5000);
        view->onBridgeInvoke("ASSISTANT_CONNECT_PROFILE", {m_family}, AssistantPage);
        QTRY_COMPARE_WITH_TIMEOUT(count("GET", "/api/assistant/connect"), 1, 5000);
        // A web page cannot ask for either.
        view->onBridgeInvoke("ASSISTANT_DISCONNECT", {"a@b.test"}, QUrl(page("evil")));
        QTest::qWait(300);
        QCOMPARE(count("DELETE", "/api/assistant/connections/a@b.test"), 2);
    }

    // The tasks view's commands reach the task service: a save reads the page's object by the
    // template rules, anything but an object is dropped, a delete names its template, and a
    // reschedule plans today again even when today was planned.
    void assistantTaskCommands()
    {
        m_server->route("PUT", "/api/assistant/tasks",
                        HttpReply::json(R"({"task":{"_id":"t1"}})"));
        m_server->route("GET", "/api/assistant/tasks", HttpReply::json(R"({"tasks":[]})"));
        m_server->route("DELETE", "/api/assistant/tasks/t1", HttpReply::json("{}"));
        const auto sent = [this](const QByteArray &method, const QString &path) {
            QList<HttpRequest> found;
            for (const HttpRequest &request : m_server->requests())
                if (request.method == method && request.path == path)
                    found << request;
            return found;
        };
        // Today is planned already.
        QVERIFY(SettingsStorage().set("lastTaskScheduleDate",
                                      QDate::currentDate().toString(Qt::ISODate)));
        auto window = openWindow();
        window->selectProfile(m_work);
        window->showEmailAssistant();
        BrowserWidget *view = window->assistantView();
        QVERIFY(view);

        view->onBridgeInvoke("TASK_SAVE", {"[1, 2]"}, AssistantPage);
        view->onBridgeInvoke("TASK_SAVE", {"not json"}, AssistantPage);
        view->onBridgeInvoke("TASK_SAVE", {R"({"name":"Stand-up"})"}, QUrl(page("evil")));
        view->onBridgeInvoke("TASK_SAVE", {R"({"name":"Stand-up","days":[1,"x",3]})"},
                             AssistantPage);
        QTRY_COMPARE_WITH_TIMEOUT(sent("PUT", "/api/assistant/tasks").size(), 1, 5000);
        const QJsonObject body =
            QJsonDocument::fromJson(sent("PUT", "/api/assistant/tasks").first().body).object();
        QCOMPARE(body.value("name").toString(), QString("Stand-up"));
        QCOMPARE(body.value("durationMinutes").toInt(), 60);
        QCOMPARE(body.value("active").toBool(false), true);
        QCOMPARE(body.value("days").toArray(), QJsonArray({1, 0, 3}));
        QVERIFY(!body.contains("id"));

        view->onBridgeInvoke("TASK_DELETE", {"t1"}, AssistantPage);
        QTRY_COMPARE_WITH_TIMEOUT(sent("DELETE", "/api/assistant/tasks/t1").size(), 1, 5000);

        QVERIFY(!QFile::exists(assistantChatHistoryPath()));
        view->onBridgeInvoke("TASK_RESCHEDULE", {}, AssistantPage);
        QTRY_VERIFY(QFile::exists(assistantChatHistoryPath()));
        QFile history(assistantChatHistoryPath());
        QVERIFY(history.open(QIODevice::ReadOnly));
        QVERIFY(history.readAll().contains("No tasks configured for today."));
    }

    // The first showing without any profile keys the view "assistant".
    void assistantViewWithoutProfiles()
    {
        {
            ProfileManager profiles;
            profiles.deleteProfile(m_work);
            profiles.deleteProfile(m_family);
        }
        auto window = openWindow();
        window->showEmailAssistant();
        QVERIFY(window->assistantView());
        QCOMPARE(window->assistantView()->profileId(), QString("assistant"));
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowPages)
#include "tst_windowpages.moc"
