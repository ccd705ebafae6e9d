// The profile home page of a profile with 30 apps (PNG and SVG icons) among 100 profiles, in the
// real window, against baselines measured in the same run:
//   generation  regenerateProfilePage against reading the same 30 icon files and Base64-encoding
//               them (the least a page of their pictures can cost); target at most 2x. A page
//               that changed (and so is written, atomically), and the first generation, which
//               decodes and re-encodes every PNG, are printed on their own.
//   load        showProfileHomePage until its view has loaded the page against a bare
//               QWebEngineView loading a copy of the same file; target at most 1.3x.
//
//     bench_pages [--rounds N]
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

#include "assistant/ProfilePageGenerator.h"
#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/WebEngineContext.h"
#include "core/AppManager.h"
#include "core/ProfileManager.h"
#include "window/Tessaravine.h"

namespace {

constexpr int Profiles = 100;
constexpr int Apps = 30;
constexpr int GenerationIterations = 50;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

QByteArray pngIcon(int seed)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 37 + i * 29) % 360, 200, 220, 200));
        painter.drawEllipse(QPoint((seed * 13 + i * 17) % 128, (seed * 7 + i * 23) % 128), 30, 20);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray svgIcon(int seed)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                     "viewBox=\"0 0 24 24\">";
    for (int i = 0; i < 40; ++i)
        svg += QStringLiteral("<path fill=\"#FFFFFF\" d=\"M%1 %2l4 %3-3 2z\"/>")
                   .arg((seed + i) % 24)
                   .arg((seed * 3 + i) % 24)
                   .arg(i % 5)
                   .toLatin1();
    return svg + "</svg>";
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--rounds") == 0)
            rounds = qMax(3, atoi(argv[i + 1]));
    }
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/.cache"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("TessaravineBench"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.5.6"));
    WebEngineContext::prepareProcess();
    QApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}"));

    // The icons and the stores: 100 profiles, the first with 30 apps.
    QStringList icons;
    for (int i = 0; i < Apps; ++i) {
        const bool png = i % 2 == 0;
        const QString path =
            home.filePath(QStringLiteral("icons/app%1.%2").arg(i).arg(png ? "png" : "svg"));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(png ? pngIcon(i) : svgIcon(i));
        icons << path;
    }
    QString shown;
    {
        ProfileManager profiles;
        AppManager apps;
        for (int p = 0; p < Profiles; ++p) {
            const QString id =
                profiles.createProfile(QStringLiteral("Profile %1 Name").arg(p),
                                       ProfilePageGenerator::PROFILE_COLORS.at(p % 20));
            if (p == 0) {
                shown = id;
                for (int a = 0; a < Apps; ++a)
                    apps.addApp(id, QStringLiteral("App %1").arg(a),
                                QStringLiteral("https://app%1.example.test/").arg(a), icons.at(a),
                                true);
            }
        }
        apps.flushPendingWrites();
    }

    int result = 0;
    {
        WebEngineContext context;
        Tessaravine window;
        window.show();
        ProfilePageGenerator *generator = window.pageGenerator();
        const QString file = generator->htmlDir() + QStringLiteral("/profile-home.html");

        // Generation.
        QElapsedTimer timer;
        timer.start();
        window.regenerateProfilePage(shown);
        const double coldMs = timer.nsecsElapsed() / 1e6;
        QList<double> generation, baseline;
        for (int i = 0; i < GenerationIterations; ++i) {
            timer.restart();
            qint64 total = 0;
            for (const QString &icon : icons) {
                QFile in(icon);
                in.open(QIODevice::ReadOnly);
                total += in.readAll().toBase64().size();
            }
            baseline << timer.nsecsElapsed() / 1e6;
            if (total == 0)
                result = 1;
            timer.restart();
            window.regenerateProfilePage(shown);
            generation << timer.nsecsElapsed() / 1e6;
        }

        // A page that changed (its name), so the file is written again.
        QList<double> written;
        const Profile profile = window.profileManager()->getProfile(shown);
        for (int i = 0; i < GenerationIterations / 2; ++i) {
            window.profileManager()->updateProfile(
                shown, QStringLiteral("Profile 0 Name %1").arg(i), profile.color, QString());
            timer.restart();
            window.regenerateProfilePage(shown);
            written << timer.nsecsElapsed() / 1e6;
        }

        // Load: the window's home page against a bare view on a copy of the file.
        const QString copy = home.filePath(QStringLiteral("bare/profile-home.html"));
        QDir().mkpath(QFileInfo(copy).path());
        QFile::remove(copy);
        QFile::copy(file, copy);
        QWebEngineProfile bareProfile;
        QWebEngineView bare;
        bare.setPage(new QWebEnginePage(&bareProfile, &bare));
        bare.resize(1000, 800);
        bare.show();
        int bareLoads = 0;
        QObject::connect(&bare, &QWebEngineView::loadFinished, [&](bool) { ++bareLoads; });
        window.showProfileHomePage(shown);
        BrowserWidget *view =
            window.browserManager()->getBrowser(BrowserManager::profileHomeKey(shown));
        int homeLoads = 0;
        QObject::connect(view, &BrowserWidget::loadFinished, [&](bool) { ++homeLoads; });
        waitFor([&] { return homeLoads > 0; }, 20000);
        QList<double> load, bareLoad;
        for (int i = 0; i < rounds + 1; ++i) {
            const int before = bareLoads;
            timer.restart();
            bare.load(QUrl::fromLocalFile(copy));
            if (!waitFor([&] { return bareLoads > before; }, 20000))
                result = 1;
            const double bareMs = timer.nsecsElapsed() / 1e6;
            const int homeBefore = homeLoads;
            timer.restart();
            window.showProfileHomePage(shown);
            if (!waitFor([&] { return homeLoads > homeBefore; }, 20000))
                result = 1;
            const double homeMs = timer.nsecsElapsed() / 1e6;
            if (i > 0) { // the first round warms both up
                bareLoad << bareMs;
                load << homeMs;
            }
        }

        const double gen = median(generation);
        const double base = median(baseline);
        const double loadMs = median(load);
        const double bareMs = median(bareLoad);
        std::printf("profile home page: %d apps (half PNG, half SVG) among %d profiles, %lld "
                    "bytes\n",
                    Apps, Profiles, static_cast<long long>(QFileInfo(file).size()));
        std::printf("%-44s %10s %10s %8s %8s\n", "", "ms", "baseline", "ratio", "target");
        std::printf("%-44s %10.3f %10.3f %8.2f %8s\n", "generation (median of 50)", gen, base,
                    base > 0 ? gen / base : 0.0, "<= 2");
        std::printf("%-44s %10.3f %10.3f %8.2f %8s\n", "changed page, written (median of 25)",
                    median(written), base, base > 0 ? median(written) / base : 0.0, "-");
        std::printf("%-44s %10.3f %10.3f %8.2f %8s\n", "first generation (decodes every PNG)",
                    coldMs, base, base > 0 ? coldMs / base : 0.0, "-");
        std::printf("%-44s %10.3f %10.3f %8.2f %8s\n",
                    QStringLiteral("showProfileHomePage to loaded (median of %1)")
                        .arg(rounds)
                        .toLatin1()
                        .constData(),
                    loadMs, bareMs, bareMs > 0 ? loadMs / bareMs : 0.0, "<= 1.3");
        window.shutDown();
    }
    return result;
}
