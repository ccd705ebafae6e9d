// Load and save of the three stores at the sizes a heavy user reaches (100 profiles with 30 apps
// each, 5,000 tabs in 500 groups), against a baseline: serialising the same JSON with
// QJsonDocument and committing it with one QSaveFile. A store's save should cost at most twice
// the baseline. The storms are a page rewriting its address fragment: a burst of 200 changes
// (what the engine lets a page make in ten seconds) and the flush that follows should cost about
// one save, not 200.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "../support/FreshHome.h"
#include "core/AppManager.h"
#include "core/AppPaths.h"
#include "core/ProfileManager.h"
#include "core/TabManager.h"

namespace {

constexpr int ProfileCount = 100;
constexpr int AppsPerProfile = 30;
constexpr int TabsPerProfile = 50;  // 5,000 tabs
constexpr int GroupsPerProfile = 5; // 500 groups of 10 tabs

QString profileId(int i)
{
    return QStringLiteral("%1").arg(i, 9, 16, QLatin1Char('0'));
}

QJsonArray profilesJson()
{
    QJsonArray array;
    for (int p = 0; p < ProfileCount; ++p) {
        array.append(QJsonObject{
            {"id", profileId(p)},
            {"name", QStringLiteral("Profile %1").arg(p)},
            {"color", "#3b82f6"},
            // A small data URL, as an uploaded avatar would be after scaling.
            {"avatar", QString("data:image/png;base64," + QString(2048, QLatin1Char('A')))},
            {"email", QStringLiteral("person%1@example.com").arg(p)},
            {"emailProvider", "google"},
            {"chromeProfile", "Default"},
        });
    }
    return array;
}

QJsonObject appsJson()
{
    QJsonObject root;
    QJsonObject active;
    for (int p = 0; p < ProfileCount; ++p) {
        QJsonArray apps;
        for (int a = 0; a < AppsPerProfile; ++a) {
            const QString id = QString::number(1700000000000LL + p * 1000 + a, 36);
            apps.append(QJsonObject{
                {"id", id},
                {"name", QStringLiteral("App %1").arg(a)},
                {"url", QStringLiteral("https://app%1.example.com/").arg(a)},
                {"icon", QStringLiteral(":/icons/app%1.svg").arg(a)},
                {"currentUrl",
                 QStringLiteral("https://app%1.example.com/inbox/item/%2").arg(a).arg(p)},
                {"pinnedUrl", ""},
                {"isDefault", a == 0},
                {"isCustom", a % 3 == 0},
                {"provider", a == 0 ? "google" : ""},
            });
            if (a == 1) {
                active.insert(profileId(p), id);
            }
        }
        root.insert(profileId(p), apps);
    }
    root.insert("_activeApps", active);
    return root;
}

QJsonObject tabsJson()
{
    QJsonObject tabs;
    QJsonObject groups;
    QJsonObject active;
    for (int p = 0; p < ProfileCount; ++p) {
        QJsonArray profileTabs;
        QJsonArray profileGroups;
        for (int g = 0; g < GroupsPerProfile; ++g) {
            QJsonArray urls;
            for (int u = 0; u < 10; ++u) {
                urls.append(QStringLiteral("https://site%1.example.com/page/%2").arg(g).arg(u));
            }
            profileGroups.append(QJsonObject{
                {"id", QStringLiteral("grp_%1").arg(p * 10 + g, 8, 16, QLatin1Char('0'))},
                {"name", QStringLiteral("tab group %1").arg(g + 1)},
                {"color", g % 9},
                {"isCollapsed", false},
                {"isSaved", g % 2 == 0},
                {"savedUrls", urls},
            });
        }
        for (int t = 0; t < TabsPerProfile; ++t) {
            const int group = t / (TabsPerProfile / GroupsPerProfile);
            profileTabs.append(QJsonObject{
                {"id", QStringLiteral("tab_%1").arg(p * 100 + t, 8, 16, QLatin1Char('0'))},
                {"title", QStringLiteral("A page title of ordinary length, number %1").arg(t)},
                {"url", QStringLiteral("https://site%1.example.com/page/%2?q=x").arg(group).arg(t)},
                {"favicon", QString("data:image/png;base64," + QString(600, QLatin1Char('B')))},
                {"isPinned", t == 0},
                {"hasCustomTitle", false},
                {"groupId", QStringLiteral("grp_%1").arg(p * 10 + group, 8, 16, QLatin1Char('0'))},
            });
        }
        tabs.insert(profileId(p), profileTabs);
        groups.insert(profileId(p), profileGroups);
        active.insert(profileId(p), profileTabs.first().toObject().value("id"));
    }
    return QJsonObject{{"tabs", tabs}, {"activeTabs", active}, {"groups", groups}};
}

void writeFile(const QString &name, const QJsonDocument &document)
{
    QSaveFile file(AppPaths::dataFile(name));
    file.open(QIODevice::WriteOnly);
    file.write(document.toJson(QJsonDocument::Indented));
    file.commit();
}

// The baseline: the tree is already built; serialise it and commit it once.
void baseline(benchmark::State &state, const QJsonDocument &document)
{
    const QString path = AppPaths::dataFile(QStringLiteral("baseline.json"));
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(document.toJson(QJsonDocument::Indented));
        if (!file.commit()) {
            state.SkipWithError("commit failed");
        }
    }
}

