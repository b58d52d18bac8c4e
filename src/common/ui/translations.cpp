/*
 * Installs Qt's base translation for Spanish (Spain) from Qt's translations folder, returning
 * whether it loaded.
 */
#include "common/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadSpanishQtTexts() {
    // One translator for the program's life, owned by the application.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted at once, since a translator that failed to load is never installed.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
