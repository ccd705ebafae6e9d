// The change hash and the debounced upload at a heavy user's sizes (100 profiles with 30 apps
// each, 500 saved groups of 10 addresses, 10,000 bookmarks in the profiles' own stores), against
// baselines that serialise the same sections already built: compact JSON with MD5 for the hash,
// indented JSON for the upload body. Each should cost at most 1.5 times its baseline: the stores'
// export and the registration may add little to the serialisation itself. The ratios follow the
// table on lines of their own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "account/AccountManager.h"
#include "account/SyncSections.h"
#include "bookmarks/BookmarkManager.h"
#include "core/AppManager.h"
#include "core/AppPaths.h"
#include "core/ProfileManager.h"
#include "core/SettingsStorage.h"
#include "core/TabManager.h"
#include "core/UserPreferencesManager.h"
#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"

namespace {

constexpr int ProfileCount = 100;
constexpr int AppsPerProfile = 30;
constexpr int GroupsPerProfile = 5; // 500 saved groups
constexpr int UrlsPerGroup = 10;
constexpr int BookmarkFoldersPerProfile = 5;
constexpr int BookmarksPerFolder = 20; // 10,000 bookmarks

QString profileId(int i)
{
    return QStringLiteral("%1").arg(i, 9, 16, QLatin1Char('0'));
}

void writeFile(const QString &path, const QJsonDocument &document)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(document.toJson(QJsonDocument::Indented));
    file.commit();
}

// One profile's own bookmark store as the store writes it: folders on the bar holding the URLs.
QJsonObject bookmarkStore(int p)
{
    QJsonArray bar;
    int id = 1000;
    for (int f = 0; f < BookmarkFoldersPerProfile; ++f) {
        QJsonArray children;
        for (int b = 0; b < BookmarksPerFolder; ++b) {
            children.append(QJsonObject{
                {"guid", QStringLiteral("%1-%2-%3").arg(p).arg(f).arg(b)},
                {"id", QString::number(++id)},
                {"name", QStringLiteral("Reading %1 of topic %2").arg(b).arg(f)},
                {"type", "url"},
                {"url", QStringLiteral("https://news%1.example.com/articles/%2").arg(f).arg(b)},
                {"date_added", "13350000000000000"},
                {"date_last_used", "0"},
            });
        }
        bar.append(QJsonObject{
            {"guid", QStringLiteral("%1-%2").arg(p).arg(f)},
            {"id", QString::number(++id)},
            {"name", QStringLiteral("Topic %1").arg(f)},
            {"type", "folder"},
            {"children", children},
            {"date_added", "13350000000000000"},
            {"date_last_used", "0"},
            {"date_modified", "13350000000000000"},
        });
    }
    return QJsonObject{{"bookmarkBar", bar}, {"other", QJsonArray()}};
}

