#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>

#include <functional>
#include <memory>

#include "FakeSecretService.h"
#include "PrivateBus.h"
#include "ScreenPixels.h"
#include "TestKit.h"
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "core/UserPreferencesManager.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/SettingsDialog.h"
#include "platform/SecretStore.h"
#include "style/ElidedLabel.h"
#include "style/Style.h"
#include "timetracking/TimeTrackingManager.h"

namespace {

// Runs `act` on the first visible top-level widget of type T once one opens (the caller is
// blocked in a nested exec()); after `limitMs` it gives up and closes whatever modal is open.
template<typename T> void whenOpen(std::function<void(T *)> act, int limitMs = 5000)
{
    auto *poll = new QTimer(qApp);
    auto *elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(poll, &QTimer::timeout, [poll, elapsed, act, limitMs] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<T *>(widget); found && found->isVisible()) {
                poll->stop();
                poll->deleteLater();
                delete elapsed;
                act(found);
                return;
            }
        }
        if (elapsed->elapsed() > limitMs) {
            qWarning("no %s opened", T::staticMetaObject.className());
            poll->stop();
            poll->deleteLater();
            delete elapsed;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll->start(20);
}

void answer(QMessageBox::StandardButton button)
{
    whenOpen<QMessageBox>([button](QMessageBox *box) { box->button(button)->click(); });
}

QList<QWidget *> rows(const SettingsDialog &dialog)
{
    QList<QWidget *> visible;
    for (QWidget *row : dialog.findChildren<QWidget *>(QStringLiteral("profileRow")))
        if (!row->isHidden())
            visible << row;
    return visible;
}

QStringList rowNames(const SettingsDialog &dialog)
{
    QStringList names;
    for (QWidget *row : rows(dialog))
        names << row->findChild<QLabel *>(QStringLiteral("profileName"))->text();
    return names;
}

QPushButton *rowButton(const SettingsDialog &dialog, const QString &name, const char *button)
{
    for (QWidget *row : rows(dialog))
        if (row->findChild<QLabel *>(QStringLiteral("profileName"))->text() == name)
            return row->findChild<QPushButton *>(QString::fromLatin1(button));
    return nullptr;
}

} // namespace

