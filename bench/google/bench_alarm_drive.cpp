// The meeting alarm's check and its list update, and the memory of saving one attachment to
// Drive, against baselines of the same run:
// - checkAlarms and setEvents with 1,000 events, all inside the alarm window and all already
//   fired (1,000 kept records, the most work a check can meet): each at most 3 times a plain pass
//   over the same events reading their ids (hashing each) and start times. setEvents is measured
//   with the same events again (what a poll brings) and with one event changed (the records are
//   pruned);
// - saving a 25 MB attachment (the Gmail reply, the decoding, the multipart upload), with the
//   product API, Gmail and Drive served by a child process: the peak resident memory it adds, at
//   most 4 times the attachment's size.
// The figures follow the table on lines of their own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <unistd.h>

#include "../support/FreshHome.h"
#include "../support/RatioReporter.h"
#include "FakeHttpServer.h"
#include "account/AccountManager.h"
#include "core/ApiBaseUrl.h"
#include "core/SettingsStorage.h"
#include "google/CalendarService.h"
#include "google/DriveManager.h"
#include "google/GoogleApi.h"
#include "google/MeetingAlarm.h"

namespace {

constexpr int Events = 1000;
constexpr qint64 AttachmentBytes = 25 * 1000 * 1000;

QDateTime &benchNow()
{
    static QDateTime now;
    return now;
}

// The events spread over the window's 15 minutes, in the calendar's own offset form, but the
// middle one, which lies days ahead (so it never fires) and whose id the variant changes.
constexpr int FarIndex = Events / 2;

QList<CalendarEvent> makeEvents(bool variant)
{
    QJsonArray items;
    for (int i = 0; i < Events; ++i) {
        const QDateTime start =
            i == FarIndex ? benchNow().addDays(3) : benchNow().addMSecs(qint64(i) * 900);
        const QString at = start.toOffsetFromUtc(3600).toString(Qt::ISODateWithMs);
        const QString id = i == FarIndex ? QStringLiteral("far-event-%1").arg(variant ? 'b' : 'a')
                                         : QStringLiteral("7kq2m9f0event%1abcdef").arg(i);
        items.append(QJsonObject{
            {"id", id},
            {"summary", QStringLiteral("Weekly planning meeting %1").arg(i)},
            {"start", QJsonObject{{"dateTime", at}}},
            {"end", QJsonObject{{"dateTime", start.addSecs(1800).toOffsetFromUtc(3600).toString(
                                                 Qt::ISODateWithMs)}}}});
    }
    return CalendarService::parseEvents(items);
}

struct AlarmFixture
{
    QList<CalendarEvent> events = makeEvents(false);
    QList<CalendarEvent> pollCopy = makeEvents(false); // equal events, strings of their own
    QList<CalendarEvent> changed = makeEvents(true);
    MeetingAlarm alarm;
};

std::unique_ptr<AlarmFixture> &alarmFixture()
{
    static std::unique_ptr<AlarmFixture> fixture;
    return fixture;
}

void BM_PlainPass(benchmark::State &state)
{
    const QList<CalendarEvent> &events = alarmFixture()->events;
    for (auto _ : state) {
        qint64 sum = 0;
        for (const CalendarEvent &event : events)
            sum += qint64(qHash(event.id)) ^ event.start.toMSecsSinceEpoch();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_CheckAlarms(benchmark::State &state)
{
    for (auto _ : state)
        alarmFixture()->alarm.checkAlarmsAt(benchNow());
}

void BM_SetEventsSame(benchmark::State &state)
{
    AlarmFixture &f = *alarmFixture();
    bool flip = false;
    for (auto _ : state) {
        f.alarm.setEvents((flip = !flip) ? f.pollCopy : f.events);
    }
}

void BM_SetEventsChanged(benchmark::State &state)
{
    AlarmFixture &f = *alarmFixture();
    bool flip = false;
    for (auto _ : state)
        f.alarm.setEvents((flip = !flip) ? f.changed : f.events);
}

BENCHMARK(BM_PlainPass)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckAlarms)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SetEventsSame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SetEventsChanged)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// --- the attachment ---------------------------------------------------------------------------

qint64 statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The child: one server for the product API, Gmail and Drive, its port on standard output, until
// standard input closes.
int serve(QCoreApplication &app)
{
    TestKit::FakeHttpServer server;
    if (!server.listen())
        return 1;
    QByteArray bytes(AttachmentBytes, Qt::Uninitialized);
    for (qint64 i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131) ^ (i >> 7));
    const QByteArray reply =
        R"({"size":)" + QByteArray::number(bytes.size()) + R"(,"data":")" +
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + "\"}";
    bytes.clear();
    server.route("POST", "/api/assistant/token",
                 TestKit::HttpReply::json(R"({"accessToken":"t"})"));
    server.route("PUT", "/api/assistant/settings", TestKit::HttpReply::json("{}"));
    server.route("GET", "/gmail/v1/users/me/messages/*", TestKit::HttpReply::json(reply));
    server.route("POST", "/upload/drive/v3/files", TestKit::HttpReply::json(R"({"id":"F1"})"));
    std::printf("%d\n", int(server.port()));
    std::fflush(stdout);
    QSocketNotifier closed(0, QSocketNotifier::Read);
    QObject::connect(&closed, &QSocketNotifier::activated, &app, [&] {
        char c;
        if (::read(0, &c, 1) <= 0)
            app.quit();
    });
    return app.exec();
}

