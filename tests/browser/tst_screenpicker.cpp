#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "TestKit.h"
#include "browser/ScreenPicker.h"

class TestScreenPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ScreenPicker::setAnswerHook({}); }
    void answers_data();
    void answers();
    void listsEveryScreen();
    void modalLoopAnswers();
    void parentGoneCountsAsCancel();
};

void TestScreenPicker::answers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("expected");
    QTest::newRow("share") << "share" << true;
    QTest::newRow("cancel") << "cancel" << false;
    QTest::newRow("escape") << "escape" << false;
    // Return alone must not share the screen: Cancel is the default button.
    QTest::newRow("return") << "return" << false;
    QTest::newRow("unanswered") << "none" << false;
}

void TestScreenPicker::answers()
{
    QFETCH(QString, action);
    QFETCH(bool, expected);
    QWidget parent;
    ScreenPicker::setAnswerHook([&](ScreenPicker &dialog) {
        QCOMPARE(dialog.parentWidget(), &parent);
        dialog.show();
        if (action == QLatin1String("share"))
            dialog.shareButton()->click();
        else if (action == QLatin1String("cancel"))
            dialog.cancelButton()->click();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action == QLatin1String("return"))
            QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QCOMPARE(ScreenPicker::ask(&parent), expected);
}

void TestScreenPicker::listsEveryScreen()
{
    ScreenPicker dialog;
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY(!screens.isEmpty());
    QCOMPARE(dialog.screenList()->count(), screens.size());
    for (int i = 0; i < screens.size(); ++i) {
        const QRect bounds = screens[i]->geometry();
        const QString text = dialog.screenList()->item(i)->text();
        QVERIFY2(text.contains(screens[i]->name()), qPrintable(text));
        QVERIFY2(
            text.contains(QStringLiteral("%1 \u00d7 %2").arg(bounds.width()).arg(bounds.height())),
            qPrintable(text));
        QCOMPARE(dialog.screenList()->item(i)->data(Qt::UserRole).toRect(), bounds);
    }
    bool asked = false;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        asked = asked || label->text() == QLatin1String("Share your screen?");
    QVERIFY(asked);
    QCOMPARE(dialog.shareButton()->text(), QStringLiteral("Share"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
}

void TestScreenPicker::modalLoopAnswers()
{
    // Without a hook ask() runs the real modal loop; answer it from inside that loop.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<ScreenPicker *>(QApplication::activeModalWidget());
        if (dialog)
            dialog->shareButton()->click();
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close(); // never hang the suite
    });
    guard.start(10000);
    QVERIFY(ScreenPicker::ask(nullptr));
}

void TestScreenPicker::parentGoneCountsAsCancel()
{
    // The view that asked can be closed while the question is up; the dialog goes with it.
    QPointer<QWidget> parent = new QWidget;
    ScreenPicker::setAnswerHook([&](ScreenPicker &dialog) {
        dialog.shareButton()->click();
        delete parent.data();
    });
    QVERIFY(!ScreenPicker::ask(parent));
    QVERIFY(parent.isNull());
}

TSV_TEST_MAIN(TestScreenPicker)
#include "tst_screenpicker.moc"
