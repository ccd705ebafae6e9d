// Every window and dialog in every language, built offscreen: each is saved as a PNG under the
// build folder (layout/<language>/<name>.png) to look at, and a label, button, check box or tab
// whose text is wider than the fixed width it was given fails the test. Widgets that elide their
// text on purpose carry the property "elidesText" and are skipped.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>

#include "TestKit.h"
#include "WindowTestKit.h"
#include "app/Startup.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/EditTabGroupDialog.h"
#include "core/ProfileManager.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AddAppDialog.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/SettingsDialog.h"
#include "extensions/ExtensionsDialog.h"
#include "projects/Project.h"
#include "projects/ProjectWindow.h"
#include "timetracking/TimeProjectDialogs.h"
#include "vault/BitwardenLoginDialog.h"
#include "vault/LastPassLoginDialog.h"

namespace {

QString visibleText(const QString &text)
{
    QString plain = text;
    if (Qt::mightBeRichText(plain)) {
        QTextDocument document;
        document.setHtml(plain);
        plain = document.toPlainText();
    }
    // "&&" is an ampersand, a single "&" marks the accelerator and is not drawn.
    plain.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QChar(1), QLatin1Char('&'));
    return plain;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The texts of `root` that do not fit the fixed width of their widget, one line each;
// `checked` counts the texts looked at.
QStringList tooWide(QWidget *root, int *checked = nullptr)
{
    QStringList found;
    const auto report = [&found](QWidget *widget, const QString &text, int needed, int available) {
        found.append(QStringLiteral("%1 \"%2\" (%3): needs %4 px, has %5")
                         .arg(QString::fromLatin1(widget->metaObject()->className()),
                              widget->objectName(), text)
                         .arg(needed)
                         .arg(available));
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(root) || widget->property("elidesText").toBool())
            continue;
        if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < bar->count(); ++i) {
                const QString text = visibleText(bar->tabText(i));
                const int needed = bar->fontMetrics().horizontalAdvance(text);
                // Qt elides a tab's text that does not fit its rectangle, less the tab's padding.
                const int available = bar->tabRect(i).width() - 8;
                if (checked && !text.isEmpty())
                    ++*checked;
                if (!text.isEmpty() && needed > available)
                    report(bar, text, needed, available);
            }
            continue;
        }
        if (widget->minimumWidth() != widget->maximumWidth())
            continue; // only fixed widths are checked; the others grow with their text
        QString text;
        int available = 0;
        int needed = 0;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->wordWrap())
                continue;
            text = visibleText(label->text());
            const int frame = label->contentsRect().width();
            available = frame - 2 * label->margin() - qMax(0, label->indent());
            needed = widestLine(label->fontMetrics(), text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            text = visibleText(button->text());
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            option.text = button->text();
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox *>(button))
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton *>(button))
                contents = QStyle::SE_RadioButtonContents;
            available = qobject_cast<QToolButton *>(button)
                            ? button->width() - 4
                            : button->style()->subElementRect(contents, &option, button).width();
            needed = widestLine(button->fontMetrics(), text);
            if (!button->icon().isNull() && !qobject_cast<QCheckBox *>(button))
                needed += button->iconSize().width() + 4;
        } else {
            continue;
        }
        if (checked && !text.trimmed().isEmpty())
            ++*checked;
        // One pixel of rounding is no overflow.
        if (!text.trimmed().isEmpty() && needed > available + 1)
            report(widget, text, needed, available);
    }
    return found;
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overflowFound();
    void everyTextFits_data();
    void everyTextFits();
};