struct MemoryFigure
{
    bool ok = false;
    double addedMb = 0;
};

MemoryFigure measureAttachment(const QString &program)
{
    MemoryFigure figure;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--serve")});
    if (!child.waitForStarted(5000) || !child.waitForReadyRead(30000))
        return figure;
    const QByteArray port = child.readLine().trimmed();
    const QByteArray base = "http://127.0.0.1:" + port;
    qputenv(ApiBaseUrl::EnvironmentVariable, base);
    qputenv(GoogleApi::GoogleBaseEnv, base);
    qputenv(GoogleApi::GmailBaseEnv, base);
    qputenv(GoogleApi::TransferTimeoutEnv, "60000");
    {
        SettingsStorage settings;
        AccountManager account(&settings, nullptr);
        DriveManager drive(&account);
        QSignalSpy changed(&drive, &DriveManager::workspaceChanged);
        drive.saveWorkspace(QStringLiteral("w@x.com"), QStringLiteral("FOLDER"),
                            QStringLiteral("Mail"));
        if (!changed.wait(10000))
            return figure;
        QSignalSpy saved(&drive, &DriveManager::attachmentSaved);
        QSignalSpy errors(&drive, &DriveManager::error);
        // Peak resident memory from here on ("5" resets the high-water mark).
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return figure;
        clear.close();
        const qint64 before = statusKb("VmRSS:");
        drive.saveAttachmentToWorkspace(QStringLiteral("m@x.com"), QStringLiteral("m1"),
                                        QStringLiteral("a1"), QStringLiteral("big.bin"),
                                        QStringLiteral("application/octet-stream"));
        QElapsedTimer timer;
        timer.start();
        while (saved.isEmpty() && errors.isEmpty() && timer.elapsed() < 60000)
            saved.wait(200);
        const qint64 peak = statusKb("VmHWM:");
        figure.ok = !saved.isEmpty() && before > 0 && peak > 0;
        figure.addedMb = double(peak - before) / 1024.0;
    }
    child.closeWriteChannel();
    child.waitForFinished(5000);
    return figure;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--serve") == 0) {
        QCoreApplication app(argc, argv);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return serve(app);
    }
    // Never touch the real application data: a fresh HOME and QStandardPaths' test folders. No
    // desktop either: the alarms of the set-up fire into nothing.
    QTemporaryDir home;
    if (!enterFreshHome(home))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    benchNow() = QDateTime::currentDateTime().addSecs(5);
    alarmFixture() = std::make_unique<AlarmFixture>();
    QSignalSpy fired(&alarmFixture()->alarm, &MeetingAlarm::alarmFired);
    alarmFixture()->alarm.setEvents(alarmFixture()->events);
    alarmFixture()->alarm.checkAlarmsAt(benchNow());
    alarmFixture()->alarm.dismissEvent(QStringLiteral("far-event-a"));
    // A fixture that did not build would leave the figures measuring nothing.
    if (fired.size() != Events - 1 || alarmFixture()->alarm.recordCount() != Events)
        return 2;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (fired.size() != Events - 1)
        std::printf("note: %lld alarms fired during the runs\n",
                    qlonglong(fired.size() - Events + 1));
    alarmFixture().reset();

    qputenv("PATH", path);
    const MemoryFigure memory = measureAttachment(QCoreApplication::applicationFilePath());

    printRatios(
        reporter,
        {
            {"BM_CheckAlarms", "BM_PlainPass", "checkAlarms / ids and starts", 3.0},
            {"BM_SetEventsSame", "BM_PlainPass", "setEvents, same events / ids and starts", 3.0},
            {"BM_SetEventsChanged", "BM_PlainPass", "setEvents, one changed / ids and starts", 3.0},
        },
        44, 1, "us");
    const double attachmentMb = double(AttachmentBytes) / (1024.0 * 1024.0); // MiB
    if (memory.ok)
        std::printf("ratio %-44s %.2f (limit %.2f; %.1f / %.1f MiB)\n",
                    "attachment save: peak memory added / size", memory.addedMb / attachmentMb, 4.0,
                    memory.addedMb, attachmentMb);
    else
        std::printf("attachment save: not measured (the child server or the save failed)\n");
    return 0;
}
