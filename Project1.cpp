// trie-tree: the window that builds, shows and lists the trie of a text.
#include "ui/TApplication.h"
#include "ui/Unitmain.h"
#include "windows/InfoOptions.h"

#include <cstdio>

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
    if (AnswerInfoOption(argc, argv, Usage, "trie-tree " TRIE_VERSION "\n"))
        return std::fflush(stdout) == 0 ? 0 : 1;
    TApplication Application(argc, argv);
    TFormmain Formmain;
    Formmain.show();
    // A file named on the command line is opened as "Открыть" opens it; Qt took its own options out.
    if (argc == 2)
        Formmain.OpenArgument(argv[1]);
    return Application.exec();
}
