// trie-lab: the window that draws the trie of a text as a tree, searches it and measures it.
#include "lab/window/LabTranslations.h"
#include "lab/window/LabWindow.h"
#include "windows/WindowStart.h"

#include <QApplication>
#include <QIcon>

#include <optional>

namespace {

constexpr const char *Usage =
    "Usage: trie-lab [FILE]\n"
    "Opens the window that draws the trie of a text's words (runs of 'a'..'z' within a line) as a\n"
    "tree, follows a prefix through it, lists the words below any node and measures the trie\n"
    "against its compressed form. FILE, when given, is opened at start, as \"Open\" would open it.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

} // namespace

int main(int argc, char *argv[])
{
    // Help and version are answered before the application object exists, so they need no window
    // system.
    if (const std::optional<int> answered = AnswerInfoOption(argc, argv, Usage, "trie-lab " TRIE_VERSION "\n"))
        return *answered;
    QApplication application(argc, argv);
    // Set up before the window is built, so that the translations are there when its texts are
    // made. Locals are destroyed in reverse order, so the window goes first, then the
    // translations, then the application.
    TLabTranslations translations(application, QLocale());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/trie-tree-32.png")));
    TLabWindow window;
    // The window is shown before the event loop starts; exec then runs until the application
    // quits, and its result is the exit code.
    ShowWithArgument(window, argc, argv);
    return application.exec();
}
