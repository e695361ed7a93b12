// The whole scale once: a line that is one word of ten million letters, about 2 GB at the peak.
#include "tests/trie/LongWord.h"

namespace {

TEST(LargeWordTest, TenMillionLettersBuildListShowAndFree)
{
    OnSmallStack([] { CheckLongWord(10'000'000); });
}

} // namespace
