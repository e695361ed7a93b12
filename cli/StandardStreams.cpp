#include "cli/StandardStreams.h"

#include "cli/common/Failure.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool HoldStandardStreams()
{
    bool outputClosed = false;
    // In order: with the lower ones open, the descriptor opened takes the number that is missing.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int flags = fd == STDIN_FILENO ? O_WRONLY : O_RDONLY; // reads, or writes, fail with EBADF
        if (::open("/dev/null", flags) != fd) {
            const int error = errno;
            throw Failure{"Cannot open /dev/null. " + Reason(error) + "."};
        }
        outputClosed = outputClosed || fd == STDOUT_FILENO;
    }
    return outputClosed;
}
