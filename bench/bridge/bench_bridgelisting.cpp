// The phone's folder listing: TidewranglerManager::listEntries over a folder of 20,000 entries
// (files and folders, some hidden), against a plain QDir pass with the same filter and sort that
// only collects the names, in one run. Median of five runs each; at most 2 times the time.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bridge/TidewranglerManager.h"

namespace {

constexpr int Entries = 20000;
constexpr int Runs = 5;

double medianMs(const std::function<int()> &pass, int *count)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        *count = pass();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString root = dir.path();
    for (int i = 0; i < Entries; ++i) {
        const QString name = QStringLiteral("%1entry-%2").arg(i % 50 == 0 ? "." : "").arg(i);
        if (i % 4 == 0) {
            QDir().mkdir(root + QLatin1Char('/') + name);
        } else {
            QFile file(root + QLatin1Char('/') + name);
            if (!file.open(QIODevice::WriteOnly))
                return 1;
        }
    }

    int listed = 0;
    int plain = 0;
    // One pass each first, so both read a warm directory cache.
    TidewranglerManager::listEntries(root);
    const double ours = medianMs([&] { return int(TidewranglerManager::listEntries(root).size()); },
                                 &listed);
    const double baseline = medianMs(
        [&] {
            const QFileInfoList infos =
                QDir(root).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                         QDir::Name | QDir::DirsFirst | QDir::IgnoreCase);
            QStringList names;
            for (const QFileInfo &info : infos)
                names.append(info.fileName());
            return int(names.size());
        },
        &plain);
    std::printf("listing of %d entries: %d listed (plain pass %d), %.1f ms; plain QDir %.1f ms\n",
                Entries, listed, plain, ours, baseline);
    std::printf("ratio %-44s %.2f (limit 2.00; %.1f / %.1f ms)\n", "listing / plain QDir pass",
                ours / baseline, ours, baseline);
    return 0;
}
