// The hot paths of the Google services against baselines doing only the unavoidable part:
// - a poll of 20 accounts x 50 events (conference data, long locations): parseEvents of every
//   body plus the merge, at most 2 times parsing the same bodies with QJsonDocument;
// - contacts of 2 accounts x 25,000: the merge plus the cache write, at most 1.5 times building
//   and serialising the array compact plus one QSaveFile commit;
// - search over 50,000 contacts, at most 1.5 times a plain contains pass over the same names and
//   e-mails already lower-cased.
// The ratios follow the table on lines of their own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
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

#include "google/CalendarService.h"
#include "google/ContactsService.h"
#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"

namespace {

constexpr int Accounts = 20;
constexpr int EventsPerAccount = 50;
constexpr int ContactsPerAccount = 25000;

QList<QByteArray> &eventBodies()
{
    static QList<QByteArray> bodies;
    return bodies;
}

QByteArray makeEventBody(int account)
{
    QJsonArray items;
    for (int i = 0; i < EventsPerAccount; ++i) {
        // Every other event is shared with the next account, as invitations between one's own
        // accounts are.
        const int id = (i % 2 == 0) ? account * 1000 + i : (account + 1) * 1000 + i;
        const QString start = QDateTime(QDate(2027, 1, 1).addDays(i % 90), QTime(i % 24, 0),
                                        Qt::OffsetFromUTC, 3600 * (account % 5))
                                  .toString(Qt::ISODate);
        QJsonObject event{
            {"id", QString::number(id)},
            {"status", "confirmed"},
            {"summary", QStringLiteral("Weekly planning meeting %1").arg(i)},
            {"htmlLink", QStringLiteral("https://calendar.example/event?eid=%1").arg(id)},
            {"location", QStringLiteral("Building 7, floor 3, room 12, the long corridor past the "
                                        "kitchen; dial-in https://acme.zoom.us/j/%1 pw 99")
                             .arg(id)},
            {"start", QJsonObject{{"dateTime", start}}},
            {"end", QJsonObject{{"dateTime", start}}},
            {"conferenceData",
             QJsonObject{{"entryPoints",
                          QJsonArray{QJsonObject{{"entryPointType", "phone"}, {"uri", "tel:+1"}},
                                     QJsonObject{{"entryPointType", "video"},
                                                 {"uri", "https://meet.google.com/abc"}}}}}},
            {"attendees", QJsonArray{QJsonObject{{"email", "a@example.com"}},
                                     QJsonObject{{"email", "b@example.com"}}}}};
        items.append(event);
    }
    return QJsonDocument(QJsonObject{{"items", items}}).toJson(QJsonDocument::Compact);
}

void BM_PollBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QByteArray &body : eventBodies())
            benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
    }
}

void BM_ParseAndMerge(benchmark::State &state)
{
    for (auto _ : state) {
        QList<CalendarEvent> all;
        for (const QByteArray &body : eventBodies())
            all += CalendarService::parseEvents(
                QJsonDocument::fromJson(body).object().value("items").toArray());
        benchmark::DoNotOptimize(CalendarService::mergeEvents(all));
    }
}

QMap<QString, QList<Contact>> &perAccount()
{
    static QMap<QString, QList<Contact>> lists;
    return lists;
}

void makeContacts()
{
    for (int a = 0; a < 2; ++a) {
        QList<Contact> &list = perAccount()[QStringLiteral("acct%1@example.com").arg(a)];
        for (int i = 0; i < ContactsPerAccount; ++i) {
            // Half of each account's contacts are in the other one too, in other letter case.
            const int n = i % 2 == 0 ? i : a * ContactsPerAccount + i;
            const QString email = a == 0 ? QStringLiteral("Person.%1@Example.com").arg(n)
                                         : QStringLiteral("person.%1@example.com").arg(n);
            list.append(Contact{QStringLiteral("Person Number %1 Smithson").arg(n), email,
                                QStringLiteral("people/c%1").arg(n)});
        }
    }
}

std::unique_ptr<ContactsService> &service()
{
    static std::unique_ptr<ContactsService> s;
    return s;
}

void BM_SaveBaseline(benchmark::State &state)
{
    const QList<Contact> merged = ContactsService::merge(perAccount());
    const QString path = service()->cacheFilePath() + QStringLiteral(".baseline");
    for (auto _ : state) {
        QJsonArray array;
        for (const Contact &c : merged)
            array.append(QJsonObject{
                {"name", c.name}, {"email", c.email}, {"resourceName", c.resourceName}});
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

void BM_MergeAndSave(benchmark::State &state)
{
    for (auto _ : state)
        service()->setContacts(ContactsService::merge(perAccount()));
}

void BM_SearchBaseline(benchmark::State &state)
{
    QList<QString> names, emails;
    for (const auto &list : perAccount())
        for (const Contact &c : list) {
            names.append(c.name.toLower());
            emails.append(c.email.toLower());
        }
    const QString needle = QStringLiteral("number 4999");
    for (auto _ : state) {
        int found = 0;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names.at(i).contains(needle) || emails.at(i).contains(needle))
                ++found;
        benchmark::DoNotOptimize(found);
    }
}

void BM_Search(benchmark::State &state)
{
    // The searched list is the 50,000 contacts unmerged, so both passes see the same entries.
    QList<Contact> all;
    for (const auto &list : perAccount())
        all += list;
    ContactsService contacts(nullptr);
    contacts.setContacts(all);
    for (auto _ : state)
        benchmark::DoNotOptimize(contacts.search(QStringLiteral("Number 4999")));
}

BENCHMARK(BM_PollBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    // The services log every load and save; the table is what matters here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    for (int a = 0; a < Accounts; ++a)
        eventBodies().append(makeEventBody(a));
    makeContacts();
    service() = std::make_unique<ContactsService>(nullptr);
    service()->setContacts(ContactsService::merge(perAccount()));
    // A fixture that did not build would leave the figures measuring nothing.
    if (service()->contacts().size() != 3 * ContactsPerAccount / 2 ||
        !QFile::exists(service()->cacheFilePath()))
        return 2;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    printRatios(
        reporter,
        {
            {"BM_ParseAndMerge", "BM_PollBaseline", "parseEvents + merge / QJsonDocument", 2.0},
            {"BM_MergeAndSave", "BM_SaveBaseline", "merge + saveCache / compact JSON + commit",
             1.5},
            {"BM_Search", "BM_SearchBaseline", "search / contains over lower-cased keys", 1.5},
        });
    return 0;
}
