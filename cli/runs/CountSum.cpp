#include "cli/runs/CountSum.h"

#include "cli/common/Failure.h"

#include <limits>
#include <string>

namespace {

// Enough letters to find the word by; a word may be as long as a line.
constexpr std::size_t ShownLetters = 40;

} // namespace

void CountsPastLimit(std::string_view Word)
{
    const std::string shown = Word.size() > ShownLetters ? std::string(Word.substr(0, ShownLetters)) + "..." : std::string(Word);
    throw Failure("The counts of the word \"" + shown + "\" add up to more than " +
                      std::to_string(std::numeric_limits<std::int64_t>::max()) + ".",
                  2);
}
