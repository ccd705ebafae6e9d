// The stores' browsing-driven writes (a page's address, the active app or tab, what a tab's page
// reports): gathered into one write a moment later, carried at once by any explicit change, and
// flushed on request and on destruction. Nothing here runs the event loop unless it waits for the
// gathered write, so "not written yet" never depends on how fast the machine is.

#include "core/AppManager.h"
#include "core/TabManager.h"
#include "TestKit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <memory>

namespace {
const QString P1 = QStringLiteral("0a1b2c3d4");

QJsonObject fileObject(const QString &path)
{
    return QJsonDocument::fromJson(TestKit::readFile(path)).object();
}

// One store and one kind of browsing change.
struct Subject
{
    std::unique_ptr<QObject> store;
    QString path;
    std::function<void(int)> browse;                     // the n-th change
    std::function<bool(const QJsonObject &, int)> holds; // the file holds the n-th change
    std::function<void()> change;                        // an explicit change by the person
    std::function<bool(const QJsonObject &)> holdsChange;
    std::function<bool()> pending;
    std::function<bool()> flush;
    std::function<void(int)> setInterval;
};

Subject appsSubject(const QString &kind)
{
    Subject s;
    auto *apps = new AppManager;
    s.store.reset(apps);
    s.path = apps->filePath();
    const QString a = apps->addApp(P1, "Mail", "https://mail.example/", "", true);
    const QString b = apps->addApp(P1, "Docs", "https://docs.example/", "", true);
    const auto url = [](int n) {
        return QStringLiteral("https://mail.example/#m%1").arg(n);
    };
    if (kind == "setCurrentUrl") {
        s.browse = [=](int n) {
            QVERIFY(apps->setCurrentUrl(P1, a, url(n)));
        };
        s.holds = [=](const QJsonObject &file, int n) {
            return file.value(P1).toArray().at(0).toObject().value("currentUrl") == url(n);
        };
    } else {
        s.browse = [=](int n) {
            QVERIFY(apps->setActiveApp(P1, n % 2 ? b : a));
        };
        s.holds = [=](const QJsonObject &file, int n) {
            return file.value("_activeApps").toObject().value(P1) == (n % 2 ? b : a);
        };
    }
    s.change = [=] {
        QVERIFY(apps->renameApp(P1, b, "Documents"));
    };
    s.holdsChange = [=](const QJsonObject &file) {
        return file.value(P1).toArray().at(1).toObject().value("name") == "Documents";
    };
    s.pending = [=] {
        return apps->hasPendingWrites();
    };
    s.flush = [=] {
        return apps->flushPendingWrites();
    };
    s.setInterval = [=](int ms) {
        apps->setBrowsingWriteInterval(ms);
    };
    return s;
}

Subject tabsSubject(const QString &kind)
{
    Subject s;
    auto *tabs = new TabManager;
    s.store.reset(tabs);
    s.path = tabs->filePath();
    const QString a = tabs->createTab(P1, "https://a.example/", "A");
    const QString b = tabs->createTab(P1, "https://b.example/", "B");
    const auto url = [](int n) {
        return QStringLiteral("https://a.example/#t%1").arg(n);
    };
    if (kind == "setActiveTab") {
        s.browse = [=](int n) {
            tabs->setActiveTab(P1, n % 2 ? b : a);
        };
        s.holds = [=](const QJsonObject &file, int n) {
            return file.value("activeTabs").toObject().value(P1) == (n % 2 ? b : a);
        };
    } else {
        s.browse = [=](int n) {
            Tab tab = tabs->getTab(P1, a);
            tab.url = url(n);
            tab.favicon = QStringLiteral("data:image/png;base64,%1").arg(n);
            QVERIFY(tabs->updateTab(P1, a, tab, TabManager::Origin::Page));
        };
        s.holds = [=](const QJsonObject &file, int n) {
            const QJsonObject tab =
                file.value("tabs").toObject().value(P1).toArray().at(0).toObject();
            return tab.value("url") == url(n) &&
                   tab.value("favicon").toString().endsWith(QStringLiteral(",%1").arg(n));
        };
    }
    // A rename by the person, which must not undo what the page reported meanwhile.
    s.change = [=] {
        Tab tab = tabs->getTab(P1, b);
        tab.title = "Mine";
        tab.hasCustomTitle = true;
        QVERIFY(tabs->updateTab(P1, b, tab));
    };
    s.holdsChange = [=](const QJsonObject &file) {
        return file.value("tabs").toObject().value(P1).toArray().at(1).toObject().value("title") ==
               "Mine";
    };
    s.pending = [=] {
        return tabs->hasPendingWrites();
    };
    s.flush = [=] {
        return tabs->flushPendingWrites();
    };
    s.setInterval = [=](int ms) {
        tabs->setBrowsingWriteInterval(ms);
    };
    return s;
}

Subject subjectFor(const QString &kind)
{
    return kind.startsWith("set") && kind != "setActiveTab" ? appsSubject(kind) : tabsSubject(kind);
}

constexpr int Burst = 200;
} // namespace

class TestBrowsingWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBurstIsOneWriteOfTheLatestState_data() { addKinds(); }
    void aBurstIsOneWriteOfTheLatestState();
    void anExplicitChangeWritesAtOnceWithThePendingState_data() { addKinds(); }
    void anExplicitChangeWritesAtOnceWithThePendingState();
    void flushWritesTheLatestState_data() { addKinds(); }
    void flushWritesTheLatestState();
    void destructionFlushes_data() { addKinds(); }
    void destructionFlushes();

private:
    static void addKinds();
};

void TestBrowsingWrites::addKinds()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind :
         {"setCurrentUrl", "setActiveApp", "setActiveTab", "updateTab from page"}) {
        QTest::newRow(kind) << QString::fromLatin1(kind);
    }
}

void TestBrowsingWrites::aBurstIsOneWriteOfTheLatestState()
{
    QFETCH(QString, kind);
    TestKit::TempHome home;
    Subject s = subjectFor(kind);
    s.setInterval(20);
    const QByteArray before = TestKit::readFile(s.path);
    for (int n = 1; n <= Burst; ++n) {
        s.browse(n);
        if (TestKit::readFile(s.path) != before) {
            QFAIL(qPrintable(QStringLiteral("written at change %1").arg(n)));
        }
    }
    QVERIFY(s.pending());
    QTRY_VERIFY_WITH_TIMEOUT(!s.pending(), 5000);
    QVERIFY(s.holds(fileObject(s.path), Burst));
}

void TestBrowsingWrites::anExplicitChangeWritesAtOnceWithThePendingState()
{
    QFETCH(QString, kind);
    TestKit::TempHome home;
    Subject s = subjectFor(kind);
    for (int n = 1; n <= Burst; ++n) {
        s.browse(n);
    }
    s.change();
    const QJsonObject file = fileObject(s.path);
    QVERIFY(s.holdsChange(file));
    QVERIFY(s.holds(file, Burst));
    QVERIFY(!s.pending());
}

void TestBrowsingWrites::flushWritesTheLatestState()
{
    QFETCH(QString, kind);
    TestKit::TempHome home;
    Subject s = subjectFor(kind);
    QVERIFY(s.flush()); // nothing pending
    for (int n = 1; n <= Burst; ++n) {
        s.browse(n);
    }
    QVERIFY(!s.holds(fileObject(s.path), Burst));
    QVERIFY(s.flush());
    QVERIFY(!s.pending());
    QVERIFY(s.holds(fileObject(s.path), Burst));
}

void TestBrowsingWrites::destructionFlushes()
{
    QFETCH(QString, kind);
    TestKit::TempHome home;
    Subject s = subjectFor(kind);
    for (int n = 1; n <= Burst; ++n) {
        s.browse(n);
    }
    QVERIFY(s.pending());
    s.store.reset();
    QVERIFY(s.holds(fileObject(s.path), Burst));
}

TSV_TEST_GUILESS_MAIN(TestBrowsingWrites)
#include "tst_browsingwrites.moc"
