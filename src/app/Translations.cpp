/*
 * Installs up to two translators for a locale: the program's catalogue from the :/i18n resources
 * and Qt's own from Qt's translations folder, each kept only when a file for that locale loads.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void installIfFound(QCoreApplication &app, const QLocale &locale, const QString &name,
                    const QString &folder)
{
    // Parented to the application, so an installed translator lives as long as the app does; one
    // that finds no file is deleted at once.
    auto *translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

namespace Translations {

void install(QCoreApplication &app, const QLocale &locale)
{
    // The program's own catalogues are resources (see translations/).
    installIfFound(app, locale, QStringLiteral("linnaro"), QStringLiteral(":/i18n"));
    installIfFound(app, locale, QStringLiteral("qtbase"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace Translations
