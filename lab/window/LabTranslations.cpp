/*
 * Loads the lab's and Qt's translators for a locale and installs each one that loads, with English
 * as the lab's fallback.
 */
#include "lab/window/LabTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TLabTranslations::TLabTranslations(QCoreApplication &Application, const QLocale &Locale) : Application(Application)
{
    // The English one gives the plural forms of the English sources.
    if (Lab.load(Locale, QStringLiteral("trie-lab"), QStringLiteral("_"), QStringLiteral(":/i18n")) ||
        Lab.load(QStringLiteral("trie-lab_en"), QStringLiteral(":/i18n")))
        Application.installTranslator(&Lab);
    // Qt asks the translator installed last first, so Qt's texts are looked up before the lab's.
    if (Qt.load(Locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Application.installTranslator(&Qt);
}

TLabTranslations::~TLabTranslations()
{
    Application.removeTranslator(&Qt);
    Application.removeTranslator(&Lab);
}