// The settings dialog offscreen against real stores in a temporary home; the signed-in account
// talks to a product API on 127.0.0.1 and a Secret Service on a private bus.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorText()));
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");
        QVERIFY(m_service.registerOn(m_bus->address(), QStringLiteral("fake-secrets")));
    }

    void cleanupTestCase()
    {
        m_service.unregister();
        m_bus.reset();
    }

    void init()
    {
        m_home = std::make_unique<TestKit::TempHome>();
        m_settings = std::make_unique<SettingsStorage>();
        m_secrets = std::make_unique<SecretStore>();
        m_secrets->setTimeout(5000);
        m_account = std::make_unique<AccountManager>(m_settings.get(), m_secrets.get());
        QVERIFY(QTest::qWaitFor([&] { return m_account->isSessionLoaded(); }, 6000));
        m_profiles = std::make_unique<ProfileManager>();
        Style::setDarkMode(true);
    }

    void cleanup()
    {
        bool done = false;
        m_secrets->remove(AccountManager::TokenKey, this, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 6000));
        m_profiles.reset();
        m_account.reset();
        m_secrets.reset();
        m_settings.reset();
        m_home.reset();
    }

    // The preference feeds the system-usage sampler; the time store records only while its own
    // switch is on: the toggle sets both, and presetting it touches neither.
    void appTrackingSetsBothSwitches()
    {
        UserPreferencesManager preferences;
        TimeTrackingManager timeTracking(nullptr);
        QVERIFY(timeTracking.appTrackingEnabled());
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences, &timeTracking);
        auto *tracking = dialog.findChild<QCheckBox *>(QStringLiteral("appTrackingCheck"));
        QVERIFY(tracking && tracking->isChecked());
        QVERIFY(timeTracking.appTrackingEnabled());
        tracking->setChecked(false);
        QVERIFY(!preferences.appTrackingEnabled());
        QVERIFY(!timeTracking.appTrackingEnabled());
        tracking->setChecked(true);
        QVERIFY(preferences.appTrackingEnabled());
        QVERIFY(timeTracking.appTrackingEnabled());
    }

    void frame()
    {
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(dialog.size(), QSize(620, 520));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.isModal());
        auto *tabs = dialog.findChild<QTabWidget *>();
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{"Account", "Profiles", "Display", "Time Tracking", "About"}));
        auto *idle = dialog.findChild<QSpinBox *>(QStringLiteral("idleTimeoutSpin"));
        QCOMPARE(idle->suffix(), QStringLiteral(" minutes of inactivity"));
        auto *newTab = dialog.findChild<QLineEdit *>(QStringLiteral("newTabUrlEdit"));
        QCOMPARE(newTab->placeholderText(), UserPreferencesManager::defaultNewTabUrl());
    }

    // Each control writes preferences.json as it changes; presets and untouched fields do not.
    void controlsWriteAtOnce_data()
    {
        QTest::addColumn<QByteArray>("stored"); // preferences.json before the dialog opens
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action"); // "click", "index:<i>,...", "text:<t>", "value:<n>"
        QTest::addColumn<QString>("key");    // empty: the file must stay as it was
        QTest::addColumn<QJsonValue>("value");

        const QByteArray none;
        QTest::newRow("dark mode") << none << "darkModeCheck"
                                   << "click"
                                   << "darkModeEnabled" << QJsonValue(false);
        QTest::newRow("bookmark bar") << none << "bookmarkBarCheck"
                                      << "click"
                                      << "bookmarkBarVisible" << QJsonValue(false);
        QTest::newRow("shatter") << none << "shatterCheck"
                                 << "click"
                                 << "shatterTransitionEnabled" << QJsonValue(true);
        QTest::newRow("outline") << none << "coloredOutlineCheck"
                                 << "click"
                                 << "coloredOutlineEnabled" << QJsonValue(false);
        QTest::newRow("tidewrangler") << none << "tidewranglerCheck"
                                      << "click"
                                      << "tidewranglerVisible" << QJsonValue(true);
        QTest::newRow("app tracking") << none << "appTrackingCheck"
                                      << "click"
                                      << "appTrackingEnabled" << QJsonValue(false);
        QTest::newRow("audio") << none << "audioPreventsIdleCheck"
                               << "click"
                               << "audioPreventsIdle" << QJsonValue(false);
        QTest::newRow("large") << none << "menuSizeCombo"
                               << "index:1"
                               << "sidebarMode" << QJsonValue(2);
        QTest::newRow("large from 0") << QByteArray("{\"sidebarMode\":0}") << "menuSizeCombo"
                                      << "index:1"
                                      << "sidebarMode" << QJsonValue(2);
        QTest::newRow("large then small") << QByteArray("{\"sidebarMode\":0}") << "menuSizeCombo"
                                          << "index:1,0"
                                          << "sidebarMode" << QJsonValue(1);
        QTest::newRow("new tab url") << none << "newTabUrlEdit"
                                     << "text:  https://start.example/  "
                                     << "newTabUrl" << QJsonValue("https://start.example/");
        QTest::newRow("blank new tab url")
            << QByteArray("{\"newTabUrl\":\"https://start.example/\"}") << "newTabUrlEdit"
            << "text:   "
            << "newTabUrl" << QJsonValue("https://www.google.com/");
        QTest::newRow("idle") << none << "idleTimeoutSpin"
                              << "value:12"
                              << "idleTimeoutMinutes" << QJsonValue(12);
        QTest::newRow("idle below 1") << none << "idleTimeoutSpin"
                                      << "value:0"
                                      << "idleTimeoutMinutes" << QJsonValue(1);
        QTest::newRow("idle above 30") << none << "idleTimeoutSpin"
                                       << "value:45"
                                       << "idleTimeoutMinutes" << QJsonValue(30);

        const QByteArray everything =
            "{\"darkModeEnabled\":false,\"bookmarkBarVisible\":false,\"shatterTransitionEnabled\":"
            "true,"
            "\"coloredOutlineEnabled\":false,\"tidewranglerVisible\":true,\"appTrackingEnabled\":"
            "false,"
            "\"idleTimeoutMinutes\":17,\"audioPreventsIdle\":false,\"sidebarMode\":2,"
            "\"newTabUrl\":\"https://start.example/\"}";
        QTest::newRow("presets write nothing") << everything << ""
                                               << ""
                                               << "" << QJsonValue();
        QTest::newRow("stored 0 shows small") << QByteArray("{\"sidebarMode\":0}") << ""
                                              << ""
                                              << "" << QJsonValue();
        QTest::newRow("unchanged url") << everything << "newTabUrlEdit"
                                       << "text:https://start.example/"
                                       << "" << QJsonValue();
    }

    void controlsWriteAtOnce()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);

        const QString path = m_home->appDataDir() + QStringLiteral("/preferences.json");
        if (!stored.isEmpty())
            QVERIFY(TestKit::writeFile(path, stored));
        const QByteArray before = TestKit::readFile(path);
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        dialog.show();
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("menuSizeCombo"))->currentIndex(),
                 preferences.sidebarMode() == 2 ? 1 : 0);
        QCOMPARE(TestKit::readFile(path), before);

        QWidget *widget = control.isEmpty() ? nullptr : dialog.findChild<QWidget *>(control);
        QVERIFY(control.isEmpty() || widget);
        if (action == QLatin1String("click")) {
            qobject_cast<QCheckBox *>(widget)->click();
        } else if (action.startsWith(QLatin1String("index:"))) {
            for (const QString &index : action.mid(6).split(QLatin1Char(',')))
                qobject_cast<QComboBox *>(widget)->setCurrentIndex(index.toInt());
        } else if (action.startsWith(QLatin1String("text:"))) {
            auto *edit = qobject_cast<QLineEdit *>(widget);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, action.mid(5));
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (action.startsWith(QLatin1String("value:"))) {
            qobject_cast<QSpinBox *>(widget)->setValue(action.mid(6).toInt());
        }

        if (key.isEmpty()) {
            QCOMPARE(TestKit::readFile(path), before);
            return;
        }
        const QJsonObject written = QJsonDocument::fromJson(TestKit::readFile(path)).object();
        QCOMPARE(written.value(key), value);
    }

    void darkModeRestylesTheOpenDialog_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("to dark") << true;
        QTest::newRow("to light") << false;
    }

    // Opened in one theme and switched to the other while open: the tabs, the row labels and
    // the hints take the new theme's colours and read at 4.5:1 on the dialog's background.
    void darkModeRestylesTheOpenDialog()
    {
        QFETCH(bool, dark);
        Style::setDarkMode(!dark);
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        auto *tabs = dialog.findChild<QTabWidget *>();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Style::setDarkMode(dark);
        dialog.applyTheme();
        const QColor background(Style::Color::Background);
        for (const char *page : {"displayTab", "timeTrackingTab"}) {
            tabs->setCurrentWidget(dialog.findChild<QWidget *>(QLatin1String(page)));
            QCoreApplication::processEvents();
            const QImage shot = ScreenPixels::onScreen(&dialog);
            int checked = 0;
            for (QLabel *label : tabs->currentWidget()->findChildren<QLabel *>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const QImage area =
                    shot.copy(QRect(label->mapTo(&dialog, QPoint(0, 0)), label->size()));
                const QColor box = ScreenPixels::dominant(area);
                const QColor text = ScreenPixels::strongest(area, box);
                QCOMPARE(box.name(), background.name());
                QVERIFY2(ScreenPixels::contrast(text, box) >= 4.5,
                         qPrintable(QStringLiteral("\"%1\": %2 on %3")
                                        .arg(label->text(), text.name(), box.name())));
                ++checked;
            }
            QVERIFY(checked >= 2);
        }
        // Every tab's title, the inactive ones on the button colour included.
        const QImage shot = ScreenPixels::onScreen(&dialog);
        QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            const QImage area = shot.copy(
                QRect(bar->mapTo(&dialog, bar->tabRect(i).topLeft()), bar->tabRect(i).size()));
            const QColor box = ScreenPixels::dominant(area);
            const double ratio = ScreenPixels::contrast(ScreenPixels::strongest(area, box), box);
            QVERIFY2(
                ratio >= 4.5,
                qPrintable(
                    QStringLiteral("tab \"%1\": %2:1").arg(bar->tabText(i)).arg(ratio, 0, 'f', 2)));
        }
        Style::setDarkMode(true);
    }

    void profileRowsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de");
    }

    // "Edit" and "Delete" show their whole text in every language, and a long name and address
    // give way to them with "…", the whole in their tool tips.
    void profileRowsFitTheirTexts()
    {
        QFETCH(QString, language);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(
                translator.load(QStringLiteral(":/translations/tessaravine_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const QString name = QStringLiteral("Research and development department profile");
        const QString email = QStringLiteral("research.and.development@example.com");
        const QString id = m_profiles->createProfile(name, QColor("#3b82f6"));
        m_profiles->setEmail(id, email);
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        QCoreApplication::removeTranslator(&translator);
        auto *tabs = dialog.findChild<QTabWidget *>();
        tabs->setCurrentWidget(dialog.findChild<QWidget *>(QStringLiteral("profilesTab")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget *row = rows(dialog).value(0);
        QVERIFY(row);
        for (const char *object : {"editProfileButton", "deleteProfileButton"}) {
            auto *button = row->findChild<QPushButton *>(QLatin1String(object));
            QVERIFY(button);
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("\"%1\" %2 px for %3 px")
                                    .arg(button->text())
                                    .arg(button->width())
                                    .arg(button->sizeHint().width())));
            QVERIFY(row->rect().contains(QRect(button->pos(), button->size())));
        }
        for (const auto &[object, whole] :
             {std::pair{"profileName", name}, std::pair{"profileEmail", email}}) {
            auto *label = row->findChild<ElidedLabel *>(QLatin1String(object));
            QVERIFY(label);
            QCOMPARE(label->fullText(), whole);
            QVERIFY(label->isElided());
            QVERIFY(label->text().endsWith(QChar(0x2026)));
            QCOMPARE(label->toolTip(), whole);
        }
    }

    void signedOutOffersLogin()
    {
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("logoutButton")));
        QSignalSpy login(&dialog, &SettingsDialog::loginRequested);
        dialog.open();
        dialog.findChild<QPushButton *>(QStringLiteral("loginButton"))->click();
        QCOMPARE(login.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void signedInAsksBeforeLogout()
    {
        TestKit::FakeHttpServer server;
        QVERIFY(server.listen());
        TestKit::ScopedEnv api(ApiBaseUrl::EnvironmentVariable,
                               server.baseUrl().toString().toUtf8());
        // The manager reads the address when it is made.
        m_account = std::make_unique<AccountManager>(m_settings.get(), m_secrets.get());
        QVERIFY(QTest::qWaitFor([&] { return m_account->isSessionLoaded(); }, 6000));
        server.route("POST", "/api/auth/verify-otp",
                     TestKit::HttpReply::json(
                         "{\"sessionToken\":\"tok-1\",\"isNew\":false,\"account\":{\"email\":"
                         "\"<b>me</b>@example.com\",\"profiles\":[]}}"));
        QSignalSpy success(m_account.get(), &AccountManager::loginSuccess);
        m_account->verifyOtp(QStringLiteral("me@example.com"), QStringLiteral("123456"));
        QVERIFY(success.wait(5000) && m_account->isLoggedIn());

        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("loginButton")));
        auto *email = dialog.findChild<QLabel *>(QStringLiteral("accountEmail"));
        QCOMPARE(email->text(), m_account->accountEmail());
        QCOMPARE(email->textFormat(), Qt::PlainText);
        QSignalSpy logout(&dialog, &SettingsDialog::logoutRequested);
        dialog.open();
        auto *button = dialog.findChild<QPushButton *>(QStringLiteral("logoutButton"));

        answer(QMessageBox::No);
        button->click();
        QCOMPARE(logout.count(), 0);
        QVERIFY(dialog.isVisible());
        QVERIFY(m_account->isLoggedIn());

        answer(QMessageBox::Yes);
        button->click();
        QCOMPARE(logout.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_account->isLoggedIn()); // the opener signs out, after exec()
    }

    void profileListFollowsTheStore()
    {
        const QString home = m_profiles->createProfile("<b>Home</b>", QColor("#3b82f6"));
        m_profiles->setEmail(home, "home@example.com");
        m_profiles->createProfile("Work", QColor("#ef4444"));
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        QCOMPARE(rowNames(dialog), (QStringList{"<b>Home</b>", "Work"}));
        const QList<QWidget *> first = rows(dialog);
        QCOMPARE(first.at(0)->findChild<QLabel *>("profileEmail")->text(),
                 QStringLiteral("home@example.com"));
        QVERIFY(!first.at(1)->findChild<QLabel *>("profileEmail"));

        QSignalSpy create(&dialog, &SettingsDialog::createProfileRequested);
        dialog.findChild<QPushButton *>(QStringLiteral("createProfileButton"))->click();
        QCOMPARE(create.count(), 1);
        m_profiles->createProfile("New", QColor("#22c55e"));
        QTRY_COMPARE(rowNames(dialog), (QStringList{"<b>Home</b>", "Work", "New"}));
        // The rows of before were replaced and are gone by now.
        for (QWidget *row : first)
            QVERIFY(!rows(dialog).contains(row));
    }

    // The dialog only asks; the opener deletes. Without an answer to the signal nothing goes.
    void deletionIsAskedOfTheOpener_data()
    {
        QTest::addColumn<bool>("fromEditor");
        QTest::newRow("row") << false;
        QTest::newRow("editor") << true;
    }

    void deletionIsAskedOfTheOpener()
    {
        QFETCH(bool, fromEditor);
        const QString home = m_profiles->createProfile("Home", QColor("#3b82f6"));
        m_profiles->createProfile("Work", QColor("#ef4444"));
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        dialog.show();
        QSignalSpy asked(&dialog, &SettingsDialog::deleteProfileRequested);

        // No first: nothing is asked.
        if (fromEditor) {
            whenOpen<ProfileDialog>([](ProfileDialog *editor) {
                answer(QMessageBox::No);
                editor->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
                editor->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
            });
            rowButton(dialog, "Home", "editProfileButton")->click();
        } else {
            answer(QMessageBox::No);
            rowButton(dialog, "Home", "deleteProfileButton")->click();
        }
        QCOMPARE(asked.count(), 0);

        QPointer<QPushButton> clicked;
        connect(&dialog, &SettingsDialog::deleteProfileRequested, m_profiles.get(),
                &ProfileManager::deleteProfile);
        if (fromEditor) {
            whenOpen<ProfileDialog>([](ProfileDialog *editor) {
                answer(QMessageBox::Yes);
                editor->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
            });
            clicked = rowButton(dialog, "Home", "editProfileButton");
        } else {
            answer(QMessageBox::Yes);
            clicked = rowButton(dialog, "Home", "deleteProfileButton");
        }
        clicked->click();
        // The button that was clicked outlived its click and goes with the next turn.
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), home);
        QTRY_COMPARE(rowNames(dialog), QStringList{"Work"});
        QTRY_VERIFY(!clicked);
        QCOMPARE(m_profiles->profileIds().size(), 1);
    }

    void editAppliesNameAndPosition()
    {
        const QString home = m_profiles->createProfile("Home", QColor("#3b82f6"));
        const QString work = m_profiles->createProfile("Work", QColor("#ef4444"));
        const QString play = m_profiles->createProfile("Play", QColor("#22c55e"));
        UserPreferencesManager preferences;
        SettingsDialog dialog(m_account.get(), m_profiles.get(), &preferences);
        dialog.show();
        whenOpen<ProfileDialog>([](ProfileDialog *editor) {
            auto *name = editor->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
            name->setText(QStringLiteral("Games"));
            editor->findChild<QComboBox *>(QStringLiteral("positionCombo"))->setCurrentIndex(0);
            editor->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        });
        rowButton(dialog, "Play", "editProfileButton")->click();
        QCOMPARE(m_profiles->getProfile(play).name, QStringLiteral("Games"));
        QCOMPARE(m_profiles->profileIds(), (QStringList{play, home, work}));
        ProfileManager reread;
        QCOMPARE(reread.profileIds(), (QStringList{play, home, work}));
        QTRY_COMPARE(rowNames(dialog), (QStringList{"Games", "Home", "Work"}));
    }

private:
    std::unique_ptr<PrivateBus> m_bus;
    FakeSecretService m_service;
    std::unique_ptr<TestKit::TempHome> m_home;
    std::unique_ptr<SettingsStorage> m_settings;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<AccountManager> m_account;
    std::unique_ptr<ProfileManager> m_profiles;
};

TSV_TEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
