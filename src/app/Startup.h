#pragma once

#include <QString>
#include <QStringList>

// The pure steps of the program's start-up, kept out of main() so they can be tested.
namespace Startup {

// The language part of a locale name: what comes before "_", "-", "." or "@", lower-cased
// ("de_DE.UTF-8" -> "de", "pt-BR" -> "pt"). Empty for English, for "C" and "POSIX", and for
// anything that is not two or three letters (the result becomes part of a resource path).
QString languageOf(const QString &localeName);

// The language whose translation to load: from the value of LANG when it is set and not empty,
// else from the first of the system's interface languages. Empty means "no translation".
QString translationLanguage(const QString &langVariable, const QStringList &uiLanguages);

// translationLanguage() of this process's LANG and system languages: what the program loads.
QString environmentLanguage();

// ":/translations/tessaravine_<language>.qm"
QString translationResource(const QString &language);

// Installs the program's translation for `language` and Qt's own catalogues for the same
// language (through QLocale(language), so "pt" finds pt_BR and "zh" zh_CN) on the application
// object, which owns them. A catalogue that is missing is skipped, never an error. Returns the
// names of the catalogues loaded ("tessaravine", "qtbase", ...), empty for English.
QStringList installTranslations(const QString &language);

// Creates the application data folder and its "extensions" folder when they are missing, both
// private to their owner (0700; wider ones are narrowed).
// Returns the path of the "extensions" folder, or an empty string when it cannot be made.
QString ensureDataFolders(const QString &appDataDir);

// The installed extensions: in every profile folder under `extensionsDir`, every extension
// folder holding a "manifest.json" file, as absolute paths sorted by profile and then by
// extension folder name. Only folders count; hidden folders (an unpack in progress, say) and
// plain files are skipped.
QStringList installedExtensionFolders(const QString &extensionsDir);

// The engine switch that loads those extensions: "--load-extension=<a>,<b>", or an empty string
// when there are none.
QString loadExtensionSwitch(const QStringList &extensionFolders);

} // namespace Startup
