#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <functional>

#include "TestKit.h"
#include "extensions/ExtensionManager.h"
#include "extensions/ExtensionsDialog.h"

namespace {

const QString Profile = QStringLiteral("0a1b2c3d4");
using State = ExtensionsDialog::PasswordManagerState;

QStringList texts(const QList<QPushButton *> &buttons)
{
    QStringList out;
    for (QPushButton *button : buttons)
        out << button->property("manager").toString() + ":" + button->text();
    return out;
}

// Runs `act` on the next modal or pop-up widget that opens, then lets the caller continue.
void whenShown(const std::function<QWidget *()> &find, const std::function<void(QWidget *)> &act)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, find, act] {
        if (QWidget *widget = find()) {
            poll->stop();
            poll->deleteLater();
            act(widget);
        }
    });
    poll->start();
}

QWidget *popup()
{
    return QApplication::activePopupWidget();
}

QWidget *modal()
{
    return QApplication::activeModalWidget();
}

void writeExtension(const QString &id, const QByteArray &manifest)
{
    const QString folder = ExtensionManager::getExtensionDir(Profile) + QLatin1Char('/') + id;
    QVERIFY(TestKit::writeFile(folder + QStringLiteral("/manifest.json"), manifest));
}

} // namespace

class TestExtensionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsTheVaultCard();
    void rowsFollowTheState_data();
    void rowsFollowTheState();
    void loginClosesBeforeItsSignal_data();
    void loginClosesBeforeItsSignal();
    void disconnectShowsBusyThenCloses();
    void extensionListEmpty();
    void extensionListRows();
    void vendorOrder_data();
    void vendorOrder();
    void gearMenu();
    void removeAsksThenRemoves_data();
    void removeAsksThenRemoves();
    void webStoreBar();
    void longTextsFit_data();
    void longTextsFit();
};

void TestExtensionsDialog::showsTheVaultCard()
{
    ExtensionManager manager;
    ExtensionsDialog dialog(&manager, Profile, State{});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Password Vaults"));
    QCOMPARE(dialog.minimumSize(), QSize(420, 320));
    QCOMPARE(dialog.maximumSize(), QSize(420, 320));
    QCOMPARE(dialog.findChild<QLabel *>("vaultHeading")->text(), QStringLiteral("Password Vaults"));
    QCOMPARE(dialog.findChild<QLabel *>("vaultSubtitle")->text(),
             QStringLiteral("Connect to your password manager to auto-fill credentials"));
    QCOMPARE(dialog.findChild<QLabel *>("cardTitle")->text(), QStringLiteral("Password Managers"));
    const auto logos = dialog.findChildren<QLabel *>("managerLogo");
    QCOMPARE(logos.size(), 2);
    for (QLabel *logo : logos) {
        QCOMPARE(logo->size(), QSize(32, 32));
        QVERIFY(!logo->pixmap().isNull());
        QVERIFY(logo->pixmap().width() <= 32 && logo->pixmap().height() <= 32);
    }
    // Each row names its manager beside the square logo.
    QStringList names;
    for (const QString row : {"lastpassRow", "bitwardenRow"})
        names << dialog.findChild<QWidget *>(row)->findChild<QLabel *>("managerName")->text();
    QCOMPARE(names, QStringList({"LastPass", "Bitwarden"}));
    // The setup builds neither the list nor the web-store bar.
    QVERIFY(!dialog.findChild<QScrollArea *>("extensionsScroll"));
    QVERIFY(!dialog.findChild<QPushButton *>("libraryBtn"));
}

void TestExtensionsDialog::rowsFollowTheState_data()
{
    QTest::addColumn<bool>("lastPass");
    QTest::addColumn<bool>("bitwarden");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("connectedLabels");

    QTest::newRow("nothing connected")
        << false << false << QStringList{"lastpass:Login", "bitwarden:Login"} << 0;
    QTest::newRow("LastPass") << true << false
                              << QStringList{"lastpass:Disconnect", "bitwarden:Login"} << 1;
    QTest::newRow("Bitwarden") << false << true
                               << QStringList{"lastpass:Login", "bitwarden:Disconnect"} << 1;
    QTest::newRow("both") << true << true
                          << QStringList{"lastpass:Disconnect", "bitwarden:Disconnect"} << 2;
}

