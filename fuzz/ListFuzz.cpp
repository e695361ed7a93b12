// Reads raw bytes as a list for trie-words --merge, through read buffers of a size the input
// chooses, and checks the reader against a plain model of a list: every line of a good list is
// read back as it stands, and a bad one is refused at its first bad line with status 2.
//
// Input: byte 0 chooses the rules: bit 0 lets words hold capitals, bits 1 to 3 the read buffer's
// size. The rest is the list.
#include "cli/common/Failure.h"
#include "cli/merge/ListReader.h"
#include "fuzz/Expect.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSizes[] = {1, 2, 3, 7, 16, 64, 4096, 65536};

using Pairs = std::vector<std::pair<std::string, std::int64_t>>;

bool IsWordByte(char c, bool capitals)
{
    return (c >= 'a' && c <= 'z') || (capitals && c >= 'A' && c <= 'Z');
}

// The pairs of a good list; the number of its first bad line, or 0 when there is none.
std::uint64_t Model(std::string_view list, bool capitals, Pairs &pairs)
{
    std::uint64_t line = 0;
    while (!list.empty()) {
        ++line;
        const std::size_t end = list.find('\n');
        if (end == std::string_view::npos)
            return line;
        const std::string_view text = list.substr(0, end);
        list.remove_prefix(end + 1);
        const std::size_t dash = text.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == text.size())
            return line;
        std::uint64_t count = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (i < dash && !IsWordByte(c, capitals))
                return line;
            if (i > dash) {
                if (c < '0' || c > '9')
                    return line;
                const auto digit = static_cast<std::uint64_t>(c - '0');
                if (count > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
                    return line;
                count = count * 10 + digit;
            }
        }
        const std::string word(text.substr(0, dash));
        if (count == 0 || (!pairs.empty() && !(pairs.back().first < word)))
            return line;
        pairs.emplace_back(word, static_cast<std::int64_t>(count));
    }
    return 0;
}

// The list as a file of its own, which the reader opens by name, as it opens a list it is given.
class ListFile {
public:
    explicit ListFile(std::string_view Bytes) : Fd(::memfd_create("list", MFD_CLOEXEC))
    {
        Expect(Fd >= 0 && ::write(Fd, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()),
               "the list's file can be written");
    }
    ~ListFile() { ::close(Fd); }
    ListFile(const ListFile &) = delete;
    ListFile &operator=(const ListFile &) = delete;
    std::string Path() const { return "/proc/self/fd/" + std::to_string(Fd); }

private:
    int Fd;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const bool capitals = (Data[0] & 1) != 0;
    const std::string_view list(reinterpret_cast<const char *>(Data + 1), Size - 1);
    Pairs expected;
    const std::uint64_t badLine = Model(list, capitals, expected);

    const ListFile file(list);
    Pairs read;
    try {
        ListReader reader(file.Path(), {capitals, BufferSizes[(Data[0] >> 1) & 7], nullptr});
        while (reader.Next())
            read.emplace_back(reader.Word().Held, reader.Count()); // a list's word is held whole
    } catch (const Failure &failure) {
        Expect(failure.Status == 2, "a bad list ends with status 2");
        const std::string said = failure.what();
        Expect(badLine != 0 && said.starts_with("Line " + std::to_string(badLine) + " of file \""),
               "the list is refused at its first bad line");
        Expect(read.size() < badLine && Pairs(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(read.size())) == read,
               "the lines before the bad one are read as they stand");
        return 0;
    }
    Expect(badLine == 0, "a bad list is refused");
    Expect(read == expected, "a good list is read as it stands");
    return 0;
}
