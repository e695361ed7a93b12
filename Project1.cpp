// trie-tree: the window that builds, shows and lists the trie of a text.
#include "TApplication.h"
#include "Unitmain.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    TFormmain Formmain;
    Formmain.show();
    // A file named on the command line is opened as "Открыть" opens it.
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() == 2)
        Formmain.OpenFile(arguments.at(1));
    return Application.exec();
}
