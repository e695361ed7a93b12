// Buffered writing to a file descriptor that reports every failure instead of losing output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Output {
public:
    explicit Output(int Fd) : Fd(Fd) {}
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    void Write(std::string_view Bytes);
    void Write(char Byte);
    // Writes what is buffered; throws Sys::WriteError when the bytes cannot all be written.
    void Flush();

private:
    static constexpr std::size_t Capacity = 1 << 16;
    int Fd;
    std::string Buffer;
};
