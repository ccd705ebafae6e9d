// The coalescing of browsing-driven writes, on its own: intervals are short here, and every wait
// is for an event (the write) with a limit, never a sleep that stands for an assertion.

#include "core/WriteCoalescer.h"
#include "TestKit.h"

#include <QElapsedTimer>

class TestWriteCoalescer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBurstIsOneWrite();
    void aSteadyStreamStillWritesEveryInterval();
    void writeNowCarriesThePendingChange();
    void flush();
};

void TestWriteCoalescer::aBurstIsOneWrite()
{
    int writes = 0;
    WriteCoalescer coalescer([&] { return ++writes, true; }, 20);
    for (int i = 0; i < 1000; ++i) {
        coalescer.schedule();
    }
    QCOMPARE(writes, 0);
    QVERIFY(coalescer.isPending());
    QTRY_COMPARE_WITH_TIMEOUT(writes, 1, 5000);
    QVERIFY(!coalescer.isPending()); // nothing more will come
}

void TestWriteCoalescer::aSteadyStreamStillWritesEveryInterval()
{
    // A wait restarted by every change would never write while a page keeps changing.
    int writes = 0;
    WriteCoalescer coalescer([&] { return ++writes, true; }, 50);
    QElapsedTimer clock;
    clock.start();
    while (writes < 2 && clock.elapsed() < 5000) {
        coalescer.schedule();
        QTest::qWait(5);
    }
    QCOMPARE(writes, 2);
}

void TestWriteCoalescer::writeNowCarriesThePendingChange()
{
    int writes = 0;
    WriteCoalescer coalescer([&] { return ++writes, true; }, 20);
    coalescer.schedule();
    QVERIFY(coalescer.writeNow());
    QCOMPARE(writes, 1);
    QVERIFY(!coalescer.isPending());
    QVERIFY(coalescer.flush());
    QCOMPARE(writes, 1);
    QVERIFY(coalescer.writeNow()); // an explicit write is made even with nothing pending
    QCOMPARE(writes, 2);
}

void TestWriteCoalescer::flush()
{
    int writes = 0;
    bool succeeds = false;
    WriteCoalescer coalescer([&] { return ++writes, succeeds; });
    QVERIFY(coalescer.flush()); // nothing pending: no write
    QCOMPARE(writes, 0);
    coalescer.schedule();
    QVERIFY(!coalescer.flush()); // the write's failure is the caller's to know
    QCOMPARE(writes, 1);
    QVERIFY(!coalescer.isPending());
    succeeds = true;
    coalescer.schedule();
    QVERIFY(coalescer.flush());
    QCOMPARE(writes, 2);
}

TSV_TEST_GUILESS_MAIN(TestWriteCoalescer)
#include "tst_writecoalescer.moc"
