#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTranslator>

#include "app/SingleInstanceGuard.h"
#include "app/Startup.h"

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.5.6"));

    // The web engine needs this before the application object exists; its scheme registration
    // and Chromium switches belong here too, with the engine configuration.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication app(argc, argv);

    SingleInstanceGuard guard;
    if (!guard.claim()) {
        return guard.sendComeForward() ? 0 : 1;
    }

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QTranslator translator;
    const QString language =
        Startup::translationLanguage(qEnvironmentVariable("LANG"), QLocale::system().uiLanguages());
    if (!language.isEmpty()) {
        if (translator.load(Startup::translationResource(language))) {
            QCoreApplication::installTranslator(&translator);
            qInfo("[Startup] translation \"%s\" loaded", qPrintable(language));
        } else {
            qInfo("[Startup] no translation for \"%s\"", qPrintable(language));
        }
    }

    const QString appDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString extensionsDir = Startup::ensureDataFolders(appDataDir);
    if (extensionsDir.isEmpty()) {
        qWarning("[Startup] cannot create the data folder %s", qPrintable(appDataDir));
    }
    const QStringList extensions = Startup::installedExtensionFolders(extensionsDir);
    if (extensions.isEmpty()) {
        qInfo("[Extensions] none installed");
    } else {
        // Qt WebEngine cannot load Chrome extensions: the switch is logged, not passed on.
        qInfo("[Extensions] %lld installed, not loaded by this engine: %s",
              qlonglong(extensions.size()), qPrintable(Startup::loadExtensionSwitch(extensions)));
    }

    // The web engine is configured here (cache paths, switches, user agent, the engine context),
    // after the data folders exist and before any window can make a web view.

    QMainWindow window;
    window.setWindowTitle(QCoreApplication::translate("main", "Tessaravine"));
    window.resize(1200, 800);
    QObject::connect(&guard, &SingleInstanceGuard::comeForwardRequested, &window, [&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