void BM_ProfilesBaseline(benchmark::State &state)
{
    baseline(state, QJsonDocument(profilesJson()));
}

void BM_ProfilesLoad(benchmark::State &state)
{
    for (auto _ : state) {
        ProfileManager store;
        benchmark::DoNotOptimize(store.profileIds().size());
    }
}

void BM_ProfilesSave(benchmark::State &state)
{
    ProfileManager store;
    const QString id = profileId(ProfileCount / 2);
    int i = 0;
    for (auto _ : state) {
        store.setChromeProfile(id,
                               (++i % 2) ? QStringLiteral("Profile 1") : QStringLiteral("Default"));
    }
}

void BM_AppsBaseline(benchmark::State &state)
{
    baseline(state, QJsonDocument(appsJson()));
}

void BM_AppsLoad(benchmark::State &state)
{
    for (auto _ : state) {
        AppManager store;
        benchmark::DoNotOptimize(store.profileIds().size());
    }
}

void BM_AppsSave(benchmark::State &state)
{
    AppManager store;
    const QString profile = profileId(ProfileCount / 2);
    const QString app = store.getAppsForProfile(profile).at(AppsPerProfile / 2).id;
    int i = 0;
    for (auto _ : state) {
        store.renameApp(profile, app, (++i % 2) ? QStringLiteral("One") : QStringLiteral("Two"));
    }
}

void BM_TabsBaseline(benchmark::State &state)
{
    baseline(state, QJsonDocument(tabsJson()));
}

void BM_TabsLoad(benchmark::State &state)
{
    for (auto _ : state) {
        TabManager store;
        benchmark::DoNotOptimize(store.getTabsForProfile(profileId(0)).size());
    }
}

void BM_TabsSave(benchmark::State &state)
{
    TabManager store;
    const QString profile = profileId(ProfileCount / 2);
    Tab tab = store.getTabsForProfile(profile).at(TabsPerProfile / 2);
    int i = 0;
    for (auto _ : state) {
        tab.title = (++i % 2) ? QStringLiteral("One") : QStringLiteral("Two");
        store.updateTab(profile, tab.id, tab);
    }
}

constexpr int StormChanges = 200;

void BM_AppsFragmentStorm(benchmark::State &state)
{
    AppManager store;
    const QString profile = profileId(ProfileCount / 2);
    const QString app = store.getAppsForProfile(profile).at(AppsPerProfile / 2).id;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < StormChanges; ++i) {
            store.setCurrentUrl(profile, app,
                                QStringLiteral("https://app.example.com/#%1").arg(++n));
        }
        store.flushPendingWrites();
    }
}

void BM_TabsFragmentStorm(benchmark::State &state)
{
    TabManager store;
    const QString profile = profileId(ProfileCount / 2);
    Tab tab = store.getTabsForProfile(profile).at(TabsPerProfile / 2);
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < StormChanges; ++i) {
            tab.url = QStringLiteral("https://site.example.com/#%1").arg(++n);
            store.updateTab(profile, tab.id, tab, TabManager::Origin::Page);
        }
        store.flushPendingWrites();
    }
}

BENCHMARK(BM_ProfilesBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfilesLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfilesSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppsFragmentStorm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabsFragmentStorm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    QCoreApplication app(argc, argv);

    writeFile(QStringLiteral("profiles.json"), QJsonDocument(profilesJson()));
    writeFile(QStringLiteral("apps.json"), QJsonDocument(appsJson()));
    writeFile(QStringLiteral("tabs.json"), QJsonDocument(tabsJson()));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
