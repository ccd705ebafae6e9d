#include "Startup.h"

#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include "core/PrivateFiles.h"

namespace {

// The catalogues of Qt itself that hold its own texts (standard buttons, the line edit's menu,
// the file dialog, the web view's context menu).
QStringList qtCatalogues()
{
    return {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")};
}

} // namespace

namespace Startup {

QString languageOf(const QString &localeName)
{
    static const QRegularExpression separators(QStringLiteral("[_.@-]"));
    const QString language = localeName.section(separators, 0, 0).trimmed().toLower();
    static const QRegularExpression letters(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z]{2,3}")));
    if (!letters.match(language).hasMatch() || language == QLatin1String("en")) {
        // "C" and "POSIX" fall out here too: they mean the untranslated program.
        return QString();
    }
    return language;
}

QString translationLanguage(const QString &langVariable, const QStringList &uiLanguages)
{
    if (!langVariable.isEmpty()) {
        return languageOf(langVariable);
    }
    return uiLanguages.isEmpty() ? QString() : languageOf(uiLanguages.first());
}

QString environmentLanguage()
{
    return translationLanguage(qEnvironmentVariable("LANG"), QLocale::system().uiLanguages());
}

QString translationResource(const QString &language)
{
    return QStringLiteral(":/translations/tessaravine_%1.qm").arg(language);
}


QStringList installTranslations(const QString &language)
{
    QStringList loaded;
    if (language.isEmpty()) {
        return loaded;
    }
    const auto install = [&loaded](QTranslator *translator, const QString &name, bool found) {
        if (found) {
            QCoreApplication::installTranslator(translator);
            loaded.append(name);
        } else {
            delete translator;
        }
    };
    auto *own = new QTranslator(QCoreApplication::instance());
    install(own, QStringLiteral("tessaravine"), own->load(translationResource(language)));

    const QLocale locale(language);
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : qtCatalogues()) {
        auto *qt = new QTranslator(QCoreApplication::instance());
        install(qt, catalogue, qt->load(locale, catalogue, QStringLiteral("_"), qtFolder));
    }
    return loaded;
}

QString ensureDataFolders(const QString &appDataDir)
{
    const QString extensions = QDir(appDataDir).filePath(QStringLiteral("extensions"));
    if (!PrivateFiles::makeFolder(appDataDir) || !PrivateFiles::makeFolder(extensions)) {
        return QString();
    }
    return extensions;
}

QStringList installedExtensionFolders(const QString &extensionsDir)
{
    QStringList result;
    if (extensionsDir.isEmpty()) {
        return result; // QDir would read "" as the current folder
    }
    const QDir root(extensionsDir);
    // Without QDir::Hidden, dot folders are left out as well as "." and "..".
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot;
    for (const QString &profile : root.entryList(folders, QDir::Name)) {
        const QDir profileDir(root.filePath(profile));
        for (const QString &extension : profileDir.entryList(folders, QDir::Name)) {
            const QDir extensionDir(profileDir.filePath(extension));
            if (QFileInfo(extensionDir.filePath(QStringLiteral("manifest.json"))).isFile()) {
                result.append(extensionDir.absolutePath());
            }
        }
    }
    return result;
}

QString loadExtensionSwitch(const QStringList &extensionFolders)
{
    if (extensionFolders.isEmpty()) {
        return QString();
    }
    return QStringLiteral("--load-extension=") + extensionFolders.join(QLatin1Char(','));
}

} // namespace Startup
