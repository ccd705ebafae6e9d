#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "style/Style.h"
#include "timetracking/TimeProjectDialogs.h"

namespace {

template<typename T> T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

TimeProject project(const QString &id, const QString &name, bool archived = false)
{
    TimeProject p;
    p.id = id;
    p.name = name;
    p.archived = archived;
    return p;
}

const QList<TimeTrackingDialog::Choice> kProfiles = {
    {QStringLiteral("p1"), QStringLiteral("Work")}, {QStringLiteral("p2"), QStringLiteral("Home")}};
const QList<TimeTrackingDialog::Choice> kApps = {{QStringLiteral("a1"), QStringLiteral("Mail")},
                                                 {QStringLiteral("a2"), QStringLiteral("Docs")}};

} // namespace

class TestTimeProjectDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void projectDialogResults_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<int>("hours");   // -1: untouched
        QTest::addColumn<int>("minutes"); // -1: untouched
        QTest::addColumn<int>("scopeIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("checkIn");
        QTest::addColumn<int>("scope");

        QTest::newRow("untouched") << false << QString() << -1 << -1 << 0 << QString() << 15 << 0;
        QTest::newRow("0 hrs 0 min") << false << "A" << 0 << 0 << 0 << "A" << 0 << 0;
        QTest::newRow("24 hrs 59 min") << false << "A" << 24 << 59 << 0 << "A" << 1499 << 0;
        QTest::newRow("above range") << false << "A" << 30 << 75 << 0 << "A" << 1499 << 0;
        QTest::newRow("blank name") << false << "   " << -1 << -1 << 1 << QString() << 15 << 1;
        QTest::newRow("trimmed name") << false << "  Site  " << -1 << -1 << 2 << "Site" << 15 << 2;
        QTest::newRow("edit keeps stored name")
            << true << "typed over" << -1 << -1 << 0 << " Stored " << 90 << 0;
    }

    void projectDialogResults()
    {
        QFETCH(bool, edit);
        QFETCH(QString, typedName);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, scopeIndex);

        TimeTrackingDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Time Project"));
        QCOMPARE(dialog.size(), QSize(400, 380));
        dialog.setProfiles(kProfiles);
        dialog.setApps(kApps);
        if (edit) {
            TimeProject p = project(QStringLiteral("x"), QStringLiteral(" Stored "));
            p.checkInMinutes = 90;
            dialog.setProject(p);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Time Tracking Project"));
            QCOMPARE(child<QSpinBox>(&dialog, "hoursSpin")->value(), 1);
            QCOMPARE(child<QSpinBox>(&dialog, "minutesSpin")->value(), 30);
        }
        auto *name = child<QLineEdit>(&dialog, "nameEdit");
        QCOMPARE(name->isReadOnly(), edit);
        if (!typedName.isEmpty()) {
            if (edit)
                name->setText(typedName); // programmatic: a read-only field still takes it
            else
                QTest::keyClicks(name, typedName);
        }
        if (hours >= 0)
            child<QSpinBox>(&dialog, "hoursSpin")->setValue(hours);
        if (minutes >= 0)
            child<QSpinBox>(&dialog, "minutesSpin")->setValue(minutes);
        child<QComboBox>(&dialog, "scopeCombo")->setCurrentIndex(scopeIndex);

        QTEST(dialog.projectName(), "name");
        // Save, and Return with it, only with a name to save: a blank one leaves the dialog open.
        QPushButton *save = nullptr;
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Save"))
                save = button;
        QVERIFY(save);
        QCOMPARE(save->isEnabled(), !dialog.projectName().isEmpty());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (!edit)
            name->setFocus();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.isVisible(), dialog.projectName().isEmpty());
        QCOMPARE(dialog.result(), dialog.projectName().isEmpty() ? 0 : int(QDialog::Accepted));
        QTEST(dialog.checkInMinutes(), "checkIn");
        QTEST(static_cast<int>(dialog.projectScope()), "scope");
        QCOMPARE(dialog.profileId(), QStringLiteral("p1"));
        QCOMPARE(dialog.appId(), QStringLiteral("a1"));
    }

    void scopeShowsItsFields_data()
    {
        QTest::addColumn<int>("scopeIndex");
        QTest::addColumn<bool>("profileShown");
        QTest::addColumn<bool>("appShown");
        QTest::newRow("Global") << 0 << false << false;
        QTest::newRow("Profile") << 1 << true << false;
        QTest::newRow("App") << 2 << true << true;
    }

    void scopeShowsItsFields()
    {
        QFETCH(int, scopeIndex);
        QFETCH(bool, profileShown);
        QFETCH(bool, appShown);

        TimeTrackingDialog dialog;
        dialog.setProfiles(kProfiles);
        dialog.setApps(kApps);
        dialog.show();
        auto *scope = child<QComboBox>(&dialog, "scopeCombo");
        auto *profile = child<QComboBox>(&dialog, "profileCombo");
        auto *app = child<QComboBox>(&dialog, "appCombo");
        QVERIFY(!profile->isVisible());
        QVERIFY(!app->isVisible());

        // Through App first, so hiding is checked as well as showing.
        scope->setCurrentIndex(2);
        profile->setCurrentIndex(1);
        app->setCurrentIndex(1);
        scope->setCurrentIndex(scopeIndex);
        QCOMPARE(profile->isVisible(), profileShown);
        QCOMPARE(app->isVisible(), appShown);
        QCOMPARE(profile->parentWidget()->isVisible(), profileShown);
        // The labels go with their fields.
        auto *form = dialog.findChild<QFormLayout *>();
        QVERIFY(form);
        const auto labelShown = [form](QWidget *field) {
            QWidget *label = form->labelForField(field->parentWidget());
            return label && label->isVisible();
        };
        QCOMPARE(labelShown(profile), profileShown);
        QCOMPARE(labelShown(app), appShown);
        QVERIFY(labelShown(scope));
        // The hidden fields still give what was chosen in them.
        QCOMPARE(dialog.profileId(), QStringLiteral("p2"));
        QCOMPARE(dialog.appId(), QStringLiteral("a2"));

        TimeProject p = project(QStringLiteral("x"), QStringLiteral("X"));
        dialog.setProject(p);
        QVERIFY(!scope->isVisible());
        QVERIFY(!profile->isVisible());
        QVERIFY(!app->isVisible());
        QVERIFY(!labelShown(scope));
        QVERIFY(!labelShown(profile));
        QVERIFY(!labelShown(app));
    }

    void keysAnswerTheDialogs_data()
    {
        QTest::addColumn<bool>("addTime");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("project, Return") << false << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("project, Enter") << false << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("project, Escape") << false << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("add time, Return") << true << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("add time, Escape") << true << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    // Tab walks the form top to bottom and ends on the buttons, Save last.
    void tabFollowsTheLayout()
    {
        TimeTrackingDialog dialog;
        dialog.setProfiles(kProfiles);
        dialog.setApps(kApps);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *scope = child<QComboBox>(&dialog, "scopeCombo");
        scope->setCurrentIndex(2);
        child<QLineEdit>(&dialog, "nameEdit")->setFocus();
        QStringList order;
        for (int i = 0; i < 8; ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (auto *button = qobject_cast<QPushButton *>(focused))
                order << button->text();
            else
                order << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"nameEdit", "descriptionEdit", "scopeCombo", "profileCombo",
                                     "appCombo", "hoursSpin", "minutesSpin", "Cancel"}));
        QCOMPARE(child<QPlainTextEdit>(&dialog, "descriptionEdit")->toPlainText(), QString());
    }

    // Return keeps what was typed; only Escape or Cancel throws it away.
    void keysAnswerTheDialogs()
    {
        QFETCH(bool, addTime);
        QFETCH(int, key);
        std::unique_ptr<QDialog> dialog;
        if (addTime)
            dialog = std::make_unique<AddTimeDialog>(QStringLiteral("Site"));
        else
            dialog = std::make_unique<TimeTrackingDialog>();
        auto *field = child<QLineEdit>(dialog.get(), addTime ? "noteEdit" : "nameEdit");
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Report"));
        QTest::keyClick(field, Qt::Key(key));
        QVERIFY(!dialog->isVisible());
        QTEST(dialog->result(), "result");
        if (!addTime)
            QCOMPARE(static_cast<TimeTrackingDialog *>(dialog.get())->projectName(),
                     QStringLiteral("Report"));
    }

    void emptyChoicesGiveEmptyIds()
    {
        TimeTrackingDialog dialog;
        QCOMPARE(dialog.profileId(), QString());
        QCOMPARE(dialog.appId(), QString());
        dialog.setApps(kApps);
        dialog.setApps({});
        QCOMPARE(dialog.appId(), QString());
    }

    void addTimeResults_data()
    {
        QTest::addColumn<int>("hours"); // -1: untouched
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("typedNote");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("note");
        QTest::newRow("untouched") << -1 << -1 << QString() << qint64(1800) << QString();
        QTest::newRow("0 hrs 0 min") << 0 << 0 << QString() << qint64(0) << QString();
        QTest::newRow("1 hrs 30 min")
            << 1 << 30 << "  call with Ann " << qint64(5400) << "call with Ann";
        QTest::newRow("99 hrs 59 min") << 99 << 59 << QString() << qint64(359940) << QString();
    }

    void addTimeResults()
    {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, typedNote);
        AddTimeDialog dialog(QStringLiteral("<b>Site</b>"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Time"));
        QCOMPARE(dialog.size(), QSize(320, 240));
        const QStringList texts = [&] {
            QStringList all;
            for (QLabel *label : dialog.findChildren<QLabel *>())
                if (label->textFormat() == Qt::PlainText)
                    all << label->text();
            return all;
        }();
        QVERIFY2(texts.contains(QStringLiteral("Add time to \"<b>Site</b>\"")),
                 qPrintable(texts.join('|')));
        if (hours >= 0)
            child<QSpinBox>(&dialog, "hoursSpin")->setValue(hours);
        if (minutes >= 0)
            child<QSpinBox>(&dialog, "minutesSpin")->setValue(minutes);
        QTest::keyClicks(child<QLineEdit>(&dialog, "noteEdit"), typedNote);
        QTEST(dialog.totalSeconds(), "seconds");
        QTEST(dialog.note(), "note");
        // Add only with some time to add.
        QPushButton *add = nullptr;
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Add"))
                add = button;
        QVERIFY(add);
        QCOMPARE(add->isEnabled(), dialog.totalSeconds() > 0);
    }

    void formatDuration_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0s";
        QTest::newRow("59") << qint64(59) << "59s";
        QTest::newRow("60") << qint64(60) << "1m";
        QTest::newRow("3599") << qint64(3599) << "59m";
        QTest::newRow("3600") << qint64(3600) << "1h 00m";
        QTest::newRow("3725") << qint64(3725) << "1h 02m";
        QTest::newRow("90000") << qint64(90000) << "25h 00m";
    }

    void formatDuration()
    {
        QFETCH(qint64, seconds);
        QTEST(ManageProjectsDialog::formatDuration(seconds), "text");
    }

    void manageListsSortedWithArchived()
    {
        const QList<TimeProject> projects = {
            project(QStringLiteral("b"), QStringLiteral("beta")),
            project(QStringLiteral("A"), QStringLiteral("Alpha")),
            project(QStringLiteral("a2"), QStringLiteral("alpha2"), true)};
        ManageProjectsDialog dialog(projects);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Projects"));
        QCOMPARE(dialog.size(), QSize(380, 420));
        QStringList names;
        for (QLabel *label : dialog.findChildren<QLabel *>(QStringLiteral("projectName")))
            names << label->text();
        QCOMPARE(names, QStringList({"Alpha", "alpha2", "beta"}));

        const auto checks = dialog.findChildren<QCheckBox *>(QStringLiteral("visibleCheck"));
        QCOMPARE(checks.size(), 3);
        QVERIFY(checks[0]->isChecked());
        QVERIFY(!checks[1]->isChecked());
        QVERIFY(
            dialog.findChildren<QLabel *>(QStringLiteral("projectName"))[1]->styleSheet().contains(
                Style::Color::Disabled));
    }

    void manageTogglesAtOnce()
    {
        ManageProjectsDialog dialog({project(QStringLiteral("b"), QStringLiteral("beta"))});
        QSignalSpy spy(&dialog, &ManageProjectsDialog::projectVisibilityChanged);
        auto *check = child<QCheckBox>(&dialog, "visibleCheck");
        check->click();
        check->click();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0], QVariantList({QStringLiteral("b"), false}));
        QCOMPARE(spy[1], QVariantList({QStringLiteral("b"), true}));
    }
};

QTEST_MAIN(TestTimeProjectDialogs)
#include "tst_timeprojectdialogs.moc"
