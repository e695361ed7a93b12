#include "cli/progress/InputSize.h"

#include <algorithm>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes that reading Fd from where it stands would give, or none for anything but a
// regular file; 0 when it cannot be looked at.
std::optional<std::uint64_t> BytesAhead(int Fd)
{
    struct stat status {};
    if (::fstat(Fd, &status) != 0)
        return 0;
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    const off_t ahead = status.st_size - std::max<off_t>(::lseek(Fd, 0, SEEK_CUR), 0);
    return static_cast<std::uint64_t>(std::max<off_t>(ahead, 0));
}

std::optional<std::uint64_t> FileSize(const std::string &Path)
{
    struct stat status {};
    if (::stat(Path.c_str(), &status) != 0)
        return 0;
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

} // namespace

std::optional<std::uint64_t> InputSize(const std::vector<std::string> &Files)
{
    std::uint64_t total = 0;
    bool standardInputSeen = false;
    for (const std::string &path : Files) {
        if (path == "-" && std::exchange(standardInputSeen, true))
            continue; // read to its end the first time
        const std::optional<std::uint64_t> size = path == "-" ? BytesAhead(STDIN_FILENO) : FileSize(path);
        if (!size)
            return std::nullopt;
        total += *size;
    }
    return total;
}
