#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>

#include "TestKit.h"
#include "browser/ViewTransition.h"

class TestViewTransition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void overlayCoversStackAndGoesAway();
    void nothingToDo_data();
    void nothingToDo();
    void runningAgainReplacesTheOverlay();
    void followsResizeAndEndsWithHiddenStack();

private:
    QStackedWidget *m_stack = nullptr;
    QLabel *m_old = nullptr;
    QLabel *m_new = nullptr;
};

void TestViewTransition::init()
{
    m_stack = new QStackedWidget;
    m_old = new QLabel(QStringLiteral("old page"));
    m_new = new QLabel(QStringLiteral("new page"));
    m_stack->addWidget(m_old);
    m_stack->addWidget(m_new);
    m_stack->resize(640, 400);
    m_stack->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_stack));
}

void TestViewTransition::cleanup()
{
    delete m_stack;
    m_stack = nullptr;
}

void TestViewTransition::overlayCoversStackAndGoesAway()
{
    const QPixmap from = m_stack->grab();
    m_stack->setCurrentWidget(m_new);
    QPointer<ViewTransition> overlay = ViewTransition::run(m_stack, from);
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget(), m_stack);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), m_stack->rect());
    QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Above every view of the stack, while the new view is already current underneath.
    QCOMPARE(m_stack->children().last(), overlay.data());
    QCOMPARE(m_stack->currentWidget(), m_new);
    // Done and gone well within a second; the limit here only guards against a hang.
    QTRY_VERIFY_WITH_TIMEOUT(overlay.isNull(), 5000);
    QCOMPARE(m_stack->currentWidget(), m_new);
}

void TestViewTransition::nothingToDo_data()
{
    QTest::addColumn<bool>("hideStack");
    QTest::addColumn<bool>("nullPixmap");
    QTest::addColumn<bool>("nullStack");
    QTest::newRow("hidden stack") << true << false << false;
    QTest::newRow("null pixmap") << false << true << false;
    QTest::newRow("no stack") << false << false << true;
}

void TestViewTransition::nothingToDo()
{
    QFETCH(bool, hideStack);
    QFETCH(bool, nullPixmap);
    QFETCH(bool, nullStack);
    const QPixmap from = nullPixmap ? QPixmap() : m_stack->grab();
    if (hideStack)
        m_stack->hide();
    QCOMPARE(ViewTransition::run(nullStack ? nullptr : m_stack, from), nullptr);
    QVERIFY(m_stack->findChildren<ViewTransition *>().isEmpty());
}

void TestViewTransition::runningAgainReplacesTheOverlay()
{
    const QPixmap from = m_stack->grab();
    QPointer<ViewTransition> first = ViewTransition::run(m_stack, from);
    QPointer<ViewTransition> second = ViewTransition::run(m_stack, from);
    QVERIFY(first && second && first != second);
    QVERIFY(!first->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 5000);
}

void TestViewTransition::followsResizeAndEndsWithHiddenStack()
{
    QPointer<ViewTransition> overlay = ViewTransition::run(m_stack, m_stack->grab());
    QVERIFY(overlay);
    m_stack->resize(500, 300);
    QCOMPARE(overlay->geometry(), QRect(0, 0, 500, 300));
    // A view added during the effect stays below it.
    auto *late = new QLabel(QStringLiteral("late"));
    m_stack->addWidget(late);
    QCOMPARE(m_stack->children().last(), overlay.data());
    m_stack->hide();
    QTRY_VERIFY_WITH_TIMEOUT(overlay.isNull(), 5000);
}

TSV_TEST_MAIN(TestViewTransition)
#include "tst_viewtransition.moc"
