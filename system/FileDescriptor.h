// The owner of an open file descriptor, which it closes.
#pragma once

#include <unistd.h>
#include <utility>

namespace Sys {

class FileDescriptor {
public:
    explicit FileDescriptor(int Fd = -1) : Fd(Fd) {}
    FileDescriptor(FileDescriptor &&Other) noexcept : Fd(std::exchange(Other.Fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&Other) noexcept
    {
        std::swap(Fd, Other.Fd);
        return *this;
    }
    ~FileDescriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }

    int Get() const { return Fd; }

private:
    int Fd;
};

} // namespace Sys
