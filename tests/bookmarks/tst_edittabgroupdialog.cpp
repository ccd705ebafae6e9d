#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "TestKit.h"
#include "bookmarks/EditTabGroupDialog.h"
#include "style/Style.h"
#include "widgets/MainTabBar.h"

namespace {

// A 1 x 1 PNG.
const QString RedDot = QStringLiteral(
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8Dw"
    "HwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

Tab tab(const QString &title, const QString &url, const QString &favicon = QString(),
        bool custom = false)
{
    Tab t;
    t.id = QStringLiteral("tab_") + title;
    t.title = title;
    t.url = url;
    t.favicon = favicon;
    t.hasCustomTitle = custom;
    return t;
}

TabGroup group(const QString &name, TabGroupColor color, const QStringList &saved = {})
{
    TabGroup g;
    g.id = QStringLiteral("grp_00000001");
    g.name = name;
    g.color = color;
    g.isSaved = true;
    g.savedUrls = saved;
    return g;
}

// Runs `act` on the next modal widget of type T once it is open; gives up after 5 s.
template<typename T> void whenModalOpens(std::function<void(T *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto *modal = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    QTimer::singleShot(5000, poll, [poll] {
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
}

// The rows the list shows now (old ones may still wait for their deletion).
QList<QWidget *> rows(EditTabGroupDialog &dialog)
{
    QList<QWidget *> widgets;
    QLayout *layout = dialog.findChild<QWidget *>("tabListWidget")->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *row = layout->itemAt(i)->widget())
            widgets << row;
    }
    return widgets;
}

QStringList rowTexts(EditTabGroupDialog &dialog, const char *name)
{
    QStringList texts;
    for (QWidget *row : rows(dialog))
        texts << row->findChild<QLabel *>(QLatin1String(name))->text();
    return texts;
}

} // namespace

class TestEditTabGroupDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsComeFromTheTabsOrElseTheSavedUrls()
    {
        {
            EditTabGroupDialog dialog(
                group("G", 2, {"https://saved.example/"}),
                {tab("One", "https://one.example/", RedDot),
                 tab("Two", "https://two.example/", "data:image/png;base64,!!!")},
                nullptr);
            QCOMPARE(rowTexts(dialog, "groupTabTitle"), QStringList({"One", "Two"}));
            QCOMPARE(dialog.tabUrls(),
                     QStringList({"https://one.example/", "https://two.example/"}));
            const QList<QWidget *> shown = rows(dialog);
            QCOMPARE(shown.size(), 2);
            QVERIFY(!shown.at(0)->findChild<QLabel *>("groupTabIcon")->pixmap().isNull());
            // Broken Base64 shows the globe.
            QCOMPARE(shown.at(1)->findChild<QLabel *>("groupTabIcon")->text(), QStringLiteral("🌐"));
        }
        EditTabGroupDialog dialog(group("G", 2, {"https://a.example/", "https://b.example/"}), {});
        QCOMPARE(rowTexts(dialog, "groupTabTitle"),
                 QStringList({"https://a.example/", "https://b.example/"}));
        for (QLabel *icon : dialog.findChildren<QLabel *>("groupTabIcon"))
            QCOMPARE(icon->text(), QStringLiteral("🌐"));
    }

    void namesAndTitlesStayPlainText()
    {
        EditTabGroupDialog dialog(group("G", 1), {tab("<b>x</b><img src=/etc/passwd>", "u")});
        for (QWidget *row : rows(dialog)) {
            QCOMPARE(row->findChild<QLabel *>("groupTabTitle")->textFormat(), Qt::PlainText);
            QCOMPARE(row->findChild<QLabel *>("groupTabUrl")->textFormat(), Qt::PlainText);
        }
    }

    void theNameKeepsTwentyFourCharactersAndIsTrimmed()
    {
        EditTabGroupDialog dialog(group(QString(30, QLatin1Char('n')), 1), {});
        auto *edit = dialog.findChild<QLineEdit *>("groupNameEdit");
        QCOMPARE(dialog.groupName(), QString(24, QLatin1Char('n')));
        edit->clear();
        QTest::keyClicks(edit, QString(30, QLatin1Char('x')));
        QCOMPARE(edit->text().size(), 24);
        edit->setText(QStringLiteral("  spaced  "));
        QCOMPARE(dialog.groupName(), QStringLiteral("spaced"));
    }

    void swatchesMarkTheChosenColour()
    {
        EditTabGroupDialog dialog(group("G", 3), {});
        QList<QPushButton *> swatches;
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->property("groupColor").isValid())
                swatches << button;
        }
        QCOMPARE(swatches.size(), 9);
        const QString marked =
            QStringLiteral("border: 2px solid %1;}QPushButton:hover").arg(Style::Color::Primary);
        for (QPushButton *swatch : swatches) {
            const int value = swatch->property("groupColor").toInt();
            QVERIFY(swatch->styleSheet().contains(QLatin1String(MainTabBar::groupColorHex(value))));
            QCOMPARE(swatch->styleSheet().contains(marked), value == 3);
        }
        swatches.at(7)->click();
        QCOMPARE(dialog.groupColor(), 7);
        for (QPushButton *swatch : swatches)
            QCOMPARE(swatch->styleSheet().contains(marked),
                     swatch->property("groupColor").toInt() == 7);
    }

    void addTab_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url"); // "-" leaves the field at its "https://"
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("custom");
        QTest::newRow("named") << " Docs "
                               << "https://docs.example/" << true << "Docs" << true;
        QTest::newRow("unnamed: the address")
            << ""
            << " https://x.example/ " << true << "https://x.example/" << false;
        QTest::newRow("untouched field: no address") << ""
                                                     << "-" << false << "" << false;
        QTest::newRow("cleared field adds nothing") << "Name"
                                                    << "" << false << "" << false;
        QTest::newRow("no scheme gets https")
            << ""
            << "example.org" << true << "https://example.org" << false;
        QTest::newRow("a leading slash is no file")
            << ""
            << "/d.html" << true << "https://d.html" << false;
        QTest::newRow("file: is refused") << "F"
                                          << "file:///d.html" << false << "" << false;
    }

    void addTab()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(bool, added);
        QFETCH(QString, title);
        QFETCH(bool, custom);
        EditTabGroupDialog dialog(group("G", 1), {});
        whenModalOpens<QDialog>([name, url](QDialog *add) {
            QCOMPARE(add->windowTitle(), QStringLiteral("Add Tab"));
            auto *urlEdit = add->findChild<QLineEdit *>("tabUrlEdit");
            QCOMPARE(urlEdit->text(), QStringLiteral("https://"));
            add->findChild<QLineEdit *>("tabNameEdit")->setText(name);
            if (url != QLatin1String("-"))
                urlEdit->setText(url);
            add->findChild<QPushButton *>("addButton")->click();
            // An address that is no web address keeps the dialog open and says so.
            const bool kept = add->isVisible();
            QCOMPARE(add->findChild<QLabel *>("tabUrlHint")->isVisible(), kept);
            if (kept)
                add->reject();
        });
        dialog.findChild<QPushButton *>("addTabButton")->click();
        QCOMPARE(dialog.entries().size(), added ? 1 : 0);
        if (!added)
            return;
        QCOMPARE(dialog.entries().first().title, title);
        QVERIFY(dialog.entries().first().url.startsWith(QLatin1String("https://")));
        QCOMPARE(dialog.entries().first().hasCustomTitle, custom);
    }

    void normalizedTabUrl_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url");
        QTest::newRow("https kept") << " https://x.example/a "
                                    << "https://x.example/a";
        QTest::newRow("http kept") << "http://x.example"
                                   << "http://x.example";
        QTest::newRow("upper-case scheme") << "HTTPS://x.example"
                                           << "HTTPS://x.example";
        QTest::newRow("bare host") << "example.org"
                                   << "https://example.org";
        QTest::newRow("host and port") << "localhost:8080/a"
                                       << "https://localhost:8080/a";
        QTest::newRow("leading slash") << "/d.html"
                                       << "https://d.html";
        QTest::newRow("double slash") << "//example.org/x"
                                      << "https://example.org/x";
        QTest::newRow("file URL") << "file:///d.html"
                                  << "";
        QTest::newRow("file without slashes") << "file:d.html"
                                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("data") << "data:text/html,x"
                              << "";
        QTest::newRow("scheme only") << "https://"
                                     << "";
        QTest::newRow("slashes only") << "///"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void normalizedTabUrl()
    {
        QFETCH(QString, typed);
        QTEST(EditTabGroupDialog::normalizedTabUrl(typed), "url");
    }

    void removingRowsThroughTheirOwnButtons()
    {
        EditTabGroupDialog dialog(group("G", 1), {tab("A", "a"), tab("B", "b")});
        dialog.show();
        auto firstRemove = [&dialog] {
            return rows(dialog).first()->findChild<QPushButton *>("groupTabRemove");
        };
        firstRemove()->click();
        QCOMPARE(dialog.tabUrls(), QStringList({"b"}));
        QCOMPARE(rowTexts(dialog, "groupTabTitle"), QStringList({"B"}));
        firstRemove()->click();
        QVERIFY(dialog.tabUrls().isEmpty());
        QVERIFY(rows(dialog).isEmpty());
        // The old rows go through the event loop, after the click that removed them.
        QTRY_VERIFY(dialog.findChildren<QPushButton *>("groupTabRemove").isEmpty());
    }

    void results_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("save") << "save" << 1;
        QTest::newRow("cancel") << "cancel" << 0;
        QTest::newRow("escape") << "escape" << 0;
        QTest::newRow("close control") << "close" << 0;
        QTest::newRow("delete, yes") << "yes" << 2;
    }

    void results()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        EditTabGroupDialog dialog(group("G", 1), {});
        whenModalOpens<EditTabGroupDialog>([how](EditTabGroupDialog *open) {
            if (how == QLatin1String("save"))
                open->findChild<QPushButton *>("saveButton")->click();
            else if (how == QLatin1String("cancel"))
                open->findChild<QPushButton *>("cancelButton")->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(open, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                open->close();
            else {
                whenModalOpens<QMessageBox>([](QMessageBox *box) {
                    QCOMPARE(box->windowTitle(), QStringLiteral("Delete Tab Group"));
                    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
                    box->button(QMessageBox::Yes)->click();
                });
                open->findChild<QPushButton *>("deleteGroupButton")->click();
            }
        });
        QCOMPARE(dialog.exec(), result);
    }

    void deleteAnsweredNoStaysOpen()
    {
        EditTabGroupDialog dialog(group("G", 1), {});
        bool stillOpen = false;
        whenModalOpens<EditTabGroupDialog>([&stillOpen](EditTabGroupDialog *open) {
            whenModalOpens<QMessageBox>([open, &stillOpen](QMessageBox *box) {
                box->button(QMessageBox::No)->click();
                QTimer::singleShot(50, open, [open, &stillOpen] {
                    stillOpen = open->isVisible();
                    open->findChild<QPushButton *>("cancelButton")->click();
                });
            });
            open->findChild<QPushButton *>("deleteGroupButton")->click();
        });
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(stillOpen);
    }
};

TSV_TEST_MAIN(TestEditTabGroupDialog)

#include "tst_edittabgroupdialog.moc"
