// trie-tree: the window that builds, shows and lists the trie of a text.
#include "TApplication.h"
#include "Unitmain.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    TFormmain Formmain;
    Formmain.show();
    return Application.exec();
}
