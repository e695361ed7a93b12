// The application object: the user's language, Qt's own settings kept for this run
// alone, and the default handler that shows an error which escapes a command, after which the
// program goes on.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTranslator>

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    // Runs a handler; an error it raises, of whatever type, is shown in the error box. Qt's widget
    // libraries are built without exceptions, so every handler runs here: nothing may unwind into them.
    template <typename Command> static void Run(Command &&command) noexcept;

private:
    static void HandleException() noexcept;

    QTranslator QtTranslator;
    QTemporaryDir QtSettings;
};

template <typename Command> void TApplication::Run(Command &&command) noexcept
{
    try {
        command();
    } catch (...) {
        HandleException();
    }
}
