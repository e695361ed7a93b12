/*
 * Judges whether an outline of a given number of items fits in memory. The room is the smaller of
 * what the system reports as available and what the process's address space limit leaves, both
 * looked up afresh on each MemoryRoomNow call. With neither figure known, the outline is taken to
 * fit.
 */
#include "ui/MemoryRoom.h"

#include "trie/UTrie.h"
#include "ui/OutlineStore.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace {

// The value in kB of the line Key of a file like /proc/meminfo, in bytes. Read into the stack, for
// an allocation that failed inside the stream library would pass for a missing line.
std::size_t KilobytesField(const char *Path, std::string_view Key)
{
    char bytes[16384];
    const int file = open(Path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return TMemoryRoom::Unknown;
    std::size_t size = 0;
    // One read may bring only part of the file, so reading goes on to its end, a full buffer or an
    // error; what came before an error is still searched.
    for (ssize_t got; size < sizeof bytes && (got = read(file, bytes + size, sizeof bytes - size)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    close(file);
    const std::string_view text(bytes, size);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.substr(0, Key.size()) == Key) {
            std::string_view value = line.substr(Key.size());
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            std::size_t kilobytes = 0;
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), kilobytes);
            // The unit after the digits is not read: "MemAvailable:  2048 kB" gives 2048 * 1024 =
            // 2097152.
            return error == std::errc() && stop != value.data() ? kilobytes * 1024 : TMemoryRoom::Unknown;
        }
        at = end + 1;
    }
    return TMemoryRoom::Unknown;
}

} // namespace

TMemoryRoom MemoryRoomNow()
{
    TMemoryRoom room;
    room.Available = KilobytesField("/proc/meminfo", "MemAvailable:");
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const std::size_t used = KilobytesField("/proc/self/status", "VmSize:");
        if (used != TMemoryRoom::Unknown)
            room.AddressSpaceLeft = limit.rlim_cur > used ? static_cast<std::size_t>(limit.rlim_cur) - used : 0;
    }
    return room;
}

std::size_t OutlineItemsAtMost(const TTrietree &Trie)
{
    return 2 * (Trie.StorageBytes() / sizeof(TNode));
}

bool OutlineFits(std::size_t Items, const TMemoryRoom &Room, std::size_t Freed)
{
    const std::size_t room = std::min(Room.Available, Room.AddressSpaceLeft);
    if (room == TMemoryRoom::Unknown)
        return true;
    // Tested by division first, so that the product and the sum below cannot overflow.
    if (Items > (TMemoryRoom::Unknown - WindowHeadroom) / TOutlineStore::BytesPerItem)
        return false;
    const std::size_t need = Items * TOutlineStore::BytesPerItem + WindowHeadroom;
    // Freed is cut to what still fits under Unknown, so the sum cannot wrap round to a small
    // number.
    return need <= room + std::min(Freed, TMemoryRoom::Unknown - room);
}