void writeFixture()
{
    QJsonArray profiles;
    QJsonObject apps;
    QJsonObject active;
    QJsonObject groups;
    for (int p = 0; p < ProfileCount; ++p) {
        profiles.append(QJsonObject{
            {"id", profileId(p)},
            {"name", QStringLiteral("Profile %1").arg(p)},
            {"color", "#3b82f6"},
            {"avatar", QString("data:image/png;base64," + QString(2048, QLatin1Char('A')))},
            {"email", QStringLiteral("person%1@example.com").arg(p)},
            {"emailProvider", "google"},
        });
        QJsonArray list;
        for (int a = 0; a < AppsPerProfile; ++a) {
            const QString id = QString::number(1700000000000LL + p * 1000 + a, 36);
            list.append(QJsonObject{
                {"id", id},
                {"name", QStringLiteral("App %1").arg(a)},
                {"url", QStringLiteral("https://app%1.example.com/").arg(a)},
                {"icon", QStringLiteral(":/icons/app%1.svg").arg(a)},
                {"isDefault", a == 0},
                {"isCustom", a % 3 == 0},
            });
            if (a == 1)
                active.insert(profileId(p), id);
        }
        apps.insert(profileId(p), list);
        QJsonArray saved;
        for (int g = 0; g < GroupsPerProfile; ++g) {
            QJsonArray urls;
            for (int u = 0; u < UrlsPerGroup; ++u)
                urls.append(QStringLiteral("https://site%1.example.com/page/%2").arg(g).arg(u));
            saved.append(QJsonObject{
                {"id", QStringLiteral("grp_%1").arg(p * 10 + g, 8, 16, QLatin1Char('0'))},
                {"name", QStringLiteral("tab group %1").arg(g + 1)},
                {"color", g % 9},
                {"isCollapsed", false},
                {"isSaved", true},
                {"savedUrls", urls},
            });
        }
        groups.insert(profileId(p), saved);
    }
    apps.insert("_activeApps", active);
    const QJsonObject tabs{
        {"tabs", QJsonObject()}, {"activeTabs", QJsonObject()}, {"groups", groups}};
    for (const auto &[name, document] :
         {std::pair<QString, QJsonDocument>{"profiles.json", QJsonDocument(profiles)},
          {"apps.json", QJsonDocument(apps)},
          {"tabs.json", QJsonDocument(tabs)}})
        writeFile(AppPaths::dataFile(name), document);
    QDir().mkpath(AppPaths::dataFile("bookmarks"));
    for (int p = 0; p < ProfileCount; ++p)
        writeFile(AppPaths::dataFile(QStringLiteral("bookmarks/%1.json").arg(profileId(p))),
                  QJsonDocument(bookmarkStore(p)));
}

struct Stores
{
    ProfileManager profiles;
    AppManager apps;
    UserPreferencesManager preferences;
    TabManager tabs;
    BookmarkManager bookmarks;
    SyncSections sections;

    Stores()
    {
        registerStoreSections(sections, {&profiles, &apps, &preferences, &tabs, &bookmarks});
    }
};

Stores &stores()
{
    static Stores instance;
    return instance;
}

void BM_HashBaseline(benchmark::State &state)
{
    const QJsonObject built = stores().sections.hashObject();
    for (auto _ : state) {
        const QByteArray bytes = QJsonDocument(built).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    }
}

void BM_ComputeSyncHash(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stores().sections.computeHash());
}

void BM_UploadBaseline(benchmark::State &state)
{
    QJsonObject built{{"email", "me@example.com"}};
    for (const SyncSection &section : stores().sections.all())
        built.insert(section.key, section.exportSection());
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument(built).toJson(QJsonDocument::Indented));
}

// What the window's data-sync tick does up to the bytes it posts: every section exported into
// the account's buffer, the payload taken, serialised indented.
void BM_DataSyncTick(benchmark::State &state)
{
    SettingsStorage settings;
    AccountManager account(&settings, nullptr);
    for (auto _ : state) {
        for (const SyncSection &section : stores().sections.all())
            account.setSectionForSync(section.key, section.exportSection());
        benchmark::DoNotOptimize(
            QJsonDocument(account.takeSyncPayload()).toJson(QJsonDocument::Indented));
    }
}

BENCHMARK(BM_HashBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeSyncHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSyncTick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    qputenv("TSV_API_BASE_URL", "http://127.0.0.1:9");
    qputenv("TSV_CHROME_USER_DATA_DIR", QDir(home.path()).filePath("chrome").toLocal8Bit());
    QCoreApplication app(argc, argv);

    writeFixture();
    // A fixture that did not load would leave the figures measuring nothing.
    if (stores().tabs.exportSavedGroups().size() != ProfileCount ||
        stores().bookmarks.exportNativeBookmarks(stores().profiles.profileIds()).size() !=
            ProfileCount)
        return 2;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    printRatios(reporter,
                {{"BM_ComputeSyncHash", "BM_HashBaseline", "computeSyncHash / compact JSON + MD5",
                  1.5},
                 {"BM_DataSyncTick", "BM_UploadBaseline", "onDataSyncTick / indented JSON", 1.5}},
                40, 1);
    return 0;
}
