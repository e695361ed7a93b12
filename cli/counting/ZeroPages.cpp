#include "cli/counting/ZeroPages.h"

#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

ZeroPages::ZeroPages(std::size_t Bytes) : Size(Bytes)
{
    // Faulted in here, on the thread that makes it: faulted in by the first look at each page, the
    // tables of many workers would take two faults a page each, all under the same page table locks.
    void *mapped = ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    Start = static_cast<std::byte *>(mapped);
}

ZeroPages::~ZeroPages()
{
    ::munmap(Start, Size);
}

void ZeroPages::Zero(std::size_t At, std::size_t Bytes)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t first = (At + page - 1) / page * page;
    const std::size_t last = (At + Bytes) / page * page;
    if (first >= last) {
        std::memset(Start + At, 0, Bytes);
        return;
    }
    std::memset(Start + At, 0, first - At);
    std::memset(Start + last, 0, At + Bytes - last);
    // Private anonymous pages read as zeros once given back.
    if (::madvise(Start + first, last - first, MADV_DONTNEED) != 0)
        std::memset(Start + first, 0, last - first);
}