void TestExtensionsDialog::rowsFollowTheState()
{
    QFETCH(bool, lastPass);
    QFETCH(bool, bitwarden);
    QFETCH(QStringList, buttons);
    QFETCH(int, connectedLabels);
    ExtensionManager manager;
    ExtensionsDialog dialog(&manager, Profile, State{lastPass, bitwarden});
    QList<QPushButton *> rowButtons;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->property("manager").isValid())
            rowButtons << button;
    }
    std::sort(rowButtons.begin(), rowButtons.end(), [](QPushButton *x, QPushButton *y) {
        return x->property("manager").toString() > y->property("manager").toString();
    });
    QCOMPARE(texts(rowButtons), buttons);
    const auto labels = dialog.findChildren<QLabel *>("connectedLabel");
    QCOMPARE(labels.size(), connectedLabels);
    for (QLabel *label : labels)
        QCOMPARE(label->text(), QStringLiteral("Connected"));
}

void TestExtensionsDialog::loginClosesBeforeItsSignal_data()
{
    QTest::addColumn<QString>("manager");
    QTest::newRow("LastPass") << "lastpass";
    QTest::newRow("Bitwarden") << "bitwarden";
}

void TestExtensionsDialog::loginClosesBeforeItsSignal()
{
    QFETCH(QString, manager);
    ExtensionManager store;
    ExtensionsDialog dialog(&store, Profile, State{});
    dialog.show();
    QStringList seen;
    connect(&dialog, &ExtensionsDialog::loginPasswordManagerRequested, this,
            [&](const QString &name) {
                seen << name << (dialog.isVisible() ? "visible" : "closed")
                     << QString::number(dialog.result());
            });
    for (QPushButton *button : dialog.findChildren<QPushButton *>("loginBtn")) {
        if (button->property("manager").toString() == manager)
            button->click();
    }
    QCOMPARE(seen, QStringList({manager, "closed", QString::number(QDialog::Accepted)}));
}

void TestExtensionsDialog::disconnectShowsBusyThenCloses()
{
    ExtensionManager store;
    ExtensionsDialog dialog(&store, Profile, State{false, true});
    dialog.show();
    QPushButton *button = dialog.findChild<QPushButton *>("disconnectBtn");
    QVERIFY(button);
    QStringList order;
    connect(&dialog, &ExtensionsDialog::disconnectPasswordManagerRequested, this,
            [&](const QString &name) {
                order << name + " " + button->text() + (button->isEnabled() ? " on" : " off") +
                             (dialog.isVisible() ? " open" : " closed");
            });
    connect(&dialog, &ExtensionsDialog::refreshRequested, this, [&] {
        order << QStringLiteral("refresh") + (dialog.isVisible() ? " open" : " closed");
    });
    button->click();
    QCOMPARE(order, QStringList({"bitwarden ... off open", "refresh closed"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestExtensionsDialog::extensionListEmpty()
{
    TestKit::TempHome home;
    ExtensionManager manager;
    ExtensionsDialog dialog(&manager, Profile, State{});
    dialog.setupExtensionsList();
    QLabel *empty = dialog.findChild<QLabel *>("noExtensionsLabel");
    QVERIFY(empty);
    QCOMPARE(empty->text(), QStringLiteral("No extensions installed for this profile.\n\n"
                                           "Click 'Browse Web Store' to find extensions."));
    QVERIFY(dialog.findChildren<QWidget *>("extensionRow").isEmpty());
}

void TestExtensionsDialog::extensionListRows()
{
    TestKit::TempHome home;
    writeExtension("bbb", R"({"name": "<b>Bold</b>", "version": "2.1",
                              "icons": {"48": "icon.png"}})");
    writeExtension("aaa", R"({"name": "Alpha", "version": "1.0", "icons": {"48": "none.png"}})");
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(ExtensionManager::getExtensionDir(Profile) + "/bbb/icon.png"));

    ExtensionManager manager;
    ExtensionsDialog dialog(&manager, Profile, State{});
    dialog.setupExtensionsList();
    const auto rows = dialog.findChildren<QWidget *>("extensionRow");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->property("extensionId").toString(), QStringLiteral("aaa"));
    QCOMPARE(rows.at(1)->property("extensionId").toString(), QStringLiteral("bbb"));

    QLabel *boldName = rows.at(1)->findChild<QLabel *>("extensionName");
    QCOMPARE(boldName->text(), QStringLiteral("<b>Bold</b>"));
    QCOMPARE(boldName->textFormat(), Qt::PlainText);
    QCOMPARE(rows.at(1)->findChild<QLabel *>("extensionVersion")->text(), QStringLiteral("v2.1"));
    QVERIFY(!rows.at(1)->findChild<QLabel *>("extensionIcon")->pixmap().isNull());
    QCOMPARE(rows.at(1)->findChild<QLabel *>("extensionIcon")->pixmap().size(), QSize(32, 32));
    QCOMPARE(rows.at(0)->findChild<QLabel *>("extensionIcon")->text(), QStringLiteral("🧩"));
    QPushButton *gear = rows.at(0)->findChild<QPushButton *>("gearBtn");
    QCOMPARE(gear->text(), QStringLiteral("Open ▾"));
    QCOMPARE(gear->minimumWidth(), 72);
    QVERIFY(gear->toolTip().contains(QStringLiteral("Open Alpha")));
    QCOMPARE(rows.at(0)->findChild<QPushButton *>("removeBtn")->text(), QStringLiteral("Remove"));
}

void TestExtensionsDialog::vendorOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::newRow("LastPass") << "LastPass: Free Password Manager"
                              << "https://lastpass.com/?ac=1";
    QTest::newRow("1Password") << "1Password – Password Manager"
                               << "https://my.1password.com/";
    QTest::newRow("Bitwarden") << "Bitwarden Password Manager"
                               << "https://vault.bitwarden.com/";
    QTest::newRow("Dashlane") << "DASHLANE"
                              << "https://app.dashlane.com/";
    QTest::newRow("Keeper") << "Keeper® Password Manager"
                            << "https://keepersecurity.com/vault/";
    QTest::newRow("LastPass before Bitwarden") << "Bitwarden to LastPass"
                                               << "https://lastpass.com/?ac=1";
    QTest::newRow("1Password before Keeper") << "Keeper for 1password users"
                                             << "https://my.1password.com/";
    QTest::newRow("no vendor") << "Ad Blocker"
                               << "";
}

