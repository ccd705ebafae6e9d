#include <QFile>

#include <cstdlib>
#include <vector>

#include "TestKit.h"
#include "platform/MemoryRelease.h"

class TestMemoryRelease : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a page leaves behind: many small blocks freed around a few that stay, so the heap
    // cannot shrink from its top and only the release gives the pages back.
    void freedBlocksBetweenLiveOnesGoBackToTheSystem()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's allocator holds freed blocks itself: the C library has none to "
              "give back");
#endif
        constexpr int Blocks = 64 * 1024;
        constexpr size_t BlockBytes = 1024; // 64 MiB in all
        std::vector<char *> blocks(Blocks);
        for (char *&block : blocks) {
            block = static_cast<char *>(std::malloc(BlockBytes));
            QVERIFY(block);
            memset(block, 1, BlockBytes);
        }
        for (int i = 0; i < Blocks; ++i) {
            if (i % 512 != 0) {
                std::free(blocks[i]);
                blocks[i] = nullptr;
            }
        }
        const qint64 releasedKb = MemoryRelease::releaseFreedMemory();
        for (char *block : blocks)
            std::free(block);
        QVERIFY2(releasedKb > 32 * 1024, qPrintable(QString::number(releasedKb)));
    }
};

TSV_TEST_GUILESS_MAIN(TestMemoryRelease)
#include "tst_memoryrelease.moc"
