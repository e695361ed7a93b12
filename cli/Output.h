// Buffered writing to a file descriptor that reports every failure instead of losing output.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

// Output that could not be written: a std::system_error with the reason.
struct WriteError : std::system_error {
    using std::system_error::system_error;
};

// Writes every byte of Bytes to Fd; throws WriteError if it cannot.
void WriteAll(int Fd, std::string_view Bytes);

class Output {
public:
    explicit Output(int Fd) : Fd(Fd) {}
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    void Write(std::string_view Bytes);
    void Write(char Byte);
    // Writes what is buffered; throws WriteError when the bytes cannot all be written.
    void Flush();

private:
    static constexpr std::size_t Capacity = 1 << 16;
    int Fd;
    std::string Buffer;
};
