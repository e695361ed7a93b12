#include "cli/input/InputFile.h"

#include <cerrno>
#include <fcntl.h>

InputFile::InputFile(const std::string &Path) : Path(Path)
{
    if (Path == "-") {
        Named = "standard input";
        return;
    }
    File = Sys::FileDescriptor(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0) {
        const int error = errno;
        throw Failure("Cannot open file \"" + Path + "\". " + Reason(error) + ".");
    }
    Named = "file \"" + Path + "\"";
}

Failure CannotRead(const std::string &Name, int Error)
{
    return Failure("Cannot read " + Name + ". " + Reason(Error) + ".");
}
