#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

#include "TestKit.h"
#include "account/EmailProviderService.h"
#include "core/ProfileManager.h"
#include "dialogs/ProfileDialog.h"

namespace {

// Clicks `button` of the next message box that opens.
void answerNextMessageBox(QMessageBox::StandardButton button)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, button] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible() && box->button(button)) {
                timer->stop();
                timer->deleteLater();
                box->button(button)->click();
                return;
            }
        }
    });
    timer->start(20);
}

QImage twoToneImage(int width, int height)
{
    // Blue outside, green in the largest centred square.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const int side = qMin(width, height);
    QPainter painter(&image);
    painter.fillRect((width - side) / 2, (height - side) / 2, side, side, Qt::green);
    return image;
}

QImage decodeDataUrl(const QString &data)
{
    const QString prefix = QStringLiteral("data:image/png;base64,");
    if (!data.startsWith(prefix))
        return QImage();
    return QImage::fromData(QByteArray::fromBase64(data.mid(prefix.size()).toLatin1()), "PNG");
}

// An 8 x 8 PNG; `padding` bytes after its end leave it decodable but make the text large.
QString pngDataUrl(const QColor &color, int padding = 0)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(padding, '\0');
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

template<typename T> T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qWarning("no child %s", name);
    return widget;
}

QList<QPushButton *> swatches(const QWidget &dialog)
{
    return dialog.findChildren<QPushButton *>(QStringLiteral("colorSwatch"));
}

// A profile store and, for create mode, a provider service that asks a stand-in dig.
struct Fixture
{
    Fixture()
        : dig(home.filePath(QStringLiteral("bin")), QStringLiteral("dig"))
    {
        TestKit::StandIn::prependToPath(home.filePath(QStringLiteral("bin")));
        providers.setResolver(EmailProviderService::Resolver::DigOnly);
    }

    QString addProfile(const QString &name, const QColor &color, const QString &email = {})
    {
        return profiles.createProfile(name, color, email);
    }

    TestKit::TempHome home;
    TestKit::ScopedEnv path{"PATH", qgetenv("PATH")};
    TestKit::StandIn dig;
    ProfileManager profiles{home.filePath(QStringLiteral("profiles.json"))};
    EmailProviderService providers;
};

struct CreateDialog
{
    explicit CreateDialog(Fixture &f)
        : dialog(&f.profiles, &f.providers)
    {
        name = child<QLineEdit>(dialog, "nameEdit");
        email = child<QLineEdit>(dialog, "emailEdit");
        status = child<QLabel>(dialog, "providerStatus");
        picker = child<QComboBox>(dialog, "providerPicker");
        row = child<QWidget>(dialog, "providerRow");
        webmail = child<QLineEdit>(dialog, "webmailEdit");
        save = child<QPushButton>(dialog, "saveButton");
    }
    bool rowShown() const { return row->isVisibleTo(&dialog); }
    bool pickerShown() const { return picker->isVisibleTo(&dialog); }
    bool webmailShown() const { return webmail->isVisibleTo(&dialog); }

    ProfileDialog dialog;
    QLineEdit *name = nullptr;
    QLineEdit *email = nullptr;
    QLabel *status = nullptr;
    QComboBox *picker = nullptr;
    QWidget *row = nullptr;
    QLineEdit *webmail = nullptr;
    QPushButton *save = nullptr;
};

} // namespace

class TestProfileDialog : public QObject
{
    Q_OBJECT

private slots:
    void palette()
    {
        const QStringList expected{"#3B82F6", "#EF4444", "#F97316", "#22C55E", "#A855F7",
                                   "#EC4899", "#14B8A6", "#F59E0B", "#6366F1", "#84CC16",
                                   "#06B6D4", "#F43F5E", "#8B5CF6", "#10B981", "#FB923C",
                                   "#0EA5E9", "#D946EF", "#78716C", "#64748B", "#FBBF24"};
        QStringList names;
        for (const QColor &color : ProfileDialog::PROFILE_COLORS)
            names << color.name().toUpper();
        QCOMPARE(names, expected);
    }

