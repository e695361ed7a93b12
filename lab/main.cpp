// trie-lab: the window that draws the trie of a text as a tree, searches it and measures it.
#include "lab/window/LabTranslations.h"
#include "lab/window/LabWindow.h"
#include "windows/InfoOptions.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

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
    if (AnswerInfoOption(argc, argv, Usage, "trie-lab " TRIE_VERSION "\n"))
        return std::fflush(stdout) == 0 ? 0 : 1;
    QApplication application(argc, argv);
    TLabTranslations translations(application, QLocale());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/trie-tree-32.png")));
    TLabWindow window;
    window.show();
    // Qt has taken its own options out; the name goes on as the bytes it was given.
    if (argc == 2)
        window.OpenArgument(argv[1]);
    return application.exec();
}
