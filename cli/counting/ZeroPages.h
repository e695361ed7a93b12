// Memory of whole pages that starts zeroed and whose pages can be given back to the system while it
// is held: a page given back reads as zeros again, and costs nothing until it is written.
#pragma once

#include <cstddef>

class ZeroPages {
public:
    // Throws std::bad_alloc.
    explicit ZeroPages(std::size_t Bytes);
    ~ZeroPages();
    ZeroPages(const ZeroPages &) = delete;
    ZeroPages &operator=(const ZeroPages &) = delete;

    std::byte *Data() const { return Start; }
    // Zeroes the bytes from At on, of Bytes, giving back the whole pages among them.
    void Zero(std::size_t At, std::size_t Bytes);

private:
    std::byte *Start;
    std::size_t Size;
};