    void saveEnabling_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both") << "Work"
                              << "me@example.org" << true;
        QTest::newRow("a bare at sign is enough") << "Work"
                                                  << "@" << true;
        QTest::newRow("no at sign") << "Work"
                                    << "me.example.org" << false;
        QTest::newRow("blank name") << "   "
                                    << "me@example.org" << false;
        QTest::newRow("nothing") << ""
                                 << "" << false;
    }
    void saveEnabling()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(bool, enabled);
        Fixture f;
        CreateDialog d(f);
        QVERIFY(!d.save->isEnabled());
        d.name->setText(name);
        d.email->setText(email);
        QCOMPARE(d.save->isEnabled(), enabled);
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Create Profile"));
        QCOMPARE(d.dialog.size(), QSize(420, 552));
    }

    void knownDomainIsDetectedAtOnce()
    {
        Fixture f;
        CreateDialog d(f);
        d.email->setText(QStringLiteral("me"));
        QVERIFY(!d.rowShown());
        d.email->setText(QStringLiteral("me@"));
        QVERIFY(!d.rowShown());
        d.email->setText(QStringLiteral("Me@Hotmail.com "));
        QVERIFY(d.rowShown() && d.pickerShown());
        QCOMPARE(d.status->text(), QStringLiteral("Detected: Outlook"));
        QCOMPARE(d.picker->currentData().toString(), QStringLiteral("microsoft"));
        QVERIFY(!d.webmailShown());

        d.name->setText(QStringLiteral(" Work "));
        d.save->click();
        const ProfileDialogResult result = d.dialog.profileResult();
        QCOMPARE(result.action, 1);
        QCOMPARE(result.name, QStringLiteral("Work"));
        QCOMPARE(result.email, QStringLiteral("Me@Hotmail.com"));
        QCOMPARE(result.provider, QStringLiteral("microsoft"));
        QCOMPARE(result.webmailUrl, QString());
        QCOMPARE(result.color, ProfileDialog::PROFILE_COLORS.first());
        QCOMPARE(result.position, -1);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dig.calls().size(), 0);
    }

    void unknownDomainGoesThroughMx()
    {
        Fixture f;
        f.dig.addRule({"example.org"}, {"10 MX1.Example.org.\n20 mx2.example.org.\n", {}, 0});
        CreateDialog d(f);
        // Typing the address letter by letter starts one lookup, after the pause.
        for (const char *text : {"me@e", "me@ex", "me@exam", "me@example.or", "me@example.org"})
            d.email->setText(text);
        QCOMPARE(d.status->text(), QStringLiteral("Detecting email provider..."));
        QVERIFY(d.rowShown() && !d.pickerShown());
        QTRY_COMPARE(d.status->text(), QStringLiteral("Detected: Email"));
        QCOMPARE(f.dig.calls().size(), 1);
        QCOMPARE(f.dig.calls().first().args, QStringList({"+short", "MX", "example.org"}));
        QCOMPARE(d.picker->currentData().toString(), QStringLiteral("generic"));
        QVERIFY(d.webmailShown());
        QCOMPARE(d.webmail->text(), QStringLiteral("https://mx1.example.org"));

        // Another choice hides the web-mail address and leaves it out of the result.
        d.picker->setCurrentIndex(d.picker->findData(QStringLiteral("google")));
        QVERIFY(!d.webmailShown());
        d.name->setText(QStringLiteral("Home"));
        d.save->click();
        QCOMPARE(d.dialog.profileResult().provider, QStringLiteral("google"));
        QCOMPARE(d.dialog.profileResult().webmailUrl, QString());
    }

    void genericAnswerKeepsTheTypedWebmailAddress()
    {
        Fixture f;
        f.dig.setDefaultReply({"5 mail.example.net.\n", {}, 0});
        CreateDialog d(f);
        d.name->setText(QStringLiteral("Home"));
        d.email->setText(QStringLiteral("me@example.net"));
        QTRY_VERIFY(d.webmailShown());
        d.webmail->setText(QStringLiteral("  https://webmail.example.net  "));
        d.save->click();
        QCOMPARE(d.dialog.profileResult().provider, QStringLiteral("generic"));
        QCOMPARE(d.dialog.profileResult().webmailUrl,
                 QStringLiteral("https://webmail.example.net"));
    }

    void failedDetectionOffersThePicker()
    {
        Fixture f; // the stand-in answers nothing
        CreateDialog d(f);
        d.name->setText(QStringLiteral("Home"));
        d.email->setText(QStringLiteral("me@nowhere.example"));
        QTRY_COMPARE(d.status->text(),
                     QStringLiteral("Could not detect provider — please select:"));
        QVERIFY(d.rowShown() && d.pickerShown());
        // Nothing is chosen for the person: the picker asks, and Create stores no provider.
        QCOMPARE(d.picker->currentIndex(), -1);
        QCOMPARE(d.picker->placeholderText(), QStringLiteral("Select a provider"));
        d.save->click();
        QCOMPARE(d.dialog.profileResult().action, 1);
        QCOMPARE(d.dialog.profileResult().provider, QString());
    }

    void failedDetectionForgetsAnEarlierLookupButNotAChoice()
    {
        Fixture f; // the stand-in answers nothing
        CreateDialog d(f);
        d.name->setText(QStringLiteral("Work"));
        d.email->setText(QStringLiteral("me@gmail.com"));
        QCOMPARE(d.picker->currentData().toString(), QStringLiteral("google"));
        d.email->setText(QStringLiteral("work@example.org"));
        QTRY_COMPARE(d.status->text(),
                     QStringLiteral("Could not detect provider — please select:"));
        QCOMPARE(d.picker->currentIndex(), -1);

        // What the person picks stays picked through another failed lookup.
        d.picker->setFocus();
        QTest::keyClick(d.picker, Qt::Key_Down);
        QCOMPARE(d.picker->currentIndex(), 0);
        QTest::keyClick(d.picker, Qt::Key_Down);
        const QString chosen = d.picker->currentData().toString();
        QCOMPARE(chosen, QStringLiteral("microsoft"));
        d.email->setText(QStringLiteral("work@example.net"));
        QTRY_COMPARE(d.status->text(),
                     QStringLiteral("Could not detect provider — please select:"));
        QCOMPARE(d.picker->currentData().toString(), chosen);
        d.save->click();
        QCOMPARE(d.dialog.profileResult().provider, chosen);
    }

    void returnSavesAndEscapeCancels_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<int>("action");
        QTest::newRow("create, Return")
            << true << int(Qt::Key_Return) << int(QDialog::Accepted) << 1;
        QTest::newRow("create, Enter") << true << int(Qt::Key_Enter) << int(QDialog::Accepted) << 1;
        QTest::newRow("create, Escape")
            << true << int(Qt::Key_Escape) << int(QDialog::Rejected) << 0;
        QTest::newRow("edit, Return")
            << false << int(Qt::Key_Return) << int(QDialog::Accepted) << 1;
        QTest::newRow("edit, Escape")
            << false << int(Qt::Key_Escape) << int(QDialog::Rejected) << 0;
    }

    void returnSavesAndEscapeCancels()
    {
        QFETCH(bool, create);
        QFETCH(int, key);
        Fixture f;
        std::unique_ptr<ProfileDialog> dialog;
        if (create) {
            dialog = std::make_unique<ProfileDialog>(&f.profiles, &f.providers);
        } else {
            const QString id = f.addProfile(QStringLiteral("Home"), QColor("#ff0000"));
            dialog = std::make_unique<ProfileDialog>(&f.profiles, id);
        }
        auto *name = child<QLineEdit>(*dialog, "nameEdit");
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(child<QPushButton>(*dialog, "saveButton")->isDefault());
        name->setText(QStringLiteral("Work"));
        if (create)
            child<QLineEdit>(*dialog, "emailEdit")->setText(QStringLiteral("me@hotmail.com"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key(key));
        QVERIFY(!dialog->isVisible());
        QTEST(dialog->result(), "dialogResult");
        QTEST(dialog->profileResult().action, "action");
        if (dialog->profileResult().action == 1)
            QCOMPARE(dialog->profileResult().name, QStringLiteral("Work"));
    }

    void returnOnFocusedCancelCancels()
    {
        Fixture f;
        CreateDialog d(f);
        d.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        d.name->setText(QStringLiteral("Work"));
        d.email->setText(QStringLiteral("me@hotmail.com"));
        auto *cancel = child<QPushButton>(d.dialog, "cancelButton");
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(d.dialog.profileResult().action, 0);
    }

    void savingWhileDetectingLeavesTheProviderEmpty()
    {
        Fixture f;
        f.dig.setDefaultReply({"10 aspmx.l.google.com.\n", {}, 0, 2000});
        CreateDialog d(f);
        d.name->setText(QStringLiteral("Home"));
        d.email->setText(QStringLiteral("me@company.example"));
        d.save->click();
        QCOMPARE(d.dialog.profileResult().action, 1);
        QCOMPARE(d.dialog.profileResult().provider, QString());
    }

    void answerForAnOldAddressIsIgnored()
    {
        Fixture f;
        f.dig.addRule({"old.example"}, {"10 aspmx.l.google.com.\n", {}, 0, 600});
        CreateDialog d(f);
        d.email->setText(QStringLiteral("me@old.example"));
        QVERIFY(f.dig.waitForCalls(1)); // the lookup for the old address is running
        d.email->setText(QStringLiteral("me@icloud.com"));
        QCOMPARE(d.status->text(), QStringLiteral("Detected: iCloud Mail"));
        QTRY_VERIFY(!f.providers.isLookupRunning());
        QTest::qWait(50);
        QCOMPARE(d.status->text(), QStringLiteral("Detected: iCloud Mail"));
        QCOMPARE(d.picker->currentData().toString(), QStringLiteral("apple"));

        // Nor does an answer for an address typed by someone else (the shared service).
        // The dialog's own lookup starts after its debounce, which on a busy machine can end
        // after the other caller's lookup started; so it is kept running and waited for, and the
        // other caller's lookup takes over from it.
        f.dig.addRule({"fresh.example"}, {"10 aspmx.l.google.com.\n", {}, 0, 3000});
        d.email->setText(QStringLiteral("me@fresh.example"));
        QVERIFY(f.dig.waitForCalls(2));
        f.dig.addRule({"other.example"}, {"10 mx01.mail.icloud.com.\n", {}, 0});
        QSignalSpy answered(&f.providers, &EmailProviderService::providerDetected);
        f.providers.detectByMxLookup(QStringLiteral("x@other.example"));
        QTRY_COMPARE(answered.size(), 1);
        QVERIFY(!d.pickerShown());
        QCOMPARE(d.status->text(), QStringLiteral("Detecting email provider..."));
    }

    void abandonedLookupEndsInThePicker()
    {
        Fixture f;
        f.dig.setDefaultReply({"10 aspmx.l.google.com.\n", {}, 0, 300});
        CreateDialog d(f);
        d.email->setText(QStringLiteral("me@mine.example"));
        QVERIFY(f.dig.waitForCalls(1));
        // Another caller of the shared service abandons the dialog's lookup.
        f.providers.detectByMxLookup(QStringLiteral("x@theirs.example"));
        QTest::qWait(600);
        QCOMPARE(d.status->text(), QStringLiteral("Detecting email provider..."));
        QTRY_VERIFY_WITH_TIMEOUT(d.pickerShown(),
                                 ProfileDialog::detectionLimitMs(f.providers.resolver()) + 1000);
        QCOMPARE(d.status->text(), QStringLiteral("Could not detect provider — please select:"));
    }

    void usedColours()
    {
        Fixture f;
        const QString first =
            f.addProfile(QStringLiteral("Anna"), ProfileDialog::PROFILE_COLORS[0]);
        f.addProfile(QString(), ProfileDialog::PROFILE_COLORS[1]);
        const QString third =
            f.addProfile(QStringLiteral("carl"), ProfileDialog::PROFILE_COLORS[2]);
        f.profiles.setAvatar(third, pngDataUrl(Qt::yellow));

        CreateDialog d(f);
        QCOMPARE(d.dialog.selectedColor(), ProfileDialog::PROFILE_COLORS[3]);
        const QList<QPushButton *> buttons = swatches(d.dialog);
        QCOMPARE(buttons.size(), 20);
        QCOMPARE(buttons[0]->toolTip(), QStringLiteral("Used by Anna"));
        QCOMPARE(buttons[0]->text(), QStringLiteral("A"));
        QCOMPARE(buttons[1]->toolTip(), QStringLiteral("Used by a profile"));
        QCOMPARE(buttons[1]->text(), QStringLiteral("?"));
        QCOMPARE(buttons[2]->toolTip(), QStringLiteral("Used by carl"));
        QVERIFY(!buttons[2]->icon().isNull()); // the owner's avatar
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(buttons[i]->isEnabled(), i > 2);
            QCOMPARE(buttons[i]->property("isUsed").toBool(), i <= 2);
            QCOMPARE(buttons[i]->property("colorIndex").toInt(), i);
        }
        QVERIFY(buttons[3]->styleSheet().contains(QLatin1String("3px solid")));

        buttons[12]->click();
        QCOMPARE(d.dialog.selectedColor(), ProfileDialog::PROFILE_COLORS[12]);
        QVERIFY(buttons[12]->styleSheet().contains(QLatin1String("3px solid")));
        QVERIFY(!buttons[3]->styleSheet().contains(QLatin1String("3px solid")));

        // The edited profile's own colour is free for it.
        ProfileDialog edit(&f.profiles, first);
        QVERIFY(swatches(edit)[0]->isEnabled());
        QVERIFY(!swatches(edit)[1]->isEnabled());
    }

    void allColoursTaken()
    {
        Fixture f;
        for (int i = 0; i < 20; ++i)
            f.addProfile(QStringLiteral("P%1").arg(i), ProfileDialog::PROFILE_COLORS[i]);
        CreateDialog d(f);
        QVERIFY(!d.dialog.selectedColor().isValid());
        for (QPushButton *button : swatches(d.dialog))
            QVERIFY(!button->isEnabled());
        d.name->setText(QStringLiteral("New"));
        d.email->setText(QStringLiteral("n@gmail.com"));
        d.save->click();
        QCOMPARE(d.dialog.profileResult().action, 1);
        QVERIFY(!d.dialog.profileResult().color.isValid());
    }

    void editResult()
    {
        Fixture f;
        f.addProfile(QStringLiteral("One"), ProfileDialog::PROFILE_COLORS[0]);
        const QColor offPalette(0x12, 0x34, 0x56);
        const QString id =
            f.addProfile(QStringLiteral("Two"), offPalette, QStringLiteral("two@x.org"));
        f.addProfile(QStringLiteral("Three"), ProfileDialog::PROFILE_COLORS[2]);

        ProfileDialog dialog(&f.profiles, id);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Profile"));
        QCOMPARE(child<QLabel>(dialog, "titleLabel")->text(),
                 QStringLiteral("Edit Profile (two@x.org)"));
        QCOMPARE(child<QPushButton>(dialog, "saveButton")->text(), QStringLiteral("Save Changes"));
        QVERIFY(!child<QLineEdit>(dialog, "emailEdit")->isVisibleTo(&dialog));
        QVERIFY(!dialog.findChild<QListWidget *>()); // no app list in this mode
        auto *position = child<QComboBox>(dialog, "positionCombo");
        QCOMPARE(position->count(), 3);
        QCOMPARE(position->currentIndex(), 1);

        child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral(" Second "));
        child<QPushButton>(dialog, "saveButton")->click();
        ProfileDialogResult result = dialog.profileResult();
        QCOMPARE(result.action, 1);
        QCOMPARE(result.name, QStringLiteral("Second"));
        QCOMPARE(result.email, QStringLiteral("two@x.org"));
        QCOMPARE(result.color, offPalette); // kept when no swatch is clicked
        QCOMPARE(result.position, -1);
        QCOMPARE(result.provider, QString());
        QCOMPARE(result.avatar, QString());

        ProfileDialog moved(&f.profiles, id);
        child<QComboBox>(moved, "positionCombo")->setCurrentIndex(0);
        child<QPushButton>(moved, "saveButton")->click();
        QCOMPARE(moved.profileResult().position, 0);

        // An empty name saves nothing.
        ProfileDialog unnamed(&f.profiles, id);
        child<QLineEdit>(unnamed, "nameEdit")->setText(QStringLiteral("  "));
        child<QPushButton>(unnamed, "saveButton")->click();
        QCOMPARE(unnamed.profileResult().action, 0);
    }

    void appOrder()
    {
        Fixture f;
        const QString id = f.addProfile(QStringLiteral("One"), ProfileDialog::PROFILE_COLORS[0]);
        QList<AppInfo> apps;
        for (const char *name : {"Mail", "Docs", "Chat"}) {
            AppInfo app;
            app.id = QString::fromLatin1(name).toLower();
            app.name = QString::fromLatin1(name);
            app.icon = pngDataUrl(Qt::red);
            apps << app;
        }
        {
            ProfileDialog dialog(&f.profiles, id, apps);
            auto *list = child<QListWidget>(dialog, "appOrderList");
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->height(), 3 * 32 + 8);
            QVERIFY(!list->item(0)->icon().isNull());
            child<QPushButton>(dialog, "saveButton")->click();
            QCOMPARE(dialog.profileResult().appOrder, QStringList());
        }
        {
            ProfileDialog dialog(&f.profiles, id, apps);
            auto *list = child<QListWidget>(dialog, "appOrderList");
            list->insertItem(0, list->takeItem(2)); // the last app to the top
            child<QPushButton>(dialog, "saveButton")->click();
            QCOMPARE(dialog.profileResult().appOrder, QStringList({"chat", "mail", "docs"}));
        }
        ProfileDialog withoutApps(&f.profiles, id, {});
        QVERIFY(!withoutApps.findChild<QListWidget *>());
    }

    void deleteAsks()
    {
        Fixture f;
        const QString id = f.addProfile(QStringLiteral("One"), ProfileDialog::PROFILE_COLORS[0]);
        ProfileDialog dialog(&f.profiles, id);
        auto *remove = child<QPushButton>(dialog, "deleteButton");

        // No: the dialog stays open and nothing is asked of the opener.
        QTimer::singleShot(0, remove, &QPushButton::click);
        answerNextMessageBox(QMessageBox::No);
        QTimer::singleShot(300, &dialog, [&dialog] {
            QCOMPARE(dialog.profileResult().action, 0);
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.profileResult().action, 0);

        // Yes: rejected with action 2.
        QTimer::singleShot(0, remove, &QPushButton::click);
        answerNextMessageBox(QMessageBox::Yes);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.profileResult().action, 2);
    }

    void avatarCrop_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("wide, scaled down") << QSize(1000, 600) << QSize(256, 256);
        QTest::newRow("tall, not enlarged") << QSize(100, 300) << QSize(100, 100);
        QTest::newRow("exactly the limit") << QSize(256, 400) << QSize(256, 256);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    }
    void avatarCrop()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, stored);
        const QString data =
            ProfileDialog::avatarDataFromImage(twoToneImage(source.width(), source.height()));
        const QImage image = decodeDataUrl(data);
        QCOMPARE(image.size(), stored);
        // Only the centred square is kept.
        for (const QPoint &corner : {QPoint(0, 0), QPoint(stored.width() - 1, stored.height() - 1)})
            QCOMPARE(image.pixelColor(corner), QColor(Qt::green));
        QCOMPARE(ProfileDialog::avatarDataFromImage(QImage()), QString());
    }

    void avatarFromFile()
    {
        Fixture f;
        const QString id = f.addProfile(QStringLiteral("One"), ProfileDialog::PROFILE_COLORS[0]);
        ProfileDialog dialog(&f.profiles, id);
        auto *hint = child<QLabel>(dialog, "avatarHint");
        auto *button = child<QPushButton>(dialog, "avatarButton");
        QCOMPARE(hint->text(), QStringLiteral("Click to upload an avatar"));
        QCOMPARE(button->text(), QStringLiteral("+"));

        const QString bad = f.home.filePath(QStringLiteral("not-an-image.png"));
        QVERIFY(TestKit::writeFile(bad, "plain text"));
        QVERIFY(!dialog.setAvatarFromFile(bad));
        QCOMPARE(dialog.avatarData(), QString());

        const QString good = f.home.filePath(QStringLiteral("me.jpg"));
        QVERIFY(twoToneImage(400, 300).save(good, "JPG"));
        QVERIFY(dialog.setAvatarFromFile(good));
        QCOMPARE(hint->text(), QStringLiteral("Click to change avatar"));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(decodeDataUrl(dialog.avatarData()).size(), QSize(256, 256));

        child<QPushButton>(dialog, "saveButton")->click();
        QCOMPARE(dialog.profileResult().avatar, dialog.avatarData());
    }

    void avatarTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loads");
        QTest::newRow("data url") << pngDataUrl(Qt::red) << true;
        QTest::newRow("data url without comma") << "data:image/png;base64" << false;
        QTest::newRow("data url with bad data") << "data:image/png;base64,!!!" << false;
        QTest::newRow("resource path") << ":/icons/gmail.svg" << true;
        QTest::newRow("missing file") << "/nonexistent/avatar.png" << false;
        QTest::newRow("empty") << "" << false;
        // Avatars arrive with synced profiles: nothing may block the dialog or fill the memory.
        QTest::newRow("data url over the size cap")
            << pngDataUrl(Qt::red, 5 * 1024 * 1024) << false;
        QTest::newRow("named pipe") << "<pipe>" << false;
        QTest::newRow("web address") << "https://127.0.0.1:1/avatar.png" << false;
    }
    void avatarTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, loads);
        TestKit::TempHome home;
        if (text == QLatin1String("<pipe>")) { // nobody ever writes to it
            text = home.filePath(QStringLiteral("avatar.png"));
            QCOMPARE(::mkfifo(QFile::encodeName(text).constData(), 0600), 0);
        }
        QCOMPARE(!loadAvatarPixmap(text).isNull(), loads);
    }

    void circularAvatar()
    {
        QPixmap wide(40, 20);
        wide.fill(Qt::red);
        const QImage round = ProfileDialog::buildCircularAvatar(wide, 72).toImage();
        QCOMPARE(round.size(), QSize(72, 72));
        QCOMPARE(round.pixelColor(36, 36), QColor(Qt::red));
        QCOMPARE(round.pixelColor(1, 1).alpha(), 0); // outside the circle
        QCOMPARE(
            ProfileDialog::buildCircularAvatar(QPixmap(), 10).toImage().pixelColor(5, 5).alpha(),
            0);
    }
};

TSV_TEST_MAIN(TestProfileDialog)
#include "tst_profiledialog.moc"
