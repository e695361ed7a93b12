// Prints the title that the program's boxes carry, taken from this program's own file name.
#include "ui/MessageBoxes.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    std::puts(ApplicationTitle().toUtf8().constData());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
