#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "TestKit.h"
#include "WebTestMain.h"
#include "browser/BrowserWidget.h"
#include "browser/FindBar.h"
#include "browser/WebEngineContext.h"

// Find in page against the real engine: the count comes from the engine's own find result.
class TestFindBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void countsAndStepsThroughMatches();
    void noMatchAndEmptyField();
    void newDocumentIsSearchedAgain();
    void escapeClosesTheBar();
    void switchingViewsClosesTheBar();
    void deletedViewClosesTheBar();
    void deletedPageClosesABarWithoutStack();
    void ctrlFOpensForTheCurrentView_data();
    void ctrlFOpensForTheCurrentView();

private:
    bool loadHtml(QWebEngineView *view, const QString &html);

    QWidget *m_window = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWebEngineView *m_first = nullptr;
    BrowserWidget *m_second = nullptr; // our own view: the bar finds the engine view inside it
    FindBar *m_bar = nullptr;
};

bool TestFindBar::loadHtml(QWebEngineView *view, const QString &html)
{
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    view->setHtml(html);
    return loaded.wait(15000) && loaded.first().first().toBool();
}

void TestFindBar::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_bar = new FindBar(m_window);
    m_stack = new QStackedWidget(m_window);
    layout->addWidget(m_bar);
    layout->addWidget(m_stack);
    m_first = new QWebEngineView(m_stack);
    m_second = new BrowserWidget(QStringLiteral("0a1b2c3d4"), m_stack);
    m_stack->addWidget(m_first);
    m_stack->addWidget(m_second);
    m_bar->setStack(m_stack);
    m_window->resize(800, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(loadHtml(m_first, QStringLiteral("<body><p>apple banana</p><p>apple cherry</p>"
                                             "<p>pineapple</p></body>")));
    QSignalSpy loaded(m_second, &BrowserWidget::loadFinished);
    m_second->loadUrl(QStringLiteral("data:text/html,<body><p>one apple here</p></body>"));
    QVERIFY(loaded.wait(15000));
}

void TestFindBar::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestFindBar::countsAndStepsThroughMatches()
{
    QSignalSpy counts(m_bar, &FindBar::countChanged);
    m_bar->openFind();
    QVERIFY(m_bar->isVisible());
    QCOMPARE(m_bar->page(), m_first->page());

    auto *field = m_bar->findChild<QLineEdit *>(QStringLiteral("findField"));
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("apple"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/3"), 10000);

    m_bar->findNext();
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("2/3"), 10000);
    // Return in the field steps forward, Shift+Return backward, as in other browsers.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("3/3"), 10000);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/3"), 10000); // wraps
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("3/3"), 10000);
    m_bar->findChild<QToolButton *>(QStringLiteral("findPrevious"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("2/3"), 10000);

    QCOMPARE(m_bar->findChild<QLabel *>(QStringLiteral("findCount"))->text(),
             QStringLiteral("2/3"));
    QVERIFY(counts.count() >= 5);
}

void TestFindBar::noMatchAndEmptyField()
{
    m_bar->openFind();
    auto *field = m_bar->findChild<QLineEdit *>(QStringLiteral("findField"));
    QTest::keyClicks(field, QStringLiteral("durian"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("0/0"), 10000);
    field->clear();
    QCOMPARE(m_bar->countText(), QString());
    // Reopening searches again for what the field still holds.
    field->setText(QStringLiteral("cherry"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/1"), 10000);
    m_bar->closeFind();
    m_bar->openFind();
    QCOMPARE(field->selectedText(), QStringLiteral("cherry"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/1"), 10000);
}

void TestFindBar::newDocumentIsSearchedAgain()
{
    m_bar->openFind();
    m_bar->findChild<QLineEdit *>(QStringLiteral("findField"))->setText(QStringLiteral("apple"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/3"), 10000);
    QVERIFY(loadHtml(m_first, QStringLiteral("<body><p>apple</p><p>apple</p></body>")));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/2"), 10000);
}

void TestFindBar::escapeClosesTheBar()
{
    m_bar->openFind();
    auto *field = m_bar->findChild<QLineEdit *>(QStringLiteral("findField"));
    QTest::keyClicks(field, QStringLiteral("banana"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/1"), 10000);

    QSignalSpy closed(m_bar, &FindBar::closed);
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_bar->isVisible());
    QCOMPARE(m_bar->countText(), QString());
}

void TestFindBar::switchingViewsClosesTheBar()
{
    m_bar->openFind();
    QSignalSpy closed(m_bar, &FindBar::closed);
    m_stack->setCurrentWidget(m_second);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_bar->isVisible());
    m_bar->openFind();
    QCOMPARE(m_bar->page(), m_second->page());
    auto *field = m_bar->findChild<QLineEdit *>(QStringLiteral("findField"));
    field->setText(QStringLiteral("apple"));
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/1"), 10000);
}

void TestFindBar::deletedViewClosesTheBar()
{
    m_bar->openFind();
    m_bar->findChild<QLineEdit *>(QStringLiteral("findField"))->setText(QStringLiteral("apple"));
    QSignalSpy closed(m_bar, &FindBar::closed);
    delete m_first; // a tab closed while its find bar is open
    m_first = nullptr;
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_bar->isVisible());
    m_bar->findNext(); // nothing to search: no crash, no stale page
    m_bar->openFind();
    QCOMPARE(m_bar->page(), m_second->page());
    QTRY_COMPARE_WITH_TIMEOUT(m_bar->countText(), QStringLiteral("1/1"), 10000);
}

void TestFindBar::deletedPageClosesABarWithoutStack()
{
    FindBar bar(m_window);
    bar.setPage(m_first->page());
    bar.openFind();
    QVERIFY(bar.isVisible());
    QSignalSpy closed(&bar, &FindBar::closed);
    delete m_first;
    m_first = nullptr;
    QCOMPARE(closed.count(), 1);
    QVERIFY(!bar.isVisible());
    QVERIFY(!bar.page());
}

void TestFindBar::ctrlFOpensForTheCurrentView_data()
{
    QTest::addColumn<bool>("stackSetAgain");
    QTest::newRow("stack set once") << false;
    QTest::newRow("stack set again") << true;
}

void TestFindBar::ctrlFOpensForTheCurrentView()
{
    QFETCH(bool, stackSetAgain);
    if (stackSetAgain)
        m_bar->setStack(m_stack);
    m_stack->setCurrentWidget(m_second);
    m_second->setFocus();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QVERIFY(!m_bar->isVisible());
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_stack;
    QTest::keyClick(target, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), 5000);
    QCOMPARE(m_bar->page(), m_second->page());
    QVERIFY(m_bar->findChild<QLineEdit *>(QStringLiteral("findField"))->hasFocus());
}

TSV_WEBENGINE_TEST_MAIN(TestFindBar)
#include "tst_findbar.moc"
