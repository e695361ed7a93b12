/*
 * Gathers small writes in one buffer and sends them on in order; what is still buffered goes out
 * only on Flush.
 */
#include "cli/print/Output.h"

#include "system/FileIo.h"

void Output::Write(std::string_view Bytes)
{
    // Flushing first keeps the order when a large text bypasses the buffer.
    if (Buffer.size() + Bytes.size() > Capacity)
        Flush();
    if (Bytes.size() >= Capacity) {
        Sys::WriteAll(Fd, Bytes); // a long word's line: not copied first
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

void Output::Flush()
{
    Sys::WriteAll(Fd, Buffer);
    Buffer.clear();
}
