/*
 * Collects small writes in a buffer and passes them to the descriptor in order. Output has no
 * destructor that flushes, so its owner has to call Flush at the end.
 */
#include "Output.h"

#include <cerrno>
#include <unistd.h>

void Output::Write(std::string_view Bytes)
{
    if (Buffer.size() + Bytes.size() > Capacity)
        Flush();
    // The buffer is empty here: had it held a byte, the sum above would have passed Capacity and
    // flushed it, so the order is kept.
    if (Bytes.size() >= Capacity) {
        WriteAll(Fd, Bytes); // a long word's line: not copied first
        return;
    }
    Buffer.append(Bytes);
    if (Buffer.size() >= Capacity)
        Flush();
}

void Output::Write(char Byte)
{
    Buffer.push_back(Byte);
    if (Buffer.size() >= Capacity)
        Flush();
}

void WriteAll(int Fd, std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const ssize_t written = ::write(Fd, Bytes.data(), Bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw WriteError(written < 0 ? errno : ENOSPC, std::generic_category());
        Bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Output::Flush()
{
    WriteAll(Fd, Buffer);
    Buffer.clear();
}
