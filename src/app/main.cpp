#include <QApplication>
#include <QStandardPaths>
#include <QStyleFactory>

#include "app/SingleInstanceGuard.h"
#include "app/Startup.h"
#include "app/TerminationSignals.h"
#include "browser/WebEngineContext.h"
#include "window/Tessaravine.h"

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravine"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.5.6"));

    // The web engine's scheme, shared OpenGL contexts and Chromium switches must be in place
    // before the application object exists.
    WebEngineContext::prepareProcess();

    QApplication app(argc, argv);

    SingleInstanceGuard guard;
    if (!guard.claim()) {
        return guard.sendComeForward() ? 0 : 1;
    }

    // From here on a logout, Ctrl+C or a lost terminal quits as Ctrl+Q does; one that comes
    // before the window exists waits in the signal pipe for the event loop.
    TerminationSignals terminationSignals;

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const QString language = Startup::environmentLanguage();
    if (!language.isEmpty()) {
        const QStringList loaded = Startup::installTranslations(language);
        if (loaded.contains(QLatin1String("tessaravine"))) {
            qInfo("[Startup] translation \"%s\" loaded (%s)", qPrintable(language),
                  qPrintable(loaded.join(QLatin1String(", "))));
        } else if (!loaded.isEmpty()) {
            qInfo("[Startup] no translation for \"%s\"; Qt's own texts loaded (%s)",
                  qPrintable(language), qPrintable(loaded.join(QLatin1String(", "))));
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

    int result = 0;
    {
        // The engine context outlives the window (its pages go first) and goes before the
        // application object.
        WebEngineContext engine;
        Tessaravine window;
        QObject::connect(&guard, &SingleInstanceGuard::comeForwardRequested, &window,
                         &Tessaravine::bringToFront);
        QObject::connect(&terminationSignals, &TerminationSignals::quitRequested, &window,
                         &Tessaravine::quitWithoutAsking);
#ifndef QT_NO_SESSIONMANAGER
        // The desktop session is ending: its quit must not wait on a question either.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                         &Tessaravine::quitWithoutAsking);
#endif
        window.show();
        result = app.exec();
    }
    return result;
}