void TestExtensionsDialog::vendorOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QCOMPARE(ExtensionsDialog::vaultPageFor(name), page);
}

void TestExtensionsDialog::gearMenu()
{
    TestKit::TempHome home;
    writeExtension("vault", R"({"name": "Bitwarden Password Manager", "version": "1"})");
    writeExtension("other", R"({"name": "Ad Blocker", "version": "1"})");
    ExtensionManager manager;

    // A plain extension: only "About", whose box names the id.
    {
        ExtensionsDialog dialog(&manager, Profile, State{});
        dialog.setupExtensionsList();
        dialog.show();
        QStringList actions;
        QString aboutTitle;
        QString aboutText;
        whenShown(popup, [&](QWidget *widget) {
            auto *menu = qobject_cast<QMenu *>(widget);
            for (QAction *action : menu->actions())
                actions << (action->isSeparator() ? QStringLiteral("|") : action->text());
            whenShown(modal, [&](QWidget *box) {
                aboutTitle = box->windowTitle();
                aboutText = qobject_cast<QMessageBox *>(box)->text();
                qobject_cast<QMessageBox *>(box)->accept();
            });
            menu->actions().last()->trigger();
            menu->close();
        });
        QWidget *row = dialog.findChildren<QWidget *>("extensionRow").first();
        QCOMPARE(row->property("extensionId").toString(), QStringLiteral("other"));
        row->findChild<QPushButton *>("gearBtn")->click();
        QTRY_VERIFY(!aboutText.isEmpty());
        QCOMPARE(actions, QStringList({"About"}));
        QCOMPARE(aboutTitle, QStringLiteral("Ad Blocker"));
        QCOMPARE(aboutText, QStringLiteral("Extension ID: other\n\nNote: Extensions in Tessaravine "
                                           "are experimental.\nSome features may not work as "
                                           "expected."));
    }

    // A password manager's extension: "Open Vault / Sign In" opens its vault and closes.
    ExtensionsDialog dialog(&manager, Profile, State{});
    dialog.setupExtensionsList();
    dialog.show();
    QSignalSpy tabs(&dialog, &ExtensionsDialog::createTabRequested);
    QStringList actions;
    whenShown(popup, [&](QWidget *widget) {
        auto *menu = qobject_cast<QMenu *>(widget);
        for (QAction *action : menu->actions())
            actions << (action->isSeparator() ? QStringLiteral("|") : action->text());
        menu->actions().first()->trigger();
        menu->close();
    });
    dialog.findChildren<QWidget *>("extensionRow")
        .at(1)
        ->findChild<QPushButton *>("gearBtn")
        ->click();
    QCOMPARE(actions, QStringList({"Open Vault / Sign In", "|", "About"}));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().toString(), QStringLiteral("https://vault.bitwarden.com/"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestExtensionsDialog::removeAsksThenRemoves_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestExtensionsDialog::removeAsksThenRemoves()
{
    QFETCH(bool, yes);
    TestKit::TempHome home;
    writeExtension("gone", R"({"name": "Gone", "version": "1"})");
    ExtensionManager manager;
    ExtensionsDialog dialog(&manager, Profile, State{});
    dialog.setupExtensionsList();
    dialog.show();
    QSignalSpy refresh(&dialog, &ExtensionsDialog::refreshRequested);
    QSignalSpy removed(&manager, &ExtensionManager::extensionRemoved);
    QString title;
    QString text;
    whenShown(modal, [&](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        title = box->windowTitle();
        text = box->text();
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    dialog.findChild<QPushButton *>("removeBtn")->click();
    QCOMPARE(title, QStringLiteral("Remove Extension"));
    QCOMPARE(text, QStringLiteral("Are you sure you want to remove this extension?"));
    QCOMPARE(removed.count(), yes ? 1 : 0);
    QCOMPARE(refresh.count(), yes ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !yes);
    QCOMPARE(QFileInfo::exists(ExtensionManager::getExtensionDir(Profile) + "/gone"), !yes);
}

void TestExtensionsDialog::webStoreBar()
{
    ExtensionManager manager;
    ExtensionsDialog dialog(&manager, Profile, State{});
    dialog.setupBottomBar();
    dialog.show();
    QPushButton *browse = dialog.findChild<QPushButton *>("libraryBtn");
    QVERIFY(browse);
    QCOMPARE(browse->text(), QStringLiteral("Browse Web Store"));
    QCOMPARE(browse->toolTip(), QStringLiteral("Find extensions in Chrome Web Store"));
    QStringList order;
    connect(&dialog, &ExtensionsDialog::browseWebStoreRequested, this,
            [&] { order << (dialog.isVisible() ? "open" : "closed"); });
    browse->click();
    QCOMPARE(order, QStringList({"open"}));
    QVERIFY(!dialog.isVisible());
}

// German and long manifest names: the subtitle wraps instead of being cut at both ends, the
// buttons are as wide as their texts, and a long name ends in "…" with the whole as its tooltip.
void TestExtensionsDialog::longTextsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void TestExtensionsDialog::longTextsFit()
{
    QFETCH(QString, language);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/translations/tessaravine_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    const auto removeTranslator =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    TestKit::TempHome home;
    const QString longName = QStringLiteral("Password Helper With A Name Far Longer Than Any Row");
    writeExtension("aaa",
                   QStringLiteral(R"({"name": "%1", "version": "1.0"})").arg(longName).toUtf8());
    ExtensionManager manager;
    ExtensionsDialog dialog(&manager, Profile, State{true, false});
    dialog.setupExtensionsList();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto *subtitle = dialog.findChild<QLabel *>("vaultSubtitle");
    QVERIFY(subtitle->wordWrap());
    QVERIFY(subtitle->width() <= dialog.width());
    // Wrapped, the whole text fits in the label's lines.
    const QRect needed = subtitle->fontMetrics().boundingRect(
        QRect(0, 0, subtitle->width(), 1000), Qt::AlignCenter | Qt::TextWordWrap, subtitle->text());
    QVERIFY(needed.height() <= subtitle->height());

    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (!button->isVisible())
            continue;
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(button->width() >= needed, qPrintable(button->text()));
    }

    auto *name = dialog.findChild<QWidget *>("extensionRow")->findChild<QLabel *>("extensionName");
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QVERIFY(name->toolTip().contains(longName));
    QVERIFY(name->geometry().right() <
            dialog.findChild<QWidget *>("extensionRow")->findChild<QPushButton *>("gearBtn")->x());
}

TSV_TEST_MAIN(TestExtensionsDialog)
#include "tst_extensionsdialog.moc"
