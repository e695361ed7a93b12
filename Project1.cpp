// trie-tree: the window that builds, shows and lists the trie of a text.
#include "ui/TApplication.h"
#include "ui/Unitmain.h"
#include "windows/WindowStart.h"

#include <optional>

namespace {

constexpr const char *Usage =
    "Usage: trie-tree [FILE]\n"
    "Opens the window that builds the trie of a text's words (runs of 'a'..'z'), shows it as an\n"
    "outline and lists the words in alphabetical order with their counts. FILE, when given, is\n"
    "opened at start, as \"Открыть\" in the \"Файл\" menu would open it.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = AnswerInfoOption(argc, argv, Usage, "trie-tree " TRIE_VERSION "\n"))
        return *answered;
    TApplication Application(argc, argv);
    TFormmain Formmain;
    ShowWithArgument(Formmain, argc, argv); // a file named is opened as "Открыть" opens it
    return Application.exec();
}
