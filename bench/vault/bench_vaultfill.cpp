// What field assist and the vault popup cost on a frame.
//
// Every focus of a history field asks the form history: suggestionsFor on 100,000 rows of 500
// names opens its own immutable connection each time, which may cost at most three times the
// same query on a connection kept open (the baseline, in the same run), and must fit a 16 ms
// frame. Recording a submitted form of 10 fields runs on the store's writer thread, so the
// disk's syncs never hold up a frame; it is measured against the same upserts on a connection
// kept open. VaultPopup::setEntries and the first paint must fit a
// frame at 2,000 search rows; rows are built as the list scrolls, so 200 and 2,000 rows cost
// about what 20 do (the ratio's baseline).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <cstdio>

#include "../support/RatioReporter.h"
#include "vault/FormHistoryService.h"
#include "vault/FormHistoryStore.h"
#include "vault/VaultPopup.h"

namespace {

const QString Profile = QStringLiteral("0a1b2c3d4");
constexpr int RowCount = 100000;
constexpr int NameCount = 500;

QString fieldName(int i)
{
    return QStringLiteral("field%1").arg(i % NameCount);
}

bool writeHistory()
{
    FormHistoryStore store;
    if (store.record(Profile, {{QStringLiteral("seed"), QStringLiteral("text"), QString(),
                                QStringLiteral("seed")}}) != 1)
        return false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(FormHistoryStore::webDataPath(Profile));
        if (!db.open())
            return false;
        db.transaction();
        QSqlQuery query(db);
        query.prepare("INSERT INTO autofill VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < RowCount; ++i) {
            const QString value = QStringLiteral("value %1 of %2").arg(i).arg(fieldName(i));
            query.addBindValue(fieldName(i));
            query.addBindValue(value);
            query.addBindValue(value.toLower());
            query.addBindValue(1700000000 + i);
            query.addBindValue(1700000000 + i);
            query.addBindValue(1 + (i * 7919) % 50);
            query.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
    return FormHistoryService().suggestionsFor(Profile, fieldName(42)).size() == 8;
}

void BM_SuggestionsFor(benchmark::State &state)
{
    FormHistoryService service;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(service.suggestionsFor(Profile, fieldName(i++)));
}
BENCHMARK(BM_SuggestionsFor)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Baseline: the same statement and row handling on one connection kept open. Both are the
// median of five runs, as a busy machine moves the per-call opening most.
void BM_SuggestionsKeptOpen(benchmark::State &state)
{
    const QString name = QStringLiteral("kept");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral("file:") +
                           QString::fromUtf8(QUrl::toPercentEncoding(
                               FormHistoryStore::webDataPath(Profile), "/")) +
                           QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        db.open();
        QSqlQuery query(db);
        query.prepare("SELECT value FROM autofill WHERE name = :name ORDER BY count DESC, "
                      "date_last_used DESC LIMIT :limit");
        int i = 0;
        for (auto _ : state) {
            query.bindValue(":name", fieldName(i++));
            query.bindValue(":limit", 8);
            query.exec();
            QStringList result;
            while (query.next()) {
                const QString value = query.value(0).toString().trimmed();
                if (!value.isEmpty())
                    result.append(value);
            }
            benchmark::DoNotOptimize(result);
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
BENCHMARK(BM_SuggestionsKeptOpen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RecordTenFields(benchmark::State &state)
{
    FormHistoryStore store;
    int round = 0;
    for (auto _ : state) {
        QList<FormHistoryField> fields;
        for (int f = 0; f < 10; ++f)
            fields.append({fieldName(f * 37), QStringLiteral("text"), QString(),
                           QStringLiteral("typed %1").arg(round % 20)});
        ++round;
        benchmark::DoNotOptimize(store.record(Profile, fields));
    }
}
BENCHMARK(BM_RecordTenFields)->Unit(benchmark::kMillisecond);

// Baseline: the same ten upserts in one committed transaction on a connection kept open, without
// the store's checks (valid id, owner, journal mode) and without opening the file.
void BM_RecordKeptOpen(benchmark::State &state)
{
    const QString name = QStringLiteral("record");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(FormHistoryStore::webDataPath(Profile));
        db.open();
        QSqlQuery query(db);
        query.prepare("INSERT INTO autofill (name, value, value_lower, date_created, "
                      "date_last_used, count) VALUES (?, ?, ?, ?, ?, 1) ON CONFLICT (name, value) "
                      "DO UPDATE SET count = count + 1, date_last_used = excluded.date_last_used");
        int round = 0;
        for (auto _ : state) {
            db.transaction();
            for (int f = 0; f < 10; ++f) {
                const QString value = QStringLiteral("typed %1").arg(round % 20);
                query.addBindValue(fieldName(f * 37));
                query.addBindValue(value);
                query.addBindValue(value.toLower());
                query.addBindValue(1800000000 + round);
                query.addBindValue(1800000000 + round);
                query.exec();
            }
            ++round;
            benchmark::DoNotOptimize(db.commit());
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
BENCHMARK(BM_RecordKeptOpen)->Unit(benchmark::kMillisecond);

QList<VaultEntry> searchRows(int count, int salt)
{
    QList<VaultEntry> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QString::number(1000000 + i), QStringLiteral("Site %1 account").arg(i + salt),
                     QStringLiteral("user%1@example.com").arg(i),
                     QStringLiteral("site%1.example.com").arg(i % 900), i == 0});
    return rows;
}

void popupRun(benchmark::State &state, int count)
{
    VaultPopup popup;
    popup.setAttribute(Qt::WA_DeleteOnClose, false);
    popup.showAt(QPoint(600, 50));
    const QList<VaultEntry> lists[] = {searchRows(count, 0), searchRows(count, 1)};
    int i = 0;
    for (auto _ : state) {
        popup.setEntries(lists[i++ % 2]);
        // The old rows go, the layout settles and the popup paints once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        popup.repaint();
    }
    popup.hide();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("share").toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QApplication app(argc, argv);
    if (!writeHistory()) {
        std::fprintf(stderr, "the form history fixture could not be written\n");
        return 2;
    }
    benchmark::RegisterBenchmark("BM_PopupRows20", [](benchmark::State &s) {
        popupRun(s, 20);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PopupRows200", [](benchmark::State &s) {
        popupRun(s, 200);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PopupRows2000", [](benchmark::State &s) {
        popupRun(s, 2000);
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ms = [&reporter](const char *name) {
        const auto it = reporter.times.find(name);
        return it == reporter.times.end() ? -1.0 : it->second;
    };
    // Reported in each benchmark's own unit; bring them to milliseconds.
    const double perCall = ms("BM_SuggestionsFor") / 1000.0;
    const double keptOpen = ms("BM_SuggestionsKeptOpen") / 1000.0;
    std::printf("\n");
    if (perCall > 0 && keptOpen > 0)
        std::printf("ratio suggestionsFor / kept-open connection   %.2f (limit 3.00; %.3f / %.3f "
                    "ms; frame 16 ms)\n",
                    perCall / keptOpen, perCall, keptOpen);
    const double record = ms("BM_RecordTenFields");
    const double recordKept = ms("BM_RecordKeptOpen");
    if (record > 0 && recordKept > 0)
        std::printf("ratio record 10 fields / kept-open connection %.2f (%.3f / %.3f ms; frame "
                    "16 ms)\n",
                    record / recordKept, record, recordKept);
    const double base = ms("BM_PopupRows20");
    for (const char *name : {"BM_PopupRows200", "BM_PopupRows2000"}) {
        if (base > 0 && ms(name) > 0)
            std::printf("ratio %-40s %.2f (%.2f / %.2f ms at 20 rows; frame 16 ms)\n", name,
                        ms(name) / base, ms(name), base);
    }
    return 0;
}
