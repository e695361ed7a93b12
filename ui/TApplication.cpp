#include "ui/TApplication.h"

#include "ui/MessageBoxes.h"
#include "ui/Texts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include <cstdio>
#include <exception>
#include <new>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Standard buttons and dialogs speak the user's language, as in any native program.
    if (QLocale::system().language() == QLocale::Russian &&
        QtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&QtTranslator);
    // Qt's file dialog remembers its last folder in the user's settings and goes there first when
    // it is next built: a folder like /proc can then hold the window. The program keeps no state
    // between runs, so Qt's settings last as long as this run.
    if (QtSettings.isValid())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QtSettings.path());
}

void TApplication::HandleException() noexcept
{
    try {
        try {
            throw;
        } catch (const std::bad_alloc &) {
            ShowError(Texts::OutOfMemory());
        } catch (const std::exception &error) {
            ShowError(QString::fromUtf8(error.what()));
        } catch (...) {
            ShowError(Texts::UnknownError());
        }
    } catch (...) {
        // Not even the error box could be shown: the program goes on as the handler left it.
        std::fputs("trie-tree: an error could not be shown\n", stderr);
    }
}
