#include "MemoryRoom.h"

#include "OutlineStore.h"
#include "UTrie.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace {

// The value in kB of the line Key of a file like /proc/meminfo, in bytes.
std::size_t KilobytesField(const char *Path, const std::string &Key)
{
    std::ifstream file(Path);
    std::string name;
    std::size_t kilobytes = 0;
    while (file >> name >> kilobytes) {
        if (name == Key)
            return kilobytes * 1024;
        file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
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
    if (Items > (TMemoryRoom::Unknown - WindowHeadroom) / TOutlineStore::BytesPerItem)
        return false;
    const std::size_t need = Items * TOutlineStore::BytesPerItem + WindowHeadroom;
    return need <= room + std::min(Freed, TMemoryRoom::Unknown - room);
}
