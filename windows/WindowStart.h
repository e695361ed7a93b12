// How both window programs start: --help and --version answered before any display is opened, then
// the window shown with the file the command line names opened in it.
#pragma once

#include <optional>

// Prints Usage for --help, VersionLine for --version, when that is the only argument, and returns
// the exit status; nothing for any other command line, which the window then takes.
std::optional<int> AnswerInfoOption(int argc, char *argv[], const char *Usage, const char *VersionLine);

// Shows the window, then opens in it the file named on the command line as its "Open" would, the
// name as the bytes it was given; after the application object, which has taken Qt's own options out.
template <class Window> void ShowWithArgument(Window &Shown, int argc, char *argv[])
{
    Shown.show();
    if (argc == 2)
        Shown.OpenArgument(argv[1]);
}