// The rule itself, on hand-made widgets.
void TestWindowLayout::overflowFound()
{
    QWidget root;
    root.resize(600, 200);
    auto *fits = new QPushButton(QStringLiteral("OK"), &root);
    fits->setFixedWidth(80);
    auto *tooLong = new QPushButton(QStringLiteral("A much longer button text"), &root);
    tooLong->setObjectName(QStringLiteral("tooLong"));
    tooLong->setFixedWidth(60);
    auto *elided = new QLabel(QStringLiteral("A name elided on purpose, very long"), &root);
    elided->setFixedWidth(40);
    elided->setProperty("elidesText", true);
    auto *wrapped = new QLabel(QStringLiteral("A label that wraps its long text"), &root);
    wrapped->setFixedWidth(40);
    wrapped->setWordWrap(true);
    auto *check = new QCheckBox(QStringLiteral("Track time spent in apps"), &root);
    check->setObjectName(QStringLiteral("check"));
    check->setFixedWidth(50);
    auto *grows = new QLabel(QStringLiteral("A label without a fixed width"), &root);
    grows->resize(20, 20);
    auto *tabs = new QTabBar(&root);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { width: 40px; }"));
    tabs->addTab(QStringLiteral("Tab"));
    tabs->addTab(QStringLiteral("Time Tracking"));
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));

    const QStringList found = tooWide(&root);
    QCOMPARE(found.size(), 3);
    QVERIFY2(found[0].startsWith("QPushButton \"tooLong\""), qPrintable(found[0]));
    QVERIFY2(found[1].startsWith("QCheckBox \"check\""), qPrintable(found[1]));
    QVERIFY2(found[2].startsWith("QTabBar \"tabs\" (Time Tracking)"), qPrintable(found[2]));
}

void TestWindowLayout::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QString();
    for (const char *language : {"de", "fr", "es", "it", "pt", "nl", "pl", "ja", "zh"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestWindowLayout::everyTextFits()
{
    QFETCH(QString, language);
    TestKit::TempHome home;
    const QStringList loaded = Startup::installTranslations(language);
    const auto removeTranslators = qScopeGuard([] {
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });
    if (!language.isEmpty())
        QVERIFY(loaded.contains("tessaravine"));

    QString profileId;
    {
        ProfileManager profiles;
        profileId = profiles.createProfile(QStringLiteral("Work"), QColor("#336699"));
    }
    auto window = WindowTest::openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QString folder = QStringLiteral(TSV_LAYOUT_DIR "/") +
                           (language.isEmpty() ? QStringLiteral("en") : language);
    QVERIFY(QDir().mkpath(folder));
    Project project(QStringLiteral("layout"), home.filePath("projects/layout"));

    // The windows and dialogs, each made fresh.
    using Make = std::function<QWidget *()>;
    Tessaravine *w = window.get();
    const QList<QPair<QString, Make>> windows{
        {"about", [] { return new AboutDialog; }},
        {"login", [] { return new LoginDialog; }},
        {"settings",
         [w] {
             return new SettingsDialog(w->accountManager(), w->profileManager(), w->preferences(),
                                       w->timeTracking());
         }},
        {"profile-create",
         [w] { return new ProfileDialog(w->profileManager(), w->emailProviderService()); }},
        {"profile-edit", [w, profileId] { return new ProfileDialog(w->profileManager(), profileId); }},
        {"add-app", [profileId] { return new AddAppDialog(profileId, {}, {}, QString()); }},
        {"extensions",
         [w, profileId] {
             return new ExtensionsDialog(w->extensionManager(), profileId, {});
         }},
        {"bookmark-add",
         [w] { return new BookmarkDialog(w->bookmarkManager(), BookmarkDialog::AddMode, {}); }},
        {"edit-tab-group",
         [] {
             TabGroup group;
             group.id = QStringLiteral("grp_00000001");
             group.name = QStringLiteral("tab group 1");
             return new EditTabGroupDialog(group, {});
         }},
        {"time-tracking", [] { return new TimeTrackingDialog; }},
        {"add-time", [] { return new AddTimeDialog(QStringLiteral("Project")); }},
        {"manage-projects", [] { return new ManageProjectsDialog({}); }},
        {"lastpass-login", [w] { return new LastPassLoginDialog(w->passwordManager()); }},
        {"bitwarden-login", [w] { return new BitwardenLoginDialog(w->passwordManager()); }},
        {"project-window", [&project] { return new ProjectWindow(&project); }},
    };

    QStringList faults;
    int checked = 0;
    const auto check = [&](const QString &name, QWidget *shown) {
        QVERIFY2(shown->grab().save(folder + "/" + name + ".png"), qPrintable(name));
        for (const QString &fault : tooWide(shown, &checked))
            faults.append(name + ": " + fault);
    };
    check(QStringLiteral("main-window"), window.get());
    for (const auto &[name, make] : windows) {
        std::unique_ptr<QWidget> shown(make());
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        check(name, shown.get());
    }
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    qInfo("%d texts of fixed width or in tabs checked in %lld windows", checked,
          qlonglong(windows.size() + 1));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 text(s) wider than their widget "
                                                         "(see above; pictures in %2)")
                                              .arg(faults.size())
                                              .arg(folder)));
}

TSV_WINDOW_TEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
