// The e-mail search's place in the window: its three objects live as long as the window, and the
// saved searches are read when first asked for.
#include "WindowTestKit.h"
#include "assistant/AgentSearchEngine.h"
#include "assistant/EmailSearchService.h"
#include "assistant/SearchResultStore.h"

class TestWindowSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theWindowOwnsTheSearchObjects()
    {
        TestKit::TempHome home;
        QVERIFY(TestKit::writeFile(home.appDataDir() + "/assistant/searches.json",
                                   R"([{"id":"s1","providerEmail":"all","query":"A | B"}])"));
        auto window = WindowTest::openWindow();
        QVERIFY(window->emailSearchService());
        QVERIFY(window->agentSearchEngine());
        QCOMPARE(window->emailSearchService()->parent(), window.get());
        QCOMPARE(window->searchResultStore()->parent(), window.get());
        QCOMPARE(window->agentSearchEngine()->parent(), window.get());
        QCOMPARE(window->searchResultStore()->searches().size(), 1);
        QCOMPARE(window->searchResultStore()->findSearch("s1")->query, QString("A | B"));
        QVERIFY(!window->emailSearchService()->isSearching());
        QVERIFY(!window->agentSearchEngine()->isRunning());
    }
};

TSV_WINDOW_TEST_MAIN(TestWindowSearch)
#include "tst_windowsearch.moc"
